// Report pages through the recording DC: letters and page counts, the layout, the header
// block and the furniture of first and later pages, each block of the sieve-analysis page,
// the print table and the text mark-up, and the diagram part's own rules.
#include "DiagrammTestHilfe.h"
#include "SeitenFlussHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "platform/zeichnen/CDCRecorder.h"
#include "platform/Datei.h"
#include "platform/Zahl.h"
#include "records/Dienste.h"
#include "records/Sprachdatei.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckTabelle.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
constexpr int L = 1700, T = -800, R = 20000, B = -28300;

// Compares with a fixture; ZELVO_FIXTURES_NEU=1 writes the fixture instead.
void VergleicheMitFixture(const std::string& ist, const std::string& name)
{
    const std::string pfad = std::string(ZELVO_FIXTURES) + "/reports/" + name;
    QFile f(QString::fromStdString(pfad));
    if (qEnvironmentVariableIsSet("ZELVO_FIXTURES_NEU")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ist.data(), qint64(ist.size()));
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad;
    EXPECT_EQ(ist, f.readAll().toStdString()) << name;
}

// A sieve analysis of a gravel 0/16 with requirements, dried and sieved without washing.
CVersuch SiebVersuch(const std::string& status = "[VA_GRUND:1][VA_SIEBL:8]")
{
    CVersuch v;
    v.SetFeldDirekt(1, "P-17|0|0|-1|1|20240311|20240315|Halde 3||20240312|M. Krüger|20240311093000|"
                       "Förderband|S. Wagner|Probe feucht.#CRLF#Zweite Zeile.|12|100|Werk Nord|Steinwerke GmbH|"
                       "K-1|Bau GmbH|intern");
    v.SetFeldDirekt(3, "0|100.0;97.5;60.2;35.0;3.1|16;8;2;0.063;< 0.063||||||"
                       "0.0;250.0;3730.0;2500.0;319.0|0.0;2.5;37.3;25.0;3.2|100.0;97.5;60.2;35.2;3.1|"
                       "9980.0|100.0|10000.0|20.0|||9999.0|||||||||||||||d@0@D@16@U @21.4|(gleichförmig)");
    v.SetFeldDirekt(4, "{0.063@0.063@3.10@<= 5@2@}{2@2@35.20@25-50@1a@G<t>F<n>85}|{Fließkoeffizient@@30.50@@1@}");
    v.SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
    v.SetFeldDirekt(6, "0.063;2;8;16");
    v.SetFeldDirekt(7, "1|0|1|0");
    v.SetFeldDirekt(18, "Kies 0/16|TL Gestein");
    v.SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies 0/16|0.063 2 8 16|0.063 2@2 30@8 65@16 98}{1|0.02|16}"
                        "{Kies|TL Gestein|Eigenüberwachung||}{}{}");
    v.SetFeldDirekt(27, "||||3");
    v.SetFeldDirekt(29, status);
    v.SetFeldTeil(30, 5, "TL Gestein-StB 04");
    return v;
}

using SSeitenlauf = xyef::SSeite;

// A material that calls for the sand equivalent, and its values (76 %, met).
void MitSandaequivalent(CVersuch& v)
{
    v.SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies 0/16|0.063 2 8 16|}{1|0.02|16}{Kies|TL Gestein||}{}"
                        "{[VA_SANDEQ|60_GE]}{}");
    v.SetFeldDirekt(31, "10.4|7.9|76||10.6|8.1|76||76|>= 60|78|Ja");
}
} // namespace

TEST(DruckSeite, BuchstabenUndSeitenzahl)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char* status;
        const char* material;
        bool bDaten; // petrography, alkali and armourstone values besides the sieve analysis
        const char* buchstaben;
    } faelle[] = {
        {"[VA_SIEBL:8][VA_PETRO:1]", "[SDM-0001-0001]", true, "AB"},
        // the material lists no long-grain test: page C would hold the header alone, so none
        {"[VA_SIEBL:0][VA_PETRO:1][VA_100MM:9]", "[SDM-0001-0001]", true, "B"},
        {"[VA_GRUND:1][VA_WBS:0]", "[SDM-0001-0001]", true, "EF"},
        {"[VA_GRUND:1]", "[SDM-0001-0001]", true, ""},
        {"[VA_GRUND:1]", "[SDM-DBDBDB-GS-0001]", true, "XY"}, // ballast: X and Y whatever the list says
        // listed test types without their values print no empty forms
        {"[VA_SIEBL:8][VA_PETRO:1][VA_ALKALI:8][VA_WBS:8]", "[SDM-0001-0001]", false, "A"},
    };
    for (const SFall& f : faelle) {
        CVersuch v = SiebVersuch(f.status);
        v.SetFeldDirekt(5, std::string("SDM;;Kies;;;;;;") + f.material + ";");
        if (f.bDaten) {
            xyef::MitPetrographie(v);
            v.SetFeldDirekt(24, "KG1:2|KG2:16|A0:5000.0");
            v.SetFeldDirekt(26, xyef::WBSMassenVersuch().GetFeld(26));
        }
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        ErzeugeDruckseiten(v, seiten);
        std::string buchstaben;
        for (const auto& p : seiten)
            buchstaben += p->Seitenbuchstabe();
        EXPECT_EQ(buchstaben, f.buchstaben) << f.status;
    }

    // armourstone's first page carries its own title
    CVersuch wbs = xyef::WBSMassenVersuch();
    SSeitenlauf e(wbs);
    EXPECT_NE(e.Text("WASSERBAUSTEINE"), nullptr);
    EXPECT_EQ(e.Text("KORNSUMMENLINIE"), nullptr);

    // the sieve program's read-back may take a page kind away during a preview: that page
    // draws nothing at all
    CVersuch v = SiebVersuch("[VA_SIEBL:8][VA_PETRO:1]");
    SSeitenlauf zwei(v, 2, false);
    v.SetFeldTeil(29, 0, "[VA_SIEBL:8][VA_PETRO:0]");
    zwei.seite.Drucken(&zwei.dc, L, T, R, B);
    EXPECT_TRUE(zwei.dc.Rec().m_aAufrufe.empty());
}

