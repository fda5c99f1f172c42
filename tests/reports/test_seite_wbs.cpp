// Armourstone pages E and F through the recording DC: the kind decides the pages; the sieve
// table with its running sum and aligned points, the category table, the stone-shape box
// and the 230-row shape table of the size kind; the summary, the band columns, the limits
// heading, the stone ranges of E and F and the sums of the mass kind; and bad entries.
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeiteWBS.h"

#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

using namespace xyef;

namespace
{
const int xT = L + 500, yT = T - 4500; // the sieve page's anchor
// Column edges of the single-stone table at x.
std::vector<int> SteinSpalten(int x)
{
    std::vector<int> g = {x};
    for (int b : {500, 1050, 1050, 1050, 1050, 1050, 850, 850, 1050})
        g.push_back(g.back() + b);
    return g;
}

// A recorder with a font selected, for the table functions on their own.
struct STabelle {
    CFont font;
    CRecorderDC dc{2540, 2100, 2970, true};
    STabelle()
    {
        ErzeugeBerichtsFont(font, "Times New Roman", 250, 400, 1);
        dc.SetMapMode(MM_HIMETRIC);
        dc.SelectObject(&font);
    }
    ~STabelle() { WaehleZurueck(&dc, static_cast<CFont*>(nullptr)); }
    std::vector<std::string> TexteBei(int x, int y) const
    {
        std::vector<std::string> r;
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (a->punkte[0] == CPoint(x, y))
                r.push_back(a->text);
        return r;
    }
    size_t Linien() const { return dc.Rec().Finde("LineTo").size(); }
};

// Page E or F of a record drawn alone, with the layout of the usual page and stand-in fonts
// (the sheet flow leaves out a page without values).
struct SSeiteAllein : SSeite {
    SSeiteAllein(CVersuch& v, char cSeite) : SSeite(v, 1, false)
    {
        seite.m_rcSeite = CRect(L, T, R, B);
        seite.BerechneLayout();
        for (int i = 0; i < CDruckSeite::ANZ_FONTS; ++i)
            ErzeugeBerichtsFont(seite.m_aFont[i], "Times New Roman", 300, 400, 1);
        if (cSeite == 'E')
            seite.ZeichneSeiteE(&dc);
        else
            seite.ZeichneSeiteF(&dc);
    }
    ~SSeiteAllein() { WaehleZurueck(&dc, static_cast<CFont*>(nullptr)); }
};
} // namespace

TEST(SeiteWBS, ArtEntscheidetDieSeiten)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char* art;
        bool bSieb;
    } faelle[] = {{"1", true}, {"2", false}, {"", false}, {"1 ", false}, {"x", false}};
    for (const SFall& f : faelle) {
        CVersuch v = WBSSiebVersuch();
        v.SetFeldTeil(26, 0, f.art);
        SSeite e(v, 1), s(v, 2);
        EXPECT_EQ(e.seite.Seitenbuchstabe(), 'E');
        EXPECT_EQ(s.seite.Seitenbuchstabe(), 'F');
        EXPECT_EQ(e.Text("Siebtabelle") != nullptr, f.bSieb) << f.art;
        EXPECT_EQ(s.Text("Tabelle der Steinform") != nullptr, f.bSieb) << f.art;
        EXPECT_EQ(e.Text("Massenverteilung gemäß  Kategorie:") != nullptr, !f.bSieb) << f.art;
        EXPECT_EQ(s.Text("Massenverteilung gemäß  Kategorie:") != nullptr, !f.bSieb) << f.art;
    }
    // every line of the pages' content with the pen of width 5
    CVersuch v = WBSMassenVersuch();
    SSeite e(v, 1);
    const SAufruf* pKopf = e.Text("Nr.");
    ASSERT_NE(pKopf, nullptr);
    size_t nDuenn = 0;
    for (const SAufruf* a : e.dc.Rec().Finde("LineTo"))
        nDuenn += a->pen.lopnWidth.x == 5;
    EXPECT_GT(nDuenn, 300u);
}

