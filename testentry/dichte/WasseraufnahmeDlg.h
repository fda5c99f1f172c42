#pragma once
// The water-absorption dialog of railway ballast (template 555). The opener hands in field 17
// and the record (test number, the material's limit); after IDOK m_strDaten holds field 17
// and m_strStatus the status.
#include "testentry/dichte/WasseraufnahmeModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CVersuch;

class CWasseraufnahmeDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 555;
    explicit CWasseraufnahmeDlg(QWidget* pParent = nullptr);

    CVersuch* m_pVersuch = nullptr;
    CWasseraufnahmeModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};
