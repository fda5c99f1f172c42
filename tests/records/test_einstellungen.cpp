#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Einstellungen.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <cstdlib>
#include <QPageLayout>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace
{

std::string Fixture(const char* name)
{
    std::string s;
    LeseDatei(std::string(ZELVO_FIXTURES) + "/settings/" + name, s);
    return s;
}

std::string Inhalt(const std::string& pfad)
{
    std::string s;
    LeseDatei(pfad, s);
    return s;
}

// An application on a program folder and a data folder of its own, with the registry
// stand-in in a configuration folder of its own.
class EinstellungenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strProg = m_dir.filePath("prog").toStdString();
        m_strDaten = m_dir.filePath("daten").toStdString();
        ASSERT_TRUE(ErzeugeOrdner(m_strProg));
        ASSERT_TRUE(ErzeugeOrdner(m_strDaten));
        SetzeProgrammOrdner(m_strProg);
        const char* xdg = std::getenv("XDG_CONFIG_HOME");
        m_bHatteXdg = xdg != nullptr;
        m_strAltXdg = xdg ? xdg : "";
        setenv("XDG_CONFIG_HOME", m_dir.filePath("konfig").toStdString().c_str(), 1);
        char buf[4096];
        m_strAltCwd = ::getcwd(buf, sizeof buf) ? buf : "/";
        m_pApp = std::make_unique<CZelvoApp>();
    }
    void TearDown() override
    {
        m_pApp.reset();
        (void)::chdir(m_strAltCwd.c_str());
        SetzeProgrammOrdner("");
        if (m_bHatteXdg)
            setenv("XDG_CONFIG_HOME", m_strAltXdg.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        g_szSprachcode.clear();
        g_bPrintGerman = false;
    }
    CEinstellungen& E() { return m_pApp->m_einstellungen; }

    QTemporaryDir m_dir;
    std::string m_strProg, m_strDaten, m_strAltCwd, m_strAltXdg;
    bool m_bHatteXdg = false;
    CScriptUiScope m_ui;
    std::unique_ptr<CZelvoApp> m_pApp;
};

} // namespace

