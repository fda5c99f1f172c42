/*
 * Drives the start dialogs with simulated clicks and key presses and reads the outcome back from
 * their controls. For the plant selection, configmap.dat and the path files are written to a
 * temporary folder first, then a CWerkauswahl is built on that folder and a dialog on the
 * CWerkauswahl. The dialog passes each choice on to that object, so the tests check both sides:
 * which buttons are enabled, and which row, path or plant the object holds. The remaining tests
 * fill or open the lock notice and the about box and compare their texts.
 */
#include "tests/shell/ShellTestHilfen.h"

#include "platform/Ansi.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/ZelvoApp.h"
#include "shell/start/Lock.h"
#include "shell/start/Werkauswahl.h"
#include "shell/start/ZelvoWinApp.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class WerkauswahlDlgTest : public ::testing::Test
{
protected:
    // The sort direction is static and outlives each dialog, so a sort in an earlier test would
    // turn the first column click here into a descending one.
    WerkauswahlDlgTest()
    {
        CWerkauswahl::s_bAufsteigend = false;
        ErzeugeOrdner(m_prog.Datei("werkeauswahl"));
        // There is no REIHENFOLGE entry, so the rows stand in load order: "nord" is row 0, "sued"
        // row 1. Only "nord" gets a path file; the first test relies on "sued" having none.
        SchreibeTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"),
                           {MapZuText({{"WERKNAME_nord", "Kieswerk Nord"}, {"WERKNR_nord", "12"}, {"WERKNAME_sued", "Anlage Süd"},
                                       {"WERKNR_sued", "7"}})});
        SchreibeTextZeilen(m_prog.Datei("werkeauswahl/nord_datapfad.dat"), {m_prog.Datei("nord")});
        ErzeugeOrdner(m_prog.Datei("nord"));
    }
    // The x comes from the header, so dx counts from the left edge of the column; only the height
    // is taken from the cell. The point is in viewport coordinates, so the mouse event must go to
    // viewport(), not to the list itself.
    QPoint ZellPunkt(CWerkauswahlDlg& dlg, int zeile, int spalte, int dx) const
    {
        const QRect r = dlg.m_listWerke.visualRect(dlg.m_listWerke.model()->index(zeile, spalte));
        return QPoint(dlg.m_listWerke.header()->sectionViewportPosition(spalte) + dx, r.center().y());
    }

    CTempOrdner m_prog;
    CZelvoApp m_app;
    CScriptUiScope m_ui;
};
} // namespace

TEST_F(WerkauswahlDlgTest, AuswahlSortierungUndDatenpfadMitDerMaus)
{
    CWerkauswahl auswahl(m_prog.Pfad());
    CWerkauswahlDlg dlg(auswahl);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetWindowText(), "Werkauswahl");
    EXPECT_EQ(dlg.GetDlgItemText(IDOK), "Gewähltes Werk öffnen");
    EXPECT_EQ(dlg.m_listWerke.topLevelItemCount(), 2);
    EXPECT_EQ(toAnsi(dlg.m_listWerke.headerItem()->text(3)), "Datenpfad");
    // Neither plant has a LASTLAUNCH entry and there are two of them, so nothing is preselected.
    // 1484 is off because the own order is already in force.
    EXPECT_FALSE(dlg.IsDlgItemEnabled(IDOK));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(1484));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1482));

    // plant "sued" has no folder yet: OK stays off
    QTest::mouseClick(dlg.m_listWerke.viewport(), Qt::LeftButton, {}, ZellPunkt(dlg, 1, 0, 30));
    EXPECT_EQ(auswahl.m_nAuswahl, 1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(IDOK));
    // the "..." button of its path cell: the picker's folder becomes its path
    m_ui->m_aPfade = {m_prog.Datei("sued")};
    // The click runs the whole choice before it returns, so the picker's answer has to be queued
    // beforehand.
    QTest::mouseClick(dlg.m_listWerke.viewport(), Qt::LeftButton, {}, ZellPunkt(dlg, 1, 3, 5));
    ASSERT_EQ(m_ui->m_aPickerTitel.size(), 1u);
    EXPECT_EQ(m_ui->m_aPickerTitel[0], "Bitte Datenverzeichnis auswählen:");
    EXPECT_EQ(auswahl.Zeile(1)->m_strDatenpfad, m_prog.Datei("sued"));
    // OK follows the new path at once, without the row being selected again.
    EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));

    // a column sort ends the own order; "eigene Sortierung" brings it back
    dlg.m_listWerke.header()->sectionClicked(0);
    // Calling the signal stands for a click on the header. The sort is ascending, so "Anlage Süd"
    // comes before "Kieswerk Nord" and the selected "sued" moves from row 1 to row 0.
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1484));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(1482));
    EXPECT_FALSE(dlg.IsDlgItemEnabled(1483));
    EXPECT_EQ(toAnsi(dlg.m_listWerke.topLevelItem(0)->text(0)), "Anlage Süd (7)");
    EXPECT_EQ(auswahl.m_nAuswahl, 0); // the selection goes with the plant
    dlg.SendeBefehl(1484, BN_CLICKED);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(1484));
    EXPECT_TRUE(dlg.IsDlgItemEnabled(1483));

    EXPECT_EQ(auswahl.m_nAuswahl, 1); // the own order had "nord" first
    // a double click (press, release, double click) on "nord" confirms
    QTest::mouseClick(dlg.m_listWerke.viewport(), Qt::LeftButton, {}, ZellPunkt(dlg, 0, 0, 30));
    QTest::mouseDClick(dlg.m_listWerke.viewport(), Qt::LeftButton, {}, ZellPunkt(dlg, 0, 0, 30));
    EXPECT_TRUE(auswahl.m_bGewaehlt);
    EXPECT_EQ(auswahl.m_werkGewaehlt.m_strSchluessel, "nord");
    EXPECT_EQ(dlg.result(), IDOK);
}

