// The main view's print flow and its administration commands on a temporary data folder,
// with scripted message boxes, print dialog and preview; printed pages go to a PDF file.
#include "tests/reports/PdfText.h"

#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/Prozess.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/KundenDlg.h"
#include "records/Versuch.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/start/ZelvoWinApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace
{
// A test with its report pages named by the status list ("[VA_SIEBL:8]" gives page A ...).
CVersuch* Pruefung(const std::string& nr, const std::string& status, const std::string& id = "SDM-0001-0001",
                   const std::string& text = "Kies")
{
    auto* p = new CVersuch;
    p->SetFeldTeil(0, 0, "1-2-" + nr);
    p->SetFeldTeil(1, 0, nr);
    p->SetFeldDirekt(5, "SDM;;Kies;;;;;;[" + id + "];");
    p->SetFeldDirekt(25, "{0}{" + id + "|" + text + "|0.063 2 8 16}{}{}{}{}");
    p->SetFeldTeil(29, 0, status);
    p->SetFeldTeil(30, 0, nr);
    p->SetFeldTeil(3, 8, "0.0;12.5;40.1");
    p->SetFeldTeil(3, 2, "16;8;2");
    p->SetFeldTeil(21, 16, "120.0"); // a petrography value: "[VA_PETRO:1]" gives page B
    return p;
}

// The same with the crushed-surface test in the material's list, so that page C has a table.
CVersuch* PruefungMitBruch(const std::string& nr, const std::string& status)
{
    CVersuch* p = Pruefung(nr, status);
    p->SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies|0.063 2 8 16}{}{}{}{[VA_BRUCH|]}");
    return p;
}

class DruckenTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoWinApp> app;
    CScriptUiScope ui;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;
    QString pdf;

    void SetUp() override
    {
        app = std::make_unique<CZelvoWinApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(ordner.path().toStdString(), "zelvo.ini");
        pdf = ordner.path() + QStringLiteral("/druck.pdf");
        QPrinter& d = app->Drucker();
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setOutputFileName(pdf);
        d.setPageSize(QPageSize(QPageSize::A4));
    }
    void TearDown() override
    {
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        doc.m_aVersuche.clear();
        app.reset();
    }
    std::string Pfad(const char* datei) const { return PfadVerbinden(ordner.path().toStdString(), datei); }
    void Starte(std::vector<CVersuch*> aVersuche)
    {
        doc.m_aVersuche = std::move(aVersuche);
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
    void Waehle(std::initializer_list<int> zeilen)
    {
        view->GetListe()->clearSelection();
        for (int z : zeilen)
            view->GetListe()->SetAuswahl(z, true);
        if (zeilen.size())
            view->GetListe()->SetFokusZeile(*zeilen.begin());
        QElapsedTimer t;
        t.start();
        while (view->m_nAuswahlTimer != 0 && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Test number and page number of every printed page.
    std::vector<std::string> GedruckteSeiten() const
    {
        std::vector<std::string> r;
        for (const pdftest::SSeite& s : pdftest::LeseWoerter(pdf)) {
            std::string kennung;
            for (size_t i = 0; i < s.size(); ++i) {
                if (s[i].text.rfind("P-", 0) == 0 && kennung.empty())
                    kennung = s[i].text;
                if (s[i].text == "Seite" && i + 1 < s.size())
                    kennung += "/" + s[i + 1].text;
            }
            r.push_back(kennung);
        }
        return r;
    }
};
} // namespace

TEST_F(DruckenTest, OhneAuswahlMeldungUndGesperrt)
{
    Starte({Pruefung("P-1", "[VA_SIEBL:8]")});
    Waehle({});
    CBefehlsRegister& r = BefehlsRegister();
    EXPECT_FALSE(r.Action(ID_FILE_PRINT)->isEnabled());
    EXPECT_FALSE(r.Action(ID_FILE_PRINT_PREVIEW)->isEnabled());
    EXPECT_TRUE(r.Action(ID_FILE_PRINT_DIRECT)->isEnabled());

    // the framework's direct print has no rule: it still refuses without a selection
    EXPECT_TRUE(r.Ausfuehren(ID_FILE_PRINT_DIRECT));
    view->OnFilePrintPreview();
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    for (const auto& box : ui->m_aBoxen) {
        EXPECT_EQ(box.text, "Es muss mindestens ein Eintrag ausgewählt sein!");
        EXPECT_EQ(box.caption, "Druck/Seitenansicht");
        EXPECT_EQ(box.icon, UINT(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(ui->m_nSeitenansichten, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(view->m_aDruckseiten.empty());

    Waehle({0});
    EXPECT_TRUE(r.Action(ID_FILE_PRINT)->isEnabled());
    EXPECT_TRUE(r.Action(ID_FILE_PRINT_PREVIEW)->isEnabled());
}

TEST_F(DruckenTest, VorschauZeigtAlleSeitenInListenfolge)
{
    Starte({PruefungMitBruch("P-1", "[VA_GRUND:1][VA_SIEBL:8][VA_PETRO:1][VA_BRUCH:1]"),
            Pruefung("P-2", "[VA_SIEBL:8][VA_PETRO:1]"), Pruefung("P-3", "[VA_SIEBL:0]")});
    Waehle({0, 1});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(ui->m_nSeitenansichten, 1);
    EXPECT_TRUE(ui->m_aDruckDialogSeiten.empty()); // the preview has no print dialog
    EXPECT_TRUE(view->m_aDruckseiten.empty());     // deleted when the run ends
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    EXPECT_EQ(GedruckteSeiten(), (std::vector<std::string>{"P-1/1", "P-1/2", "P-1/3", "P-2/1", "P-2/2"}));
}

TEST_F(DruckenTest, DruckdialogBereichUndAbbruch)
{
    Starte({PruefungMitBruch("P-1", "[VA_GRUND:1][VA_SIEBL:8][VA_PETRO:1][VA_BRUCH:1]"),
            Pruefung("P-2", "[VA_SIEBL:8][VA_PETRO:1]")});
    Waehle({0, 1});

    ui->m_aDruckBereiche.push_back({-1, -1}); // cancelled: nothing printed
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(ID_FILE_PRINT));
    EXPECT_EQ(ui->m_aDruckDialogSeiten, std::vector<int>{5});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(view->m_aDruckseiten.empty());

    ui->m_aDruckBereiche.push_back({2, 3});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(ID_FILE_PRINT));
    ASSERT_TRUE(QFile::exists(pdf));
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    EXPECT_EQ(GedruckteSeiten(), (std::vector<std::string>{"P-1/2", "P-1/3"}));
}

TEST_F(DruckenTest, SeitenschleifeAufPdfWriter)
{
    // the loop takes any paged device; a record without a page kind adds no page
    Starte({Pruefung("P-1", "[VA_SIEBL:8]"), Pruefung("P-2", "[VA_GRUND:1]")});
    Waehle({0, 1});
    CPrintInfo info;
    info.m_bDirect = true;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    EXPECT_EQ(info.m_nMaxPage, 1);
    const QString datei = ordner.path() + QStringLiteral("/writer.pdf");
    {
        QPdfWriter writer(datei);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(view->DruckeSeiten(writer, info), 1);
    }
    // a PDF file: 18300 x 27500 centred on A4
    EXPECT_EQ(view->m_rectDruck, CRect(1350, -1100, 19650, -28600));
    view->OnEndPrinting(info);
    EXPECT_TRUE(view->m_aDruckseiten.empty());
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    const auto seiten = pdftest::LeseWoerter(datei);
    ASSERT_EQ(seiten.size(), 1u);
    const pdftest::SWort* pNr = pdftest::Finde(seiten[0], "P-1");
    ASSERT_NE(pNr, nullptr);
    EXPECT_NEAR(pNr->x0, 13.5 + 3.0 + 20.0, 0.5); // value column: L + 300 + 2000
    // every word, the rotated version and banner included, at least 4 mm inside the sheet
    for (const pdftest::SWort& w : seiten[0]) {
        EXPECT_GE(w.x0, 4.0) << w.text;
        EXPECT_GE(w.y0, 4.0) << w.text;
        EXPECT_LE(w.x1, 210.0 - 4.0) << w.text;
        EXPECT_LE(w.y1, 297.0 - 4.0) << w.text;
    }
}

// The sheets are counted for the printer's area, and the print run on that area draws the
// very pages it counted (no second build; a preview's repaint draws them again); on another
// paper the run makes its pages again. (The sanitizer build keeps freed memory from being
// handed out again at once, so a second build shows in the pages' addresses.)
TEST_F(DruckenTest, DruckZeichnetDieGezaehltenSeiten)
{
    Starte({Pruefung("P-1", "[VA_SIEBL:8][VA_PETRO:1]"), Pruefung("P-2", "[VA_SIEBL:8]")});
    Waehle({0, 1});
    app->Drucker().setPageSize(QPageSize(QPageSize::Letter));
    CPrintInfo info;
    info.m_bDirect = true;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    EXPECT_EQ(info.m_nMaxPage, 3);
    const CRect rcLetter = view->m_rectDruck;
    EXPECT_EQ(rcLetter, CRect(1350, -1100, 21590 - 1350, -(27940 - 1100))); // the PDF margins on Letter

    auto seiten = [this] {
        std::vector<const CDruckSeite*> a;
        for (const auto& p : view->m_aDruckseiten)
            a.push_back(p.get());
        return a;
    };
    const std::vector<const CDruckSeite*> gezaehlt = seiten();
    for (int nLauf = 0; nLauf < 2; ++nLauf) {
        CPrintInfo lauf = info;
        QPdfWriter writer(ordner.path() + QStringLiteral("/letter.pdf"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(view->DruckeSeiten(writer, lauf), 3);
        EXPECT_EQ(view->m_rectDruck, rcLetter);
        EXPECT_EQ(seiten(), gezaehlt) << "run " << nLauf;
    }
    {
        CPrintInfo lauf = info;
        QPdfWriter writer(ordner.path() + QStringLiteral("/a4.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        EXPECT_EQ(view->DruckeSeiten(writer, lauf), 3);
        EXPECT_EQ(view->m_rectDruck, CRect(1350, -1100, 19650, -28600));
        EXPECT_EQ(view->m_rectDruckseiten, view->m_rectDruck); // made again for A4
    }
    view->OnEndPrinting(info);
    EXPECT_TRUE(view->m_aDruckseiten.empty());
}

// Tests with nothing to print (basic data only, or a listed test not yet processed) are named
// in one hint; a selection of only such tests prints nothing after it. A test with a result
// but no sieving yet (the particle shape) prints its page A and is not named.
TEST_F(DruckenTest, NichtsZuDruckenWirdGenannt)
{
    CVersuch* pKornform = Pruefung("P-4", "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:8]");
    pKornform->SetFeldTeil(3, 8, "");
    pKornform->SetFeldTeil(4, 24, "Kornformkennzahl:@@7.8@20_LE@2");
    Starte({Pruefung("P-1", "[VA_SIEBL:8]"), Pruefung("P-2", "[VA_GRUND:1]"),
            Pruefung("P-3", "[VA_GRUND:1][VA_RCZUS:1]"), pKornform});
    Waehle({0, 1, 2, 3});
    CPrintInfo info;
    info.m_bDirect = true;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    EXPECT_EQ(info.m_nMaxPage, 2);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Für folgende Prüfungen gibt es nichts zu drucken:\nP-2\nP-3");
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONINFORMATION));
    view->LoescheDruckseiten();

    Waehle({1, 2});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(ID_FILE_PRINT_DIRECT));
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[1].text, ui->m_aBoxen[0].text);
    EXPECT_FALSE(QFile::exists(pdf));
}

// ---------------------------------------------------------------------------------------
// Administration commands

namespace
{
std::vector<std::string> Nummern(const CForm1View& v)
{
    std::vector<std::string> a;
    for (int z = 0; z < v.GetAnzahlZeilen(); ++z)
        a.push_back(v.GetVersuch(z)->GetFeldTeil(1, 0));
    return a;
}

const char* kMatdef = "Materialdefinitionen\r\nDATA_START\r\n"
                      "{0}{SDM-1-0001|Kies neu|0.063 2}{}{}{}{}\r\n"
                      "\r\n"
                      "DATA_STOP\r\nNachspann\r\n";
} // namespace

TEST_F(DruckenTest, LoeschenEntferntGenauDieMarkiertenZeilen)
{
    std::vector<CVersuch*> a;
    for (int i = 1; i <= 8; ++i)
        a.push_back(Pruefung("P-" + std::to_string(i), "[VA_SIEBL:8]"));
    Starte(a);
    Waehle({1, 2, 6});

    for (int antwort : {IDNO, IDCANCEL}) {
        ui->m_aAntworten.push_back(antwort);
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(1004));
        EXPECT_EQ(view->GetAnzahlZeilen(), 8);
    }
    EXPECT_FALSE(DateiExistiert(Pfad("data.db")));
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "Sie haben Datensätze markiert.\nSollen diese unwiderruflich gelöscht werden? (3)");
    EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONQUESTION));

    ui->m_aAntworten.push_back(IDYES);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(1004));
    EXPECT_EQ(Nummern(*view), (std::vector<std::string>{"P-1", "P-4", "P-5", "P-6", "P-8"}));
    for (const char* weg : {"P-2", "P-3", "P-7"}) {
        EXPECT_EQ(app->m_mapPruefnummern.count(weg), 0u) << weg;
        EXPECT_EQ(app->m_mapVersuchIDs.count(std::string("1-2-") + weg), 0u) << weg;
    }
    EXPECT_EQ(app->m_mapPruefnummern.count("P-4"), 1u);
    std::vector<CVersuch*> gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, ordner.path().toStdString()));
    EXPECT_EQ(gespeichert.size(), 5u);
    for (CVersuch* p : gespeichert)
        delete p;
}

