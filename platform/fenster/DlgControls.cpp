/*
 * Builds the widgets for a dialog template and makes them answer like Windows controls. BaueWidget
 * creates or adopts a widget, stores its ID as a property and applies the style bits; Verdrahte
 * then connects its signals, and CDlgNotifyFilter adds focus changes and further clicks. Both
 * routes end in OnCommand with the ID and a notification code. The connections use the filter
 * object as their context, so deleting it ends them together. The Cb and Lb functions work on
 * combo and list boxes by index, where -1 stands for no entry, and block the box's signals while
 * they change it.
 */
#include "platform/fenster/DlgTemplate.h"

#include "platform/AnsiSortierung.h"
#include "platform/fenster/DatumEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTreeWidget>

// Read-only edits get the face colour as their background.
void ZeigeNurLesen(QWidget* w);
namespace
{
const char* const kIdProp = "zelvoId";
// Set by BaueWidget from DLG_SORT and read when an entry is added; Qt's own sorting is not used.
const char* const kSortProp = "zelvoSortiert";

// Sorted combo and list boxes hold names: German order.
bool KleinerDeutsch(const QString& a, const QString& b)
{
    return VergleicheDeutsch(a, b) < 0;
}

} // namespace

// Maps focus and click events of the controls to notifications.
class CDlgNotifyFilter : public QObject
{
public:
    explicit CDlgNotifyFilter(CDlgFenster* pFenster) : m_pFenster(pFenster) {}

    // Only watches: it returns false on every path, so the control still handles the event. As a
    // filter it runs first, so OnCommand is called before the control has reacted.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const int id = GetDlgCtrlID(o);
        if (id == 0)
            return false;
        switch (e->type()) {
        // Recolours a field whose read-only state is switched while the dialog runs; BaueWidget
        // covers the state at creation.
        case QEvent::ReadOnlyChange:
            if (auto* w = qobject_cast<QWidget*>(o))
                ZeigeNurLesen(w);
            break;
        case QEvent::FocusIn:
            if (UINT c; FokusCode(o, true, c))
                m_pFenster->OnCommand(id, c);
            break;
        case QEvent::FocusOut: {
            const auto grund = static_cast<QFocusEvent*>(e)->reason();
            // An opened drop-down list or context menu does not count as leaving the field, and a
            // closing dialog gets no more kill-focus codes from here.
            if (grund == Qt::PopupFocusReason || m_pFenster->m_bSchliesst)
                break;
            if (UINT c; FokusCode(o, false, c))
                m_pFenster->OnCommand(id, c);
            break;
        }
        case QEvent::MouseButtonPress:
            // The property is set by BaueWidget for DLG_NOTIFY; other labels stay silent.
            if (qobject_cast<QLabel*>(o) && o->property("zelvoNotify").toBool())
                m_pFenster->OnCommand(id, STN_CLICKED);
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends press, release, double-click, release, so a label reports STN_CLICKED first
            // and STN_DBLCLK after it.
            if (qobject_cast<QLabel*>(o) && o->property("zelvoNotify").toBool())
                m_pFenster->OnCommand(id, STN_DBLCLK);
            else if (qobject_cast<QAbstractButton*>(o))
                m_pFenster->OnCommand(id, BN_DOUBLECLICKED);
            break;
        default:
            break;
        }
        return false;
    }

private:
    // code is written only when the result is true; the callers use it only then.
    static bool FokusCode(QObject* o, bool bRein, UINT& code)
    {
        // Has to come before the QLineEdit test, because CDatumEdit derives from QLineEdit and
        // would match there.
        if (qobject_cast<CDatumEdit*>(o))
            return false; // a date field reports its changes, not its focus
        if (qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o))
            code = bRein ? EN_SETFOCUS : EN_KILLFOCUS;
        else if (qobject_cast<QComboBox*>(o))
            code = bRein ? CBN_SETFOCUS : CBN_KILLFOCUS;
        else if (qobject_cast<QListWidget*>(o))
            code = bRein ? LBN_SETFOCUS : LBN_KILLFOCUS;
        else
            return false;
        return true;
    }

    CDlgFenster* m_pFenster;
};

