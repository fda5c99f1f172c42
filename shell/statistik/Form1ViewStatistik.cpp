// The statistics commands of the main view: the panel buttons 1034 (Zeitraumstatistik) and
// 1035 (Materialstatistik), 9003 (Statistikverwaltung) and 9013 (Einstellungen für
// Statistiken).
#include "shell/ansicht/Form1View.h"

#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/TestListe.h"
#include "shell/statistik/EinstellungenStatistikenDlg.h"
#include "shell/statistik/StatistikDlg.h"
#include "shell/statistik/StatistikExport.h"

#include <algorithm>

namespace
{
// Pairs each row's test with its selection mark in view order, so a list index is also a row
// number. GetAuswahlZeitraum relies on this when it reads or moves the row index. A negative row
// count becomes 0 before it is used as a size, and selected rows outside the range are skipped.
CStatistikListe Liste(const CForm1View& view)
{
    const int n = view.GetAnzahlZeilen();
    std::vector<char> aAusgewaehlt(size_t(std::max(n, 0)), 0);
    for (int z : view.GetAusgewaehlteZeilen())
        if (z >= 0 && z < n)
            aAusgewaehlt[size_t(z)] = 1;
    CStatistikListe liste;
    liste.reserve(aAusgewaehlt.size());
    for (int z = 0; z < n; ++z)
        liste.push_back({view.GetVersuch(z), aAusgewaehlt[size_t(z)] != 0});
    return liste;
}

// Common path of both commands: without a test in the focused row nothing opens. The list is taken
// before the dialog, so the proposed period and the later export work on the same rows and marks.
void Statistik(CForm1View& view, bool bMaterial)
{
    int nZeile = -1;
    CVersuch* pAktuell = view.GetFokusVersuch(&nZeile);
    if (!pAktuell)
        return;
    const CStatistikListe liste = Liste(view);

    CStatistikDlg dlg(&view);
    GetAuswahlZeitraum(liste, nZeile, dlg.m_strDatumVon, dlg.m_strDatumBis);
    // The dialog splits this at '|' and copies parts 1 and 3, the two numbers, into the selection
    // text, so the order 18, 16, 17, 15 must stay.
    dlg.m_strBetreiberWerk = pAktuell->GetFeldTeil(1, 18) + "|" + pAktuell->GetFeldTeil(1, 16) + "|" +
                             pAktuell->GetFeldTeil(1, 17) + "|" + pAktuell->GetFeldTeil(1, 15);
    if (bMaterial) {
        dlg.m_strMaterialText = pAktuell->GetFeldTeil(18, 0) + "  (" + pAktuell->GetFeldTeil(30, 3) + ")";
        std::string siebturm = pAktuell->GetFeldTeil(6, 0);
        StrReplace(siebturm, ";", ", ");
        dlg.m_strSiebturm = siebturm;
        dlg.m_strMaterialID = pAktuell->GetMaterialID();
        dlg.m_bMaterialstatistik = true;
    }
    dlg.m_nIconID = bMaterial ? IDC_MATERIALSTATISTIK : IDC_ZEITRAUMSTATISTIK;
    if (dlg.DoModal() != IDOK)
        return;

    const std::string pfad = ErstelleStatistik(liste, dlg.m_strAuswahl, *pAktuell, &view);
    // An empty path means that no file was written, so the offer to open the administration is
    // dropped.
    if (pfad.empty())
        return;
    if (ZMessageBox(TranslateMsg(5174, "Statistik wurde erstellt.\n\nSoll die Statistikverwaltung gestartet werden?"),
                    MB_YESNOCANCEL | MB_ICONQUESTION, nullptr, TranslateMsg(5175, "Statistik")) == IDYES)
        StarteStatistikverwaltung();
}
} // namespace

void CForm1View::OnZeitraumstatistik()
{
    Statistik(*this, false);
}

void CForm1View::OnMaterialstatistik()
{
    Statistik(*this, true);
}

void CForm1View::OnStatistikverwaltung()
{
    StarteStatistikverwaltung();
}

void CForm1View::OnEinstellungenStatistiken()
{
    CEinstellungenStatistikenDlg dlg(this);
    dlg.m_einstellungen.Laden();
    dlg.m_nIconID = 9013;
    if (dlg.DoModal() == IDOK)
        dlg.m_einstellungen.Speichern();
}

// True when the selected tests agree in sieve set and in the joined plant key; an empty selection
// also gives true.
bool CForm1View::IstMaterialstatistikMoeglich() const
{
    std::vector<int> aAuswahl = m_pListe->GetAusgewaehlteZeilen();
    // A reference is taken from the first non-empty value, so the order of rows can matter.
    // Sorting makes the answer independent of the order in which the rows were selected.
    std::sort(aAuswahl.begin(), aAuswahl.end());
    std::string refSieb, refWerk;
    for (int z : aAuswahl) {
        const CVersuch* pVersuch = GetVersuch(z);
        if (!pVersuch)
            continue;
        const std::string sieb = pVersuch->GetFeldTeil(6, 0);
        const std::string werk = pVersuch->GetFeldTeil(1, 16) + pVersuch->GetFeldTeil(1, 15);
        if (refSieb.empty())
            refSieb = sieb;
        if (refWerk.empty())
            refWerk = werk;
        if (sieb != refSieb || werk != refWerk)
            return false;
    }
    return true;
}
