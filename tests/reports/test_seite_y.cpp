// Page Y of railway ballast through the recording DC, block by block: new against recycled
// ballast, shape index and flakiness, long grains, purity with its limit, water absorption
// and its result line, crystallisation and its flags, environmental compatibility with its
// bold words; and records with more stones and slots than the page has rows.
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include <gtest/gtest.h>

using namespace xyef;

namespace
{
// Anchors of the blocks on the test page.
const CPoint kKornform(L + 500, T - 2400), kPlatt(L + 8200, T - 2400), k100(L + 500, T - 6700),
    kReinheit(L + 500, T - 9400), kWasser(L + 500, T - 16500), kKristall(L + 500, T - 24500);

// The arrowhead of a result line at (x, y).
bool HatPfeil(const SSeite& s, int x, int y)
{
    // The arrowhead has three points and is identified by its first and last, the last lying 240
    // to the right of the first and 120 below it. The place must match exactly, so a result line
    // that has moved counts as missing.
    for (const SAufruf* p : s.dc.Rec().Finde("Polygon"))
        if (p->punkte.size() == 3 && p->punkte[0] == CPoint(x, y) && p->punkte[2] == CPoint(x + 240, y - 120))
            return true;
    return false;
}

} // namespace

// Four blocks are common to both kinds of ballast. Water absorption and crystallisation belong to
// new ballast only, the environmental block to recycled ballast only.
TEST(SeiteY, NeuerGegenAufbereitetenSchotter)
{
    CDiagrammUmgebung umgebung;
    CVersuch neu = GleisschotterVersuch(true), rc = GleisschotterVersuch(false);
    SSeite n(neu, 2), r(rc, 2);
    EXPECT_EQ(n.seite.Seitenbuchstabe(), 'Y');
    for (const char* titel :
         {"Reinheit/Gesteinsbeschaffenheit", "Bestimmung der Kornformkennzahl", "Bestimmung der Plattigkeitskennzahl",
          "Bestimmung der Körner mit einer Länge > 100 mm"}) {
        EXPECT_NE(n.Text(titel), nullptr) << titel;
        EXPECT_NE(r.Text(titel), nullptr) << titel;
    }
    EXPECT_NE(n.Text("Wasseraufnahme"), nullptr);
    EXPECT_NE(n.Text("Kristallisation"), nullptr);
    EXPECT_EQ(n.Text("Umweltverträglichkeit"), nullptr);
    EXPECT_EQ(r.Text("Wasseraufnahme"), nullptr);
    EXPECT_EQ(r.Text("Kristallisation"), nullptr);
    ASSERT_NE(r.Text("Umweltverträglichkeit"), nullptr);
    // The environmental block uses the anchor of the water absorption, which recycled ballast does
    // not have. Moving kWasser therefore moves both.
    EXPECT_EQ(r.Text("Umweltverträglichkeit")->punkte[0], CPoint(kWasser.x, kWasser.y + 550));
    // the titles hang above their anchors
    EXPECT_EQ(n.Text("Reinheit/Gesteinsbeschaffenheit")->punkte[0], CPoint(kReinheit.x, kReinheit.y + 501));
    EXPECT_EQ(n.Text("Reinheit/Gesteinsbeschaffenheit")->font.lfHeight, 420);

    // no crystallisation flag: no block at all, the others keep their places
    neu.SetFeldTeil(13, 17, "");
    // The page n was recorded before the flag was emptied and still shows the earlier state, so
    // the two positions can be compared.
    SSeite ohne(neu, 2);
    EXPECT_EQ(ohne.Text("Kristallisation"), nullptr);
    EXPECT_EQ(ohne.Text("mit Natriumsulfat"), nullptr);
    EXPECT_EQ(ohne.Text("Wasseraufnahme")->punkte, n.Text("Wasseraufnahme")->punkte);
}

