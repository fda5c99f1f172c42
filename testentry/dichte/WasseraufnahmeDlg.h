#pragma once
// The water-absorption dialog of railway ballast (template 555). The opener hands in field 17
// and the record (test number, the material's limit); after IDOK m_strDaten holds field 17
// and m_strStatus the status.
#include "records/QxDialog.h"
#include "testentry/dichte/WasseraufnahmeModell.h"

#include <string>

class CVersuch;

class CWasseraufnahmeDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 555;
    explicit CWasseraufnahmeDlg(QWidget* pParent = nullptr);

    std::string m_strDaten; // field 17, in and out
    CVersuch* m_pVersuch = nullptr;
    std::string m_strStatus;
    CWasseraufnahmeModell m_modell;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne();
};
