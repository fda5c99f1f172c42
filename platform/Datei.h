#pragma once
// Files and paths: whole-file reads, CR LF text files, atomic replacement, and the
// helper for paths stored in data that may be Windows paths.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads the whole file as bytes; false when it cannot be opened or read.
bool LeseDatei(const std::string& pfad, std::string& inhalt);
// Splits file contents into lines; accepts CR LF and LF. A lone CR inside a line is part of the
// line, as the original's text mode read it.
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
// Writes the bytes in place (truncating). The program itself writes every file through the
// atomic writer above; this is for tests and benchmarks that lay out files.
bool SchreibeDatei(const std::string& pfad, std::string_view inhalt);
bool SchreibeTextZeilen(const std::string& pfad, const std::vector<std::string>& zeilen);
// Writes all n bytes to an open descriptor, again after an interruption by a signal; false
// when a write fails or writes nothing. Only calls write(), so a forked child may use it.
bool SchreibeAlles(int fd, const void* p, size_t n);

// Opens a file (open(2) flags, close-on-exec added); -1 with errno set when it cannot, EILSEQ when
// the path has no form in the file system.
int OeffneDatei(const std::string& pfad, int flags, unsigned modus = 0);

bool PfadExistiert(const std::string& pfad); // a file, folder or anything else
bool DateiExistiert(const std::string& pfad);
bool OrdnerExistiert(const std::string& pfad);
bool ErzeugeOrdner(const std::string& pfad);        // one level; true when it exists afterwards
bool ErzeugeOrdnerPfad(const std::string& pfad);    // with all parents
bool LoescheDatei(const std::string& pfad);
// Gives the file a second name (a hard link); false where the file system has no links (or the
// target exists). Tests replace the system call with SetzeLinkAufruf (nullptr: the real one).
bool VerknuepfeDatei(const std::string& von, const std::string& nach);
using LinkAufruf = int (*)(const char* von, const char* nach);
void SetzeLinkAufruf(LinkAufruf f);
// Gives the file a second name under a temporary name of the writer ("~zelvo-<target name>-
// XXXXXX.tmp" beside the target), to be renamed over the target; false where links fail.
bool VerknuepfeAlsTempDatei(const std::string& von, const std::string& ziel, std::string& tmp);
// True when both paths name the same file (one file under two names, or one path twice).
bool IstDieselbeDatei(const std::string& a, const std::string& b);
// What tells one file or folder from another whatever the spelling of its path: its device and
// inode (links followed).
struct SDateiIdentitaet
{
    unsigned long long nGeraet = 0, nKnoten = 0;
    bool operator==(const SDateiIdentitaet&) const = default;
};
bool DateiIdentitaet(const std::string& pfad, SDateiIdentitaet& id);
bool DateiIdentitaet(int fd, SDateiIdentitaet& id);
// The identity of a file or folder, links followed, as text (DateiIdentitaet written
// "<device>:<inode>", as the archive note stores it); empty when it cannot be told. A file keeps it through renames and second names; another file in its place has another.
// With bMitStand followed by ":<size>:<last change in ns>:<birth in ns>": size and last change,
// which a write into the file changes, and when the file came into being, which a file that
// gets the inode of a deleted one does not share with it ("-" where the file system does not
// keep it).
std::string DateiKennung(const std::string& pfad, bool bMitStand = false);
// Makes renames and new names in the folder durable.
bool SynchronisiereOrdner(const std::string& ordner);

// Temporary files of the atomic writer: "~zelvo-<target name>-XXXXXX.tmp" in the target's folder,
// so that they are never taken for a backup generation or a user's file.
// Creates one for the target (permissions of an existing target, else 0644) and returns its
// descriptor and path; -1 when it cannot be created.
int ErzeugeTempDatei(const std::string& ziel, std::string& tmp);
bool IstTempDateiName(std::string_view name);
// Removes the writer's temporary files directly in the folder (none in folders below it) last
// changed before vorNs, nanoseconds since 1970 on the clock that stamps the folder's files;
// kJedesAlter: whatever their age. Returns how many went; files that cannot be removed stay.
constexpr long long kJedesAlter = -1;
int RaeumeTempDateienAuf(const std::string& ordner, long long vorNs);
// When this process started, in nanoseconds since 1970 on this computer's clock (at most a
// clock tick early); 0 when it cannot be told.
long long ProzessStartNs();
// The same on the clock that stamps the files of the folder (a share's server may keep another
// time), a little early rather than late, so that no file written after the start counts as
// older; 0 when it cannot be told.
long long ProzessStartAufOrdnerUhr(const std::string& ordner);
// When the process of that id started, in clock ticks after boot (/proc/<pid>/stat); false when
// it cannot be read (no such process, or its data hidden).
bool ProzessStartTicks(long pid, unsigned long long& ticks);
// ProzessStartNs in whole seconds, rounded down.
std::time_t ProzessStartZeit();
bool BenenneUm(const std::string& von, const std::string& nach); // replaces the target
// Renames to a name that must not exist: false, and nothing changed, when it does.
bool BenenneUmOhneErsetzen(const std::string& von, const std::string& nach);
// Copies a file; with bNichtUeberschreiben an existing target makes it fail (CopyFile semantics).
bool KopiereDatei(const std::string& von, const std::string& nach, bool bNichtUeberschreiben = false);
// True when both files can be read and hold the same bytes.
bool DateiInhalteGleich(const std::string& a, const std::string& b);
// Size in bytes, -1 when missing.
long long DateiGroesse(const std::string& pfad);
// Last modification time (seconds since 1970), 0 when missing.
std::time_t DateiZeit(const std::string& pfad);
// A regular file this user may execute.
bool IstAusfuehrbar(const std::string& pfad);
// This user may write the file or folder (an empty path stands for the working folder).
bool IstSchreibbar(const std::string& pfad);
// Gives the owner the right to write the file again (files copied from CDs or read-only shares).
bool MacheSchreibbar(const std::string& pfad);
bool WechsleOrdner(const std::string& pfad);
// Sets access and modification time (seconds since 1970).
bool SetzeDateiZeit(const std::string& pfad, std::time_t t);
// The path of the running program's executable; empty when it cannot be told or has no
// Windows-1252 form.
std::string ProgrammDatei();
// Names (not paths) of the entries of a folder, files only, matching a Windows-style
// pattern with '*' and '?' (case-insensitive); sorted. Names with no Windows-1252 form are left out.
std::vector<std::string> DateienImOrdner(const std::string& ordner, const std::string& muster = "*");
std::vector<std::string> OrdnerImOrdner(const std::string& ordner);

// The path a path file names (datapfad.dat, a plant's path file): its first line, ended by LF
// or by a lone CR, without the blanks around it and a leading UTF-8 byte order mark. A line
// that is valid UTF-8 with characters beyond ASCII (a Linux editor's file) is read as UTF-8,
// any other as Windows-1252, the encoding the program writes. UTF-8 characters Windows-1252
// lacks become '?': no path of the program can name them.
std::string LiesPfadZeile(std::string_view inhalt);
// True when the bytes are valid UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IstGueltigesUtf8(std::string_view text);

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
// True when the path is the folder or lies below it, links resolved on both; false when either
// cannot be resolved.
bool LiegtImOrdner(const std::string& pfad, const std::string& ordner);
// Folder part and name part of a path.
std::string OrdnerVon(std::string_view pfad);
std::string NameVon(std::string_view pfad);

// Matches a Windows-style file pattern ('*', '?'), case-insensitive.
bool PasstMuster(std::string_view name, std::string_view muster);