TEST(SeiteY, KornformUndPlattigkeit)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    SSeite s(v, 2);
    // shape index: four columns, no slot widths; flakiness: five, with 25 and 20
    const int uK = kKornform.y - 1000, uP = kPlatt.y - 1280;
    // The tables begin at the same height, but the body of the flakiness table starts 280 lower
    // and the table is 2000 wider, because of the additional column for the slot widths.
    EXPECT_TRUE(s.HatLinie(CPoint(kKornform.x + 7100, kKornform.y), CPoint(kKornform.x + 7100, uK - 1990)));
    EXPECT_TRUE(s.HatLinie(CPoint(kPlatt.x + 9100, kPlatt.y), CPoint(kPlatt.x + 9100, uP - 1990)));
    EXPECT_TRUE(s.HatLinie(CPoint(kPlatt.x + 3500, kPlatt.y), CPoint(kPlatt.x + 3500, uP - 710 - 380)));
    EXPECT_EQ(s.TextAn(kPlatt.x + 2650, uP - 40), "25");
    EXPECT_EQ(s.TextAn(kPlatt.x + 2650, uP - 370), "20");
    EXPECT_EQ(s.Text("Nenn-")->punkte[0], CPoint(kPlatt.x + 2650, kPlatt.y - 20));
    EXPECT_EQ(s.Texte("Nenn-").size(), 1u);
    // values and the formula as running text
    EXPECT_EQ(s.TextAn(kKornform.x + 3900 - 200, uK - 10), "2512.6");
    EXPECT_EQ(s.TextAn(kKornform.x + 6000 - 200, uK - 710 - 10), "322.5");
    // The requirement is centred in the last column, between 6000 and 7100, which puts it at
    // kKornform.x + 6550.
    EXPECT_EQ(s.TextAn((2 * kKornform.x + 6000 + 7100) / 2, uK - 710 - 860), "5-30");
    ASSERT_NE(s.Text("B/A*100 = "), nullptr);
    EXPECT_EQ(s.Text("B/A*100 = ")->punkte[0], CPoint(kKornform.x + 100, uK - 710 - 820));
    EXPECT_NE(s.Text("FL = D/C*100 = "), nullptr);
    EXPECT_EQ(s.Texte(" M.-%").size(), 2u);
    EXPECT_TRUE(HatPfeil(s, kKornform.x, uK - 1990 - 100));
    EXPECT_NE(s.Text("Die Kornformkennzahl ist bedingungsgemäß."), nullptr);

    // "0": nothing evaluated, no arrow and no sentence; "2" the negative sentence
    v.SetFeldTeil(12, 4, "0");
    v.SetFeldTeil(23, 4, "2");
    SSeite t(v, 2);
    EXPECT_FALSE(HatPfeil(t, kKornform.x, uK - 1990 - 100));
    EXPECT_EQ(t.Text("Die Kornformkennzahl ist bedingungsgemäß."), nullptr);
    EXPECT_TRUE(HatPfeil(t, kPlatt.x, uP - 1990 - 100));
    // A negative sentence is printed in pieces around a bold "nicht", so the check looks for the
    // first piece and not for the whole sentence.
    EXPECT_NE(t.Text("Die Plattigkeitskennzahl ist"), nullptr);
}

