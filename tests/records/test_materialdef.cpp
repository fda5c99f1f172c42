/*
 * Pins down how a material definition moves between its one-line text and its 17 named values.
 * LeseText splits the line into brace groups, spreads the items of the first three over the keys,
 * takes the next three whole and fills gaps from the id and the name; GetText writes the groups
 * back in full. The fill-in rules are also called directly through LeiteSpezifikationAb and
 * GetErstellzeitAusID. Further tests cover broken lines, copies, moves and references into the
 * value table, and small helpers for comparison signs, label marks and display names.
 */
#include "records/MaterialDefinition.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{

// A built-in row in short form: the name still carries the regulation and date after "*3*", group
// 3 is empty and group 6 is absent. Reading it has to fill these gaps.
const char* const kGS0001 =
    "{0}{SDM-DBDBDB-GS-0001|31,5/63 Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 August "
    "2006|0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0}{1|0.02|90.0}{||||}{0.063|1.0_LE|0.063 (GS)|1||1||@22.4|0-5|"
    "Kornscheide (GS)|1||1||@31.5|1-25|Überkorn (GS)|1||1||@40|30-65|0. Zwischensieb (GS)|1||1||@50|65-99|1. "
    "Zwischensieb (GS)|1||1||@63|97-99|2. Zwischensieb (GS)|1||1||@80|100_EQ|3. Zwischensieb (GS)|1||1||@31.5|"
    "50_GE|4. Zwischensieb (GS)|1|1|1||63}{[VA_GS_KORNFORM|5-30][VA_GS_LAENGER100|6_LE][VA_GS_WASSER|0,5_LE]["
    "VA_GS_KRISTALL|3,0_LT_D|22.4][VA_GS_REINHEIT|1.0_LE][VA_GS_PLATTIGKEIT|0-35]}";

// In the order of the text: six items of group 1, three of group 2, five of group 3, then groups 4
// to 6 with one key each. The leading "{0}" counts as group 0 and has no key.
const char* const kAlleSchluessel[] = {"ID",
                                       "BEZEICHNUNG",
                                       "SIEBTURM",
                                       "WTS",
                                       "CTIME",
                                       "MTIME",
                                       "ANZ_SIEBUNGEN",
                                       "X_VON",
                                       "X_BIS",
                                       "SPEZ_1",
                                       "SPEZ_2",
                                       "SPEZ_3",
                                       "GRUNDPR",
                                       "GRUNDPRDAT",
                                       "SIEBANFORDERUNGEN",
                                       "NEBENPRUEFUNGEN",
                                       "SIEBANFLINIEN"};

struct SSpez {
    // Each argument has a default, so s = {} empties all five strings and s = {"name"} sets the
    // name alone.
    SSpez(std::string b = {}, std::string a1 = {}, std::string a2 = {}, std::string a3 = {}, std::string c = {})
        : bez(std::move(b)), s1(std::move(a1)), s2(std::move(a2)), s3(std::move(a3)), ctime(std::move(c))
    {
    }
    std::string bez, s1, s2, s3, ctime;
};

bool Leite(const std::string& id, SSpez& s)
{
    // The strings go in as they stand and come back changed; the result tells whether a rule wrote
    // something, even if it was the same value.
    return LeiteSpezifikationAb(id, s.bez, s.s1, s.s2, s.s3, s.ctime);
}

} // namespace

TEST(MaterialDefinition, LeerenTextLesen)
{
    CMaterialDefinition m;
    EXPECT_TRUE(m.LeseText(""));
    EXPECT_EQ(m.m_mapWerte.size(), 17u);
    for (const char* k : kAlleSchluessel)
        EXPECT_EQ(m.GetWert(k), "") << k;
    EXPECT_FALSE(m.HatBezeichnung());
    // Empty groups are still written with their separators: five for six items, two for three,
    // four for five.
    EXPECT_EQ(m.GetText(), "{0}{|||||}{||}{||||}{}{}{}");
    EXPECT_EQ(m.GetWert("GIBTSNICHT"), "");
    // Asking for an unknown key must not add it, as operator[] of a map would.
    EXPECT_EQ(m.m_mapWerte.count("GIBTSNICHT"), 0u);
}

