#pragma once
// Archiving moves all tests of a sampling month out of the store into the archive file
// arch_YYYYMM.xml of the archive folder; dearchiving brings the tests of such files back.
// These are the parts without windows: the period lists, the tick rules of the dialogs,
// the per-month operations on the store's records and the log texts.
#include "shell/archiv/ArchivVermerk.h"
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

// Archiving as one step, so that after the next start no test is both in the store on disk
// and in an archive file:
//  0. a test without a record id, or whose id another test of the store shares, gets a new
//     one (NeueVersuchsId) and the store is saved with it, so every test that leaves can be
//     found by its id: by a dearchive, which skips the ids the store knows, and by the start;
//  1. each month's file (of the months without one) is written and synced under a temporary
//     name;
//  2. the note ARCHIV_VERMERK in the data folder adds the run: its archive folder and that
//     folder's identity, the months, each temporary file's identity and each month's ids;
//  3. each file gets its name, never over an existing one: a file of the month that appeared
//     meanwhile keeps its place ("-1");
//  4. the tests of the months that got their file leave the store and the store is saved;
//  5. the run's entry leaves the note (other runs' entries stay).
// A crash between 2 and 5 leaves the entry, and the next start settles the run
// (RaeumeArchivAuf, ArchivVermerk.h): a test leaves the store there only when its month's file
// holds it byte for byte; the rest stays where it is. When the note cannot be written nothing
// is archived. When the store cannot be saved, the tests are gone from memory and held by
// their files; the entry stays, and the next start takes out of data.db what no later save
// has taken out.
// Returns per month "month|1", "month|-1" (a file of the month exists; nothing done) or
// "month|-2" (the file or the store could not be written; the tests stay).
struct SArchivLauf {
    std::vector<std::string> aErgebnis; // "month|code" per month, in order
    bool bVermerkFehler = false;        // the note could not be written: nothing archived
    EVermerkAnhang eVermerk = EVermerkAnhang::Ok; // why
    bool bSpeicherFehler = false;       // the store could not be saved
    int nNeueIds = 0;                   // tests that got a new record id
};
SArchivLauf Archiviere(CVersuchsBestand& bestand, const std::string& ordner, const std::vector<std::string>& aMonate,
                       std::time_t jetzt);

// The note of an archive or dearchive run in the data folder (see ArchivVermerk.h).
inline constexpr const char ARCHIV_VERMERK[] = "archiv_laeuft.dat";

// Reads the month's archive file into the store. On Ok, ergebnis is "month|taken in|skipped";
// the caller deletes the file once the store is saved. Otherwise nothing changed. A test of
// the file without a record id, or with the id of another test of the file, is taken in with
// a new id. pIds, when given, receives for each test of the file the id it has in the store,
// pPruefungen the file's tests as read.
EXmlLesen DearchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::string& ergebnis, std::vector<std::string>* pIds = nullptr,
                            std::vector<SPruefungText>* pPruefungen = nullptr);

// Whether files can be made and removed in the folder (a dearchive must delete its files).
bool IstOrdnerBeschreibbar(const std::string& ordner);

// The dearchive of the months, for the command and everywhere else:
//  0. a folder that is not writable is refused (bOrdnerGeschuetzt);
//  1. each month's file is read into the store (a file that cannot be read is left out of the
//     results and named in aLesefehler);
//  2. the note adds the run: folder, months, each file's identity and the ids of its tests;
//  3. the store is saved;
//  4. a file goes when every one of its tests is in the store byte for byte (taken in now, or
//     there already and equal) and it is still the file that was read; a file whose test the
//     store holds otherwise stays, its result gets "|!" and those tests are named in
//     aAbweichend ("test number|month");
//  5. the run's entry leaves the note (it stays for a file that cannot be deleted, so the start
//     deletes it).
// When the note cannot be written or the store cannot be saved, the tests taken in leave the
// store again, every file stays and the results are emptied.
struct SDearchivLauf {
    std::vector<std::string> aErgebnis; // "month|taken in|skipped", "|!" added for a file that stays
    std::vector<std::pair<std::string, EXmlLesen>> aLesefehler; // (month, error)
    std::vector<std::string> aNichtGeloescht; // files whose tests are in the store, not deletable
    std::vector<std::string> aAbweichend;     // "test number|month": the store's version differs
    bool bOrdnerGeschuetzt = false;
    bool bVermerkFehler = false;
    EVermerkAnhang eVermerk = EVermerkAnhang::Ok;
    bool bSpeicherFehler = false;
};
SDearchivLauf DearchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                 const std::vector<std::string>& aMonate);

// Removes the rows (any order, each once or more) and saves the store; false when the save fails.
// Their texts are freed afterwards on a thread of their own (one at a time; a fork and the end
// of the program wait for it).
bool EntferneUndSpeichere(CVersuchsBestand& bestand, std::vector<int>& aZeilen);
// For tests: the thread that frees those texts calls f(Beginnt) before it frees them (a test may
// hold it there, in the middle of its work) and f(Fertig) when they are freed; whatever waits for
// that thread (a fork, the next free) first calls f(Erwartet), upon which a held thread must go
// on. None when null.
enum class EFreigabe { Beginnt, Erwartet, Fertig };
using FreigabeHalt = void (*)(EFreigabe punkt);
void SetzeFreigabeHalt(FreigabeHalt f);

// For tests: called after each step that is durable on disk ("ids", "entwurf" and "datei" with
// the month, "vermerk", "gespeichert", "geloescht" with the file, "fertig").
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
