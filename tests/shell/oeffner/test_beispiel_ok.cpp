// The whole example data folder, as a newcomer meets it: every record, each of its test types
// opened through its dialog from the test-type list and confirmed with OK, stays byte for byte
// as it was. A change here means the example holds something the dialog would not write.
// (A test type not processed yet is left out: entering it is the lab's to do.)
// The clock stands on each record's date of last change, so the date OK sets is the stored one.
// With ZELVO_BILDER set to a folder each dialog is saved there as a picture before its OK; with
// ZELVO_BEISPIEL_NEU set to a file the data.db the pass leaves is written there.
#include "test_oeffner_hilfe.h"

#include "platform/fenster/Befehle.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/MainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QProcess>
#include <set>

namespace
{

class BeispielOkTest : public COeffnerTestBasis
{
protected:
    void LadeBeispiel()
    {
        ErzeugeOrdner(ordner.Datei("matdef"));
        for (const char* name : {"data.db", "kunden.dat", "zelvo.ini", "matdef/material_def.dat"})
            ASSERT_TRUE(KopiereDatei(std::string(ZELVO_SOURCE_DIR) + "/data/" + name, ordner.Datei(name))) << name;
        std::vector<CVersuch*> a;
        ASSERT_TRUE(LadeDatenbank(a, ordner.Pfad()));
        doc.m_aVersuche = a;
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
    void WaehleZeile(int nZeile)
    {
        view->GetListe()->clearSelection();
        view->GetListe()->SetAuswahl(nZeile, true);
        view->GetListe()->SetFokusZeile(nZeile);
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
    }
};

std::vector<std::string> Felder(const CVersuch& v)
{
    std::vector<std::string> f;
    for (int i = 0; i < 33; ++i)
        f.push_back(v.GetFeld(i));
    return f;
}

} // namespace

TEST_F(BeispielOkTest, JedeVersuchsartMitOkBleibtUnveraendert)
{
    ASSERT_NO_FATAL_FAILURE(LadeBeispiel());
    std::set<std::string> geoeffnet;
    const char* bilder = std::getenv("ZELVO_BILDER"); // a folder: each dialog saved there as a picture
    const int nZeilen = view->GetAnzahlZeilen();
    ASSERT_GT(nZeilen, 0);
    for (int z = 0; z < nZeilen; ++z) {
        WaehleZeile(z);
        CVersuch* p = view->GetVersuch(z);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(p->GetFeldTeil(1, 0));
        // OK stamps today as the date of last change: today is that date here
        const QDate d = QDate::fromString(QString::fromLatin1(p->GetFeldTeil(1, 6).c_str()), "yyyyMMdd");
        ASSERT_TRUE(d.isValid()) << p->GetFeldTeil(1, 6);
        uhr.Setze(MacheZeit(d.year(), d.month(), d.day(), 9, 0, 0));

        CButtonListbox* l = view->GetVersuchsartenListe();
        std::vector<std::string> keys;
        for (int i = 0; i < l->GetCount(); ++i)
        {
            // the sieve analysis is a program of its own; a test type not yet processed is
            // the lab's to enter, so OK may well change it
            const std::string key = l->GetSchluessel(i);
            if (l->IstAktiv(i) && key != VA_SIEBL && GetVersuchsartStatus(p->GetStatusliste(), key) != '0')
                keys.push_back(key);
        }
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            const std::vector<std::string> vorher = Felder(*p);
            const size_t nLaeufe = laeufer.m_aLaeufe.size();
            laeufer.Antworte([&](QDialog& d) {
                if (bilder && *bilder) {
                    d.show();
                    QCoreApplication::processEvents();
                    d.grab().save(QString::fromLocal8Bit(bilder) + "/beispiel_" +
                                  QString::fromLatin1((p->GetFeldTeil(1, 0) + "_" + key).c_str()) + ".png");
                }
                return CTestModalLaeufer::Druecke(IDOK)(d);
            });
            Klicke(key);
            ASSERT_GT(laeufer.m_aLaeufe.size(), nLaeufe) << "no dialog opened";
            EXPECT_TRUE(laeufer.m_aAntworten.empty());
            EXPECT_FALSE(laeufer.m_aLaeufe.back().bNochOffen) << "OK did not close the dialog";
            EXPECT_TRUE(laeufer.m_aLaeufe.back().bOkAktiv);
            for (const auto& box : ui->m_aBoxen)
                ADD_FAILURE() << "message: " << box.text;
            ui->m_aBoxen.clear();
            const std::vector<std::string> nachher = Felder(*p);
            for (int i = 0; i < 33; ++i)
                EXPECT_EQ(nachher[size_t(i)], vorher[size_t(i)]) << "field " << i;
            geoeffnet.insert(key);
        }
    }
    // and data.db, saved after each OK, is the example's file byte for byte
    std::string gespeichert, beispiel;
    ASSERT_TRUE(LeseDatei(ordner.Datei("data.db"), gespeichert));
    ASSERT_TRUE(LeseDatei(ZELVO_SOURCE_DIR "/data/data.db", beispiel));
    EXPECT_TRUE(gespeichert == beispiel) << "data.db changed";
    // after a ruling changed what OK writes: the example as OK leaves it, to look at and take over
    if (const char* neu = std::getenv("ZELVO_BEISPIEL_NEU"); neu && *neu) {
        EXPECT_TRUE(KopiereDatei(ordner.Datei("data.db"), neu));
    }
    // the example reaches every test type of the program
    for (const char* key : g_aVersuchsarten) {
        if (std::string(key) != VA_SIEBL) {
            EXPECT_TRUE(geoeffnet.count(key)) << key << " is in no example record";
        }
    }
}