TEST(MaterialDefinition, EingebauteKurzformWirdVervollstaendigt)
{
    CMaterialDefinition m;
    m.LeseText(kGS0001);
    EXPECT_EQ(m.GetWert("ID"), "SDM-DBDBDB-GS-0001");
    EXPECT_EQ(m.GetWert("BEZEICHNUNG"), "31,5/63 Gleisschotter (neu) - Nasssiebung");
    EXPECT_EQ(m.GetWert("SPEZ_1"), "Gleisschotter");
    EXPECT_EQ(m.GetWert("SPEZ_2"), "DIN EN 13450 / DBS 918061");
    EXPECT_EQ(m.GetWert("SPEZ_3"), "Werkseigene Produktionskontrolle");
    // "August 2006" behind the regulation becomes the first day of that month.
    EXPECT_EQ(m.GetWert("CTIME"), "2006-08-01");
    EXPECT_EQ(m.GetWert("WTS"), "");
    EXPECT_EQ(m.GetWert("MTIME"), "");
    EXPECT_EQ(m.GetWert("SIEBANFLINIEN"), "");
    EXPECT_EQ(m.GetWert("X_BIS"), "90.0");
    EXPECT_TRUE(m.HatBezeichnung());
    EXPECT_EQ(m.GetNebenpruefung("VA_GS_KRISTALL"), "VA_GS_KRISTALL|3,0_LT_D|22.4");
    EXPECT_EQ(m.GetNebenpruefung("VA_GS_UMWELT"), "");

    const std::string text = m.GetText();
    // Groups 1 to 3 are rebuilt from the values, so the derived ones now stand in the text. Groups
    // 4 and 5 are the same bytes as in the source, and the absent group 6 is written as "{}".
    EXPECT_EQ(text, "{0}{SDM-DBDBDB-GS-0001|31,5/63 Gleisschotter (neu) - Nasssiebung|0.063 0.5 22.4 31.5 40.0 50.0 "
                    "63.0 80.0||2006-08-01|}{1|0.02|90.0}{Gleisschotter|DIN EN 13450 / DBS 918061|Werkseigene "
                    "Produktionskontrolle||}" +
                        std::string(std::strstr(kGS0001, "{0.063|1.0_LE")) + "{}");
    // written and read again, the text stays the same
    CMaterialDefinition m2;
    m2.LeseText(text);
    EXPECT_EQ(m2.GetText(), text);
}

TEST(MaterialDefinition, VollstaendigerTextUnveraendert)
{
    const std::string text = "{0}{MAT-240315103045001-1|Sand 0/2|0.063 2 4|0.063 3@2 90@4 100|2024-03-15 10:30|"
                             "2024-04-01 09:00}{1|0.063|4}{Rundkorn|DIN EN 12620|Fremdüberwachung|x|y}{0.063|3_LE||1||"
                             "1||}{[VA_SANDEQ|60_GE][VA_ORGAN|]}{|Sollkurve|||||}";
    CMaterialDefinition m;
    m.LeseText(text);
    // Nothing is left to derive, as the creation time and all three SPEZ values are given; the
    // text must come back byte for byte.
    EXPECT_EQ(m.GetText(), text);
    EXPECT_EQ(m.GetWert("GRUNDPRDAT"), "y");
    EXPECT_EQ(m.GetNebenpruefung("VA_ORGAN"), "VA_ORGAN|");
    m.SetWert("NEBENPRUEFUNGEN", "[A}1][B|2]"); // a value set in memory may hold a brace
    EXPECT_EQ(m.GetNebenpruefung("B"), "B|2");
}

