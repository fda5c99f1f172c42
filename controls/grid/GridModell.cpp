/*
 * Keeps the grid's cells, row heights, column widths and selection marks in step while the row and
 * column counts change, and gives access to text, state, colours and format by checked
 * coordinates. A count change first ends editing and drops a focus that would fall outside, then
 * destroys or creates cells, and only then refits the marks, sets the modified flag and updates
 * bars and picture. Selection lives in a byte map beside the cells, which SetItemState and
 * GetItemState translate to and from the GCS_SELECTED bit. Repaint requests are dropped while
 * there is no window or drawing is switched off.
 */
#include "controls/grid/GridModell.h"

#include "controls/SysFarben.h"

#include <algorithm>
#include <new>

// ---------------------------------------------------------------------------------------
// Construction and storage

CGridModell::CGridModell(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    m_crGridBkColour = GetSysColor(COLOR_3DSHADOW);
    for (CGridDefaultCell* p : {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef}) {
        p->SetGrid(this);
        p->SetTextClr(GetSysColor(COLOR_WINDOWTEXT));
        p->SetBackClr(GetSysColor(COLOR_3DFACE));
    }
    m_cellDefault.SetBackClr(GetSysColor(COLOR_WINDOW));
    // Counts come before fixed counts, since a fixed count above the total would make the grid
    // grow. Virtual calls made from here reach this class's CreateCell, not an override in a
    // derived class.
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
    m_PrevSelectedCellMap.clear();
    // The setters above raise the flag on a change of size; a new grid must start unmodified.
    m_bModified = FALSE;
}

CGridModell::~CGridModell() = default;

// Returns a new cell that the caller must own; the count setters put it straight into its slot.
// The state goes directly to the cell, because SetItemState could not find it before it is stored.
// With one fixed row and one fixed column, cell (0,0) gets GCS_FIXED, GCS_FIXEDROW and
// GCS_FIXEDCOL, while (0,1) gets no GCS_FIXEDCOL.
CGridCellBase* CGridModell::CreateCell(int nRow, int nCol)
{
    auto* p = new CGridCell;
    p->SetGrid(this);
    p->SetCoords(nRow, nCol);
    DWORD nState = 0;
    if (nCol < m_nFixedCols)
        nState |= GCS_FIXED | GCS_FIXEDCOL;
    if (nRow < m_nFixedRows)
        nState |= GCS_FIXED | GCS_FIXEDROW;
    p->SetState(nState);
    if (CGridCellBase* pDef = p->GetDefaultCell())
        p->SetFormat(pDef->GetFormat());
    return p;
}

// Clearing the state first takes the cell out of the selection marks and count, which would
// otherwise still include a cell that is gone. The coordinates must be valid, as the slot is
// indexed without a check.
void CGridModell::DestroyCell(int nRow, int nCol)
{
    SetItemState(nRow, nCol, 0);
    m_RowData[size_t(nRow)][size_t(nCol)].reset();
}

BOOL CGridModell::SetRowCount(int nRows)
{
    // The product is formed in long long because the two limits multiplied, 1000000 * 10000, do
    // not fit in a 32-bit int. With 1000 columns, kMaxZellen allows at most 2000 rows.
    if (nRows < 0 || nRows > kMaxZeilen || (long long)nRows * m_nCols > kMaxZellen)
        return FALSE;
    if (nRows == m_nRows)
        return TRUE;
    EndEditing(); // the edit reports into its cell before the cell may go
    BOOL bOk = TRUE;
    m_idTopLeftCell = CCellID();
    if (nRows < m_nFixedRows)
        m_nFixedRows = nRows;
    if (m_idCurrentCell.row >= nRows)
        SetFocusCell(-1, -1);
    // m_nRows drops only after the loop, because DestroyCell reaches the cells through GetCell,
    // which checks against the current count.
    if (nRows < m_nRows) {
        for (int r = nRows; r < m_nRows; ++r)
            for (int c = 0; c < m_nCols; ++c)
                DestroyCell(r, c);
        m_RowData.resize(size_t(nRows));
        m_arRowHeights.resize(size_t(nRows));
        m_nRows = nRows;
    } else {
        try {
            // Reserving up front means the push_back calls below do not reallocate, so running out
            // of memory here leaves the existing rows as they were.
            m_RowData.reserve(size_t(nRows));
            m_arRowHeights.reserve(size_t(nRows));
            for (int r = m_nRows; r < nRows; ++r) {
                std::vector<std::unique_ptr<CGridCellBase>> zeile(static_cast<size_t>(m_nCols));
                m_arRowHeights.push_back(m_cellDefault.GetHeight());
                m_RowData.push_back(std::move(zeile));
                // The count rises row by row, before the row's cells are made, so a failure keeps
                // what was reached. Growing from 3 to 10 rows and failing inside row 5 leaves 6
                // rows, the last with some empty slots, and returns FALSE.
                m_nRows = r + 1;
                for (int c = 0; c < m_nCols; ++c)
                    m_RowData[size_t(r)][size_t(c)].reset(CreateCell(r, c));
            }
        } catch (const std::bad_alloc&) {
            bOk = FALSE;
        }
        m_arRowHeights.resize(size_t(m_nRows));
        m_RowData.resize(size_t(m_nRows));
    }
    // Needs the final counts, and relies on DestroyCell having deselected the cells that went,
    // since it adjusts the marks but not their number.
    AuswahlAnpassen();
    SetModified();
    UpdateScrollBars();
    Refresh();
    return bOk;
}

