/*
 * Draws percentages over a logarithmic x axis, with limit marks, a legend and curves. Create fixes
 * the axis and clears labels and marks; then come SetXAchsenWert, SetDreieck and
 * SetSiebanforderungen, and zeichnen puts them on the page and closes the object for further
 * entries. zeichnen also stores the page offset, so ZeichneKurven, ZeichnePunkte and the helpers
 * that give page positions belong after it. Marks of class 1 to 6 share their colour with the
 * legend text of the same number. The free functions choose an axis end and read limits, number
 * lists and point lists from text.
 */
#include "reports/LogDia.h"

#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "reports/GleisschotterDia.h"
#include "reports/TextKasten.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

void Warnung(const char* funktion)
{
    ZMessageBox(std::string("CLogDia\n\nWARNUNG:\n") + funktion +
                    "() darf nur NACH Create() \nund VOR zeichnen() aufgerufen werden",
                MB_OK | MB_ICONERROR);
}

struct SStandardWert {
    double x;
    const char* text;
    int hoehe;
};

// The list runs from 0.02 to 60 whatever the axis is; zeichnen leaves out the labels beyond its
// ends.
constexpr SStandardWert kStandard[] = {{0.02, "0.02", 260}, {0.06, "0.06", 260}, {0.1, "0.1", 260}, {0.2, "0.2", 260},
                                       {0.6, "0.6", 260},   {1, "1", 260},       {2, "2", 260},     {6, "6", 260},
                                       {10, "10", 260},     {20, "20", 260},     {60, "60", 260}};

} // namespace

BOOL CLogDia::Create(CDC*, const CLogDiaParameter& param)
{
    m_param = param;
    // a damaged x max (a limit mass of 1e300) must not lay out millions of grid lines
    if (m_param.m_dXMin > 0 && m_param.m_dXMax > m_param.m_dXMin * MAX_SPANNE && std::isfinite(m_param.m_dXMax))
        m_param.m_dXMax = m_param.m_dXMin * MAX_SPANNE;
    m_nXAchsenWerte = 0;
    m_nDreiecke = 0;
    // a new diagram has no legend until the sieve requirements give it one: the same object
    // draws page A's grading diagram and page E's armourstone diagram
    m_strLinien.clear();
    // Page units per decade, computed after m_dXMax has been limited above. An axis from 0.01 to
    // 100 has four decades, so a width of 12000 gives 3000. Without a valid axis the scale is 0.0,
    // and XPos returns before using it.
    m_dSkalaX = AchseGueltig() ? m_param.m_nBreite / (std::log10(m_param.m_dXMax) - std::log10(m_param.m_dXMin)) : 0.0;
    m_bZeichenbereit = 1;
    return TRUE;
}

bool CLogDia::AchseGueltig() const
{
    // A logarithm needs a > 0, and b > a gives the axis a length to divide by in Create. isfinite
    // also sorts out NaN.
    const double a = m_param.m_dXMin, b = m_param.m_dXMax;
    return std::isfinite(a) && std::isfinite(b) && a > 0 && b > a;
}

BOOL CLogDia::CreateStandard(CDC* pDC, const CLogDiaParameter& param)
{
    const BOOL r = Create(pDC, param);
    for (const SStandardWert& w : kStandard)
        SetXAchsenWert(w.x, w.text, "Arial", w.hoehe, 150, 2, 1, 0);
    // These tests use the axis end as Create left it, not the one in param. 100 and 200 also print
    // at the very end of the axis, while 600 needs an axis that goes further, such as the 620 from
    // AchsenMaximum.
    if (m_param.m_dXMax >= 100)
        SetXAchsenWert(100, "100", "Arial", 250, 150, 2, 1, 0);
    if (m_param.m_dXMax >= 200)
        SetXAchsenWert(200, "200", "Arial", 250, 150, 2, 1, 0);
    if (m_param.m_dXMax > 600.1)
        SetXAchsenWert(600, "600", "Arial", 250, 150, 2, 1, 0);
    return r;
}

void CLogDia::SetXAchsenWert(double x, const std::string& text, const std::string& face, int nHoehe, int nAbstand,
                             int nPosition, int nHorizontal, int nLetzter)
{
    // The array limit is tested first, so a label too many is dropped without the warning.
    if (m_nXAchsenWerte >= MAX_EINTRAEGE)
        return;
    if (!m_bZeichenbereit) {
        Warnung("SetXAchsenWert");
        return;
    }
    m_aXAchsenWerte[m_nXAchsenWerte++].Setze(x, text, face, nHoehe, nAbstand, nPosition, nHorizontal, nLetzter);
}

