// Archive runs on the file systems a lab mounts, and what a test that mounts leaves behind when
// it is killed.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivVermerk.h"
#include "test_archiv_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
const std::time_t JETZT = MacheZeit(2024, 5, 2, 9, 0, 0);
const std::vector<std::string> MONATE = {"202402", "202403"};

// The archive run ends once March's file has its name (both files written, the store not saved).
void EndeNachMaerz(const char* schritt, const std::string& monat)
{
    if (std::string_view(schritt) == "datei" && monat == "202403")
        ::_exit(0);
}

class ArchivDateisystemTest : public archivtest::CFluechtigeTempOrdner, public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    const std::string daten = tmp.path().toStdString();
    const std::string archiv = PfadVerbinden(daten, "archiv");

    // 30 tests, ten in each of January, February and March.
    static std::vector<std::unique_ptr<CVersuch>> Bestand()
    {
        std::vector<std::unique_ptr<CVersuch>> a;
        const char* monate[] = {"20240115", "20240215", "20240315"};
        for (int i = 0; i < 30; ++i)
            a.push_back(archivtest::Pruefung("1-2-2401010800" + std::to_string(10 + i), "N" + std::to_string(i),
                                             monate[i % 3]));
        return a;
    }
    void Neuanfang() { archivtest::SpeichereNeuanfang(daten, archiv, Bestand()); }
    std::unique_ptr<CListenBestand> Lade() { return archivtest::LadeBestand(daten); }
    // February and March archived by a program killed before it saved the store.
    void ArchiviereAbgebrochen()
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            SetzeArchivSchritt(EndeNachMaerz);
            auto b = Lade();
            Archiviere(*b, archiv, MONATE, JETZT);
            ::_exit(1);
        }
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run did not reach March's file";
    }
};
} // namespace

// Where the file system keeps times to the nanosecond but no birth (ramfs here; NFS and XFS with
// its older inodes alike), a month file with the inode, size and time of the killed run's file
// may still be another: only what it holds makes it the run's. Each file below has the identity
// the note recorded; the content decides.
TEST_F(ArchivDateisystemTest, OhneGeburtEntscheidetDerInhalt)
{
    ASSERT_TRUE(ErzeugeOrdner(archiv));
    archivtest::CEinhaengung ramfs(archiv, "ramfs");
    if (!ramfs.Ok())
        GTEST_SKIP() << ramfs.Grund();
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string maerz = ArchivDateiPfad(archiv, "202403");
    std::vector<std::string> maerzGemeldet;
    for (int i = 2; i < 30; i += 3)
        maerzGemeldet.push_back("N" + std::to_string(i) + "|202403");
    auto ersetze = [](std::string& text, const std::string& alt, const std::string& neu) {
        for (size_t pos = 0; (pos = text.find(alt, pos)) != std::string::npos; pos += neu.size())
            text.replace(pos, alt.size(), neu);
    };
    struct SFall {
        const char* name;
        std::function<void(std::string&)> schreibe; // March's text, written into its inode
        std::vector<std::string> vollendet, gemeldet;
        int nImBestand;
    };
    const SFall faelle[] = {
        {"untouched: it holds every test byte for byte, the run is finished", nullptr, MONATE, {}, 10},
        {"another plant's March (its own record ids) of the same size in the run's inode: nothing of it moves",
         [&](std::string& text) { ersetze(text, "1-2-2401010800", "7-8-2401010800"); },
         {"202402"},
         {},
         20},
        {"a test of the run's March changed in place: nothing of it moves, its tests are told",
         [&](std::string& text) {
             const size_t pos = text.find("Bemerkung mit Blank am Ende ");
             ASSERT_NE(pos, std::string::npos);
             text.replace(pos, 9, "BEMERKUNG");
         },
         {"202402"},
         maerzGemeldet,
         20},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        Neuanfang();
        ArchiviereAbgebrochen();
        SVermerk v = LeseVermerk(vermerk);
        ASSERT_EQ(v.laeufe.size(), 1u);
        ASSERT_EQ(v.laeufe[0].monate.size(), 2u);
        const std::string kennung = v.laeufe[0].monate[1].kennung;
        std::vector<std::string_view> teile;
        StrZerlegeAlle(kennung, ':', teile);
        ASSERT_EQ(teile.size(), 5u) << kennung;
        ASSERT_EQ(teile[4], "-") << "the file system keeps births";
        const long long ns = std::stoll(std::string(teile[3]));
        ASSERT_NE(ns % 1000000000LL, 0) << "the file system keeps whole seconds";
        if (f.schreibe) {
            std::string text = archivtest::Lies(maerz);
            const size_t nGroesse = text.size();
            f.schreibe(text);
            ASSERT_EQ(text.size(), nGroesse);
            ASSERT_TRUE(SchreibeDatei(maerz, text)); // in place: the same inode
            const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000LL), long(ns % 1000000000LL)}};
            ASSERT_EQ(::utimensat(AT_FDCWD, maerz.c_str(), zeiten, 0), 0);
        }
        ASSERT_EQ(DateiKennung(maerz, true), kennung) << "March's file has the identity the note recorded";
        const std::string inhalt = archivtest::Lies(maerz);

        auto b = Lade();
        const SArchivAufraeumen e = RaeumeArchivAuf(*b);
        EXPECT_EQ(e.aVollendet, f.vollendet);
        EXPECT_EQ(e.aDoppelt, f.gemeldet);
        EXPECT_TRUE(e.aFragen.empty());
        EXPECT_TRUE(e.aNichtArchiviert.empty());
        EXPECT_EQ(b->GetAnzahl(), f.nImBestand);
        EXPECT_EQ(Lade()->GetAnzahl(), f.nImBestand);
        EXPECT_EQ(archivtest::Lies(maerz), inhalt);
        EXPECT_FALSE(DateiExistiert(vermerk));
    }
}

