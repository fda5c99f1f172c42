/*
 * Paints a line edit in two layers: the style draws the frame and background, then Zeichne puts
 * the formatted requirement on top. The formatted text is made anew at each drawing and never
 * stored in the edit.
 */
#include "controls/AnforderungEdit.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "records/StrHelfer.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CSollEdit::CSollEdit(QWidget* pParent) : QLineEdit(pParent)
{
    CDC dc;
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    m_lf = dc.Schrift();
    m_font.CreateFontIndirect(&m_lf);
}

CSollEdit::~CSollEdit()
{
    m_font.DeleteObject();
}

std::string CSollEdit::GetWindowText() const
{
    return toAnsi(text());
}

std::string CSollEdit::GetAnzeigeText() const
{
    return FormatAnforderungText(GetWindowText(), 1);
}

void CSollEdit::Zeichne(CDC& dc, const CRect& r)
{
    // Font, background mode and text colour are put back at the end, so the caller's DC is left as
    // it came.
    CFont* pAlt = dc.SelectObject(&m_font);
    const int nAltBkMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF crAlt =
        dc.SetTextColor(isEnabled() ? AusQColor(palette().color(QPalette::Text))
                                    : AusQColor(palette().color(QPalette::Disabled, QPalette::Text)));
    CRect rText = r;
    dc.DrawText(GetAnzeigeText(), &rText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.SetTextColor(crAlt);
    dc.SetBkMode(nAltBkMode);
    dc.SelectObject(pAlt);
}

void CSollEdit::paintEvent(QPaintEvent*)
{
    // the frame and background as any edit; the text in its reading form instead of the
    // edit's own text
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    const QRect innen = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    CQtDC dc(&p);
    // QRect's right and bottom are the last pixels inside, CRect's lie one past them: left 2 and
    // width 100 give right() 101, passed on as 102.
    Zeichne(dc, CRect(innen.left(), innen.top(), innen.right() + 1, innen.bottom() + 1));
}
