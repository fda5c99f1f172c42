// The test-type openers on a temporary data folder with a fixed clock, scripted message
// boxes and a scripted modal runner: the dispatcher and the focused-test rule, the basic
// data written back after OK only, the opener commands, and the sieve exchange both ways.
#include "test_oeffner_hilfe.h"

#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/oeffner/Siebaustausch.h"
#include "testentry/grunddaten/GrunddatenDlg.h"

#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

const char* const kBusy = "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!";

CVersuch* Pruefung(const std::string& nr)
{
    CVersuch* p = mvtest::VersuchNr(nr, "[VA_GRUND:0][VA_SIEBL:0]");
    p->SetFeldTeil(1, 1, "0");
    p->SetFeldTeil(1, 6, "20200101");
    p->SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{}");
    return p;
}

class OeffnerTest : public COeffnerTestBasis
{
protected:
    void TearDown() override
    {
        CForm1View::Hooks() = SForm1ViewHooks();
        COeffnerTestBasis::TearDown();
    }
    void Starte(std::vector<CVersuch*> a)
    {
        doc.m_aVersuche = std::move(a);
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
    void Waehle(std::initializer_list<int> zeilen, int nFokus = -2)
    {
        view->GetListe()->clearSelection();
        for (int z : zeilen)
            view->GetListe()->SetAuswahl(z, true);
        view->GetListe()->SetFokusZeile(nFokus != -2 ? nFokus : *zeilen.begin());
        ASSERT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
    }
    int Boxen(const std::string& text)
    {
        int n = 0;
        for (const auto& b : ui->m_aBoxen)
            n += b.text.find(text) != std::string::npos;
        return n;
    }
};

// Fills the basic-data dialog as a user would and presses OK.
CTestModalLaeufer::FAntwort GrunddatenAusfuellen(std::string* pGesehenNr = nullptr)
{
    return [pGesehenNr](QDialog& d) {
        auto& dlg = dynamic_cast<CGrundBase&>(d);
        if (pGesehenNr)
            *pGesehenNr = dlg.m_pVersuch->GetFeldTeil(1, 0);
        dlg.UpdateData(TRUE);
        dlg.m_modell.m_strGeprueftDurch = "Prüfer|in";
        dlg.m_modell.m_strEntnahmestelle = "Halde 3";
        dlg.m_modell.m_strEntnahmeDurch = "Meier";
        dlg.UpdateData(FALSE);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    };
}

} // namespace

TEST_F(OeffnerTest, GrauerEintragNurMitAlt)
{
    Starte({Pruefung("P-1"), Pruefung("P-2")});
    Waehle({0, 1}); // two rows: every entry is grey
    Klicke("VA_GRUND");
    EXPECT_TRUE(laeufer.m_aLaeufe.empty());
    EXPECT_EQ(app->m_bBearbeitbar, 1);

    int nBearbeitbar = -1;
    laeufer.Antworte([&](QDialog& d) {
        nBearbeitbar = app->m_bBearbeitbar;
        return CTestModalLaeufer::Druecke(IDOK)(d); // refused: OK is disabled
    });
    const std::string vorher = view->GetVersuch(0)->GetFeld(1);
    view->GetVersuchsartenListe()->SetAlleAktiv(true);
    Klicke("VA_GRUND");
    view->GetVersuchsartenListe()->SetAlleAktiv(false);
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_FALSE(laeufer.m_aLaeufe[0].bOkAktiv);
    EXPECT_TRUE(laeufer.m_aLaeufe[0].bNochOffen);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 524u);
    EXPECT_EQ(nBearbeitbar, 0);
    EXPECT_EQ(app->m_bBearbeitbar, 1);
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(1), vorher);
    EXPECT_FALSE(DateiExistiert(ordner.Datei("data.db")));
}

