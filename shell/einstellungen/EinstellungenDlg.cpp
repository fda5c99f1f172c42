/*
 * Runs the two settings commands. The dialog for new test numbers moves four integers between the
 * profile and its controls: Laden fills the members before DoModal, DoDataExchange carries them to
 * and from the controls, and Speichern writes them back only after OK. The general settings are
 * edited on a separate settings object; after OK that object is stored and the application's own
 * one reloads itself from the profile.
 */
#include "shell/einstellungen/EinstellungenDlg.h"

#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/einstellungen/EinstellungenAllgDlg.h"

#include <QTimer>

namespace
{
using C = CEinstellungenDlg;

// DLG_GROUP opens a radio group, and the place of a button within its group is the number that
// gets stored, not its id: IDC_TROCKEN (1027) stands before IDC_NASS (1026) and is 0. Reordering
// the buttons would change the meaning of values already saved.
const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::GroupBox, "Siebungen", 7, 7, 226, 112},
    {IDC_STATIC, DlgKind::Static, "Die Eingabe der Siebung", 16, 21, 100, 8},
    {C::IDC_SUMMENMODUS, DlgKind::CheckBox, "erfolgt im Summenmodus", 120, 20, 108, 10},
    {IDC_STATIC, DlgKind::Static, "Kurvenverlauf:", 16, 40, 100, 8},
    {C::IDC_STETIG, DlgKind::RadioButton, "stetig", 120, 39, 108, 10, DLG_GROUP},
    {C::IDC_POLYGON, DlgKind::RadioButton, "als Polygonzug", 120, 53, 108, 10},
    {IDC_STATIC, DlgKind::Static, "Art der Siebung:", 16, 76, 100, 8},
    {C::IDC_TROCKEN, DlgKind::RadioButton, "Trockensiebung", 120, 75, 108, 10, DLG_GROUP},
    {C::IDC_NASS, DlgKind::RadioButton, "Nasssiebung", 120, 89, 108, 10},
    {IDC_STATIC, DlgKind::GroupBox, "Bruchflächigkeit", 7, 125, 226, 44},
    {C::IDC_EINE_KLASSE, DlgKind::RadioButton, "mit einer Kornklasse", 16, 139, 200, 10, DLG_GROUP},
    {C::IDC_MEHRERE_KLASSEN, DlgKind::RadioButton, "mit mehreren Kornklassen", 16, 153, 200, 10},
    {IDOK, DlgKind::DefPushButton, "OK", 123, 177, 52, 14, DLG_GROUP},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 181, 177, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Einstellungen für neue Prüfnummern", 240, 198, kControls};

struct SSchluessel {
    const char* sektion;
    const char* schluessel;
    int vorgabe;
};
// spelled as stored by every version of the program
constexpr SSchluessel kSummenmodus = {"Siebungen", "defaultSummenmodus", 0};
constexpr SSchluessel kKurvenverlauf = {"Siebungen", "defaultKurvenverlauf", 0};
constexpr SSchluessel kTrockenNass = {"Siebungen", "defaultTrockenNass", 0};
constexpr SSchluessel kBruch = {"Bruchflaechigkeit", "BrechnungModus", 1};

// Without an application object there is no profile, so the default is returned.
int Lies(const SSchluessel& s)
{
    CZelvoApp* app = ZelvoApp();
    return app ? app->GetProfileInt(s.sektion, s.schluessel, s.vorgabe) : s.vorgabe;
}

// A radio group with none of its buttons checked (a stored value out of range) keeps the value.
void DDX_RadioBehalten(CDataExchange* pDX, int nIDFirst, int& nWert)
{
    // The exchange works on a local copy, because saving a group without a checked button yields a
    // negative index. A stored 5 in a group of two checks nothing, comes back as -1, and nWert
    // stays 5.
    int n = nWert;
    DDX_Radio(pDX, nIDFirst, n);
    if (!pDX->m_bSaveAndValidate || n >= 0)
        nWert = n;
}
} // namespace

