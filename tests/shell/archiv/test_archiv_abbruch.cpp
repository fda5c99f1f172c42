// Archive and dearchive killed at every step, and the start that follows: every test is in
// exactly one place afterwards, in the store or in one archive file, and a test deleted after
// such a start never comes back. Also the rules of that start on hand-made folders.
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivVermerk.h"
#include "test_archiv_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <pthread.h>
#include <set>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using archivtest::Pruefung;

namespace
{
const std::time_t JETZT = MacheZeit(2024, 5, 2, 9, 0, 0);
const std::vector<std::string> MONATE = {"202402", "202403"};

// The child ends at the n-th durable step (0: never).
int g_nEndeBei = 0;
int g_nSchritt = 0;
void EndeBeimSchritt(const char*, const std::string&)
{
    if (++g_nSchritt == g_nEndeBei)
        ::_exit(0);
}

// The test of number nr in the store; nullptr when it is not there.
CVersuch* Finde(const CListenBestand& b, const std::string& nr)
{
    for (int z = 0; z < b.GetAnzahl(); ++z)
        if (b.GetVersuch(z)->GetFeldTeil(1, 0) == nr)
            return b.GetVersuch(z);
    return nullptr;
}

class ArchivAbbruchTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    std::string daten, archiv;
    std::mt19937 zufall{20240502};

    void SetUp() override
    {
        daten = tmp.path().toStdString();
        archiv = PfadVerbinden(daten, "archiv");
        ASSERT_TRUE(ErzeugeOrdner(archiv));
        SetzeUhr(nullptr);
    }
    void TearDown() override { SetzeArchivSchritt(nullptr); }

    // 30 tests in three months; in February two without a record id and two that share one
    // with a test of January (a damaged store).
    static std::vector<std::unique_ptr<CVersuch>> Bestand()
    {
        std::vector<std::unique_ptr<CVersuch>> a;
        for (int i = 0; i < 30; ++i) {
            const std::string monat = i % 3 == 0 ? "202401" : i % 3 == 1 ? "202402" : "202403";
            std::string id = "1-2-2401010800" + std::to_string(10 + i);
            if (i == 1 || i == 4)
                id.clear();
            if (i == 7 || i == 10)
                id = "1-2-240101080010"; // test 0's
            a.push_back(Pruefung(id, "N" + std::to_string(i), monat + "15"));
            // the start compares byte for byte: a field 18 with ";" comes back from a load unchanged
            a.back()->SetFeldDirekt(18, "Kies 0/32|TL Gestein|x;y;z");
        }
        return a;
    }
    void Neuanfang() { archivtest::SpeichereNeuanfang(daten, archiv, Bestand()); }
    // The store as a start loads it.
    std::unique_ptr<CListenBestand> Lade() { return archivtest::LadeBestand(daten); }
    // A start: the store is loaded, then what a crash left is resolved.
    std::unique_ptr<CListenBestand> Starte(SArchivAufraeumen* pErgebnis = nullptr)
    {
        auto b = Lade();
        SArchivAufraeumen e = RaeumeArchivAuf(*b);
        if (pErgebnis)
            *pErgebnis = e;
        return b;
    }
    // Runs f in a child that ends at step nEnde, or is killed after a random time (nEnde < 0).
    void ImKind(int nEnde, const std::function<void()>& f, int nMaxUs = 30000)
    {
        const int nWarte = int(zufall() % unsigned(nMaxUs));
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_nSchritt = 0;
            g_nEndeBei = nEnde;
            SetzeArchivSchritt(EndeBeimSchritt);
            f();
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        if (nEnde < 0) {
            ::usleep(useconds_t(nWarte));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    // Where each test number is: "store" or the months of the files that hold it.
    std::map<std::string, std::vector<std::string>> Orte(const CListenBestand& b) const
    {
        std::map<std::string, std::vector<std::string>> orte;
        for (int z = 0; z < b.GetAnzahl(); ++z)
            orte[b.GetVersuch(z)->GetFeldTeil(1, 0)].push_back("store");
        for (const std::string& monat : FindeArchivMonate(archiv)) {
            std::vector<SPruefungText> a;
            EXPECT_EQ(LeseXmlDatei(ArchivDateiPfad(archiv, monat), WURZEL_ARCHIV, a), EXmlLesen::Ok) << monat;
            for (const SPruefungText& p : a)
                orte[LeseVersuchAusText(p.text)->GetFeldTeil(1, 0)].push_back(monat);
        }
        return orte;
    }
    // See its definition below.
    bool FremderMaerzImFreigegebenenInode(bool bGleicheBytes, bool bGleicheSekunde);
    void PruefeJedeEinmal(const CListenBestand& b, const std::string& lauf) const
    {
        const auto orte = Orte(b);
        EXPECT_EQ(orte.size(), 30u) << lauf;
        for (const auto& [nr, wo] : orte)
            EXPECT_EQ(wo.size(), 1u) << lauf << ": " << nr << " in " << wo.size() << " places";
        // no two tests with one id, in the store and the files together
        std::map<std::string, int> ids;
        for (int z = 0; z < b.GetAnzahl(); ++z)
            ++ids[b.GetVersuch(z)->GetFeldTeil(0, 0)];
        for (const std::string& monat : FindeArchivMonate(archiv)) {
            std::vector<SPruefungText> a;
            LeseXmlDatei(ArchivDateiPfad(archiv, monat), WURZEL_ARCHIV, a);
            for (const SPruefungText& p : a)
                ++ids[LeseVersuchAusText(p.text)->GetFeldTeil(0, 0)];
        }
        // a run stopped before it gave the new ids leaves the damaged store's empty and shared
        // ids as they were; January keeps the shared one in any case
        for (const auto& [id, n] : ids) {
            if (!id.empty() && id != "1-2-240101080010") {
                EXPECT_EQ(n, 1) << lauf << ": id '" << id << "'";
            }
        }
        EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK))) << lauf;
    }
};

// The tests that mount a file system: their data folder (and an image in it) lies in a tmpfs
// of their own, so a test killed while mounted leaves nothing behind.
class ArchivAbbruchEingehaengtTest : public archivtest::CFluechtigeTempOrdner, public ArchivAbbruchTest
{
};
} // namespace

TEST_F(ArchivAbbruchTest, ArchivierenBeiJedemSchrittAbgebrochen)
{
    // steps: ids saved, two files under temporary names, note, two files named, store saved,
    // note gone; then runs killed at random
    for (int lauf = 1; lauf <= 38; ++lauf) {
        Neuanfang();
        const int nEnde = lauf <= 9 ? lauf : -1;
        ImKind(nEnde, [&] {
            auto b = Lade();
            Archiviere(*b, archiv, MONATE, JETZT);
        });
        // the start after the crash may itself be killed
        if (lauf % 3 == 0)
            ImKind(-1, [&] { Starte(); }, 5000);
        auto b = Starte();
        PruefeJedeEinmal(*b, "run " + std::to_string(lauf));
    }
}

