#pragma once
// The environmental-compatibility dialog of recycled railway ballast (template 599). The
// opener hands in the test number and field 22; after IDOK m_strDaten holds field 22 and
// m_strStatus the status.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/gleisschotter/UmweltModell.h"

#include <string>

class CUmweltvertraeglichkeitDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 599;
    explicit CUmweltvertraeglichkeitDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CUmweltModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    bool Uebernehme() override;
};
