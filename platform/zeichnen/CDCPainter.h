#pragma once
// QPainter backend of CDC: draws on a widget (inside paintEvent), a QImage, a QPrinter or a
// QPdfWriter, or, as a memory DC, into the CBitmap selected into it. Lines are drawn
// without antialiasing and follow GDI's pixel rules (LineTo leaves out its end point,
// rectangles and ellipses leave out their right and bottom edge); text is antialiased.
//
// For printing set the QPrinter to full-page mode (or the QPdfWriter's layout to
// QPageLayout::FullPageMode) so that device (0, 0) is the corner of the paper.
#include "platform/zeichnen/CDC.h"

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPolygon>
#include <QVector>
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;

class CDCPainter : public CDCBackend
{
public:
    // Begins a painter of its own on the device (ended by the destructor).
    explicit CDCPainter(QPaintDevice* pGeraet);
    // Draws with a painter that is already active (for example in a widget's paintEvent).
    explicit CDCPainter(QPainter* pPainter);
    // Memory DC of the given resolution: draws into the bitmap selected into the DC.
    CDCPainter(int nDpiX, int nDpiY);
    ~CDCPainter() override;

    // The painter, with pending lines drawn (for drawing past the DC).
    QPainter* Painter();

    int GetDeviceCaps(int nIndex) const override;
    bool IsPrinting() const override { return m_bDrucker; }
    void ClipGeaendert(const CDC& dc) override;
    void BitmapGewaehlt(const CDC& dc, CBitmap* pBitmap) override;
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
    QPaintDevice* m_pGeraet = nullptr;
    QPainter* m_pPainter = nullptr;
    std::unique_ptr<QPainter> m_pEigen;
    std::shared_ptr<QImage> m_pBitmapBild; // the selected bitmap of a memory DC
    int m_nDpiX = 96, m_nDpiY = 96;
    bool m_bDrucker = false;
    int m_nPhysBreite = 0, m_nPhysHoehe = 0, m_nOffsetX = 0, m_nOffsetY = 0;

    // Last pen and brush handed to the painter, so unchanged ones are not set again.
    LOGPEN m_letzterStift{0xFFFF, {}, 0};
    double m_letzteBreite = -1;
    LOGBRUSH m_letzterPinsel{0xFFFF, 0, 0};
    int m_nLetzterBkMode = -1;
    COLORREF m_letzteBkFarbe = 0xFFFFFFFF;
    std::shared_ptr<const SGeraetSchrift> m_pLetzteSchrift;
    // The colour of the text pen the painter holds, or none (0xFFFFFFFF) after any other pen:
    // runs of texts in one colour set their pen once.
    COLORREF m_textStift = 0xFFFFFFFF;

    // Consecutive LineTo calls with one pen are drawn as one polyline: cheaper for wide
    // pens (one join instead of two round caps) and the pen style runs on, as in GDI.
    QPolygon m_zug;
    void Fluss();
    // On a sheet the dashes of a styled pen are drawn one by one with the solid pen (device
    // pixels: dash, gap, ...; empty for a solid line) in the pen's colour.
    QVector<qreal> m_aMuster;
    QColor m_stiftFarbe;
    void Stricheln(const QPolygon& zug, bool bGeschlossen);
    // A shape with a dashed outline: filled without a pen, then the outline dashed.
    void GestrichelteFlaeche(const QPolygon& umriss, const std::function<void()>& fuelle);

    void Beginne(QPaintDevice* pGeraet);
    void LeseGeraet();
    bool Bereit() const;
    void SetzeStift(const CDC& dc);
    void SetzePinsel(const CDC& dc);
    void SetzeHintergrund(const CDC& dc);
    void KeinClip();
    void KeinStift();
    void KeinPinsel();
    QBrush MachePinsel(const LOGBRUSH& b) const;
    QRect GeraetRect(const CDC& dc, const CRect& r) const;
    // Pen, brush and background of a rectangle or ellipse; innen is its device rectangle
    // without the right and bottom edge, which GDI leaves out. False when nothing is drawn.
    bool BeginneFlaeche(const CDC& dc, const CRect& r, QRect& innen);
    void ZeichneLaeufe(const CDC& dc, const std::vector<STextLauf>& laeufe, double winkel, bool bOpak);
};

// A CDC drawing on a Qt paint device or with an active painter.
class CQtDC : public CDC
{
public:
    explicit CQtDC(QPaintDevice* pGeraet);
    explicit CQtDC(QPainter* pPainter);
    QPainter* Painter() const;
};
