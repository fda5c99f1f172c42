/*
 * Builds the dialog pages on which the masses of armourstones are typed, and the two property
 * sheets that hold them. When a page opens, LiesModell reads the stored text into the page's
 * model, which then fills the controls. Leaving an edit or choosing a category copies the input
 * into the model, recalculates and shows the result. Leaving or applying the page runs
 * SpeichereModell, which rebuilds m_strWBSDaten from the model, and the diagram pages draw from
 * that text. Text, status and test number must therefore be set before the sheet opens.
 */
#include "testentry/wbs/WBSDlg.h"

#include "platform/Ansi.h"
#include "testentry/gemeinsam/WertMangel.h"

#include "records/Sprache.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <vector>

namespace
{

// The controls of the 11 rows, by index (0..8 the sieves 360 .. 22.4, 9 the pan, 10 oversize).
const int kLabel[11] = {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1530, 1610};
// The ids have gaps (here 1667 is followed by 1669), so a row's control is looked up by its index
// and not computed from a first id. The same index selects the row in the model's arrays.
const int kMasse[11] = {1660, 1661, 1662, 1663, 1664, 1665, 1666, 1667, 1669, 1670, 1671};
const int kRi[11] = {1640, 1641, 1642, 1643, 1644, 1645, 1646, 1647, 1649, 1650, 1651};
const int kRiSumme[11] = {1517, 1518, 1519, 1521, 1522, 1523, 1524, 1525, 1526, 1531, 1542};
const int kPi[11] = {1507, 1508, 1509, 1510, 1511, 1512, 1513, 1514, 1515, 1516, 1529};
const int kAnf[11] = {1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1543};
enum : int {
    IDC_WBS1_KATEGORIE = 1435,
    IDC_WBS1_LISTE = 1436,
    IDC_WBS1_GESAMT = 1520,
};

std::vector<SDlgControl> Daten1Controls()
{
    std::vector<SDlgControl> c;
    const char* kopf[6][2] = {{"Siebgröße", "[mm]"},       {"Rückstand", "M [kg]"},    {"Rückstand", "ri [M.-%]"},
                              {"Summe ri", "Ri [M.-%]"}, {"Durchgang", "Pi [M.-%]"}, {"Anforderung", "[M.-%]"}};
    for (int k = 0; k < 6; ++k) {
        c.push_back({IDC_STATIC, DlgKind::Static, kopf[k][0], 6 + 44 * k, 6, 44, 8, DLG_CENTER});
        c.push_back({IDC_STATIC, DlgKind::Static, kopf[k][1], 6 + 44 * k, 14, 44, 8, DLG_CENTER});
    }
    // z is the place on the screen, i the row in the model. Positions follow z and ids follow i,
    // so s_anAnzeige can change the order shown without touching the order stored. The row at z =
    // 10 stands at y = 26 + 130 = 156, above the total at 173.
    for (int z = 0; z < CWBS1Modell::ANZAHL; ++z) {
        const int i = CWBS1Modell::s_anAnzeige[z];
        const int y = 26 + 13 * z;
        c.push_back({kLabel[i], DlgKind::Static, "", 6, y + 2, 40, 8, DLG_CENTER});
        c.push_back({kMasse[i], DlgKind::Edit, "", 52, y, 38, 11, DLG_RIGHT});
        c.push_back({kRi[i], DlgKind::Edit, "", 96, y, 38, 11, DLG_RIGHT | DLG_READONLY});
        c.push_back({kRiSumme[i], DlgKind::Edit, "", 140, y, 38, 11, DLG_RIGHT | DLG_READONLY});
        // The pan (index 9) gets a passing field like the other rows, only hidden, so Zeige can
        // fill all rows in one loop.
        c.push_back({kPi[i], DlgKind::Edit, "", 184, y, 38, 11, DLG_RIGHT | DLG_READONLY | (i == 9 ? DLG_HIDDEN : 0)});
        c.push_back({kAnf[i], DlgKind::Edit, "", 228, y, 38, 11, DLG_RIGHT | DLG_READONLY});
    }
    c.push_back({IDC_WBS1_GESAMT, DlgKind::Edit, "", 52, 26 + 13 * 11 + 4, 38, 11, DLG_RIGHT | DLG_READONLY});
    c.push_back({IDC_STATIC, DlgKind::Static, "Kategorie:", 280, 8, 40, 8});
    c.push_back({IDC_WBS1_KATEGORIE, DlgKind::DropList, "", 322, 6, 90, 100});
    c.push_back({IDC_WBS1_LISTE, DlgKind::ListView, "", 280, 26, 232, 90});
    return c;
}
// Objects at namespace scope are initialised in the order of their definition, so this list must
// stay above the template built from it.
const std::vector<SDlgControl> kDaten1 = Daten1Controls();
// wide enough for every column of the category list
const SDlgTemplate kDaten1Vorlage = {CWBS1PropPage1::IDD, "Daten", 516, 200, kDaten1};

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
// This is also the width of the id ranges above: with 21 rows IDC_WBS2_MASSE + 20 would be 1460,
// the number field of the first row.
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
    for (int i = 0; i < ZEILEN; ++i) {
        // The rows follow each other without a gap. The last one, i = 19, reaches from 219 to 229,
        // just above the paging buttons at 231.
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
    c.push_back({IDC_WBS2_ERGEBNIS, DlgKind::MultiEdit, "", 170, 36, 376, 130, DLG_READONLY});
    c.push_back({IDC_WBS2_LISTE, DlgKind::ListView, "", 170, 170, 376, 86});
    return c;
}
const std::vector<SDlgControl> kDaten2 = Daten2Controls();
// wide enough for the whole listing and every column of the category list
const SDlgTemplate kDaten2Vorlage = {CWBS2PropPage1::IDD, "Daten", 550, 260, kDaten2};

// Both models read the whole text and rebuild it with the status.
template <class TModell> void LiesIn(TModell& modell, const std::string& daten, const std::string& status)
{
    modell.m_strStatus = status;
    modell.Lies(daten);
}
// The page's current text goes into the model first, because another page may have applied its
// items to it since LiesModell. Text and status are then both taken back from the model, so they
// belong to the same calculation.
template <class TModell> void SpeichereAus(TModell& modell, std::string& daten, std::string& status)
{
    modell.m_strWBSDaten = daten;
    modell.Speichere();
    daten = modell.m_strWBSDaten;
    status = modell.m_strStatus;
}

} // namespace

