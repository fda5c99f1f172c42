/*
 * Checks where the main window opens, what it stores when it closes, and how the form inside it
 * copes with little room. A test writes a placement into an ini file in a temporary folder,
 * creates the frame with OnCreate and shows it with ActivateFrame, which applies the placement;
 * close() writes the current one back to the same file. Two further tests follow the layout reset
 * and the language switch into the ini files. The last two put the real form view into the frame
 * and measure its controls, for which pending events must be processed after a change of size.
 */
#include "tests/shell/ShellTestHilfen.h"

#include "platform/fenster/Befehle.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QScreen>
#include <gtest/gtest.h>

namespace {
// Points data folder, ini file and program folder to one temporary folder, so a test starts
// without a stored placement unless it writes one. The frame is left to the test, because the ini
// file has to be ready before it is created.
class MainFramePlatzTest : public ::testing::Test
{
protected:
    MainFramePlatzTest()
    {
        g_szSprachcode.clear();
        g_bPrintGerman = false;
        m_app.m_einstellungen.m_strDatenpfad = m_ordner.Pfad();
        m_app.m_einstellungen.m_strIniPfad = m_ordner.Datei("zelvo.ini");
        SetzeProgrammOrdner(m_ordner.Pfad()); // language files go there
    }
    ~MainFramePlatzTest() override { SetzeProgrammOrdner(""); }
    // The last four values are two corners, not a position and a size: 40, 30, 740, 530 describe a
    // window of 700 x 500 at (40, 30).
    void SchreibePlatz(int flags, int showCmd, int x1, int y1, int x2, int y2)
    {
        CIniFile ini(m_ordner.Datei("zelvo.ini"));
        ini.WriteInt("Layout", "flags", flags);
        ini.WriteInt("Layout", "showCmd", showCmd);
        ini.WriteInt("Layout", "x1", x1);
        ini.WriteInt("Layout", "y1", y1);
        ini.WriteInt("Layout", "x2", x2);
        ini.WriteInt("Layout", "y2", y2);
    }
    int Int(const char* sektion, const char* key) const
    {
        // A missing key gives -99, which no test expects, so it cannot pass for a stored value.
        return GetPrivateProfileInt(sektion, key, -99, m_ordner.Datei("zelvo.ini"));
    }

    // The main window with the view, shown at its stored placement; nullptr when it fails.
    CForm1View* ZeigeMitAnsicht(CMainFrame& f)
    {
        if (!f.OnCreate())
            return nullptr;
        auto* pView = new CForm1View(&m_doc);
        if (!pView->Create()) {
            // The frame has not been given the view yet, so it has to be deleted here.
            delete pView;
            return nullptr;
        }
        // Before the frame is shown, so that the stored size meets a window that already holds the
        // form and its minimum size.
        f.SetzeHauptansicht(pView);
        f.ActivateFrame(SW_SHOW);
        return pView;
    }

    // The order of these members matters: the environment value takes its path from m_config, and
    // it must be in place before the application object is built.
    CTempOrdner m_ordner, m_config;
    CUmgebungsWert m_xdg {"XDG_CONFIG_HOME", m_config.Pfad().c_str()}; // the registry stand-in
    CZelvoApp m_app;
    CZelvoDoc m_doc;
};
} // namespace

TEST_F(MainFramePlatzTest, GespeichertePlatzierungWirdBeimErstenZeigenAngewandt)
{
    SchreibePlatz(0, SW_SHOWNORMAL, 40, 30, 740, 530);
    CMainFrame f;
    ASSERT_TRUE(f.OnCreate());
    f.ActivateFrame(SW_SHOW);
    EXPECT_EQ(f.geometry(), QRect(40, 30, 700, 500));
    // Moved by hand to tell the two calls apart: a second restore would bring back 700 x 500 at
    // (40, 30).
    f.setGeometry(60, 50, 600, 400);
    f.ActivateFrame(SW_SHOW); // only the first call restores
    EXPECT_EQ(f.geometry(), QRect(60, 50, 600, 400));
    f.close();
    EXPECT_EQ(Int("Layout", "showCmd"), SW_SHOWNORMAL);
    EXPECT_EQ(Int("Layout", "x1"), 60);
    EXPECT_EQ(Int("Layout", "y1"), 50);
    // Stored as a corner again: 60 + 600 = 660, and below 50 + 400 = 450.
    EXPECT_EQ(Int("Layout", "x2"), 660);
    EXPECT_EQ(Int("Layout", "y2"), 450);
}