TEST_F(DruckenTest, SiebprogrammAktivSperrtLoeschenStartUndUebernahme)
{
    Starte({Pruefung("P-1", "[VA_SIEBL:8]", "SDM-9-0001")});
    Waehle({0});
    ASSERT_TRUE(ErzeugeOrdner(Pfad("matdef")));
    ASSERT_TRUE(SchreibeDatei(Pfad("matdef/material_def.dat"), kMatdef));
    app->m_bSiebprogrammAktiv = 1;
    for (UINT id : {1004u, 9001u, 9005u})
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(id));
    ASSERT_EQ(ui->m_aBoxen.size(), 3u);
    for (const auto& box : ui->m_aBoxen)
        EXPECT_EQ(box.text, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!");
    EXPECT_EQ(view->GetAnzahlZeilen(), 1);
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("matdef/material_def.dat"), inhalt));
    EXPECT_EQ(inhalt, kMatdef);
}

TEST_F(DruckenTest, MaterialdefinitionsprogrammAusDemProgrammordner)
{
    // the program lies beside zelvo, the working folder is another one
    QTemporaryDir programme;
    const std::string prog = PfadVerbinden(programme.path().toStdString(), "orv_dunk");
    ASSERT_TRUE(SchreibeDatei(prog, "#!/bin/sh\n"));
    ::chmod(prog.c_str(), 0755);
    const QString arbeitsordner = QDir::currentPath();
    ASSERT_TRUE(WechsleOrdner(ordner.path().toStdString()));
    SetzeProgrammOrdner(programme.path().toStdString());
    CTestProzessStarter starter;
    SetzeProzessStarter(&starter);
    Starte({Pruefung("P-1", "[VA_SIEBL:8]")});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9001));
    SetzeProzessStarter(nullptr);
    SetzeProgrammOrdner("");
    QDir::setCurrent(arbeitsordner);
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_EQ(starter.m_aStarts[0].programm, prog);
    EXPECT_TRUE(starter.m_aStarts[0].argumente.empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(DruckenTest, MaterialdefinitionenUebernehmen)
{
    ASSERT_TRUE(ErzeugeOrdner(Pfad("matdef")));
    ASSERT_TRUE(SchreibeDatei(Pfad("matdef/material_def.dat"), kMatdef));
    CVersuch* pLeer = Pruefung("P-5", "[VA_SIEBL:8]");
    pLeer->SetFeldDirekt(25, ""); // no id: never matched with the empty row of the list
    Starte({Pruefung("P-1", "[VA_SIEBL:8]", "SDM-7-0001", "Eigener Sand"),
            Pruefung("P-2", "[VA_SIEBL:8]", "SDM-7-0001", "Eigener Sand"),
            Pruefung("P-3", "[VA_SIEBL:8]", "SDM-1-0001", "Kies alt"),
            Pruefung("P-4", "[VA_SIEBL:8]", "SDM-DBDBDB-BK-0105", "KG2"), pLeer});
    Waehle({0, 1, 2, 3, 4});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9005));
    EXPECT_TRUE(ui->m_aBoxen.empty());

    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("matdef/material_def.dat"), inhalt));
    EXPECT_EQ(inhalt, "Materialdefinitionen\r\nDATA_START\r\n"
                      "{0}{SDM-1-0001|Kies neu|0.063 2}{}{}{}{}\r\n"
                      "\r\n"
                      "{0}{SDM-7-0001|Eigener Sand|0.063 2 8 16}{}{}{}{}\r\n"
                      "DATA_STOP\r\n");
    // the known id with an older text gets the file's text, and the records are saved
    EXPECT_EQ(view->GetVersuch(2)->GetFeld(25), "{0}{SDM-1-0001|Kies neu|0.063 2}{}{}{}{}");
    EXPECT_EQ(view->GetVersuch(4)->GetFeld(25), "");
    std::vector<CVersuch*> gespeichert;
    ASSERT_TRUE(LadeDatenbank(gespeichert, ordner.path().toStdString()));
    ASSERT_EQ(gespeichert.size(), 5u);
    EXPECT_EQ(gespeichert[2]->GetFeld(25), "{0}{SDM-1-0001|Kies neu|0.063 2}{}{}{}{}");
    for (CVersuch* p : gespeichert)
        delete p;
}