TEST_F(ArchivAbbruchTest, VollendetWennDieDateienStehen)
{
    // killed once both files were durable: the start archives the months
    Neuanfang();
    ImKind(6, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    EXPECT_EQ(FindeArchivMonate(archiv), MONATE);
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_EQ(e.aVollendet, MONATE);
    EXPECT_TRUE(e.aEntfernt.empty());
    EXPECT_EQ(b->GetAnzahl(), 10);
    for (int z = 0; z < b->GetAnzahl(); ++z)
        EXPECT_EQ(ArchivMonat(*b->GetVersuch(z)), "202401");
    PruefeJedeEinmal(*b, "");
    // data.db already holds the result
    EXPECT_EQ(Lade()->GetAnzahl(), 10);
}

TEST_F(ArchivAbbruchTest, DearchivierenBeiJedemSchrittAbgebrochen)
{
    for (int lauf = 1; lauf <= 30; ++lauf) {
        Neuanfang();
        {
            auto b = Lade();
            const SArchivLauf a = Archiviere(*b, archiv, MONATE, JETZT);
            ASSERT_EQ(a.aErgebnis, (std::vector<std::string>{"202402|1", "202403|1"}));
        }
        // steps: note, store saved, two files deleted, done; then runs killed at random
        const int nEnde = lauf <= 5 ? lauf : -1;
        ImKind(nEnde, [&] {
            auto b = Lade();
            DearchiviereMonate(*b, archiv, MONATE);
        });
        if (lauf % 3 == 0)
            ImKind(-1, [&] { Starte(); }, 5000);
        auto b = Starte();
        PruefeJedeEinmal(*b, "run " + std::to_string(lauf));
    }
}

TEST_F(ArchivAbbruchTest, EinSpaeterGeloeschterTestKommtNieZurueck)
{
    Neuanfang();
    {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    }
    // the store with March's tests is saved (after the note), the file not yet deleted
    ImKind(2, [&] {
        auto b = Lade();
        DearchiviereMonate(*b, archiv, {"202403"});
    });
    ASSERT_TRUE(DateiExistiert(ArchivDateiPfad(archiv, "202403")));
    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_EQ(e.aEntfernt, (std::vector<std::string>{"202403"}));
    EXPECT_FALSE(DateiExistiert(ArchivDateiPfad(archiv, "202403")));
    PruefeJedeEinmal(*b, "");

    // N2 is deleted and the store saved; March is archived and dearchived again
    int nZeile = -1;
    for (int z = 0; z < b->GetAnzahl(); ++z)
        if (b->GetVersuch(z)->GetFeldTeil(1, 0) == "N2")
            nZeile = z;
    ASSERT_GE(nZeile, 0);
    b->Entferne({nZeile});
    ASSERT_TRUE(b->Speichere());
    b = Starte();
    ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    b = Starte();
    const SDearchivLauf d = DearchiviereMonate(*b, archiv, {"202402", "202403"});
    EXPECT_EQ(d.aErgebnis, (std::vector<std::string>{"202402|10|0", "202403|9|0"}));
    b = Starte();
    EXPECT_EQ(b->GetAnzahl(), 29);
    for (int z = 0; z < b->GetAnzahl(); ++z)
        EXPECT_NE(b->GetVersuch(z)->GetFeldTeil(1, 0), "N2");
}

namespace
{
// The start on a store whose March was archived, with March back in the store or not, a note
// or none, things edited.
class ArchivStartTest : public ArchivAbbruchTest
{
protected:
    struct SFall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> vollendet, entfernt, doppelt;
        bool bMaerzBleibt;
        int nImBestand;
        bool bVermerkBleibt = false;
        bool bBeschaedigt = false;
        bool bFrage = false; // the lab is asked about March
        std::vector<std::string> nichtArchiviert{}; // months let go, their files gone
    };
    std::string maerz, vermerk;
    std::vector<SPruefungText> aMaerz;
    std::vector<std::string> ids; // March's, in file order
    std::vector<std::unique_ptr<CVersuch>> anfang;

    void SetUp() override
    {
        ArchivAbbruchTest::SetUp();
        Neuanfang();
        auto b = Lade();
        // March archived in another run: its file names tests no longer in the store
        ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
        maerz = archivtest::Lies(ArchivDateiPfad(archiv, "202403"));
        ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, aMaerz), EXmlLesen::Ok);
        for (const SPruefungText& p : aMaerz)
            ids.push_back(LeseVersuchAusText(p.text)->GetFeldTeil(0, 0));
        vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
        anfang = std::move(b->m_aVersuche);
    }
    void Notiere(bool bDearchiv, const std::string& ordner, const std::string& monat, std::vector<std::string> aIds)
    {
        ASSERT_TRUE(SchreibeDatei(vermerk, VermerkText({{bDearchiv, ordner, {{monat, std::move(aIds)}}}})));
    }
    // The note as this version writes it: with the identities of the folder and of March's file.
    void NotiereMaerz(bool bDearchiv, std::vector<std::string> aIds)
    {
        ASSERT_TRUE(SchreibeDatei(
            vermerk, VermerkText({{bDearchiv, archiv,
                                   {{"202403", std::move(aIds), DateiKennung(ArchivDateiPfad(archiv, "202403"), true)}},
                                   DateiKennung(archiv)}})));
    }
    // March back in the store, as an import of the file would bring it
    void MaerzZurueck()
    {
        auto c = Lade();
        NimmPruefungenAuf(aMaerz, *c);
        ASSERT_TRUE(c->Speichere());
    }
    void BearbeiteImBestand(const std::string& nr)
    {
        auto c = Lade();
        for (int z = 0; z < c->GetAnzahl(); ++z)
            if (c->GetVersuch(z)->GetFeldTeil(1, 0) == nr)
                c->GetVersuch(z)->SetFeldDirekt(21, "im Labor geändert");
        ASSERT_TRUE(c->Speichere());
    }
    void Pruefe(const std::vector<SFall>& faelle)
    {
        std::vector<CVersuch*> a;
        for (auto& p : anfang)
            a.push_back(p.get());
        for (const SFall& f : faelle) {
            SCOPED_TRACE(f.name);
            ASSERT_TRUE(SpeichereDatenbank(a, daten));
            LoescheDatei(vermerk);
            LoescheDatei(ArchivDateiPfad(archiv, "202402"));
            ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), maerz));
            f.vorbereiten();
            const std::string vorher = archivtest::Lies(ArchivDateiPfad(archiv, "202403"));
            SArchivAufraeumen e;
            auto c = Starte(&e);
            EXPECT_EQ(e.aVollendet, f.vollendet);
            EXPECT_EQ(e.aEntfernt, f.entfernt);
            EXPECT_EQ(e.aDoppelt, f.doppelt);
            EXPECT_EQ(e.aOrdnerFehlt.size(), f.bVermerkBleibt && !f.bFrage ? 1u : 0u);
            EXPECT_EQ(e.aFragen.size(), f.bFrage ? 1u : 0u);
            EXPECT_EQ(e.aNichtArchiviert, f.nichtArchiviert);
            EXPECT_EQ(e.vermerkBeschaedigt.empty(), !f.bBeschaedigt);
            EXPECT_FALSE(e.bSpeicherFehler);
            EXPECT_EQ(DateiExistiert(ArchivDateiPfad(archiv, "202403")), f.bMaerzBleibt);
            if (f.bMaerzBleibt) {
                EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, "202403")), vorher);
            }
            EXPECT_EQ(c->GetAnzahl(), f.nImBestand);
            EXPECT_EQ(Lade()->GetAnzahl(), f.nImBestand);
            EXPECT_EQ(DateiExistiert(vermerk), f.bVermerkBleibt);
        }
    }
};
} // namespace

TEST_F(ArchivStartTest, OhneVermerkOderMitAltemOderBeschaedigtemWirdNichtsEntfernt)
{
    Pruefe({
        {"nothing to do", [] {}, {}, {}, {}, true, 20},
        {"tests of an archived month entered later stay", [this] {
             auto c = Lade();
             c->Haenge(Pruefung("1-2-neu", "N99", "20240330"));
             ASSERT_TRUE(c->Speichere());
         }, {}, {}, {}, true, 21},
        {"the whole file back in the store without a note: nothing is decided", [this] { MaerzZurueck(); }, {}, {}, {}, true, 30},
        {"part of the file back in the store: left as it is", [this] {
             auto c = Lade();
             std::vector<SPruefungText> a(aMaerz.begin(), aMaerz.begin() + 4);
             NimmPruefungenAuf(a, *c);
             ASSERT_TRUE(c->Speichere());
         }, {}, {}, {}, true, 24},
        {"a note whose folder is out of sight, the store holding its tests: it stays, nothing changes", [this] {
             MaerzZurueck();
             Notiere(false, "/gibt/es/nicht", "202403", ids);
         }, {}, {}, {}, true, 30, true},
        {"a note whose folder is out of sight, its tests out of the store: it stays, nothing changes", [this] {
             Notiere(false, "/gibt/es/nicht", "202403", ids);
         }, {}, {}, {}, true, 20, true},
        {"a note naming a month without a file goes, the month is told", [this] {
             Notiere(false, archiv, "202401", {"1-2-240101080010"});
         }, {}, {}, {}, true, 20, false, false, false, {"202401"}},
        {"a note of an earlier form moves nothing and tells what is twice", [this] {
             MaerzZurueck();
             ASSERT_TRUE(SchreibeDatei(vermerk, "ARCHIV=202403 " + archiv + "\r\n"));
         }, {}, {}, {"N2|202403", "N5|202403", "N8|202403", "N11|202403", "N14|202403", "N17|202403",
                     "N20|202403", "N23|202403", "N26|202403", "N29|202403"}, true, 30},
        {"a note of an earlier form whose folder is away stays", [this] {
             MaerzZurueck();
             ASSERT_TRUE(SchreibeDatei(vermerk, "ARCHIV=202403 /gibt/es/nicht\r\n"));
         }, {}, {}, {}, true, 30, true},
        {"an empty note: nothing is decided", [this] {
             MaerzZurueck();
             ASSERT_TRUE(SchreibeDatei(vermerk, ""));
         }, {}, {}, {}, true, 30, false, true},
        {"a note cut short: nothing is decided", [this] {
             MaerzZurueck();
             Notiere(false, archiv, "202403", ids);
             const std::string text = archivtest::Lies(vermerk);
             ASSERT_TRUE(SchreibeDatei(vermerk, text.substr(0, text.size() - 8)));
         }, {}, {}, {}, true, 30, false, true},
    });
}

TEST_F(ArchivStartTest, MitVermerkNurGleicherInhalt)
{
    Pruefe({
        {"an archive note and the whole file in the store: the store gives them up", [this] {
             MaerzZurueck();
             NotiereMaerz(false, ids);
         }, {"202403"}, {}, {}, true, 20},
        {"a test edited in the store stays there and is told", [this] {
             MaerzZurueck();
             BearbeiteImBestand("N2");
             NotiereMaerz(false, ids);
         }, {"202403"}, {}, {"N2|202403"}, true, 21},
        {"a month file edited by hand: its test stays in the store", [this] {
             MaerzZurueck();
             std::string text = maerz;
             const size_t pos = text.find("Bemerkung mit Blank am Ende ");
             ASSERT_NE(pos, std::string::npos);
             text.replace(pos, 9, "BEMERKUNG");
             ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), text));
             NotiereMaerz(false, ids);
         }, {"202403"}, {}, {"N2|202403"}, true, 21},
        {"a note that does not fit the file moves nothing", [this] {
             MaerzZurueck();
             NotiereMaerz(false, {ids[0], ids[1]});
         }, {}, {}, {"N2|202403", "N5|202403"}, true, 30},
        {"a broken file under an archive note: its tests stay and are told", [this] {
             MaerzZurueck();
             ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), maerz.substr(0, maerz.size() / 2)));
             NotiereMaerz(false, {ids[0]});
         }, {}, {}, {"N2|202403"}, true, 30},
        {"a dearchive note and the whole file in the store: the file goes", [this] {
             MaerzZurueck();
             NotiereMaerz(true, ids);
         }, {}, {"202403"}, {}, false, 30},
        {"a dearchive note, the store not saved: the file stays", [this] { NotiereMaerz(true, ids); },
         {}, {}, {}, true, 20},
        {"a dearchive note and a file holding a test more: the file stays", [this] {
             MaerzZurueck();
             NotiereMaerz(true, std::vector<std::string>(ids.begin() + 1, ids.end()));
         }, {}, {}, {"N5|202403", "N8|202403", "N11|202403", "N14|202403", "N17|202403", "N20|202403",
                     "N23|202403", "N26|202403", "N29|202403"}, true, 30},
        {"a dearchive note and a test edited in the store: the file stays", [this] {
             MaerzZurueck();
             BearbeiteImBestand("N5");
             NotiereMaerz(true, ids);
         }, {}, {}, {"N5|202403"}, true, 30},
        // a note of an earlier version proves no file the run's
        {"an archive note without identities and the whole file in the store: the lab is asked", [this] {
             MaerzZurueck();
             Notiere(false, archiv, "202403", ids);
         }, {}, {}, {}, true, 30, true, false, true},
        {"an archive note without identities and a test edited in the store: all told, nothing moves", [this] {
             MaerzZurueck();
             BearbeiteImBestand("N2");
             Notiere(false, archiv, "202403", ids);
         }, {}, {}, {"N2|202403", "N5|202403", "N8|202403", "N11|202403", "N14|202403", "N17|202403",
                     "N20|202403", "N23|202403", "N26|202403", "N29|202403"}, true, 30},
        {"a dearchive note without identities: the file stays, its tests in the store are told", [this] {
             MaerzZurueck();
             Notiere(true, archiv, "202403", ids);
         }, {}, {}, {"N2|202403", "N5|202403", "N8|202403", "N11|202403", "N14|202403", "N17|202403",
                     "N20|202403", "N23|202403", "N26|202403", "N29|202403"}, true, 30},
    });
}