TEST(SeiteY, LangeKoernerUndReinheit)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    SSeite s(v, 2);
    EXPECT_EQ(s.TextAn(k100.x + 1400, k100.y - 1190), "412");
    EXPECT_EQ(s.TextAn(k100.x + 4200, k100.y - 1190), "2.2");
    EXPECT_EQ(s.TextAn(k100.x + 6500, k100.y - 1190), "\xA3 6"); // "≤ 6", as every page writes it
    EXPECT_TRUE(HatPfeil(s, k100.x, k100.y - 1700));

    // purity: slots 0 and 2 filled, slot 1 blank
    EXPECT_EQ(s.TextAn(kReinheit.x + 100, kReinheit.y - 500), "Gestein");
    EXPECT_EQ(s.TextAn(kReinheit.x + 100, kReinheit.y - 810), "");
    EXPECT_EQ(s.TextAn(kReinheit.x + 100, kReinheit.y - 1120), "Kunststoff");
    EXPECT_EQ(s.TextAn(kReinheit.x + 11500, kReinheit.y - 1120), "12.3");
    EXPECT_EQ(s.TextAn(kReinheit.x + 13000, kReinheit.y - 1120), "0.5");
    EXPECT_EQ(s.TextAn(kReinheit.x + 11000, kReinheit.y - 4920), "2510.6");
    // the material demands 0.5; without a "<=" requirement the usual 1.0
    EXPECT_NE(s.Text(" 0.5 M.-%"), nullptr);
    // The limit is the number before "_LE" in the purity entry, and a decimal comma is printed as
    // a point. A range such as "0-2", a missing number, an entry for another test or no entry at
    // all leads to 1.0.
    struct SFall {
        const char* anforderung;
        const char* text;
    } faelle[] = {{"[VA_GS_REINHEIT|1.0_LE]", " 1.0 M.-%"}, {"[VA_GS_REINHEIT|0,5_LE]", " 0.5 M.-%"},
                  {"[VA_GS_REINHEIT|0-2]", " 1.0 M.-%"},    {"[VA_GS_REINHEIT|_LE]", " 1.0 M.-%"},
                  {"[VA_GS_KORNFORM|5-30]", " 1.0 M.-%"},   {"", " 1.0 M.-%"}};
    for (const SFall& f : faelle) {
        // SetFeldDirekt replaces the whole field, so the string has to supply the brace groups
        // around the requirement too; it sits in the sixth of seven.
        v.SetFeldDirekt(25, std::string("{0}{x}{1}{x}{}{") + f.anforderung + "}{}");
        SSeite t(v, 2);
        EXPECT_NE(t.Text(f.text), nullptr) << f.anforderung;
        ASSERT_NE(t.Text("\xA3"), nullptr);
        // Character 0xA3 is the less-or-equal sign in the Symbol font only. In a Latin-1 text font
        // it would print as a pound sign.
        EXPECT_EQ(t.Text("\xA3")->font.lfFaceName, "Symbol");
    }
    // result "0" is the negative sentence, anything else but "1" none
    for (const char* code : {"0", "2", ""}) {
        // The codes differ from block to block: here "0" is the negative result and "2" prints
        // nothing, while for the shape index and flakiness "2" is negative and "0" prints nothing.
        v.SetFeldTeil(14, 0, code);
        SSeite t(v, 2);
        EXPECT_EQ(HatPfeil(t, kReinheit.x, kReinheit.y - 5370), std::string(code) == "0") << code;
    }
}

