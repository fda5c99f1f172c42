#pragma once
// The application's profile calls as the shell uses them (routed to zelvo.ini).
#include <string>

int ProfilInt(const char* sektion, const char* key, int nStandard);
void SchreibeProfilInt(const char* sektion, const char* key, int wert);
std::string ProfilText(const char* sektion, const char* key, const std::string& standard);
void SchreibeProfilText(const char* sektion, const char* key, const std::string& wert);
