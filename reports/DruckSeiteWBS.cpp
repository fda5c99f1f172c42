// Pages E and F of armourstone. The size kind prints the sieve table, the category sieves,
// the stone-shape box and the size diagram on E and the shape table of the single stones on
// F; the mass kind prints its summary, the mass diagram and stones 1 to 50 on E and stones
// 51 to 220 with the sums on F. The pages print the texts the armourstone sheets stored.
#include "reports/DruckSeiteWBS.h"

#include "platform/Zahl.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DCZustand.h"
#include "reports/DruckSeite.h"
#include "reports/DruckTabelle.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace
{
constexpr int kSteine = 220;
constexpr int kSteinBreiten[9] = {500, 1050, 1050, 1050, 1050, 1050, 850, 850, 1050};
constexpr int kFormBreiten[5] = {500, 1050, 1050, 1050, 1050};

template <size_t N> void Grenzen(int x, const int (&breiten)[N], int (&g)[N + 1])
{
    g[0] = x;
    for (size_t i = 0; i < N; ++i)
        g[i + 1] = g[i] + breiten[i];
}

void Rechts(CDC* pDC, int x, int y, const std::string& text)
{
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(x, y, text);
}

// A stored value right-aligned at xRechts in its cell from xLinks, fitted to it.
void Wert(CDC* pDC, int xLinks, int xRechts, int y, const std::string& text)
{
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    WertImKasten(pDC, CRect(xLinks, y, xRechts, y - 1), text);
}

// A number split at its point: the integer part ends at xGanz, "." and the decimals at
// xBruch, so the points of a column line up. A number too long for its cell (from xLinks to
// xRechts) is fitted there whole.
void ZeichneAmPunkt(CDC* pDC, int xLinks, int xGanz, int xBruch, int xRechts, int y, const std::string& zahl)
{
    const size_t p = zahl.find('.');
    const std::string ganz = zahl.substr(0, p), bruch = p == std::string::npos ? std::string() : zahl.substr(p);
    if (int(pDC->GetTextExtent(ganz).cx) > xGanz - xLinks || int(pDC->GetTextExtent(bruch).cx) > xRechts - xGanz) {
        Wert(pDC, xLinks, xRechts, y, zahl);
        return;
    }
    Rechts(pDC, xGanz, y, ganz);
    if (p != std::string::npos && p + 1 < zahl.size())
        Rechts(pDC, xBruch, y, bruch);
}

// The fields of a stone list by their index, split once: the lists hold up to 220 fields,
// and looking each up from the list's start made a page's rows cost the square of them.
class CFelder
{
public:
    CFelder(const std::string& text, char sep) { StrZerlegeAlle(text, sep, m_aFeld); }
    std::string operator[](int i) const
    {
        return i >= 0 && size_t(i) < m_aFeld.size() ? std::string(m_aFeld[size_t(i)]) : std::string();
    }

private:
    std::vector<std::string_view> m_aFeld; // views into the text, which outlives them
};

std::string Ersetze(std::string text, const char* alt, const char* neu)
{
    StrReplace(text, alt, neu);
    return text;
}

// The band of a stone entry, -1 when it is not one of 0 to 4.
int Massenklasse(const std::string& band)
{
    if (band.size() != 1 || band[0] < '0' || band[0] > '4')
        return -1;
    return band[0] - '0';
}

// The stone-shape result of the size kind (item 7) as printed: while a stored length or
// thickness is no number or negative (a record editor's edit after the sheet's last OK) the
// counts, the share and the verdict belong to the other stones and are left out; the
// category and the requirement stay.
std::string SteinformErgebnis(const std::string& ergebnis, const std::string& laengen, const std::string& dicken)
{
    if (!HatWBSWertMangel(laengen) && !HatWBSWertMangel(dicken))
        return ergebnis;
    std::string r = ergebnis;
    for (int i : {1, 2, 3, 5})
        if (!StrGetFeld(r, '@', i).empty())
            StrSetFeld(r, '@', i, "");
    return r;
}
} // namespace

