#pragma once
// Message boxes, file and folder pickers and the colour chooser go through this
// interface: the Qt implementation shows them, the scripted one (tests) records each
// call and answers from a script, so command logic runs without blocking.
#include "platform/WinTypes.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QWidget;

class UiServices
{
public:
    virtual ~UiServices() = default;
    // Shows a box; flags are the MB_ button, icon and default-button flags; returns IDOK, IDYES, ...
    virtual int MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags) = 0;
    // File picker; filter in the original's form "Text (*.txt)|*.txt||". True with a path chosen.
    // endung: appended (with '.') to a name chosen without one; bUeberschreibenFragen: the
    // save picker asks before an existing file is chosen.
    virtual bool WaehleDatei(QWidget* pOwner, bool bOeffnen, const std::string& titel, const std::string& startPfad,
                             const std::string& filter, std::string& pfad, const std::string& endung = {},
                             bool bUeberschreibenFragen = true) = 0;
    // Folder picker; true with a folder chosen.
    virtual bool WaehleOrdner(QWidget* pOwner, const std::string& titel, const std::string& startOrdner,
                              std::string& ordner) = 0;
    // Colour chooser; true with a colour chosen.
    virtual bool WaehleFarbe(QWidget* pOwner, COLORREF start, COLORREF& farbe) = 0;
    // The please-wait window: shown (and painted at once) or hidden. The shell installs
    // the real window through SetzeBitteWartenFenster; without one nothing shows.
    virtual void ZeigeBitteWarten(bool bZeigen) { m_nBitteWartenAufrufe++; m_bBitteWarten = bZeigen; }
    bool m_bBitteWarten = false;
    int m_nBitteWartenAufrufe = 0;

    // The print dialog for the pages 1 to nSeiten: true to print; the printer then holds the
    // choice (printer, copies, and the range: fromPage()/toPage(), 0 for all pages).
    virtual bool DruckDialog(QWidget* pOwner, QPrinter& drucker, int nSeiten) { return false; }
    // The print preview, modal: zeichne draws every page on the printer it is handed
    // (again whenever the preview needs it) until the user closes the preview.
    virtual void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) {}
    // Closes an open preview; false when none is open.
    virtual bool SchliesseSeitenansicht() { return false; }
};

// The services in force (the Qt implementation unless a test installed another).
UiServices& Ui();
// Installs other services (not owned); nullptr returns to the Qt implementation.
void SetzeUi(UiServices* pUi);

// The program's message box: caption "zelvo" unless given; without an icon flag an OK box
// gets the exclamation icon and a Yes/No box the question mark, as the framework did.
int ZMessageBox(const std::string& text, UINT flags = MB_OK, QWidget* pOwner = nullptr,
                const std::string& caption = "zelvo");

class CQtUiServices : public UiServices
{
public:
    int MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags) override;
    bool WaehleDatei(QWidget* pOwner, bool bOeffnen, const std::string& titel, const std::string& startPfad,
                     const std::string& filter, std::string& pfad, const std::string& endung = {},
                     bool bUeberschreibenFragen = true) override;
    bool WaehleOrdner(QWidget* pOwner, const std::string& titel, const std::string& startOrdner,
                      std::string& ordner) override;
    bool WaehleFarbe(QWidget* pOwner, COLORREF start, COLORREF& farbe) override;
    bool DruckDialog(QWidget* pOwner, QPrinter& drucker, int nSeiten) override;
    void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) override;
    bool SchliesseSeitenansicht() override;

private:
    QWidget* m_pVorschau = nullptr; // the open preview
};

// Records every call; answers from queues. An empty answer queue gives the box's default
// button, and "cancelled" for pickers.
class CScriptUiServices : public UiServices
{
public:
    struct SBox
    {
        std::string caption;
        std::string text;
        UINT icon = 0;    // MB_ICON... part of the flags
        UINT buttons = 0; // MB_OK, MB_YESNO, ...
        bool bHatOwner = false;
    };
    std::vector<SBox> m_aBoxen;
    std::deque<int> m_aAntworten;          // answers for MessageBox
    std::deque<std::string> m_aPfade;      // answers for file and folder pickers ("" = cancel)
    std::deque<COLORREF> m_aFarben;        // answers for the colour chooser
    std::vector<std::string> m_aPickerTitel;
    // Every file picker call as asked.
    struct SPicker
    {
        bool bOeffnen = false;
        std::string titel, startPfad, filter, endung;
        bool bUeberschreibenFragen = false;
    };
    std::vector<SPicker> m_aPicker;
    // Print dialog: answers {from, to} (0, 0 for all pages; an empty queue prints all) or
    // {-1, -1} to cancel; the page counts it was shown with.
    std::deque<std::pair<int, int>> m_aDruckBereiche;
    std::vector<int> m_aDruckDialogSeiten;
    // Previews shown; each draws its pages once on the printer handed in.
    int m_nSeitenansichten = 0;

    int MessageBox(QWidget* pOwner, const std::string& text, const std::string& caption, UINT flags) override;
    bool WaehleDatei(QWidget* pOwner, bool bOeffnen, const std::string& titel, const std::string& startPfad,
                     const std::string& filter, std::string& pfad, const std::string& endung = {},
                     bool bUeberschreibenFragen = true) override;
    bool WaehleOrdner(QWidget* pOwner, const std::string& titel, const std::string& startOrdner,
                      std::string& ordner) override;
    bool WaehleFarbe(QWidget* pOwner, COLORREF start, COLORREF& farbe) override;
    bool DruckDialog(QWidget* pOwner, QPrinter& drucker, int nSeiten) override;
    void Seitenansicht(QWidget* pOwner, QPrinter& drucker, const std::function<void(QPrinter*)>& zeichne) override;
};

// Installs scripted services for the lifetime of the object (tests).
class CScriptUiScope
{
public:
    CScriptUiScope() { SetzeUi(&m_ui); }
    ~CScriptUiScope() { SetzeUi(nullptr); }
    CScriptUiServices* operator->() { return &m_ui; }
    CScriptUiServices& operator*() { return m_ui; }

private:
    CScriptUiServices m_ui;
};