CWBSDatenSeite::CWBSDatenSeite(const SDlgTemplate& vorlage) : CqxPropertyPage(vorlage) {}

BOOL CWBSDatenSeite::OnInitDialog()
{
    // The Daten page is shown first, before anything could change the text.
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    // The model must be filled here, because the derived OnInitDialog reads it as soon as this
    // method returns, to select the category and fill the edits.
    LiesModell();
    return CqxPropertyPage::OnInitDialog();
}

void CWBSDatenSeite::Geaendert()
{
    // A counter and not a flag, because the guards nest: OnInitDialog holds one while Zeige or
    // ZeigeSeite takes a second. When the inner one ends the count falls from 2 to 1, and the page
    // still counts as filling itself.
    if (m_nSelbstGefuellt == 0)
        SetModified(TRUE);
}

void CWBSDatenSeite::Uebernimm()
{
    SpeichereModell();
}

BOOL CWBSDatenSeite::OnKillActive()
{
    // When the base class refuses to let the page go, the text stays as it was. Otherwise it is
    // stored here so that the next page works on the present input, but the copies for Cancel are
    // not renewed.
    if (!CqxPropertyPage::OnKillActive())
        return FALSE;
    Uebernimm();
    return TRUE;
}

BOOL CWBSDatenSeite::OnApply()
{
    Uebernimm();
    // The copies are taken after Uebernimm; taken before it, they would miss the input being
    // applied and a later Cancel would lose it.
    m_strDatenUebernommen = m_strWBSDaten;
    m_strStatusUebernommen = m_strStatus;
    return CqxPropertyPage::OnApply();
}

// Resets the text and status, not the model or the controls. If text A was handed in, B applied
// and C stored on leaving the page, Cancel brings back B.
void CWBSDatenSeite::OnCancel()
{
    m_strWBSDaten = m_strDatenUebernommen;
    m_strStatus = m_strStatusUebernommen;
}

