/*
 * Lists the mixture files of one folder and acts on the selected rows. OnInitDialog sets source
 * and target folder from m_bDearchiv, FuelleListe reads the list line of the files, and
 * FuegeZeileEin adds a row whose item data points to an ITEMINFO owned by m_aInfos. A row
 * therefore has to leave the list before its object is freed. Deleting, moving and copying change
 * the disk first and the list only on success. The archive view is a second instance of the same
 * dialog, after which the first one refills its list.
 */
#include "shell/neu/MischungsverwaltungDlg.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "shell/neu/Mischmodul.h"
#include "shell/neu/NeuDlg.h"

#include <QThread>

#include <algorithm>

int CMischungsverwaltungDlg::s_nSortRichtung = 0;

namespace
{
// Text ids of the failures the management reports.
constexpr UINT IDS_DUPLIZIEREN_FEHLGESCHLAGEN = 6961;
constexpr UINT IDS_LOESCHEN_FEHLGESCHLAGEN = 6962;

const SDlgControl kControls[] = {
    {IDC_MISCH_LISTE, DlgKind::ListView, "", 7, 7, 404, 226, DLG_BORDER | DLG_MULTISEL},
    {IDC_MISCH_OEFFNEN, DlgKind::Button, "Öffnen", 418, 7, 60, 14},
    {IDC_MISCH_DUPLIZIEREN, DlgKind::Button, "Duplizieren", 418, 24, 60, 14},
    {IDC_MISCH_LOESCHEN, DlgKind::Button, "Löschen", 418, 41, 60, 14},
    {IDC_MISCH_ARCHIVIEREN, DlgKind::Button, "&Archivieren", 418, 65, 60, 14},
    {IDC_MISCH_DEARCHIVIEREN, DlgKind::Button, "&Dearchivieren", 418, 82, 60, 14},
    {IDOK, DlgKind::DefPushButton, "Schließen", 418, 219, 60, 14},
};
const SDlgTemplate kVorlage = {CMischungsverwaltungDlg::IDD, "Mischungsverwaltung", 485, 240, kControls};

struct SSpalte {
    const char* text;
    UINT nID;
};
const SSpalte kSpalten[6] = {{"Status", 5270},      {"Bezeichnung", 5271}, {"Anz. Mat.", 5272},
                             {"angelegt am", 5273}, {"Anforderung", 5274}, {"Datei", 5275}};

// substr throws when the position lies beyond the end; a date text that is too short gives an
// empty part instead.
std::string Teil(const std::string& text, size_t pos, size_t n)
{
    return pos < text.size() ? text.substr(pos, n) : std::string();
}

// lParamSort carries direction and column in one number: 103 sorts column 3 ascending, 3 sorts it
// descending. The comparison is purely textual and ignores case, which is why ErzeugeItemInfo
// stores counts and dates in a form that sorts as text.
int Vergleiche(void* p1, void* p2, std::intptr_t lParamSort)
{
    const auto* a = static_cast<const ITEMINFO*>(p1);
    const auto* b = static_cast<const ITEMINFO*>(p2);
    if (!a || !b)
        return 0;
    const bool bAufsteigend = lParamSort >= 100;
    // Keeps the index within the ten sort texts of an ITEMINFO.
    const int c = std::clamp(int(lParamSort % 100), 0, 9);
    const std::string x = AnsiKlein(a->sortText[c]), y = AnsiKlein(b->sortText[c]);
    const int r = x.compare(y);
    return bAufsteigend ? r : -r;
}
} // namespace

