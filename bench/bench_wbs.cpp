// Armourstone: the mass sheet's recalculation with 220 stones and the full listing, next to
// formatting the listing's stone lines alone; the stone-shape recalculation over 220 grid rows
// (cells read, ratios and verdicts written back), next to reading and writing the same 440
// cells once through the grid. Goal: each within 2x of its baseline.
#include "controls/grid/GridModell.h"
#include "platform/Zahl.h"
#include "testentry/WBS1Modell.h"
#include "testentry/WBS2Modell.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <string>

namespace
{

void FuelleSteine(CWBS2Modell& m)
{
    m.m_strKlasse = "LMA 10/60";
    m.m_nGewichtsklasse = 1;
    for (int i = 0; i < CWBS2Modell::STEINE; ++i) {
        m.m_astrMasse[i] = ZahlFormat(1.0 + (i * 37 % 130), 2);
        m.m_astrLaenge[i] = ZahlFormat(20.0 + i % 25, 1);
        m.m_astrDicke[i] = ZahlFormat(6.0 + i % 7, 1);
    }
}

void BM_MasseBerechne(benchmark::State& state)
{
    CWBS2Modell m;
    FuelleSteine(m);
    for (auto _ : state) {
        m.Berechne();
        benchmark::DoNotOptimize(m.m_strErgebnis.data());
    }
}
BENCHMARK(BM_MasseBerechne)->Unit(benchmark::kMicrosecond);

// The listing's 220 stone lines with their numbers formatted, nothing evaluated.
void BM_BasisListing(benchmark::State& state)
{
    CWBS2Modell m;
    FuelleSteine(m);
    for (auto _ : state) {
        std::string e;
        for (int i = 0; i < CWBS2Modell::STEINE; ++i) {
            std::string z = ZahlText(i + 1) + ":";
            for (int j = 0; j < 6; ++j) {
                const std::string s = j == i % 5 ? ZahlFormat(ZahlAtof(m.m_astrMasse[i]), 2) : std::string();
                z += std::string(9 - s.size(), ' ') + s + "|";
            }
            e += z + "\r\n";
        }
        benchmark::DoNotOptimize(e.data());
    }
}
BENCHMARK(BM_BasisListing)->Unit(benchmark::kMicrosecond);

void FuelleGrid(CGridModell& g)
{
    for (int r = 2; r < 222; ++r) {
        g.SetItemText(r, 1, ZahlFormat(20.0 + r % 25, 1));
        g.SetItemText(r, 2, ZahlFormat(6.0 + r % 7, 1));
    }
}

// What the page does on a selection change: the 220 rows out of the grid, the evaluation,
// ratios and verdicts back into it.
void BM_SteinformBerechne(benchmark::State& state)
{
    CGridModell g(222, 5, 2, 1);
    g.SetRedraw(FALSE);
    FuelleGrid(g);
    CWBSSteinformModell m;
    m.m_nKategorie = 0;
    for (auto _ : state) {
        for (int i = 0; i < CWBSSteinformModell::STEINE; ++i) {
            m.m_astrLaenge[i] = g.GetItemText(i + 2, 1);
            m.m_astrDicke[i] = g.GetItemText(i + 2, 2);
        }
        m.BerechneSteinform();
        for (int i = 0; i < CWBSSteinformModell::STEINE; ++i) {
            g.SetItemText(i + 2, 3, m.m_astrVerhaeltnis[i]);
            g.SetItemText(i + 2, 4, m.m_astrSchlecht[i]);
        }
    }
}
BENCHMARK(BM_SteinformBerechne)->Unit(benchmark::kMicrosecond);

void BM_BasisGrid440(benchmark::State& state)
{
    CGridModell g(222, 5, 2, 1);
    g.SetRedraw(FALSE);
    FuelleGrid(g);
    for (auto _ : state)
        for (int r = 2; r < 222; ++r) {
            const std::string l = g.GetItemText(r, 1);
            const std::string d = g.GetItemText(r, 2);
            g.SetItemText(r, 3, l);
            g.SetItemText(r, 4, d);
        }
}
BENCHMARK(BM_BasisGrid440)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the grid measures its fonts
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
