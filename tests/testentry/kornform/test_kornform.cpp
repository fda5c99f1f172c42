// The particle-shape models of a whole sample: simple (530), built-in crushed mixtures (528)
// and railway ballast (531, and the flakiness of ballast 548), each compared as whole field
// texts, with the opener's summary items.
#include "testentry/kornform/KornformModell.h"

#include <gtest/gtest.h>

namespace
{
// A requirement line (field 5) with the particle-shape limit in column 52.
std::string Zeile(const std::string& grenze) { return std::string(52, ';') + grenze + ";"; }
} // namespace

TEST(KornformEinfach, Faelle)
{
    struct {
        const char *name, *material, *daten, *feld, *status, *zeile, *ergebnis;
    } faelle[] = {
        {"erfüllt", "{0}{}{}{}{}{[VA_KORNF|20|0]}", "1||20|20|80", "1||20|20.0|80.0|20.0|1", "8",
         "Kornform:@@20.0@<=20@2", "20.0"},
        {"nicht erfüllt", "{0}{}{}{}{}{[VA_KORNF|20|0]}", "1||20|30|70", "1||20|30.0|70.0|30.0|0", "9",
         "Kornform:@@30.0@<=20@1", "30.0_*"},
        // without an entry the stored masses are still loaded, the limit is "--"
        {"ohne Eintrag", "{0}{}{}{}{}{}", "1||--|5|5,5", "1||--|5.0|5.5|47.6|-1", "1", "Kornform:@@47.6@--@",
         "47.6"},
        {"Summe zu klein", "{0}{}{}{}{}{[VA_KORNF|20|0]}", "1||20|0.004|0.004", "1||20|0.0|0.0||-1", "0", "", ""},
        {"eine Masse", "{0}{}{}{}{}{[VA_KORNF|20|0]}", "1||20|12|", "1||20|12.0|||-1", "0", "", ""},
        // a mass that is no number stays as stored and gives no share
        {"kein Text", "{0}{}{}{}{}{[VA_KORNF||0]}", "1||x|abc|10", "1||--|abc|10.0||-1", "0", "", ""},
        {"fehlende Teile", "{0}{}{}{}{}{[VA_KORNF|20|0]}", "1", "1||20||||-1", "0", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CKornformEinfachModell m;
        m.Lade(f.material, f.daten);
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.feld);
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(CKornformEinfachModell::Zusammenfassung(m.Daten(), m.Status()), f.zeile);
        EXPECT_EQ(CKornformEinfachModell::Ergebnis(m.Daten(), m.Status()), f.ergebnis);
    }
}

TEST(KornformBK, Faelle)
{
    struct {
        const char *name, *grenze, *daten, *feld, *status, *zeile;
        int nBild;
    } faelle[] = {
        {"_LT_D wird _LT_R", "20_LT_D", "0|||||||||||15|85", "0|15.0|20_LT_R|< 20||||||||15.0|85.0", "8",
         "Kornform:@@15.0@< 20@2", 139},
        {"nicht erfüllt", "20_LE", "|||||||||||30|70", "0|30.0|20_LE|<= 20||||||||30.0|70.0", "9",
         "Kornform:@@30.0@<= 20@1", 140},
        {"ohne Anforderung", "#", "|||||||||||30|70", "0|30.0||--||||||||30.0|70.0", "1", "", 0},
        {"Summe 0", "20_LE", "|||||||||||0|0", "0||20_LE|<= 20||||||||0.0|0.0", "0", "", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CKornformBKModell m;
        m.Lade(Zeile(f.grenze), f.daten);
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.feld);
        EXPECT_EQ(m.m_strStatus, f.status);
        EXPECT_EQ(m.m_nBild, f.nBild);
        EXPECT_EQ(CKornformBKModell::Zusammenfassung(m.Daten(), m.m_strStatus), f.zeile);
    }
}

TEST(KornformGS, Faelle)
{
    struct {
        const char *name, *grenze, *daten, *feld, *status;
    } faelle[] = {
        {"erfüllt", "5-30", "|||||||||||1000|2000|100|200", "2|10.0|5-30|5-30|1|||||||1000.0|2000.0|100.0|200.0||3000.0|300.0|",
         "8"},
        {"nicht erfüllt", "0-35", "|||||||||||100|100|50|50", "2|50.0|0-35|0-35|2|||||||100.0|100.0|50.0|50.0||200.0|100.0|",
         "9"},
        {"_D wird _R", "35_LE_D", "|||||||||||100|100|50|50",
         "2|50.0|35_LE_R|<= 35|2|||||||100.0|100.0|50.0|50.0||200.0|100.0|", "9"},
        {"Summe 0", "0-35", "|||||||||||0|0|0|0", "2||0-35|0-35|0|||||||0.0|0.0|0.0|0.0||0.0|0.0|", "0"},
        {"ohne Anforderung", "", "|||||||||||10|10|1|", "2||||0|||||||10.0|10.0|1.0|||20.0||", "0"},
        // a negative mass gives no sums and no share
        {"negativ", "", "|||||||||||-10|5|1|1", "2||||0|||||||-10.0|5.0|1.0|1.0||||", "0"},
        // the sums from the masses as kept (18475.2 + 10993.3), not as typed (29468.45 -> 29468.4)
        {"Massen mit zwei Stellen", "5-30", "|||||||||||18475.17|10993.28|2000|1000",
         "2|10.2|5-30|5-30|1|||||||18475.2|10993.3|2000.0|1000.0||29468.5|3000.0|", "8"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CKornformGSModell m;
        m.Lade(f.grenze, f.daten);
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.feld);
        EXPECT_EQ(m.m_strStatus, f.status);
        // opened again and confirmed: the same field
        CKornformGSModell m2;
        m2.Lade(f.grenze, m.Daten());
        m2.Berechne();
        EXPECT_EQ(m2.Daten(), m.Daten());
    }
}
