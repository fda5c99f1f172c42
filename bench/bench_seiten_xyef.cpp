// Pages X and Y of a railway-ballast record with every test filled in and pages E and F of
// an armourstone record of the mass kind with 220 stones: each drawn through CDC into a PDF
// writer and, as its baseline in the same run, the same texts, lines and shapes drawn
// straight with QPainter into a PDF writer. The goal is each page within twice its baseline;
// the ratios are printed at the end.
#include "../tests/reports/SeitenXYEFHilfe.h"
#include "BenchHilfe.h"
#include "SeitenGrundlinie.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
using namespace grundlinie;

struct SUmgebung {
    CZelvoApp app;
    CVersuch gleisschotter = xyef::GleisschotterVersuch(true);
    CVersuch wbs = xyef::WBSMassenVersuch(220);
    SUmgebung()
    {
        CEinstellungen& e = app.m_einstellungen;
        for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
            e.m_aFarbe[i] = RGB(30 * (i % 8), 0, 200 - 10 * i);
            e.m_aBreite[i] = i == 5 ? 2 : 1;
        }
        gleisschotter.SetFeldTeil(1, 45, "1");
    }
};
SUmgebung& Umgebung()
{
    static SUmgebung s;
    return s;
}

// Page n (from 1) of the ballast record (X, Y) or the armourstone record (E, F).
std::unique_ptr<CDruckSeite> Seite(bool bWBS, int n)
{
    auto p = std::make_unique<CDruckSeite>();
    p->SetVersuch(bWBS ? &Umgebung().wbs : &Umgebung().gleisschotter, n);
    return p;
}

void BM_Seite_CDC_Pdf(benchmark::State& state)
{
    auto pSeite = Seite(state.range(0) != 0, int(state.range(1)));
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneSeite(*pSeite, puffer, writer));
}

void BM_Seite_QPainter_Pdf(benchmark::State& state)
{
    const SGrundlinie g = BaueGrundlinie(*Seite(state.range(0) != 0, int(state.range(1))));
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneGrundlinie(g, puffer, writer));
    state.counters["ops"] = double(g.ops.size());
}

// Arguments: armourstone (0 ballast, 1 armourstone), page number.
void Seiten(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"wbs", "seite"})->Args({0, 1})->Args({0, 2})->Args({1, 1})->Args({1, 2});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_Seite_CDC_Pdf)->Apply(Seiten);
BENCHMARK(BM_Seite_QPainter_Pdf)->Apply(Seiten);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr, [](const CZeitReporter& reporter) {
        const char* namen[4] = {"X", "Y", "E", "F"};
        const char* args[4] = {"wbs:0/seite:1", "wbs:0/seite:2", "wbs:1/seite:1", "wbs:1/seite:2"};
        for (int i = 0; i < 4; ++i) {
            const double cdc = reporter.Zeit(std::string("BM_Seite_CDC_Pdf/") + args[i]);
            const double qp = reporter.Zeit(std::string("BM_Seite_QPainter_Pdf/") + args[i]);
            if (cdc > 0 && qp > 0)
                std::printf("Seite %s: CDC / QPainter = %.2f (Ziel <= 2)\n", namen[i], cdc / qp);
        }
    });
}
