/*
 * Runs four grain shape dialogs: a simple one, one for built-in crushed mixtures, and two for
 * railway ballast that share a base class and differ in template and id table. OnInitDialog loads
 * the stored text and the requirement into m_modell, fills the edits and calls Berechne; leaving
 * an input edit calls Berechne again; Uebernehme copies the model's data and status into
 * m_strDaten and m_strStatus. Berechne refills the model from the edits before it calculates, so a
 * mass has to be in its edit by then or it is lost.
 */
#include "testentry/kornform/KornformDlg.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/SiebungsEinwaagen.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{

// Style of the cells the model fills. The user cannot type there, so they need no focus handler.
constexpr UINT R = DLG_READONLY | DLG_RIGHT;

// Each entry gives id, kind, text, position, size and an optional style. Both pictures start
// hidden on the same spot, because just one of the two verdicts can apply at a time.
const SDlgControl kEinfach[] = {
    {IDC_STATIC, DlgKind::Static, "Masse [g]", 112, 8, 55, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Anteil [%]", 172, 8, 50, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "schlecht geformte Körner:", 7, 22, 102, 8, DLG_NOWRAP},
    {IDC_KFE_SCHLECHT, DlgKind::Edit, "", 112, 20, 55, 12, DLG_RIGHT},
    {IDC_KFE_ANTEIL_SCHLECHT, DlgKind::Edit, "", 172, 20, 50, 12, R},
    {IDC_STATIC, DlgKind::Static, "gut geformte Körner:", 7, 38, 102, 8, DLG_NOWRAP},
    {IDC_KFE_GUT, DlgKind::Edit, "", 112, 36, 55, 12, DLG_RIGHT},
    {IDC_KFE_ANTEIL_GUT, DlgKind::Edit, "", 172, 36, 50, 12, R},
    {IDC_STATIC, DlgKind::Static, "Summe [g]:", 7, 54, 102, 8, DLG_NOWRAP},
    {IDC_KFE_SUMME, DlgKind::Edit, "", 112, 52, 55, 12, R},
    {IDC_STATIC, DlgKind::Static, "Sollwert schlecht geformt [%]:", 7, 72, 160, 8, DLG_NOWRAP},
    {IDC_KFE_SOLL, DlgKind::Edit, "", 172, 70, 50, 12, DLG_READONLY | DLG_CENTER},
    {IDC_KF_NICHT_ERFUELLT, DlgKind::Picture, "", 228, 70, 12, 12, DLG_HIDDEN},
    {IDC_KF_ERFUELLT, DlgKind::Picture, "", 228, 70, 12, 12, DLG_HIDDEN},
    {IDOK, DlgKind::DefPushButton, "OK", 132, 92, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 187, 92, 56, 14},
};
const SDlgTemplate kEinfachVorlage = {CKornformSDMEinfachDlg::IDD, "Kornform", 250, 113, kEinfach};

// Same layout as kEinfach with edit ids of its own. The picture ids are common to all four
// templates, which lets ZeigeBild serve each dialog.
const SDlgControl kBK[] = {
    {IDC_STATIC, DlgKind::Static, "Masse [g]", 112, 8, 55, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Anteil [M.-%]", 172, 8, 50, 8, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "schlecht geformte Körner:", 7, 22, 102, 8, DLG_NOWRAP},
    {IDC_KFB_SCHLECHT, DlgKind::Edit, "", 112, 20, 55, 12, DLG_RIGHT},
    {IDC_KFB_ANTEIL_SCHLECHT, DlgKind::Edit, "", 172, 20, 50, 12, R},
    {IDC_STATIC, DlgKind::Static, "gut geformte Körner:", 7, 38, 102, 8, DLG_NOWRAP},
    {IDC_KFB_GUT, DlgKind::Edit, "", 112, 36, 55, 12, DLG_RIGHT},
    {IDC_KFB_ANTEIL_GUT, DlgKind::Edit, "", 172, 36, 50, 12, R},
    {IDC_STATIC, DlgKind::Static, "Summe [g]:", 7, 54, 102, 8, DLG_NOWRAP},
    {IDC_KFB_SUMME, DlgKind::Edit, "", 112, 52, 55, 12, R},
    {IDC_STATIC, DlgKind::Static, "Soll [M.-%]:", 7, 72, 160, 8, DLG_NOWRAP},
    {IDC_KFB_SOLL, DlgKind::Edit, "", 172, 70, 50, 12, DLG_READONLY | DLG_CENTER},
    {IDC_KF_NICHT_ERFUELLT, DlgKind::Picture, "", 228, 70, 12, 12, DLG_HIDDEN},
    {IDC_KF_ERFUELLT, DlgKind::Picture, "", 228, 70, 12, 12, DLG_HIDDEN},
    {IDOK, DlgKind::DefPushButton, "OK", 132, 92, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 187, 92, 56, 14},
};
// OnInitDialog replaces this caption with a translated title and the test number.
const SDlgTemplate kBKVorlage = {CKornformDlg::IDD, "Kristallisation", 250, 113, kBK};

// The numbers follow no pattern (IDC_PG_ZWEIT1 is 1248, IDC_PG_ZWEIT2 is 1018), so an id cannot be
// worked out from a row number. The shared ballast code reaches them through the SArt tables
// below.
enum {
    IDC_KG_GESAMT1 = 1007, IDC_KG_GESAMT2 = 1008, IDC_KG_SUMME_GESAMT = 1009, IDC_KG_ZWEIT1 = 1010,
    IDC_KG_ZWEIT2 = 1011, IDC_KG_SUMME_ZWEIT = 1012, IDC_KG_ANTEIL = 1013, IDC_KG_SOLL = 1126,
    IDC_PG_GESAMT1 = 1245, IDC_PG_GESAMT2 = 1246, IDC_PG_SUMME_GESAMT = 1247, IDC_PG_ZWEIT1 = 1248,
    IDC_PG_ZWEIT2 = 1018, IDC_PG_SUMME_ZWEIT = 1249, IDC_PG_ANTEIL = 1020, IDC_PG_SOLL = 1127,
};

// The 40 - 50 row uses the ids ending in 1, the 31,5 - 40 row those ending in 2.
// OnSiebungUebernehmen relies on this when it puts element 0 into the first total and element 1
// into the second.
const SDlgControl kKornGS[] = {
    {IDC_STATIC, DlgKind::Static, "Kornklasse\n[mm]", 7, 8, 70, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Gesamtgewicht\n[g]", 82, 8, 70, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Körner mit\nl:d > 3:1\n[g]", 157, 8, 70, 26, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "40 - 50", 7, 40, 70, 8, DLG_CENTER},
    {IDC_KG_GESAMT1, DlgKind::Edit, "", 82, 38, 70, 12, DLG_RIGHT},
    {IDC_KG_ZWEIT1, DlgKind::Edit, "", 157, 38, 70, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "31,5 - 40", 7, 56, 70, 8, DLG_CENTER},
    {IDC_KG_GESAMT2, DlgKind::Edit, "", 82, 54, 70, 12, DLG_RIGHT},
    {IDC_KG_ZWEIT2, DlgKind::Edit, "", 157, 54, 70, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "Summe:", 7, 72, 70, 8, DLG_CENTER},
    {IDC_KG_SUMME_GESAMT, DlgKind::Edit, "", 82, 70, 70, 12, R},
    {IDC_KG_SUMME_ZWEIT, DlgKind::Edit, "", 157, 70, 70, 12, R},
    {IDC_STATIC, DlgKind::Static, "Anteil der Körner mit l:d > 3:1 [%]:", 7, 92, 145, 8, DLG_NOWRAP},
    {IDC_KG_ANTEIL, DlgKind::Edit, "", 157, 90, 70, 12, R},
    {IDC_STATIC, DlgKind::Static, "Soll:", 7, 108, 145, 8, DLG_NOWRAP},
    {IDC_KG_SOLL, DlgKind::Edit, "", 157, 106, 70, 12, DLG_READONLY | DLG_CENTER},
    {IDC_KF_NICHT_ERFUELLT, DlgKind::Picture, "", 233, 98, 12, 12, DLG_HIDDEN},
    {IDC_KF_ERFUELLT, DlgKind::Picture, "", 233, 98, 12, 12, DLG_HIDDEN},
    {IDC_GS_UEBERNEHMEN, DlgKind::Button, "Gesamtgewichte aus der Siebung übernehmen", 7, 128, 170, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 7, 148, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 62, 148, 56, 14},
};
const SDlgTemplate kKornGSVorlage = {CKornformGleisschotterDlg::IDD, "Kornformkennzahl Gleisschotter", 254, 169,
                                     kKornGS};

// The slot widths 25 and 20 are static labels that nothing in the dialog reads, so editing them
// changes the display alone. The row order has to match kKornGS, since both dialogs share the
// takeover from the sieving.
const SDlgControl kPlattGS[] = {
    {IDC_STATIC, DlgKind::Static, "Kornklasse\n[mm]", 7, 8, 60, 34, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Gesamtgewicht\n[g]", 70, 8, 65, 34, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Nenn-\nSchlitzweite\ndes Stabsiebs\n[mm]", 138, 8, 60, 34, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "Gewicht der Körner\nSiebung mit\nStabsieben\n[g]", 201, 8, 75, 34, DLG_CENTER},
    {IDC_STATIC, DlgKind::Static, "40 - 50", 7, 48, 60, 8, DLG_CENTER},
    {IDC_PG_GESAMT1, DlgKind::Edit, "", 70, 46, 65, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "25", 138, 48, 60, 8, DLG_CENTER},
    {IDC_PG_ZWEIT1, DlgKind::Edit, "", 201, 46, 75, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "31,5 - 40", 7, 64, 60, 8, DLG_CENTER},
    {IDC_PG_GESAMT2, DlgKind::Edit, "", 70, 62, 65, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "20", 138, 64, 60, 8, DLG_CENTER},
    {IDC_PG_ZWEIT2, DlgKind::Edit, "", 201, 62, 75, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::Static, "Summe:", 7, 80, 60, 8, DLG_CENTER},
    {IDC_PG_SUMME_GESAMT, DlgKind::Edit, "", 70, 78, 65, 12, R},
    {IDC_PG_SUMME_ZWEIT, DlgKind::Edit, "", 201, 78, 75, 12, R},
    {IDC_STATIC, DlgKind::Static, "Plattigkeitskennzahl Fli:", 7, 100, 190, 8, DLG_NOWRAP},
    {IDC_PG_ANTEIL, DlgKind::Edit, "", 201, 98, 75, 12, R},
    {IDC_STATIC, DlgKind::Static, "Soll:", 7, 116, 190, 8, DLG_NOWRAP},
    {IDC_PG_SOLL, DlgKind::Edit, "", 201, 114, 75, 12, DLG_READONLY | DLG_CENTER},
    {IDC_KF_NICHT_ERFUELLT, DlgKind::Picture, "", 282, 106, 12, 12, DLG_HIDDEN},
    {IDC_KF_ERFUELLT, DlgKind::Picture, "", 282, 106, 12, 12, DLG_HIDDEN},
    {IDC_GS_UEBERNEHMEN, DlgKind::Button, "Gesamtgewichte aus der Siebung übernehmen", 7, 136, 170, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 7, 156, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 62, 156, 56, 14},
};
const SDlgTemplate kPlattGSVorlage = {CPlattigkeitGleisschotterDlg::IDD, "Plattigkeitskennzahl für Gleisschotter", 300,
                                      177, kPlattGS};

// Filled by position: after the key and the title data come the two totals, the two second
// weights, the two sums, the share and the requirement. The ids are plain integers, so two swapped
// entries would still compile and put masses into the wrong cells.
const CKornformGSBasisDlg::SArt kArtKorn = {
    "VA_GS_KORNFORM", 5230, "Kornformkennzahl  Prüf-Nr.: ", 5231, IDC_KG_GESAMT1, IDC_KG_GESAMT2, IDC_KG_ZWEIT1,
    IDC_KG_ZWEIT2, IDC_KG_SUMME_GESAMT, IDC_KG_SUMME_ZWEIT, IDC_KG_ANTEIL, IDC_KG_SOLL};
const CKornformGSBasisDlg::SArt kArtPlatt = {
    "VA_GS_PLATTIGKEIT", 5310, "Plattigkeitskennzahl  Prüf-Nr.: ", 5320, IDC_PG_GESAMT1, IDC_PG_GESAMT2,
    IDC_PG_ZWEIT1, IDC_PG_ZWEIT2, IDC_PG_SUMME_GESAMT, IDC_PG_SUMME_ZWEIT, IDC_PG_ANTEIL, IDC_PG_SOLL};

// The face pictures of a picture code: 139 met, any other but 0 not met, none for 0.
void ZeigeBild(CDlgFenster& dlg, int nBild, UINT nErfuelltBild, UINT nNichtBild)
{
    // The verdict hangs on the code 139 itself, not on nErfuelltBild. A dialog with another
    // picture for "met" would still have to pass 139 as nBild.
    ZeigePruefBilder(dlg, IDC_KF_ERFUELLT, IDC_KF_NICHT_ERFUELLT, nBild == 139 ? 1 : (nBild != 0 ? 2 : 0),
                     int(nErfuelltBild), int(nNichtBild));
}

} // namespace

// --- simple dialog ---

CKornformSDMEinfachDlg::CKornformSDMEinfachDlg(QWidget* pParent) : CPruefDlg(kEinfachVorlage, pParent)
{
    // Just the two masses can be edited, so they alone trigger a new calculation.
    for (int nID : {IDC_KFE_SCHLECHT, IDC_KFE_GUT})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

BOOL CKornformSDMEinfachDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // the masses are loaded also without a "VA_KORNF" entry, so OK never empties them
    m_modell.Lade(m_strMaterialText, m_strDaten);
    // The requirement does not change while the dialog is open, so it is set once here and left
    // out of DoDataExchange.
    SetDlgItemText(IDC_KFE_SOLL, m_modell.AnforderungAnzeige());
    // Has to come before Berechne, which begins by reading the edits: with the edits still empty
    // it would overwrite the masses just loaded.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CKornformSDMEinfachDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Zahl(pDX, IDC_KFE_SCHLECHT, m_modell.m_strSchlecht);
    DDX_Zahl(pDX, IDC_KFE_GUT, m_modell.m_strGut);
    // Results travel one way, from the model to the screen. The masses above are exchanged in both
    // directions.
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_KFE_ANTEIL_SCHLECHT, m_modell.m_strAnteilSchlecht);
        DDX_Text(pDX, IDC_KFE_ANTEIL_GUT, m_modell.m_strAnteilGut);
        DDX_Text(pDX, IDC_KFE_SUMME, m_modell.m_strSumme);
    }
}

void CKornformSDMEinfachDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    // Writes the masses back as well as the results, so any change the model makes to an input
    // text becomes visible.
    UpdateData(FALSE);
    MarkiereMangel(*this, IDC_KFE_SCHLECHT, m_modell.m_nMangelSchlecht);
    MarkiereMangel(*this, IDC_KFE_GUT, m_modell.m_nMangelGut);
    const std::string flag = m_modell.Flag();
    // The flag has three outcomes: "1" shows picture 139, "0" shows 142, and any other text hides
    // both.
    ZeigeBild(*this, flag == "1" ? 139 : (flag == "0" ? 142 : 0), 139, 142);
}

bool CKornformSDMEinfachDlg::Uebernehme()
{
    // Nothing is calculated here. The texts describe the model as the last Berechne left it, so
    // that call has to come after the last change of a mass.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}

// --- built-in crushed mixtures ---

CKornformDlg::CKornformDlg(QWidget* pParent) : CPruefDlg(kBKVorlage, pParent)
{
    for (int nID : {IDC_KFB_SCHLECHT, IDC_KFB_GUT})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

BOOL CKornformDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // The dialog also opens without a record; the title then ends after the colon.
    SetWindowText(TranslateMsg(5229, "Kornform    Prüf-Nr.") + ": " + (m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : ""));
    // The requirement line and the stored data are members that have to be filled before the
    // dialog opens; nothing here fetches them from the record.
    m_modell.Lade(m_strAnforderungszeile, m_strDaten);
    SetDlgItemText(IDC_KFB_SOLL, m_modell.m_strAnforderungAnzeige);
    // As in the simple dialog, the loaded masses must be in the edits before Berechne reads them
    // back.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CKornformDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Zahl(pDX, IDC_KFB_SCHLECHT, m_modell.m_strSchlecht);
    DDX_Zahl(pDX, IDC_KFB_GUT, m_modell.m_strGut);
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, IDC_KFB_ANTEIL_SCHLECHT, m_modell.m_strAnteilSchlecht);
        DDX_Text(pDX, IDC_KFB_ANTEIL_GUT, m_modell.m_strAnteilGut);
        DDX_Text(pDX, IDC_KFB_SUMME, m_modell.m_strSumme);
    }
}

void CKornformDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    MarkiereMangel(*this, IDC_KFB_SCHLECHT, m_modell.m_nMangelSchlecht);
    MarkiereMangel(*this, IDC_KFB_GUT, m_modell.m_nMangelGut);
    // Here the model supplies the picture code itself, where the simple dialog derives it from a
    // flag. The picture for "not met" is 140 instead of 142.
    ZeigeBild(*this, m_modell.m_nBild, 139, 140);
}

bool CKornformDlg::Uebernehme()
{
    m_strDaten = m_modell.Daten();
    // The status is a stored member of this model, not worked out on request as in the simple
    // dialog.
    m_strStatus = m_modell.m_strStatus;
    return true;
}

// --- railway ballast ---

CKornformGSBasisDlg::CKornformGSBasisDlg(const SDlgTemplate& vorlage, const SArt& art, QWidget* pParent)
    : CPruefDlg(vorlage, pParent), m_art(art)
{
    // The ids come from the table, so one constructor wires both ballast dialogs. The template
    // passed along must contain these controls and the takeover button.
    for (int nID : {art.nGesamt1, art.nGesamt2, art.nZweit1, art.nZweit2})
        OnEnKillFocus(nID, [this] { Berechne(); });
    OnBnClicked(IDC_GS_UEBERNEHMEN, [this] { OnSiebungUebernehmen(); });
}

