// The grid with 10,000 x 20 cells: filling, repainting page by page, pasting a block,
// selecting all and copying (and copying what is selected already); each next to a plain
// baseline doing the same work without the grid (texts in a vector, the same rectangles,
// lines and texts with QPainter).
#include "BenchZeit.h"
#include "controls/grid/GridModell.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Both counts include row 0 and column 0, which Fuelle leaves out: 9,999 x 19 = 189,981 cells get
// a text.
constexpr int kZeilen = 10000, kSpalten = 20;

// Row 150, column 3 gives 1050 % 1000 = 50 and so "50,3". A text has at most six characters and
// never a tab or line break, so it can stand in a pasted block without being split.
std::string Text(int r, int c)
{
    return std::to_string(r * 7 % 1000) + "," + std::to_string(c);
}

void Fuelle(CGridModell& g)
{
    for (int r = 1; r < kZeilen; ++r)
        for (int c = 1; c < kSpalten; ++c)
            g.SetItemText(r, c, Text(r, c));
}

void BM_GridFuellen(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1);
    // Redrawing is switched off so that the time is that of storing the texts, not of a refresh
    // after each cell.
    g.SetRedraw(FALSE);
    for (auto _ : state)
        Fuelle(g);
}
BENCHMARK(BM_GridFuellen)->Unit(benchmark::kMillisecond);

void BM_BasisFuellen(benchmark::State& state)
{
    // One flat vector, row after row: row 2, column 3 lies at 2 * 20 + 3 = 43. Row 0 and column 0
    // have places too, which keeps the index simple. Later rounds overwrite the same texts, as in
    // the grid.
    std::vector<std::string> texte(size_t(kZeilen) * kSpalten);
    for (auto _ : state) {
        for (int r = 1; r < kZeilen; ++r)
            for (int c = 1; c < kSpalten; ++c)
                texte[size_t(r) * kSpalten + size_t(c)] = Text(r, c);
        benchmark::DoNotOptimize(texte.data());
    }
}
BENCHMARK(BM_BasisFuellen)->Unit(benchmark::kMillisecond);

void BM_GridBlaettern(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1);
    Fuelle(g);
    // The area must be set before paging, because the size of a page depends on it.
    g.SetzeFlaeche(1280, 800);
    QImage bild(1280, 800, QImage::Format_RGB32);
    int nSeiten = 0;
    for (auto _ : state) {
        // Each round goes back to the top; otherwise the second one would start at the end and
        // find hardly a page to draw.
        g.OnVScroll(SB_TOP);
        nSeiten = 0;
        // The page is drawn before scrolling, so the first one counts too, and the loop ends once
        // OnVScroll reports that it did not move on.
        do {
            CQtDC dc(&bild);
            g.OnDraw(&dc);
            ++nSeiten;
        } while (g.OnVScroll(SB_PAGEDOWN));
    }
    state.counters["Seiten"] = nSeiten;
}
BENCHMARK(BM_GridBlaettern)->Unit(benchmark::kMillisecond);

// The same pages drawn straight: backgrounds, cell texts, grid lines.
void BM_BasisBlaettern(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1); // only for the sizes the grid uses
    g.SetzeFlaeche(1280, 800);
    // The texts are converted to QString before the loop, so the baseline's time is drawing alone.
    std::vector<QString> texte(size_t(kZeilen) * kSpalten);
    for (int r = 1; r < kZeilen; ++r)
        for (int c = 1; c < kSpalten; ++c)
            texte[size_t(r) * kSpalten + size_t(c)] = fromAnsi(Text(r, c));
    const int h = g.GetRowHeight(1), w = g.GetColumnWidth(1);
    const CRect client = g.GetClientRect();
    // Only whole rows below the header count. With a row height of 21 and a client height of 800
    // this is 779 / 21 = 37. It must be at least 1, or nTop would not advance.
    const int nProSeite = (client.Height() - h) / h;
    QImage bild(1280, 800, QImage::Format_RGB32);
    QFont schrift = QApplication::font();
    for (auto _ : state) {
        for (int nTop = 1; nTop < kZeilen; nTop += nProSeite) {
            QPainter p(&bild);
            p.setFont(schrift);
            p.fillRect(0, 0, 1280, 800, Qt::gray);
            p.fillRect(0, 0, client.Width(), h, Qt::lightGray);
            p.fillRect(0, h, w, client.Height(), Qt::lightGray);
            p.fillRect(w, h, client.Width() - w, client.Height() - h, Qt::white);
            // A row cut off at the bottom is drawn as well and comes again at the top of the next
            // page: with height 21 the 38th row starts at y = 798, still inside 800.
            for (int r = nTop, y = h; r < kZeilen && y < client.Height(); ++r, y += h) {
                for (int c = 1, x = w; c < kSpalten && x < client.Width(); ++c, x += w)
                    p.drawText(QRect(x + 3, y, w - 6, h), Qt::AlignLeft | Qt::AlignVCenter,
                               texte[size_t(r) * kSpalten + size_t(c)]);
                p.drawLine(w, y + h - 1, client.Width(), y + h - 1);
            }
            // Lines lie on the last pixel of a cell. Column 1 spans w to 2 * w - 1, so the first
            // vertical line is at 2 * w - 1.
            for (int x = 2 * w - 1; x < client.Width(); x += w)
                p.drawLine(x, h, x, client.Height());
        }
    }
}
BENCHMARK(BM_BasisBlaettern)->Unit(benchmark::kMillisecond);

// 2,000 lines of 20 fields, tabs between the fields and "\r\n" after every line, the last
// included. Pasted at column 1, the 20th field has no column left in the grid.
std::string Block()
{
    std::string s;
    for (int r = 0; r < 2000; ++r) {
        for (int c = 0; c < kSpalten; ++c) {
            if (c)
                s += '\t';
            s += Text(r, c);
        }
        s += "\r\n";
    }
    return s;
}

