/*
 * Turns measured values into whole drawing coordinates and draws the axis values, labels and
 * titles of a diagram. CAchse gives the position along an axis; CDiaZeichner turns each point
 * about the diagram's origin before it reaches the device context. CDiaRahmen moves that origin to
 * the diagram's place for its own lifetime. Unrotated, the diagram spans 0 to nBreite across and 0
 * at the top to -nHoehe at the bottom. Text methods put the old font and alignment back before
 * they return.
 */
#include "reports/Achse.h"

#include "records/ZelvoApp.h"

#include <cmath>

namespace
{
// Boundaries of the eight railway-ballast sieve bands in mm.
constexpr double kBand[9] = {0.063, 0.5, 22.4, 31.5, 40, 50, 63, 80, 90};
// Fits a 32-bit int with room to spare; converting a double outside the range of int is undefined,
// so DiaKoordinate limits the value first.
constexpr double kMaxKoordinate = 1.0e9;
} // namespace

int DiaKoordinate(double v)
{
    // NaN fails both comparisons below and would reach the conversion, so it is caught first.
    if (std::isnan(v))
        return -int(kMaxKoordinate);
    if (v > kMaxKoordinate)
        return int(kMaxKoordinate);
    if (v < -kMaxKoordinate)
        return -int(kMaxKoordinate);
    return int(v); // truncation toward zero
}

// Expects a <= b. NaN counts as below the range and gives a.
double AufBereich(double v, double a, double b)
{
    if (std::isnan(v) || v < a)
        return a;
    return v > b ? b : v;
}

int CAchse::Init(int nLaenge, double dMin, double dMax, int nModus)
{
    m_dLaenge = nLaenge;
    m_dMin = dMin;
    m_dMax = dMax;
    m_nModus = nModus;
    return 1;
}

// In mode 2 the minimum and maximum of Init play no part: each of the eight bands takes an eighth
// of the length and is linear within. With length 800, x = 45 lies in the band 40 to 50 with i =
// 4, so r = 100 / 10 * 5 + 400 = 450. A NaN matches no band and gives 0.
int CAchse::WertZuEinheit(double x) const
{
    if (m_nModus == 2) {
        if (x <= kBand[0])
            return 0;
        if (x >= kBand[8])
            return DiaKoordinate(m_dLaenge);
        const double b = m_dLaenge * 0.125;
        double r = 0.0;
        // An inner boundary matches two bands; the later one wins, and its first term is 0, so 40
        // gives exactly 4 * b.
        for (int i = 0; i < 8; ++i)
            if (kBand[i] <= x && x <= kBand[i + 1])
                r = b / (kBand[i + 1] - kBand[i]) * (x - kBand[i]) + i * b;
        return DiaKoordinate(r);
    }
    // An empty range would divide by zero. Otherwise values beyond the range are not cut off: with
    // length 1000 and range 0 to 50, x = 20 gives 400 and x = 60 gives 1200.
    if (m_dMax == m_dMin)
        return 0;
    return DiaKoordinate(m_dLaenge / (m_dMax - m_dMin) * (x - m_dMin));
}

void ErzeugeKurvenStift(CPen& stift, int nIndex, int nScale)
{
    Einstellungen().ErzeugeKurvenStift(stift, nIndex, nScale);
}

// ---------------------------------------------------------------------------------------

CPoint CDiaZeichner::Drehen(int u, int v) const
{
    // Without rotation the point stays exact, with no detour through floating point.
    if (m_nDrehung == 0)
        return CPoint(u, v);
    // The rotation is in tenths of a degree: 900 gives -90 degrees and takes (100, 0) to (0,
    // -100).
    const double theta = -(m_nDrehung / 10) * 3.1415926535 / 180.0;
    const double c = std::cos(theta), s = std::sin(theta);
    return CPoint(DiaKoordinate(u * c - v * s), DiaKoordinate(u * s + v * c));
}

void CDiaZeichner::MoveTo(int u, int v)
{
    m_pDC->MoveTo(Drehen(u, v));
}

void CDiaZeichner::LineTo(int u, int v)
{
    m_pDC->LineTo(Drehen(u, v));
}

