/*
 * Checks date entry on three levels: the parser LeseDatumEingabe alone, a CDatumEdit in a plain
 * window, and the same field in a CDialog that exchanges it with an SDatumZeit. In the window,
 * typed text is judged when the field is left or Enter is pressed; it then either becomes the date
 * or stays standing, marked as refused. In the dialog, UpdateData(TRUE) turns a refusal into a
 * message box, which a CScriptUiScope records, and the member keeps its value. Focus decides what
 * is selected and when text is judged, so the widget tests need an active window.
 */
#include "platform/fenster/DatumEdit.h"
#include "platform/fenster/DatumZeit.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/UiServices.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

// nAbschnitt is the part that digits alone replace: 0 the day, 1 the month, 2 the year. "31" with
// 1 is refused because it would be a 31st month.
struct SFall {
    const char* eingabe;
    int nAbschnitt;
    QDate erwartet; // invalid: refused
};

// Supplies the parts that digits alone leave open: "14" for part 0 becomes 14 December 2026, "2"
// for part 1 becomes 5 February 2026.
const QDate kBisher(2026, 12, 5);

TEST(DatumEingabe, LiestWasHierGetipptWird)
{
    // Two-digit years are placed relative to the 2026 passed below: 46 is 2046, twenty years
    // ahead, while 47 falls back to 1947. Digits without separators are a whole date when there
    // are six or eight; four count only as a year, so "2031" passes for part 2 and "0512" for part
    // 0 does not.
    const SFall faelle[] = {
        {"05.12.2026", 0, {2026, 12, 5}},
        {"5.12.26", 0, {2026, 12, 5}},
        {"05122026", 0, {2026, 12, 5}},
        {"051226", 0, {2026, 12, 5}},
        {" 5. 12. 2026 ", 0, {2026, 12, 5}},
        {"5,12,2026", 0, {2026, 12, 5}},
        {"5/12/2026", 0, {2026, 12, 5}},
        {"5-12-2026", 0, {2026, 12, 5}},
        {"5 12 2026", 0, {2026, 12, 5}},
        {"29.02.2028", 0, {2028, 2, 29}},
        {"1.1.99", 0, {1999, 1, 1}},
        {"1.1.46", 0, {2046, 1, 1}},
        {"1.1.47", 0, {1947, 1, 1}},
        // digits alone set the part that was selected
        {"14", 0, {2026, 12, 14}},
        {"2", 1, {2026, 2, 5}},
        {"27", 2, {2027, 12, 5}},
        {"2031", 2, {2031, 12, 5}},
        // refused
        {"31.02.2026", 0, {}},
        {"00.00.0000", 0, {}},
        {"1.1.", 0, {}},
        {"1.1", 0, {}},
        {"abc", 0, {}},
        {"05.12.20x6", 0, {}},
        {"0512", 0, {}},
        {"32.01.2026", 0, {}},
        {"29.02.2025", 0, {}},
        {"1.1.1899", 0, {}},
        {"05..12.2026", 0, {}},
        {"5.12.026", 0, {}},
        {"", 0, {}},
        {"31", 1, {}},
        {"123", 0, {}},
    };
    for (const SFall& f : faelle) {
        QDate d;
        const bool ok = LeseDatumEingabe(QString::fromUtf8(f.eingabe), d, f.nAbschnitt, kBisher, 2026);
        // An invalid expected date stands for a refusal, so one table serves both outcomes. After
        // a refusal d is not looked at.
        EXPECT_EQ(ok, f.erwartet.isValid()) << f.eingabe;
        if (ok) {
            EXPECT_EQ(d, f.erwartet) << f.eingabe;
        }
    }
}

