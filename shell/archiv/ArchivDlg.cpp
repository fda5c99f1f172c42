/*
 * Lays out and runs the dialogs in which the user ticks years and months to archive or dearchive,
 * and the dialogs that show the log. The public members (periods, folder, log text, hint flag)
 * have to be filled before a dialog opens, because OnInitDialog and the data exchange read them.
 * Each period becomes a row with its key in a hidden column. A changed tick starts a short timer,
 * whose handler carries the tick between a year and its months by those keys. OK reads the ticks
 * again and replaces the offered periods with the chosen months.
 */
#include "shell/archiv/ArchivDlg.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "shell/archiv/Archiv.h"

#include <QHeaderView>

namespace
{
// The right edges meet at 233 (7 + 226, 72 + 161, 183 + 50), which leaves the left margin of 7
// free on the right of the 240 wide dialog as well.
const SDlgControl kArchivieren[] = {
    {IDC_STATIC, DlgKind::Static, "Archivverzeichnis:", 7, 9, 64, 8},
    {CArchivierenDlg::IDC_ORDNER, DlgKind::Edit, "", 72, 7, 161, 12, DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Zu archivierende Monate:", 7, 26, 226, 8},
    {CArchivierenDlg::IDC_LISTE, DlgKind::Custom, "", 7, 36, 226, 170},
    {IDOK, DlgKind::DefPushButton, "OK", 129, 212, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 183, 212, 50, 14},
};
const SDlgTemplate kVorlageArchivieren = {CArchivierenDlg::IDD, "Archivieren", 240, 233, kArchivieren};

const SDlgControl kDearchivieren[] = {
    {IDC_STATIC, DlgKind::Static, "Archivverzeichnis:", 7, 9, 64, 8},
    {CDearchivierenDlg::IDC_ORDNER, DlgKind::Edit, "", 72, 7, 161, 12, DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Zu dearchivierende Monate:", 7, 26, 226, 8},
    {CDearchivierenDlg::IDC_LISTE, DlgKind::Custom, "", 7, 36, 226, 170},
    {IDOK, DlgKind::DefPushButton, "OK", 129, 212, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 183, 212, 50, 14},
};
const SDlgTemplate kVorlageDearchivieren = {CDearchivierenDlg::IDD, "Dearchivieren", 240, 233, kDearchivieren};

// The hint sits in the gap between the log, which ends at 7 + 130 = 137, and the button at 165. It
// starts hidden, and OnInitDialog decides whether it shows.
const SDlgControl kArchivProtokoll[] = {
    {CProtokollDlg::IDC_PROTOKOLL, DlgKind::MultiEdit, "", 7, 7, 266, 130, DLG_READONLY},
    {CArchivierungsProtokollDlg::IDC_HINWEIS, DlgKind::Static,
     "1) Für diesen Monat gibt es bereits eine Archivdatei. Dearchivieren Sie den Monat zuerst; "
     "danach kann er erneut archiviert werden.",
     7, 142, 266, 18, DLG_HIDDEN},
    {IDOK, DlgKind::DefPushButton, "OK", 223, 165, 50, 14},
};
const SDlgTemplate kVorlageArchivProtokoll = {CArchivierungsProtokollDlg::IDD, "Archivierungsprotokoll", 280, 186,
                                              kArchivProtokoll};

// Without a hint line the log can be 20 higher than the archive log and end at 157, still above
// the button at 165.
const SDlgControl kDearchivProtokoll[] = {
    {CProtokollDlg::IDC_PROTOKOLL, DlgKind::MultiEdit, "", 7, 7, 266, 150, DLG_READONLY},
    {IDOK, DlgKind::DefPushButton, "OK", 223, 165, 50, 14},
};
const SDlgTemplate kVorlageDearchivProtokoll = {CDearchivierungsProtokollDlg::IDD, "Dearchivierungsprotokoll", 280,
                                                186, kDearchivProtokoll};

// Pixel widths of the list columns.
constexpr int BREITE_ARCHIV_ZEITRAUM = 150;
// Together with the period column this makes 150 + 110 = 260; the dearchive list has no count
// column and gives its one visible column 280.
constexpr int BREITE_ARCHIV_ANZAHL = 110;
constexpr int BREITE_DEARCHIV_ZEITRAUM = 280;
} // namespace

// ---------------------------------------------------------------------------------------

CZeitraumAuswahlDlg::CZeitraumAuswahlDlg(const SDlgTemplate& vorlage, int nIDOrdner, int nSchluesselSpalte,
                                         QWidget* pParent)
    : CqxDialog(vorlage, pParent), m_nIDOrdner(nIDOrdner), m_nSchluesselSpalte(nSchluesselSpalte)
{
    m_bButtonsBehalten = 1;
    // The base class binds the list by number, so the IDC_LISTE of each derived dialog has to stay
    // 101.
    BindeControl(101, &m_list);
    m_timer.setSingleShot(true);
    m_timer.setInterval(1);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(TIMER_HAKEN); });
    QObject::connect(&m_list, &CListCtrl::ZeileGeaendert, this, [this](int nZeile) { OnItemChangedListe(nZeile); });
}

