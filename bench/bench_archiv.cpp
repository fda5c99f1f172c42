// Archive and transfer with 20,000 tests over 24 sampling months, through the main view:
// export of all rows (selected), import of that file into an empty store, archiving all
// months and one month (each with the save of the store that stays), dearchiving all months
// (with the save of the store and the deletion of the files). Beside them, in the same run, the baselines: the same record
// texts appended to one buffer and written with SchreibeDatei, and a plain parse of the
// export file (split lines, 33 fields per record, CVersuch::SetFeld). A second write baseline
// writes the same texts as 24 synced files, the way the archive must. Last, the start after an
// archive run was killed, beside the load of data.db (see StartAbschluss below); the ratios the
// goals are stated in are printed at the end.
#include "BenchZeit.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/ZeilenDatei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivBefehle.h"
#include "shell/archiv/ArchivVermerk.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace
{
constexpr int ANZAHL = 20000;

std::string Text(std::mt19937& rng, size_t n)
{
    static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789;.,{}[]:- ";
    std::string s(n, ' ');
    for (char& c : s)
        c = zeichen[rng() % (sizeof zeichen - 1)];
    return s;
}

// Tests as a lab's store holds them: every field filled as in real records (about 2 KB each).
std::vector<CVersuch*> ErzeugeVersuche()
{
    std::mt19937 rng(7);
    std::vector<CVersuch*> a;
    a.reserve(ANZAHL);
    for (int i = 0; i < ANZAHL; ++i) {
        auto* v = new CVersuch;
        char monat[8];
        std::snprintf(monat, sizeof monat, "%04d%02d", 2023 + (i % 24) / 12, 1 + i % 12);
        const std::string nr = "100-12-" + std::to_string(100000 + i);
        for (int n = 2; n < CVersuch::ANZ_FELDER; ++n)
            v->SetFeldDirekt(n, Text(rng, n == 25 ? 400 : 40 + rng() % 60));
        v->SetFeldDirekt(0, "100-12-" + std::to_string(230000000000LL + i));
        v->SetFeldDirekt(1, nr + "|W|0|1|1|20240101|20240301|Halde|3|x|y|" + monat + "15093000||Ort|12|100|a|b|K-" +
                                std::to_string(i % 50) + "|Kunde & Söhne <" + std::to_string(i % 50) + ">");
        v->SetFeldDirekt(30, nr + "||0/32|RK|Kies 0/32|TL Gestein|Kunde|||||||||");
        a.push_back(v);
    }
    return a;
}

struct SUmgebung {
    QTemporaryDir ordner;
    CZelvoApp app;
    CScriptUiServices ui;
    CTestModalLaeufer laeufer; // the import statistics are answered without a window
    std::unique_ptr<CZelvoDoc> pDoc;
    std::unique_ptr<CForm1View> pView;
    std::string exportDatei;

    SUmgebung()
    {
        SetzeUi(&ui);
        app.m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app.m_einstellungen.m_strIniPfad = PfadVerbinden(app.m_einstellungen.m_strDatenpfad, "zelvo.ini");
        ErzeugeOrdner(ArchivOrdner());
        exportDatei = PfadVerbinden(ordner.path().toStdString(), "export.xml");
    }
    ~SUmgebung()
    {
        pView.reset();
        SetzeUi(nullptr);
    }
    std::string ArchivOrdner() const { return PfadVerbinden(ordner.path().toStdString(), "archiv"); }
    void Starte(std::vector<CVersuch*> aVersuche)
    {
        pView.reset();
        app.m_mapVersuchIDs.clear();
        app.m_mapPruefnummern.clear();
        app.m_mapKunden.clear();
        pDoc = std::make_unique<CZelvoDoc>();
        pDoc->m_aVersuche = std::move(aVersuche);
        pView = std::make_unique<CForm1View>(pDoc.get());
        pView->resize(1400, 900);
        pView->Create();
    }
    void Exportiere()
    {
        pView->GetListe()->selectAll();
        ui.m_aPfade.push_back(exportDatei);
        ui.m_aBoxen.clear();
        pView->OnExportieren();
    }
};

// Made on first use, ended by main() while the QApplication still exists (widgets must go
// before it).
std::unique_ptr<SUmgebung>& UmgebungZeiger()
{
    static std::unique_ptr<SUmgebung> p;
    return p;
}

SUmgebung& Umgebung()
{
    std::unique_ptr<SUmgebung>& p = UmgebungZeiger();
    if (!p)
        p = std::make_unique<SUmgebung>();
    return *p;
}

std::vector<std::string> Monate()
{
    std::vector<std::string> a;
    for (int k = 0; k < 24; ++k) {
        char m[8];
        std::snprintf(m, sizeof m, "%04d%02d", 2023 + k / 12, 1 + k % 12);
        a.push_back(m);
    }
    return a;
}

void BM_ExportAlle(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    u.Starte(ErzeugeVersuche());
    for (auto _ : state)
        u.Exportiere();
    state.counters["Bytes"] = double(DateiGroesse(u.exportDatei));
}

void BM_SchreibBasis(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    u.Starte(ErzeugeVersuche());
    const std::string pfad = PfadVerbinden(u.ordner.path().toStdString(), "basis.txt");
    for (auto _ : state) {
        std::string puffer;
        for (int z = 0; z < u.pView->GetAnzahlZeilen(); ++z) {
            const CVersuch* p = u.pView->GetVersuch(z);
            for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
                p->HaengeDatensatzZeileAn(puffer, n);
                puffer += "\r\n";
            }
        }
        SchreibeDatei(pfad, puffer);
    }
}

