#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/wbs/WBS2Modell.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

std::string Item(const std::string& d, int n) { return StrGetFeld(d, '|', n); }

std::string Leer(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "_ ";
    return s;
}

std::string Zeile(const std::string& text, int n) { return StrGetTeil(text, "\r\n", n); }

// Stones as mass, length, thickness.
struct Stein {
    const char* masse;
    const char* l = "";
    const char* d = "";
};

CWBS2Modell Modell(const char* klasse, int gewichtsklasse, const std::vector<Stein>& steine,
                   const char* staub = "0.0", const std::string& daten = "")
{
    CWBS2Modell m;
    m.Lies(daten);
    m.m_strKlasse = klasse;
    m.m_nGewichtsklasse = gewichtsklasse;
    m.m_strStaub = staub;
    int i = 0;
    for (const Stein& s : steine) {
        m.m_astrMasse[i] = s.masse;
        m.m_astrLaenge[i] = s.l;
        m.m_astrDicke[i] = s.d;
        m.NormiereStein(i++);
    }
    m.NormiereStaub();
    m.Speichere();
    return m;
}

} // namespace

TEST(WBSMasse, FiveStonesOnLMA10_60)
{
    const CWBS2Modell m = Modell("LMA 10/60", 0, {{"1"}, {"5"}, {"30"}, {"30"}, {"80"}});
    const std::string& d = m.m_strWBSDaten;
    EXPECT_EQ(Item(d, 0), "2");
    EXPECT_EQ(Item(d, 1), "1.00@5.00@30.00@30.00@80.00@" + std::string(215, '@'));
    EXPECT_EQ(Item(d, 2), "LMA 10/60");
    EXPECT_EQ(Item(d, 3), "0");
    EXPECT_EQ(Item(d, 4), "0.00");
    EXPECT_EQ(Item(d, 7), std::string(220, '@'));
    EXPECT_EQ(Item(d, 8), "");
    EXPECT_EQ(Item(d, 9), "");
    EXPECT_EQ(Item(d, 10), "1.00_0 5.00_1 30.00_2 30.00_2 80.00_3 " + Leer(215));
    EXPECT_EQ(Item(d, 11), "1.00 5.00 60.00 80.00 0.00");
    EXPECT_EQ(Item(d, 12), "1.00 5.00 60.00 80.00 0.00");
    EXPECT_EQ(Item(d, 13), "146.00");
    EXPECT_EQ(Item(d, 14), "2.00 10.00 60.00 120.00 Schlecht_geformt_in_kg Schlecht_geformt_Anzahl ");
    EXPECT_EQ(Item(d, 15), "1.00 6.00 66.00 146.00 0.00_kg 0 ");
    EXPECT_EQ(Item(d, 16), "0.7 4.1 45.2 100.0 0.00 0.00 ");
    EXPECT_EQ(Item(d, 17), "0-2 0-10 70-100 97-100 . . ");
    EXPECT_EQ(Item(d, 18), "ja ja nein ja . . ");
    EXPECT_EQ(StrAnzahlFelder(d, '|'), 20);
    EXPECT_EQ(d.back(), '|');
    EXPECT_EQ(m.m_strStatus, "9");
    EXPECT_EQ(m.m_astrKat[0][0], "0 - 2");
    EXPECT_EQ(m.m_astrKat[2][1], "66 kg");
    EXPECT_EQ(m.m_astrKat[2][4], "nein");
}

