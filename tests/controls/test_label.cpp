/*
 * Checks how a label paints itself, mostly from the drawing calls kept by a recording device
 * context, and partly from pixels of the grabbed widget. Zeichne empties the recorder and paints
 * once; Anzahl and Finde then look up calls by name, so an expectation speaks of the last paint
 * alone. A changed setting shows in the recorder only after the next Zeichne. CTestLabel catches
 * link targets, so that clicks can be tested without opening anything.
 */
#include "controls/Label.h"
#include "controls/SysFarben.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// The pointers refer to the recorder's own entries, so they must not be used after the next Leeren
// or further recording.
std::vector<const SAufruf*> Zeichne(CLabel& l, CRecorderDC& dc)
{
    dc.Rec().Leeren();
    l.Zeichne(dc);
    std::vector<const SAufruf*> v;
    for (const SAufruf& a : dc.Rec().m_aAufrufe)
        v.push_back(&a);
    return v;
}

int Anzahl(const CRecorderDC& dc, const char* op)
{
    return int(dc.Rec().Finde(op).size());
}

class CTestLabel : public CLabel
{
public:
    std::vector<std::string> m_aGeoeffnet;

protected:
    void OeffneLink(const std::string& ziel) override { m_aGeoeffnet.push_back(ziel); }
};

} // namespace

// Status 1 shows the green face behind the text and no green fill; 0 and -1 the face colour.
TEST(Label, StatusGesichter)
{
    CLabel l;
    l.resize(40, 20);
    l.SetText("ok");
    CRecorderDC dc;
    Zeichne(l, dc);
    ASSERT_EQ(Anzahl(dc, "FillRect"), 1);
    EXPECT_EQ(dc.Rec().Finde("FillRect")[0]->brush.lbColor, GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(Anzahl(dc, "ZeichneBild"), 0);

    l.SetStatus(1);
    EXPECT_EQ(l.m_crHintergrund, RGB(0, 255, 0));
    Zeichne(l, dc);
    ASSERT_EQ(Anzahl(dc, "ZeichneBild"), 1);
    EXPECT_EQ(dc.Rec().Finde("ZeichneBild")[0]->rect, CRect(0, 0, 15, 15));
    EXPECT_EQ(Anzahl(dc, "FillRect"), 0);
    for (const SAufruf* a : dc.Rec().Finde("FillSolidRect"))
        EXPECT_EQ(a->farbe, GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(Anzahl(dc, "DrawText"), 1);

    // the picture on screen
    l.SetText("");
    // With the text gone no letters cover the sampled pixels: (7, 3) lies inside the 15 by 15
    // picture, (30, 10) to its right.
    const QImage bild = l.grab().toImage();
    const QColor mitte = bild.pixelColor(7, 3);
    EXPECT_TRUE(mitte.green() > 150 && mitte.red() < 80 && mitte.blue() < 80) << mitte.name().toStdString();
    EXPECT_EQ(AusQColor(bild.pixelColor(30, 10)), GetSysColor(COLOR_3DFACE));
    l.SetStatus(2);
    const QColor rot = l.grab().toImage().pixelColor(7, 3);
    EXPECT_TRUE(rot.red() > 200 && rot.green() < 80) << rot.name().toStdString();

    l.SetStatus(0);
    Zeichne(l, dc);
    EXPECT_EQ(Anzahl(dc, "ZeichneBild"), 0);
    ASSERT_EQ(Anzahl(dc, "FillRect"), 1);
    EXPECT_EQ(dc.Rec().Finde("FillRect")[0]->brush.lbColor, GetSysColor(COLOR_3DFACE));
    EXPECT_FALSE(CLabel::StatusBild(142).isNull());
    // the grey face of "not evaluated"; no other id has a picture
    const QImage grau = CLabel::StatusBild(141);
    ASSERT_FALSE(grau.isNull());
    EXPECT_EQ(QColor(grau.pixel(7, 2)).red(), QColor(grau.pixel(7, 2)).green());
    EXPECT_TRUE(CLabel::StatusBild(143).isNull());
}

TEST(Label, Farbverlauf)
{
    CLabel l;
    l.SetBkColor(RGB(0, 0, 0), RGB(255, 255, 255), 1);
    CRecorderDC dc;
    l.resize(50, 10);
    Zeichne(l, dc);
    auto baender = dc.Rec().Finde("Rectangle");
    ASSERT_EQ(baender.size(), 50u);
    for (size_t i = 0; i < baender.size(); ++i) {
        EXPECT_EQ(baender[i]->rect, CRect(int(i), 0, int(i) + 2, 10)); // right + 1 under the null pen
        EXPECT_EQ(baender[i]->pen.lopnStyle, UINT(PS_NULL));
    }
    EXPECT_EQ(baender[0]->brush.lbColor, RGB(0, 0, 0));
    // The step is 255 * 256 / 50 = 1305 after truncation; 49 * 1305 / 256 is 249.78, cut to 249,
    // so the last band stops short of full white.
    EXPECT_EQ(baender[49]->brush.lbColor, RGB(249, 249, 249)); // 49 steps of 1305 / 256

    // The count stops at 100 bands, so 300 pixels give bands of 3: number 98 runs from 294 to 297,
    // plus the extra pixel.
    l.resize(300, 10);
    Zeichne(l, dc);
    baender = dc.Rec().Finde("Rectangle");
    ASSERT_EQ(baender.size(), 100u);
    EXPECT_EQ(baender[0]->rect, CRect(0, 0, 4, 10));
    EXPECT_EQ(baender[98]->rect, CRect(294, 0, 298, 10));
    EXPECT_EQ(baender[99]->rect.right, 301); // the last band reaches the right edge
}

TEST(Label, BlinkenTransparentUndAusrichtung)
{
    CLabel l;
    l.resize(80, 30);
    l.SetText("Achtung");
    l.SetBkColor(RGB(0, 0, 255)).SetTextColor(RGB(255, 255, 0));
    CRecorderDC dc;
    // Flashing starts with the text in the background colour, and an OnTimer call swaps the phase.
    l.FlashText(TRUE);
    EXPECT_TRUE(l.m_bTimer);
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->farbe, RGB(0, 0, 255)); // invisible phase
    l.OnTimer();
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->farbe, RGB(255, 255, 0));
    // This tick makes the text invisible again, so the check after stopping proves that
    // FlashText(FALSE) brings the text colour back.
    l.OnTimer();
    l.FlashText(FALSE);
    EXPECT_FALSE(l.m_bTimer);
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->farbe, RGB(255, 255, 0));

    l.SetTransparent(TRUE);
    Zeichne(l, dc);
    EXPECT_EQ(Anzahl(dc, "FillRect") + Anzahl(dc, "FillSolidRect") + Anzahl(dc, "Rectangle"), 0);
    l.SetTransparent(FALSE);

    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->flags, DT_WORDBREAK);
    l.SetStaticStyle(SS_CENTERIMAGE);
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->flags, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // GDI centres vertically only together with DT_SINGLELINE, so a text with a line break keeps
    // just the horizontal centring.
    l.SetText("zwei\r\nZeilen");
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->flags, DT_CENTER);
    l.SetStaticStyle(SS_RIGHT);
    l.SetText("a\tb");
    Zeichne(l, dc);
    EXPECT_EQ(dc.Rec().Finde("DrawText")[0]->flags, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS);

    l.SetText3D(TRUE, TRUE).SetText3DHiliteColor(RGB(1, 2, 3));
    Zeichne(l, dc);
    auto texte = dc.Rec().Finde("DrawText");
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[1]->rect, CRect(1, 1, 81, 31));
    EXPECT_EQ(texte[1]->farbe, RGB(1, 2, 3));

    l.SetText3D(FALSE).SetRotationAngle(90, TRUE);
    Zeichne(l, dc);
    auto gedreht = dc.Rec().Finde("TextOut");
    ASSERT_EQ(gedreht.size(), 1u);
    // Rotated text is placed from the middle of the label, 80 / 2 and 30 / 2; lfEscapement counts
    // tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(gedreht[0]->viewportOrg, CPoint(40, 15));
    EXPECT_EQ(gedreht[0]->font.lfEscapement, 900);
    EXPECT_EQ(gedreht[0]->flags, TA_BASELINE);
}

