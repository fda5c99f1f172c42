#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/MaterialDefinition.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"

#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// Records returned by the loader, freed with the list.
struct CVersuche {
    std::vector<CVersuch*> a;
    ~CVersuche() { Leeren(); }
    void Leeren()
    {
        for (CVersuch* p : a)
            delete p;
        a.clear();
    }
};

std::string Kopf(int anz)
{
    return "\r\n[VERSION=3001]\r\n[ANZ=" + std::to_string(anz) + "]\r\nDATA_START";
}

// One record of n lines numbered 00, 01, ...; the first carries the id.
std::string Satz(int n, const std::string& id)
{
    std::string s;
    for (int i = 0; i < n; ++i) {
        char nr[16];
        std::snprintf(nr, sizeof nr, "%02d~", i);
        s += "\r\n" + std::string(nr) + (i == 0 ? id : "f" + std::to_string(i));
    }
    return s;
}

const std::string STOP = "\r\nDATA_STOP\r\n";

std::string Beispieldaten()
{
    std::string inhalt;
    EXPECT_TRUE(LeseDatei(ZELVO_SOURCE_DIR "/data/data.db", inhalt));
    return inhalt;
}

class Datenbank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_ordner = m_dir.path().toStdString();
        m_app.m_einstellungen.m_strDatenpfad = m_ordner;
    }
    std::string Pfad(const char* name) const { return PfadVerbinden(m_ordner, name); }
    void Schreibe(const char* name, const std::string& inhalt) { ASSERT_TRUE(SchreibeDatei(Pfad(name), inhalt)); }
    std::string Lese(const char* name) const
    {
        std::string inhalt;
        LeseDatei(Pfad(name), inhalt);
        return inhalt;
    }

    QTemporaryDir m_dir;
    std::string m_ordner;
    CZelvoApp m_app;
    CScriptUiScope m_ui;
};

} // namespace

// The example data folder is written as the program writes it: loading and saving it gives
// the same bytes (this also holds once the material-definition migration is merged, since
// the example records carry the derived values already).
TEST_F(Datenbank, BeispieldatenUnveraendertGespeichert)
{
    const std::string original = Beispieldaten();
    EXPECT_NE(original.find("\r\n[VERSION=3001]\r\n[ANZ=12]\r\nDATA_START\r\n00~"), std::string::npos);
    EXPECT_TRUE(PruefeDatenbankInhalt(original));
    Schreibe("data.db", original);

    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 12u);
    EXPECT_EQ(v.a[0]->GetFeldTeil(1, 0), "100-12-2024-017");
    EXPECT_EQ(v.a[0]->GetFeldTeil(1, 20), "Straßenbau Meier GmbH & Co. KG");
    EXPECT_EQ(v.a[2]->GetStatusliste().substr(0, 24), "[VA_GRUND:1][VA_SIEBL:8]");
    EXPECT_TRUE(v.a[2]->IstGleisschotterNeu());
    EXPECT_EQ(v.a[6]->GetFeldTeil(1, 0), "100-12-2024-023");
    for (CVersuch* p : v.a) {
        EXPECT_GT(p->GetFeld(25).size(), 20u);
        EXPECT_EQ(p->GetFeldTeil(30, 0), p->GetFeldTeil(1, 0));
    }
    EXPECT_TRUE(m_ui->m_aBoxen.empty());

    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    EXPECT_EQ(Lese("data.db"), original);
    EXPECT_EQ(Lese("data_tmp.db"), original); // stays as the fallback of the next load

    // readers accept LF as well
    std::string lf = original;
    std::erase(lf, '\r');
    Schreibe("data.db", lf);
    CVersuche w;
    ASSERT_TRUE(LadeDatenbank(w.a, m_ordner));
    ASSERT_EQ(w.a.size(), 12u);
    for (size_t i = 0; i < 12; ++i)
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
            EXPECT_EQ(w.a[i]->GetFeld(n), v.a[i]->GetFeld(n));
}

// Loading keeps every field as stored: material text and standard with ";" in field 18
// survive any number of starts, and a store nobody touched is written back line for line.
TEST_F(Datenbank, Feld18MitSemikolonBleibtUeberLadenUndSpeichern)
{
    std::string original = Beispieldaten();
    const std::string alt = "\r\n18~Edelsplitt 8/11|DIN EN 12620|2000|";
    const std::string neu = "\r\n18~Kies;gewaschen;roh|TL SoB-StB; DIN EN 13242|2000|";
    ASSERT_NE(original.find(alt), std::string::npos);
    original.replace(original.find(alt), alt.size(), neu);
    Schreibe("data.db", original);
    for (int lauf = 1; lauf <= 3; ++lauf) {
        SCOPED_TRACE(lauf);
        CVersuche v;
        ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
        ASSERT_EQ(v.a.size(), 12u);
        EXPECT_EQ(v.a[4]->GetFeld(18), neu.substr(5) + "|0||||0|0|0");
        EXPECT_EQ(v.a[4]->GetFeldTeil(18, 1), "TL SoB-StB; DIN EN 13242");
        ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
        EXPECT_TRUE(Lese("data.db") == original) << "data.db changed";
    }
}

