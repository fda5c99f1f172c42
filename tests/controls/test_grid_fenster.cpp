// The grid as a window: the stone-shape table set up as its page does, typing, Tab, Esc,
// F2, clicks, border drags, pixels, drops, printing and the program grid's own calls.
// With ZELVO_BILDER set to a folder, the filled table is saved there as a picture.
#include "controls/SysFarben.h"
#include "controls/grid/InPlaceEdit.h"
#include "controls/grid/QxGridCtrl.h"
#include "controls/grid/TitleTip.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/Zwischenablage.h"
#include "records/StrHelfer.h"

#include <QApplication>
#include <QMimeData>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const SDlgControl kControls[] = {
    {100, DlgKind::Custom, "", 4, 4, 250, 190, DLG_BORDER},
    {IDOK, DlgKind::DefPushButton, "OK", 150, 198, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 204, 198, 50, 14},
};
const SDlgTemplate kVorlage = {612, "Steinform", 258, 216, kControls};
constexpr int kBreiten[] = {50, 70, 70, 70, 85};

// The stone-shape page's grid: 5 columns, 222 rows of which 2 header rows, one fixed column.
class CSteinDlg : public CDialog, public IGridOwner
{
public:
    CSteinDlg() : CDialog(kVorlage)
    {
        RegistriereRessourceText(106, "Stein-Nr.\tLänge\tDicke\tLänge /\tSchlecht");
        RegistriereRessourceText(107, "\t[cm]\t[cm]\tDicke\tgeformt");
        BindeControl(100, &m_grid);
    }
    BOOL OnInitDialog() override
    {
        m_grid.Setup(5, 222, 2);
        m_grid.SetHeaderRows(kBreiten, 106, 107, 0);
        for (int r = 2; r < 222; ++r) {
            for (int c = 0; c < 4; ++c)
                m_grid.SetItemFormat(r, c, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            m_grid.SetItemFormat(r, 4, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            m_grid.SetItemInt(r, 0, r - 1);
            m_grid.SetItemEditable(r, 3, false);
            m_grid.SetItemEditable(r, 4, false);
        }
        CDialog::OnInitDialog();
        m_grid.SetRedraw(TRUE, TRUE);
        m_grid.SetModified(FALSE, -1, -1);
        return TRUE;
    }
    LRESULT OnGridNotify(const GRIDNOTIFY& nm) override
    {
        m_log.push_back(nm);
        if (nm.code == GN_ENDEDIT)
            return m_nEnde;
        return 0;
    }
    void OnGridModified(CGridModell*) override { ++m_nModified; }
    void OnGridCommand(int nID, UINT nCode) override { m_aBefehle.push_back(nID); }
    int Anzahl(int code) const
    {
        return int(std::count_if(m_log.begin(), m_log.end(), [code](const GRIDNOTIFY& n) { return n.code == code; }));
    }

    CQxGridCtrl m_grid;
    std::vector<GRIDNOTIFY> m_log;
    std::vector<int> m_aBefehle;
    int m_nModified = 0;
    LRESULT m_nEnde = 0;
};

struct SFenster {
    CSteinDlg dlg;
    CQxGridCtrl& g = dlg.m_grid;
    SFenster()
    {
        dlg.Create();
        dlg.show();
        dlg.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg));
        g.setFocus();
    }
    CInPlaceEdit* Editor() const
    {
        for (CInPlaceEdit* p : g.viewport()->findChildren<CInPlaceEdit*>())
            if (p->isVisible())
                return p;
        return nullptr;
    }
    QPoint Mitte(int r, int c)
    {
        CRect rc;
        EXPECT_TRUE(g.GetCellRect(r, c, &rc));
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void Klick(int r, int c)
    {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, Mitte(r, c));
    }
    QImage Bild()
    {
        QApplication::processEvents();
        return g.viewport()->grab().toImage();
    }
};

// Types the characters as a keyboard would, each to the widget that has the focus then.
void Tippe(QWidget* pStart, const QString& text)
{
    for (const QChar ch : text) {
        QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : pStart;
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &los);
    }
}

