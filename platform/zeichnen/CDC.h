#pragma once
// CDC: the program's device context with GDI semantics, drawn through a backend
// (QPainter on a widget, QImage, QPrinter or QPdfWriter; or the recorder of the tests).
//
// Usage, a report page in 0.01 mm with y growing upward:
//
//     QImage bild(2100, 2970, QImage::Format_RGB32);            // A4 at 254 dpi
//     bild.setDotsPerMeterX(10000); bild.setDotsPerMeterY(10000);
//     bild.fill(Qt::white);
//     CQtDC dc(&bild);                                           // platform/CDCPainter.h
//     dc.SetMapMode(MM_HIMETRIC);                                // 0.01 mm, y upward
//     CPen stift(PS_SOLID, 10, RGB(0, 0, 0));
//     CPen* pAlt = dc.SelectObject(&stift);
//     dc.MoveTo(1000, -1000);
//     dc.LineTo(5000, -1000);                                    // end point excluded, as GDI
//     CFont schrift;
//     schrift.CreateFont(330, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
//                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_MODERN, "Courier New");
//     CFont* pAltFont = dc.SelectObject(&schrift);
//     dc.SetTextAlign(TA_LEFT | TA_TOP);
//     dc.TextOut(1000, -1200, "Prüf.-Nr.:");                    // Windows-1252 text
//     dc.SelectObject(pAltFont);
//     dc.SelectObject(pAlt);
//
// The mapping is done on coordinates (text and images stay upright). Escapement turns text
// counter-clockwise on the device in MM_TEXT (900 reads upward, 2700 downward); where the
// mapping turns the y axis over (MM_HIMETRIC ...) the angle is mirrored as GDI does, so
// there 900 reads downward and 2700 upward, which is what the report pages' coordinates need. Selected objects are
// copied by value when selected; a pen destroyed while selected leaves a copy owned by the
// DC (see CGdiObject), so SelectObject, which returns the pointer that was selected before
// as GDI does, never hands back a dangling one.
#include "platform/WinTypes.h"

#include <QRegion>
#include <memory>
#include <string>
#include <vector>

class QImage;
class CDC;

using LONG = std::int32_t;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Brush styles and hatches.
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = 1;
constexpr UINT BS_HATCHED = 2;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Polygon fill modes.
constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

// Text alignment.
constexpr UINT TA_NOUPDATECP = 0;
constexpr UINT TA_UPDATECP = 1;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// DrawText formats.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x2;
constexpr UINT ETO_CLIPPED = 0x4;

// Fonts.
constexpr int LF_FACESIZE = 32;
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_LIGHT = 300;
constexpr int FW_NORMAL = 400;
constexpr int FW_MEDIUM = 500;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;
constexpr int FW_HEAVY = 900;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE OUT_CHARACTER_PRECIS = 2;
constexpr BYTE OUT_TT_PRECIS = 4;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
constexpr BYTE CLIP_LH_ANGLES = 0x10;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
constexpr BYTE FF_SCRIPT = 0x40;
constexpr BYTE FF_DECORATIVE = 0x50;

// GetDeviceCaps indices and values.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;

// GetDeviceCaps of a true-colour raster device of nDpi in both directions whose page is
// the whole device of nBreitePx x nHoehePx pixels.
int RasterGeraetWert(int nIndex, int nDpi, int nBreitePx, int nHoehePx, bool bDrucker);

// Cuts the segment from (x0, y0) by (dx, dy) to its part inside the rectangle (either
// orientation, edges included); false when nothing of it lies there.
bool StreckeImRechteck(const CRect& r, double& x0, double& y0, double& dx, double& dy);

// Region results.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// Raster operations (only copying is supported) and DIB colour use.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

// DrawEdge.
constexpr UINT BDR_RAISEDOUTER = 0x1;
constexpr UINT BDR_SUNKENOUTER = 0x2;
constexpr UINT BDR_RAISEDINNER = 0x4;
constexpr UINT BDR_SUNKENINNER = 0x8;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x1;
constexpr UINT BF_TOP = 0x2;
constexpr UINT BF_RIGHT = 0x4;
constexpr UINT BF_BOTTOM = 0x8;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_ADJUST = 0x2000;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    CPoint lopnWidth;
    COLORREF lopnColor = 0;
    bool operator==(const LOGPEN&) const = default;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    long lbHatch = 0;
    bool operator==(const LOGBRUSH&) const = default;
};

