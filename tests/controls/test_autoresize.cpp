/*
 * Tests JAutoResize on a small dialog in two respects: which controls it picks up and how they
 * follow a new size, and how a window position passes through the application's profile. SDialog
 * supplies one control for each layout case, and Flags reads back what Init decided for it.
 */
#include "controls/AutoResize.h"
#include "controls/ListCtrl.h"
#include "records/ZelvoApp.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{

struct SDialog {
    SDialog()
    {
        dlg.resize(400, 300);
        ok = new QPushButton(&dlg);
        ok->setGeometry(300, 270, 80, 24); // bottom right
        liste = new CListCtrl(&dlg);
        liste->setGeometry(10, 10, 200, 100);
        baum = new QTreeWidget(&dlg);
        baum->setGeometry(220, 10, 100, 100);
        text = new QWidget(&dlg);
        text->setGeometry(10, 115, 380, 145); // fills most of the dialog
        links = new QPushButton(&dlg);
        links->setGeometry(10, 270, 80, 24); // left half near the bottom
    }
    QWidget dlg;
    QPushButton *ok, *links;
    CListCtrl* liste;
    QTreeWidget* baum;
    QWidget* text;
};

// A result of 0 means that the control was not stored at all.
DWORD Flags(const JAutoResize& r, QWidget* w)
{
    for (const auto& item : r.m_aItems)
        if (item.pWnd == w)
            return item.flags;
    return 0;
}

} // namespace

TEST(AutoResize, ControlsFolgenDerGroesse)
{
    SDialog d;
    JAutoResize r;
    r.Init(&d.dlg, "", 0);
    EXPECT_EQ(r.m_aItems.size(), 4u); // the button on the left is not stored
    EXPECT_EQ(Flags(r, d.ok), 3u);
    EXPECT_EQ(Flags(r, d.liste), 12u);
    EXPECT_EQ(Flags(r, d.baum), 8u);
    EXPECT_EQ(Flags(r, d.text), 12u);
    // The dialog grows by 100 and 50. The expected rectangles show the flag bits: 1 moves right, 2
    // moves down, 4 widens and 8 heightens. The button with 3 goes from (300, 270) to (400, 320),
    // and the tree with 8 only grows from 100 to 150 in height.
    d.dlg.resize(500, 350);
    r.OnSize(&d.dlg, 0, 500, 350);
    EXPECT_EQ(d.ok->geometry(), QRect(400, 320, 80, 24));
    EXPECT_EQ(d.liste->geometry(), QRect(10, 10, 300, 150));
    EXPECT_EQ(d.baum->geometry(), QRect(220, 10, 100, 150));
    EXPECT_EQ(d.text->geometry(), QRect(10, 115, 480, 195));
    EXPECT_EQ(d.links->geometry(), QRect(10, 270, 80, 24));
    // a second Init keeps the list of the first
    r.Init(&d.dlg, "", 0);
    EXPECT_EQ(r.m_aItems.size(), 4u);

    JAutoResize rechts;
    SDialog e;
    rechts.Init(&e.dlg, "", 1);
    EXPECT_EQ(Flags(rechts, e.ok), 1u); // mode 1: near the right edge moves right only
}

TEST(AutoResize, FensterpositionImProfil)
{
    QTemporaryDir dir;
    CZelvoApp app;
    // The profile is pointed into the temporary folder before anything is written, so the test
    // leaves real settings alone.
    app.m_einstellungen.m_strIniPfad = dir.path().toStdString() + "/zelvo.ini";
    const std::string breite = std::to_string(JAutoResize::Bildschirmbreite());

    SDialog d;
    JAutoResize r;
    const QRect vorher = d.dlg.geometry();
    // An entry holds screen width, x, y, width and height, separated by commas. Each of these must
    // be rejected and leave the window where it was.
    const std::string faelle[] = {breite + ",10,20,150,300", // not wider than 199
                                  breite + ",10,20,300,199", // not higher than 199
                                  "1,10,20,300,300",         // another screen
                                  breite + ",10,20,300",     // malformed
                                  breite + ";10;20;300;300", "", "x"};
    for (const std::string& s : faelle) {
        app.WriteProfileString("WinPos", "Hlptipps", s);
        r.RestoreWindowPos(&d.dlg, "Hlptipps");
        EXPECT_EQ(d.dlg.geometry(), vorher) << s;
    }
    // Blanks around the numbers are tolerated, and Init with a key restores the position by
    // itself.
    app.WriteProfileString("WinPos", "Hlptipps", breite + ", 30,40,420,310 ");
    r.Init(&d.dlg, "Hlptipps", 0);
    EXPECT_EQ(d.dlg.frameGeometry(), QRect(30, 40, 420, 310));
    // A negative position must survive saving, as happens when a window hangs over the screen
    // edge.
    d.dlg.move(-5, 7);
    r.SaveWindowPos(&d.dlg);
    EXPECT_EQ(app.GetProfileString("WinPos", "Hlptipps"), breite + ",-5,7,420,310");

    JAutoResize ohne; // no key: nothing is saved
    ohne.Init(&d.dlg, "", 0);
    ohne.SaveWindowPos(&d.dlg);
    EXPECT_EQ(app.GetProfileString("WinPos", ""), "");
}
