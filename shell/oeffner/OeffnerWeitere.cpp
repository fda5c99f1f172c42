// Openers of the smaller side tests (water content, sand equivalent, flow coefficient,
// organic matter, particle density, ...): each runs its dialog on the focused test and, after
// OK, writes the items, the status, the result summary and the report-table rows through the
// common write-back, all before the save.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "shell/oeffner/Oeffnen.h"
#include "testentry/bestand/OrganDlg.h"
#include "testentry/bestand/SandEqDlg.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/RohdichteDlg.h"
#include "testentry/dichte/WasseraufnahmeDlg.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gleisschotter/ReinheitDlg.h"
#include "testentry/gleisschotter/UmweltDlg.h"

using namespace Oeffnen;

void CForm1View::OeffneWassergehalt()
{
    OeffneFokus<CWassergehaltDlg>(
        *this, VA_WASSERG,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            const std::string feld17 = v.GetFeld(17);
            if (!feld17.empty())
                dlg.m_modell.Lies(feld17);
            else
                dlg.m_modell.m_strAnforderung = StrGetFeld(v.GetNebenpruefung(VA_WASSERG), '|', 1);
        },
        [](auto& dlg, CVersuch& v) {
            const CWassergehaltModell& m = dlg.m_modell;
            v.SetFeldTeil(17, 0, m.m_strWasser);
            v.SetErgebnis(14, m.Ergebnis());
            v.SetFeldTeil(17, 1, m.m_strAnforderung);
            v.SetFeldTeil(17, 4, m.m_strNass);
            v.SetFeldTeil(17, 5, m.m_strTrocken);
        },
        // the report row goes into the same save
        [](auto& dlg, CVersuch& v) { v.SetFeldTeil(17, 3, dlg.m_modell.Zeile()); });
}

void CForm1View::OeffneSandaequivalent()
{
    OeffneFokus<CDlgSandEq>(*this, VA_SANDEQ); // holds the record and stores field 31 itself on OK
}

void CForm1View::OeffneFliesskoeffizient()
{
    std::string feld13; // as the dialog was opened
    OeffneFokus<CFliesskoefizientDlg>(
        *this, VA_FLIESSK,
        [&feld13](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            feld13 = v.GetFeld(13);
            if (!feld13.empty())
                dlg.m_modell.Lies(feld13);
            else
                dlg.m_modell.m_strAnforderung = StrGetFeld(v.GetNebenpruefung(VA_FLIESSK), '|', 1);
        },
        [&feld13](auto& dlg, CVersuch& v) {
            const std::string daten = dlg.m_modell.Daten(feld13);
            for (int i : {0, 1, 2, 3, 4, 5, 6, 9, 11})
                v.SetFeldTeil(13, i, StrGetFeld(daten, '|', i));
            v.SetErgebnis(12, dlg.m_modell.Ergebnis());
        },
        // the report rows go into the same save
        [&feld13](auto& dlg, CVersuch& v) {
            const std::string daten = dlg.m_modell.Daten(feld13);
            v.SetFeldTeil(13, 8, StrGetFeld(daten, '|', 8));
            v.SetFeldTeil(13, 10, StrGetFeld(daten, '|', 10));
        });
}

void CForm1View::OeffneOrgan()
{
    OeffneFokus<COrganUrsprungSDMDlg>(
        *this, VA_ORGAN,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(19);
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(19, dlg.m_strDaten); },
        [](auto&, CVersuch& v) { v.SetErgebnis(15, v.GetFeldTeil(19, 0)); },
        // nothing is judged: the status only says the test was entered
        [](auto&) { return std::string("1"); });
}

void CForm1View::OeffneRohdichte()
{
    OeffneFokus<CRohdichte>(*this, VA_ROHDI, [](auto& dlg, CVersuch& v) {
        dlg.m_pVersuch = &v; // writes its items of field 26 itself on OK
    });
}

void CForm1View::OeffneReinheitGS()
{
    OeffneFokus<CReinheitGSDlg>(
        *this, VA_GS_REINHEIT,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(14);
            dlg.m_modell.m_strBezugsmasse = v.GetFeldTeil(18, 2);
            dlg.m_pVersuch = &v;
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(14, dlg.m_strDaten); });
}

void CForm1View::OeffneUmweltGS()
{
    OeffneFokus<CUmweltvertraeglichkeitDlg>(
        *this, VA_GS_UMWELT,
        [](auto& dlg, CVersuch& v) {
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(22);
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(22, dlg.m_strDaten); });
}

void CForm1View::OeffneWasseraufnahmeGS()
{
    OeffneFokus<CWasseraufnahmeDlg>(
        *this, VA_GS_WASSER,
        [](auto& dlg, CVersuch& v) {
            dlg.m_pVersuch = &v;
            dlg.m_strDaten = v.GetFeld(17);
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(17, dlg.m_strDaten); });
}