TEST_F(Datenbank, Pruefung)
{
    struct {
        const char* name;
        std::string inhalt;
        bool gueltig;
    } faelle[] = {
        {"zwei Saetze", Kopf(2) + Satz(33, "a") + Satz(33, "b") + STOP, true},
        {"ANZ zu gross", Kopf(3) + Satz(33, "a") + Satz(33, "b") + STOP, false},
        {"ohne ANZ", "\r\n[VERSION=3001]\r\nDATA_START" + Satz(33, "a") + Satz(33, "b") + STOP, true},
        {"ANZ ohne Zahl", "\r\n[ANZ=abc]\r\nDATA_START" + Satz(33, "a") + STOP, false},
        {"ANZ ohne Klammer", "\r\n[ANZ=1\r\nDATA_START" + Satz(33, "a") + STOP, true},
        {"ANZ negativ", "\r\n[ANZ=-1]\r\nDATA_START" + STOP, false},
        {"ANZ riesig", "\r\n[ANZ=99999999999999999999]\r\nDATA_START" + Satz(33, "a") + STOP, false},
        {"erster Satz kurz", Kopf(2) + Satz(30, "a") + Satz(33, "b") + STOP, false},
        {"erster Satz 31 Zeilen", Kopf(2) + Satz(31, "a") + Satz(33, "b") + STOP, true},
        {"letzter Satz kurz", Kopf(2) + Satz(33, "a") + Satz(5, "b") + STOP, true},
        {"ohne DATA_STOP", Kopf(1) + Satz(33, "a"), false},
        {"ohne DATA_START", "\r\n[ANZ=1]" + Satz(33, "a") + STOP, false},
        {"ohne Marken", Satz(33, "a"), false},
        {"leere Datei", "", false},
        {"null Saetze", Kopf(0) + STOP, true},
        {"DATA_STOP ohne Zeilenende", Kopf(1) + Satz(33, "a") + "\r\nDATA_STOP", true},
        {"Marken mit Zusatz", "\r\n[ANZ=1]\r\nDATA_START alt" + Satz(33, "a") + "\r\nDATA_STOPxyz", true},
        {"Marke eingerueckt", "\r\n[ANZ=1]\r\n DATA_START" + Satz(33, "a") + STOP, false},
        {"Zeilen ohne Tilde", Kopf(1) + Satz(33, "a") + "\r\nfrei\r\n1~x\r\n~~~\r\n" + STOP, true},
        {"Satzzeilen vor 00", Kopf(1) + "\r\n05~x\r\n07~y" + Satz(33, "a") + STOP, true},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(PruefeDatenbankInhalt(f.inhalt), f.gueltig) << f.name;
        Schreibe("data.db", f.inhalt);
        EXPECT_EQ(PruefeDatenbankDatei(Pfad("data.db")), f.gueltig) << f.name;
    }
    EXPECT_FALSE(PruefeDatenbankDatei(Pfad("fehlt.db")));
    EXPECT_FALSE(PruefeDatenbankDatei(m_ordner)); // a folder
}

TEST_F(Datenbank, FelderInZeilenfolge)
{
    Schreibe("data.db", Kopf(3) +
                            // record lines before the first "00" belong to no record
                            "\r\n03~verwaist\r\nkeine Satzzeile" + Satz(33, "a") +
                            // numbers are not field indexes; lines beyond the 33rd are ignored
                            "\r\n00~b\r\n01~eins\r\n05~zwei\r\n03~drei" + Satz(36, "x").substr(Satz(4, "x").size()) +
                            // the last record may be short
                            Satz(5, "c") + STOP);
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 3u);
    EXPECT_EQ(v.a[0]->GetFeld(0), "a");
    EXPECT_EQ(v.a[0]->GetFeld(3), "f3");
    EXPECT_EQ(v.a[1]->GetFeld(0), "b");
    EXPECT_EQ(v.a[1]->GetFeld(1), "eins");
    EXPECT_EQ(v.a[1]->GetFeld(2), "zwei");
    EXPECT_EQ(v.a[1]->GetFeld(3), "drei");
    EXPECT_EQ(v.a[1]->GetFeld(32), "f32");
    EXPECT_EQ(v.a[2]->GetFeld(0), "c");
    EXPECT_EQ(v.a[2]->GetFeld(4), "f4");
    EXPECT_EQ(v.a[2]->GetFeld(5), "");
    for (CVersuch* p : v.a)
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
            EXPECT_EQ(p->GetFeld(n).find("verwaist"), std::string::npos);
}

