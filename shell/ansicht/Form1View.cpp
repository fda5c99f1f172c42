/*
 * Builds and drives the main form: buttons and the test-type list on the left, the test list
 * beside them. The records move from the document into the list's model at set-up, and the
 * document gets their pointers back just for the length of a save. Selection changes are gathered
 * by a one-shot timer; its evaluation marks the records, sets the status text, fills the test-type
 * list and enables buttons and commands. Column widths, column order and sort are read from the
 * profile in OnInitialUpdate and written back by OnDestroy, which does its work once. A button
 * click goes to a hook first and to the command table second.
 */
#include "shell/ansicht/Form1View.h"

#include "controls/QxButton.h"
#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Datenbank.h"
#include "records/Kunden.h"
#include "records/MengenEinfueger.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/ListenSortierung.h"
#include "shell/ansicht/ListenVorbau.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/KleineFenster.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <utility>

namespace
{
// Text id of the message of a failed save.
constexpr UINT IDS_SPEICHERN_FEHLGESCHLAGEN = 7583;

// Id, kind, text and placement of each control. The widgets for the two Custom entries and for the
// ids in g_aButtonIDs are made in the constructor and tied to these rows by BindeControl. For the
// test list and the reminder the placement is just a start: OrdneSteuerelementeAn moves them with
// the window.
const SDlgControl kControls[] = {
    {IDC_TESTLISTE, DlgKind::Custom, "", 121, 3, 515, 380},
    {IDC_NEUE_PRUEFNUMMER, DlgKind::Button, "&Neue Prüfnummer", 18, 3, 98, 15},
    {IDC_LOESCHEN, DlgKind::Button, "L&öschen ...", 18, 20, 98, 15},
    {IDC_ZEITRAUMSTATISTIK, DlgKind::Button, "&Zeitraumstatistik", 18, 37, 98, 15},
    {IDC_MATERIALSTATISTIK, DlgKind::Button, "&Materialstatistik", 18, 54, 98, 15},
    {IDC_PANEL, DlgKind::Button, "<", 3, 3, 12, 15},
    {IDC_MISCHMODUL, DlgKind::Button, "M&ischmodul", 18, 71, 98, 15},
    {IDC_VERSUCHSARTEN, DlgKind::Custom, "", 18, 92, 98, 200},
    {IDC_ZUGEHOERIGE, DlgKind::Button, "?", 3, 20, 12, 15},
    {IDC_DATENSICHERUNG_CHECK, DlgKind::CheckBox, "", 625, 4, 10, 10},
    {IDC_DATENSICHERUNG_TEXT, DlgKind::Static, "Regelmäßige Datensicherung nicht vergessen ! ausblenden ? ", 370, 5,
     250, 9, DLG_NOWRAP | DLG_RIGHT},
};
const SDlgTemplate kVorlage = {CForm1View::IDD, "", 640, 390, kControls};

struct SSpalte {
    const char* titel;
    UINT nID;
};
// The position in this table is the column number: titles are set by it, and OnDestroy writes
// widths and order by it. A column put in the middle would therefore shift the meaning of layouts
// already stored in a profile.
const SSpalte g_aSpalten[CForm1View::ANZ_SPALTEN] = {
    {"Prüf-Nr.", 5152},
    {"Status", 5153},
    {"Prüfart", 5154},
    {"Materialart", 5155},
    {"Material Bezeichnung", 5156},
    {"Vorschrift", 6444},
    {"Kunde", 5158},
    {"Info 1", 5159},
    {"Info 2", 5160},
    {"Prüfdatum", 5161},
    {"Entnahmedatum", 5162},
    {"Entnahmestelle", 5163},
    {"Werk", 5164},
    {"Betreiber", 5165},
    {"Angelegt am", 5166},
    {"letzter Zugriff", 5167},
    {"Siebung", 5168},
};

// Runs parallel to m_aButtons: entry i is the control that m_aButtons[i] is bound to.
// OnInitialUpdate relies on index 4 being IDC_ZUGEHOERIGE, so a change of order here has to be
// followed there.
const int g_aButtonIDs[6] = {IDC_NEUE_PRUEFNUMMER,  IDC_LOESCHEN,    IDC_ZEITRAUMSTATISTIK,
                             IDC_MATERIALSTATISTIK, IDC_ZUGEHOERIGE, IDC_MISCHMODUL};

// COLOR_ACTIVECAPTION of the system palette.
constexpr COLORREF FARBE_HINTERGRUND = RGB(153, 180, 209);

// Falls back to the given default when there is no application object, so the view can be set up
// without one.
std::string Profil(const char* schluessel, const char* vorgabe)
{
    return ZelvoApp() ? ZelvoApp()->GetProfileString("Layout", schluessel, vorgabe) : std::string(vorgabe);
}

void SchreibeProfil(const char* schluessel, const std::string& wert)
{
    if (ZelvoApp())
        ZelvoApp()->WriteProfileString("Layout", schluessel, wert);
}

// Test number, record id and customer of a record into the application's maps.
void Registriere(const CVersuch& versuch, CMengenEinfueger& pruefnummern, CMengenEinfueger& ids,
                 CMengenEinfueger& kunden)
{
    // The first two maps are used as sets: the key is what is entered, the value stays empty. A
    // customer id met again takes the name of the later record.
    const SVersuchSchluessel s = SchluesselVon(versuch);
    pruefnummern.Eintrag(s.pruefnummer) = "";
    ids.Eintrag(s.id) = "";
    kunden.Eintrag(s.kundenID) = s.kundenName;
}

} // namespace

