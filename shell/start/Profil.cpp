/*
 * Forwards profile reads and writes to the application object, which is looked up anew on each
 * call, so nothing is cached here.
 */
#include "shell/start/Profil.h"

#include "records/ZelvoApp.h"

// Without an application object there is no profile: reads give the default.
int ProfilInt(const char* sektion, const char* key, int nStandard)
{
    return ZelvoApp() ? ZelvoApp()->GetProfileInt(sektion, key, nStandard) : nStandard;
}

void SchreibeProfilInt(const char* sektion, const char* key, int wert)
{
    // Without the application object the value is dropped silently; the caller gets no sign that
    // nothing was stored.
    if (ZelvoApp())
        ZelvoApp()->WriteProfileInt(sektion, key, wert);
}

std::string ProfilText(const char* sektion, const char* key, const std::string& standard)
{
    return ZelvoApp() ? ZelvoApp()->GetProfileString(sektion, key, standard) : standard;
}

void SchreibeProfilText(const char* sektion, const char* key, const std::string& wert)
{
    if (ZelvoApp())
        ZelvoApp()->WriteProfileString(sektion, key, wert);
}
