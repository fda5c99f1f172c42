#pragma once
// The grid as the program's dialogs use it: light-yellow cells on silver, one fixed
// column, header rows from the language-aware string table, cells switched between
// editable and read-only (grey-beige), numbers read normalised, Ctrl+U as command 800.
#include "controls/grid/GridCore.h"

#include <set>
#include <span>
#include <string>
#include <utility>

constexpr COLORREF QXGRID_ZELLEN = 0xE0FFFF;     // RGB(255, 255, 224)
constexpr COLORREF QXGRID_HINTERGRUND = 0xC0C0C0; // RGB(192, 192, 192)
constexpr COLORREF QXGRID_NURLESEN = 0xBEDCDC;    // RGB(220, 220, 190)

class CQxGridCtrl : public CGridCore
{
public:
    explicit CQxGridCtrl(QWidget* pParent = nullptr);

    BOOL Setup(int nCols, int nRows, int nFixedRows);
    // Widths for the columns from the left; the list's end (or a 0 in it) repeats the last
    // width for the remaining columns. A text id of 0 or less leaves that row alone.
    void SetHeaderRows(std::span<const int> anColWidths, int nTextId0, int nTextId1, int nTextId2);
    BOOL UpdateItemText(int nRow, int nCol, const char* pszText);
    BOOL UpdateItemText(int nRow, int nCol, const std::string& text) { return UpdateItemText(nRow, nCol, text.c_str()); }
    BOOL SetItemInt(int nRow, int nCol, int nValue);
    double GetItemDouble(int nRow, int nCol, int nDecimals);
    void SetItemEditable(int nRow, int nCol, bool bEditable, const char* pszText = nullptr);
    void ModifyItemState(int nRow, int nCol, DWORD dwAdd, DWORD dwRemove);

    void OnKeyDown(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0) override;

    // Number columns (below the fixed rows): a text typed or pasted into a cell that is not
    // wholly a number ("12a", "1.894,2") stays in the cell, marked in the red status colour,
    // and GetZahlText reads it as empty until it is corrected. Texts the program sets are
    // not checked (stored records keep their reading).
    void SetZahlSpalte(int nCol, bool bZahl = true);
    bool IstKeineZahl(int nRow, int nCol) const;
    bool HatKeineZahl() const;
    // The first marked cell becomes the focus cell; false when none is marked.
    bool ZeigeKeineZahl();
    std::string GetZahlText(int nRow, int nCol) const;
    // UpdateItemText for a number cell: a marked cell keeps its typed text while the value is empty.
    BOOL UpdateZahlText(int nRow, int nCol, const std::string& text);
    BOOL ValidateEdit(int nRow, int nCol, const char* pszText) override;

private:
    void MarkiereZelle(int nRow, int nCol, bool bAn);
    std::set<int> m_setZahlSpalten;
    std::set<std::pair<int, int>> m_setKeineZahl; // (row, column) holding a typed non-number
};
