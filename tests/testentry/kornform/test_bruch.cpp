// Crushed surfaces: the three methods on worked cases as whole field 20 texts, the deviation
// limits, repeated runs, mode 1 without M1, the mode rules and damaged stored fields.
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/kornform/BruchModell.h"

#include <gtest/gtest.h>

namespace
{
std::string At(int n) { return std::string(size_t(n), '@'); }

// Field 20 as written: items 0-43 with the given ones set.
std::string Feld20(std::map<int, std::string> items)
{
    std::string t;
    for (int i = 0; i <= 43; ++i)
        t += (i ? "|" : "") + items[i];
    return t;
}

CBruchModell Modell(int nModus, const std::string& eintrag)
{
    CBruchModell m;
    m.m_nModus = nModus;
    m.Lade(eintrag, "");
    return m;
}

void Zeile(CBruchModell& m, int r, const char* m1, const char* tc, const char* pc, const char* op, const char* tr,
           const char* einwaage)
{
    m.m_astrM1[r] = m1;
    m.m_astrMtc[r] = tc;
    m.m_astrMpc[r] = pc;
    m.m_astrMop[r] = op;
    m.m_astrMtr[r] = tr;
    m.m_astrEinwaage[r] = einwaage;
}

std::string Geschrieben(const CBruchModell& m)
{
    CVersuch v;
    m.Schreibe(v);
    return v.GetFeld(20) + "#" + v.GetFeldTeil(10, 13);
}
} // namespace

TEST(Bruch, AlteMethodeGanzzahligMitMtrAusDemRest)
{
    CBruchModell m = Modell(0, "VA_BRUCH|50_GE|10_LE||4/8|||");
    Zeile(m, 0, "", "674", "204", "76", "46", "");
    m.Berechne();
    const std::string erwartet =
        Feld20({{3, "1"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "1"}, {9, "0"}, {10, "0"}, {11, "0"},
                {12, "46.0" + At(10) + "46.0@"}, {13, "76.0" + At(10) + "76.0@"}, {14, "204.0" + At(10) + "204.0@"},
                {15, "674.0" + At(10) + "674.0@"}, {16, At(11)}, {17, At(10)}, {18, "4/8" + At(10)}, {19, "0"},
                {20, "1000.0@46.0@4.6@76.0@7.6@204.0@20.4@674.0@67.4@95.4@87.8@@@@"}, {21, At(14)}, {22, At(14)},
                {23, At(14)}, {24, At(14)}, {25, At(14)}, {26, At(14)}, {27, At(14)}, {28, At(14)}, {29, At(14)},
                {31, "5"}, {32, "20"}, {33, "67"}, {34, "87"}, {35, "8"}, {36, "95"}, {37, "1000.0"}, {38, "674.0"},
                {39, "204.0"}, {40, "76.0"}, {41, "46.0"}}) +
        "#87@5@67@20@8";
    EXPECT_EQ(Geschrieben(m), erwartet);
    EXPECT_EQ(m.Status(), "8");
    m.Berechne(); // unchanged inputs change nothing
    EXPECT_EQ(Geschrieben(m), erwartet);
}

TEST(Bruch, ZweiZeilenMitGewichtung)
{
    CBruchModell m = Modell(2, "VA_BRUCH|90_GE|||a\xBF" "b|||");
    Zeile(m, 0, "500", "400", "50", "30", "20", "500");
    Zeile(m, 1, "300", "150", "90", "45", "15", "300");
    m.Berechne();
    const std::string erwartet =
        Feld20({{3, "0"}, {4, "0"}, {5, "0"}, {6, "0"}, {7, "2"}, {9, "0"}, {10, "0"}, {11, "0"},
                {12, "20.0@15.0" + At(9) + "35.0@"}, {13, "30.0@45.0" + At(9) + "75.0@"},
                {14, "50.0@90.0" + At(9) + "140.0@"}, {15, "400.0@150.0" + At(9) + "550.0@"},
                {16, "500.0@300.0" + At(9) + "800.0@"}, {17, "500@300" + At(9)}, {18, "a@b" + At(9)}, {19, "2"},
                {20, "500.0@20.0@4.0@30.0@6.0@50.0@10.0@400.0@80.0@96.0@90.0@500@0.00@500.0@"},
                {21, "300.0@15.0@5.0@45.0@15.0@90.0@30.0@150.0@50.0@95.0@80.0@300@0.00@300.0@"}, {22, At(14)},
                {23, At(14)}, {24, At(14)}, {25, At(14)}, {26, At(14)}, {27, At(14)}, {28, At(14)}, {29, At(14)},
                {31, "4"}, {32, "18"}, {33, "69"}, {34, "87"}, {35, "9"}, {36, "96"}, {37, "800.0"}, {38, "550.0"},
                {39, "140.0"}, {40, "75.0"}, {41, "35.0"}, {42, "800.0"}, {43, "800.0"}}) +
        "#87_*@4@69@18@9";
    EXPECT_EQ(Geschrieben(m), erwartet);
    EXPECT_EQ(m.Status(), "9");
    m.Berechne();
    EXPECT_EQ(Geschrieben(m), erwartet);
}

