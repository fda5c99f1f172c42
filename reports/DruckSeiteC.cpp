// Page C: the further tests of a record one below the other (crushed surfaces, recycled
// composition, sand equivalent, grains longer than 100 mm), each block below the offset the
// blocks above it reached.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckSeiteBCD.h"
#include "reports/DruckTabelle.h"

#include <algorithm>

// Draws up to four test blocks from one CVersuch record, with y falling down the page and 100
// units to the millimetre. ZeichneSeiteC picks the blocks of the sheet and threads the running
// offset d through ZeichneBlockC, which checks that the test is active and hands over to a drawing
// method. Those methods first work out the rule positions from their anchor and the number or
// height of the rows, then draw the rules and set texts and stored items into boxes between them.
// What they report back as height or offset decides where the next block starts.
std::vector<int> KornklassenInGebrauch(const CVersuch& versuch)
{
    std::vector<int> klassen;
    // Item 20 + k belongs to class k, so if only items 21 and 24 have a part 1, the result is 1
    // and 4. Gaps are allowed, which is why the tables number their rows by position in this list
    // and not by k.
    for (int k = 0; k < 10; ++k)
        if (!StrGetFeld(versuch.GetFeldTeil(20, 20 + k), '@', 1).empty())
            klassen.push_back(k);
    return klassen;
}

// A first class of 0 is ambiguous: it stands for class 0 as well as for no class, and only nAnzahl
// tells them apart. Classes 2, 3 and 5 give 2 and 3, so nErste + i need not be the i-th class in
// use.
void ErmittleKornklassen(const CVersuch& versuch, int& nErste, int& nAnzahl)
{
    const std::vector<int> klassen = KornklassenInGebrauch(versuch);
    nErste = klassen.empty() ? 0 : klassen.front();
    nAnzahl = int(klassen.size());
}

std::string JaNeinText(const std::string& code)
{
    if (code == "1")
        return DruckText(6000, "ja");
    if (code == "2")
        return DruckText(6001, "nein");
    return {};
}

// Returns the offset for the next block. A test that is not active, like a number outside 0 to 3,
// hands d back unchanged, so the next block moves up and no gap is left.
int CDruckSeite::ZeichneBlockC(CDC* pDC, int nBlock, int d)
{
    CVersuch& v = *m_pVersuch;
    switch (nBlock) {
    case 0:
        // always first on its sheet: it stands at its own anchor
        if (!v.IstVersuchsartAktiv("VA_BRUCH"))
            return d;
        // Item 19 selects the table: 0 the one of ZeichneBruchflaechigkeitAlt, 1 the table without
        // the weighing column, any other value the one with it. Both methods return a height and
        // not an offset, hence the added d.
        if (const int nLayout = v.GetFeldTeilInt(20, 19); nLayout != 0)
            return d + ZeichneBruchflaechigkeit(pDC, nLayout);
        return d + ZeichneBruchflaechigkeitAlt(pDC);
    case 1:
        if (!v.IstVersuchsartAktiv("VA_RCZUS"))
            return d;
        if (v.IstBkRkRcMaterial()) {
            // the short table stands at the running offset too, so it never prints over the
            // crushed-surface table, and a long one pushes the next block down
            const int nHoehe = ZeichneRCZusammensetzungKurz(pDC, d);
            // Height 0 means nothing was drawn. Otherwise at least 4500 is reserved: two one-line
            // rows make a height of 2290, so 4500 holds; eight make 4210, and 4210 + 300 = 4510
            // takes over.
            return nHoehe > 0 ? d + std::max(4500, nHoehe + 300) : d;
        } else {
            // This method returns the new offset with d already in it, unlike the short table
            // above, so d must not be added again.
            const int dNeu = ZeichneRCZusammensetzung(pDC, d);
            return dNeu != d ? dNeu + 300 : d; // a composition that drew nothing leaves no gap
        }
    case 2:
        return v.IstVersuchsartAktiv("VA_SANDEQ") ? ZeichneSandaequivalent(pDC, d) + 300 : d;
    case 3:
        return v.IstVersuchsartAktiv("VA_100MM") ? ZeichneLaenger100(pDC, d) + 300 : d;
    default:
        return d;
    }
}

// The 500 has to match the y0 + 500 and yT + 500 at which the drawing methods set these headings;
// change one and the other must follow.
int CDruckSeite::UeberAnkerC(int nBlock) const
{
    // the headings of the crushed surfaces and of the full composition table stand 500 above
    // the block's anchor; the short table and the other blocks start with their heading there
    if (nBlock == 0)
        return 500;
    if (nBlock == 1 && m_pVersuch && !m_pVersuch->IstBkRkRcMaterial())
        return 500;
    return 0;
}

