/*
 * Runs the two modal dialogs that ask for a test number and a material. CNeuDlg works on the
 * record its caller puts into m_pVersuch before DoModal: OnInitDialog takes the mode from that
 * record's number and fills the two material lists, and OnOK checks the input and writes the
 * chosen material into the record. The rows of both lists point into m_aDefinitionen, so the
 * definitions must outlive the rows. CDublizierenDlg touches no record; it checks the typed number
 * against the prefix it was given and leaves it in m_strPruefnummer for the caller.
 */
#include "shell/neu/NeuDlg.h"

#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/MaterialDatei.h"
#include "records/MaterialDefinition.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/neu/NeuVersuch.h"

#include <algorithm>
#include <cstring>

namespace
{
// The two list views share one rectangle, as OnAnzeigeWechsel shows one of them at a time. The
// radio buttons must stay next to each other with DLG_GROUP on the first, since DDX_Radio turns
// their position in the group into m_nAnzeige.
const SDlgControl kNeuControls[] = {
    {IDC_NEU_NUMMER, DlgKind::Edit, "", 117, 7, 90, 12},
    {IDOK, DlgKind::DefPushButton, "OK", 377, 7, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 377, 24, 50, 14},
    {3000, DlgKind::Static, "Prüfnummer:", 7, 9, 50, 8, DLG_NOWRAP},
    {IDC_NEU_PREFIX, DlgKind::Static, "????", 60, 9, 55, 8, DLG_NOWRAP | DLG_RIGHT},
    {3001, DlgKind::Static, "Werk:", 7, 25, 50, 8, DLG_NOWRAP},
    {3002, DlgKind::Static, "Betreiber:", 7, 37, 50, 8, DLG_NOWRAP},
    {IDC_NEU_WERK, DlgKind::Static, "", 60, 25, 190, 8, DLG_NOWRAP},
    {IDC_NEU_BETREIBER, DlgKind::Static, "", 60, 37, 190, 8, DLG_NOWRAP},
    {IDC_NEU_MATERIAL, DlgKind::ListView, "", 7, 52, 420, 178, DLG_BORDER},
    {IDC_NEU_DEFINITIONEN, DlgKind::Button, "Materialdefinitionen ...", 7, 236, 100, 14},
    {IDC_NEU_DBMATERIAL, DlgKind::ListView, "", 7, 52, 420, 178, DLG_BORDER},
    {3003, DlgKind::Static, "Anzeige:", 254, 9, 35, 8, DLG_NOWRAP},
    {IDC_NEU_DEFINIERT, DlgKind::RadioButton, "definiertes Material", 290, 8, 82, 10, DLG_GROUP},
    {IDC_NEU_DB, DlgKind::RadioButton, "DB-Material", 290, 21, 82, 10},
};
const SDlgTemplate kNeuVorlage = {CNeuDlg::IDD, "Neue Prüfnummer", 434, 257, kNeuControls};

const SDlgControl kDuplControls[] = {
    {IDC_DUPL_NUMMER, DlgKind::Edit, "", 62, 34, 80, 12},
    {IDOK, DlgKind::DefPushButton, "OK", 153, 7, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 153, 24, 50, 14},
    {IDC_DUPL_PREFIX, DlgKind::Static, "", 7, 36, 53, 8, DLG_NOWRAP | DLG_RIGHT},
    {3000, DlgKind::Static, "Geben Sie bitte\neine neue Prüfnummer ein:", 7, 7, 130, 18},
};
const SDlgTemplate kDuplVorlage = {CDublizierenDlg::IDD, "Duplizieren", 210, 55, kDuplControls};

void Meldung(QWidget* pOwner, UINT nTextID, const char* text, UINT nTitelID, const char* titel)
{
    ZMessageBox(TranslateMsg(nTextID, text), MB_OK | MB_ICONSTOP, pOwner, TranslateMsg(nTitelID, titel));
}
} // namespace

