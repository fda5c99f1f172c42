/*
 * Carries out the shape and picture calls of a device context in the manner of GDI: it checks the
 * arguments, keeps the context's own state and hands the drawing to the backend in logical
 * coordinates. Without a backend the calls still move the current point and return as usual, they
 * only draw nothing. Picture calls come down to a QImage with a source rectangle cut to it;
 * device-independent bitmaps first pass through DibZuBild, which decodes them into a top-down
 * picture. StreckeImRechteck stands apart as plain geometry: the painter backend uses it to cut
 * long dashed lines to the sheet.
 */
#include "platform/zeichnen/CDC.h"

#include "platform/zeichnen/CDCPainter.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

// Colours of the classic 3-D look for DrawEdge.
constexpr COLORREF k3dHell = RGB(255, 255, 255);
constexpr COLORREF k3dLicht = RGB(227, 227, 227);
constexpr COLORREF k3dSchatten = RGB(160, 160, 160);
constexpr COLORREF k3dDunkel = RGB(105, 105, 105);

} // namespace

// ---------------------------------------------------------------------------------------
// Lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    // The old position is returned so that a caller can put it back later.
    const CPoint alt = m_z.ptAktuell;
    m_z.ptAktuell = CPoint(x, y);
    if (m_pBackend)
        m_pBackend->MoveTo(*this, m_z.ptAktuell);
    return alt;
}

BOOL CDC::LineTo(int x, int y)
{
    // The start is kept before the current point moves on, because the backend needs both ends.
    const CPoint von = m_z.ptAktuell;
    m_z.ptAktuell = CPoint(x, y);
    if (m_pBackend)
        m_pBackend->LineTo(*this, von, m_z.ptAktuell);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* p, int n)
{
    // One point makes no segment. The painter backend does not test the array itself, so null has
    // to stop here.
    if (!p || n < 2)
        return FALSE;
    if (m_pBackend)
        m_pBackend->Polyline(*this, p, n);
    return TRUE;
}

BOOL CDC::Polygon(const CPoint* p, int n)
{
    if (!p || n < 2)
        return FALSE;
    if (m_pBackend)
        m_pBackend->Polygon(*this, p, n);
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    if (m_pBackend)
        m_pBackend->Rectangle(*this, CRect(l, t, r, b));
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    if (m_pBackend)
        m_pBackend->Ellipse(*this, CRect(l, t, r, b));
    return TRUE;
}

void CDC::FillSolidRect(const CRect& r, COLORREF farbe)
{
    // As the framework's FillSolidRect: it leaves the background colour set to the fill colour.
    SetBkColor(farbe);
    // Only the three colour bytes go on; the top byte of the COLORREF is cut off.
    if (m_pBackend)
        m_pBackend->FillSolidRect(*this, r, farbe & 0xFFFFFF);
}

void CDC::FillRect(const CRect& r, CBrush* pBrush)
{
    if (!pBrush || !pBrush->GetSafeHandle())
        return;
    if (m_pBackend)
        m_pBackend->FillRect(*this, r, pBrush->Log());
}

void CDC::FrameRect(const CRect& r, CBrush* pBrush)
{
    if (!pBrush || !pBrush->GetSafeHandle())
        return;
    if (m_pBackend)
        m_pBackend->FrameRect(*this, r, pBrush->Log());
}

void CDC::Draw3dRect(const CRect& r, COLORREF obenLinks, COLORREF untenRechts)
{
    Draw3dRect(r.left, r.top, r.Width(), r.Height(), obenLinks, untenRechts);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF obenLinks, COLORREF untenRechts)
{
    // The top and left strips stop one unit short, so the top right and bottom left corners belong
    // to the second colour. The negative sizes reach back inwards from the far edge: with x = 10
    // and cx = 20 the right strip runs from 30 back to 29.
    FillSolidRect(x, y, cx - 1, 1, obenLinks);
    FillSolidRect(x, y, 1, cy - 1, obenLinks);
    FillSolidRect(x + cx, y, -1, cy, untenRechts);
    FillSolidRect(x, y + cy, cx, -1, untenRechts);
}

