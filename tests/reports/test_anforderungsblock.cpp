// Page A's requirement block with what no lab types but a damaged or imported record holds:
// numbers of twelve digits and negative ones in every cell, categories and codes of any
// length, organic notes of thousands of characters with and without blanks. Every text stays
// in its column and on the sheet; a block that continues fills each sheet before the next.
#include "SeitenFlussHilfe.h"
#include "TextBoxen.h"
#include "test_seite_bcd_hilfe.h"

#include "records/Einstellungen.h"
#include "records/StrHelfer.h"

#include <QPageLayout>
#include <gtest/gtest.h>

namespace
{
using namespace boxen;

// A requirement row from its six cells.
std::string Zeile(const std::string& label, const std::string& sieb, const std::string& ist, const std::string& soll,
                  const std::string& code, const std::string& kategorie)
{
    return label + "@" + sieb + "@" + ist + "@" + soll + "@" + code + "@" + kategorie;
}

const std::vector<std::string> kZahlen = {"123456789012", "-12345678901", "-0.5", "99999.999"};

// Every requirement cell of the fixture's rows (sieve rows and further rows) with twelve-digit
// and negative numbers, operators before them, codes and categories far too long.
CVersuch ZahlenUeberall(bool bFeld8)
{
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    if (bFeld8)
        v.SetFeldTeil(3, 0, "1");
    std::string gruppen;
    for (size_t i = 0; i < 8; ++i) {
        const std::string& z = kZahlen[i % kZahlen.size()];
        const std::string& w = kZahlen[(i + 1) % kZahlen.size()];
        gruppen += "{" +
                   Zeile(z, w, z, (i % 2 ? "<= " : ">= ") + w, i % 3 ? "1a" : z,
                         i % 2 ? "G<t>C<n>" + z + "/" + w : "Kategorie_ohne_Leerzeichen_" + z + w) +
                   "}";
    }
    v.SetFeldTeil(4, 0, gruppen);
    v.SetFeldTeil(4, 1, "{" + Zeile("Fließkoeffizient " + kZahlen[0], "", kZahlen[1], kZahlen[0], "2", "") + "}");
    v.SetFeldTeil(17, 3, Zeile("Wassergehalt [M.-%]:", "", kZahlen[0], "<= " + kZahlen[1], "1", kZahlen[0]));
    v.SetFeldTeil(26, 21, kZahlen[1]);
    v.SetFeldTeil(13, 8, Zeile("Frost-Tausalz", "", kZahlen[1], "< " + kZahlen[0], "2", "F<t>EC" + kZahlen[0]));
    return v;
}

// Each sheet's texts: no two on each other, each inside the frame; the words drawn.
void PruefeBlaetter(const std::string& name, CVersuch& v, std::string* pAlles = nullptr)
{
    const CRect r = PdfBereich();
    const CRect rLayout = CDruckSeite::LayoutBereich(r);
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, r);
    ASSERT_FALSE(seiten.empty()) << name;
    for (size_t i = 0; i < seiten.size(); ++i) {
        const std::string was = name + " sheet " + std::to_string(i + 1);
        CRecorderDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
        std::vector<SBox> texte, striche;
        Marken(dc.Rec(), texte, striche);
        for (size_t a = 0; a < texte.size(); ++a) {
            const SBox& t = texte[a];
            if (t.was == ProgrammVersion() || t.was == FusszeilenText())
                continue; // the program's stamps along the frame (their own test)
            // the frame in device pixels: x from the left, y down from the top
            EXPECT_GE(t.x0, rLayout.left) << was << " " << t.was.substr(0, 80);
            EXPECT_LE(t.x1, rLayout.right) << was << " " << t.was.substr(0, 80);
            EXPECT_GE(t.y0, -rLayout.top) << was << " " << t.was.substr(0, 80);
            EXPECT_LE(t.y1, -rLayout.bottom) << was << " " << t.was.substr(0, 80);
            for (size_t b = a + 1; b < texte.size(); ++b) {
                const SBox& u = texte[b];
                const double dx = std::min(t.x1, u.x1) - std::max(t.x0, u.x0);
                const double dy = std::min(t.y1, u.y1) - std::max(t.y0, u.y0);
                EXPECT_FALSE(dx > 80 && dy > 80)
                    << was << ": \"" << t.was.substr(0, 60) << "\" over \"" << u.was.substr(0, 60) << "\" "
                    << t.x0 << "," << t.y0 << "-" << t.x1 << "," << t.y1 << " / " << u.x0 << "," << u.y0 << "-" << u.x1
                    << "," << u.y1;
            }
            if (pAlles)
                *pAlles += t.was + "\n";
        }
    }
}
} // namespace

