// The mixture management on a temporary data folder: the listed files (and the ones it
// leaves out), sorting with the shared direction, enabling, opening, copying without ever
// overwriting, deleting and moving in both directions.
#include "records/Dienste.h"
#include "shell/neu/Mischmodul.h"
#include "shell/neu/MischungsverwaltungDlg.h"
#include "test_neu_hilfe.h"

#include <algorithm>
#include <functional>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace neutest;

namespace
{
std::string LiesDatei(const std::string& pfad)
{
    std::string s;
    // A failed read is not reported here; it shows up when the caller compares the text.
    LeseDatei(pfad, s);
    return s;
}
} // namespace

namespace
{
std::string Mischung(const std::string& name, const std::string& listendaten)
{
    // listendaten is one or more whole lines without the last line break. An empty string gives a
    // file with no list line, which the management does not list.
    return "BEZEICHNUNG=[" + name + "]\r\nKOPFTEXT_LINKS=[Mischungsempfehlung]\r\nANGELEGT_AM=[240315103000]\r\n" +
           "MATERIAL=[x|1;2|3;4][500|1|0][|][0]\r\n" + listendaten + "\r\nZIELTURM=[]\r\n";
}

// Pauses by moving the fixed clock on.
class CPruefVerwaltung : public CMischungsverwaltungDlg
{
public:
    // Without a clock the pauses change nothing, so each retry meets the same file name.
    CFesteUhr* m_pUhr = nullptr;
    int m_nWarten = 0;

protected:
    void Warte(int nMs) override
    {
        ++m_nWarten;
        // The division keeps whole seconds: a pause of 1000 ms moves the clock by one, and
        // anything shorter would leave it where it is.
        if (m_pUhr)
            m_pUhr->Weiter(nMs / 1000);
    }
};

class MischVerwaltungTest : public NeuViewTest
{
protected:
    void SetUp() override
    {
        NeuViewTest::SetUp();
        ASSERT_TRUE(ErzeugeOrdner(Pfad("misch")));
        ASSERT_TRUE(ErzeugeOrdner(Pfad("archiv")));
        // The sort direction is static and outlives the dialog; resetting it makes the first click
        // sort ascending whatever test ran before.
        CMischungsverwaltungDlg::s_nSortRichtung = 0;
    }
    void Lege(const std::string& datei, const std::string& inhalt) { ASSERT_TRUE(SchreibeDatei(Pfad(datei), inhalt)); }
    static std::vector<std::string> Namen(const CMischungsverwaltungDlg& dlg)
    {
        std::vector<std::string> a;
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i)
            a.push_back(dlg.m_list.GetItemText(i, 1));
        return a;
    }
    static void Waehle(CMischungsverwaltungDlg& dlg, std::initializer_list<int> zeilen)
    {
        // Dropping the old selection first leaves exactly the given rows selected, and none for an
        // empty list.
        dlg.m_list.clearSelection();
        for (int z : zeilen)
            dlg.m_list.SetItemSelected(z, true);
    }
    static int Zeile(const CMischungsverwaltungDlg& dlg, const std::string& name)
    {
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i)
            if (dlg.m_list.GetItemText(i, 1) == name)
                return i;
        return -1;
    }
};
} // namespace

