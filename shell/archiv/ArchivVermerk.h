#pragma once
// The note of archive and dearchive runs in the data folder (ARCHIV_VERMERK). It names each
// run that has not finished yet: archive or dearchive, the archive folder and its identity,
// the months, and for each month the identity of its file and the record ids of the file's
// tests in file order, as the store holds them. A start acts on what the note names and on
// nothing else.
//
//   ZELVO-VERMERK 2
//   ARCHIVIEREN=<folder>        or DEARCHIVIEREN=<folder>
//   ORDNER=<device>:<inode>     the folder's identity
//   MONAT=<yyyymm>
//   DATEI=<device>:<inode>:<size>:<ns>:<birth ns>  the month file's identity and state ("-"
//                               for a birth the file system does not keep)
//   ID=<record id>              one per test of the month's file, in file order
//   ...
//   SUMMEN=<hex>,<hex>,...      each of those tests' checksum (VersuchSumme), in file order
//   ENDE
//
// Notes of the version before have no birth in "DATEI=" (a file of their run cannot be proven
// the run's), older ones name no identities ("ORDNER=" and "DATEI=" missing); the note of
// earlier versions had lines "ARCHIV=<yyyymm> <folder>" and named no tests.
#include <cstdint>
#include <string>
#include <vector>

struct SVermerkMonat {
    std::string monat;
    std::vector<std::string> ids;
    std::string kennung{}; // of the month's file, with its state; empty in a note of the version before
    std::vector<std::uint64_t> summen{}; // of the file's tests, when known
    bool operator==(const SVermerkMonat&) const = default;
};

struct SVermerkLauf {
    bool bDearchiv = false;
    std::string ordner;
    std::vector<SVermerkMonat> monate;
    std::string kennung{}; // of the folder; empty in a note of the version before
    bool operator==(const SVermerkLauf&) const = default;
};

enum class EVermerkForm
{
    Keiner,      // no note
    Aktuell,     // complete, of this form
    Alt,         // of the earlier form: months and folders, no tests
    Beschaedigt, // empty, cut short or not a note
    Unlesbar,    // there, but cannot be read now
    KeineDatei,  // a folder (or anything else that is no file) in the note's place
};

struct SVermerk {
    EVermerkForm form = EVermerkForm::Keiner;
    std::vector<SVermerkLauf> laeufe; // Alt: one run per line, without ids
};

SVermerk LeseVermerk(const std::string& pfad);
std::string VermerkText(const std::vector<SVermerkLauf>& laeufe);

// Adds a run to the runs the note names already (runs of others stay). Anything but Ok: nothing
// written, nothing to be done.
enum class EVermerkAnhang
{
    Ok,
    NichtGeschrieben, // the note cannot be written or read now
    AndereForm,       // a note of an earlier version, or a damaged one: the start deals with it first
    KeineDatei,       // a folder or anything else that is no file in its place
};
EVermerkAnhang HaengeVermerkAn(const std::string& pfad, const SVermerkLauf& lauf);
// Puts the rest of a run in its place in the note: the last entry equal to lauf goes, and
// rest takes its place unless it names no month. The note goes once it names no run. False
// when it cannot be written.
bool ErsetzeVermerkLauf(const std::string& pfad, const SVermerkLauf& lauf, const SVermerkLauf& rest);

class CVersuchsBestand;
class CVersuch;

// Whether a file is the one a note recorded (DateiKennung with its state, as recorded and now).
enum class EDateiBeleg
{
    Dieselbe,    // the very file (same inode and birth), untouched since
    Beschrieben, // the very file (same inode and birth), written since
    OhneGeburt,  // same inode, size and last change to the nanosecond, but no birth to prove it:
                 // the very file only when what it holds proves it
    Unbelegt,    // maybe another: another inode, a reused inode (another birth), without a birth
                 // another size or time or times in whole seconds, or a note that recorded
                 // nothing that proves it
};
EDateiBeleg VergleicheDateiKennung(const std::string& vermerkt, const std::string& jetzt);

// The note's path in the store's data folder; empty for a store in memory only.
std::string VermerkPfad(const CVersuchsBestand& bestand);
// A checksum of the test's fields (all of them, byte for byte): what a run wrote or read, for a
// start that finds the file untouched, without reading it again.
std::uint64_t VersuchSumme(const CVersuch& versuch);

