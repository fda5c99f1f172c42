#include "platform/Datei.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprachdatei.h"
#include "records/Sprache.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

std::string Fixture(const char* name)
{
    std::string s;
    LeseDatei(std::string(ZELVO_FIXTURES) + "/settings/" + name, s);
    return s;
}

// A program folder of its own, language "en", and a translator that answers from a script.
class Sprache : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strOrdner = m_dir.path().toStdString();
        SetzeProgrammOrdner(m_strOrdner);
        g_szSprachcode = "en";
        g_bPrintGerman = false;
        SetzeUebersetzer([this](const std::string& text, const std::string& sprache) {
            m_aAnfragen.push_back(text);
            m_strSprache = sprache;
            return m_strAntwort;
        });
    }
    void TearDown() override
    {
        SetzeProgrammOrdner("");
        SetzeUebersetzer({});
        g_szSprachcode.clear();
        g_bPrintGerman = false;
    }
    std::string Pfad(const std::string& sprache = "en") const
    {
        return PfadVerbinden(m_strOrdner, "ZelvoLang-" + sprache + ".txt");
    }
    std::string Datei(const std::string& sprache = "en") const
    {
        std::string s;
        LeseDatei(Pfad(sprache), s);
        return s;
    }

    QTemporaryDir m_dir;
    std::string m_strOrdner;
    std::vector<std::string> m_aAnfragen;
    std::string m_strAntwort;
    std::string m_strSprache;
};

const char* const kBeenden = "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!";

} // namespace

TEST_F(Sprache, DeutschKurzeTexteUndKleineIdsBleibenUnberuehrt)
{
    for (const char* code : {"", "de"}) {
        g_szSprachcode = code;
        EXPECT_EQ(TranslateMsg(5145, kBeenden), kBeenden);
    }
    g_szSprachcode = "en";
    EXPECT_EQ(TranslateMsg(999, kBeenden), kBeenden);
    EXPECT_EQ(TranslateMsg(5000, "ab"), "ab");
    EXPECT_FALSE(DateiExistiert(Pfad()));
    EXPECT_TRUE(m_aAnfragen.empty());
}

TEST_F(Sprache, ErsterLaufLegtDieDateiAnUndHaengtDasPaarAn)
{
    EXPECT_EQ(TranslateMsg(5145, kBeenden), std::string("#") + kBeenden);
    EXPECT_EQ(Datei(), Fixture("lang_msg_erster_lauf.txt"));
    // the second call finds the entry: nothing is appended, nobody is asked
    EXPECT_EQ(TranslateMsg(5145, kBeenden), std::string("#") + kBeenden);
    EXPECT_EQ(Datei(), Fixture("lang_msg_erster_lauf.txt"));
    EXPECT_EQ(m_aAnfragen.size(), 1u);
    EXPECT_EQ(DateienImOrdner(m_strOrdner).size(), 1u); // no temporary file left
}

TEST_F(Sprache, UebersetzerAntwortWirdAngepasstUndGespeichert)
{
    m_strAntwort = "\"please close the sieve program first :\"\n";
    EXPECT_EQ(TranslateMsg(5145, kBeenden), "Please close the sieve program first:");
    EXPECT_NE(Datei().find("\r\nIDS-5145=Please close the sieve program first:"), std::string::npos);
    EXPECT_EQ(m_strSprache, "en");

    // the translator gets UTF-8; a tab list comes back with commas and blanks
    m_strAntwort = "mass, share ;  sum";
    EXPECT_EQ(TranslateMsg(5146, "Masse\tAnteil\tSumme"), "Mass\tshare \t sum");
    EXPECT_EQ(m_aAnfragen.back(), "Masse;Anteil;Summe");
    EXPECT_NE(Datei().find("\r\nIDS-5146-de=Masse;Anteil;Summe\r\nIDS-5146=Mass;share ; sum"), std::string::npos);
    TranslateMsg(5147, "Prüfung");
    EXPECT_EQ(m_aAnfragen.back(), "Pr\xC3\xBC"
                                  "fung");
}

