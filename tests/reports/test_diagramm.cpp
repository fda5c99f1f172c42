/*
 * Tests the two diagram classes and the value axis beneath them by arithmetic, mostly without a
 * visible picture. Positions and parsed texts are compared with worked numbers; drawings go to a
 * recording device context, whose calls are then searched by operation, pen, text or position. A
 * diagram is taken through a fixed order: Create or CreateStandard, then markers and axis labels,
 * then zeichnen, then curves. Calls made before Create are tested as refusals. Two tests compare a
 * whole call log with a stored fixture, so a changed order of drawing calls shows there too.
 */
#include "DiagrammTestHilfe.h"
#include "SeitenFlussHilfe.h"

#include "platform/zeichnen/CDCRecorder.h"
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// Compares with a fixture; ZELVO_FIXTURES_NEU=1 writes the fixture instead.
void VergleicheMitFixture(const std::string& ist, const std::string& name)
{
    const std::string pfad = std::string(ZELVO_FIXTURES) + "/reports/" + name;
    // With the variable set, the function returns after writing and compares nothing, so such a
    // run passes whatever was drawn; it has to be followed by a run without it.
    if (qEnvironmentVariableIsSet("ZELVO_FIXTURES_NEU")) {
        QFile f(QString::fromStdString(pfad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ist.data(), qint64(ist.size()));
        return;
    }
    QFile f(QString::fromStdString(pfad));
    // A fatal assertion leaves just this helper. The calling test carries on, which is why the
    // comparison is best kept as a test's last step.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pfad;
    const QByteArray soll = f.readAll();
    EXPECT_EQ(ist, soll.toStdString()) << name;
}

// Selects recorded calls by pen colour as well as operation, because grid, legend and markers
// share operations such as LineTo. The recorded order is kept, so front, back and an index mean
// first, last and n-th drawn.
std::vector<const SAufruf*> MitStift(const CDCRecorder& rec, const char* op, COLORREF farbe)
{
    std::vector<const SAufruf*> r;
    for (const SAufruf* a : rec.Finde(op))
        if (a->pen.lopnColor == farbe)
            r.push_back(a);
    return r;
}

} // namespace

TEST(Achse, BandUndLinear)
{
    CAchse x;
    // The 8000 units are split into bands of 1000, each between two neighbouring sieve sizes and
    // linear inside. 26.95 is halfway between 22.4 (2000) and 31.5 (3000) and so gives 2500.
    // Values outside are held at the ends, 90 already reaches the end, and NAN falls back to 0.
    x.Init(8000, 0.063, 100, 2);
    struct {
        double wert;
        int soll;
    } band[] = {{0.01, 0}, {0.063, 0}, {0.5, 1000}, {22.4, 2000}, {26.95, 2500}, {90, 8000}, {200, 8000}, {NAN, 0}};
    for (const auto& f : band)
        EXPECT_EQ(x.WertZuEinheit(f.wert), f.soll) << f.wert;
    CAchse y;
    y.Init(5000, 0, 100, 0);
    EXPECT_EQ(y.WertZuEinheit(50), 2500);
    // A third of the axis would be 1666.5; the expected 1666 shows that the half is not rounded
    // up.
    EXPECT_EQ(y.WertZuEinheit(33.33), 1666);
    // Minimum and maximum are equal, so a plain scaling would divide by zero; the axis has to
    // answer 0 instead.
    y.Init(5000, 10, 10, 0);
    EXPECT_EQ(y.WertZuEinheit(50), 0) << "an axis of no extent";
}

