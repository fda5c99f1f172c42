#include "shell/start/Instanzschutz.h"

#include "platform/Datei.h"
#include "platform/Instanz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr size_t kPuffer = 260; // room of the name including its end

// Held until the process ends; the kernel frees it however the process ends.
CBenannterMutex g_mutex;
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
    std::string text;
    if (!LeseDatei("/proc/self/sessionid", text))
        return false;
    char* ende = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &ende, 10);
    const bool ok = ende != text.c_str() && v != 0xFFFFFFFFull;
    if (ok)
        id = v;
    return ok;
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
        const std::string benutzer = GetBenutzername().substr(0, 63);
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
    g_bMutexErzeugt = true;
    // a lock file of another user that cannot be opened counts as taken, as access denied did
    if (!g_mutex.Erzeuge(ErzeugeMutexName(key, flags)))
        return true;
    return false;
}
