/*
 * Holds one date in m_datum while the text on screen may differ from it during typing. Typed text
 * goes through Uebernimm to LeseDatumEingabe; a readable new date ends in setDate, which stores
 * it, redraws and emits datumGeaendert, while an unreadable one only marks the field. m_nAbschnitt
 * (day, month or year) and m_bNeueEingabe tie the focus, mouse and key handlers together: they say
 * which part is selected and whether the next character wipes the text. The calendar popup ends in
 * the same setDate, so m_datum stays within 1900 to 9999 whichever way a date comes in.
 */
#include "platform/fenster/DatumEdit.h"

#include "platform/Ansi.h"
#include "platform/fenster/DatumZeit.h"
#include "platform/Uhr.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace
{
// Hands out a reference, so SetzeDatumUebersetzer can assign through it and DatumText reads the
// same object.
std::function<std::string(UINT, const std::string&)>& Uebersetzer()
{
    // Local to the function, so it is built on first use and can be set whatever the order in
    // which the files' globals are initialised.
    static std::function<std::string(UINT, const std::string&)> f;
    return f;
}

// Always ten characters for the years allowed below; the offsets in kAbschnittStart and the cursor
// limits 2 and 5 used further down depend on it.
const QString kKurzFormat = QStringLiteral("dd.MM.yyyy");
constexpr int kJahrMin = 1900;
constexpr int kJahrMax = 9999;

// start and length of day, month and year in "dd.MM.yyyy"
constexpr int kAbschnittStart[3] = {0, 3, 6};
constexpr int kAbschnittLaenge[3] = {2, 2, 4};

int JahrJetzt()
{
    return LokalZeit(Uhr().Jetzt()).tm_year + 1900;
}

// False for an empty string too, which refuses a missing part as in "5..2026". The comparison
// takes only 0 to 9, whereas QChar::isDigit would also pass the digits of other scripts.
bool NurZiffern(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A two-digit year: the one of the 100 years that begin 79 years before now.
int VierstelligesJahr(int nZweistellig, int nJahrJetzt)
{
    // With 2026 as the current year nAb is 1947 and the century base 1900: 47 stays 1947, while 46
    // gives 1946, lies before nAb and becomes 2046.
    const int nAb = nJahrJetzt - 79;
    int j = nAb / 100 * 100 + nZweistellig;
    if (j < nAb)
        j += 100;
    return j;
}

// One or three digits are refused, and nJahr is then left as it was. The range 1900 to 9999 is
// checked by the caller, not here.
bool Jahr(const QString& s, int nJahrJetzt, int& nJahr)
{
    if (!NurZiffern(s) || (s.size() != 2 && s.size() != 4))
        return false;
    nJahr = s.toInt();
    if (s.size() == 2)
        nJahr = VierstelligesJahr(nJahr, nJahrJetzt);
    return true;
}

QIcon KalenderBild()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(40, 90, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    // Twelve dots for the days, at x 3, 6, 9, 12 and y 7, 9, 11, which keeps them inside the frame
    // and below the blue bar.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(3 + c * 3, 7 + r * 2, 1, 1);
    return QIcon(bild);
}
} // namespace

void SetzeDatumUebersetzer(std::function<std::string(UINT, const std::string&)> uebersetze)
{
    Uebersetzer() = std::move(uebersetze);
}

std::string DatumText(UINT nID, const std::string& deutsch)
{
    // An empty std::function tests false; calling it would throw, so the German text is returned
    // instead.
    return Uebersetzer() ? Uebersetzer()(nID, deutsch) : deutsch;
}

bool LeseDatumEingabe(const QString& text, QDate& datum, int nAbschnitt, const QDate& bisher, int nJahrJetzt)
{
    // Zero or less means the clock decides. A caller that passes a year gets a result that does
    // not depend on the day it runs.
    if (nJahrJetzt <= 0)
        nJahrJetzt = JahrJetzt();
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    static const QRegularExpression trenner(QStringLiteral("[.,/\\-]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // After this loop only digits, blanks and the four separators are left. The digits-only branch
    // below relies on that when it calls toInt without checking the result.
    for (QChar c : t)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !c.isSpace() && !QStringLiteral(".,/-").contains(c))
            return false;

    int nTag = 0, nMonat = 0, nJahr = 0;
    if (t.contains(trenner) || t.contains(blanks)) {
        QStringList teile;
        // A separator wins over blanks: "5. 12. 2026" loses its blanks and splits at the points,
        // "5 12 2026" splits at the blanks. Empty parts are kept, so "5.12.2026." has four parts
        // and is refused.
        if (t.contains(trenner)) {
            t.remove(blanks);
            teile = t.split(trenner, Qt::KeepEmptyParts);
        } else {
            teile = t.split(blanks, Qt::KeepEmptyParts);
        }
        if (teile.size() != 3 || !NurZiffern(teile[0]) || !NurZiffern(teile[1]) || teile[0].size() > 2 ||
            teile[1].size() > 2 || !Jahr(teile[2], nJahrJetzt, nJahr))
            return false;
        nTag = teile[0].toInt();
        nMonat = teile[1].toInt();
    } else {
        // Digits alone are told apart by their number: "05122026" and, with 2026 as the current
        // year, "051226" both give 5 December 2026.
        const qsizetype n = t.size();
        if (n == 8) {
            nTag = t.mid(0, 2).toInt();
            nMonat = t.mid(2, 2).toInt();
            nJahr = t.mid(4, 4).toInt();
        } else if (n == 6) {
            nTag = t.mid(0, 2).toInt();
            nMonat = t.mid(2, 2).toInt();
            nJahr = VierstelligesJahr(t.mid(4, 2).toInt(), nJahrJetzt);
        } else if (bisher.isValid() && nAbschnitt == 2 && (n == 2 || n == 4)) {
            // Two or four digits replace the year of bisher. Jahr cannot fail here, since t holds
            // digits only and has one of the two lengths it accepts.
            nTag = bisher.day();
            nMonat = bisher.month();
            Jahr(t, nJahrJetzt, nJahr);
        } else if (bisher.isValid() && nAbschnitt < 2 && n <= 2) {
            // One or two digits replace the day or the month and the rest comes from bisher: with
            // 05.12.2026 and nAbschnitt 1, "3" gives 05.03.2026.
            nTag = nAbschnitt == 0 ? t.toInt() : bisher.day();
            nMonat = nAbschnitt == 1 ? t.toInt() : bisher.month();
            nJahr = bisher.year();
        } else {
            return false;
        }
    }
    // A part taken over from bisher can make the date impossible: 31.01. with month 2 is refused,
    // not cut to the end of February. datum is written only after this check.
    if (nJahr < kJahrMin || nJahr > kJahrMax || !IstGueltigesDatum(nJahr, nMonat, nTag))
        return false;
    datum = QDate(nJahr, nMonat, nTag);
    return true;
}

// ---------------------------------------------------------------------------------------

CDatumEdit::CDatumEdit(QWidget* pParent) : QLineEdit(pParent)
{
    // The field starts with today, so date() has a valid value before anything is set. tm_year
    // counts from 1900 and tm_mon from 0.
    const std::tm jetzt = LokalZeit(Uhr().Jetzt());
    m_datum = QDate(jetzt.tm_year + 1900, jetzt.tm_mon + 1, jetzt.tm_mday);
    QAction* pKalender = addAction(KalenderBild(), QLineEdit::TrailingPosition);
    pKalender->setObjectName(QStringLiteral("Kalender"));
    connect(pKalender, &QAction::triggered, this, [this] { OeffneKalender(); });
    // textEdited comes from the user's edits, not from setText, so showing a date does not pass
    // through here. The first edit after a refusal removes the red; the new text is judged at the
    // next Uebernimm.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_bAbgelehnt)
            Markiere(false);
    });
    Zeige(false);
}

