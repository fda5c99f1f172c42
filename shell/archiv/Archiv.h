#pragma once
// Archiving moves all tests of a sampling month out of the store into the archive file
// arch_YYYYMM.xml of the archive folder; dearchiving brings the tests of such files back.
// These are the parts without windows: the period lists, the tick rules of the dialogs,
// the per-month operations on the store's records and the log texts.
#include "shell/archiv/TransferDatei.h"

#include <ctime>
#include <string>
#include <vector>

// Archive month of a test: the first six characters (year and month) of its sampling date.
std::string ArchivMonat(const CVersuch& versuch);

// Entries "key|count" for the archive dialog: each year from 1998 to 2065 that has tests,
// followed by its months that have tests (year and two-digit month). Tests of other years
// or without sampling date are never offered.
std::vector<std::string> ErzeugeZeitraeume(const CVersuchsBestand& bestand);

// "arch_<month>.xml"
std::string ArchivDateiName(const std::string& monat);
// The months of the archive files in the folder (names of exactly 15 characters,
// "arch_??????.xml" in any letter case), ascending, each once.
std::vector<std::string> FindeArchivMonate(const std::string& ordner);
// The file of the month in the folder, whatever its letter case; the exact name when none.
std::string ArchivDateiPfad(const std::string& ordner, const std::string& monat);

// Archives one month: writes its file (never over an existing one, through a temporary file)
// and only then removes its tests. Returns "month|1", "month|-1" (a file of the month exists;
// nothing done) or "month|-2" (the file or the store could not be written; the tests stay).
std::string ArchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::time_t jetzt);
// The same for several months in one pass over the store: one result per month, in order.
std::vector<std::string> ArchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                          const std::vector<std::string>& aMonate, std::time_t jetzt);

// Archiving as one step, so that after the next start no test is both in the store on disk
// and in an archive file:
//  0. a test without a record id, or whose id another test of the store shares, gets a new
//     one (NeueVersuchsId) and the store is saved with it, so every test that leaves can be
//     found by its id: by a dearchive, which skips the ids the store knows, and by the start;
//  1. the note ARCHIV_VERMERK in the data folder names the months about to be written (those
//     without a file) and their archive folder;
//  2. each month's file is written and synced;
//  3. the months' tests leave the store and the store is saved;
//  4. the note goes.
// A crash between 1 and 3 leaves the note: the next start completes the archive
// (RaeumeArchivAuf). When the note cannot be written nothing is archived. When the store
// cannot be saved, the tests are gone from memory and held by their files; the note stays
// until the next start, so a later save or that start completes it.
struct SArchivLauf {
    std::vector<std::string> aErgebnis; // "month|code" per month, in order
    bool bVermerkFehler = false;        // the note could not be written: nothing archived
    bool bSpeicherFehler = false;       // the store could not be saved
    int nNeueIds = 0;                   // tests that got a new record id
};
SArchivLauf Archiviere(CVersuchsBestand& bestand, const std::string& ordner, const std::vector<std::string>& aMonate,
                       std::time_t jetzt);

// The note of an archive run in the data folder.
inline constexpr const char ARCHIV_VERMERK[] = "archiv_laeuft.dat";

// Reads the month's archive file into the store. On Ok, ergebnis is "month|taken in|skipped";
// the caller deletes the file once the store is saved. Otherwise nothing changed. A test of
// the file without a record id, or with the id of another test of the file, is taken in with
// a new id.
EXmlLesen DearchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::string& ergebnis);

// Whether files can be made and removed in the folder (a dearchive must delete its files).
bool IstOrdnerBeschreibbar(const std::string& ordner);

// The end of a dearchive: saves the store, then deletes the files read. When the save fails,
// the tests taken in (the records not in vorher) leave the store again and every file stays.
struct SDearchivAbschluss {
    bool bSpeicherFehler = false;
    std::vector<std::string> aNichtGeloescht; // files whose tests are in the store, not deletable
};
SDearchivAbschluss SchliesseDearchivierenAb(CVersuchsBestand& bestand, const std::vector<std::string>& aDateien,
                                            const std::vector<const CVersuch*>& vorher);

// The whole dearchive of the months without windows: refuses a folder that is not writable
// (bOrdnerGeschuetzt), reads each month (months whose file cannot be read are left out of the
// results), then SchliesseDearchivierenAb. On a failed save the results are emptied.
struct SDearchivLauf : SDearchivAbschluss {
    std::vector<std::string> aErgebnis;
    bool bOrdnerGeschuetzt = false;
};
SDearchivLauf DearchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                 const std::vector<std::string>& aMonate);

// At start, after the store is loaded: resolves what an archive or dearchive interrupted by a
// crash left twice.
//  - A note of an archive run (ARCHIV_VERMERK): the month files it names were complete and
//    written after the store was last saved, so they are the newer side. Every test of the
//    store whose record id is in such a file leaves the store, the store is saved, the note
//    goes (aVollendet).
//  - Otherwise, an archive file all of whose tests (at least one, each with a record id) are
//    in the store is older than the store: a dearchive saved the store and did not get to delete
//    the file (or an import brought the whole month back). The file goes (aEntfernt).
// A file of which only some tests are in the store is left as it is.
struct SArchivAufraeumen {
    std::vector<std::string> aVollendet;
    std::vector<std::string> aEntfernt;
    bool bSpeicherFehler = false; // the note stays; the next start tries again
    std::vector<std::string> aNichtGeloescht;
};
SArchivAufraeumen RaeumeArchivAuf(CVersuchsBestand& bestand, const std::string& ordner);

// For tests: called after each step that is durable on disk ("ids", "vermerk", "datei" with the
// month, "gespeichert", "geloescht" with the file, "fertig").
using ArchivSchritt = void (*)(const char* schritt, const std::string& monat);
void SetzeArchivSchritt(ArchivSchritt f);

// The logs: one line per result. bHinweis is set when a month had a file already.
std::string ArchivProtokoll(const std::vector<std::string>& aErgebnisse, bool& bHinweis);
std::string DearchivProtokoll(const std::vector<std::string>& aErgebnisse);

// Tick rules of both dialogs. Keys of four characters are year rows, of six month rows.
// After a change of row nGeaendert: a year row hands its tick to the month rows that follow
// it; after a month row every year row is ticked exactly when all month rows below it are.
void PropagiereHaken(const std::vector<std::string>& aSchluessel, std::vector<bool>& aHaken, int nGeaendert);
// The keys of the ticked month rows, in row order.
std::vector<std::string> GetGewaehlteMonate(const std::vector<std::string>& aSchluessel,
                                            const std::vector<bool>& aHaken);
