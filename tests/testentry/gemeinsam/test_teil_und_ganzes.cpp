// Parts against their whole: an excess the rounding of the entered parts explains is no
// contradiction, a larger one is.
#include "testentry/gemeinsam/TeilUndGanzes.h"

#include "platform/Zahl.h"

#include <gtest/gtest.h>

TEST(TeilUndGanzes, GezeigteDezimalen)
{
    struct SFall {
        const char* text;
        int n;
    };
    const SFall kFaelle[] = {
        {"62.3", 1},  {"62,3", 1},  {"62", 0},      {"62.30", 1},  {"62.00", 0},       {"62.", 0},
        {"0.05", 2},  {"-0.05", 2}, {" 62.35 ", 2}, {"6.23e1", 1}, {"6.235E+1", 2},    {"623e-2", 2},
        {"6.2e3", 0}, {"", 0},      {"abc", 0},     {"1e400", 0},  {"0.123456789", 6},
    };
    for (const SFall& f : kFaelle)
        EXPECT_EQ(GezeigteDezimalen(f.text), f.n) << f.text;
}

namespace
{
double Summe(const std::vector<std::string>& teile)
{
    double x = 0;
    for (const std::string& t : teile)
        x += ZahlAtof(t);
    return x;
}
} // namespace

// Four classes weighed to 0.1 g may be 0.2 g above their whole (4 x 0.05 g); the texts as a
// dialog with two decimals keeps them ("62.30") have the same rounding as typed ("62.3").
TEST(TeilUndGanzes, UeberschussInnerhalbDerRundung)
{
    struct SFall {
        const char* name;
        std::vector<std::string> teile;
        const char* ganzes;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        {"genau", {"25.9", "45.1", "66.3", "112.7"}, "250", false},
        {"darunter", {"25.9", "45.1", "66.3", "112.4"}, "250", false},
        {"0.1 ueber", {"25.9", "45.1", "66.3", "112.8"}, "250", false},
        {"0.2 ueber", {"25.9", "45.1", "66.3", "112.9"}, "250", false},
        {"0.3 ueber", {"25.9", "45.1", "66.3", "113.0"}, "250", true},
        {"5 Einheiten ueber", {"25.9", "45.1", "66.3", "113.2"}, "250", true},
        {"zwei Dezimalen gezeigt, 0.2 ueber", {"25.90", "45.10", "66.30", "112.90"}, "250.00", false},
        {"zwei Dezimalen gezeigt, 0.3 ueber", {"25.90", "45.10", "66.30", "113.00"}, "250.00", true},
        // weighed to 0.01 g: 4 x 0.005 g
        {"0.01 g: 0.02 ueber", {"25.91", "45.10", "66.30", "112.71"}, "250.00", false},
        {"0.01 g: 0.05 ueber", {"25.91", "45.10", "66.30", "112.74"}, "250.00", true},
        // a value ending in 0 was weighed as finely as the others
        {"eine Klasse rund", {"26.0", "45.1", "66.3", "112.9"}, "250", true},
        // the whole shows the balance too: "1000.00" beside "999.95" was weighed to 0.01 g
        {"ein Teil, ganze Zahl, Ganzes feiner", {"1000.00"}, "999.95", true},
        {"ein Teil, ganze Zahlen", {"1001"}, "1000", true},
        {"ein Teil gleich", {"1000.0"}, "1000.0", false},
        // parts not entered count for nothing
        {"leere Teile", {"", "125.1", " ", "125.0"}, "250", false},
        {"leere Teile, 0.2 ueber", {"", "125.1", " ", "125.1"}, "250", true},
        // 0.1 + 0.2 is not exactly 0.3: an excess of exactly the rounding stays none
        {"zwei Teile, 0.1 ueber", {"0.1", "0.2"}, "0.2", false},
        {"drei Teile, 0.1 ueber", {"0.1", "0.1", "0.1"}, "0.2", false},
        {"drei Teile, 0.2 ueber", {"0.1", "0.1", "0.1"}, "0.1", true},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TeileUeberGanzem(f.teile, Summe(f.teile), f.ganzes, ZahlAtof(f.ganzes)), f.bUeber);
    }
}
