#pragma once
// Small services many parts share: starting the suite's separate programs, the program
// folder, time stamps, the computer name, a date reformat and the one-line text form of a
// string map. The sieve-program refusal and the please-wait window are members of the
// application object (CZelvoApp::CheckSiebprogrammAktiv, CZelvoApp::ShowMomentBitte).
#include <map>
#include <string>
#include <vector>

// Folder of the program file, without trailing slash; false when it cannot be read (the
// text is then untouched). Serves both names the program uses for it.
bool GetProgrammOrdner(std::string& ordner);
inline bool GetModulPfad(std::string& ordner)
{
    return GetProgrammOrdner(ordner);
}
// The same folder with a trailing slash ("" when unknown).
std::string GetModulOrdner();
// Tests: pretend the program lies in this folder ("" returns to the real one).
void SetzeProgrammOrdner(const std::string& ordner);

// Starts a program without waiting; the argument text is split like a Windows command line
// (blanks, double quotes). A stored Windows path is resolved, and "name.exe" falls back to
// "name". True when the program runs; no message.
bool StarteProzess(const std::string& programm, const std::string& argumente);
bool StarteProzess(const std::string& programm, const std::vector<std::string>& argumente);
// Opens a file as the desktop would: an executable runs with the parameters, any other file
// or URL opens in its associated program. On failure shows "Externes Programm konnte nicht
// gestartet werden.\nFehler-Nummer: <errno>" (text 5149) and returns false.
bool StarteProgramm(const std::string& datei, const std::string& parameter);
// Starts a program of the suite: it lies in the program folder beside this one (its Windows
// name "name.exe", or "name"); the file, when one is given, is its argument in double quotes.
// A failed start shows StarteProgramm's message unless bStill. True when it runs.
bool StarteSuitenProgramm(const std::string& name, const std::string& datei = {}, bool bStill = false);

// Local time as "%y%m%d%H%M%S".
std::string GetZeitstempel();
// The computer's name, "" when it cannot be read.
std::string GetComputername();
// "20240315" -> "2024-03-15"; texts of another length come back unchanged.
std::string FormatDatumISO(const std::string& datum);

// One line: key "°" value entries separated by "€" (a "°" or "€" inside becomes a blank).
std::string MapZuText(const std::map<std::string, std::string>& map);
// Fills the map from that form, up to the first empty entry; entries without "°" are skipped.
void TextZuMap(const std::string& text, std::map<std::string, std::string>& map);
