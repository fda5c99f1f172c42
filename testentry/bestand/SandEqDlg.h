#pragma once
// The sand-equivalent dialog (template 569). Constructed with the record; on OK it stores
// its items of field 31 itself and leaves the status in m_strStatus for the opener.
#include "controls/Label.h"
#include "testentry/bestand/SandEqModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CVersuch;

class CDlgSandEq : public CPruefDlg
{
public:
    static constexpr UINT IDD = 569;
    CDlgSandEq(CVersuch* pVersuch, QWidget* pParent = nullptr);

    CVersuch* m_pVersuch = nullptr;
    CSandEqModell m_modell;
    CLabel m_label;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;

private:
    void Zeige();
};
