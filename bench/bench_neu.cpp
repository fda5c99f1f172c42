// New tests and mixtures at a lab's scale, each beside the plain work it is built on:
// - command 1003 after its dialog (insert above the focus, status list, save) in a list of
//   20,000 tests, beside SpeichereDatenbank of the same records;
// - the refresh of the test-type list after OK, beside one repaint of the list;
// - the new-test dialog opened on a material_def.dat of 2,000 definitions, beside
//   LadeMaterialDefinitionen and LeseText of every entry;
// - the mixture management filled from 2,000 .qxm files, beside reading each file up to its
//   "LISTCTRLDATEN=" line in a plain loop.
#include "BenchHilfe.h"
#include "platform/Datei.h"
#include "records/Datenbank.h"
#include "records/MaterialDatei.h"
#include "records/MaterialDefinition.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/neu/MischungsverwaltungDlg.h"
#include "shell/neu/NeuBefehle.h"
#include "shell/neu/NeuDlg.h"
#include "shell/neu/NeuVersuch.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace
{
// Sets inserting, refreshing and opening dialogs against the plain file or paint work beneath them
// and prints the ratios. SUmgebung builds the data once: the records in a list view, and the
// material and mixture files in that view's data folder; the benchmarks reach it through Umgebung.
// The insert benchmark is registered first and lengthens the shared list, and the save baseline
// then collects the rows as they stand. main creates the environment, looks the results up by
// benchmark name and destroys it.
constexpr int ANZAHL_PRUEFUNGEN = 20000;
constexpr int ANZAHL_DEFINITIONEN = 2000;
constexpr int ANZAHL_MISCHUNGEN = 2000;

// One definition on a single line. Only the identifier and the name depend on i: 7 gives
// U-24010112007-7 and Kies 0/32 Lager 7.
std::string Definition(int i)
{
    const std::string n = std::to_string(i);
    return "{0}{U-2401011200" + n + "-" + n + "|Kies 0/32 Lager " + n +
           "|0.063 0.125 0.25 0.5 1 2 4 8 16 31.5 45|0.063 4@0.5 14@2 28@8 52@31.5 94@45 100|2024-01-01 12:00|"
           "2024-02-01 08:00}{1|0.063|45}{Brechkorn|TL SoB-StB|Werkseigene Produktionskontrolle|12,50|2024-01-01}"
           "{0.063|5_LE|0.063|1||1||@2|20-45|2 mm|1||1||@31.5|90-99|Überkorn|1||1||}"
           "{[VA_KORNF|][VA_WASSERG|8_LE][VA_PETRO|]}{|Sollkurve|Grenzkurven||||}";
}

// LISTCTRLDATEN is the eleventh of twelve lines, so a reader that stops there has still gone
// through nearly the whole file.
std::string Mischung(int i)
{
    std::string s = "BEZEICHNUNG=[Mischung " + std::to_string(i) +
                    "]\r\nKOPFTEXT_LINKS=[Mischungsempfehlung]\r\nKOPFTEXT_RECHTS=[]\r\nANGELEGT_AM=[240315103000]\r\n";
    for (int k = 0; k < 4; ++k)
        s += "MATERIAL=[P-" + std::to_string(k) +
             "   0/32 Kies "
             "(Kies)|45;31.5;16;8;4;2;1;0.5;0.25;0.125;0.063|100;94;70;52;38;28;20;14;9;6;4][250|1|0][|][0]\r\n";
    s += "ZIELTURM=[]\r\nSOLLKURVE=[0.063;0@45;100]\r\nLISTCTRLDATEN=[Mischung " + std::to_string(i) +
         "|4|15.03.2024|TL SoB-StB]\r\nENDE=[]\r\n";
    return s;
}

// The order of construction matters: def is parsed before NeuerVersuch uses it, and View and
// Datenpfad work only once pAnsicht is set.
struct SUmgebung {
    CMaterialDefinition def;
    int nNummer = 0;
    std::unique_ptr<CBenchAnsicht> pAnsicht;

    SUmgebung()
    {
        def.LeseText(Definition(7));
        std::vector<CVersuch*> aVersuche;
        for (int i = 0; i < ANZAHL_PRUEFUNGEN; ++i)
            aVersuche.push_back(NeuerVersuch());
        pAnsicht = std::make_unique<CBenchAnsicht>(std::move(aVersuche), 1400, 900);
        CZelvoApp& app = pAnsicht->app;
        // The same 12 and 3 that NeuerVersuch writes into each record; the two places have to
        // change together.
        app.m_strBetreiberNr = "12";
        app.m_strWerkNr = "3";
        const std::string pfad = Datenpfad();

        ErzeugeOrdner(PfadVerbinden(pfad, "matdef"));
        std::string dat = "Materialdefinitionen\r\nDATA_START\r\n";
        for (int i = 0; i < ANZAHL_DEFINITIONEN; ++i)
            dat += Definition(i) + "\r\n";
        dat += "DATA_STOP\r\n";
        SchreibeDatei(PfadVerbinden(pfad, "matdef/material_def.dat"), dat);

        ErzeugeOrdner(PfadVerbinden(pfad, "misch"));
        // Adding 100000 keeps the names at one length, m100000.qxm to m101999.qxm, so name order
        // is also number order.
        for (int i = 0; i < ANZAHL_MISCHUNGEN; ++i)
            SchreibeDatei(PfadVerbinden(pfad, "misch/m" + std::to_string(100000 + i) + ".qxm"), Mischung(i));

        // New tests go in above the focus, so with row 10,000 an insert lands in the middle of the
        // list and not at an end.
        View().GetListe()->SetFokusZeile(ANZAHL_PRUEFUNGEN / 2);
    }

    CForm1View& View() { return *pAnsicht->pView; }
    std::string Datenpfad() const { return pAnsicht->app.m_einstellungen.m_strDatenpfad; }

    // The caller takes over the record. nNummer is raised once and used twice, so the first record
    // carries B-1 and the ID 12-3-100000000001.
    CVersuch* NeuerVersuch()
    {
        auto* p = new CVersuch;
        SNeuerVersuch neu = SammleNeuenVersuch("B-" + std::to_string(++nNummer));
        neu.betreiberNr = "12";
        neu.werkNr = "3";
        neu.versuchsID = "12-3-" + std::to_string(100000000000LL + nNummer);
        UebernehmeMaterialInVersuch(*p, def, &neu);
        p->InitStatusliste();
        // Replaces field 3 as a whole, but reads its part 2 beforehand and puts it back in place.
        // The eleven percentages run opposite to those in Definition, from 100 down to 4. The five
        // bars leave parts 3 to 6 empty, so 1234,5 becomes part 7 and 1200,1 part 8.
        p->SetFeldDirekt(3, "|100;94;70;52;38;28;20;14;9;6;4|" + p->GetFeldTeil(3, 2) + "|||||1234,5|1200,1");
        return p;
    }
};

// Made in main and gone before the application object, as the view's widgets need it.
std::unique_ptr<SUmgebung> g_pUmgebung;

// Dereferences without a check, so it may be called only between main's first and last callback.
SUmgebung& Umgebung()
{
    return *g_pUmgebung;
}

// The record is made while the timer is paused and then handed over, not deleted here. Each pass
// lengthens the list by one row, so ten passes take it from 20,000 to 20,010.
void BM_NeuePruefungEinfuegenUndSpeichern(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    for (auto _ : state) {
        state.PauseTiming();
        CVersuch* p = u.NeuerVersuch(); // what the dialog hands over
        state.ResumeTiming();
        FuegeNeuePruefungEin(u.View(), p);
    }
}

// The pointers are borrowed from the view and collected once, before timing; each pass writes the
// same set to the same folder.
void BM_SpeichereDatenbank(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    std::vector<CVersuch*> a;
    for (int z = 0; z < u.View().GetAnzahlZeilen(); ++z)
        a.push_back(u.View().GetVersuch(z));
    for (auto _ : state)
        benchmark::DoNotOptimize(SpeichereDatenbank(a, u.Datenpfad()));
}

// The refresh of the test-type list and the status bar after a record's status changed
// (a row refresh of the focused row), beside one repaint of the test list.
void BM_VersuchsartenNachOk(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    CForm1View& view = u.View();
    for (auto _ : state)
        view.AktualisiereAuswahlSofort();
}

// grab returns a new pixmap in each pass, so creating it is part of the figure.
void BM_ListeNeuZeichnen(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    QWidget* pListe = u.View().GetListe()->viewport();
    for (auto _ : state)
        benchmark::DoNotOptimize(pListe->grab()); // painted whether shown or not
}

// Closing counts too, since dlg is destroyed at the end of the pass. v is declared first and so
// outlives the dialog that points to it.
void BM_NeuDlgOeffnen(benchmark::State& state)
{
    Umgebung();
    for (auto _ : state) {
        CVersuch v;
        CNeuDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.Create();
        benchmark::DoNotOptimize(dlg.m_listMaterial.GetItemCount());
    }
}

// The same, without closing the dialog (freeing rows and definitions) in the figure.
void BM_NeuDlgOeffnenOhneSchliessen(benchmark::State& state)
{
    Umgebung();
    for (auto _ : state) {
        CVersuch v;
        auto pDlg = std::make_unique<CNeuDlg>();
        pDlg->m_pVersuch = &v;
        pDlg->Create();
        benchmark::DoNotOptimize(pDlg->m_listMaterial.GetItemCount());
        state.PauseTiming();
        pDlg.reset();
        // The timer has to run again before the pass ends, because the library stops it itself
        // after the last pass and expects it to be running.
        state.ResumeTiming();
    }
}

// The list and the parsed definitions are built and freed within each pass, just as closing the
// dialog counts in BM_NeuDlgOeffnen.
void BM_MaterialdefinitionenLesen(benchmark::State& state)
{
    Umgebung();
    for (auto _ : state) {
        std::vector<std::string> liste;
        std::string fehler;
        LadeMaterialDefinitionen(liste, fehler);
        for (const std::string& e : liste) {
            CMaterialDefinition d;
            d.LeseText(e);
            benchmark::DoNotOptimize(d.m_mapWerte.size());
        }
    }
}

void BM_VerwaltungFuellen(benchmark::State& state)
{
    Umgebung();
    for (auto _ : state) {
        CMischungsverwaltungDlg dlg;
        dlg.Create();
        benchmark::DoNotOptimize(dlg.m_list.GetItemCount());
    }
}

void BM_QxmBisListendatenLesen(benchmark::State& state)
{
    const std::string ordner = PfadVerbinden(Umgebung().Datenpfad(), "misch");
    for (auto _ : state) {
        int n = 0;
        // The folder is listed anew in each pass, so the listing is part of the baseline.
        for (const std::string& name : DateienImOrdner(ordner, "*.qxm")) {
            std::ifstream f(PfadVerbinden(ordner, name), std::ios::binary);
            std::string zeile;
            // rfind with position 0 tests only the start of the line and does not search the rest.
            // Binary mode may leave a carriage return at the end, which this test ignores.
            while (std::getline(f, zeile))
                if (zeile.rfind("LISTCTRLDATEN=", 0) == 0) {
                    ++n;
                    break;
                }
        }
        benchmark::DoNotOptimize(n);
    }
}

// The fixed count limits how far the list grows and becomes part of the name, as /iterations:10.
// main looks the result up under that full name, so a change here needs the same change there.
BENCHMARK(BM_NeuePruefungEinfuegenUndSpeichern)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SpeichereDatenbank)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_VersuchsartenNachOk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListeNeuZeichnen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeuDlgOeffnen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NeuDlgOeffnenOhneSchliessen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaterialdefinitionenLesen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerwaltungFuellen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QxmBisListendatenLesen)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { g_pUmgebung = std::make_unique<SUmgebung>(); },
        [](const CZeitReporter& reporter) {
            // The first time is divided by the second: 120 ms against 100 ms prints 1.20, just
            // within the goal.
            std::printf("\nNeue Pruefnummer nach dem Dialog / SpeichereDatenbank: %5.2f  (Ziel <= 1.2)\n",
                        reporter.Verhaeltnis("BM_NeuePruefungEinfuegenUndSpeichern/iterations:10",
                                             "BM_SpeichereDatenbank/iterations:10"));
            std::printf("Versuchsartenliste nach OK / Liste neu zeichnen: %5.2f\n",
                        reporter.Verhaeltnis("BM_VersuchsartenNachOk", "BM_ListeNeuZeichnen"));
            std::printf("CNeuDlg oeffnen und schliessen / Definitionen lesen: %5.2f  (Ziel <= 3)\n",
                        reporter.Verhaeltnis("BM_NeuDlgOeffnen", "BM_MaterialdefinitionenLesen"));
            // Same divisor as the ratio above, so the gap between the two is the share of closing
            // the dialog.
            std::printf("CNeuDlg oeffnen / Definitionen lesen: %5.2f\n",
                        reporter.Verhaeltnis("BM_NeuDlgOeffnenOhneSchliessen", "BM_MaterialdefinitionenLesen"));
            std::printf("Mischungsverwaltung fuellen / .qxm bis LISTCTRLDATEN lesen: %5.2f  (Ziel <= 2)\n",
                        reporter.Verhaeltnis("BM_VerwaltungFuellen", "BM_QxmBisListendatenLesen"));
        },
        [] { g_pUmgebung.reset(); });
}