// Twelve-digit and negative numbers in every cell of the rows: each number stays in its
// column, set smaller and then "###" (it ran over "Ist" and the required value), codes and
// categories too long for their column end with "…" before the banner; nothing leaves the
// frame, in both places the block starts.
TEST(Anforderungsblock, ZahlenInJederZelle)
{
    CDiagrammUmgebung umgebung;
    for (bool bFeld8 : {false, true}) {
        CVersuch v = ZahlenUeberall(bFeld8);
        std::string alles;
        PruefeBlaetter(bFeld8 ? "zahlen_feld8" : "zahlen", v, &alles);
        EXPECT_NE(alles.find("###"), std::string::npos);
        EXPECT_NE(alles.find("\x85"), std::string::npos);
    }
}

// Organic notes (field 19 items 2 and 3) of 2,000 to 10,000 characters, with blanks and
// without: they wrap in their column up to the block's right end and end with "…" after
// their lines; the block and the grading table stay where they stand (a note of 2,300
// characters moved them thousands of points off the sheet). So do the other texts page A
// prints, each of that length.
TEST(Anforderungsblock, LangeTexteBleibenAufDemBlatt)
{
    CDiagrammUmgebung umgebung;
    for (size_t n : {2000u, 2300u, 10000u})
        for (bool bBlanks : {true, false}) {
            const std::string text = bBlanks ? fluss::Wiederholt("Färbung heller als Vergleichslösung ", n)
                                             : fluss::Wiederholt("Färbung_heller_als_Vergleichslösung_", n);
            const std::string name = "organisch" + std::to_string(n) + (bBlanks ? "" : "_ohne_blanks");
            CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
            v.SetFeldTeil(19, 2, text);
            v.SetFeldTeil(19, 3, text);
            std::string alles;
            PruefeBlaetter(name, v, &alles);
            EXPECT_NE(alles.find("Färbung"), std::string::npos) << name;
            EXPECT_NE(alles.find("\x85"), std::string::npos) << name;

            // every other field page A prints at that length
            CVersuch w = bcd::LadeFixture("ueberlauf_anforderungen.txt");
            for (int i : {0, 7, 8, 10, 12, 13, 14, 17, 18, 20, 23, 24})
                w.SetFeldTeil(1, i, text);
            w.SetFeldTeil(18, 0, text);
            w.SetFeldTeil(30, 5, text);
            w.SetFeldTeil(3, 32, "d@" + text + "@" + text + "@16@U @" + text);
            w.SetFeldTeil(3, 33, text);
            w.SetFeldTeil(3, 11, text);
            w.SetFeldTeil(3, 13, text);
            w.SetFeldTeil(3, 14, text);
            w.SetFeldTeil(4, 0, "{" + Zeile(text, text, text, "<= " + text, text, text) + "}" + v.GetFeldTeil(4, 0));
            w.SetFeldTeil(19, 2, text);
            PruefeBlaetter(name + "_alle_felder", w);
        }
}

// A block that continues beside the grading table's continuation: the rows go on there
// before a sheet of their own is begun (three sheets where two do before).
TEST(Anforderungsblock, FortsetzungFuelltJedesBlatt)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    fluss::HoherKopf(v);
    fluss::LangeVorschrift(v, 12);
    fluss::VieleSiebe(v, 44);
    std::string gruppen;
    for (int i = 0; i < 40; ++i)
        gruppen += "{" + Zeile("Anf-" + std::to_string(i), std::to_string(i), "1.5", "<= 5", "2", "") + "}";
    v.SetFeldTeil(4, 0, v.GetFeldTeil(4, 0) + gruppen);
    const std::vector<CDruckSeite::SBlatt> blaetter = CDruckSeite::Blaetter(v, PdfBereich());
    ASSERT_EQ(blaetter.size(), 2u);
    // the second sheet carries the table's rest and the block's rest beside it
    EXPECT_GT(blaetter[1].nVon, 0);
    EXPECT_FALSE(blaetter[1].bNurAnforderungen);
    EXPECT_GT(blaetter[1].nAnfVon, 0);
    EXPECT_EQ(blaetter[1].nAnfBis, -1);
    std::string alles;
    PruefeBlaetter("fortsetzung", v, &alles);
    for (const char* label : {"Anf-0", "Anf-39", "Magnesiumsulfat", "Stoffe organ. Urspr.:"})
        EXPECT_NE(alles.find(std::string(label) + "\n"), std::string::npos) << label;
}
