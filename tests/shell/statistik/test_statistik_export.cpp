// The statistics export on a list of records: the selection passes, the period proposal, and
// both files byte for byte against files written as the original writes them.
#include "platform/Datei.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/ZelvoApp.h"
#include "shell/statistik/StatistikExport.h"
#include "test_statistik_hilfe.h"

#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace stattest;

namespace
{
class StatistikExportTest : public CStatistikTest
{
protected:
    StatistikExportTest() : CStatistikTest(MacheZeit(2024, 4, 2, 9, 30, 5)) {}
    std::vector<std::unique_ptr<CVersuch>> versuche;
    CStatistikListe liste;

    CVersuch* Neu(const SVersuchDaten& d, bool bAusgewaehlt = false)
    {
        versuche.push_back(Versuch(d));
        liste.push_back({versuche.back().get(), bAusgewaehlt});
        return versuche.back().get();
    }
    std::vector<std::string> Nummern(const std::vector<CVersuch*>& a) const
    {
        std::vector<std::string> n;
        for (const CVersuch* p : a)
            n.push_back(p->GetFeldTeil(1, 0));
        return n;
    }
    std::vector<std::string> Waehle(const std::string& auswahl, const CVersuch& aktuell)
    {
        std::string aenderungen;
        return Nummern(WaehleStatistikVersuche(liste, auswahl, aktuell, aenderungen));
    }
    // The two tests of the file fixtures, B before A in the list, and two that drop out.
    CVersuch* DateiBeispiel()
    {
        SVersuchDaten b;
        b.nr = "100-12-0002";
        b.datum = "20240305";
        b.sieb = "0.063;2;4;8;16";
        b.werte = "1.5;25;40;55;80";
        b.kunde = "K-2";
        b.status = "[VA_GRUND:1][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:8][VA_RCZUS:8][VA_ORGAN:8]";
        b.anforderung = "SDM;RK;Kies 0/16;;;;;;[SDM-0001-0001];";
        b.material = MaterialText("SDM-0001-0001", "[VA_KORNF|20_LE][VA_PLATT|][VA_RCZUS|Rc80][VA_ORGAN|]");
        CVersuch* pB = Neu(b);
        pB->SetFeldTeil(1, 2, "1");
        pB->SetFeldTeil(1, 3, "0");
        pB->SetFeldTeil(2, 0, "1");
        pB->SetFeldTeil(10, 1, "4;");
        pB->SetFeldTeil(10, 10, "22.0_*");
        pB->SetFeldTeil(23, 6, "11");
        pB->SetFeldTeil(19, 1, "0.4");
        pB->SetFeldTeil(15, 1, "88");

        SVersuchDaten a;
        a.datum = "20240301";
        CVersuch* pA = Neu(a, true);
        pA->SetFeldTeil(10, 10, "14.2");
        pA->SetFeldTeil(23, 6, "8");
        pA->SetFeldTeil(15, 1, "93");
        pA->SetFeldTeil(15, 6, "1@2");
        pA->SetFeldTeil(10, 20, "Kalkstein");
        pA->SetFeldTeil(10, 25,
                        "Rc\xBF"
                        "93@Ru\xBF"
                        "5");
        pA->SetFeldDirekt(11, "{0.063|2|8}{5|40|80}");

        SVersuchDaten c;
        c.nr = "100-12-0003";
        c.datum = "20240310";
        c.stat = "0";
        Neu(c);
        SVersuchDaten d;
        d.nr = "100-12-0004";
        d.datum = "20240402";
        Neu(d);
        return pA;
    }
    std::string Fixture(const char* name) const
    {
        std::string inhalt;
        EXPECT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/shell/" + name, inhalt));
        return inhalt;
    }
    std::string Gelesen(const std::string& pfad) const
    {
        std::string inhalt;
        EXPECT_TRUE(LeseDatei(pfad, inhalt)) << pfad;
        return inhalt;
    }
};
} // namespace