TEST(MaterialDefinition, FehlerhafteZeilen)
{
    // In the second row groups 1 to 6 are a|b, 1, c, d, e and f. SPEZ_3 is empty because group 3
    // holds a single item, and groups 5 and 6 give e and f.
    struct {
        const char* text;
        const char* id;
        const char* bez;
        const char* spez3;
        const char* neben;
        const char* linien;
    } faelle[] = {
        {"{0}{a|b", "", "", "", "", ""},                           // group 1 not closed
        {"{0}{a|b}{1}{c}{d}{e}{f}{g}{h}", "a", "b", "", "e", "f"}, // extra groups are dropped
        {"{0}{a{b|c}{1|2|3}", "a{b", "c", "", "", ""},             // a stray brace stays in the value
        {"{0}{a|b|c|d|e|f|g|h}{}{s1|s2|s3|s4|s5|s6}", "a", "b", "s3", "", ""},
        {"}{0}{a}", "a", "", "", "", ""},
        {"x|y|z", "", "", "", "", ""},
        {"{}{}{}{}{}{}{}", "", "", "", "", ""},
    };
    for (const auto& f : faelle) {
        CMaterialDefinition m;
        // The result is true even for a line without a usable group; the damage shows only in
        // empty values.
        EXPECT_TRUE(m.LeseText(f.text));
        EXPECT_EQ(m.GetWert("ID"), f.id) << f.text;
        EXPECT_EQ(m.GetWert("BEZEICHNUNG"), f.bez) << f.text;
        EXPECT_EQ(m.GetWert("SPEZ_3"), f.spez3) << f.text;
        EXPECT_EQ(m.GetWert("NEBENPRUEFUNGEN"), f.neben) << f.text;
        EXPECT_EQ(m.GetWert("SIEBANFLINIEN"), f.linien) << f.text;
        EXPECT_EQ(m.m_mapWerte.size(), 17u);
    }
    // the map is not cleared, but every key is overwritten
    CMaterialDefinition m;
    m.LeseText("{0}{a|b}");
    m.m_mapWerte["EXTRA"] = "1";
    m.LeseText("{0}{c}");
    EXPECT_EQ(m.GetWert("BEZEICHNUNG"), "");
    EXPECT_EQ(m.GetWert("EXTRA"), "1");
}

// The values are kept as pieces of the text read until one is written; copies, references
// and reading again behave as with a map of strings.
TEST(MaterialDefinition, WerteWieEineTabelle)
{
    CMaterialDefinition m;
    m.LeseText("{0}{MAT-1|Kies 0/32|0.063 2|||}{1|0.063|45}");
    CMaterialDefinition kopie = m;
    // This reference outlives the LeseText below, which has to refill the existing string instead
    // of putting a new one in its place.
    std::string& bez = m.m_mapWerte["BEZEICHNUNG"];
    bez = "Sand";
    EXPECT_EQ(m.GetWert("BEZEICHNUNG"), "Sand");
    EXPECT_EQ(kopie.GetWert("BEZEICHNUNG"), "Kies 0/32");
    m.LeseText("{0}{MAT-2|Splitt}");
    EXPECT_EQ(bez, "Splitt"); // the reference is still the key's value
    bez = "Schotter";
    EXPECT_EQ(m.GetWert("BEZEICHNUNG"), "Schotter");
    EXPECT_EQ(m.GetWert("SIEBTURM"), "");
    EXPECT_EQ(kopie.GetText(), "{0}{MAT-1|Kies 0/32|0.063 2|||}{1|0.063|45}{||||}{}{}{}");

    CMaterialDefinition neu = std::move(kopie);
    EXPECT_EQ(neu.GetWert("SIEBTURM"), "0.063 2");
    kopie = neu; // a moved-from definition takes values again
    kopie.SetWert("SIEBTURM", "1 2");
    EXPECT_EQ(neu.GetWert("SIEBTURM"), "0.063 2");
    EXPECT_EQ(kopie.m_mapWerte.size(), 17u);

    // the shown texts take a value as it is now, written or read
    neu.m_mapAnzeige.Uebernimm(CMaterialWerte::Platz("ID"), neu.m_mapWerte);
    neu.m_mapAnzeige.Uebernimm(CMaterialWerte::Platz("BEZEICHNUNG"), m.m_mapWerte);
    neu.m_mapAnzeige.Uebernimm(CMaterialWerte::Platz("SPEZ_1"), CMaterialWerte());
    // Reading a new line must leave the shown texts as they were taken: ID still says MAT-1, not
    // MAT-3.
    neu.LeseText("{0}{MAT-3|Kies}");
    EXPECT_EQ(neu.m_mapAnzeige["ID"], "MAT-1");
    EXPECT_EQ(neu.m_mapAnzeige["BEZEICHNUNG"], "Schotter");
    // SPEZ_1 was taken from an empty table and still counts as an entry.
    EXPECT_EQ(neu.m_mapAnzeige.size(), 3u);
    EXPECT_EQ(neu.m_mapAnzeige.count("SPEZ_1"), 1u);

    // a copied text and a handed-over one read alike
    std::string text = kGS0001;
    CMaterialDefinition x, y;
    x.LeseText(text);
    y.LeseText(std::move(text));
    EXPECT_EQ(x.GetText(), y.GetText());
    for (const char* k : kAlleSchluessel)
        EXPECT_EQ(x.GetWert(k), y.GetWert(k)) << k;
}

