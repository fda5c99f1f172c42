// The basic-data model: dates with optional time, the print remark, cuts, status rules,
// printed texts, the takeover file and the customer choice, on records with damaged items.
#include "platform/Uhr.h"
#include "records/Versuch.h"
#include "testentry/grunddaten/GrunddatenModell.h"

#include <gtest/gtest.h>

namespace
{

// 21.04.2026 08:15:00 local time.
struct CFesterTag {
    // The clock must exist before the constructor hands out its address, and the destructor
    // withdraws that address before the member dies. Tests create this object first, so the model
    // sees the fixed day throughout.
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 0)};
    CFesterTag() { SetzeUhr(&uhr); }
    ~CFesterTag() { SetzeUhr(nullptr); }
};

// One byte that ends each part of a takeover line. It is a string so that it can be joined with +
// in the expected texts.
const std::string B(1, '\xBF');

// The IDs run in a different order from the names: K1 "Bauhof Nord" comes before K4 "Bauhof". A
// customer list left in map order would therefore fail the sorting and prefix checks.
std::map<std::string, std::string> KundenMap()
{
    return {{"K1", "Bauhof Nord"}, {"K2", "bau AG"}, {"K3", "Zement Süd"}, {"K4", "Bauhof"}};
}

// Item 1 of field 1 holds the kind of test, on which the status rule depends.
CVersuch Ordentlich(const std::string& art)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0042");
    v.SetFeldTeil(1, 1, art);
    v.SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
    return v;
}

// The material ID decides the text of the first sampling place: "-GS-" gives the works, "-GSRC-"
// the recycling plant.
CVersuch Schotter(const std::string& materialID = "[SDM-DBDBDB-GS-0001]")
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-7");
    v.SetFeldDirekt(5, "SDM;;Schotter;;;;;;" + materialID + ";");
    return v;
}

} // namespace

// Each text is split into date and time and joined again. A bad time discards the good date with
// it: "20240315250000" gives today without time, not 15.03.2024. The fixed clock makes that
// fallback a constant.
TEST(Grunddaten, DatumUndZeitTexte)
{
    CFesterTag tag;
    struct SFall {
        const char* text;
        const char* zurueck; // written back unchanged, or today without time
        bool bZeit;
    } const faelle[] = {
        {"", "20260421", false},
        {"2026042", "20260421", false},             // shorter than 8
        {"20240315", "20240315", false},            // date only
        {"20240315143005", "20240315143005", true}, // 14 digits
        {"202403151430", "20240315143000", true},   // missing seconds count 0
        {"20240229", "20240229", false},            // leap day
        {"20230229", "20260421", false},            // no such day
        {"20241315", "20260421", false},            // month 13
        {"2024x315", "20260421", false},            // no digits
        {"20240315250000", "20260421", false},      // hour 25
        {"20240315126100", "20260421", false},      // minute 61
        {"00000000", "20260421", false},
    };
    for (const SFall& f : faelle) {
        SDatumZeit d, z;
        SetzeDatumZeit(f.text, d, z);
        EXPECT_EQ(z.bGesetzt, f.bZeit) << f.text;
        EXPECT_EQ(GetDatumZeitText(d, z), f.zurueck) << f.text;
    }
}

// Parts count from 0, so index 1 is "2". The default stands in for an empty or missing part only;
// a part that is no number gives 0, which a caller cannot tell from a stored 0.
TEST(Grunddaten, TeilZahl)
{
    EXPECT_EQ(GetTeilZahl("1|2||x|-3", "|", 1, 9), 2);
    EXPECT_EQ(GetTeilZahl("1|2||x|-3", "|", 2, 9), 9); // empty: the default
    EXPECT_EQ(GetTeilZahl("1|2||x|-3", "|", 3, 9), 0); // no number
    EXPECT_EQ(GetTeilZahl("1|2||x|-3", "|", 4, 9), -3);
    EXPECT_EQ(GetTeilZahl("1|2||x|-3", "|", 7, 9), 9); // missing
}

