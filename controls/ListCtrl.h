#pragma once
// Report lists: CListCtrl, a thin list view over QTreeWidget with the operations the
// dialogs use (columns, rows by index, texts, item data, selection, sorting by item data);
// JListCtrl, whose font and row height scale by percentages of the parent's font; and
// CPersListCtrl, which keeps its column widths in the profile.
#include "platform/zeichnen/CDC.h"

#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

class QStyledItemDelegate;

// Column formats and the flags of GetNextItem, with the values of the original platform.
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVNI_ALL = 0;
constexpr int LVNI_FOCUSED = 1;
constexpr int LVNI_SELECTED = 2;
// Draw states of an owner-drawn row.
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;

class CListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    // Comparison of two rows by their item data (<0, 0, >0), as LVM_SORTITEMS calls it.
    using PFNLVCOMPARE = int (*)(void* p1, void* p2, std::intptr_t lParamSort);

    explicit CListCtrl(QWidget* pParent = nullptr);

    // Columns; a width of -1 leaves the default width. Return the column's index.
    int InsertColumn(int nCol, const std::string& heading, int nFormat = LVCFMT_LEFT, int nWidth = -1);
    int GetColumnCount() const { return columnCount(); }
    int GetColumnWidth(int nCol) const;
    bool SetColumnWidth(int nCol, int nWidth);
    std::string GetColumnText(int nCol) const;

    // Rows; InsertItem returns the new row's index (clamped to the end), -1 on failure.
    int InsertItem(int nItem, const std::string& text);
    // Inserts a whole row in one step: texts of columns 0, 1, ... (missing ones stay empty)
    // and the item data. Same row as InsertItem + SetItemText per cell + SetItemData, but
    // the list is told once instead of once per cell (filling long lists).
    int InsertItem(int nItem, const std::vector<std::string>& texte, void* pData);
    int GetItemCount() const { return topLevelItemCount(); }
    bool DeleteItem(int nItem);
    bool DeleteAllItems();
    bool SetItemText(int nItem, int nSubItem, const std::string& text);
    std::string GetItemText(int nItem, int nSubItem) const;
    bool SetItemData(int nItem, void* pData);
    void* GetItemData(int nItem) const;

    // Selection and focus: the next row after nStart (-1: from the first) with the flags.
    int GetNextItem(int nStart, int nFlags) const;
    int GetSelectedCount() const;
    bool SetItemSelected(int nItem, bool bSelect);
    bool IsItemSelected(int nItem) const;
    void SetFocusItem(int nItem);
    bool EnsureVisible(int nItem);
    // The row under a point in viewport coordinates, or -1.
    int HitTest(const QPoint& pt) const;

    // Sorts the rows with the comparison; equal rows keep their order. Selection and
    // focus follow their rows.
    bool SortItems(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort);
    // The same, but rows without item data (headings, blank rows) keep their places and
    // the rows between two of them are sorted among themselves.
    bool SortItemsInGruppen(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort);

    // The label rectangle of a cell in viewport coordinates (empty when not laid out).
    CRect GetSubItemRect(int nItem, int nSubItem) const;

    // Check boxes in front of every row (LVS_EX_CHECKBOXES); rows start unticked.
    void SetCheckboxes(bool bEin);
    bool HatCheckboxes() const { return m_bCheckboxes; }
    bool GetCheck(int nItem) const;
    // Ticks or unticks a row; a row that already has the state is not changed (and not reported).
    bool SetCheck(int nItem, bool bCheck);

signals:
    // A click on a column heading (LVN_COLUMNCLICK).
    void SpalteGeklickt(int nCol);
    // A double click on a row (NM_DBLCLK).
    void ZeileDoppelklick(int nItem);
    // A row changed (LVN_ITEMCHANGED): its tick, or it became or stopped being the current row.
    void ZeileGeaendert(int nItem);

protected:
    // The role under which a row's item data is kept in its column 0 (a quintptr).
    static constexpr int kDatenRolle = Qt::UserRole + 1;
    // Called for a click on a heading before SpalteGeklickt is emitted.
    virtual void OnColumnClick(int nCol) {}
    QTreeWidgetItem* Zeile(int nItem) const;
    // A new row, not yet in the list, with the column alignments and the first text.
    QTreeWidgetItem* NeueZeile(const std::string& text) const;

private:
    bool Sortiere(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort, bool bGruppen);
    bool m_bCheckboxes = false;
};

class JListCtrl : public CListCtrl
{
    Q_OBJECT
public:
    explicit JListCtrl(QWidget* pParent = nullptr);

    // Font height = parent's font height x nFontPercent / 100 (halves away from zero); the
    // scaled font is made by the first call only. Rows become nRowPercent of their measured
    // height.
    void SetScale(int nFontPercent, int nRowPercent);
    // The scaled font (the list's font before SetScale).
    QFont GetScaledFont() const { return m_bSkaliert ? m_fontSkaliert : font(); }
    // Height of a row that measures nHoehe pixels: the first measurement after SetScale is
    // the base height, every row then gets base x row percent / 100.
    int MeasureItem(int nHoehe);
    // Selects the scaled font into the DC and returns the font selected before (row drawing).
    CFont* SelectScaledFont(CDC* pDC);

    // Owner drawing: with it on, every row is drawn by DrawItem through a CDC on the list's
    // viewport (rcItem: the row's bounds; nState: ODS_SELECTED, ODS_FOCUS).
    void SetOwnerDraw(bool bOwnerDraw);
    virtual void DrawItem(CDC* pDC, int nItem, const CRect& rcItem, UINT nState) {}

    int m_nSchriftHoehe = 0; // scaled font height as a character height (negative pixels)
    int m_nSchriftProzent = 100;
    int m_nZeilenProzent = 100;
    int m_nBasisHoehe = 0;

protected:
    void drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    bool m_bSkaliert = false;
    bool m_bOwnerDraw = false;
    QFont m_fontSkaliert;
    CFont m_cfSkaliert;
};
class CPersListCtrl : public CListCtrl
{
    Q_OBJECT
public:
    explicit CPersListCtrl(QWidget* pParent = nullptr);
    ~CPersListCtrl() override;

    // Remembers section and entry and applies the widths of the profile text
    // ("w0;w1;...;", default strDefault); an empty field ends the list.
    void LoadColumnWidths(const std::string& strSection, const std::string& strEntry, const std::string& strDefault);
    // Writes the widths of all columns as "w0;w1;...;" (only after LoadColumnWidths); also
    // done when the list is destroyed.
    void SaveColumnWidths();
    // The widths text of the columns, as SaveColumnWidths writes it.
    std::string GetWidthsText() const;
    // Applies a widths text to the columns: each width read as a 16-bit number (text that
    // is no number gives 0); -1 fits the column to its contents, -2 to contents and heading,
    // other negative widths give 0.
    void SetWidthsText(const std::string& text);

    std::string m_strSection;
    std::string m_strEntry;
};
