#include "DiagrammTestHilfe.h"

#include "platform/zeichnen/CDCPainter.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace
{

// Device pixel of a page point of the diagram (page coordinates: origin top-left, y upward).
QPoint Pixel(const CDC& dc, int x, int y)
{
    CPoint p(x, y);
    dc.LPtoDP(&p);
    return QPoint(p.x, p.y);
}

} // namespace

// Both grain-size diagrams drawn as a page prints them, on an A4 picture at 254 dpi
// (one pixel is 0.1 mm, ten logical units).
TEST(DiagrammPng, Seite254Dpi)
{
    CDiagrammUmgebung umgebung;
    QImage bild(2100, 2970, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    CLogDia log;
    CGleisschotterDia gs;
    QPoint achse, gitter, dreieck, spline, spline2, gsKurve;
    {
        CQtDC dc(&bild);
        dc.SetMapMode(MM_HIMETRIC);
        CPen rand(PS_SOLID, 10, RGB(0, 0, 0));
        CPen* pAlt = dc.SelectObject(&rand);
        ZeichneSieblinienDiagramm(&dc, log, 3800, -2500, 18700, -9300);
        ZeichneGleisschotterDiagramm(&dc, gs, 3900, -14500, 18600, -21000);
        dc.SelectObject(pAlt);

        // The points to look at, in the diagrams' own page positions.
        achse = Pixel(dc, log.XPos(0.02, 1), log.YPos(30, 1));
        gitter = Pixel(dc, log.XPos(0.35, 1), log.YPos(50, 1));
        const int u = log.XPos(0.063, 1), v = log.YPos(0, 1);
        dreieck = Pixel(dc, u, v - 150); // inside the upward triangle below the 0 % tip
        spline = Pixel(dc, log.XPos(5.5, 1), log.YPos(70, 1));
        spline2 = Pixel(dc, log.XPos(5.5, 1), log.YPos(40, 1));
        gsKurve = Pixel(dc, gs.XPos(40, 1), gs.YPos(30, 1));
    }
    ASSERT_TRUE(bild.save(TestAusgabe("diagramme_254dpi.png")));
    ASSERT_TRUE(bild.copy(250, 150, 700, 800).save(TestAusgabe("diagramme_ausschnitt.png")));

    const QRgb grau = qRgb(150, 150, 150);
    EXPECT_EQ(bild.pixel(achse), grau) << "left axis (grid line at x min)";
    EXPECT_EQ(bild.pixel(gitter.x(), gitter.y()), grau) << "50 % grid line";
    EXPECT_EQ(bild.pixel(gitter.x(), gitter.y() - 3), qRgb(255, 255, 255)) << "the grid line is one pixel";
    EXPECT_EQ(bild.pixel(dreieck), qRgb(220, 0, 0)) << "requirement triangle";
    // The measured spline crosses the column between its points at 4 and 8 mm.
    bool bKurve = false;
    for (int y = spline.y(); y <= spline2.y(); ++y)
        bKurve |= bild.pixel(spline.x(), y) == qRgb(0, 0, 200);
    EXPECT_TRUE(bKurve) << "measured curve in pen 5";
    bool bGrenz = false;
    for (int dy = -3; dy <= 3; ++dy)
        bGrenz |= bild.pixel(gsKurve.x(), gsKurve.y() + dy) == qRgb(200, 0, 0);
    EXPECT_TRUE(bGrenz) << "limit curve of the ballast diagram in pen 9";
    // Text is drawn: dark pixels left of the diagram where the y values stand.
    int dunkel = 0;
    for (int y = achse.y() - 400; y < achse.y() + 300; ++y)
        for (int x = achse.x() - 70; x < achse.x() - 20; ++x)
            dunkel += qGray(bild.pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dunkel, 200);
}
