/*
 * Builds the flakiness index dialog in code and moves texts between its controls and the model,
 * which does the arithmetic. On opening, the handed-in limit and masses go into the model and from
 * there into the controls. Whenever an input field loses the focus, Berechne reads the controls,
 * lets the model calculate and has Zeige write back inputs, results, marks and the verdict.
 * Uebernehme finally copies the model's state into the members that the opener reads.
 */
#include "testentry/kornform/PlattigkeitDlg.h"

#include "testentry/gemeinsam/WertMangel.h"

#include <vector>

namespace
{

// Five consecutive ids per row: row 2, column 3 (mi) is 1257 + 10 + 3 = 1270. The 13 rows fill
// 1257 to 1321, directly below IDC_PL_M1 (1322), so one more row or column would collide with the
// ids that follow.
constexpr int Id(int i, int nSpalte) { return IDC_PL_FRAKTION + 5 * i + nSpalte; }
// Compact enough for a 1024 x 600 screen: rows 12 dialog units apart, OK beside the check line.
constexpr int kZeileY = 108, kZeileDy = 12;

// Assembled in three parts: the fixed head, the 13 table rows and the foot, whose position follows
// from the number of rows.
std::vector<SDlgControl> Controls()
{
    std::vector<SDlgControl> c = {
        {IDC_STATIC, DlgKind::Static, "Masse der Messprobe M0 [g]:", 7, 9, 200, 8, DLG_NOWRAP},
        {IDC_PL_M0, DlgKind::Edit, "", 240, 7, 60, 12, DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "Masse des Rückstands auf dem 80-mm-Sieb [g]:", 7, 23, 200, 8, DLG_NOWRAP},
        {IDC_PL_RUECKSTAND80, DlgKind::Edit, "", 240, 21, 60, 12, DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "+", 228, 29, 8, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Masse des Durchgangs durch das 4-mm-Sieb [g]:", 7, 37, 200, 8, DLG_NOWRAP},
        {IDC_PL_DURCHGANG4, DlgKind::Edit, "", 240, 35, 60, 12, DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "", 7, 49, 293, 1, DLG_BORDER},
        {IDC_STATIC, DlgKind::Static, "=", 228, 53, 8, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Summe der verworfenen Massen [g]:", 7, 53, 200, 8, DLG_NOWRAP},
        {IDC_PL_VERWORFEN, DlgKind::Edit, "", 240, 51, 60, 12, DLG_READONLY | DLG_RIGHT},
        {IDC_STATIC, DlgKind::GroupBox, "Siebung mit Analysensieben", 5, 67, 148, 38},
        {IDC_STATIC, DlgKind::GroupBox, "Siebung mit Stabsieben", 157, 67, 300, 38},
        {IDC_STATIC, DlgKind::Static, "Kornklasse\ndi/Di\n[mm]", 9, 77, 60, 27, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Masse (Ri) der Kornklasse di/Di\n[g]", 72, 77, 78, 27, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Nennschlitzweite des Stabsiebs\n[mm]", 161, 77, 78, 27, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "durch das Sieb hindurchgehende Masse (mi)\n[g]", 243, 77, 130, 27, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "FLi = (mi/Ri)x100", 377, 77, 76, 27, DLG_CENTER},
    };
    // Columns 1 and 3 (Ri and mi) take input; the others are read-only and filled by the dialog.
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        const int y = kZeileY + i * kZeileDy;
        c.push_back({Id(i, 0), DlgKind::Edit, "", 9, y, 60, 11, DLG_READONLY | DLG_CENTER});
        c.push_back({Id(i, 1), DlgKind::Edit, "", 72, y, 78, 11, DLG_RIGHT});
        c.push_back({Id(i, 2), DlgKind::Edit, "", 161, y, 78, 11, DLG_READONLY | DLG_CENTER});
        c.push_back({Id(i, 3), DlgKind::Edit, "", 243, y, 130, 11, DLG_RIGHT});
        c.push_back({Id(i, 4), DlgKind::Edit, "", 377, y, 76, 11, DLG_READONLY | DLG_RIGHT});
    }
    // With 13 rows the foot starts at 108 + 156 + 4 = 268. The buttons end at 268 + 29 + 14 = 311,
    // within the height of 318 that Vorlage computes from the same constants.
    const int y = kZeileY + CPlattigkeitModell::ANZ_ZEILEN * kZeileDy + 4;
    const std::vector<SDlgControl> unten = {
        {IDC_STATIC, DlgKind::Static, "M1 = Summe Ri =", 9, y + 2, 60, 8, DLG_RIGHT | DLG_NOWRAP},
        {IDC_PL_M1, DlgKind::Edit, "", 72, y, 78, 12, DLG_READONLY | DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "M2 = Summe mi =", 161, y + 2, 78, 8, DLG_RIGHT | DLG_NOWRAP},
        {IDC_PL_M2, DlgKind::Edit, "", 243, y, 130, 12, DLG_READONLY | DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "Plattigkeitskennzahl Fli = M2 / M1 x 100 = ", 9, y + 17, 230, 8,
         DLG_RIGHT | DLG_NOWRAP},
        {IDC_PL_FI, DlgKind::Edit, "", 243, y + 15, 40, 12, DLG_READONLY | DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "Sollwert:", 288, y + 17, 34, 8, DLG_NOWRAP},
        {IDC_PL_SOLL, DlgKind::Edit, "", 322, y + 15, 40, 12, DLG_READONLY | DLG_CENTER},
        {IDC_PL_STATUS, DlgKind::Static, "", 366, y + 15, 49, 12, DLG_BORDER},
        {IDC_STATIC, DlgKind::Static, "100  x  (M0  -  [M1 + Summe verw. Massen])  /  M0 =", 9, y + 32, 230, 8,
         DLG_RIGHT | DLG_NOWRAP},
        {IDC_PL_KONTROLLE, DlgKind::Edit, "", 243, y + 30, 40, 12, DLG_READONLY | DLG_RIGHT},
        {IDC_STATIC, DlgKind::Static, "< 1%", 288, y + 32, 30, 8, DLG_NOWRAP},
        {IDOK, DlgKind::DefPushButton, "OK", 350, y + 29, 50, 14},
        {IDCANCEL, DlgKind::Button, "Abbrechen", 405, y + 29, 50, 14},
    };
    c.insert(c.end(), unten.begin(), unten.end());
    return c;
}

// Both objects are static, so the returned reference outlives the call and the list is built once.
// The controls must be declared before the template, which is initialised from them.
const SDlgTemplate& Vorlage()
{
    static const std::vector<SDlgControl> s_controls = Controls();
    static const SDlgTemplate s_vorlage = {CPlattigkeitDlg::IDD, "Plattigkeitskennzahl", 462,
                                           kZeileY + CPlattigkeitModell::ANZ_ZEILEN * kZeileDy + 54, s_controls};
    return s_vorlage;
}

} // namespace

// Recalculation hangs on leaving a field, not on each keystroke, so a half-typed number is neither
// normalised nor marked. The 26 table inputs and the three masses above them are connected.
CPlattigkeitDlg::CPlattigkeitDlg(QWidget* pParent) : CPruefDlg(Vorlage(), pParent)
{
    BindeControl(IDC_PL_STATUS, &m_status);
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        OnEnKillFocus(Id(i, 1), [this] { Berechne(); });
        OnEnKillFocus(Id(i, 3), [this] { Berechne(); });
    }
    for (int nID : {IDC_PL_M0, IDC_PL_RUECKSTAND80, IDC_PL_DURCHGANG4})
        OnEnKillFocus(nID, [this] { Berechne(); });
}

