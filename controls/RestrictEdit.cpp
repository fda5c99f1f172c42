/*
 * Lets only a fixed set of characters into a line edit, whichever way they arrive. Keys, paste,
 * the context menu, the middle mouse button, drops and input methods are each caught in their own
 * handler and sent through Filtere, which asks Erlaubt about each character. Whatever still
 * reaches the text by another user action is cleaned up afterwards by PruefeText. A refusal is
 * reported through Piep, while a small letter turned into a capital is not a refusal. Text set by
 * the program with setText is not filtered.
 */
#include "controls/RestrictEdit.h"

#include "platform/Ansi.h"
#include "records/Sprache.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>

namespace
{

// The paste entry of the standard context menu (named in newer Qt, else known by its shortcut).
QAction* EinfuegenAktion(QMenu* pMenu)
{
    // Qt puts the shortcut behind a tab at the end of the entry's text, and this builds the same
    // ending to compare with.
    const QString kuerzel = QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : pMenu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste") || (!kuerzel.isEmpty() && a->text().endsWith(kuerzel))) {
            a->setObjectName(QStringLiteral("edit-paste"));
            return a;
        }
    }
    return nullptr;
}

} // namespace

CRestrictEdit::CRestrictEdit(QWidget* pParent) : QLineEdit(pParent)
{
    // any other way the user changes the text (key combinations, undo of a pasted text ...)
    // is filtered afterwards
    connect(this, &QLineEdit::textEdited, this, &CRestrictEdit::PruefeText);
}

void CRestrictEdit::PruefeText(const QString& text)
{
    bool bVerworfen = false;
    const QString gefiltert = Filtere(text, &bVerworfen);
    // Leaves before setText, which would clear the undo history and move the cursor although
    // nothing has to change.
    if (gefiltert == text)
        return;
    // Counts the characters that survive to the left of the cursor, before setText moves it. With
    // "a b" and the cursor at 3, the text becomes "AB" and the cursor goes to 2.
    const int nCursor = int(Filtere(text.left(cursorPosition())).size());
    setText(gefiltert);
    setCursorPosition(nCursor);
    if (bVerworfen)
        Piep();
}

// 0 can stand for "refused" because the NUL character is not in the accepted set. Characters
// beyond plain ASCII, such as umlauts, fall outside the ranges and are refused.
char CRestrictEdit::Erlaubt(char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_')
        return c;
    return 0;
}

// "12 ab" becomes "12AB" and reports a refusal because of the blank; "12ab" gives the same text
// and reports none. When pVerworfen is given it is written in both cases, so it needs no reset by
// the caller.
QString CRestrictEdit::Filtere(const QString& text, bool* pVerworfen)
{
    std::string s = toAnsi(text);
    std::string r;
    bool bVerworfen = false;
    for (char c : s) {
        const char e = Erlaubt(c);
        if (e)
            r.push_back(e);
        else
            bVerworfen = true;
    }
    if (pVerworfen)
        *pVerworfen = bVerworfen;
    return fromAnsi(r);
}

void CRestrictEdit::FuegeGefiltertEin(const QString& text)
{
    // insert() is a program call that the read-only state does not stop, so the test has to be
    // made here.
    if (isReadOnly())
        return;
    bool bVerworfen = false;
    const QString gefiltert = Filtere(text, &bVerworfen);
    if (bVerworfen)
        Piep();
    // Inserting an empty text would still delete the selection, so a paste with nothing acceptable
    // in it leaves the field as it is.
    if (!gefiltert.isEmpty())
        insert(gefiltert);
}