TEST(MaterialDefinition, ErstellzeitAusID)
{
    // Exactly 15 digits are needed: the first ten are year, month, day, hour and minute (09 12 31
    // 23 59), the other five do not show in the result. The part behind the second hyphen may be
    // missing; 14 or 16 digits give nothing.
    EXPECT_EQ(GetErstellzeitAusID("MAT-091231235912345-7"), "2009-12-31 23:59");
    EXPECT_EQ(GetErstellzeitAusID("MAT-091231235912345"), "2009-12-31 23:59");
    EXPECT_EQ(GetErstellzeitAusID("SDM-DBDBDB-GS-0001"), "");
    EXPECT_EQ(GetErstellzeitAusID("MAT-09123123591234-7"), "");
    EXPECT_EQ(GetErstellzeitAusID("MAT-0912312359123456-7"), "");
    EXPECT_EQ(GetErstellzeitAusID(""), "");
    CMaterialDefinition m;
    m.LeseText("{0}{MAT-091231235912345-7|Kies}");
    EXPECT_EQ(m.GetWert("CTIME"), "2009-12-31 23:59");
    // CTIME is empty here and 2010-01-01 is MTIME, the sixth item, so the time still comes from
    // the id. In the last line the fifth item is filled and wins over the id.
    m.LeseText("{0}{MAT-091231235912345-7|Kies||||2010-01-01}");
    EXPECT_EQ(m.GetWert("CTIME"), "2009-12-31 23:59");
    m.LeseText("{0}{MAT-091231235912345-7|Kies|||2008-01-01 10:00|}");
    EXPECT_EQ(m.GetWert("CTIME"), "2008-01-01 10:00");
}

TEST(MaterialDefinition, LeiteSpezifikationAb)
{
    // The name is cut at "*2*"; the part behind it is split into the regulation for SPEZ_2 and the
    // date for CTIME.
    SSpez s{"31,5/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006"};
    EXPECT_TRUE(Leite("SDM-DBDBDB-GS-0007", s));
    EXPECT_EQ(s.bez, "31,5/63 Gleisschotter (neu) - Nasssiebung");
    EXPECT_EQ(s.s1, "Gleisschotter");
    EXPECT_EQ(s.s2, "DBS 918 061");
    EXPECT_EQ(s.s3, "Werkseigene Produktionskontrolle");
    EXPECT_EQ(s.ctime, "2006-08-01");
    EXPECT_FALSE(Leite("SDM-DBDBDB-GS-0007", s)); // nothing left to derive

    s = {"22,4/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061"};
    EXPECT_TRUE(Leite("SDM-DBDBDB-GS-0013", s));
    EXPECT_EQ(s.bez, "22,4/63 Gleisschotter (neu) - Nasssiebung");
    EXPECT_EQ(s.s2, "DBS 918 061");
    EXPECT_EQ(s.ctime, "");

    // rule 3 only for the numbers 1 to 6
    s = {};
    // With no name to take the regulation from, the id's number decides: 7 is out of range, while
    // 6 below is the last to get one.
    EXPECT_TRUE(Leite("SDM-DBDBDB-GS-0007", s));
    EXPECT_EQ(s.s2, "");
    EXPECT_EQ(s.s3, "Werkseigene Produktionskontrolle");
    s = {};
    Leite("SDM-DBDBDB-GS-0006", s);
    EXPECT_EQ(s.s2, "DIN EN 13450 / DBS 918061");

    // processed ballast: SPEZ_3 by "SDM-DBDBDB-GSR", the name cut at its marker
    s = {"31,5/63 Gleisschotter (aufbereitet) - Trockensiebung*3* DIN EN 13450 / DBS 918061 August 2006"};
    Leite("SDM-DBDBDB-GSRC-0020", s);
    EXPECT_EQ(s.bez, "31,5/63 Gleisschotter (aufbereitet) - Trockensiebung");
    EXPECT_EQ(s.s2, "DIN EN 13450 / DBS 918061");
    EXPECT_EQ(s.s3, "Werkseigene Produktionskontrolle");
    EXPECT_EQ(s.ctime, "2006-08-01");

    // BK, RK, RC: SPEZ_1 is assigned on every call
    for (const auto& [id, art] : {std::pair<const char*, const char*>{"SDM-DBDBDB-BK-0101", "Brechkorn"},
                                  {"SDM-DBDBDB-RK-0201", "Rundkorn"},
                                  {"SDM-DBDBDB-RC-0042", "Recycling"}}) {
        // SPEZ_1 starts with a value that does not fit: the id has to replace it, whereas a
        // ballast id further down leaves "eigen" alone.
        s = {"KG1  ", "Gleisschotter"};
        EXPECT_TRUE(Leite(id, s));
        EXPECT_EQ(s.s1, art);
        EXPECT_EQ(s.s3, "Werkseigene Produktionskontrolle");
        EXPECT_EQ(s.bez, "KG1  ");
        // True again although no value differs, so the result is no sign that something is still
        // open.
        EXPECT_TRUE(Leite(id, s));
        EXPECT_EQ(s.s1, art);
    }

    // a user-defined name: rule 5 does not look at the id; a marker at the very start stays
    s = {"Kies 0/32 DBS 918 061"};
    EXPECT_TRUE(Leite("USER-1", s));
    // The cut is made at the regulation itself, so the blank before it remains in the name.
    EXPECT_EQ(s.bez, "Kies 0/32 ");
    EXPECT_EQ(s.s2, "DBS 918 061");
    EXPECT_EQ(s.s1, "");
    s = {"Schotter DIN EN 13450 / DBS 918061 Ergänzung"};
    EXPECT_TRUE(Leite("", s));
    EXPECT_EQ(s.bez, "Schotter ");
    EXPECT_EQ(s.s2, "DIN EN 13450 / DBS 918061");
    s = {"DBS 918 061 Schotter"};
    // Cutting at the regulation would leave an empty name here.
    EXPECT_FALSE(Leite("USER-1", s));
    EXPECT_EQ(s.bez, "DBS 918 061 Schotter");
    s = {"Gleisschotter", "eigen", "x", "y", "z"};
    EXPECT_FALSE(Leite("SDM-DBDBDB-GS-0001", s));
    EXPECT_EQ(s.s1, "eigen");
    // a "*2*" that no regulation text follows is cut for ballast ids only
    s = {"Name*2*x"};
    EXPECT_TRUE(Leite("SDM-DBDBDB-GSRC-0021", s));
    EXPECT_EQ(s.bez, "Name");
    s = {"Name*2*x"};
    Leite("SDM-DBDBDB-BK-0025", s);
    EXPECT_EQ(s.bez, "Name*2*x");
}

