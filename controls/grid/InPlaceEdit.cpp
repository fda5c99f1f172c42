/*
 * Runs the line edit that lies over a grid cell and hands its final text, the ending key and the
 * modifiers to the grid at most once. An ending key goes through Beende, which gives the focus
 * back; the resulting focusOutEvent calls EndEdit, as any other focus loss except one to a popup
 * does. m_bBeendet closes this one editor for further reports, while s_bEndet blocks all editors
 * during a report. Verwerfe is the way out that reports nothing.
 */
#include "controls/grid/InPlaceEdit.h"

#include "controls/grid/GridModell.h"
#include "platform/Ansi.h"

#include <QAbstractScrollArea>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace
{
bool s_bEndet = false; // one report at a time (the close causes another focus loss)

UINT Tasten(Qt::KeyboardModifiers m)
{
    return ((m & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((m & Qt::ControlModifier) ? MK_CONTROL : 0);
}
} // namespace

// pParent must not be null, since its font is read. Opened by a typed character or by any key but
// VK_LBUTTON, the editor gives the arrow keys back to the grid; opened by VK_LBUTTON, it uses them
// to move the caret.
CInPlaceEdit::CInPlaceEdit(QWidget* pParent, CGridModell* pGrid, const CRect& rect, Qt::Alignment ausrichtung,
                           UINT nID, int nRow, int nCol, const std::string& sInitText, UINT nFirstChar,
                           bool bZeichen)
    : QLineEdit(pParent), m_pGrid(pGrid), m_nRow(nRow), m_nColumn(nCol), m_sInitText(sInitText),
      m_bExitOnArrows(bZeichen || nFirstChar != VK_LBUTTON), m_Rect(rect)
{
    setObjectName(QStringLiteral("InPlaceEdit"));
    setFrame(true);
    setAlignment(ausrichtung | Qt::AlignVCenter);
    setFont(pParent->font());
    // Width() is right minus left, so the extra 1 takes in the right and bottom edge: from 10 to
    // 50 the box is 41 pixels wide.
    setGeometry(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1);
    setText(fromAnsi(sInitText));
    show();
    setFocus(Qt::OtherFocusReason);
    if (bZeichen) {
        // any typed character replaces the text
        selectAll();
        Zeichen(nFirstChar, true);
        return;
    }
    switch (nFirstChar) {
    case VK_LBUTTON:
    case VK_RETURN:
        deselect();
        end(false);
        break;
    // Backspace opens the editor and already deletes: "abc" starts as "ab".
    case VK_BACK:
        deselect();
        end(false);
        backspace();
        break;
    default:
        selectAll();
        break;
    }
}

void CInPlaceEdit::Zeichen(UINT nChar, bool bZeichen)
{
    if (!bZeichen) {
        if (nChar == VK_BACK)
            backspace();
        return;
    }
    // Only one printable byte gets through; control codes and 0x7F are dropped, and above 0xFF the
    // value would be cut off by the cast to char.
    if (nChar < 0x20 || nChar > 0xFF || nChar == 0x7F)
        return;
    const char c = char(nChar);
    insert(fromAnsi(std::string_view(&c, 1)));
    Verbreitere();
}

void CInPlaceEdit::Verbreitere()
{
    const int nBreite = fontMetrics().horizontalAdvance(text() + QStringLiteral("  ")) + 6;
    if (nBreite <= m_Rect.Width())
        return;
    int nRechts = m_Rect.left + nBreite;
    if (QWidget* p = parentWidget())
        nRechts = std::min(nRechts, p->width() - 1);
    // The box only grows. With left 100, right 150 and 80 pixels needed, right becomes 180, or 169
    // in a parent 170 wide. The test also keeps that limit from shrinking a box that already
    // reaches further.
    if (nRechts > m_Rect.right) {
        m_Rect.right = nRechts;
        setGeometry(m_Rect.left, m_Rect.top, m_Rect.Width() + 1, m_Rect.Height() + 1);
    }
}

bool CInPlaceEdit::event(QEvent* e)
{
    // Tab belongs to the editor, not to the dialog's focus chain.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            keyPressEvent(k);
            return true;
        }
    }
    // Qt asks with ShortcutOverride before a shortcut fires; accepting it turns the key into a
    // normal key press, which keyPressEvent swallows.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & Qt::AltModifier) {
            e->accept(); // Alt+letter stays here and does nothing
            return true;
        }
    }
    return QLineEdit::event(e);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* e)
{
    const UINT nTasten = Tasten(e->modifiers());
    switch (e->key()) {
    case Qt::Key_Tab:
        Beende(VK_TAB, nTasten & ~MK_SHIFT);
        return;
    // Qt reports Shift+Tab as a key of its own, so the Shift bit is set explicitly; OnKeyDown of
    // the grid tells the direction of a Tab by it.
    case Qt::Key_Backtab:
        Beende(VK_TAB, nTasten | MK_SHIFT);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Beende(VK_RETURN, nTasten);
        return;
    case Qt::Key_Escape:
        // The old text must be back before Beende, because EndEdit reports whatever the box then
        // holds.
        setText(fromAnsi(m_sInitText));
        Beende(VK_ESCAPE, nTasten);
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Ctrl with an arrow or page key leaves even an editor opened by mouse. The Ctrl bit is
        // then taken out, so the grid gets the plain key.
        if (m_bExitOnArrows || (nTasten & MK_CONTROL)) {
            static const std::pair<int, UINT> kTasten[] = {{Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT},
                                                           {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT},
                                                           {Qt::Key_Up, VK_UP},         {Qt::Key_Down, VK_DOWN}};
            for (const auto& [q, vk] : kTasten)
                if (q == e->key())
                    Beende(vk, nTasten & ~MK_CONTROL);
            return;
        }
        break;
    default:
        break;
    }
    if ((e->modifiers() & Qt::AltModifier) && !e->text().isEmpty()) {
        e->accept(); // Alt+letter is swallowed
        return;
    }
    QLineEdit::keyPressEvent(e);
    e->accept(); // nothing typed in the editor reaches the dialog
    if (!e->text().isEmpty())
        Verbreitere();
}

