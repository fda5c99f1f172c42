#pragma once
// Single-instance guard and the names of computer and user.
// A named mutex of the original becomes an exclusive flock on a file named after the
// mutex in $XDG_RUNTIME_DIR (or /tmp); the kernel frees it when the process ends.
#include <string>
#include <string_view>

// An exclusive advisory lock on a file (an open-file-description lock, else flock), held until
// Freigeben or the end of the process: the kernel frees it however the process ends, and on a
// share the server keeps it for every computer. Closing another descriptor of the same file
// does not drop it.
class CDateiSperre
{
public:
    enum class EErgebnis {
        Gehalten,     // the lock is ours; the file is open
        Belegt,       // another live process (or open file) holds it
        KeineSperren, // the file system cannot lock (ENOLCK, EOPNOTSUPP): nothing was created
        Fehler        // the file cannot be opened for writing (errno set)
    };

    CDateiSperre() = default;
    ~CDateiSperre();
    CDateiSperre(const CDateiSperre&) = delete;
    CDateiSperre& operator=(const CDateiSperre&) = delete;

    // Opens the file (creating it when missing) and takes the lock without waiting.
    EErgebnis Sperre(const std::string& pfad);
    // The same for a file that must exist: Fehler with errno ENOENT when it does not.
    EErgebnis SperreVorhandene(const std::string& pfad);
    // Takes the lock on a file this process opened for writing (the descriptor is taken over,
    // and closed unless Gehalten) that will carry the name pfad.
    EErgebnis SperreOffene(int fd, const std::string& pfad);
    bool IstGehalten() const { return m_fd >= 0; }
    // True when Sperre created the file (it was missing).
    bool Erzeugt() const { return m_bErzeugt; }
    // The content of the held file.
    bool Lies(std::string& inhalt) const;
    // Replaces the content of the held file in place (the lock belongs to this file, so it is
    // never replaced by another) and syncs it.
    bool Schreibe(std::string_view inhalt);
    // Removes the file while the lock is still held (unless the path names another file by
    // now), then lets the lock go.
    bool LoescheUndGibFrei();
    void Freigeben();

    // Tests replace the locking call (0 or -1 with errno); nullptr returns to the real one.
    using SperrAufruf = int (*)(int fd);
    static void SetzeSperrAufruf(SperrAufruf f);

private:
    EErgebnis Halte(int fd, bool bErzeugt, bool bPruefePfad);

    int m_fd = -1;
    bool m_bErzeugt = false;
    std::string m_strPfad;
};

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

// The id of this boot of the computer (/proc/sys/kernel/random/boot_id): a process id means the
// same process only within one boot. Empty when it cannot be read.
std::string BootKennung();

// The computer's host name (gethostname) in Windows-1252, cut to 15 characters as the suite's
// Windows programs see it; empty when it cannot be read.
std::string GetRechnername();
// The computer name as the suite's programs use it, from the host name (UTF-8): Windows-1252, at
// most 15 characters.
std::string Rechnername(std::string_view host);
// The login name of the user of this process (password database, then $USER) in Windows-1252;
// empty when unknown.
std::string GetBenutzername();
