#pragma once
// Parts against the whole they are part of: the class masses of a crushed-surface row against
// its test portion, a dry mass against the wet one, h2 against h1, the constituents against
// the reference mass, ... Every dialog that checks parts against their whole asks here.
//
// A balance rounds, and so does the dialog that keeps a value with fewer decimals than were
// typed: four classes kept to 0.1 g may add up to 250.4 g against a test portion kept in whole
// grams as 250 g without anything being wrong. Each value stands for every mass that rounds to
// it (half a unit of the decimals it is kept with, either way). The parts contradict their
// whole only when no masses they stand for can add up to no more than a mass the whole stands
// for (MANGEL_TEIL_UEBER_GANZEM and its kin); a smaller excess is no contradiction, and the
// test is judged as with an exact sum.
#include <string>
#include <vector>

// The decimals a number text is kept with: the digits after its separator, zeros at the end
// included ("62.30" 2, "62" 0, "62." 0), less its exponent ("6.23e1" 1), 0 to 6. For a value
// the program does not keep itself (a reference mass as the sieve program wrote it). An empty
// text or one without digits has none. Any text, of any length or exponent, gives 0 to 6.
int GezeigteDezimalen(const std::string& text);

// True when the parts contradict their whole. teile are the parts' texts (empty ones were not
// entered and count for nothing), kept with nDezimalenTeile decimals; dSumme is their sum and
// dGanzes the whole, kept with nDezimalenGanzes decimals, as the test computes with them. The
// decimals are those the dialog keeps each field with, not those a text happens to show, so an
// excess is decided alike whatever the values, at the first OK and when the test is reopened:
// the parts contradict the whole when their excess reaches half a unit of their decimals for
// each part entered and half a unit of the whole's decimals (values rounded half away from zero
// cannot reach that bound). With parts and whole kept alike, one unit above is a contradiction
// for one part, two units for three, three for four or five.
bool TeileUeberGanzem(const std::vector<std::string>& teile, int nDezimalenTeile, double dSumme, double dGanzes,
                      int nDezimalenGanzes);
