/*
 * Draws a flat push button by hand and keeps the flags that decide its look. Mouse, focus and
 * enable events change m_bMouseOnButton and ask for a repaint; paintEvent then has DrawItem
 * refresh the pressed, focused and disabled flags and paint background, border and caption in that
 * order. The button type comes either from SetButtonStyle or, on first need, from the parent's
 * dialog table through StilAusVorlage, so code that depends on the type calls that lookup first. A
 * check box reuses the pressed look for its checked state.
 */
#include "controls/QxButton.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/fenster/DlgTemplate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

// The style is not looked up here, because the dialog may bind the button to its table entry after
// construction. Auto-default is off so that the button does not become the dialog's Enter button
// by merely having the focus.
CQxButton::CQxButton(QWidget* pParent) : QPushButton(pParent)
{
    SetDefaultColors(FALSE);
    setAutoDefault(false);
    setAttribute(Qt::WA_Hover);
    // the reflected BN_CLICKED: connected first, so it runs before the dialog hears the click
    connect(this, &QPushButton::clicked, this, [this] {
        // The click may be the first thing that needs the type, and without the lookup a bound
        // check box would not toggle. Since the toggle is done before later connected handlers
        // run, they read the new value from GetCheck: 0 becomes 1, the next click makes it 0
        // again.
        StilAusVorlage();
        setFocus(Qt::MouseFocusReason);
        if (m_bIsCheckBox) {
            m_nCheck = m_nCheck ? 0 : 1;
            update();
        }
    });
}

DWORD CQxButton::SetDefaultColors(BOOL bRepaint)
{
    m_crColors[BTNST_COLOR_BK_IN] = GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_IN] = GetSysColor(COLOR_BTNTEXT);
    m_crColors[BTNST_COLOR_BK_OUT] = GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_OUT] = GetSysColor(COLOR_BTNTEXT);
    m_crColors[BTNST_COLOR_BK_FOCUS] = GetSysColor(COLOR_BTNFACE);
    m_crColors[BTNST_COLOR_FG_FOCUS] = GetSysColor(COLOR_BTNTEXT);
    if (bRepaint)
        update();
    return 0;
}

// A null text leaves the previous tip and its active flag as they were. The text is kept in
// m_strTooltip even when the tip is inactive; Qt then gets an empty string, which shows nothing.
void CQxButton::SetTooltipText(const char* pszText, BOOL bActivate)
{
    if (!pszText)
        return;
    m_strTooltip = pszText;
    m_bTooltipAktiv = bActivate;
    setToolTip(bActivate ? fromAnsi(m_strTooltip) : QString());
}

DWORD CQxButton::SetCheck(int nCheck, BOOL bRepaint)
{
    // Must come before the test of m_bIsCheckBox: a check set right after binding would otherwise
    // be dropped, as the flag is still FALSE. For a push button the call has no effect on
    // m_nCheck.
    StilAusVorlage();
    if (m_bIsCheckBox) {
        m_nCheck = nCheck != 0 ? 1 : 0;
        if (bRepaint)
            update();
    }
    return 0;
}

void CQxButton::SetButtonStyle(UINT nStil)
{
    // Set first and for good: from here on StilAusVorlage returns at once, so an explicit style
    // wins over the dialog table.
    m_bStilGesetzt = true;
    const UINT nTyp = nStil & BS_TYPEMASK;
    // Bit 0x2 is common to BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3), while BS_DEFPUSHBUTTON (1)
    // lacks it. The default button needs the exact value instead, since 3 has bit 0x1 as well.
    if (nTyp & 0x2)
        m_bIsCheckBox = TRUE;
    m_bIsDefault = nTyp == BS_DEFPUSHBUTTON;
    setDefault(m_bIsDefault);
    update();
}

// Finds this button in the parent's item list by pointer and takes over the entry's kind. Until a
// style is set the search is repeated on each call, so a binding made later is still found. It
// looks at the direct parent only; a button inside a nested plain widget keeps its push button
// type.
void CQxButton::StilAusVorlage()
{
    if (m_bStilGesetzt)
        return;
    auto* pFenster = dynamic_cast<const CDlgFenster*>(parentWidget());
    if (!pFenster)
        return;
    for (const auto& item : pFenster->GetDlgItems()) {
        if (item.pWidget != this)
            continue;
        if (item.kind == DlgKind::CheckBox)
            SetButtonStyle(BS_AUTOCHECKBOX);
        else if (item.kind == DlgKind::DefPushButton)
            SetButtonStyle(BS_DEFPUSHBUTTON);
        return;
    }
}

