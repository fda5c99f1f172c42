// Openers of crushed surfaces, particle shape and flakiness: each runs its dialog on the
// focused test and, after OK, writes the field, the status and the summary items the report
// tables read (through the common write-back).
#include "platform/fenster/UiServices.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/Form1View.h"
#include "shell/oeffner/Oeffnen.h"
#include "testentry/kornform/BruchDlg.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/PlattigkeitDlg.h"

using namespace Oeffnen;

void CForm1View::OeffnePlattigkeit()
{
    OeffneFokus<CPlattigkeitDlg>(
        *this, VA_PLATT,
        [](auto& dlg, CVersuch& v) {
            dlg.m_nIconID = 9215;
            dlg.m_pVersuch = &v;
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(23);
            // Items count from 0, so this is the second part of the material's entry. It is taken
            // afresh from the entry at each opening, not from item 9 of field 23, where the write
            // step stores it.
            dlg.m_strAnforderung = StrGetFeld(v.GetNebenpruefung(VA_PLATT), '|', 1);
            dlg.m_strRueckstand80 = v.GetFeldTeil(23, 11);
            dlg.m_strDurchgang4 = v.GetFeldTeil(23, 12);
        },
        [](auto& dlg, CVersuch& v) {
            // The whole field has to be written first. Items 9, 11 and 12 lie inside field 23, and
            // storing the dialog's text after them would overwrite them.
            v.SetFeldDirekt(23, dlg.m_strDaten);
            v.SetFeldTeil(23, 9, dlg.m_strAnforderung);
            v.SetFeldTeil(23, 11, dlg.m_strRueckstand80);
            v.SetFeldTeil(23, 12, dlg.m_strDurchgang4);
            v.SetErgebnis(11, CPlattigkeitModell::Ergebnis(dlg.m_strFI, dlg.m_strStatus));
        },
        [](auto& dlg, CVersuch& v) {
            // Item 10 is part of field 23 too, so it is set in the result step, which runs after
            // the data step has replaced the field.
            v.SetFeldTeil(23, 10,
                          CPlattigkeitModell::Zusammenfassung(dlg.m_strFI, dlg.m_strAnforderung, dlg.m_strStatus));
        });
}

