/*
 * Paints the toolbar pictures in code on a 32 by 32 canvas, with x to the right and y downwards.
 * ZeichneBefehlsbild first asks HatBild whether an id has a picture, then lets ZeichneBild compose
 * it from small shape helpers and packs the result into an icon in two sizes. The helpers that
 * draw share one QPainter and leave their pen and brush set in it, so what follows a helper has to
 * set its own; later shapes cover earlier ones.
 */
#include "shell/ansicht/Befehlsbilder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <cmath>
#include <functional>

namespace {
// The program's colours: dark outline, paper, the status green and orange, a caption blue
// and the brown of gravel.
const QColor kLinie(36, 44, 60);
const QColor kPapier(255, 255, 255);
const QColor kGruen(0, 160, 0);
const QColor kOrange(255, 128, 0);
const QColor kRot(210, 0, 0);
const QColor kBlau(30, 90, 170);
const QColor kKies(168, 124, 72);
const QColor kGrau(190, 196, 204);

QPen Stift(const QColor& c, double breite = 1.5)
{
    QPen p(c, breite);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A sheet with a folded corner.
void Blatt(QPainter& p, QRectF r)
{
    const double k = 6;
    QPolygonF f {{r.left(), r.top()}, {r.right() - k, r.top()}, {r.right(), r.top() + k}, {r.right(), r.bottom()}, {r.left(), r.bottom()}};
    p.setPen(Stift(kLinie));
    p.setBrush(kPapier);
    p.drawPolygon(f);
    p.drawPolyline(QPolygonF {{r.right() - k, r.top()}, {r.right() - k, r.top() + k}, {r.right(), r.top() + k}});
}

// Every second line is cut to 70 per cent, so a width of 10 gives lines of 10, 7, 10 and so on,
// like the ragged ends of text.
void Textzeilen(QPainter& p, double x, double y, double breite, int n, double abstand = 3.5)
{
    p.setPen(Stift(kGrau, 1.5));
    for (int i = 0; i < n; ++i)
        p.drawLine(QPointF(x, y + i * abstand), QPointF(x + breite * (i % 2 ? 0.7 : 1.0), y + i * abstand));
}

// The three parts overlap and depend on their order: the body hides the lower edge of the ingoing
// sheet, and the outgoing sheet lies over the body. dy shifts the whole printer; the set-up
// picture passes -2, which lifts it.
void Drucker(QPainter& p, double dy = 0)
{
    // paper going in
    p.setPen(Stift(kLinie));
    p.setBrush(kPapier);
    p.drawRect(QRectF(9, 3 + dy, 14, 10));
    // body
    p.setBrush(kGrau);
    p.drawRoundedRect(QRectF(3, 12 + dy, 26, 11), 2, 2);
    p.setBrush(kGruen);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 16 + dy), 1.6, 1.6);
    // paper coming out
    p.setPen(Stift(kLinie));
    p.setBrush(kPapier);
    p.drawRect(QRectF(8, 19 + dy, 16, 10));
    Textzeilen(p, 11, 23 + dy, 10, 2);
}

void Zahnrad(QPainter& p, QPointF m, double r, const QColor& farbe)
{
    QPainterPath pfad;
    const int zaehne = 8;
    for (int i = 0; i < zaehne * 2; ++i) {
        // Sixteen steps of 22.5 degrees go round the wheel, even ones at the full radius as teeth
        // and odd ones at 74 per cent as gaps. Step 0 runs from -11.25 to 11.25 degrees and step 1
        // goes on from there to 33.75, so neighbours share an angle and the lines between them are
        // radial flanks.
        const double w1 = (i - 0.5) * M_PI / zaehne, w2 = (i + 0.5) * M_PI / zaehne;
        const double rr = (i % 2 == 0) ? r : r * 0.74;
        const QPointF a = m + QPointF(rr * std::cos(w1), rr * std::sin(w1));
        const QPointF b = m + QPointF(rr * std::cos(w2), rr * std::sin(w2));
        if (i == 0)
            pfad.moveTo(a);
        else
            pfad.lineTo(a);
        pfad.lineTo(b);
    }
    pfad.closeSubpath();
    // A path is filled by the odd-even rule unless told otherwise, so this inner circle becomes
    // the hole of the hub.
    pfad.addEllipse(m, r * 0.3, r * 0.3);
    p.setPen(Stift(kLinie, 1.2));
    p.setBrush(farbe);
    p.drawPath(pfad);
}

