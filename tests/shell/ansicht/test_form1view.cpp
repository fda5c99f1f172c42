// The main view on a temporary data folder: loading and sorting the rows, the stored column
// layout, selection changes after the coalescing timer, the list keys and saving data.db.
#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/ListenVorbau.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

namespace
{
class CPruefView : public CForm1View
{
public:
    using CForm1View::CForm1View;
    int m_nWahl = -1;
    int m_nDialoge = 0;
    int m_nStatusTexte = 0;

protected:
    int WaehleStatusSortierung() override
    {
        ++m_nDialoge;
        return m_nWahl;
    }
    void SetzeStatusText(const std::string& text) override
    {
        ++m_nStatusTexte;
        CForm1View::SetzeStatusText(text);
    }
};

// A record of the plant with material, sieve set and side tests.
CVersuch* Pruefung(const std::string& nr, const std::string& sieb = "0.063;2;8;16;32",
                   const std::string& material = "[SDM-0001-0001]")
{
    CVersuch* p = mvtest::VersuchNr(nr, "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:0]", material);
    p->SetFeldTeil(6, 0, sieb);
    p->SetFeldTeil(1, 15, "12");
    p->SetFeldTeil(1, 16, "100");
    p->SetFeldTeil(1, 19, "K-" + nr);
    p->SetFeldTeil(1, 20, "Kunde " + nr);
    p->SetFeldTeil(18, 0, "Kies 0/32");
    p->SetFeldTeil(18, 1, "TL Gestein");
    p->SetFeldDirekt(25, "{0}{ID|x|T1}{}{}{}{[VA_KORNF|20_LE][VA_PETRO]}");
    return p;
}

class Form1ViewTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    CZelvoDoc doc;
    std::unique_ptr<CPruefView> view;
    std::vector<int> m_aGeklickt;