COLORREF Pixel(const QImage& bild, int x, int y)
{
    return AusQColor(bild.pixelColor(x, y));
}

} // namespace

TEST(GridFenster, AufbauWieDieSteinformSeite)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    EXPECT_EQ(f.dlg.GetDlgItem(100), &g);
    EXPECT_EQ(g.GetRowCount(), 222);
    EXPECT_EQ(g.GetFixedColumnCount(), 1);
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(g.GetColumnWidth(c), kBreiten[c]);
    // "Stein-Nr." needs a little more than 50 in this font: its column widens to fit
    EXPECT_GE(g.GetColumnWidth(0), 50);
    EXPECT_GE(g.GetColumnWidth(0), g.GetCell(0, 0)->GetCellExtent(nullptr).cx);
    EXPECT_EQ(g.GetItemText(0, 1), "Länge");
    EXPECT_EQ(g.GetItemText(1, 4), "geformt");
    EXPECT_EQ(g.GetItemText(1, 0), "");
    EXPECT_EQ(g.GetItemText(221, 0), "220");
    EXPECT_EQ(g.GetItemBkColor(5, 3), QXGRID_NURLESEN);
    EXPECT_FALSE(g.IsCellEditable(5, 4));
    EXPECT_FALSE(g.GetModified());
    EXPECT_EQ(f.dlg.m_nModified, 0);
    // the vertical bar is there and enabled, the horizontal one not needed
    EXPECT_TRUE(g.verticalScrollBar()->isVisible());
    EXPECT_TRUE(g.verticalScrollBar()->isEnabled());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    EXPECT_EQ(g.GetClientRect().Width(), g.viewport()->width());
    EXPECT_EQ(g.GetClientRect().Height(), g.viewport()->height());
}

