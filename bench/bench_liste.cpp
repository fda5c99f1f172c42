// The test list with 20,000 records: building it, sorting it by the test number, by a date
// column and by the status list, and painting every visible row once. Each sort runs beside
// a plain std::stable_sort of the same keys, so the two can be compared in one run.
#include "bench/BenchHilfe.h"
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace
{
// Times the list view on generated records and sets its sorts against std::stable_sort on copies
// of the key texts. One CBenchAnsicht, built at the first call of Umgebung, serves the sort and
// paint benchmarks, and each sort leaves its row order to whatever runs next. BM_ListeAufbauen
// makes documents and views of its own, but changes the data path of the shared application object
// and puts it back.
constexpr int ANZAHL = 20000;

// Records as a lab collects them over years: test numbers, dates, materials, statuses.
std::vector<CVersuch*> ErzeugeVersuche(int n)
{
    // Seeded anew in each call, so within one build the shared view and each pass of
    // BM_ListeAufbauen get the same records.
    std::mt19937 rng(42);
    const char* materialien[] = {"Kies 0/32", "Sand 0/2", "Splitt 2/8", "Schotter 32/56", "RC-Gemisch 0/45"};
    const char* kunden[] = {"Tiefbau Keller", "Stadt Bergheim", "Straßenbau Ost", "Bahnbau Süd", ""};
    const char* status[] = {"[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:0]", "[VA_GRUND:1][VA_SIEBL:9]",
                            "[VA_GRUND:0][VA_SIEBL:0][VA_PETRO:1]", "[VA_GRUND:8]"};
    std::vector<CVersuch*> a;
    a.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto* v = new CVersuch;
        // P2000000 to P2899999: one length, so text order equals number order. Among 20,000 draws
        // from 900,000 values some numbers repeat, roughly 220 pairs.
        const std::string nr = "P" + std::to_string(2000000 + int(rng() % 900000));
        // Months 10 to 12 and days 10 to 28 need no zero padding, so comparing the texts compares
        // the dates. Only 10 * 3 * 19 = 570 dates are possible, about 35 records for each.
        const std::string datum = std::to_string(2015 + int(rng() % 10)) + "-" + std::to_string(10 + int(rng() % 3)) +
                                  "-" + std::to_string(10 + int(rng() % 19));
        // The position between the bars is the column number used by the sorts: nr is column 0,
        // the second of the two adjacent dates is column 10. An added or dropped bar shifts what
        // they compare.
        std::string zeile = nr + "||0/32|RK|" + materialien[rng() % 5] + "|TL Gestein-StB|" + kunden[rng() % 5] +
                            "|Info|Info2|" + datum + "|" + datum + "|Halde 3|Werk Nord|Betreiber|" + datum + "|" +
                            datum;
        v->SetFeldDirekt(30, zeile);
        v->SetFeldDirekt(29, status[rng() % 4]);
        v->SetFeldTeil(1, 0, nr);
        v->SetFeldTeil(0, 0, "1-2-" + std::to_string(i));
        v->SetFeldTeil(1, 4, rng() % 7 ? "1" : "0");
        if (rng() % 5 == 0)
            v->SetFeldTeil(1, 21, "Probe nachgeliefert");
        v->SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
        a.push_back(v);
    }
    return a;
}

// Made on first use, ended by main() while the QApplication still exists (widgets must go
// before it).
std::unique_ptr<CBenchAnsicht>& UmgebungZeiger()
{
    static std::unique_ptr<CBenchAnsicht> p;
    return p;
}

// A call after UmgebungZeiger().reset() would build all the records again, so nothing may use it
// once main's last callback has run.
CBenchAnsicht& Umgebung()
{
    std::unique_ptr<CBenchAnsicht>& p = UmgebungZeiger();
    if (!p)
        p = std::make_unique<CBenchAnsicht>(ErzeugeVersuche(ANZAHL), 1400, 900);
    return *p;
}

std::vector<const CVersuch*> Zeilen(CForm1View& view)
{
    std::vector<const CVersuch*> a;
    for (int z = 0; z < view.GetAnzahlZeilen(); ++z)
        a.push_back(view.GetVersuch(z));
    return a;
}

void BM_ListeAufbauen(benchmark::State& state)
{
    QTemporaryDir ordner;
    CZelvoApp* pApp = ZelvoApp();
    pApp->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
    std::unique_ptr<CZelvoDoc> pDoc;
    std::unique_ptr<CForm1View> pView;
    for (auto _ : state) {
        state.PauseTiming();
        // The view holds a raw pointer to the document, so it has to go before the assignment
        // below destroys the old one.
        pView.reset();
        pDoc = std::make_unique<CZelvoDoc>();
        pDoc->m_aVersuche = ErzeugeVersuche(ANZAHL);
        pView = std::make_unique<CForm1View>(pDoc.get());
        state.ResumeTiming();
        pView->LadeVersuche();
        benchmark::DoNotOptimize(pView->GetAnzahlZeilen());
    }
    pView.reset();
    // ordner is deleted on return; later benchmarks would otherwise work with the path of a folder
    // that is gone.
    pApp->m_einstellungen.m_strDatenpfad = Umgebung().ordner.path().toStdString();
}