TEST_F(MainFramePlatzTest, PositionAusserhalbDesSchirmsWirdZurueckgeholt)
{
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    // Starts beyond the right and the lower edge, 700 wide and 390 high, so no part of it would be
    // visible.
    SchreibePlatz(0, SW_SHOWNORMAL, schirm.width() + 500, schirm.height() + 10, schirm.width() + 1200, schirm.height() + 400);
    CMainFrame f;
    f.OnCreate();
    f.ActivateFrame(SW_SHOW);
    // wholly on the screen again, with its size
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(f.frameGeometry()));
    EXPECT_EQ(f.geometry().size(), QSize(700, 390));
}

TEST_F(MainFramePlatzTest, PlatzierungGroesserAlsDerSchirmWirdEingepasst)
{
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    // Sticks out on all four sides, so moving it is not enough and its size must shrink as well.
    SchreibePlatz(0, SW_SHOWNORMAL, -300, -200, schirm.width() + 900, schirm.height() + 700);
    CMainFrame f;
    f.OnCreate();
    f.ActivateFrame(SW_SHOW);
    EXPECT_TRUE(schirm.contains(f.frameGeometry()));
    // The window should use the room it has; up to 8 pixels less are accepted.
    EXPECT_GE(f.frameGeometry().width(), schirm.width() - 8);
    EXPECT_GE(f.frameGeometry().height(), schirm.height() - 8);

    // the rule itself, on screens of other sizes
    const QRect gross(0, 0, 1920, 1080), klein(0, 0, 800, 600), zweiter(1920, 0, 1280, 1024);
    // Too wide and too high: both are cut to the screen, which leaves the screen itself.
    EXPECT_EQ(AufDenSchirm(QRect(100, 100, 2500, 1500), gross), gross);
    // Moved just as far as needed, with its size kept: 1920 - 400 = 1520 and 1080 - 300 = 780.
    EXPECT_EQ(AufDenSchirm(QRect(1800, 1000, 400, 300), gross), QRect(1520, 780, 400, 300));
    EXPECT_EQ(AufDenSchirm(QRect(100, 100, 400, 300), gross), QRect(100, 100, 400, 300)); // fits: unchanged
    // This screen begins at x = 1920, so 100 lies left of it and is raised to its edge, while y
    // already fits.
    EXPECT_EQ(AufDenSchirm(QRect(100, 100, 400, 300), zweiter), QRect(1920, 100, 400, 300));
    EXPECT_EQ(AufDenSchirm(QRect(-50, -20, 900, 700), klein), klein);
}

TEST_F(MainFramePlatzTest, ErsterStartOhnePlatzierungGrossGenugUndMittig)
{
    CMainFrame f;
    f.OnCreate();
    f.ActivateFrame(SW_SHOW);
    const QRect schirm = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(schirm.contains(f.frameGeometry()));
    EXPECT_LE(f.geometry().width(), 1024);
    EXPECT_LE(f.geometry().height(), 700);
    // Together with the upper limits above, this pins the size to 1024 x 700, or to nearly the
    // whole screen where that is smaller.
    EXPECT_GE(f.geometry().width(), std::min(1024, schirm.width() - 8));
    EXPECT_GE(f.geometry().height(), std::min(700, schirm.height() - 8));
    EXPECT_LE(std::abs(f.frameGeometry().center().x() - schirm.center().x()), 4);
    EXPECT_LE(std::abs(f.frameGeometry().center().y() - schirm.center().y()), 4);

    const QSize minimum(300, 200);
    // Centred: (1920 - 1024) / 2 = 448 and (1080 - 700) / 2 = 190.
    EXPECT_EQ(ErstePlatzierung(QRect(0, 0, 1920, 1080), minimum), QRect(448, 190, 1024, 700));
    // The screen is smaller than 1024 x 700 and is filled completely.
    EXPECT_EQ(ErstePlatzierung(QRect(0, 0, 800, 600), minimum), QRect(0, 0, 800, 600));
    // A minimum above 1024 x 700 replaces that size: (1920 - 1100) / 2 = 410 and (1080 - 750) / 2
    // = 165.
    EXPECT_EQ(ErstePlatzierung(QRect(0, 0, 1920, 1080), QSize(1100, 750)), QRect(410, 165, 1100, 750));
    // The origin of the screen is added: 1920 + (1280 - 1024) / 2 = 2048.
    EXPECT_EQ(ErstePlatzierung(QRect(1920, 0, 1280, 1024), minimum), QRect(2048, 162, 1024, 700));
}

