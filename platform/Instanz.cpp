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
#include <unistd.h>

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

std::string GetRechnername()
{
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0)
        return {};
    // the suite's Windows programs read it into a buffer of 16: at most 15 characters, wherever
    // it is stored or compared
    return Utf8ZuAnsi(buf).substr(0, 15);
}

std::string GetBenutzername()
{
    std::string name;
    long n = ::sysconf(_SC_GETPW_R_SIZE_MAX);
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
