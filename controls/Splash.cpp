/*
 * Shows a start-up window with a picture painted in code and a status line over it. SplashBild
 * draws the picture; OnInitDialog fits window and label to it, centres the window and starts the
 * timer. Each timer tick looks at m_bFertig and hides the window once it is set, while a left or
 * right click ends it at once.
 */
#include "controls/Splash.h"

#include "platform/Ansi.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace
{

// Passed to OnTimer by the timer's own connection and compared there, so both places have to use
// this constant.
constexpr int kTimerID = 69;
constexpr int kBildBreite = 321;
constexpr int kBildHoehe = 210;

// The status line ends at the lower edge of the template: 115 + 14 = 129. OnInitDialog later
// stretches it to the size of the picture.
const SDlgControl kControls[] = {
    {2063, DlgKind::Picture, "", 0, 0, 214, 129},
    {1172, DlgKind::Static, "Daten werden geladen ...", 0, 115, 214, 14, DLG_CENTER | DLG_VCENTER | DLG_NOWRAP},
};
const SDlgTemplate kVorlage = {595, "", 214, 129, kControls};

} // namespace

QImage CSplash::SplashBild()
{
    // A new QImage has undefined pixels; the gradient below fills the whole area before anything
    // else is drawn.
    QImage bild(kBildBreite, kBildHoehe, QImage::Format_RGB32);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient verlauf(0, 0, 0, kBildHoehe);
    verlauf.setColorAt(0, QColor(38, 52, 66));
    verlauf.setColorAt(1, QColor(14, 20, 28));
    p.fillRect(bild.rect(), verlauf);

    // a grading chart: sieve grid and a passing curve
    const QRectF dia(150, 24, 150, 104);
    p.setPen(QPen(QColor(90, 104, 118), 1));
    // Six lines for five intervals, 104 / 5 = 20.8 pixels apart, from y = 24 to y = 128.
    for (int i = 0; i <= 5; ++i) {
        const double y = dia.top() + dia.height() * i / 5;
        p.drawLine(QPointF(dia.left(), y), QPointF(dia.right(), y));
    }
    const double sieb[] = {0.063, 0.25, 1, 4, 16, 63};
    for (double s : sieb) {
        // Logarithmic axis: from 0.063 to 63 is a factor of 1000, three decades, hence the
        // division by 3.0. 0.063 lands at x = 150, 1 at about 210 and 63 at 300. Other end values
        // in sieb need another divisor and another starting value.
        const double x = dia.left() + dia.width() * (std::log10(s) - std::log10(0.063)) / 3.0;
        p.drawLine(QPointF(x, dia.top()), QPointF(x, dia.bottom()));
    }
    QPainterPath kurve;
    kurve.moveTo(dia.left(), dia.bottom() - 3);
    kurve.cubicTo(dia.left() + 60, dia.bottom() - 8, dia.left() + 80, dia.top() + 20, dia.right(), dia.top() + 2);
    p.setPen(QPen(QColor(0, 191, 0), 2.4));
    p.drawPath(kurve);

    // stones
    const struct {
        double x, y, rx, ry;
        QColor farbe;
    } steine[] = {{40, 150, 24, 15, QColor(150, 138, 120)}, {78, 160, 17, 11, QColor(120, 112, 100)},
                  {106, 152, 12, 8, QColor(172, 160, 140)}, {24, 166, 10, 7, QColor(100, 96, 90)},
                  {128, 163, 7, 5, QColor(190, 176, 150)},  {60, 168, 8, 5, QColor(136, 128, 112)}};
    for (const auto& s : steine) {
        // The bright centre is moved up and left, so the stones look lit from there: for the first
        // one from (40, 150) to (32, 142.5), with a radius of 24 * 1.4 = 33.6.
        QRadialGradient licht(s.x - s.rx / 3, s.y - s.ry / 2, s.rx * 1.4);
        licht.setColorAt(0, s.farbe.lighter(135));
        licht.setColorAt(1, s.farbe.darker(130));
        p.setPen(QPen(s.farbe.darker(180), 1));
        p.setBrush(licht);
        p.drawEllipse(QPointF(s.x, s.y), s.rx, s.ry);
    }

    // name and purpose
    QFont titel(QStringLiteral("Liberation Sans"));
    // Sizes are in pixels, not points, because the text has to fit fixed rectangles in a picture
    // of fixed size on any screen resolution.
    titel.setPixelSize(44);
    titel.setBold(true);
    p.setFont(titel);
    p.setPen(QColor(245, 245, 245));
    p.drawText(QRectF(16, 18, 140, 52), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("zelvo"));
    QFont klein(QStringLiteral("Liberation Sans"));
    klein.setPixelSize(12);
    p.setFont(klein);
    p.setPen(QColor(200, 210, 220));
    p.drawText(QRectF(18, 70, 130, 48), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               fromAnsi("Prüfprogramm für Gesteinskörnungen"));
    p.setPen(QColor(150, 162, 174));
    // The version macro has to be a string literal, since it is joined to "Version " at compile
    // time.
    p.drawText(QRectF(18, 108, 130, 16), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Version " ZELVO_VERSION));
    return bild;
}

CSplash::CSplash(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(false);
    BindeControl(1172, &m_label);
    // The interval is set here, but the timer starts in OnInitDialog, so the time counts from when
    // the window is set up.
    m_timer.setInterval(2000);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(kTimerID); });
}

bool CSplash::Create()
{
    CDialog::Create();
    show();
    return true;
}

BOOL CSplash::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    QSize groesse(kBildBreite, kBildHoehe);
    // Without the picture control the size falls back to the constants, and the rest of the layout
    // still works.
    if (auto* pBild = Item<QLabel>(2063)) {
        const QImage bild = SplashBild();
        pBild->setPixmap(QPixmap::fromImage(bild));
        pBild->setGeometry(0, 0, bild.width(), bild.height());
        groesse = bild.size();
    }
    // the window takes the picture's size, in the middle of the screen
    setFixedSize(groesse);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // Adding left and top keeps the window on a screen that does not begin at 0, 0. On 1920 x
        // 1080 the corner is at (1920 - 321) / 2 = 799 and (1080 - 210) / 2 = 435.
        const QRect b = s->geometry();
        move(b.left() + (b.width() - groesse.width()) / 2, b.top() + (b.height() - groesse.height()) / 2);
    }
    const QRect r = m_label.geometry();
    // Keeps the label's top edge and extends it to the full width and down to the lower edge.
    // raise() then puts it over the picture, which fills the same window.
    m_label.setGeometry(0, r.top(), groesse.width(), groesse.height() - r.top());
    m_label.raise();
    m_timer.start();
    m_label.SetBkColor(RGB(0, 0, 0));
    m_label.SetTextColor(RGB(255, 255, 0));
    m_label.SetFontBold(TRUE);
    return TRUE;
}

void CSplash::OnTimer(int nIDEvent)
{
    // Loading that ends before the first tick still leaves the window up for about two seconds; if
    // m_bFertig is set after 2.5 seconds, the window goes at the tick after 4. As the ticks go on,
    // a window shown again with the flag set is hidden at the next one.
    if (nIDEvent == kTimerID && m_bFertig)
        hide(); // the timer keeps running
}

void CSplash::mousePressEvent(QMouseEvent* e)
{
    // Does not wait for m_bFertig, so the user can dismiss the window while loading goes on. The
    // base handler still runs on this object afterwards, so it must outlive EndDialog.
    if (e->button() == Qt::LeftButton || e->button() == Qt::RightButton)
        EndDialog(0);
    CqxDialog::mousePressEvent(e);
}
