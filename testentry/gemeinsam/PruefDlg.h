#pragma once
// The base of the test-entry dialogs, with the one OK they share: refused without edit
// permission; otherwise the controls are read and computed once more (a value confirmed only
// with Enter or OK counts), a typed non-number is corrected first, the dialog takes its
// results over and ends with IDOK.
#include "records/QxDialog.h"

#include <string>

class CPruefDlg : public CqxDialog
{
public:
    using CqxDialog::CqxDialog;

    // The test's field text, in and out, for the dialogs whose opener hands it over this way
    // (the others read their model or write the record themselves); the status after IDOK.
    std::string m_strDaten;
    std::string m_strStatus;

    void OnOK() final;
    // Controls to the model, calculation, results shown; also run when a field is left. A
    // dialog without a calculation has the data exchange alone.
    virtual void Berechne() { UpdateData(TRUE); }

protected:
    // Reads and computes for OK; false keeps the dialog open (a field the exchange refused).
    virtual bool LiesFuerOk()
    {
        Berechne();
        return true;
    }
    // Takes the results over: into m_strDaten and m_strStatus, or into the record for the
    // dialogs that write it themselves. false keeps the dialog open.
    virtual bool Uebernehme() = 0;
};