TEST_F(Sprache, WerteAusDerDatei)
{
    ASSERT_TRUE(SchreibeDatei(Pfad(), Fixture("lang_werte.txt")));
    struct {
        UINT id;
        const char* deutsch;
        const char* erwartet;
    } const faelle[] = {
        {5001, "Siebanalyse", "Sieve analysis"},
        {5002, "Masse\tAnteil", "Mass\tShare"}, // ';' separates the parts of a tab list
        {5003, "a\tb\tc", "Only one\t#\t#"},    // missing parts shown as "#"
        {5004, "Zeile", "Line\nTwo"},
        {5005, "Pfad", "C:\\data"},
        {5006, "und so", "\tand"},               // "\t" then "an"
        {5007, "Leer im File", "#Leer im File"}, // an empty value is no translation
        {5008, "a;b ohne Tab", "a;b"},           // ';' stays outside tab lists
        {5009, "Ende", "End\\"},                 // a lone backslash at the end stays
    };
    for (const auto& f : faelle)
        EXPECT_EQ(TranslateMsg(f.id, f.deutsch), f.erwartet) << f.id;
    EXPECT_EQ(Datei(), Fixture("lang_werte.txt")); // reading and padding write nothing
    EXPECT_TRUE(m_aAnfragen.empty());

    // a key that stands only in the next section is not found: appended to this section,
    // before the empty line of the next heading; the rest of the file stays byte for byte
    EXPECT_EQ(TranslateMsg(5010, "Nicht gefunden"), "#Nicht gefunden");
    EXPECT_EQ(Datei(), Fixture("lang_werte_nachher.txt"));
}

