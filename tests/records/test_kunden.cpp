/*
 * Checks the customer list without a window: reading and writing kunden.dat, composing new ids,
 * and the administration's add, rename, delete, save and close. The fixture provides an
 * application on a temporary data folder, a fixed clock and recorded message boxes. Tests queue
 * typed names in m_aNamen and box answers in m_aAntworten before the calls that consume them, so
 * both must be in the order of those calls. Changes stay in m_aZeilen, marked by m_bGeaendert,
 * until Speichern writes them.
 */
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Kunden.h"
#include "records/KundenDlg.h"
#include "records/ZelvoApp.h"

#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <set>

namespace
{

std::vector<std::pair<std::string, std::string>> Paare(const std::vector<SKunde>& k)
{
    std::vector<std::pair<std::string, std::string>> r;
    for (const auto& x : k)
        r.emplace_back(x.strID, x.strName);
    return r;
}

// The administration with the entry dialog answered from a script (name, or cancel).
class CKundenVerwaltungSkript : public CKundenVerwaltung
{
public:
    // Logs title and preset before looking at the script, so cancelled dialogs are counted too. An
    // empty queue acts as Cancel, and "<abbrechen>" uses up its entry but leaves name untouched,
    // as a cancelled dialog must.
    bool FrageName(const std::string& titel, std::string& name) override
    {
        m_aTitel.push_back(titel);
        m_aVorgaben.push_back(name);
        if (m_aNamen.empty())
            return false;
        const std::string antwort = m_aNamen.front();
        m_aNamen.pop_front();
        if (antwort == "<abbrechen>")
            return false;
        name = antwort;
        return true;
    }
    std::deque<std::string> m_aNamen;
    std::vector<std::string> m_aTitel, m_aVorgaben;
};

class Kunden : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // The administration is given no path; it finds the folder through the application, so
        // this has to be set before LadeKunden or Speichern.
        m_app.m_einstellungen.m_strDatenpfad = m_tmp.path().toStdString();
        m_app.m_strBetreiberNr = "0101";
        m_app.m_strWerkNr = "0002";
        SetzeUhr(&m_uhr);
    }
    // The clock setter got the address of a member, so it must be reset before the fixture is
    // destroyed.
    void TearDown() override { SetzeUhr(nullptr); }
    std::string Datei() const { return m_app.m_einstellungen.m_strDatenpfad + "/kunden.dat"; }
    std::string Inhalt() const
    {
        std::string s;
        LeseDatei(Datei(), s);
        return s;
    }

    QTemporaryDir m_tmp;
    CZelvoApp m_app;
    CFesteUhr m_uhr{MacheZeit(2024, 3, 15, 10, 30, 45)};
    CScriptUiScope m_ui;
};

} // namespace

