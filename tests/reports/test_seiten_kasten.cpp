// Texts a lab types stay in their boxes: long names in the title and the header are set
// smaller down to 7 pt and then cut with "…", a long remark down to 6.5 pt; curves stay inside
// their diagram; a stored limit code reads as the requirement columns show it; and the small
// marks keep clear of the rules next to them.
#include "test_seite_bcd_hilfe.h"

#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "reports/GleisschotterTabelle.h"

#include <QImage>

namespace
{
using bcd::B;
using bcd::L;
using bcd::R;
using bcd::T;

// Left and right end of a recorded text in logical units (the recorder's pixels are 0.01 mm).
std::pair<double, double> Enden(const SAufruf* a)
{
    double w = 0;
    for (const STextLauf& t : a->laeufe)
        w += t.breite;
    const double x = a->punkte[0].x;
    if ((a->flags & TA_CENTER) == TA_CENTER)
        return {x - w / 2, x + w / 2};
    if (a->flags & TA_RIGHT)
        return {x - w, x};
    return {x, x + w};
}

// Character height of a recorded text's font (a positive height is the cell, a bit more).
int ZeichenHoehe(const SAufruf* a)
{
    return std::abs(a->font.lfHeight);
}

// The first text starting with the given bytes.
const SAufruf* TextMitAnfang(const xyef::SSeite& s, const std::string& anfang)
{
    for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
        if (a->text.compare(0, anfang.size(), anfang) == 0)
            return a;
    return nullptr;
}

bool EndetMitAuslassung(const std::string& t)
{
    return !t.empty() && t.back() == '\x85';
}

// A name of n characters with umlauts, words of seven letters.
std::string LangerName(size_t n, char cAnfang)
{
    std::string s;
    const std::string silben = "äöüßÄÖÜ";
    for (size_t i = 0; s.size() < n; ++i)
        s += (i % 8 == 7) ? ' ' : (i % 3 == 0 ? silben[i % silben.size()] : char(cAnfang + i % 20));
    return s.substr(0, n);
}
} // namespace

// Material names of 36 to 150 characters in the title box, and operator, plant and customer
// names beside the logo box: each stays in its box, smaller down to 7 pt, then cut.
TEST(SeitenKasten, TitelUndKopfwerteBleibenImKasten)
{
    CDiagrammUmgebung umgebung;
    for (size_t n : {36u, 60u, 94u, 150u}) {
        CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
        const std::string material = LangerName(n, 'a');
        v.SetFeldTeil(18, 0, material);
        for (int feld : {17, 18, 20})
            v.SetFeldTeil(1, feld, LangerName(n < 70 ? 70 : n, char('h' + feld % 3)));
        xyef::SSeite s(v);
        const CRect titel = s.seite.m_rcTitel;

        // the title line: the material's kind and its name, centred in the title box
        const SAufruf* t = nullptr;
        for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
            if (a->punkte[0] == CPoint((titel.left + titel.right) / 2, titel.bottom + 500))
                t = a;
        ASSERT_NE(t, nullptr) << n;
        const auto [links, rechts] = Enden(t);
        EXPECT_GE(links, titel.left + 100) << n;
        EXPECT_LE(rechts, titel.right - 100) << n;
        EXPECT_GE(ZeichenHoehe(t), MIN_HOEHE_TITEL) << n;
        // whole while 7 pt holds it, cut with the ellipsis beyond
        EXPECT_EQ(EndetMitAuslassung(t->text), t->text.find(material) == std::string::npos) << n;

        for (int feld : {17, 18, 20}) {
            const std::string wert = v.GetFeldTeil(1, feld);
            const SAufruf* a = TextMitAnfang(s, wert.substr(0, 8));
            ASSERT_NE(a, nullptr) << n << " " << feld;
            EXPECT_LE(Enden(a).second, s.seite.m_rcLogo.left - 100 + 1) << n << " " << feld;
            EXPECT_GE(ZeichenHoehe(a), MIN_HOEHE_TITEL) << n << " " << feld;
            EXPECT_TRUE(EndetMitAuslassung(a->text)) << n << " " << feld;
            EXPECT_EQ(v.GetFeldTeil(1, feld), wert); // the record keeps the whole name
        }
    }
    // a short name keeps the title font
    CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
    v.SetFeldTeil(18, 0, "Edelsplitt 8/11");
    xyef::SSeite s(v);
    bool bGefunden = false;
    for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
        if (a->text.find("Edelsplitt 8/11") != std::string::npos) {
            bGefunden = true;
            EXPECT_EQ(a->font.lfHeight, 450);
        }
    EXPECT_TRUE(bGefunden);
}