TEST_F(Datenbank, RueckfallAufTmpDatei)
{
    Schreibe("data.db", Kopf(1) + Satz(33, "kaputt"));
    Schreibe("data_tmp.db", Kopf(1) + Satz(33, "gerettet") + STOP);
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 1u);
    EXPECT_EQ(v.a[0]->GetFeld(0), "gerettet");
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(Datenbank, NeuereVersion)
{
    Schreibe("data.db", "\r\n[VERSION=3002]\r\n[ANZ=1]\r\nDATA_START" + Satz(33, "a") + STOP);
    CVersuche v;
    EXPECT_FALSE(LadeDatenbank(v.a, m_ordner));
    EXPECT_TRUE(v.a.empty());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Datenbank wurde mit einer neueren Programmversion erstellt und kann nicht "
                                      "eingelesen werden!");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONSTOP);

    m_ui->m_aBoxen.clear();
    Schreibe("data.db", "\r\n[ANZ=1]\r\nDATA_START" + Satz(33, "a") + STOP);
    EXPECT_TRUE(LadeDatenbank(v.a, m_ordner));
    EXPECT_EQ(v.a.size(), 1u);
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(Datenbank, KeineGueltigeDateiWirdGemeldet)
{
    Schreibe("data.db", Kopf(2) + Satz(33, "a") + STOP);
    CZelvoDoc doc;
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_aVersuche.empty());
    EXPECT_TRUE(m_app.m_mapPruefnummern.empty());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    const auto& box = m_ui->m_aBoxen[0];
    EXPECT_EQ(box.caption, "Kein Zugriff auf Daten-Datei");
    EXPECT_EQ(box.icon, MB_ICONSTOP);
    EXPECT_NE(box.text.find(Pfad("data.db")), std::string::npos);
    EXPECT_NE(box.text.find(Pfad("data_tmp.db")), std::string::npos);
    EXPECT_FALSE(box.bHatOwner);
}

TEST_F(Datenbank, DokumentFuelltSchluesselmengen)
{
    std::string inhalt = Beispieldaten();
    Schreibe("data.db", inhalt);
    CZelvoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CVersuche v;
    v.a = doc.m_aVersuche; // the records are not the document's to free
    EXPECT_EQ(m_app.m_mapPruefnummern.size(), 12u);
    EXPECT_EQ(m_app.m_mapVersuchIDs.size(), 12u);
    EXPECT_EQ(m_app.m_mapPruefnummern.count("100-12-2024-020"), 1u);
    EXPECT_EQ(m_app.m_mapVersuchIDs.count("100-12-240402075514"), 1u);
    doc.OnCloseDocument();
    EXPECT_EQ(Lese("data.db"), inhalt);
}

// What a co-reader of the document is told: each file from its start, the count its header
// announces (at most MAX_ANGEKUENDIGT), and the records.
namespace
{
struct CMitleser : CSatzBeobachter {
    int nBeginne = 0;
    std::vector<size_t> aAngekuendigt;
    std::vector<std::string> aIDs;
    void Beginne() override
    {
        ++nBeginne;
        aIDs.clear();
    }
    void Angekuendigt(size_t n) override { aAngekuendigt.push_back(n); }
    void Satz(const CVersuch& versuch) override { aIDs.push_back(versuch.GetFeldTeil(0, 0)); }
};
} // namespace

