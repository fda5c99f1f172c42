#include "shell/ansicht/HilfeDlg.h"

#include "platform/Datei.h"
#include "records/Dienste.h"
#include "shell/ansicht/Form1View.h"

#include <QResizeEvent>

#include <map>
#include <memory>

namespace
{
using C = CHilfeDlg;

const SDlgControl kControls[] = {
    {C::IDC_TEXT, DlgKind::Custom, "", 7, 7, 346, 226, DLG_BORDER},
    {IDOK, DlgKind::DefPushButton, "Schließen", 301, 239, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Tipps und Tricks", 360, 260, kControls};

// The tips window of each view; it goes with its view.
std::map<const CForm1View*, std::unique_ptr<CHilfeDlg>>& TippsFenster()
{
    static std::map<const CForm1View*, std::unique_ptr<CHilfeDlg>> s;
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
    m_resize.Init(this, "Hlp" + m_strThema, 0);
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

CHilfeDlg* TippsFenster(const CForm1View& view)
{
    auto it = TippsFenster().find(&view);
    return it == TippsFenster().end() ? nullptr : it->second.get();
}

void OnTippsUndTricks(CForm1View& view)
{
    CHilfeDlg* pDlg = TippsFenster(view);
    if (!pDlg) {
        auto p = std::make_unique<CHilfeDlg>();
        pDlg = p.get();
        pDlg->setAttribute(Qt::WA_ShowWithoutActivating);
        pDlg->setModal(false);
        pDlg->Create();
        TippsFenster()[&view] = std::move(p);
        QObject::connect(&view, &QObject::destroyed, [pView = &view] { TippsFenster().erase(pView); });
    }
    pDlg->show();
    pDlg->LadeText();
}
