#pragma once
// The particle-density dialog (template 567). Constructed with the record; on OK it writes
// its items of field 26 itself and leaves the status in m_strStatus for the opener.
#include "controls/MultiStatic.h"
#include "testentry/dichte/RohdichteModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CVersuch;

class CRohdichte : public CPruefDlg
{
public:
    static constexpr UINT IDD = 567;
    explicit CRohdichte(QWidget* pParent = nullptr);

    CVersuch* m_pVersuch = nullptr;
    CRohdichteModell m_modell;
    CMultiStatic m_symbol[7];

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};
