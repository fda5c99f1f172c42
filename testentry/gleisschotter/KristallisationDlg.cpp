/*
 * Takes the masses of two size classes before and after the test and shows the loss, its share and
 * whether the sum row meets the limit. The model holds all texts and does the arithmetic, while
 * DoDataExchange carries them between it and the controls. Leaving an input field or taking masses
 * over from the sieving ends in the same steps: controls read, results calculated and written
 * back, pictures and marks updated. The record text is split up once on opening and put together
 * again in Uebernehme.
 */
#include "testentry/gleisschotter/KristallisationDlg.h"

#include "records/Sprache.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/gemeinsam/SiebungsEinwaagen.h"

namespace
{

enum {
    IDC_KR_UEBERNAHME = 1267,
    IDC_KR_LISTE = 1207,
    IDC_KR_ANTEIL = 1019,
    IDC_KR_SOLL = 1256,
    IDC_KR_NICHT_ERFUELLT = 1359,
    IDC_KR_ERFUELLT = 1360,
};
// Einwaage, Rückwaage, loss [g], loss [%] of the rows 40 - 50, 31.5 - 40 and the sum.
const int kIds[3][4] = {{1037, 1009, 1012, 1015}, {1007, 1010, 1013, 1016}, {1008, 1011, 1014, 1017}};

// Template 532, "Kristallisation", 330 x 176.
const SDlgControl kKristallisation[] = {
    {IDC_STATIC, DlgKind::Static, "Kornklasse\nQuadratloch\n[mm]", 7, 7, 70, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Einwaage\n\n[g]", 80, 7, 56, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Rückwaage\n\n[g]", 140, 7, 56, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Anteil < 22.4 mm", 200, 7, 116, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[g]", 200, 25, 56, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "[%]", 260, 25, 56, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "40 - 50", 7, 40, 70, 8, DLG_CENTER},
    {1037, DlgKind::Edit, "", 80, 38, 56, 12, DLG_RIGHT},
    {1009, DlgKind::Edit, "", 140, 38, 56, 12, DLG_RIGHT},
    {1012, DlgKind::Edit, "", 200, 38, 56, 12, DLG_RIGHT | DLG_READONLY},
    {1015, DlgKind::Edit, "", 260, 38, 56, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "31.5 - 40", 7, 56, 70, 8, DLG_CENTER},
    {1007, DlgKind::Edit, "", 80, 54, 56, 12, DLG_RIGHT},
    {1010, DlgKind::Edit, "", 140, 54, 56, 12, DLG_RIGHT},
    {1013, DlgKind::Edit, "", 200, 54, 56, 12, DLG_RIGHT | DLG_READONLY},
    {1016, DlgKind::Edit, "", 260, 54, 56, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Summe:", 7, 74, 70, 8, DLG_CENTER},
    {1008, DlgKind::Edit, "", 80, 72, 56, 12, DLG_RIGHT | DLG_READONLY},
    {1011, DlgKind::Edit, "", 140, 72, 56, 12, DLG_RIGHT | DLG_READONLY},
    {1014, DlgKind::Edit, "", 200, 72, 56, 12, DLG_RIGHT | DLG_READONLY},
    {1017, DlgKind::Edit, "", 260, 72, 56, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Anteil < 22.4 mm:", 140, 98, 116, 8, DLG_RIGHT | DLG_NOWRAP},
    {IDC_KR_ANTEIL, DlgKind::Edit, "", 260, 96, 56, 12, DLG_RIGHT | DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Soll:", 140, 116, 116, 8, DLG_RIGHT | DLG_NOWRAP},
    {IDC_KR_SOLL, DlgKind::Static, "< x.x", 262, 116, 40, 8, DLG_NOWRAP},
    {IDC_KR_NICHT_ERFUELLT, DlgKind::Picture, "", 304, 114, 12, 12, DLG_HIDDEN},
    {IDC_KR_ERFUELLT, DlgKind::Picture, "", 304, 114, 12, 12, DLG_HIDDEN},
    {IDC_KR_LISTE, DlgKind::DropList, "", 7, 96, 60, 60, DLG_HIDDEN},
    {IDC_KR_UEBERNAHME, DlgKind::Button, "Einwaagen aus der Siebung übernehmen", 7, 134, 180, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 212, 155, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 266, 155, 50, 14},
};
const SDlgTemplate kKristallisationVorlage = {532, "Kristallisation", 323, 176, kKristallisation};

} // namespace

CKristallisationDlg::CKristallisationDlg(QWidget* pParent) : CPruefDlg(kKristallisationVorlage, pParent)
{
    for (int nID : {1037, 1007, 1009, 1010})
        OnEnKillFocus(nID, [this] { Berechne(); });
    OnBnClicked(IDC_KR_UEBERNAHME, [this] { OnSiebungUebernehmen(); });
}

void CKristallisationDlg::DoDataExchange(CDataExchange* pDX)
{
    CKristallisationModell& m = m_modell;
    // Row i of kIds belongs to row i of the model's arrays, 2 being the sum. The read-only results
    // are read back too, which has no effect because the model's Berechne clears and rebuilds
    // them.
    for (int i = 0; i < 3; ++i) {
        DDX_Zahl(pDX, kIds[i][0], m.m_strEinwaage[i]);
        DDX_Zahl(pDX, kIds[i][1], m.m_strRueckwaage[i]);
        DDX_Text(pDX, kIds[i][2], m.m_strVerlust[i]);
        DDX_Text(pDX, kIds[i][3], m.m_strAnteil[i]);
    }
    DDX_Text(pDX, IDC_KR_ANTEIL, m.m_strAnteilSumme);
    DDX_CBIndex(pDX, IDC_KR_LISTE, m.m_nListe);
    DDX_CBString(pDX, IDC_KR_LISTE, m.m_strListe);
}

BOOL CKristallisationDlg::OnInitDialog()
{
    // Berechne below starts by reading the controls, so the model must be filled before the base
    // call puts its texts into them; otherwise empty fields would replace the masses of the
    // record.
    m_modell.Lies(m_strDaten);
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5233, "Kristallisation   Prüf-Nr.: ") + m_strPruefNr);
    // This control takes no part in DoDataExchange, so the one call replaces the "< x.x" of the
    // template for as long as the dialog is open.
    SetDlgItemText(IDC_KR_SOLL, m_modell.GrenzText());
    Berechne();
    return TRUE;
}

void CKristallisationDlg::ZeigeBilder()
{
    ZeigePruefBilder(*this, IDC_KR_ERFUELLT, IDC_KR_NICHT_ERFUELLT, m_modell.m_nBild);
    // Rows 0 and 1 hold the inputs. A reason of 0 is passed on as well, since that takes the mark
    // away once a mass has been corrected.
    for (int i = 0; i < 2; ++i) {
        MarkiereMangel(*this, kIds[i][0], m_modell.m_anMangelEinwaage[i]);
        MarkiereMangel(*this, kIds[i][1], m_modell.m_anMangelRueckwaage[i]);
    }
}

void CKristallisationDlg::Berechne()
{
    // Without this read the model would calculate with the texts of the previous run. The
    // write-back afterwards also shows the masses as the model normalised them.
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    ZeigeBilder();
}

bool CKristallisationDlg::Uebernehme()
{
    // Nothing is calculated here: record text and status both reflect the model's last Berechne.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}

void CKristallisationDlg::OnSiebungUebernehmen()
{
    // Picks up Rückwaagen typed so far; the UpdateData(FALSE) below would otherwise put older
    // model texts over them.
    UpdateData(TRUE);
    const auto einwaagen = SiebungsEinwaagen(m_pVersuch, 5234);
    if (!einwaagen)
        return;
    m_modell.UebernimmEinwaagen((*einwaagen)[0], (*einwaagen)[1]);
    UpdateData(FALSE);
    ZeigeBilder();
}