    void SetUp() override
    {
        g_nSortRichtung = 0;
        for (int nID : {IDC_LOESCHEN, IDC_ZEITRAUMSTATISTIK, IDC_MATERIALSTATISTIK, IDC_MISCHMODUL})
            CForm1View::Hooks().mapButtons[nID] = [this, nID](CForm1View&) { m_aGeklickt.push_back(nID); };
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(ordner.path().toStdString(), "zelvo.ini");
    }
    void TearDown() override
    {
        CForm1View::Hooks() = SForm1ViewHooks();
        g_szSprachcode.clear();
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        doc.m_aVersuche.clear();
        app.reset();
    }
    std::string Pfad(const char* datei) const { return PfadVerbinden(ordner.path().toStdString(), datei); }
    void Starte(std::vector<CVersuch*> aVersuche)
    {
        doc.m_aVersuche = std::move(aVersuche);
        view = std::make_unique<CPruefView>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
    // Saves, closes the view and starts it again on the saved data.db.
    void Neustart()
    {
        ASSERT_TRUE(view->Speichern());
        view.reset();
        std::vector<CVersuch*> a;
        ASSERT_TRUE(LadeDatenbank(a, ordner.path().toStdString()));
        Starte(a);
    }
    std::vector<std::string> Nummern() const
    {
        std::vector<std::string> a;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            a.push_back(view->GetText(z, 0));
        return a;
    }
    void WarteAufAuswahl()
    {
        QElapsedTimer t;
        t.start();
        while (view->m_nAuswahlTimer != 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(view->m_nAuswahlTimer, 0u);
    }
    void Waehle(std::initializer_list<int> zeilen)
    {
        view->GetListe()->clearSelection();
        for (int z : zeilen)
            view->GetListe()->SetAuswahl(z, true);
        if (zeilen.size())
            view->GetListe()->SetFokusZeile(*zeilen.begin());
    }
    std::string Layout(const char* schluessel) const
    {
        return GetPrivateProfileString("Layout", schluessel, "-", app->m_einstellungen.m_strIniPfad);
    }
};
} // namespace

TEST_F(Form1ViewTest, ErsterStartOhneProfil)
{
    SchreibeDatei(Pfad("kunden.dat"), "VERSION=001\r\nDATA_START\r\n~K-alt$~Altkunde$\r\nDATA_STOP\r\n");
    CVersuch* trocken = Pruefung("P-1");
    CVersuch* nass = Pruefung("P-2");
    trocken->SetFeldTeil(7, 2, "1");
    nass->SetFeldTeil(7, 2, "0");
    Starte({Pruefung("P-3"), trocken, nass});
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-1", "P-2", "P-3"}));
    // Column 16: the sieving mode.
    EXPECT_EQ(view->GetText(0, 16), "Trocken");
    EXPECT_EQ(view->GetText(1, 16), "Nass");
    EXPECT_EQ(view->GetText(2, 16), "");
    EXPECT_TRUE(doc.m_aVersuche.empty()); // the rows own the records now
    const std::vector<int> standard = view->StandardSpaltenbreiten();
    std::string standardText;
    for (int c = 0; c < 17; ++c) {
        EXPECT_EQ(view->GetListe()->GetSpaltenbreite(c), standard[size_t(c)]);
        standardText += std::to_string(standard[size_t(c)]) + ";";
    }
    EXPECT_EQ(view->GetListe()->GetSpaltenfolge(), Form1Layout::LeseFolge(CForm1View::STANDARD_FOLGE));
    EXPECT_EQ(view->GetListe()->Modell()->GetSpaltenTitel(5), "Vorschrift");
    EXPECT_EQ(app->m_mapPruefnummern.count("P-2"), 1u);
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-P-2"), 1u);
    EXPECT_EQ(app->m_mapKunden["K-P-1"], "Kunde P-1");

    // kunden.dat keeps its customers and gains those of the records.
    std::string kunden;
    ASSERT_TRUE(LeseDatei(Pfad("kunden.dat"), kunden));
    EXPECT_NE(kunden.find("~K-alt$~Altkunde$"), std::string::npos);
    EXPECT_NE(kunden.find("~K-P-3$~Kunde P-3$"), std::string::npos);

    view.reset(); // closing the view stores layout and sort state
    EXPECT_EQ(Layout("Spaltenbreiten"), standardText);
    EXPECT_EQ(Layout("columnorder"), "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16");
    EXPECT_EQ(Layout("SortOrder"), "0;0;0;0");
}

// The start sorts by column 0 and then by the stored earlier and current sort, taking its keys
// while the rows are built: the same order as running those passes one after the other.
TEST_F(Form1ViewTest, StartSortiertWieDieEinzelnenDurchgaenge)
{
    auto versuche = [] {
        const char* material[] = {"kies", "Kies", "Sand", "sand", "KIES", "\xC4sche", "\xE4sche"};
        std::vector<CVersuch*> a;
        for (int i = 0; i < 14; ++i) {
            CVersuch* p = Pruefung("P-" + std::to_string(i % 5));
            std::string zeile = p->GetFeld(30);
            StrSetFeld(zeile, '|', 4, material[i % 7]);
            StrSetFeld(zeile, '|', 7, "Z" + std::to_string(100 + i)); // tells the rows apart
            StrSetFeld(zeile, '|', 10, i % 2 ? "2024-01-02" : "2023-12-31");
            p->SetFeldDirekt(30, zeile);
            p->SetFeldTeil(7, 2, i % 3 == 0 ? "0" : (i % 3 == 1 ? "1" : ""));
            p->SetFeldTeil(1, 4, i % 4 ? "1" : "0");
            a.push_back(p);
        }
        return a;
    };
    auto reihenfolge = [this] {
        std::vector<std::string> a;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            a.push_back(view->GetText(z, 7));
        return a;
    };
    auto alleTexte = [this] {
        std::vector<std::vector<std::string>> a(size_t(view->GetAnzahlZeilen()));
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            for (int c = 0; c < CForm1View::ANZ_SPALTEN; ++c)
                a[size_t(z)].push_back(view->GetText(z, c));
        return a;
    };
    const char* faelle[] = {"1;4;1;10", "1;104;1;110", "1;16;1;4",  "1;116;1;104", "2;1;1;4",   "1;4;2;0",
                            "2;3;2;1",  "1;4;1;104",   "1;0;1;100", "1;20;1;4",    "0;10;0;10", "1;110;0;0"};
    for (const char* sortOrder : faelle) {
        view.reset();
        WritePrivateProfileString("Layout", "SortOrder", sortOrder, app->m_einstellungen.m_strIniPfad);
        Starte(versuche());
        const std::vector<std::string> ist = reihenfolge();

        view.reset();
        WritePrivateProfileString("Layout", "SortOrder", "0;0;0;0", app->m_einstellungen.m_strIniPfad);
        Starte(versuche());
        const std::array<int, 4> s = Form1Layout::LeseSortOrder(sortOrder);
        view->SortiereListe(1, 0);
        view->SortiereListe(s[2], s[3]);
        view->SortiereListe(s[0], s[1]);
        EXPECT_EQ(ist, reihenfolge()) << sortOrder;

        // The program's start: rows and sort keys taken while data.db is read, test numbers
        // and record ids filled on a second thread. The same rows; where the rows were taken
        // for another sort, the view builds its own.
        view.reset();
        {
            std::vector<CVersuch*> a = versuche();
            ASSERT_TRUE(SchreibeDatenbankDatei(a, Pfad("data.db")));
            for (CVersuch* p : a)
                delete p;
        }
        WritePrivateProfileString("Layout", "SortOrder", sortOrder, app->m_einstellungen.m_strIniPfad);
        std::vector<CVersuch*> a;
        ASSERT_TRUE(LadeDatenbank(a, ordner.path().toStdString()));
        Starte(a);
        const std::vector<std::vector<std::string>> alle = alleTexte();
        view.reset();
        for (const char* vorbauSort : {sortOrder, "1;3;1;2"}) {
            app->m_mapPruefnummern.clear();
            app->m_mapVersuchIDs.clear();
            CZelvoDoc geladen;
            CListenVorbau vorbau(Form1Layout::LeseSortOrder(vorbauSort));
            geladen.m_pMitleser = &vorbau;
            geladen.m_bSchluesselNebenher = true;
            ASSERT_TRUE(geladen.OnNewDocument());
            geladen.m_pMitleser = nullptr;
            view = std::make_unique<CPruefView>(&geladen);
            view->resize(1200, 700);
            view->SetzeListenVorbau(&vorbau);
            ASSERT_TRUE(view->Create());
            geladen.WarteAufSchluessel();
            EXPECT_EQ(alleTexte(), alle) << sortOrder << " " << vorbauSort;
            EXPECT_EQ(app->m_mapPruefnummern.size(), 5u);
            EXPECT_EQ(app->m_mapVersuchIDs.size(), 5u);
            EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-P-4"), 1u);
            view.reset();
        }
    }
}

TEST_F(Form1ViewTest, GespeichertesSpaltenLayout)
{
    struct SFall {
        const char* breiten;
        const char* folge;
        std::vector<int> erwarteteBreiten; // of the first columns
        std::vector<int> erwarteteFolge;
    };
    const std::vector<int> standardFolge = Form1Layout::LeseFolge(CForm1View::STANDARD_FOLGE);
    const std::vector<int> getauscht = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const SFall faelle[] = {
        // Shorter than 34 characters: the default widths.
        {"10;20;30", "1;0;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", {}, getauscht},
        // Fewer fields, but long enough: only those columns; the order needs 17 parts.
        {"100;110;120;130;140;150;160;170;180;",
         "0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15",
         {100, 110, 120, 130, 140, 150, 160, 170, 180},
         standardFolge},
        // Twenty widths: the three beyond the columns are ignored; a broken order too. The
        // test numbers need more than 1 (-1: as wide as "P-1" needs).
        {"1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;",
         "0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0",
         {-1, 2, 3, 4},
         standardFolge},
        // Text that is no number gives width 0 (a hidden column, which stays hidden).
        {"abc;50;50;50;50;50;50;50;50;50;50;50;50;50;50;50;50;", "x", {0, 50}, standardFolge},
    };
    for (const SFall& f : faelle) {
        WritePrivateProfileString("Layout", "Spaltenbreiten", f.breiten, app->m_einstellungen.m_strIniPfad);
        WritePrivateProfileString("Layout", "columnorder", f.folge, app->m_einstellungen.m_strIniPfad);
        Starte({Pruefung("P-1")});
        const std::vector<int> erwartet = f.erwarteteBreiten.empty() ? view->StandardSpaltenbreiten() : f.erwarteteBreiten;
        for (size_t c = 0; c < erwartet.size(); ++c)
            EXPECT_EQ(view->GetListe()->GetSpaltenbreite(int(c)),
                      erwartet[c] < 0 ? view->GetListe()->ZellenBreite("P-1") : erwartet[c])
                << f.breiten << " " << c;
        EXPECT_EQ(view->GetListe()->GetSpaltenfolge(), f.erwarteteFolge) << f.folge;
        view.reset();
    }
    // "Spaltenlayout zurücksetzen": default widths and order, list by column 0.
    WritePrivateProfileString("Layout", "Spaltenbreiten", "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;",
                              app->m_einstellungen.m_strIniPfad);
    WritePrivateProfileString("Layout", "columnorder", "1;0;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16",
                              app->m_einstellungen.m_strIniPfad);
    Starte({Pruefung("P-2"), Pruefung("P-1")});
    view->OnColumnClickListe(0);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2", "P-1"}));
    view->OnSpaltenLayoutZuruecksetzen();
    EXPECT_EQ(view->GetListe()->GetSpaltenbreite(4), 200);
    EXPECT_EQ(view->GetListe()->GetSpaltenfolge(), standardFolge);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-1", "P-2"}));
    EXPECT_EQ(view->m_nSortSchluessel, 100); // the sort state stays
}

TEST_F(Form1ViewTest, SpaltenklickSortiertUndMerktVorherigeSortierung)
{
    auto mit = [](const std::string& nr, const std::string& material, const std::string& kunde) {
        CVersuch* p = Pruefung(nr);
        p->SetFeldDirekt(30, nr + "||||" + material + "||" + kunde);
        return p;
    };
    Starte({mit("P-1", "b", "y"), mit("P-2", "a", "x"), mit("P-3", "b", "x"), mit("P-4", "a", "y")});

    view->OnColumnClickListe(4); // first click after start: descending
    EXPECT_EQ(view->m_nSortSchluessel, 104);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-1", "P-3", "P-2", "P-4"}));
    view->OnColumnClickListe(4); // again: ascending; the previous pair stays
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2", "P-4", "P-1", "P-3"}));
    EXPECT_EQ(view->m_nVorSortSchluessel, 0);
    view->OnColumnClickListe(6); // the direction toggle is shared: column 6 descending
    EXPECT_EQ(view->m_nSortSchluessel, 106);
    EXPECT_EQ(view->m_nVorSortSchluessel, 4);
    // Stable: within equal customers the material order of the pass before stays.
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-4", "P-1", "P-2", "P-3"}));

    // A restart sorts by column 0, then the previous pair, then the current one.
    const std::vector<std::string> vorher = Nummern();
    Neustart();
    EXPECT_EQ(Layout("SortOrder"), "1;106;1;4");
    EXPECT_EQ(Nummern(), vorher);
}

TEST_F(Form1ViewTest, StatusspalteFragtNachDerStatusSortierung)
{
    CVersuch* a = Pruefung("P-1");
    CVersuch* b = Pruefung("P-2");
    CVersuch* c = Pruefung("P-3");
    a->SetFeldTeil(1, 4, "1");
    b->SetFeldTeil(1, 4, "0");
    c->SetFeldTeil(1, 4, "1");
    c->SetFeldTeil(1, 21, "Bemerkung");
    Starte({a, b, c});

    view->m_nWahl = -1; // cancelled: nothing changes
    view->OnColumnClickListe(1);
    EXPECT_EQ(view->m_nDialoge, 0); // the dialog comes with the timer
    EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nDialoge == 1; }));
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-1", "P-2", "P-3"}));
    EXPECT_EQ(view->m_nSortArt, 0);

    view->m_nWahl = 1; // tests excluded from statistics first
    view->OnColumnClickListe(1);
    EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nDialoge == 2; }));
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-2", "P-1", "P-3"}));
    EXPECT_EQ(view->m_nSortArt, 2);
    EXPECT_EQ(view->m_nSortSchluessel, 1);

    view->m_nWahl = 3; // tests with a remark first
    view->OnColumnClickListe(1);
    EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nDialoge == 3; }));
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"P-3", "P-2", "P-1"}));
    EXPECT_EQ(view->m_nVorSortArt, 2);
    EXPECT_EQ(view->m_nVorSortSchluessel, 1);
}

