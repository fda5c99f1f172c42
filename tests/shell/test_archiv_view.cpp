// The archive and dearchive commands of the main view on a temporary data folder: the store
// changes in memory, data.db follows with the next save, the files come and go, the logs.
#include "test_archiv_hilfe.h"

#include "shell/Archiv.h"
#include "records/StrHelfer.h"
#include "shell/ArchivBefehle.h"

#include <algorithm>
#include <filesystem>

using namespace archivtest;

namespace
{
// Runs the archive command 9101 and the dearchive command 9104 through the command register and
// checks what they leave behind. A test starts with a stock of records from Starte, sets fnDialog
// to the months to pick and then executes a command. The laeufer answers the dialogs and records
// what was offered, the titles, the logs and the hint flag, while message boxes land in ui. The
// results are then compared in three places: the rows in memory, data.db and the files in the
// archive folder. The laeufer's lists of titles and logs grow over several commands, so a test
// clears them or counts on.
class ArchivViewTest : public CViewTest
{
};
} // namespace

TEST_F(ArchivViewTest, ArchivierenUndDearchivierenUeberDieBefehle)
{
    Starte(Bestand());
    // Saving first gives data.db a known content, against which the archive command can be shown
    // not to write it.
    ASSERT_TRUE(view->Speichern());
    std::string dbVorher;
    ASSERT_TRUE(LeseDatei(Pfad("data.db"), dbVorher));
    std::vector<std::vector<std::string>> vorher;
    // The records come back through a load, which passes field 18 through SetFeld, so the expected
    // texts take the same path; raw fields could differ without any loss.
    for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
        if (ArchivMonat(*view->GetVersuch(z)) == "202403")
            vorher.push_back(FelderNachLaden(*view->GetVersuch(z)));
    ASSERT_EQ(vorher.size(), 2u);

    // Entries are offered as key|count, a year before its months: 2024|3 is the sum of 202403|2
    // and 202404|1. Picking the month key leaves the April test in the list.
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    // 1997 is never offered
    EXPECT_EQ(laeufer.m_aAngeboten, (std::vector<std::string>{"2023|1", "202312|1", "2024|3", "202403|2", "202404|1"}));
    EXPECT_EQ(laeufer.m_aDialoge, (std::vector<std::string>{"Archivieren", "Archivierungsprotokoll"}));
    EXPECT_EQ(laeufer.m_aIcons, (std::vector<UINT>{9101, 0}));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | ja\r\n"), std::string::npos);
    EXPECT_FALSE(laeufer.m_bHinweis);

    // rows and ids gone, numbers still taken; data.db unchanged until the next save
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-240301080000"), 0u);
    EXPECT_EQ(app->m_mapPruefnummern.count("2024-001"), 1u);
    EXPECT_EQ(Lies(Pfad("data.db")), dbVorher);
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_TRUE(ui->m_aBoxen.empty());
    ASSERT_TRUE(view->Speichern());
    EXPECT_EQ(GespeicherteNummern(), Nummern());

    // dearchive: back in the list's order (column 0 ascending), the same record texts, the
    // file goes after the save
    laeufer.m_aDialoge.clear();
    // Without clearing, the titles and logs of the archive run would stand before the new ones.
    // m_aAngeboten needs no clearing, as it holds just the latest offer.
    laeufer.m_aProtokolle.clear();
    laeufer.m_aIcons.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    // The dearchive dialog offers bare month keys, without a count of tests.
    EXPECT_EQ(laeufer.m_aAngeboten, (std::vector<std::string>{"202403"}));
    EXPECT_EQ(laeufer.m_aDialoge, (std::vector<std::string>{"Dearchivieren", "Dearchivierungsprotokoll"}));
    EXPECT_EQ(laeufer.m_aIcons, (std::vector<UINT>{9104, 9101}));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    // The first number counts the tests taken back, the second those skipped because they were
    // already in memory.
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | 2               | 0\r\n"), std::string::npos);
    EXPECT_EQ(Nummern().size(), 5u);
    {
        // One local copy, so that begin and end belong to the same vector.
        const std::vector<std::string> nummern = Nummern();
        EXPECT_TRUE(std::is_sorted(nummern.begin(), nummern.end()));
    }
    for (const auto& f : vorher) {
        // Exactly one match is required: 0 would mean a record was lost or changed on its way
        // through the XML, 2 that it was added twice.
        int n = 0;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            n += Felder(*view->GetVersuch(z)) == f;
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-240301080000"), 1u);
    // The key is "K-" plus the test number, as Pruefung fills field 1 item 19.
    EXPECT_EQ(app->m_mapKunden.count("K-2024-001"), 1u);
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_EQ(GespeicherteNummern(), Nummern()); // dearchiving saves
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(ArchivViewTest, ZweimalArchivierenGibtDenHinweis)
{
    Starte(Bestand());
    // The upper-case name must count as the March file even where the file system distinguishes
    // case, and its content is no archive at all: the name alone blocks the month.
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/ARCH_202403.XML"), "von Windows kopiert"));
    // The year key covers March and April, which are decided separately: March is refused, April
    // goes through.
    laeufer.fnDialog = Waehle({"2024"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | NEIN, siehe 1) unten\r\n"), std::string::npos);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 04/2024    | ja\r\n"), std::string::npos);
    EXPECT_TRUE(laeufer.m_bHinweis);
    // Only 2024-002, the April test, has left; a refused month keeps its tests in memory.
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-001", "2024-003"}));
    EXPECT_EQ(Lies(Pfad("archiv/ARCH_202403.XML")), "von Windows kopiert");
}

TEST_F(ArchivViewTest, ArchivordnerFehlt)
{
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("gibtsnicht"));
    laeufer.fnDialog = Waehle({"202312"});
    // The command returns true although nothing could be written; the failure shows in the log,
    // and the tests must stay in the list because no file holds them.
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 12/2023    | NEIN, I/O-Fehler\r\n"), std::string::npos);
    EXPECT_EQ(Nummern().size(), 5u);

    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Archivierung");
    EXPECT_EQ(ui->m_aBoxen[0].text, "Keine Archivdateien im Ordner gefunden: '" + Pfad("gibtsnicht") + "' !");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONEXCLAMATION);
}

