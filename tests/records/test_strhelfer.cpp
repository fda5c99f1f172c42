/*
 * Pins down the results of the string splitting, searching, number reading and tokenizer helpers
 * with GoogleTest. Most tests run a table of inputs and expected results through one helper, and
 * the failing text is printed as the message. StrGetFeld and StrAnzahlFelder are first checked
 * against literal values and then serve as the reference for the one-pass and blockwise splitters,
 * so a change in them moves the expectations of the later loops as well. The number tests build on
 * each other in the same way: a text that PruefeZahlEingabe admits must still be a number after
 * NormiereZahlText or RundeZahlText has rewritten it, and must not read as damaged in
 * LiesGespeicherteZahl.
 */
#include "records/StrHelfer.h"

#include <QComboBox>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

TEST(StrHelfer, FelderTeileUndGruppen)
{
    // An index outside the text gives the same "" as a field that is present but empty. A caller
    // that must tell the two apart has to ask StrAnzahlFelder.
    EXPECT_EQ(StrGetFeld("a|b", '|', 5), "");
    EXPECT_EQ(StrGetFeld("a|b", '|', -1), "");
    EXPECT_EQ(StrGetFeld("a|b", '|', 1), "b");
    EXPECT_EQ(StrGetFeld("", '|', 0), "");
    // The count is separators plus one, so an empty text still has one field, which is empty.
    EXPECT_EQ(StrAnzahlFelder("", '|'), 1);
    EXPECT_EQ(StrAnzahlFelder("a||b", '|'), 3);
    // The separator counts only as a whole: the single '@' in "y@z" stays part of the piece.
    EXPECT_EQ(StrGetTeil("x@@y@z", "@@", 1), "y@z");
    EXPECT_EQ(StrGetTeil("x@@y", "@@", 2), "");
    // Adjacent separators enclose an empty piece: a, b, "", c makes 4.
    EXPECT_EQ(StrAnzahlTeile("a@@b@@@@c", "@@"), 4);
    EXPECT_EQ(StrGetGeklammert("{x}{y}", "{", "}", 1), "y");
    EXPECT_EQ(StrGetGeklammert("{x}{y}", "{", "}", 2), "");
    // The second group is never closed, so it yields nothing instead of the rest of the text.
    EXPECT_EQ(StrGetGeklammert("{x}{y", "{", "}", 1), "");
    // Groups do not nest. The content runs from the first opening mark to the next closing mark,
    // which cuts "{a{b}c}" down to "a{b".
    EXPECT_EQ(StrGetGeklammert("{a{b}c}", "{", "}", 0), "a{b");
}