// A window with a date field between two other fields, driven with real keys and clicks.
class DatumEditFenster : public ::testing::Test
{
protected:
    // Focus checks need an active window, so the setup waits for activation. A failed ASSERT here
    // ends SetUp, and gtest then skips the test body.
    void SetUp() override
    {
        auto* l = new QVBoxLayout(&m_fenster);
        // Qt's default tab order is the order of creation, so one Tab leads from the first edit to
        // the date field and the next one out of it. m_fenster is the parent of all three and
        // deletes them.
        m_pVorher = new QLineEdit(&m_fenster);
        m_pDatum = new CDatumEdit(&m_fenster);
        m_pNachher = new QLineEdit(&m_fenster);
        l->addWidget(m_pVorher);
        l->addWidget(m_pDatum);
        l->addWidget(m_pNachher);
        m_pDatum->setDate(QDate(2026, 3, 17));
        m_fenster.resize(260, 100);
        m_fenster.show();
        m_fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_fenster));
        m_pVorher->setFocus();
        ASSERT_TRUE(m_pVorher->hasFocus());
    }
    // Aims at the middle of the field; when the click brings the focus, the day is selected all
    // the same.
    void Klick()
    {
        QTest::mouseClick(m_pDatum, Qt::LeftButton, {}, QPoint(m_pDatum->width() / 2, m_pDatum->height() / 2));
    }
    // The key goes to whichever widget has the focus, so the same call enters the date field or
    // leaves it.
    void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

    QWidget m_fenster;
    QLineEdit* m_pVorher = nullptr;
    CDatumEdit* m_pDatum = nullptr;
    QLineEdit* m_pNachher = nullptr;
};

TEST_F(DatumEditFenster, FokusMitTabOderKlickWaehltDenTag)
{
    Tab();
    ASSERT_TRUE(m_pDatum->hasFocus());
    EXPECT_EQ(m_pDatum->text(), "17.03.2026");
    EXPECT_EQ(m_pDatum->selectedText(), "17");

    // The focus has to leave first, or the click would count as a further one inside the field,
    // which selects by position.
    m_pVorher->setFocus();
    Klick();
    ASSERT_TRUE(m_pDatum->hasFocus());
    EXPECT_EQ(m_pDatum->selectedText(), "17");

    // a further click selects the part clicked; the digits typed then set it
    int x = 0;
    // Looks for a pixel inside the year: in "17.03.2026" the year spans cursor positions 6 to 10,
    // so 8 lies in its middle. The width bounds the search if the position is never reached.
    while (x < m_pDatum->width() && m_pDatum->cursorPositionAt(QPoint(x, 5)) < 8)
        ++x;
    QTest::mouseClick(m_pDatum, Qt::LeftButton, {}, QPoint(x, m_pDatum->height() / 2));
    EXPECT_EQ(m_pDatum->selectedText(), "2026");
    QTest::keyClicks(m_pDatum, "27");
    Tab();
    EXPECT_EQ(m_pDatum->date(), QDate(2027, 3, 17));
    // a click into a field that got the focus by Tab: the same, a whole date typed is the date
    m_pVorher->setFocus();
    Tab();
    // The year is the selected part again, yet eight digits are too long for a year and are read
    // as day, month and year.
    QTest::mouseClick(m_pDatum, Qt::LeftButton, {}, QPoint(x, m_pDatum->height() / 2));
    QTest::keyClicks(m_pDatum, "31122026");
    Tab();
    EXPECT_EQ(m_pDatum->date(), QDate(2026, 12, 31));
}

TEST_F(DatumEditFenster, GetippteDatenGeltenNachTabEnterOderKlick)
{
    struct {
        const char* text;
        QDate erwartet;
    } const faelle[] = {
        {"05.12.2026", {2026, 12, 5}},
        {"5.12.26", {2026, 12, 5}},
        {"05122026", {2026, 12, 5}},
        {"24", {2026, 3, 24}}, // the selected day alone
    };
    for (const auto& f : faelle) {
        // The ways of finishing an entry: 0 leaves by Tab, 1 presses Enter, 2 clicks into the next
        // field.
        for (int weg = 0; weg < 3; ++weg) {
            m_pDatum->setDate(QDate(2026, 3, 17));
            // Each round starts outside the field so that the click brings the focus and selects
            // the day; "24" relies on that to become 24 March 2026.
            m_pVorher->setFocus();
            Klick();
            // Created after setDate() and the click, so the spy counts only what typing and
            // finishing cause: one signal per entry, not one per key.
            QSignalSpy spy(m_pDatum, &CDatumEdit::datumGeaendert);
            QTest::keyClicks(m_pDatum, QString::fromUtf8(f.text));
            if (weg == 0)
                Tab();
            else if (weg == 1)
                QTest::keyClick(m_pDatum, Qt::Key_Return);
            else
                QTest::mouseClick(m_pNachher, Qt::LeftButton);
            EXPECT_EQ(m_pDatum->date(), f.erwartet) << f.text << " " << weg;
            EXPECT_FALSE(m_pDatum->IstAbgelehnt()) << f.text;
            EXPECT_EQ(spy.count(), 1) << f.text;
        }
    }
}

