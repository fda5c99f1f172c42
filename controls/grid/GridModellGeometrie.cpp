/*
 * Converts between cells, pixels and scroll positions, and fits column and row sizes to their
 * content. Scroll positions are pixels, but the view begins with a whole row and column, which
 * GetTopLeftScrollCell derives from the positions and caches in m_idTopLeftCell. Code that changes
 * sizes or positions has to reset that cache, as UpdateScrollBars and SetScrollPos32 do. Scroll
 * commands for both axes pass through Blaettere to Schritt, and EnsureCellVisible is built from
 * such single steps.
 */
#include "controls/grid/GridModell.h"

#include <algorithm>

// The highest scroll position: the range's maximum less the page, 0 without a range.
static int MaxPos(int nMax, int nPage)
{
    // nMax is the last pixel, not the size: 1000 pixels of content give 999, and with a page of
    // 300 the highest position is 700.
    return nMax > 0 ? std::max(0, nMax - nPage + 1) : 0;
}

namespace
{
// Sum of the first n sizes.
long long Summe(const std::vector<int>& groessen, int n)
{
    // Summed in 64 bits, as many large sizes can exceed an int. n must not be greater than the
    // number of sizes.
    long long s = 0;
    for (int i = 0; i < n; ++i)
        s += groessen[size_t(i)];
    return s;
}

// The row or column under position p of one axis; -1 outside.
int IndexAnPosition(int p, BOOL bAllowFixed, int nFixed, int nTop, const std::vector<int>& groessen)
{
    const int nAnzahl = int(groessen.size());
    const long long nFixedGroesse = Summe(groessen, nFixed);
    if (p < 0 || (!bAllowFixed && p < nFixedGroesse))
        return -1;
    // Fixed cells stay in place and count from 0. Behind them the count starts at nTop, since what
    // lies between has been scrolled out. With sizes 40, 50, 60, 70, one fixed and nTop 2,
    // position 45 gives index 2.
    const bool bFest = p < nFixedGroesse;
    long long x = bFest ? 0 : nFixedGroesse;
    const int nEnde = bFest ? nFixed : nAnzahl;
    int i = bFest ? 0 : nTop;
    for (; i < nEnde; ++i) {
        x += groessen[size_t(i)];
        // Hidden entries add 0 and so can never be the one that passes p. If none does, i reaches
        // nEnde and the result is -1.
        if (x > p)
            break;
    }
    return i >= 0 && i < nEnde ? i : -1;
}

// The first scrolling row or column at a scroll position: passes whole ones while their
// sum stays below the position, stopping at the last.
int ErsteBeiPosition(int nPos, int nFixed, const std::vector<int>& groessen)
{
    // Sizes 40, 50, 60, 70 with one fixed: position 50 gives index 2, position 51 already gives 3.
    // An entry that is partly scrolled away is thus skipped. If all entries are fixed the result
    // equals nFixed, which is not a valid index.
    int i = nFixed;
    long long n = 0;
    while (n < nPos && i < int(groessen.size()) - 1)
        n += groessen[size_t(i++)];
    return i;
}

// Origin of row or column i on one axis; false when it is scrolled out before nTop.
bool Ursprung(int i, int nFixed, int nTop, const std::vector<int>& groessen, long long& o)
{
    if (i >= nFixed && i < nTop)
        return false;
    if (i < nFixed)
        o = Summe(groessen, i);
    else {
        // Only entries from nTop on take up space: for the sizes 40, 50, 60, 70, one fixed and
        // nTop 2, index 3 begins at 40 + 60 = 100.
        o = Summe(groessen, nFixed);
        for (int k = nTop; k < i; ++k)
            o += groessen[size_t(k)];
    }
    return true;
}
} // namespace

int CGridModell::GetFixedColumnWidth() const
{
    return int(Summe(m_arColWidths, m_nFixedCols));
}

int CGridModell::GetFixedRowHeight() const
{
    return int(Summe(m_arRowHeights, m_nFixedRows));
}

long long CGridModell::GetVirtualWidth() const
{
    return Summe(m_arColWidths, m_nCols);
}