TEST(WBSMasse, BandsAtALimitAndDust)
{
    CWBS2Modell m = Modell("LMA 10/60", 0, {{"60"}, {"60.002"}}, "5");
    EXPECT_EQ(m.m_anBereich[0], 2);
    EXPECT_EQ(m.m_anBereich[1], 2);
    EXPECT_EQ(m.m_astrMasse[1], "60.00"); // entered masses keep two decimals
    m.m_astrMasse[1] = "60.002";
    m.Berechne();
    EXPECT_EQ(m.m_anBereich[1], 3);
    CWBS2Modell n = Modell("LMA 10/60", 0, {{"1"}, {"5"}}, "5");
    EXPECT_EQ(Item(n.m_strWBSDaten, 4), "5.00");
    EXPECT_EQ(Item(n.m_strWBSDaten, 11), "1.00 5.00 0.00 0.00 0.00");
    EXPECT_EQ(Item(n.m_strWBSDaten, 12), "6.00 5.00 0.00 0.00 0.00");
    EXPECT_EQ(Item(n.m_strWBSDaten, 13), "11.00");
    // the dust is in the second sum line only
    const std::string& e = n.m_strErgebnis;
    EXPECT_EQ(Zeile(e, 225), "         1.00|     5.00|     0.00|     0.00|     0.00|     0.00|");
    EXPECT_EQ(Zeile(e, 226), "Staub:   5.00");
    EXPECT_EQ(Zeile(e, 227), "         6.00|     5.00|     0.00|     0.00|     0.00|         |");
}

TEST(WBSMasse, Listing)
{
    const CWBS2Modell m = Modell("LMA 10/60", 0, {{"1"}, {"5", "31", "10"}, {"30"}, {"30", "0", "10"}, {"80"}});
    const std::string& e = m.m_strErgebnis;
    EXPECT_EQ(Zeile(e, 0), "    0.00     |2.00     |10.00    |60.00    |       >=| Schlecht|");
    EXPECT_EQ(Zeile(e, 1), "         2.00|    10.00|    60.00|   120.00|   120.00|  geformt|");
    EXPECT_EQ(Zeile(e, 2), "         [kg]|     [kg]|     [kg]|     [kg]|     [kg]|     [kg]|");
    EXPECT_EQ(Zeile(e, 3), "    ---------+---------+---------+---------+---------+---------+");
    EXPECT_EQ(Zeile(e, 4), "  1:     1.00|         |         |         |         |         |");
    EXPECT_EQ(Zeile(e, 5), "  2:         |     5.00|         |         |         |     5.00|");
    EXPECT_EQ(Zeile(e, 8), "  5:         |         |         |    80.00|         |         |");
    EXPECT_EQ(Zeile(e, 223), "220:         |         |         |         |         |         |");
    EXPECT_EQ(Zeile(e, 224), Zeile(e, 3));
    EXPECT_EQ(Zeile(e, 228), "");
    EXPECT_EQ(Zeile(e, 229), "    Masse Gesamtprobe      [kg]:    146.00");
    EXPECT_EQ(Zeile(e, 230), "    Schlecht geformt in kg  [%]:     14.29 (5.00 / 35.00 kg)");
    EXPECT_EQ(Zeile(e, 231), "    Schlecht geformt Anzahl [%]:     50.00 (1 / 2)");
    EXPECT_EQ(Zeile(e, 232), "");
    EXPECT_EQ(StrAnzahlTeile(e, "\r\n"), 233);
}

TEST(WBSMasse, StoneShape)
{
    // 31/10 badly shaped, 0/10 valid and fine, thickness 0 and a missing length not counted
    const CWBS2Modell m =
        Modell("LMA 10/60", 0, {{"5", "31", "10"}, {"5", "0", "10"}, {"5", "31", "0"}, {"5", "", "10"}, {"", "31", "10"}});
    EXPECT_EQ(m.m_nGueltig, 2);
    EXPECT_EQ(m.m_nSchlecht, 1);
    EXPECT_EQ(Item(m.m_strWBSDaten, 7), "5.00@" + std::string(219, '@'));
    EXPECT_EQ(Item(m.m_strWBSDaten, 15), "0.00 20.00 20.00 20.00 5.00_kg 1 ");
}