// The tip of the mark lies at percentage y. nOben 1 sets the triangle below its tip, as for a
// lower limit, and 0 sets it above, as for an upper one. nKlasse 0 draws a triangle, 1 to 6 a
// circle joined to the one before it in its class; a higher class is stored but no drawing pass
// picks it up.
void CLogDia::SetDreieck(double x, double y, int nOben, int nGroesse, int nReserve, int nHohl, int nKlasse)
{
    if (m_nDreiecke >= MAX_EINTRAEGE)
        return;
    if (!m_bZeichenbereit) {
        Warnung("SetDreieck");
        return;
    }
    m_aDreiecke[m_nDreiecke++] = CDreieck{x, y, nOben, nGroesse, nReserve, nHohl, nKlasse};
}

// Has to run after Create, which clears m_strLinien and sets the height, and before zeichnen. Each
// legend text takes 50 off the height, so three texts turn 8000 into 7850, and a second call would
// take off more.
void CLogDia::SetSiebanforderungen(const std::string& strAnforderungen, const std::string& strLinien)
{
    m_strLinien = strLinien;
    for (int i = 1; i <= 6; ++i)
        if (!StrGetFeld(m_strLinien, '|', i).empty())
            m_param.m_nHoehe -= 50;
    for (int n = 0;; ++n) {
        const std::string eintrag = StrGetFeld(strAnforderungen, '@', n);
        if (eintrag.empty())
            break;
        // An entry counts if item 3 is "1" and item 7 is empty. Others are skipped, whereas an
        // empty entry ends the list.
        if (StrGetFeld(eintrag, '|', 3) != "1" || !StrGetFeld(eintrag, '|', 7).empty())
            continue;
        // Item 4 "1" marks a limit on the retained share. It becomes a passing as 100 minus the
        // value, which turns a lower limit into an upper one, so the direction of the mark flips
        // too.
        const bool bRest = StrGetFeld(eintrag, '|', 4) == "1";
        const int nHohl = StrGetFeld(eintrag, '|', 5) == "0" ? 1 : 0;
        // A negative class becomes 0, the triangle without a connecting line.
        const int nKlasse = std::max(0, ZahlAtoi(StrGetFeld(eintrag, '|', 8)));
        // Either decimal separator, as the limits of the requirement record are read.
        const double x = AtofLokal(StrGetFeld(eintrag, '|', 0));
        const std::string anf = StrGetFeld(eintrag, '|', 1);
        // The search starts at index 1, so a minus sign in front is not taken for the dash of a
        // range. "10-30" gives a tip up at 10 and a tip down at 30; as a retained share it gives a
        // tip down at 90 and a tip up at 70.
        const int strich = StrFindChar(anf, '-', 1);
        if (strich > 0) {
            const double a = AtofLokal(anf.substr(0, size_t(strich)));
            const double b = AtofLokal(anf.substr(size_t(strich) + 1));
            if (bRest) {
                SetDreieck(x, 100 - a, 0, 200, 0, nHohl, nKlasse);
                SetDreieck(x, 100 - b, 1, 200, 0, nHohl, nKlasse);
            } else {
                SetDreieck(x, a, 1, 200, 0, nHohl, nKlasse);
                SetDreieck(x, b, 0, 200, 0, nHohl, nKlasse);
            }
        } else {
            // "15_LE" gives a tip down at 15, and as a retained share a tip up at 85. A text
            // without "_L" counts as a lower limit.
            double v = AtofLokal(StrGetFeld(anf, '_', 0));
            int nOben = StrFind(anf, "_L") >= 0 ? 0 : 1;
            if (bRest) {
                v = 100 - v;
                nOben = !nOben;
            }
            SetDreieck(x, v, nOben, 200, 0, nHohl, nKlasse);
        }
    }
}