TEST_F(Sprache, PfadInDerUebersetztenMeldung)
{
    ASSERT_TRUE(SchreibeDatei(Pfad(), "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\n"
                                      "IDS-5001=The file\\n%s\\ncould not be written.\r\n"
                                      "IDS-5002=%s and again %s\r\n"
                                      "IDS-5003=could not be opened for writing.\r\n"));
    CScriptUiScope ui;
    struct {
        UINT id;
        const char* deutsch;
        std::string pfad, erwartet;
    } const faelle[] = {
        {5001, "Die Datei\n%s\nkonnte nicht geschrieben werden.", "/daten/data.db",
         "The file\n/daten/data.db\ncould not be written."},
        {5002, "%s zweimal %s", "/a", "/a and again %s"},           // the first "%s" only
        {5001, "Die Datei\n%s\n", "/x/%s/y", "The file\n/x/%s/y\ncould not be written."}, // not looked at again
        {5004, "Ohne Platzhalter", "/a", "#Ohne Platzhalter"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(MitPfad(f.id, f.deutsch, f.pfad), f.erwartet) << f.id;

    QWidget owner;
    EXPECT_EQ(PfadMeldung(5001, "Die Datei\n%s\n", "/d", MB_OK | MB_ICONSTOP, &owner, "Export"), IDOK);
    PfadMeldung(5001, "Die Datei\n%s\n", "/e");
    FehlerNummerMeldung("ERROR 2100", "/m/tmp.qxm", 5003, "konnte nicht zum Schreiben geöffnet werden.");
    ASSERT_EQ(ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "The file\n/d\ncould not be written.");
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Export");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONSTOP);
    EXPECT_TRUE(ui->m_aBoxen[0].bHatOwner);
    EXPECT_EQ(ui->m_aBoxen[1].caption, "zelvo");
    EXPECT_EQ(ui->m_aBoxen[1].icon, MB_ICONERROR);
    EXPECT_FALSE(ui->m_aBoxen[1].bHatOwner);
    EXPECT_EQ(ui->m_aBoxen[2].text, "ERROR 2100\n\n[/m/tmp.qxm] could not be opened for writing.");
    EXPECT_EQ(ui->m_aBoxen[2].icon, MB_ICONERROR);
}

TEST_F(Sprache, DruckTexteBleibenDeutschWennGewuenscht)
{
    ASSERT_TRUE(SchreibeDatei(Pfad(), Fixture("lang_werte.txt")));
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse", true), "Sieve analysis");
    g_bPrintGerman = true;
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse", true), "Siebanalyse");
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse", false), "Sieve analysis");
}

TEST_F(Sprache, ZeilenendenUndBrueche)
{
    // a value ends at CR only: LF line ends let it run on
    ASSERT_TRUE(
        SchreibeDatei(Pfad(), "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\nIDS-5001=abc\nIDS-5002=def\n"));
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse"), "abc\nIDS-5002=def\n");
    // a last line without line end
    ASSERT_TRUE(SchreibeDatei(Pfad(), "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\nIDS-5001=Sieve"));
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse"), "Sieve");
    // a message text longer than a value may be is cut in the file
    const std::string lang(2500, 'x');
    EXPECT_EQ(TranslateMsg(5002, lang), "#" + lang.substr(0, 1999));
}

TEST_F(Sprache, Utf8MitBomUndNorwegisch)
{
    g_szSprachcode = "pl";
    ASSERT_TRUE(SchreibeDatei(Pfad("pl"), Fixture("lang_pl_utf8.txt")));
    // Windows-1252 has no "ś": messages get '?', as the program's texts are Windows-1252
    EXPECT_EQ(TranslateMsg(5001, "Größe"), "Wielko?? ziarna");
    EXPECT_EQ(TranslateMsg(5002, "Prüfung"), "#Prüfung");
    const std::string d = Datei("pl");
    EXPECT_EQ(d.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(d.find("\r\nIDS-5002-de=Pr\xC3\xBC"
                     "fung\r\nIDS-5002=#Pr\xC3\xBC"
                     "fung"),
              std::string::npos);

    // "nb": a missing text is appended as one line of key and German text
    g_szSprachcode = "nb";
    EXPECT_EQ(TranslateMsg(5003, "Siebung"), "#Siebung");
    EXPECT_EQ(Datei("nb"), "#Qm7-Manager Language-File: nb\r\n\r\n[MsgString]\r\nIDS-5003=Siebung");
}

TEST_F(Sprache, SchreibgeschuetzteDateiWirdGelesen)
{
    ASSERT_TRUE(SchreibeDatei(Pfad(), Fixture("lang_werte.txt")));
    ::chmod(Pfad().c_str(), 0444);
    if (::access(Pfad().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore file modes";
    EXPECT_EQ(TranslateMsg(5001, "Siebanalyse"), "Sieve analysis");
    EXPECT_EQ(TranslateMsg(5099, "Neu hier"), "#Neu hier");
    EXPECT_EQ(Datei(), Fixture("lang_werte.txt"));
}

// A language file that cannot be written (a full disk; here a file-size limit that also
// holds for root): the translator's answers are kept for the run, so a missing text asks it
// once and not at every call. Once the file changes, it counts again.
TEST_F(Sprache, UngeschriebeneAntwortenBleibenImSpeicher)
{
    const std::string alt = Fixture("lang_werte.txt");
    ASSERT_TRUE(SchreibeDatei(Pfad(), alt));
    rlimit vorher{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &vorher), 0);
    auto* pAltSignal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit klein = vorher;
    klein.rlim_cur = alt.size();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &klein), 0);
    m_strAntwort = "New here";
    std::vector<std::string> ergebnisse;
    for (int i = 0; i < 3; ++i)
        ergebnisse.push_back(TranslateMsg(5099, "Neu hier"));
    ergebnisse.push_back(TranslateMsg(5001, "Siebanalyse"));
    std::string danach;
    LeseDatei(Pfad(), danach);
    ::setrlimit(RLIMIT_FSIZE, &vorher);
    ::signal(SIGXFSZ, pAltSignal);

    EXPECT_EQ(ergebnisse, (std::vector<std::string>{"New here", "New here", "New here", "Sieve analysis"}));
    EXPECT_EQ(m_aAnfragen.size(), 1u);
    EXPECT_EQ(danach, alt);

    // the file changed since (a translator edited it): its contents count, the text is asked again
    ASSERT_TRUE(SchreibeDatei(Pfad(), alt + "\r\n"));
    m_strAntwort = "New here!";
    EXPECT_EQ(TranslateMsg(5099, "Neu hier"), "New here!");
    EXPECT_EQ(m_aAnfragen.size(), 2u);
    EXPECT_NE(Datei().find("IDS-5099=New here!"), std::string::npos);
}

TEST_F(Sprache, UnlesbareOderFehlendeDateiLaesstDeutsch)
{
    // the program folder cannot take the file: German, no crash
    SetzeProgrammOrdner(m_strOrdner + "/fehlt");
    EXPECT_EQ(TranslateMsg(5145, kBeenden), kBeenden);
    // a folder where the file should be: German, nothing replaced
    SetzeProgrammOrdner(m_strOrdner);
    ASSERT_TRUE(ErzeugeOrdner(Pfad()));
    EXPECT_EQ(TranslateMsg(5145, kBeenden), kBeenden);
    EXPECT_TRUE(OrdnerExistiert(Pfad()));
}

// ---------------------------------------------------------------------------------------

namespace
{
const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::Static, "Hinweis:", 7, 7, 60, 8},
    {1005, DlgKind::Static, "Prüfnummer", 7, 20, 60, 8},
    {1006, DlgKind::Edit, "1.5", 70, 18, 60, 12}, // fewer than 3 letters
    {1007, DlgKind::Static, "ab", 7, 35, 60, 8},  // fewer than 3 characters
    {IDOK, DlgKind::DefPushButton, "OK", 20, 50, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 80, 50, 50, 14},
};
const SDlgTemplate kVorlage = {520, "Prüfnummer ändern", 140, 70, kControls};
} // namespace

