/*
 * Checks the grading tables behind the armourstone evaluation, one class for gradings by sieve
 * size and one for gradings by mass. Each test picks a row by name with SetKlasse and then reads
 * limits and passing ranges by index, so the selection has to come first. The expected values are
 * written out in full, which means a changed table entry must be changed here too. Unknown names
 * and indexes outside the row give 0.0 or an empty text.
 */
#include "testentry/wbs/WBSKlassen.h"

#include <gtest/gtest.h>

TEST(WBSGroessenklasse, RowsReadAsListed)
{
    struct Fall {
        const char* name;
        double sieb[5];
        const char* bereich[5];
        double groesstkorn;
    };
    // CP 90/180 has four sieves, so its fifth place holds 0 and an empty range; its largest size
    // is then the fourth sieve, 250.
    const Fall faelle[] = {
        {"CP 45/125", {22.4, 45, 63, 125, 180}, {"0-5", "0-15", "0-50", "90-100", "98-100"}, 180},
        {"CP 63/180", {31.5, 63, 90, 180, 250}, {"0-5", "0-15", "0-50", "90-100", "98-100"}, 250},
        {"CP 90/250", {45, 90, 125, 250, 360}, {"0-5", "0-15", "0-50", "90-100", "98-100"}, 360},
        {"CP 45/180", {22.4, 45, 63, 180, 250}, {"0-5", "0-15", "0-50", "90-100", "98-100"}, 250},
        {"CP 90/180", {45, 90, 180, 250, 0}, {"0-5", "0-20", "80-100", "98-100", ""}, 250},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWBSGroessenklasse k;
        k.SetKlasse(f.name);
        EXPECT_EQ(k.GetName(), f.name);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(k.GetSieb(i), f.sieb[i]);
            EXPECT_EQ(k.GetDurchgangsbereich(i), f.bereich[i]);
        }
        EXPECT_EQ(k.m_dGroesstkorn, f.groesstkorn);
    }
}

TEST(WBSGroessenklasse, RangeOfASieve)
{
    CWBSGroessenklasse k;
    k.SetKlasse("CP 90/180");
    EXPECT_EQ(k.GetDurchgangsbereichFuerSieb(0.0), ""); // the empty fifth range
    EXPECT_EQ(k.GetDurchgangsbereichFuerSieb(180.0), "80-100");
    // Selecting again on the same object replaces the row: 22.4 is no sieve of CP 90/180 but the
    // first of CP 45/125, while 360 belongs to neither.
    k.SetKlasse("CP 45/125");
    EXPECT_EQ(k.GetDurchgangsbereichFuerSieb(22.4), "0-5");
    EXPECT_EQ(k.GetDurchgangsbereichFuerSieb(360.0), "");
}

TEST(WBSGroessenklasse, UnknownNameAndIndexOutside)
{
    // Names must match exactly, including case. An unmatched name is still returned by GetName, so
    // the name alone does not show that a row was found.
    for (const char* name : {"", "CP 45/126", "cp 45/125"}) {
        CWBSGroessenklasse k;
        k.SetKlasse(name);
        EXPECT_EQ(k.GetName(), name);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(k.GetSieb(i), 0.0);
            EXPECT_EQ(k.GetDurchgangsbereich(i), "");
        }
        EXPECT_EQ(k.m_dGroesstkorn, 0.0);
    }
    CWBSGroessenklasse k;
    k.SetKlasse("CP 45/125");
    k.SetKlasse("unbekannt"); // sizes reset, ranges keep what they held
    EXPECT_EQ(k.GetSieb(0), 0.0);
    EXPECT_EQ(k.GetDurchgangsbereich(0), "0-5");
    EXPECT_EQ(k.GetSieb(-1), 0.0);
    EXPECT_EQ(k.GetSieb(5), 0.0);
    // The ranges of CP 45/125 are still held here, so the empty text comes from the index check
    // and not from an empty row.
    EXPECT_EQ(k.GetDurchgangsbereich(5), "");
    EXPECT_EQ(k.GetDurchgangsbereich(-1), "");
}

TEST(WBSMassenklasse, AllTwentyRows)
{
    struct Fall {
        const char* name;
        double m[4];
    };
    const Fall faelle[] = {
        {"5/40", {1.5, 5, 40, 80}},
        {"10/60", {2, 10, 60, 120}},
        {"40/200", {15, 40, 200, 300}},
        {"60/300", {30, 60, 300, 450}},
        {"15/300", {3, 15, 300, 450}},
        {"300/1000", {200, 300, 1000, 1500}},
        {"1000/3000", {650, 1000, 3000, 4500}},
        {"3000/6000", {2000, 3000, 6000, 9000}},
        {"6000/10000", {4000, 6000, 10000, 15000}},
        {"10000/15000", {6500, 10000, 15000, 22500}},
    };
    for (const Fall& f : faelle) {
        // The highest limit separates light from heavy: 15/300 ends at 450 and is "LM", 300/1000
        // ends at 1500 and is "HM". With "A " and "B " the ten rows give twenty names, such as
        // "LMA 5/40" and "LMB 5/40", with the same values for both.
        const bool leicht = f.m[3] <= 450;
        for (const char* art : {"A ", "B "}) {
            const std::string name = std::string(leicht ? "LM" : "HM") + art + f.name;
            SCOPED_TRACE(name);
            CWBSMassenklasse k;
            k.SetKlasse(name);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(k.GetGrenzmasse(i), f.m[i]);
            EXPECT_EQ(k.GetDurchgangsbereich(0), leicht ? "0-2" : "0-5");
            EXPECT_EQ(k.GetDurchgangsbereich(1), "0-10");
            EXPECT_EQ(k.GetDurchgangsbereich(2), "70-100");
            EXPECT_EQ(k.GetDurchgangsbereich(3), "97-100");
        }
    }
}

TEST(WBSMassenklasse, BandsAtTheLimits)
{
    CWBSMassenklasse k;
    k.SetKlasse("HMA 300/1000");
    // A mass equal to a limit stays in the band below it: 300.0 gives 1, 300.002 gives 2. Band 4
    // lies above the last limit, 1500.
    const std::pair<double, int> faelle[] = {{0.0, 0},   {199.0, 0},  {200.0, 0}, {300.0, 1},
                                             {300.002, 2}, {1000.0, 2}, {1500.0, 3}, {1500.002, 4}};
    for (const auto& [masse, band] : faelle)
        EXPECT_EQ(k.GetMassenbereich(masse), band) << masse;
}

TEST(WBSMassenklasse, UnknownNameAndIndexOutside)
{
    CWBSMassenklasse k;
    k.SetKlasse("");
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(k.GetGrenzmasse(i), 0.0);
        EXPECT_EQ(k.GetDurchgangsbereich(i), "");
    }
    EXPECT_EQ(k.GetMassenbereich(0.0), 0);
    // With all four limits at 0.0 the tolerance shows: 0.0009 still counts as on the limit, 0.001
    // is past all four and gives band 4.
    EXPECT_EQ(k.GetMassenbereich(0.0009), 0);
    EXPECT_EQ(k.GetMassenbereich(0.001), 4);
    EXPECT_EQ(k.GetMassenbereich(50.0), 4);
    EXPECT_EQ(k.GetGrenzmasse(4), 0.0);
    EXPECT_EQ(k.GetGrenzmasse(-1), 0.0);
    EXPECT_EQ(k.GetDurchgangsbereich(4), "");
}