// Every test with an entered result prints it: page A is chosen by what it carries (residues,
// sample masses, characteristic values, rows with an actual value, the particle shape per
// fraction before the sieving, particle density, organic notes), not by the residues alone; an
// entered sand equivalent always has page C; a test whose results no page of its own carries
// gets the page that prints them. Results of test types whose status went back to 0 (a
// material changed) and rows with limits but no actual value print nothing.
TEST(DruckSeite, JedesEingetrageneErgebnisDruckt)
{
    CDiagrammUmgebung umgebung;
    // the sieve analysis listed but not done: sieves named, nothing weighed
    auto ohneSiebung = [](const std::string& status) {
        CVersuch v = SiebVersuch(status);
        v.SetFeldDirekt(3, "0||16;8;2;0.063;< 0.063");
        v.SetFeldDirekt(4, "");
        return v;
    };
    struct SFall {
        const char* name;
        const char* status;
        void (*setze)(CVersuch&);
        const char* buchstaben;
    } faelle[] = {
        {"particle shape only", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:8]",
         [](CVersuch& v) { v.SetFeldTeil(4, 24, "Kornformkennzahl:@@7.8@20_LE@2"); }, "A"},
        {"particle shape per fraction", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:9]",
         [](CVersuch& v) { v.SetFeldTeil(4, 9, "Kornform für [mm]:@5.6-8@27.6@20_LE@1"); }, "A"},
        // a new test: both fractions judged, no sieving, so no shape index of the sample and
        // no row in field 4
        {"particle shape per fraction before the sieving", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:1]",
         [](CVersuch& v) { v.SetFeldDirekt(12, "2||20_LE||5.6-8_8-11.2|8.0_8.3|92.0_91.7|8.0_8.3|1_1|@@|||||-1"); },
         "A"},
        {"particle shape per fraction without a limit", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:1]",
         [](CVersuch& v) { v.SetFeldDirekt(12, "2||||5.6-8|8.0|92.0|8.0|-1|@|||||-1"); }, "A"},
        {"flakiness", "[VA_GRUND:1][VA_SIEBL:0][VA_PLATT:8]",
         [](CVersuch& v) { v.SetFeldTeil(23, 10, "Plattigkeitskennzahl [%]:@@8@<= 20@2"); }, "A"},
        {"water content", "[VA_GRUND:1][VA_SIEBL:0][VA_WASSERG:1]",
         [](CVersuch& v) { v.SetFeldTeil(17, 3, "Wassergehalt [%]:@@6.6@@ "); }, "A"},
        {"characteristic values", "[VA_GRUND:1][VA_SIEBL:8]", [](CVersuch& v) { v.SetFeldTeil(3, 32, "d@0@D@16"); },
         "A"},
        {"fines of the washing", "[VA_GRUND:1][VA_SIEBL:8]",
         [](CVersuch& v) { v.SetFeldDirekt(7, "1|0|0|1|0||1|||0.39|1.9"); }, "A"},
        {"organic notes", "[VA_GRUND:1][VA_SIEBL:0][VA_ORGAN:1]",
         [](CVersuch& v) { v.SetFeldTeil(19, 2, "Farbe: hellgelb"); }, "A"},
        // no sieve analysis listed, no page of its own: the density prints on page A
        {"density alone", "[VA_GRUND:1][VA_ROHDI:1]", [](CVersuch& v) { v.SetFeldTeil(26, 21, "2.660"); }, "A"},
        // the sand equivalent alone: page C carries it
        {"sand equivalent alone", "[VA_GRUND:1][VA_SANDEQ:8]", MitSandaequivalent, "C"},
        // beside the sieve analysis, and beside a density that prints on page A for want of a
        // page of its own
        {"sand equivalent beside the sieve analysis", "[VA_GRUND:1][VA_SIEBL:8][VA_SANDEQ:8]",
         [](CVersuch& v) {
             v.SetFeldTeil(3, 8, "0.0;250.0;3730.0");
             MitSandaequivalent(v);
         },
         "AC"},
        {"sand equivalent beside a density alone", "[VA_GRUND:1][VA_ROHDI:1][VA_SANDEQ:8]",
         [](CVersuch& v) {
             v.SetFeldTeil(26, 21, "2.660");
             MitSandaequivalent(v);
         },
         "AC"},
        // armourstone with its density: page A prints the density before the armourstone pages
        {"armourstone with density", "[VA_GRUND:1][VA_ROHDI:1][VA_WBS:8]",
         [](CVersuch& v) {
             v.SetFeldDirekt(26, xyef::WBSMassenVersuch().GetFeld(26));
             v.SetFeldTeil(26, 21, "2.660");
         },
         "AEF"},
        // nothing entered: the old results of a record whose material was changed stay unprinted
        {"statuses back to 0", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:0][VA_ROHDI:0][VA_SANDEQ:0]",
         [](CVersuch& v) {
             v.SetFeldTeil(3, 8, "0.0;250.0;3730.0");
             v.SetFeldTeil(4, 24, "Kornformkennzahl:@@7.8@20_LE@2");
             v.SetFeldDirekt(12, "2||20_LE||5.6-8|8.0|92.0|8.0|1|@|||||-1");
             v.SetFeldTeil(26, 21, "2.660");
             MitSandaequivalent(v);
         },
         ""},
        // rows with the material's limits but no actual value are no result
        {"limits only", "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:8][VA_WASSERG:1]",
         [](CVersuch& v) {
             v.SetFeldTeil(4, 0, "{0.063@0.063@@<= 3@0@}{2@2@ @85-99@0@}");
             v.SetFeldTeil(4, 24, "Kornformkennzahl:@@@20_LE@0");
             v.SetFeldTeil(17, 3, "Wassergehalt [%]:@@@@ ");
         },
         ""},
        {"basic data only", "[VA_GRUND:1]", [](CVersuch& v) { v.SetFeldTeil(3, 8, "0.0;250.0;3730.0"); }, ""},
    };
    for (const SFall& f : faelle) {
        CVersuch v = ohneSiebung(f.status);
        f.setze(v);
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        ErzeugeDruckseiten(v, seiten);
        std::string buchstaben;
        for (const auto& p : seiten)
            buchstaben += p->Seitenbuchstabe();
        EXPECT_EQ(buchstaben, f.buchstaben) << f.name;
    }

    // the particle shape's row is what page A then prints
    CVersuch v = ohneSiebung("[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:8]");
    v.SetFeldTeil(4, 24, "Kornformkennzahl:@@7.8@20_LE@2");
    SSeitenlauf a(v);
    EXPECT_EQ(a.seite.Seitenbuchstabe(), 'A');
    EXPECT_NE(a.Text("Kornformkennzahl:"), nullptr);
    EXPECT_NE(a.Text("7.8"), nullptr);
    EXPECT_NE(a.Text("ja"), nullptr);
}

namespace
{
// What every sheet of the record prints through the recording backend: the sheets' letters
// and every text drawn.
struct SGedruckt {
    std::string buchstaben;
    std::vector<std::string> texte;
    bool Hat(const std::string& text) const { return std::find(texte.begin(), texte.end(), text) != texte.end(); }
};
SGedruckt Drucke(CVersuch& v)
{
    SGedruckt d;
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    for (const auto& p : seiten) {
        d.buchstaben += p->Seitenbuchstabe();
        CRecorderDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        p->Drucken(&dc, L, T, R, B);
        for (const SAufruf& a : dc.Rec().m_aAufrufe)
            if (!a.text.empty())
                d.texte.push_back(a.text);
    }
    return d;
}
} // namespace

// Every test type whose result is entered prints it on a sheet of the record, entered alone
// and beside a test of each other page kind: the particle shape of a crushed mixture without
// a limit (value, no verdict) on page A, the particle density and the other results of page
// A beside petrography, page C, alkali and armourstone as well. The value is the test's own
// (the other page alone does not print it); stored with the status 0 (a record whose
// material was changed), page A prints nothing of it.
TEST(DruckSeite, JedesEingetrageneErgebnisAufEinemBlatt)
{
    CDiagrammUmgebung umgebung;
    for (const fluss::SArt& art : fluss::Arten()) {
        std::vector<const fluss::SArt*> neben{nullptr};
        if (art.cSeite != 'X')
            for (const fluss::SArt* p : fluss::SeitenVertreter())
                if (p != &art)
                    neben.push_back(p);
        for (const fluss::SArt* pNeben : neben) {
            const std::string fall = std::string(art.key) + (pNeben ? std::string(" beside ") + pNeben->key : " alone");
            CVersuch v = fluss::ArtVersuch(art, pNeben);
            const SGedruckt d = Drucke(v);
            if (pNeben) {
                EXPECT_NE(d.buchstaben.find(pNeben->cSeite), std::string::npos) << fall << ": " << d.buchstaben;
            }
            if (pNeben && art.cSeite != 0) {
                CVersuch allein = fluss::ArtVersuch(*pNeben);
                EXPECT_FALSE(Drucke(allein).Hat(art.wert)) << fall;
            }
            if (art.cSeite == 0 && !pNeben) {
                EXPECT_EQ(d.buchstaben, "") << fall; // basic data alone: nothing to print
                continue;
            }
            EXPECT_TRUE(d.Hat(art.wert)) << fall << ": sheets " << d.buchstaben;
            if (art.cSeite != 0 && art.cSeite != 'X' && !pNeben) {
                EXPECT_NE(d.buchstaben.find(art.cSeite), std::string::npos) << fall << ": " << d.buchstaben;
            }
            if (art.cSeite == 'A') {
                CVersuch alt = fluss::ArtVersuch(art, pNeben, false);
                const SGedruckt a = Drucke(alt);
                EXPECT_FALSE(a.Hat(art.wert)) << fall << " with status 0: sheets " << a.buchstaben;
            }
        }
    }
}