long long CGridModell::GetVirtualHeight() const
{
    return Summe(m_arRowHeights, m_nRows);
}

// ---------------------------------------------------------------------------------------
// Geometry

void CGridModell::SetzeFlaeche(int nBreite, int nHoehe, int nBalken)
{
    m_bFenster = true;
    m_szFlaeche = CSize(std::max(0, nBreite), std::max(0, nHoehe));
    m_nBalken = std::max(0, nBalken);
    // A first value that assumes no horizontal bar. It stands if UpdateScrollBars returns early
    // because drawing is off.
    m_szClient = CSize(std::max(0, m_szFlaeche.cx - m_nBalken), m_szFlaeche.cy);
    UpdateScrollBars();
}

CCellID CGridModell::GetTopLeftScrollCell(BOOL bForce)
{
    // The cached cell is used until someone resets it or bForce asks for a new calculation.
    if (m_idTopLeftCell.row >= 0 && m_idTopLeftCell.col >= 0 && !bForce)
        return m_idTopLeftCell;
    m_idTopLeftCell = CCellID(ErsteBeiPosition(m_nVScrollPos, m_nFixedRows, m_arRowHeights),
                              ErsteBeiPosition(m_nHScrollPos, m_nFixedCols, m_arColWidths));
    return m_idTopLeftCell;
}

CCellRange CGridModell::GetVisibleScrollRange(CRect* pVisRect)
{
    const CRect client = GetClientRect();
    const CCellID tl = GetTopLeftScrollCell();
    long long nUnten = GetFixedRowHeight();
    int r = tl.row;
    for (; r < m_nRows; ++r) {
        nUnten += m_arRowHeights[size_t(r)];
        // The row that reaches the lower edge still counts, even if it is cut off. With a fixed
        // height of 20, rows of 30 and a client height of 100, the sums 50, 80, 110 make three
        // rows visible.
        if (nUnten >= client.bottom)
            break;
    }
    // When the rows end before the edge, r is one too far. Without scrolling rows the range comes
    // out inverted, so callers check it with IsValid.
    const int nMaxRow = std::min(r, m_nRows - 1);
    long long nRechts = GetFixedColumnWidth();
    int c = tl.col;
    for (; c < m_nCols; ++c) {
        nRechts += m_arColWidths[size_t(c)];
        if (nRechts >= client.right)
            break;
    }
    const int nMaxCol = std::min(c, m_nCols - 1);
    if (pVisRect)
        *pVisRect = CRect(0, 0, int(std::min<long long>(nRechts, client.right)),
                          int(std::min<long long>(nUnten, client.bottom)));
    return CCellRange(tl.row, tl.col, nMaxRow, nMaxCol);
}

BOOL CGridModell::GetCellOrigin(int nRow, int nCol, CPoint* p)
{
    if (!IsValid(nRow, nCol) || !p)
        return FALSE;
    const CCellID tl = GetTopLeftScrollCell();
    long long x = 0, y = 0;
    // A cell scrolled out at the top or left has no origin. One beyond the right or lower edge
    // does have one, so success does not mean the cell is on screen.
    if (!Ursprung(nCol, m_nFixedCols, tl.col, m_arColWidths, x) ||
        !Ursprung(nRow, m_nFixedRows, tl.row, m_arRowHeights, y))
        return FALSE;
    // far beyond the window: clamp so the pixel arithmetic cannot overflow
    p->x = int(std::min<long long>(x, 1LL << 30));
    p->y = int(std::min<long long>(y, 1LL << 30));
    return TRUE;
}

BOOL CGridModell::GetCellRect(int nRow, int nCol, CRect* pRect)
{
    CPoint o;
    if (!pRect || !GetCellOrigin(nRow, nCol, &o))
        return FALSE;
    pRect->left = o.x;
    pRect->top = o.y;
    // Right and bottom are the last pixel inside the cell; a hidden column gives a right edge one
    // less than the left.
    pRect->right = o.x + m_arColWidths[size_t(nCol)] - 1;
    pRect->bottom = o.y + m_arRowHeights[size_t(nRow)] - 1;
    return TRUE;
}