// The baseline again, but as archiving must write: one file per month, each through a
// temporary file that is synced before it takes its name.
void BM_SchreibBasisJeMonatSynchron(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    u.Starte(ErzeugeVersuche());
    const std::string ordner = PfadVerbinden(u.ordner.path().toStdString(), "basis");
    ErzeugeOrdner(ordner);
    const std::vector<std::string> monate = Monate();
    for (auto _ : state) {
        std::vector<std::string> puffer(monate.size());
        for (int z = 0; z < u.pView->GetAnzahlZeilen(); ++z) {
            const CVersuch* p = u.pView->GetVersuch(z);
            std::string& b = puffer[size_t(z) % puffer.size()];
            for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
                p->HaengeDatensatzZeileAn(b, n);
                b += "\r\n";
            }
        }
        for (size_t k = 0; k < monate.size(); ++k) {
            const std::string pfad = PfadVerbinden(ordner, monate[k]);
            LoescheDatei(pfad);
            SchreibeDateiAtomarNeu(pfad, puffer[k]);
        }
    }
}

void BM_ImportInLeerenBestand(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    u.Starte(ErzeugeVersuche());
    u.Exportiere();
    for (auto _ : state) {
        state.PauseTiming();
        u.Starte({});
        state.ResumeTiming();
        u.ui.m_aPfade.push_back(u.exportDatei);
        u.pView->OnImportieren();
    }
    state.counters["Zeilen"] = u.pView->GetAnzahlZeilen();
}

void BM_ParseBasis(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    for (auto _ : state) {
        std::string inhalt;
        LeseDatei(u.exportDatei, inhalt);
        std::vector<std::unique_ptr<CVersuch>> a;
        std::unique_ptr<CVersuch> p;
        int n = 0;
        for (const std::string& zeile : ZerlegeZeilen(inhalt)) {
            if (zeile.size() < 3 || zeile[2] != '~')
                continue;
            if (zeile[0] == '0' && zeile[1] == '0') {
                if (p)
                    a.push_back(std::move(p));
                p = std::make_unique<CVersuch>();
                n = 0;
            }
            if (p)
                p->SetFeldDirekt(n++, std::string_view(zeile).substr(3));
        }
        if (p)
            a.push_back(std::move(p));
        benchmark::DoNotOptimize(a.size());
    }
}