BOOL CGridModell::SetColumnCount(int nCols)
{
    if (nCols < 0 || nCols > kMaxSpalten || (long long)nCols * m_nRows > kMaxZellen)
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;
    EndEditing();
    BOOL bOk = TRUE;
    m_idTopLeftCell = CCellID();
    if (nCols < m_nFixedCols)
        m_nFixedCols = nCols;
    if (m_idCurrentCell.col >= nCols)
        SetFocusCell(-1, -1);
    // As with rows, the cells are destroyed while m_nCols still covers them, and the slots and the
    // count shrink afterwards.
    if (nCols < m_nCols) {
        for (int r = 0; r < m_nRows; ++r)
            for (int c = nCols; c < m_nCols; ++c)
                DestroyCell(r, c);
        for (auto& zeile : m_RowData)
            zeile.resize(size_t(nCols));
        m_arColWidths.resize(size_t(nCols));
        m_nCols = nCols;
    } else {
        const int nAlt = m_nCols;
        try {
            // New columns take their width from the fixed-column default cell, whereas new rows
            // take their height from m_cellDefault.
            m_arColWidths.resize(size_t(nCols), m_cellFixedColDef.GetWidth());
            for (auto& zeile : m_RowData)
                zeile.resize(size_t(nCols));
            // Raised only once each row has its slots, because GetCell indexes any row up to this
            // count.
            m_nCols = nCols;
            for (int r = 0; r < m_nRows; ++r)
                for (int c = nAlt; c < nCols; ++c)
                    m_RowData[size_t(r)][size_t(c)].reset(CreateCell(r, c));
        } catch (const std::bad_alloc&) {
            bOk = FALSE;
        }
        if (m_arColWidths.size() < size_t(m_nCols))
            m_arColWidths.resize(size_t(m_nCols), m_cellFixedColDef.GetWidth());
        // If memory ran out while the rows were being widened, m_nCols is still the old count and
        // the rows already widened are cut back to it.
        for (auto& zeile : m_RowData)
            zeile.resize(size_t(m_nCols));
    }
    AuswahlAnpassen();
    SetModified();
    UpdateScrollBars();
    Refresh();
    return bOk;
}

BOOL CGridModell::SetFixedRowCount(int nFixedRows)
{
    return SetzeFeste(true, nFixedRows);
}

BOOL CGridModell::SetFixedColumnCount(int nFixedCols)
{
    return SetzeFeste(false, nFixedCols);
}