// ---------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------

SForm1ViewHooks& CForm1View::Hooks()
{
    // One set of hooks for all views, built on the first call, so a part can enter its hook before
    // a view exists.
    static SForm1ViewHooks hooks;
    return hooks;
}

CForm1View::CForm1View(CZelvoDoc* pDoc, QWidget* pParent)
    : CqxFormView(kVorlage, pParent), m_brushHintergrund(FARBE_HINTERGRUND), m_pDoc(pDoc), m_pListe(new CExListCtrl),
      m_pVersuchsarten(new CButtonListbox)
{
    RegistriereSiebungsTexte();
    for (size_t i = 0; i < m_aButtons.size(); ++i) {
        m_aButtons[i] = new CQxButton;
        BindeControl(g_aButtonIDs[i], m_aButtons[i]);
    }
    BindeControl(IDC_TESTLISTE, m_pListe);
    BindeControl(IDC_VERSUCHSARTEN, m_pVersuchsarten);
    m_pListe->SetBemerkungDlg(&m_dlgBemerkung);

    // Both timers fire once, a millisecond after the start, so their work runs from the event loop
    // and not inside the notification that started them.
    m_timerAuswahl.setSingleShot(true);
    m_timerAuswahl.setInterval(1);
    m_timerStatusSortierung.setSingleShot(true);
    m_timerStatusSortierung.setInterval(1);
    connect(&m_timerAuswahl, &QTimer::timeout, this, [this] { OnTimer(TIMER_AUSWAHL); });
    connect(&m_timerStatusSortierung, &QTimer::timeout, this, [this] { OnTimer(TIMER_STATUSSORTIERUNG); });

    connect(m_pListe, &CExListCtrl::ItemChanged, this, &CForm1View::OnItemChangedListe);
    connect(m_pListe, &CExListCtrl::ColumnClick, this, &CForm1View::OnColumnClickListe);
    connect(m_pListe, &CExListCtrl::KeyDown, this, &CForm1View::OnKeyDownListe);
    connect(m_pListe, &CExListCtrl::DblClk, this, &CForm1View::OnDblClkListe);
    connect(m_pListe, &CExListCtrl::RClick, this,
            [this](int nZeile, QPoint pt) { OnRClickListe(nZeile, pt.x(), pt.y()); });
    connect(m_pVersuchsarten, &CButtonListbox::SelChange, this, &CForm1View::OnSelChangeVersuchsarten);
    for (int nID : {IDC_NEUE_PRUEFNUMMER, IDC_LOESCHEN, IDC_ZEITRAUMSTATISTIK, IDC_MATERIALSTATISTIK, IDC_PANEL,
                    IDC_MISCHMODUL, IDC_ZUGEHOERIGE, IDC_DATENSICHERUNG_CHECK})
        OnBnClicked(nID, [this, nID] {
            // Looked up at the click and not when connecting, so a hook entered after the view was
            // made still counts. An entry holding an empty function is passed over and the command
            // runs instead.
            const auto it = Hooks().mapButtons.find(nID);
            if (it != Hooks().mapButtons.end() && it->second) {
                it->second(*this);
                return;
            }
            // a button that is also a command of the view runs the command
            if (const SAnsichtsBefehl* pBefehl = FindeAnsichtsBefehl(UINT(nID)); pBefehl && pBefehl->handler)
                BefehlsRegister().Ausfuehren(UINT(nID));
        });
    m_timerPanel.setSingleShot(true);
    m_timerPanel.setInterval(200);

    VerbindeAnsichtsBefehle(*this);

    // Installed on the application and not on one widget, so the view sees events whichever
    // control has the focus. The destructor takes it off again.
    qApp->installEventFilter(this);
    // Losing the focus ends "all active" as a released Alt does.
    m_verbindungFokus = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* pNeu) {
        // A null pNeu means that no widget of the program has the focus now. Moves between the
        // view's own controls change nothing; the view itself is compared separately because
        // isAncestorOf does not count a widget as its own ancestor.
        if (!pNeu || (pNeu != this && !isAncestorOf(pNeu)))
            m_pVersuchsarten->SetAlleAktiv(false);
    });
    setAutoFillBackground(false);
}

CForm1View::~CForm1View()
{
    // Children lose the focus while the widget goes; the view must not hear of it then.
    disconnect(m_verbindungFokus);
    // The application object may be gone already (a view that outlives main's QApplication);
    // its filter list went with it.
    QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp)
        pApp->removeEventFilter(this);
    // The commands are taken off before OnDestroy empties the list, since their handlers work on
    // this view and its rows.
    TrenneAnsichtsBefehle(*this);
    if (pApp) {
        OnDestroy();
    } else if (!m_bZerstoert) {
        // Without it no widget can be asked for its layout any more: only the records go.
        m_bZerstoert = true;
        m_pListe->Modell()->LoescheAlle();
    }
}

// ---------------------------------------------------------------------------------------
// Set-up

