/*
 * Takes exclusive kernel locks on files, so that programs can tell whether another one is running,
 * and reads the names of boot, computer and user. The three locking calls of CDateiSperre release
 * any earlier lock, obtain a descriptor and end in Halte, which stores it in m_fd once the lock is
 * ours; reading, writing and deleting depend on that. CBenannterMutex uses a plain flock and
 * leaves its file behind on release. Both classes unlock by closing the descriptor.
 */
#include "platform/Instanz.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Pfad.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
CDateiSperre::SperrAufruf g_pSperrAufruf = nullptr;

int SperreDeskriptor(int fd)
{
    if (g_pSperrAufruf)
        return g_pSperrAufruf(fd);
    // The empty braces zero the other fields: l_start and l_len of 0 cover the whole file however
    // far it grows, and the kernel refuses an open-file-description lock unless l_pid is 0.
    struct flock fl {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, F_OFD_SETLK, &fl);
    } while (r != 0 && errno == EINTR);
    if (r != 0 && errno == EINVAL) // a kernel without open-file-description locks
        do {
            r = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
    return r;
}

// Compares device and inode, because a name can pass to a new file while fd still refers to the
// old one. A path that is gone counts as different.
bool GleicheDatei(int fd, const std::string& pfad)
{
    struct stat a = {};
    struct stat b = {};
    const CSystemPfad p(pfad);
    return ::fstat(fd, &a) == 0 && p.Ok() && ::stat(p.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

void CDateiSperre::SetzeSperrAufruf(SperrAufruf f)
{
    g_pSperrAufruf = f;
}

CDateiSperre::~CDateiSperre()
{
    Freigeben();
}

// Takes over fd: kept in m_fd on Gehalten, closed on every other result. errno is saved around the
// clean-up, because Sperre decides from it whether to try again.
CDateiSperre::EErgebnis CDateiSperre::Halte(int fd, bool bErzeugt, bool bPruefePfad)
{
    if (SperreDeskriptor(fd) != 0) {
        const int e = errno;
        const bool bBelegt = e == EWOULDBLOCK || e == EAGAIN || e == EACCES;
        // the caller goes on without a lock: leave the folder as it was; a file someone
        // locked right after we made it is theirs now
        if (bErzeugt && !bBelegt)
            LoescheDatei(m_strPfad);
        ::close(fd);
        errno = e;
        if (bBelegt)
            return EErgebnis::Belegt;
        if (e == ENOLCK || e == EOPNOTSUPP || e == ENOTSUP || e == ENOSYS)
            return EErgebnis::KeineSperren;
        return EErgebnis::Fehler;
    }
    // This check counts only with the lock in hand: had the last holder deleted the file just
    // before, we would lock a nameless file while the next program locks a new one.
    if (bPruefePfad && !GleicheDatei(fd, m_strPfad)) {
        ::close(fd);
        errno = ENOENT; // its last holder removed it meanwhile
        return EErgebnis::Fehler;
    }
    m_fd = fd;
    m_bErzeugt = bErzeugt;
    return EErgebnis::Gehalten;
}

CDateiSperre::EErgebnis CDateiSperre::Sperre(const std::string& pfad)
{
    Freigeben();
    m_strPfad = pfad;
    // a file that its last holder removes between our open and our lock is opened again
    for (int versuch = 0; versuch < 5; ++versuch) {
        bool bErzeugt = true;
        // O_EXCL creates the file and tells whether it was missing in one step. After EEXIST a
        // plain open follows; if the file has vanished by then, the next round creates it.
        int fd = OeffneDatei(pfad, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (fd < 0 && errno == EEXIST) {
            bErzeugt = false;
            fd = OeffneDatei(pfad, O_RDWR);
            if (fd < 0 && errno == ENOENT)
                continue;
        }
        if (fd < 0)
            return EErgebnis::Fehler;
        const EErgebnis e = Halte(fd, bErzeugt, true);
        if (e != EErgebnis::Fehler || errno != ENOENT)
            return e;
    }
    errno = EAGAIN;
    return EErgebnis::Fehler;
}

CDateiSperre::EErgebnis CDateiSperre::SperreVorhandene(const std::string& pfad)
{
    Freigeben();
    m_strPfad = pfad;
    const int fd = OeffneDatei(pfad, O_RDWR);
    return fd < 0 ? EErgebnis::Fehler : Halte(fd, false, true);
}

CDateiSperre::EErgebnis CDateiSperre::SperreOffene(int fd, const std::string& pfad)
{
    Freigeben();
    m_strPfad = pfad;
    return Halte(fd, false, false);
}

bool CDateiSperre::Lies(std::string& inhalt) const
{
    inhalt.clear();
    if (m_fd < 0)
        return false;
    char puffer[4096];
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(m_fd, puffer, sizeof puffer, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        inhalt.append(puffer, size_t(n));
        pos += n;
    }
}

bool CDateiSperre::Schreibe(std::string_view inhalt)
{
    // Truncating does not move the file offset: after writing 10 bytes it stands at 10, and
    // without the seek the next content would start behind ten zero bytes.
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        return false;
    return SchreibeAlles(m_fd, inhalt.data(), inhalt.size()) && ::fsync(m_fd) == 0;
}

bool CDateiSperre::LoescheUndGibFrei()
{
    // the file may have been replaced by someone else's since: only ours goes
    const bool ok = m_fd >= 0 && GleicheDatei(m_fd, m_strPfad) && LoescheDatei(m_strPfad);
    Freigeben();
    return ok;
}

void CDateiSperre::Freigeben()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing the only descriptor of the open file drops the lock
        m_fd = -1;
    }
    m_bErzeugt = false;
}

CBenannterMutex::~CBenannterMutex()
{
    Freigeben();
}

std::string CBenannterMutex::Pfad(const std::string& name)
{
    std::string ordner = "/tmp";
    if (const std::string r = UmgebungsPfad("XDG_RUNTIME_DIR"); !r.empty() && r[0] == '/' && OrdnerExistiert(r))
        ordner = r;
    std::string datei;
    // A separator would lead into another folder and a NUL has no file system form: "Global\App"
    // becomes "Global_App.mutex".
    for (char c : name)
        datei.push_back((c == '/' || c == '\\' || c == '\0') ? '_' : c);
    if (datei.empty() || datei == "." || datei == "..")
        datei = "_" + datei;
    return PfadVerbinden(ordner, datei + ".mutex");
}

bool CBenannterMutex::Erzeuge(const std::string& name)
{
    Freigeben();
    m_bBereitsVorhanden = false;
    const std::string pfad = Pfad(name);
    // flock needs no write access, so a descriptor opened for reading is enough.
    int fd = OeffneDatei(pfad, O_RDONLY | O_CREAT, 0666);
    if (fd < 0)
        fd = OeffneDatei(pfad, O_RDONLY); // someone else's file in a sticky folder
    if (fd < 0)
        return false;
    int r;
    do {
        r = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r != 0) {
        m_bBereitsVorhanden = errno == EWOULDBLOCK;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void CBenannterMutex::Freigeben()
{
    if (m_fd >= 0) {
        ::close(m_fd); // closing drops the lock
        m_fd = -1;
    }
}

std::string BootKennung()
{
    std::string kennung;
    if (!LeseDatei("/proc/sys/kernel/random/boot_id", kennung))
        return {};
    return AnsiTrim(kennung);
}

std::string GetRechnername()
{
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return Rechnername(buf);
}

// Converted before the cut: a Windows-1252 character is one byte, whereas 15 bytes of UTF-8 could
// end inside an umlaut.
std::string Rechnername(std::string_view host)
{
    // the suite's Windows programs read it into a buffer of 16: at most 15 characters, wherever
    // it is stored or compared
    return Utf8ZuAnsi(host).substr(0, 15);
}

std::string GetBenutzername()
{
    std::string name;
    long n = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no limit, hence the 16384. pw_name points into this buffer,
    // so the name is copied while the buffer lives.
    std::string puffer(size_t(n > 0 ? n : 16384), '\0');
    passwd pw{};
    passwd* p = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, puffer.data(), puffer.size(), &p) == 0 && p && p->pw_name)
        name = p->pw_name;
    if (name.empty())
        if (const char* u = std::getenv("USER"))
            name = u;
    return Utf8ZuAnsi(name);
}