TEST(WBSMasse, ShapeCategories)
{
    // "Leicht": 30 of 150 kg valid mass badly shaped
    const CWBS2Modell l = Modell("LMA 10/60", 1,
                                 {{"30", "40", "10"}, {"30", "20", "10"}, {"30", "20", "10"}, {"30", "20", "10"},
                                  {"30", "20", "10"}});
    EXPECT_EQ(l.m_astrKat[4][2], "20.00");
    EXPECT_EQ(l.m_astrKat[4][3], "<= 20");
    EXPECT_EQ(l.m_astrKat[4][4], "ja");
    EXPECT_EQ(Item(l.m_strWBSDaten, 3), "1");
    EXPECT_EQ(Item(l.m_strWBSDaten, 17), "0-2 0-10 70-100 97-100 <=20 . ");
    EXPECT_EQ(Item(l.m_strWBSDaten, 18), "ja ja ja ja ja . ");
    EXPECT_EQ(Item(l.m_strWBSDaten, 16), "0.0 0.0 100.0 100.0 20.00 20.00 ");
    EXPECT_EQ(l.m_strStatus, "8");

    // "Schwer": 1 of 10 stones, the status follows the limits only
    std::initializer_list<Stein> zehn = {{"70", "40", "10"}, {"70", "20", "10"}, {"70", "20", "10"}, {"70", "20", "10"},
                                         {"70", "20", "10"}, {"70", "20", "10"}, {"70", "20", "10"}, {"70", "20", "10"},
                                         {"70", "20", "10"}, {"70", "20", "10"}};
    const CWBS2Modell s = Modell("LMA 10/60", 2, zehn);
    EXPECT_EQ(s.m_astrKat[5][1], "1");
    EXPECT_EQ(s.m_astrKat[5][2], "10.00");
    EXPECT_EQ(s.m_astrKat[5][4], "nein");
    EXPECT_EQ(Item(s.m_strWBSDaten, 17), "0-2 0-10 70-100 97-100 . <=5 ");
    EXPECT_EQ(Item(s.m_strWBSDaten, 18), "ja ja nein ja . nein ");
    EXPECT_EQ(s.m_strStatus, "9");

    const CWBS2Modell k = Modell("LMA 10/60", -1, zehn);
    EXPECT_EQ(Item(k.m_strWBSDaten, 3), "-1");
    EXPECT_EQ(Item(k.m_strWBSDaten, 17), "0-2 0-10 70-100 97-100 ");
    EXPECT_EQ(Item(k.m_strWBSDaten, 18), "ja ja nein ja ");
}

