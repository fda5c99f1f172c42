// The archive and dearchive commands of the main view on a temporary data folder: the store
// changes in memory, data.db follows with the next save, the files come and go, the logs.
#include "test_archiv_hilfe.h"

#include "records/StrHelfer.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivBefehle.h"
#include "shell/archiv/ArchivVermerk.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace archivtest;

namespace
{
class ArchivViewTest : public CViewTest
{
protected:
    // March archived through the command into the data folder's archiv: its file, its tests
    // and their ids.
    void ArchiviereMaerz(std::string& maerz, std::vector<SPruefungText>& a, std::vector<std::string>& ids)
    {
        Starte(Bestand());
        app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
        laeufer.fnDialog = Waehle({"202403"});
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
        maerz = Lies(Pfad("archiv/arch_202403.xml"));
        ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
        for (const SPruefungText& p : a)
            ids.push_back(p.id);
    }
};
// The tests that mount a file system: their data folder lies in a tmpfs of their own, so a test
// killed while mounted leaves nothing behind.
class ArchivViewEingehaengtTest : public CFluechtigeTempOrdner, public CViewTest
{
};

// The start of the question about a folder out of sight, and its end.
std::string AusserSicht(const std::string& ordner)
{
    return "Der Archivordner\n" + ordner +
           "\nist nicht vorhanden oder enthält keine Archivdatei: Er wurde gelöscht oder umbenannt, oder er liegt "
           "auf einem Datenträger, der zurzeit nicht verbunden ist (Wechseldatenträger, Netzlaufwerk). Das "
           "unterbrochene Archivieren oder Dearchivieren mit diesem Ordner wird abgeschlossen, sobald er wieder da "
           "ist; bis dahin wird nichts entfernt.\n\nSoll es stattdessen aufgegeben werden?";
}
const std::string WEITER_WARTEN =
    "\nWählen Sie \"Nein\", um weiter zu warten; dann wird beim nächsten Start erneut gefragt.";
} // namespace

TEST_F(ArchivViewTest, ArchivierenUndDearchivierenUeberDieBefehle)
{
    Starte(Bestand());
    ASSERT_TRUE(view->Speichern());
    std::string dbVorher;
    ASSERT_TRUE(LeseDatei(Pfad("data.db"), dbVorher));
    std::vector<std::vector<std::string>> vorher;
    for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
        if (ArchivMonat(*view->GetVersuch(z)) == "202403")
            vorher.push_back(Felder(*view->GetVersuch(z)));
    ASSERT_EQ(vorher.size(), 2u);

    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    // 1997 is never offered
    EXPECT_EQ(laeufer.m_aAngeboten, (std::vector<std::string>{"2023|1", "202312|1", "2024|3", "202403|2", "202404|1"}));
    EXPECT_EQ(laeufer.m_aDialoge, (std::vector<std::string>{"Archivieren", "Archivierungsprotokoll"}));
    EXPECT_EQ(laeufer.m_aIcons, (std::vector<UINT>{9101, 0}));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | ja\r\n"), std::string::npos);
    EXPECT_FALSE(laeufer.m_bHinweis);

    // rows and ids gone, numbers still taken; data.db follows at once
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-240301080000"), 0u);
    EXPECT_EQ(app->m_mapPruefnummern.count("2024-001"), 1u);
    EXPECT_NE(Lies(Pfad("data.db")), dbVorher);
    EXPECT_EQ(GespeicherteNummern(), Nummern());
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // dearchive: back in the list's order (column 0 ascending), the same record texts, the
    // file goes after the save
    laeufer.m_aDialoge.clear();
    laeufer.m_aProtokolle.clear();
    laeufer.m_aIcons.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    EXPECT_EQ(laeufer.m_aAngeboten, (std::vector<std::string>{"202403"}));
    EXPECT_EQ(laeufer.m_aDialoge, (std::vector<std::string>{"Dearchivieren", "Dearchivierungsprotokoll"}));
    EXPECT_EQ(laeufer.m_aIcons, (std::vector<UINT>{9104, 9101}));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | 2               | 0\r\n"), std::string::npos);
    EXPECT_EQ(Nummern().size(), 5u);
    {
        const std::vector<std::string> nummern = Nummern();
        EXPECT_TRUE(std::is_sorted(nummern.begin(), nummern.end()));
    }
    for (const auto& f : vorher) {
        int n = 0;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            n += Felder(*view->GetVersuch(z)) == f;
        EXPECT_EQ(n, 1);
    }
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-240301080000"), 1u);
    EXPECT_EQ(app->m_mapKunden.count("K-2024-001"), 1u);
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_EQ(GespeicherteNummern(), Nummern()); // dearchiving saves
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(ArchivViewTest, ZweimalArchivierenGibtDenHinweis)
{
    Starte(Bestand());
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/ARCH_202403.XML"), "von Windows kopiert"));
    laeufer.fnDialog = Waehle({"2024"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | NEIN, siehe 1) unten\r\n"), std::string::npos);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 04/2024    | ja\r\n"), std::string::npos);
    EXPECT_TRUE(laeufer.m_bHinweis);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-001", "2024-003"}));
    EXPECT_EQ(Lies(Pfad("archiv/ARCH_202403.XML")), "von Windows kopiert");
}

TEST_F(ArchivViewTest, ArchivordnerFehlt)
{
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("gibtsnicht"));
    laeufer.fnDialog = Waehle({"202312"});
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
    EXPECT_EQ(ArchivOrdner(), PfadVerbinden(umlaut, "archiv"));
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(Nummern().size(), 4u);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    EXPECT_EQ(Nummern().size(), 5u);
    EXPECT_TRUE(FindeArchivMonate(PfadVerbinden(umlaut, "archiv")).empty());
    std::filesystem::remove_all(umlaut);
}

