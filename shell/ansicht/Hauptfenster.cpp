// Document, frame and view of the main window, in the order the single-document template
// made them.
#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/ListenVorbau.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/einstellungen/DatensatzEditorDlg.h"
#include "shell/neu/NeuBefehle.h"
#include "shell/start/KleineFenster.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QLabel>

CHauptansicht* CZelvoWinApp::ErzeugeHauptansicht(CMainFrame&, CZelvoDoc& doc, CListenVorbau* pVorbau)
{
    InstalliereKontextmenue();
    InstalliereDatensatzEditor();
    auto* pView = new CForm1View(&doc);
    pView->SetzeListenVorbau(pVorbau);
    pView->Create();
    pView->SetzeListenVorbau(nullptr); // the rows live no longer than the start
    return pView;
}

BOOL CZelvoWinApp::ErzeugeHauptfenster()
{
    m_pDoc = new CZelvoDoc;
    // the view's rows and sort keys are built while the store is read
    CListenVorbau vorbau(Form1Layout::LeseSortOrder(GetProfileString("Layout", "SortOrder", "0;0;0;0")));
    m_pDoc->m_pMitleser = &vorbau;
    // the test numbers and record ids go into their sets while frame and view are built
    m_pDoc->m_bSchluesselNebenher = true;
    const bool bGeladen = m_pDoc->OnNewDocument();
    m_pDoc->m_pMitleser = nullptr;
    if (!bGeladen) {
        m_nStartFehler = EXIT_DATENBANK_FEHLER; // the loader has told the user why
        return FALSE;
    }
    m_pFrame = std::make_unique<CMainFrame>();
    if (!m_pFrame->OnCreate()) {
        m_pDoc->WarteAufSchluessel();
        // the four fields of the framework's command-line record, all empty here
        ZMessageBox("\na= \nb= \nc= \nd= ");
        return FALSE;
    }
    BefehlsRegister().SetzeHandler(ID_APP_ABOUT, [this]() { OnAppAbout(); });
    BefehlsRegister().SetzeHandler(ID_FILE_PRINT_SETUP, [this]() { OnFilePrintSetup(); });
    m_pFrame->SetzeHauptansicht(ErzeugeHauptansicht(*m_pFrame, *m_pDoc, &vorbau));
    m_pDoc->WarteAufSchluessel(); // from here on commands may look into the sets
    return TRUE;
}

void CZelvoWinApp::ZerstoereHauptfenster()
{
    if (m_pDoc && m_pFrame)
        m_pDoc->OnCloseDocument();
    BefehlsRegister().EntferneHandler(ID_APP_ABOUT);
    BefehlsRegister().EntferneHandler(ID_FILE_PRINT_SETUP);
    m_pFrame.reset(); // deletes the view, which deletes the records it holds
    if (m_pDoc) {
        for (CVersuch* p : m_pDoc->m_aVersuche) // records no view took over
            delete p;
        delete m_pDoc;
        m_pDoc = nullptr;
    }
}