TEST_F(Form1ViewTest, AuswahlNachDemTimer)
{
    Starte({Pruefung("P-1"), Pruefung("P-2"), Pruefung("P-3", "0.063;1;4"),
            Pruefung("P-4", "0.063;2;8;16;32", "[SDM-DBDBDB-GS-0001]"),
            Pruefung("P-5", "0.063;2;8;16;32", "[SDM-DBDBDB-RC-0201]")});
    CButtonListbox* pLb = view->GetVersuchsartenListe();
    WarteAufAuswahl();
    const int nVorher = view->m_nStatusTexte;

    Waehle({0});
    EXPECT_EQ(view->m_nAuswahlTimer, TIMER_AUSWAHL);
    EXPECT_EQ(view->m_nStatusTexte, nVorher); // nothing before the timer
    WarteAufAuswahl();
    EXPECT_EQ(view->m_nStatusTexte, nVorher + 1); // one evaluation for the whole burst
    EXPECT_EQ(view->GetStatusText(), "Markiert: 1     P-1        Kies 0/32 (TL Gestein)");
    EXPECT_TRUE(view->GetVersuch(0)->m_bAusgewaehlt);
    EXPECT_FALSE(pLb->IstGleisschotter());
    EXPECT_TRUE(pLb->m_mapAktiv.count("VA_GRUND"));
    EXPECT_TRUE(pLb->m_mapAktiv.count("VA_SIEBL"));
    EXPECT_TRUE(pLb->m_mapAktiv.count("VA_KORNF"));
    EXPECT_TRUE(pLb->m_mapAktiv.count("VA_PETRO"));
    EXPECT_FALSE(pLb->m_mapAktiv.count("VA_BRUCH"));
    EXPECT_EQ(pLb->GetStatusWert("VA_SIEBL"), 8);
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_MATERIALSTATISTIK));
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_LOESCHEN));

    Waehle({0, 1}); // same sieve set, operator and plant
    WarteAufAuswahl();
    EXPECT_EQ(view->GetStatusText(), "Markiert: 2     ");
    EXPECT_FALSE(view->GetVersuch(1)->m_bAusgewaehlt);
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_MATERIALSTATISTIK));
    EXPECT_TRUE(pLb->m_mapAktiv.empty());
    Waehle({0, 1, 2}); // another sieve set
    WarteAufAuswahl();
    EXPECT_FALSE(view->IsDlgItemEnabled(IDC_MATERIALSTATISTIK));
    Waehle({});
    WarteAufAuswahl();
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_MATERIALSTATISTIK));
    EXPECT_FALSE(view->IsDlgItemEnabled(IDC_LOESCHEN));
    EXPECT_FALSE(view->IsDlgItemEnabled(IDC_MISCHMODUL));
    EXPECT_FALSE(view->GetVersuch(0)->m_bAusgewaehlt);

    // A built-in railway material switches to the railway list; BK, RK and RC materials
    // add the recycled-material composition. Several selected rows keep the list.
    Waehle({3});
    WarteAufAuswahl();
    EXPECT_TRUE(pLb->IstGleisschotter());
    EXPECT_EQ(pLb->GetCount(), 9);
    Waehle({4});
    WarteAufAuswahl();
    EXPECT_EQ(pLb->GetCount(), 10);
    EXPECT_EQ(pLb->GetSchluessel(9), "VA_RCZUS");
    Waehle({0, 1});
    WarteAufAuswahl();
    EXPECT_EQ(pLb->GetCount(), 10);
}

