// The basic data with 20,000 records: the write-back after OK of the basic-data dialog
// (field 1, status with date, row refresh, save of data.db) against SpeichereAlleVersuche
// alone; and opening the basic-data dialog with 5,000 customers against putting the same
// names into an unsorted combo box in one call (the dialog fills its customer list when the
// user turns to it; the opening with the list filled is measured beside). Prints both ratios.
//
//   build-rel/bench/bench_grund [--benchmark_...]
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "testentry/grunddaten/GrunddatenDlg.h"

#include "bench/BenchHilfe.h"
#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace
{
constexpr int ANZ_SAETZE = 20000;
constexpr int ANZ_KUNDEN = 5000;

// Records with filled basic data, sieve data and a material definition, about the size of
// a lab's records.
CVersuch* Satz(int i)
{
    auto* v = new CVersuch;
    const std::string nr = "2026-" + std::to_string(100000 + i);
    v->SetFeldTeil(0, 0, "12-3-" + std::to_string(i));
    for (const auto& [n, text] : std::map<int, std::string>{
             {1, "Kies 0/32"}, {7, "B 27"}, {10, "Dr. Schäfer"}, {12, "Halde 3"}, {13, "Meier"}, {19, "K17"}})
        v->SetFeldTeil(1, n, text);
    v->SetFeldTeil(1, 0, nr);
    v->SetFeldTeil(1, 9, "20260420");
    v->SetFeldTeil(1, 11, "20260419");
    v->SetFeldDirekt(3, "0|100;98.5;87.2;64.0;41.3;22.8;9.4;2.1|63;45;31.5;16;8;4;2;0.063|||||||1200.4;980.2;"
                        "760.0;512.3;300.1;110.9;20.4|");
    v->SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];;;;;;;;;;;;;;;;;;;;;;;;;;;;;;");
    v->SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies 0/32|0.063;2;4;8;16;31.5;45;63|0 0@2 20@63 100}{}{}{}"
                         "{[VA_KORNF|20_LE][VA_PETRO]}");
    v->SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:0][VA_PETRO:0]");
    v->AktualisiereListenzeile();
    return v;
}

std::vector<CVersuch*> Saetze()
{
    std::vector<CVersuch*> a;
    for (int i = 0; i < ANZ_SAETZE; ++i)
        a.push_back(Satz(i));
    return a;
}

// The view over 20,000 records, 5,000 customers, no window for message boxes.
struct SUmgebung : CBenchAnsicht {
    CScriptUiScope ui;
    SUmgebung() : CBenchAnsicht(Saetze(), 1200, 800)
    {
        ErzeugeOrdner(PfadVerbinden(app.m_einstellungen.m_strDatenpfad, "tmp"));
        for (int i = 0; i < ANZ_KUNDEN; ++i)
            app.m_mapKunden["K" + std::to_string(i)] =
                "Kunde " + std::to_string((i * 7919) % ANZ_KUNDEN) + " Tiefbau GmbH";
    }
};

SUmgebung& Umgebung()
{
    static SUmgebung u;
    return u;
}

void BM_SpeichereAlleVersuche(benchmark::State& state)
{
    CForm1View& view = *Umgebung().pView;
    for (auto _ : state)
        if (!view.Speichern())
            state.SkipWithError("data.db nicht gespeichert");
}

// What OK of the basic-data dialog leads to: field 1 from the dialog's model, then the
// opener's write-back (status with today's date, row refresh, save).
void BM_GrunddatenNachOk(benchmark::State& state)
{
    CForm1View& view = *Umgebung().pView;
    const int nZeile = ANZ_SAETZE / 2;
    CVersuch& v = *view.GetVersuch(nZeile);
    CGrunddatenModell modell(false);
    modell.SetzeKunden(Umgebung().app.m_mapKunden);
    modell.Lade(v);
    for (auto _ : state) {
        modell.Schreibe(v, Umgebung().app.m_mapKunden);
        view.SchreibeNachOk(nZeile, v, VA_GRUND, modell.m_strStatus);
    }
}

// Opening the dialog: controls, translation, recent lists, the customers sorted, exchange;
// with no customers for comparison.
void BM_GrunddatenOeffnen(benchmark::State& state)
{
    CVersuch* v = Umgebung().pView->GetVersuch(0);
    CTestModalLaeufer laeufer;
    std::map<std::string, std::string> alle;
    if (state.range(0) == 0)
        alle.swap(Umgebung().app.m_mapKunden);
    for (auto _ : state) {
        CGrunddatenDlg dlg;
        dlg.m_pVersuch = v;
        laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
        benchmark::DoNotOptimize(dlg.DoModal());
    }
    if (state.range(0) == 0)
        alle.swap(Umgebung().app.m_mapKunden);
}

// Opening and then turning to the customer combo, which fills the whole list (not part of
// the ratio: the list is filled only when the user wants it).
void BM_GrunddatenOeffnenUndKundenliste(benchmark::State& state)
{
    CVersuch* v = Umgebung().pView->GetVersuch(0);
    CTestModalLaeufer laeufer;
    for (auto _ : state) {
        CGrunddatenDlg dlg;
        dlg.m_pVersuch = v;
        laeufer.Antworte([&dlg](QDialog&) {
            dlg.FuelleKunden();
            return IDCANCEL;
        });
        benchmark::DoNotOptimize(dlg.DoModal());
    }
}

// The baseline: the same names into an unsorted combo box in one call.
void BM_ComboEinAufruf(benchmark::State& state)
{
    const auto& kunden = Umgebung().app.m_mapKunden;
    for (auto _ : state) {
        QComboBox combo;
        QStringList namen;
        namen.reserve(int(kunden.size()));
        for (const auto& [id, name] : kunden)
            namen.push_back(fromAnsi(name));
        combo.addItems(namen);
        benchmark::DoNotOptimize(combo.count());
    }
}

BENCHMARK(BM_SpeichereAlleVersuche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrunddatenNachOk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrunddatenOeffnen)->Unit(benchmark::kMillisecond)->Arg(ANZ_KUNDEN)->Arg(0);
BENCHMARK(BM_GrunddatenOeffnenUndKundenliste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboEinAufruf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { Umgebung(); },
        [](const CZeitReporter& reporter) {
            auto zeit = [&](const char* name) { return reporter.Zeit(name); };
            if (zeit("BM_SpeichereAlleVersuche") > 0)
                std::printf("\nGrunddaten nach OK / SpeichereAlleVersuche: %5.2f  (Ziel <= 1.1)\n",
                            zeit("BM_GrunddatenNachOk") / zeit("BM_SpeichereAlleVersuche"));
            if (zeit("BM_ComboEinAufruf") > 0)
                std::printf("Grunddaten oeffnen (5000 Kunden) / Combo in einem Aufruf: %5.2f  (Ziel <= 3)\n",
                            zeit("BM_GrunddatenOeffnen/5000") / zeit("BM_ComboEinAufruf"));
        },
        [] { Umgebung().pView.reset(); });
}
