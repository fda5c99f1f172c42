/*
 * Checks how requirement texts are judged and how a requirement definition is taken apart. A
 * verdict is 1 for fulfilled, 2 for not fulfilled and 0 when there is nothing to judge. Tests that
 * care about messages open a CScriptUiScope first and then read the boxes it collected. The
 * CAnforderungen tests call SetDefinition with a ';'-line and a text of {}-groups before they
 * query limits, labels and groups.
 */
#include "platform/fenster/UiServices.h"
#include "records/Anforderungen.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

// An Anforderungszeile of 100 ';'-columns with the given columns set.
std::string Zeile(std::initializer_list<std::pair<int, std::string>> spalten)
{
    // Column numbers passed in must stay between 0 and 99; the assignment below does not check
    // them.
    std::vector<std::string> s(100);
    for (const auto& [i, t] : spalten)
        s[size_t(i)] = t;
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
        r += (i ? ";" : "") + s[i];
    return r;
}

} // namespace

TEST(Anforderungen, BewerteAnforderung)
{
    CScriptUiScope ui;
    // The _EQ rows fix the tolerance: 99.999991 still counts as 100, 99.99999 does not. A range
    // includes both ends, but a leading minus makes "-5-10" unreadable as a range, hence 0. In
    // "1-2-3" the range is 1 to 2, so 2.5 fails. Text without a number counts as 0, so "x_LE"
    // accepts -1.
    struct {
        const char* anf;
        const char* wert;
        int soll;
    } faelle[] = {
        {"5_LE", "5", 1},
        {"5_LT", "5", 2},
        {"5_GE", "5", 1},
        {"5_GT", "5", 2},
        {"5_LE", "5.0001", 2},
        {"5_GT", "5.0001", 1},
        {"1,5_LE", "1.5", 1},
        {"1.5_LT", "1.5", 2},
        {"100_EQ", "99.99999", 2},
        {"100_EQ", "100", 1},
        {"0_EQ", "100", 1},
        {"100_EQ", "99.999991", 1},
        {"0-5", "0", 1},
        {"0-5", "5", 1},
        {"0-5", "5.01", 2},
        {"0-5", "-0.01", 2},
        {"-5_GE", "-4", 1},
        {"-5_GE", "-6", 2},
        {"-5-10", "0", 0},
        {"-5-10", "-5", 0},
        {"0-5_Z", "3", 1},
        {"0-5_Z", "6", 2},
        {"3,0_LT_D", "2.9", 1},
        {"3,0_LT_D", "3", 2},
        {"50_GE_R", "50", 1},
        {"1.0_LE_Z", "1", 1},
        {"#", "1", 0},
        {"", "1", 0},
        {"5_LE", "", 0},
        {"5", "1", 0},
        {"5,5", "5", 0},
        // both operators: "_LE" decides
        {"5_LE_GE", "7", 2},
        {"5_GE_LE", "3", 1},
        {"5_LT_GT", "4", 1},
        // the value is read with either decimal separator, like the requirement
        {"5_LE", "5,5", 2},
        {"5_LE", "4,9", 1},
        {"0-5", "5,01", 2},
        {"1,5_GE", "1,5", 1},
        {"0,05_GE", "\t0,1", 1}, // found by the generated test: a tab in front kept the comma
        // values with units or blanks read their leading number; a text is 0
        {"5_LE", " 4 mm", 1},
        {"5_LE", "abc", 1},
        {"5_GT", "abc", 2},
        {"30-65", "30,0 %", 1},
        // garbage requirements give the documented result, never more
        {"abc", "1", 0},
        {"_LE", "0", 1},
        {"_LE", "1", 2},
        {"x_LE", "-1", 1},
        {"5_le", "1", 0},
        {"-", "1", 0},
        {"--", "0", 0},
        {"1-2-3", "2", 1},
        {"1-2-3", "2.5", 2},
        {"a-b", "0", 1},
        {"5_LE;7_GE", "6", 2},
        {"_Z_Z_Z", "1", 0},
        {"1_Z-3", "2", 1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(BewerteAnforderung(f.anf, f.wert), f.soll) << f.anf << " / " << f.wert;
        // The yes/no form is false for verdict 0 as well, so a caller cannot tell "not judged"
        // from "failed" by it.
        EXPECT_EQ(IstAnforderungErfuellt(f.anf, f.wert), f.soll == 1) << f.anf << " / " << f.wert;
    }
    EXPECT_TRUE(ui->m_aBoxen.empty());
}

TEST(Anforderungen, UmgekehrterBereichMeldetEinmalUndIstNichtErfuellt)
{
    // In each row the lower bound exceeds the upper one; "5-" belongs here because its missing
    // upper bound reads as 0. Even a value equal to one bound is not fulfilled.
    struct {
        const char* anf;
        const char* wert;
    } faelle[] = {{"5-0", "3"}, {"5-0", "5"}, {"5-", "5"}, {"5-3_Z", "4"}};
    for (const auto& f : faelle) {
        // A new scope for each row, so that the count of one box below belongs to this row alone.
        CScriptUiScope ui;
        EXPECT_EQ(BewerteAnforderung(f.anf, f.wert), 2) << f.anf;
        // ASSERT stops the test here, because the next lines read element 0.
        ASSERT_EQ(ui->m_aBoxen.size(), 1u) << f.anf;
        EXPECT_EQ(ui->m_aBoxen[0].text, "Error 5137");
        EXPECT_EQ(ui->m_aBoxen[0].buttons, MB_OK);
    }
}

TEST(Anforderungen, GetEigenschaftUndZusatzEigenschaft)
{
    // every limit column holds its own number, every label column "L" and its number
    std::string z;
    // Gives "L0_LE;L1_LE;...;L99_LE", so a returned text reveals the column it was read from.
    for (int i = 0; i < 100; ++i)
        z += (i ? ";" : "") + ("L" + std::to_string(i)) + "_LE";
    CAnforderungen a;
    a.SetDefinition(z, "");

    // Properties 0 and 1 have a fixed label and 10 has none; the other rows take the label from
    // the column just before the limit, such as 34 and 35 for property 3. Property 2 can hold two
    // limits and has its own test below.
    struct {
        int eig;
        const char* label;
        int grenze;
    } eig[] = {
        {0, "0.09", 27},    {1, "0.02", 31},    {3, "L34_LE", 35},  {4, "L37_LE", 38},  {5, "L40_LE", 41},
        {6, "L43_LE", 44},  {7, "L46_LE", 47},  {8, "L49_LE", 50},  {9, "L59_LE", 60},  {10, "", 57},
        {11, "L66_LE", 67}, {12, "L64_LE", 65}, {26, "L82_LE", 83}, {28, "L86_LE", 87}, {29, "L88_LE", 89},
    };
    for (const auto& e : eig) {
        // Both texts start with old content, so a getter that forgets to write one fails, even
        // where the expected label is empty.
        std::string label = "alt", grenze = "alt";
        EXPECT_TRUE(a.GetEigenschaft(e.eig, label, grenze)) << e.eig;
        EXPECT_EQ(label, e.label) << e.eig;
        EXPECT_EQ(grenze, "L" + std::to_string(e.grenze) + "_LE") << e.eig;
    }
    const int zusatz[][2] = {{20, 52}, {21, 81}, {22, 80}, {23, 54}, {24, 55}, {25, 84}, {27, 85}};
    for (const auto& e : zusatz) {
        std::string grenze;
        EXPECT_TRUE(a.GetZusatzEigenschaft(e[0], grenze)) << e[0];
        EXPECT_EQ(grenze, "L" + std::to_string(e[1]) + "_LE") << e[0];
    }

    // other numbers leave the texts alone and judge the limit as passed in
    std::string label = "x", grenze = "#";
    // The result tells whether the limit is usable, not whether the number is known: 13 fails
    // because of the "#" passed in, while -1 succeeds below with "3_LE".
    EXPECT_FALSE(a.GetEigenschaft(13, label, grenze));
    EXPECT_EQ(label, "x");
    grenze = "3_LE";
    EXPECT_TRUE(a.GetEigenschaft(-1, label, grenze));
    EXPECT_TRUE(a.GetZusatzEigenschaft(26, grenze));
    EXPECT_EQ(grenze, "3_LE");
    grenze = "";
    EXPECT_FALSE(a.GetZusatzEigenschaft(99, grenze));
}

TEST(Anforderungen, EigenschaftZweiMitZweiWertenUndLeereGrenzen)
{
    CAnforderungen a;
    // Column 32 holds the limit of property 2; "3/5" carries two values, and the first one applies
    // until the second is selected.
    a.SetDefinition(Zeile({{32, "3/5"}, {34, "22.4"}, {35, "#"}, {37, "31.5"}}), "");
    std::string label, grenze;
    EXPECT_TRUE(a.GetEigenschaft(2, label, grenze));
    EXPECT_EQ(label, "0.063");
    EXPECT_EQ(grenze, "3");
    a.SetZweiterWert(TRUE);
    EXPECT_TRUE(a.GetEigenschaft(2, label, grenze));
    EXPECT_EQ(grenze, "5");

    a.SetDefinition(Zeile({{32, "4"}, {34, "22.4"}, {35, "#"}, {37, "31.5"}}), "");
    // The selection made by SetZweiterWert outlives a new definition, but a limit without "/" is
    // returned whole either way.
    EXPECT_TRUE(a.GetEigenschaft(2, label, grenze));
    EXPECT_EQ(grenze, "4");
    a.SetZweiterWert(FALSE);
    EXPECT_TRUE(a.GetEigenschaft(2, label, grenze));
    EXPECT_EQ(grenze, "4");

    // "#" or empty: FALSE, the texts still filled
    EXPECT_FALSE(a.GetEigenschaft(3, label, grenze));
    EXPECT_EQ(label, "22.4");
    EXPECT_EQ(grenze, "#");
    EXPECT_FALSE(a.GetEigenschaft(4, label, grenze));
    EXPECT_EQ(label, "31.5");
    EXPECT_EQ(grenze, "");

    // a short line reads missing columns as empty
    a.SetDefinition("a;b", "");
    // Property 29 reads columns 88 and 89, far behind the two that this line has.
    EXPECT_FALSE(a.GetEigenschaft(29, label, grenze));
    EXPECT_EQ(label, "");
}

TEST(Anforderungen, SetDefinitionBautAnforderungsTextUndLiestGruppenNeu)
{
    CAnforderungen a;
    // The text is joined from columns 8, 10 and 24 with trailing blanks removed; 7 and 25 are
    // filled to show that they stay out. Of the groups, the fifth holds the sieve requirements and
    // the seventh the legend lines.
    EXPECT_TRUE(a.SetDefinition(Zeile({{7, "nicht"}, {8, "[SDM-1]"}, {10, "Brechkorn 0/32"}, {24, "Z  "}, {25, "x"}}),
                                "{0}{a}{b}{c}{0.063|5_LE||1||1||}{[VA_KORNF|]}{|Linie 1|Linie 2}"));
    EXPECT_EQ(a.m_strAnforderungsText, "[SDM-1];Brechkorn 0/32;Z");
    // SetDefinition leaves this field empty; the sieve group is obtained through
    // GetSiebAnforderungen.
    EXPECT_EQ(a.m_strSiebAnforderungen, "");
    EXPECT_EQ(a.GetSiebAnforderungen(), "0.063|5_LE||1||1||");
    EXPECT_EQ(a.m_strSiebAnfLinien, "|Linie 1|Linie 2");

    // a new definition brings its own groups; the old legend lines do not survive it
    a.SetDefinition(Zeile({}), "{0}{a}{b}{c}{}{}");
    // Empty columns leave no separators behind, so the result is not ";;".
    EXPECT_EQ(a.m_strAnforderungsText, "");
    EXPECT_EQ(a.m_strSiebAnfLinien, "");
    EXPECT_EQ(a.GetSiebAnforderungen(), "");
    // An empty column line does not keep the groups from being read.
    a.SetDefinition("", "{0}{a}{b}{c}{31.5|90-99||1||1||}{}{|L}");
    EXPECT_EQ(a.GetSiebAnforderungen(), "31.5|90-99||1||1||");
    EXPECT_EQ(a.m_strSiebAnfLinien, "|L");
}

TEST(Anforderungen, NebenpruefungAusText)
{
    // The checks stand in the sixth group, one per pair of square brackets; a result comes back
    // without its brackets.
    const std::string text = "{0}{id}{}{}{}{[VA_GS_WASSER|0,5_LE][VA_GS_KRISTALL|3,0_LT_D|22.4]}";
    EXPECT_EQ(GetNebenpruefungAusText(text, "VA_GS_KRISTALL"), "VA_GS_KRISTALL|3,0_LT_D|22.4");
    EXPECT_EQ(GetNebenpruefungAusText(text, "VA_GS_WASSER"), "VA_GS_WASSER|0,5_LE");
    EXPECT_EQ(GetNebenpruefungAusText(text, "VA_GS_UMWELT"), "");
    EXPECT_EQ(GetNebenpruefungAusText(text, "VA_GS"), "VA_GS_WASSER|0,5_LE"); // a prefix match
    // The search text must be a prefix of the item, not the other way round.
    EXPECT_EQ(GetNebenpruefungAusText(text, "VA_GS_WASSER|0,5_LE|x"), "");
    EXPECT_EQ(GetNebenpruefungAusText("{0}{id}{}{}", "VA_GS_WASSER"), "");
    EXPECT_EQ(GetNebenpruefungAusText("{0}{}{}{}{}{[A|1][][B|2]}", "B"), ""); // an empty item ends the list
    EXPECT_EQ(GetNebenpruefungAusText("{0}{}{}{}{}{[A|1][B|2}", "B"), "");    // not closed
}

TEST(Anforderungen, SortiereListen)
{
    EXPECT_EQ(SortiereListeAbsteigend("2;10;1.5"), "10;2;1.5");
    // Items compare as numbers; as text, "10" would come before "2".
    EXPECT_EQ(SortiereListeAufsteigend("2;10;1.5"), "1.5;2;10");
    // An empty item ends the list, so the 7 is lost; a leading ";" therefore leaves nothing.
    EXPECT_EQ(SortiereListeAbsteigend("3;;7"), "3");
    EXPECT_EQ(SortiereListeAufsteigend("7;3;"), "3;7");
    EXPECT_EQ(SortiereListeAbsteigend(""), "");
    EXPECT_EQ(SortiereListeAufsteigend(";5"), "");
    // equal numbers keep their order, items keep their text
    EXPECT_EQ(SortiereListeAbsteigend("2;2.0;1;02"), "2;2.0;02;1");
    EXPECT_EQ(SortiereListeAufsteigend("2;2.0;1;02"), "1;2;2.0;02");
    // "x" counts as 0 and lands between -1 and 1.2, and "1,5" is read as 1.5.
    EXPECT_EQ(SortiereListeAufsteigend("x;-1;1,5;1.2"), "-1;x;1.2;1,5");
}