TEST_F(MischVerwaltungTest, ListeNurMitListendaten)
{
    Lege("misch/a.qxm", Mischung("Beton A", "LISTCTRLDATEN=[Beton A|3|15.03.2024|B 25][x]"));
    // tmp.qxm has a valid list line and is still left out: it is the file the mixture module
    // writes its own selection to.
    Lege("misch/tmp.qxm", Mischung("tmp", "LISTCTRLDATEN=[Temp|1|01.01.2024|]"));
    Lege("misch/ohne.qxm", Mischung("ohne", ""));
    Lege("misch/kaputt.qxm", "LISTCTRLDATEN=[Kaputt|2|1.1.24\r\n");
    Lege("misch/leer.qxm", "");
    // The content holds NUL bytes, so the length has to be passed along; sizeof counts the
    // terminating NUL as well, hence the minus one.
    static const char kBinaer[] = "\0\x01\xFFLISTCTRL\0\n\x80";
    Lege("misch/binaer.qxm", std::string(kBinaer, sizeof kBinaer - 1));
    Lege("misch/andere.txt", "LISTCTRLDATEN=[Text|1|01.01.2024|]\r\n");
    CMischungsverwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Mischungsverwaltung");
    std::vector<std::string> namen = Namen(dlg);
    // The order of the rows is not under test here.
    std::sort(namen.begin(), namen.end());
    // the broken bracket group gives empty columns, but the file is listed
    EXPECT_EQ(namen, (std::vector<std::string>{"", "Beton A"}));
    // The row number comes from the dialog, because the sorted copy no longer follows its rows.
    const int a = Zeile(dlg, "Beton A");
    ASSERT_GE(a, 0);
    EXPECT_EQ(dlg.m_list.GetItemText(a, 2), "3");
    EXPECT_EQ(dlg.m_list.GetItemText(a, 3), "15.03.2024");
    EXPECT_EQ(dlg.m_list.GetItemText(a, 4), "B 25");
    EXPECT_EQ(dlg.m_list.GetItemText(a, 5), Pfad("misch/a.qxm"));
    // The sort texts are compared as text, so the count is padded, 3 to 03, and the date is turned
    // round, 15.03.2024 to 20240315. Otherwise 10 would go before 3 and the day would outweigh the
    // year.
    EXPECT_EQ(dlg.GetInfo(a)->sortText[2], "03");
    EXPECT_EQ(dlg.GetInfo(a)->sortText[3], "20240315");
    std::vector<std::string> spalten;
    for (int c = 0; c < dlg.m_list.GetColumnCount(); ++c)
        spalten.push_back(dlg.m_list.GetColumnText(c));
    EXPECT_EQ(spalten,
              (std::vector<std::string>{"Status", "Bezeichnung", "Anz. Mat.", "angelegt am", "Anforderung", "Datei"}));
    EXPECT_EQ(dlg.m_list.GetColumnWidth(1), 85);
    EXPECT_EQ(dlg.m_list.m_strSection, "Mischverwaltung");
    // a short date does not upset the sort text
    const std::string kurz[4] = {"K", "x", "1.1", ""};
    // The sort text joins the last four characters, two from the middle and the first two. Of 1.1
    // these are 1.1, nothing and 1., which gives 1.11. without reading past the end.
    EXPECT_EQ(ErzeugeItemInfo("p", kurz)->sortText[3], "1.11.");
}

TEST_F(MischVerwaltungTest, SortierungMitGemeinsamerRichtung)
{
    for (const char* name : {"beton", "Zement", "Ärger", "ähnlich", "Asphalt"})
        Lege(std::string("misch/") + name + ".qxm",
             Mischung(name, std::string("LISTCTRLDATEN=[") + name + "|1|01.01.2024|]"));
    {
        CMischungsverwaltungDlg dlg;
        ASSERT_TRUE(dlg.Create());
        dlg.OnColumnClick(1); // first click after start: ascending, letter case folded
        // Folding shows twice: beton comes before Zement although a capital Z has a lower code
        // than b, and ähnlich comes before Ärger because both begin with the same letter once
        // folded. The umlauts are placed by their code, after z.
        EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Asphalt", "beton", "Zement", "ähnlich", "Ärger"}));
        dlg.OnColumnClick(1);
        EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Ärger", "ähnlich", "Zement", "beton", "Asphalt"}));
        // This third click sorts ascending again and so leaves descending as the direction for the
        // next one.
        dlg.OnColumnClick(1);
    }
    // the direction carries over to the next dialog of the run: descending now
    CMischungsverwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.OnColumnClick(1);
    EXPECT_EQ(Namen(dlg).front(), "Ärger");
}

