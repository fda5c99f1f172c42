#pragma once
// Locale-free numbers: parsing as the C runtime's atof/atoi under the "C" locale,
// and the one fixed-decimal formatter of the program.
#include <string>
#include <string_view>

// Reads the longest numeric prefix after leading white space ("1.5kg" -> 1.5); 0 when none.
double ZahlAtof(std::string_view s);
// Reads a leading integer like atoi (leading blanks, sign, digits); 0 when none; clamps to int.
int ZahlAtoi(std::string_view s);
// The same as a long long; past the range it clamps to LLONG_MAX or LLONG_MIN, as strtoll does.
long long ZahlAtoll(std::string_view s);

// The significant digits a double keeps exactly. A decimal number of at most this many
// significant digits is its own shortest decimal form, so ZahlFormat rounds the digits as they
// were written, and the result has no more significant digits than they had ("99999999999999.9"
// with no decimals is "100000000000000"). The check of typed numbers (PruefeZahlEingabe) admits
// no more than this many, so whatever it admits stays a number it admits when it is rounded.
constexpr int ZAHL_STELLEN = 15;

// Formats with n decimals, rounding half away from zero on the number as a person
// reads it (its shortest decimal form): 0.125 -> "0.13", 2.675 -> "2.68", 12.5 -> "13".
// Every fixed-decimal output of the program goes through this function.
std::string ZahlFormat(double x, int n);
// Integer to text ("%d").
std::string ZahlText(long long v);
