#pragma once
// Recording backend of CDC for tests: logs every drawing call with its logical coordinates,
// the pen, brush, font, alignment, colours and the window and viewport origins in force.
// Text is measured as on a device of the given resolution, so layouts (DrawText, alignment)
// come out as on a real device of that resolution.
//
//     CRecorderDC dc(2540);              // a page device where 0.01 mm is one pixel
//     dc.SetMapMode(MM_HIMETRIC);
//     ... draw ...
//     EXPECT_EQ(dc.Rec().Protokoll(), LeseDatei(...));   // or search dc.Rec().m_aAufrufe
#include "platform/zeichnen/CDC.h"

#include <string>
#include <vector>

struct SAufruf {
    std::string op;             // "LineTo", "TextOut", "Rectangle", ...
    std::vector<CPoint> punkte; // logical points (LineTo: from, to)
    CRect rect;                 // logical rectangle of shapes, fills and DrawText
    std::string text;           // Windows-1252
    UINT flags = 0;             // TextOut: alignment; DrawText: format
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    COLORREF farbe = 0; // fill colour, or the text colour of texts
    COLORREF bkFarbe = 0;
    int nBkModus = OPAQUE;
    CPoint windowOrg, viewportOrg;
    int nMapMode = MM_TEXT;
    QRect quelle;                  // pictures: source rectangle in picture pixels
    std::vector<STextLauf> laeufe; // texts: the laid-out runs (device pixels)

    // One line of the log, for example
    // LineTo (0,0)-(16000,0) pen=solid/0/#000000 org=(-2100,6200)
    std::string Zeile() const;
};

// The recorder's device without the log: it lays out and measures as the recorder does and
// keeps nothing (for drawing a page only to learn where its blocks end).
class CDCMessung : public CDCBackend
{
public:
    explicit CDCMessung(int nDpi = 96, int nBreitePx = 800, int nHoehePx = 600, bool bDrucker = false);

    int GetDeviceCaps(int nIndex) const override;
    bool IsPrinting() const override { return m_bDrucker; }
    void LineTo(const CDC&, CPoint, CPoint) override {}
    void Polyline(const CDC&, const CPoint*, int) override {}
    void Polygon(const CDC&, const CPoint*, int) override {}
    void Rectangle(const CDC&, const CRect&) override {}
    void Ellipse(const CDC&, const CRect&) override {}
    void FillRect(const CDC&, const CRect&, const LOGBRUSH&) override {}
    void FillSolidRect(const CDC&, const CRect&, COLORREF) override {}
    void FrameRect(const CDC&, const CRect&, const LOGBRUSH&) override {}
    void SetPixel(const CDC&, CPoint, COLORREF) override {}
    void TextOut(const CDC&, CPoint, const std::string&, const std::vector<STextLauf>&, double, bool) override {}
    void DrawText(const CDC&, const std::string&, const CRect&, UINT, const std::vector<STextLauf>&) override {}
    void Bild(const CDC&, const CRect&, const QImage&, const QRect&, const char*) override {}

private:
    int m_nDpi;
    int m_nBreite, m_nHoehe;
    bool m_bDrucker;
};

class CDCRecorder : public CDCMessung
{
public:
    explicit CDCRecorder(int nDpi = 96, int nBreitePx = 800, int nHoehePx = 600, bool bDrucker = false);

    std::vector<SAufruf> m_aAufrufe;
    // All calls, one line each, joined with "\n".
    std::string Protokoll() const;
    // The calls of one kind.
    std::vector<const SAufruf*> Finde(const std::string& op) const;
    void Leeren() { m_aAufrufe.clear(); }

    void ClipGeaendert(const CDC& dc) override;
    void MoveTo(const CDC& dc, CPoint p) override;
    void LineTo(const CDC& dc, CPoint von, CPoint bis) override;
    void Polyline(const CDC& dc, const CPoint* p, int n) override;
    void Polygon(const CDC& dc, const CPoint* p, int n) override;
    void Rectangle(const CDC& dc, const CRect& r) override;
    void Ellipse(const CDC& dc, const CRect& r) override;
    void FillRect(const CDC& dc, const CRect& r, const LOGBRUSH& b) override;
    void FillSolidRect(const CDC& dc, const CRect& r, COLORREF farbe) override;
    void FrameRect(const CDC& dc, const CRect& r, const LOGBRUSH& b) override;
    void SetPixel(const CDC& dc, CPoint p, COLORREF farbe) override;
    void TextOut(const CDC& dc, CPoint ref, const std::string& text, const std::vector<STextLauf>& laeufe,
                 double winkel, bool bOpak) override;
    void DrawText(const CDC& dc, const std::string& text, const CRect& r, UINT format,
                  const std::vector<STextLauf>& laeufe) override;
    void Bild(const CDC& dc, const CRect& ziel, const QImage& bild, const QRect& quelle, const char* op) override;

private:
    SAufruf& Neu(const CDC& dc, const char* op);
};

// A CDC with a recorder behind it.
class CRecorderDC : public CDC
{
public:
    explicit CRecorderDC(int nDpi = 96, int nBreitePx = 800, int nHoehePx = 600, bool bDrucker = false);
    CDCRecorder& Rec() const { return *static_cast<CDCRecorder*>(Backend()); }
};

// A CDC on the measuring device: what it draws is laid out as on a CRecorderDC of the same
// device and then dropped.
class CMessDC : public CDC
{
public:
    explicit CMessDC(int nDpi = 96, int nBreitePx = 800, int nHoehePx = 600, bool bDrucker = false);
};