// Unequal stones with exactly 20 % badly shaped by mass are within "Leicht": the shares come
// from the masses as entered, with nothing added to any stone, and the limit is judged on the
// share as shown.
TEST(WBSMasse, ShapeLimitReachedExactlyWithUnequalStones)
{
    const struct {
        const char* name;
        std::initializer_list<Stein> steine;
    } faelle[] = {
        {"30 von 150 kg", {{"10", "40", "10"}, {"50", "20", "10"}, {"20", "35", "10"}, {"70", "20", "10"}}},
        // summed as doubles these give 20.000000000000004 %
        {"Dezimalen",
         {{"20.96", "40", "10"}, {"52.87", "20", "10"}, {"30.21", "20", "10"}, {"36.92", "20", "10"},
          {"9.04", "31", "10"}}},
        // empty stones between the others weigh nothing
        {"mit leeren Steinen", {{"10", "40", "10"}, {"", "", ""}, {"50", "20", "10"}, {"20", "35", "10"},
                                {"", "31", "10"}, {"70", "20", "10"}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const CWBS2Modell l = Modell("LMA 10/60", 1, f.steine);
        EXPECT_EQ(l.m_astrKat[4][1], "30.00 kg");
        EXPECT_EQ(l.m_astrKat[4][2], "20.00");
        EXPECT_EQ(l.m_astrKat[4][4], "ja");
        const std::string i15 = Item(l.m_strWBSDaten, 15), i18 = Item(l.m_strWBSDaten, 18);
        EXPECT_EQ(i15.substr(i15.size() - 11), "30.00_kg 2 ");
        EXPECT_EQ(i18.substr(i18.size() - 5), "ja . ");
        EXPECT_EQ(Item(l.m_strWBSDaten, 13), "150.00");
        EXPECT_TRUE(l.m_bFormMasseErfuellt);
    }
    // one more kilogram badly shaped is above the limit
    const CWBS2Modell n = Modell("LMA 10/60", 1, {{"11", "40", "10"}, {"49", "20", "10"}, {"20", "35", "10"},
                                                   {"70", "20", "10"}});
    EXPECT_EQ(n.m_astrKat[4][2], "20.67");
    EXPECT_EQ(n.m_astrKat[4][4], "nein");
}

// Zero and negative stone masses: no share beyond the numbers, nothing infinite stored.
TEST(WBSMasse, ZeroAndNegativeStones)
{
    const CWBS2Modell z = Modell("LMA 10/60", 1, {{"0", "40", "10"}, {"0", "20", "10"}});
    EXPECT_EQ(z.m_nGueltig, 2);
    EXPECT_EQ(z.m_astrKat[4][2], "0.00");
    EXPECT_EQ(Item(z.m_strWBSDaten, 10), Leer(220));
    EXPECT_EQ(z.m_strStatus, "0");
    const CWBS2Modell n = Modell("LMA 10/60", 1, {{"-5", "40", "10"}, {"5", "20", "10"}, {"3", "20", "10"}});
    EXPECT_EQ(n.m_strWBSDaten.find("inf"), std::string::npos);
    EXPECT_EQ(n.m_strWBSDaten.find("nan"), std::string::npos);
    // a negative mass is marked and judges nothing: no shares, no verdicts, status "0"
    const CWBS2Modell m = Modell("LMA 10/60", 1, {{"-5", "40", "10"}, {"5", "20", "10"}});
    EXPECT_EQ(m.m_anMangel[0], MANGEL_NEGATIV);
    EXPECT_EQ(m.m_astrKat[4][2], "");
    EXPECT_EQ(m.m_astrKat[4][4], "");
    EXPECT_EQ(m.m_strWBSDaten.find("inf"), std::string::npos);
    EXPECT_EQ(Item(m.m_strWBSDaten, 18), ". . . . . . ");
    EXPECT_EQ(m.m_strStatus, "0");
}

// A stone whose mass, length or thickness is damaged or negative has no shape class: it is not
// listed as badly shaped ("0.00", or as a well shaped stone of length 0) and does not count among
// the valid stones; it is marked and nothing is judged.
TEST(WBSMasse, DamagedStoneHasNoShapeClass)
{
    struct SFall {
        Stein stein;
        int nMasse, nLaenge, nDicke;
    };
    const SFall kFaelle[] = {
        {{"nan", "40", "10"}, MANGEL_KEINE_ZAHL, 0, 0},
        {{"abc", "40", "10"}, MANGEL_KEINE_ZAHL, 0, 0},
        {{"1,2,3", "40", "10"}, MANGEL_KEINE_ZAHL, 0, 0},
        {{"1e400", "40", "10"}, MANGEL_KEINE_ZAHL, 0, 0},
        {{"-5", "40", "10"}, MANGEL_NEGATIV, 0, 0},
        {{"-0.00", "40", "10"}, MANGEL_NEGATIV, 0, 0},
        {{"5", "abc", "10"}, 0, MANGEL_KEINE_ZAHL, 0},
        {{"5", "nan", "10"}, 0, MANGEL_KEINE_ZAHL, 0},
        {{"5", "-40", "10"}, 0, MANGEL_WERT_NEGATIV, 0},
        {{"5", "40", "inf"}, 0, 0, MANGEL_KEINE_ZAHL},
        {{"5", "40", "-0.0"}, 0, 0, MANGEL_WERT_NEGATIV},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.stein.masse) + " " + f.stein.l + " " + f.stein.d);
        const CWBS2Modell m = Modell("LMA 10/60", 1, {f.stein, {"5", "20", "10"}});
        EXPECT_EQ(m.m_anMangel[0], f.nMasse);
        EXPECT_EQ(m.m_anMangelLaenge[0], f.nLaenge);
        EXPECT_EQ(m.m_anMangelDicke[0], f.nDicke);
        if (f.nLaenge == MANGEL_KEINE_ZAHL) {
            EXPECT_EQ(m.m_astrLaenge[0], f.stein.l); // as stored
        }
        EXPECT_EQ(m.m_astrSchlecht[0], "");
        EXPECT_EQ(m.m_nGueltig, 1);
        EXPECT_EQ(m.m_nSchlecht, 0);
        if (f.nMasse) {
            EXPECT_EQ(Zeile(m.m_strErgebnis, 4), "  1:         |         |         |         |         |         |");
        }
        EXPECT_EQ(Item(m.m_strWBSDaten, 7), std::string(220, '@'));
        EXPECT_EQ(m.m_strStatus, "0");
    }
}