// A mass lost is judged on the deviation as shown (1.00 passes, 1.01 fails); class masses above
// their whole on the masses as kept: the rounding of the four classes (4 x 0.05 g, kept to
// 0.1 g) and of the test portion (0.5 g, kept in whole grams) is no excess, from 0.7 g on it is
// one, whatever the deviation shows ("-0.01" of 10000.6 g and of 10000.7 g against 10000 g),
// and also where every mass ends in ".0" (10001 g).
TEST(Bruch, Abweichungsgrenzen)
{
    struct {
        const char *tc, *einwaage, *zelle;
        bool bFehler;
    } faelle[] = {
        {"990", "1000", "1.00", false},
        {"989.9", "1000", "1.01", true},
        {"10000.2", "10000", "-0.00", false},
        {"10000.4", "10000", "-0.00", false},
        {"1000.2", "1000", "-0.02", false},
        {"10000.6", "10000", "-0.01", false},
        {"10000.7", "10000", "-0.01", true},
        {"10000.9", "10000", "-0.01", true},
        {"10001", "10000", "-0.01", true},
        {"10003", "10000", "-0.03", true},
        {"", "500", "", true},
        {"", "", "", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zelle);
        CBruchModell m = Modell(2, "VA_BRUCH");
        Zeile(m, 0, "", f.tc, std::string(f.tc).empty() ? "" : "0", std::string(f.tc).empty() ? "" : "0",
              std::string(f.tc).empty() ? "" : "0", f.einwaage);
        m.Berechne();
        EXPECT_EQ(m.m_astrAbweichung[0], f.zelle);
        EXPECT_EQ(m.m_abAbweichungFehler[0], f.bFehler);
        EXPECT_EQ(m.m_bAbweichungFehler, f.bFehler);
    }
}

TEST(Bruch, Modus1OhneM1UndNullAlsErgebnis)
{
    CBruchModell m = Modell(1, "VA_BRUCH|50_GE|0_LE||4/8\xBF" "8/16|||");
    EXPECT_EQ(m.m_nAnzahlZeilen, 1);
    Zeile(m, 0, "", "600", "300", "100", "0", "");
    m.Berechne();
    for (const auto* s : {&m.m_astrPMtc, &m.m_astrPMtr, &m.m_astrP10_100, &m.m_astrAbweichung})
        EXPECT_EQ((*s)[0], "");
    EXPECT_EQ(m.m_astrErgebnis[CBruchModell::E_TC], "");
    EXPECT_EQ(m.Status(), "0");
    // with M1 a sample without rounded grains has Mtr 0 and meets "0_LE"
    m.m_astrM1[0] = "1000";
    m.Berechne();
    EXPECT_EQ(m.m_astrErgebnis[CBruchModell::E_TR], "0");
    EXPECT_EQ(m.m_astrErgebnis[CBruchModell::E_GT50], "90");
    EXPECT_EQ(m.m_anErgebnis[CBruchModell::TR], 1);
    EXPECT_EQ(m.m_astrAbweichung[0], "0.0");
    EXPECT_EQ(m.Ergebnistext(), "90@0@60@30@10");
    CVersuch v;
    m.Schreibe(v);
    EXPECT_EQ(v.GetFeldTeil(20, 18), "4/8");
    EXPECT_EQ(v.GetFeldTeil(20, 31), "0");
}

