/*
 * Shows and edits a test on alkali-sensitive constituents as a table of 21 rows over the grain
 * classes, with the classification beside and below it. The layout is generated from tables of
 * rows, columns and ids, which also tie each control to its place in the model. Leaving a field
 * sends all controls into m_modell, recalculates there and writes everything back, after which the
 * colours are brought up to date. Whole tables can be copied and pasted by keys that an event
 * filter takes from the focused edit.
 */
#include "testentry/bestand/AlkaliDlg.h"

#include "records/Sprache.h"
#include "testentry/gemeinsam/PruefBild.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <deque>
#include <vector>

namespace
{

enum {
    IDC_AK_E_O = 1428,
    IDC_AK_E_OF = 1429,
    IDC_AK_KG1 = 1430,
    IDC_AK_KG2 = 1431,
    IDC_AK_SOLL_O = 1432,
    IDC_AK_SOLL_OF = 1433,
    IDC_AK_ERFUELLT = 1556,
    IDC_AK_NICHT_ERFUELLT = 1063,
};
const COLORREF kOrange = RGB(255, 128, 64);
// First id of the six classification cells of each class; cell j has base + j. The first block,
// 1421 to 1426, stands apart from the others, which run without a gap from 1445 to 1474, so no
// single formula gives the base.
const int kBBasis[CAlkaliModell::kKlassen] = {1421, 1445, 1451, 1457, 1463, 1469};

// The index of an entry in kZeilen is the row number r used throughout: label id 3002 + r,
// ZellenID(c, r) and m_strZelle[c][r]. Moving an entry would put its label beside other values.
// Without bEingabe the cells of the row are read-only.
struct SZeile {
    const char* label;
    const char* einheit;
    const char* symbol;
    bool bEingabe;
};
const SZeile kZeilen[21] = {
    {"Einwaage", "g", "G PE", false},
    {"alkaliunempf. Bestandteile", "g", "W PU", true},
    {"alkaliunempf. Bestandteile", "M.-%", "W PU", false},
    {"Flint", "g", "W PF", true},
    {"Flint", "M.-%", "W PF", false},
    {"Opalsandstein und fragl. Bestandt.", "g", "W PO", true},
    {"Opalsandstein und fragl. Bestandt.", "M.-%", "W PO", false},
    {"Flint trocken", "g", "G FE", true},
    {"Flint nass an Luft", "g", "G FL", true},
    {"Flint unter Wasser", "g", "G FW", true},
    {"Flintvolumen", "cm³", "", false},
    {"Flintrohdichte", "kg/m³", "P m", false},
    {"Reaktionsfähiger Flint", "M.-%", "W rF", false},
    {"Einwaage", "g", "G NE oder G PO", true},
    {"Masse nach NaOH-Test", "g", "G NV", true},
    {"Opalsandstein", "g", "W O>4", false},
    {"Opalsandstein", "M.-%", "W O>4", false},
    {"Erweichte Körner", "g", "G NW", true},
    {"Erweichte Körner", "M.-%", "W NW", false},
    {"Reaktionsfähiger Flint", "M.-%", "W rF", false},
    {"5 x Opalsandstein + reakt. Flint", "M.-%", "W 50+F", false},
};
const char* const kSpalten[8] = {"Summe", "< 1", "1/2", "2/4", "4/8", "8/16", "16/32", ">32"};
// The first three belong to "Opalsandstein", the last three to "Opalsandst. u. Flint". Position j
// is also the offset of the result cell from kBBasis.
const char* const kKategorie[6] = {"unbedenklich", "bedingt brauchbar", "bedenklich",
                                   "unbedenklich", "bedingt brauchbar", "bedenklich"};

// Rows 10 dialog units apart, and the classification beside the table where its first two
// class columns have no cells, so the dialog fits a 1024 x 600 screen with OK on it.
constexpr int kSpalteX = 236, kSpalteB = 44, kZeileY0 = 46, kZeileH = 10;
// Rows 8 and 9 stand as 9 above 8.
int ZeilePos(int r)
{
    // Changes only the place on screen; ids and model index keep r. Row 8 thus gets y = 46 + 10 *
    // 9 = 136 and row 9 gets 126.
    return r == 8 ? 9 : (r == 9 ? 8 : r);
}

// Template 504, "alkaliempfindliche Bestandteile": built once from the rows and classes.
const SDlgTemplate& Vorlage()
{
    // Static, so the lambdas below can fill it without a capture, and defined before s_vorlage, so
    // it exists first and is destroyed last.
    static std::vector<SDlgControl> s_a;
    static const SDlgTemplate s_vorlage = [] {
        auto add = [](int nID, DlgKind k, const char* t, int x, int y, int cx, int cy, UINT stil = 0) {
            s_a.push_back(SDlgControl{nID, k, t, x, y, cx, cy, stil});
        };
        add(3001, DlgKind::Static, "Kornklasse", 7, 7, 130, 8);
        add(IDC_STATIC, DlgKind::Static, "mm", 140, 7, 28, 8);
        // Column k starts at 236 + 44 * k: "Summe" at 236, ">32" at 544. The masses, shares and
        // class cells use the same grid.
        for (int k = 0; k < 8; ++k)
            add(IDC_STATIC, DlgKind::Static, kSpalten[k], kSpalteX + kSpalteB * k, 7, 40, 8, DLG_CENTER);
        add(3039, DlgKind::Static, "Masse", 7, 19, 130, 8);
        add(IDC_STATIC, DlgKind::Static, "g", 140, 19, 28, 8);
        for (int k = 0; k < 8; ++k)
            add(1279 + k, DlgKind::Edit, "", kSpalteX + kSpalteB * k, 18, 40, 10, DLG_RIGHT | DLG_READONLY);
        add(3040, DlgKind::Static, "Anteil", 7, 30, 130, 8);
        add(IDC_STATIC, DlgKind::Static, "M.-%", 140, 30, 28, 8);
        for (int k = 0; k < 8; ++k)
            add(1413 + k, DlgKind::Edit, "", kSpalteX + kSpalteB * k, 29, 40, 10, DLG_RIGHT | DLG_READONLY);
        for (int r = 0; r < 21; ++r) {
            const int y = kZeileY0 + kZeileH * ZeilePos(r);
            add(3002 + r, DlgKind::Static, kZeilen[r].label, 7, y + 1, 130, 8, DLG_NOWRAP);
            add(IDC_STATIC, DlgKind::Static, kZeilen[r].einheit, 140, y + 1, 28, 8, DLG_NOWRAP);
            add(IDC_STATIC, DlgKind::Static, kZeilen[r].symbol, 168, y + 1, 66, 8, DLG_NOWRAP);
        }
        // the cells in id order (tab order: class by class)
        for (int c = 0; c < CAlkaliModell::kKlassen; ++c)
            for (int r = 0; r < 21; ++r) {
                UINT stil = DLG_RIGHT;
                if (!kZeilen[r].bEingabe)
                    stil |= DLG_READONLY;
                // The first two classes show only rows 13 to 16. Their other cells are hidden but
                // still created, because DoDataExchange goes through every class and row.
                if (c < 2 && (r < 13 || r > 16))
                    stil |= DLG_HIDDEN;
                // Class c stands in column c + 2, since "Summe" and "< 1" have no class: class 0
                // is under "1/2", class 5 under ">32".
                add(CAlkaliDlg::ZellenID(c, r), DlgKind::Edit, "", kSpalteX + kSpalteB * (c + 2),
                    kZeileY0 + kZeileH * ZeilePos(r), 40, 10, stil);
            }
        // The classification begins 4 units below the last table row, at 46 + 210 + 4 = 260, and
        // its six lines of 10 units set the height of the dialog.
        const int yB = kZeileY0 + kZeileH * 21 + 4;
        add(3037, DlgKind::Static, "Opalsandstein", 7, yB + 1, 90, 8);
        add(3038, DlgKind::Static, "Opalsandst. u. Flint", 7, yB + 31, 90, 8);
        for (int j = 0; j < 6; ++j)
            add(3031 + j, DlgKind::Static, kKategorie[j], 100, yB + 1 + 10 * j, 114, 8, DLG_NOWRAP);
        for (int c = 0; c < CAlkaliModell::kKlassen; ++c)
            for (int j = 0; j < 6; ++j)
                add(kBBasis[c] + j, DlgKind::Static, "", kSpalteX + kSpalteB * (c + 2), yB + 10 * j, 40, 9,
                    DLG_CENTER | DLG_BORDER);
        // the classification and the buttons in the columns "Summe" to "2/4", above the rows
        // whose cells they have
        const int xR = kSpalteX + 4, yR = kZeileY0;
        add(3042, DlgKind::Static, "Korngruppe:", xR, yR, 110, 8);
        add(IDC_AK_KG1, DlgKind::DropList, "", xR, yR + 10, 46, 120);
        add(IDC_STATIC, DlgKind::Static, "/", xR + 50, yR + 12, 8, 8);
        add(IDC_AK_KG2, DlgKind::DropList, "", xR + 60, yR + 10, 46, 120);
        add(3043, DlgKind::Static, "Einstufung:", xR, yR + 30, 110, 8);
        add(IDC_AK_E_O, DlgKind::Edit, "", xR, yR + 40, 50, 12, DLG_CENTER | DLG_READONLY);
        add(IDC_AK_E_OF, DlgKind::Edit, "", xR + 56, yR + 40, 50, 12, DLG_CENTER | DLG_READONLY);
        add(3044, DlgKind::Static, "Werktypische Einstufung:", xR, yR + 60, 110, 8, DLG_NOWRAP);
        add(IDC_AK_SOLL_O, DlgKind::Edit, "", xR, yR + 70, 50, 12, DLG_CENTER | DLG_READONLY);
        add(IDC_AK_SOLL_OF, DlgKind::Edit, "", xR + 56, yR + 70, 50, 12, DLG_CENTER | DLG_READONLY);
        // Both pictures share one place and start hidden; ZeigePruefBilder chooses between them by
        // m_nBild.
        add(IDC_AK_ERFUELLT, DlgKind::Picture, "", xR + 47, yR + 86, 12, 12, DLG_HIDDEN);
        add(IDC_AK_NICHT_ERFUELLT, DlgKind::Picture, "", xR + 47, yR + 86, 12, 12, DLG_HIDDEN);
        // Places the buttons at 158, so they end at 172, just above row 13 at 176, the first row
        // where the two left classes have visible cells.
        const int yOk = kZeileY0 + kZeileH * 13 - 18;
        add(IDOK, DlgKind::DefPushButton, "OK", xR, yOk, 50, 14);
        add(IDCANCEL, DlgKind::Button, "Abbrechen", xR + 56, yOk, 50, 14);
        return SDlgTemplate{504, "alkaliempfindliche Bestandteile", kSpalteX + kSpalteB * 8 + 3, yB + 10 * 6 + 5, s_a};
    }();
    return s_vorlage;
}

} // namespace

