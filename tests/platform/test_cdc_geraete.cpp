#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace
{

// A self-drawn control as the controls will be written: paintEvent hands its painter to a CDC.
class CTestFenster : public QWidget
{
public:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        CQtDC dc(&painter);
        dc.FillSolidRect(CRect(0, 0, width(), height()), RGB(255, 255, 255));
        dc.Draw3dRect(CRect(2, 2, 20, 12), RGB(255, 0, 0), RGB(0, 0, 255));
        CRect r(0, 0, width(), height());
        CFont f;
        f.CreatePointFont(90, "MS Sans Serif", &dc);
        dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText("Mitte", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
};

} // namespace

TEST(CDCGeraete, WidgetImPaintEvent)
{
    CTestFenster w;
    w.resize(100, 40);
    const QImage bild = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Draw3dRect: top and left in the first colour, right and bottom edge (exclusive) in the second.
    EXPECT_EQ(bild.pixel(5, 2), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(2, 5), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(19, 5), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(5, 11), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(20, 5), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(5, 12), qRgb(255, 255, 255));
    int dunkel = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 30; x < 70; ++x)
            dunkel += qGray(bild.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dunkel, 20) << "the centred text";
}

TEST(CDCGeraete, PdfUndDruckerGanzeSeite)
{
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/seite.pdf";
    {
        QPdfWriter pdf(datei);
        pdf.setResolution(600);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                      QPageLayout::Millimeter, QMarginsF()));
        pdf.pageLayout();
        CQtDC dc(&pdf);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
        EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
        EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 4961, 5); // 210 mm at 600 dpi
        dc.SetMapMode(MM_HIMETRIC);
        CFont f;
        f.CreateFont(330, 0, 1, 1, 400, 0, 0, 0, 0, 0, CLIP_LH_ANGLES, 0, FF_MODERN, "Courier New");
        dc.SelectObject(&f);
        dc.TextOut(1700, -800, "Prüf.-Nr.: 4711");
        dc.MoveTo(1700, -1200);
        dc.LineTo(20000, -1200);
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(ordner.path() + "/drucker.pdf");
    drucker.setFullPage(true);
    CQtDC dc(&drucker);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), drucker.resolution());
    EXPECT_GT(dc.GetDeviceCaps(HORZRES), 0);
}

TEST(CDCGeraete, KleinigkeitenDerSchnittstelle)
{
    CRecorderDC dc(96, 200, 100);
    // Point fonts follow the device resolution.
    CFont f;
    f.CreatePointFont(120, "Arial", &dc);
    EXPECT_EQ(f.Log().lfHeight, -16);
    // Stock objects and the previous object.
    CPen p(PS_SOLID, 1, RGB(1, 2, 3));
    CPen* pAlt = dc.SelectObject(&p);
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN), &p);
    EXPECT_EQ(dc.SelectObject(pAlt), pAlt) << "the stock black pen is the default pen";
    CPen leer; // never created: not selectable
    EXPECT_EQ(dc.SelectObject(&leer), nullptr);
    // Clip box and exclusion.
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 200, 100));
    dc.IntersectClipRect(10, 10, 50, 50);
    EXPECT_EQ(dc.ExcludeClipRect(20, 20, 30, 30), COMPLEXREGION);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(10, 10, 50, 50));
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    EXPECT_FALSE(dc.HatClip());
    // DrawEdge: two one-pixel borders, rectangle adjusted to the inside.
    dc.Rec().Leeren();
    CRect r(0, 0, 20, 10);
    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(r, CRect(2, 2, 18, 8));
    EXPECT_EQ(dc.Rec().Finde("FillSolidRect").size(), 8u);
    // Text metrics in MM_TEXT are whole pixels of the cell.
    TEXTMETRIC tm;
    CFont g;
    g.CreateFont(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Times New Roman");
    dc.SelectObject(&g);
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 1) << "variable pitch";
}

// ---------------------------------------------------------------------------------------
// Dashed and dotted lines keep their pattern in the print preview as on paper: the same
// lines drawn into Qt's preview of a printer and into a PDF file, both looked at at four
// pixels per millimetre, show the same number of dashes.

namespace
{
constexpr double kVorschauDpi = 101.6;                      // four pixels per millimetre
constexpr int kLinienY[] = {-5000, -10000, -15000, -20000}; // 0.01 mm, one line per style
constexpr int kLinienStile[] = {PS_DASH, PS_DOT, PS_DASHDOT, PS_SOLID};
constexpr int kRechteckY = -24000, kWeitY = -27000;

// The lines from x 2 cm to 18 cm, in the styles above, a dashed rectangle as wide and a dashed
// line far beyond both edges, on a printer page in full-page mode.
void ZeichneStilLinien(QPagedPaintDevice& geraet)
{
    QPainter painter(&geraet);
    CQtDC dc(&painter);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < std::size(kLinienY); ++i) {
        CPen stift(kLinienStile[i], 1, RGB(0, 0, 0));
        CPen* pAlt = dc.SelectObject(&stift);
        dc.MoveTo(2000, kLinienY[i]);
        dc.LineTo(18000, kLinienY[i]);
        dc.SelectObject(pAlt);
    }
    // a filled rectangle with a dashed outline: its top edge
    CPen stift(PS_DASH, 1, RGB(0, 0, 0));
    CBrush weiss(RGB(255, 255, 255));
    CPen* pAlt = dc.SelectObject(&stift);
    CBrush* pAltPinsel = dc.SelectObject(&weiss);
    dc.Rectangle(2000, kRechteckY, 18000, kRechteckY - 2000);
    dc.SelectObject(pAltPinsel);
    // a dashed line from ten kilometres left of the sheet to ten kilometres right of it
    dc.MoveTo(-1000000000, kWeitY);
    dc.LineTo(1000000000, kWeitY);
    dc.SelectObject(pAlt);
}

