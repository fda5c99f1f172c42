// Armourstone: the mass sheet's recalculation with 220 stones and the full listing, next to
// formatting the listing's stone lines alone; the stone-shape page's recalculation over its
// 220 grid rows (cells read, ratios and verdicts written back), next to reading and writing
// the same 440 cells once through the page's grid. Goal: each within 2x of its baseline.
// The two "Grafik" pages drawn from a damaged text (1e400, nan, -inf, huge and negative
// masses and sizes) next to the same pages from a normal one. Goal: within 3x.
#include "BenchZeit.h"
#include "controls/grid/QxGridCtrl.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/Zahl.h"
#include "testentry/wbs/WBS2Modell.h"
#include "testentry/wbs/WBSDlg.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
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

// The stone-shape page as the size sheet shows it, its grid filled with 220 stones.
struct CSteinformUmgebung {
    CWBSDlg01 sheet;
    CWBS1PropPageSt& seite = sheet.m_pageSteinform;
    CQxGridCtrl& g = seite.m_grid;
    std::string aLaenge[2][CWBSSteinformModell::STEINE]; // two sets of lengths, normalised

    CSteinformUmgebung()
    {
        sheet.OnInitDialog();
        sheet.SetActivePage(1);
        for (int k = 0; k < 2; ++k)
            for (int i = 0; i < CWBSSteinformModell::STEINE; ++i)
                aLaenge[k][i] = ZahlFormat(20.0 + (i + k) % 25, 1);
        for (int r = 2; r < 222; ++r)
            g.SetItemText(r, 2, ZahlFormat(6.0 + r % 7, 1));
        Fuelle(0);
        seite.BerechneSteinform();
    }
    void Fuelle(int k)
    {
        for (int i = 0; i < CWBSSteinformModell::STEINE; ++i)
            g.SetItemText(i + 2, 1, aLaenge[k][i]);
    }
};

// Made on first use, gone before the application object.
std::unique_ptr<CSteinformUmgebung> g_pSteinform;
CSteinformUmgebung& Steinform()
{
    if (!g_pSteinform)
        g_pSteinform = std::make_unique<CSteinformUmgebung>();
    return *g_pSteinform;
}

// What the page does on a selection change: the 220 rows out of the grid, the evaluation,
// cells, edit and statics written where they differ (nothing changed since the last run).
void BM_SteinformBerechne(benchmark::State& state)
{
    CSteinformUmgebung& u = Steinform();
    for (auto _ : state)
        u.seite.BerechneSteinform();
}
BENCHMARK(BM_SteinformBerechne)->Unit(benchmark::kMicrosecond);

// The same after every length changed (a pasted column): the 220 inputs written, then every
// ratio and verdict computed and written anew.
void BM_SteinformAlleNeu(benchmark::State& state)
{
    CSteinformUmgebung& u = Steinform();
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        u.Fuelle(k);
        u.seite.BerechneSteinform();
    }
}
BENCHMARK(BM_SteinformAlleNeu)->Unit(benchmark::kMicrosecond);

// The same 440 cells read (lengths, thicknesses) and 440 written (ratios, verdicts) once,
// through the page's grid.
void BM_BasisGrid440(benchmark::State& state)
{
    CSteinformUmgebung& u = Steinform();
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        for (int r = 2; r < 222; ++r) {
            const std::string l = u.g.GetItemText(r, 1);
            const std::string d = u.g.GetItemText(r, 2);
            u.g.SetItemText(r, 3, k ? l : d);
            u.g.SetItemText(r, 4, k ? d : l);
        }
    }
}
BENCHMARK(BM_BasisGrid440)->Unit(benchmark::kMicrosecond);

// Both Grafik pages as the sheets show them, painted into a picture of the frame's size.
void ZeichneGrafik(benchmark::State& state, const std::string& groessen, const std::string& massen)
{
    CWBS1PropPage1 daten1;
    CWBS2PropPage1 daten2;
    daten1.m_strWBSDaten = groessen;
    daten2.m_strWBSDaten = massen;
    CWBS1PropPage2 groesse;
    CWBS2PropPage2 masse;
    groesse.m_pDaten = &daten1;
    masse.m_pDaten = &daten2;
    QImage bild(576, 288, QImage::Format_RGB32);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    for (auto _ : state) {
        bild.fill(Qt::white);
        for (CWBSGrafikSeite* pSeite : {static_cast<CWBSGrafikSeite*>(&groesse), static_cast<CWBSGrafikSeite*>(&masse)}) {
            CQtDC dc(&bild);
            pSeite->Zeichne(&dc, CSize(bild.width(), bild.height()));
        }
        benchmark::DoNotOptimize(bild.constBits());
    }
}

void BM_GrafikNormal(benchmark::State& state)
{
    ZeichneGrafik(state, "1|@@@98@68@38@18@8@3@1@0||||||||@@0-5@0-20@90-100@98-100@|@@2@30@30@20@10@5@2@1@|"
                         "|@@2@30@30@20@10@5@2@1@|@@@98@68@38@18@8@3@1@0|",
                  "2|@@1@5@30@30@80@|||||||||||||10 20 60 120|||0-2 0-10 70-100 97-100|");
}
BENCHMARK(BM_GrafikNormal)->Unit(benchmark::kMicrosecond);

void BM_GrafikBeschaedigt(benchmark::State& state)
{
    ZeichneGrafik(state, "1|@@1e400@-1e400@3@||||||||@@0-5@1e400-1e401@nan-inf@-1e300-1e300@|@@1e400@-1e400@30@|"
                         "|@@1e400@-inf@30@1e300@-1e300@nan@|@@1e400@-1e400@1e300@-1e300@nan@-inf@1@0|",
                  "2|@@1e400@-5@3@1e300@-1e300@nan@|||||||||||||10 1e300 60 1e300|||0-1e400 -1e300-10 70-100 97-1e300|");
}
BENCHMARK(BM_GrafikBeschaedigt)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr,
                     [](const CZeitReporter& reporter) {
                         std::printf("\nMassen: Berechne / Listing formatieren: %5.2f  (Ziel <= 2)\n",
                                     reporter.Verhaeltnis("BM_MasseBerechne", "BM_BasisListing"));
                         std::printf("Steinform: Neuberechnung / 440 Zellen lesen und schreiben: %5.2f  (Ziel <= 2)\n",
                                     reporter.Verhaeltnis("BM_SteinformBerechne", "BM_BasisGrid440"));
                         std::printf("Steinform: alle Zeilen neu / 440 Zellen lesen und schreiben: %5.2f\n",
                                     reporter.Verhaeltnis("BM_SteinformAlleNeu", "BM_BasisGrid440"));
                         std::printf("Grafik: beschaedigter / normaler Datensatz: %5.2f  (Ziel <= 3)\n",
                                     reporter.Verhaeltnis("BM_GrafikBeschaedigt", "BM_GrafikNormal"));
                     },
                     [] { g_pSteinform.reset(); });
}