void BM_ArchiviereAlleMonate(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    const std::vector<std::string> monate = Monate();
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& m : monate)
            LoescheDatei(PfadVerbinden(u.ArchivOrdner(), ArchivDateiName(m)));
        u.Starte(ErzeugeVersuche());
        state.ResumeTiming();
        std::vector<std::string> aErgebnis;
        u.pView->ArchiviereMonate(monate, aErgebnis);
        benchmark::DoNotOptimize(aErgebnis.size());
    }
    state.counters["Zeilen"] = u.pView->GetAnzahlZeilen();
}

// One month of 24 out of the store of 20,000: its file, then the save of the 19,167 that stay.
void BM_ArchiviereEinenMonat(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    const std::string monat = Monate()[5];
    for (auto _ : state) {
        state.PauseTiming();
        LoescheDatei(PfadVerbinden(u.ArchivOrdner(), ArchivDateiName(monat)));
        u.Starte(ErzeugeVersuche());
        state.ResumeTiming();
        std::vector<std::string> aErgebnis;
        u.pView->ArchiviereMonate({monat}, aErgebnis);
        benchmark::DoNotOptimize(aErgebnis.size());
    }
    state.counters["Zeilen"] = u.pView->GetAnzahlZeilen();
}

// The files of the last archive run are kept aside once; each pass lays them into the folder
// again and dearchives them into an empty store, with the command's save and the deletion of
// the files.
void BM_DearchiviereAlleMonate(benchmark::State& state)
{
    SUmgebung& u = Umgebung();
    const std::vector<std::string> monate = Monate();
    const std::string vorlage = PfadVerbinden(u.ordner.path().toStdString(), "archiv_vorlage");
    ErzeugeOrdner(vorlage);
    for (const std::string& m : monate)
        KopiereDatei(PfadVerbinden(u.ArchivOrdner(), ArchivDateiName(m)), PfadVerbinden(vorlage, ArchivDateiName(m)));
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& m : monate)
            KopiereDatei(PfadVerbinden(vorlage, ArchivDateiName(m)), PfadVerbinden(u.ArchivOrdner(), ArchivDateiName(m)));
        u.Starte({});
        state.ResumeTiming();
        std::vector<std::string> aErgebnis;
        u.pView->DearchiviereMonate(monate, aErgebnis);
        benchmark::DoNotOptimize(aErgebnis.size());
    }
    state.counters["Zeilen"] = u.pView->GetAnzahlZeilen();
}

// The start after an archive run was killed: a program folder whose data folder holds the
// 20,000 tests in data.db (data_tmp.db a second name of it, as a save leaves them) and their 24
// month files in its archive folder, with the note of an archive run killed once its files had
// their names. What the user waits for at start is measured on the program's own objects:
//  - StartAbschluss: what the note adds to a start, SchliesseArchivAbbruchAb on the main view
//    that lists the loaded store (the application's id set, the list rows, the view's save, the
//    message), and the events it leaves until the list can be used; without a note, and with
//    the note, when every test is compared with its file and leaves the list (the freeing of
//    the tests that left runs on beside it, as it does at a start); and with the note as a file
//    system without births leaves it, where each month file is read and compared byte for byte
//    (StartAbschlussOhneGeburt);
//  - StartGanz: the whole start of the program to the shown main window, without and with the
//    note (their difference is the same share, measured end to end);
//  - StartLadenBasis: loading data.db alone, the measure of both.
std::string g_vermerk, g_vermerkText;
void MerkeVermerk(const char* schritt, const std::string&)
{
    if (std::string(schritt) == "gespeichert")
        LeseDatei(g_vermerk, g_vermerkText);
}

