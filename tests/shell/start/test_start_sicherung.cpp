#include "tests/shell/ShellTestHilfen.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "shell/start/Sicherung.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
class SicherungTest : public ::testing::Test
{
protected:
    SicherungTest() { SetzeUhr(&m_uhr); }
    ~SicherungTest() override { SetzeUhr(nullptr); }

    std::string Db() const { return m_ordner.Datei("data.db"); }
    std::string Gen(int n) const { return SicherungsName(Db(), n); }
    std::string Inhalt(const std::string& pfad) const
    {
        std::string s;
        return LeseDatei(pfad, s) ? s : std::string("<fehlt>");
    }
    // data.db with the given content, last changed at t
    void SchreibeDb(const std::string& inhalt, std::time_t t)
    {
        SchreibeDatei(Db(), inhalt);
        const timespec ts[2] = {{t, 0}, {t, 0}};
        ::utimensat(AT_FDCWD, Db().c_str(), ts, 0);
    }

    CTempOrdner m_ordner;
    const std::time_t m_tHeute = MacheZeit(2026, 4, 21, 9, 0, 0);
    const std::time_t m_tGestern = MacheZeit(2026, 4, 20, 17, 0, 0);
    CFesteUhr m_uhr {MacheZeit(2026, 4, 21, 9, 30, 0)};
};
} // namespace

TEST_F(SicherungTest, ErsterStartLegtImmerGeneration1An)
{
    SchreibeDb("A", m_tHeute);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(1)), "A");
    EXPECT_EQ(DateiZeit(Gen(1)), m_tHeute); // the copy keeps the time of its file
    EXPECT_EQ(Gen(1), Db() + ".01");
}

TEST_F(SicherungTest, GenerationenRueckenNachEinerAenderungAmVortagWeiter)
{
    for (int n = 1; n <= 10; ++n)
        SchreibeDatei(Gen(n), "G" + std::to_string(n));
    SchreibeDb("neu", m_tGestern);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(1)), "neu");
    EXPECT_EQ(Inhalt(Gen(2)), "G1");
    EXPECT_EQ(Inhalt(Gen(10)), "G9"); // the oldest is gone
    EXPECT_FALSE(DateiExistiert(SicherungsName(Db(), 11)));
}

// A gap (a missing generation, or one left twice by an interrupted rotation) is filled: the
// generations above it stay where they are, so none is pushed out by it.
TEST_F(SicherungTest, LueckenWerdenGefuelltStattWeitergeschoben)
{
    SchreibeDatei(Gen(1), "G1");
    SchreibeDatei(Gen(3), "G3");
    SchreibeDb("neu", m_tGestern);
    LegeSicherungAn(Db());
    EXPECT_EQ(Inhalt(Gen(1)), "neu");
    EXPECT_EQ(Inhalt(Gen(2)), "G1");
    EXPECT_EQ(Inhalt(Gen(3)), "G3");
    EXPECT_FALSE(DateiExistiert(Gen(4)));

    // ten generations with .01 missing, as a kill after the moves left them: nothing moves
    for (int n = 2; n <= 10; ++n)
        SchreibeDatei(Gen(n), "G" + std::to_string(n));
    LoescheDatei(Gen(1));
    SchreibeDb("neuer", m_tGestern);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(1)), "neuer");
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n));

    // .05 and .06 one file (a move half done): .01 to .05 move up, .07 to .10 stay
    for (int n = 1; n <= 10; ++n)
        SchreibeDatei(Gen(n), "G" + std::to_string(n));
    LoescheDatei(Gen(6));
    ASSERT_TRUE(VerknuepfeDatei(Gen(5), Gen(6)));
    SchreibeDb("am neuesten", m_tGestern);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(1)), "am neuesten");
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n - 1));
    for (int n = 7; n <= 10; ++n)
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n));
    EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()).size(), 11u);

    // .01 and .02 one file (every move done, the new copy not yet in place)
    for (int n = 1; n <= 10; ++n)
        SchreibeDatei(Gen(n), "G" + std::to_string(n));
    LoescheDatei(Gen(1));
    ASSERT_TRUE(VerknuepfeDatei(Gen(2), Gen(1)));
    SchreibeDb("zuletzt", m_tGestern);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(1)), "zuletzt");
    for (int n = 2; n <= 10; ++n)
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n));
}

