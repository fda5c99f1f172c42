/*
 * Reads text line by line through one reused buffer and writes files by way of a temporary file
 * that is renamed into place. The reader hands out views into its buffer and copies only a line
 * that crosses a buffer end. The writer goes through Schreibe or KopiereVon, then Fertig, then
 * Ersetze; the first write error sticks and makes the later steps fail. Its destructor removes a
 * temporary file that was not put in place.
 */
#include "platform/ZeilenDatei.h"

#include "platform/Datei.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

constexpr size_t PUFFER_GROESSE = size_t(1) << 18;
constexpr size_t ANSTOSS_GROESSE = size_t(1) << 22;

} // namespace

CZeilenLeser::CZeilenLeser(std::string_view inhalt) : m_pDaten(inhalt.data()), m_nEnde(inhalt.size()), m_bEnde(true) {}

CZeilenLeser::CZeilenLeser(const std::string& pfad)
{
    m_fd = OeffneDatei(pfad, O_RDONLY);
    struct stat st {
    };
    // A directory can be opened read-only too, so it is turned away here and not at the first
    // read.
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        m_bFehler = true;
        m_bEnde = true;
        return;
    }
    // no bigger than the file: a small file is not worth zeroing a quarter megabyte
    m_aPuffer.resize(std::clamp(size_t(std::max<off_t>(st.st_size, 0)) + 1, size_t(4096), PUFFER_GROESSE));
}

CZeilenLeser::~CZeilenLeser()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CZeilenLeser::Fuellen()
{
    // Contents in memory start with m_bEnde set, so they never reach the read below.
    if (m_bEnde)
        return false;
    for (;;) {
        const ssize_t n = ::read(m_fd, m_aPuffer.data(), m_aPuffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_bFehler = n < 0;
            m_bEnde = true;
            return false;
        }
        // The new block overwrites the old one, which is why Naechste first saves an unfinished
        // line in m_strRest.
        m_pDaten = m_aPuffer.data();
        m_nPos = 0;
        m_nEnde = size_t(n);
        return true;
    }
}

bool CZeilenLeser::Naechste(std::string_view& zeile)
{
    // The last line returned was a view of m_strRest, so the text could not be cleared until this
    // call.
    if (m_bRestGeliefert) {
        m_strRest.clear();
        m_bRestGeliefert = false;
    }
    for (;;) {
        if (m_nPos < m_nEnde) {
            const char* anfang = m_pDaten + m_nPos;
            const size_t n = m_nEnde - m_nPos;
            const char* nl = static_cast<const char*>(std::memchr(anfang, '\n', n));
            if (nl) {
                const size_t laenge = size_t(nl - anfang);
                m_nPos += laenge + 1;
                // With nothing carried over, the line needs no copy. Otherwise the pieces are
                // joined: a read ending in "ab" followed by one starting with "c\n" gives "abc".
                if (m_strRest.empty()) {
                    zeile = std::string_view(anfang, laenge);
                } else {
                    m_strRest.append(anfang, laenge);
                    zeile = m_strRest;
                    m_bRestGeliefert = true;
                }
                // Tested on the joined line, so a CR LF split between two reads is recognised as
                // well.
                if (!zeile.empty() && zeile.back() == '\r')
                    zeile.remove_suffix(1);
                return true;
            }
            m_strRest.append(anfang, n);
            m_nPos = m_nEnde;
        }
        // A started line is also delivered after a read error; Fehler() then tells it from a true
        // last line.
        if (!Fuellen()) {
            if (m_strRest.empty())
                return false;
            zeile = m_strRest; // last line without line end
            m_bRestGeliefert = true;
            if (zeile.back() == '\r')
                zeile.remove_suffix(1);
            return true;
        }
    }
}

CAtomareDatei::CAtomareDatei(const std::string& pfad) : m_strPfad(pfad)
{
    m_fd = ErzeugeTempDatei(pfad, m_strTmp);
}

CAtomareDatei::~CAtomareDatei()
{
    Verwerfe();
}