TEST(LogDia, PositionenUndHilfsfunktionen)
{
    CLogDia dia;
    CLogDiaParameter p;
    p.m_nBreite = 16000;
    p.m_nHoehe = 6000;
    p.m_dXMin = 0.01;
    p.m_dXMax = 100;
    // Positions need no device context: Create with nullptr is enough to set up the scale.
    dia.Create(nullptr, p);
    // The range 0.01 to 100 covers four decades on 16000 units, 4000 for each. For x = 2 that is
    // (log10(2) + 2) * 4000 = 9204.1, and for 0.063 it is 0.7993 * 4000 = 3197.4; both lose their
    // fraction.
    EXPECT_EQ(dia.XPos(2, 0), 9204);
    EXPECT_EQ(dia.XPos(0.063, 0), 3197);
    // Y runs from 0 at the top (100 percent) down to -6000 (0 percent), since y grows upward in
    // the mapping used for drawing.
    EXPECT_EQ(dia.YPos(50, 0), -3000);
    EXPECT_EQ(dia.YPos(100, 0), 0);
    EXPECT_EQ(dia.YPos(0, 0), -6000);
    // Zero and negative numbers have no logarithm. Callers get a marker value instead of a
    // coordinate and must test for it before drawing.
    EXPECT_EQ(dia.XPos(0, 0), CLogDia::KEINE_POSITION);
    EXPECT_EQ(dia.XPos(-1, 0), CLogDia::KEINE_POSITION);

    // The maximum is picked from fixed steps and can lie below the value asked for: 100.1 still
    // gives 100, and 1000 gives 900.
    struct {
        double x, soll;
    } achse[] = {{63, 100}, {100.1, 100}, {125, 200}, {250, 360}, {560, 620}, {1000, 900}};
    for (const auto& f : achse)
        EXPECT_EQ(AchsenMaximum(f.x), f.soll) << f.x;
    EXPECT_EQ(MaxWertListe("0.063;0.5;2;31.5;63"), 63);
    EXPECT_EQ(MaxWertListe(""), 0);
    // The search starts from 0, so a list of negative numbers gives 0 and not its largest item.
    EXPECT_EQ(MaxWertListe("-5;-2"), 0);
    EXPECT_EQ(MaxWertListe("4;;100"), 4) << "read up to the first empty item";

    CPunktArray pkt;
    // Points are separated by "@" and their coordinates by a blank. An empty item and one that is
    // not a number still take their place as (0, 0), so the positions of later points do not
    // shift.
    PunkteAusText(pkt, "0.063 2@1 30@@x y");
    ASSERT_EQ(pkt.GetAnz(), 4);
    EXPECT_EQ(pkt[1], CPunkt(1, 30));
    EXPECT_EQ(pkt[2], CPunkt(0, 0));
    EXPECT_EQ(pkt[3], CPunkt(0, 0));
    // The array still holds four points here; an empty text must clear it and not merely add
    // nothing.
    PunkteAusText(pkt, "");
    EXPECT_EQ(pkt.GetAnz(), 0);
}

TEST(LogDia, StandardbeschriftungNachXMax)
{
    // Each larger maximum brings one more label: 12 up to 100, 13 up to 360, 14 up to 620. The
    // last label is set slightly smaller than the first, 250 against 260.
    for (auto [xmax, anzahl] : {std::pair{100.0, 12}, {360.0, 13}, {620.0, 14}}) {
        CLogDia dia;
        CLogDiaParameter p;
        p.m_dXMax = xmax;
        dia.CreateStandard(nullptr, p);
        EXPECT_EQ(dia.m_nXAchsenWerte, anzahl) << xmax;
        EXPECT_EQ(dia.m_aXAchsenWerte[0].m_nHoehe, 260);
        EXPECT_EQ(dia.m_aXAchsenWerte[anzahl - 1].m_nHoehe, 250);
    }
}

