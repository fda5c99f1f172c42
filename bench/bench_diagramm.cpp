// Drawing a full logarithmic grain-size diagram (grid, labels, titles, legend, markers,
// four spline curves of 20 points) through CDC into a QImage at 300 dpi and into the
// recorder, and, as the baseline, the same lines, circles, triangles and texts drawn
// straight with QPainter.
#include "BenchZeit.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/zeichnen/CDCSchrift.h"
#include "records/ZelvoApp.h"
#include "reports/LogDia.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>

namespace
{

// Must match the pixel size used for the image and the recorders: 2480 x 3508 is A4 only at this
// resolution.
constexpr int kDpi = 300;

QImage& Bild()
{
    // One image serves the CDC and the QPainter runs. It is filled white once, so later passes
    // draw over earlier ones and no clearing is timed.
    static QImage bild = [] {
        QImage b(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
        // QImage keeps its resolution in dots per metre: 300 / 0.0254 rounds to 11811.
        const int dpm = int(std::lround(kDpi / 0.0254));
        b.setDotsPerMeterX(dpm);
        b.setDotsPerMeterY(dpm);
        b.fill(Qt::white);
        return b;
    }();
    return bild;
}

void SetzeStifte()
{
    // Created on the first call and kept until the program ends; later calls only set the same pen
    // values again.
    static CZelvoApp app;
    CEinstellungen& e = app.m_einstellungen;
    for (int i = 0; i < 17; ++i) {
        e.m_aFarbe[i] = RGB(20 * i, 100, 255 - 10 * i);
        e.m_aBreite[i] = i == 8 || i == 10 ? 2 : 1;
        e.m_aStil[i] = PS_SOLID;
    }
}

const std::string& Kurven()
{
    static const std::string s = [] {
        std::string k;
        for (int c = 0; c < 4; ++c) {
            for (int i = 0; i < 20; ++i) {
                // Equal steps on a logarithmic axis over three decades: i = 0 gives 0.063 and i =
                // 19 gives 63, inside the axis range of 0.02 to 100 set below.
                const double x = 0.063 * std::pow(10.0, i * 3.0 / 19.0);
                // Each curve starts 3 higher than the one before. The cap is needed because the
                // last one (c = 3) would end at 11 + 98 = 109.
                const double y = std::min(100.0, 2.0 + c * 3 + 98.0 * std::pow(i / 19.0, 1.3));
                k += "{" + std::to_string(x) + ";" + std::to_string(y) + "}";
            }
            k += "|1|U|";
        }
        return k;
    }();
    return s;
}

// The CDC runs and the recording behind the baseline all go through this function, so a change
// here alters both sides of the comparison alike.
void ZeichneDiagramm(CDC& dc)
{
    // Units are 0.01 mm with y pointing up, hence the negative m_nY: 3800 is 38 mm from the left,
    // -7000 is 70 mm below the origin.
    dc.SetMapMode(MM_HIMETRIC);
    CLogDia dia;
    CLogDiaParameter p;
    p.m_nX = 3800;
    p.m_nY = -7000;
    p.m_nBreite = 14900;
    p.m_nHoehe = 6800;
    p.m_strYWertFont = p.m_strYTitelFont = p.m_strXTitelFont = "Arial";
    p.m_nYWertHoehe = 260;
    p.m_nYWertSeite = 1;
    p.m_nYWertAbstand = 200;
    p.m_nYTitelHoehe = 350;
    p.m_nYTitelSeite = 1;
    p.m_nYTitelAbstand = 600;
    p.m_nXTitelHoehe = 350;
    p.m_nXTitelAbstand = 500;
    p.m_dXMin = 0.02;
    p.m_dXMax = 100;
    p.m_strYTitel = "Siebdurchgang in M.-%";
    p.m_strXTitel = "Korndurchmesser [mm]";
    dia.CreateStandard(&dc, p);
    dia.SetSiebanforderungen("0.063|0-5||1|0|1|||0@2|35_GE||1|0|0|||0@31.5|90_GE||1|0|1|||0@"
                             "0.25|10_LE||1|0|1|||1@1|30_LE||1|0|1|||1@4|60_LE||1|0|1|||1",
                             "|Sollbereich");
    // Texts are drawn without a filled background, so grid lines behind them stay visible.
    dc.SetBkMode(TRANSPARENT);
    dia.zeichnen(&dc);
    dia.ZeichneKurven(&dc, Kurven(), 0, 0);
}

// The drawing as straight QPainter calls in device pixels, prepared once.
struct SGrundlinie {
    struct SLinie {
        QLine l;
        QPen pen;
    };
    // bEllipse decides which geometry counts: r for an ellipse, p for a polygon; the other one
    // stays empty.
    struct SForm {
        bool bEllipse;
        QPolygon p;
        QRect r;
        QPen pen;
        QBrush brush;
    };
    struct SText {
        QPointF p;
        QString text;
        QFont font;
        double winkel;
    };
    // Sorted by kind, so the baseline draws all lines, then all shapes, then all texts, not in the
    // recorded order.
    std::vector<SLinie> linien;
    std::vector<SForm> formen;
    std::vector<SText> texte;
};

SGrundlinie& Grundlinie()
{
    // Records the diagram once and converts the calls to device pixels. The pens are captured as
    // they are at that moment, so SetzeStifte has to run before the first call.
    static SGrundlinie g = [] {
        SGrundlinie r;
        CRecorderDC dc(kDpi, 2480, 3508);
        ZeichneDiagramm(dc);
        // Nothing is drawn on this second DC; it only converts logical coordinates and fonts to
        // device ones.
        CRecorderDC abb(kDpi);
        abb.SetMapMode(MM_HIMETRIC);
        auto farbe = [](COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); };
        for (const SAufruf& a : dc.Rec().m_aAufrufe) {
            // Each call was recorded under its own window origin, which must be in place before
            // its points are converted.
            abb.SetWindowOrg(a.windowOrg);
            const double w = a.pen.lopnWidth.x * kDpi / 2540.0;
            // Widths come in 0.01 mm: 20 becomes 20 * 300 / 2540 = 2.36 pixels. Below 1.5 pixels
            // the width is 0, which Qt draws as a one-pixel cosmetic pen.
            QPen pen(farbe(a.pen.lopnColor), w < 1.5 ? 0 : w);
            // Calls other than LineTo, Ellipse, Polygon and TextOut are not carried over to the
            // baseline.
            if (a.op == "LineTo") {
                CPoint p[2] = {a.punkte[0], a.punkte[1]};
                abb.LPtoDP(p, 2);
                r.linien.push_back({QLine(p[0].x, p[0].y, p[1].x, p[1].y), pen});
            } else if (a.op == "Ellipse" || a.op == "Polygon") {
                // A BS_NULL brush becomes an empty QBrush, so such a shape is only outlined.
                SGrundlinie::SForm f{a.op == "Ellipse",
                                     {},
                                     {},
                                     pen,
                                     a.brush.lbStyle == BS_NULL ? QBrush() : QBrush(farbe(a.brush.lbColor))};
                if (f.bEllipse) {
                    CRect q = a.rect;
                    abb.LPtoDP(&q);
                    // The y axis changes direction in the conversion, which can swap top and
                    // bottom; QRect needs a positive height.
                    q.NormalizeRect();
                    f.r = QRect(q.left, q.top, q.Width(), q.Height());
                } else {
                    // The loop variable is a copy, so the recording keeps its logical points.
                    for (CPoint p : a.punkte) {
                        abb.LPtoDP(&p);
                        f.p << QPoint(p.x, p.y);
                    }
                }
                r.formen.push_back(f);
            } else if (a.op == "TextOut") {
                CFont font;
                font.CreateFontIndirect(&a.font);
                abb.SelectObject(&font);
                // Run positions are taken as device pixels without conversion. An angle of 270 is
                // stored as 90, and the baseline's rotate(-90) then turns the text
                // counter-clockwise.
                for (const STextLauf& l : a.laeufe)
                    r.texte.push_back({QPointF(l.x, l.y), fromAnsi(l.text), abb.GeraetSchrift().font,
                                       abb.GeraetSchrift().winkel ? 360 - abb.GeraetSchrift().winkel : 0.0});
            }
        }
        return r;
    }();
    return g;
}

void BM_DiagrammCDC_QImage300dpi(benchmark::State& state)
{
    SetzeStifte();
    for (auto _ : state) {
        // The DC is set up and torn down in every pass, as the QPainter is in the baseline.
        CQtDC dc(&Bild());
        ZeichneDiagramm(dc);
    }
}
BENCHMARK(BM_DiagrammCDC_QImage300dpi)->Unit(benchmark::kMillisecond);

void BM_DiagrammCDC_Recorder(benchmark::State& state)
{
    SetzeStifte();
    for (auto _ : state) {
        CRecorderDC dc(kDpi, 2480, 3508);
        ZeichneDiagramm(dc);
        benchmark::DoNotOptimize(dc.Rec().m_aAufrufe.size());
    }
}
BENCHMARK(BM_DiagrammCDC_Recorder)->Unit(benchmark::kMillisecond);

void BM_Grundlinie_QPainter(benchmark::State& state)
{
    SetzeStifte();
    // Fetched before the loop, so recording and converting are not timed.
    const SGrundlinie& g = Grundlinie();
    state.counters["Linien"] = double(g.linien.size());
    state.counters["Formen"] = double(g.formen.size());
    state.counters["Texte"] = double(g.texte.size());
    for (auto _ : state) {
        QPainter p(&Bild());
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& l : g.linien) {
            p.setPen(l.pen);
            p.drawLine(l.l);
        }
        for (const auto& f : g.formen) {
            p.setPen(f.pen);
            p.setBrush(f.brush);
            if (f.bEllipse)
                p.drawEllipse(f.r);
            else
                p.drawPolygon(f.p);
        }
        // Recorded text colours are not carried over; the baseline writes all texts in black.
        p.setPen(Qt::black);
        for (const auto& t : g.texte) {
            p.setFont(t.font);
            if (t.winkel != 0) {
                // Moving the origin to the text first makes it turn about its own start point;
                // save and restore keep the rotation from reaching the next text.
                p.save();
                p.translate(t.p);
                p.rotate(-t.winkel);
                p.drawText(QPointF(0, 0), t.text);
                p.restore();
            } else {
                p.drawText(t.p, t.text);
            }
        }
    }
}
BENCHMARK(BM_Grundlinie_QPainter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, nullptr, nullptr);
}
