// The flakiness model (bar sieves): whole field texts byte for byte for the worked cases,
// bad input, the status and the opener's summary items.
#include "testentry/kornform/PlattigkeitModell.h"

#include <gtest/gtest.h>

namespace
{

// A column without entries: 13 bare separators, because empty rows are stored too and the last one
// also ends in "@".
std::string Leer13() { return std::string(13, '@'); }

// One case: the texts put into the model, then what it must hold after Berechne. daten is M0, the
// columns Ri, mi and mi in % of Ri, then M1 (sum of Ri), the sum of mi, FI and the mass check in
// %. In nAnforderung 0 is no verdict, 1 met and 2 not met.
struct SPlattFall {
    const char* name;
    std::string m0, r80, d4;
    std::vector<std::pair<std::string, std::string>> zeilen; // Ri, mi from row 0
    std::string anforderung;
    std::string daten, verworfen, status;
    int nAnforderung;
};

// Taken by value because the copy is padded to the 13 rows; cases name only their leading rows.
std::string Liste(std::vector<std::string> a)
{
    a.resize(13);
    std::string s;
    for (const auto& t : a)
        s += t + "@";
    return s;
}

} // namespace

TEST(PlattigkeitModell, Faelle)
{
    // FI is the sum of mi in % of M1, as a whole number: 50 of 400 is 12.5 and gives 13. In
    // "Massenkontrolle" the discarded masses are 20 + 30 = 50 and M1 is 500 + 440 = 940, so 10 of
    // 1000 are unaccounted for, a check value of 1.0. An empty mi adds nothing while its Ri still
    // counts in M1. A typed 0 differs from an empty mi: it gives FI 0, which can be judged,
    // whereas a column with no mi at all gives no FI and status "0".
    const std::vector<SPlattFall> faelle = {
        {"eine Zeile", "", "", "", {{"500", "60"}}, "15_LE",
         "|" + Liste({"500.0"}) + "|" + Liste({"60.0"}) + "|" + Liste({"12.0"}) + "|500.0|60.0|12|", "", "8", 1},
        {"Rundung 12.5 zu 13", "", "", "", {{"400", "50"}}, "12_LE",
         "|" + Liste({"400.0"}) + "|" + Liste({"50.0"}) + "|" + Liste({"12.5"}) + "|400.0|50.0|13|", "", "9", 2},
        {"Massenkontrolle", "1000", "20", "30", {{"500", "40"}, {"440", ""}}, "",
         "1000.0|" + Liste({"500.0", "440.0"}) + "|" + Liste({"40.0"}) + "|" + Liste({"8.0"}) +
             "|940.0|40.0|4|1.0",
         "50.0", "1", 0},
        {"ohne plattige Körner", "", "", "", {{"300,5", "0"}, {"200", " 0 "}}, "20_LE",
         "|" + Liste({"300.5", "200.0"}) + "|" + Liste({"0.0", "0.0"}) + "|" + Liste({"0.0", "0.0"}) +
             "|500.5|0.0|0|",
         "", "8", 1},
        {"alle mi leer", "", "5", "", {{"300", ""}}, "20_LE",
         "|" + Liste({"300.0"}) + "|" + Leer13() + "|" + Leer13() + "|300.0|||", "5.0", "0", 0},
        {"leer", "", "", "", {}, "20_LE", "|" + Leer13() + "|" + Leer13() + "|" + Leer13() + "||||", "", "0", 0},
        {"kein Text", "abc", "", "", {{"abc", "x"}}, "20_LE",
         "abc|" + Liste({"abc"}) + "|" + Liste({"x"}) + "|" + Leer13() + "||||", "", "0", 0},
        // a negative mass or one that is no number: no FI at all
        {"negative Masse", "", "", "", {{"-100", "10"}}, "20_LE",
         "|" + Liste({"-100.0"}) + "|" + Liste({"10.0"}) + "|" + Leer13() + "||||", "", "0", 0},
        {"M0 keine Zahl", "1e400", "20", "30", {{"500", "40"}}, "20_LE",
         "1e400|" + Liste({"500.0"}) + "|" + Liste({"40.0"}) + "|" + Leer13() + "||||", "", "0", 0},
        {"verworfene Masse negativ", "1000", "-20", "30", {{"500", "40"}}, "20_LE",
         "1000.0|" + Liste({"500.0"}) + "|" + Liste({"40.0"}) + "|" + Leer13() + "||||", "", "0", 0},
        // M1 and the discarded masses above M0: FI and the check come from the contradiction and
        // are not shown, nothing is judged
        {"Massen widersprechen sich", "1000", "20", "30", {{"500", "40"}, {"474", ""}}, "20_LE",
         "1000.0|" + Liste({"500.0", "474.0"}) + "|" + Liste({"40.0"}) + "|" + Liste({"8.0"}) + "|974.0|40.0||",
         "50.0", "0", 0},
        {"Massen gehen genau auf", "1000", "20", "30", {{"500", "40"}, {"450", ""}}, "20_LE",
         "1000.0|" + Liste({"500.0", "450.0"}) + "|" + Liste({"40.0"}) + "|" + Liste({"8.0"}) +
             "|950.0|40.0|4|0.0",
         "50.0", "8", 1},
    };
    for (const SPlattFall& f : faelle) {
        SCOPED_TRACE(f.name);
        CPlattigkeitModell m;
        // The members are set directly, without Lade, so the raw texts reach Berechne just as a
        // user might type them, with a decimal comma or blanks.
        m.m_strAnforderung = f.anforderung;
        m.m_strM0 = f.m0;
        m.m_strRueckstand80 = f.r80;
        m.m_strDurchgang4 = f.d4;
        for (size_t i = 0; i < f.zeilen.size(); ++i) {
            m.m_astrRi[i] = f.zeilen[i].first;
            m.m_astrMi[i] = f.zeilen[i].second;
        }
        // Berechne also rewrites the entries, "500" to "500.0" and "300,5" to "300.5", and leaves
        // a text that is no number as it is. Daten therefore has to be read after it.
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.daten);
        EXPECT_EQ(m.m_strVerworfen, f.verworfen);
        // Status "1" means an FI without a requirement, "0" no usable result; both go with verdict
        // 0, so the two are checked separately.
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.m_nAnforderung, f.nAnforderung);
        // a second run on its own output changes nothing
        const std::string vorher = m.Daten();
        m.Berechne();
        EXPECT_EQ(m.Daten(), vorher);
    }
}

