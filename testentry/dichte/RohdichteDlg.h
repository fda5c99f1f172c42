#pragma once
// The particle-density dialog (template 567). Constructed with the record; on OK it writes
// its items of field 26 itself and leaves the status in m_strStatus for the opener.
#include "controls/MultiStatic.h"
#include "records/QxDialog.h"
#include "testentry/dichte/RohdichteModell.h"

#include <string>

class CVersuch;

class CRohdichte : public CqxDialog
{
public:
    static constexpr UINT IDD = 567;
    explicit CRohdichte(QWidget* pParent = nullptr);

    CVersuch* m_pVersuch = nullptr;
    std::string m_strStatus;
    CRohdichteModell m_modell;
    CMultiStatic m_symbol[7];

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne();
};
