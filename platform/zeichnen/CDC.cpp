#include "platform/zeichnen/CDC.h"

#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCSchrift.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

int Runde(double v)
{
    if (!std::isfinite(v))
        return 0;
    v = std::clamp(v, -2.0e9, 2.0e9);
    return int(std::lround(v));
}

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

SStock& Stock()
{
    static SStock s;
    return s;
}

int RegionTyp(const QRegion& r)
{
    if (r.isEmpty())
        return NULLREGION;
    return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Colours of the classic 3-D look for DrawEdge.
constexpr COLORREF k3dHell = RGB(255, 255, 255);
constexpr COLORREF k3dLicht = RGB(227, 227, 227);
constexpr COLORREF k3dSchatten = RGB(160, 160, 160);
constexpr COLORREF k3dDunkel = RGB(105, 105, 105);

} // namespace

// ---------------------------------------------------------------------------------------
// GDI objects

CGdiObject::~CGdiObject()
{
    Abmelden();
}

void CGdiObject::Abmelden()
{
    const std::vector<CDC*> dcs = std::move(m_aDCs);
    m_aDCs.clear();
    for (CDC* pDC : dcs)
        pDC->ObjektStirbt(this);
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_bErzeugt)
        return FALSE;
    for (const CDC* pDC : m_aDCs)
        if (pDC->Haelt(this))
            return FALSE; // still selected: GDI refuses as well
    m_bErzeugt = false;
    Leeren();
    return TRUE;
}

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

BOOL CFont::CreatePointFont(int nPointSize, const std::string& face, CDC* pDC)
{
    LOGFONT lf;
    lf.lfFaceName = face;
    if (pDC) {
        // Tenths of a point to device pixels, then to logical units.
        CPoint p(0, Runde(nPointSize * pDC->GetDeviceCaps(LOGPIXELSY) / 720.0));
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
    m_pBild = std::make_shared<QImage>();
    *m_pBild = QImage(nWidth, nHeight, QImage::Format_RGB32);
    if (m_pBild->isNull())
        return FALSE;
    m_pBild->fill(Qt::black);
    if (pDC) {
        m_pBild->setDotsPerMeterX(Runde(pDC->GetDeviceCaps(LOGPIXELSX) / 0.0254));
        m_pBild->setDotsPerMeterY(Runde(pDC->GetDeviceCaps(LOGPIXELSY) / 0.0254));
    }
    m_bErzeugt = true;
    return TRUE;
}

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
    for (CGdiObject* p : m_aBekannt)
        std::erase(p->m_aDCs, this);
}

void CDC::Merke(CGdiObject* p)
{
    if (std::find(p->m_aDCs.begin(), p->m_aDCs.end(), this) != p->m_aDCs.end())
        return;
    p->m_aDCs.push_back(this);
    m_aBekannt.push_back(p);
}

bool CDC::Haelt(const CGdiObject* p) const
{
    auto inZustand = [p](const SZustand& z) {
        return z.pPen == p || z.pBrush == p || z.pFont == p || z.pBitmap == p;
    };
    return inZustand(m_z) || std::any_of(m_aGespeichert.begin(), m_aGespeichert.end(), inZustand);
}