void CForm1View::DoDataExchange(CDataExchange* pDX)
{
    // Ties the check box to the setting that hides the backup reminder. The setting is touched
    // only with an application object; UpdateData(FALSE) in OnInitialUpdate carries it into the
    // box.
    CqxFormView::DoDataExchange(pDX);
    if (ZelvoApp())
        DDX_Check(pDX, IDC_DATENSICHERUNG_CHECK, Einstellungen().m_bNoDatasaveInfo);
}

// The order matters: titles and layout first, then the sort fields, then the records, which
// LadeVersuche sorts by those fields. The controls are placed last, when texts and settings that
// decide their visibility are in.
void CForm1View::OnInitialUpdate()
{
    CqxFormView::OnInitialUpdate();
    m_pVersuchsarten->FuelleListe();
    m_pListe->SetScale(130, 130);

    CTestListeModell* pModell = m_pListe->Modell();
    for (int c = 0; c < ANZ_SPALTEN; ++c)
        pModell->SetSpaltenTitel(c, TranslateMsg(g_aSpalten[c].nID, g_aSpalten[c].titel));

    // the headers keep room for the sort arrow from the start, so the measured widths hold
    m_pListe->horizontalHeader()->setSortIndicatorShown(true);
    const std::string breiten = Profil("Spaltenbreiten", ""); // none stored: the measured defaults
    const std::string folge = Profil("columnorder", STANDARD_FOLGE);
    const std::array<int, 4> sort = Form1Layout::LeseSortOrder(Profil("SortOrder", "0;0;0;0"));
    // Same order as OnDestroy writes: kind and key of the current sort, then kind and key of the
    // one before. LadeVersuche compares all four with the rows prepared during the start, so they
    // must be set before it runs.
    m_nSortArt = sort[0];
    m_nSortSchluessel = sort[1];
    m_nVorSortArt = sort[2];
    m_nVorSortSchluessel = sort[3];
    WendeSpaltenLayoutAn(breiten, folge, FALSE);

    LadeVersuche();
    ZeigeSortierrichtung();

    UpdateData(FALSE);
    // The backup reminder in pure red.
    if (QWidget* pText = GetDlgItem(IDC_DATENSICHERUNG_TEXT)) {
        QPalette pal = pText->palette();
        pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
        pText->setPalette(pal);
    }
    m_dlgBemerkung.Erzeuge();
    // Index 4 is IDC_ZUGEHOERIGE, the "?" button, by the order of g_aButtonIDs.
    m_aButtons[4]->SetTooltipText(TranslateMsg(1039, "Material mit gleichem Siebturm suchen"));
    // True is only a request here: EnableButton leaves a button disabled when neither a hook nor a
    // command handler stands behind it.
    for (int nID : {IDC_NEUE_PRUEFNUMMER, IDC_PANEL, IDC_ZUGEHOERIGE, IDC_DATENSICHERUNG_CHECK, IDC_ZEITRAUMSTATISTIK,
                    IDC_MATERIALSTATISTIK, IDC_LOESCHEN, IDC_MISCHMODUL})
        EnableButton(nID, true);
    OrdneSteuerelementeAn();
}

void CForm1View::OnDestroy()
{
    if (m_bZerstoert)
        return;
    // Set before anything is taken down: emptying the list can report changes, and
    // OnItemChangedListe and AktualisiereAuswahlSofort return at once when the flag is up.
    m_bZerstoert = true;
    m_timerAuswahl.stop();
    m_timerStatusSortierung.stop();
    // A view that was never created has no layout of its own; writing one would replace the user's
    // stored widths and order.
    if (IstErzeugt()) {
        std::string breiten;
        for (int c = 0; c < ANZ_SPALTEN; ++c)
            breiten += ZahlText(m_pListe->GetSpaltenbreite(c)) + ";";
        // Column numbers from left to right, without a semicolon at the end: with the first two
        // columns swapped the text starts "1;0;2". The widths above go by column number instead,
        // whatever the order on screen, and keep their last semicolon.
        std::string folge;
        for (int c : m_pListe->GetSpaltenfolge())
            folge += ZahlText(c) + ";";
        while (!folge.empty() && folge.back() == ';')
            folge.pop_back();
        SchreibeProfil("Spaltenbreiten", breiten);
        SchreibeProfil("columnorder", folge);
        SchreibeProfil("SortOrder", ZahlText(m_nSortArt) + ";" + ZahlText(m_nSortSchluessel) + ";" +
                                        ZahlText(m_nVorSortArt) + ";" + ZahlText(m_nVorSortSchluessel));
    }
    m_pListe->Modell()->LoescheAlle();
    m_dlgBemerkung.hide();
}

// ---------------------------------------------------------------------------------------
// Rows

std::array<std::string, CForm1View::ANZ_SPALTEN> CForm1View::ErzeugeZeilentexte(const CVersuch& versuch) const
{
    // Fetched on each call, so a row rebuilt after a change of language gets its texts in the new
    // one.
    const std::string nass = LadeRessourceText(2001);
    const std::string trocken = LadeRessourceText(2000);
    const auto texte = Zeilentexte(versuch, nass, trocken);
    std::array<std::string, ANZ_SPALTEN> a;
    for (size_t c = 0; c < a.size(); ++c)
        a[c].assign(texte[c]);
    return a;
}

