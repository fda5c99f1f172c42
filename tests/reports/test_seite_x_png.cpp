// The railway-ballast pages X and Y and the armourstone pages E and F as a lab prints them, at
// 254 dpi (one pixel is 0.1 mm), written to testausgabe/ to be looked at: the example data
// folder's new and recycled ballast and its armourstone record, and small records of both
// armourstone kinds and of a ballast record with every test filled in.
#include "DiagrammTestHilfe.h"
#include "PdfText.h"
#include "SeitenXYEFHilfe.h"

#include "platform/zeichnen/CDCPainter.h"
#include "records/Datenbank.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Every page of the record as seite_<name>_<letter>.png; returns the letters.
std::string SchreibeSeiten(CVersuch& v, const std::string& name)
{
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    std::string buchstaben;
    for (auto& s : seiten) {
        const QImage bild = SeitenBild254(*s);
        const char c = s->Seitenbuchstabe();
        buchstaben += c;
        EXPECT_TRUE(bild.save(TestAusgabe("seite_" + name + "_" + std::string(1, char(std::tolower(c))) + ".png")));
        // something beyond the frame and the furniture was drawn
        int nTinte = 0;
        for (int y = 600; y < 2300; y += 2)
            for (int x = 200; x < 1950; x += 2)
                nTinte += qGray(bild.pixel(x, y)) < 128;
        EXPECT_GT(nTinte, 2000) << name << " " << c;
    }
    return buchstaben;
}
} // namespace

TEST(SeitenXYEFPng, BeispielDaten)
{
    CDiagrammUmgebung umgebung;
    umgebung.app.m_einstellungen.m_strDatenpfad = ZELVO_SOURCE_DIR "/data";
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    int nGS = 0, nWBS = 0;
    for (CVersuch* p : versuche) {
        const std::string nr = p->GetFeldTeil(1, 0);
        if (p->IstGleisschotter()) {
            EXPECT_EQ(SchreibeSeiten(*p, "beispiel_" + nr), "XY");
            ++nGS;
        } else if (p->GetStatusliste().find("[VA_WBS:") != std::string::npos) {
            // (the particle density of an armourstone test on page A before its pages)
            EXPECT_EQ(SchreibeSeiten(*p, "beispiel_" + nr), "AEF");
            ++nWBS;
        }
    }
    EXPECT_EQ(nGS, 2);
    EXPECT_EQ(nWBS, 2); // by size and by mass
    for (CVersuch* p : versuche)
        delete p;
}

TEST(SeitenXYEFPng, Fixturen)
{
    CDiagrammUmgebung umgebung;
    CVersuch neu = xyef::GleisschotterVersuch(true), rc = xyef::GleisschotterVersuch(false);
    neu.SetFeldTeil(18, 9, "1");
    neu.SetFeldTeil(18, 10, "1");
    EXPECT_EQ(SchreibeSeiten(neu, "gs_neu"), "XY");
    EXPECT_EQ(SchreibeSeiten(rc, "gs_rc"), "XY");
    CVersuch masse = xyef::WBSMassenVersuch(), sieb = xyef::WBSSiebVersuch();
    EXPECT_EQ(SchreibeSeiten(masse, "wbs_masse"), "EF");
    EXPECT_EQ(SchreibeSeiten(sieb, "wbs_sieb"), "EF");
}

// Ballast washed before sieving, as printed: the sample-mass labels beside the grading table
// leave the strip right of the table's border blank, and their values stay inside the frame.
TEST(SeitenXYEFPng, AuswaschLabelsNebenDerSiebtabelle)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::GleisschotterVersuch(true);
    xyef::SSeite s(v);
    const SAufruf* pLabel = s.Text("getr. Probe M2 nach dem Auswaschen [g]:");
    const SAufruf* pWert = s.Text("48552.7");
    ASSERT_TRUE(pLabel && pWert);
    EXPECT_LT(pWert->punkte[0].x, xyef::R);
    // the grading table's right border: the rightmost vertical line left of the labels
    const int y = pLabel->punkte[0].y;
    int rand = 0;
    for (const SAufruf* a : s.dc.Rec().Finde("LineTo")) {
        const CPoint p = a->punkte[0], q = a->punkte[1];
        if (p.x == q.x && p.x < pLabel->punkte[0].x && std::min(p.y, q.y) <= y - 310 && std::max(p.y, q.y) >= y)
            rand = std::max(rand, p.x);
    }
    ASSERT_GT(rand, 10000);
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    ASSERT_FALSE(seiten.empty());
    const QImage bild = SeitenBild254(*seiten[0]);
    int nTinte = 0; // one pixel is ten logical units
    for (int py = -y / 10 - 32; py < -y / 10 + 32; ++py) // both label rows
        for (int px = rand / 10 + 3; px < rand / 10 + 20; ++px)
            nTinte += qGray(bild.pixel(px, py)) < 128;
    EXPECT_EQ(nTinte, 0);
}

// Pages X and Y into a PDF writer: a few words read back at their millimetre positions.
TEST(SeitenXYEFPdf, TexteAnIhrenPlaetzen)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::GleisschotterVersuch();
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten);
    ASSERT_EQ(seiten.size(), 2u);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/gleisschotter.pdf";
    {
        QPdfWriter writer(datei);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(1200);
        CQtDC dc(&writer);
        dc.SetMapMode(MM_HIMETRIC);
        seiten[0]->Drucken(&dc, xyef::L, xyef::T, xyef::R, xyef::B);
        writer.newPage();
        seiten[1]->Drucken(&dc, xyef::L, xyef::T, xyef::R, xyef::B);
    }
    const auto pdf = pdftest::LeseWoerter(datei);
    ASSERT_EQ(pdf.size(), 2u);
    struct SFall {
        size_t nSeite;
        const char* text;
        double x0, y0; // mm from the paper's top-left corner (y: top of the word box)
    } faelle[] = {
        {0, "Siebfraktion", 0, 145.5},                   // grading table, heading 50 below T - 13700
        {0, "Zusammenfassende", 19.0, 198.5},            // summary at L + 200, B + 8450
        {0, "Kenntnis-", 19.0, 238.8},                   // statement box at L + 200, B + 4420
        {1, "Reinheit/Gesteinsbeschaffenheit", 22.0, 0}, // purity block at L + 500
    };
    for (const SFall& f : faelle) {
        const pdftest::SWort* w = pdftest::Finde(pdf[f.nSeite], f.text);
        ASSERT_NE(w, nullptr) << f.text;
        if (f.x0 > 0) {
            EXPECT_NEAR(w->x0, f.x0, 1.0) << f.text;
        }
        if (f.y0 > 0) {
            EXPECT_NEAR(w->y0, f.y0, 1.0) << f.text;
        }
    }
    // new ballast: water absorption, no environmental block
    EXPECT_NE(pdftest::Finde(pdf[1], "Mittelwert:"), nullptr);
    EXPECT_EQ(pdftest::Finde(pdf[1], "Organoleptische"), nullptr);
}
