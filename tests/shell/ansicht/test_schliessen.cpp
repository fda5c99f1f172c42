// Closing the main window writes data.db only when something changed since it was last
// written: a look at the list leaves the file alone (bytes, time, inode), every change, and a
// change whose save failed, is written.
#include "tests/shell/ShellTestHilfen.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "records/Versuch.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/TestListe.h"
#include "shell/ansicht/TestListeModell.h"

#include <QApplication>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct SDateiStand {
    std::string inhalt;
    ino_t inode = 0;
    timespec zeit{};
    bool operator==(const SDateiStand& o) const
    {
        return inhalt == o.inhalt && inode == o.inode && zeit.tv_sec == o.zeit.tv_sec && zeit.tv_nsec == o.zeit.tv_nsec;
    }
};

SDateiStand Stand(const std::string& pfad)
{
    SDateiStand s;
    LeseDatei(pfad, s.inhalt);
    struct stat st {};
    if (::stat(pfad.c_str(), &st) == 0) {
        s.inode = st.st_ino;
        s.zeit = st.st_mtim;
    }
    return s;
}

class SchliessenTest : public ::testing::Test
{
protected:
    SchliessenTest()
    {
        SetzeProgrammOrdner(m_prog.Pfad());
        SetzeUhr(&m_uhr);
        std::filesystem::copy(ZELVO_SOURCE_DIR "/data", Daten(), std::filesystem::copy_options::recursive);
    }
    ~SchliessenTest() override
    {
        SetzeUhr(nullptr);
        SetzeProgrammOrdner("");
    }
    std::string Daten(const std::string& name = "") const { return m_prog.Datei(name.empty() ? "data" : "data/" + name); }

    // Starts on the example's data folder, runs the step on the view, closes the main window
    // as the user does and ends the program.
    void StarteUndSchliesse(const std::function<void(CForm1View&)>& schritt)
    {
        CZelvoWinApp app;
        ASSERT_TRUE(app.InitInstance());
        auto* pView = dynamic_cast<CForm1View*>(app.HauptFenster()->Hauptansicht());
        ASSERT_NE(pView, nullptr);
        QApplication::processEvents();
        schritt(*pView);
        EXPECT_TRUE(app.HauptFenster()->close());
        app.ExitInstance(0);
    }
    std::vector<CVersuch*> Geladen()
    {
        std::vector<CVersuch*> a;
        EXPECT_TRUE(LadeDatenbank(a, Daten()));
        return a;
    }

    CTempOrdner m_prog, m_config;
    CUmgebungsWert m_xdg{"XDG_CONFIG_HOME", m_config.Pfad().c_str()};
    CTestUmgebung m_umgebung;
    CScriptUiScope m_ui;
    CFesteUhr m_uhr{MacheZeit(2026, 4, 21, 8, 0, 0)};
};
} // namespace

// Nothing changed: neither data.db nor data_tmp.db is written, also after a sort and a
// selection, and after a second start on the same folder.
TEST_F(SchliessenTest, OhneAenderungWirdNichtsGeschrieben)
{
    ASSERT_FALSE(DateiExistiert(Daten("data_tmp.db")));
    const SDateiStand vorher = Stand(Daten("data.db"));
    for (int start = 0; start < 2; ++start) {
        StarteUndSchliesse([](CForm1View& view) {
            emit view.GetListe()->ColumnClick(4); // material
            emit view.GetListe()->ColumnClick(4);
            view.GetListe()->SetFokusZeile(3);
            QApplication::processEvents();
        });
        EXPECT_TRUE(m_ui->m_aBoxen.empty()) << m_ui->m_aBoxen[0].text;
        EXPECT_TRUE(Stand(Daten("data.db")) == vorher) << "start " << start;
        EXPECT_FALSE(DateiExistiert(Daten("data_tmp.db")));
    }
}

// Each kind of change the program makes in memory only (a field, a record gone, a record
// added) is written at the close.
TEST_F(SchliessenTest, JedeAenderungWirdGeschrieben)
{
    struct SFall {
        const char* name;
        std::function<void(CForm1View&)> aendere;
        std::function<void(const std::vector<CVersuch*>&)> pruefe;
    };
    const SFall faelle[] = {
        {"Feld", [](CForm1View& v) { v.GetListe()->GetVersuch(2)->SetInterneBemerkung("nachgetragen"); },
         [](const std::vector<CVersuch*>& a) {
             int n = 0;
             for (const CVersuch* p : a)
                 n += p->GetFeldTeil(1, 21) == "nachgetragen";
             EXPECT_EQ(n, 1);
         }},
        {"Satz entfernt", [](CForm1View& v) { v.GetListe()->Modell()->LoescheZeile(0); },
         [](const std::vector<CVersuch*>& a) { EXPECT_EQ(a.size(), 11u); }},
        {"Satz dazu",
         [](CForm1View& v) {
             auto* p = new CVersuch(*v.GetListe()->GetVersuch(0));
             p->SetFeldTeil(0, 0, "100-12-260421080000");
             p->SetFeldTeil(1, 0, "100-12-2026-001");
             v.FuegeVersuchEin(0, p);
         },
         [](const std::vector<CVersuch*>& a) { EXPECT_EQ(a.size(), 13u); }},
    };
    for (const SFall& f : faelle) {
        ASSERT_TRUE(KopiereDatei(ZELVO_SOURCE_DIR "/data/data.db", Daten("data.db")));
        LoescheDatei(Daten("data_tmp.db"));
        const SDateiStand vorher = Stand(Daten("data.db"));
        StarteUndSchliesse(f.aendere);
        EXPECT_FALSE(Stand(Daten("data.db")) == vorher) << f.name;
        const std::vector<CVersuch*> a = Geladen();
        f.pruefe(a);
        for (CVersuch* p : a)
            delete p;
    }
}

