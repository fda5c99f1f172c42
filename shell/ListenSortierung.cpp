/*
 * Orders tests by a column of their list row or by a status choice. Two functions compare a single
 * pair, while BerechneSortierung first builds one key per test and then sorts indexes, leaving the
 * tests themselves in place. Column keys above 99 mean descending order on the column 100 lower.
 * The index sort is stable, so tests with equal keys keep their order in either direction.
 */
#include "shell/ListenSortierung.h"

#include "platform/Ansi.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"

#include <algorithm>
#include <numeric>

namespace
{
// This column is compared by the number from GetSiebModus, not by its text.
constexpr int SPALTE_SIEBUNG = 16;

// Column c of the list row (field 30).
std::string SpaltenText(const CVersuch& v, int c)
{
    return StrGetFeld(v.GetFeld(30), '|', c);
}

// The same, folded for the case-insensitive comparison, in one pass over the row.
std::string GefalteterSpaltenText(const CVersuch& v, int c)
{
    const std::string& zeile = v.GetFeld(30);
    if (c < 0)
        return {};
    // For "a|Bc|D" and column 1, start becomes 2 and ende 4, giving "bc". A row with too few
    // separators gives an empty text; the last column ends with the row.
    size_t start = 0;
    for (int i = 0; i < c; ++i) {
        const size_t p = zeile.find('|', start);
        if (p == std::string::npos)
            return {};
        start = p + 1;
    }
    const size_t ende = std::min(zeile.find('|', start), zeile.size());
    std::string r(ende - start, '\0');
    for (size_t i = 0; i < r.size(); ++i)
        r[i] = AnsiKlein(zeile[start + i]);
    return r;
}

// What the status-sort choice compares.
std::string StatusText(const CVersuch& v, int nWahl)
{
    switch (nWahl) {
    case 0:
        return v.GetFeld(29);
    case 1:
        return v.GetFeldTeil(1, 4);
    case 2:
        return v.GetFeldTeil(18, 7);
    case 3:
        // Only empty or filled counts here. As this choice sorts descending, tests with a filled
        // part ("z") come first.
        return v.GetFeldTeil(1, 21).empty() ? "a" : "z";
    default:
        return {};
    }
}

// Choice 1 puts the tests excluded from statistics ("0") first; the others sort descending.
bool StatusAbsteigend(int nWahl)
{
    return nWahl != 1;
}

// Entry i of the result is the input position of the test that belongs in place i. Keys b, a, b
// give 1, 0, 2 ascending and 0, 2, 1 descending; swapping the operands, rather than reversing the
// result, keeps the two b in order.
template <class T> std::vector<int> StabilSortiert(const std::vector<T>& aSchluessel, bool bAbsteigend)
{
    std::vector<int> aIndex(aSchluessel.size());
    std::iota(aIndex.begin(), aIndex.end(), 0);
    if (bAbsteigend)
        std::stable_sort(aIndex.begin(), aIndex.end(),
                         [&](int a, int b) { return aSchluessel[size_t(b)] < aSchluessel[size_t(a)]; });
    else
        std::stable_sort(aIndex.begin(), aIndex.end(),
                         [&](int a, int b) { return aSchluessel[size_t(a)] < aSchluessel[size_t(b)]; });
    return aIndex;
}
} // namespace

int VergleicheSpalte(const CVersuch& a, const CVersuch& b, int nSchluessel)
{
    const bool bAbsteigend = nSchluessel > 99;
    // Key 103 is column 3 descending, key 3 the same column ascending.
    const int c = bAbsteigend ? nSchluessel - 100 : nSchluessel;
    if (c == SPALTE_SIEBUNG) {
        const int d = a.GetSiebModus() - b.GetSiebModus();
        return bAbsteigend ? -d : d;
    }
    const std::string ta = SpaltenText(a, c);
    const std::string tb = SpaltenText(b, c);
    return bAbsteigend ? AnsiVergleicheNoCase(tb, ta) : AnsiVergleicheNoCase(ta, tb);
}

int VergleicheStatusSortierung(const CVersuch& a, const CVersuch& b, int nWahl)
{
    // An unknown choice makes all tests equal, matching the unchanged order BerechneSortierung
    // returns for it.
    if (nWahl < 0 || nWahl > 3)
        return 0;
    const std::string ta = StatusText(a, nWahl);
    const std::string tb = StatusText(b, nWahl);
    return StatusAbsteigend(nWahl) ? AnsiVergleicheNoCase(tb, ta) : AnsiVergleicheNoCase(ta, tb);
}

std::vector<int> BerechneSortierung(const std::vector<const CVersuch*>& aVersuche, int nArt, int nSchluessel)
{
    const size_t n = aVersuche.size();
    if (nArt == 2) {
        if (nSchluessel < 0 || nSchluessel > 3) {
            std::vector<int> aIndex(n);
            std::iota(aIndex.begin(), aIndex.end(), 0);
            return aIndex;
        }
        // Folded once, so the byte comparison of the sort equals the case-insensitive one.
        std::vector<std::string> aText(n);
        // A null entry keeps an empty key, which sorts to the front for choice 1 and to the end
        // for the others.
        for (size_t i = 0; i < n; ++i)
            if (aVersuche[i])
                aText[i] = AnsiKlein(StatusText(*aVersuche[i], nSchluessel));
        return StabilSortiert(aText, StatusAbsteigend(nSchluessel));
    }
    // Any nArt other than 2 is a column sort.
    const bool bAbsteigend = nSchluessel > 99;
    const int c = bAbsteigend ? nSchluessel - 100 : nSchluessel;
    if (c == SPALTE_SIEBUNG) {
        // A null entry counts as mode 0.
        std::vector<int> aModus(n, 0);
        for (size_t i = 0; i < n; ++i)
            if (aVersuche[i])
                aModus[i] = aVersuche[i]->GetSiebModus();
        return StabilSortiert(aModus, bAbsteigend);
    }
    std::vector<std::string> aText(n);
    for (size_t i = 0; i < n; ++i)
        if (aVersuche[i])
            aText[i] = GefalteterSpaltenText(*aVersuche[i], c);
    return StabilSortiert(aText, bAbsteigend);
}
