#pragma once
// The exchange file sieb.tmp with the separate sieve program (orvane1): the record goes out
// as 33 field lines and the mode line "35~W"; the program writes lines 1 to 31 back, and
// fields 0 to 30 are taken from them by position. Both directions without any window.
#include <array>
#include <string>

class CVersuch;

constexpr int SIEB_ANZ_RUECK = 31; // fields 0 to 30 come back

// The bytes of sieb.tmp for a record (CR LF after every line).
std::string SiebTmpInhalt(const CVersuch& versuch);
// Writes sieb.tmp (replacing an old one); false when it cannot be written completely.
bool SchreibeSiebTmp(const std::string& pfad, const CVersuch& versuch);

enum class ESiebRueck {
    Ok,
    NichtLesbar, // the file cannot be opened
    ZuKurz,      // fewer than 31 lines
};
// Reads the first 31 lines of a returned sieb.tmp, each without its first three characters
// (the number and "~"; a shorter line gives an empty text). All lines are checked before
// anything is handed out, so a short file changes nothing.
ESiebRueck LeseSiebRueckgabe(const std::string& pfad, std::array<std::string, SIEB_ANZ_RUECK>& felder);
// Stores the returned fields by position; the date of the last change becomes today.
void UebernimmSiebFelder(CVersuch& versuch, const std::array<std::string, SIEB_ANZ_RUECK>& felder);
