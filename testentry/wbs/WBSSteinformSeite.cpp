/*
 * Shows the stone table and its result fields and keeps them in step with a CWBSSteinformModell
 * that does the arithmetic. OnInitDialog loads the model from the Daten page's text and fills the
 * controls. From then on BerechneSteinform copies the controls into the model, lets it evaluate
 * and writes the results back; a category change, leaving the requirement field and grid
 * notifications all lead there. SpeichereSteinform runs the same pass once more before the model
 * writes into m_pDaten's text, which OnApply then marks as taken over.
 */
#include "testentry/wbs/WBSSteinformSeite.h"

#include "controls/grid/QxGridCtrl.h"
#include "records/StrHelfer.h"
#include "testentry/wbs/WBSDlg.h"

#include <QComboBox>

namespace
{

enum : int {
    IDC_ST_KATEGORIE = 1435,
    IDC_ST_ANFORDERUNG = 1440,
    IDC_ST_ANZAHL = 1545,
    IDC_ST_PROZENT = 1546,
    IDC_ST_SOLL = 1547,
    IDC_ST_ERFUELLT = 1548,
    IDC_ST_GUELTIG = 1549,
};
constexpr UINT kWert = DLG_BORDER | DLG_RIGHT | DLG_VCENTER | DLG_NOWRAP;

const SDlgControl kSteinform[] = {
    {CWBS1PropPageSt::IDC_GRID, DlgKind::Custom, "", 6, 6, 243, 188, DLG_BORDER},
    {IDC_STATIC, DlgKind::Static, "Kategorie Steinform:", 266, 8, 148, 8},
    {IDC_ST_KATEGORIE, DlgKind::DropList, "", 266, 18, 90, 60},
    {IDC_STATIC, DlgKind::Static, "Anforderung schlecht geformt <= [%] ", 266, 38, 148, 8},
    {IDC_ST_ANFORDERUNG, DlgKind::Edit, "", 266, 48, 40, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::GroupBox, "Schlecht geformt", 266, 68, 148, 76},
    {IDC_STATIC, DlgKind::Static, "Anzahl", 274, 83, 80, 8},
    {IDC_ST_ANZAHL, DlgKind::Static, "", 360, 81, 46, 11, kWert},
    {IDC_STATIC, DlgKind::Static, "[%]", 274, 97, 80, 8},
    {IDC_ST_PROZENT, DlgKind::Static, "", 360, 95, 46, 11, kWert},
    {IDC_STATIC, DlgKind::Static, "Sollwert [%]", 274, 111, 80, 8},
    {IDC_ST_SOLL, DlgKind::Static, "", 360, 109, 46, 11, kWert},
    {IDC_STATIC, DlgKind::Static, "erfüllt", 274, 125, 80, 8},
    {IDC_ST_ERFUELLT, DlgKind::Static, "", 360, 123, 46, 11, kWert},
    {IDC_STATIC, DlgKind::Static, "gültige Werte", 274, 155, 80, 8},
    {IDC_ST_GUELTIG, DlgKind::Static, "", 360, 153, 46, 11, kWert},
};
const SDlgTemplate kSteinformVorlage = {CWBS1PropPageSt::IDD, "Steinform", 516, 200, kSteinform};

constexpr int kBreiten[] = {50, 70, 70, 70, 85};
constexpr int kErsteZeile = 2; // below the two header rows
// With 220 stones this gives 222 rows, so the last stone sits in row 221.
constexpr int kZeilen = kErsteZeile + CWBSSteinformModell::STEINE;

} // namespace

