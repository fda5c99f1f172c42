#pragma once
// A page drawn onto a white picture of a sheet, and the box of its ink, for tests of what a
// printed page reaches.
#include "platform/zeichnen/CDCPainter.h"
#include "reports/DruckSeite.h"

#include <QImage>
#include <algorithm>

// The page on a sheet of the given size, n pixels per millimetre, origin at the paper corner.
inline QImage Blatt(CDruckSeite& seite, const CRect& r, double dBreiteMm, double dHoeheMm, int n)
{
    QImage bild(int(dBreiteMm * n), int(dHoeheMm * n), QImage::Format_RGB32);
    bild.setDotsPerMeterX(n * 1000);
    bild.setDotsPerMeterY(n * 1000);
    bild.fill(Qt::white);
    CQtDC dc(&bild);
    dc.SetMapMode(MM_HIMETRIC);
    seite.Drucken(&dc, r.left, r.top, r.right, r.bottom);
    return bild;
}

// The box of every non-white pixel; empty when the picture is blank.
inline QRect Tintenkasten(const QImage& bild, int nGrau = 220)
{
    int x0 = bild.width(), y0 = bild.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(z[x]) < nGrau) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}
