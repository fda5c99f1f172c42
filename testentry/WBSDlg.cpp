/*
 * Shows and edits the data of two tests on Wasserbausteine, each in a property sheet with one
 * Daten page. The stored test is a pair of texts, m_strWBSDaten and m_strStatus; a page's model
 * parses them when the page opens and writes them back when it is left or applied. The shared base
 * page fixes that order and keeps a copy of both texts for Cancel, while the derived pages supply
 * LiesModell and SpeichereModell. The second page shows twenty stones at a time: edits go into the
 * model, are normalised and recalculated there, and are then shown again.
 */
#include "testentry/WBSDlg.h"

#include "records/Sprache.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <vector>

namespace
{

const SDlgControl kDaten1[] = {
    {IDC_STATIC, DlgKind::Static, "Größenverteilung", 7, 7, 200, 10},
};
const SDlgTemplate kDaten1Vorlage = {CWBS1PropPage1::IDD, "Daten", 420, 260, kDaten1};

enum : int {
    IDC_WBS2_ERGEBNIS = 1432,
    IDC_WBS2_KATEGORIE = 1435,
    IDC_WBS2_LISTE = 1436,
    IDC_WBS2_STAUB = 1437,
    IDC_WBS2_GEWICHTSKLASSE = 1438,
    IDC_WBS2_MASSE = 1440,  // .. 1459
    IDC_WBS2_NR = 1460,     // .. 1479
    IDC_WBS2_RAUF = 1480,
    IDC_WBS2_RUNTER = 1481,
    IDC_WBS2_LAENGE = 1550, // .. 1569
    IDC_WBS2_DICKE = 1570,  // .. 1589
};
// Row i uses the ids MASSE + i, NR + i, LAENGE + i and DICKE + i. The runs lie edge to edge (MASSE
// ends at 1459, NR begins at 1460), so a larger value here would give two controls the same id.
constexpr int ZEILEN = 20;

std::vector<SDlgControl> Daten2Controls()
{
    std::vector<SDlgControl> c = {
        {IDC_STATIC, DlgKind::GroupBox, "", 4, 0, 158, 258},
        {IDC_STATIC, DlgKind::Static, "Stein-", 8, 11, 26, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Nr.", 8, 19, 26, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Masse", 36, 11, 40, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[kg]", 36, 19, 40, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Steinform", 80, 3, 78, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Länge", 80, 11, 38, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[cm]", 80, 19, 38, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "Dicke", 120, 11, 38, 8, DLG_CENTER},
        {IDC_STATIC, DlgKind::Static, "[cm]", 120, 19, 38, 8, DLG_CENTER},
    };
    // With 10 units per row the first row starts at 29 and the twentieth at 219; it ends at 229,
    // just above the buttons at 231.
    for (int i = 0; i < ZEILEN; ++i) {
        const int y = 29 + 10 * i;
        c.push_back({IDC_WBS2_NR + i, DlgKind::Static, "", 8, y + 1, 26, 8, DLG_RIGHT});
        c.push_back({IDC_WBS2_MASSE + i, DlgKind::Edit, "", 36, y, 40, 10, DLG_RIGHT});
        c.push_back({IDC_WBS2_LAENGE + i, DlgKind::Edit, "", 80, y, 38, 10, DLG_RIGHT});
        c.push_back({IDC_WBS2_DICKE + i, DlgKind::Edit, "", 120, y, 38, 10, DLG_RIGHT});
    }
    c.push_back({IDC_WBS2_RAUF, DlgKind::Button, "rauf", 8, 231, 40, 12});
    c.push_back({IDC_WBS2_RUNTER, DlgKind::Button, "runter", 52, 231, 40, 12});
    c.push_back({IDC_STATIC, DlgKind::Static, "Staub [kg]:", 8, 244, 50, 8});
    c.push_back({IDC_WBS2_STAUB, DlgKind::Edit, "", 60, 242, 40, 10, DLG_RIGHT});
    c.push_back({IDC_STATIC, DlgKind::Static, "Kategorie:", 170, 8, 60, 8});
    c.push_back({IDC_WBS2_KATEGORIE, DlgKind::DropList, "", 232, 6, 90, 200});
    c.push_back({IDC_STATIC, DlgKind::Static, "Gewichtsklasse:", 170, 22, 60, 8});
    c.push_back({IDC_WBS2_GEWICHTSKLASSE, DlgKind::DropList, "", 232, 20, 90, 60});
    c.push_back({IDC_WBS2_ERGEBNIS, DlgKind::MultiEdit, "", 170, 36, 246, 130, DLG_READONLY});
    c.push_back({IDC_WBS2_LISTE, DlgKind::ListView, "", 170, 170, 246, 86});
    return c;
}
// Must stay above kDaten2Vorlage: both are set up at program start in the order of their
// definition, and the template is built from this list.
const std::vector<SDlgControl> kDaten2 = Daten2Controls();
const SDlgTemplate kDaten2Vorlage = {CWBS2PropPage1::IDD, "Daten", 420, 260, kDaten2};

} // namespace

