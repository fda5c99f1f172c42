/*
 * Builds and runs the program's main window: command handlers, toolbar, status bar, menu, title,
 * placement on the screen and the steps of closing. OnCreate sets up the commands first, because
 * toolbar, menu and shortcuts all take their actions from the one command register. The view is
 * handed in separately, and the frame forwards language changes, outside messages and the saving
 * of changes to it. ActivateFrame reads the stored placement once and OnDestroy writes it back
 * once, both under the profile section "Layout". Texts pass through the translation functions, so
 * a change of language rebuilds the menu and fetches the hints again.
 */
#include "shell/ansicht/MainFrame.h"

#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/IniFile.h"
#include "platform/fenster/QtSprache.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/start/KleineFenster.h"
#include "shell/start/Profil.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolBar>

namespace {
// The frame made last; null before the first one and after its destruction.
CMainFrame* g_pHauptFenster = nullptr;

const char* const kProgrammVersion = ZELVO_VERSION;

// Commands whose handlers the frame owns.
const UINT kFrameBefehle[] = {ID_SPRACHE_DEUTSCH, ID_SPRACHE_ENGLISCH, ID_VERSIONS_UND_SYSTEMDATEN, ID_LAYOUT_ZURUECKSETZEN,
                              ID_APP_EXIT};

void UebersetzeMenue(QMenuBar* pBar) { TranslateMenu(pBar, 128, -1, -1); }
} // namespace

CMainFrame* HauptFenster() { return g_pHauptFenster; }

CMainFrame::CMainFrame()
{
    g_pHauptFenster = this;
    setObjectName(QStringLiteral("CMainFrame"));
}

// The register outlives the frame, so its handlers are taken out here. The global pointer is
// cleared only while it still names this frame, as a frame made later may have replaced it.
CMainFrame::~CMainFrame()
{
    for (UINT id : kFrameBefehle)
        BefehlsRegister().EntferneHandler(id);
    if (g_pHauptFenster == this)
        g_pHauptFenster = nullptr;
}

bool CMainFrame::OnCreate()
{
    // a reset asked for at the last run: the workspace state kept beside the registry goes
    if (ProfilInt("Allgemeines", "ResetLayout", 0) != 0) {
        // The request is cleared as it is carried out, so a reset acts at one start and not at
        // each one after it.
        SchreibeProfilInt("Allgemeines", "ResetLayout", 0);
        if (const CZelvoApp* pApp = ZelvoApp())
            CIniFile(pApp->GetRegistryIniPfad()).DeleteSection("Workspace");
    }

    // Comes before everything that asks the register for an action: the toolbar, the menu and the
    // shortcut loop below.
    RegistriereBefehle();
    CBefehlsRegister& r = BefehlsRegister();
    // An empty language code counts as German, so one of the two language commands is marked even
    // before a language was ever chosen.
    r.SetzeHandler(ID_SPRACHE_DEUTSCH, [this]() { OnSpracheDeutsch(); }, {},
                   []() { return g_szSprachcode.empty() || g_szSprachcode == "de"; });
    r.SetzeHandler(ID_SPRACHE_ENGLISCH, [this]() { OnSpracheEnglisch(); }, {}, []() { return g_szSprachcode == "en"; });
    r.SetzeHandler(ID_VERSIONS_UND_SYSTEMDATEN, [this]() { OnVersionsUndSystemdaten(); });
    r.SetzeHandler(ID_LAYOUT_ZURUECKSETZEN, [this]() { OnLayoutZuruecksetzen(); });
    r.SetzeHandler(ID_APP_EXIT, [this]() { close(); });

    // toolbar 128 with pictures of 32 x 32
    m_pToolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_pToolBar->setObjectName(QStringLiteral("59392"));
    m_pToolBar->setIconSize(QSize(32, 32));
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_pToolBar->setMovable(true);
    // The table gives the order of the buttons; an id of 0 stands for a separator.
    for (UINT id : ToolbarBefehle()) {
        if (id == 0)
            m_pToolBar->addSeparator();
        else
            m_pToolBar->addAction(r.Action(id));
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);

    // status bar: message pane and the Caps Lock, Num Lock and Scroll Lock indicators
    QStatusBar* pStatus = statusBar();
    pStatus->setObjectName(QStringLiteral("59393"));
    m_apPanes[0] = new QLabel(fromAnsi(TranslateMsg(57345, "Bereit")), pStatus);
    pStatus->addWidget(m_apPanes[0], 1);
    const char* const indikatoren[] = {"59137", "59138", "59139"};
    // Pane 0 is the message pane and takes the spare width through its stretch factor. The
    // indicators fill panes 1 to 3, hence the index shifted by one: pane 1 gets the name "59137".
    for (int i = 1; i < 4; ++i) {
        m_apPanes[i] = new QLabel(pStatus);
        m_apPanes[i]->setObjectName(QString::fromLatin1(indikatoren[i - 1]));
        m_apPanes[i]->setMinimumWidth(40);
        m_apPanes[i]->setAlignment(Qt::AlignCenter);
        pStatus->addPermanentWidget(m_apPanes[i]);
    }

    BaueMenue();
    // accelerators work without a menu entry too
    for (UINT id : r.Befehle())
        if (QAction* a = r.Action(id); a && !a->shortcuts().isEmpty())
            addAction(a);
    UebersetzeHinweise();
    SetzeDarstellung();
    SetzeQtSprache(g_szSprachcode); // Qt's own dialogs in the program's language

    if (auto* pApp = dynamic_cast<CZelvoWinApp*>(ZelvoApp()))
        pApp->ErzeugeMomentBitte();
    // Started after the panes, menu and command handlers exist, since OnCopyData sets the title
    // and refreshes the command states.
    m_copyData.Starte([this](unsigned long dwData, const std::string& bytes) { return OnCopyData(dwData, bytes); });
    SetzeTitel();
    r.AktualisiereZustaende();
    return true;
}