CAlkaliDlg::CAlkaliDlg(QWidget* pParent) : CPruefDlg(Vorlage(), pParent)
{
    for (int k = 0; k < 8; ++k)
        OnEnKillFocus(1279 + k, [this] { Berechne(); });
    // The list holds the rows with bEingabe in kZeilen and also rows 0 and 15. A row made editable
    // there must be added here, or leaving its cells starts no calculation.
    for (int c = 0; c < CAlkaliModell::kKlassen; ++c)
        for (int r : {0, 1, 3, 5, 7, 8, 9, 13, 14, 15, 17})
            OnEnKillFocus(ZellenID(c, r), [this] { Berechne(); });
}

// Runs in both directions for all fields, results included. A value changed only in the model is
// therefore overwritten by the next UpdateData(TRUE) unless UpdateData(FALSE) has shown it first.
void CAlkaliDlg::DoDataExchange(CDataExchange* pDX)
{
    CAlkaliModell& m = m_modell;
    for (int k = 0; k < 8; ++k) {
        DDX_Zahl(pDX, 1279 + k, m.m_strMasse[k]);
        DDX_Text(pDX, 1413 + k, m.m_strAnteil[k]);
    }
    for (int c = 0; c < CAlkaliModell::kKlassen; ++c) {
        for (int r = 0; r < CAlkaliModell::kZeilen; ++r)
            DDX_Zahl(pDX, ZellenID(c, r), m.m_strZelle[c][r]);
        for (int j = 0; j < 6; ++j)
            DDX_Text(pDX, kBBasis[c] + j, m.m_strB[c][j]);
    }
    DDX_Text(pDX, IDC_AK_E_O, m.m_strE_O);
    DDX_Text(pDX, IDC_AK_E_OF, m.m_strE_OF);
    DDX_Text(pDX, IDC_AK_SOLL_O, m.m_strSollO);
    DDX_Text(pDX, IDC_AK_SOLL_OF, m.m_strSollOF);
    DDX_CBString(pDX, IDC_AK_KG1, m.m_strKG1);
    DDX_CBString(pDX, IDC_AK_KG2, m.m_strKG2);
}

