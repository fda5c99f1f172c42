/*
 * Checks the service layer around the application: splitting argument text, starting programs and
 * documents, running a child process with input and a time limit, and the smaller helpers for time
 * stamps, folders, map text, wait box, mutex and clipboard. Starts normally go to a recording
 * starter and message boxes to a scripted UI, so the tests compare what was recorded; a few run
 * real shell commands instead. Process starter, clock, program folder and environment are shared
 * by the whole process, so a test that replaces one puts it back at its end for the tests that
 * follow.
 */
#include "platform/Datei.h"
#include "platform/Instanz.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "platform/fenster/Zwischenablage.h"
#include "records/Dienste.h"
#include "records/QxDialog.h"
#include "records/ZelvoApp.h"

#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{
// Installs a recording process starter for the lifetime of the object.
struct SStarterScope {
    // Keeps each requested start in m_aStarts; setting m_bErfolg to false makes the starts report
    // failure.
    CTestProzessStarter starter;
    SStarterScope() { SetzeProzessStarter(&starter); }
    // The destructor body runs before the member starter is destroyed, so the global pointer is
    // cleared while its target still exists.
    ~SStarterScope() { SetzeProzessStarter(nullptr); }
};

// A detached start returns without waiting for the child, so its result has to be polled for: at
// most 500 rounds of 10 ms, about 5 seconds.
bool WarteAufDatei(const std::string& pfad)
{
    for (int i = 0; i < 500 && !DateiExistiert(pfad); ++i)
        QThread::msleep(10);
    // Asks once more, because the file may have appeared during the last sleep.
    return DateiExistiert(pfad);
}
} // namespace

TEST(Dienste, StarteProzessMitArgumentliste)
{
    QTemporaryDir dir;
    const std::string prog = dir.filePath("orvane1").toStdString();
    ASSERT_TRUE(SchreibeDatei(prog, "#!/bin/sh\n"));
    ::chmod(prog.c_str(), 0755);
    SStarterScope s;
    // a Windows name: "orvane1.exe" runs "orvane1"; the argument text is split, quotes group
    EXPECT_TRUE(StarteProzess(dir.path().toStdString() + "\\orvane1.exe", "\"C:\\Daten Werk 1\\sieb.tmp\" -x  "));
    ASSERT_EQ(s.starter.m_aStarts.size(), 1u);
    EXPECT_EQ(s.starter.m_aStarts[0].programm, prog);
    // The quotes are gone, the backslashes and blanks inside them stay, and the trailing blanks do
    // not produce an empty third argument.
    EXPECT_EQ(s.starter.m_aStarts[0].argumente, (std::vector<std::string>{"C:\\Daten Werk 1\\sieb.tmp", "-x"}));
    // an empty argument text: the program alone
    EXPECT_TRUE(StarteProzess(prog, ""));
    EXPECT_TRUE(s.starter.m_aStarts[1].argumente.empty());
    // no limit on the length of the command line
    const std::string lang(500, 'a');
    EXPECT_TRUE(StarteProzess(prog, lang));
    EXPECT_EQ(s.starter.m_aStarts[2].argumente.front(), lang);
    s.starter.m_bErfolg = false;
    EXPECT_FALSE(StarteProzess(prog, ""));
}