TEST_F(MainFramePlatzTest, MaximiertGespeichertOeffnetMaximiertMitNormalemRechteck)
{
    SchreibePlatz(0, SW_SHOWMAXIMIZED, 20, 20, 520, 420);
    CMainFrame f;
    f.OnCreate();
    f.ActivateFrame(SW_SHOW);
    EXPECT_TRUE(f.isMaximized());
    f.close();
    EXPECT_EQ(Int("Layout", "showCmd"), SW_SHOWMAXIMIZED);
    // While maximized, the frame stores the normal rectangle and not the one filling the screen;
    // otherwise the size to return to would be lost.
    EXPECT_EQ(Int("Layout", "x1"), 20);
    EXPECT_EQ(Int("Layout", "y2"), 420);
}

TEST_F(MainFramePlatzTest, UnvollstaendigePlatzierungAendertNichts)
{
    SchreibePlatz(0, SW_SHOWNORMAL, 40, 30, 740, 530);
    // One missing value is enough to drop the whole placement; the values that are still there
    // must not be used in part.
    CIniFile(m_ordner.Datei("zelvo.ini")).DeleteKey("Layout", "y1");
    CMainFrame f;
    f.OnCreate();
    f.ActivateFrame(SW_SHOW);
    EXPECT_NE(f.geometry().size(), QSize(700, 500));
    EXPECT_NE(f.geometry().left(), 40);
}

TEST_F(MainFramePlatzTest, LayoutZuruecksetzenWirktBeimNaechstenStart)
{
    {
        // The block ends the first frame before the second is created, as two program starts
        // would. The command itself just sets the flag.
        CMainFrame f;
        f.OnCreate();
        BefehlsRegister().Ausfuehren(10004);
        EXPECT_EQ(Int("Allgemeines", "ResetLayout"), 1);
    }
    // Written after the command, so its absence below shows that the next OnCreate did the
    // clearing. The flag is back at 0 by then, so the reset happens once.
    WritePrivateProfileString("Workspace", "x", "1", m_app.GetRegistryIniPfad());
    CMainFrame f;
    f.OnCreate();
    EXPECT_EQ(Int("Allgemeines", "ResetLayout"), 0);
    EXPECT_FALSE(CIniFile(m_app.GetRegistryIniPfad()).HatSchluessel("Workspace", "x"));
}

TEST_F(MainFramePlatzTest, SprachwechselSchreibtCodeUndDruckflag)
{
    g_bPrintGerman = true;
    CMainFrame f;
    f.OnCreate();
    BefehlsRegister().Ausfuehren(40004);
    const std::string ini = m_ordner.Datei("zelvo.ini");
    EXPECT_EQ(GetPrivateProfileString("General", "LangCode", "?", ini), "en");
    EXPECT_EQ(GetPrivateProfileString("General", "PrintGerman", "?", ini), "1");
    // The command writes the code and the print flag together, so the changed flag reaches the
    // file with the next switch.
    g_bPrintGerman = false;
    BefehlsRegister().Ausfuehren(40003);
    EXPECT_EQ(GetPrivateProfileString("General", "LangCode", "?", ini), "de");
    // Empty and not "?": the key is still there, with no value.
    EXPECT_EQ(GetPrivateProfileString("General", "PrintGerman", "?", ini), "");
    g_szSprachcode.clear();
}