// Serves both directions: i runs over the rows or columns whose fixed status changes, k across
// them. nFest refers to the member itself and keeps its old value until the loop is done.
BOOL CGridModell::SetzeFeste(bool bZeilen, int n)
{
    int& nFest = bZeilen ? m_nFixedRows : m_nFixedCols;
    if (n < 0)
        return FALSE;
    if (n == nFest)
        return TRUE;
    // Cells added here are created under the old fixed count; the loop below fixes them. With 3
    // rows, 1 of them fixed, and n = 5, rows 3 and 4 are added and rows 1 to 4 become fixed.
    if (n > (bZeilen ? m_nRows : m_nCols) && !(bZeilen ? SetRowCount(n) : SetColumnCount(n)))
        return FALSE;
    ClearSelection();
    m_idTopLeftCell = CCellID();
    if ((bZeilen ? m_idCurrentCell.row : m_idCurrentCell.col) < n)
        SetFocusCell(-1, -1);
    const UINT nBit = bZeilen ? GCS_FIXEDROW : GCS_FIXEDCOL;
    const int nAndereFest = bZeilen ? m_nFixedCols : m_nFixedRows;
    const int nQuer = bZeilen ? m_nCols : m_nRows;
    const bool bMehr = n > nFest;
    // Cells that become fixed take the fixed look; cells that stop being fixed in the
    // other direction too lose it.
    for (int i = std::min(n, nFest); i < std::max(n, nFest); ++i)
        for (int k = 0; k < nQuer; ++k) {
            const int r = bZeilen ? i : k, c = bZeilen ? k : i;
            const UINT nState = GetItemState(r, c);
            // A cell still fixed in the other direction keeps GCS_FIXED and its colours. Going
            // from 2 fixed rows to 1 with one fixed column, cell (1,0) loses only GCS_FIXEDROW,
            // while (1,1) loses GCS_FIXED too and has its colours reset.
            if (!bMehr && k < nAndereFest) {
                SetItemState(r, c, nState & ~nBit);
                continue;
            }
            SetItemState(r, c, bMehr ? nState | GCS_FIXED | nBit : nState & ~(GCS_FIXED | nBit));
            SetItemBkColor(r, c, CLR_DEFAULT);
            SetItemFgColour(r, c, CLR_DEFAULT);
        }
    nFest = n;
    Refresh();
    return TRUE;
}

void CGridModell::AuswahlAnpassen()
{
    const size_t nZeilen = size_t(m_nRows), nSpalten = size_t(m_nCols);
    // Marks lie row by row, so with an unchanged row width adding or cutting rows only affects the
    // end of the vector, and new marks start at zero.
    if (size_t(m_nAuswahlSpalten) == nSpalten) {
        m_aAuswahl.resize(nZeilen * nSpalten);
        return;
    }
    std::vector<unsigned char> neu(nZeilen * nSpalten);
    const size_t nAlt = size_t(m_nAuswahlSpalten);
    if (nAlt > 0) {
        // The old row count is derived from the vector's size, as m_nRows already holds the new
        // one. Going from 2 to 3 columns, the mark of cell (1,1) moves from index 3 to index 4.
        const size_t nBleiben = std::min(nZeilen, m_aAuswahl.size() / nAlt), nBreite = std::min(nAlt, nSpalten);
        for (size_t r = 0; r < nBleiben; ++r)
            std::copy_n(m_aAuswahl.begin() + ptrdiff_t(r * nAlt), nBreite, neu.begin() + ptrdiff_t(r * nSpalten));
    }
    m_aAuswahl = std::move(neu);
    m_nAuswahlSpalten = m_nCols;
}

// Counts go to zero only after the cells are destroyed through them. The focus is reset directly
// instead of through SetFocusCell, as there is no cell left to leave. The default cells stay as
// they are.
void CGridModell::RemoveAllCells()
{
    EndEditing();
    ClearSelection();
    for (int r = 0; r < m_nRows; ++r)
        for (int c = 0; c < m_nCols; ++c)
            DestroyCell(r, c);
    m_RowData.clear();
    m_arRowHeights.clear();
    m_arColWidths.clear();
    m_idCurrentCell = CCellID();
    m_idTopLeftCell = CCellID();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    AuswahlAnpassen();
    UpdateScrollBars();
    SetModified();
}

// A width of 0 is accepted, a negative one refused. The modified flag is not touched.
BOOL CGridModell::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= m_nCols || nWidth < 0)
        return FALSE;
    m_arColWidths[size_t(nCol)] = nWidth;
    UpdateScrollBars();
    return TRUE;
}

BOOL CGridModell::SetRowHeight(int nRow, int nHeight)
{
    if (nRow < 0 || nRow >= m_nRows || nHeight < 0)
        return FALSE;
    m_arRowHeights[size_t(nRow)] = nHeight;
    UpdateScrollBars();
    return TRUE;
}

int CGridModell::GetColumnWidth(int nCol) const
{
    // -1 marks an invalid column, so it cannot be mistaken for a column of width 0.
    return nCol < 0 || nCol >= m_nCols ? -1 : m_arColWidths[size_t(nCol)];
}

int CGridModell::GetRowHeight(int nRow) const
{
    return nRow < 0 || nRow >= m_nRows ? -1 : m_arRowHeights[size_t(nRow)];
}

// Hands out the grid's own member, writable even from a const grid; the caller must not delete it.
CGridCellBase* CGridModell::GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const
{
    auto* self = const_cast<CGridModell*>(this);
    if (bFixedRow && bFixedCol)
        return &self->m_cellFixedRowColDef;
    if (bFixedRow)
        return &self->m_cellFixedRowDef;
    if (bFixedCol)
        return &self->m_cellFixedColDef;
    return &self->m_cellDefault;
}