TEST_F(OeffnerTest, FokusRegelNimmtDieErsteAuswahl)
{
    Starte({Pruefung("P-1"), Pruefung("P-2"), Pruefung("P-3"), Pruefung("P-4")});
    std::string nr;
    laeufer.Antworte(GrunddatenAusfuellen(&nr));
    Waehle({1, 2, 3}, 0); // the focus on an unselected row
    view->OnDblClkListe(0);
    EXPECT_EQ(nr, "P-2");
    laeufer.Antworte(GrunddatenAusfuellen(&nr));
    Waehle({2}, 0); // one selected row, focus elsewhere: the focused row
    view->OnDblClkListe(0);
    EXPECT_EQ(nr, "P-1");
}

TEST_F(OeffnerTest, GrunddatenOkSchreibtZurueck)
{
    Starte({Pruefung("P-1"), Pruefung("P-2")});
    Waehle({1});
    laeufer.Antworte(GrunddatenAusfuellen());
    Klicke("VA_GRUND");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nErgebnis, IDOK);
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Grunddaten    Prüf-Nr.: P-2");
    const CVersuch* p = view->GetVersuch(1);
    EXPECT_EQ(p->GetFeldTeil(1, 10), "Prüfer#in");
    EXPECT_EQ(p->GetFeldTeil(1, 9), "20260421");
    EXPECT_EQ(p->GetFeldTeil(1, 6), "20260421");
    EXPECT_NE(p->GetStatusliste().find("[VA_GRUND:1]"), std::string::npos);
    EXPECT_NE(DatenDb().find("Prüfer#in"), std::string::npos); // saved
    // the takeover file of this computer names the test
    std::vector<std::string> zeilen;
    ASSERT_TRUE(LeseTextZeilen(ordner.Datei("tmp/" + GetComputername() + "_lgd.tmp"), zeilen));
    EXPECT_EQ(zeilen[0], "P-2");
    EXPECT_EQ(app->GetProfileString("comboeintraege", "geprueftdurch"), "Prüfer|in");

    // Cancel changes no byte
    const std::string db = DatenDb();
    const std::string feld1 = p->GetFeld(1);
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CGrundBase&>(d);
        dlg.SetDlgItemText(1049, "verworfen");
        return CTestModalLaeufer::Druecke(IDCANCEL)(d);
    });
    view->OnDblClkListe(1);
    EXPECT_EQ(p->GetFeld(1), feld1);
    EXPECT_EQ(DatenDb(), db);
}

// Each box of the test-type list shows the status the record holds.
void PruefeKaesten(CForm1View& view, const CVersuch& versuch, const char* wann)
{
    const std::string liste = versuch.GetStatusliste();
    int n = 0;
    for (int i = 0;; ++i) {
        const std::string gruppe = StrGetGeklammert(liste, "[", "]", i);
        if (gruppe.empty())
            break;
        const std::string key = StrGetFeld(gruppe, ':', 0);
        EXPECT_EQ(view.GetVersuchsartenListe()->GetStatusWert(key), ZahlAtoi(StrGetFeld(gruppe, ':', 1)))
            << wann << " " << key;
        ++n;
    }
    EXPECT_GT(n, 0) << wann;
}

TEST_F(OeffnerTest, NachOkZeigtDieVersuchsartenlisteSofortDenNeuenStatus)
{
    Starte({Pruefung("P-1"), Pruefung("P-2")});
    Waehle({1});
    PruefeKaesten(*view, *view->GetVersuch(1), "before");
    EXPECT_EQ(view->GetVersuchsartenListe()->GetStatusWert("VA_GRUND"), 0);
    laeufer.Antworte(GrunddatenAusfuellen());
    Klicke("VA_GRUND");
    // at once: no timer, no other row selected in between
    EXPECT_EQ(view->GetVersuchsartenListe()->GetStatusWert("VA_GRUND"), 1);
    PruefeKaesten(*view, *view->GetVersuch(1), "after OK");
    EXPECT_NE(view->GetStatusText().find("P-2"), std::string::npos);

    // a change made to the focused record elsewhere (the record editor, the sieve program)
    // reaches its boxes with the row's refresh
    view->GetVersuch(1)->SetVersuchsartStatusMitDatum("VA_SIEBL", "9");
    view->AktualisiereZeile(1);
    EXPECT_EQ(view->GetVersuchsartenListe()->GetStatusWert("VA_SIEBL"), 9);
    PruefeKaesten(*view, *view->GetVersuch(1), "row refresh");
}

