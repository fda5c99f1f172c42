#pragma once
// Fills one of the application's key maps (test numbers, record ids, customers) with the keys
// of many records in a row. Records come in list order, so their keys mostly rise or fall:
// each entry is looked for beside the one before, which costs a few comparisons instead of a
// walk from the root, and a key that is already there is not even copied. Any order gives
// the same map as operator[].
#include <iterator>
#include <map>
#include <string>
#include <string_view>

class CMengenEinfueger
{
public:
    explicit CMengenEinfueger(std::map<std::string, std::string>& map) : m_map(map), m_it(map.end()) {}

    // The value of the key, inserted empty when missing (as operator[]).
    std::string& Eintrag(std::string_view key)
    {
        // beyond the greatest key: at the end; otherwise beside the entry before (after it for
        // a rising key, before it for a falling one)
        auto hinweis = m_map.end();
        if (!m_map.empty() && !(std::prev(hinweis)->first < key)) {
            hinweis = m_it;
            if (hinweis != m_map.end() && hinweis->first < key)
                ++hinweis;
            if (hinweis != m_map.end() && hinweis->first == key) {
                m_it = hinweis;
                return m_it->second;
            }
        }
        m_it = m_map.try_emplace(hinweis, std::string(key));
        return m_it->second;
    }

private:
    std::map<std::string, std::string>& m_map;
    std::map<std::string, std::string>::iterator m_it;
};