TEST_F(ArchivViewTest, FehlgeschlagenesSpeichernLaesstDieArchivdatei)
{
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_TRUE(DateiExistiert(Pfad("archiv/arch_202404.xml")));

    // the note of the run cannot be written (the data folder is away): nothing is dearchived
    app->m_einstellungen.m_strDatenpfad = Pfad("fehlt");
    laeufer.m_aProtokolle.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Die Datei\n" + PfadVerbinden(Pfad("fehlt"), ARCHIV_VERMERK) +
                                        "\nkonnte nicht geschrieben werden.\nEs wurde nichts dearchiviert.");
    EXPECT_TRUE(laeufer.m_aProtokolle.empty());
    EXPECT_EQ(Nummern().size(), 4u);
    app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();

    // the store cannot be written
    ui->m_aBoxen.clear();
    LoescheDatei(Pfad("data_tmp.db"));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("data_tmp.db")));
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_TRUE(::rmdir(Pfad("data_tmp.db").c_str()) == 0);
    // the save's message, then that nothing was dearchived: the tests leave the list again,
    // so a later save cannot put them in the store beside their file; no log
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("nicht gespeichert"), std::string::npos);
    EXPECT_EQ(ui->m_aBoxen[1].text, "Es wurde nichts dearchiviert: Die Prüfungen der Archivdateien sind wieder aus "
                                    "der Liste genommen, die Archivdateien bleiben erhalten.");
    EXPECT_TRUE(laeufer.m_aProtokolle.empty());
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202404.xml")));
    EXPECT_EQ(Nummern().size(), 4u);
    EXPECT_EQ(app->m_mapVersuchIDs.count("1-2-240302080000"), 0u);

    // the next dearchive takes the test in and removes the file once saved
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 04/2024    | 1               | 0\r\n"), std::string::npos);
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202404.xml")));
    EXPECT_EQ(Nummern().size(), 5u);
    EXPECT_EQ(GespeicherteNummern().size(), 5u);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
}

TEST_F(ArchivViewTest, KaputteArchivdateienBleibenUndWerdenGemeldet)
{
    Starte(Bestand());
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202401.xml"), "<ZELVO_ARCHIV><PRUEFUNGSLISTE>"));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202402.xml"), "<ZELVO_TRANSFER><PRUEFUNGSLISTE/></ZELVO_TRANSFER>"));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202405.xml"), "<ZELVO_ARCHIV><X/></ZELVO_ARCHIV>"));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("archiv/arch_202406.xml"))); // a folder cannot be read as a file
    laeufer.fnDialog = Waehle({"2024"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 3u);
    // each names its file
    EXPECT_EQ(ui->m_aBoxen[0].text, "xml.SetDoc() Error\n" + Pfad("archiv/arch_202401.xml"));
    EXPECT_EQ(ui->m_aBoxen[1].text, "xml.FindElem(''ZELVO_ARCHIV'') Error\n" + Pfad("archiv/arch_202402.xml"));
    EXPECT_EQ(ui->m_aBoxen[2].text,
              "xml.FindChildElem(''PRUEFUNGSLISTE'') Error\n" + Pfad("archiv/arch_202405.xml"));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202401.xml")));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202405.xml")));
    EXPECT_EQ(Nummern().size(), 5u);

    // an archive file that cannot be read is named in an error box and kept
    std::vector<std::string> aErgebnis;
    view->DearchiviereMonate({"202406"}, aErgebnis);
    EXPECT_TRUE(aErgebnis.empty());
    ASSERT_EQ(ui->m_aBoxen.size(), 4u);
    EXPECT_EQ(ui->m_aBoxen[3].icon, MB_ICONERROR);
    EXPECT_NE(ui->m_aBoxen[3].text.find(Pfad("archiv/arch_202406.xml")), std::string::npos);
}

TEST_F(ArchivViewTest, FokussierteZeileUndBemerkungszeileWerdenArchiviert)
{
    Starte(Bestand());
    Markiere({2, 3}); // 2024-001 and 2024-002
    g_nBemerkungZeile = 2;
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(g_nBemerkungZeile, -1);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(view->GetAusgewaehlteZeilen(), (std::vector<int>{2})); // 2024-002 stays selected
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
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_TRUE(laeufer.m_aDialoge.empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());
    // cancelled: nothing happens, no log
    Starte(Bestand());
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
    std::vector<std::unique_ptr<CVersuch>> versuche;
    for (CVersuch* p : a)
        versuche.emplace_back(p);
    Starte(std::move(versuche));
    const char* bilder = std::getenv("ZELVO_BILDER");
    auto bild = [bilder](CDialog& dlg, const char* name) {
        if (!bilder)
            return;
        dlg.show();
        QCoreApplication::processEvents();
        dlg.grab().save(QString::fromLocal8Bit(bilder) + "/" + name + ".png");
    };
    int nLauf = 0;
    laeufer.fnDialog = [&](CDialog& dlg) {
        static const char* namen[] = {"beispiel_archivieren", "beispiel_archivprotokoll", "beispiel_archivieren2",
                                      "beispiel_archivprotokoll_hinweis", "beispiel_dearchivieren",
                                      "beispiel_dearchivprotokoll"};
        if (nLauf == 0) // March, then the whole year for archive and dearchive
            Waehle({"202403"})(dlg);
        else if (nLauf == 2 || nLauf == 4)
            Waehle({"2024"})(dlg);
        bild(dlg, namen[std::min(nLauf, 5)]);
        ++nLauf;
        return int(IDOK);
    };
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(laeufer.m_aAngeboten,
              (std::vector<std::string>{"2024|11", "202403|2", "202404|2", "202405|1", "202406|3", "202407|1",
                                        "202408|1", "202409|1"}));
    EXPECT_EQ(view->GetAnzahlZeilen(), 10);
    // April finds a file of its month already there
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202404.xml"), Lies(Pfad("archiv/arch_202403.xml"))));
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_TRUE(laeufer.m_bHinweis);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 3u);
    EXPECT_EQ(view->GetAnzahlZeilen(), 12);
    EXPECT_EQ(laeufer.m_aDialoge.size(), 6u);
}

