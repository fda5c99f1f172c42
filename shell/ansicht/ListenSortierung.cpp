#include "shell/ansicht/ListenSortierung.h"

#include "platform/Ansi.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace
{
constexpr int SPALTE_SIEBUNG = 16;

// Column c of the list row (field 30).
std::string SpaltenText(const CVersuch& v, int c)
{
    return StrGetFeld(v.GetFeld(30), '|', c);
}

// What the status-sort choice compares.
std::string_view StatusText(const CVersuch& v, int nWahl)
{
    switch (nWahl) {
    case 0:
        return v.GetFeld(29);
    case 1:
        return v.GetFeldTeilSicht(1, 4);
    case 2:
        return v.GetFeldTeilSicht(18, 7);
    case 3:
        return v.GetFeldTeilSicht(1, 21).empty() ? "a" : "z";
    default:
        return {};
    }
}

// Choice 1 puts the tests excluded from statistics ("0") first; the others sort descending.
bool StatusAbsteigend(int nWahl)
{
    return nWahl != 1;
}

template <class T> std::vector<int> StabilSortiert(const std::vector<T>& aSchluessel, bool bAbsteigend)
{
    const size_t n = aSchluessel.size();
    const auto vor = [&](size_t a, size_t b) {
        return bAbsteigend ? aSchluessel[b] < aSchluessel[a] : aSchluessel[a] < aSchluessel[b];
    };
    std::vector<int> aIndex(n);
    std::iota(aIndex.begin(), aIndex.end(), 0);
    // A list already in the order asked for, or in the opposite one (the rows of a start come
    // reversed, a second click on a column turns the order round), needs no sort: in one pass
    // the result is the identity, or the runs of equal keys from last to first, each in its
    // own order, which is what the stable sort gives.
    bool bGeordnet = true, bUmgekehrt = true;
    for (size_t i = 1; i < n && (bGeordnet || bUmgekehrt); ++i) {
        if (vor(i, i - 1))
            bGeordnet = false;
        if (vor(i - 1, i))
            bUmgekehrt = false;
    }
    if (bGeordnet)
        return aIndex;
    if (bUmgekehrt) {
        size_t k = 0;
        for (size_t ende = n; ende > 0;) {
            size_t anfang = ende - 1;
            while (anfang > 0 && !vor(anfang, anfang - 1)) // equal keys: one run
                --anfang;
            for (size_t i = anfang; i < ende; ++i)
                aIndex[k++] = int(i);
            ende = anfang;
        }
        return aIndex;
    }
    std::stable_sort(aIndex.begin(), aIndex.end(), [&](int a, int b) { return vor(size_t(a), size_t(b)); });
    return aIndex;
}
} // namespace

int VergleicheSpalte(const CVersuch& a, const CVersuch& b, int nSchluessel)
{
    const bool bAbsteigend = nSchluessel > 99;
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
    if (nWahl < 0 || nWahl > 3)
        return 0;
    const std::string_view ta = StatusText(a, nWahl);
    const std::string_view tb = StatusText(b, nWahl);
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
        CSortierSchluessel schluessel(n);
        for (size_t i = 0; i < n; ++i)
            schluessel.Anhaengen(aVersuche[i] ? StatusText(*aVersuche[i], nSchluessel) : std::string_view());
        return StabilSortiert(schluessel.Sichten(), StatusAbsteigend(nSchluessel));
    }
    const bool bAbsteigend = nSchluessel > 99;
    const int c = bAbsteigend ? nSchluessel - 100 : nSchluessel;
    if (c == SPALTE_SIEBUNG) {
        std::vector<int> aModus(n, 0);
        for (size_t i = 0; i < n; ++i)
            if (aVersuche[i])
                aModus[i] = aVersuche[i]->GetSiebModus();
        return StabilSortiert(aModus, bAbsteigend);
    }
    CSortierSchluessel schluessel(n);
    for (size_t i = 0; i < n; ++i)
        schluessel.Anhaengen(aVersuche[i] ? StrFeld(aVersuche[i]->GetFeld(30), '|', c) : std::string_view());
    return StabilSortiert(schluessel.Sichten(), bAbsteigend);
}

CSortierSchluessel::CSortierSchluessel(size_t nZeilen)
{
    m_puffer.reserve(nZeilen * 16);
    m_aEnde.reserve(nZeilen);
}

void CSortierSchluessel::Anhaengen(std::string_view text)
{
    static const auto klein = [] {
        std::array<char, 256> a{};
        for (int i = 0; i < 256; ++i)
            a[size_t(i)] = AnsiKlein(char(i));
        return a;
    }();
    for (char c : text)
        m_puffer += klein[static_cast<unsigned char>(c)];
    m_aEnde.push_back(m_puffer.size());
}

std::vector<std::string_view> CSortierSchluessel::Sichten() const
{
    std::vector<std::string_view> a;
    a.reserve(m_aEnde.size());
    size_t anfang = 0;
    for (size_t ende : m_aEnde) {
        a.emplace_back(m_puffer.data() + anfang, ende - anfang);
        anfang = ende;
    }
    return a;
}

std::vector<int> SortiereNachSchluesseln(const std::vector<std::string_view>& aSchluessel, bool bAbsteigend)
{
    return StabilSortiert(aSchluessel, bAbsteigend);
}
