/*
 * Draws a grid with axis labels, titles and printed limit percentages, and requirement curves on
 * top of it. Control runs through Create, SetXAchsenWert for the labels, zeichnen and then
 * ZeichneKurven: Create opens the object for labels and zeichnen closes it again. zeichnen also
 * stores the page offset that XPos and YPos subtract when nRelativ is 1, so curves placed before
 * it would miss that offset. The free functions turn a curve text into points and lines and serve
 * the logarithmic diagram as well.
 */
#include "reports/GleisschotterDia.h"

#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/StrHelfer.h"

namespace
{

// A number printed into the grid. x and y are axis values that place the text and need not equal
// it: {"99", 62, 105} prints 99 at height 105, outside the axis range of 0 to 100.
struct SGrenzwert {
    const char* text;
    double x, y;
};

// Limit percentages of the grading envelope: the three variants by standard, then the common ones.
constexpr SGrenzwert kVariante1[] = {{"100", 50, 105}, {"97", 65, 97}, {"100", 81.5, 99.5}};
constexpr SGrenzwert kVariante2[] = {{"99", 47.5, 99.5}, {"99", 62, 105}, {"97", 65, 97}, {"100", 81.5, 99.5}};
constexpr SGrenzwert kVariante3[] = {{"100", 47.5, 99.5}, {"97", 65, 97}, {"99", 81.5, 99.5}};
constexpr SGrenzwert kAlle[] = {{"65", 39, 68},     {"65", 52, 68}, {"30", 42, 35},
                                {"25", 30.5, 29.5}, {"3", 21.5, 7}, {"1", 33, 5}};

} // namespace

void LeseKurvenpunkte(const std::string& text, std::vector<CPunkt>& punkte)
{
    punkte.clear();
    // the groups "{x;y}" in one pass, up to the first empty or unclosed one (looking each
    // one up from the start made a curve of 10,000 points take seconds)
    size_t pos = 0;
    for (;;) {
        const size_t auf = text.find('{', pos);
        // Without a '{' zu takes npos from auf, so one test ends the loop in both cases. For
        // "{1;20}{4;35}" the first pass finds auf 0 and zu 5, takes the group "1;20" and goes on
        // at 6.
        const size_t zu = auf == std::string::npos ? auf : text.find('}', auf + 1);
        if (zu == std::string::npos || zu == auf + 1)
            break;
        const std::string gruppe = text.substr(auf + 1, zu - auf - 1);
        punkte.emplace_back(ZahlAtof(StrGetFeld(gruppe, ';', 0)), ZahlAtof(StrGetFeld(gruppe, ';', 1)));
        pos = zu + 1;
    }
}

void ZeichneKurvenpunkte(CDC* pDC, CKurve& kurve)
{
    const CPunktArray& p = kurve.GetPunkte();
    if (p.IsEmpty())
        return;
    pDC->MoveTo(DiaKoordinate(p[0].x), DiaKoordinate(p[0].y));
    for (int i = 1; i < p.GetAnz(); ++i)
        pDC->LineTo(DiaKoordinate(p[i].x), DiaKoordinate(p[i].y));
}

int ZeichneSollkurven(CDC* pDC, const std::string& strKurven, CPolygonMonoton& kurvePolygon,
                      CSplineMonoton& kurveSpline, int nFarbeErste,
                      const std::function<bool(const CPunkt&, CPunkt&)>& seitenPunkt)
{
    CPen* pAltStift = pDC->GetCurrentPen();
    CBrush* pAltPinsel = pDC->GetCurrentBrush();
    std::vector<CPunkt> werte;
    int k = 0;
    for (;; ++k) {
        // Curve k owns the items 3k to 3k + 2, the third of which is not read here. An empty
        // points item ends the loop: with two curves item 6 is empty and 2 is returned.
        const std::string punkte = StrGetFeld(strKurven, '|', 3 * k);
        if (punkte.empty())
            break;
        CKurve& kurve = StrGetFeld(strKurven, '|', 3 * k + 1) == "1" ? static_cast<CKurve&>(kurveSpline)
                                                                     : static_cast<CKurve&>(kurvePolygon);
        LeseKurvenpunkte(punkte, werte);
        // The points become page points before the curve is built, so it is interpolated on the
        // page and not between the raw values. This matters on a logarithmic axis.
        CPunktArray seite;
        for (const CPunkt& p : werte) {
            CPunkt s;
            if (seitenPunkt(p, s))
                seite.Add(s);
        }
        kurve.Create(20, seite);
        CPen stift;
        ErzeugeKurvenStift(stift, k < 2 ? nFarbeErste : 10, 20);
        pDC->SelectObject(&stift);
        ZeichneKurvenpunkte(pDC, kurve);
        // stift is destroyed at the end of this pass, so it must leave the device context first.
        pDC->SelectObject(pAltStift);
    }
    pDC->SelectObject(pAltStift);
    pDC->SelectObject(pAltPinsel);
    return k;
}

