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
#include <map>
#include <set>

namespace
{
// The paper and the printer's unprintable edge on every side (0 for a PDF file).
struct SPapier {
    QPageSize::PageSizeId id = QPageSize::A4;
    int nRand = 0; // 0.01 mm
};

CRect Bereich(const SPapier& papier)
{
    SDruckerMasse m = DruckerMasse(QPageLayout(QPageSize(papier.id), QPageLayout::Portrait, QMarginsF()), true);
    m.nMinLinks = m.nMinOben = m.nMinRechts = m.nMinUnten = papier.nRand;
    CRect r;
    Einstellungen().BerechneDruckbereich(m, r);
    return r;
}

// Every sheet's ink, lines and frame included, at least 4 mm inside the sheet and inside the
// printer's edge (drawn at two pixels per millimetre, so 4 mm are 8 pixels).
void PruefeTinte(const std::string& name, std::vector<std::unique_ptr<CDruckSeite>>& seiten, const CRect& r,
                 const SPapier& papier)
{
    const QSizeF mm = QPageSize(papier.id).size(QPageSize::Millimeter);
    // the frame stands on the edge of the printer's area: its pen and smoothing take a pixel
    // on the left and top, the rounding of the area's far edges two more on the right and bottom
    const int nRand = std::max(8, papier.nRand * 2 / 100 - 1);
    const int nRandFern = std::max(8, papier.nRand * 2 / 100 - 3);
    for (size_t i = 0; i < seiten.size(); ++i) {
        const QImage bild = Blatt(*seiten[i], r, mm.width(), mm.height(), 2);
        const QRect tinte = Tintenkasten(bild);
        const std::string was = name + " sheet " + std::to_string(i + 1);
        ASSERT_FALSE(tinte.isNull()) << was;
        EXPECT_GE(std::min(tinte.left(), tinte.top()), nRand) << was;
        EXPECT_LT(tinte.right(), bild.width() - nRandFern) << was;
        EXPECT_LT(tinte.bottom(), bild.height() - nRandFern) << was;
    }
}

// Every sheet of the record into one PDF file, as the print flow does; the words per sheet.
// With ZELVO_BILDER set to a folder the file is kept there under the given name.
std::vector<pdftest::SSeite> DruckeAlle(CVersuch& v, const std::string& name, const SPapier& papier = {})
{
    const CRect r = Bereich(papier);
    // the next record starts from a PDF file's area again
    struct SZurueck {
        ~SZurueck() { Bereich({}); }
    } zurueck;
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, r);
    if (seiten.empty())
        return {};
    PruefeTinte(name, seiten, r, papier);
    QTemporaryDir ordner;
    const QString datei = ordner.path() + "/s.pdf";
    {
        QPdfWriter writer(datei);
        writer.setPageSize(QPageSize(papier.id));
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

// The height of an upright word set at 6 pt as pdftotext boxes it (less than the em: 0.91
// em for the serif face, 0.79 em for the fixed-pitch one).
constexpr double kHoehe6pt = 6 * 25.4 / 72 * 0.79;

// Checks every sheet: no overlap, 4 mm from the edge, no upright word below 6 pt, "Seite i
// von n" right on every sheet.
void PruefeBlaetter(const std::string& name, const std::vector<pdftest::SSeite>& seiten, const SPapier& papier = {})
{
    const QSizeF mm = QPageSize(papier.id).size(QPageSize::Millimeter);
    for (size_t i = 0; i < seiten.size(); ++i) {
        const pdftest::SSeite& s = seiten[i];
        const std::string was = name + " sheet " + std::to_string(i + 1);
        EXPECT_EQ(Ueberlappung(s), "") << was;
        for (const pdftest::SWort& w : s) {
            EXPECT_GE(std::min(w.x0, w.y0), 4.0) << was << " " << w.text;
            EXPECT_LE(w.x1, mm.width() - 4.0) << was << " " << w.text;
            EXPECT_LE(w.y1, mm.height() - 4.0) << was << " " << w.text;
            // upright: a word of three characters or more wider than high
            if (w.text.size() >= 3 && w.x1 - w.x0 > w.y1 - w.y0) {
                EXPECT_GE(w.y1 - w.y0, kHoehe6pt) << was << " " << w.text;
            }
        }
        if (seiten.size() > 1) {
            const std::string zahl = "Seite " + std::to_string(i + 1) + " von " + std::to_string(seiten.size());
            EXPECT_NE(pdftest::Text(s).find(zahl), std::string::npos) << was;
        }
    }
}

// The words of a stored text (blanks and stored line breaks between them).
std::vector<std::string> Woerter(std::string text)
{
    StrReplace(text, "#CRLF#", " ");
    std::vector<std::string> r;
    for (int i = 0; i < StrAnzahlFelder(text, ' '); ++i)
        if (const std::string w = StrGetFeld(text, ' ', i); !w.empty())
            r.push_back(w);
    return r;
}

// The first word of the text missing from the sheet: the words are looked for in their
// order; where one is missing, a word ending with "…" from there on stands for the rest.
std::string FehlendesWort(const pdftest::SSeite& s, const std::string& text)
{
    size_t j = 0;
    for (const std::string& w : Woerter(text)) {
        size_t k = j;
        while (k < s.size() && s[k].text != w)
            ++k;
        if (k < s.size()) {
            j = k + 1;
            continue;
        }
        for (k = j; k < s.size(); ++k)
            if (!s[k].text.empty() && s[k].text.back() == '\x85')
                return {};
        return w;
    }
    return {};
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
    if (h.name == "keine" || h.name == "ohne_werte") {
        EXPECT_TRUE(seiten.empty());
        return;
    }
    ASSERT_FALSE(seiten.empty()) << h.name;
    PruefeBlaetter(h.name, seiten);
    // the "Vorschrift" on every sheet and the remark on the first, word by word up to the end
    // or an ellipsis
    for (size_t i = 0; i < seiten.size(); ++i)
        if (!h.v.IstGleisschotter()) {
            EXPECT_EQ(FehlendesWort(seiten[i], h.v.GetFeldTeil(30, 5)), "") << h.name << " sheet " << i + 1;
        }
    EXPECT_EQ(FehlendesWort(seiten[0], h.v.GetFeldTeil(1, 14)), "") << h.name;
}

INSTANTIATE_TEST_SUITE_P(Hart, SeitenFlussHart, ::testing::Range(0, fluss::ANZ_HART));

// Each test type entered alone and beside a test of every other page kind, and as stored with
// its status 0 beside them (a material assigned anew, one test entered again): the same checks
// on every sheet.
class SeitenFlussArten : public ::testing::TestWithParam<int>
{
};

TEST_P(SeitenFlussArten, OhneUeberlappung)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    const fluss::SArt& art = fluss::Arten()[size_t(GetParam())];
    std::vector<const fluss::SArt*> neben{nullptr};
    if (art.cSeite != 'X')
        for (const fluss::SArt* p : fluss::SeitenVertreter())
            if (p != &art)
                neben.push_back(p);
    for (const fluss::SArt* pNeben : neben)
        for (bool bEingetragen : {true, false}) {
            const std::string name = std::string(art.key) + (pNeben ? std::string("_") + pNeben->key : "") +
                                     (bEingetragen ? "" : "_0");
            CVersuch v = fluss::ArtVersuch(art, pNeben, bEingetragen);
            const auto seiten = DruckeAlle(v, name);
            PruefeBlaetter(name, seiten);
        }
}

INSTANTIATE_TEST_SUITE_P(Arten, SeitenFlussArten, ::testing::Range(0, int(fluss::Arten().size())));

// A particle-shape test per fraction with 16,000 fractions (a damaged or imported record),
// entered before the sieving: its rows continue over the sheets they need, the first and the
// last sheet drawn with their rows above the frame's bottom (every sheet to a PDF file takes minutes
// here: each sheet lays out the record's whole flow again).
TEST(SeitenFluss, SechzehntausendFraktionen)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    fluss::KornformProFraktion(v, 1, false);
    std::string fraktionen, indizes, urteile;
    for (int i = 0; i < 16000; ++i) {
        const std::string t = i ? "_" : "";
        fraktionen += t + std::to_string(i) + "-" + std::to_string(i + 1);
        indizes += t + std::to_string(5 + i % 30) + ".5";
        urteile += t + (i % 30 < 15 ? "1" : "0");
    }
    v.SetFeldDirekt(12, "2||20_LE||" + fraktionen + "|||" + indizes + "|" + urteile + "||||||-1");
    std::vector<std::unique_ptr<CDruckSeite>> seiten;
    ErzeugeDruckseiten(v, seiten, CDruckSeite::StandardBereich());
    ASSERT_GT(seiten.size(), 100u);
    const CRect r = CDruckSeite::StandardBereich();
    for (size_t i : {size_t(0), seiten.size() - 1}) {
        CRecorderDC dc(2540, 2100, 2970, true);
        dc.SetMapMode(MM_HIMETRIC);
        seiten[i]->Drucken(&dc, r.left, r.top, r.right, r.bottom);
        bool bZeile = false;
        for (const SAufruf& a : dc.Rec().m_aAufrufe) {
            bZeile = bZeile || a.text == (i == 0 ? "0-1" : "Kornform für [mm]:");
            // the block's rows above the frame's bottom
            if (a.op == "TextOut" && a.text.find('-') != std::string::npos && !a.punkte.empty()) {
                EXPECT_GT(a.punkte[0].y, r.bottom) << "sheet " << i + 1 << " " << a.text;
            }
        }
        EXPECT_TRUE(bZeile) << "sheet " << i + 1;
    }
}

