/*
 * Asks for the period, customer and sieving kind of a statistics export and packs the answers into
 * one text separated by '|'. The caller fills in the texts, the proposed days and the statistics
 * type before the dialog opens, since OnInitDialog shows them and sets the title from the type.
 * The two dates are the shared state: the pickers, the week chooser and the period line all work
 * through them, and UpdateData moves them between members and controls. OnOK reads the controls a
 * last time and builds the text that the export takes apart by position.
 */
#include "shell/statistik/StatistikDlg.h"

#include "platform/fenster/DatumZeit.h"
#include "platform/Zahl.h"
#include "records/Kunden.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "shell/statistik/KWwaehlenDlg.h"

#include <QComboBox>

#include <cstdio>

namespace
{
using C = CStatistikDlg;

// Wide enough for operator and plant names of a real lab side by side.
const SDlgControl kControls[] = {
    {C::IDC_MATERIAL_GRUPPE, DlgKind::GroupBox, "Material", 7, 4, 326, 46},
    {C::IDC_MATERIAL_LABEL, DlgKind::Static, "Material:", 14, 18, 42, 8},
    {C::IDC_MATERIAL, DlgKind::Edit, "", 58, 16, 268, 12, DLG_READONLY},
    {C::IDC_SIEBTURM_LABEL, DlgKind::Static, "Siebturm:", 14, 33, 42, 8},
    {C::IDC_SIEBTURM, DlgKind::Edit, "", 58, 31, 268, 12, DLG_READONLY},
    {IDC_STATIC, DlgKind::Static, "Betreiber / Werk:", 7, 59, 62, 8},
    {C::IDC_BETREIBER_WERK, DlgKind::Edit, "", 72, 57, 261, 12, DLG_READONLY},
    {IDC_STATIC, DlgKind::GroupBox, "Zeitraum", 7, 75, 326, 62},
    {IDC_STATIC, DlgKind::Static, "von:", 14, 90, 18, 8},
    {C::IDC_DATUM_VON, DlgKind::DateTime, "", 34, 88, 80, 13},
    {IDC_STATIC, DlgKind::Static, "bis:", 124, 90, 16, 8},
    {C::IDC_DATUM_BIS, DlgKind::DateTime, "", 142, 88, 80, 13},
    {C::IDC_KALENDERWOCHE, DlgKind::Button, "Kalenderwoche wählen ...", 14, 112, 102, 14},
    {C::IDC_ZEITRAUM, DlgKind::Static, "", 124, 115, 202, 8, DLG_NOWRAP},
    {IDC_STATIC, DlgKind::Static, "Kunde:", 7, 146, 30, 8},
    {C::IDC_KUNDE, DlgKind::DropList, "", 40, 144, 293, 100},
    {IDC_STATIC, DlgKind::GroupBox, "Siebungsart", 7, 162, 326, 28},
    {C::IDC_ALLE, DlgKind::RadioButton, "Alle", 16, 174, 50, 10, DLG_GROUP},
    {C::IDC_TROCKEN, DlgKind::RadioButton, "Trocken", 76, 174, 60, 10},
    {C::IDC_NASS, DlgKind::RadioButton, "Nass", 146, 174, 50, 10},
    {IDOK, DlgKind::DefPushButton, "OK", 225, 198, 52, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 281, 198, 52, 14},
};
const SDlgTemplate kVorlage = {C::IDD, "Material-/Tagesstatistik erstellen", 340, 219, kControls};

// An eight-digit day; any other length keeps the date as it is.
void LeseTag(const std::string& text, QDate& datum)
{
    if (text.size() != 8)
        return;
    // The parts are year, month and day; a text such as "20240231" gives an invalid date, and the
    // old value stays.
    const QDate d(ZahlAtoi(text.substr(0, 4)), ZahlAtoi(text.substr(4, 2)), ZahlAtoi(text.substr(6, 2)));
    if (d.isValid())
        datum = d;
}

// Leading zeros keep the width fixed: 5 March 2024 gives "20240305". The export compares days as
// text, which matches the order in time only at equal width.
std::string Tag(const QDate& d)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", d.year(), d.month(), d.day());
    return text;
}
} // namespace

