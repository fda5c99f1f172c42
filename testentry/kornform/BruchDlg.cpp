/*
 * Lays out and runs the dialog for the share of broken surfaces, a table of size classes with
 * masses, percentages, sums, results and requirements. The model holds the values and does the
 * arithmetic; the dialog only moves them. Leaving an input field or changing the method leads to
 * Berechne, which reads the controls into the model, calculates and has Zeige write everything
 * back. SetzeBerechnungsModus adapts the visible and enabled controls to one of three methods.
 * Because it reads the controls first, the model has to be shown before it is called. On OK,
 * LiesFuerOk must succeed before Uebernehme writes to the record.
 */
#include "testentry/kornform/BruchDlg.h"

#include "platform/fenster/UiServices.h"
#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QComboBox>
#include <vector>

namespace
{
using M = CBruchModell;
constexpr int N = M::ANZ_ZEILEN;
// The ids of the input columns follow no fixed step, so each is looked up by row. Code outside
// reaches them through the Id functions.
const int kM1[N] = {1040, 1047, 1054, 1061, 1068, 1075, 2006, 1103, 1077, 2083};
const int kMtc[N] = {1041, 1048, 1055, 1062, 1069, 1076, 1083, 1108, 1079, 1084};
const int kMpc[N] = {1042, 1050, 1057, 1064, 1071, 1078, 1085, 1109, 1081, 1089};
const int kMop[N] = {1043, 1052, 1059, 1066, 1073, 1080, 1087, 1110, 1082, 1086};
const int kMtr[N] = {1091, 2040, 1112, 1115, 1118, 1121, 1124, 1127, 1122, 1123};
// The calculated columns use a first id plus the row. With ten rows the ranges touch: 2310 to 2319
// is followed directly by 2320, so more rows would need new first ids.
constexpr int kPMtc = 2310, kPMpc = 2320, kPMop = 2331, kPMtr = 2341, kP10 = 2351, kP50 = 2362, kSumme = 2100;
// sum row, results, requirements, "Erfüllt" labels
enum { S_M1 = 1638, S_TC = 1703, S_PC, S_OP, S_TR, S_SUMME, S_EINWAAGE };
constexpr int kErgebnis = 2400; // + E_TC ... E_GT50
// Both tables have the order of the model's requirements, since one index a picks the field, the
// label, the required text and the outcome.
const int kSoll[M::ANZ_ANF] = {1265, 1284, 1287, 1290, 1262};  // GT50, TC, PC, OP, TR
const int kLabel[M::ANZ_ANF] = {1266, 1291, 1288, 1285, 1268};
constexpr int kUeberM1 = 1652, kEinheitM1 = 1653, kUeberAbw = 1654, kEinheitAbw = 1655, kUeberEinwaage = 1656;

// column x in dialog units: class, M1, Mtc, Mtc%, Mpc, Mpc%, Mop, Mop%, Mtr, Mtr%, 10-100, >50, sum, portion, dev
constexpr int kX[15] = {5, 51, 91, 131, 171, 211, 251, 291, 331, 371, 411, 451, 491, 531, 571};
constexpr int kB = 38, kY0 = 62, kDy = 14;
constexpr int Y(int r) { return kY0 + r * kDy; }
// Each line hangs on the one above, so a change in the row count moves all of them. With ten rows
// the sum lies at 62 + 140 + 4 = 206, then 222, 238 and 254.
constexpr int kYSumme = kY0 + N * kDy + 4, kYErg = kYSumme + 16, kYSoll = kYErg + 16, kYLabel = kYSoll + 16;
constexpr UINT R = DLG_READONLY | DLG_RIGHT;

// Each text is followed by the number of its mode. The list position is not the mode: the first
// entry stands for mode 2.
const char* const kModusText = "mit mehreren Kornklassen\t2\tmit einer Kornklasse\t1\tAlte Berechnungsmethode\t0";
// Indexed by the mode, so the order is the reverse of the list above.
const char* const kTitel[3] = {"Alte Berechnungsmethode der Bruchflächigkeit",
                               "Berechnen der Bruchflächigkeit für eine Kornklasse",
                               "Berechnen der Bruchflächigkeit mit mehreren Kornklassen"};

// Builds the controls from top to bottom: headings, table rows, sums, results, requirements,
// warning and the bottom bar. Positions come from kX and the kY constants, so a column moves with
// its heading, sum and result.
std::vector<SDlgControl> Controls()
{
    std::vector<SDlgControl> c;
    struct SKopf {
        int nSpalte, nID;
        const char *text, *einheit;
    };
    // The M1, portion and deviation headings have ids of their own because SetzeBerechnungsModus
    // hides them; the others stay visible and need none.
    const SKopf kopf[] = {
        {0, IDC_STATIC, "Kornklasse\nmm", ""},
        {1, kUeberM1, "Menge aus\nder Sieblinie\nM1", "[g]"},
        {2, IDC_STATIC, "vollst. gebr.\n> 90%\nMtc", "[g]"},
        {3, IDC_STATIC, "", "[M.-%]"},
        {4, IDC_STATIC, "tw. gebr.\n50% - 90%\nMpc", "[g]"},
        {5, IDC_STATIC, "", "[M.-%]"},
        {6, IDC_STATIC, "sonstige\n10% - 50%\nMop", "[g]"},
        {7, IDC_STATIC, "", "[M.-%]"},
        {8, IDC_STATIC, "vollst.\ngerundet\n< 10% Mtr", "[g]"},
        {9, IDC_STATIC, "", "[M.-%]"},
        {10, IDC_STATIC, "gebr. Oberfl.\n10% - 100%", "[M.-%]"},
        {11, IDC_STATIC, "gebr. Oberfl.\n> 50 %", "[M.-%]"},
        {12, IDC_STATIC, "Summe\nMXX", "[g]"},
        {13, kUeberEinwaage, "Eingeengte\nMasse\nEinwaage [g]", ""},
        {14, kUeberAbw, "Abweich.", "[%]"},
    };
    // centred over the two columns it groups, resting on their headers
    constexpr int nBreite = 2 * kB + 22, nMitte = (kX[10] + kX[11] + kB) / 2;
    // The middle is (411 + 451 + 38) / 2 = 450 and the width 98, so the box runs from 401 to 499
    // and overhangs both columns by 10.
    c.push_back({IDC_STATIC, DlgKind::Static, "Zusammengefasste Korngr.", nMitte - nBreite / 2, 3, nBreite, 11,
                 DLG_CENTER | DLG_BORDER | DLG_VCENTER | DLG_NOWRAP});
    for (const SKopf& k : kopf) {
        c.push_back({k.nID, DlgKind::Static, k.text, kX[k.nSpalte], 14, kB + (k.nSpalte == 0 ? 6 : 0), 34, DLG_CENTER});
        // The units of M1 and the deviation need ids for hiding too. The portion column has its
        // unit within the heading, so hiding that one control is enough.
        const int nEinheit = k.nSpalte == 1 ? kEinheitM1 : (k.nSpalte == 14 ? kEinheitAbw : IDC_STATIC);
        c.push_back({nEinheit, DlgKind::Static, k.einheit, kX[k.nSpalte], 50, kB, 8, DLG_CENTER});
    }
    // Lies on the same spot as the class field of the first row; SetzeBerechnungsModus shows one
    // of the two.
    c.push_back({IDC_BR_KORNKLASSE_COMBO, DlgKind::DropList, "", kX[0], Y(0), 44, 100});
    for (int r = 0; r < N; ++r) {
        const int y = Y(r);
        // The ids stand in the order of the columns in kX, as s indexes both.
        const int ids[15] = {IDC_BR_KORNKLASSE + r, kM1[r], kMtc[r], kPMtc + r, kMpc[r], kPMpc + r, kMop[r],
                             kPMop + r, kMtr[r], kPMtr + r, kP10 + r, kP50 + r, kSumme + r, IDC_BR_EINWAAGE + r,
                             IDC_BR_ABWEICHUNG + r};
        for (int s = 0; s < 15; ++s) {
            // These six columns take input and are the ones DoDataExchange transfers; the rest are
            // read-only and filled by Zeige.
            const bool bEingabe = s == 1 || s == 2 || s == 4 || s == 6 || s == 8 || s == 13;
            c.push_back({ids[s], DlgKind::Edit, "", kX[s], y, s == 0 ? 44 : kB, 12,
                         s == 0 ? UINT(DLG_READONLY | DLG_CENTER) : (bEingabe ? UINT(DLG_RIGHT) : R)});
        }
    }
    c.push_back({IDC_STATIC, DlgKind::Static, "Summe:", kX[0], kYSumme + 2, 44, 8, DLG_NOWRAP});
    const std::pair<int, int> summe[] = {{S_M1, 1}, {S_TC, 2}, {S_PC, 4}, {S_OP, 6}, {S_TR, 8}, {S_SUMME, 12},
                                         {S_EINWAAGE, 13}};
    for (auto [nID, s] : summe)
        c.push_back({nID, DlgKind::Edit, "", kX[s], kYSumme, kB, 12, R});
    c.push_back({IDC_BR_ERGEBNIS_LABEL, DlgKind::Static, "Ergebnis ganzzahlig gerundet:", kX[0], kYErg + 2, 124, 8,
                 DLG_NOWRAP});
    // Results stand below the percentage columns they belong to, in the order of the model's
    // results.
    const int ergSpalte[M::ANZ_ERG] = {3, 5, 7, 9, 10, 11};
    for (int e = 0; e < M::ANZ_ERG; ++e)
        c.push_back({kErgebnis + e, DlgKind::Edit, "", kX[ergSpalte[e]], kYErg, kB, 12, R});
    c.push_back({IDC_STATIC, DlgKind::Static, "Sollwert:", kX[0], kYSoll + 2, 44, 8, DLG_NOWRAP});
    c.push_back({IDC_STATIC, DlgKind::Static, "Erfüllt:", kX[0], kYLabel + 2, 44, 8, DLG_NOWRAP});
    // Same order as kSoll: the first requirement belongs to the column for more than 50 %, the
    // others to the four mass percentages.
    const int anfSpalte[M::ANZ_ANF] = {11, 3, 5, 7, 9};
    for (int a = 0; a < M::ANZ_ANF; ++a) {
        c.push_back({kSoll[a], DlgKind::Edit, "", kX[anfSpalte[a]], kYSoll, kB, 12, DLG_READONLY | DLG_CENTER});
        c.push_back({kLabel[a], DlgKind::Static, "", kX[anfSpalte[a]], kYLabel, kB, 12, DLG_BORDER | DLG_CENTER});
    }
    // the warning names what makes a deviation red, one line per cause, across the dialog's
    // width (the contradiction's text is long)
    c.push_back({IDC_BR_ABWEICHUNG_TEXT, DlgKind::Static,
                 "Überschreitung des Sollwertes >= 1 % Prüfung muss wiederholt werden", kX[0], kYLabel + 15, 623, 18,
                 DLG_NOWRAP | DLG_HIDDEN});
    // The warning starts 15 below the labels and is 18 high, which leaves 3 units before this bar.
    const int yUnten = kYLabel + 36;
    c.push_back({IDC_STATIC, DlgKind::Static, "Berechnung:", kX[0], yUnten + 2, 44, 8, DLG_NOWRAP});
    c.push_back({IDC_BR_BERECHNUNG, DlgKind::DropList, "", kX[1], yUnten, 120, 60});
    c.push_back({IDC_BR_ALTER_DIALOG, DlgKind::Button, "Alter Dialog", kX[5], yUnten, 60, 14});
    c.push_back({IDOK, DlgKind::DefPushButton, "OK", 505, yUnten, 50, 14});
    c.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 561, yUnten, 50, 14});
    return c;
}

