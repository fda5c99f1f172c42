#include "shell/ansicht/HilfeDlg.h"

#include "platform/Datei.h"
#include "records/Dienste.h"
#include "shell/ansicht/Form1View.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <map>

namespace
{
using C = CHilfeDlg;

const SDlgControl kControls[] = {
    {C::IDC_TEXT, DlgKind::Custom, "", 7, 7, 346, 226, DLG_BORDER},
    {IDOK, DlgKind::DefPushButton, "Schließen", 301, 239, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Tipps und Tricks", 360, 260, kControls};

// The tips window of each view; it goes with its view (or with the main window owning it).
std::map<const CForm1View*, QPointer<CHilfeDlg>>& TippsFenster()
{
    static std::map<const CForm1View*, QPointer<CHilfeDlg>> s;
    return s;
}
} // namespace

CHilfeDlg::CHilfeDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    m_bButtonsBehalten = 1;
    BindeControl(IDC_TEXT, &m_text);
    m_text.setReadOnly(true);
}

std::string CHilfeDlg::TextPfad() const
{
    std::string ordner;
    GetProgrammOrdner(ordner);
    return PfadVerbinden(PfadVerbinden(ordner, "hlp"), m_strThema + ".rtf");
}

void CHilfeDlg::LadeText()
{
    std::vector<std::string> zeilen;
    if (!LeseTextZeilen(TextPfad(), zeilen))
        return;
    m_text.SetRTF(VerbindeZeilen(zeilen));
}

BOOL CHilfeDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // a window to read in: the user may size it, and its place and size are kept per topic
    setMinimumSize(MapDialogRect(0, 0, 120, 80).size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    LadeText();
    m_bGespeicherterPlatz = m_resize.Init(this, "Hlp" + m_strThema, 0);
    return TRUE;
}

void CHilfeDlg::done(int r)
{
    m_resize.SaveWindowPos(this);
    CqxDialog::done(r);
}

void CHilfeDlg::resizeEvent(QResizeEvent* pEvent)
{
    CqxDialog::resizeEvent(pEvent);
    m_resize.OnSize(this, 0, pEvent->size().width(), pEvent->size().height());
}

QRect PlatzNebenHauptfenster(const QRect& haupt, const QSize& gewuenscht, int nMinBreite, const QRect& bildschirm)
{
    const int nRechts = bildschirm.right() - haupt.right();
    const int nLinks = haupt.left() - bildschirm.left();
    const int nHoehe = std::min(gewuenscht.height(), bildschirm.height());
    const int y = std::clamp(haupt.top(), bildschirm.top(), bildschirm.bottom() + 1 - nHoehe);
    const int nRaum = std::max(nRechts, nLinks);
    if (nRaum < nMinBreite) {
        // Over the main window only as far as its minimum width needs, at the screen's edge on
        // the side with more room; on the right where both have the same, over the list's last
        // columns rather than over the buttons and the test-type list.
        const int nBreite = std::min(nMinBreite, bildschirm.width());
        const int x = nRechts >= nLinks ? bildschirm.right() + 1 - nBreite : bildschirm.left();
        return QRect(x, y, nBreite, nHoehe);
    }
    const int nBreite = std::min(gewuenscht.width(), nRaum);
    const int x = nRechts >= nLinks ? haupt.right() + 1 : haupt.left() - nBreite;
    return QRect(x, y, nBreite, nHoehe);
}

CHilfeDlg* TippsFenster(const CForm1View& view)
{
    auto it = TippsFenster().find(&view);
    return it == TippsFenster().end() ? nullptr : it->second.data();
}

void OnTippsUndTricks(CForm1View& view)
{
    CHilfeDlg* pDlg = TippsFenster(view);
    if (!pDlg) {
        // owned by the main window: a window of its own that stays above it and goes with it
        QWidget* pHaupt = view.window();
        pDlg = new CHilfeDlg(pHaupt);
        pDlg->setModal(false);
        pDlg->Create();
        TippsFenster()[&view] = pDlg;
        QObject::connect(&view, &QObject::destroyed, [pView = &view] {
            if (QPointer<CHilfeDlg> p = TippsFenster()[pView])
                delete p.data();
            TippsFenster().erase(pView);
        });
        if (!pDlg->HatGespeichertenPlatz()) {
            const QScreen* pScreen = pHaupt->screen();
            const QRect frei = pScreen ? pScreen->availableGeometry() : pHaupt->frameGeometry();
            const QSize rahmen = pDlg->frameGeometry().size() - pDlg->size();
            const QRect platz = PlatzNebenHauptfenster(pHaupt->frameGeometry(), pDlg->frameGeometry().size(),
                                                       pDlg->minimumWidth() + rahmen.width(), frei);
            pDlg->move(platz.topLeft());
            pDlg->resize(platz.size() - rahmen);
        }
    }
    pDlg->LadeText();
    pDlg->show();
    // chosen again while it lies behind the main window: bring it to the front
    pDlg->raise();
    pDlg->activateWindow();
}