CDatumEdit::~CDatumEdit() = default;

QString CDatumEdit::AnzeigeText() const
{
    // The long form names the German locale itself, so weekday and month stay German whatever the
    // system's language is.
    if (!m_bLang)
        return m_datum.toString(kKurzFormat);
    return QLocale(QLocale::German, QLocale::Germany).toString(m_datum, QStringLiteral("dddd, d. MMMM yyyy"));
}

void CDatumEdit::Zeige(bool bKurz)
{
    setText(bKurz ? m_datum.toString(kKurzFormat) : AnzeigeText());
    // Setting the text leaves the cursor at its end; back at 0 a field too narrow for the text
    // shows its beginning.
    setCursorPosition(0);
}

void CDatumEdit::setDate(const QDate& datum)
{
    // An invalid or out-of-range date is dropped without a signal, which keeps the range of
    // m_datum for every caller.
    if (!datum.isValid() || datum.year() < kJahrMin || datum.year() > kJahrMax)
        return;
    const bool bGeaendert = datum != m_datum;
    m_datum = datum;
    Markiere(false);
    // With the focus the short form is needed, because the parts can be selected only there.
    Zeige(hasFocus());
    if (hasFocus()) {
        WaehleAbschnitt(m_nAbschnitt);
        m_bNeueEingabe = true;
    }
    // Emitted last, when date and text already agree. A handler that sets the same date again
    // causes no second signal.
    if (bGeaendert)
        emit datumGeaendert(m_datum);
}