TEST(GridFenster, TippenTabEsc)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetFocusCell(2, 1);
    QTest::keyClicks(&g, "12,5");
    ASSERT_NE(f.Editor(), nullptr);
    QTest::keyClicks(f.Editor(), "x");
    QTest::keyClick(f.Editor(), Qt::Key_Backspace);
    QTest::keyClick(f.Editor(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(g.GetItemText(2, 1), "12,5");
    EXPECT_TRUE(g.GetModified(2, 1));
    EXPECT_EQ(f.dlg.m_nModified, 1);
    EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
    // Tab reopened the editor in the next cell with its text selected
    CInPlaceEdit* pEdit = f.Editor();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetRow(), 2);
    EXPECT_EQ(pEdit->GetColumn(), 2);
    QTest::keyClicks(pEdit, "99");
    QTest::keyClick(pEdit, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(g.GetItemText(2, 2), ""); // Esc puts the old text back
    EXPECT_FALSE(g.GetModified(2, 2));
    EXPECT_EQ(f.Editor(), nullptr);
    EXPECT_EQ(g.GetFocusCell(), CCellID(2, 2));
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(f.dlg.result(), 0); // Esc in the editor does not cancel the dialog
}

TEST(GridFenster, JedesZeichenErsetztDieAuswahl)
{
    const char* zeichen[] = {" ", "!", "\"", "$", "%", "&", "'", "(", "#", "a", "ä", "°", "µ"};
    for (const char* z : zeichen) {
        SFenster f;
        CQxGridCtrl& g = f.g;
        g.SetItemText(3, 1, "alt");
        g.SetFocusCell(3, 1);
        Tippe(&g, fromAnsi(z));
        ASSERT_NE(f.Editor(), nullptr) << z;
        QTest::keyClick(f.Editor(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(g.GetItemText(3, 1), z) << z;
        EXPECT_EQ(g.GetFocusCell(), CCellID(3, 1)) << z; // Enter does not move
    }
    // Backspace as the first key deletes the last character of the old text
    SFenster f;
    f.g.SetItemText(3, 1, "12,5");
    f.g.SetFocusCell(3, 1);
    QTest::keyClick(&f.g, Qt::Key_Backspace);
    ASSERT_NE(f.Editor(), nullptr);
    QTest::keyClick(f.Editor(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.g.GetItemText(3, 1), "12,");
}

TEST(GridFenster, F2UndPfeile)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetItemText(4, 2, "abc");
    g.SetFocusCell(4, 2);
    QTest::keyClick(&g, Qt::Key_F2);
    CInPlaceEdit* pEdit = f.Editor();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->cursorPosition(), 3);
    EXPECT_FALSE(pEdit->hasSelectedText());
    QTest::keyClick(pEdit, Qt::Key_Left); // stays inside the text
    QTest::keyClicks(pEdit, "X");
    EXPECT_NE(f.Editor(), nullptr);
    QTest::keyClick(pEdit, Qt::Key_Down, Qt::ControlModifier); // with Ctrl it ends
    QApplication::processEvents();
    EXPECT_EQ(g.GetItemText(4, 2), "abXc");
    EXPECT_EQ(g.GetFocusCell(), CCellID(5, 2));
    // opened by typing, the first arrow ends the edit
    pEdit = f.Editor();
    ASSERT_NE(pEdit, nullptr);
    QTest::keyClick(pEdit, Qt::Key_Escape);
    QApplication::processEvents();
    QTest::keyClicks(&g, "7");
    ASSERT_NE(f.Editor(), nullptr);
    QTest::keyClick(f.Editor(), Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(g.GetItemText(5, 2), "7");
    EXPECT_EQ(g.GetFocusCell(), CCellID(4, 2));
    ASSERT_NE(f.Editor(), nullptr);
    // Alt+letter in the editor does nothing
    QTest::keyClick(f.Editor(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(f.Editor()->text(), "abXc");
    QTest::keyClick(f.Editor(), Qt::Key_Escape);
}

TEST(GridFenster, EditorWaechstBisZumRand)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetFocusCell(2, 2);
    QTest::keyClicks(&g, "1");
    CInPlaceEdit* pEdit = f.Editor();
    ASSERT_NE(pEdit, nullptr);
    const int nBreite = pEdit->width();
    QTest::keyClicks(pEdit, QString(60, QLatin1Char('8')));
    EXPECT_GT(pEdit->width(), nBreite);
    EXPECT_LE(pEdit->geometry().right(), g.viewport()->width() - 1);
    const int nGross = pEdit->width();
    for (int i = 0; i < 50; ++i)
        QTest::keyClick(pEdit, Qt::Key_Backspace);
    EXPECT_EQ(pEdit->width(), nGross); // never shrinks
    QTest::keyClick(pEdit, Qt::Key_Return);
}

TEST(GridFenster, KlickInDenTextOeffnetDenEditor)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetItemText(3, 2, "55,0");
    f.Klick(3, 2); // selects the cell
    EXPECT_EQ(g.GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(f.Editor(), nullptr);
    EXPECT_EQ(f.dlg.Anzahl(NM_CLICK), 1);
    f.Klick(3, 2); // in the text of the focus cell: the editor opens on release
    ASSERT_NE(f.Editor(), nullptr);
    EXPECT_EQ(f.Editor()->cursorPosition(), 4);
    QTest::keyClick(f.Editor(), Qt::Key_Escape);
    QApplication::processEvents();
    // the click command arrives queued
    QApplication::processEvents();
    EXPECT_FALSE(f.dlg.m_aBefehle.empty());
    EXPECT_EQ(f.dlg.m_aBefehle.front(), 100);
    // a read-only cell opens nothing
    f.Klick(3, 3);
    f.Klick(3, 3);
    EXPECT_EQ(f.Editor(), nullptr);
    // Shift+click extends, the right button moves the focus and keeps the selection
    f.Klick(4, 1);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, f.Mitte(6, 2));
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(4, 1, 6, 2));
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, f.Mitte(8, 4));
    EXPECT_EQ(g.GetFocusCell(), CCellID(8, 4));
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(4, 1, 6, 2));
    EXPECT_EQ(f.dlg.Anzahl(NM_RCLICK), 1);
    // a click on a selected cell without moving clears selection and focus
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, f.Mitte(5, 1));
    EXPECT_EQ(g.GetSelectedCount(), 0u);
    EXPECT_EQ(g.GetFocusCell(), CCellID());
}

