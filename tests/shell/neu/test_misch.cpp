// The mixture module: tmp.qxm byte for byte, shares, the order of size classes, the
// armourstone grading, refusals, a missing program and a mixture folder that cannot be
// written; the fake mixture program started on the file.
#include "records/Dienste.h"
#include "shell/neu/Mischmodul.h"
#include "test_neu_hilfe.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <sys/stat.h>

using namespace neutest;

namespace
{
// A test with the list row, grading data and the two price items of its material.
CVersuch* Mischpruefung(const std::string& nr, const std::string& klasse, const std::string& siebe = "0.063;2;8;16",
                        const std::string& durchgang = "1.5;30.2;80;100")
{
    // Sieve sizes go into field 6 in ascending order, passing values into field 3 part 1. The
    // price entry in field 25 agrees with the row in field 30 on Kies, TL and WPK; its price and
    // date come back in the expected lines as [12,50|2024-01-01].
    auto* p = new CVersuch;
    p->SetFeldDirekt(1, nr);
    p->SetFeldDirekt(30, nr + "||WPK|Kies|" + klasse + " Kies|TL|||||||||");
    p->SetFeldDirekt(6, siebe + "|2");
    p->SetFeldTeil(3, 1, durchgang);
    p->SetFeldDirekt(25, "{0}{U-1|Kies|0.063 2 8 16}{1|0.063|45}{Kies|TL|WPK|12,50|2024-01-01}{}{}{}");
    p->SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("Kies", "U-1"));
    return p;
}

class MischTest : public NeuViewTest
{
protected:
    std::string m_strProgrammOrdner;

    void SetUp() override
    {
        NeuViewTest::SetUp();
        // The module does not create this folder; without it the write ends in an error box, as a
        // later test shows.
        ASSERT_TRUE(ErzeugeOrdner(Pfad("misch")));
        // the mixture program lies in the program folder
        m_strProgrammOrdner = Pfad("programm");
        ASSERT_TRUE(ErzeugeOrdner(m_strProgrammOrdner));
        SetzeProgrammOrdner(m_strProgrammOrdner);
        // The fake gets the name that the module starts. The chmod after it sets the execute bits
        // explicitly, so the start does not depend on the mode the copy received.
        ASSERT_TRUE(
            KopiereDatei(ZELVO_BIN_DIR "/../testhelpers/fake_misch", PfadVerbinden(m_strProgrammOrdner, "orvmel")));
        ::chmod(PfadVerbinden(m_strProgrammOrdner, "orvmel").c_str(), 0755);
    }
    void TearDown() override
    {
        SetzeProgrammOrdner("");
        NeuViewTest::TearDown();
    }
    // Selects every row and runs the module; the lines of tmp.qxm.
    std::vector<std::string> Modul()
    {
        std::vector<int> alle;
        view->GetListe()->clearSelection();
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            view->GetListe()->SetAuswahl(z, true);
        view->OnMischmodul();
        std::vector<std::string> zeilen;
        // The result is not checked, and a file from an earlier run would be read again. A test
        // that expects no file has to delete the old one first.
        LeseTextZeilen(Pfad("misch/tmp.qxm"), zeilen);
        return zeilen;
    }
};
} // namespace

