// Page A of the example data folder's first record: drawn through CDC into a PDF writer,
// and as the baseline in the same run the same texts (same fonts), lines and circles drawn
// straight with QPainter into a PDF writer; the page into the recording DC; and building
// the report pages of 500 selected records.
#include "platform/Ansi.h"
#include "platform/CDCPainter.h"
#include "platform/CDCRecorder.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "reports/DruckSeite.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace
{
constexpr int L = 1700, T = -800, R = 20000, B = -28300;
constexpr int DPI = 1200;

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

void NeuerWriter(QBuffer& puffer, std::unique_ptr<QPdfWriter>& writer)
{
    puffer.setData(QByteArray());
    puffer.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&puffer);
    writer->setPageSize(QPageSize(QPageSize::A4));
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(DPI);
}

void BM_SeiteA_CDC_Pdf(benchmark::State& state)
{
    auto pSeite = SeiteA();
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state) {
        NeuerWriter(puffer, writer);
        {
            CQtDC dc(writer.get());
            dc.SetMapMode(MM_HIMETRIC);
            pSeite->Drucken(&dc, L, T, R, B);
        }
        writer.reset();
        puffer.close();
        benchmark::DoNotOptimize(puffer.data().size());
    }
}
BENCHMARK(BM_SeiteA_CDC_Pdf)->Unit(benchmark::kMillisecond);

// The page's drawing calls as QPainter operations in device pixels, with the fonts the
// page uses resolved once: the work a hand-written page would do.
struct SGrundlinie {
    struct SOp {
        char art; // 'l' line, 'e' ellipse, 'r' rectangle, 't' text, 'd' text in a box
        QPointF a, b;
        QRectF rect;
        QString text;
        int nFont = 0;
        double winkel = 0;
        int flags = 0;
        QPen pen;
    };
    std::vector<SOp> ops;
    std::vector<QFont> fonts;
};

SGrundlinie BaueGrundlinie()
{
    CRecorderDC rec(DPI, 9921, 14031, true);
    rec.SetMapMode(MM_HIMETRIC);
    SeiteA()->Drucken(&rec, L, T, R, B);
    const double s = DPI / 2540.0;
    auto punkt = [s](const CPoint& p) { return QPointF(p.x * s, -p.y * s); };
    SGrundlinie g;
    std::vector<LOGFONT> bekannt;
    auto font = [&](const LOGFONT& lf) {
        for (size_t i = 0; i < bekannt.size(); ++i)
            if (bekannt[i] == lf)
                return int(i);
        bekannt.push_back(lf);
        const std::string face = lf.lfFaceName == "Arial"             ? "Liberation Sans"
                                 : lf.lfFaceName == "Times New Roman" ? "Liberation Serif"
                                                                      : "Liberation Mono";
        QFont f(QString::fromStdString(face));
        f.setPixelSize(std::max(1, int(std::abs(lf.lfHeight) * s * 0.85)));
        f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
        g.fonts.push_back(f);
        return int(g.fonts.size()) - 1;
    };
    for (const SAufruf& a : rec.Rec().m_aAufrufe) {
        SGrundlinie::SOp op;
        op.pen = QPen(QColor(GetRValue(a.pen.lopnColor), GetGValue(a.pen.lopnColor), GetBValue(a.pen.lopnColor)),
                      std::max(1.0, a.pen.lopnWidth.x * s));
        if (a.op == "LineTo") {
            op.art = 'l';
            op.a = punkt(a.punkte[0]);
            op.b = punkt(a.punkte[1]);
        } else if (a.op == "Ellipse" || a.op == "Rectangle") {
            op.art = a.op == "Ellipse" ? 'e' : 'r';
            op.rect = QRectF(punkt(a.rect.TopLeft()), punkt(a.rect.BottomRight())).normalized();
        } else if (a.op == "TextOut") {
            op.art = 't';
            op.a = punkt(a.punkte[0]);
            op.text = fromAnsi(a.text);
            op.nFont = font(a.font);
            op.winkel = -(a.font.lfEscapement / 10) * 1.0;
        } else if (a.op == "DrawText") {
            op.art = 'd';
            op.rect = QRectF(punkt(a.rect.TopLeft()), punkt(a.rect.BottomRight())).normalized();
            op.text = fromAnsi(a.text);
            op.nFont = font(a.font);
            op.flags = Qt::AlignHCenter | Qt::TextWordWrap;
        } else {
            continue;
        }
        g.ops.push_back(op);
    }
    return g;
}

void BM_Grundlinie_QPainter_Pdf(benchmark::State& state)
{
    const SGrundlinie g = BaueGrundlinie();
    QBuffer puffer;
    std::unique_ptr<QPdfWriter> writer;
    for (auto _ : state) {
        NeuerWriter(puffer, writer);
        {
            QPainter p(writer.get());
            for (const SGrundlinie::SOp& op : g.ops) {
                p.setPen(op.pen);
                switch (op.art) {
                case 'l':
                    p.drawLine(op.a, op.b);
                    break;
                case 'e':
                    p.setBrush(QColor(191, 255, 255));
                    p.drawEllipse(op.rect);
                    break;
                case 'r':
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(op.rect);
                    break;
                case 't':
                    p.setFont(g.fonts[size_t(op.nFont)]);
                    if (op.winkel != 0) {
                        p.save();
                        p.translate(op.a);
                        p.rotate(op.winkel);
                        p.drawText(QPointF(0, 0), op.text);
                        p.restore();
                    } else {
                        p.drawText(op.a, op.text);
                    }
                    break;
                case 'd':
                    p.setFont(g.fonts[size_t(op.nFont)]);
                    p.drawText(op.rect, op.flags, op.text);
                    break;
                }
            }
        }
        writer.reset();
        puffer.close();
        benchmark::DoNotOptimize(puffer.data().size());
    }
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

// 500 selected records (copies of the example's records): the pages the print hooks build.
void BM_Druckseiten_500(benchmark::State& state)
{
    std::vector<std::unique_ptr<CVersuch>> auswahl;
    for (int i = 0; i < 500; ++i)
        auswahl.push_back(std::make_unique<CVersuch>(*Umgebung().versuche[size_t(i) % Umgebung().versuche.size()]));
    size_t nSeiten = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CDruckSeite>> seiten;
        for (auto& p : auswahl)
            ErzeugeDruckseiten(*p, seiten);
        nSeiten = seiten.size();
        benchmark::DoNotOptimize(seiten.data());
    }
    state.counters["Seiten"] = double(nSeiten);
}
BENCHMARK(BM_Druckseiten_500)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