UINT CQxButton::GetDlgCode() const
{
    // The lookup may write the type members, hence the cast in a const method. A default button
    // answers 0x2000 | 0x0010 = 0x2010, any other 0x2020.
    const_cast<CQxButton*>(this)->StilAusVorlage();
    return DLGC_BUTTON | (m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

std::string CQxButton::GetWindowText() const
{
    return toAnsi(text());
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CQxButton::DrawItem(CDC& dc)
{
    // SetButtonStyle calls update() even from inside this paint. That costs one more paint and no
    // loop, because m_bStilGesetzt then stops the lookup.
    StilAusVorlage();
    // A checked check box counts as pressed for as long as it is checked, so background, border
    // and text colours follow without a case of their own.
    m_bIsPressed = isDown() || (m_bIsCheckBox && m_nCheck);
    m_bIsFocused = hasFocus();
    m_bIsDisabled = !isEnabled();
    CRect item(0, 0, width(), height());

    const int nAltBkMode = dc.SetBkMode(TRANSPARENT);
    CFont schrift;
    const LOGFONT lf = LogFontAus(font());
    schrift.CreateFontIndirect(&lf);
    // schrift is a local object, so the old font has to be selected back before the method ends;
    // the DC would otherwise keep a font that no longer exists.
    CFont* pAltFont = dc.SelectObject(&schrift);

    DrawButtonBackground(&dc, &item);
    DrawButtonBorder(&dc, &item);
    const std::string titel = GetWindowText();
    if (!titel.empty()) {
        CRect caption = item;
        DrawButtonText(&dc, titel, &item, &caption, m_bIsPressed, m_bIsDisabled);
    }
    // flat buttons draw no focus rectangle
    dc.SelectObject(pAltFont);
    dc.SetBkMode(nAltBkMode);
}

DWORD CQxButton::DrawButtonBackground(CDC* pDC, CRect* pRect)
{
    // Hover and pressed go before focus, and focus before the resting colour. DrawButtonText
    // chooses in the same order; change both together, or text and background come from different
    // pairs.
    COLORREF farbe = m_crColors[BTNST_COLOR_BK_OUT];
    if (m_bMouseOnButton || m_bIsPressed)
        farbe = m_crColors[BTNST_COLOR_BK_IN];
    else if (m_bIsFocused)
        farbe = m_crColors[BTNST_COLOR_BK_FOCUS];
    CBrush pinsel(farbe);
    pDC->FillRect(*pRect, &pinsel);
    return 0;
}

DWORD CQxButton::DrawButtonBorder(CDC* pDC, CRect* pRect)
{
    // Shadow at the top left and highlight at the bottom right look sunken, the reverse looks
    // raised. Pressed is tested first because the mouse is usually over the button as well. In the
    // resting state no border is drawn.
    if (m_bIsPressed)
        pDC->Draw3dRect(*pRect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHILIGHT));
    else if (m_bMouseOnButton)
        pDC->Draw3dRect(*pRect, GetSysColor(COLOR_BTNHILIGHT), GetSysColor(COLOR_BTNSHADOW));
    return 0;
}

DWORD CQxButton::DrawButtonText(CDC* pDC, const std::string& text, const CRect* pItem, CRect* pCaption, BOOL bIsPressed,
                                BOOL bIsDisabled)
{
    // A checked check box looks pressed too, but its caption stays in place.
    if (bIsPressed && !m_bIsCheckBox)
        pCaption->OffsetRect(m_ptPressedOffset.x, m_ptPressedOffset.y);
    // Keeps the area to centre in, since DT_CALCRECT draws nothing and overwrites pCaption with
    // the measured size. A text of 40 x 13 in a button of 80 x 24 moves by (80 - 40) / 2 = 20 and
    // (24 - 13) / 2 = 5; pressed, the one-pixel offset is added to that.
    const CRect mitte = *pCaption;
    pDC->DrawText(text, pCaption, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    pCaption->OffsetRect((mitte.Width() - pCaption->Width()) / 2, (mitte.Height() - pCaption->Height()) / 2);

    if (bIsDisabled) {
        // The light copy goes one pixel down and right, then the rectangle moves back and the
        // shadow copy is drawn over it. In the other order the light copy would cover the dark
        // letters.
        pCaption->OffsetRect(1, 1);
        pDC->SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(text, pCaption, DT_WORDBREAK | DT_CENTER);
        pCaption->OffsetRect(-1, -1);
        pDC->SetTextColor(GetSysColor(COLOR_3DSHADOW));
        pDC->DrawText(text, pCaption, DT_WORDBREAK | DT_CENTER);
    } else {
        int nText = BTNST_COLOR_FG_OUT, nHinten = BTNST_COLOR_BK_OUT;
        if (m_bMouseOnButton || bIsPressed) {
            nText = BTNST_COLOR_FG_IN;
            nHinten = BTNST_COLOR_BK_IN;
        } else if (m_bIsFocused) {
            nText = BTNST_COLOR_FG_FOCUS;
            nHinten = BTNST_COLOR_BK_FOCUS;
        }
        pDC->SetTextColor(m_crColors[nText]);
        pDC->SetBkColor(m_crColors[nHinten]);
        pDC->DrawText(text, pCaption, DT_WORDBREAK | DT_CENTER);
    }
    return 0;
}

void CQxButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CQtDC dc(&p);
    // The button is built up in a memory bitmap and copied in one step, so no half-drawn state
    // reaches the widget. If the bitmap cannot be created, nothing is painted.
    CDC speicher;
    speicher.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, width(), height()))
        return;
    CBitmap* pAlt = speicher.SelectObject(&bitmap);
    DrawItem(speicher);
    dc.BitBlt(0, 0, width(), height(), &speicher, 0, 0, SRCCOPY);
    // bitmap is declared after speicher and so is destroyed first; the DC must have let go of it
    // by then.
    speicher.SelectObject(pAlt);
}

