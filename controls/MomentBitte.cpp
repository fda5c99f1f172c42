/*
 * Shows a small frameless window while the program is busy. Zeige builds it, centres it on the
 * primary screen and paints it before returning, while paintEvent adds the edge lines over what
 * the base class drew.
 */
#include "controls/MomentBitte.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace
{

const SDlgControl kControls[] = {
    {3000, DlgKind::Static, "Moment bitte!", 22, 8, 90, 9, DLG_CENTER | DLG_NOWRAP},
    {1030, DlgKind::Custom, "", 4, 2, 20, 20}, // animation without a clip
    {IDOK, DlgKind::Button, "OK", 0, 0, 1, 1, DLG_HIDDEN},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 0, 0, 1, 1, DLG_HIDDEN},
};
const SDlgTemplate kVorlage = {581, "", 134, 24, kControls};

} // namespace

CMomentBitteDlg::CMomentBitteDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    // Replaces the whole set of window flags, so no caption is left; on a visible window this call
    // would hide it, so it belongs before the first show.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(false);
}

bool CMomentBitteDlg::Create()
{
    return CDialog::Create();
}

BOOL CMomentBitteDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    return TRUE;
}

void CMomentBitteDlg::Zeige(bool bZeigen)
{
    if (!bZeigen) {
        hide();
        return;
    }
    Create();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    show();
    raise();
    // repaint() paints at once, where update() would only queue an event that waits until the
    // caller's long work is over.
    repaint();
    // the window is painted before the long work begins
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CMomentBitteDlg::paintEvent(QPaintEvent* e)
{
    CqxDialog::paintEvent(e);
    // the dialog frame of a window without caption
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(r.adjusted(1, 1, -1, -1));
}