TEST(Grunddaten, BemerkungFuerDenAusdruck)
{
    // two lines: first line, separator, second line and four more separators
    const std::string item = CGrunddatenModell::DruckBemerkungAusText("Zeile 1\r\nZeile 2");
    // The item is filled up to five separators: two lines bring one of their own and get four
    // more.
    EXPECT_EQ(item, "Zeile 1#CRLF#Zeile 2#CRLF##CRLF##CRLF##CRLF#");
    // opened again: three trailing separators go, so one empty line stays
    const std::string edit = CGrunddatenModell::DruckBemerkungZuText(item);
    EXPECT_EQ(edit, "Zeile 1\r\nZeile 2\r\n");
    // Taking off three of the five trailing or inner separators leaves two, and saving adds three
    // again, so repeated opening and saving does not let the remark grow.
    EXPECT_EQ(CGrunddatenModell::DruckBemerkungAusText(edit), item); // stable

    EXPECT_EQ(CGrunddatenModell::DruckBemerkungAusText(""), "#CRLF##CRLF##CRLF##CRLF##CRLF#");
    // A typed "|" is dropped here, not turned into "#" as in the other texts, and a bare \n counts
    // as a line break.
    EXPECT_EQ(CGrunddatenModell::DruckBemerkungAusText("a|b\nc"), "ab#CRLF#c#CRLF##CRLF##CRLF##CRLF#");
    // lines after the sixth are dropped, a long line is cut to 250
    const std::string lang(300, 'x');
    const std::string sieben = CGrunddatenModell::DruckBemerkungAusText(lang + "\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7");
    // Six lines already hold five separators, so nothing is appended.
    EXPECT_EQ(sieben, std::string(250, 'x') + "#CRLF#2#CRLF#3#CRLF#4#CRLF#5#CRLF#6");
}

// Runs the whole path for an ordinary test: record items to members by Lade, edits on the members,
// then back to the record by Schreibe, which also sets the status.
TEST(Grunddaten, OrdentlichSchreibtFeld1)
{
    CFesterTag tag;
    CVersuch v = Ordentlich("1");
    v.SetFeldTeil(1, 9, "20240315");
    v.SetFeldTeil(1, 11, "20240314093000");
    v.SetFeldTeil(1, 21, "intern#CRLF#zwei");
    // Only the customer ID is stored. The name expected in item 20 has to come from the map given
    // to Schreibe.
    v.SetFeldTeil(1, 19, "K3");
    CGrunddatenModell m(false);
    m.SetzeKunden(KundenMap());
    m.Lade(v);
    // The record holds no captions for the two info fields, so these are the defaults; Schreibe
    // stores the first one in item 23.
    EXPECT_EQ(m.m_strInfo1Name, "Baustelle");
    EXPECT_EQ(m.m_strInfo2Name, "Schicht");
    EXPECT_EQ(m.m_strInterneBemerkung, "intern\r\nzwei");
    EXPECT_EQ(m.KundenID(), "K3");
    EXPECT_FALSE(m.m_zeitPruef.bGesetzt);
    EXPECT_TRUE(m.m_zeitEntnahme.bGesetzt);

    m.m_strGeprueftDurch = std::string(40, 'P');
    m.m_strEntnahmestelle = "Halde|3";
    m.m_strEntnahmeDurch = "Meier~$";
    m.m_strInfo1 = "B 27";
    m.m_strInfo2 = "Früh";
    // Outer blanks and the closing line break are trimmed on writing while the inner break becomes
    // #CRLF#. Unlike the print remark, this text is not filled up with separators.
    m.m_strInterneBemerkung = "  intern\r\nzwei  \r\n";
    m.m_strDruckBemerkung = "Druck";
    m.m_bStatistik = 1;
    m.Schreibe(v, KundenMap());

    // The 40 typed characters are cut to 35.
    EXPECT_EQ(v.GetFeldTeil(1, 10), std::string(35, 'P'));
    EXPECT_EQ(v.GetFeldTeil(1, 12), "Halde#3");
    EXPECT_EQ(v.GetFeldTeil(1, 13), "Meier##");
    EXPECT_EQ(v.GetFeldTeil(1, 9), "20240315");
    EXPECT_EQ(v.GetFeldTeil(1, 11), "20240314093000");
    EXPECT_EQ(v.GetFeldTeil(1, 19), "K3");
    EXPECT_EQ(v.GetFeldTeil(1, 20), "Zement Süd");
    EXPECT_EQ(v.GetFeldTeil(1, 21), "intern#CRLF#zwei");
    EXPECT_EQ(v.GetFeldTeil(1, 14), "Druck#CRLF##CRLF##CRLF##CRLF##CRLF#");
    EXPECT_EQ(v.GetFeldTeil(1, 23), "Baustelle");
    EXPECT_EQ(v.GetFeldTeil(1, 4), "1");
    EXPECT_EQ(v.GetFeldTeil(1, 0), "2026-0042"); // read only
    EXPECT_EQ(m.m_strStatus, "1");
    for (int i = 30; i <= 45; ++i)
        EXPECT_EQ(v.GetFeldTeil(1, i), "") << i; // the ballast items stay untouched
}

