#include "tests/shell/ShellTestHilfen.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "shell/start/Werkauswahl.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {
class WerkauswahlTest : public ::testing::Test
{
protected:
    WerkauswahlTest()
    {
        ErzeugeOrdner(m_prog.Datei("werkeauswahl"));
        SetzeUhr(&m_uhr);
        CWerkauswahl::s_bAufsteigend = false; // as at program start
    }
    ~WerkauswahlTest() override { SetzeUhr(nullptr); }

    std::string W(const std::string& name) const { return m_prog.Datei("werkeauswahl/" + name); }
    void Werk(const std::string& key, const std::string& name, const std::string& nr, const std::string& betreiber,
              const std::string& bnr)
    {
        m_config["WERKNAME_" + key] = name;
        m_config["WERKNR_" + key] = nr;
        m_config["BETREIBERNAME_" + key] = betreiber;
        m_config["BETREIBERNR_" + key] = bnr;
    }
    void SchreibeConfig() { SchreibeTextZeilen(W("configmap.dat"), {MapZuText(m_config)}); }
    std::map<std::string, std::string> LeseConfig() const
    {
        std::vector<std::string> z;
        std::map<std::string, std::string> m;
        if (LeseTextZeilen(W("configmap.dat"), z) && !z.empty())
            TextZuMap(z.front(), m);
        return m;
    }
    std::vector<std::string> Schluessel(const CWerkauswahl& w) const
    {
        std::vector<std::string> r;
        for (int i = 0; i < w.AnzahlZeilen(); ++i)
            r.push_back(w.Zeile(i)->m_strSchluessel);
        return r;
    }
    // Three plants with folders, names chosen so that the three columns sort differently.
    void DreiWerke()
    {
        Werk("nord", "Kieswerk Nord", "12", "Zeller GmbH", "3");
        Werk("sued", "Anlage Süd", "7", "Bauer KG", "4");
        Werk("west", "Mühle West", "9", "Adler AG", "5");
        SchreibeConfig();
        for (const char* o : {"nord", "sued", "west"})
            ErzeugeOrdner(m_daten.Datei(o));
        SchreibeTextZeilen(W("nord_datapfad.dat"), {m_daten.Datei("nord")});
        SchreibeTextZeilen(W("sued_datapfad.dat"), {m_daten.Datei("sued")});
        SchreibeTextZeilen(W("west_datapfad.dat"), {m_daten.Datei("west")});
    }

    CTempOrdner m_prog, m_daten;
    std::map<std::string, std::string> m_config;
    CFesteUhr m_uhr {MacheZeit(2026, 4, 21, 8, 5, 0)};
    CScriptUiScope m_ui;
};
} // namespace

TEST_F(WerkauswahlTest, OhneWerkeGibtEsKeineAuswahlUndConfigmapBleibtUnberuehrt)
{
    SchreibeDatei(W("configmap.dat"), "REIHENFOLGE°a,b\r\n");
    CWerkauswahl w(m_prog.Pfad());
    EXPECT_FALSE(w.Initialisiere());
    EXPECT_TRUE(w.m_bKeineWerke);
    w.Schliesse();
    std::string inhalt;
    LeseDatei(W("configmap.dat"), inhalt);
    EXPECT_EQ(inhalt, "REIHENFOLGE°a,b\r\n");
}

TEST_F(WerkauswahlTest, OhneOrdnerWerkeauswahlKeineWerke)
{
    CTempOrdner leer;
    CWerkauswahl w(leer.Pfad());
    EXPECT_FALSE(w.Initialisiere());
    EXPECT_TRUE(w.m_bKeineWerke);
}

TEST_F(WerkauswahlTest, ZeilenZeigenWerkBetreiberLetztenAufrufUndPfad)
{
    DreiWerke();
    m_config["LASTLAUNCH_nord"] = "202604201730";
    m_config["LASTLAUNCH_sued"] = "2026";
    SchreibeConfig();
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"nord", "sued", "west"}));
    EXPECT_EQ(w.SpaltenText(0, 0), "Kieswerk Nord (12)");
    EXPECT_EQ(w.SpaltenText(0, 1), "Zeller GmbH (3)");
    EXPECT_EQ(w.SpaltenText(0, 2), "2026-04-20 17:30");
    EXPECT_EQ(w.SpaltenText(1, 2), "2026"); // not 12 characters: as it is
    EXPECT_EQ(w.SpaltenText(0, 3), m_daten.Datei("nord"));
    EXPECT_EQ(w.m_strLetzterPfad, m_daten.Datei("west"));
}

