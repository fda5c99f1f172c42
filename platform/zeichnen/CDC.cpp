/*
 * Emulates the GDI device context and its pens, brushes, fonts, bitmaps and regions on top of Qt.
 * A DC keeps its drawing state in m_z, as pointers to the selected objects plus copies of the pen,
 * brush and font values, and tells a replaceable backend when the clip or the bitmap changes.
 * SaveDC and RestoreDC stack whole copies of that state. Objects and DCs list each other in m_aDCs
 * and m_aBekannt, so that whichever ends first can detach from the other. An object has to be
 * created before it can be selected.
 */
#include "platform/zeichnen/CDC.h"

#include "platform/zeichnen/CDCIntern.h"
#include "platform/zeichnen/CDCPainter.h"

#include <QImage>
#include <algorithm>
#include <cmath>

using cdc_intern::Runde;

namespace
{

// Stock objects; selected by default into every DC (black pen, white brush, system font).
struct SStock {
    CBrush weiss{RGB(255, 255, 255)}, hellgrau{RGB(192, 192, 192)}, grau{RGB(128, 128, 128)},
        dunkelgrau{RGB(64, 64, 64)}, schwarz{RGB(0, 0, 0)}, leer;
    CPen weissStift{PS_SOLID, 0, RGB(255, 255, 255)}, schwarzStift{PS_SOLID, 0, RGB(0, 0, 0)}, leerStift{PS_NULL, 0, 0};
    CFont system, gui, fest, variabel;
    SStock()
    {
        LOGBRUSH lb;
        lb.lbStyle = BS_NULL;
        leer.CreateBrushIndirect(&lb);
        LOGFONT lf;
        lf.lfWeight = FW_BOLD;
        lf.lfFaceName = "System";
        system.CreateFontIndirect(&lf);
        // lf is reused, so each font inherits what the one before it set: fest and variabel keep
        // FW_NORMAL from gui.
        lf.lfWeight = FW_NORMAL;
        lf.lfHeight = -11;
        lf.lfFaceName = "MS Shell Dlg";
        gui.CreateFontIndirect(&lf);
        lf.lfHeight = 0;
        lf.lfFaceName = "Courier";
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        fest.CreateFontIndirect(&lf);
        lf.lfFaceName = "MS Sans Serif";
        lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
        variabel.CreateFontIndirect(&lf);
    }
};

// Built on the first call and kept until the program exits, so the CDC constructor can point at
// these objects without registering with them.
SStock& Stock()
{
    static SStock s;
    return s;
}

// An L-shaped region needs two rectangles and so counts as COMPLEXREGION.
int RegionTyp(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

} // namespace

// ---------------------------------------------------------------------------------------
// GDI objects

CGdiObject::~CGdiObject()
{
    Abmelden();
}

void CGdiObject::Abmelden()
{
    // Takes the list away first, so the object is registered nowhere by the time the DCs are told.
    const std::vector<CDC*> dcs = std::move(m_aDCs);
    m_aDCs.clear();
    for (CDC* pDC : dcs)
        pDC->ObjektStirbt(this);
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_bErzeugt)
        return FALSE;
    // m_aDCs also names DCs that have since selected something else, because selecting another
    // object does not unregister this one; hence the question to each DC.
    for (const CDC* pDC : m_aDCs)
        if (pDC->Haelt(this))
            return FALSE; // still selected: GDI refuses as well
    m_bErzeugt = false;
    Leeren();
    return TRUE;
}

// Keeps the low four bits of the style and the low 24 bits of the colour. A DC that already holds
// this pen goes on with its copy of the old values until the pen is selected again.
BOOL CPen::CreatePen(int nStyle, int nWidth, COLORREF farbe)
{
    m_log.lopnStyle = UINT(nStyle) & 0xF;
    m_log.lopnWidth = CPoint(nWidth < 0 ? 0 : nWidth, 0);
    m_log.lopnColor = farbe & 0xFFFFFF;
    m_bErzeugt = true;
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* p)
{
    if (!p)
        return FALSE;
    return CreatePen(int(p->lopnStyle), p->lopnWidth.x, p->lopnColor);
}

