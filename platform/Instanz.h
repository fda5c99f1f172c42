#pragma once
// Single-instance guard and the names of computer and user.
// A named mutex of the original becomes an exclusive flock on a file named after the
// mutex in $XDG_RUNTIME_DIR (or /tmp); the kernel frees it when the process ends.
#include <string>

class CBenannterMutex
{
public:
    CBenannterMutex() = default;
    ~CBenannterMutex();
    CBenannterMutex(const CBenannterMutex&) = delete;
    CBenannterMutex& operator=(const CBenannterMutex&) = delete;

    // Takes the mutex of that name. True when this object now holds it; false when another
    // holder has it (BereitsVorhanden() is then true) or the lock file cannot be opened.
    bool Erzeuge(const std::string& name);
    bool BereitsVorhanden() const { return m_bBereitsVorhanden; }
    bool IstGehalten() const { return m_fd >= 0; }
    void Freigeben();
    // The lock file that stands for the mutex name.
    static std::string Pfad(const std::string& name);

private:
    int m_fd = -1;
    bool m_bBereitsVorhanden = false;
};

// The computer's host name (gethostname) in Windows-1252, cut to 15 characters as the suite's
// Windows programs see it; empty when it cannot be read.
std::string GetRechnername();
// The login name of the user of this process (password database, then $USER) in Windows-1252;
// empty when unknown.
std::string GetBenutzername();
