#include "tests/shell/ShellTestHilfen.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/Werkauswahl.h"
#include "shell/start/ZelvoWinApp.h"

#include "platform/Instanz.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivVermerk.h"
#include "shell/archiv/TransferDatei.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The application with the windows of the start replaced: the plant selection picks a row
// (or is cancelled), the lock hint is recorded.
class CTestApp : public CZelvoWinApp
{
public:
    int m_nWerkZeile = 0;
    bool m_bWerkAbbrechen = false;
    int m_nWerkauswahlAufrufe = 0;
    std::vector<std::string> m_aLockHinweis;
    std::function<void()> m_fNachAuswahl; // runs once the plant is confirmed (another computer, say)

protected:
    int FuehreWerkauswahlAus(CWerkauswahl& auswahl) override
    {
        ++m_nWerkauswahlAufrufe;
        if (!auswahl.Initialisiere() || m_bWerkAbbrechen)
            return IDCANCEL;
        auswahl.m_nAuswahl = m_nWerkZeile;
        const bool bOk = auswahl.Bestaetige();
        if (m_fNachAuswahl)
            m_fNachAuswahl();
        return bOk ? IDOK : IDCANCEL;
    }
    void ZeigeLockHinweis(const std::string& benutzer, const std::string& rechner, const std::string& zeit,
                          const std::string& programm, const std::string& lockDatei) override
    {
        m_aLockHinweis = {benutzer, rechner, zeit, programm, lockDatei};
    }
};

// Every name below the folder (and the folder itself) with its kind, permissions and bytes.
std::map<std::string, std::string> Baum(const std::string& ordner)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> baum;
    auto eintrag = [&](const fs::path& p) {
        const fs::file_status st = fs::symlink_status(p);
        std::string wert = std::to_string(int(st.type())) + " " + std::to_string(int(st.permissions())) + " ";
        if (st.type() == fs::file_type::regular) {
            std::string inhalt;
            LeseDatei(p.string(), inhalt);
            wert += inhalt;
        }
        baum[fs::relative(p, ordner).string()] = wert;
    };
    eintrag(ordner);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(ordner))
        eintrag(e.path());
    return baum;
}

const char* const kLeereDb = "\r\n[VERSION=3001]\r\n[ANZ=0]\r\nDATA_START\r\nDATA_STOP\r\n";

class StartTest : public ::testing::Test
{
protected:
    StartTest()
    {
        SetzeProgrammOrdner(m_prog.Pfad());
        SetzeUhr(&m_uhr);
        CWerkauswahl::s_bAufsteigend = false;
        ErzeugeOrdner(Daten());
        SchreibeDatei(Daten("data.db"), kLeereDb);
    }
    ~StartTest() override
    {
        SetzeUhr(nullptr);
        SetzeProgrammOrdner("");
    }
    std::string Daten(const std::string& name = "") const { return m_prog.Datei(name.empty() ? "data" : "data/" + name); }
    std::vector<std::string> Captions()
    {
        std::vector<std::string> r;
        for (const auto& b : m_ui->m_aBoxen)
            r.push_back(b.caption);
        return r;
    }

    CTempOrdner m_prog, m_config;
    CUmgebungsWert m_xdg {"XDG_CONFIG_HOME", m_config.Pfad().c_str()};
    CTestUmgebung m_umgebung;
    CScriptUiScope m_ui;
    CFesteUhr m_uhr {MacheZeit(2026, 4, 21, 8, 0, 0)};
};
} // namespace

TEST_F(StartTest, VollstaendigerStartZeigtDasHauptfensterUndBeendetSichSauber)
{
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.HauptFenster(), nullptr);
        EXPECT_TRUE(app.HauptFenster()->isVisible());
        EXPECT_EQ(toAnsi(app.HauptFenster()->windowTitle()), "zelvo 3.6.67");
        EXPECT_TRUE(DateiExistiert(Daten("lock.lck")));
        EXPECT_TRUE(DateiExistiert(Daten("data.db.01")));
        for (const char* o : {"stat", "misch", "archiv", "tmp", "ausgabe"})
            EXPECT_TRUE(OrdnerExistiert(Daten(o))) << o;
        EXPECT_EQ(m_umgebung.m_nGuardAufrufe, 1);
        EXPECT_TRUE(m_ui->m_aBoxen.empty());
        EXPECT_EQ(app.ExitInstance(0), 0);
    }
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
    EXPECT_EQ(GetPrivateProfileString("Allgemeines", "letzterAufruf", "", Daten("zelvo.ini")), "heute");
}

