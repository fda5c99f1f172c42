// Damaged numbers in a record ("1e400", "nan", "-inf", huge and negative values in masses,
// sizes and percentages) in every diagram of the diagram part: each draws a bounded number of
// elements, on the recording DC and on a real painter, and the armourstone diagrams keep
// everything on their axes.
#include "DiagrammTestHilfe.h"
#include "ImRahmen.h"

#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// A diagram is a few hundred elements; a few thousand leaves room for every marker and label.
constexpr size_t HOECHSTENS = 5000;

const CRect BEREICH(2000, -3000, 18000, -12000);

// An armourstone result with the given items ("|"-separated fields 0 to 17).
std::string Ergebnis(std::initializer_list<std::pair<int, std::string>> felder)
{
    std::string s;
    for (int i = 0; i < 18; ++i) {
        std::string f;
        for (const auto& [n, text] : felder)
            if (n == i)
                f = text;
        s += f + "|";
    }
    return s;
}

} // namespace

TEST(Diagramme, BeschaedigteWerteZeichnenBegrenzt)
{
    CDiagrammUmgebung umgebung;
    const char* werte[] = {"1e400", "-1e400", "nan", "-inf", "1e300", "-1e300", "1e-300", "-5", "0"};
    for (const char* v : werte) {
        SCOPED_TRACE(v);
        const std::string w = v;
        struct SFall {
            const char* was;
            bool bAufAchsen; // everything within the diagram and its labels
            std::function<void(CVersuchsDiagramm&, CDC*)> zeichne;
        } faelle[] = {
            {"sieve curve", false,
             [&](CVersuchsDiagramm& d, CDC* pDC) {
                 d.m_strSiebe = w + ";45;" + w + ";2;0.063";
                 d.m_strDurchgang = "100.0;" + w + ";50;" + w + ";3";
                 d.m_strSollkurven = "{" + w + ";0}{1;" + w + "}{4;45}{" + w + ";" + w + "}|1|U|";
                 for (BOOL bSpline : {FALSE, TRUE})
                     d.ZeichneSieblinie(pDC, BEREICH, bSpline, nullptr);
             }},
            {"ballast", false,
             [&](CVersuchsDiagramm& d, CDC* pDC) {
                 d.m_strSiebe = w + ";63;" + w + ";31.5;22.4";
                 d.m_strDurchgang = "100.0;" + w + ";50;" + w + ";3";
                 d.m_strSollkurven = "{" + w + ";0}{40;" + w + "}{63;100}|1|U|";
                 d.ZeichneGleisschotter(pDC, BEREICH);
             }},
            {"armourstone sizes", true,
             [&](CVersuchsDiagramm& d, CDC* pDC) {
                 const std::string liste = "@@" + w + "@" + w + "@30@" + w + "@5@" + w + "@1@0";
                 d.ZeichneWBSGroessenverteilung(pDC, BEREICH,
                                                Ergebnis({{9, "@@0-5@" + w + "-" + w + "@20-" + w + "@"},
                                                          {10, liste},
                                                          {12, liste},
                                                          {13, liste}}));
             }},
            {"armourstone masses", true,
             [&](CVersuchsDiagramm& d, CDC* pDC) {
                 d.ZeichneWBSMassenverteilung(pDC, BEREICH,
                                              Ergebnis({{1, "@@" + w + "@-5@3@" + w + "@20"},
                                                        {14, "10 " + w + " 60 120"},
                                                        {17, "0-" + w + " " + w + "-10 70-100 97-" + w}}));
                 d.ZeichneWBSMassenverteilung(pDC, BEREICH,
                                              Ergebnis({{1, "@@" + w + "@-5@3@20"},
                                                        {14, "10 20 60 " + w},
                                                        {17, "0-2 0-10 70-100 97-100"}}));
             }},
        };
        for (const SFall& f : faelle) {
            SCOPED_TRACE(f.was);
            CVersuchsDiagramm d;
            CRecorderDC dc(2540, 2100, 2970, true);
            dc.SetMapMode(MM_HIMETRIC);
            f.zeichne(d, &dc);
            EXPECT_LT(dc.Rec().m_aAufrufe.size(), HOECHSTENS);
            if (f.bAufAchsen)
                ErwarteInnerhalb(dc.Rec(), CRect(BEREICH.left - 1500, BEREICH.top + 1000, BEREICH.right + 1000,
                                          BEREICH.bottom - 2000));
            // and on a real painter: A4 at 50 dpi
            QImage bild(413, 585, QImage::Format_RGB32);
            bild.setDotsPerMeterX(1969);
            bild.setDotsPerMeterY(1969);
            CQtDC qdc(&bild);
            qdc.SetMapMode(MM_HIMETRIC);
            f.zeichne(d, &qdc);
        }
    }
}

// A sieve without its passing (a test whose sieving is not entered yet, printed for another
// result) is no measured point at 0 %: the curve holds only the sieves with a passing.
TEST(Diagramme, SiebOhneDurchgangIstKeinMesspunkt)
{
    CDiagrammUmgebung umgebung;
    const COLORREF kurve = umgebung.app.m_einstellungen.m_aFarbe[5];
    struct SFall {
        const char* durchgang;
        size_t nPunkte;
    } faelle[] = {{"", 0}, {";;;", 0}, {"100.0;;50;3", 3}, {"100.0;80;50;3", 4}};
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.durchgang);
        CRecorderDC dc(2540);
        dc.SetMapMode(MM_HIMETRIC);
        CVersuchsDiagramm d;
        d.m_strSiebe = "16;4;1;0.063";
        d.m_strDurchgang = f.durchgang;
        d.ZeichneSieblinie(&dc, BEREICH, FALSE, nullptr);
        size_t n = 0;
        for (const SAufruf* a : dc.Rec().Finde("Ellipse"))
            n += a->pen.lopnColor == kurve ? 1 : 0;
        EXPECT_EQ(n, f.nPunkte);
    }
}
