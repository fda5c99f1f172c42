/*
 * Converts between Windows-1252 bytes and Qt strings, and folds, compares and trims such bytes by
 * fixed rules that no locale setting changes. Both directions share the table kHoch, so bytes
 * turned into a QString and back come out the same. The other way round loses characters, as those
 * without a byte become '?'. The case-insensitive comparison folds both sides with AnsiKlein, so a
 * change there also changes which names count as equal.
 */
#include "platform/Ansi.h"

#include <algorithm>

namespace {

// Code points of the bytes 0x80 to 0x9F; the five unassigned bytes keep their C1 value,
// so every byte survives a round trip.
constexpr char16_t kHoch[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t ZuUnicode(unsigned char b)
{
    // Outside 0x80 to 0x9F the byte is its own code point: 0xE4 is U+00E4, while 0x80 becomes
    // U+20AC.
    if (b >= 0x80 && b < 0xA0)
        return kHoch[b - 0x80];
    return char16_t(b);
}

// Windows-1252 byte of a code point, or -1.
int ZuAnsi(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // Code points 0x80 to 0x9F get here too and match only the five unassigned ones: 0x81 gives
    // 0x81, but 0x80 gives -1.
    for (int i = 0; i < 32; ++i)
        if (kHoch[i] == c)
            return 0x80 + i;
    return -1;
}

// Listed by hand, so no byte above 0x7F counts as white space, not even the no-break space 0xA0.
bool IstWeiss(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

char16_t AnsiZuUnicode(unsigned char b) { return ZuUnicode(b); }
int UnicodeZuAnsi(char32_t c) { return ZuAnsi(c); }

QString fromAnsi(std::string_view s)
{
    // The buffer starts uninitialised; the loop fills it completely, as one byte gives exactly one
    // UTF-16 unit.
    QString r(qsizetype(s.size()), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(r.data());
    for (size_t i = 0; i < s.size(); ++i)
        d[i] = ZuUnicode(static_cast<unsigned char>(s[i]));
    return r;
}

std::string toAnsi(const QString& s)
{
    // One allocation of the upper bound (one byte per UTF-16 unit), written in place; a
    // surrogate pair gives one '?', so the text can only come out shorter.
    const qsizetype n = s.size();
    std::string r(size_t(n), '\0');
    char* d = r.data();
    const char16_t* q = reinterpret_cast<const char16_t*>(s.utf16());
    size_t k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = q[i];
        if (c < 0x80) {
            d[k++] = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(q[i + 1])) {
            ++i; // outside the Basic Multilingual Plane: no Windows-1252 form
            d[k++] = '?';
            continue;
        }
        // A surrogate without its partner also arrives here, finds no byte and becomes '?'.
        const int b = ZuAnsi(c);
        d[k++] = b < 0 ? '?' : char(b);
    }
    r.resize(k);
    return r;
}

std::string Utf8ZuAnsi(std::string_view utf8)
{
    return toAnsi(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::string AnsiZuUtf8(std::string_view ansi)
{
    const QByteArray b = fromAnsi(ansi).toUtf8();
    return std::string(b.constData(), size_t(b.size()));
}

char AnsiKlein(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'A' && b <= 'Z')
        return char(b + 32);
    // Capitals and small letters lie 32 apart: 0xC4 becomes 0xE4. 0xD7 is the multiplication sign
    // and has no small form.
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return char(b + 32);
    // These three letters have their small forms 16 higher: 0x8A becomes 0x9A.
    if (b == 0x8A || b == 0x8C || b == 0x8E)
        return char(b + 16);
    if (b == 0x9F)
        return char(0xFF);
    return c;
}

char AnsiGross(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
        return char(b - 32);
    // 0xF7 is the division sign. The sharp s, 0xDF, lies below the range and stays as it is,
    // having no single-byte capital.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return char(b - 32);
    if (b == 0x9A || b == 0x9C || b == 0x9E)
        return char(b - 16);
    if (b == 0xFF)
        return char(0x9F);
    return c;
}

std::string AnsiKlein(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = AnsiKlein(c);
    return r;
}

std::string AnsiGross(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = AnsiGross(c);
    return r;
}

int AnsiVergleicheNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(AnsiKlein(a[i]));
        const auto y = static_cast<unsigned char>(AnsiKlein(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text is the beginning of the other, the shorter comes first: "Ab" against "abc"
    // gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int AnsiVergleiche(std::string_view a, std::string_view b)
{
    const int r = a.compare(b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string AnsiTrimLinks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IstWeiss(s[i]))
        ++i;
    return std::string(s.substr(i));
}

std::string AnsiTrimRechts(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && IstWeiss(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string AnsiTrim(std::string_view s) { return AnsiTrimRechts(AnsiTrimLinks(s)); }

// "&Datei" becomes "Datei" and "A && B" becomes "A & B"; a single '&' at the very end is dropped.
std::string OhneMnemonik(std::string_view s)
{
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                r.push_back('&');
                ++i;
            }
            continue;
        }
        r.push_back(s[i]);
    }
    return r;
}
