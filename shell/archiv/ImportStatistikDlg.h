#pragma once
// "Import durchgeführt": how many tests an import took in and how many it left out because
// their record id was known already.
#include "records/QxDialog.h"

class CImportStatistikDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 526;
    static constexpr int IDC_IMPORTIERT = 1198;
    static constexpr int IDC_NICHT_IMPORTIERT = 1200;
    explicit CImportStatistikDlg(QWidget* pParent = nullptr);

    int m_nImportiert = 0;
    int m_nNichtImportiert = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