TEST(LogDia, MarkerAusSiebanforderungenUndGrenzen)
{
    // Each expected marker is a pair of its y value and m_nOben. In the entries, counted from 0,
    // field 3 switches the marker on, field 4 mirrors it, and a text in field 7 suppresses it.
    // Mirroring takes y from 100 and swaps the direction: 0-5 gives 0 and 5 plainly, but 100 and
    // 95 mirrored, and 35_LE becomes 65 with m_nOben 1.
    struct {
        const char* eintrag;
        std::vector<std::pair<double, int>> marker;
    } faelle[] = {
        {"0.063|0-5||1|0|1|||0", {{0, 1}, {5, 0}}},
        {"0.063|0-5||1|1|1|||0", {{100, 0}, {95, 1}}},
        {"2|35_GE||1|0|1|||0", {{35, 1}}},
        {"2|35_LT||1|0|1|||0", {{35, 0}}},
        {"2|35_LE||1|1|1|||0", {{65, 1}}},
        {"31,5|90,5_GE||1|0|1|||0", {{90.5, 1}}},
        {"2|35_GE||0|0|1|||0", {}},
        {"2|35_GE||1|0|1||x|0", {}},
    };
    for (const auto& f : faelle) {
        CLogDia dia;
        dia.Create(nullptr, CLogDiaParameter());
        dia.SetSiebanforderungen(f.eintrag, "");
        ASSERT_EQ(dia.m_nDreiecke, int(f.marker.size())) << f.eintrag;
        for (size_t i = 0; i < f.marker.size(); ++i) {
            EXPECT_DOUBLE_EQ(dia.m_aDreiecke[i].m_dY, f.marker[i].first) << f.eintrag;
            EXPECT_EQ(dia.m_aDreiecke[i].m_nOben, f.marker[i].second) << f.eintrag;
            EXPECT_EQ(dia.m_aDreiecke[i].m_nGroesse, 200);
        }
    }
    CLogDia dia;
    dia.Create(nullptr, CLogDiaParameter());
    // Field 5 is 0 here, which makes the marker hollow, and the last field carries the class, 3.
    dia.SetSiebanforderungen("31,5|90_GE||1|0|0|||3", "");
    EXPECT_DOUBLE_EQ(dia.m_aDreiecke[0].m_dX, 31.5) << "sieve size with a decimal comma";
    EXPECT_EQ(dia.m_aDreiecke[0].m_nHohl, 1);
    EXPECT_EQ(dia.m_aDreiecke[0].m_nKlasse, 3);

    CLogDia g;
    g.Create(nullptr, CLogDiaParameter());
    // The suffix _R mirrors like field 4 of a sieve entry: 90_GE_R becomes 100 - 90 = 10 and its
    // direction turns from 1 to 0. A range adds two markers, lower limit first, so these four
    // calls make six markers. Decimal comma and point are both read.
    GetKurvenpunkt(&g, 4, "90_GE_R");
    GetKurvenpunkt(&g, 4, "2,5-7.5");
    GetKurvenpunkt(&g, 4, "10-20_R");
    GetKurvenpunkt(&g, 4, "12,5_LE");
    ASSERT_EQ(g.m_nDreiecke, 6);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[0].m_dY, 10);
    EXPECT_EQ(g.m_aDreiecke[0].m_nOben, 0);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[1].m_dY, 2.5);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[2].m_dY, 7.5);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[3].m_dY, 90);
    EXPECT_EQ(g.m_aDreiecke[3].m_nOben, 0);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[4].m_dY, 80);
    EXPECT_EQ(g.m_aDreiecke[4].m_nOben, 1);
    EXPECT_DOUBLE_EQ(g.m_aDreiecke[5].m_dY, 12.5);
    EXPECT_EQ(g.m_aDreiecke[5].m_nOben, 0);
}

TEST(LogDia, AufrufreihenfolgeUndGrenzen)
{
    // Collects the message boxes so that their texts can be checked; the count runs on through the
    // whole test.
    CScriptUiScope ui;
    CLogDia dia;
    // Without Create, both calls must report the wrong order and store nothing, as the sum of the
    // two counts below shows.
    dia.SetXAchsenWert(1, "1", "Arial", 260, 150, 2, 1, 0);
    dia.SetDreieck(1, 1, 1, 200, 0);
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].text,
              "CLogDia\n\nWARNUNG:\nSetXAchsenWert() darf nur NACH Create() \nund VOR zeichnen() aufgerufen werden");
    EXPECT_EQ(ui->m_aBoxen[1].text,
              "CLogDia\n\nWARNUNG:\nSetDreieck() darf nur NACH Create() \nund VOR zeichnen() aufgerufen werden");
    EXPECT_EQ(ui->m_aBoxen[0].icon, MB_ICONERROR);
    EXPECT_EQ(dia.m_nXAchsenWerte + dia.m_nDreiecke, 0);

    dia.Create(nullptr, CLogDiaParameter());
    // Five calls more than the 100 places of each list. The surplus is dropped, and no message may
    // appear, unlike for a wrong call order.
    for (int i = 0; i < 105; ++i) {
        dia.SetXAchsenWert(1, "1", "Arial", 260, 150, 2, 1, 0);
        dia.SetDreieck(1, 1, 1, 200, 0);
    }
    EXPECT_EQ(dia.m_nXAchsenWerte, 100);
    EXPECT_EQ(dia.m_nDreiecke, 100);
    EXPECT_EQ(ui->m_aBoxen.size(), 2u) << "the 101st entry is ignored silently";

    // The same check in the other class must name that class in its message. It is the third box
    // because the two from above are still in the list.
    CGleisschotterDia gs;
    gs.SetXAchsenWert(1, "1", "Arial", 260, 150, 2, 1, 0);
    ASSERT_EQ(ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(ui->m_aBoxen[2].text, "CGleisschotterDia\n\nWARNUNG:\nSetXAchsenWert() darf nur NACH Create() \nund "
                                    "VOR zeichnen() aufgerufen werden");
}

