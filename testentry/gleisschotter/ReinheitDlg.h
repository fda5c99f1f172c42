#pragma once
// The purity dialog of railway ballast (template 598). The opener hands in the test number,
// field 14, the reference mass and the record (for the material's limit); after IDOK
// m_strDaten holds field 14 and m_strStatus the status.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/gleisschotter/ReinheitModell.h"

#include <string>

class CVersuch;

class CReinheitGSDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 598;
    explicit CReinheitGSDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CVersuch* m_pVersuch = nullptr;
    CReinheitModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};