TEST(Dienste, ZerlegeArgumenteWieWindows)
{
    // Doubled backslashes with no quote after them both stay. Inside quotes, a backslash before a
    // quote yields a plain quote, and so do two quotes in a row. A quote that is never closed runs
    // to the end of the text.
    const struct {
        const char* text;
        std::vector<std::string> erwartet;
    } faelle[] = {
        {"", {}},
        {"  a  b ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"a\\\\b \"c\\\"d\"", {"a\\\\b", "c\"d"}},
        {"\"x\"\"y\"", {"x\"y"}},
        {"\"offen", {"offen"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZerlegeArgumente(f.text), f.erwartet) << f.text;
}

TEST(Dienste, EchterStartLosgeloestMitUmgebung)
{
    QTemporaryDir dir;
    const std::string ziel = dir.filePath("aus.txt").toStdString();
    // Must be set before the start, since the child takes its copy of the environment then. No
    // recording starter is installed here, so a real shell runs.
    setenv("ZELVO_COPYDATA", "zelvo-test-kanal", 1);
    // With "sh -c", the first argument after the command text becomes $0, here the target path.
    // The shell writes a .tmp file and renames it, because the waiting side tests only for
    // existence and could otherwise read a half-written file.
    EXPECT_TRUE(StarteProzess(
        "/bin/sh",
        std::vector<std::string>{"-c", "printf %s \"$ZELVO_COPYDATA\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"", ziel}));
    ASSERT_TRUE(WarteAufDatei(ziel));
    std::string inhalt;
    LeseDatei(ziel, inhalt);
    EXPECT_EQ(inhalt, "zelvo-test-kanal");
    unsetenv("ZELVO_COPYDATA");
    // a missing program is a failed start
    EXPECT_FALSE(StarteProzess(dir.filePath("fehlt.exe").toStdString(), "x"));
    EXPECT_FALSE(ProzessStarter().StarteLosgeloest("programm-das-es-nicht-gibt-4711", {}));
}

TEST(Dienste, StarteProgrammUeberDenDesktop)
{
    QTemporaryDir dir;
    const std::string prog = dir.filePath("orvstak").toStdString();
    const std::string dok = dir.filePath("liesmich.txt").toStdString();
    ASSERT_TRUE(SchreibeDatei(prog, "#!/bin/sh\n"));
    ::chmod(prog.c_str(), 0755);
    ASSERT_TRUE(SchreibeDatei(dok, "x"));
    SStarterScope s;
    CScriptUiScope ui;
    EXPECT_TRUE(StarteProgramm(prog + ".exe", "a \"b c\""));
    EXPECT_TRUE(StarteProgramm(dok, ""));
    ASSERT_EQ(s.starter.m_aStarts.size(), 2u);
    // The file with the execute bit is recorded as a program with split arguments; the plain text
    // file is recorded as a document to open.
    EXPECT_FALSE(s.starter.m_aStarts[0].bDokument);
    EXPECT_EQ(s.starter.m_aStarts[0].argumente, (std::vector<std::string>{"a", "b c"}));
    EXPECT_TRUE(s.starter.m_aStarts[1].bDokument);
    EXPECT_EQ(s.starter.m_aStarts[1].programm, dok);
    EXPECT_TRUE(ui->m_aBoxen.empty());

    EXPECT_FALSE(StarteProgramm(dir.filePath("fehlt.pdf").toStdString(), ""));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    // the text of old, then what is missing where
    EXPECT_EQ(ui->m_aBoxen[0].text, "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2\n\n"
                                    "Programm: fehlt.pdf\nGesucht im Ordner: " +
                                        dir.path().toStdString());
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);

    // "name.exe" is looked for as "name" too: both are named
    EXPECT_FALSE(StarteProgramm(dir.filePath("fehlt.exe").toStdString(), ""));
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[1].text, "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2\n\n"
                                    "Programm: fehlt oder fehlt.exe\nGesucht im Ordner: " +
                                        dir.path().toStdString());
}

TEST(Dienste, SuitenProgrammAusDemProgrammordner)
{
    QTemporaryDir dir;
    // Has to come before the starts, which look up bare program names in this folder.
    SetzeProgrammOrdner(dir.path().toStdString());
    const std::string prog = dir.filePath("orvmel").toStdString();
    ASSERT_TRUE(SchreibeDatei(prog, "#!/bin/sh\n"));
    ::chmod(prog.c_str(), 0755);
    SStarterScope s;
    CScriptUiScope ui;
    // "name.exe" finds "name"; the file is one argument, blanks and all
    EXPECT_TRUE(StarteSuitenProgramm("orvmel.exe", "/daten/misch/tmp 1.qxm"));
    EXPECT_TRUE(StarteSuitenProgramm("orvmel"));
    ASSERT_EQ(s.starter.m_aStarts.size(), 2u);
    EXPECT_EQ(s.starter.m_aStarts[0].programm, prog);
    EXPECT_EQ(s.starter.m_aStarts[0].argumente, std::vector<std::string>{"/daten/misch/tmp 1.qxm"});
    EXPECT_TRUE(s.starter.m_aStarts[1].argumente.empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // missing: the message of StarteProgramm naming the program and the program folder (a
    // "%s" in the folder's name stays as it is), or nothing when asked to stay silent
    QTemporaryDir eltern;
    const std::string ordner = eltern.path().toStdString() + "/Prüf %s";
    ASSERT_TRUE(ErzeugeOrdner(ordner));
    SetzeProgrammOrdner(ordner);
    EXPECT_FALSE(StarteSuitenProgramm("orvstak.exe"));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2\n\n"
                                    "Programm: orvstak oder orvstak.exe\nGesucht im Programmordner: " +
                                        ordner);
    SetzeProgrammOrdner(dir.path().toStdString());
    s.starter.m_bErfolg = false;
    EXPECT_FALSE(StarteSuitenProgramm("orvmel.exe", {}, true));
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
    // Two starts from above plus this failed one: the starter records a start even when it reports
    // failure, while the missing orvstak never got as far as the starter.
    EXPECT_EQ(s.starter.m_aStarts.size(), 3u);
    // Drops the override again; ZeitNamenUndOrdner expects the folder derived from the build
    // directory.
    SetzeProgrammOrdner("");
}

TEST(Dienste, FuehreAusMitEingabeUndZeitlimit)
{
    const SProzessErgebnis e = FuehreAus("cat", {}, "Grüße\n", 10000);
    EXPECT_TRUE(e.bGestartet);
    EXPECT_EQ(e.nExitCode, 0);
    EXPECT_EQ(e.ausgabe, "Grüße\n");
    // cat writes back while it is still being fed. Input and output must therefore be served in
    // turn; writing everything first would leave both sides blocked on full pipes.
    const std::string gross(300000, 'x'); // more than a pipe holds
    EXPECT_EQ(FuehreAus("cat", {}, gross, 10000).ausgabe, gross);
    // The child would sleep 30 seconds but the limit is 200 ms, so it counts as started, timed out
    // and without an exit code of its own.
    const SProzessErgebnis z = FuehreAus("sleep", {"30"}, "", 200);
    EXPECT_TRUE(z.bZeitUeberschritten);
    EXPECT_EQ(z.nExitCode, -1);
    EXPECT_FALSE(FuehreAus("programm-das-es-nicht-gibt-4711", {}, "x", 1000).bGestartet);
    // a program that ignores its input must not take us down
    EXPECT_EQ(FuehreAus("true", {}, gross, 10000).nExitCode, 0);
}

TEST(Dienste, ZeitNamenUndOrdner)
{
    const CFesteUhr uhr(MacheZeit(2024, 3, 15, 14, 30, 7));
    SetzeUhr(&uhr);
    // Two digits each for year, month, day, hour, minute and second: 24 03 15 14 30 07.
    EXPECT_EQ(GetZeitstempel(), "240315143007");
    // uhr is a local that was registered by address, so it is taken out before it goes out of
    // scope.
    SetzeUhr(nullptr);
    EXPECT_FALSE(GetComputername().empty());
    EXPECT_FALSE(GetBenutzername().empty());

    std::string ordner = "unberuehrt";
    ASSERT_TRUE(GetProgrammOrdner(ordner));
    // The last component of the binary directory is replaced by "tests": /b/bin would give
    // /b/tests.
    EXPECT_EQ(ordner, std::string(ZELVO_BIN_DIR).substr(0, std::string(ZELVO_BIN_DIR).rfind('/')) + "/tests");
    EXPECT_EQ(GetModulOrdner(), ordner + "/");
    SetzeProgrammOrdner("/opt/zelvo/");
    EXPECT_EQ(GetModulOrdner(), "/opt/zelvo/");
    std::string modul;
    EXPECT_TRUE(GetModulPfad(modul));
    // The same folder was set with a trailing slash; GetModulPfad returns it without one,
    // GetModulOrdner with exactly one.
    EXPECT_EQ(modul, "/opt/zelvo");
    SetzeProgrammOrdner("");
}

TEST(Dienste, DatumUndMapText)
{
    // Only the text of eight characters gets dashes here; seven or fourteen come back unchanged.
    EXPECT_EQ(FormatDatumISO("20240315"), "2024-03-15");
    EXPECT_EQ(FormatDatumISO("2024031"), "2024031");
    EXPECT_EQ(FormatDatumISO("20240315143007"), "20240315143007");

    // A degree sign separates key and value, a euro sign separates the pairs. Either one inside a
    // value becomes a blank, so that reading the text back does not split in the wrong place.
    EXPECT_EQ(MapZuText({{"A", "x°y"}}), "A°x y");
    EXPECT_EQ(MapZuText({{"A", "1"}, {"B", "2€3"}}), "A°1€B°2 3");
    EXPECT_EQ(MapZuText({}), "");
    std::map<std::string, std::string> m{{"A", "alt"}, {"Z", "bleibt"}};
    // Reading merges into the map: A is overwritten, B added, Z kept, and the final euro sign adds
    // no empty entry.
    TextZuMap("A°1€B°2€", m);
    EXPECT_EQ(m, (std::map<std::string, std::string>{{"A", "1"}, {"B", "2"}, {"Z", "bleibt"}}));
    std::map<std::string, std::string> n;
    // An empty piece between two euro signs ends the reading, so B is lost.
    TextZuMap("A°1€€B°2", n);
    EXPECT_EQ(n, (std::map<std::string, std::string>{{"A", "1"}}));
    n.clear();
    // A piece without a degree sign is merely skipped and reading goes on; blanks at the end of
    // the value are cut off.
    TextZuMap("ohne Grad€C°3   ", n);
    EXPECT_EQ(n, (std::map<std::string, std::string>{{"C", "3"}}));
}

TEST(Dienste, SiebprogrammAktivVerweigert)
{
    CScriptUiScope ui;
    CZelvoApp app;
    EXPECT_FALSE(app.CheckSiebprogrammAktiv());
    app.m_bSiebprogrammAktiv = 1;
    EXPECT_TRUE(app.CheckSiebprogrammAktiv());
    // One box after two calls: the check that returned false showed none.
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
    app.ShowMomentBitte(true);
    EXPECT_TRUE(ui->m_bBitteWarten);
}

TEST(Dienste, MomentBitteFuerDieDauerEinesSchritts)
{
    CScriptUiScope ui;
    {
        CMomentBitteZeit bitte; // no application object: nothing shown
        EXPECT_FALSE(ui->m_bBitteWarten);
    }
    CZelvoApp app;
    // The lambda gives the guard a scope of its own, so its destructor has run by the time the
    // loop checks the flag, whichever way the lambda was left.
    const auto schritt = [&](bool bFrueh) {
        CMomentBitteZeit bitte;
        EXPECT_TRUE(ui->m_bBitteWarten);
        if (bFrueh)
            return; // an early way out hides it as well
        EXPECT_TRUE(ui->m_bBitteWarten);
    };
    for (bool bFrueh : {false, true}) {
        schritt(bFrueh);
        EXPECT_FALSE(ui->m_bBitteWarten) << bFrueh;
    }
}

TEST(Dienste, BenannterMutex)
{
    // The process number keeps test runs side by side from sharing a mutex; the slash is there to
    // show that Pfad turns it into an underscore.
    const std::string name = "zelvo-test/" + std::to_string(::getpid());
    CBenannterMutex a, b;
    EXPECT_TRUE(a.Erzeuge(name));
    // Both objects live in one process, so the lock has to hold between objects and not just
    // between processes.
    EXPECT_FALSE(b.Erzeuge(name)); // held: the second one sees it exists
    EXPECT_TRUE(b.BereitsVorhanden());
    a.Freigeben();
    EXPECT_TRUE(b.Erzeuge(name));
    EXPECT_FALSE(b.BereitsVorhanden());
    EXPECT_EQ(NameVon(CBenannterMutex::Pfad(name)), "zelvo-test_" + std::to_string(::getpid()) + ".mutex");
    b.Freigeben();
    LoescheDatei(CBenannterMutex::Pfad(name));
}

TEST(Dienste, ZwischenablageInWindows1252)
{
    // Umlauts, sharp s and the euro sign all exist in Windows-1252, so the round trip must lose
    // nothing, and CR LF must survive as well.
    ASSERT_TRUE(CopyTextToClipboard(nullptr, "Größe\r\n1,5 €"));
    EXPECT_EQ(HoleZwischenablageText(), "Größe\r\n1,5 €");
    EXPECT_EQ(GetClipboardText(nullptr), "Größe\r\n1,5 €");
}