// Page X: a ballast name of 103 and more characters stays in the title box, the header
// values beside the logo box end before its line.
TEST(SeitenKasten, GleisschotterTitelBleibtAufDemBlatt)
{
    CDiagrammUmgebung umgebung;
    for (size_t n : {103u, 150u}) {
        CVersuch v = xyef::GleisschotterVersuch();
        const std::string name = LangerName(n, 'A');
        v.SetFeldTeil(18, 0, name);
        v.SetFeldTeil(1, 18, LangerName(80, 'k'));
        xyef::SSeite s(v);
        const SAufruf* t = TextMitAnfang(s, name.substr(0, 6));
        ASSERT_NE(t, nullptr) << n;
        const auto [links, rechts] = Enden(t);
        EXPECT_GE(links, s.seite.m_rcTitel.left + 100) << n;
        EXPECT_LE(rechts, s.seite.m_rcTitel.right - 100) << n;
        EXPECT_GE(ZeichenHoehe(t), MIN_HOEHE_TITEL) << n;
        const SAufruf* betreiber = TextMitAnfang(s, v.GetFeldTeil(1, 18).substr(0, 8));
        ASSERT_NE(betreiber, nullptr);
        EXPECT_LE(Enden(betreiber).second, s.seite.m_rcLogo.left - 100 + 1);
    }
}

// Six remark lines of 200 characters under the basis sentence: the words wrap over the box's
// lines in order, the font stays at 6.5 pt or more, every line keeps to the box, and as they
// do not all fit the last one shown ends with "…", 1 mm above the frame. Six short lines
// without the sentence end there too.
TEST(SeitenKasten, BemerkungMitBodenUndRaum)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
    std::string bemerkung;
    for (int i = 0; i < 6; ++i)
        bemerkung += (i ? "#CRLF#" : "") + std::to_string(i + 1) + LangerName(199, 'b');
    for (const char* grundlage : {"4", ""}) {
        v.SetFeldTeil(27, 4, grundlage);
        v.SetFeldTeil(1, 14, bemerkung);
        xyef::SSeite s(v);
        ASSERT_NE(TextMitAnfang(s, "1" + LangerName(8, 'b')), nullptr) << grundlage;
        // the remark's lines: left-aligned at the box's left, below "Bemerkung:"
        std::vector<const SAufruf*> zeilen;
        for (const SAufruf* a : s.dc.Rec().Finde("TextOut"))
            if (a->punkte[0].x == L + 200 && a->punkte[0].y < B + 1890 - 50 && a->text != "Bemerkung:")
                zeilen.push_back(a);
        ASSERT_GE(zeilen.size(), 6u) << grundlage;
        for (size_t i = 0; i < zeilen.size(); ++i) {
            const SAufruf* a = zeilen[i];
            if (i) {
                EXPECT_LT(a->punkte[0].y, zeilen[i - 1]->punkte[0].y) << i;
            }
            EXPECT_GE(a->punkte[0].y, B + 100) << grundlage << " " << i; // bottom-aligned
            EXPECT_LE(Enden(a).second, L + 11000 - 100 + 1) << i;
            EXPECT_GE(ZeichenHoehe(a), MIN_HOEHE_BEMERKUNG) << i;
            EXPECT_EQ(EndetMitAuslassung(a->text), i + 1 == zeilen.size()) << i;
        }
    }
    // six short lines keep their font size near the full one and end 1 mm above the frame
    v.SetFeldTeil(27, 4, "");
    v.SetFeldTeil(1, 14, "Eins#CRLF#Zwei#CRLF#Drei#CRLF#Vier#CRLF#Fünf#CRLF#Sechs");
    xyef::SSeite s(v);
    const SAufruf* sechs = s.Text("Sechs");
    ASSERT_NE(sechs, nullptr);
    EXPECT_GE(sechs->punkte[0].y, B + 100);
    const SAufruf* eins = s.Text("Eins");
    ASSERT_NE(eins, nullptr);
    EXPECT_EQ(eins->punkte[0].y - s.Text("Zwei")->punkte[0].y, s.Text("Fünf")->punkte[0].y - sechs->punkte[0].y);
}

