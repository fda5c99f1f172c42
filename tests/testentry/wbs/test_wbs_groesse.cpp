#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/wbs/WBS1Modell.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

std::string Item(const std::string& d, int n) { return StrGetFeld(d, '|', n); }

// Masses in index order (0..8 the sieves 360 .. 22.4, 9 pan, 10 oversize).
CWBS1Modell Gespeichert(const char* klasse, std::initializer_list<std::pair<int, const char*>> massen,
                        const std::string& daten = "")
{
    CWBS1Modell m;
    m.Lies(daten);
    m.m_strKlasse = klasse;
    for (const auto& [i, masse] : massen)
        m.m_astrMasse[i] = masse;
    m.Speichere();
    return m;
}

} // namespace

TEST(WBSGroesse, FourRowsOnCP45_125)
{
    const CWBS1Modell m = Gespeichert("CP 45/125", {{2, "10"}, {3, "20"}, {4, "30"}, {5, "40"}});
    const std::string& d = m.m_strWBSDaten;
    const char* const erwartet[] = {
        "1",
        "@@10.0@20.0@30.0@40.0@@@@@@",
        "CP 45/125",
        "",
        "",
        "",
        "",
        "",
        "",
        "@@@98-100@90-100@@0-50@0-15@@0-5@@",
        "> 180@360@250@180@125@90@63@45@31.5@22.4@< 63",
        "@@@10.0@20.0@30.0@40.0@@@@",
        "@@@10.0@20.0@30.0@40.0@@@@",
        "@@@90@70@40@0@@@@",
        "100.0",
        "22.4 45 63 125 180 ",
        "  0 70 90 ",
        "0-5 0-15 0-50 90-100 98-100 ",
        "  ja nein nein ",
    };
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(Item(d, i), erwartet[i]) << "item " << i;
    EXPECT_EQ(StrAnzahlFelder(d, '|'), 19);
    EXPECT_EQ(m.m_astrRueckstandSumme[2], "10.0");
    EXPECT_EQ(m.m_astrRueckstandSumme[5], "100.0");
    EXPECT_EQ(m.m_strStatus, "0"); // 22.4 and 45 have no passing value
}

TEST(WBSGroesse, RoundingDifferenceGoesToTheFirstLargestShare)
{
    const CWBS1Modell m = Gespeichert("CP 45/125", {{3, "1"}, {4, "1"}, {5, "1"}});
    EXPECT_EQ(Item(m.m_strWBSDaten, 12), "@@@@33.4@33.3@33.3@@@@");
    EXPECT_EQ(Item(m.m_strWBSDaten, 13), "@@@@67@33@0@@@@");
    EXPECT_EQ(m.m_astrRueckstandSumme[5], "100.0");
}

// Masses with more decimals than shown (a record from elsewhere): total and shares are
// those of the masses as shown, from the first calculation on.
TEST(WBSGroesse, SharesOfTheMassesAsShown)
{
    CWBS1Modell m;
    m.Lies("1|@@@1.25@1.25@1.25@@@@@@|CP 45/125|");
    EXPECT_EQ(m.m_astrMasse[3], "1.3");
    EXPECT_EQ(m.m_strGesamtmasse, "3.9");
    const char* const ri[] = {"33.4", "33.3", "33.3"};
    const char* const summe[] = {"33.3", "66.7", "100.0"};
    const char* const pi[] = {"67", "33", "0"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(m.m_astrRueckstand[3 + k], ri[k]) << k;
        EXPECT_EQ(m.m_astrRueckstandSumme[3 + k], summe[k]) << k;
        EXPECT_EQ(m.m_astrDurchgang[3 + k], pi[k]) << k;
    }
}

