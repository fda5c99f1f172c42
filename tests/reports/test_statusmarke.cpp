/*
 * Checks the status mark drawn for a test's status code in two ways. The first test records the
 * drawing calls and compares the fill colour, the filled rectangle and the number of line calls
 * per code. The second paints real pixels into a 16 x 12 image and checks where the eyes and mouth
 * land for the three codes that get a face.
 */
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "reports/StatusMarke.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(StatusMarke, FarbeJeStatus)
{
    struct {
        int status;
        COLORREF farbe;
        bool bGesicht;
    } faelle[] = {
        {0, RGB(255, 255, 255), false}, {1, RGB(0, 0, 0), false},      {2, RGB(255, 0, 255), false},
        {6, RGB(255, 0, 255), false},   {7, RGB(255, 128, 0), true},   {8, RGB(0, 191, 0), true},
        {9, RGB(255, 0, 0), true},      {12, RGB(255, 0, 255), false}, {-1, RGB(255, 0, 255), false},
    };
    for (const auto& f : faelle) {
        CRecorderDC dc;
        ZeichneStatusMarke(&dc, CRect(0, 0, 16, 12), f.status);
        const auto fuellung = dc.Rec().Finde("FillSolidRect");
        // Stops the test here on a wrong count, because the next lines read element 0.
        ASSERT_EQ(fuellung.size(), 1u) << f.status;
        EXPECT_EQ(fuellung[0]->farbe, f.farbe) << f.status;
        EXPECT_EQ(fuellung[0]->rect, CRect(0, 0, 16, 12));
        EXPECT_EQ(dc.Rec().Finde("Polyline").size(), f.bGesicht ? 1u : 0u) << f.status;
        EXPECT_EQ(dc.Rec().Finde("LineTo").size(), f.bGesicht ? 4u : 0u) << f.status;
    }
}

TEST(StatusMarke, GesichterAufDemBild)
{
    // cx = 8, cy = 6: eyes at x 6, 7, 9, 10 from y 4 to 5; mouths as polylines.
    struct {
        int status;
        QPoint schwarz[3];
        QPoint frei;
    } faelle[] = {
        {8, {{5, 7}, {7, 8}, {11, 6}}, {5, 8}}, // smiling: corners up
        {9, {{5, 8}, {7, 7}, {11, 8}}, {5, 7}}, // frowning: corners down
        {7, {{5, 8}, {8, 8}, {11, 7}}, {8, 7}}, // level
    };
    for (const auto& f : faelle) {
        QImage bild(16, 12, QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            CQtDC dc(&bild);
            // Blue, so black face pixels can't come from the caller's pen.
            CPen blau(PS_SOLID, 0, RGB(0, 0, 255));
            CPen* pAlt = dc.SelectObject(&blau);
            ZeichneStatusMarke(&dc, 0, 0, 16, 12, f.status);
            EXPECT_EQ(dc.GetCurrentPen(), &blau) << "the previous pen is selected back";
            // The pen is declared after the DC and so destroyed first; it must be deselected
            // before the block ends.
            dc.SelectObject(pAlt);
        }
        const QRgb grund = bild.pixel(0, 0);
        EXPECT_EQ(grund, QColor(GetRValue(StatusFarbe(f.status)), GetGValue(StatusFarbe(f.status)),
                                GetBValue(StatusFarbe(f.status)))
                             .rgb());
        for (int x : {6, 7, 9, 10}) {
            EXPECT_EQ(bild.pixel(x, 4), qRgb(0, 0, 0)) << f.status << " eye " << x;
            EXPECT_EQ(bild.pixel(x, 5), qRgb(0, 0, 0)) << f.status << " eye " << x;
            EXPECT_EQ(bild.pixel(x, 6), grund) << f.status << " eye ends before cy";
        }
        EXPECT_EQ(bild.pixel(8, 4), grund);
        for (const QPoint& p : f.schwarz)
            EXPECT_EQ(bild.pixel(p), qRgb(0, 0, 0)) << f.status << " mouth " << p.x() << "," << p.y();
        // For 8 and 9 the free and black pixels at x 5 swap rows 7 and 8, so exchanged mouths
        // would fail.
        EXPECT_EQ(bild.pixel(f.frei), grund) << f.status;
    }
}
