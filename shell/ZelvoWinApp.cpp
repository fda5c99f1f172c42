/*
 * Starts and ends the program and holds what belongs to the whole run: the settings, the data
 * lock, the main frame, the splash and wait windows and one shared printer. InitInstance is the
 * path through it: the paths are read first, then the data folder is checked, the lock taken and a
 * second running program ruled out, and only then are the windows made. A failed check returns
 * FALSE, which ends the start. ExitInstance takes the main window down before it gives the lock
 * back.
 */
#include "shell/ZelvoWinApp.h"

#include "platform/Ansi.h"
#include "platform/Befehle.h"
#include "platform/Datei.h"
#include "platform/UiServices.h"
#include "records/Sprache.h"
#include "shell/Befehlstabelle.h"
#include "shell/Hauptansicht.h"
#include "shell/KleineFenster.h"
#include "shell/MainFrame.h"
#include "shell/Profil.h"
#include "shell/Sicherung.h"
#include "shell/StartUmgebung.h"
#include "shell/Werkauswahl.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cstdio>
#include <sys/stat.h>

// Null when the running application object is of another class.
CZelvoWinApp* ZelvoWinApp() { return dynamic_cast<CZelvoWinApp*>(ZelvoApp()); }

CZelvoWinApp::CZelvoWinApp() = default;

// Runs after ExitInstance too, so ZerstoereHauptfenster has to cope with a frame that is already
// gone. Calling it here lets the frame go while the settings, lock and printer members still
// exist.
CZelvoWinApp::~CZelvoWinApp() { ZerstoereHauptfenster(); }

BOOL CZelvoWinApp::InitAnwendung()
{
    // TODO(settings): m_einstellungen.InitDatenpfad() once it is there
    CEinstellungen& e = m_einstellungen;
    e.m_strProgrammOrdner = toAnsi(QCoreApplication::applicationDirPath());
    std::vector<std::string> zeilen;
    // The default is the folder data beside the program; the first line of datapfad.dat replaces
    // it. A missing or empty file keeps the default.
    e.m_strDatenpfad = PfadVerbinden(e.m_strProgrammOrdner, "data");
    if (LeseTextZeilen(PfadVerbinden(e.m_strProgrammOrdner, "datapfad.dat"), zeilen) && !zeilen.empty())
        e.m_strDatenpfad = LoesePfadAuf(AnsiTrim(zeilen.front()));
    // Built last because the ini file lies in whichever data folder was settled on above.
    e.m_strIniPfad = PfadVerbinden(e.m_strDatenpfad, "zelvo.ini");
    return TRUE;
}

void CZelvoWinApp::BieteKategorienAn()
{
    const std::string quelle = m_einstellungen.m_strProgrammOrdner + "/data/Kategorien.db";
    const std::string ziel = m_einstellungen.m_strDatenpfad + "/Kategorien.db";
    if (quelle == ziel || !DateiExistiert(quelle))
        return;
    // Only the sizes are compared: a source of 5000 bytes is offered against a target of 4000 or a
    // missing one, but not against one of 5000 with other contents.
    const long long nQuelle = DateiGroesse(quelle);
    const long long nZiel = std::max(DateiGroesse(ziel), 0LL); // missing counts as empty
    if (nQuelle > nZiel && ZMessageBox("Neue Kategorie Datenbank übernehmen ?", MB_YESNOCANCEL | MB_ICONSTOP) == IDYES)
        KopiereDatei(quelle, ziel);
}

BOOL CZelvoWinApp::PruefeDatenordner()
{
    const std::string& ordner = m_einstellungen.m_strDatenpfad;
    struct stat st {};
    if (ordner.empty() || ::stat(ordner.c_str(), &st) != 0) {
        const std::string text =
            TranslateMsg(5247, "Der Zugriff auf den Daten-Ordner \nist nicht möglich! Das Programm wird beendet.\n  ") + ordner;
        ZMessageBox(text, MB_OK | MB_ICONSTOP, nullptr, TranslateMsg(5146, "Kein Zugriff auf Daten-Ordner"));
        return FALSE;
    }
    const std::string db = PfadVerbinden(ordner, "data.db");
    if (::stat(db.c_str(), &st) != 0) {
        const std::string text = TranslateMsg(5248, "Der Zugriff auf die Datei:") + " '" + db + "' " +
                                 TranslateMsg(5147, "ist nicht möglich! Das Programm wird beendet.\n");
        ZMessageBox(text, MB_OK | MB_ICONSTOP, nullptr, TranslateMsg(5148, "Kein Zugriff auf Daten-Datei"));
        return FALSE;
    }
    for (const char* unter : {"stat", "misch", "archiv", "tmp", "ausgabe"})
        ErzeugeOrdner(PfadVerbinden(ordner, unter));
    // files copied from CDs or read-only shares: the owner may write them again
    for (const char* unter : {"", "stat", "misch", "archiv"}) {
        const std::string o = *unter ? PfadVerbinden(ordner, unter) : ordner;
        for (const std::string& name : DateienImOrdner(o, "*")) {
            const std::string pfad = PfadVerbinden(o, name);
            // 07777 drops the file type bits that stat returns and keeps the permissions, so a
            // mode of 0444 becomes 0644. Files the owner can write are left as they are.
            if (::stat(pfad.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR))
                ::chmod(pfad.c_str(), (st.st_mode & 07777) | S_IWUSR);
        }
    }
    return TRUE;
}

// The :: picks the free function; without it the method would call itself without end.
void CZelvoWinApp::LegeSicherungAn(const std::string& pfadDatenbank) { ::LegeSicherungAn(pfadDatenbank); }