CWBSDatenSeite::CWBSDatenSeite(const SDlgTemplate& vorlage) : CqxPropertyPage(vorlage) {}

BOOL CWBSDatenSeite::OnInitDialog()
{
    // The Daten page is shown first, before anything could change the text.
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    // The model is filled before the base initialisation, so a derived page can use its values as
    // soon as this OnInitDialog returns.
    LiesModell();
    return CqxPropertyPage::OnInitDialog();
}

void CWBSDatenSeite::Uebernimm()
{
    SpeichereModell();
}

BOOL CWBSDatenSeite::OnKillActive()
{
    // The base decides first. If it refuses to let the page go, the texts stay as they are and
    // nothing is taken over.
    if (!CqxPropertyPage::OnKillActive())
        return FALSE;
    Uebernimm();
    return TRUE;
}

BOOL CWBSDatenSeite::OnApply()
{
    Uebernimm();
    // What was applied becomes the state OnCancel returns to. Opened with A, applied as B, then
    // changed to C and cancelled, the page ends with B, not A.
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    return CqxPropertyPage::OnApply();
}

// Leaving the page has already written the edits into both texts, so they have to be put back
// here. The model is not reset; it keeps the edited values.
void CWBSDatenSeite::OnCancel()
{
    m_strWBSDaten = m_strDatenUebernommen;
    m_strStatus = m_strStatusUebernommen;
}

CWBS1PropPage1::CWBS1PropPage1() : CWBSDatenSeite(kDaten1Vorlage) {}

void CWBS1PropPage1::LiesModell()
{
    // The status goes in before Lies, so the model already has it while it reads the data text.
    m_modell.m_strStatus = m_strStatus;
    m_modell.Lies(m_strWBSDaten);
}

void CWBS1PropPage1::SpeichereModell()
{
    // Speichere works on the model's own texts. The page's current text therefore goes in first,
    // and both results are fetched only afterwards; fetched earlier they would be the old ones.
    m_modell.m_strWBSDaten = m_strWBSDaten;
    m_modell.Speichere();
    m_strWBSDaten = m_modell.m_strWBSDaten;
    m_strStatus = m_modell.m_strStatus;
}

CWBSDlg01::CWBSDlg01(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
}

