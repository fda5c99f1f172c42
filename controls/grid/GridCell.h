#pragma once
// The cells of the grid: CGridCellBase (state, drawing, printing, measuring), CGridCell
// (the one class the grid creates) and CGridDefaultCell (the grid's four default cells,
// which hold the default font, colours, format, margin and size).
#include "controls/grid/GridTypen.h"
#include "platform/zeichnen/CDC.h"

#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

class CGridModell;
class CInPlaceEdit;
class QWidget;

class CGridCellBase
{
public:
    CGridCellBase() = default;
    virtual ~CGridCellBase() = default;
    CGridCellBase(const CGridCellBase&) = delete;

    virtual void SetText(const char* psz) = 0;
    virtual void SetImage(int nImage) = 0;
    virtual void SetData(LPARAM lParam) = 0;
    virtual void SetState(DWORD nState) { m_nState = nState; }
    virtual void SetFormat(DWORD nFormat) = 0;
    virtual void SetTextClr(COLORREF clr) = 0;
    virtual void SetBackClr(COLORREF clr) = 0;
    virtual void SetFont(const LOGFONT* plf) = 0;
    virtual void SetMargin(UINT nMargin) = 0;
    virtual void SetGrid(CGridModell* pGrid) = 0;
    virtual void SetCoords(int nRow, int nCol) {}

    virtual const char* GetText() const = 0;
    virtual const std::string& GetTextStr() const = 0;
    virtual const char* GetTipText() const { return GetText(); }
    virtual int GetImage() const = 0;
    virtual LPARAM GetData() const = 0;
    virtual DWORD GetState() const { return m_nState; }
    virtual DWORD GetFormat() const = 0;
    virtual COLORREF GetTextClr() const = 0;
    virtual COLORREF GetBackClr() const = 0;
    virtual const LOGFONT* GetFont() const = 0;
    virtual CFont* GetFontObject() const = 0;
    virtual CGridModell* GetGrid() const = 0;
    virtual QWidget* GetEditWnd() const = 0;
    virtual UINT GetMargin() const = 0;
    virtual CGridCellBase* GetDefaultCell() const;
    virtual BOOL IsDefaultFont() const = 0;
    virtual BOOL IsEditing() const = 0;

    BOOL IsFocused() const { return GetState() & GCS_FOCUSED; }
    BOOL IsFixed() const { return GetState() & GCS_FIXED; }
    BOOL IsFixedCol() const { return GetState() & GCS_FIXEDCOL; }
    BOOL IsFixedRow() const { return GetState() & GCS_FIXEDROW; }
    BOOL IsSelected() const { return GetState() & GCS_SELECTED; }
    BOOL IsReadOnly() const { return GetState() & GCS_READONLY; }
    BOOL IsModified() const { return GetState() & GCS_MODIFIED; }
    BOOL IsDropHighlighted() const { return GetState() & GCS_DROPHILITED; }

    CGridCellBase& operator=(const CGridCellBase& quelle);
    virtual void Reset() { m_nState = 0; }

    virtual BOOL Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd = TRUE);
    virtual BOOL GetTextRect(CRect* pRect) { return TRUE; }
    virtual BOOL GetTipTextRect(CRect* pRect) { return GetTextRect(pRect); }
    virtual CSize GetTextExtent(const char* pszText, CDC* pDC = nullptr);
    virtual CSize GetCellExtent(CDC* pDC);
    // Starts editing. nChar is a key code (bZeichen false: VK_LBUTTON for mouse and F2,
    // VK_TAB, arrows ...) or a typed Windows-1252 character (bZeichen true).
    virtual BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar, bool bZeichen = false)
    {
        return FALSE;
    }
    virtual BOOL ValidateEdit(const char* pszText) { return TRUE; }
    virtual void EndEdit() {}
    virtual BOOL PrintCell(CDC* pDC, int nRow, int nCol, CRect rect);
    virtual void OnEndEdit() {}
    virtual void OnMouseOver() {}
    virtual void OnClick(CPoint) {}
    virtual void OnClickDown(CPoint) {}
    virtual void OnRClick(CPoint) {}
    virtual void OnDblClick(CPoint) {}

protected:
    DWORD m_nState = 0;
};

class CGridCell : public CGridCellBase
{
public:
    CGridCell() { Reset(); }
    ~CGridCell() override;

