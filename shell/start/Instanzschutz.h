#pragma once
// Guard against a second instance of the main program in the same session.
#include <string>

// Key of the main program's guard.
inline constexpr const char* kProgrammSchluessel = "pqr718tz93mb20";

// Flags of ErzeugeMutexName.
inline constexpr int MUTEX_SITZUNG = 1;  // logon session
inline constexpr int MUTEX_DESKTOP = 2;  // display or session the program runs in
inline constexpr int MUTEX_BENUTZER = 4; // domain and user

// Name of the guard: the key, then per flag the desktop, the session and the user
// (at most 259 characters).
std::string ErzeugeMutexName(const std::string& key, int flags);
// Takes the guard; true when another process holds it already. The guard stays taken
// until this process ends; a second call in the same process returns false.
bool PruefeLaeuftBereits(const std::string& key, int flags);
// Name of the display or session ("Win9x" when there is none to tell).
std::string DesktopName();