TEST(GridFenster, SpaltenrandZiehen)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    CRect r;
    ASSERT_TRUE(g.GetCellRect(0, 1, &r));
    const QPoint rand(r.right - 1, 5);
    QTest::mouseMove(g.viewport(), rand);
    EXPECT_EQ(g.GetMouseMode(), MM_OVER_COLUMN_BORDER);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, rand);
    EXPECT_EQ(g.GetMouseMode(), MM_SIZING_COLUMN);
    EXPECT_GE(g.GetTrackLinie(), 0);
    QTest::mouseMove(g.viewport(), rand + QPoint(30, 0));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, rand + QPoint(30, 0));
    EXPECT_EQ(g.GetColumnWidth(1), 98);
    EXPECT_EQ(g.GetTrackLinie(), -1);
    // a release where it was pressed changes nothing
    QTest::mouseMove(g.viewport(), QPoint(r.left + 98, 5));
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, QPoint(r.left + 98, 5));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, QPoint(r.left + 98, 5));
    EXPECT_EQ(g.GetColumnWidth(1), 98);
    // left of the column's left edge: hidden
    QTest::mouseMove(g.viewport(), QPoint(r.left + 98, 5));
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, QPoint(r.left + 98, 5));
    QTest::mouseMove(g.viewport(), QPoint(r.left - 10, 5));
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, QPoint(r.left - 10, 5));
    EXPECT_EQ(g.GetColumnWidth(1), 0);
    // a double click on the border fits the column to its widest cell
    g.SetColumnWidth(1, 70);
    g.SetItemText(5, 1, "eine sehr lange Länge in Zentimetern");
    ASSERT_TRUE(g.GetCellRect(0, 1, &r));
    QTest::mouseMove(g.viewport(), QPoint(r.right - 1, 5));
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, QPoint(r.right - 1, 5));
    EXPECT_GT(g.GetColumnWidth(1), 150);
}