TEST_F(MischVerwaltungTest, FreigabeOeffnenUndDoppelklick)
{
    Lege("misch/a.qxm", Mischung("A", "LISTCTRLDATEN=[A|1|01.01.2024|]"));
    Lege("misch/b.qxm", Mischung("B", "LISTCTRLDATEN=[B|1|01.01.2024|]"));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("prog")));
    SetzeProgrammOrdner(Pfad("prog"));
    ASSERT_TRUE(SchreibeDatei(Pfad("prog/orvmel"), "#!/bin/sh\n"));
    ::chmod(Pfad("prog/orvmel").c_str(), 0755);
    CMischungsverwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // each file's row went in at the top
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"B", "A"}));
    // Opening and duplicating need exactly one selected row, deleting at least one; archiving
    // stays enabled even with no selection.
    struct SFall {
        std::initializer_list<int> zeilen;
        bool bEins, bLoeschen;
    } const faelle[] = {{{}, false, false}, {{0}, true, true}, {{0, 1}, false, true}};
    for (const SFall& f : faelle) {
        Waehle(dlg, f.zeilen);
        EXPECT_EQ(bool(dlg.IsDlgItemEnabled(IDC_MISCH_OEFFNEN)), f.bEins);
        EXPECT_EQ(bool(dlg.IsDlgItemEnabled(IDC_MISCH_DUPLIZIEREN)), f.bEins);
        EXPECT_EQ(bool(dlg.IsDlgItemEnabled(IDC_MISCH_LOESCHEN)), f.bLoeschen);
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDC_MISCH_ARCHIVIEREN));
    }
    Waehle(dlg, {Zeile(dlg, "B")});
    // The signal stands in for a double click, which starts the program on that row's file and
    // closes the dialog with IDOK.
    emit dlg.m_list.ZeileDoppelklick(Zeile(dlg, "B"));
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_EQ(starter.m_aStarts[0].programm, Pfad("prog/orvmel"));
    EXPECT_EQ(starter.m_aStarts[0].argumente, (std::vector<std::string>{Pfad("misch/b.qxm")}));
    EXPECT_EQ(dlg.result(), IDOK);
    // The program folder is a global setting, so the test clears it again.
    SetzeProgrammOrdner("");
}

TEST_F(MischVerwaltungTest, DuplizierenUeberschreibtNie)
{
    const std::string original = Mischung("Beton A", "LISTCTRLDATEN=[Beton A|3|15.03.2024|B 25][x]");
    Lege("misch/a.qxm", original);
    Lege("misch/z.qxm", Mischung("Z", "LISTCTRLDATEN=[Z|1|01.01.2024|]"));
    CPruefVerwaltung dlg;
    dlg.m_pUhr = &uhr;
    ASSERT_TRUE(dlg.Create());
    // The copy is inserted at this index and pushes its source down by one, which is why a and a +
    // 1 are checked below.
    const int a = Zeile(dlg, "Beton A");
    Waehle(dlg, {a});
    // the name of this second is taken: the next second's is used
    const std::string besetzt = Pfad("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm");
    Lege("misch/" + NameVon(besetzt), "fremd");
    dlg.OnDuplizieren();
    EXPECT_EQ(dlg.m_nWarten, 1);
    // Built after the call on purpose: the pause has moved the clock on by a second, so this name
    // differs from besetzt.
    const std::string kopie = Pfad("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm");
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(kopie, inhalt));
    // The prefix goes into the BEZEICHNUNG line and into the first list column; the other values,
    // the creation stamp among them, are copied unchanged. The empty line after BEZEICHNUNG is
    // part of the expected bytes.
    EXPECT_EQ(inhalt, "BEZEICHNUNG=[KOPIE VON Beton A]\r\n\r\nKOPFTEXT_LINKS=[Mischungsempfehlung]\r\n"
                      "ANGELEGT_AM=[240315103000]\r\nMATERIAL=[x|1;2|3;4][500|1|0][|][0]\r\n"
                      "LISTCTRLDATEN=[KOPIE VON Beton A|3|15.03.2024|B 25][x]\r\nZIELTURM=[]\r\n");
    ASSERT_TRUE(LeseDatei(besetzt, inhalt));
    EXPECT_EQ(inhalt, "fremd");
    // These are Beton A, Z and the copy. The foreign file was created after the list was filled,
    // and duplicating adds one row without listing it.
    ASSERT_EQ(dlg.m_list.GetItemCount(), 3);
    EXPECT_EQ(dlg.m_list.GetItemText(a, 1), "KOPIE VON Beton A");
    EXPECT_EQ(dlg.m_list.GetItemText(a, 5), kopie);
    EXPECT_EQ(dlg.m_list.GetItemText(a + 1, 1), "Beton A");
    ASSERT_TRUE(LeseDatei(Pfad("misch/a.qxm"), inhalt));
    EXPECT_EQ(inhalt, original);

    // three names taken: an error box, nothing read or rewritten
    CPruefVerwaltung dlg2; // its pauses do not move the clock
    ASSERT_TRUE(dlg2.Create());
    Waehle(dlg2, {Zeile(dlg2, "Z")});
    Lege("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm", "fremd 2");
    // Counted after the blocking file was written, so an equal count later means that neither a
    // copy nor a leftover was created.
    const size_t nDateien = DateienImOrdner(Pfad("misch")).size();
    dlg2.OnDuplizieren();
    // Three attempts have two pauses between them, and with the clock standing still each one
    // meets the same taken name.
    EXPECT_EQ(dlg2.m_nWarten, 2);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONERROR));
    EXPECT_NE(ui->m_aBoxen[0].text.find("nicht dupliziert"), std::string::npos);
    EXPECT_EQ(DateienImOrdner(Pfad("misch")).size(), nDateien);
    ASSERT_TRUE(LeseDatei(Pfad("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm"), inhalt));
    EXPECT_EQ(inhalt, "fremd 2");
    // The three are Beton A, Z and the copy made by the first dialog; the foreign files have no
    // list line.
    EXPECT_EQ(dlg2.m_list.GetItemCount(), 3); // no row for the failed copy
}