void CForm1View::RegistriereVersuch(const CVersuch& versuch)
{
    CZelvoApp* pApp = ZelvoApp();
    if (!pApp)
        return;
    // Made anew for the single record. LadeVersuche keeps its three inserters over the whole pass
    // and therefore calls Registriere directly.
    CMengenEinfueger pruefnummern(pApp->m_mapPruefnummern), ids(pApp->m_mapVersuchIDs), kunden(pApp->m_mapKunden);
    Registriere(versuch, pruefnummern, ids, kunden);
}

void CForm1View::FuegeVersuchEin(int nIndex, CVersuch* pVersuch)
{
    if (!pVersuch)
        return;
    // The row the model reports is used from here on, not nIndex, so texts and width go to where
    // the record really landed. The method itself neither sorts nor evaluates the selection.
    const int nZeile = m_pListe->Modell()->FuegeEin(nIndex, pVersuch);
    ZeileAktualisieren(nZeile, pVersuch);
    m_pListe->ErweitereSpalteFuerTexte(0, nZeile, nZeile + 1);
    RegistriereVersuch(*pVersuch);
}

void CForm1View::FuegeVersucheObenEin(std::vector<CVersuch*> aVersuche)
{
    // Null pointers go first, because the loop below takes position i in the vector for row i: {A,
    // null, B} has to become rows 0 and 1.
    aVersuche.erase(std::remove(aVersuche.begin(), aVersuche.end(), nullptr), aVersuche.end());
    m_pListe->Modell()->FuegeObenEin(aVersuche);
    for (size_t i = 0; i < aVersuche.size(); ++i) {
        ZeileAktualisieren(int(i), aVersuche[i]);
        RegistriereVersuch(*aVersuche[i]);
    }
    m_pListe->ErweitereSpalteFuerTexte(0, 0, int(aVersuche.size()));
    // Only after the loop: ordering may move the new rows, and the numbers 0, 1, 2 ... would then
    // no longer lead to their records.
    if (!aVersuche.empty())
        OrdneNeueZeilenEin();
    AktualisiereAuswahlSofort();
}

void CForm1View::LoescheZeilen(const std::vector<int>& aZeilen)
{
    // The ids are read while the rows still exist; once the model has deleted them GetVersuch
    // could not find the records. Test numbers and customers stay in their maps.
    if (CZelvoApp* pApp = ZelvoApp())
        for (int z : aZeilen)
            if (const CVersuch* p = GetVersuch(z))
                pApp->m_mapVersuchIDs.erase(p->GetFeldTeil(0, 0));
    // the remark pop-up names a row by its place, which now holds another test
    g_nBemerkungZeile = -1;
    m_dlgBemerkung.hide();
    m_pListe->Modell()->LoescheZeilen(aZeilen);
    // Leaves the evaluation to the timer, so several deletions in a row end in one.
    OnItemChangedListe();
}

void CForm1View::ZeileAktualisieren(int nZeile, CVersuch* pVersuch)
{
    if (!pVersuch)
        return;
    // Writes the texts and nothing else. AktualisiereZeile is the full refresh, with column width,
    // row picture and selection.
    m_pListe->Modell()->SetzeTexte(nZeile, ErzeugeZeilentexte(*pVersuch));
}

void CForm1View::AktualisiereZeile(int nZeile)
{
    CVersuch* pVersuch = GetVersuch(nZeile);
    if (!pVersuch)
        return;
    // The record brings its own list line up to date first, because the row's texts are then built
    // from it.
    pVersuch->AktualisiereListenzeile();
    ZeileAktualisieren(nZeile, pVersuch);
    m_pListe->ErweitereSpalteFuerTexte(0, nZeile, nZeile + 1);
    m_pListe->AktualisiereZeilenbild(nZeile);
    // the test-type list shows the focused or selected records: it follows their change
    if (nZeile == m_pListe->GetFokusZeile() || pVersuch->m_bAusgewaehlt || m_pListe->IstAusgewaehlt(nZeile))
        AktualisiereAuswahlSofort();
}

