// Page X of railway ballast through the recording DC: without sieve data, the header's
// identification and sampling parts, the summary, the statement box with and without defect
// lines, the signature block and the undersize note; and every report text of the ballast
// and armourstone pages under an id of its own, in one pass through a stub translator.
#include "DiagrammTestHilfe.h"
#include "SeitenXYEFHilfe.h"

#include "platform/Datei.h"
#include "records/Dienste.h"
#include "records/Sprachdatei.h"
#include "records/Sprache.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace xyef;

namespace
{

// Layout of page X on the test page.
constexpr int yUeberFuss = B + 8450, yFuss = B + 6200, yFussUnten = B + 4500, yBand = B + 4420;
} // namespace

// Both halves of this test use the same record, once with part 1 of field 3 emptied, which takes
// the sieve data away. The page must then drop the sieve table with its heading and its sum line,
// but keep the header labels, the summary, the statement box and the signature block.
TEST(SeiteX, OhneSiebdatenUndReihenfolge)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    v.SetFeldTeil(3, 1, "");
    // Building an SSeite already draws the page, and the checks read the recording of that run. A
    // later change to the record therefore needs a new SSeite. Page number 1 of a ballast record
    // is X, number 2 is Y.
    SSeite s(v, 1);
    EXPECT_EQ(s.seite.Seitenbuchstabe(), 'X');
    EXPECT_TRUE(s.dc.Rec().Finde("DrawText").empty() ||
                s.dc.Rec().Finde("DrawText").size() == 1u); // only the undersize note could be one
    EXPECT_EQ(s.Text("Siebdurchgang in M.-%"), nullptr);
    EXPECT_EQ(s.Text("Summe:"), nullptr);
    for (const char* text : {"Prüf.-Nr.:", "Zusammenfassende Bewertung /", "Mängel wurden nicht festgestellt.",
                             "Bemerkung:", "Vermerk des Prüfers der DB / des externen Prüfers"})
        EXPECT_NE(s.Text(text), nullptr) << text;
    // the frame: the upper outline down to the signature block, the lower one around the box
    bool bOben = false, bUnten = false;
    // Points 0 and 2 of a five-point outline are opposite corners; the size is tested first so
    // that the index is valid. The two outlines must not touch: the upper one ends at B + 4500,
    // the lower one begins at B + 4420, 0.8 mm further down.
    for (const SAufruf* p : s.dc.Rec().Finde("Polyline")) {
        bOben |= p->punkte.size() == 5 && p->punkte[2] == CPoint(R, yFussUnten);
        bUnten |= p->punkte.size() == 5 && p->punkte[0] == CPoint(L, yBand) && p->punkte[2] == CPoint(R, B);
    }
    EXPECT_TRUE(bOben);
    EXPECT_TRUE(bUnten);
    // with sieve data: table, diagram and sample masses
    CVersuch mit = GleisschotterVersuch();
    // The counter-check: "Summe:" must be found on the unchanged record, or its absence above
    // would prove nothing, for instance after a change of the label's wording.
    SSeite m(mit, 1);
    EXPECT_NE(m.Text("Summe:"), nullptr);
    EXPECT_FALSE(m.dc.Rec().Finde("DrawText").empty());
}

