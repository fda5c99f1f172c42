#pragma once
// Date and time values of the dialogs' date-time pickers, and their data exchange.
// A date picker always holds a date; a time picker may carry an "unset" check box in front
// (CZeitEdit): cleared, the time is unset and the exchange reports it so.
#include "platform/fenster/DatumEdit.h"
#include "platform/fenster/DlgTemplate.h"

#include <QDate>
#include <QWidget>

class QCheckBox;
class QTimeEdit;

struct SDatumZeit {
    int nJahr = 1899, nMonat = 12, nTag = 30; // the date of a bare time, as the pickers had it
    int nStunde = 0, nMinute = 0, nSekunde = 0;
    bool bGesetzt = true; // a time value: false while the picker's check box is cleared
};

// Whether the parts form a real calendar date (years 1 to 9999) or a time of day.
bool IstGueltigesDatum(int nJahr, int nMonat, int nTag);
bool IstGueltigeZeit(int nStunde, int nMinute, int nSekunde);
// The value of the clock now (local time), set.
SDatumZeit DatumZeitJetzt();

// A time picker with a check box in front; the box cleared means "no time".
class CZeitEdit : public QWidget
{
public:
    explicit CZeitEdit(QWidget* pParent = nullptr);
    bool IstGesetzt() const;
    void SetzeGesetzt(bool bGesetzt);
    QTimeEdit* Zeit() const { return m_pZeit; }
    QCheckBox* Haken() const { return m_pHaken; }

private:
    QCheckBox* m_pHaken;
    QTimeEdit* m_pZeit;
};

// Date part of the value <-> a date field (CDatumEdit). Loading an invalid date leaves the
// field as it is; saving a typed text that is no date says so and fails. An empty field asks
// for the date with the text nLeerID (German text pszLeer), which may name the field.
void DDX_Datum(CDataExchange* pDX, int nID, SDatumZeit& wert, UINT nLeerID = IDS_DATUM_LEER,
               const char* pszLeer = "Bitte ein Datum eingeben.");
void DDX_Datum(CDataExchange* pDX, int nID, QDate& datum, UINT nLeerID = IDS_DATUM_LEER,
               const char* pszLeer = "Bitte ein Datum eingeben.");
// Time part and its set state <-> a CZeitEdit (or a plain time picker, which is always set).
void DDX_Zeit(CDataExchange* pDX, int nID, SDatumZeit& wert);
