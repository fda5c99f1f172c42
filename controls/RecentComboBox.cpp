/*
 * Keeps a list of recent entries as one '|'-separated string and moves it into and out of a combo
 * box. FillRecentList splits the string into items, GetRecentList joins them again with the
 * current text in front. EditList takes that string through CEditRecentListDlg as lines of text,
 * tidies the result and refills the combo. An empty field ends the list in this format, so empty
 * entries must not get into the string.
 */
#include "controls/RecentComboBox.h"

#include "platform/Ansi.h"
#include "records/StrHelfer.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
// Counts the entries besides the current text, so a stored list holds at most 1 + 15 = 16.
constexpr int kMaxWeitere = 15;
}

void FillRecentList(QComboBox* pCombo, const std::string& strList)
{
    if (!pCombo)
        return;
    pCombo->clear();
    // The loop has no other end than an empty field and relies on StrGetFeld returning one past
    // the last entry. "A|B||C" therefore yields A and B.
    for (int i = 0;; ++i) {
        const std::string eintrag = StrGetFeld(strList, '|', i);
        if (eintrag.empty())
            break;
        pCombo->addItem(fromAnsi(eintrag));
    }
}

std::string GetRecentList(QComboBox* pCombo)
{
    if (!pCombo)
        return {};
    const std::string aktuell = AnsiTrim(toAnsi(pCombo->currentText()));
    std::string ergebnis = aktuell;
    int nAngehaengt = 0;
    for (int i = 0; i < pCombo->count() && nAngehaengt < kMaxWeitere; ++i) {
        const std::string eintrag = toAnsi(pCombo->itemText(i));
        // Skipping the entry equal to the current text moves it to the front instead of doubling
        // it: items A, B, C with the text " B " give "B|A|C". The comparison is exact, so "b" and
        // "B" are two entries. With no current text the list starts with the first item and has no
        // leading '|'.
        if (eintrag == aktuell)
            continue;
        if (!ergebnis.empty())
            ergebnis += '|';
        ergebnis += eintrag;
        ++nAngehaengt;
    }
    return ergebnis;
}

// ---------------------------------------------------------------------------------------------

CRecentComboBox::CRecentComboBox(QWidget* pParent) : QComboBox(pParent)
{
    setEditable(true);
    // Enter in the field adds no item; the list changes through FillRecentList.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr); // the text stays as typed
    if (lineEdit())
        lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::editTextChanged, this, &CRecentComboBox::ZeigeAnfang);
}

void CRecentComboBox::ZeigeAnfang()
{
    // A text put in from outside shows its start, as an edit control does: the line edit
    // would put the cursor behind it and scroll a long text's start out of view, which a
    // disabled combo can never scroll back ("ntnahmeort"). Typing keeps the cursor.
    QLineEdit* pEdit = lineEdit();
    // Either widget may hold the focus, so both are asked before the cursor is moved; otherwise it
    // would jump to the front after each typed letter.
    if (pEdit && !hasFocus() && !pEdit->hasFocus())
        pEdit->setCursorPosition(0);
}

void CRecentComboBox::changeEvent(QEvent* e)
{
    QComboBox::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled())
        ZeigeAnfang();
}

void CRecentComboBox::SetListName(const std::string& strName, const char* pszDefaultList)
{
    m_strListKey = "COMBO_" + strName;
    m_strDefaultList = pszDefaultList ? pszDefaultList : "";
}

std::string CRecentComboBox::CleanText() const
{
    return AnsiTrim(GetWindowText());
}

std::string CRecentComboBox::GetWindowText() const
{
    return toAnsi(currentText());
}

// An editable combo takes any text. A fixed one selects the entry that matches regardless of case,
// and findText returns -1 for an unknown text, which leaves nothing selected.
void CRecentComboBox::SetWindowText(const std::string& text)
{
    if (isEditable())
        setEditText(fromAnsi(text));
    else
        setCurrentIndex(findText(fromAnsi(text), Qt::MatchFixedString));
}