TEST_F(StatistikExportTest, ZeitraumdateiWieDasOriginal)
{
    const CVersuch* pA = DateiBeispiel();
    const std::string pfad = ErstelleStatistik(liste, "T|12|100|12|20240301|20240331|0|0|0||T|", *pA);
    EXPECT_EQ(pfad, Daten() + "/stat/T20240402-093005.sta");
    EXPECT_EQ(Gelesen(pfad), Fixture("statistik_zeitraum.sta"));
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(StatistikExportTest, MaterialdateiWieDasOriginal)
{
    const CVersuch* pA = DateiBeispiel();
    const std::string pfad = ErstelleStatistik(liste, "M|[SDM-0001-0001]|100|12|20240301|20240331|0|0|0||T|", *pA);
    EXPECT_EQ(pfad, Daten() + "/stat/M20240402-093005.sta");
    EXPECT_EQ(Gelesen(pfad), Fixture("statistik_material.sta"));
    // the test of the same material id with another requirement line is named, and exported
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Achtung!\nMaterial \"Kies 0/32\" geändert in:\n100-12-0002 : \"Kies 0/16\"\n");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
}

TEST_F(StatistikExportTest, AuswahlartenDerZeitraumstatistik)
{
    const struct {
        const char* s0;
        const char* s1;
    } spalten[] = {{"RGMIN", "BK"}, {"DIN", "BK"},   {"RGMIN", "RK"}, {"DIN", "RK"},     {"RGMIN", "RC"},
                   {"DIN", "LB"},   {"DB", "BK"},    {"DB", "RK"},    {"DB", "RC"},      {"DB", "GS"},
                   {"DB", "GSRC"},  {"KUNDE", "RC"}, {"KUNDE", "GS"}, {"KUNDE", "GSRC"}, {"SDM", "XY"}};
    int i = 0;
    for (const auto& s : spalten) {
        SVersuchDaten d;
        d.nr = "100-12-" + std::to_string(i++);
        d.anforderung = std::string(s.s0) + ";" + s.s1 + ";M;;;;;;[SDM-0001-0001];";
        Neu(d, i == 1);
    }
    const CVersuch& aktuell = *liste[0].pVersuch;
    const struct {
        const char* art;
        std::vector<std::string> nummern;
    } faelle[] = {
        {"0", {"100-12-0", "100-12-1"}},
        {"1", {"100-12-2", "100-12-3"}},
        {"2", {"100-12-4"}},
        {"3", {"100-12-5"}},
        {"4", {"100-12-6"}},
        {"5", {"100-12-7"}},
        {"6", {"100-12-8"}},
        {"7", {"100-12-9"}},
        {"8", {"100-12-10"}},
        {"9", {"100-12-11"}},
        {"10", {"100-12-12"}},
        {"11", {"100-12-13"}},
        {"12", {"100-12-14"}},
        {"13", {}},
        {"-1", {}},
        {"x", {"100-12-0", "100-12-1"}}, // read as an integer: 0
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Waehle(std::string("T|") + f.art + "|100|12|20240101|20241231|0|0|0|||", aktuell), f.nummern)
            << f.art;
}