TEST_F(Kunden, DateiLesen)
{
    const std::string fixture = std::string(ZELVO_FIXTURES) + "/materials/kunden.dat";
    std::vector<SKunde> kunden{{"alt", "alt"}};
    ASSERT_TRUE(LeseKundenDatei(fixture, kunden));
    EXPECT_EQ(Paare(kunden), (std::vector<std::pair<std::string, std::string>>{
                                 {"id1", ""},
                                 {"id2", "Zweiter Kunde"},
                                 {"id3", "Firma DATA_STOP GmbH"}, // a name cannot end the list
                                 {"id4", "Vierter"},
                                 {"id5", ""},
                                 {"id6", "Grünstadt & Söhne"},
                             }));

    // Reading into a map merges instead of replacing: "rec" stays, "id2" is overwritten and the
    // other five ids are added, 2 + 5 = 7.
    std::map<std::string, std::string> map{{"rec", "aus Datensatz"}, {"id2", "alt"}};
    ASSERT_TRUE(LeseKundenDatei(fixture, map));
    EXPECT_EQ(map.size(), 7u);
    EXPECT_EQ(map["rec"], "aus Datensatz");
    EXPECT_EQ(map["id2"], "Zweiter Kunde");

    // A missing file returns false and still empties the vector, whereas the empty file in the
    // table below reads successfully with no customers.
    EXPECT_FALSE(LeseKundenDatei(Datei(), kunden));
    EXPECT_TRUE(kunden.empty());

    // The markers also count inside longer lines: in the third row xxDATA_STARTxx opens the list
    // and xDATA_STOP closes it, so "c" is not read and one customer remains.
    struct {
        const char* inhalt;
        size_t anzahl;
    } faelle[] = {
        {"~a$~b$\r\n", 0},                        // no DATA_START: no customers
        {"VERSION=001\nDATA_START\n~a$~b$\n", 1}, // LF only, no DATA_STOP
        {"VERSION=001\r\nxxDATA_STARTxx\r\n~a$~b$\r\nxDATA_STOP\r\n~c$~d$\r\n", 1},
        {"VERSION=001\r\n~q$~DATA_START$\r\nDATA_START\r\n~a$~b$\r\n", 1},
        {"", 0},
    };
    for (const auto& f : faelle) {
        ASSERT_TRUE(SchreibeDatei(Datei(), f.inhalt));
        ASSERT_TRUE(LeseKundenDatei(Datei(), kunden));
        EXPECT_EQ(kunden.size(), f.anzahl) << f.inhalt;
    }

    // A file from elsewhere with a lone CR in a name: the CR is part of that line, so the name
    // is whole and the line after it is the next customer, not a broken one.
    ASSERT_TRUE(SchreibeDatei(Datei(), "VERSION=001\r\nDATA_START\r\n~a$~Erste\rZeile$\r\n~b$~B$\r\nDATA_STOP\r\n"));
    ASSERT_TRUE(LeseKundenDatei(Datei(), kunden));
    EXPECT_EQ(Paare(kunden), (std::vector<std::pair<std::string, std::string>>{{"a", "Erste\rZeile"}, {"b", "B"}}));
}

TEST_F(Kunden, DateiSchreiben)
{
    // Each ~ or $ inside a value becomes # because those characters delimit the fields, and CR and
    // LF each become a blank, so a CR LF pair leaves two. An entry without an id is dropped, one
    // without a name is kept.
    const std::vector<SKunde> kunden{{"1", "Ä~B$"}, {"", "ohne id"}, {"2~", "Zeile\r\nzwei"}, {"3", ""}};
    EXPECT_EQ(KundenDateiText(kunden),
              "VERSION=001\r\nDATA_START\r\n~1$~Ä#B#$\r\n~2#$~Zeile  zwei$\r\n~3$~$\r\nDATA_STOP\r\n");
    ASSERT_TRUE(SchreibeKundenDatei(Datei(), kunden));
    std::vector<SKunde> gelesen;
    ASSERT_TRUE(LeseKundenDatei(Datei(), gelesen));
    EXPECT_EQ(Paare(gelesen),
              (std::vector<std::pair<std::string, std::string>>{{"1", "Ä#B#"}, {"2#", "Zeile  zwei"}, {"3", ""}}));

    ASSERT_TRUE(
        SchreibeKundenDatei(Datei(), std::map<std::string, std::string>{{"b", "Zwei"}, {"a", "Eins"}, {"", "x"}}));
    EXPECT_EQ(Inhalt(), "VERSION=001\r\nDATA_START\r\n~a$~Eins$\r\n~b$~Zwei$\r\nDATA_STOP\r\n");
    EXPECT_FALSE(SchreibeKundenDatei(Datei() + "/gibtsnicht/kunden.dat", kunden));
}

TEST_F(Kunden, NeueIDIstEindeutig)
{
    EXPECT_EQ(NeueKundenID(Uhr().Jetzt(), "0101", "0002", nullptr), "240315103045-0101-0002");
    // The seconds 45 and 46 are taken, so the id's time part advances to 47, the first one the
    // predicate reports as free.
    std::set<std::string> vergeben{"240315103045-0101-0002", "240315103046-0101-0002"};
    EXPECT_EQ(
        NeueKundenID(Uhr().Jetzt(), "0101", "0002", [&](const std::string& id) { return vergeben.count(id) > 0; }),
        "240315103047-0101-0002");
}