void CRecentComboBox::EditList()
{
    // Has to be read before SetRecentList, which clears the combo and the text with it.
    const QString merk = currentText();
    std::string liste = GetRecentList(this);
    if (liste.empty())
        liste = m_strDefaultList;
    std::string text;
    for (int i = 0;; ++i) {
        const std::string eintrag = StrGetFeld(liste, '|', i);
        if (eintrag.empty())
            break;
        text += eintrag + "\r\n";
    }

    CEditRecentListDlg dlg(this);
    dlg.m_strText = text;
    if (dlg.DoModal() != IDOK)
        return;
    std::string neu = dlg.m_strText;
    StrReplace(neu, "\r\n", "|");
    // Empty fields have to go, because FillRecentList would stop at the first one and lose the
    // rest. The replacements repeat until none is found, as one pass can create a new match: "A
    // ||B|" becomes "A ||B|", then "A||B|", then "A|B|", and the last '|' is cut off below. A '|'
    // typed into a line splits it into two entries.
    while (StrReplace(neu, " |", "|") > 0) {
    }
    while (StrReplace(neu, "||", "|") > 0) {
    }
    while (!neu.empty() && neu.front() == '|')
        neu.erase(0, 1);
    while (!neu.empty() && neu.back() == '|')
        neu.pop_back();
    SetRecentList(neu);
    if (isEditable()) {
        // the user's text stays, whether or not the list still holds it
        setCurrentIndex(findText(merk, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Comes after setCurrentIndex, which replaces the edit text by the found entry or, at -1,
        // empties it.
        setEditText(merk);
    } else {
        // An empty text is a prefix of any entry and would select the first one, hence the -1.
        setCurrentIndex(merk.isEmpty() ? -1 : findText(merk, Qt::MatchStartsWith));
    }
}

bool CRecentComboBox::IstEditierKuerzel(QEvent* e) const
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // The event type was tested above, which makes the cast valid. Other modifiers are not looked
    // at, so Ctrl+Shift+E counts too.
    return k->key() == Qt::Key_E && (k->modifiers() & Qt::ControlModifier);
}

bool CRecentComboBox::eventFilter(QObject* pObj, QEvent* e)
{
    // The modal editor opens after this key event has been dealt with, not inside it. The event
    // itself is passed on.
    if (IstEditierKuerzel(e))
        QTimer::singleShot(0, this, &CRecentComboBox::EditList); // posted, as the original did
    return QComboBox::eventFilter(pObj, e);
}

bool CRecentComboBox::event(QEvent* e)
{
    if (e->type() == QEvent::ChildAdded) {
        // a line edit set later gets the shortcut as well
        if (auto* pEdit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(e)->child()))
            pEdit->installEventFilter(this);
    }
    return QComboBox::event(e);
}

void CRecentComboBox::keyPressEvent(QKeyEvent* e)
{
    // With an edit field the shortcut is left to the event filter, so one key press cannot post
    // the editor twice.
    if (IstEditierKuerzel(e) && !isEditable())
        QTimer::singleShot(0, this, &CRecentComboBox::EditList);
    QComboBox::keyPressEvent(e);
}

// ---------------------------------------------------------------------------------------------

CEditRecentListDlg::CEditRecentListDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(fromAnsi("Auswahlliste bearbeiten"));
    m_pEdit = new QPlainTextEdit(this);
    m_pEdit->setObjectName(QStringLiteral("8001"));
    m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* pOk = new QPushButton(fromAnsi("OK"), this);
    pOk->setObjectName(QStringLiteral("1"));
    pOk->setDefault(false);
    // Neither button is default or auto-default, so Enter is not tied to OK while a list is being
    // typed.
    pOk->setAutoDefault(false);
    auto* pAbbrechen = new QPushButton(fromAnsi("Abbrechen"), this);
    pAbbrechen->setObjectName(QStringLiteral("2"));
    pAbbrechen->setAutoDefault(false);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(pAbbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* pKnoepfe = new QHBoxLayout;
    pKnoepfe->addStretch();
    pKnoepfe->addWidget(pOk);
    pKnoepfe->addWidget(pAbbrechen);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pEdit);
    pLayout->addLayout(pKnoepfe);

    // 366 x 205 dialog units of the dialog font
    const QFontMetrics fm(font());
    const int nBreite = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Average letter width, rounded: 52 letters of 364 pixels give 364 / 26 = 14, and (14 + 1) / 2
    // = 7. A dialog unit is a quarter of that width and an eighth of the font height, so with a
    // height of 15 the size is 366 * 7 / 4 = 640 by 205 * 15 / 8 = 384.
    const int nX = (nBreite / 26 + 1) / 2;
    resize(366 * nX / 4, 205 * fm.height() / 8);
}

int CEditRecentListDlg::DoModal()
{
    std::string text = m_strText;
    // The edit works with bare "\n", the callers with CR LF, so the text is converted on the way
    // in and back on the way out. On Cancel m_strText keeps its old value.
    StrReplace(text, "\r\n", "\n");
    m_pEdit->setPlainText(fromAnsi(text));
    m_pEdit->setFocus();
    if (exec() != QDialog::Accepted)
        return IDCANCEL;
    text = toAnsi(m_pEdit->toPlainText());
    StrReplace(text, "\n", "\r\n");
    m_strText = text;
    return IDOK;
}
