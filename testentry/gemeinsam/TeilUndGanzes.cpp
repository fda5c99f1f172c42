#include "testentry/gemeinsam/TeilUndGanzes.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{
// Finer than this no balance of a lab weighs; it also keeps 10^-d a plain number.
constexpr int kMaxDezimalen = 6;
// Counts beyond this cannot change a result clamped to 0 to 6; counting stops there, so no
// text (400 digits, an exponent of a billion digits) can overflow an int.
constexpr int kZaehlGrenze = 1000;

constexpr double kEinheit[kMaxDezimalen + 1] = {1.0, 0.1, 0.01, 0.001, 1e-4, 1e-5, 1e-6};

bool Ziffer(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
} // namespace

int GezeigteDezimalen(const std::string& text)
{
    const size_t nTrenner = text.find_first_of(".,");
    const size_t nExponent = text.find_first_of("eE");
    int n = 0;
    if (nTrenner != std::string::npos && (nExponent == std::string::npos || nTrenner < nExponent))
        for (size_t i = nTrenner + 1; i < text.size() && Ziffer(text[i]) && n < kZaehlGrenze; ++i)
            ++n;
    if (nExponent != std::string::npos) { // "6.23e1": the exponent moves the last decimal
        size_t i = nExponent + 1;
        const bool bMinus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        int nExp = 0;
        for (; i < text.size() && Ziffer(text[i]); ++i)
            nExp = std::min(kZaehlGrenze, nExp * 10 + (text[i] - '0'));
        n += bMinus ? nExp : -nExp;
    }
    return std::clamp(n, 0, kMaxDezimalen);
}

bool TeileUeberGanzem(const std::vector<std::string>& teile, int nDezimalenTeile, double dSumme, double dGanzes,
                      int nDezimalenGanzes)
{
    if (!std::isfinite(dSumme) || !std::isfinite(dGanzes))
        return dSumme > dGanzes;
    const int nTeile = int(std::count_if(teile.begin(), teile.end(), [](const std::string& t) {
        return t.find_first_not_of(" \t") != std::string::npos;
    }));
    const int dt = std::clamp(nDezimalenTeile, 0, kMaxDezimalen);
    const int dg = std::clamp(nDezimalenGanzes, 0, kMaxDezimalen);
    const double dRundung = nTeile * 0.5 * kEinheit[dt] + 0.5 * kEinheit[dg];
    // Kept values differ by whole units of the finer decimals, and the bound is a multiple of
    // half of one: a quarter unit below it tells "reaches" from "stays below" whatever the last
    // bit of a sum of doubles.
    const double dViertel = 0.25 * kEinheit[std::max(dt, dg)];
    return dSumme - dGanzes > dRundung - dViertel;
}