// Sorts the list by a column, ascending and descending by turns.
void SortiereSpalte(benchmark::State& state, int nSpalte)
{
    CForm1View& view = *Umgebung().pView;
    bool bAuf = true;
    for (auto _ : state) {
        // Adding 100 asks for descending order: column 10 goes 10, 110, 10, 110. The change of
        // direction gives each pass rows to move.
        view.SortiereListe(1, nSpalte + (bAuf ? 0 : 100));
        bAuf = !bAuf;
    }
}

// The same pass as a plain stable sort of the column's texts.
void SortiereSchluessel(benchmark::State& state, int nSpalte)
{
    std::vector<std::string> schluessel;
    for (const CVersuch* v : Zeilen(*Umgebung().pView))
        schluessel.push_back(StrGetFeld(v->GetFeld(30), '|', nSpalte));
    bool bAuf = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass sorts a fresh copy in the original order. Making the copy is not timed,
        // freeing it at the end of the pass is.
        std::vector<std::string> a = schluessel;
        state.ResumeTiming();
        // Descending swaps the arguments instead of reversing the result, so equal keys keep their
        // order in both directions.
        if (bAuf)
            std::stable_sort(a.begin(), a.end(),
                             [](const std::string& x, const std::string& y) { return AnsiVergleicheNoCase(x, y) < 0; });
        else
            std::stable_sort(a.begin(), a.end(),
                             [](const std::string& x, const std::string& y) { return AnsiVergleicheNoCase(y, x) < 0; });
        benchmark::DoNotOptimize(a.data());
        bAuf = !bAuf;
    }
}

void BM_SortierePruefnummer(benchmark::State& state)
{
    SortiereSpalte(state, 0);
}
void BM_StableSortPruefnummer(benchmark::State& state)
{
    SortiereSchluessel(state, 0);
}
void BM_SortiereEntnahmedatum(benchmark::State& state)
{
    SortiereSpalte(state, 10);
}
void BM_StableSortEntnahmedatum(benchmark::State& state)
{
    SortiereSchluessel(state, 10);
}

void BM_SortiereStatus(benchmark::State& state)
{
    CForm1View& view = *Umgebung().pView;
    for (auto _ : state) {
        state.PauseTiming();
        view.SortiereListe(1, 0); // back to an order the status sort has to work on
        state.ResumeTiming();
        view.SortiereListe(2, 0);
    }
}

// Compares the whole text of field 29, descending because y is passed before x: VA_GRUND:8 comes
// first, then VA_GRUND:1 with VA_SIEBL:9, then with VA_SIEBL:8, and VA_GRUND:0 last.
void BM_StableSortStatus(benchmark::State& state)
{
    std::vector<std::string> schluessel;
    for (const CVersuch* v : Zeilen(*Umgebung().pView))
        schluessel.push_back(v->GetFeld(29));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> a = schluessel;
        state.ResumeTiming();
        std::stable_sort(a.begin(), a.end(),
                         [](const std::string& x, const std::string& y) { return AnsiVergleicheNoCase(y, x) < 0; });
        benchmark::DoNotOptimize(a.data());
    }
}

// One full repaint of the rows that fit into the list.
void BM_SichtbareZeilenZeichnen(benchmark::State& state)
{
    CForm1View& view = *Umgebung().pView;
    CExListCtrl* pListe = view.GetListe();
    QWidget* pViewport = pListe->viewport();
    QImage bild(pViewport->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pViewport->render(&bild);
        benchmark::DoNotOptimize(bild.bits());
    }
    // Counts whole rows: a height of 810 with rows of 20 gives 40. The lower bound of 1 prevents a
    // division by zero.
    state.counters["Zeilen"] = double(pViewport->height() / std::max(1, pListe->GetZeilenhoehe()));
}

// The records are made while the timer is paused, so a pass count chosen by measured time would
// repeat that costly part far more often than five times.
BENCHMARK(BM_ListeAufbauen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortierePruefnummer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortPruefnummer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortiereEntnahmedatum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortEntnahmedatum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortiereStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSortStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SichtbareZeilenZeichnen)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, [] { Umgebung(); }, nullptr, [] { UmgebungZeiger().reset(); });
}