TEST(WBSMasse, WithoutAGradingNothingIsJudged)
{
    const CWBS2Modell m = Modell("", 0, {{"1"}, {"5"}});
    EXPECT_EQ(Item(m.m_strWBSDaten, 2), "");
    EXPECT_EQ(Item(m.m_strWBSDaten, 11), "0.00 0.00 0.00 0.00 6.00");
    EXPECT_EQ(Item(m.m_strWBSDaten, 17), ". . . . . . ");
    EXPECT_EQ(Item(m.m_strWBSDaten, 18), ". . . . . . ");
    EXPECT_EQ(m.m_astrKat[0][4], "");
    EXPECT_EQ(m.m_strStatus, "1");
    EXPECT_EQ(Modell("", 0, {}).m_strStatus, "0");
    EXPECT_EQ(Modell("LMA 10/60", 0, {}).m_strStatus, "0");
}

TEST(WBSMasse, ReadingAndItemsAfterTheLast)
{
    std::string alt = "2|1@2@|LMA 5/40|2||31@|10@|||||||||||||";
    CWBS2Modell m;
    m.Lies(alt + "|0.5|2.70|1.2|");
    EXPECT_EQ(m.m_strKlasse, "LMA 5/40");
    EXPECT_EQ(m.m_nGewichtsklasse, 2);
    EXPECT_EQ(m.m_strStaub, "0.00");
    EXPECT_EQ(m.m_astrLaenge[0], "31");
    m.Speichere();
    EXPECT_EQ(m.m_strWBSDaten.substr(m.m_strWBSDaten.size() - 14), "|0.5|2.70|1.2|");
    m.Lies(alt);
    m.Speichere();
    EXPECT_EQ(StrAnzahlFelder(m.m_strWBSDaten, '|'), 20);

    // unknown grading, a category index out of range, more than 220 stones
    std::string viele = "2|";
    for (int i = 0; i < 230; ++i)
        viele += "1@";
    m.Lies(viele + "|XYZ 1/2|7|abc|");
    EXPECT_EQ(m.m_strKlasse, "");
    EXPECT_EQ(m.m_astrKat[0][3], ""); // not the ranges of the grading read before
    EXPECT_EQ(m.m_nGewichtsklasse, -1);
    EXPECT_EQ(m.m_strStaub, "abc"); // no number: stays as stored, marked
    EXPECT_EQ(m.m_nMangelStaub, MANGEL_KEINE_ZAHL);
    m.Speichere();
    EXPECT_EQ(Item(m.m_strWBSDaten, 13), ""); // no total beside the marked dust
}