TEST_F(DatumEditFenster, KeinDatumWirdSichtbarAbgelehnt)
{
    for (const char* text : {"31.02.2026", "00.00.0000", "1.1.", "heute", "12a"}) {
        m_pDatum->setDate(QDate(2026, 3, 17));
        m_pVorher->setFocus();
        Klick();
        QTest::keyClicks(m_pDatum, QString::fromUtf8(text));
        Tab();
        EXPECT_EQ(m_pDatum->date(), QDate(2026, 3, 17)) << text;
        EXPECT_TRUE(m_pDatum->IstAbgelehnt()) << text;
        // Only the day was selected, yet the text is exactly what was typed: typing replaces the
        // whole content, not just the selected part.
        EXPECT_EQ(m_pDatum->text(), QString::fromUtf8(text)) << text; // left for correcting
        EXPECT_NE(m_pDatum->palette().color(QPalette::Base), m_pNachher->palette().color(QPalette::Base));
        EXPECT_FALSE(m_pDatum->toolTip().isEmpty());
        // Enter on it stays in the field and refuses again
        m_pDatum->setFocus();
        QTest::keyClick(m_pDatum, Qt::Key_Return);
        EXPECT_TRUE(m_pDatum->IstAbgelehnt());
        // a correction clears the mark
        m_pDatum->selectAll();
        // Enter judges the text without a change of focus, so the mark has to go while the field
        // is still being edited.
        QTest::keyClicks(m_pDatum, "1.4.2026");
        QTest::keyClick(m_pDatum, Qt::Key_Return);
        EXPECT_FALSE(m_pDatum->IstAbgelehnt());
        EXPECT_EQ(m_pDatum->date(), QDate(2026, 4, 1));
        EXPECT_EQ(m_pDatum->palette().color(QPalette::Base), m_pNachher->palette().color(QPalette::Base));
    }
}

TEST_F(DatumEditFenster, PfeiltastenAendernDenGewaehltenTeil)
{
    Tab();
    QTest::keyClick(m_pDatum, Qt::Key_Up);
    EXPECT_EQ(m_pDatum->date(), QDate(2026, 3, 18));
    EXPECT_EQ(m_pDatum->selectedText(), "18");
    // Right moves the selection from day to month, so Down now takes March back to February and
    // the 18th stays.
    QTest::keyClick(m_pDatum, Qt::Key_Right);
    QTest::keyClick(m_pDatum, Qt::Key_Down);
    EXPECT_EQ(m_pDatum->date(), QDate(2026, 2, 18));
    EXPECT_EQ(m_pDatum->selectedText(), "02");
    QTest::keyClick(m_pDatum, Qt::Key_Right);
    QTest::keyClicks(m_pDatum, "27"); // the year alone
    Tab();
    EXPECT_EQ(m_pDatum->date(), QDate(2027, 2, 18));
    // Escape takes the typing back before it reaches the dialog
    m_pVorher->setFocus();
    Tab();
    // "3.3." has no year and would be refused on leaving. Escape restores the last accepted date,
    // 18 February 2027.
    QTest::keyClicks(m_pDatum, "3.3.");
    QTest::keyClick(m_pDatum, Qt::Key_Escape);
    EXPECT_EQ(m_pDatum->text(), "18.02.2027");
    EXPECT_FALSE(m_pDatum->IstAbgelehnt());
}

TEST_F(DatumEditFenster, LangesFormatOhneFokusKurzesZumTippen)
{
    // The form of the text depends on the focus: long outside the field, short with the day
    // selected inside it, and long again once the typed date is taken on leaving.
    m_pDatum->SetzeLangesFormat(true);
    m_pDatum->setDate(QDate(2026, 12, 12));
    EXPECT_EQ(m_pDatum->text(), QStringLiteral("Samstag, 12. Dezember 2026"));
    Tab();
    EXPECT_EQ(m_pDatum->text(), "12.12.2026");
    EXPECT_EQ(m_pDatum->selectedText(), "12");
    QTest::keyClicks(m_pDatum, "1.3.2027");
    Tab();
    EXPECT_EQ(m_pDatum->text(), QStringLiteral("Montag, 1. März 2027"));
}