TEST(LogDia, ZeichnenPinntGitterMarkerUndLegende)
{
    CDiagrammUmgebung umgebung;
    CRecorderDC dc(2540);
    dc.SetMapMode(MM_HIMETRIC);
    CLogDia dia;
    CLogDiaParameter p = DiagrammParameter<CLogDiaParameter>(3800, -7000, 18700, -13800);
    p.m_dXMin = 0.02;
    p.m_dXMax = 100;
    dia.CreateStandard(&dc, p);
    dia.SetSiebanforderungen(kSiebAnforderungen, "|Linie A|Linie B|Linie C");
    // The rectangle is 13800 - 7000 = 6800 high; the legend takes a strip of 150 from the diagram
    // itself. Whatever depends on the height must therefore be read after SetSiebanforderungen.
    EXPECT_EQ(dia.m_param.m_nHoehe, 6800 - 150) << "three legend items";
    dia.SetDreieck(1, 50, 1, 200, 0, 0, 7);   // class 7: stored, never drawn
    dia.SetDreieck(200, 50, 1, 200, 0, 0, 0); // beyond x max: not drawn
    dia.zeichnen(&dc);
    const CDCRecorder& rec = dc.Rec();
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0)) << "origin restored";
    // During drawing the window origin is shifted so that (0, 0) is the diagram's upper left
    // corner at (3800, -7000). The points checked below are relative to that corner.
    EXPECT_EQ(rec.Finde("LineTo").front()->windowOrg, CPoint(-3800, 7000));

    // Grid: 11 horizontal lines and the vertical lines 0.02 ... 0.09, 0.1 ... 100 (8 + 9 + 9 + 9 + 1).
    const auto gitter = MitStift(rec, "LineTo", RGB(150, 150, 150));
    EXPECT_EQ(gitter.size(), 11u + 36u);
    // The horizontal lines come first, one for every 10 percent: 6650 / 10 = 665 below the top for
    // the second. The last vertical line stands at the right edge, 18700 - 3800 = 14900.
    EXPECT_EQ(gitter[1]->punkte[0], CPoint(0, -665));
    EXPECT_EQ(gitter.back()->punkte[1], CPoint(14900, -6650));

    // Legend: three entries side by side with their pens.
    EXPECT_EQ(MitStift(rec, "Ellipse", RGB(255, 128, 0)).size(), 3u + 2u); // line 1: 3 markers, 2 legend circles
    int legende = 0;
    for (const SAufruf* a : rec.Finde("TextOut"))
        if (a->text.rfind("Linie ", 0) == 0) {
            ++legende;
            // The legend's y follows from the shortened height of 6650, not from the 6800 of the
            // rectangle.
            EXPECT_EQ(a->punkte[0].y, -500 - 6650 - 500 - 150);
            EXPECT_EQ(a->font.lfHeight, 250);
        }
    EXPECT_EQ(legende, 3);

    // Markers: the range 0-5 at 0.063 as two filled triangles, tip on the limit.
    const auto dreiecke = rec.Finde("Polygon");
    ASSERT_EQ(dreiecke.size(), 3u); // 0-5 (two) and 90_GE at 31,5
    const int u = dia.XPos(0.063, 0);
    EXPECT_EQ(dreiecke[0]->punkte[1], CPoint(u, dia.YPos(0, 0)));
    // The triangle is 200 wide and high, so its base corner lies 100 left of the tip. For the
    // lower limit the base lies below the tip, for the upper limit above it, so the two point at
    // each other's limit from outside.
    EXPECT_EQ(dreiecke[0]->punkte[0], CPoint(u - 100, dia.YPos(0, 0) - 200));
    EXPECT_EQ(dreiecke[1]->punkte[0], CPoint(u - 100, dia.YPos(5, 0) + 200));
    EXPECT_EQ(dreiecke[0]->pen.lopnWidth.x, 0) << "pen 7 at scale 1";
    EXPECT_EQ(dreiecke[0]->brush.lbColor, RGB(220, 0, 0));
    // The hollow lower limit at 2 mm: an outline with pen 7 at scale 20.
    const auto umriss = MitStift(rec, "LineTo", RGB(220, 0, 0));
    // Filled triangles are recorded as Polygon, so the LineTo calls in this colour are just the
    // three sides of the hollow one.
    ASSERT_EQ(umriss.size(), 3u);
    EXPECT_EQ(umriss[0]->punkte[0], CPoint(dia.XPos(2, 0), dia.YPos(35, 0)));

    VergleicheMitFixture(rec.Protokoll(), "logdia_zeichnen.txt");
}