int CPen::GetLogPen(LOGPEN* p) const
{
    if (!p || !m_bErzeugt)
        return 0;
    *p = m_log;
    return int(sizeof(LOGPEN));
}

BOOL CBrush::CreateSolidBrush(COLORREF farbe)
{
    m_log = LOGBRUSH{BS_SOLID, farbe & 0xFFFFFF, 0};
    m_bErzeugt = true;
    return TRUE;
}

// Hatch numbers outside 0 to 5 are clamped: 9 becomes 5, -1 becomes 0.
BOOL CBrush::CreateHatchBrush(int nHatch, COLORREF farbe)
{
    m_log = LOGBRUSH{BS_HATCHED, farbe & 0xFFFFFF, std::clamp(nHatch, 0, 5)};
    m_bErzeugt = true;
    return TRUE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* p)
{
    if (!p)
        return FALSE;
    m_log = *p;
    m_bErzeugt = true;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* p) const
{
    if (!p || !m_bErzeugt)
        return 0;
    *p = m_log;
    return int(sizeof(LOGBRUSH));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE bStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, const std::string& face)
{
    LOGFONT lf;
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = bStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    lf.lfFaceName = face;
    return CreateFontIndirect(&lf);
}

// The other two creators end here, so the limit on the face name holds for them too: GDI's fixed
// array has to fit the terminating zero as well.
BOOL CFont::CreateFontIndirect(const LOGFONT* p)
{
    if (!p)
        return FALSE;
    m_log = *p;
    if (m_log.lfFaceName.size() >= size_t(LF_FACESIZE))
        m_log.lfFaceName.resize(LF_FACESIZE - 1);
    m_bErzeugt = true;
    return TRUE;
}

// nPointSize is in tenths of a point, 720 to the inch: 120 at 96 dpi gives 120 * 96 / 720 = 16,
// stored as -16. A negative height means character height, not cell height.
BOOL CFont::CreatePointFont(int nPointSize, const std::string& face, CDC* pDC)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    if (pDC) {
        // Tenths of a point to device pixels, then to logical units.
        CPoint p(0, Runde(nPointSize * pDC->GetDeviceCaps(LOGPIXELSY) / 720.0));
        // Converting the origin too and taking the difference cancels any shift of the coordinate
        // origin; abs copes with an axis that points up.
        CPoint o(0, 0);
        pDC->DPtoLP(&p);
        pDC->DPtoLP(&o);
        lf.lfHeight = -std::abs(p.y - o.y);
    } else {
        lf.lfHeight = -Runde(nPointSize * 96 / 720.0);
    }
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* p) const
{
    if (!p || !m_bErzeugt)
        return 0;
    *p = m_log;
    return int(sizeof(LOGFONT));
}

// Swapped edges are put in order first. Right and bottom are exclusive: 0, 0, 10, 10 covers pixels
// 0 to 9, and zero width gives an empty region that still counts as created.
BOOL CRgn::CreateRectRgn(int l, int t, int r, int b)
{
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    m_region = QRegion(QRect(QPoint(rc.left, rc.top), QSize(rc.Width(), rc.Height())));
    m_bErzeugt = true;
    return TRUE;
}

CBitmap::CBitmap() : m_pBild(std::make_shared<QImage>()) {}
CBitmap::~CBitmap() = default;

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 32767 || nHeight > 32767)
        return FALSE;
    // A new shared image, not an overwrite in place: a holder of the old pointer keeps the old
    // pixels.
    m_pBild = std::make_shared<QImage>();
    *m_pBild = QImage(nWidth, nHeight, QImage::Format_RGB32);
    if (m_pBild->isNull())
        return FALSE;
    // QImage leaves the pixels of a new image uninitialised.
    m_pBild->fill(Qt::black);
    if (pDC) {
        // QImage stores its resolution per metre, and an inch is 0.0254 m: 96 dpi becomes 3780.
        m_pBild->setDotsPerMeterX(Runde(pDC->GetDeviceCaps(LOGPIXELSX) / 0.0254));
        m_pBild->setDotsPerMeterY(Runde(pDC->GetDeviceCaps(LOGPIXELSY) / 0.0254));
    }
    m_bErzeugt = true;
    return TRUE;
}