const SDlgTemplate& Vorlage()
{
    // Static like the template built from it, so the controls are made once, on the first call,
    // and live just as long.
    static const std::vector<SDlgControl> s_c = Controls();
    static const SDlgTemplate s_v = {CGeo_b_BruchflaechigkeitDlg::IDD, "Bruchflächigkeit", 633, kYLabel + 58, s_c};
    return s_v;
}
} // namespace

// These five functions give access to the tables above. The row is not checked and must lie
// between 0 and N - 1.
int CGeo_b_BruchflaechigkeitDlg::IdM1(int r) { return kM1[r]; }
int CGeo_b_BruchflaechigkeitDlg::IdMtc(int r) { return kMtc[r]; }
int CGeo_b_BruchflaechigkeitDlg::IdMpc(int r) { return kMpc[r]; }
int CGeo_b_BruchflaechigkeitDlg::IdMop(int r) { return kMop[r]; }
int CGeo_b_BruchflaechigkeitDlg::IdMtr(int r) { return kMtr[r]; }

CGeo_b_BruchflaechigkeitDlg::CGeo_b_BruchflaechigkeitDlg(CVersuch* pVersuch, QWidget* pParent)
    : CPruefDlg(Vorlage(), pParent), m_pVersuch(pVersuch)
{
    // The static initialiser registers the list text once per program run, however many dialogs
    // are opened, and before OnInitDialog fills the list from text 2002.
    static const bool s_bText = (RegistriereRessourceText(2002, kModusText), true);
    (void)s_bText;
    for (int a = 0; a < M::ANZ_ANF; ++a)
        BindeControl(kLabel[a], &m_aLabel[a]);
    // Leaving any input field recalculates the whole table, because sums and results depend on all
    // rows.
    for (int r = 0; r < N; ++r)
        for (int nID : {kM1[r], kMtc[r], kMpc[r], kMop[r], kMtr[r], IDC_BR_EINWAAGE + r})
            OnEnKillFocus(nID, [this] { Berechne(); });
    OnCbnSelChange(IDC_BR_BERECHNUNG, [this] { OnSelChangeBerechnung(); });
}

