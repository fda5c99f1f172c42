#pragma once
// Windows-1252 texts at the Qt boundary, and case folding without the C locale.
#include <QString>
#include <string>
#include <string_view>

// Bytes of a Windows-1252 text to a QString.
QString fromAnsi(std::string_view s);
// A QString to Windows-1252 bytes; a character with no Windows-1252 form becomes '?'.
std::string toAnsi(const QString& s);
// UTF-8 bytes to Windows-1252 bytes and back (for files and programs that speak UTF-8).
std::string Utf8ZuAnsi(std::string_view utf8);
std::string AnsiZuUtf8(std::string_view ansi);
// Code point of one Windows-1252 byte (the five unassigned bytes give their C1 value), and the
// byte of a code point (-1 when Windows-1252 has none).
char16_t AnsiZuUnicode(unsigned char b);
int UnicodeZuAnsi(char32_t c);

// Case folding of one Windows-1252 byte (ASCII and Latin-1 letters).
char AnsiKlein(char c);
char AnsiGross(char c);
std::string AnsiKlein(std::string_view s);
std::string AnsiGross(std::string_view s);
// Case-insensitive comparison (<0, 0, >0), as the original's CompareNoCase.
int AnsiVergleicheNoCase(std::string_view a, std::string_view b);
inline bool AnsiGleichNoCase(std::string_view a, std::string_view b) { return AnsiVergleicheNoCase(a, b) == 0; }
// Plain byte comparison as unsigned characters (<0, 0, >0), as the original's Compare.
int AnsiVergleiche(std::string_view a, std::string_view b);

// Trims blanks, tabs, CR and LF (the white space the original trims) on both sides.
std::string AnsiTrim(std::string_view s);
std::string AnsiTrimLinks(std::string_view s);
std::string AnsiTrimRechts(std::string_view s);

// Without mnemonic marks, as menus and static texts show them: '&' goes, "&&" keeps one '&'.
std::string OhneMnemonik(std::string_view s);
