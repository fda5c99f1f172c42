// The railway-ballast grading table: its list builders as tables of cases, the table drawn on
// page X through the recording DC, and the result line with its arrowhead and bold "nicht".
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "reports/DCZustand.h"
#include "reports/GleisschotterTabelle.h"

#include <gtest/gtest.h>

using namespace xyef;

namespace
{
// Origin of the table in hundredths of a millimetre, the unit of MM_HIMETRIC. The y axis points
// upward there, so places further down the sheet are written as subtractions: row i, counted from
// 0, has its text at Y0 - 1200 - 320 * i, which puts row 2 at Y0 - 1840.
constexpr int X0 = L + 300, Y0 = T - 13700;
}

// A list of k sieves gives k labels: "> " with the first size, then each middle size paired with
// the one before it, and the last entry alone. The size list leaves that last entry out and ends
// each size with ";", so "80.0;63.0;< 0.063" gives three labels but only "80;63;". With a single
// sieve the size list is therefore empty.
TEST(GleisschotterTabelle, Siebfraktionen)
{
    struct SFall {
        const char* siebe;
        const char* fraktionen;
        const char* groessen;
    } faelle[] = {
        {"63.0;50.0;40.0;31.5;22.4;0.5;0.063;0", "> 63;50 - 63;40 - 50;31.5 - 40;22.4 - 31.5;0.5 - 22.4;0.063 - 0.5;0",
         "63;50;40;31.5;22.4;0.5;0.063;"},
        {"80.0;63.0;< 0.063", "> 80;63 - 80;< 0.063", "80;63;"},
        {"63.0", "> 63", ""},
        {"10.05;0.09;0", "> 10.05;0.09 - 10.05;0", "10.05;0.09;"}, // only a trailing ".0" goes
        {"63.00;50.0", "> 63.00;50", "63.00;"},
        {"", "", ""},
        {";63.0;50.0", "", ""}, // the list ends at the first empty entry
        {"63.0;50.0;;40.0", "> 63;50", "63;"},
    };
    for (const SFall& f : faelle) {
        // Filled beforehand, so that a builder that merely appended, or returned early on an empty
        // list, would leave the "x" behind and fail.
        std::string fraktionen = "x", groessen = "x";
        BildeSiebfraktionen(f.siebe, fraktionen, groessen);
        EXPECT_EQ(fraktionen, f.fraktionen) << f.siebe;
        EXPECT_EQ(groessen, f.groessen) << f.siebe;
    }
}

// Each size gets one field closed by ";", in the order of the size list, whether or not a group
// names it. In a group the second "@" field is the sieve, the fourth the requirement and the fifth
// the code: "2" gives " Ja ", "0" and "1" give "nein". Sieves are matched as text, so "22.40" does
// not find "22.4".
TEST(GleisschotterTabelle, SollUndErfuellt)
{
    struct SFall {
        const char* gruppen;
        const char* soll;
        const char* erfuellt;
    } faelle[] = {
        {"{x@22.4@1.2@<=3@2@}", ";\xA3 3;;", "; Ja ;;"},
        {"{x@22.4@1.2@<=3@1@}", ";\xA3 3;;", ";nein;;"},
        {"{x@22.4@1.2@<=3@0@}", ";\xA3 3;;", ";nein;;"},
        {"{x@22.4@1.2@<= 3@2@}", ";\xA3 3;;", "; Ja ;;"},                // a blank stored after the sign stays one
        {"{x@22.40@1.2@<=3@2@}", ";;;", ";;;"},                          // no such sieve
        {"{x@63@98@>=97@2@}{x@63@98@90-99@1@}", "90-99;;;", "nein;;;"},  // the later group holds
        {"{x@31.5-63@98@>=50@2@}", ";;;", ";;;"},                        // a range has no row
        {"{x@63@98@97-99@2@}{}{x@0.5@1@<=1@2@}", "97-99;;;", " Ja ;;;"}, // the groups end at an empty one
        {"", ";;;", ";;;"},
    };
    for (const SFall& f : faelle) {
        std::string soll, erfuellt;
        BildeSollUndErfuellt("63;22.4;0.5;", f.gruppen, soll, erfuellt);
        EXPECT_EQ(soll, f.soll) << f.gruppen;
        EXPECT_EQ(erfuellt, f.erfuellt) << f.gruppen;
    }
}