TEST_F(Sprache, DialogErsterUndZweiterLauf)
{
    {
        CDialog dlg(kVorlage);
        dlg.ErzeugeControls();
        TranslateDialog(dlg, 520, 0);
        EXPECT_EQ(dlg.GetWindowText(), "#Prüfnummer ändern");
        EXPECT_EQ(dlg.GetDlgItemText(1005), "#Prüfnummer");
        EXPECT_EQ(dlg.GetDlgItemText(1006), "1.5");
        EXPECT_EQ(dlg.GetDlgItemText(IDOK), "OK");
        EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), "#Abbrechen");
        EXPECT_EQ(dlg.Item<QLabel>(IDC_STATIC)->text(), QStringLiteral("Hinweis:"));
    }
    EXPECT_EQ(Datei(), Fixture("lang_dialog_520.txt"));
    {
        CDialog dlg(kVorlage);
        dlg.ErzeugeControls();
        TranslateDialog(dlg, 520, 0);
        EXPECT_EQ(dlg.GetDlgItemText(1005), "#Prüfnummer");
    }
    EXPECT_EQ(Datei(), Fixture("lang_dialog_520.txt"));
    // dialog ids below 500 are not translated
    CDialog klein(kVorlage);
    klein.ErzeugeControls();
    TranslateDialog(klein, 499, 0);
    EXPECT_EQ(klein.GetDlgItemText(1005), "Prüfnummer");
}

TEST_F(Sprache, DialogAusUtf8DateiUndVariante)
{
    g_szSprachcode = "pl";
    ASSERT_TRUE(SchreibeDatei(Pfad("pl"), Fixture("lang_pl_utf8.txt")));
    CDialog dlg(kVorlage);
    dlg.ErzeugeControls();
    TranslateDialog(dlg, 520, 0);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf16(u"Zmie\u0144 numer badania")); // not Windows-1252
    EXPECT_EQ(dlg.Item<QLabel>(1005)->text(), QStringLiteral("Numer badania"));
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), "Anuluj");

    // a value cut at its limit inside a UTF-8 character loses that character only
    ASSERT_TRUE(SchreibeDatei(Pfad("pl"), "\xEF\xBB\xBF#\r\n\r\n\r\n[Dialog-520]\r\nIDC1005=" + std::string(298, 'a') +
                                              "\xC5\x82\r\n"));
    CDialog lang(kVorlage);
    lang.ErzeugeControls();
    TranslateDialog(lang, 520, 0);
    EXPECT_EQ(lang.Item<QLabel>(1005)->text(), QString(298, QLatin1Char('a')));

    // a variant: the caption comes from its own section
    g_szSprachcode = "en";
    ASSERT_TRUE(SchreibeDatei(Pfad(), "#Qm7-Manager Language-File: en\r\n\r\n\r\n[Dialog-520-3]\r\nCAPTION=Variant"));
    CDialog var(kVorlage);
    var.ErzeugeControls();
    TranslateDialog(var, 520, 3);
    EXPECT_EQ(var.GetWindowText(), "Variant");
}