namespace
{
// The mounts of a process (/proc/<pid>/mountinfo) below a folder: mount point, type and source.
struct SEinhaengung {
    std::string punkt, typ, quelle;
};
std::vector<SEinhaengung> EinhaengungenUnter(const std::string& prozess, const std::string& ordner)
{
    std::vector<SEinhaengung> a;
    std::ifstream datei("/proc/" + prozess + "/mountinfo");
    for (std::string zeile; std::getline(datei, zeile);) {
        // id parent dev root point options [optional...] - type source super-options
        std::istringstream s(zeile);
        std::string id, eltern, geraet, wurzel, punkt, wort;
        s >> id >> eltern >> geraet >> wurzel >> punkt;
        while (s >> wort && wort != "-") {
        }
        SEinhaengung e{punkt, {}, {}};
        s >> e.typ >> e.quelle;
        if (punkt == ordner || punkt.rfind(ordner + "/", 0) == 0)
            a.push_back(e);
    }
    return a;
}

std::string AusgabeVon(const std::string& befehl)
{
    std::string text;
    if (FILE* p = ::popen(befehl.c_str(), "r")) {
        char puffer[4096];
        for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, p)) > 0;)
            text.append(puffer, n);
        ::pclose(p);
    }
    return text;
}
} // namespace