void CDiaZeichner::TextOut(int u, int v, const std::string& text)
{
    const CPoint p = Drehen(u, v);
    m_pDC->TextOut(p.x, p.y, text);
}

void CDiaZeichner::Kreis(int u, int v, int r)
{
    const CPoint p = Drehen(u, v);
    // Only the centre is turned; a circle looks the same at any angle, so the box around it stays
    // upright.
    m_pDC->Ellipse(p.x - r, p.y + r, p.x + r, p.y - r);
}

void CDiaZeichner::Dreieck(int u1, int v1, int u2, int v2, int u3, int v3)
{
    const CPoint p[3] = {Drehen(u1, v1), Drehen(u2, v2), Drehen(u3, v3)};
    m_pDC->Polygon(p, 3);
}

void CDiaZeichner::ErzeugeFont(CFont& font, const std::string& face, int nHoehe, bool bHorizontal) const
{
    // Text turns with the diagram, in tenths of a degree; upright labels get a further 270
    // degrees.
    const int esc = m_nDrehung + (bHorizontal ? 1 : 2701);
    font.CreateFont(nHoehe, 0, esc, esc, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES,
                    DEFAULT_QUALITY, FF_MODERN, face);
}

int CDiaZeichner::HalbeHoehe(const std::string& face, int nHoehe, const char* text)
{
    CFont font;
    ErzeugeFont(font, face, nHoehe, true);
    // The extent is measured with the selected font, so it must be selected first, and deselected
    // again before its destructor runs.
    CFont* pAlt = m_pDC->SelectObject(&font);
    const int h = m_pDC->GetTextExtent(text).cy / 2;
    m_pDC->SelectObject(pAlt);
    return h;
}

// Labels run from 100 at the top to 0 at the bottom. With nHoehe 1000 and halb 20, b = 3 writes 70
// with its tick at -300 and the text's top edge at -280, which centres the text on the tick.
void CDiaZeichner::ZeichneYAchsenwerte(const CDiaParameter& p, int nBreite, int nHoehe)
{
    const int halb = HalbeHoehe(p.m_strYWertFont, p.m_nYWertHoehe, "DUMMY");
    // Two thirds of the label distance, which leaves a gap between tick and text: 30 gives a tick
    // of 20.
    const int strich = p.m_nYWertAbstand * 2 / 3;
    CFont font;
    ErzeugeFont(font, p.m_strYWertFont, p.m_nYWertHoehe, true);
    CFont* pAlt = m_pDC->SelectObject(&font);
    const UINT altAusrichtung = m_pDC->GetTextAlign();
    for (int b = 0; b <= 10; ++b) {
        const std::string text = std::to_string(100 - 10 * b);
        const int yl = b * nHoehe / -10;
        const int yt = halb - b * nHoehe / 10;
        // Side 0 draws both edges, 1 only the left, 2 only the right.
        if (p.m_nYWertSeite == 0 || p.m_nYWertSeite == 1) {
            m_pDC->SetTextAlign(TA_RIGHT | TA_TOP);
            MoveTo(0, yl);
            LineTo(-strich, yl);
            TextOut(-p.m_nYWertAbstand, yt, text);
        }
        if (p.m_nYWertSeite == 0 || p.m_nYWertSeite == 2) {
            m_pDC->SetTextAlign(TA_LEFT | TA_TOP);
            MoveTo(nBreite, yl);
            LineTo(nBreite + strich, yl);
            TextOut(nBreite + p.m_nYWertAbstand, yt, text);
        }
    }
    m_pDC->SetTextAlign(altAusrichtung);
    m_pDC->SelectObject(pAlt);
}

// Position 0 labels both edges, 1 only the top, 2 only the bottom. The tick points outward, away
// from the diagram.
void CDiaZeichner::ZeichneXAchsenwert(const CXAchsenWert& w, int u, int nHoehe)
{
    const int strich = w.m_nAbstand * 2 / 3;
    if (w.m_nPosition == 0 || w.m_nPosition == 2) {
        MoveTo(u, -nHoehe);
        LineTo(u, -(nHoehe + strich));
        ZeichneBeschriftung(w, u, -(nHoehe + w.m_nAbstand), true);
    }
    if (w.m_nPosition == 0 || w.m_nPosition == 1) {
        MoveTo(u, 0);
        LineTo(u, strich);
        ZeichneBeschriftung(w, u, w.m_nAbstand, false);
    }
}

