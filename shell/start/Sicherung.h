#pragma once
// Rotating backups of data.db: data.db.01 (newest) to data.db.10 (oldest).
#include <ctime>
#include <string>

enum class ESicherung {
    Keine,         // nothing to do: generation 1 is current
    Angelegt,      // the generations moved on and data.db became generation 1
    Fehlgeschlagen // the copy or a move failed: every generation still holds a whole copy
};

// Name of backup generation n of the file ("%s.%02d").
std::string SicherungsName(const std::string& pfad, int n);

// Makes a new generation when data.db has changed since the last one: at most one per
// calendar day of the last change, and none while generation 1 holds the same bytes as
// data.db, so days without a change do not push the older generations out. The new copy is
// written beside the generations and renamed into place after they moved on, so no name ever
// holds a torn copy; a failed copy leaves the generations as they were. The generations move
// up only to the first gap (a missing generation, or one an interrupted rotation left twice),
// which fills it: no older generation is lost to a gap.
ESicherung LegeSicherungAn(const std::string& pfad);

// True when both files exist and hold the same bytes.
bool DateienGleich(const std::string& a, const std::string& b);

// Keeps a damaged data.db (one that failed its check) beside it under a name of its own,
// "data.db.defekt-YYYYMMDD-HHMMSS" with the local time given, which no backup rotation and no
// sweep removes: a whole copy with the file's time that never replaces a file. A kept file
// holding the same bytes already (an earlier start found the same damage) is named again instead.
// Returns the kept file's path; empty when it could not be kept.
std::string BewahreBeschaedigteDateiAuf(const std::string& pfad, std::time_t jetzt);
