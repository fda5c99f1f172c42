/*
 * Adapts the grid core to the dialogs: colours and header rows, text writes that skip unchanged
 * cells, and a record of cells whose typed text is no number. ValidateEdit decides after the core
 * has accepted an edit, and MarkiereZelle changes the record and the red background together. The
 * query methods test the cell's present text again, so an entry in the record alone does not make
 * a cell count as marked. Setup has to run before SetHeaderRows, which walks the columns that
 * exist by then.
 */
#include "controls/grid/QxGridCtrl.h"

#include "platform/fenster/DlgTemplate.h"
#include "records/StrHelfer.h"

#include <cstdio>

CQxGridCtrl::CQxGridCtrl(QWidget* pParent) : CGridCore(pParent, 0, 0, 0, 0) {}

// The total counts are set before the fixed counts, which are part of them. The result is that of
// the last call alone.
BOOL CQxGridCtrl::Setup(int nCols, int nRows, int nFixedRows)
{
    SetzeModifiedStill(TRUE); // the set-up's own changes tell the owner nothing
    SetRedraw(FALSE, FALSE);
    SetEditable(TRUE);
    SetListMode(FALSE);
    EnableDragAndDrop(TRUE);
    SetHandleTabKey(FALSE);
    GetDefaultCell(FALSE, FALSE)->SetBackClr(QXGRID_ZELLEN);
    SetGridBkColor(QXGRID_HINTERGRUND);
    SetColumnCount(nCols);
    SetRowCount(nRows);
    SetFixedRowCount(nFixedRows);
    return SetFixedColumnCount(1);
}

// Each column takes the next tab-separated piece of each text. Widths {50, 80} give column 0 50
// and all later columns 80; with {50, 0, 70} the index never passes the 0, so every column gets
// 50. An empty list sets no width.
void CQxGridCtrl::SetHeaderRows(std::span<const int> anColWidths, int nTextId0, int nTextId1, int nTextId2)
{
    const int anIds[3] = {nTextId0, nTextId1, nTextId2};
    std::vector<CTokenizer> tok;
    for (int id : anIds)
        tok.emplace_back(id > 0 ? CTokenizer(UINT(id), '\t') : CTokenizer(std::string(), '\t'));
    size_t i = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
        for (int k = 0; k < 3; ++k)
            if (anIds[k] > 0)
                UpdateItemText(k, c, tok[size_t(k)].GetNextToken()); // a missing token reads as ""
        if (i < anColWidths.size() && anColWidths[i] != 0) {
            SetColumnWidth(c, anColWidths[i]);
            if (i + 1 < anColWidths.size() && anColWidths[i + 1] != 0)
                ++i;
        }
        // the widths were chosen for the original's narrower dialog font: a heading that
        // would not fit in ours widens its column
        CDC dc;
        int nNoetig = 0;
        for (int k = 0; k < std::min(3, GetFixedRowCount()); ++k)
            if (anIds[k] > 0)
                if (CGridCellBase* p = GetCell(k, c); p && *p->GetText())
                    nNoetig = std::max(nNoetig, p->GetCellExtent(&dc).cx);
        // Columns are only widened here; with no heading to measure nNoetig stays 0 and the width
        // set above remains.
        if (nNoetig > GetColumnWidth(c))
            SetColumnWidth(c, nNoetig);
    }
}

BOOL CQxGridCtrl::UpdateItemText(int nRow, int nCol, const char* pszText)
{
    const char* neu = pszText ? pszText : "";
    // compared in place, without copies: recalculations pass hundreds of unchanged cells
    const CGridCellBase* p = GetCell(nRow, nCol);
    // A cell that does not exist counts as empty, so writing "" to it succeeds without reaching
    // SetItemText.
    if (p ? p->GetTextStr() == neu : *neu == '\0')
        return TRUE;
    return SetItemText(nRow, nCol, neu);
}

BOOL CQxGridCtrl::SetItemInt(int nRow, int nCol, int nValue)
{
    // The longest value, "-2147483648", needs 11 characters and the terminator.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nValue);
    return UpdateItemText(nRow, nCol, sz);
}

