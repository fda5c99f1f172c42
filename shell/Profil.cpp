#include "shell/Profil.h"

// TODO(settings): route through the application's profile functions once they exist.
int ProfilInt(const char*, const char*, int nStandard) { return nStandard; }
void SchreibeProfilInt(const char*, const char*, int) {}
std::string ProfilText(const char*, const char*, const std::string& standard) { return standard; }
void SchreibeProfilText(const char*, const char*, const std::string&) {}
