#include "shell/Sicherung.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/ZeilenDatei.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

std::string SicherungsName(const std::string& pfad, int n)
{
    char endung[8];
    std::snprintf(endung, sizeof endung, ".%02d", n);
    return pfad + endung;
}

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
    // The new generation is complete (copied, synced) before any older one moves, and each
    // move is a rename: a crash at any point leaves every name holding a whole former data.db.
    // a name that is no file (a folder, say) cannot take a generation: nothing moves then
    for (int n = 1; n <= 10; ++n)
        if (PfadExistiert(SicherungsName(pfad, n)) && !DateiExistiert(SicherungsName(pfad, n)))
            return ESicherung::Fehlgeschlagen;
    const std::time_t zeit = DateiZeit(pfad);
    const int fd = DateiExistiert(pfad) ? OeffneDatei(pfad, O_RDONLY) : -1;
    if (fd < 0)
        return ESicherung::Fehlgeschlagen;
    CAtomareDatei neu(erste);
    const bool bKopiert = neu.IstOffen() && neu.KopiereVon(fd) && neu.Fertig();
    ::close(fd);
    if (!bKopiert)
        return ESicherung::Fehlgeschlagen;
    SetzeDateiZeit(neu.TempPfad(), zeit); // the copy keeps the time of its file, as CopyFile does
    for (int n = 9; n >= 1; --n) {
        const std::string von = SicherungsName(pfad, n);
        // a move that fails ends the rotation: moving the younger ones on would overwrite it
        if (DateiExistiert(von) && !BenenneUm(von, SicherungsName(pfad, n + 1)))
            return ESicherung::Fehlgeschlagen;
    }
    return neu.Ersetze() ? ESicherung::Angelegt : ESicherung::Fehlgeschlagen;
}