bool LeseMischungsListendaten(const std::string& pfad, std::string teile[4])
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return false;
    const std::string_view suche = "LISTCTRLDATEN=";
    size_t p = 0;
    while (p < inhalt.size()) {
        size_t ende = inhalt.find('\n', p);
        if (ende == std::string::npos)
            ende = inhalt.size();
        // p stands at the start of a line, so the mark is not found in the middle of one. compare
        // shortens its range at the end of the text, so a short last line just does not match. The
        // first matching line decides.
        if (inhalt.compare(p, suche.size(), suche) == 0) {
            std::string zeile = inhalt.substr(p, ende - p);
            // Lines are split at "\n" alone, so the "\r" of a Windows line end is still attached.
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.pop_back();
            const std::string gruppe = StrGetGeklammert(zeile, "[", "]", 0);
            for (int i = 0; i < 4; ++i)
                teile[i] = StrGetFeld(gruppe, '|', i);
            return true;
        }
        p = ende + 1;
    }
    return false;
}

std::unique_ptr<ITEMINFO> ErzeugeItemInfo(const std::string& pfad, const std::string teile[4])
{
    auto p = std::make_unique<ITEMINFO>();
    p->pfad = pfad;
    p->sortText[1] = teile[0];
    char anzahl[16];
    // The leading zero makes the count sort as text: "03" comes before "12", where "3" would come
    // after it.
    std::snprintf(anzahl, sizeof anzahl, "%02d", ZahlAtoi(teile[1]));
    p->sortText[2] = anzahl;
    // "dd.mm.yyyy" sorts as "yyyymmdd"
    const std::string& d = teile[2];
    // "05.03.2021" gives "2021" + "03" + "05" = "20210305". A text of fewer than four characters
    // is taken whole in place of the year.
    p->sortText[3] = (d.size() >= 4 ? d.substr(d.size() - 4) : d) + Teil(d, 3, 2) + Teil(d, 0, 2);
    p->sortText[4] = teile[3];
    p->sortText[5] = pfad;
    return p;
}

bool VerschiebeOhneUeberschreiben(const std::string& von, const std::string& nach)
{
    // rename() would replace a file of the same name: that may be another mixture. A second
    // name (a link) is refused by the file system when the target exists.
    if (VerknuepfeDatei(von, nach)) {
        // Until the old name is gone the file has two names. If it cannot be removed, the new one
        // is taken back, so that a failed move leaves the file where it was.
        if (LoescheDatei(von))
            return true;
        LoescheDatei(nach);
        return false;
    }
    // A failed link has two possible causes. An existing target ends the move here; otherwise the
    // copy is tried, and it too refuses to overwrite in case the target has appeared since this
    // test.
    if (PfadExistiert(nach))
        return false;
    // no links here (another file system): copy without overwriting, then remove the original
    if (!KopiereDatei(von, nach, true))
        return false;
    if (LoescheDatei(von))
        return true;
    // The original could not be removed, so the copy goes again; otherwise the mixture would be in
    // both folders.
    LoescheDatei(nach);
    return false;
}

// ---------------------------------------------------------------------------------------