void CDatumEdit::SetzeLangesFormat(bool bLang)
{
    m_bLang = bLang;
    // A field being edited keeps its short form and a refused text stays; the new format then
    // shows when the focus leaves with a valid date.
    if (!hasFocus() && !m_bAbgelehnt)
        Zeige(false);
}

bool CDatumEdit::IstUnveraendert() const
{
    // Both forms count as untouched. The long form has to be recognised here, because
    // LeseDatumEingabe refuses its letters.
    return text() == m_datum.toString(kKurzFormat) || text() == AnzeigeText();
}

bool CDatumEdit::Uebernimm()
{
    if (IstUnveraendert()) {
        Markiere(false);
        return true;
    }
    QDate d;
    // m_datum goes in as bisher, so that a lone "7" changes only the part m_nAbschnitt. On failure
    // m_datum keeps the last good date.
    if (!LeseDatumEingabe(text(), d, m_nAbschnitt, m_datum)) {
        Markiere(true);
        return false;
    }
    if (d == m_datum) { // typed the date it had: show it in its own form
        Markiere(false);
        Zeige(hasFocus());
        return true;
    }
    setDate(d);
    return true;
}

void CDatumEdit::Markiere(bool bAbgelehnt)
{
    // A refused text is often checked again, for instance by Enter and then on leaving the field;
    // this return keeps it from beeping a second time.
    if (bAbgelehnt == m_bAbgelehnt)
        return;
    m_bAbgelehnt = bAbgelehnt;
    if (bAbgelehnt) {
        QPalette p = palette();
        p.setColor(QPalette::Base, QColor(255, 200, 200));
        p.setColor(QPalette::Text, QColor(160, 0, 0));
        setPalette(p);
        setToolTip(fromAnsi(
            DatumText(IDS_DATUM_HINWEIS, "Kein gültiges Datum. Bitte als TT.MM.JJJJ eingeben, z. B. 05.12.2026.")));
        QApplication::beep();
    } else {
        // An empty palette sets no colours of its own, so the field goes back to the inherited
        // ones.
        setPalette(QPalette());
        setToolTip(QString());
    }
}

void CDatumEdit::WaehleAbschnitt(int nAbschnitt)
{
    nAbschnitt = std::clamp(nAbschnitt, 0, 2);
    // The fixed offsets fit only the short form of the held date; any other text, such as a
    // refused one, is selected whole.
    if (text() == m_datum.toString(kKurzFormat))
        setSelection(kAbschnittStart[nAbschnitt], kAbschnittLaenge[nAbschnitt]);
    else
        selectAll();
}

int CDatumEdit::AbschnittAnCursor() const
{
    // The cursor stands at the end of a selection, so its start is the surer sign of the part
    // meant. Without one, position 2 right behind the day still counts as day, 3 to 5 as month,
    // the rest as year.
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    return pos <= 2 ? 0 : pos <= 5 ? 1 : 2;
}

void CDatumEdit::Verschiebe(int nSchritt)
{
    // Qt shortens the day where the month lacks it: 31.01.2026 plus one month is 28.02.2026, and
    // one month back from there is 28.01.2026.
    const QDate d = m_nAbschnitt == 0   ? m_datum.addDays(nSchritt)
                    : m_nAbschnitt == 1 ? m_datum.addMonths(nSchritt)
                                        : m_datum.addYears(nSchritt);
    // At the limits the step is dropped: 31.12.9999 plus one day would be the year 10000, so the
    // date stays.
    if (d.isValid() && d.year() >= kJahrMin && d.year() <= kJahrMax)
        setDate(d);
    WaehleAbschnitt(m_nAbschnitt);
    m_bNeueEingabe = true;
}