CWBS1PropPage1::CWBS1PropPage1() : CWBSDatenSeite(kDaten1Vorlage)
{
    BindeControl(IDC_WBS1_LISTE, &m_listKategorie);
    // Typing marks the page modified at once, while the calculation waits until the field is left
    // and so does not run on half-typed numbers.
    for (int nID : kMasse) {
        OnEnKillFocus(nID, [this] {
            UebernimmMassen();
            m_modell.Berechne();
            Zeige();
        });
        OnEnChange(nID, [this] { Geaendert(); });
    }
    OnCbnSelChange(IDC_WBS1_KATEGORIE, [this] {
        // This call also copies the chosen category into the model, so it has to come before
        // Berechne.
        UebernimmMassen();
        m_modell.Berechne();
        Zeige();
        SetModified(TRUE);
    });
}

BOOL CWBS1PropPage1::OnInitDialog()
{
    // Held until the method returns, so that none of the filling below marks a freshly opened page
    // as modified.
    const CFuellt fuellt(*this);
    const BOOL b = CWBSDatenSeite::OnInitDialog();
    auto* pKat = Item<QComboBox>(IDC_WBS1_KATEGORIE);
    for (const char* k : CWBS1Modell::s_aszGrading)
        CbAddString(pKat, k);
    CbSetCurSel(pKat, CbFindStringExact(pKat, m_modell.m_strKlasse));
    m_listKategorie.SetScale(130, 130);
    // The second column has width 0: it stays out of sight but keeps its index, so the columns
    // still match m_astrKat and the verdict stays in column 4, where the list looks for it.
    const struct {
        const char* text;
        int breite;
    } spalten[] = {{"Sieb [mm]", 100}, {"Ist [kg]", 0}, {"Ist [%]", 100}, {"Soll [%]", 100}, {"erfüllt", 40}};
    for (int i = 0; i < 5; ++i)
        m_listKategorie.InsertColumn(i, spalten[i].text, LVCFMT_LEFT, spalten[i].breite);
    // The rows are created once, empty; Zeige changes their texts and does not insert any.
    for (int i = 0; i < 5; ++i)
        m_listKategorie.InsertItem(i, "");
    for (int i = 0; i < CWBS1Modell::ANZAHL; ++i)
        SetDlgItemText(kMasse[i], m_modell.m_astrMasse[i]);
    Zeige();
    return b;
}

// Moves the input into the model without calculating. The handlers call Berechne afterwards, since
// the results in the model still belong to the previous input.
void CWBS1PropPage1::UebernimmMassen()
{
    for (int i = 0; i < CWBS1Modell::ANZAHL; ++i)
        m_modell.m_astrMasse[i] = LiesZahlfeld(kMasse[i]);
    // a typed text that is no number counts as empty and withholds the total and the shares
    m_modell.m_bEingabeMangel = HatKeineZahl();
    auto* pKat = Item<QComboBox>(IDC_WBS1_KATEGORIE);
    // Without a selection the model keeps the category it already has.
    if (pKat->currentIndex() >= 0)
        m_modell.m_strKlasse = CbGetLBText(pKat, pKat->currentIndex());
}

void CWBS1PropPage1::Zeige()
{
    const CFuellt fuellt(*this);
    for (int i = 0; i < CWBS1Modell::ANZAHL; ++i) {
        SetDlgItemText(kLabel[i], m_modell.Label(i));
        SetzeZahlfeld(kMasse[i], m_modell.m_astrMasse[i]);
        SetDlgItemText(kRi[i], m_modell.m_astrRueckstand[i]);
        SetDlgItemText(kRiSumme[i], m_modell.m_astrRueckstandSumme[i]);
        SetDlgItemText(kPi[i], m_modell.m_astrDurchgang[i]);
        SetDlgItemText(kAnf[i], m_modell.m_astrAnforderung[i]);
        // Only the nine sieves are switched on or off; the pan and the oversize (9 and 10) are
        // left as they are.
        if (i < 9)
            EnableDlgItem(kMasse[i], m_modell.m_abMasseAktiv[i]);
        MarkiereMangel(kMasse[i], m_modell.m_anMangel[i]);
    }
    SetDlgItemText(IDC_WBS1_GESAMT, m_modell.m_strGesamtmasse);
    // Rows beyond m_nKatZeilen are written empty, so nothing stays from a category with more rows.
    // With 4 rows, r = 4 is blanked, verdict included.
    for (int r = 0; r < 5; ++r)
        for (int j = 0; j < 5; ++j)
            m_listKategorie.SetItemText(r, j, r < m_modell.m_nKatZeilen ? m_modell.m_astrKat[r][j] : std::string());
    // The verdict in column 4 colours the whole row, so cells whose own text did not change need
    // repainting too.
    m_listKategorie.viewport()->update();
}