CMischungsverwaltungDlg::CMischungsverwaltungDlg(QWidget* pParent) : CqxDialog(kVorlage, pParent)
{
    BindeControl(IDC_MISCH_LISTE, &m_list);
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    OnBnClicked(IDC_MISCH_OEFFNEN, [this] { OnOeffnen(); });
    OnBnClicked(IDC_MISCH_DUPLIZIEREN, [this] { OnDuplizieren(); });
    OnBnClicked(IDC_MISCH_LOESCHEN, [this] { OnLoeschen(); });
    OnBnClicked(IDC_MISCH_ARCHIVIEREN, [this] { OnArchivieren(); });
    OnBnClicked(IDC_MISCH_DEARCHIVIEREN, [this] { OnDearchivieren(); });
    QObject::connect(&m_list, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
    QObject::connect(&m_list, &CListCtrl::SpalteGeklickt, this, [this](int c) { OnColumnClick(c); });
    QObject::connect(&m_list, &CListCtrl::ZeileDoppelklick, this, [this](int) { OnOeffnen(); });
}

CMischungsverwaltungDlg::~CMischungsverwaltungDlg()
{
    // Members are destroyed in reverse order, m_aInfos before m_list, so the rows would briefly
    // point to freed objects. Emptying the list first prevents that.
    OnDestroy();
}

BOOL CMischungsverwaltungDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    const std::string mischOrdner = MischOrdner();
    const std::string archivOrdner = ZelvoApp() ? Einstellungen().m_strArchivOrdner : std::string();
    // Source and target are simply exchanged in the archive view, so Verschiebe needs no case of
    // its own for the direction.
    if (m_bDearchiv) {
        SetWindowText("Mischungsverwaltung Dearchivieren");
        m_strOrdner = archivOrdner;
        m_strZielordner = mischOrdner;
    } else {
        m_strOrdner = mischOrdner;
        m_strZielordner = archivOrdner;
    }
    for (int c = 0; c < 6; ++c)
        m_list.InsertColumn(c, TranslateMsg(kSpalten[c].nID, kSpalten[c].text));
    // The columns must exist before their widths are loaded. The default gives one width per
    // column, 0 for the status column, whose cells stay empty.
    m_list.LoadColumnWidths("Mischverwaltung", "spaltenbreiten", "0;85;95;70;170;304;");
    m_list.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list.setAllColumnsShowFocus(true);
    FuelleListe();
    // Nothing is selected yet, so the buttons are set to that state once by hand.
    OnItemChanged();
    return TRUE;
}

void CMischungsverwaltungDlg::showEvent(QShowEvent* pEvent)
{
    CqxDialog::showEvent(pEvent);
    // the archive view opens over the management it came from, offset so both show
    if (m_bDearchiv && !m_bVersetzt) {
        // A dialog can be shown more than once; the flag keeps it from moving another 60 pixels
        // each time.
        m_bVersetzt = true;
        move(pos() + QPoint(60, 60));
    }
}

int CMischungsverwaltungDlg::FuegeZeileEin(int nIndex, std::unique_ptr<ITEMINFO> pInfo, const std::string teile[4])
{
    // The list gets the bare pointer while pInfo still owns the object. If the insertion fails,
    // the object is freed on return; otherwise it moves to m_aInfos. Growth of that vector moves
    // only the owning pointers, so the item data stays valid.
    const int n = m_list.InsertItem(nIndex, {std::string(), teile[0], teile[1], teile[2], teile[3], pInfo->pfad},
                                    pInfo.get());
    if (n < 0)
        return n;
    m_aInfos.push_back(std::move(pInfo));
    return n;
}

void CMischungsverwaltungDlg::FuelleListe()
{
    if (m_strOrdner.empty())
        return; // no folder configured: not the working folder
    // Each file's row goes in at the top, so the last file listed comes first: appended
    // from the last file on, the rows stand the same without moving the list each time.
    const std::vector<std::string> aNamen = DateienImOrdner(m_strOrdner, "*.qxm");
    for (auto it = aNamen.rbegin(); it != aNamen.rend(); ++it) {
        const std::string pfad = PfadVerbinden(m_strOrdner, *it);
        // The file handed to the mixture program is rewritten by the mixture module and is no
        // stored mixture.
        if (pfad.find(MISCH_TMP) != std::string::npos)
            continue;
        std::string teile[4];
        // A file without the list line, or one that cannot be read, gets no row and no message.
        if (!LeseMischungsListendaten(pfad, teile))
            continue;
        FuegeZeileEin(m_list.GetItemCount(), ErzeugeItemInfo(pfad, teile), teile);
    }
}

void CMischungsverwaltungDlg::LoescheZeile(int nZeile)
{
    // The pointer must be fetched before the row goes, as it is the only way to find the owning
    // entry in m_aInfos.
    ITEMINFO* pInfo = GetInfo(nZeile);
    m_list.DeleteItem(nZeile);
    m_aInfos.erase(
        std::remove_if(m_aInfos.begin(), m_aInfos.end(), [pInfo](const auto& p) { return p.get() == pInfo; }),
        m_aInfos.end());
}