TEST_F(OeffnerTest, SortierrichtungImKopfUndNeueZeilenAnIhremPlatz)
{
    Starte({mvtest::VersuchNr("P-5"), mvtest::VersuchNr("P-1"), mvtest::VersuchNr("P-3")});
    QHeaderView* pKopf = view->GetListe()->horizontalHeader();
    auto spalte0 = [&] {
        std::vector<std::string> a;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            a.push_back(view->GetText(z, 0));
        return a;
    };
    EXPECT_TRUE(pKopf->isSortIndicatorShown());
    EXPECT_EQ(pKopf->sortIndicatorSection(), 0);
    EXPECT_EQ(pKopf->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(spalte0(), (std::vector<std::string>{"P-1", "P-3", "P-5"}));

    // a click on a column's header: the arrow shows the direction the rows now stand in
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(pKopf->viewport(), Qt::LeftButton, {},
                          QPoint(pKopf->sectionViewportPosition(0) + 10, pKopf->height() / 2));
        const bool bAbsteigend = view->m_nSortSchluessel > 99;
        EXPECT_EQ(pKopf->sortIndicatorSection(), 0);
        EXPECT_EQ(pKopf->sortIndicatorOrder(), bAbsteigend ? Qt::DescendingOrder : Qt::AscendingOrder);
        EXPECT_EQ(spalte0().front(), bAbsteigend ? "P-5" : "P-1");
    }
    // rows that come back (dearchived, imported) take their place in that order
    const bool bAbsteigend = view->m_nSortSchluessel > 99;
    Waehle({1});
    const CVersuch* pAusgewaehlt = view->GetVersuch(1);
    view->FuegeVersucheObenEin({mvtest::VersuchNr("P-4"), mvtest::VersuchNr("P-2")});
    std::vector<std::string> erwartet = {"P-1", "P-2", "P-3", "P-4", "P-5"};
    if (bAbsteigend)
        std::reverse(erwartet.begin(), erwartet.end());
    EXPECT_EQ(spalte0(), erwartet);
    // the selection stays with its record
    EXPECT_EQ(view->GetVersuch(view->GetListe()->GetFokusZeile()), pAusgewaehlt);
}

TEST_F(OeffnerTest, BefehleUndIhreFreigabe)
{
    CVersuch* a = Pruefung("P-1");
    a->SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_PETRO][VA_FLIESSK|1.0_LE]}");
    Starte({a, Pruefung("P-2")});
    CBefehlsRegister& r = BefehlsRegister();
    Waehle({0});
    r.AktualisiereZustaende();
    for (UINT id : {9206u, 9210u, 9211u, 9212u})
        EXPECT_TRUE(r.Action(id)->isEnabled()) << id;
    for (UINT id : {9201u, 9202u, 9214u, 9215u})
        EXPECT_FALSE(r.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(r.Ausfuehren(9210)); // enabled, does nothing
    EXPECT_TRUE(laeufer.m_aLaeufe.empty());
    laeufer.Antworte(GrunddatenAusfuellen());
    EXPECT_TRUE(r.Ausfuehren(9212));
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(app->m_bBearbeitbar, 1);
    Waehle({0, 1});
    r.AktualisiereZustaende();
    EXPECT_FALSE(r.Action(9212)->isEnabled());
    view.reset();
    EXPECT_FALSE(r.HatHandler(9212)); // the view takes its handlers with it
}

