/*
 * Paints a status as a filled rectangle, with a face on top for three of the values. The overload
 * taking edges forwards to the one taking a CRect, which either fills the box itself or leaves
 * both fill and face to ZeichneStatusSymbol.
 */
#include "reports/StatusMarke.h"

namespace
{
// Indexed by the status itself, so the order matters; 2 to 6 look the same as an out-of-range
// status.
constexpr COLORREF kFarben[10] = {RGB(255, 255, 255), RGB(0, 0, 0),     RGB(255, 0, 255), RGB(255, 0, 255),
                                  RGB(255, 0, 255),   RGB(255, 0, 255), RGB(255, 0, 255), RGB(255, 128, 0),
                                  RGB(0, 191, 0),     RGB(255, 0, 0)};
} // namespace

COLORREF StatusFarbe(int nStatus)
{
    return nStatus >= 0 && nStatus <= 9 ? kFarben[nStatus] : kFarben[2];
}

void ZeichneStatusMarke(CDC* pDC, CRect rect, int nStatus)
{
    if (!pDC)
        return;
    const COLORREF farbe = StatusFarbe(nStatus);
    switch (nStatus) {
    case 7:
        ZeichneStatusSymbol(pDC, rect, farbe, 2);
        break;
    case 8:
        ZeichneStatusSymbol(pDC, rect, farbe, 1);
        break;
    case 9:
        ZeichneStatusSymbol(pDC, rect, farbe, 0);
        break;
    default:
        pDC->FillSolidRect(rect, farbe);
        break;
    }
}

void ZeichneStatusMarke(CDC* pDC, int l, int t, int r, int b, int nStatus)
{
    ZeichneStatusMarke(pDC, CRect(l, t, r, b), nStatus);
}

void ZeichneStatusSymbol(CDC* pDC, CRect rect, COLORREF farbe, int nArt)
{
    if (!pDC)
        return;
    const int cx = rect.left + (rect.right - rect.left) / 2;
    const int cy = rect.top + (rect.bottom - rect.top) / 2;
    CGdiObject* pAlt = pDC->SelectStockObject(BLACK_PEN);
    pDC->FillSolidRect(rect, farbe);
    // LineTo leaves out its end point, so each eye stroke covers cy - 2 and cy - 1.
    for (int x : {cx - 2, cx - 1, cx + 1, cx + 2}) {
        pDC->MoveTo(x, cy - 2);
        pDC->LineTo(x, cy);
    }
    int a, b, c;
    switch (nArt) {
    case 0:
        a = cy + 2, b = cy + 1, c = cy + 3;
        break;
    case 1:
        a = cy + 1, b = cy + 2, c = cy;
        break;
    default:
        a = cy + 2, b = cy + 2, c = cy + 1;
        break;
    }
    // Offsets are fixed, not scaled to the box. Polyline omits the last pixel: ending at cx + 4
    // makes the mouth reach cx + 3, mirroring cx - 3.
    const CPoint mund[4] = {{cx - 3, a}, {cx - 1, b}, {cx + 1, b}, {cx + 4, c}};
    pDC->Polyline(mund, 4);
    if (pAlt)
        pDC->SelectObject(static_cast<CPen*>(pAlt));
}
