// Rows and values of the statistics files: the union of the sieve sets, the row of one test
// with its marks, and the six column statistics.
#include "records/Versuch.h"
#include "shell/statistik/StatistikWerte.h"
#include "test_statistik_hilfe.h"

#include <gtest/gtest.h>

using namespace stattest;

TEST(StatistikWerte, DatumUndZahlenliste)
{
    const struct {
        const char* ein;
        const char* aus;
    } datum[] = {{"20240315", "15.03.2024"}, {"20240315143000", "15.03.2024"}, {"2024031", "2024031"}, {"", ""}};
    for (const auto& f : datum)
        EXPECT_EQ(FormatDatumDeutsch(f.ein), f.aus) << f.ein;

    const struct {
        const char* text;
        const char* trenner;
        const char* verbinder;
        const char* aus;
    } liste[] = {
        {"10;2;0.5", ";", ";", "0.5;2;10"},
        {"10 2 0.5", " ", ", ", "0.5, 2, 10"},
        {"3;;1", ";", ";", "3"}, // read up to the first empty part
        {"", ";", ";", ""},
        {"2;2.0;1", ";", ";", "1;2.0;2"}, // equal numbers come out reversed
        {"x;-1;5", ";", ";", "-1;x;5"},   // no number reads as 0
    };
    for (const auto& f : liste)
        EXPECT_EQ(SortiereZahlenListe(f.text, f.trenner, f.verbinder), f.aus) << f.text;
}