// The hard records on Letter paper and on A4 through a printer that cannot print within
// 20 mm of the edge: the same checks, and all ink inside the printer's reach.
class SeitenFlussPapier : public ::testing::TestWithParam<int>
{
};

TEST_P(SeitenFlussPapier, OhneUeberlappung)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    std::vector<fluss::SHart> harte = fluss::HarteVersuche();
    fluss::SHart& h = harte[size_t(GetParam())];
    for (const SPapier& papier : {SPapier{QPageSize::Letter, 0}, SPapier{QPageSize::A4, 2000}}) {
        const std::string name = h.name + (papier.nRand ? "_rand20" : "_letter");
        const auto seiten = DruckeAlle(h.v, name, papier);
        if (h.name != "keine" && h.name != "ohne_werte")
            PruefeBlaetter(name, seiten, papier);
    }
}

INSTANTIATE_TEST_SUITE_P(Hart, SeitenFlussPapier, ::testing::Range(0, fluss::ANZ_HART));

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

// Below a tall header (a 30-line "Vorschrift"; every optional row with a twelve-line one and
// a lab's own site caption) pages B, D, E and F keep their texts at the size they have under a
// short header: the alkali table moves down into the room under it, the armourstone pages
// draw their diagram shorter, the petrography keeps its size in the room left beside and
// below the header, and the armourstone stone tables continue on a next sheet.
TEST(SeitenFluss, TexteUnterHohemKopfInIhrerGroesse)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    // every word's height (three characters or more, upright or turned; its smallest where it
    // occurs more than once) per page letter over the record's sheets
    using SGroessen = std::map<char, std::map<std::string, double>>;
    auto groessen = [](CVersuch& v, const std::vector<pdftest::SSeite>& seiten) {
        SGroessen r;
        const auto blaetter = CDruckSeite::Blaetter(v, Bereich({}));
        EXPECT_EQ(blaetter.size(), seiten.size());
        for (size_t i = 0; i < std::min(blaetter.size(), seiten.size()); ++i)
            for (const pdftest::SWort& w : seiten[i]) {
                if (w.text.size() < 3)
                    continue;
                const double h = std::min(w.y1 - w.y0, w.x1 - w.x0);
                auto [it, neu] = r[blaetter[i].cSeite].emplace(w.text, h);
                if (!neu)
                    it->second = std::min(it->second, h);
            }
        return r;
    };
    CVersuch petro = bcd::LadeFixture("seite_d.txt");
    petro.SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1]");
    xyef::MitPetrographie(petro);
    const std::pair<const char*, CVersuch> faelle[] = {{"alkali", bcd::LadeFixture("seite_d.txt")},
                                                       {"petro", petro},
                                                       {"wbs_massen", xyef::WBSMassenVersuch()},
                                                       {"wbs_sieb", xyef::WBSSiebVersuch()}};
    const std::pair<const char*, void (*)(CVersuch&)> koepfe[] = {
        {"30", [](CVersuch& v) { fluss::LangeVorschrift(v, 30); }},
        {"12_eigen", [](CVersuch& v) {
             fluss::HoherKopf(v);
             fluss::LangeVorschrift(v, 12);
             v.SetFeldTeil(1, 23, "Lagerplatz/Entnahmeort der Probe");
         }}};
    for (const auto& [name, versuch] : faelle) {
        CVersuch kurz = versuch;
        const auto seitenKurz = DruckeAlle(kurz, std::string("kurzer_kopf_") + name);
        const SGroessen groesseKurz = groessen(kurz, seitenKurz);
        for (const auto& [kopf, mache] : koepfe) {
            CVersuch lang = versuch;
            mache(lang);
            const std::string n = std::string("hoher_kopf_") + kopf + "_" + name;
            const auto seitenLang = DruckeAlle(lang, n);
            ASSERT_FALSE(seitenLang.empty()) << n;
            PruefeBlaetter(n, seitenLang);
            const SGroessen groesseLang = groessen(lang, seitenLang);
            // the header's values are fitted to their own boxes
            std::set<std::string> kopf;
            for (int f : {1, 18, 30}) {
                std::string feld = lang.GetFeld(f);
                StrReplace(feld, "|", " ");
                for (const std::string& w : Woerter(feld))
                    kopf.insert(w);
            }
            ASSERT_EQ(groesseLang.size(), groesseKurz.size()) << n;
            // the words of the short header's pages at least as large under the tall one
            for (const auto& [c, woerter] : groesseKurz) {
                std::string kleiner;
                size_t nGleich = 0;
                for (const auto& [wort, h] : woerter) {
                    const auto it = groesseLang.at(c).find(wort);
                    if (it == groesseLang.at(c).end() || kopf.count(wort))
                        continue;
                    ++nGleich;
                    if (it->second < h - 0.02 && kleiner.size() < 200)
                        kleiner += wort + " " + std::to_string(it->second) + " < " + std::to_string(h) + "; ";
                }
                EXPECT_GT(nGleich, 20u) << n << " page " << c;
                EXPECT_EQ(kleiner, "") << n << " page " << c;
            }
            for (size_t i = 0; i < seitenLang.size(); ++i)
                EXPECT_EQ(FehlendesWort(seitenLang[i], lang.GetFeldTeil(30, 5)), "") << n << " sheet " << i + 1;
        }
    }
}