namespace
{
// The record blocks of data.db (33 lines each, as written), sorted: the store's contents
// whatever the order of its rows.
std::vector<std::string> Satzbloecke(const std::string& db)
{
    std::vector<std::string> bloecke;
    for (const std::string& zeile : ZerlegeZeilen(db)) {
        if (zeile.size() < 3 || zeile[2] != '~')
            continue;
        if (zeile.compare(0, 3, "00~") == 0)
            bloecke.emplace_back();
        if (!bloecke.empty())
            bloecke.back() += zeile + "\n";
    }
    std::sort(bloecke.begin(), bloecke.end());
    return bloecke;
}

// Tests a damaged or foreign store may hold: no record id, ";" and braces in every field,
// the line-break mark, "~", "$", markup, a trailing blank and tab, a field of a megabyte.
std::vector<std::unique_ptr<CVersuch>> SeltsameBestand()
{
    std::vector<std::unique_ptr<CVersuch>> a;
    for (int i = 0; i < 6; ++i) {
        auto p = std::make_unique<CVersuch>();
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
            p->SetFeldDirekt(n, "{" + std::to_string(n) + "};a;b{x|y}#CRLF#z~$<&>\"' " + std::to_string(i) + " \t");
        p->SetFeldDirekt(0, i % 2 ? "" : "id;{" + std::to_string(i) + "}~$|rest;");
        p->SetFeldDirekt(1, "P-" + std::to_string(i) + ";{1}|a;{b}|||||||||~$;|20240315;{x}#CRLF#|x;");
        p->SetFeldDirekt(18, "TL;SoB|TL;Gestein;;|;;");
        a.push_back(std::move(p));
    }
    a[3]->SetFeldDirekt(21, std::string(size_t(1) << 20, 'm') + ";{}~$");
    return a;
}
} // namespace

TEST_F(ArchivViewTest, SeltsameSaetzeKommenByteFuerByteZurueck)
{
    Starte(SeltsameBestand());
    ASSERT_EQ(ArchivMonat(*view->GetVersuch(0)), "202403");
    ASSERT_TRUE(view->Speichern());
    const std::vector<std::string> anfang = Satzbloecke(Lies(Pfad("data.db")));

    // archived: the three tests without an id get one first (the store is saved with it)
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | ja\r\n"), std::string::npos);
    EXPECT_EQ(view->GetAnzahlZeilen(), 0);
    EXPECT_TRUE(Satzbloecke(Lies(Pfad("data.db"))).empty());
    EXPECT_TRUE(ui->m_aBoxen.empty());

    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(view->GetAnzahlZeilen(), 6);
    const std::vector<std::string> mitIds = Satzbloecke(Lies(Pfad("data.db")));
    ASSERT_EQ(mitIds.size(), anfang.size());
    // the same lines, but for the new ids of the three
    std::vector<std::string> erwartet;
    for (int z = 0; z < 6; ++z) {
        const CVersuch& v = *view->GetVersuch(z);
        const std::string nr = v.GetFeldTeil(1, 0);
        const int i = nr[2] - '0';
        if (i % 2)
            EXPECT_EQ(v.GetFeld(0), "--240315103045-A" + v.GetFeld(0).substr(16)) << nr;
        else
            EXPECT_EQ(v.GetFeld(0), "id;{" + std::to_string(i) + "}~$|rest;");
    }
    for (std::string b : anfang) {
        if (b.compare(0, 4, "00~\n") == 0) {
            // the id-less block: find the one with the same test number
            for (const std::string& m : mitIds)
                if (m.substr(m.find("\n01~")) == b.substr(b.find("\n01~")))
                    b = m;
        }
        erwartet.push_back(b);
    }
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(mitIds, erwartet);
    EXPECT_EQ(view->GetVersuch(0)->GetFeld(18), "TL;SoB|TL;Gestein;;|;;");

    // exported, gone, imported: byte for byte
    view->GetListe()->selectAll();
    ui->m_aPfade.push_back(Pfad("alles.xml"));
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9103));
    std::vector<int> alle = {0, 1, 2, 3, 4, 5};
    view->LoescheZeilen(alle);
    ASSERT_TRUE(view->Speichern());
    ui->m_aPfade.push_back(Pfad("alles.xml"));
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9102));
    EXPECT_EQ(laeufer.m_nImportiert, 6);
    ASSERT_TRUE(view->Speichern());
    EXPECT_EQ(Satzbloecke(Lies(Pfad("data.db"))), mitIds);
}