TEST_F(Sprache, DialogUeberschriftMitNurEinemZeilenumbruch)
{
    const std::string alt = "#Qm7-Manager Language-File: en\r\n[Dialog-520]\r\nIDC1005=Test number";
    ASSERT_TRUE(SchreibeDatei(Pfad(), alt));
    CDialog dlg(kVorlage);
    dlg.ErzeugeControls();
    TranslateDialog(dlg, 520, 0);
    EXPECT_EQ(dlg.GetDlgItemText(1005), "#Prüfnummer");
    EXPECT_EQ(Datei().substr(0, alt.size() + 18), alt + "\r\n\r\n[Dialog-520]\r\n");
}

TEST_F(Sprache, MenueMitUntermenue)
{
    QMenuBar leiste;
    auto befehl = [](QMenu* m, int id, const char16_t* text) {
        QAction* a = m->addAction(QString::fromUtf16(text));
        SetDlgCtrlID(a, id);
    };
    QMenu* datei = leiste.addMenu(QStringLiteral("&Datei"));
    befehl(datei, 57665, u"&Beenden");
    QMenu* einst = leiste.addMenu(QStringLiteral("&Einstellungen"));
    befehl(einst, 9011, u"&Allgemeine Einstellungen");
    einst->addSeparator();
    QMenu* sprache = einst->addMenu(QStringLiteral("Sprache (experimentell)"));
    befehl(sprache, 40003, u"&Deutsch");
    befehl(sprache, 40004, u"&Englisch");
    QAction* info = leiste.addAction(QStringLiteral("Info"));
    SetDlgCtrlID(info, 57664);

    TranslateMenu(&leiste, 128, -1, -1);
    EXPECT_EQ(Datei(), Fixture("lang_menu_128.txt"));
    EXPECT_EQ(datei->actions()[0]->text(), QStringLiteral("#&Beenden")); // the mnemonic stays on screen
    EXPECT_EQ(sprache->menuAction()->text(), QStringLiteral("#Sprache (experimentell)"));

    // translated entries from the file
    ASSERT_TRUE(SchreibeDatei(
        Pfad(), "#Qm7-Manager Language-File: en\r\n\r\n[Menu-128]\r\nPOS-0=&File\r\nIDM-57665=E&xit\r\n"));
    datei->menuAction()->setText(QStringLiteral("&Datei"));
    datei->actions()[0]->setText(QStringLiteral("&Beenden"));
    TranslateMenu(&leiste, 128, -1, 1); // only the first top-level item
    EXPECT_EQ(datei->menuAction()->text(), QStringLiteral("&File"));
    EXPECT_EQ(datei->actions()[0]->text(), QStringLiteral("E&xit"));
}

// ---------------------------------------------------------------------------------------

TEST(SprachHelfer, EscapesUndAnpassung)
{
    EXPECT_EQ(SetzeEscapes("&Datei && Co\tx\r\ny\\z"), "Datei & Co\\tx\\r\\ny\\\\z");
    EXPECT_EQ(EntferneEscapes("a\\tb\\nc\\rd\\\\e\\xf\\"), "a\tb\nc\rd\\e\\xf\\");
    EXPECT_EQ(EntferneEscapes(SetzeEscapes("C:\\temp\\neu\n")), "C:\\temp\\neu\n");

    EXPECT_EQ(PasseUebersetzungAn('A', "hello :x"), "Hello:x");
    EXPECT_EQ(PasseUebersetzungAn('A', " :x"), " :x"); // " :" at the start stays
    EXPECT_EQ(PasseUebersetzungAn(' ', "abc"), " abc");
    EXPECT_EQ(PasseUebersetzungAn(' ', " abc"), " abc");
    EXPECT_EQ(PasseUebersetzungAn('a', "Abc"), "Abc");
    EXPECT_EQ(PasseUebersetzungAn('\xDC', "uber"), "uber"); // only ASCII letters count
}