TEST_F(SicherungTest, HeuteGeaendertLegtKeineWeitereGenerationAn)
{
    SchreibeDatei(Gen(1), "alt");
    SchreibeDb("heute geaendert", m_tHeute);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Keine);
    EXPECT_EQ(Inhalt(Gen(1)), "alt");
}

// Starts on days without a change used to fill all ten generations with the same file.
TEST_F(SicherungTest, UnveraenderteDatenVerdraengenKeineAeltereGeneration)
{
    SchreibeDb("stand", m_tGestern);
    ASSERT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    SchreibeDatei(Gen(2), "vorher");
    for (int tag = 0; tag < 5; ++tag) {
        m_uhr.Weiter(24 * 3600);
        EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Keine);
    }
    EXPECT_EQ(Inhalt(Gen(1)), "stand");
    EXPECT_EQ(Inhalt(Gen(2)), "vorher");
    EXPECT_FALSE(DateiExistiert(Gen(3)));
    // same size, other bytes: a change
    SchreibeDb("STAND", m_tGestern);
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Angelegt);
    EXPECT_EQ(Inhalt(Gen(2)), "stand");
}

TEST(Sicherung, DateienGleichVergleichtAlleBytes)
{
    CTempOrdner o;
    std::string gross(200000, 'x');
    SchreibeDatei(o.Datei("a"), gross);
    SchreibeDatei(o.Datei("b"), gross);
    EXPECT_TRUE(DateienGleich(o.Datei("a"), o.Datei("b")));
    gross[150000] = 'y';
    SchreibeDatei(o.Datei("b"), gross);
    EXPECT_FALSE(DateienGleich(o.Datei("a"), o.Datei("b")));
    EXPECT_FALSE(DateienGleich(o.Datei("a"), o.Datei("fehlt")));
    SchreibeDatei(o.Datei("leer1"), "");
    SchreibeDatei(o.Datei("leer2"), "");
    EXPECT_TRUE(DateienGleich(o.Datei("leer1"), o.Datei("leer2")));
}

// A copy that fails, or a generation name taken by a folder: every generation stays as it was,
// and nothing is left beside them.
TEST_F(SicherungTest, FehlgeschlageneKopieLaesstDieGenerationenStehen)
{
    for (int n = 1; n <= 10; ++n)
        SchreibeDatei(Gen(n), "G" + std::to_string(n));
    SchreibeDb(std::string(100000, 'n'), m_tGestern);
    {
        CDateiGrenze grenze(50000);
        EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Fehlgeschlagen);
    }
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n));
    EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()).size(), 11u); // no temporary file

    LoescheDatei(Gen(5));
    ASSERT_TRUE(ErzeugeOrdner(Gen(5)));
    EXPECT_EQ(LegeSicherungAn(Db()), ESicherung::Fehlgeschlagen);
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 10})
        EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n));
    EXPECT_TRUE(OrdnerExistiert(Gen(5)));
    EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()).size(), 10u);
}