BOOL CDC::DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags)
{
    if (!pRect)
        return FALSE;
    // Works in device pixels: each border is one pixel wide, outer border first.
    QRect d = GeraetRect(*pRect);
    // Draws one border around d and then shrinks d by the sides drawn, so that a second call lands
    // just inside the first. It goes straight to the backend, which leaves the background colour
    // of the context alone, unlike FillSolidRect.
    auto rand = [&](COLORREF ol, COLORREF ur) {
        const int l = d.left(), t = d.top(), r = d.left() + d.width(), b = d.top() + d.height();
        auto fuelle = [&](int x0, int y0, int x1, int y1, COLORREF c) {
            if (x1 > x0 && y1 > y0 && m_pBackend)
                m_pBackend->FillSolidRect(*this, LogischRect(QRect(x0, y0, x1 - x0, y1 - y0)), c);
        };
        // Bottom and right are filled last and so win the two corners they share with the left and
        // top sides.
        if (nFlags & BF_TOP)
            fuelle(l, t, r, t + 1, ol);
        if (nFlags & BF_LEFT)
            fuelle(l, t, l + 1, b, ol);
        if (nFlags & BF_BOTTOM)
            fuelle(l, b - 1, r, b, ur);
        if (nFlags & BF_RIGHT)
            fuelle(r - 1, t, r, b, ur);
        d.adjust((nFlags & BF_LEFT) ? 1 : 0, (nFlags & BF_TOP) ? 1 : 0, (nFlags & BF_RIGHT) ? -1 : 0,
                 (nFlags & BF_BOTTOM) ? -1 : 0);
    };
    // At most one outer and one inner border are drawn; where both bits of a pair are set, the
    // raised one wins.
    if (nEdge & BDR_RAISEDOUTER)
        rand(k3dLicht, k3dDunkel);
    else if (nEdge & BDR_SUNKENOUTER)
        rand(k3dSchatten, k3dHell);
    if (nEdge & BDR_RAISEDINNER)
        rand(k3dHell, k3dSchatten);
    else if (nEdge & BDR_SUNKENINNER)
        rand(k3dDunkel, k3dLicht);
    // By now d has lost one pixel per border on each side drawn: 10 x 10 pixels with two full
    // borders leave 6 x 6 for the caller's contents.
    if (nFlags & BF_ADJUST)
        *pRect = LogischRect(d);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF farbe)
{
    if (m_pBackend)
        m_pBackend->SetPixel(*this, CPoint(x, y), farbe & 0xFFFFFF);
    return farbe & 0xFFFFFF;
}

// ---------------------------------------------------------------------------------------
// Pictures

BOOL CDC::ZeichneBild(const CRect& ziel, const QImage& bild, const CRect* pQuelle)
{
    if (bild.isNull())
        return FALSE;
    QRect q = bild.rect();
    // Without pQuelle the whole picture is the source. A given rectangle may have its edges
    // swapped and may reach beyond the picture; only the common part is used.
    if (pQuelle) {
        CRect s = *pQuelle;
        s.NormalizeRect();
        q = QRect(QPoint(s.left, s.top), QSize(s.Width(), s.Height())).intersected(bild.rect());
    }
    if (q.isEmpty())
        return FALSE;
    if (m_pBackend)
        m_pBackend->Bild(*this, ziel, bild, q, "ZeichneBild");
    return TRUE;
}

int CDC::StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                       int nSrcHeight, const void* pBits, const BITMAPINFO* pBmi, UINT, DWORD)
{
    if (!pBits || !pBmi)
        return 0;
    const QImage bild = DibZuBild(pBmi, 0, pBits, 0);
    if (bild.isNull())
        return 0;
    const int sw = std::abs(nSrcWidth), sh = std::abs(nSrcHeight);
    // DIB source coordinates count rows from the bottom for bottom-up bitmaps.
    const bool bUntenOben = pBmi->bmiHeader.biHeight > 0;
    // The decoded picture is top-down, so a row counted from the bottom has to be turned round:
    // with a height of 100, ySrc 10 and 20 rows the part starts at row 70.
    const int top = bUntenOben ? bild.height() - ySrc - sh : ySrc;
    const QRect q = QRect(xSrc, top, sw, sh).intersected(bild.rect());
    if (q.isEmpty())
        return 0;
    CRect ziel(xDest, yDest, xDest + nDestWidth, yDest + nDestHeight);
    if (m_pBackend)
        m_pBackend->Bild(*this, ziel, bild, q, "StretchDIBits");
    return sh;
}