// The archive folder's share is not mounted at the next start: its mount point is there, empty.
TEST_F(ArchivAbbruchEingehaengtTest, BearbeitungenWaehrendDerArchivordnerFehltBleiben)
{
    // killed once both files were durable
    Neuanfang();
    ImKind(6, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
    // a file system mounted on the folder hides its files, as an empty mount point of a share
    // not mounted looks: nothing is decided, the lab edits a March test meanwhile
    archivtest::CEinhaengung leer(archiv);
    if (!leer.Ok())
        GTEST_SKIP() << leer.Grund();
    ASSERT_TRUE(FindeArchivMonate(archiv).empty());
    SArchivAufraeumen e;
    auto b = Starte(&e);
    ASSERT_EQ(e.aOrdnerFehlt.size(), 1u);
    EXPECT_EQ(e.aOrdnerFehlt[0].ordner, archiv);
    EXPECT_EQ(e.aOrdnerFehlt[0].monate, MONATE);
    EXPECT_TRUE(e.aVollendet.empty());
    EXPECT_TRUE(e.aNichtArchiviert.empty());
    ASSERT_EQ(b->GetAnzahl(), 30);
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    for (int z = 0; z < b->GetAnzahl(); ++z)
        if (b->GetVersuch(z)->GetFeldTeil(1, 0) == "N2")
            b->GetVersuch(z)->SetFeldDirekt(21, "nach dem Absturz geändert");
    ASSERT_TRUE(b->Speichere());

    // back: the unchanged tests go to their files, the edited one stays and is told
    leer.Aushaengen();
    ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
    b = Starte(&e);
    EXPECT_EQ(e.aVollendet, MONATE);
    EXPECT_EQ(e.aDoppelt, (std::vector<std::string>{"N2|202403"}));
    ASSERT_EQ(b->GetAnzahl(), 11);
    bool bGefunden = false;
    for (int z = 0; z < b->GetAnzahl(); ++z)
        if (b->GetVersuch(z)->GetFeldTeil(1, 0) == "N2") {
            EXPECT_EQ(b->GetVersuch(z)->GetFeld(21), "nach dem Absturz geändert");
            bGefunden = true;
        }
    EXPECT_TRUE(bGefunden);
    EXPECT_EQ(Lade()->GetAnzahl(), 11);
    EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
}

namespace
{
// A folder mounted on another for a test (a bind mount: unmounted and mounted again it shows the
// same files under the same identities, as a disk or share plugged in again does); unmounted at
// the end. Only root mounts.
class CGebunden
{
public:
    CGebunden(const std::string& quelle, const std::string& ziel) : m_ziel(ziel)
    {
        if (::geteuid() != 0)
            m_grund = "only root mounts a file system";
        else if (!(m_grund = archivtest::EigenerEinhaengRaum()).empty())
            return; // mounted in this program's own namespace only, so a killed test leaves none
        else if (::mount(quelle.c_str(), ziel.c_str(), nullptr, MS_BIND, nullptr) != 0)
            m_grund = std::string("no bind mount here: ") + std::strerror(errno);
    }
    ~CGebunden()
    {
        if (m_grund.empty())
            ::umount2(m_ziel.c_str(), MNT_DETACH);
    }
    CGebunden(const CGebunden&) = delete;
    CGebunden& operator=(const CGebunden&) = delete;
    const std::string& Grund() const { return m_grund; }

private:
    std::string m_ziel, m_grund;
};
} // namespace

// An archive or a dearchive run killed at a step, and its folder out of sight at the next starts:
// renamed, a removable disk's mount folder gone with the disk, a share's mount folder left empty
// (or a folder of another identity in its place), deleted and made anew, with or without other
// files. Whatever the store holds, each start names the folder and the run's months and decides
// nothing: the note, the store and the files stay byte for byte. Once the folder is back the run
// finishes by its files and every test is in exactly one place; a folder that never comes back
// waits until the lab lets its run go, which changes nothing else.
TEST_F(ArchivAbbruchEingehaengtTest, EinOrdnerAusserSichtWirdNieEntschieden)
{
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string eigenes = archiv;
    const std::string weg = daten + "-weg"; // out of sight, so no folder made anew gets its inode
    std::unique_ptr<CGebunden> bindung;
    struct SLauf {
        const char* name;
        bool bDearchiv;
        int nSchritt;    // killed there
        bool bImBestand; // the store on disk holds the run's tests
    };
    const SLauf laeufe[] = {
        {"archive killed once its files had their names", false, 6, true},
        {"archive killed once the store was saved", false, 7, false},
        {"dearchive killed once the note was written", true, 1, false},
        {"dearchive killed once the store was saved", true, 2, true},
    };
    struct SWeg {
        const char* name;
        bool bEinhaengen, bWechsel = false;  // the archive folder on a mount (of a removable disk)
        std::function<void()> fort, zurueck; // zurueck empty: never back, the lab lets the run go
    };
    const std::string quelle = PfadVerbinden(daten, "platte");
    auto binde = [&](const std::string& ziel) {
        bindung = std::make_unique<CGebunden>(quelle, ziel);
        return bindung->Grund();
    };
    const SWeg wege[] = {
        {"renamed", false, false, [&] { ASSERT_EQ(::rename(archiv.c_str(), weg.c_str()), 0); },
         [&] { ASSERT_EQ(::rename(weg.c_str(), archiv.c_str()), 0); }},
        {"an empty folder of another identity in its place (a share's mount folder)", false, false, [&] {
             ASSERT_EQ(::rename(archiv.c_str(), weg.c_str()), 0);
             ASSERT_TRUE(ErzeugeOrdner(archiv));
         }, [&] {
             ASSERT_EQ(::rmdir(archiv.c_str()), 0);
             ASSERT_EQ(::rename(weg.c_str(), archiv.c_str()), 0);
         }},
        {"a share mounted by hand, not mounted: its mount folder stays, empty", true, false,
         [&] { bindung.reset(); }, [&] { ASSERT_EQ(binde(archiv), ""); }},
        {"a removable disk unplugged: its mount folder goes with it", true, true, [&] {
             bindung.reset();
             ASSERT_EQ(::rmdir(OrdnerVon(archiv).c_str()), 0);
         }, [&] {
             ASSERT_TRUE(ErzeugeOrdner(OrdnerVon(archiv)));
             ASSERT_EQ(binde(OrdnerVon(archiv)), "");
         }},
        {"deleted", false, false, [&] { ASSERT_EQ(::rename(archiv.c_str(), weg.c_str()), 0); }, {}},
        {"deleted and made anew, empty", false, false, [&] {
             ASSERT_EQ(::rename(archiv.c_str(), weg.c_str()), 0);
             ASSERT_TRUE(ErzeugeOrdner(archiv));
         }, {}},
        {"deleted and made anew with other files", false, false, [&] {
             ASSERT_EQ(::rename(archiv.c_str(), weg.c_str()), 0);
             ASSERT_TRUE(ErzeugeOrdner(archiv));
             ASSERT_TRUE(SchreibeDatei(PfadVerbinden(archiv, "liesmich.txt"), "keine Archivdatei"));
         }, {}},
    };
    const std::vector<std::string> keine;
    for (const SWeg& w : wege) {
        for (const SLauf& l : laeufe) {
            SCOPED_TRACE(std::string(w.name) + ", " + l.name);
            // the archive folder as it was before the run
            bindung.reset();
            for (const std::string& o : {weg, PfadVerbinden(weg, "archiv"), quelle, PfadVerbinden(quelle, "archiv")}) {
                for (const std::string& name : DateienImOrdner(o))
                    LoescheDatei(PfadVerbinden(o, name));
            }
            for (const std::string& o : {PfadVerbinden(weg, "archiv"), weg, PfadVerbinden(quelle, "archiv")})
                ::rmdir(o.c_str());
            archiv = eigenes;
            if (w.bEinhaengen) {
                // a share mounted on the archive folder itself; a disk mounted on a folder of its
                // label, the archive folder one of the disk's
                ASSERT_TRUE(ErzeugeOrdner(quelle));
                std::string ziel = PfadVerbinden(daten, "freigabe");
                archiv = ziel;
                if (w.bWechsel) {
                    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(quelle, "archiv")));
                    ziel = PfadVerbinden(daten, "LABEL");
                    archiv = PfadVerbinden(ziel, "archiv");
                }
                ASSERT_TRUE(ErzeugeOrdner(ziel));
                if (const std::string grund = binde(ziel); !grund.empty()) {
                    std::printf("not run: %s, %s: %s\n", w.name, l.name, grund.c_str());
                    break;
                }
            } else if (!OrdnerExistiert(archiv)) {
                ASSERT_TRUE(ErzeugeOrdner(archiv));
            }
            Neuanfang();
            if (l.bDearchiv) {
                auto b = Lade();
                ASSERT_EQ(Archiviere(*b, archiv, MONATE, JETZT).aErgebnis,
                          (std::vector<std::string>{"202402|1", "202403|1"}));
            }
            ImKind(l.nSchritt, [&] {
                auto b = Lade();
                if (l.bDearchiv)
                    DearchiviereMonate(*b, archiv, MONATE);
                else
                    Archiviere(*b, archiv, MONATE, JETZT);
            });
            ASSERT_TRUE(DateiExistiert(vermerk));
            ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
            const int nBestand = Lade()->GetAnzahl();
            ASSERT_EQ(nBestand, l.bImBestand ? 30 : 10);
            std::map<std::string, std::string> dateien;
            for (const std::string& m : MONATE)
                dateien[m] = archivtest::Lies(ArchivDateiPfad(archiv, m));
            const std::string offen = archivtest::Lies(vermerk);

            w.fort();
            ASSERT_FALSE(OrdnerExistiert(archiv) && !FindeArchivMonate(archiv).empty());
            for (int start = 0; start < 2; ++start) {
                SArchivAufraeumen e;
                auto b = Starte(&e);
                ASSERT_EQ(e.aOrdnerFehlt.size(), 1u);
                EXPECT_EQ(e.aOrdnerFehlt[0].ordner, archiv);
                EXPECT_EQ(e.aOrdnerFehlt[0].monate, l.bDearchiv ? keine : MONATE);
                EXPECT_EQ(e.aOrdnerFehlt[0].monateDearchiv, l.bDearchiv ? MONATE : keine);
                EXPECT_TRUE(e.aVollendet.empty());
                EXPECT_TRUE(e.aEntfernt.empty());
                EXPECT_TRUE(e.aNichtArchiviert.empty());
                EXPECT_TRUE(e.aDoppelt.empty());
                EXPECT_TRUE(e.aFragen.empty());
                EXPECT_EQ(archivtest::Lies(vermerk), offen);
                EXPECT_EQ(b->GetAnzahl(), nBestand);
                EXPECT_EQ(Lade()->GetAnzahl(), nBestand);
            }
            if (!w.zurueck) {
                // the lab lets the run go: the tests stay where they are
                auto b = Lade();
                EXPECT_TRUE(VergissArchivLaeufe(*b, archiv));
                EXPECT_FALSE(PfadExistiert(vermerk));
                SArchivAufraeumen e;
                b = Starte(&e);
                EXPECT_TRUE(e.aOrdnerFehlt.empty());
                EXPECT_EQ(b->GetAnzahl(), nBestand);
                for (const auto& [m, text] : dateien)
                    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(weg, m)), text) << m;
                continue;
            }
            w.zurueck();
            for (const auto& [m, text] : dateien)
                EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, m)), text) << m;
            SArchivAufraeumen e;
            auto b = Starte(&e);
            EXPECT_TRUE(e.aOrdnerFehlt.empty());
            EXPECT_TRUE(e.aFragen.empty());
            EXPECT_TRUE(e.aNichtArchiviert.empty());
            EXPECT_EQ(e.aVollendet, !l.bDearchiv && l.bImBestand ? MONATE : keine);
            EXPECT_EQ(e.aEntfernt, l.bDearchiv && l.bImBestand ? MONATE : keine);
            PruefeJedeEinmal(*b, "");
        }
    }
    bindung.reset();
}