TEST_F(StatistikExportTest, GemeinsameBedingungen)
{
    const auto neu = [this](const std::string& nr, auto aendere) {
        SVersuchDaten d;
        d.nr = nr;
        aendere(d);
        return Neu(d);
    };
    CVersuch* pAktuell = neu("100-12-0001", [](SVersuchDaten&) {});
    liste[0].bAusgewaehlt = true;
    neu("100-12-0002", [](SVersuchDaten& d) { d.stat = ""; });
    neu("100-12-0003", [](SVersuchDaten& d) { d.stat = "0"; });
    neu("100-12-0004", [](SVersuchDaten& d) { d.status = "[VA_GRUND:1][VA_SIEBL:0]"; });
    neu("100-12-0005", [](SVersuchDaten& d) { d.status = ""; });
    neu("101-12-0006", [](SVersuchDaten&) {});
    neu("100-121-0007", [](SVersuchDaten&) {});
    neu("100-12-0008", [](SVersuchDaten& d) { d.modus = "0"; }); // wet
    neu("100-12-0009", [](SVersuchDaten& d) { d.kunde = "K-9"; });
    neu("100-12-0010", [](SVersuchDaten& d) { d.datum = ""; });
    neu("100-12-0011", [](SVersuchDaten& d) { d.datum = "2024x"; });
    neu("100-12-0012", [](SVersuchDaten& d) { d.datum = "20231231235959"; });
    neu("100-12-0013", [](SVersuchDaten& d) { d.datum = "20241231235959"; });
    // no sieve analysis: no sieving kind
    neu("100-12-0014", [](SVersuchDaten& d) { d.material = "{0}{SDM-0001-0001|Kies||}{}{}{}{}{}"; });
    // a built-in definition is never mixed with the others
    neu("100-12-0015", [](SVersuchDaten& d) { d.anforderung = "SDM;GS;G;;;;;;[SDM-DBDBDB-GS-0001;"; });

    const std::string rest = "|0|0|0|";
    const auto t = [&](const std::string& kunde, const std::string& siebung) {
        return Waehle("T|12|100|12|20240101|20241231" + rest + kunde + "|" + siebung + "|", *pAktuell);
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(t("", ""), (V{"100-12-0001", "100-12-0008", "100-12-0009", "100-12-0013", "100-12-0014"}));
    EXPECT_EQ(t("", "T"), (V{"100-12-0001", "100-12-0009", "100-12-0013"}));
    EXPECT_EQ(t("", "N"), (V{"100-12-0008"}));
    EXPECT_EQ(t("K-9", ""), (V{"100-12-0009"}));
    EXPECT_EQ(t("K-7", ""), V{});

    // several selected rows: only those are candidates
    liste[7].bAusgewaehlt = true;
    EXPECT_EQ(t("", ""), (V{"100-12-0001", "100-12-0008"}));
    // no selected row: nothing
    liste[0].bAusgewaehlt = liste[7].bAusgewaehlt = false;
    EXPECT_EQ(t("", ""), V{});
}

TEST_F(StatistikExportTest, MaterialAuswahl)
{
    SVersuchDaten d;
    CVersuch* pAktuell = Neu(d, true);
    d.nr = "100-12-0002";
    d.sieb = "0.063;2;4";
    Neu(d);
    d.nr = "100-12-0003";
    d.sieb = SVersuchDaten().sieb;
    d.anforderung = "SDM;RK;Kies 0/32;;;;;;[SDM-0001-0002];";
    Neu(d);
    d.nr = "100-12-0004";
    d.anforderung = "SDM;RK;Kies 0/32 neu;;;;;;[SDM-0001-0001];";
    Neu(d);
    const std::string auswahl = "M|[SDM-0001-0001]|100|12|20240101|20241231|0|0|0|||";
    using V = std::vector<std::string>;
    // one selected row: the material id decides
    std::string aenderungen;
    EXPECT_EQ(Nummern(WaehleStatistikVersuche(liste, auswahl, *pAktuell, aenderungen)),
              (V{"100-12-0001", "100-12-0002", "100-12-0004"}));
    EXPECT_EQ(aenderungen, "100-12-0004 : \"Kies 0/32 neu\"\n");
    // several: the sieve set of the current test decides, and nothing is listed
    liste[2].bAusgewaehlt = liste[3].bAusgewaehlt = true;
    EXPECT_EQ(Nummern(WaehleStatistikVersuche(liste, auswahl, *pAktuell, aenderungen)),
              (V{"100-12-0001", "100-12-0003", "100-12-0004"}));
    EXPECT_EQ(aenderungen, "");
}

TEST_F(StatistikExportTest, ZeitraumVorschlag)
{
    SVersuchDaten d;
    for (const char* datum : {"20240310", "20240302120000", "20240320", "20240101"}) {
        d.datum = datum;
        Neu(d);
    }
    std::string von = "x", bis = "x";
    int nZeile = 2;
    // one row (or none) selected: the day of the given row
    liste[0].bAusgewaehlt = true;
    GetAuswahlZeitraum(liste, nZeile, von, bis);
    EXPECT_EQ(von + "-" + bis, "20240320-20240320");
    EXPECT_EQ(nZeile, 2);
    // several: lowest and highest day of the selected rows; a record flagged as selected
    // becomes the row
    liste[1].bAusgewaehlt = liste[2].bAusgewaehlt = true;
    liste[1].pVersuch->m_bAusgewaehlt = true;
    GetAuswahlZeitraum(liste, nZeile, von, bis);
    EXPECT_EQ(von + "-" + bis, "20240302-20240320");
    EXPECT_EQ(nZeile, 1);
}

TEST_F(StatistikExportTest, KopfUndBrowserinfo)
{
    SVersuchDaten d;
    d.anforderung = "SDM;GS;G;;;;;;[SDM-DBDBDB-GS-0001;";
    CVersuch* p = Neu(d);
    CStatistikKopf kopf;
    FuelleStatistikKopf({p}, "T|12|100|12|20240305|20240305|1|0|0|K-1||", "Tsonder", kopf);
    EXPECT_EQ(kopf["TYP"], "TsonderGD");
    EXPECT_EQ(kopf["PRUEFART"], "Eigenüberwachung");
    EXPECT_EQ(kopf["KUNDE_BEZEICHNUNG"], "Kunde K-1");
    EXPECT_EQ(kopf["BROWSERINFO"], "T|20240305|||2024-04-02 09:30|Kieswerk Müller / Werk Süd|Kunde K-1|Beton|EÜ");
    kopf.clear();
    // an empty last day is a single day too
    d.anforderung = "SDM;RK;K;;;;;;[SDM-DBDBDB-RK-0101;";
    p = Neu(d);
    FuelleStatistikKopf({p}, "T|12|100|12|20240305||0|0|1|||", "Tsonder", kopf);
    EXPECT_EQ(kopf["TYP"], "TsonderKD");
    EXPECT_EQ(kopf["PRUEFART"], "Baustellenüberwachung / eingebauter Zustand");
    EXPECT_EQ(kopf["BROWSERINFO"], "T|20240305|||2024-04-02 09:30|Kieswerk Müller / Werk Süd||Beton|BÜ/eigeb. Zust.");
}

TEST_F(StatistikExportTest, KeineVersuche)
{
    const CVersuch* pA = DateiBeispiel();
    EXPECT_EQ(ErstelleStatistik(liste, "T|12|100|12|20250101|20250131|0|0|0|||", *pA), "");
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Statistik");
    EXPECT_EQ(ui->m_aBoxen[0].text, "Es wurden keine Versuche gefunden, die die Auswahlbedingungen erfüllen!");
    EXPECT_EQ(ui->m_aBoxen[0].buttons, MB_OK);
    EXPECT_TRUE(DateienImOrdner(Daten() + "/stat").empty());
}

TEST_F(StatistikExportTest, OrdnerFehltOderIstSchreibgeschuetzt)
{
    const CVersuch* pA = DateiBeispiel();
    const std::string auswahl = "T|12|100|12|20240301|20240331|0|0|0||T|";
    // a missing stat folder is made
    ASSERT_TRUE(::rmdir((Daten() + "/stat").c_str()) == 0);
    EXPECT_EQ(ErstelleStatistik(liste, auswahl, *pA), Daten() + "/stat/T20240402-093005.sta");

    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ::chmod((Daten() + "/stat").c_str(), 0555);
    uhr.Weiter(1);
    EXPECT_EQ(ErstelleStatistik(liste, auswahl, *pA), "");
    ::chmod((Daten() + "/stat").c_str(), 0755);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Statistik");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "Die Statistikdatei\n" + Daten() + "/stat/T20240402-093006.sta\nkonnte nicht geschrieben werden.");
    EXPECT_EQ(DateienImOrdner(Daten() + "/stat"), std::vector<std::string>{"T20240402-093005.sta"});
}

TEST_F(StatistikExportTest, OrdnerKannNichtAngelegtWerden)
{
    // a file where the folder should be: nothing can be written there, even as root
    const CVersuch* pA = DateiBeispiel();
    ASSERT_TRUE(::rmdir((Daten() + "/stat").c_str()) == 0);
    ASSERT_TRUE(SchreibeDatei(Daten() + "/stat", "x"));
    EXPECT_EQ(ErstelleStatistik(liste, "M|[SDM-0001-0001]|100|12|20240301|20240331|0|0|0|||", *pA), "");
    ASSERT_EQ(ui->m_aBoxen.size(), 2u); // the change list, then the error
    EXPECT_EQ(ui->m_aBoxen[1].text,
              "Die Statistikdatei\n" + Daten() + "/stat/M20240402-093005.sta\nkonnte nicht geschrieben werden.");
}

// A large export goes into the file part by part: the file is the whole text, and a part that
// cannot be written leaves no file behind.
TEST_F(StatistikExportTest, GrosseDateiInTeilen)
{
    const CVersuch* pA = DateiBeispiel();
    for (int i = 0; i < 6000; ++i) {
        SVersuchDaten d;
        d.nr = "100-12-" + std::to_string(10000 + i);
        d.werte = std::to_string(i % 7) + ".5;30.5;60;90;100";
        Neu(d);
    }
    const std::string auswahl = "T|12|100|12|20240301|20240331|0|0|0|||";
    std::string aenderungen;
    const std::string text = ZeitraumstatistikText(WaehleStatistikVersuche(liste, auswahl, *pA, aenderungen), auswahl);
    ASSERT_GT(text.size(), size_t(600000));
    const std::string pfad = ErstelleStatistik(liste, auswahl, *pA);
    EXPECT_EQ(Gelesen(pfad), text);

    // files may grow to 300,000 bytes only: a later part fails
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit grenze{300000, alt.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &grenze), 0);
    uhr.Weiter(1);
    const std::string fehler = ErstelleStatistik(liste, auswahl, *pA);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, signal);
    EXPECT_EQ(fehler, "");
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "Die Statistikdatei\n" + Daten() + "/stat/T20240402-093006.sta\nkonnte nicht geschrieben werden.");
    EXPECT_EQ(DateienImOrdner(Daten() + "/stat"), std::vector<std::string>{"T20240402-093005.sta"});
}