namespace
{
// The example's store as a save leaves it.
std::string Beispielspeicher()
{
    std::string inhalt;
    EXPECT_TRUE(LeseDatei(ZELVO_SOURCE_DIR "/data/data.db", inhalt));
    return inhalt;
}

// The record ids of a store, sorted: the order of a save follows the list, the tests do not.
std::vector<std::string> Ids(const std::string& ordner)
{
    std::vector<CVersuch*> a;
    EXPECT_TRUE(LadeDatenbank(a, ordner));
    std::vector<std::string> ids;
    for (CVersuch* p : a) {
        ids.push_back(p->GetFeldTeil(0, 0));
        delete p;
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

int Listenzeilen(CZelvoWinApp& app)
{
    auto* pView = dynamic_cast<CForm1View*>(app.HauptFenster()->Hauptansicht());
    return pView ? pView->GetListe()->GetItemCount() : -1;
}

std::string FehltText(const std::string& db)
{
    return "Die Datenbank-Datei\n" + db +
           "\nfehlt. Die Prüfungen wurden aus data_tmp.db gelesen (Stand des letzten Speicherns).\nSie wird beim "
           "nächsten Speichern neu angelegt.";
}
} // namespace

// data.db is missing (a sync tool or a user deleted it). Where data_tmp.db passes the store's
// check, the start reads it and says so once, makes no backup generation and leaves data_tmp.db
// as it is; the first save writes data.db, and so does the close when nothing changed, so the
// next start says nothing. Where data_tmp.db is missing too, empty, cut short or garbage, the
// start ends after the plant selection as before and leaves the folder as it found it.
TEST_F(StartTest, OhneDatenDbLiestDerStartEinGanzesDataTmpDb)
{
    const std::string ganz = Beispielspeicher();
    const std::vector<std::string> ids = Ids(ZELVO_SOURCE_DIR "/data");
    ASSERT_EQ(ids.size(), 12u);
    std::string unsinn(4096, '\0');
    for (size_t i = 0; i < unsinn.size(); ++i)
        unsinn[i] = char((i * 131 + 7) % 256);
    std::string ohneSatz = ganz; // one record fewer than "[ANZ=12]" announces
    const size_t nErster = ohneSatz.find("\r\n00~");
    ohneSatz.erase(nErster, ohneSatz.find("\r\n00~", nErster + 2) - nErster);
    struct SFall {
        const char* name;
        std::optional<std::string> tmp; // data_tmp.db (none: missing)
        bool bStartet;
        bool bSpeichern; // the save command before the close
    };
    const SFall faelle[] = {
        {"data_tmp.db fehlt auch", std::nullopt, false, false},
        {"data_tmp.db leer", std::string(), false, false},
        {"data_tmp.db abgeschnitten", ganz.substr(0, ganz.size() / 2), false, false},
        {"data_tmp.db ohne DATA_STOP", ganz.substr(0, ganz.rfind("DATA_STOP")), false, false},
        {"data_tmp.db ein Satz zu wenig", ohneSatz, false, false},
        {"data_tmp.db Unsinn", unsinn, false, false},
        {"data_tmp.db ganz, Beenden ohne Änderung", ganz, true, false},
        {"data_tmp.db ganz, Speichern", ganz, true, true},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove_all(Daten());
        ErzeugeOrdner(Daten());
        if (f.tmp) {
            ASSERT_TRUE(SchreibeDatei(Daten("data_tmp.db"), *f.tmp));
        }
        const auto vorher = Baum(Daten());
        m_ui->m_aBoxen.clear();
        if (!f.bStartet) {
            CTestApp app;
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(app.m_nWerkauswahlAufrufe, 1);
            ASSERT_EQ(Captions(), std::vector<std::string>{"Kein Zugriff auf Daten-Datei"});
            EXPECT_EQ(m_ui->m_aBoxen[0].text, "Der Zugriff auf die Datei: '" + Daten("data.db") +
                                                  "' ist nicht möglich! Das Programm wird beendet.\n");
            EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONSTOP);
            EXPECT_FALSE(m_ui->m_aBoxen[0].bHatOwner);
            EXPECT_EQ(app.HauptFenster(), nullptr);
            app.ExitInstance(0);
            EXPECT_EQ(Baum(Daten()), vorher); // no lock, no data.db, data_tmp.db as it was
            continue;
        }
        {
            CTestApp app;
            ASSERT_TRUE(app.InitInstance());
            ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(m_ui->m_aBoxen[0].text, FehltText(Daten("data.db")));
            EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
            EXPECT_FALSE(m_ui->m_aBoxen[0].bHatOwner);
            EXPECT_EQ(Listenzeilen(app), 12);
            EXPECT_EQ(DateienImOrdner(Daten(), "data.db*"), std::vector<std::string>{}); // no generation
            std::string tmp;
            EXPECT_TRUE(LeseDatei(Daten("data_tmp.db"), tmp));
            EXPECT_EQ(tmp, ganz);
            if (f.bSpeichern) {
                auto* pView = dynamic_cast<CForm1View*>(app.HauptFenster()->Hauptansicht());
                ASSERT_NE(pView, nullptr);
                EXPECT_TRUE(pView->SpeichereAlleVersuche());
                EXPECT_EQ(Ids(Daten()), ids);
                EXPECT_TRUE(PruefeDatenbankDatei(Daten("data.db")));
            }
            EXPECT_TRUE(app.HauptFenster()->close());
            app.ExitInstance(0);
        }
        EXPECT_EQ(m_ui->m_aBoxen.size(), 1u);
        ASSERT_TRUE(PruefeDatenbankDatei(Daten("data.db")));
        EXPECT_EQ(Ids(Daten()), ids);
        m_ui->m_aBoxen.clear();
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(m_ui->m_aBoxen.empty());
        EXPECT_EQ(Listenzeilen(app), 12);
        app.ExitInstance(0);
    }
}

namespace
{
int g_nToetenBeiLink = 0; // 0: never
bool g_bToetenNachLink = false;

// The link call of a save that is killed at it, before or after making the second name.
int ToetenderLink(const char* von, const char* nach)
{
    if (g_nToetenBeiLink && !g_bToetenNachLink)
        ::raise(SIGKILL);
    const int r = ::link(von, nach);
    if (g_nToetenBeiLink)
        ::raise(SIGKILL);
    return r;
}

int KeinLink(const char*, const char*)
{
    errno = EPERM;
    return -1;
}
} // namespace

// The first save after a start from data_tmp.db (data.db missing), killed where data.db is not
// there yet (data_tmp.db written, before or after its second name is made) and at random
// moments, with links and on a file system without them: data_tmp.db stays whole throughout,
// and the next start reads every test, from data.db where the save got that far, else from
// data_tmp.db again (told again).
TEST_F(StartTest, AbgebrochenesErstesSpeichernOhneDatenDbVerliertNichts)
{
    std::vector<CVersuch*> vorlage;
    ASSERT_TRUE(LadeDatenbank(vorlage, ZELVO_SOURCE_DIR "/data"));
    std::vector<CVersuch*> alle; // large enough for a kill to land inside the save
    for (int k = 0; k < 50; ++k)
        for (const CVersuch* p : vorlage) {
            auto* q = new CVersuch(*p);
            q->SetFeldTeil(0, 0, p->GetFeldTeil(0, 0) + "-" + std::to_string(k));
            alle.push_back(q);
        }
    ASSERT_TRUE(SchreibeDatenbankDatei(alle, Daten("data_tmp.db")));
    LoescheDatei(Daten("data.db"));
    const std::vector<std::string> ids = Ids(Daten());
    ASSERT_EQ(ids.size(), 600u);
    for (CVersuch* p : vorlage)
        delete p;
    for (CVersuch* p : alle)
        delete p;

    struct SLauf {
        int nToeten; // 1: at the link, 0: after a random time
        bool bNachLink;
        bool bOhneLinks;
    };
    std::vector<SLauf> laeufe = {{1, false, false}, {1, true, false}};
    for (int i = 0; i < 12; ++i)
        laeufe.push_back({0, false, i % 2 == 1});
    std::mt19937 zufall(59);
    int nLauf = 0;
    for (const SLauf& l : laeufe) {
        SCOPED_TRACE("run " + std::to_string(nLauf++));
        LoescheDatei(Daten("data.db")); // each run is the first save after such a start
        int geladen[2];
        ASSERT_EQ(::pipe(geladen), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_nToetenBeiLink = l.nToeten;
            g_bToetenNachLink = l.bNachLink;
            SetzeLinkAufruf(l.bOhneLinks ? KeinLink : ToetenderLink);
            std::vector<CVersuch*> a;
            bool ok = LadeDatenbank(a, Daten());
            (void)!::write(geladen[1], "1", 1); // the random kill lands in the save, not the load
            ok = ok && SpeichereDatenbank(a, Daten());
            ::_exit(ok ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        ::close(geladen[1]);
        char c = 0;
        (void)!::read(geladen[0], &c, 1);
        ::close(geladen[0]);
        if (l.nToeten == 0) {
            ::usleep(useconds_t(zufall() % 80000));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (l.nToeten) {
            EXPECT_TRUE(WIFSIGNALED(status));
        }
        EXPECT_TRUE(PruefeDatenbankDatei(Daten("data_tmp.db")));
        const bool bDb = DateiExistiert(Daten("data.db"));
        if (l.nToeten) {
            EXPECT_FALSE(bDb);
        }
        m_ui->m_aBoxen.clear();
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        if (bDb) {
            EXPECT_TRUE(m_ui->m_aBoxen.empty());
        } else {
            ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(m_ui->m_aBoxen[0].text, FehltText(Daten("data.db")));
        }
        EXPECT_EQ(Listenzeilen(app), 600);
        app.ExitInstance(0); // no close: the next run finds what the kill left
        EXPECT_EQ(Ids(Daten()), ids);
    }
}

TEST_F(StartTest, FehlenderDatenordnerWirdGemeldet)
{
    SchreibeTextZeilen(m_prog.Datei("datapfad.dat"), {m_prog.Datei("data")}); // reachable now
    CTestApp app;
    ASSERT_TRUE(app.InitAnwendung());
    app.m_einstellungen.m_strDatenpfad = m_prog.Datei("weg");
    EXPECT_FALSE(app.PruefeDatenordner());
    ASSERT_EQ(Captions(), std::vector<std::string> {"Kein Zugriff auf Daten-Ordner"});
    EXPECT_EQ(m_ui->m_aBoxen[0].text,
              "Der Zugriff auf den Daten-Ordner \nist nicht möglich! Das Programm wird beendet.\n  " + m_prog.Datei("weg"));
}

TEST_F(StartTest, FremdeSperreZeigtDenHinweisUndBleibtStehen)
{
    const std::string fremd = "[ANDERER-PC][schmidt][20.04.2026 07:00:00][C:\\zelvo\\zelvo.exe]";
    SchreibeDatei(Daten("lock.lck"), fremd);
    {
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_aLockHinweis,
                  (std::vector<std::string> {"schmidt", "ANDERER-PC", "20.04.2026 07:00:00", "C:\\zelvo\\zelvo.exe", Daten("lock.lck")}));
        EXPECT_EQ(m_umgebung.m_nGuardAufrufe, 1); // asked before the lock: it writes nothing
        app.ExitInstance(0);
    }
    std::string inhalt;
    LeseDatei(Daten("lock.lck"), inhalt);
    EXPECT_EQ(inhalt, fremd);
}

TEST_F(StartTest, ZweiteInstanzEndetMitMeldungUndGibtIhreSperreFrei)
{
    m_umgebung.m_bLaeuftBereits = true;
    {
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text, "Das zelvo Hauptprogramm läuft bereits!");
        EXPECT_EQ(m_ui->m_aBoxen[0].caption, "zelvo");
        EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
        app.ExitInstance(0);
    }
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
    // with Shift held the guard is not asked
    m_ui->m_aBoxen.clear();
    m_umgebung.m_bUmschalt = true;
    m_umgebung.m_nGuardAufrufe = 0;
    CTestApp app;
    EXPECT_TRUE(app.InitInstance());
    EXPECT_EQ(m_umgebung.m_nGuardAufrufe, 0);
    app.ExitInstance(0);
}

// Another instance of ours on another desktop (the desktop guard does not see it) holds the
// data folder: refused, Shift or not, and its lock stays as it is.
TEST_F(StartTest, InstanzAufAnderemDesktopWirdAbgewiesen)
{
    const std::string daten = Daten();
    CZweiterProzess erster([daten] {
        auto* pApp = new CZelvoApp; // lives until the process ends, as its lock does
        pApp->m_einstellungen.m_strDatenpfad = daten;
        auto* pLock = new CLock;
        return pLock->Sperren() == TRUE;
    });
    ASSERT_TRUE(erster.Antwort());
    std::string vorher;
    ASSERT_TRUE(LeseDatei(Daten("lock.lck"), vorher));
    m_umgebung.m_bUmschalt = true;
    m_umgebung.m_strZeit = "21.04.2026 09:00:00";
    {
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text, "Das zelvo Hauptprogramm läuft bereits!");
        EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
        EXPECT_TRUE(app.m_aLockHinweis.empty());
        EXPECT_EQ(app.HauptFenster(), nullptr);
        app.ExitInstance(0);
    }
    std::string nachher;
    ASSERT_TRUE(LeseDatei(Daten("lock.lck"), nachher));
    EXPECT_EQ(nachher, vorher);
    EXPECT_FALSE(DateiExistiert(Daten("data.db.01"))); // nothing else was touched either
    erster.Beende(true);
    m_ui->m_aBoxen.clear();
    CTestApp app;
    EXPECT_TRUE(app.InitInstance());
    app.ExitInstance(0);
}

namespace
{
// Sets a file's times to nanoseconds since 1970.
void SetzeZeitNs(const std::string& pfad, long long ns)
{
    const struct timespec t = {std::time_t(ns / 1000000000LL), long(ns % 1000000000LL)};
    const struct timespec ts[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, pfad.c_str(), ts, 0), 0) << pfad;
}

int g_nSperrFehler = 0;
int SperreNichtMoeglich(int)
{
    errno = g_nSperrFehler;
    return -1;
}
} // namespace

