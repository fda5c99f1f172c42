/*
 * Checks a record made of 33 numbered text fields: how parts are read and written, how materials,
 * status markers and report pages are recognised, and how list rows and old texts are brought up
 * to date. Meaning hangs on position: "|" separates the parts of a field, braces form the groups
 * of field 25, and square brackets enclose ids, side tests and status markers. Two helpers build
 * matching requirement and material fields, so a test varies a few inputs and compares exact
 * strings. Where today's date matters, a fixed clock is installed and taken out again. Tests that
 * need derived specification values ask a probe first and skip themselves if it fails.
 */
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A requirement line of 100 columns with the material name in column 2 and the id in column 8.
std::string Anforderungszeile(const std::string& name, const std::string& id)
{
    // Two separators stand before the name and six behind it, which puts the bracketed id in
    // column 8, counted from 0. A ";" inside the name would shift the id.
    std::string z = "SDM;;" + name + ";;;;;;[" + id + "]";
    // Columns 0 to 8 exist already, so the 91 separators added here bring the line to 99
    // separators, that is 100 columns.
    for (int i = 9; i < 100; ++i)
        z += ";";
    return z;
}

// A record of the given material: id, name, sieve tower and side tests.
CVersuch Versuch(const std::string& id, const std::string& name = "Material", const std::string& siebturm = "",
                 const std::string& neben = "")
{
    // Both fields are written directly because part-wise writing would replace their "|"
    // separators. The id stands in brackets in field 5 but without them in field 25. Counted from
    // 0, group 1 of field 25 holds id, name and sieve tower, and group 5 holds the side tests.
    CVersuch v;
    v.SetFeldDirekt(5, Anforderungszeile(name, id));
    v.SetFeldDirekt(25, "{0}{" + id + "|" + name + "|" + siebturm + "|||}{1|0.02|45}{||||}{}{" + neben + "}{}");
    return v;
}

// The material-definition part fills SPEZ values and migrates old names; until it is merged
// its interface returns nothing, and the tests that rely on it are skipped.
bool MaterialParsingVorhanden()
{
    // Only the return value counts as the answer; the strings that the call may fill are dropped.
    // The id is a built-in one, so no data file has to be loaded first.
    std::string name = "Gleisschotter", s1, s2, s3, ctime;
    return LeiteSpezifikationAb("SDM-DBDBDB-GS-0001", name, s1, s2, s3, ctime);
}

} // namespace

TEST(Versuch, FelderLesenUndSchreiben)
{
    // Valid field numbers run from 0 to 32, so the three numbers tried lie just below, just above
    // and far outside the range. The direct write is repeated to show that a refused call leaves
    // nothing behind that would let the next one succeed.
    CVersuch v;
    for (int n : {-1, 33, 1000}) {
        EXPECT_EQ(v.GetFeld(n), "");
        EXPECT_FALSE(v.SetFeldDirekt(n, "x"));
        EXPECT_FALSE(v.SetFeldDirekt(n, "x"));
        EXPECT_TRUE(v.SetFeldTeil(n, 0, "x")); // always true; nothing is stored
        EXPECT_EQ(v.GetFeldTeil(n, 0), "");
    }
    for (int n = 0; n < 33; ++n)
        EXPECT_EQ(v.GetFeld(n), "");
    // Negative part numbers leave the field as it is, while a number past the end pads it even for
    // an empty value: part 40 needs 40 separators in front of it, hence the 40 bars.
    CVersuch leer;
    for (int i : {-7, -1, 0, 3, 40})
        EXPECT_TRUE(leer.SetFeldTeil(2, i, "")) << i; // also when nothing changes
    EXPECT_EQ(leer.GetFeld(2), std::string(40, '|'));

    // A part must not contain characters that structure the record, so "|", "~" and "$" each
    // become "#" on the way in. Five bars in front place the text in part 5.
    EXPECT_TRUE(v.SetFeldTeil(1, 5, "a|b~c"));
    EXPECT_EQ(v.GetFeld(1), "|||||a#b#c");
    // Filling an earlier part must not move later ones: part 2 goes between the second and third
    // bar, and "a#b#c" is still part 5 afterwards.
    v.SetFeldTeil(1, 2, "$x");
    EXPECT_EQ(v.GetFeld(1), "||#x|||a#b#c");
    v.SetFeldTeil(1, 0, "P");
    EXPECT_EQ(v.GetFeld(1), "P||#x|||a#b#c");
    EXPECT_EQ(v.GetFeldTeil(1, 5), "a#b#c");
    EXPECT_EQ(v.GetFeldTeil(1, 9), "");
    // The number is read from the leading digits and the rest is ignored, so "42abc" gives 42.
    // Part 8 does not exist and gives 0, so a caller cannot tell a missing number from a real
    // zero.
    v.SetFeldTeil(1, 7, "42abc");
    EXPECT_EQ(v.GetFeldTeilInt(1, 7), 42);
    EXPECT_EQ(v.GetFeldTeilInt(1, 8), 0);

    v.SetFeldDirekt(18, "x;y"); // as given, ";" included
    EXPECT_EQ(v.GetFeld(18), "x;y");

    // Groups count from 0, so "{0}" is group 0 and the id stands in group 1. Blanks do not split a
    // part, which keeps the sieve list "0.063 2" together as part 2. A group past the last one
    // reads as empty.
    v.SetFeldDirekt(25, "{0}{ID|Name|0.063 2}{1|2}");
    EXPECT_EQ(v.GetFeldGruppe(25, 1), "ID|Name|0.063 2");
    EXPECT_EQ(v.GetFeldGruppenTeil(25, 1, 2), "0.063 2");
    EXPECT_EQ(v.GetFeldGruppenTeil(25, 4, 0), "");
}

