#pragma once
// The colour test for substances of organic origin (template 606). The opener hands in the
// test number and field 19; after IDOK m_strDaten holds field 19 (the status is always "1").
#include "testentry/bestand/OrganModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class COrganUrsprungSDMDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 606;
    explicit COrganUrsprungSDMDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr; // handed in, not shown
    COrganModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnVergleich();

protected:
    bool Uebernehme() override;
};
