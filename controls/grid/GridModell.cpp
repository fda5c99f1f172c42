#include "controls/grid/GridModell.h"

#include "controls/SysFarben.h"
#include "platform/Uhr.h"
#include "platform/fenster/Zwischenablage.h"

#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <new>

namespace
{
std::string Getrimmt(const std::string& s)
{
    const char* ws = " \t\r\n\v\f";
    const size_t a = s.find_first_not_of(ws);
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}
} // namespace

// The highest scroll position: the range's maximum less the page, 0 without a range.
static int MaxPos(int nMax, int nPage)
{
    return nMax > 0 ? std::max(0, nMax - nPage + 1) : 0;
}

std::vector<int> GridSeitenanfaenge(const std::vector<int>& aHoehen, int nFixedRows, int nSeitenhoehe)
{
    std::vector<int> anfang;
    const int n = int(aHoehen.size());
    long long nSumme = 0;
    for (int r = std::max(0, nFixedRows); r < n; ++r) {
        const int h = aHoehen[size_t(r)];
        if (anfang.empty()) {
            anfang.push_back(r);
            nSumme = h;
            continue;
        }
        if (nSumme + h > nSeitenhoehe) {
            anfang.push_back(r);
            nSumme = h;
        } else
            nSumme += h;
    }
    if (anfang.empty())
        anfang.push_back(std::max(0, nFixedRows)); // a grid without rows prints one empty page
    return anfang;
}


namespace
{
// Asks for the cells of a row ahead of their use: the loops over whole blocks (select
// all, copy) otherwise wait on every cell object.
void Vorladen(const std::vector<std::vector<std::unique_ptr<CGridCellBase>>>& daten, int r, int c0, int c1)
{
    if (r < 0 || size_t(r) >= daten.size())
        return;
    const auto& zeile = daten[size_t(r)];
    for (int c = std::max(0, c0); c <= c1 && size_t(c) < zeile.size(); ++c)
        __builtin_prefetch(zeile[size_t(c)].get());
}

// Sum of the first n sizes.
long long Summe(const std::vector<int>& groessen, int n)
{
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
    const bool bFest = p < nFixedGroesse;
    long long x = bFest ? 0 : nFixedGroesse;
    const int nEnde = bFest ? nFixed : nAnzahl;
    int i = bFest ? 0 : nTop;
    for (; i < nEnde; ++i) {
        x += groessen[size_t(i)];
        if (x > p)
            break;
    }
    return i >= 0 && i < nEnde ? i : -1;
}

// The first scrolling row or column at a scroll position: passes whole ones while their
// sum stays below the position, stopping at the last.
int ErsteBeiPosition(int nPos, int nFixed, const std::vector<int>& groessen)
{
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
        o = Summe(groessen, nFixed);
        for (int k = nTop; k < i; ++k)
            o += groessen[size_t(k)];
    }
    return true;
}
} // namespace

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
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
    m_PrevSelectedCellMap.clear();
    m_bModified = FALSE;
}

CGridModell::~CGridModell() = default;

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

void CGridModell::DestroyCell(int nRow, int nCol)
{
    SetItemState(nRow, nCol, 0);
    m_RowData[size_t(nRow)][size_t(nCol)].reset();
}