// Fills the list from the document in five steps: collect the records, get their texts and sort
// keys, hand the rows over in file order, bring the customers' file and map together, sort.
// Afterwards the rows hold the records and the document's vector is empty.
void CForm1View::LadeVersuche()
{
    std::vector<CVersuch*> aVersuche; // the records of the rows, in file order
    if (m_pDoc) {
        aVersuche.reserve(m_pDoc->m_aVersuche.size());
        for (CVersuch* p : m_pDoc->m_aVersuche)
            if (p)
                aVersuche.push_back(p);
    }
    const size_t nVersuche = aVersuche.size();
    const std::array<int, 4> sort = {m_nSortArt, m_nSortSchluessel, m_nVorSortArt, m_nVorSortSchluessel};
    // the loader has entered the keys and customers of the records it read
    CZelvoApp* pEintragen = m_pDoc && !m_pDoc->m_bSchluesselEingetragen ? ZelvoApp() : nullptr;

    // Row texts and sort keys as the start took them while the store was read; where those
    // are not of exactly these records and this sort, taken here in one pass in file order
    // that also registers each record (a customer named twice keeps the name of its last one).
    CListenVorbau* pVorbau = std::exchange(m_pVorbau, nullptr);
    // Lives until the end of the method, because pVorbau may point into it and is still needed for
    // the sort near the end.
    std::optional<CListenVorbau> vorbauHier;
    // The rows prepared at the start are dropped in three cases: there are none, the records still
    // have to be registered (the pass below does both at once), or they were made for other
    // records or another sort.
    if (!pVorbau || pEintragen || !pVorbau->Gilt(aVersuche, sort)) {
        pVorbau = &vorbauHier.emplace(sort);
        pVorbau->Angekuendigt(nVersuche);
        std::map<std::string, std::string> leer; // stands in for the maps without an application
        // Without an application, or with the keys already entered, the inserters are bound to the
        // empty map and Registriere is not called, so the application's maps stay untouched.
        CMengenEinfueger pruefnummern(pEintragen ? pEintragen->m_mapPruefnummern : leer);
        CMengenEinfueger ids(pEintragen ? pEintragen->m_mapVersuchIDs : leer);
        CMengenEinfueger kunden(pEintragen ? pEintragen->m_mapKunden : leer);
        constexpr int aFelder[] = {0, 1, 7, 25, 30};
        for (size_t i = 0; i < nVersuche; ++i) {
            HoleVorab(i, nVersuche, [&aVersuche](size_t k) { return aVersuche[k]; }, aFelder);
            pVorbau->Satz(*aVersuche[i]);
            if (pEintragen)
                Registriere(*aVersuche[i], pruefnummern, ids, kunden);
        }
    }
    // Handed over in file order, the order in which the sort keys were taken; sorting follows
    // further down.
    m_pListe->Modell()->SetzeZeilen(pVorbau->NimmZeilen(aVersuche));
    // the test numbers whole, whatever width was stored (a number may have grown a digit)
    m_pListe->ErweitereSpalteFuerTexte(0, 0, m_pListe->GetItemCount());

    // The map holds the customers named in the records by now. The file is read into the same map
    // and the result written back, so reading has to come before writing or the file's own entries
    // would be lost.
    if (CZelvoApp* pApp = ZelvoApp()) {
        // the customers' file looked up once for reading it and writing it back
        const std::string kundenDatei = KundenDateiPfad();
        ::LeseKundenDatei(kundenDatei, pApp->m_mapKunden);
        ::SchreibeKundenDatei(kundenDatei, pApp->m_mapKunden);
    }

    pVorbau->Sortiere(*m_pListe->Modell());

    if (CZelvoWinApp* pApp = ZelvoWinApp())
        SetzeSplashFertig(pApp->m_pSplash.get());
    // Drops the pointers, not the records: those live on in the rows. From here on the document's
    // vector is filled only while Speichern runs.
    if (m_pDoc)
        m_pDoc->m_aVersuche.clear();
}

void CForm1View::LeseKundenDatei()
{
    if (ZelvoApp())
        ::LeseKundenDatei(KundenDateiPfad(), ZelvoApp()->m_mapKunden);
}

std::vector<CVersuch*> CForm1View::ListenVersuche() const
{
    // Gives the records in the order of the rows, which is also the order Speichern hands to the
    // database. Rows without a record are left out.
    std::vector<CVersuch*> aVersuche;
    const CTestListeModell* pModell = m_pListe->Modell();
    aVersuche.reserve(size_t(pModell->GetAnzahl()));
    for (int z = 0; z < pModell->GetAnzahl(); ++z)
        if (CVersuch* p = pModell->GetVersuch(z))
            aVersuche.push_back(p);
    return aVersuche;
}

// Returns true without writing when the rows match what was last saved and the data file is still
// there. Without a document or an application object it falls through to Speichern, which then
// returns false.
bool CForm1View::SpeichereAenderungen()
{
    // data.db deleted while the program ran (a sync tool, a user) holds nothing: written anew,
    // so the next start finds it
    if (m_pDoc && ZelvoApp() && m_pDoc->IstGespeichert(ListenVersuche()) &&
        DateiExistiert(PfadVerbinden(Einstellungen().m_strDatenpfad, DATENBANK_DATEI)))
        return true;
    return Speichern();
}

bool CForm1View::Speichern()
{
    if (!m_pDoc || !ZelvoApp())
        return false;
    std::vector<CVersuch*>& aVersuche = m_pDoc->m_aVersuche;
    // Lends the records to the document for the save. The vector is cleared afterwards on success
    // and on failure alike, so the list stays the one holder.
    aVersuche = ListenVersuche();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string ordner = Einstellungen().m_strDatenpfad;
    const bool bOk = SpeichereDatenbank(aVersuche, ordner);
    // Noted only after a successful write; after a failure the next SpeichereAenderungen still
    // finds unsaved changes and tries again.
    if (bOk)
        m_pDoc->MerkeGespeichert(aVersuche);
    aVersuche.clear();
    // Before the message box, which would otherwise come up under the wait cursor.
    QGuiApplication::restoreOverrideCursor();
    if (!bOk)
        PfadMeldung(IDS_SPEICHERN_FEHLGESCHLAGEN,
                    "Die Prüfungen konnten nicht gespeichert werden!\n"
                    "Die Datei '%s' ließ sich nicht schreiben.\n"
                    "Die Änderungen sind noch nicht gespeichert; sie bleiben im Programm erhalten "
                    "und werden beim nächsten Speichern geschrieben.",
                    PfadVerbinden(ordner, "data.db"), MB_OK | MB_ICONERROR, this);
    return bOk;
}

