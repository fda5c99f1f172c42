// The grid without a window: counts, modified marks, geometry, scrolling, navigation,
// selection, copy text, paste placement, the edit protocol and page breaks.
#include "controls/grid/GridModell.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <gtest/gtest.h>

namespace
{

struct SOwner : IGridOwner {
    std::vector<GRIDNOTIFY> log;
    int nModified = 0;
    LRESULT nBegin = 0, nEnde = 0;
    std::function<void(const GRIDNOTIFY&)> beiNotify;
    LRESULT OnGridNotify(const GRIDNOTIFY& nm) override
    {
        log.push_back(nm);
        if (beiNotify)
            beiNotify(nm);
        return nm.code == GN_BEGINEDIT ? nBegin : nm.code == GN_ENDEDIT ? nEnde : 0;
    }
    void OnGridModified(CGridModell*) override { ++nModified; }
    int Anzahl(int code) const
    {
        return int(std::count_if(log.begin(), log.end(), [code](const GRIDNOTIFY& n) { return n.code == code; }));
    }
};

// A grid of 10 x 5 with one fixed row and one fixed column, cells 20 high and 50 wide,
// on a client of 200 x 100 (plus the always-shown vertical bar of 16).
struct SGrid {
    CGridModell g{10, 5, 1, 1};
    SOwner owner;
    SGrid()
    {
        g.SetOwner(&owner);
        for (int r = 0; r < 10; ++r)
            g.SetRowHeight(r, 20);
        for (int c = 0; c < 5; ++c)
            g.SetColumnWidth(c, 50);
        g.SetzeFlaeche(216, 100, 16);
        for (int r = 1; r < 10; ++r)
            for (int c = 1; c < 5; ++c)
                g.SetItemText(r, c, std::to_string(r) + "/" + std::to_string(c));
        g.SetModified(FALSE);
        owner.nModified = 0;
        owner.log.clear();
    }
};

} // namespace

TEST(GridModell, ZahlenUndFesteZeilen)
{
    CGridModell g(5, 4, 2, 1);
    EXPECT_EQ(g.GetRowCount(), 5);
    EXPECT_EQ(g.GetFixedRowCount(), 2);
    EXPECT_EQ(g.GetItemState(1, 2), GCS_FIXED | GCS_FIXEDROW);
    EXPECT_EQ(g.GetItemState(3, 0), GCS_FIXED | GCS_FIXEDCOL);
    EXPECT_EQ(g.GetItemState(0, 0), GCS_FIXED | GCS_FIXEDROW | GCS_FIXEDCOL);
    EXPECT_EQ(g.GetItemState(3, 2), 0u);
    g.SetFocusCell(4, 3);
    EXPECT_EQ(g.GetFocusCell(), CCellID(4, 3));
    EXPECT_TRUE(g.SetRowCount(1)); // below the fixed rows: they shrink, the focus goes
    EXPECT_EQ(g.GetFixedRowCount(), 1);
    EXPECT_EQ(g.GetFocusCell(), CCellID());
    // new rows and columns get the default cells' sizes
    EXPECT_TRUE(g.SetRowCount(3));
    EXPECT_EQ(g.GetRowHeight(2), g.GetDefaultCell(FALSE, FALSE)->GetCellExtent(nullptr).cy - 1);
    // refused counts change nothing
    EXPECT_FALSE(g.SetRowCount(-1));
    EXPECT_FALSE(g.SetColumnCount(-5));
    EXPECT_FALSE(g.SetRowCount(CGridModell::kMaxZeilen + 1));
    EXPECT_FALSE(g.SetColumnCount(2000000000));
    EXPECT_FALSE(g.SetRowCount(int(CGridModell::kMaxZellen / 4) + 1)); // too many cells with 4 columns
    EXPECT_FALSE(g.SetFixedRowCount(-1));
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(g.GetColumnCount(), 4);
    // invalid cells in every call
    EXPECT_EQ(g.GetCell(-1, 0), nullptr);
    EXPECT_EQ(g.GetItemText(99, 99), "");
    EXPECT_FALSE(g.SetItemText(3, 0, "x"));
    EXPECT_FALSE(g.SetItemState(-1, -1, GCS_SELECTED));
    EXPECT_EQ(g.GetColumnWidth(7), -1);
    EXPECT_EQ(g.GetRowHeight(-1), -1);
    EXPECT_FALSE(g.SetColumnWidth(1, -3));
    g.SetModified(TRUE, 50, 50);
    g.InvalidateCellRect(-4, 8);
    g.EnsureCellVisible(100, 100);
    EXPECT_EQ(g.CellRelativePoint(-1, 2, CPoint(1, 1)), CPoint(-1, -1));
    g.RemoveAllCells();
    EXPECT_EQ(g.GetRowCount() + g.GetColumnCount() + g.GetFixedRowCount() + g.GetFixedColumnCount(), 0);
}

