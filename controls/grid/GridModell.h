#pragma once
// The grid without its window: cells and counts, default cells, state bits and the
// selection map, the modified-flag protocol, geometry and scrolling in pixels, navigation
// by key, the edit protocol with the owner, clipboard text, paste placement, painting
// through CDC and printing page by page. CGridCore puts a window, a keyboard and a mouse
// around it; tests use it directly.
#include "controls/grid/GridCell.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

// What a host's print loop hands the grid.
struct CGridPrintInfo {
    UINT m_nCurPage = 1;
    UINT m_nMaxPage = 1;
};

// Scroll-bar codes (Windows values).
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_LEFT = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_RIGHT = 7;
constexpr int SB_ENDSCROLL = 8;

// Page breaks of a print: the first non-fixed row of every page. A row that makes the
// running height exceed the page height starts a new page (a row taller than the page
// still gets a page of its own).
std::vector<int> GridSeitenanfaenge(const std::vector<int>& aHoehen, int nFixedRows, int nSeitenhoehe);

class CGridModell
{
public:
    // Counts beyond these are refused: they would only exhaust memory.
    static constexpr int kMaxZeilen = 1000000;
    static constexpr int kMaxSpalten = 10000;
    static constexpr long long kMaxZellen = 2000000; // some 250 MB of cells

    CGridModell(int nRows = 0, int nCols = 0, int nFixedRows = 0, int nFixedCols = 0);
    virtual ~CGridModell();
    CGridModell(const CGridModell&) = delete;
    CGridModell& operator=(const CGridModell&) = delete;

    // --- counts and storage
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetRowCount(int nRows);
    BOOL SetColumnCount(int nCols);
    BOOL SetFixedRowCount(int nFixedRows);
    BOOL SetFixedColumnCount(int nFixedCols);
    void RemoveAllCells();

    BOOL SetColumnWidth(int nCol, int nWidth);
    BOOL SetRowHeight(int nRow, int nHeight);
    int GetColumnWidth(int nCol) const;
    int GetRowHeight(int nRow) const;
    int GetFixedColumnWidth() const;
    int GetFixedRowHeight() const;
    long long GetVirtualWidth() const;
    long long GetVirtualHeight() const;

    CGridCellBase* GetDefaultCell(BOOL bFixedRow, BOOL bFixedCol) const;
    CGridCellBase* GetCell(int nRow, int nCol) const;
    std::string GetItemText(int nRow, int nCol) const;
    BOOL SetItemText(int nRow, int nCol, const char* pszText);
    BOOL SetItemText(int nRow, int nCol, const std::string& text) { return SetItemText(nRow, nCol, text.c_str()); }
    UINT GetItemState(int nRow, int nCol) const;
    BOOL SetItemState(int nRow, int nCol, UINT nState);
    COLORREF GetItemBkColor(int nRow, int nCol) const;
    COLORREF GetItemFgColour(int nRow, int nCol) const;
    BOOL SetItemBkColor(int nRow, int nCol, COLORREF cr);
    BOOL SetItemFgColour(int nRow, int nCol, COLORREF cr);
    BOOL SetItemFormat(int nRow, int nCol, UINT nFormat);
    UINT GetItemFormat(int nRow, int nCol) const;