BOOL CAlkaliDlg::OnInitDialog()
{
    m_modell.Init();
    static const char* const kGruppen[] = {" ", "0", "1", "2", "4", "8", "16", "32", ">32"};
    // Filled before the model's texts are shown, so that DDX_CBString finds the entries to select.
    // The first list gets eight entries and ends at "32"; only the second offers ">32".
    for (int nID : {IDC_AK_KG1, IDC_AK_KG2})
        if (auto* cb = Item<QComboBox>(nID))
            for (int i = 0; i < (nID == IDC_AK_KG1 ? 8 : 9); ++i)
                cb->addItem(fromAnsi(kGruppen[i]));
    CqxDialog::OnInitDialog();
    SetWindowText(TranslateMsg(5030, "Alkaliempfindliche Bestandteile         Prüf-Nr.: ") + m_strPruefNr);
    // the table keys reach the dialog before the focused edit handles them
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Calculated before the display, so the dialog opens with results that fit the loaded inputs.
    m_modell.Berechne();
    UpdateData(FALSE);
    // Nothing has been painted yet, so the remembered states say nothing about the screen and
    // every cell has to be set once.
    ZeigeMarkierungen(true);
    return TRUE;
}

void CAlkaliDlg::ZeigeMarkierungen(bool bAlle)
{
    // only the cells whose highlight changed are repainted
    for (auto [c, r] : CAlkaliModell::TabellenZellen()) {
        const bool b = m_modell.m_bMarkiert[c][r];
        // m_bGezeigt holds what was last painted, m_bMarkiert what the model wants now; bAlle
        // skips the comparison.
        if (bAlle || b != m_bGezeigt[c][r])
            SetzeFarbe(UINT(ZellenID(c, r)), kOrange, b);
        m_bGezeigt[c][r] = b;
    }
    // a damaged or negative input in red with its reason, over the orange
    for (int c = 0; c < CAlkaliModell::kKlassen; ++c)
        for (int r = 0; r < CAlkaliModell::kZeilen; ++r) {
            const int nMangel = m_modell.m_anMangel[c][r];
            if (!bAlle && nMangel == m_anMangelGezeigt[c][r])
                continue;
            MarkiereMangel(*this, ZellenID(c, r), nMangel);
            // Once the defect is gone the cell may still need its highlight, so orange is set
            // again after MarkiereMangel. While a defect remains, its marking has precedence here.
            if (!nMangel && m_modell.m_bMarkiert[c][r])
                SetzeFarbe(UINT(ZellenID(c, r)), kOrange, true);
            m_anMangelGezeigt[c][r] = nMangel;
        }
    // Starts at 1 because column 0 is the sum. These seven fields have no remembered state and are
    // set on every call.
    for (int k = 1; k < 8; ++k)
        MarkiereMangel(*this, 1279 + k, m_modell.m_anMangelMasse[k]);
    ZeigePruefBilder(*this, IDC_AK_ERFUELLT, IDC_AK_NICHT_ERFUELLT, m_modell.m_nBild);
}