// The document takes the keys while the loader reads; those of a data.db that then fails the
// check must not stay behind when data_tmp.db is loaded instead: with the sets filled on the
// start's own thread and on a second one, and with a co-reader.
TEST_F(Datenbank, DokumentNimmtNurSchluesselDerGeladenenDatei)
{
    Schreibe("data.db", Kopf(3) + Satz(33, "kaputt1") + Satz(33, "kaputt2") + STOP); // count does not match
    Schreibe("data_tmp.db", Kopf(1) + Satz(33, "gerettet") + STOP);
    for (const bool bNebenher : {false, true}) {
        m_app.m_mapVersuchIDs.clear();
        m_app.m_mapPruefnummern.clear();
        CMitleser mitleser;
        CZelvoDoc doc;
        doc.m_pMitleser = &mitleser;
        doc.m_bSchluesselNebenher = bNebenher;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.WarteAufSchluessel();
        CVersuche v;
        v.a = doc.m_aVersuche;
        ASSERT_EQ(v.a.size(), 1u);
        EXPECT_EQ(m_app.m_mapVersuchIDs, (std::map<std::string, std::string>{{"gerettet", ""}}));
        EXPECT_EQ(m_app.m_mapPruefnummern, (std::map<std::string, std::string>{{"f1", ""}}));
        EXPECT_EQ(mitleser.nBeginne, 2);
        EXPECT_EQ(mitleser.aAngekuendigt, (std::vector<size_t>{3, 1}));
        EXPECT_EQ(mitleser.aIDs, (std::vector<std::string>{"gerettet"}));
    }
    // a damaged header asks for no more room than the limit
    Schreibe("data.db", Kopf(999999999) + Satz(33, "a") + STOP);
    CMitleser mitleser;
    CZelvoDoc doc;
    doc.m_pMitleser = &mitleser;
    ASSERT_TRUE(doc.OnNewDocument());
    CVersuche v;
    v.a = doc.m_aVersuche;
    EXPECT_EQ(mitleser.aAngekuendigt, (std::vector<size_t>{CSatzBeobachter::MAX_ANGEKUENDIGT, 1}));
    EXPECT_EQ(mitleser.aIDs, (std::vector<std::string>{"gerettet"}));
}

// Customers come from field 1 (id in part 19, name in part 20) in file order: a customer named
// twice keeps the name of its last record, and a file that fails the check leaves none behind.
TEST_F(Datenbank, DokumentNimmtKundenInDateiReihenfolge)
{
    const auto satz = [](const std::string& id, const std::string& nr, const std::string& kunde,
                         const std::string& name) {
        std::string feld1 = nr;
        for (int i = 1; i < 19; ++i)
            feld1 += "|";
        feld1 += "|" + kunde + "|" + name;
        std::string s = Satz(33, id);
        const std::string alt = "\r\n01~f1";
        return s.replace(s.find(alt), alt.size(), "\r\n01~" + feld1);
    };
    Schreibe("data.db", Kopf(2) + satz("x1", "nr-x1", "K9", "Verworfen") + satz("x2", "nr-x2", "K8", "Auch") +
                            "\r\nDATA_S"); // cut: not a complete store
    Schreibe("data_tmp.db", Kopf(3) + satz("a", "nr-a", "K1", "Erst") + satz("b", "nr-b", "K2", "Zwei") +
                                satz("c", "nr-c", "K1", "Spät") + STOP);
    CZelvoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CVersuche v;
    v.a = doc.m_aVersuche;
    ASSERT_EQ(v.a.size(), 3u);
    EXPECT_TRUE(doc.m_bSchluesselEingetragen);
    EXPECT_EQ(m_app.m_mapKunden, (std::map<std::string, std::string>{{"K1", "Spät"}, {"K2", "Zwei"}}));
    EXPECT_EQ(m_app.m_mapPruefnummern,
              (std::map<std::string, std::string>{{"nr-a", ""}, {"nr-b", ""}, {"nr-c", ""}}));
}

TEST_F(Datenbank, Schreiben)
{
    CVersuche v;
    ASSERT_TRUE(SchreibeDatenbankDatei(v.a, Pfad("leer.db")));
    EXPECT_EQ(Lese("leer.db"), "\r\n[VERSION=3001]\r\n[ANZ=0]\r\nDATA_START\r\nDATA_STOP\r\n");
    EXPECT_TRUE(PruefeDatenbankDatei(Pfad("leer.db")));
    EXPECT_FALSE(SchreibeDatenbankDatei(v.a, Pfad("fehlt/data.db")));

    // any text in a field: line breaks cannot split or merge records
    v.a.push_back(new CVersuch);
    v.a.push_back(new CVersuch);
    v.a[0]->SetFeldDirekt(0, "id-1");
    v.a[0]->SetFeldDirekt(14, "erste\r\n00~zweite\nDATA_STOP\rvierte");
    v.a[1]->SetFeldDirekt(0, "id-2");
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    const std::string text = Lese("data.db");
    EXPECT_NE(text.find("\r\n14~erste#CRLF#00~zweite#CRLF#DATA_STOP#CRLF#vierte\r\n15~\r\n"), std::string::npos);
    CVersuche w;
    ASSERT_TRUE(LadeDatenbank(w.a, m_ordner));
    ASSERT_EQ(w.a.size(), 2u);
    EXPECT_EQ(w.a[0]->GetFeld(14), "erste#CRLF#00~zweite#CRLF#DATA_STOP#CRLF#vierte");
    EXPECT_EQ(w.a[1]->GetFeld(0), "id-2");
}