CPoint CGridModell::CellRelativePoint(int nRow, int nCol, CPoint pt)
{
    CPoint o;
    if (!GetCellOrigin(nRow, nCol, &o))
        return CPoint(-1, -1);
    return CPoint(pt.x - o.x, pt.y - o.y);
}

CCellID CGridModell::CellFromPoint(CPoint pt, BOOL bAllowFixed)
{
    const CCellID tl = GetTopLeftScrollCell();
    // Row and column are found independently, so one of them may be -1 while the other is valid.
    return CCellID(IndexAnPosition(pt.y, bAllowFixed, m_nFixedRows, tl.row, m_arRowHeights),
                   IndexAnPosition(pt.x, bAllowFixed, m_nFixedCols, tl.col, m_arColWidths));
}

BOOL CGridModell::IsCellVisible(int nRow, int nCol)
{
    if (!m_bFenster)
        return FALSE;
    CPoint o;
    if (!GetCellOrigin(nRow, nCol, &o))
        return FALSE;
    const CRect c = GetClientRect();
    // Only the upper left corner has to be in the client area; a cell cut off on the right or at
    // the bottom counts as visible.
    return o.x >= c.left && o.x < c.right && o.y >= c.top && o.y < c.bottom;
}

// ---------------------------------------------------------------------------------------
// Scrolling

void CGridModell::UpdateScrollBars()
{
    // Reset even when the function returns early, because sizes may have changed while drawing was
    // off.
    m_idTopLeftCell = CCellID();
    if (!m_bAllowDraw || !m_bFenster)
        return;
    // the vertical bar always shows (disabled while there is nothing to scroll)
    int nVisW = m_szFlaeche.cx - m_nBalken - GetFixedColumnWidth();
    int nVisH = m_szFlaeche.cy - GetFixedRowHeight();
    const long long nHoehe = GetVirtualHeight() - GetFixedRowHeight();
    const long long nBreite = GetVirtualWidth() - GetFixedColumnWidth();
    m_nBarState = 2;
    if (nVisW <= 0 || nVisH <= 0) {
        m_nVScrollMax = m_nHScrollMax = m_nVScrollPage = m_nHScrollPage = 0;
    } else {
        // The width decides first. It can, because room for the vertical bar is always taken off;
        // the horizontal bar then costs height, which may in turn make the rows need scrolling.
        if (nBreite > nVisW)
            nVisH -= m_nBalken;
        const auto kappe = [](long long n) { return int(std::min<long long>(n, 0x3FFFFFFF)); };
        // The maximum is the last pixel, hence - 1; 0 stands for nothing to scroll.
        m_nVScrollMax = nHoehe > nVisH && nVisH > 0 ? kappe(nHoehe - 1) : 0;
        m_nHScrollMax = nBreite > nVisW ? kappe(nBreite - 1) : 0;
        m_nVScrollPage = m_nVScrollMax ? std::max(1, nVisH) : 0;
        m_nHScrollPage = m_nHScrollMax ? nVisW : 0;
        if (m_nHScrollMax)
            m_nBarState |= 1;
    }
    // An area of 800 by 600 with bars of 16 leaves 784 by 584 with the horizontal bar and 784 by
    // 600 without it.
    m_szClient = CSize(std::max(0, m_szFlaeche.cx - m_nBalken),
                       std::max(0, m_szFlaeche.cy - ((m_nBarState & 1) ? m_nBalken : 0)));
    // keep the positions inside the new ranges
    m_nHScrollPos = std::clamp(m_nHScrollPos, 0, MaxPos(m_nHScrollMax, m_nHScrollPage));
    m_nVScrollPos = std::clamp(m_nVScrollPos, 0, MaxPos(m_nVScrollMax, m_nVScrollPage));
    BalkenGeaendert();
}

BOOL CGridModell::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    m_idTopLeftCell = CCellID();
    const int nMax = nBar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax;
    const int nPage = nBar == SB_HORZ ? m_nHScrollPage : m_nVScrollPage;
    // A position out of range is moved to the nearest valid one rather than refused, and the
    // function still returns TRUE.
    nPos = std::clamp(nPos, 0, MaxPos(nMax, nPage));
    (nBar == SB_HORZ ? m_nHScrollPos : m_nVScrollPos) = nPos;
    BalkenGeaendert();
    return TRUE;
}