// Codes 0, 1 and 2 of the kind of test are replaced by their wording, while an unknown code such
// as 7 is printed as it stands.
TEST(SeiteX, KopfPruefartUndEntnahmestelle)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char* art;
        const char* text;
    } faelle[] = {{"0", "Eigenüberwachung"},
                  {"1", "Baustellenüberw. / Lieferzust."},
                  {"2", "Baustellenüberw. / eingeb.Zust."},
                  {"7", "7"},
                  {"", ""}};
    for (const SFall& f : faelle) {
        CVersuch v = GleisschotterVersuch();
        v.SetFeldTeil(1, 1, f.art);
        SSeite s(v, 1);
        const auto werte = s.TexteBei(L + 300 + 2000, T - 100 - 1750);
        // An empty code still gives one text call at this place, with an empty text. The ASSERT
        // also keeps werte[0] from reading an empty vector.
        ASSERT_EQ(werte.size(), 1u) << f.art;
        EXPECT_EQ(werte[0]->text, f.text);
        EXPECT_EQ(werte[0]->font.lfFaceName, "Courier New");
    }
    CVersuch v = GleisschotterVersuch();
    v.SetFeldTeil(1, 36, "");
    v.SetFeldTeil(1, 39, "");
    SSeite s(v, 1);
    // Origin of the sampling part: labels start at x2, and each row is given as a distance below
    // y2. Blanked parts of the sampling place keep their separators, hence the two lone commas in
    // the expected text.
    const int x2 = L + 300, y2 = T - 3600;
    ASSERT_NE(s.Text("Strecke 4711, , , Haufwerk"), nullptr);
    EXPECT_EQ(s.Text("Strecke 4711, , , Haufwerk")->punkte[0], CPoint(x2 + 2000, y2));
    // values of the sampling part at their own distances
    struct SWert {
        int dx, dy;
        const char* text;
    } werte[] = {{2000, 350, "K. Lang"},
                 {2000, 700, "02.04.2024 07:30"},
                 {3200, 1050, "trocken"},
                 {2600, 1400, "3"},
                 {2600, 1750, "17 / 2024"}};
    // a label longer than its column ("Entnahme durch:", "Protokoll- lfd.Nr./Jahr:") pushes
    // its value to 1 mm behind it
    for (const SWert& w : werte) {
        const SAufruf* a = nullptr;
        // A short value such as "3" may occur elsewhere on the page, so only a text on this row
        // and to the right of the label's start counts.
        for (const SAufruf* t : s.Texte(w.text))
            if (t->punkte[0].y == y2 - w.dy && t->punkte[0].x > x2)
                a = t;
        ASSERT_NE(a, nullptr) << w.text;
        // The end of the label comes from its recorded width, rounded to whole units. Without a
        // label on the row it stays 0, and the nominal column decides below.
        int nLabelEnde = 0;
        for (const SAufruf* l : s.TexteBei(x2, y2 - w.dy))
            for (const STextLauf& t : l->laeufe)
                nLabelEnde = x2 + int(t.breite + 0.5);
        // For a column distance of 2000, a label 1500 wide leaves the value at x2 + 2000, while
        // one 2150 wide moves it to x2 + 2250.
        EXPECT_EQ(a->punkte[0].x, std::max(x2 + w.dx, nLabelEnde + 100)) << w.text;
    }
}

// Status 8 prints as conforming and 9 as not conforming. Another value such as 1, or a test
// missing from the status list, prints as not processed; the sixth row shows the missing case.
TEST(SeiteX, Zusammenfassung)
{
    CDiagrammUmgebung umgebung;
    auto ergebnisse = [](CVersuch& v) {
        SSeite s(v, 1);
        std::vector<std::string> r;
        // The six result rows are 340 apart, the first 80 below the upper line: row 0 lies at B +
        // 8370, row 5 at B + 6670. A "?" stands for a row with no text or with more than one, so a
        // shifted or doubled result shows up in the comparison.
        for (int k = 0; k < 6; ++k) {
            const auto a = s.TexteBei(L + 12800, yUeberFuss - 80 - 340 * k);
            r.push_back(a.size() == 1 ? a[0]->text : "?");
        }
        return r;
    };
    CVersuch v = GleisschotterVersuch();
    v.SetFeldTeil(29, 0, "[VA_SIEBL:9][VA_GS_KORNFORM:8][VA_GS_PLATTIGKEIT:9][VA_GS_REINHEIT:1][VA_GS_WASSER:8]");
    EXPECT_EQ(ergebnisse(v),
              (std::vector<std::string>{"nicht bedingungsgemäß", "bedingungsgemäß", "nicht bedingungsgemäß",
                                        "nicht bearbeitet", "bedingungsgemäß", "nicht bearbeitet"}));
    // the tolerated passing makes the grading conforming whatever its status
    v.SetFeldTeil(18, 9, "1");
    EXPECT_EQ(ergebnisse(v)[0], "bedingungsgemäß");
    // recycled ballast without water absorption and crystallisation
    CVersuch rc = GleisschotterVersuch(false);
    // The rows for the two tests that recycled ballast lacks are not left out. They keep their
    // label and their place, so the label of row 4 is still expected at its usual height.
    const auto r = ergebnisse(rc);
    EXPECT_EQ(r[4], "nicht bearbeitet");
    EXPECT_EQ(r[5], "nicht bearbeitet");
    SSeite s(rc, 1);
    ASSERT_NE(s.Text("Bestimmung der Wasseraufnahme:"), nullptr);
    EXPECT_EQ(s.Text("Bestimmung der Wasseraufnahme:")->punkte[0], CPoint(L + 6000, yUeberFuss - 80 - 340 * 4));
    const SAufruf* pTitel = s.Text("Zusammenfassende Bewertung /");
    ASSERT_NE(pTitel, nullptr);
    EXPECT_EQ(pTitel->font.lfHeight, 380);
    EXPECT_EQ(pTitel->font.lfWeight, 700);
    EXPECT_TRUE(s.HatLinie(CPoint(L, yUeberFuss), CPoint(R, yUeberFuss)));
}

