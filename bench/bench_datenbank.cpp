// Loading, validating and saving a data.db of 20,000 records, against reading the same file
// line by line with std::getline. The save is measured as it runs (data.db a second name of the
// checked data_tmp.db) and as on a share without links (a checked copy), beside the time the
// disk takes to sync a small write in the same folder. The records are copies of the example records (data/data.db
// of the source tree) with their own keys and varied measurements, so field sizes are those
// of real records. Prints the ratios to the baseline and the memory of the loaded records.
//
//   build-rel/bench/bench_datenbank [--benchmark_...]
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

#include "bench/BenchHilfe.h"

#include <benchmark/benchmark.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <random>
#include <unistd.h>

namespace
{

constexpr int ANZ_SAETZE = 20000;

std::string g_ordner;     // data.db for the reading benchmarks
std::string g_ordnerSave; // target of the saving benchmark

std::string Beispielpfad()
{
    // the example data folder of the source tree, wherever the benchmark is started from
    return std::string(ZELVO_DATEN) + "/data.db";
}

void VariiereZiffern(std::string& text, std::mt19937& zufall)
{
    for (char& c : text)
        if (c >= '0' && c <= '9' && zufall() % 3 == 0)
            c = char('0' + zufall() % 10);
}

bool ErzeugeDatenbank()
{
    std::vector<CVersuch*> vorlagen;
    const std::string beispiel = Beispielpfad();
    if (!LadeDatenbank(vorlagen, OrdnerVon(beispiel)) || vorlagen.empty()) {
        std::fprintf(stderr, "Beispieldaten fehlen: %s\n", beispiel.c_str());
        return false;
    }
    std::mt19937 zufall(1234);
    std::vector<CVersuch*> saetze;
    saetze.reserve(ANZ_SAETZE);
    for (int i = 0; i < ANZ_SAETZE; ++i) {
        auto* p = new CVersuch(*vorlagen[size_t(i) % vorlagen.size()]);
        char nr[64];
        std::snprintf(nr, sizeof nr, "100-12-%04d-%05d", 2000 + i / 1000, i);
        p->SetFeldTeil(1, 0, nr);
        p->SetFeldTeil(30, 0, nr);
        std::snprintf(nr, sizeof nr, "100-12-%012d", 100000000 + i);
        p->SetFeldTeil(0, 0, nr);
        for (int n : {3, 4, 12, 26}) {
            std::string feld = p->GetFeld(n);
            VariiereZiffern(feld, zufall);
            p->SetFeldDirekt(n, feld);
        }
        saetze.push_back(p);
    }
    const bool ok = SchreibeDatenbankDatei(saetze, PfadVerbinden(g_ordner, DATENBANK_DATEI));
    for (CVersuch* p : saetze)
        delete p;
    for (CVersuch* p : vorlagen)
        delete p;
    return ok;
}

void Freigeben(std::vector<CVersuch*>& a)
{
    for (CVersuch* p : a)
        delete p;
    a.clear();
}

void BM_Getline(benchmark::State& state)
{
    const std::string pfad = PfadVerbinden(g_ordner, DATENBANK_DATEI);
    for (auto _ : state) {
        std::ifstream datei(pfad, std::ios::binary);
        std::string zeile;
        size_t n = 0;
        while (std::getline(datei, zeile))
            n += zeile.size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_PruefeDatenbankDatei(benchmark::State& state)
{
    const std::string pfad = PfadVerbinden(g_ordner, DATENBANK_DATEI);
    for (auto _ : state)
        if (!PruefeDatenbankDatei(pfad))
            state.SkipWithError("data.db nicht gueltig");
}

void BM_LadeDatenbank(benchmark::State& state)
{
    std::vector<CVersuch*> a;
    for (auto _ : state) {
        if (!LadeDatenbank(a, g_ordner))
            state.SkipWithError("data.db nicht geladen");
        state.PauseTiming();
        Freigeben(a);
        state.ResumeTiming();
    }
}

int LinkNichtMoeglich(const char*, const char*)
{
    errno = EPERM;
    return -1;
}

// Arg 0: with links; 1: without (a checked copy of data_tmp.db).
void BM_SpeichereDatenbank(benchmark::State& state)
{
    std::vector<CVersuch*> a;
    if (!LadeDatenbank(a, g_ordner))
        state.SkipWithError("data.db nicht geladen");
    SetzeLinkAufruf(state.range(0) ? LinkNichtMoeglich : nullptr);
    for (auto _ : state)
        if (!SpeichereDatenbank(a, g_ordnerSave))
            state.SkipWithError("Speichern fehlgeschlagen");
    SetzeLinkAufruf(nullptr);
    Freigeben(a);
}

// Arg bytes written into a new file and synced to the disk, in the folder the save writes to:
// 4 KiB for the disk's latency, the size of data.db (registered once it is known) for what
// writing it durably costs at least.
void BM_Fsync(benchmark::State& state)
{
    const std::string pfad = PfadVerbinden(g_ordnerSave, "fsync.tmp");
    const std::string block(size_t(state.range(0)), 'x');
    for (auto _ : state) {
        const int fd = OeffneDatei(pfad, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (!SchreibeAlles(fd, block.data(), block.size()) || ::fsync(fd) != 0)
            state.SkipWithError("fsync fehlgeschlagen");
        ::close(fd);
        state.PauseTiming();
        LoescheDatei(pfad);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_Getline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefeDatenbankDatei)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LadeDatenbank)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeichereDatenbank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fsync)->Arg(4096)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CZelvoApp app;
    CScriptUiScope ui; // no window system here; a failed load shows up as a missing result

    char vorlage[] = "/tmp/zelvo_bench_XXXXXX";
    if (!mkdtemp(vorlage))
        return 1;
    const std::string basis = vorlage;
    g_ordner = PfadVerbinden(basis, "lesen");
    g_ordnerSave = PfadVerbinden(basis, "speichern");
    ErzeugeOrdner(g_ordner);
    ErzeugeOrdner(g_ordnerSave);
    if (!ErzeugeDatenbank())
        return 1;
    const long long groesse = DateiGroesse(PfadVerbinden(g_ordner, DATENBANK_DATEI));
    benchmark::RegisterBenchmark("BM_Fsync", BM_Fsync)->Arg(groesse)->Unit(benchmark::kMillisecond);

    // One load outside the benchmark loop: its time, and the memory of the loaded records as
    // the allocator counts it.
    std::vector<CVersuch*> aVersuche;
    const size_t vorher = mallinfo2().uordblks;
    const auto start = std::chrono::steady_clock::now();
    if (!LadeDatenbank(aVersuche, g_ordner))
        return 1;
    const double erstesLaden =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const size_t nachher = mallinfo2().uordblks;
    Freigeben(aVersuche);

    CZeitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto zeit = [&](const std::string& name) { return reporter.Zeit(name); };
    const double basisZeit = zeit("BM_Getline");
    const double pruefe = zeit("BM_PruefeDatenbankDatei");
    const double lade = zeit("BM_LadeDatenbank");
    const double speichere = zeit("BM_SpeichereDatenbank/0");
    const double kopiere = zeit("BM_SpeichereDatenbank/1");
    const double fsyncKlein = zeit("BM_Fsync/4096");
    const double fsyncGross = zeit("BM_Fsync/" + std::to_string(groesse));
    std::printf("\n%d Datensaetze, data.db %.1f MB (%.0f Bytes je Satz)\n", ANZ_SAETZE, double(groesse) / 1e6,
                double(groesse) / ANZ_SAETZE);
    if (basisZeit > 0) {
        std::printf("PruefeDatenbankDatei              / getline: %5.2f\n", pruefe / basisZeit);
        std::printf("LadeDatenbank (prueft selbst)      / getline: %5.2f  (Ziel <= 3)\n", lade / basisZeit);
        std::printf("PruefeDatenbankDatei + LadeDatenbank / getline: %5.2f\n", (pruefe + lade) / basisZeit);
        std::printf("SpeichereDatenbank                / getline: %5.2f  (Ziel <= 3)\n", speichere / basisZeit);
        std::printf("SpeichereDatenbank ohne Links     / getline: %5.2f\n", kopiere / basisZeit);
        std::printf("getline %.1f ms; Schreiben mit fsync: 4 KiB %.2f ms, %.1f MB %.1f ms (%.2f x getline)\n",
                    basisZeit, fsyncKlein, double(groesse) / 1e6, fsyncGross, fsyncGross / basisZeit);
        // the disk's time varies from run to run: where writing the file alone took as long as
        // the whole save, the rest cannot be told apart from that variation
        if (speichere > fsyncGross)
            std::printf("SpeichereDatenbank ohne die Zeit der Platte / getline: %5.2f\n",
                        (speichere - fsyncGross) / basisZeit);
        else
            std::printf("SpeichereDatenbank ohne die Zeit der Platte / getline: nicht messbar (das Schreiben "
                        "allein dauerte %.1f ms, das Speichern %.1f ms)\n",
                        fsyncGross, speichere);
        std::printf("einzelnes LadeDatenbank           / getline: %5.2f  (%.0f ms)\n", erstesLaden / basisZeit,
                    erstesLaden);
    }
    std::printf("Speicher der geladenen Saetze / Dateigroesse: %5.2f  (Ziel <= 2)\n",
                double(nachher - vorher) / double(groesse));

    std::filesystem::remove_all(basis);
    benchmark::Shutdown();
    return 0;
}
