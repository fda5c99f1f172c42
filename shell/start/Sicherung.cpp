#include "shell/start/Sicherung.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/ZeilenDatei.h"

#include <cstdio>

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

namespace
{
// Moves generation von to the name nach. The file first gets nach's name as a second name
// (a new name renamed over nach), so both names hold a whole generation at every moment; where
// the file system has no links it is renamed, and a kill leaves a gap for the next run to fill.
bool Verschiebe(const std::string& von, const std::string& nach)
{
    if (IstDieselbeDatei(von, nach))
        return true; // an interrupted move got this far already
    std::string tmp;
    if (VerknuepfeAlsTempDatei(von, nach, tmp)) {
        if (BenenneUm(tmp, nach))
            return true;
        LoescheDatei(tmp);
        return false;
    }
    return BenenneUm(von, nach);
}

// The generation the rotation moves up to: the first that is missing or still the same file as
// the one below it (both left by an interrupted rotation), else the oldest, which then goes.
// Only the generations below it move, so a gap is filled and never handed on upwards.
int ErsteFreieGeneration(const std::string& pfad)
{
    if (!DateiExistiert(SicherungsName(pfad, 1)))
        return 1;
    for (int n = 2; n < 10; ++n) {
        const std::string name = SicherungsName(pfad, n);
        if (!DateiExistiert(name) || IstDieselbeDatei(name, SicherungsName(pfad, n - 1)))
            return n;
    }
    return 10;
}
} // namespace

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
    // move keeps both names filled: a kill at any point leaves every name holding a whole
    // former data.db, and the next run fills what an interrupted one left double or missing.
    // a name that is no file (a folder, say) cannot take a generation: nothing moves then
    for (int n = 1; n <= 10; ++n)
        if (PfadExistiert(SicherungsName(pfad, n)) && !DateiExistiert(SicherungsName(pfad, n)))
            return ESicherung::Fehlgeschlagen;
    CAtomareDatei neu(erste);
    if (!KopiereInTempDatei(pfad, neu, true))
        return ESicherung::Fehlgeschlagen;
    for (int n = ErsteFreieGeneration(pfad) - 1; n >= 1; --n) {
        // a move that fails ends the rotation: moving the younger ones on would overwrite it
        if (!Verschiebe(SicherungsName(pfad, n), SicherungsName(pfad, n + 1)))
            return ESicherung::Fehlgeschlagen;
    }
    return neu.Ersetze() ? ESicherung::Angelegt : ESicherung::Fehlgeschlagen;
}

std::string BewahreBeschaedigteDateiAuf(const std::string& pfad, std::time_t jetzt)
{
    const std::string ordner = OrdnerVon(pfad);
    const std::string muster = NameVon(pfad) + ".defekt-*";
    for (const std::string& name : DateienImOrdner(ordner, muster)) {
        const std::string kopie = PfadVerbinden(ordner, name);
        if (DateienGleich(pfad, kopie))
            return kopie;
    }
    const std::string basis = pfad + ".defekt-" + FormatZeit(jetzt, "%Y%m%d-%H%M%S");
    for (int n = 1; n < 100; ++n) {
        const std::string ziel = n == 1 ? basis : basis + "-" + std::to_string(n);
        if (PfadExistiert(ziel))
            continue;
        CAtomareDatei kopie(ziel);
        kopie.ErsetzeNicht(); // a file of that name made meanwhile stays
        if (!KopiereInTempDatei(pfad, kopie, true))
            return {};
        if (kopie.Ersetze())
            return ziel;
        if (!PfadExistiert(ziel))
            return {};
    }
    return {};
}