namespace
{
struct SAchse {
    // A reference: Schritt takes the struct by value and still changes the model's own scroll
    // position.
    int& pos;
    int max, page, fixed, count, client, fixedSize;
    const std::vector<int>& size;
    int tl;
};

// One scroll command on one axis; true when the position changed.
bool Schritt(SAchse a, int nCode, int nThumb)
{
    const int nAlt = a.pos;
    const int nMaxPos = MaxPos(a.max, a.page);
    int nNeu = nAlt;
    switch (nCode) {
    case SB_LINEUP:
        if (nAlt > 0 && a.tl > a.fixed) {
            int i = a.tl - 1;
            // Hidden entries have size 0 and would not move the position, so the step looks for
            // the next one with a size.
            while (i > a.fixed && a.size[size_t(i)] == 0)
                --i;
            nNeu = std::max(0, nAlt - a.size[size_t(i)]);
        }
        break;
    case SB_LINEDOWN:
        if (nAlt < nMaxPos && a.tl >= 0 && a.tl < a.count) {
            // Sizes 40, 50, 0, 70, 80, one fixed, position 50: the top entry is the hidden index
            // 2. The step skips it, adds 70 and arrives at 120; adding the 0 would leave the view
            // stuck.
            int i = a.tl;
            while (i < a.count - 1 && a.size[size_t(i)] == 0)
                ++i;
            nNeu = nAlt + a.size[size_t(i)];
        }
        break;
    case SB_PAGEUP:
        // A page is the area next to the fixed cells, as those do not scroll.
        nNeu = std::max(0, nAlt - (a.client - a.fixedSize));
        break;
    case SB_PAGEDOWN:
        nNeu = std::min(nMaxPos, nAlt + std::max(0, a.client - a.fixedSize));
        break;
    case SB_TOP:
        nNeu = 0;
        break;
    case SB_BOTTOM:
        nNeu = nMaxPos;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nNeu = nThumb;
        break;
    default:
        break;
    }
    // Needed above all for thumb positions and the line step down, which are not limited before.
    nNeu = std::clamp(nNeu, 0, nMaxPos);
    a.pos = nNeu;
    return nNeu != nAlt;
}
} // namespace

bool CGridModell::Blaettere(bool bHorz, int nCode, int nThumb)
{
    // An open editor is closed first, as its cell is about to move.
    EndEditing();
    TitelTippVerbergen();
    // Taken before the step so that it can be compared with the new top cell below.
    const CCellID tl = GetTopLeftScrollCell();
    const bool b = bHorz ? Schritt({m_nHScrollPos, m_nHScrollMax, m_nHScrollPage, m_nFixedCols, m_nCols, m_szClient.cx,
                                    GetFixedColumnWidth(), m_arColWidths, tl.col},
                                   nCode, nThumb)
                         : Schritt({m_nVScrollPos, m_nVScrollMax, m_nVScrollPage, m_nFixedRows, m_nRows, m_szClient.cy,
                                    GetFixedRowHeight(), m_arRowHeights, tl.row},
                                   nCode, nThumb);
    if (b) {
        m_idTopLeftCell = CCellID();
        BalkenGeaendert();
        // Since the view starts at whole cells, dragging the thumb within one cell changes nothing
        // on screen and needs no repaint. Other commands repaint whenever the position changed.
        if (GetTopLeftScrollCell() != tl || (nCode != SB_THUMBTRACK && nCode != SB_THUMBPOSITION))
            Refresh();
    }
    return b;
}

bool CGridModell::OnHScroll(int nCode, int nThumb)
{
    // The horizontal codes have the same values as the vertical ones (SB_LINELEFT is SB_LINEUP,
    // SB_LINERIGHT is SB_LINEDOWN), so Schritt needs no cases of its own for them.
    return Blaettere(true, nCode, nThumb);
}

bool CGridModell::OnVScroll(int nCode, int nThumb)
{
    return Blaettere(false, nCode, nThumb);
}