// The legend under the diagram keeps to the diagram's width: its texts (typed in the material
// editor, of any length, with and without blanks) share the row where they do not fit
// together, the longer ones ending with "…"; texts that fit print whole, and a row that fits
// prints as it did.
TEST(LogDia, LegendeBleibtInDerBreite)
{
    CDiagrammUmgebung umgebung;
    const std::string mitBlanks = fluss::Wiederholt("Kategorie GC 85/20 nach TL Gestein-StB ", 2000);
    const std::string ohneBlanks = fluss::Wiederholt("Kategorie_GC_85/20_nach_TL_Gestein-StB_", 2000);
    const std::string kurz[] = {"Linie A", "Linie B", "Linie C", "Linie D"};
    const std::vector<std::vector<std::string>> faelle = {
        {kurz[0], kurz[1], kurz[2]},
        {mitBlanks},
        {ohneBlanks},
        {kurz[0], mitBlanks, kurz[1], ohneBlanks, kurz[2], kurz[3]},
        {mitBlanks, ohneBlanks, mitBlanks, ohneBlanks, mitBlanks, ohneBlanks},
        {kurz[0], "", mitBlanks},
    };
    for (const std::vector<std::string>& linien : faelle) {
        std::string text;
        std::vector<std::string> erwartet;
        // Each text gets its separator in front, so the legend string begins with one. Empty texts
        // are left out of the expectation because they neither print nor take up room in the row.
        for (const std::string& l : linien) {
            text += "|" + l;
            if (!l.empty())
                erwartet.push_back(l);
        }
        CRecorderDC dc(2540);
        dc.SetMapMode(MM_HIMETRIC);
        CLogDia dia;
        CLogDiaParameter p = DiagrammParameter<CLogDiaParameter>(3800, -7000, 18700, -13800);
        p.m_dXMin = 0.02;
        p.m_dXMax = 100;
        dia.CreateStandard(&dc, p);
        dia.SetSiebanforderungen(kSiebAnforderungen, text);
        dia.zeichnen(&dc);
        // Read after SetSiebanforderungen, which has shortened the height for the legend; an
        // earlier value would give a row where no text is found.
        const int w = dia.m_param.m_nBreite, yLegende = -500 - dia.m_param.m_nHoehe - 500 - 150;
        std::vector<const SAufruf*> texte;
        // Axis labels are TextOut calls as well; the y position is what tells the legend's texts
        // from them.
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (a->punkte[0].y == yLegende)
                texte.push_back(a);
        ASSERT_EQ(texte.size(), erwartet.size()) << text.substr(0, 80);
        // The first text begins 600 right of the legend's left edge at -500, that is at 100.
        int x = -500 + 600;
        // True for the first case alone: the others with "Linie A" in front have six or two texts
        // to print.
        const bool bPasst = erwartet.size() == 3 && erwartet[0] == kurz[0];
        for (size_t k = 0; k < texte.size(); ++k) {
            const SAufruf& a = *texte[k];
            ASSERT_EQ(a.laeufe.size(), 1u);
            const int nBreite = int(std::lround(a.laeufe[0].breite));
            EXPECT_NEAR(a.punkte[0].x, x, 2) << k; // (widths measured in whole units)
            EXPECT_LE(a.punkte[0].x + nBreite, w) << k << " " << a.text.substr(0, 40);
            // The short texts have 7 characters and the repeated ones far more, so 20 separates
            // what must print whole from what must be cut.
            if (erwartet[k].size() < 20) {
                EXPECT_EQ(a.text, erwartet[k]);
            } else {
                ASSERT_FALSE(a.text.empty());
                // "\x85" is the ellipsis of the Windows-1252 code page, a single byte. That is why
                // the next check leaves out exactly one character when it compares the rest with
                // the start of the full text.
                EXPECT_EQ(a.text.back(), '\x85') << a.text;
                EXPECT_EQ(erwartet[k].compare(0, a.text.size() - 1, a.text, 0, a.text.size() - 1), 0) << a.text;
                // a long text gets at least an equal share of the row
                EXPECT_GT(nBreite, (w - 100 - 800 * int(texte.size() - 1)) / int(texte.size()) - 400) << k;
            }
            // Goes on from the recorded position and not the expected one, so that rounding
            // differences do not add up along the row.
            x = a.punkte[0].x + 800 + nBreite;
        }
        if (bPasst) {
            EXPECT_LT(x, w) << "a row that fits";
        }
    }
}