TEST_F(StatistikExportTest, StatistikverwaltungStarten)
{
    CTestProzessStarter starter;
    SetzeProzessStarter(&starter);
    QTemporaryDir programm;
    SetzeProgrammOrdner(programm.path().toStdString());
    const std::string prog = programm.filePath("orvstak").toStdString();
    ASSERT_TRUE(SchreibeDatei(prog, "#!/bin/sh\n"));
    ::chmod(prog.c_str(), 0755);

    StarteStatistikverwaltung();
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_EQ(starter.m_aStarts[0].programm, prog);
    EXPECT_TRUE(starter.m_aStarts[0].argumente.empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // a failed start is reported
    starter.m_bErfolg = false;
    StarteStatistikverwaltung();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind("Externes Programm konnte nicht gestartet werden.", 0), 0u);

    // not while the sieve program runs
    app->m_bSiebprogrammAktiv = 1;
    StarteStatistikverwaltung();
    EXPECT_EQ(starter.m_aStarts.size(), 2u);
    app->m_bSiebprogrammAktiv = 0;

    SetzeProgrammOrdner("");
    SetzeProzessStarter(nullptr);
}

TEST_F(StatistikExportTest, SchlechteEingabenGebenEineDatei)
{
    std::string gross, werte;
    for (int i = 1; i <= 200; ++i) {
        gross += (i > 1 ? ";" : "") + std::to_string(i);
        werte += (i > 1 ? ";" : "") + std::string(i % 3 ? "x_*_*" : "1e999");
    }
    SVersuchDaten d;
    d.sieb = gross;
    d.werte = werte;
    CVersuch* pAktuell = Neu(d, true);
    pAktuell->SetFeldTeil(10, 10, "_*_*abc");
    pAktuell->SetFeldTeil(10, 13, "@@_*");
    pAktuell->SetFeldTeil(10, 25, "\xBF@@\xBF\xBF");
    pAktuell->SetFeldTeil(4, 0, "{@-@@@1}{{@@@@1");
    pAktuell->SetAlkaliDaten("E_O:");
    for (int i = 0; i < 3; ++i) {
        auto* p = Neu(d);
        p->SetFeldDirekt(6, "");
        p->SetFeldDirekt(10, "");
        p->SetFeldDirekt(25, "{");
        p->SetFeldDirekt(2, "abc");
    }
    const std::string m = ErstelleStatistik(liste, "M|[SDM-0001-0001]|100|12|20240101|20241231|0|0|0|||", *pAktuell);
    ASSERT_FALSE(m.empty());
    const std::string t = ErstelleStatistik(liste, "T|12|100|12|20240101|20241231|0|0|0|||", *pAktuell);
    ASSERT_FALSE(t.empty());
    EXPECT_NE(Gelesen(m).find("S_MITTELWERT={"), std::string::npos);
    // a record without fields 5 and 29 as the current one: nothing matches
    CVersuch leer;
    ui->m_aBoxen.clear();
    EXPECT_EQ(ErstelleStatistik(liste, "M|||||||||||", leer), "");
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
}

