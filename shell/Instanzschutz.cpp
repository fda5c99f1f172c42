#include "shell/Instanzschutz.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr size_t kPuffer = 260; // room of the name including its end

bool g_bMutexErzeugt = false;

std::string LeseUmgebung(const char* name)
{
    const char* w = std::getenv(name);
    return w ? std::string(w) : std::string();
}

void HaengeAn(std::string& puffer, const std::string& teil)
{
    const size_t frei = kPuffer - 1 - std::min(puffer.size(), kPuffer - 1);
    puffer += teil.substr(0, frei);
}

// Audit login session of the process; false when the kernel does not keep one.
bool LeseSitzung(unsigned long long& id)
{
    FILE* f = std::fopen("/proc/self/sessionid", "r");
    if (!f)
        return false;
    unsigned long long v = 0;
    const bool ok = std::fscanf(f, "%llu", &v) == 1 && v != 0xFFFFFFFFull;
    std::fclose(f);
    if (ok)
        id = v;
    return ok;
}

// The named mutex of the original is an exclusive flock on a file named after it; the
// kernel releases it when the process ends, however it ends.
// Returns whether a handle was obtained; bSchonDa tells that another process holds it.
// TODO(settings): replace by the layer's named-mutex function once it is there.
bool NimmBenanntenMutex(const std::string& name, bool& bSchonDa)
{
    std::string ordner = LeseUmgebung("XDG_RUNTIME_DIR");
    if (ordner.empty())
        ordner = "/tmp";
    std::string datei;
    for (char c : name)
        datei += (c == '/' || c == '\0') ? '_' : c;
    const std::string pfad = ordner + "/" + datei + ".lock";
    const int fd = ::open(pfad.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        bSchonDa = errno == EACCES; // someone else's file: as ERROR_ACCESS_DENIED
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        bSchonDa = true;
        ::close(fd);
        return true;
    }
    bSchonDa = false;
    return true; // fd stays open until the process ends
}
} // namespace

std::string DesktopName()
{
    for (const char* v : {"WAYLAND_DISPLAY", "DISPLAY", "XDG_SESSION_ID"}) {
        const std::string w = LeseUmgebung(v);
        if (!w.empty())
            return w;
    }
    return {};
}

std::string ErzeugeMutexName(const std::string& key, int flags)
{
    std::string puffer = key.substr(0, kPuffer - 1);
    if (flags & MUTEX_DESKTOP) {
        const std::string desktop = DesktopName();
        HaengeAn(puffer, "-" + (desktop.empty() ? std::string("Win9x") : desktop));
    }
    unsigned long long sitzung = 0;
    if ((flags & MUTEX_SITZUNG) && kPuffer - puffer.size() > 9 && LeseSitzung(sitzung)) {
        char text[32];
        std::snprintf(text, sizeof text, "-%08x%08x", unsigned(sitzung >> 32), unsigned(sitzung & 0xFFFFFFFFu));
        HaengeAn(puffer, text);
    }
    if (flags & MUTEX_BENUTZER) {
        std::string benutzer;
        if (const passwd* pw = ::getpwuid(::getuid()))
            benutzer = std::string(pw->pw_name).substr(0, 63);
        const std::string domaene = LeseUmgebung("USERDOMAIN").substr(0, 63);
        if (!benutzer.empty() && puffer.size() + domaene.size() + benutzer.size() + 3 <= kPuffer - 1)
            puffer += "-" + domaene + "-" + benutzer;
    }
    return puffer;
}

bool PruefeLaeuftBereits(const std::string& key, int flags)
{
    if (g_bMutexErzeugt)
        return false;
    bool bSchonDa = false;
    g_bMutexErzeugt = NimmBenanntenMutex(ErzeugeMutexName(key, flags), bSchonDa);
    return bSchonDa;
}
