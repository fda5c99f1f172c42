#pragma once
// The one place where paths change their encoding. In memory a path is Windows-1252 like every
// other text; the file system speaks UTF-8. Every open, create, rename, remove, listing, stat,
// lock and program start of platform/ converts its path here, and names coming back (folder
// listings, the program folder, pickers, $HOME, Qt's paths) are converted here once.
#include <QString>
#include <string>
#include <string_view>

// The path in the file system's encoding. False (errno EILSEQ) when it holds a NUL byte or one
// of the five bytes Windows-1252 leaves unassigned: such a path names no file the user can mean,
// and a NUL would cut the path short at the system call.
bool PfadZuSystem(std::string_view pfad, std::string& system);
// A name or path from the file system in Windows-1252. False when it is no valid UTF-8 or holds
// a character Windows-1252 lacks ("Łódź.xml"): such a name is skipped, never used under another.
bool PfadVonSystem(std::string_view system, std::string& pfad);

// The same at Qt's boundary (pickers, Qt's own paths): Qt encodes a QString for the file system
// itself.
QString PfadZuQt(std::string_view pfad);
bool PfadVonQt(const QString& qt, std::string& pfad);

// A path from the environment ($HOME, $XDG_CONFIG_HOME, ...) in Windows-1252; empty when the
// variable is unset, empty, or has no Windows-1252 form.
std::string UmgebungsPfad(const char* name);

// A path converted for one system call. Ok() is false (errno EILSEQ) when it has no form in the
// file system; c_str() is then an empty text that no call finds.
class CSystemPfad
{
public:
    explicit CSystemPfad(const std::string& pfad);
    CSystemPfad(std::string&&) = delete; // may point into the path: it must outlive this object
    CSystemPfad(const CSystemPfad&) = delete;
    CSystemPfad& operator=(const CSystemPfad&) = delete;

    bool Ok() const { return m_bOk; }
    const char* c_str() const { return m_p; }

private:
    std::string m_strPuffer;
    const char* m_p = "";
    bool m_bOk = false;
};
