#include "shell/neu/NeuBefehle.h"

#include "platform/fenster/Befehle.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/neu/NeuDlg.h"
#include "shell/neu/NeuVersuch.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace
{
// Text id of the refusal of a new test without a configured plant.
constexpr UINT IDS_KEIN_WERK = 6960;

// The new row goes in before the given row, which loses its selection, and then takes its
// place in the sort order the header shows; it becomes selected and focused.
void FuegeAlsAuswahlEin(CForm1View& view, int nZeile, CVersuch* pVersuch)
{
    CExListCtrl* pListe = view.GetListe();
    if (nZeile >= 0)
        pListe->SetAuswahl(nZeile, false);
    else
        nZeile = 0;
    view.FuegeVersuchEin(nZeile, pVersuch);
    pListe->SetAuswahl(nZeile, true);
    pListe->SetFokusZeile(nZeile);
    view.OrdneNeueZeilenEin();
    view.AktualisiereAuswahlSofort();
}
} // namespace

void CForm1View::OnNeuePruefnummer()
{
    CZelvoApp* pApp = ZelvoApp();
    if (!pApp || SiebprogrammAktiv())
        return;
    if (pApp->m_strBetreiberNr.empty() && pApp->m_strWerkNr.empty()) {
        ZMessageBox(TranslateMsg(IDS_KEIN_WERK, "Es ist kein Werk eingerichtet.\n"
                                                "Ohne Betreiber- und Werksnummer können keine neuen Prüfungen "
                                                "angelegt werden."),
                    MB_OK | MB_ICONSTOP, this, "Error");
        return;
    }
    auto pVersuch = std::make_unique<CVersuch>();
    CNeuDlg dlg(this);
    dlg.m_pVersuch = pVersuch.get();
    dlg.m_nIconID = 1174; // names no command: the dialog shows no picture
    if (dlg.DoModal() != IDOK)
        return;
    FuegeNeuePruefungEin(*this, pVersuch.release());
}

void FuegeNeuePruefungEin(CForm1View& view, CVersuch* pVersuch)
{
    // the status list first, so the row and the test-type boxes show it as it comes in
    pVersuch->InitStatusliste();
    FuegeAlsAuswahlEin(view, view.GetListe()->GetFokusZeile(), pVersuch);
    view.SpeichereAlleVersuche();
}

void CForm1View::OnMaterialNeuZuordnen()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CNeuDlg dlg(this);
    dlg.m_pVersuch = pVersuch;
    dlg.m_nIconID = ID_MATERIAL_NEU_ZUORDNEN;
    if (dlg.DoModal() == IDOK)
        AktualisiereZeile(nZeile);
}

void CForm1View::OnDuplizieren()
{
    int nZeile = -1;
    CVersuch* pQuelle = GetFokusVersuch(&nZeile);
    if (!pQuelle)
        return;
    CDublizierenDlg dlg(this);
    dlg.m_strPrefix = Pruefnummernprefix(pQuelle->GetFeldTeil(1, 16), pQuelle->GetFeldTeil(1, 15));
    dlg.m_nIconID = ID_DUPLIZIEREN;
    if (dlg.DoModal() != IDOK)
        return;
    static const std::map<std::string, std::string> keine;
    const std::string id =
        ErzeugeVersuchsID(dlg.m_strPrefix, Uhr().Jetzt(), ZelvoApp() ? ZelvoApp()->m_mapVersuchIDs : keine);
    FuegeAlsAuswahlEin(*this, nZeile,
                       ErzeugeDuplikat(*pQuelle, dlg.m_strPrefix, dlg.m_strPruefnummer, id, GetHeuteText()));
}

QMenu* ErzeugeKontextmenue(CForm1View& view)
{
    auto* pMenu = new QMenu(&view);
    BefehlsRegister().AktualisiereZustaende();
    for (UINT nID : {ID_DUPLIZIEREN, ID_MATERIAL_NEU_ZUORDNEN})
        if (QAction* pAction = BefehlsRegister().Action(nID))
            pMenu->addAction(pAction);
    return pMenu;
}

void InstalliereKontextmenue()
{
    CForm1View::Hooks().fnKontextmenue = [](CForm1View& view, int, int x, int y) {
        std::unique_ptr<QMenu> pMenu(ErzeugeKontextmenue(view));
        pMenu->exec(QPoint(x, y));
    };
}