BOOL CGeo_b_BruchflaechigkeitDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    // Has to be fetched before the first Zeige, which replaces the control's text with the current
    // warning.
    m_strVerlustText = GetDlgItemText(IDC_BR_ABWEICHUNG_TEXT); // as translated
    const std::string feld20 = m_pVersuch ? m_pVersuch->GetFeld(20) : std::string();
    CZelvoApp* app = ZelvoApp();
    const int nProfil = app ? app->GetProfileInt("Bruchflaechigkeit", "BrechnungModus", 1) : 1;
    // The stored field and the mode from the user's profile, 1 if none is set, go in together, and
    // LeseModus settles which mode the dialog opens with.
    m_modell.m_nModus = CBruchModell::LeseModus(feld20, nProfil);
    ShowDlgItem(IDC_BR_ALTER_DIALOG, SW_HIDE);
    if (auto* c = Item<QComboBox>(IDC_BR_BERECHNUNG)) {
        CTokenizer(2002, '\t').FillComboBox(c, true);
        SelectComboItemByData(c, m_modell.m_nModus);
    }
    m_modell.Lade(m_pVersuch ? m_pVersuch->GetNebenpruefung("VA_BRUCH") : std::string(), feld20);
    UpdateData(FALSE); // the mode takes the controls over
    // The -1 says that there was no earlier mode, so opening the dialog never asks whether old
    // entries should be deleted.
    SetzeBerechnungsModus(-1);
    if (auto* c = Item<QComboBox>(IDC_BR_KORNKLASSE_COMBO)) {
        c->clear();
        // The first empty name ends the list, even if the announced number of classes is larger.
        for (int i = 0; i < m_modell.m_nAnzahlKornklassen; ++i) {
            const std::string name = CBruchModell::KornklasseName(m_modell.m_strKornklassen, i);
            if (name.empty())
                break;
            CbAddString(c, name);
        }
        // the last size class of that name, else the first
        int n = c->count() - 1;
        while (n >= 0 && CbGetLBText(c, n) != m_modell.m_strKornklasseAuswahl)
            --n;
        CbSetCurSel(c, n >= 0 ? n : 0);
    }
    // The required values do not change while the dialog is open, so they are set once here and
    // Zeige leaves them alone.
    for (int a = 0; a < M::ANZ_ANF; ++a)
        SetDlgItemText(kSoll[a], AnforderungAnzeigeText(m_modell.m_astrSoll[a], 1));
    UpdateData(FALSE);
    Berechne();
    return TRUE;
}

