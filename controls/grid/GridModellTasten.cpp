/*
 * Turns header clicks and key presses into selection, focus and scroll changes of the grid.
 * OnKeyDown runs the Ctrl commands first, then works out the target cell in a local copy, and only
 * a valid target that differs from the current cell goes on to the selection and the focus. OnChar
 * opens the cell editor with the typed character. Modifiers are read from m_nTasten, so it has to
 * be up to date before either is called.
 */
#include "controls/grid/GridModell.h"

#include <algorithm>

void CGridModell::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell) || !m_bFixedColumnSelection)
        return;
    // A header cell that also lies in a fixed column is the corner and selects everything: with
    // m_nFixedCols = 1, column 0 gives MM_SELECT_ALL and column 1 gives MM_SELECT_COLUMNS.
    m_MouseMode = cell.col < m_nFixedCols ? MM_SELECT_ALL : MM_SELECT_COLUMNS;
    ExtendSelection(cell);
}

void CGridModell::OnFixedColumnClick(CCellID& cell)
{
    if (!IsValid(cell) || !m_bFixedRowSelection)
        return;
    m_MouseMode = cell.row < m_nFixedRows ? MM_SELECT_ALL : MM_SELECT_ROWS;
    ExtendSelection(cell);
}

// ---------------------------------------------------------------------------------------
// Keyboard

