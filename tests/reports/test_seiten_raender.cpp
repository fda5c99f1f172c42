// Pages a lab can send: the print area of a PDF file keeps every mark 4 mm inside the sheet,
// nothing runs out of its box (a remark with the basis sentence, a long requirement block),
// the armourstone limit lines stand out from the grid, and labels keep clear of their values.
// With ZELVO_BILDER set to a folder the pages are saved there as pictures.
#include "DiagrammTestHilfe.h"
#include "PdfText.h"
#include "TintenHilfe.h"
#include "test_seite_bcd_hilfe.h"

#include "platform/zeichnen/CDCPainter.h"
#include "records/Datenbank.h"
#include "records/Einstellungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "reports/DruckSeite.h"

#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using bcd::B;
using bcd::L;
using bcd::R;
using bcd::T;

// Non-white pixels in a rectangle of 0.01 mm page units (x from the left edge, y negative
// downward, as the page draws) on a picture of n pixels per millimetre.
int Tinte(const QImage& bild, int n, int left, int top, int right, int bottom)
{
    int z = 0;
    const int px0 = left * n / 100, px1 = right * n / 100, py0 = -top * n / 100, py1 = -bottom * n / 100;
    for (int y = std::max(0, py0); y < std::min(bild.height(), py1); ++y)
        for (int x = std::max(0, px0); x < std::min(bild.width(), px1); ++x)
            z += qGray(bild.pixel(x, y)) < 200;
    return z;
}

void Speichere(const QImage& bild, const std::string& name)
{
    if (const char* ordner = std::getenv("ZELVO_BILDER")) {
        QDir().mkpath(QString::fromLocal8Bit(ordner));
        bild.save(QString::fromLocal8Bit(ordner) + "/" + QString::fromStdString(name));
    }
}

// The sheets of page A that carry lines of the requirement block (from 1), and the first of
// them on which it prints this text (the first sheet when none does).
std::vector<int> AnforderungsBlaetter(CVersuch& v)
{
    const auto blaetter = CDruckSeite::Blaetter(v, CRect(L, T, R, B));
    std::vector<int> r;
    for (size_t i = 0; i < blaetter.size(); ++i)
        if (blaetter[i].cSeite == 'A' && (blaetter[i].nTeil == 0 || blaetter[i].bNurAnforderungen) &&
            blaetter[i].nAnfBis != 0)
            r.push_back(int(i) + 1);
    return r;
}
int AnforderungsBlatt(CVersuch& v, const std::string& text)
{
    for (int n : AnforderungsBlaetter(v))
        if (!xyef::SSeite(v, n).Texte(text).empty())
            return n;
    return 1;
}

double Breite(const SAufruf* a)
{
    double b = 0;
    for (const STextLauf& t : a->laeufe)
        b += t.breite; // the recorder's device pixels are 0.01 mm
    return b;
}

// Records that between them print every page kind.
struct SAlleSeiten {
    std::vector<CVersuch*> beispiel;
    std::vector<CVersuch> eigene;
    SAlleSeiten()
    {
        LadeDatenbank(beispiel, ZELVO_SOURCE_DIR "/data");
        eigene.push_back(bcd::LadeFixture("ueberlauf_bemerkung.txt"));
        eigene.push_back(bcd::LadeFixture("ueberlauf_anforderungen.txt"));
        eigene.push_back(bcd::LadeFixture("seite_c_layout2.txt"));
        eigene.push_back(bcd::LadeFixture("seite_d.txt"));
        eigene.push_back(xyef::GleisschotterVersuch());
        eigene.push_back(xyef::WBSMassenVersuch());
        eigene.push_back(xyef::WBSSiebVersuch());
        CVersuch petro = bcd::LadeFixture("seite_d.txt");
        petro.SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1]");
        eigene.push_back(petro);
        // empty fields on every page kind
        CVersuch leer;
        leer.SetFeldDirekt(29, "[VA_SIEBL:8][VA_PETRO:1][VA_BRUCH:1][VA_ALKALI:1][VA_WBS:8]");
        eigene.push_back(leer);
        CVersuch leerGS;
        leerGS.SetFeldDirekt(5, "SDM;;;;;;;;[SDM-DBDBDB-GS-0001];");
        eigene.push_back(leerGS);
    }
    ~SAlleSeiten()
    {
        for (CVersuch* p : beispiel)
            delete p;
    }
    std::vector<CVersuch*> Alle()
    {
        std::vector<CVersuch*> r = beispiel;
        for (CVersuch& v : eigene)
            r.push_back(&v);
        return r;
    }
};
} // namespace

