#pragma once
// The water-content dialog (template 556). The opener hands in the test number and the
// items of field 17 (m_modell.Lies); after IDOK the model holds the values and m_strStatus
// the status.
#include "controls/Label.h"
#include "testentry/dichte/WassergehaltModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CWassergehaltDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 556;
    explicit CWassergehaltDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CWassergehaltModell m_modell;
    CLabel m_label;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};
