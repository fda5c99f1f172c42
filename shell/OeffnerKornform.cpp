// Openers of crushed surfaces, particle shape and flakiness: each runs its dialog on the
// focused test and, after OK, writes the field, the status and the summary items the report
// tables read (through the common write-back).
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/Form1View.h"
#include "testentry/PlattigkeitDlg.h"

void CForm1View::OeffnePlattigkeit()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CPlattigkeitDlg dlg(this);
    dlg.m_nIconID = 9215;
    dlg.m_pVersuch = pVersuch;
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(23);
    dlg.m_strAnforderung = StrGetFeld(pVersuch->GetNebenpruefung(VA_PLATT), '|', 1);
    dlg.m_strRueckstand80 = pVersuch->GetFeldTeil(23, 11);
    dlg.m_strDurchgang4 = pVersuch->GetFeldTeil(23, 12);
    if (dlg.DoModal() != IDOK)
        return;
    SchreibeNachOk(
        nZeile, *pVersuch, VA_PLATT, dlg.m_strStatus,
        [&](CVersuch& v) {
            v.SetFeldDirekt(23, dlg.m_strDaten);
            v.SetFeldTeil(23, 9, dlg.m_strAnforderung);
            v.SetFeldTeil(23, 11, dlg.m_strRueckstand80);
            v.SetFeldTeil(23, 12, dlg.m_strDurchgang4);
            v.SetErgebnis(11, CPlattigkeitModell::Ergebnis(dlg.m_strFI, dlg.m_strStatus));
        },
        [&](CVersuch& v) {
            v.SetFeldTeil(23, 10,
                          CPlattigkeitModell::Zusammenfassung(dlg.m_strFI, dlg.m_strAnforderung, dlg.m_strStatus));
        });
}
