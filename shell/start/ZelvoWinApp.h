#pragma once
// The application object of the running program: start-up in its fixed order, the lock
// of the data folder, the plant identity, the main window, and the exit that frees the
// lock.
#include "records/QxDialog.h"
#include "records/ZelvoApp.h"
#include "shell/start/Lock.h"

#include <memory>
#include <string>

class CHauptansicht;
class CListenVorbau;
class CMainFrame;
class CWerkauswahl;
class CZelvoDoc;
class QIcon;
class QPrinter;
class QWidget;

class CZelvoWinApp : public CZelvoApp
{
public:
    CZelvoWinApp();
    ~CZelvoWinApp() override;

    CLock m_lock;
    std::unique_ptr<QWidget> m_pMomentBitte; // the please-wait window, made by the frame
    std::unique_ptr<QWidget> m_pSplash;      // the start-up splash
    // Exit code of a start that ended early (a data.db that cannot be loaded).
    int m_nStartFehler = 0;

    // The start-up sequence; FALSE ends the program (ExitInstance still runs).
    virtual BOOL InitInstance();
    // Frees the lock, notes the last run, closes the small windows; returns the exit code.
    virtual int ExitInstance(int nExitCode = 0);

    // First step: the data folder (datapfad.dat) and the settings. A folder that cannot be
    // reached ends the start, unless plants are configured: then it is told and the selection
    // follows.
    BOOL InitAnwendung();
    // A larger Kategorien.db in the program's data folder is offered for copying.
    void BieteKategorienAn();
    // The data folder must be there, and data.db, or where it is missing a data_tmp.db that
    // passes the store's check (nothing is written).
    BOOL PruefeDatenordner();
    // Once the folder is this run's and the archive note is resolved: makes the subfolders and
    // clears the owner's read-only bit of the files in the data folder, stat, misch and archiv.
    void RichteDatenordnerEin();
    // The rotating backup of data.db. A data.db that failed its check (the records came from
    // data_tmp.db) becomes no generation: it is kept under a name of its own and the lab is told
    // where, once per start that finds it damaged; a data.db that is missing is told as missing.
    void LegeSicherungAn(const std::string& pfadDatenbank);
    // Once the archive note is resolved, and only while the folder's lock is ours: removes the
    // temporary files a crashed write left directly in the data folder, in the subfolders the
    // program makes there and in this plant's archive and transfer folders. Whatever their age
    // where the advisory lock is ours (where the file system cannot lock, only files older than
    // this process); in an archive or transfer folder outside the data folder, and in a folder
    // another configured plant names as well, only files older than this process. A folder of a
    // run the note still names (every archive folder, while the note cannot be read) keeps its
    // files: only that run's resolution removes them. No other folder is entered. data_tmp.db is
    // no such file and stays.
    void RaeumeTempDateienAuf();
    // Makes the folder this run's data folder (with its zelvo.ini) when it is another than the
    // one read from datapfad.dat.
    void OeffneWerkordner(const std::string& pfad);
    BOOL SetzeHochformat();
    void OnAppAbout();
    void OnFilePrintSetup();
    void ShowMomentBitte(bool bZeigen) override;
    // The toolbar picture of a command, for dialogs opened by it; none for other ids.
    QIcon GetCommandIcon(unsigned int nID) override;
    void ErzeugeMomentBitte();
    // The application's printer settings (kept for the following print jobs).
    QPrinter& Drucker();

    CMainFrame* HauptFenster() const { return m_pFrame.get(); }
    CZelvoDoc* Dokument() const { return m_pDoc; }

protected:
    // The steps that show windows; a test replaces them.
    // Runs the plant selection modally: IDOK when a plant was chosen.
    virtual int FuehreWerkauswahlAus(CWerkauswahl& auswahl);
    // Tells the refused user who holds the data folder.
    virtual void ZeigeLockHinweis(const std::string& benutzer, const std::string& rechner, const std::string& zeit,
                                  const std::string& programm, const std::string& lockDatei);
    // The view of the main window's client area, with the rows built while the store was read;
    // its widget belongs to the frame from then on (deleting the widget ends the view).
    virtual CHauptansicht* ErzeugeHauptansicht(CMainFrame& frame, CZelvoDoc& doc, CListenVorbau* pVorbau);
    // Document, frame and view, as the single-document template made them.
    BOOL ErzeugeHauptfenster();
    // Frame and document go (the frame's view deletes the records it holds).
    void ZerstoereHauptfenster();

private:
    bool m_bDatenordnerGewaehlt = false; // the data folder is this run's (its lock taken)
    CZelvoDoc* m_pDoc = nullptr;
    std::unique_ptr<CMainFrame> m_pFrame;
    std::unique_ptr<QPrinter> m_pDrucker;
};

// The about box.
class CAboutDlg : public CqxDialog
{
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
    BOOL OnInitDialog() override;
};

// The application object as the shell sees it (nullptr when none or of another class).
CZelvoWinApp* ZelvoWinApp();

// The about box text: "zelvo <version>  ( <build date> )".
std::string AboutText();
