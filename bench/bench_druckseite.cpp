// Page A of the example data folder's first record: drawn through CDC into a PDF writer,
// and as the baseline in the same run the same texts (same fonts), lines and circles drawn
// straight with QPainter into a PDF writer; the same for a record with the longest header,
// 33 or 44 sieves and the constituent names written out; the page into the recording DC;
// 100 tests into one PDF; building the report pages of 500 selected records; and page A's rows
// of a particle-shape test per fraction with 1,000 to 16,000 fractions. The
// ratios (medians of the repetitions) are printed at the end.
#include "BenchHilfe.h"
#include "SeitenGrundlinie.h"

#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "reports/DCZustand.h"
#include "reports/TextKasten.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace
{
using namespace grundlinie;

struct SUmgebung {
    CZelvoApp app;
    std::vector<CVersuch*> versuche;
    SUmgebung()
    {
        CEinstellungen& e = app.m_einstellungen;
        e.m_strDatenpfad = ZELVO_DATEN;
        for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
            e.m_aFarbe[i] = RGB(30 * (i % 8), 0, 200 - 10 * i);
            e.m_aBreite[i] = i == 5 ? 2 : 1;
        }
        LadeDatenbank(versuche, ZELVO_DATEN);
    }
    ~SUmgebung()
    {
        for (CVersuch* p : versuche)
            delete p;
    }
};
SUmgebung& Umgebung()
{
    static SUmgebung s;
    return s;
}

std::unique_ptr<CDruckSeite> SeiteA()
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(*Umgebung().versuche.front(), seiten);
    return std::move(seiten.front());
}

void BM_SeiteA_CDC_Pdf(benchmark::State& state)
{
    auto pSeite = SeiteA();
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneSeite(*pSeite, puffer, writer));
}
BENCHMARK(BM_SeiteA_CDC_Pdf)->Unit(benchmark::kMillisecond);

void BM_Grundlinie_QPainter_Pdf(benchmark::State& state)
{
    const SGrundlinie g = BaueGrundlinie(*SeiteA());
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        benchmark::DoNotOptimize(ZeichneGrundlinie(g, puffer, writer));
    state.counters["ops"] = double(g.ops.size());
}
BENCHMARK(BM_Grundlinie_QPainter_Pdf)->Unit(benchmark::kMillisecond);

void BM_SeiteA_Recorder(benchmark::State& state)
{
    auto pSeite = SeiteA();
    for (auto _ : state) {
        CRecorderDC dc(DPI, 9921, 14031, true);
        dc.SetMapMode(MM_HIMETRIC);
        pSeite->Drucken(&dc, L, T, R, B);
        benchmark::DoNotOptimize(dc.Rec().m_aAufrufe.size());
    }
}
BENCHMARK(BM_SeiteA_Recorder)->Unit(benchmark::kMillisecond);

// The longest header (every optional row, a seven-line "Vorschrift"), n sieves, and the
// constituent names written out as EN 933-11 names them, on the example's first record with a
// composition (page A, and page C with the composition table).
CVersuch LangerKopf(int nSiebe)
{
    const auto& versuche = Umgebung().versuche;
    auto it = std::find_if(versuche.begin(), versuche.end(), [](CVersuch* p) {
        return p->GetFeld(15).find("Ru Naturstein") != std::string::npos;
    });
    CVersuch k(**(it == versuche.end() ? versuche.begin() : it));
    for (int i : {7, 8, 12, 20})
        k.SetFeldTeil(1, i, "Ortsumgehung Süd, Los 3");
    std::string vorschrift, siebe, massen;
    for (int i = 0; i < 7; ++i)
        vorschrift += "TL Gestein-StB 04/23 Anhang " + std::to_string(i) + " und DIN EN 933-1 Prüfung ";
    for (int i = 0; i < nSiebe; ++i) {
        siebe += (i ? ";" : "") + std::to_string(90 - 2 * i);
        massen += (i ? ";" : "") + std::to_string(10 * i) + ".0";
    }
    k.SetFeldTeil(30, 5, vorschrift);
    for (int f : {2, 9, 10})
        k.SetFeldTeil(3, f, siebe);
    k.SetFeldTeil(3, 8, massen);
    const std::pair<const char*, const char*> namen[] = {
        {"Rc Beton", "Rc Beton, Betonprodukte, Mörtel, Mauersteine aus Beton"},
        {"Ru Naturstein", "Ru Ungebundene Gesteinskörnungen, Naturstein, hydraulisch gebundene Gesteinskörnungen"},
        {"Rb Ziegel, Klinker", "Rb Mauerziegel (Klinker, Ziegel), Kalksandstein, nicht schwimmender Porenbeton"},
        {"Ra Asphalt", "Ra Bitumenhaltige Materialien"},
        {"X Sonstiges", "X Sonstige: bindige Materialien (Ton, Boden), Metalle, nicht schwimmendes Holz, Kunststoff, "
                        "Gummi, Gips"},
        {"FL Schwimmstoffe", "FL Schwimmendes Material im Volumen"}};
    std::string zusammensetzung = k.GetFeld(15);
    for (const auto& [kurz, lang] : namen)
        StrReplace(zusammensetzung, kurz, lang);
    k.SetFeldDirekt(15, zusammensetzung);
    return k;
}