// Format_RGB32 has no alpha channel, so transparency in the source is not kept.
BOOL CBitmap::SetzeBild(const QImage& bild)
{
    if (bild.isNull())
        return FALSE;
    m_pBild = std::make_shared<QImage>(bild.convertToFormat(QImage::Format_RGB32));
    m_bErzeugt = true;
    return TRUE;
}

CSize CBitmap::GetBitmapDimension() const
{
    return CSize(m_pBild->width(), m_pBild->height());
}

// Leaves an empty image, not a null pointer, because GetBitmapDimension dereferences m_pBild
// unchecked; it then reports 0 by 0.
void CBitmap::Leeren()
{
    m_pBild = std::make_shared<QImage>();
}

// ---------------------------------------------------------------------------------------
// CDC

CDC::CDC()
{
    m_z.pPen = &Stock().schwarzStift;
    m_z.pBrush = &Stock().weiss;
    m_z.pFont = &Stock().system;
    m_z.pen = m_z.pPen->Log();
    m_z.brush = m_z.pBrush->Log();
    m_z.font = m_z.pFont->Log();
    BerechneSkala();
}

CDC::CDC(std::unique_ptr<CDCBackend> pBackend) : CDC()
{
    SetzeBackend(std::move(pBackend));
}

CDC::~CDC()
{
    // Without this, an object that outlives the DC would later call ObjektStirbt on a destroyed
    // DC.
    for (CGdiObject* p : m_aBekannt)
        std::erase(p->m_aDCs, this);
}

// Enters both lists or neither; selecting the same object again adds no duplicate.
void CDC::Merke(CGdiObject* p)
{
    if (std::find(p->m_aDCs.begin(), p->m_aDCs.end(), this) != p->m_aDCs.end())
        return;
    p->m_aDCs.push_back(this);
    m_aBekannt.push_back(p);
}

// Saved states count too, because RestoreDC can make their objects current again.
bool CDC::Haelt(const CGdiObject* p) const
{
    auto inZustand = [p](const SZustand& z) {
        return z.pPen == p || z.pBrush == p || z.pFont == p || z.pBitmap == p;
    };
    return inZustand(m_z) || std::any_of(m_aGespeichert.begin(), m_aGespeichert.end(), inZustand);
}

void CDC::ObjektStirbt(CGdiObject* p)
{
    // Needed even if p is no longer selected, since the destructor walks m_aBekannt and would
    // touch the dead object.
    std::erase(m_aBekannt, p);
    if (!Haelt(p))
        return;
    // Pointers to p, current and saved, move to a clone that this DC owns in m_aWaisen, so
    // SelectObject does not hand back the dying object later.
    std::unique_ptr<CGdiObject> pKopie = p->Klone();
    CGdiObject* k = pKopie.get();
    auto ersetze = [p, k](SZustand& z) {
        if (z.pPen == p)
            z.pPen = static_cast<CPen*>(k);
        if (z.pBrush == p)
            z.pBrush = static_cast<CBrush*>(k);
        if (z.pFont == p)
            z.pFont = static_cast<CFont*>(k);
        if (z.pBitmap == p)
            z.pBitmap = static_cast<CBitmap*>(k);
    };
    ersetze(m_z);
    for (SZustand& z : m_aGespeichert)
        ersetze(z);
    if (pKopie)
        m_aWaisen.push_back(std::move(pKopie));
}

// Destroys the previous backend. The scale is recomputed for the new device, and a clip set
// earlier is passed on, since the new backend has not heard of it.
void CDC::SetzeBackend(std::unique_ptr<CDCBackend> pBackend)
{
    m_pBackend = std::move(pBackend);
    BerechneSkala();
    if (m_pBackend && m_z.bClip)
        m_pBackend->ClipGeaendert(*this);
}

// Takes only the resolution from pDC, 96 dpi without one; its selected objects, colours and clip
// are not copied.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    const int dpiX = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
    const int dpiY = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    SetzeBackend(std::make_unique<CDCPainter>(dpiX, dpiY));
    return TRUE;
}

BOOL CDC::IsPrinting() const
{
    return m_pBackend && m_pBackend->IsPrinting() ? TRUE : FALSE;
}