// A grading curve (S shape) in a small diagram.
void Sieblinie(QPainter& p, QRectF r, const QColor& farbe)
{
    p.setPen(Stift(kGrau, 1));
    for (int i = 1; i < 4; ++i) {
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
        p.drawLine(QPointF(r.left() + r.width() * i / 4, r.top()), QPointF(r.left() + r.width() * i / 4, r.bottom()));
    }
    QPainterPath kurve;
    kurve.moveTo(r.left(), r.bottom());
    // Both control points lie at the height of their end point, so the curve starts and ends level
    // and is steep in the middle.
    kurve.cubicTo(r.left() + r.width() * 0.55, r.bottom(), r.left() + r.width() * 0.45, r.top(), r.right(), r.top());
    p.setPen(Stift(farbe, 2));
    // Without this, drawPath would fill the open curve with the brush left by Blatt.
    p.setBrush(Qt::NoBrush);
    p.drawPath(kurve);
}

// The shaft ends at nach, but the head reaches 2 further and 5.5 back. From (16, 1) to (16, 17)
// the tip is at (16, 19) and the two corners at (10.5, 11.5) and (21.5, 11.5); allow for that at
// the picture's edge.
void Pfeil(QPainter& p, QPointF von, QPointF nach, const QColor& farbe, double breite = 3)
{
    p.setPen(Stift(farbe, breite));
    p.drawLine(von, nach);
    const QPointF d = nach - von;
    const double l = std::hypot(d.x(), d.y());
    // Equal points give no direction, and d / l would divide by zero.
    if (l <= 0)
        return;
    // e points along the arrow with length 1, n is e turned by a right angle.
    const QPointF e = d / l, n(-e.y(), e.x());
    const double k = 5.5;
    p.setPen(Stift(farbe, 1));
    p.setBrush(farbe);
    p.drawPolygon(QPolygonF {nach + e * 2, nach - e * k + n * k, nach - e * k - n * k});
}

// An archive box, open at the top.
void Kiste(QPainter& p)
{
    p.setPen(Stift(kLinie));
    p.setBrush(kKies);
    p.drawRect(QRectF(4, 17, 24, 12));
    p.setBrush(kKies.lighter(125));
    p.drawPolygon(QPolygonF {{4, 17}, {1, 13}, {31, 13}, {28, 17}});
    p.setBrush(kPapier);
    p.drawRect(QRectF(12, 21, 8, 3));
}

// All measures hang on the head's centre and grow with s: the body ends 15 * s below it and is 14
// * s wide, so at 1.15 it reaches 17.25 down.
void Person(QPainter& p, QPointF kopf, double s, const QColor& farbe)
{
    p.setPen(Stift(kLinie, 1.2));
    p.setBrush(farbe);
    QPainterPath koerper;
    koerper.moveTo(kopf + QPointF(-7 * s, 15 * s));
    koerper.cubicTo(kopf + QPointF(-7 * s, 6 * s), kopf + QPointF(7 * s, 6 * s), kopf + QPointF(7 * s, 15 * s));
    koerper.closeSubpath();
    p.drawPath(koerper);
    p.setBrush(QColor(250, 214, 170));
    p.drawEllipse(kopf, 4 * s, 4 * s);
}

void Balken(QPainter& p, QRectF r)
{
    const double h[] = {0.45, 0.8, 0.6, 1.0};
    const QColor f[] = {kBlau, kGruen, kOrange, kRot};
    const double b = r.width() / 4;
    p.setPen(Stift(kLinie, 1));
    for (int i = 0; i < 4; ++i) {
        p.setBrush(f[i]);
        // Each bar has a quarter of the width less 1.5 as a gap; y grows downwards, so the top is
        // the base line minus the bar's height. With a width of 23 a bar is 4.25 wide.
        p.drawRect(QRectF(r.left() + i * b + 0.5, r.bottom() - r.height() * h[i], b - 1.5, r.height() * h[i]));
    }
    p.setPen(Stift(kLinie, 1.5));
    p.drawLine(QPointF(r.left() - 1, r.bottom()), QPointF(r.right(), r.bottom()));
}