TEST(Bruch, ModusUndBeschaedigteFelder)
{
    EXPECT_EQ(CBruchModell::LeseModus("", 1), 2);
    EXPECT_EQ(CBruchModell::LeseModus("", 0), 1);
    EXPECT_EQ(CBruchModell::LeseModus("", 5), 0);
    EXPECT_EQ(CBruchModell::LeseModus("", -3), 0);
    EXPECT_EQ(CBruchModell::LeseModus("|||", 1), 0); // no item 19
    EXPECT_EQ(CBruchModell::LeseModus(std::string(19, '|') + "x", 1), 0);
    EXPECT_EQ(CBruchModell::LeseModus(std::string(19, '|') + "3", 1), 0);
    EXPECT_EQ(CBruchModell::LeseModus(std::string(19, '|') + "1", 1), 1);

    std::string klassen;
    for (int i = 0; i < 12; ++i)
        klassen += (i ? "\xBF" : "") + std::to_string(i);
    CBruchModell m;
    m.m_nModus = 2;
    m.Lade("VA_BRUCH|||" "|" + klassen, std::string(12, '|') + "1@2@3@4@5@6@7@8@9@10@11@12@13@|@@");
    EXPECT_EQ(m.m_nAnzahlZeilen, 10);
    EXPECT_EQ(m.m_astrKornklasse[9], "9");
    EXPECT_EQ(m.m_astrMtr[9], "10");
    m.Berechne();
    CVersuch v;
    m.Schreibe(v);
    EXPECT_EQ(v.GetFeld(20).find("inf"), std::string::npos);
    EXPECT_EQ(v.GetFeld(20).find("nan"), std::string::npos);

    // mode 1 without size classes: item 18 stays empty
    CBruchModell leer = Modell(1, "");
    leer.Berechne();
    CVersuch w;
    leer.Schreibe(w);
    EXPECT_EQ(w.GetFeldTeil(20, 18), "");
    EXPECT_EQ(leer.Status(), "0");
}