// Path files from Windows, with blanks, empty or binary: read as the first line with
// trailing white space removed; a plant without a path cannot be confirmed.
TEST_F(WerkauswahlTest, PfadDateienAusFremderHerkunft)
{
    Werk("a", "A", "1", "B", "2");
    Werk("b", "B", "1", "B", "2");
    Werk("c", "C", "1", "B", "2");
    Werk("d", "D", "1", "B", "2");
    SchreibeConfig();
    SchreibeDatei(W("a_datapfad.dat"), "D:\\Zelvo\\Daten Werk A  \r\n");
    SchreibeDatei(W("b_datapfad.dat"), "");
    SchreibeDatei(W("c_datapfad.dat"), std::string("\x01\xFE\x00/x", 5));
    // d has no path file at all
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    ASSERT_EQ(w.AnzahlZeilen(), 4);
    EXPECT_EQ(w.Zeile(0)->m_strDatenpfad, "D:\\Zelvo\\Daten Werk A");
    EXPECT_EQ(w.Zeile(1)->m_strDatenpfad, "");
    EXPECT_EQ(w.Zeile(2)->m_strDatenpfad.size(), 5u);
    EXPECT_EQ(w.Zeile(3)->m_strDatenpfad, "");
    for (int i : {1, 3}) {
        w.m_nAuswahl = i;
        EXPECT_FALSE(w.OkMoeglich());
        EXPECT_FALSE(w.Bestaetige());
    }
    w.m_nAuswahl = 0;
    EXPECT_TRUE(w.OkMoeglich());
}

TEST_F(WerkauswahlTest, EigeneReihenfolgeMitUnbekanntenUndLeerenTeilen)
{
    DreiWerke();
    struct SFall
    {
        const char* reihenfolge;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"west,nord,sued", {"west", "nord", "sued"}},
        {"alt,west", {"west", "nord", "sued"}},   // unknown keys ignored, the rest in load order
        // empty entries name no plant: skipped, the keys after them still count
        {"sued,,west", {"sued", "west", "nord"}},
        {",west,sued", {"west", "sued", "nord"}},
        {"west,sued,", {"west", "sued", "nord"}},
        {",,sued,,,west,,", {"sued", "west", "nord"}},
        {",", {"nord", "sued", "west"}},
        {"", {"nord", "sued", "west"}},
    };
    for (const SFall& f : faelle) {
        m_config["REIHENFOLGE"] = f.reihenfolge;
        SchreibeConfig();
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        EXPECT_EQ(Schluessel(w), f.erwartet) << f.reihenfolge;
    }
}

TEST_F(WerkauswahlTest, RaufRunterUndSchliessenSpeichernDieReihenfolge)
{
    DreiWerke();
    {
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        w.m_nAuswahl = 0;
        w.Rauf(); // first row: nothing
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"nord", "sued", "west"}));
        w.Runter();
        EXPECT_EQ(w.m_nAuswahl, 1); // selection moves with the plant
        w.Runter();
        w.Runter(); // last row: nothing
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"sued", "west", "nord"}));
        w.Schliesse();
    }
    EXPECT_EQ(LeseConfig()["REIHENFOLGE"], "sued,west,nord");
    EXPECT_EQ(LeseConfig()["WERKNAME_sued"], "Anlage Süd"); // other entries kept
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"sued", "west", "nord"}));
}

TEST_F(WerkauswahlTest, SpaltensortierungTeiltDieRichtungUndWirdAlsReihenfolgeGespeichert)
{
    DreiWerke();
    {
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        w.SpaltenKlick(0); // first click of the process: ascending, by plant name
        EXPECT_FALSE(w.m_bEigeneSortierung);
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"sued", "nord", "west"}));
        w.SpaltenKlick(1); // another column: descending, by operator
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"nord", "sued", "west"}));
        w.SpaltenKlick(1);
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"west", "sued", "nord"}));
        w.Schliesse();
    }
    EXPECT_EQ(LeseConfig()["REIHENFOLGE"], "west,sued,nord");
    {
        // the own order comes back with "eigene Sortierung"
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        w.SpaltenKlick(0); // fourth click of the process: descending
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"west", "nord", "sued"}));
        EXPECT_EQ(w.m_mapConfig["REIHENFOLGE"], "west,sued,nord");
        w.EigeneSortierung();
        EXPECT_TRUE(w.m_bEigeneSortierung);
        EXPECT_EQ(Schluessel(w), (std::vector<std::string> {"west", "sued", "nord"}));
    }
}

