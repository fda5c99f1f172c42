#include "tests/shell/ShellTestHilfen.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/Versuch.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/start/Werkauswahl.h"
#include "shell/start/ZelvoWinApp.h"

#include <QDir>
#include <gtest/gtest.h>

namespace
{
using CUmlautApp = CErstesWerkApp;

// A 1 x 1 bitmap of 24 bits.
std::string KleinesBitmap()
{
    std::string s(58, '\0');
    const unsigned char kopf[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                                  0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24};
    std::copy(std::begin(kopf), std::end(kopf), s.begin());
    return s;
}
} // namespace

// Program folder, data folder, archive, a plant's path file and a signature all below
// "Prüfstelle/Qualität": start-up, a save and a second start find everything, and the path
// files keep their Windows-1252 bytes.
TEST(StartMitUmlauten, StartSpeichernUndUnterschrift)
{
    CTempOrdner tmp;
    const std::string basis = PfadVerbinden(tmp.Pfad(), "Prüfstelle/Qualität");
    const std::string prog = PfadVerbinden(basis, "Programm");
    const std::string daten = PfadVerbinden(basis, "Daten Süd");
    // made as a user makes them, in the file system's own encoding
    const QString qBasis = QString::fromStdString(tmp.Pfad()) + QString::fromUtf8("/Pr\xC3\xBC"
                                                                                  "fstelle/Qualit\xC3\xA4t");
    ASSERT_TRUE(QDir().mkpath(qBasis + "/Programm/werkeauswahl"));
    ASSERT_TRUE(QDir().mkpath(qBasis + QString::fromUtf8("/Daten S\xC3\xBC"
                                                         "d/Unterschriften")));
    const std::string unterschrift = PfadVerbinden(daten, "Unterschriften/Müller.bmp");
    ASSERT_TRUE(SchreibeDatei(unterschrift, KleinesBitmap()));

    CVersuch v;
    v.SetFeldTeil(0, 0, "100-12-000000001");
    // stored as the Windows programs of the suite store it
    std::string windowsPfad = unterschrift;
    std::replace(windowsPfad.begin(), windowsPfad.end(), '/', '\\');
    v.SetFeldTeil(1, 25, windowsPfad);
    ASSERT_TRUE(SchreibeDatenbankDatei({&v}, PfadVerbinden(daten, "data.db")));
    std::string zeile = daten + "\r\n"; // a Windows-style path, Windows-1252
    std::replace(zeile.begin(), zeile.end(), '/', '\\');
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "werkeauswahl/sued_datapfad.dat"), zeile));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "datapfad.dat"), daten + "\r\n"));

    SetzeProgrammOrdner(prog);
    CFesteUhr uhr(MacheZeit(2026, 4, 21, 8, 0, 0));
    SetzeUhr(&uhr);
    CTempOrdner config;
    CUmgebungsWert xdg("XDG_CONFIG_HOME", config.Pfad().c_str());
    CTestUmgebung umgebung;
    CScriptUiScope ui;
    for (int start = 0; start < 2; ++start) {
        CUmlautApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_TRUE(ui->m_aBoxen.empty()) << ui->m_aBoxen[0].text;
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, daten);
        EXPECT_TRUE(DateiExistiert(PfadVerbinden(daten, "lock.lck")));
        EXPECT_TRUE(DateiExistiert(PfadVerbinden(daten, "data.db.01")));
        EXPECT_EQ(app.m_einstellungen.m_strArchivOrdner, PfadVerbinden(daten, "archiv"));
        EXPECT_TRUE(OrdnerExistiert(app.m_einstellungen.m_strArchivOrdner));
        ASSERT_TRUE(app.HauptFenster()->Hauptansicht()->SpeichereAlleVersuche());
        app.ExitInstance(0);
        EXPECT_FALSE(DateiExistiert(PfadVerbinden(daten, "lock.lck")));
    }
    std::vector<CVersuch*> geladen;
    ASSERT_TRUE(LadeDatenbank(geladen, daten));
    ASSERT_EQ(geladen.size(), 1u);
    geladen[0]->LadeUnterschrift();
    EXPECT_FALSE(geladen[0]->m_dib.IsEmpty());
    delete geladen[0];

    std::string inhalt;
    ASSERT_TRUE(LeseDatei(PfadVerbinden(prog, "datapfad.dat"), inhalt));
    EXPECT_EQ(inhalt, zeile); // the plant's file, copied byte for byte
    EXPECT_NE(inhalt.find("Prüfstelle\\Qualität\\Daten Süd"), std::string::npos);
    // the default archive folder is not written back: it follows the data folder
    EXPECT_EQ(GetPrivateProfileString("Archivierung", "Ordner", "", PfadVerbinden(daten, "zelvo.ini")), "");
    SetzeUhr(nullptr);
    SetzeProgrammOrdner("");
}