// Kind "1" needs the info fields for status 1, kinds "0" and "2" do not. An empty sampling point
// keeps the status at 0 for the kinds tried with it, even when the infos are filled.
TEST(Grunddaten, StatusNachArt)
{
    CFesterTag tag;
    struct SFall {
        const char* art;
        bool bInfos, bAlle;
        const char* status;
    } const faelle[] = {
        {"0", false, true, "1"}, {"0", false, false, "0"}, {"1", false, true, "0"},
        {"1", true, true, "1"},  {"2", false, true, "1"},  {"1", true, false, "0"},
    };
    for (const SFall& f : faelle) {
        CVersuch v = Ordentlich(f.art);
        CGrunddatenModell m(false);
        m.Lade(v);
        m.m_strGeprueftDurch = "Prüfer";
        m.m_strEntnahmestelle = f.bAlle ? "Halde" : "";
        m.m_strEntnahmeDurch = "Meier";
        m.m_strInfo1 = f.bInfos ? "B 27" : "";
        m.m_strInfo2 = f.bInfos ? "Früh" : "";
        // The empty customer map shows that status 1 does not depend on a chosen customer.
        m.Schreibe(v, {});
        EXPECT_EQ(m.m_strStatus, f.status) << f.art << f.bInfos << f.bAlle;
    }
}

TEST(Grunddaten, SchotterStatusUndDruckTexte)
{
    CFesterTag tag;
    // status stays 0 until all four radio groups have a choice
    for (int fehlt = -1; fehlt < 4; ++fehlt) {
        // The loop starts at -1, which matches no group, so the first pass leaves none out and is
        // the one that expects status 1. The sampling point stays empty in all passes: a ballast
        // test does not need it.
        CVersuch v = Schotter();
        CGrunddatenModell m(true);
        m.Lade(v);
        m.m_strGeprueftDurch = "P";
        m.m_strEntnahmeDurch = "E";
        // Pointers into m let the loop clear one group at a time. Index 0 is a real choice; only
        // -1 means nothing chosen.
        int* radios[] = {&m.m_nEntnahmeort, &m.m_nNachreinigung, &m.m_nEntnahmegeraet, &m.m_nEntnahmeart};
        for (int i = 0; i < 4; ++i)
            *radios[i] = i == fehlt ? -1 : 0;
        m.Schreibe(v, {});
        EXPECT_EQ(m.m_strStatus, fehlt < 0 ? "1" : "0") << fehlt;
    }

    struct SFall {
        const char* material;
        int ort, nachr, geraet, art;
        const char *t34, *t36, *t39, *t42;
    } const faelle[] = {
        {"[SDM-DBDBDB-GS-0001]", 0, 0, 0, 0, "im Werk", "mit Nachreinigung", "mit Radlader", "aus Silo/-auslauf"},
        {"[SDM-DBDBDB-GSRC-0001]", 0, 1, 1, 1, "an der RC-Anlage", "ohne Nachreinigung", "Bagger", "vom Verladeband"},
        {"[SDM-DBDBDB-GS-0001]", 1, -1, -1, 2, "an der Bahnverladung", "", "", "Bandabwurf"},
        {"[SDM-DBDBDB-GS-0001]", 2, -1, -1, 3, "an der Lkw-Verladung", "", "", "Freilager (Halde)"},
        {"[SDM-DBDBDB-GS-0001]", 3, -1, -1, 4, "Gleis 4", "", "", "Greifer"},
        {"[SDM-DBDBDB-GS-0001]", -1, -1, -1, -1, "", "", "", ""},
    };
    for (const SFall& f : faelle) {
        CVersuch v = Schotter(f.material);
        CGrunddatenModell m(true);
        m.Lade(v);
        // Place 3, device 1 and method 4 print the free text typed for them; the other choices
        // print fixed texts, and -1 prints nothing.
        m.m_nEntnahmeort = f.ort;
        m.m_nNachreinigung = f.nachr;
        m.m_nEntnahmegeraet = f.geraet;
        m.m_nEntnahmeart = f.art;
        m.m_strEntnahmeortSonst = "Gleis 4";
        m.m_strEntnahmegeraetSonst = "Bagger";
        m.m_strEntnahmeartSonst = "Greifer";
        m.Schreibe(v, {});
        EXPECT_EQ(v.GetFeldTeil(1, 34), f.t34) << f.ort;
        EXPECT_EQ(v.GetFeldTeil(1, 36), f.t36);
        EXPECT_EQ(v.GetFeldTeil(1, 39), f.t39);
        EXPECT_EQ(v.GetFeldTeil(1, 42), f.t42);
        // The index is stored beside the printed text, and -1 is written as "-1", so an open
        // choice stays distinct from the first button.
        EXPECT_EQ(v.GetFeldTeil(1, 32), std::to_string(f.ort));
        // The free texts are stored whatever the choice is, even in rows whose printed text does
        // not use them.
        EXPECT_EQ(v.GetFeldTeil(1, 38), "Greifer"); // method text in 38, device text in 41
        EXPECT_EQ(v.GetFeldTeil(1, 41), "Bagger");
        EXPECT_EQ(v.GetFeldTeil(1, 45), "0"); // a new test: "nur bei Mängeln"
        // Items 12 and 23, which an ordinary test fills, must stay empty for ballast.
        for (int i : {7, 8, 12, 23, 24})
            EXPECT_EQ(v.GetFeldTeil(1, i), "") << i;
    }
}