// Temporary files a crash left behind go at the next start, in the data folder, the subfolders
// the program makes there and this plant's transfer folder, whatever their age (one made a second
// before the start, or even after it: while the lock is ours nobody else of ours writes there);
// files that merely look like them stay, and so do those in folders the program does not write.
TEST_F(StartTest, ResteEinesAbsturzesWerdenBeimStartEntfernt)
{
    for (const char* o : {"stat", "misch", "archiv", "tmp", "ausgabe", "transfer", "stat/tief", "Unterschriften"})
        ErzeugeOrdner(Daten(o));
    WritePrivateProfileString("Statistik", "Pfad", Daten("transfer"), Daten("zelvo.ini"));
    const long long start = ProzessStartNs();
    ASSERT_GT(start, 0);
    const char* const reste[] = {"~zelvo-data.db-a1B2c3.tmp", "~zelvo-data_tmp.db-ZZZZZZ.tmp", "stat/~zelvo-x.sta-000000.tmp",
                                 "misch/~zelvo-Mischung.qxm-abcdef.tmp", "archiv/~zelvo-arch_2026_01.xml-Q1w2E3.tmp",
                                 "tmp/~zelvo-sieb.tmp-aaaaaa.tmp", "ausgabe/~zelvo-Bericht.txt-bbbbbb.tmp",
                                 "transfer/~zelvo-t.xml-cccccc.tmp", "~zelvo-neu.db-abcdef.tmp"};
    const char* const bleiben[] = {"data_tmp.db", "data.db.01", "data.db.Ab3xYz", "~zelvo-notiz.tmp", "~zelvo-data.db-abc.tmp",
                                   "~zelvo-x-ABCDEF.txt", "zelvo-data.db-abcdef.tmp", "~zelvo-data.db-ab_def.tmp",
                                   "stat/tief/~zelvo-z.sta-abcdef.tmp", "Unterschriften/~zelvo-a.bmp-dddddd.tmp"};
    for (const char* d : reste) {
        ASSERT_TRUE(SchreibeDatei(Daten(d), "Rest"));
        SetzeZeitNs(Daten(d), start - 1000000000LL); // a second before the start
    }
    SetzeZeitNs(Daten("~zelvo-neu.db-abcdef.tmp"), start + 1000000000LL);
    for (const char* d : bleiben)
        ASSERT_TRUE(SchreibeDatei(Daten(d), "Benutzer"));
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        app.ExitInstance(0);
    }
    for (const char* d : reste)
        EXPECT_FALSE(DateiExistiert(Daten(d))) << d;
    for (const char* d : bleiben)
        EXPECT_TRUE(DateiExistiert(Daten(d))) << d;

    // a start without a lock of its own (no names to write; the same for a read-only folder)
    // sweeps nothing: another process may be writing
    ASSERT_TRUE(SchreibeDatei(Daten(reste[0]), "Rest"));
    SetzeZeitNs(Daten(reste[0]), start - 1000000000LL);
    m_umgebung.m_bNamenLesbar = false;
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        app.ExitInstance(0);
    }
    EXPECT_TRUE(DateiExistiert(Daten(reste[0])));
    m_umgebung.m_bNamenLesbar = true;
    // nor does a start that is refused
    SchreibeDatei(Daten("lock.lck"), "[ANDERER-PC][schmidt][x][y]");
    CTestApp app;
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance(0);
    EXPECT_TRUE(DateiExistiert(Daten(reste[0])));
}

// A run killed once its note named it leaves temporary files that only the resolution of its
// note may remove (the file system would hand their inodes out again): the start resolves the
// note before it sweeps, and while the run waits for the lab's answer the sweep leaves the
// run's folder alone.
TEST_F(StartTest, TempDateienEinesVermerktenLaufsBleibenBisZuSeinerAufloesung)
{
    ErzeugeOrdner(Daten("archiv"));
    CVersuch pruefung;
    pruefung.SetFeldTeil(0, 0, "1-2-240315080000");
    pruefung.SetFeldTeil(1, 0, "2024-001");
    pruefung.SetFeldTeil(1, 11, "20240315");
    ASSERT_TRUE(SpeichereDatenbank({&pruefung}, Daten()));
    // March's file holds the test, but is not the one the run wrote (a copy); February's file
    // never got its name
    const std::vector<const CVersuch*> maerz{&pruefung};
    ASSERT_TRUE(SchreibeXmlDatei(Daten("archiv/arch_202403.xml"), true, WURZEL_ARCHIV, maerz, MacheZeit(2024, 5, 2, 9, 0, 0)));
    const std::string entwurf = Daten("archiv/~zelvo-arch_202402.xml-Q1w2E3.tmp");
    ASSERT_TRUE(SchreibeDatei(entwurf, "<Entwurf>"));
    const std::string fremd = Daten("archiv/~zelvo-arch_202401.xml-a1b2c3.tmp"); // no run's
    ASSERT_TRUE(SchreibeDatei(fremd, "Rest"));
    const std::string vermerk =
        VermerkText({{false, Daten("archiv"),
                      {{"202402", {"1-2-240215080000"}, DateiKennung(entwurf, true)},
                       {"202403", {"1-2-240315080000"}, "1:2:3:4:5"}},
                      DateiKennung(Daten("archiv"))}});
    ASSERT_TRUE(SchreibeDatei(Daten(ARCHIV_VERMERK), vermerk));
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance()); // asked; closed without an answer
        app.ExitInstance(0);
    }
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].buttons, UINT(MB_YESNOCANCEL));
    std::string jetzt;
    EXPECT_TRUE(LeseDatei(Daten(ARCHIV_VERMERK), jetzt));
    EXPECT_EQ(jetzt, vermerk);
    EXPECT_TRUE(DateiExistiert(entwurf));
    EXPECT_TRUE(DateiExistiert(fremd));
    // "Nein": the run is let go, and its temporary file with it; the next start sweeps the rest
    m_ui->m_aBoxen.clear();
    m_ui->m_aAntworten = {IDNO};
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        app.ExitInstance(0);
    }
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_FALSE(DateiExistiert(Daten(ARCHIV_VERMERK)));
    EXPECT_FALSE(DateiExistiert(entwurf));
    EXPECT_FALSE(DateiExistiert(fremd));
    EXPECT_TRUE(DateiExistiert(Daten("archiv/arch_202403.xml")));
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, Daten()));
    EXPECT_EQ(geladen.size(), 1u);
    for (CVersuch* p : geladen)
        delete p;
}