// Every page kind on a PDF page of A4 and of Letter: the marks, the rotated version and banner
// and the page number included, lie at least 4 mm inside the paper's edges.
TEST(SeitenRaender, PdfHaeltVierMillimeterVomPapierrand)
{
    CDiagrammUmgebung umgebung;
    SAlleSeiten alle;
    ASSERT_FALSE(alle.beispiel.empty());
    struct SPapier {
        QPageSize groesse;
        double b, h;
    } papiere[] = {{QPageSize(QPageSize::A4), 210, 297}, {QPageSize(QPageSize::Letter), 215.9, 279.4}};
    for (const SPapier& papier : papiere) {
        const CRect r = PdfBereich(papier.groesse);
        std::string buchstaben;
        int nr = 0;
        for (CVersuch* v : alle.Alle()) {
            std::vector<std::unique_ptr<CDruckSeite>> seiten;
            ErzeugeDruckseiten(*v, seiten);
            for (auto& s : seiten) {
                const char c = s->Seitenbuchstabe();
                const QImage bild = Blatt(*s, r, papier.b, papier.h, 5);
                const QRect tinte = Tintenkasten(bild);
                const std::string was = v->GetFeldTeil(1, 0) + " " + c + " " + std::to_string(papier.b);
                ASSERT_FALSE(tinte.isNull()) << was;
                EXPECT_GE(tinte.left(), 4 * 5) << was;
                EXPECT_GE(tinte.top(), 4 * 5) << was;
                EXPECT_LT(tinte.right(), bild.width() - 4 * 5) << was;
                EXPECT_LT(tinte.bottom(), bild.height() - 4 * 5) << was;
                if (buchstaben.find(c) == std::string::npos) {
                    buchstaben += c;
                    if (papier.b == 210)
                        Speichere(bild, std::string("pdf_a4_seite_") + c + "_" + std::to_string(++nr) + ".png");
                }
            }
        }
        std::sort(buchstaben.begin(), buchstaben.end());
        EXPECT_EQ(buchstaben, "ABCDEFXY");
    }
}

// The same read back from a real PDF file: every word of the two overflowing records.
TEST(SeitenRaender, PdfWoerterInnerhalbDesBlatts)
{
    if (!pdftest::Verfuegbar())
        GTEST_SKIP() << "pdftotext missing";
    CDiagrammUmgebung umgebung;
    const CRect r = PdfBereich(QPageSize(QPageSize::A4));
    EXPECT_EQ(r, CRect(1350, -1100, 19650, -28600));
    for (const char* name : {"ueberlauf_bemerkung.txt", "ueberlauf_anforderungen.txt"}) {
        CVersuch v = bcd::LadeFixture(name);
        CDruckSeite seite;
        seite.SetVersuch(&v, 1);
        QTemporaryDir ordner;
        const QString datei = ordner.path() + "/s.pdf";
        {
            QPdfWriter writer(datei);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(1200);
            CQtDC dc(&writer);
            dc.SetMapMode(MM_HIMETRIC);
            seite.Drucken(&dc, r.left, r.top, r.right, r.bottom);
        }
        const auto seiten = pdftest::LeseWoerter(datei);
        ASSERT_EQ(seiten.size(), 1u) << name;
        ASSERT_GT(seiten[0].size(), 100u) << name;
        for (const pdftest::SWort& w : seiten[0]) {
            EXPECT_GE(w.x0, 4.0) << name << " " << w.text;
            EXPECT_GE(w.y0, 4.0) << name << " " << w.text;
            EXPECT_LE(w.x1, 206.0) << name << " " << w.text;
            EXPECT_LE(w.y1, 293.0) << name << " " << w.text;
        }
    }
}