TEST(Versuch, BenannteTeile)
{
    CVersuch v;
    // With parts 23 and 24 of field 1 empty, the two getters return a label instead of an empty
    // text. Code that wants to know whether a value was entered has to look at the part itself.
    EXPECT_EQ(v.GetBaustelle(), "Baustelle");
    EXPECT_EQ(v.GetSchicht(), "Schicht");
    v.SetFeldTeil(1, 23, "Lagerplatz");
    v.SetFeldTeil(1, 24, "Verwendung");
    v.SetFeldTeil(1, 11, "20240311093000");
    // The line-break marker passes through unchanged in both directions: "#" is not replaced on
    // writing, and the getter does not turn the marker back into a line break.
    v.SetFeldTeil(1, 21, "intern#CRLF#zweite Zeile");
    EXPECT_EQ(v.GetBaustelle(), "Lagerplatz");
    EXPECT_EQ(v.GetSchicht(), "Verwendung");
    EXPECT_EQ(v.GetEntnahmedatum(), "20240311093000");
    // The day is the first eight characters of the stored 14-digit time.
    EXPECT_EQ(v.GetEntnahmetag(), "20240311");
    EXPECT_EQ(v.GetBemerkung(), "intern#CRLF#zweite Zeile");
    v.SetStatusliste("[VA_GRUND:1]");
    EXPECT_EQ(v.GetFeld(29), "[VA_GRUND:1]");
    EXPECT_EQ(v.GetZusatzText(3, "x"), "");

    // A side test is found by its name and returned without its brackets but with its own "|"
    // parts. The group therefore has to be split at the brackets first; splitting at "|" would
    // tear entries apart.
    CVersuch m = Versuch("SDM-DBDBDB-GS-0001", "Schotter", "",
                         "[VA_GS_KORNFORM|5-30][VA_GS_KRISTALL|3,0_LT_D|22.4][VA_GS_REINHEIT|1.0_LE]");
    EXPECT_EQ(m.GetMaterialID(), "[SDM-DBDBDB-GS-0001]");
    EXPECT_EQ(m.GetNebenpruefung("VA_GS_KRISTALL"), "VA_GS_KRISTALL|3,0_LT_D|22.4");
    EXPECT_EQ(m.GetNebenpruefung("VA_GS_UMWELT"), "");
    EXPECT_EQ(m.GetNebenpruefung("VA_GS_REINHEIT"), "VA_GS_REINHEIT|1.0_LE");
}

TEST(Versuch, Materialkennungen)
{
    // Built-in ids have the form SDM-DBDBDB-code-number, and leading zeros of the number are
    // dropped: "0105" gives 105. GS and GSRC both count as Gleisschotter but exclude each other as
    // new and aufbereitet. The unknown code XY is still taken apart and counts as built-in,
    // without belonging to a material group.
    struct {
        const char* id;
        bool eingebaut, gs, neu, aufbereitet, bkrkrc;
        const char* code;
        int nummer;
    } faelle[] = {
        {"SDM-DBDBDB-GS-0001", true, true, true, false, false, "GS", 1},
        {"SDM-DBDBDB-GSRC-0019", true, true, false, true, false, "GSRC", 19},
        {"SDM-DBDBDB-BK-0105", true, false, false, false, true, "BK", 105},
        {"SDM-DBDBDB-RK-0209", true, false, false, false, true, "RK", 209},
        {"SDM-DBDBDB-RC-1037", true, false, false, false, true, "RC", 1037},
        {"SDM-DBDBDB-XY-0001", true, false, false, false, false, "XY", 1},
        {"SDM-230915143012001-100", false, false, false, false, false, "", 0},
        {"", false, false, false, false, false, "", 0},
    };
    for (const auto& f : faelle) {
        CVersuch v = Versuch(f.id);
        EXPECT_EQ(v.HatEingebauteMaterialDef(), f.eingebaut) << f.id;
        EXPECT_EQ(v.IstGleisschotter(), f.gs) << f.id;
        EXPECT_EQ(v.IstGleisschotterNeu(), f.neu) << f.id;
        EXPECT_EQ(v.IstGleisschotterAufbereitet(), f.aufbereitet) << f.id;
        EXPECT_EQ(v.IstBkRkRcMaterial(), f.bkrkrc) << f.id;
        // The old values "alt" and -5 show that a failed split overwrites its outputs with "" and
        // 0 and does not leave them as they were.
        std::string code = "alt";
        int nummer = -5;
        // A row expects success exactly when it names a code, so the table needs no column of its
        // own for the return value.
        EXPECT_EQ(v.ZerlegeMaterialID(code, nummer), *f.code != 0) << f.id;
        EXPECT_EQ(code, f.code);
        EXPECT_EQ(nummer, f.nummer);
    }

    // The standard is read from part 1 of field 18. If the text names both standards, EN wins and
    // the DBS check turns false, so the two checks do not overlap here.
    CVersuch v = Versuch("SDM-DBDBDB-GS-0007");
    v.SetFeldTeil(18, 1, "DBS 918 061");
    EXPECT_TRUE(v.IstGleisschotterDBS());
    EXPECT_FALSE(v.IstGleisschotterEN());
    v.SetFeldTeil(18, 1, "DIN EN 13450 / DBS 918061");
    EXPECT_FALSE(v.IstGleisschotterDBS());
    EXPECT_TRUE(v.IstGleisschotterEN());
    // The same text on a BK material gives false, because the material group is checked as well as
    // the standard.
    CVersuch bk = Versuch("SDM-DBDBDB-BK-0105");
    bk.SetFeldTeil(18, 1, "DBS 918 061");
    EXPECT_FALSE(bk.IstGleisschotterDBS());
}