// Page A prints a test's rows, values and verdicts only while the test is entered, and the
// grading table (with its sample masses and characteristic values) only with the sieving
// entered. A material assigned anew sets every status to 0 and keeps the old values: with the
// water content entered again page A prints its row and none of the old ones; with the
// sieving entered again, the sieving and none of the other tests' old rows.
TEST(DruckSeite, NichtsEinesNichtEingetragenenVersuchs)
{
    CDiagrammUmgebung umgebung;
    auto alt = [] {
        CVersuch v = SiebVersuch("[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:0][VA_PLATT:0][VA_ORGAN:0][VA_WASSERG:0]"
                                 "[VA_FLIESSK:0][VA_ROHDI:0][VA_GS_KORNFORM:0]");
        v.SetFeldTeil(4, 2, "Kornform:@@12.3@<= 20@2");
        v.SetFeldTeil(4, 9, "Kornform für [mm]:@5.6-8@27.6@20_LE@2");
        v.SetFeldTeil(4, 24, "Kornformkennzahl:@@17.8@20_LE@2");
        v.SetFeldTeil(23, 10, "Plattigkeitskennzahl [%]:@@8.4@<= 20@2");
        v.SetFeldTeil(19, 2, "hellgelb");
        v.SetFeldTeil(13, 8, "Fließkoeffizient [s]:@@31.25@@2");
        v.SetFeldTeil(26, 21, "2.661");
        v.SetFeldTeil(17, 3, "Wassergehalt [%]:@@6.6@@ ");
        v.SetFeldDirekt(7, "1|0|0|1|0||1|10000.0|9980.0|1.5|1.9");
        return v;
    };
    // everything the old tests print on page A
    const std::vector<std::string> sieb = {"Siebgröße", "Summe:", "3730.0", "9980.0", "21.4", "Siebe [mm]", "35.2"};
    const std::vector<std::string> andere = {"Kornform:", "12.3", "Kornform für [mm]:", "27.6", "Kornformkennzahl:",
                                             "17.8", "Plattigkeitskennzahl [%]:", "8.4", "hellgelb", "31.25",
                                             "Rohdichte [Mg/m³]:", "2.661", "ja", "nein !"};
    {
        CVersuch v = alt();
        v.SetVersuchsartStatus(VA_WASSERG, "1");
        const SGedruckt d = Drucke(v);
        EXPECT_EQ(d.buchstaben, "A");
        EXPECT_TRUE(d.Hat("Wassergehalt [%]:"));
        EXPECT_TRUE(d.Hat("6.6"));
        for (const std::vector<std::string>* liste : {&sieb, &andere})
            for (const std::string& t : *liste)
                EXPECT_FALSE(d.Hat(t)) << "water content entered again: " << t;
        EXPECT_EQ(std::count_if(d.texte.begin(), d.texte.end(),
                                [](const std::string& t) { return t.find("Siebverlust") != std::string::npos; }),
                  0);
    }
    {
        CVersuch v = alt();
        v.SetVersuchsartStatus(VA_SIEBL, "8");
        const SGedruckt d = Drucke(v);
        EXPECT_EQ(d.buchstaben, "A");
        for (const char* t : {"Siebgröße", "3730.0", "9980.0", "21.4", "Siebe [mm]", "35.2", "nein !"})
            EXPECT_TRUE(d.Hat(t)) << "the sieving entered again: " << t;
        for (const std::string& t : andere)
            if (t != "ja" && t != "nein !") {
                EXPECT_FALSE(d.Hat(t)) << "the sieving entered again: " << t;
            }
        EXPECT_FALSE(d.Hat("Wassergehalt [%]:"));
        EXPECT_FALSE(d.Hat("6.6"));
    }
}

// A particle-shape test per fraction prints its fractions on page A, each row with its
// fraction, shape index and verdict: with the sieving the rows the opener wrote for the verdict
// on the whole sample, before it (a new test) the fractions' own values from field 12, as the
// same rows. One fraction and twelve; the block continues on further sheets where it needs
// them. A test whose status went back to 0 prints none of its old fractions.
TEST(DruckSeite, KornformJeFraktionAufSeiteA)
{
    CDiagrammUmgebung umgebung;
    for (int n : {1, 12})
        for (bool bSiebung : {false, true}) {
            const std::string fall = std::to_string(n) + (bSiebung ? " with sieving" : " without sieving");
            CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
            fluss::KornformProFraktion(v, n, bSiebung);
            const auto blaetter = CDruckSeite::Blaetter(v, CRect(L, T, R, B));
            ASSERT_FALSE(blaetter.empty()) << fall;
            // every fraction's row on one of page A's sheets: fraction, index and verdict on one line
            std::vector<std::string> fehlt;
            const std::vector<std::string> fraktionen = fluss::KornformFraktionen(n);
            for (int i = 0; i < n; ++i)
                fehlt.push_back(fraktionen[size_t(i)]);
            bool bKennzahl = false;
            for (size_t b = 0; b < blaetter.size(); ++b) {
                EXPECT_EQ(blaetter[b].cSeite, 'A') << fall;
                SSeitenlauf s(v, int(b) + 1);
                bKennzahl = bKennzahl || s.Text("Kornformkennzahl:") != nullptr;
                for (int i = 0; i < n; ++i) {
                    const SAufruf* pFraktion = s.Text(fraktionen[size_t(i)]);
                    if (!pFraktion)
                        continue;
                    std::string zeile;
                    for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
                        if (a->punkte[0].y == pFraktion->punkte[0].y)
                            zeile += a->text + " ";
                    // (the actual value as the block prints it, without a trailing zero)
                    const int si = fluss::KornformIndex(i, n);
                    const std::string ist = si % 10 ? fluss::Zehntel(si) : std::to_string(si / 10);
                    EXPECT_NE(zeile.find("Kornform für [mm]:"), std::string::npos) << fall << ": " << zeile;
                    EXPECT_NE(zeile.find(" " + ist + " "), std::string::npos) << fall << ": " << zeile;
                    EXPECT_NE(zeile.find(si <= 200 ? " ja " : " nein "), std::string::npos) << fall << ": " << zeile;
                    fehlt.erase(std::remove(fehlt.begin(), fehlt.end(), fraktionen[size_t(i)]), fehlt.end());
                }
            }
            EXPECT_TRUE(fehlt.empty()) << fall << ": " << fehlt.size() << " fractions missing, first " << fehlt[0];
            // the shape index of the sample only where the sieving gave one
            EXPECT_EQ(bKennzahl, bSiebung) << fall;
        }

    // the material changed and the sieving was done again: the test's old fractions stay off
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    fluss::KornformProFraktion(v, 1, false);
    v.SetFeldDirekt(3, bcd::LadeFixture("ueberlauf_anforderungen.txt").GetFeld(3));
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:0]");
    SSeitenlauf a(v);
    EXPECT_EQ(a.seite.Seitenbuchstabe(), 'A');
    EXPECT_EQ(a.Text("5.6-8"), nullptr);
    EXPECT_EQ(a.Text("Kornform für [mm]:"), nullptr);
}

TEST(DruckSeite, LayoutMitUndOhneLogo)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch();
    CDruckSeite s;
    s.SetVersuch(&v, 1);
    s.m_rcSeite = CRect(L, T, R, B);
    s.BerechneLayout();
    EXPECT_EQ(s.m_rcLogo, CRect(R - 9000, T, R, T - 1862));
    EXPECT_EQ(s.m_rcTitel, CRect(R - 9000, T - 1862, R, T - 2762));
    EXPECT_EQ(s.m_rcFuss, CRect(L, B + 2300, R, B));
    EXPECT_EQ(s.m_rcDiagramm, CRect(L + 2100, T - 6200, R - 1300, T - 13000));
    EXPECT_EQ(s.m_ptProbemengen, CPoint(R - 7500, T - 14500));
    EXPECT_EQ(s.m_ptAnforderungen, CPoint(R - 8000, T - 14500 - 3900));
    EXPECT_EQ(s.m_ptSeitenzahl, CPoint(R - 150, B + 150)); // 1.5 mm clear of the frame
    EXPECT_EQ(s.GetSiebtabellenHoehe(), 5 * 320 + 1520);

    // a logo of 3000 x 1000 pixels: a box 9000 wide and 3000 high
    const std::string bmp = Bitmap(3000, 1000);
    ASSERT_GT(umgebung.app.m_einstellungen.m_dibLogo.ReadBytes(bmp), 0u);
    s.BerechneLayout();
    EXPECT_EQ(s.m_rcLogo, CRect(R - 9000, T, R, T - 3000));
}