TEST_F(Datenbank, SpeichernOhneSchreibbareTmpDatei)
{
    const std::string original = Kopf(1) + Satz(33, "alt") + STOP;
    Schreibe("data.db", original);
    ASSERT_TRUE(ErzeugeOrdner(Pfad("data_tmp.db"))); // a folder cannot be replaced by the file
    CVersuche v;
    v.a.push_back(new CVersuch);
    v.a[0]->SetFeldDirekt(0, "neu");
    EXPECT_FALSE(SpeichereDatenbank(v.a, m_ordner));
    EXPECT_EQ(Lese("data.db"), original);
    EXPECT_EQ(DateienImOrdner(m_ordner), std::vector<std::string>{"data.db"}); // no temporary files left
}

// Damaged files: every load gives a clear result, falls back where documented, and changes
// nothing on disk.
TEST_F(Datenbank, AbgeschnitteneDateien)
{
    const std::string voll = Beispieldaten();
    const size_t stop = voll.find("DATA_STOP");
    ASSERT_NE(stop, std::string::npos);
    Schreibe("data_tmp.db", voll);
    int n = 0;
    for (size_t schnitt = 0; schnitt <= voll.size(); schnitt += (schnitt + 40 < stop ? 11 : 1)) {
        const std::string teil = voll.substr(0, schnitt);
        Schreibe("data.db", teil);
        EXPECT_EQ(PruefeDatenbankDatei(Pfad("data.db")), schnitt >= stop + 9) << schnitt;
        // the load behind a refused file is the same wherever it was cut: every tenth cut in
        // the body, every cut around its end
        if (n++ % 10 != 0 && schnitt + 40 < stop)
            continue;
        CVersuche v;
        ASSERT_TRUE(LadeDatenbank(v.a, m_ordner)) << schnitt;
        EXPECT_EQ(v.a.size(), 12u) << schnitt;
        EXPECT_EQ(Lese("data.db"), teil);
        EXPECT_EQ(Lese("data_tmp.db"), voll);
    }
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(Datenbank, UnsinnigeDateien)
{
    const std::string voll = Beispieldaten();
    std::mt19937 zufall(4711);
    std::vector<std::pair<std::string, std::string>> faelle;
    for (int i = 0; i < 12; ++i) {
        std::string muell(size_t(1 + zufall() % 50000), '\0');
        for (char& c : muell)
            c = char(zufall() % (i % 2 ? 256 : 8) + (i % 2 ? 0 : '~' - 4)); // some with many "~" and line ends
        if (i % 3 == 0)
            muell.insert(muell.size() / 2, "\r\nDATA_START\r\n00~x\r\n");
        if (i % 4 == 0)
            muell += "\r\nDATA_STOP\r\n";
        faelle.emplace_back("Zufall " + std::to_string(i), muell);
    }
    // garbage in the middle of the body of a valid file
    std::string mitte = voll;
    mitte.insert(voll.find("\r\n00~", voll.size() / 2), std::string("\r\n\0\0\xff~\r\r~~\n\n", 12));
    faelle.emplace_back("Muell im Rumpf", mitte);
    faelle.emplace_back("nur Zeilenenden", std::string(100000, '\n'));
    faelle.emplace_back("nur CR", std::string(100000, '\r'));
    faelle.emplace_back("10 MB ohne Zeilenende", std::string(10 << 20, 'x'));
    faelle.emplace_back("10 MB Tilden", std::string(10 << 20, '~'));

    for (const auto& [name, inhalt] : faelle) {
        Schreibe("data.db", inhalt);
        m_ui->m_aBoxen.clear();
        const bool gueltig = PruefeDatenbankDatei(Pfad("data.db"));
        EXPECT_EQ(PruefeDatenbankInhalt(inhalt), gueltig) << name;
        CVersuche v;
        EXPECT_EQ(LadeDatenbank(v.a, m_ordner), gueltig) << name;
        EXPECT_EQ(m_ui->m_aBoxen.size(), gueltig ? 0u : 1u) << name;
        EXPECT_EQ(Lese("data.db"), inhalt) << name;
        EXPECT_FALSE(DateiExistiert(Pfad("data_tmp.db"))) << name;
    }
}

TEST_F(Datenbank, ZehnMegabyteZeile)
{
    const std::string lang(10 << 20, 'z');
    Schreibe("data.db",
             Kopf(2) + Satz(33, "a") + "\r\n00~b\r\n01~" + lang + Satz(33, "x").substr(Satz(2, "x").size()) + STOP);
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 2u);
    EXPECT_EQ(v.a[1]->GetFeld(1).size(), lang.size());
    EXPECT_EQ(v.a[1]->GetFeld(2), "f2");
}

namespace
{
// LeiteSpezifikationAb of the material definitions; until that part is merged its interface
// changes nothing, and the test that relies on it is skipped.
bool MaterialParsingVorhanden()
{
    std::string name = "Gleisschotter", s1, s2, s3, ctime;
    return LeiteSpezifikationAb("SDM-DBDBDB-GS-0001", name, s1, s2, s3, ctime);
}
} // namespace

