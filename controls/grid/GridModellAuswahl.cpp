/*
 * Keeps the grid's focus cell and its set of selected cells. The selection is held in three pieces
 * that have to agree: a mark per cell, the count m_nAusgewaehlt, and m_Huelle, a range that
 * encloses the marked cells but may be wider than needed. The block functions turn an anchor cell
 * and the current cell into a range for SetSelectedRange, which changes the marks. Cells saved by
 * BehalteAuswahl are selected again on each such change, except in list mode with single rows.
 * Functions that read the selection scan m_Huelle, not the whole grid.
 */
#include "controls/grid/GridModell.h"

#include <algorithm>

BOOL CGridModell::IsCellSelected(int nRow, int nCol) const
{
    // With selection switched off the answer is FALSE even if the cell's state still has the bit.
    return m_bEnableSelection && (GetItemState(nRow, nCol) & GCS_SELECTED);
}

// ---------------------------------------------------------------------------------------
// Focus and selection

CCellID CGridModell::SetFocusCell(CCellID cell)
{
    if (cell == m_idCurrentCell)
        return m_idCurrentCell;
    // A coordinate of -1 stands for "no focus" and passes unchanged. Others are pushed out of the
    // fixed area: with two fixed rows, row 0 becomes row 2.
    if (cell.row != -1)
        cell.row = std::max(cell.row, m_nFixedRows);
    if (cell.col != -1)
        cell.col = std::max(cell.col, m_nFixedCols);
    const CCellID alt = m_idCurrentCell;
    // Stored before the cells are redrawn, so that code called from there already finds the new
    // focus cell.
    m_idCurrentCell = cell;
    const auto kennzeichne = [&](CCellID z, bool bFokus, CCellID andere) {
        if (!IsValid(z))
            return;
        const UINT n = GetItemState(z.row, z.col);
        SetItemState(z.row, z.col, bFokus ? n | GCS_FOCUSED : n & ~GCS_FOCUSED);
        RedrawCell(z.row, z.col);
        if (m_bTrackFocusCell) {
            // Header cells are redrawn only on the axis that changed; a move within one column
            // leaves the column header as it is.
            if (z.col != andere.col)
                for (int r = 0; r < m_nFixedRows; ++r)
                    RedrawCell(r, z.col);
            if (z.row != andere.row)
                for (int c = 0; c < m_nFixedCols; ++c)
                    RedrawCell(z.row, c);
        }
    };
    // The old cell loses the flag before the new one gets it. If the clamping above made both the
    // same cell, this order leaves the flag set.
    kennzeichne(alt, false, cell);
    kennzeichne(cell, true, alt);
    return alt;
}

