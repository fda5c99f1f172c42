// Opener of the recycled-material composition: the built-in crushed-mixture materials enter
// their own constituents, every other material the constituents and targets of its
// "VA_RCZUS" entry.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "testentry/bestand/ZusammRecycDlg.h"

void CForm1View::OeffneZusammRecyc()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    if (pVersuch->IstBkRkRcMaterial()) {
        OeffneZusammRecycDBKG();
        return;
    }
    CZusammRecycDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(15);
    const std::string eintrag = pVersuch->GetNebenpruefung(VA_RCZUS);
    dlg.m_strNamen = StrGetFeld(eintrag, '|', 1);
    dlg.m_strSollwerte = StrGetFeld(eintrag, '|', 2);
    if (dlg.DoModal() != IDOK)
        return;
    SchreibeNachOk(
        nZeile, *pVersuch, VA_RCZUS, dlg.m_strStatus, [&](CVersuch& v) { v.SetFeldDirekt(15, dlg.m_strDaten); },
        [&](CVersuch& v) { v.SetErgebnis(25, dlg.m_strErgebnis + (dlg.m_strStatus == "9" ? "_*" : "")); });
}

void CForm1View::OeffneZusammRecycDBKG()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CZusammRecycDBKGDlg dlg(this);
    dlg.m_bSchotter = 1;
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(15);
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_RCZUS, dlg.m_strStatus,
                       [&](CVersuch& v) { v.SetFeldDirekt(15, dlg.m_strDaten); });
}