// The one-pass split must give exactly the fields StrGetFeld gives, also at the ends.
TEST(StrHelfer, ZerlegeFelderWieStrGetFeld)
{
    // soll is the array after the call and nFelder the return value; the two differ in meaning
    // when slots and fields do not match. "a|b" with 4 slots returns 2, yet slots 2 and 3 must be
    // emptied. "a|b|c|d" with 2 slots returns 2, not 4, because the count stops at the number of
    // slots.
    struct {
        const char* text;
        int nAnzahl;
        std::vector<std::string> soll;
        int nFelder;
    } faelle[] = {
        {"", 3, {"", "", ""}, 1},
        {"a|b", 4, {"a", "b", "", ""}, 2},
        {"a|", 3, {"a", "", ""}, 2},
        {"|", 2, {"", ""}, 2},
        {"||x", 3, {"", "", "x"}, 3},
        {"a|b|c|d", 2, {"a", "b"}, 2}, // the rest stays unread
        {"abc", 1, {"abc"}, 1},
        {"a|b", 0, {}, 0},
    };
    for (const auto& f : faelle) {
        // One slot more than requested, all prefilled with a marker. The marker shows two things:
        // slots without a field are really overwritten with an empty view, and nothing is written
        // behind the last requested slot. The extra slot also keeps a.data() usable when nAnzahl
        // is 0.
        std::vector<std::string_view> a(size_t(f.nAnzahl) + 1, "unberuehrt");
        EXPECT_EQ(StrZerlegeFelder(f.text, '|', a.data(), f.nAnzahl), f.nFelder) << f.text;
        for (int i = 0; i < f.nAnzahl; ++i) {
            EXPECT_EQ(a[size_t(i)], f.soll[size_t(i)]) << f.text << " / " << i;
            EXPECT_EQ(a[size_t(i)], StrGetFeld(f.text, '|', i)) << f.text << " / " << i;
        }
        EXPECT_EQ(a[size_t(f.nAnzahl)], "unberuehrt") << f.text;
    }
    // long texts: separators on both sides of every 16-byte boundary, and fewer or more fields
    // than asked for
    for (size_t laenge : {15, 16, 17, 31, 32, 33, 47, 64, 100}) {
        // The views filled below point into this text, so it must stay unchanged until they have
        // been compared.
        std::string text;
        for (size_t k = 0; k < laenge; ++k)
            text += (k % 5 == 0 || k == 15 || k == 16 || k == 31 || k == laenge - 1) ? '|' : char('a' + k % 26);
        // The slot counts cover both sides of the field count. Length 15 has separators at 0, 5,
        // 10 and 14, hence 5 fields: 1 and 3 slots cut the split short, 8 and 40 leave slots over.
        // Length 100 has 24 fields, so 40 is still more than enough.
        for (int nAnzahl : {1, 3, 8, 40}) {
            std::vector<std::string_view> a(static_cast<size_t>(nAnzahl));
            const int nFelder = StrZerlegeFelder(text, '|', a.data(), nAnzahl);
            EXPECT_EQ(nFelder, std::min(nAnzahl, StrAnzahlFelder(text, '|'))) << text << " / " << nAnzahl;
            for (int i = 0; i < nAnzahl; ++i)
                EXPECT_EQ(a[size_t(i)], StrGetFeld(text, '|', i)) << text << " / " << i;
        }
        // Runs from one index before the first field to one behind the last, so both out-of-range
        // ends are compared too.
        for (int i = -1; i <= StrAnzahlFelder(text, '|'); ++i)
            EXPECT_EQ(StrFeldBlockweise(text, '|', i), StrGetFeld(text, '|', i)) << text << " / " << i;
        // all fields, appended behind what the list holds
        std::vector<std::string_view> alle = {"davor"};
        StrZerlegeAlle(text, '|', alle);
        // The extra 1 is the entry "davor" that was in the list beforehand. It also shifts the
        // fields, so field i - 1 stands at index i below.
        ASSERT_EQ(alle.size(), size_t(StrAnzahlFelder(text, '|')) + 1) << text;
        for (size_t i = 1; i < alle.size(); ++i)
            EXPECT_EQ(alle[i], StrGetFeld(text, '|', int(i - 1))) << text << " / " << i;
    }
    // Short texts with 1, 2 and 3 fields, the last one empty each time. Index 3 lies behind the
    // end for all of them.
    for (const char* text : {"", "|", "a||"}) {
        std::vector<std::string_view> alle;
        StrZerlegeAlle(text, '|', alle);
        EXPECT_EQ(alle.size(), size_t(StrAnzahlFelder(text, '|'))) << text;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(StrFeldBlockweise(text, '|', i), StrGetFeld(text, '|', i)) << text << " / " << i;
    }
    // Three slots for two fields: the third is an empty view, as with StrZerlegeFelder.
    const auto felder = StrFelder<3>("x;y", ';');
    EXPECT_EQ(felder[1], "y");
    EXPECT_EQ(felder[2], "");
    EXPECT_EQ(StrFeld("a|b|c", '|', 2), "c");
    EXPECT_EQ(StrFeld("a|b|c", '|', 3), "");
    EXPECT_EQ(StrFeld("a|b|c", '|', -1), "");
    EXPECT_EQ(StrGeklammert("{x}{y}", "{", "}", 1), "y");
    EXPECT_EQ(StrGeklammert("{x}{y", "{", "}", 1), "");
}

TEST(StrHelfer, SetFeld)
{
    // A field behind the end is created by adding the missing separators. "a|b" has fields 0 and
    // 1, so setting field 4 adds three separators and gives "a|b|||v", with fields 2 and 3 empty.
    // Setting an empty value clears the field but keeps its separator, so "a|b|c" becomes "a|b|"
    // and still has three fields.
    struct { const char* text; int n; const char* wert; const char* soll; } faelle[] = {
        {"a|b", 4, "v", "a|b|||v"}, {"a|b|c", 1, "X", "a|X|c"}, {"abc", 0, "X", "X"},
        {"a|b", 0, "X", "X|b"},     {"", 2, "v", "||v"},        {"a|b|c", 2, "", "a|b|"},
    };
    for (const auto& f : faelle) {
        // StrSetFeld changes its argument in place, so each case works on its own copy.
        std::string t = f.text;
        StrSetFeld(t, '|', f.n, f.wert);
        EXPECT_EQ(t, f.soll) << f.text << " / " << f.n;
    }
}