TEST(LogDia, UngueltigeAchseZeichnetNurDenRahmen)
{
    CDiagrammUmgebung umgebung;
    // The pairs are a minimum of zero, a negative one, no extent, a reversed range and an infinite
    // maximum. For none of them can a logarithmic scale be computed.
    for (auto [xmin, xmax] : {std::pair{0.0, 100.0}, {-1.0, 100.0}, {10.0, 10.0}, {10.0, 1.0}, {0.02, INFINITY}}) {
        CRecorderDC dc(2540);
        dc.SetMapMode(MM_HIMETRIC);
        CLogDia dia;
        CLogDiaParameter p = DiagrammParameter<CLogDiaParameter>(0, 0, 10000, -5000);
        p.m_dXMin = xmin;
        p.m_dXMax = xmax;
        dia.CreateStandard(&dc, p);
        dia.SetDreieck(1, 50, 1, 200, 0);
        dia.zeichnen(&dc);
        EXPECT_EQ(dc.Rec().Finde("LineTo").size(), 4u) << xmin << " " << xmax;
        EXPECT_TRUE(dc.Rec().Finde("TextOut").empty());
        // The return value counts the entries read from the text, not the curves drawn, so it is 2
        // although nothing appears.
        EXPECT_EQ(dia.ZeichneKurven(&dc, kSollkurven, 0, 0), 2);
        EXPECT_TRUE(dc.Rec().Finde("Polyline").empty());
        // The recorder was not emptied, so the four lines are still those of the frame.
        EXPECT_EQ(dc.Rec().Finde("LineTo").size(), 4u) << "curves without positions draw nothing";
    }
}

TEST(LogDia, PunkteUndKurvenBeiXNichtPositiv)
{
    CDiagrammUmgebung umgebung;
    CRecorderDC dc(2540);
    dc.SetMapMode(MM_HIMETRIC);
    CLogDia dia;
    dia.Create(&dc, DiagrammParameter<CLogDiaParameter>(1000, -1000, 15000, -8000));
    // Two labels have no position on a logarithmic axis. They must be skipped singly: the valid
    // one after them still has to print, and once.
    dia.SetXAchsenWert(0, "null", "Arial", 260, 150, 2, 1, 0);
    dia.SetXAchsenWert(-3, "minus", "Arial", 260, 150, 2, 1, 0);
    dia.SetXAchsenWert(1, "eins", "Arial", 260, 150, 2, 1, 0);
    dia.zeichnen(&dc);
    int n = 0;
    for (const SAufruf* a : dc.Rec().Finde("TextOut")) {
        EXPECT_NE(a->text, "null");
        EXPECT_NE(a->text, "minus");
        n += a->text == "eins" ? 1 : 0;
    }
    EXPECT_EQ(n, 1);
    // Emptied so that the following counts hold nothing of the diagram itself.
    dc.Rec().Leeren();

    CPunktArray eins;
    eins.Add(CPunkt(1, 50));
    dia.ZeichnePunkte(&dc, eins, 70);
    EXPECT_TRUE(dc.Rec().m_aAufrufe.empty()) << "one point draws nothing";

    CPunktArray pkt;
    // Circles go to 1, 4 and 8. A line needs a position at both ends of neighbouring points in the
    // given order; the point at 1 stands between 0 and -2 and so stays unconnected, and no line
    // may bridge the gap from 1 to 4.
    PunkteAusText(pkt, "0 10@1 20@-2 30@4 40@8 50");
    dia.ZeichnePunkte(&dc, pkt, 70);
    EXPECT_EQ(dc.Rec().Finde("Ellipse").size(), 3u);
    EXPECT_EQ(dc.Rec().Finde("LineTo").size(), 1u) << "only 4 and 8 are neighbours with a position";
    dc.Rec().Leeren();

    // A curve entry with points at x <= 0 keeps its other points.
    EXPECT_EQ(dia.ZeichneKurven(&dc, "{0;0}{-1;5}{1;10}{10;50}{60;100}|0|U", 0, 0), 1);
    EXPECT_EQ(dc.Rec().Finde("LineTo").size(), 2u);
}

