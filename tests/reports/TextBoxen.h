#pragma once
// The boxes of what a recorded sheet draws, in device pixels (0.01 mm on the recorder of
// 2540 dpi, y downward), for tests of what lies on what.
#include "platform/zeichnen/CDCRecorder.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace boxen
{
// A box in device pixels (0.01 mm, y downward).
struct SBox {
    double x0, y0, x1, y1;
    std::string was;
};

inline bool Schneidet(const SBox& a, const SBox& b)
{
    return std::min(a.x1, b.x1) > std::max(a.x0, b.x0) && std::min(a.y1, b.y1) > std::max(a.y0, b.y0);
}

// The ink box of a text run at any angle: from the baseline up three quarters of the
// character cell, down a sixth of it.
inline SBox TextBox(const SAufruf& a, const STextLauf& l)
{
    double w = a.font.lfEscapement / 10.0;
    if (a.nMapMode != MM_TEXT && w != 0.0)
        w = 360.0 - w; // as the DC turns it where y grows upward
    const double r = w * M_PI / 180.0;
    const double h = std::abs(a.font.lfHeight) * 0.88; // the character height of the cell
    const double ax = std::cos(r), ay = -std::sin(r);  // along the baseline
    const double ux = ay, uy = -ax;                    // towards the letters' tops
    double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
    for (double t : {0.0, l.breite})
        for (double s : {-h / 6, 0.75 * h}) {
            const double x = l.x + t * ax + s * ux, y = l.y + t * ay + s * uy;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    return {x0, y0, x1, y1, a.text};
}

// The recorded marks of a sheet: texts by their runs, lines and shapes of a plain mapping by
// their points (a block drawn smaller is left to its texts).
inline void Marken(const CDCRecorder& rec, std::vector<SBox>& texte, std::vector<SBox>& striche)
{
    for (const SAufruf& a : rec.m_aAufrufe) {
        if (a.op == "TextOut" || a.op == "DrawText") {
            for (const STextLauf& l : a.laeufe)
                if (l.text.find_first_not_of(' ') != std::string::npos && l.breite > 0)
                    texte.push_back(TextBox(a, l));
            continue;
        }
        if (a.nMapMode != MM_HIMETRIC)
            continue;
        auto geraet = [&](CPoint p) {
            return QPointF(p.x - a.windowOrg.x + a.viewportOrg.x, -(p.y - a.windowOrg.y) + a.viewportOrg.y);
        };
        std::vector<CPoint> punkte = a.punkte;
        if (a.op == "Rectangle" || a.op == "FillSolidRect" || a.op == "FillRect" || a.op == "Ellipse") {
            punkte = {a.rect.TopLeft(), a.rect.BottomRight()};
        } else if (a.op != "LineTo" && a.op != "Polyline" && a.op != "Polygon")
            continue;
        const double d = std::max(1, int(a.pen.lopnWidth.x)) / 2.0;
        for (size_t i = 0; i + 1 < punkte.size(); ++i) {
            const QPointF p = geraet(punkte[i]), q = geraet(punkte[i + 1]);
            striche.push_back({std::min(p.x(), q.x()) - d, std::min(p.y(), q.y()) - d, std::max(p.x(), q.x()) + d,
                               std::max(p.y(), q.y()) + d, a.op});
        }
    }
}

} // namespace boxen
