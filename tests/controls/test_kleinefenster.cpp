/*
 * Drives three small windows through their own calls and checks visibility, size, position and
 * texts: a wait box, a splash screen and a version dialog. Timer ticks are passed in by hand, so
 * no test waits for real time. BildschirmMitte is the reference for the centring checks. The
 * version test redirects the program folder before it asks for texts and undoes that at the end.
 */
#include "controls/MomentBitte.h"
#include "controls/Splash.h"
#include "controls/Versionsinfo.h"
#include "records/Dienste.h"
#include "records/ZelvoApp.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
QPoint BildschirmMitte()
{
    return QGuiApplication::primaryScreen()->geometry().center();
}
} // namespace

TEST(MomentBitte, VersteckterRahmenDerAufWunschErscheint)
{
    CMomentBitteDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.size(), dlg.MapDialogRect(0, 0, 134, 24).size());
    EXPECT_EQ(dlg.GetDlgItemText(3000), "Moment bitte!");
    // isHidden reports a button that is hidden on its own account, whereas isVisible would be
    // false here for any child because the dialog is not shown yet.
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(IDCANCEL)->isHidden());
    EXPECT_TRUE(dlg.windowFlags() & Qt::FramelessWindowHint);
    dlg.Zeige(true);
    EXPECT_TRUE(dlg.isVisible());
    // QRect::center rounds down for even sizes, so a width of 100 starting at 0 gives 49; the
    // tolerance leaves one pixel on each axis.
    EXPECT_LE((dlg.geometry().center() - BildschirmMitte()).manhattanLength(), 2);
    dlg.Zeige(false);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(Splash, BildBisDieListeGeladenIst)
{
    CSplash s;
    ASSERT_TRUE(s.Create());
    EXPECT_TRUE(s.isVisible());
    const QImage bild = CSplash::SplashBild();
    EXPECT_EQ(s.size(), bild.size()); // the window takes the picture's size
    EXPECT_LE((s.geometry().center() - BildschirmMitte()).manhattanLength(), 2);
    EXPECT_EQ(s.GetDlgItem(1172), &s.m_label);
    EXPECT_EQ(s.m_label.GetWindowText(), "Daten werden geladen ...");
    EXPECT_EQ(s.m_label.m_crHintergrund, RGB(0, 0, 0));
    EXPECT_EQ(s.m_label.m_crText, RGB(255, 255, 0));
    EXPECT_EQ(s.m_label.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(s.m_label.GetStaticStyle(), SS_CENTER | SS_CENTERIMAGE);

    // Closing takes two conditions, the ready mark and tick 69: the first tick comes too early,
    // and 70 is ignored even after SetzeFertig.
    s.OnTimer(69);
    EXPECT_TRUE(s.isVisible()); // not ready yet
    s.SetzeFertig();
    s.OnTimer(70);
    EXPECT_TRUE(s.isVisible());
    s.OnTimer(69);
    EXPECT_FALSE(s.isVisible());

    // A click closes the splash although SetzeFertig was not called and no tick came.
    CSplash geklickt;
    geklickt.Create();
    QTest::mouseClick(&geklickt, Qt::RightButton, {}, QPoint(30, 30));
    EXPECT_FALSE(geklickt.isVisible());
}

TEST(Versionsinfo, UmgebungUndProgrammversionen)
{
    QTemporaryDir dir;
    CZelvoApp app;
    app.m_einstellungen.m_strDatenpfad = "/daten/werk";
    const std::string prog = dir.path().toStdString();
    SetzeProgrammOrdner(prog);

    // The date changes with the build, so its form is checked here and its value then goes into
    // the expected text below.
    const std::string datum = ProgrammBuildDatum();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"))
                    .match(QString::fromStdString(datum))
                    .hasMatch())
        << datum;
    EXPECT_EQ(CVersionsUndSystemDatenDlg::UmgebungsText(),
              "Pfad von zelvo.exe:\r\n  [" + prog + "]\r\n\r\nPfad zu den Daten:\r\n  [/daten/werk]\r\n\r\n");
    // The test puts no program into the folder, so the four others cannot be determined, while
    // zelvo.exe gets its version without a file there.
    EXPECT_EQ(CVersionsUndSystemDatenDlg::VersionsText(),
              "zelvo.exe            3.6.67  ( " + datum +
                  " )\r\n"
                  "orvane1.exe          konnte nicht ermittelt werden!\r\n"
                  "orvstak.exe          konnte nicht ermittelt werden!\r\n"
                  "orvmel.exe           konnte nicht ermittelt werden!\r\n"
                  "orv_dunk.exe         konnte nicht ermittelt werden!\r\n");

    FileVersionReader leser;
    EXPECT_FALSE(leser.Create(prog + "/orvane1.exe"));
    EXPECT_EQ(leser.m_wLanguage, 0x0000);
    EXPECT_EQ(leser.m_wCodePage, 0x04E4);
    EXPECT_EQ(leser.GetFileVersionString(), "");
    // The reader is used again after a failed Create, now with a backslash before the file name;
    // the earlier failure must not stick.
    EXPECT_TRUE(leser.Create(prog + "\\zelvo.exe"));
    EXPECT_EQ(leser.GetFileVersionString(), "3.6.67");
    EXPECT_EQ(leser.GetValue("Fehlt"), "");

    CVersionsUndSystemDatenDlg dlg;
    dlg.Create();
    dlg.show();
    EXPECT_EQ(dlg.GetWindowText(), "Versions- und Systemdaten");
    EXPECT_EQ(dlg.m_nSeite, 0);
    EXPECT_TRUE(dlg.GetDlgItem(1037)->isVisible());
    EXPECT_FALSE(dlg.GetDlgItem(1007)->isVisible());
    EXPECT_TRUE(dlg.GetDlgItem(1020)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(1022)->isHidden());
    EXPECT_EQ(dlg.GetDlgItemText(1007), CVersionsUndSystemDatenDlg::VersionsText());
    EXPECT_TRUE(dlg.Item<QPlainTextEdit>(1037)->isReadOnly());
    EXPECT_EQ(dlg.Item<QPlainTextEdit>(1007)->font().family(), u"Liberation Mono");
    dlg.Item<QAbstractButton>(1019)->click();
    EXPECT_EQ(dlg.m_nSeite, 1);
    EXPECT_FALSE(dlg.GetDlgItem(1037)->isVisible());
    EXPECT_TRUE(dlg.GetDlgItem(1007)->isVisible());
    // The temporary folder goes away with dir, so later tests must not inherit its path.
    SetzeProgrammOrdner("");
}