// The data folder's "archiv" gone after a crash while archiving (deleted, or renamed): the start
// resolves the note before it makes the folder again. Whatever the store holds, the lab is asked,
// the run staying by default, at this start and the next, whose folder the start made anew
// (empty, another identity: as an unmounted share's mount folder looks), until it is let go. A
// note of an earlier version, which records no folder identity, is asked about all the same.
TEST_F(StartTest, GeloeschterArchivordnerNachEinemAbsturz)
{
    CVersuch feb, mrz;
    feb.SetFeldTeil(0, 0, "1-2-240215080000");
    feb.SetFeldTeil(1, 0, "2024-001");
    feb.SetFeldTeil(1, 11, "20240215");
    mrz.SetFeldTeil(0, 0, "1-2-240315080000");
    mrz.SetFeldTeil(1, 0, "2024-002");
    mrz.SetFeldTeil(1, 11, "20240315");
    struct SFall {
        const char* name;
        bool bImBestand, bOrdnerKennung;
    };
    const SFall faelle[] = {
        {"the store holds the run's tests", true, true},
        {"the store holds them no longer", false, true},
        {"an earlier version's note, the store holds them", true, false},
        {"an earlier version's note, the store holds them no longer", false, false},
    };
    int nWeg = 0;
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(f.bImBestand ? SpeichereDatenbank({&feb, &mrz}, Daten()) : SchreibeDatei(Daten("data.db"), kLeereDb));
        std::string db;
        ASSERT_TRUE(LeseDatei(Daten("data.db"), db));
        ErzeugeOrdner(Daten("archiv"));
        SVermerkLauf lauf{false, Daten("archiv"), {{"202402", {"1-2-240215080000"}}, {"202403", {"1-2-240315080000"}}}};
        if (f.bOrdnerKennung)
            lauf.kennung = DateiKennung(Daten("archiv"));
        const std::string vermerk = VermerkText({lauf});
        ASSERT_TRUE(SchreibeDatei(Daten(ARCHIV_VERMERK), vermerk));
        // out of sight (the start must not make a folder of the same inode)
        const std::string weg = m_prog.Datei("archiv-weg" + std::to_string(++nWeg));
        ASSERT_EQ(::rename(Daten("archiv").c_str(), weg.c_str()), 0);
        const std::string frage =
            "Der Archivordner\n" + Daten("archiv") + "\nist nicht vorhanden oder enthält keine Archivdatei";
        // two starts keep the run by default and change nothing; the first makes the folder anew
        for (int start = 0; start < 2; ++start) {
            m_ui->m_aBoxen.clear();
            {
                CTestApp app;
                ASSERT_TRUE(app.InitInstance());
                app.ExitInstance(0);
            }
            EXPECT_TRUE(OrdnerExistiert(Daten("archiv")));
            ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(m_ui->m_aBoxen[0].text.rfind(frage, 0), 0u);
            EXPECT_NE(m_ui->m_aBoxen[0].text.find("\nArchivieren der Monate 02/2024, 03/2024: "), std::string::npos);
            EXPECT_EQ(m_ui->m_aBoxen[0].buttons, UINT(MB_YESNO));
            std::string jetzt;
            EXPECT_TRUE(LeseDatei(Daten(ARCHIV_VERMERK), jetzt));
            EXPECT_EQ(jetzt, vermerk);
            EXPECT_TRUE(LeseDatei(Daten("data.db"), jetzt));
            EXPECT_EQ(jetzt, db);
        }
        // let go: the tests stay where they are
        m_ui->m_aBoxen.clear();
        m_ui->m_aAntworten = {IDYES};
        {
            CTestApp app;
            ASSERT_TRUE(app.InitInstance());
            app.ExitInstance(0);
        }
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text.rfind(frage, 0), 0u);
        EXPECT_FALSE(PfadExistiert(Daten(ARCHIV_VERMERK)));
        std::vector<CVersuch*> geladen;
        ASSERT_TRUE(LadeDatenbank(geladen, Daten()));
        EXPECT_EQ(geladen.size(), f.bImBestand ? 2u : 0u);
        for (CVersuch* p : geladen)
            delete p;
    }
}

// Where the file system cannot lock, the lock's text alone cannot say that nobody else of ours
// writes: only leftovers older than this process go, measured to the tick, so one made a second
// before the start goes. An archive and a transfer folder outside the data folder are shared
// with others: there too only files older than this process go, and only in the folder itself.
TEST_F(StartTest, ResteNachAlterOhneDateisperreUndInFremdenOrdnern)
{
    CTempOrdner archiv, transfer;
    ErzeugeOrdner(archiv.Datei("unter"));
    WritePrivateProfileString("Archivierung", "Ordner", archiv.Pfad(), Daten("zelvo.ini"));
    WritePrivateProfileString("Statistik", "Pfad", transfer.Pfad() + "/", Daten("zelvo.ini"));
    const long long start = ProzessStartNs();
    ASSERT_GT(start, 0);
    const std::string alt[] = {Daten("~zelvo-data.db-a1B2c3.tmp"), Daten("stat/~zelvo-x.sta-000000.tmp"),
                               archiv.Datei("~zelvo-arch_2026_01.xml-Q1w2E3.tmp"),
                               transfer.Datei("~zelvo-t.xml-cccccc.tmp")};
    const std::string neu[] = {Daten("~zelvo-data.db-b1B2c3.tmp"), archiv.Datei("~zelvo-arch_2026_02.xml-Q1w2E3.tmp"),
                               transfer.Datei("~zelvo-u.xml-cccccc.tmp"), archiv.Datei("unter/~zelvo-v.xml-abcdef.tmp")};
    ErzeugeOrdner(Daten("stat"));
    for (const std::string& d : alt) {
        ASSERT_TRUE(SchreibeDatei(d, "Rest"));
        SetzeZeitNs(d, start - 1000000000LL);
    }
    for (const std::string& d : neu)
        ASSERT_TRUE(SchreibeDatei(d, "in Arbeit")); // written after the start: someone may be writing it
    SetzeZeitNs(neu[3], start - 1000000000LL);    // below the shared folder: not looked at
    g_nSperrFehler = ENOLCK;
    CDateiSperre::SetzeSperrAufruf(SperreNichtMoeglich);
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.m_lock.m_bEigeneSperre);
        EXPECT_FALSE(app.m_lock.HaeltDateisperre());
        app.ExitInstance(0);
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
    for (const std::string& d : alt)
        EXPECT_FALSE(DateiExistiert(d)) << d;
    for (const std::string& d : neu)
        EXPECT_TRUE(DateiExistiert(d)) << d;
    EXPECT_TRUE(DateienImOrdner(archiv.Pfad(), "~zelvo-uhr-*").empty()); // no probe left behind

    // with the lock held the data folder loses every leftover; the shared folders keep theirs
    {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.m_lock.HaeltDateisperre());
        app.ExitInstance(0);
    }
    EXPECT_FALSE(DateiExistiert(neu[0]));
    for (const std::string& d : {neu[1], neu[2], neu[3]})
        EXPECT_TRUE(DateiExistiert(d)) << d;
}

