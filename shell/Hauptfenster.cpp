// Document, frame and view of the main window.
#include "platform/Befehle.h"
#include "shell/Befehlstabelle.h"
#include "shell/Hauptansicht.h"
#include "shell/MainFrame.h"
#include "shell/ZelvoWinApp.h"

#include <QLabel>

namespace {
// Until the test list is there: shows the number of records.
class CPlatzhalterAnsicht : public CHauptansicht
{
public:
    CPlatzhalterAnsicht() : m_pLabel(new QLabel) { m_pLabel->setAlignment(Qt::AlignCenter); }
    QWidget* Widget() override { return m_pLabel; }
    // Saving and reading do nothing here, as the placeholder holds no tests.
    void SpeichereAlleVersuche() override {}
    void LeseSiebTmp() override {}

private:
    QLabel* m_pLabel;
};
} // namespace

CHauptansicht* CZelvoWinApp::ErzeugeHauptansicht(CMainFrame&, CZelvoDoc&) { return new CPlatzhalterAnsicht; }

BOOL CZelvoWinApp::ErzeugeHauptfenster()
{
    m_pFrame = std::make_unique<CMainFrame>();
    if (!m_pFrame->OnCreate())
        return FALSE;
    // Handlers are set only once the frame exists. They capture the application object, which must
    // therefore outlive their use.
    BefehlsRegister().SetzeHandler(ID_APP_ABOUT, [this]() { OnAppAbout(); });
    BefehlsRegister().SetzeHandler(ID_FILE_PRINT_SETUP, [this]() { OnFilePrintSetup(); });
    return TRUE;
}

// The two handlers set in ErzeugeHauptfenster stay registered; they refer to the application, not
// to the frame destroyed here.
void CZelvoWinApp::ZerstoereHauptfenster() { m_pFrame.reset(); }