// Builds the whole menu bar anew from the table, at the start and after each change of language.
// The actions are shared with the toolbar and the shortcuts, so only the menus are new, while a
// changed action text shows wherever the action is used.
void CMainFrame::BaueMenue()
{
    CBefehlsRegister& r = BefehlsRegister();
    auto* pBar = new QMenuBar(this);
    pBar->setObjectName(QStringLiteral("59398"));
    // the menu font of horizontal bars: the regular font, five pixels taller
    QFont f = QApplication::font();
    // A font set in points reports a pixel size of -1, so the size is converted at 96 dpi: 9
    // points give 12 pixels, and the bar then gets 17.
    const int pixel = f.pixelSize() > 0 ? f.pixelSize() : qRound(f.pointSizeF() * 96.0 / 72.0);
    f.setPixelSize(pixel + 5);
    pBar->setFont(f);
    // Without setting the text back, a second call would hand the translation an already
    // translated text. Each id of the table needs a registered action, as the pointer is used
    // without a check.
    auto nimm = [&](QMenu* pMenu, UINT id) {
        QAction* a = r.Action(id);
        a->setText(fromAnsi(r.Text(id))); // German again before the translation
        pMenu->addAction(a);
    };
    for (const SMenuPopup& popup : HauptmenueTabelle()) {
        QMenu* pMenu = pBar->addMenu(fromAnsi(popup.pszTitel));
        pMenu->setFont(QApplication::font());
        // An entry with a popup title becomes a submenu, whatever its id; otherwise id 0 is a
        // separator and any other id a command.
        for (const SMenuEintrag& e : popup.aEintraege) {
            if (e.pszPopup) {
                QMenu* pUnter = pMenu->addMenu(fromAnsi(e.pszPopup));
                for (UINT id : e.aPopupBefehle)
                    nimm(pUnter, id);
            } else if (e.nID == 0) {
                pMenu->addSeparator();
            } else {
                nimm(pMenu, e.nID);
            }
        }
    }
    UebersetzeMenue(pBar);
    setMenuBar(pBar); // the previous menu goes with it
}

void CMainFrame::UebersetzeHinweise()
{
    BefehlsRegister().UebersetzeHinweise([](UINT id, const std::string& text) {
        std::string t = text;
        TranslateMsgString(id, t);
        return t;
    });
}