// A store written by an older version: the loader completes the sieving mode.
TEST_F(Datenbank, AltbestandSiebmodus)
{
    ASSERT_TRUE(KopiereDatei(ZELVO_FIXTURES "/records/altbestand.db", Pfad("data.db")));
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 2u);
    EXPECT_EQ(v.a[0]->GetFeld(7), "1|0|1|1|0"); // "Trockensiebung" in the material name
    EXPECT_EQ(v.a[0]->GetSiebModus(), 2);
    EXPECT_EQ(v.a[1]->GetFeld(7), "1|0|0|1|0");
}

// Needs the material-definition migration (LeiteSpezifikationAb); skipped until it is merged.
TEST_F(Datenbank, AltbestandMaterialtexte)
{
    if (!MaterialParsingVorhanden())
        GTEST_SKIP() << "material definitions not available yet";
    ASSERT_TRUE(KopiereDatei(ZELVO_FIXTURES "/records/altbestand.db", Pfad("data.db")));
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 2u);
    const std::string name = "31,5/63 Gleisschotter (neu) - Trockensiebung";
    const CVersuch& gs = *v.a[0];
    EXPECT_EQ(gs.GetMaterialID(), "[SDM-DBDBDB-GS-0008]");
    EXPECT_EQ(gs.GetFeld(5).substr(0, 5 + name.size() + 1), "SDM;;" + name + ";");
    EXPECT_EQ(gs.GetFeld(18), name + "|DBS 918 061|50000");
    EXPECT_EQ(gs.GetFeld(30), "100-12-2009-311||Werkseigene Produktionskontrolle|Gleisschotter|" + name +
                                  "|DBS 918 061|Bahnnetz Beispiel AG|Gleisschotterhalde|Zug 112|2009-09-15|2009-09-14|Verladung|"
                                  "Werk Kirchheim|Hartsteinwerke Beispiel GmbH|2009-09-14|2009-09-21");
    EXPECT_TRUE(gs.IstGleisschotterDBS());
    const std::string edelsplitt = "Edelsplitt 2/5";
    EXPECT_EQ(v.a[1]->GetFeld(18), edelsplitt + "|DIN EN 12620");
    EXPECT_EQ(v.a[1]->GetFeldTeil(30, 4), edelsplitt);

    // migrated once: saving and loading again changes nothing more
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    const std::string gespeichert = Lese("data.db");
    CVersuche w;
    ASSERT_TRUE(LadeDatenbank(w.a, m_ordner));
    ASSERT_TRUE(SpeichereDatenbank(w.a, m_ordner));
    EXPECT_EQ(Lese("data.db"), gespeichert);
}

// Needs the material-definition parsing; skipped until it is merged. The example records
// carry the list rows the program builds for them.
TEST_F(Datenbank, BeispieldatenMitAktuellerListenzeile)
{
    if (!MaterialParsingVorhanden())
        GTEST_SKIP() << "material definitions not available yet";
    Schreibe("data.db", Beispieldaten());
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    for (const CVersuch* p : v.a) {
        CVersuch neu = *p;
        neu.AktualisiereListenzeile();
        EXPECT_EQ(neu.GetFeld(30), p->GetFeld(30));
        EXPECT_EQ(neu.GetFeld(18), p->GetFeld(18));
    }
}

// Lines that cross the reading buffer of the file reader: many copies of the example records.
TEST_F(Datenbank, GrosseDatei)
{
    const std::string beispiel = Beispieldaten();
    const size_t anfang = beispiel.find("\r\n00~");
    const size_t ende = beispiel.find("\r\nDATA_STOP");
    const std::string rumpf = beispiel.substr(anfang, ende - anfang);
    std::string gross = Kopf(12 * 60);
    for (int i = 0; i < 60; ++i)
        gross += rumpf;
    gross += STOP;
    Schreibe("data.db", gross);
    EXPECT_TRUE(PruefeDatenbankDatei(Pfad("data.db")));
    Schreibe("data.db", beispiel);
    CVersuche muster;
    ASSERT_TRUE(LadeDatenbank(muster.a, m_ordner));

    Schreibe("data.db", gross);
    CVersuche v;
    ASSERT_TRUE(LadeDatenbank(v.a, m_ordner));
    ASSERT_EQ(v.a.size(), 12u * 60);
    for (size_t i = 0; i < v.a.size(); ++i)
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
            ASSERT_EQ(v.a[i]->GetFeld(n), muster.a[i % 12]->GetFeld(n)) << i << " " << n;
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    EXPECT_EQ(Lese("data.db"), gross);
}

