/*
 * Carries cell texts to and from the clipboard as plain text, with tabs between columns and line
 * breaks between rows; hidden rows and columns are passed over in both directions. Copying walks
 * the bounding range of the selection, and cutting is a copy followed by emptying the selected
 * cells. Pasting picks a target cell, hands over to an open line edit if there is one, and
 * otherwise splits the text and writes it to the right and downwards from the target.
 */
#include "controls/grid/GridModell.h"

#include "platform/fenster/Zwischenablage.h"

#include <QLineEdit>
#include <algorithm>

namespace
{
// Pasted lines are split at "\n" only, so the last field of a "\r\n" line still carries its "\r";
// trimming removes it: " 12\r" becomes "12". A blank field becomes empty.
std::string Getrimmt(const std::string& s)
{
    const char* ws = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// Asks for the cells of a row ahead of their use: the loops over whole blocks (select
// all, copy) otherwise wait on every cell object.
void Vorladen(const std::vector<std::vector<std::unique_ptr<CGridCellBase>>>& daten, int r, int c0, int c1)
{
    // The caller asks three rows ahead and so runs past the last row near the end of the block.
    if (r < 0 || size_t(r) >= daten.size())
        return;
    const auto& zeile = daten[size_t(r)];
    // A prefetch is only a hint and does not fault on a null pointer, so empty cells need no test.
    for (int c = std::max(0, c0); c <= c1 && size_t(c) < zeile.size(); ++c)
        __builtin_prefetch(zeile[size_t(c)].get());
}
} // namespace

// ---------------------------------------------------------------------------------------
// Clipboard text

std::string CGridModell::GetKopierText() const
{
    const CCellRange sel = GetSelectionBounds();
    if (!sel.IsValid() || sel.maxRow >= m_nRows || sel.maxCol >= m_nCols)
        return {};
    std::string s;
    // Eight characters per selected cell is a guess that saves reallocations; longer texts still
    // fit, as the string grows.
    s.reserve(m_nAusgewaehlt * 8);
    bool bErsteZeile = true;
    for (int r = sel.minRow; r <= sel.maxRow; ++r) {
        Vorladen(m_RowData, r + 3, sel.minCol, sel.maxCol);
        if (m_arRowHeights[size_t(r)] == 0)
            continue;
        if (!bErsteZeile)
            s += "\r\n";
        bErsteZeile = false;
        bool bErstes = true;
        for (int c = sel.minCol; c <= sel.maxCol; ++c) {
            if (m_arColWidths[size_t(c)] == 0)
                continue;
            if (!bErstes)
                s += '\t';
            bErstes = false;
            // The tab is already written, so an unselected cell inside the bounds leaves an empty
            // field and the columns stay aligned. With A at (1,1) and B at (2,2) selected, the
            // text is "A\t\r\n\tB".
            if (!AuswahlZeile(r)[c])
                continue;
            if (const CGridCellBase* p = m_RowData[size_t(r)][size_t(c)].get())
                s += p->GetTextStr();
        }
    }
    return s;
}

void CGridModell::CutSelectedText()
{
    if (!m_bEditable)
        return;
    for (const CCellID& z : AusgewaehlteZellen())
        ChangeItemText(z.row, z.col, "");
}

BOOL CGridModell::PasteTextFromClipboard(CCellID cell, const std::string& text, BOOL bSelectMode)
{
    if (!IsValid(cell) || !IsCellEditable(cell.row, cell.col) || IsCellFixed(cell.row, cell.col))
        return FALSE;
    // Lines at "\n"; one empty piece after the last break is the end of the text, not a
    // line (spreadsheets end what they copy with a break).
    std::vector<std::string_view> zeilen;
    // The lines are views into text, not copies, and stay usable because text outlives them.
    const std::string_view alles(text);
    size_t nStart = 0;
    while (true) {
        const size_t n = alles.find('\n', nStart);
        if (n == std::string_view::npos) {
            // "a\nb\n" gives two lines. An empty text still gives one empty line, which empties
            // the target cell.
            if (nStart < alles.size() || zeilen.empty())
                zeilen.push_back(alles.substr(nStart));
            break;
        }
        zeilen.push_back(alles.substr(nStart, n - nStart));
        nStart = n + 1;
    }
    int nRowOffset = 0, nMaxRow = -1, nMaxCol = -1;
    for (const std::string_view zeile : zeilen) {
        int nZielRow = cell.row + nRowOffset;
        // The offset grows along with the row, so later lines continue below the hidden one: from
        // row 2 with row 3 hidden, three lines land in rows 2, 4 and 5.
        while (nZielRow < m_nRows && m_arRowHeights[size_t(nZielRow)] == 0) {
            ++nZielRow;
            ++nRowOffset;
        }
        if (nZielRow >= m_nRows)
            break; // the rest lies below the grid
        int nColOffset = 0;
        size_t a = 0;
        while (true) {
            const size_t e = zeile.find('\t', a);
            const std::string feld(zeile.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
            int nZielCol = cell.col + nColOffset;
            while (nZielCol < m_nCols && m_arColWidths[size_t(nZielCol)] == 0) {
                ++nZielCol;
                ++nColOffset;
            }
            // Fields beyond the right edge are dropped; the next line starts again at the target
            // column.
            if (nZielCol >= m_nCols || nZielRow >= m_nRows)
                break;
            ChangeItemText(nZielRow, nZielCol, Getrimmt(feld).c_str());
            SetItemState(nZielRow, nZielCol, GetItemState(nZielRow, nZielCol) & ~GCS_SELECTED);
            nMaxRow = std::max(nMaxRow, nZielRow);
            nMaxCol = std::max(nMaxCol, nZielCol);
            ++nColOffset;
            if (e == std::string_view::npos)
                break;
            a = e + 1;
        }
        ++nRowOffset;
    }
    if (bSelectMode) {
        // nMaxRow is still -1 if no cell was written, for example when the target column and all
        // columns right of it are hidden.
        if (nMaxRow >= 0 && IsValid(cell))
            SetSelectedRange(cell.row, cell.col, nMaxRow, nMaxCol, TRUE);
    } else {
        ClearSelection();
        Refresh();
    }
    return TRUE;
}

void CGridModell::KopiereInZwischenablage(const std::string& text)
{
    SetzeZwischenablageText(text);
}

std::string CGridModell::HoleAusZwischenablage() const
{
    return HoleZwischenablageText();
}

bool CGridModell::ZwischenablageHatText() const
{
    return !HoleZwischenablageText().empty();
}

bool CGridModell::KannEinfuegen() const
{
    return IsValid(m_idCurrentCell) && IsCellEditable(m_idCurrentCell.row, m_idCurrentCell.col) &&
           ZwischenablageHatText();
}

void CGridModell::OnEditCopy()
{
    const std::string s = GetKopierText();
    // Without a valid selection the clipboard keeps what it held.
    if (GetSelectionBounds().IsValid())
        KopiereInZwischenablage(s);
}

void CGridModell::OnEditCut()
{
    if (!m_bEditable)
        return;
    // The copy has to come first, since CutSelectedText empties the very texts it reads.
    OnEditCopy();
    CutSelectedText();
}

void CGridModell::OnEditPaste()
{
    if (!m_bEditable)
        return;
    // The target is the top left of the selection, failing that the current cell, and failing that
    // the first scrolled cell in view.
    const CCellRange sel = GetSelectionBounds();
    CCellID ziel;
    if (sel.IsValid() && IsValid(sel.GetTopLeft()))
        ziel = sel.GetTopLeft();
    else {
        ziel = m_idCurrentCell;
        if (!IsValid(ziel))
            ziel = GetTopLeftScrollCell();
        if (!IsValid(ziel))
            return;
    }
    CGridCellBase* p = GetCell(ziel.row, ziel.col);
    // A line edit open in the target cell takes the paste at its caret, and no other cell is
    // written.
    if (p && p->IsEditing())
        if (auto* pEdit = qobject_cast<QLineEdit*>(p->GetEditWnd())) {
            pEdit->paste();
            return;
        }
    if (!ZwischenablageHatText())
        return;
    PasteTextFromClipboard(ziel, HoleAusZwischenablage(), TRUE);
}

void CGridModell::OnEditSelectAll()
{
    // The two notifications name different cells: the one last clicked before the change, the
    // current one after it.
    NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GN_SELCHANGING);
    SelectAllCells();
    NotifyOwner(m_idCurrentCell.row, m_idCurrentCell.col, GN_SELCHANGED);
}
