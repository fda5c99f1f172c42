#include "platform/Zahl.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
bool IstWeiss(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Skips leading blanks and one sign, as atof/atoll do; returns where the digits start.
size_t Vorzeichen(std::string_view s, bool& neg)
{
    size_t i = 0;
    while (i < s.size() && IstWeiss(s[i]))
        ++i;
    neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    return i;
}
}

double ZahlAtof(std::string_view s)
{
    bool neg = false;
    size_t i = Vorzeichen(s, neg);
    // Only decimal digits, one point and an exponent count, as in the "C" locale;
    // "inf", "nan" and hex floats are not numbers in the program's files.
    size_t j = i;
    bool ziffern = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
        ++j;
        ziffern = true;
    }
    if (j < s.size() && s[j] == '.') {
        ++j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            ++j;
            ziffern = true;
        }
    }
    if (!ziffern)
        return 0.0;
    if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
        size_t k = j + 1;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            ++k;
        if (k < s.size() && s[k] >= '0' && s[k] <= '9') {
            while (k < s.size() && s[k] >= '0' && s[k] <= '9')
                ++k;
            j = k;
        }
    }
    double v = 0.0;
    auto res = std::from_chars(s.data() + i, s.data() + j, v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // atof gives HUGE_VAL or 0 here; keep the sign of the magnitude
        std::string tmp(s.substr(i, j - i));
        v = std::strtod(tmp.c_str(), nullptr);
    }
    return neg ? -v : v;
}

long long ZahlAtoll(std::string_view s)
{
    bool neg = false;
    size_t i = Vorzeichen(s, neg);
    // Accumulate the magnitude unsigned: the negative end has one more value than the
    // positive one. Past the range the result sticks at the limit, as strtoll clamps.
    const unsigned long long grenze = neg ? 0ULL - static_cast<unsigned long long>(LLONG_MIN) : LLONG_MAX;
    unsigned long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned ziffer = unsigned(s[i] - '0');
        v = v > (grenze - ziffer) / 10 ? grenze : v * 10 + ziffer;
    }
    if (!neg)
        return static_cast<long long>(v);
    return v == grenze ? LLONG_MIN : -static_cast<long long>(v);
}

int ZahlAtoi(std::string_view s)
{
    const long long v = ZahlAtoll(s);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

std::string ZahlText(long long v) { return std::to_string(v); }

std::string ZahlFormat(double x, int n)
{
    if (n < 0)
        n = 0;
    if (n > 60)
        n = 60;
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";

    const bool neg = std::signbit(x);
    const double a = std::fabs(x);

    // Shortest decimal form: digits d1 d2 ... dk and exponent e, value = 0.d1d2...dk * 10^e
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    const size_t epos = sci.find('e');
    std::string mant = sci.substr(0, epos);
    const int exp10 = std::atoi(sci.c_str() + epos + 1);
    std::string digits;
    for (char c : mant)
        if (c != '.')
            digits.push_back(c);
    int punkt = exp10 + 1; // number of digits before the decimal point

    // Build integer part and fraction as digit strings
    std::string intPart, frac;
    if (punkt <= 0) {
        intPart = "0";
        frac = std::string(size_t(-punkt), '0') + digits;
    } else if (size_t(punkt) >= digits.size()) {
        intPart = digits + std::string(size_t(punkt) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, size_t(punkt));
        frac = digits.substr(size_t(punkt));
    }
    if (a == 0.0) {
        intPart = "0";
        frac.clear();
    }

    bool aufrunden = false;
    if (frac.size() > size_t(n)) {
        aufrunden = frac[size_t(n)] >= '5';
        frac.resize(size_t(n));
    }
    frac.resize(size_t(n), '0');

    if (aufrunden) {
        std::string alle = intPart + frac;
        int i = int(alle.size()) - 1;
        while (i >= 0) {
            if (alle[size_t(i)] == '9') {
                alle[size_t(i)] = '0';
                --i;
            } else {
                ++alle[size_t(i)];
                break;
            }
        }
        if (i < 0)
            alle.insert(alle.begin(), '1');
        intPart = alle.substr(0, alle.size() - size_t(n));
        frac = alle.substr(alle.size() - size_t(n));
    }

    std::string r;
    if (neg)
        r.push_back('-');
    r += intPart;
    if (n > 0) {
        r.push_back('.');
        r += frac;
    }
    return r;
}
