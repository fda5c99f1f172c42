// Page A of the example data folder's first record as a lab prints it, at 254 dpi (one
// pixel is 0.1 mm), written to testausgabe/ to be looked at.
#include "DiagrammTestHilfe.h"
#include "PdfText.h"
#include "test_seite_bcd_hilfe.h"

#include "platform/zeichnen/CDCPainter.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "reports/DruckSeite.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DruckseitePng, SeiteADesBeispiels)
{
    CDiagrammUmgebung umgebung;
    umgebung.app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    ASSERT_FALSE(versuche.empty());
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(*versuche.front(), seiten);
    ASSERT_FALSE(seiten.empty());
    EXPECT_EQ(seiten.front()->Seitenbuchstabe(), 'A');

    const QImage bild = SeitenBild254(*seiten.front());
    EXPECT_TRUE(bild.save(TestAusgabe("seite_a_254dpi.png")));
    // the version text reads upward from the page's bottom-left corner, its ink left of L
    // (pixel 170); right of L only the frame
    auto tinte = [&bild](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 2740; y < 2830; ++y)
                n += qGray(bild.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(tinte(140, 169), 50);
    EXPECT_EQ(tinte(173, 200), 0);
    seiten.clear();
    for (CVersuch* p : versuche)
        delete p;
}

// Page A into a PDF writer: a few texts read back at their millimetre positions.
TEST(DruckseitePdf, TexteAnIhrenPlaetzen)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(*versuche.front(), seiten);
    ASSERT_FALSE(seiten.empty());
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/seite_a.pdf";
    bcd::DruckePdf(*seiten.front(), datei);
    seiten.clear();
    for (CVersuch* p : versuche)
        delete p;

    const auto pdfSeiten = pdftest::LeseWoerter(datei);
    ASSERT_EQ(pdfSeiten.size(), 1u);
    const pdftest::SSeite& s = pdfSeiten[0];
    struct SFall {
        const char* text;
        double x0, y0; // mm from the paper's top-left corner (y: top of the word box)
    } faelle[] = {
        {"Prüf.-Nr.:", 20.0, 9.0},      // header at L + 300, T - 100
        {"100-12-2024-017", 40.0, 9.0}, // its value 2000 further right
        {"Siebgröße", 20.0 + 1.5, 0},   // grading table, first column
        {"Bemerkung:", 19.0, 0},        // the remark box at L + 200
        {"Material", 19.0, 0},          // the second remark line
    };
    for (const SFall& f : faelle) {
        const pdftest::SWort* w = pdftest::Finde(s, f.text);
        ASSERT_NE(w, nullptr) << f.text;
        EXPECT_NEAR(w->x0, f.x0, 1.0) << f.text;
        if (f.y0 > 0) {
            EXPECT_NEAR(w->y0, f.y0, 1.0) << f.text;
        }
    }
    // the title centred in the title box (R - 4500 = 155 mm)
    const pdftest::SWort* pTitel = pdftest::Finde(s, "KORNSUMMENLINIE");
    ASSERT_NE(pTitel, nullptr);
    EXPECT_NEAR((pTitel->x0 + pTitel->x1) / 2, 155.0, 1.0);
    // "Datum / Unterschrift" stands on its line above the bottom edge (B + 300 = 280 mm)
    const pdftest::SWort* pDatum = pdftest::Finde(s, "Datum");
    ASSERT_NE(pDatum, nullptr);
    EXPECT_NEAR(pDatum->y1, 280.0, 1.0);
}