void CInPlaceEdit::Beende(UINT nKey, UINT nTasten)
{
    // Key and modifiers are stored first, since setFocus can run focusOutEvent and with it EndEdit
    // before it returns.
    m_nLastChar = nKey;
    m_nTasten = nTasten;
    // The focus goes back to the grid; the focus loss ends the edit.
    QWidget* pZiel = parentWidget();
    // If the parent is the viewport of a scroll area, the focus goes to the scroll area itself.
    if (pZiel && qobject_cast<QAbstractScrollArea*>(pZiel->parentWidget()))
        pZiel = pZiel->parentWidget();
    if (pZiel && hasFocus()) {
        pZiel->setFocus(Qt::OtherFocusReason);
        if (!m_bBeendet)
            EndEdit(); // the focus did not move (no active window)
    } else
        EndEdit();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    if (s_bEndet || m_bBeendet)
        return;
    s_bEndet = true;
    m_bBeendet = true;
    // The grid may destroy the editor while it handles the report. The text is therefore read
    // beforehand, and members are touched afterwards only if self is still set.
    QPointer<CInPlaceEdit> self(this);
    const std::string text = toAnsi(this->text());
    if (m_pGrid) {
        // Must precede the report: the grid's key handling takes Shift and Ctrl from this field.
        m_pGrid->m_nTasten = m_nTasten;
        m_pGrid->OnEditorNotify(m_nRow, m_nColumn, text, m_nLastChar);
    }
    if (self) {
        hide();
        // Deleted later, not at once, because EndEdit can still be running inside this object's
        // own event handlers.
        deleteLater();
    }
    s_bEndet = false;
}

void CInPlaceEdit::Verwerfe()
{
    // Both are set before hide(), which can itself cause a focus loss; EndEdit then returns at
    // once and does not reach the grid.
    m_pGrid = nullptr;
    m_bBeendet = true;
    hide();
    deleteLater();
}