// The first group whose sieve field has a size before the dash is returned without its braces; y
// wins over z although both are ranges. "-63" does not count as a range, and an empty group ends
// the search even if a range follows.
TEST(GleisschotterTabelle, BereichsgruppeUndToleranz)
{
    EXPECT_EQ(SucheBereichsgruppe("{x@63@98@97-99@2@}{y@31.5-63@96.9@>=50@2@}{z@22.4-63@1@1@2@}"),
              "y@31.5-63@96.9@>=50@2@");
    EXPECT_EQ(SucheBereichsgruppe("{x@-63@98@97-99@2@}"), "");
    EXPECT_EQ(SucheBereichsgruppe("{}{y@31.5-63@96.9@>=50@2@}"), "");
    EXPECT_EQ(SucheBereichsgruppe(""), "");

    CVersuch v;
    // Item 9 of field 18 switches the tolerance on. It then covers only the 50 and 63 mm sieves,
    // and only a passing share strictly above 99, so exactly 99 fails; a decimal comma or text in
    // place of a number fails as well.
    v.SetFeldTeil(18, 9, "1");
    struct SFall {
        const char* sieb;
        const char* durchgang;
        bool bToleriert;
    } faelle[] = {{"50", "99.5", true}, {"50", "99", false},   {"63", "100", true},  {"63.0", "100.0", true},
                  {"40", "100", false}, {"50", "99,5", false}, {"50", "abc", false}, {"x", "100", false}};
    for (const SFall& f : faelle)
        EXPECT_EQ(IstToleriertesSieb(v, f.sieb, f.durchgang), f.bToleriert) << f.sieb << " " << f.durchgang;
    v.SetFeldTeil(18, 9, "0");
    EXPECT_FALSE(HatDurchgangsToleranz(v));
    EXPECT_FALSE(IstToleriertesSieb(v, "50", "100"));
}

TEST(GleisschotterTabelle, ZeilenMarkenUndSummen)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    v.SetFeldTeil(18, 9, "1");
    v.SetFeldTeil(18, 10, "1");
    v.SetFeldTeil(3, 10, "100.0;99.6;99.0;47.3;6.8;1.2;0.6;0.4;-");
    SSeite s(v, 1);
    // Nine rows of 320 put the table's end at yE = Y0 - 1200 - 2880 = Y0 - 4080.
    const int n = 9, yE = Y0 - 1200 - 320 * n;
    // "*" only at the 63 mm row (99.6 > 99), not at 50 mm with exactly 99
    const auto sterne = s.Texte("*");
    ASSERT_EQ(sterne.size(), 1u);
    EXPECT_EQ(sterne[0]->punkte[0], CPoint(X0 + 9850, Y0 - 1200 - 320 * 1));
    const auto zwei = s.Texte("**");
    ASSERT_EQ(zwei.size(), 1u);
    EXPECT_EQ(zwei[0]->punkte[0], CPoint(X0 + 9750 + 60, Y0 - 1200 - 320 * 6)); // the 0.5 mm row, clear of the rule
    // a passing share with "-" is not printed
    EXPECT_EQ(s.Text("-"), nullptr);
    // labels line up at their dash; the last one is centred
    const SAufruf* pVor = s.Text("50 -");
    // The label is drawn in two pieces at one anchor: "50 -" is right-aligned and ends there, "
    // 63" carries its own leading blank. That keeps the dashes in one column whatever the width of
    // the numbers.
    ASSERT_NE(pVor, nullptr);
    EXPECT_EQ(pVor->punkte[0], CPoint(X0 + 1250, Y0 - 1200 - 320 * 2));
    EXPECT_EQ(pVor->flags & TA_RIGHT, UINT(TA_RIGHT));
    const SAufruf* pNach = s.Text(" 63");
    ASSERT_NE(pNach, nullptr);
    EXPECT_EQ(pNach->punkte[0], CPoint(X0 + 1250, Y0 - 1200 - 320 * 2));
    ASSERT_NE(s.Text("< 0.063"), nullptr);
    EXPECT_EQ(s.Text("< 0.063")->punkte[0], CPoint(X0 + 1200, Y0 - 1200 - 320 * 8));
    // requirement in the Symbol font, fulfilment in the monospace font
    const SAufruf* pSoll = s.Text("\xA3 1");
    ASSERT_NE(pSoll, nullptr);
    EXPECT_EQ(pSoll->font.lfFaceName, "Symbol");
    EXPECT_EQ(pSoll->punkte[0], CPoint(X0 + 9050, Y0 - 1200 - 320 * 7));
    // sums; the six-line statement instead of the result line
    ASSERT_NE(s.Text("48650.0"), nullptr);
    EXPECT_NE(s.TexteBei(X0 + 3900, yE - 50).size(), 0u);
    ASSERT_NE(s.Text("* Die Körnung erfüllt die Anforderungen"), nullptr);
    // The statement stands to the right of the frame, which ends at X0 + 11150, and above the
    // table's end because yE + 1550 is higher on the sheet.
    EXPECT_EQ(s.Text("* Die Körnung erfüllt die Anforderungen")->punkte[0], CPoint(X0 + 11550, yE + 1550));
    EXPECT_NE(s.Text("bis 100 M.-% toleriert."), nullptr);
    EXPECT_EQ(s.Text("Die Körnung ist bedingungsgemäß."), nullptr);
}