std::string OhneNachkommaNullen(const std::string& text)
{
    if (text.find('.') == std::string::npos)
        return text;
    std::string r = text;
    while (!r.empty() && r.back() == '0')
        r.pop_back();
    if (!r.empty() && r.back() == '.')
        r.pop_back();
    return r;
}

void CDruckSeite::ZeichneSeiteE(CDC* pDC)
{
    ZeichneWBS(pDC, 0);
}

void CDruckSeite::ZeichneSeiteF(CDC* pDC)
{
    ZeichneWBS(pDC, 1);
}

namespace
{
// Page F's stone table: where it starts below the page's anchor, its rows' pitch and the
// blocks' rows in the layout; the mass kind's sums take 1230 below its last block.
struct SSteinTabelle {
    int nOben, nAbstand, nSummen;
    std::vector<int> bloecke;
    std::vector<int> rechts; // each block's right end from the page's left
};
SSteinTabelle SteinTabelle(const CVersuch& v)
{
    if (v.GetFeldTeil(26, 0) == "1")
        return {1200, 240, 0, {80, 80, 70}, {5020, 10520, 16020}};
    return {1400, 230, 1230, {90, 80}, {8800, 17900}};
}

// The rows of each block for rows nAnzahl of a sheet whose blocks hold at most k: in order,
// except that a last part of the mass kind shares them so that its sums stand under a
// block with rows, as on the full sheet.
std::vector<int> VerteileSteine(const std::vector<int>& k, int nAnzahl, bool bSummen)
{
    std::vector<int> r(k.size(), 0);
    int nVoll = 0;
    for (int x : k)
        nVoll += x;
    if (bSummen && k.size() == 2 && nAnzahl < nVoll) {
        r[1] = std::min(k[1], nAnzahl / 2);
        r[0] = nAnzahl - r[1];
        return r;
    }
    for (size_t b = 0; b < k.size(); ++b) {
        r[b] = std::min(k[b], nAnzahl);
        nAnzahl -= r[b];
    }
    return r;
}
} // namespace

int CDruckSeite::UntereGrenzeWBS(bool bErstesBlatt, int xRechts) const
{
    if (bErstesBlatt)
        return UntereGrenze(true);
    // "Seite i von n" as wide as two-digit numbers make it, right-aligned at its point on its
    // baseline, with its font's cell above (an armourstone record always has two sheets or
    // more, so it always prints one)
    // (measured once per text: the sheet flow asks for every block of every sheet)
    const std::string text = DruckText(6134, "Seite") + " 99 " + DruckText(6135, "von") + " 99";
    thread_local std::string gemessen;
    thread_local int nBreite = 0;
    if (text != gemessen) {
        CMessDC dc;
        dc.SetMapMode(MM_HIMETRIC);
        CFont font;
        ErzeugeFont(font, 5);
        CFont* pAlt = dc.SelectObject(&font);
        nBreite = int(dc.GetTextExtent(text).cx);
        WaehleZurueck(&dc, pAlt);
        gemessen = text;
    }
    if (xRechts + 100 < m_ptSeitenzahl.x - nBreite)
        return UntereGrenze(false);
    return std::max(UntereGrenze(false), m_ptSeitenzahl.y + 310 + 100);
}

std::vector<int> CDruckSeite::SteinBloeckeF(bool bErstesBlatt, bool bSummen) const
{
    if (!m_pVersuch)
        return {};
    const SSteinTabelle t = SteinTabelle(*m_pVersuch);
    // the page moves down below a tall header (KopfVersatz); its lowest row keeps above the
    // lower limit, the last block's sums too on the sheet that prints them
    const int yOben = m_ptWBS.y - t.nOben + KopfVersatz(m_ptWBS.y);
    std::vector<int> k = t.bloecke;
    for (size_t b = 0; b < k.size(); ++b) {
        const int nUnter = 50 + (bSummen && b + 1 == k.size() ? t.nSummen : 0);
        const int nGrenze = UntereGrenzeWBS(bErstesBlatt, m_rcSeite.left + t.rechts[b]);
        k[b] = std::clamp((yOben - nUnter - nGrenze) / t.nAbstand, 1, k[b]);
    }
    return k;
}