void CRestrictEdit::keyPressEvent(QKeyEvent* e)
{
    // Tested before the general branch, which would hand Ctrl+V to QLineEdit and its unfiltered
    // paste.
    if (e->matches(QKeySequence::Paste)) {
        FuegeGefiltertEin(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        e->accept();
        return;
    }
    const QString text = e->text();
    const Qt::KeyboardModifiers mod = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = e->key();
    // Keys that edit or navigate rather than write go to QLineEdit. The empty test stands first
    // because text.at(0) needs a character. Shift is not in mod, so capitals and '_' still take
    // the filtered way; if a Ctrl, Alt or Meta combination writes something, PruefeText filters
    // it.
    const bool bSteuerung = text.isEmpty() || mod != Qt::NoModifier || k == Qt::Key_Return || k == Qt::Key_Enter ||
                            k == Qt::Key_Escape || k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Backspace ||
                            k == Qt::Key_Delete || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F;
    if (bSteuerung) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Accepted even when the character is refused or the field is read-only, so the key does not
    // travel on to the parent.
    e->accept();
    if (isReadOnly())
        return;
    for (QChar ch : text) {
        const QString ein = Filtere(QString(ch));
        if (ein.isEmpty())
            Piep();
        else
            insert(ein);
    }
}

void CRestrictEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* pMenu = createStandardContextMenu();
    // the menu's paste goes through the same filter as typing
    if (QAction* pEinfuegen = EinfuegenAktion(pMenu)) {
        // Removes Qt's own paste from the entry; with it still connected, the unfiltered text
        // would go in as well.
        pEinfuegen->disconnect();
        connect(pEinfuegen, &QAction::triggered, this,
                [this] { FuegeGefiltertEin(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
    }
    // popup() returns at once and the menu belongs to the caller, so it has to delete itself when
    // it closes.
    pMenu->setAttribute(Qt::WA_DeleteOnClose);
    pMenu->popup(e->globalPos());
    e->accept();
}

void CRestrictEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QClipboard* pClip = QGuiApplication::clipboard();
    // QLineEdit would paste the selection unfiltered. Where the platform has no such clipboard,
    // the release goes to the base class.
    if (e->button() == Qt::MiddleButton && pClip->supportsSelection()) {
        // the X11 selection paste
        deselect();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        FuegeGefiltertEin(pClip->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CRestrictEdit::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    bool bVerworfen = false;
    // The base class does the drop with a copy of the event that carries the filtered text;
    // gefiltert has to live until that call returns.
    QMimeData gefiltert;
    gefiltert.setText(Filtere(e->mimeData()->text(), &bVerworfen));
    if (bVerworfen)
        Piep();
    QDropEvent neu(e->position(), e->possibleActions(), &gefiltert, e->buttons(), e->modifiers(), e->type());
    QLineEdit::dropEvent(&neu);
    // The result goes back to the original event, from which the drag source learns whether its
    // text was taken and by which action.
    e->setAccepted(neu.isAccepted());
    if (neu.isAccepted())
        e->setDropAction(neu.dropAction());
}

void CRestrictEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // An event without committed text only changes the composition in progress, which may show any
    // character until it is committed.
    if (e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    bool bVerworfen = false;
    const QString gefiltert = Filtere(e->commitString(), &bVerworfen);
    if (bVerworfen)
        Piep();
    QInputMethodEvent neu(e->preeditString(), e->attributes());
    // The replacement range is passed on unchanged, because it refers to text already in the field
    // and not to the filtered string.
    neu.setCommitString(gefiltert, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&neu);
}

void CRestrictEdit::Piep()
{
    QApplication::beep();
    // a beep alone goes unheard on many desks: the refusal shows beside the field
    QToolTip::showText(mapToGlobal(QPoint(0, height())), fromAnsi(HinweisText()), this);
}

std::string CRestrictEdit::HinweisText()
{
    return TranslateMsg(IDS_NUR_ERLAUBTE_ZEICHEN, "Eine Prüfnummer besteht nur aus Ziffern, Großbuchstaben, \"-\" und \"_\"\n"
                                                  "(Kleinbuchstaben werden groß geschrieben).\n"
                                                  "Das Zeichen wurde nicht übernommen.");
}
