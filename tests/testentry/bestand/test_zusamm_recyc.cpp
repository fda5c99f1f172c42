// Recycled-material composition: both models against the worked cases with the whole field
// 15 compared byte for byte, bad input included.
#include "tests/testentry/KornformTestHilfe.h"

#include "records/StrHelfer.h"
#include "testentry/bestand/ZusammRecycModell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using kftest::Liste;

// Field 15 of the twelve-row dialog: totals, then the five lists.
std::string Feld561(const std::string& summen, const std::string& namen, const std::string& soll,
                    const std::string& massen, const std::string& anteile, const std::string& ergebnisse)
{
    return summen + "|" + namen + "|" + soll + "|" + massen + "|" + anteile + "|" + ergebnisse;
}
const std::string kLeer12 = Liste({}, 12);
const std::string kNull12 = Liste({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}, 12);

// A model read from material lists and the masses of rows 0.. (the last of 12 is the volume).
CZusammRecycModell Modell(const std::string& namen, const std::string& soll, std::vector<const char*> massen)
{
    std::string liste;
    for (const char* m : massen)
        liste += std::string(m) + "@";
    CZusammRecycModell m;
    m.Lies(namen, soll, "x|y|a@|b@|" + liste + "|z|w");
    m.Berechne();
    return m;
}
} // namespace

TEST(ZusammRecycModell, Anteile)
{
    struct SFall {
        const char* name;
        std::vector<const char*> massen;
        const char *summen, *anteile;
    };
    const SFall kFaelle[] = {
        {"60/30/10", {"60", "30", "10"}, "100.0|100.0", "60.0@30.0@10.0@"},
        // 33.3 × 3 = 99.9: the first of the equal largest takes the 0.1
        {"99.9", {"1", "1", "1"}, "3.0|100.0", "33.4@33.3@33.3@"},
        // 16.7 × 3 + 50.0 = 100.1: the largest, 50.0, gives up 0.1
        {"100.1", {"1", "1", "1", "3"}, "6.0|100.0", "16.7@16.7@16.7@49.9@"},
        {"Masse 0", {"0"}, "|", "@"},
        {"Masse 0 neben anderen", {"0", "5", "", "5"}, "10.0|100.0", "0.0@50.0@@50.0@"},
        {"keine Massen", {}, "|", ""},
        // decimal commas and blanks as a lab types them
        {"Texte", {"0", "7,5", " 2.5 ", "1,5"}, "11.5|100.0", "0.0@65.3@21.7@13.0@"},
        // no number ("abc", "1;5" with a separator a lab does not type): stored as it is, no shares
        {"keine Zahlen", {"abc", "7,5", " 2.5 ", "1;5"}, "|", "@@@@"},
        {"negativ", {"-5"}, "|", "@"},
        // a mass that is no number stays as stored and leaves every row without a share
        {"unendlich", {"1e999", "5"}, "|", "@@"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        const CZusammRecycModell m = Modell("", "", f.massen);
        EXPECT_EQ(m.m_strSummeMasse + "|" + m.m_strSummeAnteil, f.summen);
        std::string anteile;
        for (size_t r = 0; r < f.massen.size(); ++r)
            anteile += m.m_strAnteil[r] + "@";
        EXPECT_EQ(anteile, f.anteile);
        for (const std::string& a : m.m_strAnteil)
            EXPECT_EQ(a.find_first_of("in"), std::string::npos) << a; // never "inf" or "nan"
    }
}

TEST(ZusammRecycModell, FeldUndStatus)
{
    const std::string namen = "Beton@Ziegel@Asphalt@@@@@@@@@Volumen leicht@";
    const std::string soll = "@@5_LE@@@@@@@@@5_LE@";
    struct SFall {
        const char* name;
        std::vector<const char*> massen;
        const char *status, *summen, *massenListe, *anteile, *ergebnisse, *zusammenfassung;
    };
    const SFall kFaelle[] = {
        // no asphalt found: share 0 meets its "at most 5"; 0.3 cm³ in 90 g are 3.3 cm³/kg
        {"erfuellt",
         {"60", "30", "", "", "", "", "", "", "", "", "", "0.3"},
         "8",
         "90.0|100.0",
         "60.0@30.0@@@@@@@@@@0.3@",
         "66.7@33.3@@@@@@@@@@3.3@",
         "0@0@1@0@0@0@0@0@0@0@0@1@",
         "Beton\xBF"
         "66.7@Ziegel\xBF"
         "33.3@Asphalt\xBF@Volumen leicht\xBF"
         "3.3@"},
        // 15 cm³ in 3000 g: 5.0 cm³/kg meets "at most 5"; asphalt 10 % does not meet 5
        {"Volumen 5.0",
         {"2700", "", "300", "", "", "", "", "", "", "", "", "15"},
         "9",
         "3000.0|100.0",
         "2700.0@@300.0@@@@@@@@@15.0@",
         "90.0@@10.0@@@@@@@@@5.0@",
         "0@0@2@0@0@0@0@0@0@0@0@1@",
         "Beton\xBF"
         "90.0@Ziegel\xBF@Asphalt\xBF"
         "10.0@Volumen leicht\xBF"
         "5.0@"},
        // opened and confirmed without data: nothing judged, never "9"
        {"ohne Massen",
         {"", "", "", "", "", "", "", "", "", "", "", "15"},
         "0",
         "|",
         "@@@@@@@@@@@15.0@",
         "@@@@@@@@@@@@",
         "0@0@0@0@0@0@0@0@0@0@0@0@",
         "Beton\xBF@Ziegel\xBF@Asphalt\xBF@Volumen leicht\xBF@"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        const CZusammRecycModell m = Modell(namen, soll, f.massen);
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.Daten(), Feld561(f.summen, namen, soll, f.massenListe, f.anteile, f.ergebnisse));
        EXPECT_EQ(m.Zusammenfassung(), f.zusammenfassung);
    }
}

// A target row whose constituent was not found: share 0 against the limit, its cell empty.
TEST(ZusammRecycModell, LeereMasseIstAnteilNull)
{
    struct SFall {
        const char *soll, *status;
        int nErgebnis;
    };
    const SFall kFaelle[] = {
        {"5_LE", "8", 1}, {"1_GE", "9", 2}, {"0-2", "8", 1}, {"0_GT", "9", 2}, {"--", "1", 0}, {"abc", "1", 0},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.soll);
        const CZusammRecycModell m = Modell("A@B@", std::string("@") + f.soll + "@", {"100"});
        EXPECT_EQ(m.m_nErgebnis[0], 0);
        EXPECT_EQ(m.m_nErgebnis[1], f.nErgebnis);
        EXPECT_EQ(m.m_strAnteil[1], "");
        EXPECT_EQ(m.Status(), f.status);
    }
}