// Arguments: sieves, and -1 for every sheet of the record or the sheet's index.
void LangerKopfArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"siebe", "blatt"})->Args({33, 0})->Args({44, 0})->Args({44, -1})->Unit(benchmark::kMillisecond);
}

// The chosen sheets of the record with the long header.
std::vector<std::unique_ptr<CDruckSeite>> LangerKopfBlaetter(const benchmark::State& state)
{
    static std::map<int, CVersuch> s_versuche;
    auto it = s_versuche.try_emplace(int(state.range(0)), LangerKopf(int(state.range(0)))).first;
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(it->second, seiten);
    if (state.range(1) >= 0) {
        auto blatt = std::move(seiten.at(size_t(state.range(1))));
        seiten.clear();
        seiten.push_back(std::move(blatt));
    }
    return seiten;
}

void BM_SeiteA_LangerKopf_CDC_Pdf(benchmark::State& state)
{
    const auto seiten = LangerKopfBlaetter(state);
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        for (const auto& p : seiten)
            benchmark::DoNotOptimize(ZeichneSeite(*p, puffer, writer));
    state.counters["Blaetter"] = double(seiten.size());
}
BENCHMARK(BM_SeiteA_LangerKopf_CDC_Pdf)->Apply(LangerKopfArgs);

void BM_Grundlinie_LangerKopf_QPainter_Pdf(benchmark::State& state)
{
    std::vector<SGrundlinie> g;
    for (const auto& p : LangerKopfBlaetter(state))
        g.push_back(BaueGrundlinie(*p));
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state)
        for (const SGrundlinie& blatt : g)
            benchmark::DoNotOptimize(ZeichneGrundlinie(blatt, puffer, writer));
    state.counters["Blaetter"] = double(g.size());
}
BENCHMARK(BM_Grundlinie_LangerKopf_QPainter_Pdf)->Apply(LangerKopfArgs);

// n selected tests: copies of the example's records in turn.
std::vector<std::unique_ptr<CVersuch>> Auswahl(int n)
{
    std::vector<std::unique_ptr<CVersuch>> auswahl;
    for (int i = 0; i < n; ++i)
        auswahl.push_back(std::make_unique<CVersuch>(*Umgebung().versuche[size_t(i) % Umgebung().versuche.size()]));
    return auswahl;
}

// The pages the print hooks build for a selection, record by record.
std::vector<std::unique_ptr<CDruckSeite>> DruckseitenVon(const std::vector<std::unique_ptr<CVersuch>>& auswahl)
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    for (const auto& p : auswahl)
        ErzeugeDruckseiten(*p, seiten);
    return seiten;
}

// 100 selected tests: every sheet into one PDF.
void BM_100Tests_Pdf(benchmark::State& state)
{
    const auto auswahl = Auswahl(100);
    size_t nSeiten = 0;
    for (auto _ : state) {
        const auto seiten = DruckseitenVon(auswahl);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&puffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        DruckeSeitenAuf(writer, seiten, CRect(L, T, R, B));
        nSeiten = seiten.size();
        benchmark::DoNotOptimize(puffer.size());
    }
    state.counters["Seiten"] = double(nSeiten);
}
BENCHMARK(BM_100Tests_Pdf)->Unit(benchmark::kMillisecond);

