// The test-type list: its two fixed lists, fitted height, status boxes, hover and Alt.
#include "controls/SysFarben.h"
#include "platform/zeichnen/CDCPainter.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/ButtonListbox.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
std::vector<std::string> Schluessel(const CButtonListbox& lb)
{
    std::vector<std::string> a;
    for (int i = 0; i < lb.GetCount(); ++i)
        a.push_back(lb.GetSchluessel(i));
    return a;
}

QImage Eintrag(const CButtonListbox& lb, int nIndex)
{
    QImage bild(160, CButtonListbox::ITEM_HOEHE, QImage::Format_RGB32);
    bild.fill(Qt::magenta);
    CQtDC dc(&bild);
    lb.DrawItem(&dc, nIndex, CRect(0, 0, 160, CButtonListbox::ITEM_HOEHE));
    return bild;
}
} // namespace

TEST(ButtonListbox, ZweiFesteListenMitAngepassterHoehe)
{
    CButtonListbox lb;
    lb.FuelleListe();
    EXPECT_EQ(Schluessel(lb),
              std::vector<std::string>(g_aVersuchsartenAllgemein.begin(), g_aVersuchsartenAllgemein.end()));
    EXPECT_EQ(lb.height(), 15 * 28 + 2);
    EXPECT_EQ(lb.GetText(0).substr(0, 9), "VA_GRUND|");

    lb.SetGleisschotter(true);
    EXPECT_EQ(Schluessel(lb),
              std::vector<std::string>(g_aVersuchsartenGleisschotter.begin(), g_aVersuchsartenGleisschotter.end()));
    EXPECT_EQ(lb.height(), 9 * 28 + 2);
    EXPECT_EQ(lb.GetText(6), "VA_GS_LAENGER100|Länge > 100 mm");

    // BK, RK and RC materials: the railway list with the recycled-material composition.
    lb.SetGleisschotter(true, true);
    ASSERT_EQ(lb.GetCount(), 10);
    EXPECT_EQ(lb.GetSchluessel(9), "VA_RCZUS");
    EXPECT_EQ(lb.height(), 10 * 28 + 2);

    // Refilled only when the kind changes.
    lb.setCurrentRow(3);
    lb.SetGleisschotter(true, true);
    EXPECT_EQ(lb.currentRow(), 3);
    // A language switch rebuilds the captions and keeps the kind of list.
    lb.InitListen();
    lb.FuelleNeu();
    EXPECT_EQ(lb.GetCount(), 10);
    lb.SetGleisschotter(false);
    EXPECT_EQ(lb.GetCount(), 15);
    EXPECT_EQ(lb.GetSchluessel(7), "VA_RCZUS");
}

TEST(ButtonListbox, AktivUndStatus)
{
    CButtonListbox lb;
    lb.FuelleListe();
    lb.SetAktiv("VA_SIEBL", true);
    EXPECT_TRUE(lb.IstAktiv(1));
    EXPECT_FALSE(lb.IstAktiv(0));
    EXPECT_FALSE(lb.IstAktiv(99));
    lb.SetAktiv("VA_SIEBL", false);
    EXPECT_FALSE(lb.IstAktiv(1));

    lb.SetStatus("VA_SIEBL:8");
    lb.SetStatus("VA_KORNF:x");
    EXPECT_EQ(lb.GetStatusWert("VA_SIEBL"), 8);
    EXPECT_EQ(lb.GetStatusWert("VA_KORNF"), CButtonListbox::STATUS_ANDERS);
    EXPECT_EQ(lb.GetStatusWert("VA_GRUND"), -1);
    lb.LoescheStatus();
    EXPECT_EQ(lb.GetStatusWert("VA_SIEBL"), -1);
}

TEST(ButtonListbox, EintraegeZeichnen)
{
    CButtonListbox lb;
    lb.FuelleListe();
    const QColor face = ZuQColor(GetSysColor(COLOR_BTNFACE));
    const QPoint box(6, 6); // inside the status box, away from the glyphs
    // Grey entry: face colour, button edges, no status box.
    QImage grau = Eintrag(lb, 0);
    EXPECT_EQ(grau.pixelColor(box), face);
    EXPECT_EQ(grau.pixelColor(80, 27), QColor(31, 31, 31));
    EXPECT_EQ(grau.pixelColor(159, 10), QColor(31, 31, 31));
    EXPECT_EQ(grau.pixelColor(80, 0), QColor(239, 239, 239));
    EXPECT_EQ(grau.pixelColor(0, 10), QColor(239, 239, 239));

    lb.SetAktiv("VA_GRUND", true);
    lb.SetStatus("VA_GRUND:1");
    EXPECT_EQ(Eintrag(lb, 0).pixelColor(box), QColor(0, 0, 0));
    lb.SetStatus("VA_GRUND:0"); // white inside a black frame
    EXPECT_EQ(Eintrag(lb, 0).pixelColor(4, 3), QColor(0, 0, 0));
    EXPECT_EQ(Eintrag(lb, 0).pixelColor(box), QColor(255, 255, 255));
    lb.LoescheStatus(); // active without status: the colour for codes outside 0 to 9
    EXPECT_EQ(Eintrag(lb, 0).pixelColor(box), QColor(255, 0, 255));

    // Hover turns an active entry white, a grey one not.
    lb.m_nHover = 0;
    EXPECT_EQ(Eintrag(lb, 0).pixelColor(100, 14), QColor(255, 255, 255));
    lb.m_nHover = 1;
    EXPECT_EQ(Eintrag(lb, 1).pixelColor(100, 14), face);

    // Alt: every entry drawn active, hover included, but no status box for the others.
    lb.SetAlleAktiv(true);
    const QImage alt = Eintrag(lb, 1);
    EXPECT_EQ(alt.pixelColor(100, 14), QColor(255, 255, 255));
    EXPECT_EQ(alt.pixelColor(box), QColor(255, 255, 255));
    lb.m_nHover = -1;
    EXPECT_EQ(Eintrag(lb, 1).pixelColor(box), face);
}

TEST(ButtonListbox, MausWaehltUndVerfolgt)
{
    CButtonListbox lb;
    lb.resize(170, 100);
    lb.FuelleListe();
    lb.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&lb));
    QSignalSpy auswahl(&lb, &CButtonListbox::SelChange);

    QTest::mouseMove(lb.viewport(), QPoint(50, 3 * 28 + 5));
    QTRY_COMPARE(lb.GetHover(), 3);
    QTest::mouseClick(lb.viewport(), Qt::LeftButton, {}, QPoint(50, 28 + 5));
    EXPECT_EQ(auswahl.count(), 1);
    EXPECT_EQ(lb.GetCurSel(), 1);
    // Clicking the same entry again chooses it again.
    QTest::mouseClick(lb.viewport(), Qt::LeftButton, {}, QPoint(50, 28 + 5));
    EXPECT_EQ(auswahl.count(), 2);

    lb.SetAlleAktiv(true);
    EXPECT_TRUE(lb.GetAlleAktiv());
    lb.SetAlleAktiv(false);
    EXPECT_FALSE(lb.GetAlleAktiv());
}
