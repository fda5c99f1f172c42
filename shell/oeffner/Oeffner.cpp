// The test-type openers of the main view: the dispatcher on the test-type list, the table of
// openers by key, the write-back they share and the small commands of the button panel.
// The commands 9201-9215 that reach the openers have their rows in the view's command table.
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/oeffner/Oeffnen.h"
#include "testentry/bestand/AlkaliDlg.h"
#include "testentry/bestand/PetrographieDlg.h"
#include "testentry/gleisschotter/KristallisationDlg.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"
#include "testentry/grunddaten/GrunddatenDlg.h"

using namespace Oeffnen;

namespace
{

// The openers by key. A key without one (its dialog comes later) opens nothing.
struct SOeffnerEintrag {
    const char* key;
    CForm1View::FOeffner pfn;
};
// GetOeffner searches these rows from the top, so the first row with a matching key wins. The list
// handler also demands the key in g_aVersuchsartenOeffner; a row added only here is found by
// GetOeffner but not opened from the list.
const SOeffnerEintrag kOeffner[] = {
    {VA_GRUND, &CForm1View::OeffneGrunddaten},
    {VA_SIEBL, &CForm1View::OeffneSieblinie},
    {VA_PLATT, &CForm1View::OeffnePlattigkeit},
    {VA_KORNF, &CForm1View::OeffneKornform},
    {VA_GS_KORNFORM, &CForm1View::OeffneKornformGS},
    {VA_GS_PLATTIGKEIT, &CForm1View::OeffnePlattigkeitGS},
    {VA_BRUCH, &CForm1View::OeffneBruchflaechigkeit},
    {VA_GS_KRISTALL, &CForm1View::OeffneKristallisationGS},
    {VA_100MM, &CForm1View::OeffneLaenger100},
    {VA_GS_LAENGER100, &CForm1View::OeffneLaenger100GS},
    {VA_PETRO, &CForm1View::OeffnePetrographie},
    {VA_ALKALI, &CForm1View::OeffneAlkali},
    {VA_WASSERG, &CForm1View::OeffneWassergehalt},
    {VA_SANDEQ, &CForm1View::OeffneSandaequivalent},
    {VA_FLIESSK, &CForm1View::OeffneFliesskoeffizient},
    {VA_ORGAN, &CForm1View::OeffneOrgan},
    {VA_ROHDI, &CForm1View::OeffneRohdichte},
    {VA_GS_REINHEIT, &CForm1View::OeffneReinheitGS},
    {VA_GS_UMWELT, &CForm1View::OeffneUmweltGS},
    {VA_GS_WASSER, &CForm1View::OeffneWasseraufnahmeGS},
    {VA_WBS, &CForm1View::OeffneWBS},
    {VA_RCZUS, &CForm1View::OeffneZusammRecyc},
};

// Sets the edit permission for the time of an opener and always back to 1.
struct CBearbeitbarkeit {
    // The previous value is not kept: the destructor sets 1 whatever was there before. Guards must
    // therefore not be nested, because the inner one would lift the outer one's lock when it ends.
    explicit CBearbeitbarkeit(bool b)
    {
        if (CZelvoApp* app = ZelvoApp())
            app->m_bBearbeitbar = b ? 1 : 0;
    }
    // Runs on every way out of the scope, early returns included, so no path leaves the
    // application locked.
    ~CBearbeitbarkeit()
    {
        if (CZelvoApp* app = ZelvoApp())
            app->m_bBearbeitbar = 1;
    }
};

} // namespace

// Compares the text of the keys, not their addresses, so a key built at run time is found as well.
// The result is nullptr for a key without a row, and a caller has to test for that before calling
// through it.
CForm1View::FOeffner CForm1View::GetOeffner(std::string_view key)
{
    for (const SOeffnerEintrag& e : kOeffner)
        if (key == e.key)
            return e.pfn;
    return nullptr;
}

