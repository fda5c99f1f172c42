// Statistics export of 20,000 tests that all match the selection: the material statistics and
// the period statistics from the selection to the written file. The baseline in the same run
// reads the fields the rows read from every test, appends them to one text and writes a file
// of the size of the material file, the least any export has to do.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/statistik/StatistikExport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <unistd.h>

namespace
{
// Below 100,000, so the five digits printed into each test number keep the numbers distinct and
// equally long.
constexpr int ANZAHL = 20000;
const char* const kMaterial = "{0}{SDM-0001-0001|Kies 0/32|0.063;0.25;1;2;4;8;16;31.5;45|WTS-1}{1|0.02|90.0}"
                              "{||Kies 0/32 (Beton)||}{}{[VA_KORNF|20_LE][VA_PLATT|][VA_RCZUS|Rc90][VA_WASSERG|]}{}";
// Sets of 8, 9 and 10 sizes, so the tests don't all share one column layout.
const char* const kSiebsaetze[] = {"0.063;0.25;1;2;4;8;16;31.5", "0.063;0.5;1;2;4;8;16;31.5;45",
                                   "0.063;0.25;0.5;1;2;4;8;16;22.4;31.5"};

// The list holds raw pointers into versuche, which owns the tests, so both have to live and go
// together. Each test has its own heap object, so growing or moving the vector leaves those
// pointers valid.
struct SDaten {
    std::vector<std::unique_ptr<CVersuch>> versuche;
    CStatistikListe liste;
};

// Built on the first call and shared by all three benchmarks; main makes that call early, so no
// timed loop pays for it.
SDaten& Daten()
{
    static SDaten d = [] {
        SDaten d;
        // A fixed seed, so repeated runs measure the same tests.
        std::mt19937 rng(7);
        // One decimal, whole part below bis: zahl(30) gives "0.0" to "29.9".
        const auto zahl = [&rng](int bis) {
            return std::to_string(int(rng() % unsigned(bis))) + "." + std::to_string(rng() % 10);
        };
        for (int i = 0; i < ANZAHL; ++i) {
            auto v = std::make_unique<CVersuch>();
            char nr[32];
            std::snprintf(nr, sizeof nr, "100-12-%05d", i);
            v->SetFeldTeil(1, 0, nr);
            v->SetFeldTeil(1, 4, "1");
            // Days 10 to 19 of March or April 2024, such as "202403170815", so every test falls
            // between the 20240301 and 20240430 of both selections.
            v->SetFeldTeil(1, 11,
                           "2024" + std::string(rng() % 2 ? "03" : "04") + "1" + std::to_string(rng() % 10) + "0815");
            v->SetFeldTeil(1, 15, "12");
            v->SetFeldTeil(1, 16, "100");
            v->SetFeldTeil(1, 17, "Werk Süd");
            v->SetFeldTeil(1, 18, "Kieswerk Müller");
            v->SetFeldTeil(1, 19, "K-" + std::to_string(rng() % 40));
            v->SetFeldTeil(1, 20, "Kunde");
            // Carries the same [SDM-0001-0001] that kMaterialAuswahl asks for.
            v->SetFeldDirekt(5, "SDM;RK;Kies 0/32;;;;;;[SDM-0001-0001];");
            const std::string sieb = kSiebsaetze[rng() % 3];
            v->SetFeldTeil(6, 0, sieb);
            v->SetFeldTeil(7, 2, "1");
            std::string werte;
            // One value per sieve size: the first set has 7 semicolons, so n is 8 and werte gets 8
            // numbers.
            for (size_t k = 0, n = std::count(sieb.begin(), sieb.end(), ';') + 1; k < n; ++k)
                werte += (k ? ";" : "") + zahl(100);
            v->SetFeldTeil(10, 0, werte);
            v->SetFeldTeil(10, 10, zahl(30));
            v->SetFeldTeil(10, 20, "Kalkstein 80 / Sandstein 20");
            // The literals are split because a hex escape takes in every hex digit after it;
            // "\xBF90" in one piece would be a single escape too large for a char.
            v->SetFeldTeil(10, 25,
                           "Rc\xBF"
                           "90@Ru\xBF"
                           "8@X\xBF"
                           "2");
            v->SetFeldTeil(15, 1, zahl(100));
            v->SetFeldTeil(15, 6, "1@1@2");
            v->SetFeldTeil(17, 0, zahl(10));
            v->SetFeldTeil(23, 6, zahl(40));
            v->SetFeldTeil(18, 0, "Kies 0/32");
            v->SetFeldTeil(18, 1, "TL Gestein-StB");
            v->SetFeldDirekt(25, kMaterial);
            // About one test in four gets the second text, when the draw is divisible by 4.
            v->SetFeldTeil(29, 0,
                           rng() % 4 ? "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:8][VA_PLATT:8][VA_RCZUS:8][VA_WASSERG:1]"
                                     : "[VA_GRUND:1][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:8][VA_RCZUS:9][VA_WASSERG:1]");
            v->SetFeldTeil(30, 3, "Beton");
            // The address is taken before v is moved from; the move hands over ownership but
            // leaves the test where it is. Only the first row has its flag set.
            d.liste.push_back({v.get(), i == 0});
            d.versuche.push_back(std::move(v));
        }
        return d;
    }();
    return d;
}

const std::string kMaterialAuswahl = "M|[SDM-0001-0001]|100|12|20240301|20240430|0|0|0|||";
const std::string kZeitraumAuswahl = "T|12|100|12|20240301|20240430|0|0|0|||";
// Handed from BM_Materialstatistik to BM_Grundlinie; stays 0 when a filter leaves the material run
// out.
long long g_nGroesse = 0;

void BM_Materialstatistik(benchmark::State& state)
{
    SDaten& d = Daten();
    // Declared outside the loop so that the last written path can be checked and measured after
    // timing ends.
    std::string pfad;
    for (auto _ : state) {
        pfad = ErstelleStatistik(d.liste, kMaterialAuswahl, *d.versuche.front());
        benchmark::DoNotOptimize(pfad);
    }
    if (pfad.empty())
        state.SkipWithError("no file written");
    g_nGroesse = DateiGroesse(pfad);
    state.counters["Bytes"] = double(g_nGroesse);
}

// Leaves g_nGroesse alone, so the baseline keeps the material file's size.
void BM_Zeitraumstatistik(benchmark::State& state)
{
    SDaten& d = Daten();
    std::string pfad;
    for (auto _ : state) {
        pfad = ErstelleStatistik(d.liste, kZeitraumAuswahl, *d.versuche.front());
        benchmark::DoNotOptimize(pfad);
    }
    if (pfad.empty())
        state.SkipWithError("no file written");
    state.counters["Bytes"] = double(DateiGroesse(pfad));
}

// The same fields of every test into one text, written as a file of the material file's size.
void BM_Grundlinie(benchmark::State& state)
{
    SDaten& d = Daten();
    // Lies in the "stat" folder, where main's clean-up finds it too.
    const std::string pfad = PfadVerbinden(Einstellungen().m_strDatenpfad, "stat/grundlinie.sta");
    // Without a material run before it, the baseline writes 8 << 20 = 8,388,608 bytes.
    const size_t nGroesse = size_t(g_nGroesse > 0 ? g_nGroesse : 8 << 20);
    for (auto _ : state) {
        std::string text;
        text.reserve(nGroesse);
        for (const SStatistikListenZeile& z : d.liste) {
            const CVersuch& v = *z.pVersuch;
            text += "\r\nVERSUCH=";
            for (int n : {1, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 25, 29}) {
                text += v.GetFeld(n);
                text += ';';
            }
        }
        // Pads with blanks or cuts, so the file has exactly nGroesse bytes whatever the fields
        // added up to.
        text.resize(nGroesse, ' ');
        if (!SchreibeDateiAtomar(pfad, text))
            state.SkipWithError("baseline not written");
    }
}

// Benchmarks run in the order they are registered; the material one has to stay ahead of the
// baseline, which needs its file size.
BENCHMARK(BM_Materialstatistik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zeitraumstatistik)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grundlinie)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CZelvoApp app;
    CScriptUiScope ui; // a box would show up as a skipped run, never as a window
    // A writable array, since mkdtemp puts the real folder name over the X characters.
    char vorlage[] = "/tmp/zelvo_bench_stat_XXXXXX";
    if (!mkdtemp(vorlage))
        return 1;
    app.m_einstellungen.m_strDatenpfad = vorlage;
    // Fixed time for all runs. The clock is a local object, so it is detached again before main
    // returns.
    CFesteUhr uhr(MacheZeit(2024, 5, 2, 9, 30, 5));
    SetzeUhr(&uhr);
    Daten();
    benchmark::RunSpecifiedBenchmarks();
    SetzeUhr(nullptr);
    // rmdir removes only empty folders, hence the order: files, then "stat", then the temporary
    // folder.
    for (const std::string& name : DateienImOrdner(PfadVerbinden(vorlage, "stat")))
        LoescheDatei(PfadVerbinden(PfadVerbinden(vorlage, "stat"), name));
    ::rmdir(PfadVerbinden(vorlage, "stat").c_str());
    ::rmdir(vorlage);
    return 0;
}