TEST(Versuch, AktiveVersuchsartenUndStatusliste)
{
    // The sources of an active test kind differ: VA_SIEBL comes from the non-empty sieve tower,
    // VA_KORNF and VA_GS_UMWELT from the side tests, and VA_GRUND needs neither. VA_KORNF in the
    // list does not switch on the similarly named VA_GS_KORNFORM.
    CVersuch v = Versuch("SDM-230915143012001-100", "Edelsplitt 8/11", "0.063 4 8 11.2",
                         "[VA_ROHDI|][VA_KORNF|20_LE][VA_GS_UMWELT|][VA_PLATT|20_LE]");
    EXPECT_TRUE(v.IstVersuchsartAktiv(VA_GRUND));
    EXPECT_TRUE(v.IstVersuchsartAktiv(VA_SIEBL));
    EXPECT_TRUE(v.IstVersuchsartAktiv(VA_KORNF));
    EXPECT_TRUE(v.IstVersuchsartAktiv(VA_GS_UMWELT));
    EXPECT_FALSE(v.IstVersuchsartAktiv(VA_GS_KORNFORM));
    EXPECT_FALSE(v.IstVersuchsartAktiv(VA_UWERT));
    EXPECT_FALSE(v.IstVersuchsartAktiv("VA_UNBEKANNT"));
    EXPECT_FALSE(v.IstVersuchsartAktiv(VA_REINH));
    // VA_REINH depends on part 2 of field 1 and not on the material definition; it turns active as
    // soon as that part is "3".
    v.SetFeldTeil(1, 2, "3");
    EXPECT_TRUE(v.IstVersuchsartAktiv(VA_REINH));

    // the standard order, whatever order the definition lists its side tests in
    v.InitStatusliste();
    // VA_REINH is active at this point but gets no marker, so an active kind is not necessarily a
    // listed one. Each listed kind starts with status 0.
    EXPECT_EQ(v.GetStatusliste(), "[VA_GRUND:0][VA_SIEBL:0][VA_KORNF:0][VA_PLATT:0][VA_ROHDI:0][VA_GS_UMWELT:0]");

    // Without a sieve tower VA_SIEBL is missing from the list, while VA_GRUND still leads it.
    CVersuch ohneSieb = Versuch("SDM-231102091544002-100", "Wasserbausteine", "", "[VA_WBS|]");
    ohneSieb.InitStatusliste();
    EXPECT_EQ(ohneSieb.GetStatusliste(), "[VA_GRUND:0][VA_WBS:0]");

    // These records have neither sieve tower nor side tests, so the answer comes from the id
    // alone: GS brings VA_KRIST, GSRC brings VA_UMWEL, and neither brings the other's.
    EXPECT_TRUE(Versuch("SDM-DBDBDB-GS-0001").IstVersuchsartAktiv(VA_KRIST));
    EXPECT_FALSE(Versuch("SDM-DBDBDB-GS-0001").IstVersuchsartAktiv(VA_UMWEL));
    EXPECT_TRUE(Versuch("SDM-DBDBDB-GSRC-0019").IstVersuchsartAktiv(VA_UMWEL));
    EXPECT_FALSE(Versuch("SDM-DBDBDB-GSRC-0019").IstVersuchsartAktiv(VA_KRIST));
}