TEST(SeiteWBS, Siebtabelle)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = WBSSiebVersuch();
    // 22.4 without ri: left out, the rows close up
    v.SetFeldTeil(26, 12, "@0.0@3.9@32.6@43.3@16.6@3.2@0.2@0.0@@0.1");
    v.SetFeldTeil(26, 10, "> 360@360@250@180@125@90@63@45@31.5@22.4@< 22.4");
    SSeite s(v, 1);
    const int x = xT, y = yT - 1000;
    auto zeile = [&](int i) { return y - 800 - 320 * i; };
    // rows: 360, 250, 180, 125, 90, 63, 45, 31.5, pan (the oversize and 22.4 have no ri)
    EXPECT_EQ(s.TextAn(x + 1050, zeile(0)), "360");
    EXPECT_TRUE(s.TexteBei(x + 1290, zeile(0)).empty());
    EXPECT_EQ(s.TextAn(x + 1050, zeile(7)), "31");
    EXPECT_EQ(s.TextAn(x + 1290, zeile(7)), ".5");
    EXPECT_EQ(s.TextAn(x + 1050, zeile(8)), "< 22");
    EXPECT_EQ(s.TextAn(x + 1290, zeile(8)), ".4");
    // running sum of the printed rows; the pan shows no passing share
    EXPECT_EQ(s.TextAn(x + 6516, zeile(1)), "3.9");
    EXPECT_EQ(s.TextAn(x + 6516, zeile(2)), "36.5");
    EXPECT_EQ(s.TextAn(x + 6516, zeile(8)), "99.9");
    EXPECT_EQ(s.TextAn(x + 8216, zeile(7)), "0.1");
    EXPECT_EQ(s.TextAn(x + 8216, zeile(8)), "");
    EXPECT_EQ(s.TextAn(x + 9916, zeile(1)), "0-1");
    // totals under the last row; the frame closes 850 + 320 per row below the top
    EXPECT_EQ(s.TextAn(x + 3116, zeile(9) - 100), "312.3");
    EXPECT_EQ(s.TextAn(x + 4816, zeile(9) - 100), "100.0");
    EXPECT_EQ(s.TextAn(x + 1700, zeile(9) - 100), "Summe:");
    const int yb = y - 850 - 320 * 9;
    EXPECT_TRUE(s.HatLinie(CPoint(x, yb), CPoint(x + 10200, yb)));
    EXPECT_TRUE(s.HatLinie(CPoint(x + 5100, y), CPoint(x + 5100, yb)));
}

