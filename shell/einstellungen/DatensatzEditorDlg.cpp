#include "shell/einstellungen/DatensatzEditorDlg.h"

#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace
{
using C = CDEBUGDlg;

const SDlgControl kControls[] = {
    {C::IDC_TEXT, DlgKind::MultiEdit, "", 24, 7, 402, 236},
    {C::IDC_NUMMERN_LINKS, DlgKind::MultiEdit, "", 5, 7, 18, 236, DLG_READONLY | DLG_RIGHT},
    {C::IDC_NUMMERN_RECHTS, DlgKind::MultiEdit, "", 427, 7, 18, 236, DLG_READONLY},
    {IDOK, DlgKind::DefPushButton, "Speichern", 335, 249, 52, 14},
    {IDCANCEL, DlgKind::Button, "Ok", 393, 249, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Datensatz", 450, 268, kControls};

// The gutters follow the text line by line: same font, no wrapping, no bars of their own.
void RichteRandEin(QPlainTextEdit* pRand, const QPlainTextEdit* pText)
{
    pRand->setFont(pText->font());
    pRand->setLineWrapMode(QPlainTextEdit::NoWrap);
    pRand->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pRand->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pRand->setFocusPolicy(Qt::NoFocus);
    pRand->setReadOnly(true);
}
} // namespace

CDEBUGDlg::CDEBUGDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent) {}

BOOL CDEBUGDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    auto* pText = Item<QPlainTextEdit>(IDC_TEXT);
    if (!pText)
        return TRUE;
    pText->setLineWrapMode(QPlainTextEdit::NoWrap);
    pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The gutters scroll with the text's scroll bar. They match it line for line when they
    // have as many lines as the text and a viewport just as high: the text's horizontal bar
    // takes its height off the text's viewport, so the gutters end that much higher.
    const int nBalken = pText->horizontalScrollBar()->sizeHint().height();
    for (int nID : {IDC_NUMMERN_LINKS, IDC_NUMMERN_RECHTS}) {
        auto* pRand = Item<QPlainTextEdit>(nID);
        if (!pRand)
            continue;
        RichteRandEin(pRand, pText);
        pRand->setGeometry(pRand->x(), pText->y(), pRand->width(), std::max(0, pText->height() - nBalken));
        if (nID == IDC_NUMMERN_LINKS) {
            QTextOption option = pRand->document()->defaultTextOption();
            option.setAlignment(Qt::AlignRight);
            pRand->document()->setDefaultTextOption(option);
        }
        m_apRaender.push_back(pRand);
    }
    NummeriereRaender();
    QObject::connect(pText, &QPlainTextEdit::blockCountChanged, pText, [this] { NummeriereRaender(); });
    // Scrolling by the keys moves the text's bar without its valueChanged signal; every
    // scroll of the text asks for a repaint, though.
    QScrollBar* pBalken = pText->verticalScrollBar();
    QObject::connect(pBalken, &QScrollBar::valueChanged, pText, [this] { FolgeText(); });
    QObject::connect(pBalken, &QScrollBar::rangeChanged, pText, [this] { FolgeText(); });
    QObject::connect(pText, &QPlainTextEdit::updateRequest, pText, [this](const QRect&, int dy) {
        if (dy != 0)
            FolgeText();
    });
    return TRUE;
}

void CDEBUGDlg::NummeriereRaender()
{
    const auto* pText = Item<QPlainTextEdit>(IDC_TEXT);
    if (!pText)
        return;
    // one number per line of the text (at least the 33 fields), the last line ending too
    const int nZeilen = std::max(CVersuch::ANZ_FELDER, pText->document()->blockCount() - 1);
    if (nZeilen == m_nNummern)
        return;
    m_nNummern = nZeilen;
    std::string nummern;
    for (int i = 0; i < nZeilen; ++i)
        nummern += std::to_string(i) + "\r\n";
    for (QPlainTextEdit* pRand : m_apRaender)
        SetzeDlgWidgetText(pRand, QString::fromLatin1(nummern.c_str()));
    FolgeText();
}

void CDEBUGDlg::FolgeText()
{
    const auto* pText = Item<QPlainTextEdit>(IDC_TEXT);
    if (!pText)
        return;
    const int nWert = pText->verticalScrollBar()->value();
    for (QPlainTextEdit* pRand : m_apRaender)
        pRand->verticalScrollBar()->setValue(nWert);
}

void CDEBUGDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TEXT, m_strText);
}

void InstalliereDatensatzEditor()
{
    CForm1View::Hooks().fnDatensatzEditor = [](CForm1View& view, std::string& text) {
        CDEBUGDlg dlg(&view);
        dlg.m_strText = text;
        const int nErgebnis = dlg.DoModal();
        if (nErgebnis == IDOK)
            text = dlg.m_strText;
        return nErgebnis;
    };
}

void CForm1View::DatensatzEditor()
{
    const int nZeile = m_pListe->GetFokusZeile();
    CVersuch* pVersuch = GetVersuch(nZeile);
    if (!pVersuch || !Hooks().fnDatensatzEditor || PruefeSiebVersuch({nZeile}))
        return;
    std::string text;
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        text += pVersuch->GetFeld(i) + "\r\n";
    if (Hooks().fnDatensatzEditor(*this, text) != IDOK)
        return;
    StrReplace(text, "\r", "");
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        pVersuch->SetFeldDirekt(i, StrGetFeld(text, '\n', i));
    AktualisiereZeile(nZeile);
}