void CGeo_b_BruchflaechigkeitDlg::DoDataExchange(CDataExchange* pDX)
{
    // Covers only the typed masses. The direction comes from pDX: UpdateData(TRUE) fills the
    // model, UpdateData(FALSE) the controls.
    for (int r = 0; r < N; ++r) {
        DDX_Zahl(pDX, kM1[r], m_modell.m_astrM1[r]);
        DDX_Zahl(pDX, kMtc[r], m_modell.m_astrMtc[r]);
        DDX_Zahl(pDX, kMpc[r], m_modell.m_astrMpc[r]);
        DDX_Zahl(pDX, kMop[r], m_modell.m_astrMop[r]);
        DDX_Zahl(pDX, kMtr[r], m_modell.m_astrMtr[r]);
        DDX_Zahl(pDX, IDC_BR_EINWAAGE + r, m_modell.m_astrEinwaage[r]);
    }
}

// Expects the new mode in the model already and the previous one as argument. A switch to the
// single-class mode may be refused by the user, and then nothing but the selection is put back.
void CGeo_b_BruchflaechigkeitDlg::SetzeBerechnungsModus(int nVorher)
{
    // A mode outside 0 to 2 is handled as 0, which also keeps the index into kTitel valid.
    const int nModus = m_modell.m_nModus >= 0 && m_modell.m_nModus <= 2 ? m_modell.m_nModus : 0;
    if (nModus == 1 && nVorher >= 0) {
        // Fetches what was typed last, so the check for data outside the first mode sees the
        // current entries.
        UpdateData(TRUE);
        if (m_modell.HatDatenAusserhalbModus1()) {
            if (ZMessageBox("Alte Eingabefelder löschen ?\n", MB_YESNO | MB_ICONQUESTION) != IDYES) {
                // Model and list both return to the old mode. As no control has been switched yet,
                // the table still fits it.
                m_modell.m_nModus = nVorher;
                SelectComboItemByData(Item<QComboBox>(IDC_BR_BERECHNUNG), nVorher);
                return;
            }
            m_modell.LeereDatenAusserhalbModus1();
            // The emptied values must reach the controls now, since the UpdateData(TRUE) below
            // would otherwise read the old entries back into the model.
            UpdateData(FALSE);
        }
    }
    UpdateData(TRUE);
    m_modell.SetzeModus(nModus);
    SetWindowText(kTitel[nModus]);
    const bool b0 = nModus == 0, b1 = nModus == 1, b2 = nModus == 2;
    for (int r = 0; r < N; ++r) {
        // M1 can be typed in the first row in modes 1 and 2, in the other rows only in mode 2.
        // Mode 0 does not use it and hides the column further down.
        EnableDlgItem(kM1[r], r == 0 ? !b0 : b2);
        // Mode 1 works with a single size class, so only its first row accepts masses.
        for (int nID : {kMtc[r], kMpc[r], kMop[r], kMtr[r]})
            EnableDlgItem(nID, r == 0 || !b1);
        EnableDlgItem(IDC_BR_EINWAAGE + r, !b1);
        ShowDlgItem(IDC_BR_EINWAAGE + r, b2 ? SW_SHOW : SW_HIDE);
        ShowDlgItem(kM1[r], b0 ? SW_HIDE : SW_SHOW);
        ShowDlgItem(IDC_BR_ABWEICHUNG + r, b0 ? SW_HIDE : SW_SHOW);
    }
    EnableDlgItem(IDC_BR_KORNKLASSE_COMBO, b1);
    EnableDlgItem(IDC_BR_KORNKLASSE, !b1);
    for (int nID : {int(S_EINWAAGE), kUeberEinwaage})
        ShowDlgItem(nID, b2 ? SW_SHOW : SW_HIDE);
    for (int nID : {kUeberM1, kEinheitM1, kUeberAbw, kEinheitAbw, int(S_M1)})
        ShowDlgItem(nID, b0 ? SW_HIDE : SW_SHOW);
    // Read after SetzeModus, which received the new mode. One row offers the list of classes in
    // place of the fixed class name, and the caption of the results changes with the number of
    // rows as well.
    const bool bEineZeile = m_modell.m_nAnzahlZeilen == 1;
    ShowDlgItem(IDC_BR_KORNKLASSE_COMBO, bEineZeile ? SW_SHOW : SW_HIDE);
    ShowDlgItem(IDC_BR_KORNKLASSE, bEineZeile ? SW_HIDE : SW_SHOW);
    SetDlgItemText(IDC_BR_ERGEBNIS_LABEL, m_modell.m_nAnzahlZeilen > 1 ? "Gemittelte, gewichtete Werte:"
                                                                       : "Ergebnis ganzzahlig gerundet:");
    Zeige();
}