// The status bar names material and standard; a test without a standard shows no empty "()".
TEST_F(Form1ViewTest, StatusleisteOhneVorschriftOhneKlammern)
{
    Starte({Pruefung("P-1"), Pruefung("P-2"), Pruefung("P-3")});
    view->GetVersuch(1)->SetFeldTeil(18, 1, "");
    view->GetVersuch(2)->SetFeldTeil(18, 1, "  ");
    const std::pair<int, const char*> faelle[] = {
        {0, "Markiert: 1     P-1        Kies 0/32 (TL Gestein)"},
        {1, "Markiert: 1     P-2        Kies 0/32"},
        {2, "Markiert: 1     P-3        Kies 0/32"},
    };
    for (const auto& [nZeile, text] : faelle) {
        Waehle({nZeile});
        WarteAufAuswahl();
        EXPECT_EQ(view->GetStatusText(), text);
    }
}

TEST_F(Form1ViewTest, MischmodulHoechstensZwanzig)
{
    std::vector<CVersuch*> a;
    for (int i = 0; i < 21; ++i)
        a.push_back(Pruefung("P-" + std::to_string(100 + i)));
    Starte(a);
    view->GetListe()->selectAll();
    WarteAufAuswahl();
    EXPECT_FALSE(view->IsDlgItemEnabled(IDC_MISCHMODUL));
    view->GetListe()->SetAuswahl(0, false);
    WarteAufAuswahl();
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_MISCHMODUL));
}