void Koerner(QPainter& p, const std::vector<QPointF>& punkte, double r, const QColor& farbe)
{
    p.setPen(Stift(kLinie, 0.8));
    p.setBrush(farbe);
    for (const QPointF& m : punkte)
        p.drawEllipse(m, r, r * 0.8);
}

// An id needs its case here and its entry in HatBild; with the entry alone the icon comes out
// empty, with the case alone it is never drawn.
void ZeichneBild(UINT nID, QPainter& p)
{
    switch (nID) {
    case 57607: // print
        Drucker(p);
        break;
    case 57609: // print preview
        Blatt(p, QRectF(4, 2, 19, 25));
        Textzeilen(p, 7, 8, 12, 5);
        p.setPen(Stift(kLinie, 2));
        // An alpha of 200 lets the text lines show through the lens.
        p.setBrush(QColor(210, 230, 255, 200));
        p.drawEllipse(QPointF(20, 19), 6.5, 6.5);
        p.setPen(Stift(kLinie, 3.5));
        p.drawLine(QPointF(24.8, 23.8), QPointF(29.5, 28.5));
        break;
    case 57606: // print set-up
        Drucker(p, -2);
        Zahnrad(p, QPointF(24, 24), 7, kOrange);
        break;
    case 9001: // material definitions
        Blatt(p, QRectF(4, 2, 22, 28));
        Sieblinie(p, QRectF(8, 9, 14, 16), kGruen);
        break;
    case 9005: // material definition from a test number
        Blatt(p, QRectF(2, 2, 20, 26));
        Sieblinie(p, QRectF(5, 8, 13, 14), kGruen);
        Pfeil(p, QPointF(17, 24), QPointF(29, 24), kOrange);
        break;
    case 9002: // customers
        // The person behind is drawn first, so the larger one in front covers part of it.
        Person(p, QPointF(21, 9), 1.0, kBlau.lighter(150));
        Person(p, QPointF(12, 13), 1.15, kBlau);
        break;
    case 9003: // statistics
        Balken(p, QRectF(5, 5, 23, 23));
        break;
    case 9004: { // mixtures: two kinds of grain in one bowl
        p.setPen(Stift(kLinie));
        p.setBrush(kGrau);
        QPainterPath schale;
        schale.moveTo(3, 17);
        schale.cubicTo(3, 31, 29, 31, 29, 17);
        schale.closeSubpath();
        // The grains come before the bowl, which is painted over them and hides what sinks below
        // its rim at y 17.
        Koerner(p, {{10, 14}, {15, 11}, {20, 14}, {13, 16}}, 3, kKies);
        Koerner(p, {{9, 9}, {17, 15}, {23, 10}, {21, 16}}, 2.5, kOrange);
        p.setPen(Stift(kLinie));
        p.setBrush(kGrau);
        p.drawPath(schale);
        break;
    }
    case 9011: // general settings
        Zahnrad(p, QPointF(16, 16), 13, kGrau);
        break;
    case 9012: // settings for new test numbers
        Zahnrad(p, QPointF(12, 12), 10, kGrau);
        p.setPen(Stift(kBlau, 2.2));
        p.drawLine(QPointF(20, 18), QPointF(18, 30));
        p.drawLine(QPointF(26, 18), QPointF(24, 30));
        p.drawLine(QPointF(16, 22), QPointF(29, 22));
        p.drawLine(QPointF(15, 27), QPointF(28, 27));
        break;
    case 9013: // settings for statistics
        Zahnrad(p, QPointF(11, 11), 9.5, kGrau);
        Balken(p, QRectF(15, 16, 15, 13));
        break;
    case 9014: { // tips and tricks: a bulb
        p.setPen(Stift(kLinie));
        p.setBrush(QColor(255, 230, 90));
        QPainterPath birne;
        birne.addEllipse(QPointF(16, 12), 9, 9);
        p.drawPath(birne);
        p.setBrush(kGrau);
        p.drawRect(QRectF(12, 20, 8, 7));
        p.drawLine(QPointF(12, 23.5), QPointF(20, 23.5));
        p.setPen(Stift(kOrange, 1.5));
        p.drawPolyline(QPolygonF {{13, 15}, {14.5, 10}, {16, 14}, {17.5, 10}, {19, 15}});
        break;
    }
    case 9101: // archive
        Kiste(p);
        // Down into the box; dearchiving uses the same box with the arrow turned up.
        Pfeil(p, QPointF(16, 1), QPointF(16, 17), kGruen);
        break;
    case 9104: // dearchive
        Kiste(p);
        Pfeil(p, QPointF(16, 19), QPointF(16, 2), kOrange);
        break;
    case 9102: // import
        Blatt(p, QRectF(12, 3, 17, 24));
        Textzeilen(p, 16, 10, 9, 4);
        Pfeil(p, QPointF(1, 18), QPointF(17, 18), kGruen);
        break;
    case 9103: // export of the selected records
        Blatt(p, QRectF(3, 3, 17, 24));
        Textzeilen(p, 6, 10, 9, 4);
        Pfeil(p, QPointF(14, 18), QPointF(30, 18), kOrange);
        break;
    case 9214: { // particle shape: a long grain held between the jaws of a calliper
        p.setPen(Stift(kLinie, 1.2));
        p.setBrush(kKies);
        p.drawPolygon(QPolygonF {{4.5, 19}, {8, 14}, {17, 12.5}, {26, 14.5}, {27.5, 19}, {23, 23.5}, {12, 24.5}, {6, 23}});
        p.setPen(Stift(kBlau, 2));
        p.drawLine(QPointF(2, 5), QPointF(30, 5));   // the beam
        p.drawLine(QPointF(3, 5), QPointF(3, 21));   // fixed jaw
        p.drawLine(QPointF(29, 5), QPointF(29, 21)); // sliding jaw
        p.setPen(Stift(kBlau, 1));
        for (int x = 7; x <= 25; x += 3)
            p.drawLine(QPointF(x, 5), QPointF(x, 7.5));
        break;
    }
    case 9215: { // flakiness: a flat grain passing the slot of a bar sieve
        p.setPen(Stift(kLinie, 1.2));
        p.setBrush(kGrau);
        p.drawRect(QRectF(2, 12, 28, 7));
        p.setBrush(kLinie);
        // The middle slot runs from x 15 to 17, so the upright grain centred on 16 stands right
        // above it.
        for (double x : {7.0, 15.0, 23.0})
            p.drawRect(QRectF(x, 13.5, 2, 4));
        p.setBrush(kKies);
        p.drawEllipse(QPointF(16, 8), 2.2, 7); // upright and thin: it falls through
        p.drawEllipse(QPointF(7.5, 25), 4.5, 2.2);
        Pfeil(p, QPointF(24, 20), QPointF(24, 30), kGruen, 2.5);
        break;
    }
    case 10005: { // has no command: shown disabled
        QFont f = p.font();
        f.setPixelSize(26);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlau);
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default:
        break;
    }
}

bool HatBild(UINT nID)
{
    switch (nID) {
    case 57607: case 57609: case 57606: case 9001: case 9005: case 9002: case 9003: case 9004: case 9011: case 9012:
    case 9013: case 9014: case 9101: case 9104: case 9102: case 9103: case 10005: case 9214: case 9215:
        return true;
    default:
        return false;
    }
}
} // namespace

QIcon ZeichneBefehlsbild(UINT nID)
{
    if (!HatBild(nID))
        return {};
    // drawn once at 32 pixels; the 16-pixel form is that picture scaled down
    QPixmap bild(32, 32);
    // The pixels of a new QPixmap are undefined until filled; the transparent ground lets the
    // toolbar show through.
    bild.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is read and copied below; a pixmap
        // must not be copied while it is being painted on.
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        ZeichneBild(nID, p);
    }
    QIcon icon;
    icon.addPixmap(bild.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon.addPixmap(bild);
    return icon;
}
