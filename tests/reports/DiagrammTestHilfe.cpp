/*
 * Draws two sample sieve diagrams from fixed data into a caller's device context, and supplies the
 * bitmap bytes, output path and page image that tests need around them. Both drawing functions
 * first set up the diagram for the given rectangle, because the page positions of the points are
 * then asked from it. The measured curve, its markers and the limit curves are laid over the drawn
 * diagram. Pens, brush and background mode are put back before returning, so the caller's context
 * keeps its state.
 */
#include "DiagrammTestHilfe.h"

#include "platform/Zahl.h"
#include "platform/zeichnen/CDCPainter.h"
#include "records/StrHelfer.h"
#include "reports/DruckSeite.h"

#include <QDir>
#include <algorithm>
#include <cstdint>
#include "records/StrHelfer.h"

namespace
{

// The two lists pair up by index, 63 with 100 down to 0.063 with 2.8, so a sieve added to one
// needs a value in the other.
const char* kSiebe = "63;31.5;16;8;4;2;1;0.5;0.25;0.125;0.063";
const char* kDurchgang = "100;97.2;80.1;62;48.5;36;25.3;16;9.4;5.2;2.8";

// Measured points placed on the page, as the diagram part does.
CPunktArray Messpunkte(const CLogDia* pLog, const CGleisschotterDia* pGs)
{
    // Exactly one diagram is used: pGs is dereferenced whenever pLog is null. The first empty
    // field ends the loop, here at index 11.
    CPunktArray a;
    for (int i = 0;; ++i) {
        const std::string sieb = StrGetFeld(kSiebe, ';', i);
        if (sieb.empty())
            break;
        const double x = ZahlAtof(sieb), y = ZahlAtof(StrGetFeld(kDurchgang, ';', i));
        if (pLog)
            a.Add(CPunkt(pLog->XPos(x, 1), pLog->YPos(y, 1)));
        else
            a.Add(CPunkt(pGs->XPos(x, 1), pGs->YPos(y, 1)));
    }
    return a;
}

} // namespace

void ZeichneSieblinienDiagramm(CDC* pDC, CLogDia& dia, int l, int t, int r, int b)
{
    CLogDiaParameter p = DiagrammParameter<CLogDiaParameter>(l, t, r, b);
    // The axis starts below the smallest sieve, 0.063, so that its point still lies inside the
    // diagram.
    p.m_dXMin = 0.02;
    p.m_dXMax = AchsenMaximum(MaxWertListe(kSiebe));
    p.m_strYTitel = "Siebdurchgang in M.-%";
    p.m_strXTitel = "Korndurchmesser [mm]";
    dia.CreateStandard(pDC, p);
    dia.SetSiebanforderungen(kSiebAnforderungen, kSiebAnfLinien);
    GetKurvenpunkt(&dia, 8, "55-85");
    GetKurvenpunkt(&dia, 0.125, "15_LE");
    const int nBk = pDC->SetBkMode(TRANSPARENT);
    dia.zeichnen(pDC);

    CPunktArray soll;
    PunkteAusText(soll, "0.063 2@0.5 14@4 52@31.5 98");
    dia.ZeichnePunkte(pDC, soll, 70);

    CPen stift;
    ErzeugeKurvenStift(stift, 5, 20);
    CPen* pAlt = pDC->SelectObject(&stift);
    const CPunktArray mess = Messpunkte(&dia, nullptr);
    dia.m_kurveSpline.Create(20, mess);
    ZeichneKurvenpunkte(pDC, dia.m_kurveSpline);
    CBrush pinsel(RGB(191, 255, 255));
    CBrush* pAltPinsel = pDC->SelectObject(&pinsel);
    // A point without a positive x gets no marker, though it was already passed to the spline.
    for (const CPunkt& q : mess)
        if (q.x > 0)
            pDC->Ellipse(int(q.x) - 70, int(q.y) + 70, int(q.x) + 70, int(q.y) - 70);
    dia.ZeichneKurven(pDC, kSollkurven, 0, 0);
    // The old brush and pen go back while the local ones still exist; otherwise the context would
    // keep pointing at destroyed objects.
    pDC->SelectObject(pAltPinsel);
    pDC->SelectObject(pAlt);
    pDC->SetBkMode(nBk);
}