TEST(GridModell, ModifiedProtokoll)
{
    CGridModell g(4, 3, 1, 1);
    SOwner owner;
    g.SetOwner(&owner);
    g.SetModified(FALSE);
    EXPECT_FALSE(g.GetModified());
    g.SetItemText(1, 1, "a");
    g.SetItemText(2, 2, "b");
    EXPECT_EQ(owner.nModified, 1); // the first change only
    EXPECT_TRUE(g.GetModified(1, 1));
    g.SetModified(FALSE, 1, 1); // only that cell
    EXPECT_FALSE(g.GetModified(1, 1));
    EXPECT_TRUE(g.GetModified(2, 2));
    EXPECT_TRUE(g.GetModified());
    g.SetModified(FALSE); // clears every cell
    EXPECT_FALSE(g.GetModified(2, 2));
    g.SetItemText(3, 2, "c");
    EXPECT_EQ(owner.nModified, 2);
    // colour and format setters mark nothing
    g.SetModified(FALSE);
    g.SetItemBkColor(1, 1, RGB(1, 2, 3));
    g.SetItemFormat(1, 1, DT_RIGHT);
    EXPECT_FALSE(g.GetModified());
    // a silent set keeps the owner unaware until cleared
    g.SetzeModifiedStill(TRUE);
    g.SetItemText(1, 2, "d");
    EXPECT_EQ(owner.nModified, 2);
}

