/*
 * Draws the grid on screen and prints it page by page. On screen the background goes first, then
 * the four cell areas, then the grid lines on top. For printing, OnBeginPrinting creates the font,
 * measures it and works out the page size and the first row of each page; OnPrint depends on these
 * values and does nothing without them; OnEndPrinting drops the font. OnPrint moves the window
 * origin between the parts of a page, so that each part can draw from coordinate 0.
 */
#include "controls/grid/GridModell.h"

#include "platform/Uhr.h"

#include <algorithm>
#include <cstdio>

// Returns the first row of each page. With heights 20, 30, 30, 30, one fixed row and a page height
// of 60, rows 1 and 2 fill page one exactly and row 3 opens the next, so the result is 1, 3.
std::vector<int> GridSeitenanfaenge(const std::vector<int>& aHoehen, int nFixedRows, int nSeitenhoehe)
{
    std::vector<int> anfang;
    const int n = int(aHoehen.size());
    long long nSumme = 0;
    for (int r = std::max(0, nFixedRows); r < n; ++r) {
        const int h = aHoehen[size_t(r)];
        // The first row opens a page without a height test, so a row taller than the page gets no
        // empty page before it.
        if (anfang.empty()) {
            anfang.push_back(r);
            nSumme = h;
            continue;
        }
        // Rows are not split: one that does not fit whole moves to the next page.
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

// ---------------------------------------------------------------------------------------
// Painting

void CGridModell::PaintBackground(CDC* pDC, const CRect& rcVis, const CCellRange&)
{
    const CRect client = GetClientRect();
    // The fills overlap and their order counts: the whole client area takes the outer colour
    // first, then the cell areas are painted over it.
    const int nFixedW = GetFixedColumnWidth(), nFixedH = GetFixedRowHeight();
    // area outside the cells
    pDC->FillSolidRect(client, m_crGridBkColour);
    if (nFixedW > 0 && nFixedH > 0)
        pDC->FillSolidRect(CRect(0, 0, nFixedW, nFixedH), m_cellFixedRowColDef.GetBackClr());
    if (nFixedW > 0)
        pDC->FillSolidRect(CRect(0, nFixedH, nFixedW, rcVis.bottom), m_cellFixedColDef.GetBackClr());
    // Begins one pixel inside the corner area: with a fixed width of 40 it starts at x 39 and
    // covers the corner's last pixel column.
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
    // Cell rectangles here include their right and bottom pixel, while the clip box excludes its
    // own; hence >= on one side and < on the other.
    const auto schneidet = [&](const CRect& r) {
        return r.right >= clip.left && r.left < clip.right && r.bottom >= clip.top && r.top < clip.bottom;
    };
    // Draws the cells of rows r0 to r1 and columns c0 to c1, both ends included, from pixel x0,
    // y0. Hidden rows and columns take no space. Cells outside the clip are not drawn, but still
    // move x and y on, so the ones after them land correctly.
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
                // A width of 50 at x 100 covers pixels 100 to 149; the next cell starts at 150.
                const CRect rect(x, y, x + w - 1, y + h - 1);
                if (schneidet(rect))
                    if (CGridCellBase* p = m_RowData[size_t(r)][size_t(c)].get()) {
                        // The cell object is told its position before it draws.
                        p->SetCoords(r, c);
                        p->Draw(pDC, r, c, rect, FALSE);
                    }
                x += w;
            }
            y += h;
        }
    };
    // The fixed corner, which stays even when no scrolling cell is visible. A count of zero fixed
    // rows gives r1 = -1 and an empty loop.
    zeichne(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0);
    if (vis.IsValid()) {
        zeichne(vis.minRow, vis.maxRow, nFixedH, 0, m_nFixedCols - 1, 0);
        zeichne(0, m_nFixedRows - 1, 0, vis.minCol, vis.maxCol, nFixedW);
        zeichne(vis.minRow, vis.maxRow, nFixedH, vis.minCol, vis.maxCol, nFixedW);

        // One-pixel lines in the grid line colour, drawn as one-pixel fills: the same
        // pixels as a pen's LineTo (end point left out), at a fraction of the cost.
        if (m_nGridLines == GL_BOTH || m_nGridLines == GL_VERT) {
            // The line takes the last pixel of each column: with a fixed width of 40 and a first
            // column of 50 it lies at x 89, the right edge of that cell. It therefore has to be
            // drawn after the cells.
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
    // The sample has 52 letters, so a text 364 wide gives an average of 7. The lower limit of 1
    // here and for the paper size keeps later divisors and sizes above zero.
    m_CharSize = CSize(std::max(1, s.cx / 52), std::max(1, s.cy));
    m_PaperSize = CSize(std::max(1, pDC->GetDeviceCaps(HORZRES)), std::max(1, pDC->GetDeviceCaps(VERTRES)));
    // The logical page is as wide as the whole grid plus margins, so the columns are scaled to fit
    // one sheet. Its height follows the paper's proportions: width 1000 on paper of 2000 by 3000
    // gives 1500.
    const long long nBreite = GetVirtualWidth() + (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    m_LogicalPageSize.cx = int(std::min<long long>(std::max<long long>(1, nBreite), 0x3FFFFFFF));
    m_LogicalPageSize.cy = int((long long)m_LogicalPageSize.cx * m_PaperSize.cy / m_PaperSize.cx);
    // What is left for scrolling rows, as header, footer, two gaps and the fixed rows repeat on
    // each page.
    m_nPageHeight = m_LogicalPageSize.cy - (m_nHeaderHeight + m_nFooterHeight + 2 * m_nGap) * m_CharSize.cy -
                    GetFixedRowHeight();
    m_aSeitenanfang = GridSeitenanfaenge(m_arRowHeights, m_nFixedRows, m_nPageHeight);
    m_nPageWidth =
        m_LogicalPageSize.cx - GetFixedColumnWidth() - (m_nLeftMargin + m_nRightMargin) * m_CharSize.cx;
    m_nNumPages = int(m_aSeitenanfang.size());
    pInfo->m_nMaxPage = UINT(m_nNumPages);
    pInfo->m_nCurPage = 1;
    // The old font goes back into the DC; the printer font lives on in m_pPrinterFont for OnPrint.
    pDC->SelectObject(pAlt);
}

// A cell draws its bottom and right line; the top and left ones are added only at the edge of a
// block, as neighbours share lines. Where no edge line is drawn, the start moves back by 1 to meet
// the neighbour's line. LineTo leaves out its end point, hence the + 1.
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
    // Pages count from 1, and the page list must have been built by OnBeginPrinting.
    if (!pDC || !pInfo || !m_pPrinterFont || pInfo->m_nCurPage < 1 || pInfo->m_nCurPage > m_aSeitenanfang.size())
        return;
    const int nSaved = pDC->SaveDC();
    pDC->SelectObject(m_pPrinterFont.get());
    // The mode must be set before the extents, which have no effect in a fixed mode such as
    // MM_TEXT. Together they map the logical page onto the paper.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_LogicalPageSize);
    pDC->SetViewportExt(m_PaperSize);
    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, 0);
    PrintHeader(pDC, pInfo);
    // A lower window origin moves the output down. From here y 0 is the top of the first scrolling
    // row, with room above for gap and column headings.
    pDC->OffsetWindowOrg(0, -(m_nHeaderHeight + m_nGap) * m_CharSize.cy - GetFixedRowHeight());
    // Set before PrintRowButtons, which starts at this row.
    m_nCurrPrintRow = m_aSeitenanfang[pInfo->m_nCurPage - 1];

    PrintRowButtons(pDC, pInfo);
    PrintColumnHeadings(pDC, pInfo);
    pDC->OffsetWindowOrg(-GetFixedColumnWidth(), 0);

    // With pages counted from 1, m_nCurPage is also the index of the next page's entry: page 2
    // runs from entry 1 up to, but not including, entry 2. The last page ends at m_nRows.
    const int nEnde = pInfo->m_nCurPage < m_aSeitenanfang.size() ? m_aSeitenanfang[pInfo->m_nCurPage] : m_nRows;
    DruckeBlock(pDC, m_nCurrPrintRow, nEnde, m_nFixedCols, m_nCols, m_nPageWidth, m_nFixedRows);

    // Puts y 0 at the top of the footer: a page height of 1500 and a footer of 30 give an origin
    // of -1470.
    pDC->SetWindowOrg(-m_nLeftMargin * m_CharSize.cx, m_nFooterHeight * m_CharSize.cy - m_LogicalPageSize.cy);
    PrintFooter(pDC, pInfo);
    pDC->SetWindowOrg(0, 0);
    pDC->RestoreDC(nSaved);
}

