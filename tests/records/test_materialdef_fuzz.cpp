// Generated material lines with a fixed seed: LeseText takes anything and always yields the
// 17 keys; a definition whose values hold no separators survives writing and reading.
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

// Pieces that collide with the syntax: single separators, a complete "{0}", id starts, name
// markers and a byte above 127 that is not valid UTF-8 by itself. Joined at random they can give
// unclosed groups, stray brackets and ids that trigger the fill-in rules.
const char* const kTeile[] = {"{",
                              "}",
                              "|",
                              "[",
                              "]",
                              "@",
                              "0",
                              "{0}",
                              "SDM-DBDBDB-",
                              "GS-",
                              "BK-",
                              "0001",
                              "Gleisschotter",
                              "*3*",
                              "*2*",
                              " DBS 918 061",
                              "DIN EN 13450 / DBS 918061",
                              " August 2006",
                              "-",
                              "x",
                              " ",
                              "VA_GS_KORNFORM|5-30",
                              "\xDC"};

// Joins 0 to maxTeile pieces, so an empty line can occur too. The generator comes by reference:
// each call moves it on, and mt19937 yields the same raw numbers with every standard library.
std::string Zufall(std::mt19937& rng, int maxTeile)
{
    std::string s;
    const int n = int(rng() % unsigned(maxTeile + 1));
    for (int i = 0; i < n; ++i)
        s += kTeile[rng() % std::size(kTeile)];
    return s;
}

// A value without '{', '}', '|' and without the regulation markers of a name (a name with
// several of them loses one per reading, by design).
std::string Wert(std::mt19937& rng)
{
    // A "#" replaces the "|" in the VA_GS_KORNFORM piece, as a separator inside a value would
    // shift the items behind it.
    static const char* const teile[] = {"[",
                                        "]",
                                        "@",
                                        "0",
                                        "SDM-DBDBDB-",
                                        "GS-",
                                        "BK-",
                                        "RC-",
                                        "0001",
                                        "0007",
                                        "Gleisschotter",
                                        "Brechkorn",
                                        "-",
                                        "x",
                                        " ",
                                        "VA_GS_KORNFORM#5-30",
                                        "\xDC",
                                        "August 2006",
                                        "2006-08-01"};
    std::string s;
    // 0 to 4 pieces: about one value in five is empty, which leaves room for the fill-in rules.
    const int n = int(rng() % 5);
    for (int i = 0; i < n; ++i)
        s += teile[rng() % std::size(teile)];
    return s;
}

} // namespace

TEST(MaterialDefinitionFuzz, BeliebigeZeilen)
{
    std::mt19937 rng(1105);
    for (int i = 0; i < 50000; ++i) {
        const std::string text = Zufall(rng, 24);
        CMaterialDefinition m;
        ASSERT_TRUE(m.LeseText(text));
        ASSERT_EQ(m.m_mapWerte.size(), 17u) << text;
        const std::string t = m.GetText();
        // Even for a line without a single group, the written text starts with group 0 and the
        // opening of group 1.
        ASSERT_EQ(t.rfind("{0}{", 0), 0u);
        // The results do not matter; this call and the next only have to get through the values
        // without crashing.
        m.HatBezeichnung();
        m.GetNebenpruefung("VA_GS_KORNFORM");
    }
}

TEST(MaterialDefinitionFuzz, WerteOhneTrennzeichenBleibenErhalten)
{
    static const char* const keys1[] = {"ID", "BEZEICHNUNG", "SIEBTURM", "WTS", "CTIME", "MTIME"};
    std::mt19937 rng(1106);
    for (int i = 0; i < 20000; ++i) {
        // groups 1-3 as items, groups 4-6 whole (they may hold '|' and brackets)
        std::string text = "{0}{";
        for (int k = 0; k < 6; ++k)
            text += (k ? "|" : "") + Wert(rng);
        // Group 2 gets two of its three items, so X_BIS is missing; group 3 gets SPEZ_1 and SPEZ_3
        // around an empty SPEZ_2.
        text += "}{" + Wert(rng) + "|" + Wert(rng) + "}{" + Wert(rng) + "||" + Wert(rng) + "}{";
        for (int g = 0; g < 3; ++g) {
            std::string w = Wert(rng) + "|" + Wert(rng);
            text += w + (g < 2 ? "}{" : "}");
        }
        CMaterialDefinition m;
        m.LeseText(text);
        // The first writing may differ from the source, since it adds derived values and missing
        // separators. From then on the text must not change, so the second writing is compared
        // with this one.
        const std::string einmal = m.GetText();
        CMaterialDefinition m2;
        m2.LeseText(einmal);
        ASSERT_EQ(m2.GetText(), einmal) << text;
        // What the first reading derived must come back as a plain value in the second.
        for (const char* k : keys1)
            ASSERT_EQ(m2.GetWert(k), m.GetWert(k)) << text;
        // Groups count from 0, so 4 and 6 are the first and last texts added by the loop above,
        // "|" included.
        ASSERT_EQ(m.GetWert("SIEBANFORDERUNGEN"), StrGetGeklammert(text, "{", "}", 4));
        ASSERT_EQ(m.GetWert("SIEBANFLINIEN"), StrGetGeklammert(text, "{", "}", 6));
    }
}