// A share that cannot lock, and a first instance of this user running on the folder from
// another desktop: a second start (which the desktop guard would stop as well) is told that the
// program runs already and leaves the lock as it is, so a third start is refused too. Once the
// first has ended, its lock is taken over.
TEST_F(StartTest, AbgewiesenerStartLaesstDieSperreDesHalters)
{
    g_nSperrFehler = ENOLCK;
    CDateiSperre::SetzeSperrAufruf(SperreNichtMoeglich);
    const std::string daten = Daten();
    CZweiterProzess erster([daten] {
        auto* pApp = new CZelvoApp; // lives until the process ends
        pApp->m_einstellungen.m_strDatenpfad = daten;
        auto* pLock = new CLock;
        return pLock->Sperren() && pLock->m_bEigeneSperre;
    });
    ASSERT_TRUE(erster.Antwort());
    std::string vorher;
    ASSERT_TRUE(LeseDatei(Daten("lock.lck"), vorher));
    m_umgebung.m_bLaeuftBereits = true;
    for (int start = 0; start < 2; ++start) {
        m_ui->m_aBoxen.clear();
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        EXPECT_TRUE(app.m_aLockHinweis.empty());
        EXPECT_EQ(Captions(), std::vector<std::string> {"zelvo"});
        EXPECT_EQ(m_ui->m_aBoxen.empty() ? std::string() : m_ui->m_aBoxen[0].text, "Das zelvo Hauptprogramm läuft bereits!");
        EXPECT_EQ(app.HauptFenster(), nullptr);
        app.ExitInstance(0);
        std::string nachher;
        ASSERT_TRUE(LeseDatei(Daten("lock.lck"), nachher));
        EXPECT_EQ(nachher, vorher);
    }
    erster.Beende(true);
    m_umgebung.m_bLaeuftBereits = false;
    {
        CTestApp app;
        EXPECT_TRUE(app.InitInstance());
        EXPECT_TRUE(app.m_lock.m_bEigeneSperre);
        app.ExitInstance(0);
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
}

// A folder named lock.lck: a clear message, nothing opened, the folder left as it is.
TEST_F(StartTest, SperrdateiAlsOrdnerWirdGemeldet)
{
    ASSERT_TRUE(ErzeugeOrdner(Daten("lock.lck")));
    CTestApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Sperrdatei\n" + Daten("lock.lck") +
                                          "\nist ein Ordner (oder sonst keine Datei), so kann der Datenordner nicht "
                                          "gesperrt werden.\nDas Programm wird beendet. Bitte entfernen Sie den Ordner "
                                          "und starten zelvo erneut.");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONSTOP);
    EXPECT_TRUE(app.m_aLockHinweis.empty());
    EXPECT_EQ(app.HauptFenster(), nullptr);
    app.ExitInstance(0);
    EXPECT_TRUE(OrdnerExistiert(Daten("lock.lck")));
    EXPECT_FALSE(DateiExistiert(Daten("data.db.01")));
}

// An earlier version's lock.lck of this user names a running process, but nobody holds the file:
// the start says what it found (the file, the process, user and computer) and leaves it.
TEST_F(StartTest, AelteresSperrformatMitLaufenderNummerWirdBeschrieben)
{
    const std::string alt = "[LABOR-PC][mueller][20.04.2026 07:00:00][/opt/zelvo/zelvo][" +
                            std::to_string(::getppid()) + "]";
    SchreibeDatei(Daten("lock.lck"), alt);
    CTestApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text,
              "Die Sperrdatei\n" + Daten("lock.lck") + "\nnennt als Inhaber den Prozess " + std::to_string(::getppid()) +
                  " des Benutzers mueller auf diesem Rechner (LABOR-PC). Ein Prozess dieser Nummer läuft, doch er hält "
                  "die Sperrdatei nicht. Sie stammt von einer älteren zelvo-Version, daher lässt sich nicht "
                  "feststellen, ob dieser Prozess zelvo ist.\nDas Programm wird beendet. Wenn zelvo auf diesem Rechner "
                  "nicht mehr läuft, löschen Sie bitte die Sperrdatei und starten zelvo erneut.");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
    EXPECT_FALSE(m_ui->m_aBoxen[0].bHatOwner);
    EXPECT_TRUE(app.m_aLockHinweis.empty());
    EXPECT_EQ(app.HauptFenster(), nullptr);
    app.ExitInstance(0);
    std::string inhalt;
    LeseDatei(Daten("lock.lck"), inhalt);
    EXPECT_EQ(inhalt, alt);
}

// A backup that cannot be made is told once; the start goes on and the generations stay.
TEST_F(StartTest, FehlgeschlageneSicherungWirdEinmalGemeldet)
{
    SchreibeDatei(Daten("data.db.01"), "G1");
    ErzeugeOrdner(Daten("data.db.02"));
    SetzeDateiZeit(Daten("data.db"), MacheZeit(2026, 4, 20, 8, 0, 0));
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Sicherungskopie von\n" + Daten("data.db") +
                                          "\nkonnte nicht angelegt werden.\nDie bisherigen Sicherungen bleiben erhalten.");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
    std::string g1;
    LeseDatei(Daten("data.db.01"), g1);
    EXPECT_EQ(g1, "G1");
    app.ExitInstance(0);
}

// data.db fails its check and the start reads data_tmp.db: the damaged file is kept byte for byte
// under a name of its own, told once with that name, and becomes no backup generation (the good
// ones stay). The close writes data.db anew, so the next start says nothing. A start that ended
// before it told the lab left the same bytes kept already: that file is named, no second copy.
TEST_F(StartTest, BeschaedigteDatenDbWirdAufbewahrtUndGemeldet)
{
    const std::string kaputt = "\r\n[VERSION=3001]\r\n[ANZ=1]\r\nDATA_START\r\n00~abgeschnitten";
    const std::string aeltere = Daten("data.db.defekt-20260101-120000"); // another damage, long ago
    SchreibeDatei(aeltere, "frueher");
    SchreibeDatei(Daten("data.db.01"), "G1");
    struct SFall {
        const char* name;
        std::string schonDa; // kept by a start that ended before its message ("" none)
        std::string erwartet;
    };
    const SFall faelle[] = {
        {"erster Fund", "", Daten("data.db.defekt-20260421-080000")},
        {"schon aufbewahrt", Daten("data.db.defekt-20260420-173000"), Daten("data.db.defekt-20260420-173000")},
    };
    for (const SFall& f : faelle) {
        for (const std::string& name : DateienImOrdner(Daten(), "data.db.defekt-2026042*"))
            LoescheDatei(Daten(name));
        // new files: a save leaves data.db and data_tmp.db one file under two names
        LoescheDatei(Daten("data.db"));
        LoescheDatei(Daten("data_tmp.db"));
        SchreibeDatei(Daten("data.db"), kaputt);
        SetzeDateiZeit(Daten("data.db"), MacheZeit(2026, 4, 20, 8, 0, 0)); // a generation would be due
        SchreibeDatei(Daten("data_tmp.db"), kLeereDb);
        if (!f.schonDa.empty())
            SchreibeDatei(f.schonDa, kaputt);
        m_ui->m_aBoxen.clear();
        {
            CTestApp app;
            ASSERT_TRUE(app.InitInstance()) << f.name;
            ASSERT_EQ(m_ui->m_aBoxen.size(), 1u) << f.name;
            EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Datenbank-Datei data.db war beschädigt. Die Prüfungen wurden aus "
                                              "data_tmp.db gelesen (Stand des letzten Speicherns).\nDie beschädigte "
                                              "Datei wurde aufbewahrt unter\n" + f.erwartet)
                << f.name;
            EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
            EXPECT_FALSE(m_ui->m_aBoxen[0].bHatOwner);
            std::string kopie, g1;
            ASSERT_TRUE(LeseDatei(f.erwartet, kopie)) << f.name;
            EXPECT_EQ(kopie, kaputt);
            EXPECT_EQ(DateienImOrdner(Daten(), "data.db.defekt-*").size(), 2u) << f.name;
            LeseDatei(Daten("data.db.01"), g1);
            EXPECT_EQ(g1, "G1"); // no generation of the damaged file
            EXPECT_FALSE(PfadExistiert(Daten("data.db.02")));
            EXPECT_TRUE(app.HauptFenster()->close());
            app.ExitInstance(0);
        }
        EXPECT_TRUE(PruefeDatenbankDatei(Daten("data.db"))) << f.name;
        m_ui->m_aBoxen.clear();
        {
            CTestApp app;
            ASSERT_TRUE(app.InitInstance());
            EXPECT_TRUE(m_ui->m_aBoxen.empty()) << f.name;
            app.ExitInstance(0);
        }
        std::string kopie, frueher;
        LeseDatei(f.erwartet, kopie);
        EXPECT_EQ(kopie, kaputt);
        LeseDatei(aeltere, frueher);
        EXPECT_EQ(frueher, "frueher");
        LoescheDatei(Daten("data.db.02"));
        SchreibeDatei(Daten("data.db.01"), "G1");
    }
}