// Part 45 of field 1 chooses the version: "0" prints the defect lines only if some test has status
// 9, "1" prints them whatever the status, and "-1" and the unknown "2" leave them out even with a
// 9. The three captions come and go together.
TEST(SeiteX, MaengelzeilenNachVersionUndStatus)
{
    CDiagrammUmgebung umgebung;
    struct SFall {
        const char* version;
        const char* status;
        bool bMaengel;
    } faelle[] = {{"0", "[VA_SIEBL:8][VA_GS_WASSER:9]", true},
                  {"0", "[VA_SIEBL:8][VA_GS_WASSER:8]", false},
                  {"1", "[VA_SIEBL:8]", true},
                  {"-1", "[VA_SIEBL:9][VA_GS_WASSER:9]", false},
                  // empty: the basic data's default "nur bei Mängeln", as "0"
                  {"", "[VA_SIEBL:9]", true},
                  {"", "[VA_SIEBL:8]", false},
                  {"2", "[VA_SIEBL:9]", false},
                  {"0", "", false}};
    for (const SFall& f : faelle) {
        CVersuch v = GleisschotterVersuch();
        v.SetFeldTeil(1, 45, f.version);
        v.SetFeldTeil(29, 0, f.status);
        SSeite s(v, 1);
        const std::string fall = std::string(f.version) + " " + f.status;
        EXPECT_EQ(s.Text("Mängel:") != nullptr, f.bMaengel) << fall;
        EXPECT_EQ(s.Text("Ursachen:") != nullptr, f.bMaengel) << fall;
        EXPECT_EQ(s.Text("Abhilfe:") != nullptr, f.bMaengel) << fall;
        // One of the two sentences is printed, at the same place either way, so the position check
        // below holds for both cases.
        const SAufruf* pSatz =
            s.Text(f.bMaengel ? "Mängel wurden festgestellt/abgestellt am:" : "Mängel wurden nicht festgestellt.");
        ASSERT_NE(pSatz, nullptr) << fall;
        EXPECT_EQ(pSatz->punkte[0], CPoint(L + 200, B + 2100));
        // In the Windows GDI TA_BASELINE is 24 and contains the bit of TA_BOTTOM, 8. Comparing the
        // masked value with the whole constant tells them apart; a test for non-zero would accept
        // TA_BOTTOM too.
        EXPECT_EQ(pSatz->flags & TA_BASELINE, UINT(TA_BASELINE));
        if (f.bMaengel) {
            EXPECT_EQ(s.Text("Abhilfe:")->punkte[0], CPoint(L + 300, yBand - 1400));
        }
    }
}

TEST(SeiteX, UnterschriftsblockBildOderBeschriftung)
{
    CDiagrammUmgebung umgebung;
    QTemporaryDir ordner;
    const std::string datei = PfadVerbinden(ordner.path().toStdString(), "unterschrift.bmp");
    ASSERT_TRUE(SchreibeDatei(datei, Bitmap(300, 100)));
    CVersuch v = GleisschotterVersuch();
    // The path has to be in the record before LadeUnterschrift is called. The ASSERT on m_dib then
    // makes sure that the picture branch is tested and not the one with captions.
    v.SetFeldTeil(1, 25, datei);
    v.LadeUnterschrift();
    ASSERT_FALSE(v.m_dib.IsEmpty());
    SSeite mit(v, 1);
    const auto bilder = mit.dc.Rec().Finde("ZeichneBild");
    ASSERT_EQ(bilder.size(), 1u);
    // The picture's area keeps 50 units clear of the block's lines above and below: B + 6150 under
    // yFuss at B + 6200, and B + 4550 over yFussUnten at B + 4500.
    EXPECT_EQ(bilder[0]->rect, CRect(L + 11200, B + 6150, R - 100, B + 4550));
    // the block's captions are gone, the statement box keeps its own
    EXPECT_TRUE(mit.TexteBei(R - 7200, yFussUnten + 500).empty());
    EXPECT_EQ(mit.Texte("Ort / Datum").size(), 2u);
    EXPECT_EQ(mit.Texte("Name / Unterschrift").size(), 2u);
    EXPECT_TRUE(mit.HatLinie(CPoint(R - 8400, yFuss), CPoint(R - 8400, yFussUnten)));

    CVersuch ohne = GleisschotterVersuch();
    SSeite s(ohne, 1);
    EXPECT_TRUE(s.dc.Rec().Finde("ZeichneBild").empty());
    const auto ort = s.TexteBei(R - 7200, yFussUnten + 500);
    ASSERT_EQ(ort.size(), 1u);
    EXPECT_EQ(ort[0]->text, "Ort / Datum");
    // Two of the three belong to the statement box, the third is the block's own caption, which
    // the picture replaces.
    EXPECT_EQ(s.Texte("Ort / Datum").size(), 3u);
    EXPECT_TRUE(s.HatLinie(CPoint(R - 5900, yFussUnten + 500), CPoint(R - 100, yFussUnten + 500)));
}