void CDruckSeite::ZeichneSeiteC(CDC* pDC)
{
    // this sheet's blocks, the first of them with its heading clear of the header
    const int nVon = std::clamp(m_blatt.nVon, 0, ANZ_BLOECKE_C);
    // A negative nBis means up to the last block. The lower bound nVon keeps the range valid: nVon
    // 2 with nBis 1 becomes 2 to 2 and draws nothing, while 1 to 3 draws blocks 1 and 2.
    const int nBis = m_blatt.nBis < 0 ? ANZ_BLOECKE_C : std::clamp(m_blatt.nBis, nVon, ANZ_BLOECKE_C);
    // Must run before the loop, because the drawing methods take their anchors from the members at
    // the moment they draw.
    VerschiebeBloecke(KopfVersatz(m_ptWeitere.y + UeberAnkerC(nVon)));
    int d = 0;
    for (int b = nVon; b < nBis; ++b)
        d = ZeichneBlockC(pDC, b, d);
}

namespace
{
// The requirement parts of "VA_BRUCH" in display form (one decimal); empty without one.
std::string BruchAnforderung(const CVersuch& v, int nTeil)
{
    return FormatAnforderungText(StrGetFeld(v.GetNebenpruefung("VA_BRUCH"), '|', nTeil), 1);
}

// The name of size class k: layout 0 keeps them "¿"-separated in item 8; the dialogs write
// them "@"-separated to item 18, which layout 0 takes when item 8 is empty.
std::string KlassenName(const CVersuch& v, int k, bool bAlt)
{
    // The fallback to item 18 is for the whole list only. Once item 8 holds anything, a class
    // without a name in it stays nameless.
    if (bAlt) {
        const std::string alt = v.GetFeldTeil(20, 8);
        if (!alt.empty())
            return StrGetFeld(alt, '\xBF', k);
    }
    return StrGetFeld(v.GetFeldTeil(20, 18), '@', k);
}
} // namespace