TEST(GleisschotterTabelle, BereichszeileUndRahmen)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    SSeite mit(v, 1);
    // F is the frame's lower edge without a range row, 50 below the end of the nine rows: Y0 -
    // 4130. The range row adds 720, so its rule lies at Y0 - 4850.
    const int n = 9, F = Y0 - 1200 - 320 * n - 50;
    EXPECT_TRUE(mit.HatLinie(CPoint(X0, F - 720), CPoint(X0 + 11150, F - 720)));
    EXPECT_TRUE(mit.HatLinie(CPoint(X0 + 8350, F - 370), CPoint(X0 + 8350, F - 720)));
    ASSERT_NE(mit.Text("31.5-"), nullptr);
    EXPECT_EQ(mit.Text("31.5-")->punkte[0], CPoint(X0 + 1250, F - 370));
    EXPECT_EQ(mit.TexteBei(X0 + 1250, F - 370).size(), 2u);
    EXPECT_NE(mit.TexteBei(X0 + 8116, F - 370).size(), 0u);
    ASSERT_NE(mit.Text("\xB3 50"), nullptr);
    EXPECT_EQ(mit.Text("\xB3 50")->punkte[0], CPoint(X0 + 9050, F - 370));

    // without a range the frame ends at F; an empty item 17 prints item 11 as the mass sum
    v.SetFeldTeil(4, 0, "{0.063@0.063@0.4@<=1@2@}{x@-63@98@97-99@2@}");
    v.SetFeldTeil(3, 17, "");
    SSeite ohne(v, 1);
    EXPECT_FALSE(ohne.HatLinie(CPoint(X0, F - 720), CPoint(X0 + 11150, F - 720)));
    EXPECT_EQ(ohne.Text("31.5-"), nullptr);
    ASSERT_NE(ohne.Text("48552.7"), nullptr);
    EXPECT_EQ(ohne.Text("48552.7")->punkte[0], CPoint(X0 + 3900, F));
}

TEST(GleisschotterTabelle, Ergebniszeile)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    const int yE = Y0 - 1200 - 320 * 9;
    struct SFall {
        const char* status;
        bool bPfeil;
        const char* text; // the whole text, or the part before "nicht"
    } faelle[] = {{"[VA_SIEBL:8]", true, "Die Körnung ist bedingungsgemäß."},
                  {"[VA_SIEBL:9]", true, "Die Körnung ist"},
                  {"[VA_SIEBL:1]", false, nullptr},
                  {"", false, nullptr}};
    // Code 8 prints the sentence in one piece, code 9 splits it at "nicht", and code 1 or an empty
    // field draws no arrowhead.
    for (const SFall& f : faelle) {
        v.SetFeldTeil(29, 0, f.status);
        SSeite s(v, 1);
        bool bPfeil = false;
        for (const SAufruf* p : s.dc.Rec().Finde("Polygon"))
            bPfeil |= p->punkte.size() == 3 && p->punkte[0] == CPoint(X0 + 11750, yE + 500) &&
                      p->punkte[2] == CPoint(X0 + 11990, yE + 380);
        EXPECT_EQ(bPfeil, f.bPfeil) << f.status;
        if (f.text) {
            const SAufruf* a = s.Text(f.text);
            ASSERT_NE(a, nullptr) << f.status;
            EXPECT_EQ(a->punkte[0], CPoint(X0 + 12150, yE + 550));
        }
    }
    // "nicht" bold with three blanks on each side, then the rest in the regular font
    v.SetFeldTeil(29, 0, "[VA_SIEBL:9]");
    SSeite s(v, 1);
    // the headings drawn after it stand in their columns all the same
    auto kopf = [](const SSeite& seite) {
        for (const SAufruf* a : seite.dc.Rec().Finde("DrawText"))
            if (a->text == "Siebfraktion" && !a->laeufe.empty())
                return std::make_pair(a->laeufe[0].x, a->laeufe[0].y);
        return std::make_pair(-1.0, -1.0);
    };
    // The page s was recorded while the field still held code 9, so changing the field now affects
    // only the page built next.
    v.SetFeldTeil(29, 0, "[VA_SIEBL:8]");
    SSeite gut(v, 1);
    // Printing "nicht" needs TA_UPDATECP, under which text starts at the current position and not
    // at the given one. Were that mode left on, the heading would move away from its column.
    EXPECT_EQ(kopf(s), kopf(gut));
    // Two missing headings would compare equal as -1, -1; this rules that out.
    EXPECT_GT(kopf(s).first, 0);
    const SAufruf* pNicht = s.Text("   nicht   ");
    const SAufruf* pRest = s.Text("bedingungsgemäß.");
    ASSERT_NE(pNicht, nullptr);
    ASSERT_NE(pRest, nullptr);
    EXPECT_EQ(pNicht->font.lfWeight, 700);
    EXPECT_EQ(pRest->font.lfWeight, 400);
    // With this flag each piece advances the current position by its own width, so the remainder
    // follows the bold word without its width being measured.
    EXPECT_TRUE(pNicht->flags & TA_UPDATECP);
    EXPECT_GT(pRest->punkte[0].x, pNicht->punkte[0].x);
}