// A negative mass is bad input in every method: its cell is marked, no share and no result is
// given, so nothing is judged (never an unjudged "> 50 %" beside a met one) and the status is
// "0". Opposite huge masses do not reach the whole-percent conversion either.
TEST(Bruch, NegativeMasseIstKeineEingabe)
{
    const struct {
        const char* name;
        int nModus;
        const char *m1, *tc, *pc, *op, *tr;
        int nSpalte; // marked column: 0 M1, 1 Mtc, 2 Mpc, 3 Mop, 4 Mtr
    } faelle[] = {
        {"alte Methode", 0, "", "-674", "204", "76", "46", 1},
        {"eine Kornklasse", 1, "1000", "674", "204", "-76", "46", 3},
        {"M1 negativ", 1, "-1000", "674", "204", "76", "46", 0},
        {"mehrere Kornklassen", 2, "1000", "674", "204", "76", "-46", 4},
        {"riesige Gegenmassen", 0, "", "-999999999999999", "999999999999999", "76", "46", 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CBruchModell m = Modell(f.nModus, "VA_BRUCH|50_GE|10_LE||4/8|||");
        Zeile(m, 0, f.m1, f.tc, f.pc, f.op, f.tr, f.nModus == 2 ? "1000" : "");
        m.Berechne();
        EXPECT_TRUE(m.m_bMangel);
        EXPECT_EQ(m.m_anMangel[size_t(f.nSpalte)][0], MANGEL_NEGATIV);
        for (const std::string& e : m.m_astrErgebnis)
            EXPECT_EQ(e, "");
        for (int a = 0; a < CBruchModell::ANZ_ANF; ++a)
            EXPECT_EQ(m.m_anErgebnis[size_t(a)], 0);
        EXPECT_EQ(m.m_astrPGt50[0], "");
        EXPECT_EQ(m.Status(), "0");
        // corrected, the test is judged again and the mark is gone
        Zeile(m, 0, f.nModus == 0 ? "" : "1000", "674", "204", "76", "46", f.nModus == 2 ? "1000" : "");
        m.Berechne();
        EXPECT_FALSE(m.m_bMangel);
        EXPECT_EQ(m.Status(), "8");
    }
}

// Results without a requirement that can be judged: data entered, status "1".
TEST(Bruch, ErgebnisOhneBeurteilbareAnforderung)
{
    for (const char* eintrag : {"VA_BRUCH|50|10||4/8|||", "VA_BRUCH|#|||4/8|||", ""}) {
        SCOPED_TRACE(eintrag);
        CBruchModell m = Modell(0, eintrag);
        Zeile(m, 0, "", "674", "204", "76", "46", "");
        m.Berechne();
        EXPECT_EQ(m.m_astrIst[0], "87");
        EXPECT_EQ(m.Status(), "1");
    }
    CBruchModell leer = Modell(0, "VA_BRUCH|50|10||4/8|||");
    leer.Berechne();
    EXPECT_EQ(leer.Status(), "0");
}

// The rounding of the classes and of their whole is no contradiction. Several size classes
// (mode 2) keep the test portion in whole grams and the classes to 0.1 g: the classes may weigh
// up to 0.6 g more than the test portion as kept (4 x 0.05 g + 0.5 g is the bound); a typed
// 250.4 g is kept as 250 g, and classes of 250.4 g are judged. One size class (mode 1) keeps
// M1 to 0.1 g like the classes: up to 0.2 g more (bound 4 x 0.05 g + 0.05 g). Test portions and
// M1 typed with 0, 1 and 2 decimals, classes just under, at and just over the allowed excess;
// masses that all end in ".0" are kept to 0.1 g like any other. A reopened test (the texts as
// stored) decides as the first OK did.
TEST(Bruch, RundungDerKlassenUndDesGanzen)
{
    struct SFall {
        const char* name;
        int nModus;
        const char* ganzes; // as typed; mode 1: M1 of the row, mode 2: its test portion
        const char* gespeichert; // as the dialog keeps it
        const char *tc, *pc, *op, *tr;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        {"mehrere, ganz getippt, 0.5 ueber", 2, "250", "250", "113.2", "66.3", "45.1", "25.9", false},
        {"mehrere, ganz getippt, 0.6 ueber", 2, "250", "250", "113.3", "66.3", "45.1", "25.9", false},
        {"mehrere, ganz getippt, 0.7 ueber", 2, "250", "250", "113.4", "66.3", "45.1", "25.9", true},
        {"mehrere, 250.4 getippt, Klassen 250.4", 2, "250,4", "250", "113.1", "66.3", "45.1", "25.9", false},
        {"mehrere, 250.3 getippt, Klassen 250.3", 2, "250.3", "250", "113.0", "66.3", "45.1", "25.9", false},
        {"mehrere, 250.4 getippt, 0.6 ueber", 2, "250.4", "250", "113.3", "66.3", "45.1", "25.9", false},
        {"mehrere, 250.4 getippt, 0.7 ueber", 2, "250.4", "250", "113.4", "66.3", "45.1", "25.9", true},
        {"mehrere, 250.4 getippt, 1.1 g ueber dem Getippten", 2, "250.4", "250", "114.2", "66.3", "45.1", "25.9",
         true},
        {"mehrere, 250.45 getippt, 0.5 ueber", 2, "250.45", "250", "113.2", "66.3", "45.1", "25.9", false},
        {"mehrere, 250.45 getippt, 0.6 ueber", 2, "250.45", "250", "113.3", "66.3", "45.1", "25.9", false},
        {"mehrere, 250.45 getippt, 0.7 ueber", 2, "250.45", "250", "113.4", "66.3", "45.1", "25.9", true},
        {"mehrere, 249.5 getippt", 2, "249.5", "250", "113.3", "66.3", "45.1", "25.9", false},
        {"mehrere, 1000.4 getippt, Klassen 1000.4", 2, "1000.4", "1000", "863.1", "66.3", "45.1", "25.9", false},
        {"mehrere, alle .0, genau", 2, "250", "250", "113.0", "66.0", "45.0", "26.0", false},
        {"mehrere, alle .0, 1 g ueber", 2, "250", "250", "114.0", "66.0", "45.0", "26.0", true},
        {"mehrere, alle .0, 2 g ueber", 2, "250", "250", "115", "66", "45", "26", true},
        {"eine, ganz getippt, 0.1 ueber", 1, "250", "250.0", "112.8", "66.3", "45.1", "25.9", false},
        {"eine, ganz getippt, 0.2 ueber", 1, "250", "250.0", "112.9", "66.3", "45.1", "25.9", false},
        {"eine, ganz getippt, 0.3 ueber", 1, "250", "250.0", "113.0", "66.3", "45.1", "25.9", true},
        {"eine, 250.4 getippt, 0.1 ueber", 1, "250.4", "250.4", "113.2", "66.3", "45.1", "25.9", false},
        {"eine, 250.4 getippt, 0.2 ueber", 1, "250.4", "250.4", "113.3", "66.3", "45.1", "25.9", false},
        {"eine, 250.4 getippt, 0.3 ueber", 1, "250.4", "250.4", "113.4", "66.3", "45.1", "25.9", true},
        {"eine, 250.43 getippt, 0.2 ueber", 1, "250.43", "250.4", "113.3", "66.3", "45.1", "25.9", false},
        {"eine, 250.43 getippt, 0.3 ueber", 1, "250.43", "250.4", "113.4", "66.3", "45.1", "25.9", true},
        {"eine, alle .0, 1 g ueber", 1, "250.0", "250.0", "114.0", "66.0", "45.0", "26.0", true},
        {"eine, 0.3 g ueber 10 kg", 1, "10000.0", "10000.0", "9863.0", "66.3", "45.1", "25.9", true},
    };
    const char* const eintrag = "VA_BRUCH|50_GE|15_LE||2/4\xBF"
                                "4/8||||";
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CBruchModell m = Modell(f.nModus, eintrag);
        const bool bModus1 = f.nModus == 1;
        Zeile(m, 0, bModus1 ? f.ganzes : "640.0", f.tc, f.pc, f.op, f.tr, bModus1 ? "" : f.ganzes);
        if (!bModus1)
            Zeile(m, 1, "1456.2", "251.5", "121.2", "83.4", "43.6", "500");
        m.Berechne();
        EXPECT_EQ(bModus1 ? m.m_astrM1[0] : m.m_astrEinwaage[0], f.gespeichert);
        EXPECT_EQ(m.m_anMangelAbweichung[0], f.bUeber ? MANGEL_TEIL_UEBER_GANZEM : 0);
        EXPECT_EQ(m.m_abAbweichungFehler[0], f.bUeber);
        EXPECT_EQ(m.m_bTeileUeberGanzem, f.bUeber);
        EXPECT_FALSE(m.m_bVerlust);
        EXPECT_EQ(m.m_nGesamtErgebnis, f.bUeber ? -1 : 1);
        EXPECT_EQ(m.Status(), f.bUeber ? "1" : "8");
        EXPECT_NE(m.m_astrErgebnis[CBruchModell::E_GT50], ""); // the results stay shown
        // reopened: the texts as stored decide alike
        CVersuch v;
        m.Schreibe(v);
        CBruchModell wieder;
        wieder.m_nModus = CBruchModell::LeseModus(v.GetFeld(20), 1);
        wieder.Lade(eintrag, v.GetFeld(20));
        wieder.Berechne();
        EXPECT_EQ(wieder.Status(), m.Status());
        EXPECT_EQ(wieder.m_anMangelAbweichung[0], m.m_anMangelAbweichung[0]);
        CVersuch v2;
        wieder.Schreibe(v2);
        EXPECT_EQ(v2.GetFeld(20), v.GetFeld(20));
        EXPECT_EQ(v2.GetFeld(10), v.GetFeld(10));
    }
}

// A larger excess is never judged where a smaller one is marked: classes from the test
// portion up to 3 g above it in steps of 0.1 g (every tenth sum ending in ".0" in all four
// masses), in both modes; the verdict turns once, at the bound, and stays.
TEST(Bruch, UrteilFaelltMitDemUeberschussNurEinmal)
{
    for (int nModus : {1, 2}) {
        for (int k = 0; k <= 30; ++k) {
            SCOPED_TRACE(testing::Message() << "Modus " << nModus << ", " << k << " x 0.1 g");
            CBruchModell m = Modell(nModus, "VA_BRUCH|50_GE|15_LE||2/4|||");
            Zeile(m, 0, nModus == 1 ? "250.0" : "640.0", FormatZahlText(113.0 + 0.1 * k, 1).c_str(), "66.0", "45.0",
                  "26.0", nModus == 1 ? "" : "250");
            m.Berechne();
            const bool bUeber = k >= (nModus == 1 ? 3 : 7);
            EXPECT_EQ(m.m_anMangelAbweichung[0], bUeber ? MANGEL_TEIL_UEBER_GANZEM : 0);
            EXPECT_EQ(m.Status(), bUeber ? "1" : "8");
        }
    }
}