// 0 means no ID, for a null object as well as for one without the property; eventFilter skips such
// objects.
int GetDlgCtrlID(const QObject* pObjekt)
{
    if (!pObjekt)
        return 0;
    const QVariant v = pObjekt->property(kIdProp);
    return v.isValid() ? v.toInt() : 0;
}

void SetDlgCtrlID(QObject* pObjekt, int nID)
{
    if (pObjekt)
        pObjekt->setProperty(kIdProp, nID);
}

QString DlgWidgetText(const QWidget* w)
{
    if (!w)
        return {};
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
        QString s = t->toPlainText();
        // The text edit separates lines with "\n", the callers get "\r\n"; SetzeDlgWidgetText
        // turns it back.
        s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        return s;
    }
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->text();
    // Lists and tables have no text of their own and give an empty string instead of falling
    // through to the window title.
    if (qobject_cast<const QAbstractItemView*>(w))
        return {};
    // For widgets of other classes a "text" property, declared or dynamic, goes before the window
    // title.
    const QVariant v = w->property("text");
    if (v.isValid())
        return v.toString();
    return w->windowTitle();
}

void SetzeDlgWidgetText(QWidget* w, const QString& text)
{
    if (!w)
        return;
    // The order of the tests matters: CDatumEdit is a QLineEdit too, and without its own branch
    // ahead a template text would overwrite the shown date.
    if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (qobject_cast<CDatumEdit*>(w)) {
        // no window text
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        QString s = text;
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t->setPlainText(s);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An editable box takes any text. A plain drop-down can only select an entry that matches
        // whole and in case; without a match its selection stays.
        if (c->isEditable())
            c->setEditText(text);
        else if (const int i = c->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive); i >= 0)
            c->setCurrentIndex(i);
    } else if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QDateTimeEdit*>(w)) {
        // no window text
    } else if (w->metaObject()->indexOfProperty("text") >= 0) {
        // The meta object is asked first because setProperty with an undeclared name would quietly
        // attach a new dynamic property instead of showing the text.
        w->setProperty("text", text);
    } else {
        w->setWindowTitle(text);
    }
}

QWidget* FindeDlgItem(const QWidget* pFenster, int nID)
{
    if (!pFenster)
        return nullptr;
    // Looks at direct children only, and the first match wins if an ID occurs twice. An nID of 0
    // finds the first child that has no ID.
    for (QObject* o : pFenster->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && GetDlgCtrlID(w) == nID)
            return w;
    return nullptr;
}

int CbAddString(QComboBox* pCombo, const std::string& text)
{
    if (!pCombo)
        return -1;
    const QString t = fromAnsi(text);
    int i = pCombo->count();
    if (pCombo->property(kSortProp).toBool()) {
        i = 0;
        // Stops at the first entry that sorts behind the new one, so equal texts keep the order in
        // which they were added: with "Apfel", "Birne", "Dattel" a second "Birne" goes to index 2.
        // This relies on the entries already being in order.
        while (i < pCombo->count() && !KleinerDeutsch(t, pCombo->itemText(i)))
            ++i;
    }
    // adding never selects, as on Windows (Qt selects the first item of an empty box)
    const QSignalBlocker sperre(pCombo);
    // Selection and typed text are noted before the insertion, since inserting into an empty box
    // changes both.
    const bool bOhneAuswahl = pCombo->currentIndex() < 0;
    const QString editText = pCombo->isEditable() ? pCombo->currentText() : QString();
    pCombo->insertItem(i, t);
    if (bOhneAuswahl) {
        pCombo->setCurrentIndex(-1);
        // Setting the index to -1 also empties the edit line, so what stood there is put back.
        if (pCombo->isEditable())
            pCombo->setEditText(editText);
    }
    return i;
}

std::string CbGetLBText(const QComboBox* pCombo, int nIndex)
{
    if (!pCombo || nIndex < 0 || nIndex >= pCombo->count())
        return {};
    return toAnsi(pCombo->itemText(nIndex));
}

int CbFindStringExact(const QComboBox* pCombo, const std::string& text)
{
    if (!pCombo)
        return -1;
    // Compares the whole text without regard to case, in the ANSI form the callers use, and
    // returns the first match.
    for (int i = 0; i < pCombo->count(); ++i)
        if (AnsiGleichNoCase(toAnsi(pCombo->itemText(i)), text))
            return i;
    return -1;
}

