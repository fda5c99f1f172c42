#include "tests/shell/ShellTestHilfen.h"

#include "platform/Datei.h"
#include "records/ZelvoApp.h"
#include "shell/start/Lock.h"

#include "platform/Instanz.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cerrno>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
class LockTest : public ::testing::Test
{
protected:
    LockTest() { m_app.m_einstellungen.m_strDatenpfad = m_ordner.Pfad(); }
    std::string LockPfad() const { return m_ordner.Datei("lock.lck"); }
    std::string Inhalt() const
    {
        std::string s;
        LeseDatei(LockPfad(), s);
        return s;
    }

    CTempOrdner m_ordner;
    CZelvoApp m_app;
    CTestUmgebung m_umgebung;
};

// The start of the process and the boot, as its line names them.
std::string StartVon(long pid)
{
    unsigned long long ticks = 0;
    EXPECT_TRUE(ProzessStartTicks(pid, ticks));
    return std::to_string(ticks);
}
std::string StartUndBoot(long pid) { return StartVon(pid) + "][" + BootKennung(); }
// The line a start of this test process writes (the four items the suite reads, then the id,
// its start and the boot).
std::string Zeile(const char* zeit = "21.04.2026 08:15:00", const char* programm = "/opt/zelvo/zelvo")
{
    return std::string("[LABOR-PC][mueller][") + zeit + "][" + programm + "][" + std::to_string(::getpid()) + "][" +
           StartUndBoot(::getpid()) + "]";
}
// The same written by another process: its own id follows.
bool IstZeileEinesAnderen(const std::string& inhalt, const char* zeit, const char* programm)
{
    const std::string vorne = std::string("[LABOR-PC][mueller][") + zeit + "][" + programm + "][";
    return inhalt.rfind(vorne, 0) == 0 && inhalt != Zeile(zeit, programm) && inhalt.back() == ']';
}
} // namespace

