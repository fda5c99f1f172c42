#pragma once
// Archiving moves all tests of a sampling month out of the store into the archive file
// arch_YYYYMM.xml of the archive folder; dearchiving brings the tests of such files back.
// These are the parts without windows: the period lists, the tick rules of the dialogs,
// the per-month operations on the store's records and the log texts.
#include "shell/TransferDatei.h"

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
// nothing done) or "month|-2" (the file could not be written; the tests stay).
std::string ArchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::time_t jetzt);
// The same for several months in one pass over the store: one result per month, in order.
std::vector<std::string> ArchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                          const std::vector<std::string>& aMonate, std::time_t jetzt);

// Reads the month's archive file into the store. On Ok, ergebnis is "month|taken in|skipped";
// the caller deletes the file once the store is saved. Otherwise nothing changed.
EXmlLesen DearchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::string& ergebnis);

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
