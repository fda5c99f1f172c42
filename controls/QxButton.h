#pragma once
// CQxButton: the flat push button of the main view. Flat until the mouse is over it, then
// raised by a one-pixel border, sunken while pressed with the caption moved by one pixel,
// embossed caption when disabled; drawn through CDC in the system button colours. Every
// click reaches the dialog as BN_CLICKED; a double click gives two clicks. Bound to a
// check-box slot of a dialog table it toggles its check state on each click.
//
//     CQxButton m_btnNeu;                      // member of the form
//     BindeControl(IDC_NEU, &m_btnNeu);        // at the button's place; OnBnClicked as usual
//     m_btnNeu.SetTooltipText("Neue Prüfnummer");
#include "platform/zeichnen/CDC.h"
#include "platform/WinTypes.h"

#include <QPushButton>

#include <string>

// Button types (the low bits of a button style) and dialog codes, as the original platform.
constexpr UINT BS_PUSHBUTTON = 0x0;
constexpr UINT BS_DEFPUSHBUTTON = 0x1;
constexpr UINT BS_CHECKBOX = 0x2;
constexpr UINT BS_AUTOCHECKBOX = 0x3;
constexpr UINT BS_TYPEMASK = 0xF;
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
constexpr UINT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr UINT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr UINT DLGC_BUTTON = 0x2000;

class CQxButton : public QPushButton
{
    Q_OBJECT
public:
    enum {
        BTNST_COLOR_BK_IN,
        BTNST_COLOR_FG_IN,
        BTNST_COLOR_BK_OUT,
        BTNST_COLOR_FG_OUT,
        BTNST_COLOR_BK_FOCUS,
        BTNST_COLOR_FG_FOCUS,
        BTNST_MAX_COLORS
    };

    explicit CQxButton(QWidget* pParent = nullptr);

    // The six colours from the system button colours.
    DWORD SetDefaultColors(BOOL bRepaint = TRUE);
    // Nothing for a null text; deactivated, the tip does not show.
    void SetTooltipText(const char* pszText, BOOL bActivate = TRUE);
    void SetTooltipText(const std::string& text, BOOL bActivate = TRUE) { SetTooltipText(text.c_str(), bActivate); }
    // Only for a check box: checked (nCheck != 0) or not.
    DWORD SetCheck(int nCheck, BOOL bRepaint = TRUE);
    int GetCheck() const { return m_nCheck; }
    // BM_SETCHECK: BST_CHECKED and BST_INDETERMINATE check.
    void SetCheckState(UINT nState) { SetCheck(nState == BST_CHECKED || nState == BST_INDETERMINATE ? 1 : 0, TRUE); }
    // The button type as a style (BS_ values): check box or default push button. Unless
    // set, it follows the dialog table entry the button was bound to.
    void SetButtonStyle(UINT nStil);
    // WM_GETDLGCODE: DLGC_BUTTON with DLGC_DEFPUSHBUTTON or DLGC_UNDEFPUSHBUTTON.
    UINT GetDlgCode() const;
    std::string GetWindowText() const;

    // Draws the button in its present state into a DC whose origin is its corner.
    void DrawItem(CDC& dc);
    virtual DWORD DrawButtonBackground(CDC* pDC, CRect* pRect);
    virtual DWORD DrawButtonBorder(CDC* pDC, CRect* pRect);
    virtual DWORD DrawButtonText(CDC* pDC, const std::string& text, const CRect* pItem, CRect* pCaption,
                                 BOOL bIsPressed, BOOL bIsDisabled);

    CPoint m_ptPressedOffset{1, 1};
    BOOL m_bMouseOnButton = FALSE;
    BOOL m_bIsPressed = FALSE;
    BOOL m_bIsFocused = FALSE;
    BOOL m_bIsDisabled = FALSE;
    BOOL m_bIsDefault = FALSE;
    BOOL m_bIsCheckBox = FALSE;
    COLORREF m_crColors[BTNST_MAX_COLORS]{};
    int m_nCheck = 0;
    std::string m_strTooltip;
    BOOL m_bTooltipAktiv = FALSE;

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void CancelHover();
    void StilAusVorlage();
    bool m_bStilGesetzt = false;
};
