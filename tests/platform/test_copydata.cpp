/*
 * Passes a message from a child process to a receiver living in the test process, checks number,
 * text and reply at both ends, and checks that sending without a receiver fails.
 */
#include "platform/CopyData.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>

// The sender runs in another process, as the sieve program does.
TEST(CopyData, NachrichtAusAnderemProzessKommtAn)
{
    CCopyDataEmpfaenger empfaenger;
    unsigned long erhaltenNr = 0;
    std::string erhalten;
    ASSERT_TRUE(empfaenger.Starte([&](unsigned long nr, const std::string& bytes) {
        erhaltenNr = nr;
        erhalten = bytes;
        return 42L;
    }));
    // The child inherits this variable; its arguments carry only number and text, not the
    // receiver's name.
    EXPECT_EQ(qgetenv("ZELVO_COPYDATA").toStdString(), empfaenger.Name());

    QProcess p;
    p.start(QStringLiteral(ZELVO_BIN_DIR "/../testhelpers/copydata_sender"), {QStringLiteral("7"), QStringLiteral("GESPEICHERT")});
    ASSERT_TRUE(p.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    // Keeps events running instead of blocking in waitForFinished, for at most ten seconds.
    while (p.state() != QProcess::NotRunning && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(erhaltenNr, 7u);
    EXPECT_EQ(erhalten, "GESPEICHERT");
    // The callback's return value, printed by the sender, proves the way back.
    EXPECT_EQ(p.readAllStandardOutput().trimmed().toStdString(), "42");
}

TEST(CopyData, OhneEmpfaengerScheitertDasSenden)
{
    EXPECT_FALSE(SendCopyData("zelvo-copydata-gibt-es-nicht", 1, "x", nullptr, 500));
    EXPECT_FALSE(SendCopyData("", 1, "x"));
}
