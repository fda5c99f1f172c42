/*
 * Lays out and runs the dialog that turns a wet and a dry mass into a water content with a verdict
 * label. The opener fills the model and the test number first, since OnInitDialog already uses
 * both. Leaving a bound field runs Berechne, which moves the controls into the model, calculates
 * and shows the result; OK runs it once more before Uebernehme takes the status.
 */
#include "testentry/dichte/WassergehaltDlg.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{

enum {
    IDC_WG_WASSER = 1259,
    IDC_WG_LABEL = 1260,
    IDC_WG_NASS = 1261,
    IDC_WG_TROCKEN = 1262,
    IDC_WG_SOLL = 1126,
};

// Template 556, "Wassergehalt".
const SDlgControl kWassergehalt[] = {
    {3002, DlgKind::Static, "Nasse Probe", 7, 7, 60, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[g]", 7, 16, 60, 8, DLG_CENTER},
    {IDC_WG_NASS, DlgKind::Edit, "", 7, 27, 60, 12, DLG_RIGHT},
    {3003, DlgKind::Static, "Trockene Probe", 72, 7, 60, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[g]", 72, 16, 60, 8, DLG_CENTER},
    {IDC_WG_TROCKEN, DlgKind::Edit, "", 72, 27, 60, 12, DLG_RIGHT},
    {3000, DlgKind::Static, "Wassergehalt", 137, 7, 60, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[%]", 137, 16, 60, 8, DLG_CENTER},
    {IDC_WG_WASSER, DlgKind::Edit, "", 137, 27, 60, 12, DLG_RIGHT | DLG_READONLY},
    {3001, DlgKind::Static, "Sollwert", 202, 7, 60, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[%]", 202, 16, 60, 8, DLG_CENTER},
    {IDC_WG_SOLL, DlgKind::Edit, "", 202, 27, 60, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_WG_LABEL, DlgKind::Static, "", 266, 26, 14, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 176, 50, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 230, 50, 50, 14},
};
const SDlgTemplate kWassergehaltVorlage = {CWassergehaltDlg::IDD, "Wassergehalt", 287, 71, kWassergehalt};

} // namespace

CWassergehaltDlg::CWassergehaltDlg(QWidget* pParent) : CPruefDlg(kWassergehaltVorlage, pParent)
{
    BindeControl(IDC_WG_LABEL, &m_label);
    for (int nID : {IDC_WG_WASSER, IDC_WG_NASS, IDC_WG_TROCKEN})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

void CWassergehaltDlg::DoDataExchange(CDataExchange* pDX)
{
    // The content goes through the plain text exchange, as it may be a stored text that is no
    // number.
    DDX_Text(pDX, IDC_WG_WASSER, m_modell.m_strWasser);
    DDX_Zahl(pDX, IDC_WG_NASS, m_modell.m_strNass);
    DDX_Zahl(pDX, IDC_WG_TROCKEN, m_modell.m_strTrocken);
}

BOOL CWassergehaltDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5380, "Wassergehalt   Prüf-Nr.: ") + m_strPruefNr);
    // The requirement is not part of DoDataExchange, so it is written once here.
    SetDlgItemText(IDC_WG_SOLL, AnforderungAnzeigeText(m_modell.m_strAnforderung, 1));
    Berechne();
    return TRUE;
}

void CWassergehaltDlg::Berechne()
{
    // Typed masses must reach the model before it calculates, and the normalised texts go back
    // afterwards. The content read along with them has no effect, because the model clears and
    // rebuilds it.
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    // The marks follow the calculation that sets them, and are passed on even when there is no
    // fault.
    MarkiereMangel(*this, IDC_WG_NASS, m_modell.m_nMangelNass);
    MarkiereMangel(*this, IDC_WG_TROCKEN, m_modell.m_nMangelTrocken);
    MarkiereMangel(*this, IDC_WG_WASSER, m_modell.m_nMangelWasser);
    m_label.SetStatus(m_modell.m_nErgebnis);
    m_label.update();
}

bool CWassergehaltDlg::Uebernehme()
{
    m_strStatus = m_modell.Status();
    return true;
}