// No other instance, no Shift key: the guard of a program on this desktop must not stop a start.
class CBenchStartUmgebung : public CStartUmgebung
{
public:
    bool LaeuftBereits() override { return false; }
    bool IstUmschalttasteGedrueckt() override { return false; }
};

struct SStartUmgebung {
    QTemporaryDir prog;
    CScriptUiServices ui;
    CBenchStartUmgebung umgebung;
    std::string daten, archiv, vermerk, voll, vermerkText, vermerkOhneGeburt;

    SStartUmgebung()
    {
        UmgebungZeiger().reset(); // one application object at a time
        SetzeUi(&ui);
        SetzeStartUmgebung(&umgebung);
        const std::string programm = prog.path().toStdString();
        daten = PfadVerbinden(programm, "daten");
        archiv = PfadVerbinden(daten, "archiv");
        vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
        voll = PfadVerbinden(programm, "voll.db");
        ErzeugeOrdner(daten);
        ErzeugeOrdner(archiv);
        SchreibeTextZeilen(PfadVerbinden(programm, "datapfad.dat"), {daten});
        SetzeProgrammOrdner(programm);
        CListenBestand b;
        b.m_strDatenordner = daten;
        for (CVersuch* p : ErzeugeVersuche())
            b.Haenge(std::unique_ptr<CVersuch>(p));
        b.Speichere();
        KopiereDatei(PfadVerbinden(daten, DATENBANK_DATEI), voll);
        // the note as the run leaves it once its files have their names (the same until the
        // store is saved)
        g_vermerk = vermerk;
        SetzeArchivSchritt(MerkeVermerk);
        Archiviere(b, archiv, Monate(), 0);
        SetzeArchivSchritt(nullptr);
        vermerkText = g_vermerkText;
        // the same note where the file system keeps no birth (the files' times in nanoseconds)
        std::vector<std::string> zeilen = ZerlegeZeilen(vermerkText);
        for (std::string& z : zeilen)
            if (z.rfind("DATEI=", 0) == 0)
                z = z.substr(0, z.rfind(':')) + ":-";
        vermerkOhneGeburt = VerbindeZeilen(zeilen);
        Bereite(false);
        // the first start of a folder makes the day's backup: not part of the measurement
        CZelvoWinApp app;
        if (app.InitInstance())
            app.ExitInstance(0);
    }
    ~SStartUmgebung()
    {
        SetzeStartUmgebung(nullptr);
        SetzeUi(nullptr);
    }
    // The store of 20,000 as the killed run left it, with or without its note; on the disk, as
    // a store is at start (not still being written out).
    void Bereite(bool bVermerk, bool bOhneGeburt = false) const
    {
        const std::string tmp = PfadVerbinden(daten, DATENBANK_TMP_DATEI);
        std::string link;
        KopiereDateiAtomar(voll, tmp);
        if (VerknuepfeAlsTempDatei(tmp, PfadVerbinden(daten, DATENBANK_DATEI), link))
            BenenneUm(link, PfadVerbinden(daten, DATENBANK_DATEI));
        if (bVermerk)
            SchreibeDatei(vermerk, bOhneGeburt ? vermerkOhneGeburt : vermerkText);
        else
            LoescheDatei(vermerk);
    }
};

SStartUmgebung& StartUmgebung()
{
    static SStartUmgebung u;
    return u;
}

// The main view over the loaded store, as the start makes it before it looks at the note.
struct SStartAnsicht {
    CZelvoApp app;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> pView;

    explicit SStartAnsicht(const std::string& daten)
    {
        app.m_einstellungen.m_strDatenpfad = daten;
        app.m_einstellungen.m_strIniPfad = PfadVerbinden(daten, "zelvo.ini");
        doc.OnNewDocument();
        pView = std::make_unique<CForm1View>(&doc);
        pView->resize(1400, 900);
        pView->Create();
    }
};