TEST_F(DruckenTest, UebernahmeMeldetEinenSchreibfehler)
{
    ASSERT_TRUE(ErzeugeOrdner(Pfad("matdef")));
    const std::string datei = Pfad("matdef/material_def.dat");
    ASSERT_TRUE(SchreibeDatei(datei, kMatdef));
    Starte({Pruefung("P-1", "[VA_SIEBL:8]", "SDM-7-0001", "Eigener Sand")});
    Waehle({0});
    // files may not grow past the old file's size: the rewrite fails while writing
    rlimit alt{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &alt), 0);
    rlimit knapp = alt;
    knapp.rlim_cur = std::strlen(kMatdef);
    const auto altSignal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &knapp), 0);
    BefehlsRegister().Ausfuehren(9005);
    ::setrlimit(RLIMIT_FSIZE, &alt);
    std::signal(SIGXFSZ, altSignal);

    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONERROR));
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "Die Materialdefinitionen konnten nicht in die Datei\n" + datei + "\ngeschrieben werden.");
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(datei, inhalt));
    EXPECT_EQ(inhalt, kMatdef);
}

TEST_F(DruckenTest, SpeichernUndKundenverwaltung)
{
    Starte({Pruefung("P-1", "[VA_SIEBL:8]")});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(ID_ALLE_SPEICHERN));
    EXPECT_TRUE(DateiExistiert(Pfad("data.db")));

    // the customer administration runs with its command's picture; kunden.dat is read again
    ASSERT_TRUE(SchreibeDatei(Pfad("kunden.dat"), "VERSION=001\r\nDATA_START\r\n~K-9$~Neukunde$\r\nDATA_STOP\r\n"));
    CTestModalLaeufer laeufer;
    UINT nIcon = 0;
    laeufer.Antworte([&nIcon](QDialog& d) {
        nIcon = static_cast<CKundenVerwaltungDlg&>(d).m_nIconID;
        return IDCANCEL;
    });
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9002));
    EXPECT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(nIcon, 9002u);
    EXPECT_EQ(app->m_mapKunden["K-9"], "Neukunde");
}

