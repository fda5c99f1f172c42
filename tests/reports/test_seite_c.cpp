// Page C through the recorder: the crushed-surface block in its three layouts (heights,
// returns, names and rows, also with an unused class between), the stacking of the four
// blocks, the composition tables, sand equivalent and long grains, and bad input.
#include "test_seite_bcd_hilfe.h"

#include "records/StrHelfer.h"
#include "reports/DruckSeiteBCD.h"

namespace
{
using namespace bcd;
constexpr int xP0 = L + 500, yP0 = T - 5500; // m_ptBruch
constexpr int xL = L + 300;                  // m_ptRCZus, m_ptWeitere

const char* kMaterial = "{0}{SDM-0001-0009|Splitt|2 4 8 11 16|}{1|0.063|16}{Brechkorn|TL Gestein|WPK||}{}"
                        "{[VA_BRUCH|90_GE|3_LE|||70_GE|30_LE|10_LE][VA_RCZUS|][VA_SANDEQ|60_GE][VA_100MM|5_LE]}{}";

// A row of a size class: part k holds "r<k>" (part 1, the Mtr mass, makes the class used).
std::string Zeile(int k)
{
    std::string z;
    for (int t = 0; t < 14; ++t)
        z += "k" + std::to_string(k) + "t" + std::to_string(t) + "@";
    return z;
}

CVersuch BruchVersuch(const std::string& layout, std::initializer_list<int> klassen)
{
    CVersuch v;
    v.SetFeldDirekt(5, "SDM;;Splitt;;;;;;[SDM-0001-0009];");
    v.SetFeldDirekt(25, kMaterial);
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_BRUCH:8]");
    v.SetFeldTeil(20, 18, "n0@n1@n2@n3@n4@n5@n6@n7@n8@n9@");
    v.SetFeldTeil(20, 19, layout);
    for (int k : klassen)
        v.SetFeldTeil(20, 20 + k, Zeile(k));
    for (int i = 31; i <= 43; ++i)
        v.SetFeldTeil(20, i, "i" + std::to_string(i));
    for (int i = 3; i <= 7; ++i)
        v.SetFeldTeil(20, i, i % 2 ? "1" : "2");
    return v;
}

int Senkrechte(const SBlock& b)
{
    int n = 0;
    for (const SAufruf* a : b.Alle("LineTo"))
        n += a->punkte[0].x == a->punkte[1].x;
    return n;
}
int Tiefste(const SBlock& b)
{
    int y = 0;
    for (const SAufruf* a : b.Alle("LineTo"))
        y = std::min({y, int(a->punkte[0].y), int(a->punkte[1].y)});
    return y;
}
} // namespace

TEST(SeiteC, BruchflaechigkeitLayoutsUndRueckgaben)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char* layout;
        int nKlassen;
        int nRueckgabe, nSenkrechte, nTiefste; // lowest rule as offset from yP0
    } faelle[] = {
        {"1", 3, 5550, 14, -4370},   // 14 column lines, ruled 3320 + 3 x 350
        {"2", 3, 5550, 15, -4370},   // plus the column "Einwaage"
        {"0", 0, 5000, 12, -3320},   // the older layout without a class in use
        {"0", 2, 5700, 12, -4020},   //
        {"abc", 1, 5350, 12, -3670}, // unreadable: layout 0
        {"-3", 1, 4850, 15, -3670},  // any other number: layout 2
        {"99", 10, 8000, 15, -6820}, //
    };
    for (const SFall& f : faelle) {
        CVersuch v = BruchVersuch(f.layout, {});
        for (int k = 0; k < f.nKlassen; ++k)
            v.SetFeldTeil(20, 20 + k, Zeile(k));
        SBlock b(v);
        const int n = v.GetFeldTeilInt(20, 19);
        const int d = n ? b.seite.ZeichneBruchflaechigkeit(&b.dc, n) : b.seite.ZeichneBruchflaechigkeitAlt(&b.dc);
        EXPECT_EQ(d, f.nRueckgabe) << f.layout;
        EXPECT_EQ(Senkrechte(b), f.nSenkrechte) << f.layout;
        EXPECT_EQ(Tiefste(b), yP0 + f.nTiefste) << f.layout;
        EXPECT_EQ(b.Punkt("Bruchflächigkeit"), CPoint(f.nSenkrechte == 12 ? xP0 : xP0 - 300, yP0 + 500)) << f.layout;
        // the header block's vertical lines 3, 5, 7, 9 start below the two header rows
        if (n && f.nKlassen == 3) {
            EXPECT_EQ(b.Punkt("Einwaage") != CPoint(INT_MIN, INT_MIN), n == 2) << f.layout;
        }
    }
}