// ---------------------------------------------------------------------------------------
// Timers and selection

void CForm1View::StarteTimer(UINT nID)
{
    // Starting a timer that already runs sets its time back to the beginning; an id other than
    // these two does nothing.
    if (nID == TIMER_AUSWAHL)
        m_timerAuswahl.start();
    else if (nID == TIMER_STATUSSORTIERUNG)
        m_timerStatusSortierung.start();
}

void CForm1View::KillTimer(UINT nID)
{
    if (nID == TIMER_AUSWAHL)
        m_timerAuswahl.stop();
    else if (nID == TIMER_STATUSSORTIERUNG)
        m_timerStatusSortierung.stop();
}

bool CForm1View::IstTimerAktiv(UINT nID) const
{
    if (nID == TIMER_AUSWAHL)
        return m_timerAuswahl.isActive();
    if (nID == TIMER_STATUSSORTIERUNG)
        return m_timerStatusSortierung.isActive();
    return false;
}

void CForm1View::OnItemChangedListe()
{
    if (m_bZerstoert)
        return;
    // One evaluation per burst of change notifications.
    if (m_nAuswahlTimer == 0) {
        // A nonzero m_nAuswahlTimer means an evaluation is pending. Selecting 500 rows may report
        // 500 changes: the first starts the timer, the rest neither start it again nor push it
        // back.
        StarteTimer(TIMER_AUSWAHL);
        m_nAuswahlTimer = TIMER_AUSWAHL;
    }
}

void CForm1View::OnTimer(UINT nIDEvent)
{
    if (m_nAuswahlTimer != 0 && nIDEvent == m_nAuswahlTimer) {
        KillTimer(m_nAuswahlTimer);
        // Cleared before the evaluation, so a change reported while it runs can start a new timer
        // instead of being taken for part of the old burst.
        m_nAuswahlTimer = 0;
        AuswahlAuswerten();
    } else if (nIDEvent == TIMER_STATUSSORTIERUNG) {
        KillTimer(TIMER_STATUSSORTIERUNG);
        const int nWahl = WaehleStatusSortierung();
        // A negative answer means no choice was made: the sort stays as it is. The arrow is set
        // again below in either case, so the header shows the sort in force.
        if (nWahl >= 0) {
            CMomentBitteZeit bitte;
            Sortiere(2, nWahl);
        }
        ZeigeSortierrichtung();
    }
    AktualisiereStatusAnzeige();
    // Gives the keyboard back to the list. AktualisiereAuswahlSofort does the same evaluation but
    // leaves the focus where it is.
    m_pListe->setFocus();
}

void CForm1View::AktualisiereAuswahlSofort()
{
    if (m_bZerstoert)
        return;
    // The work a waiting timer would do is done right here, so the timer is cancelled and the
    // selection is not evaluated twice.
    if (m_nAuswahlTimer != 0) {
        KillTimer(m_nAuswahlTimer);
        m_nAuswahlTimer = 0;
    }
    AuswahlAuswerten();
    AktualisiereStatusAnzeige();
}

void CForm1View::AuswahlAuswerten()
{
    const CTestListeModell* pModell = m_pListe->Modell();
    const int nZeilen = pModell->GetAnzahl();
    const std::vector<int> aAuswahl = m_pListe->GetAusgewaehlteZeilen();
    const int n = int(aAuswahl.size());
    // One flag per row, so the loop below needs no search: with 10000 rows and 5000 selected that
    // is 10000 look-ups instead of millions of comparisons.
    std::vector<char> aIstAusgewaehlt(size_t(nZeilen), 0);
    for (int z : aAuswahl)
        aIstAusgewaehlt[size_t(z)] = 1;

    for (int z = 0; z < nZeilen; ++z) {
        CVersuch* pVersuch = pModell->GetVersuch(z);
        if (pVersuch && !aIstAusgewaehlt[size_t(z)])
            pVersuch->m_bAusgewaehlt = false;
    }
    const bool bGleich = IstMaterialstatistikMoeglich();

    std::string auswahlText;
    // The mark, the text and the choice of list belong to a single selected test. With several
    // rows the selected ones keep the mark they had, and the test-type list shown last stays.
    if (n == 1) {
        CVersuch* pVersuch = pModell->GetVersuch(aAuswahl[0]);
        if (pVersuch) {
            pVersuch->m_bAusgewaehlt = true;
            auswahlText = pVersuch->GetFeldTeil(1, 0) + "        " + pVersuch->GetFeldTeil(18, 0);
            // the standard in brackets, where there is one
            const std::string vorschrift = AnsiTrim(pVersuch->GetFeldTeil(18, 1));
            if (!vorschrift.empty())
                auswahlText += " (" + vorschrift + ")";
            // Has to come before FuelleVersuchsarten, so the entries are set active in the list
            // that fits this test. It refills only when the kind of list changes.
            m_pVersuchsarten->SetGleisschotter(pVersuch->HatEingebauteMaterialDef(), pVersuch->IstBkRkRcMaterial());
        }
    }
    // With three rows selected this reads "Markiert: 3"; only a single selection adds the test's
    // own texts and, in brackets, the standard.
    SetzeStatusText(TranslateMsg(5170, "Markiert") + ": " + ZahlText(n) + "     " + auswahlText);

    FuelleVersuchsarten(n);

    if (n == 1) {
        EnableButton(IDC_ZEITRAUMSTATISTIK, true);
        EnableButton(IDC_MATERIALSTATISTIK, true);
    } else {
        EnableButton(IDC_MATERIALSTATISTIK, bGleich);
    }
    // Same limits as the rule EinsBisZwanzig: 20 rows still allow it, 21 do not.
    EnableButton(IDC_MISCHMODUL, n >= 1 && n <= 20);
    EnableButton(IDC_LOESCHEN, n >= 1);
    m_pListe->viewport()->update();
    // Last, because the rules of the commands look at the selection and the records as they were
    // just set.
    BefehlsRegister().AktualisiereZustaende();
}