int CDC::SetDIBitsToDevice(int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT, UINT, const void* pBits,
                           const BITMAPINFO* pBmi, UINT)
{
    if (!pBits || !pBmi || w == 0 || h == 0)
        return 0;
    const QImage bild = DibZuBild(pBmi, 0, pBits, 0);
    if (bild.isNull())
        return 0;
    const bool bUntenOben = pBmi->bmiHeader.biHeight > 0;
    const int top = bUntenOben ? bild.height() - ySrc - int(h) : ySrc;
    const QRect q = QRect(xSrc, top, int(w), int(h)).intersected(bild.rect());
    if (q.isEmpty())
        return 0;
    // Unscaled: the size is in device pixels.
    CPoint p(xDest, yDest);
    // Only the corner goes through the mapping. The size is added in pixels and the result mapped
    // back, since the backend expects a logical target.
    LPtoDP(&p);
    const CRect ziel = LogischRect(QRect(p.x, p.y, int(w), int(h)));
    if (m_pBackend)
        m_pBackend->Bild(*this, ziel, bild, q, "SetDIBitsToDevice");
    return int(h);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop)
{
    if (!pSrcDC)
        return FALSE;
    // Source size in logical units of the source DC.
    CSize s(nWidth, nHeight);
    // The size goes through pixels so that source and target cover the same number of them. With 2
    // pixels per unit here and 1 in the source, a width of 10 becomes 20 source units.
    LPtoDP(&s);
    pSrcDC->DPtoLP(&s);
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, s.cx, s.cy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD)
{
    if (!pSrcDC || !pSrcDC->m_z.pBitmap)
        return FALSE;
    // The pixels come from the bitmap selected into the source DC; a source DC without one has
    // already failed above.
    const QImage& bild = pSrcDC->m_z.pBitmap->Bild();
    const QRect q = pSrcDC->GeraetRect(CRect(xSrc, ySrc, xSrc + nSrcWidth, ySrc + nSrcHeight)).intersected(bild.rect());
    if (q.isEmpty())
        return FALSE;
    if (m_pBackend)
        m_pBackend->Bild(*this, CRect(x, y, x + nWidth, y + nHeight), bild, q, "BitBlt");
    return TRUE;
}

