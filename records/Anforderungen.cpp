/*
 * Picks limits out of a ';'-separated definition line, judges measured values against them, and
 * offers helpers for bracketed items and number lists. SetDefinition supplies the texts that the
 * getters of the class read, so it has to come first. A limit found by a getter can be passed on
 * to BewerteAnforderung, which works on its arguments alone.
 */
#include "records/Anforderungen.h"

#include "platform/Ansi.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/StrHelfer.h"

#include <algorithm>
#include <vector>

namespace
{

std::string Spalte(const std::string& zeile, int n)
{
    return StrGetFeld(zeile, ';', n);
}

BOOL IstAnforderung(const std::string& grenze)
{
    // A '#' at any position rules the limit out, not just a text consisting of it.
    return !grenze.empty() && grenze.find('#') == std::string::npos ? TRUE : FALSE;
}

// A value or list number, read like the requirement: either decimal separator, so "5,5" is
// not read as 5.
double LeseWert(const std::string& text)
{
    std::string t = text;
    StrReplace(t, ",", ".");
    return ZahlAtof(t);
}

// Items behind an empty one are lost: "3;1;;7" gives 3 and 1. A single ';' at the end therefore
// does no harm.
std::vector<std::string> ZerlegeListe(const std::string& liste)
{
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t p = liste.find(';', start);
        std::string item = liste.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (item.empty())
            break; // an empty item ends the list
        items.push_back(std::move(item));
        if (p == std::string::npos)
            break;
        start = p + 1;
    }
    return items;
}

std::string VerbindeListe(const std::vector<std::string>& items)
{
    std::string r;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            r += ';';
        r += items[i];
    }
    return r;
}

// A stable sort gives exactly what the bubble sort of neighbours gives (equal numbers keep
// their order), without its quadratic time on long lists.
std::string SortiereListe(const std::string& liste, bool bAbsteigend)
{
    std::vector<std::string> items = ZerlegeListe(liste);
    if (items.empty())
        return {};
    // Numbers are sorted together with their index, so the items come out with their own spelling:
    // "10;5,5;5.5" ascending becomes "5,5;5.5;10".
    std::vector<std::pair<double, size_t>> werte;
    werte.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        werte.emplace_back(LeseWert(items[i]), i);
    // The comparison has to stay strict in both directions; with >= or <= equal items would break
    // the ordering that the sort requires.
    std::stable_sort(werte.begin(), werte.end(), [bAbsteigend](const auto& a, const auto& b) {
        return bAbsteigend ? a.first > b.first : a.first < b.first;
    });
    std::vector<std::string> sortiert;
    sortiert.reserve(items.size());
    for (const auto& w : werte)
        sortiert.push_back(std::move(items[w.second]));
    return VerbindeListe(sortiert);
}

} // namespace

BOOL CAnforderungen::SetDefinition(const std::string& definitionszeile, const std::string& materialText)
{
    m_strDefinitionszeile = definitionszeile;
    m_strMaterialText = materialText;
    // Both groups are read again from the new text; stale legend lines would belong to the
    // previous material.
    m_strSiebAnforderungen.clear();
    m_strSiebAnfLinien.clear();

    std::string text;
    // Empty columns are skipped, so a position in the joined text does not tell which column an
    // entry came from.
    for (int i = 8; i <= 24; ++i) {
        const std::string s = Spalte(m_strDefinitionszeile, i);
        if (!s.empty())
            text += s + ';';
    }
    if (!text.empty()) {
        // The last ';' becomes a blank so that the right trim removes it.
        text.back() = ' ';
        text = AnsiTrimRechts(text);
    }
    m_strAnforderungsText = text;
    return TRUE;
}

// For a number that is not in the table, label and grenze keep what the caller passed in and the
// result is judged on that. Pass an empty grenze to get FALSE in this case.
BOOL CAnforderungen::GetEigenschaft(int eigenschaft, std::string& label, std::string& grenze) const
{
    // An empty label differs from a null one: property 10 gets "" as its label, while null sends
    // the lookup to labelSpalte. The -1 is never used as a column.
    static const struct {
        int eigenschaft;
        const char* label; // fixed label, or null when it stands in a column
        int labelSpalte;
        int grenzSpalte;
    } tabelle[] = {
        {0, "0.09", -1, 27},   {1, "0.02", -1, 31},   {2, "0.063", -1, 32},  {3, nullptr, 34, 35},
        {4, nullptr, 37, 38},  {5, nullptr, 40, 41},  {6, nullptr, 43, 44},  {7, nullptr, 46, 47},
        {8, nullptr, 49, 50},  {9, nullptr, 59, 60},  {10, "", -1, 57},      {11, nullptr, 66, 67},
        {12, nullptr, 64, 65}, {26, nullptr, 82, 83}, {28, nullptr, 86, 87}, {29, nullptr, 88, 89},
    };
    for (const auto& e : tabelle) {
        if (e.eigenschaft != eigenschaft)
            continue;
        label = e.label ? std::string(e.label) : Spalte(m_strDefinitionszeile, e.labelSpalte);
        grenze = Spalte(m_strDefinitionszeile, e.grenzSpalte);
        // With "5/7" the flag chooses between 5 and 7; without a '/' it has no effect.
        if (eigenschaft == 2 && grenze.find('/') != std::string::npos)
            grenze = StrGetFeld(grenze, '/', m_bZweiterWert ? 1 : 0);
        break;
    }
    return IstAnforderung(grenze);
}

