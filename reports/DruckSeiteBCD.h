#pragma once
// Helpers of the petrography page (B), the page of further tests (C) and the alkali page (D).
#include "platform/WinTypes.h"

#include <map>
#include <string>
#include <vector>

class CDC;
class CVersuch;

// --- page B ---
// "1" prints "erfüllt" at (x, y); "2" "NICHT" there and "ERFÜLLT" on the next rotated line
// (x + 250); any other code nothing. Caller's font and alignment.
void ErfuelltText(CDC* pDC, int x, int y, const std::string& code);
// A report text with its id, translated as the pages translate.
std::string MsgText(UINT nID, const std::string& text);

// --- page C ---
// The size classes of the crushed-surface test in use (items 20 to 29 of field 20 whose
// "@"-part 1 is not empty), as class indices 0 to 9 in order.
std::vector<int> KornklassenInGebrauch(const CVersuch& versuch);
// First class in use (0 when none) and the number of classes in use.
void ErmittleKornklassen(const CVersuch& versuch, int& nErste, int& nAnzahl);
// "1" "ja", "2" "nein", anything else empty.
std::string JaNeinText(const std::string& code);

// --- page D ---
// The fill-in map of field 24: "key:value" items up to the first empty one; a later key
// replaces an earlier value; a value keeps its part up to a second colon.
std::map<std::string, std::string> AlkaliWerte(const std::string& feld24);
// The cell and line templates of the alkali table (191 cells, 476 single segments).
const std::string& AlkaliZellenVorlage();
const std::string& AlkaliLinienVorlage();
// Column widths of the alkali grid (eleven) and the heights of its 99 row bands.
std::vector<int> AlkaliSpalten(int x0);
std::vector<int> AlkaliZeilen(int yOben);
