/*
 * Checks dates and times of day and carries them between a dialog's values and its picker widgets.
 * The DDX functions work in both directions, chosen by m_bSaveAndValidate, and do nothing once
 * m_bFehler is set, so the first failure ends the exchange. DDX_Datum for SDatumZeit converts to
 * QDate and passes on to the QDate version, which deals with the CDatumEdit and reports a refused
 * text.
 */
#include "platform/fenster/DatumZeit.h"

#include "platform/Ansi.h"
#include "platform/fenster/DatumEdit.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTimeEdit>

bool IstGueltigesDatum(int nJahr, int nMonat, int nTag)
{
    if (nJahr < 1 || nJahr > 9999 || nMonat < 1 || nMonat > 12 || nTag < 1)
        return false;
    static const int kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year and 1900 is not: both divide by 100, but only 2000 divides by 400.
    const bool bSchalt = (nJahr % 4 == 0 && nJahr % 100 != 0) || nJahr % 400 == 0;
    return nTag <= kTage[nMonat - 1] + (nMonat == 2 && bSchalt ? 1 : 0);
}

bool IstGueltigeZeit(int nStunde, int nMinute, int nSekunde)
{
    return nStunde >= 0 && nStunde < 24 && nMinute >= 0 && nMinute < 60 && nSekunde >= 0 && nSekunde < 60;
}

SDatumZeit DatumZeitJetzt()
{
    const std::tm t = LokalZeit(Uhr().Jetzt());
    SDatumZeit w;
    w.nJahr = t.tm_year + 1900;
    w.nMonat = t.tm_mon + 1;
    w.nTag = t.tm_mday;
    w.nStunde = t.tm_hour;
    w.nMinute = t.tm_min;
    w.nSekunde = t.tm_sec;
    return w;
}

CZeitEdit::CZeitEdit(QWidget* pParent) : QWidget(pParent), m_pHaken(new QCheckBox(this)), m_pZeit(new QTimeEdit(this))
{
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    l->addWidget(m_pHaken);
    l->addWidget(m_pZeit, 1);
    m_pZeit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    setFocusProxy(m_pZeit);
    QObject::connect(m_pHaken, &QCheckBox::toggled, m_pZeit, &QWidget::setEnabled);
    SetzeGesetzt(false);
}

bool CZeitEdit::IstGesetzt() const
{
    return m_pHaken->isChecked();
}

void CZeitEdit::SetzeGesetzt(bool bGesetzt)
{
    m_pHaken->setChecked(bGesetzt);
    // Clearing a box that is already clear emits no toggled, so the connection alone would leave
    // the time picker enabled at the start.
    m_pZeit->setEnabled(bGesetzt);
}

void DDX_Datum(CDataExchange* pDX, int nID, SDatumZeit& wert, UINT nLeerID, const char* pszLeer)
{
    if (pDX->m_bFehler)
        return;
    QDate q(wert.nJahr, wert.nMonat, wert.nTag);
    // An impossible date travels as a null QDate, which the other version does not load into the
    // field.
    if (!IstGueltigesDatum(wert.nJahr, wert.nMonat, wert.nTag))
        q = QDate();
    DDX_Datum(pDX, nID, q, nLeerID, pszLeer);
    // Only the date parts are written back; the time and bGesetzt keep their values. After a
    // refused text wert stays unchanged.
    if (pDX->m_bSaveAndValidate && !pDX->m_bFehler && q.isValid()) {
        wert.nJahr = q.year();
        wert.nMonat = q.month();
        wert.nTag = q.day();
    }
}

void DDX_Datum(CDataExchange* pDX, int nID, QDate& datum, UINT nLeerID, const char* pszLeer)
{
    if (pDX->m_bFehler)
        return;
    auto* d = pDX->m_pDlgWnd->Item<CDatumEdit>(nID);
    if (!d)
        return;
    if (!pDX->m_bSaveAndValidate) {
        if (datum.isValid()) {
            // Loading a value is no change by the user, so datumGeaendert must not reach the
            // dialog as DTN_DATETIMECHANGE.
            const QSignalBlocker sperre(d);
            d->setDate(datum);
        }
        return;
    }
    if (!d->Uebernimm()) {
        const QString getippt = d->text().trimmed();
        std::string text;
        if (getippt.isEmpty()) { // nothing typed is no wrong date: ask for one
            text = DatumText(nLeerID, pszLeer);
        } else {
            text = DatumText(IDS_DATUM_UNGUELTIG, "\"%s\" ist kein gültiges Datum.\n"
                                                  "Bitte das Datum als TT.MM.JJJJ eingeben, z. B. 05.12.2026.");
            // Plain text replacement, not printf formatting: a translation without "%s" is shown
            // as it stands, and a percent sign in the typed text does no harm.
            if (const size_t p = text.find("%s"); p != std::string::npos)
                text.replace(p, 2, toAnsi(getippt));
        }
        ZMessageBox(text, MB_OK | MB_ICONEXCLAMATION, pDX->m_pDlgWnd->Fenster());
        pDX->Fail(nID);
        return;
    }
    datum = d->date();
}

void DDX_Zeit(CDataExchange* pDX, int nID, SDatumZeit& wert)
{
    if (pDX->m_bFehler)
        return;
    QWidget* w = pDX->m_pDlgWnd->GetDlgItem(nID);
    // CZeitEdit has no Q_OBJECT, so qobject_cast cannot tell it from a plain QWidget; dynamic_cast
    // can.
    auto* pMitHaken = dynamic_cast<CZeitEdit*>(w);
    QDateTimeEdit* d = pMitHaken ? pMitHaken->Zeit() : qobject_cast<QDateTimeEdit*>(w);
    if (!d)
        return;
    if (pDX->m_bSaveAndValidate) {
        const QTime q = d->time();
        wert.nStunde = q.hour();
        wert.nMinute = q.minute();
        wert.nSekunde = q.second();
        wert.bGesetzt = pMitHaken ? pMitHaken->IstGesetzt() : true;
        return;
    }
    const QSignalBlocker sperre(d);
    // An invalid time leaves the picker as it is, while the check box below is still set from
    // bGesetzt.
    if (IstGueltigeZeit(wert.nStunde, wert.nMinute, wert.nSekunde))
        d->setTime(QTime(wert.nStunde, wert.nMinute, wert.nSekunde));
    if (pMitHaken)
        pMitHaken->SetzeGesetzt(wert.bGesetzt);
}