void CGridModell::EnsureCellVisible(int nRow, int nCol)
{
    if (!m_bAllowDraw || !m_bFenster || !IsValid(nRow, nCol))
        return;
    // Every loop stops as soon as a step leaves the position where it was (all columns
    // hidden, no client area).
    const CCellRange vis = GetVisibleScrollRange();
    // vis keeps the range from before scrolling and serves to count the steps: with column 5 the
    // last one visible and column 8 wanted, up to three steps to the right follow. Hidden columns
    // cost no step, and fixed cells never need one.
    if (nCol >= m_nFixedCols) {
        for (int c = vis.maxCol + 1; c <= nCol; ++c)
            if (m_arColWidths[size_t(c)] > 0 && !OnHScroll(SB_LINERIGHT))
                break;
        for (int c = nCol; c < vis.minCol; ++c)
            if (m_arColWidths[size_t(c)] > 0 && !OnHScroll(SB_LINELEFT))
                break;
    }
    if (nRow >= m_nFixedRows) {
        for (int r = vis.maxRow + 1; r <= nRow; ++r)
            if (m_arRowHeights[size_t(r)] > 0 && !OnVScroll(SB_LINEDOWN))
                break;
        for (int r = nRow; r < vis.minRow; ++r)
            if (m_arRowHeights[size_t(r)] > 0 && !OnVScroll(SB_LINEUP))
                break;
    }
    CRect r;
    const CRect client = GetClientRect();
    // The target may still be cut off on the right, so scrolling goes on until it fits. It ends
    // when the column touches the fixed ones; a column wider than the window would otherwise be
    // pushed out of view.
    while (GetCellRect(nRow, nCol, &r) && r.right > client.right && r.left > GetFixedColumnWidth() &&
           IsHorzBarShown())
        if (!OnHScroll(SB_LINERIGHT))
            break;
    while (GetCellRect(nRow, nCol, &r) && r.bottom > client.bottom && r.top > GetFixedRowHeight())
        if (!OnVScroll(SB_LINEDOWN))
            break;
}

// ---------------------------------------------------------------------------------------
// Auto-fit

BOOL CGridModell::FitColumnWidth(int nCol, int nStyle, BOOL bResetScroll)
{
    if (nCol < 0 || nCol >= m_nCols)
        return FALSE;
    if (nStyle < 0)
        nStyle = m_nAutoSizeColumnStyle;
    // The style picks the rows that are measured: the header flag starts at row 0, the data flag
    // goes on to the last row. With neither, the loop is empty and the column gets width 0.
    const int nStart = (nStyle & GAS_HEADER) ? 0 : m_nFixedRows;
    const int nEnde = (nStyle & GAS_DATA) ? m_nRows - 1 : m_nFixedRows - 1;
    CDC dc;
    int nBreite = 0;
    for (int r = nStart; r <= nEnde; ++r) {
        if (m_arRowHeights[size_t(r)] == 0)
            continue;
        if (CGridCellBase* p = GetCell(r, nCol))
            nBreite = std::max(nBreite, p->GetCellExtent(&dc).cx);
    }
    // A width of 0 is how a hidden column is stored, so a column without any measured content
    // disappears.
    m_arColWidths[size_t(nCol)] = nBreite;
    // A caller that passes FALSE, for example to fit several columns in a row, has to call
    // UpdateScrollBars itself; until then the scroll ranges and the cached top cell belong to the
    // old widths.
    if (bResetScroll)
        UpdateScrollBars();
    return TRUE;
}

BOOL CGridModell::FitRowHeight(int nRow, BOOL bResetScroll)
{
    if (nRow < 0 || nRow >= m_nRows)
        return FALSE;
    CDC dc;
    int nHoehe = 0;
    // Cells in hidden columns are measured as well, unlike hidden rows in FitColumnWidth.
    for (int c = 0; c < m_nCols; ++c)
        if (CGridCellBase* p = GetCell(nRow, c))
            nHoehe = std::max(nHoehe, p->GetCellExtent(&dc).cy);
    m_arRowHeights[size_t(nRow)] = nHoehe;
    if (bResetScroll)
        UpdateScrollBars();
    return TRUE;
}
