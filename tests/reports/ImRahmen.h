#pragma once
// A check shared by the drawing tests: everything recorded lies inside a rectangle.
#include "platform/zeichnen/CDCRecorder.h"

#include <gtest/gtest.h>
#include <vector>

// Everything drawn lies inside r (y upward: r.top above r.bottom), in page coordinates: a
// diagram draws in its own, placed by the window origin.
inline void ErwarteInnerhalb(const CDCRecorder& rec, const CRect& r)
{
    for (const SAufruf& a : rec.m_aAufrufe) {
        std::vector<CPoint> punkte = a.punkte;
        if (a.op == "Rectangle" || a.op == "Ellipse") {
            punkte.push_back(a.rect.TopLeft());
            punkte.push_back(a.rect.BottomRight());
        }
        for (const CPoint& q : punkte) {
            const CPoint p(q.x - a.windowOrg.x, q.y - a.windowOrg.y);
            EXPECT_GE(p.x, r.left) << a.Zeile();
            EXPECT_LE(p.x, r.right) << a.Zeile();
            EXPECT_LE(p.y, r.top) << a.Zeile();
            EXPECT_GE(p.y, r.bottom) << a.Zeile();
        }
    }
}