void CForm1View::OnSelChangeVersuchsarten()
{
    const int nIndex = m_pVersuchsarten->GetCurSel();
    // A negative index means that no entry is selected, and there is no key to look up.
    if (nIndex < 0)
        return;
    const bool bAktiv = m_pVersuchsarten->IstAktiv(nIndex);
    // The guard lives to the end of the function and so spans the opener's call below. A grey
    // entry opened with Alt runs its opener with m_bBearbeitbar at 0, an active one with 1.
    CBearbeitbarkeit bearbeitbar(bAktiv);
    if (!bAktiv && !m_pVersuchsarten->GetAlleAktiv())
        return; // a grey entry without Alt
    const std::string key = m_pVersuchsarten->GetSchluessel(nIndex);
    // Two lookups have to succeed: the key must be in this list, and GetOeffner must have a row
    // for it. If either fails, the click does nothing.
    for (const char* k : g_aVersuchsartenOeffner) {
        if (key != k)
            continue;
        if (FOeffner pfn = GetOeffner(k))
            (this->*pfn)();
        // Stops after the first match, so a key listed twice would still run its opener once.
        break;
    }
}

// The common end of the openers. The order matters: the data go in first, then the status, then
// the result step, which may read what the data step stored, as OeffneOrgan does with item 0 of
// field 19. Either function may be empty and is then skipped; OeffneWBS passes only the data step.
void CForm1View::SchreibeNachOk(int nZeile, CVersuch& versuch, std::string_view key, const std::string& status,
                                const std::function<void(CVersuch&)>& daten,
                                const std::function<void(CVersuch&)>& ergebnis)
{
    if (daten)
        daten(versuch);
    versuch.SetVersuchsartStatusMitDatum(key, status);
    if (ergebnis)
        ergebnis(versuch);
    // Refreshed and saved only after all steps have run, so the row and the stored file both get
    // the data, status and result of the same entry.
    AktualisiereZeile(nZeile);
    SpeichereAlleVersuche();
}

// Both dialogs run under the same key VA_GRUND; the record's material alone decides which one
// opens. No write steps are passed, only the record's address.
void CForm1View::OeffneGrunddaten()
{
    MitFokusVersuch(*this, [this](int nZeile, CVersuch& versuch) {
        const auto gib = [](auto& dlg, CVersuch& v) { dlg.m_pVersuch = &v; }; // the dialog writes field 1 itself
        if (versuch.IstGleisschotter())
            OeffneAuf<CGrunddatenGSDlg>(*this, nZeile, versuch, VA_GRUND, gib);
        else
            OeffneAuf<CGrunddatenDlg>(*this, nZeile, versuch, VA_GRUND, gib);
    });
}

void CForm1View::OeffneKristallisationGS()
{
    OeffneFokus<CKristallisationDlg>(
        *this, VA_GS_KRISTALL,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(13);
            dlg.m_pVersuch = &v;
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(13, dlg.m_strDaten); });
}

namespace
{
// The two long-grain openers differ only in their dialog and key.
template <class TDlg> void OeffneLaenger100Dlg(CForm1View& view, const char* key)
{
    OeffneFokus<TDlg>(
        view, key,
        [](TDlg& dlg, CVersuch& v) {
            dlg.m_strAnforderungszeile = v.GetFeld(5);
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(16);
            // The reference mass is only read here. It belongs to field 18, and the write step
            // below stores nothing but field 16.
            dlg.m_strBezugsmasse = v.GetFeldTeil(18, 2);
            dlg.m_pVersuch = &v;
        },
        [](TDlg& dlg, CVersuch& v) { v.SetFeldDirekt(16, dlg.m_strDaten); });
}
} // namespace

void CForm1View::OeffneLaenger100()
{
    OeffneLaenger100Dlg<CLaenger100Dlg>(*this, VA_100MM);
}

void CForm1View::OeffneLaenger100GS()
{
    OeffneLaenger100Dlg<CLaenger100GSDlg>(*this, VA_GS_LAENGER100);
}

void CForm1View::OeffnePetrographie()
{
    // The data step stores the dialog's text as field 21, while the result step takes result 20
    // from the dialog's model and not from the stored text.
    OeffneFokus<CPetrographieDlg>(
        *this, VA_PETRO,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(21);
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(21, dlg.m_strDaten); },
        [](auto& dlg, CVersuch& v) { v.SetErgebnis(20, dlg.m_modell.Ergebnis()); }); // items 25-32 of field 21
}

void CForm1View::OeffneAlkali()
{
    OeffneFokus<CAlkaliDlg>(
        *this, VA_ALKALI,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_modell.m_strDaten = v.GetAlkaliDaten();
            dlg.m_modell.m_strSiebmassen = v.GetFeldTeil(27, 0);
            // The requirement entry is handed over whole, unlike in the openers that cut item 1
            // out of it with StrGetFeld. Like the sieve masses from field 27, it is not written
            // back here.
            dlg.m_modell.m_strAnforderung = v.GetNebenpruefung(VA_ALKALI);
        },
        [](auto& dlg, CVersuch& v) { v.SetAlkaliDaten(dlg.m_modell.m_strDaten); });
}

