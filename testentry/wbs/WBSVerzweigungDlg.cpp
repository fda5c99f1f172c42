/*
 * Offers two buttons that store 1 or 2 in m_nAuswahl and close the dialog with IDOK, so that the
 * caller can read the choice afterwards.
 */
#include "testentry/wbs/WBSVerzweigungDlg.h"

namespace
{

enum : int {
    IDC_WBS_MASSEN = 1438,
    IDC_WBS_GROESSEN = 1439,
};

const SDlgControl kVerzweigung[] = {
    {IDC_STATIC, DlgKind::Static, "Geprüft werden soll auf ...", 7, 7, 170, 10},
    {IDC_WBS_GROESSEN, DlgKind::DefPushButton, "Größenverteilung", 7, 24, 80, 14},
    {IDC_WBS_MASSEN, DlgKind::Button, "Massenverteilung", 97, 24, 80, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 127, 46, 50, 14},
};
const SDlgTemplate kVerzweigungVorlage = {559, "Wasserbausteine", 184, 67, kVerzweigung};

} // namespace

CWBSVerzweigungDlg::CWBSVerzweigungDlg(QWidget* pParent) : CqxDialog(kVerzweigungVorlage, pParent)
{
    // the choice is not an edit: it stays possible without edit permission
    m_bButtonsBehalten = 1;
    // The choice is stored before EndDialog so that it is in place when the caller sees IDOK;
    // cancelling leaves the initial 0.
    OnBnClicked(IDC_WBS_GROESSEN, [this] {
        m_nAuswahl = 1;
        EndDialog(IDOK);
    });
    OnBnClicked(IDC_WBS_MASSEN, [this] {
        m_nAuswahl = 2;
        EndDialog(IDOK);
    });
}