TEST(SeiteWBS, KategorieKastenUndSteinformtabelle)
{
    CDiagrammUmgebung umgebung;
    {
        // "CP 90/180": four category sieves, five rows
        STabelle t;
        ZeichneWBSKategorietabelle(&t.dc, 0, 0, "45 90 180 250   ", "0.2 3.6 96.1 100.0 ", "0-5 0-20 90-100 98-100 ",
                                   "ja ja nein ja ");
        EXPECT_EQ(t.Linien(), 5u * 6u + 1u);
        EXPECT_EQ(t.TexteBei(1950, -50), std::vector<std::string>{"Sieb [mm]"});
        EXPECT_EQ(t.TexteBei(1740, -390 * 4 - 50), std::vector<std::string>{"250"});
        EXPECT_EQ(t.TexteBei(6450, -390 * 3 - 50), std::vector<std::string>{"nein"});
        STabelle p;
        ZeichneWBSKategorietabelle(&p.dc, 0, 0, "22.4 ", "", "", "");
        EXPECT_EQ(p.TexteBei(1740, -390 - 50), std::vector<std::string>{"22"});
        EXPECT_EQ(p.TexteBei(1980, -390 - 50), std::vector<std::string>{".4"});
        STabelle leer;
        ZeichneWBSKategorietabelle(&leer.dc, 0, 0, "", "", "", "");
        EXPECT_EQ(leer.Linien(), 6u + 1u); // the heading row only
    }
    struct SFall {
        const char* urteil;
        const char* text;
    } faelle[] = {{"1", "ja"}, {"2", "nein"}, {"", ""}, {"3", ""}};
    for (const SFall& f : faelle) {
        STabelle t;
        ZeichneWBSSteinformKasten(&t.dc, 0, 0, std::string("LT A@60@7@11.7@20@") + f.urteil + "@");
        const auto a = t.TexteBei(7250, -390 * 4 - 50);
        EXPECT_EQ(a.empty() ? std::string() : a[0], f.text) << f.urteil;
        EXPECT_EQ(t.TexteBei(3500, -50), std::vector<std::string>{"LT A"});
        EXPECT_EQ(t.TexteBei(1000, -390 * 4 - 50), std::vector<std::string>{"60"});
    }

    // page F: 230 numbered rows in 80, 80 and 70; rows 221 to 230 only numbered
    CVersuch v = WBSSiebVersuch();
    SSeite s(v, 2);
    const int yt = yT - 1200;
    EXPECT_EQ(s.TextAn(L + 300 + 450, yt), "1");
    EXPECT_EQ(s.TextAn(L + 300 + 1500, yt), "30.0");
    EXPECT_EQ(s.TextAn(L + 5800 + 450, yt), "81");
    EXPECT_EQ(s.TextAn(L + 11300 + 450, yt - 240 * 69), "230");
    EXPECT_EQ(s.TextAn(L + 11300 + 1500, yt - 240 * 59), "");
    EXPECT_EQ(s.TextAn(L + 300 + (3650 + 4700) / 2, yt - 240 * 9), "ja");
    EXPECT_EQ(s.TextAn(L + 300 + (3650 + 4700) / 2, yt - 240 * 8), "nein");
    EXPECT_TRUE(s.HatLinie(CPoint(L + 11300, yt - 240 * 70 - 50), CPoint(L + 11300 + 4720, yt - 240 * 70 - 50)));
}

TEST(SeiteWBS, Massenuebersicht)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = WBSMassenVersuch();
    SSeite s(v, 1);
    const int x = L + 1300, y = T - 5200;
    auto zeile = [&](int r) { return y - 390 * r - 50; };
    EXPECT_EQ(s.TextAn(x + 2950, zeile(1)), "0.0 - 2.00 kg");
    EXPECT_EQ(s.TextAn(x + 4450, zeile(4)), "4950.33 kg");
    EXPECT_EQ(s.TextAn(x + 2950, zeile(5)), "Schlecht geformt in kg");
    EXPECT_EQ(s.TextAn(x + 4450, zeile(5)), "412.50 kg");
    EXPECT_EQ(s.TextAn(x + 7450, zeile(5)), "\xA3 20"); // "≤ 20", as every page writes it
    EXPECT_EQ(s.TextAn(x + 7450, zeile(6)), "");        // "." is no requirement
    EXPECT_EQ(s.TextAn(x + 8950, zeile(6)), "");
    EXPECT_EQ(s.TextAn(x + 5950, zeile(6)), "9.55");
    EXPECT_EQ(s.TextAn(x + 5950, zeile(0)), "Ist [%]");
    EXPECT_TRUE(s.HatLinie(CPoint(x, y - 2730), CPoint(x + 9100, y - 2730)));
    // shape category "keine": the shape rows stay without text
    v.SetFeldTeil(26, 14, "2.00 10.00 60.00 120.00 . . ");
    v.SetFeldTeil(26, 3, "0");
    SSeite k(v, 1);
    EXPECT_TRUE(k.TexteBei(x + 5950, zeile(5)).empty());
    EXPECT_NE(k.Text("keine"), nullptr);
}