// The defect version of a ballast test: empty (every new test) loads as "nur bei Mängeln" and is
// stored as "0"; a stored choice, "-1" (nothing chosen) included, stays as it was.
TEST(Grunddaten, SchotterMaengelversion)
{
    CFesterTag tag;
    const struct {
        const char* gespeichert;
        int nWahl;
        const char* geschrieben;
    } faelle[] = {{"", 0, "0"}, {" ", 0, "0"}, {"-1", -1, "-1"}, {"0", 0, "0"}, {"1", 1, "1"}, {"2", 2, "2"},
                  {"abc", -1, "-1"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("'") + f.gespeichert + "'");
        CVersuch v = Schotter();
        // A blank counts as empty and gives 0, but "abc" gives -1 and is then stored as "-1", so
        // damaged text is not taken for a choice.
        v.SetFeldTeil(1, 45, f.gespeichert);
        CGrunddatenModell m(true);
        m.Lade(v);
        EXPECT_EQ(m.m_nMaengelversion, f.nWahl);
        m.Schreibe(v, {});
        EXPECT_EQ(v.GetFeldTeil(1, 45), f.geschrieben);
    }
}

TEST(Grunddaten, SchotterMitBeschaedigtenItems)
{
    CFesterTag tag;
    CVersuch v = Schotter();
    // For ballast, item 1 feeds the m_bImGleis flag; an ordinary test keeps its kind there.
    v.SetFeldTeil(1, 1, "1");
    // GetTeilZahl reads such a text as 0, which would select the first button. The load must give
    // -1 instead, as it does for the out-of-range "7" and the empty item 40.
    v.SetFeldTeil(1, 32, "x"); // no number
    v.SetFeldTeil(1, 35, "7"); // no such button
    v.SetFeldTeil(1, 37, "1");
    v.SetFeldTeil(1, 40, "");
    v.SetFeldTeil(1, 45, "2");
    // Eight characters long, so the length check alone would let it through; the missing digits
    // make it fall back to today.
    v.SetFeldTeil(1, 9, "2024-03-");
    v.SetFeldTeil(1, 19, "GIBT-ES-NICHT");
    v.SetFeldTeil(1, 20, "Alter Kunde");
    CGrunddatenModell m(true);
    m.SetzeKunden(KundenMap());
    m.Lade(v);
    EXPECT_EQ(m.m_nEntnahmeort, -1);
    EXPECT_EQ(m.m_nNachreinigung, -1);
    EXPECT_EQ(m.m_nEntnahmegeraet, 1);
    EXPECT_EQ(m.m_nEntnahmeart, -1);
    EXPECT_EQ(m.m_nMaengelversion, 2);
    EXPECT_EQ(m.m_bImGleis, 1);
    EXPECT_EQ(m.m_nKunde, -1);
    EXPECT_EQ(GetDatumZeitText(m.m_datPruef, m.m_zeitPruef), "20260421");
    m.Schreibe(v, KundenMap());
    EXPECT_EQ(v.GetFeldTeil(1, 19), "GIBT-ES-NICHT"); // no selection: the customer stays
    EXPECT_EQ(v.GetFeldTeil(1, 20), "Alter Kunde");
    // The flag is compared with its loaded value, so writing without an edit reports no change.
    EXPECT_FALSE(m.GleisGeaendert());
    m.m_bImGleis = 0;
    EXPECT_TRUE(m.GleisGeaendert());
}

