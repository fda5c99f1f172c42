// Start-up to a shown main window (offscreen): a data folder with 20,000 records in the order a
// lab's store has them against one with an empty data.db, and loading the same 20,000 records
// alone for comparison. Goal: the start to the first picture takes at most twice the load.
// A third folder holds the same records in data_tmp.db alone (data.db deleted): that start reads
// them from there and tells so.
// Each run goes through the whole start of the program: data folder, plant selection,
// lock, guard, document, frame, view, backup, showing the window; then the exit.
//
//   build-rel/bench/bench_start [--benchmark_...]
//
// With --spitze=N it makes a store of N records the same way (in a process of its own, whose
// memory does not count), starts once on it and prints the peak resident memory of the start.
//
//   build-rel/bench/bench_start --spitze=200000
#include "BenchZeit.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/Versuch.h"
#include "shell/ansicht/ListenSortierung.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <memory>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // the example data folder of the source tree, wherever the benchmark is started from
    return std::string(ZELVO_DATEN) + "/data.db";
}

// The list order a lab keeps: newest sampling first ("Entnahmedatum", column 10, descending).
constexpr int SORTIERUNG_ENTNAHME_ABSTEIGEND = 110;

// "YYYYMMDD" of day n after 1 January 2015 (months of 28 days are enough for the order).
std::string Tag(int n, const char* rest = "")
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d%s", 2015 + n / 336, 1 + n % 336 / 28, 1 + n % 28, rest);
    return text;
}

// A lab's store: copies of the example records, made over ten years (about eight a working
// day), each numbered in the year it was made with the year's running serial
// ("100-12-2019-1234"); sampled up to three weeks before it was made and changed again up to
// a year later. Written as the program writes it back: in the order its list showed at the
// last save, by the lab's sort (newest sampling first, stored in zelvo.ini), so years, months
// and serials interleave in the file as late samples and edits left them, not in the order of
// the test numbers.
bool ErzeugeDatenbank(const std::string& ordner, int nAnzahl)
{
    std::vector<CVersuch*> vorlagen;
    if (!LadeDatenbank(vorlagen, OrdnerVon(Beispielpfad())) || vorlagen.empty())
        return false;
    std::mt19937 zufall(4711);
    std::vector<const CVersuch*> saetze;
    int nJahr = -1, nLaufend = 0;
    for (int i = 0; i < nAnzahl; ++i) {
        auto* p = new CVersuch(*vorlagen[size_t(i) % vorlagen.size()]);
        const int nAngelegt = 21 + int((long long)i * (10 * 336 - 21) / std::max(nAnzahl, 1));
        if (nAngelegt / 336 != nJahr)
            nJahr = nAngelegt / 336, nLaufend = 0;
        const int nEntnahme = nAngelegt - int(zufall() % 21);
        const int nGeaendert = nAngelegt + int(zufall() % 336);
        char nr[64];
        std::snprintf(nr, sizeof nr, "100-12-%04d-%03d", 2015 + nJahr, ++nLaufend);
        p->SetFeldTeil(1, 0, nr);
        p->SetFeldTeil(1, 5, Tag(nAngelegt));
        p->SetFeldTeil(1, 6, Tag(nGeaendert));
        p->SetFeldTeil(1, 9, Tag(nEntnahme + 1));
        char uhr[16];
        std::snprintf(uhr, sizeof uhr, "%02u%02u00", 7 + unsigned(zufall() % 10), unsigned(zufall() % 60));
        p->SetFeldTeil(1, 11, Tag(nEntnahme, uhr));
        std::snprintf(nr, sizeof nr, "100-12-%s%02u", Tag(nAngelegt).substr(2).c_str(), unsigned(i % 10000));
        p->SetFeldTeil(0, 0, nr);
        p->AktualisiereListenzeile(); // the list row shows the record's own texts
        saetze.push_back(p);
    }
    // the list's passes at the last save: test number, then the lab's sort
    for (int nSchluessel : {0, SORTIERUNG_ENTNAHME_ABSTEIGEND}) {
        const std::vector<int> neu = BerechneSortierung(saetze, 1, nSchluessel);
        std::vector<const CVersuch*> sortiert;
        for (int k : neu)
            sortiert.push_back(saetze[size_t(k)]);
        saetze = std::move(sortiert);
    }
    std::vector<CVersuch*> aSchreiben;
    for (const CVersuch* p : saetze)
        aSchreiben.push_back(const_cast<CVersuch*>(p));
    const bool ok = SchreibeDatenbankDatei(aSchreiben, PfadVerbinden(ordner, "data.db")) &&
                    WritePrivateProfileString("Layout", "SortOrder",
                                              "1;" + std::to_string(SORTIERUNG_ENTNAHME_ABSTEIGEND) + ";0;0",
                                              PfadVerbinden(ordner, "zelvo.ini"));
    for (CVersuch* p : vorlagen)
        delete p;
    for (CVersuch* p : aSchreiben)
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
SUmgebung* g_pOhneDb = nullptr;
CScriptUiServices* g_pUi = nullptr;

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

// The start without data.db tells that it is missing: expected, unlike any other box.
void VergissFehltMeldungen()
{
    if (!g_pUi)
        return;
    auto& boxen = g_pUi->m_aBoxen;
    boxen.erase(std::remove_if(boxen.begin(), boxen.end(),
                               [](const auto& b) { return b.text.find("\nfehlt. Die Pr") != std::string::npos; }),
                boxen.end());
}

// One start to the shown window; the exit, to the end of the application object with its
// key sets, is not timed.
void Starte(benchmark::State& state, SUmgebung& u)
{
    SetzeProgrammOrdner(u.prog.path().toStdString());
    for (auto _ : state) {
        auto pApp = std::make_unique<CZelvoWinApp>();
        if (!pApp->InitInstance()) {
            state.SkipWithError("Start abgebrochen");
            break;
        }
        QApplication::processEvents();
        benchmark::DoNotOptimize(pApp->HauptFenster()->isVisible());
        state.PauseTiming();
        pApp->ExitInstance(0);
        QApplication::processEvents();
        pApp.reset();
        VergissFehltMeldungen();
        state.ResumeTiming();
    }
}

void BM_StartLeer(benchmark::State& state) { Starte(state, *g_pLeer); }
void BM_Start20000(benchmark::State& state) { Starte(state, *g_pVoll); }
void BM_Start20000OhneDatenDb(benchmark::State& state) { Starte(state, *g_pOhneDb); }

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
BENCHMARK(BM_Start20000OhneDatenDb)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Laden20000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
} // namespace

