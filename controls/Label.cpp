/*
 * Draws a static text itself instead of leaving it to QLabel, and reacts to clicks on it. The
 * setters for the look store their values and ask for a repaint; paintEvent then draws the frame
 * and hands the inner area to Zeichne, which paints status picture, background and text in that
 * order. The font starts as a copy of the widget font, made on first need, and the font setters
 * change that copy. Style bits decide text placement and whether a click counts; they come from
 * the dialog table entry until a style is set.
 */
#include "controls/Label.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/fenster/DlgTemplate.h"

#include <QDesktopServices>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <algorithm>

namespace
{

constexpr int kBildGruen = 139;
constexpr int kBildRot = 140;
constexpr int kBildOrange = 142;
constexpr int kBildGrau = 141; // not evaluated

int BildZuStatus(int nStatus)
{
    switch (nStatus) {
    case 1:
        return kBildGruen;
    case 7:
        return kBildOrange;
    case 2:
        return kBildRot;
    default:
        return 0;
    }
}

// The dialog a widget was bound into, and the table entry of its slot.
const SDlgControl* VorlageVon(const QWidget* w)
{
    // Looks only at the direct parent: a label inside another container, or one not bound into the
    // dialog, gets nullptr.
    auto* pFenster = dynamic_cast<const CDlgFenster*>(w->parentWidget());
    if (!pFenster)
        return nullptr;
    for (const auto& item : pFenster->GetDlgItems())
        if (item.pWidget == w)
            return item.pVorlage;
    return nullptr;
}

} // namespace

CLabel::CLabel(QWidget* pParent) : QLabel(pParent)
{
    m_crText = GetSysColor(COLOR_WINDOWTEXT);
    m_crFace = GetSysColor(COLOR_3DFACE);
    setTextFormat(Qt::PlainText);
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &CLabel::OnTimer);
}

CLabel::~CLabel() = default;

QImage CLabel::StatusBild(int nBild)
{
    QColor farbe;
    bool bLacht = false;
    switch (nBild) {
    case kBildGruen:
        farbe = QColor(0, 191, 0);
        bLacht = true;
        break;
    case kBildRot:
        farbe = QColor(255, 0, 0);
        break;
    case kBildOrange:
        farbe = QColor(255, 128, 0);
        break;
    case kBildGrau:
        farbe = QColor(160, 160, 160);
        break;
    default:
        return {};
    }
    QImage bild(15, 15, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(farbe.darker(170), 1.0));
    p.setBrush(farbe);
    p.drawEllipse(QRectF(0.5, 0.5, 14.0, 14.0));
    const QColor zuege(20, 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(zuege);
    p.drawEllipse(QPointF(5.0, 5.6), 1.2, 1.4);
    p.drawEllipse(QPointF(10.0, 5.6), 1.2, 1.4);
    QPainterPath mund;
    if (bLacht) {
        mund.moveTo(3.8, 9.0);
        // y grows downward: a control point below the ends (12.8 against 9.0) makes a smile, one
        // above them (8.4 against 11.6) a frown.
        mund.quadTo(7.5, 12.8, 11.2, 9.0);
    } else if (nBild == kBildGrau) {
        mund.moveTo(4.2, 10.4);
        mund.lineTo(10.8, 10.4);
    } else {
        mund.moveTo(4.2, 11.6);
        mund.quadTo(7.5, 8.4, 10.8, 11.6);
    }
    p.setPen(QPen(zuege, 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mund);
    return bild;
}

// ---------------------------------------------------------------------------------------------
// Font

void CLabel::FontBereit() const
{
    // Runs once; later changes of the widget font do not reach m_lf. The members are mutable so
    // that the const GetLogFont can trigger it.
    if (m_bFontBereit)
        return;
    m_lf = LogFontAus(font());
    m_font.CreateFontIndirect(&m_lf);
    m_bFontBereit = true;
}

const LOGFONT& CLabel::GetLogFont() const
{
    FontBereit();
    return m_lf;
}

void CLabel::ErneuereFont()
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_lf);
    update();
}