// The limit and the stored texts must be in the model before anything is shown or calculated.
// Fractions and slot widths are fixed texts, so they are set here once and left out of Zeige.
BOOL CPlattigkeitDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    m_modell.m_strAnforderung = m_strAnforderung;
    m_modell.Lade(m_strDaten, m_strRueckstand80, m_strDurchgang4);
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        SetDlgItemText(Id(i, 0), CPlattigkeitModell::Fraktion(i));
        SetDlgItemText(Id(i, 2), CPlattigkeitModell::Schlitzweite(i));
    }
    SetDlgItemText(IDC_PL_SOLL, m_modell.AnforderungAnzeige());
    // Has to precede Berechne, which begins by reading the controls: without this the still empty
    // fields would overwrite the masses just loaded.
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

// Covers the inputs alone. Derived texts go one way, from the model through Zeige, so nothing
// shown there is read back as input.
void CPlattigkeitDlg::DoDataExchange(CDataExchange* pDX)
{
    CPlattigkeitModell& m = m_modell;
    DDX_Zahl(pDX, IDC_PL_M0, m.m_strM0);
    DDX_Zahl(pDX, IDC_PL_RUECKSTAND80, m.m_strRueckstand80);
    DDX_Zahl(pDX, IDC_PL_DURCHGANG4, m.m_strDurchgang4);
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        DDX_Zahl(pDX, Id(i, 1), m.m_astrRi[i]);
        DDX_Zahl(pDX, Id(i, 3), m.m_astrMi[i]);
    }
}