TEST(StatistikWerte, SiebturmVereinigung)
{
    const struct {
        std::vector<std::string> saetze;
        const char* aus;
    } faelle[] = {
        {{"0.063;2;10", "2;16"}, "0.063;2;10;16"},
        {{"2;2.0", "1"}, "1;2;2.0"}, // equal texts once, equal numbers twice in the order seen
        {{"2.0;2"}, "2.0;2"},
        {{"4;;8", "", "31.5"}, "4;31.5"}, // each set up to its first empty item
        {{}, ""},
        {{"63;0.063;63;5.6"}, "0.063;5.6;63"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GetSiebturmVereinigung(f.saetze), f.aus) << f.aus;
}

TEST(StatistikWerte, SiebwerteZeile)
{
    const struct {
        const char *u, *s, *v, *m, *aus;
    } faelle[] = {
        {"0.063;2;10;16", "0.063;2;10", "3;40;90", "", "3;40;90;"},
        {"0.063;2;10;16", "2;16", "45;100", "", ";45;;100"},
        {"2.0;4", "2.0;4", "50;70", "2;", "50_*;70"}, // ".0" dropped on both sides
        {"2;4", "2;4", "50;70", "2.0;", "50_*;70"},
        {"2;4;8", "2;4;8", "50;70;90", "4;8;", "50;70_*;90_*"},
        {"2;4", "2;;4", "1;2;3", "", "1;"}, // the set is read up to its first empty item
        {"2;4", "2;4", "1", "", "1;"},      // fewer values than sizes
        {"", "2", "5", "", ""},
        {"10", "10", "3.5_*", "", "3.5_*"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GetSiebwerteZeile(f.u, f.s, f.v, f.m), f.aus) << f.u << " / " << f.s << " / " << f.m;
}

TEST(StatistikWerte, NichtErfuellteSiebe)
{
    SVersuchDaten d;
    d.sieb = "0.063;2;4;8";
    d.werte = "3;40;70;100";
    auto v = Versuch(d);
    v->SetFeldTeil(4, 0, "{x@4@@@1}{0,063 (GS)@@@@1}{y@2-8@@@1}{z@16@@@1}{w@4@@@0}{0,02@@@@1}{q@@@@1}");
    // 16 and 0.02 are no sizes of the set; part 4 "0" is no failed check
    EXPECT_EQ(GetNichtErfuellteSiebe(*v), "4;0.063;2;8;");
    v->SetFeldTeil(10, 0, "");
    EXPECT_EQ(GetNichtErfuellteSiebe(*v), "");
}

TEST(StatistikWerte, ZeileEinesAllgemeinenVersuchs)
{
    SVersuchDaten d;
    d.status = "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:9][VA_PLATT:1][VA_BRUCH:9][VA_RCZUS:8]";
    auto v = Versuch(d);
    v->SetFeldTeil(10, 10, "18.2_*");
    v->SetFeldTeil(10, 13, "85_*@10");
    v->SetFeldTeil(23, 6, "12");
    v->SetFeldTeil(15, 1, "95.0");
    v->SetFeldTeil(15, 6, "1@@2@2");
    v->SetFeldTeil(10, 20, "Kalkstein");
    // an empty '@'-part is skipped; the next one keeps its index for the flags
    v->SetFeldTeil(10, 25,
                   "Rc\xBF"
                   "80@@Ru\xBF"
                   "15@X\xBF"
                   "5");
    v->SetAlkaliDaten("E_O:E I|E_OF:O|x:1|");
    EXPECT_EQ(GetStatistikZeile(*v, "0.063;2;4;8;16;32"),
              "{100-12-0001;15.03.2024;Trocken;TL Gestein-StB;Kies 0/32;0;E I O}"
              "{2.1;30.5;;60;90;100}"
              "{18.2_#;12;;85_*;10_*;;;95.0;;;;;;}"
              "{Kalkstein;}"
              "{80@15_*@5_*@}"
              "{WTS-1}");
}

TEST(StatistikWerte, ZeileMarkenUndSiebungsart)
{
    SVersuchDaten d;
    d.modus = "0";
    d.status = "[VA_GRUND:1][VA_SIEBL:9]";
    auto v = Versuch(d);
    v->SetFeldTeil(4, 0, "{a@2@@@1}");
    EXPECT_EQ(GetStatistikZeile(*v, "2;8"), "{100-12-0001;15.03.2024;Nass;TL Gestein-StB;Kies 0/32;0; }"
                                            "{30.5_*;60}{;;;;;;;;;;;;;}{;}{}{WTS-1}");
    // field 2 item 0 of 2 or more: no marks from the requirements
    v->SetFeldTeil(2, 0, "2");
    EXPECT_EQ(StrGetGeklammert(GetStatistikZeile(*v, "2;8"), "{", "}", 1), "30.5;60");
    // marked sizes given with the results win
    v->SetFeldTeil(10, 1, "8.0;");
    EXPECT_EQ(StrGetGeklammert(GetStatistikZeile(*v, "2;8"), "{", "}", 1), "30.5;60_*");
    // particle shape does not decide the conformity flag
    v->SetStatusliste("[VA_SIEBL:8][VA_KORNF:9]");
    EXPECT_EQ(StrGetFeld(StrGetGeklammert(GetStatistikZeile(*v, "2"), "{", "}", 0), ';', 5), "1");
    // a long status list: the marker after many others is still found
    std::string lang;
    for (int i = 0; i < 45; ++i)
        lang += "[VA_X" + std::to_string(i) + ":1]";
    v->SetFeldTeil(10, 10, "12");
    v->SetStatusliste(lang + "[VA_KORNF:9]");
    EXPECT_EQ(StrGetFeld(StrGetGeklammert(GetStatistikZeile(*v, "2"), "{", "}", 2), ';', 0), "12_#");
    v->SetStatusliste("[VA_X1:1][VA_KORNF:9]");
    EXPECT_EQ(StrGetFeld(StrGetGeklammert(GetStatistikZeile(*v, "2"), "{", "}", 2), ';', 0), "12_#");
    // no sieve analysis: no sieving kind
    v->SetFeldDirekt(25, "{0}{SDM-0001-0001|Kies||}");
    EXPECT_EQ(StrGetFeld(StrGetGeklammert(GetStatistikZeile(*v, "2"), "{", "}", 0), ';', 2), "");
}

TEST(StatistikWerte, ZeileEinesGleisschotters)
{
    SVersuchDaten d;
    d.anforderung = "SDM;GS;Gleisschotter;;;;;;[SDM-DBDBDB-GS-0001;";
    d.status = "[VA_GRUND:1][VA_SIEBL:8][VA_GS_KORNFORM:9][VA_GS_PLATTIGKEIT:8][VA_GS_UMWELT:9]";
    auto v = Versuch(d);
    v->SetFeldTeil(12, 1, "31");
    v->SetFeldTeil(23, 1, "20");
    v->SetFeldTeil(22, 3, "Z1");
    v->SetFeldTeil(17, 4, "0.3"); // VA_GS_WASSER is not in the status list: empty
    const std::string c = StrGetGeklammert(GetStatistikZeile(*v, "31.5;63"), "{", "}", 2);
    EXPECT_EQ(c, "31_#;20;;;;;Z1_*;");
    EXPECT_EQ(StrAnzahlFelder(c, ';') - 1, 7);
    EXPECT_EQ(StrAnzahlFelder(StrGetGeklammert(GetStatistikZeile(*Versuch(), ""), "{", "}", 2), ';') - 1, 13);
}

namespace
{
// A row with the given sieve and side-test groups.
std::string Zeile(const std::string& b, const std::string& c)
{
    return "{1;01.01.2024;Nass;N;M;1; }{" + b + "}{" + c + "}{;}{}{}";
}
} // namespace

// One builder for the rows of a whole export keeps what tests share (sieve sets, status
// lists): each row must still be the test's own.
TEST(StatistikWerte, ZeilenEinesExportsWieEinzeln)
{
    const struct {
        const char* sieb;
        const char* status;
        const char* anforderung;
    } faelle[] = {
        {"0.063;2;8;16;32", "[VA_GRUND:1][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:1]", nullptr},
        {"2;4;8", "[VA_GRUND:1][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:1]", nullptr},
        {"0.063;2;8;16;32", "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:1][VA_PLATT:9]", nullptr},
        {"2;4;8", "[VA_GRUND:1][VA_SIEBL:9][VA_GS_KORNFORM:9][VA_GS_UMWELT:9]",
         "SDM;GS;Gleisschotter;;;;;;[SDM-DBDBDB-GS-0001;"},
        {"0.063;2;8;16;32", "[VA_GRUND:1][VA_SIEBL:9][VA_KORNF:9][VA_PLATT:1]", nullptr},
        {"32;16", "", nullptr},
    };
    const SSiebturm siebturm("0.063;2;4;8;16;32");
    std::vector<std::unique_ptr<CVersuch>> versuche;
    CStatistikZeilen zeilen(siebturm);
    for (const auto& f : faelle) {
        SVersuchDaten d;
        d.sieb = f.sieb;
        d.werte = "1;2;3;4;5";
        d.status = f.status;
        if (f.anforderung)
            d.anforderung = f.anforderung;
        versuche.push_back(Versuch(d));
        CVersuch& v = *versuche.back();
        v.SetFeldTeil(10, 10, "18.2");
        v.SetFeldTeil(12, 1, "31");
        v.SetFeldTeil(23, 6, "12_*");
        v.SetFeldTeil(4, 0, "{a@2@@@1}");
        std::string zeile = "x";
        zeilen.HaengeAn(zeile, v);
        EXPECT_EQ(zeile, "x" + GetStatistikZeile(v, siebturm)) << f.sieb << " " << f.status;
    }
}

TEST(StatistikWerte, WerteUeberDieZeilen)
{
    SStatistikWerte w;
    // the mean of 0.2 and 0.3 is written rounded half away from zero
    BerechneStatistikWerte({Zeile("0.2;10", "12.5_#;5;7;"), Zeile("0.3;20_*", "12.5;;9;")}, w, "10");
    EXPECT_EQ(w[STAT_MITTELWERT], "{0.3;15.0}{12.5_*;5.0}");
    EXPECT_EQ(w[STAT_STANDARDABWEICHUNG], "{0.1;7.1}{0.0;}");
    EXPECT_EQ(w[STAT_VARIATIONSKOEFFIZIENT], "{28.3;47.1}{0.0;}");
    EXPECT_EQ(w[STAT_MINIMUM], "{0.2;10.0}{12.5;5.0}");
    EXPECT_EQ(w[STAT_MAXIMUM], "{0.3;20.0}{12.5;5.0}");
    EXPECT_EQ(w[STAT_STREUUNG], "{0.1;10.0}{0.0;0.0}");

    // one row: no deviation, spread 0.0; an empty column stays empty everywhere
    BerechneStatistikWerte({Zeile("4;;8", "1;2;")}, w, "");
    EXPECT_EQ(w[STAT_MITTELWERT], "{4.0;;8.0}{1.0}");
    EXPECT_EQ(w[STAT_STANDARDABWEICHUNG], "{;;}{}");
    EXPECT_EQ(w[STAT_VARIATIONSKOEFFIZIENT], "{;;}{}");
    EXPECT_EQ(w[STAT_MINIMUM], "{4.0;;8.0}{1.0}");
    EXPECT_EQ(w[STAT_MAXIMUM], "{4.0;;8.0}{1.0}");
    EXPECT_EQ(w[STAT_STREUUNG], "{0.0;;0.0}{0.0}");

    BerechneStatistikWerte({}, w, "10");
    EXPECT_EQ(w[STAT_MITTELWERT], "{}");
}

// The column statistics read each value as a stored number: one that is no number counts
// nowhere, as an empty one (it counted as 0, "1e400" as inf); a number counts with its value.
TEST(StatistikWerte, NurZahlenZaehlen)
{
    SStatistikWerte leer, w;
    BerechneStatistikWerte({Zeile("0.4;1", "2;3;"), Zeile(";1", "2;3;")}, leer, "");
    for (const char* t : {"abc", "nan", "inf", "-inf", "1e400", "1e3", "999999999999999.5", "1.2.3", "12a", "  ",
                          "abc_*", "_*", "1,2,3"}) {
        BerechneStatistikWerte({Zeile("0.4;1", "2;3;"), Zeile(std::string(t) + ";1", "2;3;")}, w, "");
        EXPECT_EQ(w, leer) << t;
    }
    const struct {
        const char* wert;
        const char* mittel; // of 0.4 and the value
    } zahlen[] = {
        {"12,5", "6.5"}, {" 7 ", "3.7"},   {"+3", "1.7"},
        {".5", "0.5"},   {"2.6_*", "1.5"}, {"99999999999999.9", "50000000000000.2"},
        {"-5", "-2.3"}, // below 0 only from a column where it can be
    };
    for (const auto& z : zahlen) {
        BerechneStatistikWerte({Zeile("0.4;1", "2;3;"), Zeile(std::string(z.wert) + ";1", "2;3;")}, w, "");
        EXPECT_EQ(w[STAT_MITTELWERT], std::string("{") + z.mittel + ";1.0}{2.0}") << z.wert;
    }
}

TEST(StatistikWerte, KornformMittelwertGegenAnforderung)
{
    const struct {
        const char* anforderung;
        const char* mittel;
    } faelle[] = {
        {"10", "12.5_*"},    {"20", "12.5"},        {"12,5", "12.5"},  {"5-30", "12.5"}, {"5-10", "12.5_*"},
        {"15_GE", "12.5_*"}, {"12,5_LT", "12.5_*"}, {"20_LE", "12.5"}, {"#", "12.5"},    {"", "12.5"},
    };
    SStatistikWerte w;
    for (const auto& f : faelle) {
        BerechneStatistikWerte({Zeile("1", "12_#;1;"), Zeile("2", "13;1;")}, w, f.anforderung);
        EXPECT_EQ(w[STAT_MITTELWERT], std::string("{1.5}{") + f.mittel + "}") << f.anforderung;
    }
}

TEST(StatistikWerte, HoechstensHundertSpalten)
{
    std::string b;
    for (int i = 0; i < 200; ++i)
        b += (i ? ";" : "") + std::to_string(i);
    SStatistikWerte w;
    BerechneStatistikWerte({Zeile(b, "1;2;")}, w, "10");
    // 98 sieve columns, no side-test group
    EXPECT_EQ(StrAnzahlFelder(w[STAT_MITTELWERT], ';'), 98);
    EXPECT_EQ(w[STAT_MITTELWERT].find("}{"), std::string::npos);
    // a row without groups gives no columns and no crash
    BerechneStatistikWerte({"kaputt", Zeile("1", "")}, w, "");
    EXPECT_EQ(w[STAT_MITTELWERT], "{}");
}