CLabel& CLabel::SetFontBold(BOOL bBold)
{
    // Needed before m_lf is touched: a first FontBereit coming later would overwrite the change
    // with the widget font.
    FontBereit();
    m_lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetFontName(const std::string& strFace, BYTE nCharSet)
{
    FontBereit();
    m_lf.lfCharSet = nCharSet;
    m_lf.lfFaceName = strFace.substr(0, LF_FACESIZE - 1);
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetFontUnderline(BOOL bSet)
{
    FontBereit();
    m_lf.lfUnderline = bSet ? 1 : 0;
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetFontItalic(BOOL bSet)
{
    FontBereit();
    m_lf.lfItalic = bSet ? 1 : 0;
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetFontSize(int nPoints)
{
    FontBereit();
    CFont punkt;
    // CreatePointFont counts in tenths of a point, so 12 becomes 120. Only height and width are
    // taken over; weight, italics and underline in m_lf stay.
    punkt.CreatePointFont(nPoints * 10, m_lf.lfFaceName);
    LOGFONT lf;
    punkt.GetLogFont(&lf);
    m_lf.lfHeight = lf.lfHeight;
    m_lf.lfWidth = lf.lfWidth;
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetRotationAngle(int nAngle, BOOL bRotation)
{
    FontBereit();
    // The font takes tenths of a degree: 45 becomes 450. The angle lives in the font, while
    // m_bRotation selects the centred drawing in Zeichne.
    m_lf.lfEscapement = m_lf.lfOrientation = nAngle * 10;
    m_bRotation = bRotation;
    ErneuereFont();
    return *this;
}

CLabel& CLabel::SetFont(LOGFONT lf)
{
    // Marks the font as initialised, so that a later FontBereit does not replace lf with the
    // widget font.
    FontBereit();
    m_lf = std::move(lf);
    ErneuereFont();
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Colours, text and look

CLabel& CLabel::SetBkColor(COLORREF cr, COLORREF crHigh, int nFillMode)
{
    m_crLoColor = cr;
    m_crHiColor = crHigh;
    m_nFillMode = nFillMode;
    m_bEigenerHintergrund = nFillMode == 0;
    m_crHintergrund = cr;
    update();
    return *this;
}

CLabel& CLabel::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    update();
    return *this;
}

CLabel& CLabel::SetText(const std::string& text)
{
    setText(fromAnsi(text));
    update();
    return *this;
}

std::string CLabel::GetWindowText() const
{
    return toAnsi(text());
}

void CLabel::Rahmen()
{
    if (m_bBorder) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else if (m_bSunken) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    update();
}

CLabel& CLabel::SetSunken(BOOL bSet)
{
    m_bSunken = bSet;
    Rahmen();
    return *this;
}

CLabel& CLabel::SetBorder(BOOL bSet)
{
    m_bBorder = bSet;
    Rahmen();
    return *this;
}

CLabel& CLabel::SetTransparent(BOOL bSet)
{
    m_bTransparent = bSet;
    update();
    return *this;
}

void CLabel::Blinke(BOOL bActivate, int nArt)
{
    if (m_bTimer) {
        m_timer.stop();
        m_bTimer = FALSE;
    }
    if (bActivate) {
        // FALSE is the phase in which Zeichne swaps the colour of flashing text, so the change
        // shows at once and ends with the first tick.
        m_bState = FALSE;
        m_bTimer = TRUE;
        m_timer.start();
        m_nBlinkArt = nArt;
    }
    update();
}

CLabel& CLabel::FlashText(BOOL bActivate)
{
    Blinke(bActivate, 1);
    // Without this the text could keep the swapped colour, since m_bState may be FALSE when the
    // timer stops.
    if (!bActivate)
        m_nBlinkArt = 0;
    return *this;
}

CLabel& CLabel::FlashBackground(BOOL bActivate)
{
    // switching off leaves the blink kind as it was (only FlashText clears it)
    Blinke(bActivate, 2);
    return *this;
}

void CLabel::OnTimer()
{
    m_bState = !m_bState;
    update();
}

void CLabel::SetzeLinkArt(int nArt, BOOL bNotifyParent)
{
    m_nLinkArt = nArt;
    m_bNotifyParent = bNotifyParent;
    // SetStaticStyle stores the style, so from here on GetStaticStyle no longer consults the
    // dialog table entry; its placement bits are carried over only when the label is already
    // bound.
    SetStaticStyle(nArt ? (GetStaticStyle() | SS_NOTIFY) : (GetStaticStyle() & ~SS_NOTIFY));
}

CLabel& CLabel::SetLink(BOOL bLink, BOOL bNotifyParent)
{
    SetzeLinkArt(bLink ? 1 : 0, bNotifyParent);
    return *this;
}

CLabel& CLabel::SetMailLink(BOOL bEnable, BOOL bNotifyParent)
{
    SetzeLinkArt(bEnable ? 2 : 0, bNotifyParent);
    return *this;
}

CLabel& CLabel::SetLinkCursor(const QCursor& cursor)
{
    setCursor(cursor);
    return *this;
}

CLabel& CLabel::SetLinkTarget(const std::string& strLink)
{
    m_strLink = strLink;
    return *this;
}

CLabel& CLabel::SetText3D(BOOL b3D, BOOL bRaised)
{
    m_bFont3d = b3D;
    m_bRaised = bRaised;
    update();
    return *this;
}

CLabel& CLabel::SetText3DHiliteColor(COLORREF cr3DHiliteColor)
{
    m_cr3DHiliteColor = cr3DHiliteColor;
    update();
    return *this;
}

void CLabel::SetStatus(int nStatus)
{
    // SetBkColor with its defaults also ends a gradient. m_nStatus may follow it because update()
    // only schedules the repaint.
    switch (nStatus) {
    case 1:
        SetBkColor(RGB(0, 255, 0));
        break;
    case 7:
        SetBkColor(RGB(0, 128, 0));
        break;
    case 2:
        SetBkColor(RGB(255, 0, 0));
        break;
    default:
        SetBkColor(GetSysColor(COLOR_3DFACE));
        break;
    }
    m_nStatus = nStatus;
}

void CLabel::SetStaticStyle(UINT nStil)
{
    m_nStil = nStil;
    m_bStilGesetzt = true;
    update();
}

UINT CLabel::GetStaticStyle() const
{
    if (m_bStilGesetzt)
        return m_nStil;
    // Worked out anew at each call, so binding the label later still takes effect. Right goes
    // before centre, centre before no-wrap. DLG_CENTER with DLG_VCENTER gives 0x1 | 0x200 = 0x201.
    UINT nStil = SS_LEFT;
    if (const SDlgControl* c = VorlageVon(this)) {
        if (c->stil & DLG_RIGHT)
            nStil = SS_RIGHT;
        else if (c->stil & DLG_CENTER)
            nStil = SS_CENTER;
        else if (c->stil & DLG_NOWRAP)
            nStil = SS_LEFTNOWORDWRAP;
        if (c->stil & DLG_VCENTER)
            nStil |= SS_CENTERIMAGE;
        if (c->stil & DLG_NOTIFY)
            nStil |= SS_NOTIFY;
    }
    return nStil;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CLabel::Verlauf(CDC& dc, const CRect& r, COLORREF von, COLORREF bis) const
{
    // At most 100 bands: a width of 230 gives bands of 2 pixels, and the last one runs from 198 to
    // 230 to take up the rest. At width 0 the divisor is 1, which avoids a division by zero, and
    // the loop draws nothing.
    int n = std::min(100, r.Width());
    const int d = std::max(n, 1);
    const int nBandBreite = r.Width() / d;
    // Colours are counted in 1/256 steps to keep fractions without floating point. Red from 0 to
    // 255 in 100 bands has a step of 65280 / 100 = 652, so the last band gets 99 * 652 / 256 =
    // 252.
    const int schrittR = ((GetRValue(bis) - GetRValue(von)) * 256) / d;
    const int schrittG = ((GetGValue(bis) - GetGValue(von)) * 256) / d;
    const int schrittB = ((GetBValue(bis) - GetBValue(von)) * 256) / d;
    int rot = GetRValue(von) * 256, gruen = GetGValue(von) * 256, blau = GetBValue(von) * 256;
    const int nGespeichert = dc.SaveDC();
    dc.SelectStockObject(NULL_PEN);
    int links = r.left;
    for (int i = 0; i < n; ++i) {
        const int rechts = i == n - 1 ? r.right : links + nBandBreite;
        CBrush pinsel(RGB(rot / 256, gruen / 256, blau / 256));
        dc.SelectObject(&pinsel);
        // GDI draws a rectangle without a pen one pixel narrower, so the extra pixel closes the
        // gap to the next band.
        dc.Rectangle(links, r.top, rechts + 1, r.bottom);
        links = rechts;
        rot += schrittR;
        gruen += schrittG;
        blau += schrittB;
    }
    dc.RestoreDC(nGespeichert);
}

void CLabel::Zeichne(CDC& dc)
{
    FontBereit();
    const QRect cr = contentsRect();
    CRect r(0, 0, cr.width(), cr.height());
    const std::string text = GetWindowText();
    UINT nFormat = DT_WORDBREAK;

    // Comes before the plain fill below, which is skipped for a status above 0; otherwise it would
    // cover the picture.
    if (!m_bTransparent && m_nStatus > 0) {
        // the status picture is the background (on the face colour, so the whole label reads)
        dc.FillSolidRect(r, m_bEigenerHintergrund && !BildZuStatus(m_nStatus) ? m_crHintergrund : m_crFace);
        if (const int nBild = BildZuStatus(m_nStatus))
            dc.ZeichneBild(CRect(0, 0, 15, 15), StatusBild(nBild));
    }

    const int nAltBkMode = dc.SetBkMode(TRANSPARENT);
    COLORREF crText = m_crText;
    CFont* pAltFont = dc.SelectObject(&m_font);

    if (!m_bTransparent) {
        if (m_nFillMode == 0 && m_nStatus <= 0) {
            CBrush pinsel(m_bEigenerHintergrund ? m_crHintergrund : m_crFace);
            dc.FillRect(r, &pinsel);
        } else if (m_nFillMode != 0) {
            Verlauf(dc, r, m_crLoColor, m_crHiColor);
        }
    }

    // The off phase of flashing text: it is drawn in the label's own background colour, or in
    // black (0) when there is none.
    if (!m_bState && m_nBlinkArt == 1)
        crText = m_bEigenerHintergrund ? m_crHintergrund : 0;
    const COLORREF crAltText = dc.SetTextColor(crText);

    const UINT nStil = GetStaticStyle();
    switch (nStil & SS_TYPEMASK) {
    case SS_CENTER:
        nFormat = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        nFormat = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        nFormat = DT_LEFT;
        break;
    default:
        break;
    }
    if (text.find('\t') != std::string::npos)
        nFormat |= DT_EXPANDTABS;
    // Replaces the format chosen above, tab expansion included. DrawText centres vertically only
    // together with DT_SINGLELINE, so a text with a line break is centred across but starts at the
    // top.
    if (nStil & SS_CENTERIMAGE) {
        nFormat = DT_CENTER;
        if (text.find("\r\n") == std::string::npos)
            nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    }

    if (m_bRotation) {
        // The baseline starts in the middle of the area and the font's escapement turns the text
        // around that point; nFormat and the 3-D look play no part here.
        const UINT nAltAusrichtung = dc.SetTextAlign(TA_BASELINE);
        const CPoint altOrg = dc.SetViewportOrg(r.Width() / 2, r.Height() / 2);
        dc.TextOut(0, 0, text);
        dc.SetViewportOrg(altOrg);
        dc.SetTextAlign(nAltAusrichtung);
    } else {
        CRect rText = r;
        dc.DrawText(text, &rText, nFormat);
        // The highlight copy is drawn after the text and so lies over it, one pixel to the lower
        // right if raised, else to the upper left.
        if (m_bFont3d) {
            dc.SetTextColor(m_cr3DHiliteColor);
            rText = r;
            if (m_bRaised)
                rText.OffsetRect(1, 1);
            else
                rText.OffsetRect(-1, -1);
            dc.DrawText(text, &rText, nFormat);
        }
    }

    // Puts the caller's settings back; m_font must not stay selected, since ErneuereFont deletes
    // it.
    dc.SetBkMode(nAltBkMode);
    dc.SelectObject(pAltFont);
    dc.SetTextColor(crAltText);
}

void CLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect cr = contentsRect();
    if (cr.isEmpty())
        return;
    CQtDC dc(&p);
    dc.SetViewportOrg(cr.left(), cr.top());
    // Drawn straight onto the widget so that what lies behind shows through; a copied bitmap would
    // cover it.
    if (m_bTransparent) {
        Zeichne(dc);
        return;
    }
    // flicker-free: drawn in a memory DC, then copied
    CDC speicher;
    speicher.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, cr.width(), cr.height()))
        return;
    CBitmap* pAlt = speicher.SelectObject(&bitmap);
    Zeichne(speicher);
    dc.BitBlt(0, 0, cr.width(), cr.height(), &speicher, 0, 0, SRCCOPY);
    speicher.SelectObject(pAlt);
}

// ---------------------------------------------------------------------------------------------
// Mouse and system colours

void CLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !(GetStaticStyle() & SS_NOTIFY)) {
        QLabel::mousePressEvent(e);
        return;
    }
    // Notifying the parent goes before opening a link, so such a label opens nothing itself. A
    // label that has only the notify style and no link kind just accepts the click.
    if (m_bNotifyParent) {
        emit Geklickt();
        if (auto* pFenster = dynamic_cast<CDlgFenster*>(parentWidget()))
            pFenster->OnCommand(GetDlgCtrlID(this), LABEL_NOTIFY);
    } else if (m_nLinkArt == 1) {
        // Without a link target the label's text is the address; a mail link uses the text in any
        // case.
        OeffneLink(m_strLink.empty() ? GetWindowText() : m_strLink);
    } else if (m_nLinkArt == 2) {
        OeffneLink("mailto:" + GetWindowText());
    }
    e->accept();
}

void CLabel::OeffneLink(const std::string& ziel)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(fromAnsi(ziel)));
}

void CLabel::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ApplicationPaletteChange) {
        // Text and own background colours are left alone, as the setters may have chosen them.
        m_crFace = GetSysColor(COLOR_3DFACE);
        update();
    }
    QLabel::changeEvent(e);
}
