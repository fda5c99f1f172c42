#pragma once
// "Kalenderwoche wählen": the weeks of a year up to today, Monday to Sunday, numbered as
// ISO 8601 does; OK ("Übernehmen") only with a week chosen.
#include "records/QxDialog.h"

#include <QDate>

// Today by the program's clock, as a date.
QDate HeuteAlsDatum();

class CKWwaehlenDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 534;
    static constexpr int IDC_WOCHEN = 101;
    static constexpr int IDC_JAHR = 1486;

    explicit CKWwaehlenDlg(QWidget* pParent = nullptr);

    QDate m_datVorgabe;  // week to preselect
    QDate m_datErgebnis; // Monday of the chosen week

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Lists the weeks of the year chosen in the combo box.
    void FuelleWochen();

private:
    bool m_bVorauswahlOffen = true; // only one entry per dialog is ever preselected
    void AktualisiereOK();
};