// nDpi serves both axes. The sizes in millimetres are rounded: 960 pixels at 96 dpi give 960 *
// 25.4 / 96 = 254. An index not listed gives 0.
int RasterGeraetWert(int nIndex, int nDpi, int nBreitePx, int nHoehePx, bool bDrucker)
{
    switch (nIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY:
        return nDpi;
    case TECHNOLOGY:
        return bDrucker ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZRES:
    case PHYSICALWIDTH:
        return nBreitePx;
    case VERTRES:
    case PHYSICALHEIGHT:
        return nHoehePx;
    case HORZSIZE:
        return int(nBreitePx * 25.4 / nDpi + 0.5);
    case VERTSIZE:
        return int(nHoehePx * 25.4 / nDpi + 0.5);
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    default:
        return 0;
    }
}

int CDC::GetDeviceCaps(int nIndex) const
{
    if (m_pBackend)
        return m_pBackend->GetDeviceCaps(nIndex);
    // no device yet: a screen of 96 dpi and no size
    return RasterGeraetWert(nIndex, 96, 0, 0, false);
}

// ---------------------------------------------------------------------------------------
// Objects and attributes

CPen* CDC::SelectObject(CPen* pPen)
{
    // A null or uncreated pen leaves the state alone, and nullptr is the only sign of it. The
    // overloads for brush, font and bitmap follow the same rule.
    if (!pPen || !pPen->GetSafeHandle())
        return nullptr;
    Merke(pPen);
    CPen* alt = m_z.pPen;
    m_z.pPen = pPen;
    m_z.pen = pPen->Log();
    return alt;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (!pBrush || !pBrush->GetSafeHandle())
        return nullptr;
    Merke(pBrush);
    CBrush* alt = m_z.pBrush;
    m_z.pBrush = pBrush;
    m_z.brush = pBrush->Log();
    return alt;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (!pFont || !pFont->GetSafeHandle())
        return nullptr;
    Merke(pFont);
    CFont* alt = m_z.pFont;
    m_z.pFont = pFont;
    // The pointer changes in any case, but SchriftGeaendert runs only if the description differs,
    // so switching between equal fonts skips it.
    if (!(m_z.font == pFont->Log())) {
        m_z.font = pFont->Log();
        SchriftGeaendert();
    }
    return alt;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!pBitmap || !pBitmap->GetSafeHandle())
        return nullptr;
    Merke(pBitmap);
    CBitmap* alt = m_z.pBitmap;
    m_z.pBitmap = pBitmap;
    // Without a backend only the pointer is kept.
    if (m_pBackend)
        m_pBackend->BitmapGewaehlt(*this, pBitmap);
    return alt;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    SStock& s = Stock();
    switch (nIndex) {
    case WHITE_BRUSH:
        return SelectObject(&s.weiss);
    case LTGRAY_BRUSH:
        return SelectObject(&s.hellgrau);
    case GRAY_BRUSH:
        return SelectObject(&s.grau);
    case DKGRAY_BRUSH:
        return SelectObject(&s.dunkelgrau);
    case BLACK_BRUSH:
        return SelectObject(&s.schwarz);
    case NULL_BRUSH:
        return SelectObject(&s.leer);
    case WHITE_PEN:
        return SelectObject(&s.weissStift);
    case BLACK_PEN:
        return SelectObject(&s.schwarzStift);
    case NULL_PEN:
        return SelectObject(&s.leerStift);
    case ANSI_FIXED_FONT:
        return SelectObject(&s.fest);
    case ANSI_VAR_FONT:
        return SelectObject(&s.variabel);
    case SYSTEM_FONT:
        return SelectObject(&s.system);
    case DEFAULT_GUI_FONT:
        return SelectObject(&s.gui);
    default:
        return nullptr;
    }
}

COLORREF CDC::SetTextColor(COLORREF c)
{
    const COLORREF alt = m_z.textFarbe;
    // Drops the top byte, which in a COLORREF can hold flags: 0x02000080 becomes 0x000080.
    m_z.textFarbe = c & 0xFFFFFF;
    return alt;
}

COLORREF CDC::SetBkColor(COLORREF c)
{
    const COLORREF alt = m_z.bkFarbe;
    m_z.bkFarbe = c & 0xFFFFFF;
    return alt;
}