// At start, after the store is loaded: completes what the archive and dearchive runs named in
// the note left, each run on its own, and acts on nothing the note does not name:
//  - an archive run: a test named for a month leaves the store when the month's file is the
//    run's and holds it byte for byte (aVollendet); one the file holds otherwise stays
//    (aDoppelt). The file is the run's when its birth proves it (EDateiBeleg Dieselbe or
//    Beschrieben), or, without a birth, when it is read and holds every noted test the store
//    holds byte for byte (the note's checksums alone never do). A file that cannot be proven
//    the run's (copied, restored, saved again, times in whole seconds, or a note without the
//    file's birth) but holds every noted test byte for byte is asked about (aFragen, the run
//    stays in the note until VollendeArchivLaeufe or VergissArchivLaeufe); otherwise its tests
//    that are in the store stay and are told (aDoppelt). A month whose file is gone is let go
//    (its tests in the store stay) and named once its run leaves the note (aNichtArchiviert);
//  - a dearchive run: a month's file is deleted when it is the run's, holds exactly the
//    tests the note names and each is in the store byte for byte (aEntfernt); tests named
//    that differ are told, and so are all of a file that cannot be proven the run's (it stays);
//  - a note of an earlier version names no tests: nothing moves, tests of its months that are
//    in the store and in the file are told;
//  - a run whose folder is out of sight stays in the note undecided (aOrdnerFehlt, with its
//    months by kind of run) until the folder is back or the lab lets the run go
//    (VergissArchivLaeufe), whatever the store holds. Out of sight is a folder that is not
//    there (or no folder), or one that holds no archive file and is not the run's by its
//    identity (or the note recorded none): deleted, renamed, or on a disk or share that is
//    not connected now (a removable disk's mount folder goes with it, a share's stays
//    empty) cannot be told apart. Only a folder that is the run's by its identity, or that
//    holds archive files (copied or restored at its path), is judged by its files;
//  - temporary files a run's writer left (killed before the file had its name) go with the
//    run, where they are provably its files; none other is touched;
//  - a damaged note is told and goes; nothing is decided.
// A run leaves the note once it is completed. Without a note nothing happens, whatever the
// archive folders hold.
struct SArchivFrage {
    std::string ordner;
    std::vector<std::string> monate;           // of archive runs
    std::vector<std::string> monateDearchiv{}; // of dearchive runs (a folder out of sight)
};
struct SArchivAufraeumen {
    std::vector<std::string> aVollendet;
    std::vector<std::string> aEntfernt;
    std::vector<std::string> aDoppelt;         // "test number|month": in the store and, otherwise, in the file
    std::vector<SArchivFrage> aOrdnerFehlt;    // folders of the note out of sight, with their runs' months
    std::vector<SArchivFrage> aFragen;         // per folder, months whose files cannot be proven the runs'
    std::vector<std::string> aNichtArchiviert; // months of archive runs let go because their files are gone
    std::string vermerkBeschaedigt;            // path of a damaged note (removed)
    std::string vermerkUnlesbar;               // path of a note that cannot be read (kept)
    std::string vermerkKeineDatei;             // path of the note, where a folder stands (kept)
    bool bSpeicherFehler = false;              // the note stays; the next start tries again
    std::vector<std::string> aNichtGeloescht;
};
SArchivAufraeumen RaeumeArchivAuf(CVersuchsBestand& bestand);
// The lab's answer to aFragen: finish the runs into that folder, taking its month files that
// hold every noted test byte for byte as the runs' own (their tests leave the store).
SArchivAufraeumen VollendeArchivLaeufe(CVersuchsBestand& bestand, const std::string& ordner);
// Lets go the runs of the note into a folder (its tests stay where they are). False when the
// note cannot be written.
bool VergissArchivLaeufe(const CVersuchsBestand& bestand, const std::string& ordner);
// The folders of the runs the note in the data folder names (a note of any form that can be
// read); bUnbekannt when there is a note that cannot be read now.
std::vector<std::string> OrdnerOffenerLaeufe(const std::string& datenordner, bool& bUnbekannt);