BOOL CGridModell::SetRowCount(int nRows)
{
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
    if (nRows < m_nRows) {
        for (int r = nRows; r < m_nRows; ++r)
            for (int c = 0; c < m_nCols; ++c)
                DestroyCell(r, c);
        m_RowData.resize(size_t(nRows));
        m_arRowHeights.resize(size_t(nRows));
        m_nRows = nRows;
    } else {
        try {
            m_RowData.reserve(size_t(nRows));
            m_arRowHeights.reserve(size_t(nRows));
            for (int r = m_nRows; r < nRows; ++r) {
                std::vector<std::unique_ptr<CGridCellBase>> zeile(static_cast<size_t>(m_nCols));
                m_arRowHeights.push_back(m_cellDefault.GetHeight());
                m_RowData.push_back(std::move(zeile));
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
            m_arColWidths.resize(size_t(nCols), m_cellFixedColDef.GetWidth());
            for (auto& zeile : m_RowData)
                zeile.resize(size_t(nCols));
            m_nCols = nCols;
            for (int r = 0; r < m_nRows; ++r)
                for (int c = nAlt; c < nCols; ++c)
                    m_RowData[size_t(r)][size_t(c)].reset(CreateCell(r, c));
        } catch (const std::bad_alloc&) {
            bOk = FALSE;
        }
        if (m_arColWidths.size() < size_t(m_nCols))
            m_arColWidths.resize(size_t(m_nCols), m_cellFixedColDef.GetWidth());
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

BOOL CGridModell::SetzeFeste(bool bZeilen, int n)
{
    int& nFest = bZeilen ? m_nFixedRows : m_nFixedCols;
    if (n < 0)
        return FALSE;
    if (n == nFest)
        return TRUE;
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
    if (size_t(m_nAuswahlSpalten) == nSpalten) {
        m_aAuswahl.resize(nZeilen * nSpalten);
        return;
    }
    std::vector<unsigned char> neu(nZeilen * nSpalten);
    const size_t nAlt = size_t(m_nAuswahlSpalten);
    if (nAlt > 0) {
        const size_t nBleiben = std::min(nZeilen, m_aAuswahl.size() / nAlt), nBreite = std::min(nAlt, nSpalten);
        for (size_t r = 0; r < nBleiben; ++r)
            std::copy_n(m_aAuswahl.begin() + ptrdiff_t(r * nAlt), nBreite, neu.begin() + ptrdiff_t(r * nSpalten));
    }
    m_aAuswahl = std::move(neu);
    m_nAuswahlSpalten = m_nCols;
}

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
    return nCol < 0 || nCol >= m_nCols ? -1 : m_arColWidths[size_t(nCol)];
}

int CGridModell::GetRowHeight(int nRow) const
{
    return nRow < 0 || nRow >= m_nRows ? -1 : m_arRowHeights[size_t(nRow)];
}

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
    if (!m_bModified)
        for (auto& zeile : m_RowData)
            for (auto& p : zeile)
                if (p && (p->GetState() & GCS_MODIFIED))
                    p->SetState(p->GetState() & ~GCS_MODIFIED);
    if (!bAlt && m_bModified)
        SendeModified();
}

BOOL CGridModell::GetModified(int nRow, int nCol) const
{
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
    r.right++;
    r.bottom++;
    InvalidiereRect(r);
}

BOOL CGridModell::RedrawCell(int nRow, int nCol, CDC*)
{
    // The window repaints through its paint event, so a redraw is an invalidation.
    InvalidateCellRect(nRow, nCol);
    return TRUE;
}

void CGridModell::Refresh()
{
    if (m_bFenster && m_bAllowDraw)
        InvalidiereRect(GetClientRect());
}

// ---------------------------------------------------------------------------------------
// Geometry

void CGridModell::SetzeFlaeche(int nBreite, int nHoehe, int nBalken)
{
    m_bFenster = true;
    m_szFlaeche = CSize(std::max(0, nBreite), std::max(0, nHoehe));
    m_nBalken = std::max(0, nBalken);
    m_szClient = CSize(std::max(0, m_szFlaeche.cx - m_nBalken), m_szFlaeche.cy);
    UpdateScrollBars();
}

CCellID CGridModell::GetTopLeftScrollCell(BOOL bForce)
{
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
        if (nUnten >= client.bottom)
            break;
    }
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
    return o.x >= c.left && o.x < c.right && o.y >= c.top && o.y < c.bottom;
}

BOOL CGridModell::IsCellEditable(int nRow, int nCol) const
{
    return m_bEditable && IsValid(nRow, nCol) && !(GetItemState(nRow, nCol) & GCS_READONLY);
}

BOOL CGridModell::IsCellSelected(int nRow, int nCol) const
{
    return m_bEnableSelection && (GetItemState(nRow, nCol) & GCS_SELECTED);
}

// ---------------------------------------------------------------------------------------
// Scrolling

