/*
 * Bridges Qt and a grid model that speaks in Windows terms: events arrive as Qt objects and leave
 * as VK, SB and NM codes with CPoint coordinates. The mouse code is a state machine in
 * m_MouseMode: hovering or a press picks a mode, moves act on it, and the left button's release
 * carries it out and returns to MM_IDLE. Modifier keys travel beside the calls in m_nTasten, so a
 * handler sets it before it calls the model. Scroll positions belong to the model, and the Qt bars
 * only mirror them. Painting goes through a memory bitmap, and drags carry the selection as plain
 * text.
 */
#include "controls/grid/GridCore.h"

#include "controls/SysFarben.h"
#include "controls/grid/InPlaceEdit.h"
#include "controls/grid/TitleTip.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/fenster/DlgTemplate.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

CGridCore::CGridCore(QWidget* pParent, int nRows, int nCols, int nFixedRows, int nFixedCols)
    : QAbstractScrollArea(pParent), CGridModell(nRows, nCols, nFixedRows, nFixedCols)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt reports moves only while a button is held, and neither the resize
    // cursor nor the title tips would appear on hovering.
    viewport()->setMouseTracking(true);
    viewport()->setAcceptDrops(true);
    viewport()->setAutoFillBackground(false);
    // A system value of 0 or less falls back to 3 lines; with 0, wheelEvent would compute no steps
    // at all.
    m_nWheelZeilen = QApplication::wheelScrollLines() > 0 ? QApplication::wheelScrollLines() : 3;
    m_pTitleTip = new CTitleTip(viewport());
    // Remembered as read now, so that event() can later tell a cell still wearing a system colour
    // from one that was given its own.
    m_crSysText = GetSysColor(COLOR_WINDOWTEXT);
    m_crSysFenster = GetSysColor(COLOR_WINDOW);
    m_crSysFlaeche = GetSysColor(COLOR_3DFACE);
    m_crSysSchatten = GetSysColor(COLOR_3DSHADOW);

    // Both bars share this translation from Qt slider actions to SB codes. actionTriggered comes
    // after Qt has moved sliderPosition but before the value follows, so the handler can still
    // replace the position.
    const auto verbinde = [this](QScrollBar* pBar, bool bHorz) {
        connect(pBar, &QAbstractSlider::actionTriggered, this, [this, pBar, bHorz](int nAktion) {
            // While BalkenGeaendert writes the model's state into the bars, nothing may flow back
            // into the model.
            if (m_bBalkenSetzen)
                return;
            int nCode = -1;
            switch (nAktion) {
            case QAbstractSlider::SliderSingleStepAdd:
                nCode = SB_LINEDOWN;
                break;
            case QAbstractSlider::SliderSingleStepSub:
                nCode = SB_LINEUP;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                nCode = SB_PAGEDOWN;
                break;
            case QAbstractSlider::SliderPageStepSub:
                nCode = SB_PAGEUP;
                break;
            case QAbstractSlider::SliderToMinimum:
                nCode = SB_TOP;
                break;
            case QAbstractSlider::SliderToMaximum:
                nCode = SB_BOTTOM;
                break;
            case QAbstractSlider::SliderMove:
                nCode = SB_THUMBTRACK;
                break;
            default:
                return;
            }
            if (bHorz)
                OnHScroll(nCode, pBar->sliderPosition());
            else
                OnVScroll(nCode, pBar->sliderPosition());
            // The model decides how far it really scrolled. Writing its position back replaces the
            // step Qt had worked out from its own step sizes.
            pBar->setSliderPosition(GetScrollPos32(bHorz ? SB_HORZ : SB_VERT));
        });
    };
    verbinde(horizontalScrollBar(), true);
    verbinde(verticalScrollBar(), false);
}

// Finds the editors below the viewport, the parent that EditorParent hands out for them.
CGridCore::~CGridCore()
{
    // An open editor closes without reporting into the grid that is going.
    for (CInPlaceEdit* p : viewport()->findChildren<CInPlaceEdit*>())
        p->Verwerfe();
    m_bFenster = false;
}

// An owner set explicitly wins; otherwise the nearest ancestor that implements IGridOwner is
// taken. The search runs anew on each call, so it follows a change of parent. The result is null
// when no ancestor fits, and callers have to test for that.
IGridOwner* CGridCore::GetOwner() const
{
    if (m_pOwner)
        return m_pOwner;
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* p = dynamic_cast<IGridOwner*>(w))
            return p;
    return nullptr;
}

// Reads the control id again before passing the notification on, because the id can be assigned
// after construction. An id of 0 leaves the last known one in place.
LRESULT CGridCore::NotifyOwner(int nRow, int nCol, int nCode)
{
    if (const int nID = GetDlgCtrlID(this))
        m_nCtrlID = nID;
    return CGridModell::NotifyOwner(nRow, nCol, nCode);
}

QWidget* CGridCore::EditorParent() const
{
    return viewport();
}

// Takes the title of the nearest ancestor that has one, skipping untitled containers in between;
// without any title the text is empty.
std::string CGridCore::GetKopfText() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (!w->windowTitle().isEmpty())
            return toAnsi(w->windowTitle());
    return {};
}

// update() only schedules a repaint, and Qt may merge several requests into one paintEvent. The
// counter therefore counts requests, not paints.
void CGridCore::InvalidiereRect(const CRect& r)
{
    ++m_nInvalidierungen;
    viewport()->update(QRect(r.left, r.top, r.Width(), r.Height()));
}