TEST_F(MischTest, TmpQxmByteFuerByte)
{
    CVersuch* pGleis = Mischpruefung("B-2", "0/2", "0.063;0.25;2", "3;40;100");
    // This material number gives the final [1] in the B-2 line; A-1 keeps U-1 and ends in [0].
    pGleis->SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("Schotter", "SDM-DBDBDB-GS-0001"));
    // selected in list order, written in the order of their size classes
    Starte({Mischpruefung("A-1", "2/8"), pGleis});
    Modul();
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("misch/tmp.qxm"), inhalt));
    // Two records share 1000 parts, so each gets 500. The sizes are written in reverse,
    // 0.063;0.25;2 as 2;0.25;0.063, while the passing values keep the order of the field. The time
    // stamp comes from the fixture's fixed clock, which lets the whole file be compared as one
    // string.
    EXPECT_EQ(inhalt,
              "BEZEICHNUNG=[unbenannt]\r\n"
              "KOPFTEXT_LINKS=[Mischungsempfehlung]\r\n"
              "KOPFTEXT_RECHTS=[]\r\n"
              "ANGELEGT_AM=[" +
                  FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") +
                  "]\r\n"
                  "MATERIAL=[B-2   0/2 Kies (Kies)|2;0.25;0.063|3;40;100][500|1|0][12,50|2024-01-01][1]\r\n"
                  "MATERIAL=[A-1   2/8 Kies (Kies)|16;8;2;0.063|1.5;30.2;80;100][500|1|0][12,50|2024-01-01][0]\r\n"
                  "ZIELTURM=[]\r\n");
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_EQ(starter.m_aStarts[0].programm, PfadVerbinden(m_strProgrammOrdner, "orvmel"));
    EXPECT_EQ(starter.m_aStarts[0].argumente, (std::vector<std::string>{Pfad("misch/tmp.qxm")}));
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST_F(MischTest, AnteileUndReihenfolgeDerKornklassen)
{
    Starte({Mischpruefung("1", "8/16"), Mischpruefung("2", "0/2"), Mischpruefung("3", "2/8")});
    std::vector<std::string> zeilen = Modul();
    // Four header lines, one MATERIAL line per record and the ZIELTURM line: 4 + 3 + 1 = 8, so the
    // materials are at indexes 4 to 6.
    ASSERT_EQ(zeilen.size(), 8u);
    EXPECT_NE(zeilen[4].find("   0/2 Kies"), std::string::npos);
    EXPECT_NE(zeilen[5].find("   2/8 Kies"), std::string::npos);
    EXPECT_NE(zeilen[6].find("   8/16 Kies"), std::string::npos);
    // 1000 / 3 is cut to 333, and the remaining 1 is not given to any line.
    for (int i = 4; i < 7; ++i)
        EXPECT_NE(zeilen[size_t(i)].find("][333|1|0]["), std::string::npos);

    std::vector<CVersuch*> sieben;
    for (int i = 0; i < 7; ++i)
        sieben.push_back(Mischpruefung(std::to_string(i), std::to_string(i) + "/" + std::to_string(i + 1)));
    view.reset();
    Starte(sieben);
    zeilen = Modul();
    ASSERT_EQ(zeilen.size(), 12u);
    // 1000 / 7 is 142.86; 142 shows that the share is truncated, not rounded to 143.
    EXPECT_NE(zeilen[4].find("][142|1|0]["), std::string::npos);
}

TEST(Mischungsanteile, SortierungDerSchluessel)
{
    // The lower bound decides first and the upper bound breaks ties, so 0/1 goes before 0/2.
    // Entries without a slash are ordered by their number, 4 before 16 mm before 32 mm, and abc/x,
    // which has no number, goes before 1/.
    struct SFall {
        std::vector<std::string> schluessel;
        std::vector<std::string> erwartet; // lines in the order written
    } const faelle[] = {
        {{"8/16", "0/2", "2/8"}, {"8/16", "0/2", "2/8"}},
        {{"Kies 0/32", "2/8"}, {"Kies 0/32", "2/8"}},
        {{"32 mm", "4", "16 mm"}, {"4", "16 mm", "32 mm"}},
        {{"0/2", "0/1"}, {"0/1", "0/2"}},
        {{"0,5/2", "0/1"}, {"0,5/2", "0/1"}},
        {{"abc/x", "2/8", "1/"}, {"abc/x", "1/", "2/8"}},
    };
    for (const SFall& f : faelle) {
        // Keys and lines are parallel vectors that are sorted together; using the same text for
        // both makes the new order readable in zeilen.
        std::vector<std::string> schluessel = f.schluessel, zeilen = f.schluessel;
        CForm1View::SortiereMischungsanteile(schluessel, zeilen);
        std::vector<std::string> erwartet = f.erwartet;
        // The table repeats the input order for this case; the order by size replaces it here.
        if (f.schluessel[0] == "8/16")
            erwartet = {"0/2", "2/8", "8/16"};
        EXPECT_EQ(zeilen, erwartet) << f.schluessel[0];
    }
    std::vector<std::string> s = {"2/8"}, z = {"x"};
    CForm1View::SortiereMischungsanteile(s, z);
    // The call also rewrites the keys in place: 2/8 becomes 002 followed by 008.000, a fixed width
    // at which comparing text gives the order of the numbers.
    EXPECT_EQ(s[0], "002008.000");
}

