// The alkali dialog offscreen: one focus-out recalculation (126 cells read and written, 36
// statics, the orange highlight repainted where it changed) against writing the same texts
// into the same controls once, in the same run. Each round toggles one input so the
// highlights really change; both sides let the pending paints run.
#include "BenchHilfe.h"

#include "platform/fenster/UiServices.h"
#include "testentry/bestand/AlkaliDlg.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace
{

const char* const kDaten = "M201:900|M203:80|M205:20|M207:40|M208:41|M209:25|M213:20|M301:500|M303:20|M305:5|"
                           "M307:20|M308:21|M309:12.5|M313:5|M314:4.9|M401:300|M403:8|M405:3|M413:3|M414:2.8|"
                           "M013:10|M014:9.9|M113:12|M114:11.7|KG1:4|KG2:32|";

struct CUmgebung {
    CZelvoApp app;
    CScriptUiScope ui;
    CAlkaliDlg dlg;
    CUmgebung()
    {
        dlg.m_modell.m_strDaten = kDaten;
        dlg.m_modell.m_strSiebmassen = "100;200;300;400;500;600;700";
        dlg.m_modell.m_strAnforderung = "VA_ALKALI|2|2";
        dlg.Create(); // controls built, OnInitDialog done
        dlg.show();
        QApplication::processEvents();
        if (dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 0)) != "1000.0")
            std::fprintf(stderr, "Dialog nicht aufgebaut\n");
    }
};

std::unique_ptr<CUmgebung> g_pUmgebung;

CUmgebung& Umgebung()
{
    if (!g_pUmgebung)
        g_pUmgebung = std::make_unique<CUmgebung>();
    return *g_pUmgebung;
}

void BM_AlkaliFokusVerlust(benchmark::State& state)
{
    CAlkaliDlg& dlg = Umgebung().dlg;
    const int nID = CAlkaliDlg::ZellenID(3, 14);
    bool b = false;
    for (auto _ : state) {
        dlg.SetDlgItemText(nID, (b = !b) ? "" : "4.9"); // the NaOH cell empty: orange, then not
        dlg.SendeBefehl(nID, EN_KILLFOCUS);
        QApplication::processEvents();
    }
}

void BM_TexteSchreiben(benchmark::State& state)
{
    CAlkaliDlg& dlg = Umgebung().dlg;
    dlg.UpdateData(TRUE);
    const CAlkaliModell m = dlg.m_modell;
    for (auto _ : state) {
        for (int c = 0; c < CAlkaliModell::kKlassen; ++c) {
            for (int r = 0; r < CAlkaliModell::kZeilen; ++r)
                dlg.SetDlgItemText(CAlkaliDlg::ZellenID(c, r), m.m_strZelle[c][r]);
            for (int j = 0; j < 6; ++j)
                dlg.SetDlgItemText(1421 + (c == 0 ? 0 : 18 + 6 * c) + j, m.m_strB[c][j]);
        }
        QApplication::processEvents();
    }
}

BENCHMARK(BM_AlkaliFokusVerlust)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexteSchreiben)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { Umgebung(); },
        [](const CZeitReporter& reporter) {
            if (reporter.Zeit("BM_TexteSchreiben") > 0)
                std::printf("\nFokusverlust / Texte schreiben: %5.2f  (Ziel <= 2)\n",
                            reporter.Verhaeltnis("BM_AlkaliFokusVerlust", "BM_TexteSchreiben"));
        },
        [] { g_pUmgebung.reset(); }); // before the application object goes
}
