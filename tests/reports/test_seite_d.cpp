// Page D through the recorder: the fill-in map's rules, the templates (191 cells, 12 of them
// empty, 476 single segments), the vertical layout below the header, the grain group and the
// sentence in pieces, and the lowered "NW".
#include "PdfText.h"
#include "test_seite_bcd_hilfe.h"

#include "records/StrHelfer.h"
#include "reports/DruckSeiteBCD.h"

#include <QTemporaryDir>

namespace
{
using namespace bcd;
constexpr int xA = L + 500, yA = T - 5500; // m_ptAlkali

int AnzahlItems(const std::string& vorlage)
{
    int n = 0;
    while (!StrGetGeklammert(vorlage, "{", "}", n).empty())
        ++n;
    return n;
}
} // namespace

TEST(SeiteD, Werteliste)
{
    struct SFall {
        const char* feld;
        std::map<std::string, std::string> erwartet;
    } faelle[] = {
        {"KG1:2|KG2:8", {{"KG1", "2"}, {"KG2", "8"}}},
        {"KG1:2||KG2:8", {{"KG1", "2"}}},                             // an empty item ends the map
        {"E_O:a|E_O:b", {{"E_O", "b"}}},                              // the later value wins
        {"M013:12:30", {{"M013", "12"}}},                             // up to a second colon
        {"ohne|:leer|A0:", {{"ohne", ""}, {"", "leer"}, {"A0", ""}}}, // no colon, empty key, empty value
        {"", {}},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(AlkaliWerte(f.feld), f.erwartet) << f.feld;
    std::string viele;
    for (int i = 0; i < 5000; ++i)
        viele += "K" + std::to_string(i) + ":" + std::to_string(i) + "|";
    const auto w = AlkaliWerte(viele);
    EXPECT_EQ(w.size(), 5000u);
    EXPECT_EQ(w.at("K4999"), "4999");
}

TEST(SeiteD, VorlagenUndRaster)
{
    EXPECT_EQ(AnzahlItems(AlkaliZellenVorlage()), 191);
    EXPECT_EQ(AnzahlItems(AlkaliLinienVorlage()), 476);
    int nLeer = 0, nWerte = 0;
    for (int n = 0; n < 191; ++n) {
        const std::string item = StrGetGeklammert(AlkaliZellenVorlage(), "{", "}", n);
        const std::string text = StrGetTeil(item, "|", 2);
        nLeer += text.empty();
        if (!text.empty() && text[0] == '#') {
            ++nWerte;
            EXPECT_NE(StrGetTeil(item, "|", 1).find("f_mono"), std::string::npos) << item;
        }
    }
    EXPECT_EQ(nLeer, 12);
    EXPECT_EQ(nWerte, 16 + 16 + 12 + 2 + 24 + 36);
    // every segment joins neighbouring grid points, left to right or top to bottom
    for (int n = 0; n < 476; ++n) {
        const std::string item = StrGetGeklammert(AlkaliLinienVorlage(), "{", "}", n);
        const int c1 = std::stoi(StrGetFeld(item, ' ', 0)), r1 = std::stoi(StrGetFeld(item, ' ', 1));
        const int c2 = std::stoi(StrGetFeld(item, ' ', 2)), r2 = std::stoi(StrGetFeld(item, ' ', 3));
        EXPECT_EQ((c2 - c1) + (r2 - r1), 1) << item;
        EXPECT_EQ(StrGetFeld(item, ' ', 4), "1");
        EXPECT_LE(c2, 10);
        EXPECT_LE(r2, 29);
    }
    const std::vector<int> x = AlkaliSpalten(0);
    ASSERT_EQ(x.size(), 12u);
    EXPECT_EQ(x[10], 16500);
    const std::vector<int> y = AlkaliZeilen(0);
    ASSERT_EQ(y.size(), 100u);
    EXPECT_EQ(y[29], -14900);
    EXPECT_EQ(y[21] - y[22], 500);
    EXPECT_EQ(y[20] - y[21], 600);
}

TEST(SeiteD, SeiteVonObenNachUnten)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = LadeFixture("seite_d.txt");
    v.SetFeldDirekt(24, "KG1:2|KG2:8|E_O:E I-O|E_OF:E I-OF|A0:5000.0|M013:500.0");
    SLauf lauf(v, 1);
    ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'D');
    EXPECT_EQ(lauf.Punkt("Einstufung von Gesteinskörnung in Alkaliempfindlichkeitsklassen"), CPoint(xA, yA));
    EXPECT_EQ(lauf.Punkt("Korngruppe:    "), CPoint(xA, yA - 1260));
    const SAufruf* pGruppe = lauf.Text("2/8 mm");
    ASSERT_NE(pGruppe, nullptr);
    EXPECT_EQ(pGruppe->punkte[0], CPoint(xA + 2000, yA - 1260));
    EXPECT_EQ(pGruppe->font.lfWeight, 700);

    // 476 segments, the lowest on row line 29 (1720 + 14900 below the origin)
    int nLinien = 0, yMin = 0;
    for (const SAufruf* a : lauf.dc.Rec().Finde("LineTo"))
        if (a->punkte[0].x >= xA && a->punkte[1].x <= xA + 16500 && a->punkte[0].y <= yA - 1720 &&
            a->punkte[1].y >= yA - 16620) {
            ++nLinien;
            yMin = std::min({yMin, int(a->punkte[0].y), int(a->punkte[1].y)});
        }
    EXPECT_EQ(nLinien, 476);
    EXPECT_EQ(yMin, yA - 16620);

    // the sentence: five pieces on one line, each continuing where the last ended
    const char* stuecke[] = {"Die Korngruppe/Lieferkörnung        ", "2/8 mm", "         ist als        ",
                             "E I-O - E I-OF", "        einzustufen."};
    int xVorher = xA - 1;
    for (const char* s : stuecke) {
        const SAufruf* a = nullptr;
        for (const SAufruf* p : lauf.Texte(s))
            if (p->punkte[0].y == yA - 16920)
                a = p;
        ASSERT_NE(a, nullptr) << s;
        EXPECT_GT(a->punkte[0].x, xVorher) << s;
        EXPECT_EQ(a->font.lfWeight, (s == stuecke[1] || s == stuecke[3]) ? 700 : 400) << s;
        xVorher = a->punkte[0].x;
    }
    EXPECT_EQ(lauf.Punkt("Bemerkungen:"), CPoint(xA, yA - 17420));
    EXPECT_EQ(lauf.Punkt("Dies ist eine Einzelprüfung. Die maßgebliche Einstufung erfolgt durch die "
                         "Zertifizierungsstelle."),
              CPoint(xA + 4000, yA - 17420));

    // "G" then "NW" whose rectangle's top lies 90 lower, then ")" back on the line
    const int yZeile13 = AlkaliZeilen(yA - 1720)[13];
    std::vector<const SAufruf*> teile;
    for (const SAufruf* a : lauf.dc.Rec().Finde("DrawText"))
        if (a->rect.top <= yZeile13 && a->rect.top >= yZeile13 - 90 && a->rect.left < xA + 10000 &&
            (a->text == "NW" || a->text == ")" || a->text == "Masse nach NaOH-Test (abzügl. G"))
            teile.push_back(a);
    ASSERT_EQ(teile.size(), 3u);
    EXPECT_EQ(teile[0]->rect.top, yZeile13);
    EXPECT_EQ(teile[1]->rect.top, yZeile13 - 90);
    EXPECT_EQ(teile[2]->rect.top, yZeile13);
    EXPECT_GT(teile[1]->rect.left, teile[0]->rect.left);

    // map values in their cells; a missing key leaves its cell empty
    bool bA0 = false;
    for (const SAufruf* a : lauf.dc.Rec().Finde("DrawText"))
        bA0 |= a->text == "5000.0" && a->rect.left == xA + 2000 + 1500 + 80;
    EXPECT_TRUE(bA0);
}