// The plant started last, or the only one, is selected when the dialog opens: Enter opens it.
TEST_F(WerkauswahlDlgTest, ZuletztGestartetesOderEinzigesWerkIstGewaehlt)
{
    struct SFall
    {
        std::map<std::string, std::string> config;
        bool bSued; // a path file of its own
        const char* gewaehlt;
    };
    // The latest start decides, not the position: in the second case "sued" is the first row, but
    // 202604211500 is later than 202604210700, so "nord" is selected.
    const SFall faelle[] = {
        {{{"WERKNAME_nord", "N"}, {"WERKNAME_sued", "S"}, {"LASTLAUNCH_nord", "202604200800"}, {"LASTLAUNCH_sued", "202604210700"}},
         true, "sued"},
        {{{"WERKNAME_nord", "N"}, {"WERKNAME_sued", "S"}, {"LASTLAUNCH_nord", "202604211500"}, {"LASTLAUNCH_sued", "202604210700"},
          {"REIHENFOLGE", "sued,nord"}},
         true, "nord"},
        {{{"WERKNR_nord", "12"}}, false, "nord"}, // the only plant, never started
    };
    ErzeugeOrdner(m_prog.Datei("sued"));
    for (const SFall& f : faelle) {
        SchreibeTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"), {MapZuText(f.config)});
        // The cases share one folder. A path file alone is enough to make a row, so one left by
        // the case before would give the last case two plants instead of one.
        LoescheDatei(m_prog.Datei("werkeauswahl/sued_datapfad.dat"));
        if (f.bSued)
            SchreibeTextZeilen(m_prog.Datei("werkeauswahl/sued_datapfad.dat"), {m_prog.Datei("sued")});
        CWerkauswahl auswahl(m_prog.Pfad());
        CWerkauswahlDlg dlg(auswahl);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        // Checked before any key is pressed: OK can only be on if opening the dialog has already
        // selected a plant that has a path.
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK)) << f.gewaehlt;
        QTest::keyClick(&dlg.m_listWerke, Qt::Key_Return);
        EXPECT_EQ(dlg.result(), IDOK) << f.gewaehlt;
        EXPECT_EQ(auswahl.m_werkGewaehlt.m_strSchluessel, f.gewaehlt);
    }
}