TEST_F(Kunden, NeuerKunde)
{
    CKundenVerwaltungSkript v;
    v.LadeKunden(); // no file: an empty list, no message
    EXPECT_TRUE(v.m_aZeilen.empty());
    EXPECT_TRUE(m_ui->m_aBoxen.empty());

    v.m_aNamen = {"  Müller Bau, Worms  ", "   ", "<abbrechen>", "aber ~$ Zeichen", "Zweiter"};
    // The result is the row where the new customer was sorted in, or -1 if none was added. Outer
    // blanks are trimmed, the comma inside stays.
    EXPECT_EQ(v.NeuerKunde(), 0);
    EXPECT_EQ(v.m_aTitel[0], "neuer Kunde");
    EXPECT_EQ(v.m_aVorgaben[0], "");
    EXPECT_TRUE(v.m_bGeaendert);
    EXPECT_EQ(v.m_aZeilen[0].strName, "Müller Bau, Worms");
    EXPECT_EQ(v.m_aZeilen[0].strID, "240315103045-0101-0002");

    v.m_bGeaendert = false;
    EXPECT_EQ(v.NeuerKunde(), -1); // only blanks
    EXPECT_EQ(v.NeuerKunde(), -1); // cancelled
    EXPECT_FALSE(v.m_bGeaendert);
    EXPECT_EQ(v.m_aZeilen.size(), 1u);

    // within the same second: the id moves on until it is free
    m_app.m_mapKunden["240315103046-0101-0002"] = "nur noch in Datensätzen";
    // Second 45 is used in the list and 46 in the application's map, so 47 is the first free one.
    // Row 0 also shows that case is ignored when sorting, since by bytes "M" would come before
    // "a".
    EXPECT_EQ(v.NeuerKunde(), 0); // sorted before "Müller"
    EXPECT_EQ(v.m_aZeilen[0].strName, "aber ## Zeichen");
    EXPECT_EQ(v.m_aZeilen[0].strID, "240315103047-0101-0002");
    EXPECT_EQ(v.NeuerKunde(), 2);
    EXPECT_EQ(v.m_aZeilen[2].strID, "240315103048-0101-0002");
}

TEST_F(Kunden, UmbenennenUndLoeschen)
{
    ASSERT_TRUE(SchreibeDatei(
        Datei(), "VERSION=001\r\nDATA_START\r\n~3$~zeta$\r\n~1$~Beta$\r\n~2$~alpha$\r\n~4$~$\r\nDATA_STOP\r\n"));
    CKundenVerwaltungSkript v;
    v.LadeKunden();
    ASSERT_EQ(Paare(v.m_aZeilen), (std::vector<std::pair<std::string, std::string>>{
                                      {"4", ""}, {"2", "alpha"}, {"1", "Beta"}, {"3", "zeta"}}));

    v.m_aNamen = {"Beta", " Beta ", "<abbrechen>", "Neu~"};
    EXPECT_FALSE(v.NameAendern(2)); // the same name
    EXPECT_EQ(v.m_aTitel[0], "Kundenbezeichung ändern");
    EXPECT_EQ(v.m_aVorgaben[0], "Beta");
    EXPECT_FALSE(v.m_bGeaendert);
    EXPECT_TRUE(v.NameAendern(2));
    // A rename keeps the outer blanks, which NeuerKunde trims, yet still replaces separators, as
    // "Neu#" shows below.
    EXPECT_EQ(v.m_aZeilen[2].strName, " Beta "); // as entered
    EXPECT_EQ(v.m_aZeilen[2].strID, "1");
    EXPECT_TRUE(v.m_bGeaendert);
    // Rows outside 0 to 3 return before the dialog is opened, so no title is logged and no
    // scripted answer is used up.
    EXPECT_FALSE(v.NameAendern(-1));
    EXPECT_FALSE(v.NameAendern(4));
    EXPECT_EQ(v.m_aTitel.size(), 2u);
    EXPECT_FALSE(v.NameAendern(0)); // cancelled
    EXPECT_TRUE(v.NameAendern(0));
    // The renamed row stays at its index: "Neu#" remains before " Beta ", and the file below is
    // written in that order.
    EXPECT_EQ(v.m_aZeilen[0].strName, "Neu#");

    v.m_bGeaendert = false;
    m_ui->m_aAntworten = {IDNO, IDCANCEL, IDYES};
    EXPECT_FALSE(v.Loeschen(1));
    EXPECT_FALSE(v.Loeschen(1));
    ASSERT_EQ(m_ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Kunde 'alpha' wirklich löschen?");
    EXPECT_EQ(m_ui->m_aBoxen[0].caption, "Kunde löschen");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONQUESTION);
    EXPECT_EQ(m_ui->m_aBoxen[0].buttons, MB_YESNOCANCEL);
    EXPECT_FALSE(v.m_bGeaendert);
    EXPECT_TRUE(v.Loeschen(1));
    EXPECT_TRUE(v.m_bGeaendert);
    EXPECT_FALSE(v.Loeschen(-1));
    EXPECT_EQ(m_ui->m_aBoxen.size(), 3u);

    EXPECT_TRUE(v.Speichern());
    EXPECT_FALSE(v.m_bGeaendert);
    EXPECT_EQ(Inhalt(), "VERSION=001\r\nDATA_START\r\n~4$~Neu#$\r\n~1$~ Beta $\r\n~3$~zeta$\r\nDATA_STOP\r\n");
}