TEST_F(Form1ViewTest, ListentastenAendernUndDasNaechsteSpeichernSchreibt)
{
    CVersuch* a = Pruefung("P-1");
    CVersuch* b = Pruefung("P-2");
    CVersuch* c = Pruefung("P-3");
    a->SetFeldTeil(1, 4, "1");
    b->SetFeldTeil(1, 4, "0");
    Starte({a, b, c});
    CExListCtrl* pListe = view->GetListe();
    Waehle({0, 1, 2});

    QTest::keyClick(pListe, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(a->GetFeldTeil(1, 4), "0");
    EXPECT_EQ(b->GetFeldTeil(1, 4), "1");
    EXPECT_EQ(c->GetFeldTeil(1, 4), "1");
    QTest::keyClick(pListe, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(b->GetFeldTeil(18, 7), "2");
    QTest::keyClick(pListe, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(b->GetFeldTeil(18, 7), "0");

    Waehle({1});
    QTest::keyClick(pListe, Qt::Key_F12);
    EXPECT_EQ(b->GetFeldTeil(18, 3), "1");
    QTest::keyClick(pListe, Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(b->GetFeldTeil(18, 4), "7");
    QTest::keyClick(pListe, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(b->GetFeldTeil(18, 7), "1");
    EXPECT_EQ(a->GetFeldTeil(18, 7), "0"); // only the selected row

    // While the sieve program edits a test, Ctrl+S and Ctrl+1 change nothing.
    app->m_bSiebprogrammAktiv = 1;
    QTest::keyClick(pListe, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(pListe, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(b->GetFeldTeil(1, 4), "1");
    EXPECT_EQ(b->GetFeldTeil(18, 7), "1");
    QTest::keyClick(pListe, Qt::Key_F12); // F12 still works
    EXPECT_EQ(b->GetFeldTeil(18, 3), "0");
    app->m_bSiebprogrammAktiv = 0;

    // The keys change records in memory; the next save writes them.
    std::string vorher;
    LeseDatei(Pfad("data.db"), vorher);
    EXPECT_EQ(vorher.find("P-2"), std::string::npos);
    ASSERT_TRUE(view->Speichern());
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, ordner.path().toStdString()));
    ASSERT_EQ(geladen.size(), 3u);
    EXPECT_EQ(geladen[1]->GetFeldTeil(1, 0), "P-2"); // list order is save order
    EXPECT_EQ(geladen[1]->GetFeldTeil(18, 4), "7");
    EXPECT_EQ(geladen[1]->GetFeldTeil(18, 7), "1");
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 4), "0");
    for (CVersuch* p : geladen)
        delete p;
}

TEST_F(Form1ViewTest, DatensatzEditorMitRollen)
{
    Starte({Pruefung("P-1"), Pruefung("P-2")});
    int nAufrufe = 0;
    std::string gesehen;
    CForm1View::Hooks().fnDatensatzEditor = [&](CForm1View&, std::string& text) {
        ++nAufrufe;
        gesehen = text;
        text = "ID-neu\r\nP-9|a\nzwei\r\nmit\r\numbruch\r\n";
        return IDOK;
    };
    view->GetListe()->SetFokusZeile(-1);
    QTest::keyClick(view->GetListe(), Qt::Key_ScrollLock);
    EXPECT_EQ(nAufrufe, 0); // no focused row: nothing

    view->GetListe()->SetFokusZeile(1);
    QTest::keyClick(view->GetListe(), Qt::Key_ScrollLock);
    CForm1View::Hooks().fnDatensatzEditor = nullptr;
    ASSERT_EQ(nAufrufe, 1);
    EXPECT_EQ(StrAnzahlTeile(gesehen, "\r\n"), 34);
    CVersuch* p = view->GetVersuch(1);
    EXPECT_EQ(p->GetFeld(0), "ID-neu");
    EXPECT_EQ(p->GetFeld(1), "P-9|a");
    EXPECT_EQ(p->GetFeld(3), "mit"); // a line break inside a field shifts the later fields
    EXPECT_EQ(p->GetFeld(4), "umbruch");
    EXPECT_EQ(p->GetFeld(29), "");
    EXPECT_EQ(view->GetText(1, 0), "P-9"); // the row shows the rebuilt list row
}

TEST_F(Form1ViewTest, FokusRegel)
{
    Starte({Pruefung("P-1"), Pruefung("P-2"), Pruefung("P-3"), Pruefung("P-4"), Pruefung("P-5")});
    CExListCtrl* pListe = view->GetListe();
    int nZeile = -1;
    Waehle({1, 2, 3});
    pListe->SetFokusZeile(4);
    EXPECT_EQ(view->GetFokusVersuch(&nZeile), view->GetVersuch(1));
    EXPECT_EQ(nZeile, 1);
    Waehle({2});
    pListe->SetFokusZeile(0);
    EXPECT_EQ(view->GetFokusVersuch(&nZeile), view->GetVersuch(0));
    pListe->SetFokusZeile(-1);
    EXPECT_EQ(view->GetFokusVersuch(&nZeile), nullptr);
    EXPECT_EQ(nZeile, -1);
    pListe->SetFokusZeile(2);
    app->m_bSiebprogrammAktiv = 1;
    EXPECT_EQ(view->GetFokusVersuch(&nZeile), nullptr);
}

TEST_F(Form1ViewTest, FehlgeschlagenesSpeichernWirdGemeldet)
{
    Starte({Pruefung("P-1"), Pruefung("P-2")});
    const std::string gut = app->m_einstellungen.m_strDatenpfad;
    app->m_einstellungen.m_strDatenpfad = PfadVerbinden(gut, "fehlt/auch");
    EXPECT_FALSE(view->Speichern());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_NE(ui->m_aBoxen[0].text.find("nicht gespeichert"), std::string::npos);
    EXPECT_NE(ui->m_aBoxen[0].text.find(PfadVerbinden(gut, "fehlt/auch/data.db")), std::string::npos);
    EXPECT_EQ(view->GetAnzahlZeilen(), 2); // the records stay
    EXPECT_TRUE(doc.m_aVersuche.empty());

    app->m_einstellungen.m_strDatenpfad = gut;
    EXPECT_TRUE(view->Speichern());
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, gut));
    EXPECT_EQ(geladen.size(), 2u);
    for (CVersuch* p : geladen)
        delete p;
}

TEST_F(Form1ViewTest, AltZeigtAlleTestartenAktiv)
{
    Starte({Pruefung("P-1")});
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    CButtonListbox* pLb = view->GetVersuchsartenListe();
    QTest::keyPress(view->GetListe(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(pLb->GetAlleAktiv());
    QTest::keyRelease(view->GetListe(), Qt::Key_Alt);
    EXPECT_FALSE(pLb->GetAlleAktiv());
}

// Every entry of both lists, clicked where it is drawn, chooses the test type it shows, also
// the last one and again after it; the list never scrolls away, for this row or the next, and
// where the view has the room it shows the whole list.
TEST_F(Form1ViewTest, JederKlickTrifftDieVersuchsartDieErZeigt)
{
    Starte({Pruefung("P-1"), Pruefung("P-4", "0.063;2;8;16;32", "[SDM-DBDBDB-GS-0001]"),
            Pruefung("P-5", "0.063;2;8;16;32", "[SDM-DBDBDB-RC-0201]")});
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    CButtonListbox* pLb = view->GetVersuchsartenListe();
    // what the view's opener would start: the key of the chosen entry
    QObject::disconnect(pLb, &CButtonListbox::SelChange, view.get(), nullptr);
    std::vector<std::string> gewaehlt;
    QObject::connect(pLb, &CButtonListbox::SelChange, view.get(),
                     [&] { gewaehlt.push_back(pLb->GetSchluessel(pLb->GetCurSel())); });
    // a click scrolls a list a moment later (after the double-click time): kept short here
    const int nDoppelklick = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(20);
    const std::vector<std::string> nummern = Nummern();
    for (const char* nr : {"P-1", "P-4", "P-5", "P-1"}) {
        const int z = int(std::find(nummern.begin(), nummern.end(), nr) - nummern.begin());
        Waehle({z});
        WarteAufAuswahl();
        EXPECT_EQ(pLb->verticalScrollBar()->value(), 0) << nr;
        EXPECT_EQ(pLb->height(), pLb->VolleHoehe()) << nr;
        for (int nRunde = 0; nRunde < 2; ++nRunde) {
            for (int i = 0; i < pLb->GetCount(); ++i) {
                gewaehlt.clear();
                const int y = i * CButtonListbox::ITEM_HOEHE + CButtonListbox::ITEM_HOEHE / 2;
                QTest::mouseClick(pLb->viewport(), Qt::LeftButton, {}, QPoint(60, y));
                ASSERT_EQ(gewaehlt.size(), 1u) << nr << " entry " << i;
                EXPECT_EQ(gewaehlt[0], pLb->GetSchluessel(i)) << nr << " entry " << i;
            }
            QTest::qWait(150); // the last click's late scroll, if any
            EXPECT_EQ(pLb->verticalScrollBar()->value(), 0) << nr;
        }
    }
    QApplication::setDoubleClickInterval(nDoppelklick);
}

TEST_F(Form1ViewTest, KnoepfeRufenIhreHandlerOhneHandlerGesperrt)
{
    Starte({Pruefung("P-1")});
    Waehle({0});
    WarteAufAuswahl();
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_LOESCHEN));
    view->SendeBefehl(IDC_LOESCHEN, BN_CLICKED);
    EXPECT_EQ(m_aGeklickt, std::vector<int>{IDC_LOESCHEN});
    // A command without handler stays disabled, whatever the selection.
    const SAnsichtsBefehl* pOhne = nullptr;
    for (const SAnsichtsBefehl& b : AnsichtsBefehle())
        if (!b.handler)
            pOhne = &b;
    if (pOhne) {
        EXPECT_FALSE(IstAnsichtsBefehlFreigegeben(pOhne->nID, *view));
    }
}

TEST_F(Form1ViewTest, ImHauptfensterStatusleisteUndSpeichernBeimSchliessen)
{
    CMainFrame frame;
    ASSERT_TRUE(frame.OnCreate());
    Starte({Pruefung("P-2"), Pruefung("P-1")});
    CPruefView* pView = view.release(); // the frame owns the view from now on
    frame.SetzeHauptansicht(pView);
    pView->GetListe()->SetAuswahl(1, true);
    pView->GetListe()->SetFokusZeile(1);
    ASSERT_TRUE(mvtest::WarteBis([&] { return pView->m_nAuswahlTimer == 0; }));
    EXPECT_EQ(frame.StatusText(0), "Markiert: 1     P-2        Kies 0/32 (TL Gestein)");

    // A language switch writes the status bar anew in the new language, and back.
    EXPECT_TRUE(BefehlsRegister().Ausfuehren(ID_SPRACHE_ENGLISCH));
    EXPECT_EQ(frame.StatusText(0), "#Markiert: 1     P-2        Kies 0/32 (TL Gestein)");
    EXPECT_TRUE(BefehlsRegister().Ausfuehren(ID_SPRACHE_DEUTSCH));
    EXPECT_EQ(frame.StatusText(0), "Markiert: 1     P-2        Kies 0/32 (TL Gestein)");

    // The column-layout command of the menu reaches the view.
    pView->GetListe()->SetSpaltenbreite(4, 10);
    EXPECT_TRUE(BefehlsRegister().Ausfuehren(ID_SPALTEN_LAYOUT_ZURUECKSETZEN));
    EXPECT_EQ(pView->GetListe()->GetSpaltenbreite(4), 200);

    pView->GetVersuch(0)->SetFeldTeil(18, 4, "5");
    EXPECT_TRUE(frame.close()); // closing saves every record
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, ordner.path().toStdString()));
    ASSERT_EQ(geladen.size(), 2u);
    EXPECT_EQ(geladen[0]->GetFeldTeil(1, 0), "P-1");
    EXPECT_EQ(geladen[0]->GetFeldTeil(18, 4), "5");
    for (CVersuch* p : geladen)
        delete p;
}

