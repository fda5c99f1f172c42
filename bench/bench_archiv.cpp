// Archive and transfer with 20,000 tests over 24 sampling months, through the main view:
// export of all rows (selected), import of that file into an empty store, archiving all
// months and one month (each with the save of the store that stays), dearchiving all months
// (with the save of the store and the deletion of the files). Beside them, in the same run, the baselines: the same record
// texts appended to one buffer and written with SchreibeDatei, and a plain parse of the
// export file (split lines, 33 fields per record, CVersuch::SetFeld). A second write baseline
// writes the same texts as 24 synced files, the way the archive must. Last, the start's
// archive resolution beside the load of data.db.
#include "BenchZeit.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "records/Datenbank.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivVermerk.h"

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

// The start's resolution on the store of 20,000 loaded from data.db, beside an archive folder
// of 24 month files holding the same 20,000 tests: without a note (every ordinary start), and
// with the note of an archive run killed after its files were written (every test is compared
// with its file and leaves the store, which is saved). The load of data.db is the baseline.
std::string g_vermerk, g_vermerkText;
void MerkeVermerk(const char* schritt, const std::string&)
{
    if (std::string(schritt) == "gespeichert")
        LeseDatei(g_vermerk, g_vermerkText);
}

struct SStartUmgebung {
    QTemporaryDir ordner;
    std::string daten, archiv, vermerk, voll, vermerkText;

    SStartUmgebung()
    {
        daten = ordner.path().toStdString();
        archiv = PfadVerbinden(daten, "archiv");
        vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
        voll = PfadVerbinden(daten, "voll.db");
        ErzeugeOrdner(archiv);
        CListenBestand b;
        b.m_strDatenordner = daten;
        for (CVersuch* p : ErzeugeVersuche())
            b.Haenge(std::unique_ptr<CVersuch>(p));
        b.Speichere();
        KopiereDatei(PfadVerbinden(daten, "data.db"), voll);
        // the note as the run leaves it when killed once its store was saved
        g_vermerk = vermerk;
        SetzeArchivSchritt(MerkeVermerk);
        Archiviere(b, archiv, Monate(), 0);
        SetzeArchivSchritt(nullptr);
        vermerkText = g_vermerkText;
        KopiereDatei(voll, PfadVerbinden(daten, "data.db"));
    }
    std::unique_ptr<CListenBestand> Lade() const
    {
        KopiereDatei(voll, PfadVerbinden(daten, "data.db"));
        auto b = std::make_unique<CListenBestand>();
        b->m_strDatenordner = daten;
        std::vector<CVersuch*> a;
        LadeDatenbank(a, daten);
        for (CVersuch* p : a)
            b->Haenge(std::unique_ptr<CVersuch>(p));
        return b;
    }
};

SStartUmgebung& StartUmgebung()
{
    static SStartUmgebung u;
    return u;
}

void BM_StartLadenBasis(benchmark::State& state)
{
    SStartUmgebung& u = StartUmgebung();
    for (auto _ : state) {
        std::vector<CVersuch*> a;
        LadeDatenbank(a, u.daten);
        state.PauseTiming();
        for (CVersuch* p : a)
            delete p;
        state.ResumeTiming();
    }
}

void BM_StartAufloesungOhneVermerk(benchmark::State& state)
{
    SStartUmgebung& u = StartUmgebung();
    for (auto _ : state) {
        state.PauseTiming();
        auto b = u.Lade();
        state.ResumeTiming();
        const SArchivAufraeumen e = RaeumeArchivAuf(*b);
        benchmark::DoNotOptimize(e.aEntfernt.size());
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
}

void BM_StartAufloesungMitVermerk(benchmark::State& state)
{
    SStartUmgebung& u = StartUmgebung();
    size_t nVollendet = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = u.Lade();
        SchreibeDatei(u.vermerk, u.vermerkText);
        state.ResumeTiming();
        const SArchivAufraeumen e = RaeumeArchivAuf(*b);
        nVollendet = e.aVollendet.size();
        state.PauseTiming();
        b.reset();
        state.ResumeTiming();
    }
    state.counters["Monate"] = double(nVollendet);
}

BENCHMARK(BM_ExportAlle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchreibBasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchreibBasisJeMonatSynchron)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportInLeerenBestand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseBasis)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiviereAlleMonate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiviereEinenMonat)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DearchiviereAlleMonate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartLadenBasis)->Unit(benchmark::kMillisecond);
// each pass loads the store untimed: a fixed count, or the near-free case would run for ever
BENCHMARK(BM_StartAufloesungOhneVermerk)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartAufloesungMitVermerk)->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, [] { Umgebung(); }, nullptr, [] { UmgebungZeiger().reset(); });
}