TEST_F(ArchivViewTest, ArchivierenSpeichertSofort)
{
    Starte(Bestand());
    ASSERT_TRUE(view->Speichern());
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_EQ(GespeicherteNummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(ArchivViewTest, ArchivierenOhneVermerkArchiviertNichts)
{
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
    // each cause is named, with the note, as what it is
    const struct {
        const char* name;
        std::function<void()> vorbereiten;
        std::string meldung;
    } faelle[] = {
        {"a folder took the note's name", [&] { ASSERT_TRUE(ErzeugeOrdner(Pfad(ARCHIV_VERMERK))); },
         "An der Stelle der Datei\n" + Pfad(ARCHIV_VERMERK) +
             "\nsteht ein Ordner (oder sonst keine Datei).\nBitte entfernen Sie ihn; bis dahin wird nichts "
             "archiviert oder dearchiviert."},
        {"a note of an earlier version",
         [&] { ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), "ARCHIV=202401 /gibt/es/nicht\r\n")); },
         "Die Datei\n" + Pfad(ARCHIV_VERMERK) +
             "\nstammt von einer älteren Version von zelvo oder ist beschädigt. Sie wird beim nächsten Start "
             "abgeschlossen; bis dahin wird nichts archiviert oder dearchiviert."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        ui->m_aBoxen.clear();
        laeufer.m_aProtokolle.clear();
        laeufer.fnDialog = Waehle({"202403"});
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, f.meldung);
        EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
        EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | NEIN, I/O-Fehler\r\n"), std::string::npos);
        EXPECT_EQ(Nummern().size(), 5u);
        EXPECT_TRUE(FindeArchivMonate(Pfad("archiv")).empty());
        EXPECT_TRUE(DateienImOrdner(Pfad("archiv")).empty()); // no temporary file left either
        std::filesystem::remove_all(Pfad(ARCHIV_VERMERK));
    }
}

TEST_F(ArchivViewTest, ArchivierenMitFehlgeschlagenemSpeichernWirdBeimStartVollendet)
{
    Starte(Bestand());
    ASSERT_TRUE(view->Speichern());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
    ASSERT_TRUE(LoescheDatei(Pfad("data_tmp.db")));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("data_tmp.db"))); // the store cannot be written
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("nicht gespeichert"), std::string::npos);
    // the tests are held by their file; data.db still has them; the note stays
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_EQ(GespeicherteNummern().size(), 5u);
    EXPECT_TRUE(DateiExistiert(Pfad(ARCHIV_VERMERK)));

    // the program ends without a save; the next start finishes the archive and says so
    ASSERT_TRUE(::rmdir(Pfad("data_tmp.db").c_str()) == 0);
    std::vector<CVersuch*> a;
    ASSERT_TRUE(LadeDatenbank(a, ordner.path().toStdString()));
    std::vector<std::unique_ptr<CVersuch>> geladen;
    for (CVersuch* p : a)
        geladen.emplace_back(p);
    Starte(std::move(geladen));
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(GespeicherteNummern().size(), 3u);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "zelvo wurde beim Archivieren oder Dearchivieren unterbrochen. Damit keine "
                                    "Prüfung doppelt vorhanden ist, wurde jetzt abgeschlossen:\narchiviert: 03/2024");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONINFORMATION);
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);

    // a start with nothing to resolve says nothing
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

namespace
{
std::string g_vermerkNachDemSpeichern;
// What a dearchive killed after its save leaves: the note, and the month file itself (kept under a
// second name, so it is the very file the run read).
void MerkeVermerk(const char* schritt, const std::string&)
{
    if (std::string(schritt) != "gespeichert")
        return;
    const std::string daten = Einstellungen().m_strDatenpfad;
    g_vermerkNachDemSpeichern = Lies(PfadVerbinden(daten, ARCHIV_VERMERK));
    VerknuepfeDatei(PfadVerbinden(daten, "archiv/arch_202403.xml"), PfadVerbinden(daten, "maerz.behalten"));
}
} // namespace

TEST_F(ArchivViewTest, StartEntferntDieDateiEinesDearchivierten)
{
    Starte(Bestand());
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    const std::string maerz = Lies(Pfad("archiv/arch_202403.xml"));
    SetzeArchivSchritt(MerkeVermerk);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    SetzeArchivSchritt(nullptr);
    ASSERT_FALSE(g_vermerkNachDemSpeichern.empty());
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    // the same file without the note: not ours to delete
    ASSERT_TRUE(VerknuepfeDatei(Pfad("maerz.behalten"), Pfad("archiv/arch_202403.xml")));
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_TRUE(ui->m_aBoxen.empty());
    // with the note, a file of the same bytes written by another is not the run's either: it
    // stays, and the lab is told that its tests are in the list too
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), g_vermerkNachDemSpeichern));
    ASSERT_TRUE(LoescheDatei(Pfad("archiv/arch_202403.xml")));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202403.xml"), maerz));
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("ohne dass beide nachweislich gleich sind"), std::string::npos);
    EXPECT_NE(ui->m_aBoxen[0].text.find("\n2024-001 (03/2024)\n2024-003 (03/2024)"), std::string::npos);
    ui->m_aBoxen.clear();
    // as if the dearchive had been killed after its save
    ASSERT_TRUE(LoescheDatei(Pfad("archiv/arch_202403.xml")));
    ASSERT_TRUE(VerknuepfeDatei(Pfad("maerz.behalten"), Pfad("archiv/arch_202403.xml")));
    ASSERT_TRUE(LoescheDatei(Pfad("maerz.behalten")));
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), g_vermerkNachDemSpeichern));
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Nummern().size(), 5u);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("\ndearchiviert (Archivdatei entfernt): 03/2024"), std::string::npos);
}

