// The marks of stored and typed values: a value marked when it is typed is marked when the record
// is opened again, whatever number of decimals keeps it; a text that is no number keeps its text.
#include "testentry/gemeinsam/WertMangel.h"

#include <gtest/gtest.h>

#include <string>

TEST(WertMangel, MarkeUeberlebtDasSpeichern)
{
    struct SFall {
        const char* getippt;
        int n;                   // decimals the field keeps
        const char* gespeichert; // what the field stores
        int nMasse, nWert;       // the mark of a mass and of a time, height or volume
    };
    const SFall kFaelle[] = {
        {"-0,001", 0, "-0", MANGEL_NEGATIV, MANGEL_WERT_NEGATIV},
        {"-0,001", 1, "-0.0", MANGEL_NEGATIV, MANGEL_WERT_NEGATIV},
        {"-0,001", 2, "-0.00", MANGEL_NEGATIV, MANGEL_WERT_NEGATIV},
        {"-0,4", 0, "-0", MANGEL_NEGATIV, MANGEL_WERT_NEGATIV},
        {"-12,34", 1, "-12.3", MANGEL_NEGATIV, MANGEL_WERT_NEGATIV},
        {"0,001", 1, "0.0", MANGEL_KEINE, MANGEL_KEINE},
        {"12,5", 1, "12.5", MANGEL_KEINE, MANGEL_KEINE},
        {"", 1, "", MANGEL_KEINE, MANGEL_KEINE},
        {"nan", 1, "nan", MANGEL_KEINE_ZAHL, MANGEL_KEINE_ZAHL},
        {"-inf", 2, "-inf", MANGEL_KEINE_ZAHL, MANGEL_KEINE_ZAHL},
        {"1,2,3", 1, "1,2,3", MANGEL_KEINE_ZAHL, MANGEL_KEINE_ZAHL},
        {"1e400", 1, "1e400", MANGEL_KEINE_ZAHL, MANGEL_KEINE_ZAHL},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.getippt) + " / " + std::to_string(f.n));
        std::string masse = f.getippt, wert = f.getippt;
        EXPECT_EQ(PruefeMasse(masse, f.n), f.nMasse); // typed, then OK
        EXPECT_EQ(PruefeWert(wert, f.n), f.nWert);
        EXPECT_EQ(masse, f.gespeichert);
        EXPECT_EQ(wert, f.gespeichert);
        // opened again: the same mark, the same text
        EXPECT_EQ(PruefeMasse(masse, f.n), f.nMasse);
        EXPECT_EQ(PruefeWert(wert, f.n), f.nWert);
        EXPECT_EQ(masse, f.gespeichert);
    }
}

// A value that only stands beside the result is marked as not printed; the verdict stays.
TEST(WertMangel, NurGedruckterWert)
{
    EXPECT_EQ(NurGedruckterWert(MANGEL_KEINE), MANGEL_KEINE);
    EXPECT_EQ(NurGedruckterWert(MANGEL_KEINE_ZAHL), MANGEL_NUR_DRUCK_KEINE_ZAHL);
    EXPECT_EQ(NurGedruckterWert(MANGEL_NEGATIV), MANGEL_NUR_DRUCK_NEGATIV);
    EXPECT_EQ(NurGedruckterWert(MANGEL_WERT_NEGATIV), MANGEL_NUR_DRUCK_NEGATIV);
    for (int n : {MANGEL_NUR_DRUCK_KEINE_ZAHL, MANGEL_NUR_DRUCK_NEGATIV}) {
        const std::string t = MangelText(n);
        EXPECT_NE(t.find("nicht gedruckt"), std::string::npos) << n;
        EXPECT_EQ(t.find("nicht bewertet"), std::string::npos) << n;
    }
}