bool CForm1View::HatButtonHandler(int nID) const
{
    // Either source is enough, and an empty function counts as none in both. Which of the two
    // comes first matters only at the click.
    if (const SAnsichtsBefehl* pBefehl = FindeAnsichtsBefehl(UINT(nID)); pBefehl && pBefehl->handler)
        return true;
    const auto it = Hooks().mapButtons.find(nID);
    return it != Hooks().mapButtons.end() && it->second;
}

void CForm1View::EnableButton(int nID, bool bEnable)
{
    // The commands of a button come with the parts that fill its handler.
    EnableDlgItem(nID, bEnable && HatButtonHandler(nID) ? TRUE : FALSE);
}

bool CForm1View::IstVersuchsartAktivFuerAuswahl(const std::string& key) const
{
    // Answers for the focused row and asks the selection only whether it holds more than one row.
    // With nothing selected the focused test still counts.
    if (m_pListe->GetAnzahlAusgewaehlt() > 1)
        return false;
    const CVersuch* pVersuch = GetVersuch(m_pListe->GetFokusZeile());
    return pVersuch && pVersuch->IstVersuchsartAktiv(key);
}

void CForm1View::FuelleVersuchsarten(int nAusgewaehlt)
{
    for (const char* key : g_aVersuchsarten) {
        // The count is tested here as well, since with no row selected the focused test would
        // still report its types as active.
        if (nAusgewaehlt == 1)
            m_pVersuchsarten->SetAktiv(key, IstVersuchsartAktivFuerAuswahl(key));
        else
            m_pVersuchsarten->SetAktiv(key, false);
    }
    if (nAusgewaehlt == 1) {
        EnableButton(IDC_ZEITRAUMSTATISTIK, true);
        EnableButton(IDC_MATERIALSTATISTIK, true);
    }
    EnableButton(IDC_MISCHMODUL, nAusgewaehlt >= 1 && nAusgewaehlt <= 20);
    EnableButton(IDC_LOESCHEN, nAusgewaehlt > 0);
    // each test starts with its list from the top, "Grunddaten" first
    m_pVersuchsarten->scrollToTop();
    m_pVersuchsarten->viewport()->update();
}

void CForm1View::AktualisiereStatusAnzeige()
{
    const CVersuch* pVersuch = GetVersuch(m_pListe->GetFokusZeile());
    if (!pVersuch)
        return;
    // Statuses of the test shown before must go, or its boxes would stay for types that the new
    // one does not list. Without a focused record the method returns earlier and keeps the old
    // ones.
    m_pVersuchsarten->LoescheStatus();
    const std::string liste = pVersuch->GetStatusliste();
    // The list is a row of bracketed groups: "[A:0][B:2]" gives SetStatus("A:0") and then
    // SetStatus("B:2"). The first empty group ends the loop, so groups behind a "[]" would not be
    // reached.
    for (int i = 0;; ++i) {
        const std::string gruppe = StrGetGeklammert(liste, "[", "]", i);
        if (gruppe.empty())
            break;
        m_pVersuchsarten->SetStatus(gruppe);
    }
    m_pVersuchsarten->viewport()->update();
}

// Finds the one test a command should work on. *pZeile is -1 whenever the result is null, which
// includes the time while the sieve program is active.
CVersuch* CForm1View::GetFokusVersuch(int* pZeile)
{
    if (pZeile)
        *pZeile = -1;
    if (SiebprogrammAktiv())
        return nullptr;
    int nZeile = m_pListe->GetFokusZeile();
    if (nZeile < 0)
        return nullptr;
    const std::vector<int> aAuswahl = m_pListe->GetAusgewaehlteZeilen();
    // With several rows selected and the focus outside them the first selected row counts: focus 7
    // and selection {2, 4} give row 2. With a single selected row the focus decides alone.
    if (aAuswahl.size() > 1 && std::find(aAuswahl.begin(), aAuswahl.end(), nZeile) == aAuswahl.end())
        nZeile = aAuswahl.front();
    CVersuch* pVersuch = GetVersuch(nZeile);
    if (pVersuch && pZeile)
        *pZeile = nZeile;
    return pVersuch;
}

void CForm1View::SetzeStatusText(const std::string& text)
{
    m_strStatusText = text;
    if (CMainFrame* pFrame = HauptFenster())
        pFrame->SetzeStatusText(0, text);
}