TEST(LogDia, SchlechteKurventexte)
{
    CDiagrammUmgebung umgebung;
    // x runs from 0.03 to 100.02 and y from 0.01 to 100, so the points rise steadily in both
    // directions.
    std::string zehntausend;
    for (int i = 1; i <= 10000; ++i)
        zehntausend += "{" + std::to_string(0.02 + i * 0.01) + ";" + std::to_string(i / 100.0) + "}";
    struct {
        const char* was;
        std::string text;
        // The number of entries ZeichneKurven must report. Bad points do not lower it: an entry of
        // letters or with a single point still counts, while a text of nothing but separators
        // gives 0.
        int eintraege;
    } faelle[] = {
        {"missing close", "{1;2}{4;6|1|U", 1},
        {"empty group stops", "{1;2}{}{4;6}|0|U", 1},
        {"not numbers", "{a;b}{c;d}{e;f}|1|U", 1},
        {"single point", "{1;50}|1|U|{1;10}{10;90}|1|O", 2},
        {"duplicate x", "{1;10}{1;20}{4;50}|1|U", 1},
        {"10,000 points", zehntausend + "|1|U", 1},
        {"empty", "", 0},
        {"separators only", "||||||", 0},
    };
    // Both diagram classes get the same text and must report the same count, whatever their axes
    // make of the points.
    for (const auto& f : faelle) {
        CDC leer; // draws nothing; the curves are still built
        leer.SetMapMode(MM_HIMETRIC);
        CLogDia dia;
        dia.Create(&leer, DiagrammParameter<CLogDiaParameter>(1000, -1000, 15000, -8000));
        dia.zeichnen(&leer);
        EXPECT_EQ(dia.ZeichneKurven(&leer, f.text, 0, 0), f.eintraege) << f.was;
        CGleisschotterDia gs;
        gs.Create(&leer, DiagrammParameter<CGleisschotterDiaParameter>(1000, -1000, 15000, -8000));
        gs.zeichnen(&leer);
        EXPECT_EQ(gs.ZeichneKurven(&leer, f.text, 0, 0), f.eintraege) << f.was;
    }
    // An empty sieve-requirement list and empty legend leave the diagram as it is.
    CLogDia dia;
    dia.Create(nullptr, DiagrammParameter<CLogDiaParameter>(0, 0, 1000, -1000));
    dia.SetSiebanforderungen("", "");
    // Separators without content must behave like empty texts: no marker, and no strip of 150
    // taken from the height for a legend with nothing in it.
    dia.SetSiebanforderungen("@@", "||||||");
    EXPECT_EQ(dia.m_nDreiecke, 0);
    EXPECT_EQ(dia.m_param.m_nHoehe, 1000);
}