TEST(StrHelfer, FeldBereichAuchFuerDasLetzteFeld)
{
    // A stretch carries the separator in front of its first field, except when it starts at field
    // 0. Neighbouring stretches can therefore be joined without adding anything: "a|b" for 0 to 1
    // and "|c|d" for 2 to the end give the whole text again.
    EXPECT_EQ(StrGetFeldBereich("a|b|c|d", '|', 1, 2), "|b|c");
    EXPECT_EQ(StrGetFeldBereich("a|b|c|d", '|', 0, 1), "a|b");
    // the last field keeps its stretch; otherwise a loader would drop it
    EXPECT_EQ(StrGetFeldBereich("a|b|c|d", '|', 3, -1), "|d");
    // An end index beyond the last field is cut back to it, which gives the same as -1. A start
    // index beyond the last field gives "".
    EXPECT_EQ(StrGetFeldBereich("a|b|c|d", '|', 2, 99), "|c|d");
    EXPECT_EQ(StrGetFeldBereich("a|b|c|d", '|', 4, -1), "");
    // an empty field 0 is not merged into field 1
    EXPECT_EQ(StrGetFeldBereich("|b|c", '|', 0, 0), "");
    EXPECT_EQ(StrGetFeldBereich("|b|c", '|', 1, 1), "|b");
    EXPECT_EQ(StrGetFeldBereich("", '|', 0, -1), "");
}

TEST(StrHelfer, SuchenUndErsetzen)
{
    std::string t = "-0-0";
    // The return value is the number of replacements. The text is changed in place, which is why t
    // is set again before the next call.
    EXPECT_EQ(StrReplace(t, "-0", "-"), 2);
    EXPECT_EQ(t, "--");
    t = "-0-0";
    // With false as the last argument only the first match is replaced.
    EXPECT_EQ(StrReplace(t, "-0", "-", false), 1);
    EXPECT_EQ(t, "--0");
    t = "aaa";
    EXPECT_EQ(StrReplace(t, "a", "aa"), 3); // inserted text is not searched again
    EXPECT_EQ(t, "aaaaaa");
    // An empty search text matches nowhere and leaves the text as it is, rather than matching at
    // every position.
    EXPECT_EQ(StrReplace(t, "", "x"), 0);
    EXPECT_EQ(t, "aaaaaa");
    // Position 0 is a valid hit, so callers must compare with -1 and not test the result for zero.
    EXPECT_EQ(StrReverseFind("#CRLF#", "#CRLF#"), 0);
    EXPECT_EQ(StrReverseFind("ab#CRLF#", "#CRLF#"), 2);
    // The start is the highest position at which a match may begin. The match at 2 begins behind
    // 1, so the one at 0 is found.
    EXPECT_EQ(StrReverseFind("abab", "ab", 1), 0);
    EXPECT_EQ(StrReverseFind("", "a"), -1);
    // only -1 searches from the end; another negative start finds nothing
    EXPECT_EQ(StrReverseFind("abab", "ab", -1), 2);
    EXPECT_EQ(StrReverseFind("abab", "ab", 99), 2);
    EXPECT_EQ(StrReverseFind("abab", "ab", -2), -1);
    EXPECT_EQ(StrReverseFind("abab", "ab", -100), -1);
    EXPECT_EQ(StrFind("abc", "c", 1), 2);
    // The forward search does not clamp its start: 7 is behind the end of "abc" and gives -1,
    // whereas StrReverseFind treats 99 like the end.
    EXPECT_EQ(StrFind("abc", "c", 7), -1);
    EXPECT_EQ(StrFind("abc", "c", -2), -1);
    EXPECT_EQ(StrFindChar("abc", 'a', 1), -1);
}

