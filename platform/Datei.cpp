/*
 * Wraps the system's file calls for the rest of the program: whole-file reading and writing,
 * temporary files, file identity, process start times, folder listings and path handling. Path
 * strings are turned into the system's form by CSystemPfad or PfadZuSystem before a system call
 * uses them, and a path that cannot be converted counts as a failure. Errors are reported through
 * return values such as false, -1, 0 or an empty string. Temporary names are built by TempName and
 * recognised by IstTempDateiName, so both must change together. RaeumeTempDateienAuf relies on
 * that pattern when it deletes, and folder listings run through JederEintrag.
 */
#include "platform/Datei.h"

#include "platform/Ansi.h"
#include "platform/Pfad.h"
#include "platform/ZeilenDatei.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <time.h>
#include <unistd.h>

// On false inhalt is empty; an empty file gives true with an empty inhalt.
bool LeseDatei(const std::string& pfad, std::string& inhalt)
{
    inhalt.clear();
    const int fd = OeffneDatei(pfad, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st {};
    // Opening a folder for reading succeeds, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // The size only serves to reserve memory. Files under /proc report 0 and still have content,
    // which ProzessStartTicks needs, so the loop reads until the end.
    if (st.st_size > 0)
        inhalt.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            inhalt.clear();
            return false;
        }
        if (n == 0)
            break;
        inhalt.append(buf, size_t(n));
    }
    ::close(fd);
    return true;
}

// "a\r\n\r\nb" gives "a", "" and "b". A final line end adds no empty line: "a\n" gives just "a". A
// CR elsewhere in a line stays part of it.
std::vector<std::string> ZerlegeZeilen(std::string_view inhalt)
{
    std::vector<std::string> zeilen;
    size_t start = 0;
    const size_t n = inhalt.size();
    while (start < n) {
        size_t i = inhalt.find('\n', start);
        if (i == std::string_view::npos)
            i = n;
        // the CR of a CR LF, and of a last line without line end, belongs to the line end
        const size_t ende = i > start && inhalt[i - 1] == '\r' ? i - 1 : i;
        zeilen.emplace_back(inhalt.substr(start, ende - start));
        start = i + 1;
    }
    return zeilen;
}

bool LeseTextZeilen(const std::string& pfad, std::vector<std::string>& zeilen)
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt)) {
        zeilen.clear();
        return false;
    }
    zeilen = ZerlegeZeilen(inhalt);
    return true;
}

// The last line gets its CR LF as well; ZerlegeZeilen turns the result back into the same lines,
// provided none contains a line feed or ends in CR.
std::string VerbindeZeilen(const std::vector<std::string>& zeilen)
{
    size_t groesse = 0;
    for (const auto& z : zeilen)
        groesse += z.size() + 2;
    std::string r;
    r.reserve(groesse);
    for (const auto& z : zeilen) {
        r += z;
        r += "\r\n";
    }
    return r;
}

bool SchreibeDateiAtomar(const std::string& pfad, std::string_view inhalt)
{
    CAtomareDatei datei(pfad);
    // The chain stops at the first failure, so Schliesse runs only after everything has been
    // written.
    return datei.IstOffen() && datei.Schreibe(inhalt) && datei.Schliesse();
}

bool SchreibeDateiAtomarNeu(const std::string& pfad, std::string_view inhalt)
{
    CAtomareDatei datei(pfad);
    datei.ErsetzeNicht();
    return datei.IstOffen() && datei.Schreibe(inhalt) && datei.Schliesse();
}