TEST(GridFenster, Pixel)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetFocusCell(3, 1);
    g.SetSelectedRange(3, 1, 4, 2);
    const QImage bild = f.Bild();
    CRect r;
    ASSERT_TRUE(g.GetCellRect(4, 2, &r)); // selected, not focused
    EXPECT_EQ(Pixel(bild, r.left + 3, r.top + 3), GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_TRUE(g.GetCellRect(3, 1, &r)); // focused and selected: framed in the highlight text colour
    EXPECT_EQ(Pixel(bild, r.left, r.top + 5), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(Pixel(bild, r.left + 3, r.top + 5), GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_TRUE(g.GetCellRect(6, 2, &r)); // a plain cell on its grid lines
    EXPECT_EQ(Pixel(bild, r.left + 3, r.top + 3), QXGRID_ZELLEN);
    EXPECT_EQ(Pixel(bild, r.right, r.top + 3), COLORREF(0xC0C0C0));
    EXPECT_EQ(Pixel(bild, r.left + 3, r.bottom), COLORREF(0xC0C0C0));
    ASSERT_TRUE(g.GetCellRect(6, 3, &r)); // read-only
    EXPECT_EQ(Pixel(bild, r.left + 3, r.top + 3), QXGRID_NURLESEN);
    // the editable switch back gives the cell area colour, not an old one
    g.SetItemBkColor(7, 2, RGB(255, 0, 0));
    g.SetItemEditable(7, 2, false);
    g.SetItemEditable(7, 2, true);
    EXPECT_EQ(g.GetItemBkColor(7, 2), CLR_DEFAULT);
    const QImage nach = f.Bild();
    ASSERT_TRUE(g.GetCellRect(7, 2, &r));
    EXPECT_EQ(Pixel(nach, r.left + 3, r.top + 3), QXGRID_ZELLEN);
    // a drop target is highlighted
    QMimeData daten;
    daten.setText(QStringLiteral("1"));
    ASSERT_TRUE(g.GetCellRect(8, 1, &r));
    EXPECT_EQ(g.OnDragEnter(&daten, 0, CPoint(r.left + 3, r.top + 3)), DROPEFFECT_MOVE);
    const QImage ziel = f.Bild();
    EXPECT_EQ(Pixel(ziel, r.left, r.top + 5), GetSysColor(COLOR_WINDOWTEXT));
    g.OnDragLeave();
}

TEST(GridFenster, Ablegen)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    QMimeData daten;
    daten.setText(QStringLiteral("12,0\t4,5\n33\t") + QChar(0x2192) + QStringLiteral("\n")); // no Windows-1252 form
    CRect r;
    ASSERT_TRUE(g.GetCellRect(2, 1, &r));
    const CPoint pt(r.left + 3, r.top + 3);
    EXPECT_EQ(g.OnDragEnter(&daten, MK_CONTROL, pt), DROPEFFECT_COPY);
    EXPECT_TRUE(g.GetItemState(2, 1) & GCS_DROPHILITED);
    EXPECT_EQ(g.OnDragOver(&daten, 0, pt), DROPEFFECT_MOVE);
    CRect nurLesen;
    ASSERT_TRUE(g.GetCellRect(2, 3, &nurLesen));
    EXPECT_EQ(g.OnDragOver(&daten, 0, CPoint(nurLesen.left + 2, nurLesen.top + 2)), DROPEFFECT_NONE);
    EXPECT_EQ(g.GetLastDragOverCell(), CCellID(2, 1)); // the highlight stays
    EXPECT_TRUE(g.OnDrop(&daten, DROPEFFECT_MOVE, pt));
    EXPECT_FALSE(g.GetItemState(2, 1) & GCS_DROPHILITED);
    EXPECT_EQ(g.GetItemText(2, 1), "12,0");
    EXPECT_EQ(g.GetItemText(3, 2), "?");
    EXPECT_EQ(g.GetItemText(4, 1), ""); // no empty row from the final break
    EXPECT_EQ(g.GetSelectedCount(), 0u);
    EXPECT_EQ(f.dlg.m_nModified, 1);
    // a drop on the grid the drag came from clears the selection first, so the drag
    // source's cut after a move empties no source cell
    g.SetItemText(6, 1, "quelle");
    g.SetSelectedRange(6, 1, 6, 1);
    QMimeData selbst;
    selbst.setText(QStringLiteral("quelle"));
    CRect z;
    ASSERT_TRUE(g.GetCellRect(8, 2, &z));
    g.OnDragEnter(&selbst, 0, CPoint(z.left + 2, z.top + 2));
    EXPECT_TRUE(g.OnDrop(&selbst, DROPEFFECT_MOVE, CPoint(z.left + 2, z.top + 2)));
    g.CutSelectedText();
    EXPECT_EQ(g.GetItemText(6, 1), "quelle");
    EXPECT_EQ(g.GetItemText(8, 2), "quelle");
    // over the fixed cells, on a read-only grid, without text: nothing
    EXPECT_EQ(g.OnDragEnter(&daten, 0, CPoint(3, 3)), DROPEFFECT_NONE);
    QMimeData leer;
    EXPECT_EQ(g.OnDragEnter(&leer, 0, pt), DROPEFFECT_NONE);
    g.SetEditable(FALSE);
    EXPECT_EQ(g.OnDragOver(&daten, 0, pt), DROPEFFECT_NONE);
    EXPECT_FALSE(g.OnDrop(&daten, DROPEFFECT_MOVE, pt));
    g.SetEditable(TRUE);
    // a refused drop leaves the cells unmarked
    g.SetModified(FALSE);
    f.dlg.m_nEnde = -1;
    g.OnDragEnter(&daten, 0, pt);
    g.OnDrop(&daten, DROPEFFECT_MOVE, pt);
    EXPECT_EQ(g.GetItemText(2, 1), "12,0");
    EXPECT_FALSE(g.GetModified());
}

TEST(GridFenster, ZwischenablageUndTasten)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetItemText(2, 1, "10,0");
    g.SetItemText(2, 2, "2,0");
    g.SetFocusCell(2, 1);
    g.SetSelectedRange(2, 1, 2, 2);
    QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(HoleZwischenablageText(), "10,0\t2,0");
    g.ClearSelection();
    g.SetFocusCell(5, 1);
    QTest::keyClick(&g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.GetItemText(5, 2), "2,0");
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(5, 1, 5, 2));
    QTest::keyClick(&g, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(g.GetItemText(5, 1), "");
    SetzeZwischenablageText("7\r\n8\r\n");
    g.ClearSelection();
    g.SetFocusCell(9, 2);
    QTest::keyClick(&g, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(g.GetItemText(10, 2), "8");
    EXPECT_EQ(g.GetItemText(11, 2), "");
    // Ctrl+U goes to the owner as command 800; U alone opens the editor
    QTest::keyClick(&g, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(f.dlg.m_aBefehle.back(), ID_GRID_CTRL_U);
    // Enter outside an editor is the dialog's default button
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(f.dlg.result(), IDOK);
}

TEST(GridFenster, ZahlenLesenUndSchreiben)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetModified(FALSE);
    const int n = g.m_nInvalidierungen;
    EXPECT_TRUE(g.UpdateItemText(2, 1, "")); // unchanged: no mark, no repaint
    EXPECT_EQ(g.m_nInvalidierungen, n);
    EXPECT_FALSE(g.GetModified());
    g.SetItemInt(2, 1, -5);
    EXPECT_EQ(g.GetItemText(2, 1), "-5");
    g.SetItemText(3, 1, "12,34");
    g.SetModified(FALSE);
    EXPECT_DOUBLE_EQ(g.GetItemDouble(3, 1, 1), 12.34);
    EXPECT_EQ(g.GetItemText(3, 1), "12.3");
    EXPECT_TRUE(g.GetModified(3, 1));
    g.SetModified(FALSE);
    EXPECT_DOUBLE_EQ(g.GetItemDouble(3, 1, 1), 12.3);
    EXPECT_FALSE(g.GetModified()); // already normal: untouched
    EXPECT_DOUBLE_EQ(g.GetItemDouble(4, 1, 1), 0.0);
    EXPECT_EQ(g.GetItemText(4, 1), ""); // empty stays empty
    g.ModifyItemState(4, 1, GCS_READONLY, 0);
    EXPECT_FALSE(g.IsCellEditable(4, 1));
    g.ModifyItemState(4, 1, 0, GCS_READONLY);
    EXPECT_TRUE(g.IsCellEditable(4, 1));
    // seven columns, five widths and a 0: the last width repeats; id 0 keeps row 1
    CQxGridCtrl h;
    h.Setup(7, 4, 2);
    h.SetItemText(1, 3, "bleibt");
    const int breiten[] = {50, 70, 70, 70, 85, 0};
    h.SetHeaderRows(breiten, 106, 0, 0);
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(h.GetColumnWidth(c), c < 4 ? 70 : 85);
    EXPECT_EQ(h.GetItemText(1, 3), "bleibt");
    EXPECT_EQ(h.GetItemText(0, 6), ""); // a missing token
    const int keine[] = {0, 40};
    const int vorher = h.GetColumnWidth(2);
    h.SetHeaderRows(keine, 0, 0, 0);
    EXPECT_EQ(h.GetColumnWidth(2), vorher);
    h.SetHeaderRows({}, 107, 0, 0);
    EXPECT_EQ(h.GetItemText(0, 2), "[cm]");
}

TEST(GridFenster, EditorUndZahlenAenderung)
{
    {
        SFenster f;
        CQxGridCtrl& g = f.g;
        g.SetFocusCell(221, 2);
        QTest::keyClicks(&g, "4");
        ASSERT_NE(f.Editor(), nullptr);
        g.SetRowCount(100); // the edit ends first and reports into its cell while it exists
        QApplication::processEvents();
        EXPECT_EQ(f.Editor(), nullptr);
        EXPECT_EQ(g.GetRowCount(), 100);
        // the grid goes with an editor open: no report into it
        g.SetFocusCell(50, 1);
        QTest::keyClicks(&g, "9");
        ASSERT_NE(f.Editor(), nullptr);
    }
    SUCCEED();
}

TEST(GridFenster, Titeltipp)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    g.SetItemText(3, 1, "ein Text, der nicht in die Zelle passt");
    g.SetItemText(4, 1, "kurz");
    QTest::mouseMove(g.viewport(), f.Mitte(4, 1));
    EXPECT_FALSE(g.GetTitleTip()->isVisible());
    QTest::mouseMove(g.viewport(), f.Mitte(3, 1));
    EXPECT_TRUE(g.GetTitleTip()->isVisible());
    EXPECT_TRUE(g.GetTitleTip()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QTest::mouseMove(g.viewport(), f.Mitte(6, 2));
    EXPECT_FALSE(g.GetTitleTip()->isVisible());
}

TEST(GridFenster, DruckenZweiSeiten)
{
    CGridModell g(40, 3, 1, 1);
    for (int r = 1; r < 40; ++r) {
        g.SetRowHeight(r, 30);
        g.SetItemText(r, 1, std::to_string(r));
    }
    g.SetItemText(0, 1, "Länge");
    CRecorderDC dc(600, 4960, 7016, true);
    CGridPrintInfo info;
    g.OnBeginPrinting(&dc, &info);
    // as many rows as make two pages
    for (int n = 40; info.m_nMaxPage > 2 && n > 2; --n) {
        g.SetRowCount(n);
        g.OnBeginPrinting(&dc, &info);
    }
    ASSERT_EQ(info.m_nMaxPage, 2u);
    dc.Rec().Leeren();
    info.m_nCurPage = 1;
    g.OnPrint(&dc, &info);
    const std::string log = dc.Rec().Protokoll();
    EXPECT_NE(log.find("zelvo"), std::string::npos);
    EXPECT_NE(log.find("Page 1 of 2"), std::string::npos);
    EXPECT_NE(log.find("Länge"), std::string::npos);
    g.OnEndPrinting(&dc, &info);

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("grid.pdf")));
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                  QPageLayout::Millimeter));
    pdf.setResolution(300);
    {
        CQtDC pdc(&pdf);
        CGridPrintInfo pi;
        g.OnBeginPrinting(&pdc, &pi);
        EXPECT_EQ(pi.m_nMaxPage, 2u);
        for (UINT p = 1; p <= pi.m_nMaxPage; ++p) {
            if (p > 1)
                pdf.newPage();
            pi.m_nCurPage = p;
            g.OnPrint(&pdc, &pi);
        }
        g.OnEndPrinting(&pdc, &pi);
    }
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("grid.pdf"))).size(), 1000);
}