void CDatumEdit::focusInEvent(QFocusEvent* pEvent)
{
    // The base class runs first because it selects the whole text on Tab; WaehleAbschnitt below
    // then narrows that to one part.
    QLineEdit::focusInEvent(pEvent);
    // Qt gives the focus before it delivers the press, so mousePressEvent can read from this flag
    // that the same click brought the focus.
    m_bKlickFokus = pEvent->reason() == Qt::MouseFocusReason;
    // Coming back from a popup keeps the part that was being worked on; any other way in starts at
    // the day.
    if (pEvent->reason() != Qt::PopupFocusReason)
        m_nAbschnitt = 0;
    if (!m_bAbgelehnt)
        Zeige(true);
    WaehleAbschnitt(m_nAbschnitt);
    m_bNeueEingabe = true;
}

void CDatumEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    m_bKlickFokus = false;
    if (pEvent->reason() == Qt::PopupFocusReason)
        return; // the calendar or a context menu: the field keeps its state
    m_bNeueEingabe = false;
    // Uebernimm leaves an unchanged text alone, so Zeige is what turns the short form into the
    // long one here. After a refusal the typed text stays for correcting.
    if (Uebernimm())
        Zeige(false);
}

void CDatumEdit::mousePressEvent(QMouseEvent* pEvent)
{
    // Read and cleared in one step, so only the first press after the focus counts as the focusing
    // click.
    const bool bFokusKlick = std::exchange(m_bKlickFokus, false);
    if (pEvent->button() == Qt::LeftButton && !m_bAbgelehnt && text() == m_datum.toString(kKurzFormat)) {
        // the click that brought the focus selects the day, a further one the part clicked;
        // typing then starts a new date (or sets that part)
        const int pos = cursorPositionAt(pEvent->position().toPoint());
        m_nAbschnitt = bFokusKlick ? 0 : (pos <= 2 ? 0 : pos <= 5 ? 1 : 2);
        WaehleAbschnitt(m_nAbschnitt);
        m_bNeueEingabe = true;
        // The base class never saw this press, so the move and release that belong to it are held
        // back as well.
        m_bDruckGeschluckt = true;
        pEvent->accept();
        return;
    }
    // a text being typed or refused is edited in place
    QLineEdit::mousePressEvent(pEvent);
    // The base class has placed the cursor by now, and AbschnittAnCursor reads it. With
    // m_bNeueEingabe off the next character is inserted there instead of wiping the text.
    m_bNeueEingabe = false;
    m_nAbschnitt = AbschnittAnCursor();
}

void CDatumEdit::keyPressEvent(QKeyEvent* pEvent)
{
    const int k = pEvent->key();
    // Masking drops the keypad modifier, so arrows from the numeric keypad also count as pressed
    // without modifiers.
    const Qt::KeyboardModifiers mods = pEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if ((k == Qt::Key_Down && mods == Qt::AltModifier) || (k == Qt::Key_F4 && mods == Qt::NoModifier)) {
        OeffneKalender();
        return;
    }
    if ((k == Qt::Key_Up || k == Qt::Key_Down) && mods == Qt::NoModifier) {
        if (isReadOnly())
            return;
        // Typed text is taken first, so the step starts from the date on screen; a refused text
        // stops it.
        if (!IstUnveraendert() && !Uebernimm())
            return;
        // After a new date was taken, setDate has turned m_bNeueEingabe on and the part stays;
        // otherwise the cursor in the edited text decides.
        if (!m_bNeueEingabe)
            m_nAbschnitt = AbschnittAnCursor();
        Verschiebe(k == Qt::Key_Up ? 1 : -1);
        return;
    }
    // Left and right move from part to part only until editing has begun; after that they reach
    // the line edit and move the cursor. At day and year the clamp stops them.
    if ((k == Qt::Key_Left || k == Qt::Key_Right) && mods == Qt::NoModifier && m_bNeueEingabe &&
        text() == m_datum.toString(kKurzFormat)) {
        m_nAbschnitt = std::clamp(m_nAbschnitt + (k == Qt::Key_Right ? 1 : -1), 0, 2);
        WaehleAbschnitt(m_nAbschnitt);
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (!Uebernimm()) {
            pEvent->accept(); // refused: Enter does not go on to the dialog's button
            return;
        }
        WaehleAbschnitt(m_nAbschnitt);
        m_bNeueEingabe = true;
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    if (k == Qt::Key_Escape && !IstUnveraendert()) {
        // the first Escape takes the typing back, the next one reaches the dialog
        Markiere(false);
        Zeige(true);
        m_nAbschnitt = 0;
        WaehleAbschnitt(0);
        m_bNeueEingabe = true;
        pEvent->accept();
        return;
    }
    const QString t = pEvent->text();
    // A printable character wipes the old date and is then inserted by the base class. Backspace
    // and Delete only end this state, so they remove the selected part and leave the rest for
    // editing. Ctrl and Alt are left out, or a shortcut such as Ctrl+C would empty the field.
    if (m_bNeueEingabe && !isReadOnly()) {
        if (!t.isEmpty() && t.at(0).isPrint() && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
            m_bNeueEingabe = false;
            clear(); // a new date begins
        } else if (k == Qt::Key_Backspace || k == Qt::Key_Delete) {
            m_bNeueEingabe = false;
        }
    }
    QLineEdit::keyPressEvent(pEvent);
}

void CDatumEdit::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDruckGeschluckt)
        return; // the day stays selected while the focusing click ends
    QLineEdit::mouseMoveEvent(pEvent);
}