// A stored data path that cannot name a folder of this file system (a byte Windows-1252 leaves
// unassigned) and one of 250 bytes with umlauts: the first is reported as unreachable, the
// second works.
TEST(StartMitUmlauten, UnbrauchbarerUndLangerDatenpfad)
{
    CTempOrdner tmp;
    const std::string prog = PfadVerbinden(tmp.Pfad(), "Programm");
    ASSERT_TRUE(ErzeugeOrdner(prog));
    SetzeProgrammOrdner(prog);
    CTempOrdner config;
    CUmgebungsWert xdg("XDG_CONFIG_HOME", config.Pfad().c_str());
    CScriptUiScope ui;
    const std::string schlecht = PfadVerbinden(tmp.Pfad(), "Pr\x81"
                                                           "fstelle");
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "datapfad.dat"), schlecht + "\r\n"));
    {
        CZelvoWinApp app;
        EXPECT_FALSE(app.InitAnwendung());
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text.rfind("FEHLER: Auf den Ordner \n  '" + schlecht + "'", 0), 0u);
    }
    std::string lang = tmp.Pfad();
    while (lang.size() < 250)
        lang += "/Qualität Prüfstelle";
    ASSERT_TRUE(ErzeugeOrdnerPfad(lang));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "datapfad.dat"), lang + "\r\n"));
    ui->m_aBoxen.clear();
    {
        CZelvoWinApp app;
        EXPECT_TRUE(app.InitAnwendung());
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, lang);
        EXPECT_TRUE(ui->m_aBoxen.empty());
    }
    SetzeProgrammOrdner("");
}

// datapfad.dat written with a Linux editor (UTF-8, with or without a byte order mark, with LF,
// CR LF or CR only) finds the folder with umlauts; invalid UTF-8 is read as Windows-1252.
TEST(StartMitUmlauten, DatenpfadDateiInUtf8)
{
    CTempOrdner tmp;
    const std::string prog = PfadVerbinden(tmp.Pfad(), "Programm");
    const std::string daten = PfadVerbinden(tmp.Pfad(), "Prüfstelle/Qualität");
    ASSERT_TRUE(ErzeugeOrdner(prog));
    ASSERT_TRUE(ErzeugeOrdnerPfad(daten));
    SetzeProgrammOrdner(prog);
    CTempOrdner config;
    CUmgebungsWert xdg("XDG_CONFIG_HOME", config.Pfad().c_str());
    CScriptUiScope ui;
    const std::string utf8 = AnsiZuUtf8(daten);
    for (const std::string& inhalt : {utf8 + "\n", utf8 + "\r\n", "\xEF\xBB\xBF" + utf8 + "\r\n", utf8 + "\rzweite\r",
                                      "  " + utf8, daten + "\r\n"}) {
        ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "datapfad.dat"), inhalt));
        CZelvoWinApp app;
        EXPECT_TRUE(app.InitAnwendung()) << inhalt;
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, daten) << inhalt;
        EXPECT_TRUE(ui->m_aBoxen.empty());
    }
    // a broken sequence: no UTF-8, so Windows-1252, which names no such folder
    const std::string kaputt = PfadVerbinden(tmp.Pfad(), "Pr\xC3(fstelle");
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(prog, "datapfad.dat"), kaputt + "\r\n"));
    {
        CZelvoWinApp app;
        EXPECT_FALSE(app.InitAnwendung());
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, kaputt);
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    }
    SetzeProgrammOrdner("");
}