void ZeichneGleisschotterDiagramm(CDC* pDC, CGleisschotterDia& dia, int l, int t, int r, int b)
{
    CGleisschotterDiaParameter p = DiagrammParameter<CGleisschotterDiaParameter>(l, t, r, b);
    p.m_strYTitel = "Siebdurchgang in M.-%";
    p.m_strXTitel = "Korndurchmesser [mm]";
    dia.Create(pDC, p);
    dia.m_bDBS918061 = 1;
    const struct {
        double x;
        const char* text;
    } labels[] = {{0.063, "0.063"}, {0.5, "0.5"}, {22.4, "22,4"}, {31.5, "31,5"}, {40, "40"},
                  {50, "50"},       {63, "63"},   {80, "80"},     {90, "90"}};
    for (const auto& w : labels)
        dia.SetXAchsenWert(w.x, w.text, "Arial", 260, 150, 2, 1, 0);
    dia.zeichnen(pDC);
    const int nBk = pDC->SetBkMode(TRANSPARENT);
    CPen stift;
    ErzeugeKurvenStift(stift, 4, 20);
    CPen* pAlt = pDC->SelectObject(&stift);
    CPunktArray punkte;
    const double siebe[] = {0.063, 22.4, 31.5, 40, 50, 63};
    const double durchgang[] = {0.4, 1.5, 12, 48, 88, 100};
    // The bound must match the length of both arrays above.
    for (int i = 0; i < 6; ++i) {
        const CPoint q(dia.XPos(siebe[i], 1), dia.YPos(durchgang[i], 1));
        punkte.Add(CPunkt(q.x, q.y));
        if (q.x > 0)
            pDC->Ellipse(q.x - 70, q.y + 70, q.x + 70, q.y - 70);
    }
    dia.m_kurvePolygon.Create(10, punkte);
    ZeichneKurvenpunkte(pDC, dia.m_kurvePolygon);
    pDC->SelectObject(pAlt);
    // The measured values lie between these two curves: at 31.5 the passing is 12, between 1 and
    // 25.
    dia.ZeichneKurven(pDC,
                      "{22.4;0}{31.5;1}{40;30}{50;65}{63;97}{80;100}|0|U|"
                      "{22.4;3}{31.5;25}{40;65}{50;100}{63;100}|0|O|",
                      0, 0);
    pDC->SetBkMode(nBk);
}

std::string Bitmap(int w, int h)
{
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const int nZeile = (w * 3 + 3) / 4 * 4;
    std::string bmp(54 + size_t(nZeile) * size_t(h), '\xFF');
    // Writes the lowest byte first, as BMP requires, whatever the byte order of the machine.
    auto setze = [&bmp](size_t pos, uint32_t wert, int n) {
        for (int i = 0; i < n; ++i)
            bmp[pos + size_t(i)] = char((wert >> (8 * i)) & 0xFF);
    };
    // Only the 54 header bytes are cleared, so header fields not set below are zero while the
    // pixels stay white.
    std::fill(bmp.begin(), bmp.begin() + 54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    setze(2, uint32_t(bmp.size()), 4);
    setze(10, 54, 4);
    setze(14, 40, 4);
    setze(18, uint32_t(w), 4);
    setze(22, uint32_t(h), 4);
    setze(26, 1, 2);
    setze(28, 24, 2);
    return bmp;
}

QString TestAusgabe(const std::string& name)
{
    const QString ordner = QString::fromUtf8(ZELVO_BIN_DIR) + "/../testausgabe";
    // mkpath also creates missing parent folders and succeeds if the folder already exists.
    QDir().mkpath(ordner);
    return ordner + "/" + QString::fromStdString(name);
}

QImage SeitenBild254(CDruckSeite& seite)
{
    // At 10000 dots per metre a pixel is 0.1 mm, so 2100 by 2970 pixels make an A4 page at 254
    // dpi.
    QImage bild(2100, 2970, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    // A new QImage holds undefined pixels until it is filled.
    bild.fill(Qt::white);
    CQtDC dc(&bild);
    dc.SetMapMode(MM_HIMETRIC);
    // HIMETRIC counts hundredths of a millimetre with y pointing up, hence the negative y values:
    // 1700 and -800 lie 17 mm from the left and 8 mm below the top, at pixel 170, 80.
    seite.Drucken(&dc, 1700, -800, 20000, -28300);
    return bild;
}