TEST(DruckSeite, KopfzeilenUndUmbruch)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch();
    for (int i : {7, 8, 12, 20})
        v.SetFeldTeil(1, i, "");
    CDruckSeite s;
    s.SetVersuch(&v, 1);
    s.m_rcSeite = CRect(L, T, R, B);
    s.BerechneLayout();
    std::vector<CDruckSeite::SKopfzeile> zeilen;
    std::vector<std::string> vorschrift;
    EXPECT_EQ(s.ErzeugeKopfzeilen(zeilen, vorschrift), -(9 * 330 + 2 * 120));
    int nAbstaende = 0;
    for (const auto& z : zeilen)
        nAbstaende += z.nArt == CDruckSeite::SKopfzeile::Abstand;
    EXPECT_EQ(zeilen.size(), 11u);
    EXPECT_EQ(nAbstaende, 2);

    // a "Vorschrift" of three lines moves the diagram 660 further down than one line
    SSeitenlauf eins(v);
    const int yEins = eins.seite.m_rcDiagramm.top;
    v.SetFeldTeil(30, 5,
                  "TL Gestein-StB 04 Technische Lieferbedingungen für Gesteinskörnungen im Straßenbau Ausgabe 2004");
    SSeitenlauf drei(v);
    EXPECT_EQ(drei.seite.m_rcDiagramm.top, yEins - 660);
    EXPECT_EQ(drei.seite.m_rcTabellen.top, drei.seite.m_rcDiagramm.bottom - 1200);

    // the legend of a BK mixture's built-in curves reaches below the diagram: the tables
    // start 500 lower so they do not run into it
    CVersuch bk = SiebVersuch();
    bk.SetFeldDirekt(5, "SDM;;KG2;;;;;;[SDM-DBDBDB-BK-0105];");
    SSeitenlauf mitLegende(bk);
    ASSERT_NE(mitLegende.Text("Sollwerte SDV"), nullptr);
    EXPECT_EQ(mitLegende.seite.m_rcTabellen.top, mitLegende.seite.m_rcDiagramm.bottom - 1700);

    // the header switch leaves the block empty but keeps its space
    v.SetFeldTeil(18, 8, "1");
    SSeitenlauf leer(v);
    EXPECT_EQ(leer.Text("Prüf.-Nr.:"), nullptr);
    EXPECT_EQ(leer.seite.m_rcDiagramm.top, yEins - 660);

    struct SUmbruch {
        const char* text;
        int n;
        std::vector<std::string> zeilen;
    } faelle[] = {
        {"  DIN  EN 933-1 ", 40, {"DIN EN 933-1 "}},
        {"", 40, {" "}},
        {" \t\r\n ", 40, {" "}},
        {"a   b\t c\r\n", 40, {"a b\t c "}},
        {"aaaa bbbb cccc", 10, {"aaaa bbbb ", "cccc "}},
        // a first word longer than the line is broken where the line is full, not moved down
        {"Donaudampfschifffahrtsgesellschaftskapitänsmütze kurz",
         40,
         {"Donaudampfschifffahrtsgesellschaftskapi", "tänsmütze kurz "}},
        {"ab Donaudampfschifffahrtsgesellschaftskapitänsmütze", 20,
         {"ab ", "Donaudampfschifffah", "rtsgesellschaftskap", "itänsmütze "}},
        // a long word with hyphens breaks after the last one that fits
        {"ab Donaudampfschifffahrts-Gesellschafts-Kapitänsmütze", 20,
         {"ab ", "Donaudampfschifffah", "rts-Gesellschafts-", "Kapitänsmütze "}},
        {"DIN-EN-933-1-Anhang-A-Prüfung-der-Kornform", 20,
         {"DIN-EN-933-1-", "Anhang-A-Prüfung-", "der-Kornform "}},
    };
    for (const SUmbruch& f : faelle) {
        std::vector<std::string> z{f.text};
        BrecheTextUm(z, f.n);
        EXPECT_EQ(z, f.zeilen) << f.text;
    }
}

// Stored line breaks in header values follow the rule of titles: a row for each stored line
// that holds something while the header keeps within its tallest form (its rows and the
// eight lines of the "Vorschrift"), the lines past that on the value's last row with blanks
// between them; the mark never prints. Page X's header has fixed rows: blanks there.
TEST(DruckSeite, GespeicherteUmbruecheImKopf)
{
    CDiagrammUmgebung umgebung;
    std::string zehn;
    for (int i = 1; i <= 10; ++i)
        zehn += (i > 1 ? "#CRLF#" : "") + std::string("Zeile ") + std::to_string(i);
    struct SFall {
        std::string stelle, durch; // "Entnahmestelle" and "Entnahme durch"
        bool bLangeVorschrift;
        std::vector<std::string> stelleZeilen, durchZeilen;
    } faelle[] = {
        {"Förderband", "S. Wagner", false, {"Förderband"}, {"S. Wagner"}},
        {"Halde 7#CRLF#Nordseite", "S. Wagner", false, {"Halde 7", "Nordseite"}, {"S. Wagner"}},
        {"Förderband", "S. Wagner#CRLF##CRLF#  Labor Nord  #CRLF#", false, {"Förderband"}, {"S. Wagner", "Labor Nord"}},
        {"#CRLF##CRLF##CRLF#", "#CRLF#", false, {}, {}},
        {"Halde 7#CRLF#Nordseite", "S. Wagner#CRLF#Labor Nord", true, {"Halde 7 Nordseite"}, {"S. Wagner Labor Nord"}},
        {zehn,
         "S. Wagner",
         false,
         {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4", "Zeile 5", "Zeile 6", "Zeile 7", "Zeile 8 Zeile 9 Zeile 10"},
         {"S. Wagner"}},
        {"A#CRLF#B#CRLF#C#CRLF#D#CRLF#E",
         "F#CRLF#G#CRLF#H#CRLF#I#CRLF#J",
         false,
         {"A", "B", "C", "D", "E"},
         {"F", "G", "H", "I J"}},
    };
    std::string langeVorschrift;
    for (int i = 0; i < 30; ++i)
        langeVorschrift += "TL Gestein-StB Anhang " + std::to_string(i) + " ";
    int hEinfach = 0;
    for (const SFall& f : faelle) {
        CVersuch v = SiebVersuch();
        v.SetFeldTeil(1, 12, f.stelle);
        v.SetFeldTeil(1, 13, f.durch);
        if (f.bLangeVorschrift)
            v.SetFeldTeil(30, 5, langeVorschrift);
        CDruckSeite s;
        s.SetVersuch(&v, 1);
        s.m_rcSeite = CRect(L, T, R, B);
        s.BerechneLayout();
        std::vector<CDruckSeite::SKopfzeile> zeilen;
        std::vector<std::string> vorschrift;
        const int h = s.ErzeugeKopfzeilen(zeilen, vorschrift);
        if (hEinfach == 0)
            hEinfach = h;
        EXPECT_EQ(vorschrift.size(), f.bLangeVorschrift ? size_t(CDruckSeite::MAX_VORSCHRIFT_ZEILEN) : 1u);
        const int nMehr = std::max<int>(0, int(f.stelleZeilen.size()) - 1) +
                          std::max<int>(0, int(f.durchZeilen.size()) - 1) + int(vorschrift.size()) - 1;
        EXPECT_EQ(h, hEinfach - 330 * nMehr) << f.stelle;

        SSeitenlauf lauf(v);
        for (const SAufruf* a : lauf.dc.Rec().Finde("TextOut"))
            EXPECT_EQ(a->text.find("#CRLF"), std::string::npos) << a->text;
        const SAufruf* pStelle = lauf.Text("Entnahmestelle:");
        const SAufruf* pDurch = lauf.Text("Entnahme durch:");
        ASSERT_TRUE(pStelle && pDurch) << f.stelle;
        const int y0 = pStelle->punkte[0].y;
        auto zeilenAb = [&](int y, const std::vector<std::string>& erwartet) {
            for (size_t i = 0; i < erwartet.size(); ++i) {
                const SAufruf* a = lauf.Text(erwartet[i]);
                ASSERT_NE(a, nullptr) << erwartet[i];
                EXPECT_EQ(a->punkte[0].y, y - 330 * int(i)) << erwartet[i];
            }
            // an empty value: the label alone in its row
            if (erwartet.empty()) {
                int n = 0;
                for (const SAufruf* a : lauf.dc.Rec().Finde("TextOut"))
                    n += a->punkte[0].y == y && a->windowOrg == CPoint(0, 0);
                EXPECT_EQ(n, 1) << y;
            }
        };
        zeilenAb(y0, f.stelleZeilen);
        const int yDurch = y0 - 330 * std::max<int>(1, int(f.stelleZeilen.size()));
        EXPECT_EQ(pDurch->punkte[0].y, yDurch) << f.stelle;
        zeilenAb(yDurch, f.durchZeilen);
        EXPECT_EQ(lauf.Text("Entnahme am:")->punkte[0].y, yDurch - 330 * std::max<int>(1, int(f.durchZeilen.size())));
    }

    CVersuch gs = xyef::GleisschotterVersuch();
    gs.SetFeldTeil(1, 13, "K. Lang#CRLF##CRLF#Labor Süd");
    SSeitenlauf x(gs);
    EXPECT_NE(x.Text("K. Lang Labor Süd"), nullptr);
    for (const SAufruf* a : x.dc.Rec().Finde("TextOut"))
        EXPECT_EQ(a->text.find("#CRLF"), std::string::npos) << a->text;
}

// The "Vorschrift" and the labels of the lab's own site and layer rows keep stored line breaks
// as the header's values do: each stored line of the "Vorschrift" starts a line and is wrapped
// alone; a label's lines stand on rows of their own in the label column, its colon after the
// last, beside the value's lines. Made only of breaks: an empty "Vorschrift" row, the usual
// caption. The mark never prints.
TEST(DruckSeite, GespeicherteUmbruecheInVorschriftUndBeschriftung)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        std::string vorschrift, baustelle, wert; // field 30 item 5, field 1 items 23 and 7
        std::vector<std::string> vorschriftZeilen, labelZeilen, wertZeilen;
    } faelle[] = {
        {"DIN EN 12620#CRLF#TL Gestein-StB 04",
         "Lagerplatz",
         "Halde 7",
         {"DIN EN 12620 ", "TL Gestein-StB 04 "},
         {"Lagerplatz:"},
         {"Halde 7"}},
        {"#CRLF##CRLF#  DIN EN 13242  #CRLF#",
         "Lager#CRLF#platz",
         "Halde 7",
         {"DIN EN 13242 "},
         {"Lager", "platz:"},
         {"Halde 7"}},
        {"#CRLF##CRLF#", "#CRLF##CRLF#", "Halde 7", {" "}, {"Baustelle:"}, {"Halde 7"}},
        {"DIN EN 12620", "A#CRLF##CRLF#B", "X#CRLF#Y#CRLF#Z", {"DIN EN 12620 "}, {"A", "B:"}, {"X", "Y", "Z"}},
        {"DIN EN 12620", "A#CRLF#B#CRLF#C", "#CRLF#", {"DIN EN 12620 "}, {"A", "B", "C:"}, {}},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.baustelle + " / " + f.vorschrift);
        CVersuch v = SiebVersuch();
        v.SetFeldTeil(30, 5, f.vorschrift);
        v.SetFeldTeil(1, 23, f.baustelle);
        v.SetFeldTeil(1, 7, f.wert);
        CDruckSeite s;
        s.SetVersuch(&v, 1);
        s.m_rcSeite = CRect(L, T, R, B);
        s.BerechneLayout();
        std::vector<CDruckSeite::SKopfzeile> zeilen;
        std::vector<std::string> vorschrift;
        s.ErzeugeKopfzeilen(zeilen, vorschrift);
        EXPECT_EQ(vorschrift, f.vorschriftZeilen);

        SSeitenlauf lauf(v);
        for (const SAufruf* a : lauf.dc.Rec().Finde("TextOut"))
            EXPECT_EQ(a->text.find("#CRLF"), std::string::npos) << a->text;
        const SAufruf* pVorschrift = lauf.Text("Vorschrift:");
        ASSERT_NE(pVorschrift, nullptr);
        const int yV = pVorschrift->punkte[0].y;
        for (size_t i = 0; i < f.vorschriftZeilen.size(); ++i) {
            if (f.vorschriftZeilen[i] == " ") {
                EXPECT_EQ(lauf.Texte(" ").size(), 0u); // an empty line prints nothing
                continue;
            }
            const SAufruf* a = lauf.Text(f.vorschriftZeilen[i]);
            ASSERT_NE(a, nullptr) << f.vorschriftZeilen[i];
            EXPECT_EQ(a->punkte[0].y, yV - 330 * int(i));
            EXPECT_GT(a->punkte[0].x, pVorschrift->punkte[0].x);
        }
        EXPECT_EQ(lauf.Text("geprüft durch:")->punkte[0].y, yV - 330 * int(f.vorschriftZeilen.size()));

        const SAufruf* pLabel = lauf.Text(f.labelZeilen[0]);
        ASSERT_NE(pLabel, nullptr) << f.labelZeilen[0];
        const int y0 = pLabel->punkte[0].y;
        const int x1 = pLabel->punkte[0].x;
        for (size_t i = 1; i < f.labelZeilen.size(); ++i) {
            const SAufruf* a = lauf.Text(f.labelZeilen[i]);
            ASSERT_NE(a, nullptr) << f.labelZeilen[i];
            EXPECT_EQ(a->punkte[0], CPoint(x1, y0 - 330 * int(i))) << f.labelZeilen[i];
        }
        for (size_t i = 0; i < f.wertZeilen.size(); ++i) {
            const SAufruf* a = lauf.Text(f.wertZeilen[i]);
            ASSERT_NE(a, nullptr) << f.wertZeilen[i];
            EXPECT_EQ(a->punkte[0].y, y0 - 330 * int(i)) << f.wertZeilen[i];
            EXPECT_GT(a->punkte[0].x, x1);
        }
        // the next row ("Schicht" is not set: "Entnahmestelle") below the taller of the two
        const size_t nZeilen = std::max<size_t>({1, f.labelZeilen.size(), f.wertZeilen.size()});
        EXPECT_EQ(lauf.Text("Entnahmestelle:")->punkte[0].y, y0 - 330 * int(nZeilen));
    }
}