TEST_F(EinstellungenTest, OhneDatapfadDatLiegenDieDatenImProgrammordner)
{
    EXPECT_TRUE(E().InitDatenpfad());
    EXPECT_EQ(E().m_strDatenpfad, m_strProg + "/data");
    EXPECT_EQ(E().m_strIniPfad, m_strProg + "/data/zelvo.ini");
    EXPECT_EQ(E().m_strProgrammOrdner, m_strProg);
    EXPECT_EQ(E().m_strArchivOrdner, m_strProg + "/data/archiv");
    char buf[4096];
    EXPECT_EQ(std::string(::getcwd(buf, sizeof buf)), m_strProg);
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(EinstellungenTest, DatapfadDatMitLeerzeichenUndWindowsPfad)
{
    ASSERT_TRUE(SchreibeDatei(m_strProg + "/datapfad.dat", "   " + m_strDaten + "  \t\r\nzweite Zeile\r\n"));
    EXPECT_TRUE(E().InitDatenpfad());
    EXPECT_EQ(E().m_strDatenpfad, m_strDaten);
    // the archive folder was empty: it is set, but nothing is written before the start has
    // made the folder its own
    EXPECT_EQ(E().m_strArchivOrdner, m_strDaten + "/archiv");
    EXPECT_FALSE(PfadExistiert(m_strDaten + "/zelvo.ini"));

    // a stored Windows path with other case and a trailing backslash
    std::string windows = m_dir.path().toStdString() + "\\DATEN\\";
    ASSERT_TRUE(SchreibeDatei(m_strProg + "/DataPfad.dat", windows + "\r\n"));
    LoescheDatei(m_strProg + "/datapfad.dat");
    EXPECT_TRUE(E().InitDatenpfad());
    EXPECT_EQ(E().m_strDatenpfad, m_strDaten);
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

// A relative path names a folder from the program folder, as the default "data" does, not
// from the working folder: a copied program folder opens its own data. The working folder
// here has a "data" folder of its own that must not be taken.
TEST_F(EinstellungenTest, RelativerPfadGiltVomProgrammordner)
{
    const std::string arbeit = m_dir.path().toStdString();
    ASSERT_TRUE(ErzeugeOrdner(arbeit + "/data"));
    ASSERT_TRUE(ErzeugeOrdner(m_strProg + "/data"));
    ASSERT_EQ(::chdir(arbeit.c_str()), 0);
    struct SFall {
        std::string zeile, ordner;
    };
    for (const SFall& f : {SFall{"data", m_strProg + "/data"}, SFall{".\\data\\", m_strProg + "/data"},
                           SFall{"./data", m_strProg + "/data"}, SFall{"..\\daten", m_strProg + "/../daten"},
                           SFall{m_strDaten, m_strDaten}}) {
        ASSERT_EQ(::chdir(arbeit.c_str()), 0);
        ASSERT_TRUE(SchreibeDatei(m_strProg + "/datapfad.dat", f.zeile + "\r\n"));
        EXPECT_TRUE(E().InitDatenpfad()) << f.zeile;
        EXPECT_EQ(E().m_strDatenpfad, f.ordner) << f.zeile;
        EXPECT_EQ(E().m_strIniPfad, f.ordner + "/zelvo.ini") << f.zeile;
    }
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(EinstellungenTest, UnerreichbarerOrdnerMeldetUndLaedtVorgaben)
{
    const std::string fehlt = m_dir.filePath("fehlt").toStdString();
    for (const std::string& inhalt : {std::string(), fehlt + "\r\n"}) {
        m_ui->m_aBoxen.clear();
        ASSERT_TRUE(SchreibeDatei(m_strProg + "/datapfad.dat", inhalt));
        EXPECT_FALSE(E().InitDatenpfad());
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        const auto& box = m_ui->m_aBoxen[0];
        const std::string ordner = inhalt.empty() ? "" : fehlt;
        EXPECT_EQ(box.text, "FEHLER: Auf den Ordner \n  '" + ordner +
                                "'\nkann nicht zugegriffen werden!\n\nPrüfen Sie bitte, ob die Pfad-Angabe in der "
                                "Datei\n  '" +
                                m_strProg +
                                "/datapfad.dat'\nkorrekt ist und, wenn der Ordner auf einem anderen Rechner "
                                "liegt,\ndieser z.Z. auch erreichbar ist.\n");
        EXPECT_EQ(box.caption, "zelvo");
        EXPECT_EQ(box.icon, MB_ICONEXCLAMATION);
        EXPECT_FALSE(box.bHatOwner);
        EXPECT_EQ(E().m_strIniPfad, inhalt.empty() ? "" : fehlt + "/zelvo.ini");
        EXPECT_EQ(E().m_aBreite[0], 1); // defaults loaded
        EXPECT_FALSE(OrdnerExistiert(fehlt));
    }
}

TEST_F(EinstellungenTest, LadenUndSpeichernDerStifte)
{
    const std::string ini = m_strDaten + "/zelvo.ini";
    ASSERT_TRUE(SchreibeDatei(ini, Fixture("zelvo_laden.ini")));
    E().m_strDatenpfad = m_strDaten;
    E().m_strIniPfad = ini;
    E().m_bLogoDrucken = 0;
    E().Laden();
    EXPECT_EQ(E().m_strArchivOrdner, "/daten/archiv");
    struct {
        int i;
        COLORREF farbe;
        int breite, stil, extra;
    } const stifte[] = {
        {4, RGB(255, 0, 0), 1, 0, 0},  // three numbers: width 1, style and extra unchanged
        {7, RGB(0, 0, 255), 0, 0, 0},  // pen 7: width and style forced to 0
        {2, RGB(1, 2, 3), 4, 1, 0},    // style keeps its default 1
        {3, RGB(12, 0, 0), 1, 4, 0},   // "12,x,5": what parses is used
        {5, RGB(7, 0, 0), 1, 0, 0},    // " 7 , 8": the blank before ',' ends the pattern
        {6, RGB(44, 255, 0), 2, 3, 9}, // the low bytes of the colour numbers
        {0, RGB(0, 0, 0), 1, 0, 0},    // missing: "0,0,0,1"
        {10, RGB(0, 0, 0), 1, 2, 0},
    };
    for (const auto& s : stifte) {
        EXPECT_EQ(E().m_aFarbe[s.i], s.farbe) << s.i;
        EXPECT_EQ(E().m_aBreite[s.i], s.breite) << s.i;
        EXPECT_EQ(E().m_aStil[s.i], s.stil) << s.i;
        EXPECT_EQ(E().m_aExtra[s.i], s.extra) << s.i;
    }
    EXPECT_EQ(g_szSprachcode, "en"); // "english": the first two characters
    EXPECT_TRUE(g_bPrintGerman);
    EXPECT_EQ(E().m_bNoDatasaveInfo, 1);
    EXPECT_EQ(E().m_bLogoDrucken, 1);

    EXPECT_TRUE(E().Speichern());
    EXPECT_EQ(Inhalt(ini), Fixture("zelvo_gespeichert.ini"));
    EXPECT_TRUE(m_ui->m_aBoxen.empty());
}

TEST_F(EinstellungenTest, FehlgeschlagenesSpeichernWirdGemeldet)
{
    E().m_strIniPfad = m_strDaten; // a folder: no file can replace it
    EXPECT_FALSE(E().Speichern());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Die Einstellungen konnten nicht gespeichert werden.\n\n  '" + m_strDaten + "'");
    EXPECT_EQ(m_ui->m_aBoxen[0].icon, MB_ICONERROR);
}

TEST_F(EinstellungenTest, ProfilAufrufeGehenInsIniOderInDenRegistryErsatz)
{
    E().m_strIniPfad = m_strDaten + "/zelvo.ini";
    EXPECT_TRUE(m_pApp->WriteProfileString("Workspace", "Fenster", "1"));
    EXPECT_TRUE(m_pApp->WriteProfileInt("Settings", "Stil", 3));
    EXPECT_TRUE(m_pApp->WriteProfileString("workspace", "Fenster", "2")); // other case: the ini file
    const std::string registry = m_dir.filePath("konfig").toStdString() + "/Olmer Brasko GmbH/zelvo.ini";
    EXPECT_EQ(m_pApp->GetRegistryIniPfad(), registry);
    EXPECT_EQ(Inhalt(registry), "[Workspace]\r\nFenster=1\r\n[Settings]\r\nStil=3\r\n");
    EXPECT_EQ(Inhalt(m_strDaten + "/zelvo.ini"), "[workspace]\r\nFenster=2\r\n");
    EXPECT_EQ(m_pApp->GetProfileInt("Settings", "Stil", 0), 3);
    EXPECT_EQ(m_pApp->GetProfileString("Workspace", "Fenster"), "1");
    EXPECT_EQ(m_pApp->GetProfileString("WORKSPACE", "fenster"), "2");
    EXPECT_EQ(m_pApp->GetProfileInt("General", "Fehlt", -1), -1);
}

TEST_F(EinstellungenTest, KurvenStifte)
{
    CEinstellungen& e = E();
    e.m_aFarbe[1] = RGB(1, 2, 3);
    e.m_aBreite[1] = 1;
    e.m_aStil[1] = 2;
    SKurvenStift s;
    ASSERT_TRUE(e.GetKurvenStift(1, 10, s));
    EXPECT_EQ(s.nStil, 2); // width code 1 counts as 0: the thin pen with its style
    EXPECT_EQ(s.nBreite, 0);
    EXPECT_EQ(s.farbe, RGB(1, 2, 3));
    e.m_aBreite[1] = 3;
    ASSERT_TRUE(e.GetKurvenStift(1, 10, s));
    EXPECT_EQ(s.nStil, 0); // wider pens are solid
    EXPECT_EQ(s.nBreite, 30);
    SKurvenStift unberuehrt{7, 7, 7};
    EXPECT_FALSE(e.GetKurvenStift(17, 10, unberuehrt));
    EXPECT_FALSE(e.GetKurvenStift(-1, 10, unberuehrt));
    EXPECT_EQ(unberuehrt.nBreite, 7);
}

// Paper and PDF get one geometry: 18300 x 27500 centred on A4, the same margins on other
// paper; a printer moves a side inward only where its unprintable edge is wider.
TEST_F(EinstellungenTest, DruckbereichAufPapierWieImPdf)
{
    const CRect mitte(1350, -1100, 19650, -28600);
    for (double rand : {0.0, 4.2, 6.0}) {
        const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter,
                             QMarginsF(rand, rand, rand, rand));
        for (bool bPdf : {false, true}) {
            CRect seite;
            E().BerechneDruckbereich(DruckerMasse(a4, bPdf), seite);
            EXPECT_EQ(seite, mitte) << rand << " mm, PDF " << bPdf;
            EXPECT_DOUBLE_EQ(E().m_dBreite, 18.3);
            EXPECT_DOUBLE_EQ(E().m_dHoehe, 27.5);
        }
    }
    EXPECT_EQ(DruckerMasse(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                       QPageLayout::Millimeter, QMarginsF(4.2, 4.2, 4.2, 4.2)),
                           false)
                  .nMinRechts,
              420);

    CRect seite;
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    E().BerechneDruckbereich(DruckerMasse(letter, false), seite);
    EXPECT_EQ(seite, CRect(1350, -1100, 21590 - 1350, -27940 + 1100)) << "Letter: the same margins";
    const QPageLayout a3(QPageSize(QPageSize::A3), QPageLayout::Portrait, QMarginsF());
    E().BerechneDruckbereich(DruckerMasse(a3, true), seite);
    EXPECT_EQ(seite, CRect(1350, -1100, 29700 - 1350, -42000 + 1100));
    EXPECT_DOUBLE_EQ(E().m_dBreite, 27.0);

    // only the sides whose edge is wider move: 25.4 mm left and right, 12.7 mm at the top
    const QPageLayout breit(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(), QPageLayout::Point,
                            QMarginsF(72, 36, 72, 0));
    E().BerechneDruckbereich(DruckerMasse(breit, false), seite);
    EXPECT_EQ(seite, CRect(2540, -1270, 29700 - 2540, -21000 + 1100));
    EXPECT_DOUBLE_EQ(E().m_dBreite, (29700 - 2 * 2540) / 1000.0);
    EXPECT_DOUBLE_EQ(E().m_dHoehe, (21000 - 1100 - 1270) / 1000.0);

    // with the origin at the printable corner the page moves with it
    SDruckerMasse versetzt{210, 297, 400, 400, 400, 400, 400, 400};
    E().BerechneDruckbereich(versetzt, seite);
    EXPECT_EQ(seite, CRect(950, -700, 950 + 18300, -700 - 27500));
}

TEST_F(EinstellungenTest, BreitenUndStilAuswahl)
{
    QComboBox breite, stil;
    FuelleBreitenCombo(&breite, -1);
    ASSERT_EQ(breite.count(), 5);
    EXPECT_EQ(breite.itemText(0), QString::fromUtf16(u"dünn"));
    EXPECT_EQ(breite.itemText(4), QStringLiteral("5-fach"));
    EXPECT_EQ(breite.itemData(4, Qt::UserRole).toInt(), 5);
    EXPECT_EQ(breite.currentIndex(), 0);
    FuelleStilCombo(&stil, -1);
    ASSERT_EQ(stil.count(), 5);
    EXPECT_EQ(stil.itemText(3), QStringLiteral("_._._._"));
    EXPECT_EQ(stil.currentIndex(), -1); // no selection for a negative style
    QComboBox stil2;
    FuelleStilCombo(&stil2, 4);
    EXPECT_EQ(stil2.currentIndex(), 4);
    EXPECT_EQ(stil2.itemData(4, Qt::UserRole).toInt(), 4);
}

TEST_F(EinstellungenTest, ArchivordnerFolgtDemDatenordner)
{
    const std::string ini = m_strDaten + "/zelvo.ini";
    E().m_strDatenpfad = m_strDaten;
    E().m_strIniPfad = ini;
    const struct {
        const char* eintrag;
        std::string ordner; // under the data folder "daten"
    } faelle[] = {
        {"", "/archiv"},
        {"ablage", "/ablage"},
        {".\\Ablage Süd\\", "/Ablage Süd"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        ASSERT_TRUE(WritePrivateProfileString("Archivierung", "Ordner", f.eintrag, ini));
        E().m_strDatenpfad = m_strDaten;
        E().m_strIniPfad = ini;
        E().Laden();
        EXPECT_EQ(E().m_strArchivOrdner, m_strDaten + f.ordner);
        // saved as it was stored, never as the path it names today
        ASSERT_TRUE(E().Speichern());
        EXPECT_EQ(GetPrivateProfileString("Archivierung", "Ordner", "-", ini), f.eintrag);
        // the data folder copied elsewhere archives into its own folder
        const std::string kopie = m_dir.filePath("kopie").toStdString();
        ASSERT_TRUE(ErzeugeOrdner(kopie));
        ASSERT_TRUE(KopiereDatei(ini, kopie + "/zelvo.ini"));
        E().m_strDatenpfad = kopie;
        E().m_strIniPfad = kopie + "/zelvo.ini";
        E().Laden();
        EXPECT_EQ(E().m_strArchivOrdner, kopie + f.ordner);
    }
    // a folder chosen in the settings that is the data folder's own is stored empty
    E().m_strDatenpfad = m_strDaten;
    E().m_strIniPfad = ini;
    E().m_strArchivOrdner = m_strDaten + "/archiv";
    ASSERT_TRUE(E().Speichern());
    EXPECT_EQ(GetPrivateProfileString("Archivierung", "Ordner", "-", ini), "");
    E().m_strArchivOrdner = "/srv/archiv";
    ASSERT_TRUE(E().Speichern());
    EXPECT_EQ(GetPrivateProfileString("Archivierung", "Ordner", "-", ini), "/srv/archiv");
}

TEST_F(EinstellungenTest, ArchivordnerEinesAnderenDatenordners)
{
    const std::string anderer = m_dir.filePath("original").toStdString();
    ASSERT_TRUE(ErzeugeOrdner(anderer));
    ASSERT_TRUE(ErzeugeOrdner(anderer + "/archiv"));
    EXPECT_EQ(FremderDatenordner(anderer + "/archiv", m_strDaten), ""); // no data.db beside it
    ASSERT_TRUE(SchreibeDatei(anderer + "/DATA.DB", ""));
    EXPECT_EQ(FremderDatenordner(anderer + "/archiv", m_strDaten), anderer);
    EXPECT_EQ(FremderDatenordner(anderer + "/Archiv/", m_strDaten), anderer);
    EXPECT_EQ(FremderDatenordner(anderer + "/ablage", m_strDaten), "");
    // its own, also spelt otherwise
    EXPECT_EQ(FremderDatenordner(anderer + "/archiv", anderer + "/."), "");
}