// A number beyond any double (a record editor's "1e400") as a mass, a size or the dust stays as
// stored, is marked and judges nothing.
TEST(WBSMasse, NumbersTooLargeAreNoNumbers)
{
    const CWBS2Modell m = Modell("LMA 10/60", 1, {{"1e400", "1e400", "5"}, {"5"}}, "-1e999");
    EXPECT_EQ(m.m_astrMasse[0], "1e400");
    EXPECT_EQ(m.m_anMangel[0], MANGEL_KEINE_ZAHL);
    EXPECT_EQ(m.m_anMangel[1], MANGEL_KEINE);
    EXPECT_EQ(m.m_astrLaenge[0], "1e400");
    EXPECT_EQ(m.m_anMangelLaenge[0], MANGEL_KEINE_ZAHL);
    EXPECT_EQ(m.m_strStaub, "-1e999");
    EXPECT_EQ(m.m_nMangelStaub, MANGEL_KEINE_ZAHL);
    EXPECT_EQ(m.m_strWBSDaten.find("inf"), std::string::npos) << m.m_strWBSDaten;
    EXPECT_EQ(m.m_strWBSDaten.find("nan"), std::string::npos) << m.m_strWBSDaten;
    EXPECT_EQ(Item(m.m_strWBSDaten, 13), ""); // not the total of the other stone
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(m.m_astrKat[j][2], "") << j; // not "0.0"
        EXPECT_EQ(m.m_astrKat[j][4], "") << j; // not "ja"
    }
    EXPECT_EQ(m.m_astrKat[4][4], "");
    EXPECT_EQ(Item(m.m_strWBSDaten, 16), "      ");
    EXPECT_EQ(Item(m.m_strWBSDaten, 18), ". . . . . . ");
    EXPECT_EQ(m.m_strStatus, "0");
    // corrected, the same stones are judged again
    const CWBS2Modell k = Modell("LMA 10/60", 1, {{"5", "5", "5"}, {"5"}}, "0");
    EXPECT_EQ(k.m_strStatus, "9");
}

TEST(WBSMasse, Paging)
{
    CWBS2Modell m;
    m.Rauf();
    EXPECT_EQ(m.m_nErsterStein, 0);
    for (int i = 0; i < 12; ++i)
        m.Runter();
    EXPECT_EQ(m.m_nErsterStein, 200);
    m.Rauf();
    EXPECT_EQ(m.m_nErsterStein, 180);
}

// The category list shows the cumulative masses as entered: the tiny weight every stone gets
// in the sums (so that an empty stone still lands in a band) never shows.
TEST(WBSMasse, CategoryListShowsTheEnteredMasses)
{
    struct {
        std::initializer_list<Stein> steine;
        const char* staub;
        const char* erwartet[4];
    } faelle[] = {
        {{{"1"}}, "0.0", {"1 kg", "1 kg", "1 kg", "1 kg"}},
        {{}, "0.0", {"0 kg", "0 kg", "0 kg", "0 kg"}},
        {{{"0.01"}}, "0.0", {"0.01 kg", "0.01 kg", "0.01 kg", "0.01 kg"}},
        {{{"1.25"}, {"12.5"}}, "0.25", {"1.5 kg", "1.5 kg", "14 kg", "14 kg"}},
        {{{"1"}, {"5"}, {"30"}, {"30"}, {"80"}}, "0.0", {"1 kg", "6 kg", "66 kg", "146 kg"}},
    };
    for (const auto& f : faelle) {
        const CWBS2Modell m = Modell("LMA 10/60", 0, f.steine, f.staub);
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(m.m_astrKat[j][1], f.erwartet[j]) << f.steine.size() << " stones, row " << j;
    }
}