void CGeo_b_BruchflaechigkeitDlg::OnSelChangeBerechnung()
{
    // The old mode is saved before the selection overwrites it, so that a refused switch can go
    // back to it.
    const int nVorher = m_modell.m_nModus;
    // Takes the number attached to the entry, not its position: the entry at position 0 carries
    // mode 2.
    if (auto* c = Item<QComboBox>(IDC_BR_BERECHNUNG); c && c->currentIndex() >= 0)
        m_modell.m_nModus = c->currentData().toInt();
    SetzeBerechnungsModus(nVorher);
    // Also runs after a refused switch and then calculates with the old mode again.
    Berechne();
}

// Writes the model to the controls without calculating, so Berechne has to run first when inputs
// have changed.
void CGeo_b_BruchflaechigkeitDlg::Zeige()
{
    const M& m = m_modell;
    // A text that is already shown is not set again, so unchanged fields are left untouched on
    // each recalculation.
    auto setze = [this](int nID, const std::string& t) {
        if (GetDlgItemText(nID) != t)
            SetDlgItemText(nID, t);
    };
    for (int r = 0; r < N; ++r) {
        SetzeZahlfeld(kM1[r], m.m_astrM1[r]);
        SetzeZahlfeld(kMtc[r], m.m_astrMtc[r]);
        SetzeZahlfeld(kMpc[r], m.m_astrMpc[r]);
        SetzeZahlfeld(kMop[r], m.m_astrMop[r]);
        SetzeZahlfeld(kMtr[r], m.m_astrMtr[r]);
        SetzeZahlfeld(IDC_BR_EINWAAGE + r, m.m_astrEinwaage[r]);
        setze(IDC_BR_KORNKLASSE + r, m.m_astrKornklasse[r]);
        setze(kSumme + r, m.m_astrSumme[r]);
        setze(IDC_BR_ABWEICHUNG + r, m.m_astrAbweichung[r]);
        setze(kPMtc + r, m.m_astrPMtc[r]);
        setze(kPMpc + r, m.m_astrPMpc[r]);
        setze(kPMop + r, m.m_astrPMop[r]);
        setze(kPMtr + r, m.m_astrPMtr[r]);
        setze(kP10 + r, m.m_astrP10_100[r]);
        setze(kP50 + r, m.m_astrPGt50[r]);
        MarkiereMangel(*this, IDC_BR_ABWEICHUNG + r, m.m_anMangelAbweichung[size_t(r)]);
        SetzeFarbe(IDC_BR_ABWEICHUNG + r, RGB(255, 0, 0), m.m_abAbweichungFehler[r]);
        // a mass that is no number or negative is marked in the same red, with the reason
        const int aEingabe[6] = {kM1[r], kMtc[r], kMpc[r], kMop[r], kMtr[r], IDC_BR_EINWAAGE + r};
        for (int s = 0; s < 6; ++s)
            MarkiereMangel(*this, aEingabe[s], m.m_anMangel[size_t(s)][size_t(r)]);
    }
    setze(S_M1, m.m_strSummeM1);
    setze(S_TC, m.m_strSummeMtc);
    setze(S_PC, m.m_strSummeMpc);
    setze(S_OP, m.m_strSummeMop);
    setze(S_TR, m.m_strSummeMtr);
    setze(S_SUMME, m.m_strSummeSumme);
    setze(S_EINWAAGE, m.m_strSummeEinwaage);
    for (int e = 0; e < M::ANZ_ERG; ++e)
        setze(kErgebnis + e, m.m_astrErgebnis[e]);
    // The line is visible only while there is something to warn about, so its text and visibility
    // are always set together.
    const std::string warnung = Warnung();
    setze(IDC_BR_ABWEICHUNG_TEXT, warnung);
    ShowDlgItem(IDC_BR_ABWEICHUNG_TEXT, warnung.empty() ? SW_HIDE : SW_SHOW);
    for (int a = 0; a < M::ANZ_ANF; ++a) {
        m_aLabel[a].SetStatus(m.m_anErgebnis[a]);
        m_aLabel[a].update();
    }
}