// A remark of six 80-character lines under the three-sievings sentence: the sentence goes on
// one line, the remark's words wrap in order, all of them inside the remark box (above the
// frame, left of the rule to the signature), at 6.5 pt, the last one ending with "…".
TEST(SeitenRaender, BemerkungMitGrundlageBleibtImKasten)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
    xyef::SSeite lauf(v);
    const std::string bemerkung = v.GetFeldTeil(1, 14);
    std::vector<std::string> erwartet = {"Die Korngrößenverteilung wurde auf der Grundlage von drei Siebungen"};
    for (int i = 0; i < 3; ++i)
        erwartet.push_back(StrGetTeil(bemerkung, "#CRLF#", i).substr(0, 20));
    int yVorher = INT_MAX;
    for (const std::string& z : erwartet) {
        const SAufruf* a = nullptr;
        for (const SAufruf* t : lauf.dc.Rec().Finde("TextOut"))
            if (t->text.compare(0, z.size(), z) == 0)
                a = t;
        ASSERT_NE(a, nullptr) << z;
        EXPECT_GE(std::abs(a->font.lfHeight), 229) << z;
        EXPECT_LT(a->punkte[0].y, yVorher) << z; // in order, downward
        yVorher = a->punkte[0].y;
        EXPECT_GE(a->punkte[0].y, B + 10) << z; // bottom-aligned: the line stands above the frame
        EXPECT_LE(a->punkte[0].y + std::abs(a->font.lfHeight), B + 1890 - 380 + 330) << z;
        double breite = 0;
        for (const STextLauf& t : a->laeufe)
            breite += t.breite; // device pixels of 0.01 mm
        EXPECT_LE(a->punkte[0].x + breite, L + 11000 - 100) << z;
    }

    CDruckSeite seite;
    seite.SetVersuch(&v, 1);
    const QImage bild = Blatt(seite, CRect(L, T, R, B), 210, 297, 10);
    Speichere(bild, "ueberlauf_bemerkung.png");
    // nothing under the frame's bottom line, nothing across the rule to the signature
    EXPECT_EQ(Tinte(bild, 10, L + 100, B - 30, L + 10900, B - 300), 0);
    EXPECT_EQ(Tinte(bild, 10, L + 11030, B + 2270, L + 11180, B + 30), 0);

    // without the sentence the wrapped lines close up evenly so that the last one ends 1 mm
    // above the frame
    v.SetFeldTeil(27, 4, "");
    xyef::SSeite ohne(v);
    std::vector<const SAufruf*> zeilen;
    for (const SAufruf* t : ohne.dc.Rec().Finde("TextOut"))
        if (t->punkte[0].x == L + 200 && t->text != "Bemerkung:")
            zeilen.push_back(t);
    ASSERT_GE(zeilen.size(), 6u);
    EXPECT_EQ(zeilen[0]->text.compare(0, 20, bemerkung.substr(0, 20)), 0);
    const int nAbstand = zeilen[0]->punkte[0].y - zeilen[1]->punkte[0].y;
    EXPECT_GT(nAbstand, 230);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        EXPECT_EQ(zeilen[i]->punkte[0].y, zeilen[0]->punkte[0].y - nAbstand * int(i));
        EXPECT_GE(zeilen[i]->punkte[0].y, B + 100);
    }
}