TEST(DruckSeite, ErsteUndFolgeseite)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch("[VA_SIEBL:8][VA_PETRO:1]");
    xyef::MitPetrographie(v);
    SSeitenlauf eins(v, 1), zwei(v, 2);
    for (const char* nurErste : {"Bemerkung:", "Datum / Unterschrift", "KORNSUMMENLINIE", "Probe feucht.",
                                 "Die Korngrößenverteilung wurde auf der Grundlage von", "zwei Siebungen ermittelt"}) {
        EXPECT_NE(eins.Text(nurErste), nullptr) << nurErste;
        EXPECT_EQ(zwei.Text(nurErste), nullptr) << nurErste;
    }
    for (SSeitenlauf* p : {&eins, &zwei}) {
        const SAufruf* pVersion = p->Text("3.6.67");
        ASSERT_NE(pVersion, nullptr);
        EXPECT_EQ(pVersion->punkte[0], CPoint(L, B));
        EXPECT_EQ(pVersion->font.lfEscapement, 2701);
        EXPECT_NE(p->Text("erstellt mit zelvo 3.6.67"), nullptr);
        EXPECT_NE(p->Text("Prüf.-Nr.:"), nullptr);
    }
    const SAufruf* pSeite = zwei.Text("Seite 2 von 2");
    ASSERT_NE(pSeite, nullptr);
    EXPECT_EQ(pSeite->punkte[0], CPoint(R - 150, B + 150));
    EXPECT_EQ(pSeite->flags, UINT(TA_RIGHT | TA_BASELINE));
    // the frame: four lines of a black pen 10 wide around the page rectangle
    int nRahmen = 0;
    for (const SAufruf* a : zwei.dc.Rec().Finde("LineTo"))
        if (a->pen.lopnWidth.x == 10 && (a->punkte[0] == CPoint(L, T) || a->punkte[1] == CPoint(L, T)))
            ++nRahmen;
    EXPECT_EQ(nRahmen, 2);

    CVersuch einzeln = SiebVersuch();
    SSeitenlauf nurEine(einzeln);
    for (const SAufruf* a : nurEine.dc.Rec().Finde("TextOut"))
        EXPECT_EQ(a->text.rfind("Seite", 0), std::string::npos) << a->text;
}

TEST(DruckSeite, SeiteAGegenFixture)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch();
    SSeitenlauf lauf(v);
    VergleicheMitFixture(lauf.dc.Rec().Protokoll(), "seite_a.txt");
}

TEST(DruckSeiteA, ProbemengenMitUndOhneAuswaschen)
{
    CDiagrammUmgebung umgebung;
    // without washing: the three rows in the middle column, values 1500 right of the labels
    CVersuch v = SiebVersuch();
    SSeitenlauf ohne(v);
    const SAufruf* pVor = ohne.Text("Probe vor Siebung [g]:");
    ASSERT_NE(pVor, nullptr);
    const int tt = ohne.seite.m_rcTabellen.top;
    EXPECT_EQ(pVor->punkte[0], CPoint(R - 7500, tt));
    EXPECT_EQ(ohne.Text("10000.0")->punkte[0], CPoint(R - 6000, tt));
    EXPECT_EQ(ohne.Text("Probe nach Siebung [g]:")->punkte[0], CPoint(R - 7500, tt - 640));
    // the characteristic values follow the returned y: tt - 320 - 400; "U " gets its
    // supplement 300 lower under the value, the next pair would follow 640 below the label
    EXPECT_EQ(ohne.Text("d")->punkte[0], CPoint(R - 3200, tt - 720));
    EXPECT_EQ(ohne.Text("U ")->punkte[0], CPoint(R - 3200, tt - 720 - 640));
    EXPECT_EQ(ohne.Text("(gleichförmig)")->punkte[0], CPoint(R - 300, tt - 720 - 940));

    // item 13 empty: the single row
    v.SetFeldTeil(3, 13, "");
    SSeitenlauf einzeln(v);
    EXPECT_NE(einzeln.Text("Probemenge [g]:"), nullptr);
    EXPECT_EQ(einzeln.Text("Probe vor Siebung [g]:"), nullptr);

    // washed: four rows in the right column, characteristic values 1440 below the block's top
    CVersuch w = SiebVersuch();
    w.SetFeldDirekt(7, "1|0|0|0|0||1|5000.0|4800.0|0.30|4.0");
    SSeitenlauf mit(w);
    const int ttm = mit.seite.m_rcTabellen.top;
    EXPECT_EQ(mit.Text("getr. Probe M1 vor dem Auswaschen [g]:")->punkte[0], CPoint(R - 3200, ttm));
    EXPECT_EQ(mit.Text("5000.0")->punkte[0], CPoint(R - 300, ttm));
    EXPECT_EQ(mit.Text("Feinanteil f [M.-%]:")->punkte[0], CPoint(R - 3200, ttm - 960));
    EXPECT_EQ(mit.Text("d")->punkte[0], CPoint(R - 3200, ttm - 1440));

    // field 8 holds the settings, no washing: the masses start 500 below the grading table
    CVersuch f8 = SiebVersuch();
    f8.SetFeldTeil(3, 0, "1");
    f8.SetFeldDirekt(8, "0|0|1|0");
    SSeitenlauf unter(f8);
    const int tt8 = unter.seite.m_rcTabellen.top;
    EXPECT_EQ(unter.Text("Probe vor Siebung [g]:")->punkte[0],
              CPoint(unter.seite.m_rcDiagramm.left + 2000, tt8 - unter.seite.GetSiebtabellenHoehe() - 500));
}