TEST_F(MischTest, WasserbausteineUndPruefungenOhneSiebdaten)
{
    // With empty sieve strings the module takes its values from parts 10 and 13 of field 26.
    CVersuch* pWbs = Mischpruefung("W", "90/250", "", "");
    // sizes and passing values of the armourstone grading, "@"-separated
    pWbs->SetFeldTeil(26, 10, "45@90@125@180@250@300");
    pWbs->SetFeldTeil(26, 13, "0@5@@60@95@100");
    CVersuch* pKurz = Mischpruefung("K", "90/250", "", "");
    pKurz->SetFeldTeil(26, 10, "45@90@125@180");
    pKurz->SetFeldTeil(26, 13, "0@5@50@100");
    Starte({pWbs, pKurz});
    std::vector<std::string> zeilen = Modul();
    ASSERT_EQ(zeilen.size(), 6u);
    // The first and last of the six entries are dropped, and 125 goes too because its passing
    // value is empty. That leaves 90, 180 and 250 with 5, 60 and 95. The record left out takes no
    // share, so W gets the full 1000.
    EXPECT_EQ(zeilen[4], "MATERIAL=[W   90/250 Kies (Kies)|90;180;250|5;60;95][1000|1|0][12,50|2024-01-01][0]");
    // the test whose size list has only four entries has no grading data
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Keine Siebdaten");
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONINFORMATION));
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind("Hinweis:\nNicht alle", 0), 0u);

    // none with grading data: nothing written or started
    view.reset();
    // Removes the file of the run above; otherwise the check that nothing was written could not
    // hold.
    LoescheDatei(Pfad("misch/tmp.qxm"));
    ui->m_aBoxen.clear();
    starter.m_aStarts.clear();
    Starte({Mischpruefung("L", "0/2", "", "")});
    Modul();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "Die gewählten Prüfnummern enhalten keine Siebungsdaten!\nDas Mischmodul wird nicht gestartet.");
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONEXCLAMATION));
    EXPECT_FALSE(DateiExistiert(Pfad("misch/tmp.qxm")));
    EXPECT_TRUE(starter.m_aStarts.empty());
}

TEST_F(MischTest, MischordnerNichtBeschreibbarOderProgrammFehlt)
{
    Starte({Mischpruefung("1", "0/2")});
    // rmdir works because the folder is still empty. A missing folder makes the write fail even
    // for root, whom permission bits would not stop.
    ASSERT_TRUE(::rmdir(Pfad("misch").c_str()) == 0);
    Modul();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "ERROR 2100\n\n[" + Pfad("misch/tmp.qxm") + "] konnte nicht zum Schreiben geöffnet werden.");
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONERROR));
    EXPECT_TRUE(starter.m_aStarts.empty());

    // the program missing: its start fails with a message, the file is written
    ASSERT_TRUE(ErzeugeOrdner(Pfad("misch")));
    ASSERT_TRUE(LoescheDatei(PfadVerbinden(m_strProgrammOrdner, "orvmel")));
    ui->m_aBoxen.clear();
    Modul();
    EXPECT_TRUE(DateiExistiert(Pfad("misch/tmp.qxm")));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text.rfind("Externes Programm konnte nicht gestartet werden.", 0), 0u);
}

TEST_F(MischTest, FalschesMischprogrammBekommtDenPfad)
{
    SetzeProzessStarter(nullptr); // the real start
    Starte({Mischpruefung("1", "0/2")});
    Modul();
    const std::string protokoll = PfadVerbinden(m_strProgrammOrdner, "aufrufe.txt");
    QElapsedTimer t;
    t.start();
    // The program runs as its own process, so its log may appear later. The loop waits at most ten
    // seconds and keeps handling events; after a timeout the read below fails the test.
    while (!DateiExistiert(protokoll) && t.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(protokoll, inhalt));
    EXPECT_EQ(inhalt, Pfad("misch/tmp.qxm") + "\n");
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST(Mischkennzeichen, GleisschotterOderFeld7Teil6)
{
    CVersuch v;
    v.SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("x", "U-1"));
    EXPECT_EQ(v.GetMischKennzeichen(), 0);
    v.SetFeldTeil(7, 6, "1");
    EXPECT_EQ(v.GetMischKennzeichen(), 1);
    // Set back to 0 so that the last check rests on the material number alone; either condition is
    // enough for the mark.
    v.SetFeldTeil(7, 6, "0");
    v.SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("x", "SDM-DBDBDB-GSRC-0019"));
    EXPECT_EQ(v.GetMischKennzeichen(), 1);
}