// ---------------------------------------------------------------------------------------
// CNeuDlg

CNeuDlg::CNeuDlg(QWidget* pParent) : CqxDialog(kNeuVorlage, pParent)
{
    BindeControl(IDC_NEU_MATERIAL, &m_listMaterial);
    BindeControl(IDC_NEU_DBMATERIAL, &m_listDBMaterial);
    BindeControl(IDC_NEU_NUMMER, &m_editNummer);
    m_listDBMaterial.setSelectionMode(QAbstractItemView::SingleSelection);
    // Both buttons run the same handler, which reads the chosen view back from the radio group.
    OnBnClicked(IDC_NEU_DEFINIERT, [this] { OnAnzeigeWechsel(); });
    OnBnClicked(IDC_NEU_DB, [this] { OnAnzeigeWechsel(); });
    OnBnClicked(IDC_NEU_DEFINITIONEN, [this] { OnMaterialdefinitionen(); });
    QObject::connect(&m_listMaterial, &CListCtrl::ZeileDoppelklick, this, [this](int) { OnDblClkMaterial(); });
    QObject::connect(&m_listDBMaterial, &CListCtrl::ZeileDoppelklick, this, [this](int) { OnDblClkMaterial(); });
}

// The members would go in reverse order of declaration, m_aDefinitionen before the lists whose
// rows point into it, so the cleanup is done by hand first.
CNeuDlg::~CNeuDlg()
{
    OnDestroy();
}

void CNeuDlg::DoDataExchange(CDataExchange* pDX)
{
    CqxDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEU_NUMMER, m_strPruefnummer);
    // The index counts from the named button: 0 for the defined materials, 1 for the DB materials.
    DDX_Radio(pDX, IDC_NEU_DEFINIERT, m_nAnzeige);
}

BOOL CNeuDlg::OnInitDialog()
{
    // A record without a number is a new test. An existing one brings its whole key here, such as
    // "12-34-567", which is why the prefix text is left blank for it further down.
    m_strPruefnummer = m_pVersuch ? m_pVersuch->GetFeldTeil(1, 0) : std::string();
    m_bNeu = m_strPruefnummer.empty();
    // A new test opens with the view last confirmed with OK; an existing one opens with the view
    // that matches its present material.
    if (m_bNeu)
        m_nAnzeige = ZelvoApp() ? ZelvoApp()->GetProfileInt("neudlg", "tab", 0) : 0;
    else
        m_nAnzeige = m_pVersuch->HatEingebauteMaterialDef() ? 1 : 0;

    CqxDialog::OnInitDialog();
    if (!m_bNeu) {
        // after the translation, which would give the dialog its template caption again
        SetWindowText("Materialzuordnung ändern");
        EnableDlgItem(IDC_NEU_NUMMER, FALSE);
    }

    m_listMaterial.InitSpalten();
    m_listMaterial.LoadColumnWidths("spaltenbreiten", "materialListctrl2_spalten", "0;185;86;87;233");
    m_listDBMaterial.InitSpalten();
    m_listDBMaterial.LoadColumnWidths("spaltenbreiten", "materialListctrl2DB_spalten", "0;185;86;87;233");

    // The result is not used: if reading fails, both lists stay empty and the dialog opens all the
    // same.
    FuelleMateriallisten();

    if (CZelvoApp* pApp = ZelvoApp()) {
        SetDlgItemText(IDC_NEU_WERK, pApp->m_strWerkName);
        SetDlgItemText(IDC_NEU_BETREIBER, pApp->m_strBetreiberName);
        SetDlgItemText(IDC_NEU_PREFIX, m_bNeu ? Pruefnummernprefix(pApp->m_strBetreiberNr, pApp->m_strWerkNr) : "");
    }
    // The members must reach the controls first, because OnAnzeigeWechsel starts by reading the
    // controls back into the members.
    UpdateData(FALSE);
    OnAnzeigeWechsel();
    return TRUE;
}