// Group A of a row is ';'-separated: a ';' of the material or the standard must not add columns
// the statistics program would read as conformity and alkali class.
TEST_F(StatistikExportTest, SemikolonImMaterialUndInDerNormBleibtEineSpalte)
{
    struct SFall {
        const char* feld18;
        const char* gruppeA;
    } const faelle[] = {
        {"Kies 0/32|TL SoB-StB; DIN EN 13242", "TL SoB-StB, DIN EN 13242;Kies 0/32"},
        {"Kies;gewaschen;roh|A;B;;  C;", "A, B, , C, ;Kies, gewaschen, roh"},
        {"Kies 0/32|TL Gestein-StB", "TL Gestein-StB;Kies 0/32"},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.feld18);
        liste.clear();
        versuche.clear();
        CVersuch* p = Neu({}, true);
        p->SetFeldDirekt(18, f.feld18);
        const std::string pfad = ErstelleStatistik(liste, "M|[SDM-0001-0001]|100|12|20240301|20240331|0|0|0||T|", *p);
        ASSERT_FALSE(pfad.empty());
        const std::string inhalt = Gelesen(pfad);
        const size_t z = inhalt.find("VERSUCH=");
        ASSERT_NE(z, std::string::npos);
        const std::string gruppe = StrGetGeklammert(inhalt.substr(z, inhalt.find('\r', z) - z), "{", "}", 0);
        EXPECT_EQ(gruppe, "100-12-0001;15.03.2024;Trocken;" + std::string(f.gruppeA) + ";1; ");
        EXPECT_EQ(p->GetFeld(18), f.feld18);
        LoescheDatei(pfad);
    }
}

