// The print flow: the example data folder's twelve tests (and 120, copies of them in turn)
// printed through the main view's own direct print command to a PDF file on the
// application's printer, against the same sheets through the page objects alone (the
// record's pages built for the same area and drawn one after the other on a printer of the
// same kind). The ratio of the medians is printed at the end; the print command should add
// no more than a tenth to the pages.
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

#include <cstdio>
#include <memory>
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
BENCHMARK(BM_Druckbefehl)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) {
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        for (const auto& p : auswahl)
            ErzeugeDruckseiten(*p, seiten, rcBereich);
        DruckeSeitenAuf(drucker, seiten, rcBereich);
        nSeiten = seiten.size();
        benchmark::DoNotOptimize(nSeiten);
    }
    state.counters["Seiten"] = double(nSeiten);
}
BENCHMARK(BM_Seitenobjekte)->Arg(12)->Arg(120)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { g_pUmgebung = new SUmgebung; },
        [](const CZeitReporter& reporter) {
            for (const char* n : {"12", "120"}) {
                const std::string befehl = std::string("BM_Druckbefehl/") + n;
                const std::string seiten = std::string("BM_Seitenobjekte/") + n;
                if (const double v = reporter.Verhaeltnis(befehl, seiten); v > 0)
                    std::printf("%s Tests: Druckbefehl %.1f ms / Seitenobjekte %.1f ms = %.2f (Ziel <= 1.1)\n", n,
                                reporter.Zeit(befehl), reporter.Zeit(seiten), v);
                else if (const double ms = reporter.Zeit(befehl); ms > 0)
                    std::printf("%s Tests: Druckbefehl %.1f ms\n", n, ms);
            }
        },
        [] {
            delete g_pUmgebung;
            g_pUmgebung = nullptr;
        });
}