// Tells whether one of the given rows holds the test now out at the sieve program. Records are
// compared by address, so another test with equal contents does not count. On a hit the answer is
// that of CheckSiebprogrammAktiv.
bool CForm1View::PruefeSiebVersuch(const std::vector<int>& aZeilen)
{
    CZelvoApp* app = ZelvoApp();
    // The pointer alone proves nothing: OeffneSieblinie sets m_pSiebVersuch before it starts the
    // program, and the flag only once the start has succeeded.
    if (!app || !app->m_bSiebprogrammAktiv || !app->m_pSiebVersuch)
        return false;
    // the read-back would overwrite what changed meanwhile
    for (int z : aZeilen)
        if (GetVersuch(z) == app->m_pSiebVersuch)
            return app->CheckSiebprogrammAktiv();
    return false;
}

// ---------------------------------------------------------------------------------------
// Panel commands

void CForm1View::OnZugehoerigeAuswaehlen()
{
    const int n = GetAnzahlZeilen();
    const CVersuch* pBezug = nullptr;
    for (int z = 0; z < n; ++z)
        if (const CVersuch* p = GetVersuch(z); p && p->m_bAusgewaehlt)
            pBezug = p; // the last one wins
    if (!pBezug)
        return;
    const std::string siebe = pBezug->GetFeldTeil(6, 0);
    // Without this check, an empty item would match every test that has no sieve entry either.
    if (siebe.empty())
        return;
    const std::string werk = pBezug->GetFeldTeil(1, 16) + pBezug->GetFeldTeil(1, 15);
    // Only adds to the selection and clears nothing. With rows 2 and 5 selected, row 5 is the
    // reference; row 2 stays selected even if its sieves or plant items differ.
    for (int z = 0; z < n; ++z) {
        const CVersuch* p = GetVersuch(z);
        if (p && p->GetFeldTeil(6, 0) == siebe && p->GetFeldTeil(1, 16) + p->GetFeldTeil(1, 15) == werk)
            m_pListe->SetAuswahl(z, true);
    }
}

void CForm1View::OnDatensicherungHinweis()
{
    if (!ZelvoApp())
        return;
    CEinstellungen& e = Einstellungen();
    // Only the value 1 counts as checked; any other state is stored as 0.
    const int nNeu = IsDlgButtonChecked(IDC_DATENSICHERUNG_CHECK) == 1 ? 1 : 0;
    // The settings are written only when the value really changed, but the controls are laid out
    // again in either case.
    if (nNeu != e.m_bNoDatasaveInfo) {
        e.m_bNoDatasaveInfo = nNeu;
        e.Speichern();
    }
    OrdneSteuerelementeAn();
}

void CForm1View::OnPanelUmschalten()
{
    static const int kPanel[] = {IDC_NEUE_PRUEFNUMMER,  IDC_LOESCHEN,   IDC_ZEITRAUMSTATISTIK,
                                 IDC_MATERIALSTATISTIK, IDC_MISCHMODUL, IDC_VERSUCHSARTEN};
    m_bPanel = !m_bPanel;
    SetDlgItemText(IDC_PANEL, m_bPanel ? "<" : ">");
    // Drops the handler of the previous switch. Without this the connections would pile up, and a
    // timeout after opening would also run the handlers left from earlier clicks.
    m_timerPanel.disconnect(this);
    if (!m_bPanel) {
        // Closing hides the controls at once and lays out the rest when the timer fires. Opening
        // goes the other way round: the layout comes first and the controls appear at the timeout.
        for (int nID : kPanel)
            ShowDlgItem(nID, SW_HIDE);
        connect(&m_timerPanel, &QTimer::timeout, this, [this] { OrdneSteuerelementeAn(); });
    } else {
        OrdneSteuerelementeAn();
        connect(&m_timerPanel, &QTimer::timeout, this, [this] {
            for (int nID : kPanel)
                ShowDlgItem(nID, SW_SHOW);
        });
    }
    // Starting a running timer restarts it, so after quick clicks only the last direction is
    // carried out.
    m_timerPanel.start();
}