TEST_F(DruckenTest, FuenfhundertMarkierteTests)
{
    std::vector<CVersuch*> a;
    for (int i = 0; i < 500; ++i)
        a.push_back(Pruefung("P-" + std::to_string(i), i % 2 ? "[VA_SIEBL:8]" : "[VA_SIEBL:8][VA_PETRO:1]"));
    Starte(a);
    view->GetListe()->selectAll();
    CPrintInfo info;
    info.m_bDirect = true;
    ASSERT_TRUE(view->OnPreparePrinting(info));
    EXPECT_EQ(info.m_nMaxPage, 750);
    view->OnEndPrinting(info);
    EXPECT_TRUE(view->m_aDruckseiten.empty());
}

TEST_F(DruckenTest, NeueAnsichtBehaeltIhreBefehle)
{
    Starte({Pruefung("P-1", "[VA_SIEBL:8]")});
    // a second view replaces the first, which goes afterwards: the commands stay connected
    CZelvoDoc doc2;
    doc2.m_aVersuche = {Pruefung("P-2", "[VA_SIEBL:8]")};
    auto neu = std::make_unique<CForm1View>(&doc2);
    ASSERT_TRUE(neu->Create());
    view = std::move(neu);
    EXPECT_TRUE(BefehlsRegister().HatHandler(ID_FILE_PRINT));
    EXPECT_TRUE(BefehlsRegister().HatHandler(ID_SPALTEN_LAYOUT_ZURUECKSETZEN));
    view.reset();
    EXPECT_FALSE(BefehlsRegister().HatHandler(ID_FILE_PRINT));
}