void BerechneKalenderwoche(const QDate& datum, int& nWoche, int& nJahr)
{
    nWoche = datum.weekNumber(&nJahr);
}

CStatistikDlg::CStatistikDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    m_bButtonsBehalten = 1;
    OnBnClicked(IDC_KALENDERWOCHE, [this] { OnKalenderwoche(); });
    OnNotify(DTN_DATETIMECHANGE, IDC_DATUM_VON, [this] { OnVonGeaendert(); });
    OnNotify(DTN_DATETIMECHANGE, IDC_DATUM_BIS, [this] { OnBisGeaendert(); });
}

BOOL CStatistikDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    m_cbKunde = Item<QComboBox>(IDC_KUNDE);
    if (m_bMaterialstatistik) {
        SetDlgItemText(IDC_MATERIAL, m_strMaterialText);
        SetDlgItemText(IDC_SIEBTURM, m_strSiebturm);
        SetWindowText(TranslateMsg(5340, "Materialstatistik erstellen"));
    } else {
        // For a period statistics the two material fields stay empty and their captions are
        // greyed.
        for (int nID : {IDC_MATERIAL_GRUPPE, IDC_MATERIAL_LABEL, IDC_SIEBTURM_LABEL})
            EnableDlgItem(nID, FALSE);
        SetWindowText(TranslateMsg(5336, "Zeitraumstatistik erstellen"));
    }
    const auto teil = [this](int n) { return StrGetFeld(m_strBetreiberWerk, '|', n); };
    SetDlgItemText(IDC_BETREIBER_WERK, " " + teil(0) + " (" + teil(1) + ") / " + teil(2) + " (" + teil(3) + ")");

    // Today goes in first, because LeseTag leaves a date alone when the proposal is missing or not
    // a valid day.
    m_datVon = m_datBis = HeuteAlsDatum();
    LeseTag(m_strDatumVon, m_datVon);
    LeseTag(m_strDatumBis, m_datBis);

    if (LadeKunden())
        CbSetCurSel(m_cbKunde, 0);
    else
        EnableDlgItem(IDC_KUNDE, FALSE);
    UpdateData(FALSE);
    ZeigeZeitraum();
    return TRUE;
}

// Fills the combo box and the ID list side by side: ID i belongs to combo entry i + 1, as entry 0
// means no customer. Sorting must therefore come before the loop. When reading fails, entry 0
// alone remains and the caller disables the box.
bool CStatistikDlg::LadeKunden()
{
    m_astrKundenIDs.clear();
    if (!m_cbKunde)
        return false;
    // the first entry, as the template gave it: no restriction
    m_cbKunde->clear();
    CbAddString(m_cbKunde, "(keine Einschränkung auf einen Kunden)");
    std::vector<SKunde> kunden;
    if (!LeseKundenDatei(KundenDateiPfad(), kunden))
        return false;
    // the names in German order, as the customer administration lists them
    SortiereKundenDeutsch(kunden);
    for (const SKunde& k : kunden) {
        CbAddString(m_cbKunde, k.strName);
        m_astrKundenIDs.push_back(k.strID);
    }
    return true;
}

void CStatistikDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_ALLE, m_nSiebungsart);
    if (pDX->m_bSaveAndValidate) {
        DDX_Datum(pDX, IDC_DATUM_VON, m_datVon);
        DDX_Datum(pDX, IDC_DATUM_BIS, m_datBis);
    } else {
        // Filling a picker can report a change like one made by the user. The handler would then
        // read both pickers back while the second still shows its old date, and overwrite the new
        // value in the member. The mark makes both handlers return at once.
        m_bSetzeDaten = true;
        DDX_Datum(pDX, IDC_DATUM_VON, m_datVon);
        DDX_Datum(pDX, IDC_DATUM_BIS, m_datBis);
        m_bSetzeDaten = false;
    }
}