// Without stored widths every column shows its heading and a typical content whole in this
// platform's list font: the widths the original stored were measured with a narrower font.
TEST_F(Form1ViewTest, StandardbreitenPassenZuUeberschriftUndInhalt)
{
    CVersuch* p = Pruefung("100-12-2024-017");
    p->SetFeldTeil(1, 9, "20241231");
    p->SetFeldTeil(1, 11, "20241231");
    p->AktualisiereListenzeile();
    Starte({p});
    CExListCtrl* pListe = view->GetListe();
    QFont schrift(fromAnsi(pListe->GetSkalierteSchrift().lfFaceName));
    schrift.setPixelSize(-pListe->GetSkalierteSchrift().lfHeight);
    const QFontMetrics fm(schrift);
    const QFontMetrics kopf(pListe->horizontalHeader()->font());
    for (int c = 0; c < 17; ++c) {
        const int breite = pListe->GetSpaltenbreite(c);
        const QString titel = fromAnsi(pListe->Modell()->GetSpaltenTitel(c));
        EXPECT_GE(breite, kopf.horizontalAdvance(titel) + 6) << c;
        EXPECT_GE(breite, Form1Layout::LeseBreiten("")[size_t(c)]) << c; // never narrower than before
    }
    for (int c : {0, 9, 10}) {
        const QString text = fromAnsi(view->GetText(0, c));
        ASSERT_FALSE(text.isEmpty()) << c;
        EXPECT_GE(pListe->GetSpaltenbreite(c), 3 + fm.horizontalAdvance(text)) << c;
    }
    EXPECT_EQ(view->GetText(0, 0), "100-12-2024-017");
    EXPECT_GE(pListe->GetSpaltenbreite(14), 3 + fm.horizontalAdvance(QStringLiteral("2024-12-31")));

    // stored widths are taken as they are, however narrow
    view.reset();
    WritePrivateProfileString("Layout", "Spaltenbreiten", "40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;",
                              app->m_einstellungen.m_strIniPfad);
    Starte({Pruefung("P-1")});
    EXPECT_EQ(view->GetListe()->GetSpaltenbreite(0), 40);
    EXPECT_EQ(view->GetListe()->GetSpaltenbreite(10), 40);
}

