#pragma once
// Private-profile ini files with the semantics of the Windows functions the program was
// written against: sections and keys case-insensitive (first section and first key of a
// name win), keys and values trimmed, a value in matching quotes unquoted, integers read
// as their leading number, the file created on the first write (when its folder exists),
// a key updated in place, every other line kept byte for byte, CR LF, Windows-1252 bytes.
// Every call reads the file anew, as the originals did (except inside a CIniLesepuffer);
// writes go through a temporary file and rename, so a failed write never leaves a torn file.
#include <string>
#include <string_view>
#include <vector>

class CIniFile
{
public:
    explicit CIniFile(std::string pfad) : m_strPfad(std::move(pfad)) {}
    const std::string& GetPfad() const { return m_strPfad; }

    // The value, or the default when the file, the section or the key is missing or the
    // key line has no '='. Values are returned whole.
    std::string GetString(std::string_view sektion, std::string_view schluessel, std::string_view vorgabe = {}) const;
    // The leading integer of the value; the default when the key is missing or empty.
    int GetInt(std::string_view sektion, std::string_view schluessel, int vorgabe) const;
    // True when the section holds the key (with or without a value).
    bool HatSchluessel(std::string_view sektion, std::string_view schluessel) const;
    // Names of the keys of a section in file order (first section of that name).
    std::vector<std::string> GetSchluessel(std::string_view sektion) const;

    // Writes "key=value": replaces the line of an existing key, else appends the key at the
    // end of the section, else appends the section at the end of the file. False when the
    // file cannot be written, or when section, key or value would break the line structure
    // (line breaks, a key with '=' or starting with '[', a section with ']').
    bool WriteString(std::string_view sektion, std::string_view schluessel, std::string_view wert);
    bool WriteInt(std::string_view sektion, std::string_view schluessel, int wert);
    // Removes a key, or a whole section with its lines. True also when there was nothing to remove.
    bool DeleteKey(std::string_view sektion, std::string_view schluessel);
    bool DeleteSection(std::string_view sektion);

private:
    std::string m_strPfad;
};

// While an object of this class lives, reads of this thread answer each ini file from one
// reading of it instead of opening it for every value: for a stretch in which no other program
// may write the file (the start after the data folder's lock is ours, one settings load).
// Every write or removal through CIniFile forgets what was read, so the next read sees it.
// A buffer made while another is alive adds nothing: the outer one serves and ends.
class CIniLesepuffer
{
public:
    CIniLesepuffer();
    ~CIniLesepuffer();
    CIniLesepuffer(const CIniLesepuffer&) = delete;
    CIniLesepuffer& operator=(const CIniLesepuffer&) = delete;

private:
    bool m_bAussen = false; // this object holds the thread's buffer
};

// The functions by their Windows names, for code that keeps a path instead of an object.
std::string GetPrivateProfileString(std::string_view sektion, std::string_view schluessel, std::string_view vorgabe,
                                    const std::string& pfad);
int GetPrivateProfileInt(std::string_view sektion, std::string_view schluessel, int vorgabe, const std::string& pfad);
bool WritePrivateProfileString(std::string_view sektion, std::string_view schluessel, std::string_view wert,
                               const std::string& pfad);

// The ini file that stands in for the registry key of a program:
// $XDG_CONFIG_HOME (default ~/.config) / <maker's key> / <profile name>.ini.
std::string RegistryIniPfad(std::string_view firma, std::string_view profil);