void BM_StartLadenBasis(benchmark::State& state)
{
    SStartUmgebung& u = StartUmgebung();
    u.Bereite(false);
    for (auto _ : state) {
        std::vector<CVersuch*> a;
        LadeDatenbank(a, u.daten);
        state.PauseTiming();
        for (CVersuch* p : a)
            delete p;
        state.ResumeTiming();
    }
}

void StartAbschluss(benchmark::State& state, bool bOhneGeburt)
{
    SStartUmgebung& u = StartUmgebung();
    int nZeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        u.Bereite(true, bOhneGeburt);
        auto a = std::make_unique<SStartAnsicht>(u.daten);
        QApplication::processEvents(); // what the view itself left to do
        state.ResumeTiming();
        SchliesseArchivAbbruchAb(a->pView.get());
        QApplication::processEvents();
        state.PauseTiming();
        nZeilen = a->pView->GetAnzahlZeilen();
        a.reset();
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = nZeilen;
}

void BM_StartAbschlussMitVermerk(benchmark::State& state) { StartAbschluss(state, false); }
void BM_StartAbschlussOhneGeburt(benchmark::State& state) { StartAbschluss(state, true); }

// Without a note the start changes nothing: one view serves every pass.
void BM_StartAbschlussOhneVermerk(benchmark::State& state)
{
    SStartUmgebung& u = StartUmgebung();
    u.Bereite(false);
    SStartAnsicht a(u.daten);
    QApplication::processEvents(); // what the view itself left to do
    for (auto _ : state) {
        SchliesseArchivAbbruchAb(a.pView.get());
        QApplication::processEvents();
    }
    state.counters["Zeilen"] = a.pView->GetAnzahlZeilen();
}

void StartGanz(benchmark::State& state, bool bVermerk)
{
    SStartUmgebung& u = StartUmgebung();
    for (auto _ : state) {
        state.PauseTiming();
        u.Bereite(bVermerk);
        state.ResumeTiming();
        CZelvoWinApp app;
        if (!app.InitInstance()) {
            state.SkipWithError("Start abgebrochen");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        app.ExitInstance(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartGanzOhneVermerk(benchmark::State& state) { StartGanz(state, false); }
void BM_StartGanzMitVermerk(benchmark::State& state) { StartGanz(state, true); }

BENCHMARK(BM_ExportAlle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchreibBasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchreibBasisJeMonatSynchron)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportInLeerenBestand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiviereAlleMonate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiviereEinenMonat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DearchiviereAlleMonate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartLadenBasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartAbschlussOhneVermerk)->Unit(benchmark::kMillisecond);
// each pass loads the store untimed: a fixed count
BENCHMARK(BM_StartAbschlussMitVermerk)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartAbschlussOhneGeburt)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartGanzOhneVermerk)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartGanzMitVermerk)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { Umgebung(); },
        [](const CZeitReporter& r) {
            const char* laden = "BM_StartLadenBasis";
            std::printf("\nAbschluss mit Vermerk / Laden:  %7.3f  (Ziel <= 2)\n",
                        r.Verhaeltnis("BM_StartAbschlussMitVermerk/iterations:10", laden));
            std::printf("Abschluss ohne Geburt / Laden:  %7.3f  (Monatsdateien gelesen)\n",
                        r.Verhaeltnis("BM_StartAbschlussOhneGeburt/iterations:10", laden));
            std::printf("Abschluss ohne Vermerk / Laden: %7.4f  (Ziel <= 0.001)\n",
                        r.Verhaeltnis("BM_StartAbschlussOhneVermerk", laden));
            if (r.Zeit(laden) > 0 && r.Zeit("BM_StartGanzMitVermerk/iterations:10") > 0)
                std::printf("(Start mit - Start ohne Vermerk) / Laden: %7.3f\n",
                            (r.Zeit("BM_StartGanzMitVermerk/iterations:10") -
                             r.Zeit("BM_StartGanzOhneVermerk/iterations:10")) /
                                r.Zeit(laden));
        },
        [] { UmgebungZeiger().reset(); });
}