void CGridModell::UpdateScrollBars()
{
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
        if (nBreite > nVisW)
            nVisH -= m_nBalken;
        const auto kappe = [](long long n) { return int(std::min<long long>(n, 0x3FFFFFFF)); };
        m_nVScrollMax = nHoehe > nVisH && nVisH > 0 ? kappe(nHoehe - 1) : 0;
        m_nHScrollMax = nBreite > nVisW ? kappe(nBreite - 1) : 0;
        m_nVScrollPage = m_nVScrollMax ? std::max(1, nVisH) : 0;
        m_nHScrollPage = m_nHScrollMax ? nVisW : 0;
        if (m_nHScrollMax)
            m_nBarState |= 1;
    }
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
    nPos = std::clamp(nPos, 0, MaxPos(nMax, nPage));
    (nBar == SB_HORZ ? m_nHScrollPos : m_nVScrollPos) = nPos;
    BalkenGeaendert();
    return TRUE;
}

namespace
{
struct SAchse {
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
            while (i > a.fixed && a.size[size_t(i)] == 0)
                --i;
            nNeu = std::max(0, nAlt - a.size[size_t(i)]);
        }
        break;
    case SB_LINEDOWN:
        if (nAlt < nMaxPos && a.tl >= 0 && a.tl < a.count) {
            int i = a.tl;
            while (i < a.count - 1 && a.size[size_t(i)] == 0)
                ++i;
            nNeu = nAlt + a.size[size_t(i)];
        }
        break;
    case SB_PAGEUP:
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
    nNeu = std::clamp(nNeu, 0, nMaxPos);
    a.pos = nNeu;
    return nNeu != nAlt;
}
} // namespace

bool CGridModell::Blaettere(bool bHorz, int nCode, int nThumb)
{
    EndEditing();
    TitelTippVerbergen();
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
        if (GetTopLeftScrollCell() != tl || (nCode != SB_THUMBTRACK && nCode != SB_THUMBPOSITION))
            Refresh();
    }
    return b;
}

