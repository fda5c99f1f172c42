/*
 * Checks number formatting, number parsing and ANSI text helpers against literal expected results.
 * Most number tests loop over a table of inputs and stream the input into the failure message, so
 * a failing row can be found. The integer reader is also compared with strtoll. The ANSI tests go
 * from single conversions and case folding up to German sorting, where one expected list drives
 * both the sort and the pairwise comparisons.
 */
#include "platform/Ansi.h"
#include "platform/AnsiSortierung.h"
#include "platform/Zahl.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(ZahlFormat, RundetHalbWegVonNullAufDerDezimalform)
{
    // Rounding works on the shortest decimal text, not on the binary value: 2.675 is stored
    // slightly below 2.675, yet must give 2.68. Halves move away from zero, so 12.5 gives 13, not
    // the even 12. A carry may add a digit (99.995 to 100.00), and a negative value rounded to
    // nothing keeps its sign.
    struct { double x; int n; const char* soll; } faelle[] = {
        {0.125, 2, "0.13"}, {2.675, 2, "2.68"}, {12.5, 0, "13"}, {-12.5, 0, "-13"}, {0.0, 2, "0.00"},
        {99.995, 2, "100.00"}, {1e21, 0, "1000000000000000000000"}, {1.5e-7, 3, "0.000"}, {0.0005, 3, "0.001"},
        {123.456, 1, "123.5"}, {-0.004, 2, "-0.00"}, {9.95, 1, "10.0"}, {1.0, 3, "1.000"}, {2.5, 0, "3"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ZahlFormat(f.x, f.n), f.soll) << f.x << " / " << f.n;
}

TEST(ZahlAtof, LiestDenLaengstenPraefixOhneLocale)
{
    EXPECT_DOUBLE_EQ(ZahlAtof("  1.5kg"), 1.5);
    EXPECT_DOUBLE_EQ(ZahlAtof("-2e3x"), -2000.0);
    // An exponent mark without digits is not part of the number, so the 1 before it still counts.
    EXPECT_DOUBLE_EQ(ZahlAtof("1e"), 1.0);
    EXPECT_DOUBLE_EQ(ZahlAtof(".5"), 0.5);
    EXPECT_DOUBLE_EQ(ZahlAtof("1,5"), 1.0);
    EXPECT_DOUBLE_EQ(ZahlAtof("abc"), 0.0);
    EXPECT_DOUBLE_EQ(ZahlAtof("."), 0.0);
    // atof would return infinity here; this reader accepts digits only.
    EXPECT_DOUBLE_EQ(ZahlAtof("inf"), 0.0);
    EXPECT_EQ(ZahlAtoi(" -42abc"), -42);
    EXPECT_EQ(ZahlAtoi("99999999999999"), 2147483647);
}

// Both readers skip the same white space and take at most one sign, as atof and atoll do.
TEST(ZahlAtof, BlankUndVorzeichenWieAtofUndAtoll)
{
    // A blank or second sign after the first sign leaves no number. The integer reader stops at
    // the point, so -8.25 gives -8. The literal "\xA0" "5" is split because the 5 would otherwise
    // be read as another hex digit.
    struct { const char* text; double f; long long ll; } faelle[] = {
        {"", 0.0, 0}, {"   ", 0.0, 0}, {"-", 0.0, 0}, {"+", 0.0, 0},
        {" \t\r\n\v\f7", 7.0, 7}, {"+3", 3.0, 3}, {"\t-8.25", -8.25, -8},
        {"- 3", 0.0, 0}, {" +-3", 0.0, 0}, {"--3", 0.0, 0}, {"+.5", 0.5, 0}, {"-x", 0.0, 0},
        {"\xA0" "5", 0.0, 0}, {"12 34", 12.0, 12}, {"-123456789012x", -123456789012.0, -123456789012LL},
    };
    for (const auto& f : faelle) {
        EXPECT_DOUBLE_EQ(ZahlAtof(f.text), f.f) << '"' << f.text << '"';
        EXPECT_EQ(ZahlAtoll(f.text), f.ll) << '"' << f.text << '"';
    }
    // EXPECT_DOUBLE_EQ treats -0 and +0 as equal, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(ZahlAtof(" -0")));
    EXPECT_FALSE(std::signbit(ZahlAtof(" +0")));
}

// Past the range the reader clamps as strtoll does; no digit is lost on the way there.
TEST(ZahlAtoll, KlemmtWieStrtoll)
{
    // The last row holds values around 2^64: unchecked 64-bit arithmetic would wrap
    // 18446744073709551616 to 0 instead of clamping.
    struct { const char* text; long long ll; } faelle[] = {
        {"9223372036854775807", LLONG_MAX}, {"9223372036854775808", LLONG_MAX},
        {"-9223372036854775808", LLONG_MIN}, {"-9223372036854775809", LLONG_MIN},
        {"922337203685477580", 922337203685477580LL}, {"9223372036854775806x", 9223372036854775806LL},
        {"-9223372036854775807", -LLONG_MAX}, {"+00009223372036854775807", LLONG_MAX},
        {"99999999999999999999999999999999999999", LLONG_MAX}, {" -123456789012345678901234567890", LLONG_MIN},
        {"92233720368547758070", LLONG_MAX}, {"18446744073709551616", LLONG_MAX}, {"-18446744073709551615", LLONG_MIN},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(ZahlAtoll(f.text), f.ll) << '"' << f.text << '"';
        EXPECT_EQ(ZahlAtoll(f.text), std::strtoll(f.text, nullptr, 10)) << '"' << f.text << '"';
    }
    // The int reader must clamp again: merely cutting LLONG_MIN to 32 bits would give 0, and
    // LLONG_MAX would give -1.
    EXPECT_EQ(ZahlAtoi("-9223372036854775809"), INT_MIN);
    EXPECT_EQ(ZahlAtoi("9223372036854775808"), INT_MAX);
}

TEST(Ansi, RundreiseUndFaltung)
{
    std::string alle;
    for (int i = 1; i < 256; ++i)
        alle.push_back(char(i));
    EXPECT_EQ(toAnsi(fromAnsi(alle)), alle);
    // The right side spells its UTF-8 bytes as escapes, while the left literal must reach the
    // compiler as single-byte ANSI text. Saving this source in another encoding breaks the test.
    EXPECT_EQ(fromAnsi("Sandäquivalent"), QString::fromUtf8("Sand\xC3\xA4quivalent"));
    EXPECT_EQ(fromAnsi("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(toAnsi(QString(QChar(0x4E2D))), "?");
    EXPECT_EQ(AnsiGross("prüfnummer"), "PRÜFNUMMER");
    EXPECT_TRUE(AnsiGleichNoCase("Ölgehalt", "ölGEHALT"));
    // By bytes "B" (0x42) comes before "a" (0x61); only folding the case turns this round.
    EXPECT_LT(AnsiVergleicheNoCase("a", "B"), 0);
    EXPECT_EQ(AnsiTrim(" \t x y\r\n"), "x y");
}

TEST(Ansi, OhneMnemonik)
{
    EXPECT_EQ(OhneMnemonik("&Datei && mehr"), "Datei & mehr");
    // The first two "&" become one literal "&"; the third marks the x and is dropped.
    EXPECT_EQ(OhneMnemonik("&&&x"), "&x");
    EXPECT_EQ(OhneMnemonik("Ende&"), "Ende");
    EXPECT_EQ(OhneMnemonik(""), "");
}

TEST(AnsiDeutsch, NamenInDeutscherReihenfolge)
{
    // in German order; the bytes put "Ärger" and "Übler" after "Wasser-" and "Strauß" after "Strauz"
    const std::vector<std::string> erwartet = {
        "Arger GmbH", "Ärger GmbH", "ärger KG", "Maier", "Mayer", "Mueller", "Müller", "Mullers",
        "Straub",     "Strauss",    "Strauß",   "Strauz", "Übler", "Wasser- und Schifffahrtsamt", "Zander",
    };
    // The views point into erwartet, which must stay alive and unchanged while they are used.
    std::vector<std::string_view> umgekehrt(erwartet.rbegin(), erwartet.rend());
    std::vector<std::string> sortiert;
    for (size_t i : DeutscheReihenfolge(umgekehrt))
        sortiert.emplace_back(umgekehrt[i]);
    EXPECT_EQ(sortiert, erwartet);
    for (size_t i = 0; i + 1 < erwartet.size(); ++i) {
        EXPECT_LT(AnsiVergleicheDeutsch(erwartet[i], erwartet[i + 1]), 0) << erwartet[i];
        EXPECT_GT(AnsiVergleicheDeutsch(erwartet[i + 1], erwartet[i]), 0) << erwartet[i];
        EXPECT_LT(VergleicheDeutsch(fromAnsi(erwartet[i]), fromAnsi(erwartet[i + 1])), 0) << erwartet[i];
    }
    // only equal texts are equal; equal texts keep their order
    EXPECT_EQ(AnsiVergleicheDeutsch("Müller", "Müller"), 0);
    EXPECT_NE(AnsiVergleicheDeutsch("Müller", "müller"), 0);
    const std::vector<std::string_view> gleich = {"b", "a", "b", "a"};
    // The result holds indexes into the input: both "a" (1, 3), then both "b" (0, 2).
    EXPECT_EQ(DeutscheReihenfolge(gleich), (std::vector<size_t>{1, 3, 0, 2}));
    // the byte comparison stays for what needs it
    EXPECT_GT(AnsiVergleiche("Ärger", "Wasser"), 0);
}