// Font description as GDI has it; lfHeight > 0 is the cell height, < 0 the character height,
// both in logical units; escapement in tenths of a degree, counter-clockwise.
struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    std::string lfFaceName; // Windows-1252, at most LF_FACESIZE - 1 bytes are used
    bool operator==(const LOGFONT&) const = default;
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

// Bitmap headers with the layout of the files (40 bytes).
struct BITMAPINFOHEADER {
    DWORD biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// A device-independent bitmap (info header with colour table, pixel rows as stored) as a
// picture; 1, 4, 8, 16, 24 and 32 bits, uncompressed or with bit fields. With the byte
// counts given (not 0) short buffers give an empty picture instead of a read past the end.
QImage DibZuBild(const BITMAPINFO* pBmi, size_t nBmiBytes, const void* pBits, size_t nBitsBytes);

// ---------------------------------------------------------------------------------------
// GDI objects

// A DC keeps pointers to the objects selected into it (SelectObject returns them, SaveDC
// keeps them). So an object knows the DCs it was selected into: DeleteObject is refused
// while a DC still holds it (as GDI refuses), and an object destroyed while selected leaves
// a copy owned by the DC in its place, so no DC ever holds a dangling pointer.
class CGdiObject
{
public:
    CGdiObject() = default;
    // A copy is a new object: it is selected nowhere.
    CGdiObject(const CGdiObject& o) : m_bErzeugt(o.m_bErzeugt) {}
    CGdiObject& operator=(const CGdiObject& o)
    {
        m_bErzeugt = o.m_bErzeugt;
        return *this;
    }
    virtual ~CGdiObject();
    // True when the object holds a created pen, brush, font, region or bitmap.
    bool GetSafeHandle() const { return m_bErzeugt; }
    // FALSE, and the object stays as it is, while a DC holds it selected (or saved).
    BOOL DeleteObject();

protected:
    bool m_bErzeugt = false;
    virtual void Leeren() {}
    // A DC-owned copy that takes the place of this object when it dies while selected.
    virtual std::unique_ptr<CGdiObject> Klone() const { return nullptr; }
    // Hands the object over to the DCs that still hold it; every selectable class calls it
    // first in its destructor, while its own members still live.
    void Abmelden();

private:
    friend class CDC;
    std::vector<CDC*> m_aDCs; // DCs this object was selected into
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    CPen(int nStyle, int nWidth, COLORREF farbe) { CreatePen(nStyle, nWidth, farbe); }
    CPen(const CPen&) = default;
    CPen& operator=(const CPen&) = default;
    ~CPen() override { Abmelden(); }
    BOOL CreatePen(int nStyle, int nWidth, COLORREF farbe);
    BOOL CreatePenIndirect(const LOGPEN* pLog);
    int GetLogPen(LOGPEN* pLog) const;
    const LOGPEN& Log() const { return m_log; }

private:
    LOGPEN m_log;
    std::unique_ptr<CGdiObject> Klone() const override { return std::make_unique<CPen>(*this); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF farbe) { CreateSolidBrush(farbe); }
    CBrush(int nHatch, COLORREF farbe) { CreateHatchBrush(nHatch, farbe); }
    CBrush(const CBrush&) = default;
    CBrush& operator=(const CBrush&) = default;
    ~CBrush() override { Abmelden(); }
    BOOL CreateSolidBrush(COLORREF farbe);
    BOOL CreateHatchBrush(int nHatch, COLORREF farbe);
    BOOL CreateBrushIndirect(const LOGBRUSH* pLog);
    int GetLogBrush(LOGBRUSH* pLog) const;
    const LOGBRUSH& Log() const { return m_log; }

private:
    LOGBRUSH m_log;
    std::unique_ptr<CGdiObject> Klone() const override { return std::make_unique<CBrush>(*this); }
};

class CFont : public CGdiObject
{
public:
    CFont() = default;
    CFont(const CFont&) = default;
    CFont& operator=(const CFont&) = default;
    ~CFont() override { Abmelden(); }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE bStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, const std::string& face);
    BOOL CreateFontIndirect(const LOGFONT* pLog);
    // Height in tenths of a point; with a DC the height is converted to its logical units,
    // without one to pixels of a 96 dpi screen (as the framework does with the screen DC).
    BOOL CreatePointFont(int nPointSize, const std::string& face, CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLog) const;
    const LOGFONT& Log() const { return m_log; }

private:
    LOGFONT m_log;
    std::unique_ptr<CGdiObject> Klone() const override { return std::make_unique<CFont>(*this); }
};

