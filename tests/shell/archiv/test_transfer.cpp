// Export and import through the commands of the main view on temporary data folders: the
// picker, the file, the counts, the remembered folder, failures and a folder with umlauts.
#include "test_archiv_hilfe.h"

#include "records/Kunden.h"
#include "records/StrHelfer.h"
#include "shell/archiv/ArchivBefehle.h"

#include <QDir>
#include <algorithm>
#include <filesystem>
#include <set>

using namespace archivtest;

namespace
{
// Drives the export and import commands through the command register, with the picker replaced by
// a list of prepared paths in ui->m_aPfade. A test fills a store with Starte(), selects rows,
// pushes a path and runs 9103 for export or 9102 for import. What happened is then read back from
// three places: message boxes in ui->m_aBoxen, picker calls in ui->m_aPicker and the import result
// dialog in laeufer. The path has to be pushed before the command runs, because a picker without
// one counts as cancelled.
class TransferTest : public CViewTest
{
protected:
    // Exports the rows to the path; the picker answers with it.
    void Exportiere(std::initializer_list<int> zeilen, const std::string& pfad)
    {
        Markiere(zeilen);
        ui->m_aPfade.push_back(pfad);
        // A failed ASSERT in a helper leaves only the helper, so the calling test goes on with its
        // own checks.
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(9103));
    }
    void Importiere(const std::string& pfad)
    {
        ui->m_aPfade.push_back(pfad);
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(9102));
    }
    // Counts the places where teil occurs in text. The search resumes one character after each
    // hit, so overlapping hits count too: "aa" in "aaa" gives 2.
    static int Anzahl(const std::string& text, const std::string& teil)
    {
        int n = 0;
        for (size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1))
            ++n;
        return n;
    }
};
} // namespace