std::string CMainFrame::GetMessageString(UINT nID) const
{
    std::string t = BefehlsRegister().Prompt(nID);
    TranslateMsgString(nID, t);
    return t;
}

// The wait cursor is put on a stack by Qt, so each setOverrideCursor needs its
// restoreOverrideCursor; a return added between them would leave the cursor waiting. Where the
// style cannot be created, the present one stays.
void CMainFrame::SetzeDarstellung()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QStyle* pStil = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(pStil);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    update();
    QApplication::restoreOverrideCursor();
}

// Composed again from the application's current plant data at each call, so it has to be called
// after those data change. Without a plant name only the product and version appear.
void CMainFrame::SetzeTitel()
{
    const CZelvoApp* pApp = ZelvoApp();
    const std::string produkt = TranslateMsg(5260, "zelvo");
    std::string titel;
    if (pApp && !pApp->m_strWerkName.empty()) {
        // the number in brackets, where there is one
        auto nummer = [](const std::string& nr) {
            // A number of blanks counts as none: " 12 " gives " (12)", "  " gives nothing.
            const std::string t = AnsiTrim(nr);
            return t.empty() ? std::string() : " (" + t + ")";
        };
        titel = produkt + " " + kProgrammVersion + " - " + TranslateMsg(5262, "WERKVERSION") + "      " +
                TranslateMsg(5263, "Werk") + ": " + pApp->m_strWerkName + nummer(pApp->m_strWerkNr) + "      " +
                TranslateMsg(5264, "Betreiber") + ": " + pApp->m_strBetreiberName + nummer(pApp->m_strBetreiberNr);
    } else {
        titel = produkt + " " + kProgrammVersion; // no plant configured
    }
    setWindowTitle(fromAnsi(titel));
}

void CMainFrame::SetzeStatusText(int nPane, const std::string& text)
{
    if (nPane < 0 || nPane > 3 || !m_apPanes[nPane])
        return;
    m_apPanes[nPane]->setText(fromAnsi(text));
    // Painted at once instead of at the next turn of the event loop, so a message shows even when
    // long work follows directly.
    m_apPanes[nPane]->repaint();
}

std::string CMainFrame::StatusText(int nPane) const
{
    return nPane >= 0 && nPane <= 3 && m_apPanes[nPane] ? toAnsi(m_apPanes[nPane]->text()) : std::string();
}

// Handles a message from another program. The text ends at the first null byte, or at the end of
// the data when there is none. Only "GESPEICHERT" makes the view read the sieving data, but every
// message clears the mark that the sieving program is active, and therefore refreshes title and
// command states.
long CMainFrame::OnCopyData(unsigned long, const std::string& bytes)
{
    const std::string text = bytes.substr(0, bytes.find('\0'));
    if (text == "GESPEICHERT" && m_pAnsicht)
        m_pAnsicht->LeseSiebTmp();
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->m_bSiebprogrammAktiv = 0;
    SetzeTitel();
    BefehlsRegister().AktualisiereZustaende();
    return 0;
}

// A null view, or one without a widget, is remembered but leaves the central area as it is.
// Otherwise Qt deletes the previous central widget when the new one is set, so a view's widget
// placed here earlier goes with its scroll area.
void CMainFrame::SetzeHauptansicht(CHauptansicht* pAnsicht)
{
    m_pAnsicht = pAnsicht;
    if (!pAnsicht || !pAnsicht->Widget())
        return;
    // The view scrolls when the window is smaller than the view's minimum size, as a form
    // view did; otherwise it fills the window.
    auto* pScroll = new QScrollArea(this);
    pScroll->setObjectName(QStringLiteral("Ansichtsrahmen"));
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setWidgetResizable(true);
    pScroll->setFocusPolicy(Qt::NoFocus); // the focus stays with the view's controls
    pScroll->setWidget(pAnsicht->Widget());
    setCentralWidget(pScroll); // the frame owns the scroll area, the scroll area the view
}

