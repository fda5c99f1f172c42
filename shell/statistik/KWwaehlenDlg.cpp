/*
 * Lets the user pick a calendar week by year and returns its Monday. Choosing a year rebuilds the
 * week list, and each rebuild or click in the list sets anew whether OK is enabled. Each list
 * entry carries its Monday as a Julian day, which OnOK turns back into the result date. The caller
 * sets the date to preselect before the dialog opens, because OnInitDialog reads it.
 */
#include "shell/statistik/KWwaehlenDlg.h"

#include "platform/Uhr.h"
#include "platform/Zahl.h"

#include <QComboBox>
#include <QListWidget>

#include <cstdio>

namespace
{
using C = CKWwaehlenDlg;

const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::Static, "Jahr:", 7, 9, 26, 8},
    {C::IDC_JAHR, DlgKind::DropList, "", 36, 7, 60, 120},
    {C::IDC_WOCHEN, DlgKind::ListBox, "", 7, 25, 150, 140},
    {IDOK, DlgKind::DefPushButton, "Übernehmen", 7, 171, 72, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 85, 171, 72, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Kalenderwoche wählen", 164, 192, kControls};
} // namespace

// std::tm counts years from 1900 and months from 0, while QDate expects the full year and months
// from 1.
QDate HeuteAlsDatum()
{
    const std::tm t = LokalZeit(Uhr().Jetzt());
    return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

CKWwaehlenDlg::CKWwaehlenDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    // OK follows the week list alone, also where editing is not permitted
    m_bButtonsBehalten = 1;
    OnCbnSelChange(IDC_JAHR, [this] { FuelleWochen(); });
    OnLbnSelChange(IDC_WOCHEN, [this] { AktualisiereOK(); });
    OnLbnDblClk(IDC_WOCHEN, [this] {
        if (LbGetCurSel(Item<QListWidget>(IDC_WOCHEN)) >= 0)
            OnOK();
    });
}

BOOL CKWwaehlenDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    QComboBox* pJahr = Item<QComboBox>(IDC_JAHR);
    // Entry i stands for the current year minus i: in 2024 a default date in 2022 selects entry 2.
    // Without a usable default the current year stays selected.
    int nAuswahl = 0;
    for (int j = HeuteAlsDatum().year(), i = 0; j >= 2010; --j, ++i) {
        CbAddString(pJahr, ZahlText(j));
        if (m_datVorgabe.isValid() && m_datVorgabe.year() == j)
            nAuswahl = i;
    }
    CbSetCurSel(pJahr, nAuswahl);
    FuelleWochen();
    return TRUE;
}

void CKWwaehlenDlg::FuelleWochen()
{
    QListWidget* pListe = Item<QListWidget>(IDC_WOCHEN);
    QComboBox* pJahr = Item<QComboBox>(IDC_JAHR);
    if (!pListe || !pJahr)
        return;
    pListe->clear();
    const int nJahr = ZahlAtoi(CbGetLBText(pJahr, pJahr->currentIndex()));
    QDate q(nJahr, 1, 1);
    if (!q.isValid())
        return;
    // the Monday of the week of 1 January; that week belongs to the year when it holds
    // the year's Thursday
    const int w = q.dayOfWeek();
    // 1 January 2021 is a Friday (w = 5): back to 28 December 2020, then on to 4 January 2021 as
    // week 1. 1 January 2025 is a Wednesday (w = 3), so week 1 starts on 30 December 2024.
    q = q.addDays(1 - w);
    if (w > 4)
        q = q.addDays(7);
    const QDate heute = HeuteAlsDatum();
    int nVorauswahl = -1;
    for (int k = 1; q.year() <= nJahr; ++k, q = q.addDays(7)) {
        const QDate s = q.addDays(6);
        // A Sunday on 4 January or later puts the Thursday into the new year, so the week belongs
        // there: 30 December 2024 to 5 January 2025 is not listed under 2024. The running week is
        // still listed, later ones are not.
        if ((s.year() > nJahr && s.dayOfYear() > 3) || q > heute)
            break;
        char text[64];
        std::snprintf(text, sizeof text, "%d. KW (%d.%d. - %d.%d.)", k, q.day(), q.month(), s.day(), s.month());
        const int n = LbAddString(pListe, text);
        pListe->item(n)->setData(Qt::UserRole, q.toJulianDay());
        // The mark stays open until a list contains the date. 30 December 2024 opens the year
        // 2024, which lacks that week, and is selected once the user turns to 2025.
        if (m_bVorauswahlOffen && m_datVorgabe.isValid() && q <= m_datVorgabe && m_datVorgabe <= s) {
            nVorauswahl = n;
            m_bVorauswahlOffen = false;
        }
    }
    if (nVorauswahl >= 0)
        LbSetCurSel(pListe, nVorauswahl);
    // Clearing the list dropped the selection, so OK must be set again even if no week was added.
    AktualisiereOK();
}

void CKWwaehlenDlg::AktualisiereOK()
{
    EnableDlgItem(IDOK, LbGetCurSel(Item<QListWidget>(IDC_WOCHEN)) >= 0);
}

void CKWwaehlenDlg::OnOK()
{
    QListWidget* pListe = Item<QListWidget>(IDC_WOCHEN);
    const int n = LbGetCurSel(pListe);
    if (n < 0)
        return;
    m_datErgebnis = QDate::fromJulianDay(pListe->item(n)->data(Qt::UserRole).toLongLong());
    CDialog::OnOK();
}
