// What the start does only after the main window's first picture: resolving an archive run
// that a crash interrupted reads every test, so the window is shown first.
#include "tests/shell/ShellTestHilfen.h"
#include "tests/shell/archiv/test_archiv_hilfe.h"

#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Dienste.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/archiv/Archiv.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <gtest/gtest.h>

namespace
{
// Counts the paints of the main window (of any of its widgets) and notes how many there had
// been when the first message box came.
class CBildUi : public CScriptUiServices, public QObject
{
public:
    int m_nBilder = 0;
    int m_nBilderBeiMeldung = -1;

    int MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags) override
    {
        if (m_nBilderBeiMeldung < 0)
            m_nBilderBeiMeldung = m_nBilder;
        return CScriptUiServices::MessageBox(pOwner, text, caption, flags);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            dynamic_cast<CMainFrame*>(static_cast<QWidget*>(o)->window()))
            ++m_nBilder;
        return false;
    }
};
int GeladeneAnzahl(const std::string& ordner)
{
    std::vector<CVersuch*> a;
    const bool ok = LadeDatenbank(a, ordner);
    for (CVersuch* p : a)
        delete p;
    return ok ? int(a.size()) : -1;
}
} // namespace

TEST(StartBild, AbgebrochenesDearchivierenWirdNachDemErstenBildAbgeschlossen)
{
    CTempOrdner prog;
    SetzeProgrammOrdner(prog.Pfad());
    const std::string daten = prog.Datei("data"), archiv = prog.Datei("data/archiv");
    ASSERT_TRUE(ErzeugeOrdner(daten));
    ASSERT_TRUE(ErzeugeOrdner(archiv));
    // three tests of March in data.db and in March's archive file: a dearchive that saved the
    // store and did not get to delete the file
    {
        CListenBestand bestand;
        std::vector<CVersuch*> a;
        for (int i = 0; i < 3; ++i) {
            bestand.Haenge(archivtest::Pruefung("1-2-24030108000" + std::to_string(i), "N" + std::to_string(i), "20240315"));
            a.push_back(bestand.m_aVersuche.back().get());
        }
        ASSERT_TRUE(SpeichereDatenbank(a, daten));
        ASSERT_EQ(ArchiviereMonat(bestand, archiv, "202403", 0), "202403|1");
    }
    const std::string datei = ArchivDateiPfad(archiv, "202403");
    ASSERT_TRUE(DateiExistiert(datei));

    CTempOrdner config;
    CUmgebungsWert xdg{"XDG_CONFIG_HOME", config.Pfad().c_str()};
    CTestUmgebung umgebung;
    CBildUi ui;
    SetzeUi(&ui);
    qApp->installEventFilter(&ui);
    struct SEnde {
        CBildUi& ui;
        ~SEnde()
        {
            qApp->removeEventFilter(&ui);
            SetzeUi(nullptr);
            SetzeProgrammOrdner("");
        }
    } ende{ui};
    {
        CErstesWerkApp app;
        ASSERT_TRUE(app.InitInstance());
        // the window is up; nothing resolved yet
        EXPECT_TRUE(DateiExistiert(datei));
        EXPECT_TRUE(ui.m_aBoxen.empty());
        QElapsedTimer uhr;
        uhr.start();
        while (DateiExistiert(datei) && uhr.elapsed() < 5000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(DateiExistiert(datei));
        EXPECT_EQ(GeladeneAnzahl(daten), 3);
        ASSERT_EQ(ui.m_aBoxen.size(), 1u);
        EXPECT_NE(ui.m_aBoxen[0].text.find("dearchiviert (Archivdatei entfernt): 03/2024"), std::string::npos);
        EXPECT_GT(ui.m_nBilderBeiMeldung, 0);
        app.ExitInstance(0);
    }
}