// Both end days count: 3 to 5 March gives d = 2 and "3" days, one and the same day gives 1.
// Exactly Monday to Sunday is shown as the week number instead.
void CStatistikDlg::ZeigeZeitraum()
{
    const qint64 d = m_datVon.daysTo(m_datBis);
    std::string text = TranslateMsg(5341, "Der Zeitraum umfasst") + " " + ZahlText(d + 1) + " " +
                       (d == 0 ? TranslateMsg(5342, "Tag") : TranslateMsg(5343, "Tage"));
    if (d == 6 && m_datVon.dayOfWeek() == 1 && m_datBis.dayOfWeek() == 7) {
        int nWoche = 0, nJahr = 0;
        BerechneKalenderwoche(m_datVon, nWoche, nJahr);
        text = ZahlText(nWoche) + ". " + TranslateMsg(5344, "KW");
    }
    SetDlgItemText(IDC_ZEITRAUM, text);
}

// The date just changed wins and pulls the other along: with "bis" on 5 March, setting "von" to 10
// March moves "bis" to 10 March too. Together with OnBisGeaendert this keeps the start from lying
// after the end.
void CStatistikDlg::OnVonGeaendert()
{
    if (m_bSetzeDaten)
        return;
    UpdateData(TRUE);
    if (m_datVon > m_datBis)
        m_datBis = m_datVon;
    UpdateData(FALSE);
    ZeigeZeitraum();
}

void CStatistikDlg::OnBisGeaendert()
{
    if (m_bSetzeDaten)
        return;
    UpdateData(TRUE);
    // Mirror case: an end set before the start moves the start back to it.
    if (m_datVon > m_datBis)
        m_datVon = m_datBis;
    UpdateData(FALSE);
    ZeigeZeitraum();
}

void CStatistikDlg::OnKalenderwoche()
{
    CKWwaehlenDlg dlg(this);
    dlg.m_datVorgabe = m_datVon;
    if (dlg.DoModal() != IDOK || !dlg.m_datErgebnis.isValid())
        return;
    m_datVon = dlg.m_datErgebnis;
    // The chooser returns a Monday, so six more days reach the Sunday, and ZeigeZeitraum then
    // shows the week number.
    m_datBis = m_datVon.addDays(6);
    UpdateData(FALSE);
    // Has to be called here, because the change handlers stay silent while UpdateData fills the
    // pickers.
    ZeigeZeitraum();
}

void CStatistikDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const int i = m_cbKunde ? m_cbKunde->currentIndex() : 0;
    // Entry 0 and "nothing chosen" (-1) both give an empty ID, which the export reads as no
    // restriction; entry 3 takes ID 2.
    const std::string kunde = i > 0 && size_t(i - 1) < m_astrKundenIDs.size() ? m_astrKundenIDs[size_t(i - 1)] : "";
    const auto teil = [this](int n) { return StrGetFeld(m_strBetreiberWerk, '|', n); };
    // Positions read by the export: 0 type, 1 material ID or period kind, 2 operator number, 3
    // plant number, 4 and 5 first and last day, 6 to 8 flags for the kind of inspection, 9
    // customer, 10 sieving. A dry period statistics without a customer might read
    // "T|12|100|7|20240304|20240310|0|0|0||T|". A part added or moved here must be changed in the
    // export too.
    m_strAuswahl = std::string(m_bMaterialstatistik ? "M" : "T") + "|" +
                   (m_bMaterialstatistik ? m_strMaterialID : "12") + "|" + teil(1) + "|" + teil(3) + "|" +
                   Tag(m_datVon) + "|" + Tag(m_datBis) + "|0|0|0|" + kunde + "|" +
                   (m_nSiebungsart == 1 ? "T|" : (m_nSiebungsart == 2 ? "N|" : "|"));
    CDialog::OnOK();
}