void CZeitraumAuswahlDlg::DoDataExchange(CDataExchange* pDX)
{
    CqxDialog::DoDataExchange(pDX);
    // The folder edit has a different id in each dialog (8001 and 1007), hence the id handed to
    // the constructor.
    DDX_Text(pDX, m_nIDOrdner, m_strOrdner);
}

void CZeitraumAuswahlDlg::RichteListeEin()
{
    // The index equals the number of visible columns, 2 for archiving and 1 for dearchiving. Width
    // 0 hides the column, and the fixed resize mode below keeps the user from dragging it open.
    m_list.InsertColumn(m_nSchluesselSpalte, "", LVCFMT_LEFT, 0);
    m_list.header()->setSectionResizeMode(m_nSchluesselSpalte, QHeaderView::Fixed);
    m_list.SetCheckboxes(true);
    m_list.setSelectionMode(QAbstractItemView::SingleSelection);
}

void CZeitraumAuswahlDlg::OnItemChangedListe(int nZeile)
{
    // A negative row leaves a pending propagation and its remembered row as they are.
    if (nZeile < 0)
        return;
    m_nGeaendertesItem = nZeile;
    m_nTimer = TIMER_HAKEN;
    // Starting a running timer restarts it, so several changes within one tick lead to a single
    // propagation, for the row changed last.
    m_timer.start();
}

// Returns one key per row, year rows included, in row order: index i is row i. OnTimer and OnOK
// rely on this to pair keys with ticks.
std::vector<std::string> CZeitraumAuswahlDlg::Schluessel() const
{
    std::vector<std::string> a;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        a.push_back(m_list.GetItemText(i, m_nSchluesselSpalte));
    return a;
}

void CZeitraumAuswahlDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != TIMER_HAKEN)
        return;
    // OnTimer can also be called directly; stopping the timer then cancels the pending tick, so
    // the same change is not propagated twice.
    m_timer.stop();
    m_nTimer = 0;
    const std::vector<std::string> keys = Schluessel();
    std::vector<bool> haken(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        haken[i] = m_list.GetCheck(int(i));
    // Works on the copied ticks; the list itself changes only in the loop below.
    PropagiereHaken(keys, haken, m_nGeaendertesItem);
    // the ticks set here are no change of the user's: a year unticked because one of its
    // months was must not untick the other months in turn
    const QSignalBlocker sperre(&m_list);
    for (size_t i = 0; i < keys.size(); ++i)
        m_list.SetCheck(int(i), haken[i]);
}

