// The armourstone "Grafik" pages: the frame and diagram drawn from the Daten page's text
// (recording DC), and the pages in their sheets, switched to after typing on the Daten page.
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "tests/reports/ImRahmen.h"
#include "testentry/wbs/WBSDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace
{

// 576 x 288 pixels at 96 dpi are 6 x 3 inches: 15240 x 7620 in 0.01 mm.
constexpr int BREITE_PX = 576, HOEHE_PX = 288, W = 15240, H = 7620;

struct SPunktKleiner {
    bool operator()(CPoint a, CPoint b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};
using CPunktMenge = std::set<CPoint, SPunktKleiner>;

// Where the recorded lines and moves end.
CPunktMenge Endpunkte(const CDCRecorder& rec)
{
    CPunktMenge s;
    for (const SAufruf& a : rec.m_aAufrufe)
        if ((a.op == "LineTo" || a.op == "MoveTo") && !a.punkte.empty())
            s.insert(a.punkte.back());
    return s;
}

CPoint Mitte(const CRect& r)
{
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Everything drawn lies inside the frame (0, 0) - (W, -H): y upward, nothing below or left.
void ErwarteImRahmen(const CDCRecorder& rec)
{
    ErwarteInnerhalb(rec, CRect(0, 0, W, -H));
}

// A size-distribution text as the Daten page stores it.
std::string GroessenDaten(const char* klasse, std::initializer_list<std::pair<int, const char*>> massen)
{
    CWBS1Modell m;
    m.Lies("");
    m.m_strKlasse = klasse;
    for (const auto& [i, masse] : massen)
        m.m_astrMasse[i] = masse;
    m.Speichere();
    return m.m_strWBSDaten;
}

std::string MassenDaten(const char* klasse, std::initializer_list<const char*> massen)
{
    CWBS2Modell m;
    m.Lies("");
    m.m_strKlasse = klasse;
    int i = 0;
    for (const char* masse : massen) {
        m.m_astrMasse[i] = masse;
        m.NormiereStein(i++);
    }
    m.Speichere();
    return m.m_strWBSDaten;
}

} // namespace

TEST(WBSGrafik, SizeDiagramFromTheDatenText)
{
    // CP 45/125 sieved down to the pan: passing 98, 68, 38, 18, 8, 3, 1 at 180 ... 22.4 mm
    CWBS1PropPage1 daten;
    daten.m_strWBSDaten = GroessenDaten(
        "CP 45/125", {{2, "2"}, {3, "30"}, {4, "30"}, {5, "20"}, {6, "10"}, {7, "5"}, {8, "2"}, {9, "1"}});
    ASSERT_EQ(StrGetFeld(daten.m_strWBSDaten, '|', 13), "@@@98@68@38@18@8@3@1@0");
    CWBS1PropPage2 seite;
    seite.m_pDaten = &daten;
    CRecorderDC dc(96, BREITE_PX, HOEHE_PX);
    seite.Zeichne(&dc, CSize(BREITE_PX, HOEHE_PX));
    EXPECT_EQ(dc.GetMapMode(), MM_HIMETRIC);

    const auto rechtecke = dc.Rec().Finde("Rectangle");
    ASSERT_GE(rechtecke.size(), 2u);
    EXPECT_EQ(rechtecke[0]->rect, CRect(0, 0, W, -H)); // the frame
    // the diagram 10 mm inside, its axes raised by a further 10 mm on the left and at the bottom
    EXPECT_EQ(rechtecke[1]->rect, CRect(2000, -1000, W - 1000, -H + 2000));
    ErwarteImRahmen(dc.Rec());

    // a circle on every stored passing value, and one where the curve closes at 250 mm, 100 %
    const CLogDia& dia = seite.m_diagramm.m_logDia;
    CPunktMenge kreise;
    for (const SAufruf* a : dc.Rec().Finde("Ellipse"))
        kreise.insert(Mitte(a->rect));
    const CPunktMenge erwartet = {dia.Punkt(22.4, 1), dia.Punkt(31.5, 3), dia.Punkt(45, 8),   dia.Punkt(63, 18),
                                  dia.Punkt(90, 38),  dia.Punkt(125, 68), dia.Punkt(180, 98), dia.Punkt(250, 100)};
    EXPECT_EQ(kreise, erwartet);
    EXPECT_LT(dia.Punkt(180, 98).y, 0);
    EXPECT_GT(dia.Punkt(180, 98).y, dia.Punkt(22.4, 1).y); // more passing is higher up
    // the grading's five ranges: a marker at each end
    EXPECT_EQ(dia.m_nDreiecke, 10);
    std::set<std::string> texte;
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        texte.insert(a->text);
    for (const char* t : {"Siebdurchgang [M.-%]", "Sieböffnungsweite [mm]", "22.4", "360"})
        EXPECT_TRUE(texte.count(t)) << t;
}

TEST(WBSGrafik, MassDiagramFromTheDatenText)
{
    CWBS2PropPage1 daten;
    daten.m_strWBSDaten = MassenDaten("LMA 10/60", {"1", "5", "30", "30", "80"});
    CWBS2PropPage2 seite;
    seite.m_pDaten = &daten;
    CRecorderDC dc(96, BREITE_PX, HOEHE_PX);
    seite.Zeichne(&dc, CSize(BREITE_PX, HOEHE_PX));
    const auto rechtecke = dc.Rec().Finde("Rectangle");
    ASSERT_GE(rechtecke.size(), 2u);
    EXPECT_EQ(rechtecke[0]->rect, CRect(0, 0, W, -H));
    EXPECT_EQ(rechtecke[1]->rect, CRect(2000, -1000, W - 1000, -H + 2000));
    ErwarteImRahmen(dc.Rec());

    const CLogDia& dia = seite.m_diagramm.m_logDia;
    const CPunktMenge enden = Endpunkte(dc.Rec());
    // the cumulative curve of the 146 kg: 1, 6, 36, 66 and 146 kg
    const std::pair<double, double> kurve[] = {
        {1, 100.0 / 146}, {5, 600.0 / 146}, {30, 3600.0 / 146}, {30, 6600.0 / 146}, {80, 100}};
    for (const auto& [x, c] : kurve)
        EXPECT_TRUE(enden.count(dia.Punkt(x, c))) << x << " kg " << c << " %";
    // the band of "0-2 0-10 70-100 97-100" at 2, 10, 60 and 120 kg, upper and lower line
    for (const auto& [x, y] : {std::pair{2.0, 10.0}, {10.0, 100.0}, {120.0, 100.0}, {60.0, 70.0}, {120.0, 97.0}})
        EXPECT_TRUE(enden.count(dia.Punkt(x, y))) << x << " kg " << y << " %";
    std::set<std::string> texte;
    for (const SAufruf* a : dc.Rec().Finde("TextOut"))
        texte.insert(a->text);
    for (const char* t : {"Summe [Masse-%]", "Masse [kg]", "Sollwertgrenzen"})
        EXPECT_TRUE(texte.count(t)) << t;

    // without a Daten page: the frame only
    CWBS2PropPage2 allein;
    dc.Rec().Leeren();
    allein.Zeichne(&dc, CSize(BREITE_PX, HOEHE_PX));
    ASSERT_EQ(dc.Rec().m_aAufrufe.size(), 1u);
    EXPECT_EQ(dc.Rec().m_aAufrufe[0].rect, CRect(0, 0, W, -H));
}

// An empty or damaged text: the frame first and whatever the diagram makes of it, all of it
// inside the frame. Words where numbers belong, an unknown grading, a negative mass, numbers
// beyond any range (held to the axes) or a limit mass that is no number (the frame only).
TEST(WBSGrafik, DamagedText)
{
    CWBS1PropPage1 daten1;
    CWBS2PropPage1 daten2;
    CWBS1PropPage2 groesse;
    CWBS2PropPage2 masse;
    groesse.m_pDaten = &daten1;
    masse.m_pDaten = &daten2;
    const char* faelle[] = {
        "",
        "1|x@y|CP 99/99||||||||a@b@|c@d@|e@f@|g@h@|i@j@|",
        "2|@@x@-5@3@|||||||||||||abc def 5 80|||0-x y-|",
        "2|@@1e400@-5@3@|||||||||||||1 2 3 1e400|||0-2 0-10 70-100 97-100|",
        "2|@@1e400@-5@3@|||||||||||||1 2 3 4|||0-x y- 5 1e400-1e401|",
        "2|@@1e300@-1e300@3@|||||||||||||1 1e300 3 1e300|||0-1e300 -1e300-10 70-100 97-100|",
        "1|@@1e400@-1e400@3@||||||||@@0-5@1e400-1e401@|@@1e400@-1e400@30@|@@1@2@3@|@@1e400@-1e400@30@|@@1@2@3@|",
    };
    for (const char* text : faelle) {
        SCOPED_TRACE(text);
        daten1.m_strWBSDaten = daten2.m_strWBSDaten = text;
        for (CWBSGrafikSeite* pSeite :
             {static_cast<CWBSGrafikSeite*>(&groesse), static_cast<CWBSGrafikSeite*>(&masse)}) {
            CRecorderDC dc(96, BREITE_PX, HOEHE_PX);
            pSeite->Zeichne(&dc, CSize(BREITE_PX, HOEHE_PX));
            ASSERT_FALSE(dc.Rec().m_aAufrufe.empty());
            EXPECT_EQ(dc.Rec().m_aAufrufe[0].rect, CRect(0, 0, W, -H));
            ErwarteImRahmen(dc.Rec());
            // and on a real painter
            QImage bild(BREITE_PX, HOEHE_PX, QImage::Format_RGB32);
            bild.setDotsPerMeterX(3780);
            bild.setDotsPerMeterY(3780);
            CQtDC qdc(&bild);
            pSeite->Zeichne(&qdc, CSize(BREITE_PX, HOEHE_PX));
        }
    }
}

namespace
{

// The frame of the active Grafik page painted on screen: white inside, with the diagram's lines.
void ErwarteGemalt(CWBSGrafikSeite& seite)
{
    QWidget* pRahmen = seite.GetDlgItem(CWBSGrafikSeite::IDC_RAHMEN);
    ASSERT_NE(pRahmen, nullptr);
    ASSERT_TRUE(pRahmen->isVisible());
    const QImage bild = pRahmen->grab().toImage();
    ASSERT_GT(bild.width(), 300);
    int nWeiss = 0, nDunkel = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            nWeiss += c == Qt::white;
            nDunkel += c.lightness() < 100;
        }
    EXPECT_GT(nWeiss, bild.width() * bild.height() / 2);
    EXPECT_GT(nDunkel, bild.width() + bild.height()); // at least the axes
}

// Switches the shown sheet to its Grafik page (the last), hands the page's drawing to the
// check, looks at the painted frame, saves the sheet as a picture with ZELVO_BILDER set and
// cancels.
void ZeigeGrafik(QDialog& d, CPropertySheet& sheet, CWBSGrafikSeite& grafik, const char* name,
                 const std::function<void(const CDCRecorder&, const CLogDia&)>& pruefe)
{
    d.show();
    EXPECT_TRUE(sheet.SetActivePage(sheet.GetPageCount() - 1));
    EXPECT_EQ(sheet.GetActivePage(), &grafik);
    EXPECT_EQ(grafik.GetFensterText(), "Grafik");
    // leaving the Daten page stored what was typed, which the diagram draws
    CRecorderDC dc(96, BREITE_PX, HOEHE_PX);
    grafik.Zeichne(&dc, CSize(BREITE_PX, HOEHE_PX));
    pruefe(dc.Rec(), grafik.m_diagramm.m_logDia);
    ErwarteGemalt(grafik);
    if (const char* ziel = std::getenv("ZELVO_BILDER"))
        d.grab().save(QString::fromUtf8(ziel) + "/" + name);
    sheet.PressButton(IDCANCEL);
}

} // namespace

TEST(WBSGrafik, SizeSheetShowsWhatWasTyped)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte([](QDialog& d) {
        auto& sheet = dynamic_cast<CWBSDlg01&>(d);
        auto& seite = sheet.m_pageDaten;
        auto* pKat = seite.Item<QComboBox>(1435);
        CbSetCurSel(pKat, CbFindStringExact(pKat, "CP 63/180"));
        seite.SendeBefehl(1435, CBN_SELCHANGE);
        const std::pair<int, const char*> massen[] = {{1662, "5"},  {1663, "25"}, {1664, "30"}, {1665, "20"},
                                                      {1666, "12"}, {1667, "5"},  {1669, "2"},  {1670, "1"}};
        for (const auto& [nID, m] : massen) {
            seite.SetDlgItemText(nID, m);
            seite.SendeBefehl(nID, EN_KILLFOCUS);
        }
        ZeigeGrafik(d, sheet, sheet.m_pageGrafik, "wbs_groesse_grafik.png", [](const CDCRecorder& rec, const CLogDia&) {
            EXPECT_EQ(rec.Finde("Ellipse").size(), 8u); // 180 ... 22.4 and the close at 250
        });
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg01 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-3";
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_pageDaten.m_strWBSDaten, ""); // nothing applied
}

TEST(WBSGrafik, MassSheetShowsWhatWasTyped)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte([](QDialog& d) {
        auto& sheet = dynamic_cast<CWBSDlg02&>(d);
        auto& seite = sheet.m_pageDaten;
        const char* massen[] = {"1.5", "2.5", "4", "7", "12", "18", "25", "31", "38", "44", "52", "61", "75", "90"};
        int i = 0;
        for (const char* m : massen) {
            seite.SetDlgItemText(1440 + i, m);
            seite.SendeBefehl(1440 + i++, EN_KILLFOCUS);
        }
        auto* pKat = seite.Item<QComboBox>(1435);
        CbSetCurSel(pKat, CbFindStringExact(pKat, "LMA 10/60"));
        seite.SendeBefehl(1435, CBN_SELCHANGE);
        ZeigeGrafik(d, sheet, sheet.m_pageGrafik, "wbs_masse_grafik.png",
                    [&](const CDCRecorder& rec, const CLogDia& dia) {
                        EXPECT_EQ(StrGetFeld(seite.m_strWBSDaten, '|', 2), "LMA 10/60");
                        EXPECT_TRUE(Endpunkte(rec).count(dia.Punkt(90, 100))); // the heaviest stone closes the curve
                    });
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-4";
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}