// Clip region in device coordinates (as GDI regions are).
class CRgn : public CGdiObject
{
public:
    BOOL CreateRectRgn(int l, int t, int r, int b);
    BOOL CreateRectRgnIndirect(const CRect* p) { return CreateRectRgn(p->left, p->top, p->right, p->bottom); }
    const QRegion& Region() const { return m_region; }

private:
    QRegion m_region;
};

// Bitmap that a memory DC draws into.
class CBitmap : public CGdiObject
{
public:
    CBitmap();
    CBitmap(const CBitmap&) = default; // shares the picture
    CBitmap& operator=(const CBitmap&) = default;
    ~CBitmap() override;
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Takes a picture (for example a program image) as the bitmap.
    BOOL SetzeBild(const QImage& bild);
    CSize GetBitmapDimension() const;
    QImage& Bild() { return *m_pBild; }
    const QImage& Bild() const { return *m_pBild; }
    // Shared with a memory DC's painter, so a bitmap destroyed while still selected does no harm.
    std::shared_ptr<QImage> BildPtr() const { return m_pBild; }

private:
    std::shared_ptr<QImage> m_pBild;
    void Leeren() override;
    std::unique_ptr<CGdiObject> Klone() const override { return std::make_unique<CBitmap>(*this); }
};

// ---------------------------------------------------------------------------------------
// Backend interface. The CDC keeps the state and the mapping; a backend draws. All
// coordinates handed over are logical; the backend maps them with the DC (LPtoDP, the
// pen width in device units ...). Text is laid out by the DC and arrives as runs in device
// pixels, so both backends measure text the same way.

struct SGeraetSchrift; // a font resolved for one device (platform/CDCSchrift.h)

struct STextLauf {
    double x = 0, y = 0; // device point where the baseline of the run starts (before rotation: see winkel)
    double breite = 0;   // advance width in device pixels
    std::string text;    // Windows-1252 bytes of the run
    bool bClip = false;  // clip to rcClip (device pixels)
    QRect rcClip;
};

class CDCBackend
{
public:
    virtual ~CDCBackend() = default;
    virtual int GetDeviceCaps(int nIndex) const = 0;
    virtual bool IsPrinting() const { return false; }

    virtual void ClipGeaendert(const CDC&) {}
    virtual void BitmapGewaehlt(const CDC&, CBitmap*) {}
    virtual void MoveTo(const CDC&, CPoint) {}
    virtual void LineTo(const CDC&, CPoint von, CPoint bis) = 0;
    virtual void Polyline(const CDC&, const CPoint* p, int n) = 0;
    virtual void Polygon(const CDC&, const CPoint* p, int n) = 0;
    virtual void Rectangle(const CDC&, const CRect& r) = 0;
    virtual void Ellipse(const CDC&, const CRect& r) = 0;
    virtual void FillRect(const CDC&, const CRect& r, const LOGBRUSH& b) = 0;
    virtual void FillSolidRect(const CDC&, const CRect& r, COLORREF farbe) = 0;
    virtual void FrameRect(const CDC&, const CRect& r, const LOGBRUSH& b) = 0;
    virtual void SetPixel(const CDC&, CPoint p, COLORREF farbe) = 0;
    // TextOut: the reference point (logical, after TA_UPDATECP), the runs and the rotation
    // in degrees (counter-clockwise on the device).
    virtual void TextOut(const CDC&, CPoint ref, const std::string& text, const std::vector<STextLauf>& laeufe,
                         double winkel, bool bOpak) = 0;
    virtual void DrawText(const CDC&, const std::string& text, const CRect& r, UINT format,
                          const std::vector<STextLauf>& laeufe) = 0;
    // Picture from source rectangle (picture pixels) stretched into the logical target rectangle.
    virtual void Bild(const CDC&, const CRect& ziel, const QImage& bild, const QRect& quelle, const char* op) = 0;
};

// ---------------------------------------------------------------------------------------

class CDC
{
public:
    // A DC without a backend draws nothing and measures as a 96 dpi screen.
    CDC();
    explicit CDC(std::unique_ptr<CDCBackend> pBackend);
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    CDCBackend* Backend() const { return m_pBackend.get(); }
    void SetzeBackend(std::unique_ptr<CDCBackend> pBackend);
    // Memory DC drawing into the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL IsPrinting() const;
    int GetDeviceCaps(int nIndex) const;