// The preview's one sheet drawn from its page in the preview's scene, paper only.
QImage VorschauBlatt(QPrintPreviewWidget& vorschau, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(Qt::white);
    auto* pView = vorschau.findChild<QGraphicsView*>();
    if (!pView || !pView->scene() || pView->scene()->items().isEmpty())
        return bild;
    QGraphicsItem* pSeite = pView->scene()->items().front();
    const QRectF b = pSeite->boundingRect(); // the paper with its shadow around it
    const QRectF papier(0, 0, b.width() + 2 * b.x(), b.height() + 2 * b.y());
    QPainter p(&bild);
    pView->scene()->render(&p, QRectF(QPointF(), QSizeF(groesse)), pSeite->mapRectToScene(papier),
                           Qt::IgnoreAspectRatio);
    return bild;
}

// Runs of ink along the pixel rows within a pixel of the line at y (0.01 mm from the top),
// between x 3 and 17 cm: the row with the most ink counts.
int Striche(const QImage& bild, int nY)
{
    const double dProMm = bild.width() / 210.0;
    const int y0 = int(std::lround(-nY / 100.0 * dProMm));
    int nBeste = 0, nStriche = 0;
    for (int y = y0 - 1; y <= y0 + 1; ++y) {
        int nTinte = 0, n = 0;
        bool bVorher = false;
        for (int x = int(30 * dProMm); x < int(170 * dProMm); ++x) {
            const bool b = qGray(bild.pixel(x, y)) < 235;
            n += b && !bVorher ? 1 : 0;
            nTinte += b ? 1 : 0;
            bVorher = b;
        }
        if (nTinte > nBeste) {
            nBeste = nTinte;
            nStriche = n;
        }
    }
    return nStriche;
}
} // namespace

TEST(CDCGeraete, StrichelungInDerVorschauWieImDruck)
{
    QTemporaryDir ordner;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setFullPage(true);
    drucker.setPageSize(QPageSize(QPageSize::A4));
    drucker.setPageOrientation(QPageLayout::Portrait);
    QPrintPreviewWidget vorschau(&drucker);
    QObject::connect(&vorschau, &QPrintPreviewWidget::paintRequested, [](QPrinter* p) { ZeichneStilLinien(*p); });
    vorschau.resize(800, 1000);
    vorschau.updatePreview();
    const QSize groesse(int(std::lround(210 / 25.4 * kVorschauDpi)), int(std::lround(297 / 25.4 * kVorschauDpi)));
    const QImage bild = VorschauBlatt(vorschau, groesse);
    if (const char* bilder = std::getenv("ZELVO_BILDER"))
        bild.save(QString::fromLocal8Bit(bilder) + QStringLiteral("/vorschau_strichelung.png"));

    // 14 cm of line: a dash and its gap take 6.6 mm, a dot and its gap 1.65 mm, a dash, dot
    // and their gaps 6.6 mm (the pattern of a 96 dpi screen at the printer's resolution)
    const int aErwartet[] = {21, 85, 42, 1};
    const int aVorschau[] = {Striche(bild, kLinienY[0]), Striche(bild, kLinienY[1]), Striche(bild, kLinienY[2]),
                             Striche(bild, kLinienY[3])};
    for (size_t i = 0; i < std::size(aErwartet); ++i)
        EXPECT_NEAR(aVorschau[i], aErwartet[i], aErwartet[i] / 10 + 1) << "style " << kLinienStile[i];
    EXPECT_NEAR(Striche(bild, kRechteckY), aErwartet[0], aErwartet[0] / 10 + 1) << "rectangle";
    EXPECT_NEAR(Striche(bild, kWeitY), aErwartet[0], aErwartet[0] / 10 + 1) << "far beyond the sheet";

    // and as many as the PDF file shows
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm missing";
    const QString pdf = ordner.path() + QStringLiteral("/linien.pdf");
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setOutputFileName(pdf);
    ZeichneStilLinien(drucker);
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(kVorschauDpi), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), pdf, ordner.path() + QStringLiteral("/linien")}),
              0);
    const QImage druck(ordner.path() + QStringLiteral("/linien.png"));
    ASSERT_EQ(druck.width(), groesse.width());
    for (size_t i = 0; i < std::size(aErwartet); ++i)
        EXPECT_NEAR(Striche(druck, kLinienY[i]), aVorschau[i], aErwartet[i] / 10 + 1) << "style " << kLinienStile[i];
    EXPECT_NEAR(Striche(druck, kRechteckY), aErwartet[0], aErwartet[0] / 10 + 1) << "rectangle";
    EXPECT_NEAR(Striche(druck, kWeitY), aErwartet[0], aErwartet[0] / 10 + 1) << "far beyond the sheet";
}
