#include "tests/shell/ShellTestHilfen.h"

#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/MainFrame.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
// Does no real work: it counts the calls the frame makes and gives the answers a test has set, so
// a test can tell whether the frame asked the view and how it took the reply.
class CTestAnsicht : public CHauptansicht
{
public:
    QWidget* Widget() override { return m_pWidget; }
    bool SpeichereAlleVersuche() override
    {
        // Counted before the result is known, so a failed attempt counts too; the test of the
        // failed save relies on this when it expects 2.
        ++m_nGespeichert;
        return m_bSpeichernGelingt;
    }
    bool m_bSpeichernGelingt = true;
    void LeseSiebTmp() override { ++m_nSiebGelesen; }
    void SpracheGewechselt() override { ++m_nSprache; }
    bool SchliesseVorschau() override
    {
        // Reports whether a preview was open and closes it in the same call. A second call returns
        // false, which lets the next close() of the frame go on to saving.
        const bool b = m_bVorschau;
        m_bVorschau = false;
        return b;
    }
    QWidget* m_pWidget = new QLabel;
    int m_nGespeichert = 0, m_nSiebGelesen = 0, m_nSprache = 0;
    bool m_bVorschau = false;
};

// Builds the frame the way the tests need it: names and program folder first, then OnCreate, then
// the view. The title is therefore complete before the first test line runs.
class MainFrameTest : public ::testing::Test
{
protected:
    MainFrameTest()
    {
        // The code is a global and the language test leaves "de" in it; without the reset the
        // result would depend on the order of the tests.
        g_szSprachcode.clear();
        m_app.m_strWerkName = "Kieswerk Nord";
        m_app.m_strWerkNr = "12";
        m_app.m_strBetreiberName = "Zeller GmbH";
        m_app.m_strBetreiberNr = "3";
        SetzeProgrammOrdner(m_ordner.Pfad()); // language files go there
        m_frame.OnCreate();
        m_frame.SetzeHauptansicht(&m_ansicht);
    }
    // The temporary folder goes away with the fixture, so the global path must not keep pointing
    // to it.
    ~MainFrameTest() override { SetzeProgrammOrdner(""); }
    std::string Titel() const { return toAnsi(m_frame.windowTitle()); }
    // Turns a menu into comparable lines: "-" for a separator, the text in brackets for a submenu,
    // otherwise number and text, as in "9101 Archivieren". A submenu is not entered; its entries
    // need a call of their own.
    static std::vector<std::string> Eintraege(const QMenu* pMenu)
    {
        std::vector<std::string> r;
        for (QAction* a : pMenu->actions()) {
            if (a->isSeparator())
                r.push_back("-");
            else if (a->menu())
                r.push_back("[" + toAnsi(a->text()) + "]");
            else
                r.push_back(std::to_string(a->data().toUInt()) + " " + toAnsi(a->text()));
        }
        return r;
    }

    CTempOrdner m_ordner;
    CZelvoApp m_app;
    CTestAnsicht m_ansicht;
    // The same object as m_ansicht, not a second view.
    CTestAnsicht* m_pAnsicht = &m_ansicht;
    // Declared last so that it is destroyed first, while the view and the application object it
    // works with still exist.
    CMainFrame m_frame;
};
} // namespace

TEST_F(MainFrameTest, MenueInDerReihenfolgeDesProgramms)
{
    const QList<QAction*> popups = m_frame.menuBar()->actions();
    ASSERT_EQ(popups.size(), 4);
    EXPECT_EQ(toAnsi(popups[0]->text()), "&Datei");
    EXPECT_EQ(toAnsi(popups[1]->text()), "D&atenverwaltungen");
    EXPECT_EQ(toAnsi(popups[2]->text()), "&Einstellungen");
    EXPECT_EQ(toAnsi(popups[3]->text()), "&?");
    EXPECT_EQ(Eintraege(popups[0]->menu()),
              (std::vector<std::string> {"9101 Archivieren", "9104 Dearchivieren", "-", "9102 Importieren",
                                         "9103 Exportieren der mark. Datensätze", "-", "57607 &Drucken...\tStrg+P",
                                         "57609 Sei&tenansicht\tStrg+T", "57606 Drucker&einrichtung...", "-", "57665 &Beenden"}));
    EXPECT_EQ(Eintraege(popups[1]->menu()),
              (std::vector<std::string> {"9001 &Materialdefinitionen", "9005 Materialdefinition aus Prüfnummer &extrahieren", "-",
                                         "9002 &Kundenverwaltung", "9003 &Statistikverwaltung", "9004 M&ischungsverwaltung"}));
    EXPECT_EQ(Eintraege(popups[2]->menu()),
              (std::vector<std::string> {"9011 &Allgemeine Einstellungen", "9012 Einstellungen für neue &Prüfnummern",
                                         "9013 Einstellungen für S&tatistiken", "9014 Tipps und Tricks",
                                         "[Sprache (experimentell)]", "10007 Spaltenlayout zurücksetzen"}));
    // Index 4 is the language submenu, the fifth action of the settings menu; an entry inserted
    // before it shifts this index. Separators count as actions as well.
    EXPECT_EQ(Eintraege(popups[2]->menu()->actions()[4]->menu()),
              (std::vector<std::string> {"40003 &Deutsch", "40004 &Englisch"}));
    EXPECT_EQ(Eintraege(popups[3]->menu()),
              (std::vector<std::string> {"32818 Versions- und Systemdaten", "-", "57664 Inf&o über zelvo..."}));
}