bool SchreibeDatei(const std::string& pfad, std::string_view inhalt)
{
    // O_TRUNC empties the file at once: if writing fails later, the former content is already
    // gone. SchreibeDateiAtomar is the choice where that matters.
    const int fd = OeffneDatei(pfad, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool ok = SchreibeAlles(fd, inhalt.data(), inhalt.size());
    // Some file systems report a write error only on close, so its result counts too. It stands
    // first in the expression so that the descriptor is closed even after a failed write.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

// write may take fewer bytes than offered, so the loop goes on with the rest. A result of 0 counts
// as a failure, as it could otherwise repeat endlessly.
bool SchreibeAlles(int fd, const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = ::write(fd, c, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        c += w;
        n -= size_t(w);
    }
    return true;
}

bool SchreibeTextZeilen(const std::string& pfad, const std::vector<std::string>& zeilen)
{
    return SchreibeDatei(pfad, VerbindeZeilen(zeilen));
}

int OeffneDatei(const std::string& pfad, int flags, unsigned modus)
{
    const CSystemPfad p(pfad);
    if (!p.Ok())
        return -1;
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from being inherited by programs started later.
        fd = ::open(p.c_str(), flags | O_CLOEXEC, mode_t(modus));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// stat follows symbolic links, so the tests built on this describe the link's target; a link to
// nothing counts as not existing.
static bool LiesStatus(const std::string& pfad, struct stat& st)
{
    const CSystemPfad p(pfad);
    return p.Ok() && ::stat(p.c_str(), &st) == 0;
}

bool PfadExistiert(const std::string& pfad)
{
    struct stat st {
    };
    return LiesStatus(pfad, st);
}

bool DateiExistiert(const std::string& pfad)
{
    struct stat st {};
    return LiesStatus(pfad, st) && S_ISREG(st.st_mode);
}

bool OrdnerExistiert(const std::string& pfad)
{
    struct stat st {};
    return !pfad.empty() && LiesStatus(pfad, st) && S_ISDIR(st.st_mode);
}

bool IstAusfuehrbar(const std::string& pfad)
{
    struct stat st {
    };
    const CSystemPfad p(pfad);
    // The execute right alone would also hold for folders that may be entered, hence the test for
    // a regular file.
    return p.Ok() && ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

bool IstSchreibbar(const std::string& pfad)
{
    const std::string o = pfad.empty() ? std::string(".") : pfad;
    const CSystemPfad p(o);
    return p.Ok() && ::access(p.c_str(), W_OK) == 0;
}

bool MacheSchreibbar(const std::string& pfad)
{
    const CSystemPfad p(pfad);
    struct stat st {
    };
    if (!p.Ok() || ::stat(p.c_str(), &st) != 0)
        return false;
    // Only the owner's write bit matters: 0444 becomes 0644, and a file that has it is left alone.
    // The mask 07777 strips the file type and keeps all permission bits.
    return (st.st_mode & S_IWUSR) || ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool WechsleOrdner(const std::string& pfad)
{
    const CSystemPfad p(pfad);
    return p.Ok() && ::chdir(p.c_str()) == 0;
}

bool SetzeDateiZeit(const std::string& pfad, std::time_t t)
{
    const CSystemPfad p(pfad);
    const struct timespec ts[2] = {{t, 0}, {t, 0}};
    return p.Ok() && ::utimensat(AT_FDCWD, p.c_str(), ts, 0) == 0;
}

std::string ProgrammDatei()
{
    char buf[PATH_MAX + 1];
    // readlink writes no terminator, so the text is taken by its length n.
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    std::string r;
    if (n <= 0 || !PfadVonSystem(std::string_view(buf, size_t(n)), r))
        return {};
    return r;
}

bool ErzeugeOrdner(const std::string& pfad)
{
    const CSystemPfad p(pfad);
    if (p.Ok() && ::mkdir(p.c_str(), 0755) == 0)
        return true;
    // A folder that already exists is a success, also when another process created it just before;
    // a file of that name is not.
    return OrdnerExistiert(pfad);
}

// Creates missing parents first: for "a/b/c" with only "a" present, the call for "a/b" runs before
// "a/b/c" is made.
bool ErzeugeOrdnerPfad(const std::string& pfad)
{
    if (pfad.empty())
        return false;
    if (OrdnerExistiert(pfad))
        return true;
    std::string p = pfad;
    // With the slash left on, OrdnerVon("a/b/") would return "a/b", the same folder instead of its
    // parent.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    const std::string eltern = OrdnerVon(p);
    // An empty parent means a relative name in the current folder, and "/" is its own parent; both
    // end the recursion.
    if (!eltern.empty() && eltern != p && !OrdnerExistiert(eltern))
        if (!ErzeugeOrdnerPfad(eltern))
            return false;
    return ErzeugeOrdner(p);
}

bool LoescheDatei(const std::string& pfad)
{
    const CSystemPfad p(pfad);
    return p.Ok() && ::unlink(p.c_str()) == 0;
}

namespace
{
LinkAufruf g_pLink = nullptr;
constexpr std::string_view TEMP_PRAEFIX = "~zelvo-";
constexpr std::string_view TEMP_ENDUNG = ".tmp";
constexpr size_t TEMP_EINDEUTIG = 6; // the characters mkostemps chooses
constexpr size_t TEMP_NAME_MAX = 70; // of the target's name, so the whole name stays short
} // namespace

// The replacement affects VerknuepfeDatei only, as BenenneUmOhneErsetzen calls link directly. A
// null pointer brings back the system call.
void SetzeLinkAufruf(LinkAufruf f)
{
    g_pLink = f;
}

bool VerknuepfeDatei(const std::string& von, const std::string& nach)
{
    const CSystemPfad a(von), b(nach);
    if (!a.Ok() || !b.Ok())
        return false;
    return (g_pLink ? g_pLink(a.c_str(), b.c_str()) : ::link(a.c_str(), b.c_str())) == 0;
}

namespace
{
// The name lies in the target's own folder, so a later rename stays within one file system. For
// "/d/Kunden.dat" and "abc123" it is "/d/~zelvo-Kunden.dat-abc123.tmp".
std::string TempName(const std::string& ziel, std::string_view eindeutig)
{
    std::string name(TEMP_PRAEFIX);
    name += NameVon(ziel).substr(0, TEMP_NAME_MAX);
    name += '-';
    name += eindeutig;
    name += TEMP_ENDUNG;
    return PfadVerbinden(OrdnerVon(ziel), name);
}
} // namespace

// Gives the file von a second name beside ziel; ziel itself is not touched and only supplies
// folder and name. On failure tmp is empty.
bool VerknuepfeAlsTempDatei(const std::string& von, const std::string& ziel, std::string& tmp)
{
    static constexpr char kZeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device zufall;
    for (int versuch = 0; versuch < 20; ++versuch) {
        std::string eindeutig;
        for (size_t i = 0; i < TEMP_EINDEUTIG; ++i)
            eindeutig.push_back(kZeichen[zufall() % (sizeof kZeichen - 1)]);
        tmp = TempName(ziel, eindeutig);
        if (VerknuepfeDatei(von, tmp))
            return true;
        // Only a name already taken is worth another draw.
        if (errno != EEXIST)
            break;
    }
    tmp.clear();
    return false;
}

// Compares device and inode, so two hard links to one file count as the same. False also when
// either file cannot be read.
bool IstDieselbeDatei(const std::string& a, const std::string& b)
{
    SDateiIdentitaet ia, ib;
    return DateiIdentitaet(a, ia) && DateiIdentitaet(b, ib) && ia == ib;
}

namespace
{
// What tells a file from another: the one reading of it that DateiIdentitaet and DateiKennung share.
SDateiIdentitaet IdentitaetAus(const struct stat& st)
{
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}
} // namespace

std::string DateiKennung(const std::string& pfad, bool bMitStand)
{
    // one reading for all of it: identity, state and birth of one and the same file
    const CSystemPfad p(pfad);
    struct statx stx {};
    if (!p.Ok() || ::statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return {};
    // makedev puts the two parts together in the form st_dev has, so the numbers match those of
    // IdentitaetAus.
    const SDateiIdentitaet id{static_cast<unsigned long long>(makedev(stx.stx_dev_major, stx.stx_dev_minor)),
                              static_cast<unsigned long long>(stx.stx_ino)};
    std::string kennung = std::to_string(id.nGeraet) + ":" + std::to_string(id.nKnoten);
    auto ns = [](const struct statx_timestamp& t) { return std::to_string((long long)t.tv_sec * 1000000000LL + t.tv_nsec); };
    // Size, modification time and birth time follow the identity, separated by colons, with "-"
    // where the file system gives no birth time. As an inode number can be reused after a
    // deletion, the birth time helps to tell the new file from the old.
    if (bMitStand)
        kennung += ":" + std::to_string(static_cast<long long>(stx.stx_size)) + ":" + ns(stx.stx_mtime) + ":" +
                   ((stx.stx_mask & STATX_BTIME) ? ns(stx.stx_btime) : std::string("-"));
    return kennung;
}

// A file's own fsync does not secure its entry in the folder; this makes created or renamed names
// last through a power failure.
bool SynchronisiereOrdner(const std::string& ordner)
{
    const int fd = OeffneDatei(ordner.empty() ? std::string(".") : ordner, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

int ErzeugeTempDatei(const std::string& ziel, std::string& tmp)
{
    // mkostemps replaces exactly these six X in front of the suffix and writes its choice into the
    // buffer passed, which is why sys must be a modifiable copy.
    tmp = TempName(ziel, std::string(TEMP_EINDEUTIG, 'X'));
    std::string sys;
    if (!PfadZuSystem(tmp, sys)) {
        tmp.clear();
        return -1;
    }
    const int fd = ::mkostemps(sys.data(), int(TEMP_ENDUNG.size()), O_CLOEXEC);
    if (fd < 0) {
        tmp.clear();
        return -1;
    }
    // the characters chosen are ASCII and stand at the same place from the end in both forms
    const size_t ab = TEMP_EINDEUTIG + TEMP_ENDUNG.size();
    // Copies the chosen characters back into the program's form of the name: from 10 to 4
    // characters before the end, the last 4 being ".tmp".
    std::copy(sys.end() - std::ptrdiff_t(ab), sys.end() - std::ptrdiff_t(TEMP_ENDUNG.size()),
              tmp.end() - std::ptrdiff_t(ab));
    // keep the permissions an existing target had (mkostemps creates 0600)
    struct stat st {
    };
    ::fchmod(fd, LiesStatus(ziel, st) ? (st.st_mode & 07777) : 0644);
    return fd;
}

bool IstTempDateiName(std::string_view name)
{
    // Prefix 7, at least one character of the target's name, a dash, 6 chosen characters and 4 for
    // the ending: 19, as in "~zelvo-a-abc123.tmp".
    const size_t min = TEMP_PRAEFIX.size() + 1 + 1 + TEMP_EINDEUTIG + TEMP_ENDUNG.size();
    if (name.size() < min || name.substr(0, TEMP_PRAEFIX.size()) != TEMP_PRAEFIX ||
        name.substr(name.size() - TEMP_ENDUNG.size()) != TEMP_ENDUNG)
        return false;
    const size_t eindeutig = name.size() - TEMP_ENDUNG.size() - TEMP_EINDEUTIG;
    if (name[eindeutig - 1] != '-')
        return false;
    for (size_t i = eindeutig; i < eindeutig + TEMP_EINDEUTIG; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

bool ProzessStartTicks(long pid, unsigned long long& ticks)
{
    // field 22, counted after the name in parentheses (the name may hold blanks and brackets)
    std::string stat;
    if (pid <= 0 || !LeseDatei("/proc/" + std::to_string(pid) + "/stat", stat))
        return false;
    // The last bracket is the right one: in "12 (a) b) S 1" the name is "a) b", and field 3 starts
    // after it.
    const size_t zu = stat.rfind(')');
    if (zu == std::string::npos)
        return false;
    size_t pos = zu + 1;
    for (int feld = 3; feld <= 22; ++feld) {
        while (pos < stat.size() && stat[pos] == ' ')
            ++pos;
        if (feld == 22) {
            char* p = nullptr;
            ticks = std::strtoull(stat.c_str() + pos, &p, 10);
            // Without a digit strtoull does not move p, which tells a missing number from a real
            // 0.
            return p != stat.c_str() + pos;
        }
        pos = stat.find(' ', pos);
        if (pos == std::string::npos)
            return false;
    }
    return false;
}

bool DateiIdentitaet(const std::string& pfad, SDateiIdentitaet& id)
{
    struct stat st {};
    if (!LiesStatus(pfad, st))
        return false;
    id = IdentitaetAus(st);
    return true;
}

// Describes the file that is actually open, even if its path has since been renamed or given to
// another file.
bool DateiIdentitaet(int fd, SDateiIdentitaet& id)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    id = IdentitaetAus(st);
    return true;
}

namespace
{
// Declared ahead because RaeumeTempDateienAuf stands before the definition. f returns false to
// stop the walk.
template <class F> void JederEintrag(const std::string& ordner, F f);

long long NanoSekunden(const struct timespec& t) { return (long long)t.tv_sec * 1000000000LL + t.tv_nsec; }

// The start of this process in nanoseconds after boot; -1 when it cannot be read.
long long StartNachBoot()
{
    unsigned long long ticks = 0;
    const long hz = ::sysconf(_SC_CLK_TCK);
    if (!ProzessStartTicks(::getpid(), ticks) || hz <= 0)
        return -1;
    // At 100 ticks a second one tick is 10,000,000 ns, so 250 ticks make 2.5 seconds.
    return (long long)(ticks * (1000000000ULL / (unsigned long long)hz));
}

// How long this process has run, in nanoseconds, on the clock that also counts suspended
// time (the one the kernel stamps process starts with); -1 when it cannot be told. The start
// is stored in whole ticks, rounded down, so the age is at most one tick too long.
long long ProzessAlter()
{
    const long long start = StartNachBoot();
    struct timespec jetzt {};
    if (start < 0 || ::clock_gettime(CLOCK_BOOTTIME, &jetzt) != 0)
        return -1;
    const long long alter = NanoSekunden(jetzt) - start;
    return alter >= 0 ? alter : -1;
}

// File times are set from a coarse clock (one timer tick late at most): a file written right
// after the start may carry a time a little before it, so the limit stays this far below it.
constexpr long long kZeitRand = 50 * 1000000LL;
} // namespace

// Deletes leftover temporary files last modified before vorNs, or of any age with kJedesAlter, and
// returns how many really went. A file that cannot be deleted is passed over.
int RaeumeTempDateienAuf(const std::string& ordner, long long vorNs)
{
    int n = 0;
    JederEintrag(ordner, [&](const std::string& name) {
        if (!IstTempDateiName(name))
            return true;
        const std::string pfad = PfadVerbinden(ordner, name);
        const CSystemPfad p(pfad);
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a matching name is not a regular
        // file here and stays.
        if (p.Ok() && ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (vorNs == kJedesAlter || NanoSekunden(st.st_mtim) < vorNs) && ::unlink(p.c_str()) == 0)
            ++n;
        return true;
    });
    return n;
}

long long ProzessStartNs()
{
    // the age and the time of day read together: a pause between the two readings (another
    // process ran) would move the start; read again when the time of day moved on meanwhile
    long long start = 0;
    for (int versuch = 0; versuch < 5; ++versuch) {
        struct timespec vorher {}, nachher {};
        if (::clock_gettime(CLOCK_REALTIME, &vorher) != 0)
            return 0;
        const long long alter = ProzessAlter();
        if (alter < 0 || ::clock_gettime(CLOCK_REALTIME, &nachher) != 0)
            return 0;
        start = NanoSekunden(vorher) - alter;
        // Less than a millisecond between the readings is close enough; after five tries the last
        // value is taken.
        if (NanoSekunden(nachher) - NanoSekunden(vorher) < 1000000LL)
            break;
    }
    return start;
}

long long ProzessStartAufOrdnerUhr(const std::string& ordner)
{
    // A file made now carries the time of the clock that stamps this folder's files (a share's
    // server may run another one): the start is that time less the age of the process.
    std::string probe;
    // "uhr" only lends its name to the probe file; no file called that is created.
    const int fd = ErzeugeTempDatei(PfadVerbinden(ordner, "uhr"), probe);
    if (fd >= 0) {
        struct stat st {};
        const bool ok = ::fstat(fd, &st) == 0;
        const long long alter = ProzessAlter();
        ::close(fd);
        LoescheDatei(probe);
        if (ok && alter >= 0)
            return NanoSekunden(st.st_mtim) - alter - kZeitRand;
    }
    // Where no probe file can be made, as in a read-only folder, the local clock has to do. 0
    // means the start is unknown.
    const long long start = ProzessStartNs();
    return start > 0 ? start - kZeitRand : 0;
}

std::time_t ProzessStartZeit()
{
    return std::time_t(ProzessStartNs() / 1000000000LL);
}

// An existing file at nach is replaced in one step. Between two file systems rename fails, and
// nothing is copied instead.
bool BenenneUm(const std::string& von, const std::string& nach)
{
    const CSystemPfad a(von), b(nach);
    return a.Ok() && b.Ok() && ::rename(a.c_str(), b.c_str()) == 0;
}

bool BenenneUmOhneErsetzen(const std::string& von, const std::string& nach)
{
    const CSystemPfad a(von), b(nach);
    if (!a.Ok() || !b.Ok())
        return false;
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // Only errors that say the flag is not supported lead on to the other ways; an existing target
    // ends here with false.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
    // a second name fails when the target exists
    if (::link(a.c_str(), b.c_str()) == 0) {
        ::unlink(a.c_str());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // file systems without links: the check and the rename are two steps there
    struct stat st {};
    // ENOENT is required, so a target that merely cannot be examined is not taken for a free name.
    return ::stat(b.c_str(), &st) != 0 && errno == ENOENT && ::rename(a.c_str(), b.c_str()) == 0;
}

bool KopiereDatei(const std::string& von, const std::string& nach, bool bNichtUeberschreiben)
{
    if (bNichtUeberschreiben && DateiExistiert(nach))
        return false;
    // replaced as a whole, so a crash never leaves a torn copy (datapfad.dat, Kategorien.db)
    CAtomareDatei ziel(nach);
    return KopiereInTempDatei(von, ziel, true) && ziel.Ersetze();
}

namespace
{
// Reads up to n bytes (fewer only at the end); -1 on an error.
ssize_t LiesVoll(int fd, char* p, size_t n)
{
    // read may return less than asked for. DateiInhalteGleich needs full blocks, since short reads
    // at different places would make equal files look different.
    size_t gelesen = 0;
    while (gelesen < n) {
        const ssize_t r = ::read(fd, p + gelesen, n - gelesen);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        if (r == 0)
            break;
        gelesen += size_t(r);
    }
    return ssize_t(gelesen);
}
} // namespace

bool DateiInhalteGleich(const std::string& a, const std::string& b)
{
    const int fa = OeffneDatei(a, O_RDONLY);
    const int fb = fa < 0 ? -1 : OeffneDatei(b, O_RDONLY);
    bool gleich = fa >= 0 && fb >= 0;
    std::vector<char> pa(size_t(1) << 16), pb(size_t(1) << 16);
    while (gleich) {
        const ssize_t na = LiesVoll(fa, pa.data(), pa.size());
        const ssize_t nb = LiesVoll(fb, pb.data(), pb.size());
        // Different lengths show up as na != nb in the last block. Two empty files are equal, with
        // 0 bytes each; a read error makes the result false.
        gleich = na >= 0 && na == nb && std::memcmp(pa.data(), pb.data(), size_t(na)) == 0;
        if (na <= 0)
            break;
    }
    if (fa >= 0)
        ::close(fa);
    if (fb >= 0)
        ::close(fb);
    return gleich;
}

// -1 also for folders and other things that are not regular files, which keeps an empty file's 0
// distinct.
long long DateiGroesse(const std::string& pfad)
{
    struct stat st {};
    if (!LiesStatus(pfad, st) || !S_ISREG(st.st_mode))
        return -1;
    return (long long)st.st_size;
}

std::time_t DateiZeit(const std::string& pfad)
{
    struct stat st {};
    if (!LiesStatus(pfad, st))
        return 0;
    return st.st_mtime;
}

bool PasstMuster(std::string_view name, std::string_view muster)
{
    // iterative wildcard match with backtracking on '*'
    size_t n = 0, m = 0, stern = std::string_view::npos, merk = 0;
    while (n < name.size()) {
        if (m < muster.size() && (muster[m] == '?' || AnsiKlein(muster[m]) == AnsiKlein(name[n]))) {
            ++n;
            ++m;
        } else if (m < muster.size() && muster[m] == '*') {
            // The star first stands for nothing; merk is the place in the name to which matching
            // returns on a mismatch.
            stern = m++;
            merk = n;
        } else if (stern != std::string_view::npos) {
            // Lets the star take one more character and tries the rest again. For "abcbd" and
            // "a*bd" the first "b" is followed by "c" instead of "d", so the star grows to "bc",
            // and "bd" then matches.
            m = stern + 1;
            n = ++merk;
        } else {
            return false;
        }
    }
    while (m < muster.size() && muster[m] == '*')
        ++m;
    // "*.*" matches names without a dot too, as on Windows
    if (m < muster.size() && muster.substr(m) == ".*")
        return true;
    return m == muster.size();
}

namespace {
// Every entry of a folder whose name has a Windows-1252 form, in Windows-1252; a name without
// one ("Łódź.xml") is left out, as no path of this program can name it.
template <class F> void JederEintrag(const std::string& ordner, F f)
{
    const std::string o = ordner.empty() ? std::string(".") : ordner;
    const CSystemPfad p(o);
    DIR* d = p.Ok() ? ::opendir(p.c_str()) : nullptr;
    if (!d)
        return;
    std::string name;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        // A name that cannot be converted is skipped without calling f, and the walk goes on.
        if (PfadVonSystem(e->d_name, name) && !f(name))
            break;
    }
    ::closedir(d);
}

std::vector<std::string> Eintraege(const std::string& ordner, bool bOrdner)
{
    std::vector<std::string> r;
    JederEintrag(ordner, [&](const std::string& name) {
        const std::string voll = PfadVerbinden(ordner, name);
        if (bOrdner ? OrdnerExistiert(voll) : DateiExistiert(voll))
            r.push_back(name);
        return true;
    });
    // readdir promises no order. Sorting by bytes makes the result repeatable, with capitals
    // before small letters.
    std::sort(r.begin(), r.end());
    return r;
}
} // namespace

std::vector<std::string> DateienImOrdner(const std::string& ordner, const std::string& muster)
{
    std::vector<std::string> r;
    for (auto& name : Eintraege(ordner, false))
        if (PasstMuster(name, muster))
            r.push_back(name);
    return r;
}

std::vector<std::string> OrdnerImOrdner(const std::string& ordner) { return Eintraege(ordner, true); }

bool IstGueltigesUtf8(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t folge;
        unsigned long c;
        if (b < 0x80) {
            ++i;
            // The first byte fixes how many bytes follow. 0xC3 0xBC gives 3 and then (3 << 6) |
            // 0x3C = 0xFC, the "ü"; the single Windows-1252 byte 0xFC fits no branch and is
            // refused.
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            folge = 1, c = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            folge = 2, c = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            folge = 3, c = b & 0x07;
        } else {
            return false;
        }
        // The text ends before the sequence is complete.
        if (n - i <= folge)
            return false;
        for (size_t k = 1; k <= folge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (f & 0x3F);
        }
        // Refuses code points written with more bytes than needed, values beyond Unicode and
        // surrogates. Two-byte forms need no such test, because first bytes below 0xC2 are already
        // excluded.
        if ((folge == 2 && c < 0x800) || (folge == 3 && c < 0x10000) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += folge + 1;
    }
    return true;
}

// Takes the first line as a path, whether written in UTF-8 or Windows-1252, and returns it trimmed
// in Windows-1252.
std::string LiesPfadZeile(std::string_view inhalt)
{
    if (inhalt.substr(0, 3) == "\xEF\xBB\xBF")
        inhalt.remove_prefix(3); // a byte order mark names no folder
    // find gives npos for a missing character, the largest value, so min picks the line end that
    // exists, or the whole text if there is none.
    const std::string_view zeile = inhalt.substr(0, std::min(inhalt.find('\n'), inhalt.find('\r')));
    const bool bNurAscii =
        std::all_of(zeile.begin(), zeile.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string pfad(zeile);
    // Windows-1252 text with umlauts is never valid UTF-8 in practice
    if (!bNurAscii && IstGueltigesUtf8(zeile) && !PfadVonSystem(zeile, pfad))
        pfad = Utf8ZuAnsi(zeile);
    return AnsiTrim(pfad);
}

std::string NormalisierePfad(std::string_view pfad)
{
    std::string r(pfad);
    std::replace(r.begin(), r.end(), '\\', '/');
    return r;
}

// Leaves one slash at the joint: "a//" and "/b" give "a/b", "/" and "b" give "/b". With an empty
// folder the name comes back unchanged, a leading slash included.
std::string PfadVerbinden(std::string_view ordner, std::string_view name)
{
    if (ordner.empty())
        return std::string(name);
    std::string r(ordner);
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    size_t i = 0;
    while (i < name.size() && name[i] == '/')
        ++i;
    if (r != "/")
        r.push_back('/');
    r.append(name.substr(i));
    return r;
}

// An exact match wins; otherwise the first entry that differs only in case is taken, in the order
// the folder delivers. If nothing fits, the exact path is returned, so the result need not exist.
std::string FindeDatei(const std::string& ordner, const std::string& name)
{
    const std::string exakt = PfadVerbinden(ordner, name);
    if (PfadExistiert(exakt))
        return exakt;
    std::string gefunden;
    JederEintrag(ordner, [&](const std::string& eintrag) {
        if (!AnsiGleichNoCase(eintrag, name))
            return true;
        gefunden = eintrag;
        return false;
    });
    return gefunden.empty() ? exakt : PfadVerbinden(ordner, gefunden);
}

// With "/daten/Kunden.db" on disk, "/Daten/KUNDEN.DB" is resolved part by part to "/daten" and
// then "/daten/Kunden.db". Parts found nowhere stay as written.
std::string LoesePfadAuf(std::string_view pfad)
{
    std::string p = NormalisierePfad(pfad);
    if (p.empty() || PfadExistiert(p))
        return p;
    // walk the components and look each missing one up case-insensitively
    std::string r = p[0] == '/' ? "/" : "";
    size_t i = p[0] == '/' ? 1 : 0;
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos)
            j = p.size();
        const std::string teil = p.substr(i, j - i);
        // "." serves only for the lookup while r is empty, so a relative path does not gain a "./"
        // in front.
        if (!teil.empty())
            r = FindeDatei(r.empty() ? std::string(".") : r, teil) == PfadVerbinden(r.empty() ? "." : r, teil)
                    ? PfadVerbinden(r, teil)
                    : PfadVerbinden(r, NameVon(FindeDatei(r.empty() ? std::string(".") : r, teil)));
        i = j + 1;
    }
    return r;
}

// realpath resolves links and "..", and it needs both paths to exist; otherwise the answer is
// false. The folder counts as lying in itself.
bool LiegtImOrdner(const std::string& pfad, const std::string& ordner)
{
    const CSystemPfad p(pfad), o(ordner);
    if (!p.Ok() || !o.Ok())
        return false;
    char* a = ::realpath(p.c_str(), nullptr);
    char* b = ::realpath(o.c_str(), nullptr);
    bool drin = false;
    if (a && b) {
        const std::string_view sa(a), sb(b);
        // The slash after the common beginning is needed: "/a/bc" starts with "/a/b" but does not
        // lie in it.
        drin = sa == sb || (sa.size() > sb.size() && sa.substr(0, sb.size()) == sb && (sb == "/" || sa[sb.size()] == '/'));
    }
    // realpath allocated both results with malloc; free accepts the null of a failed call.
    std::free(a);
    std::free(b);
    return drin;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare name gives "".
std::string OrdnerVon(std::string_view pfad)
{
    const size_t p = pfad.find_last_of('/');
    if (p == std::string_view::npos)
        return "";
    if (p == 0)
        return "/";
    return std::string(pfad.substr(0, p));
}

// A path ending in a slash has an empty name.
std::string NameVon(std::string_view pfad)
{
    const size_t p = pfad.find_last_of('/');
    return std::string(p == std::string_view::npos ? pfad : pfad.substr(p + 1));
}
