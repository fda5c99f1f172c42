/*
 * Reads and rewrites the status of single test types in a status list held as one plain string.
 * The lookup and the change both search for the tag, which is the opening bracket, the key and the
 * colon, so a key cannot match a longer one that begins with it. A change builds a new string and
 * replaces the list at the end.
 */
#include "records/Versuchsarten.h"

namespace
{

std::string Marke(std::string_view key)
{
    std::string tag;
    tag.reserve(key.size() + 2);
    tag += '[';
    tag += key;
    tag += ':';
    return tag;
}

// End of the marker whose tag starts at p: one past its "]", or the position of the next "["
// (or the end) when the marker was never closed.
size_t MarkenEnde(const std::string& liste, size_t p, size_t tagLaenge)
{
    const size_t zu = liste.find_first_of("[]", p + tagLaenge);
    if (zu == std::string::npos)
        return liste.size();
    return liste[zu] == ']' ? zu + 1 : zu;
}

} // namespace

bool IstGelisteteVersuchsart(std::string_view key)
{
    // Starting at 2 leaves out VA_GRUND and VA_SIEBL, so those two must stay at the head of
    // g_aVersuchsarten.
    for (size_t i = 2; i < g_aVersuchsarten.size(); ++i)
        if (key == g_aVersuchsarten[i])
            return true;
    return false;
}

char GetVersuchsartStatus(const std::string& liste, std::string_view key)
{
    const std::string tag = Marke(key);
    const size_t p = liste.find(tag);
    if (p == std::string::npos)
        return 0;
    const size_t s = p + tag.size();
    return s < liste.size() ? liste[s] : 0;
}

bool SetzeVersuchsartStatus(std::string& liste, std::string_view key, std::string_view status)
{
    if (status.size() != 1)
        return false;
    const char c = status[0];
    if (c == '[' || c == ']' || c == ':' || c == '|' || c == '\r' || c == '\n' || c == '\0')
        return false;

    const std::string tag = Marke(key);
    size_t p = liste.find(tag);
    if (p == std::string::npos) {
        liste += tag;
        liste += c;
        liste += ']';
        return true;
    }
    std::string neu;
    neu.reserve(liste.size() + 2);
    neu.append(liste, 0, p);
    neu += tag;
    neu += c;
    neu += ']';
    // Setting VA_WBS to 7 in "[VA_WBS:0][VA_ORGAN:1][VA_WBS:9]" gives "[VA_WBS:7][VA_ORGAN:1]":
    // rest moves past each old marker, and the text between them is copied.
    size_t rest = MarkenEnde(liste, p, tag.size());
    // duplicated markers of the key are dropped
    while ((p = liste.find(tag, rest)) != std::string::npos) {
        neu.append(liste, rest, p - rest);
        rest = MarkenEnde(liste, p, tag.size());
    }
    neu.append(liste, rest, std::string::npos);
    liste = std::move(neu);
    return true;
}
