/*
 * Draws the calls of a device context with a QPainter, either its own on a given device or one
 * lent by the caller. Coordinates arrive logical and are mapped to device pixels here through the
 * CDC. The pen, brush, background and font last set are remembered, so that the painter is touched
 * only on a change; whoever alters the painter directly must invalidate that memory. Connected
 * LineTo calls are gathered in m_zug, and Fluss has to write them out before other output or a
 * change of pen, clip or target. On paged devices Stricheln lays dashed lines dash by dash.
 */
#include "platform/zeichnen/CDCPainter.h"

#include "platform/zeichnen/CDCSchrift.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// A COLORREF keeps red in the lowest byte, so 0x0000FF becomes QColor(255, 0, 0).
QColor Farbe(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Stacks point arrays on the stack for the usual short polylines.
QPolygon GeraetPunkte(const CDC& dc, const CPoint* p, int n)
{
    // Each point is mapped as a copy, which leaves the caller's array in logical units.
    QPolygon poly(n);
    for (int i = 0; i < n; ++i) {
        CPoint d = p[i];
        dc.LPtoDP(&d);
        poly.setPoint(i, d.x, d.y);
    }
    return poly;
}

} // namespace

// Draws with a painter of its own on pGeraet. If the device is null or refuses to begin, no
// painter is left and the drawing calls return without effect.
CDCPainter::CDCPainter(QPaintDevice* pGeraet)
{
    m_pGeraet = pGeraet;
    LeseGeraet();
    Beginne(pGeraet);
}

