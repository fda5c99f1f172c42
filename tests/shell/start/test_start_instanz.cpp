#include "tests/shell/ShellTestHilfen.h"

#include "shell/start/Instanzschutz.h"

#include "platform/Instanz.h"

#include <gtest/gtest.h>


TEST(Instanzschutz, MutexNameJeDesktop)
{
    CUmgebungsWert w("WAYLAND_DISPLAY", nullptr), d("DISPLAY", ":0"), s("XDG_SESSION_ID", "7");
    EXPECT_EQ(ErzeugeMutexName(kProgrammSchluessel, MUTEX_DESKTOP), "pqr718tz93mb20-:0");
    EXPECT_EQ(ErzeugeMutexName("", 0), "");
    {
        CUmgebungsWert d2("DISPLAY", nullptr), s2("XDG_SESSION_ID", nullptr);
        EXPECT_EQ(ErzeugeMutexName("k", MUTEX_DESKTOP), "k-Win9x");
    }
    CUmgebungsWert dom("USERDOMAIN", "LABOR");
    const std::string name = ErzeugeMutexName("k", MUTEX_BENUTZER);
    EXPECT_EQ(name.rfind("k-LABOR-", 0), 0u);
    EXPECT_GT(name.size(), std::string("k-LABOR-").size());
    // the name never outgrows the original's buffer
    const std::string lang(300, 'x');
    EXPECT_EQ(ErzeugeMutexName(lang, MUTEX_DESKTOP | MUTEX_BENUTZER).size(), 259u);
    EXPECT_EQ(ErzeugeMutexName(std::string(250, 'x'), MUTEX_DESKTOP), std::string(250, 'x') + "-:0");
}

// Another process on the same desktop holds the guard: a second start is refused. The
// guard is taken once per process, so this test does both steps.
TEST(Instanzschutz, ZweiterStartAufDemselbenDesktop)
{
    CTempOrdner o;
    CUmgebungsWert r("XDG_RUNTIME_DIR", o.Pfad().c_str()), d("DISPLAY", ":5");
    CBenannterMutex erste; // the first instance
    ASSERT_TRUE(erste.Erzeuge("instanztest-:5"));
    EXPECT_TRUE(PruefeLaeuftBereits("instanztest", MUTEX_DESKTOP));
    EXPECT_FALSE(PruefeLaeuftBereits("instanztest", MUTEX_DESKTOP)); // asked once per process
}