TEST(SeiteC, JedeKlasseAufEigenerZeileMitEigenemNamen)
{
    CDiagrammUmgebung umgebung;
    // classes 1 and 4 in use, unused ones between: each prints its own name on its own row
    for (const char* layout : {"1", "2", "0"}) {
        CVersuch v = BruchVersuch(layout, {1, 4});
        SBlock b(v);
        int first = -1, count = -1;
        ErmittleKornklassen(v, first, count);
        EXPECT_EQ(first, 1);
        EXPECT_EQ(count, 2);
        const bool bAlt = std::string(layout) == "0";
        bAlt ? b.seite.ZeichneBruchflaechigkeitAlt(&b.dc) : b.seite.ZeichneBruchflaechigkeit(&b.dc, layout[0] - '0');
        const int yName = yP0 - 1600 - 40;
        const int yWert = bAlt ? yP0 - 1600 - 40 : yP0 - 1600 - 80;
        EXPECT_EQ(b.Punkt("n1").y, yName) << layout;
        EXPECT_EQ(b.Punkt("n4").y, yName - 350) << layout;
        EXPECT_EQ(b.Text("n0"), nullptr) << layout;
        EXPECT_EQ(b.Text("n2"), nullptr) << layout;
        EXPECT_EQ(b.Punkt("k1t1").y, yWert) << layout;
        EXPECT_EQ(b.Punkt("k4t1").y, yWert - 350) << layout;
    }
    // layout 1 and 2: the parts to their columns, right-aligned 100 left of the column line
    CVersuch v = BruchVersuch("2", {0});
    SBlock b(v);
    b.seite.ZeichneBruchflaechigkeit(&b.dc, 2);
    EXPECT_EQ(b.Punkt("k0t13"), CPoint(xP0 + 2900 - 100, yP0 - 1680));
    EXPECT_EQ(b.Punkt("k0t0"), CPoint(xP0 + 16450 - 100, yP0 - 1680));
    EXPECT_EQ(b.Punkt("k0t11"), CPoint(xP0 + 17650 - 100, yP0 - 1680));
    EXPECT_EQ(b.Text("k0t11")->flags & TA_RIGHT, TA_RIGHT);
    EXPECT_EQ(b.Punkt("i34"), CPoint(xP0 + 15150 - 450, yP0 - 2050 - 390 - 40));
    // requirement row in font 4 (the part 1 of "VA_BRUCH" under the share above 50 %), its
    // operator as every page prints it
    EXPECT_EQ(b.Punkt("\xB3 90"), CPoint(xP0 + 15150 - 550, yP0 - 2050 - 780 - 40));
    ASSERT_NE(b.Text("\xB3 90"), nullptr);
    EXPECT_EQ(b.Text("\xB3 90")->font.lfFaceName, "Symbol");
}

TEST(SeiteC, AlteDarstellungSummenUnterIhrerKlasse)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = BruchVersuch("0", {0});
    SBlock b(v);
    b.seite.ZeichneBruchflaechigkeitAlt(&b.dc);
    const int Y2 = yP0 - 1600 - 350 - 100, Y3 = Y2 - 390;
    struct SFall {
        const char* text;
        CPoint p;
    } faelle[] = {
        {"i37", {xP0 + 3500 - 100, Y2 - 40}},     {"i41", {xP0 + 5000 - 100, Y2 - 40}},
        {"i40", {xP0 + 7800 - 100, Y2 - 40}},     {"i39", {xP0 + 10600 - 100, Y2 - 40}},
        {"i38", {xP0 + 13400 - 100, Y2 - 40}},    {"i31", {xP0 + 5850, Y3 - 40}},
        {"i35", {xP0 + 8650, Y3 - 40}},           {"i32", {xP0 + 11450, Y3 - 40}},
        {"i33", {xP0 + 14250, Y3 - 40}},          {"i36", {xP0 + 16450, Y3 - 40}},
        {"Anteil:", {xP0 + 1900 - 100, Y3 - 80}}, {"k0t9", {xP0 + 16900 - 500, yP0 - 1640}},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(b.Punkt(f.text), f.p) << f.text;
    // "i34" is the share above 50 % below the table, no longer in the share row
    EXPECT_EQ(b.Punkt("i34"), CPoint(xP0 + 14500, Y3 - 390 - 420 - 420 - 80));

    // names "¿"-separated in item 8 take precedence over item 18
    v.SetFeldTeil(20, 8,
                  "alt0\xBF"
                  "alt1");
    SBlock b2(v);
    b2.seite.ZeichneBruchflaechigkeitAlt(&b2.dc);
    EXPECT_EQ(b2.Punkt("alt0"), CPoint(xP0 + 950, yP0 - 1640));
    EXPECT_EQ(b2.Text("n0"), nullptr);
}

