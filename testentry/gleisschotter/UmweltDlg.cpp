/*
 * Edits four gap sentences, the pH value and the conductivity of one ballast sample in a dialog
 * laid out by a static control table. OnInitDialog fills the lists and parses m_strDaten into
 * m_modell; DoDataExchange then moves the values between model and controls in both directions.
 * Uebernehme turns the model back into m_strDaten and m_strStatus, where the caller picks up the
 * result.
 */
#include "testentry/gleisschotter/UmweltDlg.h"

#include "records/Sprache.h"

#include <QComboBox>

namespace
{

// Index i means the same sentence in kListen, kWorte and m_modell.m_nListe, so the three must keep
// one order. The fourth entry is the one that decides the status.
const int kListen[4] = {1021, 1022, 1023, 1024};
const char* const kWorte[4] = {"keine", "keinen", "nicht", "nicht"};

// Template 599, "Umweltverträglichkeit": sentences with a word to choose in each gap.
const SDlgControl kUmwelt[] = {
    {3000, DlgKind::Static, "Die Probe weist", 7, 9, 60, 8, DLG_NOWRAP},
    {1021, DlgKind::DropList, "", 68, 7, 40, 40},
    {3001, DlgKind::Static, "auffällige Farbe, ", 112, 9, 64, 8, DLG_NOWRAP},
    {1022, DlgKind::DropList, "", 178, 7, 40, 40},
    {3002, DlgKind::Static, "auffälligen Geruch auf.", 222, 9, 90, 8, DLG_NOWRAP},
    {3003, DlgKind::Static, "Die Probe ist", 7, 29, 60, 8, DLG_NOWRAP},
    {1023, DlgKind::DropList, "", 68, 27, 40, 40},
    {3004, DlgKind::Static, "frei von Verkrustungen.", 112, 29, 100, 8, DLG_NOWRAP},
    {3007, DlgKind::Static, "pH-Wert:", 7, 51, 120, 8, DLG_NOWRAP},
    {1225, DlgKind::Edit, "", 130, 49, 60, 12},
    {3008, DlgKind::Static, "elektrische Leitfähigkeit µS/cm:", 7, 67, 120, 8, DLG_NOWRAP},
    {1226, DlgKind::Edit, "", 130, 65, 60, 12},
    {3005, DlgKind::Static, "Die Umweltverträglichkeit ist", 7, 89, 110, 8, DLG_NOWRAP},
    {1024, DlgKind::DropList, "", 118, 87, 40, 40},
    {3006, DlgKind::Static, "bedingungsgemäß.", 162, 89, 80, 8, DLG_NOWRAP},
    {IDOK, DlgKind::DefPushButton, "OK", 208, 110, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 262, 110, 50, 14},
};
const SDlgTemplate kUmweltVorlage = {CUmweltvertraeglichkeitDlg::IDD, "Umweltverträglichkeit", 319, 131, kUmwelt};

} // namespace

CUmweltvertraeglichkeitDlg::CUmweltvertraeglichkeitDlg(QWidget* pParent) : CPruefDlg(kUmweltVorlage, pParent)
{
}

void CUmweltvertraeglichkeitDlg::DoDataExchange(CDataExchange* pDX)
{
    for (int i = 0; i < 4; ++i)
        DDX_CBIndex(pDX, kListen[i], m_modell.m_nListe[i]);
    DDX_Text(pDX, 1225, m_modell.m_strPH);
    DDX_Text(pDX, 1226, m_modell.m_strLeitfaehigkeit);
}

BOOL CUmweltvertraeglichkeitDlg::OnInitDialog()
{
    for (int i = 0; i < 4; ++i) {
        auto* pListe = Item<QComboBox>(kListen[i]);
        // The empty entry has to go in first: the list index is the value kept in the model, 0 for
        // an open gap and 1 for the word.
        CbAddString(pListe, "");
        CbAddString(pListe, kWorte[i]);
    }
    // Parsed before the base class starts up, so that the model no longer holds its initial -1
    // when the lists are set from it.
    m_modell.Lies(m_strDaten);
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5350, "Umweltverträglichkeit    Prüf-Nr.: ") + m_strPruefNr);
    return TRUE;
}

bool CUmweltvertraeglichkeitDlg::Uebernehme()
{
    m_strDaten = m_modell.Daten();
    m_strStatus = m_modell.Status();
    return true;
}