TEST(SeiteX, UnterkornHinweisBleibtImRahmen)
{
    CDiagrammUmgebung umgebung;
    const std::string satz = "** Der Unterkorn (GS) Anteil ist >= 0,5 M.-%. Die Probe ist zusätzlich abzuschlämmen "
                             "und nach Abschnitt 5.1.4 der DBS 918 061 zu bewerten.";
    for (const char* wert : {"1", "0", ""}) {
        CVersuch v = GleisschotterVersuch();
        v.SetFeldTeil(18, 10, wert);
        SSeite s(v, 1);
        const SAufruf* pHinweis = nullptr;
        for (const SAufruf* a : s.dc.Rec().Finde("DrawText"))
            if (a->text == satz)
                pHinweis = a;
        // The comparison goes through std::string because == on two const char* would compare
        // addresses, not characters.
        EXPECT_EQ(pHinweis != nullptr, std::string(wert) == "1") << wert;
        if (pHinweis) {
            // The text is broken at the width of this rectangle, whose right edge lies 1 mm inside
            // the frame. The flags are compared as a whole, so an extra one would fail as well.
            EXPECT_EQ(pHinweis->rect, CRect(L + 300, B + 8950, R - 100, B + 5950));
            EXPECT_EQ(pHinweis->flags, UINT(DT_WORDBREAK | DT_NOPREFIX));
        }
    }
}

TEST(SeiteX, JederTextMitEigenerId)
{
    // A stub translator marks every translated text; a language file keeps one text per id, so
    // two texts sharing an id would print the first one's translation for the second.
    CDiagrammUmgebung umgebung;
    QTemporaryDir ordner;
    SetzeProgrammOrdner(ordner.path().toStdString());
    // The stub puts the text it was given in angle brackets, so the recording shows which part of
    // a printed text was translated and which was added afterwards.
    SetzeUebersetzer([](const std::string& text, const std::string&) { return "<" + text + ">"; });
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner.path().toStdString(), "ZelvoLang-en.txt"),
                              "#Qm7-Manager Language-File: en\r\n\r\n[MsgString]\r\n"));
    g_szSprachcode = "en";
    g_bPrintGerman = false;
    std::vector<std::string> texte;
    auto sammle = [&texte](CVersuch& v, int nSeite) {
        SSeite s(v, nSeite);
        // The page and its recording end with this lambda, so the texts are copied out.
        for (const SAufruf& a : s.dc.Rec().m_aAufrufe)
            if (a.op == "TextOut" || a.op == "DrawText")
                texte.push_back(a.text);
    };
    CVersuch neu = GleisschotterVersuch(true), rc = GleisschotterVersuch(false);
    // Version "1" prints the defect lines without regard to the status; their captions would
    // otherwise depend on the record's results.
    neu.SetFeldTeil(1, 45, "1");
    sammle(neu, 1);
    sammle(neu, 2);
    sammle(rc, 2);
    CVersuch masse = WBSMassenVersuch(), sieb = WBSSiebVersuch();
    sammle(masse, 1);
    sammle(sieb, 1);
    sammle(sieb, 2);
    // These settings are global and would mark the texts of later tests in the same process, so
    // they are put back before the checks.
    g_szSprachcode.clear();
    SetzeUebersetzer({});
    SetzeProgrammOrdner("");

    auto gedruckt = [&texte](const std::string& t) { return std::find(texte.begin(), texte.end(), t) != texte.end(); };
    // In "<Ist> [%]" the unit lies outside the brackets and is added after translation, while
    // "<Sieb [mm]>" is translated as a whole.
    for (const char* t : {"<Zusammenfassende Bewertung />",
                          "<Ergebnisse>",
                          "<Mängel:>",
                          "<Ursachen:>",
                          "<Abhilfe:>",
                          "<Mängel wurden festgestellt/abgestellt am:>",
                          "<Ort / Datum>",
                          "<Name / Unterschrift>",
                          "<Vermerk des Prüfers der DB / des externen Prüfers>",
                          "<Kristallisation>",
                          "<Ist>",
                          "<Ist> [%]",
                          "<Soll> [%]",
                          "<erfüllt?>",
                          "<Sieb [mm]>",
                          "<Tabelle der Steinform>",
                          "<Anz. gültige>",
                          "<Kategorie>",
                          "<Kategorie:>",
                          "<Reinheit/Gesteinsbeschaffenheit>",
                          "<Bestimmung der Kornformkennzahl>",
                          "<Umweltverträglichkeit>",
                          "<Massenverteilung gemäß  Kategorie:>",
                          "<Siebfraktion>"})
        EXPECT_TRUE(gedruckt(t)) << t;
    // no translated text came from an id that carries another German text
    std::map<std::string, int> n;
    // With a shared id the first text would be printed in place of the second: "<Kategorie>" would
    // count 2 and "<Anz. gültige>" would be missing. A text never printed counts 0, since the map
    // creates absent entries with 0.
    for (const std::string& t : texte)
        ++n[t];
    EXPECT_EQ(n["<Zusammenfassende Bewertung />"], 1);
    EXPECT_EQ(n["<Ergebnisse>"], 1);
    EXPECT_EQ(n["<Ort / Datum>"], 3); // the statement box twice, the signature block once
    EXPECT_EQ(n["<Name / Unterschrift>"], 3);
    EXPECT_EQ(n["<Kategorie>"], 1);  // the shape box; "Anz. gültige" has its own
    EXPECT_EQ(n["<Kategorie:>"], 1); // page E; page F's title has its own
}

