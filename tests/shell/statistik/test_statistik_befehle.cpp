// The statistics commands on the main view: the dialog filled from the current test, the
// export, the question whether to start the statistics program, and the settings command.
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/statistik/EinstellungenStatistikenDlg.h"
#include "shell/statistik/StatistikDlg.h"
#include "test_statistik_hilfe.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace stattest;

namespace
{
// Runs the statistics commands on a real CForm1View over two tests. A command blocks in its modal
// dialog, so each test queues the dialog's answer with Antworte() and the message box answers in
// ui before it calls the command. Afterwards it checks the recorded dialogs, the boxes, the files
// in Stat() and the program starts.
class StatistikBefehleTest : public CStatistikTest
{
protected:
    // The clock is fixed because the time goes into the names of the statistics files: 2024-04-02
    // 09:30:05 gives "20240402-093005".
    StatistikBefehleTest() : CStatistikTest(MacheZeit(2024, 4, 2, 9, 30, 5)) {}
    QTemporaryDir programm;
    CTestProzessStarter starter;
    // Declared before the view, which keeps a pointer to it, so it is also destroyed after the
    // view.
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;
    // what each dialog held when the test answered
    struct SDialog {
        UINT nIcon = 0;
        bool bMaterial = false;
        std::string betreiberWerk, von, bis, materialText, siebturm, materialID, auswahl;
    };
    // One entry for each answered dialog, in order, cancelled ones included. The values are
    // copies, so they can be checked after the command has ended.
    std::vector<SDialog> dialoge;
    CTestModalLaeufer laeufer;

    // The next dialog: the test's answer, then what the dialog held.
    void Antworte(std::function<int(CDialog&)> antwort)
    {
        // The answer is captured by value because it runs only later, when the command opens its
        // dialog. A dialog that is not a CDialog makes the reference cast throw.
        laeufer.Antworte([this, antwort](QDialog& q) {
            auto& d = dynamic_cast<CDialog&>(q);
            // The answer comes first, so the values recorded below already include what it entered
            // and what OK took over from the controls.
            const int r = antwort(d);
            SDialog s;
            if (auto* p = dynamic_cast<CqxDialog*>(&d))
                s.nIcon = p->m_nIconID;
            // Replaces the whole struct, so the icon read above is passed through. The list must
            // keep the order of SDialog's members: seven of them are strings, and two swapped ones
            // would still compile.
            if (auto* p = dynamic_cast<CStatistikDlg*>(&d))
                s = {s.nIcon,          p->m_bMaterialstatistik, p->m_strBetreiberWerk,
                     p->m_strDatumVon, p->m_strDatumBis,        p->m_strMaterialText,
                     p->m_strSiebturm, p->m_strMaterialID,      p->m_strAuswahl};
            dialoge.push_back(s);
            return r;
        });
    }
    static int Ok(CDialog& d)
    {
        // Sends the real OK command so that the dialog's own handler runs; Abbrechen() only
        // returns its code.
        d.SendeBefehl(IDOK, BN_CLICKED);
        return IDOK;
    }
    static int Abbrechen(CDialog&) { return IDCANCEL; }

    void SetUp() override
    {
        CStatistikTest::SetUp();
        SetzeProzessStarter(&starter);
        // The program folder gets an executable "orvstak", whose path the tests expect in the
        // start. It is never run from here: the starter set above only records the call.
        SetzeProgrammOrdner(programm.path().toStdString());
        const std::string prog = programm.filePath("orvstak").toStdString();
        SchreibeDatei(prog, "#!/bin/sh\n");
        ::chmod(prog.c_str(), 0755);
        RegistriereBefehle();
    }
    void TearDown() override
    {
        // The view goes first, as it works on doc and its tests. Those were released into doc as
        // raw pointers, so they are deleted here, and the list is cleared so that no dangling
        // pointers stay behind.
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        doc.m_aVersuche.clear();
        SetzeProgrammOrdner("");
        // The starter is a member of this fixture, so the global pointer to it must not outlive
        // the test.
        SetzeProzessStarter(nullptr);
        CStatistikTest::TearDown();
    }
    std::string Stat() const { return PfadVerbinden(Daten(), "stat"); }
    // Two tests of the plant; the second one is selected.
    void Starte()
    {
        SVersuchDaten d;
        d.nr = "100-12-0001";
        d.datum = "20240301";
        doc.m_aVersuche.push_back(Versuch(d).release());
        // The same data is used again: the two tests differ only in number and date.
        d.nr = "100-12-0002";
        d.datum = "20240305";
        doc.m_aVersuche.push_back(Versuch(d).release());
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
        int z = 0;
        // The row is looked up by test number, since the view's row order need not be that of doc.
        // Without a match z ends at the row count, which the next check catches.
        while (z < view->GetAnzahlZeilen() && view->GetVersuch(z)->GetFeldTeil(1, 0) != "100-12-0002")
            ++z;
        ASSERT_LT(z, view->GetAnzahlZeilen());
        view->GetListe()->clearSelection();
        view->GetListe()->SetAuswahl(z, true);
        view->GetListe()->SetFokusZeile(z);
    }
};
} // namespace