TEST_F(MainFrameTest, ToolbarMitBildernUndGesperrtenBefehlenOhneHandler)
{
    const QList<QAction*> aktionen = m_frame.ToolBar()->actions();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(size_t(aktionen.size()), ToolbarBefehle().size());
    for (int i = 0; i < aktionen.size(); ++i) {
        const UINT id = ToolbarBefehle()[size_t(i)];
        // The number 0 in the table stands for a separator and has no command to look up.
        if (id == 0) {
            EXPECT_TRUE(aktionen[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(aktionen[i]->data().toUInt(), id);
        EXPECT_FALSE(aktionen[i]->icon().pixmap(32, 32).isNull()) << id;
        EXPECT_EQ(m_frame.ToolBar()->iconSize(), QSize(32, 32));
    }
    // later commands stay disabled until their handlers come; 10005 never has one
    CBefehlsRegister& r = BefehlsRegister();
    for (UINT id : {9101u, 9102u, 9001u, 57607u, 10005u, 1003u})
        EXPECT_FALSE(r.Action(id)->isEnabled()) << id;
    for (UINT id : {40003u, 40004u, 32818u, 57665u})
        EXPECT_TRUE(r.Action(id)->isEnabled()) << id;
    // a handler enables the command, its rule decides afterwards
    bool bErlaubt = false;
    int nAufrufe = 0;
    // The rule is asked as soon as the handler is set: bErlaubt is still false, so the command
    // stays disabled and Ausfuehren returns false without calling the handler. That the count is 1
    // after the later trigger confirms it.
    r.SetzeHandler(9102, [&]() { ++nAufrufe; }, [&]() { return bErlaubt; });
    EXPECT_FALSE(r.Action(9102)->isEnabled());
    EXPECT_FALSE(r.Ausfuehren(9102));
    bErlaubt = true;
    // The register is not told that the variable behind the rule has changed; this call makes it
    // ask the rule again.
    r.AktualisiereZustaende();
    EXPECT_TRUE(r.Action(9102)->isEnabled());
    r.Action(9102)->trigger();
    EXPECT_EQ(nAufrufe, 1);
    // Both lambdas refer to local variables, so they have to leave the register before the test
    // returns.
    r.EntferneHandler(9102);
    EXPECT_FALSE(r.Action(9102)->isEnabled());
}

TEST_F(MainFrameTest, TastenkuerzelStatushinweiseUndDialogbilder)
{
    CBefehlsRegister& r = BefehlsRegister();
    EXPECT_EQ(r.Action(57607)->shortcuts(), QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_P)});
    EXPECT_EQ(r.Action(57609)->shortcuts(), QList<QKeySequence> {QKeySequence(Qt::CTRL | Qt::Key_T)});
    EXPECT_EQ(r.Action(57634)->shortcuts().size(), 2);
    EXPECT_EQ(r.Action(57681)->shortcuts(), QList<QKeySequence> {QKeySequence(Qt::SHIFT | Qt::Key_F6)});
    EXPECT_TRUE(m_frame.actions().contains(r.Action(57634))); // works without a menu entry
    EXPECT_EQ(m_frame.GetMessageString(10004), "Menü und Toolbar beim nächsten Programmstart zurücksetzen");
    EXPECT_EQ(r.Tooltip(10004), "Layout Zurücksetzen");
    // The action carries the same long text as the frame's message string, while the tooltip is a
    // shorter text of its own.
    EXPECT_EQ(toAnsi(r.Action(10004)->statusTip()), "Menü und Toolbar beim nächsten Programmstart zurücksetzen");
    // dialogs opened by a toolbar command show its picture; other ids have none
    EXPECT_TRUE(r.HatBild(9013));
    EXPECT_TRUE(r.HatBild(9214)); // the shape and flakiness dialogs show their commands' pictures
    EXPECT_FALSE(r.HatBild(9201));
    EXPECT_FALSE(r.HatBild(1174));
}

TEST_F(MainFrameTest, TitelNenntWerkUndBetreiber)
{
    EXPECT_EQ(Titel(), "zelvo 3.6.67 - WERKVERSION      Werk: Kieswerk Nord (12)      Betreiber: Zeller GmbH (3)");
    // a plant or operator without a number shows no empty brackets
    struct SFall {
        const char *werkNr, *betreiberNr, *titel;
    } faelle[] = {
        {"", "3", "zelvo 3.6.67 - WERKVERSION      Werk: Kieswerk Nord      Betreiber: Zeller GmbH (3)"},
        {"12", "  ", "zelvo 3.6.67 - WERKVERSION      Werk: Kieswerk Nord (12)      Betreiber: Zeller GmbH"},
        {" ", "", "zelvo 3.6.67 - WERKVERSION      Werk: Kieswerk Nord      Betreiber: Zeller GmbH"},
    };
    // A number made of blanks counts as missing: "  " for the operator drops its brackets just as
    // "" does, and the other number keeps its own.
    for (const SFall& f : faelle) {
        m_app.m_strWerkNr = f.werkNr;
        m_app.m_strBetreiberNr = f.betreiberNr;
        m_frame.SetzeTitel();
        EXPECT_EQ(Titel(), f.titel) << "[" << f.werkNr << "][" << f.betreiberNr << "]";
    }
    // Without a plant name the whole addition disappears, the operator included, although its name
    // is still set.
    m_app.m_strWerkName.clear();
    m_frame.SetzeTitel();
    EXPECT_EQ(Titel(), "zelvo 3.6.67");
}

TEST_F(MainFrameTest, StatusleisteMitVierFeldern)
{
    // Runs of blanks must survive, because they separate the parts of the text.
    m_frame.SetzeStatusText(0, "Markiert: 1     P-1        Sand (DIN)");
    EXPECT_EQ(m_frame.StatusText(0), "Markiert: 1     P-1        Sand (DIN)");
    m_frame.SetzeStatusText(7, "x"); // no such pane: nothing
    EXPECT_EQ(m_frame.StatusText(7), "");
}

TEST_F(MainFrameTest, KopierNachrichtBeendetDenSiebBetrieb)
{
    struct SFall
    {
        std::string bytes;
        int nGelesen;
    } faelle[] = {
        {std::string("GESPEICHERT\0xyz", 15), 1}, // only the text before the zero counts
        {"GESPEICHERT", 1},
        {"ABGEBROCHEN", 0},
        {"", 0},
    };
    for (const SFall& f : faelle) {
        // Counted afresh for each case, otherwise the first two cases would add up to 2.
        m_pAnsicht->m_nSiebGelesen = 0;
        m_app.m_bSiebprogrammAktiv = 1;
        // A title the frame does not produce itself, so that the check below proves it was set
        // again. That happens for an aborted or empty message too; just the reading of the sieve
        // data depends on the text.
        m_frame.setWindowTitle(QStringLiteral("zelvo (inactive)"));
        m_frame.OnCopyData(0, f.bytes);
        EXPECT_EQ(m_pAnsicht->m_nSiebGelesen, f.nGelesen);
        EXPECT_EQ(m_app.m_bSiebprogrammAktiv, 0);
        EXPECT_EQ(Titel().rfind("zelvo 3.6.67 - WERKVERSION", 0), 0u);
    }
}

// The separate sieve program runs as its own process and reports through the frame's socket.
TEST_F(MainFrameTest, SiebprogrammMeldetSichAusEinemAnderenProzess)
{
    CTempOrdner o;
    std::vector<std::string> zeilen;
    for (int i = 0; i < 33; ++i)
        zeilen.push_back((i < 10 ? "0" : "") + std::to_string(i) + "~Feld " + std::to_string(i));
    zeilen.push_back("35~W");
    SchreibeTextZeilen(o.Datei("sieb.tmp"), zeilen);
    m_app.m_bSiebprogrammAktiv = 1;
    m_frame.setWindowTitle(QStringLiteral("zelvo (inactive)"));
    // The child process inherits this variable and learns from it the name under which the frame
    // listens.
    EXPECT_EQ(qgetenv("ZELVO_COPYDATA").toStdString(), m_frame.CopyDataName());

    QProcess p;
    p.start(QStringLiteral(ZELVO_BIN_DIR "/../testhelpers/fake_sieb"), {QString::fromStdString(o.Datei("sieb.tmp"))});
    ASSERT_TRUE(p.waitForStarted(5000));
    QElapsedTimer t;
    t.start();
    // Waits for two things that may come in either order, the end of the process and the handling
    // of its message. The events must be processed here, since a blocking wait would keep the
    // frame from receiving the message; after 20 seconds the loop gives up and the checks below
    // fail.
    while ((p.state() != QProcess::NotRunning || m_app.m_bSiebprogrammAktiv) && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(m_app.m_bSiebprogrammAktiv, 0);
    EXPECT_EQ(m_pAnsicht->m_nSiebGelesen, 1);
    EXPECT_EQ(Titel(), "zelvo 3.6.67 - WERKVERSION      Werk: Kieswerk Nord (12)      Betreiber: Zeller GmbH (3)");
    LeseTextZeilen(o.Datei("sieb.tmp"), zeilen);
    EXPECT_EQ(zeilen.size(), 31u);
    EXPECT_EQ(zeilen[5], "05~SIEB-OK");
}

TEST_F(MainFrameTest, SchliessenSpeichertUeberDieAnsicht)
{
    m_frame.show();
    m_pAnsicht->m_bVorschau = true;
    EXPECT_FALSE(m_frame.close()); // the preview closes, the window stays
    EXPECT_EQ(m_pAnsicht->m_nGespeichert, 0);
    EXPECT_TRUE(m_frame.isVisible());
    EXPECT_TRUE(m_frame.close());
    EXPECT_EQ(m_pAnsicht->m_nGespeichert, 1);
}

// A failed save must not lose the changes silently: the user is asked, and "Nein" keeps
// the window open so that the next save can succeed.
TEST_F(MainFrameTest, SchliessenNachFehlgeschlagenemSpeichernFragtNach)
{
    CScriptUiScope ui;
    m_frame.show();
    m_pAnsicht->m_bSpeichernGelingt = false;
    // One answer for one question; the second close further down must manage without asking.
    ui->m_aAntworten = {IDNO};
    EXPECT_FALSE(m_frame.close());
    EXPECT_TRUE(m_frame.isVisible());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].buttons, MB_YESNO);
    EXPECT_NE(ui->m_aBoxen[0].text.find("trotzdem beenden?"), std::string::npos);
    m_pAnsicht->m_bSpeichernGelingt = true;
    EXPECT_TRUE(m_frame.close());
    // Both attempts reached the view, but the box count stays at 1 because the second save
    // succeeded.
    EXPECT_EQ(m_pAnsicht->m_nGespeichert, 2);
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
}

TEST_F(MainFrameTest, SprachbefehleSetzenDenCodeUndBauenDasMenueNeu)
{
    CBefehlsRegister& r = BefehlsRegister();
    // The code is still empty here, and an empty code counts as German.
    EXPECT_TRUE(r.Action(40003)->isChecked());
    EXPECT_FALSE(r.Action(40004)->isChecked());
    // Kept for comparing the address only: the switch puts a new menu bar in its place, so it must
    // not be used afterwards.
    const QMenuBar* pAlt = m_frame.menuBar();
    r.Action(40004)->trigger();
    EXPECT_EQ(g_szSprachcode, "en");
    EXPECT_FALSE(r.Action(40003)->isChecked());
    EXPECT_TRUE(r.Action(40004)->isChecked());
    EXPECT_NE(m_frame.menuBar(), pAlt);
    EXPECT_EQ(m_frame.menuBar()->actions().size(), 4);
    EXPECT_EQ(m_pAnsicht->m_nSprache, 1);
    r.Action(40003)->trigger();
    // Switching back writes "de" and does not return to the empty code of the start.
    EXPECT_EQ(g_szSprachcode, "de");
    EXPECT_TRUE(r.Action(40003)->isChecked());
}
