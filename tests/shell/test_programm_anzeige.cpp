// The program started without a usable display says so in one line and ends, instead of
// Qt's abort with its advice to reinstall.
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace
{
// The defaults stand for a run that did not finish: -1 and CrashExit both fail the checks in the
// test.
struct SLauf {
    int nExit = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QByteArray fehler, ausgabe;
};

SLauf StarteZelvo(const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZELVO_BIN_DIR "/zelvo"), {});
    SLauf l;
    // False also when the program could not be started. After a timeout the second wait lets the
    // killed process end before p is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    l.nExit = p.exitCode();
    l.status = p.exitStatus();
    l.fehler = p.readAllStandardError();
    l.ausgabe = p.readAllStandardOutput();
    return l;
}
} // namespace

TEST(ProgrammOhneAnzeige, EineZeileUndEnde)
{
    ASSERT_TRUE(QFileInfo(QStringLiteral(ZELVO_BIN_DIR "/zelvo")).isExecutable()) << "build the target zelvo";
    QProcessEnvironment basis = QProcessEnvironment::systemEnvironment();
    // A display inherited from the session running the tests would otherwise reach the program and
    // spoil each case.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        basis.remove(QString::fromLatin1(name));
    // In a build with AddressSanitizer a leak report would add text to stderr and change the exit
    // code, both of which are compared exactly.
    basis.insert("ASAN_OPTIONS", "detect_leaks=0");

    struct SFall {
        const char* name;
        const char* wert; // nullptr: nothing set
        const char* zeile;
    };
    // The literals are split after \xA4 and \xB6 because a hex escape takes in every hex digit
    // that follows, and "c" and "f" are such digits. When a variable has a value, the expected
    // line quotes it as name=value.
    const SFall faelle[] = {
        {nullptr, nullptr,
         "zelvo braucht eine grafische Oberfl\xC3\xA4"
         "che (X11 oder Wayland): DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt.\n"},
        {"DISPLAY", "", // set but empty is no display either
         "zelvo braucht eine grafische Oberfl\xC3\xA4"
         "che (X11 oder Wayland): DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt.\n"},
        // a display no server answers on, and a platform that is not there: Qt's plugin fails
        {"DISPLAY", "unix:/nonexistent/zelvo-keine-anzeige",
         "zelvo braucht eine grafische Oberfl\xC3\xA4"
         "che (X11 oder Wayland): die Anzeige (DISPLAY=unix:/nonexistent/zelvo-keine-anzeige) l\xC3\xA4"
         "sst sich nicht \xC3\xB6"
         "ffnen.\n"},
        {"QT_QPA_PLATFORM", "keine",
         "zelvo braucht eine grafische Oberfl\xC3\xA4"
         "che (X11 oder Wayland): die Anzeige (QT_QPA_PLATFORM=keine) l\xC3\xA4"
         "sst sich nicht \xC3\xB6"
         "ffnen.\n"},
    };
    for (const SFall& f : faelle) {
        QProcessEnvironment env = basis;
        // Each case starts from a fresh copy of basis, so at most one of the three variables is
        // set per run.
        if (f.name)
            env.insert(QString::fromLatin1(f.name), QString::fromLatin1(f.wert));
        const SLauf l = StarteZelvo(env);
        // wert is nullptr when name is, so it may be appended only in the first branch.
        const std::string fall = f.name ? std::string(f.name) + "=" + f.wert : "nichts gesetzt";
        EXPECT_EQ(l.status, QProcess::NormalExit) << fall;
        EXPECT_EQ(l.nExit, 1) << fall;
        // Compares the whole of stderr, so one additional line from Qt fails the case.
        EXPECT_EQ(l.fehler.toStdString(), f.zeile) << fall;
        EXPECT_TRUE(l.ausgabe.isEmpty()) << fall;
    }
}