namespace
{
// What a column of the statistics holds (as the rows treat it).
enum class EArt {
    Zahl,     // no value below 0
    MitMinus, // the crystallisation loss may be below 0
    Eintrag,  // the alkali column: the entry is carried as stored, only a number in it counts
};
// A column the statistics read: where its value is stored ('%' in the item stands for it).
struct SSpalte {
    const char* name;
    int nFeld, nTeil;
    const char* item;
    bool bGleisschotter;
    EArt art = EArt::Zahl;
};
const SSpalte kSpalten[] = {
    {"Siebdurchgang", 10, 0, "2.1;%;60;90;100", false},
    {"VA_KORNF", 10, 10, "%", false},
    {"VA_PLATT", 23, 6, "%", false},
    {"VA_FLIESSK", 13, 5, "%", false},
    {"VA_BRUCH C", 10, 13, "%@9", false},
    {"VA_BRUCH Cr", 10, 13, "74@%", false},
    {"VA_WASSERG", 17, 0, "%", false},
    {"VA_ORGAN", 19, 1, "%", false},
    {"VA_RCZUS", 15, 1, "%", false},
    {"VA_100MM", 16, 0, "%", false},
    {"VA_PETRO", 21, 1, "%", false},
    {"VA_ALKALI", 24, 1, "%", false, EArt::Eintrag},
    {"VA_ROHDI", 26, 21, "%", false},
    {"Siebdurchgang Gleisschotter", 10, 0, "2.1;%;60;90;100", true},
    {"VA_GS_KORNFORM", 12, 1, "%", true},
    {"VA_GS_PLATTIGKEIT", 23, 1, "%", true},
    {"VA_GS_WASSER", 17, 4, "%", true},
    {"VA_GS_KRISTALL", 13, 16, "%", true, EArt::MitMinus},
    {"VA_GS_LAENGER100", 16, 0, "%", true},
    {"VA_GS_REINHEIT", 14, 2, "%", true},
};

class StatistikSpaltenTest : public StatistikExportTest
{
protected:
    // The period and the material file (as written) of two tests with a number in every column
    // the statistics read; the second holds the given stored text in the column s instead.
    std::pair<std::string, std::string> Dateien(const SSpalte& s, const std::string& wert)
    {
        liste.clear();
        versuche.clear();
        const auto setze = [](CVersuch& v, const SSpalte& sp, const std::string& w) {
            std::string item = sp.item;
            item.replace(item.find('%'), 1, w);
            v.SetFeldTeil(sp.nFeld, sp.nTeil, item);
        };
        for (int i = 0; i < 2; ++i) {
            SVersuchDaten d;
            d.nr = "100-12-000" + std::to_string(i + 1);
            if (s.bGleisschotter) {
                d.anforderung = "SDM;GS;Gleisschotter;;;;;;[SDM-DBDBDB-GS-0001];";
                d.status = "[VA_GRUND:1][VA_SIEBL:8][VA_GS_KORNFORM:8][VA_GS_PLATTIGKEIT:8][VA_GS_WASSER:8]"
                           "[VA_GS_KRISTALL:8][VA_GS_LAENGER100:8][VA_GS_REINHEIT:8][VA_GS_UMWELT:8]";
            } else {
                d.status = "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:8][VA_PLATT:8][VA_FLIESSK:8][VA_BRUCH:8][VA_WASSERG:1]"
                           "[VA_ORGAN:8][VA_RCZUS:8][VA_100MM:8][VA_PETRO:8][VA_ALKALI:8][VA_ROHDI:1][VA_WBS:8]";
            }
            CVersuch* p = Neu(d, i == 0);
            for (const SSpalte& sp : kSpalten)
                if (sp.bGleisschotter == s.bGleisschotter && !(sp.nFeld == 10 && sp.nTeil == 0))
                    setze(*p, sp, i == 0 ? "0.4" : "2.6");
            if (i == 1)
                setze(*p, s, wert);
        }
        const std::string id = s.bGleisschotter ? "[SDM-DBDBDB-GS-0001]" : "[SDM-0001-0001]";
        const std::vector<CVersuch*> auswahl{versuche[0].get(), versuche[1].get()};
        return {ZeitraumstatistikText(auswahl, "T|12|100|12|20240301|20240331|0|0|0|||"),
                MaterialstatistikText(auswahl, "M|" + id + "|100|12|20240301|20240331|0|0|0|||", *versuche[0])};
    }
};
} // namespace

