// Opener of the recycled-material composition: the built-in crushed-mixture materials enter
// their own constituents, every other material the constituents and targets of its
// "VA_RCZUS" entry.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "shell/oeffner/Oeffnen.h"
#include "testentry/bestand/ZusammRecycDlg.h"

using namespace Oeffnen;

void CForm1View::OeffneZusammRecyc()
{
    MitFokusVersuch(*this, [this](int nZeile, CVersuch& versuch) {
        // The called opener takes no record; it goes by the focused test again, which is the one
        // held here. The return keeps the second dialog from opening after it.
        if (versuch.IstBkRkRcMaterial()) {
            OeffneZusammRecycDBKG();
            return;
        }
        OeffneAuf<CZusammRecycDlg>(
            *this, nZeile, versuch, VA_RCZUS,
            [](auto& dlg, CVersuch& v) {
                dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
                dlg.m_strDaten = v.GetFeld(15);
                const std::string eintrag = v.GetNebenpruefung(VA_RCZUS);
                // Names and targets come from the material's entry at each opening and are only
                // read; the write step stores field 15 alone.
                dlg.m_strNamen = StrGetFeld(eintrag, '|', 1);
                dlg.m_strSollwerte = StrGetFeld(eintrag, '|', 2);
            },
            [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(15, dlg.m_strDaten); },
            [](auto& dlg, CVersuch& v) {
                // Status "9" marks the result with a suffix: "12" is stored as "12_*", while with
                // any other status it stays "12".
                v.SetErgebnis(25, dlg.m_strErgebnis + (dlg.m_strStatus == "9" ? "_*" : ""));
            });
    });
}

void CForm1View::OeffneZusammRecycDBKG()
{
    // Shares key VA_RCZUS and field 15 with the general dialog, but passes no result step, so
    // result 25 is not set here.
    OeffneFokus<CZusammRecycDBKGDlg>(
        *this, VA_RCZUS,
        [](auto& dlg, CVersuch& v) {
            dlg.m_bSchotter = 1;
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(15);
        },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(15, dlg.m_strDaten); });
}
