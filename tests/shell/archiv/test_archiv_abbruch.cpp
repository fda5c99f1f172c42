// Archive and dearchive killed at every step, and the start that follows: every test is in
// exactly one place afterwards, in the store or in one archive file, and a test deleted after
// such a start never comes back. Also the rules of that start on hand-made folders.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"
#include "test_archiv_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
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
        }
        return a;
    }
    void Neuanfang()
    {
        for (const std::string& name : DateienImOrdner(archiv))
            LoescheDatei(PfadVerbinden(archiv, name));
        LoescheDatei(PfadVerbinden(daten, ARCHIV_VERMERK));
        std::vector<CVersuch*> a;
        auto b = Bestand();
        for (auto& p : b)
            a.push_back(p.get());
        ASSERT_TRUE(SpeichereDatenbank(a, daten));
    }
    // The store as a start loads it.
    std::unique_ptr<CListenBestand> Lade()
    {
        auto b = std::make_unique<CListenBestand>();
        b->m_strDatenordner = daten;
        std::vector<CVersuch*> a;
        EXPECT_TRUE(LadeDatenbank(a, daten));
        for (CVersuch* p : a)
            b->Haenge(std::unique_ptr<CVersuch>(p));
        return b;
    }
    // A start: the store is loaded, then what a crash left is resolved.
    std::unique_ptr<CListenBestand> Starte(SArchivAufraeumen* pErgebnis = nullptr)
    {
        auto b = Lade();
        SArchivAufraeumen e = RaeumeArchivAuf(*b, archiv);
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
} // namespace

TEST_F(ArchivAbbruchTest, ArchivierenBeiJedemSchrittAbgebrochen)
{
    // steps: ids saved, note, two files, store saved, note gone; then runs killed at random
    for (int lauf = 1; lauf <= 36; ++lauf) {
        Neuanfang();
        const int nEnde = lauf <= 7 ? lauf : -1;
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
    ImKind(4, [&] {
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
        // steps: store saved, two files deleted, done; then runs killed at random
        const int nEnde = lauf <= 4 ? lauf : -1;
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
    // the store with March's tests is saved, the file not yet deleted
    ImKind(1, [&] {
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

TEST_F(ArchivAbbruchTest, RegelnDesStarts)
{
    Neuanfang();
    auto b = Lade();
    // March archived in another run: its file names tests no longer in the store
    ASSERT_EQ(Archiviere(*b, archiv, {"202403"}, JETZT).aErgebnis, (std::vector<std::string>{"202403|1"}));
    std::string maerz = archivtest::Lies(ArchivDateiPfad(archiv, "202403"));

    struct SFall {
        const char* name;
        std::function<void()> vorbereiten;
        std::vector<std::string> vollendet, entfernt;
        bool bMaerzBleibt;
        int nImBestand;
    };
    const std::vector<SFall> faelle = {
        {"nothing to do", [] {}, {}, {}, true, 20},
        {"tests of an archived month entered later stay", [&] {
             auto c = Lade();
             c->Haenge(Pruefung("1-2-neu", "N99", "20240330"));
             ASSERT_TRUE(c->Speichere());
         }, {}, {}, true, 21},
        {"the whole file back in the store (an import): the file goes", [&] {
             auto c = Lade();
             std::vector<SPruefungText> a;
             ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
             NimmPruefungenAuf(a, *c);
             ASSERT_TRUE(c->Speichere());
         }, {}, {"202403"}, false, 30},
        {"part of the file back in the store: left as it is", [&] {
             auto c = Lade();
             std::vector<SPruefungText> a;
             ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
             a.resize(4);
             NimmPruefungenAuf(a, *c);
             ASSERT_TRUE(c->Speichere());
         }, {}, {}, true, 24},
        {"a note whose folder is away stays, nothing changes", [&] {
             ASSERT_TRUE(SchreibeDatei(PfadVerbinden(daten, ARCHIV_VERMERK), "ARCHIV=202401 /gibt/es/nicht\r\n"));
         }, {}, {}, true, 20},
        {"a note naming a month without a file goes", [&] {
             ASSERT_TRUE(SchreibeDatei(PfadVerbinden(daten, ARCHIV_VERMERK), "ARCHIV=202401 " + archiv + "\r\n"));
         }, {}, {}, true, 20},
        {"a note and the whole file in the store: the store gives them up", [&] {
             auto c = Lade();
             std::vector<SPruefungText> a;
             ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
             NimmPruefungenAuf(a, *c);
             ASSERT_TRUE(c->Speichere());
             ASSERT_TRUE(SchreibeDatei(PfadVerbinden(daten, ARCHIV_VERMERK), "ARCHIV=202403 " + archiv + "\r\n"));
         }, {"202403"}, {}, true, 20},
        {"an empty or broken file is never taken for a month in the store", [&] {
             auto c = Lade();
             std::vector<SPruefungText> a;
             ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
             NimmPruefungenAuf(a, *c);
             ASSERT_TRUE(c->Speichere());
             ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), maerz.substr(0, maerz.size() / 2)));
             ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202402"), ""));
         }, {}, {}, true, 30},
    };
    std::vector<CVersuch*> anfang;
    for (int z = 0; z < b->GetAnzahl(); ++z)
        anfang.push_back(b->GetVersuch(z));
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(SpeichereDatenbank(anfang, daten));
        LoescheDatei(PfadVerbinden(daten, ARCHIV_VERMERK));
        LoescheDatei(ArchivDateiPfad(archiv, "202402"));
        ASSERT_TRUE(SchreibeDatei(ArchivDateiPfad(archiv, "202403"), maerz));
        f.vorbereiten();
        const std::string vermerk = archivtest::Lies(PfadVerbinden(daten, ARCHIV_VERMERK));
        SArchivAufraeumen e;
        auto c = Starte(&e);
        EXPECT_EQ(e.aVollendet, f.vollendet);
        EXPECT_EQ(e.aEntfernt, f.entfernt);
        EXPECT_FALSE(e.bSpeicherFehler);
        EXPECT_EQ(DateiExistiert(ArchivDateiPfad(archiv, "202403")), f.bMaerzBleibt);
        EXPECT_EQ(c->GetAnzahl(), f.nImBestand);
        EXPECT_EQ(Lade()->GetAnzahl(), f.nImBestand);
        // only a note whose folder cannot be reached survives the start
        EXPECT_EQ(DateiExistiert(PfadVerbinden(daten, ARCHIV_VERMERK)),
                  vermerk.find("/gibt/es/nicht") != std::string::npos);
    }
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