TEST_F(OeffnerTest, SiebTmpByteFuerByte)
{
    CVersuch v;
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        v.SetFeldDirekt(i, "f" + std::to_string(i));
    v.SetFeldDirekt(3, "a|b|c;1;2");
    v.SetFeldDirekt(21, "Zeile\r\nzwei");
    std::string erwartet;
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i) {
        const std::string feld = i == 3 ? "a|b|c;1;2" : i == 21 ? "Zeile#CRLF#zwei" : "f" + std::to_string(i);
        erwartet += (i < 10 ? "0" : "") + std::to_string(i) + "~" + feld + "\r\n";
    }
    erwartet += "35~W\r\n";
    EXPECT_EQ(SiebTmpInhalt(v), erwartet);
    EXPECT_EQ(std::count(erwartet.begin(), erwartet.end(), '\n'), 34);
}

TEST_F(OeffnerTest, SiebStartOhneProgrammUndSchreibfehler)
{
    Starte({Pruefung("P-1")});
    Waehle({0});
    SetzeProgrammOrdner(ordner.Pfad()); // no orvane1 there
    Klicke("VA_SIEBL");
    SetzeProgrammOrdner("");
    EXPECT_EQ(app->m_bSiebprogrammAktiv, 0);
    EXPECT_EQ(Boxen("Externes Programm konnte nicht gestartet werden."), 1);
    // the box names both names the program is looked for by, and the program folder
    ASSERT_FALSE(ui->m_aBoxen.empty());
    EXPECT_EQ(ui->m_aBoxen.back().text, "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer: 2\n\n"
                                        "Programm: orvane1 oder orvane1.exe\nGesucht im Programmordner: " +
                                            ordner.Pfad());
    // nobody will read the file: it does not stay in the data folder
    EXPECT_FALSE(DateiExistiert(ordner.Datei("sieb.tmp")));

    // a file that is no longer the one written (the program started after all and wrote it
    // back) is left alone
    struct CSchreibtZurueck : CTestProzessStarter {
        std::string pfad;
        bool StarteLosgeloest(const std::string&, const std::vector<std::string>&, const std::string&) override
        {
            SchreibeDateiAtomar(pfad, "00~zurück\r\n");
            return false;
        }
    } zurueck;
    zurueck.pfad = ordner.Datei("sieb.tmp");
    CTempOrdner programme;
    ASSERT_TRUE(SchreibeDateiAtomar(programme.Datei("orvane1"), "#!/bin/sh\n"));
    ::chmod(programme.Datei("orvane1").c_str(), 0755);
    SetzeProgrammOrdner(programme.Pfad());
    SetzeProzessStarter(&zurueck);
    Klicke("VA_SIEBL");
    SetzeProzessStarter(nullptr);
    SetzeProgrammOrdner("");
    EXPECT_EQ(app->m_bSiebprogrammAktiv, 0);
    std::string s;
    EXPECT_TRUE(LeseDatei(ordner.Datei("sieb.tmp"), s));
    EXPECT_EQ(s, "00~zurück\r\n");
    ui->m_aBoxen.clear();

    // sieb.tmp cannot be written: reported, the program is not started
    CTestProzessStarter starter;
    SetzeProzessStarter(&starter);
    app->m_einstellungen.m_strDatenpfad = ordner.Datei("fehlt");
    Klicke("VA_SIEBL");
    SetzeProzessStarter(nullptr);
    EXPECT_TRUE(starter.m_aStarts.empty());
    EXPECT_EQ(
        Boxen("Error 3621\n\n[" + ordner.Datei("fehlt/sieb.tmp") + "] konnte nicht zum Schreiben geöffnet werden."), 1);
    EXPECT_EQ(ui->m_aBoxen.back().icon, MB_ICONHAND);
    EXPECT_EQ(app->m_bSiebprogrammAktiv, 0);
}