TEST_F(StatistikBefehleTest, ZeitraumstatistikUndStartDerVerwaltung)
{
    Starte();
    ui->m_aAntworten = {IDYES};
    Antworte([](CDialog& d) {
        // The only setting changed from what the command filled in.
        d.CheckRadioButton(CStatistikDlg::IDC_ALLE, CStatistikDlg::IDC_NASS, CStatistikDlg::IDC_TROCKEN);
        return Ok(d);
    });
    view->OnZeitraumstatistik();
    ASSERT_EQ(dialoge.size(), 1u);
    const SDialog& dlg = dialoge[0];
    // The icon number tells the two dialogs apart: 1034 for the period, 1035 for the material.
    EXPECT_EQ(dlg.nIcon, 1034u);
    EXPECT_FALSE(dlg.bMaterial);
    EXPECT_EQ(dlg.betreiberWerk, "Kieswerk Müller|100|Werk Süd|12");
    // one selected row: its day for both ends
    EXPECT_EQ(dlg.von + "-" + dlg.bis, "20240305-20240305");
    // 100 and 12 are the operator and plant numbers from betreiberWerk, followed by both ends of
    // the period. The T near the end has no counterpart in the material test, which leaves the
    // radio buttons alone.
    EXPECT_EQ(dlg.auswahl, "T|12|100|12|20240305|20240305|0|0|0||T|");

    // The letter in front is the kind of statistics, T here and M for material, followed by the
    // fixed time.
    EXPECT_EQ(DateienImOrdner(Stat()), std::vector<std::string>{"T20240402-093005.sta"});
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Statistik");
    EXPECT_EQ(ui->m_aBoxen[0].text, "Statistik wurde erstellt.\n\nSoll die Statistikverwaltung gestartet werden?");
    EXPECT_EQ(ui->m_aBoxen[0].buttons, MB_YESNOCANCEL);
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONQUESTION);
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_EQ(starter.m_aStarts[0].programm, programm.filePath("orvstak").toStdString());
    EXPECT_TRUE(starter.m_aStarts[0].argumente.empty());
}

TEST_F(StatistikBefehleTest, MaterialstatistikOhneStart)
{
    Starte();
    ui->m_aAntworten = {IDNO};
    Antworte(Ok);
    view->OnMaterialstatistik();
    ASSERT_EQ(dialoge.size(), 1u);
    const SDialog& dlg = dialoge[0];
    EXPECT_EQ(dlg.nIcon, 1035u);
    EXPECT_TRUE(dlg.bMaterial);
    EXPECT_EQ(dlg.materialText, "Kies 0/32  (Beton)");
    EXPECT_EQ(dlg.siebturm, "0.063, 2, 8, 16, 32");
    EXPECT_EQ(dlg.materialID, "[SDM-0001-0001]");
    EXPECT_EQ(dlg.auswahl, "M|[SDM-0001-0001]|100|12|20240305|20240305|0|0|0|||");
    // "Nein" only skips the start; the statistics file has been written all the same.
    EXPECT_EQ(DateienImOrdner(Stat()), std::vector<std::string>{"M20240402-093005.sta"});
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_TRUE(starter.m_aStarts.empty());
}