// A test killed while its file systems are mounted (as the test run's timeout kills it, with
// SIGKILL) leaves no mount, no loop device and no temporary folder behind: the test program is
// started for one test that mounts, stopped once it has mounted, and killed.
TEST(ArchivEinhaengung, EinGetoeteterTestHinterlaesstNichts)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root mounts a file system";
    struct SFall {
        const char* test;
        std::vector<std::string> typen; // what it has mounted below the temporary folder when it stops
    };
    const SFall faelle[] = {
        {"ArchivAbbruchEingehaengtTest.OhneGeburtUndMitGanzenSekundenBeweistNurDerInhalt", {"tmpfs", "ext2"}},
        {"ArchivViewEingehaengtTest.StartMeldetFehlendenOrdnerUndDoppeltePruefungen", {"tmpfs", "tmpfs"}},
        {"ArchivDateisystemTest.OhneGeburtEntscheidetDerInhalt", {"tmpfs", "ramfs"}},
    };
    QTemporaryDir protokolle;
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.test);
        // the killed test's temporary folder
        QTemporaryDir tmp;
        const std::string ordner = tmp.path().toStdString();
        const std::string protokoll = PfadVerbinden(protokolle.path().toStdString(), "ausgabe.txt");
        // Qt's runtime folder, which the program makes at its start, elsewhere
        std::vector<std::string> umgebung;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("TMPDIR=", 0) != 0 && std::string_view(*e).rfind("XDG_RUNTIME_DIR=", 0) != 0)
                umgebung.emplace_back(*e);
        umgebung.push_back("TMPDIR=" + ordner);
        umgebung.push_back("XDG_RUNTIME_DIR=" + protokolle.path().toStdString());
        umgebung.push_back(std::string(archivtest::EINGEHAENGT_ANHALTEN) + "=1");
        std::vector<char*> envp;
        for (std::string& s : umgebung)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        const std::string filter = std::string("--gtest_filter=") + f.test;
        char programm[] = "/proc/self/exe";
        char* argv[] = {programm, const_cast<char*>(filter.c_str()), nullptr};
        const int fdAusgabe = ::open(protokoll.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fdAusgabe, 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // it never outlives this test either
            ::dup2(fdAusgabe, 1);
            ::dup2(fdAusgabe, 2);
            ::execve(programm, argv, envp.data());
            ::_exit(127);
        }
        ::close(fdAusgabe);
        ASSERT_GT(pid, 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
        if (!WIFSTOPPED(status)) {
            const std::string ausgabe = archivtest::Lies(protokoll);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && ausgabe.find("[  SKIPPED ]") != std::string::npos)
                std::printf("%s mounts nothing here:\n%s\n", f.test, ausgabe.c_str());
            else
                ADD_FAILURE() << "the test ended without mounting:\n" << ausgabe;
            continue;
        }
        // mounted in the test program's own namespace only
        const auto eingehaengt = EinhaengungenUnter(std::to_string(pid), ordner);
        std::vector<std::string> typen;
        std::string schleife;
        for (const SEinhaengung& e : eingehaengt) {
            typen.push_back(e.typ);
            if (e.quelle.rfind("/dev/loop", 0) == 0)
                schleife = e.quelle.substr(5);
        }
        EXPECT_EQ(typen, f.typen);
        EXPECT_EQ(eingehaengt.empty() ? "" : eingehaengt[0].punkt, ordner);
        EXPECT_EQ(schleife.empty(), f.typen.back() != "ext2") << schleife;
        EXPECT_TRUE(EinhaengungenUnter("self", ordner).empty());

        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // the loop device is cleared once the kernel has let go of the killed program's mounts
        const std::string rueckhalt = "/sys/block/" + schleife + "/loop/backing_file";
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!schleife.empty() && ::access(rueckhalt.c_str(), F_OK) == 0 && std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));

        const auto uebrig = EinhaengungenUnter("self", ordner);
        EXPECT_TRUE(uebrig.empty()) << uebrig.size() << " mounts left, the first on " << uebrig[0].punkt;
        if (!schleife.empty()) {
            EXPECT_NE(::access(rueckhalt.c_str(), F_OK), 0) << schleife << " still bound";
        }
        const std::string losetup = AusgabeVon("losetup -a 2>&1");
        EXPECT_EQ(losetup.find(ordner), std::string::npos) << losetup;
        std::string reste;
        for (const auto& e : std::filesystem::recursive_directory_iterator(ordner))
            reste += " " + e.path().string();
        EXPECT_EQ(reste, "") << "left in the temporary folder";
        // what a failure left here goes with this test
        for (auto it = uebrig.rbegin(); it != uebrig.rend(); ++it)
            ::umount2(it->punkt.c_str(), MNT_DETACH);
    }
}