TEST_F(OeffnerTest, SiebRundreiseMitDemProgramm)
{
    CTempOrdner programme;
    ASSERT_TRUE(KopiereDatei(ZELVO_BIN_DIR "/../testhelpers/fake_sieb", programme.Datei("orvane1")));
    ::chmod(programme.Datei("orvane1").c_str(), 0755);
    SetzeProgrammOrdner(programme.Pfad());

    CVersuch* a = Pruefung("P-1");
    CVersuch* b = Pruefung("P-2");
    b->SetFeldDirekt(3, "0|1;2;3");
    b->SetFeldDirekt(31, "Feld 31");
    Starte({a, b});
    CMainFrame frame;
    frame.OnCreate();
    CForm1View* pView = view.release();
    frame.SetzeHauptansicht(pView); // the frame owns the view from here
    pView->GetListe()->clearSelection();
    pView->GetListe()->SetAuswahl(1, true);
    pView->GetListe()->SetFokusZeile(1);
    ASSERT_TRUE(mvtest::WarteBis([&] { return pView->m_nAuswahlTimer == 0; }));
    b->SetFeldTeil(18, 2, "TL SoB-StB; DIN EN 13242");
    const std::string feld18 = b->GetFeld(18);

    pView->OeffneSieblinie();
    EXPECT_EQ(app->m_bSiebprogrammAktiv, 1);
    EXPECT_EQ(app->m_pSiebVersuch, b);
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("zelvo (inactive)"));
    // busy: the next opener refuses once, the handed-out test refuses F12
    pView->OnDblClkListe(1);
    QTest::keyClick(pView->GetListe(), Qt::Key_F12);
    EXPECT_EQ(b->GetFeldTeil(18, 3), "");
    EXPECT_EQ(Boxen(kBusy), 2);
    EXPECT_TRUE(laeufer.m_aLaeufe.empty());

    ASSERT_TRUE(mvtest::WarteBis([&] { return app->m_bSiebprogrammAktiv == 0; }, 20000));
    SetzeProgrammOrdner("");
    EXPECT_EQ(b->GetFeld(5), "SIEB-OK"); // the program's change, by position
    EXPECT_EQ(b->GetFeld(3), "0|1;2;3");
    EXPECT_EQ(b->GetFeld(18), feld18); // back as it went out, every ";" kept
    EXPECT_EQ(b->GetFeldTeil(1, 6), "20260421");
    EXPECT_EQ(b->GetFeld(31), "Feld 31");                        // not sent back
    EXPECT_EQ(a->GetFeld(5), "SDM;;Kies;;;;;;[SDM-0001-0001];"); // only the test handed out
    EXPECT_NE(frame.windowTitle(), QStringLiteral("zelvo (inactive)"));
    EXPECT_FALSE(DateiExistiert(ordner.Datei("data.db"))); // written with the next save
    EXPECT_EQ(Boxen(kBusy), 2);

    // a second report finds nothing handed out: refused, nothing written
    b->SetFeldDirekt(5, "lokal");
    frame.OnCopyData(0, "GESPEICHERT");
    EXPECT_EQ(b->GetFeld(5), "lokal");
    EXPECT_EQ(Boxen("zu keiner ausgegebenen Prüfung"), 1);
}

