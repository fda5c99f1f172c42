#pragma once
// Fills one of the application's key maps (test numbers, record ids, customers) with the keys
// of many records in a row. Records mostly come in list order, so their keys rise or fall:
// while they do, each key is placed beside the one before, which costs two or three
// comparisons instead of a walk from the root, and a key that is already there is not even
// copied. Keys in no order take the usual walk. Any order gives the same map as operator[].
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

class CMengenEinfueger
{
public:
    explicit CMengenEinfueger(std::map<std::string, std::string>& map) : m_map(map), m_it(map.end()) {}

    // The value of the key, inserted empty when missing (as operator[]).
    std::string& Eintrag(std::string_view key)
    {
        if (m_bFolge && m_it != m_map.end()) {
            if (m_it->first == key)
                return m_it->second;
            auto nach = m_it; // the first entry above the key, if it lies next to m_it
            if (m_it->first < key) {
                // past the greatest key the end follows (found without climbing the tree)
                nach = m_it == std::prev(m_map.end()) ? m_map.end() : std::next(m_it);
                if (nach != m_map.end() && nach->first == key) {
                    m_it = nach;
                    return m_it->second;
                }
                if (nach == m_map.end() || key < nach->first)
                    return Neu(nach, key);
            } else if (m_it == m_map.begin() || std::prev(m_it)->first < key) {
                return Neu(m_it, key);
            }
        }
        // not beside the key before: from the root, and the following keys go by position again
        // only while they stay in step (the key is looked up in a reused buffer, so a key that
        // is already there costs no allocation)
        const auto vorher = m_it;
        m_suche.assign(key);
        m_it = m_map.lower_bound(m_suche);
        if (m_it == m_map.end() || m_it->first != m_suche)
            m_it = m_map.emplace_hint(m_it, m_suche, std::string());
        m_bFolge = vorher != m_map.end() && (std::next(m_it) == vorher || std::next(vorher) == m_it);
        return m_it->second;
    }

private:
    std::string& Neu(std::map<std::string, std::string>::iterator vor, std::string_view key)
    {
        m_it = m_map.emplace_hint(vor, std::string(key), std::string());
        return m_it->second;
    }

    std::map<std::string, std::string>& m_map;
    std::map<std::string, std::string>::iterator m_it;
    std::string m_suche;
    bool m_bFolge = true;
};

// The keys of many records at once, as Eintrag(aKeys[i]) for i = 0, 1, ... would enter them
// (a key that is there keeps its value). Keys that are one per record (test numbers, record
// ids) from a store in no key order would each go from the root, missing the cache at every
// step of a tree of thousands; in key order each goes in beside the one before. The sort
// compares eight bytes after the part all keys share as one number, whole keys only where
// those are equal.
inline void TrageSortiertEin(std::map<std::string, std::string>& map, const std::vector<std::string_view>& aKeys)
{
    // keys that lie scattered (views into their records) are fetched a few turns ahead
    constexpr size_t VORAUS = 16;
    const size_t n = aKeys.size();
    size_t nGemeinsam = n ? aKeys[0].size() : 0;
    for (size_t i = 1; i < n && nGemeinsam > 0; ++i) {
        if (i + VORAUS < n)
            __builtin_prefetch(aKeys[i + VORAUS].data());
        const std::string_view k = aKeys[i];
        size_t j = 0;
        while (j < nGemeinsam && j < k.size() && k[j] == aKeys[0][j])
            ++j;
        nGemeinsam = j;
    }
    struct SEintrag {
        uint64_t nPraefix; // bytes nGemeinsam to nGemeinsam + 7, the first the highest; 0 past the end
        uint32_t nIndex;
    };
    std::vector<SEintrag> aFolge(n);
    for (size_t i = 0; i < n; ++i) {
        if (i + VORAUS < n)
            __builtin_prefetch(aKeys[i + VORAUS].data());
        uint64_t nPraefix = 0;
        for (size_t j = nGemeinsam; j < nGemeinsam + 8; ++j)
            nPraefix = nPraefix << 8 | (j < aKeys[i].size() ? static_cast<unsigned char>(aKeys[i][j]) : 0u);
        aFolge[i] = {nPraefix, uint32_t(i)};
    }
    // different numbers order as the keys do (a key that ends there is the start of the other)
    std::sort(aFolge.begin(), aFolge.end(), [&aKeys, nGemeinsam](const SEintrag& a, const SEintrag& b) {
        if (a.nPraefix != b.nPraefix)
            return a.nPraefix < b.nPraefix;
        return aKeys[a.nIndex].substr(nGemeinsam) < aKeys[b.nIndex].substr(nGemeinsam);
    });
    CMengenEinfueger einfueger(map);
    for (size_t k = 0; k < n; ++k) {
        if (k + VORAUS < n)
            __builtin_prefetch(aKeys[aFolge[k + VORAUS].nIndex].data());
        einfueger.Eintrag(aKeys[aFolge[k].nIndex]);
    }
}
