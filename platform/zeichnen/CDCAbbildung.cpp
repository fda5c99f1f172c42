/*
 * Converts between logical units and device pixels for the DC. Each axis has one scale factor,
 * pixels per logical unit, derived from the mapping mode, the device resolution and, in the two
 * extent modes, the window and viewport extents. Mode and extent setters recompute the factors at
 * once, and the point conversions combine them with the two origins. Device results are rounded to
 * whole pixels, so a round trip through LPtoDP and DPtoLP need not return the starting value.
 */
#include "platform/zeichnen/CDC.h"

#include "platform/zeichnen/CDCIntern.h"

#include <algorithm>
#include <cmath>

using cdc_intern::Runde;

// ---------------------------------------------------------------------------------------
// Mapping

void CDC::BerechneSkala()
{
    // A resolution below 1 counts as 1, so the fixed modes never get a zero scale, which DPtoLP
    // divides by.
    const double dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    const double dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    switch (m_z.nMapMode) {
    // The divisor is the number of logical units per inch; the minus sign makes y grow upward.
    // MM_HIMETRIC at 254 dpi gives 254 / 2540 = 0.1 pixel per unit.
    case MM_LOMETRIC:
        m_dSkalaX = dpiX / 254.0;
        m_dSkalaY = -dpiY / 254.0;
        break;
    case MM_HIMETRIC:
        m_dSkalaX = dpiX / 2540.0;
        m_dSkalaY = -dpiY / 2540.0;
        break;
    case MM_LOENGLISH:
        m_dSkalaX = dpiX / 100.0;
        m_dSkalaY = -dpiY / 100.0;
        break;
    case MM_HIENGLISH:
        m_dSkalaX = dpiX / 1000.0;
        m_dSkalaY = -dpiY / 1000.0;
        break;
    case MM_TWIPS:
        m_dSkalaX = dpiX / 1440.0;
        m_dSkalaY = -dpiY / 1440.0;
        break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC: {
        double sx = double(m_z.vpExt.cx) / m_z.winExt.cx;
        double sy = double(m_z.vpExt.cy) / m_z.winExt.cy;
        if (m_z.nMapMode == MM_ISOTROPIC) {
            // Both axes take the smaller magnitude and keep their own signs: factors 0.2 and -0.1
            // become 0.1 and -0.1.
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = sx < 0 ? -s : s;
            sy = sy < 0 ? -s : s;
        }
        m_dSkalaX = sx;
        m_dSkalaY = sy;
        break;
    }
    default:
        m_dSkalaX = 1.0;
        m_dSkalaY = 1.0;
        break;
    }
    // The cached font was resolved for the old scale.
    SchriftGeaendert();
}