TEST(Versuch, SetVersuchsartStatus)
{
    struct {
        const char* liste;
        const char* status;
        const char* soll;
        // The default lets the rows that succeed leave this value out; only refused statuses state
        // false.
        bool ok = true;
    } faelle[] = {
        {"[VA_GRUND:1][VA_KORNF:0][VA_KORNF:1]", "9", "[VA_GRUND:1][VA_KORNF:9]"},
        {"[VA_GRUND:1]", "9", "[VA_GRUND:1][VA_KORNF:9]"},
        {"", "1", "[VA_KORNF:1]"},
        {"[VA_KORNF:0][VA_GRUND:1]", "8", "[VA_KORNF:8][VA_GRUND:1]"},
        // damaged markers are replaced as a whole and never swallow their neighbours
        {"[VA_KORNF:12][VA_GRUND:1]", "9", "[VA_KORNF:9][VA_GRUND:1]"},
        {"[VA_KORNF:][VA_GRUND:1]", "9", "[VA_KORNF:9][VA_GRUND:1]"},
        {"[VA_KORNF:[VA_GRUND:1]", "9", "[VA_KORNF:9][VA_GRUND:1]"},
        {"[VA_GRUND:1][VA_KORNF:1", "9", "[VA_GRUND:1][VA_KORNF:9]"},
        {"[VA_KORNF:1][VA_GRUND:1][VA_KORNF:7", "9", "[VA_KORNF:9][VA_GRUND:1]"},
        // a status is exactly one character
        {"[VA_GRUND:1][VA_KORNF:0]", "", "[VA_GRUND:1][VA_KORNF:0]", false},
        {"[VA_GRUND:1][VA_KORNF:0]", "10", "[VA_GRUND:1][VA_KORNF:0]", false},
        {"[VA_GRUND:1][VA_KORNF:0]", "]", "[VA_GRUND:1][VA_KORNF:0]", false},
        {"[VA_GRUND:1]", "|", "[VA_GRUND:1]", false},
    };
    // VA_KORNF is the kind that is set in each row. An existing marker keeps its place, a missing
    // one is appended, and duplicates collapse into the first: ":0" and ":1" become a single ":9".
    // The characters "]" and "|" are refused although they are single characters, because they
    // would end the marker or the list; a refused call leaves the list untouched.
    for (const auto& f : faelle) {
        CVersuch v;
        v.SetStatusliste(f.liste);
        EXPECT_EQ(v.SetVersuchsartStatus(VA_KORNF, f.status), f.ok) << f.liste << " / " << f.status;
        EXPECT_EQ(v.GetStatusliste(), f.soll) << f.liste << " / " << f.status;
    }

    // with the date of the last change, and further items of the field kept
    CFesteUhr uhr(MacheZeit(2024, 3, 15, 10, 0, 0));
    // The clock is a local object handed over by address. It has to be taken out again with
    // nullptr before the test ends, or later code would read a clock that no longer exists.
    SetzeUhr(&uhr);
    CVersuch v;
    // The status list is only part 0 of field 29. A new marker has to go in front of the "|", not
    // at the end of the field, or it would land in the next item.
    v.SetFeldDirekt(29, "[VA_GRUND:1]|rest");
    // Parts 5 and 6 start with the same date so that the result shows which one is stamped: part 6
    // becomes 20240315 and part 5 keeps 20240101.
    v.SetFeldDirekt(1, "P|0|0|0|1|20240101|20240101|x");
    EXPECT_TRUE(v.SetVersuchsartStatusMitDatum(VA_SIEBL, "8"));
    EXPECT_EQ(v.GetFeld(29), "[VA_GRUND:1][VA_SIEBL:8]|rest");
    EXPECT_EQ(v.GetFeld(1), "P|0|0|0|1|20240101|20240315|x");
    // The two-character status is refused, and the marker still reads '8' below.
    EXPECT_FALSE(v.SetVersuchsartStatusMitDatum(VA_SIEBL, "88"));
    SetzeUhr(nullptr);
    EXPECT_EQ(GetVersuchsartStatus(v.GetStatusliste(), VA_SIEBL), '8');
    // A kind without a marker gives the character with value 0, which differs from '0', the status
    // of a listed kind that has just been initialised.
    EXPECT_EQ(GetVersuchsartStatus(v.GetStatusliste(), VA_KORNF), 0);
}