TEST(GleisschotterDia, VariantenBeschriftungUndKurven)
{
    CDiagrammUmgebung umgebung;
    auto zeichne = [](int dbs, int en) {
        auto dc = std::make_unique<CRecorderDC>(2540);
        dc->SetMapMode(MM_HIMETRIC);
        CGleisschotterDia dia;
        dia.Create(dc.get(), DiagrammParameter<CGleisschotterDiaParameter>(4000, -7000, 18600, -13500));
        // The flags are set between Create and zeichnen, and zeichnen picks the envelope variant
        // from them.
        dia.m_bDBS918061 = dbs;
        dia.m_bEN13450 = en;
        dia.zeichnen(dc.get());
        std::vector<std::string> texte; // the envelope labels: centred, in the y-value height
        for (const SAufruf* a : dc->Rec().Finde("TextOut"))
            if (a->flags == (TA_CENTER | TA_TOP) && a->font.lfHeight == 260)
                texte.push_back(a->text);
        return texte;
    };
    using V = std::vector<std::string>;
    const V alle = {"65", "65", "30", "25", "3", "1"};
    // Puts a variant's own labels before the six that the variants share. The vectors are compared
    // in order, so the drawing order counts as well.
    auto mit = [&](V v) {
        v.insert(v.end(), alle.begin(), alle.end());
        return v;
    };
    // With both flags set, m_bDBS918061 takes precedence; m_bEN13450 takes effect when the other
    // is 0.
    EXPECT_EQ(zeichne(1, 1), mit({"100", "97", "100"})) << "both flags: variant 1";
    EXPECT_EQ(zeichne(0, 1), mit({"99", "99", "97", "100"}));
    EXPECT_EQ(zeichne(0, 0), mit({"100", "97", "99"}));

    CRecorderDC dc(2540);
    dc.SetMapMode(MM_HIMETRIC);
    CGleisschotterDia dia;
    dia.Create(&dc, DiagrammParameter<CGleisschotterDiaParameter>(4000, -7000, 12000, -12000));
    dia.SetXAchsenWert(22.4, "A", "Arial", 260, 150, 1, 1, 0);
    dia.SetXAchsenWert(40, "B", "Arial", 260, 150, 0, 0, 0);
    dia.zeichnen(&dc);
    std::vector<const SAufruf*> labels;
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        if (a->text == "A" || a->text == "B")
            labels.push_back(a);
    ASSERT_EQ(labels.size(), 3u) << "position 1 only at the top, position 0 at both";
    // 22.4 lies two bands of 8000 / 8 = 1000 to the right, and the label stands 150 above the
    // upper edge.
    EXPECT_EQ(labels[0]->punkte[0], CPoint(2000, 150));
    EXPECT_EQ(labels[0]->flags, TA_CENTER | TA_BASELINE);
    EXPECT_EQ(labels[1]->flags, TA_RIGHT | TA_TOP) << "turned label below the diagram";
    EXPECT_EQ(labels[1]->font.lfEscapement, 2701);
    EXPECT_EQ(labels[2]->flags, TA_LEFT | TA_TOP);

    dc.Rec().Leeren();
    const int n =
        dia.ZeichneKurven(&dc, "{22.4;0}{40;30}{63;100}|1|U|{1;1}|0|O|{22.4;3}{50;100}|0|O|{31.5;0}{40;50}|0|x", 0, 0);
    // The entry with a single point and the one of kind "x" are counted too.
    EXPECT_EQ(n, 4);
    const auto linien = dc.Rec().Finde("LineTo");
    ASSERT_FALSE(linien.empty());
    // The pen goes by the place in the list and not by the letter U or O: the second and third
    // entries are both O but stand on different sides of the change.
    EXPECT_EQ(linien.front()->pen.lopnColor, RGB(200, 0, 0)) << "pen 9 for the first two entries";
    EXPECT_EQ(linien.back()->pen.lopnColor, RGB(0, 140, 0)) << "pen 10 from the third entry";
    EXPECT_EQ(linien.back()->pen.lopnStyle, UINT(PS_DASH));
    // The first entry has just three points but asks for smoothing with its 1. The last two have 0
    // and two points each, so this many segments can only come from the smoothed curve.
    EXPECT_GT(linien.size(), 40u) << "the spline is densified";
    // The curve points are page positions: x of 40 mm is 5 bands of 8000 / 8 right of the origin.
    EXPECT_EQ(dc.Rec().Finde("MoveTo").back()->punkte[0], CPoint(4000 + 3 * 1000, -12000));
}

TEST(GleisschotterDia, DrehungDrehtUmGanzeGrade)
{
    CDiagrammUmgebung umgebung;
    CRecorderDC dc(2540);
    CGleisschotterDia dia;
    CGleisschotterDiaParameter p = DiagrammParameter<CGleisschotterDiaParameter>(0, 0, 8000, -5000);
    // Given in tenths of a degree. Lines turn by whole degrees, while the texts keep the tenths:
    // 906 is 905 + 1, and the labels that have 2701 in an unturned diagram get 905 + 2701.
    p.m_nDrehung = 905; // 90.5 degrees: whole degrees, so -90
    dia.Create(&dc, p);
    dia.zeichnen(&dc);
    const auto linien = dc.Rec().Finde("LineTo");
    // The first grid line from (0, 0) to (8000, 0) turned by -90 degrees ends near (0, -8000).
    EXPECT_NEAR(linien[0]->punkte[1].x, 0, 1);
    EXPECT_EQ(linien[0]->punkte[1].y, -8000);
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        EXPECT_TRUE(a->font.lfEscapement == 906 || a->font.lfEscapement == 905 + 2701) << a->font.lfEscapement;
}

TEST(GleisschotterDia, ZeichnenPinnt)
{
    CDiagrammUmgebung umgebung;
    CRecorderDC dc(2540);
    dc.SetMapMode(MM_HIMETRIC);
    CGleisschotterDia dia;
    // Draws through the helper that sets up and fills the whole diagram, so the fixture covers the
    // helper's settings as well as the class.
    ZeichneGleisschotterDiagramm(&dc, dia, 3900, -7000, 18600, -13500);
    VergleicheMitFixture(dc.Rec().Protokoll(), "gleisschotter_zeichnen.txt");
}
