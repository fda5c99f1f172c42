#include "shell/start/ZelvoWinApp.h"

#include "platform/Ansi.h"
#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "platform/IniFile.h"
#include "records/Datenbank.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/archiv/ArchivBefehle.h"
#include "shell/archiv/ArchivVermerk.h"
#include "shell/start/KleineFenster.h"
#include "shell/start/Profil.h"
#include "shell/start/Sicherung.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/Werkauswahl.h"

#include <QIcon>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <algorithm>
#include <optional>

CZelvoWinApp* ZelvoWinApp() { return dynamic_cast<CZelvoWinApp*>(ZelvoApp()); }

CZelvoWinApp::CZelvoWinApp() = default;

CZelvoWinApp::~CZelvoWinApp() { ZerstoereHauptfenster(); }

BOOL CZelvoWinApp::InitAnwendung()
{
    // the registry sections live under the maker's key and the profile name
    m_strRegistryKey = "Olmer Brasko GmbH";
    m_strProfileName = "zelvo";
    if (m_einstellungen.InitDatenpfad(false))
        return TRUE;
    // The folder of datapfad.dat is away (a share offline): with plants to choose from the lab
    // may switch to one that is reachable, so the start goes on to the selection.
    CWerkauswahl werke(m_einstellungen.m_strProgrammOrdner);
    werke.LadeWerke();
    if (werke.m_bKeineWerke) {
        m_einstellungen.MeldeUnerreichbarenDatenpfad();
        return FALSE;
    }
    PfadMeldung(7040, "Auf den Datenordner\n%s\nkann nicht zugegriffen werden.\nBitte wählen Sie ein Werk aus.",
                m_einstellungen.m_strDatenpfad, MB_OK | MB_ICONEXCLAMATION);
    return TRUE;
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
    const std::string db = PfadVerbinden(ordner, DATENBANK_DATEI);
    // data.db gone (a sync tool, a user) while data_tmp.db holds the last save as a whole store:
    // the load reads that, the lab is told, and the next save or the close writes data.db again
    if (!PfadExistiert(db) && !PruefeDatenbankDatei(PfadVerbinden(ordner, DATENBANK_TMP_DATEI))) {
        const std::string text = TranslateMsg(5248, "Der Zugriff auf die Datei:") + " '" + db + "' " +
                                 TranslateMsg(5147, "ist nicht möglich! Das Programm wird beendet.\n");
        ZMessageBox(text, MB_OK | MB_ICONSTOP, nullptr, TranslateMsg(5148, "Kein Zugriff auf Daten-Datei"));
        return FALSE;
    }
    return TRUE;
}

namespace
{
// The subfolders the program makes in the data folder and writes into.
const char* const kUnterordner[] = {"stat", "misch", "archiv", "tmp", "ausgabe"};
} // namespace

void CZelvoWinApp::RichteDatenordnerEin()
{
    const std::string& ordner = m_einstellungen.m_strDatenpfad;
    for (const char* unter : kUnterordner)
        ErzeugeOrdner(PfadVerbinden(ordner, unter));
    // files copied from CDs or read-only shares: the owner may write them again
    for (const char* unter : {"", "stat", "misch", "archiv"}) {
        const std::string o = *unter ? PfadVerbinden(ordner, unter) : ordner;
        for (const std::string& name : DateienImOrdner(o, "*"))
            MacheSchreibbar(PfadVerbinden(o, name));
    }
}