TEST_F(ArchivViewEingehaengtTest, StartMeldetFehlendenOrdnerUndDoppeltePruefungen)
{
    Starte(Bestand());
    app->WriteProfileString("Archivierung", "Ordner", Pfad("archiv"));
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    const std::string maerz = Lies(Pfad("archiv/arch_202403.xml"));
    // March is back in the list, one test edited; the note of the archive run is there again
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
    CViewBestand bestand(*view);
    NimmPruefungenAuf(a, bestand);
    for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
        if (view->GetVersuch(z)->GetFeldTeil(1, 0) == "2024-003")
            view->GetVersuch(z)->SetFeldDirekt(21, "geändert");
    ASSERT_TRUE(view->Speichern());
    std::vector<std::string> ids;
    for (const SPruefungText& p : a)
        ids.push_back(p.id);
    const std::string vermerk = VermerkText({{false, Pfad("archiv"), {{"202403", ids, DateiKennung(Pfad("archiv/arch_202403.xml"), true)}}, DateiKennung(Pfad("archiv"))}});
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), vermerk));

    // a share not mounted: the run waits for it, and the lab may let it go; the question names
    // the months (one month "des Monats") and keeps the run by default
    const std::string fern = "/proc/zelvo-archiv-fehlt/archiv"; // missing below a mount point
    const std::string einer = AusserSicht(fern) +
                              "\nArchivieren des Monats 03/2024: Die Prüfungen in der Liste bleiben dort, der Monat "
                              "wird nicht archiviert; was schon in der Archivdatei steht, bleibt dort." +
                              WEITER_WARTEN;
    const std::string mehrere = AusserSicht(fern) +
                                "\nArchivieren der Monate 03/2024, 04/2024: Die Prüfungen in der Liste bleiben dort, "
                                "die Monate werden nicht archiviert; was schon in den Archivdateien steht, bleibt "
                                "dort." +
                                WEITER_WARTEN;
    struct SFall {
        std::vector<SVermerkMonat> monate;
        const std::string& text;
    };
    for (const SFall& f : {SFall{{{"202403", ids}}, einer},
                           SFall{{{"202403", ids}, {"202404", {"1-2-240302080000"}}}, mehrere}}) {
        const std::string fernVermerk = VermerkText({{false, fern, f.monate, "3:4"}});
        ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), fernVermerk));
        for (int antwort : {0, IDNO}) {
            ui->m_aBoxen.clear();
            if (antwort)
                ui->m_aAntworten = {antwort};
            SchliesseArchivAbbruchAb(view.get());
            ASSERT_EQ(ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(ui->m_aBoxen[0].text, f.text);
            EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNO));
            EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONQUESTION));
            EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), fernVermerk);
        }
        // "Ja": let go, the tests stay in the list
        ui->m_aBoxen.clear();
        ui->m_aAntworten = {IDYES};
        SchliesseArchivAbbruchAb(view.get());
        EXPECT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
        EXPECT_EQ(Nummern().size(), 5u);
        ui->m_aBoxen.clear();
        SchliesseArchivAbbruchAb(view.get());
        EXPECT_TRUE(ui->m_aBoxen.empty());
    }

    // the archive folder's share not mounted: its mount point is there, empty; nothing is decided
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), vermerk));
    {
        CEinhaengung leer(Pfad("archiv"));
        if (leer.Ok()) {
            ui->m_aBoxen.clear();
            SchliesseArchivAbbruchAb(view.get());
            ASSERT_EQ(ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(ui->m_aBoxen[0].text.rfind(AusserSicht(Pfad("archiv")), 0), 0u);
            EXPECT_EQ(Nummern().size(), 5u);
            EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), vermerk);
        } else {
            std::printf("not run with an empty mount point: %s\n", leer.Grund().c_str());
        }
    }

    // a folder deleted in the data folder: the same question, whether the list holds every test of
    // the run or not; "Nein" keeps it
    const std::string weg = Pfad("weg");
    for (const std::vector<std::string>& aIds : {std::vector<std::string>{ids[0], "1-2-240399999999"}, ids}) {
        const std::string wegVermerk = VermerkText({{false, weg, {{"202403", aIds}}, "3:4"}});
        ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), wegVermerk));
        ui->m_aBoxen.clear();
        ui->m_aAntworten = {IDNO};
        SchliesseArchivAbbruchAb(view.get());
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, AusserSicht(weg) + einer.substr(AusserSicht(fern).size()));
        EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), wegVermerk);
        EXPECT_EQ(Nummern().size(), 5u);
    }

    // the run's own folder: the unchanged tests go to their file, the edited one stays and is told
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), vermerk));
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "zelvo wurde beim Archivieren oder Dearchivieren unterbrochen. Damit keine "
                                    "Prüfung doppelt vorhanden ist, wurde jetzt abgeschlossen:\narchiviert: 03/2024");
    EXPECT_EQ(ui->m_aBoxen[1].text, "Diese Prüfungen stehen sowohl in der Liste als auch in einer Archivdatei, ohne "
                                    "dass beide nachweislich gleich sind. Sie bleiben in der Liste; die Archivdatei "
                                    "bleibt unverändert:\n2024-003 (03/2024)");
    EXPECT_EQ(ui->m_aBoxen[1].icon, MB_ICONEXCLAMATION);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002", "2024-003"}));
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);

    // a damaged note is told once and goes
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), "ZELVO-VERMERK 2\r\nARCHIVIEREN="));
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind("Die Datei\n" + Pfad(ARCHIV_VERMERK) + "\nist unvollständig", 0), 0u);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Nummern().size(), 4u);
}