TEST(GridFenster, SteinformBild)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    for (int r = 2; r < 222; ++r) {
        g.SetItemText(r, 1, FormatZahlText(40.0 + (r * 37 % 50), 1));
        g.SetItemText(r, 2, FormatZahlText(10.0 + (r * 13 % 20), 1));
        const double v = (40.0 + (r * 37 % 50)) / (10.0 + (r * 13 % 20));
        g.UpdateItemText(r, 3, FormatZahlText(v, 1));
        g.UpdateItemText(r, 4, v > 3.0 ? "ja" : "nein");
    }
    g.OnVScroll(SB_THUMBTRACK, g.GetScrollMax(SB_VERT) / 2);
    const CCellID tl = g.GetTopLeftScrollCell();
    g.SetFocusCell(tl.row + 2, 1);
    g.SetSelectedRange(tl.row + 2, 1, tl.row + 5, 2);
    g.SetFocusCell(tl.row + 7, 2);
    QTest::keyClicks(&g, "3");
    ASSERT_NE(f.Editor(), nullptr);
    QTest::keyClicks(f.Editor(), "8,5");
    QApplication::processEvents();
    const QImage bild = f.dlg.grab().toImage();
    EXPECT_FALSE(bild.isNull());
    if (const char* ordner = std::getenv("ZELVO_BILDER"))
        bild.save(QString::fromLocal8Bit(ordner) + QStringLiteral("/steinform_grid.png"));
    QTest::keyClick(f.Editor(), Qt::Key_Escape);
}

