/*
 * Takes an edit from opening the editor to storing the text and asks the owner at both ends: a
 * negative answer to GN_BEGINEDIT prevents the edit, one to GN_ENDEDIT brings the old text back.
 * The new text is already in the cell while the owner is asked, but is marked as modified only
 * once accepted. ChangeItemText takes the same path without an editor.
 */
#include "controls/grid/GridModell.h"

// ---------------------------------------------------------------------------------------
// Editing protocol

void CGridModell::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar, bool bZeichen)
{
    TitelTippVerbergen();
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol))
        return;
    // Scrolling has to come before the rectangle is read, because it moves the cell.
    EnsureCellVisible(nRow, nCol);
    if (!IsCellVisible(nRow, nCol))
        return;
    CRect r;
    if (!GetCellRect(nRow, nCol, &r))
        return;
    if (NotifyOwner(nRow, nCol, GN_BEGINEDIT) < 0)
        return;
    CGridCellBase* p = GetCell(nRow, nCol); // the owner may have changed the grid
    if (!p || !GetCellRect(nRow, nCol, &r))
        return;
    p->Edit(nRow, nCol, r, point, IDC_INPLACE_EDITOR, nChar, bZeichen);
}

void CGridModell::OnEndEditCell(int nRow, int nCol, const std::string& text)
{
    CGridCellBase* p = GetCell(nRow, nCol);
    if (!p)
        return;
    const std::string alt = p->GetTextStr();
    if (text != alt) {
        // Set for the owner to read; marked only once accepted, put back unmarked otherwise.
        SetzeTextOhneMarke(nRow, nCol, text);
        if (ValidateEdit(nRow, nCol, text.c_str()) && NotifyOwner(nRow, nCol, GN_ENDEDIT) >= 0) {
            SetModified(TRUE, nRow, nCol);
            RedrawCell(nRow, nCol);
        } else
            SetzeTextOhneMarke(nRow, nCol, alt);
    }
    // Looked up again, since validation or the owner may have replaced the cell. OnEndEdit runs
    // whether the text was accepted, refused or unchanged.
    if ((p = GetCell(nRow, nCol)) != nullptr)
        p->OnEndEdit();
}

BOOL CGridModell::ValidateEdit(int nRow, int nCol, const char* pszText)
{
    CGridCellBase* p = GetCell(nRow, nCol);
    return p ? p->ValidateEdit(pszText) : TRUE;
}

void CGridModell::EndEditing()
{
    if (CGridCellBase* p = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
        p->EndEdit();
}

void CGridModell::OnEditorNotify(int nRow, int nCol, const std::string& text, UINT nLastKey)
{
    if (!IsValid(nRow, nCol))
        return; // the cell is gone: nothing to report into
    // The text is stored before OnKeyDown, which may move the focus; the editor then opens on
    // whatever cell is current afterwards.
    OnEndEditCell(nRow, nCol, text);
    switch (nLastKey) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        OnKeyDown(nLastKey);
        if (IsValid(m_idCurrentCell))
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nLastKey);
        break;
    default:
        break;
    }
}

BOOL CGridModell::ChangeItemText(int nRow, int nCol, const char* pszText)
{
    if (!IsCellEditable(nRow, nCol))
        return FALSE;
    if (NotifyOwner(nRow, nCol, GN_BEGINEDIT) < 0)
        return FALSE;
    CGridCellBase* p = GetCell(nRow, nCol);
    if (!p)
        return FALSE;
    const std::string neu = pszText ? pszText : "";
    const std::string alt = p->GetTextStr();
    // Unchanged text counts as success and sends no GN_ENDEDIT, although GN_BEGINEDIT has gone
    // out. A null pointer was turned into empty text above.
    if (neu == alt)
        return TRUE;
    SetzeTextOhneMarke(nRow, nCol, neu);
    if (ValidateEdit(nRow, nCol, neu.c_str()) && NotifyOwner(nRow, nCol, GN_ENDEDIT) >= 0) {
        SetModified(TRUE, nRow, nCol);
        return TRUE;
    }
    SetzeTextOhneMarke(nRow, nCol, alt);
    return FALSE;
}

LRESULT CGridModell::NotifyOwner(int nRow, int nCol, int nCode)
{
    IGridOwner* p = GetOwner();
    // Without an owner the answer is 0, which callers take as consent because only negative values
    // refuse.
    if (!p)
        return 0;
    GRIDNOTIFY nm;
    nm.idFrom = m_nCtrlID;
    nm.code = nCode;
    nm.row = nRow;
    nm.col = nCol;
    return p->OnGridNotify(nm);
}