TEST(WBSGroesse, StatusMetAndNotMetOnCP90_180)
{
    // 250: 1, 180: 10, 125: 75, 90: 10, 45: 4 -> Pi 99, 89, 14, 4, 0
    const CWBS1Modell m = Gespeichert("CP 90/180", {{1, "1"}, {2, "10"}, {3, "75"}, {4, "10"}, {6, "4"}});
    const std::string& d = m.m_strWBSDaten;
    EXPECT_EQ(Item(d, 15), "45 90 180 250 ");
    EXPECT_EQ(Item(d, 16), "0 4 89 99 ");
    EXPECT_EQ(Item(d, 17), "0-5 0-20 80-100 98-100 ");
    EXPECT_EQ(Item(d, 18), "ja ja ja ja ");
    EXPECT_EQ(Item(d, 10), "> 250@360@250@180@125@90@63@45@31.5@22.4@< 45");
    EXPECT_EQ(m.m_strStatus, "8");

    const CWBS1Modell n = Gespeichert("CP 90/180", {{1, "3"}, {2, "10"}, {3, "73"}, {4, "10"}, {6, "4"}});
    EXPECT_EQ(Item(n.m_strWBSDaten, 18), "ja ja ja nein ");
    EXPECT_EQ(n.m_strStatus, "9");
}

TEST(WBSGroesse, TotalOfOneKiloOrLessShowsNothing)
{
    CWBS1Modell m;
    m.Lies("1|@@@@10@@@@@@@|CP 45/125|");
    EXPECT_EQ(m.m_strGesamtmasse, "10.0");
    EXPECT_EQ(m.m_astrDurchgang[4], "0");
    m.m_astrMasse[4] = "0,5";
    m.m_astrMasse[5] = "0.5";
    m.Speichere();
    EXPECT_EQ(m.m_astrMasse[4], "0.5");
    EXPECT_EQ(Item(m.m_strWBSDaten, 12), "@@@@@@@@@@");
    EXPECT_EQ(Item(m.m_strWBSDaten, 13), "@@@@@@@@@@");
    EXPECT_EQ(Item(m.m_strWBSDaten, 14), "");
    EXPECT_EQ(Item(m.m_strWBSDaten, 16), "     ");
    EXPECT_EQ(m.m_strStatus, "0");
}

TEST(WBSGroesse, SievesAboveTheLargestSizeAreDroppedBeforeTheShares)
{
    CWBS1Modell m;
    m.Lies("");
    EXPECT_EQ(m.m_strKlasse, "CP 45/125"); // nothing stored: the first grading
    EXPECT_FALSE(m.m_abMasseAktiv[0]);
    EXPECT_FALSE(m.m_abMasseAktiv[1]);
    EXPECT_TRUE(m.m_abMasseAktiv[2]);
    m = Gespeichert("CP 45/125", {{0, "50"}, {1, "50"}, {2, "10"}, {3, "20"}, {4, "30"}, {5, "40"}});
    EXPECT_EQ(Item(m.m_strWBSDaten, 1), "@@10.0@20.0@30.0@40.0@@@@@@");
    EXPECT_EQ(Item(m.m_strWBSDaten, 14), "100.0");
    EXPECT_EQ(Item(m.m_strWBSDaten, 13), "@@@90@70@40@0@@@@");

    CWBS1Modell w;
    w.Lies("1||CP 90/250|");
    for (bool b : w.m_abMasseAktiv)
        EXPECT_TRUE(b);
}

