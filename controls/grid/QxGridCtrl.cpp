#include "controls/grid/QxGridCtrl.h"

#include "platform/DlgTemplate.h"
#include "records/StrHelfer.h"

#include <cstdio>

CQxGridCtrl::CQxGridCtrl(QWidget* pParent) : CGridCore(pParent, 0, 0, 0, 0) {}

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
        if (nNoetig > GetColumnWidth(c))
            SetColumnWidth(c, nNoetig);
    }
}

BOOL CQxGridCtrl::UpdateItemText(int nRow, int nCol, const char* pszText)
{
    const char* neu = pszText ? pszText : "";
    // compared in place, without copies: recalculations pass hundreds of unchanged cells
    const CGridCellBase* p = GetCell(nRow, nCol);
    if (p ? p->GetTextStr() == neu : *neu == '\0')
        return TRUE;
    return SetItemText(nRow, nCol, neu);
}

BOOL CQxGridCtrl::SetItemInt(int nRow, int nCol, int nValue)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", nValue);
    return UpdateItemText(nRow, nCol, sz);
}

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
    SetItemState(nRow, nCol, (GetItemState(nRow, nCol) | dwAdd) & ~dwRemove);
}

void CQxGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CGridCore::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == 'U' && (m_nTasten & MK_CONTROL) && parentWidget())
        if (IGridOwner* p = GetOwner())
            p->OnGridCommand(ID_GRID_CTRL_U, 0);
}