TEST_F(OeffnerTest, SiebRueckgabeSchlechteDateien)
{
    CVersuch* a = Pruefung("P-1");
    Starte({a});
    const std::string pfad = ordner.Datei("sieb.tmp");
    std::string zeilen31;
    for (int i = 0; i < 31; ++i)
        zeilen31 += (i < 10 ? "0" : "") + std::to_string(i) + "~neu " + std::to_string(i) + "\n"; // LF only
    struct SFall {
        const char* name;
        std::string inhalt; // "\x01" = no file
        const char* box;
        bool bUebernommen;
    } const faelle[] = {
        {"fehlt", "\x01", "ERROR 9812", false},
        {"leer", "", "ERROR 4545", false},
        {"zehn Zeilen", zeilen31.substr(0, zeilen31.find("10~")), "ERROR 4545", false},
        {"nur LF", zeilen31, nullptr, true},
        {"kurze Zeilen", "0\r\n01\r\n02~\r\n" + zeilen31.substr(zeilen31.find("03~")), nullptr, true},
        {"binaer und lang",
         "00~\x01\x02\xff" + std::string(100000, 'x') + "\r\n" + zeilen31.substr(zeilen31.find("01~")), nullptr, true},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch vorher = *a;
        LoescheDatei(pfad);
        if (f.inhalt != "\x01")
            SchreibeDatei(pfad, f.inhalt);
        ui->m_aBoxen.clear();
        app->m_bSiebprogrammAktiv = 1;
        app->m_pSiebVersuch = a;
        view->LeseSiebTmp();
        if (f.box) {
            ASSERT_EQ(ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(ui->m_aBoxen[0].text.rfind(f.box, 0), 0u);
            EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONHAND);
        } else {
            EXPECT_TRUE(ui->m_aBoxen.empty());
        }
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            if (!f.bUebernommen || i > 30) {
                EXPECT_EQ(a->GetFeld(i), vorher.GetFeld(i)) << i;
            }
        if (f.bUebernommen) {
            EXPECT_EQ(a->GetFeld(29), "neu 29");
            EXPECT_EQ(a->GetFeldTeil(1, 6), "20260421");
        }
        *a = vorher;
    }
    // "kurze Zeilen": fields of lines under three bytes are empty
    SchreibeDatei(pfad, "0\r\n01\r\n02~\r\n" + zeilen31.substr(zeilen31.find("03~")));
    view->LeseSiebTmp();
    EXPECT_EQ(a->GetFeld(0), "");
    EXPECT_EQ(a->GetFeld(2), "");
    EXPECT_EQ(a->GetFeld(3), "neu 3");

    // none handed out, or the handed-out test is no row: refused, nothing read
    SchreibeDatei(pfad, zeilen31);
    CVersuch fremd;
    for (CVersuch* p : {static_cast<CVersuch*>(nullptr), &fremd}) {
        ui->m_aBoxen.clear();
        app->m_bSiebprogrammAktiv = 1;
        app->m_pSiebVersuch = p;
        view->LeseSiebTmp();
        EXPECT_EQ(Boxen("zu keiner ausgegebenen Prüfung"), 1);
        EXPECT_EQ(fremd.GetFeld(0), "");
    }
    app->m_bSiebprogrammAktiv = 0;
}

// The opener commands of the shape and flakiness dialogs carry pictures of their own (saved
// with ZELVO_BILDER set, to look at them).
TEST(OeffnerBilder, FormUndPlattigkeit)
{
    RegistriereBefehle();
    for (UINT id : {9214u, 9215u}) {
        const QIcon bild = BefehlsRegister().Bild(id);
        ASSERT_FALSE(bild.isNull()) << id;
        if (const char* ziel = std::getenv("ZELVO_BILDER"))
            bild.pixmap(32, 32).scaled(128, 128).save(QString::fromUtf8(ziel) + "/befehl_" + QString::number(id) +
                                                      ".png");
    }
    EXPECT_TRUE(BefehlsRegister().Bild(9201).isNull());
}

