#pragma once
// The flow-coefficient dialog (template 518). The opener sets the test number and the items
// of field 13 (m_modell); after IDOK the model holds the values and m_strStatus the status.
#include "controls/Label.h"
#include "controls/MultiStatic.h"
#include "testentry/dichte/FliesskoeffizientModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

// The right-aligned formula label.
class CMultiStaticR : public CMultiStatic
{
public:
    explicit CMultiStaticR(QWidget* pParent = nullptr) : CMultiStatic(pParent) { m_nAusrichtung = 2; }
};

class CFliesskoefizientDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 518;
    explicit CFliesskoefizientDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CFliesskoeffizientModell m_modell;
    CLabel m_label;
    CMultiStaticR m_formel[4]; // 3001, 3004, 3005, 3003

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};
