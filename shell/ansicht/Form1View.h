#pragma once
// The main view: every test of the plant as one row of the test list, the test-type list of
// the selected test beside it, the button panel and the backup reminder. While the program
// runs the rows own the records; the list is the working set that the commands change in
// memory and that SpeichereAlleVersuche writes back as data.db.
#include "records/Datenbank.h"
#include "records/QxDialog.h"
#include "reports/DruckSeite.h"
#include "shell/ansicht/AnzeigeBemerkungDlg.h"
#include "shell/ansicht/Hauptansicht.h"

#include <QTimer>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;
class CZelvoDoc;
class CExListCtrl;
class CButtonListbox;
class CQxButton;
class CForm1View;
class CListenVorbau;
class QPagedPaintDevice;

// One print or preview run, as the print hooks see it: pages from 1, the range chosen in
// the print dialog (m_nToPage 0: to the last page) and the page being printed.
struct CPrintInfo {
    bool m_bPreview = false;
    bool m_bDirect = false; // printed without the print dialog
    int m_nMinPage = 1;
    int m_nMaxPage = 0;
    int m_nFromPage = 1;
    int m_nToPage = 0;
    int m_nCurPage = 1;
    void SetMaxPage(int n) { m_nMaxPage = n; }
};

// Direction toggle of column clicks: 0 or 100, shared by all columns, 0 at program start.
extern int g_nSortRichtung;

// Control ids of form 523.
constexpr int IDC_TESTLISTE = 101;
constexpr int IDC_NEUE_PRUEFNUMMER = 1003;
constexpr int IDC_LOESCHEN = 1004;
constexpr int IDC_PANEL = 1031;
constexpr int IDC_ZEITRAUMSTATISTIK = 1034;
constexpr int IDC_MATERIALSTATISTIK = 1035;
constexpr int IDC_MISCHMODUL = 1036;
constexpr int IDC_ZUGEHOERIGE = 1039;
constexpr int IDC_VERSUCHSARTEN = 1268;
constexpr int IDC_DATENSICHERUNG_CHECK = 1581;
constexpr int IDC_DATENSICHERUNG_TEXT = 1554;

// Timers of the view.
constexpr UINT TIMER_AUSWAHL = 3;
constexpr UINT TIMER_STATUSSORTIERUNG = 77;

// What other parts of the program plug into the view: the test-type openers, the record
// editor, the context menu and the panel commands. An empty hook does nothing.
struct SForm1ViewHooks {
    // Right click on a row: the context menu at the screen point.
    std::function<void(CForm1View&, int nZeile, int x, int y)> fnKontextmenue;
    // The raw record editor: edits the text, returns IDOK to take it over.
    std::function<int(CForm1View&, std::string& text)> fnDatensatzEditor;
    // The buttons and the check box of the panel by control id (new test, delete,
    // statistics, mixtures, the panel commands). A button without handler stays disabled.
    std::map<int, std::function<void(CForm1View&)>> mapButtons;
};

class CForm1View : public CqxFormView, public CHauptansicht
{
    Q_OBJECT
public:
    static constexpr UINT IDD = 523;
    static constexpr int ANZ_SPALTEN = 17;
    static const char* const STANDARD_BREITEN;
    static const char* const STANDARD_FOLGE;

    explicit CForm1View(CZelvoDoc* pDoc, QWidget* pParent = nullptr);
    ~CForm1View() override;

    // Hooks for all views of the process (set once at start-up by the parts that fill them).
    static SForm1ViewHooks& Hooks();

    CZelvoDoc* GetDocument() const { return m_pDoc; }
    CExListCtrl* GetListe() const { return m_pListe; }
    CButtonListbox* GetVersuchsartenListe() const { return m_pVersuchsarten; }