TEST(StrHelfer, Zahlentexte)
{
    // With n = 210 the number of decimals follows from the value before rounding. "99.999" is
    // still below 100, gets two decimals and becomes "100.00", while "100" becomes "100.0".
    // Likewise "5999.96" gives "6000.0" but "6000" stays "6000". Comma input comes back with a
    // point, a blank text becomes empty, and halves round away from zero, as in "0.125" to "0.13".
    struct { const char* text; int n; const char* soll; } runde[] = {
        {"2,345", 2, "2.35"},   {"2,345", 210, "2.35"},  {"99.999", 210, "100.00"}, {"100", 210, "100.0"},
        {"5999.96", 210, "6000.0"}, {"6000", 210, "6000"}, {"-3", 210, "-3.00"},    {"   ", 2, ""},
        {"0.125", 2, "0.13"},
        // a negative text keeps its sign when it rounds to zero
        {"-0,001", 1, "-0.0"}, {"-0.0", 1, "-0.0"}, {"-0.04", 0, "-0"}, {"0.0", 1, "0.0"},
    };
    for (const auto& f : runde) {
        std::string t = f.text;
        RundeZahlText(t, f.n);
        EXPECT_EQ(t, f.soll) << f.text << " / " << f.n;
    }
    std::string t = "1:5";
    // The value is returned and the text rewritten in the same call. A colon is read as a decimal
    // separator here.
    EXPECT_DOUBLE_EQ(NormiereZahlText(t, 1), 1.5);
    EXPECT_EQ(t, "1.5");
    t = "abc";
    NormiereZahlText(t, 2);
    EXPECT_EQ(t, "0.00");
    EXPECT_EQ(GetNormierteZahl(" 2,5 ", 2), "2.50");
    // These exceed the range of a double. They count as zero in both the result and the text, so
    // no infinity reaches a stored record, and "-1e400" also loses its minus.
    for (const char* riesig : {"1e400", "-1e400", "1,5e999"}) {
        t = riesig;
        EXPECT_EQ(NormiereZahlText(t, 1), 0.0) << riesig;
        EXPECT_EQ(t, "0.0") << riesig;
    }
    EXPECT_DOUBLE_EQ(AtofLokal("1,5E2"), 150.0);
    // After a leading tab the comma no longer acts as a decimal separator, so reading stops in
    // front of it and gives 1.0.
    EXPECT_DOUBLE_EQ(AtofLokal("\t1,5"), 1.0);
    EXPECT_DOUBLE_EQ(AtofLokal("3,5 %"), 3.5);
    EXPECT_DOUBLE_EQ(ParseZahl(" 7;25 "), 7.25);
    // The double nearest to 2.675 lies slightly below it, so plain printf rounding would give
    // "2.67". The helper has to round by the decimal value.
    EXPECT_EQ(FormatZahlText(2.675, 2), "2.68");
    std::string z;
    FormatZahlOderLeer(z, 0.0, 2);
    EXPECT_EQ(z, "");
    EXPECT_DOUBLE_EQ(FormatPositiveZahl(-1.0, 1, z), 0.0);
    EXPECT_EQ(z, "");
    // The return value is the rounded number, not the one passed in.
    EXPECT_DOUBLE_EQ(FormatPositiveZahl(1.25, 1, z), 1.3);
    std::vector<double> w;
    // An empty field is skipped while an unreadable one becomes 0: five fields give four values,
    // so positions in the list need not match field positions.
    ParseZahlenliste(w, "3||1.5|x|2", '|');
    EXPECT_EQ(w, (std::vector<double>{3, 1.5, 0, 2}));
    SortiereZahlen(w);
    EXPECT_EQ(w.front(), 0);
}

