/*
 * Draws, prints, measures and edits the cells of a grid. A cell holds its own settings, and one
 * left at its "not set" mark (CLR_DEFAULT, -1 or no font) is taken from a default cell of the
 * grid, picked by the cell's fixed-row and fixed-column bits. A cell therefore needs its grid
 * pointer before it can be drawn or printed. The default cells end this lookup: they return their
 * own values and derive margin and size from their font. For editing, a cell opens a separate
 * editor widget and follows it through a guarded pointer until OnEndEdit.
 */
#include "controls/grid/GridCell.h"

#include "controls/SysFarben.h"
#include "controls/grid/GridModell.h"
#include "controls/grid/InPlaceEdit.h"

#include <QApplication>
#include <QFont>

// ---------------------------------------------------------------------------------------
// CGridCellBase

CGridCellBase* CGridCellBase::GetDefaultCell() const
{
    // Without a grid there is no default cell, so callers must be ready for null.
    CGridModell* pGrid = GetGrid();
    if (!pGrid)
        return nullptr;
    return pGrid->GetDefaultCell(IsFixedRow(), IsFixedCol());
}

CGridCellBase& CGridCellBase::operator=(const CGridCellBase& q)
{
    if (this == &q)
        return *this;
    SetGrid(q.GetGrid());
    SetText(q.GetText());
    SetImage(q.GetImage());
    SetData(q.GetData());
    // A CGridCell drops GCS_SELECTED here, so the selection does not travel with the copy. The
    // target also keeps its own row and column.
    SetState(q.GetState());
    SetFormat(q.GetFormat());
    SetTextClr(q.GetTextClr());
    SetBackClr(q.GetBackClr());
    // GetFont would return the default cell's font for a source without its own; passing null
    // instead keeps the copy following the default.
    SetFont(q.IsDefaultFont() ? nullptr : q.GetFont());
    SetMargin(q.GetMargin());
    return *this;
}

namespace
{
// GDI fills leave out the right and bottom edges: a rectangle from 0 to 10 covers pixels 0 to 9.
// Widened to 11, the fill also covers pixel 10. Schrumpfen takes this back.
void Weiten(CRect& r)
{
    r.right++;
    r.bottom++;
}
void Schrumpfen(CRect& r)
{
    r.right--;
    r.bottom--;
}

// The raised frame of a fixed cell.
void ErhabenerRahmen(CDC* pDC, const CRect& r)
{
    CPen hell(PS_SOLID, 1, GetSysColor(COLOR_3DHILIGHT));
    CPen dunkel(PS_SOLID, 1, GetSysColor(COLOR_3DDKSHADOW));
    CPen* pAlt = pDC->SelectObject(&hell);
    pDC->MoveTo(r.right, r.top);
    pDC->LineTo(r.left, r.top);
    pDC->LineTo(r.left, r.bottom);
    pDC->SelectObject(&dunkel);
    pDC->MoveTo(r.right, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->LineTo(r.left, r.bottom);
    // The old pen must be back in the context before the two local pens are destroyed.
    pDC->SelectObject(pAlt);
}
} // namespace

BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd)
{
    CGridModell* pGrid = GetGrid();
    if (!pGrid || !pDC || rect.Width() <= 0 || rect.Height() <= 0)
        return FALSE;
    CGridCellBase* pDefault = GetDefaultCell();
    if (!pDefault)
        return FALSE;
    // What the drawing changes is put back by hand: a whole SaveDC per cell costs the
    // repaint of a large grid too much.
    const int nAltBkMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crAltText = pDC->GetTextColor();
    // Stays null if no font is selected below, and then none is put back at the end.
    CFont* pAltFont = nullptr;

    COLORREF crText = GetTextClr() == CLR_DEFAULT ? pDefault->GetTextClr() : GetTextClr();
    COLORREF crBk;
    if (GetBackClr() == CLR_DEFAULT)
        crBk = pDefault->GetBackClr();
    else {
        crBk = GetBackClr();
        // A cell with its own background is filled even if the caller asked for no erasing.
        bEraseBkgnd = TRUE;
    }

    const int nLinien = pGrid->GetGridLines();
    if ((GetState() & GCS_FOCUSED) || (GetState() & GCS_DROPHILITED)) {
        // A focused cell that is not selected keeps its normal colours and is marked by the frame
        // alone.
        if (GetState() & GCS_SELECTED) {
            crBk = GetSysColor(COLOR_HIGHLIGHT);
            crText = GetSysColor(COLOR_HIGHLIGHTTEXT);
            bEraseBkgnd = TRUE;
        }
        Weiten(rect);
        if (bEraseBkgnd) {
            CBrush pinsel(crBk);
            pDC->FillRect(rect, &pinsel);
        }
        // With grid lines the rectangle shrinks before the frame is drawn, so the frame stays
        // inside the lines; without them it shrinks afterwards. Either way a right edge of 100
        // goes to 101 and is back at 100 for the text.
        if (nLinien != GL_NONE)
            Schrumpfen(rect);
        if (pGrid->GetFrameFocusCell()) {
            CBrush rahmen(crText);
            pDC->FrameRect(rect, &rahmen);
        }
        pDC->SetTextColor(crText);
        if (nLinien == GL_NONE)
            Schrumpfen(rect);
    } else if (GetState() & GCS_SELECTED) {
        Weiten(rect);
        pDC->FillSolidRect(rect, GetSysColor(COLOR_HIGHLIGHT));
        Schrumpfen(rect);
        pDC->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        if (bEraseBkgnd) {
            Weiten(rect);
            CBrush pinsel(crBk);
            pDC->FillRect(rect, &pinsel);
            Schrumpfen(rect);
        }
        pDC->SetTextColor(crText);
    }

    if (IsFixed() && nLinien != GL_NONE) {
        // With focus tracking on, the fixed cells heading the focus cell's row and column look
        // sunken. For a focus at row 5, column 3 these are the ones in row 5 and in column 3.
        const CCellID fokus = pGrid->GetFocusCell();
        if (pGrid->GetTrackFocusCell() && fokus.IsValid() && (fokus.row == nRow || fokus.col == nCol)) {
            Weiten(rect);
            pDC->DrawEdge(&rect, BDR_SUNKENINNER, BF_RECT);
            rect.DeflateRect(1, 1);
        } else {
            ErhabenerRahmen(pDC, rect);
            rect.DeflateRect(1, 1);
        }
    }

    // While printing, the font already selected in the context is used.
    if (!pDC->IsPrinting())
        if (CFont* pFont = GetFontObject())
            pAltFont = pDC->SelectObject(pFont);

    // With a margin of 3, a rectangle from 0 to 100 becomes 3 to 97, and the two widenings bring
    // its right edge to 99. The base GetTextRect in between changes nothing; it is the place where
    // a derived class can reserve room.
    const int nRand = int(GetMargin());
    rect.DeflateRect(nRand, nRand);
    Weiten(rect);
    GetTextRect(&rect);
    Weiten(rect);
    if (!GetTextStr().empty())
        pDC->DrawText(GetTextStr(), &rect, GetFormat() | DT_NOPREFIX);

    if (pAltFont)
        pDC->SelectObject(pAltFont);
    pDC->SetTextColor(crAltText);
    pDC->SetBkMode(nAltBkMode);
    return TRUE;
}