// ---------------------------------------------------------------------------------------------
// Hover and state

void CQxButton::CancelHover()
{
    if (m_bMouseOnButton) {
        m_bMouseOnButton = FALSE;
        update();
    }
}

void CQxButton::enterEvent(QEnterEvent* e)
{
    QPushButton::enterEvent(e);
    // A drag that began elsewhere with the left button down must not raise the buttons it passes
    // over.
    if ((QApplication::mouseButtons() & Qt::LeftButton) && !m_bMouseOnButton)
        return;
    if (!m_bMouseOnButton && isEnabled()) {
        m_bMouseOnButton = TRUE;
        update();
    }
}

void CQxButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    CancelHover();
}

void CQxButton::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    // After a left drag has left the button, coming back does not set the hover flag while the
    // left button is held; the sunken look comes from isDown() instead.
    if ((e->buttons() & Qt::LeftButton) && !m_bMouseOnButton)
        return;
    if (rect().contains(e->position().toPoint())) {
        if (!m_bMouseOnButton) {
            m_bMouseOnButton = TRUE;
            update();
        }
    } else {
        CancelHover();
    }
}

void CQxButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    // a double click is a second press
    mousePressEvent(e);
}

void CQxButton::focusOutEvent(QFocusEvent* e)
{
    QPushButton::focusOutEvent(e);
    CancelHover();
}

void CQxButton::changeEvent(QEvent* e)
{
    QPushButton::changeEvent(e);
    switch (e->type()) {
    case QEvent::ActivationChange:
        if (!isActiveWindow())
            CancelHover();
        break;
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            // hasFocus() is false while the window is inactive, though the window still remembers
            // this button as its focus widget. The second test covers that case.
            if (hasFocus() || (window() && window()->focusWidget() == this)) {
                // the focus goes on to the next control
                QWidget* w = nextInFocusChain();
                // The focus chain is a ring, so the walk ends at this button at the latest.
                // Disabled or hidden widgets and those without Tab focus are passed over; if none
                // is left, the parent gets the focus.
                while (w && w != this && !(w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)))
                    w = w->nextInFocusChain();
                if (w && w != this)
                    w->setFocus(Qt::TabFocusReason);
                else if (parentWidget())
                    parentWidget()->setFocus(Qt::TabFocusReason);
            }
            CancelHover();
        }
        break;
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
        // Reloads all six entries, so colours written into m_crColors from outside have to be set
        // again after a palette change.
        SetDefaultColors(TRUE);
        break;
    default:
        break;
    }
}
