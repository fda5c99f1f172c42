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