// With bSelectCells set, marks outside the new range are cleared, the saved cells come back, and
// then the block is marked. Without it the block loses its marks and the rest stays. A negative
// coordinate means there is no block, so selecting with one just clears.
void CGridModell::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL, BOOL bSelectCells)
{
    if (!m_bEnableSelection)
        return;
    const CCellRange vis = GetVisibleScrollRange();
    // Fixed cells lie outside the scrolling range but stay on screen, so they are tested
    // separately.
    const auto neuZeichnen = [&](int r, int c) {
        if (vis.InRange(r, c) || r < m_nFixedRows || c < m_nFixedCols)
            InvalidateCellRect(r, c);
    };
    // Negative values must stay negative: raising -1 to the first scrolling row would turn a
    // request to clear into a selection.
    if (nMinRow >= 0)
        nMinRow = std::max(nMinRow, m_nFixedRows);
    if (nMaxRow >= 0)
        nMaxRow = std::max(nMaxRow, m_nFixedRows);
    if (nMinCol >= 0)
        nMinCol = std::max(nMinCol, m_nFixedCols);
    if (nMaxCol >= 0)
        nMaxCol = std::max(nMaxCol, m_nFixedCols);
    const CCellRange neu(nMinRow, nMinCol, nMaxRow, nMaxCol);
    const bool bNegativ = nMinRow < 0 || nMinCol < 0 || nMaxRow < 0 || nMaxCol < 0;
    // Exactly this range selected already (a drag that stays on one cell, Ctrl+A again):
    // nothing changes. The count proves it: as many selected cells as the range holds,
    // none outside it.
    if (bSelectCells && !bNegativ && m_PrevSelectedCellMap.empty() && neu.IsValid() && nMaxRow < m_nRows &&
        nMaxCol < m_nCols && m_Huelle == neu &&
        size_t(nMaxRow - nMinRow + 1) * size_t(nMaxCol - nMinCol + 1) == m_nAusgewaehlt)
        return;

    if (bSelectCells) {
        // Cells of the new range stay selected through the change, so only the others
        // are cleared (the result is the same, and a repeated select-all stays cheap).
        const bool bNeuGueltig = !bNegativ && nMaxRow < m_nRows && nMaxCol < m_nCols;
        // If both corners of m_Huelle lie in the new range, no marked cell can be outside it and
        // the clearing scan is skipped.
        const bool bAllesInNeu =
            bNeuGueltig && (m_nAusgewaehlt == 0 || (neu.InRange(m_Huelle.minRow, m_Huelle.minCol) &&
                                                    neu.InRange(m_Huelle.maxRow, m_Huelle.maxCol)));
        // (The marks alone change: the cells keep no selection of their own.)
        if (!bAllesInNeu && m_nAusgewaehlt > 0) {
            // A copy, so the loop limits hold whatever SetzeAuswahl does to m_Huelle.
            const CCellRange h = m_Huelle;
            const int r1 = std::min(h.maxRow, m_nRows - 1), c1 = std::min(h.maxCol, m_nCols - 1);
            for (int r = std::max(0, h.minRow); r <= r1; ++r) {
                unsigned char* marken = AuswahlZeile(r);
                for (int c = std::max(0, h.minCol); c <= c1; ++c) {
                    if (!marken[c] || (bNeuGueltig && neu.InRange(r, c)))
                        continue;
                    SetzeAuswahl(r, c, false);
                    neuZeichnen(r, c);
                }
            }
        }
        if (!(m_bListMode && m_bSingleRowSelection)) {
            if (bNegativ)
                return;
            // Saved cells outside the new range were cleared just above and return here. A
            // position without a cell object gets no mark.
            for (const CCellID& z : m_PrevSelectedCellMap)
                if (IsValid(z)) {
                    if (GetCell(z.row, z.col))
                        SetzeAuswahl(z.row, z.col, true);
                    neuZeichnen(z.row, z.col);
                }
        }
    }
    if (bNegativ)
        return;
    // This also stops a grid that has nothing but fixed rows: with 2 rows, both fixed, a last row
    // of 1 was raised to 2 and is no longer below m_nRows.
    if (nMaxRow < m_nRows && nMaxCol < m_nCols && nMaxRow >= nMinRow && nMaxCol >= nMinCol) {
        // The marks and the count directly (this loop covers whole blocks); the range that
        // holds the selection grows by the block once.
        const unsigned char nSoll = bSelectCells ? 1 : 0;
        size_t nGesetzt = 0, nGeloescht = 0;
        for (int r = nMinRow; r <= nMaxRow; ++r) {
            const auto& zeile = m_RowData[size_t(r)];
            unsigned char* marken = AuswahlZeile(r);
            for (int c = nMinCol; c <= nMaxCol; ++c) {
                // Skipping cells already in the wanted state makes both counters hold real changes
                // only; otherwise m_nAusgewaehlt would drift from the marks.
                if (marken[c] == nSoll || !zeile[size_t(c)])
                    continue;
                marken[c] = nSoll;
                ++(bSelectCells ? nGesetzt : nGeloescht);
                neuZeichnen(r, c);
            }
        }
        if (nGesetzt) {
            // Example: rows 2-3, columns 1-2 joined with rows 5-6, columns 0-1 give rows 2-6,
            // columns 0-2.
            m_Huelle = m_nAusgewaehlt == 0
                           ? neu
                           : CCellRange(std::min(m_Huelle.minRow, nMinRow), std::min(m_Huelle.minCol, nMinCol),
                                        std::max(m_Huelle.maxRow, nMaxRow), std::max(m_Huelle.maxCol, nMaxCol));
            m_nAusgewaehlt += nGesetzt;
        }
        // Deselecting does not narrow m_Huelle unless nothing is left; GetSelectionBounds tightens
        // it later.
        m_nAusgewaehlt -= nGeloescht;
        if (m_nAusgewaehlt == 0)
            m_Huelle = CCellRange();
    }
}

void CGridModell::ClearSelection()
{
    // Without this the saved cells would reappear at the next SetSelectedRange that selects.
    m_PrevSelectedCellMap.clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

void CGridModell::BehalteAuswahl(bool bMitStrg)
{
    // A snapshot taken before a new block starts, so a block that grows and shrinks again leaves
    // the earlier cells selected.
    m_PrevSelectedCellMap.clear();
    if (bMitStrg)
        m_PrevSelectedCellMap = AusgewaehlteZellen();
}

void CGridModell::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    SetSelectedRange(m_nFixedRows, m_nFixedCols, m_nRows - 1, m_nCols - 1);
}