// Reads a device-independent bitmap (1, 4, 8, 16, 24 or 32 bits, uncompressed or with bit
// fields) into a picture. Sizes of 0 mean "trust the header" (the GDI calling convention).
QImage DibZuBild(const BITMAPINFO* pBmi, size_t nBmi, const void* pBits, size_t nBits)
{
    if (!pBmi || !pBits)
        return {};
    const BITMAPINFOHEADER& h = pBmi->bmiHeader;
    // A negative height is allowed and means that the rows are stored top-down.
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32767 || std::abs(h.biHeight) > 32767)
        return {};
    const int w = h.biWidth;
    const int hoehe = std::abs(h.biHeight);
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return {};
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits need 15 bytes and take up 16.
    const size_t zeile = size_t(((long long)bpp * w + 31) / 32 * 4);
    if (nBits && nBits < zeile * size_t(hoehe))
        return {};
    const unsigned char* kopf = reinterpret_cast<const unsigned char*>(pBmi);
    int nFarben = 0;
    // A colour count of 0 stands for the full table, and a larger count than the depth can address
    // is cut: 8 bits never use more than 256 entries.
    if (bpp <= 8)
        nFarben = h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, DWORD(1) << bpp)) : (1 << bpp);
    const unsigned char* tabelle = kopf + h.biSize;
    // Has to come before the masks and the table are read, as both lie behind the header.
    if (nBmi && nBmi < h.biSize + size_t(nFarben) * 4 + (h.biCompression == BI_BITFIELDS ? 12 : 0))
        return {};
    // Without bit fields, 16-bit pixels hold five bits per colour, red uppermost.
    DWORD maske[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32)
        maske[0] = 0xFF0000, maske[1] = 0xFF00, maske[2] = 0xFF;
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(maske, tabelle, 12);
    // Takes one colour out of a pixel and stretches it to 0..255. With mask 0x7C00 and pixel
    // 0x4000 the shift is 10, the value 16 of at most 31, the result 16 * 255 / 31 = 131. A mask
    // of 0 must leave early, as the loop searches for a set bit.
    auto kanal = [](DWORD v, DWORD m) -> int {
        if (!m)
            return 0;
        int shift = 0;
        while (!((m >> shift) & 1))
            ++shift;
        const DWORD max = m >> shift;
        return int(((v & m) >> shift) * 255 / (max ? max : 1));
    };
    QImage bild(w, hoehe, QImage::Format_RGB32);
    if (bild.isNull())
        return {};
    const unsigned char* bits = static_cast<const unsigned char*>(pBits);
    for (int y = 0; y < hoehe; ++y) {
        // Picture row 0 is the last stored row of a bottom-up bitmap.
        const unsigned char* z = bits + zeile * size_t(h.biHeight > 0 ? hoehe - 1 - y : y);
        QRgb* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            if (bpp <= 8) {
                // Below 8 bits the leftmost pixel sits in the highest bits of its byte: at 1 bit,
                // x = 10 is bit 5 of byte 1.
                int idx;
                if (bpp == 8)
                    idx = z[x];
                else if (bpp == 4)
                    idx = (z[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF;
                else
                    idx = (z[x / 8] >> (7 - (x & 7))) & 1;
                // An index beyond the table leaves the pixel black instead of reading past the
                // entries.
                if (idx < nFarben) {
                    // Table entries are four bytes in the order blue, green, red, unused.
                    const unsigned char* e = tabelle + 4 * idx;
                    b = e[0], g = e[1], r = e[2];
                }
            } else if (bpp == 16) {
                // Put together byte by byte, low byte first, so neither alignment nor the
                // machine's byte order matters.
                const DWORD v = DWORD(z[2 * x]) | (DWORD(z[2 * x + 1]) << 8);
                r = kanal(v, maske[0]), g = kanal(v, maske[1]), b = kanal(v, maske[2]);
            } else if (bpp == 24) {
                b = z[3 * x], g = z[3 * x + 1], r = z[3 * x + 2];
            } else {
                const DWORD v = DWORD(z[4 * x]) | (DWORD(z[4 * x + 1]) << 8) | (DWORD(z[4 * x + 2]) << 16) |
                                (DWORD(z[4 * x + 3]) << 24);
                r = kanal(v, maske[0]), g = kanal(v, maske[1]), b = kanal(v, maske[2]);
            }
            ziel[x] = qRgb(r, g, b);
        }
    }
    return bild;
}

// Cuts the segment from (x0, y0) with extent (dx, dy) to the rectangle, in place. For x from 0 to
// 100, a start at -50 and dx = 200 give a = 0.25 and b = 0.75, hence x0 = 0 and dx = 100. If
// nothing lies inside it returns false and leaves the four values unchanged.
bool StreckeImRechteck(const CRect& r, double& x0, double& y0, double& dx, double& dy)
{
    // Liang-Barsky: the part from a to b of the segment's length
    double a = 0, b = 1;
    auto grenze = [&a, &b](double p, double q) { // p * t <= q
        // The segment runs parallel to this edge: it is either wholly on the inner side or wholly
        // outside.
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            a = std::max(a, t);
        else
            b = std::min(b, t);
        return a <= b;
    };
    const double xl = std::min(r.left, r.right), xr = std::max(r.left, r.right);
    const double yu = std::min(r.top, r.bottom), yo = std::max(r.top, r.bottom);
    if (!(grenze(-dx, x0 - xl) && grenze(dx, xr - x0) && grenze(-dy, y0 - yu) && grenze(dy, yo - y0)))
        return false;
    // The start moves by the old extent, so it must be worked out before dx and dy shrink.
    x0 += a * dx;
    y0 += a * dy;
    dx *= b - a;
    dy *= b - a;
    return true;
}
