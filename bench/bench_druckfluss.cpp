// The print flow: the example data folder's twelve tests (and 120, copies of them in turn)
// printed through the main view's own direct print command to a PDF file on the
// application's printer, against the same sheets through the page objects alone (the
// record's pages built for the same area and drawn one after the other on a printer of the
// same kind). Each side is warmed up once (the first print of a process loads fonts and the
// PDF engine), then both run in turn, five times each, so that a busy machine weighs on both
// alike; the median of the five ratios is printed at the end. The print command should add no
// more than a tenth to the pages.
#include "BenchHilfe.h"

#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Einstellungen.h"
#include "records/Versuch.h"
#include "reports/DruckSeite.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/ZelvoWinApp.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The application object of the program (its printer prints to a PDF file in a temporary
// folder), message boxes scripted, and the example's records loaded once.
struct SUmgebung {
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoWinApp> app;
    CScriptUiScope ui;
    std::vector<CVersuch*> beispiel;
    QString pdf;

    SUmgebung()
    {
        app = std::make_unique<CZelvoWinApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(ordner.path().toStdString(), "zelvo.ini");
        pdf = ordner.path() + QStringLiteral("/druck.pdf");
        EinrichtenAlsPdf(app->Drucker(), pdf);
        LadeDatenbank(beispiel, ZELVO_DATEN);
    }
    ~SUmgebung()
    {
        for (CVersuch* p : beispiel)
            delete p;
        app.reset();
    }
    static void EinrichtenAlsPdf(QPrinter& drucker, const QString& datei)
    {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
        drucker.setPageSize(QPageSize(QPageSize::A4));
        drucker.setPageOrientation(QPageLayout::Portrait);
        drucker.setFullPage(true);
    }
    // n tests: the example's records in turn, copied.
    std::vector<CVersuch*> Auswahl(int n) const
    {
        std::vector<CVersuch*> a;
        for (int i = 0; i < n; ++i)
            a.push_back(new CVersuch(*beispiel[size_t(i) % beispiel.size()]));
        return a;
    }
};
SUmgebung* g_pUmgebung = nullptr;

// Each side runs this many times for each number of tests, in turn with the other.
constexpr int kDurchgaenge = 5;
constexpr int kAnzahlen[] = {12, 120};

// Whether a side runs for the first time with n tests (and marks it so): that run is not timed.
bool ErsterLauf(std::set<int>& gelaufen, int n)
{
    return gelaufen.insert(n).second;
}

// The main view over n tests, all of them selected, printed by its direct print command.
void BM_Druckbefehl(benchmark::State& state)
{
    SUmgebung& u = *g_pUmgebung;
    CZelvoDoc doc;
    doc.m_aVersuche = u.Auswahl(int(state.range(0)));
    auto pView = std::make_unique<CForm1View>(&doc);
    pView->resize(1200, 700);
    pView->Create();
    pView->GetListe()->selectAll();
    static std::set<int> gelaufen;
    if (ErsterLauf(gelaufen, int(state.range(0))))
        pView->OnFilePrintDirect();
    for (auto _ : state) {
        pView->OnFilePrintDirect();
        benchmark::DoNotOptimize(QFile(u.pdf).size());
    }
    state.counters["Tests"] = double(pView->GetAusgewaehlteZeilen().size());
    pView.reset();
    for (CVersuch* p : doc.m_aVersuche)
        delete p;
    doc.m_aVersuche.clear();
}

// The same tests' sheets built for the area the print command prints in and drawn by the
// page objects onto a printer of the same kind.
void BM_Seitenobjekte(benchmark::State& state)
{
    SUmgebung& u = *g_pUmgebung;
    std::vector<std::unique_ptr<CVersuch>> auswahl;
    for (CVersuch* p : u.Auswahl(int(state.range(0))))
        auswahl.emplace_back(p);
    QPrinter drucker(QPrinter::HighResolution);
    SUmgebung::EinrichtenAlsPdf(drucker, u.ordner.path() + QStringLiteral("/seiten.pdf"));
    CRect rcBereich;
    CEinstellungen().BerechneDruckbereich(drucker, rcBereich);
    size_t nSeiten = 0;
    auto drucke = [&] {
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        for (const auto& p : auswahl)
            ErzeugeDruckseiten(*p, seiten, rcBereich);
        DruckeSeitenAuf(drucker, seiten, rcBereich);
        nSeiten = seiten.size();
    };
    static std::set<int> gelaufen;
    if (ErsterLauf(gelaufen, int(state.range(0))))
        drucke();
    for (auto _ : state) {
        drucke();
        benchmark::DoNotOptimize(nSeiten);
    }
    state.counters["Seiten"] = double(nSeiten);
}

// Both sides in turn, for each number of tests.
void RegistriereImWechsel()
{
    for (int n : kAnzahlen)
        for (int i = 0; i < kDurchgaenge; ++i) {
            benchmark::RegisterBenchmark("BM_Druckbefehl", BM_Druckbefehl)->Arg(n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_Seitenobjekte", BM_Seitenobjekte)->Arg(n)->Unit(benchmark::kMillisecond);
        }
}

// The median of the ratios of the runs made in turn (the i-th run of one side against the
// i-th of the other); 0 when a side did not run.
double MedianVerhaeltnis(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> v;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (b[i] > 0)
            v.push_back(a[i] / b[i]);
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv,
        [] {
            g_pUmgebung = new SUmgebung;
            RegistriereImWechsel();
        },
        [](const CZeitReporter& reporter) {
            const auto zeiten = [&reporter](const std::string& name) {
                const auto it = reporter.m_mapZeiten.find(name);
                return it == reporter.m_mapZeiten.end() ? std::vector<double>() : it->second;
            };
            for (int n : kAnzahlen) {
                const std::string befehl = "BM_Druckbefehl/" + std::to_string(n);
                const std::string seiten = "BM_Seitenobjekte/" + std::to_string(n);
                const std::vector<double> a = zeiten(befehl), b = zeiten(seiten);
                if (const double v = MedianVerhaeltnis(a, b); v > 0)
                    std::printf("%d Tests: Druckbefehl %.1f ms / Seitenobjekte %.1f ms (Mediane); Median der %zu "
                                "Verhaeltnisse im Wechsel = %.2f (Ziel <= 1.1)\n",
                                n, reporter.Zeit(befehl), reporter.Zeit(seiten), std::min(a.size(), b.size()), v);
                else if (const double ms = reporter.Zeit(befehl); ms > 0)
                    std::printf("%d Tests: Druckbefehl %.1f ms\n", n, ms);
            }
        },
        [] {
            delete g_pUmgebung;
            g_pUmgebung = nullptr;
        });
}