TEST(GridModell, Geometrie)
{
    SGrid s;
    CGridModell& g = s.g;
    EXPECT_EQ(g.GetClientRect(), CRect(0, 0, 200, 84)); // the horizontal bar takes 16
    CRect r;
    ASSERT_TRUE(g.GetCellRect(2, 1, &r));
    EXPECT_EQ(r, CRect(50, 40, 99, 59)); // right and bottom pixel included
    struct {
        CPoint pt;
        BOOL bFixed;
        CCellID z;
    } const faelle[] = {
        {{0, 0}, TRUE, {0, 0}},     {{49, 19}, TRUE, {0, 0}},  {{50, 20}, TRUE, {1, 1}},
        {{199, 99}, TRUE, {4, 3}},  {{10, 30}, FALSE, {1, -1}}, {{-1, 5}, TRUE, {0, -1}},
        {{260, 30}, TRUE, {1, -1}}, {{60, 250}, TRUE, {-1, 1}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(g.CellFromPoint(f.pt, f.bFixed), f.z) << f.pt.x << "," << f.pt.y;
    const CCellRange vis = g.GetVisibleScrollRange();
    EXPECT_EQ(vis, CCellRange(1, 1, 4, 3));
    EXPECT_TRUE(g.IsCellVisible(4, 3));
    EXPECT_FALSE(g.IsCellVisible(5, 1));
    // a hidden column takes no room
    g.SetColumnWidth(2, 0);
    EXPECT_EQ(g.CellFromPoint(CPoint(110, 30)), CCellID(1, 3));
    // scrolled: a non-fixed cell left of the view has no rectangle
    g.SetColumnWidth(2, 50);
    g.OnHScroll(SB_LINERIGHT);
    EXPECT_EQ(g.GetTopLeftScrollCell(), CCellID(1, 2));
    EXPECT_FALSE(g.GetCellRect(1, 1, &r));
    EXPECT_TRUE(g.GetCellRect(0, 0, &r));
}

TEST(GridModell, Bildlaufleisten)
{
    SGrid s;
    CGridModell& g = s.g;
    // 9 rows of 20 under the fixed row: 180 in 80 (the horizontal bar takes 16 of 100)
    EXPECT_TRUE(g.IsHorzBarShown());
    EXPECT_EQ(g.GetScrollMax(SB_VERT), 179);
    EXPECT_EQ(g.GetScrollPage(SB_VERT), 64);
    EXPECT_EQ(g.GetScrollMax(SB_HORZ), 199);
    // line steps are whole rows; a step that cannot move reports so
    EXPECT_TRUE(g.OnVScroll(SB_LINEDOWN));
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 20);
    EXPECT_TRUE(g.OnVScroll(SB_BOTTOM));
    EXPECT_EQ(g.GetScrollPos32(SB_VERT), 116);
    EXPECT_FALSE(g.OnVScroll(SB_LINEDOWN));
    EXPECT_FALSE(g.OnVScroll(SB_BOTTOM));
    EXPECT_TRUE(g.OnVScroll(SB_TOP));
    EXPECT_FALSE(g.OnVScroll(SB_LINEUP));
    // thumb moves that keep the top-left cell repaint nothing
    g.OnVScroll(SB_BOTTOM);
    const CCellID tl = g.GetTopLeftScrollCell();
    const int n = g.m_nInvalidierungen;
    EXPECT_TRUE(g.OnVScroll(SB_THUMBTRACK, 110));
    EXPECT_EQ(g.GetTopLeftScrollCell(), tl);
    EXPECT_EQ(g.m_nInvalidierungen, n);
    // nothing to scroll: range 0, page 0, the vertical bar still shown
    CGridModell klein(2, 2, 1, 1);
    klein.SetzeFlaeche(300, 300);
    EXPECT_EQ(klein.GetScrollMax(SB_VERT), 0);
    EXPECT_EQ(klein.GetScrollPage(SB_VERT), 0);
    EXPECT_TRUE(klein.IsVertBarShown());
    EXPECT_FALSE(klein.IsHorzBarShown());
    EXPECT_FALSE(klein.OnVScroll(SB_PAGEDOWN));
}

TEST(GridModell, SichtbarMachenEndetImmer)
{
    SGrid s;
    CGridModell& g = s.g;
    g.EnsureCellVisible(9, 4);
    EXPECT_TRUE(g.IsCellVisible(9, 4));
    CRect r;
    ASSERT_TRUE(g.GetCellRect(9, 4, &r));
    EXPECT_LE(r.bottom, g.GetClientRect().bottom);
    g.EnsureCellVisible(1, 1);
    EXPECT_EQ(g.GetTopLeftScrollCell(), CCellID(1, 1));
    // all columns hidden, or no client area at all: the loops stop
    for (int c = 0; c < 5; ++c)
        g.SetColumnWidth(c, 0);
    g.EnsureCellVisible(9, 4);
    g.SetzeFlaeche(0, 0);
    g.EnsureCellVisible(9, 4);
    SUCCEED();
}

TEST(GridModell, Tastennavigation)
{
    struct {
        const char* name;
        CCellID start;
        UINT key;
        UINT tasten;
        CCellID ziel;
    } const faelle[] = {
        {"rechts", {2, 2}, VK_RIGHT, 0, {2, 3}},
        {"rechts am Rand", {2, 4}, VK_RIGHT, 0, {2, 4}},
        {"links nicht in die feste Spalte", {2, 1}, VK_LEFT, 0, {2, 1}},
        {"hoch nicht in die feste Zeile", {1, 2}, VK_UP, 0, {1, 2}},
        {"runter", {2, 2}, VK_DOWN, 0, {3, 2}},
        {"Tab", {2, 2}, VK_TAB, 0, {2, 3}},
        {"Tab wechselt die Zeile", {2, 4}, VK_TAB, 0, {3, 1}},
        {"Tab auf der letzten Zelle bleibt", {9, 4}, VK_TAB, 0, {9, 4}},
        {"Umschalt+Tab wechselt zurueck", {3, 1}, VK_TAB, MK_SHIFT, {2, 4}},
        {"Umschalt+Tab in der ersten Zeile bleibt", {1, 1}, VK_TAB, MK_SHIFT, {1, 1}},
        {"Pos1", {3, 3}, VK_HOME, 0, {3, 1}},
        {"Ende", {3, 2}, VK_END, 0, {3, 4}},
        {"Strg+Pos1", {7, 3}, VK_HOME, MK_CONTROL, {1, 1}},
        {"Strg+Ende", {2, 2}, VK_END, MK_CONTROL, {9, 4}},
        {"Bild ab", {1, 2}, VK_NEXT, 0, {5, 2}},
        {"Bild auf oben", {3, 2}, VK_PRIOR, 0, {1, 2}},
    };
    for (const auto& f : faelle) {
        SGrid s;
        s.g.SetFocusCell(f.start);
        s.g.m_nTasten = f.tasten;
        s.g.OnKeyDown(f.key);
        EXPECT_EQ(s.g.GetFocusCell(), f.ziel) << f.name;
    }
    // Page Down with the view at the bottom takes the last row
    SGrid s;
    s.g.OnVScroll(SB_BOTTOM);
    s.g.SetFocusCell(8, 2);
    s.g.OnKeyDown(VK_NEXT);
    EXPECT_EQ(s.g.GetFocusCell(), CCellID(9, 2));
    // hidden rows are skipped
    s.g.SetRowHeight(8, 0);
    s.g.SetFocusCell(7, 2);
    s.g.OnKeyDown(VK_DOWN);
    EXPECT_EQ(s.g.GetFocusCell(), CCellID(9, 2));
}

TEST(GridModell, TastenWaehlenAus)
{
    SGrid s;
    CGridModell& g = s.g;
    // without a focus cell keys and shortcuts do nothing
    g.OnKeyDown(VK_DOWN);
    g.m_nTasten = MK_CONTROL;
    g.OnKeyDown('A');
    EXPECT_EQ(g.GetSelectedCount(), 0u);
    g.m_nTasten = 0;
    g.SetFocusCell(2, 2);
    g.OnKeyDown(VK_RIGHT); // exactly the new cell
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(2, 3, 2, 3));
    EXPECT_EQ(g.GetSelectedCount(), 1u);
    EXPECT_EQ(s.owner.Anzahl(GN_SELCHANGING), 1);
    EXPECT_EQ(s.owner.Anzahl(GN_SELCHANGED), 1);
    g.m_nTasten = MK_SHIFT;
    g.OnKeyDown(VK_DOWN);
    g.OnKeyDown(VK_DOWN);
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(2, 3, 4, 3));
    g.OnKeyDown(VK_LEFT);
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(2, 2, 4, 3));
    EXPECT_EQ(g.GetSelectedCount(), 6u);
    g.m_nTasten = MK_CONTROL;
    g.OnKeyDown('A');
    EXPECT_EQ(g.GetSelectedCount(), 36u);
    // Delete empties the selected cells
    g.m_nTasten = 0;
    g.OnKeyDown(VK_DELETE);
    EXPECT_EQ(g.GetItemText(5, 3), "");
    EXPECT_EQ(g.GetItemText(0, 0), "");
}