// m_grid refers to the object held by m_pGrid, so m_pGrid must stay declared before it in the
// class: members are initialised in declaration order.
CWBS1PropPageSt::CWBS1PropPageSt()
    : CqxPropertyPage(kSteinformVorlage), m_pGrid(std::make_unique<CQxGridCtrl>()), m_grid(*m_pGrid)
{
    // The static runs the registration once, on the first construction. Tabs separate the columns,
    // and the ids must match those given to SetHeaderRows in OnInitDialog.
    static const bool s_bTexte = (RegistriereRessourceText(106, "Stein-Nr.\tLänge\tDicke\tLänge /\tSchlecht"),
                                  RegistriereRessourceText(107, "\t[cm]\t[cm]\tDicke\tgeformt"), true);
    (void)s_bTexte;
    BindeControl(IDC_GRID, &m_grid);
    OnCbnSelChange(IDC_ST_KATEGORIE, [this] { BerechneSteinform(); });
    OnEnChange(IDC_ST_ANFORDERUNG, [this] {
        // the page's own filling while it opens is no change by the user
        if (m_bGefuellt)
            SetModified(TRUE);
    });
    // Evaluated on leaving the field, not on each keystroke, because the pass writes the
    // normalised number back into the field.
    OnEnKillFocus(IDC_ST_ANFORDERUNG, [this] { BerechneSteinform(); });
}

// Defined here because the unique_ptr needs the complete CQxGridCtrl to delete it, and the header
// only forward-declares that class.
CWBS1PropPageSt::~CWBS1PropPageSt() = default;

