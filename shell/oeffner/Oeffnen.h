#pragma once
// What every test-type opener does around its dialog: find the focused test (nothing without
// one), make the dialog, hand in the record's texts, run it and, only after IDOK, write back
// through the view's common write-back. Each opener keeps only what differs: which dialog,
// what it hands in, what it writes back. Used by the openers of this folder only.
#include "records/Versuch.h"
#include "shell/ansicht/Form1View.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Oeffnen
{
// Nothing handed in, nothing written back but the status (the dialogs that hold the record
// and write their items themselves).
struct SNichts {
    template <class... T> void operator()(T&&...) const {}
};

// The status the dialog judged.
struct SDialogStatus {
    template <class TDlg> const std::string& operator()(const TDlg& dlg) const { return dlg.m_strStatus; }
};

// f(dlg, versuch) as a step of the write-back; none for SNichts.
template <class TDlg, class F> std::function<void(CVersuch&)> Schritt(TDlg& dlg, F& f)
{
    if constexpr (std::is_same_v<F, SNichts>)
        return {};
    else
        return [&dlg, &f](CVersuch& v) { f(dlg, v); };
}

// Runs f(nZeile, versuch) on the focused test; nothing without one.
template <class F> void MitFokusVersuch(CForm1View& view, F&& f)
{
    int nZeile = -1;
    CVersuch* pVersuch = view.GetFokusVersuch(&nZeile);
    if (!pVersuch)
        return;
    f(nZeile, *pVersuch);
}

// Runs dialog TDlg on the test of row nZeile. vorbereiten(dlg, versuch) hands the record's
// texts in before DoModal; after IDOK SchreibeNachOk writes back, in its order,
// daten(dlg, versuch), the status(dlg) of the key and ergebnis(dlg, versuch), then saves.
// A dialog made with the record gets it at construction.
template <class TDlg, class FVorbereiten = SNichts, class FDaten = SNichts, class FErgebnis = SNichts,
          class FStatus = SDialogStatus>
void OeffneAuf(CForm1View& view, int nZeile, CVersuch& versuch, std::string_view key, FVorbereiten vorbereiten = {},
               FDaten daten = {}, FErgebnis ergebnis = {}, FStatus status = {})
{
    auto lauf = [&](TDlg& dlg) {
        vorbereiten(dlg, versuch);
        if (dlg.DoModal() != IDOK)
            return;
        view.SchreibeNachOk(nZeile, versuch, key, status(dlg), Schritt(dlg, daten), Schritt(dlg, ergebnis));
    };
    if constexpr (std::is_constructible_v<TDlg, CVersuch*, CForm1View*>) {
        TDlg dlg(&versuch, &view);
        lauf(dlg);
    } else {
        TDlg dlg(&view);
        lauf(dlg);
    }
}

// The same on the focused test.
template <class TDlg, class FVorbereiten = SNichts, class FDaten = SNichts, class FErgebnis = SNichts,
          class FStatus = SDialogStatus>
void OeffneFokus(CForm1View& view, std::string_view key, FVorbereiten vorbereiten = {}, FDaten daten = {},
                 FErgebnis ergebnis = {}, FStatus status = {})
{
    MitFokusVersuch(view, [&](int nZeile, CVersuch& versuch) {
        OeffneAuf<TDlg>(view, nZeile, versuch, key, vorbereiten, daten, ergebnis, status);
    });
}
} // namespace Oeffnen