TEST(Versuch, Seiten)
{
    // For this material pages X and Y replace the others: the list contains markers that give
    // pages A, B, E and F to other materials, yet none of these exist here.
    CVersuch gs = Versuch("SDM-DBDBDB-GS-0001");
    gs.SetStatusliste("[VA_GRUND:1][VA_SIEBL:8][VA_PETRO:8][VA_WBS:1]");
    EXPECT_TRUE(gs.HatSeite("SEITE_X"));
    EXPECT_TRUE(gs.HatSeite("SEITE_Y"));
    for (const char* s : {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D", "SEITE_E", "SEITE_F", "SEITE_Z", ""})
        EXPECT_FALSE(gs.HatSeite(s)) << s;
    EXPECT_EQ(gs.GetAnzahlSeiten(), 2);

    // Page A needs a VA_SIEBL status other than "0", and the damaged marker "[VA_SIEBL:]" meets
    // that condition too. VA_WBS brings E and F even with status 0. Page C needs just one of its
    // kinds: VA_100MM at 9 is enough while VA_BRUCH is still 0.
    struct {
        const char* liste;
        const char* seiten; // letters of the pages that exist
    } faelle[] = {
        {"[VA_WBS:0]", "EF"},
        {"[VA_SIEBL:0][VA_PETRO:1]", "B"},
        {"[VA_SIEBL:8][VA_BRUCH:0][VA_100MM:9]", "AC"},
        {"[VA_RCZUS:1][VA_ALKALI:7]", "CD"},
        {"[VA_SIEBL:]", "A"},
        {"", ""},
    };
    for (const auto& f : faelle) {
        CVersuch v = Versuch("SDM-230915143012001-100");
        v.SetStatusliste(f.liste);
        std::string seiten;
        // The letters are tried in alphabetical order, so the collected string can be compared
        // directly, and its length must equal the page count.
        for (char c : std::string("ABCDEFXY"))
            if (v.HatSeite(std::string("SEITE_") + c))
                seiten += c;
        EXPECT_EQ(seiten, f.seiten) << f.liste;
        EXPECT_EQ(v.GetAnzahlSeiten(), int(seiten.size())) << f.liste;
    }
}

TEST(Versuch, Sollkurven)
{
    // A curve is a row of {size;value;-1} points followed by its marks. This short one stands for
    // a curve stored in the record and is easy to tell from the built-in sets.
    const std::string feld11 = "{1;2;-1}|1|O|";
    // The O curve comes first and lies on or above the U curve throughout, for example 85 against
    // 55 at size 16; both end at 45 with 100.
    const std::string b1 =
        "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}{31.5;99;-1}{45;100;-1}|1|O|"
        "{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}{31.5;90;-1}{45;100;-1}|1|U|";
    const std::string b2 =
        "{0.063;5;-1}{0.5;30;-1}{1;35;-1}{2;40;-1}{4;52;-1}{8;60;-1}{16;77;-1}{31.5;99;-1}{45;100;-1}|1|O|"
        "{0.063;0;-1}{0.5;10;-1}{1;14;-1}{2;23;-1}{4;30;-1}{8;43;-1}{16;63;-1}{31.5;90;-1}{45;100;-1}|1|U|";
    // Field 11 is filled for each material, so a result without this text shows that the built-in
    // set takes precedence over the stored curve.
    auto kurven = [&](const char* id, bool flag) {
        CVersuch v = Versuch(id);
        v.SetFeldDirekt(11, feld11);
        return v.GetSollkurven(flag);
    };
    // BK 105 and RC 306 share one set, and the flag appends its second pair directly behind the
    // first. Numbers without a set, such as 103, 37 and 1037, return field 11 unchanged, even for
    // a BK or RC material.
    EXPECT_EQ(kurven("SDM-DBDBDB-BK-0105", false), b1);
    EXPECT_EQ(kurven("SDM-DBDBDB-BK-0105", true), b1 + b2);
    EXPECT_EQ(kurven("SDM-DBDBDB-RC-0306", true), b1 + b2);
    EXPECT_EQ(kurven("SDM-DBDBDB-BK-0103", false), feld11);
    EXPECT_EQ(kurven("SDM-DBDBDB-GS-0001", false), feld11);
    EXPECT_EQ(kurven("SDM-DBDBDB-BK-0037", false), feld11);
    EXPECT_EQ(kurven("SDM-DBDBDB-RC-1037", false), feld11);

    // set A has no second pair; its lower curve ends without "|"
    const std::string a = kurven("SDM-DBDBDB-RK-0201", true);
    // RK 201 was asked with the flag and RK 202 without it; equal results show that both use the
    // same set and that the flag adds nothing here.
    EXPECT_EQ(a, kurven("SDM-DBDBDB-RK-0202", false));
    // The searched text is 15 characters long, so finding it at size - 15 means that the result
    // ends with it.
    EXPECT_EQ(a.rfind("{45;100;-1}|1|U"), a.size() - 15);
    // The point at size 45 is 11 characters long. The first "|1|O|" must follow it directly, so
    // the first curve is complete before its marks.
    EXPECT_EQ(a.find("|1|O|"), a.find("{45;100;-1}|1|O|") + 11);
    // sets C (9, 10) and D (13, 14)
    EXPECT_EQ(kurven("SDM-DBDBDB-BK-0110", false).substr(0, 45), "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{5.6");
    EXPECT_EQ(kurven("SDM-DBDBDB-RC-0313", false).substr(0, 36), "{0.063;5;-1}{1;35;-1}{2;40;-1}{4;47;");
    const std::string d = kurven("SDM-DBDBDB-RC-0314", false);
    const std::string d2 = kurven("SDM-DBDBDB-RC-0314", true);
    // The flag must only append: the result without it is the exact beginning of the result with
    // it, and the second pair starts right behind, here with 30 instead of 35 at size 1.
    EXPECT_EQ(d2.substr(0, d.size()), d);
    EXPECT_EQ(d2.substr(d.size(), 23), "{0.063;5;-1}{1;30;-1}{2");
}

TEST(Versuch, SiebModusUndWertMitStatusmarke)
{
    CVersuch v = Versuch("SDM-DBDBDB-BK-0105", "KG2", "0.063 45");
    // The mode is one higher than the stored digit, "0" gives 1 and "1" gives 2, which leaves 0
    // for any other text in part 2 of field 7.
    struct {
        const char* wert;
        int modus;
    } faelle[] = {{"0", 1}, {"1", 2}, {"x", 0}, {"", 0}, {"2", 0}};
    for (const auto& f : faelle) {
        v.SetFeldTeil(7, 2, f.wert);
        EXPECT_EQ(v.GetSiebModus(), f.modus) << f.wert;
    }
    v.SetSiebModus(true);
    EXPECT_EQ(v.GetFeldTeil(7, 2), "1");
    v.SetSiebModus(false);
    EXPECT_EQ(v.GetFeldTeil(7, 2), "0");
    // Without a sieve tower the mode is 0 whatever is stored, so the "1" written here has no
    // effect.
    CVersuch ohneSieb = Versuch("SDM-231102091544002-100");
    ohneSieb.SetFeldTeil(7, 2, "1");
    EXPECT_EQ(ohneSieb.GetSiebModus(), 0);

    // The suffix "_*" is part of the stored result. It is shown only if the test kind has status
    // 9; with another status, or none, it is cut off, and without a marker for the kind the whole
    // value is withheld.
    v.SetErgebnis(10, "12_*");
    EXPECT_EQ(v.GetFeldTeil(10, 10), "12_*");
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "[VA_GRUND:1][VA_KORNF:9]", "VA_KORNF"), "12_*");
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "[VA_GRUND:1][VA_KORNF:8]", "VA_KORNF"), "12");
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "[VA_GRUND:1]", "VA_KORNF"), "");
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "VA_KORNF:9", "VA_KORNF"), ""); // only found at position 0
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "[VA_KORNF:9", "VA_KORNF"), "12_*");
    EXPECT_EQ(v.GetWertMitStatusmarke(10, 10, "[VA_KORNF", "VA_KORNF"), "12");
}

TEST(Versuch, DatensatzzeileOhneZeilenumbruch)
{
    CVersuch v;
    // Each kind of line break becomes one marker, and "\r\n" counts as one break, not two. The
    // replacement happens only when the line is built, so the field in memory keeps its original
    // breaks.
    v.SetFeldDirekt(14, "eins\r\nzwei\ndrei\rvier\r\n");
    v.SetFeldTeil(1, 14, "a\r\nb");
    EXPECT_EQ(v.GetFeld(14), "eins\r\nzwei\ndrei\rvier\r\n"); // kept in memory as given
    EXPECT_EQ(v.GetDatensatzZeile(14), "14~eins#CRLF#zwei#CRLF#drei#CRLF#vier#CRLF#");
    EXPECT_EQ(v.GetDatensatzZeile(1), "01~||||||||||||||a#CRLF#b");
    // An empty field still yields its line; the number has two digits and is followed by "~".
    EXPECT_EQ(v.GetDatensatzZeile(0), "00~");
    v.SetFeldDirekt(32, "Größe 5 µm");
    EXPECT_EQ(v.GetDatensatzZeile(32), "32~Größe 5 µm");
}