// Prints rows r0 to r1 and columns c0 to c1, the upper ends excluded, starting at 0, 0. nObenZeile
// picks the row that gets a top line: a negative value means the first one printed, otherwise that
// row has to be the first one printed too.
void CGridModell::DruckeBlock(CDC* pDC, int r0, int r1, int c0, int c1, int nRechts, int nObenZeile)
{
    CRect rect;
    // With -1 as the previous edge, the first row starts at 0; rect.right does the same for the
    // columns.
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
            // A column that would pass the limit is left out whole, along with those after it.
            if (rect.right > nRechts)
                break;
            if (CGridCellBase* p = GetCell(r, c))
                p->PrintCell(pDC, r, c, rect);
            // Lines are drawn even where there is no cell object.
            DruckeLinien(pDC, rect, r, c, bErsteZeile && (nObenZeile < 0 || r == nObenZeile), c == 0);
        }
        bErsteZeile = false;
    }
}

void CGridModell::PrintColumnHeadings(CDC* pDC, CGridPrintInfo*)
{
    pDC->OffsetWindowOrg(0, GetFixedRowHeight());
    // Starts at column 0, so the fixed corner is included and the width limit grows by the fixed
    // columns. The origin is moved up for this block and put back afterwards.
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
    // Bold copy of the printer font, so that the header keeps its size and typeface.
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
    // Pen and font are locals that end with this function; GDI objects have to be out of the DC
    // before they are deleted.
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
    // The footer's line is at its top edge, the header's at its bottom edge.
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
    // The time is read anew for each page, so pages of one job may show different times.
    pDC->DrawText(FormatZeit(Uhr().Jetzt(), "%c"), &r, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(pAlt);
}

void CGridModell::OnEndPrinting(CDC*, CGridPrintInfo*)
{
    // From here on OnPrint returns at once until OnBeginPrinting runs again.
    m_pPrinterFont.reset();
}
