// The verdict of one result as the test-entry models keep it: status digit, "_*" mark and the
// row of the requirement table.
#include "testentry/gemeinsam/PruefStatus.h"

#include <gtest/gtest.h>

TEST(PruefStatus, StatusAusWertUndUrteil)
{
    struct SFall {
        const char* wert;
        int nUrteil;
        const char *status, *ergebnis;
        bool bZeile;
    };
    const SFall kFaelle[] = {
        {"5.0", 1, "8", "5.0", true},
        {"5.0", 2, "9", "5.0_*", true},
        {"5.0", 0, "1", "5.0", true},
        {"5.0", 7, "1", "5.0", true}, // no verdict the evaluation gives: no requirement
        {"", 1, "0", "", false},
        {"  ", 2, "0", "  ", false}, // blanks are no value
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.wert) + " " + std::to_string(f.nUrteil));
        const std::string status = WertStatus(f.wert, f.nUrteil);
        EXPECT_EQ(status, f.status);
        EXPECT_EQ(MitMangelMarke(f.wert, status), f.ergebnis);
        EXPECT_EQ(MitTabellenZeile(status), f.bZeile);
    }
    EXPECT_EQ(UrteilStatus(1), "8");
    EXPECT_EQ(UrteilStatus(2), "9");
    EXPECT_EQ(UrteilStatus(0), "1");
}

// The label of a dialog: without a result a requirement shown as one is "not met" (2); a text
// shown as stored ("20", "#") is no requirement, with or without a result.
TEST(PruefStatus, LabelUrteil)
{
    struct SFall {
        const char *anforderung, *wert;
        int nLabel;
    } const kFaelle[] = {
        {"35_LE", "", 2}, {"30-40", "", 2}, {"0,5_LE", "", 2}, {"60_GE", "", 2},
        {"", "", 0}, {"20", "", 0}, {"#", "", 0}, {"", "33", 0},
        {"35_LE", "33", 1}, {"32_LE", "33", 2}, {"30-40", "41", 2}, {"20", "33", 0},
    };
    for (const SFall& f : kFaelle)
        EXPECT_EQ(LabelUrteil(f.anforderung, f.wert), f.nLabel) << f.anforderung << " / " << f.wert;
}

TEST(PruefStatus, TabellenZeile)
{
    EXPECT_EQ(TabellenZeile("Wert [%]:", "5.0", "6_LE", "8"), "Wert [%]:@@5.0@<= 6@2");
    EXPECT_EQ(TabellenZeile("Wert [%]:", "5.0", "4_LE", "9"), "Wert [%]:@@5.0@<= 4@1");
    EXPECT_EQ(TabellenZeile("Wert [%]:", "5.0", "", "1"), "Wert [%]:@@5.0@@ ");
    EXPECT_FALSE(MitTabellenZeile(""));
    EXPECT_FALSE(MitTabellenZeile("0"));
}

TEST(PruefStatus, AnteilStatus)
{
    struct SFall {
        const char *anforderung, *anteil, *status;
        int nUrteil;
        const char* anforderungDanach;
    };
    const SFall kFaelle[] = {
        {"3_LE_D", "2.5", "8", 1, "3_LE_R"},
        {"3_LE_D", "3.5", "9", 2, "3_LE_R"},
        {"3_LE", "3.5", "9", 2, "3_LE"},
        {"3_LE_D", "", "0", 0, "3_LE_D"}, // nothing judged: the requirement stays as it was
        {"", "2.5", "1", 0, ""},
        {"20_D", "2.5", "1", 0, "20_R"}, // a bare number is no requirement
        {"#", "2.5", "1", 0, "#"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.anforderung) + " " + f.anteil);
        std::string anforderung = f.anforderung;
        int nUrteil = -1;
        EXPECT_EQ(AnteilStatus(anforderung, f.anteil, nUrteil), f.status);
        EXPECT_EQ(nUrteil, f.nUrteil);
        EXPECT_EQ(anforderung, f.anforderungDanach);
    }
}