TEST(Versuch, Zeitstempel)
{
    // Fewer than eight characters come back unchanged. Twelve digits give only the date, because
    // the time is shown only when the seconds are there too; digits behind the fourteenth are
    // ignored.
    struct {
        const char* text;
        const char* soll;
    } faelle[] = {{"20240311", "2024-03-11"},
                  {"20240311093000", "2024-03-11 09:30:00"},
                  {"202403110930", "2024-03-11"},
                  {"2024031", "2024031"},
                  {"", ""},
                  {"20240311093000123", "2024-03-11 09:30:00"}};
    for (const auto& f : faelle)
        EXPECT_EQ(FormatZeitstempel(f.text), f.soll) << f.text;
    // One minute before the end of the year, a date taken from anything but the installed clock
    // would show at once.
    CFesteUhr uhr(MacheZeit(2024, 12, 31, 23, 59, 0));
    SetzeUhr(&uhr);
    EXPECT_EQ(GetHeuteText(), "20241231");
    SetzeUhr(nullptr);
}

TEST(Versuch, ListenzeileOhneMaterialwerte)
{
    CVersuch v;
    // The row is gathered from parts of field 1 in a different order: part 20 goes to column 6,
    // parts 7 to 9 stay in 7 to 9, 11 and 12 go to 10 and 11, 17 and 18 to 12 and 13, and the
    // dates in 5 and 6 to 14 and 15.
    v.SetFeldDirekt(1, "100-12-2024-017|0|0|-1|1|20240311|20240315|Halde 3|Frostschutz|20240312|M. Krüger|"
                 "20240311093000|Förderband|S. Wagner|||12|Werk Kirchheim|Hartsteinwerke|K-1|Straßenbau Meier");
    std::string anf = Anforderungszeile("KG1  ", "SDM-DBDBDB-RC-0037");
    v.SetFeldDirekt(5, anf);
    // Updating the row also rewrites the name in part 0 of field 18, while part 2 keeps its 5000.
    v.SetFeldDirekt(18, "alt|alt|5000|0");
    v.AktualisiereListenzeile();
    // the columns that do not come from the material definition
    const std::string& z = v.GetFeld(30);
    EXPECT_EQ(StrAnzahlFelder(z, '|'), 16);
    EXPECT_EQ(v.GetFeldTeil(30, 0), "100-12-2024-017");
    EXPECT_EQ(v.GetFeldTeil(30, 1), "");
    EXPECT_EQ(v.GetFeldTeil(30, 4), "KG1");
    EXPECT_EQ(v.GetFeldTeil(30, 6), "Straßenbau Meier");
    EXPECT_EQ(v.GetFeldTeil(30, 7), "Halde 3");
    EXPECT_EQ(v.GetFeldTeil(30, 8), "Frostschutz");
    EXPECT_EQ(v.GetFeldTeil(30, 9), "2024-03-12");
    EXPECT_EQ(v.GetFeldTeil(30, 10), "2024-03-11 09:30:00");
    EXPECT_EQ(v.GetFeldTeil(30, 11), "Förderband");
    EXPECT_EQ(v.GetFeldTeil(30, 12), "Werk Kirchheim");
    EXPECT_EQ(v.GetFeldTeil(30, 13), "Hartsteinwerke");
    EXPECT_EQ(v.GetFeldTeil(30, 14), "2024-03-11");
    EXPECT_EQ(v.GetFeldTeil(30, 15), "2024-03-15");
    EXPECT_EQ(v.GetFeldTeil(18, 0), "KG1");
    EXPECT_EQ(v.GetFeldTeil(18, 2), "5000");

    // name, columns 6 and 7 joined by blanks, double blanks reduced once, trailing blanks cut
    CVersuch w;
    w.SetFeldDirekt(5, "SDM;;0/32  Brechsand;;;;Nasssiebung;  ;[SDM-1];");
    w.AktualisiereListenzeile();
    EXPECT_EQ(w.GetFeldTeil(30, 4), "0/32 Brechsand Nasssiebung");
    // Each pair of blanks is replaced once, without looking at the result again: three blanks
    // become two, not one.
    w.SetFeldDirekt(5, "SDM;;a   b;;;;;;[SDM-1];");
    w.AktualisiereListenzeile();
    EXPECT_EQ(w.GetFeldTeil(30, 4), "a  b");
}

// Needs the material-definition parsing (SPEZ values of field 25); skipped until it is merged.
TEST(Versuch, ListenzeileMitMaterialwerten)
{
    if (!MaterialParsingVorhanden())
        GTEST_SKIP() << "material definitions not available yet";
    CVersuch v;
    v.SetFeldDirekt(1, "100-12-2024-019");
    v.SetFeldDirekt(5, Anforderungszeile("31,5/63 Gleisschotter (neu) - Nasssiebung", "SDM-DBDBDB-GS-0001"));
    // The material text holds more than the name: the name ends at "*3*", then come the standard
    // and its date. The row gets name and standard in separate columns, without the date, and the
    // empty field 18 is created from the same two values.
    v.SetFeldDirekt(25, "{0}{SDM-DBDBDB-GS-0001|31,5/63 Gleisschotter (neu) - Nasssiebung*3* DIN EN 13450 / DBS 918061 "
                  "August 2006|0.063 0.5 22.4 31.5 40.0 50.0 63.0 80.0}{1|0.02|90.0}{||||}{}{[VA_GS_KORNFORM|5-30]}");
    v.AktualisiereListenzeile();
    EXPECT_EQ(v.GetFeldTeil(30, 2), "Werkseigene Produktionskontrolle");
    EXPECT_EQ(v.GetFeldTeil(30, 3), "Gleisschotter");
    EXPECT_EQ(v.GetFeldTeil(30, 4), "31,5/63 Gleisschotter (neu) - Nasssiebung");
    EXPECT_EQ(v.GetFeldTeil(30, 5), "DIN EN 13450 / DBS 918061");
    EXPECT_EQ(v.GetFeld(18), "31,5/63 Gleisschotter (neu) - Nasssiebung|DIN EN 13450 / DBS 918061");
}