bool CGridModell::OnHScroll(int nCode, int nThumb)
{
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
    m_arColWidths[size_t(nCol)] = nBreite;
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
    for (int c = 0; c < m_nCols; ++c)
        if (CGridCellBase* p = GetCell(nRow, c))
            nHoehe = std::max(nHoehe, p->GetCellExtent(&dc).cy);
    m_arRowHeights[size_t(nRow)] = nHoehe;
    if (bResetScroll)
        UpdateScrollBars();
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Focus and selection

CCellID CGridModell::SetFocusCell(CCellID cell)
{
    if (cell == m_idCurrentCell)
        return m_idCurrentCell;
    if (cell.row != -1)
        cell.row = std::max(cell.row, m_nFixedRows);
    if (cell.col != -1)
        cell.col = std::max(cell.col, m_nFixedCols);
    const CCellID alt = m_idCurrentCell;
    m_idCurrentCell = cell;
    const auto kennzeichne = [&](CCellID z, bool bFokus, CCellID andere) {
        if (!IsValid(z))
            return;
        const UINT n = GetItemState(z.row, z.col);
        SetItemState(z.row, z.col, bFokus ? n | GCS_FOCUSED : n & ~GCS_FOCUSED);
        RedrawCell(z.row, z.col);
        if (m_bTrackFocusCell) {
            if (z.col != andere.col)
                for (int r = 0; r < m_nFixedRows; ++r)
                    RedrawCell(r, z.col);
            if (z.row != andere.row)
                for (int c = 0; c < m_nFixedCols; ++c)
                    RedrawCell(z.row, c);
        }
    };
    kennzeichne(alt, false, cell);
    kennzeichne(cell, true, alt);
    return alt;
}

void CGridModell::SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL, BOOL bSelectCells)
{
    if (!m_bEnableSelection)
        return;
    const CCellRange vis = GetVisibleScrollRange();
    const auto neuZeichnen = [&](int r, int c) {
        if (vis.InRange(r, c) || r < m_nFixedRows || c < m_nFixedCols)
            InvalidateCellRect(r, c);
    };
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
        const bool bAllesInNeu =
            bNeuGueltig && (m_nAusgewaehlt == 0 || (neu.InRange(m_Huelle.minRow, m_Huelle.minCol) &&
                                                    neu.InRange(m_Huelle.maxRow, m_Huelle.maxCol)));
        // (The marks alone change: the cells keep no selection of their own.)
        if (!bAllesInNeu && m_nAusgewaehlt > 0) {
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
    if (nMaxRow < m_nRows && nMaxCol < m_nCols && nMaxRow >= nMinRow && nMaxCol >= nMinCol) {
        // The marks and the count directly (this loop covers whole blocks); the range that
        // holds the selection grows by the block once.
        const unsigned char nSoll = bSelectCells ? 1 : 0;
        size_t nGesetzt = 0, nGeloescht = 0;
        for (int r = nMinRow; r <= nMaxRow; ++r) {
            const auto& zeile = m_RowData[size_t(r)];
            unsigned char* marken = AuswahlZeile(r);
            for (int c = nMinCol; c <= nMaxCol; ++c) {
                if (marken[c] == nSoll || !zeile[size_t(c)])
                    continue;
                marken[c] = nSoll;
                ++(bSelectCells ? nGesetzt : nGeloescht);
                neuZeichnen(r, c);
            }
        }
        if (nGesetzt) {
            m_Huelle = m_nAusgewaehlt == 0
                           ? neu
                           : CCellRange(std::min(m_Huelle.minRow, nMinRow), std::min(m_Huelle.minCol, nMinCol),
                                        std::max(m_Huelle.maxRow, nMaxRow), std::max(m_Huelle.maxCol, nMaxCol));
            m_nAusgewaehlt += nGesetzt;
        }
        m_nAusgewaehlt -= nGeloescht;
        if (m_nAusgewaehlt == 0)
            m_Huelle = CCellRange();
    }
}

void CGridModell::ClearSelection()
{
    m_PrevSelectedCellMap.clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
}

void CGridModell::BehalteAuswahl(bool bMitStrg)
{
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
    SetSelectedRange(std::min(m_SelectionStartCell.row, cur.row), std::min(m_SelectionStartCell.col, cur.col),
                     std::max(m_SelectionStartCell.row, cur.row), std::max(m_SelectionStartCell.col, cur.col), bForce,
                     bSelect);
}

void CGridModell::SelectRowBlock(CCellID cur, BOOL bForce, BOOL bSelect)
{
    if (!m_bEnableSelection || !IsValid(cur) || cur.row < m_nFixedRows)
        return;
    if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = cur;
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
    if (r.IsValid())
        m_Huelle = r; // the exact range from now on
    return r;
}

void CGridModell::OnFixedRowClick(CCellID& cell)
{
    if (!IsValid(cell) || !m_bFixedColumnSelection)
        return;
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
    int nHScroll = -1, nVScroll = -1; // the line scroll that fits the key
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
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_LBUTTON);
        return;
    } else
        return;

    if (next == m_idCurrentCell || !IsValid(next))
        return;
    if (m_MouseMode == MM_IDLE) {
        m_PrevSelectedCellMap.clear();
        m_MouseMode = m_bListMode ? MM_SELECT_ROWS : MM_SELECT_CELLS;
        if (!bShift || bTab)
            m_SelectionStartCell = next;
        NotifyOwner(next.row, next.col, GN_SELCHANGING);
        ExtendSelection(next);
        NotifyOwner(next.row, next.col, GN_SELCHANGED);
        m_MouseMode = MM_IDLE;
    }
    SetFocusCell(next);
    if (!IsCellVisible(next.row, next.col)) {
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
    OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), nChar, true);
}

// ---------------------------------------------------------------------------------------
// Editing protocol

void CGridModell::OnEditCell(int nRow, int nCol, CPoint point, UINT nChar, bool bZeichen)
{
    TitelTippVerbergen();
    if (!IsValid(nRow, nCol) || !IsCellEditable(nRow, nCol))
        return;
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
    if (!p)
        return 0;
    GRIDNOTIFY nm;
    nm.idFrom = m_nCtrlID;
    nm.code = nCode;
    nm.row = nRow;
    nm.col = nCol;
    return p->OnGridNotify(nm);
}

// ---------------------------------------------------------------------------------------
// Clipboard text