TEST(SeiteWBS, SteintabelleKopfZeilenUndBereiche)
{
    CDiagrammUmgebung umgebung;
    {
        STabelle t;
        ZeichneWBSSteinKopf(&t.dc, 0, 0, "25.00 100.00 300.00 1000.00 x y ");
        const auto g = SteinSpalten(0);
        EXPECT_EQ(t.TexteBei(g[1] + 50, 550), std::vector<std::string>{" <"});
        EXPECT_EQ(t.TexteBei(g[2] - 50, 300), std::vector<std::string>{"25 kg"});
        EXPECT_EQ(t.TexteBei(g[2] + 50, 550), std::vector<std::string>{"25 -"});
        EXPECT_EQ(t.TexteBei(g[3] - 50, 300), std::vector<std::string>{"100 kg"});
        EXPECT_EQ(t.TexteBei(g[4] + 50, 550), std::vector<std::string>{"300 -"});
        EXPECT_EQ(t.TexteBei(g[5] - 50, 300), std::vector<std::string>{"1000 kg"});
        EXPECT_EQ(t.TexteBei(g[5] + 50, 550), std::vector<std::string>{" >"});
        EXPECT_EQ(t.TexteBei(g[6] - 50, 300), std::vector<std::string>{"1000 kg"});
        STabelle k;
        ZeichneWBSSteinKopf(&k.dc, 0, 0, "2.50"); // missing limits print without numbers
        EXPECT_EQ(k.TexteBei(g[2] - 50, 300), std::vector<std::string>{"2.5 kg"});
        EXPECT_EQ(k.TexteBei(g[3] - 50, 300), std::vector<std::string>{" kg"});
    }
    struct SFall {
        const char* eintrag;
        int nSpalte; // column edge the mass ends at, -1: no mass
    } faelle[] = {{"12.50_3", 5}, {"1.20_0", 2},  {"300.00_4", 6}, {"_", -1},       {"5.00_-1", -1},
                  {"5.00_9", -1}, {"5.00_x", -1}, {"5.00_", -1},   {"5.00_12", -1}, {"", -1}};
    for (const SFall& f : faelle) {
        STabelle t;
        ZeichneWBSSteinZeile(&t.dc, 0, 0, "7", f.eintrag, "40", "12", "");
        const auto g = SteinSpalten(0);
        EXPECT_EQ(t.TexteBei(g[1] - 50, 0), std::vector<std::string>{"7"});
        EXPECT_EQ(t.TexteBei(g[7] - 50, 0), std::vector<std::string>{"40"});
        size_t nMassen = 0;
        for (int c = 2; c <= 6; ++c)
            nMassen += t.TexteBei(g[c] - 50, 0).size();
        EXPECT_EQ(nMassen, f.nSpalte < 0 ? 0u : 1u) << f.eintrag;
        if (f.nSpalte >= 0) {
            EXPECT_EQ(t.TexteBei(g[f.nSpalte] - 50, 0).size(), 1u) << f.eintrag;
        }
    }

    // page E: stones 1 to 25 and 26 to 50; page F: 51 to 140 and 141 to 220 with the sums
    CVersuch v = WBSMassenVersuch();
    SSeite e(v, 1), f(v, 2);
    const int ytE = T - 5200 - 13560, ytF = T - 5200 - 700;
    EXPECT_EQ(e.TextAn(L + 300 + 450, ytE), "1");
    EXPECT_EQ(e.TextAn(L + 300 + 450, ytE - 230 * 24), "25");
    EXPECT_EQ(e.TextAn(L + 9400 + 450, ytE), "26");
    EXPECT_EQ(e.TextAn(L + 9400 + 450, ytE - 230 * 24), "50");
    EXPECT_TRUE(e.TexteBei(L + 9400 + 450, ytE - 230 * 25).empty());
    EXPECT_EQ(e.Text("Masse gesamte Probe [kg]:"), nullptr);
    EXPECT_EQ(f.TextAn(L + 300 + 450, ytF), "51");
    EXPECT_EQ(f.TextAn(L + 300 + 450, ytF - 230 * 89), "140");
    EXPECT_EQ(f.TextAn(L + 9400 + 450, ytF), "141");
    EXPECT_EQ(f.TextAn(L + 9400 + 450, ytF - 230 * 79), "220");
    const int yc = ytF - 230 * 80 - 50;
    EXPECT_TRUE(f.HatLinie(CPoint(L + 9400, yc), CPoint(L + 9400 + 8500, yc)));
    const auto g = SteinSpalten(L + 9400);
    EXPECT_EQ(f.TextAn(g[1] - 50, yc - 330), "+ Staub ");
    EXPECT_EQ(f.TextAn(g[2] - 50, yc - 330), "4.20");
    EXPECT_EQ(f.Texte("Masse gesamte Probe [kg]:").size(), 1u);
    EXPECT_EQ(f.Text("Masse gesamte Probe [kg]:")->punkte[0], CPoint(g[1] + 150, yc - 930));
}