TEST(WBSGroesse, BadInputAndItemsKept)
{
    // An unknown grading selects the first; a mass that is no number stays as stored; items the
    // Daten page does not write stay.
    const std::string alt = "1|abc@@@@@@@@@@@|CP 99/999|20@0@LT A@|x|L@|D@|v|y";
    const CWBS1Modell m = Gespeichert("CP 45/125", {{3, "5"}}, alt);
    const std::string& d = m.m_strWBSDaten;
    EXPECT_EQ(Item(d, 1), "@@@5.0@@@@@@@@"); // 360 is not used by CP 45/125
    EXPECT_EQ(Item(d, 2), "CP 45/125");
    EXPECT_EQ(Item(d, 3), "20@0@LT A@");
    EXPECT_EQ(Item(d, 4), "");
    EXPECT_EQ(Item(d, 5), "L@");
    EXPECT_EQ(Item(d, 7), "v");
    EXPECT_EQ(Item(d, 8), "");

    CWBS1Modell n;
    n.Lies("1|x@@@@@@@@@@@|CP 90/250|");
    EXPECT_EQ(n.m_astrMasse[0], "x");
    EXPECT_EQ(n.m_anMangel[0], MANGEL_KEINE_ZAHL);
    EXPECT_EQ(n.m_strGesamtmasse, "");

    // numbers beyond a double: no "inf" or "nan" anywhere
    for (const auto& massen : {std::initializer_list<std::pair<int, const char*>>{{3, "1e400"}, {4, "5"}},
                               std::initializer_list<std::pair<int, const char*>>{{3, "1e308"}, {4, "1e308"}}}) {
        const CWBS1Modell g = Gespeichert("CP 45/125", massen);
        EXPECT_EQ(g.m_strWBSDaten.find("inf"), std::string::npos) << g.m_strWBSDaten.substr(0, 80);
        EXPECT_EQ(g.m_strWBSDaten.find("nan"), std::string::npos) << g.m_strWBSDaten.substr(0, 80);
    }
    // a stored mass beyond a double stays as stored, is marked and judges nothing; so does a
    // negative one
    // (the stones of the judged example above, one of them damaged)
    for (const char* masse : {"1e400", "-5"}) {
        SCOPED_TRACE(masse);
        const CWBS1Modell g = Gespeichert("CP 90/180", {{1, "1"}, {2, "10"}, {3, masse}, {4, "10"}, {6, "4"}});
        EXPECT_EQ(StrGetFeld(Item(g.m_strWBSDaten, 1), '@', 3), std::string(masse) == "-5" ? "-5.0" : masse);
        EXPECT_EQ(g.m_anMangel[3], std::string(masse) == "-5" ? MANGEL_NEGATIV : MANGEL_KEINE_ZAHL);
        EXPECT_EQ(g.m_anMangel[4], MANGEL_KEINE);
        EXPECT_EQ(g.m_strGesamtmasse, "");
        EXPECT_EQ(Item(g.m_strWBSDaten, 18).find_first_not_of(' '), std::string::npos); // no "ja"/"nein"
        EXPECT_EQ(g.m_strStatus, "0");
    }
}

TEST(WBSSteinform, RatiosVerdictsAndShare)
{
    struct Fall {
        const char* l;
        const char* d;
        const char* verhaeltnis;
        const char* schlecht;
    };
    // a stone is judged by the lengths the grid shows: 30.04 is shown as 30.0, so 3.0 and "nein"
    const Fall faelle[] = {{"31", "10", "3.1", "ja"}, {"30", "10", "3.0", "nein"}, {"31", "", "", ""},
                           {"", "10", "", ""},       {"31", "0", "", ""},         {"x", "10", "", ""},
                           {"30.04", "10", "3.0", "nein"}};
    CWBSSteinformModell m;
    m.Lies("");
    for (int i = 0; i < 7; ++i) {
        m.m_astrLaenge[i] = faelle[i].l;
        m.m_astrDicke[i] = faelle[i].d;
    }
    m.BerechneSteinform();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m.m_astrVerhaeltnis[i], faelle[i].verhaeltnis) << i;
        EXPECT_EQ(m.m_astrSchlecht[i], faelle[i].schlecht) << i;
    }
    EXPECT_EQ(m.m_nGueltig, 3);
    EXPECT_EQ(m.m_nSchlecht, 1);
}