void CWBS1PropPage1::LiesModell() { LiesIn(m_modell, m_strWBSDaten, m_strStatus); }

void CWBS1PropPage1::SpeichereModell()
{
    // An edit that still has the focus has not run its handler yet, so the controls are read once
    // more.
    UebernimmMassen();
    SpeichereAus(m_modell, m_strWBSDaten, m_strStatus);
    // The stone shape belongs to the stored lengths and thicknesses: a sheet closed without
    // showing the "Steinform" page stores it computed all the same, so no counts or verdict of
    // an earlier state (or beside a length damaged since) stay. Once shown, the page stores it.
    if (!m_pSteinform || !m_pSteinform->IstInitialisiert()) {
        // A temporary model works on the text itself, so this must follow SpeichereAus: it needs
        // the lengths and thicknesses as just stored.
        CWBSSteinformModell steinform;
        steinform.Lies(m_strWBSDaten);
        steinform.Speichere(m_strWBSDaten);
    }
}

CWBSDlg01::CWBSDlg01(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
    // The pages refer to each other by plain pointers, which hold because all of them are members
    // of this sheet. Without its m_pDaten the diagram page would draw an empty frame.
    m_pageDaten.m_pSteinform = &m_pageSteinform;
    m_pageSteinform.m_pDaten = &m_pageDaten;
    AddPage(&m_pageSteinform);
    m_pageGrafik.m_pDaten = &m_pageDaten;
    AddPage(&m_pageGrafik);
}

