/*
 * Turns one page into a list of device-pixel operations and draws it as PDF in two ways, so that
 * both can be compared. BaueGrundlinie runs the page once against a recorder and converts the
 * recorded calls; ZeichneGrundlinie replays that result as often as wanted, while ZeichneSeite
 * runs the page's own drawing code on each call. Both drawing paths share NeuerWriter and the same
 * page rectangle. The caller owns buffer and writer, and each pass leaves the writer released and
 * the buffer closed but still holding the PDF.
 */
#pragma once
// The baseline of the page benchmarks: a page's drawing calls, taken from the recording DC,
// replayed as plain QPainter operations in device pixels with the page's fonts resolved
// once (the work a hand-written page would do), into a PDF writer.
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "reports/DruckSeite.h"

#include <QBuffer>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <vector>

namespace grundlinie
{
// Hundredths of a millimetre with y pointing up, hence the negative values down the page: 17 mm to
// 200 mm across, 8 mm to 283 mm down.
constexpr int L = 1700, T = -800, R = 20000, B = -28300;
constexpr int DPI = 1200;

inline void NeuerWriter(QBuffer& puffer, std::unique_ptr<QPdfWriter>& writer)
{
    // QBuffer refuses new data while it is open, so the buffer must arrive closed; emptying it
    // keeps the previous PDF out of the returned size.
    puffer.setData(QByteArray());
    puffer.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&puffer);
    writer->setPageSize(QPageSize(QPageSize::A4));
    // Without margins the painter's origin is the corner of the sheet, which the converted
    // coordinates count from.
    writer->setPageMargins(QMarginsF(0, 0, 0, 0));
    writer->setResolution(DPI);
}

// The operations stand in drawing order, and nFont is an index into fonts, so the two lists belong
// together.
struct SGrundlinie {
    struct SOp {
        char art; // 'l' line, 'e' ellipse, 'r' rectangle, 't' text, 'd' text in a box, 'y' polyline, 'p' polygon
        QPointF a, b;
        QRectF rect;
        QString text;
        int nFont = 0;
        double winkel = 0;
        int flags = 0;
        QPen pen;
        QPolygonF punkte;
    };
    std::vector<SOp> ops;
    std::vector<QFont> fonts;
};

// The calls of one page drawn on the usual page rectangle.
inline SGrundlinie BaueGrundlinie(CDruckSeite& seite)
{
    // A4 at 1200 dpi: 210 mm / 25.4 * 1200 gives 9921 and 297 mm gives 14031.
    CRecorderDC rec(DPI, 9921, 14031, true);
    rec.SetMapMode(MM_HIMETRIC);
    seite.Drucken(&rec, L, T, R, B);
    const double s = DPI / 2540.0;
    // Flips y, since QPainter counts downwards: (1700, -800) becomes about (803.1, 378.0).
    auto punkt = [s](const CPoint& p) { return QPointF(p.x * s, -p.y * s); };
    SGrundlinie g;
    std::vector<LOGFONT> bekannt;
    // Returns the index of the matching QFont. Both lists grow together, so a position in bekannt
    // is also the position in g.fonts.
    auto font = [&](const LOGFONT& lf) {
        for (size_t i = 0; i < bekannt.size(); ++i)
            if (bekannt[i] == lf)
                return int(i);
        bekannt.push_back(lf);
        const std::string face = lf.lfFaceName == "Arial"             ? "Liberation Sans"
                                 : lf.lfFaceName == "Times New Roman" ? "Liberation Serif"
                                                                      : "Liberation Mono";
        QFont f(QString::fromStdString(face));
        // A height of 400 gives 400 * 0.4724 * 0.85, cut to 160 pixels; the lower bound is there
        // because setPixelSize needs a value above zero.
        f.setPixelSize(std::max(1, int(std::abs(lf.lfHeight) * s * 0.85)));
        f.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
        g.fonts.push_back(f);
        return int(g.fonts.size()) - 1;
    };
    for (const SAufruf& a : rec.Rec().m_aAufrufe) {
        SGrundlinie::SOp op;
        // Widths are scaled like coordinates but never fall below one device pixel.
        op.pen = QPen(QColor(GetRValue(a.pen.lopnColor), GetGValue(a.pen.lopnColor), GetBValue(a.pen.lopnColor)),
                      std::max(1.0, a.pen.lopnWidth.x * s));
        if (a.op == "LineTo") {
            op.art = 'l';
            op.a = punkt(a.punkte[0]);
            op.b = punkt(a.punkte[1]);
        } else if (a.op == "Polyline" || a.op == "Polygon") {
            op.art = a.op == "Polyline" ? 'y' : 'p';
            for (const CPoint& p : a.punkte)
                op.punkte << punkt(p);
        } else if (a.op == "Ellipse" || a.op == "Rectangle") {
            op.art = a.op == "Ellipse" ? 'e' : 'r';
            op.rect = QRectF(punkt(a.rect.TopLeft()), punkt(a.rect.BottomRight())).normalized();
        } else if (a.op == "TextOut") {
            op.art = 't';
            op.a = punkt(a.punkte[0]);
            op.text = fromAnsi(a.text);
            op.nFont = font(a.font);
            // Escapement is in tenths of a degree counterclockwise, while QPainter turns
            // clockwise: 900 becomes -90.
            op.winkel = -(a.font.lfEscapement / 10) * 1.0;
        } else if (a.op == "DrawText") {
            op.art = 'd';
            op.rect = QRectF(punkt(a.rect.TopLeft()), punkt(a.rect.BottomRight())).normalized();
            op.text = fromAnsi(a.text);
            op.nFont = font(a.font);
            op.flags = Qt::AlignHCenter | Qt::TextWordWrap;
        } else {
            // Other recorded calls leave no operation in the baseline.
            continue;
        }
        g.ops.push_back(op);
    }
    return g;
}

// One replay of the baseline into a new PDF writer; returns the PDF's size.
inline qint64 ZeichneGrundlinie(const SGrundlinie& g, QBuffer& puffer, std::unique_ptr<QPdfWriter>& writer)
{
    NeuerWriter(puffer, writer);
    {
        QPainter p(writer.get());
        for (const SGrundlinie::SOp& op : g.ops) {
            p.setPen(op.pen);
            switch (op.art) {
            case 'l':
                p.drawLine(op.a, op.b);
                break;
            case 'y':
                p.drawPolyline(op.punkte);
                break;
            case 'p':
                // The brush stays set on the painter, so each closed shape chooses its own before
                // drawing.
                p.setBrush(Qt::black);
                p.drawPolygon(op.punkte);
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
                    // Moving the origin to the anchor first makes the text turn about its own
                    // start, not the page corner; restore keeps the turn from the next operations.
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
    // The painter has ended with its block, which completes the PDF; the writer then goes before
    // the buffer it writes to is closed.
    writer.reset();
    puffer.close();
    return puffer.data().size();
}

// The page through CDC into a new PDF writer; returns the PDF's size.
inline qint64 ZeichneSeite(CDruckSeite& seite, QBuffer& puffer, std::unique_ptr<QPdfWriter>& writer)
{
    NeuerWriter(puffer, writer);
    {
        // The inner block ends the DC before the writer it draws on is released.
        CQtDC dc(writer.get());
        dc.SetMapMode(MM_HIMETRIC);
        seite.Drucken(&dc, L, T, R, B);
    }
    writer.reset();
    puffer.close();
    return puffer.data().size();
}
} // namespace grundlinie