BOOL CGleisschotterDia::Create(CDC*, const CGleisschotterDiaParameter& param)
{
    m_param = param;
    // Drops the labels of an earlier use of the object. The axes below are set from m_param, which
    // therefore has to be copied first.
    m_nXAchsenWerte = 0;
    m_achseX.Init(m_param.m_nBreite, 0.063, 100.0, 2);
    m_achseY.Init(m_param.m_nHoehe, 0, 100.0, 0);
    m_bZeichenbereit = 1;
    return TRUE;
}

void CGleisschotterDia::SetXAchsenWert(double x, const std::string& text, const std::string& face, int nHoehe,
                                       int nAbstand, int nPosition, int nHorizontal, int nLetzter)
{
    // A full array drops further labels without a message, as this test comes before the one on
    // the call order.
    if (m_nXAchsenWerte >= MAX_XACHSENWERTE)
        return;
    if (!m_bZeichenbereit) {
        ZMessageBox("CGleisschotterDia\n\nWARNUNG:\nSetXAchsenWert() darf nur NACH Create() \nund VOR zeichnen() "
                    "aufgerufen werden",
                    MB_OK | MB_ICONERROR);
        return;
    }
    m_aXAchsenWerte[m_nXAchsenWerte++].Setze(x, text, face, nHoehe, nAbstand, nPosition, nHorizontal, nLetzter);
}

int CGleisschotterDia::XPos(double x, int nRelativ) const
{
    return m_achseX.WertZuEinheit(x) - (nRelativ == 1 ? m_nVersatzX : 0);
}

int CGleisschotterDia::YPos(double y, int nRelativ) const
{
    // Page y is 0 at the top edge of the grid and -m_nHoehe at the bottom, hence the height comes
    // off the axis distance.
    return m_achseY.WertZuEinheit(y) - m_param.m_nHoehe - (nRelativ == 1 ? m_nVersatzY : 0);
}

void CGleisschotterDia::zeichnen(CDC* pDC)
{
    CDiaRahmen rahmen(pDC, m_param);
    m_nVersatzX = rahmen.Versatz().x;
    m_nVersatzY = rahmen.Versatz().y;
    const int w = m_param.m_nBreite, h = m_param.m_nHoehe;
    CDiaZeichner& z = rahmen.Zeichner();

    // Grid: 11 horizontal lines, one vertical line per band boundary.
    CPen gitter;
    ErzeugeKurvenStift(gitter, 0, 20);
    CPen* pAltStift = pDC->SelectObject(&gitter);
    for (int i = 0; i <= 10; ++i) {
        // Multiplying before dividing puts the last line exactly on the edge: h = 8050 gives -805
        // for i = 1 and -8050 for i = 10.
        const int y = i * h / -10;
        z.MoveTo(0, y);
        z.LineTo(w, y);
    }
    for (int j = 0; j <= 8; ++j) {
        const int x = j * w / 8;
        z.MoveTo(x, 0);
        z.LineTo(x, -h);
    }
    if (pAltStift)
        pDC->SelectObject(pAltStift);

    z.ZeichneYAchsenwerte(m_param, w, h);
    for (int i = 0; i < m_nXAchsenWerte; ++i) {
        const int u = m_achseX.WertZuEinheit(m_aXAchsenWerte[i].m_dWert);
        if (u < 0)
            continue;
        z.ZeichneXAchsenwert(m_aXAchsenWerte[i], u, h);
    }
    z.ZeichneTitel(m_param, m_param.m_strXTitel, w, h);
    z.ZeichneYTitel(m_param, m_param.m_strYTitel, w, h);
    ZeichneGrenzwerte(z, pDC);

    m_bZeichenbereit = 0;
}

void CGleisschotterDia::ZeichneGrenzwerte(CDiaZeichner& z, CDC* pDC)
{
    CFont font;
    z.ErzeugeFont(font, "Arial", m_param.m_nYWertHoehe, true);
    CFont* pAlt = pDC->SelectObject(&font);
    const UINT altAusrichtung = pDC->SetTextAlign(TA_CENTER | TA_TOP);
    auto zeichne = [&](const SGrenzwert* a, size_t n) {
        for (size_t i = 0; i < n; ++i)
            z.TextOut(m_achseX.WertZuEinheit(a[i].x), m_achseY.WertZuEinheit(a[i].y) - m_param.m_nHoehe, a[i].text);
    };
    // m_bDBS918061 wins when both flags are set; with neither set the third variant prints.
    if (m_bDBS918061)
        zeichne(kVariante1, std::size(kVariante1));
    else if (m_bEN13450)
        zeichne(kVariante2, std::size(kVariante2));
    else
        zeichne(kVariante3, std::size(kVariante3));
    zeichne(kAlle, std::size(kAlle));
    // font is local, so the old font has to be back in pDC before this method ends.
    pDC->SetTextAlign(altAusrichtung);
    pDC->SelectObject(pAlt);
}

int CGleisschotterDia::ZeichneKurven(CDC* pDC, const std::string& strKurven, int dx, int dy)
{
    // No point is refused here, unlike on the logarithmic axis. dx and dy are taken off in
    // addition to the page offset.
    return ZeichneSollkurven(pDC, strKurven, m_kurvePolygon, m_kurveSpline, 9, [&](const CPunkt& p, CPunkt& seite) {
        seite = CPunkt(XPos(p.x, 1) - dx, YPos(p.y, 1) - dy);
        return true;
    });
}
