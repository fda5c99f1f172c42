/*
 * Runs the particle-density dialog directly on a record. Opening loads the model from m_pVersuch
 * and computes once, leaving one of the five input fields computes again, and OK writes the model
 * back and sets m_strStatus. The record has to be assigned before the dialog opens and must stay
 * alive until OK is handled. Without one, the dialog works on what m_modell holds and OK only
 * passes on the status.
 */
#include "testentry/dichte/RohdichteDlg.h"

#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{

enum {
    IDC_RD_WASSER = 1258,
    IDC_RD_T = 1263,
    IDC_RD_M1 = 1268,
    IDC_RD_M2 = 1273,
    IDC_RD_M3 = 1278,
    IDC_RD_M4 = 1283,
    IDC_RD_ROHDICHTE = 1288,
};
// the symbol statics of the seven rows
const int kSymbole[7] = {3000, 3001, 3002, 3003, 3004, 3005, 3006};

// The labels are wide enough to show the longest one, the water density's, whole in two lines.
#define RD_ZEILE(sym, symText, label, id, einheit, y, stil)                                                         \
    {sym, DlgKind::Static, symText, 7, y + 2, 22, 10, DLG_NOWRAP},                                                  \
        {IDC_STATIC, DlgKind::Static, label, 32, y, 300, 18}, {id, DlgKind::Edit, "", 336, y + 1, 50, 12, stil},    \
        {IDC_STATIC, DlgKind::Static, einheit, 390, y + 3, 30, 8, DLG_NOWRAP}

// Template 567, "Rohdichte".
const SDlgControl kRohdichte[] = {
    RD_ZEILE(3000, "<fs>r<fn><t>w<n>",
             "Dichte von Wasser bei Prüftemperatur, in Mengen je Kubikzentimeter (siehe EN 1097-6:200 Anhang D)",
             IDC_RD_WASSER, "Mg/m³", 7, DLG_RIGHT | DLG_READONLY),
    RD_ZEILE(3001, "T", "Temperatur", IDC_RD_T, "°C", 29, DLG_RIGHT),
    RD_ZEILE(3002, "M<t>1<n>", "Masse der wassergesättigten und oberflächengetrockneten Gesteinskörnung in Luft",
             IDC_RD_M1, "g", 51, DLG_RIGHT),
    RD_ZEILE(3003, "M<t>2<n>", "Masse des Pyknometers der Probe der Gesteinskörnung in Wasser", IDC_RD_M2, "g", 73,
             DLG_RIGHT),
    RD_ZEILE(3004, "M<t>3<n>", "Masse des nur mit Wasser gefüllten Pyknometers", IDC_RD_M3, "g", 95, DLG_RIGHT),
    RD_ZEILE(3005, "M<t>4<n>", "Masse der ofengetrockneten Messprobe in Luft", IDC_RD_M4, "g", 117, DLG_RIGHT),
    RD_ZEILE(3006, "<fs>r<fn><t>rd<n>", "Rohdichte auf ofentrockener Basis", IDC_RD_ROHDICHTE, "Mg/m³", 139,
             DLG_RIGHT | DLG_READONLY),
    {IDOK, DlgKind::DefPushButton, "OK", 316, 164, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 370, 164, 50, 14},
};
#undef RD_ZEILE
const SDlgTemplate kRohdichteVorlage = {CRohdichte::IDD, "Rohdichte", 427, 185, kRohdichte};

} // namespace

CRohdichte::CRohdichte(QWidget* pParent) : CPruefDlg(kRohdichteVorlage, pParent)
{
    // The index pairs kSymbole with m_symbol, so both need the same length; the symbol texts
    // contain markup, which is why these statics are bound to CMultiStatic members.
    for (int i = 0; i < 7; ++i)
        BindeControl(kSymbole[i], &m_symbol[i]);
    for (int nID : {IDC_RD_T, IDC_RD_M1, IDC_RD_M2, IDC_RD_M3, IDC_RD_M4})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

void CRohdichte::DoDataExchange(CDataExchange* pDX)
{
    CRohdichteModell& m = m_modell;
    // Water density and particle density are results in read-only fields and go through as plain
    // text, while the five inputs use the number exchange.
    DDX_Text(pDX, IDC_RD_WASSER, m.m_strWasserdichte);
    DDX_Zahl(pDX, IDC_RD_T, m.m_strTemperatur);
    DDX_Zahl(pDX, IDC_RD_M1, m.m_strM1);
    DDX_Zahl(pDX, IDC_RD_M2, m.m_strM2);
    DDX_Zahl(pDX, IDC_RD_M3, m.m_strM3);
    DDX_Zahl(pDX, IDC_RD_M4, m.m_strM4);
    DDX_Text(pDX, IDC_RD_ROHDICHTE, m.m_strRohdichte);
}

namespace
{
void ZeigeMaengel(CqxDialog& dlg, const CRohdichteModell& m)
{
    // Must keep the order in which CRohdichteModell::Berechne fills m_anMangel: temperature, then
    // M1 to M4. A swapped id would put the mark on the wrong field.
    const int aIds[5] = {IDC_RD_T, IDC_RD_M1, IDC_RD_M2, IDC_RD_M3, IDC_RD_M4};
    for (int i = 0; i < 5; ++i)
        MarkiereMangel(dlg, aIds[i], m.m_anMangel[i]);
}
} // namespace

BOOL CRohdichte::OnInitDialog()
{
    if (m_pVersuch)
        m_modell.Lies(*m_pVersuch);
    // Loading and computing come before the base call because no UpdateData follows here: the
    // texts the dialog opens with are those the model holds at that call.
    m_modell.Berechne();
    CqxDialog::OnInitDialog();
    ZeigeMaengel(*this, m_modell);
    return TRUE;
}

void CRohdichte::Berechne()
{
    // The edits are read first, since the write-back after the computation would otherwise replace
    // what the user has just typed with the model's older texts.
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    ZeigeMaengel(*this, m_modell);
}

bool CRohdichte::Uebernehme()
{
    m_strStatus = m_modell.m_strStatus;
    // Item 20 is held back only when VA_ROHDI and VA_WBS are both active; with just one of them,
    // or neither, the condition is true and the water density is written.
    if (m_pVersuch)
        m_modell.Schreibe(*m_pVersuch, !(m_pVersuch->IstVersuchsartAktiv(VA_ROHDI) &&
                                         m_pVersuch->IstVersuchsartAktiv(VA_WBS)));
    return true;
}
