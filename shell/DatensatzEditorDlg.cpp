/*
 * Shows a text for editing between two read-only columns of row numbers that scroll along with it.
 * The text enters and leaves through m_strText, which DoDataExchange ties to the middle control.
 * InstalliereDatensatzEditor must run before CForm1View can open the dialog, since the view
 * reaches it only through a hook.
 */
#include "shell/DatensatzEditorDlg.h"

#include "records/Versuch.h"
#include "shell/Form1View.h"

#include <QPlainTextEdit>
#include <QScrollBar>

namespace
{
using C = CDEBUGDlg;

// All three edits share top 7 and height 236, so their rows line up. The button labelled "Ok" is
// IDCANCEL and drops the changes; only "Speichern" ends with IDOK.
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
    std::string nummern;
    // Numbers run from 0 to ANZ_FELDER - 1, like field indexes, not from 1.
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        nummern += std::to_string(i) + "\r\n";
    for (int nID : {IDC_NUMMERN_LINKS, IDC_NUMMERN_RECHTS}) {
        auto* pRand = Item<QPlainTextEdit>(nID);
        if (!pRand)
            continue;
        RichteRandEin(pRand, pText);
        SetDlgItemText(nID, nummern);
        if (nID == IDC_NUMMERN_LINKS) {
            // QPlainTextEdit has no alignment setter of its own, so the default option of its
            // document is changed.
            QTextOption option = pRand->document()->defaultTextOption();
            option.setAlignment(Qt::AlignRight);
            pRand->document()->setDefaultTextOption(option);
        }
        // Without wrapping the bar value is a line number, so the same value shows the same row.
        // The text drives the gutters, not the reverse; pRand as context ends the connection with
        // the gutter.
        QObject::connect(pText->verticalScrollBar(), &QScrollBar::valueChanged, pRand,
                         [pRand](int nWert) { pRand->verticalScrollBar()->setValue(nWert); });
    }
    return TRUE;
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
        // The caller's text changes only on IDOK; the result is returned in every case.
        if (nErgebnis == IDOK)
            text = dlg.m_strText;
        return nErgebnis;
    };
}