bool CNeuDlg::FuelleMateriallisten()
{
    std::vector<std::string> liste;
    if (!LadeMaterialDefinitionen(liste, m_strFehler))
        return false;
    // The sieve sizes of the test, separated by ";", as UebernehmeMaterialInVersuch stored them.
    const std::string siebe = m_pVersuch ? m_pVersuch->GetFeldTeil(6, 0) : std::string();
    // The definitions of one filling live in one block, which never grows past the size
    // reserved here, as the rows point at them; the rows of each list go in at once.
    std::vector<CMaterialDefinition>& definitionen = m_aDefinitionen.emplace_back();
    // One line gives at most one definition, so this size is enough. When m_aDefinitionen itself
    // grows, the blocks are moved but their elements stay where they are, so rows of an earlier
    // filling keep valid pointers.
    definitionen.reserve(liste.size());
    std::vector<CMaterialListCtrl::SZeile> zeilen, zeilenDB;
    for (std::string& eintrag : liste) {
        // A line that starts with a blank becomes a row of text in the DB list, without a
        // definition behind it.
        if (!eintrag.empty() && eintrag[0] == ' ') {
            zeilenDB.push_back({nullptr, eintrag});
            continue;
        }
        // memmem: the library's substring search stops at every '-' of the line
        const bool bDB = memmem(eintrag.data(), eintrag.size(), "-DBDBDB-", 8) != nullptr;
        CMaterialDefinition& def = definitionen.emplace_back();
        // The text is moved away here, so the DB mark had to be looked up before.
        bool bNehmen = def.LeseText(std::move(eintrag)) && def.HatBezeichnung();
        // An existing test is offered only materials with its own sieve set. "31.5 16 8" becomes
        // "31.5;16;8" and must equal the stored text exactly, so the same sizes in another order
        // do not match.
        if (bNehmen && !m_bNeu) {
            std::string turm = def.GetWert("SIEBTURM");
            std::replace(turm.begin(), turm.end(), ' ', ';');
            bNehmen = turm == siebe;
        }
        // The rejected definition is still the last one and no row points at it yet, so it can be
        // taken off again.
        if (!bNehmen) {
            definitionen.pop_back();
            continue;
        }
        (bDB ? zeilenDB : zeilen).push_back({&def, {}});
    }
    m_listMaterial.HaengeAn(zeilen);
    m_listDBMaterial.HaengeAn(zeilenDB);
    return true;
}

void CNeuDlg::OnAnzeigeWechsel()
{
    // Fetches m_nAnzeige from the radio buttons before it decides what is visible.
    UpdateData(TRUE);
    ShowDlgItem(IDC_NEU_MATERIAL, m_nAnzeige == 0 ? SW_SHOW : SW_HIDE);
    ShowDlgItem(IDC_NEU_DEFINITIONEN, m_nAnzeige == 0 ? SW_SHOW : SW_HIDE);
    ShowDlgItem(IDC_NEU_DBMATERIAL, m_nAnzeige == 1 ? SW_SHOW : SW_HIDE);
}

void CNeuDlg::OnMaterialdefinitionen()
{
    // The lists are not read again: the definitions program runs on its own. Missing, it
    // starts nothing and says nothing.
    StarteSuitenProgramm("orv_dunk.exe", {}, true);
}

void CNeuDlg::OnDblClkMaterial()
{
    const CMaterialListCtrl& liste = m_nAnzeige == 1 ? m_listDBMaterial : m_listMaterial;
    // Without a selected definition the double click does nothing, instead of bringing up the
    // message of OnOK.
    if (liste.GetAuswahl())
        OnOK();
}

// The user types only the last part of the key: with operator 12 and plant 34, "567" is looked up
// as "12-34-567". Without an application object every number counts as free.
bool CNeuDlg::IstPruefnummerFrei(const std::string& nummer) const
{
    CZelvoApp* pApp = ZelvoApp();
    if (!pApp)
        return true;
    return IstPruefschluesselFrei(Pruefnummernprefix(pApp->m_strBetreiberNr, pApp->m_strWerkNr) + nummer);
}

void CNeuDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_bNeu) {
        // Stored ahead of the checks, so the view is remembered even when the input is then
        // refused.
        if (ZelvoApp())
            ZelvoApp()->WriteProfileInt("neudlg", "tab", m_nAnzeige);
        if (m_strPruefnummer.empty()) {
            Meldung(this, 5280, "Es muss noch eine Prüfnummer angegeben werden!", 5281, "Prüfnummer fehlt");
            return;
        }
        if (!IstPruefnummerFrei(m_strPruefnummer)) {
            Meldung(this, 5282, "Die Prüfnummer ist bereits vergeben!", 5283, "Prüfnummer");
            return;
        }
    }
    // Only the list on view counts; a selection left in the hidden one is ignored.
    CMaterialDefinition* pDef = m_nAnzeige != 0 ? m_listDBMaterial.GetAuswahl() : m_listMaterial.GetAuswahl();
    if (!pDef) {
        Meldung(this, 5284, "Ein Material muss ausgewählt sein!", 5285, "Material auswählen");
        return;
    }
    // The record is changed only here, after all checks, so a refused or cancelled dialog leaves
    // it as it was.
    UebernehmeMaterial(pDef);
    EndDialog(IDOK);
}

bool CNeuDlg::UebernehmeMaterial(CMaterialDefinition* pDef)
{
    if (!m_pVersuch || !pDef)
        return true;
    if (m_bNeu) {
        // Collected at OK and not when the dialog opens, so the record id and the date belong to
        // the moment of confirmation.
        const SNeuerVersuch neu = SammleNeuenVersuch(m_strPruefnummer);
        UebernehmeMaterialInVersuch(*m_pVersuch, *pDef, &neu);
    } else {
        UebernehmeMaterialInVersuch(*m_pVersuch, *pDef, nullptr);
    }
    return true;
}

void CNeuDlg::OnDestroy()
{
    // The rows point at the definitions: empty the lists before the definitions go.
    m_listMaterial.DeleteAllItems();
    m_listDBMaterial.DeleteAllItems();
    m_aDefinitionen.clear();
}

// ---------------------------------------------------------------------------------------
// CDublizierenDlg

CDublizierenDlg::CDublizierenDlg(QWidget* pParent) : CqxDialog(kDuplVorlage, pParent)
{
    BindeControl(IDC_DUPL_NUMMER, &m_editNummer);
}

void CDublizierenDlg::DoDataExchange(CDataExchange* pDX)
{
    CqxDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DUPL_NUMMER, m_strPruefnummer);
}

BOOL CDublizierenDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetDlgItemText(IDC_DUPL_PREFIX, m_strPrefix);
    return TRUE;
}

// The prefix comes from the source test, not from the configured plant as in CNeuDlg, so the copy
// of another plant's test is checked under that plant's key.
bool CDublizierenDlg::IstPruefnummerFrei(const std::string& nummer) const
{
    return IstPruefschluesselFrei(m_strPrefix + nummer);
}

void CDublizierenDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed before the checks, so a number of blanks counts as missing, and the caller builds
    // the key from the same text that was checked.
    m_strPruefnummer = AnsiTrim(m_strPruefnummer);
    if (m_strPruefnummer.empty()) {
        Meldung(this, 5080, "Es muss noch eine Prüfnummer angegeben werden!", 5081, "Prüfnummer fehlt");
        return;
    }
    if (!IstPruefnummerFrei(m_strPruefnummer)) {
        Meldung(this, 5082, "Die Prüfnummer ist bereits vergeben!", 5083, "Prüfnummer");
        return;
    }
    // The caller makes the copy after IDOK.
    EndDialog(IDOK);
}