void CPlattigkeitDlg::Zeige()
{
    const CPlattigkeitModell& m = m_modell;
    auto setze = [this](int nID, const std::string& text) {
        if (GetDlgItemText(nID) != text) // keeps the cursor of an unchanged edit
            SetDlgItemText(nID, text);
    };
    // The inputs are written back too, because the model's Berechne brings them into their normal
    // form.
    SetzeZahlfeld(IDC_PL_M0, m.m_strM0);
    SetzeZahlfeld(IDC_PL_RUECKSTAND80, m.m_strRueckstand80);
    SetzeZahlfeld(IDC_PL_DURCHGANG4, m.m_strDurchgang4);
    setze(IDC_PL_VERWORFEN, m.m_strVerworfen);
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        SetzeZahlfeld(Id(i, 1), m.m_astrRi[i]);
        SetzeZahlfeld(Id(i, 3), m.m_astrMi[i]);
        setze(Id(i, 4), m.m_astrFLi[i]);
    }
    setze(IDC_PL_M1, m.m_strM1);
    setze(IDC_PL_M2, m.m_strM2);
    setze(IDC_PL_FI, m.m_strFI);
    setze(IDC_PL_KONTROLLE, m.m_strKontrolle);
    // Each input is passed on with its current marker, 0 included, since the model sets the
    // markers anew on each run.
    MarkiereMangel(*this, IDC_PL_M0, m.m_nMangelM0);
    MarkiereMangel(*this, IDC_PL_RUECKSTAND80, m.m_nMangelRueckstand80);
    MarkiereMangel(*this, IDC_PL_DURCHGANG4, m.m_nMangelDurchgang4);
    for (int i = 0; i < CPlattigkeitModell::ANZ_ZEILEN; ++i) {
        MarkiereMangel(*this, Id(i, 1), m.m_anMangelRi[i]);
        MarkiereMangel(*this, Id(i, 3), m.m_anMangelMi[i]);
    }
    // Takes the model's coding: 0 no verdict, 1 met, 2 not met.
    m_status.SetStatus(m.m_nAnforderung);
    m_status.update();
}

void CPlattigkeitDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    Zeige();
}

// Hands over what the last Berechne left in the model, without reading the controls or calculating
// again. The result is true even with a marked mass, so a defect does not hold back the takeover;
// FI is then empty.
bool CPlattigkeitDlg::Uebernehme()
{
    m_strDaten = m_modell.Daten();
    m_strRueckstand80 = m_modell.m_strRueckstand80;
    m_strDurchgang4 = m_modell.m_strDurchgang4;
    m_strFI = m_modell.m_strFI;
    m_strStatus = m_modell.Status();
    return true;
}
