// The crushed-surface dialog offscreen with ten size classes in mode 2: one focus-out
// recalculation (inputs typed, controls read, Berechne, every changed cell written) beside
// writing the same texts into the same edits once. Goal: within 2x.
#include "BenchHilfe.h"
#include "platform/fenster/DlgTemplate.h"
#include "records/Versuch.h"
#include "testentry/kornform/BruchDlg.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
using D = CGeo_b_BruchflaechigkeitDlg;

// Both benchmarks work on this one dialog. The results of the two input variants are computed up
// front, so the plain writing run can replay them without calculating.
struct CUmgebung {
    // Declared before pDlg so that it outlives the dialog, which is constructed with its address.
    CVersuch v;
    std::unique_ptr<D> pDlg;
    // Control ids of the line edits; aTexte[k][i] is the text of aEdits[i], so the order must stay
    // as collected.
    std::vector<int> aEdits;
    std::vector<std::string> aTexte[2]; // every edit's text after each of the two inputs

    CUmgebung()
    {
        // Ten adjoining classes joined by the byte BF: 0/2, 2/4 and so on up to 18/20.
        std::string klassen;
        for (int i = 0; i < 10; ++i)
            klassen += (i ? "\xBF" : "") + std::to_string(i * 2) + "/" + std::to_string(i * 2 + 2);
        v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_BRUCH|50_GE|5_LE||" + klassen + "|60_GE|20_LE|10_LE]}");
        v.SetFeldTeil(20, 19, "2");
        pDlg = std::make_unique<D>(&v);
        pDlg->Create();
        for (const auto& item : pDlg->GetDlgItems())
            if (qobject_cast<QLineEdit*>(item.pWidget.data()))
                aEdits.push_back(item.nID);
        // Texts are read back only after Berechne, so they include calculated cells and whatever
        // it rewrote in the inputs.
        for (int k = 0; k < 2; ++k) {
            Tippe(k);
            pDlg->Berechne();
            for (int nID : aEdits)
                aTexte[k].push_back(pDlg->GetDlgItemText(nID));
        }
    }
    // Inputs of variant k typed into the 60 edits (not yet normalised).
    void Tippe(int k)
    {
        for (int r = 0; r < 10; ++r) {
            // The variant shifts every input: row 0 gets 1000, 600, 250, 100, 45, 1000 for k = 0
            // and 1001, 601, 252, 103, 46, 1007 for k = 1.
            const int d = k + r;
            pDlg->SetDlgItemText(D::IdM1(r), std::to_string(1000 + d));
            pDlg->SetDlgItemText(D::IdMtc(r), std::to_string(600 + d));
            pDlg->SetDlgItemText(D::IdMpc(r), std::to_string(250 + 2 * d));
            pDlg->SetDlgItemText(D::IdMop(r), std::to_string(100 + 3 * d));
            pDlg->SetDlgItemText(D::IdMtr(r), std::to_string(45 + d));
            pDlg->SetDlgItemText(IDC_BR_EINWAAGE + r, std::to_string(1000 + 7 * d));
        }
    }
};

CUmgebung& Umgebung()
{
    // Built on the first call; the benchmarks fetch it before their loops, so its construction is
    // not timed.
    static CUmgebung s;
    return s;
}

void BM_Neuberechnung(benchmark::State& state)
{
    CUmgebung& u = Umgebung();
    int k = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1, so successive passes never type the same numbers.
        k ^= 1;
        u.Tippe(k);
        u.pDlg->Berechne();
    }
    state.counters["Edits"] = double(u.aEdits.size());
}

void BM_TexteSchreiben(benchmark::State& state)
{
    CUmgebung& u = Umgebung();
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        for (size_t i = 0; i < u.aEdits.size(); ++i)
            u.pDlg->SetDlgItemText(u.aEdits[i], u.aTexte[k][i]);
    }
}

BENCHMARK(BM_Neuberechnung)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TexteSchreiben)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { Umgebung(); },
        [](const CZeitReporter& reporter) {
            // Without a time for the baseline, for instance when a filter left it out, there is
            // nothing to divide by.
            if (reporter.Zeit("BM_TexteSchreiben") > 0)
                std::printf("\nNeuberechnung / Texte schreiben: %5.2f  (Ziel <= 2)\n",
                            reporter.Verhaeltnis("BM_Neuberechnung", "BM_TexteSchreiben"));
        },
        [] { Umgebung().pDlg.reset(); });
}