CSize CGridCellBase::GetTextExtent(const char* pszText, CDC* pDC)
{
    // The cast relies on the grid handing out CGridDefaultCell objects, as GetWidth and GetHeight
    // exist only there.
    CGridDefaultCell* pDefault = static_cast<CGridDefaultCell*>(GetDefaultCell());
    const std::string text = pszText ? pszText : "";
    CDC eigener; // measures as a screen does
    if (!pDC && !text.empty())
        pDC = &eigener;
    // An empty text measures as the default cell's size, so an empty cell does not shrink to
    // nothing.
    if (!pDC || text.empty()) {
        if (!pDefault)
            return {0, 0};
        return {pDefault->GetWidth(), pDefault->GetHeight()};
    }
    const int nSaved = pDC->SaveDC();
    if (CFont* pFont = GetFontObject())
        pDC->SelectObject(pFont);
    const DWORD nFormat = GetFormat();
    CSize groesse;
    // Wrapped text is measured in two steps: the widest of the lines separated by '\n' sets the
    // width, then DT_CALCRECT finds the height for it. The extra pixel leaves that line room so
    // that it does not wrap again.
    if ((nFormat & DT_WORDBREAK) && !(nFormat & DT_SINGLELINE)) {
        int nBreit = 0;
        size_t nStart = 0;
        // The comparison includes size() so that the piece after a final '\n' is visited too. The
        // last piece sets nStart to size() + 1, which ends the loop.
        while (nStart <= text.size()) {
            size_t nEnde = text.find('\n', nStart);
            if (nEnde == std::string::npos)
                nEnde = text.size();
            nBreit = std::max(nBreit, pDC->GetTextExtent(text.substr(nStart, nEnde - nStart)).cx);
            nStart = nEnde + 1;
        }
        CRect r(0, 0, nBreit + 1, 0);
        pDC->DrawText(text, &r, nFormat | DT_CALCRECT);
        groesse = CSize(r.Width(), r.Height());
    } else
        groesse = pDC->GetTextExtent(text);
    pDC->RestoreDC(nSaved);
    const int nRand = int(GetMargin());
    groesse.cx += 2 * nRand;
    groesse.cy += 2 * nRand;
    // lfEscapement counts tenths of a degree, so 900 is a quarter turn and the two sides swap. A
    // size of 56 by 22 with a margin of 3 becomes 22 by 68.
    if (const LOGFONT* plf = GetFont())
        if (plf->lfEscapement == 900 || plf->lfEscapement == -900)
            groesse = CSize(groesse.cy, groesse.cx + 4 * nRand);
    return groesse;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC)
{
    CSize s = GetTextExtent(GetText(), pDC);
    // A measured text of 40 by 16 gives 41 by 17, or 42 by 18 for a fixed cell.
    s.cx += 1;
    s.cy += 1;
    if (IsFixed()) {
        s.cx += 1;
        s.cy += 1;
    }
    return s;
}