TEST(SeiteWBS, SummenUndNachkommaNullen)
{
    struct SFall {
        const char* gesamt;
        const char* text;
    } faelle[] = {{"1234.50", "1234.5"}, {"1200.00", "1200"}, {"1200", "1200"}, {"0.00", "0"}, {"", ""},
                  {"12.05", "12.05"}};
    for (const SFall& f : faelle)
        EXPECT_EQ(OhneNachkommaNullen(f.gesamt), f.text) << f.gesamt;
    STabelle t;
    ZeichneWBSSteinSummen(&t.dc, 0, 0, "1.00 2.00 3.00 4.00 5.00", "0.50", "1.50 2.00 3.00 4.00 5.00", "1234.50",
                          "7.25");
    const auto g = SteinSpalten(0);
    EXPECT_EQ(t.TexteBei(g[1] + 3000, -930), std::vector<std::string>{"1234.5"});
    EXPECT_EQ(t.TexteBei(g[6] - 50, -50), std::vector<std::string>{"5.00"});
    EXPECT_EQ(t.TexteBei(g[2] - 50, -610), std::vector<std::string>{"1.50"});
    EXPECT_EQ(t.TexteBei(g[9] - 50, -50), std::vector<std::string>{"7.25"});
}

TEST(SeiteWBS, SchlechteEingaben)
{
    CDiagrammUmgebung umgebung;
    // 1,000 stone entries with odd bands, no limits, items missing: the pages print what they can
    CVersuch v = WBSMassenVersuch();
    std::string eintraege;
    const char* baender[] = {"-1", "9", "x", "2", ""};
    for (int i = 0; i < 1000; ++i)
        eintraege += "1.00_" + std::string(baender[i % 5]) + " ";
    v.SetFeldTeil(26, 10, eintraege);
    v.SetFeldTeil(26, 14, "");
    v.SetFeldTeil(26, 7, "");
    for (int n : {1, 2}) {
        SSeite s(v, n);
        size_t nMassen = 0;
        for (const SAufruf* a : s.Texte("1.00"))
            nMassen += a != nullptr;
        EXPECT_EQ(nMassen, n == 1 ? 10u : 34u); // every fifth stone has band 2
        EXPECT_EQ(s.Text("221"), nullptr);
    }
    CVersuch kurz;
    kurz.SetFeldDirekt(26, "1");
    kurz.SetFeldDirekt(29, "[VA_WBS:0]");
    // without values the record prints no armourstone pages; drawn anyway, they print their forms
    EXPECT_TRUE(CDruckSeite::Blaetter(kurz, CDruckSeite::StandardBereich()).empty());
    SSeiteAllein e(kurz, 'E'), f(kurz, 'F');
    EXPECT_NE(e.Text("Siebtabelle"), nullptr);
    EXPECT_NE(f.Text("230"), nullptr);
    CVersuch leer;
    leer.SetFeldDirekt(29, "[VA_WBS:0]");
    SSeiteAllein m(leer, 'F');
    EXPECT_NE(m.Text("Masse gesamte Probe [kg]:"), nullptr);
}