TEST_F(DatumEditFenster, KalenderMitTastatur)
{
    Tab();
    QTest::keyClick(m_pDatum, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* pKal = m_pDatum->Kalender();
    ASSERT_NE(pKal, nullptr);
    EXPECT_EQ(pKal->selectedDate(), QDate(2026, 3, 17));
    EXPECT_EQ(pKal->firstDayOfWeek(), Qt::Monday);
    pKal->setSelectedDate(QDate(2026, 3, 20));
    // Selecting a date by code does not emit activated(), so the test sends the signal that a
    // user's choice would cause.
    emit pKal->activated(QDate(2026, 3, 20));
    EXPECT_EQ(m_pDatum->date(), QDate(2026, 3, 20));
    // The event loop gets a turn before the calendar has to be gone, which leaves room for a
    // deferred deletion.
    QTest::qWait(1);
    EXPECT_EQ(m_pDatum->Kalender(), nullptr);
}

// ---------------------------------------------------------------------------------------

const SDlgControl kControls[] = {
    {1001, DlgKind::DateTime, "", 7, 7, 80, 13},
    {1002, DlgKind::Edit, "", 7, 25, 80, 12},
    {IDOK, DlgKind::DefPushButton, "OK", 7, 45, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 60, 45, 50, 14},
};
// Edit 1002 takes the focus away from date field 1001 in the tests.
const SDlgTemplate kVorlage = {520, "Datum", 120, 65, kControls};

// Keeps m_wert and m_pszLeer public so that a test can choose the question for an empty field and
// read the value after an exchange.
class CDatumDlg : public CDialog
{
public:
    CDatumDlg() : CDialog(kVorlage, nullptr) {}
    SDatumZeit m_wert{2026, 3, 17};
    const char* m_pszLeer = nullptr; // the field's own question when it is empty

protected:
    // Runs for loading and for saving. Without m_pszLeer the shorter call is used, so the default
    // question of DDX_Datum is covered as well.
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (m_pszLeer)
            DDX_Datum(pDX, 1001, m_wert, 7122, m_pszLeer);
        else
            DDX_Datum(pDX, 1001, m_wert);
    }
};

TEST(DatumEditDialog, OkMitAbgelehntemDatumSagtEsUndBleibtOffen)
{
    CScriptUiScope ui;
    CDatumDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* pDatum = dlg.Item<CDatumEdit>(1001);
    ASSERT_NE(pDatum, nullptr);
    EXPECT_EQ(pDatum->text(), "17.03.2026");
    pDatum->setFocus();
    QTest::keyClicks(pDatum, "31.02.2026");
    // Leaving the field judges the text but brings no box of its own: after UpdateData() there is
    // exactly one. That call also puts the focus back into the field.
    dlg.GetDlgItem(1002)->setFocus();
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("\"31.02.2026\" ist kein gültiges Datum."), std::string::npos);
    EXPECT_TRUE(pDatum->hasFocus());
    EXPECT_EQ(dlg.m_wert.nMonat, 3);

    pDatum->selectAll();
    QTest::keyClicks(pDatum, "05.12.2026");
    // The new date was typed without Tab or Enter, so the exchange itself has to take over text
    // that is still being edited.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_wert.nJahr, 2026);
    EXPECT_EQ(dlg.m_wert.nMonat, 12);
    EXPECT_EQ(dlg.m_wert.nTag, 5);
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
}

TEST(DatumEditDialog, LeeresFeldFragtNachDemDatum)
{
    const struct {
        const char* pszLeer;
        const char* erwartet;
    } faelle[] = {
        {nullptr, "Bitte ein Datum eingeben."},
        {"Bitte ein Prüfdatum eingeben.", "Bitte ein Prüfdatum eingeben."},
    };
    for (const auto& f : faelle) {
        // A fresh scope for each case starts the box count at zero again.
        CScriptUiScope ui;
        CDatumDlg dlg;
        dlg.m_pszLeer = f.pszLeer;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto* pDatum = dlg.Item<CDatumEdit>(1001);
        pDatum->setFocus();
        pDatum->selectAll();
        QTest::keyClick(pDatum, Qt::Key_Delete);
        // Spaces alone count as empty: the box asks for a date instead of calling the text
        // invalid.
        QTest::keyClicks(pDatum, "  ");
        dlg.GetDlgItem(1002)->setFocus();
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, f.erwartet);
        EXPECT_TRUE(pDatum->hasFocus());
        EXPECT_EQ(dlg.m_wert.nTag, 17); // nothing taken over
    }
}

} // namespace