// Other values are ignored, yet the old mode is returned all the same, so the result does not tell
// whether the change took effect. SetPolyFillMode works alike.
int CDC::SetBkMode(int n)
{
    const int alt = m_z.nBkMode;
    if (n == TRANSPARENT || n == OPAQUE)
        m_z.nBkMode = n;
    return alt;
}

UINT CDC::SetTextAlign(UINT n)
{
    const UINT alt = m_z.nTextAlign;
    m_z.nTextAlign = n;
    return alt;
}

int CDC::SetPolyFillMode(int n)
{
    const int alt = m_z.nFuellModus;
    if (n == ALTERNATE || n == WINDING)
        m_z.nFuellModus = n;
    return alt;
}

int CDC::SetStretchBltMode(int n)
{
    const int alt = m_z.nStretchModus;
    m_z.nStretchModus = n;
    return alt;
}

// The result is the depth of the stack counted from 1, which RestoreDC takes as a positive
// argument.
int CDC::SaveDC()
{
    m_aGespeichert.push_back(m_z);
    return int(m_aGespeichert.size());
}

BOOL CDC::RestoreDC(int nSaved)
{
    const int n = int(m_aGespeichert.size());
    // Negative values count back from the latest state: with three saved, -1 gives 3 and -3 gives
    // 1. Zero and levels beyond the stack fail before anything changes.
    const int ziel = nSaved < 0 ? n + nSaved + 1 : nSaved;
    if (ziel < 1 || ziel > n)
        return FALSE;
    const CBitmap* pAltBitmap = m_z.pBitmap;
    const bool bClipAlt = m_z.bClip;
    const QRegion clipAlt = m_z.clip;
    m_z = m_aGespeichert[size_t(ziel - 1)];
    // The restored state leaves the stack together with all saved after it; restoring level 1
    // empties it.
    m_aGespeichert.resize(size_t(ziel - 1));
    BerechneSkala();
    if (m_pBackend) {
        if (bClipAlt != m_z.bClip || clipAlt != m_z.clip)
            m_pBackend->ClipGeaendert(*this);
        if (pAltBitmap != m_z.pBitmap && m_z.pBitmap)
            m_pBackend->BitmapGewaehlt(*this, m_z.pBitmap);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Clipping

void CDC::SetzeClip(const QRegion& region, bool bAktiv)
{
    // bClip tells "no clipping" from "clipped to an empty region", where nothing is visible; the
    // region alone could not.
    m_z.clip = bAktiv ? region : QRegion();
    m_z.bClip = bAktiv;
    if (m_pBackend)
        m_pBackend->ClipGeaendert(*this);
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    // The clip is kept in device coordinates, so changing the mapping later does not move it.
    const QRegion neu(GeraetRect(CRect(l, t, r, b)));
    const QRegion region = m_z.bClip ? m_z.clip.intersected(neu) : neu;
    SetzeClip(region, true);
    return RegionTyp(region);
}

int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    // With no clip there is nothing to cut from, so the start is a square over the device
    // coordinates -32768 to 32767.
    QRegion basis = m_z.bClip ? m_z.clip : QRegion(QRect(-32768, -32768, 65536, 65536)); // everything
    const QRegion region = basis.subtracted(QRegion(GeraetRect(CRect(l, t, r, b))));
    SetzeClip(region, true);
    return RegionTyp(region);
}

// Null or an uncreated region removes the clip. Otherwise the region is taken as device
// coordinates, without the conversion the two methods above make, and later changes to pRgn do not
// reach the DC.
int CDC::SelectClipRgn(CRgn* pRgn)
{
    if (!pRgn || !pRgn->GetSafeHandle()) {
        SetzeClip(QRegion(), false);
        return SIMPLEREGION;
    }
    SetzeClip(pRgn->Region(), true);
    return RegionTyp(m_z.clip);
}

int CDC::GetClipBox(CRect* pRect) const
{
    QRect r;
    int typ;
    if (m_z.bClip) {
        r = m_z.clip.boundingRect();
        typ = RegionTyp(m_z.clip);
    } else {
        // Without a clip the box is the whole device, which is 0 by 0 while there is no backend.
        r = QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
        typ = SIMPLEREGION;
    }
    if (pRect)
        *pRect = LogischRect(r);
    return typ;
}
