// The particle shape per size fraction: the sieve table, the rows, the weighted SI and the
// whole field 12 text, with the opener's lines.
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/kornform/KornformModell.h"
#include "testentry/kornform/KornformSDMModell.h"

#include <gtest/gtest.h>

namespace
{
const char* const kSiebe = "4;5.6;8;11.2;16";
const char* const kRueck = "100;50;200;80;300";
std::string Material(const std::string& eintrag) { return "{0}{}{}{}{}{[" + eintrag + "]}"; }
} // namespace

TEST(KornformSDM, SiebtabelleUndGewichteteKennzahl)
{
    CKornformSDMModell m;
    m.Lade(Material("VA_KORNF|20|1|4-8_8-16"), "2||20||4-8|20|80", kSiebe, kRueck);
    EXPECT_EQ(m.m_aZeilen[0].m_strRueckstand, "150.0");
    EXPECT_EQ(m.m_aZeilen[1].m_strRueckstand, "280.0");
    EXPECT_DOUBLE_EQ(m.m_dGesamtRueckstand, 430.0);
    m.Berechne();
    const CKornformZeile& z = m.m_aZeilen[0];
    EXPECT_EQ(z.m_strSumme + "|" + z.m_strSIi + "|" + z.m_strVi + "|" + z.m_strSIiVi, "100.0|20.0|34.9|7.0");
    const CKornformZeile& s = m.m_aZeilen[15];
    EXPECT_EQ(s.m_strSumme + "|" + s.m_strRueckstand + "|" + s.m_strVi + "|" + s.m_strSIiVi, "100.0|430.0|34.9|7.0");
    // one fraction with SIi 20.0 gives SI 20.0 and the same verdict
    EXPECT_EQ(m.m_strSI, "20.0");
    EXPECT_EQ(m.Daten(), "2||20||4-8_8-16|20.0|80.0|20.0|1_-1|@@||||20.0|1");
    EXPECT_EQ(m.Status(), "8");
    EXPECT_EQ(m.AnforderungAnzeige(), "<= 20");
}

TEST(KornformSDM, Faelle)
{
    struct {
        const char *name, *eintrag, *daten, *siebe, *feld, *status;
    } faelle[] = {
        {"Mitte leer", "VA_KORNF|20|1|4-8_8-16_16-32", "2||20||x|_30|_70|||5@@7@", kSiebe,
         "2||20||4-8_8-16_16-32|_30.0|_70.0|_30.0|-1_0_-1|5@@7@||||30.0|0", "9"},
        {"ohne Grenze", "VA_KORNF||1|4-8", "2||||4-8|20|80", kSiebe, "2||||4-8|20.0|80.0|20.0|-1|@||||20.0|-1", "1"},
        {"ohne Siebung", "VA_KORNF|20|1|4-8", "2||20||4-8|20|80", "", "2||20||4-8|20.0|80.0|20.0|1|@|||||-1", "1"},
        {"nur eine Masse", "VA_KORNF|20|1|4-8", "2||20||4-8|20", kSiebe, "2||20||4-8|20.0|||-1|@|||||-1", "0"},
        {"Summe zu klein", "VA_KORNF|20|1|4-8", "2||20||4-8|0.004|0.004", kSiebe,
         "2||20||4-8|0.0|0.0||-1|@|||||-1", "0"},
        {"kein Eintrag", "VA_X|1", "2||20||4-8|abc|1", kSiebe, "2||||||||||||||-1", "0"},
        {"zu viele Einträge", "VA_KORNF|20|1|4-8", "2||20||4-8|1_2_3_4|3_2_1_0|||1@2@3@", kSiebe,
         "2||20||4-8|1.0|3.0|25.0|0|1@||||25.0|0", "9"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CKornformSDMModell m;
        m.Lade(Material(f.eintrag), f.daten, f.siebe, kRueck);
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.feld);
        EXPECT_EQ(m.Status(), f.status);
    }
}

TEST(KornformSDM, FraktionsUndKennzahlZeilen)
{
    const std::string daten = "2||20||4-8_8-16_16-32|20.0|80.0|20.0_35.0_|1_0_-1|@@@||||27.0|0";
    EXPECT_EQ(CKornformSDMModell::FraktionsZeile(daten, 0), "Kornform für [mm]:@4-8@20.0@20@2");
    EXPECT_EQ(CKornformSDMModell::FraktionsZeile(daten, 1), "Kornform für [mm]:@8-16@35.0@20@1");
    EXPECT_EQ(CKornformSDMModell::FraktionsZeile(daten, 2), "");
    EXPECT_EQ(CKornformSDMModell::FraktionsZeile(daten, 14), "");
    EXPECT_EQ(CKornformSDMModell::KennzahlZeile(daten), "Kornformkennzahl:@@27.0@20@1");
    EXPECT_EQ(CKornformSDMModell::KennzahlZeile("2||||||||||||||-1"), "");
}

// A limit stored as a code ("20_LE", as the example's material definitions hold it) is shown
// as the requirement columns show it, in both particle-shape dialogs; the stored text stays.
TEST(KornformSDM, GrenzcodeInWorten)
{
    struct {
        const char *grenze, *anzeige, *einfach; // the simple dialog writes a bare limit without the blank
    } faelle[] = {{"20_LE", "<= 20", "<= 20"}, {"0.8_LE", "<= 0.8", "<= 0.8"}, {"20", "<= 20", "<=20"}, {"#", "#", "#"}};
    for (const auto& f : faelle) {
        CKornformSDMModell m;
        m.Lade(Material(std::string("VA_KORNF|") + f.grenze + "|1|4-8"), std::string("2||") + f.grenze + "||4-8|20|80",
               kSiebe, kRueck);
        EXPECT_EQ(m.AnforderungAnzeige(), f.anzeige) << f.grenze;
        EXPECT_EQ(m.m_strAnforderung, f.grenze);
        CKornformEinfachModell e;
        e.Lade(Material(std::string("VA_KORNF|") + f.grenze + "|0"), std::string("1||") + f.grenze + "|20|80");
        EXPECT_EQ(e.AnforderungAnzeige(), f.einfach) << f.grenze;
    }
}

// A fraction's mass that is no number stays as stored; it and a negative one give that row no
// SIi, and no row and not the sample is judged (status "0").
TEST(KornformSDM, BeschaedigteMassen)
{
    struct SFall {
        const char *name, *schlecht;
        int nMangel;
        const char *daten, *status;
    };
    const SFall kFaelle[] = {
        {"stimmig", "20_30", 0, "2||20||4-8_8-16|20.0_30.0|80.0_70.0|20.0_30.0|1_0|@@||||26.5|0", "9"},
        {"keine Zahl", "20_1e400", MANGEL_KEINE_ZAHL, "2||20||4-8_8-16|20.0_1e400|80.0_70.0|20.0|-1_-1|@@|||||-1", "0"},
        {"negativ", "20_-3", MANGEL_NEGATIV, "2||20||4-8_8-16|20.0_-3.0|80.0_70.0|20.0|-1_-1|@@|||||-1", "0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CKornformSDMModell m;
        m.Lade(Material("VA_KORNF|20|1|4-8_8-16"), std::string("2||20||4-8|") + f.schlecht + "|80_70", kSiebe, kRueck);
        m.Berechne();
        EXPECT_EQ(m.m_aZeilen[0].m_nMangelSchlecht, 0);
        EXPECT_EQ(m.m_aZeilen[1].m_nMangelSchlecht, f.nMangel);
        EXPECT_EQ(m.Daten(), f.daten);
        EXPECT_EQ(m.Status(), f.status);
    }
}