TEST_F(WerkauswahlTest, DatenpfadWaehlen)
{
    DreiWerke();
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    // the folder of another plant: refused with the folder named
    EXPECT_EQ(w.SetzeDatenpfad(1, m_daten.Datei("nord") + "/"), CWerkauswahl::EPfad::Vergeben);
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_NE(m_ui->m_aBoxen[0].text.find(m_daten.Datei("nord")), std::string::npos);
    EXPECT_EQ(m_ui->m_aBoxen[0].text.find("Der Pfad ...\n"), 0u);
    EXPECT_EQ(w.Zeile(1)->m_strDatenpfad, m_daten.Datei("sued"));
    // its own folder: nothing
    EXPECT_EQ(w.SetzeDatenpfad(1, m_daten.Datei("sued")), CWerkauswahl::EPfad::Unveraendert);
    // a new folder: written to the path file with a line end
    EXPECT_EQ(w.SetzeDatenpfad(1, m_daten.Datei("neu")), CWerkauswahl::EPfad::Gesetzt);
    std::string inhalt;
    LeseDatei(W("sued_datapfad.dat"), inhalt);
    EXPECT_EQ(inhalt, m_daten.Datei("neu") + "\r\n");
    EXPECT_EQ(w.m_strLetzterPfad, m_daten.Datei("neu"));
    EXPECT_EQ(m_ui->m_aBoxen.size(), 1u);
}

// A folder another plant uses, spelt another way, is still that plant's folder.
TEST_F(WerkauswahlTest, DatenpfadEinesAnderenWerksAuchAndersGeschrieben)
{
    DreiWerke();
    ErzeugeOrdner(m_prog.Datei("data"));
    ErzeugeOrdner(m_prog.Datei("x"));
    ErzeugeOrdner(m_daten.Datei("y"));
    SchreibeTextZeilen(W("west_datapfad.dat"), {"data"}); // relative to the program folder
    ASSERT_EQ(::symlink(m_daten.Datei("nord").c_str(), m_daten.Datei("verweis").c_str()), 0);
    const std::string vergeben[] = {
        m_daten.Datei("nord") + "/.", m_daten.Datei("y/../nord"), m_daten.Datei("verweis"), "data/.", ".\\data",
        "x/../data", m_prog.Datei("data"),
    };
    for (const std::string& ordner : vergeben) {
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        const int sued = 1;
        ASSERT_EQ(w.Zeile(sued)->m_strSchluessel, "sued");
        EXPECT_EQ(w.SetzeDatenpfad(sued, ordner), CWerkauswahl::EPfad::Vergeben) << ordner;
        EXPECT_EQ(w.Zeile(sued)->m_strDatenpfad, m_daten.Datei("sued"));
    }
    // its own folder spelt another way: nothing changes
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    EXPECT_EQ(w.SetzeDatenpfad(1, m_daten.Datei("sued") + "/."), CWerkauswahl::EPfad::Unveraendert);
    std::string inhalt;
    LeseDatei(W("sued_datapfad.dat"), inhalt);
    EXPECT_EQ(inhalt, m_daten.Datei("sued") + "\r\n");
}

TEST_F(WerkauswahlTest, BestaetigenKopiertDenPfadFuerDenNaechstenStart)
{
    DreiWerke();
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    w.m_nAuswahl = 2;
    ASSERT_TRUE(w.Bestaetige());
    // not before the start has opened it
    EXPECT_FALSE(PfadExistiert(m_prog.Datei("datapfad.dat")));
    EXPECT_EQ(LeseConfig().count("LASTLAUNCH_west"), 0u);
    w.SchreibeDatenpfad();
    w.SchreibeConfigmap();
    std::string inhalt;
    LeseDatei(m_prog.Datei("datapfad.dat"), inhalt);
    EXPECT_EQ(inhalt, m_daten.Datei("west") + "\r\n");
    EXPECT_EQ(LeseConfig()["LASTLAUNCH_west"], "202604210805");
    EXPECT_TRUE(w.m_bGewaehlt);
    EXPECT_EQ(w.m_werkGewaehlt.m_strWerkName, "Mühle West");
    EXPECT_EQ(w.m_werkGewaehlt.m_strBetreiberNr, "5");
    w.Schliesse();
    EXPECT_EQ(w.m_werkGewaehlt.m_strWerkNr, "9"); // kept after the rows are gone
}

TEST_F(WerkauswahlTest, BestaetigenMeldetEinenNichtSchreibbarenProgrammordner)
{
    DreiWerke();
    ErzeugeOrdner(m_prog.Datei("datapfad.dat")); // a folder where the file should go
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    w.m_nAuswahl = 0;
    EXPECT_TRUE(w.Bestaetige());
    w.SchreibeDatenpfad();
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_NE(m_ui->m_aBoxen[0].text.find("datapfad.dat"), std::string::npos);
}