BOOL CGridCellBase::PrintCell(CDC* pDC, int nRow, int nCol, CRect rect)
{
    CGridModell* pGrid = GetGrid();
    if (!pGrid || !pDC || rect.IsRectEmpty())
        return FALSE;
    CGridCellBase* pDefault = GetDefaultCell();
    if (!pDefault)
        return FALSE;
    // Pen, brush, font and colours are all put back by the one RestoreDC at the end, so the
    // returns above must stay before this line.
    const int nSaved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    if (pGrid->GetPrintColour()) {
        bool bHintergrund = false;
        COLORREF crBk = 0;
        // A fixed cell always prints its background; another cell does so only if its own colour
        // differs from the default one, which leaves the paper blank elsewhere.
        if (IsFixed()) {
            crBk = GetBackClr() == CLR_DEFAULT ? pDefault->GetBackClr() : GetBackClr();
            bHintergrund = true;
        } else if (GetBackClr() != CLR_DEFAULT && GetBackClr() != pDefault->GetBackClr()) {
            crBk = GetBackClr();
            bHintergrund = true;
        }
        // A cell's own text colour prints whenever one is set.
        COLORREF crText = GetTextClr() != CLR_DEFAULT ? GetTextClr() : pDefault->GetTextClr();
        // On a two-colour device, text on unfilled paper is darkened channel by channel: white,
        // 255 in each, becomes 76, 150, 28.
        if (pDC->GetDeviceCaps(NUMCOLORS) == 2 && !bHintergrund) {
            const int r = int(GetRValue(crText) * 0.30), g = int(GetGValue(crText) * 0.59),
                      b = int(GetBValue(crText) * 0.11);
            crText = RGB(r, g, b);
        }
        if (bHintergrund) {
            Weiten(rect);
            CBrush pinsel(crBk);
            pDC->FillRect(rect, &pinsel);
            Schrumpfen(rect);
        }
        pDC->SetTextColor(crText);
    } else
        pDC->SetTextColor(0);
    if (CFont* pFont = GetFontObject())
        pDC->SelectObject(pFont);
    if (IsFixed() && pGrid->GetGridLines() != GL_NONE) {
        ErhabenerRahmen(pDC, rect);
        rect.DeflateRect(1, 1);
    }
    const int nRand = int(GetMargin());
    // Only the sides give way to the margin; the text keeps the full height.
    rect.left += nRand;
    rect.right -= nRand;
    pDC->DrawText(GetTextStr(), &rect, GetFormat() | DT_NOPREFIX);
    pDC->RestoreDC(nSaved);
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// CGridCell

CGridCell::~CGridCell() = default;

static_assert(sizeof(CGridCell) <= 120, "a cell and its heap header within 128 bytes");
// 0xFFFF in m_nSpalte means "no place", so no real column may reach it.
static_assert(CGridModell::kMaxSpalten < 0xFFFF);

DWORD CGridCell::GetState() const
{
    return m_pGrid && m_nSpalte != kKeineSpalte && m_pGrid->AuswahlBit(m_nZeile, m_nSpalte) ? m_nState | GCS_SELECTED
                                                                                            : m_nState;
}

void CGridCell::Reset()
{
    // Row and column survive a reset, but the grid pointer does not: SetGrid must be called again
    // before the cell can draw or find its defaults. The constructor runs this as well.
    CGridCellBase::Reset();
    m_strText.clear();
    m_lParam = 0;
    m_nImage = -1;
    m_nFormat = DWORD(-1);
    m_crFgClr = CLR_DEFAULT;
    m_crBkClr = CLR_DEFAULT;
    m_pFont.reset();
    m_pFontObjekt.reset();
    m_nMargin = UINT(-1);
    m_bEditing = false;
    m_pGrid = nullptr;
    m_pEditWnd = nullptr;
}

void CGridCell::SetFont(const LOGFONT* plf)
{
    // The cached CFont was made from the old description. Without this, GetFontObject would go on
    // returning it. Pointers obtained from GetFontObject earlier end here.
    m_pFontObjekt.reset();
    if (!plf) {
        m_pFont.reset();
        return;
    }
    if (!m_pFont)
        m_pFont = std::make_unique<LOGFONT>();
    *m_pFont = *plf;
}

DWORD CGridCell::GetFormat() const
{
    // The mark DWORD(-1) means "not set", so it cannot serve as a real format.
    if (m_nFormat == DWORD(-1)) {
        CGridCellBase* pDefault = GetDefaultCell();
        return pDefault ? pDefault->GetFormat() : 0;
    }
    return m_nFormat;
}

UINT CGridCell::GetMargin() const
{
    if (m_nMargin == UINT(-1)) {
        CGridCellBase* pDefault = GetDefaultCell();
        return pDefault ? pDefault->GetMargin() : 0;
    }
    return m_nMargin;
}

const LOGFONT* CGridCell::GetFont() const
{
    if (m_pFont)
        return m_pFont.get();
    CGridCellBase* pDefault = GetDefaultCell();
    return pDefault ? pDefault->GetFont() : nullptr;
}

CFont* CGridCell::GetFontObject() const
{
    // The lookup cannot run in circles, since CGridDefaultCell overrides this method and returns
    // its own font.
    if (!m_pFont) {
        CGridCellBase* pDefault = GetDefaultCell();
        return pDefault ? pDefault->GetFontObject() : nullptr;
    }
    if (!m_pFontObjekt) {
        m_pFontObjekt = std::make_unique<CFont>();
        m_pFontObjekt->CreateFontIndirect(m_pFont.get());
    }
    return m_pFontObjekt.get();
}

QWidget* CGridCell::GetEditWnd() const
{
    return m_pEditWnd.data();
}

BOOL CGridCell::IsEditing() const
{
    return m_bEditing && !m_pEditWnd.isNull();
}

BOOL CGridCell::Edit(int nRow, int nCol, CRect rect, CPoint, UINT nID, UINT nChar, bool bZeichen)
{
    // With an editor already open, the key goes to it and no second one is created.
    if (IsEditing()) {
        m_pEditWnd->Zeichen(nChar, bZeichen);
        return TRUE;
    }
    const DWORD nFormat = GetFormat();
    // Right alignment is tested first and wins if both bits are set.
    const Qt::Alignment ausrichtung =
        (nFormat & DT_RIGHT) ? Qt::AlignRight : (nFormat & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    QWidget* pParent = m_pGrid ? m_pGrid->EditorParent() : nullptr;
    if (!pParent) {
        // no window to edit in: nothing opens and the cell does not stay in editing
        m_bEditing = false;
        return TRUE;
    }
    m_bEditing = true;
    // The QPointer turns null by itself when the widget is destroyed, so the cell neither deletes
    // the editor nor keeps a stale pointer.
    m_pEditWnd = new CInPlaceEdit(pParent, m_pGrid, rect, ausrichtung, nID, nRow, nCol, m_strText, nChar, bZeichen);
    return TRUE;
}

// Only asks the editor to finish; flag and pointer are cleared in OnEndEdit.
void CGridCell::EndEdit()
{
    if (m_pEditWnd)
        m_pEditWnd->EndEdit();
}

void CGridCell::OnEndEdit()
{
    m_bEditing = false;
    m_pEditWnd = nullptr;
}

// ---------------------------------------------------------------------------------------
// CGridDefaultCell

CGridDefaultCell::CGridDefaultCell()
{
    // The base constructor leaves the format at "not set", and this class returns it unresolved,
    // so a real value has to be stored here.
    m_nFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    m_crFgClr = CLR_DEFAULT;
    m_crBkClr = CLR_DEFAULT;
    m_nWidth = 30;
    m_nHeight = 10;
    const LOGFONT lf = LogFontAus(QApplication::font());
    // Inside the constructor this runs the SetFont of this class, which replaces the width and
    // height set above with measured ones.
    SetFont(&lf);
}

void CGridDefaultCell::SetFont(const LOGFONT* plf)
{
    // Null is ignored because cells without their own font fall back to this one.
    if (!plf)
        return;
    CGridCell::SetFont(plf);
    m_Font.DeleteObject();
    m_Font.CreateFontIndirect(plf);
    CDC dc; // the screen's measures
    CFont* pAlt = dc.SelectObject(&m_Font);
    // The margin is one blank wide, the width is twelve X between two blanks, and the height is
    // one and a half lines, rounded up: 15 pixels give (45 + 1) / 2 = 23.
    m_nMargin = UINT(dc.GetTextExtent(" ").cx);
    m_nWidth = dc.GetTextExtent(" XXXXXXXXXXXX ").cx;
    m_nHeight = (3 * dc.GetTextExtent("X").cy + 1) / 2;
    dc.SelectObject(pAlt);
    // If measuring yields nothing, fixed sizes keep the cells from having no extent.
    if (m_nWidth <= 0 || m_nHeight <= 0) {
        m_nMargin = 3;
        m_nWidth = 40;
        m_nHeight = 16;
    }
}