void CZeitraumAuswahlDlg::OnOK()
{
    // a tick whose propagation is still pending counts as it stands
    const std::vector<std::string> keys = Schluessel();
    std::vector<bool> haken(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        haken[i] = m_list.GetCheck(int(i));
    // Only OK overwrites the offered periods. After Cancel the member still holds the whole offer,
    // so its content alone does not tell that something was chosen.
    m_aZeitraeume = GetGewaehlteMonate(keys, haken);
    CqxDialog::OnOK();
}

// ---------------------------------------------------------------------------------------

CArchivierenDlg::CArchivierenDlg(QWidget* pParent) : CZeitraumAuswahlDlg(kVorlageArchivieren, IDC_ORDNER, 2, pParent)
{
}

BOOL CArchivierenDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // Filling the rows must not count as a tick change of the user, which would start the
    // propagation timer.
    const QSignalBlocker sperre(&m_list);
    m_list.InsertColumn(0, "       " + TranslateMsg(5040, "Jahr bzw. Monat/Jahr"), LVCFMT_LEFT, BREITE_ARCHIV_ZEITRAUM);
    m_list.InsertColumn(1, TranslateMsg(5041, "Anz. Prüfnummern"), LVCFMT_LEFT, BREITE_ARCHIV_ANZAHL);
    RichteListeEin();
    for (const std::string& eintrag : m_aZeitraeume) {
        // An entry is "key|count", with year entries already among them: "2024|17" gives the row
        // "2024" and "202403|5" the row "03/2024", with 17 and 5 in the count column.
        const std::string key = StrGetFeld(eintrag, '|', 0);
        const std::string anzahl = StrGetFeld(eintrag, '|', 1);
        const std::string text = key.size() == 4 ? "  " + key : "     " + key.substr(4, 2) + "/" + key.substr(0, 4);
        const int n = m_list.InsertItem(m_list.GetItemCount(), text);
        m_list.SetItemText(n, 1, anzahl);
        m_list.SetItemText(n, 2, key);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------

CDearchivierenDlg::CDearchivierenDlg(QWidget* pParent)
    : CZeitraumAuswahlDlg(kVorlageDearchivieren, IDC_ORDNER, 1, pParent)
{
}

BOOL CDearchivierenDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    const QSignalBlocker sperre(&m_list);
    m_list.InsertColumn(0, "       " + TranslateMsg(5070, "Jahr bzw. Monat/Jahr"), LVCFMT_LEFT, BREITE_DEARCHIV_ZEITRAUM);
    RichteListeEin();
    std::string jahr;
    // The list holds months only, so the year rows are made here whenever the year differs from
    // the month before. 202311, 202401, 202402 become 2023, 11/2023, 2024, 01/2024, 02/2024.
    // Months of one year have to stand together, or its year row appears twice.
    for (const std::string& monat : m_aZeitraeume) {
        if (monat.substr(0, 4) != jahr) {
            jahr = monat.substr(0, 4);
            const int n = m_list.InsertItem(m_list.GetItemCount(), "  " + jahr);
            m_list.SetItemText(n, 1, jahr);
        }
        const int n = m_list.InsertItem(m_list.GetItemCount(), "     " + monat.substr(4, 2) + "/" + jahr);
        m_list.SetItemText(n, 1, monat);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------

CProtokollDlg::CProtokollDlg(const SDlgTemplate& vorlage, QWidget* pParent) : CqxDialog(vorlage, pParent)
{
    m_bButtonsBehalten = 1;
}

void CProtokollDlg::DoDataExchange(CDataExchange* pDX)
{
    CqxDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROTOKOLL, m_strProtokoll);
}

BOOL CProtokollDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // Courier gives every character the same width, so log columns lined up with spaces stay
    // aligned.
    SetzeCourierFont(IDC_PROTOKOLL);
    return TRUE;
}

CArchivierungsProtokollDlg::CArchivierungsProtokollDlg(QWidget* pParent)
    : CProtokollDlg(kVorlageArchivProtokoll, pParent)
{
}

BOOL CArchivierungsProtokollDlg::OnInitDialog()
{
    // Goes through CProtokollDlg, not straight to CqxDialog, or the log would lose its Courier
    // font.
    CProtokollDlg::OnInitDialog();
    // The flag is read only here, so setting it once the dialog is open has no effect.
    ShowControl(IDC_HINWEIS, m_bHinweis ? SW_SHOW : SW_HIDE);
    return TRUE;
}

CDearchivierungsProtokollDlg::CDearchivierungsProtokollDlg(QWidget* pParent)
    : CProtokollDlg(kVorlageDearchivProtokoll, pParent)
{
}