TEST(GridFenster, AutoScrollUndZiehabstand)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    // held below the grid, the selection follows the scrolling rows
    const QPoint unten(f.Mitte(3, 1).x(), g.viewport()->height() + 20);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, f.Mitte(3, 1));
    QTest::mouseMove(g.viewport(), unten);
    const CCellRange vorher = g.GetVisibleScrollRange();
    for (int i = 0; i < 100 && g.GetSelectionBounds().maxRow <= vorher.maxRow; ++i)
        QTest::qWait(20);
    EXPECT_GT(g.GetSelectionBounds().maxRow, vorher.maxRow);
    EXPECT_GT(g.GetScrollPos32(SB_VERT), 0);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, unten);
    const int nMax = g.GetSelectionBounds().maxRow;
    QTest::qWait(60);
    EXPECT_EQ(g.GetSelectionBounds().maxRow, nMax); // the timer stopped with the release
    // a press in the focus cell's text and a move shorter than the drag distance: no drag
    g.OnVScroll(SB_TOP);
    g.ClearSelection();
    g.SetItemText(4, 1, "12,0");
    f.Klick(4, 1);
    const QPoint p = f.Mitte(4, 1);
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(g.GetMouseMode(), MM_PENDING_EDIT);
    QTest::mouseMove(g.viewport(), p + QPoint(1, 0));
    EXPECT_EQ(g.GetMouseMode(), MM_PENDING_EDIT);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, p + QPoint(1, 0));
    ASSERT_NE(f.Editor(), nullptr);
    // an editor that goes without a report leaves no cell in editing
    delete f.Editor();
    EXPECT_FALSE(g.GetCell(4, 1)->IsEditing());
    EXPECT_EQ(g.GetCell(4, 1)->GetEditWnd(), nullptr);
}