// Part 3 of field 17 chooses the sentence, "0" the positive and "1" the negative one. An empty
// part 3 prints no line even with status 9, and status 1 suppresses the line although part 3 is
// filled. An empty status list does not suppress it.
TEST(SeiteY, WasseraufnahmeErgebnis)
{
    CDiagrammUmgebung umgebung;
    const int h = kWasser.y - 1100;
    struct SFall {
        const char* punkt3;
        const char* status;
        const char* satz; // nullptr: no result line
    } faelle[] = {{"0", "[VA_GS_WASSER:8]", "Die Wasseraufnahme ist bedingungsgemäß."},
                  {"1", "[VA_GS_WASSER:8]", "Die Wasseraufnahme ist"},
                  {"1", "", "Die Wasseraufnahme ist"},
                  {"", "[VA_GS_WASSER:9]", nullptr},
                  {"", "", nullptr},
                  {"0", "[VA_GS_WASSER:1]", nullptr}};
    for (const SFall& f : faelle) {
        CVersuch v = GleisschotterVersuch();
        v.SetFeldTeil(17, 3, f.punkt3);
        v.SetFeldTeil(29, 0, f.status);
        SSeite s(v, 2);
        const std::string fall = std::string(f.punkt3) + " " + f.status;
        EXPECT_EQ(HatPfeil(s, kWasser.x, h - 5430), f.satz != nullptr) << fall;
        if (f.satz) {
            EXPECT_NE(s.Text(f.satz), nullptr) << fall;
        }
        // The whole positive sentence may appear only where a result line is expected and part 3
        // is not "1", which is true of the first case alone.
        EXPECT_EQ(s.Text("Die Wasseraufnahme ist bedingungsgemäß.") != nullptr, f.satz && std::string(f.punkt3) != "1")
            << fall;
    }
    // fifteen stones and the mean; a sixteenth item is not printed
    CVersuch v = GleisschotterVersuch();
    // The stones begin at part 10 of field 17, one part per stone with its values separated by
    // "@". Part 25 is therefore the sixteenth stone, one more than the table has rows.
    v.SetFeldTeil(17, 25, "16@1@2@3@4@1@zu viel");
    SSeite s(v, 2);
    EXPECT_EQ(s.TextAn(kWasser.x + 800 - 100, h - 100), "1");
    // Row j lies 100 + 320 * j below h, so the fifteenth stone is at 4580 and the mean follows at
    // 4930. A sixteenth row would fall at 4900, almost on the mean.
    EXPECT_EQ(s.TextAn(kWasser.x + 800 - 100, h - 100 - 320 * 14), "15");
    EXPECT_EQ(s.Text("zu viel"), nullptr);
    EXPECT_EQ(s.TextAn(kWasser.x + 7100 - 100, h - 4930), "0.28");
    EXPECT_EQ(s.TextAn(kWasser.x + 7800, h + 700), "0,5 %");
}

TEST(SeiteY, KristallisationsFlags)
{
    CDiagrammUmgebung umgebung;
    // The flags are centred in the column between 9500 and 11300, that is at kKristall.x + 10400.
    // The flags of the three classes are five parts apart in field 13: 7, 12 and 17.
    const int h = kKristall.y - 1100, xFlag = kKristall.x + (9500 + 11300) / 2;
    CVersuch v = GleisschotterVersuch();
    v.SetFeldTeil(13, 7, "1");
    v.SetFeldTeil(13, 12, "");
    v.SetFeldTeil(13, 17, "0");
    SSeite s(v, 2);
    EXPECT_EQ(s.TextAn(xFlag, h - 40), "ja");
    EXPECT_EQ(s.TextAn(xFlag, h - 360), ""); // a class not computed stays empty
    EXPECT_EQ(s.TextAn(xFlag, h - 680), "nein");
    EXPECT_NE(s.Text("Der Kristallisationsversuch ist"), nullptr);
    EXPECT_EQ(s.TextAn(kKristall.x + 4100, h - 360), "1011.2");
    const SAufruf* pMit = s.Text("mit Natriumsulfat");
    ASSERT_NE(pMit, nullptr);
    EXPECT_EQ(pMit->punkte[0], CPoint(kKristall.x + 2600, kKristall.y + 100));
    // Without the name of the salt the whole heading is dropped, so that no bare "mit " is
    // printed; the block itself stays.
    v.SetFeldTeil(13, 2, "");
    SSeite t(v, 2);
    EXPECT_EQ(t.Text("mit "), nullptr);
    EXPECT_NE(t.Text("Kristallisation"), nullptr);
}