TEST(WBSSteinform, RequirementOfTheCategories)
{
    CWBSSteinformModell m;
    m.Lies("");
    EXPECT_EQ(m.m_nKategorie, 0); // "LT A" when nothing is stored
    EXPECT_EQ(m.m_strAnforderung, "20");
    EXPECT_FALSE(m.m_bAnforderungAktiv);
    for (int i = 0; i < 10; ++i) {
        m.m_astrLaenge[i] = i < 2 ? "40" : "20";
        m.m_astrDicke[i] = "10";
    }
    m.BerechneSteinform();
    EXPECT_EQ(m.m_strProzent, "20.0");
    EXPECT_EQ(m.m_strErfuellt, "ja");
    m.m_astrLaenge[2] = "40";
    m.BerechneSteinform();
    EXPECT_EQ(m.m_strProzent, "30.0");
    EXPECT_EQ(m.m_strErfuellt, "nein");

    m.m_nKategorie = 1; // "LT NR": no requirement
    m.BerechneSteinform();
    EXPECT_EQ(m.m_strAnforderung, "");
    EXPECT_EQ(m.m_strErfuellt, "");
    m.m_nKategorie = 2;
    m.m_strAnforderung = "150.4";
    m.BerechneSteinform();
    EXPECT_TRUE(m.m_bAnforderungAktiv);
    EXPECT_EQ(m.m_strAnforderung, "100");
}

TEST(WBSSteinform, StoredItems)
{
    CWBSSteinformModell m;
    m.Lies("1|||12.6@2@LT angegeben@");
    EXPECT_EQ(m.m_nKategorie, 2);
    EXPECT_EQ(m.m_strAnforderung, "13");
    std::string d = "1|m|CP 45/125||";
    m.Speichere(d);
    // no valid stone: no share, no verdict
    EXPECT_EQ(StrGetFeld(d, '|', 3), "13@2@LT angegeben@");
    EXPECT_EQ(StrGetFeld(d, '|', 7), "LT angegeben@0@0@@13@@");
    EXPECT_EQ(StrGetFeld(d, '|', 5), std::string(220, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 20), std::string(220, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 1), "m");

    m.m_astrLaenge[0] = "31";
    m.m_astrDicke[0] = "10";
    m.m_astrLaenge[1] = "20";
    m.m_astrDicke[1] = "10,0";
    m.Speichere(d);
    EXPECT_EQ(StrGetFeld(d, '|', 5), "31.0@20.0@" + std::string(218, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 6), "10.0@10.0@" + std::string(218, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 19), "3.1@2.0@" + std::string(218, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 20), "ja@nein@" + std::string(218, '@'));
    EXPECT_EQ(StrGetFeld(d, '|', 7), "LT angegeben@2@1@50.0@13@2@");
    EXPECT_EQ(StrAnzahlFelder(d, '|'), 21);
}

// Lengths and thicknesses end up exactly as normalising them to one decimal gives, whether
// or not they already looked normalised; a text that is no number stays as stored.
TEST(WBSSteinform, CellsNormalisedToOneDecimal)
{
    const std::vector<std::string> eingaben = {
        "31.0", "-2.5", "0.5",  "-0.0", "-05.0", "05.0", "007.5",            "3.",
        ".5",   "+3.0", " 4.0", "3.00", "62,4",  "x",    "12345678901234.5", "1234567890123456789.0",
        std::string(400, '9') + ".0"};
    CWBSSteinformModell m;
    m.Lies("");
    for (size_t i = 0; i < eingaben.size(); ++i) {
        m.m_astrLaenge[i] = eingaben[i];
        m.m_astrDicke[i] = "10.0";
    }
    m.BerechneSteinform();
    for (size_t i = 0; i < eingaben.size(); ++i) {
        const bool bKeineZahl = LiesGespeicherteZahl(eingaben[i]) == EGespeicherteZahl::Beschaedigt;
        EXPECT_EQ(m.m_astrLaenge[i], bKeineZahl ? eingaben[i] : GetNormierteZahl(eingaben[i], 1))
            << eingaben[i].substr(0, 30);
    }
}