// Returns up to two lines, one for parts that outweigh their whole and one for the loss, or an
// empty text when neither applies.
std::string CGeo_b_BruchflaechigkeitDlg::Warnung() const
{
    const M& m = m_modell;
    std::string t;
    if (m.m_bTeileUeberGanzem)
        // the earlier method neither shows nor uses the test portions and judges without them
        t = m.m_nModus != 0 ? MangelText(MANGEL_TEIL_UEBER_GANZEM)
                            : TranslateMsg(7477, "Die Kornklassen wiegen mehr als die gespeicherte Einwaage, von der "
                                                 "sie ein Teil sind: die Massen widersprechen sich.");
    // The line break is put in only when the first cause is present, so a single warning starts on
    // the top line.
    if (m.m_bVerlust)
        t += (t.empty() ? "" : "\n") + m_strVerlustText;
    return t;
}

void CGeo_b_BruchflaechigkeitDlg::Berechne()
{
    // Reading the controls first matters: Zeige writes the model back and would otherwise replace
    // fresh entries with old values.
    UpdateData(TRUE);
    m_modell.Berechne();
    Zeige();
}

bool CGeo_b_BruchflaechigkeitDlg::LiesFuerOk()
{
    if (!m_pVersuch) // nothing to write into
        return false;
    // Calculates once more, so that an entry in a field that still has the focus is included in
    // what gets saved.
    Berechne();
    return true;
}

// Uses m_pVersuch without a test and therefore relies on LiesFuerOk having returned true.
bool CGeo_b_BruchflaechigkeitDlg::Uebernehme()
{
    // The class list is not part of DoDataExchange, so its selection is fetched here, before
    // Schreibe stores it. No selection gives an empty name.
    if (auto* c = Item<QComboBox>(IDC_BR_KORNKLASSE_COMBO))
        m_modell.m_strKornklasseAuswahl = c->currentIndex() >= 0 ? CbGetLBText(c, c->currentIndex()) : std::string();
    m_modell.Schreibe(*m_pVersuch);
    m_strStatus = m_modell.Status();
    return true;
}