TEST(MaterialDefinition, Textdienste)
{
    // LE wins over GE in "5_GE_LE", and a trailing "_D" does not disturb the search. EQ and plain
    // ranges have no sign.
    struct {
        const char* anf;
        const char* zeichen;
    } vz[] = {
        {"3,0_LT_D", "<"}, {"0-5", ""},       {"1.0_LE", "<="}, {"50_GE", ">="}, {"5_GT", ">"},
        {"100_EQ", ""},    {"5_GE_LE", "<="}, {"", ""},         {"#", ""},
    };
    for (const auto& v : vz)
        EXPECT_EQ(GetVergleichszeichen(v.anf), v.zeichen) << v.anf;

    // The returned marks have one letter more than the new label has "@": a leading n, then the
    // letter of each replaced mark, so "m@3@/t" comes with n, h, n. The k mark turns into a comma
    // and adds no letter; unknown or unclosed marks stay as text.
    struct {
        const char* label;
        const char* neu;
        const char* marken;
    } fm[] = {
        {"D<t>max", "D@max", "nt"},      {"abc", "abc", "n"}, {"a<k>b", "a,b", "n"}, {"x<t>", "x@", "nt"},
        {"<h>2<n>", "@2@", "nhn"},       {"<x>", "<x>", "n"}, {"<t", "<t", "n"},     {"", "", "n"},
        {"m<h>3<n>/t", "m@3@/t", "nhn"},
    };
    for (const auto& f : fm) {
        std::string label = f.label;
        EXPECT_EQ(ErsetzeFormatMarken(label), f.marken) << f.label;
        EXPECT_EQ(label, f.neu) << f.label;
    }

    EXPECT_EQ(GetVersuchsartName("VA_SIEBL"), "Sieblinie");
    EXPECT_EQ(GetVersuchsartName("VA_100MM"), "Länge > 100 mm");
    EXPECT_EQ(GetVersuchsartName("VA_SANDEQ"), "Sandäquivalent");
    EXPECT_EQ(GetVersuchsartName("VA_UWERT"), "U-Wert");
    // A key without a name of its own is handed back unchanged.
    EXPECT_EQ(GetVersuchsartName("VA_GS_KORNFORM"), "VA_GS_KORNFORM");
    EXPECT_EQ(GetVersuchsartName(""), "");
}