void CForm1View::OeffneKornform()
{
    MitFokusVersuch(*this, [this](int nZeile, CVersuch& versuch) {
        // Kept as a local copy because the hand-over function below captures it by reference; it
        // lives until the chosen dialog has finished.
        const std::string material = versuch.GetFeld(25);
        const std::string eintrag = GetNebenpruefungAusText(material, VA_KORNF);
        // Only an exact "0" in item 2 selects the simple dialog. An entry with another value or
        // with no such item leads to the standard one.
        bool bEinfach = StrGetFeld(eintrag, '|', 2) == "0";
        // The user is asked only when the material has no entry for this test at all. Yes opens
        // the simple dialog, any other answer the standard one.
        if (eintrag.empty())
            bEinfach = ZMessageBox("Einfachen Kornform Dialog testen (sonst Standard Dialog) ?\n",
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
        // both dialogs read the same and keep their data in field 12
        const auto gib = [&material](auto& dlg, CVersuch& v) {
            dlg.m_nIconID = 9214;
            dlg.m_strPruefNr = v.GetFeldTeil(1, 0);
            dlg.m_strDaten = v.GetFeld(12);
            dlg.m_strMaterialText = material;
        };
        const auto daten = [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(12, dlg.m_strDaten); };
        if (!bEinfach) {
            OeffneAuf<CKornformSDMDlg>(*this, nZeile, versuch, VA_KORNF, gib, daten, [](auto& dlg, CVersuch& v) {
                // Page A's rows follow the verdict: a test that is no longer judged (a limit
                // that gives no verdict) keeps no row of an earlier "ja" or "nein".
                const bool bGeurteilt = dlg.m_strStatus == "8" || dlg.m_strStatus == "9";
                // Row i goes to item 9 + i of field 4, so row 0 lands in item 9 and row 1 in item
                // 10. Without a verdict, a filled item is emptied and an empty one is left alone,
                // so nothing is written just to store an empty text.
                for (int i = 0; i < CKornformSDMModell::ANZ_ZEILEN; ++i)
                    if (bGeurteilt || !v.GetFeldTeil(4, 9 + i).empty())
                        v.SetFeldTeil(4, 9 + i, bGeurteilt ? CKornformSDMModell::FraktionsZeile(dlg.m_strDaten, i) : std::string());
                // The same rule for the single summary row in item 24, which the simple dialog
                // fills as well.
                if (bGeurteilt || !v.GetFeldTeil(4, 24).empty())
                    v.SetFeldTeil(4, 24, bGeurteilt ? CKornformSDMModell::KennzahlZeile(dlg.m_strDaten) : std::string());
                // Result 10 is set with or without a verdict, from item 13 of the dialog's text.
                v.SetErgebnis(10, StrGetFeld(dlg.m_strDaten, '|', 13));
            });
            return;
        }
        OeffneAuf<CKornformSDMEinfachDlg>(*this, nZeile, versuch, VA_KORNF, gib, daten, [](auto& dlg, CVersuch& v) {
            // Unlike the standard dialog's step, this one writes item 24 on every OK and leaves
            // the wording for each status to the model, which receives the status along with the
            // data.
            v.SetFeldTeil(4, 24, CKornformEinfachModell::Zusammenfassung(dlg.m_strDaten, dlg.m_strStatus));
            v.SetErgebnis(10, CKornformEinfachModell::Ergebnis(dlg.m_strDaten, dlg.m_strStatus));
        });
    });
}

namespace
{
// Hands the ballast and crushed-mixture dialogs what they read.
template <class TDlg> void Uebergib(TDlg& dlg, CVersuch* pVersuch, int nFeld)
{
    // The record pointer is used at once and must not be null; the callers pass the address of a
    // reference. Only nFeld differs between them: 12 for the particle shape, 23 for the flakiness.
    dlg.m_pVersuch = pVersuch;
    dlg.m_strAnforderungszeile = pVersuch->GetFeld(5);
    dlg.m_strPruefNr = pVersuch->GetFeldTeil(1, 0);
    dlg.m_strDaten = pVersuch->GetFeld(nFeld);
}
} // namespace

void CForm1View::OeffneKornformGS()
{
    MitFokusVersuch(*this, [this](int nZeile, CVersuch& versuch) {
        const auto gib = [](auto& dlg, CVersuch& v) { Uebergib(dlg, &v, 12); };
        const auto daten = [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(12, dlg.m_strDaten); };
        // Ballast is tested first, so a record that met both conditions would get the ballast
        // dialog. A material that meets neither opens nothing and changes nothing.
        if (versuch.IstGleisschotter()) {
            OeffneAuf<CKornformGleisschotterDlg>(*this, nZeile, versuch, VA_GS_KORNFORM, gib, daten);
        } else if (versuch.IstBkRkRcMaterial()) {
            OeffneAuf<CKornformDlg>(*this, nZeile, versuch, VA_GS_KORNFORM, gib, daten, [](auto& dlg, CVersuch& v) {
                // Only the crushed-mixture branch fills a report item, item 2 of field 4. The
                // ballast branch stores field 12 and passes no result step.
                v.SetFeldTeil(4, 2, CKornformBKModell::Zusammenfassung(dlg.m_strDaten, dlg.m_strStatus));
            });
        }
    });
}

void CForm1View::OeffnePlattigkeitGS()
{
    // Uses the same field 23 as OeffnePlattigkeit, but stores only the dialog's text, without
    // setting single items or a result.
    OeffneFokus<CPlattigkeitGleisschotterDlg>(
        *this, VA_GS_PLATTIGKEIT, [](auto& dlg, CVersuch& v) { Uebergib(dlg, &v, 23); },
        [](auto& dlg, CVersuch& v) { v.SetFeldDirekt(23, dlg.m_strDaten); });
}

void CForm1View::OeffneBruchflaechigkeit()
{
    // the dialog holds the record and writes field 20 and field 10 item 13 itself
    OeffneFokus<CGeo_b_BruchflaechigkeitDlg>(*this, VA_BRUCH);
}