int CDruckSeite::SteinZeilenF(int nProBlatt) const
{
    // the size kind's table numbers 230 rows, the last ten without values: they go where
    // the room is short
    if (m_pVersuch && m_pVersuch->GetFeldTeil(26, 0) == "1")
        return nProBlatt >= 230 ? 230 : kSteine;
    return kSteine - 50;
}

void CDruckSeite::ZeichneWBS(CDC* pDC, int nVariante)
{
    if (!m_pVersuch)
        return;
    const CVersuch& v = *m_pVersuch;
    CDCZustand zustand(pDC, TRANSPARENT);
    CPen stift(PS_SOLID, 5, RGB(0, 0, 0));
    pDC->SelectObject(&stift);
    pDC->SetTextColor(RGB(0, 0, 0));
    if (v.GetFeldTeil(26, 0) == "1") {
        if (nVariante == 0)
            ZeichneWBSSiebseite(pDC);
        else
            ZeichneWBSSteinformseite(pDC);
        return;
    }

    const std::string& feld = v.GetFeld(26);
    const CFelder aItems(feld, '|');
    auto item = [&aItems](int i) { return aItems[i]; };
    const int L = m_rcSeite.left;
    const int xh = m_ptAlkali.x, yh = m_ptWBS.y;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(xh + 3000, yh, DruckText(6398, "Massenverteilung gemäß  Kategorie:"));
    pDC->TextOut(xh + 10000, yh, DruckText(6503, "Gewichtsklasse:"));
    pDC->SelectObject(&m_aFont[6]);
    // a category wider than its room up to the next label prints plain, fitted to it
    if (int(pDC->GetTextExtent(item(2)).cx) <= 2400)
        ZeichneKategorie(pDC, xh + 7500, yh, Ersetze(item(2), " ", "<t>"));
    else
        TextImKasten(pDC, CRect(xh + 7500, yh, xh + 9900, yh - 1), item(2));
    const int nForm = ZahlAtoi(item(3));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(xh + 12000, yh,
                 nForm == 1   ? DruckText(7441, "Leicht")
                 : nForm == 2 ? DruckText(7442, "Schwer")
                              : DruckText(7440, "keine"));

    const std::string eintraege = item(10), laengen = item(5), dicken = item(6), schlecht = item(7);
    const CFelder aEintraege(eintraege, ' '), aLaengen(laengen, '@'), aDicken(dicken, '@'), aSchlecht(schlecht, '@');
    double dSchlecht = 0;
    for (int i = 0; i < kSteine; ++i) {
        const std::string m = aSchlecht[i];
        if (!m.empty())
            dSchlecht += ZahlAtof(m);
    }

    // a damaged stone: no shares, verdicts or sum of the badly shaped stones without it
    const bool bMangel = HatWBSSteinMangel(feld);
    const int y0 = yh - 700;
    pDC->SelectObject(&m_aFont[4]);
    int yt, nStein, anzahl[2];
    bool bSummen = false;
    if (nVariante == 0) {
        ZeichneWBSMassenuebersicht(pDC, L + 1300, y0, item(14), bMangel ? "" : item(15), bMangel ? "" : item(16),
                                   item(17), bMangel ? "" : item(18));
        // the diagram gives up the room a tall header takes (its texts keep their size)
        ZeichneWBSMassenverteilung(pDC, CRect(L + 300, y0 - 3660, L + 17800, y0 - 12160 + m_nDiagrammKuerzer), feld);
        pDC->SelectObject(&m_aFont[4]);
        yt = y0 - 13560 + m_nDiagrammKuerzer;
        nStein = 0;
        anzahl[0] = anzahl[1] = 25;
    } else {
        // this sheet's stones (from the 51st), in blocks as many as the room holds
        yt = y0 - 700;
        const int nAlle = SteinZeilenF(0);
        const int nVon = std::clamp(m_blatt.nVon, 0, nAlle);
        const int nBis = m_blatt.nBis < 0 ? nAlle : std::clamp(m_blatt.nBis, nVon, nAlle);
        // the sums stand on the last sheet only, which alone keeps room for them
        bSummen = nBis >= nAlle;
        const std::vector<int> k = VerteileSteine(SteinBloeckeF(m_nSeite == 1, bSummen), nBis - nVon, bSummen);
        nStein = 50 + nVon;
        anzahl[0] = k[0];
        anzahl[1] = k[1];
    }
    int yc = yt;
    for (int b = 0; b < 2; ++b) {
        const int xb = b == 0 ? L + 300 : L + 9400;
        ZeichneWBSSteinKopf(pDC, xb, yt, item(14));
        Linie(pDC, xb, yt, xb + 8500, yt);
        int k = 0;
        for (; k < anzahl[b] && nStein < kSteine; ++k, ++nStein)
            ZeichneWBSSteinZeile(pDC, xb, yt - 230 * k, FormatZahlText(nStein + 1, 0), aEintraege[nStein],
                                 aLaengen[nStein], aDicken[nStein], aSchlecht[nStein]);
        yc = yt - 230 * k - 50;
        Linie(pDC, xb, yc, xb + 8500, yc);
    }
    // the sums once, under the last stone (a table continued on further sheets has them on
    // its last sheet only)
    // the band sums and the total beside a damaged stone are those of the other stones: none
    if (bSummen)
        ZeichneWBSSteinSummen(pDC, L + 9400, yc, bMangel ? "" : item(11), item(4), bMangel ? "" : item(12),
                              bMangel ? "" : item(13), bMangel ? std::string() : ZahlFormat(dSchlecht, 2));
}