TEST_F(DruckenTest, VorschauMeldetSichBeimHauptfenster)
{
    // the main frame knows a preview from its begin to its end
    struct SVorschauUi : CScriptUiServices {
        std::vector<bool> aWaehrend;
        void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) override
        {
            CScriptUiServices::Seitenansicht(pOwner, drucker, zeichne);
            aWaehrend.push_back(HauptFenster()->m_bVorschau);
        }
    } vorschauUi;
    CMainFrame frame;
    Starte({Pruefung("P-1", "[VA_SIEBL:8]")});
    Waehle({0});
    SetzeUi(&vorschauUi);
    view->OnFilePrintPreview();
    SetzeUi(&*ui);
    EXPECT_EQ(vorschauUi.aWaehrend, std::vector<bool>{true});
    EXPECT_FALSE(frame.m_bVorschau);
}

TEST(DruckDienste, QtDruckdialogUndVorschau)
{
    // the Qt services run their dialogs through the modal runner: answered here
    CQtUiServices qt;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    CTestModalLaeufer laeufer;
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    EXPECT_FALSE(qt.DruckDialog(nullptr, drucker, 5));
    laeufer.Antworte([](QDialog& d) {
        QPrinter* p = static_cast<QPrintDialog&>(d).printer();
        p->setPrintRange(QPrinter::PageRange);
        p->setFromTo(2, 3);
        return IDOK;
    });
    EXPECT_TRUE(qt.DruckDialog(nullptr, drucker, 5));
    EXPECT_EQ(drucker.fromPage(), 2);
    EXPECT_EQ(drucker.toPage(), 3);
    laeufer.Antworte([](QDialog& d) {
        static_cast<QPrintDialog&>(d).printer()->setPrintRange(QPrinter::AllPages);
        return IDOK;
    });
    EXPECT_TRUE(qt.DruckDialog(nullptr, drucker, 5));
    EXPECT_EQ(drucker.fromPage(), 0); // all pages

    int nGezeichnet = 0;
    laeufer.Antworte([](QDialog& d) {
        d.findChild<QPrintPreviewWidget*>()->updatePreview();
        return IDCANCEL;
    });
    qt.Seitenansicht(nullptr, drucker, [&nGezeichnet](QPrinter* p) {
        QPainter painter(p);
        ++nGezeichnet;
    });
    EXPECT_EQ(nGezeichnet, 1);
    EXPECT_EQ(laeufer.m_aLaeufe.size(), 4u);
    EXPECT_FALSE(qt.SchliesseSeitenansicht()); // none open any more
}