// Works on a borrowed painter, which is not ended here. It must outlive this object, because the
// destructor may still write out a gathered line through it.
CDCPainter::CDCPainter(QPainter* pPainter)
{
    m_pPainter = pPainter;
    m_pGeraet = pPainter ? pPainter->device() : nullptr;
    // Must come before the test below, as it finds out whether the device is a paged one.
    LeseGeraet();
    if (m_pPainter) {
        m_pPainter->setRenderHint(QPainter::Antialiasing, false);
        m_pPainter->setRenderHint(QPainter::TextAntialiasing, true);
        // On a sheet of a paged device the painter lives across sheets: a DC for the next
        // sheet starts as a new one, with nothing of the last sheet's state.
        if (m_bDrucker && m_pPainter->isActive()) {
            // The transform goes first: KeinClip sets its rectangle in the painter's coordinates,
            // which have to be device pixels by then.
            m_pPainter->resetTransform();
            KeinClip();
            m_pPainter->setPen(QPen());
            m_textStift = 0xFFFFFFFF;
            m_pPainter->setBrush(Qt::NoBrush);
            m_pPainter->setBrushOrigin(0, 0);
            m_pPainter->setBackgroundMode(Qt::TransparentMode);
            m_pPainter->setBackground(Qt::white);
            m_pPainter->setFont(QFont());
            m_pPainter->setOpacity(1.0);
            m_pPainter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
}

// Has neither device nor painter: it can answer questions about resolution, while drawing calls do
// nothing. A resolution of 0 or less is replaced by 96.
CDCPainter::CDCPainter(int nDpiX, int nDpiY) : m_nDpiX(nDpiX > 0 ? nDpiX : 96), m_nDpiY(nDpiY > 0 ? nDpiY : 96) {}

// The order matters: the gathered line still needs an active painter, and the painter must have
// ended before the picture it draws into is released.
CDCPainter::~CDCPainter()
{
    Fluss();
    if (m_pEigen && m_pEigen->isActive())
        m_pEigen->end();
    m_pEigen.reset();
    m_pBitmapBild.reset();
}

// Writes out the gathered line first, so that it lies below whatever the caller draws. The result
// is null if no painter could be begun.
QPainter* CDCPainter::Painter()
{
    Fluss();
    m_textStift = 0xFFFFFFFF; // the caller may set its own pen
    return m_pPainter;
}

// Draws the gathered LineTo chain in one go, so that joins and dash patterns run on across the
// single calls. It uses the pen the painter has at this moment and therefore has to run before the
// pen changes. The chain is dropped even if there is no active painter.
void CDCPainter::Fluss()
{
    if (m_zug.isEmpty())
        return;
    if (Bereit()) {
        if (!m_aMuster.isEmpty())
            Stricheln(m_zug, false);
        else if (m_zug.size() == 2)
            m_pPainter->drawLine(m_zug[0], m_zug[1]);
        else
            m_pPainter->drawPolyline(m_zug);
    }
    m_zug.clear();
}

// Draws the outline as separate solid dashes following m_aMuster, which must not be empty. Entries
// with an even index are dashes, those with an odd one gaps; k and dRest hold the place in the
// pattern from one segment to the next. The dashes are collected and drawn with a single call.
void CDCPainter::Stricheln(const QPolygon& zug, bool bGeschlossen)
{
    const int n = int(zug.size());
    if (n < 2)
        return;
    // GDI fills the gaps of an opaque line with the background colour
    if (m_pPainter->backgroundMode() == Qt::OpaqueMode) {
        // The whole outline is first drawn in the background colour; the dashes later cover their
        // part of it. Afterwards the pen gets its own colour back.
        QPen hinten = m_pPainter->pen();
        hinten.setColor(m_pPainter->background().color());
        m_pPainter->setPen(hinten);
        bGeschlossen ? m_pPainter->drawPolygon(zug) : m_pPainter->drawPolyline(zug);
        hinten.setColor(m_stiftFarbe);
        m_pPainter->setPen(hinten);
    }
    // the pattern runs on along the line, round its corners
    QVector<QLineF> striche;
    const int nMuster = int(m_aMuster.size());
    double dPeriode = 0;
    for (qreal l : m_aMuster)
        dPeriode += l;
    int k = 0;
    double dRest = m_aMuster[0];
    // Moves on by d within the pattern. With a start point and direction it also records the
    // dashes, otherwise only the place changes. For the pattern 18, 6 a step of 20 from the
    // beginning uses up the dash and 2 of the gap, leaving k = 1 and dRest = 4.
    auto weiter = [&](double d, const QPointF* pA = nullptr, const QPointF* pRichtung = nullptr, double t = 0) {
        while (d > 0) {
            const double dStueck = std::min(dRest, d);
            if (pA && k % 2 == 0)
                striche.append(QLineF(*pA + *pRichtung * t, *pA + *pRichtung * (t + dStueck)));
            t += dStueck;
            d -= dStueck;
            dRest -= dStueck;
            if (dRest <= 0) {
                k = (k + 1) % nMuster;
                dRest = m_aMuster[k];
            }
        }
    };
    // only the part on the sheet is dashed: a damaged value far off it would take millions
    const int nRand = int(std::ceil(dPeriode));
    // The sheet is widened by one pattern length on each side, so that the cuts fall outside the
    // visible area.
    const CRect blatt(-nRand, -nRand, m_nPhysBreite + nRand, m_nPhysHoehe + nRand);
    // A closed outline has one segment more, from the last point back to the first.
    const int nStrecken = bGeschlossen ? n : n - 1;
    for (int i = 0; i < nStrecken; ++i) {
        const QPointF a = zug[i], b = zug[(i + 1) % n];
        const double dLaenge = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Equal points have no direction; the division below would be by zero.
        if (dLaenge <= 0)
            continue;
        const QPointF richtung = (b - a) / dLaenge;
        // the part inside the sheet, from von to bis along the line
        double x0 = a.x(), y0 = a.y(), dx = b.x() - a.x(), dy = b.y() - a.y();
        // With an unknown sheet size nothing is cut: the values stay as they are and the whole
        // segment counts as inside.
        const bool bDrin = m_nPhysBreite <= 0 || m_nPhysHoehe <= 0 || StreckeImRechteck(blatt, x0, y0, dx, dy);
        const double von = bDrin ? std::hypot(x0 - a.x(), y0 - a.y()) : 0;
        const double bis = bDrin ? von + std::hypot(dx, dy) : 0;
        if (!bDrin) {
            // Whole periods do not change the place in the pattern, so the remainder is enough: a
            // length of 1000 with a period of 24 moves on by 16.
            weiter(std::fmod(dLaenge, dPeriode));
            continue;
        }
        // Three stretches: up to the sheet, across it with dashes recorded, and on to the end
        // point. This way the next segment starts at the right place in the pattern. A last
        // stretch slightly below zero through rounding does nothing.
        weiter(std::fmod(von, dPeriode));
        weiter(bis - von, &a, &richtung, von);
        weiter(std::fmod(dLaenge - bis, dPeriode));
    }
    m_pPainter->drawLines(striche);
}

// Moves drawing to another device with a fresh painter of its own. What was gathered belongs to
// the old target and is written there first. If begin fails, m_pPainter stays null and Bereit()
// answers false.
void CDCPainter::Beginne(QPaintDevice* pGeraet)
{
    Fluss();
    if (m_pEigen && m_pEigen->isActive())
        m_pEigen->end();
    m_pEigen = std::make_unique<QPainter>();
    m_pPainter = nullptr;
    m_pGeraet = pGeraet;
    if (!pGeraet || !m_pEigen->begin(pGeraet))
        return;
    m_pPainter = m_pEigen.get();
    m_pPainter->setRenderHint(QPainter::Antialiasing, false);
    m_pPainter->setRenderHint(QPainter::TextAntialiasing, true);
    // A new painter starts with default settings, so the remembered ones are set to values that no
    // longer match and force the next Setze call through.
    m_letzterStift.lopnStyle = 0xFFFF;
    m_letzterPinsel.lbStyle = 0xFFFF;
    m_nLetzterBkMode = -1;
    m_pLetzteSchrift = nullptr;
    m_textStift = 0xFFFFFFFF;
}

// Reads resolution, size and margins from the device. For screens and pictures the physical size
// is simply the device's size; for printers and PDF writers it is the whole paper, and the offset
// is the distance from the paper's edge to the printable area. In full-page mode there is no such
// distance to take over.
void CDCPainter::LeseGeraet()
{
    if (!m_pGeraet)
        return;
    m_nDpiX = std::max(1, m_pGeraet->logicalDpiX());
    m_nDpiY = std::max(1, m_pGeraet->logicalDpiY());
    m_nPhysBreite = m_pGeraet->width();
    m_nPhysHoehe = m_pGeraet->height();
    if (auto* pDrucker = dynamic_cast<QPrinter*>(m_pGeraet)) {
        m_bDrucker = true;
        const QRectF papier = pDrucker->paperRect(QPrinter::DevicePixel);
        m_nPhysBreite = int(std::lround(papier.width()));
        m_nPhysHoehe = int(std::lround(papier.height()));
        if (!pDrucker->fullPage()) {
            const QRectF seite = pDrucker->pageRect(QPrinter::DevicePixel);
            m_nOffsetX = int(std::lround(seite.left() - papier.left()));
            m_nOffsetY = int(std::lround(seite.top() - papier.top()));
        }
    } else if (auto* pPdf = dynamic_cast<QPdfWriter*>(m_pGeraet)) {
        m_bDrucker = true;
        const QPageLayout layout = pPdf->pageLayout();
        const int res = pPdf->resolution();
        const QRect voll = layout.fullRectPixels(res);
        m_nPhysBreite = voll.width();
        m_nPhysHoehe = voll.height();
        if (layout.mode() != QPageLayout::FullPageMode) {
            const QRect innen = layout.paintRectPixels(res);
            m_nOffsetX = innen.left();
            m_nOffsetY = innen.top();
        }
    }
}

// False without a painter, and also when the painter has been ended in the meantime.
bool CDCPainter::Bereit() const
{
    return m_pPainter && m_pPainter->isActive();
}

int CDCPainter::GetDeviceCaps(int nIndex) const
{
    switch (nIndex) {
    case LOGPIXELSX:
        return m_nDpiX;
    case LOGPIXELSY:
        return m_nDpiY;
    case TECHNOLOGY:
        return m_bDrucker ? DT_RASPRINTER : DT_RASDISPLAY;
    // HORZRES and VERTRES ask the device for its drawable area, while PHYSICALWIDTH and
    // PHYSICALHEIGHT further down give the whole paper.
    case HORZRES:
        return m_pGeraet ? m_pGeraet->width() : 0;
    case VERTRES:
        return m_pGeraet ? m_pGeraet->height() : 0;
    case HORZSIZE:
        return m_pGeraet ? m_pGeraet->widthMM() : 0;
    case VERTSIZE:
        return m_pGeraet ? m_pGeraet->heightMM() : 0;
    case BITSPIXEL:
        return m_pGeraet ? std::max(1, m_pGeraet->depth()) : 32;
    case PLANES:
        return 1;
    case NUMCOLORS: {
        // A depth of 8 gives 256 colours; deeper devices report -1, as GDI does for more than 8
        // bits.
        const int tiefe = m_pGeraet ? m_pGeraet->depth() : 32;
        return tiefe > 0 && tiefe <= 8 ? (1 << tiefe) : -1;
    }
    case PHYSICALWIDTH:
        return m_nPhysBreite;
    case PHYSICALHEIGHT:
        return m_nPhysHoehe;
    case PHYSICALOFFSETX:
        return m_nOffsetX;
    case PHYSICALOFFSETY:
        return m_nOffsetY;
    default:
        return 0;
    }
}

// The gathered line was drawn under the old clip, so it is written out before the new one applies.
void CDCPainter::ClipGeaendert(const CDC& dc)
{
    Fluss();
    if (!Bereit())
        return;
    if (dc.HatClip())
        m_pPainter->setClipRegion(dc.ClipRegion());
    else
        KeinClip();
}

void CDCPainter::KeinClip()
{
    // Clipping off, with the whole device left as the region the painter keeps: a print
    // preview starts each sheet with the painter's whole state, where a kept region counts as
    // set (the last sheet's diagram would hide all else), and it shows a NoClip region as
    // clipping everything away.
    if (m_pGeraet)
        m_pPainter->setClipRect(QRect(0, 0, m_pGeraet->width(), m_pGeraet->height()));
    // Setting the rectangle turns clipping on by itself, so turning it off has to come last.
    m_pPainter->setClipping(false);
}

// Redirects drawing into the pixels of the selected bitmap. With no bitmap or an empty picture the
// present target stays in use. Holding the shared pointer keeps the picture alive as long as the
// painter works on it.
void CDCPainter::BitmapGewaehlt(const CDC& dc, CBitmap* pBitmap)
{
    Fluss();
    if (!pBitmap)
        return;
    std::shared_ptr<QImage> pBild = pBitmap->BildPtr();
    if (pBild->isNull())
        return;
    Beginne(pBild.get());
    m_pBitmapBild = pBild; // after Beginne ended the painter on the previous one
    // Beginne does not read the device's measures, so the size is set here. The new painter also
    // knows no clip yet and gets that of the context.
    m_nPhysBreite = pBild->width();
    m_nPhysHoehe = pBild->height();
    ClipGeaendert(dc);
}

// Maps to pixels and puts the edges in order, since an upward y axis swaps top and bottom: 0 to 50
// at a scale of -1 becomes top -50 with height 50. The right and bottom edges are not part of the
// result.
QRect CDCPainter::GeraetRect(const CDC& dc, const CRect& r) const
{
    CRect d = r;
    dc.LPtoDP(&d);
    d.NormalizeRect();
    return QRect(QPoint(d.left, d.top), QSize(d.Width(), d.Height()));
}

// Brings the context's pen to the painter. The width in pixels is compared as well, because a new
// mapping can change it while the LOGPEN stays the same.
void CDCPainter::SetzeStift(const CDC& dc)
{
    const LOGPEN& lp = dc.Stift();
    const double breite = dc.StiftBreiteGeraet();
    if (lp == m_letzterStift && breite == m_letzteBreite)
        return;
    m_letzterStift = lp;
    m_letzteBreite = breite;
    // Lines and text share the painter's one pen, so the text colour has to be set again after
    // this.
    m_textStift = 0xFFFFFFFF;
    m_aMuster.clear();
    if (lp.lopnStyle == UINT(PS_NULL)) {
        m_pPainter->setPen(Qt::NoPen);
        return;
    }
    QPen pen(Farbe(lp.lopnColor));
    // Below 1.5 pixels the line becomes a cosmetic one of exactly one pixel, whatever the scale.
    const bool bKosmetisch = breite < 1.5;
    pen.setWidthF(bKosmetisch ? 0.0 : breite);
    pen.setCosmetic(bKosmetisch);
    if (bKosmetisch) {
        pen.setCapStyle(Qt::FlatCap); // leaves out the end point, as GDI
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        pen.setCapStyle(Qt::RoundCap);
        // Round joins as GDI's geometric pens; below 8 pixels a bevel looks the same and
        // costs far less on the dense polylines of the curves.
        pen.setJoinStyle(breite < 8.0 ? Qt::BevelJoin : Qt::RoundJoin);
    }
    // Styles apply to pens of at most one logical unit (GDI draws wider ones solid).
    const int stil = int(lp.lopnStyle);
    if (lp.lopnWidth.x <= 1 && stil >= PS_DASH && stil <= PS_DASHDOTDOT) {
        // Style lengths in pixels of a 96 dpi screen, scaled to the device.
        const double e = std::max(1.0, std::round(m_nDpiX / 96.0)) / std::max(1.0, bKosmetisch ? 1.0 : breite);
        // QPen counts pattern lengths in pen widths, hence the division in e. At 600 dpi the
        // factor is 6; with a 3 pixel pen e is 2, and a dash of 18 * 2 widths is 108 pixels long.
        // The entries alternate dash and gap and must stay even in number, as Stricheln relies on
        // it when the pattern repeats.
        QVector<qreal> muster;
        switch (stil) {
        case PS_DASH:
            muster = {18 * e, 6 * e};
            break;
        case PS_DOT:
            muster = {3 * e, 3 * e};
            break;
        case PS_DASHDOT:
            muster = {9 * e, 6 * e, 3 * e, 6 * e};
            break;
        default:
            muster = {9 * e, 3 * e, 3 * e, 3 * e, 3 * e, 3 * e};
            break;
        }
        if (m_bDrucker) {
            // A sheet is drawn solid dash by dash: a preview shows it scaled down, and a pen's
            // pattern would keep its length in the screen's pixels there (a line of long
            // dashes looks solid), where the dashes of the sheet keep their place on it.
            const double dPixel = bKosmetisch ? 1.0 : breite;
            // Turned back from pen widths into pixels. The lower limit of 1 keeps every entry
            // positive, without which Stricheln would not get ahead. The pen itself stays solid.
            m_aMuster.reserve(muster.size());
            for (qreal l : muster)
                m_aMuster.append(std::max(1.0, l * dPixel));
            m_stiftFarbe = pen.color();
        } else
            pen.setDashPattern(muster);
    }
    m_pPainter->setPen(pen);
}

// Hatch numbers serve as an index into the table and are held to 0..5. Styles other than null and
// hatched become a solid colour.
QBrush CDCPainter::MachePinsel(const LOGBRUSH& b) const
{
    if (b.lbStyle == BS_NULL)
        return Qt::NoBrush;
    if (b.lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle muster[6] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        return QBrush(Farbe(b.lbColor), muster[std::clamp<long>(b.lbHatch, 0, 5)]);
    }
    return QBrush(Farbe(b.lbColor));
}

void CDCPainter::SetzePinsel(const CDC& dc)
{
    const LOGBRUSH& b = dc.Pinsel();
    if (b == m_letzterPinsel)
        return;
    m_letzterPinsel = b;
    m_pPainter->setBrush(MachePinsel(b));
}

// In opaque mode the painter fills the gaps of dashed lines and hatches with this background, so
// it has to be right before either is drawn.
void CDCPainter::SetzeHintergrund(const CDC& dc)
{
    const int modus = dc.GetBkMode();
    const COLORREF farbe = dc.GetBkColor();
    if (modus == m_nLetzterBkMode && farbe == m_letzteBkFarbe)
        return;
    m_nLetzterBkMode = modus;
    m_letzteBkFarbe = farbe;
    m_pPainter->setBackgroundMode(modus == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_pPainter->setBackground(QBrush(Farbe(farbe)));
}

// Takes the pen away behind the memory's back, so both the line pen and the text pen are marked as
// unknown.
void CDCPainter::KeinStift()
{
    m_pPainter->setPen(Qt::NoPen);
    m_letzterStift.lopnStyle = 0xFFFF;
    m_textStift = 0xFFFFFFFF;
}

void CDCPainter::KeinPinsel()
{
    m_pPainter->setBrush(Qt::NoBrush);
    m_letzterPinsel.lbStyle = 0xFFFF;
}

// Adds the segment to the gathered chain instead of drawing it. Segments from (0,0) to (10,0) and
// on to (10,10) become one chain of three points; one starting at (50,50) begins a new chain.
void CDCPainter::LineTo(const CDC& dc, CPoint von, CPoint bis)
{
    if (!Bereit())
        return;
    dc.LPtoDP(&von);
    dc.LPtoDP(&bis);
    if (von == bis)
        return;
    const QPoint a(von.x, von.y), b(bis.x, bis.y);
    // Compared with what was last set on the painter, since the waiting chain will be drawn with
    // exactly that.
    const bool bGleich = dc.Stift() == m_letzterStift && dc.StiftBreiteGeraet() == m_letzteBreite &&
                         dc.GetBkMode() == m_nLetzterBkMode && dc.GetBkColor() == m_letzteBkFarbe;
    // Has to happen before SetzeStift, or the old chain would appear in the new pen.
    if (!m_zug.isEmpty() && (!bGleich || m_zug.last() != a))
        Fluss();
    SetzeStift(dc);
    SetzeHintergrund(dc);
    if (m_zug.isEmpty())
        m_zug << a;
    m_zug << b;
}

void CDCPainter::Polyline(const CDC& dc, const CPoint* p, int n)
{
    Fluss();
    if (!Bereit())
        return;
    // SetzeStift also fills or clears m_aMuster, so the pattern may only be tested after it.
    SetzeStift(dc);
    SetzeHintergrund(dc);
    const QPolygon poly = GeraetPunkte(dc, p, n);
    if (!m_aMuster.isEmpty())
        Stricheln(poly, false);
    else
        m_pPainter->drawPolyline(poly);
}

void CDCPainter::Polygon(const CDC& dc, const CPoint* p, int n)
{
    Fluss();
    if (!Bereit())
        return;
    SetzeStift(dc);
    SetzePinsel(dc);
    SetzeHintergrund(dc);
    const QPolygon poly = GeraetPunkte(dc, p, n);
    const Qt::FillRule regel = dc.GetPolyFillMode() == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    if (!m_aMuster.isEmpty())
        GestrichelteFlaeche(poly, [&] { m_pPainter->drawPolygon(poly, regel); });
    else
        m_pPainter->drawPolygon(poly, regel);
}

// Fills first without a pen and then lays the dashes over the edge. The same pen is put back
// afterwards, so the remembered pen stays valid.
void CDCPainter::GestrichelteFlaeche(const QPolygon& umriss, const std::function<void()>& fuelle)
{
    if (m_pPainter->brush().style() != Qt::NoBrush) {
        const QPen stift = m_pPainter->pen();
        m_pPainter->setPen(Qt::NoPen);
        fuelle();
        m_pPainter->setPen(stift);
    }
    Stricheln(umriss, true);
}

// Common start of Rectangle and Ellipse; false means there is nothing to draw.
bool CDCPainter::BeginneFlaeche(const CDC& dc, const CRect& r, QRect& innen)
{
    Fluss();
    if (!Bereit())
        return false;
    const QRect d = GeraetRect(dc, r);
    if (d.width() < 1 || d.height() < 1)
        return false;
    SetzeStift(dc);
    SetzePinsel(dc);
    SetzeHintergrund(dc);
    // An outline one pixel wide covers one pixel more than the rectangle's size. For 10 pixels
    // innen is 9 wide, and the outline fills columns 0 to 9.
    innen = QRect(d.topLeft(), QSize(d.width() - 1, d.height() - 1));
    return true;
}

void CDCPainter::Rectangle(const CDC& dc, const CRect& r)
{
    QRect d;
    if (!BeginneFlaeche(dc, r, d))
        return;
    if (dc.Stift().lopnStyle == UINT(PS_NULL)) {
        // Without a pen GDI fills one pixel less in width and height.
        if (dc.Pinsel().lbStyle != BS_NULL)
            m_pPainter->fillRect(d, MachePinsel(dc.Pinsel()));
        return;
    }
    // The closed polygon repeats its first point; the resulting segment of length zero is skipped
    // by Stricheln.
    if (!m_aMuster.isEmpty())
        GestrichelteFlaeche(QPolygon(d, true), [&] { m_pPainter->drawRect(d); });
    else
        m_pPainter->drawRect(d);
}

void CDCPainter::Ellipse(const CDC& dc, const CRect& r)
{
    QRect d;
    if (!BeginneFlaeche(dc, r, d))
        return;
    if (!m_aMuster.isEmpty()) {
        // Stricheln needs points, so the curve is broken up into a polygon for the edge only; the
        // filling keeps the true ellipse.
        QPainterPath weg;
        weg.addEllipse(d);
        GestrichelteFlaeche(weg.toFillPolygon().toPolygon(), [&] { m_pPainter->drawEllipse(d); });
    } else
        m_pPainter->drawEllipse(d);
}

void CDCPainter::FillRect(const CDC& dc, const CRect& r, const LOGBRUSH& b)
{
    Fluss();
    if (!Bereit() || b.lbStyle == BS_NULL)
        return;
    // A hatched brush shows the background between its lines, depending on the mode.
    SetzeHintergrund(dc);
    m_pPainter->fillRect(GeraetRect(dc, r), MachePinsel(b));
}

void CDCPainter::FillSolidRect(const CDC& dc, const CRect& r, COLORREF farbe)
{
    Fluss();
    if (!Bereit())
        return;
    m_pPainter->fillRect(GeraetRect(dc, r), Farbe(farbe));
}

void CDCPainter::FrameRect(const CDC& dc, const CRect& r, const LOGBRUSH& b)
{
    Fluss();
    if (!Bereit() || b.lbStyle == BS_NULL)
        return;
    // The frame is one logical unit wide (at least one pixel).
    const QRect d = GeraetRect(dc, r);
    // At 3 pixels per unit the frame is 3 pixels wide, at 0.2 it is still 1.
    const int bx = std::max(1, int(std::lround(std::fabs(dc.SkalaX()))));
    const int by = std::max(1, int(std::lround(std::fabs(dc.SkalaY()))));
    if (d.width() < 1 || d.height() < 1)
        return;
    const QBrush pinsel = MachePinsel(b);
    m_pPainter->fillRect(QRect(d.left(), d.top(), d.width(), std::min(by, d.height())), pinsel);
    // QRect::bottom() is the last row inside: for top 0, height 10 and by = 2 the strip starts at
    // row 8.
    m_pPainter->fillRect(QRect(d.left(), d.bottom() + 1 - by, d.width(), std::min(by, d.height())), pinsel);
    m_pPainter->fillRect(QRect(d.left(), d.top(), std::min(bx, d.width()), d.height()), pinsel);
    m_pPainter->fillRect(QRect(d.right() + 1 - bx, d.top(), std::min(bx, d.width()), d.height()), pinsel);
}

void CDCPainter::SetPixel(const CDC& dc, CPoint p, COLORREF farbe)
{
    Fluss();
    if (!Bereit())
        return;
    dc.LPtoDP(&p);
    // A filled square of one pixel needs no pen, so the remembered one stays valid.
    m_pPainter->fillRect(QRect(p.x, p.y, 1, 1), Farbe(farbe));
}

// Draws text runs that are already laid out in device pixels, each from its starting point on the
// baseline. Font, pen and background are set before the loop, so the restore() after a run does
// not undo them.
void CDCPainter::ZeichneLaeufe(const CDC& dc, const std::vector<STextLauf>& laeufe, double winkel, bool bOpak)
{
    Fluss();
    if (!Bereit() || laeufe.empty())
        return;
    // Holding the pointer keeps the font data alive for the whole loop; f only refers to it.
    const std::shared_ptr<const SGeraetSchrift> pSchrift = dc.GeraetSchriftPtr();
    const SGeraetSchrift& f = *pSchrift;
    if (m_pLetzteSchrift != pSchrift) {
        m_pPainter->setFont(f.font);
        m_pLetzteSchrift = pSchrift;
    }
    if (m_textStift != dc.GetTextColor()) {
        m_pPainter->setPen(QPen(Farbe(dc.GetTextColor())));
        m_textStift = dc.GetTextColor();
    }
    // The text colour now sits in the painter's pen, so the next line has to set its own again.
    m_letzterStift.lopnStyle = 0xFFFF;
    // The painter may still be opaque from the last fill; a transparent text must get no box.
    SetzeHintergrund(dc);
    const COLORREF bk = dc.GetBkColor();
    for (const STextLauf& l : laeufe) {
        const QString s = f.Unicode(l.text);
        const bool bDrehen = winkel != 0.0;
        const bool bSichern = bDrehen || l.bClip;
        if (bSichern) {
            m_pPainter->save();
            // The clip rectangle is in device pixels and must be set before the origin moves. It
            // narrows a clip of the context, or stands alone if there is none.
            if (l.bClip)
                m_pPainter->setClipRect(l.rcClip, dc.HatClip() ? Qt::IntersectClip : Qt::ReplaceClip);
            // With the origin at the start of the run the text turns about that point. Qt turns
            // clockwise for positive angles, hence the minus sign: 90 makes the text run upwards.
            m_pPainter->translate(l.x, l.y);
            if (bDrehen)
                m_pPainter->rotate(-winkel);
        }
        const QPointF p = bSichern ? QPointF(0, 0) : QPointF(l.x, l.y);
        // The box reaches from the ascent above the baseline to the descent below: with 12 and 3
        // at y = 100, from 88 to 103.
        if (bOpak)
            m_pPainter->fillRect(QRectF(p.x(), p.y() - f.ascent, l.breite, f.ascent + f.descent), Farbe(bk));
        m_pPainter->drawText(p, s);
        if (bSichern)
            m_pPainter->restore();
    }
}

// Position and raw text are not needed, as the runs carry both.
void CDCPainter::TextOut(const CDC& dc, CPoint, const std::string&, const std::vector<STextLauf>& laeufe, double winkel,
                         bool bOpak)
{
    ZeichneLaeufe(dc, laeufe, winkel, bOpak);
}

// Text in a rectangle is not rotated; whether it gets a box follows the background mode.
void CDCPainter::DrawText(const CDC& dc, const std::string&, const CRect&, UINT, const std::vector<STextLauf>& laeufe)
{
    ZeichneLaeufe(dc, laeufe, 0.0, dc.GetBkMode() == OPAQUE);
}

void CDCPainter::Bild(const CDC& dc, const CRect& ziel, const QImage& bild, const QRect& quelle, const char*)
{
    Fluss();
    if (!Bereit())
        return;
    const QRect d = GeraetRect(dc, ziel);
    if (d.isEmpty())
        return;
    // Set on each call, so that smoothing from an earlier picture does not carry over to one that
    // wants hard pixels.
    const bool bGlatt = dc.GetStretchBltMode() == HALFTONE;
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, bGlatt);
    m_pPainter->drawImage(QRectF(d), bild, QRectF(quelle));
}

CQtDC::CQtDC(QPaintDevice* pGeraet) : CDC(std::make_unique<CDCPainter>(pGeraet)) {}
CQtDC::CQtDC(QPainter* pPainter) : CDC(std::make_unique<CDCPainter>(pPainter)) {}

QPainter* CQtDC::Painter() const
{
    // The cast relies on the backend being a CDCPainter, which both constructors supply. Going
    // through its Painter() also writes out waiting lines.
    return static_cast<CDCPainter*>(Backend())->Painter();
}
