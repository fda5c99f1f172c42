#include "shell/start/ZelvoWinApp.h"

#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/archiv/ArchivBefehle.h"
#include "shell/start/KleineFenster.h"
#include "shell/start/Profil.h"
#include "shell/start/Sicherung.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/Werkauswahl.h"

#include <QEvent>
#include <QIcon>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <functional>

CZelvoWinApp* ZelvoWinApp() { return dynamic_cast<CZelvoWinApp*>(ZelvoApp()); }

CZelvoWinApp::CZelvoWinApp() = default;

CZelvoWinApp::~CZelvoWinApp() { ZerstoereHauptfenster(); }

BOOL CZelvoWinApp::InitAnwendung()
{
    // the registry sections live under the maker's key and the profile name
    m_strRegistryKey = "Olmer Brasko GmbH";
    m_strProfileName = "zelvo";
    return m_einstellungen.InitDatenpfad();
}

QIcon CZelvoWinApp::GetCommandIcon(unsigned int nID) { return BefehlsRegister().Bild(nID); }

void CZelvoWinApp::BieteKategorienAn()
{
    const std::string quelle = m_einstellungen.m_strProgrammOrdner + "/data/Kategorien.db";
    const std::string ziel = m_einstellungen.m_strDatenpfad + "/Kategorien.db";
    if (quelle == ziel || !DateiExistiert(quelle))
        return;
    const long long nQuelle = DateiGroesse(quelle);
    const long long nZiel = std::max(DateiGroesse(ziel), 0LL); // missing counts as empty
    if (nQuelle > nZiel && ZMessageBox("Neue Kategorie Datenbank übernehmen ?", MB_YESNOCANCEL | MB_ICONSTOP) == IDYES)
        KopiereDatei(quelle, ziel);
}

BOOL CZelvoWinApp::PruefeDatenordner()
{
    const std::string& ordner = m_einstellungen.m_strDatenpfad;
    if (ordner.empty() || !PfadExistiert(ordner)) {
        const std::string text =
            TranslateMsg(5247, "Der Zugriff auf den Daten-Ordner \nist nicht möglich! Das Programm wird beendet.\n  ") + ordner;
        ZMessageBox(text, MB_OK | MB_ICONSTOP, nullptr, TranslateMsg(5146, "Kein Zugriff auf Daten-Ordner"));
        return FALSE;
    }
    const std::string db = PfadVerbinden(ordner, "data.db");
    if (!PfadExistiert(db)) {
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
        for (const std::string& name : DateienImOrdner(o, "*"))
            MacheSchreibbar(PfadVerbinden(o, name));
    }
    return TRUE;
}

void CZelvoWinApp::LegeSicherungAn(const std::string& pfadDatenbank)
{
    if (::LegeSicherungAn(pfadDatenbank) != ESicherung::Fehlgeschlagen)
        return;
    PfadMeldung(7542,
                "Die Sicherungskopie von\n%s\nkonnte nicht angelegt werden.\n"
                "Die bisherigen Sicherungen bleiben erhalten.",
                pfadDatenbank, MB_OK | MB_ICONEXCLAMATION);
}

void CZelvoWinApp::RaeumeTempDateienAuf()
{
    if (!m_lock.m_bEigeneSperre)
        return; // another process may be writing
    const std::string& ordner = m_einstellungen.m_strDatenpfad;
    if (m_lock.HaeltDateisperre()) {
        // no other process of ours can be writing in the folder now: every leftover goes
        ::RaeumeTempDateienAuf(ordner, kJedesAlter, true);
    } else if (const long long start = ProzessStartAufOrdnerUhr(ordner); start > 0) {
        // a lock of text alone: a second start on this computer may be writing still
        ::RaeumeTempDateienAuf(ordner, start, true);
    }
    // Archive and transfer folders elsewhere may be shared with other data folders: there only
    // files older than this process go.
    std::string transfer = GetProfileString("Statistik", "Pfad", "");
    transfer = transfer.empty() ? std::string() : LoesePfadAuf(transfer);
    for (const std::string& weitere : {LoesePfadAuf(m_einstellungen.m_strArchivOrdner), transfer}) {
        if (weitere.empty() || !OrdnerExistiert(weitere) || LiegtImOrdner(weitere, ordner))
            continue;
        if (const long long start = ProzessStartAufOrdnerUhr(weitere); start > 0)
            ::RaeumeTempDateienAuf(weitere, start, false);
    }
}

void CZelvoWinApp::OeffneWerkordner(const std::string& pfad)
{
    // read as the start reads datapfad.dat
    std::string ordner = LoesePfadAuf(AnsiTrim(pfad));
    while (ordner.size() > 1 && ordner.back() == '/')
        ordner.pop_back();
    if (ordner.empty() || ordner == m_einstellungen.m_strDatenpfad)
        return;
    m_einstellungen.m_strDatenpfad = ordner;
    m_einstellungen.m_strIniPfad = PfadVerbinden(ordner, "zelvo.ini");
    m_einstellungen.Laden();
}