TEST_F(OeffnerTest, PanelBefehle)
{
    CVersuch* a = Pruefung("P-1");
    CVersuch* b = Pruefung("P-2");
    CVersuch* c = Pruefung("P-3");
    CVersuch* d = Pruefung("P-4");
    for (CVersuch* p : {a, b, c, d}) {
        p->SetFeldTeil(6, 0, "0.063;2;8;16");
        p->SetFeldTeil(1, 15, "12");
        p->SetFeldTeil(1, 16, "100");
    }
    c->SetFeldTeil(6, 0, "0.063;2;8"); // another sieve set
    d->SetFeldTeil(1, 15, "13");       // another plant
    Starte({a, b, c, d});
    Waehle({0});
    ASSERT_TRUE(a->m_bAusgewaehlt); // the selection marks the reference test
    view->SendeBefehl(IDC_ZUGEHOERIGE, BN_CLICKED);
    EXPECT_EQ(view->GetAusgewaehlteZeilen(), (std::vector<int>{0, 1}));

    // the backup reminder: the setting follows the check box and is saved
    app->m_einstellungen.m_bNoDatasaveInfo = 0;
    view->CheckDlgButton(IDC_DATENSICHERUNG_CHECK, 1);
    view->SendeBefehl(IDC_DATENSICHERUNG_CHECK, BN_CLICKED);
    EXPECT_EQ(app->m_einstellungen.m_bNoDatasaveInfo, 1);
    EXPECT_TRUE(DateiExistiert(ordner.Datei("zelvo.ini")));

    // the panel: hidden at once, the list moves after the pause; shown after the pause
    view->show();
    QWidget* pListe = view->GetListe();
    const int xVorher = pListe->x();
    view->SendeBefehl(IDC_PANEL, BN_CLICKED);
    EXPECT_FALSE(view->m_bPanel);
    EXPECT_EQ(view->GetDlgItemText(IDC_PANEL), ">");
    EXPECT_FALSE(view->GetDlgItem(IDC_VERSUCHSARTEN)->isVisible());
    EXPECT_EQ(pListe->x(), xVorher);
    EXPECT_TRUE(mvtest::WarteBis([&] { return pListe->x() < xVorher; }));
    view->SendeBefehl(IDC_PANEL, BN_CLICKED);
    EXPECT_EQ(view->GetDlgItemText(IDC_PANEL), "<");
    EXPECT_EQ(pListe->x(), xVorher);
    EXPECT_FALSE(view->GetDlgItem(IDC_VERSUCHSARTEN)->isVisible());
    EXPECT_TRUE(mvtest::WarteBis([&] { return view->GetDlgItem(IDC_VERSUCHSARTEN)->isVisible(); }));
}

// While the sieve program has a test, the keys that change rows refuse on it (its read-back
// would overwrite them); other rows work. The openers refuse everywhere.
TEST_F(OeffnerTest, SiebBetriebSperrtDenAusgegebenenVersuch)
{
    CVersuch* a = Pruefung("P-1");
    CVersuch* b = Pruefung("P-2");
    Starte({a, b});
    int nEditor = 0;
    CForm1View::Hooks().fnDatensatzEditor = [&](CForm1View&, std::string&) { return ++nEditor, IDCANCEL; };
    app->m_bSiebprogrammAktiv = 1;
    app->m_pSiebVersuch = b;
    CExListCtrl* pListe = view->GetListe();

    Waehle({0, 1});
    QTest::keyClick(pListe, Qt::Key_7, Qt::AltModifier);
    QTest::keyClick(pListe, Qt::Key_F12);
    EXPECT_EQ(a->GetFeldTeil(18, 4), "");
    EXPECT_EQ(a->GetFeldTeil(18, 3), "");
    EXPECT_EQ(Boxen(kBusy), 2);
    Waehle({1});
    QTest::keyClick(pListe, Qt::Key_ScrollLock);
    EXPECT_EQ(nEditor, 0);
    EXPECT_EQ(Boxen(kBusy), 3);
    Klicke("VA_GRUND"); // the dispatcher: the message once, no dialog
    EXPECT_EQ(Boxen(kBusy), 4);
    EXPECT_TRUE(laeufer.m_aLaeufe.empty());
    EXPECT_EQ(app->m_bBearbeitbar, 1);

    Waehle({0});
    QTest::keyClick(pListe, Qt::Key_7, Qt::AltModifier);
    QTest::keyClick(pListe, Qt::Key_ScrollLock);
    EXPECT_EQ(a->GetFeldTeil(18, 4), "7");
    EXPECT_EQ(nEditor, 1);
    EXPECT_EQ(Boxen(kBusy), 4);
    CForm1View::Hooks().fnDatensatzEditor = nullptr;
    app->m_bSiebprogrammAktiv = 0;
}