// The size is raised to at least 1024 x 700 first and cut to the screen last, so the screen wins
// even over the minimum. A minimum of 900 x 750 on a screen of 1366 x 728 gives 1024 x 728,
// centred.
QRect ErstePlatzierung(const QRect& schirm, const QSize& minimum)
{
    // big enough for the list and the test-type panel, never larger than the screen
    QSize groesse = minimum.expandedTo(QSize(1024, 700)).boundedTo(schirm.size());
    QRect r(QPoint(0, 0), groesse);
    r.moveCenter(schirm.center());
    return r;
}

// Shrinks before it moves: once the rectangle is no larger than the screen, moving it in from one
// edge cannot push it out at the opposite one. On a screen 1920 wide starting at 0, a window at x
// 1500 with width 800 moves to x 1120.
QRect AufDenSchirm(QRect r, const QRect& schirm)
{
    r.setWidth(std::min(r.width(), schirm.width()));
    r.setHeight(std::min(r.height(), schirm.height()));
    if (r.right() > schirm.right())
        r.moveRight(schirm.right());
    if (r.bottom() > schirm.bottom())
        r.moveBottom(schirm.bottom());
    if (r.left() < schirm.left())
        r.moveLeft(schirm.left());
    if (r.top() < schirm.top())
        r.moveTop(schirm.top());
    return r;
}

// Places the window at the first call and shows it unless SW_HIDE is given. Later calls leave the
// placement alone and only show, raise and activate.
void CMainFrame::ActivateFrame(int nCmdShow)
{
    bool bEinpassen = false;
    const QScreen* pSchirm = QGuiApplication::primaryScreen();
    const QRect schirm = pSchirm ? pSchirm->availableGeometry() : QRect(0, 0, 1024, 768);
    if (!m_bPlatzierungGeladen) {
        m_bPlatzierungGeladen = true;
        static const char* const keys[] = {"flags", "showCmd", "x1", "y1", "x2", "y2"};
        int w[6];
        bool bVollstaendig = true;
        // Stops at the first missing value, for which -1 is the default. The rest of w is then
        // unset, so w may be read only when bVollstaendig holds; a partly stored placement is
        // dropped as a whole.
        for (int i = 0; i < 6 && bVollstaendig; ++i) {
            w[i] = ProfilInt("Layout", keys[i], -1);
            bVollstaendig = w[i] != -1;
        }
        const QSize minimum = minimumSizeHint().expandedTo(QSize(100, 100));
        if (bVollstaendig) {
            // a stored placement is brought wholly onto the screen (another or a smaller
            // screen than the one it was stored on)
            const int x1 = w[2], y1 = w[3];
            // x2 and y2 lie one past the last pixel, so the plain difference is the size: x1 100
            // and x2 900 give a width of 800. The geometry is set before the window state so that
            // it is the place a maximized window returns to.
            setGeometry(AufDenSchirm(
                QRect(x1, y1, std::max(w[4] - x1, minimum.width()), std::max(w[5] - y1, minimum.height())), schirm));
            if (w[1] == SW_SHOWMAXIMIZED)
                setWindowState(Qt::WindowMaximized);
            else if (w[1] == SW_SHOWMINIMIZED)
                setWindowState((w[0] & WPF_RESTORETOMAXIMIZED) ? Qt::WindowMinimized | Qt::WindowMaximized : Qt::WindowMinimized);
        } else {
            setGeometry(ErstePlatzierung(schirm, minimum));
        }
        // A maximized or minimized window gets its place from the window system and must not be
        // moved by the fitting below.
        bEinpassen = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    }
    if (nCmdShow != SW_HIDE) {
        show();
        // the title bar and the frame came with showing: the whole window goes on the screen
        const QRect rahmen = frameGeometry(), innen = geometry();
        // Equal rectangles mean that no frame is known, so there is nothing to correct.
        if (bEinpassen && rahmen != innen && !schirm.contains(rahmen)) {
            const QMargins m(innen.left() - rahmen.left(), innen.top() - rahmen.top(), rahmen.right() - innen.right(),
                             rahmen.bottom() - innen.bottom());
            // setGeometry takes the inner area without the frame, so the frame is fitted first and
            // its margins are taken off afterwards. With a title bar 30 pixels high, a frame moved
            // to y 0 puts the inner area at y 30.
            setGeometry(AufDenSchirm(rahmen, schirm).marginsRemoved(m));
        }
        raise();
        activateWindow();
    }
}