// Adds the marks of one limit text as solid triangles of class 0. The "R" for a retained share is
// item 1 behind a range, as in "10-30_R", but item 2 behind a single value, whose item 1 holds the
// comparison: "40_GE_R" becomes a tip down at 60.
void GetKurvenpunkt(CLogDia* pDia, double x, const std::string& strGrenze)
{
    if (!pDia)
        return;
    const std::string teil0 = StrGetFeld(strGrenze, '_', 0);
    const std::string teil1 = StrGetFeld(strGrenze, '_', 1);
    const std::string teil2 = StrGetFeld(strGrenze, '_', 2);
    const int strich = StrFindChar(teil0, '-', 0);
    if (strich >= 0) {
        const double a = ParseZahl(teil0.substr(0, size_t(strich)));
        const double b = ParseZahl(teil0.substr(size_t(strich) + 1));
        if (teil1 == "R") {
            pDia->SetDreieck(x, 100 - a, 0, 200, 0, 0, 0);
            pDia->SetDreieck(x, 100 - b, 1, 200, 0, 0, 0);
        } else {
            pDia->SetDreieck(x, a, 1, 200, 0, 0, 0);
            pDia->SetDreieck(x, b, 0, 200, 0, 0, 0);
        }
        return;
    }
    const double v = ParseZahl(teil0);
    // Everything but GE and GT, a missing comparison included, counts as an upper limit before the
    // flip for "R".
    int nOben = (teil1 == "GE" || teil1 == "GT") ? 1 : 0;
    double y = v;
    if (teil2 == "R") {
        y = 100 - v;
        nOben = !nOben;
    }
    pDia->SetDreieck(x, y, nOben, 200, 0, 0, 0);
}

// On an axis from 0.01 to 100 with a width of 12000, x = 1 lies two decades in, at 6000. A value
// below the axis start comes out negative, which zeichnen uses to leave its label out.
// KEINE_POSITION is returned without taking off the page offset.
int CLogDia::XPos(double x, int nRelativ) const
{
    if (!AchseGueltig() || !(x > 0) || !std::isfinite(x))
        return KEINE_POSITION;
    return DiaKoordinate((std::log10(x) - std::log10(m_param.m_dXMin)) * m_dSkalaX) - (nRelativ == 1 ? m_nVersatzX : 0);
}

int CLogDia::YPos(double y, int nRelativ) const
{
    const int h = m_param.m_nHoehe;
    // 100 % lies at 0, the top edge, and 0 % at -h. With h = 8000, 25 % gives -8000 + 2000 =
    // -6000.
    return -h - DiaKoordinate(h * y / -100.0) - (nRelativ == 1 ? m_nVersatzY : 0);
}

void CLogDia::zeichnen(CDC* pDC)
{
    CDiaRahmen rahmen(pDC, m_param);
    m_nVersatzX = rahmen.Versatz().x;
    m_nVersatzY = rahmen.Versatz().y;
    const int w = m_param.m_nBreite, h = m_param.m_nHoehe;
    CDiaZeichner& z = rahmen.Zeichner();

    if (!AchseGueltig()) {
        // No usable logarithmic axis: only the frame.
        CPen gitter;
        ErzeugeKurvenStift(gitter, 0, 20);
        CPen* pAlt = pDC->SelectObject(&gitter);
        z.MoveTo(0, 0);
        z.LineTo(w, 0);
        z.LineTo(w, -h);
        z.LineTo(0, -h);
        z.LineTo(0, 0);
        if (pAlt)
            pDC->SelectObject(pAlt);
    } else {
        ZeichneGitter(z, pDC);
        z.ZeichneYAchsenwerte(m_param, w, h);
        for (int i = 0; i < m_nXAchsenWerte; ++i) {
            // labels off either end of the axis are left out
            const int u = XPos(m_aXAchsenWerte[i].m_dWert, 0);
            if (u < 0 || m_aXAchsenWerte[i].m_dWert > m_param.m_dXMax)
                continue;
            z.ZeichneXAchsenwert(m_aXAchsenWerte[i], u, h);
        }
        // This call also prints the title of the x axis, which is why no separate call for it
        // stands here.
        ZeichneLegende(z, pDC);
        z.ZeichneYTitel(m_param, m_param.m_strYTitel, w, h);
        ZeichneDreiecke(z, pDC);
    }

    m_bZeichenbereit = 0;
}