TEST_F(TransferTest, ExportUndImportHinUndZurueck)
{
    Starte(Bestand());
    // rows 1, 2, 4 selected; row 0 focused only
    Markiere({1, 2, 4});
    // The focus sits on an unselected row, so the check below that number 0 is absent from the
    // file proves that export follows the selection and not the focus.
    view->GetListe()->SetFokusZeile(0);
    ui->m_aPfade.push_back(Pfad("transfer/export")); // the picker adds ".xml"
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9103));

    ASSERT_EQ(ui->m_aPicker.size(), 1u);
    EXPECT_FALSE(ui->m_aPicker[0].bOeffnen);
    EXPECT_EQ(ui->m_aPicker[0].titel, "Bitte Dateinamen für Ex-/Importdatei angeben");
    EXPECT_EQ(ui->m_aPicker[0].filter, "Ex-/Importdateien (*.xml)|*.xml||");
    EXPECT_EQ(ui->m_aPicker[0].endung, "xml");
    EXPECT_TRUE(ui->m_aPicker[0].bUeberschreibenFragen);
    // Nothing is remembered yet, so the picker gets the default folder with a trailing slash.
    // After the export the remembered folder is used, and that one has no slash.
    EXPECT_EQ(ui->m_aPicker[0].startPfad, Pfad("transfer") + "/");
    EXPECT_TRUE(OrdnerExistiert(Pfad("transfer")));

    const std::string pfad = Pfad("transfer/export.xml");
    const std::string datei = Lies(pfad);
    // 47 is the 43 characters of the XML declaration plus two CR LF pairs.
    EXPECT_EQ(datei.substr(0, 47), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n");
    // The creation time is compared as a literal, so this check depends on the test clock standing
    // still. ORIGINAL_DATEI must hold the full path including the ending that was added after the
    // picker.
    EXPECT_NE(datei.find("<ZELVO_TRANSFER version=\"0.0.1\">\r\n<ERSTELLUNGSZEITPUNKT>240315103045</ERSTELLUNGSZEITPUNKT>\r\n"
                         "<ORIGINAL_DATEI>" + pfad + "</ORIGINAL_DATEI>\r\n<PRUEFUNGSLISTE>\r\n"),
              std::string::npos);
    // The blank after the tag name matters: without it the PRUEFUNGSLISTE tag would match as well.
    EXPECT_EQ(Anzahl(datei, "<PRUEFUNG "), 3);
    // in list order
    const size_t a = datei.find("NR=\"" + Nummern()[1] + "\"");
    const size_t b = datei.find("NR=\"" + Nummern()[2] + "\"");
    const size_t c = datei.find("NR=\"" + Nummern()[4] + "\"");
    EXPECT_TRUE(a < b && b < c);
    EXPECT_EQ(datei.find("NR=\"" + Nummern()[0] + "\""), std::string::npos);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Export");
    EXPECT_EQ(ui->m_aBoxen[0].text, "Export wurde durchgeführt.\nAnzahl der exportierten Datensätze: 3");
    EXPECT_EQ(ui->m_aBoxen[0].icon, 0u);
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
    // Only the folder is remembered, without the file name. The "-" is the default that comes back
    // while no value is stored.
    EXPECT_EQ(app->GetProfileString("Statistik", "Pfad", "-"), Pfad("transfer"));
    EXPECT_EQ(Nummern().size(), 5u); // the exported tests stay

    // into the same store: nothing new
    Importiere(pfad);
    EXPECT_EQ(laeufer.m_aDialoge.back(), "Import durchgeführt");
    EXPECT_EQ(laeufer.m_aIcons.back(), 9102u);
    EXPECT_EQ(laeufer.m_nImportiert, 0);
    EXPECT_EQ(laeufer.m_nNichtImportiert, 3);
    EXPECT_TRUE(ui->m_aPicker[1].bOeffnen);
    EXPECT_EQ(ui->m_aPicker[1].titel, "Bitte Ex-/Importdatei auswählen");
    EXPECT_TRUE(ui->m_aPicker[1].endung.empty());
    EXPECT_EQ(ui->m_aPicker[1].startPfad, Pfad("transfer"));
    // Numbers and fields are copied as strings here, because Starte() below puts another store in
    // place and the rows can no longer be read from the view.
    const std::vector<std::string> exportiert = {Nummern()[1], Nummern()[2], Nummern()[4]};
    std::vector<std::vector<std::string>> felder;
    for (int z : {1, 2, 4})
        felder.push_back(Felder(*view->GetVersuch(z)));

    // into another plant's store: 3 taken in, ids kept, in the list's order (column 0 ascending)
    std::vector<std::unique_ptr<CVersuch>> anderer;
    anderer.push_back(Pruefung("9-9-240101000000", "W2-001", "20240101"));
    // This record shares its number with an exported one but has its own id. All three records
    // must still come in, which shows that duplicates are recognised by id and not by number.
    anderer.push_back(Pruefung("9-9-240101000001", Nummern()[2], "20240101")); // same number, other id
    Starte(std::move(anderer));
    Importiere(pfad);
    EXPECT_EQ(laeufer.m_nImportiert, 3);
    EXPECT_EQ(laeufer.m_nNichtImportiert, 0);
    ASSERT_EQ(Nummern().size(), 5u);
    {
        const std::vector<std::string> nummern = Nummern();
        EXPECT_TRUE(std::is_sorted(nummern.begin(), nummern.end()));
    }
    // Finds a row by the id in field 0, part 0, and returns -1 if there is none. Searching by
    // number would be ambiguous, since one number now occurs twice, and the import has sorted the
    // rows into new places.
    auto zeileMit = [&](const std::string& id) {
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            if (view->GetVersuch(z)->GetFeldTeil(0, 0) == id)
                return z;
        return -1;
    };
    for (int k = 0; k < 3; ++k) {
        // Field 0 holds several parts separated by '|', and the id is the text before the first
        // one.
        const int z = zeileMit(felder[size_t(k)][0].substr(0, felder[size_t(k)][0].find('|')));
        // Must stop the test on -1, because z is used as an index right after.
        ASSERT_GE(z, 0) << k;
        EXPECT_EQ(Nummern()[size_t(z)], exportiert[size_t(k)]) << k;
        EXPECT_EQ(Felder(*view->GetVersuch(z)), felder[size_t(k)]) << k;
    }
    // Entry 2 stems from row 4 of the first store, whose texts are the hard ones for a round trip:
    // a trailing blank, umlauts, and the XML characters &, <, > and quotes.
    const int zLetzter = zeileMit(felder[2][0].substr(0, felder[2][0].find('|')));
    ASSERT_GE(zLetzter, 0);
    EXPECT_EQ(view->GetVersuch(zLetzter)->GetFeld(21), "Bemerkung mit Blank am Ende ");
    EXPECT_EQ(view->GetVersuch(zLetzter)->GetFeldTeil(1, 20), "Müller & Söhne <Nord> \"A\" 'B'");
    // An import also has to enter the new ids and customers in the maps of the application, not
    // just add rows to the list.
    EXPECT_EQ(app->m_mapVersuchIDs.count(view->GetVersuch(zLetzter)->GetFeldTeil(0, 0)), 1u);
    EXPECT_EQ(app->m_mapKunden.count("K-" + exportiert[0]), 1u);
    // the import is not saved; the next save writes it, and the customers reach kunden.dat
    EXPECT_EQ(GespeicherteNummern().size(), 0u);
    ASSERT_TRUE(view->Speichern());
    EXPECT_EQ(GespeicherteNummern().size(), 5u);
    ASSERT_TRUE(SchreibeKundenDatei(KundenDateiPfad(), app->m_mapKunden));
    EXPECT_NE(Lies(Pfad("kunden.dat")).find("K-" + exportiert[0]), std::string::npos);

    // again: nothing
    Importiere(pfad);
    EXPECT_EQ(laeufer.m_nImportiert, 0);
    EXPECT_EQ(laeufer.m_nNichtImportiert, 3);
    EXPECT_EQ(Nummern().size(), 5u);
}