// "%g" of the cumulative masses: six digits, the exponent form from a million up, also where
// rounding to six digits reaches it.
TEST(WBSMasse, CategoryListMassesOfHeavyGradings)
{
    struct {
        const char* letzter; // the 45th stone beside 44 of 22500 kg
        const char* erwartet;
    } faelle[] = {{"9999.00", "999999 kg"}, {"9999.50", "1e+06 kg"}, {"10000.00", "1e+06 kg"},
                  {"12345.60", "1.00235e+06 kg"}};
    for (const auto& f : faelle) {
        CWBS2Modell m;
        m.Lies("");
        m.m_strKlasse = "HMB 10000/15000";
        for (int i = 0; i < 44; ++i)
            m.m_astrMasse[i] = "22500.00";
        m.m_astrMasse[44] = f.letzter;
        m.Berechne();
        EXPECT_EQ(m.m_astrKat[3][1], f.erwartet) << f.letzter;
        EXPECT_EQ(m.m_astrKat[3][0], "0 - 22500");
    }
}

// A damaged or negative stone among 50, or the dust: the band masses, the total, the cumulative
// masses and the shares would be those of the other stones. None of them is stored; each entry
// stays empty in its place (the items keep their entries, as in a record not yet evaluated), the
// limits and ranges of the grading stay. Corrected, the same stones store all of them.
TEST(WBSMasse, DamagedStoneAmongFiftyStoresNoDerivedValues)
{
    struct SFall {
        const char* name;
        int nStein;
        Stein stein;
        const char* staub;
    };
    const SFall kFaelle[] = {
        {"Masse keine Zahl", 17, {"abc", "40", "10"}, "0.0"}, {"Masse nan", 49, {"nan", "40", "10"}, "0.0"},
        {"Masse negativ", 0, {"-5", "40", "10"}, "0.0"},      {"Länge keine Zahl", 17, {"12", "abc", "10"}, "0.0"},
        {"Dicke negativ", 17, {"12", "40", "-1"}, "0.0"},     {"Staub keine Zahl", 17, {"12", "40", "10"}, "abc"},
    };
    std::vector<std::string> massen;
    for (int i = 0; i < 50; ++i)
        massen.push_back(std::to_string(1 + i * 7 % 60));
    const auto modell = [&massen](int nStein, const Stein& stein, const char* staub) {
        std::vector<Stein> steine;
        for (int i = 0; i < 50; ++i)
            steine.push_back(i == nStein ? stein : Stein{massen[size_t(i)].c_str(), i % 5 ? "20" : "40", "10"});
        return Modell("LMA 10/60", 1, steine, staub);
    };
    const CWBS2Modell gut = modell(17, {"12", "40", "10"}, "0.0");
    const std::string& g = gut.m_strWBSDaten;
    ASSERT_NE(gut.m_strStatus, "0");
    EXPECT_EQ(Item(g, 13), "1437.00");
    EXPECT_EQ(Item(g, 15).substr(Item(g, 15).size() - 13), "277.00_kg 11 ");
    EXPECT_EQ(Item(g, 16).substr(Item(g, 16).size() - 12), "19.28 22.00 ");
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        const CWBS2Modell m = modell(f.nStein, f.stein, f.staub);
        const std::string& d = m.m_strWBSDaten;
        EXPECT_TRUE(m.m_bMangel);
        EXPECT_EQ(Item(d, 11), "    ");
        EXPECT_EQ(Item(d, 12), "    ");
        EXPECT_EQ(Item(d, 13), "");
        EXPECT_EQ(Item(d, 15), "      ");
        EXPECT_EQ(Item(d, 16), "      ");
        EXPECT_EQ(Item(d, 18), ". . . . . . ");
        EXPECT_EQ(Item(d, 14), Item(g, 14));
        EXPECT_EQ(Item(d, 17), "0-2 0-10 70-100 97-100 . . ");
        for (int n = 11; n <= 18; ++n)
            EXPECT_EQ(StrAnzahlFelder(Item(d, n), ' '), StrAnzahlFelder(Item(g, n), ' ')) << n;
        EXPECT_EQ(StrAnzahlFelder(d, '|'), StrAnzahlFelder(g, '|'));
        EXPECT_EQ(m.m_strStatus, "0");
    }
}