TEST_F(ArchivViewTest, WindowsPfadImProfilUndOrdnerMitUmlaut)
{
    const std::string umlaut = Pfad("Qualität");
    ASSERT_TRUE(ErzeugeOrdner(umlaut));
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(umlaut, "archiv")));
    // as a Windows installation stores it
    std::string windows = PfadVerbinden(umlaut, "archiv");
    StrReplace(windows, "/", "\\");
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", windows);
    // The stored backslashes must come back as forward slashes, or the folder would not be found
    // on other platforms.
    EXPECT_EQ(ArchivOrdner(), PfadVerbinden(umlaut, "archiv"));
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(Nummern().size(), 4u);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    EXPECT_EQ(Nummern().size(), 5u);
    // An empty result shows that the file was written to, read from and removed in the folder with
    // the umlaut.
    EXPECT_TRUE(FindeArchivMonate(PfadVerbinden(umlaut, "archiv")).empty());
    std::filesystem::remove_all(umlaut);
}

TEST_F(ArchivViewTest, FehlgeschlagenesSpeichernLaesstDieArchivdatei)
{
    Starte(Bestand());
    // Sets the archive folder explicitly, so that the later change of the data path affects the
    // saving and not the search for archive files.
    app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_TRUE(DateiExistiert(Pfad("archiv/arch_202404.xml")));

    // A folder that does not exist makes the save after dearchiving fail.
    app->m_einstellungen.m_strDatenpfad = Pfad("fehlt");
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("nicht gespeichert"), std::string::npos);
    // The file may go only after a successful save; until then it is the only copy on disk, as the
    // tests taken back exist just in memory.
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202404.xml")));
    EXPECT_EQ(Nummern().size(), 5u);

    // the next dearchive finds the tests in memory, skips them and removes the file once saved
    app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
    laeufer.m_aProtokolle.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 04/2024    | 0               | 1\r\n"), std::string::npos);
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202404.xml")));
    EXPECT_EQ(Nummern().size(), 5u);
}

TEST_F(ArchivViewTest, KaputteArchivdateienBleibenUndWerdenGemeldet)
{
    Starte(Bestand());
    // Three files fail at successive stages: XML that is not closed, a wrong root element, and the
    // right root without the list of tests.
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202401.xml"), "<ZELVO_ARCHIV><PRUEFUNGSLISTE>"));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202402.xml"), "<ZELVO_TRANSFER><PRUEFUNGSLISTE/></ZELVO_TRANSFER>"));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202405.xml"), "<ZELVO_ARCHIV><X/></ZELVO_ARCHIV>"));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("archiv/arch_202406.xml"))); // a folder cannot be read as a file
    laeufer.fnDialog = Waehle({"2024"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    // The boxes come in month order, January, February, May. The folder named like the June file
    // adds none here, so it is tried with a direct call below.
    ASSERT_EQ(ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "xml.SetDoc() Error");
    EXPECT_EQ(ui->m_aBoxen[1].text, "xml.FindElem(''ZELVO_ARCHIV'') Error");
    EXPECT_EQ(ui->m_aBoxen[2].text, "xml.FindChildElem(''PRUEFUNGSLISTE'') Error");
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202401.xml")));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202405.xml")));
    EXPECT_EQ(Nummern().size(), 5u);

    // an archive file that cannot be read is named in an error box and kept
    std::vector<std::string> aErgebnis;
    view->DearchiviereMonat("202406", aErgebnis);
    EXPECT_TRUE(aErgebnis.empty());
    ASSERT_EQ(ui->m_aBoxen.size(), 4u);
    EXPECT_EQ(ui->m_aBoxen[3].icon, MB_ICONERROR);
    EXPECT_NE(ui->m_aBoxen[3].text.find(Pfad("archiv/arch_202406.xml")), std::string::npos);
}

