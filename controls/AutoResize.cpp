/*
 * Records where a dialog's direct children stand at first set-up, marks those that should follow a
 * resize, and works out their rectangles from that record at each size change. Init fills the item
 * list and the initial size that OnSize reads, so it has to come first; until then OnSize does
 * nothing. RestoreWindowPos and SaveWindowPos share the key and exchange one line of five numbers
 * with the profile.
 */
#include "controls/AutoResize.h"

#include "controls/ListCtrl.h"
#include "platform/fenster/DlgTemplate.h"
#include "records/ZelvoApp.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

#include <cstdint>

namespace
{

constexpr const char* kSektion = "WinPos";

// Reads "%d,%d,%d,%d,%d" as sscanf would; false when fewer than five numbers parse.
bool LeseFuenfZahlen(const std::string& s, int (&werte)[5])
{
    size_t i = 0;
    for (int n = 0; n < 5; ++n) {
        if (n > 0) {
            if (i >= s.size() || s[i] != ',')
                return false;
            ++i;
        }
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        bool bNegativ = false;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            bNegativ = s[i++] == '-';
        if (i >= s.size() || s[i] < '0' || s[i] > '9')
            return false;
        long long v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            // Further digits are skipped once v reaches twelve places, so it can't overflow; the
            // clamp below then brings it into int range.
            if (v < 100000000000LL)
                v = v * 10 + (s[i] - '0');
            ++i;
        }
        v = bNegativ ? -v : v;
        werte[n] = int(std::clamp(v, -2147483647LL, 2147483647LL));
    }
    return true;
}

bool IstListe(QWidget* w)
{
    if (qobject_cast<CListCtrl*>(w) || qobject_cast<QTableView*>(w))
        return true;
    auto* t = qobject_cast<QTreeView*>(w);
    return t && !t->rootIsDecorated(); // a report list
}

bool IstBaum(QWidget* w)
{
    auto* t = qobject_cast<QTreeView*>(w);
    return t && t->rootIsDecorated() && !qobject_cast<CListCtrl*>(w);
}

} // namespace

int JAutoResize::Bildschirmbreite()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 0;
}

bool JAutoResize::Init(QWidget* pDlg, const std::string& strKey, int nMode)
{
    if (!pDlg)
        return false;
    // Later calls only restore the place, even when the first one found nothing to move, because
    // the recorded rectangles must stay those of the initial size.
    if (!m_bAufgebaut && m_aItems.empty()) {
        m_bAufgebaut = true;
        m_nInitBreite = pDlg->width();
        m_nInitHoehe = pDlg->height();
        const int W = m_nInitBreite, H = m_nInitHoehe;
        for (QObject* o : pDlg->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow())
                continue;
            ResizeItem item;
            item.pWnd = w;
            item.nID = GetDlgCtrlID(w);
            const QRect g = w->geometry();
            item.left = g.left();
            item.top = g.top();
            // Left plus width, one more than QRect::right(), so that right - left is the width
            // again in OnSize.
            item.right = g.left() + g.width();
            item.bottom = g.top() + g.height();
            if (IstBaum(w)) {
                item.flags = SIZE_Y;
            } else if (IstListe(w)) {
                item.flags = SIZE_X | SIZE_Y;
            } else {
                if (nMode == 1 && W - item.right <= 30 && item.left > W / 2)
                    item.flags |= MOVE_X;
                if (nMode == 0 && H - item.bottom < 30 && item.left > W / 2)
                    item.flags |= MOVE_X | MOVE_Y;
                // With W = 600 and H = 400, a control from 10,20 to 590,380 grows both ways. It
                // needs its left edge in the left half, the moves above need the right half, so no
                // control gets both.
                if (item.left < W / 2 && item.right > W - 50 && item.top < 120 && item.bottom > H - 50)
                    item.flags |= SIZE_X | SIZE_Y;
            }
            if (item.flags)
                m_aItems.push_back(item);
        }
    }
    // Comes after the list is built: the restore resizes the dialog, and the list must hold the
    // positions from before that.
    return RestoreWindowPos(pDlg, strKey);
}

void JAutoResize::OnSize(QWidget* pDlg, UINT, int cx, int cy)
{
    if (m_aItems.empty() || !pDlg)
        return;
    // Measured from the initial size, not the last one, so repeated resizing adds up no error and
    // a control squeezed to zero regains its size.
    const int dx = cx - m_nInitBreite;
    const int dy = cy - m_nInitHoehe;
    for (const ResizeItem& item : m_aItems) {
        int l = item.left, t = item.top, r = item.right, b = item.bottom;
        if (item.flags & MOVE_X) {
            l += dx;
            r += dx;
        }
        if (item.flags & MOVE_Y) {
            t += dy;
            b += dy;
        }
        if (item.flags & SIZE_X)
            r += dx;
        if (item.flags & SIZE_Y)
            b += dy;
        // The QPointer turns null when its widget is destroyed, and the item is then passed over.
        if (item.pWnd)
            item.pWnd->setGeometry(l, t, std::max(r - l, 0), std::max(b - t, 0));
    }
    pDlg->update();
}

bool JAutoResize::RestoreWindowPos(QWidget* pDlg, const std::string& strKey)
{
    CZelvoApp* pApp = ZelvoApp();
    const std::string text = pApp ? pApp->GetProfileString(kSektion, strKey, "") : std::string();
    // Kept before the checks, so SaveWindowPos has its key even when no usable place was stored.
    m_strKey = strKey;
    int w[5];
    if (!pDlg || !LeseFuenfZahlen(text, w))
        return false;
    // A place saved at another screen width is dropped, as is one with a width or height below
    // 200.
    if (w[0] != Bildschirmbreite() || w[3] <= 199 || w[4] <= 199)
        return false;
    // the stored size is the whole window's; the frame's share comes off the client size
    const QRect rahmen = pDlg->frameGeometry();
    const int nRahmenB = rahmen.width() - pDlg->width();
    const int nRahmenH = rahmen.height() - pDlg->height();
    pDlg->move(w[1], w[2]);
    pDlg->resize(std::max(w[3] - nRahmenB, 1), std::max(w[4] - nRahmenH, 1));
    return true;
}

std::string JAutoResize::PositionsText(QWidget* pWnd)
{
    const QRect r = pWnd->frameGeometry();
    auto z = [](int v) { return std::to_string(static_cast<std::int16_t>(v)); };
    return z(Bildschirmbreite()) + "," + z(r.left()) + "," + z(r.top()) + "," + z(r.width()) + "," + z(r.height());
}

void JAutoResize::SaveWindowPos(QWidget* pWnd)
{
    if (m_strKey.empty() || !pWnd)
        return;
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->WriteProfileString(kSektion, m_strKey, PositionsText(pWnd));
}