TEST(Grunddaten, UebernahmeDatei)
{
    CFesterTag tag;
    CVersuch v = Ordentlich("1");
    CGrunddatenModell m(false);
    m.SetzeKunden(KundenMap());
    m.Lade(v);
    m.m_strInfo1 = "B 27";
    m.m_strGeprueftDurch = "Prüfer";
    // Selecting by ID works on the list from SetzeKunden, which therefore has to be set first.
    m.WaehleKunde("K2");
    m.m_strDruckBemerkung = "eins\r\nzwei";
    m.m_strUnterschrift = "/daten/unterschriften/p.bmp";
    // Schreibe also fills m_astrUebernahme, from which UebernahmeInhalt builds the file text, so
    // it must run before both are checked.
    m.Schreibe(v, KundenMap());
    ASSERT_EQ(m.m_astrUebernahme.size(), 14u);
    // The test number forms the first line. The second holds 14 parts, each closed by the
    // separator, the last one included; the customer travels as an ID here.
    const std::string erwartet = "2026-0042\r\nB 27" + B + B + "20260421" + B + "Prüfer" + B + "20260421" + B + B + B +
                                 "K2" + B + "0" + B + B + "eins#CRLF#zwei#CRLF##CRLF##CRLF##CRLF#" + B + "Baustelle" +
                                 B + "Schicht" + B + "/daten/unterschriften/p.bmp" + B + "\r\n";
    EXPECT_EQ(m.UebernahmeInhalt(), erwartet);
    EXPECT_EQ(m.UebernahmePfad("/d", "LABOR"), "/d/tmp/LABOR_lgd.tmp");

    // read back into a new test
    CVersuch neu = Ordentlich("1");
    CGrunddatenModell n(false);
    n.SetzeKunden(KundenMap());
    n.Lade(neu);
    // Cuts out the second line without its line break. The first break is at position 9, so the
    // text starts at 11 and loses two characters at the end: size - 9 - 4.
    const std::string zeile2 = erwartet.substr(erwartet.find("\r\n") + 2, erwartet.size() - erwartet.find("\r\n") - 4);
    ASSERT_TRUE(n.LeseUebernahme(zeile2));
    EXPECT_EQ(n.m_strInfo1, "B 27");
    EXPECT_EQ(n.m_strGeprueftDurch, "Prüfer");
    EXPECT_EQ(n.KundenID(), "K2");
    // All five separators' surplus goes here, whereas DruckBemerkungZuText would keep one empty
    // line at the end.
    EXPECT_EQ(n.m_strDruckBemerkung, "eins\r\nzwei"); // trailing breaks removed
    EXPECT_EQ(n.m_strUnterschrift, "/daten/unterschriften/p.bmp");

    // damaged lines: the documented result, never more
    CGrunddatenModell k(false);
    k.Lade(neu);
    // An empty line is refused, while a line with too few parts is accepted: the missing texts
    // become empty and the missing date becomes today.
    EXPECT_FALSE(k.LeseUebernahme(""));
    EXPECT_EQ(k.m_strInfo1, "");
    ASSERT_TRUE(k.LeseUebernahme("nur ein Teil ohne Trenner"));
    EXPECT_EQ(k.m_strInfo1, "nur ein Teil ohne Trenner");
    EXPECT_EQ(k.m_strUnterschrift, "");
    EXPECT_EQ(GetDatumZeitText(k.m_datPruef, k.m_zeitPruef), "20260421");
    // The line already ends with the separator of part 14, so the added texts are parts 15 and 16
    // and must not reach the signature path.
    ASSERT_TRUE(k.LeseUebernahme(zeile2 + "zu viel" + B + "noch mehr" + B));
    EXPECT_EQ(k.m_strUnterschrift, "/daten/unterschriften/p.bmp");
}