TEST_F(ArchivViewTest, FokussierteZeileUndBemerkungszeileWerdenArchiviert)
{
    Starte(Bestand());
    Markiere({2, 3}); // 2024-001 and 2024-002
    // The remark row points at 2024-001, which is about to go. It must be reset to -1, since index
    // 2 belongs to 2024-002 afterwards.
    g_nBemerkungZeile = 2;
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(g_nBemerkungZeile, -1);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    // Rows 2 and 4 are removed, so the selected 2024-002 moves from row 3 to row 2 and the
    // selection has to follow it.
    EXPECT_EQ(view->GetAusgewaehlteZeilen(), (std::vector<int>{2})); // 2024-002 stays selected
    // The status text follows the selection by a timer; reading it before the timer has run out
    // could give the old count.
    EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
    EXPECT_EQ(view->GetStatusText().substr(0, 11), "Markiert: 1");
    QWidget* pListe = view->GetListe();
    pListe->grab(); // paints every row that is left
}

TEST_F(ArchivViewTest, NichtsZuArchivieren)
{
    std::vector<std::unique_ptr<CVersuch>> a;
    a.push_back(Pruefung("x", "alt", "19970101"));
    Starte(std::move(a));
    // The only test is from 1997, so there is no month to offer and not even the dialog opens.
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_TRUE(laeufer.m_aDialoge.empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());
    // cancelled: nothing happens, no log
    Starte(Bestand());
    // fnDialog is not set in this test, so no month is picked.
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(laeufer.m_aDialoge, (std::vector<std::string>{"Archivieren"}));
    EXPECT_EQ(Nummern().size(), 5u);
}

// The example data folder: the archive dialog offers its months; archiving one twice and
// dearchiving give both logs. With ZELVO_BILDER set to a folder the dialogs are saved there.
TEST_F(ArchivViewTest, BeispieldatenDialogeUndProtokolle)
{
    std::vector<CVersuch*> a;
    ASSERT_TRUE(LadeDatenbank(a, std::string(ZELVO_SOURCE_DIR) + "/data"));
    // LadeDatenbank hands out raw pointers; they are wrapped here and then passed on to Starte
    // with their ownership.
    std::vector<std::unique_ptr<CVersuch>> versuche;
    for (CVersuch* p : a)
        versuche.emplace_back(p);
    Starte(std::move(versuche));
    const char* bilder = std::getenv("ZELVO_BILDER");
    auto bild = [bilder](CDialog& dlg, const char* name) {
        if (!bilder)
            return;
        // The dialog is shown and its pending events are handled first, so that the picture has
        // the final layout.
        dlg.show();
        QCoreApplication::processEvents();
        dlg.grab().save(QString::fromLocal8Bit(bilder) + "/" + name + ".png");
    };
    // Counts the dialogs over all three commands, two for each: 0, 2 and 4 are the selections, 1,
    // 3 and 5 the logs that follow them.
    int nLauf = 0;
    laeufer.fnDialog = [&](CDialog& dlg) {
        static const char* namen[] = {"beispiel_archivieren", "beispiel_archivprotokoll", "beispiel_archivieren2",
                                      "beispiel_archivprotokoll_hinweis", "beispiel_dearchivieren",
                                      "beispiel_dearchivprotokoll"};
        if (nLauf == 0) // March, then the whole year for archive and dearchive
            Waehle({"202403"})(dlg);
        else if (nLauf == 2 || nLauf == 4)
            Waehle({"2024"})(dlg);
        // The index is capped at the last of the six names, so an unexpected further dialog cannot
        // read past the array.
        bild(dlg, namen[std::min(nLauf, 5)]);
        ++nLauf;
        return int(IDOK);
    };
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(laeufer.m_aAngeboten,
              (std::vector<std::string>{"2024|6", "202403|2", "202404|2", "202405|1", "202406|1"}));
    // The folder holds 7 tests, of which 6 are offered; the two of March are gone.
    EXPECT_EQ(view->GetAnzahlZeilen(), 5);
    // April finds a file of its month already there
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202404.xml"), Lies(Pfad("archiv/arch_202403.xml"))));
    // March has no tests left and April is refused because of the copied file, so May and June go
    // and 3 rows remain.
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_TRUE(laeufer.m_bHinweis);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 3u);
    // The 3 remaining rows gain two from March and one each from May and June, which makes 7. The
    // April file holds the March tests again, and these must not be added twice.
    EXPECT_EQ(view->GetAnzahlZeilen(), 7);
    EXPECT_EQ(laeufer.m_aDialoge.size(), 6u);
}