void CDruckSeite::ZeichneWBSSiebseite(CDC* pDC)
{
    const CVersuch& v = *m_pVersuch;
    const std::string& feld = v.GetFeld(26);
    const CFelder aItems(feld, '|');
    auto item = [&aItems](int i) { return aItems[i]; };
    const int x = m_ptWBSTabelle.x, y = m_ptWBSTabelle.y;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x, y, DruckText(6405, "Kategorie:"));
    ZeichneKategorie(pDC, x + 2500, y, Ersetze(item(2), " ", "<t>"));
    pDC->TextOut(x, y - 500, DruckText(6406, "Siebtabelle"));
    ZeichneWBSSiebtabelle(pDC, x, y - 1000, item(10), item(11), item(12), item(13), item(14), item(9));
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(x, y - 6500, DruckText(6407, "Anforderungen an den Siebdurchgang"));
    pDC->TextOut(x + 9000, y - 6500, DruckText(6409, "Größenverteilung für die Kategorie"));
    ZeichneWBSKategorietabelle(pDC, x, y - 7000, item(15), item(16), item(17), item(18));
    ZeichneWBSSteinformKasten(pDC, x + 9000, y - 7000, SteinformErgebnis(item(7), item(5), item(6)));
    ZeichneWBSGroessenverteilung(pDC, CRect(x, y - 11000, x + 17000, y - 20000 + m_nDiagrammKuerzer), feld);
}