// Month files that hold the run's tests byte for byte but are no longer provably its own (the
// folder copied back at its path, a file saved again): one question names the folder and the
// months; the run stays until it is answered. Every question that can let a run go keeps it by
// default.
TEST_F(ArchivViewTest, StartFragtBeiNichtNachweisbarenDateienUndBehaeltDenLaufBisZurAntwort)
{
    std::string maerz;
    std::vector<SPruefungText> a;
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(ArchiviereMaerz(maerz, a, ids));
    // as a run killed before its save leaves it: March in the list, the note naming the run
    auto unterbrochen = [&] {
        CViewBestand bestand(*view);
        NimmPruefungenAuf(a, bestand);
        ASSERT_TRUE(view->Speichern());
        ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK),
                                  VermerkText({{false, Pfad("archiv"),
                                                {{"202403", ids, DateiKennung(Pfad("archiv/arch_202403.xml"), true)}},
                                                DateiKennung(Pfad("archiv"))}})));
    };
    unterbrochen();
    const std::string vermerk = Lies(Pfad(ARCHIV_VERMERK));
    // the folder copied back at its path
    ASSERT_EQ(::rename(Pfad("archiv").c_str(), Pfad("archiv-alt").c_str()), 0);
    ASSERT_TRUE(ErzeugeOrdner(Pfad("archiv")));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202403.xml"), maerz));
    // one month: "des Monats", "die Archivdatei"
    const std::string frage =
        "Der Archivordner\n" + Pfad("archiv") +
        "\nenthält die Archivdatei des Monats 03/2024 eines unterbrochenen Archivierens. Sie enthält jede "
        "Prüfung des Laufs unverändert, ist aber nicht nachweislich die Datei, die er geschrieben hat (Ordner "
        "kopiert oder wiederhergestellt, Datei neu gespeichert).\n\nSoll das Archivieren abgeschlossen werden?\n"
        "\"Ja\": Die Prüfungen werden aus der Liste genommen; sie stehen in der Archivdatei.\n\"Nein\": Die "
        "Prüfungen bleiben in der Liste, das Archivieren wird vergessen; sie stehen dann auch in der "
        "Archivdatei.\n\"Abbrechen\": Es bleibt alles, wie es ist; beim nächsten Start wird erneut gefragt.";

    // closed, or Return on the default button: everything stays for the next start
    for (int antwort : {0, IDCANCEL}) {
        ui->m_aBoxen.clear();
        if (antwort)
            ui->m_aAntworten = {antwort};
        SchliesseArchivAbbruchAb(view.get());
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, frage);
        EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNOCANCEL));
        EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONQUESTION));
        EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
        EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), vermerk);
        EXPECT_EQ(Nummern().size(), 5u);
    }
    // "Ja": the run is finished and told
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDYES};
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[1].text, "zelvo wurde beim Archivieren oder Dearchivieren unterbrochen. Damit keine "
                                    "Prüfung doppelt vorhanden ist, wurde jetzt abgeschlossen:\narchiviert: 03/2024");
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(GespeicherteNummern().size(), 3u);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);

    // March's file saved again by an editor; "Nein": the tests stay, the run is forgotten
    unterbrochen();
    ASSERT_TRUE(LoescheDatei(Pfad("archiv/arch_202403.xml")));
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202403.xml"), maerz));
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDNO};
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, frage);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Nummern().size(), 5u);
    EXPECT_EQ(GespeicherteNummern().size(), 5u);
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);

    // a folder that does not exist, whose run names a test the list lacks: Return or closing the
    // question keeps the run
    std::vector<std::string> idsMitFehlender = ids;
    idsMitFehlender.push_back("1-2-240399999999");
    const std::string weg = VermerkText({{false, Pfad("weg"), {{"202403", idsMitFehlender}}}});
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), weg));
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind(AusserSicht(Pfad("weg")), 0), 0u);
    EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNO));
    EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), weg);
    EXPECT_EQ(Nummern().size(), 5u);
}

TEST_F(ArchivViewTest, DearchivierenInSchreibgeschuetztemOrdnerWirdVerweigert)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    Starte(Bestand());
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ::chmod(Pfad("archiv").c_str(), 0555);
    laeufer.m_aProtokolle.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ::chmod(Pfad("archiv").c_str(), 0755);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Im Archivordner\n" + Pfad("archiv") +
                                        "\nkönnen keine Dateien gelöscht werden (schreibgeschützt?).\n"
                                        "Es wurde nichts dearchiviert.");
    EXPECT_TRUE(laeufer.m_aProtokolle.empty());
    EXPECT_EQ(Nummern().size(), 3u);
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
}

TEST_F(ArchivViewTest, ArchivordnerIstEineDatei)
{
    Starte(Bestand());
    ASSERT_TRUE(SchreibeDatei(Pfad("ablage"), "keine Ablage"));
    app->WriteProfileString("Archivierung", "Ordner", Pfad("ablage"));
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | NEIN, I/O-Fehler\r\n"), std::string::npos);
    EXPECT_EQ(Nummern().size(), 5u);
    EXPECT_EQ(Lies(Pfad("ablage")), "keine Ablage");
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Archivierung");
}

TEST_F(ArchivViewTest, MonatsdateiMitTestsDieSchonImBestandSind)
{
    Starte(Bestand());
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    // one of March's tests is imported back, the other stays archived
    std::string maerz = Lies(Pfad("archiv/arch_202403.xml"));
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
    a.resize(1);
    CViewBestand bestand(*view);
    NimmPruefungenAuf(a, bestand);
    ASSERT_EQ(Nummern().size(), 4u);
    laeufer.m_aProtokolle.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | 1               | 1\r\n"), std::string::npos);
    EXPECT_EQ(Nummern().size(), 5u);
    EXPECT_EQ(GespeicherteNummern().size(), 5u);
    EXPECT_FALSE(DateiExistiert(Pfad("archiv/arch_202403.xml")));
}