TEST_F(MischVerwaltungTest, DuplizierenBenenntJedeListendatenZeile)
{
    // One file with two list lines: both get the prefix, while the new row is filled from the
    // first, hence 3 and not 2 in the count column.
    Lege("misch/a.qxm", Mischung("Beton A", "LISTCTRLDATEN=[Beton A|3|15.03.2024|B 25][x]\r\n"
                                            "LISTCTRLDATEN=[Beton A alt|2|01.03.2024|B 15]"));
    CPruefVerwaltung dlg;
    dlg.m_pUhr = &uhr;
    ASSERT_TRUE(dlg.Create());
    Waehle(dlg, {Zeile(dlg, "Beton A")});
    dlg.OnDuplizieren();
    EXPECT_TRUE(ui->m_aBoxen.empty());
    const std::string kopie = Pfad("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm");
    const std::string inhalt = LiesDatei(kopie);
    EXPECT_NE(inhalt.find("LISTCTRLDATEN=[KOPIE VON Beton A|3|15.03.2024|B 25][x]\r\n"), std::string::npos);
    EXPECT_NE(inhalt.find("LISTCTRLDATEN=[KOPIE VON Beton A alt|2|01.03.2024|B 15]\r\n"), std::string::npos);
    ASSERT_EQ(dlg.m_list.GetItemCount(), 2);
    EXPECT_EQ(dlg.m_list.GetItemText(Zeile(dlg, "KOPIE VON Beton A"), 2), "3");
    // No temporary file may remain beside the copy.
    for (const std::string& name : DateienImOrdner(Pfad("misch")))
        EXPECT_FALSE(IstTempDateiName(name)) << name;
}

