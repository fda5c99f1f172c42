/*
 * Shows two import counts in read-only fields of a small modal box that OK closes. The caller
 * fills the two public members before DoModal, and DoDataExchange ties them to the edit fields.
 */
#include "shell/archiv/ImportStatistikDlg.h"

namespace
{
// The third label finishes the second one's sentence, so it sits just 10 units below it (28 to
// 38).
const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::Static, "Anzahl der importierten Datensätze:", 7, 10, 150, 8},
    {CImportStatistikDlg::IDC_IMPORTIERT, DlgKind::Edit, "", 160, 8, 40, 12, DLG_READONLY | DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "Anzahl der nicht importierten Datensätze:", 7, 28, 150, 8},
    {CImportStatistikDlg::IDC_NICHT_IMPORTIERT, DlgKind::Edit, "", 160, 26, 40, 12, DLG_READONLY | DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "(weil bereits vorhanden)", 7, 38, 150, 8},
    {IDOK, DlgKind::DefPushButton, "OK", 150, 56, 50, 14},
};
const SDlgTemplate kVorlage = {CImportStatistikDlg::IDD, "Import durchgeführt", 207, 77, kControls};
} // namespace

CImportStatistikDlg::CImportStatistikDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent) {}

void CImportStatistikDlg::DoDataExchange(CDataExchange* pDX)
{
    CqxDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMPORTIERT, m_nImportiert);
    DDX_Text(pDX, IDC_NICHT_IMPORTIERT, m_nNichtImportiert);
}