namespace
{
// The peak resident memory of this process so far, in MB.
double SpitzeMB()
{
    struct rusage r {};
    ::getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024.0; // kB
}

// One start on a store of nAnzahl records made by a child process; prints the peak resident
// memory before and after the start.
int MissSpitze(int argc, char** argv, int nAnzahl)
{
    QTemporaryDir prog;
    const std::string daten = PfadVerbinden(prog.path().toStdString(), "daten");
    ErzeugeOrdner(daten);
    SchreibeTextZeilen(PfadVerbinden(prog.path().toStdString(), "datapfad.dat"), {daten});
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(ErzeugeDatenbank(daten, nAnzahl) ? 0 : 1);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "Beispieldaten fehlen: %s\n", Beispielpfad().c_str());
        return 1;
    }
    QApplication qapp(argc, argv);
    CBenchUmgebung umgebung;
    SetzeStartUmgebung(&umgebung);
    CScriptUiScope ui;
    SetzeProgrammOrdner(prog.path().toStdString());
    const double vorher = SpitzeMB();
    int nErgebnis = 0;
    {
        CZelvoWinApp app;
        if (app.InitInstance()) {
            QApplication::processEvents();
            std::printf("Start mit %d Datensaetzen: Spitze %.1f MB (vor dem Start %.1f MB), data.db %.1f MB\n",
                        nAnzahl, SpitzeMB(), vorher, double(DateiGroesse(PfadVerbinden(daten, "data.db"))) / 1e6);
            app.ExitInstance(0);
        } else {
            std::fprintf(stderr, "Start abgebrochen\n");
            nErgebnis = 1;
        }
    }
    SetzeStartUmgebung(nullptr);
    return nErgebnis;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    StillePlattformMeldungen();
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--spitze=", 9) == 0)
            return MissSpitze(argc, argv, std::atoi(argv[i] + 9));
    QApplication qapp(argc, argv);
    CBenchUmgebung umgebung;
    SetzeStartUmgebung(&umgebung);
    CScriptUiScope ui; // a message box would stop the run
    g_pUi = &*ui;
    g_pLeer = BereiteVor(0);
    g_pVoll = BereiteVor(ANZ_SAETZE);
    g_pOhneDb = BereiteVor(ANZ_SAETZE);
    BenenneUm(PfadVerbinden(g_pOhneDb->daten, "data.db"), PfadVerbinden(g_pOhneDb->daten, "data_tmp.db"));
    // the first start of a folder makes its first backup: not part of the measurement
    for (SUmgebung* u : {g_pLeer, g_pVoll, g_pOhneDb}) {
        SetzeProgrammOrdner(u->prog.path().toStdString());
        CZelvoWinApp app;
        if (app.InitInstance())
            app.ExitInstance(0);
    }
    VergissFehltMeldungen();
    benchmark::Initialize(&argc, argv);
    CZeitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // the start may add at most the load once more before its first picture
    std::printf("\nStart mit 20000 / Laden der 20000: %5.2f  (Ziel <= 2)\n",
                reporter.Verhaeltnis("BM_Start20000/min_time:2.000", "BM_Laden20000/min_time:2.000"));
    std::printf("Start ohne data.db / Laden der 20000: %5.2f\n",
                reporter.Verhaeltnis("BM_Start20000OhneDatenDb/min_time:2.000", "BM_Laden20000/min_time:2.000"));
    benchmark::Shutdown();
    if (!ui->m_aBoxen.empty())
        std::fprintf(stderr, "Meldung beim Start: %s\n", ui->m_aBoxen.front().text.c_str());
    delete g_pLeer;
    delete g_pVoll;
    delete g_pOhneDb;
    SetzeStartUmgebung(nullptr);
    return 0;
}