TEST(Versuch, KorrekturDesSiebmodus)
{
    struct {
        const char* name;
        const char* modus;
        const char* soll;
    } faelle[] = {
        {"0/2 Sand - Trockensiebung", "x", "1"},
        {"0/2 Sand - Nasssiebung", "x", "0"},
        {"Trockensiebung", "x", "0"}, // only after the first character
        {"0/2 Sand - Trockensiebung", "0", "0"},
        {"0/2 Sand - Trockensiebung", "", ""},
    };
    // Only the placeholder "x" is replaced, by looking for "Trockensiebung" in the name of field
    // 5. A mode that is already set, or empty, stays, and so does the part behind it.
    for (const auto& f : faelle) {
        CVersuch v;
        v.SetFeldDirekt(5, Anforderungszeile(f.name, "SDM-230915143012001-100"));
        v.SetFeldDirekt(7, std::string("1|0|") + f.modus + "|1");
        v.KorrigiereNachLaden();
        EXPECT_EQ(v.GetFeldTeil(7, 2), f.soll) << f.name << " / " << f.modus;
        EXPECT_EQ(v.GetFeldTeil(7, 3), "1");
    }
}

// Needs LeiteSpezifikationAb of the material definitions; skipped until it is merged.
TEST(Versuch, KorrekturAlterMaterialtexte)
{
    if (!MaterialParsingVorhanden())
        GTEST_SKIP() << "material definitions not available yet";
    // The old name still carries the marker and the standard. The correction has to cut it in
    // fields 5, 18 and 30 and move the standard into a column of its own.
    const std::string altName = "31,5/63 Gleisschotter (neu) - Nasssiebung*2* DBS 918 061 August 2006";
    const std::string neuName = "31,5/63 Gleisschotter (neu) - Nasssiebung";
    CVersuch v;
    v.SetFeldDirekt(5, Anforderungszeile(altName, "SDM-DBDBDB-GS-0007"));
    // an old list row with an empty test number: columns must not shift
    v.SetFeldDirekt(30, "||||" + altName + "||Kunde|a|b|2024-03-12|2024-03-11|c|Werk|Betreiber|2024-03-11|2024-03-15");
    // Here the empty part 1 receives the standard, while the values behind it keep their places.
    v.SetFeldDirekt(18, altName + "||50000|0");
    v.KorrigiereNachLaden();
    EXPECT_EQ(v.GetFeld(30), "||Werkseigene Produktionskontrolle|Gleisschotter|" + neuName +
                                 "|DBS 918 061|Kunde|a|b|2024-03-12|2024-03-11|c|Werk|Betreiber|2024-03-11|2024-03-15");
    EXPECT_EQ(v.GetFeld(18), neuName + "|DBS 918 061|50000|0");
    EXPECT_EQ(v.GetFeld(5), Anforderungszeile(neuName, "SDM-DBDBDB-GS-0007"));

    // a second run changes nothing
    CVersuch w = v;
    // The correction may meet a record that is already corrected, so its own output must pass
    // through unchanged in each field.
    w.KorrigiereNachLaden();
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        EXPECT_EQ(w.GetFeld(n), v.GetFeld(n)) << n;
}

// Built-in crushed-aggregate ids always count as a correction, also when no value changes:
// short fields are filled up to the columns written, complete ones keep every byte.
TEST(Versuch, KorrekturFuelltKurzeFelderAuf)
{
    if (!MaterialParsingVorhanden())
        GTEST_SKIP() << "material definitions not available yet";
    CVersuch v;
    v.SetFeldDirekt(5, Anforderungszeile("KG2 (0/32)", "SDM-DBDBDB-BK-0105"));
    // Columns 2 and 3 are written, and the row is filled up to column 5 but not to the full 16.
    // The name column stays empty because there is no old name in it to shorten.
    v.SetFeldDirekt(30, "P-1");
    v.SetFeldDirekt(18, "KG2 (0/32)");
    v.KorrigiereNachLaden();
    EXPECT_EQ(v.GetFeld(30), "P-1||Werkseigene Produktionskontrolle|Brechkorn||");
    EXPECT_EQ(v.GetFeld(18), "KG2 (0/32)|");
    EXPECT_EQ(v.GetFeld(5), Anforderungszeile("KG2 (0/32)", "SDM-DBDBDB-BK-0105"));

    // A second run must not lengthen the fields again.
    CVersuch w = v;
    w.KorrigiereNachLaden();
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        EXPECT_EQ(w.GetFeld(n), v.GetFeld(n)) << n;
}

TEST(Versuch, UnterschriftOhneDatei)
{
    CVersuch v;
    // Neither an empty path nor a missing file may fail; the picture simply stays empty. No
    // CZelvoApp is created in this test.
    v.LadeUnterschrift();
    EXPECT_TRUE(v.m_dib.IsEmpty());
    v.SetFeldTeil(1, 25, "C:\\zelvo\\daten\\unterschriften\\fehlt.bmp");
    v.LadeUnterschrift();
    EXPECT_TRUE(v.m_dib.IsEmpty());
}

