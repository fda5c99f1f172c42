/*
 * Lets the user edit the customer list in memory and write it back on request. CKundenVerwaltung
 * works on m_aZeilen and sets m_bGeaendert with each change; saving clears the flag, and closing
 * asks only while it is set. The dialog class turns button clicks into calls of these methods and
 * rebuilds its list afterwards. Rows are passed around by index, so the list widget must show
 * exactly the order of m_aZeilen.
 */
#include "records/KundenDlg.h"

#include "platform/Ansi.h"
#include "platform/AnsiSortierung.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

void CKundenVerwaltung::LadeKunden()
{
    m_aZeilen.clear();
    std::vector<SKunde> kunden;
    LeseKundenDatei(KundenDateiPfad(), kunden);
    // one sort of the whole file rather than row by row, as thousands of customers may come
    SortiereKundenDeutsch(kunden);
    m_aZeilen = std::move(kunden);
}

// The flag falls only after the file is written, so after a failed save KannSchliessen still asks.
bool CKundenVerwaltung::SpeichereKunden()
{
    if (!SchreibeKundenDatei(KundenDateiPfad(), m_aZeilen))
        return false;
    m_bGeaendert = false;
    return true;
}

int CKundenVerwaltung::FuegeZeileEin(const SKunde& kunde)
{
    // the list sorts ascending by name (German order) as rows are inserted; equal names keep
    // their order
    const auto it = std::upper_bound(m_aZeilen.begin(), m_aZeilen.end(), kunde, [](const SKunde& a, const SKunde& b) {
        return AnsiVergleicheDeutsch(a.strName, b.strName) < 0;
    });
    // The index is taken before the insertion, because insert may invalidate the iterator.
    const long i = it - m_aZeilen.begin();
    m_aZeilen.insert(it, kunde);
    return int(i);
}

bool CKundenVerwaltung::IstIDVergeben(const std::string& id) const
{
    for (const SKunde& k : m_aZeilen) {
        if (k.strID == id)
            return true;
    }
    // ids of customers already deleted from the list may still stand in records
    return ZelvoApp() && ZelvoApp()->m_mapKunden.count(id) > 0;
}

// Blanks around the name are trimmed first, so a name of blanks only counts as cancelled and gives
// -1. Without an application object the operator and plant parts of the id stay empty.
int CKundenVerwaltung::NeuerKunde()
{
    std::string name;
    if (!FrageName(TranslateMsg(5246, "neuer Kunde"), name))
        return -1;
    name = BereinigeKundenText(AnsiTrim(name));
    if (name.empty())
        return -1;
    const std::string betreiber = ZelvoApp() ? ZelvoApp()->m_strBetreiberNr : std::string();
    const std::string werk = ZelvoApp() ? ZelvoApp()->m_strWerkNr : std::string();
    const std::string id =
        NeueKundenID(Uhr().Jetzt(), betreiber, werk, [this](const std::string& s) { return IstIDVergeben(s); });
    m_bGeaendert = true;
    return FuegeZeileEin({id, name});
}

// An unchanged name returns false and leaves the flag alone, so it causes no question on closing.
// The row keeps its index, which OnNameAendern uses to restore the focus.
bool CKundenVerwaltung::NameAendern(int iZeile)
{
    if (iZeile < 0 || size_t(iZeile) >= m_aZeilen.size())
        return false;
    std::string name = m_aZeilen[size_t(iZeile)].strName;
    if (!FrageName(TranslateMsg(5245, "Kundenbezeichung ändern"), name))
        return false;
    name = BereinigeKundenText(name); // as entered, blanks kept
    if (name == m_aZeilen[size_t(iZeile)].strName)
        return false;
    m_aZeilen[size_t(iZeile)].strName = name;
    m_bGeaendert = true;
    return true;
}

