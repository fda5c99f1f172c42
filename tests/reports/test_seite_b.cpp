// Page B through the recorder: the 35 rules, the places of properties, masses, shares,
// requirements and fulfilment, an empty field 21, long properties, and the turned fonts.
#include "test_seite_bcd_hilfe.h"

#include "records/Dienste.h"
#include "records/Sprachdatei.h"
#include "records/Sprache.h"
#include "reports/DruckSeiteBCD.h"

#include <QTemporaryDir>
#include <algorithm>

namespace
{
using namespace bcd;
constexpr int xP = L + 2500, yP = T - 4000; // m_ptPetro

CVersuch PetroVersuch()
{
    CVersuch v;
    v.SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:8]");
    for (int i = 11; i <= 51; ++i)
        v.SetFeldTeil(21, i, "i" + std::to_string(i));
    return v;
}
} // namespace

TEST(SeiteB, LinienUndLeeresFeld)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = PetroVersuch();
    v.SetFeldDirekt(21, "");
    SBlock b(v);
    b.seite.ZeichnePetrographieSeite(&b.dc);
    const auto linien = b.Alle("LineTo");
    ASSERT_EQ(linien.size(), 35u);
    int nWaagerecht = 0;
    for (const SAufruf* a : linien)
        nWaagerecht += a->punkte[0].y == a->punkte[1].y;
    EXPECT_EQ(nWaagerecht, 16);
    // the double rules: vertical lines at 2500 and 2550, 7700 and 7750, 9000 and 9050
    for (int x : {2500, 2550, 7700, 7750, 9000, 9050}) {
        int n = 0;
        for (const SAufruf* a : linien)
            n += a->punkte[0].x == xP + x && a->punkte[1].x == xP + x;
        EXPECT_EQ(n, 1) << x;
    }
    // headings and labels, no values: every text drawn is a label or empty
    for (const char* t : {"Petrographie", "A1:", "A2:", "A3:", "B:", "C:", "Summe:  ", "Einwaage", "[g]", "Kappen",
                          "Anforderungen an den Betonzuschlag für"})
        EXPECT_NE(b.Text(t), nullptr) << t;
    EXPECT_EQ(b.Text("erfüllt"), nullptr);
    EXPECT_EQ(b.Text("NICHT"), nullptr);
    EXPECT_EQ(b.Punkt("Petrographie"), CPoint(xP - 100, yP - 20900));
    EXPECT_EQ(b.Text("Petrographie")->flags, TA_BOTTOM);
    EXPECT_EQ(b.Punkt("Summe:  "), CPoint(xP + 10500, yP - 8200));
}

TEST(SeiteB, WerteAnIhrenPlaetzen)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = PetroVersuch();
    v.SetFeldTeil(21, 11, "erste#CRLF#zweite#CRLF#dritte#CRLF#vierte");
    v.SetFeldTeil(21, 43, "1"); // Deckschichten, sum A
    v.SetFeldTeil(21, 47, "2"); // Kappen, B
    v.SetFeldTeil(21, 51, "");  // Sichtflächen, C
    SBlock b(v);
    b.seite.ZeichnePetrographieSeite(&b.dc);
    struct SFall {
        const char* text;
        int dx, dy;
    } faelle[] = {
        {"erste", 2700, -15000},  {"zweite", 3000, -15000}, {"dritte vierte…", 3300, -15000}, {"i15", 9200, -15000},
        {"i16", 1300, -7000},     {"i24", 10500, -7000},    {"i25", 1300, -5600},     {"i33", 10500, -5600},
        {"i34", 6600, -4000},     {"i36", 9200, -4000},     {"i37", 6600, -2200},     {"i42", 9200, -400},
        {"erfüllt", 7000, -4000}, {"NICHT", 8300, -2200},   {"ERFÜLLT", 8550, -2200},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(b.Punkt(f.text), CPoint(xP + f.dx, yP + f.dy)) << f.text;
    EXPECT_EQ(b.Text("vierte"), nullptr); // the rest of the text follows on the last line
    EXPECT_EQ(b.Text("i16")->flags, TA_RIGHT);
    // fulfilment codes other than "1" and "2" print nothing
    for (const char* code : {"i44", "i45", "i46", "i48", "i49", "i50"})
        EXPECT_EQ(b.Text(code), nullptr) << code;

    // forty lines in one property and everything else malformed: three lines, the last
    // marked as leaving the rest out
    std::string vierzig;
    for (int i = 0; i < 40; ++i)
        vierzig += "z" + std::to_string(i) + "#CRLF#";
    v.SetFeldDirekt(21, "|||||||||||" + vierzig + "|#CRLF##CRLF#||||");
    SBlock b2(v);
    b2.seite.ZeichnePetrographieSeite(&b2.dc);
    EXPECT_NE(b2.Text("z1"), nullptr);
    const SAufruf* dritte = nullptr;
    for (const SAufruf* a : b2.dc.Rec().Finde("TextOut"))
        if (a->text.rfind("z2 z3", 0) == 0)
            dritte = a;
    ASSERT_NE(dritte, nullptr);
    EXPECT_EQ(dritte->text.back(), '\x85');
    EXPECT_EQ(b2.Text("z3"), nullptr);
}

