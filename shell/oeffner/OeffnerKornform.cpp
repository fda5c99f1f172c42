// Openers of crushed surfaces, particle shape and flakiness: each runs its dialog on the
// focused test and, after OK, writes the field, the status and the summary items the report
// tables read (through the common write-back).
#include "platform/fenster/UiServices.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "testentry/kornform/BruchDlg.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/PlattigkeitDlg.h"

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

void CForm1View::OeffneKornform()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    const std::string material = pVersuch->GetFeld(25);
    const std::string eintrag = GetNebenpruefungAusText(material, VA_KORNF);
    bool bEinfach = StrGetFeld(eintrag, '|', 2) == "0";
    if (eintrag.empty())
        bEinfach = ZMessageBox("Einfachen Kornform Dialog testen (sonst Standard Dialog) ?\n",
                               MB_YESNO | MB_ICONQUESTION) == IDYES;
    if (!bEinfach) {
        CKornformSDMDlg dlg(pVersuch, this);
        dlg.m_nIconID = 9214;
        dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
        dlg.m_strDaten = pVersuch->GetFeld(12);
        dlg.m_strMaterialText = material;
        if (dlg.DoModal() != IDOK)
            return;
        SchreibeNachOk(
            nZeile, *pVersuch, VA_KORNF, dlg.m_strStatus, [&](CVersuch& v) { v.SetFeldDirekt(12, dlg.m_strDaten); },
            [&](CVersuch& v) {
                if (dlg.m_strStatus == "8" || dlg.m_strStatus == "9") {
                    for (int i = 0; i < CKornformSDMModell::ANZ_ZEILEN; ++i)
                        v.SetFeldTeil(4, 9 + i, CKornformSDMModell::FraktionsZeile(dlg.m_strDaten, i));
                    v.SetFeldTeil(4, 24, CKornformSDMModell::KennzahlZeile(dlg.m_strDaten));
                }
                v.SetErgebnis(10, StrGetFeld(dlg.m_strDaten, '|', 13));
            });
        return;
    }
    CKornformSDMEinfachDlg dlg(this);
    dlg.m_nIconID = 9214;
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(12);
    dlg.m_strMaterialText = material;
    if (dlg.DoModal() != IDOK)
        return;
    SchreibeNachOk(
        nZeile, *pVersuch, VA_KORNF, dlg.m_strStatus, [&](CVersuch& v) { v.SetFeldDirekt(12, dlg.m_strDaten); },
        [&](CVersuch& v) {
            v.SetFeldTeil(4, 24, CKornformEinfachModell::Zusammenfassung(dlg.m_strDaten, dlg.m_strStatus));
            v.SetErgebnis(10, CKornformEinfachModell::Ergebnis(dlg.m_strDaten, dlg.m_strStatus));
        });
}

namespace
{
// Hands the ballast and crushed-mixture dialogs what they read.
template <class TDlg> void Uebergib(TDlg& dlg, CVersuch* pVersuch, int nFeld)
{
    dlg.m_pVersuch = pVersuch;
    dlg.m_strAnforderungszeile = pVersuch->GetFeld(5);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(nFeld);
}
} // namespace

void CForm1View::OeffneKornformGS()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    auto speichere = [&](const std::string& daten, const std::string& status,
                         const std::function<void(CVersuch&)>& ergebnis) {
        SchreibeNachOk(nZeile, *pVersuch, VA_GS_KORNFORM, status,
                       [&](CVersuch& v) { v.SetFeldDirekt(12, daten); }, ergebnis);
    };
    if (pVersuch->IstGleisschotter()) {
        CKornformGleisschotterDlg dlg(this);
        Uebergib(dlg, pVersuch, 12);
        if (dlg.DoModal() == IDOK)
            speichere(dlg.m_strDaten, dlg.m_strStatus, {});
    } else if (pVersuch->IstBkRkRcMaterial()) {
        CKornformDlg dlg(this);
        Uebergib(dlg, pVersuch, 12);
        if (dlg.DoModal() == IDOK)
            speichere(dlg.m_strDaten, dlg.m_strStatus, [&](CVersuch& v) {
                v.SetFeldTeil(4, 2, CKornformBKModell::Zusammenfassung(dlg.m_strDaten, dlg.m_strStatus));
            });
    }
}

void CForm1View::OeffnePlattigkeitGS()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CPlattigkeitGleisschotterDlg dlg(this);
    Uebergib(dlg, pVersuch, 23);
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_GS_PLATTIGKEIT, dlg.m_strStatus,
                       [&](CVersuch& v) { v.SetFeldDirekt(23, dlg.m_strDaten); });
}

void CForm1View::OeffneBruchflaechigkeit()
{
    int nZeile = -1;
    CVersuch* pVersuch = GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    CGeo_b_BruchflaechigkeitDlg dlg(pVersuch, this); // writes field 20 and field 10 item 13 itself
    if (dlg.DoModal() == IDOK)
        SchreibeNachOk(nZeile, *pVersuch, VA_BRUCH, dlg.m_strStatus);
}