// configmap.dat gets only this run's change, applied to the file as it is when written: a plant
// another computer added while the list was open keeps its name and number (and its place in the
// order), and of two starts at once each keeps the other's last start. A run that changed nothing
// does not write the file.
TEST_F(WerkauswahlTest, ConfigmapBekommtNurDieAenderungDiesesLaufs)
{
    DreiWerke();
    {
        CWerkauswahl hier(m_prog.Pfad());
        ASSERT_TRUE(hier.Initialisiere());
        hier.m_nAuswahl = 0;
        hier.Runter(); // sued, nord, west
        // meanwhile on another computer: plant "ost" is added and started
        Werk("ost", "Schotterwerk Ost", "21", "Zeller GmbH", "3");
        m_config["LASTLAUNCH_ost"] = "202604210801";
        m_config["REIHENFOLGE"] = "ost,nord,sued,west";
        SchreibeConfig();
        hier.m_nAuswahl = 0;
        ASSERT_TRUE(hier.Bestaetige());
        hier.Schliesse();
        hier.SchreibeConfigmap();
    }
    std::map<std::string, std::string> config = LeseConfig();
    EXPECT_EQ(config["WERKNAME_ost"], "Schotterwerk Ost");
    EXPECT_EQ(config["WERKNR_ost"], "21");
    EXPECT_EQ(config["BETREIBERNR_ost"], "3");
    EXPECT_EQ(config["LASTLAUNCH_ost"], "202604210801");
    EXPECT_EQ(config["LASTLAUNCH_sued"], "202604210805");
    EXPECT_EQ(config["REIHENFOLGE"], "sued,nord,west,ost");

    // two starts at once, each on its own computer
    {
        CWerkauswahl a(m_prog.Pfad()), b(m_prog.Pfad());
        ASSERT_TRUE(a.Initialisiere());
        ASSERT_TRUE(b.Initialisiere());
        a.m_nAuswahl = 1;
        b.m_nAuswahl = 2;
        m_uhr.Setze(MacheZeit(2026, 4, 21, 9, 0, 0));
        ASSERT_TRUE(a.Bestaetige());
        ASSERT_TRUE(b.Bestaetige());
        a.Schliesse();
        b.Schliesse();
        a.SchreibeConfigmap();
        b.SchreibeConfigmap();
        EXPECT_EQ(a.m_werkGewaehlt.m_strSchluessel, "nord");
        EXPECT_EQ(b.m_werkGewaehlt.m_strSchluessel, "west");
    }
    config = LeseConfig();
    EXPECT_EQ(config["LASTLAUNCH_nord"], "202604210900");
    EXPECT_EQ(config["LASTLAUNCH_west"], "202604210900");
    EXPECT_EQ(config["LASTLAUNCH_sued"], "202604210805");
    EXPECT_EQ(config["WERKNAME_ost"], "Schotterwerk Ost");

    // a look at the list, cancelled: the file is not written, whatever happened to it meanwhile
    {
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        SchreibeDatei(W("configmap.dat"), "von Hand\r\n");
        w.Schliesse();
        w.SchreibeConfigmap();
    }
    std::string inhalt;
    LeseDatei(W("configmap.dat"), inhalt);
    EXPECT_EQ(inhalt, "von Hand\r\n");
}

// A changed order is written as shown, followed by the plants the file's order names by then that
// this run did not show: an empty entry in the file's order is skipped, and every key after it
// stays.
TEST_F(WerkauswahlTest, GeaenderteReihenfolgeUeberspringtLeereEintraege)
{
    DreiWerke();
    struct SFall {
        const char* dateiJetzt; // the file's order when this run writes
        const char* erwartet;
    } faelle[] = {
        {"nord,,ost", "sued,nord,west,ost"},
        {",ost,west", "sued,nord,west,ost"},
        {"west,ost,,,alt,", "sued,nord,west,ost,alt"},
        {",,", "sued,nord,west"},
    };
    for (const SFall& f : faelle) {
        m_config["REIHENFOLGE"] = "";
        SchreibeConfig();
        CWerkauswahl hier(m_prog.Pfad());
        ASSERT_TRUE(hier.Initialisiere());
        hier.m_nAuswahl = 0;
        hier.Runter(); // sued, nord, west
        m_config["REIHENFOLGE"] = f.dateiJetzt; // meanwhile, from another computer
        SchreibeConfig();
        hier.Schliesse();
        hier.SchreibeConfigmap();
        EXPECT_EQ(LeseConfig()["REIHENFOLGE"], f.erwartet) << f.dateiJetzt;
    }
}