// Stores the placement in the form ActivateFrame reads. The flag lets only the first call write,
// so a later one cannot overwrite the values with those of a window already closed.
void CMainFrame::OnDestroy()
{
    if (m_bPlatzierungGespeichert)
        return;
    m_bPlatzierungGespeichert = true;
    const Qt::WindowStates zustand = windowState();
    int showCmd = SW_SHOWNORMAL, flags = 0;
    if (zustand & Qt::WindowMinimized) {
        showCmd = SW_SHOWMINIMIZED;
        // Qt keeps both states on a window minimized from the maximized one; the flag preserves
        // this, so that restoring it after the next start leads back to maximized.
        if (zustand & Qt::WindowMaximized)
            flags = WPF_RESTORETOMAXIMIZED;
    } else if (zustand & Qt::WindowMaximized) {
        showCmd = SW_SHOWMAXIMIZED;
    }
    // The size and place outside the maximized or minimized state; without a valid one the present
    // geometry is stored.
    QRect r = normalGeometry();
    if (!r.isValid())
        r = geometry();
    SchreibeProfilInt("Layout", "flags", flags);
    SchreibeProfilInt("Layout", "showCmd", showCmd);
    SchreibeProfilInt("Layout", "x1", r.left());
    SchreibeProfilInt("Layout", "y1", r.top());
    // Left plus width and not QRect::right(), which is one less; with right() the window would
    // shrink by a pixel at each start.
    SchreibeProfilInt("Layout", "x2", r.left() + r.width());
    SchreibeProfilInt("Layout", "y2", r.top() + r.height());
}

// The order matters: an open preview uses up the close request, then changes are saved, and only
// when nothing can stop the closing any more is the placement stored and the program ended.
void CMainFrame::closeEvent(QCloseEvent* pEvent)
{
    if (m_pAnsicht && m_pAnsicht->SchliesseVorschau()) {
        pEvent->ignore();
        return;
    }
    // Only what changed is written (a store of 200,000 records takes seconds). A failed save
    // leaves the records in memory; closing now would lose the changes, so the user decides
    // (default: keep the program open and try again later).
    if (m_pAnsicht && !m_pAnsicht->SpeichereAenderungen()) {
        const std::string frage = TranslateMsg(7584, "Die Änderungen sind nicht gespeichert und gehen beim Beenden verloren.\n"
                                                     "zelvo trotzdem beenden?");
        if (ZMessageBox(frage, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, this) != IDYES) {
            pEvent->ignore();
            return;
        }
    }
    OnDestroy();
    pEvent->accept();
    // Ends the event loop directly instead of relying on Qt's rule that closing the last window
    // quits.
    QCoreApplication::quit();
}

// Changes the language while the program runs. The global code is set first because the steps
// after it work with it; the choice is stored for later starts, then menu, hints and view are
// brought up to date.
void CMainFrame::SetzeSprache(const char* code)
{
    g_szSprachcode = code;
    SetzeQtSprache(g_szSprachcode); // Qt's own dialogs follow
    SchreibeProfilText("General", "LangCode", code);
    SchreibeProfilText("General", "PrintGerman", g_bPrintGerman ? "1" : "");
    BaueMenue();
    UebersetzeHinweise();
    if (m_pAnsicht)
        m_pAnsicht->SpracheGewechselt();
}

void CMainFrame::OnSpracheDeutsch() { SetzeSprache("de"); }
void CMainFrame::OnSpracheEnglisch() { SetzeSprache("en"); }

void CMainFrame::OnVersionsUndSystemdaten() { ZeigeVersionsUndSystemdaten(this); }

// Only notes the request; the running window stays as it is, and OnCreate carries the reset out at
// the next start.
void CMainFrame::OnLayoutZuruecksetzen() { SchreibeProfilInt("Allgemeines", "ResetLayout", 1); }