// Only Yes deletes; No and Cancel both leave the row. The file keeps the customer until the next
// save.
bool CKundenVerwaltung::Loeschen(int iZeile)
{
    if (iZeile < 0 || size_t(iZeile) >= m_aZeilen.size())
        return false;
    const std::string text = TranslateMsg(5242, "Kunde") + " '" + m_aZeilen[size_t(iZeile)].strName + "' " +
                             TranslateMsg(5243, "wirklich löschen?");
    if (ZMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION, BoxOwner(), TranslateMsg(5244, "Kunde löschen")) != IDYES)
        return false;
    m_aZeilen.erase(m_aZeilen.begin() + iZeile);
    m_bGeaendert = true;
    return true;
}

void CKundenVerwaltung::ZeigeSpeicherFehler()
{
    ZMessageBox(TranslateMsg(7561, "Die Kundendatei konnte nicht gespeichert werden!"), MB_OK | MB_ICONERROR,
                BoxOwner());
}

bool CKundenVerwaltung::Speichern()
{
    if (!m_bGeaendert)
        return true;
    if (SpeichereKunden())
        return true;
    ZeigeSpeicherFehler();
    return false;
}

bool CKundenVerwaltung::KannSchliessen()
{
    if (!m_bGeaendert)
        return true;
    const std::string frage = TranslateMsg(5241, "Änderungen speichern?");
    switch (ZMessageBox(frage, MB_YESNOCANCEL | MB_ICONQUESTION, BoxOwner(), frage)) {
    case IDYES:
        if (SpeichereKunden())
            return true;
        // the changes would be lost with the dialog: keep it open
        ZeigeSpeicherFehler();
        return false;
    // The flag stays set here: the changes are given up with the dialog, not saved.
    case IDNO:
        return true;
    default:
        return false;
    }
}

// The base class has no dialog and answers as if cancelled, so without an override nothing is
// added or renamed.
bool CKundenVerwaltung::FrageName(const std::string&, std::string&)
{
    return false;
}

// ---------------------------------------------------------------------------------------

namespace
{

enum {
    IDC_KUNDENLISTE = 101,
    IDC_LOESCHEN = 1068,
    IDC_NEUER_KUNDE = 1174,
    IDC_NAME_AENDERN = 1175,
    IDC_SPEICHERN = 1179,
    IDC_T_KUNDENNAME = 3000,
    IDC_KUNDENNAME = 8001,
};

// Positions and sizes leave a margin of 7 on each side: the buttons end at 224 + 76 = 300 and the
// template is 307 wide; the list ends at 7 + 186 = 193 and the template is 200 high.
const SDlgControl kVerwaltung[] = {
    {IDC_KUNDENLISTE, DlgKind::ListView, "", 7, 7, 210, 186, DLG_BORDER},
    {IDC_NEUER_KUNDE, DlgKind::Button, "&Neuer Kunde", 224, 7, 76, 14},
    {IDC_NAME_AENDERN, DlgKind::Button, "Kundenname &ändern", 224, 25, 76, 14},
    {IDC_LOESCHEN, DlgKind::Button, "&Löschen", 224, 43, 76, 14},
    {IDC_SPEICHERN, DlgKind::Button, "&Speichern", 224, 61, 76, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 224, 179, 76, 14},
};
const SDlgTemplate kVorlageVerwaltung = {592, "Kundenverwaltung", 307, 200, kVerwaltung};

const SDlgControl kNeuAendern[] = {
    {IDC_T_KUNDENNAME, DlgKind::Static, "Kundenbezeichnung (Name, ggf. Ort):", 7, 7, 220, 8},
    {IDC_KUNDENNAME, DlgKind::Edit, "", 7, 18, 220, 12},
    {IDOK, DlgKind::DefPushButton, "OK", 121, 38, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 177, 38, 50, 14},
};
const SDlgTemplate kVorlageNeuAendern = {533, "Kunde", 234, 59, kNeuAendern};

} // namespace

CKundeNeuAendernDlg::CKundeNeuAendernDlg(QWidget* pParent) : CqxDialog(kVorlageNeuAendern, pParent) {}