TEST(ZusammRecycModell, MaterialOhneEintraege)
{
    // no names and no targets: masses are entered all the same, status "1"
    CZusammRecycModell m = Modell("", "", {"60", "40"});
    EXPECT_EQ(m.Status(), "1");
    EXPECT_EQ(m.Daten(), Feld561("100.0|100.0", kLeer12, kLeer12, Liste({"60.0", "40.0"}, 12),
                                 Liste({"60.0", "40.0"}, 12), kNull12));
    EXPECT_EQ(m.Zusammenfassung(), "");

    // an empty field: nothing entered
    m.Lies("A@B@", "1_LE@", "");
    m.Berechne();
    EXPECT_EQ(m.Status(), "0");
    EXPECT_EQ(m.Daten(), Feld561("|", Liste({"A", "B"}, 12), Liste({"1_LE"}, 12), kLeer12, kLeer12, kNull12));

    // lists longer than twelve, a stored field with fewer or more items: no row shifts
    const std::string viele = "1@2@3@4@5@6@7@8@9@10@11@12@13@14@";
    m.Lies(viele, viele, "0|1|2|3|1@2@3@4@5@6@7@8@9@10@11@12@13@14@|5|6|7|8|9");
    m.Berechne();
    EXPECT_EQ(m.m_strName[11], "12");
    EXPECT_EQ(m.m_strSoll[11], "12");
    EXPECT_EQ(m.m_strMasse[11], "12.0");
    EXPECT_EQ(m.m_strSummeMasse, "66.0");
    const std::string feld = m.Daten();
    EXPECT_EQ(std::count(feld.begin(), feld.end(), '|'), 6);
    m.Lies("A", "", "100");
    m.Berechne();
    EXPECT_EQ(m.m_strMasse[0], "");
    EXPECT_EQ(m.Status(), "0");
}

