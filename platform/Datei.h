#pragma once
// Files and paths: whole-file reads, CR LF text files, atomic replacement, and the
// helper for paths stored in data that may be Windows paths.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file as bytes; false when it cannot be opened or read.
bool LeseDatei(const std::string& pfad, std::string& inhalt);
// Splits file contents into lines; accepts CR LF and LF (a lone CR ends a line too).
// A last line without line end counts; an empty file gives no lines.
std::vector<std::string> ZerlegeZeilen(std::string_view inhalt);
// Reads a text file into lines (see ZerlegeZeilen); false when it cannot be read.
bool LeseTextZeilen(const std::string& pfad, std::vector<std::string>& zeilen);

// Joins lines with CR LF after each line (the original's text mode).
std::string VerbindeZeilen(const std::vector<std::string>& zeilen);

// Writes the bytes to a temporary file in the same folder, flushes and syncs it, then
// renames it over the target: a crash leaves the old or the new file, never a torn one.
bool SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt);
// The same for a file that must not exist yet: false, and nothing written, when it does.
bool SchreibeDateiAtomarNeu(const std::string& pfad, std::string_view inhalt);
// Writes the bytes in place (truncating); for files the original writes in place.
bool SchreibeDatei(const std::string& pfad, std::string_view inhalt);
bool SchreibeTextZeilen(const std::string& pfad, const std::vector<std::string>& zeilen);
// Writes all n bytes to an open descriptor, again after an interruption by a signal; false
// when a write fails or writes nothing. Only calls write(), so a forked child may use it.
bool SchreibeAlles(int fd, const void* p, size_t n);

bool DateiExistiert(const std::string& pfad);
bool OrdnerExistiert(const std::string& pfad);
bool ErzeugeOrdner(const std::string& pfad);        // one level; true when it exists afterwards
bool ErzeugeOrdnerPfad(const std::string& pfad);    // with all parents
bool LoescheDatei(const std::string& pfad);
bool BenenneUm(const std::string& von, const std::string& nach); // replaces the target
// Copies a file; with bNichtUeberschreiben an existing target makes it fail (CopyFile semantics).
bool KopiereDatei(const std::string& von, const std::string& nach, bool bNichtUeberschreiben = false);
// Size in bytes, -1 when missing.
long long DateiGroesse(const std::string& pfad);
// Last modification time (seconds since 1970), 0 when missing.
std::time_t DateiZeit(const std::string& pfad);
// Names (not paths) of the entries of a folder, files only, matching a Windows-style
// pattern with '*' and '?' (case-insensitive); sorted.
std::vector<std::string> DateienImOrdner(const std::string& ordner, const std::string& muster = "*");
std::vector<std::string> OrdnerImOrdner(const std::string& ordner);

// Stored paths may be Windows paths: turns '\' into '/'. A path of a drive letter
// ("C:/...") stays as it is apart from the slashes.
std::string NormalisierePfad(std::string_view pfad);
// Joins folder and name with one '/'.
std::string PfadVerbinden(std::string_view ordner, std::string_view name);
// Finds a fixed file name in a folder: the exact name when it exists, else an entry
// whose name differs only in case; else the exact path (which then does not exist).
std::string FindeDatei(const std::string& ordner, const std::string& name);
// A path that may be stored as a Windows path: slashes turned, and each missing path
// component looked up case-insensitively.
std::string LoesePfadAuf(std::string_view pfad);
// Folder part and name part of a path.
std::string OrdnerVon(std::string_view pfad);
std::string NameVon(std::string_view pfad);

// Matches a Windows-style file pattern ('*', '?'), case-insensitive.
bool PasstMuster(std::string_view name, std::string_view muster);