TEST(StrHelfer, Anforderungstexte)
{
    // The code behind the number selects the sign, and a further suffix such as "_D" does not
    // change it. Without a code only a complete range gives a text: "5", "-5" and "0-" stay empty.
    // With one decimal a trailing ".0" is dropped ("1.0_LE" gives "<= 1"), but with two the zeros
    // stay ("2_GT" gives "> 2.00").
    struct { const char* text; int n; const char* soll; } faelle[] = {
        {"100_EQ", 0, "= 100"}, {"50_GE", 1, ">= 50"}, {"1.0_LE", 1, "<= 1"}, {"3,0_LT_D", 1, "< 3"},
        {"5", 1, ""},           {"-5", 1, ""},         {"0-", 1, ""},         {"0-5", 1, "0-5"},
        {"0.063-2", 1, "0.1-2"}, {"", 1, ""},          {"2_GT", 2, "> 2.00"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FormatAnforderungText(f.text, f.n), f.soll) << f.text;
}

TEST(StrHelfer, TokenizerEndetAmLeerenToken)
{
    // Tokens are read in pairs of entry text and item data. The empty token after "a" and "1" ends
    // the list, so "b" never becomes an entry.
    CTokenizer tok(std::string("a\t1\t\tb"), '\t');
    QComboBox combo;
    tok.FillComboBox(&combo, true);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemData(0).toInt(), 1);
    // without item data the value tokens are skipped as well, not shown as entries
    QComboBox ohneDaten;
    // Filling a second box from the same tokenizer yields the full list again, so FillComboBox
    // does not continue where an earlier call stopped.
    tok.FillComboBox(&ohneDaten, false);
    ASSERT_EQ(ohneDaten.count(), 1);
    EXPECT_EQ(ohneDaten.itemText(0), "a");
    EXPECT_FALSE(ohneDaten.itemData(0).isValid());
    CTokenizer t2(std::string("x,y"), ',');
    EXPECT_EQ(t2.GetNextToken(), "x");
    EXPECT_EQ(t2.GetNextToken(), "y");
    // The end is reported as an empty token, and further calls keep returning it. An empty token
    // inside a list cannot be told from the end.
    EXPECT_EQ(t2.GetNextToken(), "");
    EXPECT_EQ(t2.GetNextToken(), "");
    // Puts the text under the number from which the next tokenizer is built, so it has to come
    // first.
    RegistriereRessourceText(7001, "mit mehreren Kornklassen\t2\tmit einer Kornklasse\t1");
    CTokenizer t3(7001, '\t');
    QComboBox c3;
    t3.FillComboBox(&c3, true);
    ASSERT_EQ(c3.count(), 2);
    EXPECT_EQ(c3.itemData(1).toInt(), 1);
    QComboBox c4;
    t3.FillComboBox(&c4, false);
    ASSERT_EQ(c4.count(), 2);
    EXPECT_EQ(c4.itemText(1), "mit einer Kornklasse");
}

// What a number field accepts when the user types: wholly a number or nothing.
TEST(StrHelfer, PruefeZahlEingabe)
{
    using E = EZahlEingabe;
    // Blanks and tabs around the number are accepted, but not inside it. Leer is a result of its
    // own, so a caller can allow an empty field without taking it for zero.
    const struct {
        const char* text;
        E erwartet;
    } faelle[] = {
        {"", E::Leer},
        {"   ", E::Leer},
        {"12", E::Zahl},
        {" 3,5 ", E::Zahl},
        {"\t3.5\t", E::Zahl},
        {"-2.5", E::Zahl},
        {"+4", E::Zahl},
        {"0,0", E::Zahl},
        {",5", E::Zahl},
        {"5.", E::Zahl},
        {"1.894", E::Zahl},         // one separator: a decimal point, as stored today
        {"1.894,2", E::KeineZahl},  // thousands separator
        {"1,894.2", E::KeineZahl},
        {"3,5,1", E::KeineZahl},
        {"12a", E::KeineZahl},
        {"12 5", E::KeineZahl},
        {"1e3", E::KeineZahl},      // no exponents: a lab types decimals
        {"1E-2", E::KeineZahl},
        {"-", E::KeineZahl},
        {"+", E::KeineZahl},
        {",", E::KeineZahl},
        {"--2", E::KeineZahl},
        {"2-", E::KeineZahl},
        {"inf", E::KeineZahl},
        {"nan", E::KeineZahl},
        {"0x10", E::KeineZahl},
        {"5-0", E::KeineZahl},
        // at most 15 significant digits, what a double keeps exactly
        {"123456789012345", E::Zahl},
        {"000123456789012345", E::Zahl},            // leading zeros do not count
        {"100000000000000", E::Zahl},               // the zeros before the separator do
        {"1234567890123456", E::KeineZahl},
        {"1000000000000000", E::KeineZahl},
        {"1234567890123456789012345678901234567890", E::KeineZahl},
        {"999999999999999,5", E::KeineZahl},        // 16 digits
        {"000123456789012345.25", E::KeineZahl},
        {"99999999999999,9", E::Zahl},
        {"-99999999999999,9", E::Zahl},
        {"999999999999999,000", E::Zahl},           // zeros at the end of the decimals do not count
        {"1234,56789012345", E::Zahl},
        {"1234,567890123456", E::KeineZahl},
        {"0,000123456789012345", E::Zahl},          // nor the zeros before the first digit
        {"0,0001234567890123456", E::KeineZahl},
        {"0.1234567890123456789", E::KeineZahl},
        {"0,00", E::Zahl},
        {"-000", E::Zahl},
    };
    // The quotes in the message make blank and empty texts visible when a case fails.
    for (const auto& f : faelle)
        EXPECT_EQ(PruefeZahlEingabe(f.text), f.erwartet) << '"' << f.text << '"';
    // True for an empty text as well, so a true result does not mean that there is a number to
    // read.
    EXPECT_TRUE(IstZahlEingabe(""));
    EXPECT_FALSE(IstZahlEingabe("12a"));
    // the stored-record reading stays the prefix reading
    std::string t = "12a";
    EXPECT_DOUBLE_EQ(NormiereZahlText(t, 1), 12.0);
    EXPECT_EQ(t, "12.0");
}