// A folder deleted directly in a mounted share cannot be told from one the share does not hold
// now: the run waits, and the lab may let it go (its tests stay where they are).
TEST_F(ArchivAbbruchEingehaengtTest, InEinerFreigabeGeloeschterOrdner)
{
    const std::string freigabe = PfadVerbinden(daten, "freigabe");
    ASSERT_TRUE(ErzeugeOrdner(freigabe));
    archivtest::CEinhaengung share(freigabe);
    if (!share.Ok())
        GTEST_SKIP() << share.Grund();
    archiv = PfadVerbinden(freigabe, "archiv");
    ASSERT_TRUE(ErzeugeOrdner(archiv));
    Neuanfang();
    ImKind(6, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    for (const std::string& name : DateienImOrdner(archiv))
        ASSERT_TRUE(LoescheDatei(PfadVerbinden(archiv, name)));
    ASSERT_EQ(::rmdir(archiv.c_str()), 0);
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string offen = archivtest::Lies(vermerk);
    for (int start = 0; start < 2; ++start) {
        SArchivAufraeumen e;
        auto b = Starte(&e);
        ASSERT_EQ(e.aOrdnerFehlt.size(), 1u);
        EXPECT_EQ(e.aOrdnerFehlt[0].ordner, archiv);
        EXPECT_EQ(e.aOrdnerFehlt[0].monate, MONATE);
        EXPECT_EQ(archivtest::Lies(vermerk), offen);
        EXPECT_EQ(b->GetAnzahl(), 30);
    }
    auto b = Lade();
    EXPECT_TRUE(VergissArchivLaeufe(*b, archiv));
    EXPECT_FALSE(DateiExistiert(vermerk));
    SArchivAufraeumen e;
    b = Starte(&e);
    EXPECT_TRUE(e.aOrdnerFehlt.empty());
    EXPECT_EQ(b->GetAnzahl(), 30);
}

TEST_F(ArchivAbbruchTest, NeuereArchivdateiBleibtBeimImportEinesAelterenExports)
{
    Neuanfang();
    auto b = Lade();
    std::vector<const CVersuch*> aMaerz;
    for (int z = 0; z < b->GetAnzahl(); ++z)
        if (ArchivMonat(*b->GetVersuch(z)) == "202403")
            aMaerz.push_back(b->GetVersuch(z));
    const std::string export_ = PfadVerbinden(daten, "export.xml");
    ASSERT_TRUE(SchreibeXmlDatei(export_, false, WURZEL_TRANSFER, aMaerz, JETZT, export_));
    // the lab goes on editing, archives March, then imports the old export
    b->GetVersuch(2)->SetFeldDirekt(21, "nach dem Export geändert");
    ASSERT_TRUE(b->Speichere());
    ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    const std::string datei = archivtest::Lies(ArchivDateiPfad(archiv, "202403"));
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlDatei(export_, WURZEL_TRANSFER, a), EXmlLesen::Ok);
    EXPECT_EQ(NimmPruefungenAuf(a, *b).nAufgenommen, 10);
    ASSERT_TRUE(b->Speichere());

    SArchivAufraeumen e;
    b = Starte(&e);
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, "202403")), datei);
    EXPECT_TRUE(e.aEntfernt.empty());
    EXPECT_EQ(b->GetAnzahl(), 30);

    // the dearchive of March keeps the file: the edit is nowhere else
    const SDearchivLauf d = DearchiviereMonate(*b, archiv, {"202403"});
    EXPECT_EQ(d.aErgebnis, (std::vector<std::string>{"202403|0|10|!"}));
    EXPECT_EQ(d.aAbweichend, (std::vector<std::string>{"N2|202403"}));
    // the edit is kept in the file; the file stays whole
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, "202403")), datei);
    EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    EXPECT_EQ(Starte()->GetAnzahl(), 30);
    EXPECT_TRUE(DateiExistiert(ArchivDateiPfad(archiv, "202403")));

    // once the store holds the same, the next dearchive takes the file away
    b = Lade();
    std::vector<SPruefungText> aDatei;
    ASSERT_EQ(LeseXmlDatei(ArchivDateiPfad(archiv, "202403"), WURZEL_ARCHIV, aDatei), EXmlLesen::Ok);
    for (const SPruefungText& p : aDatei)
        if (LeseVersuchAusText(p.text)->GetFeldTeil(1, 0) == "N2")
            Finde(*b, "N2")->SetFeldDirekt(21, LeseVersuchAusText(p.text)->GetFeld(21));
    ASSERT_TRUE(b->Speichere());
    EXPECT_EQ(DearchiviereMonate(*b, archiv, {"202403"}).aErgebnis, (std::vector<std::string>{"202403|0|10"}));
    EXPECT_FALSE(DateiExistiert(ArchivDateiPfad(archiv, "202403")));
}

TEST_F(ArchivAbbruchTest, DateiEinesAnderenWerksImGeteiltenArchivordnerBleibt)
{
    // plant A archives March into a folder it shares with plant B
    const std::string geteilt = PfadVerbinden(daten, "geteilt");
    const std::string werkB = PfadVerbinden(daten, "werkB");
    ASSERT_TRUE(ErzeugeOrdner(geteilt));
    ASSERT_TRUE(ErzeugeOrdner(werkB));
    Neuanfang();
    auto a = Lade();
    std::vector<CVersuch*> kopie;
    for (int z = 0; z < a->GetAnzahl(); ++z)
        kopie.push_back(a->GetVersuch(z));
    ASSERT_TRUE(SpeichereDatenbank(kopie, werkB)); // B holds the same tests through a transfer
    ASSERT_EQ(Archiviere(*a, geteilt, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    const std::string datei = archivtest::Lies(ArchivDateiPfad(geteilt, "202403"));

    // B starts, with a note of its own interrupted dearchive of another month in that folder
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(werkB, ARCHIV_VERMERK),
                              VermerkText({{true, geteilt, {{"202401", {"1-2-240101080010"}}}}})));
    CListenBestand b;
    b.m_strDatenordner = werkB;
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, werkB));
    for (CVersuch* p : geladen)
        b.Haenge(std::unique_ptr<CVersuch>(p));
    const SArchivAufraeumen e = RaeumeArchivAuf(b);
    EXPECT_TRUE(e.aEntfernt.empty());
    EXPECT_TRUE(e.aVollendet.empty());
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(geteilt, "202403")), datei);
    EXPECT_EQ(b.GetAnzahl(), 30);
    // A's start leaves its month archived
    a = Starte();
    EXPECT_EQ(a->GetAnzahl(), 20);
}

