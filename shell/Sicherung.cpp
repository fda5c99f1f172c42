#include "shell/Sicherung.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"

#include <cstdio>
#include <fstream>
#include <vector>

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
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    if (!fa || !fb)
        return false;
    std::vector<char> pa(1 << 16), pb(1 << 16);
    while (fa && fb) {
        fa.read(pa.data(), std::streamsize(pa.size()));
        fb.read(pb.data(), std::streamsize(pb.size()));
        const std::streamsize na = fa.gcount();
        if (na != fb.gcount() || !std::equal(pa.begin(), pa.begin() + na, pb.begin()))
            return false;
        if (na == 0)
            break;
    }
    return fa.eof() && fb.eof();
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
            KopiereDatei(von, SicherungsName(pfad, n + 1));
    }
    return KopiereDatei(pfad, erste) ? ESicherung::Angelegt : ESicherung::Fehlgeschlagen;
}