    void SetText(const char* psz) override { m_strText = psz ? psz : ""; }
    void SetText(std::string text) { m_strText = std::move(text); }
    void SetImage(int nImage) override { m_nImage = nImage; }
    void SetData(LPARAM lParam) override { m_lParam = lParam; }
    void SetFormat(DWORD nFormat) override { m_nFormat = nFormat; }
    void SetTextClr(COLORREF clr) override { m_crFgClr = clr; }
    void SetBackClr(COLORREF clr) override { m_crBkClr = clr; }
    void SetFont(const LOGFONT* plf) override;
    void SetMargin(UINT nMargin) override { m_nMargin = nMargin; }
    void SetGrid(CGridModell* pGrid) override { m_pGrid = pGrid; }
    // The selection is the grid's (SetItemState): the state word keeps the other bits, and
    // GetState adds GCS_SELECTED from the grid at the cell's place.
    void SetState(DWORD nState) override { m_nState = nState & ~DWORD(GCS_SELECTED); }
    void SetCoords(int nRow, int nCol) override
    {
        m_nZeile = nRow;
        m_nSpalte = nCol >= 0 && nCol < kKeineSpalte ? std::uint16_t(nCol) : kKeineSpalte;
    }
    DWORD GetState() const override;

    const char* GetText() const override { return m_strText.c_str(); }
    const std::string& GetTextStr() const override { return m_strText; }
    int GetImage() const override { return m_nImage; }
    LPARAM GetData() const override { return m_lParam; }
    DWORD GetFormat() const override;
    COLORREF GetTextClr() const override { return m_crFgClr; }
    COLORREF GetBackClr() const override { return m_crBkClr; }
    const LOGFONT* GetFont() const override;
    CFont* GetFontObject() const override;
    CGridModell* GetGrid() const override { return m_pGrid; }
    QWidget* GetEditWnd() const override;
    UINT GetMargin() const override;
    BOOL IsDefaultFont() const override { return m_pFont == nullptr; }
    // Editing lasts as long as the editor does: an editor that went without reporting
    // (no window, destroyed from outside) leaves no cell stuck in editing.
    BOOL IsEditing() const override;

    void Reset() override;
    BOOL Edit(int nRow, int nCol, CRect rect, CPoint point, UINT nID, UINT nChar, bool bZeichen = false) override;
    void EndEdit() override;
    void OnEndEdit() override;

protected:
    // The place in the grid. Both fit where the cell has room to spare (the row after the
    // state word, the column beside the editing flag): a cell stays within 128 bytes of
    // heap, which the loops over many cells read.
    static constexpr std::uint16_t kKeineSpalte = 0xFFFF; // above the grid's column limit
    int m_nZeile = -1;
    std::string m_strText;
    LPARAM m_lParam = 0;
    int m_nImage = -1;
    DWORD m_nFormat = DWORD(-1);
    COLORREF m_crFgClr = CLR_DEFAULT;
    COLORREF m_crBkClr = CLR_DEFAULT;
    std::unique_ptr<LOGFONT> m_pFont;
    mutable std::unique_ptr<CFont> m_pFontObjekt; // made from m_pFont on first use
    UINT m_nMargin = UINT(-1);
    bool m_bEditing = false;
    std::uint16_t m_nSpalte = kKeineSpalte;
    CGridModell* m_pGrid = nullptr;
    QPointer<CInPlaceEdit> m_pEditWnd;
};

class CGridDefaultCell : public CGridCell
{
public:
    CGridDefaultCell();

    void SetData(LPARAM) override {}
    void SetState(DWORD) override {}
    void SetCoords(int, int) override {}
    DWORD GetState() const override { return m_nState | GCS_READONLY; }
    DWORD GetFormat() const override { return m_nFormat; }
    UINT GetMargin() const override { return m_nMargin; }
    const LOGFONT* GetFont() const override { return m_pFont.get(); }
    CFont* GetFontObject() const override { return const_cast<CFont*>(&m_Font); }
    // Takes the font and measures margin, width and height with it.
    void SetFont(const LOGFONT* plf) override;

    virtual int GetWidth() const { return m_nWidth; }
    virtual int GetHeight() const { return m_nHeight; }
    virtual void SetWidth(int n) { m_nWidth = n; }
    virtual void SetHeight(int n) { m_nHeight = n; }

protected:
    int m_nWidth = 30;
    int m_nHeight = 10;
    CFont m_Font;
};