BOOL CWBSDlg01::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    // Replaces the ".." given in the constructor. The number is read only now, so m_strPruefnummer
    // must be set on the page before the sheet opens.
    SetWindowText("Größenverteilung von Wasserbausteinen  Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}

CWBS2PropPage1::CWBS2PropPage1() : CWBSDatenSeite(kDaten2Vorlage)
{
    BindeControl(IDC_WBS2_LISTE, &m_listKategorie);
    // Typing only marks the sheet as modified. The model gets the text when the edit loses the
    // focus, so half-typed numbers are not normalised.
    auto geaendert = [this] { SetModified(TRUE); };
    for (int i = 0; i < ZEILEN; ++i)
        for (int nID : {IDC_WBS2_MASSE + i, IDC_WBS2_LAENGE + i, IDC_WBS2_DICKE + i}) {
            OnEnKillFocus(nID, [this] { UebernimmSeite(); });
            OnEnChange(nID, geaendert);
        }
    OnEnKillFocus(IDC_WBS2_STAUB, [this] { UebernimmStaub(); });
    OnEnChange(IDC_WBS2_STAUB, geaendert);
    // Shared by both lists and reads both, whichever changed. Without a selection the index is -1,
    // and the class becomes an empty text instead of a lookup of entry -1.
    auto auswahl = [this] {
        auto* pKat = Item<QComboBox>(IDC_WBS2_KATEGORIE);
        m_modell.m_strKlasse = pKat->currentIndex() < 0 ? std::string() : CbGetLBText(pKat, pKat->currentIndex());
        m_modell.m_nGewichtsklasse = Item<QComboBox>(IDC_WBS2_GEWICHTSKLASSE)->currentIndex();
        m_modell.Berechne();
        ZeigeErgebnis();
        SetModified(TRUE);
    };
    OnCbnSelChange(IDC_WBS2_KATEGORIE, auswahl);
    OnCbnSelChange(IDC_WBS2_GEWICHTSKLASSE, auswahl);
    // Rauf and Runter work on the model alone; ZeigeSeite then reads m_nErsterStein again, refills
    // the rows and sets the state of both buttons.
    OnBnClicked(IDC_WBS2_RAUF, [this] {
        m_modell.Rauf();
        ZeigeSeite();
    });
    OnBnClicked(IDC_WBS2_RUNTER, [this] {
        m_modell.Runter();
        ZeigeSeite();
    });
}

BOOL CWBS2PropPage1::OnInitDialog()
{
    const BOOL b = CWBSDatenSeite::OnInitDialog();
    auto* pKat = Item<QComboBox>(IDC_WBS2_KATEGORIE);
    for (const char* k : CWBS2Modell::s_aszGrading)
        CbAddString(pKat, k);
    auto* pGk = Item<QComboBox>(IDC_WBS2_GEWICHTSKLASSE);
    // The order of the ids fixes the meaning of the list index, which is stored directly as
    // m_nGewichtsklasse: 0 "keine", 1 "Leicht", 2 "Schwer". The German word is the text handed to
    // the translation.
    for (UINT nID : {7440u, 7441u, 7442u}) {
        std::string text = nID == 7440 ? "keine" : nID == 7441 ? "Leicht" : "Schwer";
        TranslateMsgString(nID, text);
        CbAddString(pGk, text);
    }
    // Selecting has to wait until both lists are filled, as the class is found by its text and the
    // weight class by its position.
    CbSetCurSel(pKat, CbFindStringExact(pKat, m_modell.m_strKlasse));
    CbSetCurSel(pGk, m_modell.m_nGewichtsklasse);
    m_listKategorie.SetScale(130, 130);
    // Message 7444 serves two columns. The suffix is added after translation and tells them apart:
    // "Ist" and "Ist [%]".
    const struct {
        UINT nID;
        const char *text, *zusatz;
        int breite;
    } spalten[] = {{7443, "Bereich", " [kg]", 200}, {7444, "Ist", "", 100}, {7444, "Ist", " [%]", 100},
                   {7445, "Soll", " [M.-%]", 100}, {7446, "erfüllt", "", 40}};
    for (int i = 0; i < 5; ++i)
        m_listKategorie.InsertColumn(i, TranslateMsg(spalten[i].nID, spalten[i].text) + spalten[i].zusatz,
                                     LVCFMT_LEFT, spalten[i].breite);
    // The rows are created once, here. ZeigeErgebnis fills only rows that exist, so this must come
    // before its first call.
    for (int i = 0; i < 6; ++i)
        m_listKategorie.InsertItem(i, i == 5 ? "." : "");
    SetzeCourierFont(IDC_WBS2_ERGEBNIS);
    // the listing's columns line up only unwrapped
    Item<QPlainTextEdit>(IDC_WBS2_ERGEBNIS)->setLineWrapMode(QPlainTextEdit::NoWrap);
    SetDlgItemText(IDC_WBS2_STAUB, m_modell.m_strStaub);
    ZeigeSeite();
    m_modell.Berechne();
    ZeigeErgebnis();
    return b;
}

// m_nErsterStein counts from 0 and the shown number from 1: at 200 the rows read 201 to 220, and
// "runter" is disabled because 200 is no longer below 200. The index goes straight into the
// model's arrays, so twenty entries must follow it.
void CWBS2PropPage1::ZeigeSeite()
{
    const int n0 = m_modell.m_nErsterStein;
    for (int i = 0; i < ZEILEN; ++i) {
        SetDlgItemText(IDC_WBS2_NR + i, std::to_string(n0 + i + 1));
        SetDlgItemText(IDC_WBS2_MASSE + i, m_modell.m_astrMasse[n0 + i]);
        SetDlgItemText(IDC_WBS2_LAENGE + i, m_modell.m_astrLaenge[n0 + i]);
        SetDlgItemText(IDC_WBS2_DICKE + i, m_modell.m_astrDicke[n0 + i]);
    }
    EnableDlgItem(IDC_WBS2_RAUF, n0 != 0);
    EnableDlgItem(IDC_WBS2_RUNTER, n0 < 200);
}

// Takes over all visible rows, not just the edit that was left, and stops at the model's last
// stone. ZeigeSeite follows because NormiereStein may have changed the typed texts, and the result
// is calculated only once every row is in.
void CWBS2PropPage1::UebernimmSeite()
{
    const int n0 = m_modell.m_nErsterStein;
    for (int i = 0; i < ZEILEN && n0 + i < CWBS2Modell::STEINE; ++i) {
        m_modell.m_astrMasse[n0 + i] = GetDlgItemText(IDC_WBS2_MASSE + i);
        m_modell.m_astrLaenge[n0 + i] = GetDlgItemText(IDC_WBS2_LAENGE + i);
        m_modell.m_astrDicke[n0 + i] = GetDlgItemText(IDC_WBS2_DICKE + i);
        m_modell.NormiereStein(n0 + i);
    }
    ZeigeSeite();
    m_modell.Berechne();
    ZeigeErgebnis();
}

// The dust value belongs to no stone row, so it has its own way into the model: read, normalise,
// show the normalised text, recalculate.
void CWBS2PropPage1::UebernimmStaub()
{
    m_modell.m_strStaub = GetDlgItemText(IDC_WBS2_STAUB);
    m_modell.NormiereStaub();
    SetDlgItemText(IDC_WBS2_STAUB, m_modell.m_strStaub);
    m_modell.Berechne();
    ZeigeErgebnis();
}

void CWBS2PropPage1::ZeigeErgebnis()
{
    SetDlgItemText(IDC_WBS2_ERGEBNIS, m_modell.m_strErgebnis);
    // Bounded by the item count too, so a call before the rows are inserted writes nothing into
    // the list.
    for (int i = 0; i < 6 && i < m_listKategorie.GetItemCount(); ++i)
        for (int j = 0; j < 5; ++j)
            m_listKategorie.SetItemText(i, j, m_modell.m_astrKat[i][j]);
    m_listKategorie.viewport()->update();
}

void CWBS2PropPage1::LiesModell()
{
    m_modell.m_strStatus = m_strStatus;
    m_modell.Lies(m_strWBSDaten);
}

void CWBS2PropPage1::SpeichereModell()
{
    // what stands in the visible rows and the dust edit counts, even without a focus change
    UebernimmSeite();
    UebernimmStaub();
    // Only after both take-overs, so that Speichere writes the values now on screen. The texts are
    // then copied back, as OnApply and the sheet's user read them from the page.
    m_modell.m_strWBSDaten = m_strWBSDaten;
    m_modell.Speichere();
    m_strWBSDaten = m_modell.m_strWBSDaten;
    m_strStatus = m_modell.m_strStatus;
}

CWBSDlg02::CWBSDlg02(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
}

BOOL CWBSDlg02::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    SetWindowText("Massenverteilung von Wasserbausteinen       Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}
