/*
 * Gives the current time through a replaceable clock and converts between time stamps, local
 * calendar parts and text. Uhr() chooses on each call between the installed clock and the system
 * clock. The conversions work on the value passed in and do not ask the clock.
 */
#include "platform/Uhr.h"

#include <chrono>
#include <cstdio>

std::time_t CUhr::Jetzt() const { return std::time(nullptr); }

long long CUhr::JetztMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
const CUhr g_systemUhr;
const CUhr* g_pUhr = nullptr;
} // namespace

const CUhr& Uhr() { return g_pUhr ? *g_pUhr : g_systemUhr; }
void SetzeUhr(const CUhr* pUhr) { g_pUhr = pUhr; }

std::tm LokalZeit(std::time_t t)
{
    std::tm tm {};
    localtime_r(&t, &tm);
    return tm;
}

std::string FormatZeit(std::time_t t, const char* format)
{
    const std::tm tm = LokalZeit(t);
    char buf[256];
    // strftime returns 0 when the result does not fit into buf, so such a text comes back empty,
    // not cut.
    const size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

std::time_t MacheZeit(int jahr, int monat, int tag, int stunde, int minute, int sekunde)
{
    std::tm tm {};
    tm.tm_year = jahr - 1900;
    tm.tm_mon = monat - 1;
    tm.tm_mday = tag;
    tm.tm_hour = stunde;
    tm.tm_min = minute;
    tm.tm_sec = sekunde;
    // -1 lets mktime find out whether summer time applies on that date; 0 would put summer times
    // an hour off.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string FormatBuildDatum(const std::string& datum)
{
    static const char* const monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char monat[16] = {};
    int tag = 0, jahr = 0;
    std::sscanf(datum.c_str(), "%15s %d %d", monat, &tag, &jahr);
    int nMonat = 0;
    for (int i = 0; i < 12; ++i)
        if (std::string(monat) == monate[i])
            nMonat = i + 1;
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", tag, nMonat, jahr);
    return text;
}