// The ballast summary's remark box holds four lines above the statement box and ends at the
// signature block's rule: six long lines without blanks close up and shrink to 6.5 pt, break
// where the box ends, and the lines that still do not fit are left out, the last one shown
// ending with "…".
TEST(SeitenRaender, GleisschotterBemerkungBleibtImKasten)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::GleisschotterVersuch();
    const std::string zeile(70, 'x');
    std::string bemerkung;
    for (int i = 0; i < 6; ++i)
        bemerkung += (i ? "#CRLF#" : "") + std::to_string(i + 1) + zeile;
    v.SetFeldTeil(1, 14, bemerkung);
    xyef::SSeite lauf(v);
    int nZeilen = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string anfang = std::to_string(i + 1) + "xxxx";
        const SAufruf* a = nullptr;
        for (const SAufruf* t : lauf.dc.Rec().Finde("TextOut"))
            if (t->text.compare(0, anfang.size(), anfang) == 0)
                a = t;
        if (!a)
            continue;
        ++nZeilen;
        EXPECT_GE(a->punkte[0].y, B + 4510) << i;
        EXPECT_LE(a->punkte[0].x + Breite(a), R - 8400 - 100 + 1) << i;
        EXPECT_GE(std::abs(a->font.lfHeight), 229) << i;
    }
    EXPECT_GE(nZeilen, 2);
    const SAufruf* letzte = nullptr;
    for (const SAufruf* t : lauf.dc.Rec().Finde("TextOut"))
        if (t->text.find("xxxx") != std::string::npos && (!letzte || t->punkte[0].y < letzte->punkte[0].y))
            letzte = t;
    ASSERT_NE(letzte, nullptr);
    EXPECT_EQ(letzte->text.back(), '\x85');
    // four short lines print as before, 300 apart
    v.SetFeldTeil(1, 14, "Eins#CRLF#Zwei#CRLF#Drei#CRLF#Vier");
    xyef::SSeite kurz(v);
    const char* vier[] = {"Eins", "Zwei", "Drei", "Vier"};
    for (int i = 0; i < 4; ++i) {
        const SAufruf* a = kurz.Text(vier[i]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->punkte[0].y, B + 4500 - 590 + 1510 - 300 * i);
        EXPECT_EQ(a->font.lfHeight, 330);
    }
}

// An ordinary remark (the sentence and up to three short lines) keeps its places and its font.
TEST(SeitenRaender, GewoehnlicheBemerkungUnveraendert)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
    v.SetFeldTeil(1, 14, "Eins#CRLF#Zwei#CRLF#Drei");
    xyef::SSeite lauf(v);
    const char* zeilen[] = {"Die Korngrößenverteilung wurde auf der Grundlage von", "drei Siebungen ermittelt",
                            "Eins", "Zwei", "Drei"};
    for (int i = 0; i < 5; ++i) {
        const SAufruf* a = lauf.Text(zeilen[i]);
        ASSERT_NE(a, nullptr) << zeilen[i];
        EXPECT_EQ(a->punkte[0], CPoint(L + 200, B + 1510 - 300 * i)) << zeilen[i];
        EXPECT_EQ(a->font.lfHeight, 330) << zeilen[i];
    }
}