// The older layout's result below its table: the requirement in the notation of every page
// ("≥ 90" in the Symbol font where ">= 90" stood), each value in its box after the labels, so
// a twelve-digit share is set smaller and then shows "###" instead of running on.
TEST(SeiteC, AlteDarstellungErgebnisImKasten)
{
    CDiagrammUmgebung umgebung;
    const int Y6 = yP0 - 1600 - 350 - 100 - 390 - 390 - 420 - 420; // one class in use
    CVersuch v = BruchVersuch("0", {0});
    SBlock b(v);
    b.seite.ZeichneBruchflaechigkeitAlt(&b.dc);
    ASSERT_NE(b.Text("\xB3 90"), nullptr);
    EXPECT_EQ(b.Text("\xB3 90")->font.lfFaceName, "Symbol");
    EXPECT_EQ(b.Punkt("\xB3 90"), CPoint(xP0 + 14500, Y6 - 430));
    EXPECT_EQ(b.Text(">= 90"), nullptr);
    EXPECT_EQ(b.Punkt("Soll [M.-%]:"), CPoint(xP0 + 13400, Y6 - 430));
    EXPECT_EQ(b.Punkt("gebr. Oberfläche >50% [M.-%]:"), CPoint(xP0 + 13400, Y6 - 80));
    const auto erfuellt = b.TexteBei(xP0 + 14500, Y6 - 780); // item 7 "1"
    ASSERT_EQ(erfuellt.size(), 1u);
    EXPECT_EQ(erfuellt[0]->text, "ja");

    for (const char* wert : {"123456789012", "-12345678901"}) {
        v.SetFeldTeil(20, 34, wert);
        SBlock lang(v);
        lang.seite.ZeichneBruchflaechigkeitAlt(&lang.dc);
        EXPECT_EQ(lang.Text(wert), nullptr) << wert;
        EXPECT_EQ(lang.Punkt("###"), CPoint(xP0 + 14500, Y6 - 80)) << wert;
    }
}

TEST(SeiteC, JaNeinText)
{
    EXPECT_EQ(JaNeinText("1"), "ja");
    EXPECT_EQ(JaNeinText("2"), "nein");
    for (const char* code : {"", "0", "3", "12", " 1"})
        EXPECT_EQ(JaNeinText(code), "") << code;
}

TEST(SeiteC, BloeckeUntereinander)
{
    CDiagrammUmgebung umgebung;
    // layout 2 with ten classes (8000), full composition (+5920 + 300), sand equivalent
    // (+3000 + 300), long grains
    CVersuch v = LadeFixture("seite_c_layout2.txt");
    SLauf lauf(v, 2);
    ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'C');
    EXPECT_EQ(lauf.Punkt("Bruchflächigkeit"), CPoint(xP0 - 300, yP0 + 500));
    EXPECT_EQ(lauf.Punkt("Stoffliche Zusammensetzung"), CPoint(xL, yP0 - 8000 + 500));
    EXPECT_EQ(lauf.Punkt("Sandäquivalent SE"), CPoint(xL, yP0 - 14220));
    EXPECT_EQ(lauf.Punkt("Bestimmung der Körner mit einer Länge > 100 mm"), CPoint(xL, yP0 - 17520));
    EXPECT_EQ(lauf.Punkt("Anforderung erfüllt: Ja"), CPoint(xL, yP0 - 17520 - 2200));
    // the twelfth entry in the second header band, in the serif font 5
    const SAufruf* p12 = lauf.Text("Schwimmendes Material (Volumen)");
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(p12->punkte[0], CPoint(xL + 100, yP0 - 8000 - 4420 - 1050));
    EXPECT_EQ(p12->font.lfFaceName, "Times New Roman");
    EXPECT_EQ(p12->font.lfHeight, 310);
    EXPECT_EQ(lauf.Text("Beton, Betonprodukte")->font.lfFaceName, "Courier New");

    // without composition data (item 0 empty) the sand equivalent moves up: no gap
    v.SetFeldTeil(15, 0, "");
    SLauf ohne(v, 2);
    EXPECT_EQ(ohne.Text("Stoffliche Zusammensetzung"), nullptr);
    EXPECT_EQ(ohne.Punkt("Sandäquivalent SE"), CPoint(xL, yP0 - 8000));

    // a record whose material calls for none of them has no page C (it would carry the
    // header alone): page A is its only sheet, and a second page draws nothing
    CVersuch leer = LadeFixture("seite_c_layout2.txt");
    leer.SetFeldDirekt(25, "{0}{SDM-0001-0007|Edelsplitt 2/90|2 4|}{1|0.063|90}{Brechkorn|TL Gestein|WPK||}{}{}{}");
    const auto blaetter = CDruckSeite::Blaetter(leer, CDruckSeite::StandardBereich());
    ASSERT_EQ(blaetter.size(), 1u);
    EXPECT_EQ(blaetter[0].cSeite, 'A');
    SLauf nurKopf(leer, 2);
    EXPECT_TRUE(nurKopf.dc.Rec().m_aAufrufe.empty());
}