BOOL CWBSDlg01::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    SetWindowText("Größenverteilung von Wasserbausteinen  Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}

CWBS2PropPage1::CWBS2PropPage1() : CWBSDatenSeite(kDaten2Vorlage)
{
    BindeControl(IDC_WBS2_LISTE, &m_listKategorie);
    auto geaendert = [this] { Geaendert(); };
    for (int i = 0; i < ZEILEN; ++i)
        for (int nID : {IDC_WBS2_MASSE + i, IDC_WBS2_LAENGE + i, IDC_WBS2_DICKE + i}) {
            // Leaving any edit of a row takes over all 20 visible stones, not just the one edited.
            OnEnKillFocus(nID, [this] { UebernimmSeite(); });
            OnEnChange(nID, geaendert);
        }
    OnEnKillFocus(IDC_WBS2_STAUB, [this] { UebernimmStaub(); });
    OnEnChange(IDC_WBS2_STAUB, geaendert);
    // Serves both lists and reads both, whichever was changed. The stones are not read again,
    // since leaving an edit has already put them into the model. Unlike on the sieve page, no
    // selection here empties the category.
    auto auswahl = [this] {
        auto* pKat = Item<QComboBox>(IDC_WBS2_KATEGORIE);
        m_modell.m_strKlasse = pKat->currentIndex() < 0 ? std::string() : CbGetLBText(pKat, pKat->currentIndex());
        m_modell.m_nGewichtsklasse = Item<QComboBox>(IDC_WBS2_GEWICHTSKLASSE)->currentIndex();
        m_modell.m_bEingabeMangel = HatKeineZahl();
        m_modell.Berechne();
        ZeigeErgebnis();
        SetModified(TRUE);
    };
    OnCbnSelChange(IDC_WBS2_KATEGORIE, auswahl);
    OnCbnSelChange(IDC_WBS2_GEWICHTSKLASSE, auswahl);
    // the rows' edits show other stones after paging: a typed non-number is corrected first
    OnBnClicked(IDC_WBS2_RAUF, [this] {
        if (ZeigeKeineZahl())
            return;
        // Paging moves the window over the stones and changes no input, so the rows are shown
        // again without a recalculation.
        m_modell.Rauf();
        ZeigeSeite();
    });
    OnBnClicked(IDC_WBS2_RUNTER, [this] {
        if (ZeigeKeineZahl())
            return;
        m_modell.Runter();
        ZeigeSeite();
    });
}

BOOL CWBS2PropPage1::OnInitDialog()
{
    const CFuellt fuellt(*this);
    const BOOL b = CWBSDatenSeite::OnInitDialog();
    auto* pKat = Item<QComboBox>(IDC_WBS2_KATEGORIE);
    for (const char* k : CWBS2Modell::s_aszGrading)
        CbAddString(pKat, k);
    auto* pGk = Item<QComboBox>(IDC_WBS2_GEWICHTSKLASSE);
    // The order of insertion carries meaning: m_nGewichtsklasse is the index in this list, so
    // "keine" is 0, "Leicht" 1 and "Schwer" 2.
    for (UINT nID : {7440u, 7441u, 7442u}) {
        std::string text = nID == 7440 ? "keine" : nID == 7441 ? "Leicht" : "Schwer";
        TranslateMsgString(nID, text);
        CbAddString(pGk, text);
    }
    CbSetCurSel(pKat, CbFindStringExact(pKat, m_modell.m_strKlasse));
    CbSetCurSel(pGk, m_modell.m_nGewichtsklasse);
    m_listKategorie.SetScale(130, 130);
    const struct {
        UINT nID;
        const char *text, *zusatz;
        int breite;
    } spalten[] = {{7443, "Bereich", " [kg]", 200}, {7444, "Ist", "", 100}, {7444, "Ist", " [%]", 100},
                   {7445, "Soll", " [M.-%]", 100}, {7446, "erfüllt", "", 40}};
    for (int i = 0; i < 5; ++i)
        m_listKategorie.InsertColumn(i, TranslateMsg(spalten[i].nID, spalten[i].text) + spalten[i].zusatz,
                                     LVCFMT_LEFT, spalten[i].breite);
    for (int i = 0; i < 6; ++i)
        m_listKategorie.InsertItem(i, i == 5 ? "." : "");
    SetzeCourierFont(IDC_WBS2_ERGEBNIS);
    // the listing's columns line up only unwrapped
    Item<QPlainTextEdit>(IDC_WBS2_ERGEBNIS)->setLineWrapMode(QPlainTextEdit::NoWrap);
    SetDlgItemText(IDC_WBS2_STAUB, m_modell.m_strStaub);
    ZeigeSeite();
    // ZeigeSeite has set the marks from the model as read; ZeigeErgebnis sets them again after
    // this calculation, so the marks and the listing agree.
    m_modell.Berechne();
    ZeigeErgebnis();
    return b;
}

void CWBS2PropPage1::ZeigeSeite()
{
    const CFuellt fuellt(*this);
    // The index of the first visible stone counts from 0, the numbers shown from 1: with n0 = 40
    // the rows show stones 41 to 60.
    const int n0 = m_modell.m_nErsterStein;
    for (int i = 0; i < ZEILEN; ++i) {
        SetDlgItemText(IDC_WBS2_NR + i, std::to_string(n0 + i + 1));
        SetzeZahlfeld(IDC_WBS2_MASSE + i, m_modell.m_astrMasse[n0 + i]);
        SetzeZahlfeld(IDC_WBS2_LAENGE + i, m_modell.m_astrLaenge[n0 + i]);
        SetzeZahlfeld(IDC_WBS2_DICKE + i, m_modell.m_astrDicke[n0 + i]);
    }
    EnableDlgItem(IDC_WBS2_RAUF, n0 != 0);
    // At n0 = 200 the rows show stones 201 to 220 and there is no paging further down.
    EnableDlgItem(IDC_WBS2_RUNTER, n0 < 200);
    ZeigeMarken();
}

void CWBS2PropPage1::UebernimmSeite()
{
    const int n0 = m_modell.m_nErsterStein;
    for (int i = 0; i < ZEILEN && n0 + i < CWBS2Modell::STEINE; ++i) {
        m_modell.m_astrMasse[n0 + i] = LiesZahlfeld(IDC_WBS2_MASSE + i);
        m_modell.m_astrLaenge[n0 + i] = LiesZahlfeld(IDC_WBS2_LAENGE + i);
        m_modell.m_astrDicke[n0 + i] = LiesZahlfeld(IDC_WBS2_DICKE + i);
        // Called once mass, length and thickness of the stone are all in the model, so that it
        // does not meet a mix of old and new values.
        m_modell.NormiereStein(n0 + i);
    }
    // a typed text that is no number counts as empty and, as a marked value, withholds what is
    // derived from the stones
    m_modell.m_bEingabeMangel = HatKeineZahl();
    // Puts the normalised texts back into the edits, under its own guard so that this does not
    // count as a change by the user.
    ZeigeSeite();
    m_modell.Berechne();
    ZeigeErgebnis();
}

void CWBS2PropPage1::UebernimmStaub()
{
    m_modell.m_strStaub = LiesZahlfeld(IDC_WBS2_STAUB);
    m_modell.m_bEingabeMangel = HatKeineZahl();
    m_modell.NormiereStaub();
    {
        // The guard covers just the write-back, the one place here where an input is set.
        const CFuellt fuellt(*this);
        SetzeZahlfeld(IDC_WBS2_STAUB, m_modell.m_strStaub);
    }
    m_modell.Berechne();
    ZeigeErgebnis();
}

void CWBSDatenSeite::MarkiereMangel(int nID, int nMangel)
{
    QWidget* w = GetDlgItem(nID);
    // The model got such a text as empty and may report no defect for it; going on could then take
    // away the mark for the typed non-number.
    if (!w || IstKeineZahl(nID))
        return;
    FaerbeZahlfeld(nID, nMangel != MANGEL_KEINE);
    SetzeGrund(nID, MangelText(nMangel));
}

// The marks are stored per stone and the edits are reused by every page, so this has to run after
// paging as well as after a calculation.
void CWBS2PropPage1::ZeigeMarken()
{
    const int n0 = m_modell.m_nErsterStein;
    for (int i = 0; i < ZEILEN && n0 + i < CWBS2Modell::STEINE; ++i) {
        MarkiereMangel(IDC_WBS2_MASSE + i, m_modell.m_anMangel[n0 + i]);
        MarkiereMangel(IDC_WBS2_LAENGE + i, m_modell.m_anMangelLaenge[n0 + i]);
        MarkiereMangel(IDC_WBS2_DICKE + i, m_modell.m_anMangelDicke[n0 + i]);
    }
    MarkiereMangel(IDC_WBS2_STAUB, m_modell.m_nMangelStaub);
}

void CWBS2PropPage1::ZeigeErgebnis()
{
    ZeigeMarken();
    SetDlgItemText(IDC_WBS2_ERGEBNIS, m_modell.m_strErgebnis);
    // The list has no rows until OnInitDialog has inserted them, hence the second limit.
    for (int i = 0; i < 6 && i < m_listKategorie.GetItemCount(); ++i)
        for (int j = 0; j < 5; ++j)
            m_listKategorie.SetItemText(i, j, m_modell.m_astrKat[i][j]);
    m_listKategorie.viewport()->update();
}

void CWBS2PropPage1::LiesModell() { LiesIn(m_modell, m_strWBSDaten, m_strStatus); }

void CWBS2PropPage1::SpeichereModell()
{
    // what stands in the visible rows and the dust edit counts, even without a focus change
    UebernimmSeite();
    // Calculates once more with the dust taken over as well, so it must come after the stones and
    // before SpeichereAus.
    UebernimmStaub();
    SpeichereAus(m_modell, m_strWBSDaten, m_strStatus);
}

CWBSDlg02::CWBSDlg02(QWidget* pParent) : CqxPropertySheet("..", pParent)
{
    AddPage(&m_pageDaten);
    // The diagram page needs this page for its text and also to ask for typed non-numbers, in
    // which case the curve is withheld.
    m_pageGrafik.m_pDaten = &m_pageDaten;
    AddPage(&m_pageGrafik);
}

BOOL CWBSDlg02::OnInitDialog()
{
    const BOOL b = CqxPropertySheet::OnInitDialog();
    SetWindowText("Massenverteilung von Wasserbausteinen       Prüf-Nr.: " + m_pageDaten.m_strPruefnummer);
    return b;
}