// configmap.dat from Windows (CR LF), with a second line, or binary garbage.
TEST_F(WerkauswahlTest, ConfigmapAusFremderHerkunft)
{
    SchreibeTextZeilen(W("a_datapfad.dat"), {"/daten/a"});
    SchreibeDatei(W("configmap.dat"), "LASTLAUNCH_a°202601020304€WERKNAME_a°Werk A\r\nREIHENFOLGE°x\r\n");
    {
        CWerkauswahl w(m_prog.Pfad());
        ASSERT_TRUE(w.Initialisiere());
        EXPECT_EQ(w.Zeile(0)->m_strLetzterAufruf, "202601020304");
        EXPECT_EQ(w.Zeile(0)->m_strWerkName, "Werk A");
    }
    SchreibeDatei(W("configmap.dat"), std::string("\x00\x80\xB0\xB0\x80\xFF", 6));
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    EXPECT_EQ(w.AnzahlZeilen(), 1);
    EXPECT_EQ(w.SpaltenText(0, 0), " ()");
}

// A path file written with a Linux editor (UTF-8) names the folder with its umlauts; the
// program's own files stay Windows-1252, and the chosen file is copied as it is.
TEST_F(WerkauswahlTest, PfadDateiInUtf8)
{
    Werk("sued", "Anlage Süd", "7", "Bauer KG", "4");
    SchreibeConfig();
    const std::string ordner = m_daten.Datei("Prüfstelle/Qualität");
    ASSERT_TRUE(ErzeugeOrdnerPfad(ordner));
    const std::string utf8 = "\xEF\xBB\xBF" + AnsiZuUtf8(ordner) + "\n";
    SchreibeDatei(W("sued_datapfad.dat"), utf8);
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    EXPECT_EQ(w.Zeile(0)->m_strDatenpfad, ordner);
    w.m_nAuswahl = 0;
    ASSERT_TRUE(w.Bestaetige());
    w.SchreibeDatenpfad();
    std::string inhalt;
    LeseDatei(m_prog.Datei("datapfad.dat"), inhalt);
    EXPECT_EQ(inhalt, utf8);
    // a folder chosen in the program is written in Windows-1252
    const std::string neu = m_daten.Datei("Süd neu");
    ASSERT_EQ(w.SetzeDatenpfad(0, neu), CWerkauswahl::EPfad::Gesetzt);
    LeseDatei(W("sued_datapfad.dat"), inhalt);
    EXPECT_EQ(inhalt, neu + "\r\n");
    EXPECT_NE(inhalt.find('\xFC'), std::string::npos);
}

// configmap.dat and a plant's path file are replaced as a whole: a write that fails (a full
// disk) leaves the old file, never a torn one, and nothing beside it.
TEST_F(WerkauswahlTest, DateienWerdenAtomarErsetzt)
{
    DreiWerke();
    for (int i = 0; i < 200; ++i)
        m_config["LASTLAUNCH_alt" + std::to_string(i)] = "202601010000";
    SchreibeConfig();
    std::string configVorher, pfadVorher;
    ASSERT_TRUE(LeseDatei(W("configmap.dat"), configVorher));
    ASSERT_TRUE(LeseDatei(W("nord_datapfad.dat"), pfadVorher));
    ASSERT_GT(configVorher.size(), 4000u);
    CWerkauswahl w(m_prog.Pfad());
    ASSERT_TRUE(w.Initialisiere());
    w.m_nAuswahl = 1;
    ASSERT_TRUE(w.Bestaetige()); // a last start to write
    {
        CDateiGrenze grenze(2000);
        w.SchreibeConfigmap();
        ASSERT_EQ(w.Zeile(0)->m_strSchluessel, "nord");
        EXPECT_EQ(w.SetzeDatenpfad(0, m_daten.Datei(std::string(2100, 'n'))), CWerkauswahl::EPfad::Gesetzt);
    }
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(W("configmap.dat"), inhalt));
    EXPECT_TRUE(inhalt == configVorher);
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_NE(m_ui->m_aBoxen[0].text.find("Der gewählte Datenpfad wird nicht gespeichert."), std::string::npos);
    ASSERT_TRUE(LeseDatei(W("nord_datapfad.dat"), inhalt));
    EXPECT_EQ(inhalt, pfadVorher);
    for (const std::string& name : DateienImOrdner(m_prog.Datei("werkeauswahl")))
        EXPECT_FALSE(IstTempDateiName(name)) << name;
    w.Schliesse();
}