void CGridCore::TitelTippVerbergen()
{
    if (m_pTitleTip)
        m_pTitleTip->Hide();
}

// Copies the model's scroll state into the Qt bars. The model's maximum includes the last page,
// while Qt's maximum is the last position itself: with a maximum of 99 and a page of 10 the bar
// runs from 0 to 99 - 10 + 1 = 90. A page larger than the content gives 0, a bar that cannot move.
void CGridCore::BalkenGeaendert()
{
    m_bBalkenSetzen = true;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, m_nVScrollMax - m_nVScrollPage + 1));
    v->setPageStep(std::max(1, m_nVScrollPage));
    v->setValue(m_nVScrollPos);
    // The vertical bar keeps its place and is merely disabled when there is nothing to scroll, so
    // the width left for cells does not jump.
    v->setEnabled(m_nVScrollMax > 0);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, m_nHScrollMax - m_nHScrollPage + 1));
    h->setPageStep(std::max(1, m_nHScrollPage));
    h->setValue(m_nHScrollPos);
    // The horizontal bar, in contrast, comes and goes. That changes the viewport's height and can
    // bring a further resize, which resizeEvent has to cope with.
    setHorizontalScrollBarPolicy(IsHorzBarShown() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_bBalkenSetzen = false;
}

void CGridCore::AttachArbeit()
{
    // Put at a template's slot: the control id is known now; the frame shows sunken.
    if (const int nID = GetDlgCtrlID(this))
        m_nCtrlID = nID;
    setFrameShadow(QFrame::Sunken);
}

bool CGridCore::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange)
        AttachArbeit();
    if (e->type() == QEvent::ApplicationPaletteChange || e->type() == QEvent::PaletteChange) {
        // system colours changed: what still has the old ones follows
        const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), fenster = GetSysColor(COLOR_WINDOW),
                       flaeche = GetSysColor(COLOR_3DFACE), schatten = GetSysColor(COLOR_3DSHADOW);
        // Only a colour equal to the remembered system colour is replaced. A header cell that was
        // given its own red background keeps it, while one still in the old face colour gets the
        // new one.
        for (CGridDefaultCell* p : {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef}) {
            if (p->GetTextClr() == m_crSysText)
                p->SetTextClr(text);
            if (p->GetBackClr() == m_crSysFenster)
                p->SetBackClr(fenster);
            // The face colour counts as a system default for the three fixed kinds only; an
            // ordinary cell that happens to have it is left alone.
            if (p != &m_cellDefault && p->GetBackClr() == m_crSysFlaeche)
                p->SetBackClr(flaeche);
        }
        if (m_crGridBkColour == m_crSysSchatten)
            m_crGridBkColour = schatten;
        // Stored only after the comparisons above, which need the old values. The next palette
        // change then compares against these.
        m_crSysText = text;
        m_crSysFenster = fenster;
        m_crSysFlaeche = flaeche;
        m_crSysSchatten = schatten;
        Refresh();
    }
    if (e->type() == QEvent::FontChange) {
        // the window's font (the dialog's) becomes the default cells' font
        const LOGFONT lf = LogFontAus(font());
        for (CGridDefaultCell* p : {&m_cellDefault, &m_cellFixedColDef, &m_cellFixedRowDef, &m_cellFixedRowColDef})
            p->SetFont(&lf);
        Refresh();
    }
    return QAbstractScrollArea::event(e);
}

bool CGridCore::focusNextPrevChild(bool bNext)
{
    // With Tab handling on, Tab moves between cells instead of between controls.
    if (m_bHandleTabKey)
        return false;
    return QAbstractScrollArea::focusNextPrevChild(bNext);
}

void CGridCore::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    CQtDC dc(&p);
    const QRect rc = e->rect();
    const CRect client = GetClientRect();
    if (client.IsRectEmpty() || !IsRedrawAllowed())
        return; // while the owner fills the grid with drawing off, the old picture stays
    // one copy from a memory DC: no flicker
    CDC speicher;
    // The bitmap has the size of the whole client area, not just of the damaged part, so OnDraw
    // can use client coordinates without an offset. The clip below limits what is really drawn.
    speicher.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height()))
        return;
    CBitmap* pAlt = speicher.SelectObject(&bitmap);
    // QRect::right() and bottom() name the last pixel inside, while a clip rectangle ends one past
    // it. A damaged area starting at 10 and 20 wide has right() 29, so the clip has to end at 30.
    speicher.IntersectClipRect(rc.left(), rc.top(), rc.right() + 1, rc.bottom() + 1);
    OnDraw(&speicher);
    speicher.SelectClipRgn(nullptr);
    dc.BitBlt(rc.left(), rc.top(), rc.width(), rc.height(), &speicher, rc.left(), rc.top(), SRCCOPY);
    // The old bitmap goes back in before the function ends: bitmap is destroyed before speicher,
    // and a GDI bitmap must not be deleted while it is selected into a DC.
    speicher.SelectObject(pAlt);
    // Drawn on the viewport after the copy and never into the bitmap, so the next paint without a
    // track line shows clean cells again.
    if (m_nTrackLinie >= 0) {
        // the border being dragged: a 2-pixel inverted line across the client area
        QPainter* q = dc.Painter();
        // XOR with white flips every colour bit, for example 0x20 to 0xDF, so the line stands out
        // on light and dark cells alike.
        q->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        if (m_MouseMode == MM_SIZING_COLUMN)
            q->fillRect(QRect(m_nTrackLinie, 0, 2, client.Height()), Qt::white);
        else
            q->fillRect(QRect(0, m_nTrackLinie, client.Width(), 2), Qt::white);
    }
}