void CLogDia::ZeichneGitter(CDiaZeichner& z, CDC* pDC)
{
    const int w = m_param.m_nBreite, h = m_param.m_nHoehe;
    CPen gitter;
    ErzeugeKurvenStift(gitter, 0, 20);
    CPen* pAlt = pDC->SelectObject(&gitter);
    for (int i = 0; i <= 10; ++i) {
        const int y = i * h / -10;
        z.MoveTo(0, y);
        z.LineTo(w, y);
    }
    // The lines step on from m_dXMin, so they fall on round values if it is a digit times a power
    // of ten: 0.02 is followed by 0.03, but 0.063 would be followed by 0.073.
    double x = m_param.m_dXMin;
    // A decade holds nine lines; the bound only guards against values no caller passes.
    for (int n = 0; n < 20000 && x <= m_param.m_dXMax; ++n) {
        const int u = XPos(x, 0);
        z.MoveTo(u, 0);
        z.LineTo(u, -h);
        // k is the power of ten of the decade x lies in. The added hundredth makes up for rounding
        // in the sum: 0.0999999 counts as 0.1 and steps by 0.1, not by 0.01. int() cuts towards
        // zero, so below 1 the result is one too high and is lowered: for 0.02 the logarithm is
        // about -1.69, int gives -1, k becomes -2 and the step 0.01.
        int k = int(std::log10(x + x / 100));
        if (x < 0.999)
            --k;
        const double schritt = std::pow(10.0, k);
        // A step lost in rounding would leave x unchanged and draw the same line again until the
        // bound is reached.
        if (!(x + schritt > x))
            break;
        x += schritt;
    }
    if (pAlt)
        pDC->SelectObject(pAlt);
}

void CLogDia::ZeichneLegende(CDiaZeichner& z, CDC* pDC)
{
    const int w = m_param.m_nBreite, h = m_param.m_nHoehe;
    z.ZeichneTitel(m_param, m_param.m_strXTitel, w, h);

    CFont font;
    z.ErzeugeFont(font, m_param.m_strXTitelFont, m_param.m_nXTitelHoehe - 100, true);
    // The font has to be selected before the texts are measured below, since GetTextExtent uses
    // the current one.
    CFont* pAltFont = pDC->SelectObject(&font);
    const UINT altAusrichtung = pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
    CPen* pAltStift = pDC->GetCurrentPen();
    CGdiObject* pAltPinsel = pDC->SelectStockObject(NULL_BRUSH);
    const int ly = -m_param.m_nXTitelAbstand - h - 500;
    // The row ends at the diagram's right edge: where its texts (typed in the material
    // editor, of any length) do not fit together, they share the room and the longer ones end
    // with "…" (the font is below 7 pt already, so it is not set smaller).
    std::vector<int> aLinie, aBreite;
    std::vector<std::string> aText;
    for (int i = 1; i <= 6; ++i) {
        std::string text = StrGetFeld(m_strLinien, '|', i);
        if (text.empty())
            continue;
        // Empty texts are skipped, so the item number is kept for the colour, which must match
        // that of the mark class.
        aLinie.push_back(i);
        aBreite.push_back(int(pDC->GetTextExtent(text).cx));
        aText.push_back(std::move(text));
    }
    // The first text starts at 100, which is lx = -500 plus 600, and a further entry takes 800
    // besides its text. A width of 12000 with three entries leaves 12000 - 100 - 1600 = 10300 for
    // the texts.
    const int nEintraege = int(aText.size());
    // (an entry: its mark from lx - 100, its text from lx + 600, the next entry 200 after it)
    const std::vector<int> aRaum = TeileBreite(aBreite, w - 100 - 800 * std::max(0, nEintraege - 1));
    int lx = -500;
    for (size_t k = 0; k < aText.size(); ++k) {
        const std::string text = KuerzeText(pDC, aText[k], aRaum[k]);
        CPen stift;
        ErzeugeKurvenStift(stift, 10 + aLinie[k], 20);
        pDC->SelectObject(&stift);
        z.Kreis(lx, ly, 100);
        z.MoveTo(lx, ly);
        z.LineTo(lx + 400, ly);
        z.Kreis(lx + 400, ly, 100);
        z.TextOut(lx + 600, ly - 150, text);
        // A shortened text is measured again, so that the next entry follows its printed width and
        // not the full one.
        lx += 800 + (text == aText[k] ? aBreite[k] : int(pDC->GetTextExtent(text).cx));
        pDC->SelectObject(pAltStift);
    }
    if (pAltPinsel)
        pDC->SelectObject(static_cast<CBrush*>(pAltPinsel));
    pDC->SetTextAlign(altAusrichtung);
    pDC->SelectObject(pAltFont);
}