// Twenty and twenty-five requirement groups with further rows, organic notes and the
// sieve-loss warning: the lines that fit stay above the remark box at their size, the rest
// continue on the next sheet; every line is there once, in order.
TEST(SeitenRaender, LangerAnforderungsblockBleibtUeberDemFuss)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    for (int n : {20, 25}) {
        if (n == 25) // five more groups in the last sieve item
            v.SetFeldTeil(4, 24,
                          v.GetFeldTeil(4, 24) + "}{3.15@3.15@41@10-50@2@}{6.3@6.3@55@20-70@2@}{10@10@70@@2@}"
                                                 "{12.5@12.5@80@@2@}{14@14@90@@2@");
        const std::vector<int> blaetter = AnforderungsBlaetter(v);
        ASSERT_EQ(blaetter.size(), 2u) << n;
        EXPECT_EQ(blaetter[0], 1) << n;
        std::vector<std::string> labels;
        const std::string sieb = v.GetFeldTeil(4, 0) + "{" + v.GetFeldTeil(4, 2) + "}";
        for (int i = 0;; ++i) {
            const std::string z = StrGetGeklammert(sieb, "{", "}", i);
            if (z.empty())
                break;
            labels.push_back(StrGetFeld(z, '@', 0));
        }
        for (int i = 9; i <= 24; ++i) {
            const std::string item = "{" + v.GetFeldTeil(4, i) + "}";
            for (int k = 0;; ++k) {
                const std::string z = StrGetGeklammert(item, "{", "}", k);
                if (z.empty())
                    break;
                labels.push_back(StrGetFeld(z, '@', 0));
            }
        }
        ASSERT_EQ(labels.size(), size_t(n));
        for (const char* weitere : {"Fließkoeffizient", "Muschelschalen", "Wassergehalt [M.-%]:", "Schlagzertrümmerung",
                                    "Rohdichte [Mg/m³]:", "Frost-Tausalz", "Magnesiumsulfat", "Stoffe organ. Urspr.:",
                                    "Färbung heller als Vergleichslösung", "Huminsäuregehalt nicht nachweisbar"})
            labels.push_back(weitere);
        labels.push_back("*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden");
        std::vector<std::unique_ptr<xyef::SSeite>> laeufe;
        for (int b : blaetter)
            laeufe.push_back(std::make_unique<xyef::SSeite>(v, b));
        // the requirement rows' labels end at R - 8000 (the grading table prints sieves too)
        auto finde = [](const xyef::SSeite& lauf, const std::string& t) {
            for (const SAufruf* a : lauf.Texte(t))
                if (a->punkte[0].x == R - 8000)
                    return a;
            return lauf.Text(t);
        };
        size_t bVorher = 0;
        int yVorher = INT_MAX;
        for (const std::string& t : labels) {
            size_t b = 0;
            while (b < laeufe.size() && !finde(*laeufe[b], t))
                ++b;
            ASSERT_LT(b, laeufe.size()) << n << " " << t;
            const SAufruf* a = finde(*laeufe[b], t);
            // top-aligned: the text hangs below its point and ends above the remark box's rule
            // on the first sheet, above the frame on the next
            EXPECT_GE(a->punkte[0].y - std::abs(a->font.lfHeight), (b == 0 ? B + 2300 : B) + 20) << n << " " << t;
            EXPECT_TRUE(b > bVorher || a->punkte[0].y <= yVorher) << t;
            EXPECT_LE(bVorher, b) << t;
            EXPECT_GE(std::abs(a->font.lfHeight), 310) << t; // at their size
            bVorher = b;
            yVorher = a->punkte[0].y;
        }

        CDruckSeite seite;
        seite.SetVersuch(&v, 1);
        const QImage bild = Blatt(seite, CRect(L, T, R, B), 210, 297, 10);
        Speichere(bild, "ueberlauf_anforderungen_" + std::to_string(n) + ".png");
        // a clear band above the remark box's rule, across the whole page
        EXPECT_EQ(Tinte(bild, 10, L + 100, B + 2300 + 80, R - 100, B + 2300 + 10), 0) << n;
    }
}

// Up to ten requirement groups print as they always did: 350 apart, in the report fonts.
TEST(SeitenRaender, GewoehnlicheAnforderungenUnveraendert)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    for (int i = 15; i <= 24; ++i)
        v.SetFeldTeil(4, i, "");
    v.SetFeldTeil(19, 2, "");
    v.SetFeldTeil(19, 3, "");
    xyef::SSeite lauf(v);
    const SAufruf* kopf = lauf.Text("Siebe [mm]");
    ASSERT_NE(kopf, nullptr);
    const int y0 = kopf->punkte[0].y;
    const char* siebe[] = {"0.063", "0.125", "0.25", "0.5", "1", "2", "4", "5.6", "8", "11.2"};
    for (int i = 0; i < 10; ++i) {
        const SAufruf* a = nullptr;
        for (const SAufruf* t : lauf.Texte(siebe[i]))
            if (t->punkte[0].x == R - 8000)
                a = t;
        ASSERT_NE(a, nullptr) << siebe[i];
        EXPECT_EQ(a->punkte[0].y, y0 - 350 * (i + 1)) << siebe[i];
        EXPECT_EQ(a->font.lfHeight, 310) << siebe[i]; // label font 5
    }
}


