/*
 * Turns the lines of the customer file into id and name pairs and back. Both readers share
 * LeseEintraege, which hands each entry to a callback, and both writers end in KundenDateiText,
 * which runs each field through BereinigeKundenText so that the reader finds its delimiters again.
 * New ids come from a clock value and are tested through the caller's callback; sorting looks at
 * the names alone.
 */
#include "records/Kunden.h"

#include "platform/AnsiSortierung.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"

namespace
{

// Marker lines; a customer line begins with '~', so a name holding a marker text is never
// taken for one.
bool IstMarke(const std::string& zeile, const char* marke)
{
    return !zeile.empty() && zeile[0] != '~' && zeile.find(marke) != std::string::npos;
}

// Lines before the start marker are ignored and entries with an empty id are dropped. A file
// without a start marker therefore still returns true, with no entry reported.
template <class F> bool LeseEintraege(const std::string& pfad, F eintrag)
{
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return false;
    bool bDaten = false;
    for (const std::string& zeile : ZerlegeZeilen(inhalt)) {
        if (!bDaten) {
            bDaten = IstMarke(zeile, "DATA_START");
            continue;
        }
        if (IstMarke(zeile, "DATA_STOP"))
            break;
        std::string id = StrGetGeklammert(zeile, "~", "$", 0);
        if (!id.empty())
            eintrag(std::move(id), StrGetGeklammert(zeile, "~", "$", 1));
    }
    return true;
}

} // namespace

std::string KundenDateiPfad()
{
    return LoesePfadAuf(PfadVerbinden(Einstellungen().m_strDatenpfad, "kunden.dat"));
}

bool LeseKundenDatei(const std::string& pfad, std::vector<SKunde>& kunden)
{
    kunden.clear();
    return LeseEintraege(pfad, [&](std::string id, std::string name) {
        kunden.push_back({std::move(id), std::move(name)});
    });
}

bool LeseKundenDatei(const std::string& pfad, std::map<std::string, std::string>& mapKunden)
{
    // A repeated id takes the name of its last line.
    return LeseEintraege(pfad, [&](std::string id, std::string name) { mapKunden[id] = std::move(name); });
}

// Line breaks become blanks because an entry must stay on one line; "\r\n" gives two blanks.
std::string BereinigeKundenText(const std::string& text)
{
    std::string r = text;
    for (char& c : r) {
        if (c == '~' || c == '$')
            c = '#';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return r;
}

std::string KundenDateiText(const std::vector<SKunde>& kunden)
{
    std::string r = "VERSION=001\r\nDATA_START\r\n";
    for (const SKunde& k : kunden) {
        if (!k.strID.empty())
            r += "~" + BereinigeKundenText(k.strID) + "$~" + BereinigeKundenText(k.strName) + "$\r\n";
    }
    r += "DATA_STOP\r\n";
    return r;
}

bool SchreibeKundenDatei(const std::string& pfad, const std::vector<SKunde>& kunden)
{
    const std::string text = KundenDateiText(kunden);
    // Every start writes the file again; when it holds these bytes already, writing and
    // syncing it (perhaps on a network share) would change nothing.
    std::string alt;
    if (LeseDatei(pfad, alt) && alt == text)
        return true;
    return SchreibeDateiAtomar(pfad, text);
}

// The customers go out in ascending id order, the order of the map.
bool SchreibeKundenDatei(const std::string& pfad, const std::map<std::string, std::string>& mapKunden)
{
    std::vector<SKunde> kunden;
    kunden.reserve(mapKunden.size());
    for (const auto& [id, name] : mapKunden)
        kunden.push_back({id, name});
    return SchreibeKundenDatei(pfad, kunden);
}

std::string NeueKundenID(std::time_t t, const std::string& betreiberNr, const std::string& werkNr,
                         const std::function<bool(const std::string&)>& istVergeben)
{
    // Raising t itself lets the calendar carry: a taken stamp ending in 235959 is followed by
    // 000000 of the next day.
    for (;; ++t) {
        const std::string id = FormatZeit(t, "%y%m%d%H%M%S") + "-" + betreiberNr + "-" + werkNr;
        if (!istVergeben || !istVergeben(id))
            return id;
    }
}

void SortiereKundenDeutsch(std::vector<SKunde>& kunden)
{
    // These are views into kunden, so namen must not be read once the loop below moves the records
    // out.
    std::vector<std::string_view> namen;
    namen.reserve(kunden.size());
    for (const SKunde& k : kunden)
        namen.push_back(k.strName);
    std::vector<SKunde> sortiert;
    sortiert.reserve(kunden.size());
    for (size_t i : DeutscheReihenfolge(namen))
        sortiert.push_back(std::move(kunden[i]));
    kunden = std::move(sortiert);
}