void CLogDia::ZeichneDreiecke(CDiaZeichner& z, CDC* pDC)
{
    CPen* pAltStift = pDC->GetCurrentPen();
    CBrush* pAltPinsel = pDC->GetCurrentBrush();
    const CEinstellungen& e = Einstellungen();
    // One pass per class: 0 uses colour 7, 1 to 6 use the colours 11 to 16. Circles are joined in
    // the order in which they were set, so the two marks of a range are linked by a vertical line.
    for (int p = 0; p <= 6; ++p) {
        CPen stift;
        ErzeugeKurvenStift(stift, p == 0 ? 7 : 10 + p, p == 0 ? 1 : 20);
        CBrush pinsel(e.m_aFarbe[p == 0 ? 7 : 10 + p]);
        bool bVorher = false;
        CPoint vorher;
        for (int i = 0; i < m_nDreiecke; ++i) {
            const CDreieck& d = m_aDreiecke[i];
            if (d.m_nKlasse != p)
                continue;
            // A mark off the axis is skipped without clearing bVorher, so the line runs from the
            // last circle drawn straight to the next one.
            if (d.m_dX < m_param.m_dXMin || d.m_dX > m_param.m_dXMax)
                continue;
            // A percentage outside 0 to 100 is drawn on the edge of the diagram.
            const int u = XPos(d.m_dX, 0), v = YPos(AufBereich(d.m_dY, 0, 100), 0);
            // r turns the triangle. With s = 200 and nOben 1 the base lies at v - 200, below the
            // tip because y falls down the page; with nOben 0 it lies at v + 200.
            const int s = d.m_nGroesse, hs = s / 2, r = d.m_nOben ? 1 : -1;
            if (p == 0) {
                if (d.m_nHohl) {
                    CPen duenn;
                    ErzeugeKurvenStift(duenn, 7, 20);
                    pDC->SelectObject(&duenn);
                    z.MoveTo(u, v);
                    z.LineTo(u - hs, v - s * r);
                    z.LineTo(u + hs, v - s * r);
                    z.LineTo(u, v);
                    pDC->SelectObject(pAltStift);
                } else {
                    pDC->SelectObject(&stift);
                    pDC->SelectObject(&pinsel);
                    z.Dreieck(u - hs, v - s * r, u, v, u + hs, v - s * r);
                    pDC->SelectObject(pAltStift);
                    pDC->SelectObject(pAltPinsel);
                }
                continue;
            }
            pDC->SelectObject(&stift);
            if (d.m_nHohl)
                pDC->SelectStockObject(NULL_BRUSH);
            else
                pDC->SelectObject(&pinsel);
            // The radius is fixed, so m_nGroesse has no effect on the classes 1 to 6.
            z.Kreis(u, v, 100);
            if (bVorher) {
                z.MoveTo(vorher.x, vorher.y);
                z.LineTo(u, v);
            }
            bVorher = true;
            vorher = CPoint(u, v);
            // Pen and brush go back after each mark, so neither is still selected when they are
            // destroyed at the end of the pass.
            pDC->SelectObject(pAltStift);
            pDC->SelectObject(pAltPinsel);
        }
    }
    pDC->SelectObject(pAltStift);
    pDC->SelectObject(pAltPinsel);
}

int CLogDia::ZeichneKurven(CDC* pDC, const std::string& strKurven, int dx, int dy)
{
    // A refused point is dropped and the curve runs on through its neighbours.
    return ZeichneSollkurven(pDC, strKurven, m_kurvePolygon, m_kurveSpline, 8, [&](const CPunkt& p, CPunkt& seite) {
        if (!(p.x > 0))
            return false; // no place on a logarithmic axis
        seite = CPunkt(XPos(p.x, 1) - dx, YPos(p.y, 1) - dy);
        return true;
    });
}

