#pragma once
// Rotating backups of data.db: data.db.01 (newest) to data.db.10 (oldest).
#include <string>

enum class ESicherung
{
    Keine,         // nothing to do: generation 1 is current
    Angelegt,      // the generations moved on and data.db became generation 1
    Fehlgeschlagen // the copy of data.db failed (nothing is reported)
};

// Name of backup generation n of the file ("%s.%02d").
std::string SicherungsName(const std::string& pfad, int n);

// Makes a new generation when data.db has changed since the last one: at most one per
// calendar day of the last change, and none while generation 1 holds the same bytes as
// data.db, so days without a change do not push the older generations out.
ESicherung LegeSicherungAn(const std::string& pfad);

// True when both files exist and hold the same bytes.
bool DateienGleich(const std::string& a, const std::string& b);