TEST(SprachHelfer, AntwortDesUebersetzersWirdGesaeubert)
{
    std::string antwort;
    SetzeUebersetzer([&antwort](const std::string&, const std::string&) { return antwort; });
    const struct {
        const char* roh;
        const char* erwartet;
    } faelle[] = {
        {"\"Hello\"\r\n\n", "Hello"},
        {"  \xE2\x80\x9CQuote\xE2\x80\x9D  ", "Quote"},
        {"\"\"x\"\"", "x"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Grüße"},
        {"", ""},
    };
    for (const auto& f : faelle) {
        antwort = f.roh;
        EXPECT_EQ(UebersetzeExtern("en", "x", false), f.erwartet) << f.roh;
    }
    SetzeUebersetzer({});
}

TEST(SprachHelfer, ExternerUebersetzerOhneShell)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    const std::string skript = PfadVerbinden(ordner, "deepl");
    ASSERT_TRUE(SchreibeDatei(skript, "#!/bin/sh\n"
                                      "printf '%s|' \"$@\" > \"$(dirname \"$0\")/argumente\"\n"
                                      "cat > \"$(dirname \"$0\")/eingabe\"\n"
                                      "printf '\"Greetings; \\\\n $HOME\"\\n'\n"));
    ::chmod(skript.c_str(), 0755);
    const std::string altPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (ordner + ":" + altPath).c_str(), 1);
    // the text reaches the program unchanged: no shell sees it
    EXPECT_EQ(UebersetzeExtern("en", "Grüße; `rm -rf /` $HOME \"x\"", false), "Greetings; \\n $HOME");
    std::string argumente, eingabe;
    LeseDatei(PfadVerbinden(ordner, "argumente"), argumente);
    LeseDatei(PfadVerbinden(ordner, "eingabe"), eingabe);
    EXPECT_EQ(argumente, "--fr|de|--to|en-us|-s|");
    EXPECT_EQ(eingabe, "Gr\xC3\xBC\xC3\x9F"
                       "e; `rm -rf /` $HOME \"x\"\n");

    // a translator that fails gives nothing
    ASSERT_TRUE(SchreibeDatei(skript, "#!/bin/sh\necho Fehler\nexit 3\n"));
    EXPECT_EQ(UebersetzeExtern("en", "Text", false), "");
    setenv("PATH", altPath.c_str(), 1);
}

TEST(SprachHelfer, DateiPufferMitCursor)
{
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("t.txt").toStdString();
    CFileTool f;
    EXPECT_FALSE(f.Oeffne(pfad));
    ASSERT_TRUE(f.ErzeugeMitText(pfad, "A\r\n[S]\r\nK=wert\r\nL=2\r\n[T]\r\nK=t"));
    EXPECT_TRUE(f.Suche("K="));
    EXPECT_EQ(f.m_nCursor, 8);
    f.m_nCursor = 0;
    EXPECT_FALSE(f.SucheVor("L=", "\r\n[S")); // only before the limit
    EXPECT_EQ(f.m_nCursor, 1);
    EXPECT_EQ(f.GeheZuSektion("\r\n[S]"), 6);
    EXPECT_TRUE(f.SucheNach("K=", "\r\n["));
    std::string v;
    EXPECT_EQ(f.LeseZeile(v, 4), 3); // max - 1 bytes
    EXPECT_EQ(v, "wer");
    const int pos = f.GeheZuSektion("\r\n[U]"); // appended at the end
    EXPECT_EQ(pos, int(f.m_strPuffer.size()));
    EXPECT_TRUE(f.m_bGeaendert);
    // a file that cannot be written keeps its contents when closed
    f.m_bSchreibbar = false;
    EXPECT_TRUE(f.Close());
    std::string inhalt;
    LeseDatei(pfad, inhalt);
    EXPECT_EQ(inhalt, "A\r\n[S]\r\nK=wert\r\nL=2\r\n[T]\r\nK=t");
    ASSERT_TRUE(f.Oeffne(pfad));
    EXPECT_EQ(f.m_strPuffer, inhalt + "\r\n[U]"); // the unwritten addition, kept for the run
    f.m_nCursor = int(f.m_strPuffer.size());
    f.Einfuegen("\r\nX=1");
    EXPECT_TRUE(f.Close()); // written back through a temporary file, with the kept addition
    LeseDatei(pfad, inhalt);
    EXPECT_EQ(inhalt, "A\r\n[S]\r\nK=wert\r\nL=2\r\n[T]\r\nK=t\r\n[U]\r\nX=1");
    ASSERT_TRUE(f.Oeffne(pfad));
    EXPECT_EQ(f.m_strPuffer, inhalt);
    EXPECT_EQ(DateienImOrdner(dir.path().toStdString()).size(), 1u);
}