BOOL CWBS1PropPageSt::OnInitDialog()
{
    m_modell.Lies(m_pDaten ? m_pDaten->m_strWBSDaten : std::string());
    m_grid.Setup(5, kZeilen, kErsteZeile);
    m_grid.SetHeaderRows(kBreiten, 106, 107, 0);
    m_grid.SetZahlSpalte(1);
    m_grid.SetZahlSpalte(2);
    for (int r = kErsteZeile; r < kZeilen; ++r) {
        const int i = r - kErsteZeile;
        for (int c = 0; c < 4; ++c)
            m_grid.SetItemFormat(r, c, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        m_grid.SetItemFormat(r, 4, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        // Stone numbers start at 1: row 2 shows 1 and row 221 shows 220.
        m_grid.SetItemInt(r, 0, r - 1);
        m_grid.UpdateItemText(r, 1, m_modell.m_astrLaenge[i]);
        m_grid.UpdateItemText(r, 2, m_modell.m_astrDicke[i]);
        m_grid.SetItemEditable(r, 3, false);
        m_grid.SetItemEditable(r, 4, false);
    }
    CqxPropertyPage::OnInitDialog();

    auto* pKat = Item<QComboBox>(IDC_ST_KATEGORIE);
    for (const char* k : CWBSSteinformModell::s_aszKategorie)
        CbAddString(pKat, k);
    // Category and requirement must be in their controls before BerechneSteinform runs, since it
    // reads both back and would otherwise replace the loaded values in the model.
    CbSetCurSel(pKat, m_modell.m_nKategorie);
    SetzeText(IDC_ST_ANFORDERUNG, m_modell.m_strAnforderung);
    BerechneSteinform();
    m_grid.SetRedraw(TRUE, TRUE);
    m_grid.SetModified(FALSE, -1, -1);
    // Set last, so that change events from the filling above do not mark the page as modified.
    m_bGefuellt = true;
    return TRUE;
}

void CWBS1PropPageSt::SetzeText(int nID, const std::string& text)
{
    if (GetDlgItem(nID) && GetDlgItemText(nID) != text)
        SetDlgItemText(nID, text);
}

void CWBS1PropPageSt::BerechneSteinform()
{
    CWBSSteinformModell& m = m_modell;
    m.m_nKategorie = Item<QComboBox>(IDC_ST_KATEGORIE)->currentIndex();
    m.m_strAnforderung = LiesZahlfeld(IDC_ST_ANFORDERUNG);
    // a cell typed with a text that is no number counts as empty and withholds the counts
    m.m_bEingabeMangel = m_grid.HatKeineZahl();
    // Stone i lives in row i + 2. All inputs are collected before the evaluation, because the
    // count and percentage depend on the whole table.
    for (int i = 0; i < CWBSSteinformModell::STEINE; ++i) {
        m.m_astrLaenge[i] = m_grid.GetZahlText(kErsteZeile + i, 1);
        m.m_astrDicke[i] = m_grid.GetZahlText(kErsteZeile + i, 2);
    }
    m.BerechneSteinform();
    for (int i = 0; i < CWBSSteinformModell::STEINE; ++i) {
        const int r = kErsteZeile + i;
        // lengths and thicknesses as normalised, ratio and verdict as computed
        m_grid.UpdateZahlText(r, 1, m.m_astrLaenge[i]);
        m_grid.UpdateZahlText(r, 2, m.m_astrDicke[i]);
        // The marks follow the text update because MarkiereMangel asks the grid whether the cell
        // now holds a non-number.
        MarkiereMangel(r, 1, m.m_anMangelLaenge[i]);
        MarkiereMangel(r, 2, m.m_anMangelDicke[i]);
        m_grid.UpdateItemText(r, 3, m.m_astrVerhaeltnis[i]);
        m_grid.UpdateItemText(r, 4, m.m_astrSchlecht[i]);
        m_grid.InvalidateCellRect(r, 3);
        m_grid.InvalidateCellRect(r, 4);
    }
    SetzeZahlfeld(IDC_ST_ANFORDERUNG, m.m_strAnforderung);
    // Refreshed on each pass, so the field's enabled state keeps up with the model after a
    // category change.
    EnableDlgItem(IDC_ST_ANFORDERUNG, m.m_bAnforderungAktiv);
    SetzeText(IDC_ST_GUELTIG, m.m_strGueltig);
    SetzeText(IDC_ST_ANZAHL, m.m_strAnzahl);
    SetzeText(IDC_ST_PROZENT, m.m_strProzent);
    SetzeText(IDC_ST_SOLL, m.m_strSoll);
    SetzeText(IDC_ST_ERFUELLT, m.m_strErfuellt);
}

void CWBS1PropPageSt::MarkiereMangel(int nRow, int nCol, int nMangel)
{
    // a stored length or thickness that is no number or negative, in the red status colour as a
    // typed one; a typed text that is no number keeps the mark the grid gave it
    if (m_grid.IstKeineZahl(nRow, nCol))
        return;
    // CLR_DEFAULT takes the red away again once the value has been corrected.
    const COLORREF cr = nMangel ? RGB(255, 0, 0) : CLR_DEFAULT;
    if (m_grid.GetItemBkColor(nRow, nCol) != cr) {
        m_grid.SetItemBkColor(nRow, nCol, cr);
        m_grid.InvalidateCellRect(nRow, nCol);
    }
}

// The order matters: ending the edit puts the typed text into its cell, the evaluation carries it
// into the model, and then the model is written out. Without a Daten page nothing is stored.
void CWBS1PropPageSt::SpeichereSteinform()
{
    m_grid.EndEditing(); // a cell still being edited counts with what it shows
    BerechneSteinform();
    if (m_pDaten)
        m_modell.Speichere(m_pDaten->m_strWBSDaten);
    m_grid.SetModified(FALSE, -1, -1);
}

BOOL CWBS1PropPageSt::OnApply()
{
    SpeichereSteinform();
    // what this page applied is part of what a later Cancel keeps
    if (m_pDaten)
        m_pDaten->TextUebernommen();
    OnOK();
    return TRUE;
}

LRESULT CWBS1PropPageSt::OnGridNotify(const GRIDNOTIFY& nm)
{
    if (nm.idFrom == IDC_GRID && (nm.code == GN_SELCHANGING || nm.code == GN_ENDEDIT))
        BerechneSteinform();
    // 0 lets the grid accept the edit; -1 in answer to GN_ENDEDIT would refuse it.
    return 0;
}

bool CWBS1PropPageSt::HatKeineZahl() const
{
    return CqxPropertyPage::HatKeineZahl() || m_grid.HatKeineZahl();
}

bool CWBS1PropPageSt::ZeigeKeineZahl()
{
    // The || stops at the first hit, so the grid's bad cell is shown only when the page's own
    // fields have none.
    return CqxPropertyPage::ZeigeKeineZahl() || m_grid.ZeigeKeineZahl();
}

void CWBS1PropPageSt::OnGridModified(CGridModell*)
{
    SetModified(TRUE);
}
