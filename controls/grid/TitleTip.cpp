/*
 * Checks whether a cell's text fits its rectangle and, if not, lays a small child window over the
 * cell and paints the whole text in it. Show measures with the font it stores in m_lf, and
 * paintEvent draws with the same one, so the window's width suits the text. While the window is
 * visible Show returns at once, so Hide has to come before another text can appear.
 */
#include "controls/grid/TitleTip.h"

#include "controls/SysFarben.h"
#include "platform/zeichnen/CDCPainter.h"

#include <QApplication>
#include <QPainter>
#include <QToolTip>

CTitleTip::CTitleTip(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CTitleTip::Show(CRect rectTitle, const std::string& text, int xoffset, const CRect* pHoverRect,
                     const LOGFONT* pLogFont, COLORREF crText, COLORREF crBack)
{
    if (rectTitle.IsRectEmpty() || isVisible())
        return;
    // no tip while the program has no focus
    if (!QApplication::focusWidget())
        return;
    // Hover rectangle and text are stored before the fit is tested, so they change even when no
    // window appears.
    m_rectHover = pHoverRect ? *pHoverRect : rectTitle;
    m_rectHover.right++;
    m_rectHover.bottom++;
    m_strText = " " + text + " ";
    m_bEigeneSchrift = pLogFont != nullptr;
    if (pLogFont)
        m_lf = *pLogFont;
    else
        m_lf = LogFontAus(parentWidget() ? parentWidget()->font() : QApplication::font());
    const QPalette tipp = QToolTip::palette();
    m_crText = crText == 0xFF000000 ? AusQColor(tipp.color(QPalette::ToolTipText)) : crText;
    m_crBack = crBack == 0xFF000000 ? AusQColor(tipp.color(QPalette::ToolTipBase)) : crBack;

    CDC dc;
    CFont schrift;
    schrift.CreateFontIndirect(&m_lf);
    dc.SelectObject(&schrift);
    // The blanks around the text are measured too; the 2 leaves one pixel for the frame on each
    // side.
    const int nBreite = dc.GetTextExtent(m_strText).cx + 2;
    const int nTitelBreite = rectTitle.Width() + 1;
    // For a cell 100 wide and an offset of 4 the limit is 97: a text of 95 makes 97 and fits, one
    // of 96 makes 98 and gets a tip.
    if (nBreite <= nTitelBreite - xoffset)
        return; // the text fits
    // Starting one pixel further left makes up for the frame: paintEvent draws from x = 1, which
    // is rectTitle.left + xoffset in the parent.
    m_rectTitle = CRect(rectTitle.left + xoffset - 1, rectTitle.top - 1, rectTitle.left + xoffset - 1 + nBreite,
                        rectTitle.bottom + 2);
    setGeometry(m_rectTitle.left, m_rectTitle.top, m_rectTitle.Width(), m_rectTitle.Height());
    raise();
    show();
    update();
}

void CTitleTip::Hide()
{
    if (isVisible())
        hide();
}

void CTitleTip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    CQtDC dc(&p);
    const CRect r(0, 0, width(), height());
    dc.FillSolidRect(r, m_crBack);
    CBrush rahmen(m_crText);
    dc.FrameRect(r, &rahmen);
    CFont schrift;
    schrift.CreateFontIndirect(&m_lf);
    dc.SelectObject(&schrift);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    CRect t(1, 1, width() - 1, height() - 1);
    dc.DrawText(m_strText, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