    // --- operations other parts use ---
    void FuegeVersuchEin(int nIndex, CVersuch* pVersuch);
    void ZeileAktualisieren(int nZeile, CVersuch* pVersuch);
    void AktualisiereZeile(int nZeile);
    // Writes every row's record, in list order, as data.db. A failure is reported at once;
    // the records stay in memory, so the next save can still write them.
    bool SpeichereAlleVersuche() override { return Speichern(); }
    // The same, with its result: false when data.db could not be written.
    bool Speichern();
    // Writes data.db only when a record changed, came or went since it was last written or
    // loaded as it lies (a reordered list alone writes nothing), or when data.db is gone.
    bool SpeichereAenderungen() override;
    void LadeVersuche();
    // The rows built while the store was read, taken by the next LadeVersuche when they fit.
    void SetzeListenVorbau(CListenVorbau* pVorbau) { m_pVorbau = pVorbau; }
    void LeseKundenDatei();
    void FuelleVersuchsarten(int nAusgewaehlt);
    void AktualisiereStatusAnzeige();
    // Evaluates the selection now, as the selection timer does: the test-type list with its
    // boxes and the status bar show the state of the records at once after a change.
    void AktualisiereAuswahlSofort();
    // The sorted column's header shows the direction of the current sort.
    void ZeigeSortierrichtung();
    void OrdneSteuerelementeAn();
    // Column layout and sorting (shell/ansicht/Form1ViewSpalten.cpp).
    void WendeSpaltenLayoutAn(std::string breiten, std::string folge, BOOL bReset);
    // The default column widths, each at least as wide as its heading and a typical content
    // (test number, date) in the list's font.
    std::vector<int> StandardSpaltenbreiten() const;
    void Sortiere(int nArt, int nSchluessel);
    void SortiereListe(int nArt, int nSchluessel);
    // Rows just added take their place in the order the header shows: one stable pass of
    // the current sort, the other rows keep their order; the focused row stays in view.
    void OrdneNeueZeilenEin();
    // Marks from the keyboard (shell/ansicht/Form1ViewTasten.cpp).
    void UmschaltenMarkierung();
    void SetzeSortiermarke(int nWert);
    // The test the openers work on (focused-test rule); none while the sieve program runs.
    CVersuch* GetFokusVersuch(int* pZeile = nullptr);
    bool IstVersuchsartAktivFuerAuswahl(const std::string& key) const;
    // Material statistics: every selected test shares sieve set, operator and plant
    // (shell/statistik/Form1ViewStatistik.cpp).
    bool IstMaterialstatistikMoeglich() const;
    // --- test-type openers (shell/oeffner/Oeffner.cpp; the sieve exchange in shell/oeffner/Siebaustausch.cpp) ---
    using FOeffner = void (CForm1View::*)();
    // The opener of a key (the table of openers); nullptr while a key has none.
    static FOeffner GetOeffner(std::string_view key);
    void OeffneGrunddaten();
    void OeffneSieblinie();
    // crushed surfaces, particle shape and flakiness (shell/oeffner/OeffnerKornform.cpp)
    void OeffneBruchflaechigkeit();
    void OeffneKornform();
    void OeffneKornformGS();
    void OeffnePlattigkeit();
    void OeffnePlattigkeitGS();
    // crystallisation and grains longer than 100 mm (shell/oeffner/Oeffner.cpp)
    void OeffneKristallisationGS();
    void OeffneLaenger100();
    void OeffneLaenger100GS();
    void OeffnePetrographie();
    void OeffneAlkali();
    // the smaller side tests (shell/oeffner/OeffnerWeitere.cpp)
    void OeffneWassergehalt();
    void OeffneSandaequivalent();
    void OeffneFliesskoeffizient();
    void OeffneOrgan();
    void OeffneRohdichte();
    void OeffneReinheitGS();
    void OeffneUmweltGS();
    void OeffneWasseraufnahmeGS();
    // armourstone (shell/oeffner/OeffnerWBS.cpp)
    void OeffneWBS();
    // recycled-material composition (shell/oeffner/OeffnerRecyc.cpp)
    void OeffneZusammRecyc();
    void OeffneZusammRecycDBKG();
    // The write-back every opener shares, only after IDOK and in this order: the dialog's
    // data, the key's status with today's date, result items and lines, the row, the save.
    void SchreibeNachOk(int nZeile, CVersuch& versuch, std::string_view key, const std::string& status,
                        const std::function<void(CVersuch&)>& daten = {},
                        const std::function<void(CVersuch&)>& ergebnis = {});
    // While the sieve program has a test, changes to it refuse (message 5145): true then.
    bool PruefeSiebVersuch(const std::vector<int>& aZeilen);
    // Panel commands.
    void OnZugehoerigeAuswaehlen();
    void OnDatensicherungHinweis();
    void OnPanelUmschalten();
    // Command 10007 "Spaltenlayout zurücksetzen" (shell/ansicht/Form1ViewSpalten.cpp).
    void OnSpaltenLayoutZuruecksetzen();
    // Writes layout and sort state, deletes the rows' records, destroys the pop-up (once).
    void OnDestroy();

