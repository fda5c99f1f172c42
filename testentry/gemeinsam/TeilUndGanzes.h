#pragma once
// Parts against the whole they are part of: the class masses of a crushed-surface row against
// its test portion, a dry mass against the wet one, h2 against h1, the constituents against
// the reference mass, ... Every dialog that checks parts against their whole asks here.
//
// A balance rounds: four classes weighed to 0.1 g may add up to 250.1 g against a test portion
// of 250 g without anything being wrong. An excess no larger than the rounding of the parts
// (half a unit of the last decimal entered, for each part summed) is no contradiction; the test
// is judged as with an exact sum. A larger excess is one (MANGEL_TEIL_UEBER_GANZEM and its kin).
#include <string>
#include <vector>

// The decimals a number text shows, without the zeros at its end: "62.3" 1, "62" 0, "62.30" 1
// (a dialog that shows two decimals writes a typed "62.3" as "62.30", and so does the record),
// "6.23e1" 1. An empty text or one without digits has none.
int GezeigteDezimalen(const std::string& text);

// True when the parts (their texts as the dialog shows them; empty ones were not entered and
// count for nothing) weigh more than their whole by more than their rounding. dSumme is the sum
// of the parts and dGanzes the whole, as the test computes with them. The last decimal entered
// is the finest decimal any of the parts or the whole shows: the values of one test come from
// one balance (or one scale), and a value that happens to end in 0 ("62.0" beside "61.3") was
// weighed as finely as the others. Texts are taken as stored, so a test reopened from its
// record is judged as it was when it was entered.
bool TeileUeberGanzem(const std::vector<std::string>& teile, double dSumme, const std::string& ganzes, double dGanzes);