// Page X: "Protokoll- lfd.Nr./Jahr:" is longer than its column; its value moves 1 mm behind it,
// the other rows keep their columns.
TEST(SeitenRaender, LabelUndWertMitAbstand)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::GleisschotterVersuch();
    xyef::SSeite lauf(v);
    const SAufruf* label = lauf.Text("Protokoll- lfd.Nr./Jahr:");
    const SAufruf* wert = lauf.Text("17 / 2024");
    ASSERT_NE(label, nullptr);
    ASSERT_NE(wert, nullptr);
    EXPECT_EQ(wert->punkte[0].y, label->punkte[0].y);
    EXPECT_GE(wert->punkte[0].x + 1, label->punkte[0].x + Breite(label) + 100);
    const SAufruf* werk = lauf.Text("Werk:");
    const SAufruf* werkWert = lauf.Text("Werk Süd");
    ASSERT_NE(werk, nullptr);
    ASSERT_NE(werkWert, nullptr);
    EXPECT_EQ(werkWert->punkte[0].x, werk->punkte[0].x + 2000);

    // pages A to F: every header label ends 1 mm before the value column
    CVersuch a = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    xyef::SSeite seiteA(a);
    const SAufruf* nr = seiteA.Text("P-ANF");
    ASSERT_NE(nr, nullptr);
    for (const char* l : {"Prüf.-Nr.:", "Entnahmestelle:", "geprüft durch:", "Entnahme durch:"}) {
        const SAufruf* p = seiteA.Text(l);
        ASSERT_NE(p, nullptr) << l;
        EXPECT_GE(nr->punkte[0].x + 1, p->punkte[0].x + Breite(p) + 100) << l; // 1 for rounding
    }
}

// "Seite i von n" keeps 1 mm from the frame; "nein !" keeps 1 mm from the category.
TEST(SeitenRaender, SeitenzahlUndErfuelltMitAbstand)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
    v.SetFeldDirekt(29, v.GetStatusliste() + "[VA_PETRO:1]");
    xyef::MitPetrographie(v);
    const int n = int(CDruckSeite::Blaetter(v, CRect(L, T, R, B)).size());
    xyef::SSeite zwei(v, n);
    const SAufruf* s = zwei.Text("Seite " + std::to_string(n) + " von " + std::to_string(n));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->flags, UINT(TA_RIGHT | TA_BASELINE));
    EXPECT_LE(s->punkte[0].x, R - 100);
    EXPECT_GE(s->punkte[0].y, B + 100);

    xyef::SSeite eins(v, AnforderungsBlatt(v, "nein !"));
    const auto nein = eins.Texte("nein !");
    ASSERT_FALSE(nein.empty());
    int nKategorien = 0;
    for (const SAufruf* n : nein) {
        const double rechts = n->punkte[0].x + Breite(n) / 2; // centred
        for (const SAufruf* a : eins.dc.Rec().Finde("TextOut"))
            if (a->punkte[0].y == n->punkte[0].y && a->punkte[0].x > n->punkte[0].x && !a->text.empty()) {
                EXPECT_GE(a->punkte[0].x + 1, rechts + 100) << a->text; // 1 for rounding
                ++nKategorien;
            }
    }
    EXPECT_GE(nKategorien, 1);
    // the header's "Kategorie" moves with its column
    const SAufruf* kopf = eins.Text("Kategorie");
    ASSERT_NE(kopf, nullptr);
    EXPECT_NEAR(kopf->punkte[0].x, R - 8000 + 4900 + int(Breite(nein.front()) / 2) + 100, 1); // widths rounded
}

