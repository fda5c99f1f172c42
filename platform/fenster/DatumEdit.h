#pragma once
// The date field of every dialog. It takes a date the way it is typed here ("05.12.2026",
// "5.12.26", "05122026"), changes the day, month or year with the arrow keys and offers a
// calendar (Alt+Down, F4 or its button). Getting the focus, by click or Tab, selects the day,
// so typing starts a new date. A typed text that is no date is refused: the field turns red,
// keeps the text for correcting and keeps its last date; DDX_Datum then refuses OK.
#include "platform/WinTypes.h"

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <string>

class QCalendarWidget;

// Text ids of the field's own texts.
constexpr UINT IDS_DATUM_UNGUELTIG = 6740; // the box on OK
constexpr UINT IDS_DATUM_HINWEIS = 6741;   // the tooltip of a refused text
constexpr UINT IDS_DATUM_LEER = 7121;      // the box on OK when the field is empty

// The German texts of the ids above through the program's translation (installed once by
// the program; without one the German text stands).
void SetzeDatumUebersetzer(std::function<std::string(UINT, const std::string&)> uebersetze);
std::string DatumText(UINT nID, const std::string& deutsch);

// Reads a typed date. Day, month and year separated by ".", ",", "/", "-" or blanks, the year
// with two or four digits; or the digits alone: eight (TTMMJJJJ), six (TTMMJJ), or one or two
// for the part nAbschnitt (0 day, 1 month, 2 year; two or four digits for the year) of bisher.
// A two-digit year is the one of the 100 years from 79 years before the current year
// (nJahrJetzt). Years 1900 to 9999. False for anything else, and for a day the month lacks.
bool LeseDatumEingabe(const QString& text, QDate& datum, int nAbschnitt = 0, const QDate& bisher = QDate(),
                      int nJahrJetzt = 0);

class CDatumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CDatumEdit(QWidget* pParent = nullptr);
    ~CDatumEdit() override;

    QDate date() const { return m_datum; }
    // Sets the date (an invalid one is ignored), shows it and clears a refusal.
    void setDate(const QDate& datum);
    // Shown without the focus as "Samstag, 12. Dezember 2026" instead of "12.12.2026".
    void SetzeLangesFormat(bool bLang);
    bool IstLangesFormat() const { return m_bLang; }
    // Takes what was typed. False (and the field marked) when it is no date.
    bool Uebernimm();
    // True while a refused text stands in the field.
    bool IstAbgelehnt() const { return m_bAbgelehnt; }
    // The date as the field shows it without the focus.
    QString AnzeigeText() const;
    // The calendar, open while it shows (nullptr otherwise).
    QCalendarWidget* Kalender() const;
    void OeffneKalender();

signals:
    void datumGeaendert(const QDate& datum);

protected:
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void Zeige(bool bKurz);
    void WaehleAbschnitt(int nAbschnitt);
    int AbschnittAnCursor() const;
    void Markiere(bool bAbgelehnt);
    void Verschiebe(int nSchritt);
    bool IstUnveraendert() const;

    QDate m_datum;
    bool m_bLang = false;
    bool m_bAbgelehnt = false;
    bool m_bNeueEingabe = false; // the next typed character starts a new text
    bool m_bKlickFokus = false;  // the focus came with the mouse press now being handled
    bool m_bDruckGeschluckt = false; // that press was kept from the line edit
    int m_nAbschnitt = 0;        // the part a digits-only text sets
    QWidget* m_pKalender = nullptr;
};