// A data.db that cannot even be read (here a folder of that name) cannot be kept either: the lab
// is told so, with its path.
TEST_F(StartTest, UnlesbareDatenDbWirdGemeldet)
{
    SchreibeDatei(Daten("data_tmp.db"), kLeereDb);
    ASSERT_TRUE(LoescheDatei(Daten("data.db")));
    ASSERT_TRUE(ErzeugeOrdner(Daten("data.db")));
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Datenbank-Datei\n" + Daten("data.db") +
                                          "\nist beschädigt. Die Prüfungen wurden aus data_tmp.db gelesen (Stand des "
                                          "letzten Speicherns).\nDie beschädigte Datei konnte nicht aufbewahrt werden; "
                                          "sie wird beim nächsten Speichern ersetzt.");
    EXPECT_EQ(DateienImOrdner(Daten(), "data.db.*"), std::vector<std::string>{});
    app.ExitInstance(0);
}

// data.db is gone by the time the records are read (deleted after the folder was checked): the
// start reads data_tmp.db and says that data.db is missing, keeps nothing (there is nothing) and
// makes no generation. The close writes data.db anew, so the next start says nothing.
TEST_F(StartTest, FehlendeDatenDbWirdAlsFehlendGemeldet)
{
    struct CDbVerschwindet : CTestUmgebung {
        std::string m_db;
        bool LaeuftBereits() override
        {
            LoescheDatei(m_db); // after the folder check, before the load
            return CTestUmgebung::LaeuftBereits();
        }
    };
    SchreibeDatei(Daten("data_tmp.db"), kLeereDb);
    SetzeDateiZeit(Daten("data.db"), MacheZeit(2026, 4, 20, 8, 0, 0)); // a generation would be due
    {
        CDbVerschwindet umgebung;
        umgebung.m_db = Daten("data.db");
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(umgebung.m_nGuardAufrufe, 1);
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Datenbank-Datei\n" + Daten("data.db") +
                                              "\nfehlt. Die Prüfungen wurden aus data_tmp.db gelesen (Stand des "
                                              "letzten Speicherns).\nSie wird beim nächsten Speichern neu angelegt.");
        EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
        EXPECT_FALSE(m_ui->m_aBoxen[0].bHatOwner);
        EXPECT_EQ(DateienImOrdner(Daten(), "data.db*"), std::vector<std::string>{});
        EXPECT_TRUE(app.HauptFenster()->close());
        app.ExitInstance(0);
    }
    SetzeStartUmgebung(&m_umgebung); // the fixture's again, not the machine's
    EXPECT_TRUE(PruefeDatenbankDatei(Daten("data.db")));
    m_ui->m_aBoxen.clear();
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
    app.ExitInstance(0);
}

TEST_F(StartTest, WerkauswahlAbgebrochenEndetOhneMeldung)
{
    ErzeugeOrdner(m_prog.Datei("werkeauswahl"));
    SchreibeTextZeilen(m_prog.Datei("werkeauswahl/nord_datapfad.dat"), {Daten()});
    CTestApp app;
    app.m_bWerkAbbrechen = true;
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
    app.ExitInstance(0);
    EXPECT_FALSE(PfadExistiert(Daten("zelvo.ini"))); // the folder never became this run's
}

namespace
{
// One plant "sued" whose path file names the folder (configmap.dat with extra entries).
void RichteWerkEin(const CTempOrdner& prog, const std::string& ordner,
                   std::map<std::string, std::string> weitere = {})
{
    ErzeugeOrdner(prog.Datei("werkeauswahl"));
    std::map<std::string, std::string> config = {{"WERKNAME_sued", "Anlage Süd"}, {"WERKNR_sued", "7"},
                                                 {"BETREIBERNAME_sued", "Bauer KG"}, {"BETREIBERNR_sued", "4"}};
    config.insert(weitere.begin(), weitere.end());
    SchreibeTextZeilen(prog.Datei("werkeauswahl/configmap.dat"), {MapZuText(config)});
    SchreibeTextZeilen(prog.Datei("werkeauswahl/sued_datapfad.dat"), {ordner});
}
} // namespace

// The chosen plant's folder is this run's at once: its settings, its lock, its data.db; the
// folder read before is not touched. datapfad.dat names it for the next start as well.
TEST_F(StartTest, GewaehltesWerkWirdSofortGeoeffnet)
{
    CTempOrdner anderer;
    SchreibeDatei(anderer.Datei("data.db"), kLeereDb);
    SetzeDateiZeit(anderer.Datei("data.db"), MacheZeit(2026, 4, 20, 8, 0, 0));
    WritePrivateProfileString("Archivierung", "Ordner", anderer.Datei("archiv-sued"), anderer.Datei("zelvo.ini"));
    // configmap.dat with keys of no plant and of nothing known: ignored and kept
    RichteWerkEin(m_prog, anderer.Pfad(), {{"UNBEKANNT", "x"}, {"WERKNR_ohne", "99"}, {"FARBE_sued", "blau"}});
    for (int start = 0; start < 2; ++start) {
        CTestApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(m_ui->m_aBoxen.empty());
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, anderer.Pfad());
        EXPECT_EQ(app.m_einstellungen.m_strIniPfad, anderer.Datei("zelvo.ini"));
        EXPECT_EQ(app.m_einstellungen.m_strArchivOrdner, anderer.Datei("archiv-sued"));
        EXPECT_TRUE(DateiExistiert(anderer.Datei("lock.lck")));
        EXPECT_TRUE(DateiExistiert(anderer.Datei("data.db.01")));
        EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
        EXPECT_FALSE(DateiExistiert(Daten("data.db.01")));
        EXPECT_EQ(app.m_strWerkName, "Anlage Süd");
        EXPECT_EQ(app.m_strBetreiberNr, "4");
        EXPECT_EQ(toAnsi(app.HauptFenster()->windowTitle()),
                  "zelvo 3.6.67 - WERKVERSION      Werk: Anlage Süd (7)      Betreiber: Bauer KG (4)");
        app.ExitInstance(0);
        EXPECT_FALSE(DateiExistiert(anderer.Datei("lock.lck")));
    }
    EXPECT_EQ(GetPrivateProfileString("Allgemeines", "letzterAufruf", "", anderer.Datei("zelvo.ini")), "heute");
    EXPECT_FALSE(PfadExistiert(Daten("zelvo.ini"))); // the folder read before is not written
    std::string zeiger;
    ASSERT_TRUE(LeseDatei(m_prog.Datei("datapfad.dat"), zeiger));
    EXPECT_EQ(zeiger, anderer.Pfad() + "\r\n");
    std::vector<std::string> zeilen;
    ASSERT_TRUE(LeseTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"), zeilen));
    std::map<std::string, std::string> config;
    TextZuMap(zeilen.at(0), config);
    EXPECT_EQ(config["UNBEKANNT"], "x");
    EXPECT_EQ(config["FARBE_sued"], "blau");
}