// "Prüf-Nr." shows its test numbers whole: a stored or default width too narrow for a number
// (a serial that has grown a fourth digit) is widened at the start and when a row comes or
// changes; a wider width stays.
TEST_F(Form1ViewTest, PruefnummernspaltePasstZuIhrenNummern)
{
    const auto passt = [&](int nZeile) {
        CExListCtrl* pListe = view->GetListe();
        QFont schrift(fromAnsi(pListe->GetSkalierteSchrift().lfFaceName));
        schrift.setPixelSize(-pListe->GetSkalierteSchrift().lfHeight);
        return pListe->GetSpaltenbreite(0) >= 3 + QFontMetrics(schrift).horizontalAdvance(fromAnsi(view->GetText(nZeile, 0)));
    };
    const std::string ini = app->m_einstellungen.m_strIniPfad;
    const std::string schmal = "90;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;";
    const std::string breit = "300;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;40;";
    struct SFall {
        std::string breiten; // stored, "" for the defaults
        const char* nr;
        int nBreite; // expected width, 0: as the number needs, -1: hidden
    } const faelle[] = {
        {"", "100-12-2024-0234", 0},
        {"", "100-12-2024-99999", 0},
        {schmal, "100-12-2024-0234", 0},
        {schmal, "P-1", 90},
        {breit, "100-12-2024-0234", 300},
        {"0" + schmal.substr(2), "100-12-2024-0234", -1}, // hidden by the user: stays hidden
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.breiten + " " + f.nr);
        view.reset();
        WritePrivateProfileString("Layout", "Spaltenbreiten", f.breiten, ini);
        Starte({Pruefung("P-2"), Pruefung(f.nr)});
        const int z = view->GetText(0, 0) == f.nr ? 0 : 1;
        if (f.nBreite < 0) {
            EXPECT_EQ(view->GetListe()->GetSpaltenbreite(0), 0);
            continue;
        }
        EXPECT_TRUE(passt(z));
        if (f.nBreite) {
            EXPECT_EQ(view->GetListe()->GetSpaltenbreite(0), f.nBreite);
        }
    }

    // a new row with a longer number, and a row whose number grew
    view.reset();
    WritePrivateProfileString("Layout", "Spaltenbreiten", schmal, ini);
    Starte({Pruefung("P-1")});
    EXPECT_EQ(view->GetListe()->GetSpaltenbreite(0), 90);
    view->FuegeVersuchEin(0, Pruefung("100-12-2024-1234"));
    EXPECT_TRUE(passt(0));
    const int nBreite = view->GetListe()->GetSpaltenbreite(0);
    CVersuch* p = view->GetVersuch(1);
    p->SetFeldTeil(1, 0, "100-12-2024-12345-WIEDERHOLUNG");
    view->AktualisiereZeile(1);
    EXPECT_TRUE(passt(1));
    EXPECT_GT(view->GetListe()->GetSpaltenbreite(0), nBreite);
}