// A laptop screen of 1024 x 600 must take the main window: the form view asks only for the
// room its buttons and a usable list need, and a stored placement of 600 x 400 opens at that
// size, the view scrolled where it does not fit.
TEST_F(MainFramePlatzTest, KleinePlatzierungMitDerHauptansicht)
{
    CScriptUiScope ui;
    SchreibePlatz(0, SW_SHOWNORMAL, 10, 10, 610, 410);
    CMainFrame f;
    CForm1View* pView = ZeigeMitAnsicht(f);
    ASSERT_NE(pView, nullptr);
    // Layout and scroll bars settle while events are processed; measured earlier, the sizes could
    // still be old ones.
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), QRect(10, 10, 600, 400));
    EXPECT_LE(f.minimumSizeHint().width(), 600);
    EXPECT_LE(f.minimumSizeHint().height(), 400);
    EXPECT_LE(pView->minimumWidth(), 600);
    EXPECT_LT(pView->minimumHeight(), 600);

    // The frame does not hold the view directly but wraps it in a scroll area, whose bars would
    // appear if the form did not fit.
    auto* pScroll = qobject_cast<QScrollArea*>(f.centralWidget());
    ASSERT_NE(pScroll, nullptr);
    EXPECT_EQ(pScroll->widget(), pView);
    // the test-type list scrolls on its own bar; the view fits
    EXPECT_FALSE(pScroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(pScroll->horizontalScrollBar()->isVisible());
    CButtonListbox* pLb = pView->GetVersuchsartenListe();
    EXPECT_TRUE(pLb->verticalScrollBar()->isVisible());
    // bottom() is the last row inside the rectangle, so a view of height h ends at h - 1.
    EXPECT_LE(pLb->geometry().bottom(), pView->height() - 1);
    EXPECT_EQ(pView->width(), pScroll->viewport()->width());
    QWidget* pListe = pView->GetDlgItem(IDC_TESTLISTE);
    ASSERT_NE(pListe, nullptr);
    EXPECT_GE(pListe->width(), 200);
    EXPECT_LE(pListe->geometry().right(), pView->width());

    // a large window: the view fills it and nothing scrolls
    f.resize(1200, 900);
    QApplication::processEvents();
    EXPECT_FALSE(pScroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(pView->size(), pScroll->viewport()->size());
    // Row h - 6 is the last one of the list, which leaves a margin of 5 rows below it.
    EXPECT_EQ(pListe->geometry().bottom(), pView->height() - 6);
    f.close();
}

// A laptop screen of 1024 x 600: the window and the whole form fit without the frame's bars;
// the test-type list shows whole entries down to the form's margin and reaches the rest on its
// own bar, while the buttons above it stay where they are.
TEST_F(MainFramePlatzTest, HauptfensterAufEinemBildschirmVon1024x600)
{
    CScriptUiScope ui;
    CMainFrame f;
    CForm1View* pView = ZeigeMitAnsicht(f);
    ASSERT_NE(pView, nullptr);
    f.setGeometry(0, 0, 1024, 600);
    QApplication::processEvents();
    EXPECT_LE(f.minimumSizeHint().width(), 1024);
    EXPECT_LE(f.minimumSizeHint().height(), 600);

    auto* pScroll = qobject_cast<QScrollArea*>(f.centralWidget());
    ASSERT_NE(pScroll, nullptr);
    EXPECT_FALSE(pScroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(pScroll->horizontalScrollBar()->isVisible());
    for (const auto& item : pView->GetDlgItems()) {
        // Controls hidden within the form are skipped, since their place does not matter.
        if (item.pWidget && item.pWidget->isVisibleTo(pView)) {
            EXPECT_TRUE(pView->rect().contains(item.pWidget->geometry())) << item.nID;
        }
    }

    CButtonListbox* pLb = pView->GetVersuchsartenListe();
    // Has to stop the test if it fails, because index 14 is used below as the last entry.
    ASSERT_EQ(pLb->GetCount(), 15);
    EXPECT_LT(pLb->height(), pLb->VolleHoehe());
    EXPECT_EQ((pLb->height() - 2) % CButtonListbox::ITEM_HOEHE, 0) << "whole entries";
    EXPECT_GE(pView->height() - 1 - pLb->geometry().bottom(), 5);
    // With the line above, the gap is at least the margin of 5 and less than one entry more, so
    // the list could not show another whole entry.
    EXPECT_LT(pView->height() - 1 - pLb->geometry().bottom(), 5 + CButtonListbox::ITEM_HOEHE);
    ASSERT_TRUE(pLb->verticalScrollBar()->isVisible());

    // the last entry on the list's own bar, chosen where it is drawn
    const int nButtonOben = pView->GetDlgItem(IDC_NEUE_PRUEFNUMMER)->y();
    pLb->verticalScrollBar()->setValue(pLb->verticalScrollBar()->maximum());
    QApplication::processEvents();
    // whole, beside the bar
    EXPECT_TRUE(pLb->viewport()->rect().contains(pLb->visualItemRect(pLb->item(14))));
    std::vector<std::string> gewaehlt;
    // Collects the key at the moment of the signal. Comparing the whole list afterwards checks two
    // things at once: the click hit entry 14, and it was reported exactly once.
    QObject::connect(pLb, &CButtonListbox::SelChange, pLb,
                     [&] { gewaehlt.push_back(pLb->GetSchluessel(pLb->GetCurSel())); });
    QTest::mouseClick(pLb->viewport(), Qt::LeftButton, {}, pLb->visualItemRect(pLb->item(14)).center());
    EXPECT_EQ(gewaehlt, std::vector<std::string>{pLb->GetSchluessel(14)});
    EXPECT_EQ(pView->GetDlgItem(IDC_NEUE_PRUEFNUMMER)->y(), nButtonOben);
    // Choosing the last entry must not make the outer area scroll either.
    EXPECT_EQ(pScroll->verticalScrollBar()->value(), 0);

    // a tall window shows every entry again, without a bar
    f.resize(1024, 900);
    QApplication::processEvents();
    EXPECT_EQ(pLb->height(), pLb->VolleHoehe());
    EXPECT_FALSE(pLb->verticalScrollBar()->isVisible());
    f.close();
}