TEST_F(Kunden, SpeichernUndSchliessen)
{
    CKundenVerwaltungSkript v;
    EXPECT_TRUE(v.Speichern()); // nothing changed: no file
    EXPECT_FALSE(DateiExistiert(Datei()));
    EXPECT_TRUE(v.KannSchliessen());
    EXPECT_TRUE(m_ui->m_aBoxen.empty());

    v.m_aNamen = {"Kunde A"};
    v.NeuerKunde();
    m_ui->m_aAntworten = {IDCANCEL, IDNO};
    EXPECT_FALSE(v.KannSchliessen());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Änderungen speichern?");
    EXPECT_EQ(m_ui->m_aBoxen[0].caption, "Änderungen speichern?");
    EXPECT_EQ(m_ui->m_aBoxen[0].buttons, MB_YESNOCANCEL);
    // No allows closing but keeps the change and its flag, which is why the Yes below still has
    // something to write.
    EXPECT_TRUE(v.KannSchliessen());
    EXPECT_FALSE(DateiExistiert(Datei()));

    m_ui->m_aAntworten = {IDYES};
    EXPECT_TRUE(v.KannSchliessen());
    EXPECT_FALSE(v.m_bGeaendert);
    EXPECT_EQ(Inhalt(), "VERSION=001\r\nDATA_START\r\n~240315103045-0101-0002$~Kunde A$\r\nDATA_STOP\r\n");
}

// A file that cannot be written is reported, and the dialog stays open with the changes.
TEST_F(Kunden, SpeicherfehlerWirdGemeldet)
{
    CKundenVerwaltungSkript v;
    v.m_aNamen = {"Kunde A"};
    v.NeuerKunde();
    // The folder is looked up when saving, so pointing the path at one that does not exist makes
    // the write fail after the customer was added.
    m_app.m_einstellungen.m_strDatenpfad += "/gibtsnicht";

    EXPECT_FALSE(v.Speichern());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Kundendatei konnte nicht gespeichert werden!");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_TRUE(v.m_bGeaendert);

    m_ui->m_aAntworten = {IDYES};
    EXPECT_FALSE(v.KannSchliessen());
    // One error from the direct Speichern, then the question and the second error from
    // KannSchliessen.
    ASSERT_EQ(m_ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(m_ui->m_aBoxen[2].text, "Die Kundendatei konnte nicht gespeichert werden!");
    EXPECT_TRUE(v.m_bGeaendert);
    EXPECT_EQ(v.m_aZeilen.size(), 1u);
}

TEST_F(Kunden, BeispielDatenordner)
{
    m_app.m_einstellungen.m_strDatenpfad = std::string(ZELVO_SOURCE_DIR) + "/data";
    CKundenVerwaltungSkript v;
    v.LadeKunden();
    ASSERT_EQ(v.m_aZeilen.size(), 8u);
    EXPECT_EQ(v.m_aZeilen[0].strName, "Bahnnetz Beispiel AG, Regionalbereich Süd");
    EXPECT_EQ(v.m_aZeilen[2].strName, "Gemeinde Ötisheim");
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(KundenDateiPfad(), inhalt));
    // Sizes are compared instead of text because sorting moves lines without changing the total
    // length; a lost row or a shortened name would show up.
    EXPECT_EQ(KundenDateiText(v.m_aZeilen).size(), inhalt.size()); // the same lines, sorted by name
}
