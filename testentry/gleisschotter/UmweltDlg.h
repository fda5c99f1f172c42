#pragma once
// The environmental-compatibility dialog of recycled railway ballast (template 599). The
// opener hands in the test number and field 22; after IDOK m_strDaten holds field 22 and
// m_strStatus the status.
#include "records/QxDialog.h"
#include "testentry/gleisschotter/UmweltModell.h"

#include <string>

class CUmweltvertraeglichkeitDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 599;
    explicit CUmweltvertraeglichkeitDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    std::string m_strDaten; // field 22, in and out
    std::string m_strStatus;
    CUmweltModell m_modell;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