TEST(GridModell, AuswahlMitStrgBehalten)
{
    SGrid s;
    CGridModell& g = s.g;
    g.SetMouseMode(MM_SELECT_CELLS);
    g.SetSelectionStart(CCellID(1, 1));
    g.ExtendSelection(CCellID(2, 2));
    g.BehalteAuswahl(true); // Ctrl held for the next block
    g.SetSelectionStart(CCellID(5, 4));
    g.ExtendSelection(CCellID(6, 4));
    EXPECT_EQ(g.GetSelectedCount(), 6u);
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(1, 1, 6, 4));
    // the state bit and the map go together
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(bool(g.GetItemState(r, c) & GCS_SELECTED), CCellRange(1, 1, 2, 2).InRange(r, c) ||
                                                                    CCellRange(5, 4, 6, 4).InRange(r, c));
    // Ctrl+click on a selected cell deselects its block from the start
    g.SelectCellBlock(CCellID(6, 4), FALSE, FALSE);
    EXPECT_EQ(g.GetSelectedCount(), 4u);
    g.SetMouseMode(MM_IDLE);
    g.ClearSelection();
    EXPECT_EQ(g.GetSelectedCount(), 0u);
    EXPECT_FALSE(g.GetSelectionBounds().IsValid());
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(10, 5, -1, -1));
    EXPECT_EQ(g.GetFocusCell(), CCellID());
    // the same range again changes nothing; with a cell missing it is selected again
    g.SetSelectedRange(1, 1, 2, 2);
    g.SetSelectedRange(1, 1, 2, 2);
    EXPECT_EQ(g.GetSelectedCount(), 4u);
    g.SetItemState(1, 1, g.GetItemState(1, 1) & ~GCS_SELECTED);
    g.SetSelectedRange(1, 1, 2, 2);
    EXPECT_EQ(g.GetSelectedCount(), 4u);
    EXPECT_TRUE(g.IsCellSelected(1, 1));
    g.ClearSelection();
    // whole rows and columns from the fixed cells
    CCellID z(3, 0);
    g.SetSelectionStart(CCellID(1, 0));
    g.OnFixedColumnClick(z);
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(1, 1, 3, 4));
    z = CCellID(0, 2);
    g.SetSelectionStart(z);
    g.OnFixedRowClick(z);
    EXPECT_EQ(g.GetSelectionBounds(), CCellRange(1, 2, 9, 2));
}

