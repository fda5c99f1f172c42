#pragma once
// The program's clock. Everything that stamps or dates goes through Uhr(), so a test
// can fix the time.
#include <ctime>
#include <string>

class CUhr
{
public:
    virtual ~CUhr() = default;
    virtual std::time_t Jetzt() const;     // seconds since 1970
    virtual long long JetztMs() const;     // milliseconds since 1970
};

// A clock that stands still (tests); Weiter() moves it on.
class CFesteUhr : public CUhr
{
public:
    explicit CFesteUhr(std::time_t t) : m_t(t) {}
    std::time_t Jetzt() const override { return m_t; }
    long long JetztMs() const override { return (long long)m_t * 1000; }
    void Setze(std::time_t t) { m_t = t; }
    void Weiter(long sekunden) { m_t += sekunden; }

private:
    std::time_t m_t;
};

const CUhr& Uhr();
// Installs another clock (not owned); nullptr returns to the system clock.
void SetzeUhr(const CUhr* pUhr);

// Local time of t as broken-down time.
std::tm LokalZeit(std::time_t t);
// strftime of the local time (formats such as "%y%m%d%H%M%S", "%Y%m%d").
std::string FormatZeit(std::time_t t, const char* format);
// Local time from its parts (mktime); -1 when invalid.
std::time_t MacheZeit(int jahr, int monat, int tag, int stunde = 0, int minute = 0, int sekunde = 0);
// A date as the compiler writes it ("Apr 21 2026", __DATE__) as "21.04.2026"; an unknown
// month gives "00".
std::string FormatBuildDatum(const std::string& datum);