TEST(PlattigkeitModell, LadenMitFehlendenUndUeberzaehligenEintraegen)
{
    CPlattigkeitModell m;
    // The list of mi is a single item without a closing "@", and the fields after it are missing;
    // both must load, with the remaining rows empty.
    m.Lade("980|1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@|7", "12", "3");
    EXPECT_EQ(m.m_strM0, "980");
    EXPECT_EQ(m.m_astrRi[12], "13"); // the 14th and 15th entries have no row
    EXPECT_EQ(m.m_astrMi[0], "7");
    EXPECT_EQ(m.m_astrMi[1], "");
    EXPECT_EQ(m.m_strRueckstand80, "12");
    // Loading into the same model again must clear M0 and the rows of the first load, or old
    // masses would be stored with the next record.
    m.Lade("", "", "");
    m.Berechne();
    EXPECT_EQ(m.Daten(), "|" + Leer13() + "|" + Leer13() + "|" + Leer13() + "||||");
}

TEST(PlattigkeitModell, ZusammenfassungUndErgebnis)
{
    // The items of the summary line are separated by "@", and the last one follows the status: "8"
    // gives 2, "9" gives 1 and "1" a blank. Status "9" also adds "_*" to the result. Without an FI
    // both texts are empty, so no line with a bare label appears.
    struct {
        const char *fi, *anf, *status, *zeile, *ergebnis;
    } faelle[] = {
        {"12", "15_LE", "8", "Plattigkeitskennzahl [%]:@@12@<= 15@2", "12"},
        {"25", "20_LE", "9", "Plattigkeitskennzahl [%]:@@25@<= 20@1", "25_*"},
        {"12", "", "1", "Plattigkeitskennzahl [%]:@@12@@ ", "12"},
        {"", "20_LE", "0", "", ""},
    };
    for (const auto& f : faelle) {
        // The status differs in each case and so is enough to name the failing one.
        SCOPED_TRACE(f.status);
        EXPECT_EQ(CPlattigkeitModell::Zusammenfassung(f.fi, f.anf, f.status), f.zeile);
        EXPECT_EQ(CPlattigkeitModell::Ergebnis(f.fi, f.status), f.ergebnis);
    }
}
