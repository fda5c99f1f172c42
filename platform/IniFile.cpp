/*
 * Looks up, sets and deletes keys in INI text files, with CIniFile as the interface and the
 * profile functions as one-call wrappers around it. An operation works on the whole file: Lies
 * splits it into lines, Analysiere classifies them one at a time, and FindeSektion, SektionsEnde
 * and FindeSchluessel narrow the search to one section and key. Changes edit a copy of the lines
 * and go back through Schreibe, so other lines keep their text and order. Reads can share a
 * per-thread buffer while a CIniLesepuffer lives; changes empty it and read from the disk.
 */
#include "platform/IniFile.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Pfad.h"
#include "platform/Zahl.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <pwd.h>
#include <unistd.h>

namespace
{

bool IstLeer(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimLeer(std::string_view s)
{
    while (!s.empty() && IstLeer(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IstLeer(s.back()))
        s.remove_suffix(1);
    return s;
}

// One line of the file as the profile functions see it.
struct SZeile {
    // Sonstige remains for blank lines; whatever is neither blank nor a section counts as a key
    // line.
    enum Art { Sonstige, Sektion, Schluessel } art = Sonstige;
    // Both views point into the line given to Analysiere, so they are valid only while that line
    // is neither changed nor freed.
    std::string_view name;                // section or key name, trimmed
    std::optional<std::string_view> wert; // value of a key line, trimmed; none without '='
};

// Decides by the first character that is not a blank. There is no comment syntax here: ";x=1" is a
// key line with the name ";x".
SZeile Analysiere(std::string_view zeile)
{
    SZeile z;
    std::string_view s = zeile;
    while (!s.empty() && IstLeer(s.front()))
        s.remove_prefix(1);
    if (s.empty())
        return z;
    if (s.front() == '[') {
        // The last ']' closes the name: "[a]b] rest" gives "a]b", and the text behind it is
        // ignored. A line with '[' but no ']' falls through and is taken as a key line.
        const size_t zu = s.rfind(']');
        if (zu != std::string_view::npos) {
            z.art = SZeile::Sektion;
            z.name = TrimLeer(s.substr(1, zu - 1));
            return z;
        }
    }
    z.art = SZeile::Schluessel;
    // The first '=' separates: "a = b=c" gives the name "a" and the value "b=c". "a=" has an empty
    // value, "a" has none.
    const size_t gleich = s.find('=');
    if (gleich == std::string_view::npos) {
        z.name = TrimLeer(s);
    } else {
        z.name = TrimLeer(s.substr(0, gleich));
        z.wert = TrimLeer(s.substr(gleich + 1));
    }
    return z;
}

// The raw contents are kept beside the lines so that Schreibe can tell whether a change made any
// difference.
struct SDatei {
    bool bGelesen = false;
    std::string inhalt;
    std::vector<std::string> zeilen;
};

SDatei Lies(const std::string& pfad)
{
    SDatei d;
    d.bGelesen = LeseDatei(pfad, d.inhalt);
    d.zeilen = ZerlegeZeilen(d.inhalt);
    return d;
}

// The files read while a CIniLesepuffer of this thread lives, by path; none without one.
thread_local std::unique_ptr<std::map<std::string, SDatei>> t_pPuffer;

// For reading: the buffered file, read on its first use; without a buffer read anew.
const SDatei& LiesZumLesen(const std::string& pfad, SDatei& eigene)
{
    // The caller supplies eigene so that the returned reference stays valid after this call.
    if (!t_pPuffer) {
        eigene = Lies(pfad);
        return eigene;
    }
    auto it = t_pPuffer->find(pfad);
    // A failed read is buffered too, so a missing file stays missing for this thread until a
    // change or the end of the buffer. Inserting into a map moves no entries, so references handed
    // out earlier hold until it is cleared.
    if (it == t_pPuffer->end())
        it = t_pPuffer->emplace(pfad, Lies(pfad)).first;
    return it->second;
}

// Before a change: read from the disk, and nothing buffered survives it (the same file may
// be buffered under another spelling of its path).
SDatei LiesZumAendern(const std::string& pfad)
{
    if (t_pPuffer)
        t_pPuffer->clear();
    // The result stays out of the buffer, because the caller is about to make it outdated.
    return Lies(pfad);
}

// First line of the first section of that name; npos when missing.
size_t FindeSektion(const std::vector<std::string>& zeilen, std::string_view sektion)
{
    for (size_t i = 0; i < zeilen.size(); ++i) {
        std::string_view z = zeilen[i];
        // a byte-order mark in front of the first section must not hide it
        if (i == 0 && z.substr(0, 3) == "\xEF\xBB\xBF")
            z.remove_prefix(3);
        const SZeile a = Analysiere(z);
        if (a.art == SZeile::Sektion && AnsiGleichNoCase(a.name, sektion))
            return i;
    }
    return std::string::npos;
}

// End (exclusive) of the section that starts at line i.
size_t SektionsEnde(const std::vector<std::string>& zeilen, size_t i)
{
    size_t j = i + 1;
    while (j < zeilen.size() && Analysiere(zeilen[j]).art != SZeile::Sektion)
        ++j;
    return j;
}

// The line anfang is the section header and is skipped; ende is exclusive. Among duplicate keys
// the first one wins.
size_t FindeSchluessel(const std::vector<std::string>& zeilen, size_t anfang, size_t ende, std::string_view schluessel)
{
    for (size_t j = anfang + 1; j < ende; ++j) {
        const SZeile a = Analysiere(zeilen[j]);
        if (a.art == SZeile::Schluessel && AnsiGleichNoCase(a.name, schluessel))
            return j;
    }
    return std::string::npos;
}

// The returned view points into d.zeilen, so d must outlive it. bSchluesselDa separates two cases
// that both return no value: a missing key (false) and a key line without '=' (true).
std::optional<std::string_view> SucheWert(const SDatei& d, std::string_view sektion, std::string_view schluessel,
                                          bool& bSchluesselDa)
{
    bSchluesselDa = false;
    const size_t s = FindeSektion(d.zeilen, sektion);
    if (s == std::string::npos)
        return std::nullopt;
    const size_t k = FindeSchluessel(d.zeilen, s, SektionsEnde(d.zeilen, s), schluessel);
    if (k == std::string::npos)
        return std::nullopt;
    bSchluesselDa = true;
    return Analysiere(d.zeilen[k]).wert;
}

bool HatZeilenumbruch(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool Schreibe(const std::string& pfad, const SDatei& alt, const std::vector<std::string>& zeilen)
{
    const std::string neu = VerbindeZeilen(zeilen);
    // An unchanged file is not written again. Lines are joined with CR LF, so a file with bare LF
    // differs here and is rewritten even when the value stays the same.
    if (alt.bGelesen && neu == alt.inhalt)
        return true;
    return SchreibeDateiAtomar(pfad, neu);
}

// Reads the file; the first line of the section, npos when the file or the section is missing.
size_t LiesSektion(const std::string& pfad, std::string_view sektion, SDatei& d)
{
    d = LiesZumAendern(pfad);
    if (!d.bGelesen)
        return std::string::npos;
    return FindeSektion(d.zeilen, sektion);
}

// Writes the file back without the lines [von, bis).
bool LoescheZeilen(const std::string& pfad, const SDatei& d, size_t von, size_t bis)
{
    std::vector<std::string> zeilen = d.zeilen;
    zeilen.erase(zeilen.begin() + std::ptrdiff_t(von), zeilen.begin() + std::ptrdiff_t(bis));
    return Schreibe(pfad, d, zeilen);
}

} // namespace

// Objects may be nested: only the one that finds no buffer creates it and notes that in m_bAussen;
// inner ones share it.
CIniLesepuffer::CIniLesepuffer()
{
    if (!t_pPuffer) {
        t_pPuffer = std::make_unique<std::map<std::string, SDatei>>();
        m_bAussen = true;
    }
}

// The buffer is thread-local, so the object must be destroyed on the thread that built it.
CIniLesepuffer::~CIniLesepuffer()
{
    if (m_bAussen)
        t_pPuffer.reset();
}

std::string CIniFile::GetString(std::string_view sektion, std::string_view schluessel, std::string_view vorgabe) const
{
    SDatei eigene;
    const SDatei& d = LiesZumLesen(m_strPfad, eigene);
    bool bDa = false;
    const auto wert = SucheWert(d, sektion, schluessel, bDa);
    if (!wert)
        return std::string(vorgabe);
    std::string_view w = *wert;
    // Strips one matching pair of quotes, so quoted values can keep outer blanks: "' a '" within
    // the file's single quotes gives " a ". The size check leaves a lone quote character as it is.
    if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front())
        w = w.substr(1, w.size() - 2);
    return std::string(w);
}

// Asks GetString with an empty default, so a missing key, a key without '=' and an empty value all
// give vorgabe.
int CIniFile::GetInt(std::string_view sektion, std::string_view schluessel, int vorgabe) const
{
    const std::string w = GetString(sektion, schluessel, {});
    if (w.empty())
        return vorgabe;
    return ZahlAtoi(w);
}

bool CIniFile::HatSchluessel(std::string_view sektion, std::string_view schluessel) const
{
    SDatei eigene;
    const SDatei& d = LiesZumLesen(m_strPfad, eigene);
    bool bDa = false;
    SucheWert(d, sektion, schluessel, bDa);
    return bDa;
}

// Names come in file order with duplicates kept; keys without '=' are included, lines such as "=x"
// are not.
std::vector<std::string> CIniFile::GetSchluessel(std::string_view sektion) const
{
    std::vector<std::string> r;
    SDatei eigene;
    const SDatei& d = LiesZumLesen(m_strPfad, eigene);
    const size_t s = FindeSektion(d.zeilen, sektion);
    if (s == std::string::npos)
        return r;
    const size_t e = SektionsEnde(d.zeilen, s);
    for (size_t j = s + 1; j < e; ++j) {
        const SZeile a = Analysiere(d.zeilen[j]);
        if (a.art == SZeile::Schluessel && !a.name.empty())
            r.emplace_back(a.name);
    }
    return r;
}

bool CIniFile::WriteString(std::string_view sektion, std::string_view schluessel, std::string_view wert)
{
    const std::string_view key = TrimLeer(schluessel);
    // Refuses what would not read back as one line of its kind: a line break would split it, '='
    // in the key would move the separator, and a leading '[' could turn the key into a section.
    if (m_strPfad.empty() || HatZeilenumbruch(sektion) || HatZeilenumbruch(schluessel) || HatZeilenumbruch(wert) ||
        sektion.find(']') != std::string_view::npos || key.empty() || key.find('=') != std::string_view::npos ||
        key.front() == '[')
        return false;
    SDatei d = LiesZumAendern(m_strPfad);
    std::vector<std::string> zeilen = d.zeilen;
    const size_t s = FindeSektion(zeilen, sektion);
    // A missing file gives no lines and ends up here as well, so the first write creates it with
    // the section and the key.
    if (s == std::string::npos) {
        zeilen.push_back("[" + std::string(sektion) + "]");
        zeilen.push_back(std::string(key) + "=" + std::string(wert));
        return Schreibe(m_strPfad, d, zeilen);
    }
    const size_t e = SektionsEnde(zeilen, s);
    const size_t k = FindeSchluessel(zeilen, s, e, key);
    if (k != std::string::npos) {
        // keep the key as the file spells it; only the value changes
        zeilen[k] = std::string(Analysiere(zeilen[k]).name) + "=" + std::string(wert);
    } else {
        // behind the last non-empty line, so a blank line before the next section stays there
        size_t nach = s;
        for (size_t j = s + 1; j < e; ++j)
            if (!TrimLeer(zeilen[j]).empty())
                nach = j;
        zeilen.insert(zeilen.begin() + std::ptrdiff_t(nach + 1), std::string(key) + "=" + std::string(wert));
    }
    return Schreibe(m_strPfad, d, zeilen);
}

bool CIniFile::WriteInt(std::string_view sektion, std::string_view schluessel, int wert)
{
    return WriteString(sektion, schluessel, ZahlText(wert));
}

// A missing file, section or key counts as success and nothing is written. With duplicate keys
// only the first goes, and the next one then becomes visible to reads.
bool CIniFile::DeleteKey(std::string_view sektion, std::string_view schluessel)
{
    SDatei d;
    const size_t s = LiesSektion(m_strPfad, sektion, d);
    if (s == std::string::npos)
        return true;
    const size_t k = FindeSchluessel(d.zeilen, s, SektionsEnde(d.zeilen, s), TrimLeer(schluessel));
    if (k == std::string::npos)
        return true;
    return LoescheZeilen(m_strPfad, d, k, k + 1);
}

// Removes the header and everything up to the next section, blank lines included; a later section
// of the same name stays.
bool CIniFile::DeleteSection(std::string_view sektion)
{
    SDatei d;
    const size_t s = LiesSektion(m_strPfad, sektion, d);
    if (s == std::string::npos)
        return true;
    return LoescheZeilen(m_strPfad, d, s, SektionsEnde(d.zeilen, s));
}

// Each call builds its own CIniFile, so a series of lookups reads the file again each time unless
// a CIniLesepuffer lives on the thread.
std::string GetPrivateProfileString(std::string_view sektion, std::string_view schluessel, std::string_view vorgabe,
                                    const std::string& pfad)
{
    return CIniFile(pfad).GetString(sektion, schluessel, vorgabe);
}

int GetPrivateProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe, const std::string& pfad)
{
    return CIniFile(pfad).GetInt(sektion, schluessel, vorgabe);
}

bool WritePrivateProfileString(std::string_view sektion, std::string_view schluessel, std::string_view wert,
                               const std::string& pfad)
{
    return CIniFile(pfad).WriteString(sektion, schluessel, wert);
}

// Only builds the path and creates neither folder nor file: with HOME at /home/u and no
// XDG_CONFIG_HOME it is /home/u/.config/<firma>/<profil>.ini.
std::string RegistryIniPfad(std::string_view firma, std::string_view profil)
{
    std::string basis;
    // A relative XDG_CONFIG_HOME is ignored, since it would make the result depend on the working
    // folder.
    if (const std::string xdg = UmgebungsPfad("XDG_CONFIG_HOME"); !xdg.empty() && xdg[0] == '/') {
        basis = xdg;
    } else {
        std::string home = UmgebungsPfad("HOME");
        // The user database is asked only when HOME yields nothing.
        if (home.empty())
            if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
                PfadVonSystem(pw->pw_dir, home);
        basis = PfadVerbinden(home, ".config");
    }
    return PfadVerbinden(PfadVerbinden(basis, firma), std::string(profil) + ".ini");
}