    // --- archive and dearchive (shell/archiv/ArchivBefehle.cpp), export and import
    // (shell/archiv/TransferBefehle.cpp) ---
    void OnArchivieren();
    // Archives the months in order, in one pass over the list.
    void ArchiviereMonate(const std::vector<std::string>& aMonate, std::vector<std::string>& aErgebnis);
    void OnDearchivieren();
    // The months in order, the save, then the files go; false (told) when nothing was dearchived.
    bool DearchiviereMonate(const std::vector<std::string>& aMonate, std::vector<std::string>& aErgebnis);
    void OnExportieren();
    void OnImportieren();
    // One test from its record text as row 0.
    bool LeseVersuchAusText(const std::string& text);
    // Takes the records over as new rows at the top in one step (the first becomes row 0) and
    // registers their ids, test numbers and customers.
    void FuegeVersucheObenEin(std::vector<CVersuch*> aVersuche);
    // Removes the rows and deletes their records in one step; their ids are forgotten, their
    // test numbers stay registered.
    void LoescheZeilen(const std::vector<int>& aZeilen);

    // New test, material reassignment, duplicate (shell/neu/NeuBefehle.cpp).
    void OnNeuePruefnummer();
    void OnMaterialNeuZuordnen();
    void OnDuplizieren();
    // Mixture module (button 1036) and mixture management (9004) (shell/neu/Mischmodul.cpp).
    void OnMischmodul();
    void OnMischungsverwaltung();
    // Orders the material lines by their keys (size classes "lower/upper" by both sizes).
    static void SortiereMischungsanteile(std::vector<std::string>& aSchluessel, std::vector<std::string>& aZeilen);

    // --- administration commands (shell/ansicht/Form1ViewVerwaltung.cpp) ---
    void OnLoeschen();
    void OnAlleSpeichern();
    void OnMaterialdefinitionen();
    void OnKundenverwaltung();
    void OnMaterialdefinitionExtrahieren();

    // --- printing (shell/ansicht/Form1ViewDrucken.cpp) ---
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // The pages of the selected rows in list order; LoescheDruckseiten empties the array.
    // The selected tests' sheets; the numbers of tests with none are added to *pOhneSeiten,
    // one per line.
    void ErzeugeDruckseiten(std::string* pOhneSeiten);
    void LoescheDruckseiten();
    BOOL OnPreparePrinting(CPrintInfo& info);
    void OnBeginPrinting(QPagedPaintDevice& geraet, CPrintInfo& info);
    void OnPrint(CDC* pDC, CPrintInfo& info);
    void OnEndPrinting(CPrintInfo& info);
    // The page loop on any paged device (printer, preview, PDF writer): begin, then the
    // pages from info's first to its last page, one DC in 0.01 mm per page. The number of
    // pages drawn.
    int DruckeSeiten(QPagedPaintDevice& geraet, CPrintInfo& info);
    bool SchliesseVorschau() override;
    std::vector<std::unique_ptr<CDruckSeite>> m_aDruckseiten; // filled only while printing
    CRect m_rectDruck;                                       // page rectangle, 0.01 mm, y upward
    CRect m_rectDruckseiten;                                 // the area m_aDruckseiten was made for

    // --- statistics (shell/statistik/Form1ViewStatistik.cpp) ---
    void OnZeitraumstatistik();
    void OnMaterialstatistik();
    void OnStatistikverwaltung();
    void OnEinstellungenStatistiken();

    // --- the frame's view ---
    QWidget* Widget() override { return this; }
    void LeseSiebTmp() override;
    void SpracheGewechselt() override;