void CGridModell::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (!IsValid(m_idCurrentCell))
        return;
    const bool bShift = m_nTasten & MK_SHIFT, bCtrl = m_nTasten & MK_CONTROL;
    // The letter commands and Ctrl+Insert do not return here; they match no branch of the key
    // chain below and leave through its last else. Ctrl+Home and Ctrl+End pass through the switch
    // untouched and are handled in the chain.
    if (bCtrl) {
        switch (nChar) {
        case 'A':
            OnEditSelectAll();
            break;
        case 'X':
            OnEditCut();
            break;
        case VK_INSERT:
        case 'C':
            OnEditCopy();
            break;
        case 'V':
            OnEditPaste();
            break;
        default:
            break;
        }
    }
    if (bShift && !bCtrl && nChar == VK_INSERT) {
        OnEditPaste();
        return;
    }
    if (!IsValid(m_idCurrentCell)) // a command above may have changed the grid
        return;

    CCellID next = m_idCurrentCell;
    bool bZeilenwechsel = false;
    // -1 means no scroll, since 0 is itself a scroll code (SB_LINEUP, SB_LINELEFT); hence the >= 0
    // tests below.
    int nHScroll = -1, nVScroll = -1; // the line scroll that fits the key
    // Width 0 marks a hidden column. The bound m_nCols - 1 keeps the result a usable index even
    // when all columns are hidden. With one fixed column and widths 20, 0, 0, 50 the result is 3.
    const auto ersteSpalte = [&] {
        int c = m_nFixedCols;
        while (c < m_nCols - 1 && m_arColWidths[size_t(c)] == 0)
            ++c;
        return c;
    };
    const auto letzteSpalte = [&] {
        int c = m_nCols - 1;
        while (c > m_nFixedCols && m_arColWidths[size_t(c)] == 0)
            --c;
        return c;
    };
    const bool bTab = nChar == VK_TAB;
    if (nChar == VK_DELETE) {
        CutSelectedText();
        return;
    } else if (nChar == VK_RIGHT || (bTab && !bShift)) {
        int c = next.col + 1;
        while (c < m_nCols && m_arColWidths[size_t(c)] == 0)
            ++c;
        if (c < m_nCols) {
            next.col = c;
            // At the last visible column only Tab goes on to the next visible row; the right arrow
            // leaves next unchanged and the comparison further down ends the call.
            nHScroll = SB_LINERIGHT;
        } else if (bTab && next.row < m_nRows - 1) {
            int r = next.row + 1;
            while (r < m_nRows && m_arRowHeights[size_t(r)] == 0)
                ++r;
            if (r < m_nRows) {
                next.row = r;
                next.col = ersteSpalte();
                bZeilenwechsel = true;
            }
        }
    } else if (nChar == VK_LEFT || (bTab && bShift)) {
        int c = next.col - 1;
        while (c >= m_nFixedCols && m_arColWidths[size_t(c)] == 0)
            --c;
        if (c >= m_nFixedCols) {
            next.col = c;
            nHScroll = SB_LINELEFT;
        } else if (bTab && next.row > m_nFixedRows) {
            int r = next.row - 1;
            while (r >= m_nFixedRows && m_arRowHeights[size_t(r)] == 0)
                --r;
            if (r >= m_nFixedRows) {
                next.row = r;
                next.col = letzteSpalte();
                bZeilenwechsel = true;
            }
        }
    } else if (nChar == VK_UP) {
        int r = next.row - 1;
        while (r >= m_nFixedRows && m_arRowHeights[size_t(r)] == 0)
            --r;
        if (r >= m_nFixedRows) {
            next.row = r;
            nVScroll = SB_LINEUP;
        }
    } else if (nChar == VK_DOWN) {
        int r = next.row + 1;
        while (r < m_nRows && m_arRowHeights[size_t(r)] == 0)
            ++r;
        if (r < m_nRows) {
            next.row = r;
            nVScroll = SB_LINEDOWN;
        }
    } else if (nChar == VK_PRIOR || nChar == VK_NEXT) {
        const int nAlt = GetTopLeftScrollCell().row;
        OnVScroll(nChar == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN);
        // The cell moves by as many rows as the view really scrolled: if the top row goes from 10
        // to 4, row 12 becomes row 6. A view that did not move is already at its end, so the cell
        // jumps to the first unfixed or the last row.
        const int nBewegt = GetTopLeftScrollCell().row - nAlt;
        if (nChar == VK_PRIOR)
            next.row = nBewegt < 0 ? std::max(m_nFixedRows, next.row + nBewegt) : m_nFixedRows;
        else
            next.row = nBewegt > 0 ? std::min(m_nRows - 1, next.row + nBewegt) : m_nRows - 1;
    } else if (nChar == VK_HOME) {
        OnHScroll(SB_LEFT);
        next.col = ersteSpalte();
        if (bCtrl) {
            OnVScroll(SB_TOP);
            int r = m_nFixedRows;
            while (r < m_nRows - 1 && m_arRowHeights[size_t(r)] == 0)
                ++r;
            next.row = r;
        }
    } else if (nChar == VK_END) {
        OnHScroll(SB_RIGHT);
        next.col = letzteSpalte();
        if (bCtrl) {
            OnVScroll(SB_BOTTOM);
            int r = m_nRows - 1;
            while (r > m_nFixedRows && m_arRowHeights[size_t(r)] == 0)
                --r;
            next.row = r;
        }
    } else if (nChar == VK_F2) {
        // VK_LBUTTON lets the editor open with the caret behind the text and keep the arrow keys
        // for itself; other keys would select the text or end the edit on an arrow.
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
        return;
    } else
        return;

    if (next == m_idCurrentCell || !IsValid(next))
        return;
    // While a mouse action is under way the selection is left alone and only the focus moves.
    if (m_MouseMode == MM_IDLE) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = m_bListMode ? MM_SELECT_ROWS : MM_SELECT_CELLS;
        // Shift keeps the old start cell, so the selection stretches from there to next. Tab
        // resets it even with Shift, which there only means backwards.
        if (!bShift || bTab)
            m_SelectionStartCell = next;
        NotifyOwner(next.row, next.col, GN_SELCHANGING);
        ExtendSelection(next);
        NotifyOwner(next.row, next.col, GN_SELCHANGED);
        m_MouseMode = MM_IDLE;
    }
    SetFocusCell(next);
    if (!IsCellVisible(next.row, next.col)) {
        // A Tab into another row needs both directions: one line up or down, and sideways to the
        // end where the new row is entered.
        if (bZeilenwechsel) {
            OnVScroll(bShift ? SB_LINEUP : SB_LINEDOWN);
            OnHScroll(bShift ? SB_RIGHT : SB_LEFT);
        } else if (nHScroll >= 0)
            OnHScroll(nHScroll);
        else if (nVScroll >= 0)
            OnVScroll(nVScroll);
        EnsureCellVisible(next.row, next.col);
        Refresh();
    }
    EnsureCellVisible(next.row, next.col);
}

void CGridModell::OnChar(UINT nChar)
{
    if ((m_nTasten & MK_CONTROL) || m_MouseMode != MM_IDLE || nChar == VK_ESCAPE ||
        (nChar == VK_TAB && m_bHandleTabKey))
        return;
    if (!IsValid(m_idCurrentCell))
        return;
    // The last argument marks nChar as a character, because the codes overlap: 0x25 is '%' when
    // typed but VK_LEFT as a key.
    OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar, true);
}