TEST_F(MischVerwaltungTest, DuplizierenOhneLesbareQuelleLegtNichtsAn)
{
    struct SFall {
        const char* name;
        // Runs between filling the list and duplicating, so the row still exists while its file
        // has changed.
        std::function<void()> nachDerListe;
    };
    const std::vector<SFall> faelle = {
        {"the file was deleted meanwhile", [&] { ASSERT_TRUE(LoescheDatei(Pfad("misch/a.qxm"))); }},
        {"a folder took its name", [&] {
             ASSERT_TRUE(LoescheDatei(Pfad("misch/a.qxm")));
             ASSERT_TRUE(ErzeugeOrdner(Pfad("misch/a.qxm")));
         }},
        {"emptied meanwhile", [&] { Lege("misch/a.qxm", ""); }},
        {"no list line any more", [&] { Lege("misch/a.qxm", Mischung("Beton A", "")); }},
    };
    // Each case starts with a good file again. The rmdir removes the folder that the second case
    // leaves; on a plain file or a missing name it fails without effect, which is why its result
    // is ignored.
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ::rmdir(Pfad("misch/a.qxm").c_str());
        Lege("misch/a.qxm", Mischung("Beton A", "LISTCTRLDATEN=[Beton A|3|15.03.2024|B 25]"));
        CPruefVerwaltung dlg;
        dlg.m_pUhr = &uhr;
        ASSERT_TRUE(dlg.Create());
        Waehle(dlg, {Zeile(dlg, "Beton A")});
        f.nachDerListe();
        ui->m_aBoxen.clear();
        dlg.OnDuplizieren();
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONERROR));
        EXPECT_EQ(ui->m_aBoxen[0].text, "Die Mischung konnte nicht dupliziert werden!\nDie Datei\n" +
                                            Pfad("misch/" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S") + ".qxm") +
                                            "\nließ sich nicht anlegen.");
        EXPECT_EQ(dlg.m_list.GetItemCount(), 1);
        // No file may be added: the count covers a.qxm alone, or nothing where the case deleted it
        // or put a folder in its place.
        EXPECT_EQ(DateienImOrdner(Pfad("misch")).size(), DateiExistiert(Pfad("misch/a.qxm")) ? 1u : 0u);
    }
}

TEST_F(MischVerwaltungTest, Loeschen)
{
    for (const char* n : {"a", "b", "c"})
        Lege(std::string("misch/") + n + ".qxm", Mischung(n, std::string("LISTCTRLDATEN=[") + n + "|1|01.01.2024|]"));
    CMischungsverwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // No and cancel both leave the list as it was. Each pass raises one question, which gives the
    // two boxes checked afterwards.
    for (int antwort : {IDNO, IDCANCEL}) {
        Waehle(dlg, {Zeile(dlg, "a"), Zeile(dlg, "b")});
        ui->m_aAntworten = {antwort};
        dlg.OnLoeschen();
        EXPECT_EQ(dlg.m_list.GetItemCount(), 3);
    }
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "2 gewählte Mischung(en) löschen ?");
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Mischung löschen");
    EXPECT_EQ(ui->m_aBoxen[0].buttons, UINT(MB_YESNOCANCEL));
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONQUESTION));
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);

    // "b" cannot be deleted (a folder took its name): its row stays, with an error box
    ASSERT_TRUE(LoescheDatei(Pfad("misch/b.qxm")));
    ASSERT_TRUE(ErzeugeOrdner(Pfad("misch/b.qxm")));
    ui->m_aBoxen.clear();
    Waehle(dlg, {Zeile(dlg, "a"), Zeile(dlg, "b")});
    ui->m_aAntworten = {IDYES};
    dlg.OnLoeschen();
    // The rows of b and c remain. A row goes only when its file was deleted, and the failure of b
    // does not keep a from being deleted.
    EXPECT_EQ(dlg.m_list.GetItemCount(), 2);
    EXPECT_EQ(Zeile(dlg, "a"), -1);
    EXPECT_GE(Zeile(dlg, "b"), 0);
    EXPECT_FALSE(DateiExistiert(Pfad("misch/a.qxm")));
    // The question is box 0 and the error is box 1.
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[1].icon, UINT(MB_ICONERROR));
    EXPECT_NE(ui->m_aBoxen[1].text.find(Pfad("misch/b.qxm")), std::string::npos);
}