TEST(GridModell, KopierText)
{
    SGrid s;
    CGridModell& g = s.g;
    EXPECT_EQ(g.GetKopierText(), "");
    g.SetSelectedRange(2, 1, 2, 1);
    g.BehalteAuswahl(true);
    g.SetSelectedRange(3, 3, 3, 3); // not a rectangle: the whole block, empty fields
    EXPECT_EQ(g.GetKopierText(), "2/1\t\t\r\n\t\t3/3");
    g.SetColumnWidth(2, 0); // hidden columns go with their separators
    EXPECT_EQ(g.GetKopierText(), "2/1\t\r\n\t3/3");
    g.SetRowHeight(2, 0);
    EXPECT_EQ(g.GetKopierText(), "\t3/3");
}

TEST(GridModell, Einfuegen)
{
    struct {
        const char* name;
        std::string text;
        CCellID ziel;
        std::vector<std::pair<CCellID, std::string>> erwartet;
        CCellRange auswahl;
    } const faelle[] = {
        {"2 x 2", "a\tb\r\nc\td", {2, 1}, {{{2, 1}, "a"}, {{2, 2}, "b"}, {{3, 1}, "c"}, {{3, 2}, "d"}}, {2, 1, 3, 2}},
        {"Zeilenumbruch am Ende leert nichts", "x\ty\r\n", {2, 1}, {{{2, 1}, "x"}, {{3, 1}, "3/1"}}, {2, 1, 2, 2}},
        {"leere Zeile innen nimmt eine Zeile", "p\n\nq\n", {2, 1}, {{{2, 1}, "p"}, {{3, 1}, ""}, {{4, 1}, "q"},
                                                                     {{5, 1}, "5/1"}}, {2, 1, 4, 1}},
        {"Ueberhang entfaellt", "1\t2\t3\n4\t5\t6\n7\n", {8, 3}, {{{8, 3}, "1"}, {{8, 4}, "2"}, {{9, 3}, "4"},
                                                                   {{9, 4}, "5"}}, {8, 3, 9, 4}},
        {"Felder getrimmt", "  m \t\tn  ", {1, 1}, {{{1, 1}, "m"}, {{1, 2}, ""}, {{1, 3}, "n"}}, {1, 1, 1, 3}},
    };
    for (const auto& f : faelle) {
        SGrid s;
        EXPECT_TRUE(s.g.PasteTextFromClipboard(f.ziel, f.text, TRUE)) << f.name;
        for (const auto& [z, t] : f.erwartet)
            EXPECT_EQ(s.g.GetItemText(z.row, z.col), t) << f.name << " " << z.row << "," << z.col;
        EXPECT_EQ(s.g.GetSelectionBounds(), f.auswahl) << f.name;
        EXPECT_EQ(s.owner.nModified, 1) << f.name;
    }
}