void CGridCore::resizeEvent(QResizeEvent* e)
{
    static bool s_bInSize = false; // the bars' changes resize again
    QAbstractScrollArea::resizeEvent(e);
    // A nested resize lets the base class lay out its parts and stops here; otherwise showing or
    // hiding a bar could start the calculation over and over.
    if (s_bInSize)
        return;
    s_bInSize = true;
    // An open editor was placed for the old layout, so it is closed before the area changes.
    EndEditing();
    const int nRahmen = frameWidth();
    const int nBalken = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Passes the area inside the frame without taking the bars off, and their thickness as a value
    // of its own. A grid 400 wide with a frame of 1 passes 398, whether or not a bar is showing;
    // the viewport's size would depend on that.
    SetzeFlaeche(width() - 2 * nRahmen, height() - 2 * nRahmen, nBalken);
    s_bInSize = false;
}

// Keeps Shift and Control only. Alt has no bit here, which is why keyPressEvent asks the event
// itself for it.
UINT CGridCore::Tasten(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((m & Qt::ControlModifier) ? MK_CONTROL : 0);
}

DWORD CGridCore::TastenZustand(Qt::KeyboardModifiers m)
{
    return Tasten(m);
}

// The order of the tests matters: dialog keys and Tab first, then the keys with a VK code, then
// Ctrl with a letter, then Alt, and typed text last. An ignored event travels on to the parent
// widget.
void CGridCore::keyPressEvent(QKeyEvent* e)
{
    m_nTasten = Tasten(e->modifiers());
    static const std::pair<int, UINT> kTasten[] = {
        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Up, VK_UP},
        {Qt::Key_Down, VK_DOWN},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Home, VK_HOME},     {Qt::Key_End, VK_END},       {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_F2, VK_F2},         {Qt::Key_Insert, VK_INSERT},
    };
    const int nKey = e->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape) {
        e->ignore(); // the dialog's default and cancel buttons
        return;
    }
    if (nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab) {
        if (!m_bHandleTabKey) {
            e->ignore();
            return;
        }
        // Qt reports Shift+Tab as a key of its own, so Shift is added by hand to give the model
        // VK_TAB with the Shift bit.
        if (nKey == Qt::Key_Backtab)
            m_nTasten |= MK_SHIFT;
        OnKeyDown(VK_TAB);
        return;
    }
    for (const auto& [q, vk] : kTasten)
        if (q == nKey) {
            OnKeyDown(vk);
            return;
        }
    if (nKey == Qt::Key_Backspace) {
        // Backspace opens the editor on the focus cell. CPoint(-1, -1) stands for no mouse
        // position, and the idle test keeps an editor from opening in the middle of a mouse
        // action.
        if (IsValid(m_idCurrentCell) && !(m_nTasten & MK_CONTROL) && m_MouseMode == MM_IDLE)
            OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, CPoint(-1, -1), VK_BACK);
        return;
    }
    // Virtual key codes of letters equal their capital ASCII codes, so Ctrl+C becomes 'A' + 2 =
    // 'C'. This has to come before the text branch, where Ctrl+C would yield only a control
    // character.
    if ((e->modifiers() & Qt::ControlModifier) && nKey >= Qt::Key_A && nKey <= Qt::Key_Z) {
        OnKeyDown(UINT('A' + (nKey - Qt::Key_A)));
        return;
    }
    if (e->modifiers() & Qt::AltModifier) {
        e->ignore();
        return;
    }
    const QString text = e->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        // One key press can yield several characters, and each gets its own OnChar. The cast keeps
        // codes above 127 positive: 'ä' is 0xE4 in Windows-1252, and through a signed char it
        // would turn into a huge UINT.
        for (const char c : toAnsi(text))
            OnChar(UINT(static_cast<unsigned char>(c)));
        return;
    }
    e->ignore();
}