TEST(SeiteD, LeeresFeldVollesRaster)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = LadeFixture("seite_d.txt");
    v.SetFeldDirekt(24, "");
    // without values the record prints no page D; drawn anyway, the page keeps its grid
    EXPECT_TRUE(CDruckSeite::Blaetter(v, CDruckSeite::StandardBereich()).empty());
    SBlock lauf(v);
    lauf.seite.ZeichneSeiteD(&lauf.dc);
    EXPECT_NE(lauf.Text("/ mm"), nullptr); // grain group without bounds
    EXPECT_NE(lauf.Text(" - "), nullptr);
    int n = 0;
    for (const SAufruf* a : lauf.dc.Rec().Finde("LineTo"))
        n += a->punkte[0].y <= yA - 1720 && a->punkte[1].y >= yA - 16620 && a->punkte[0].x >= xA &&
             a->punkte[1].x <= xA + 16500;
    EXPECT_EQ(n, 476);
    // no page D while the alkali status is 0
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_ALKALI:0]");
    EXPECT_EQ(v.GetAnzahlSeiten(), 0);
}

// Page D into a PDF writer: the texts read back at their millimetre positions, the pieces of
// the sentence one after the other on one line.
TEST(SeiteDPdf, TexteAnIhrenPlaetzen)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    CVersuch v = LadeFixture("seite_d.txt");
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    ASSERT_EQ(seiten.size(), 1u);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/seite_d.pdf";
    DruckePdf(*seiten.front(), datei);
    const auto pdfSeiten = pdftest::LeseWoerter(datei);
    ASSERT_EQ(pdfSeiten.size(), 1u);
    const pdftest::SSeite& s = pdfSeiten[0];
    struct SFall {
        const char* text;
        double x0, y0; // mm from the paper's top-left corner (x0 < 0: only y is checked)
    } faelle[] = {
        {"Einstufung", 22.0, 63.0},              // title at the origin (L + 500, T - 5500)
        {"Korngruppe:", 22.0, 75.6},             // 1260 below
        {"Bemerkungen:", 22.0, 237.2},           // 17420 below
        {"Dies", 62.0, 237.2},                   // 4000 further right
        {"Korngruppe/Lieferkörnung", -1, 232.2}, // the sentence, 16920 below
        {"einzustufen.", -1, 232.2},
    };
    for (const SFall& f : faelle) {
        const pdftest::SWort* w = pdftest::Finde(s, f.text);
        ASSERT_NE(w, nullptr) << f.text;
        if (f.x0 > 0) {
            EXPECT_NEAR(w->x0, f.x0, 1.0) << f.text;
        }
        EXPECT_NEAR(w->y0, f.y0, 1.0) << f.text;
    }
    EXPECT_GT(pdftest::Finde(s, "einzustufen.")->x0, pdftest::Finde(s, "Korngruppe/Lieferkörnung")->x1 + 20.0);
}