// ---------------------------------------------------------------------------------------
// The preview shows every sheet as it prints: the example's tests printed to a PDF file and
// shown in Qt's preview dialog, each preview sheet compared with the printed one by where it
// has ink.

namespace
{
constexpr double kDpi = 50.8; // sheets compared at two pixels per millimetre

// Message boxes scripted; the preview is Qt's own dialog on the program's printer.
struct SQtVorschauUi : CScriptUiServices {
    CQtUiServices qt;
    void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) override
    {
        ++m_nSeitenansichten;
        qt.Seitenansicht(pOwner, drucker, zeichne);
    }
};

// Every sheet of the preview by itself, drawn from its page in the preview's scene onto a
// white picture of the given size.
std::vector<QImage> VorschauBlaetter(QPrintPreviewWidget& vorschau, QSize groesse)
{
    std::vector<QImage> bilder;
    auto* pView = vorschau.findChild<QGraphicsView*>();
    if (!pView || !pView->scene())
        return bilder;
    QList<QGraphicsItem*> seiten = pView->scene()->items();
    std::sort(seiten.begin(), seiten.end(), [](QGraphicsItem* a, QGraphicsItem* b) {
        return a->sceneBoundingRect().top() < b->sceneBoundingRect().top();
    });
    for (QGraphicsItem* pSeite : seiten) {
        // the page's box holds its shadow around the paper, equally on every side
        const QRectF b = pSeite->boundingRect();
        const QRectF papier(0, 0, b.width() + 2 * b.x(), b.height() + 2 * b.y());
        QImage bild(groesse, QImage::Format_RGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        pView->scene()->render(&p, QRectF(QPointF(), QSizeF(groesse)), pSeite->mapRectToScene(papier),
                               Qt::IgnoreAspectRatio);
        p.end();
        bilder.push_back(bild);
    }
    return bilder;
}

// The sheets of a PDF file as pictures (pdftoppm); empty when that fails.
std::vector<QImage> PdfBlaetter(const QString& pdf)
{
    std::vector<QImage> bilder;
    QTemporaryDir ordner;
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"), pdf,
                           ordner.path() + QStringLiteral("/s")}) != 0)
        return bilder;
    // named s-01.png ... with equal widths, so the names sort as the sheets
    const QStringList namen = QDir(ordner.path()).entryList({QStringLiteral("s-*.png")}, QDir::Files, QDir::Name);
    for (const QString& n : namen)
        bilder.push_back(QImage(ordner.path() + "/" + n).convertToFormat(QImage::Format_RGB32));
    return bilder;
}

// Pixels darker than the given grey inside the rectangle (clipped to the picture).
int Tinte(const QImage& bild, const QRect& r, int nGrau)
{
    const QRect k = r.intersected(bild.rect());
    int n = 0;
    for (int y = k.top(); y <= k.bottom(); ++y) {
        const QRgb* z = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        for (int x = k.left(); x <= k.right(); ++x)
            n += qGray(z[x]) < nGrau ? 1 : 0;
    }
    return n;
}