// Counts only inside the fixed rows, so without any there is no border to grab. With a range of 3
// and a column from x 100 to 180, the hits are 100 to 102 and 178 upwards. Column 0 has no
// neighbour on its left, so its left edge does not count.
BOOL CGridCore::IsOverColumnBorder(CPoint pt)
{
    if (pt.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID z = CellFromPoint(pt);
    CRect r;
    if (!IsValid(z) || !GetCellRect(z.row, z.col, &r))
        return FALSE;
    return (z.col != 0 && pt.x - r.left < m_nResizeCaptureRange) || (r.right - pt.x < m_nResizeCaptureRange);
}

// The column test with the axes swapped: it applies inside the fixed columns, and the top edge of
// row 0 does not count.
BOOL CGridCore::IsOverRowBorder(CPoint pt)
{
    if (pt.x >= GetFixedColumnWidth())
        return FALSE;
    const CCellID z = CellFromPoint(pt);
    CRect r;
    if (!IsValid(z) || !GetCellRect(z.row, z.col, &r))
        return FALSE;
    return (z.row != 0 && pt.y - r.top < m_nResizeCaptureRange) || (r.bottom - pt.y < m_nResizeCaptureRange);
}

// Starts sizing: picks the column or row meant by the press and shows the track line there. No
// width or height changes before BeendeGroesse; if the point hits no cell, the mode falls back to
// idle.
void CGridCore::BeginneGroesse(CPoint pt, bool bSpalte)
{
    m_MouseMode = bSpalte ? MM_SIZING_COLUMN : MM_SIZING_ROW;
    const CCellID z = CellFromPoint(pt);
    CRect r;
    if (!IsValid(z) || !GetCellRect(z.row, z.col, &r)) {
        m_MouseMode = MM_IDLE;
        return;
    }
    int i = bSpalte ? z.col : z.row;
    const int nAbstand = bSpalte ? pt.x - r.left : pt.y - r.top;
    if (nAbstand < m_nResizeCaptureRange && i > 0)
        --i; // a press at the left or upper border sizes the one before
    const std::vector<int>& groessen = bSpalte ? m_arColWidths : m_arRowHeights;
    // Unless dragging may reveal hidden columns or rows, those of size 0 are passed over towards
    // the start. With widths 60, 0, 0, 80 and a press on the left border of column 3, i goes from
    // 2 to 0. With revealing on, column 2 is the one sized.
    if (!(bSpalte ? m_bHiddenColUnhide : m_bHiddenRowUnhide))
        while (i > 0 && groessen[size_t(i)] == 0)
            --i;
    m_nSizingIndex = i;
    m_nTrackLinie = bSpalte ? pt.x : pt.y;
    viewport()->update();
}

// Ends sizing and applies the new size once. A release at the very point of the press is a click,
// not a drag, and changes nothing.
void CGridCore::BeendeGroesse(CPoint pt, bool bSpalte)
{
    m_nTrackLinie = -1;
    if (!(pt == m_LeftClickDownPoint) && !(pt == CPoint(0, 0)) && m_nSizingIndex >= 0) {
        CPoint o;
        if (GetCellOrigin(bSpalte ? 0 : m_nSizingIndex, bSpalte ? m_nSizingIndex : 0, &o)) {
            const int nKante = bSpalte ? o.x : o.y;
            const int nMin = (bSpalte ? m_bAllowColHide : m_bAllowRowHide) ? 0 : 1;
            // The new size is the distance from the item's origin to the pointer. For a column
            // starting at x 100, a release at 175 gives 75; a release at 90 gives -10, which is
            // raised to 0 where hiding is allowed and to 1 otherwise.
            const int nNeu = std::max(nMin, (bSpalte ? pt.x : pt.y) - nKante);
            if (bSpalte)
                SetColumnWidth(m_nSizingIndex, nNeu);
            else
                SetRowHeight(m_nSizingIndex, nNeu);
        }
        UpdateScrollBars();
    }
    m_nSizingIndex = -1;
    viewport()->update();
}

void CGridCore::mousePressEvent(QMouseEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    m_nTasten = Tasten(e->modifiers());
    // The right button only leaves a mark here; its real work happens on release.
    if (e->button() == Qt::RightButton) {
        m_bRMouseButtonDown = true;
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    m_LeftClickDownPoint = pt;
    m_bLMouseButtonDown = true;
    m_LeftClickDownCell = CellFromPoint(pt);
    if (!IsValid(m_LeftClickDownCell))
        return;
    const bool bShift = m_nTasten & MK_SHIFT, bCtrl = m_nTasten & MK_CONTROL;
    // A plain press sets a new anchor for the selection. With Shift the old anchor stays, and if
    // there is none the focus cell takes its place.
    if (!bShift)
        m_SelectionStartCell = m_LeftClickDownCell;
    else if (!IsValid(m_SelectionStartCell))
        m_SelectionStartCell = m_idCurrentCell;
    EndEditing();
    bool bImText = false;
    if (CGridCellBase* p = GetCell(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
        p->OnClickDown(CellRelativePoint(m_LeftClickDownCell.row, m_LeftClickDownCell.col, pt));
        CRect r;
        if (GetCellRect(m_LeftClickDownCell.row, m_LeftClickDownCell.col, &r) && p->GetTextRect(&r))
            bImText = pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
    }
    // A press on the text of the cell that already has the focus does not open the editor yet.
    // Release opens it, while moving far enough first turns the press into a drag.
    if (m_LeftClickDownCell == m_idCurrentCell && !bCtrl && bImText &&
        IsCellEditable(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
        m_MouseMode = MM_PENDING_EDIT;
        return;
    }
    // The border modes were set by hovering, in mouseMoveEvent, before the button went down.
    const bool bRandModus = m_MouseMode == MM_OVER_COLUMN_BORDER || m_MouseMode == MM_OVER_ROW_BORDER;
    if (IsCellSelected(m_LeftClickDownCell.row, m_LeftClickDownCell.col)) {
        SetFocusCell(m_LeftClickDownCell);
        // Ctrl on a selected cell takes it, or its whole row in list mode, out of the selection
        // and is then done.
        if (bCtrl) {
            if (m_bListMode)
                SelectRowBlock(m_LeftClickDownCell, TRUE, FALSE);
            else
                SelectCellBlock(m_LeftClickDownCell, TRUE, FALSE);
            return;
        }
        // The selection has to survive the press, since it may be what the user wants to drag. If
        // no drag follows, the release clears it.
        if (m_bAllowDragAndDrop)
            m_MouseMode = MM_PENDING_DRAG;
    } else if (!bRandModus)
        SetFocusCell(IsCellFixed(m_LeftClickDownCell.row, m_LeftClickDownCell.col) ? CCellID()
                                                                                   : m_LeftClickDownCell);
    // Catches a press on a border that no mouse move announced, so sizing works without hovering
    // first.
    if (m_MouseMode == MM_IDLE) {
        if (m_bAllowColumnResize && IsOverColumnBorder(pt)) {
            m_MouseMode = MM_OVER_COLUMN_BORDER;
            viewport()->setCursor(Qt::SplitHCursor);
        } else if (m_bAllowRowResize && IsOverRowBorder(pt)) {
            m_MouseMode = MM_OVER_ROW_BORDER;
            viewport()->setCursor(Qt::SplitVCursor);
        }
    }
    if (m_MouseMode == MM_OVER_COLUMN_BORDER)
        BeginneGroesse(pt, true);
    else if (m_MouseMode == MM_OVER_ROW_BORDER)
        BeginneGroesse(pt, false);
    else if (m_MouseMode != MM_PENDING_DRAG) {
        // Sent before the selection is touched; the matching GN_SELCHANGED follows on release.
        NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GN_SELCHANGING);
        BehalteAuswahl(bCtrl);
        // Rows are tested first, so a cell in the corner, fixed both ways, counts as a column
        // header.
        if (m_LeftClickDownCell.row < m_nFixedRows)
            OnFixedRowClick(m_LeftClickDownCell);
        else if (m_LeftClickDownCell.col < m_nFixedCols)
            OnFixedColumnClick(m_LeftClickDownCell);
        else {
            m_MouseMode = m_bListMode ? MM_SELECT_ROWS : MM_SELECT_CELLS;
            ExtendSelection(m_LeftClickDownCell);
            // From here on timerEvent scrolls every 25 ms while the pointer is beyond the edge,
            // even if it rests there and sends no moves.
            m_timerScroll.start(m_nTimerInterval, this);
        }
    }
    m_LastMousePoint = pt;
}

void CGridCore::mouseMoveEvent(QMouseEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    const CRect client = GetClientRect();
    if (m_bLMouseButtonDown)
        m_LastMousePoint = pt; // the auto-scroll timer follows the pointer beyond the edge
    // Points outside the client area do nothing here beyond the note above; scrolling there is the
    // timer's work.
    if (!client.PtInRect(pt) && m_MouseMode != MM_DRAGGING)
        return;
    if (m_pTitleTip && m_pTitleTip->isVisible() && !m_pTitleTip->GetHoverRect().PtInRect(pt))
        m_pTitleTip->Hide();
    // Hovering: no button is down, or the press started nothing. This part sets the border modes
    // that mousePressEvent relies on, and takes them back when the pointer leaves the border.
    if (!m_bLMouseButtonDown || m_MouseMode == MM_IDLE) {
        if (m_bAllowColumnResize && IsOverColumnBorder(pt)) {
            if (m_MouseMode != MM_OVER_COLUMN_BORDER) {
                m_MouseMode = MM_OVER_COLUMN_BORDER;
                viewport()->setCursor(Qt::SplitHCursor);
            }
        } else if (m_bAllowRowResize && IsOverRowBorder(pt)) {
            if (m_MouseMode != MM_OVER_ROW_BORDER) {
                m_MouseMode = MM_OVER_ROW_BORDER;
                viewport()->setCursor(Qt::SplitVCursor);
            }
        } else if (m_MouseMode != MM_IDLE) {
            m_MouseMode = MM_IDLE;
            viewport()->setCursor(Qt::ArrowCursor);
        }
        const CCellID z = CellFromPoint(pt);
        if (CGridCellBase* p = GetCell(z.row, z.col)) {
            p->OnMouseOver();
            CRect r;
            if (m_bTitleTips && !m_bRMouseButtonDown && *p->GetTipText() && !p->IsEditing() &&
                GetCellRect(z.row, z.col, &r)) {
                // hover keeps the whole cell, while r is narrowed to the text. The tip thus lies
                // over the text but stays up as long as the pointer is within the cell.
                CRect hover = r;
                if (p->GetTipTextRect(&r))
                    m_pTitleTip->Show(r, p->GetTipText(), 0, &hover, p->GetFont(), m_crTTipTextClr, m_crTTipBackClr);
            }
        }
        m_LastMousePoint = pt;
        return;
    }
    if (!IsValid(m_LeftClickDownCell)) {
        m_LastMousePoint = pt;
        return;
    }
    switch (m_MouseMode) {
    case MM_SELECT_ALL:
        break;
    case MM_SELECT_COLUMNS:
    case MM_SELECT_ROWS:
    case MM_SELECT_CELLS: {
        const CCellID z = CellFromPoint(pt);
        if (IsValid(z) && !(z == m_idCurrentCell)) {
            ExtendSelection(z);
            // When selecting cells, the focus must not run into the fixed area; when selecting
            // rows or columns, it may.
            if (!IsCellFixed(z.row, z.col) || m_MouseMode != MM_SELECT_CELLS)
                SetFocusCell(z);
        }
        break;
    }
    case MM_SIZING_COLUMN:
    case MM_SIZING_ROW: {
        // the pointer may not pass the sized column's left (row's top) edge
        CPoint o;
        int nMin = 0;
        if (m_MouseMode == MM_SIZING_COLUMN && GetCellOrigin(0, m_nSizingIndex, &o))
            nMin = o.x + 1;
        else if (m_MouseMode == MM_SIZING_ROW && GetCellOrigin(m_nSizingIndex, 0, &o))
            nMin = o.y + 1;
        m_nTrackLinie = std::max(nMin, m_MouseMode == MM_SIZING_COLUMN ? pt.x : pt.y);
        viewport()->update();
        break;
    }
    case MM_PENDING_EDIT:
    case MM_PENDING_DRAG:
        // Distance is the sum of both axes: with a threshold of 10, a move by 6 and 4 starts the
        // drag. A waiting edit becomes a drag here too, so its release opens no editor.
        if (std::abs(pt.x - m_LeftClickDownPoint.x) + std::abs(pt.y - m_LeftClickDownPoint.y) >=
            QApplication::startDragDistance()) {
            m_MouseMode = MM_PENDING_DRAG;
            OnBeginDrag();
        }
        break;
    default:
        break;
    }
    m_LastMousePoint = pt;
}

void CGridCore::mouseReleaseEvent(QMouseEvent* e)
{
    CPoint pt(int(e->position().x()), int(e->position().y()));
    m_nTasten = Tasten(e->modifiers());
    if (e->button() == Qt::RightButton) {
        m_bRMouseButtonDown = false;
        EndEditing();
        const CCellID z = CellFromPoint(pt);
        if (IsValid(z)) {
            SetFocusCell(-1, -1);
            // The focus goes to a cell outside the fixed area: with one fixed row, a right click
            // in row 0 puts it in row 1. The notification below still names the cell that was
            // really clicked.
            SetFocusCell(std::max(z.row, m_nFixedRows), std::max(z.col, m_nFixedCols));
            if (CGridCellBase* p = GetCell(z.row, z.col))
                p->OnRClick(CellRelativePoint(z.row, z.col, pt));
            NotifyOwner(z.row, z.col, NM_RCLICK);
        } else
            NotifyOwner(-1, -1, NM_RCLICK);
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    m_bLMouseButtonDown = false;
    m_timerScroll.stop();
    switch (m_MouseMode) {
    case MM_PENDING_EDIT:
        OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col,
                   CellRelativePoint(m_idCurrentCell.row, m_idCurrentCell.col, pt), VK_LBUTTON);
        break;
    // The press hit a selected cell and no drag came of it, so it was a plain click after all. The
    // selection spared by the press is cleared now.
    case MM_PENDING_DRAG:
        if (CGridCellBase* p = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            p->OnClick(CellRelativePoint(m_idCurrentCell.row, m_idCurrentCell.col, pt));
        NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
        NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, GN_SELCHANGING);
        ClearSelection();
        NotifyOwner(m_idCurrentCell.row, m_idCurrentCell.col, GN_SELCHANGED);
        break;
    case MM_SIZING_COLUMN:
        BeendeGroesse(pt, true);
        Refresh();
        break;
    case MM_SIZING_ROW:
        BeendeGroesse(pt, false);
        Refresh();
        break;
    default:
        NotifyOwner(m_idCurrentCell.row, m_idCurrentCell.col, GN_SELCHANGED);
        if (CGridCellBase* p = GetCell(m_idCurrentCell.row, m_idCurrentCell.col))
            p->OnClick(CellRelativePoint(m_idCurrentCell.row, m_idCurrentCell.col, pt));
        NotifyOwner(m_LeftClickDownCell.row, m_LeftClickDownCell.col, NM_CLICK);
        break;
    }
    m_MouseMode = MM_IDLE;
    viewport()->setCursor(Qt::ArrowCursor);
    if (IsValid(m_LeftClickDownCell)) {
        // the click command is posted, as the original posts WM_COMMAND
        QPointer<CGridCore> self(this);
        // A delay of 0 runs the command from the event loop once this handler has returned. The
        // grid is also the timer's context object, so the call is dropped if the grid is destroyed
        // first.
        QTimer::singleShot(0, this, [self] {
            if (self)
                if (IGridOwner* p = self->GetOwner())
                    p->OnGridCommand(GetDlgCtrlID(self.data()), 0 /* BN_CLICKED */);
        });
    }
}

// Qt sends the second press here instead of to mousePressEvent, so m_LeftClickDownCell still holds
// the cell of the first press.
void CGridCore::mouseDoubleClickEvent(QMouseEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    if (e->button() != Qt::LeftButton)
        return;
    const CCellID z = CellFromPoint(pt);
    if (!IsValid(z))
        return;
    CRect r;
    if (m_MouseMode == MM_OVER_COLUMN_BORDER) {
        int c = z.col;
        // As in BeginneGroesse, the left part of a border belongs to the column before it, and
        // hidden columns are passed over to reach a visible one.
        if (GetCellRect(z.row, z.col, &r) && pt.x - r.left < m_nResizeCaptureRange && c > 0)
            --c;
        while (c > 0 && m_arColWidths[size_t(c)] == 0)
            --c;
        FitColumnWidth(c, m_nAutoSizeColumnStyle);
        Refresh();
    } else if (m_MouseMode == MM_OVER_ROW_BORDER) {
        int rr = z.row;
        if (GetCellRect(z.row, z.col, &r) && pt.y - r.top < m_nResizeCaptureRange && rr > 0)
            --rr;
        while (rr > 0 && m_arRowHeights[size_t(rr)] == 0)
            --rr;
        FitRowHeight(rr);
        Refresh();
    } else if (m_MouseMode == MM_IDLE) {
        CGridCellBase* p = GetCell(z.row, z.col);
        if (p && GetCellRect(z.row, z.col, &r) && p->GetTextRect(&r)) {
            const bool bImText = pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom;
            if (bImText && !IsCellFixed(z.row, z.col) && (IsValid(m_LeftClickDownCell) || m_bListMode))
                OnEditCell(z.row, z.col, CellRelativePoint(z.row, z.col, pt), VK_LBUTTON);
        }
        // Fetched again because OnEditCell ran in between and the earlier pointer need not hold
        // any more.
        if ((p = GetCell(z.row, z.col)) != nullptr)
            p->OnDblClick(CellRelativePoint(z.row, z.col, pt));
        NotifyOwner(z.row, z.col, NM_DBLCLK);
    }
}

void CGridCore::wheelEvent(QWheelEvent* e)
{
    const int nDelta = e->angleDelta().y();
    const int nKerben = nDelta / 120;
    if (m_nWheelZeilen < 0) {
        for (int i = 0; i < std::abs(nKerben); ++i)
            OnVScroll(nKerben > 0 ? SB_PAGEUP : SB_PAGEDOWN);
    } else {
        // One notch of a usual wheel is 120 units. Multiplying before dividing lets finer devices
        // scroll too: with 3 lines a notch, a delta of 40 gives 3 * 40 / 120 = 1 line.
        const int n = m_nWheelZeilen * nDelta / 120;
        for (int i = 0; i < std::abs(n); ++i)
            if (!OnVScroll(n > 0 ? SB_LINEUP : SB_LINEDOWN))
                break;
    }
    // Accepted even when nothing moved, so the wheel does not start scrolling a parent at the end
    // of the grid.
    e->accept();
}

void CGridCore::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != m_timerScroll.timerId()) {
        QAbstractScrollArea::timerEvent(e);
        return;
    }
    const CRect client = GetClientRect();
    const CPoint pt = m_LastMousePoint;
    // Holds the pointer's other coordinate inside the client area, so the cell lookups below get a
    // point within it even if the pointer is beyond a corner.
    const int x = std::clamp(pt.x, 0, std::max(0, client.right - 1));
    const int y = std::clamp(pt.y, 0, std::max(0, client.bottom - 1));
    const UINT nTasten = m_nTasten;
    // The arrow keys below are made up and must act as plain ones. With Shift or Ctrl still set
    // the model could read them differently; the selection is extended by the explicit calls, and
    // the real state returns at the end.
    m_nTasten = 0;
    // Each tick moves one cell towards the side the pointer has left and extends the selection to
    // the cell at that edge. The vertical and horizontal parts are independent, so a pointer
    // beyond a corner scrolls both ways.
    if (pt.y >= client.bottom) {
        OnKeyDown(VK_DOWN);
        ExtendSelection(CellFromPoint(CPoint(x, client.bottom - 1)));
    } else if (pt.y < GetFixedRowHeight()) {
        OnKeyDown(VK_UP);
        ExtendSelection(CellFromPoint(CPoint(x, GetFixedRowHeight() + 1)));
    }
    if (pt.x >= client.right) {
        OnKeyDown(VK_RIGHT);
        ExtendSelection(CellFromPoint(CPoint(client.right - 1, y)));
    } else if (pt.x < GetFixedColumnWidth()) {
        OnKeyDown(VK_LEFT);
        ExtendSelection(CellFromPoint(CPoint(GetFixedColumnWidth() + 1, y)));
    }
    m_nTasten = nTasten;
}

// ---------------------------------------------------------------------------------------
// Drag and drop

QPixmap CGridCore::CreateDragImage(CPoint* pHotSpot)
{
    CRect r;
    CGridCellBase* p = GetCell(m_idCurrentCell.row, m_idCurrentCell.col);
    if (!p || !GetCellRect(m_idCurrentCell.row, m_idCurrentCell.col, &r))
        return {};
    QImage bild(r.Width() + 1, r.Height() + 1, QImage::Format_ARGB32_Premultiplied);
    // Gives the image a defined background, since a new QImage holds random pixels until it is
    // filled.
    bild.fill(ZuQColor(m_cellDefault.GetBackClr()));
    {
        // The inner scope ends the drawing on the image before it is turned into a pixmap.
        CQtDC dc(&bild);
        p->Draw(&dc, m_idCurrentCell.row, m_idCurrentCell.col, CRect(0, 0, r.Width(), r.Height()), FALSE);
    }
    if (pHotSpot)
        *pHotSpot = CPoint(r.Width(), r.Height());
    return QPixmap::fromImage(bild);
}

void CGridCore::OnBeginDrag()
{
    if (!m_bAllowDragAndDrop)
        return;
    const CCellRange sel = GetSelectionBounds();
    if (!sel.IsValid())
        return;
    // Taken before the owner hears of the drag, so whatever it does on GN_BEGINDRAG no longer
    // changes the text.
    const std::string text = GetKopierText();
    NotifyOwner(sel.minRow, sel.minCol, GN_BEGINDRAG);
    m_MouseMode = MM_DRAGGING;
    // The drag swallows the button's release, so mouseReleaseEvent will not come to reset these. A
    // timer left running would go on scrolling.
    m_bLMouseButtonDown = false;
    m_timerScroll.stop();
    // Qt deletes the QDrag itself after exec, and the drag owns the data handed to it, so neither
    // is freed here.
    auto* pDrag = new QDrag(this);
    auto* pDaten = new QMimeData;
    pDaten->setText(fromAnsi(text));
    pDrag->setMimeData(pDaten);
    CPoint hot;
    const QPixmap bild = CreateDragImage(&hot);
    if (!bild.isNull()) {
        pDrag->setPixmap(bild);
        pDrag->setHotSpot(QPoint(hot.x, hot.y));
    }
    // exec runs its own event loop, in which the grid may be destroyed; after it, members may be
    // touched only if self is still set.
    QPointer<CGridCore> self(this);
    const Qt::DropAction ergebnis = pDrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    if (!self)
        return;
    // The source text is removed only once the target has reported a move; a copy or a cancelled
    // drag leaves it in place.
    if (ergebnis == Qt::MoveAction)
        CutSelectedText();
    m_MouseMode = MM_IDLE;
}

DROPEFFECT CGridCore::OnDragEnter(const QMimeData* pData, DWORD dwKeyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !pData || !pData->hasText())
        return DROPEFFECT_NONE;
    // Remembered for later: OnDragLeave needs this cell to take the highlight off, and OnDrop uses
    // it as the target.
    m_LastDragOverCell = CellFromPoint(point, FALSE);
    if (!IsValid(m_LastDragOverCell) || !IsCellEditable(m_LastDragOverCell.row, m_LastDragOverCell.col))
        return DROPEFFECT_NONE;
    SetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                 GetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col) | GCS_DROPHILITED);
    RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CGridCore::OnDragOver(const QMimeData* pData, DWORD dwKeyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !m_bEditable || !pData || !pData->hasText())
        return DROPEFFECT_NONE;
    const CCellID z = CellFromPoint(point, FALSE);
    if (!IsValid(z)) {
        OnDragLeave();
        // OnDragLeave removes the highlight but keeps the id, so it is reset here; coming back to
        // the same cell then counts as new and highlights it again.
        m_LastDragOverCell = CCellID();
        return DROPEFFECT_NONE;
    }
    if (!IsCellEditable(z.row, z.col))
        return DROPEFFECT_NONE;
    // Works only when the pointer enters another cell, so the many moves within one cell cause no
    // redraws.
    if (!(z == m_LastDragOverCell)) {
        if (IsValid(m_LastDragOverCell)) {
            SetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                         GetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~GCS_DROPHILITED);
            RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
        }
        m_LastDragOverCell = z;
        SetItemState(z.row, z.col, GetItemState(z.row, z.col) | GCS_DROPHILITED);
        RedrawCell(z.row, z.col);
    }
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CGridCore::OnDragLeave()
{
    if (IsValid(m_LastDragOverCell)) {
        SetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                     GetItemState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~GCS_DROPHILITED);
        RedrawCell(m_LastDragOverCell.row, m_LastDragOverCell.col);
    }
}