TEST(Grunddaten, SchotterUebernahmeUndKundeNachName)
{
    CFesterTag tag;
    CVersuch v = Schotter();
    CGrunddatenModell m(true);
    m.SetzeKunden(KundenMap());
    m.Lade(v);
    m.m_nEntnahmeort = 2;
    m.m_nMaengelversion = 1;
    m.m_strInterneBemerkung = "intern";
    m.m_strDruckBemerkung = "druck";
    m.WaehleKunde("K4");
    m.Schreibe(v, KundenMap());
    ASSERT_EQ(m.m_astrUebernahme.size(), 22u);
    // A ballast file carries the customer's name, not the ID, so reading it back needs the search
    // by name.
    EXPECT_EQ(m.m_astrUebernahme[18], "Bauhof");
    EXPECT_EQ(m.UebernahmePfad("/d", "PC"), "/d/tmp/PC_GGs.tmp");
    const std::string inhalt = m.UebernahmeInhalt();
    EXPECT_EQ(inhalt.substr(0, 6), "GS-7\r\n");
    EXPECT_EQ(inhalt.substr(inhalt.size() - 3), B + "\r\n");

    // Rebuilds the second line of the file, with a separator after the last part too.
    std::string zeile;
    for (const std::string& t : m.m_astrUebernahme)
        zeile += t + B;
    CGrunddatenModell n(true);
    n.SetzeKunden(KundenMap());
    n.Lade(Schotter());
    ASSERT_TRUE(n.LeseUebernahme(zeile));
    EXPECT_EQ(n.m_nEntnahmeort, 2);
    // The open choice comes back as -1 because it was written as "-1"; an empty part would read as
    // 0.
    EXPECT_EQ(n.m_nNachreinigung, -1);
    EXPECT_EQ(n.m_nMaengelversion, 1);
    EXPECT_EQ(n.m_strInterneBemerkung, "intern");
    EXPECT_EQ(n.m_strDruckBemerkung, "druck");
    EXPECT_EQ(n.KundenID(), "K4"); // exact "Bauhof", not "Bauhof Nord"

    // by name: exact first (case ignored), then by prefix from the second entry on
    struct SFall {
        const char* name;
        const char* id;
    } const faelle[] = {{"bauhof", "K4"}, {"BAU AG", "K2"}, {"Bauh", "K4"}, {"Ba", "K4"},
                        {"Zem", "K3"},    {"Xy", ""},       {"", ""}};
    for (const SFall& f : faelle) {
        CGrunddatenModell k(true);
        k.SetzeKunden(KundenMap());
        // Sorted, the list is bau AG, Bauhof, Bauhof Nord, Zement Süd. "BAU AG" finds the first
        // entry exactly, but "Ba" is only a prefix, skips that entry and lands on Bauhof, K4.
        // Without a match nothing is selected and the ID is empty.
        k.WaehleKundeNachName(f.name);
        EXPECT_EQ(k.KundenID(), f.id) << f.name;
    }
    // empty radio parts select the first button, as the original's number parse did
    CGrunddatenModell leer(true);
    // Works without Lade or customers. Mind the difference from Lade, where an empty item 40 gives
    // -1.
    ASSERT_TRUE(leer.LeseUebernahme(B + B));
    EXPECT_EQ(leer.m_nEntnahmeort, 0);
}

TEST(Grunddaten, KundenSortiertUndTexte)
{
    CGrunddatenModell m(false);
    m.SetzeKunden(KundenMap());
    ASSERT_EQ(m.m_aKunden.size(), 4u);
    // Case is ignored: by bytes the small "b" would put this name last.
    EXPECT_EQ(m.m_aKunden[0].name, "bau AG");
    EXPECT_EQ(m.m_aKunden[1].name, "Bauhof");
    EXPECT_EQ(m.m_aKunden[2].name, "Bauhof Nord");
    // German order, not the bytes' (which put "Ärger" and "Strauß" last)
    CGrunddatenModell d(false);
    // Ä sorts with A, and ß as ss, which puts "Strauß" before "Strauz".
    d.SetzeKunden({{"1", "Zander"}, {"2", "Strauß"}, {"3", "Ärger GmbH"}, {"4", "Strauz"}, {"5", "Müller"}});
    std::vector<std::string> namen;
    for (const auto& k : d.m_aKunden)
        namen.push_back(k.name);
    EXPECT_EQ(namen, (std::vector<std::string>{"Ärger GmbH", "Müller", "Strauß", "Strauz", "Zander"}));
    m.WaehleKunde("");
    EXPECT_EQ(m.m_nKunde, -1);
    EXPECT_EQ(CGrunddatenModell::UebernahmeKnopfText("2026-0041"), "Daten übernehmen aus Prüf-Nr. 2026-0041 ...");
    m.m_strPruefNr = "7";
    EXPECT_EQ(m.Titel(), "Grunddaten    Prüf-Nr.: 7");
    // The position in this list is the number stored in item 45, so reordering the texts would
    // change the meaning of stored tests.
    EXPECT_EQ(CGrunddatenModell::MaengelversionTexte(), (std::vector<std::string>{"nur bei Mängeln", "immer", "nie"}));
}