// The whole page X and page Y of the fully filled record, pinned; ZELVO_FIXTURES_NEU=1
// writes the fixtures anew after a deliberate change.
TEST(SeiteX, SeitenXUndYGegenFixture)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = GleisschotterVersuch();
    // These two settings add the defect lines and the undersize note, so the fixture covers them
    // too.
    v.SetFeldTeil(1, 45, "1");
    v.SetFeldTeil(18, 10, "1");
    for (int n : {1, 2}) {
        SSeite s(v, n);
        const std::string name = n == 1 ? "seite_x.txt" : "seite_y.txt";
        const std::string pfad = std::string(ZELVO_FIXTURES) + "/reports/" + name;
        // Setting the variable is enough, whatever its value. Such a run writes both files and
        // compares nothing, so it says nothing about the pages being right.
        if (qEnvironmentVariableIsSet("ZELVO_FIXTURES_NEU")) {
            ASSERT_TRUE(SchreibeDatei(pfad, s.dc.Rec().Protokoll()));
            continue;
        }
        std::string soll;
        ASSERT_TRUE(LeseDatei(pfad, soll)) << pfad;
        EXPECT_EQ(s.dc.Rec().Protokoll(), soll) << name;
    }
}

TEST(SeiteX, KurzeFelderDruckenWasDaIst)
{
    CDiagrammUmgebung umgebung;
    // Fields 1 and 3 end after two parts and most others are not set at all; a part beyond the end
    // must print as empty. The material id in field 5 is enough to get page X.
    CVersuch v;
    v.SetFeldDirekt(1, "GS-9|1");
    v.SetFeldDirekt(3, "|100.0");
    v.SetFeldDirekt(5, "SDM;;GS;;;;;;[SDM-DBDBDB-GSRC-0002];");
    SSeite s(v, 1);
    EXPECT_EQ(s.seite.Seitenbuchstabe(), 'X');
    EXPECT_EQ(s.TextAn(L + 2300, T - 1850), "Baustellenüberw. / Lieferzust.");
    // Four empty parts of the sampling place leave their three separators, and an empty number and
    // year leave the slash between them.
    EXPECT_NE(s.Text(", , , "), nullptr);
    EXPECT_NE(s.Text(" / "), nullptr);
    // Without a status list none of the six tests counts as processed, and with no status 9 the
    // statement falls back to the sentence without defects.
    EXPECT_EQ(s.Texte("nicht bearbeitet").size(), 6u);
    EXPECT_NE(s.Text("Mängel wurden nicht festgestellt."), nullptr);
}
