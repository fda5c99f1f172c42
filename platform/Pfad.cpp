/*
 * Converts paths between Windows-1252 in memory and UTF-8 at the file system, byte by byte one way
 * and code point by code point the other. Both directions refuse what has no exact counterpart and
 * then leave the result empty, so a path is never silently changed into another. CSystemPfad wraps
 * the outward conversion for a single system call.
 */
#include "platform/Pfad.h"

#include "platform/Ansi.h"

#include <cerrno>
#include <cstdlib>

namespace
{

bool IstAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IstUnbelegt(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Three bytes are enough, as no Windows-1252 character lies above U+FFFF. The euro sign, byte
// 0x80, is U+20AC and becomes E2 82 AC.
void HaengeUtf8An(std::string& r, char32_t c)
{
    if (c < 0x80) {
        r.push_back(char(c));
    } else if (c < 0x800) {
        r.push_back(char(0xC0 | (c >> 6)));
        r.push_back(char(0x80 | (c & 0x3F)));
    } else {
        r.push_back(char(0xE0 | (c >> 12)));
        r.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        r.push_back(char(0x80 | (c & 0x3F)));
    }
}

// The next code point of strict UTF-8 at i (advanced); -1 for an invalid sequence.
long NaechsterCodepunkt(std::string_view s, size_t& i)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    int n;
    char32_t c;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 1, c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 2, c = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 3, c = b0 & 0x07;
    } else {
        // Stray continuation bytes end here, as do C0 and C1, which could only begin overlong
        // forms, and F5 upwards, which would exceed U+10FFFF.
        return -1;
    }
    // The last continuation byte sits at i + n and must lie inside the text. On failure i stays
    // where it was.
    if (i + size_t(n) >= s.size())
        return -1;
    for (int k = 1; k <= n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((b & 0xC0) != 0x80)
            return -1;
        c = (c << 6) | (b & 0x3F);
    }
    // overlong forms, surrogates and code points beyond U+10FFFF are no UTF-8
    if ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return -1;
    i += size_t(n) + 1;
    return long(c);
}

} // namespace

bool PfadZuSystem(std::string_view pfad, std::string& system)
{
    system.clear();
    system.reserve(pfad.size());
    for (char ch : pfad) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0 || IstUnbelegt(b)) {
            system.clear();
            errno = EILSEQ;
            return false;
        }
        HaengeUtf8An(system, AnsiZuUnicode(b));
    }
    return true;
}

bool PfadVonSystem(std::string_view system, std::string& pfad)
{
    pfad.clear();
    pfad.reserve(system.size());
    for (size_t i = 0; i < system.size();) {
        const long c = NaechsterCodepunkt(system, i);
        // Zero is refused together with -1, so a NUL cannot enter a path from this side either.
        const int b = c < 0 ? -1 : UnicodeZuAnsi(char32_t(c));
        // the unassigned bytes' C1 values are no characters of Windows-1252 either
        if (b <= 0 || IstUnbelegt(static_cast<unsigned char>(b))) {
            pfad.clear();
            return false;
        }
        pfad.push_back(char(b));
    }
    return true;
}

QString PfadZuQt(std::string_view pfad)
{
    return fromAnsi(pfad);
}

bool PfadVonQt(const QString& qt, std::string& pfad)
{
    const QByteArray utf8 = qt.toUtf8();
    return PfadVonSystem(std::string_view(utf8.constData(), size_t(utf8.size())), pfad);
}

std::string UmgebungsPfad(const char* name)
{
    const char* w = std::getenv(name);
    std::string r;
    if (!w || !*w || !PfadVonSystem(w, r))
        return {};
    return r;
}

// An ASCII path reads the same in both encodings, so m_p then points into the caller's string,
// which must stay unchanged while this object is used. Other paths are converted into m_strPuffer.
CSystemPfad::CSystemPfad(const std::string& pfad)
{
    if (IstAscii(pfad)) {
        // the common case needs no copy; a NUL inside would still cut the path short
        m_bOk = pfad.find('\0') == std::string::npos;
        if (m_bOk)
            m_p = pfad.c_str();
        else
            errno = EILSEQ;
        return;
    }
    m_bOk = PfadZuSystem(pfad, m_strPuffer);
    if (m_bOk)
        m_p = m_strPuffer.c_str();
}