void CGridModell::SelectCellBlock(CCellID cur, BOOL bForce, BOOL bSelect)
{
    if (!m_bEnableSelection || !IsValid(cur) || cur.row < m_nFixedRows || cur.col < m_nFixedCols)
        return;
    if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = cur;
    // The anchor may lie on any side of cur: anchor (5,2) and cur (3,4) give rows 3-5, columns
    // 2-4.
    SetSelectedRange(std::min(m_SelectionStartCell.row, cur.row), std::min(m_SelectionStartCell.col, cur.col),
                     std::max(m_SelectionStartCell.row, cur.row), std::max(m_SelectionStartCell.col, cur.col), bForce,
                     bSelect);
}

void CGridModell::SelectRowBlock(CCellID cur, BOOL bForce, BOOL bSelect)
{
    // The column is not checked against the fixed ones, so a cell in a row header can select its
    // row.
    if (!m_bEnableSelection || !IsValid(cur) || cur.row < m_nFixedRows)
        return;
    if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = cur;
    // With single rows in list mode the anchor has no say; just the row of cur is passed on.
    if (m_bListMode && m_bSingleRowSelection)
        SetSelectedRange(cur.row, m_nFixedCols, cur.row, m_nCols - 1, bForce, bSelect);
    else
        SetSelectedRange(std::min(m_SelectionStartCell.row, cur.row), m_nFixedCols,
                         std::max(m_SelectionStartCell.row, cur.row), m_nCols - 1, bForce, bSelect);
}

void CGridModell::SelectColumnBlock(CCellID cur, BOOL bForce, BOOL bSelect)
{
    if (!m_bEnableSelection || !IsValid(cur) || cur.col < m_nFixedCols)
        return;
    if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = cur;
    if (m_bSingleColSelection)
        SetSelectedRange(m_nFixedRows, cur.col, m_nRows - 1, cur.col, bForce, bSelect);
    else
        SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, cur.col), m_nRows - 1,
                         std::max(m_SelectionStartCell.col, cur.col), bForce, bSelect);
}

void CGridModell::ExtendSelection(CCellID cur)
{
    // In other modes the selection stays as it is.
    switch (m_MouseMode) {
    case MM_SELECT_ALL:
        SelectAllCells();
        break;
    case MM_SELECT_COLUMNS:
        SelectColumnBlock(cur);
        break;
    case MM_SELECT_ROWS:
        SelectRowBlock(cur);
        break;
    case MM_SELECT_CELLS:
        SelectCellBlock(cur);
        break;
    default:
        break;
    }
}

std::vector<CCellID> CGridModell::AusgewaehlteZellen() const
{
    std::vector<CCellID> a;
    if (m_nAusgewaehlt == 0)
        return a;
    a.reserve(m_nAusgewaehlt);
    // The limits are cut to the present grid size. The result is ordered by row, then by column.
    const int r1 = std::min(m_Huelle.maxRow, m_nRows - 1), c1 = std::min(m_Huelle.maxCol, m_nCols - 1);
    for (int r = std::max(0, m_Huelle.minRow); r <= r1; ++r) {
        const unsigned char* marken = AuswahlZeile(r);
        for (int c = std::max(0, m_Huelle.minCol); c <= c1; ++c)
            if (marken[c])
                a.emplace_back(r, c);
    }
    return a;
}

CCellRange CGridModell::GetSelectionBounds() const
{
    // Starts inverted, so the first marked cell sets all four limits. With nothing selected it is
    // returned like this, and callers have to test for it.
    CCellRange r(m_nRows, m_nCols, -1, -1);
    if (m_nAusgewaehlt == 0)
        return r;
    // every cell of the range selected: it is the range
    if (m_Huelle.IsValid() && m_Huelle.maxRow < m_nRows && m_Huelle.maxCol < m_nCols &&
        size_t(m_Huelle.maxRow - m_Huelle.minRow + 1) * size_t(m_Huelle.maxCol - m_Huelle.minCol + 1) == m_nAusgewaehlt)
        return m_Huelle;
    const int r1 = std::min(m_Huelle.maxRow, m_nRows - 1), c1 = std::min(m_Huelle.maxCol, m_nCols - 1);
    for (int zr = std::max(0, m_Huelle.minRow); zr <= r1; ++zr) {
        const unsigned char* marken = AuswahlZeile(zr);
        for (int c = std::max(0, m_Huelle.minCol); c <= c1; ++c)
            if (marken[c]) {
                r.minRow = std::min(r.minRow, zr);
                r.minCol = std::min(r.minCol, c);
                r.maxRow = std::max(r.maxRow, zr);
                r.maxCol = std::max(r.maxCol, c);
            }
    }
    // Written from a const method: m_Huelle is narrowed to the exact range, so later scans cover
    // less.
    if (r.IsValid())
        m_Huelle = r; // the exact range from now on
    return r;
}