// The order matters: read what was typed, calculate, write back, then colour. Writing back first
// would replace the typed text with the model's old one.
void CAlkaliDlg::Berechne()
{
    UpdateData(TRUE);
    m_modell.Berechne();
    UpdateData(FALSE);
    ZeigeMarkierungen(false);
}

// Reads no controls itself, so the model must already hold the current input. The status is
// fetched after Schliesse, which works on the model's copy.
bool CAlkaliDlg::Uebernehme()
{
    m_modell.Schliesse();
    m_strStatus = m_modell.m_strStatus;
    return true;
}

// Returns true when the key is used up, which keeps it from the focused edit. The mask leaves only
// Shift, Ctrl and Alt, so the keypad flag does not matter, while a further one of these three
// prevents a match; plain Ctrl+V and Ctrl+C stay with the edit.
bool CAlkaliDlg::VerarbeiteTaste(const QKeyEvent& e)
{
    const Qt::KeyboardModifiers mod = e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool bShiftInsert = e.key() == Qt::Key_Insert && mod == Qt::ShiftModifier;
    const bool bStrgShift = mod == (Qt::ShiftModifier | Qt::ControlModifier);
    if (bShiftInsert || (bStrgShift && e.key() == Qt::Key_V)) {
        // Fetches input that has not been left yet; otherwise the UpdateData(FALSE) after pasting
        // would overwrite it with older model values.
        UpdateData(TRUE);
        // one copied number is no table: Shift+Insert then pastes into the edit as usual
        if (!m_modell.FuegeEin(PasteFromClipboard()))
            return !bShiftInsert;
        // Must come before the loop below: setting the text of a QLineEdit clears its modified
        // flag, so a flag set earlier would be lost.
        UpdateData(FALSE);
        // pasted inputs are the user's: checked as if typed when the cell or the dialog is left
        for (auto [c, r] : CAlkaliModell::TabellenZellen())
            if (auto* pEdit = Item<QLineEdit>(ZellenID(c, r)); pEdit && !pEdit->isReadOnly())
                pEdit->setModified(true);
        return true;
    }
    if (bStrgShift && e.key() == Qt::Key_C) {
        // Brings the cell still being edited into the model, so the copied table matches the
        // screen.
        UpdateData(TRUE);
        CopyToClipboard(m_modell.Kopiere());
        return true;
    }
    return false;
}

bool CAlkaliDlg::eventFilter(QObject* pObjekt, QEvent* e)
{
    // The type is tested first, as the cast to QKeyEvent is valid only for key events. Keys that
    // VerarbeiteTaste does not use take the normal way through the base class.
    if (e->type() == QEvent::KeyPress && VerarbeiteTaste(*static_cast<QKeyEvent*>(e)))
        return true;
    return CqxDialog::eventFilter(pObjekt, e);
}