TEST(DruckSeiteA, GleisschotterKuerztNurGanzeGramm)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char *nach, *vor, *verlust, *nachGedruckt, *verlustGedruckt;
    } faelle[] = {
        {"9980.0", "10000.0", "20.0", "9980  ", "20  "},
        {"9980.0", "10000.0", "1234.05", "9980.0", "1234.05"}, // not all end in ".0"
    };
    for (const SFall& f : faelle) {
        CVersuch v = SiebVersuch();
        v.SetFeldDirekt(5, "SDM;;Schotter;;;;;;[SDM-DBDBDB-GS-0001];");
        v.SetFeldTeil(3, 11, f.nach);
        v.SetFeldTeil(3, 13, f.vor);
        v.SetFeldTeil(3, 14, f.verlust);
        SSeitenlauf lauf(v, 1, false);
        lauf.seite.m_rcSeite = CRect(L, T, R, B);
        lauf.seite.BerechneLayout();
        lauf.seite.ZeichneProbemengen(&lauf.dc, 0);
        EXPECT_NE(lauf.Text(f.nachGedruckt), nullptr) << f.verlust;
        EXPECT_NE(lauf.Text(f.verlustGedruckt), nullptr) << f.verlust;
    }
}

TEST(DruckSeiteA, Anforderungstabelle)
{
    CDiagrammUmgebung umgebung;
    // (the density and the organic notes print while their tests are entered)
    CVersuch v = SiebVersuch("[VA_GRUND:1][VA_SIEBL:8][VA_ORGAN:1][VA_ROHDI:1]");
    v.SetFeldDirekt(19, "||Keine|dunkle Färbung");
    v.SetFeldTeil(26, 21, "2.65");
    SSeitenlauf lauf(v);
    const SAufruf* pKopf = lauf.Text("Siebe [mm]");
    ASSERT_NE(pKopf, nullptr);
    const int x = pKopf->punkte[0].x - 800, y0 = pKopf->punkte[0].y;
    // actual values lose trailing zeros, except in a flow-coefficient row
    const SAufruf* pIst = nullptr;
    for (const SAufruf* a : lauf.Texte("3.1"))
        if (a->flags == UINT(TA_CENTER | TA_TOP))
            pIst = a;
    ASSERT_NE(pIst, nullptr);
    EXPECT_EQ(pIst->punkte[0], CPoint(x + 2200, y0 - 350));
    EXPECT_NE(lauf.Text("30.50"), nullptr);
    // "<= 5": the number left-aligned at x, the Symbol sign right-aligned 100 left of it
    const SAufruf* pZahl = lauf.Text("5");
    ASSERT_NE(pZahl, nullptr);
    EXPECT_EQ(pZahl->punkte[0], CPoint(x + 3700, y0 - 350));
    EXPECT_EQ(pZahl->flags, UINT(TA_LEFT | TA_TOP));
    const SAufruf* pZeichen = lauf.Text("\xA3");
    ASSERT_NE(pZeichen, nullptr);
    EXPECT_EQ(pZeichen->punkte[0], CPoint(x + 3600, y0 - 350));
    EXPECT_EQ(pZeichen->font.lfFaceName, "Symbol");
    // a range is centred unchanged; "1a" prints "nein !", "2" "ja"
    EXPECT_EQ(lauf.Text("25-50")->flags, UINT(TA_CENTER | TA_TOP));
    EXPECT_NE(lauf.Text("nein !"), nullptr);
    EXPECT_NE(lauf.Text("ja"), nullptr);
    // the category's "<t>" sets the rest as an index (a smaller font, its baseline a little
    // below the row's), continuing to the right
    const SAufruf* pG = lauf.Text("G");
    const SAufruf* pF = lauf.Text("F");
    ASSERT_TRUE(pG && pF);
    EXPECT_EQ(pG->punkte[0].y, y0 - 700);
    EXPECT_LT(pF->punkte[0].y, y0 - 700);
    EXPECT_GE(pF->punkte[0].y, y0 - 810);
    EXPECT_EQ(pF->font.lfHeight, 330 * 3 / 4);
    EXPECT_GT(pF->punkte[0].x, pG->punkte[0].x);
    // further rows 350 apart with the particle density; organic matter below
    EXPECT_EQ(lauf.Text("Fließkoeffizient")->punkte[0].y, y0 - 1050);
    EXPECT_EQ(lauf.Text("Rohdichte [Mg/m³]:")->punkte[0].y, y0 - 1400);
    EXPECT_EQ(lauf.Text("Stoffe organ. Urspr.:")->punkte[0], CPoint(x - 2300, y0 - 1850));
    EXPECT_EQ(lauf.Text("dunkle Färbung")->punkte[0], CPoint(x + 300, y0 - 2250));
    EXPECT_EQ(lauf.Text("*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden"), nullptr);
}

TEST(DruckSeiteA, ZeilenabstandUndSiebverlust)
{
    CDiagrammUmgebung umgebung;
    for (int nGruppen : {17, 18}) {
        CVersuch v = SiebVersuch();
        std::string gruppen;
        for (int i = 0; i < nGruppen; ++i)
            gruppen += "{" + std::to_string(i) + "@" + std::to_string(i) + "@1.0@<= 5@2@}";
        v.SetFeldTeil(4, 0, gruppen);
        SSeitenlauf lauf(v);
        const int y0 = lauf.Text("Siebe [mm]")->punkte[0].y;
        EXPECT_EQ(lauf.Texte("ja")[1]->punkte[0].y, y0 - 2 * (nGruppen > 17 ? 310 : 350)) << nGruppen;
    }
    struct SFall {
        const char* verlust;
        bool bWarnung;
    } faelle[] = {{"1,5", true}, {"1.0", true}, {"0.99", false}, {"", false}};
    for (const SFall& f : faelle) {
        CVersuch v = SiebVersuch();
        v.SetFeldDirekt(7, std::string("1|0|1|0|0||1|||") + f.verlust);
        SSeitenlauf lauf(v);
        const SAufruf* p = lauf.Text("*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden");
        EXPECT_EQ(p != nullptr, f.bWarnung) << f.verlust;
        if (p) {
            EXPECT_EQ(p->farbe, RGB(255, 0, 0));
        }
    }
}

TEST(DruckSeiteA, SchlechteEingabenDruckenWasGeht)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch();
    v.SetFeldDirekt(3, "x|a;b|;;;||||||x;7;||||||||||||||||||||||||@@@");
    std::string gruppen = std::string(3, '{') + "@@@@@";
    for (int i = 0; i < 60; ++i)
        gruppen += "{x@" + std::to_string(i) + "@@>=@1a@<t><h><k>}";
    v.SetFeldDirekt(4, gruppen + "|{@@@@@}{}|" + std::string(300, '}'));
    v.SetFeldDirekt(6, "abc;;");
    v.SetFeldDirekt(7, "|||||||||");
    v.SetFeldDirekt(8, "");
    v.SetFeldDirekt(19, "|||");
    v.SetFeldDirekt(25, "{0}{id|x|1 2|a b@@c}{");
    std::string bemerkung;
    for (int i = 0; i < 30; ++i)
        bemerkung += "Zeile " + std::to_string(i) + "#CRLF#";
    v.SetFeldTeil(1, 14, bemerkung);
    v.SetFeldTeil(30, 5, std::string(200, 'V'));
    v.SetFeldTeil(1, 25, "/gibt/es/nicht.bmp");
    v.LadeUnterschrift();
    SSeitenlauf lauf(v);
    // seven lines fit at 6.5 pt: the basis sentence on one, six remark lines, the last one
    // ending with "…" for the lines left out
    EXPECT_NE(lauf.Text("Zeile 4"), nullptr);
    EXPECT_NE(lauf.Text("Zeile 5…"), nullptr);
    EXPECT_EQ(lauf.Text("Zeile 6"), nullptr);
    EXPECT_NE(lauf.Text("Datum / Unterschrift"), nullptr);
}