// A stored length or thickness that is no number stays as stored; it and a negative one are
// marked, give the stone no ratio and no class, and leave the share and the verdict empty
// ("abc" was "0.0" once the page had run).
TEST(WBSSteinform, DamagedSizesGiveNoShareAndNoVerdict)
{
    struct SFall {
        const char *laenge, *dicke;
        int nLaenge, nDicke;
        const char* gespeichert;
    };
    const SFall kFaelle[] = {
        {"abc", "10", MANGEL_KEINE_ZAHL, 0, "abc"},    {"nan", "10", MANGEL_KEINE_ZAHL, 0, "nan"},
        {"1,2,3", "10", MANGEL_KEINE_ZAHL, 0, "1,2,3"}, {"1e400", "10", MANGEL_KEINE_ZAHL, 0, "1e400"},
        {"-31", "10", MANGEL_WERT_NEGATIV, 0, "-31.0"}, {"31", "-0.0", 0, MANGEL_WERT_NEGATIV, "31.0"},
        {"31", "inf", 0, MANGEL_KEINE_ZAHL, "31.0"},    {"31", "10", 0, 0, "31.0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.laenge) + " / " + f.dicke);
        CWBSSteinformModell m;
        m.Lies("1|||20@2@LT angegeben@|");
        m.m_astrLaenge[0] = f.laenge;
        m.m_astrDicke[0] = f.dicke;
        m.m_astrLaenge[1] = "20";
        m.m_astrDicke[1] = "10";
        m.BerechneSteinform();
        EXPECT_EQ(m.m_anMangelLaenge[0], f.nLaenge);
        EXPECT_EQ(m.m_anMangelDicke[0], f.nDicke);
        EXPECT_EQ(m.m_astrLaenge[0], f.gespeichert);
        const bool bMangel = f.nLaenge || f.nDicke;
        EXPECT_EQ(m.m_astrVerhaeltnis[0].empty(), bMangel);
        EXPECT_EQ(m.m_astrSchlecht[0].empty(), bMangel);
        EXPECT_EQ(m.m_strProzent, bMangel ? "" : "50.0");
        EXPECT_EQ(m.m_strErfuellt, bMangel ? "" : "nein");
        std::string daten = "1|||20@2@LT angegeben@|";
        m.Speichere(daten);
        EXPECT_EQ(StrGetFeld(StrGetFeld(daten, '|', 5), '@', 0), f.gespeichert);
        EXPECT_EQ(StrGetFeld(daten, '|', 7), bMangel ? "LT angegeben@@@@20@@" : "LT angegeben@2@1@50.0@20@2@");
    }
}

// A damaged or negative stone among 50: the numbers of valid and of badly shaped stones would be
// those of the other stones; like the share and the verdict, item 7 stores none of them while
// the stone is marked, each entry empty in its place. Corrected, all are stored.
TEST(WBSSteinform, DamagedStoneAmongFiftyStoresNoCounts)
{
    struct SFall {
        const char *laenge, *dicke, *item7;
    };
    const SFall kFaelle[] = {
        {"abc", "10", "LT A@@@@20@@"},  {"nan", "10", "LT A@@@@20@@"},      {"40", "-1", "LT A@@@@20@@"},
        {"-0.0", "10", "LT A@@@@20@@"}, {"20", "10", "LT A@50@10@20.0@20@1@"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.laenge) + " / " + f.dicke);
        CWBSSteinformModell m;
        m.Lies("1|||20@0@LT A@|");
        for (int i = 0; i < 50; ++i) {
            m.m_astrLaenge[i] = i % 5 ? "20" : "40";
            m.m_astrDicke[i] = "10";
        }
        m.m_astrLaenge[17] = f.laenge;
        m.m_astrDicke[17] = f.dicke;
        std::string daten = "1|||20@0@LT A@|";
        m.Speichere(daten);
        EXPECT_EQ(StrGetFeld(daten, '|', 7), f.item7);
    }
}