// The 5 mm squares that hold ink on one sheet where the other has none ("x,y" in mm of their
// corner), or "" when both sheets carry the same. The two renderers place a line up to a pixel
// apart and the preview smooths a hairline to light grey where the PDF renderer draws it black,
// so the other sheet is searched a little around the square and for any grey.
std::string Unterschiede(const QImage& vorschau, const QImage& druck)
{
    const int nZelle = 10, nRand = 2;
    std::string r;
    int n = 0;
    for (int y = 0; y < druck.height(); y += nZelle)
        for (int x = 0; x < druck.width(); x += nZelle) {
            const QRect q(x, y, nZelle, nZelle), umher = q.adjusted(-nRand, -nRand, nRand, nRand);
            const bool bNurDruck = Tinte(druck, q, 160) >= 4 && Tinte(vorschau, umher, 245) == 0;
            const bool bNurVorschau = Tinte(vorschau, q, 160) >= 4 && Tinte(druck, umher, 245) == 0;
            if ((bNurDruck || bNurVorschau) && ++n <= 8)
                r += " " + std::to_string(x / 2) + "," + std::to_string(y / 2) +
                     (bNurDruck ? " only printed" : " only previewed");
        }
    if (n > 8)
        r += " ... (" + std::to_string(n) + " squares)";
    return r;
}

} // namespace

TEST_F(DruckenTest, VorschauZeigtJedesBlattWieGedruckt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm missing";
    std::vector<CVersuch*> beispiel;
    ASSERT_TRUE(LadeDatenbank(beispiel, ZELVO_SOURCE_DIR "/data"));
    // the signature the example's basic data name lies in the data folder, as in the example's
    ASSERT_TRUE(ErzeugeOrdner(Pfad("unterschriften")));
    ASSERT_TRUE(KopiereDatei(ZELVO_SOURCE_DIR "/data/unterschriften/krueger.bmp", Pfad("unterschriften/krueger.bmp")));
    Starte(beispiel);
    ASSERT_EQ(view->GetAnzahlZeilen(), 12);
    SQtVorschauUi vorschauUi;
    SetzeUi(&vorschauUi);
    struct SFall {
        const char* name;
        std::initializer_list<int> zeilen;
        size_t nBlaetter;
    };
    // all twelve tests (the sand equivalent of 024 on a page C of its own, the particle density
    // of the armourstone tests 022 and 027 on a page A each), and a test of two sheets alone
    for (const SFall& f : {SFall{"all", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 24}, SFall{"one", {1}, 2}}) {
        SCOPED_TRACE(f.name);
        Waehle(f.zeilen);
        view->OnFilePrintDirect();
        const std::vector<QImage> druck = PdfBlaetter(pdf);
        ASSERT_EQ(druck.size(), f.nBlaetter);
        std::vector<QImage> vorschau;
        CTestModalLaeufer laeufer;
        laeufer.Antworte([&](QDialog& d) {
            auto* pVorschau = d.findChild<QPrintPreviewWidget*>();
            pVorschau->updatePreview();
            vorschau = VorschauBlaetter(*pVorschau, druck[0].size());
            return IDCANCEL;
        });
        view->OnFilePrintPreview();
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
        if (const char* bilder = std::getenv("ZELVO_BILDER")) {
            for (size_t i = 0; i < vorschau.size() && QDir().mkpath(QString::fromLocal8Bit(bilder)); ++i) {
                const QString name =
                    QString::fromLocal8Bit(bilder) + QStringLiteral("/vorschau_%1_%2_").arg(f.name).arg(i + 1);
                vorschau[i].save(name + QStringLiteral("vorschau.png"));
                druck[i].save(name + QStringLiteral("druck.png"));
            }
        }
        ASSERT_EQ(vorschau.size(), druck.size());
        for (size_t i = 0; i < druck.size(); ++i)
            EXPECT_EQ(Unterschiede(vorschau[i], druck[i]), "") << "sheet " << i + 1;
        QFile::remove(pdf);
    }
    SetzeUi(&*ui);
}

// Where no window manager maximises it, the preview still covers the screen's free area.
TEST(VorschauFenster, OeffnetUeberDenFreienBildschirm)
{
    CQtUiServices qt;
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setOutputFormat(QPrinter::PdfFormat);
    CTestModalLaeufer laeufer;
    QRect geometrie;
    laeufer.Antworte([&geometrie](QDialog& d) {
        geometrie = d.geometry();
        return IDCANCEL;
    });
    qt.Seitenansicht(nullptr, drucker, [](QPrinter* p) { QPainter painter(p); });
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(geometrie, QGuiApplication::primaryScreen()->availableGeometry());
}
