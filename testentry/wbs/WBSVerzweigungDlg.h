#pragma once
// The choice the armourstone opener offers when a record holds no evaluation yet: size
// distribution (1) or mass distribution (2); 0 when cancelled.
#include "records/QxDialog.h"

class CWBSVerzweigungDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 559;
    explicit CWBSVerzweigungDlg(QWidget* pParent = nullptr);
    int m_nAuswahl = 0;
    void DoDataExchange(CDataExchange*) override {}
};