// Draws the table of layout 1 or 2 at m_ptBruch and returns the height it takes up. The body grows
// by 350 for each class in use; the head and the four result rows are fixed.
int CDruckSeite::ZeichneBruchflaechigkeit(CDC* pDC, int nLayout)
{
    const CVersuch& v = *m_pVersuch;
    const bool bLayout2 = nLayout != 1;
    const std::vector<int> klassen = KornklassenInGebrauch(v);
    const int nAnzahl = int(klassen.size());
    const int x0 = m_ptBruch.x, y0 = m_ptBruch.y;

    // the weighing column of layout 2 ends 1.5 mm inside the frame (at 17750 its rule stood
    // 0.5 mm from the frame and read as a double line)
    static constexpr int kSpalten[15] = {-300,  1300,  2900,  4200,  5350,  6650,  7800, 9100,
                                         10250, 11550, 12700, 14000, 15150, 16450, 17650};
    // Index of the horizontal rule at which each vertical rule begins. The rules with 3 part [g]
    // from [M%] and so start only at the units row; rule 11 starts one band down, leaving the top
    // heading over both columns between X[10] and X[12] undivided.
    static constexpr int kStart[15] = {0, 0, 0, 3, 0, 3, 0, 3, 0, 3, 0, 1, 0, 0, 0};
    int X[15];
    for (int i = 0; i < 15; ++i)
        X[i] = x0 + kSpalten[i];
    // Bottom of the class rows: 350 for each class plus 100 of slack below Y[4]. Three classes put
    // it at y0 - 2750, and the last rule at y0 - 4370.
    const int r5 = y0 - 1700 - 350 * nAnzahl;
    const int Y[10] = {y0, y0 - 550, y0 - 900, y0 - 1250, y0 - 1600, r5, r5 - 390, r5 - 780, r5 - 1200, r5 - 1620};

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    CDruckTabelle tab;
    tab.m_pDC = pDC;
    // Leaving out the fifteenth rule removes the weighing column. Everything written to the right
    // of X[13] depends on bLayout2 for the same reason.
    tab.m_nSpalten = bLayout2 ? 15 : 14;
    tab.m_nZeilen = 10;
    tab.m_pX = X;
    tab.m_pY = Y;
    tab.m_pStartZeile = kStart;
    tab.m_nEinzug = 100;
    tab.ZeichneLinien();

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(X[0], Y[0] + 500, DruckText(5006, "Bruchflächigkeit"));

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    // Row i carries class klassen[i]. The value loop further down walks the same list with the
    // same step of 350, which keeps names and numbers on one line.
    for (int i = 0; i < nAnzahl; ++i)
        TextImKasten(pDC, CRect(X[0] + 50, Y[4] - 40 - 350 * i, X[1] - 50, Y[4] - 390 - 350 * i),
                     KlassenName(v, klassen[size_t(i)], false));
    tab.SchreibeSpalte(1, 2, 0, DruckText(7510, "Menge aus\tSieblinie\tM1"));
    tab.SchreibeFolge(2, 4, 0, 2, 0,
                      DruckText(7511, "vollst. gebr.\ttw. gebr.\tSonstige\tvollst. gerundet\tgebr. Oberfl."));
    tab.SchreibeFolge(2, 4, 1, 2, 0, "> 90 %\t50 - 90 %\t10 - 50 %\t< 10 %");
    tab.SchreibeZeile(10, 11, 1, "10-100 %\t> 50 %");
    tab.SchreibeFolge(2, 4, 2, 2, 0, "Mtc\tMpc\tMop\tMtr");
    tab.SchreibeZeile(0, 1, 3, "mm\t[g]\t[g]\t[M%]\t[g]\t[M%]\t[g]\t[M%]\t[g]\t[M%]\t[M%]\t[M%]\t[g]\t[g]");
    tab.SchreibeSpalte(12, 13, 0, DruckText(7514, "Summe"));
    tab.SchreibeSpalte(12, 13, 2, "MXX");

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    tab.SchreibeLinks(0, 0, DruckText(7515, "Kornklasse"));
    tab.SchreibeLinks(0, 5, DruckText(7516, "Summe:"));
    if (bLayout2) {
        tab.SchreibeLinks(0, 6, DruckText(7519, "Gewichtete"));
        tab.SchreibeLinks(1, 6, DruckText(7520, "gem. Werte:"));
    } else {
        tab.SchreibeLinks(0, 6, DruckText(7517, "Ergebnis"));
        tab.SchreibeLinks(1, 6, DruckText(7518, "ganzz. ger.:"));
    }
    tab.SchreibeLinks(0, 7, DruckText(7521, "Sollwert:"));
    tab.SchreibeLinks(0, 8, DruckText(7522, "Erfüllt:"));
    if (bLayout2) {
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        tab.SchreibeSpalte(13, 14, 0, DruckText(6178, "Einwaage"));
    }

    // one row per class in use, each under its own name
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&m_aFont[2]);
    // Pairs of "@"-part and the rule the number ends at; the cell lies between that rule and the
    // one before. The pair 13, 2 puts part 13 between X[1] and X[2], in a box from x0 + 1360 to x0
    // + 2800.
    static constexpr int kTeilZuLinie[13][2] = {{13, 2}, {7, 3},  {8, 4},  {5, 5},   {6, 6},  {3, 7},  {4, 8},
                                                {1, 9},  {2, 10}, {9, 11}, {10, 12}, {0, 13}, {11, 14}};
    int y = Y[4] - 80;
    for (int k : klassen) {
        const std::string zeile = v.GetFeldTeil(20, 20 + k);
        for (const auto& tl : kTeilZuLinie)
            if (tl[1] < 14 || bLayout2)
                ZahlImKasten(pDC, CRect(X[tl[1] - 1] + 60, y, X[tl[1]] - 100, y - 350), StrGetFeld(zeile, '@', tl[0]));
        y -= 350;
    }
    // Pairs of field 20 item and right-hand rule, as above, for the totals row. Item 43 at rule 14
    // has no layout check here, unlike the class rows.
    static constexpr int kSummen[7][2] = {{42, 2}, {38, 3}, {39, 5}, {40, 7}, {41, 9}, {37, 13}, {43, 14}};
    for (const auto& s : kSummen)
        ZahlImKasten(pDC, CRect(X[s[1] - 1] + 60, Y[5] - 40, X[s[1]] - 100, Y[6]), v.GetFeldTeil(20, s[0]));
    // The results end 450 before their rule instead of 100, so they stand further in than the
    // totals above them.
    static constexpr int kErgebnisse[6][2] = {{33, 4}, {32, 6}, {35, 8}, {31, 10}, {36, 11}, {34, 12}};
    for (const auto& e : kErgebnisse)
        ZahlImKasten(pDC, CRect(X[e[1] - 1] + 60, Y[6] - 40, X[e[1]] - 450, Y[7]), v.GetFeldTeil(20, e[0]));

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    static constexpr int kErfuellt[5][2] = {{6, 4}, {5, 6}, {4, 8}, {3, 10}, {7, 12}};
    for (const auto& e : kErfuellt)
        TextImKasten(pDC, CRect(X[e[1]] - 1050, Y[8] - 40, X[e[1]] - 50, Y[9]), JaNeinText(v.GetFeldTeil(20, e[0])));
    pDC->SelectObject(&m_aFont[4]);
    // These are parts of the requirement text, not items of field 20, and they run in another
    // order than the verdicts above: at rule 4 part 5 belongs to verdict item 6, at rule 10 part 2
    // to item 3.
    static constexpr int kSoll[5][2] = {{5, 4}, {6, 6}, {7, 8}, {2, 10}, {1, 12}};
    for (const auto& s : kSoll)
        ZeichneAnforderungImKasten(pDC, CRect(X[s[1]] - 1050, Y[7] - 40, X[s[1]] - 50, Y[8]),
                                   BruchAnforderung(v, s[0]));
    // The last rule lies 3320 + 350 per class below y0, so 1180 stay free under the table.
    return 4500 + 350 * nAnzahl;
}