// The title is set after the base class has run and replaces the template's "Kunde".
BOOL CKundeNeuAendernDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetWindowText(m_strTitel);
    return TRUE;
}

// The one call serves both directions; pDX decides whether the edit is filled or read.
void CKundeNeuAendernDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_KUNDENNAME, m_strName);
}

CKundenVerwaltungDlg::CKundenVerwaltungDlg(QWidget* pParent) : CqxDialog(kVorlageVerwaltung, pParent)
{
    OnBnClicked(IDC_NEUER_KUNDE, [this] {
        const int i = NeuerKunde();
        if (i >= 0)
            FuelleListe(i);
    });
    OnBnClicked(IDC_NAME_AENDERN, [this] { OnNameAendern(); });
    OnBnClicked(IDC_LOESCHEN, [this] {
        const int i = GetFokusZeile();
        // The focus goes to the row that moved up. Deleting row 2 of three leaves two rows, so
        // min(2, 1) focuses row 1; deleting the only row gives -1, no focus.
        if (Loeschen(i))
            FuelleListe(std::min(i, int(m_aZeilen.size()) - 1));
    });
    OnBnClicked(IDC_SPEICHERN, [this] { Speichern(); });
}

QTreeWidget* CKundenVerwaltungDlg::Liste() const
{
    return Item<QTreeWidget>(IDC_KUNDENLISTE);
}

BOOL CKundenVerwaltungDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    QTreeWidget* pListe = Liste();
    pListe->setColumnCount(2);
    pListe->setHeaderLabels({fromAnsi(TranslateMsg(5240, "Kundenbezeichung")), QStringLiteral("ID")});
    pListe->setColumnWidth(0, 300);
    pListe->setColumnHidden(1, true); // width 0: the id is there but not shown
    // Neither a header click nor the widget may reorder the rows, since a list index is used
    // directly as an index into m_aZeilen.
    pListe->header()->setSectionsClickable(false);
    pListe->setSortingEnabled(false); // the rows keep the order of CKundenVerwaltung
    pListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    QObject::connect(pListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pItem, int) {
        // OnNameAendern takes its row from the current item, so the clicked one is made current
        // first.
        if (pItem)
            Liste()->setCurrentItem(pItem);
        OnNameAendern();
    });
    LadeKunden();
    FuelleListe(-1);
    return TRUE;
}

// The list is rebuilt from scratch, which loses the focus; hence the index to set again. One
// outside the rows, such as -1, sets none. Each item belongs to the list it is created with, and
// clear deletes it.
void CKundenVerwaltungDlg::FuelleListe(int iFokus)
{
    QTreeWidget* pListe = Liste();
    pListe->clear();
    for (const SKunde& k : m_aZeilen)
        new QTreeWidgetItem(pListe, {fromAnsi(k.strName), fromAnsi(k.strID)});
    if (iFokus >= 0 && iFokus < pListe->topLevelItemCount())
        pListe->setCurrentItem(pListe->topLevelItem(iFokus));
}

int CKundenVerwaltungDlg::GetFokusZeile() const
{
    const QTreeWidget* pListe = Liste();
    QTreeWidgetItem* p = pListe ? pListe->currentItem() : nullptr;
    return p ? pListe->indexOfTopLevelItem(p) : -1;
}

void CKundenVerwaltungDlg::OnNameAendern()
{
    const int i = GetFokusZeile();
    if (NameAendern(i))
        FuelleListe(i);
}

// The caller's name is overwritten only after OK, so a cancelled entry leaves it as it was.
bool CKundenVerwaltungDlg::FrageName(const std::string& titel, std::string& name)
{
    CKundeNeuAendernDlg dlg(this);
    dlg.m_strTitel = titel;
    dlg.m_strName = name;
    if (dlg.DoModal() != IDOK)
        return false;
    name = dlg.m_strName;
    return true;
}

void CKundenVerwaltungDlg::OnOK()
{
    if (KannSchliessen())
        CqxDialog::OnOK();
}