// ---------------------------------------------------------------------------------------
// Print table and mark-up

TEST(DruckTabelle, SpaltenZeilenUndLinien)
{
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    int x[14], y[5];
    for (int i = 0; i < 14; ++i)
        x[i] = 1000 + 500 * i;
    for (int i = 0; i < 5; ++i)
        y[i] = -1000 - 300 * i;
    const int start[4] = {0, 0, 0, 3};
    CDruckTabelle t{&dc, 4, 5, x, y, start, 80};
    t.ZeichneLinien();
    auto linien = dc.Rec().Finde("LineTo");
    ASSERT_EQ(linien.size(), 9u);
    EXPECT_EQ(linien[8]->punkte[0], CPoint(x[3], y[3])); // the fourth column line from row 3
    EXPECT_EQ(linien[8]->punkte[1], CPoint(x[3], y[4]));

    dc.Rec().Leeren();
    t.SchreibeSpalte(1, 2, 0, "Menge aus\tSieblinie\tM1");
    auto texte = dc.Rec().Finde("TextOut");
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[2]->punkte[0], CPoint((x[1] + x[2]) / 2, y[2]));

    dc.Rec().Leeren();
    CDruckTabelle breit{&dc, 14, 5, x, y, nullptr, 0};
    std::string vierzehn;
    for (int i = 0; i < 14; ++i)
        vierzehn += std::to_string(i) + "\t";
    breit.SchreibeZeile(0, 1, 0, vierzehn);
    EXPECT_EQ(dc.Rec().Finde("TextOut").size(), 13u); // the last would need column line 14

    dc.Rec().Leeren();
    t.SchreibeZeile(0, 1, 1, "a\t\tb");
    EXPECT_EQ(dc.Rec().Finde("TextOut").size(), 1u);
    t.SchreibeLinks(2, 1, "links");
    EXPECT_EQ(dc.Rec().Finde("TextOut").back()->punkte[0], CPoint(x[2] + 80, y[1]));
}

TEST(DruckTabelle, TextHochTief)
{
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    TextHochTief(&dc, 1000, -2000, 90, "a<h>b<n>");
    const auto texte = dc.Rec().Finde("TextOut");
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0]->text, "a");
    EXPECT_EQ(texte[0]->punkte[0].y, -2000);
    EXPECT_EQ(texte[1]->text, "b");
    EXPECT_EQ(texte[1]->punkte[0].y, -1910);
    EXPECT_GT(texte[1]->punkte[0].x, 1000);
}

TEST(DruckTabelle, ZellenUndLinienMarkup)
{
    CDiagrammUmgebung umgebung;
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    CFont normal, stark, mono;
    ErzeugeBerichtsFont(normal, "Times New Roman", 250, 400, 1);
    ErzeugeBerichtsFont(stark, "Times New Roman", 250, 700, 1);
    ErzeugeBerichtsFont(mono, "Courier New", 250, 400, 1);
    const std::vector<int> sp{1000, 3000, 5000, 7000};
    const std::vector<int> ze{-1000, -1400, -1800};
    const std::map<std::string, std::string> werte{{"A0", "12,5"}};
    ZeichneZellenMarkup(&dc,
                        "{0 0 1 1|a_L s_3 fa_B  f_serif|#A0}{1 0 2 1|a_C s_0  f_mono|#B9}{2 0 03 1|a_R|<t>x}"
                        "{0 1 1 2|a_C|G<t>NW<n>}{9 0 1 1|a_C|weg}{}{0 0 1 1||nie}",
                        sp, ze, werte, &normal, &stark, &mono);
    const auto texte = dc.Rec().Finde("DrawText");
    ASSERT_EQ(texte.size(), 5u); // "G<t>NW<n>" is "G" and a lowered "NW"; {9 ...} and after {} nothing
    EXPECT_EQ(texte[0]->text, "12,5");
    EXPECT_EQ(texte[0]->font.lfWeight, 700);
    EXPECT_EQ(texte[0]->flags & (DT_CENTER | DT_RIGHT), 0u);
    EXPECT_EQ(texte[0]->rect, CRect(1080, -1000, 2920, -1400));
    EXPECT_EQ(texte[1]->text, ""); // a missing key fills in nothing
    EXPECT_EQ(texte[1]->font.lfFaceName, "Courier New");
    EXPECT_EQ(texte[2]->text, "<t>x"); // a tag at the start is drawn as it stands
    EXPECT_EQ(texte[2]->flags & DT_RIGHT, UINT(DT_RIGHT));
    EXPECT_EQ(texte[3]->text, "G");
    EXPECT_EQ(texte[4]->text, "NW");
    EXPECT_EQ(texte[4]->rect.top, texte[3]->rect.top - 90);
    EXPECT_GT(texte[4]->rect.left, texte[3]->rect.left);
    EXPECT_EQ(dc.GetTextAlign(), 0u);

    dc.Rec().Leeren();
    const int yMin = ZeichneLinienMarkup(&dc, "{0 0 3 0 1}{0 0 0 2 5}{0 1 7 1 1}{}{1 1 1 2 1}", sp, ze, -900);
    const auto linien = dc.Rec().Finde("LineTo");
    ASSERT_EQ(linien.size(), 2u); // the item outside the columns is skipped, {} ends the list
    EXPECT_EQ(linien[1]->punkte[1], CPoint(1000, -1800));
    EXPECT_EQ(yMin, -1800);
}

TEST(DruckTabelle, LinienMarkupZaehltItemsWieGeklammert)
{
    // The items are taken in one walk over the template, counted as StrGetGeklammert counts
    // them: text between items, a "{" inside an item, an unclosed last item, an empty item.
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    const std::vector<int> sp{1000, 3000, 5000, 7000};
    const std::vector<int> ze{-1000, -1400, -1800};
    for (const std::string vorlage :
         {"{0 0 3 0 1}{0 0 0 2 5}{0 1 3 1 1}", "x{0 0 3 0 1} y {1 0 1 2 1}z", "{0 0 3 0 1}{{1 0 1 2 1}{2 0 2 1 1}",
          "{0 0 3 0 1}{1 0 1 2 1", "{0 0 3 0 1}}{1 0 1 2 1}{}{2 0 2 1 1}", "", "{}{0 0 3 0 1}", "}{0 0 3 0 1}{"}) {
        std::vector<std::pair<CPoint, CPoint>> erwartet;
        for (int n = 0;; ++n) {
            const std::string item = StrGetGeklammert(vorlage, "{", "}", n);
            if (item.empty())
                break;
            int k[4];
            for (int i = 0; i < 4; ++i)
                k[i] = ZahlAtoi(StrGetFeld(item, ' ', i));
            if (k[0] < 0 || k[0] > 3 || k[2] < 0 || k[2] > 3 || k[1] < 0 || k[1] > 2 || k[3] < 0 || k[3] > 2)
                continue;
            erwartet.emplace_back(CPoint(sp[size_t(k[0])], ze[size_t(k[1])]),
                                  CPoint(sp[size_t(k[2])], ze[size_t(k[3])]));
        }
        dc.Rec().Leeren();
        ZeichneLinienMarkup(&dc, vorlage, sp, ze, 0);
        std::vector<std::pair<CPoint, CPoint>> gezeichnet;
        for (const SAufruf* a : dc.Rec().Finde("LineTo"))
            gezeichnet.emplace_back(a->punkte.at(0), a->punkte.at(1));
        EXPECT_EQ(gezeichnet, erwartet) << vorlage;
    }
}

// ---------------------------------------------------------------------------------------
// Diagram part