TEST(SeiteC, KurzeZusammensetzungAmLaufendenVersatz)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        int nEintraege;    // kept triples
        bool bLueckeMasse; // a triple without mass between them
        int nVorschub;     // how far page C advances past the short table
    } faelle[] = {
        {2, true, 4500},                  // the fixed 4500 as before
        {8, false, 1650 + 8 * 320 + 300}, // table, its totals line and 300
        {20, false, 1650 + 20 * 320 + 300},
    };
    const int dBruch = 4500 + 350 * 10;
    for (const SFall& f : faelle) {
        CVersuch v = LadeFixture("seite_c_layout2.txt");
        v.SetFeldDirekt(5, "SDM;;RC;;;;;;[SDM-DBDBDB-RC-0001];");
        std::string f15 = "100.0|100.0|";
        for (int i = 0; i < 20; ++i) {
            const bool bDa = i < f.nEintraege + (f.bLueckeMasse ? 1 : 0);
            const bool bOhneMasse = f.bLueckeMasse && i == 1;
            f15 += bDa ? "Stoff " + std::to_string(i) + "|" + (bOhneMasse ? "" : "5.0") + "|5.0|" : "|||";
        }
        v.SetFeldDirekt(15, f15);
        SLauf lauf(v, 2);
        // the short table starts below the crushed-surface table, not over it
        const SAufruf* pTitel = nullptr;
        for (const SAufruf* a : lauf.dc.Rec().Finde("DrawText"))
            if (a->text == "Stoffliche Zusammensetzung")
                pTitel = a;
        ASSERT_NE(pTitel, nullptr);
        EXPECT_EQ(pTitel->rect, CRect(xL, yP0 - dBruch - 40, xL + 6700, yP0 - dBruch - 400));
        EXPECT_EQ(lauf.Punkt("Sandäquivalent SE"), CPoint(xL, yP0 - dBruch - f.nVorschub)) << f.nEintraege;
        // the triple without mass is left out, the next moves up one row
        if (f.bLueckeMasse) {
            EXPECT_EQ(lauf.Text("Stoff 1"), nullptr);
            EXPECT_EQ(lauf.Punkt("Stoff 2").y, yP0 - dBruch - 1220 - 320);
        }
    }
}

TEST(SeiteC, SandaequivalentUndLangeKoerner)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = LadeFixture("seite_c_layout2.txt");
    SBlock b(v);
    EXPECT_EQ(b.seite.ZeichneSandaequivalent(&b.dc, 1234), 4234);
    v.SetFeldDirekt(31, "");
    EXPECT_EQ(b.seite.ZeichneSandaequivalent(&b.dc, 0), 3000); // whatever field 31 holds
    EXPECT_EQ(b.Punkt("F").y, yP0 - 1234 - 80);                // the lowered "F"
    EXPECT_EQ(b.Punkt("72"), CPoint(xL + 7500, yP0 - 1234 - 2050));

    for (const char* code : {"1", "2", "0", "x", ""}) {
        v.SetFeldTeil(16, 3, code);
        SBlock l(v);
        l.seite.ZeichneLaenger100(&l.dc, 500);
        const std::string c = code;
        EXPECT_EQ(l.Text("Anforderung erfüllt: Ja") != nullptr, c == "1") << c;
        EXPECT_EQ(l.Text("Anforderung erfüllt: Nein") != nullptr, c == "2") << c;
        EXPECT_EQ(l.Punkt("210.0"), CPoint(xL + 1500, yP0 - 500 - 1690));
    }
}

