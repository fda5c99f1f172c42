/*
 * Runs CLock against a lock.lck in a temporary data folder and checks who gets the folder, what
 * the file then holds and when it goes away. The fixture puts the folder's path into the
 * application settings, so a test that wants another path must change it before calling Sperren.
 * Ownership is decided by computer, user and program path, while the time is written but not
 * compared. A true result from Sperren means only that work may go on; m_bEigeneSperre tells
 * whether a lock was really taken.
 */
#include "ShellTestHilfen.h"

#include "platform/Datei.h"
#include "records/ZelvoApp.h"
#include "shell/Lock.h"

#include <gtest/gtest.h>

namespace {
class LockTest : public ::testing::Test
{
protected:
    // The body runs after all members are built, so m_ordner already has its path here.
    LockTest() { m_app.m_einstellungen.m_strDatenpfad = m_ordner.Pfad(); }
    std::string LockPfad() const { return m_ordner.Datei("lock.lck"); }
    // The result of LeseDatei is dropped, so a failed read is not reported; tests that expect no
    // file ask DateiExistiert instead.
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
} // namespace

TEST_F(LockTest, FreierOrdnerWirdGesperrtUndBeimBeendenFreigegeben)
{
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_TRUE(lock.m_bEigeneSperre);
    EXPECT_EQ(Inhalt(), "[LABOR-PC][mueller][21.04.2026 08:15:00][/opt/zelvo/zelvo]"); // no line end
    lock.Freigeben();
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

TEST_F(LockTest, EigeneAlteSperreWirdUebernommenUndNeuGeschrieben)
{
    // Only the time differs from our own line, so even a lock from 2020 counts as ours and gets
    // the current time.
    SchreibeDatei(LockPfad(), "[LABOR-PC][mueller][01.01.2020 00:00:00][/opt/zelvo/zelvo]");
    CLock lock;
    EXPECT_TRUE(lock.Sperren());
    EXPECT_EQ(Inhalt(), "[LABOR-PC][mueller][21.04.2026 08:15:00][/opt/zelvo/zelvo]");
    lock.Freigeben();
    EXPECT_FALSE(DateiExistiert(LockPfad()));
}

// Any difference in computer, user or program path refuses; the foreign file stays.
TEST_F(LockTest, FremdeSperreVerweigertUndBleibtStehen)
{
    struct SFall
    {
        std::string inhalt;
        const char* rechner;
        const char* benutzer;
        const char* programm;
    };
    // An item counts only when its bracket is closed: "[LABOR-PC][mue" yields the computer but an
    // empty user. The explicit length 6 keeps the zero byte inside the binary case.
    const SFall faelle[] = {
        {"[ANDERER-PC][mueller][x][/opt/zelvo/zelvo]", "ANDERER-PC", "mueller", "/opt/zelvo/zelvo"},
        {"[LABOR-PC][schmidt][x][/opt/zelvo/zelvo]", "LABOR-PC", "schmidt", "/opt/zelvo/zelvo"},
        {"[LABOR-PC][mueller][x][./zelvo]", "LABOR-PC", "mueller", "./zelvo"},       // started through another path
        {"[labor-pc][mueller][x][/opt/zelvo/zelvo]", "labor-pc", "mueller", "/opt/zelvo/zelvo"}, // case counts
        {"", "", "", ""},                                                           // empty file
        {"[LABOR-PC][mue", "LABOR-PC", "", ""},                                     // truncated
        {std::string("\x01\x02\xFF\x00[\x80", 6), "", "", ""},                      // binary
        {"[W-PC]\r\n[u]", "W-PC", "", ""},                                          // items on separate lines
    };
    for (const SFall& f : faelle) {
        const std::string& inhalt = f.inhalt;
        SchreibeDatei(LockPfad(), inhalt);
        CLock lock;
        EXPECT_FALSE(lock.Sperren()) << f.inhalt;
        std::string rechner, benutzer, zeit, programm, datei;
        lock.GetSperrDaten(rechner, benutzer, zeit, programm, datei);
        EXPECT_EQ(rechner, f.rechner);
        EXPECT_EQ(benutzer, f.benutzer);
        EXPECT_EQ(programm, f.programm);
        EXPECT_EQ(datei, LockPfad());
        lock.Freigeben();
        EXPECT_EQ(Inhalt(), inhalt) << "a foreign lock is never touched";
    }
}

TEST_F(LockTest, WindowsSperreMitZeilenendeWirdGelesen)
{
    // The line end after the fourth item must not make our own lock look foreign.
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
    // This folder is not created, so no lock file can be written into it.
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
    // Without the new computer name the second lock would match the first one's line and be
    // accepted as our own.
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
    // The file changes after Sperren succeeded, so Freigeben has to go by its present content and
    // not by the earlier success.
    SchreibeDatei(LockPfad(), "[ANDERER-PC][schmidt][x][/opt/zelvo/zelvo]");
    lock.Freigeben();
    EXPECT_EQ(Inhalt(), "[ANDERER-PC][schmidt][x][/opt/zelvo/zelvo]");
}