TEST(VersuchsDiagramm, MesspunkteUndLegende)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = SiebVersuch();
    v.SetFeldTeil(6, 0, "0.063;2;8;16;31.5;45");
    v.SetFeldTeil(3, 1, "100.0x;100.0;100.5;60;30;3");
    CVersuchsDiagramm d;
    d.LeseVersuch(&v);
    EXPECT_EQ(d.m_strSiebe, "45;31.5;16;8;2;0.063");
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    CAnforderungen anf;
    const int nKurven = d.ZeichneSieblinie(&dc, CRect(3800, -2500, 18700, -9300), FALSE, &anf);
    // 45 ("100.0x" before "100.0") and 16 (100.5) stay out; the circles have the pale fill
    int nKreise = 0;
    for (const SAufruf* a : dc.Rec().Finde("Ellipse"))
        nKreise += a->brush.lbColor == RGB(191, 255, 255);
    EXPECT_EQ(nKreise, 4);
    EXPECT_EQ(nKurven, 0);
    for (const char* legende : {"Sollwerte Allgem.", "Sollwerte SDV"})
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            EXPECT_NE(a->text, legende);

    // the built-in curves of a BK mixture add a second pair: the legend shows
    v.SetFeldDirekt(5, "SDM;;KG2;;;;;;[SDM-DBDBDB-BK-0105];");
    d.LeseVersuch(&v);
    dc.Rec().Leeren();
    EXPECT_GT(d.ZeichneSieblinie(&dc, CRect(3800, -2500, 18700, -9300), FALSE, &anf), 2);
    bool bLegende = false;
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        bLegende |= a->text == "Sollwerte SDV" && a->punkte[0] == CPoint(3800 + 1200, -9300 - 700 - 520);
    EXPECT_TRUE(bLegende);
}

TEST(VersuchsDiagramm, Massenverteilung)
{
    CDiagrammUmgebung umgebung;
    const COLORREF stift2 = umgebung.app.m_einstellungen.m_aFarbe[2];
    const COLORREF stift3 = umgebung.app.m_einstellungen.m_aFarbe[3];
    const COLORREF stift4 = umgebung.app.m_einstellungen.m_aFarbe[4];
    auto ergebnis = [](const std::string& massen, const std::string& grenzen) {
        std::string s;
        for (int i = 0; i < 18; ++i)
            s += (i == 1 ? massen : i == 14 ? grenzen : i == 17 ? "5-20 20-50 50-80 80-100" : "") + "|";
        return s;
    };
    CVersuchsDiagramm d;
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    d.ZeichneWBSMassenverteilung(&dc, CRect(2000, -3000, 18000, -12000), ergebnis("10@20@40@500", "15 60 120 300"));
    auto mitFarbe = [&dc](COLORREF c) {
        int n = 0;
        for (const SAufruf* a : dc.Rec().Finde("LineTo"))
            n += a->pen.lopnColor == c;
        return n;
    };
    // the upper limit with pen 2, the lower with pen 3, as the settings name them
    const SAufruf* pErste = nullptr;
    for (const SAufruf* a : dc.Rec().Finde("LineTo"))
        if (!pErste && (a->pen.lopnColor == stift2 || a->pen.lopnColor == stift3))
            pErste = a;
    ASSERT_NE(pErste, nullptr);
    EXPECT_EQ(pErste->pen.lopnColor, stift2);
    EXPECT_GT(mitFarbe(stift3), 0);
    // 500 kg lies beyond x max (300 x 1.4): three points, two segments of the measured curve
    EXPECT_EQ(mitFarbe(stift4), 2);

    // stones that weigh nothing in total: no measured curve
    dc.Rec().Leeren();
    d.ZeichneWBSMassenverteilung(&dc, CRect(2000, -3000, 18000, -12000), ergebnis("0@0", "15 60 120 300"));
    EXPECT_EQ(mitFarbe(stift4), 0);
    // no limit masses: the frame only
    dc.Rec().Leeren();
    d.ZeichneWBSMassenverteilung(&dc, CRect(2000, -3000, 18000, -12000), ergebnis("10@20", ""));
    ASSERT_EQ(dc.Rec().m_aAufrufe.size(), 1u);
    EXPECT_EQ(dc.Rec().m_aAufrufe[0].op, "Rectangle");
    EXPECT_EQ(dc.Rec().m_aAufrufe[0].rect, CRect(3000, -3000, 18000, -11000));
    // a size distribution without the expected items: no markers, no curve
    dc.Rec().Leeren();
    d.ZeichneWBSGroessenverteilung(&dc, CRect(2000, -3000, 18000, -12000), "");
    EXPECT_EQ(mitFarbe(stift4), 0);
    EXPECT_EQ(d.m_logDia.m_nDreiecke, 0);
}

// ---------------------------------------------------------------------------------------
// Translation: report texts with an id follow the language unless printouts stay German.

TEST(DruckSeite, BerichtstexteBleibenDeutschWennGewuenscht)
{
    CDiagrammUmgebung umgebung;
    QTemporaryDir ordner;
    SetzeProgrammOrdner(ordner.path().toStdString());
    SetzeUebersetzer([](const std::string&, const std::string&) { return std::string(); });
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner.path().toStdString(), "ZelvoLang-en.txt"),
                              "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\nIDS-6106=Test no.:\r\n"));
    g_szSprachcode = "en";
    CVersuch v = SiebVersuch();
    for (bool bDeutsch : {false, true}) {
        g_bPrintGerman = bDeutsch;
        SSeitenlauf lauf(v);
        EXPECT_EQ(lauf.Text("Test no.:") != nullptr, !bDeutsch);
        EXPECT_EQ(lauf.Text("Prüf.-Nr.:") != nullptr, bDeutsch);
    }
    g_szSprachcode.clear();
    g_bPrintGerman = false;
    SetzeUebersetzer({});
    SetzeProgrammOrdner("");
}

TEST(DruckSeite, UnterschriftStattLinie)
{
    CDiagrammUmgebung umgebung;
    QTemporaryDir ordner;
    const std::string datei = PfadVerbinden(ordner.path().toStdString(), "krueger.bmp");
    ASSERT_TRUE(SchreibeDatei(datei, Bitmap(300, 100)));
    CVersuch v = SiebVersuch();
    v.SetFeldTeil(1, 25, datei);
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten); // loads the signature
    ASSERT_FALSE(v.m_dib.IsEmpty());
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    seiten.front()->Drucken(&dc, L, T, R, B);
    const auto bilder = dc.Rec().Finde("ZeichneBild");
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0]->rect, CRect(L + 11200, B + 2250, R - 100, B + 50));
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        EXPECT_NE(a->text, "Datum / Unterschrift");

    // a damaged file leaves the line to sign on
    ASSERT_TRUE(SchreibeDatei(datei, Bitmap(300, 100).substr(0, 200)));
    seiten.clear();
    ErzeugeDruckseiten(v, seiten);
    CRecorderDC dc2(2540, 2100, 2970, true);
    dc2.SetMapMode(MM_HIMETRIC);
    seiten.front()->Drucken(&dc2, L, T, R, B);
    EXPECT_TRUE(dc2.Rec().Finde("ZeichneBild").empty());
    bool bLinie = false;
    for (const SAufruf* a : dc2.Rec().Finde("TextOut"))
        bLinie |= a->text == "Datum / Unterschrift";
    EXPECT_TRUE(bLinie);
}

// A material name with a stored line break ("#CRLF#") prints its lines on the title's two
// lines, never the mark itself; the title box's line moves down with them, as under a ballast
// name with "*1*". Empty stored lines are left out, a third line goes on the second.
TEST(DruckSeite, TitelMitGespeichertemZeilenumbruch)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        bool bGS;
        std::string name;
        std::string eins, zwei; // zwei empty: one line
    } faelle[] = {
        {false, "Kies 0/16#CRLF#gewaschen", "Kies 0/16", "gewaschen"},
        {false, "Kies 0/16#CRLF##CRLF#gewaschen#CRLF#Halde 3", "Kies 0/16", "gewaschen Halde 3"},
        {false, "Kies 0/16#CRLF#", "Kies 0/16", ""},
        {true, "Gleisschotter 31,5/63#CRLF#Neustoff", "Gleisschotter 31,5/63", "Neustoff"},
        {true, "Gleisschotter#CRLF#31,5/63*1*Neustoff#CRLF#Klasse 1", "Gleisschotter 31,5/63", "Neustoff Klasse 1"},
    };
    for (const SFall& f : faelle) {
        CVersuch v = f.bGS ? xyef::GleisschotterVersuch() : SiebVersuch();
        v.SetFeldTeil(18, 0, f.name);
        SSeitenlauf s(v);
        for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
            EXPECT_EQ(a->text.find("#CRLF"), std::string::npos) << f.name << ": " << a->text;
        const SAufruf* pEins = s.Text(f.eins);
        ASSERT_NE(pEins, nullptr) << f.name;
        if (f.zwei.empty())
            continue;
        const SAufruf* pZwei = s.Text(f.zwei);
        ASSERT_NE(pZwei, nullptr) << f.name;
        EXPECT_EQ(pEins->punkte[0].x, pZwei->punkte[0].x) << f.name;
        EXPECT_EQ(pEins->punkte[0].y - pZwei->punkte[0].y, 280) << f.name;
    }
}