// Pairs of property and column, without a label. As in GetEigenschaft, an unlisted number leaves
// grenze untouched.
BOOL CAnforderungen::GetZusatzEigenschaft(int eigenschaft, std::string& grenze) const
{
    static const int tabelle[][2] = {{20, 52}, {21, 81}, {22, 80}, {23, 54}, {24, 55}, {25, 84}, {27, 85}};
    for (const auto& e : tabelle) {
        if (e[0] == eigenschaft) {
            grenze = Spalte(m_strDefinitionszeile, e[1]);
            break;
        }
    }
    return IstAnforderung(grenze);
}

// The legend lines are filled only here, so call this before reading m_strSiebAnfLinien. If group
// 4 is empty, the material text is searched again on each call.
std::string CAnforderungen::GetSiebAnforderungen()
{
    if (m_strSiebAnforderungen.empty() && !m_strMaterialText.empty()) {
        m_strSiebAnforderungen = StrGetGeklammert(m_strMaterialText, "{", "}", 4);
        m_strSiebAnfLinien = StrGetGeklammert(m_strMaterialText, "{", "}", 6);
    }
    return m_strSiebAnforderungen;
}

int BewerteAnforderung(const std::string& anforderung, const std::string& wert)
{
    if (anforderung.empty() || wert.empty())
        return 0;
    const double v = LeseWert(wert);

    std::string a = anforderung;
    // Removed first, since this suffix plays no part in the verdict.
    StrReplace(a, "_Z", "");
    StrReplace(a, ",", ".");

    const size_t strich = a.find('-');
    // A '-' in first place is a sign, so "-5_LE" goes on to the single limits. "2-5,5_D" is a
    // range from 2 to 5.5 with both ends included: 5.5 gives 1 and 6 gives 2.
    if (strich != std::string::npos && strich >= 1) {
        const std::string bereich = StrGetFeld(a, '_', 0);
        const double von = ZahlAtof(StrGetFeld(bereich, '-', 0));
        const double bis = ZahlAtof(StrGetFeld(bereich, '-', 1));
        // The message does not end the evaluation; no value lies in a reversed range, so the
        // verdict is 2.
        if (von > bis)
            ZMessageBox("Error 5137", MB_OK);
        return (von <= v && v <= bis) ? 1 : 2;
    }

    // The limit is the part before the first '_': "31,5_LT" gives 31.5, which a value of 31.5 does
    // not meet but would meet with "_LE".
    const double grenze = ZahlAtof(StrGetFeld(a, '_', 0));
    if (a.find("_LE") != std::string::npos)
        return v <= grenze ? 1 : 2;
    if (a.find("_LT") != std::string::npos)
        return v < grenze ? 1 : 2;
    if (a.find("_GE") != std::string::npos)
        return v >= grenze ? 1 : 2;
    if (a.find("_GT") != std::string::npos)
        return v > grenze ? 1 : 2;
    // The number in front of "_EQ" is not looked at: 100 gives 1, 99.9 gives 2.
    if (a.find("_EQ") != std::string::npos)
        return v > 99.99999 ? 1 : 2; // the whole sample must pass
    return 0;
}

// False covers both "not met" and "not evaluable"; use BewerteAnforderung where the two must be
// told apart.
bool IstAnforderungErfuellt(const std::string& anforderung, const std::string& wert)
{
    return BewerteAnforderung(anforderung, wert) == 1;
}

std::string GetNebenpruefungAusText(const std::string& materialText, const std::string& schluessel)
{
    return GetNebenpruefungAusGruppe(StrGetGeklammert(materialText, "{", "}", 5), schluessel);
}

// The first item that begins with the key wins: in "[AB 1][C 2]" the key "C" finds "C 2", and "A"
// finds "AB 1". An empty key matches the first item.
std::string GetNebenpruefungAusGruppe(const std::string& gruppe, const std::string& schluessel)
{
    size_t pos = 0;
    for (;;) {
        const size_t auf = gruppe.find('[', pos);
        if (auf == std::string::npos)
            return {};
        const size_t zu = gruppe.find(']', auf + 1);
        if (zu == std::string::npos || zu == auf + 1)
            return {}; // no further item, or an empty one: the list ends
        // The length check keeps the comparison inside the item, so a key cannot match across the
        // closing bracket.
        if (schluessel.size() <= zu - auf - 1 && gruppe.compare(auf + 1, schluessel.size(), schluessel) == 0)
            return gruppe.substr(auf + 1, zu - auf - 1);
        pos = zu + 1;
    }
}

// Not the mirror image of the ascending order, as equal numbers keep their sequence: "1,0;1.0;2"
// becomes "2;1,0;1.0".
std::string SortiereListeAbsteigend(const std::string& liste)
{
    return SortiereListe(liste, true);
}

std::string SortiereListeAufsteigend(const std::string& liste)
{
    return SortiereListe(liste, false);
}