void CMischungsverwaltungDlg::OnDestroy()
{
    // Rows first, then the objects they point to. OnDearchivieren also uses this to empty the list
    // before refilling it.
    m_list.DeleteAllItems();
    m_aInfos.clear();
}

std::vector<int> CMischungsverwaltungDlg::GetAuswahl() const
{
    std::vector<int> a;
    // The search runs downwards from the top, so the row numbers come in ascending order;
    // OnLoeschen and Verschiebe rely on that.
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
        a.push_back(i);
    return a;
}

void CMischungsverwaltungDlg::OnItemChanged()
{
    const size_t n = GetAuswahl().size();
    EnableDlgItem(IDC_MISCH_LOESCHEN, n > 0);
    EnableDlgItem(IDC_MISCH_OEFFNEN, n == 1);
    EnableDlgItem(IDC_MISCH_DUPLIZIEREN, n == 1);
    // The dearchive button is left alone, since it has a use in both views: opening the archive or
    // moving out of it.
    EnableDlgItem(IDC_MISCH_ARCHIVIEREN, !m_bDearchiv);
}

void CMischungsverwaltungDlg::OnColumnClick(int nSpalte)
{
    // The direction flips with each click, even when another column is clicked. It starts at 0, so
    // the first click of a run sorts ascending.
    s_nSortRichtung = s_nSortRichtung == 0 ? 100 : 0;
    m_list.SortItems(&Vergleiche, s_nSortRichtung + nSpalte);
}

void CMischungsverwaltungDlg::OnOeffnen()
{
    const std::vector<int> a = GetAuswahl();
    // A double click arrives here without passing the button, so its disabled state alone would
    // not ensure a single selection.
    if (a.size() != 1)
        return;
    StarteSuitenProgramm(MISCHPROGRAMM, GetInfo(a[0])->pfad);
    EndDialog(IDOK);
}

void CMischungsverwaltungDlg::Warte(int nMs)
{
    QThread::msleep(nMs);
}

void CMischungsverwaltungDlg::OnDuplizieren()
{
    const std::vector<int> a = GetAuswahl();
    if (a.size() != 1)
        return;
    const int nZeile = a[0];
    const std::string quelle = GetInfo(nZeile)->pfad;
    auto fehler = [this](const std::string& ziel) {
        PfadMeldung(IDS_DUPLIZIEREN_FEHLGESCHLAGEN,
                    "Die Mischung konnte nicht dupliziert werden!\nDie Datei\n%s\nließ sich nicht anlegen.", ziel);
    };
    // The copy is written whole under its new name, renamed in place only when complete and
    // never over another file: a copy that cannot be read or written leaves nothing behind and
    // gets no row.
    std::string ziel = PfadVerbinden(m_strOrdner, GetZeitstempel() + ".qxm");
    std::vector<std::string> zeilen;
    // The source is read completely before anything is written, so a failure here needs no
    // cleaning up.
    if (!LeseTextZeilen(quelle, zeilen)) {
        fehler(ziel);
        return;
    }
    std::string inhalt;
    std::string teile[4];
    bool bListendaten = false;
    for (std::string& zeile : zeilen) {
        if (zeile.rfind("BEZEICHNUNG=", 0) == 0) {
            zeile = "BEZEICHNUNG=[KOPIE VON " + StrGetGeklammert(zeile, "[", "]", 0) + "]\r\n";
        } else if (zeile.rfind("LISTCTRLDATEN=", 0) == 0) {
            // every such line names the copy; the first one gives the row
            StrReplace(zeile, "LISTCTRLDATEN=[", "LISTCTRLDATEN=[KOPIE VON ", false);
            // The parts are taken after the replacement, so the new row shows the name with "KOPIE
            // VON " just as a later refill would.
            if (!bListendaten) {
                const std::string gruppe = StrGetGeklammert(zeile, "[", "]", 0);
                for (int i = 0; i < 4; ++i)
                    teile[i] = StrGetFeld(gruppe, '|', i);
                bListendaten = true;
            }
        }
        inhalt += zeile + "\r\n";
    }
    // FuelleListe would skip such a file, so the copy would exist on disk without ever appearing.
    if (!bListendaten) {
        // no mixture the list could show
        fehler(ziel);
        return;
    }
    bool bGeschrieben = false;
    // The name is a time stamp and may be taken by a file made in the same second. Up to three
    // names are tried, with a pause before the second and the third.
    for (int versuch = 0; versuch < 3 && !bGeschrieben; ++versuch) {
        if (versuch > 0) {
            Warte(1000); // the time stamp of the name then differs
            ziel = PfadVerbinden(m_strOrdner, GetZeitstempel() + ".qxm");
        }
        bGeschrieben = SchreibeDateiAtomarNeu(ziel, inhalt);
    }
    if (!bGeschrieben) {
        // The name that failed may belong to another mixture: it stays as it is.
        fehler(ziel);
        return;
    }
    // Inserted at the row of the source, which moves down by one: the copy stands directly above
    // it, whatever the sorting.
    FuegeZeileEin(nZeile, ErzeugeItemInfo(ziel, teile), teile);
}

