// Start-up to a shown main window (offscreen): a data folder with 20,000 records against
// one with an empty data.db, and loading the same 20,000 records alone for comparison.
// Goal: the start to the first picture takes at most twice the load.
// Each run goes through the whole start of the program: data folder, plant selection,
// lock, guard, document, frame, view, backup, showing the window; then the exit.
//
//   build/bench/bench_start [--benchmark_...]
#include "BenchZeit.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <random>

namespace
{
constexpr int ANZ_SAETZE = 20000;

// No other instance, no Shift key: the guard of a program running on this desktop must
// not stop the measurement.
class CBenchUmgebung : public CStartUmgebung
{
public:
    bool LaeuftBereits() override { return false; }
    bool IstUmschalttasteGedrueckt() override { return false; }
};

std::string Beispielpfad()
{
    const std::filesystem::path quelle(__FILE__);
    return (quelle.parent_path().parent_path() / "data" / "data.db").string();
}

// Copies of the example records with their own keys and varied digits, in the order of their
// test numbers (as the list writes them back in its usual order).
bool ErzeugeDatenbank(const std::string& ordner, int nAnzahl)
{
    std::vector<CVersuch*> vorlagen, saetze;
    if (!LadeDatenbank(vorlagen, OrdnerVon(Beispielpfad())) || vorlagen.empty())
        return false;
    std::mt19937 zufall(4711);
    for (int i = 0; i < nAnzahl; ++i) {
        auto* p = new CVersuch(*vorlagen[size_t(i) % vorlagen.size()]);
        char nr[64];
        std::snprintf(nr, sizeof nr, "100-12-%04d-%05d", 2000 + i / 1000, i);
        p->SetFeldTeil(1, 0, nr);
        // the list row shows the record's own test number, as in a stored plant
        std::string zeile = p->GetFeld(30);
        StrSetFeld(zeile, '|', 0, nr);
        p->SetFeldDirekt(30, zeile);
        std::snprintf(nr, sizeof nr, "%012d%02u", 240000000 + i, unsigned(zufall() % 100));
        p->SetFeldTeil(0, 0, nr);
        saetze.push_back(p);
    }
    const bool ok = SchreibeDatenbankDatei(saetze, PfadVerbinden(ordner, "data.db"));
    for (CVersuch* p : vorlagen)
        delete p;
    for (CVersuch* p : saetze)
        delete p;
    return ok;
}

struct SUmgebung
{
    QTemporaryDir prog;
    std::string daten;
};

SUmgebung* g_pVoll = nullptr;
SUmgebung* g_pLeer = nullptr;

SUmgebung* BereiteVor(int nAnzahl)
{
    auto* u = new SUmgebung;
    u->daten = PfadVerbinden(u->prog.path().toStdString(), "daten");
    ErzeugeOrdner(u->daten);
    SchreibeTextZeilen(PfadVerbinden(u->prog.path().toStdString(), "datapfad.dat"), {u->daten});
    if (!ErzeugeDatenbank(u->daten, nAnzahl)) {
        std::fprintf(stderr, "Beispieldaten fehlen: %s\n", Beispielpfad().c_str());
        std::exit(1);
    }
    return u;
}

// One start to the shown window; the exit is not timed.
void Starte(benchmark::State& state, SUmgebung& u)
{
    SetzeProgrammOrdner(u.prog.path().toStdString());
    for (auto _ : state) {
        CZelvoWinApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("Start abgebrochen");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(app.HauptFenster()->isVisible());
        state.PauseTiming();
        app.ExitInstance(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartLeer(benchmark::State& state) { Starte(state, *g_pLeer); }
void BM_Start20000(benchmark::State& state) { Starte(state, *g_pVoll); }

// Loading the same file alone: what the foundation's benchmark measures.
void BM_Laden20000(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<CVersuch*> saetze;
        if (!LadeDatenbank(saetze, g_pVoll->daten))
            state.SkipWithError("Laden fehlgeschlagen");
        state.PauseTiming();
        for (CVersuch* p : saetze)
            delete p;
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartLeer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Start20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Laden20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    CBenchUmgebung umgebung;
    SetzeStartUmgebung(&umgebung);
    CScriptUiScope ui; // a message box would stop the run
    g_pLeer = BereiteVor(0);
    g_pVoll = BereiteVor(ANZ_SAETZE);
    // the first start of a folder makes its first backup: not part of the measurement
    for (SUmgebung* u : {g_pLeer, g_pVoll}) {
        SetzeProgrammOrdner(u->prog.path().toStdString());
        CZelvoWinApp app;
        if (app.InitInstance())
            app.ExitInstance(0);
    }
    benchmark::Initialize(&argc, argv);
    CZeitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // the start may add at most the load once more before its first picture
    std::printf("\nStart mit 20000 / Laden der 20000: %5.2f  (Ziel <= 2)\n",
                reporter.Verhaeltnis("BM_Start20000/min_time:2.000", "BM_Laden20000/min_time:2.000"));
    benchmark::Shutdown();
    if (!ui->m_aBoxen.empty())
        std::fprintf(stderr, "Meldung beim Start: %s\n", ui->m_aBoxen.front().text.c_str());
    delete g_pLeer;
    delete g_pVoll;
    SetzeStartUmgebung(nullptr);
    return 0;
}
