#include "records/MengenEinfueger.h"

#include <gtest/gtest.h>
#include <random>

// Whatever the order of the keys (rising, falling, mixed, repeated, already present), the map
// ends as operator[] would leave it, and each entry's value is the one written last.
TEST(MengenEinfueger, GleichesErgebnisWieOperatorIndex)
{
    std::vector<std::vector<std::string>> folgen = {
        {},
        {"b", "c", "d", "e"},
        {"e", "d", "c", "b"},
        {"c", "a", "e", "b", "d", "a", "e"},
        {"x", "x", "y", "x"},
        {"", "a", ""},
    };
    std::mt19937 zufall(7);
    std::vector<std::string> gemischt;
    for (int i = 0; i < 500; ++i)
        gemischt.push_back(std::to_string(zufall() % 200));
    folgen.push_back(gemischt);

    for (const auto& folge : folgen) {
        std::map<std::string, std::string> soll = {{"c", "alt"}, {"m", "alt"}};
        std::map<std::string, std::string> ist = soll;
        CMengenEinfueger einfueger(ist);
        for (size_t i = 0; i < folge.size(); ++i) {
            const std::string wert = i % 3 == 0 ? std::to_string(i) : std::string();
            soll[folge[i]] = wert;
            einfueger.Eintrag(folge[i]) = wert;
        }
        EXPECT_EQ(ist, soll);
    }
    // a key already present keeps its value unless written
    std::map<std::string, std::string> m = {{"k", "v"}};
    CMengenEinfueger e(m);
    e.Eintrag("k");
    e.Eintrag("j");
    EXPECT_EQ(m["k"], "v");
    EXPECT_EQ(m.size(), 2u);
}

// Many keys at once, in any order: the map operator[] leaves when the keys come one by one;
// a key already there keeps its value.
TEST(MengenEinfueger, SortiertEingetragenWieEinzeln)
{
    std::vector<std::vector<std::string>> folgen = {
        {}, {"b", "c", "d"}, {"d", "c", "b"}, {"c", "a", "e", "b", "a", "e", "c"}, {"x", "x", "y", "x"}, {"", "m", ""},
        // keys that are the start of others, alike in more than eight bytes, bytes above 127
        {"abcdefghij", "a", "abcdefghi", "ab", "abcdefghij", "abcdefghijk", "abcdefghi"},
        {"x-12345678-b", "x-12345678-a", "x-12345678", "y", "x-12345678-a"},
        {"\xC4pfel", "Apfel", "\xE4pfel", "apfel", "Zebra"},
        {std::string("a\0", 2), "a", std::string("a\0\0", 3), std::string("a\0", 2)},
    };
    std::mt19937 zufall(11);
    for (int n : {50, 2000}) {
        std::vector<std::string> gemischt;
        for (int i = 0; i < n; ++i)
            gemischt.push_back("100-12-" + std::to_string(2015 + zufall() % 10) + "-" + std::to_string(zufall() % 300));
        folgen.push_back(gemischt);
    }
    for (const auto& folge : folgen) {
        std::map<std::string, std::string> soll = {{"c", "alt"}, {"m", "alt"}, {"x-12345678-a", "alt"}};
        std::map<std::string, std::string> ist = soll;
        for (const std::string& k : folge)
            soll[k];
        TrageSortiertEin(ist, std::vector<std::string_view>(folge.begin(), folge.end()));
        EXPECT_EQ(ist, soll) << folge.size();
    }
}
