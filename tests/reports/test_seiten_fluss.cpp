// Pages that hold what a lab types: the example and the hard records printed to a PDF file
// sheet by sheet, read back word by word. No two text lines overlap, no word comes within
// 4 mm of the paper's edge, and the sheets continue as they count ("Seite i von n").
#include "PdfText.h"
#include "SeitenFlussHilfe.h"
#include "TintenHilfe.h"

#include "records/Datenbank.h"
#include "records/Einstellungen.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
CRect A4Bereich()
{
    CRect r;
    Einstellungen().BerechneDruckbereich(
        DruckerMasse(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()), true), r);
    return r;
}

// Every sheet's ink, lines and frame included, at least 4 mm inside the sheet (drawn at two
// pixels per millimetre, so 4 mm are 8 pixels).
void PruefeTinte(const std::string& name, std::vector<std::unique_ptr<CDruckSeite>>& seiten, const CRect& r)
{
    for (size_t i = 0; i < seiten.size(); ++i) {
        const QImage bild = Blatt(*seiten[i], r, 210, 297, 2);
        const QRect tinte = Tintenkasten(bild);
        const std::string was = name + " sheet " + std::to_string(i + 1);
        ASSERT_FALSE(tinte.isNull()) << was;
        EXPECT_GE(std::min(tinte.left(), tinte.top()), 8) << was;
        EXPECT_LT(tinte.right(), bild.width() - 8) << was;
        EXPECT_LT(tinte.bottom(), bild.height() - 8) << was;
    }
}

// Every sheet of the record into one PDF file, as the print flow does; the words per sheet.
// With ZELVO_BILDER set to a folder the file is kept there under the given name.
std::vector<pdftest::SSeite> DruckeAlle(CVersuch& v, const std::string& name)
{
    const CRect r = A4Bereich();
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, r);
    if (seiten.empty())
        return {};
    PruefeTinte(name, seiten, r);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/s.pdf";
    {
        QPdfWriter writer(datei);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        DruckeSeitenAuf(writer, seiten, r);
    }
    if (const char* bilder = std::getenv("ZELVO_BILDER")) {
        QDir().mkpath(QString::fromLocal8Bit(bilder));
        QFile::copy(datei, QString::fromLocal8Bit(bilder) + "/fluss_" + QString::fromStdString(name) + ".pdf");
    }
    return pdftest::LeseWoerter(datei);
}

// The first pair of words whose boxes share a patch of at least 0.8 mm square, or "". Lines
// closer than their font's cell (two-line rotated headings, closed-up table rows) share a
// strip of their cells without their letters touching; a word printed over another shares
// much more.
std::string Ueberlappung(const pdftest::SSeite& s)
{
    for (size_t i = 0; i < s.size(); ++i)
        for (size_t j = i + 1; j < s.size(); ++j) {
            const pdftest::SWort &a = s[i], &b = s[j];
            const double dx = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const double dy = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
            if (dx > 0.8 && dy > 0.8)
                return "\"" + a.text + "\" over \"" + b.text + "\"";
        }
    return {};
}

// Checks every sheet: no overlap, 4 mm from the edge, "Seite i von n" right on every sheet.
void PruefeBlaetter(const std::string& name, const std::vector<pdftest::SSeite>& seiten)
{
    for (size_t i = 0; i < seiten.size(); ++i) {
        const pdftest::SSeite& s = seiten[i];
        const std::string was = name + " sheet " + std::to_string(i + 1);
        EXPECT_EQ(Ueberlappung(s), "") << was;
        for (const pdftest::SWort& w : s) {
            EXPECT_GE(std::min(w.x0, w.y0), 4.0) << was << " " << w.text;
            EXPECT_LE(w.x1, 210.0 - 4.0) << was << " " << w.text;
            EXPECT_LE(w.y1, 297.0 - 4.0) << was << " " << w.text;
        }
        if (seiten.size() > 1) {
            const std::string zahl = "Seite " + std::to_string(i + 1) + " von " + std::to_string(seiten.size());
            EXPECT_NE(pdftest::Text(s).find(zahl), std::string::npos) << was;
        }
    }
}
} // namespace

// The example's records one by one (by their place in data.db).
class SeitenFlussBeispiel : public ::testing::TestWithParam<int>
{
};

TEST_P(SeitenFlussBeispiel, OhneUeberlappung)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    std::vector<CVersuch*> beispiel;
    LadeDatenbank(beispiel, ZELVO_SOURCE_DIR "/data");
    if (size_t(GetParam()) < beispiel.size()) {
        CVersuch& v = *beispiel[size_t(GetParam())];
        PruefeBlaetter(v.GetFeldTeil(1, 0), DruckeAlle(v, v.GetFeldTeil(1, 0)));
    }
    for (CVersuch* v : beispiel)
        delete v;
}

INSTANTIATE_TEST_SUITE_P(Beispiel, SeitenFlussBeispiel, ::testing::Range(0, 12));

class SeitenFlussHart : public ::testing::TestWithParam<int>
{
};

TEST_P(SeitenFlussHart, OhneUeberlappung)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    std::vector<fluss::SHart> harte = fluss::HarteVersuche();
    ASSERT_LT(size_t(GetParam()), harte.size());
    fluss::SHart& h = harte[size_t(GetParam())];
    const auto seiten = DruckeAlle(h.v, h.name);
    if (h.name == "keine") {
        EXPECT_TRUE(seiten.empty());
        return;
    }
    ASSERT_FALSE(seiten.empty()) << h.name;
    PruefeBlaetter(h.name, seiten);
}

INSTANTIATE_TEST_SUITE_P(Hart, SeitenFlussHart, ::testing::Range(0, fluss::ANZ_HART));

// Names of 150 characters with umlauts (operator, plant, customer, material): the header sets
// a text too long for its box smaller and then cuts it, so nothing overruns the value column
// or the title box, on every sheet of the flow.
TEST(SeitenFluss, LangeNamenInIhrenKaesten)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    fluss::HoherKopf(v);
    fluss::LangeNamen(v);
    PruefeBlaetter("lange_namen", DruckeAlle(v, "lange_namen"));
}