// A lowered category part keeps 1 mm of white to the next row's category at the ordinary
// pitch of 350, and narrows nothing at the 310 of many groups.
TEST(SeitenRaender, TiefgestellteKategorieMitAbstand)
{
    CDiagrammUmgebung umgebung;
    for (const int nGruppen : {10, 18}) {
        CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
        for (int i = 9 + nGruppen - 4; i <= 24; ++i)
            v.SetFeldTeil(4, i, "");
        v.SetFeldTeil(4, 1, "");
        v.SetFeldTeil(19, 2, "");
        v.SetFeldTeil(19, 3, "");
        v.SetFeldDirekt(13, "");
        v.SetFeldDirekt(17, "");
        v.SetFeldDirekt(23, "");
        v.SetFeldDirekt(26, "");
        // row 1 lowers "F", row 2 starts with "G"
        xyef::SSeite lauf(v);
        const SAufruf* zeile1 = nullptr;
        for (const SAufruf* a : lauf.Texte("0.125"))
            if (a->punkte[0].x == R - 8000)
                zeile1 = a;
        ASSERT_NE(zeile1, nullptr);
        const int y1 = zeile1->punkte[0].y;
        const SAufruf* f = nullptr;
        for (const SAufruf* a : lauf.Texte("F"))
            if (a->punkte[0].y < y1 && a->punkte[0].y > y1 - 350)
                f = a;
        ASSERT_NE(f, nullptr) << nGruppen;
        EXPECT_LT(std::abs(f->font.lfHeight), 330); // an index

        CDruckSeite seite;
        seite.SetVersuch(&v, 1);
        const int n = 20; // pixels per millimetre
        const QImage bild = Blatt(seite, CRect(L, T, R, B), 210, 297, n);
        const int xK = (R - 8000 + 5400) * n / 100;
        std::vector<bool> tinte;
        for (int y = -y1 * n / 100; y < -(y1 - 2 * (nGruppen > 17 ? 310 : 350) + 100) * n / 100; ++y) {
            bool b = false;
            for (int x = xK; x < xK + 12 * n; ++x)
                b = b || qGray(bild.pixel(x, y)) < 200;
            tinte.push_back(b);
        }
        // the white between the ink of row 1 and that of row 2
        size_t i = 0;
        while (i < tinte.size() && !tinte[i])
            ++i;
        while (i < tinte.size() && tinte[i])
            ++i;
        size_t weiss = 0;
        while (i < tinte.size() && !tinte[i]) {
            ++weiss;
            ++i;
        }
        EXPECT_LT(i, tinte.size()) << nGruppen << ": row 2 not found";
        // at the 310 pitch of many groups the index stays on the baseline: the rows themselves
        // are that close there
        EXPECT_GE(int(weiss), nGruppen > 17 ? n * 9 / 10 : n) << nGruppen;
        if (nGruppen == 10)
            Speichere(bild.copy(xK - 200, -y1 * n / 100 - 40, 700, 300), "kategorie_index.png");
    }
}

// Armourstone by mass, page E: the limit lines lie on grid values; they are drawn after the
// grid, wider than it and dashed, in the configured colours.
TEST(SeitenRaender, GrenzlinienHebenSichVomGitterAb)
{
    for (const bool bFarben : {false, true}) {
        CZelvoApp app;
        CEinstellungen& e = app.m_einstellungen;
        if (bFarben) {
            e.m_aFarbe[2] = RGB(0, 0, 255);
            e.m_aFarbe[3] = RGB(255, 0, 0);
        }
        SKurvenStift gitter;
        e.GetKurvenStift(0, 20, gitter);
        CVersuch v = xyef::WBSMassenVersuch();
        xyef::SSeite lauf(v);
        ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'E');
        const auto linien = lauf.dc.Rec().Finde("LineTo");
        int nOben = 0, nUnten = 0;
        for (const SAufruf* a : linien) {
            if (a->pen.lopnWidth.x < 2 * std::max(gitter.nBreite, 10) || a->pen.lopnStyle != PS_SOLID ||
                a->pen.lopnWidth.x == 10)
                continue; // the grid, the frame and the page's rules
            if (a->pen.lopnColor == e.m_aFarbe[2] && a->pen.lopnColor != e.m_aFarbe[3])
                ++nOben;
            else if (a->pen.lopnColor == e.m_aFarbe[3] && a->pen.lopnColor != e.m_aFarbe[2])
                ++nUnten;
            else if (a->pen.lopnColor == e.m_aFarbe[2])
                ++nOben; // same colour for both (the defaults)
        }
        // dashed: many short pieces for the seven segments of each line and the legend
        EXPECT_GT(nOben + nUnten, 40) << bFarben;
        if (bFarben) {
            EXPECT_GT(nOben, 20);
            EXPECT_GT(nUnten, 20);
        }
        CDruckSeite seite;
        seite.SetVersuch(&v, 1);
        Speichere(Blatt(seite, CRect(L, T, R, B), 210, 297, 10),
                  bFarben ? "seite_e_grenzen_farbig.png" : "seite_e_grenzen.png");
    }
}