void CDruckSeite::ZeichneWBSSiebtabelle(CDC* pDC, int x, int y, const std::string& labels, const std::string& massen,
                                        const std::string& ri, const std::string& pi, const std::string& gesamt,
                                        const std::string& anforderungen)
{
    CDCZustand zustand(pDC, TRANSPARENT);
    int c[7];
    for (int k = 0; k < 7; ++k)
        c[k] = x + 1700 * k;
    const int m[5] = {x + 3116, x + 4816, x + 6516, x + 8216, x + 9916};
    Linie(pDC, c[0], y, c[6], y);
    Linie(pDC, c[0], y - 800, c[6], y - 800);

    const int n = StrAnzahlFelder(massen, '@');
    int yr = y - 800, nZeilen = 0;
    double dSumme = 0;
    for (int i = 0; i < n; ++i) {
        const std::string r = StrGetFeld(ri, '@', i);
        if (r.empty())
            continue;
        const std::string label = StrGetFeld(labels, '@', i);
        pDC->SelectObject(&m_aFont[5]);
        ZeichneAmPunkt(pDC, x + 50, x + 1050, x + 1290, c[1] - 50, yr, label);
        pDC->SelectObject(&m_aFont[0]);
        // each value in its column, from the column's rule on
        auto wert = [&](int k, int yw, const std::string& text) { Wert(pDC, c[k + 1] + 50, m[k], yw, text); };
        wert(0, yr, StrGetFeld(massen, '@', i));
        wert(1, yr, r);
        dSumme += ZahlAtof(r);
        wert(2, yr, ZahlFormat(dSumme, 1));
        if (label.find('<') == std::string::npos) // the pan has no passing share
            wert(3, yr, StrGetFeld(pi, '@', i));
        wert(4, yr, StrGetFeld(anforderungen, '@', i));
        yr -= 320;
        ++nZeilen;
    }
    const int ys = yr - 100;
    Wert(pDC, c[1] + 50, m[0], ys, gesamt);
    Rechts(pDC, m[1], ys, "100.0");
    pDC->SelectObject(&m_aFont[5]);
    Rechts(pDC, x + 1700, ys, "Summe:");

    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const std::string oben[6] = {DruckText(6142, "Siebgröße"), DruckText(6143, "Rückstand"),
                                 DruckText(6144, "Rückstand"), DruckText(6145, "Summe"),
                                 DruckText(6146, "Durchgang"), DruckText(6147, "Anforderung")};
    const char* einheiten[6] = {"[mm]", "M [kg]", "ri [M.-%]", "Ri [M.-%]", "Pi [M.-%]", "[M.-%]"};
    for (int k = 0; k < 6; ++k) {
        CRect r1(c[k], y - 50, c[k + 1], y - 800);
        pDC->DrawText(oben[k], &r1, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        CRect r2(c[k], y - 400, c[k + 1], y - 800);
        pDC->DrawText(einheiten[k], &r2, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    }
    const int yb = y - 850 - 320 * nZeilen;
    Linie(pDC, c[0], yb, c[6], yb);
    for (int xs : c)
        Linie(pDC, xs, y, xs, yb);
}

void CDruckSeite::ZeichneWBSSteinformseite(CDC* pDC)
{
    const CVersuch& v = *m_pVersuch;
    const std::string& feld = v.GetFeld(26);
    const std::string laengen = StrGetFeld(feld, '|', 5), dicken = StrGetFeld(feld, '|', 6),
                      verhaeltnisse = StrGetFeld(feld, '|', 19), urteile = StrGetFeld(feld, '|', 20);
    const int L = m_rcSeite.left;
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SelectObject(&m_aFont[5]);
    pDC->TextOut(m_ptWBSTabelle.x, m_ptWBSTabelle.y, DruckText(7598, "Tabelle der Steinform"));
    pDC->SelectObject(&m_aFont[4]);
    const int yt = m_ptWBSTabelle.y - 1200;
    // this sheet's rows, in blocks as many as the room holds
    const std::vector<int> k = SteinBloeckeF(m_nSeite == 1);
    int nProBlatt = 0;
    for (int x : k)
        nProBlatt += x;
    const int nAlle = SteinZeilenF(nProBlatt);
    const int nVon = std::clamp(m_blatt.nVon, 0, nAlle);
    const int nBis = m_blatt.nBis < 0 ? nAlle : std::clamp(m_blatt.nBis, nVon, nAlle);
    const std::vector<int> anzahl = VerteileSteine(k, nBis - nVon, false);
    const int xb[3] = {L + 300, L + 5800, L + 11300};
    const CFelder aLaengen(laengen, '@'), aDicken(dicken, '@'), aVerhaeltnisse(verhaeltnisse, '@'),
        aUrteile(urteile, '@');
    int s = nVon;
    for (int b = 0; b < 3; ++b) {
        if (b > 0 && anzahl[size_t(b)] == 0)
            break; // a last part's empty blocks
        ZeichneSteinformKopf(pDC, xb[b], yt);
        Linie(pDC, xb[b], yt, xb[b] + 4720, yt);
        const int n = anzahl[size_t(b)];
        for (int z = 0; z < n; ++z, ++s)
            ZeichneSteinformZeile(pDC, xb[b], yt - 240 * z, FormatZahlText(s + 1, 0), aLaengen[s], aDicken[s],
                                  aVerhaeltnisse[s], aUrteile[s]);
        Linie(pDC, xb[b], yt - 240 * n - 50, xb[b] + 4720, yt - 240 * n - 50);
    }
}

void ZeichneWBSKategorietabelle(CDC* pDC, int x, int y, const std::string& siebe, const std::string& anteile,
                                const std::string& bereiche, const std::string& urteile)
{
    std::string s = siebe;
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    const int nZeilen = (s.empty() ? 0 : StrAnzahlFelder(s, ' ')) + 1;
    const int g[5] = {x, x + 2100, x + 3600, x + 5100, x + 6600};
    for (int r = 0; r < nZeilen; ++r) {
        const int yr = y - 390 * r;
        Linie(pDC, x, yr, x + 6600, yr);
        for (int xs : g)
            Linie(pDC, xs, yr, xs, yr - 390);
        const int yt = yr - 50;
        if (r == 0) {
            Rechts(pDC, x + 1950, yt, DruckText(7597, "Sieb [mm]"));
            Rechts(pDC, x + 3450, yt, DruckText(6395, "Ist [%]"));
            Rechts(pDC, x + 4950, yt, DruckText(6396, "Soll [%]"));
            Rechts(pDC, x + 6450, yt, DruckText(6397, "erfüllt?"));
            continue;
        }
        ZeichneAmPunkt(pDC, x + 50, x + 1740, x + 1980, x + 2050, yt, StrGetFeld(s, ' ', r - 1));
        Wert(pDC, g[1] + 50, x + 3450, yt, StrGetFeld(anteile, ' ', r - 1));
        Wert(pDC, g[2] + 50, x + 4950, yt, StrGetFeld(bereiche, ' ', r - 1));
        Wert(pDC, g[3] + 50, x + 6450, yt, StrGetFeld(urteile, ' ', r - 1));
    }
    Linie(pDC, x, y - 390 * nZeilen, x + 6600, y - 390 * nZeilen);
}

void ZeichneWBSSteinformKasten(CDC* pDC, int x, int y, const std::string& ergebnis)
{
    const int b[6] = {x, x + 2000, x + 3500, x + 5000, x + 6500, x + 8000};
    for (int r = 0; r < 5; ++r) {
        const int yr = y - 390 * r;
        if (r != 3)
            Linie(pDC, x, yr, x + 8000, yr);
        for (int i = 0; i < 6; ++i)
            if (!(i == 2 && r <= 2))
                Linie(pDC, b[i], yr, b[i], yr - 390);
    }
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    auto text = [pDC, y](int r, int xs, const std::string& t) { pDC->TextOut(xs, y - 390 * r - 50, t); };
    text(0, x + 1000, DruckText(6410, "Kategorie"));
    auto wert = [pDC, y](int r, int x1, int x2, const std::string& t) {
        TextMitteZwischen(pDC, x1, x2, y - 390 * r - 50, t);
    };
    wert(0, x + 2000, x + 5000, StrGetFeld(ergebnis, '@', 0));
    text(2, x + 1000, DruckText(7599, "Anz. gültige"));
    text(2, x + 3500, DruckText(6411, "Schlecht geformt"));
    text(2, x + 5750, DruckText(6412, "Sollwert"));
    text(2, x + 7250, DruckText(6413, "Anford."));
    text(3, x + 1000, DruckText(6414, "Werte"));
    text(3, x + 2750, DruckText(6415, "Anzahl"));
    text(3, x + 4250, "[%]");
    text(3, x + 5750, "[%]");
    text(3, x + 7250, DruckText(6416, "erfüllt?"));
    const int xs[5] = {x, x + 2000, x + 3500, x + 5000, x + 6500};
    for (int i = 0; i < 4; ++i)
        wert(4, xs[i], xs[i + 1], StrGetFeld(ergebnis, '@', i + 1));
    const std::string urteil = StrGetFeld(ergebnis, '@', 5);
    if (urteil == "1")
        text(4, x + 7250, DruckText(6000, "ja"));
    else if (urteil == "2")
        text(4, x + 7250, DruckText(6001, "nein"));
    Linie(pDC, x, y - 1950, x + 8000, y - 1950);
}

void ZeichneSteinformKopf(CDC* pDC, int x, int y)
{
    int s[6];
    Grenzen(x, kFormBreiten, s);
    for (int xs : s)
        Linie(pDC, xs, y, xs, y + 700);
    Linie(pDC, s[0], y + 700, s[5] + 20, y + 700);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const char* erste[5] = {"Nr.", "Länge", "Dicke", "Länge /", "Schlecht"};
    const char* zweite[5] = {"", "[cm]", "[cm]", "Dicke", "geformt"};
    for (int c = 0; c < 5; ++c) {
        pDC->TextOut(s[c] + 100, y + 650, erste[c]);
        if (*zweite[c])
            pDC->TextOut(s[c] + 100, y + 350, zweite[c]);
    }
}

void ZeichneSteinformZeile(CDC* pDC, int x, int y, const std::string& nummer, const std::string& laenge,
                           const std::string& dicke, const std::string& verhaeltnis, const std::string& urteil)
{
    int s[6];
    Grenzen(x, kFormBreiten, s);
    for (int xs : s)
        Linie(pDC, xs, y, xs, y - 280);
    Wert(pDC, s[0] + 50, s[1] - 50, y, nummer);
    Wert(pDC, s[1] + 50, s[2] - 50, y, laenge);
    Wert(pDC, s[2] + 50, s[3] - 50, y, dicke);
    Wert(pDC, s[3] + 50, s[4] - 50, y, verhaeltnis);
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    TextMitteZwischen(pDC, s[4], s[5], y, urteil);
}

void ZeichneWBSMassenuebersicht(CDC* pDC, int x, int y, const std::string& grenzen, const std::string& massen,
                                const std::string& anteile, const std::string& bereiche, const std::string& urteile)
{
    const int g[6] = {x, x + 3100, x + 4600, x + 6100, x + 7600, x + 9100};
    for (int r = 0; r < 7; ++r) {
        const int yr = y - 390 * r, yt = yr - 50;
        Linie(pDC, x, yr, x + 9100, yr);
        for (int xs : g)
            Linie(pDC, xs, yr, xs, yr - 390);
        if (r == 0) {
            Rechts(pDC, x + 2950, yt, DruckText(6390, "Bereich"));
            Rechts(pDC, x + 4450, yt, DruckText(7594, "Ist"));
            Rechts(pDC, x + 5950, yt, DruckText(7594, "Ist") + " [%]");
            Rechts(pDC, x + 7450, yt, DruckText(7595, "Soll") + " [%]");
            Rechts(pDC, x + 8950, yt, DruckText(7596, "erfüllt?"));
            continue;
        }
        const std::string grenze = StrGetFeld(grenzen, ' ', r - 1), masse = StrGetFeld(massen, ' ', r - 1);
        if (r <= 4) {
            Wert(pDC, g[0] + 50, x + 2950, yt, "0.0 - " + grenze + " kg");
            if (!masse.empty())
                Wert(pDC, g[1] + 50, x + 4450, yt, masse + " kg");
        } else {
            const std::string form = Ersetze(grenze, "_", " ");
            if (form.empty() || form == ".")
                continue;
            Wert(pDC, g[0] + 50, x + 2950, yt, form);
            Wert(pDC, g[1] + 50, x + 4450, yt, Ersetze(masse, "_", " "));
        }
        if (const std::string anteil = StrGetFeld(anteile, ' ', r - 1); anteil != ".")
            Wert(pDC, g[2] + 50, x + 5950, yt, anteil);
        const std::string bereich = StrGetFeld(bereiche, ' ', r - 1), urteil = StrGetFeld(urteile, ' ', r - 1);
        if (bereich != ".")
            Wert(pDC, g[3] + 50, x + 7450, yt, bereich);
        if (urteil != ".")
            Wert(pDC, g[4] + 50, x + 8950, yt, urteil);
    }
    Linie(pDC, x, y - 2730, x + 9100, y - 2730);
}

void ZeichneWBSSteinKopf(CDC* pDC, int x, int y, const std::string& grenzen)
{
    int g[10];
    Grenzen(x, kSteinBreiten, g);
    for (int i = 0; i < 10; ++i)
        Linie(pDC, g[i], y, g[i], y + (i == 7 ? 250 : 600));
    Linie(pDC, g[0], y + 600, g[9], y + 600);
    std::string L[4];
    for (int i = 0; i < 4; ++i)
        L[i] = OhneNachkommaNullen(StrGetFeld(grenzen, ' ', i));
    for (int c = 0; c < 5; ++c) {
        const std::string erste = c == 0 ? " <" : c == 4 ? " >" : L[c - 1] + " -";
        const std::string zweite = (c == 0 ? L[0] : c == 4 ? L[3] : L[c]) + " kg";
        // the limits come from the record: each in its column
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        WertImKasten(pDC, CRect(g[c + 1] + 50, y + 550, g[c + 2] - 50, y + 549), erste);
        Wert(pDC, g[c + 1] + 50, g[c + 2] - 50, y + 300, zweite);
    }
    Rechts(pDC, g[1] - 50, y + 550, "Nr.");
    pDC->SetTextAlign(TA_CENTER | TA_TOP);
    pDC->TextOut(g[7], y + 550, "Steinform [cm]");
    pDC->TextOut((g[6] + g[7]) / 2, y + 300, "Länge");
    pDC->TextOut((g[7] + g[8]) / 2, y + 300, "Dicke");
    pDC->TextOut((g[8] + g[9]) / 2, y + 550, "schlecht");
    pDC->TextOut((g[8] + g[9]) / 2, y + 300, "gef. [kg]");
}

void ZeichneWBSSteinZeile(CDC* pDC, int x, int y, const std::string& nummer, const std::string& eintrag,
                          const std::string& laenge, const std::string& dicke, const std::string& schlecht)
{
    int g[10];
    Grenzen(x, kSteinBreiten, g);
    for (int xs : g)
        Linie(pDC, xs, y, xs, y - 280);
    Wert(pDC, g[0] + 50, g[1] - 50, y, nummer);
    const std::string masse = StrGetFeld(eintrag, '_', 0);
    // a band outside 0 to 4 has no column: its mass is left out
    const int nKlasse = Massenklasse(StrGetFeld(eintrag, '_', 1));
    if (!masse.empty() && nKlasse >= 0)
        Wert(pDC, g[nKlasse + 1] + 50, g[nKlasse + 2] - 50, y, masse);
    Wert(pDC, g[6] + 50, g[7] - 50, y, laenge);
    Wert(pDC, g[7] + 50, g[8] - 50, y, dicke);
    Wert(pDC, g[8] + 50, g[9] - 50, y, schlecht);
}

void ZeichneWBSSteinSummen(CDC* pDC, int x, int y, const std::string& klassenmassen, const std::string& staub,
                           const std::string& klassenmassenMitStaub, const std::string& gesamt,
                           const std::string& schlechtSumme)
{
    int g[10];
    Grenzen(x, kSteinBreiten, g);
    for (int i = 1; i < 10; ++i)
        Linie(pDC, g[i], y, g[i], (i == 1 || i == 6) ? y - 1230 : y - 890);
    Linie(pDC, g[1], y - 890, g[9], y - 890);
    Linie(pDC, g[1], y - 1230, g[6], y - 1230);
    Rechts(pDC, g[1] - 50, y - 50, DruckText(6386, "Summe "));
    Rechts(pDC, g[1] - 50, y - 330, DruckText(6387, "+ Staub "));
    Rechts(pDC, g[1] - 50, y - 610, DruckText(6388, "Summe "));
    for (int i = 0; i < 5; ++i) {
        Wert(pDC, g[i + 1] + 50, g[i + 2] - 50, y - 50, StrGetFeld(klassenmassen, ' ', i));
        Wert(pDC, g[i + 1] + 50, g[i + 2] - 50, y - 610, StrGetFeld(klassenmassenMitStaub, ' ', i));
    }
    Wert(pDC, g[1] + 50, g[2] - 50, y - 330, staub);
    Wert(pDC, g[8] + 50, g[9] - 50, y - 50, schlechtSumme);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(g[1] + 150, y - 930, DruckText(6389, "Masse gesamte Probe [kg]:"));
    WertImKasten(pDC, CRect(g[1] + 3000, y - 930, g[9] - 50, y - 931), OhneNachkommaNullen(gesamt));
}