int CZelvoWinApp::FuehreWerkauswahlAus(CWerkauswahl& auswahl)
{
    CWerkauswahlDlg dlg(auswahl);
    return dlg.DoModal();
}

void CZelvoWinApp::ZeigeLockHinweis(const std::string& benutzer, const std::string& rechner, const std::string& zeit,
                                    const std::string& programm, const std::string& lockDatei)
{
    CLockHinweisDlg dlg;
    dlg.m_strBenutzer = benutzer;
    dlg.m_strRechner = rechner;
    dlg.m_strZeit = zeit;
    dlg.m_strProgramm = programm;
    dlg.m_strLockDatei = lockDatei;
    dlg.DoModal();
}

namespace
{
BOOL MeldeLaeuftBereits()
{
    ZMessageBox(TranslateMsg(5130, "Das zelvo Hauptprogramm läuft bereits!"), MB_OK | MB_ICONEXCLAMATION, nullptr,
                "zelvo");
    return FALSE;
}
} // namespace

namespace
{
// Runs a task once the window has painted its first picture (or, should it never paint, a
// moment after the start): work the user need not wait for before seeing the window.
class CNachErstemBild : public QObject
{
public:
    CNachErstemBild(QWidget* pFenster, std::function<void()> aufgabe) : QObject(pFenster), m_aufgabe(std::move(aufgabe))
    {
        pFenster->installEventFilter(this);
        QTimer::singleShot(2000, this, [this] { Ausfuehren(); });
    }

protected:
    bool eventFilter(QObject* pObjekt, QEvent* pEreignis) override
    {
        if (pEreignis->type() == QEvent::Paint) {
            pObjekt->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Ausfuehren(); }); // after this paint
        }
        return false;
    }

private:
    void Ausfuehren()
    {
        if (!m_aufgabe)
            return;
        const std::function<void()> aufgabe = std::move(m_aufgabe);
        m_aufgabe = nullptr;
        deleteLater();
        aufgabe();
    }
    std::function<void()> m_aufgabe;
};
} // namespace

BOOL CZelvoWinApp::InitInstance()
{
    if (!InitAnwendung())
        return FALSE;

    // The plant chosen here is this run's: its folder, settings, lock and data.db, so the
    // title, new test numbers and the store belong to one plant (datapfad.dat, written by the
    // selection, opens it at the next start too).
    CWerkauswahl auswahl(m_einstellungen.m_strProgrammOrdner);
    const int nAuswahl = FuehreWerkauswahlAus(auswahl);
    auswahl.Schliesse();
    if (nAuswahl != IDOK && !auswahl.m_bKeineWerke)
        return FALSE;
    if (auswahl.m_bGewaehlt)
        OeffneWerkordner(auswahl.m_werkGewaehlt.m_strDatenpfad);
    BieteKategorienAn();

    if (!PruefeDatenordner())
        return FALSE;

    if (!m_lock.Sperren()) {
        // another instance of ours holds the folder, whatever desktop it runs on
        if (m_lock.m_bLaeuftBereits)
            return MeldeLaeuftBereits();
        if (m_lock.m_bKeineDatei) {
            PfadMeldung(7577,
                        "Die Sperrdatei\n%s\nist ein Ordner (oder sonst keine Datei), so kann der Datenordner nicht "
                        "gesperrt werden.\nDas Programm wird beendet. Bitte entfernen Sie den Ordner und starten "
                        "zelvo erneut.",
                        m_lock.m_strLockDatei, MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        std::string rechner, benutzer, zeit, programm, datei;
        m_lock.GetSperrDaten(rechner, benutzer, zeit, programm, datei);
        ZeigeLockHinweis(benutzer, rechner, zeit, programm, datei);
        return FALSE;
    }

    if (!StartUmgebung().IstUmschalttasteGedrueckt() && StartUmgebung().LaeuftBereits())
        return MeldeLaeuftBereits();
    RaeumeTempDateienAuf();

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
    // resolving an interrupted archive run reads every test: after the first picture
    new CNachErstemBild(m_pFrame.get(), [pAnsicht = m_pFrame->Hauptansicht()] { SchliesseArchivAbbruchAb(pAnsicht); });
    m_pFrame->ActivateFrame(SW_SHOW);
    return TRUE;
}

int CZelvoWinApp::ExitInstance(int nExitCode)
{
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

std::string AboutText() { return "zelvo " ZELVO_VERSION "  ( " + FormatBuildDatum(__DATE__) + " )"; }

namespace {
const SDlgControl kAboutControls[] = {
    {1538, DlgKind::Static, "zelvo Version " ZELVO_VERSION, 14, 12, 150, 9, DLG_NOWRAP},
    {IDOK, DlgKind::DefPushButton, "OK", 178, 10, 50, 14},
};
const SDlgTemplate kAboutVorlage = {503, "Info über zelvo", 235, 45, kAboutControls};
} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent) : CqxDialog(kAboutVorlage, pParent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    SetDlgItemText(1538, AboutText());
    return TRUE;
}

void CZelvoWinApp::OnAppAbout()
{
    CAboutDlg dlg(m_pFrame.get());
    dlg.DoModal();
}