void CDatumEdit::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (std::exchange(m_bDruckGeschluckt, false))
        return;
    QLineEdit::mouseReleaseEvent(pEvent);
}

QCalendarWidget* CDatumEdit::Kalender() const
{
    return m_pKalender ? m_pKalender->findChild<QCalendarWidget*>() : nullptr;
}

void CDatumEdit::OeffneKalender()
{
    if (!isEnabled() || isReadOnly() || m_pKalender)
        return;
    // Typed text is taken before the popup opens, so the calendar starts on that date; a refused
    // text keeps it closed.
    if (!IstUnveraendert() && !Uebernimm())
        return;
    auto* pRahmen = new QFrame(this, Qt::Popup);
    // A popup closes on a click outside; deleting it then triggers the destroyed handler below.
    pRahmen->setAttribute(Qt::WA_DeleteOnClose);
    pRahmen->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* pLayout = new QVBoxLayout(pRahmen);
    pLayout->setContentsMargins(1, 1, 1, 1);
    auto* pKal = new QCalendarWidget(pRahmen);
    pKal->setLocale(QLocale(QLocale::German, QLocale::Germany));
    pKal->setFirstDayOfWeek(Qt::Monday);
    pKal->setGridVisible(true);
    pKal->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    pKal->setDateRange(QDate(kJahrMin, 1, 1), QDate(kJahrMax, 12, 31));
    pKal->setSelectedDate(m_datum);
    pLayout->addWidget(pKal);
    m_pKalender = pRahmen;
    // Also covers closing without a choice. A pointer left set would block the next OeffneKalender
    // and leave Kalender with a deleted frame.
    connect(pRahmen, &QObject::destroyed, this, [this] { m_pKalender = nullptr; });
    auto waehle = [this, pRahmen](QDate d) {
        setDate(d);
        // close() deletes the frame only later, from the event loop; clearing the pointer now
        // makes Kalender report it closed at once.
        m_pKalender = nullptr;
        pRahmen->close();
    };
    // A mouse click and Enter arrive as different signals. If both come for one choice, the second
    // finds the date unchanged and emits nothing.
    connect(pKal, &QCalendarWidget::clicked, pRahmen, waehle);
    connect(pKal, &QCalendarWidget::activated, pRahmen, waehle);
    // The placement below needs the final size, and the frame has not been shown yet.
    pRahmen->adjustSize();
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* pSchirm = screen()) {
        const QRect r = pSchirm->availableGeometry();
        // The inner max keeps the upper limit from falling below the lower one, which std::clamp
        // does not allow, when the popup is wider than the screen. With a screen from 0 to 1919
        // and a popup 250 wide, x is at most 1669.
        pos.setX(std::clamp(pos.x(), r.left(), std::max(r.left(), r.right() - pRahmen->width())));
        // Without room below, the popup goes above the field, but not beyond the top of the
        // screen.
        if (pos.y() + pRahmen->height() > r.bottom())
            pos.setY(std::max(r.top(), mapToGlobal(QPoint(0, 0)).y() - pRahmen->height()));
    }
    pRahmen->move(pos);
    pRahmen->show();
    // With the popup reason a focus loss of the field takes the early return in focusOutEvent, so
    // its state survives.
    pKal->setFocus(Qt::PopupFocusReason);
}