TEST_F(StatistikBefehleTest, AbbruchKeineTrefferUndFehlstart)
{
    Starte();
    Antworte(Abbrechen);
    view->OnZeitraumstatistik();
    EXPECT_TRUE(DateienImOrdner(Stat()).empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // nothing in the chosen period: only the message, no question
    Antworte([](CDialog& d) {
        auto& s = dynamic_cast<CStatistikDlg&>(d);
        // Both tests date from March 2024, so this day matches neither.
        s.m_datVon = s.m_datBis = QDate(2023, 1, 1);
        // Puts the new dates into the controls. Without it OK would read the old dates back from
        // there and find the selected test.
        s.UpdateData(FALSE);
        return Ok(d);
    });
    view->OnZeitraumstatistik();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Es wurden keine Versuche gefunden, die die Auswahlbedingungen erfüllen!");
    EXPECT_TRUE(ui->m_aBoxen[0].bHatOwner);

    // "Ja", and the statistics program cannot be started
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDYES};
    // The question is still asked and answered, so the failed start shows up as a second box.
    starter.m_bErfolg = false;
    Antworte(Ok);
    view->OnZeitraumstatistik();
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[1].text.rfind("Externes Programm konnte nicht gestartet werden.", 0), 0u);

    // while the sieve program runs nothing happens but its message
    ui->m_aBoxen.clear();
    app->m_bSiebprogrammAktiv = 1;
    view->OnMaterialstatistik();
    // Three dialogs were answered above, and the count stays there: the command stops before it
    // opens one.
    EXPECT_EQ(dialoge.size(), 3u);
    EXPECT_TRUE(laeufer.m_aAntworten.empty());
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
    app->m_bSiebprogrammAktiv = 0;
}

TEST_F(StatistikBefehleTest, KnoepfeUndBefehle)
{
    Starte();
    // The view reacts to a selection through a timer, so the buttons are only settled once it has
    // run out.
    ASSERT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_ZEITRAUMSTATISTIK));
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_MATERIALSTATISTIK));
    Antworte(Abbrechen);
    view->SendeBefehl(IDC_MATERIALSTATISTIK, BN_CLICKED);
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(dialoge[0].nIcon, 1035u);

    CBefehlsRegister& r = BefehlsRegister();
    r.AktualisiereZustaende();
    EXPECT_TRUE(r.Ausfuehren(9003));
    // This command starts the program directly, without a dialog or a question.
    EXPECT_EQ(starter.m_aStarts.size(), 1u);

    // settings: loaded before, written after OK only
    WritePrivateProfileString("Statistiken", "Print03", "0", Ini());
    Antworte([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(1573), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(1570), 1);
        d.CheckDlgButton(1580, 1);
        return IDCANCEL;
    });
    EXPECT_TRUE(r.Ausfuehren(9013));
    EXPECT_EQ(dialoge.back().nIcon, 9013u);
    // "-" is the default passed in, so getting it back means the entry does not exist: the tick
    // set before cancelling was not saved.
    EXPECT_EQ(GetPrivateProfileString("Statistiken", "firmenlogodrucken", "-", Ini()), "-");
    Antworte([](CDialog& d) {
        d.CheckDlgButton(1580, 1);
        return Ok(d);
    });
    EXPECT_TRUE(r.Ausfuehren(9013));
    EXPECT_EQ(GetPrivateProfileString("Statistiken", "firmenlogodrucken", "-", Ini()), "1");
    // OK keeps the 0 loaded for Print03. Print09 was not touched in this test, yet has a value now
    // instead of the "-" for a missing entry.
    EXPECT_EQ(GetPrivateProfileString("Statistiken", "Print03", "-", Ini()), "0");
    EXPECT_EQ(GetPrivateProfileString("Statistiken", "Print09", "-", Ini()), "0");
}

// The statistics dialogs fit a screen of 1024 x 600 with room for a title bar and a panel.
TEST_F(StatistikBefehleTest, DialogePassenAufEinenKleinenBildschirm)
{
    Starte();
    std::vector<QSize> groessen;
    // Measures the dialog while it is open, frame included, and cancels so that no statistics or
    // settings are written.
    const auto miss = [&](CDialog& d) {
        groessen.push_back(d.frameGeometry().size());
        return IDCANCEL;
    };
    for (void (CForm1View::*befehl)() :
         {&CForm1View::OnZeitraumstatistik, &CForm1View::OnMaterialstatistik, &CForm1View::OnEinstellungenStatistiken}) {
        Antworte(miss);
        (view.get()->*befehl)();
    }
    // Makes sure each command really opened its dialog; with an empty list the loop below would
    // check nothing.
    ASSERT_EQ(groessen.size(), 3u);
    for (const QSize& g : groessen) {
        EXPECT_LE(g.width(), 1024);
        // 600 less 50 for the title bar and the panel.
        EXPECT_LE(g.height(), 550);
    }
}