// Stored values as every dialog reads them: empty, a number taken whole, or damaged; a minus
// keeps a value negative even when it is zero.
TEST(StrHelfer, LiesGespeicherteZahl)
{
    using E = EGespeicherteZahl;
    const struct {
        const char* text;
        E erwartet;
        double wert;
    } faelle[] = {
        {"", E::Leer, 0.0},           {"  ", E::Leer, 0.0},         {"12.5", E::Zahl, 12.5},
        {" 12,5 ", E::Zahl, 12.5},    {"+4", E::Zahl, 4.0},         {"0", E::Zahl, 0.0},
        {"0.0", E::Zahl, 0.0},        {"-3", E::Negativ, -3.0},     {"-0.0", E::Negativ, 0.0},
        {"-0", E::Negativ, 0.0},      {"-0,00", E::Negativ, 0.0},   {"nan", E::Beschaedigt, 0.0},
        {"inf", E::Beschaedigt, 0.0}, {"-inf", E::Beschaedigt, 0.0}, {"abc", E::Beschaedigt, 0.0},
        {"1,2,3", E::Beschaedigt, 0.0}, {"1e400", E::Beschaedigt, 0.0}, {"1e3", E::Beschaedigt, 0.0},
        {"1.894,2", E::Beschaedigt, 0.0}, {"12a", E::Beschaedigt, 0.0}, {"-", E::Beschaedigt, 0.0},
        {"1234567890123456", E::Beschaedigt, 0.0}, {"123456789012345.5", E::Beschaedigt, 0.0},
        {"12345678901234.5", E::Zahl, 12345678901234.5}, {"-99999999999999.9", E::Negativ, -99999999999999.9},
    };
    for (const auto& f : faelle) {
        // Starts with a value that no case expects, which proves that the result is also written
        // for empty and damaged texts, as 0.0.
        double x = -1.0;
        EXPECT_EQ(LiesGespeicherteZahl(f.text, &x), f.erwartet) << f.text;
        // Compares exactly, but -0.0 equals 0.0 here. The sign of a zero is therefore visible only
        // in the returned state, where "-0.0" gives Negativ.
        EXPECT_EQ(x, f.wert) << f.text;
    }
}

// A number the typed check admits stays one when a field rounds it to its decimals: the check
// and the rounding agree on 15 significant digits. "999999999999999,5" rounded to whole grams was
// "1000000000000000", which the same check then read as no number.
TEST(StrHelfer, GerundeteZahlBleibtZahl)
{
    const char* const texte[] = {
        "999999999999999",    "-999999999999999", "99999999999999,9",     "99999999999999,5",
        "9999999999999,95",   "999999999999,995", "0,999999999999999",    "0,000999999999999999",
        "5999,99999999999",   "99,9999999999999", "-0,00000000000001",    "123456789012345",
        "100000000000000,00", "0,5",              "12,345678901234",      "999999999999999,5",
        "9999999999999,999",  "0,9999999999999999",
    };
    for (const char* text : texte) {
        // The list deliberately holds texts with 16 digits too. The promise covers admitted texts
        // only, so the others are skipped here and checked at the end.
        if (PruefeZahlEingabe(text) != EZahlEingabe::Zahl)
            continue;
        // Rounding may carry into a new digit. "99999999999999,9" to 0 decimals becomes
        // 100000000000000, which has exactly 15 digits. "9999999999999,95" to one decimal becomes
        // 10000000000000.0, where the zero behind the separator does not count.
        for (int n : {0, 1, 2, 3, 6, RUNDE_AUTOMATISCH}) {
            std::string normiert = text, gerundet = text;
            // The automatic setting is used with RundeZahlText only. In that round normiert stays
            // the typed text, and the checks below simply repeat for it.
            if (n != RUNDE_AUTOMATISCH)
                NormiereZahlText(normiert, n);
            RundeZahlText(gerundet, n);
            for (const std::string& t : {normiert, gerundet}) {
                EXPECT_EQ(PruefeZahlEingabe(t), EZahlEingabe::Zahl) << text << " / " << n << ": " << t;
                EXPECT_NE(LiesGespeicherteZahl(t), EGespeicherteZahl::Beschaedigt) << text << " / " << n << ": " << t;
            }
        }
    }
    // what would round to 16 digits is no number when it is typed
    for (const char* text : {"999999999999999,5", "9999999999999,999", "0,9999999999999999"})
        EXPECT_EQ(PruefeZahlEingabe(text), EZahlEingabe::KeineZahl) << text;
}