// Kills at any moment of the rotation, again and again: every generation always holds the
// bytes of a former data.db, and the next run completes the rotation.
TEST_F(SicherungTest, AbbruchWaehrendDerRotationZerreisstKeineGeneration)
{
    std::set<std::string> fruehere;
    std::mt19937 zufall(7);
    for (int lauf = 0; lauf < 24; ++lauf) {
        const std::string inhalt =
            std::string(size_t(1) << 21, char('a' + lauf % 26)) + "Stand " + std::to_string(lauf);
        SchreibeDb(inhalt, m_tGestern - lauf);
        fruehere.insert(inhalt);
        const pid_t pid = ::fork();
        if (pid == 0) {
            LegeSicherungAn(Db());
            ::_exit(0);
        }
        ASSERT_GT(pid, 0);
        ::usleep(useconds_t(zufall() % 6000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int n = 1; n <= 10; ++n) {
            std::string gen;
            if (LeseDatei(Gen(n), gen)) {
                EXPECT_TRUE(fruehere.count(gen)) << "generation " << n << " torn after run " << lauf;
            }
        }
    }
    EXPECT_NE(LegeSicherungAn(Db()), ESicherung::Fehlgeschlagen); // "Keine" when the last run got through
    std::string gen;
    ASSERT_TRUE(LeseDatei(Gen(1), gen));
    EXPECT_EQ(gen.substr(gen.size() - 8), "Stand 23");
    RaeumeTempDateienAuf(m_ordner.Pfad(), kJedesAlter);
    for (const std::string& name : DateienImOrdner(m_ordner.Pfad()))
        EXPECT_TRUE(name == "data.db" || name.rfind("data.db.", 0) == 0) << name;
}

namespace
{
int g_nLinkAufrufe = 0;
int g_nToetenBeiLink = 0;
bool g_bToetenNachLink = false;

// The link call of a rotation that is killed at its n-th link, before or after making it.
int ToetenderLink(const char* von, const char* nach)
{
    if (++g_nLinkAufrufe == g_nToetenBeiLink && !g_bToetenNachLink)
        ::raise(SIGKILL);
    const int r = ::link(von, nach);
    if (g_nLinkAufrufe == g_nToetenBeiLink)
        ::raise(SIGKILL);
    return r;
}

int KeinLink(const char*, const char*)
{
    errno = EPERM;
    return -1;
}
} // namespace

// A rotation of ten generations killed at every one of its steps: right after the kill all ten
// names hold a whole generation, and the next start leaves the new data.db first and the nine
// younger generations after it, none lost to a gap.
TEST_F(SicherungTest, AbbruchBeiJedemSchrittLaesstZehnGenerationen)
{
    for (int schritt = 1; schritt <= 9; ++schritt) {
        for (bool bNach : {false, true}) {
            for (int n = 1; n <= 10; ++n)
                ASSERT_TRUE(SchreibeDatei(Gen(n), "G" + std::to_string(n)));
            SchreibeDb("neu", m_tGestern);
            const pid_t pid = ::fork();
            if (pid == 0) {
                g_nToetenBeiLink = schritt;
                g_bToetenNachLink = bNach;
                SetzeLinkAufruf(ToetenderLink);
                LegeSicherungAn(Db());
                ::_exit(0);
            }
            ASSERT_GT(pid, 0);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << schritt;
            for (int n = 1; n <= 10; ++n)
                EXPECT_TRUE(DateiExistiert(Gen(n))) << "step " << schritt << " generation " << n;
            EXPECT_NE(LegeSicherungAn(Db()), ESicherung::Fehlgeschlagen);
            EXPECT_EQ(Inhalt(Gen(1)), "neu") << schritt;
            for (int n = 2; n <= 10; ++n)
                EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n - 1)) << "step " << schritt << (bNach ? " after" : " before");
            RaeumeTempDateienAuf(m_ordner.Pfad(), kJedesAlter);
            EXPECT_EQ(DateienImOrdner(m_ordner.Pfad()).size(), 11u);
        }
    }
}

// Kills at random moments, with links and on a file system without them: after the next start
// the generations are the new data.db and the nine before it, in order.
TEST_F(SicherungTest, ZufaelligeAbbruecheVerlierenKeineGeneration)
{
    std::mt19937 zufall(11);
    for (bool bOhneLinks : {false, true}) {
        SetzeLinkAufruf(bOhneLinks ? KeinLink : nullptr);
        for (int lauf = 0; lauf < 12; ++lauf) {
            for (int n = 1; n <= 10; ++n)
                ASSERT_TRUE(SchreibeDatei(Gen(n), "G" + std::to_string(n)));
            const std::string inhalt = std::string(size_t(1) << 20, 'd') + "Stand " + std::to_string(lauf);
            SchreibeDb(inhalt, m_tGestern);
            const pid_t pid = ::fork();
            if (pid == 0) {
                LegeSicherungAn(Db());
                ::_exit(0);
            }
            ASSERT_GT(pid, 0);
            ::usleep(useconds_t(zufall() % 4000));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            EXPECT_NE(LegeSicherungAn(Db()), ESicherung::Fehlgeschlagen);
            EXPECT_EQ(Inhalt(Gen(1)), inhalt);
            for (int n = 2; n <= 10; ++n)
                EXPECT_EQ(Inhalt(Gen(n)), "G" + std::to_string(n - 1)) << "run " << lauf << " generation " << n;
        }
    }
    SetzeLinkAufruf(nullptr);
}
