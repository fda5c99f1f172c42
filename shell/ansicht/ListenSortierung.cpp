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

// The stable order of n rows by vor(a, b) ("row a goes before row b").
template <class Vor> std::vector<int> StabilSortiert(size_t n, const Vor& vor)
{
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

// The keys of one pass: folded texts or sieving modes, one per record, and the direction.
struct SLaufSchluessel {
    CSortierSchluessel eigene; // texts read from the records
    std::vector<std::string_view> aText;
    std::vector<int> aModus;
    bool bModus = false;
    bool bAbsteigend = false;

    // <0, 0, >0 as row a's key compares with row b's, ascending.
    int Vergleiche(size_t a, size_t b) const
    {
        if (bModus)
            return (aModus[a] > aModus[b]) - (aModus[a] < aModus[b]);
        return aText[a].compare(aText[b]);
    }
};

// The keys of a pass; false for a pass that orders nothing (an unknown status choice).
bool LeseSchluessel(const std::vector<const CVersuch*>& aVersuche, const SSortierLauf& lauf, SLaufSchluessel& s)
{
    const size_t n = aVersuche.size();
    if (lauf.nArt == 2) {
        if (lauf.nSchluessel < 0 || lauf.nSchluessel > 3)
            return false;
        // Folded once, so the byte comparison of the sort equals the case-insensitive one.
        s.eigene = CSortierSchluessel(n);
        for (size_t i = 0; i < n; ++i)
            s.eigene.Anhaengen(aVersuche[i] ? StatusText(*aVersuche[i], lauf.nSchluessel) : std::string_view());
        s.aText = s.eigene.Sichten();
        s.bAbsteigend = StatusAbsteigend(lauf.nSchluessel);
        return true;
    }
    s.bAbsteigend = lauf.nSchluessel > 99;
    const int c = s.bAbsteigend ? lauf.nSchluessel - 100 : lauf.nSchluessel;
    if (c == SPALTE_SIEBUNG) {
        s.bModus = true;
        s.aModus.assign(n, 0);
        for (size_t i = 0; i < n; ++i)
            if (aVersuche[i])
                s.aModus[i] = aVersuche[i]->GetSiebModus();
        return true;
    }
    if (lauf.aSchluessel.size() == n) {
        s.aText = lauf.aSchluessel;
        return true;
    }
    s.eigene = CSortierSchluessel(n);
    for (size_t i = 0; i < n; ++i)
        s.eigene.Anhaengen(aVersuche[i] ? StrFeld(aVersuche[i]->GetFeld(30), '|', c) : std::string_view());
    s.aText = s.eigene.Sichten();
    return true;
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
    SSortierLauf lauf;
    lauf.nArt = nArt;
    lauf.nSchluessel = nSchluessel;
    return BerechneSortierungen(aVersuche, {lauf});
}

std::vector<int> BerechneSortierungen(const std::vector<const CVersuch*>& aVersuche,
                                      const std::vector<SSortierLauf>& aLaeufe)
{
    // the last pass decides first
    std::vector<SLaufSchluessel> aSchluessel(aLaeufe.size());
    size_t nLaeufe = 0;
    for (auto it = aLaeufe.rbegin(); it != aLaeufe.rend(); ++it)
        if (LeseSchluessel(aVersuche, *it, aSchluessel[nLaeufe]))
            ++nLaeufe;
    aSchluessel.resize(nLaeufe);
    return StabilSortiert(aVersuche.size(), [&aSchluessel](size_t a, size_t b) {
        for (const SLaufSchluessel& s : aSchluessel)
            if (const int d = s.Vergleiche(a, b))
                return s.bAbsteigend ? d > 0 : d < 0;
        return false;
    });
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
    const size_t nAlt = m_puffer.size();
    m_puffer.resize(nAlt + text.size());
    char* pZiel = m_puffer.data() + nAlt;
    for (const char c : text)
        *pZiel++ = klein[static_cast<unsigned char>(c)];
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
    return StabilSortiert(aSchluessel.size(), [&aSchluessel, bAbsteigend](size_t a, size_t b) {
        return bAbsteigend ? aSchluessel[b] < aSchluessel[a] : aSchluessel[a] < aSchluessel[b];
    });
}