// Texts of any length and any exponent: every number helper gives a number, a text or nothing,
// without overflowing a counter or an exponent on the way.
TEST(StrHelfer, RiesigeTexteOhneUeberlauf)
{
    // 400 digits are far beyond the largest double, about 1.8e308. The same length in zeros shows
    // that the digit count, not the text length, decides: zeros before the first digit or at the
    // end of the decimals leave "5" or "12" a number, while "1" followed by 400 zeros is none.
    const std::string neun(400, '9'), null(400, '0');
    const struct {
        std::string text;
        EZahlEingabe eingabe;
    } faelle[] = {
        {"1e999999999", EZahlEingabe::KeineZahl},
        {"-1e999999999", EZahlEingabe::KeineZahl},
        {"1e-999999999", EZahlEingabe::KeineZahl},
        {"1e99999999999999999999999999", EZahlEingabe::KeineZahl},
        {"1,5e2147483648", EZahlEingabe::KeineZahl},
        {neun, EZahlEingabe::KeineZahl},
        {"-" + neun + ",5", EZahlEingabe::KeineZahl},
        {"1" + null, EZahlEingabe::KeineZahl},
        {null + "5", EZahlEingabe::Zahl},
        {"0," + null + "1", EZahlEingabe::Zahl},
        {"0," + neun, EZahlEingabe::KeineZahl},
        {"12," + null, EZahlEingabe::Zahl},
        {null, EZahlEingabe::Zahl},
    };
    for (const auto& f : faelle) {
        const std::string& t = f.text;
        // Limits the failure message to 40 characters, since some texts are over 400 long.
        SCOPED_TRACE(t.substr(0, 40));
        EXPECT_EQ(PruefeZahlEingabe(t), f.eingabe);
        double x = 0.0;
        const EGespeicherteZahl e = LiesGespeicherteZahl(t, &x);
        // Both readers must agree: a text is damaged in a record exactly when it would be refused
        // as typed input. No case here is empty, so Leer needs no treatment.
        EXPECT_EQ(e == EGespeicherteZahl::Beschaedigt, f.eingabe == EZahlEingabe::KeineZahl);
        EXPECT_TRUE(std::isfinite(x));
        for (int n : {0, 2, RUNDE_AUTOMATISCH}) {
            std::string a = t, b = t;
            if (n != RUNDE_AUTOMATISCH) {
                EXPECT_TRUE(std::isfinite(NormiereZahlText(a, n)));
            }
            EXPECT_TRUE(std::isfinite(RundeZahlText(b, n)));
            EXPECT_EQ(a.find_first_of("ni"), std::string::npos) << a; // no "inf", no "nan"
            EXPECT_EQ(b.find_first_of("ni"), std::string::npos) << b;
        }
        // The calls after this one discard their results; they are made just to run the helpers on
        // the extreme texts.
        EXPECT_EQ(FormatAnforderungText(t + "_LE", 1).find_first_of("ni"), std::string::npos);
        (void)AtofLokal(t);
        (void)ParseZahl(t);
        (void)GetNormierteZahl(t, 1);
        std::vector<double> w;
        ParseZahlenliste(w, t + "|" + t, '|');
        // A text that cannot be held as a double still takes its place in the list, since only
        // empty fields are left out.
        EXPECT_EQ(w.size(), 2u);
    }
}