namespace
{
// Records with the given ids.
void FuelleVersuche(CVersuche& v, const std::vector<std::string>& ids)
{
    v.Leeren();
    for (const std::string& id : ids) {
        v.a.push_back(new CVersuch);
        v.a.back()->SetFeldDirekt(0, id);
        v.a.back()->SetFeldDirekt(14, std::string(2000, 'x'));
    }
}

int g_nLinkFehler = EPERM;
int LinkNichtMoeglich(const char*, const char*)
{
    errno = g_nLinkFehler;
    return -1;
}
} // namespace

// Where the file system has links, data.db becomes a second name of the checked data_tmp.db; a
// further save gives both names a new file, and nothing is left beside them.
TEST_F(Datenbank, SpeichernMachtDataDbZumZweitenNamen)
{
    CVersuche v;
    FuelleVersuche(v, {"a", "b"});
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    EXPECT_TRUE(IstDieselbeDatei(Pfad("data.db"), Pfad("data_tmp.db")));
    const std::string erster = Lese("data.db");
    EXPECT_EQ(Lese("data_tmp.db"), erster);
    // a copy made now (a backup) keeps its bytes through the next save
    ASSERT_TRUE(KopiereDatei(Pfad("data.db"), Pfad("data.db.01")));

    FuelleVersuche(v, {"c"});
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    EXPECT_EQ(Lese("data.db.01"), erster);
    CVersuche w;
    ASSERT_TRUE(LadeDatenbank(w.a, m_ordner));
    ASSERT_EQ(w.a.size(), 1u);
    EXPECT_EQ(w.a[0]->GetFeld(0), "c");
    EXPECT_EQ(Lese("data_tmp.db"), Lese("data.db"));
    EXPECT_EQ(DateienImOrdner(m_ordner), (std::vector<std::string>{"data.db", "data.db.01", "data_tmp.db"}));
}

// A share without links: data.db is a checked copy, as before.
TEST_F(Datenbank, SpeichernOhneLinksKopiert)
{
    for (int fehler : {EPERM, EXDEV, EOPNOTSUPP, EMLINK}) {
        g_nLinkFehler = fehler;
        SetzeLinkAufruf(LinkNichtMoeglich);
        CVersuche v;
        FuelleVersuche(v, {"id-" + std::to_string(fehler)});
        const bool ok = SpeichereDatenbank(v.a, m_ordner);
        SetzeLinkAufruf(nullptr);
        ASSERT_TRUE(ok) << fehler;
        EXPECT_FALSE(IstDieselbeDatei(Pfad("data.db"), Pfad("data_tmp.db")));
        EXPECT_EQ(Lese("data.db"), Lese("data_tmp.db"));
        EXPECT_NE(Lese("data.db").find("00~id-" + std::to_string(fehler)), std::string::npos);
        EXPECT_EQ(DateienImOrdner(m_ordner), (std::vector<std::string>{"data.db", "data_tmp.db"}));
    }
}

