// Administration commands of the main view: deleting the selected tests, saving all tests,
// the material-definition editor, the customer administration, and taking the material
// definitions of the selected tests over into material_def.dat.
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Dienste.h"
#include "records/KundenDlg.h"
#include "records/MaterialDatei.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/ansicht/TestListeModell.h"

#include <algorithm>
#include <set>

namespace
{
// The id of a material definition text: part 0 of its second group in braces.
std::string MaterialID(const std::string& definition)
{
    return StrGetFeld(StrGetGeklammert(definition, "{", "}", 1), '|', 0);
}
} // namespace

void CForm1View::OnLoeschen()
{
    if (SiebprogrammAktiv())
        return;
    std::vector<int> aAuswahl = GetAusgewaehlteZeilen();
    const int n = int(aAuswahl.size());
    if (n == 0)
        return;
    if (n == 1)
        GetListe()->scrollTo(GetListe()->model()->index(aAuswahl.front(), 0));
    const std::string frage =
        TranslateMsg(5171, "Sie haben Datensätze markiert.\nSollen diese unwiderruflich gelöscht werden?") + " (" +
        ZahlText(n) + ")";
    if (ZMessageBox(frage, MB_YESNOCANCEL | MB_DEFBUTTON3, this) != IDYES)
        return;

    GetListe()->SetRedraw(false);
    // from the last selected row up, so the rows still to delete keep their indexes
    std::sort(aAuswahl.begin(), aAuswahl.end());
    for (auto it = aAuswahl.rbegin(); it != aAuswahl.rend(); ++it) {
        CVersuch* pVersuch = GetVersuch(*it);
        if (!pVersuch)
            continue;
        if (CZelvoApp* pApp = ZelvoApp()) {
            pApp->m_mapPruefnummern.erase(pVersuch->GetFeldTeil(1, 0));
            pApp->m_mapVersuchIDs.erase(pVersuch->GetFeldTeil(0, 0));
        }
        GetListe()->Modell()->LoescheZeile(*it); // deletes the record too
    }
    GetListe()->SetRedraw(true);
    SpeichereAlleVersuche();
}

void CForm1View::OnAlleSpeichern()
{
    SpeichereAlleVersuche();
}

void CForm1View::OnMaterialdefinitionen()
{
    if (SiebprogrammAktiv())
        return;
    StarteSuitenProgramm("orv_dunk.exe");
}

void CForm1View::OnKundenverwaltung()
{
    CKundenVerwaltungDlg dlg(this);
    dlg.m_nIconID = 9002;
    dlg.DoModal();
    LeseKundenDatei();
}

void CForm1View::OnMaterialdefinitionExtrahieren()
{
    // the sieve program writes its record back on return and would undo a new field 25
    if (SiebprogrammAktiv())
        return;
    std::vector<std::string> bekannte;
    std::string fehler;
    if (!LadeMaterialDefinitionen(bekannte, fehler))
        return;

    bool bGeaendert = false;
    std::vector<std::string> neue;
    std::set<std::string> neueIDs;
    for (int nZeile : GetAusgewaehlteZeilen()) {
        CVersuch* pVersuch = GetVersuch(nZeile);
        if (!pVersuch)
            continue;
        const std::string eigene = pVersuch->GetFeld(25);
        const std::string id = MaterialID(eigene);
        // no id (empty field 25): nothing to compare, and no section row may match it
        if (id.empty())
            continue;
        bool bBekannt = false;
        for (const std::string& definition : bekannte) {
            if (MaterialID(definition) != id)
                continue;
            bBekannt = true;
            if (definition != eigene) {
                pVersuch->SetMaterialdefinition(definition);
                bGeaendert = true;
                break;
            }
        }
        if (!bBekannt && id.find("-DBDBDB-") == std::string::npos && neueIDs.insert(id).second)
            neue.push_back(eigene);
    }
    if (bGeaendert)
        SpeichereAlleVersuche();
    if (neue.empty())
        return;
    const std::string pfad = MaterialDateiPfad();
    if (!FuegeMaterialDefinitionenEin(pfad, neue))
        PfadMeldung(7590, "Die Materialdefinitionen konnten nicht in die Datei\n%s\ngeschrieben werden.", pfad,
                    MB_OK | MB_ICONERROR, this);
}