    // --- switches
    void SetEditable(BOOL b) { m_bEditable = b; }
    BOOL IsEditable() const { return m_bEditable; }
    void EnableDragAndDrop(BOOL b) { m_bAllowDragAndDrop = b; }
    BOOL GetDragAndDrop() const { return m_bAllowDragAndDrop; }
    void SetListMode(BOOL b);
    BOOL GetListMode() const { return m_bListMode; }
    void SetSingleRowSelection(BOOL b) { m_bSingleRowSelection = b; }
    void SetSingleColSelection(BOOL b) { m_bSingleColSelection = b; }
    void EnableSelection(BOOL b);
    BOOL IsSelectable() const { return m_bEnableSelection; }
    void SetFixedRowSelection(BOOL b) { m_bFixedRowSelection = b; }
    void SetFixedColumnSelection(BOOL b) { m_bFixedColumnSelection = b; }
    void SetHandleTabKey(BOOL b) { m_bHandleTabKey = b; }
    BOOL GetHandleTabKey() const { return m_bHandleTabKey; }
    void EnableTitleTips(BOOL b) { m_bTitleTips = b; }
    void SetGridLines(int n) { m_nGridLines = n; }
    int GetGridLines() const { return m_nGridLines; }
    void SetGridLineColor(COLORREF cr) { m_crGridLineColour = cr; }
    COLORREF GetGridLineColor() const { return m_crGridLineColour; }
    void SetGridBkColor(COLORREF cr) { m_crGridBkColour = cr; }
    COLORREF GetGridBkColor() const { return m_crGridBkColour; }
    void SetTrackFocusCell(BOOL b) { m_bTrackFocusCell = b; }
    BOOL GetTrackFocusCell() const { return m_bTrackFocusCell; }
    void SetFrameFocusCell(BOOL b) { m_bFrameFocus = b; }
    BOOL GetFrameFocusCell() const { return m_bFrameFocus; }
    BOOL GetPrintColour() const { return m_bPrintColour; }
    void SetPrintColour(BOOL b) { m_bPrintColour = b; }
    void SetAutoSizeStyle(int n) { m_nAutoSizeColumnStyle = n; }
    int GetAutoSizeStyle() const { return m_nAutoSizeColumnStyle; }
    void SetColumnResize(BOOL b) { m_bAllowColumnResize = b; }
    void SetRowResize(BOOL b) { m_bAllowRowResize = b; }
    void SetHiddenColUnhide(BOOL b) { m_bHiddenColUnhide = b; }
    void SetHiddenRowUnhide(BOOL b) { m_bHiddenRowUnhide = b; }
    void EnableColumnHide(BOOL b) { m_bAllowColHide = b; }
    void EnableRowHide(BOOL b) { m_bAllowRowHide = b; }
    void SetTitleTipColours(COLORREF crBack, COLORREF crText) { m_crTTipBackClr = crBack; m_crTTipTextClr = crText; }

    // --- modified marks
    void SetModified(BOOL bModified = TRUE, int nRow = -1, int nCol = -1);
    BOOL GetModified(int nRow = -1, int nCol = -1) const;
    // Sets the grid-wide flag without telling the owner (the program grid's set-up).
    void SetzeModifiedStill(BOOL b) { m_bModified = b; }