TEST_F(MischVerwaltungTest, ArchivierenUndDearchivierenErsetzenNichts)
{
    Lege("misch/a.qxm", Mischung("a", "LISTCTRLDATEN=[a|1|01.01.2024|]"));
    Lege("misch/b.qxm", Mischung("b", "LISTCTRLDATEN=[b|1|01.01.2024|]"));
    // Blocks the move of b: the name is taken, so the archived content must stay and b must keep
    // both its row and its place in misch.
    Lege("archiv/b.qxm", "archivierte b");
    Lege("archiv/c.qxm", Mischung("c", "LISTCTRLDATEN=[c|1|01.01.2024|]"));
    CMischungsverwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Waehle(dlg, {Zeile(dlg, "a"), Zeile(dlg, "b")});
    dlg.OnArchivieren();
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"b"}));
    EXPECT_TRUE(DateiExistiert(Pfad("archiv/a.qxm")));
    EXPECT_FALSE(DateiExistiert(Pfad("misch/a.qxm")));
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("archiv/b.qxm"), inhalt));
    EXPECT_EQ(inhalt, "archivierte b");
    EXPECT_TRUE(DateiExistiert(Pfad("misch/b.qxm")));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "FEHLER:\nFolgende Datei konnte nicht verschoben werden:\n" + Pfad("misch/b.qxm") +
                                        "\n" + Pfad("archiv/b.qxm"));
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONEXCLAMATION));

    // "Dearchivieren" opens the archive view; it moves "c" back, then the list is read again
    int nArchivansichten = 0;
    m_fnAntwort = [&](CDialog& d) {
        auto& archiv = dynamic_cast<CMischungsverwaltungDlg&>(d);
        ++nArchivansichten;
        EXPECT_TRUE(archiv.m_bDearchiv);
        EXPECT_EQ(archiv.GetWindowText(), "Mischungsverwaltung Dearchivieren");
        EXPECT_FALSE(archiv.IsDlgItemEnabled(IDC_MISCH_ARCHIVIEREN));
        EXPECT_FALSE(archiv.IsDlgItemEnabled(IDC_MISCH_OEFFNEN));
        std::vector<std::string> namen = Namen(archiv);
        std::sort(namen.begin(), namen.end());
        // The archived b has no list line, so it does not appear.
        EXPECT_EQ(namen, (std::vector<std::string>{"a", "c"}));
        Waehle(archiv, {Zeile(archiv, "c")});
        EXPECT_TRUE(archiv.IsDlgItemEnabled(IDC_MISCH_OEFFNEN));
        archiv.OnArchivieren(); // not in the archive view
        EXPECT_TRUE(DateiExistiert(Pfad("archiv/c.qxm")));
        archiv.OnDearchivieren();
        EXPECT_EQ(Namen(archiv), (std::vector<std::string>{"a"}));
    };
    dlg.OnDearchivieren();
    EXPECT_EQ(nArchivansichten, 1);
    EXPECT_TRUE(DateiExistiert(Pfad("misch/c.qxm")));
    std::vector<std::string> namen = Namen(dlg);
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{"b", "c"}));
}

TEST_F(MischVerwaltungTest, VerschiebenInAndereOrdner)
{
    Lege("misch/x.qxm", "x");
    // The target folder does not exist; a failed move has to leave the source in place.
    EXPECT_FALSE(VerschiebeOhneUeberschreiben(Pfad("misch/x.qxm"), Pfad("fehlt/x.qxm")));
    EXPECT_TRUE(DateiExistiert(Pfad("misch/x.qxm")));
    EXPECT_TRUE(VerschiebeOhneUeberschreiben(Pfad("misch/x.qxm"), Pfad("archiv/x.qxm")));
    EXPECT_FALSE(DateiExistiert(Pfad("misch/x.qxm")));

    // a file system without links: copied and removed, still never over another file
    SetzeLinkAufruf([](const char*, const char*) {
        // EPERM is what link reports on a file system without hard links, so the move has to take
        // the copying way.
        errno = EPERM;
        return -1;
    });
    Lege("misch/y.qxm", "y");
    Lege("archiv/z.qxm", "alt");
    Lege("misch/z.qxm", "neu");
    EXPECT_TRUE(VerschiebeOhneUeberschreiben(Pfad("misch/y.qxm"), Pfad("archiv/y.qxm")));
    EXPECT_FALSE(VerschiebeOhneUeberschreiben(Pfad("misch/z.qxm"), Pfad("archiv/z.qxm")));
    // Restored before the first ASSERT below, because a failed one leaves the function and later
    // tests would keep the failing link call.
    SetzeLinkAufruf(nullptr);
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("archiv/y.qxm"), inhalt));
    EXPECT_EQ(inhalt, "y");
    EXPECT_FALSE(DateiExistiert(Pfad("misch/y.qxm")));
    ASSERT_TRUE(LeseDatei(Pfad("archiv/z.qxm"), inhalt));
    EXPECT_EQ(inhalt, "alt");
    EXPECT_TRUE(DateiExistiert(Pfad("misch/z.qxm")));
}