TEST_F(TransferTest, ExportOhneAuswahlUndAbbruch)
{
    Starte(Bestand());
    Markiere({});
    BefehlsRegister().AktualisiereZustaende();
    EXPECT_FALSE(BefehlsRegister().Action(9103)->isEnabled());
    for (UINT nID : {9101u, 9104u, 9102u})
        EXPECT_TRUE(BefehlsRegister().Action(nID)->isEnabled()) << nID;
    // Calls the handler directly because the command is disabled at this point. The handler checks
    // the selection itself and must give up before it opens a picker.
    view->OnExportieren();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Es muss mindestens ein Eintrag ausgewählt sein!");
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Export");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
    EXPECT_TRUE(ui->m_aPicker.empty());

    Markiere({0});
    BefehlsRegister().AktualisiereZustaende();
    EXPECT_TRUE(BefehlsRegister().Action(9103)->isEnabled());
    // No path was pushed, so the picker returns as cancelled. The command still counts as
    // executed, but adds no message and writes no file.
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9103)); // picker cancelled
    EXPECT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_TRUE(DateienImOrdner(Pfad("transfer")).empty());
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9102)); // picker cancelled
    EXPECT_TRUE(laeufer.m_aDialoge.empty());
}

TEST_F(TransferTest, ExportfehlerWirdGemeldetUndDieAlteDateiBleibt)
{
    Starte(Bestand());
    // The folder "fehlt" is not there, so the file cannot be written. The message must name the
    // path, and the failed folder must not be remembered.
    Exportiere({0}, Pfad("fehlt/export.xml"));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Export");
    EXPECT_NE(ui->m_aBoxen[0].text.find(Pfad("fehlt/export.xml")), std::string::npos);
    EXPECT_EQ(ui->m_aBoxen[0].text.find("durchgeführt"), std::string::npos);
    EXPECT_EQ(app->GetProfileString("Statistik", "Pfad", "-"), "-");

    // replacing a file: the new one stands complete, never a torn one
    ASSERT_TRUE(SchreibeDatei(Pfad("transfer/alt.xml"), "alte Datei"));
    Exportiere({0, 1}, Pfad("transfer/alt.xml"));
    EXPECT_EQ(Anzahl(Lies(Pfad("transfer/alt.xml")), "<PRUEFUNG "), 2);
    // Exactly one file may remain, so replacing must not leave a temporary file behind.
    EXPECT_EQ(DateienImOrdner(Pfad("transfer")), (std::vector<std::string>{"alt.xml"}));
}

TEST_F(TransferTest, SchlechteDateienBeimImport)
{
    Starte(Bestand());
    ErzeugeOrdner(Pfad("transfer"));
    struct SFall {
        const char* datei;
        std::string inhalt;
        const char* meldung;
    };
    // The cases fail one stage after another: text that does not parse, a wrong root element, a
    // right root without the list. The last content starts with a zero byte, so its length is
    // passed explicitly; otherwise the string would end before its first character.
    const std::vector<SFall> faelle = {
        {"abgeschnitten.xml", "<ZELVO_TRANSFER><PRUEFUNGSLISTE><PRUEFUNG ID=\"x\">\n00~x\n", "xml.SetDoc() Error"},
        {"archiv.xml", "<ZELVO_ARCHIV><PRUEFUNGSLISTE/></ZELVO_ARCHIV>", "xml.FindElem(''ZELVO_TRANSFER'') Error"},
        {"ohneliste.xml", "<ZELVO_TRANSFER><ORIGINAL_DATEI/></ZELVO_TRANSFER>",
         "xml.FindChildElem(''PRUEFUNGSLISTE'') Error"},
        {"muell.xml", std::string("\x00\x01\xfe\xff<\x80>", 8), "xml.SetDoc() Error"},
    };
    for (const SFall& f : faelle) {
        // Emptied for each case, so that the count of 1 below refers to this file alone.
        ui->m_aBoxen.clear();
        ASSERT_TRUE(SchreibeDatei(Pfad("transfer/") + f.datei, f.inhalt));
        Importiere(Pfad("transfer/") + f.datei);
        ASSERT_EQ(ui->m_aBoxen.size(), 1u) << f.datei;
        EXPECT_EQ(ui->m_aBoxen[0].text, f.meldung) << f.datei;
        EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
        // The wait display has to be taken down on the error path too.
        EXPECT_FALSE(ui->m_bBitteWarten);
    }
    // a file that cannot be read is named
    ui->m_aBoxen.clear();
    Importiere(Pfad("transfer/gibtsnicht.xml"));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    // A file that cannot be read gives the error icon, while readable files with bad content give
    // the exclamation icon.
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_NE(ui->m_aBoxen[0].text.find(Pfad("transfer/gibtsnicht.xml")), std::string::npos);
    EXPECT_TRUE(laeufer.m_aDialoge.empty());
    EXPECT_EQ(Nummern().size(), 5u);
}