TEST(SeiteC, SchlechteEingabenDruckenWasGeht)
{
    CDiagrammUmgebung umgebung;
    std::string fuenfzig, lang300;
    for (int i = 0; i < 50; ++i)
        fuenfzig += "w" + std::to_string(i) + "@";
    for (int i = 0; i < 300; ++i)
        lang300 += "e" + std::to_string(i) + "@";
    for (const char* layout : {"0", "1", "2", "abc", "-3", "99", ""}) {
        CVersuch v = LadeFixture("seite_c_layout2.txt");
        v.SetFeldTeil(20, 19, layout);
        v.SetFeldTeil(20, 20, fuenfzig);
        v.SetFeldTeil(20, 21, "");
        v.SetFeldTeil(20, 22, "@@@");
        v.SetFeldTeil(20, 18, "");
        for (int i = 2; i <= 6; ++i)
            v.SetFeldTeil(15, i, lang300);
        v.SetFeldDirekt(25, "{0}{SDM-0001-0007|x|2|}{1|0.063|90}{}{}{[VA_BRUCH][VA_RCZUS|][VA_SANDEQ][VA_100MM]}{}");
        SLauf lauf(v, 2);
        EXPECT_NE(lauf.Text("Bruchflächigkeit"), nullptr) << layout;
        EXPECT_NE(lauf.Text("e11"), nullptr) << layout; // the twelfth entry, not more
        EXPECT_EQ(lauf.Text("e12"), nullptr) << layout;
        EXPECT_NE(lauf.Text("w0"), nullptr) << layout;
    }
}

TEST(SeiteC, ZusammensetzungRueckgaben)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = LadeFixture("seite_c_layout2.txt");
    SBlock b(v);
    EXPECT_EQ(b.seite.ZeichneRCZusammensetzung(&b.dc, 700), 700 + 5920);
    // the short table: its rules, twelve kept triples, its totals line below
    v.SetFeldDirekt(15, "60.0|100.0|Altschotter|45.0|75.0|Neuschotter|15.0|25.0|");
    SBlock k(v);
    EXPECT_EQ(k.seite.ZeichneRCZusammensetzungKurz(&k.dc, 0), 1650 + 2 * 320);
    EXPECT_EQ(k.Punkt("Altschotter"), CPoint(xL + 100, yP0 - 1220));
    EXPECT_EQ(k.Punkt("25.0"), CPoint(xL + 4000 + 2600, yP0 - 1220 - 320));
    EXPECT_EQ(k.Punkt("60.0"), CPoint(xL + 4000 + 1400, yP0 - 1220 - 640 - 100));
    EXPECT_EQ(k.Alle("LineTo").size(), 4u + 4u);

    // item 0 empty: neither table draws anything
    v.SetFeldTeil(15, 0, "");
    SBlock leer(v);
    EXPECT_EQ(leer.seite.ZeichneRCZusammensetzung(&leer.dc, 700), 700);
    EXPECT_EQ(leer.seite.ZeichneRCZusammensetzungKurz(&leer.dc, 700), 0);
    EXPECT_TRUE(leer.dc.Rec().m_aAufrufe.empty());
}

// A constituent name wider than its column takes two lines at the table's size, and its row
// is that much taller; the rows below move down with it.
TEST(SeiteC, ZusammensetzungNameAufZweiZeilen)
{
    CDiagrammUmgebung umgebung;
    const std::string name = "Rc Beton, Betonprodukte, Mauersteine aus Beton";
    CVersuch v = LadeFixture("seite_c_layout2.txt");
    v.SetFeldDirekt(15, "60.0|100.0|" + name + "|45.0|75.0|Neuschotter|15.0|25.0|");
    SBlock k(v);
    EXPECT_EQ(k.seite.ZeichneRCZusammensetzungKurz(&k.dc, 0), 1650 + 2 * 320 + 340);
    std::vector<const SAufruf*> zeilen;
    for (const SAufruf* a : k.Alle("TextOut"))
        if (!a->text.empty() && name.find(a->text) != std::string::npos)
            zeilen.push_back(a);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0]->text + " " + zeilen[1]->text, name);
    for (const SAufruf* a : zeilen)
        EXPECT_EQ(a->font.lfHeight, 300); // the table's own size, not set smaller
    EXPECT_EQ(k.Punkt("Neuschotter"), CPoint(xL + 100, yP0 - 1220 - 660));

    // the full table from the material definition (a wider column): its first name on two lines
    const std::string lang = name + ", Mörtel, Kalksandsteine und Ziegelbruch";
    CVersuch voll = LadeFixture("seite_c_layout2.txt");
    const std::string namen = voll.GetFeldTeil(15, 2);
    voll.SetFeldTeil(15, 2, lang + namen.substr(namen.find('@')));
    SBlock b(voll);
    EXPECT_EQ(b.seite.ZeichneRCZusammensetzung(&b.dc, 700), 700 + 5920 + 340);
}