void CZelvoWinApp::LegeSicherungAn(const std::string& pfadDatenbank)
{
    if (m_pDoc && m_pDoc->m_bAusErsatzdatei) {
        if (!PfadExistiert(pfadDatenbank)) {
            // missing at the start or gone since the folder was checked: nothing to keep, and
            // the close writes it anew even when nothing changed
            PfadMeldung(7048,
                        "Die Datenbank-Datei\n%s\nfehlt. Die Prüfungen wurden aus data_tmp.db gelesen (Stand des "
                        "letzten Speicherns).\nSie wird beim nächsten Speichern neu angelegt.",
                        pfadDatenbank, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // A damaged data.db as generation 1 would push a good generation out and be rotated
        // away itself: it is kept under a name of its own, and the close writes data.db anew.
        const std::string kopie = BewahreBeschaedigteDateiAuf(pfadDatenbank, Uhr().Jetzt());
        if (!kopie.empty())
            PfadMeldung(7042,
                        "Die Datenbank-Datei data.db war beschädigt. Die Prüfungen wurden aus data_tmp.db gelesen "
                        "(Stand des letzten Speicherns).\nDie beschädigte Datei wurde aufbewahrt unter\n%s",
                        kopie, MB_OK | MB_ICONEXCLAMATION);
        else
            PfadMeldung(7043,
                        "Die Datenbank-Datei\n%s\nist beschädigt. Die Prüfungen wurden aus data_tmp.db gelesen "
                        "(Stand des letzten Speicherns).\nDie beschädigte Datei konnte nicht aufbewahrt werden; sie "
                        "wird beim nächsten Speichern ersetzt.",
                        pfadDatenbank, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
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
    // The sweep stays in this plant's rooms: the data folder, the subfolders the program makes
    // there, and this plant's archive and transfer folders; it descends nowhere. A folder another
    // configured plant names as well is shared: there only files older than this process go, as
    // in an archive or transfer folder outside the data folder.
    // folders compared by identity, each looked up once
    std::vector<SDateiIdentitaet> fremde;
    for (const std::string& f : OrdnerAndererWerke(m_einstellungen.m_strProgrammOrdner, ordner))
        if (SDateiIdentitaet id; DateiIdentitaet(f, id))
            fremde.push_back(id);
    auto enthaelt = [](const std::vector<SDateiIdentitaet>& liste, const SDateiIdentitaet& id) {
        return std::find(liste.begin(), liste.end(), id) != liste.end();
    };
    std::vector<std::string> eigene = {ordner};
    for (const char* unter : kUnterordner)
        eigene.push_back(PfadVerbinden(ordner, unter));
    std::string transfer = GetProfileString("Statistik", "Pfad", "");
    transfer = transfer.empty() ? std::string() : LoesePfadAuf(transfer);
    std::vector<std::string> geteilte;
    for (const std::string& weitere : {LoesePfadAuf(m_einstellungen.m_strArchivOrdner), transfer})
        if (!weitere.empty())
            (LiegtImOrdner(weitere, ordner) ? eigene : geteilte).push_back(weitere);

    // every leftover goes where no other process of ours can be writing now (the advisory lock is
    // ours, the room no other plant's); elsewhere those older than this process
    std::vector<std::string> erledigtePfade; // the archive folder is mostly the data folder's "archiv"
    std::vector<SDateiIdentitaet> erledigt;
    // a folder of a run the archive note still names keeps its temporary files: they may be the
    // run's, which only its resolution removes (with a note that cannot be read, the archive
    // folder keeps them)
    bool bVermerkUnbekannt = false;
    for (const std::string& o : OrdnerOffenerLaeufe(ordner, bVermerkUnbekannt))
        if (SDateiIdentitaet id; DateiIdentitaet(o, id))
            erledigt.push_back(id);
    if (bVermerkUnbekannt)
        for (const std::string& o : {LoesePfadAuf(m_einstellungen.m_strArchivOrdner), PfadVerbinden(ordner, "archiv")})
            if (SDateiIdentitaet id; !o.empty() && DateiIdentitaet(o, id))
                erledigt.push_back(id);
    auto raeume = [&](const std::string& raum, bool bEigen) {
        SDateiIdentitaet id;
        if (std::find(erledigtePfade.begin(), erledigtePfade.end(), raum) != erledigtePfade.end() ||
            !OrdnerExistiert(raum) || !DateiIdentitaet(raum, id) || enthaelt(erledigt, id))
            return;
        erledigtePfade.push_back(raum);
        erledigt.push_back(id);
        const bool bJedesAlter = bEigen && m_lock.HaeltDateisperre() && !enthaelt(fremde, id);
        const long long vor = bJedesAlter ? kJedesAlter : ProzessStartAufOrdnerUhr(raum);
        if (vor != 0)
            ::RaeumeTempDateienAuf(raum, vor);
    };
    for (const std::string& raum : eigene)
        raeume(raum, true);
    for (const std::string& raum : geteilte)
        raeume(raum, false);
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
    // without plants the dialog would end at once: not built at all on such a start
    auswahl.LadeWerke();
    if (auswahl.m_bKeineWerke)
        return IDCANCEL;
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

// An earlier version's lock.lck of this computer and user names a process id that runs, though
// nobody holds the file's advisory lock: what was found, and what the user can do.
BOOL MeldeAlteSperre(const CLock& lock)
{
    std::string text = TranslateMsg(
        7041, "Die Sperrdatei\n%s\nnennt als Inhaber den Prozess %s des Benutzers %s auf diesem Rechner (%s). "
              "Ein Prozess dieser Nummer läuft, doch er hält die Sperrdatei nicht. Sie stammt von einer älteren "
              "zelvo-Version, daher lässt sich nicht feststellen, ob dieser Prozess zelvo ist.\nDas Programm wird "
              "beendet. Wenn zelvo auf diesem Rechner nicht mehr läuft, löschen Sie bitte die Sperrdatei und "
              "starten zelvo erneut.");
    size_t pos = 0;
    for (const std::string& wert :
         {lock.m_strLockDatei, std::to_string(lock.m_nProzess), lock.m_strBenutzer, lock.m_strRechner}) {
        if ((pos = text.find("%s", pos)) == std::string::npos)
            break;
        text.replace(pos, 2, wert);
        pos += wert.size();
    }
    ZMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
} // namespace

BOOL CZelvoWinApp::InitInstance()
{
    if (!InitAnwendung())
        return FALSE;

    // The plant chosen here is this run's: its folder, settings, lock and data.db, so the
    // title, new test numbers and the store belong to one plant (datapfad.dat, written once the
    // folder is this run's, opens it at the next start too).
    CWerkauswahl auswahl(m_einstellungen.m_strProgrammOrdner);
    const int nAuswahl = FuehreWerkauswahlAus(auswahl);
    auswahl.Schliesse();
    if (nAuswahl != IDOK && !auswahl.m_bKeineWerke)
        return FALSE;
    if (auswahl.m_bGewaehlt)
        OeffneWerkordner(auswahl.m_werkGewaehlt.m_strDatenpfad);

    // Nothing is written into the data folder before its lock is this run's: a refused start
    // leaves it as it found it.
    if (!PruefeDatenordner())
        return FALSE;
    if (!StartUmgebung().IstUmschalttasteGedrueckt() && StartUmgebung().LaeuftBereits())
        return MeldeLaeuftBereits();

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
        if (m_lock.m_bAlteFormOhneSperre)
            return MeldeAlteSperre(m_lock);
        std::string rechner, benutzer, zeit, programm, datei;
        m_lock.GetSperrDaten(rechner, benutzer, zeit, programm, datei);
        ZeigeLockHinweis(benutzer, rechner, zeit, programm, datei);
        return FALSE;
    }

    // the folder is this run's now: the next start opens this plant, and the folder, the
    // settings' defaults and the offered Kategorien.db may be written. While the advisory lock
    // is ours no other process of ours writes the settings: the rest of the start reads each
    // ini file once (and again after a write of its own).
    std::optional<CIniLesepuffer> iniPuffer;
    if (m_lock.HaeltDateisperre())
        iniPuffer.emplace();
    m_bDatenordnerGewaehlt = true;
    if (auswahl.m_bGewaehlt)
        auswahl.SchreibeDatenpfad();
    auswahl.SchreibeConfigmap(); // the plant's last start (and order), into the file as it is now
    BieteKategorienAn();
    m_einstellungen.Laden();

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
    // The note of an interrupted archive run is resolved before the subfolders are made (a
    // deleted "archiv" made anew would look like the empty mount folder of a share not mounted)
    // and before any leftover goes (a temporary file it names is its run's to remove).
    SchliesseArchivAbbruchAb(m_pFrame->Hauptansicht());
    RichteDatenordnerEin();
    RaeumeTempDateienAuf();
    m_pFrame->ActivateFrame(SW_SHOW);
    return TRUE;
}

int CZelvoWinApp::ExitInstance(int nExitCode)
{
    ZerstoereHauptfenster();
    m_lock.Freigeben();
    if (m_bDatenordnerGewaehlt) // not into a folder the start never made its own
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