TEST(Label, SchriftSetzer)
{
    CLabel l;
    l.SetFontBold(TRUE).SetFontItalic(TRUE).SetFontUnderline(TRUE);
    // LOGFONT has room for 32 characters including the terminator, so a longer name is cut to 31.
    l.SetFontName("Ein sehr langer Schriftname mit mehr als 31 Zeichen", ANSI_CHARSET);
    EXPECT_EQ(l.GetLogFont().lfFaceName.size(), 31u);
    l.SetFontName("Arial");
    l.SetFontSize(12);
    // 12 * 96 / 72 = 16; the minus sign asks for the character height instead of the cell height.
    EXPECT_EQ(l.GetLogFont().lfHeight, -16); // 12 pt at 96 dpi
    EXPECT_EQ(l.GetLogFont().lfWeight, FW_BOLD);
    CRecorderDC dc;
    l.resize(50, 20);
    l.SetText("x");
    Zeichne(l, dc);
    const LOGFONT& f = dc.Rec().Finde("DrawText")[0]->font;
    EXPECT_EQ(f.lfFaceName, "Arial");
    EXPECT_TRUE(f.lfItalic && f.lfUnderline);
}

TEST(Label, LinksUndKlicks)
{
    CTestLabel l;
    l.resize(60, 20);
    l.SetText("www.beispiel.de");
    QTest::mouseClick(&l, Qt::LeftButton);
    EXPECT_TRUE(l.m_aGeoeffnet.empty()); // no link: nothing
    l.SetLink(TRUE, FALSE);
    QTest::mouseClick(&l, Qt::LeftButton);
    l.SetLinkTarget("https://ziel.de");
    QTest::mouseClick(&l, Qt::LeftButton);
    // The mail link takes its address from the text, despite the target set before, and puts
    // mailto: in front.
    l.SetMailLink(TRUE, FALSE);
    l.SetText("labor@beispiel.de");
    QTest::mouseClick(&l, Qt::LeftButton);
    EXPECT_EQ(l.m_aGeoeffnet,
              (std::vector<std::string>{"www.beispiel.de", "https://ziel.de", "mailto:labor@beispiel.de"}));
    int nGeklickt = 0;
    QObject::connect(&l, &CLabel::Geklickt, [&] { ++nGeklickt; });
    // With the second argument TRUE the click emits Geklickt instead of opening the link, so the
    // list of targets stays at three.
    l.SetLink(TRUE, TRUE);
    QTest::mouseClick(&l, Qt::LeftButton);
    EXPECT_EQ(nGeklickt, 1);
    EXPECT_EQ(l.m_aGeoeffnet.size(), 3u);
}