TEST_F(ArchivAbbruchTest, EinVermerkAndererFormHaeltJedenLaufAuf)
{
    Neuanfang();
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string alt = "ARCHIV=202401 /gibt/es/nicht\r\n";
    ASSERT_TRUE(SchreibeDatei(vermerk, alt));
    auto b = Lade();
    const SArchivLauf a = Archiviere(*b, archiv, {"202403"}, JETZT);
    EXPECT_TRUE(a.bVermerkFehler);
    EXPECT_EQ(b->GetAnzahl(), 30);
    EXPECT_TRUE(FindeArchivMonate(archiv).empty());
    EXPECT_EQ(archivtest::Lies(vermerk), alt);

    ASSERT_TRUE(LoescheDatei(vermerk));
    ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    ASSERT_TRUE(SchreibeDatei(vermerk, alt));
    const SDearchivLauf d = DearchiviereMonate(*b, archiv, {"202403"});
    EXPECT_TRUE(d.bVermerkFehler);
    EXPECT_TRUE(d.aErgebnis.empty());
    EXPECT_EQ(b->GetAnzahl(), 20);
    EXPECT_EQ(Lade()->GetAnzahl(), 20);
    EXPECT_EQ(FindeArchivMonate(archiv), (std::vector<std::string>{"202403"}));
    EXPECT_EQ(archivtest::Lies(vermerk), alt);
}

TEST_F(ArchivAbbruchTest, JederTestKommtMitEigenerIdZurueck)
{
    Neuanfang();
    auto b = Lade();
    std::map<std::string, std::vector<std::string>> vorher;
    for (int z = 0; z < b->GetAnzahl(); ++z)
        vorher[b->GetVersuch(z)->GetFeldTeil(1, 0)] = archivtest::Felder(*b->GetVersuch(z));
    const SArchivLauf a = Archiviere(*b, archiv, MONATE, JETZT);
    // February's two tests without an id and two with test 0's id
    EXPECT_EQ(a.nNeueIds, 4);
    EXPECT_EQ(b->GetAnzahl(), 10);
    EXPECT_EQ(Lade()->GetAnzahl(), 10);
    const SDearchivLauf d = DearchiviereMonate(*b, archiv, MONATE);
    EXPECT_EQ(d.aErgebnis, (std::vector<std::string>{"202402|10|0", "202403|10|0"}));
    EXPECT_TRUE(FindeArchivMonate(archiv).empty());
    b = Starte();
    ASSERT_EQ(b->GetAnzahl(), 30);
    for (int z = 0; z < b->GetAnzahl(); ++z) {
        const CVersuch& v = *b->GetVersuch(z);
        const std::string nr = v.GetFeldTeil(1, 0);
        std::vector<std::string> f = vorher[nr];
        if (nr == "N1" || nr == "N4" || nr == "N7" || nr == "N10") {
            // operator and plant number are empty in these tests
            EXPECT_EQ(v.GetFeld(0).substr(0, 16), "--240502090000-A") << nr;
            f[0] = v.GetFeld(0);
        }
        // every field comes back as it left, field 18 with its ";" too
        EXPECT_EQ(archivtest::Felder(v), f) << nr;
    }
}

namespace
{
std::string g_datei;
// Another plant writes the month's file while this run's files wait for their names.
void AnderesWerkSchreibt(const char* schritt, const std::string&)
{
    if (std::string(schritt) == "vermerk")
        SchreibeDatei(g_datei, "<von einem anderen Werk>");
}
} // namespace

TEST_F(ArchivAbbruchTest, EinZweiterLaufBehaeltDenOffenenEintragDesErsten)
{
    Neuanfang();
    // a dearchive left pending: its folder was away at the last start, the store was not saved
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const SVermerkLauf offen{true, PfadVerbinden(daten, "share"), {{"202401", {"1-2-231101080010"}, "1:2"}}, "3:4"};
    ASSERT_TRUE(SchreibeDatei(vermerk, VermerkText({offen})));
    const std::string vorher = archivtest::Lies(vermerk);

    auto b = Lade();
    ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    EXPECT_EQ(archivtest::Lies(vermerk), vorher);
    EXPECT_EQ(DearchiviereMonate(*b, archiv, {"202403"}).aErgebnis, (std::vector<std::string>{"202403|10|0"}));
    EXPECT_EQ(archivtest::Lies(vermerk), vorher);
    // a failed run also leaves it
    ASSERT_TRUE(LoescheDatei(PfadVerbinden(daten, "data.db")));
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(daten, "data.db")));
    EXPECT_TRUE(DearchiviereMonate(*b, archiv, {"202402"}).aErgebnis.empty() ||
                FindeArchivMonate(archiv).empty());
    EXPECT_EQ(archivtest::Lies(vermerk), vorher);
    ASSERT_EQ(::rmdir(PfadVerbinden(daten, "data.db").c_str()), 0);
    ASSERT_TRUE(b->Speichere());

    // a start finishes another run, keeps the pending one, and lets it go when asked
    ASSERT_EQ(Archiviere(*b, archiv, {"202402"}, JETZT).aErgebnis, (std::vector<std::string>{"202402|1"}));
    const std::string mitAnderem = archivtest::Lies(vermerk);
    ImKind(2, [&] {
        auto c = Lade();
        DearchiviereMonate(*c, archiv, {"202402"}); // killed once the store is saved
    });
    ASSERT_NE(archivtest::Lies(vermerk), mitAnderem);
    SArchivAufraeumen e;
    b = Starte(&e);
    EXPECT_EQ(e.aEntfernt, (std::vector<std::string>{"202402"}));
    ASSERT_EQ(e.aOrdnerFehlt.size(), 1u);
    EXPECT_EQ(e.aOrdnerFehlt[0].ordner, offen.ordner);
    EXPECT_EQ(e.aOrdnerFehlt[0].monateDearchiv, (std::vector<std::string>{"202401"}));
    EXPECT_EQ(archivtest::Lies(vermerk), vorher);
    EXPECT_TRUE(VergissArchivLaeufe(*b, offen.ordner));
    EXPECT_FALSE(PfadExistiert(vermerk));
    PruefeJedeEinmal(*b, "");
}

TEST_F(ArchivAbbruchTest, AbbruchZwischenVermerkUndDateiUndGleicheDateiEinesAnderenWerks)
{
    Neuanfang();
    // killed once the note names the run, before the files have their names
    ImKind(4, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    ASSERT_TRUE(FindeArchivMonate(archiv).empty());
    ASSERT_TRUE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    // another plant with the same tests archives March, byte for byte the same file
    QTemporaryDir anderes;
    CListenBestand c;
    c.m_strDatenordner = anderes.path().toStdString();
    for (auto& p : Bestand())
        c.Haenge(std::move(p));
    const std::string ablage = PfadVerbinden(c.m_strDatenordner, "archiv");
    ASSERT_TRUE(ErzeugeOrdner(ablage));
    ASSERT_EQ(Archiviere(c, ablage, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    const std::string fremd = archivtest::Lies(ArchivDateiPfad(ablage, "202403"));
    const std::vector<std::string> entwuerfe = DateienImOrdner(archiv, "~zelvo-arch_202403.xml-*.tmp");
    ASSERT_EQ(entwuerfe.size(), 1u);
    ASSERT_EQ(archivtest::Lies(PfadVerbinden(archiv, entwuerfe[0])), fremd);
    ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), fremd));
    // another plant's February being written into the same folder: not the run's, it stays
    const std::string anderer = PfadVerbinden(archiv, "~zelvo-arch_202402.xml-Fremd1.tmp");
    ASSERT_TRUE(SchreibeDatei(anderer, "<eines anderen Werks>"));

    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_TRUE(e.aVollendet.empty());
    EXPECT_EQ(b->GetAnzahl(), 30);
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, "202403")), fremd);
    // the run's tests byte for byte under their ids, but not the run's file: only the lab can
    // tell, and the run waits for its answer
    ASSERT_EQ(e.aFragen.size(), 1u);
    EXPECT_EQ(e.aFragen[0].monate, (std::vector<std::string>{"202403"}));
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    EXPECT_EQ(DateienImOrdner(archiv, "~zelvo-*").size(), 3u);
    // let go: the tests stay, the run's temporary files go with it, another's stays
    EXPECT_TRUE(VergissArchivLaeufe(*b, archiv));
    EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    EXPECT_EQ(DateienImOrdner(archiv), (std::vector<std::string>{"arch_202403.xml", NameVon(anderer)}));
    EXPECT_EQ(archivtest::Lies(anderer), "<eines anderen Werks>");
    EXPECT_EQ(Lade()->GetAnzahl(), 30);
}

TEST_F(ArchivAbbruchTest, EineGleichzeitigEntstandeneMonatsdateiGibtMinusEins)
{
    Neuanfang();
    g_datei = ArchivDateiPfad(archiv, "202403");
    SetzeArchivSchritt(AnderesWerkSchreibt);
    auto b = Lade();
    const SArchivLauf a = Archiviere(*b, archiv, MONATE, JETZT);
    SetzeArchivSchritt(nullptr);
    EXPECT_EQ(a.aErgebnis, (std::vector<std::string>{"202402|1", "202403|-1"}));
    EXPECT_EQ(archivtest::Lies(g_datei), "<von einem anderen Werk>");
    EXPECT_EQ(b->GetAnzahl(), 20);
    EXPECT_EQ(Lade()->GetAnzahl(), 20);
    EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    // no temporary file is left behind
    EXPECT_EQ(DateienImOrdner(archiv), (std::vector<std::string>{"arch_202402.xml", "arch_202403.xml"}));
}

