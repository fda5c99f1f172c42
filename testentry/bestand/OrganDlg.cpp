/*
 * Shows the colour of the liquid and a choice between lighter and darker, and updates the
 * conclusion with each click on the choice. The values live in m_modell: DoDataExchange moves them
 * to and from the controls, and the stored text is read on opening and rebuilt in Uebernehme.
 */
#include "testentry/bestand/OrganDlg.h"

#include "records/Sprache.h"

#include <QComboBox>

namespace
{

enum {
    IDC_OR_FARBE = 1658,
    IDC_OR_HELLER = 1018,
    IDC_OR_DUNKLER = 1019,
    IDC_OR_FOLGERUNG = 1006,
};

// Template 606.
const SDlgControl kOrgan[] = {
    {3000, DlgKind::Static, "Färbung der überstehenden Flüssigkeit:", 7, 7, 200, 8},
    {3002, DlgKind::Static, "Farbe:", 7, 25, 40, 8},
    {IDC_OR_FARBE, DlgKind::ComboBox, "", 50, 23, 150, 60},
    {IDC_OR_HELLER, DlgKind::RadioButton, "heller als Farbbezugslösung", 50, 43, 160, 10, DLG_GROUP},
    {IDC_OR_DUNKLER, DlgKind::RadioButton, "dunkler als Farbbezugslösung", 50, 57, 160, 10},
    {3001, DlgKind::Static, "also:", 7, 77, 40, 8},
    {IDC_OR_FOLGERUNG, DlgKind::Static, "", 50, 77, 220, 8, DLG_NOWRAP},
    {IDOK, DlgKind::DefPushButton, "OK", 166, 96, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 220, 96, 50, 14},
};
const SDlgTemplate kOrganVorlage = {COrganUrsprungSDMDlg::IDD, "Stoffe organischen Ursprungs (Fein verteilte Stoffe)",
                                    277, 117, kOrgan};

} // namespace

COrganUrsprungSDMDlg::COrganUrsprungSDMDlg(QWidget* pParent) : CPruefDlg(kOrganVorlage, pParent)
{
    for (int nID : {IDC_OR_HELLER, IDC_OR_DUNKLER})
        OnBnClicked(nID, [this] { OnVergleich(); });
}

void COrganUrsprungSDMDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_CBString(pDX, IDC_OR_FARBE, m_modell.m_strFarbe);
    // The value is the position in the radio group that starts at IDC_OR_HELLER, so the template
    // order of the two buttons fixes 0 and 1.
    DDX_Radio(pDX, IDC_OR_HELLER, m_modell.m_nVergleich);
}

BOOL COrganUrsprungSDMDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    auto* pListe = Item<QComboBox>(IDC_OR_FARBE);
    // The entries are in the list before UpdateData(FALSE) puts the stored colour into the box.
    CbAddString(pListe, TranslateMsg(5420, "farblos bis gelb"));
    CbAddString(pListe, TranslateMsg(5421, "rötlich bis schwarz"));
    m_modell.Lies(m_strDaten);
    UpdateData(FALSE);
    SetDlgItemText(IDC_OR_FOLGERUNG, m_modell.Folgerung());
    return TRUE;
}

void COrganUrsprungSDMDlg::OnVergleich()
{
    // Folgerung reads the model, so the clicked choice has to be fetched first.
    UpdateData(TRUE);
    SetDlgItemText(IDC_OR_FOLGERUNG, m_modell.Folgerung());
}

bool COrganUrsprungSDMDlg::Uebernehme()
{
    m_strDaten = m_modell.Daten();
    return true;
}