TEST(SeiteY, UmweltMitFettenWoertern)
{
    CDiagrammUmgebung umgebung;
    auto lauf = [](const SSeite& s) {
        std::vector<std::string> r;
        // TA_UPDATECP makes a text start where the previous one ended, so these calls form the
        // running text. The "!" marks weight 700, which lets one string comparison check wording
        // and bold type together.
        for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
            if (a->flags & TA_UPDATECP)
                r.push_back((a->font.lfWeight == 700 ? "!" : "") + a->text);
        return r;
    };
    CVersuch v = GleisschotterVersuch(false);
    v.SetFeldTeil(22, 2, "1");
    SSeite s(v, 2);
    const std::vector<std::string> alle = {
        "Die Probe weist ",        "!   keine   ", "auffällige Farbe, ", "!   keinen   ",
        "auffälligen Geruch auf.", "Sie ist ",     "!   nicht   ",       "frei von Verkrustungen."};
    // the formulas of shape and flakiness run first
    auto r = lauf(s);
    ASSERT_GE(r.size(), alle.size());
    // Only the last eight pieces are compared, because the formulas come before them in the
    // recording. The ASSERT on the size keeps the start of the range from lying before begin().
    EXPECT_EQ(std::vector<std::string>(r.end() - long(alle.size()), r.end()), alle);
    EXPECT_EQ(s.TextAn(kWasser.x + 1800, kWasser.y - 1210), "8.9");
    EXPECT_EQ(s.TextAn(kWasser.x + 7400, kWasser.y - 1210), "312");
    EXPECT_NE(s.Text("Die Umweltverträglichkeit ist bedingungsgemäß."), nullptr);

    // With "0" in the first three parts the bold negations disappear and the rest of the sentence
    // stays. Part 3 is the block's result, and "1" selects the negative line.
    for (int i : {0, 1, 2})
        v.SetFeldTeil(22, i, "0");
    v.SetFeldTeil(22, 3, "1");
    SSeite t(v, 2);
    r = lauf(t);
    const std::vector<std::string> ohne = {"Die Probe weist ", "auffällige Farbe, ", "auffälligen Geruch auf.",
                                           "Sie ist ", "frei von Verkrustungen.",
                                           // the negative result line runs on in the same way
                                           "Die Umweltverträglichkeit ist", "!   nicht   ", "bedingungsgemäß."};
    EXPECT_EQ(std::vector<std::string>(r.end() - long(ohne.size()), r.end()), ohne);
}

TEST(SeiteY, ZuVieleEintraegeUndLeereFelder)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    std::string f14 = "1|1|1|||||||";
    for (int k = 0; k < 60; ++k)
        f14 += "|Slot " + std::to_string(k) + "|1|2";
    // After ten leading parts a purity slot takes three parts, the name first, so slot k starts at
    // part 10 + 3 * k. Of the 60 slots the page shows 14, the last being "Slot 13" at 4530 below
    // the anchor; another row at 4840 would run into the line at 4920.
    v.SetFeldDirekt(14, f14);
    std::string f17 = "||0,5|0|0.28|1||||";
    for (int j = 0; j < 40; ++j)
        f17 += "|" + std::to_string(j + 1) + "@1@2@1@1@1@";
    v.SetFeldDirekt(17, f17);
    SSeite s(v, 2);
    EXPECT_NE(s.Text("Slot 13"), nullptr);
    EXPECT_EQ(s.Text("Slot 14"), nullptr);
    // The same limit for 40 stones: the fifteenth is in the last row, and the number 16 must not
    // occur on the page at all.
    EXPECT_EQ(s.TextAn(kWasser.x + 700, kWasser.y - 1100 - 100 - 320 * 14), "15");
    EXPECT_EQ(s.Text("16"), nullptr);

    // a record with only its material id prints the blocks' frames and no result lines
    CVersuch leer;
    // The material id alone is enough to get page Y. Without results no block may draw an
    // arrowhead, so the recording must not contain a polygon.
    leer.SetFeldDirekt(5, "SDM;;GS;;;;;;[SDM-DBDBDB-GS-0001];");
    SSeite l(leer, 2);
    EXPECT_EQ(l.seite.Seitenbuchstabe(), 'Y');
    EXPECT_TRUE(l.dc.Rec().Finde("Polygon").empty());
    EXPECT_NE(l.Text("Bestimmung der Kornformkennzahl"), nullptr);
}