int CZelvoWinApp::FuehreWerkauswahlAus(CWerkauswahl& auswahl)
{
    // TODO: the dialog; until then the first plant with a data path
    if (!auswahl.Initialisiere())
        return IDCANCEL;
    return IDCANCEL;
}

void CZelvoWinApp::ZeigeLockHinweis(const std::string& benutzer, const std::string& rechner, const std::string& zeit,
                                    const std::string& programm, const std::string& lockDatei)
{
    // TODO: CLockHinweisDlg
    ZMessageBox(benutzer + "\n" + rechner + "\n" + zeit + "\n" + programm + "\n" + lockDatei, MB_OK | MB_ICONSTOP, nullptr,
                "Zugriff verweigert");
}

BOOL CZelvoWinApp::InitInstance()
{
    if (!InitAnwendung())
        return FALSE;
    BieteKategorienAn();

    // the data folder of this run was read above; a plant's folder chosen here counts
    // from the next start
    CWerkauswahl auswahl(m_einstellungen.m_strProgrammOrdner);
    const int nAuswahl = FuehreWerkauswahlAus(auswahl);
    auswahl.Schliesse();
    // Leaving the choice ends the start, except where there are no plants to choose from.
    if (nAuswahl != IDOK && !auswahl.m_bKeineWerke)
        return FALSE;

    if (!PruefeDatenordner())
        return FALSE;

    // Taken before the main window and the backup, so that a run without the lock gets to neither.
    if (!m_lock.Sperren()) {
        std::string rechner, benutzer, zeit, programm, datei;
        m_lock.GetSperrDaten(rechner, benutzer, zeit, programm, datei);
        ZeigeLockHinweis(benutzer, rechner, zeit, programm, datei);
        return FALSE;
    }

    // A held Shift key skips the test for a second program, since && stops at the first false
    // operand.
    if (!StartUmgebung().IstUmschalttasteGedrueckt() && StartUmgebung().LaeuftBereits()) {
        ZMessageBox(TranslateMsg(5130, "Das zelvo Hauptprogramm läuft bereits!"), MB_OK | MB_ICONEXCLAMATION, nullptr, "zelvo");
        return FALSE;
    }

    if (auswahl.m_bGewaehlt) {
        m_strBetreiberNr = auswahl.m_werkGewaehlt.m_strBetreiberNr;
        m_strBetreiberName = auswahl.m_werkGewaehlt.m_strBetreiberName;
        m_strWerkNr = auswahl.m_werkGewaehlt.m_strWerkNr;
        m_strWerkName = auswahl.m_werkGewaehlt.m_strWerkName;
    }

    m_pSplash = ErzeugeSplashFenster();
    if (!ErzeugeHauptfenster())
        return FALSE;

    LegeSicherungAn(PfadVerbinden(m_einstellungen.m_strDatenpfad, "data.db"));
    m_pFrame->ActivateFrame(SW_SHOW);
    return TRUE;
}

int CZelvoWinApp::ExitInstance(int nExitCode)
{
    // The frame goes while the lock is still held, so whatever closes with it still runs under the
    // lock.
    ZerstoereHauptfenster();
    m_lock.Freigeben();
    SchreibeProfilText("Allgemeines", "letzterAufruf", "heute");
    m_pMomentBitte.reset();
    m_pSplash.reset();
    return nExitCode;
}

void CZelvoWinApp::ShowMomentBitte(bool bZeigen)
{
    Ui().ZeigeBitteWarten(bZeigen);
    ZeigeMomentBitteFenster(m_pMomentBitte.get(), bZeigen);
}

void CZelvoWinApp::ErzeugeMomentBitte()
{
    if (!m_pMomentBitte)
        m_pMomentBitte = ErzeugeMomentBitteFenster();
}

// Made at first use, so a run that never prints does not set up a QPrinter. Later callers get the
// same object, and with it the page set-up left by SetzeHochformat or the dialog.
QPrinter& CZelvoWinApp::Drucker()
{
    if (!m_pDrucker)
        m_pDrucker = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pDrucker;
}

BOOL CZelvoWinApp::SetzeHochformat()
{
    Drucker().setPageOrientation(QPageLayout::Portrait);
    return QPrinterInfo::defaultPrinter().isNull() ? FALSE : TRUE;
}

void CZelvoWinApp::OnFilePrintSetup()
{
    QPageSetupDialog dlg(&Drucker(), m_pFrame.get());
    dlg.exec();
}

// Takes the form of __DATE__: "Mar  5 2024" becomes "05.03.2024". %d skips the blank that pads a
// one-digit day, and %02d sets a lower limit only, so the year keeps its four digits. Month names
// are compared exactly; an unknown one gives month 00.
std::string FormatBuildDatum(const std::string& datum)
{
    static const char* const monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char monat[16] = {};
    int tag = 0, jahr = 0;
    std::sscanf(datum.c_str(), "%15s %d %d", monat, &tag, &jahr);
    int nMonat = 0;
    for (int i = 0; i < 12; ++i)
        if (std::string(monat) == monate[i])
            nMonat = i + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", tag, nMonat, jahr);
    return text;
}

std::string AboutText() { return "zelvo 3.6.67  ( " + FormatBuildDatum(__DATE__) + " )"; }

void CZelvoWinApp::OnAppAbout()
{
    // TODO: CAboutDlg
    ZMessageBox(AboutText(), MB_OK | MB_ICONINFORMATION, m_pFrame.get(), "Info über zelvo");
}