void CDC::ObjektStirbt(CGdiObject* p)
{
    std::erase(m_aBekannt, p);
    if (!Haelt(p))
        return;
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

void CDC::SetzeBackend(std::unique_ptr<CDCBackend> pBackend)
{
    m_pBackend = std::move(pBackend);
    BerechneSkala();
    if (m_pBackend && m_z.bClip)
        m_pBackend->ClipGeaendert(*this);
}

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

void CDC::BerechneSkala()
{
    const double dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    const double dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    switch (m_z.nMapMode) {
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
        m_z.vpExt = CSize(Runde(m_dSkalaX * 10000), Runde(m_dSkalaY * 10000));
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
    CPoint p[2] = {r->TopLeft(), r->BottomRight()};
    LPtoDP(p, 2);
    *r = CRect(p[0], p[1]);
}

void CDC::LPtoDP(CSize* s) const
{
    if (!s)
        return;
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
    return QRect(QPoint(d.left, d.top), QSize(d.Width(), d.Height()));
}

CRect CDC::LogischRect(const QRect& r) const
{
    CRect l(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    DPtoLP(&l);
    return l;
}

double CDC::StiftBreiteGeraet() const
{
    if (m_z.pen.lopnWidth.x <= 0)
        return 0.0;
    return m_z.pen.lopnWidth.x * std::fabs(m_dSkalaX);
}

// ---------------------------------------------------------------------------------------
// Objects and attributes

CPen* CDC::SelectObject(CPen* pPen)
{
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
    m_z.textFarbe = c & 0xFFFFFF;
    return alt;
}

COLORREF CDC::SetBkColor(COLORREF c)
{
    const COLORREF alt = m_z.bkFarbe;
    m_z.bkFarbe = c & 0xFFFFFF;
    return alt;
}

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

int CDC::SaveDC()
{
    m_aGespeichert.push_back(m_z);
    return int(m_aGespeichert.size());
}

BOOL CDC::RestoreDC(int nSaved)
{
    const int n = int(m_aGespeichert.size());
    const int ziel = nSaved < 0 ? n + nSaved + 1 : nSaved;
    if (ziel < 1 || ziel > n)
        return FALSE;
    const CBitmap* pAltBitmap = m_z.pBitmap;
    const bool bClipAlt = m_z.bClip;
    const QRegion clipAlt = m_z.clip;
    m_z = m_aGespeichert[size_t(ziel - 1)];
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
    m_z.clip = bAktiv ? region : QRegion();
    m_z.bClip = bAktiv;
    if (m_pBackend)
        m_pBackend->ClipGeaendert(*this);
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    const QRegion neu(GeraetRect(CRect(l, t, r, b)));
    const QRegion region = m_z.bClip ? m_z.clip.intersected(neu) : neu;
    SetzeClip(region, true);
    return RegionTyp(region);
}

int CDC::ExcludeClipRect(int l, int t, int r, int b)
{
    QRegion basis = m_z.bClip ? m_z.clip : QRegion(QRect(-32768, -32768, 65536, 65536)); // everything
    const QRegion region = basis.subtracted(QRegion(GeraetRect(CRect(l, t, r, b))));
    SetzeClip(region, true);
    return RegionTyp(region);
}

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
        r = QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
        typ = SIMPLEREGION;
    }
    if (pRect)
        *pRect = LogischRect(r);
    return typ;
}

// ---------------------------------------------------------------------------------------
// Lines and shapes

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint alt = m_z.ptAktuell;
    m_z.ptAktuell = CPoint(x, y);
    if (m_pBackend)
        m_pBackend->MoveTo(*this, m_z.ptAktuell);
    return alt;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint von = m_z.ptAktuell;
    m_z.ptAktuell = CPoint(x, y);
    if (m_pBackend)
        m_pBackend->LineTo(*this, von, m_z.ptAktuell);
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* p, int n)
{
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
    auto rand = [&](COLORREF ol, COLORREF ur) {
        const int l = d.left(), t = d.top(), r = d.left() + d.width(), b = d.top() + d.height();
        auto fuelle = [&](int x0, int y0, int x1, int y1, COLORREF c) {
            if (x1 > x0 && y1 > y0 && m_pBackend)
                m_pBackend->FillSolidRect(*this, LogischRect(QRect(x0, y0, x1 - x0, y1 - y0)), c);
        };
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
    if (nEdge & BDR_RAISEDOUTER)
        rand(k3dLicht, k3dDunkel);
    else if (nEdge & BDR_SUNKENOUTER)
        rand(k3dSchatten, k3dHell);
    if (nEdge & BDR_RAISEDINNER)
        rand(k3dHell, k3dSchatten);
    else if (nEdge & BDR_SUNKENINNER)
        rand(k3dDunkel, k3dLicht);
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
// Text

const SGeraetSchrift& CDC::GeraetSchrift() const
{
    return *GeraetSchriftPtr();
}

std::shared_ptr<const SGeraetSchrift> CDC::GeraetSchriftPtr() const
{
    if (!m_pSchrift)
        m_pSchrift = LoeseSchriftAuf(m_z.font, std::fabs(m_dSkalaX), std::fabs(m_dSkalaY), GetDeviceCaps(LOGPIXELSY));
    return m_pSchrift;
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    const SGeraetSchrift& f = GeraetSchrift();
    const double w = f.Breite(text);
    return CSize(Runde(w / std::fabs(m_dSkalaX)), Runde((f.ascent + f.descent) / std::fabs(m_dSkalaY)));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* pTm) const
{
    if (!pTm)
        return FALSE;
    const SGeraetSchrift& f = GeraetSchrift();
    const double sx = std::fabs(m_dSkalaX), sy = std::fabs(m_dSkalaY);
    TEXTMETRIC tm;
    tm.tmAscent = Runde(f.ascent / sy);
    tm.tmHeight = Runde((f.ascent + f.descent) / sy);
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0, Runde((f.ascent + f.descent - f.em) / sy));
    tm.tmExternalLeading = Runde(f.leading / sy);
    tm.tmAveCharWidth = Runde(f.mittlereBreite / sx);
    tm.tmMaxCharWidth = Runde(f.maxBreite / sx);
    tm.tmWeight = m_z.font.lfWeight <= 0 ? FW_NORMAL : m_z.font.lfWeight;
    tm.tmItalic = m_z.font.lfItalic;
    tm.tmUnderlined = m_z.font.lfUnderline;
    tm.tmStruckOut = m_z.font.lfStrikeOut;
    // As GDI: the low bit set means a variable pitch; 4 marks a TrueType font.
    tm.tmPitchAndFamily = BYTE((f.bFest ? 0 : 1) | 4 | (m_z.font.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = f.bSymbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    *pTm = tm;
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    const SGeraetSchrift& f = GeraetSchrift();
    const UINT ta = m_z.nTextAlign;
    const bool bCP = (ta & TA_UPDATECP) != 0;
    const CPoint ref = bCP ? m_z.ptAktuell : CPoint(x, y);
    const double w = f.Breite(text);
    // As GDI in its compatible mode: where the mapping turns one axis over (y upward in the
    // metric modes), the angle turns over too, so 2700 reads upward on a MM_HIMETRIC page.
    double winkel = f.winkel;
    if (m_dSkalaX * m_dSkalaY < 0 && winkel != 0.0)
        winkel = 360.0 - winkel;
    const double a = winkel * M_PI / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    // Offsets in the text's own frame: along the baseline and downward from it.
    double ox = 0, oy = 0;
    if ((ta & TA_CENTER) == TA_CENTER)
        ox = -w / 2;
    else if (ta & TA_RIGHT)
        ox = -w;
    if ((ta & TA_BASELINE) == TA_BASELINE)
        oy = 0;
    else if (ta & TA_BOTTOM)
        oy = -f.descent;
    else
        oy = f.ascent;
    double dx, dy;
    LPtoDPF(ref.x, ref.y, dx, dy);
    STextLauf lauf;
    lauf.x = dx + ox * ca + oy * sa;
    lauf.y = dy - ox * sa + oy * ca;
    lauf.breite = w;
    lauf.text = text;
    if (bCP) {
        double vorschub = 0;
        if ((ta & TA_CENTER) == TA_CENTER)
            vorschub = 0;
        else if (ta & TA_RIGHT)
            vorschub = -w;
        else
            vorschub = w;
        const double lx = ref.x + vorschub * ca / m_dSkalaX;
        const double ly = ref.y - vorschub * sa / m_dSkalaY;
        m_z.ptAktuell = CPoint(Runde(lx), Runde(ly));
    }
    if (m_pBackend)
        m_pBackend->TextOut(*this, ref, text, {lauf}, winkel, m_z.nBkMode == OPAQUE);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const CRect* pRect, const std::string& text)
{
    if (pRect && (nOptions & ETO_OPAQUE) && m_pBackend)
        m_pBackend->FillSolidRect(*this, *pRect, m_z.bkFarbe);
    if (pRect && (nOptions & ETO_CLIPPED)) {
        const bool bAlt = m_z.bClip;
        const QRegion alt = m_z.clip;
        IntersectClipRect(*pRect);
        TextOut(x, y, text);
        SetzeClip(alt, bAlt);
    } else {
        TextOut(x, y, text);
    }
    return TRUE;
}

int CDC::DrawText(const char* text, int n, CRect* pRect, UINT nFormat)
{
    if (!text)
        return 0;
    if (n < 0)
        return DrawText(std::string(text), pRect, nFormat);
    return DrawText(std::string(text, size_t(n)), pRect, nFormat);
}

int CDC::DrawText(const std::string& text, CRect* pRect, UINT nFormat)
{
    if (!pRect)
        return 0;
    std::vector<STextLauf> laeufe;
    const CRect rcAlt = *pRect;
    const int h = LayoutText(text, pRect, nFormat, (nFormat & DT_CALCRECT) ? nullptr : &laeufe);
    if (!(nFormat & DT_CALCRECT) && m_pBackend)
        m_pBackend->DrawText(*this, text, rcAlt, nFormat, laeufe);
    return h;
}

int CDC::LayoutText(const std::string& roh, CRect* pRect, UINT fmt, std::vector<STextLauf>* pLaeufe)
{
    const SGeraetSchrift& f = GeraetSchrift();
    const std::string text = (fmt & DT_NOPREFIX) ? roh : OhneMnemonik(roh);
    const QRect rc = GeraetRect(*pRect);
    const double zeilenHoehe = f.ascent + f.descent;
    const double sy = std::fabs(m_dSkalaY);
    const double tabBreite = 8.0 * std::max(1.0, f.mittlereBreite);
    const bool bTabs = (fmt & DT_EXPANDTABS) != 0;

    // Width of a piece of a line, with tabs expanded from the line's start.
    auto breite = [&](const std::string& s) {
        if (!bTabs || s.find('\t') == std::string::npos)
            return f.Breite(s);
        double x = 0;
        size_t a = 0;
        for (;;) {
            const size_t t = s.find('\t', a);
            x += f.Breite(s.substr(a, t == std::string::npos ? std::string::npos : t - a));
            if (t == std::string::npos)
                break;
            x = (std::floor(x / tabBreite + 1e-9) + 1) * tabBreite;
            a = t + 1;
        }
        return x;
    };

    // 1. Lines.
    std::vector<std::string> zeilen;
    if (fmt & DT_SINGLELINE) {
        zeilen.push_back(text);
    } else {
        size_t a = 0;
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                zeilen.push_back(text.substr(a, i - a));
                if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                a = i + 1;
            }
        }
        if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            zeilen.pop_back(); // a final line break opens no further line
    }

    // 2. Word wrap at blanks.
    if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE)) {
        std::vector<std::string> umbrochen;
        const double max = rc.width();
        for (const std::string& z : zeilen) {
            if (breite(z) <= max) {
                umbrochen.push_back(z);
                continue;
            }
            std::string aktuell;
            size_t i = 0;
            while (i < z.size()) {
                // Next word with the blanks in front of it.
                size_t j = i;
                while (j < z.size() && z[j] == ' ')
                    ++j;
                while (j < z.size() && z[j] != ' ')
                    ++j;
                const std::string stueck = z.substr(i, j - i);
                std::string probe = aktuell + stueck;
                if (aktuell.empty() || breite(probe) <= max) {
                    aktuell = probe;
                } else {
                    umbrochen.push_back(aktuell);
                    size_t k = 0;
                    while (k < stueck.size() && stueck[k] == ' ')
                        ++k;
                    aktuell = stueck.substr(k);
                }
                i = j;
            }
            umbrochen.push_back(aktuell);
        }
        zeilen.swap(umbrochen);
    }

    // 3. Ellipsis at the end of lines too long.
    if (fmt & DT_END_ELLIPSIS) {
        const double max = rc.width();
        for (std::string& z : zeilen) {
            if (breite(z) <= max)
                continue;
            std::string kurz = z;
            while (!kurz.empty() && breite(kurz + "...") > max)
                kurz.pop_back();
            z = kurz + "...";
        }
    }

    if (text.empty())
        zeilen.clear();
    std::vector<double> breiten;
    double maxBreite = 0;
    for (const std::string& z : zeilen) {
        breiten.push_back(breite(z));
        maxBreite = std::max(maxBreite, breiten.back());
    }
    const double gesamtHoehe =
        zeilen.empty() && !(fmt & DT_SINGLELINE) ? 0.0 : zeilenHoehe * std::max<size_t>(1, zeilen.size());
    const int hoeheLogisch = Runde(gesamtHoehe / sy);

    if (fmt & DT_CALCRECT) {
        pRect->right = pRect->left + Runde(maxBreite / m_dSkalaX);
        pRect->bottom = pRect->top + Runde(gesamtHoehe / m_dSkalaY);
        return hoeheLogisch;
    }
    if (!pLaeufe || zeilen.empty())
        return hoeheLogisch;

    // 4. Positions.
    double y0 = rc.top();
    if (fmt & DT_SINGLELINE) {
        if (fmt & DT_VCENTER)
            y0 = rc.top() + (rc.height() - zeilenHoehe) / 2.0;
        else if (fmt & DT_BOTTOM)
            y0 = rc.top() + rc.height() - zeilenHoehe;
    }
    const bool bCP = (m_z.nTextAlign & TA_UPDATECP) != 0;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        double x0 = rc.left();
        if (fmt & DT_CENTER)
            x0 = rc.left() + (rc.width() - breiten[i]) / 2.0;
        else if (fmt & DT_RIGHT)
            x0 = rc.left() + rc.width() - breiten[i];
        if (bCP && i == 0) {
            double cx, cy;
            LPtoDPF(m_z.ptAktuell.x, m_z.ptAktuell.y, cx, cy);
            x0 = cx;
        }
        const double basis = y0 + double(i) * zeilenHoehe + f.ascent;
        // Split at tabs into runs.
        const std::string& z = zeilen[i];
        size_t a = 0;
        double x = 0;
        for (;;) {
            const size_t t = bTabs ? z.find('\t', a) : std::string::npos;
            STextLauf lauf;
            lauf.text = z.substr(a, t == std::string::npos ? std::string::npos : t - a);
            lauf.x = x0 + x;
            lauf.y = basis;
            lauf.breite = f.Breite(lauf.text);
            lauf.bClip = !(fmt & DT_NOCLIP);
            lauf.rcClip = rc;
            x += lauf.breite;
            if (!lauf.text.empty())
                pLaeufe->push_back(std::move(lauf));
            if (t == std::string::npos)
                break;
            x = (std::floor(x / tabBreite + 1e-9) + 1) * tabBreite;
            a = t + 1;
        }
        if (bCP && i + 1 == zeilen.size()) {
            m_z.ptAktuell.x = Runde((x0 + breiten[i] - m_z.ptViewportOrg.x) / m_dSkalaX + m_z.ptWindowOrg.x);
        }
    }
    return hoeheLogisch;
}