// Reading can change the cell: when normalising alters the text, the new form is written back, so
// the display agrees with the number returned.
double CQxGridCtrl::GetItemDouble(int nRow, int nCol, int nDecimals)
{
    const std::string text = GetItemText(nRow, nCol);
    std::string normiert = text;
    const double d = NormiereZahlText(normiert, nDecimals);
    if (normiert != text)
        UpdateItemText(nRow, nCol, normiert);
    return d;
}

void CQxGridCtrl::SetItemEditable(int nRow, int nCol, bool bEditable, const char* pszText)
{
    const UINT n = GetItemState(nRow, nCol);
    if (bEditable) {
        SetItemState(nRow, nCol, n & ~GCS_READONLY);
        SetItemBkColor(nRow, nCol, CLR_DEFAULT);
    } else {
        SetItemState(nRow, nCol, n | GCS_READONLY);
        SetItemBkColor(nRow, nCol, QXGRID_NURLESEN);
    }
    InvalidateCellRect(nRow, nCol);
    if (pszText)
        UpdateItemText(nRow, nCol, pszText);
}

void CQxGridCtrl::ModifyItemState(int nRow, int nCol, DWORD dwAdd, DWORD dwRemove)
{
    // Removal comes last, so a bit in both dwAdd and dwRemove ends up cleared.
    SetItemState(nRow, nCol, (GetItemState(nRow, nCol) | dwAdd) & ~dwRemove);
}

void CQxGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The core handles the key first; the owner's command comes in addition, not instead.
    CGridCore::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == 'U' && (m_nTasten & MK_CONTROL) && parentWidget())
        if (IGridOwner* p = GetOwner())
            p->OnGridCommand(ID_GRID_CTRL_U, 0);
}

void CQxGridCtrl::SetZahlSpalte(int nCol, bool bZahl)
{
    if (bZahl)
        m_setZahlSpalten.insert(nCol);
    else
        m_setZahlSpalten.erase(nCol);
}

bool CQxGridCtrl::IstKeineZahl(int nRow, int nCol) const
{
    // a text put back after a refused edit is no typed text any more
    return m_setKeineZahl.count({nRow, nCol}) != 0 && !IstZahlEingabe(GetItemText(nRow, nCol));
}

bool CQxGridCtrl::HatKeineZahl() const
{
    for (const auto& [r, c] : m_setKeineZahl)
        if (IstKeineZahl(r, c))
            return true;
    return false;
}

bool CQxGridCtrl::ZeigeKeineZahl()
{
    // The set is ordered by row, then column, so the topmost marked cell is found first, and
    // within a row the leftmost.
    for (const auto& [r, c] : m_setKeineZahl)
        if (IstKeineZahl(r, c)) {
            SetFocusCell(r, c);
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

std::string CQxGridCtrl::GetZahlText(int nRow, int nCol) const
{
    return IstKeineZahl(nRow, nCol) ? std::string() : GetItemText(nRow, nCol);
}

BOOL CQxGridCtrl::UpdateZahlText(int nRow, int nCol, const std::string& text)
{
    if (text.empty() && IstKeineZahl(nRow, nCol))
        return TRUE;
    // The mark goes even when the text turns out unchanged and UpdateItemText writes nothing.
    MarkiereZelle(nRow, nCol, false);
    return UpdateItemText(nRow, nCol, text);
}

BOOL CQxGridCtrl::ValidateEdit(int nRow, int nCol, const char* pszText)
{
    // An edit the core refuses leaves the mark as it was.
    if (!CGridCore::ValidateEdit(nRow, nCol, pszText))
        return FALSE;
    if (m_setZahlSpalten.count(nCol) != 0 && nRow >= GetFixedRowCount())
        MarkiereZelle(nRow, nCol, !IstZahlEingabe(pszText ? pszText : ""));
    return TRUE;
}

void CQxGridCtrl::MarkiereZelle(int nRow, int nCol, bool bAn)
{
    // Without this return, UpdateZahlText would reset the background of every unmarked cell it
    // writes, and read-only cells would lose their colour.
    if ((m_setKeineZahl.count({nRow, nCol}) != 0) == bAn)
        return;
    if (bAn)
        m_setKeineZahl.insert({nRow, nCol});
    else
        m_setKeineZahl.erase({nRow, nCol});
    SetItemBkColor(nRow, nCol, bAn ? RGB(255, 0, 0) : CLR_DEFAULT);
    InvalidateCellRect(nRow, nCol);
}