void CForm1View::SpracheGewechselt()
{
    // The captions are rebuilt first; FuelleNeu then puts them into the widget without changing
    // which of the two lists is shown.
    m_pVersuchsarten->InitListen();
    m_pVersuchsarten->FuelleNeu();
    // the status bar's "Markiert" and the boxes in the new language at once
    AktualisiereAuswahlSofort();
}

// ---------------------------------------------------------------------------------------
// Placement and painting

void CForm1View::OrdneSteuerelementeAn()
{
    // A resize can arrive before the controls exist; OnInitialUpdate calls this again once they
    // do.
    if (!IstErzeugt() || !m_pListe)
        return;
    const QRect client = rect();
    // The list starts beside the column of buttons while the panel is open, otherwise beside the
    // small "<" button.
    QWidget* pAnker = GetDlgItem(m_bPanel ? IDC_NEUE_PRUEFNUMMER : IDC_PANEL);
    if (!pAnker)
        return;
    // QRect::right() is the last pixel inside, so one more is the first free one: an anchor at 20
    // with width 130 has right() 149 and gives x = 150.
    const int x = pAnker->geometry().right() + 1;
    int y = 5;
    QWidget* pCheck = GetDlgItem(IDC_DATENSICHERUNG_CHECK);
    QWidget* pText = GetDlgItem(IDC_DATENSICHERUNG_TEXT);
    const bool bHinweis = ZelvoApp() && Einstellungen().m_bNoDatasaveInfo == 0;
    if (pCheck) {
        // With the reminder showing, the list begins below the anchor button to leave it a line of
        // its own; otherwise it begins at 5.
        if (bHinweis)
            y = pAnker->geometry().bottom() + 1;
        const QSize groesse = pCheck->size();
        pCheck->move(client.right() + 1 - 10 - groesse.width(), pCheck->y());
        if (pText)
            pText->move(pCheck->x() - 7 - pText->width(), pText->y());
        pCheck->setVisible(bHinweis);
        if (pText)
            pText->setVisible(bHinweis);
    }
    // Leaves 5 pixels on each side: with x = 150 and a client width of 800 the list starts at 155
    // and is 640 wide, which ends it at 795.
    m_pListe->setGeometry(x + 5, y, client.width() - x - 10, client.height() - y - 5);
    m_pListe->show();
    // the test-type list down to the form's bottom margin at most; below that it scrolls itself
    m_pVersuchsarten->SetHoechstHoehe(client.height() - m_pVersuchsarten->y() - 5);

    // The form is no fixed-size dialog: it needs only room for the buttons on the left, the
    // reminder, a usable list and three entries of the test-type list, so a small screen
    // (1024 x 600) can take the window. The frame scrolls the view where even that does not fit.
    constexpr int kListeBreite = 200, kListeHoehe = 100;
    int breite = x + 5 + kListeBreite + 5;
    int hoehe = y + kListeHoehe + 5;
    for (const auto& item : GetDlgItems()) {
        // The controls left out adapt to the window and must not hold it open. isVisibleTo also
        // counts controls before the window itself is shown, where isVisible would say no to all
        // of them.
        if (!item.pWidget || item.nID == IDC_TESTLISTE || item.nID == IDC_DATENSICHERUNG_CHECK ||
            item.nID == IDC_DATENSICHERUNG_TEXT || !item.pWidget->isVisibleTo(this))
            continue;
        // The test-type list counts with its least height and not its present one; else a window
        // once made tall could not be made smaller again.
        const int nHoehe =
            item.nID == IDC_VERSUCHSARTEN ? m_pVersuchsarten->MindestHoehe() : item.pWidget->height();
        hoehe = std::max(hoehe, item.pWidget->y() + nHoehe + 5);
    }
    if (bHinweis && pCheck && pText)
        breite = std::max(breite, x + 5 + pText->width() + 7 + pCheck->width() + 10);
    // Set only when it changes, because a new minimum can resize the view and so lead straight
    // back into this method.
    if (minimumSize() != QSize(breite, hoehe))
        setMinimumSize(breite, hoehe);
}

void CForm1View::resizeEvent(QResizeEvent* pEvent)
{
    CqxFormView::resizeEvent(pEvent);
    OrdneSteuerelementeAn();
}

void CForm1View::paintEvent(QPaintEvent*)
{
    // Fills the whole area itself, since the constructor switched the automatic background off.
    QPainter p(this);
    p.fillRect(rect(),
               QColor(GetRValue(m_brushHintergrund), GetGValue(m_brushHintergrund), GetBValue(m_brushHintergrund)));
}

// ---------------------------------------------------------------------------------------

std::string CForm1View::GetText(int nZeile, int nSpalte) const
{
    return std::string(m_pListe->Modell()->GetText(nZeile, nSpalte));
}

int CForm1View::GetAnzahlZeilen() const
{
    return m_pListe->GetItemCount();
}

CVersuch* CForm1View::GetVersuch(int nZeile) const
{
    return m_pListe->GetVersuch(nZeile);
}

std::vector<int> CForm1View::GetAusgewaehlteZeilen() const
{
    return m_pListe->GetAusgewaehlteZeilen();
}