// Null means either coordinates outside the grid or a slot left empty when memory ran out. The
// grid keeps ownership, so the pointer ends with DestroyCell.
CGridCellBase* CGridModell::GetCell(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    return m_RowData[size_t(nRow)][size_t(nCol)].get();
}

std::string CGridModell::GetItemText(int nRow, int nCol) const
{
    const CGridCellBase* p = GetCell(nRow, nCol);
    return p ? p->GetTextStr() : std::string();
}

// Unlike SetItemText, this leaves the modified marks alone and tells the owner nothing. A
// CGridCell receives the string itself; another cell type gets a C string, which ends at the first
// NUL.
void CGridModell::SetzeTextOhneMarke(int nRow, int nCol, const std::string& text)
{
    if (CGridCellBase* p = GetCell(nRow, nCol)) {
        if (auto* pZelle = dynamic_cast<CGridCell*>(p))
            pZelle->SetText(text);
        else
            p->SetText(text.c_str());
        RedrawCell(nRow, nCol);
    }
}

BOOL CGridModell::SetItemText(int nRow, int nCol, const char* pszText)
{
    CGridCellBase* p = GetCell(nRow, nCol);
    if (!p)
        return FALSE;
    p->SetText(pszText);
    SetModified(TRUE, nRow, nCol);
    RedrawCell(nRow, nCol);
    return TRUE;
}

UINT CGridModell::GetItemState(int nRow, int nCol) const
{
    const CGridCellBase* p = GetCell(nRow, nCol);
    if (!p)
        return 0;
    const UINT n = p->GetState(); // the grid's own cells report their selection
    return (n & GCS_SELECTED) || !AuswahlBit(nRow, nCol) ? n : n | GCS_SELECTED;
}

// Replaces the whole state, so changing one bit means starting from GetItemState, as SetModified
// does; its result includes the selection, which is thereby kept. GCS_SELECTED goes to the marks
// and is stripped from what the cell is given.
BOOL CGridModell::SetItemState(int nRow, int nCol, UINT nState)
{
    CGridCellBase* p = GetCell(nRow, nCol);
    if (!p)
        return FALSE;
    if (bool(nState & GCS_SELECTED) != AuswahlBit(nRow, nCol))
        SetzeAuswahl(nRow, nCol, nState & GCS_SELECTED);
    p->SetState(nState & ~GCS_SELECTED);
    return TRUE;
}

// The range grows with each newly selected cell but shrinks only when the count reaches zero.
// Selecting (2,3) and then (5,1) gives rows 2 to 5 and columns 1 to 3; deselecting (5,1) leaves
// that range, and deselecting (2,3) as well empties it.
void CGridModell::SetzeAuswahl(int nRow, int nCol, bool bNeu)
{
    const bool bAlt = AuswahlBit(nRow, nCol);
    if (bNeu && !bAlt) {
        if (m_nAusgewaehlt++ == 0)
            m_Huelle = CCellRange(nRow, nCol, nRow, nCol);
        else
            m_Huelle = CCellRange(std::min(m_Huelle.minRow, nRow), std::min(m_Huelle.minCol, nCol),
                                  std::max(m_Huelle.maxRow, nRow), std::max(m_Huelle.maxCol, nCol));
    } else if (!bNeu && bAlt) {
        if (--m_nAusgewaehlt == 0)
            m_Huelle = CCellRange();
    }
    if (bNeu != bAlt) {
        // The column needs its own test: with 3 marks per row, (0,3) would compute index 3, which
        // belongs to cell (1,0).
        if (nCol >= m_nAuswahlSpalten || size_t(nRow) * size_t(m_nAuswahlSpalten) + size_t(nCol) >= m_aAuswahl.size())
            AuswahlAnpassen(); // a cell made while the counts change
        AuswahlZeile(nRow)[nCol] = bNeu;
    }
}

COLORREF CGridModell::GetItemBkColor(int nRow, int nCol) const
{
    const CGridCellBase* p = GetCell(nRow, nCol);
    return p ? p->GetBackClr() : CLR_DEFAULT;
}

COLORREF CGridModell::GetItemFgColour(int nRow, int nCol) const
{
    const CGridCellBase* p = GetCell(nRow, nCol);
    return p ? p->GetTextClr() : CLR_DEFAULT;
}

BOOL CGridModell::SetItemBkColor(int nRow, int nCol, COLORREF cr)
{
    // The colour and format setters neither repaint nor set the modified flag; that is left to the
    // caller.
    return MitZelle(nRow, nCol, [&](CGridCellBase& z) { z.SetBackClr(cr); });
}