// Page B: the sideways headings of the three uses keep 1 mm from the rules of their cells
// ("Deckschichten" set a little smaller); "Kappen" keeps its place and size.
TEST(SeitenRaender, DeckschichtenMitAbstandZurLinie)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("seite_d.txt");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1]");
    xyef::MitPetrographie(v);
    xyef::SSeite lauf(v);
    ASSERT_EQ(lauf.seite.Seitenbuchstabe(), 'B');
    const int yP = T - 4000;
    // each use's heading 1 mm inside the cell between the rules at -5400, -3600, -1800 and 0
    const struct {
        const char* text;
        int yUnten;
    } nutzungen[] = {{"Deckschichten", -5400}, {"Kappen", -3600}, {"Sichtflächen", -1800}};
    for (const auto& n : nutzungen) {
        const SAufruf* a = lauf.Text(n.text);
        ASSERT_NE(a, nullptr) << n.text;
        EXPECT_GE(a->punkte[0].y - Breite(a) / 2 + 1, yP + n.yUnten + 100) << n.text;
        EXPECT_LE(a->punkte[0].y + Breite(a) / 2 - 1, yP + n.yUnten + 1800 - 100) << n.text;
    }
    EXPECT_EQ(lauf.Text("Kappen")->punkte[0].y, yP - 2700);
    EXPECT_EQ(lauf.Text("Kappen")->font.lfHeight, 310); // fits as it is
}

// Twenty sieves with the long requirement block, sieved from the settings of field 7 and of
// field 8 (where the sample masses go under the grading table): every row above the remark box
// or on the next sheet, at its size, inside the frame.
TEST(SeitenRaender, ZwanzigSiebeMitLangemBlock)
{
    CDiagrammUmgebung umgebung;
    for (const char* art : {"0", "1"}) {
        CVersuch v = bcd::LadeFixture("ueberlauf_anforderungen.txt");
        std::string siebe, massen, anteile, durchgang;
        for (int i = 0; i < 20; ++i) {
            siebe += (i ? ";" : "") + std::to_string(100 - 4 * i);
            massen += (i ? ";" : "") + std::to_string(100 + i) + ".0";
            anteile += (i ? ";" : "") + std::string("5.0");
            durchgang += (i ? ";" : "") + std::to_string(100 - 5 * i) + ".0";
        }
        v.SetFeldTeil(3, 0, art);
        v.SetFeldTeil(3, 2, siebe);
        v.SetFeldTeil(3, 8, massen);
        v.SetFeldTeil(3, 9, anteile);
        v.SetFeldTeil(3, 10, durchgang);
        v.SetFeldDirekt(8, "1|0|1|0");
        const std::string warnung = "*** Der Siebverlust ist >= 1 M.-%, die Siebung muss wiederholt werden";
        const int nBlatt = AnforderungsBlatt(v, warnung);
        xyef::SSeite lauf(v, nBlatt);
        const SAufruf* w = lauf.Text(warnung);
        ASSERT_NE(w, nullptr) << art;
        EXPECT_GE(w->punkte[0].y - std::abs(w->font.lfHeight), (nBlatt == 1 ? B + 2300 : B) + 20) << art;
        // readable: the rows closed up to nine tenths of their size at most
        xyef::SSeite frost(v, AnforderungsBlatt(v, "Frost-Tausalz"));
        const SAufruf* f = frost.Text("Frost-Tausalz");
        ASSERT_NE(f, nullptr) << art;
        EXPECT_GE(std::abs(f->font.lfHeight), 310 * 9 / 10) << art;
        // nothing of the block beyond the frame (at R - 6500 the categories reached past it)
        for (int n : AnforderungsBlaetter(v)) {
            xyef::SSeite blatt(v, n);
            for (const SAufruf* a : blatt.dc.Rec().Finde("TextOut")) {
                if ((n > 1 || a->punkte[0].y < T - 14000) && a->punkte[0].y > B + 2300 &&
                    (a->flags & TA_CENTER) == TA_LEFT && a->font.lfEscapement == 1) {
                    EXPECT_LE(a->punkte[0].x + Breite(a), R - 100 + 1) << art << " " << a->text;
                }
            }
        }
        CDruckSeite seite;
        seite.SetVersuch(&v, 1);
        const QImage bild = Blatt(seite, CRect(L, T, R, B), 210, 297, 10);
        Speichere(bild, std::string("zwanzig_siebe_") + art + ".png");
    }
}