    // --- handlers ---
    void OnInitialUpdate() override;
    void OnTimer(UINT nIDEvent);
    void OnItemChangedListe();
    // the column click (shell/ansicht/Form1ViewSpalten.cpp)
    void OnColumnClickListe(int nSpalte);
    // keys and mouse on the list (shell/ansicht/Form1ViewTasten.cpp)
    void OnKeyDownListe(int nTaste, Qt::KeyboardModifiers mods);
    void OnDblClkListe(int nZeile);
    void OnRClickListe(int nZeile, int x, int y);
    // a click in the test-type list opens its test (shell/oeffner/Oeffner.cpp)
    void OnSelChangeVersuchsarten();

    // Texts of the list (Windows-1252).
    std::string GetText(int nZeile, int nSpalte) const;
    int GetAnzahlZeilen() const;
    CVersuch* GetVersuch(int nZeile) const;
    std::vector<int> GetAusgewaehlteZeilen() const;
    // The last text the view wrote into the status bar.
    const std::string& GetStatusText() const { return m_strStatusText; }
    bool IstTimerAktiv(UINT nID) const;

    CAnzeigeBermerkungDlg m_dlgBemerkung;
    COLORREF m_brushHintergrund;
    UINT m_nAuswahlTimer = 0;
    bool m_bPanel = true;
    int m_nSortArt = 0, m_nSortSchluessel = 0;
    int m_nVorSortArt = 0, m_nVorSortSchluessel = 0;

protected:
    // Runs the status-sort dialog; its choice (0 to 3) or -1 (shell/ansicht/Form1ViewSpalten.cpp).
    virtual int WaehleStatusSortierung();

    // Text into pane 0 of the frame's status bar.
    virtual void SetzeStatusText(const std::string& text);
    void DoDataExchange(CDataExchange* pDX) override;
    // The view's keys wherever the focus is inside it (shell/ansicht/Form1ViewTasten.cpp).
    bool eventFilter(QObject* pObjekt, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    // The records of the list rows, in list order.
    std::vector<CVersuch*> ListenVersuche() const;

    CZelvoDoc* m_pDoc;
    CListenVorbau* m_pVorbau = nullptr;
    CExListCtrl* m_pListe;
    CButtonListbox* m_pVersuchsarten;
    std::array<CQxButton*, 6> m_aButtons{};
    QTimer m_timerAuswahl;
    QTimer m_timerStatusSortierung;
    QTimer m_timerPanel; // the pause while the panel is switched
    std::string m_strStatusText;
    bool m_bZerstoert = false;
    QMetaObject::Connection m_verbindungFokus;

    void StarteTimer(UINT nID);
    void KillTimer(UINT nID);
    void AuswahlAuswerten();
    // The raw record editor on the focused test (shell/einstellungen/DatensatzEditorDlg.cpp).
    void DatensatzEditor();
    void EnableButton(int nID, bool bEnable);
    bool HatButtonHandler(int nID) const;
    std::array<std::string, ANZ_SPALTEN> ErzeugeZeilentexte(const CVersuch& versuch) const;
    void RegistriereVersuch(const CVersuch& versuch);
    // Changes every selected test and redraws its row (not while the sieve program runs;
    // shell/ansicht/Form1ViewTasten.cpp).
    void AendereAuswahl(const std::function<void(CVersuch&)>& aendere);
};

// Parsing of the stored layout (also used by the tests; shell/ansicht/Form1ViewSpalten.cpp).
namespace Form1Layout
{
// Widths of "Spaltenbreiten": the default text when shorter than 34 characters; stops at
// the first empty field.
std::vector<int> LeseBreiten(const std::string& breiten);
// Whether the text holds widths of its own (else LeseBreiten gives the defaults).
bool HatEigeneBreiten(const std::string& breiten);
// The 17 entries of "columnorder", or empty when it does not have exactly 17 parts.
std::vector<int> LeseFolge(const std::string& folge);
// "SortOrder": "%d;%d;%d;%d"; values that fail to parse keep 0.
std::array<int, 4> LeseSortOrder(const std::string& text);
} // namespace Form1Layout