TEST_F(ArchivAbbruchTest, EineSeitdemGeschriebeneMonatsdateiWirdGelesen)
{
    Neuanfang();
    ImKind(6, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT); // killed once both files have their names
    });
    // March's file edited in place by hand: the same file, no longer as the run wrote it
    const std::string pfad = ArchivDateiPfad(archiv, "202403");
    std::string text = archivtest::Lies(pfad);
    const size_t pos = text.find("Bemerkung mit Blank am Ende ");
    ASSERT_NE(pos, std::string::npos);
    text.replace(pos, 9, "BEMERKUNG");
    const std::string kennung = DateiKennung(pfad);
    ASSERT_TRUE(SchreibeDatei(pfad, text));
    ASSERT_EQ(DateiKennung(pfad), kennung);
    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_EQ(e.aVollendet, MONATE);
    EXPECT_EQ(e.aDoppelt, (std::vector<std::string>{"N2|202403"}));
    ASSERT_EQ(b->GetAnzahl(), 11);
    EXPECT_NE(Finde(*b, "N2"), nullptr);
}

namespace
{
// The note's lines with each month file's identity changed by f ("DATEI=" without its prefix).
std::string MitDateiKennungen(const std::string& vermerk, const std::function<std::string(const std::string&)>& f)
{
    std::vector<std::string> zeilen;
    EXPECT_TRUE(LeseTextZeilen(vermerk, zeilen));
    for (std::string& z : zeilen)
        if (z.rfind("DATEI=", 0) == 0)
            z = "DATEI=" + f(z.substr(6));
    return VerbindeZeilen(zeilen);
}

std::string OhneGeburt(const std::string& kennung) { return kennung.substr(0, kennung.rfind(':')); }

// The file written anew with the same bytes: another file (another inode) in its place, as an
// editor saves or a copy lands.
void SchreibeNeu(const std::string& pfad)
{
    const std::string text = archivtest::Lies(pfad);
    ASSERT_TRUE(LoescheDatei(pfad));
    ASSERT_TRUE(SchreibeDatei(pfad, text));
}
} // namespace

TEST(ArchivDateiKennung, NurDieselbeDateiIstBelegt)
{
    struct SFall {
        const char* name;
        std::string vermerkt, jetzt;
        EDateiBeleg beleg;
    };
    const SFall faelle[] = {
        {"the very file, untouched", "8:12:900:1700000000123456789:1690000000000000001",
         "8:12:900:1700000000123456789:1690000000000000001", EDateiBeleg::Dieselbe},
        {"the very file, written since", "8:12:900:1700000000123456789:1690000000000000001",
         "8:12:901:1700000000999999999:1690000000000000001", EDateiBeleg::Beschrieben},
        {"the inode given to a file born later", "8:12:900:1700000000123456789:1690000000000000001",
         "8:12:900:1700000000123456789:1700000000200000000", EDateiBeleg::Unbelegt},
        {"another inode", "8:12:900:1700000000123456789:1690000000000000001",
         "8:13:900:1700000000123456789:1690000000000000001", EDateiBeleg::Unbelegt},
        {"another device", "8:12:900:1700000000123456789:1690000000000000001",
         "9:12:900:1700000000123456789:1690000000000000001", EDateiBeleg::Unbelegt},
        // without a birth only what the file holds can prove it, and only where times are finer
        // than a second
        {"no birth kept: same size and time", "8:12:900:1700000000123456789:-", "8:12:900:1700000000123456789:-",
         EDateiBeleg::OhneGeburt},
        {"no birth kept: written since cannot be told from a reused inode", "8:12:900:1700000000123456789:-",
         "8:12:900:1700000000123456790:-", EDateiBeleg::Unbelegt},
        {"no birth kept, whole seconds: same size and time prove nothing", "8:12:900:1700000000000000000:-",
         "8:12:900:1700000000000000000:-", EDateiBeleg::Unbelegt},
        {"no birth kept, two seconds (FAT)", "8:12:900:1700000002000000000:-", "8:12:900:1700000002000000000:-",
         EDateiBeleg::Unbelegt},
        {"the file has no birth, the note one", "8:12:900:1700000000123456789:1690000000000000001",
         "8:12:900:1700000000123456789:-", EDateiBeleg::OhneGeburt},
        {"a birth in whole seconds proves nothing either", "8:12:900:1700000000123456789:1690000000000000000",
         "8:12:900:1700000000123456789:1690000000000000000", EDateiBeleg::OhneGeburt},
        {"births in whole seconds that differ: another file", "8:12:900:1700000000123456789:1690000000000000000",
         "8:12:900:1700000000123456789:1690000001000000000", EDateiBeleg::Unbelegt},
        {"a note of the version before (no birth)", "8:12:900:1700000000123456789",
         "8:12:900:1700000000123456789:1690000000000000001", EDateiBeleg::Unbelegt},
        {"a note without the file's state", "8:12", "8:12:900:1700000000123456789:1690000000000000001",
         EDateiBeleg::Unbelegt},
        {"no note of it", "", "8:12:900:1700000000123456789:1690000000000000001", EDateiBeleg::Unbelegt},
        {"no file", "8:12:900:1700000000123456789:1690000000000000001", "", EDateiBeleg::Unbelegt},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(VergleicheDateiKennung(f.vermerkt, f.jetzt), f.beleg) << f.name;

    // what the file system says of a file: its birth where it keeps one
    QTemporaryDir dir;
    const std::string pfad = PfadVerbinden(dir.path().toStdString(), "a");
    ASSERT_TRUE(SchreibeDatei(pfad, "eins"));
    const std::string kennung = DateiKennung(pfad, true);
    EXPECT_EQ(VergleicheDateiKennung(kennung, DateiKennung(pfad, true)), EDateiBeleg::Dieselbe);
    ASSERT_TRUE(LoescheDatei(pfad));
    ASSERT_TRUE(SchreibeDatei(pfad, "eins"));
    EXPECT_EQ(VergleicheDateiKennung(kennung, DateiKennung(pfad, true)), EDateiBeleg::Unbelegt);
}

namespace
{
// A run killed once its note named it, before its files had their names; the start swept its
// March temporary file and another plant wrote March into the shared folder (its own record ids
// in a file of the same size, or the very same bytes), with bGleicheSekunde within the second
// the run's file was written in. Where the file system gave the freed inode to that file it has
// the run's device, inode, size and (bGleicheSekunde) time; elsewhere the note is made to name
// the new file's inode. The start: no test leaves the store, the file stays as it is; the very
// same bytes are asked about (and the run let go), otherwise the run goes, February (whose file
// never got its name) told. True when the inode was given again.
bool ArchivAbbruchTest::FremderMaerzImFreigegebenenInode(bool bGleicheBytes, bool bGleicheSekunde)
{
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string maerz = PfadVerbinden(archiv, ArchivDateiName("202403"));
    ImKind(4, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    const std::vector<std::string> entwuerfe = DateienImOrdner(archiv, "~zelvo-arch_202403.xml-*.tmp");
    EXPECT_EQ(entwuerfe.size(), 1u);
    if (entwuerfe.size() != 1)
        return false;
    const std::string entwurf = PfadVerbinden(archiv, entwuerfe[0]);
    const std::string kennung = DateiKennung(entwurf, true);
    std::string text = archivtest::Lies(entwurf);
    if (!bGleicheBytes)
        for (size_t pos = 0; (pos = text.find("1-2-2401010800", pos)) != std::string::npos;)
            text.replace(pos, 4, "7-8-");
    EXPECT_TRUE(LoescheDatei(entwurf));
    EXPECT_TRUE(SchreibeDatei(maerz, text));
    std::vector<std::string_view> teile;
    StrZerlegeAlle(kennung, ':', teile);
    EXPECT_EQ(teile.size(), 5u);
    if (bGleicheSekunde && teile.size() == 5) {
        const long long ns = std::stoll(std::string(teile[3]));
        const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {time_t(ns / 1000000000), long(ns % 1000000000)}};
        EXPECT_EQ(::utimensat(AT_FDCWD, maerz.c_str(), zeiten, 0), 0);
    }
    const std::string neu = DateiKennung(maerz, true);
    const std::string identitaet = neu.substr(0, neu.find(':', neu.find(':') + 1));
    const bool bWiederVergeben = kennung.rfind(identitaet + ":", 0) == 0;
    if (!bWiederVergeben) {
        // the note names the new file's device and inode with the run's state and birth
        const std::string v = MitDateiKennungen(vermerk, [&](const std::string& k) {
            return k == kennung ? identitaet + k.substr(k.find(':', k.find(':') + 1)) : k;
        });
        EXPECT_TRUE(SchreibeDatei(vermerk, v));
    }
    const std::string fremd = archivtest::Lies(maerz);

    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_TRUE(e.aVollendet.empty());
    EXPECT_TRUE(e.aDoppelt.empty());
    EXPECT_EQ(b->GetAnzahl(), 30);
    EXPECT_EQ(Lade()->GetAnzahl(), 30);
    EXPECT_EQ(archivtest::Lies(maerz), fremd);
    if (bGleicheBytes) {
        // the same bytes under the same ids: only the lab can tell whose file it is
        EXPECT_EQ(e.aFragen.size(), 1u);
        if (!e.aFragen.empty()) {
            EXPECT_EQ(e.aFragen[0].ordner, archiv);
            EXPECT_EQ(e.aFragen[0].monate, (std::vector<std::string>{"202403"}));
        }
        EXPECT_TRUE(DateiExistiert(vermerk));
        EXPECT_TRUE(VergissArchivLaeufe(*b, archiv));
        EXPECT_EQ(b->GetAnzahl(), 30);
    } else {
        EXPECT_TRUE(e.aFragen.empty());
        EXPECT_EQ(e.aNichtArchiviert, (std::vector<std::string>{"202402"}));
    }
    EXPECT_FALSE(DateiExistiert(vermerk));
    return bWiederVergeben;
}
} // namespace

// On a file system that keeps births: the file that got the inode is never the run's. 20 rounds.
TEST_F(ArchivAbbruchTest, EinWiederVergebenerInodeMachtKeineFremdeDateiZurEigenen)
{
    int nWiederVergeben = 0;
    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE("round " + std::to_string(runde));
        Neuanfang();
        nWiederVergeben += FremderMaerzImFreigegebenenInode(runde % 2 == 1, false);
        // February's temporary file, provably the run's, went with the run
        EXPECT_EQ(DateienImOrdner(archiv), (std::vector<std::string>{"arch_202403.xml"}));
    }
    std::printf("inode given again in %d of 20 rounds\n", nWiederVergeben);
}