// A record brought from Windows or from a copied data folder names a signature path that is not
// there: the file is found by its name, in any case, in the data folder's "unterschriften". A
// stored path that opens is read as before; a file that is no bitmap, a missing file or a
// missing folder leave the report without a signature, without a message. The stored path
// stays as it is.
TEST(Versuch, UnterschriftImDatenordnerGefunden)
{
    // One real picture supplies the content for several names, so the cases differ only in path
    // and spelling.
    std::string bmp;
    ASSERT_TRUE(LeseDatei(ZELVO_SOURCE_DIR "/data/unterschriften/krueger.bmp", bmp));
    // The folders stand for a data folder with signatures, one without the subfolder, and an
    // unrelated place. They are deleted with these objects, which therefore have to outlive the
    // cases that point to them.
    QTemporaryDir daten, ohneOrdner, woanders;
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(daten.path().toStdString(), "unterschriften")));
    auto datei = [](const QTemporaryDir& d, const std::string& name) {
        return PfadVerbinden(d.path().toStdString(), name);
    };
    ASSERT_TRUE(SchreibeDatei(datei(daten, "unterschriften/krueger.bmp"), bmp));
    ASSERT_TRUE(SchreibeDatei(datei(daten, "unterschriften/Müller.BMP"), bmp));
    // The text begins with "BM" like a real bitmap, so checking the first two bytes alone would
    // not be enough to reject it.
    ASSERT_TRUE(SchreibeDatei(datei(daten, "unterschriften/kaputt.bmp"), "BM\x01\x02 kein Bild"));
    ASSERT_TRUE(SchreibeDatei(datei(daten, "unterschriften/leer.bmp"), ""));
    ASSERT_TRUE(SchreibeDatei(datei(woanders, "eigen.bmp"), bmp));
    // It has the same name as the good picture in the data folder: a stored path that opens is
    // final, even if its content cannot be used.
    ASSERT_TRUE(SchreibeDatei(datei(woanders, "krueger.bmp"), "kein Bild"));
    struct SFall {
        const QTemporaryDir* pDaten;
        std::string pfad;
        bool bUnterschrift;
    } faelle[] = {
        {&daten, "C:\\zelvo\\daten\\unterschriften\\krueger.bmp", true},
        {&daten, "\\\\server\\labor\\Unterschriften\\KRUEGER.bmp", true},
        {&daten, "C:\\Dokumente\\müller.bmp", true}, // Latin-1 letters folded too
        {&daten, "unterschriften\\krueger.bmp", true},
        {&daten, "krueger.bmp", true},
        {&daten, "/home/labor/alt/Krueger.Bmp", true},
        {&daten, datei(woanders, "eigen.bmp"), true},    // the stored path opens: read as before
        {&daten, datei(woanders, "krueger.bmp"), false}, // it opens but is no bitmap
        {&daten, "C:\\zelvo\\daten\\unterschriften\\kaputt.bmp", false},
        {&daten, "C:\\zelvo\\daten\\unterschriften\\leer.bmp", false},
        {&daten, "C:\\zelvo\\daten\\unterschriften\\fehlt.bmp", false},
        {&daten, "C:\\zelvo\\daten\\unterschriften\\", false},
        {&daten, "C:\\zelvo\\daten\\unterschriften\\..", false},
        {&ohneOrdner, "C:\\zelvo\\daten\\unterschriften\\krueger.bmp", false},
    };
    // Collects the message boxes from here on. It must exist before the first load, so that the
    // check after the loop covers all cases.
    CScriptUiScope ui;
    for (const SFall& f : faelle) {
        // LadeUnterschrift takes no folder, so the data path has to reach it through the
        // application object. Each case gets a new one with its own path.
        CZelvoApp app;
        app.m_einstellungen.m_strDatenpfad = f.pDaten->path().toStdString();
        CVersuch v;
        v.SetUnterschriftDatei(f.pfad);
        v.LadeUnterschrift();
        EXPECT_EQ(!v.m_dib.IsEmpty(), f.bUnterschrift) << f.pfad;
        if (f.bUnterschrift) {
            // The width shows that the picture was really decoded and is not merely marked as
            // present.
            EXPECT_EQ(v.m_dib.Width(), 360) << f.pfad;
        }
        EXPECT_EQ(v.GetUnterschriftDatei(), f.pfad);
    }
    EXPECT_TRUE(ui->m_aBoxen.empty());

    // the example's test that names one shows it from the example's data folder
    CZelvoApp app;
    app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
    std::vector<CVersuch*> beispiel;
    // The loaded records belong to the caller, which deletes each one at the end of its loop pass.
    ASSERT_TRUE(LadeDatenbank(beispiel, ZELVO_SOURCE_DIR "/data"));
    int nMitUnterschrift = 0;
    for (CVersuch* p : beispiel) {
        p->LadeUnterschrift();
        // The bool counts as 0 or 1. The total of 1 below, together with the check by test number,
        // shows that no other record of the example has a signature.
        nMitUnterschrift += !p->m_dib.IsEmpty();
        if (p->GetFeldTeil(1, 0) == "100-12-2024-017") {
            // EXPECT rather than ASSERT: leaving the test here would skip the remaining deletes.
            EXPECT_FALSE(p->m_dib.IsEmpty());
        }
        delete p;
    }
    EXPECT_EQ(nMitUnterschrift, 1);
}