// Draws the layout 0 table with a three-line result below it, and returns the height of both. The
// rounding classes run from < 10 % up to > 90 % here, while the other table runs the opposite way.
int CDruckSeite::ZeichneBruchflaechigkeitAlt(CDC* pDC)
{
    const CVersuch& v = *m_pVersuch;
    const std::vector<int> klassen = KornklassenInGebrauch(v);
    const int nAnzahl = int(klassen.size());
    const int x0 = m_ptBruch.x, y0 = m_ptBruch.y;
    static constexpr int kSpalten[12] = {0, 1900, 3500, 5000, 6300, 7800, 9100, 10600, 11900, 13400, 14700, 16900};
    int X[12];
    for (int i = 0; i < 12; ++i)
        X[i] = x0 + kSpalten[i];
    int Y[7];
    Y[0] = y0;
    Y[1] = y0 - 1600;
    // With no class in use the body shrinks to the 100 of slack, and the four rows below it move
    // up accordingly.
    Y[2] = Y[1] - 350 * nAnzahl - 100;
    Y[3] = Y[2] - 390;
    Y[4] = Y[3] - 390;
    Y[5] = Y[4] - 420;
    Y[6] = Y[5] - 420;

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    for (int yi : Y) {
        pDC->MoveTo(X[0], yi);
        pDC->LineTo(X[11], yi);
    }
    auto senkrecht = [&](int x, int yVon) {
        pDC->MoveTo(x, yVon);
        pDC->LineTo(x, Y[6]);
    };
    for (int i : {0, 1, 2, 4, 6, 10, 11})
        senkrecht(X[i], Y[0]);
    // These rules only part [g] from [M.-%], so they start at the units line and leave the class
    // headings above undivided.
    for (int i : {3, 5, 7, 9})
        senkrecht(X[i], y0 - 1300);
    // Rule 8 parts two classes that share the heading between X[6] and X[10], so it begins below
    // that heading.
    senkrecht(X[8], y0 - 550);

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    for (int i = 0; i < nAnzahl; ++i)
        pDC->TextOut(x0 + 950, Y[1] - 40 - 350 * i, KlassenName(v, klassen[size_t(i)], true));

    TextMitteZwischen(pDC, X[2], X[4], y0 - 60, DruckText(6204, "vollrundflächig"));
    TextMitteZwischen(pDC, X[6], X[10], y0 - 60, DruckText(6205, "bruchflächig"));
    TextMitteZwischen(pDC, X[1], X[2], y0 - 850, DruckText(6178, "Einwaage"));
    TextMitteZwischen(pDC, X[1], X[2], y0 - 1250, "[g]");
    static const char* const kKlassen[4] = {"  < 10%", "  10% - 50%", "  50% - 90%", "  > 90%"};
    for (int p = 0; p < 4; ++p) {
        // Each class takes two columns: p = 0 uses X[2] to X[4], p = 3 uses X[8] to X[10].
        const int a = 2 + 2 * p;
        TextMitteZwischen(pDC, X[a], X[a + 2], y0 - 550, DruckText(6207, "gebrochene"));
        TextMitteZwischen(pDC, X[a], X[a + 2], y0 - 850, DruckText(6208, "Oberfläche") + kKlassen[p]);
        TextMitteZwischen(pDC, X[a], X[a + 1], y0 - 1250, "[g]");
        TextMitteZwischen(pDC, X[a + 1], X[a + 2], y0 - 1250, "[M.-%]");
    }
    pDC->TextOut(x0 + 15800, y0 - 60, DruckText(6215, "gebr. Oberfläche"));
    pDC->TextOut(x0 + 15800, y0 - 550, DruckText(6216, "Summe"));
    pDC->TextOut(x0 + 15800, y0 - 850, "10% - 100%");
    pDC->TextOut(x0 + 15800, y0 - 1250, "[M.-%]");

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(X[1] - 100, Y[2] - 80, DruckText(6217, "Gesamt:"));
    pDC->TextOut(X[1] - 100, Y[3] - 80, DruckText(6220, "Anteil:"));
    pDC->TextOut(X[1] - 100, Y[4] - 80, DruckText(6218, "Sollwert:"));
    pDC->TextOut(X[1] - 100, Y[5] - 80, DruckText(6219, "Sollw. erfüllt?"));

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(x0, y0 + 500, DruckText(5006, "Bruchflächigkeit"));

    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->SelectObject(&m_aFont[0]);
    // the left of the cell a right-aligned text ending at xr stands in
    auto links = [&](int xr) {
        int l = X[0];
        for (int xi : X)
            if (xi < xr - 100)
                l = xi;
        return l + 60;
    };
    int y = Y[1] - 40;
    for (int k : klassen) {
        const std::string zeile = v.GetFeldTeil(20, 20 + k);
        // Parts 0 to 8 follow the column order, so t alone gives the cell. Part 9 goes to the
        // wider last column with a larger right margin.
        for (int t = 0; t < 9; ++t)
            ZahlImKasten(pDC, CRect(X[1 + t] + 60, y, X[2 + t] - 100, y - 350), StrGetFeld(zeile, '@', t));
        ZahlImKasten(pDC, CRect(X[10] + 60, y, X[11] - 500, y - 350), StrGetFeld(zeile, '@', 9));
        y -= 350;
    }
    // totals and shares under the column of their class (sum, < 10 %, 10-50 %, 50-90 %, > 90 %)
    static constexpr int kSummen[5][2] = {{37, 2}, {41, 3}, {40, 5}, {39, 7}, {38, 9}};
    for (const auto& s : kSummen)
        ZahlImKasten(pDC, CRect(X[s[1] - 1] + 60, Y[2] - 40, X[s[1]] - 100, Y[3]), v.GetFeldTeil(20, s[0]));
    // The second number is the right edge relative to x0, not a rule index. The first four edges
    // are 2800 apart, the width of one class pair, and links finds the left edge for each.
    static constexpr int kAnteile[5][2] = {{31, 5850}, {35, 8650}, {32, 11450}, {33, 14250}, {36, 16450}};
    for (const auto& a : kAnteile)
        ZahlImKasten(pDC, CRect(links(x0 + a[1]), Y[3] - 40, x0 + a[1], Y[4]), v.GetFeldTeil(20, a[0]));
    static constexpr int kErfuellt[4][2] = {{3, 5900}, {4, 8700}, {5, 11500}, {6, 14300}};
    for (const auto& e : kErfuellt)
        TextImKasten(pDC, CRect(links(x0 + e[1]), Y[5] - 40, x0 + e[1], Y[6]), JaNeinText(v.GetFeldTeil(20, e[0])));

    pDC->SelectObject(&m_aFont[5]);
    // Again requirement parts, matched to the verdicts by column: part 2 with item 3, 7 with 4, 6
    // with 5 and 5 with 6. Part 1 with item 7 follows below the table.
    static constexpr int kSoll[4][2] = {{2, 6000}, {7, 8800}, {6, 11600}, {5, 14400}};
    for (const auto& s : kSoll)
        ZeichneAnforderungImKasten(pDC, CRect(links(x0 + s[1]), Y[4] - 40, x0 + s[1], Y[5]), BruchAnforderung(v, s[0]));

    // the result below the table: labels ending at X[9], values in the 10 mm after them,
    // each in its box, the requirement in the notation of every page
    for (int i = 0; i < 3; ++i) {
        static constexpr int kText[3] = {6223, 6224, 6225};
        static const char* const kDeutsch[3] = {"gebr. Oberfläche", "Soll", "Soll erfüllt?"};
        static const char* const kZusatz[3] = {" >50% [M.-%]:", " [M.-%]:", ""};
        TextImKasten(pDC, CRect(X[0], Y[6] - 80 - 350 * i, X[9], Y[6] - 430 - 350 * i),
                     DruckText(kText[i], kDeutsch[i]) + kZusatz[i]);
    }
    pDC->SelectObject(&m_aFont[0]);
    // Box of the first result line. Requirement and verdict reuse it 350 and 700 lower, in step
    // with the labels set above.
    const CRect wert(X[9] + 100, Y[6] - 80, x0 + 14500, Y[6] - 430);
    WertImKasten(pDC, wert, v.GetFeldTeil(20, 34));
    ZeichneAnforderungImKasten(pDC, CRect(wert.left, wert.top - 350, wert.right, wert.bottom - 350),
                               BruchAnforderung(v, 1));
    TextImKasten(pDC, CRect(wert.left, wert.top - 700, wert.right, wert.bottom - 700),
                 JaNeinText(v.GetFeldTeil(20, 7)));
    // The last result line ends 4450 + 350 per class below y0, which leaves 550 before the next
    // block.
    return 5000 + 350 * nAnzahl;
}