// ---------------------------------------------------------------------------------------
// Pictures

BOOL CDC::ZeichneBild(const CRect& ziel, const QImage& bild, const CRect* pQuelle)
{
    if (bild.isNull())
        return FALSE;
    QRect q = bild.rect();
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
    LPtoDP(&s);
    pSrcDC->DPtoLP(&s);
    return StretchBlt(x, y, nWidth, nHeight, pSrcDC, xSrc, ySrc, s.cx, s.cy, rop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD)
{
    if (!pSrcDC || !pSrcDC->m_z.pBitmap)
        return FALSE;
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
    if (h.biSize < 40 || h.biWidth <= 0 || h.biHeight == 0 || h.biWidth > 32767 || std::abs(h.biHeight) > 32767)
        return {};
    const int w = h.biWidth;
    const int hoehe = std::abs(h.biHeight);
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
        return {};
    const size_t zeile = size_t(((long long)bpp * w + 31) / 32 * 4);
    if (nBits && nBits < zeile * size_t(hoehe))
        return {};
    const unsigned char* kopf = reinterpret_cast<const unsigned char*>(pBmi);
    int nFarben = 0;
    if (bpp <= 8)
        nFarben = h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, DWORD(1) << bpp)) : (1 << bpp);
    const unsigned char* tabelle = kopf + h.biSize;
    if (nBmi && nBmi < h.biSize + size_t(nFarben) * 4 + (h.biCompression == BI_BITFIELDS ? 12 : 0))
        return {};
    DWORD maske[3] = {0x7C00, 0x03E0, 0x001F};
    if (bpp == 32)
        maske[0] = 0xFF0000, maske[1] = 0xFF00, maske[2] = 0xFF;
    if (h.biCompression == BI_BITFIELDS)
        std::memcpy(maske, tabelle, 12);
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
        const unsigned char* z = bits + zeile * size_t(h.biHeight > 0 ? hoehe - 1 - y : y);
        QRgb* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            if (bpp <= 8) {
                int idx;
                if (bpp == 8)
                    idx = z[x];
                else if (bpp == 4)
                    idx = (z[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF;
                else
                    idx = (z[x / 8] >> (7 - (x & 7))) & 1;
                if (idx < nFarben) {
                    const unsigned char* e = tabelle + 4 * idx;
                    b = e[0], g = e[1], r = e[2];
                }
            } else if (bpp == 16) {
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