// A damaged stone (its mass, length or thickness no number) leaves the sum of the badly shaped
// stones empty under the last stone, as it leaves the shares and the verdict: the sum would be
// one of the other stones alone.
TEST(SeiteWBS, BeschaedigterSteinOhneSummeDerSchlechtGeformten)
{
    CDiagrammUmgebung umgebung;
    CVersuch gut = WBSMassenVersuch();
    double dSchlecht = 0;
    const std::string schlecht = gut.GetFeldTeil(26, 7);
    for (int i = 0, n = StrAnzahlFelder(schlecht, '@'); i < n; ++i)
        dSchlecht += ZahlAtof(StrGetFeld(schlecht, '@', i));
    const std::string summe = ZahlFormat(dSchlecht, 2);
    SSeite s(gut, 2);
    ASSERT_NE(s.Text(summe), nullptr) << summe;
    for (int nTeil : {1, 5, 6}) {
        SCOPED_TRACE(nTeil);
        CVersuch v = WBSMassenVersuch();
        std::string liste = v.GetFeldTeil(26, nTeil);
        const size_t p = liste.find('@');
        liste.replace(0, p, "abc"); // the first stone's value damaged
        v.SetFeldTeil(26, nTeil, liste);
        SSeite b(v, 2);
        EXPECT_NE(b.Text("Masse gesamte Probe [kg]:"), nullptr);
        EXPECT_EQ(b.Text(summe), nullptr);
    }
}

namespace
{
// The record with one value of field 26 replaced: stone nStein of item 1, 5 or 6, or item 4.
CVersuch MitWert(CVersuch v, int nItem, int nStein, const std::string& wert)
{
    if (nStein < 0) {
        v.SetFeldTeil(26, nItem, wert);
        return v;
    }
    std::string liste = v.GetFeldTeil(26, nItem);
    StrSetFeld(liste, '@', nStein, wert);
    v.SetFeldTeil(26, nItem, liste);
    return v;
}
struct SSchaden {
    const char* name;
    int nItem, nStein;
    const char* wert;
};
} // namespace

// Size kind, page E: beside a stored length or thickness that is no number or negative (an edit
// after the sheet's last OK) the stone-shape box prints no counts, share or verdict, which belong
// to the other stones; its category and requirement stay. Corrected, the box is as before.
TEST(SeiteWBS, SteinformKastenNebenBeschaedigterLaenge)
{
    CDiagrammUmgebung umgebung;
    const int x = xT + 9000, y4 = yT - 7000 - 390 * 4 - 50;
    const SSchaden faelle[] = {
        {"unveraendert", 5, 0, "30.0"},    {"Laenge keine Zahl", 5, 0, "abc"},
        {"Laenge negativ", 5, 3, "-31.0"}, {"Dicke 16 Stellen", 6, 1, "1234567890123456"},
        {"Dicke nan", 6, 59, "nan"},       {"korrigiert", 6, 59, "15.0"},
    };
    for (const SSchaden& f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = MitWert(WBSSiebVersuch(), f.nItem, f.nStein, f.wert);
        const bool bMangel = LiesGespeicherteZahl(f.wert) != EGespeicherteZahl::Zahl;
        SSeite s(v, 1);
        EXPECT_EQ(s.TextAn(x + 3500, yT - 7000 - 50), "LT A");
        EXPECT_EQ(s.TextAn(x + 5750, y4), "20");
        EXPECT_EQ(s.TextAn(x + 1000, y4), bMangel ? "" : "60");
        EXPECT_EQ(s.TextAn(x + 2750, y4), bMangel ? "" : "7");
        EXPECT_EQ(s.TextAn(x + 4250, y4), bMangel ? "" : "11.7");
        EXPECT_EQ(s.TextAn(x + 7250, y4), bMangel ? "" : "ja");
    }
}

