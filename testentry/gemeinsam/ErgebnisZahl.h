#pragma once
// A computed value as the test-entry dialogs show it: fixed decimals through the one rounding
// function, or an empty text when absurdly large inputs drove the arithmetic out of the range
// of numbers, so "inf" or "nan" never reaches a dialog or a record.
#include "platform/Zahl.h"

#include <cmath>
#include <string>

inline std::string FormatErgebnisZahl(double x, int n)
{
    return std::isfinite(x) ? ZahlFormat(x, n) : std::string();
}