void CDiaZeichner::ZeichneBeschriftung(const CXAchsenWert& w, int u, int y, bool bUnten)
{
    const bool bHorizontal = w.m_nHorizontal != 0;
    // Upright text has its line height across the axis, so it is moved sideways by half of it to
    // sit centred on the tick.
    const int h = bHorizontal ? 0 : HalbeHoehe(w.m_strFont, w.m_nHoehe, "BLABLA");
    CFont font;
    ErzeugeFont(font, w.m_strFont, w.m_nHoehe, bHorizontal);
    CFont* pAlt = m_pDC->SelectObject(&font);
    const UINT altAusrichtung = m_pDC->GetTextAlign();
    if (bHorizontal) {
        m_pDC->SetTextAlign(bUnten ? (TA_CENTER | TA_TOP) : (TA_CENTER | TA_BASELINE));
        TextOut(u, y, w.m_strText);
    } else {
        m_pDC->SetTextAlign(bUnten ? (TA_RIGHT | TA_TOP) : (TA_LEFT | TA_TOP));
        TextOut(u - h, y, w.m_strText);
    }
    m_pDC->SetTextAlign(altAusrichtung);
    m_pDC->SelectObject(pAlt);
}

void CDiaZeichner::ZeichneTitel(const CDiaParameter& p, const std::string& titel, int nBreite, int nHoehe)
{
    CFont font;
    ErzeugeFont(font, p.m_strXTitelFont, p.m_nXTitelHoehe, true);
    CFont* pAlt = m_pDC->SelectObject(&font);
    const UINT altAusrichtung = m_pDC->SetTextAlign(TA_CENTER | TA_TOP);
    TextOut(nBreite / 2, -p.m_nXTitelAbstand - nHoehe, titel);
    m_pDC->SetTextAlign(altAusrichtung);
    m_pDC->SelectObject(pAlt);
}

// Centred on half the diagram's height; the side is coded as for the axis values, 0 for both, 1
// left, 2 right.
void CDiaZeichner::ZeichneYTitel(const CDiaParameter& p, const std::string& titel, int nBreite, int nHoehe)
{
    CFont font;
    ErzeugeFont(font, p.m_strYTitelFont, p.m_nYTitelHoehe, false);
    CFont* pAlt = m_pDC->SelectObject(&font);
    const UINT altAusrichtung = m_pDC->GetTextAlign();
    if (p.m_nYTitelSeite == 0 || p.m_nYTitelSeite == 2) {
        m_pDC->SetTextAlign(TA_CENTER | TA_TOP);
        TextOut(nBreite + p.m_nYTitelAbstand, nHoehe / -2, titel);
    }
    if (p.m_nYTitelSeite == 0 || p.m_nYTitelSeite == 1) {
        m_pDC->SetTextAlign(TA_CENTER | TA_BOTTOM);
        TextOut(-p.m_nYTitelAbstand, nHoehe / -2, titel);
    }
    m_pDC->SetTextAlign(altAusrichtung);
    m_pDC->SelectObject(pAlt);
}

// Subtracting the diagram's position from the window origin makes (0, 0) land where (m_nX, m_nY)
// lay before. From origin (0, 0), position (200, -300) gives the new origin (-200, 300).
CDiaRahmen::CDiaRahmen(CDC* pDC, const CDiaParameter& p)
    : m_pDC(pDC), m_nAltBk(pDC->SetBkMode(TRANSPARENT)), m_altOrg(pDC->GetWindowOrg()),
      m_versatz(m_altOrg.x - p.m_nX, m_altOrg.y - p.m_nY), m_zeichner(pDC, p.m_nDrehung)
{
    m_pDC->SetWindowOrg(m_versatz.x, m_versatz.y);
}

// The device context must outlive this object. Nested frames have to end in reverse order, since
// each restores the state it found.
CDiaRahmen::~CDiaRahmen()
{
    m_pDC->SetWindowOrg(m_altOrg);
    m_pDC->SetBkMode(m_nAltBk);
}
