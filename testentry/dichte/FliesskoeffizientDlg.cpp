/*
 * Lays out the flow-coefficient dialog and passes texts between its edits and the model. When the
 * user leaves one of the seven input fields, Berechne reads the edits, lets the model compute,
 * writes the results back and refreshes the defect marks and the verdict label. The opener has to
 * fill m_modell beforehand, because nothing here loads field 13. On OK only the status is set, so
 * storing the values from m_modell is also left to the opener.
 */
#include "testentry/dichte/FliesskoeffizientDlg.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{

enum {
    IDC_FK_MITTEL = 1042,
    IDC_FK_REFERENZ = 1039,
    IDC_FK_ECS = 1043,
    IDC_FK_SOLL = 1126,
    IDC_FK_LABEL = 1260,
    IDC_FK_DICHTE = 1038,
};
// The ids are not consecutive, so the position in this array, not the id, ties an edit to
// m_strEinzel[i] and m_anMangelEinzel[i].
const int kEinzel[5] = {1037, 1007, 1008, 1009, 1010};
// Same order as m_formel, since the constructor pairs both by index. Statics 3000 and 3002 are
// left out: their texts carry no markup.
const int kFormeln[4] = {3001, 3004, 3005, 3003};

// Template 518, "Fließkoeffizient".
const SDlgControl kFliess[] = {
    {3000, DlgKind::Static, "Einzelwerte [s]:", 7, 9, 170, 8, DLG_RIGHT | DLG_NOWRAP},
    {1037, DlgKind::Edit, "", 182, 7, 34, 12, DLG_RIGHT},
    {1007, DlgKind::Edit, "", 219, 7, 34, 12, DLG_RIGHT},
    {1008, DlgKind::Edit, "", 256, 7, 34, 12, DLG_RIGHT},
    {1009, DlgKind::Edit, "", 293, 7, 34, 12, DLG_RIGHT},
    {1010, DlgKind::Edit, "", 330, 7, 34, 12, DLG_RIGHT},
    {3001, DlgKind::Static, "Mittelwert E<t>csm<n> [s]:", 7, 27, 170, 10, DLG_RIGHT | DLG_NOWRAP},
    {IDC_FK_MITTEL, DlgKind::Edit, "", 182, 25, 40, 12, DLG_RIGHT | DLG_READONLY},
    {3004, DlgKind::Static, "Fließzeit der Referenzmessprobe E<t>cse<n> [s]:", 7, 45, 170, 10,
     DLG_RIGHT | DLG_NOWRAP},
    {IDC_FK_REFERENZ, DlgKind::Edit, "", 182, 43, 40, 12, DLG_RIGHT},
    {3005, DlgKind::Static, "Fließkoeffizient E<t>cs<n> [s]:", 7, 63, 170, 10, DLG_RIGHT | DLG_NOWRAP},
    {IDC_FK_ECS, DlgKind::Edit, "", 182, 61, 40, 12, DLG_RIGHT | DLG_READONLY},
    {3002, DlgKind::Static, "Sollwert [s]:", 7, 81, 170, 8, DLG_RIGHT | DLG_NOWRAP},
    {IDC_FK_SOLL, DlgKind::Edit, "", 182, 79, 40, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_FK_LABEL, DlgKind::Static, "", 226, 78, 14, 14},
    {3003, DlgKind::Static, "Rohdichte <fs>r<fn><t>p<n> [Mg/m³]:", 7, 99, 170, 10, DLG_RIGHT | DLG_NOWRAP},
    {IDC_FK_DICHTE, DlgKind::Edit, "", 182, 97, 40, 12, DLG_RIGHT},
    {IDOK, DlgKind::DefPushButton, "OK", 260, 118, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 314, 118, 50, 14},
};
const SDlgTemplate kFliessVorlage = {CFliesskoefizientDlg::IDD, "Fließkoeffizient", 371, 139, kFliess};

} // namespace

CFliesskoefizientDlg::CFliesskoefizientDlg(QWidget* pParent) : CPruefDlg(kFliessVorlage, pParent)
{
    for (int i = 0; i < 4; ++i)
        BindeControl(kFormeln[i], &m_formel[i]);
    BindeControl(IDC_FK_LABEL, &m_label);
    for (int nID : kEinzel)
        OnEnKillFocus(nID, [this] { Berechne(); });
    for (int nID : {IDC_FK_REFERENZ, IDC_FK_DICHTE})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

void CFliesskoefizientDlg::DoDataExchange(CDataExchange* pDX)
{
    CFliesskoeffizientModell& m = m_modell;
    for (int i = 0; i < 5; ++i)
        DDX_Zahl(pDX, kEinzel[i], m.m_strEinzel[i]);
    // The mean and the coefficient are read-only, so reading brings back the text last shown; the
    // model clears both before it computes, and that old text never enters a result.
    DDX_Text(pDX, IDC_FK_MITTEL, m.m_strMittel);
    DDX_Zahl(pDX, IDC_FK_REFERENZ, m.m_strReferenz);
    DDX_Text(pDX, IDC_FK_ECS, m.m_strEcs);
    DDX_Zahl(pDX, IDC_FK_DICHTE, m.m_strDichte);
}

BOOL CFliesskoefizientDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5120, "Fließkoeffizient   Prüf-Nr.: ") + m_strPruefNr);
    SetDlgItemText(IDC_FK_SOLL, AnforderungAnzeigeText(m_modell.m_strAnforderung, 1));
    // Berechne starts by reading the edits back into the model, so they must already hold the
    // opener's values here; empty edits would wipe them.
    Berechne();
    return TRUE;
}

void CFliesskoefizientDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    for (int i = 0; i < 5; ++i)
        MarkiereMangel(*this, kEinzel[i], m_modell.m_anMangelEinzel[i]);
    MarkiereMangel(*this, IDC_FK_REFERENZ, m_modell.m_nMangelReferenz);
    MarkiereMangel(*this, IDC_FK_DICHTE, m_modell.m_nMangelDichte);
    // The label is set from the verdict of the computation just done, so a changed input cannot
    // stand beside an older verdict.
    m_label.SetStatus(m_modell.m_nErgebnis);
    m_label.update();
}

bool CFliesskoefizientDlg::Uebernehme()
{
    m_strStatus = m_modell.Status();
    return true;
}