TEST(GridFenster, AllesVerstecktUndBefehlsfreigabe)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    EXPECT_FALSE(g.KannKopieren());
    EXPECT_FALSE(g.KannAusschneiden());
    EXPECT_TRUE(g.KannAllesWaehlen());
    g.SetFocusCell(3, 1);
    g.SetSelectedRange(3, 1, 3, 2);
    EXPECT_TRUE(g.KannKopieren());
    EXPECT_TRUE(g.KannAusschneiden());
    SetzeZwischenablageText("1");
    EXPECT_TRUE(g.KannEinfuegen());
    g.SetEditable(FALSE);
    EXPECT_FALSE(g.KannAusschneiden());
    EXPECT_FALSE(g.KannEinfuegen());
    g.SetEditable(TRUE);
    // every row and column hidden: keys, paint, copy and paste do the documented nothing
    for (int r = 0; r < g.GetRowCount(); ++r)
        g.SetRowHeight(r, 0);
    for (int c = 0; c < g.GetColumnCount(); ++c)
        g.SetColumnWidth(c, 0);
    for (UINT k : {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_TAB})
        g.OnKeyDown(k);
    EXPECT_EQ(g.GetKopierText(), "");
    EXPECT_TRUE(g.verticalScrollBar()->isVisible()); // shown, but nothing to scroll
    EXPECT_FALSE(g.verticalScrollBar()->isEnabled());
    g.PasteTextFromClipboard(CCellID(3, 1), "a\tb", TRUE);
    CRecorderDC dc;
    g.OnDraw(&dc);
    EXPECT_FALSE(f.Bild().isNull());
}

TEST(GridFenster, Mausrad)
{
    SFenster f;
    CQxGridCtrl& g = f.g;
    const int h = g.GetRowHeight(5);
    QWheelEvent runter(QPointF(50, 50), g.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &runter);
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), QApplication::wheelScrollLines() * h); // whole rows per notch
    QWheelEvent hoch(QPointF(50, 50), g.viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 240),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &hoch);
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 0); // stops at the top
}
