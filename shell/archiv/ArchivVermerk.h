#pragma once
// The note of an archive or dearchive run in the data folder (ARCHIV_VERMERK). It names each
// run that has not reached a saved store yet: archive or dearchive, the archive folder, the
// months, and for each month the record ids of its file's tests in file order, as the store
// holds them. A start acts on what the note names and on nothing else.
//
//   ZELVO-VERMERK 2
//   ARCHIVIEREN=<folder>        or DEARCHIVIEREN=<folder>
//   MONAT=<yyyymm>
//   ID=<record id>              one per test of the month's file, in file order
//   ...
//   ENDE
//
// The note of earlier versions had lines "ARCHIV=<yyyymm> <folder>" and named no tests.
#include <string>
#include <vector>

struct SVermerkMonat {
    std::string monat;
    std::vector<std::string> ids;
};

struct SVermerkLauf {
    bool bDearchiv = false;
    std::string ordner;
    std::vector<SVermerkMonat> monate;
};

enum class EVermerkForm
{
    Keiner,      // no note
    Aktuell,     // complete, of this form
    Alt,         // of the earlier form: months and folders, no tests
    Beschaedigt, // empty, cut short or not a note
    Unlesbar,    // there, but cannot be read now
};

struct SVermerk {
    EVermerkForm form = EVermerkForm::Keiner;
    std::vector<SVermerkLauf> laeufe; // Alt: one run per line, without ids
};

SVermerk LeseVermerk(const std::string& pfad);
std::string VermerkText(const std::vector<SVermerkLauf>& laeufe);
// Appends the run to the runs the note names already (a run whose save failed). False, and
// nothing written, when the note cannot be written or is there in another form than this one.
bool HaengeVermerkAn(const std::string& pfad, const SVermerkLauf& lauf);

class CVersuchsBestand;
// The note's path in the store's data folder; empty for a store in memory only.
std::string VermerkPfad(const CVersuchsBestand& bestand);
// Removes the rows (any order, each once or more) and saves the store; false when the save fails.
bool EntferneUndSpeichere(CVersuchsBestand& bestand, std::vector<int>& aZeilen);