// Saves killed at any moment, again and again: the store always loads, with the records of the
// save before or of the one killed, and the leftovers are the writer's temporary files only.
TEST_F(Datenbank, AbgebrochenesSpeichernLaesstLadbarenStand)
{
    CVersuche v;
    std::vector<std::string> ids;
    for (int i = 0; i < 1500; ++i)
        ids.push_back("alt-" + std::to_string(i));
    FuelleVersuche(v, ids);
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    std::mt19937 zufall(11);
    for (int lauf = 0; lauf < 20; ++lauf) {
        const bool bOhneLinks = lauf % 4 == 3;
        const std::string id = "lauf-" + std::to_string(lauf);
        for (size_t i = 0; i < v.a.size(); ++i)
            v.a[i]->SetFeldDirekt(0, id + "-" + std::to_string(i));
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (bOhneLinks)
                SetzeLinkAufruf(LinkNichtMoeglich);
            const bool ok = SpeichereDatenbank(v.a, m_ordner);
            ::_exit(ok ? 0 : 1);
        }
        ASSERT_GT(pid, 0);
        ::usleep(useconds_t(zufall() % 40000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        CVersuche w;
        ASSERT_TRUE(LadeDatenbank(w.a, m_ordner)) << "after run " << lauf;
        ASSERT_EQ(w.a.size(), v.a.size());
        ASSERT_TRUE(m_ui->m_aBoxen.empty());
        for (const std::string& name : DateienImOrdner(m_ordner))
            EXPECT_TRUE(name == "data.db" || name == "data_tmp.db" || IstTempDateiName(name)) << name;
    }
    RaeumeTempDateienAuf(m_ordner, kJedesAlter);
    EXPECT_EQ(DateienImOrdner(m_ordner), (std::vector<std::string>{"data.db", "data_tmp.db"}));
    ASSERT_TRUE(SpeichereDatenbank(v.a, m_ordner));
    CVersuche w;
    ASSERT_TRUE(LadeDatenbank(w.a, m_ordner));
    EXPECT_EQ(w.a[0]->GetFeld(0), "lauf-19-0");
}

// The document knows when data.db holds its records as they are, so closing can leave the
// store alone: after a load of data.db itself, until any record changes, comes or goes.
TEST_F(Datenbank, DokumentKenntDenGespeichertenStand)
{
    Schreibe("data.db", Beispieldaten());
    CZelvoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CVersuche v;
    v.a = doc.m_aVersuche;
    doc.m_aVersuche.clear();
    ASSERT_EQ(v.a.size(), 12u);
    EXPECT_TRUE(doc.IstGespeichert(v.a));
    std::vector<CVersuch*> umgekehrt(v.a.rbegin(), v.a.rend());
    EXPECT_TRUE(doc.IstGespeichert(umgekehrt)); // another order writes nothing new
    v.a[3]->SetFeldTeil(1, 21, v.a[3]->GetFeldTeil(1, 21)); // the same text again
    EXPECT_TRUE(doc.IstGespeichert(v.a));

    struct SFall {
        const char* name;
        std::function<std::vector<CVersuch*>(CVersuche&, CVersuche&)> aendere;
    };
    const SFall faelle[] = {
        {"Feld geändert", [](CVersuche& b, CVersuche&) { b.a[5]->SetFeldTeil(1, 21, "neu"); return b.a; }},
        {"Feld wieder wie vorher",
         [](CVersuche& b, CVersuche&) {
             const std::string alt = b.a[5]->GetFeld(14);
             b.a[5]->SetFeldDirekt(14, alt + "x");
             b.a[5]->SetFeldDirekt(14, alt);
             return b.a;
         }},
        {"Satz zugewiesen", [](CVersuche& b, CVersuche&) { *b.a[1] = *b.a[2]; return b.a; }},
        {"Satz entfernt", [](CVersuche& b, CVersuche&) { return std::vector<CVersuch*>(b.a.begin() + 1, b.a.end()); }},
        {"Satz dazu",
         [](CVersuche& b, CVersuche& neu) {
             neu.a.push_back(new CVersuch(*b.a[0]));
             auto r = b.a;
             r.push_back(neu.a[0]);
             return r;
         }},
        {"Satz ausgetauscht",
         [](CVersuche& b, CVersuche& neu) {
             neu.a.push_back(new CVersuch(*b.a[0]));
             auto r = b.a;
             r[0] = neu.a[0];
             return r;
         }},
    };
    for (const SFall& f : faelle) {
        doc.MerkeGespeichert(v.a);
        ASSERT_TRUE(doc.IstGespeichert(v.a)) << f.name;
        CVersuche neu;
        const std::vector<CVersuch*> jetzt = f.aendere(v, neu);
        EXPECT_FALSE(doc.IstGespeichert(jetzt)) << f.name;
        doc.MerkeGespeichert(jetzt); // saved: known again
        EXPECT_TRUE(doc.IstGespeichert(jetzt)) << f.name;
    }
}

// Records that data.db does not hold as they are in memory: the next close must write them.
TEST_F(Datenbank, DokumentOhneGespeichertenStand)
{
    struct SFall {
        const char* name;
        std::function<void()> vorbereiten;
        bool bVorherImDokument;
    };
    const SFall faelle[] = {
        {"data.db kaputt, data_tmp.db geladen",
         [this] {
             Schreibe("data.db", Kopf(1) + Satz(33, "kaputt"));
             Schreibe("data_tmp.db", Kopf(1) + Satz(33, "gerettet") + STOP);
         },
         false},
        {"beim Laden angepasst",
         [this] {
             std::string alt;
             ASSERT_TRUE(LeseDatei(ZELVO_FIXTURES "/records/altbestand.db", alt));
             Schreibe("data.db", alt);
         },
         false},
        {"Sätze schon vor dem Laden im Dokument", [this] { Schreibe("data.db", Beispieldaten()); }, true},
    };
    for (const SFall& f : faelle) {
        f.vorbereiten();
        CZelvoDoc doc;
        if (f.bVorherImDokument)
            doc.m_aVersuche.push_back(new CVersuch);
        ASSERT_TRUE(doc.OnNewDocument()) << f.name;
        CVersuche v;
        v.a = doc.m_aVersuche;
        EXPECT_FALSE(doc.IstGespeichert(v.a)) << f.name;
        LoescheDatei(Pfad("data_tmp.db"));
    }
}
