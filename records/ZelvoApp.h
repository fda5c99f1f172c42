#pragma once
// The state of the application that the records, dialogs and reports rely on: the
// settings, the edit permission, the plant identity, the key sets of the records, the
// customers and the sieve exchange flag. The running program has exactly one object of a
// class derived from CZelvoApp (the shell's CZelvoWinApp); a test creates its own.
#include "records/Einstellungen.h"

#include <map>
#include <string>

class CVersuch;
class QIcon;

class CZelvoApp
{
public:
    CZelvoApp();
    virtual ~CZelvoApp();
    CZelvoApp(const CZelvoApp&) = delete;
    CZelvoApp& operator=(const CZelvoApp&) = delete;

    CEinstellungen m_einstellungen;
    unsigned char m_bBearbeitbar = 1; // edit permission; dialogs disable OK while 0

    std::string m_strBetreiberNr, m_strBetreiberName, m_strWerkNr, m_strWerkName;
    unsigned char m_bSiebprogrammAktiv = 0;
    CVersuch* m_pSiebVersuch = nullptr;
    std::map<std::string, std::string> m_mapPruefnummern; // used as a set
    std::map<std::string, std::string> m_mapVersuchIDs;   // used as a set
    std::map<std::string, std::string> m_mapKunden;       // customer id -> name

    // Shows or hides the please-wait window (the shell shows the real one).
    virtual void ShowMomentBitte(bool bZeigen);
    // Refuses while the sieve program edits a test: shows the message and returns true.
    virtual bool CheckSiebprogrammAktiv();

    // Profile functions. The sections "Workspace" and "Settings" (exactly so spelled) go to
    // the registry stand-in (GetRegistryIniPfad), every other section to zelvo.ini of the
    // data folder. Texts are read whole; a missing key gives the default.
    virtual int GetProfileInt(const std::string& sektion, const std::string& schluessel, int vorgabe);
    virtual bool WriteProfileInt(const std::string& sektion, const std::string& schluessel, int wert);
    virtual std::string GetProfileString(const std::string& sektion, const std::string& schluessel,
                                         const std::string& vorgabe = {});
    virtual bool WriteProfileString(const std::string& sektion, const std::string& schluessel, const std::string& wert);
    // The maker's key and profile name of the registry sections.
    std::string m_strRegistryKey = "Olmer Brasko GmbH";
    std::string m_strProfileName = "zelvo";
    std::string GetRegistryIniPfad() const;

    // The toolbar image of a command as an icon, for dialogs opened by that command;
    // the base has none (the shell's application overrides it).
    virtual QIcon GetCommandIcon(unsigned int nID);
};

// The application object of this process; null before one is created.
CZelvoApp* ZelvoApp();
// True while a test is handed out to the sieve program (the application says so to the user);
// false without an application object.
bool SiebprogrammAktiv();
// The please-wait window for the lifetime of the object, around a long step: shown at once and
// hidden again on every way out of the step; nothing without an application object.
class CMomentBitteZeit
{
public:
    CMomentBitteZeit();
    ~CMomentBitteZeit();
    CMomentBitteZeit(const CMomentBitteZeit&) = delete;
    CMomentBitteZeit& operator=(const CMomentBitteZeit&) = delete;
};
// Shorthand for the settings of the application object.
CEinstellungen& Einstellungen();
