#pragma once
// The lock of the data folder: lock.lck names the computer, user, start time, program and
// process id of the one user who works on the folder, which may lie on a share used from several
// computers. The program also holds an advisory lock on the file for its whole run, so a
// live holder (another desktop, a remote session) is told apart from a crash's leftover.
#include "platform/Datei.h"
#include "platform/Instanz.h"
#include "platform/WinTypes.h"
#include "records/QxDialog.h"

#include <string>

class CLock
{
public:
    // TRUE when start-up may go on (the lock is ours now, or no lock can be kept);
    // FALSE when another computer or user holds the folder, or when a live process holds it
    // (m_bLaeuftBereits when its file names this computer and user, or nobody yet: another
    // instance of ours), or when lock.lck is no file (m_bKeineDatei). With or without the
    // advisory lock, the process a file of this computer and user names is judged: while it
    // runs (the same process: its id, start and boot) the folder is its own. A file of an ended
    // process, or one naming nobody that no live process locks, is a crash's leftover and taken
    // over; of several starts at once exactly one does. A refused start changes nothing.
    BOOL Sperren();
    // True while this process holds the advisory lock of lock.lck: no other process of ours
    // works on the folder then.
    bool HaeltDateisperre() const { return m_sperre.IstGehalten(); }
    // The holder data found by Sperren.
    void GetSperrDaten(std::string& rechner, std::string& benutzer, std::string& zeit, std::string& programm,
                       std::string& lockDatei) const;
    // Deletes lock.lck when this process wrote it and it still holds what was written.
    void Freigeben();

    BOOL m_bEigeneSperre = FALSE;
    BOOL m_bLaeuftBereits = FALSE;
    BOOL m_bKeineDatei = FALSE; // lock.lck is a folder or another thing that is no file
    // lock.lck is an earlier version's (its process id without start and boot) of this computer and
    // user, a process of that id runs, and nobody holds the file's advisory lock: whether that
    // process is the holder cannot be told, so the folder is refused with what was found.
    BOOL m_bAlteFormOhneSperre = FALSE;
    std::string m_strRechner, m_strBenutzer;
    std::string m_strLockDatei;
    std::string m_strZeit, m_strProgramm;
    long m_nProzess = 0; // the holder's process id, 0 when its file names none
    std::string m_strProzessStart, m_strBoot; // its start (clock ticks after boot) and boot, or empty

private:
    enum class EHalter {
        Unbekannt,        // no computer, or this computer and no user (empty, cut short, damaged)
        Fremd,            // another computer, or this computer and another user
        WirAndererAufruf, // this computer and user, another program path
        Wir               // this computer, user and program path
    };
    // Reads the holder's data from the file's first line and compares it with ours (zeile).
    EHalter LeseSperrDaten(const std::string& inhalt, const std::string& zeile);
    enum class EProzess { Laeuft, Beendet, Unbekannt };
    // Whether the process a line names (its id, start and boot) still runs (Unbekannt: it names
    // none).
    static EProzess PruefeProzess(long nProzess, const std::string& start, const std::string& boot);
    // Whether the start that wrote a claim still runs: Unbekannt for an empty claim (an earlier
    // version's) and one of another computer, which are judged by their age alone.
    static EProzess PruefeAnspruch(const std::string& inhalt, const std::string& zeile);

    enum class EErgebnis {
        Gesperrt,       // the lock is ours
        OhneSperre,     // no lock can be written: start-up goes on without one
        Verweigert,     // another holds the folder
        Warten,         // another start is taking the file over right now
        NochmalPruefen  // the file changed while it was judged
    };
    // Judges the file found (its bytes and identity) and takes it over when it is a leftover.
    EErgebnis Beurteile(const std::string& zeile, const std::string& inhalt, const SDateiIdentitaet& id);
    // Writes the line under a temporary name and gives it the name lock.lck: where the name is
    // free (pAlt null), or in place of the file judged while the name still leads to it.
    EErgebnis LegeAn(const std::string& zeile, const SDateiIdentitaet* pAlt, const std::string& altInhalt);
    EErgebnis Erzeuge(const std::string& tmp);
    EErgebnis Uebernimm(const std::string& tmp, const std::string& zeile, const SDateiIdentitaet& alt,
                        const std::string& altInhalt);
    EErgebnis UebernimmMitAnspruch(const std::string& tmp, const std::string& anspruchTmp, const std::string& zeile,
                                   const SDateiIdentitaet& alt, const std::string& altInhalt);

    std::string m_strGeschrieben; // the line this process wrote
    std::string m_strAnspruch;    // the claim of a live start that is taking the file over, if any
    CDateiSperre m_sperre;

public:
    // For tests: called after each step of taking the lock ("neu", "geschrieben", "gesperrt",
    // "anspruch-tmp", "anspruch", "umbenannt", "aufgeraeumt", "fertig"); nullptr: none.
    using SperrSchritt = void (*)(const char* schritt);
    static void SetzeSperrSchritt(SperrSchritt f);
};

// Tells the refused user who holds the data folder.
class CLockHinweisDlg : public CqxDialog
{
public:
    explicit CLockHinweisDlg(QWidget* pParent = nullptr);

    std::string m_strBenutzer, m_strRechner, m_strZeit, m_strProgramm, m_strLockDatei;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