    // Mapping.
    int SetMapMode(int nModus);
    int GetMapMode() const { return m_z.nMapMode; }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(CPoint p) { return SetWindowOrg(p.x, p.y); }
    CPoint OffsetWindowOrg(int dx, int dy);
    CPoint GetWindowOrg() const { return m_z.ptWindowOrg; }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(CPoint p) { return SetViewportOrg(p.x, p.y); }
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const { return m_z.ptViewportOrg; }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(CSize s) { return SetWindowExt(s.cx, s.cy); }
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(CSize s) { return SetViewportExt(s.cx, s.cy); }
    CSize GetViewportExt() const;
    void LPtoDP(CPoint* p, int n = 1) const;
    void LPtoDP(CRect* r) const;
    void LPtoDP(CSize* s) const;
    void DPtoLP(CPoint* p, int n = 1) const;
    void DPtoLP(CRect* r) const;
    void DPtoLP(CSize* s) const;
    // Device position of a logical point, unrounded.
    void LPtoDPF(double x, double y, double& dx, double& dy) const
    {
        dx = (x - m_z.ptWindowOrg.x) * m_dSkalaX + m_z.ptViewportOrg.x;
        dy = (y - m_z.ptWindowOrg.y) * m_dSkalaY + m_z.ptViewportOrg.y;
    }
    double SkalaX() const { return m_dSkalaX; }
    double SkalaY() const { return m_dSkalaY; }

    // Objects.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    int SelectObject(CRgn* pRgn) { return SelectClipRgn(pRgn); }
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const { return m_z.pPen; }
    CBrush* GetCurrentBrush() const { return m_z.pBrush; }
    CFont* GetCurrentFont() const { return m_z.pFont; }
    CBitmap* GetCurrentBitmap() const { return m_z.pBitmap; }
    const LOGPEN& Stift() const { return m_z.pen; }
    const LOGBRUSH& Pinsel() const { return m_z.brush; }
    const LOGFONT& Schrift() const { return m_z.font; }
    // Pen width in device pixels (0 for a cosmetic pen).
    double StiftBreiteGeraet() const;

    // Attributes.
    COLORREF SetTextColor(COLORREF c);
    COLORREF GetTextColor() const { return m_z.textFarbe; }
    COLORREF SetBkColor(COLORREF c);
    COLORREF GetBkColor() const { return m_z.bkFarbe; }
    int SetBkMode(int n);
    int GetBkMode() const { return m_z.nBkMode; }
    UINT SetTextAlign(UINT n);
    UINT GetTextAlign() const { return m_z.nTextAlign; }
    int SetPolyFillMode(int n);
    int GetPolyFillMode() const { return m_z.nFuellModus; }
    int SetStretchBltMode(int n);
    int GetStretchBltMode() const { return m_z.nStretchModus; }

    // State.
    int SaveDC();
    BOOL RestoreDC(int nSaved);

    // Clipping (regions in device coordinates, rectangles in logical ones).
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const CRect& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    int ExcludeClipRect(int l, int t, int r, int b);
    int ExcludeClipRect(const CRect& r) { return ExcludeClipRect(r.left, r.top, r.right, r.bottom); }
    int SelectClipRgn(CRgn* pRgn);
    int GetClipBox(CRect* pRect) const;
    bool HatClip() const { return m_z.bClip; }
    const QRegion& ClipRegion() const { return m_z.clip; }