CEinstellungenDlg::CEinstellungenDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent) {}

void CEinstellungenDlg::Laden()
{
    m_bSummenmodus = Lies(kSummenmodus);
    m_nKurvenverlauf = Lies(kKurvenverlauf);
    m_nTrockenNass = Lies(kTrockenNass);
    m_nBruchflaechigkeit = Lies(kBruch);
}

bool CEinstellungenDlg::Speichern() const
{
    CZelvoApp* app = ZelvoApp();
    if (!app)
        return false;
    bool ok = app->WriteProfileInt(kSummenmodus.sektion, kSummenmodus.schluessel, m_bSummenmodus);
    // The write stands before "&& ok" so that it still runs after an earlier failure; the other
    // way round, the first failed value would keep the later ones from being stored.
    ok = app->WriteProfileInt(kKurvenverlauf.sektion, kKurvenverlauf.schluessel, m_nKurvenverlauf) && ok;
    ok = app->WriteProfileInt(kTrockenNass.sektion, kTrockenNass.schluessel, m_nTrockenNass) && ok;
    ok = app->WriteProfileInt(kBruch.sektion, kBruch.schluessel, m_nBruchflaechigkeit) && ok;
    if (!ok)
        ZMessageBox(TranslateMsg(5990, "Die Einstellungen konnten nicht gespeichert werden.") + "\n\n  '" +
                        app->m_einstellungen.m_strIniPfad + "'",
                    MB_OK | MB_ICONERROR);
    return ok;
}

void CEinstellungenDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Check(pDX, IDC_SUMMENMODUS, m_bSummenmodus);
    DDX_RadioBehalten(pDX, IDC_STETIG, m_nKurvenverlauf);
    DDX_RadioBehalten(pDX, IDC_TROCKEN, m_nTrockenNass);
    DDX_RadioBehalten(pDX, IDC_EINE_KLASSE, m_nBruchflaechigkeit);
}

void OnEinstellungenNeuePruefnummern(CForm1View& view)
{
    CEinstellungenDlg dlg(&view);
    dlg.m_nIconID = 9012;
    dlg.Laden();
    if (dlg.DoModal() == IDOK)
        dlg.Speichern();
}

void OnAllgemeineEinstellungen(CForm1View& view)
{
    CZelvoApp* app = ZelvoApp();
    if (!app)
        return;
    CEinstellungenAllgDlg dlg(&view);
    dlg.m_nIconID = 9011;
    // the copy reads the same profile (the logo bitmap stays the application's)
    const CEinstellungen& e = app->m_einstellungen;
    // The paths must be in place before Laden, which reads the profile they lead to.
    dlg.m_einstellungen.m_strDatenpfad = e.m_strDatenpfad;
    dlg.m_einstellungen.m_strIniPfad = e.m_strIniPfad;
    dlg.m_einstellungen.m_strProgrammOrdner = e.m_strProgrammOrdner;
    dlg.m_einstellungen.Laden();
    const int nErgebnis = dlg.DoModal();
    // Tested before the result of DoModal: the flag counts whichever way the dialog was closed,
    // and neither Speichern nor the reload below runs then.
    if (dlg.m_bBeenden) {
        // a new data folder is stored: the program ends the normal way (saving data.db)
        // and takes it at the next start
        if (QWidget* pFenster = view.window())
            QTimer::singleShot(0, pFenster, [pFenster] { pFenster->close(); });
        return;
    }
    if (nErgebnis != IDOK)
        return;
    dlg.m_einstellungen.Speichern();
    // The edited values reach the application's object only through the profile, so the copy has
    // to be stored first.
    app->m_einstellungen.Laden();
    view.CheckDlgButton(IDC_DATENSICHERUNG_CHECK, app->m_einstellungen.m_bNoDatasaveInfo ? 1 : 0);
    view.OrdneSteuerelementeAn();
}