// Pastes into the cell last highlighted, not at the point passed in, so OnDragEnter or OnDragOver
// has to have run before.
BOOL CGridCore::OnDrop(const QMimeData* pData, DROPEFFECT, CPoint)
{
    m_MouseMode = MM_IDLE;
    if (!m_bAllowDragAndDrop || !pData || !pData->hasText() ||
        !IsCellEditable(m_LastDragOverCell.row, m_LastDragOverCell.col))
        return FALSE;
    // Takes the highlight off but leaves m_LastDragOverCell set, which the paste below still
    // needs.
    OnDragLeave();
    // toAnsi turns characters outside Windows-1252 into "?"
    return PasteTextFromClipboard(m_LastDragOverCell, toAnsi(pData->text()), FALSE);
}

void CGridCore::dragEnterEvent(QDragEnterEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    const DROPEFFECT n = OnDragEnter(e->mimeData(), TastenZustand(e->modifiers()), pt);
    // Accepts even if the first cell refuses the drop. After a refused enter event Qt sends no
    // moves, and a pointer coming in over a header could never reach an editable cell.
    // dragMoveEvent then judges each position.
    if (!m_bAllowDragAndDrop || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    e->setDropAction(n == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

void CGridCore::dragMoveEvent(QDragMoveEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    const DROPEFFECT n = OnDragOver(e->mimeData(), TastenZustand(e->modifiers()), pt);
    // Refuses this position only; further moves still arrive and can be accepted.
    if (n == DROPEFFECT_NONE) {
        e->ignore();
        return;
    }
    e->setDropAction(n == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
    e->accept();
}

void CGridCore::dragLeaveEvent(QDragLeaveEvent*)
{
    OnDragLeave();
}

void CGridCore::dropEvent(QDropEvent* e)
{
    const CPoint pt(int(e->position().x()), int(e->position().y()));
    const DROPEFFECT n = (e->modifiers() & Qt::ControlModifier) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    if (OnDrop(e->mimeData(), n, pt)) {
        // This action is what the source gets back from its exec. If the source is a grid, a move
        // makes its OnBeginDrag cut the text there, and a copy leaves it.
        e->setDropAction(n == DROPEFFECT_COPY ? Qt::CopyAction : Qt::MoveAction);
        e->accept();
    } else
        e->ignore();
}