// Sieves finer than the diagram's smallest value (0.01 and 0.005 against 0.02): the measured
// curve and its marks end at the diagram's left frame line.
TEST(SeitenKasten, KurveBleibtImDiagramm)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = bcd::LadeFixture("ueberlauf_bemerkung.txt");
    v.SetFeldTeil(6, 0, "0.005;0.01;0.063;0.25;1;2;4;8;16;22.4");
    v.SetFeldTeil(3, 1, "100.0;95.0;80.0;60.0;40.0;25.0;12.0;6.0;3.0;1.0");
    CDruckSeite seite;
    seite.SetVersuch(&v, 1);
    const int n = 10; // pixels per millimetre
    QImage bild(210 * n, 297 * n, QImage::Format_RGB32);
    bild.setDotsPerMeterX(n * 1000);
    bild.setDotsPerMeterY(n * 1000);
    bild.fill(Qt::white);
    {
        CQtDC dc(&bild);
        dc.SetMapMode(MM_HIMETRIC);
        seite.Drucken(&dc, L, T, R, B);
    }
    const CRect d = seite.m_rcDiagramm;
    ASSERT_LT(d.bottom, d.top);
    // curve pen 5 is dark blue: none of it left of the frame (the y values are black)
    int nBlau = 0, nBlauInnen = 0;
    for (int y = -d.top * n / 100; y < -d.bottom * n / 100; ++y) {
        for (int x = 0; x < d.left * n / 100 - 1; ++x) {
            const QRgb p = bild.pixel(x, y);
            nBlau += qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80;
        }
        for (int x = d.left * n / 100 + 2; x < d.right * n / 100; ++x) {
            const QRgb p = bild.pixel(x, y);
            nBlauInnen += qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80;
        }
    }
    EXPECT_EQ(nBlau, 0);
    EXPECT_GT(nBlauInnen, 100); // the curve is there
}

// Record 021 of the example: the particle-shape rows of page A carry "20_LE" as stored; the
// column shows it in words ("≤" before 20), as every other requirement row.
TEST(SeitenKasten, GrenzcodeInWorten)
{
    CDiagrammUmgebung umgebung;
    std::vector<CVersuch*> versuche;
    ASSERT_TRUE(LadeDatenbank(versuche, ZELVO_SOURCE_DIR "/data"));
    CVersuch* v = nullptr;
    for (CVersuch* p : versuche)
        if (p->GetFeld(4).find("20_LE") != std::string::npos)
            v = p;
    ASSERT_NE(v, nullptr);
    const std::string feld4 = v->GetFeld(4);
    xyef::SSeite s(*v);
    ASSERT_EQ(s.seite.Seitenbuchstabe(), 'A');
    int nZeichen = 0;
    for (const SAufruf* a : s.dc.Rec().Finde("TextOut")) {
        EXPECT_EQ(a->text.find("_LE"), std::string::npos) << a->text;
        nZeichen += a->text == "\xA3"; // the Symbol font's "less or equal"
    }
    EXPECT_GE(nZeichen, 3);
    EXPECT_EQ(v->GetFeld(4), feld4); // stored as it was
    for (CVersuch* p : versuche)
        delete p;
}

// Page X: the undersize mark "**" beside the 0.5 sieve starts clear of the column rule left
// of it; page C's layout 2 ends its table inside the frame with room.
TEST(SeitenKasten, MarkenUndTabellenMitAbstand)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::GleisschotterVersuch();
    v.SetFeldTeil(18, 10, "1");
    xyef::SSeite s(v);
    const SAufruf* stern = s.Text("**");
    ASSERT_NE(stern, nullptr);
    // the rule between the requirement and the fulfilled column
    int xRegel = INT_MIN;
    for (const SAufruf* l : s.dc.Rec().Finde("LineTo"))
        if (l->punkte.size() >= 2 && l->punkte[0].x == l->punkte[1].x && l->punkte[0].x < stern->punkte[0].x &&
            l->punkte[0].x > xRegel && std::min(l->punkte[0].y, l->punkte[1].y) < stern->punkte[0].y &&
            std::max(l->punkte[0].y, l->punkte[1].y) > stern->punkte[0].y)
            xRegel = l->punkte[0].x;
    ASSERT_NE(xRegel, INT_MIN);
    EXPECT_GE(Enden(stern).first, xRegel + 50);

    CVersuch c = bcd::LadeFixture("seite_c_layout2.txt");
    bcd::SLauf lauf(c, 1);
    int xMax = INT_MIN;
    for (const SAufruf* l : lauf.Alle("LineTo"))
        for (const CPoint& p : l->punkte)
            if (p.x < R)
                xMax = std::max(xMax, int(p.x));
    EXPECT_LE(xMax, R - 100);
}

// The armourstone mass diagram's limit lines: at least 0.5 mm wide, two pixels at 100 dpi
// where the grid has one.
TEST(SeitenKasten, GrenzlinienBreiterAlsDasGitter)
{
    CDiagrammUmgebung umgebung;
    CVersuch v = xyef::WBSMassenVersuch();
    xyef::SSeite s(v);
    const COLORREF oben = umgebung.app.m_einstellungen.m_aFarbe[2], unten = umgebung.app.m_einstellungen.m_aFarbe[3];
    int nGrenz = 0;
    for (const SAufruf* l : s.dc.Rec().Finde("LineTo"))
        if (l->pen.lopnColor == oben || l->pen.lopnColor == unten) {
            ++nGrenz;
            EXPECT_GE(l->pen.lopnWidth.x, 50);
        }
    EXPECT_GT(nGrenz, 4);
}