TEST_F(ArchivViewTest, ArchivordnerEinesAnderenDatenordnersWirdGenannt)
{
    // a data folder copied from another plant whose setting names the original's archive folder
    QTemporaryDir original;
    const std::string fremd = PfadVerbinden(original.path().toStdString(), "archiv");
    ASSERT_TRUE(ErzeugeOrdner(fremd));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(original.path().toStdString(), "data.db"), ""));
    Starte(Bestand());
    ASSERT_TRUE(view->Speichern());
    const std::string frage = "Als Archivordner ist\n" + fremd +
                              "\neingestellt, der Archivordner eines anderen Datenordners. Soll stattdessen der "
                              "Archivordner dieses Datenordners verwendet werden?\n" +
                              Pfad("archiv");
    // cancelled: nothing happens; "Nein": the setting is used as it is
    for (int antwort : {IDCANCEL, IDNO}) {
        app->WriteProfileString("Archivierung", "Ordner", fremd);
        ui->m_aBoxen.clear();
        ui->m_aAntworten = {antwort};
        laeufer.m_aDialoge.clear();
        laeufer.fnDialog = Waehle({"202403"});
        ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
        ASSERT_GE(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, frage);
        EXPECT_EQ(laeufer.m_aDialoge.empty(), antwort == IDCANCEL);
    }
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(fremd, "arch_202403.xml")));
    // "Ja": this data folder's own, from now on
    app->WriteProfileString("Archivierung", "Ordner", fremd);
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDYES};
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/arch_202404.xml")));
    EXPECT_EQ(app->GetProfileString("Archivierung", "Ordner", "-"), "");
    // the dearchive asks the same
    app->WriteProfileString("Archivierung", "Ordner", fremd);
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDCANCEL};
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, frage);
}

TEST_F(ArchivViewTest, DearchivLaesstDieDateiEinerAnderenFassung)
{
    Starte(Bestand());
    laeufer.fnDialog = Waehle({"202403"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    const std::string maerz = Lies(Pfad("archiv/arch_202403.xml"));
    // an older version of one of March's tests comes back by an import
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlText(maerz, WURZEL_ARCHIV, a), EXmlLesen::Ok);
    const size_t pos = a[1].text.find("Bemerkung mit Blank am Ende ");
    ASSERT_NE(pos, std::string::npos);
    a[1].text.replace(pos, 9, "ältere F.");
    const auto alt = LeseVersuchAusText(a[1].text);
    CViewBestand bestand(*view);
    NimmPruefungenAuf(a, bestand);
    ASSERT_TRUE(view->Speichern());
    ui->m_aBoxen.clear();
    laeufer.m_aProtokolle.clear();
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    ASSERT_EQ(laeufer.m_aProtokolle.size(), 1u);
    EXPECT_NE(laeufer.m_aProtokolle[0].find(" 03/2024    | 0               | 2    (nicht vollständig dearchiviert)\r\n"),
              std::string::npos);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Diese Prüfungen stehen in der Liste anders als in ihrer Archivdatei. Damit "
                                    "nichts verloren geht, bleibt die Archivdatei erhalten:\n" +
                                        alt->GetFeldTeil(1, 0) + " (03/2024)");
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);
    EXPECT_FALSE(DateiExistiert(Pfad(ARCHIV_VERMERK)));
}

TEST_F(ArchivViewTest, StartVergisstDenLaufInEinenGeloeschtenOrdner)
{
    Starte(Bestand());
    ASSERT_TRUE(view->Speichern());
    // a run into a folder deleted since, and an archive run killed once its file had its name
    const std::string weg = Pfad("geloescht");
    const std::string ids = "1-2-240399999999"; // not in the list
    laeufer.fnDialog = Waehle({"202404"});
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9101));
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), VermerkText({{false, weg, {{"202403", {ids}, "1:2"}}, "3:4"}})));
    ui->m_aBoxen.clear();
    ui->m_aAntworten = {IDYES};
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind(AusserSicht(weg), 0), 0u);
    EXPECT_FALSE(PfadExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Nummern().size(), 4u);
    // asked once: the next start says nothing
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

