/*
 * Turns a control table into placed widgets and converts dialog units to pixels. Sizes depend on
 * the window font, so the font is set before anything is measured. The build runs in two passes:
 * the first creates the widgets and radio groups, the second wires them and links labels, stacking
 * and tab order, which needs the complete list. Widgets bound before the build wait in a map;
 * later ones replace a control in place.
 */
#include "platform/fenster/DlgTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>

namespace
{
// Rounds halves away from zero: 7 * 6 / 4 is 10.5 and gives 11, and -7 gives -11. The 64-bit
// product avoids overflow before the division.
int MulDiv(int a, int b, int c)
{
    const long long p = (long long)a * b;
    return int(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

bool IstFokussierbar(DlgKind k)
{
    return k != DlgKind::Static && k != DlgKind::GroupBox && k != DlgKind::Picture;
}
} // namespace

QFont DlgSchrift(int nPunkte)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(nPunkte > 0 ? nPunkte : 8);
    return f;
}

CSize DlgBasisEinheiten(const QFont& schrift)
{
    const QFontMetrics fm(schrift);
    // the average character width as Windows measures it for dialog units
    const int breite = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The string has 52 letters, so this is the average width rounded to the nearest pixel: 338 /
    // 26 = 13, and (13 + 1) / 2 = 7 for an average of 6.5.
    int bx = (breite / 26 + 1) / 2;
    int by = fm.height();
    double dpi = 96.0;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()); app && app->primaryScreen())
        dpi = app->primaryScreen()->logicalDotsPerInch();
    // pointSizeF() is not positive for a font sized in pixels; 8 points are assumed then.
    const double punkte = schrift.pointSizeF() > 0 ? schrift.pointSizeF() : 8.0;
    const double skala = dpi / 96.0 * punkte / 8.0;
    // The lower limits grow with resolution and font size: 10 points at 96 dpi give a scale of
    // 1.25 and limits of 8 and 16 pixels.
    bx = std::max(bx, int(6 * skala + 0.5));
    by = std::max(by, int(13 * skala + 0.5));
    return {bx, by};
}

CSize CDlgFenster::GetBasisEinheiten() const
{
    return DlgBasisEinheiten(m_pSelbst->font());
}

// With base units of 6 x 13, a 50 x 14 button becomes 75 x 23 pixels.
QRect CDlgFenster::MapDialogRect(int x, int y, int cx, int cy) const
{
    const CSize b = GetBasisEinheiten();
    return QRect(MulDiv(x, b.cx, 4), MulDiv(y, b.cy, 8), MulDiv(cx, b.cx, 4), MulDiv(cy, b.cy, 8));
}

void CDlgFenster::BindeControl(int nID, QWidget* pWidget)
{
    if (!pWidget)
        return;
    if (!m_bErzeugt) {
        m_mapGebunden[nID] = pWidget;
        return;
    }
    SDlgItem* item = FindeItem(nID);
    if (!item)
        return;
    QWidget* alt = item->pWidget;
    // Without this test, binding the same widget again would hide and delete it.
    if (alt == pWidget)
        return;
    pWidget->setParent(m_pSelbst);
    SetDlgCtrlID(pWidget, nID);
    if (alt) {
        pWidget->setGeometry(alt->geometry());
        SetzeDlgWidgetText(pWidget, DlgWidgetText(alt));
        pWidget->setEnabled(alt->isEnabled());
        // setParent() hides the widget, so its visibility must be set again. isHidden() is asked
        // because isVisible() is also false for each child of a window not yet shown.
        pWidget->setVisible(!alt->isHidden());
        // keep the tab position of the slot
        QWidget::setTabOrder(alt, pWidget);
        alt->hide();
        // Deletion waits for the event loop, since the replacement may be started from one of the
        // old widget's own signals.
        alt->deleteLater();
    } else {
        SetzeGeometrie(pWidget, *item->pVorlage);
        pWidget->setVisible(true);
    }
    item->pWidget = pWidget;
    Verdrahte(*item);
}

void CDlgFenster::ErzeugeControls()
{
    if (m_bErzeugt)
        return;
    m_bErzeugt = true;
    m_pSelbst->setFont(DlgSchrift(m_pVorlage->nSchriftPunkte));
    m_pSelbst->resize(MapDialogRect(0, 0, m_pVorlage->cx, m_pVorlage->cy).size());

    QButtonGroup* gruppe = nullptr;
    bool vorherRadio = false;
    m_aItems.reserve(m_pVorlage->controls.size());
    for (const SDlgControl& c : m_pVorlage->controls) {
        QWidget* gebunden = nullptr;
        // IDC_STATIC is shared by many entries, so a widget bound to it could not be assigned to
        // one slot and is ignored.
        if (c.nID != IDC_STATIC)
            if (auto it = m_mapGebunden.find(c.nID); it != m_mapGebunden.end())
                gebunden = it->second;
        QWidget* w = BaueWidget(c, gebunden);
        if (c.kind == DlgKind::RadioButton) {
            // Any other control between radio buttons ends the group: radio, radio, label, radio
            // gives a group of two and a group of one. DLG_GROUP splits an unbroken run.
            if (!vorherRadio || (c.stil & DLG_GROUP) || !gruppe) {
                gruppe = new QButtonGroup(m_pSelbst);
                gruppe->setExclusive(true);
            }
            if (auto* rb = qobject_cast<QAbstractButton*>(w))
                gruppe->addButton(rb);
            m_mapRadioGruppe[w] = gruppe;
        }
        vorherRadio = c.kind == DlgKind::RadioButton;
        // The item keeps a pointer into the table, so the template's control array must outlive
        // the window.
        m_aItems.push_back({c.nID, c.kind, w, &c});
    }
    QWidget* vorher = nullptr;
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        SDlgItem& item = m_aItems[i];
        Verdrahte(item);
        QWidget* w = item.pWidget;
        // a mnemonic of a label moves the focus to the next control, as on Windows
        if (auto* l = qobject_cast<QLabel*>(w); l && item.kind == DlgKind::Static && l->text().contains('&')) {
            // Labels, frames and pictures in between are skipped by kind, so the mnemonic reaches
            // the next control that can take input.
            for (size_t k = i + 1; k < m_aItems.size(); ++k)
                if (IstFokussierbar(m_aItems[k].kind) && m_aItems[k].pWidget) {
                    l->setBuddy(m_aItems[k].pWidget);
                    break;
                }
        }
        // frames lie behind the controls they surround
        if (item.kind == DlgKind::GroupBox || item.kind == DlgKind::Picture)
            w->lower();
        if (IstFokussierbar(item.kind) && w->focusPolicy() != Qt::NoFocus) {
            if (vorher)
                QWidget::setTabOrder(vorher, w);
            vorher = w;
        }
    }
    m_mapGebunden.clear();
}

void CDlgFenster::SetzeGeometrie(QWidget* w, const SDlgControl& c) const
{
    QRect r = MapDialogRect(c.x, c.y, c.cx, c.cy);
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // the table gives the height of the dropped list; the box itself is one line high
        const int zeile = std::max(MapDialogRect(0, 0, 0, 12).height(), cb->sizeHint().height());
        const int liste = r.height() - zeile;
        // For a table height of 100 at base units 6 x 13, the total is 163 pixels. If one line
        // needs 20, the list gets 143, which at 15 pixels per entry shows 9 items; short tables
        // still show 5.
        r.setHeight(std::min(r.height(), zeile));
        const int eintrag = std::max(1, QFontMetrics(cb->font()).height() + 2);
        cb->setMaxVisibleItems(std::max(5, liste / eintrag));
    }
    w->setGeometry(r);
}
