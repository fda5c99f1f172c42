#pragma once
// What start-up asks of the machine and the session: computer and user name, the
// program's call, the time text of the lock file, the Shift key and the single-instance
// guard. The running program uses the real one; a test installs its own.
#include <ctime>
#include <string>

class CStartUmgebung
{
public:
    virtual ~CStartUmgebung() = default;
    // Computer name (at most 15 characters); false when it cannot be read.
    virtual bool LeseComputername(std::string& name);
    // Login name of the user; false when it cannot be read.
    virtual bool LeseBenutzername(std::string& name);
    // The program path exactly as the process received it as its first argument.
    virtual std::string Programmaufruf();
    // Local date and time in the user's locale format (date, blank, time).
    virtual std::string ZeitText(std::time_t t);
    // Shift held down right now (false where the platform cannot tell).
    virtual bool IstUmschalttasteGedrueckt();
    // The single-instance guard of the main program: true when another instance runs
    // in the same session.
    virtual bool LaeuftBereits();
};

// The environment in force (the real one unless a test installed another).
CStartUmgebung& StartUmgebung();
// Installs another environment (not owned); nullptr returns to the real one.
void SetzeStartUmgebung(CStartUmgebung* p);
// main() hands over argv[0] as it came (in the file system's encoding).
void SetzeProgrammaufruf(const std::string& aufruf);