    // --- drawing switch and repaint hooks
    virtual void SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars = FALSE);
    BOOL IsRedrawAllowed() const { return m_bAllowDraw; }
    virtual void InvalidateCellRect(int nRow, int nCol);
    virtual BOOL RedrawCell(int nRow, int nCol, CDC* pDC = nullptr);
    virtual void Refresh();

    // --- geometry (client pixels)
    // The area the grid may use including its scroll bars, and the bars' thickness.
    void SetzeFlaeche(int nBreite, int nHoehe, int nBalken = 16);
    CRect GetClientRect() const { return CRect(0, 0, m_szClient.cx, m_szClient.cy); }
    BOOL HatFenster() const { return m_bFenster; }
    CCellID GetTopLeftScrollCell(BOOL bForce = FALSE);
    CCellRange GetVisibleScrollRange(CRect* pVisRect = nullptr);
    BOOL GetCellOrigin(int nRow, int nCol, CPoint* p);
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect);
    CPoint CellRelativePoint(int nRow, int nCol, CPoint pt);
    CCellID CellFromPoint(CPoint pt, BOOL bAllowFixed = TRUE);
    BOOL IsCellVisible(int nRow, int nCol);
    BOOL IsCellEditable(int nRow, int nCol) const;
    BOOL IsCellSelected(int nRow, int nCol) const;
    BOOL IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }
    BOOL IsValid(const CCellID& z) const { return IsValid(z.row, z.col); }
    BOOL IsCellFixed(int nRow, int nCol) const { return nRow < m_nFixedRows || nCol < m_nFixedCols; }

    // --- scrolling
    void UpdateScrollBars();
    int GetScrollPos32(int nBar) const { return nBar == SB_HORZ ? m_nHScrollPos : m_nVScrollPos; }
    BOOL SetScrollPos32(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollMax(int nBar) const { return nBar == SB_HORZ ? m_nHScrollMax : m_nVScrollMax; }
    int GetScrollPage(int nBar) const { return nBar == SB_HORZ ? m_nHScrollPage : m_nVScrollPage; }
    bool IsHorzBarShown() const { return m_nBarState & 1; }
    bool IsVertBarShown() const { return true; }
    // One scroll command (WM_HSCROLL / WM_VSCROLL); true when the position changed.
    virtual bool OnHScroll(int nCode, int nThumb = 0);
    virtual bool OnVScroll(int nCode, int nThumb = 0);
    void EnsureCellVisible(int nRow, int nCol);

    // --- auto-fit
    BOOL FitColumnWidth(int nCol, int nStyle = -1, BOOL bResetScroll = TRUE);
    BOOL FitRowHeight(int nRow, BOOL bResetScroll = TRUE);

    // --- focus and selection
    CCellID GetFocusCell() const { return m_idCurrentCell; }
    CCellID SetFocusCell(CCellID cell);
    CCellID SetFocusCell(int nRow, int nCol) { return SetFocusCell(CCellID(nRow, nCol)); }
    void SetSelectedRange(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol, BOOL bForceRepaint = FALSE,
                          BOOL bSelectCells = TRUE);
    void SetSelectedRange(const CCellRange& r, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE)
    {
        SetSelectedRange(r.minRow, r.minCol, r.maxRow, r.maxCol, bForceRepaint, bSelectCells);
    }
    void ClearSelection();
    void SelectAllCells();
    void SelectCellBlock(CCellID cur, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    void SelectRowBlock(CCellID cur, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    void SelectColumnBlock(CCellID cur, BOOL bForceRepaint = FALSE, BOOL bSelectCells = TRUE);
    void ExtendSelection(CCellID cur);
    CCellRange GetSelectionBounds() const;
    size_t GetSelectedCount() const { return m_nAusgewaehlt; }
    virtual void OnFixedRowClick(CCellID& cell);
    virtual void OnFixedColumnClick(CCellID& cell);
    void SetSelectionStart(CCellID z) { m_SelectionStartCell = z; }
    CCellID GetSelectionStart() const { return m_SelectionStartCell; }
    int GetMouseMode() const { return m_MouseMode; }
    void SetMouseMode(int n) { m_MouseMode = n; }
    // Keeps the current selection as the one Ctrl adds to (a press with Ctrl).
    void BehalteAuswahl(bool bMitStrg);
    // Whether the cell at this place is selected, as stored (the cells' state reports it).
    bool AuswahlBit(int nRow, int nCol) const
    {
        if (nRow < 0 || nCol < 0 || nCol >= m_nAuswahlSpalten)
            return false;
        const size_t i = size_t(nRow) * size_t(m_nAuswahlSpalten) + size_t(nCol);
        return i < m_aAuswahl.size() && m_aAuswahl[i];
    }

    // --- keyboard; the held modifiers (MK_SHIFT, MK_CONTROL) are set by the window
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt = 1, UINT nFlags = 0);
    // A typed character (Windows-1252 byte): opens the editor with it.
    void OnChar(UINT nChar);
    UINT m_nTasten = 0;

    // --- editing protocol
    virtual void OnEditCell(int nRow, int nCol, CPoint point, UINT nChar, bool bZeichen = false);
    virtual void OnEndEditCell(int nRow, int nCol, const std::string& text);
    virtual BOOL ValidateEdit(int nRow, int nCol, const char* pszText);
    virtual void EndEditing();
    // The editor's report (GN_ENDEDIT from IDC_INPLACE_EDITOR).
    void OnEditorNotify(int nRow, int nCol, const std::string& text, UINT nLastKey);
    // Replaces a text as an edit would (cut, delete, paste, drop): asks and tells the owner.
    BOOL ChangeItemText(int nRow, int nCol, const char* pszText);
    virtual LRESULT NotifyOwner(int nRow, int nCol, int nCode);
    void SetOwner(IGridOwner* pOwner) { m_pOwner = pOwner; }
    virtual IGridOwner* GetOwner() const { return m_pOwner; }
    int GetDlgCtrlIDGrid() const { return m_nCtrlID; }
    void SetDlgCtrlIDGrid(int n) { m_nCtrlID = n; }
    // The window an in-place editor opens in; none without a window.
    virtual QWidget* EditorParent() const { return nullptr; }

    // --- clipboard text
    // Tab/CR LF text of the selection bounds; "" without a valid selection.
    std::string GetKopierText() const;
    virtual void CutSelectedText();
    virtual BOOL PasteTextFromClipboard(CCellID cell, const std::string& text, BOOL bSelectMode = TRUE);
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditSelectAll();
    // Enabling of the edit commands.
    bool KannKopieren() const { return m_nAusgewaehlt > 0; }
    bool KannAusschneiden() const { return m_bEditable && m_nAusgewaehlt > 0; }
    bool KannEinfuegen() const;
    bool KannAllesWaehlen() const { return m_bEnableSelection; }

    // --- painting
    virtual void OnDraw(CDC* pDC);

    // --- printing
    virtual void OnBeginPrinting(CDC* pDC, CGridPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CGridPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CGridPrintInfo* pInfo);
    // Header centre text: the window text of the nearest titled ancestor.
    virtual std::string GetKopfText() const { return {}; }

protected:
    virtual CGridCellBase* CreateCell(int nRow, int nCol);
    virtual void DestroyCell(int nRow, int nCol);
    // Repaint of a client rectangle; the window does it, the bare model only counts.
    virtual void InvalidiereRect(const CRect& r) { ++m_nInvalidierungen; }
    virtual void TitelTippVerbergen() {}
    // Scroll bars changed (range, page or position): the window shows them.
    virtual void BalkenGeaendert() {}
    virtual void SendeModified();
    // Copy to and paste from the clipboard (the window uses the platform clipboard).
    virtual void KopiereInZwischenablage(const std::string& text);
    virtual std::string HoleAusZwischenablage() const;
    virtual bool ZwischenablageHatText() const;

    void SetzeTextOhneMarke(int nRow, int nCol, const std::string& text);
    bool Blaettere(bool bHorz, int nCode, int nThumb);
    // Runs f on the cell; FALSE without one.
    template <class F> BOOL MitZelle(int nRow, int nCol, F f)
    {
        CGridCellBase* p = GetCell(nRow, nCol);
        if (!p)
            return FALSE;
        f(*p);
        return TRUE;
    }
    BOOL SetzeFeste(bool bZeilen, int n);
    void PrintHeader(CDC* pDC, CGridPrintInfo* pInfo);
    void PrintFooter(CDC* pDC, CGridPrintInfo* pInfo);
    void PrintColumnHeadings(CDC* pDC, CGridPrintInfo* pInfo);
    void PrintRowButtons(CDC* pDC, CGridPrintInfo* pInfo);
    // Prints rows r0..r1-1 by columns c0..c1-1 from (0, 0); a row's first printed cells
    // get their top line when it is row nObenZeile (any row: -1).
    void DruckeBlock(CDC* pDC, int r0, int r1, int c0, int c1, int nRechts, int nObenZeile);
    void DruckeLinien(CDC* pDC, const CRect& rect, int nRow, int nCol, bool bErsteZeile, bool bErsteSpalte);
    void PaintBackground(CDC* pDC, const CRect& rcVis, const CCellRange& sichtbar);
    // The selected cells in row order.
    std::vector<CCellID> AusgewaehlteZellen() const;
    // The selection marks of a row (m_nCols of them); only for rows of the grid.
    unsigned char* AuswahlZeile(int nRow) { return m_aAuswahl.data() + size_t(nRow) * size_t(m_nAuswahlSpalten); }
    const unsigned char* AuswahlZeile(int nRow) const
    {
        return m_aAuswahl.data() + size_t(nRow) * size_t(m_nAuswahlSpalten);
    }
    // Selects or deselects an existing cell: its mark, the count and the range.
    void SetzeAuswahl(int nRow, int nCol, bool b);
    // Brings the marks to the grid's rows and columns after a count changed; marks of
    // cells that stay are kept.
    void AuswahlAnpassen();

public:
    int m_nInvalidierungen = 0;

protected:
    COLORREF m_crGridBkColour;
    COLORREF m_crGridLineColour = RGB(0xC0, 0xC0, 0xC0);
    COLORREF m_crTTipBackClr = CLR_DEFAULT, m_crTTipTextClr = CLR_DEFAULT;
    int m_nGridLines = GL_BOTH;
    BOOL m_bEditable = TRUE;
    BOOL m_bModified = FALSE;
    BOOL m_bAllowDragAndDrop = FALSE;
    BOOL m_bListMode = FALSE;
    BOOL m_bSingleRowSelection = FALSE;
    BOOL m_bSingleColSelection = FALSE;
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bEnableSelection = TRUE;
    BOOL m_bFixedColumnSelection = TRUE, m_bFixedRowSelection = TRUE;
    BOOL m_bHandleTabKey = TRUE;
    BOOL m_bTitleTips = TRUE;
    BOOL m_bHiddenColUnhide = TRUE, m_bHiddenRowUnhide = TRUE;
    BOOL m_bAllowColHide = TRUE, m_bAllowRowHide = TRUE;
    BOOL m_bTrackFocusCell = TRUE;
    BOOL m_bFrameFocus = TRUE;
    int m_nAutoSizeColumnStyle = GAS_HEADER | GAS_DATA;
    BOOL m_bAllowRowResize = TRUE, m_bAllowColumnResize = TRUE;
    BOOL m_bPrintColour = TRUE;
    int m_nRows = 0, m_nFixedRows = 0, m_nCols = 0, m_nFixedCols = 0;
    std::vector<int> m_arRowHeights, m_arColWidths;
    int m_nVScrollMax = 0, m_nHScrollMax = 0, m_nVScrollPage = 0, m_nHScrollPage = 0;
    int m_nVScrollPos = 0, m_nHScrollPos = 0;
    int m_nBarState = 0;
    CGridDefaultCell m_cellDefault, m_cellFixedColDef, m_cellFixedRowDef, m_cellFixedRowColDef;
    std::vector<std::vector<std::unique_ptr<CGridCellBase>>> m_RowData;
    int m_MouseMode = MM_IDLE;
    CCellID m_idCurrentCell, m_SelectionStartCell, m_LeftClickDownCell, m_idTopLeftCell;
    // The selection: one mark per cell, row by row, kept apart from the cells so that
    // selecting and copying large blocks does not visit every cell object. A count and a
    // range that holds them all (it may be larger) keep the visits short. The kept
    // selection (Ctrl) is a list.
    std::vector<unsigned char> m_aAuswahl;
    int m_nAuswahlSpalten = 0; // marks per row
    size_t m_nAusgewaehlt = 0;
    mutable CCellRange m_Huelle;
    std::vector<CCellID> m_PrevSelectedCellMap;
    IGridOwner* m_pOwner = nullptr;
    int m_nCtrlID = 0;
    // area including the bars, bar thickness, resulting client area
    CSize m_szFlaeche;
    int m_nBalken = 16;
    CSize m_szClient;
    bool m_bFenster = false;
    // printing
    std::unique_ptr<CFont> m_pPrinterFont;
    CSize m_CharSize, m_LogicalPageSize, m_PaperSize;
    int m_nPageHeight = 0, m_nPageWidth = 0, m_nCurrPrintRow = 0, m_nNumPages = 0;
    std::vector<int> m_aSeitenanfang;
    int m_nHeaderHeight = 2, m_nFooterHeight = 2, m_nLeftMargin = 4, m_nRightMargin = 4, m_nTopMargin = 1,
        m_nBottomMargin = 1, m_nGap = 1;
};
