#pragma once
// The main window: menu bar, toolbar and status bar, title with the current plant,
// placement kept in zelvo.ini, language commands, the sieve program's message, and
// saving all records before it closes. The main view fills its client area.
#include "platform/CopyData.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/WinTypes.h"

#include <QMainWindow>
#include <QRect>
#include <memory>
#include <string>

class CHauptansicht;
class QLabel;
class QMenuBar;
class QToolBar;

// Show commands of a window placement (SW_HIDE and SW_SHOW come with the dialog layer).
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int WPF_RESTORETOMAXIMIZED = 2;

class CMainFrame : public QMainWindow
{
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creation of bars, menu, please-wait window and title; false stops the start.
    bool OnCreate();
    // The view of the client area (the frame takes the widget over).
    void SetzeHauptansicht(CHauptansicht* pAnsicht);
    CHauptansicht* Hauptansicht() const { return m_pAnsicht; }

    void SetzeTitel();
    void SetzeDarstellung();
    // Text of a status-bar pane (0 the message pane, 1 to 3 the indicators), painted at once.
    void SetzeStatusText(int nPane, const std::string& text);
    std::string StatusText(int nPane) const;
    // The sieve program's copy-data message.
    long OnCopyData(unsigned long dwData, const std::string& bytes);
    // Restores the stored placement on the first call, then shows the window.
    void ActivateFrame(int nCmdShow = -1);
    // Writes the placement to the profile.
    void OnDestroy();
    // Status-bar prompt of a command, translated.
    std::string GetMessageString(UINT nID) const;

    void OnSpracheDeutsch();
    void OnSpracheEnglisch();
    void OnVersionsUndSystemdaten();
    void OnLayoutZuruecksetzen();

    // Name of the local socket that receives copy-data messages.
    std::string CopyDataName() const { return m_copyData.Name(); }
    QToolBar* ToolBar() const { return m_pToolBar; }

    // The running print job is a preview (set by the main view's print hooks).
    bool m_bVorschau = false;

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void BaueMenue();
    void SetzeSprache(const char* code);
    void UebersetzeHinweise();

    QToolBar* m_pToolBar = nullptr;
    QLabel* m_apPanes[4] = {};
    CHauptansicht* m_pAnsicht = nullptr;
    CCopyDataEmpfaenger m_copyData;
    bool m_bPlatzierungGeladen = false;
    bool m_bPlatzierungGespeichert = false;
};

// Placement of the first start: at least 1024 x 700 (and minimum) where the screen allows,
// never larger than the screen, centred on it.
QRect ErstePlatzierung(const QRect& schirm, const QSize& minimum);
// A stored placement made to fit wholly on the screen.
QRect AufDenSchirm(QRect r, const QRect& schirm);

// The main window of the process (nullptr while there is none).
CMainFrame* HauptFenster();