void CbSetCurSel(QComboBox* pCombo, int nIndex)
{
    if (!pCombo)
        return;
    const QSignalBlocker sperre(pCombo);
    // An index outside the list, including any negative one, clears the selection instead of being
    // ignored.
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

int LbAddString(QListWidget* pListe, const std::string& text)
{
    if (!pListe)
        return -1;
    const QString t = fromAnsi(text);
    int i = pListe->count();
    if (pListe->property(kSortProp).toBool()) {
        // The same rule as in CbAddString: behind equal entries, in front of the first greater
        // one.
        i = 0;
        while (i < pListe->count() && !KleinerDeutsch(t, pListe->item(i)->text()))
            ++i;
    }
    const QSignalBlocker sperre(pListe);
    pListe->insertItem(i, t);
    return i;
}

std::string LbGetText(const QListWidget* pListe, int nIndex)
{
    if (!pListe || nIndex < 0 || nIndex >= pListe->count())
        return {};
    return toAnsi(pListe->item(nIndex)->text());
}

void LbSetCurSel(QListWidget* pListe, int nIndex)
{
    if (!pListe)
        return;
    const QSignalBlocker sperre(pListe);
    if (nIndex >= 0 && nIndex < pListe->count()) {
        // ClearAndSelect leaves just this row selected, even in a list that allows several.
        pListe->setCurrentRow(nIndex, QItemSelectionModel::ClearAndSelect);
    } else {
        pListe->clearSelection();
        pListe->setCurrentRow(-1);
    }
    pListe->viewport()->update();
}

int LbGetCurSel(const QListWidget* pListe)
{
    if (!pListe)
        return -1;
    const auto sel = pListe->selectedItems();
    if (sel.isEmpty())
        return -1;
    // In a list with several selected rows the current one is preferred. The current row can
    // itself be unselected, for instance after a Ctrl+click on it; then one of the selected rows
    // is taken.
    return pListe->row(pListe->currentItem() && pListe->currentItem()->isSelected() ? pListe->currentItem()
                                                                                    : sel.front());
}

// ---------------------------------------------------------------------------------------

CDlgFenster::CDlgFenster(QWidget* pSelbst, const SDlgTemplate& vorlage) : m_pSelbst(pSelbst), m_pVorlage(&vorlage)
{
    // Serves twice: as event filter of the controls and as context object of the connections made
    // in Verdrahte.
    m_pFilter = new CDlgNotifyFilter(this);
    m_pSelbst->setFont(DlgSchrift(vorlage.nSchriftPunkte));
    // Without a caption in the template the window keeps the title it has.
    if (vorlage.caption)
        m_pSelbst->setWindowTitle(fromAnsi(vorlage.caption));
}

CDlgFenster::~CDlgFenster()
{
    // ends every connection and event filter before the widgets go
    delete m_pFilter;
    m_pFilter = nullptr;
}

void ZeigeNurLesen(QWidget* w)
{
    bool bNurLesen = false;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        bNurLesen = e->isReadOnly();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        bNurLesen = t->isReadOnly();
    else
        return;
    // a field that only shows has the face colour behind its text, as on Windows
    QPalette pal = w->palette();
    // Taken from the application and not from the widget, whose own palette may already carry the
    // read-only colour; so switching back restores the normal background.
    const QPalette standard = QApplication::palette(w);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setBrush(g, QPalette::Base, standard.brush(g, bNurLesen ? QPalette::Window : QPalette::Base));
    w->setPalette(pal);
}

QWidget* CDlgFenster::BaueWidget(const SDlgControl& c, QWidget* pGebunden)
{
    QWidget* w = pGebunden;
    const QString text = fromAnsi(c.text ? c.text : "");
    if (w) {
        // Changing the parent hides a widget in Qt; setVisible at the end shows it again.
        w->setParent(m_pSelbst);
        // An empty template text must not wipe what the adopted widget already shows.
        if (!text.isEmpty())
            SetzeDlgWidgetText(w, text);
    } else {
        // If both bits are set, DLG_RIGHT wins over DLG_CENTER.
        Qt::Alignment ausrichtung = (c.stil & DLG_RIGHT)    ? Qt::AlignRight
                                    : (c.stil & DLG_CENTER) ? Qt::AlignHCenter
                                                            : Qt::AlignLeft;
        switch (c.kind) {
        case DlgKind::Static: {
            auto* l = new QLabel(m_pSelbst);
            // Otherwise the label guesses the format, and a text with tags in it would be drawn as
            // markup.
            l->setTextFormat(Qt::PlainText);
            l->setAlignment(ausrichtung | ((c.stil & DLG_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop));
            l->setWordWrap(!(c.stil & DLG_NOWRAP));
            l->setText(text);
            if (c.stil & DLG_BORDER)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
            break;
        }
        case DlgKind::Edit: {
            auto* e = new QLineEdit(m_pSelbst);
            e->setAlignment(ausrichtung | Qt::AlignVCenter);
            e->setReadOnly(c.stil & DLG_READONLY);
            if (c.stil & DLG_PASSWORD)
                e->setEchoMode(QLineEdit::Password);
            // Restricts typing to digits and still lets the field be empty. The edit is the
            // validator's parent and deletes it; text set by code is not filtered.
            if (c.stil & DLG_NUMBER)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
            e->setText(text);
            e->setCursorPosition(0);
            w = e;
            break;
        }
        case DlgKind::MultiEdit: {
            auto* t = new QPlainTextEdit(m_pSelbst);
            t->setReadOnly(c.stil & DLG_READONLY);
            // Tab moves on to the next control, as in the other fields, instead of inserting a tab
            // character.
            t->setTabChangesFocus(true);
            w = t;
            // Goes through the common function so that "\r\n" in the template becomes a single
            // line break.
            SetzeDlgWidgetText(t, text);
            break;
        }
        case DlgKind::Button:
        case DlgKind::DefPushButton: {
            auto* b = new QPushButton(text, m_pSelbst);
            // Enter is handled by the dialog itself (focused button, else the default button)
            b->setAutoDefault(false);
            b->setDefault(c.kind == DlgKind::DefPushButton);
            w = b;
            break;
        }
        case DlgKind::CheckBox: {
            auto* b = new QCheckBox(text, m_pSelbst);
            b->setTristate(c.stil & DLG_TRISTATE);
            w = b;
            break;
        }
        case DlgKind::RadioButton:
            w = new QRadioButton(text, m_pSelbst);
            break;
        case DlgKind::GroupBox: {
            auto* g = new QGroupBox(text, m_pSelbst);
            // The controls inside the frame are siblings of the group box, not its children. It
            // may therefore take neither focus nor clicks, or it could keep the mouse from a
            // control it overlaps.
            g->setFocusPolicy(Qt::NoFocus);
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = g;
            break;
        }
        case DlgKind::ComboBox:
        case DlgKind::DropList: {
            auto* cb = new QComboBox(m_pSelbst);
            if (c.kind == DlgKind::ComboBox) {
                cb->setEditable(true);
                // By default Enter would add the typed text to the list, and the completer would
                // extend it while typing; both are switched off so the text stays as typed.
                cb->setInsertPolicy(QComboBox::NoInsert);
                cb->setCompleter(nullptr);
            }
            cb->setProperty(kSortProp, bool(c.stil & DLG_SORT));
            w = cb;
            break;
        }
        case DlgKind::ListBox: {
            auto* l = new QListWidget(m_pSelbst);
            l->setSelectionMode((c.stil & DLG_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
            l->setProperty(kSortProp, bool(c.stil & DLG_SORT));
            w = l;
            break;
        }
        case DlgKind::ListView: {
            auto* t = new QTreeWidget(m_pSelbst);
            // Without the expander column the tree looks like a flat table with columns.
            t->setRootIsDecorated(false);
            t->setUniformRowHeights(true);
            t->setAllColumnsShowFocus(true);
            t->setSelectionMode((c.stil & DLG_MULTISEL) ? QAbstractItemView::ExtendedSelection
                                                        : QAbstractItemView::SingleSelection);
            w = t;
            break;
        }
        case DlgKind::DateTime: {
            if (c.stil & DLG_TIME) {
                auto* d = new QDateTimeEdit(m_pSelbst);
                d->setDisplayFormat(QStringLiteral("HH:mm:ss"));
                // The picker holds a full date and time although only the time is displayed;
                // DDX_Zeit reads just the time.
                d->setDateTime(QDateTime::currentDateTime());
                w = d;
            } else {
                w = new CDatumEdit(m_pSelbst);
            }
            break;
        }
        case DlgKind::Picture: {
            auto* l = new QLabel(m_pSelbst);
            if (c.stil & DLG_BORDER)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = l;
            break;
        }
        case DlgKind::Custom: {
            auto* f = new QFrame(m_pSelbst);
            if (c.stil & DLG_BORDER)
                f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            w = f;
            break;
        }
        }
        // A label without DLG_NOTIFY lets clicks through to whatever lies under it; with the bit
        // it takes them and eventFilter reports them. Adopted widgets do not pass through here.
        if ((c.kind == DlgKind::Static || c.kind == DlgKind::Picture)) {
            if (c.stil & DLG_NOTIFY)
                w->setProperty("zelvoNotify", true);
            else
                w->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
    SetDlgCtrlID(w, c.nID);
    SetzeGeometrie(w, c);
    // The event filter is installed only in Verdrahte, so it missed the change made above and the
    // colour is set here directly. ZeigeNurLesen goes by the widget's own read-only state, so an
    // adopted field that can be edited keeps its normal background.
    if (c.stil & DLG_READONLY)
        ZeigeNurLesen(w);
    if (c.stil & DLG_DISABLED)
        w->setEnabled(false);
    w->setVisible(!(c.stil & DLG_HIDDEN));
    return w;
}

void CDlgFenster::Verdrahte(SDlgItem& item)
{
    QWidget* w = item.pWidget;
    if (!w)
        return;
    // The handlers below hold the ID by value and do not refer to item, which may move or go after
    // this call.
    const int id = item.nID;
    QObject* ctx = m_pFilter;
    w->installEventFilter(m_pFilter);
    // Derived classes come before their bases: CDatumEdit has to be tested ahead of QLineEdit, or
    // it would send EN_CHANGE for each keystroke instead of one DTN_DATETIMECHANGE per new date.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, ctx, [this, id] { OnCommand(id, BN_CLICKED); });
    } else if (auto* d = qobject_cast<CDatumEdit*>(w)) {
        QObject::connect(d, &CDatumEdit::datumGeaendert, ctx, [this, id] { OnCommand(id, DTN_DATETIMECHANGE); });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textChanged also fires when code sets the text, so OnCommand must expect EN_CHANGE while
        // a dialog is being filled, unless signals are blocked.
        QObject::connect(e, &QLineEdit::textChanged, ctx, [this, id] { OnCommand(id, EN_CHANGE); });
        // Enter is reported as if the field had been left, so a handler that takes the value on
        // EN_KILLFOCUS runs although the focus stays.
        QObject::connect(e, &QLineEdit::returnPressed, ctx, [this, id] { OnCommand(id, EN_KILLFOCUS); });
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(t, &QPlainTextEdit::textChanged, ctx, [this, id] { OnCommand(id, EN_CHANGE); });
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // activated comes only from a choice by the user; setting the index in code sends no
        // CBN_SELCHANGE.
        QObject::connect(cb, &QComboBox::activated, ctx, [this, id] { OnCommand(id, CBN_SELCHANGE); });
        // Only an editable box has a line edit, and textEdited reports typing alone. A box made
        // editable after this call would send no CBN_EDITCHANGE.
        if (cb->lineEdit())
            QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, ctx,
                             [this, id] { OnCommand(id, CBN_EDITCHANGE); });
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // Fires for changes made in code as well, which is why LbSetCurSel blocks the list's
        // signals.
        QObject::connect(l, &QListWidget::itemSelectionChanged, ctx, [this, id] { OnCommand(id, LBN_SELCHANGE); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, ctx, [this, id] { OnCommand(id, LBN_DBLCLK); });
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
        // Also covers QTimeEdit, which derives from QDateTimeEdit. A CZeitEdit matches none of
        // these branches, so no signal of it is connected here.
        QObject::connect(d, &QDateTimeEdit::dateTimeChanged, ctx, [this, id] { OnCommand(id, DTN_DATETIMECHANGE); });
    }
}