void BM_GridEinfuegen(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1);
    g.SetRedraw(FALSE);
    const std::string block = Block();
    for (auto _ : state)
        g.PasteTextFromClipboard(CCellID(1, 1), block, TRUE);
}
BENCHMARK(BM_GridEinfuegen)->Unit(benchmark::kMillisecond);

void BM_BasisEinfuegen(benchmark::State& state)
{
    std::vector<std::string> texte(size_t(kZeilen) * kSpalten);
    const std::string block = Block();
    for (auto _ : state) {
        size_t a = 0;
        int r = 1;
        while (a < block.size() && r < kZeilen) {
            size_t e = block.find('\n', a);
            if (e == std::string::npos)
                e = block.size();
            // The line is cut before '\n' and still carries its '\r', which the trimming below
            // removes from a last field.
            const std::string zeile = block.substr(a, e - a);
            size_t f = 0;
            // The first field goes to column 1, and the loop stops after column 19, so a 20th
            // field is dropped.
            for (int c = 1; c < kSpalten; ++c) {
                size_t t = zeile.find('\t', f);
                const std::string feld = zeile.substr(f, t == std::string::npos ? std::string::npos : t - f);
                const size_t v = feld.find_first_not_of(" \r"), b = feld.find_last_not_of(" \r");
                // Blanks and '\r' are trimmed at both ends: "7,3\r" has v = 0 and b = 2 and yields
                // "7,3". A field of nothing else gives an empty text.
                texte[size_t(r) * kSpalten + size_t(c)] = v == std::string::npos ? "" : feld.substr(v, b - v + 1);
                if (t == std::string::npos)
                    break;
                f = t + 1;
            }
            // Without a final '\n', e is block.size(), so a passes the end and the outer loop
            // stops.
            a = e + 1;
            ++r;
        }
        benchmark::DoNotOptimize(texte.data());
    }
}
BENCHMARK(BM_BasisEinfuegen)->Unit(benchmark::kMillisecond);

void BM_GridAllesKopieren(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1);
    g.SetRedraw(FALSE);
    Fuelle(g);
    size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming(); // every round selects from nothing
        g.ClearSelection();
        state.ResumeTiming();
        g.SelectAllCells();
        n = g.GetKopierText().size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["Bytes"] = double(n);
}
BENCHMARK(BM_GridAllesKopieren)->Unit(benchmark::kMillisecond);

// The copy alone, everything selected before.
void BM_GridGewaehltesKopieren(benchmark::State& state)
{
    CGridModell g(kZeilen, kSpalten, 1, 1);
    g.SetRedraw(FALSE);
    Fuelle(g);
    // The selection is made once and stays, so every round times GetKopierText alone.
    g.SelectAllCells();
    size_t n = 0;
    for (auto _ : state) {
        n = g.GetKopierText().size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["Bytes"] = double(n);
}
BENCHMARK(BM_GridGewaehltesKopieren)->Unit(benchmark::kMillisecond);

void BM_BasisAllesKopieren(benchmark::State& state)
{
    std::vector<std::string> texte(size_t(kZeilen) * kSpalten);
    // One byte per cell stands for the grid's selection state.
    std::vector<char> gewaehlt(texte.size());
    for (int r = 1; r < kZeilen; ++r)
        for (int c = 1; c < kSpalten; ++c)
            texte[size_t(r) * kSpalten + size_t(c)] = Text(r, c);
    for (auto _ : state) {
        // Paused at the same place as in the grid's benchmark, so both carry the same cost of
        // stopping and restarting the clock.
        state.PauseTiming();
        std::fill(gewaehlt.begin(), gewaehlt.end(), 0);
        state.ResumeTiming();
        for (int r = 1; r < kZeilen; ++r)
            for (int c = 1; c < kSpalten; ++c)
                gewaehlt[size_t(r) * kSpalten + size_t(c)] = 1;
        std::string s;
        for (int r = 1; r < kZeilen; ++r) {
            // Separators go before each row and column but the first, so the text ends without a
            // tab or line break: "a\tb\r\nc\td" for two by two cells.
            if (r > 1)
                s += "\r\n";
            for (int c = 1; c < kSpalten; ++c) {
                if (c > 1)
                    s += '\t';
                // All cells are marked here, but the test belongs to the work compared; an
                // unmarked cell would leave an empty field between its tabs.
                if (gewaehlt[size_t(r) * kSpalten + size_t(c)])
                    s += texte[size_t(r) * kSpalten + size_t(c)];
            }
        }
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_BasisAllesKopieren)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr, [](const CZeitReporter& reporter) {
        std::printf("\nFuellen: %5.2f  Blaettern: %5.2f  Einfuegen: %5.2f  (Ziel <= 3, 2, 3)\n",
                    reporter.Verhaeltnis("BM_GridFuellen", "BM_BasisFuellen"),
                    reporter.Verhaeltnis("BM_GridBlaettern", "BM_BasisBlaettern"),
                    reporter.Verhaeltnis("BM_GridEinfuegen", "BM_BasisEinfuegen"));
        // Both ratios divide by the same baseline, whose time includes marking the cells; the
        // second is therefore printed without a target.
        std::printf("Alles waehlen und kopieren: %5.2f  (Ziel <= 3), schon gewaehlt kopieren: %5.2f\n",
                    reporter.Verhaeltnis("BM_GridAllesKopieren", "BM_BasisAllesKopieren"),
                    reporter.Verhaeltnis("BM_GridGewaehltesKopieren", "BM_BasisAllesKopieren"));
    });
}