TEST(GridModell, EinfuegenNurLesenUndVerweigert)
{
    SGrid s;
    CGridModell& g = s.g;
    g.SetItemState(3, 2, g.GetItemState(3, 2) | GCS_READONLY);
    EXPECT_FALSE(g.PasteTextFromClipboard(CCellID(3, 2), "z", TRUE)); // read-only target
    EXPECT_FALSE(g.PasteTextFromClipboard(CCellID(0, 0), "z", TRUE)); // fixed target
    EXPECT_FALSE(g.PasteTextFromClipboard(CCellID(-1, 7), "z", TRUE));
    EXPECT_TRUE(g.PasteTextFromClipboard(CCellID(2, 1), "a\tb\nc\td", TRUE));
    EXPECT_EQ(g.GetItemText(3, 2), "3/2"); // skipped
    EXPECT_EQ(g.GetItemText(3, 1), "c");
    // an owner that refuses: texts stay, nothing is marked, no modified message
    SGrid t;
    t.owner.nEnde = -1;
    EXPECT_TRUE(t.g.PasteTextFromClipboard(CCellID(2, 1), "a\tb", FALSE));
    EXPECT_EQ(t.g.GetItemText(2, 1), "2/1");
    EXPECT_FALSE(t.g.GetModified());
    EXPECT_FALSE(t.g.GetModified(2, 1));
    EXPECT_EQ(t.owner.nModified, 0);
    t.owner.nEnde = 0;
    t.owner.nBegin = -1;
    t.g.SetSelectedRange(1, 1, 2, 2);
    t.g.CutSelectedText();
    EXPECT_EQ(t.g.GetItemText(1, 1), "1/1");
    EXPECT_EQ(t.owner.Anzahl(GN_ENDEDIT), 2); // only those of the paste before
}

TEST(GridModell, EinfuegenGrosseMengen)
{
    SGrid s;
    std::string viel;
    for (int i = 0; i < 100000; ++i)
        viel += "1\t2\n";
    EXPECT_TRUE(s.g.PasteTextFromClipboard(CCellID(1, 1), viel, TRUE));
    EXPECT_EQ(s.g.GetItemText(9, 2), "2");
    EXPECT_EQ(s.g.GetSelectionBounds(), CCellRange(1, 1, 9, 2));
    const std::string lang(10000, 'x');
    EXPECT_TRUE(s.g.PasteTextFromClipboard(CCellID(1, 1), lang, TRUE));
    EXPECT_EQ(s.g.GetItemText(1, 1), lang);
}

TEST(GridModell, EditProtokoll)
{
    SGrid s;
    CGridModell& g = s.g;
    // the same text: no GN_ENDEDIT, no mark
    g.OnEndEditCell(2, 2, "2/2");
    EXPECT_EQ(s.owner.Anzahl(GN_ENDEDIT), 0);
    EXPECT_FALSE(g.GetModified());
    // refused: the owner sees the new text while it decides, then the old text is back
    std::string gesehen;
    s.owner.beiNotify = [&](const GRIDNOTIFY& nm) {
        if (nm.code == GN_ENDEDIT)
            gesehen = g.GetItemText(nm.row, nm.col);
    };
    s.owner.nEnde = -1;
    g.OnEndEditCell(2, 2, "neu");
    EXPECT_EQ(gesehen, "neu");
    EXPECT_EQ(g.GetItemText(2, 2), "2/2");
    EXPECT_FALSE(g.GetModified(2, 2));
    EXPECT_FALSE(g.GetModified());
    EXPECT_EQ(s.owner.nModified, 0);
    // accepted: marked once
    s.owner.nEnde = 0;
    g.OnEndEditCell(2, 2, "neu");
    EXPECT_EQ(g.GetItemText(2, 2), "neu");
    EXPECT_TRUE(g.GetModified(2, 2));
    EXPECT_EQ(s.owner.nModified, 1);
    // an owner that shrinks the grid while it is told: no report lands in a removed cell
    s.owner.beiNotify = [&](const GRIDNOTIFY& nm) {
        if (nm.code == GN_ENDEDIT)
            g.SetRowCount(2);
    };
    g.OnEndEditCell(5, 2, "weg");
    EXPECT_EQ(g.GetRowCount(), 2);
    g.OnEditorNotify(5, 2, "spaet", VK_TAB);
    // a bare model has no window: editing opens nothing and leaves no cell in editing
    g.SetFocusCell(1, 1);
    g.OnEditCell(1, 1, CPoint(-1, -1), 'a', true);
    EXPECT_FALSE(g.GetCell(1, 1)->IsEditing());
}