TEST_F(TransferTest, ZwanzigtausendPruefungenMitDoppeltenIds)
{
    Starte({});
    std::string datei = "<ZELVO_TRANSFER><PRUEFUNGSLISTE>\r\n";
    for (int i = 0; i < 20000; ++i) {
        // i runs to 19999, and 19999 % 19999 is 0, so the last record carries the id 1-2-0 again.
        const std::string id = "1-2-" + std::to_string(i % 19999); // the last repeats the first
        datei += "<PRUEFUNG ID=\"" + id + "\">\r\n00~" + id + "\r\n01~N" + std::to_string(i) + "\r\n</PRUEFUNG>\r\n";
    }
    datei += "</PRUEFUNGSLISTE></ZELVO_TRANSFER>\r\n";
    ASSERT_TRUE(SchreibeDatei(Pfad("gross.xml"), datei));
    Importiere(Pfad("gross.xml"));
    EXPECT_EQ(laeufer.m_nImportiert, 19999);
    EXPECT_EQ(laeufer.m_nNichtImportiert, 1);
    ASSERT_EQ(view->GetAnzahlZeilen(), 19999);
    // The rows stand in reverse file order, with the last accepted record on top. N0 at the
    // bottom, and no N19999 on top, shows that the first record of a repeated id wins.
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(1), "N19998");
    EXPECT_EQ(view->GetVersuch(19998)->GetFeld(1), "N0");
}

TEST_F(TransferTest, OrdnerMitUmlauten)
{
    Starte(Bestand());
    const std::string umlaut = Pfad("Prüfungen");
    ASSERT_TRUE(ErzeugeOrdner(umlaut));
    Exportiere({0, 1}, PfadVerbinden(umlaut, "export.xml"));
    // Asks Qt with a UTF-16 literal, so the folder name on disk must really contain the umlaut and
    // not its encoded bytes.
    EXPECT_TRUE(QDir(ordner.path()).exists(QStringLiteral(u"Prüfungen/export.xml")));
    EXPECT_EQ(app->GetProfileString("Statistik", "Pfad", "-"), umlaut);
    EXPECT_NE(Lies(PfadVerbinden(umlaut, "export.xml")).find("<ORIGINAL_DATEI>" + umlaut + "/export.xml<"),
              std::string::npos);

    // An empty store, so that both exported records count as new.
    Starte({});
    Importiere(PfadVerbinden(umlaut, "export.xml"));
    EXPECT_EQ(laeufer.m_nImportiert, 2);
    // the picker starts in the remembered folder
    EXPECT_EQ(ui->m_aPicker.back().startPfad, umlaut);
    std::filesystem::remove_all(std::filesystem::path(ordner.path().toStdString()) / "Prüfungen");
}

TEST_F(TransferTest, WaehrendDasSiebprogrammLaeuftVerweigertJederBefehl)
{
    Starte(Bestand());
    // With a row selected, the export cannot be refused for lack of a selection, so the message
    // must come from the running program.
    Markiere({0});
    app->m_bSiebprogrammAktiv = 1;
    for (UINT nID : {9101u, 9104u, 9102u, 9103u}) {
        ui->m_aBoxen.clear();
        // True although the command refuses: the result says that the command was carried out, not
        // that it did its work.
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(nID)) << nID;
        ASSERT_EQ(ui->m_aBoxen.size(), 1u) << nID;
        EXPECT_EQ(ui->m_aBoxen[0].text, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!");
    }
    EXPECT_TRUE(ui->m_aPicker.empty());
    EXPECT_TRUE(laeufer.m_aDialoge.empty());
    app->m_bSiebprogrammAktiv = 0;
}

