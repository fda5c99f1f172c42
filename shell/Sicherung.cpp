#include "shell/Sicherung.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

std::string SicherungsName(const std::string& pfad, int n)
{
    char endung[8];
    std::snprintf(endung, sizeof endung, ".%02d", n);
    return pfad + endung;
}

namespace
{
// Copies the file over the target in the kernel where the file system allows it (else through
// a buffer) and keeps its times, as CopyFile does; data.db has tens of megabytes, which need not
// pass through the program's memory.
bool KopiereGeneration(const std::string& von, const std::string& nach)
{
    const int fdVon = OeffneDatei(von, O_RDONLY);
    if (fdVon < 0)
        return false;
    struct stat st {
    };
    const int fdNach = ::fstat(fdVon, &st) == 0 && S_ISREG(st.st_mode)
                           ? OeffneDatei(nach, O_WRONLY | O_CREAT | O_TRUNC, 0644)
                           : -1;
    if (fdNach < 0) {
        ::close(fdVon);
        return false;
    }
    bool ok = true;
    bool bImKern = true;
    while (bImKern) {
        const ssize_t n = ::copy_file_range(fdVon, nullptr, fdNach, nullptr, size_t(1) << 24, 0);
        if (n > 0)
            continue;
        if (n == 0)
            break;
        if (errno == EINTR)
            continue;
        ok = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
        bImKern = false;
    }
    if (ok && !bImKern) {
        // both file offsets stand where the kernel stopped, so the buffer goes on from there
        std::vector<char> puffer(size_t(1) << 20);
        for (;;) {
            const ssize_t n = ::read(fdVon, puffer.data(), puffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok = n == 0;
                break;
            }
            for (ssize_t k = 0; k < n && ok;) {
                const ssize_t w = ::write(fdNach, puffer.data() + k, size_t(n - k));
                if (w < 0 && errno == EINTR)
                    continue;
                ok = w > 0;
                k += w > 0 ? w : 0;
            }
            if (!ok)
                break;
        }
    }
    ok = ::close(fdNach) == 0 && ok;
    ::close(fdVon);
    if (ok)
        SetzeDateiZeit(nach, st.st_mtime);
    return ok;
}
} // namespace

bool DateienGleich(const std::string& a, const std::string& b)
{
    const long long nA = DateiGroesse(a);
    if (nA < 0 || nA != DateiGroesse(b))
        return false;
    return DateiInhalteGleich(a, b);
}

ESicherung LegeSicherungAn(const std::string& pfad)
{
    const std::string erste = SicherungsName(pfad, 1);
    if (DateiExistiert(erste)) {
        // one generation per day of the last change
        if (FormatZeit(DateiZeit(pfad), "%Y%m%d") == FormatZeit(Uhr().Jetzt(), "%Y%m%d"))
            return ESicherung::Keine;
        // nothing changed since the last generation: keep the older ones
        if (DateienGleich(pfad, erste))
            return ESicherung::Keine;
    }
    for (int n = 9; n >= 1; --n) {
        const std::string von = SicherungsName(pfad, n);
        // moving gives the same generations as copying, without rewriting every file
        if (DateiExistiert(von) && !BenenneUm(von, SicherungsName(pfad, n + 1)))
            KopiereGeneration(von, SicherungsName(pfad, n + 1));
    }
    return KopiereGeneration(pfad, erste) ? ESicherung::Angelegt : ESicherung::Fehlgeschlagen;
}