void CAtomareDatei::Verwerfe()
{
    // Does nothing once Ersetze has succeeded or Fertig has failed, so the destructor can call it
    // in any state.
    if (m_fd < 0 && !m_bFertig)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    LoescheDatei(m_strTmp);
    m_fd = -1;
    m_bFertig = false;
}

bool CAtomareDatei::Schreibe(std::string_view daten)
{
    if (m_fd < 0 || !m_bOk)
        return false;
    m_bOk = SchreibeAlles(m_fd, daten.data(), daten.size());
    m_nGeschrieben += daten.size();
    // Large files: the disk starts writing what is there while the rest is being made, so the
    // sync at the end waits only for the last part.
    if (m_bOk && m_nGeschrieben - m_nAngestossen >= ANSTOSS_GROESSE) {
        ::sync_file_range(m_fd, off_t(m_nAngestossen), off_t(m_nGeschrieben - m_nAngestossen), SYNC_FILE_RANGE_WRITE);
        m_nAngestossen = m_nGeschrieben;
    }
    return m_bOk;
}

bool CAtomareDatei::KopiereVon(int fdQuelle)
{
    if (m_fd < 0 || !m_bOk)
        return false;
    // in the kernel where the file system allows it, else through a buffer
    for (;;) {
        // The null offsets make the kernel move both file positions, so the buffered loop below
        // can carry on where this one stopped.
        const ssize_t n = ::copy_file_range(fdQuelle, nullptr, m_fd, nullptr, size_t(1) << 22, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        // These errors mean that this way of copying is not available here; others, such as a full
        // disk, would hit the buffered copy too and end the job.
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) {
            m_bOk = false;
            return false;
        }
        break;
    }
    std::vector<char> puffer(PUFFER_GROESSE);
    for (;;) {
        const ssize_t n = ::read(fdQuelle, puffer.data(), puffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_bOk = false;
            return false;
        }
        if (n == 0)
            return true;
        if (!Schreibe(std::string_view(puffer.data(), size_t(n))))
            return false;
    }
}

bool CAtomareDatei::Schliesse(bool bOrdnerSyncen)
{
    return Fertig() && Ersetze(bOrdnerSyncen);
}

bool CAtomareDatei::Fertig()
{
    if (m_fd < 0)
        return false;
    // The data must be on disk before the rename, or a crash could leave the target name on an
    // incomplete file.
    bool ok = m_bOk && ::fsync(m_fd) == 0;
    // close stands first in the expression so that the descriptor is released even when the sync
    // failed.
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    m_bFertig = ok;
    if (!ok)
        LoescheDatei(m_strTmp);
    return ok;
}

bool CAtomareDatei::Ersetze(bool bOrdnerSyncen)
{
    if (!m_bFertig)
        return false;
    if (!(m_bErsetzen ? BenenneUm(m_strTmp, m_strPfad) : BenenneUmOhneErsetzen(m_strTmp, m_strPfad))) {
        Verwerfe();
        return false;
    }
    // The temporary name is gone now; clearing the flag keeps the destructor from deleting
    // anything under it.
    m_bFertig = false;
    // make the rename itself durable
    if (bOrdnerSyncen)
        SynchronisiereOrdner(OrdnerVon(m_strPfad));
    return true;
}

bool KopiereDateiAtomar(const std::string& von, const std::string& nach)
{
    CAtomareDatei ziel(nach);
    // On failure ziel goes out of scope unreplaced, and its destructor clears up the temporary
    // file.
    return KopiereInTempDatei(von, ziel, false) && ziel.Ersetze();
}

bool KopiereInTempDatei(const std::string& von, CAtomareDatei& ziel, bool bZeitBehalten)
{
    const int fd = OeffneDatei(von, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st = {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ziel.KopiereVon(fd) && ziel.Fertig();
    ::close(fd);
    // Set after Fertig, because each write would renew the modification time.
    if (ok && bZeitBehalten)
        SetzeDateiZeit(ziel.TempPfad(), st.st_mtime);
    return ok;
}