BOOL CKornformGSBasisDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(m_art.nTitel, m_art.titel) + (m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : ""));
    // Unlike the other two dialogs, the ballast ones look up their requirement in the record,
    // under the key of their table. Without a record the entry is empty, and the stored masses are
    // loaded all the same.
    const std::string eintrag = m_pVersuch ? m_pVersuch->GetNebenpruefung(m_art.key) : std::string();
    m_modell.Lade(StrGetFeld(eintrag, '|', 1), m_strDaten);
    SetDlgItemText(m_art.nSoll, m_modell.m_strAnforderungAnzeige);
    // Fills the edits from the model first, because Berechne starts in the other direction.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CKornformGSBasisDlg::DoDataExchange(CDataExchange* pDX)
{
    // The pairing of table id and model member is what ties a cell to its meaning: totals first,
    // then the second weights, each with the 40 - 50 class before 31,5 - 40.
    DDX_Zahl(pDX, m_art.nGesamt1, m_modell.m_strGesamt1);
    DDX_Zahl(pDX, m_art.nGesamt2, m_modell.m_strGesamt2);
    DDX_Zahl(pDX, m_art.nZweit1, m_modell.m_strZweit1);
    DDX_Zahl(pDX, m_art.nZweit2, m_modell.m_strZweit2);
    if (!pDX->m_bSaveAndValidate) {
        DDX_Text(pDX, m_art.nSummeGesamt, m_modell.m_strSummeGesamt);
        DDX_Text(pDX, m_art.nSummeZweit, m_modell.m_strSummeZweit);
        DDX_Text(pDX, m_art.nAnteil, m_modell.m_strAnteil);
    }
}

void CKornformGSBasisDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    // Marking follows the calculation because the model sets the defect codes there. All four
    // inputs are marked on each run, so a corrected cell is updated too.
    MarkiereMangel(*this, m_art.nGesamt1, m_modell.m_nMangelGesamt1);
    MarkiereMangel(*this, m_art.nGesamt2, m_modell.m_nMangelGesamt2);
    MarkiereMangel(*this, m_art.nZweit1, m_modell.m_nMangelZweit1);
    MarkiereMangel(*this, m_art.nZweit2, m_modell.m_nMangelZweit2);
    ZeigeBild(*this, m_modell.m_nBild, 139, 140);
}

void CKornformGSBasisDlg::OnSiebungUebernehmen()
{
    const auto gesamt = SiebungsEinwaagen(m_pVersuch, m_art.nKeineDaten);
    // Without sieving data the totals already entered stay as they are, and nothing is
    // recalculated.
    if (!gesamt)
        return;
    // The weights go into the edits and not into the model, since Berechne reads the edits first
    // and would overwrite a value set in the model alone. The second weights are not touched.
    SetDlgItemText(m_art.nGesamt1, (*gesamt)[0]);
    SetDlgItemText(m_art.nGesamt2, (*gesamt)[1]);
    Berechne();
}

bool CKornformGSBasisDlg::Uebernehme()
{
    // Both ballast dialogs hand over their result here; the caller finds it in m_strDaten and
    // m_strStatus, and the record itself is not written.
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.m_strStatus;
    return true;
}

// Adds no behaviour of its own. Template and table have to belong together, because the base class
// addresses the controls of the one by the ids of the other.
CKornformGleisschotterDlg::CKornformGleisschotterDlg(QWidget* pParent)
    : CKornformGSBasisDlg(kKornGSVorlage, kArtKorn, pParent)
{
}

// The counterpart for flakiness: the same base class and model member, with the bar sieve weights
// in the place of the second weights.
CPlattigkeitGleisschotterDlg::CPlattigkeitGleisschotterDlg(QWidget* pParent)
    : CKornformGSBasisDlg(kPlattGSVorlage, kArtPlatt, pParent)
{
}