std::string CGridModell::GetKopierText() const
{
    const CCellRange sel = GetSelectionBounds();
    if (!sel.IsValid() || sel.maxRow >= m_nRows || sel.maxCol >= m_nCols)
        return {};
    std::string s;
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
    const std::string_view alles(text);
    size_t nStart = 0;
    while (true) {
        const size_t n = alles.find('\n', nStart);
        if (n == std::string_view::npos) {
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
    if (GetSelectionBounds().IsValid())
        KopiereInZwischenablage(s);
}

void CGridModell::OnEditCut()
{
    if (!m_bEditable)
        return;
    OnEditCopy();
    CutSelectedText();
}

void CGridModell::OnEditPaste()
{
    if (!m_bEditable)
        return;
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
    NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GN_SELCHANGING);
    SelectAllCells();
    NotifyOwner(m_idCurrentCell.row, m_idCurrentCell.col, GN_SELCHANGED);
}

// ---------------------------------------------------------------------------------------
// Painting

void CGridModell::PaintBackground(CDC* pDC, const CRect& rcVis, const CCellRange&)
{
    const CRect client = GetClientRect();
    const int nFixedW = GetFixedColumnWidth(), nFixedH = GetFixedRowHeight();
    // area outside the cells
    pDC->FillSolidRect(client, m_crGridBkColour);
    if (nFixedW > 0 && nFixedH > 0)
        pDC->FillSolidRect(CRect(0, 0, nFixedW, nFixedH), m_cellFixedRowColDef.GetBackClr());
    if (nFixedW > 0)
        pDC->FillSolidRect(CRect(0, nFixedH, nFixedW, rcVis.bottom), m_cellFixedColDef.GetBackClr());
    if (nFixedH > 0)
        pDC->FillSolidRect(CRect(std::max(0, nFixedW - 1), 0, rcVis.right, nFixedH), m_cellFixedRowDef.GetBackClr());
    if (rcVis.right > nFixedW && rcVis.bottom > nFixedH)
        pDC->FillSolidRect(CRect(nFixedW, nFixedH, rcVis.right, rcVis.bottom), m_cellDefault.GetBackClr());
}

void CGridModell::OnDraw(CDC* pDC)
{
    if (!m_bAllowDraw || !pDC)
        return;
    CRect clip;
    if (pDC->HatClip())
        pDC->GetClipBox(&clip);
    else
        clip = GetClientRect();
    if (clip.IsRectEmpty())
        return;
    CRect rcVis;
    const CCellRange vis = GetVisibleScrollRange(&rcVis);
    PaintBackground(pDC, rcVis, vis);
    const int nFixedW = GetFixedColumnWidth(), nFixedH = GetFixedRowHeight();
    const auto schneidet = [&](const CRect& r) {
        return r.right >= clip.left && r.left < clip.right && r.bottom >= clip.top && r.top < clip.bottom;
    };
    const auto zeichne = [&](int r0, int r1, int y0, int c0, int c1, int x0) {
        int y = y0;
        for (int r = r0; r <= r1 && y <= rcVis.bottom; ++r) {
            const int h = m_arRowHeights[size_t(r)];
            if (h == 0)
                continue;
            int x = x0;
            for (int c = c0; c <= c1 && x <= rcVis.right; ++c) {
                const int w = m_arColWidths[size_t(c)];
                if (w == 0)
                    continue;
                const CRect rect(x, y, x + w - 1, y + h - 1);
                if (schneidet(rect))
                    if (CGridCellBase* p = m_RowData[size_t(r)][size_t(c)].get()) {
                        p->SetCoords(r, c);
                        p->Draw(pDC, r, c, rect, FALSE);
                    }
                x += w;
            }
            y += h;
        }
    };
    zeichne(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0);
    if (vis.IsValid()) {
        zeichne(vis.minRow, vis.maxRow, nFixedH, 0, m_nFixedCols - 1, 0);
        zeichne(0, m_nFixedRows - 1, 0, vis.minCol, vis.maxCol, nFixedW);
        zeichne(vis.minRow, vis.maxRow, nFixedH, vis.minCol, vis.maxCol, nFixedW);

        // One-pixel lines in the grid line colour, drawn as one-pixel fills: the same
        // pixels as a pen's LineTo (end point left out), at a fraction of the cost.
        if (m_nGridLines == GL_BOTH || m_nGridLines == GL_VERT) {
            int x = nFixedW;
            for (int c = vis.minCol; c <= vis.maxCol; ++c) {
                if (m_arColWidths[size_t(c)] == 0)
                    continue;
                x += m_arColWidths[size_t(c)];
                pDC->FillSolidRect(CRect(x - 1, nFixedH, x, rcVis.bottom), m_crGridLineColour);
            }
        }
        if (m_nGridLines == GL_BOTH || m_nGridLines == GL_HORZ) {
            int y = nFixedH;
            for (int r = vis.minRow; r <= vis.maxRow; ++r) {
                if (m_arRowHeights[size_t(r)] == 0)
                    continue;
                y += m_arRowHeights[size_t(r)];
                pDC->FillSolidRect(CRect(nFixedW, y - 1, rcVis.right, y), m_crGridLineColour);
            }
        }
    }
    pDC->SelectStockObject(NULL_PEN);
}

// ---------------------------------------------------------------------------------------
// Printing

void CGridModell::OnBeginPrinting(CDC* pDC, CGridPrintInfo* pInfo)
{
    if (!pDC || !pInfo)
        return;
    m_pPrinterFont = std::make_unique<CFont>();
    m_pPrinterFont->CreateFont(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                               CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Arial");
    CFont* pAlt = pDC->SelectObject(m_pPrinterFont.get());
    const CSize s = pDC->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    m_CharSize = CSize(std::max(1, s.cx / 52), std::max(1, s.cy));
    m_PaperSize = CSize(std::max(1, pDC->GetDeviceCaps(HORZRES)), std::max(1, pDC->GetDeviceCaps(VERTRES)));
    const long long nBreite = GetVirtualWidth() + (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    m_LogicalPageSize.cx = int(std::min<long long>(std::max<long long>(1, nBreite), 0x3FFFFFFF));
    m_LogicalPageSize.cy = int((long long)m_LogicalPageSize.cx * m_PaperSize.cy / m_PaperSize.cx);
    m_nPageHeight = m_LogicalPageSize.cy - (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy -
                    GetFixedRowHeight();
    m_aSeitenanfang = GridSeitenanfaenge(m_arRowHeights, m_nFixedRows, m_nPageHeight);
    m_nPageWidth =
        m_LogicalPageSize.cx - GetFixedColumnWidth() - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    m_nNumPages = int(m_aSeitenanfang.size());
    pInfo->m_nMaxPage = UINT(m_nNumPages);
    pInfo->m_nCurPage = 1;
    pDC->SelectObject(pAlt);
}

void CGridModell::DruckeLinien(CDC* pDC, const CRect& rect, int, int, bool bOben, bool bLinks)
{
    if (m_nGridLines == GL_BOTH || m_nGridLines == GL_HORZ) {
        pDC->MoveTo(rect.left - (bLinks ? 0 : 1), rect.bottom);
        pDC->LineTo(rect.right + 1, rect.bottom);
        if (bOben) {
            pDC->MoveTo(rect.left - (bLinks ? 0 : 1), rect.top);
            pDC->LineTo(rect.right + 1, rect.top);
        }
    }
    if (m_nGridLines == GL_BOTH || m_nGridLines == GL_VERT) {
        pDC->MoveTo(rect.right, rect.top - (bOben ? 0 : 1));
        pDC->LineTo(rect.right, rect.bottom + 1);
        if (bLinks) {
            pDC->MoveTo(rect.left, rect.top - (bOben ? 0 : 1));
            pDC->LineTo(rect.left, rect.bottom + 1);
        }
    }
}

void CGridModell::OnPrint(CDC* pDC, CGridPrintInfo* pInfo)
{
    if (!pDC || !pInfo || !m_pPrinterFont || pInfo->m_nCurPage < 1 || pInfo->m_nCurPage > m_aSeitenanfang.size())
        return;
    const int nSaved = pDC->SaveDC();
    pDC->SelectObject(m_pPrinterFont.get());
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_LogicalPageSize);
    pDC->SetViewportExt(m_PaperSize);
    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, 0);
    PrintHeader(pDC, pInfo);
    pDC->OffsetWindowOrg(0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy - GetFixedRowHeight());
    m_nCurrPrintRow = m_aSeitenanfang[pInfo->m_nCurPage - 1];

    PrintRowButtons(pDC, pInfo);
    PrintColumnHeadings(pDC, pInfo);
    pDC->OffsetWindowOrg(-GetFixedColumnWidth(), 0);

    const int nEnde = pInfo->m_nCurPage < m_aSeitenanfang.size() ? m_aSeitenanfang[pInfo->m_nCurPage] : m_nRows;
    DruckeBlock(pDC, m_nCurrPrintRow, nEnde, m_nFixedCols, m_nCols, m_nPageWidth, m_nFixedRows);

    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, m_nFooterHeight * m_CharSize.cy - m_LogicalPageSize.cy);
    PrintFooter(pDC, pInfo);
    pDC->SetWindowOrg(0, 0);
    pDC->RestoreDC(nSaved);
}

void CGridModell::DruckeBlock(CDC* pDC, int r0, int r1, int c0, int c1, int nRechts, int nObenZeile)
{
    CRect rect;
    rect.bottom = -1;
    bool bErsteZeile = true;
    for (int r = r0; r < r1; ++r) {
        const int h = m_arRowHeights[size_t(r)];
        if (h == 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + h - 1;
        rect.right = -1;
        for (int c = c0; c < c1; ++c) {
            const int w = m_arColWidths[size_t(c)];
            if (w == 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + w - 1;
            if (rect.right > nRechts)
                break;
            if (CGridCellBase* p = GetCell(r, c))
                p->PrintCell(pDC, r, c, rect);
            DruckeLinien(pDC, rect, r, c, bErsteZeile && (nObenZeile < 0 || r == nObenZeile), c == 0);
        }
        bErsteZeile = false;
    }
}

void CGridModell::PrintColumnHeadings(CDC* pDC, CGridPrintInfo*)
{
    pDC->OffsetWindowOrg(0, GetFixedRowHeight());
    DruckeBlock(pDC, 0, m_nFixedRows, 0, m_nCols, m_nPageWidth + GetFixedColumnWidth(), 0);
    pDC->OffsetWindowOrg(0, -GetFixedRowHeight());
}

void CGridModell::PrintRowButtons(CDC* pDC, CGridPrintInfo* pInfo)
{
    const int nEnde = pInfo->m_nCurPage < m_aSeitenanfang.size() ? m_aSeitenanfang[pInfo->m_nCurPage] : m_nRows;
    DruckeBlock(pDC, m_nCurrPrintRow, nEnde, 0, m_nFixedCols, 0x3FFFFFFF, -1);
}

void CGridModell::PrintHeader(CDC* pDC, CGridPrintInfo*)
{
    const CRect rect(0, 0, m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx,
                     m_nHeaderHeight * m_CharSize.cy);
    LOGFONT lf;
    m_pPrinterFont->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    CFont fett;
    fett.CreateFontIndirect(&lf);
    CFont* pAlt = pDC->SelectObject(&fett);
    pDC->SetBkMode(TRANSPARENT);
    CRect r = rect;
    const std::string mitte = GetKopfText();
    if (!mitte.empty())
        pDC->DrawText(mitte, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    r = rect;
    pDC->DrawText("zelvo", &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    CPen schwarz(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pAltStift = pDC->SelectObject(&schwarz);
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->SelectObject(pAltStift);
    pDC->SelectObject(pAlt);
}

void CGridModell::PrintFooter(CDC* pDC, CGridPrintInfo* pInfo)
{
    const CRect rect(0, 0, m_LogicalPageSize.cx - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx,
                     m_nFooterHeight * m_CharSize.cy);
    LOGFONT lf;
    m_pPrinterFont->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    CFont fett;
    fett.CreateFontIndirect(&lf);
    CFont* pAlt = pDC->SelectObject(&fett);
    CPen schwarz(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pAltStift = pDC->SelectObject(&schwarz);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(pAltStift);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(0, 0, 0));
    char sz[64];
    std::snprintf(sz, sizeof sz, "Page %u of %u", pInfo->m_nCurPage, pInfo->m_nMaxPage);
    CRect r = rect;
    pDC->DrawText(sz, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    r = rect;
    pDC->DrawText(FormatZeit(Uhr().Jetzt(), "%c"), &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(pAlt);
}

void CGridModell::OnEndPrinting(CDC*, CGridPrintInfo*)
{
    m_pPrinterFont.reset();
}
