// Parts against their whole: an excess the rounding of the parts and of the whole (each to the
// decimals it is kept with) explains is no contradiction, one that reaches that rounding is.
#include "testentry/gemeinsam/TeilUndGanzes.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"

#include <gtest/gtest.h>

// The decimals a text is kept with count its zeros at the end; no text overflows the count.
TEST(TeilUndGanzes, GezeigteDezimalen)
{
    const std::string vierhundert(400, '7');
    struct SFall {
        std::string text;
        int n;
    };
    const SFall kFaelle[] = {
        {"62.3", 1},
        {"62,3", 1},
        {"62", 0},
        {"62.30", 2},
        {"62.00", 2},
        {"62.0", 1},
        {"62.", 0},
        {"0.05", 2},
        {"-0.05", 2},
        {" 62.35 ", 2},
        {"6.23e1", 1},
        {"6.235E+1", 2},
        {"623e-2", 2},
        {"6.2e3", 0},
        {"", 0},
        {"abc", 0},
        {"1e400", 0},
        {"0.123456789", 6},
        // exponents no int holds, either way
        {"1e999999999", 0},
        {"1e-999999999", 6},
        {"1.5e2147483648", 0},
        {"1.5e-2147483648", 6},
        {"1e-99999999999999999999", 6},
        {"1e99999999999999999999", 0},
        {"1e-", 0},
        // 400 digits before the separator, after it, in the exponent
        {vierhundert, 0},
        {vierhundert + ".5", 1},
        {"0." + vierhundert, 6},
        {"1." + vierhundert + "e-" + vierhundert, 6},
        {"1." + vierhundert + "e" + vierhundert, 0},
        {"1e-" + vierhundert, 6},
    };
    for (const SFall& f : kFaelle)
        EXPECT_EQ(GezeigteDezimalen(f.text), f.n) << f.text.substr(0, 40);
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

// The bound is half a unit of the parts' decimals for each part entered and half a unit of
// the whole's: four classes kept to 0.1 g against a test portion kept in whole grams may weigh
// up to 0.6 g more (the bound 0.7 g is a contradiction); against a whole kept to 0.1 g 0.2 g
// (bound 0.25 g). Whatever the texts show: masses that all end in ".0" are kept to 0.1 g too.
TEST(TeilUndGanzes, UeberschussInnerhalbDerRundung)
{
    struct SFall {
        const char* name;
        std::vector<std::string> teile;
        int nDezTeile;
        const char* ganzes;
        int nDezGanzes;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        // four classes to 0.1 g, the test portion in whole grams
        {"Einwaage ganz, genau", {"25.9", "45.1", "66.3", "112.7"}, 1, "250", 0, false},
        {"Einwaage ganz, darunter", {"25.9", "45.1", "66.3", "112.4"}, 1, "250", 0, false},
        {"Einwaage ganz, 0.4 ueber", {"25.9", "45.1", "66.3", "113.1"}, 1, "250", 0, false},
        {"Einwaage ganz, 0.6 ueber", {"25.9", "45.1", "66.3", "113.3"}, 1, "250", 0, false},
        {"Einwaage ganz, 0.7 ueber", {"25.9", "45.1", "66.3", "113.4"}, 1, "250", 0, true},
        {"Einwaage ganz, 1.5 ueber", {"25.9", "45.1", "66.3", "114.2"}, 1, "250", 0, true},
        {"Einwaage ganz, alle .0, 2 ueber", {"26.0", "45.0", "66.0", "115.0"}, 1, "250", 0, true},
        {"Einwaage ganz, alle .0, 1 ueber", {"26.0", "45.0", "66.0", "114.0"}, 1, "250", 0, true},
        {"10 kg, 0.6 ueber", {"9863.3", "66.3", "45.1", "25.9"}, 1, "10000", 0, false},
        {"10 kg, 0.7 ueber", {"9863.4", "66.3", "45.1", "25.9"}, 1, "10000", 0, true},
        // parts and whole kept alike: as many units as before
        {"Ganzes 0.1, 0.2 ueber", {"25.9", "45.1", "66.3", "112.9"}, 1, "250.0", 1, false},
        {"Ganzes 0.1, 0.3 ueber", {"25.9", "45.1", "66.3", "113.0"}, 1, "250.0", 1, true},
        {"Ganzes 0.1, alle .0, 1 ueber", {"26.0", "45.0", "66.0", "114.0"}, 1, "250.0", 1, true},
        {"0.01 g, 0.02 ueber", {"25.91", "45.10", "66.30", "112.71"}, 2, "250.00", 2, false},
        {"0.01 g, 0.03 ueber", {"25.91", "45.10", "66.30", "112.72"}, 2, "250.00", 2, true},
        // one part: a unit above a whole kept alike is one
        {"ein Teil gleich", {"1000.0"}, 1, "1000.0", 1, false},
        {"ein Teil, eine Einheit", {"1000.1"}, 1, "1000.0", 1, true},
        {"ein Teil, ganze Zahlen", {"1001"}, 0, "1000", 0, true},
        {"ein Teil, Ganzes ganz, 0.5 ueber", {"1000.5"}, 1, "1000", 0, false},
        {"ein Teil, Ganzes ganz, 0.6 ueber", {"1000.6"}, 1, "1000", 0, true},
        // parts not entered count for nothing
        {"leere Teile", {"", "125.1", " ", "125.0"}, 1, "250.0", 1, false},
        {"leere Teile, 0.2 ueber", {"", "125.1", " ", "125.1"}, 1, "250.0", 1, true},
        // 0.1 + 0.2 is not exactly 0.3, nor 0.1 + 0.1 + 0.1: the last bit of a sum decides nothing
        {"zwei Teile, 0.1 ueber", {"0.1", "0.2"}, 1, "0.2", 1, false},
        {"drei Teile, 0.1 ueber", {"0.1", "0.1", "0.1"}, 1, "0.2", 1, false},
        {"drei Teile, 0.2 ueber", {"0.1", "0.1", "0.1"}, 1, "0.1", 1, true},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(TeileUeberGanzem(f.teile, f.nDezTeile, Summe(f.teile), ZahlAtof(f.ganzes), f.nDezGanzes), f.bUeber);
    }
}

// A larger excess is never judged where a smaller one is marked: over a sweep of excesses in
// steps of the parts' unit the verdict turns once, at the bound, and stays.
TEST(TeilUndGanzes, UrteilFaelltMitDemUeberschussNurEinmal)
{
    struct SFall {
        int nDezTeile, nDezGanzes, nTeile, nErsteUeber; // first excess (in the parts' units) marked
    };
    const SFall kFaelle[] = {{1, 0, 4, 7}, {1, 1, 4, 3}, {1, 0, 2, 6}, {2, 2, 1, 1}, {1, 0, 14, 12}, {0, 0, 4, 3}};
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(testing::Message() << f.nDezTeile << " " << f.nDezGanzes << " " << f.nTeile);
        const double einheit = f.nDezTeile == 0 ? 1.0 : f.nDezTeile == 1 ? 0.1 : 0.01;
        for (int k = 0; k <= 40; ++k) {
            // the first part carries the excess; every part ends in ".0" where it can
            std::vector<std::string> teile(size_t(f.nTeile), FormatZahlText(10.0, f.nDezTeile));
            teile[0] = FormatZahlText(10.0 + k * einheit, f.nDezTeile);
            const double ganzes = 10.0 * f.nTeile;
            EXPECT_EQ(TeileUeberGanzem(teile, f.nDezTeile, Summe(teile), ganzes, f.nDezGanzes), k >= f.nErsteUeber)
                << k;
        }
    }
}