// A dearchive killed after its save and an archive killed before it, each with the archive folder
// out of sight at start (renamed here; deleted, or a disk or share not connected, look the same).
// Every start asks once per folder, naming the months and what letting go means for that kind of
// run; closed or answered by Return it keeps the run, and nothing moves. Once the folder is back
// the run finishes by its files; letting it go does what the words say.
TEST_F(ArchivViewTest, OrdnerAusserSichtFragtBeiJedemStartUndSagtWasAufgebenHeisst)
{
    std::string maerz;
    std::vector<SPruefungText> a;
    std::vector<std::string> ids;
    ASSERT_NO_FATAL_FAILURE(ArchiviereMaerz(maerz, a, ids));
    auto fort = [&] { ASSERT_EQ(::rename(Pfad("archiv").c_str(), Pfad("archiv-weg").c_str()), 0); };
    auto zurueck = [&] { ASSERT_EQ(::rename(Pfad("archiv-weg").c_str(), Pfad("archiv").c_str()), 0); };
    auto imListeUndDatei = [&] {
        EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);
        for (const std::string& id : ids)
            EXPECT_EQ(app->m_mapVersuchIDs.count(id), 1u) << id;
        EXPECT_EQ(GespeicherteNummern().size(), 5u);
    };
    // asked at two starts, the default kept: the note, the list, data.db and the file stay
    auto zweiStarts = [&](const std::string& frage) {
        const std::string vermerk = Lies(Pfad(ARCHIV_VERMERK));
        const std::vector<std::string> nummern = Nummern(), gespeichert = GespeicherteNummern();
        for (int start = 0; start < 2; ++start) {
            ui->m_aBoxen.clear();
            SchliesseArchivAbbruchAb(view.get());
            ASSERT_EQ(ui->m_aBoxen.size(), 1u);
            EXPECT_EQ(ui->m_aBoxen[0].text, frage);
            EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNO));
            EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONQUESTION));
            EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
            EXPECT_EQ(Lies(Pfad(ARCHIV_VERMERK)), vermerk);
            EXPECT_EQ(Nummern(), nummern);
            EXPECT_EQ(GespeicherteNummern(), gespeichert);
            EXPECT_EQ(Lies(Pfad("archiv-weg/arch_202403.xml")), maerz);
        }
    };
    const std::string dearchivFrage = AusserSicht(Pfad("archiv")) +
                                      "\nDearchivieren des Monats 03/2024: Die Archivdatei bleibt erhalten; ihre "
                                      "Prüfungen, die schon in der Liste stehen, stehen dann in der Liste und weiter "
                                      "in der Archivdatei." +
                                      WEITER_WARTEN;
    const std::string archivFrage = AusserSicht(Pfad("archiv")) +
                                    "\nArchivieren des Monats 03/2024: Die Prüfungen in der Liste bleiben dort, der "
                                    "Monat wird nicht archiviert; was schon in der Archivdatei steht, bleibt dort." +
                                    WEITER_WARTEN;

    // a dearchive killed after its save: the note, March in the list, the very file it read
    SetzeArchivSchritt(MerkeVermerk);
    ASSERT_TRUE(BefehlsRegister().Ausfuehren(9104));
    SetzeArchivSchritt(nullptr);
    ASSERT_TRUE(VerknuepfeDatei(Pfad("maerz.behalten"), Pfad("archiv/arch_202403.xml")));
    ASSERT_TRUE(LoescheDatei(Pfad("maerz.behalten")));
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), g_vermerkNachDemSpeichern));
    fort();
    zweiStarts(dearchivFrage);
    // back: the file goes, its tests are in the list
    zurueck();
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("\ndearchiviert (Archivdatei entfernt): 03/2024"), std::string::npos);
    EXPECT_FALSE(PfadExistiert(Pfad("archiv/arch_202403.xml")));
    EXPECT_FALSE(PfadExistiert(Pfad(ARCHIV_VERMERK)));
    EXPECT_EQ(Nummern().size(), 5u);

    // the lab lets the run go while its folder is away: the note goes, nothing else moves; the
    // folder back, no start asks again and the tests stand in the list and in the file
    auto laesstLos = [&](const std::string& frage) {
        fort();
        ui->m_aBoxen.clear();
        ui->m_aAntworten = {IDYES};
        SchliesseArchivAbbruchAb(view.get());
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, frage);
        EXPECT_FALSE(PfadExistiert(Pfad(ARCHIV_VERMERK)));
        zurueck();
        ui->m_aBoxen.clear();
        SchliesseArchivAbbruchAb(view.get());
        EXPECT_TRUE(ui->m_aBoxen.empty());
        EXPECT_EQ(Nummern().size(), 5u);
        imListeUndDatei();
    };

    // the same, let go: the tests stand in the list and still in the archive file
    ASSERT_TRUE(SchreibeDatei(Pfad("archiv/arch_202403.xml"), maerz));
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK),
                              VermerkText({{true, Pfad("archiv"),
                                            {{"202403", ids, DateiKennung(Pfad("archiv/arch_202403.xml"), true)}},
                                            DateiKennung(Pfad("archiv"))}})));
    laesstLos(dearchivFrage);

    // an archive killed before its save: March in the list and in its file
    const std::string archivVermerk =
        VermerkText({{false, Pfad("archiv"), {{"202403", ids, DateiKennung(Pfad("archiv/arch_202403.xml"), true)}},
                      DateiKennung(Pfad("archiv"))}});
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), archivVermerk));
    fort();
    zweiStarts(archivFrage);
    // back: the tests go to their file
    zurueck();
    ui->m_aBoxen.clear();
    SchliesseArchivAbbruchAb(view.get());
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "zelvo wurde beim Archivieren oder Dearchivieren unterbrochen. Damit keine "
                                    "Prüfung doppelt vorhanden ist, wurde jetzt abgeschlossen:\narchiviert: 03/2024");
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"1997-001", "2023-050", "2024-002"}));
    EXPECT_EQ(GespeicherteNummern().size(), 3u);
    EXPECT_EQ(Lies(Pfad("archiv/arch_202403.xml")), maerz);
    EXPECT_FALSE(PfadExistiert(Pfad(ARCHIV_VERMERK)));

    // the same, let go: the tests stay in the list, the month is not archived, the file keeps
    // what it holds
    CViewBestand bestand(*view);
    NimmPruefungenAuf(a, bestand);
    ASSERT_TRUE(view->Speichern());
    ASSERT_TRUE(SchreibeDatei(Pfad(ARCHIV_VERMERK), archivVermerk));
    laesstLos(archivFrage);

    // both kinds into one folder: one question, each kind with its months and its words
    ASSERT_TRUE(SchreibeDatei(
        Pfad(ARCHIV_VERMERK),
        VermerkText({{false, Pfad("archiv"), {{"202404", {"1-2-240302080000"}}}, DateiKennung(Pfad("archiv"))},
                     {true, Pfad("archiv"), {{"202312", {"1-2-231201080000"}}, {"202403", ids}},
                      DateiKennung(Pfad("archiv"))}})));
    fort();
    zweiStarts(AusserSicht(Pfad("archiv")) +
               "\nArchivieren des Monats 04/2024: Die Prüfungen in der Liste bleiben dort, der Monat wird nicht "
               "archiviert; was schon in der Archivdatei steht, bleibt dort.\nDearchivieren der Monate 12/2023, "
               "03/2024: Die Archivdateien bleiben erhalten; ihre Prüfungen, die schon in der Liste stehen, stehen "
               "dann in der Liste und weiter in den Archivdateien." +
               WEITER_WARTEN);
    zurueck();
}