void CMischungsverwaltungDlg::OnLoeschen()
{
    const std::vector<int> a = GetAuswahl();
    const std::string frage = ZahlText(int(a.size())) + TranslateMsg(5276, " gewählte Mischung(en) löschen ?");
    if (ZMessageBox(frage, MB_YESNOCANCEL | MB_ICONQUESTION, nullptr, TranslateMsg(5277, "Mischung löschen")) != IDYES)
        return;
    // From the last row to the first, because removing a row shifts those below it: with rows 2
    // and 5 selected, deleting 2 first would turn 5 into 4.
    for (auto it = a.rbegin(); it != a.rend(); ++it) {
        const std::string pfad = GetInfo(*it)->pfad;
        if (LoescheDatei(pfad))
            LoescheZeile(*it);
        else
            PfadMeldung(IDS_LOESCHEN_FEHLGESCHLAGEN, "Die Datei\n%s\nkonnte nicht gelöscht werden.", pfad);
    }
    // The selection has changed with the removed rows, so the buttons are brought in line again.
    OnItemChanged();
}

void CMischungsverwaltungDlg::Verschiebe()
{
    const std::vector<int> a = GetAuswahl();
    for (auto it = a.rbegin(); it != a.rend(); ++it) {
        const std::string von = GetInfo(*it)->pfad;
        const std::string nach = PfadVerbinden(m_strZielordner, NameVon(von));
        // An empty target folder counts as a failed move and is reported like one. A failure keeps
        // its row, and the remaining files are still tried.
        if (!m_strZielordner.empty() && VerschiebeOhneUeberschreiben(von, nach)) {
            LoescheZeile(*it);
        } else {
            ZMessageBox("FEHLER:\n" + TranslateMsg(7290, "Folgende Datei konnte nicht verschoben werden:") + "\n" +
                            von + "\n" + nach,
                        MB_OK | MB_ICONEXCLAMATION, this);
        }
    }
    OnItemChanged();
}

void CMischungsverwaltungDlg::OnArchivieren()
{
    if (!m_bDearchiv)
        Verschiebe();
}

void CMischungsverwaltungDlg::OnDearchivieren()
{
    if (m_bDearchiv) {
        Verschiebe();
        return;
    }
    CMischungsverwaltungDlg dlg;
    // Must be set before DoModal, because OnInitDialog picks the folders by it.
    dlg.m_bDearchiv = true;
    dlg.m_nIconID = m_nIconID;
    dlg.DoModal();
    // The archive view may have moved files into this folder, so the list is read anew. Without
    // emptying it first, the files already listed would appear twice.
    OnDestroy();
    FuelleListe();
    OnItemChanged();
}