TEST(ZusammRecycModell, ZeichenInNamen)
{
    // the separators of the record, the field and the lists cannot stand in a name
    CZusammRecycModell m = Modell("Holz|Glas~Papier$@Kunst@stoff@", "", {"50", "50"});
    EXPECT_EQ(m.m_strName[0], "Holz|Glas~Papier$");
    const std::string feld = m.Daten();
    EXPECT_EQ(feld, Feld561("100.0|100.0", Liste({"Holz#Glas#Papier#", "Kunst", "stoff"}, 12), kLeer12,
                            Liste({"50.0", "50.0"}, 12), Liste({"50.0", "50.0"}, 12), kNull12));
    EXPECT_EQ(m.Zusammenfassung(), "Holz#Glas#Papier#\xBF"
                                   "50.0@Kunst\xBF"
                                   "50.0@stoff\xBF@");
    // a name typed with "@" (a material file edited by hand) keeps the list in place
    m.m_strName[1] = "Kunst@stoff";
    const std::string namen = StrGetFeld(m.Daten(), '|', 2);
    EXPECT_EQ(StrGetFeld(namen, '@', 1), "Kunst#stoff");
    EXPECT_EQ(StrGetFeld(namen, '@', 2), "stoff");
}

namespace
{
// Field 15 of the ten-row dialog: the totals and the given rows, the others empty.
std::string Feld609(const std::string& summen, std::vector<std::string> zeilen)
{
    std::string s = summen + "|";
    zeilen.resize(10, "||");
    for (const std::string& z : zeilen)
        s += z + "|";
    return s;
}
} // namespace

TEST(ZusammRecycDBKGModell, Faelle)
{
    struct SFall {
        const char* name;
        bool bSchotter;
        std::string feld15;
        std::vector<const char*> massen; // typed over what was read; nullptr keeps it
        const char* status;
        std::string daten;
    };
    const SFall kFaelle[] = {
        {"Schotter 60/30/10",
         true,
         "",
         {"60", "30", "10"},
         "1",
         Feld609("100.0|100.0", {"Altschotter|60.0|60.0", "Neuschotter|30.0|30.0", "|10.0|10.0"})},
        {"Recycling 99.9",
         false,
         "",
         {"1", "1", "1"},
         "1",
         Feld609("3.0|100.0", {"Betonaufbruch|1.0|33.4", "Ausbauasphalt|1.0|33.3", "Ziegelsplitt|1.0|33.3"})},
        {"leer", true, "", {}, "0", Feld609("|", {"Altschotter||", "Neuschotter||"})},
        {"Masse 0", false, "", {"0"}, "0", Feld609("|", {"Betonaufbruch|0.0|", "Ausbauasphalt||", "Ziegelsplitt||"})},
        // stored shares are computed again; the stored names stand, defaults only for a new test
        {"gespeichert", true, "50|50|A|10|99|B|30|1|", {}, "1", Feld609("40.0|100.0", {"A|10.0|25.0", "B|30.0|75.0"})},
        // missing items: the rows that are there; extra items: ignored
        {"zu kurz", true, "100.0|100.0|X|100", {}, "1", Feld609("100.0|100.0", {"X|100.0|100.0"})},
        {"zu lang", true, Feld609("5|5", {"A|5|5"}) + "Q|7|7|R|8|8|", {}, "1", Feld609("5.0|100.0", {"A|5.0|100.0"})},
        {"Texte", true, "", {"0,0", "2,5", "7"}, "1",
         Feld609("9.5|100.0", {"Altschotter|0.0|0.0", "Neuschotter|2.5|26.3", "|7.0|73.7"})},
        // a mass that is no number stays as stored: no shares, status "0"
        {"keine Zahl", true, "", {"abc", "2,5", "1e999"}, "0",
         Feld609("|", {"Altschotter|abc|", "Neuschotter|2.5|", "|1e999|"})},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CZusammRecycDBKGModell m;
        m.m_bSchotter = f.bSchotter;
        m.Lies(f.feld15);
        for (size_t r = 0; r < f.massen.size(); ++r)
            m.m_strMasse[r] = f.massen[r];
        m.Berechne();
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.Daten(), f.daten);
    }
}

TEST(ZusammRecycDBKGModell, NamenGetippt)
{
    CZusammRecycDBKGModell m;
    m.m_bSchotter = true;
    m.Lies("");
    m.m_strName[0] = " Alt|schotter~1 ";
    m.m_strName[2] = "Gleis$bett@2";
    m.m_strMasse[0] = "40";
    m.m_strMasse[2] = "60";
    m.Berechne();
    // "|", "~" and "$" would shift the items or break the record line; "@" separates nothing here
    EXPECT_EQ(m.Daten(),
              Feld609("100.0|100.0", {"Alt#schotter#1|40.0|40.0", "Neuschotter||", "Gleis#bett@2|60.0|60.0"}));
    EXPECT_EQ(m.m_strName[0], "Alt|schotter~1"); // the dialog keeps what was typed
}