namespace
{
// The height of a composition row in font 0: two lines for a name that needs more than one
// at its size (it is set smaller or cut only beyond two).
int ZeilenhoeheName(CDC* pDC, const std::string& name, int nBreite)
{
    // The break is measured on pDC, so font 0 must already be selected; with another font the row
    // heights would not fit the names as printed.
    return BrichText(pDC, name, nBreite).size() > 1 ? 660 : 320;
}

void KopfText(CDC* pDC, const std::string& text, int l, int t, int r, int b)
{
    // DrawText needs the alignment TA_LEFT | TA_TOP and takes the font in force, so both have to
    // be set before the call.
    CRect rc(l, t, r, b);
    pDC->DrawText(text, &rc, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
}
} // namespace

// Returns the new offset, or d itself when item 0 of field 15, the total mass, is empty; the
// caller takes an unchanged d as nothing drawn.
int CDruckSeite::ZeichneRCZusammensetzung(CDC* pDC, int d)
{
    const CVersuch& v = *m_pVersuch;
    if (v.GetFeldTeil(15, 0).empty())
        return d;
    // One list per column: name, requirement, mass, share, verdict code. Entries 0 to 10 are the
    // material rows, entry 11 is the line below the totals with units of its own.
    std::string aSpalte[5][12];
    for (int s = 0; s < 5; ++s) {
        const std::string liste = v.GetFeldTeil(15, 2 + s);
        const auto teile = StrFelder<12>(liste, '@');
        for (int i = 0; i < 12; ++i)
            aSpalte[s][i] = std::string(teile[size_t(i)]);
    }
    for (std::string& a : aSpalte[1])
        a = FormatAnforderungText(a, 1);

    const int xL = m_ptRCZus.x, yT = m_ptRCZus.y - d;
    const int xA = xL + 8500, xB = xL + 9900, xC = xL + 11700, xD = xL + 13500;
    // a name that needs two lines makes its row taller, and the table with it
    pDC->SelectObject(&m_aFont[0]);
    int aZeileY[11];
    int nMehr = 0;
    for (int i = 0; i <= 10; ++i) {
        // nMehr holds the extra height of the rows above only, so it is raised after the row is
        // placed. If row 2 alone needs two lines, rows 0 to 2 stay at their plain positions and
        // row 3 moves from yT - 1810 to yT - 2150.
        aZeileY[i] = yT - 850 - 320 * i - nMehr;
        nMehr += ZeilenhoeheName(pDC, aSpalte[0][i], 6800) - 320;
    }
    // Eleven rows of 320 below the head end at yT - 4370; yB adds 50 of slack and the extra
    // height.
    const int yA = yT - 850, yB = yT - 4420 - nMehr;

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    for (int y : {yT, yA, yB, yB - 500, yB - 1000, yB - 1500}) {
        pDC->MoveTo(xL, y);
        pDC->LineTo(xD, y);
    }
    for (int x : {xL, xL + 7000, xA, xB, xC, xD}) {
        pDC->MoveTo(x, yT);
        pDC->LineTo(x, yB - 1500);
    }
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(xL, yT + 500, DruckText(6152, "Stoffliche Zusammensetzung"));

    // Sets one entry at height y. Only the name uses nHoehe; the numbers and the verdict stay on
    // the first line of a taller row.
    auto eintrag = [&](int i, int y, int nHoehe) {
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        TextImKasten(pDC, CRect(xL + 100, y, xL + 6900, y - nHoehe), aSpalte[0][i]);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        ZahlImKasten(pDC, CRect(xL + 7100, y, xA - 200, y - 320), aSpalte[2][i]);
        ZahlImKasten(pDC, CRect(xA + 100, y, xB - 200, y - 320), aSpalte[3][i]);
        ZeichneAnforderungImKasten(pDC, CRect(xB + 100, y, xC - 200, y - 320), aSpalte[1][i]);
        pDC->SetTextAlign(TA_CENTER | TA_TOP);
        TextImKasten(pDC, CRect(xC + 100, y, xD - 100, y - 320), JaNeinText(aSpalte[4][i]));
    };
    // Font 0 again, as in the first measuring, so that ZeilenhoeheName returns the heights the
    // positions were built from.
    pDC->SelectObject(&m_aFont[0]);
    for (int i = 0; i <= 10; ++i)
        eintrag(i, aZeileY[i], ZeilenhoeheName(pDC, aSpalte[0][i], 6800));
    // This is 50 above yB, so the totals at y - 100 start 50 below the rule.
    const int y = yA - 3520 - nMehr;
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    ZahlImKasten(pDC, CRect(xL + 7100, y - 100, xA - 200, y - 420), v.GetFeldTeil(15, 0));
    ZahlImKasten(pDC, CRect(xA + 100, y - 100, xB - 200, y - 420), v.GetFeldTeil(15, 1));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(xL + 7000, y - 100, "Summe: ");
    eintrag(11, yB - 1050, 320);

    // KopfText relies on this alignment; the entries before it left the context centred or
    // right-aligned.
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    KopfText(pDC, DruckText(6153, "Material"), xL, yT - 50, xL + 7000, yA);
    KopfText(pDC, DruckText(6154, "Masse\n[g]"), xL + 7000, yT - 50, xA, yA);
    KopfText(pDC, DruckText(6155, "Anteil\n[M.-%]"), xA, yT - 50, xB, yA);
    KopfText(pDC, DruckText(6156, "Anforderung\n[M.-%]"), xB, yT - 50, xC, yA);
    KopfText(pDC, DruckText(6157, "Anforderung\nerfüllt"), xC, yT - 50, xD, yA);
    KopfText(pDC, "[cm³]", xL + 7000, yB - 550, xA, yB - 1000);
    KopfText(pDC, "[cm³/kg]", xA, yB - 550, xB, yB - 1000);
    KopfText(pDC, "[cm³/kg]", xB, yB - 550, xC, yB - 1000);
    // Ends exactly on the lowest rule: 4420 down to yB plus 1500 for the three rows under it.
    return d + 5920 + nMehr;
}

// Returns a height and not an offset, 0 when the total mass is empty. The table grows with its
// entries and has no fixed number of rows.
int CDruckSeite::ZeichneRCZusammensetzungKurz(CDC* pDC, int d)
{
    const CVersuch& v = *m_pVersuch;
    if (v.GetFeldTeil(15, 0).empty())
        return 0;
    struct SEintrag {
        std::string name, masse, anteil;
    };
    std::vector<SEintrag> eintraege;
    // Name, mass and share lie in triples from item 2 on, twenty at most; the last one starts at
    // item 59 and reads up to 61. Triples without a name or a mass are dropped, and the rest close
    // up.
    for (int k = 2; k <= 59; k += 3) {
        SEintrag e{v.GetFeldTeil(15, k), v.GetFeldTeil(15, k + 1), v.GetFeldTeil(15, k + 2)};
        if (!e.name.empty() && !e.masse.empty())
            eintraege.push_back(std::move(e));
    }
    const int xL = m_ptRCZus.x, yT = m_ptRCZus.y - d;
    const int xM = xL + 4000, xR = xL + 6700;
    const int yA = yT - 1220;
    // a name that needs two lines makes its row taller
    pDC->SelectObject(&m_aFont[0]);
    std::vector<int> zeileY, zeileH;
    int yEnde = yA;
    // Positions and heights are fixed before drawing, since the rules drawn first already need the
    // end of the last row.
    for (const SEintrag& e : eintraege) {
        zeileY.push_back(yEnde);
        zeileH.push_back(ZeilenhoeheName(pDC, e.name, 3800));
        yEnde -= zeileH.back();
    }
    const int yB = yEnde - 50;

    CDCZustandKurz zustand(pDC, TRANSPARENT);
    for (int y : {yT, yT - 400, yA, yB}) {
        pDC->MoveTo(xL, y);
        pDC->LineTo(xR, y);
    }
    for (int x : {xL, xR}) {
        pDC->MoveTo(x, yT);
        pDC->LineTo(x, yB);
    }
    // The inner rules start below the title band, which runs across the whole width.
    for (int x : {xM, xM + 1500}) {
        pDC->MoveTo(x, yT - 400);
        pDC->LineTo(x, yB);
    }
    pDC->SelectObject(&m_aFont[0]);
    for (size_t i = 0; i < eintraege.size(); ++i) {
        const int y = zeileY[i];
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        TextImKasten(pDC, CRect(xL + 100, y, xM - 100, y - zeileH[i]), eintraege[i].name);
        pDC->SetTextAlign(TA_RIGHT | TA_TOP);
        ZahlImKasten(pDC, CRect(xM + 100, y, xM + 1400, y - 320), eintraege[i].masse);
        ZahlImKasten(pDC, CRect(xM + 1600, y, xM + 2600, y - 320), eintraege[i].anteil);
    }
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    ZahlImKasten(pDC, CRect(xM + 100, yEnde - 100, xM + 1400, yEnde - 420), v.GetFeldTeil(15, 0));
    ZahlImKasten(pDC, CRect(xM + 1600, yEnde - 100, xM + 2600, yEnde - 420), v.GetFeldTeil(15, 1));
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(xM, yEnde - 100, "Summe: ");

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    KopfText(pDC, DruckText(6148, "Stoffliche Zusammensetzung"), xL, yT - 40, xR, yT - 400);
    KopfText(pDC, DruckText(6149, "Material"), xL, yT - 450, xM, yA);
    KopfText(pDC, DruckText(6150, "Masse\n[g]"), xM, yT - 450, xM + 1500, yA);
    KopfText(pDC, DruckText(6151, "Anteil\n[M.-%]"), xM + 1500, yT - 450, xR, yA);
    // down to the bottom of the totals line (font 0, 330 high) under the ruled table
    return yT - (yEnde - 100 - 330);
}

// Draws the sand equivalent table with its heading at the offset itself, and returns the offset of
// its lowest rule. Positions count from m_ptWeitere, as in the block after it.
int CDruckSeite::ZeichneSandaequivalent(CDC* pDC, int d)
{
    const CVersuch& v = *m_pVersuch;
    const int xL = m_ptWeitere.x, yT = m_ptWeitere.y - d;
    CDCZustand zustand(pDC, -1);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    TextHochTief(pDC, xL, yT, 80, "Sandäquivalent SE<t>F");
    pDC->SelectObject(&m_aFont[0]);
    const int x[4] = {xL, xL + 4000, xL + 5800, xL + 7600};
    const int y[6] = {yT - 500, yT - 1000, yT - 1500, yT - 2000, yT - 2500, yT - 3000};
    ZeichneGitter(pDC, x, 4, y, 6);
    static const char* const kLabels[5] = {"Einzelwerte [%]", "Mittelwert [%]", "Soll [%]", "Eignungsprüfung [%]",
                                           "Anforderung erfüllt"};
    for (int i = 0; i < 5; ++i)
        pDC->TextOut(xL + 200, y[i] - 50, kLabels[i]);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    // nSpalte is the index of the rule at the right of the cell, so 2 and 3 are the two value
    // columns and 1 would be the label column.
    auto wert = [&](int nSpalte, int yw, const std::string& text) {
        WertImKasten(pDC, CRect(x[nSpalte - 1] + 60, yw, x[nSpalte] - 100, yw - 330), text);
    };
    wert(2, yT - 550, v.GetFeldTeil(31, 2));
    wert(3, yT - 550, v.GetFeldTeil(31, 6));
    // Items 8 to 11 fill the right column from the second row down, one row of 500 each; item 11
    // lands at yT - 2550 beside the last label.
    for (int i = 0; i < 4; ++i)
        wert(3, yT - 1050 - 500 * i, v.GetFeldTeil(31, 8 + i));
    return d + 3000;
}

// Draws a single-row table with the verdict as a sentence below it. The returned offset includes
// that line even when no verdict is printed, so the height does not depend on the data.
int CDruckSeite::ZeichneLaenger100(CDC* pDC, int d)
{
    const CVersuch& v = *m_pVersuch;
    const int xL = m_ptWeitere.x, yT = m_ptWeitere.y - d;
    CDCZustand zustand(pDC, -1);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[8]);
    pDC->TextOut(xL, yT, DruckText(6355, "Bestimmung der Körner mit einer Länge > 100 mm"));
    pDC->SelectObject(&m_aFont[5]);
    const int x[4] = {xL, xL + 3000, xL + 5800, xL + 7600};
    const int y[3] = {yT - 500, yT - 1600, yT - 2100};
    ZeichneGitter(pDC, x, 4, y, 3);
    // Has to be printed before the alignment changes to centred, as xL is meant as the left edge.
    // Codes other than "1" and "2" print nothing.
    const std::string code = v.GetFeldTeil(16, 3);
    if (code == "1")
        pDC->TextOut(xL, yT - 2200, DruckText(6356, "Anforderung erfüllt: Ja"));
    else if (code == "2")
        pDC->TextOut(xL, yT - 2200, DruckText(6357, "Anforderung erfüllt: Nein"));

    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(xL + 1500, yT - 550, DruckText(6358, "Körner länger"));
    pDC->TextOut(xL + 1500, yT - 880, DruckText(6359, "als 100 mm"));
    pDC->TextOut(xL + 1500, yT - 1160, "[g]");
    pDC->TextOut(xL + 4400, yT - 550, DruckText(6360, "Anteil der Körner"));
    pDC->TextOut(xL + 4400, yT - 880, DruckText(6361, "länger als 100 mm"));
    pDC->TextOut(xL + 4400, yT - 1160, "[M.-%]");
    pDC->TextOut(xL + 6700, yT - 550, DruckText(6362, "Soll"));
    pDC->TextOut(xL + 6700, yT - 880, "[M.-%]");
    pDC->SelectObject(&m_aFont[0]);
    TextMitteZwischen(pDC, x[0], x[1], yT - 1690, v.GetFeldTeil(16, 10));
    TextMitteZwischen(pDC, x[1], x[2], yT - 1690, v.GetFeldTeil(16, 0));
    TextMitteZwischen(pDC, x[2], x[3], yT - 1690, v.GetFeldTeil(16, 2));
    return d + 2200 + 310; // the verdict line's bottom
}