TEST_F(TransferTest, EinzelnerDatensatztextAlsOberzeile)
{
    Starte(Bestand());
    // Takes one bare record without any XML around it, as lines of field number, '~' and text. The
    // record becomes row 0, and its id and number are entered in the maps.
    EXPECT_TRUE(view->LeseVersuchAusText("\r\n00~1-2-neu\r\n01~NEU-1|||||||||||20240101\r\n18~a;b;c\r\n"));
    ASSERT_EQ(Nummern().size(), 6u);
    EXPECT_EQ(Nummern()[0], "NEU-1");
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(18), "a;b;c");
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-neu"), 1u);
    EXPECT_EQ(app->m_mapPruefnummern.count("NEU-1"), 1u);
}

TEST_F(TransferTest, FuenfzigtausendPruefungenGeloeschteIdsUndMegabyteFelder)
{
    Starte(Bestand());
    // 2024-003 is deleted from the store: a file naming its id brings it back, once
    std::vector<int> weg;
    // The rows are collected first and deleted in one call, so the row numbers stay valid during
    // the scan.
    for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
        if (view->GetVersuch(z)->GetFeldTeil(1, 0) == "2024-003")
            weg.push_back(z);
    view->LoescheZeilen(weg);
    // 1048576 characters plus six more, among them '~', which also separates field number and text
    // in a record, and a trailing blank that must survive.
    const std::string megabyte = std::string(size_t(1) << 20, 'x') + ";{}~$ ";
    std::string datei = "<ZELVO_TRANSFER><PRUEFUNGSLISTE>\r\n";
    for (int i = 0; i < 50000; ++i) {
        // i from 49990 to 49999 yields 7-7-0 to 7-7-9 again. Records 0 and 1 get other ids below,
        // so 7-7-0 and 7-7-1 first appear at 49990 and 49991 and are new. Only the last eight are
        // real repeats.
        std::string id = "7-7-" + std::to_string(i % 49990); // ten ids twice
        if (i == 0)
            id = "1-2-240303080000"; // the deleted test
        if (i == 1)
            id = "1-2-240301080000"; // a test of the store
        datei += "<PRUEFUNG ID=\"" + id + "\">\r\n00~" + id + "\r\n01~N" + std::to_string(i) + "\r\n";
        // Both records are accepted: 2 is the first with its id, and so is 49991.
        if (i == 2 || i == 49991)
            datei += "21~" + megabyte + "\r\n";
        datei += "</PRUEFUNG>\r\n";
    }
    datei += "</PRUEFUNGSLISTE></ZELVO_TRANSFER>\r\n";
    ASSERT_TRUE(SchreibeDatei(Pfad("gross.xml"), datei));
    Importiere(Pfad("gross.xml"));
    // the known test and the second of each repeated id are skipped
    EXPECT_EQ(laeufer.m_nImportiert, 49991);
    // Eight repeated ids plus record 1, which the store already has, make 9, and 50000 - 9 =
    // 49991.
    EXPECT_EQ(laeufer.m_nNichtImportiert, 9);
    ASSERT_EQ(view->GetAnzahlZeilen(), 4 + 49991);
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(1), "N49991");
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(21), megabyte);
    // In reverse file order the accepted records run 49991 down to 2, then 0, because record 1 was
    // skipped. Record 2 is therefore in row 49989 and record 0 in row 49990, followed by the four
    // old rows.
    EXPECT_EQ(view->GetVersuch(49989)->GetFeld(21), megabyte);
    EXPECT_EQ(view->GetVersuch(49990)->GetFeld(1), "N0");
    // saved and read back: one test per id, the long fields whole
    ASSERT_TRUE(view->Speichern());
    std::vector<CVersuch*> a;
    // The loaded records belong to the caller, and the loop below deletes each one after checking
    // it.
    ASSERT_TRUE(LadeDatenbank(a, ordner.path().toStdString()));
    std::set<std::string> ids;
    int nLang = 0;
    for (CVersuch* p : a) {
        // insert().second is false for an id seen before. EXPECT instead of ASSERT keeps the loop
        // going, so the remaining records are still deleted.
        EXPECT_TRUE(ids.insert(p->GetFeldTeil(0, 0)).second) << p->GetFeldTeil(0, 0);
        nLang += p->GetFeld(21) == megabyte;
        delete p;
    }
    EXPECT_EQ(ids.size(), size_t(4 + 49991));
    EXPECT_EQ(nLang, 2);
}