// A stored value the statistics cannot count (no number as the reader of stored numbers says,
// or below 0 where no value can be) is no value: both files are byte for byte those with the
// value empty, in every column the statistics read, for general tests and railway ballast.
TEST_F(StatistikSpaltenTest, BeschaedigterWertWieLeer)
{
    const char* const beschaedigt[] = {"abc", "nan", "inf", "1e400", "999999999999999.5", "1.2.3", "12a", "A1:52.0"};
    const char* const negativ[] = {"-5", "-0.0"};
    for (const SSpalte& s : kSpalten) {
        SCOPED_TRACE(s.name);
        const auto leer = Dateien(s, "");
        // the column is read: a number in it changes the files
        EXPECT_NE(Dateien(s, "7.5"), leer);
        for (const char* w : beschaedigt) {
            SCOPED_TRACE(w);
            auto d = Dateien(s, w);
            if (s.art == EArt::Eintrag) {
                // the alkali column carries its entry ("A1:52.0") as stored; it counts nowhere
                for (std::string* inhalt : {&d.first, &d.second}) {
                    const size_t p = inhalt->find(";" + std::string(w) + ";");
                    ASSERT_NE(p, std::string::npos);
                    inhalt->erase(p + 1, std::strlen(w));
                }
            }
            EXPECT_EQ(d, leer);
        }
        for (const char* w : negativ) {
            SCOPED_TRACE(w);
            if (s.art == EArt::MitMinus)
                EXPECT_NE(Dateien(s, w), leer); // a Rückwaage above its Einwaage: a loss below 0
            else
                EXPECT_EQ(Dateien(s, w), leer);
        }
    }
    // the loss below 0 counts as it stands
    const SSpalte& kristall = *std::find_if(std::begin(kSpalten), std::end(kSpalten),
                                            [](const SSpalte& s) { return s.art == EArt::MitMinus; });
    const std::string m = Dateien(kristall, "-5").second;
    EXPECT_NE(m.find("\r\nS_MINIMUM={2.1;30.5;60.0;90.0;100.0}{0.4;0.4;0.4;-5.0;0.4;0.4}\r\n"), std::string::npos) << m;
}
