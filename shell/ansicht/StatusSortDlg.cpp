/*
 * Shows four picture buttons and turns a click into a number from 0 to 3. The constructor draws
 * the pictures and connects the buttons, OnInitDialog puts the pictures on the buttons, and a
 * click runs Waehle, which stores the number and ends the dialog. That number ties a button to its
 * picture and its result, so the connections, the switch in ErzeugeBild and the ID array in
 * OnInitDialog must keep the same order.
 */
#include "shell/ansicht/StatusSortDlg.h"

#include "platform/zeichnen/CDCPainter.h"
#include "shell/ansicht/TestListe.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>

namespace
{
constexpr int BILD_BREITE = 64;
constexpr int BILD_HOEHE = 26;

const SDlgControl kControls[] = {
    {CStatusSortierungDlg::IDC_BALKEN, DlgKind::Button, "", 7, 7, 46, 22},
    {CStatusSortierungDlg::IDC_STAT, DlgKind::Button, "", 57, 7, 46, 22},
    {CStatusSortierungDlg::IDC_SORTIERMARKE, DlgKind::Button, "", 107, 7, 46, 22},
    {CStatusSortierungDlg::IDC_BEMERKUNG, DlgKind::Button, "", 157, 7, 46, 22},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 153, 36, 50, 14},
    {IDOK, DlgKind::Button, "OK", 7, 36, 50, 14, DLG_HIDDEN},
};
const SDlgTemplate kVorlage = {CStatusSortierungDlg::IDD, "Sortierung nach Status", 210, 57, kControls};
} // namespace

CStatusSortierungDlg::CStatusSortierungDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    for (int i = 0; i < 4; ++i)
        m_aBild[i] = ErzeugeBild(i);
    OnBnClicked(IDC_BALKEN, [this] { Waehle(0); });
    OnBnClicked(IDC_STAT, [this] { Waehle(1); });
    OnBnClicked(IDC_SORTIERMARKE, [this] { Waehle(2); });
    OnBnClicked(IDC_BEMERKUNG, [this] { Waehle(3); });
}

QImage CStatusSortierungDlg::ErzeugeBild(int nWahl)
{
    QImage bild(BILD_BREITE, BILD_HOEHE, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the ground is painted before the symbols.
    bild.fill(Qt::white);
    CQtDC dc(&bild);
    CFont schrift;
    schrift.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    CFont* pAlt = dc.SelectObject(&schrift);
    dc.SetBkMode(TRANSPARENT);
    switch (nWahl) {
    case 0: {
        // Sample bars 7 pixels apart and 5 wide: the last one runs from 4 + 7 * 7 = 53 to 58,
        // inside the 64 pixels of the picture.
        const int aStatus[] = {1, 9, 8, CExListCtrl::STATUS_FEHLT, 1, 8, 9, CExListCtrl::STATUS_FEHLT};
        for (int k = 0; k < 8; ++k) {
            const int x = 4 + 7 * k;
            CExListCtrl::ZeichneVersuchsartMarke(&dc, CRect(x, 4, x + 5, BILD_HOEHE - 4), aStatus[k]);
        }
        break;
    }
    case 1:
        CExListCtrl::ZeichneStatMarke(&dc, CRect(20, 0, BILD_BREITE, BILD_HOEHE));
        break;
    case 2:
        // The two marks stay apart: the first covers x 23 to 27, the second x 34 to 43.
        CExListCtrl::ZeichneSortiermarke(&dc, CRect(20, 0, BILD_BREITE, BILD_HOEHE), 2);
        CExListCtrl::ZeichneSortiermarke(&dc, CRect(34, 0, BILD_BREITE, BILD_HOEHE), 1);
        break;
    case 3:
        CExListCtrl::ZeichneBemerkungMarke(&dc, CRect(22, 0, BILD_BREITE, BILD_HOEHE));
        break;
    default:
        break;
    }
    // The old font goes back first, because schrift is destroyed before dc.
    dc.SelectObject(pAlt);
    return bild;
}

BOOL CStatusSortierungDlg::OnInitDialog()
{
    const BOOL b = CqxDialog::OnInitDialog();
    const int aID[] = {IDC_BALKEN, IDC_STAT, IDC_SORTIERMARKE, IDC_BEMERKUNG};
    for (int i = 0; i < 4; ++i) {
        if (auto* pKnopf = Item<QAbstractButton>(aID[i])) {
            pKnopf->setIcon(QIcon(QPixmap::fromImage(m_aBild[i])));
            pKnopf->setIconSize(m_aBild[i].size());
        }
    }
    return b;
}

void CStatusSortierungDlg::Waehle(int nWahl)
{
    m_nAuswahl = nWahl;
    EndDialog(IDOK);
}
