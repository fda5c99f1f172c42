/*
 * Builds a wait message, a loading window and a dialog showing the program and data paths. The
 * first two are handed out as plain QWidget objects owned by the caller, who passes them back to
 * the functions here to change their state. The paths dialog is modal and lives only during its
 * call.
 */
#include "shell/KleineFenster.h"

#include "platform/Ansi.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

// The window is created hidden; ZeigeMomentBitteFenster places and shows it.
std::unique_ptr<QWidget> ErzeugeMomentBitteFenster()
{
    auto p = std::make_unique<QLabel>(fromAnsi("Moment bitte!"));
    p->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    p->setAlignment(Qt::AlignCenter);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setFixedSize(200, 40);
    return p;
}

void ZeigeMomentBitteFenster(QWidget* pFenster, bool bZeigen)
{
    if (!pFenster)
        return;
    if (bZeigen) {
        // Centred anew at each showing. On a 1920 x 1080 screen at the origin, (959, 539) minus
        // (99, 19) puts the corner at (860, 520).
        if (const QScreen* s = QGuiApplication::primaryScreen())
            pFenster->move(s->geometry().center() - pFenster->rect().center());
        pFenster->show();
        // Paints at once, because a long job that follows would keep the event loop from doing it.
        pFenster->repaint();
    } else {
        pFenster->hide();
    }
}

namespace {
class CSplashErsatz : public QLabel
{
public:
    CSplashErsatz() : QLabel(fromAnsi("Daten werden geladen ..."))
    {
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: black; color: #ffff00; font-weight: bold;"));
        setFixedSize(320, 200);
        // hides itself at the first 2-second tick after the list is loaded
        m_timer.setInterval(2000);
        // The timer is a member, so this connection cannot outlive the captured object. If
        // m_bFertig is set 2.5 seconds after the start, the window hides at the 4-second tick.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (m_bFertig)
                hide();
        });
        m_timer.start();
    }
    bool m_bFertig = false;

protected:
    // A click hides the window even while loading goes on; the object lives until its owner
    // deletes it.
    void mousePressEvent(QMouseEvent*) override { hide(); }

private:
    QTimer m_timer;
};
} // namespace

std::unique_ptr<QWidget> ErzeugeSplashFenster()
{
    auto p = std::make_unique<CSplashErsatz>();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        p->move(s->geometry().center() - p->rect().center());
    p->show();
    return p;
}

void SetzeSplashFertig(QWidget* pSplash)
{
    // A null pointer or a widget of another class fails the cast and is ignored.
    if (auto* p = dynamic_cast<CSplashErsatz*>(pSplash))
        p->m_bFertig = true;
}

void ZeigeVersionsUndSystemdaten(QWidget* pParent)
{
    // The dialog lives on the stack and deletes its child widgets when the function returns.
    QDialog dlg(pParent);
    dlg.setWindowTitle(fromAnsi("Versions- und Systemdaten"));
    auto* pText = new QPlainTextEdit(&dlg);
    pText->setReadOnly(true);
    const CEinstellungen& e = Einstellungen();
    const std::string text = TranslateMsg(5360, "Pfad von") + " zelvo.exe:\r\n  [" + e.m_strProgrammOrdner + "]\r\n\r\n" +
                             TranslateMsg(5361, "Pfad zu den Daten") + ":\r\n  [" + e.m_strDatenpfad + "]\r\n\r\n";
    pText->setPlainText(fromAnsi(text));
    auto* pKnoepfe = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(pKnoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    auto* pLayout = new QVBoxLayout(&dlg);
    pLayout->addWidget(pText);
    pLayout->addWidget(pKnoepfe);
    dlg.resize(560, 240);
    dlg.exec();
}