TEST(GridModell, Seitenumbrueche)
{
    struct {
        std::vector<int> hoehen;
        int fest;
        int seite;
        std::vector<int> anfaenge;
    } const faelle[] = {
        {{10, 20, 20, 20}, 1, 100, {1}},               // all on one page
        {{10, 20, 20, 20, 20, 20}, 1, 40, {1, 3, 5}},   // two rows a page
        {{10, 20, 90, 20}, 1, 40, {1, 2, 3}},           // a row taller than the page gets its own
        {{10, 0, 0, 30, 30}, 1, 30, {1, 4}},            // hidden rows cost nothing
        {{10}, 1, 40, {1}},                             // no rows: one empty page
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GridSeitenanfaenge(f.hoehen, f.fest, f.seite), f.anfaenge);
}

TEST(GridZellen, StandardzellenUndGrenzfaelle)
{
    CGridModell g(3, 3, 1, 1);
    CGridCellBase* pDef = g.GetDefaultCell(FALSE, FALSE);
    EXPECT_TRUE(pDef->GetState() & GCS_READONLY);
    pDef->SetState(GCS_SELECTED);
    pDef->SetData(42);
    EXPECT_EQ(pDef->GetState(), GCS_READONLY);
    EXPECT_EQ(pDef->GetData(), 0);
    EXPECT_EQ(pDef->GetFormat(), DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    CGridCellBase* p = g.GetCell(1, 1);
    EXPECT_STREQ(p->GetText(), "");
    p->SetText(nullptr);
    EXPECT_STREQ(p->GetText(), "");
    EXPECT_EQ(p->GetMargin(), pDef->GetMargin());
    EXPECT_EQ(p->GetFont(), pDef->GetFont());
    p->SetMargin(7);
    EXPECT_EQ(p->GetMargin(), 7u);
    p->SetMargin(UINT(-1));
    EXPECT_EQ(p->GetMargin(), pDef->GetMargin());
    // measuring: one line by default, all lines with word breaks
    CDC dc;
    p->SetText("ab\ncd");
    const CSize eins = p->GetTextExtent("ab\ncd", &dc);
    p->SetFormat(DT_WORDBREAK);
    const CSize zwei = p->GetTextExtent("ab\ncd", &dc);
    EXPECT_GT(zwei.cy, eins.cy);
    EXPECT_EQ(p->GetCellExtent(&dc), CSize(zwei.cx + 1, zwei.cy + 1));
    EXPECT_EQ(g.GetCell(0, 1)->GetCellExtent(&dc).cy, g.GetCell(0, 1)->GetTextExtent("", &dc).cy + 2);
    // a fixed cell's measure of an empty text is its default cell's size
    EXPECT_EQ(g.GetCell(0, 1)->GetTextExtent("", &dc).cx,
              static_cast<CGridDefaultCell*>(g.GetDefaultCell(TRUE, FALSE))->GetWidth());
}

TEST(GridZellen, DruckfarbeDerZelle)
{
    CGridModell g(3, 3, 1, 1);
    CGridCellBase* p = g.GetCell(1, 1);
    p->SetText("rot");
    p->SetTextClr(RGB(255, 0, 0)); // an own text colour prints even without an own background
    CRecorderDC dc(600, 800, 600, true);
    ASSERT_TRUE(p->PrintCell(&dc, 1, 1, CRect(0, 0, 50, 20)));
    auto texte = dc.Rec().Finde("DrawText");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0]->farbe, RGB(255, 0, 0));
    EXPECT_TRUE(dc.Rec().Finde("FillRect").empty());
    // empty rectangle: nothing
    EXPECT_FALSE(p->PrintCell(&dc, 1, 1, CRect(5, 5, 5, 9)));
    EXPECT_FALSE(p->Draw(&dc, 1, 1, CRect(5, 5, 5, 9)));
}
