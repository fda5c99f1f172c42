#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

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
