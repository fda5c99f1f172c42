#pragma once
// The railway-ballast grading table of page X: one row per sieve fraction with its retained
// mass and share, the sieve opening with its passing share, the requirement at that sieve and
// whether it is met, the sums, an optional row for a sieve range and, right of the table,
// either the statement on the tolerated passing at 50 and 63 mm or the grading's result line.
// The pure helpers below build the table's lists from the record's texts.
#include <string>

class CVersuch;

// Fraction labels ("> 63", "50 - 63", ..., the last entry as it stands) and the sieve sizes
// of the rows (the last one empty), both joined with ";". A trailing ".0" goes from every
// number ("63.0" prints "63"; "0.063" and "10.05" stay).
void BildeSiebfraktionen(const std::string& siebe, std::string& fraktionen, std::string& groessen);
// Per size, the requirement text (comparisons as the Symbol font's signs) and " Ja " or
// "nein" from the requirement group of exactly that sieve; every entry followed by ";".
void BildeSollUndErfuellt(const std::string& groessen, const std::string& gruppen, std::string& soll,
                          std::string& erfuellt);
// The first requirement group (without braces) whose sieve is a range such as 31.5-63.
std::string SucheBereichsgruppe(const std::string& gruppen);
// Field 18 item 9 "1": up to 100 M.-% passing is tolerated at the 50 and 63 mm sieves.
bool HatDurchgangsToleranz(const CVersuch& versuch);
// The tolerance holds, the sieve is 50 or 63 mm and its passing is above 99 (numbers read
// with a decimal point, as far as they go).
bool IstToleriertesSieb(const CVersuch& versuch, const std::string& sieb, const std::string& durchgang);
// A trailing ".0" off every number of the text.
std::string OhneNachkommaNull(const std::string& text);
// The requirement text with "<=" and ">=" as the Symbol font's signs, one blank after each.
std::string MitVergleichszeichen(const std::string& text);