// The start writes the chosen plant's last start into configmap.dat as the file is once the
// folder is the run's: a plant another computer added while the selection was open stays.
TEST_F(StartTest, LetzterStartKommtInDieConfigmapWieSieJetztIst)
{
    CTempOrdner anderer;
    SchreibeDatei(anderer.Datei("data.db"), kLeereDb);
    RichteWerkEin(m_prog, anderer.Pfad());
    CTestApp app;
    app.m_fNachAuswahl = [this] {
        std::vector<std::string> zeilen;
        ASSERT_TRUE(LeseTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"), zeilen));
        std::map<std::string, std::string> config;
        TextZuMap(zeilen.at(0), config);
        config["WERKNAME_ost"] = "Schotterwerk Ost";
        config["WERKNR_ost"] = "21";
        SchreibeTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"), {MapZuText(config)});
    };
    ASSERT_TRUE(app.InitInstance());
    app.ExitInstance(0);
    std::vector<std::string> zeilen;
    ASSERT_TRUE(LeseTextZeilen(m_prog.Datei("werkeauswahl/configmap.dat"), zeilen));
    std::map<std::string, std::string> config;
    TextZuMap(zeilen.at(0), config);
    EXPECT_EQ(config["WERKNAME_ost"], "Schotterwerk Ost");
    EXPECT_EQ(config["WERKNR_ost"], "21");
    EXPECT_EQ(config["LASTLAUNCH_sued"], "202604210800");
    EXPECT_EQ(config["WERKNAME_sued"], "Anlage Süd");
}

// A start refused by another computer's lock, by the user's own instance on another desktop or
// by the desktop guard leaves the chosen plant's folder as it found it: no subfolders, no
// read-only bits cleared, no Kategorien.db offered, no zelvo.ini, a leftover lock not taken; and
// datapfad.dat does not name the plant it never opened, configmap.dat stays byte for byte.
TEST_F(StartTest, AbgewiesenerStartSchreibtNichts)
{
    enum class EFall { FremdeSperre, EigeneInstanz, Desktop };
    for (EFall fall : {EFall::FremdeSperre, EFall::EigeneInstanz, EFall::Desktop}) {
        m_ui->m_aBoxen.clear();
        CTempOrdner werk;
        SchreibeDatei(werk.Datei("data.db"), kLeereDb);
        SchreibeDatei(werk.Datei("kunden.dat"), "K");
        ::chmod(werk.Datei("kunden.dat").c_str(), 0444);
        SchreibeDatei(werk.Datei("~zelvo-data.db-a1B2c3.tmp"), "Rest");
        SchreibeDatei(Daten("Kategorien.db"), "eine größere Kategorie-Datenbank");
        RichteWerkEin(m_prog, werk.Pfad());
        const std::string daten = werk.Pfad();
        std::unique_ptr<CZweiterProzess> instanz;
        switch (fall) {
        case EFall::FremdeSperre:
            SchreibeDatei(werk.Datei("lock.lck"), "[ANDERER-PC][schmidt][20.04.2026 07:00:00][C:\\zelvo\\zelvo.exe]");
            break;
        case EFall::EigeneInstanz:
            instanz = std::make_unique<CZweiterProzess>([daten] {
                auto* pApp = new CZelvoApp; // lives until the process ends, as its lock does
                pApp->m_einstellungen.m_strDatenpfad = daten;
                return (new CLock)->Sperren() == TRUE;
            });
            ASSERT_TRUE(instanz->Antwort());
            break;
        case EFall::Desktop:
            // a crash's leftover of ours, which a start that goes on would take over
            SchreibeDatei(werk.Datei("lock.lck"), "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][1][1][andere-boot-kennung]");
            m_umgebung.m_bLaeuftBereits = true;
            break;
        }
        const auto vorher = Baum(werk.Pfad());
        const auto werkeVorher = Baum(m_prog.Datei("werkeauswahl"));
        {
            CTestApp app;
            EXPECT_FALSE(app.InitInstance());
            EXPECT_EQ(app.HauptFenster(), nullptr);
            app.ExitInstance(0);
        }
        EXPECT_EQ(Baum(werk.Pfad()), vorher) << int(fall);
        EXPECT_EQ(Baum(m_prog.Datei("werkeauswahl")), werkeVorher) << int(fall); // configmap.dat too
        EXPECT_FALSE(PfadExistiert(m_prog.Datei("datapfad.dat"))) << int(fall);
        ASSERT_EQ(m_ui->m_aBoxen.size(), fall == EFall::FremdeSperre ? 0u : 1u) << int(fall); // no offer
        m_umgebung.m_bLaeuftBereits = false;
    }
}

// A chosen plant whose folder is missing is told in the selection; nothing is opened and
// datapfad.dat keeps the folder it named. One whose folder another computer holds shows who.
TEST_F(StartTest, GewaehltesWerkNichtErreichbarOderBelegt)
{
    RichteWerkEin(m_prog, m_prog.Datei("gibt-es-nicht"));
    {
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text, "Der Datenordner des Werks\n" + m_prog.Datei("gibt-es-nicht") +
                                              "\nist nicht erreichbar.\nBitte wählen Sie einen anderen Datenpfad oder "
                                              "ein anderes Werk.");
        EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONSTOP);
        EXPECT_EQ(app.HauptFenster(), nullptr);
        app.ExitInstance(0);
    }
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
    EXPECT_FALSE(PfadExistiert(m_prog.Datei("datapfad.dat")));

    m_ui->m_aBoxen.clear();
    CTempOrdner anderer;
    SchreibeDatei(anderer.Datei("data.db"), kLeereDb);
    const std::string fremd = "[ANDERER-PC][schmidt][20.04.2026 07:00:00][C:\\zelvo\\zelvo.exe]";
    SchreibeDatei(anderer.Datei("lock.lck"), fremd);
    RichteWerkEin(m_prog, anderer.Pfad());
    {
        CTestApp app;
        EXPECT_FALSE(app.InitInstance());
        ASSERT_EQ(app.m_aLockHinweis.size(), 5u);
        EXPECT_EQ(app.m_aLockHinweis[1], "ANDERER-PC");
        EXPECT_EQ(app.m_aLockHinweis[4], anderer.Datei("lock.lck"));
        EXPECT_EQ(app.HauptFenster(), nullptr);
        app.ExitInstance(0);
    }
    EXPECT_FALSE(DateiExistiert(Daten("lock.lck")));
    EXPECT_FALSE(DateiExistiert(Daten("data.db.01")));
    std::string inhalt;
    LeseDatei(anderer.Datei("lock.lck"), inhalt);
    EXPECT_EQ(inhalt, fremd);
}

// datapfad.dat names a folder that is away (a share offline) while plants are configured: told
// once, with the folder, and the selection is offered; the chosen plant opens. Cancelled, the
// start ends without a further message.
TEST_F(StartTest, UnerreichbarerDatenpfadBietetDieWerkauswahlAn)
{
    CTempOrdner anderer;
    SchreibeDatei(anderer.Datei("data.db"), kLeereDb);
    RichteWerkEin(m_prog, anderer.Pfad());
    const std::string weg = m_prog.Datei("netzlaufwerk/daten");
    SchreibeTextZeilen(m_prog.Datei("datapfad.dat"), {weg});
    for (bool bAbbrechen : {true, false}) {
        m_ui->m_aBoxen.clear();
        CTestApp app;
        app.m_bWerkAbbrechen = bAbbrechen;
        EXPECT_EQ(app.InitInstance(), bAbbrechen ? FALSE : TRUE);
        EXPECT_EQ(app.m_nWerkauswahlAufrufe, 1);
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text,
                  "Auf den Datenordner\n" + weg + "\nkann nicht zugegriffen werden.\nBitte wählen Sie ein Werk aus.");
        EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
        if (!bAbbrechen) {
            EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, anderer.Pfad());
            EXPECT_TRUE(DateiExistiert(anderer.Datei("lock.lck")));
        }
        app.ExitInstance(0);
    }
    EXPECT_FALSE(PfadExistiert(m_prog.Datei("netzlaufwerk")));
}