// The example's plant as the build sets it up: at the dialog's own size every column shows its
// whole text, as the row drawing cuts it (no "..." at the end), and the columns fit the list.
TEST(WerkauswahlDlg, SpaltenZeigenDieNamenDesBeispielsGanz)
{
    CTempOrdner prog;
    CZelvoApp app;
    CScriptUiScope ui;
    ASSERT_TRUE(ErzeugeOrdner(prog.Datei("werkeauswahl")));
    ASSERT_TRUE(ErzeugeOrdner(prog.Datei("data")));
    // The names come from the source tree's own example, so changing them there can break the
    // widths expected here.
    ASSERT_TRUE(KopiereDatei(std::string(ZELVO_SOURCE_DIR) + "/werkeauswahl/configmap.dat",
                             prog.Datei("werkeauswahl/configmap.dat")));
    ASSERT_TRUE(SchreibeTextZeilen(prog.Datei("werkeauswahl/kirchheim_datapfad.dat"), {"data"}));
    CWerkauswahl auswahl(prog.Pfad());
    CWerkauswahlDlg dlg(auswahl);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_EQ(dlg.m_listWerke.topLevelItemCount(), 1);
    const QTreeWidgetItem* pZeile = dlg.m_listWerke.topLevelItem(0);
    EXPECT_EQ(toAnsi(pZeile->text(0)), "Werk Kirchheim (12)");
    EXPECT_EQ(toAnsi(pZeile->text(1)), "Hartsteinwerke Beispiel GmbH (100)");
    const QFontMetrics fm(dlg.m_listWerke.font());
    for (int spalte = 0; spalte < 4; ++spalte) {
        // The space left for text: 4 pixels go to the margins, and the path column gives up
        // another 25 for its "..." button. A section 200 wide leaves 196, or 171 in column 3.
        // elidedText returns its input unchanged exactly when it fits.
        const int nRaum = dlg.m_listWerke.header()->sectionSize(spalte) - (spalte == 3 ? 25 : 0) - 4;
        EXPECT_EQ(fm.elidedText(pZeile->text(spalte), Qt::ElideRight, nRaum), pZeile->text(spalte)) << spalte;
    }
    EXPECT_LE(dlg.m_listWerke.header()->length(), dlg.m_listWerke.viewport()->width());
    // Saves a picture of the dialog only when the variable names a target; the checks do not
    // depend on it.
    if (const char* ziel = std::getenv("ZELVO_DIALOG_BILD"))
        dlg.grab().save(QString::fromLocal8Bit(ziel));
}

TEST_F(WerkauswahlDlgTest, OhneWerkeEndetDerDialogSofort)
{
    CTempOrdner leer;
    CWerkauswahl auswahl(leer.Pfad());
    CWerkauswahlDlg dlg(auswahl);
    // The folder has no "werkeauswahl" in it, so there is nothing to choose from. A dialog that
    // stayed open would hang the test run here.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL); // must not wait for the user
    EXPECT_TRUE(auswahl.m_bKeineWerke);
}

TEST(LockHinweisDlg, ZeigtDenHalterFett)
{
    CZelvoApp app;
    CLockHinweisDlg dlg;
    dlg.m_strBenutzer = "schmidt";
    dlg.m_strRechner = "ANDERER-PC";
    dlg.m_strZeit = "20.04.2026 07:00:00";
    // Starts with a tag on purpose: a QLabel that detects its format itself could take such text
    // for markup. Hence the check for plain text below, with the bold type coming from the font.
    dlg.m_strProgramm = "<b>C:\\zelvo\\zelvo.exe";
    dlg.m_strLockDatei = "/daten/lock.lck";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Zugriff verweigert");
    EXPECT_EQ(dlg.GetDlgItemText(1251), "schmidt");
    EXPECT_EQ(dlg.GetDlgItemText(1252), "ANDERER-PC");
    EXPECT_EQ(dlg.GetDlgItemText(1253), "20.04.2026 07:00:00");
    EXPECT_EQ(dlg.GetDlgItemText(1256), "/daten/lock.lck");
    auto* p = dlg.Item<QLabel>(1254);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->textFormat(), Qt::PlainText);
    EXPECT_TRUE(p->font().bold());
    EXPECT_NE(dlg.GetDlgItem(IDOK), nullptr);
    // The notice can only be acknowledged, so there is no cancel button.
    EXPECT_EQ(dlg.GetDlgItem(IDCANCEL), nullptr);
}

TEST(AboutDlg, NenntVersionUndBuildDatum)
{
    CZelvoWinApp app;
    CAboutDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Info über zelvo");
    // Compared with AboutText() itself, so a new version or build date does not break the test.
    EXPECT_EQ(dlg.GetDlgItemText(1538), AboutText());
}