// The same on a file system that keeps no birth and whole seconds (ext2 with 128-byte inodes,
// FAT and shares from such servers alike), mounted as the folder the two plants share, the other
// plant's March written within the same second: the freed inode, its size and time prove nothing,
// only what the file holds, so no test leaves the store (every third round the very same bytes,
// asked about). Every fourth round the run is killed once its files had their names: they cannot
// be proven its own either, and the lab is asked; "finish" moves the tests. 20 rounds.
TEST_F(ArchivAbbruchEingehaengtTest, OhneGeburtUndMitGanzenSekundenBeweistNurDerInhalt)
{
    const std::string geteilt = PfadVerbinden(daten, "geteilt");
    ASSERT_TRUE(ErzeugeOrdner(geteilt));
    archivtest::CEinhaengung ext2(geteilt, PfadVerbinden(daten, "ext2.img"), "-I 128");
    if (!ext2.Ok())
        GTEST_SKIP() << ext2.Grund();
    archiv = geteilt;
    int nWiederVergeben = 0;
    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE("round " + std::to_string(runde));
        Neuanfang();
        if (runde % 4 != 3) {
            nWiederVergeben += FremderMaerzImFreigegebenenInode(runde % 4 == 1, true);
            continue;
        }
        ImKind(6, [&] {
            auto b = Lade();
            Archiviere(*b, archiv, MONATE, JETZT);
        });
        ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
        const std::string kennung = DateiKennung(ArchivDateiPfad(archiv, "202403"), true);
        ASSERT_EQ(kennung.substr(kennung.rfind(':')), ":-") << "the file system keeps births";
        SArchivAufraeumen e;
        auto b = Starte(&e);
        EXPECT_TRUE(e.aVollendet.empty());
        EXPECT_EQ(b->GetAnzahl(), 30);
        ASSERT_EQ(e.aFragen.size(), 1u);
        EXPECT_EQ(e.aFragen[0].monate, MONATE);
        e = VollendeArchivLaeufe(*b, archiv);
        EXPECT_EQ(e.aVollendet, MONATE);
        PruefeJedeEinmal(*b, "asked and finished");
    }
    std::printf("inode given again in %d of 15 rounds\n", nWiederVergeben);
}

// Killed once both files had their names; then the files are no longer provably the run's. A
// month whose file holds every noted test byte for byte is asked about, once per folder; the
// run stays in the note until the lab answers.
TEST_F(ArchivAbbruchTest, EineNichtNachweisbareDateiFuehrtZurFrage)
{
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    const std::string feb = PfadVerbinden(archiv, ArchivDateiName("202402"));
    const std::string mrz = PfadVerbinden(archiv, ArchivDateiName("202403"));
    const std::vector<std::string> maerzNummern = {"N2|202403",  "N5|202403",  "N8|202403",  "N11|202403",
                                                   "N14|202403", "N17|202403", "N20|202403", "N23|202403",
                                                   "N26|202403", "N29|202403"};
    struct SFall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> vollendet, gefragt, doppelt;
        int nImBestand;
    };
    const SFall faelle[] = {
        {"the folder copied back at its path", [&] {
             const std::string alt = archiv + "-alt";
             ASSERT_EQ(::rename(archiv.c_str(), alt.c_str()), 0);
             ASSERT_TRUE(ErzeugeOrdner(archiv));
             for (const std::string& m : MONATE)
                 ASSERT_TRUE(SchreibeDatei(PfadVerbinden(archiv, ArchivDateiName(m)),
                                           archivtest::Lies(PfadVerbinden(alt, ArchivDateiName(m)))));
         }, {}, MONATE, {}, 30},
        {"March saved again by an editor", [&] { SchreibeNeu(mrz); }, {"202402"}, {"202403"}, {}, 20},
        {"March saved again with a test changed: nothing of it moves, its tests are told", [&] {
             std::string text = archivtest::Lies(mrz);
             const size_t pos = text.find("Bemerkung mit Blank am Ende ");
             ASSERT_NE(pos, std::string::npos);
             text.replace(pos, 9, "BEMERKUNG");
             ASSERT_TRUE(LoescheDatei(mrz));
             ASSERT_TRUE(SchreibeDatei(mrz, text));
         }, {"202402"}, {}, maerzNummern, 20},
        {"a note of the version before (no birth): nothing proves the files", [&] {
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, OhneGeburt)));
         }, {}, MONATE, {}, 30},
        {"a file system without births: untouched files are the run's", [&] {
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, [](const std::string& k) {
                                           return OhneGeburt(k) + ":-";
                                       })));
         }, MONATE, {}, {}, 10},
        {"a file system without births: a file written since is not provably the run's", [&] {
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, [](const std::string& k) {
                                           return OhneGeburt(k) + ":-";
                                       })));
             // written in place with the same bytes: only its time tells
             const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, feb.c_str(), zeiten, 0), 0);
         }, {"202403"}, {"202402"}, {}, 20},
        {"a file system without births: the same file, size and time holding other tests moves nothing", [&] {
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, [](const std::string& k) {
                                           return OhneGeburt(k) + ":-";
                                       })));
             // another plant's February (its own record ids) in place, size and time as noted
             struct stat st {};
             ASSERT_EQ(::stat(feb.c_str(), &st), 0);
             std::string text = archivtest::Lies(feb);
             for (size_t pos = 0; (pos = text.find("1-2-2401010800", pos)) != std::string::npos;)
                 text.replace(pos, 4, "7-8-");
             ASSERT_TRUE(SchreibeDatei(feb, text));
             const struct timespec zeiten[2] = {{0, UTIME_OMIT}, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, feb.c_str(), zeiten, 0), 0);
         }, {"202403"}, {}, {"N1|202402", "N4|202402", "N7|202402", "N10|202402"}, 20}, // the ids the run gave
        {"a file system without births: a test changed in place, size and time as noted: nothing moves", [&] {
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, [](const std::string& k) {
                                           return OhneGeburt(k) + ":-";
                                       })));
             struct stat st {};
             ASSERT_EQ(::stat(mrz.c_str(), &st), 0);
             std::string text = archivtest::Lies(mrz);
             const size_t pos = text.find("Bemerkung mit Blank am Ende ");
             ASSERT_NE(pos, std::string::npos);
             text.replace(pos, 9, "BEMERKUNG");
             ASSERT_TRUE(SchreibeDatei(mrz, text));
             const struct timespec zeiten[2] = {{0, UTIME_OMIT}, st.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, mrz.c_str(), zeiten, 0), 0);
         }, {"202402"}, {}, maerzNummern, 20},
        {"a file system without births and with whole seconds: untouched files are asked about", [&] {
             const struct timespec zeiten[2] = {{0, UTIME_OMIT}, {1714640000, 0}};
             ASSERT_EQ(::utimensat(AT_FDCWD, feb.c_str(), zeiten, 0), 0);
             ASSERT_EQ(::utimensat(AT_FDCWD, mrz.c_str(), zeiten, 0), 0);
             ASSERT_TRUE(SchreibeDatei(vermerk, MitDateiKennungen(vermerk, [](const std::string& k) {
                                           const std::string ohne = OhneGeburt(k);
                                           return ohne.substr(0, ohne.rfind(':')) + ":1714640000000000000:-";
                                       })));
         }, {}, MONATE, {}, 30},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        LoescheDatei(archiv + "-alt/" + ArchivDateiName("202402"));
        LoescheDatei(archiv + "-alt/" + ArchivDateiName("202403"));
        ::rmdir((archiv + "-alt").c_str());
        Neuanfang();
        ImKind(6, [&] {
            auto b = Lade();
            Archiviere(*b, archiv, MONATE, JETZT);
        });
        ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
        f.vorbereiten();
        const std::string februar = archivtest::Lies(feb), maerz = archivtest::Lies(mrz);
        SArchivAufraeumen e;
        auto b = Starte(&e);
        EXPECT_EQ(e.aVollendet, f.vollendet);
        EXPECT_EQ(e.aDoppelt, f.doppelt);
        EXPECT_TRUE(e.aOrdnerFehlt.empty());
        EXPECT_EQ(b->GetAnzahl(), f.nImBestand);
        EXPECT_EQ(Lade()->GetAnzahl(), f.nImBestand);
        EXPECT_EQ(archivtest::Lies(feb), februar);
        EXPECT_EQ(archivtest::Lies(mrz), maerz);
        if (f.gefragt.empty()) {
            EXPECT_TRUE(e.aFragen.empty());
            EXPECT_FALSE(DateiExistiert(vermerk));
            continue;
        }
        ASSERT_EQ(e.aFragen.size(), 1u);
        EXPECT_EQ(e.aFragen[0].ordner, archiv);
        EXPECT_EQ(e.aFragen[0].monate, f.gefragt);
        // unanswered: the next start asks again, nothing moved
        const std::string offen = archivtest::Lies(vermerk);
        b = Starte(&e);
        ASSERT_EQ(e.aFragen.size(), 1u);
        EXPECT_EQ(e.aFragen[0].monate, f.gefragt);
        EXPECT_TRUE(e.aVollendet.empty());
        EXPECT_EQ(archivtest::Lies(vermerk), offen);
        EXPECT_EQ(b->GetAnzahl(), f.nImBestand);
        // "finish": the tests the files hold leave the store
        e = VollendeArchivLaeufe(*b, archiv);
        EXPECT_EQ(e.aVollendet, f.gefragt);
        EXPECT_TRUE(e.aFragen.empty());
        EXPECT_EQ(b->GetAnzahl(), 10);
        EXPECT_EQ(Lade()->GetAnzahl(), 10);
        EXPECT_FALSE(DateiExistiert(vermerk));
        PruefeJedeEinmal(*b, f.name);
    }
    // "keep them in the store and forget the run"
    Neuanfang();
    ImKind(6, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    SchreibeNeu(mrz);
    SArchivAufraeumen e;
    auto b = Starte(&e);
    ASSERT_EQ(e.aFragen.size(), 1u);
    EXPECT_TRUE(VergissArchivLaeufe(*b, archiv));
    EXPECT_FALSE(DateiExistiert(vermerk));
    EXPECT_EQ(Lade()->GetAnzahl(), 20);
    b = Starte(&e);
    EXPECT_TRUE(e.aFragen.empty());
    EXPECT_EQ(b->GetAnzahl(), 20);
    EXPECT_TRUE(DateiExistiert(mrz));
}