BOOL CGridModell::SetItemFgColour(int nRow, int nCol, COLORREF cr)
{
    return MitZelle(nRow, nCol, [&](CGridCellBase& z) { z.SetTextClr(cr); });
}

BOOL CGridModell::SetItemFormat(int nRow, int nCol, UINT nFormat)
{
    return MitZelle(nRow, nCol, [&](CGridCellBase& z) { z.SetFormat(nFormat); });
}

UINT CGridModell::GetItemFormat(int nRow, int nCol) const
{
    const CGridCellBase* p = GetCell(nRow, nCol);
    return p ? p->GetFormat() : 0;
}

// Switching list mode on turns fixed-row selection off; switching it off again does not restore
// it.
void CGridModell::SetListMode(BOOL b)
{
    m_bListMode = b;
    if (b)
        m_bFixedRowSelection = FALSE;
}

void CGridModell::EnableSelection(BOOL b)
{
    ClearSelection();
    m_bEnableSelection = b;
}

// ---------------------------------------------------------------------------------------
// Modified marks

void CGridModell::SetModified(BOOL bModified, int nRow, int nCol)
{
    // With both coordinates given, one cell is marked or unmarked; if either is negative, only the
    // grid-wide flag is set. Marking a cell also raises that flag, but unmarking one does not
    // lower it, even if it was the last marked cell.
    const BOOL bAlt = m_bModified;
    if (nRow >= 0 && nCol >= 0) {
        if (!IsValid(nRow, nCol))
            return;
        if (bModified) {
            SetItemState(nRow, nCol, GetItemState(nRow, nCol) | GCS_MODIFIED);
            m_bModified = TRUE;
        } else
            SetItemState(nRow, nCol, GetItemState(nRow, nCol) & ~GCS_MODIFIED);
    } else
        m_bModified = bModified;
    // A lowered grid flag means no cell may stay marked. Slots can be empty, hence the test of the
    // pointer.
    if (!m_bModified)
        for (auto& zeile : m_RowData)
            for (auto& p : zeile)
                if (p && (p->GetState() & GCS_MODIFIED))
                    p->SetState(p->GetState() & ~GCS_MODIFIED);
    // The owner hears only of the change from unmodified to modified; further edits stay silent
    // until the flag has been lowered.
    if (!bAlt && m_bModified)
        SendeModified();
}

BOOL CGridModell::GetModified(int nRow, int nCol) const
{
    // Coordinates beyond the grid give FALSE here, since GetItemState returns 0 for them.
    if (nRow >= 0 && nCol >= 0)
        return (GetItemState(nRow, nCol) & GCS_MODIFIED) != 0;
    return m_bModified;
}

void CGridModell::SendeModified()
{
    if (IGridOwner* p = GetOwner())
        p->OnGridModified(this);
}

// ---------------------------------------------------------------------------------------
// Repaint

void CGridModell::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    // A plain flag, not a counter: one TRUE ends several FALSE calls. Requests made while it was
    // off were dropped, not collected, so the whole client area is repainted.
    m_bAllowDraw = bAllowDraw;
    if (bAllowDraw) {
        if (bResetScrollBars)
            UpdateScrollBars();
        Refresh();
    }
}

void CGridModell::InvalidateCellRect(int nRow, int nCol)
{
    if (!m_bFenster || !m_bAllowDraw || !IsValid(nRow, nCol) || !IsCellVisible(nRow, nCol))
        return;
    CRect r;
    if (!GetCellRect(nRow, nCol, &r))
        return;
    // Extends the area by one pixel to the right and below, so a cell spanning 10 to 50 is
    // invalidated from 10 to 51.
    r.right++;
    r.bottom++;
    InvalidiereRect(r);
}

BOOL CGridModell::RedrawCell(int nRow, int nCol, CDC*)
{
    // The window repaints through its paint event, so a redraw is an invalidation.
    InvalidateCellRect(nRow, nCol);
    // TRUE does not say that a repaint was requested; the cell may be out of view or drawing
    // switched off.
    return TRUE;
}

void CGridModell::Refresh()
{
    if (m_bFenster && m_bAllowDraw)
        InvalidiereRect(GetClientRect());
}

BOOL CGridModell::IsCellEditable(int nRow, int nCol) const
{
    // Fixed cells are not ruled out here; a caller that must exclude them has to ask IsCellFixed
    // as well.
    return m_bEditable && IsValid(nRow, nCol) && !(GetItemState(nRow, nCol) & GCS_READONLY);
}
