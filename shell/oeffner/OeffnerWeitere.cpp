// Openers of the smaller side tests (water content, sand equivalent, flow coefficient,
// organic matter, particle density, ...): each runs its dialog on the focused test and, after
// OK, writes the items, the status, the result summary and the report-table rows through the
// common write-back, all before the save.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "testentry/bestand/OrganDlg.h"
#include "testentry/bestand/SandEqDlg.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/RohdichteDlg.h"
#include "testentry/dichte/WasseraufnahmeDlg.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gleisschotter/ReinheitDlg.h"
#include "testentry/gleisschotter/UmweltDlg.h"

void CForm1View::OeffneWassergehalt()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CWassergehaltDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    const std::string feld17 = pVersuch->GetFeld(17);
    if (!feld17.empty())
        dlg.m_modell.Lies(feld17);
    else
        dlg.m_modell.m_strAnforderung = StrGetFeld(pVersuch->GetNebenpruefung(VA_WASSERG), '|', 1);
    if (dlg.DoModal() != IDOK)
        return;
    const CWassergehaltModell& m = dlg.m_modell;
    SchreibeNachOk(
        nZeile, *pVersuch, VA_WASSERG, dlg.m_strStatus,
        [&](CVersuch& v) {
            v.SetFeldTeil(17, 0, m.m_strWasser);
            v.SetErgebnis(14, m.Ergebnis());
            v.SetFeldTeil(17, 1, m.m_strAnforderung);
            v.SetFeldTeil(17, 4, m.m_strNass);
            v.SetFeldTeil(17, 5, m.m_strTrocken);
        },
        // the report row goes into the same save
        [&](CVersuch& v) { v.SetFeldTeil(17, 3, m.Zeile()); });
}

void CForm1View::OeffneSandaequivalent()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CDlgSandEq dlg(pVersuch, this); // stores field 31 itself on OK
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_SANDEQ, dlg.m_strStatus);
}

void CForm1View::OeffneFliesskoeffizient()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CFliesskoefizientDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    const std::string feld13 = pVersuch->GetFeld(13);
    if (!feld13.empty())
        dlg.m_modell.Lies(feld13);
    else
        dlg.m_modell.m_strAnforderung = StrGetFeld(pVersuch->GetNebenpruefung(VA_FLIESSK), '|', 1);
    if (dlg.DoModal() != IDOK)
        return;
    const std::string daten = dlg.m_modell.Daten(feld13);
    SchreibeNachOk(
        nZeile, *pVersuch, VA_FLIESSK, dlg.m_strStatus,
        [&](CVersuch& v) {
            for (int i : {0, 1, 2, 3, 4, 5, 6, 9, 11})
                v.SetFeldTeil(13, i, StrGetFeld(daten, '|', i));
            v.SetErgebnis(12, dlg.m_modell.Ergebnis());
        },
        // the report rows go into the same save
        [&](CVersuch& v) {
            v.SetFeldTeil(13, 8, StrGetFeld(daten, '|', 8));
            v.SetFeldTeil(13, 10, StrGetFeld(daten, '|', 10));
        });
}

void CForm1View::OeffneOrgan()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    COrganUrsprungSDMDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(19);
    if (dlg.DoModal() != IDOK)
        return;
    // nothing is judged: the status only says the test was entered
    SchreibeNachOk(
        nZeile, *pVersuch, VA_ORGAN, "1", [&](CVersuch& v) { v.SetFeldDirekt(19, dlg.m_strDaten); },
        [&](CVersuch& v) { v.SetErgebnis(15, v.GetFeldTeil(19, 0)); });
}

void CForm1View::OeffneRohdichte()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CRohdichte dlg(this);
    dlg.m_pVersuch = pVersuch; // writes its items of field 26 itself on OK
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_ROHDI, dlg.m_strStatus);
}

void CForm1View::OeffneReinheitGS()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CReinheitGSDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(14);
    dlg.m_modell.m_strBezugsmasse = pVersuch->GetFeldTeil(18, 2);
    dlg.m_pVersuch = pVersuch;
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_GS_REINHEIT, dlg.m_strStatus,
                       [&](CVersuch& v) { v.SetFeldDirekt(14, dlg.m_strDaten); });
}

void CForm1View::OeffneUmweltGS()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CUmweltvertraeglichkeitDlg dlg(this);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(22);
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_GS_UMWELT, dlg.m_strStatus,
                       [&](CVersuch& v) { v.SetFeldDirekt(22, dlg.m_strDaten); });
}

void CForm1View::OeffneWasseraufnahmeGS()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CWasseraufnahmeDlg dlg(this);
    dlg.m_pVersuch = pVersuch;
    dlg.m_strDaten = pVersuch->GetFeld(17);
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_GS_WASSER, dlg.m_strStatus,
                       [&](CVersuch& v) { v.SetFeldDirekt(17, dlg.m_strDaten); });
}