// The build sets up the example's plant beside the executable (cmake/copy_plant_config.cmake,
// run here as the build runs it): the first start offers that plant, takes its identity, and
// "Neue Prüfnummer" opens its dialog instead of refusing for want of a plant. The program
// folder is then copied elsewhere, as a lab installs it, and started from a working folder
// that is the build's: the copy opens its own data folder, not the build's. A second run of
// the step leaves a configured plant list alone.
TEST(BeispielWerk, ErsterStartMitDemWerkDesBeispiels)
{
    CTempOrdner bau, prog, config;
    // the start makes the program folder the working folder: back to ours before it is removed
    struct SArbeitsordner {
        QString pfad = QDir::currentPath();
        ~SArbeitsordner() { QDir::setCurrent(pfad); }
    } arbeitsordner;
    const std::string daten = prog.Datei("data");
    for (const std::string& ordner : {daten, bau.Datei("data")}) {
        ASSERT_TRUE(ErzeugeOrdner(ordner));
        ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(ordner, "matdef")));
        for (const char* name : {"data.db", "kunden.dat", "zelvo.ini", "matdef/material_def.dat"})
            ASSERT_TRUE(KopiereDatei(std::string(ZELVO_SOURCE_DIR) + "/data/" + name, PfadVerbinden(ordner, name)))
                << name;
    }
    auto einrichten = [&] {
        return QProcess::execute("cmake", {"-DSRC=" ZELVO_SOURCE_DIR "/werkeauswahl",
                                           QString::fromLocal8Bit(("-DDST=" + bau.Datei("werkeauswahl")).c_str()),
                                           QString::fromLocal8Bit(("-DDATEN=" + bau.Datei("data")).c_str()), "-P",
                                           ZELVO_SOURCE_DIR "/cmake/copy_plant_config.cmake"});
    };
    ASSERT_EQ(einrichten(), 0);
    ASSERT_TRUE(ErzeugeOrdner(prog.Datei("werkeauswahl")));
    for (const char* name : {"werkeauswahl/configmap.dat", "werkeauswahl/kirchheim_datapfad.dat"})
        ASSERT_TRUE(KopiereDatei(bau.Datei(name), prog.Datei(name))) << name;
    std::string pfad, datenBau;
    ASSERT_TRUE(LeseDatei(bau.Datei("data/data.db"), datenBau));
    QDir::setCurrent(QString::fromStdString(bau.Pfad()));

    SetzeProgrammOrdner(prog.Pfad());
    CFesteUhr uhr(MacheZeit(2026, 4, 21, 8, 0, 0));
    SetzeUhr(&uhr);
    CUmgebungsWert xdg("XDG_CONFIG_HOME", config.Pfad().c_str());
    CTestUmgebung umgebung;
    CScriptUiScope ui;
    CTestModalLaeufer laeufer;
    {
        CErstesWerkApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.m_strBetreiberNr, "100");
        EXPECT_EQ(app.m_strBetreiberName, "Hartsteinwerke Beispiel GmbH");
        EXPECT_EQ(app.m_strWerkNr, "12");
        EXPECT_EQ(app.m_strWerkName, "Werk Kirchheim");
        EXPECT_EQ(app.m_einstellungen.m_strDatenpfad, daten);
        ASSERT_NE(app.HauptFenster(), nullptr);
        EXPECT_TRUE(BefehlsRegister().Ausfuehren(1003));
        ASSERT_FALSE(laeufer.m_aLaeufe.empty());
        EXPECT_EQ(laeufer.m_aLaeufe.back().titel, "Neue Prüfnummer");
        EXPECT_TRUE(ui->m_aBoxen.empty());
        app.ExitInstance(0);
    }
    SetzeUhr(nullptr);
    SetzeProgrammOrdner("");
    // the example's customers are those of its tests, as every start writes them
    std::string kunden, kundenBeispiel;
    ASSERT_TRUE(LeseDatei(PfadVerbinden(daten, "kunden.dat"), kunden));
    ASSERT_TRUE(LeseDatei(ZELVO_SOURCE_DIR "/data/kunden.dat", kundenBeispiel));
    EXPECT_EQ(kunden, kundenBeispiel);

    // the build's data folder was not opened: no backup made there, data.db as it was
    EXPECT_TRUE(PfadExistiert(PfadVerbinden(daten, "data.db.01")));
    EXPECT_FALSE(PfadExistiert(bau.Datei("data/data.db.01")));
    std::string datenBauNachher;
    ASSERT_TRUE(LeseDatei(bau.Datei("data/data.db"), datenBauNachher));
    EXPECT_EQ(datenBauNachher, datenBau);

    // the plant list as the program keeps it is never overwritten
    std::string config1;
    ASSERT_TRUE(LeseDatei(prog.Datei("werkeauswahl/configmap.dat"), config1));
    EXPECT_NE(config1.find("LASTLAUNCH_kirchheim"), std::string::npos);
    ASSERT_TRUE(SchreibeDatei(bau.Datei("werkeauswahl/configmap.dat"), config1));
    ASSERT_TRUE(SchreibeDatei(bau.Datei("werkeauswahl/kirchheim_datapfad.dat"), "/anderswo\r\n"));
    ASSERT_EQ(einrichten(), 0);
    std::string config2;
    ASSERT_TRUE(LeseDatei(bau.Datei("werkeauswahl/configmap.dat"), config2));
    EXPECT_EQ(config2, config1);
    ASSERT_TRUE(LeseDatei(bau.Datei("werkeauswahl/kirchheim_datapfad.dat"), pfad));
    EXPECT_EQ(pfad, "/anderswo\r\n");
}