// The sweep stays in this plant's rooms: the data folder, the subfolders the program makes there
// and this plant's archive and transfer folders. It enters neither another plant's data folder
// nested below this one (a save in progress there), nor a folder being set up as a data folder
// (its lock.lck alone), nor the archive and transfer folders another plant's settings name, nor
// the archive folder of a plant this program folder does not list, nor any other folder.
TEST_F(StartTest, AufraeumenBleibtImEigenenWerk)
{
    ErzeugeOrdner(m_prog.Datei("werkeauswahl"));
    SchreibeTextZeilen(m_prog.Datei("werkeauswahl/nord_datapfad.dat"), {Daten("nord")});
    SchreibeTextZeilen(m_prog.Datei("werkeauswahl/sued_datapfad.dat"), {Daten()});
    for (const char* o : {"nord", "nord/stat", "nord-archiv", "export", "export/nord", "neu"})
        ErzeugeOrdner(Daten(o));
    SchreibeDatei(Daten("nord/data.db"), kLeereDb);
    WritePrivateProfileString("Archivierung", "Ordner", Daten("nord-archiv"), Daten("nord/zelvo.ini"));
    WritePrivateProfileString("Statistik", "Pfad", Daten("export/nord") + "/", Daten("nord/zelvo.ini"));
    SchreibeDatei(Daten("neu/lock.lck"), "");
    WritePrivateProfileString("Statistik", "Pfad", Daten("export"), Daten("zelvo.ini"));
    for (const char* o : {"stat", "stat/tief", "ausgabe", "alt", "alt/archiv"})
        ErzeugeOrdner(Daten(o));
    const char* const bleiben[] = {"nord/~zelvo-data.db-a1B2c3.tmp", "nord/stat/~zelvo-x.sta-000000.tmp",
                                   "nord-archiv/~zelvo-arch_202403.xml-Q1w2E3.tmp",
                                   "export/nord/~zelvo-t.xml-cccccc.tmp", "neu/~zelvo-data.db-abcdef.tmp",
                                   "alt/archiv/~zelvo-arch_202401.xml-x1y2z3.tmp", "stat/tief/~zelvo-b.sta-abcdef.tmp"};
    const char* const weg[] = {"~zelvo-data.db-b1B2c3.tmp", "export/~zelvo-u.xml-dddddd.tmp",
                               "stat/~zelvo-a.sta-abcdef.tmp", "ausgabe/~zelvo-y.txt-zzzzzz.tmp"};
    for (const char* d : bleiben)
        ASSERT_TRUE(SchreibeDatei(Daten(d), "in Arbeit"));
    for (const char* d : weg)
        ASSERT_TRUE(SchreibeDatei(Daten(d), "Rest"));
    CTestApp app;
    app.m_nWerkZeile = 1; // "sued", this folder
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, Daten());
    app.ExitInstance(0);
    for (const char* d : bleiben)
        EXPECT_TRUE(DateiExistiert(Daten(d))) << d;
    for (const char* d : weg)
        EXPECT_FALSE(DateiExistiert(Daten(d))) << d;
}

TEST_F(StartTest, KategorienDbWirdAngebotenWennSieGroesserIst)
{
    struct SFall
    {
        long long nQuelle;
        long long nZiel; // -1: missing
        int nAntwort;
        bool bGefragt;
        bool bKopiert;
    } faelle[] = {
        {10, 5, IDYES, true, true},  {10, 5, IDNO, true, false}, {10, 5, IDCANCEL, true, false},
        {5, 5, IDYES, false, false}, {4, 5, IDYES, false, false}, {3, -1, IDYES, true, true},
        {0, -1, IDYES, false, false},
    };
    ErzeugeOrdner(m_prog.Datei("data"));
    for (const SFall& f : faelle) {
        CTestApp app;
        app.m_einstellungen.m_strProgrammOrdner = m_prog.Pfad();
        app.m_einstellungen.m_strDatenpfad = m_prog.Datei("anderswo");
        ErzeugeOrdner(app.m_einstellungen.m_strDatenpfad);
        SchreibeDatei(m_prog.Datei("data/Kategorien.db"), std::string(size_t(f.nQuelle), 'q'));
        LoescheDatei(m_prog.Datei("anderswo/Kategorien.db"));
        if (f.nZiel >= 0)
            SchreibeDatei(m_prog.Datei("anderswo/Kategorien.db"), std::string(size_t(f.nZiel), 'z'));
        m_ui->m_aBoxen.clear();
        m_ui->m_aAntworten = {f.nAntwort};
        app.BieteKategorienAn();
        ASSERT_EQ(m_ui->m_aBoxen.size(), f.bGefragt ? 1u : 0u) << f.nQuelle << " " << f.nZiel;
        if (f.bGefragt) {
            EXPECT_EQ(m_ui->m_aBoxen[0].text, "Neue Kategorie Datenbank übernehmen ?");
            EXPECT_EQ(m_ui->m_aBoxen[0].buttons, MB_YESNOCANCEL);
            EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONSTOP);
        }
        std::string ziel;
        LeseDatei(m_prog.Datei("anderswo/Kategorien.db"), ziel);
        EXPECT_EQ(f.nQuelle > 0 && ziel == std::string(size_t(f.nQuelle), 'q'), f.bKopiert);
    }
    // the data folder is the program's data folder: no question
    CTestApp app;
    app.m_einstellungen.m_strProgrammOrdner = m_prog.Pfad();
    app.m_einstellungen.m_strDatenpfad = m_prog.Datei("data");
    m_ui->m_aBoxen.clear();
    app.BieteKategorienAn();
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(StartTest, SchreibschutzFaelltNurInDenVorgesehenenOrdnern)
{
    for (const char* o : {"stat", "misch", "archiv", "tmp", "ausgabe", "stat/tief"})
        ErzeugeOrdner(Daten(o));
    const char* const dateien[] = {"kunden.dat", "stat/a.sta", "misch/b.qxm", "archiv/arch_2026_01.xml", "tmp/x.tmp",
                                   "ausgabe/y.txt", "stat/tief/z.sta"};
    for (const char* d : dateien) {
        SchreibeDatei(Daten(d), "x");
        ::chmod(Daten(d).c_str(), 0444);
    }
    const std::time_t vorher = DateiZeit(Daten("kunden.dat"));
    CTestApp app;
    ASSERT_TRUE(app.InitAnwendung());
    ASSERT_TRUE(app.PruefeDatenordner());
    app.RichteDatenordnerEin();
    auto beschreibbar = [&](const char* d) {
        struct stat st {};
        ::stat(Daten(d).c_str(), &st);
        return (st.st_mode & S_IWUSR) != 0;
    };
    for (const char* d : {"kunden.dat", "stat/a.sta", "misch/b.qxm", "archiv/arch_2026_01.xml"})
        EXPECT_TRUE(beschreibbar(d)) << d;
    for (const char* d : {"tmp/x.tmp", "ausgabe/y.txt", "stat/tief/z.sta"})
        EXPECT_FALSE(beschreibbar(d)) << d;
    EXPECT_EQ(DateiZeit(Daten("kunden.dat")), vorher);
}

TEST(About, BuildDatumWieDerCompilerEsSchreibt)
{
    EXPECT_EQ(FormatBuildDatum("Apr 21 2026"), "21.04.2026");
    EXPECT_EQ(FormatBuildDatum("Dec  1 2025"), "01.12.2025");
    EXPECT_EQ(FormatBuildDatum("Xyz 5 2026"), "05.00.2026");
    EXPECT_EQ(AboutText().rfind("zelvo 3.6.67  ( ", 0), 0u);
}
