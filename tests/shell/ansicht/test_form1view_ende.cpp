// The main view's destructor does not depend on what is destroyed before it: a view that
// outlives the application object (a static environment, as in the benchmark programs)
// still goes without touching it.
#include "platform/Datei.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
// Destroyed after main() has returned, so after the program's QApplication.
struct SNachDemEnde {
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoApp> pApp;
    std::unique_ptr<CZelvoDoc> pDoc;
    std::unique_ptr<CForm1View> pView;
    ~SNachDemEnde()
    {
        pView.reset();
        pDoc.reset();
        pApp.reset();
    }
};
} // namespace

// Run only as the child of the test below.
TEST(Form1ViewEnde, AnsichtBisNachDemProgrammende)
{
    if (!std::getenv("ZELVO_ANSICHT_NACH_DEM_ENDE"))
        GTEST_SKIP() << "only as the child of AnsichtUeberlebtDasAnwendungsobjekt";
    static SNachDemEnde s;
    s.pApp = std::make_unique<CZelvoApp>();
    s.pApp->m_einstellungen.m_strDatenpfad = s.ordner.path().toStdString();
    s.pApp->m_einstellungen.m_strIniPfad = PfadVerbinden(s.ordner.path().toStdString(), "zelvo.ini");
    s.pDoc = std::make_unique<CZelvoDoc>();
    s.pDoc->m_aVersuche.push_back(mvtest::VersuchNr("2024-001"));
    s.pView = std::make_unique<CForm1View>(s.pDoc.get());
    s.pView->resize(800, 600);
    ASSERT_TRUE(s.pView->Create());
}

TEST(Form1ViewEnde, AnsichtUeberlebtDasAnwendungsobjekt)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVO_ANSICHT_NACH_DEM_ENDE", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    // earlier tests may leave this process in a program folder they have removed since
    kind.setWorkingDirectory(QDir::tempPath());
    kind.start(QCoreApplication::applicationFilePath(),
               {"--gtest_filter=Form1ViewEnde.AnsichtBisNachDemProgrammende"});
    ASSERT_TRUE(kind.waitForFinished(180000));
    const QByteArray ausgabe = kind.readAll();
    EXPECT_EQ(kind.exitStatus(), QProcess::NormalExit) << ausgabe.toStdString();
    EXPECT_EQ(kind.exitCode(), 0) << ausgabe.toStdString();
    EXPECT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.toStdString();
}