TEST_F(LockTest, FreierOrdnerWirdGesperrtUndBeimBeendenFreigegeben)
{
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_TRUE(lock.m_bEigeneSperre);
    EXPECT_EQ(Inhalt(), Zeile()); // no line end
    lock.Freigeben();
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

TEST_F(LockTest, EigeneAlteSperreWirdUebernommenUndNeuGeschrieben)
{
    SchreibeDatei(LockPfad(), "[LABOR-PC][mueller][01.01.2020 00:00:00][/opt/zelvo/zelvo]");
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_EQ(Inhalt(), Zeile());
    lock.Freigeben();
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

// Another computer or user refuses, whether a live process holds the file or not; the foreign
// file stays.
TEST_F(LockTest, FremdeSperreVerweigertUndBleibtStehen)
{
    struct SFall
    {
        std::string inhalt;
        const char* rechner;
        const char* benutzer;
        const char* programm;
    };
    const SFall faelle[] = {
        {"[ANDERER-PC][mueller][x][/opt/zelvo/zelvo]", "ANDERER-PC", "mueller", "/opt/zelvo/zelvo"},
        {"[LABOR-PC][schmidt][x][/opt/zelvo/zelvo]", "LABOR-PC", "schmidt", "/opt/zelvo/zelvo"},
        {"[labor-pc][mueller][x][/opt/zelvo/zelvo]", "labor-pc", "mueller", "/opt/zelvo/zelvo"}, // case counts
        {"[ANDERER-PC][mueller][x][C:\\zelvo\\zelvo.exe]\r\n" + std::string(10 << 20, 'x'), "ANDERER-PC", "mueller",
         "C:\\zelvo\\zelvo.exe"}, // 10 MB
        {"[ANDERER-PC][" + std::string(5000, 'u') + "]", "ANDERER-PC", "", ""}, // a user name beyond what is read
        {"[W-PC]\r\n[u]", "W-PC", "", ""},                                        // items on separate lines
    };
    for (const SFall& f : faelle) {
        const std::string& inhalt = f.inhalt;
        SchreibeDatei(LockPfad(), inhalt);
        CLock lock;
        EXPECT_FALSE(lock.Sperren()) << f.inhalt.substr(0, 60);
        EXPECT_FALSE(lock.m_bLaeuftBereits);
        std::string rechner, benutzer, zeit, programm, datei;
        lock.GetSperrDaten(rechner, benutzer, zeit, programm, datei);
        EXPECT_EQ(rechner, f.rechner);
        EXPECT_EQ(benutzer, f.benutzer);
        EXPECT_EQ(programm, f.programm);
        EXPECT_EQ(datei, LockPfad());
        lock.Freigeben();
        EXPECT_TRUE(Inhalt() == inhalt) << "a foreign lock is never touched";
    }
}

// No live process holds the file and it names this computer and user (any program path) or
// nobody: a crash's leftover, taken over and rewritten.
TEST_F(LockTest, HerrenloseSperreDiesesRechnersOderOhneNamenWirdUebernommen)
{
    const std::string unsere = Zeile();
    const std::string faelle[] = {
        "[LABOR-PC][mueller][x][./zelvo]", // started through another path
        "[LABOR-PC][mueller][x][/usr/local/bin/zelvo]\r\n",
        "",                                     // empty
        "   \r\n",
        "[LABOR-PC][mue",                       // cut short
        std::string("\x01\x02\xFF\x00[\x80", 6), // binary
        std::string(10 << 20, '\xAB'),           // 10 MB of nothing readable
    };
    for (const std::string& inhalt : faelle) {
        SchreibeDatei(LockPfad(), inhalt);
        CLock lock;
        EXPECT_TRUE(lock.Sperren()) << inhalt.substr(0, 60);
        EXPECT_TRUE(lock.m_bEigeneSperre);
        EXPECT_EQ(Inhalt(), unsere);
        lock.Freigeben();
        EXPECT_FALSE(DateiExistiert(LockPfad()));
    }
}

// A folder named lock.lck can neither be locked nor replaced: refused, told apart, left alone.
TEST_F(LockTest, SperrdateiAlsOrdner)
{
    ASSERT_TRUE(ErzeugeOrdner(LockPfad()));
    CLock lock;
    EXPECT_FALSE(lock.Sperren());
    EXPECT_TRUE(lock.m_bKeineDatei);
    EXPECT_FALSE(lock.m_bLaeuftBereits);
    EXPECT_FALSE(lock.m_bEigeneSperre);
    lock.Freigeben();
    EXPECT_TRUE(OrdnerExistiert(LockPfad()));
}

TEST_F(LockTest, WindowsSperreMitZeilenendeWirdGelesen)
{
    SchreibeDatei(LockPfad(), "[LABOR-PC][mueller][21.04.2026 07:00:00][/opt/zelvo/zelvo]\r\n");
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    lock.Freigeben();
}

TEST_F(LockTest, OhneNamenGehtEsOhneSperreWeiter)
{
    m_umgebung.m_bNamenLesbar = false;
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_FALSE(lock.m_bEigeneSperre);
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

TEST_F(LockTest, NichtSchreibbarerOrdnerGehtOhneSperreWeiter)
{
    m_app.m_einstellungen.m_strDatenpfad = m_ordner.Datei("fehlt");
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_FALSE(lock.m_bEigeneSperre);
    lock.Freigeben();
    EXPECT_FALSE(DateiExistiert(m_ordner.Datei("fehlt/lock.lck")));
}

// Two programs that both find the folder free: only one gets it.
TEST_F(LockTest, ZweiGleichzeitigeStartsNurEinerGewinnt)
{
    CLock erster;
    ASSERT_TRUE(erster.Sperren());
    m_umgebung.m_strRechner = "ANDERER-PC";
    CLock zweiter;
    EXPECT_FALSE(zweiter.Sperren());
    EXPECT_EQ(zweiter.m_strRechner, "LABOR-PC");
    erster.Freigeben();
}

// Our lock deleted by hand and taken by someone else meanwhile: ours to keep no more.
TEST_F(LockTest, FreigebenLoeschtNurDieEigeneZeile)
{
    CLock lock;
    ASSERT_TRUE(lock.Sperren());
    SchreibeDatei(LockPfad(), "[ANDERER-PC][schmidt][x][/opt/zelvo/zelvo]");
    lock.Freigeben();
    EXPECT_EQ(Inhalt(), "[ANDERER-PC][schmidt][x][/opt/zelvo/zelvo]");
}

// A live instance of ours (another process, perhaps on another desktop) holds the folder: the
// second is refused as a running instance and changes nothing. Killed, its lock is a leftover
// and taken over.
TEST_F(LockTest, LebenderHalterVerweigertGetoeteterWirdUebernommen)
{
    m_umgebung.m_strZeit = "21.04.2026 07:00:00";
    CZweiterProzess erster([] {
        auto* pLock = new CLock; // held until the process ends
        return pLock->Sperren() && pLock->m_bEigeneSperre;
    });
    ASSERT_TRUE(erster.Laeuft());
    ASSERT_TRUE(erster.Antwort());
    const std::string gehalten = Inhalt();
    EXPECT_TRUE(IstZeileEinesAnderen(gehalten, "21.04.2026 07:00:00", "/opt/zelvo/zelvo")) << gehalten;

    m_umgebung.m_strZeit = "21.04.2026 08:15:00";
    for (int versuch = 0; versuch < 2; ++versuch) {
        CLock zweiter;
        EXPECT_FALSE(zweiter.Sperren());
        EXPECT_TRUE(zweiter.m_bLaeuftBereits);
        EXPECT_FALSE(zweiter.m_bEigeneSperre);
        zweiter.Freigeben();
        EXPECT_EQ(Inhalt(), gehalten);
    }
    // another computer's instance holding the folder through the share: the hint names it
    SchreibeDatei(LockPfad(), "[ANDERER-PC][schmidt][x][/opt/zelvo/zelvo]"); // in place: still held
    {
        CLock zweiter;
        EXPECT_FALSE(zweiter.Sperren());
        EXPECT_FALSE(zweiter.m_bLaeuftBereits);
        EXPECT_EQ(zweiter.m_strRechner, "ANDERER-PC");
    }
    SchreibeDatei(LockPfad(), gehalten);

    erster.Beende(true);
    CLock dritter;
    EXPECT_TRUE(dritter.Sperren());
    EXPECT_TRUE(dritter.m_bEigeneSperre);
    EXPECT_EQ(Inhalt(), Zeile());
    // and now it is ours: a further process is refused
    CZweiterProzess vierter([] {
        CLock lock;
        return !lock.Sperren() && lock.m_bLaeuftBereits;
    });
    EXPECT_TRUE(vierter.Antwort());
    dritter.Freigeben();
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

// Holders killed by a crash: one of this computer and user started through another path, one
// killed before it wrote its line (an empty file it holds) and one of another user. The first
// two are taken over; the third keeps the folder refused. While alive, the first is a running
// instance of ours.
TEST_F(LockTest, GetoeteteHalterAndererAufrufLeerUndAndererBenutzer)
{
    const std::string unsere = Zeile();
    {
        CZweiterProzess halter([this] {
            m_umgebung.m_strProgramm = "./zelvo";
            auto* pLock = new CLock;
            return pLock->Sperren() && pLock->m_bEigeneSperre;
        });
        ASSERT_TRUE(halter.Antwort());
        EXPECT_TRUE(IstZeileEinesAnderen(Inhalt(), "21.04.2026 08:15:00", "./zelvo")) << Inhalt();
        CLock zweiter;
        EXPECT_FALSE(zweiter.Sperren());
        EXPECT_TRUE(zweiter.m_bLaeuftBereits);
        halter.Beende(true);
        CLock lock;
        EXPECT_TRUE(lock.Sperren());
        EXPECT_EQ(Inhalt(), unsere);
        lock.Freigeben();
    }
    {
        const std::string pfad = LockPfad();
        CZweiterProzess halter([pfad] {
            auto* pSperre = new CDateiSperre;
            return pSperre->Sperre(pfad) == CDateiSperre::EErgebnis::Gehalten;
        });
        ASSERT_TRUE(halter.Antwort());
        EXPECT_EQ(DateiGroesse(LockPfad()), 0);
        CLock zweiter;
        EXPECT_FALSE(zweiter.Sperren()); // alive: just being written
        EXPECT_TRUE(zweiter.m_bLaeuftBereits);
        halter.Beende(true);
        CLock lock;
        EXPECT_TRUE(lock.Sperren());
        EXPECT_EQ(Inhalt(), unsere);
        lock.Freigeben();
    }
    {
        CZweiterProzess halter([this] {
            m_umgebung.m_strBenutzer = "schmidt";
            auto* pLock = new CLock;
            return pLock->Sperren() && pLock->m_bEigeneSperre;
        });
        ASSERT_TRUE(halter.Antwort());
        const std::string fremd = Inhalt();
        halter.Beende(true);
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_FALSE(lock.m_bLaeuftBereits);
        EXPECT_EQ(lock.m_strBenutzer, "schmidt");
        EXPECT_EQ(Inhalt(), fremd);
    }
}

// A process that ended normally removed its file; one that is killed before writing leaves an
// empty file, which a new start takes only when it created the file itself.
TEST_F(LockTest, BeendeterHalterHinterlaesstNichts)
{
    CZweiterProzess erster([] {
        CLock lock;
        const bool ok = lock.Sperren();
        lock.Freigeben();
        return ok;
    });
    EXPECT_TRUE(erster.Antwort());
    erster.Beende(false);
    EXPECT_FALSE(DateiExistiert(LockPfad()));
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    lock.Freigeben();
}

namespace
{
int g_nSperrFehler = 0;
int SperreNichtMoeglich(int)
{
    errno = g_nSperrFehler;
    return -1;
}
} // namespace

// A share that cannot lock: the process named in the lock tells a live holder from a crash's
// leftover. A live one of this computer and user (another desktop, the same program or not)
// keeps the folder, and its lock stays as it is whatever the refused start does; an ended one's
// lock is taken over; one naming no process (an older lock) or nobody is refused. The attempt
// leaves no empty file behind.
TEST_F(LockTest, OhneDateisperrenEntscheidetDerProzessDesHalters)
{
    for (int fehler : {ENOLCK, EOPNOTSUPP}) {
        g_nSperrFehler = fehler;
        CDateiSperre::SetzeSperrAufruf(SperreNichtMoeglich);
        {
            CLock lock;
            EXPECT_TRUE(lock.Sperren());
            EXPECT_TRUE(lock.m_bEigeneSperre);
            EXPECT_FALSE(lock.HaeltDateisperre());
            EXPECT_EQ(Inhalt(), Zeile());
            // this process is alive: a second start, by the same path or another, is refused
            for (const char* programm : {"/opt/zelvo/zelvo", "./zelvo"}) {
                m_umgebung.m_strProgramm = programm;
                CLock zweiter;
                EXPECT_FALSE(zweiter.Sperren()) << programm;
                EXPECT_FALSE(zweiter.m_bEigeneSperre);
                EXPECT_TRUE(zweiter.m_bLaeuftBereits); // the user's own instance
                EXPECT_EQ(zweiter.m_strBenutzer, "mueller");
                zweiter.Freigeben();
                EXPECT_EQ(Inhalt(), Zeile()) << programm;
            }
            m_umgebung.m_strProgramm = "/opt/zelvo/zelvo";
            m_umgebung.m_strRechner = "ANDERER-PC";
            CLock fremder;
            EXPECT_FALSE(fremder.Sperren());
            EXPECT_FALSE(fremder.m_bLaeuftBereits);
            m_umgebung.m_strRechner = "LABOR-PC";
            lock.Freigeben();
        }
        EXPECT_FALSE(DateiExistiert(LockPfad()));

        // a holder in another process, started another way: refused while it lives, then its
        // lock is a leftover
        CZweiterProzess halter([this] {
            m_umgebung.m_strProgramm = "./zelvo";
            auto* pLock = new CLock; // held until the process ends
            return pLock->Sperren() && pLock->m_bEigeneSperre;
        });
        ASSERT_TRUE(halter.Antwort());
        const std::string gehalten = Inhalt();
        EXPECT_TRUE(IstZeileEinesAnderen(gehalten, "21.04.2026 08:15:00", "./zelvo")) << gehalten;
        {
            CLock zweiter;
            EXPECT_FALSE(zweiter.Sperren());
            EXPECT_FALSE(zweiter.m_bEigeneSperre);
            EXPECT_TRUE(zweiter.m_bLaeuftBereits);
            zweiter.Freigeben();
            EXPECT_EQ(Inhalt(), gehalten);
        }
        halter.Beende(true);
        {
            CLock lock;
            EXPECT_TRUE(lock.Sperren());
            EXPECT_EQ(Inhalt(), Zeile());
            lock.Freigeben();
        }

        for (const std::string& inhalt : {std::string("[LABOR-PC][mueller][x][/opt/zelvo/zelvo]"),
                                          std::string("[LABOR-PC][mueller][x][/opt/zelvo/zelvo][]"),
                                          std::string("[LABOR-PC][mueller][x][/opt/zelvo/zelvo][12ab]"), std::string()}) {
            SchreibeDatei(LockPfad(), inhalt);
            CLock lock;
            EXPECT_FALSE(lock.Sperren()) << inhalt;
            lock.Freigeben();
            EXPECT_EQ(Inhalt(), inhalt);
        }
        LoescheDatei(LockPfad());
        CDateiSperre::SetzeSperrAufruf(nullptr);
    }
}

// The computer name is cut to 15 characters wherever it is stored or compared.
TEST_F(LockTest, RechnernameHoechstens15Zeichen)
{
    EXPECT_EQ(Rechnername("pruefstelle-nord-2"), "pruefstelle-nor");
    EXPECT_EQ(Rechnername("pr\xC3\xBC" "fstelle-s\xC3\xBC" "d-02"), "prüfstelle-süd-"); // characters, not bytes
    EXPECT_EQ(Rechnername("LABOR"), "LABOR");
    EXPECT_LE(GetRechnername().size(), 15u);
    CStartUmgebung echt;
    std::string name;
    if (echt.LeseComputername(name)) {
        EXPECT_EQ(name, GetRechnername());
    }
}

// lock.lck held by a live process of another user: refused with the holder's data, whatever
// the file's permissions let this user do with it; nothing is changed.
TEST_F(LockTest, SperreEinesAnderenBenutzers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    ASSERT_EQ(::chmod(m_ordner.Pfad().c_str(), 0777), 0);
    m_umgebung.m_strBenutzer = "schmidt";
    CZweiterProzess anderer([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return false;
        auto* pLock = new CLock;
        return pLock->Sperren() && pLock->m_bEigeneSperre;
    });
    ASSERT_TRUE(anderer.Antwort());
    m_umgebung.m_strBenutzer = "mueller";
    const std::string vorher = Inhalt();
    CLock lock;
    EXPECT_FALSE(lock.Sperren());
    EXPECT_FALSE(lock.m_bLaeuftBereits);
    EXPECT_EQ(lock.m_strBenutzer, "schmidt");
    lock.Freigeben();
    EXPECT_EQ(Inhalt(), vorher);
    // the same user name in another account: still a live holder, so a running instance
    m_umgebung.m_strBenutzer = "schmidt";
    CLock gleich;
    EXPECT_FALSE(gleich.Sperren());
    EXPECT_TRUE(gleich.m_bLaeuftBereits);
    EXPECT_EQ(Inhalt(), vorher);
}

namespace
{
// Four starts released at the same moment, in threads of this process or in processes of their
// own; each keeps what it took until the round ends. Returns how many own the folder.
int VierGleichzeitigeStartsInThreads()
{
    std::atomic<int> bereit {0}, besitzer {0};
    std::atomic<bool> los {false};
    std::vector<std::unique_ptr<CLock>> locks;
    for (int i = 0; i < 4; ++i)
        locks.push_back(std::make_unique<CLock>());
    std::vector<std::thread> threads;
    for (auto& pLock : locks)
        threads.emplace_back([&, p = pLock.get()] {
            ++bereit;
            while (!los)
                std::this_thread::yield();
            besitzer += p->Sperren() && p->m_bEigeneSperre;
        });
    while (bereit < 4)
        std::this_thread::yield();
    los = true;
    for (std::thread& t : threads)
        t.join();
    for (auto& pLock : locks)
        pLock->Freigeben();
    return besitzer;
}

int VierGleichzeitigeStartsInProzessen()
{
    int los[2], antwort[2], ende[2];
    if (::pipe(los) != 0 || ::pipe(antwort) != 0 || ::pipe(ende) != 0)
        return -1;
    pid_t kinder[4];
    for (pid_t& kind : kinder) {
        kind = ::fork();
        if (kind == 0) {
            ::close(los[1]);
            ::close(antwort[0]);
            ::close(ende[1]);
            char x;
            (void)!::read(los[0], &x, 1); // until the parent lets all go
            auto* pLock = new CLock;      // held until the process ends
            const char c = pLock->Sperren() && pLock->m_bEigeneSperre ? '1' : '0';
            (void)!::write(antwort[1], &c, 1);
            while (::read(ende[0], &x, 1) > 0) {
            }
            ::_exit(0);
        }
    }
    ::close(los[0]);
    ::close(antwort[1]);
    ::close(ende[0]);
    ::close(los[1]); // go
    int besitzer = 0;
    for (int i = 0; i < 4; ++i) {
        char c = 0;
        if (::read(antwort[0], &c, 1) != 1)
            besitzer = -100;
        besitzer += c == '1';
    }
    ::close(antwort[0]);
    ::close(ende[1]);
    for (pid_t kind : kinder)
        ::waitpid(kind, nullptr, 0);
    return besitzer;
}

// The id of a process that has ended.
long BeendeterProzess()
{
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(0);
    ::waitpid(kind, nullptr, 0);
    return kind;
}
} // namespace

// Several starts at once find the lock of a holder that has ended: exactly one of them takes it
// over, whether the file system can lock or not, and no claim is left behind. Threads of one
// process race hardest; processes (fewer rounds, each costs a fork) judge each other by their ids.
TEST_F(LockTest, GleichzeitigeStartsAufEinerVerwaistenSperreEinBesitzer)
{
    const long tot = BeendeterProzess();
    const std::string verwaist = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][" + std::to_string(tot) + "][1][" +
                                 BootKennung() + "]";
    for (int fehler : {0, ENOLCK}) {
        g_nSperrFehler = fehler;
        CDateiSperre::SetzeSperrAufruf(fehler ? SperreNichtMoeglich : nullptr);
        for (bool bProzesse : {false, true}) {
            for (int runde = 0; runde < (bProzesse ? 10 : 300); ++runde) {
                ASSERT_TRUE(SchreibeDatei(LockPfad(), verwaist));
                const int besitzer = bProzesse ? VierGleichzeitigeStartsInProzessen() : VierGleichzeitigeStartsInThreads();
                ASSERT_EQ(besitzer, 1) << "round " << runde << (fehler ? " without" : " with") << " locks"
                                       << (bProzesse ? ", processes" : ", threads");
                EXPECT_EQ(DateienImOrdner(m_ordner.Pfad(), "~*"), std::vector<std::string>{});
                LoescheDatei(LockPfad());
            }
        }
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
}

// A holder that started where the file system could not lock holds no advisory lock: a later
// start that gets one still judges the process named, is refused as a second instance and leaves
// the lock byte for byte.
TEST_F(LockTest, HalterOhneDateisperreVerweigertEinenSpaeterenStartMitDateisperre)
{
    g_nSperrFehler = ENOLCK;
    CZweiterProzess halter([] {
        CDateiSperre::SetzeSperrAufruf(SperreNichtMoeglich);
        auto* pLock = new CLock;
        return pLock->Sperren() && pLock->m_bEigeneSperre && !pLock->HaeltDateisperre();
    });
    ASSERT_TRUE(halter.Antwort());
    const std::string gehalten = Inhalt();
    for (const char* programm : {"/opt/zelvo/zelvo", "./zelvo"}) {
        m_umgebung.m_strProgramm = programm;
        CLock spaeter;
        EXPECT_FALSE(spaeter.Sperren()) << programm;
        EXPECT_TRUE(spaeter.m_bLaeuftBereits);
        EXPECT_FALSE(spaeter.m_bEigeneSperre);
        spaeter.Freigeben();
        EXPECT_EQ(Inhalt(), gehalten);
    }
    halter.Beende(true);
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_EQ(Inhalt(), Zeile("21.04.2026 08:15:00", "./zelvo"));
}

// A process id alone does not make a live holder: after a reboot the id may belong to any
// process, or to the starting one itself; within one boot another process may have got it. Such
// a lock is taken over, with and without advisory locks. The same process (id, start, boot) is
// alive.
TEST_F(LockTest, WiederverwendeteProzessnummerIstKeinLebenderHalter)
{
    const std::string boot = BootKennung();
    ASSERT_FALSE(boot.empty());
    const std::string eltern = std::to_string(::getppid());
    const std::string eigene = std::to_string(::getpid());
    const std::string vorne = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][";
    const std::string verwaist[] = {
        vorne + eltern + "][" + StartVon(::getppid()) + "][andere-boot-kennung]", // a live process of another boot
        vorne + eigene + "]",                                           // the own id, an older lock
        vorne + eigene + "][1][" + boot + "]",                          // the own id, another start
        vorne + eltern + "][1][" + boot + "]",                          // a live id, another start
        vorne + eigene + "][" + StartVon(::getpid()) + "][andere-boot-kennung]", // the own id and start, another boot
    };
    for (int fehler : {0, ENOLCK}) {
        g_nSperrFehler = fehler;
        CDateiSperre::SetzeSperrAufruf(fehler ? SperreNichtMoeglich : nullptr);
        for (const std::string& inhalt : verwaist) {
            SchreibeDatei(LockPfad(), inhalt);
            CLock lock;
            EXPECT_TRUE(lock.Sperren()) << inhalt;
            EXPECT_TRUE(lock.m_bEigeneSperre);
            EXPECT_EQ(Inhalt(), Zeile());
            lock.Freigeben();
        }
        // the parent named with its true start and this boot: alive, the file stays
        const std::string lebend = vorne + eltern + "][" + StartUndBoot(::getppid()) + "]";
        SchreibeDatei(LockPfad(), lebend);
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_TRUE(lock.m_bLaeuftBereits);
        lock.Freigeben();
        EXPECT_EQ(Inhalt(), lebend);
        LoescheDatei(LockPfad());
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
}

// A start that ended between its claim on a leftover and taking it over: while the claim is young
// another start may be at work, so the folder is refused for now and the leftover stays; an old
// claim gives way, and the leftover is taken over with no claim left behind.
TEST_F(LockTest, AbgebrocheneUebernahmeHaeltNichtAufDauerAuf)
{
    const std::string verwaist = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][1][1][andere-boot-kennung]";
    SchreibeDatei(LockPfad(), verwaist);
    SDateiIdentitaet id;
    ASSERT_TRUE(DateiIdentitaet(LockPfad(), id));
    char name[96];
    std::snprintf(name, sizeof name, "~zelvo-lock.lck.%llx.%llx-000000.tmp", id.nGeraet, id.nKnoten);
    ASSERT_TRUE(SchreibeDatei(m_ordner.Datei(name), ""));
    {
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_FALSE(lock.m_bLaeuftBereits);
        lock.Freigeben();
        EXPECT_EQ(Inhalt(), verwaist);
    }
    ASSERT_TRUE(SetzeDateiZeit(m_ordner.Datei(name), std::time(nullptr) - 60));
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_EQ(Inhalt(), Zeile());
    EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()), std::vector<std::string>{"lock.lck"});
}

namespace
{
const char* g_pToetenBei = nullptr;
void ToeteBeimSchritt(const char* schritt)
{
    if (g_pToetenBei && std::strcmp(schritt, g_pToetenBei) == 0)
        ::raise(SIGKILL);
}

int g_fdBereit = -1;
void HalteBeimAnspruch(const char* schritt)
{
    if (std::strcmp(schritt, "anspruch") != 0)
        return;
    (void)!::write(g_fdBereit, "1", 1);
    for (;;)
        ::pause();
}
} // namespace

// A start killed at each step of taking the lock, on a free folder and on a crash's leftover,
// with and without advisory locks: the next start takes the folder at once. A claim names the
// start that made it, so a dead start's claim gives way without waiting for it to grow old; what
// the killed start left are the writer's temporary files, which the sweep removes.
TEST_F(LockTest, BeiJedemSchrittGetoeteterStartHaeltNichtAuf)
{
    const std::string verwaist = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][" + std::to_string(BeendeterProzess()) +
                                 "][1][" + BootKennung() + "]";
    struct SFall {
        const char* name;
        bool bVerwaist;
        std::vector<const char*> schritte;
    };
    const SFall faelle[] = {
        {"frei", false, {"neu", "geschrieben", "gesperrt", "umbenannt", "fertig"}},
        {"verwaist", true, {"neu", "geschrieben", "gesperrt", "anspruch-tmp", "anspruch", "umbenannt", "aufgeraeumt", "fertig"}},
    };
    for (int fehler : {0, ENOLCK}) {
        g_nSperrFehler = fehler;
        CDateiSperre::SetzeSperrAufruf(fehler ? SperreNichtMoeglich : nullptr);
        for (const SFall& f : faelle) {
            for (const char* schritt : f.schritte) {
                const std::string fall = std::string(f.name) + ", " + schritt + (fehler ? ", without locks" : "");
                LoescheDatei(LockPfad());
                if (f.bVerwaist) {
                    ASSERT_TRUE(SchreibeDatei(LockPfad(), verwaist));
                }
                const pid_t kind = ::fork();
                if (kind == 0) {
                    g_pToetenBei = schritt;
                    CLock::SetzeSperrSchritt(ToeteBeimSchritt);
                    auto* pLock = new CLock;
                    pLock->Sperren();
                    ::_exit(0);
                }
                ASSERT_GT(kind, 0);
                int status = 0;
                ::waitpid(kind, &status, 0);
                ASSERT_TRUE(WIFSIGNALED(status)) << fall; // killed at that step
                CLock lock;
                EXPECT_TRUE(lock.Sperren()) << fall;
                EXPECT_TRUE(lock.m_bEigeneSperre) << fall;
                EXPECT_EQ(Inhalt(), Zeile()) << fall;
                lock.Freigeben();
                RaeumeTempDateienAuf(m_ordner.Pfad(), kJedesAlter);
                EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()), std::vector<std::string>{}) << fall;
            }
        }
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
}

// A start that is taking a leftover over right now (alive between its claim and the rename): a
// second start is refused as the user's own instance (at once while the first holds the old
// file's advisory lock; where the file system cannot lock, after waiting for the claim, which
// names the start at work), and the leftover stays. Killed there, it holds up nobody: the next
// start takes the folder at once.
TEST_F(LockTest, LebenderAnspruchVerweigertGetoeteterGibtSofortNach)
{
    const std::string verwaist = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][" + std::to_string(BeendeterProzess()) +
                                 "][1][" + BootKennung() + "]";
    for (int fehler : {0, ENOLCK}) {
        g_nSperrFehler = fehler;
        CDateiSperre::SetzeSperrAufruf(fehler ? SperreNichtMoeglich : nullptr);
        ASSERT_TRUE(SchreibeDatei(LockPfad(), verwaist));
        int bereit[2];
        ASSERT_EQ(::pipe(bereit), 0);
        const pid_t kind = ::fork();
        if (kind == 0) {
            ::close(bereit[0]);
            g_fdBereit = bereit[1];
            m_umgebung.m_strZeit = "21.04.2026 07:59:00";
            CLock::SetzeSperrSchritt(HalteBeimAnspruch);
            auto* pLock = new CLock;
            pLock->Sperren();
            ::_exit(0);
        }
        ASSERT_GT(kind, 0);
        ::close(bereit[1]);
        char c = 0;
        ASSERT_EQ(::read(bereit[0], &c, 1), 1);
        ::close(bereit[0]);
        {
            CLock zweiter;
            EXPECT_FALSE(zweiter.Sperren()) << fehler;
            EXPECT_FALSE(zweiter.m_bEigeneSperre);
            EXPECT_TRUE(zweiter.m_bLaeuftBereits) << fehler;
            if (fehler) {
                EXPECT_EQ(zweiter.m_strZeit, "21.04.2026 07:59:00"); // the start at work, not the leftover
            }
            zweiter.Freigeben();
            EXPECT_EQ(Inhalt(), verwaist);
        }
        ::kill(kind, SIGKILL);
        ::waitpid(kind, nullptr, 0);
        CLock lock;
        EXPECT_TRUE(lock.Sperren()) << fehler;
        EXPECT_EQ(Inhalt(), Zeile());
        lock.Freigeben();
        RaeumeTempDateienAuf(m_ordner.Pfad(), kJedesAlter);
        EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()), std::vector<std::string>{}) << fehler;
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
}

// An earlier version's lock (a process id, no start) of this computer and user names a running
// process. Nobody holds the file's advisory lock: refused with what was found, not as a running
// instance, and the file stays. Held by a live process, or where the file system cannot lock,
// it is a running instance as before.
TEST_F(LockTest, AelteresFormatMitLaufenderNummerOhneHalter)
{
    const std::string alt = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][" + std::to_string(::getppid()) + "]";
    ASSERT_TRUE(SchreibeDatei(LockPfad(), alt));
    {
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_TRUE(lock.m_bAlteFormOhneSperre);
        EXPECT_FALSE(lock.m_bLaeuftBereits);
        EXPECT_EQ(lock.m_nProzess, long(::getppid()));
        lock.Freigeben();
        EXPECT_EQ(Inhalt(), alt);
    }
    {
        const std::string pfad = LockPfad();
        CZweiterProzess halter([pfad] {
            auto* pSperre = new CDateiSperre;
            return pSperre->SperreVorhandene(pfad) == CDateiSperre::EErgebnis::Gehalten;
        });
        ASSERT_TRUE(halter.Antwort());
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_TRUE(lock.m_bLaeuftBereits);
        EXPECT_FALSE(lock.m_bAlteFormOhneSperre);
    }
    g_nSperrFehler = ENOLCK;
    CDateiSperre::SetzeSperrAufruf(SperreNichtMoeglich);
    {
        CLock lock;
        EXPECT_FALSE(lock.Sperren());
        EXPECT_TRUE(lock.m_bLaeuftBereits);
        EXPECT_FALSE(lock.m_bAlteFormOhneSperre);
    }
    CDateiSperre::SetzeSperrAufruf(nullptr);
    EXPECT_EQ(Inhalt(), alt);
    // its process gone: a leftover, taken over
    const std::string tot = "[LABOR-PC][mueller][x][/opt/zelvo/zelvo][" + std::to_string(BeendeterProzess()) + "]";
    ASSERT_TRUE(SchreibeDatei(LockPfad(), tot));
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_EQ(Inhalt(), Zeile());
}