// A save that failed leaves the change unwritten: the close writes it, although nothing
// changed since that save.
TEST_F(SchliessenTest, FehlgeschlagenesSpeichernWirdBeimSchliessenNachgeholt)
{
    const SDateiStand vorher = Stand(Daten("data.db"));
    StarteUndSchliesse([&](CForm1View& view) {
        view.GetListe()->GetVersuch(5)->SetInterneBemerkung("nicht verloren");
        // data_tmp.db cannot take the new file while a folder holds its name
        ASSERT_TRUE(ErzeugeOrdner(Daten("data_tmp.db")));
        EXPECT_FALSE(view.SpeichereAlleVersuche());
        ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(m_ui->m_aBoxen[0].text.rfind("Die Prüfungen konnten nicht gespeichert werden!", 0), 0u);
        EXPECT_TRUE(Stand(Daten("data.db")) == vorher);
        ASSERT_EQ(::rmdir(Daten("data_tmp.db").c_str()), 0);
    });
    EXPECT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_FALSE(Stand(Daten("data.db")) == vorher);
    const std::vector<CVersuch*> a = Geladen();
    int n = 0;
    for (CVersuch* p : a) {
        n += p->GetFeldTeil(1, 21) == "nicht verloren";
        delete p;
    }
    EXPECT_EQ(n, 1);
}

// data.db was damaged and the start read data_tmp.db: the close writes data.db again, so the
// next start does not depend on the fallback.
TEST_F(SchliessenTest, NachRueckfallAufTmpDateiWirdGeschrieben)
{
    ASSERT_TRUE(KopiereDatei(ZELVO_SOURCE_DIR "/data/data.db", Daten("data_tmp.db")));
    std::string kaputt;
    ASSERT_TRUE(LeseDatei(Daten("data.db"), kaputt));
    kaputt.resize(kaputt.size() / 2);
    ASSERT_TRUE(SchreibeDatei(Daten("data.db"), kaputt));
    StarteUndSchliesse([](CForm1View&) {});
    EXPECT_TRUE(PruefeDatenbankDatei(Daten("data.db")));
    std::string original, jetzt;
    LeseDatei(ZELVO_SOURCE_DIR "/data/data.db", original);
    LeseDatei(Daten("data.db"), jetzt);
    EXPECT_EQ(jetzt.size(), original.size());
}

// data.db deleted while the program runs (a sync tool, a user) and nothing changed since: the
// close writes it again, also where no data_tmp.db holds the tests any more, so the next start
// finds it and says nothing.
TEST_F(SchliessenTest, GeloeschteDatenDbWirdBeimSchliessenGeschrieben)
{
    struct SFall {
        const char* name;
        bool bVorherGespeichert; // the save command before the deletion
        bool bTmpAuchWeg;
    };
    const SFall faelle[] = {
        {"data.db gelöscht, kein data_tmp.db", false, false},
        {"nach dem Speichern gelöscht", true, false},
        {"data.db und data_tmp.db gelöscht", true, true},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(KopiereDatei(ZELVO_SOURCE_DIR "/data/data.db", Daten("data.db")));
        LoescheDatei(Daten("data_tmp.db"));
        m_ui->m_aBoxen.clear();
        StarteUndSchliesse([&](CForm1View& view) {
            if (f.bVorherGespeichert) {
                ASSERT_TRUE(view.SpeichereAlleVersuche());
            }
            ASSERT_TRUE(LoescheDatei(Daten("data.db")));
            if (f.bTmpAuchWeg) {
                ASSERT_TRUE(LoescheDatei(Daten("data_tmp.db")));
            }
        });
        EXPECT_TRUE(m_ui->m_aBoxen.empty());
        ASSERT_TRUE(PruefeDatenbankDatei(Daten("data.db")));
        const std::vector<CVersuch*> a = Geladen();
        EXPECT_EQ(a.size(), 12u);
        for (CVersuch* p : a)
            delete p;
        StarteUndSchliesse([](CForm1View&) {});
        EXPECT_TRUE(m_ui->m_aBoxen.empty());
    }
}