int CDC::SetMapMode(int nModus)
{
    const int alt = m_z.nMapMode;
    if (nModus < MM_TEXT || nModus > MM_ANISOTROPIC)
        return 0;
    if ((nModus == MM_ISOTROPIC || nModus == MM_ANISOTROPIC) && alt != MM_ISOTROPIC && alt != MM_ANISOTROPIC) {
        // The extents start from the scale of the mode left, as in GDI.
        m_z.winExt = CSize(10000, 10000);
        // Must run before BerechneSkala replaces the old factors. Coming from MM_HIMETRIC at 254
        // dpi this gives 1000 and -1000 against 10000, so the picture keeps its size. Switching
        // between the two extent modes keeps the extents already set.
        m_z.vpExt = CSize(Runde(m_dSkalaX * 10000), Runde(m_dSkalaY * 10000));
        // A tiny scale can round to 0, which would make the new factor zero.
        if (m_z.vpExt.cx == 0)
            m_z.vpExt.cx = 1;
        if (m_z.vpExt.cy == 0)
            m_z.vpExt.cy = 1;
    }
    m_z.nMapMode = nModus;
    BerechneSkala();
    return alt;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint alt = m_z.ptWindowOrg;
    // The factors don't depend on the origins, so nothing is recomputed here.
    m_z.ptWindowOrg = CPoint(x, y);
    return alt;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy)
{
    return SetWindowOrg(m_z.ptWindowOrg.x + dx, m_z.ptWindowOrg.y + dy);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint alt = m_z.ptViewportOrg;
    m_z.ptViewportOrg = CPoint(x, y);
    return alt;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    return SetViewportOrg(m_z.ptViewportOrg.x + dx, m_z.ptViewportOrg.y + dy);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize alt = GetWindowExt();
    // In the fixed modes, or with a zero extent, the call changes nothing and just returns the
    // current extent. A zero here would be a divisor in BerechneSkala.
    if ((m_z.nMapMode == MM_ISOTROPIC || m_z.nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_z.winExt = CSize(cx, cy);
        BerechneSkala();
    }
    return alt;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize alt = GetViewportExt();
    if ((m_z.nMapMode == MM_ISOTROPIC || m_z.nMapMode == MM_ANISOTROPIC) && cx != 0 && cy != 0) {
        m_z.vpExt = CSize(cx, cy);
        BerechneSkala();
    }
    return alt;
}

CSize CDC::GetWindowExt() const
{
    if (m_z.nMapMode == MM_ISOTROPIC || m_z.nMapMode == MM_ANISOTROPIC)
        return m_z.winExt;
    if (m_z.nMapMode == MM_TEXT)
        return CSize(1, 1);
    return CSize(10000, 10000);
}

CSize CDC::GetViewportExt() const
{
    if (m_z.nMapMode == MM_ISOTROPIC || m_z.nMapMode == MM_ANISOTROPIC)
        return m_z.vpExt;
    if (m_z.nMapMode == MM_TEXT)
        return CSize(1, 1);
    // Paired with the 10000 of GetWindowExt, so that viewport over window gives the scale.
    return CSize(Runde(m_dSkalaX * 10000), Runde(m_dSkalaY * 10000));
}

void CDC::LPtoDP(CPoint* p, int n) const
{
    for (int i = 0; p && i < n; ++i) {
        double x, y;
        LPtoDPF(p[i].x, p[i].y, x, y);
        p[i] = CPoint(Runde(x), Runde(y));
    }
}

void CDC::LPtoDP(CRect* r) const
{
    if (!r)
        return;
    // The corners are mapped as they stand; in a y-up mode top and bottom can change order.
    CPoint p[2] = {r->TopLeft(), r->BottomRight()};
    LPtoDP(p, 2);
    *r = CRect(p[0], p[1]);
}

void CDC::LPtoDP(CSize* s) const
{
    if (!s)
        return;
    // A size ignores the origins but takes the sign of the scale.
    s->cx = Runde(s->cx * m_dSkalaX);
    s->cy = Runde(s->cy * m_dSkalaY);
}

void CDC::DPtoLP(CPoint* p, int n) const
{
    for (int i = 0; p && i < n; ++i) {
        const double x = (p[i].x - m_z.ptViewportOrg.x) / m_dSkalaX + m_z.ptWindowOrg.x;
        const double y = (p[i].y - m_z.ptViewportOrg.y) / m_dSkalaY + m_z.ptWindowOrg.y;
        p[i] = CPoint(Runde(x), Runde(y));
    }
}

void CDC::DPtoLP(CRect* r) const
{
    if (!r)
        return;
    CPoint p[2] = {r->TopLeft(), r->BottomRight()};
    DPtoLP(p, 2);
    *r = CRect(p[0], p[1]);
}

void CDC::DPtoLP(CSize* s) const
{
    if (!s)
        return;
    s->cx = Runde(s->cx / m_dSkalaX);
    s->cy = Runde(s->cy / m_dSkalaY);
}

QRect CDC::GeraetRect(const CRect& r) const
{
    CRect d = r;
    LPtoDP(&d);
    d.NormalizeRect();
    // Built from point and size, because QRect's corner constructor counts the bottom right pixel
    // as inside.
    return QRect(QPoint(d.left, d.top), QSize(d.Width(), d.Height()));
}

CRect CDC::LogischRect(const QRect& r) const
{
    // QRect::right() is left + width - 1, hence the sums for exclusive edges.
    CRect l(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    DPtoLP(&l);
    return l;
}

double CDC::StiftBreiteGeraet() const
{
    if (m_z.pen.lopnWidth.x <= 0)
        return 0.0;
    // The x scale alone decides, unrounded; fabs covers a mirrored x axis.
    return m_z.pen.lopnWidth.x * std::fabs(m_dSkalaX);
}