// Calls the line drawing directly on a page with just the regular and the bold font created, to
// test sentences that the status codes do not produce.
TEST(GleisschotterTabelle, ErgebniszeileBehaeltDenRest)
{
    CDruckSeite seite;
    ErzeugeBerichtsFont(seite.m_aFont[5], "Times New Roman", 310, 400, 1);
    ErzeugeBerichtsFont(seite.m_aFont[6], "Times New Roman", 310, 700, 1);
    CRecorderDC dc(2540, 2100, 2970, true);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SelectObject(&seite.m_aFont[5]);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    auto texte = [&dc] {
        std::vector<std::string> r;
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            r.push_back(a->text);
        return r;
    };
    seite.ZeichneErgebnisZeile(&dc, 0, 0, "A nicht B nicht C");
    // Only the first "nicht" splits the sentence. The single blanks around it are dropped in
    // favour of the three on each side, and the second "nicht" stays inside the remainder.
    EXPECT_EQ(texte(), (std::vector<std::string>{"A", "   nicht   ", "B nicht C"}));
    dc.Rec().Leeren();
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Nothing stands before the word here, so the sentence is not split and keeps its leading
    // blank.
    seite.ZeichneErgebnisZeile(&dc, 0, 0, " nicht am Anfang");
    EXPECT_EQ(texte(), (std::vector<std::string>{" nicht am Anfang"}));
    // The text starts 400 right of and 50 above the given point, the same distance as from the
    // arrowhead's corner at X0 + 11750, yE + 500 to the text at X0 + 12150, yE + 550.
    EXPECT_EQ(dc.Rec().Finde("TextOut")[0]->punkte[0], CPoint(400, 50));
    dc.Rec().Leeren();
    seite.ZeichneErgebnisZeile(&dc, 0, 0, "");
    EXPECT_TRUE(dc.Rec().m_aAufrufe.empty());
    WaehleZurueck(&dc, static_cast<CFont*>(nullptr));
}

TEST(GleisschotterTabelle, LeereUndKaputteListen)
{
    CDiagrammUmgebung umgebung;
    // All three lists start with an empty entry, which ends them at once: the sizes after it in
    // ";80.0;63.0" yield no labels.
    for (const char* siebe : {"", ";80.0;63.0", ";;;"}) {
        CVersuch v = GleisschotterVersuch();
        v.SetFeldTeil(3, 2, siebe);
        std::string gruppen;
        // Builds forty ranges, "{x@0-1@@<=@2@}" and so on, with no measured value and an operator
        // without a number. The unclosed braces appended after them must not disturb the drawing
        // either.
        for (int i = 0; i < 40; ++i)
            gruppen += "{x@" + std::to_string(i) + "-" + std::to_string(i + 1) + "@@<=@2@}";
        v.SetFeldTeil(4, 0, gruppen + "{{{@@@");
        SSeite s(v, 1);
        // the ruled rows stay, without labels
        const int F = Y0 - 1200 - 320 * 9 - 50;
        // F is still computed for nine rows, since the height does not shrink with the sieve list.
        EXPECT_TRUE(s.HatLinie(CPoint(X0, F), CPoint(X0 + 11150, F))) << siebe;
        EXPECT_EQ(s.Text("> 80"), nullptr) << siebe;
        EXPECT_NE(s.Text("0-"), nullptr) << siebe; // the first range group is the range row
    }
}