void CLogDia::ZeichnePunkte(CDC* pDC, const CPunktArray& aPunkte, int nRadius)
{
    // A single point draws nothing, not even its circle.
    if (aPunkte.GetAnz() < 2)
        return;
    CPen stift;
    ErzeugeKurvenStift(stift, 6, 20);
    CPen* pAltStift = pDC->SelectObject(&stift);
    CGdiObject* pAltPinsel = pDC->SelectStockObject(NULL_BRUSH);
    bool bVorher = false;
    CPoint vorher;
    for (const CPunkt& p : aPunkte) {
        const int u = XPos(p.x, 1), v = YPos(p.y, 1);
        // The test is on the page position: x <= 0 has no position on the log axis at all, and
        // a point beside the diagram is none of it.
        const int nRelativ = XPos(p.x, 0);
        const bool bDa = u > 0 && nRelativ >= 0 && nRelativ <= m_param.m_nBreite;
        if (bDa) {
            pDC->Ellipse(u - nRadius, v + nRadius, u + nRadius, v - nRadius);
            if (bVorher) {
                pDC->MoveTo(u, v);
                pDC->LineTo(vorher);
            }
        }
        // A point off the diagram interrupts the line: of three points with the middle one
        // outside, two circles are drawn and no line.
        bVorher = bDa;
        vorher = CPoint(u, v);
    }
    if (pAltStift)
        pDC->SelectObject(pAltStift);
    if (pAltPinsel)
        pDC->SelectObject(static_cast<CBrush*>(pAltPinsel));
}

void CLogDia::BewegeZu(CDC* pDC, double x, double y)
{
    // For x <= 0 the current position stays as it was, so a following LinieZu starts from the
    // earlier point.
    if (x > 0)
        pDC->MoveTo(XPos(x, 1), YPos(y, 1));
}

void CLogDia::LinieZu(CDC* pDC, double x, double y)
{
    if (x > 0)
        pDC->LineTo(XPos(x, 1), YPos(y, 1));
}

void CLogDia::KreisBei(CDC* pDC, double x, double y, int r)
{
    if (!(x > 0))
        return;
    const int u = XPos(x, 1), v = YPos(y, 1);
    pDC->Ellipse(u - r, v + r, u + r, v - r);
}

CPoint CLogDia::Punkt(double x, double y) const
{
    // x is not tested here: for x <= 0 the point carries KEINE_POSITION as its x.
    return CPoint(XPos(x, 1), YPos(y, 1));
}

CPoint CLogDia::PunktAufAchsen(double x, double y) const
{
    // Limiting both values first moves a point to the nearest edge: y = 130 lands on the 100 %
    // line and x = 0 on m_dXMin.
    return Punkt(AufBereich(x, m_param.m_dXMin, m_param.m_dXMax), AufBereich(y, 0, 100));
}

// Chooses the end of the x axis for a largest value x. The 0.1 in the limits lets a value slightly
// over a step keep the shorter axis: 200.05 gives 200, while 250 gives 360 and 550 gives 620. The
// order from the top down matters, as the first limit exceeded decides. 900 is the ceiling,
// however large x is.
double AchsenMaximum(double x)
{
    if (x > 800.1)
        return 900;
    if (x > 700.1)
        return 800;
    if (x > 600.1)
        return 700;
    if (x > 500.1)
        return 620;
    if (x > 400.1)
        return 500;
    if (x > 300.1)
        return 400;
    if (x > 200.1)
        return 360;
    if (x > 100.1)
        return 200;
    return 100;
}

double MaxWertListe(const std::string& liste)
{
    // Starting at 0 makes an empty list, or one with negative numbers alone, return 0. The first
    // empty item ends the reading, so "16;32;;63" gives 32.
    double m = 0.0;
    for (int i = 0;; ++i) {
        const std::string item = StrGetFeld(liste, ';', i);
        if (item.empty())
            break;
        m = std::max(m, ZahlAtof(item));
    }
    return m;
}

void PunkteAusText(CPunktArray& punkte, const std::string& text)
{
    punkte.RemoveAll();
    if (text.empty())
        return;
    // "1 20@2 35" gives the points (1, 20) and (2, 35). The loop runs by count, so an empty entry
    // in between does not end it.
    const int n = StrAnzahlFelder(text, '@');
    for (int i = 0; i < n; ++i) {
        const std::string feld = StrGetFeld(text, '@', i);
        punkte.Add(CPunkt(ZahlAtof(StrGetFeld(feld, ' ', 0)), ZahlAtof(StrGetFeld(feld, ' ', 1))));
    }
}

void CLogDia::ErzeugeLegendenFont(CFont& font) const
{
    // Escapement and orientation are in tenths of a degree and get the same value, so the letters
    // turn with the line: an m_nDrehung of 900 gives 901, which is 90.1 degrees.
    font.CreateFont(m_param.m_nXTitelHoehe, 0, m_param.m_nDrehung + 1, m_param.m_nDrehung + 1, FW_NORMAL, 0, 0, 0,
                    ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES, DEFAULT_QUALITY, FF_MODERN, m_param.m_strXTitelFont);
}