// Mass kind beside a damaged stone or dust: page F prints no band sums and no total, page E no
// measured curve in its diagram, since both would be the other stones'. The stored input (the
// dust) still prints. Corrected, both are as before.
TEST(SeiteWBS, BeschaedigterSteinOhneSummenUndKurve)
{
    CDiagrammUmgebung umgebung;
    const SSchaden faelle[] = {
        {"unveraendert", 1, 0, "1.50"},     {"Masse keine Zahl", 1, 3, "abc"},
        {"Masse negativ", 1, 7, "-5.00"},   {"Masse 16 Stellen", 1, 0, "1234567890123456"},
        {"Laenge keine Zahl", 5, 9, "abc"}, {"Dicke negativ", 6, 2, "-12"},
        {"Staub keine Zahl", 4, -1, "abc"}, {"Staub negativ", 4, -1, "-4.20"},
    };
    CVersuch gut = WBSMassenVersuch();
    ASSERT_EQ(gut.GetFeldTeil(26, 1).substr(0, 5), "1.50@") << "the first stone as in the record";
    SSeite gutF(gut, 2);
    const size_t nGutE = SSeite(gut, 1).dc.Rec().Finde("LineTo").size();
    for (const SSchaden& f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = MitWert(gut, f.nItem, f.nStein, f.wert);
        const bool bMangel = LiesGespeicherteZahl(f.wert) != EGespeicherteZahl::Zahl;
        SSeite seiteF(v, 2);
        // a sum may also be a stone's mass in the table: it is there once less
        std::vector<std::string> summen = {OhneNachkommaNullen(v.GetFeldTeil(26, 13))};
        for (int nItem : {11, 12})
            for (int i = 0; i < 5; ++i)
                summen.push_back(StrGetFeld(v.GetFeldTeil(26, nItem), ' ', i));
        for (const std::string& summe : summen) {
            const size_t n = seiteF.Texte(summe).size(), nGut = gutF.Texte(summe).size();
            ASSERT_GT(nGut, 0u) << summe;
            if (bMangel)
                EXPECT_LT(n, nGut) << summe;
            else
                EXPECT_EQ(n, nGut) << summe;
        }
        EXPECT_NE(seiteF.Text(v.GetFeldTeil(26, 4)), nullptr); // the dust as stored

        // page E: the measured curve is some 200 short lines of its own; the page is otherwise the same
        SSeite seiteE(v, 1);
        const size_t nLinien = seiteE.dc.Rec().Finde("LineTo").size();
        if (bMangel)
            EXPECT_LT(nLinien + 100, nGutE);
        else
            EXPECT_EQ(nLinien, nGutE);
    }
}

// With ZELVO_BILDER naming a folder, page E of the mass kind with a damaged stone and with it
// corrected, and page E of the size kind beside a damaged length, are saved there to be looked at.
TEST(SeiteWBS, BilderBeschaedigterStein)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        GTEST_SKIP();
    CDiagrammUmgebung umgebung;
    const struct {
        const char* datei;
        CVersuch v;
    } seiten[] = {
        {"wbs_masse_e_beschaedigt.png", MitWert(WBSMassenVersuch(), 1, 3, "abc")},
        {"wbs_masse_e_korrigiert.png", WBSMassenVersuch()},
        {"wbs_groesse_e_beschaedigt.png", MitWert(WBSSiebVersuch(), 5, 0, "abc")},
    };
    for (const auto& s : seiten) {
        CVersuch v = s.v;
        std::vector<std::unique_ptr<CDruckSeite>> druck;
        ErzeugeDruckseiten(v, druck);
        for (const auto& p : druck) {
            if (p->Seitenbuchstabe() == 'E') {
                EXPECT_TRUE(SeitenBild254(*p).save(QString::fromUtf8(ziel) + "/" + s.datei));
            }
        }
    }
}