// The requirements of the three uses write their operators as every other page does: "<=" and
// ">=" as the Symbol font's "≤" and "≥" along the turned line, "<" and ">" as they are, one
// blank before the number; a requirement with words keeps its characters.
TEST(SeiteB, AnforderungenInEinerSchreibweise)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = PetroVersuch();
    const struct {
        int nItem;
        const char* gespeichert;
        const char* gedruckt;
        const char* face;
        int dx, dy;
    } faelle[] = {{34, "<= 0.50", "\xA3 0.50", "Symbol", 6600, -4000},
                  {35, ">=1", "\xB3 1", "Symbol", 7900, -4000},
                  {36, "<0.5", "< 0.5", "Times New Roman", 9200, -4000},
                  {37, "< 0.50", "< 0.50", "Times New Roman", 6600, -2200},
                  {38, "max. 5", "max. 5", "Times New Roman", 7900, -2200}};
    for (const auto& f : faelle)
        v.SetFeldTeil(21, f.nItem, f.gespeichert);
    SLauf lauf(v, 1);
    ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'B');
    for (const auto& f : faelle) {
        const SAufruf* a = lauf.Text(f.gedruckt);
        ASSERT_NE(a, nullptr) << f.gespeichert;
        EXPECT_EQ(a->punkte[0], CPoint(xP + f.dx, yP + f.dy)) << f.gespeichert;
        EXPECT_EQ(a->font.lfFaceName, f.face) << f.gespeichert;
        EXPECT_EQ(a->font.lfEscapement, 2701) << f.gespeichert;
        EXPECT_EQ(a->font.lfHeight, 310) << f.gespeichert;
        EXPECT_EQ(a->flags & TA_RIGHT, UINT(TA_RIGHT)) << f.gespeichert;
    }
}

TEST(SeiteB, GedrehteSchriften)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = PetroVersuch();
    SLauf lauf(v, 1);
    ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'B');
    // title font 9, labels and headings font 7, values font 3: all turned by 270 degrees
    struct SFall {
        const char* text;
        int nHoehe;
        const char* face;
    } faelle[] = {{"Petrographie", 450, "Times New Roman"},
                  {"A1:", 310, "Times New Roman"},
                  {"Bestandteile", 310, "Times New Roman"},
                  {"i16", 330, "Courier New"},
                  {"i34", 310, "Times New Roman"}};
    for (const SFall& f : faelle) {
        const SAufruf* a = lauf.Text(f.text);
        ASSERT_NE(a, nullptr) << f.text;
        EXPECT_EQ(a->font.lfEscapement, 2701) << f.text;
        EXPECT_EQ(a->font.lfHeight, f.nHoehe) << f.text;
        EXPECT_EQ(a->font.lfFaceName, f.face) << f.text;
    }
    // the page restores the light DC state: the alignment in force before the page
    EXPECT_EQ(lauf.dc.GetTextAlign(), 0u);
    EXPECT_EQ(lauf.dc.GetBkMode(), OPAQUE);
}

// With a language whose file translates nothing yet, every text with an id shows the mark of
// an untranslated text, in one pass over pages B, C (both crushed-surface layouts) and D;
// texts without an id stand as they are.
TEST(SeiteBCD, JedeTextIdGehtDurchDieUebersetzung)
{
    CDiagrammUmgebung umgebung;
    QTemporaryDir ordner;
    SetzeProgrammOrdner(ordner.path().toStdString());
    SetzeUebersetzer([](const std::string&, const std::string&) { return std::string(); });
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner.path().toStdString(), "ZelvoLang-en.txt"),
                              "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\n"));
    g_szSprachcode = "en";

    CVersuch b = PetroVersuch();
    b.SetFeldTeil(21, 43, "1");
    CVersuch c = LadeFixture("seite_c_layout2.txt");
    CVersuch c0 = LadeFixture("seite_c_layout2.txt");
    c0.SetFeldTeil(20, 19, "0");
    CVersuch d = LadeFixture("seite_d.txt");
    struct SFall {
        CVersuch* v;
        int nSeite;
        std::vector<const char*> mitId, ohneId;
    } faelle[] = {
        {&b,
         1,
         {"#Petrographie", "#Summe:  ", "#erfüllt", "#Sichtflächen", "#Kreide u. kreidekrusteführende Flinte"},
         {"A1:", "[g]", "[M.-%]"}},
        {&c,
         2,
         {"#Bruchflächigkeit", "#Kornklasse", "#Erfüllt:", "#Stoffliche Zusammensetzung", "#Körner länger"},
         {"Sieblinie", "Sandäquivalent SE", "Einzelwerte [%]", "Summe: ", "[cm³]", "> 90 %"}},
        {&c0, 2, {"#Gesamt:", "#Anteil:", "#Sollwert:", "#vollrundflächig", "#Soll erfüllt?"}, {"10% - 100%"}},
        {&d,
         1,
         {"#Korngruppe:    ", "#Bemerkungen:", "#        einzustufen."},
         {"Prüfkornklasse", "Korngrößenverteilung (Abschnitte A.4.2 und A.4.3)", "EIII-OF"}},
    };
    for (const SFall& f : faelle) {
        SLauf lauf(*f.v, f.nSeite);
        std::vector<std::string> texte;
        for (const char* op : {"TextOut", "DrawText"})
            for (const SAufruf* a : lauf.dc.Rec().Finde(op))
                texte.push_back(a->text);
        auto hat = [&texte](const std::string& t) { return std::find(texte.begin(), texte.end(), t) != texte.end(); };
        for (const char* t : f.mitId)
            EXPECT_TRUE(hat(t)) << t;
        for (const char* t : f.ohneId)
            EXPECT_TRUE(hat(t)) << t;
    }
    g_szSprachcode.clear();
    SetzeUebersetzer({});
    SetzeProgrammOrdner("");
}