// 500 selected records (copies of the example's records): the pages the print hooks build.
void BM_Druckseiten_500(benchmark::State& state)
{
    const auto auswahl = Auswahl(500);
    size_t nSeiten = 0;
    for (auto _ : state) {
        const auto seiten = DruckseitenVon(auswahl);
        nSeiten = seiten.size();
        benchmark::DoNotOptimize(seiten.data());
    }
    state.counters["Seiten"] = double(nSeiten);
}
BENCHMARK(BM_Druckseiten_500)->Unit(benchmark::kMillisecond);

// A word of n characters without a blank in a cell of a PDF page (a damaged or imported
// record's value): broken onto the cell's lines, set smaller, then cut with "…".
void BM_LangesWortImKasten(benchmark::State& state)
{
    std::string wort;
    for (size_t i = 0; wort.size() < size_t(state.range(0)); ++i)
        wort += char('a' + i % 26);
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&puffer);
    writer.setResolution(600);
    QPainter painter(&writer);
    CQtDC dc(&painter);
    dc.SetMapMode(MM_HIMETRIC);
    CFont font;
    ErzeugeBerichtsFont(font, "Times New Roman", 310, FW_NORMAL, 1);
    dc.SelectObject(&font);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextImKasten(&dc, CRect(1000, -2000, 4000, -3000), wort));
    WaehleZurueck(&dc, static_cast<CFont*>(nullptr));
    painter.end();
}
BENCHMARK(BM_LangesWortImKasten)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A "Vorschrift" of n characters in words of six letters and a blank (a pasted standard's
// text): broken into the header's lines.
void BM_VorschriftUmbrechen(benchmark::State& state)
{
    std::string text;
    while (text.size() < size_t(state.range(0)))
        text += "Anhang ";
    for (auto _ : state) {
        std::vector<std::string> zeilen{text};
        BrecheTextUm(zeilen, 60);
        benchmark::DoNotOptimize(zeilen.data());
    }
}
BENCHMARK(BM_VorschriftUmbrechen)->Arg(16384)->Arg(65536)->Unit(benchmark::kMillisecond);

// A particle-shape test per fraction with n fractions (a damaged or imported record) entered
// before the sieving: page A's rows made from the fractions' values.
void BM_KornformZeilen(benchmark::State& state)
{
    const int n = int(state.range(0));
    std::string fraktionen, indizes, urteile;
    for (int i = 0; i < n; ++i) {
        const std::string t = i ? "_" : "";
        fraktionen += t + std::to_string(i) + "-" + std::to_string(i + 1);
        indizes += t + std::to_string(5 + i % 30) + ".0";
        urteile += t + (i % 30 < 15 ? "1" : "0");
    }
    CVersuch v;
    v.SetFeldDirekt(12, "2||20_LE||" + fraktionen + "|||" + indizes + "|" + urteile + "||||||-1");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:1]");
    for (auto _ : state)
        benchmark::DoNotOptimize(KornformZeilen(v));
}
BENCHMARK(BM_KornformZeilen)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr, [](const CZeitReporter& reporter) {
        auto verhaeltnis = [&reporter](const char* was, const std::string& cdc, const std::string& qp) {
            if (const double v = reporter.Verhaeltnis(cdc, qp); v > 0)
                std::printf("%s: CDC / QPainter = %.2f (Ziel <= 2)\n", was, v);
        };
        verhaeltnis("Seite A", "BM_SeiteA_CDC_Pdf", "BM_Grundlinie_QPainter_Pdf");
        for (const char* args : {"siebe:33/blatt:0", "siebe:44/blatt:0", "siebe:44/blatt:-1"})
            verhaeltnis((std::string("Langer Kopf ") + args).c_str(),
                        std::string("BM_SeiteA_LangerKopf_CDC_Pdf/") + args,
                        std::string("BM_Grundlinie_LangerKopf_QPainter_Pdf/") + args);
        const double ms = reporter.Zeit("BM_100Tests_Pdf");
        if (ms > 0)
            std::printf("100 Tests in ein PDF: %.0f ms\n", ms);
    });
}
