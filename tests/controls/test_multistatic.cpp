/*
 * Checks how a text with inline tags is split into runs, placed and measured. The control draws
 * into a CRecorderDC, and the noted TextOut and FillRect calls are compared with the expected
 * texts, heights, fonts and positions. The recorder keeps its calls between drawings, so it has to
 * be emptied before a second drawing is looked at.
 */
#include "controls/MultiStatic.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <gtest/gtest.h>

TEST(MultiStatic, MarkenSchaltenSchriftUndHoehe)
{
    CMultiStatic m;
    m.resize(200, 20);
    m.SetText("a<h>2<n><fs>b<fn>c<x>d<t>e");
    CRecorderDC dc;
    m.Zeichne(dc);
    auto texte = dc.Rec().Finde("TextOut");
    ASSERT_EQ(texte.size(), 6u);
    const char* erwartet[] = {"a", "2", "b", "c", "d", "e"};
    // The "2" after <h> stands three above the normal 2, the "e" after <t> three below it. The
    // unknown tag <x> only splits "c" from "d" and changes neither height nor font.
    const int y[] = {2, -1, 2, 2, 2, 5};
    for (size_t i = 0; i < texte.size(); ++i) {
        EXPECT_EQ(texte[i]->text, erwartet[i]);
        EXPECT_EQ(texte[i]->punkte[0].y, y[i]) << i;
        EXPECT_EQ(texte[i]->flags & TA_UPDATECP, TA_UPDATECP);
        EXPECT_EQ(texte[i]->font.lfFaceName, i == 2 ? "Symbol" : m.font().family().toStdString()) << i;
    }
    EXPECT_EQ(texte[0]->punkte[0].x, 0); // left-aligned from the fresh DC's position
    EXPECT_GT(texte[1]->punkte[0].x, 0); // the tags take no room, the runs follow on
    auto flaeche = dc.Rec().Finde("FillRect");
    ASSERT_EQ(flaeche.size(), 1u);
    EXPECT_EQ(flaeche[0]->rect, CRect(1, 1, 199, 19));
}

TEST(MultiStatic, RechtsbuendigUndBreite)
{
    CMultiStatic m;
    m.resize(200, 20);
    m.m_nAusrichtung = 2;
    m.SetText("v<t>a<n> = <fs>r<fn>");
    CRecorderDC dc;
    m.Zeichne(dc);
    EXPECT_EQ(dc.GetCurrentPosition().x, 200); // ends at the right edge

    CFont normal, symbol;
    normal.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    symbol.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Symbol");
    CRecorderDC mess;
    CFont* pVorher = mess.SelectObject(&normal);
    const int a = mess.GetTextExtent("a").cx;
    const int c = mess.GetTextExtent("c").cx;
    mess.SelectObject(&symbol);
    const int b = mess.GetTextExtent("b").cx;
    mess.SelectObject(&normal);
    EXPECT_EQ(GetMultiTextBreite(&mess, "a<h>", &normal, &symbol), a);
    // Each run is measured in its own font, and the unclosed "<zz" at the end adds no width.
    EXPECT_EQ(GetMultiTextBreite(&mess, "<fs>b<fn>c<zz", &normal, &symbol), b + c);
    EXPECT_EQ(mess.GetCurrentFont(), &normal); // the font before is selected again
    EXPECT_EQ(GetMultiTextBreite(&mess, "", &normal, &symbol), 0);
    mess.SelectObject(pVorher);

    m.m_nAusrichtung = 6;
    dc.Rec().Leeren();
    m.Zeichne(dc);
    const int w = dc.GetCurrentPosition().x - dc.Rec().Finde("TextOut")[0]->punkte[0].x;
    // Centred: a text 60 wide would start at (200 - 60) / 2 = 70.
    EXPECT_EQ(dc.Rec().Finde("TextOut")[0]->punkte[0].x, (200 - w) / 2);
}