    // Lines and shapes.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_z.ptAktuell; }
    BOOL Polyline(const CPoint* p, int n);
    BOOL Polygon(const CPoint* p, int n);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    void FillSolidRect(const CRect& r, COLORREF farbe);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF farbe)
    {
        FillSolidRect(CRect(x, y, x + cx, y + cy), farbe);
    }
    void FillRect(const CRect& r, CBrush* pBrush);
    void FrameRect(const CRect& r, CBrush* pBrush);
    void Draw3dRect(const CRect& r, COLORREF obenLinks, COLORREF untenRechts);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF obenLinks, COLORREF untenRechts);
    BOOL DrawEdge(CRect* pRect, UINT nEdge, UINT nFlags);
    void DrawFocusRect(const CRect& r);
    COLORREF SetPixel(int x, int y, COLORREF farbe);

    // Text.
    BOOL TextOut(int x, int y, const std::string& text);
    BOOL TextOut(int x, int y, const char* text, int n)
    {
        return TextOut(x, y, std::string(text, size_t(n < 0 ? 0 : n)));
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, const CRect* pRect, const std::string& text);
    // Returns the height of the text in logical units; DT_CALCRECT only measures and sets
    // the rectangle's right and bottom. With TA_UPDATECP a single line starts at the
    // current position's x and moves it to the end of the text.
    int DrawText(const std::string& text, CRect* pRect, UINT nFormat);
    int DrawText(const char* text, int n, CRect* pRect, UINT nFormat);
    CSize GetTextExtent(const std::string& text) const;
    CSize GetTextExtent(const char* text, int n) const
    {
        return GetTextExtent(std::string(text, size_t(n < 0 ? 0 : n)));
    }
    CSize GetOutputTextExtent(const std::string& text) const { return GetTextExtent(text); }
    // How many characters GetTextExtent has measured on this DC (what a layout costs).
    size_t GemesseneZeichen() const { return m_nGemessen; }
    BOOL GetTextMetrics(TEXTMETRIC* pTm) const;
    // The selected font resolved for this device (cached).
    const SGeraetSchrift& GeraetSchrift() const;
    std::shared_ptr<const SGeraetSchrift> GeraetSchriftPtr() const;

    // Pictures.
    // The picture (or its source part, picture pixels) stretched into the logical rectangle.
    BOOL ZeichneBild(const CRect& ziel, const QImage& bild, const CRect* pQuelle = nullptr);
    int StretchDIBits(int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc, int nSrcWidth,
                      int nSrcHeight, const void* pBits, const BITMAPINFO* pBmi, UINT nUsage, DWORD rop);
    // Unscaled copy; ySrc counts from the bottom row as in GDI.
    int SetDIBitsToDevice(int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT nStartScan, UINT cLines,
                          const void* pBits, const BITMAPINFO* pBmi, UINT nUsage);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                    int nSrcHeight, DWORD rop);

private:
    struct SZustand {
        int nMapMode = MM_TEXT;
        CPoint ptWindowOrg, ptViewportOrg;
        CSize winExt{1, 1}, vpExt{1, 1};
        CPen* pPen = nullptr;
        CBrush* pBrush = nullptr;
        CFont* pFont = nullptr;
        CBitmap* pBitmap = nullptr;
        LOGPEN pen;
        LOGBRUSH brush;
        LOGFONT font;
        COLORREF textFarbe = RGB(0, 0, 0);
        COLORREF bkFarbe = RGB(255, 255, 255);
        int nBkMode = OPAQUE;
        UINT nTextAlign = TA_LEFT | TA_TOP;
        int nFuellModus = ALTERNATE;
        int nStretchModus = COLORONCOLOR;
        CPoint ptAktuell;
        bool bClip = false;
        QRegion clip; // device coordinates
    };

    std::unique_ptr<CDCBackend> m_pBackend;
    SZustand m_z;
    std::vector<SZustand> m_aGespeichert;
    std::vector<CGdiObject*> m_aBekannt;                 // objects selected into this DC that live
    std::vector<std::unique_ptr<CGdiObject>> m_aWaisen; // copies of objects that died while held
    double m_dSkalaX = 1.0, m_dSkalaY = 1.0;
    mutable std::shared_ptr<const SGeraetSchrift> m_pSchrift; // cache of the resolved font
    // The fonts last resolved on this DC with their scale and resolution: a page goes back
    // and forth between a few fonts, and looking one up again here is cheaper than in the
    // shared cache.
    struct SGeloest {
        std::shared_ptr<const SGeraetSchrift> pSchrift;
        double sx = 0, sy = 0;
        int nDpiY = 0;
    };
    static constexpr size_t ANZ_GELOEST = 4;
    mutable SGeloest m_aGeloest[ANZ_GELOEST];
    mutable size_t m_nGeloest = 0;  // next slot to fill
    std::vector<STextLauf> m_aLauf; // TextOut's one run, kept so a page's texts allocate no list each
    mutable size_t m_nGemessen = 0;

    void BerechneSkala();
    void SchriftGeaendert() { m_pSchrift.reset(); }
    friend class CGdiObject;
    void Merke(CGdiObject* p);
    bool Haelt(const CGdiObject* p) const; // selected now or kept by SaveDC
    void ObjektStirbt(CGdiObject* p);
    QRect GeraetRect(const CRect& r) const; // normalised device rectangle, right/bottom exclusive
    CRect LogischRect(const QRect& r) const;
    void SetzeClip(const QRegion& region, bool bAktiv);
    int LayoutText(const std::string& text, CRect* pRect, UINT nFormat, std::vector<STextLauf>* pLaeufe);
};
