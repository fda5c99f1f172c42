// Pages B (the example's test with petrography), C (layout 2, ten classes, all four blocks) and D (a full
// alkali map) drawn through CDC into a PDF writer, and as the baseline in the same run the
// same texts and lines drawn straight with QPainter; and for page D the reading of its two
// templates alone (items, parts and indices, as the interpreters read them, nothing drawn).
#include "BenchHilfe.h"
#include "SeitenGrundlinie.h"

#include "platform/Datei.h"
#include "platform/Zahl.h"
#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "reports/DruckSeiteBCD.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace grundlinie;

struct SUmgebung {
    CZelvoApp app;
    std::vector<CVersuch*> versuche;
    CVersuch c, d;
    SUmgebung()
    {
        app.m_einstellungen.m_strDatenpfad = ZELVO_DATEN;
        LadeDatenbank(versuche, ZELVO_DATEN);
        LadeFixture(c, "seite_c_layout2.txt");
        LadeFixture(d, "seite_d.txt");
    }
    ~SUmgebung()
    {
        for (CVersuch* p : versuche)
            delete p;
    }
    // The test fixtures' records: one "NN~field" line per field.
    static void LadeFixture(CVersuch& v, const char* name)
    {
        std::string inhalt;
        LeseDatei(std::string(ZELVO_DATEN) + "/../tests/fixtures/reports/" + name, inhalt);
        StrReplace(inhalt, "\r", "");
        for (int i = 0; i < StrAnzahlFelder(inhalt, '\n'); ++i) {
            const std::string zeile = StrGetFeld(inhalt, '\n', i);
            if (zeile.size() > 3 && zeile[2] == '~')
                v.SetFeldDirekt(ZahlAtoi(zeile.substr(0, 2)), zeile.substr(3));
        }
    }
};
SUmgebung& Umgebung()
{
    static SUmgebung s;
    return s;
}

// The page of the given letter of a record.
std::unique_ptr<CDruckSeite> Seite(CVersuch& v, char cBuchstabe)
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    for (auto& p : seiten)
        if (p->Seitenbuchstabe() == cBuchstabe)
            return std::move(p);
    return nullptr;
}

CVersuch& Versuch(char cBuchstabe)
{
    if (cBuchstabe == 'C')
        return Umgebung().c;
    if (cBuchstabe == 'D')
        return Umgebung().d;
    // the example's test with a petrography page, whatever state its test type is in
    for (CVersuch* p : Umgebung().versuche)
        if (p->HatSeite("SEITE_B"))
            return *p;
    return *Umgebung().versuche.front();
}

void BM_Seite_CDC_Pdf(benchmark::State& state)
{
    const char c = char(state.range(0));
    auto pSeite = Seite(Versuch(c), c);
    if (!pSeite) {
        state.SkipWithError("no such page");
        return;
    }
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneSeite(*pSeite, puffer, writer));
}
BENCHMARK(BM_Seite_CDC_Pdf)->Arg('B')->Arg('C')->Arg('D')->Unit(benchmark::kMillisecond);

void BM_Grundlinie_QPainter_Pdf(benchmark::State& state)
{
    const char c = char(state.range(0));
    auto pSeite = Seite(Versuch(c), c);
    if (!pSeite) {
        state.SkipWithError("no such page");
        return;
    }
    const SGrundlinie g = BaueGrundlinie(*pSeite);
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneGrundlinie(g, puffer, writer));
    state.counters["ops"] = double(g.ops.size());
}
BENCHMARK(BM_Grundlinie_QPainter_Pdf)->Arg('B')->Arg('C')->Arg('D')->Unit(benchmark::kMillisecond);

// Reading page D's templates as its drawing does: every bracketed item, its parts, its
// indices and the fill-in value of its key; nothing is drawn.
void BM_SeiteD_VorlagenLesen(benchmark::State& state)
{
    const auto werte = AlkaliWerte(Umgebung().d.GetAlkaliDaten());
    for (auto _ : state) {
        long nSumme = 0;
        for (int n = 0;; ++n) {
            const std::string item = StrGetGeklammert(AlkaliZellenVorlage(), "{", "}", n);
            if (item.empty())
                break;
            const std::string koord = StrGetTeil(item, "|", 0);
            for (int i = 0; i < 4; ++i)
                nSumme += ZahlAtoi(StrGetFeld(koord, ' ', i));
            nSumme += long(StrGetTeil(item, "|", 1).size());
            const std::string text = StrGetTeil(item, "|", 2);
            if (!text.empty() && text[0] == '#') {
                const auto it = werte.find(text.substr(1));
                nSumme += it == werte.end() ? 0 : long(it->second.size());
            }
        }
        for (int n = 0;; ++n) {
            const std::string item = StrGetGeklammert(AlkaliLinienVorlage(), "{", "}", n);
            if (item.empty())
                break;
            for (int i = 0; i < 4; ++i)
                nSumme += ZahlAtoi(StrGetFeld(item, ' ', i));
        }
        benchmark::DoNotOptimize(nSumme);
    }
}
BENCHMARK(BM_SeiteD_VorlagenLesen)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr, [](const CZeitReporter& reporter) {
        for (const char* seite : {"66", "67", "68"}) {
            const double cdc = reporter.Zeit(std::string("BM_Seite_CDC_Pdf/") + seite);
            const double qp = reporter.Zeit(std::string("BM_Grundlinie_QPainter_Pdf/") + seite);
            if (cdc > 0 && qp > 0)
                std::printf("Seite %c: CDC / QPainter = %.2f (Ziel <= 2)\n", char(std::atoi(seite)), cdc / qp);
        }
        const double d = reporter.Zeit("BM_Seite_CDC_Pdf/68"), vorlagen = reporter.Zeit("BM_SeiteD_VorlagenLesen");
        if (d > 0 && vorlagen > 0)
            std::printf("Seite D: Vorlagen lesen %.0f %% der Seite\n", 100.0 * vorlagen / d);
    });
}