// Runs into several folders out of sight, wherever they lie (missing below a mount point, or in the
// data folder): one entry per folder, in the note's order, its months by kind of run.
TEST_F(ArchivAbbruchTest, JederOrdnerAusserSichtEinmalMitDenMonatenJeArt)
{
    const std::string unterEinhaengepunkt = "/proc/zelvo-archiv-fehlt/archiv";
    const std::string geloescht = PfadVerbinden(daten, "weg/archiv");
    Neuanfang();
    const std::string vermerk = PfadVerbinden(daten, ARCHIV_VERMERK);
    ASSERT_TRUE(SchreibeDatei(vermerk, VermerkText({{false, geloescht, {{"202402", {"1-2-240101080011"}}}, "3:4"},
                                                    {false, unterEinhaengepunkt, {{"202403", {"1-2-240101080012"}}}},
                                                    {true, geloescht, {{"202401", {"1-2-240101080013"}}}, "3:4"},
                                                    {false, geloescht, {{"202403", {"1-2-240101080014"}}}, "3:4"}})));
    const std::string vorher = archivtest::Lies(vermerk);
    SArchivAufraeumen e;
    auto b = Starte(&e);
    ASSERT_EQ(e.aOrdnerFehlt.size(), 2u);
    EXPECT_EQ(e.aOrdnerFehlt[0].ordner, geloescht);
    EXPECT_EQ(e.aOrdnerFehlt[0].monate, (std::vector<std::string>{"202402", "202403"}));
    EXPECT_EQ(e.aOrdnerFehlt[0].monateDearchiv, (std::vector<std::string>{"202401"}));
    EXPECT_EQ(e.aOrdnerFehlt[1].ordner, unterEinhaengepunkt);
    EXPECT_EQ(e.aOrdnerFehlt[1].monate, (std::vector<std::string>{"202403"}));
    EXPECT_TRUE(e.aOrdnerFehlt[1].monateDearchiv.empty());
    EXPECT_TRUE(e.aNichtArchiviert.empty());
    EXPECT_EQ(archivtest::Lies(vermerk), vorher);
    EXPECT_EQ(b->GetAnzahl(), 30);
    // one folder let go, the other's run stays
    EXPECT_TRUE(VergissArchivLaeufe(*b, geloescht));
    b = Starte(&e);
    ASSERT_EQ(e.aOrdnerFehlt.size(), 1u);
    EXPECT_EQ(e.aOrdnerFehlt[0].ordner, unterEinhaengepunkt);
    EXPECT_EQ(b->GetAnzahl(), 30);
}

// A run over thousands of tests killed once its files had their names: the start compares each
// test the note names with the file by its checksum, worked out in stretches over several
// threads. Exactly the tests edited since stay (every 97th and the last, so stretch ends fall
// among them whatever the number of threads) and are told; every other leaves, the files stay.
TEST_F(ArchivAbbruchTest, EinGrosserLaufWirdTestFuerTestAbgeschlossen)
{
    constexpr int ANZAHL = 4001;
    std::vector<std::unique_ptr<CVersuch>> a;
    std::vector<CVersuch*> aZeiger;
    for (int i = 0; i < ANZAHL; ++i) {
        a.push_back(Pruefung("1-2-" + std::to_string(100000 + i), "G" + std::to_string(i), MONATE[i % 2] + "15"));
        aZeiger.push_back(a.back().get());
    }
    ASSERT_TRUE(SpeichereDatenbank(aZeiger, daten));
    // steps: two files under temporary names, note, two files named
    ImKind(5, [&] {
        auto b = Lade();
        Archiviere(*b, archiv, MONATE, JETZT);
    });
    ASSERT_EQ(FindeArchivMonate(archiv), MONATE);
    ASSERT_TRUE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
    const std::string februar = archivtest::Lies(ArchivDateiPfad(archiv, MONATE[0]));
    const std::string maerz = archivtest::Lies(ArchivDateiPfad(archiv, MONATE[1]));

    auto geaendert = [](int i) { return i % 97 == 0 || i == ANZAHL - 1; };
    {
        auto b = Lade();
        ASSERT_EQ(b->GetAnzahl(), ANZAHL);
        for (int i = 0; i < ANZAHL; ++i)
            if (geaendert(i))
                b->GetVersuch(i)->SetFeldDirekt(21, "nach dem Abbruch geändert");
        ASSERT_TRUE(b->Speichere());
    }
    std::vector<std::string> doppelt; // by month, in file order
    std::set<std::string> bleiben;
    for (int m = 0; m < 2; ++m)
        for (int i = m; i < ANZAHL; i += 2)
            if (geaendert(i)) {
                doppelt.push_back("G" + std::to_string(i) + "|" + MONATE[size_t(m)]);
                bleiben.insert("G" + std::to_string(i));
            }

    SArchivAufraeumen e;
    auto b = Starte(&e);
    EXPECT_EQ(e.aVollendet, MONATE);
    EXPECT_EQ(e.aDoppelt, doppelt);
    auto nummern = [](const CListenBestand& c) {
        std::set<std::string> im;
        for (int z = 0; z < c.GetAnzahl(); ++z)
            im.insert(c.GetVersuch(z)->GetFeldTeil(1, 0));
        return im;
    };
    EXPECT_EQ(nummern(*b), bleiben);
    EXPECT_EQ(nummern(*Lade()), bleiben);
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, MONATE[0])), februar);
    EXPECT_EQ(archivtest::Lies(ArchivDateiPfad(archiv, MONATE[1])), maerz);
    EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)));
}

namespace
{
// The freeing thread is held in the middle of its work, before it frees, until something waits
// for it (g_bFreigabeWeiter), and tells when it has freed everything (g_bFreigegeben).
std::atomic<bool> g_bFreigabeDrin{false}, g_bFreigabeWeiter{false}, g_bFreigegeben{false};
void HalteFreigabe(EFreigabe punkt)
{
    switch (punkt) {
    case EFreigabe::Beginnt:
        g_bFreigabeDrin = true;
        while (!g_bFreigabeWeiter)
            ::usleep(1000);
        break;
    case EFreigabe::Erwartet: g_bFreigabeWeiter = true; break;
    case EFreigabe::Fertig: g_bFreigegeben = true; break;
    }
}
} // namespace

// Tests that leave the store in numbers are freed on a thread of their own. A process forked
// while that thread frees (every kill test here forks) would inherit the free half done, with
// the allocator's locks as the thread held them, and could hang at its next allocation: the
// fork waits for that thread. The thread is held inside its work until something waits for it,
// so a fork that did not wait would happen in the middle of the free, every time; the child
// finds everything freed, and can still remove tests and allocate. A child that hangs is killed
// after a minute.
TEST(ArchivFreigabe, EinForkWaehrendDesFreigebensLaeuftWeiter)
{
    auto bestand = [] {
        auto b = std::make_unique<CListenBestand>();
        for (int i = 0; i < 4000; ++i)
            b->Haenge(Pruefung("1-2-" + std::to_string(500000 + i), "F" + std::to_string(i), "20240215"));
        return b;
    };
    auto alle = [] {
        std::vector<int> a(4000);
        for (int i = 0; i < 4000; ++i)
            a[size_t(i)] = i;
        return a;
    };
    g_bFreigabeDrin = false;
    g_bFreigabeWeiter = false;
    g_bFreigegeben = false;
    SetzeFreigabeHalt(HalteFreigabe);
    struct SLoslassen {
        ~SLoslassen()
        {
            g_bFreigabeWeiter = true; // never left waiting, whatever failed
            SetzeFreigabeHalt(nullptr);
        }
    } loslassen;
    auto b = bestand();
    std::vector<int> aZeilen = alle();
    ASSERT_TRUE(EntferneUndSpeichere(*b, aZeilen));
    for (int i = 0; i < 60000 && !g_bFreigabeDrin; ++i)
        ::usleep(1000);
    ASSERT_TRUE(g_bFreigabeDrin) << "no thread frees the tests";
    ASSERT_FALSE(g_bFreigegeben);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!g_bFreigegeben)
            ::_exit(2); // forked in the middle of the free
        SetzeFreigabeHalt(nullptr);
        auto c = bestand();
        std::vector<int> a = alle();
        EntferneUndSpeichere(*c, a);
        ::_exit(c->GetAnzahl() == 0 && b->GetAnzahl() == 0 ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    bool bFertig = false;
    for (int i = 0; i < 600 && !bFertig; ++i) {
        bFertig = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!bFertig)
            ::usleep(100000);
    }
    if (!bFertig) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        FAIL() << "the child hangs";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: forked while the tests were being freed";
}

// The note of a run killed by an earlier build carries these checksums: the value of a record
// must not change between builds, or its tests would stay in the store as duplicates.
TEST(ArchivVermerkSumme, BleibtGleich)
{
    CVersuch v;
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) // every length of a field's last eight bytes
        v.SetFeldDirekt(n, std::string(size_t(n), char('A' + n % 26)));
    EXPECT_EQ(VersuchSumme(v), 0x3AD4618447848AC5ULL);
}
