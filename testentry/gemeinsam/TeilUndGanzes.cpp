#include "testentry/gemeinsam/TeilUndGanzes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace
{
// Finer than this no balance of a lab weighs; it also keeps 10^-d a plain number.
constexpr int kMaxDezimalen = 6;
} // namespace

int GezeigteDezimalen(const std::string& text)
{
    const size_t nTrenner = text.find_first_of(".,");
    const size_t nExponent = text.find_first_of("eE");
    int n = 0;
    if (nTrenner != std::string::npos && (nExponent == std::string::npos || nTrenner < nExponent)) {
        // the digits after the separator, without the zeros at their end
        size_t i = nTrenner + 1, nLetzte = nTrenner;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            if (text[i] != '0')
                nLetzte = i;
        n = int(nLetzte - nTrenner);
    }
    if (nExponent != std::string::npos) // "6.23e1": the exponent moves the last decimal
        n -= std::atoi(text.c_str() + nExponent + 1);
    return std::clamp(n, 0, kMaxDezimalen);
}

bool TeileUeberGanzem(const std::vector<std::string>& teile, double dSumme, const std::string& ganzes, double dGanzes)
{
    if (!std::isfinite(dSumme) || !std::isfinite(dGanzes))
        return dSumme > dGanzes;
    int nTeile = 0, nDezimalen = GezeigteDezimalen(ganzes);
    for (const std::string& t : teile) {
        if (t.find_first_not_of(" \t") == std::string::npos)
            continue;
        ++nTeile;
        nDezimalen = std::max(nDezimalen, GezeigteDezimalen(t));
    }
    const double dRundung = nTeile * 0.5 * std::pow(10.0, -nDezimalen);
    // the texts are decimal numbers, the doubles nearly so: an excess of exactly the rounding
    // must not become a contradiction by the last bit of a sum
    const double dSpiel = 1e-9 * std::max({1.0, std::fabs(dSumme), std::fabs(dGanzes)});
    return dSumme - dGanzes > dRundung + dSpiel;
}
