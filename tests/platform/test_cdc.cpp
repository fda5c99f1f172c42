/*
 * Checks the drawing layer in two ways: CQtDC paints on a QImage whose pixels are then read, and
 * CRecorderDC notes each drawing call with its state, so positions and texts can be compared
 * without pixels. CMessDC is held against the recorder as a DC that only measures. The tests cover
 * mapping modes, pens and brushes, fonts and their remembered widths, text layout, saved state,
 * the lifetime of selected objects and bitmaps. Where pixels are read, the CQtDC stands in an
 * inner block, so painting has ended before the image is looked at.
 */
#include "platform/zeichnen/CDC.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/zeichnen/CDCSchrift.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The image carries its resolution in dots per metre: 96 dpi gives 96 / 0.0254 + 0.5 = 3780.03,
// cut to 3780. The metric mapping modes need it to turn units into pixels.
QImage Weiss(int w, int h, int dpi = 96)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    bild.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    bild.fill(Qt::white);
    return bild;
}

// Tells dark from light by grey value, so it suits black on white: pure red has a grey value of 87
// and would count as black too. A grey of 128 is just not black.
bool Schwarz(const QImage& b, int x, int y)
{
    return qGray(b.pixel(x, y)) < 128;
}
// Stricter than "not black": a pixel tinted only slightly by smoothing already fails.
bool IstWeiss(const QImage& b, int x, int y)
{
    return b.pixel(x, y) == qRgb(255, 255, 255);
}

// Pixels of exactly this colour.
int Anzahl(const QImage& b, QRgb farbe)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) == farbe ? 1 : 0;
    return n;
}

int SchwarzeInZeile(const QImage& b, int y)
{
    int n = 0;
    for (int x = 0; x < b.width(); ++x)
        n += Schwarz(b, x, y) ? 1 : 0;
    return n;
}

} // namespace

TEST(CDCAbbildung, HimetricUndUrsprungRechnenWieGdi)
{
    // 254 dpi are 10 pixels per millimetre and MM_HIMETRIC has 100 units per millimetre, so 10
    // units make one pixel.
    CRecorderDC dc(254);
    dc.SetMapMode(MM_HIMETRIC);
    CPoint p(1000, -2000);
    dc.LPtoDP(&p);
    // y points up in MM_HIMETRIC, so -2000 lies 200 pixels below the origin.
    EXPECT_EQ(p, CPoint(100, 200));
    dc.SetWindowOrg(-500, 500); // as a diagram moving its own origin
    p = CPoint(0, 0);
    dc.LPtoDP(&p);
    // The window origin is taken off before scaling: x is (0 + 500) / 10 = 50, and y is -(0 - 500)
    // / 10 = 50.
    EXPECT_EQ(p, CPoint(50, 50));
    dc.SetViewportOrg(10, 20);
    p = CPoint(0, 0);
    dc.LPtoDP(&p);
    // The viewport origin is added in pixels after scaling: 50 + 10 and 50 + 20.
    EXPECT_EQ(p, CPoint(60, 70));
    dc.DPtoLP(&p);
    EXPECT_EQ(p, CPoint(0, 0));
    CSize s(1000, 1000);
    dc.LPtoDP(&s);
    // A size is scaled and its y turned round, but neither origin is added to it.
    EXPECT_EQ(s, CSize(100, -100));

    // Anisotropic: window extent of the logical page onto the viewport extent.
    CRecorderDC dc2(96);
    dc2.SetMapMode(MM_ANISOTROPIC);
    dc2.SetWindowExt(1000, 1000);
    dc2.SetViewportExt(500, 250);
    p = CPoint(400, 400);
    dc2.LPtoDP(&p);
    // Each axis has its own scale: 400 * 500 / 1000 = 200 and 400 * 250 / 1000 = 100.
    EXPECT_EQ(p, CPoint(200, 100));
    EXPECT_EQ(dc2.SetMapMode(MM_TEXT), MM_ANISOTROPIC);
}

TEST(CDCPixel, LinienUndRechteckeLassenRechtsUndUntenAus)
{
    QImage bild = Weiss(20, 20);
    {
        CQtDC dc(&bild);
        dc.MoveTo(2, 5);
        dc.LineTo(8, 5); // pixels 2..7
        dc.MoveTo(10, 2);
        dc.LineTo(10, 6); // pixels y 2..5
        CBrush grau(RGB(128, 128, 128));
        CBrush* pAlt = dc.SelectObject(&grau);
        dc.Rectangle(2, 10, 7, 15); // outline 2..6 x 10..14
        // The brush is declared after the DC and so ends before it; the former one is selected
        // again first.
        dc.SelectObject(pAlt);
        dc.FillSolidRect(CRect(12, 10, 15, 12), RGB(0, 0, 0)); // 12..14 x 10..11
        EXPECT_EQ(dc.GetBkColor(), RGB(0, 0, 0)) << "FillSolidRect leaves the background colour set";
    }
    EXPECT_TRUE(Schwarz(bild, 2, 5));
    EXPECT_TRUE(Schwarz(bild, 7, 5));
    EXPECT_FALSE(Schwarz(bild, 8, 5));
    EXPECT_TRUE(Schwarz(bild, 10, 5));
    EXPECT_FALSE(Schwarz(bild, 10, 6));
    EXPECT_TRUE(Schwarz(bild, 2, 10));
    EXPECT_TRUE(Schwarz(bild, 6, 14));
    EXPECT_TRUE(IstWeiss(bild, 7, 14));
    EXPECT_TRUE(IstWeiss(bild, 6, 15));
    // The default pen draws the black outline, so the selected brush is seen only inside, in 3..5
    // x 11..13.
    EXPECT_EQ(bild.pixel(4, 12), qRgb(128, 128, 128));
    EXPECT_TRUE(Schwarz(bild, 14, 11));
    EXPECT_TRUE(IstWeiss(bild, 15, 11));
    EXPECT_TRUE(IstWeiss(bild, 14, 12));
}

TEST(CDCPixel, StifteStricheltBreitUndLeer)
{
    QImage bild = Weiss(120, 40);
    {
        CQtDC dc(&bild);
        CPen strich(PS_DASH, 0, RGB(0, 0, 0));
        // In OPAQUE mode the gaps between the dashes would be filled with the background colour.
        dc.SetBkMode(TRANSPARENT);
        CPen* pAlt = dc.SelectObject(&strich);
        dc.MoveTo(0, 5);
        dc.LineTo(100, 5);
        CPen breit(PS_DASH, 5, RGB(0, 0, 0)); // wider than one unit: drawn solid
        dc.SelectObject(&breit);
        dc.MoveTo(0, 20);
        dc.LineTo(100, 20);
        CPen leer(PS_NULL, 0, 0);
        dc.SelectObject(&leer);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(0, 30, 100, 39);
        dc.SelectObject(pAlt);
    }
    const int n = SchwarzeInZeile(bild, 5);
    EXPECT_GT(n, 50);
    EXPECT_LT(n, 95); // gaps
    EXPECT_GE(SchwarzeInZeile(bild, 20), 99);
    // Five pixels centred on y = 20 reach from 18 to 22, so both outer rows must be black.
    EXPECT_TRUE(Schwarz(bild, 50, 18));
    EXPECT_TRUE(Schwarz(bild, 50, 22));
    // With an empty pen and an empty brush the rectangle leaves no trace, not even along its top
    // edge.
    EXPECT_EQ(SchwarzeInZeile(bild, 30), 0);
}

// Report pages fill and then write: a transparent text right after an opaque fill gets no
// box in the fill's background colour, whichever way the text is written.
TEST(CDCPixel, DurchsichtigerTextNachOpakerFlaeche)
{
    // Red is used only as the background colour, so a red pixel comes either from the fill or from
    // a box behind the text.
    auto rote = [](const QImage& b) { return Anzahl(b, qRgb(255, 0, 0)); };
    for (int art = 0; art < 3; ++art) {
        QImage bild = Weiss(200, 60);
        {
            CQtDC dc(&bild);
            CBrush schraffur(HS_CROSS, RGB(0, 0, 255)); // hatching shows the background colour
            dc.SelectObject(&schraffur);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(RGB(255, 0, 0));
            dc.Rectangle(0, 0, 30, 30);
            // This switch directly before the text is the point of the test: the opaque mode used
            // for the fill must no longer act on the text.
            dc.SetBkMode(TRANSPARENT);
            CRect r(40, 5, 200, 40);
            if (art == 0)
                dc.TextOut(40, 10, "Rohdichte [Mg/m3]");
            else if (art == 1)
                dc.DrawText("Rohdichte [Mg/m3]", &r, DT_LEFT | DT_SINGLELINE);
            else
                dc.ExtTextOut(40, 10, 0, &r, "Rohdichte [Mg/m3]");
        }
        // The cut starts at x = 35, to the right of the filled rectangle, so its red is not
        // counted.
        const QImage text = bild.copy(35, 0, 165, 60);
        EXPECT_EQ(rote(text), 0) << art;
        EXPECT_GT(rote(bild.copy(0, 0, 30, 30)), 0) << art; // the fill itself is opaque
    }
    // an opaque text still gets its box
    QImage bild = Weiss(200, 40);
    {
        CQtDC dc(&bild);
        dc.SetBkMode(OPAQUE);
        dc.SetBkColor(RGB(255, 0, 0));
        dc.TextOut(10, 10, "Rohdichte");
    }
    // The counter-check: without it, a DC that draws no text box at all would pass the loop above.
    EXPECT_GT(rote(bild), 20);
}

TEST(CDCSchrift, ZellenhoeheUndGesichter)
{
    CRecorderDC dc(2540); // one pixel per logical unit in MM_HIMETRIC
    dc.SetMapMode(MM_HIMETRIC);
    // Each face is asked for at one height, together with the font family that must be used in its
    // place.
    struct {
        const char* face;
        int h;
        const char* familie;
    } faelle[] = {
        {"Arial", 260, "Liberation Sans"},       {"Times New Roman", 310, "Liberation Serif"},
        {"Courier New", 330, "Liberation Mono"}, {"Courier", 450, "Liberation Mono"},
        {"Symbol", 330, "Liberation Serif"},
    };
    for (const auto& f : faelle) {
        CFont font;
        font.CreateFont(f.h, 0, 1, 1, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_LH_ANGLES,
                        DEFAULT_QUALITY, FF_MODERN, f.face);
        CFont* pAlt = dc.SelectObject(&font);
        TEXTMETRIC tm;
        ASSERT_TRUE(dc.GetTextMetrics(&tm));
        // A positive height asks for the whole cell, ascent plus descent; the 2 units leave room
        // for rounding.
        EXPECT_NEAR(tm.tmHeight, f.h, 2) << f.face;
        // The extent's height is that of the font's cell and does not depend on the letters.
        EXPECT_EQ(dc.GetTextExtent("Hx").cy, tm.tmHeight);
        EXPECT_EQ(dc.GeraetSchrift().font.family(), QString::fromLatin1(f.familie)) << f.face;
        // Negative: character height, the cell is larger by the internal leading.
        CFont zeichen;
        LOGFONT lf = font.Log();
        // Everything else stays as in the first font, so only the meaning of the height changes.
        lf.lfHeight = -f.h;
        zeichen.CreateFontIndirect(&lf);
        dc.SelectObject(&zeichen);
        dc.GetTextMetrics(&tm);
        EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, f.h, 2) << f.face;
        // Both fonts end with this pass of the loop, so the earlier one is selected again.
        dc.SelectObject(pAlt);
    }
    // Fixed pitch for the Courier faces: every character equally wide.
    CFont mono;
    mono.CreateFont(330, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    dc.SelectObject(&mono);
    EXPECT_NEAR(dc.GetTextExtent("iiii").cx, dc.GetTextExtent("WWWW").cx, 1);
}

TEST(CDCSchrift, SymbolBytesUndWinkel)
{
    // Symbol has its own code positions: byte 0x61 is not "a" but alpha, and 0x44 is Delta.
    EXPECT_EQ(SymbolZuUnicode("\xA3\xB3\x61\x44"), QString::fromUtf16(u"\u2264\u2265\u03b1\u0394"));
    CRecorderDC dc(96);
    CFont sym;
    sym.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Symbol");
    dc.SelectObject(&sym);
    EXPECT_TRUE(dc.GeraetSchrift().bSymbol);
    EXPECT_EQ(dc.GeraetSchrift().Unicode("\xA3"), QString(QChar(0x2264)));
    // Escapement 1 and 2701 (the report fonts) snap to upright and 270 degrees.
    for (auto [esc, winkel] :
         {std::pair{1, 0.0}, {2701, 270.0}, {2700, 270.0}, {900, 90.0}, {906, 90.6}, {-900, 270.0}}) {
        CFont f;
        f.CreateFont(-20, 0, esc, esc, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&f);
        // Angles are given in tenths of a degree. 1 and 2701 snap to 0 and 270, 906 stays at 90.6,
        // and the negative -900 turns into 270.
        EXPECT_NEAR(dc.GeraetSchrift().winkel, winkel, 1e-9) << esc;
    }
}

// Widths are remembered per font and text: a remembered width must be the one measured
// fresh, for texts differing in one byte, in another font of the same text, and after
// the store ran full and was emptied.
TEST(CDCSchrift, GemerkteBreitenGleichGemessenen)
{
    CRecorderDC dc(96);
    CFont sans, mono;
    sans.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    mono.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Courier New");
    // Gives a function that asks the font metrics directly, past the remembered widths. It refers
    // to the font selected at the time of the call, so it is fetched again after each
    // SelectObject.
    auto frisch = [&] {
        const SGeraetSchrift& f = dc.GeraetSchrift();
        return [&f](const std::string& t) { return t.empty() ? 0.0 : f.pMetrik->horizontalAdvance(f.Unicode(t)); };
    };
    // Pairs that differ only in their last byte, bytes above 0x7F and an empty text: the cases in
    // which a lookup by text could mix up two entries.
    const std::vector<std::string> texte = {"iiii", "WWWW", "iiiW", "M\xE4\xDF", "M\xE4\xDE", "1,5", "", "\x80 100"};
    // In the second round each font comes back after the other one was used, with texts that were
    // already asked for.
    for (int runde = 0; runde < 2; ++runde)
        for (CFont* pFont : {&sans, &mono}) {
            dc.SelectObject(pFont);
            const auto gemessen = frisch();
            for (const std::string& t : texte)
                EXPECT_DOUBLE_EQ(dc.GeraetSchrift().Breite(t), gemessen(t)) << t << " runde " << runde;
        }
    dc.SelectObject(&sans);
    const SGeraetSchrift& f = dc.GeraetSchrift();
    const auto gemessen = frisch();
    for (int i = 0; i < 10000; ++i) // more texts than the store keeps
        f.Breite(std::to_string(i) + "W");
    // The early texts must still be right, whether their widths are found again or measured anew.
    for (const std::string& t : texte)
        EXPECT_DOUBLE_EQ(f.Breite(t), gemessen(t)) << t;
    EXPECT_DOUBLE_EQ(f.Breite(std::string("1W")), gemessen("1W"));
    EXPECT_DOUBLE_EQ(f.Breite(std::string("9999W")), gemessen("9999W"));
}

TEST(CDCText, AusrichtungAufDemBild)
{
    QImage bild = Weiss(200, 100);
    {
        CQtDC dc(&bild);
        CFont f;
        f.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        // With TA_RIGHT the x given to TextOut is the right end of the text, and with TA_TOP the y
        // is its upper edge.
        dc.SetTextAlign(TA_RIGHT | TA_TOP);
        dc.TextOut(100, 50, "MMM");
    }
    // Ink only left of x = 100 and below y = 50.
    int links = 0, rechts = 0, oben = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (Schwarz(bild, x, y)) {
                (x < 100 ? links : rechts)++;
                oben += y < 50 ? 1 : 0;
            }
    // Makes sure that something was drawn; an empty picture would meet the two checks for zero as
    // well.
    EXPECT_GT(links, 50);
    EXPECT_EQ(rechts, 0);
    EXPECT_EQ(oben, 0);
}

TEST(CDCText, UpdateCpUndGedrehteSchrift)
{
    CRecorderDC dc(96);
    CFont f;
    f.CreateFont(-16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&f);
    dc.SetTextAlign(TA_LEFT | TA_TOP | TA_UPDATECP);
    dc.MoveTo(10, 10);
    dc.TextOut(999, 999, "Abc"); // coordinates ignored
    const int w = dc.GetTextExtent("Abc").cx;
    // With TA_UPDATECP the position moves on by the width of the text, while y stays.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10 + w, 10));
    dc.TextOut(0, 0, "d");
    // The recorder notes the place the text really starts at, not the (0, 0) handed to the call.
    EXPECT_EQ(dc.Rec().Finde("TextOut")[1]->punkte[0], CPoint(10 + w, 10));

    // Turned by 270 degrees (reading downward) in y-up coordinates: the run goes down the page.
    QImage bild = Weiss(100, 200);
    {
        CQtDC q(&bild);
        CFont g;
        g.CreateFont(-20, 0, 2700, 2700, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        q.SelectObject(&g);
        q.SetBkMode(TRANSPARENT);
        q.SetTextAlign(TA_LEFT | TA_BASELINE);
        q.TextOut(50, 20, "MMMMM");
    }
    // The starting values lie outside the image, so the first dark pixel replaces them all. If
    // nothing is drawn, maxY - minY is -1001 and the check for length fails.
    int minY = 1000, maxY = -1, minX = 1000, maxX = -1;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            if (Schwarz(bild, x, y)) {
                minY = std::min(minY, y), maxY = std::max(maxY, y);
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
    EXPECT_GE(minY, 18);
    EXPECT_GT(maxY - minY, 60); // long along y
    // Across the reading direction the text may only be about as wide as one line of letters is
    // high.
    EXPECT_LT(maxX - minX, 25);
    EXPECT_GE(minX, 49); // reading downward, the glyphs stand right of the baseline
}

TEST(CDCText, DrawTextUmbruchEllipseUndBerechnung)
{
    CRecorderDC dc(96);
    CFont f;
    f.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&f);
    const int zeile = dc.GetTextExtent("X").cy;
    const int wort = dc.GetTextExtent("Wort").cx;
    const int zwei = dc.GetTextExtent("Wort Wort").cx;

    // There is room for two words and one unit more, so the four words have to break into two
    // lines. The height of 0 is filled in by DT_CALCRECT.
    CRect r(0, 0, zwei + 1, 0);
    const int h = dc.DrawText("Wort Wort Wort Wort", &r, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(h, 2 * zeile);
    EXPECT_EQ(r.bottom, 2 * zeile);
    EXPECT_LE(r.right, zwei + 1);
    // The right edge shrinks to the widest line instead of keeping the width that was offered.
    EXPECT_GE(r.right, zwei - 1);
    EXPECT_TRUE(dc.Rec().m_aAufrufe.empty()) << "CALCRECT draws nothing";

    CRect r2(0, 0, wort * 3, 0);
    dc.DrawText("Ein sehr langer Text, der nicht passt", &r2, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r2.right, wort * 3);

    CRect r3(10, 10, 10 + wort * 3, 60);
    dc.DrawText("Ein sehr langer Text, der nicht passt", &r3, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The two calls with DT_CALCRECT left no entry, so the first text really drawn has index 0 and
    // the next ones 1 and 2.
    const SAufruf* a = dc.Rec().Finde("DrawText").at(0);
    ASSERT_EQ(a->laeufe.size(), 1u);
    // The run holds the text as drawn, shortened and with its dots, not the text passed in.
    EXPECT_EQ(a->laeufe[0].text.substr(a->laeufe[0].text.size() - 3), "...");
    EXPECT_LE(a->laeufe[0].breite, wort * 3 + 0.5);
    // y is the baseline. The rectangle is 50 high from y = 10, so an ascent of 11 and a descent of
    // 3 would give 10 + (50 - 14) / 2 + 11 = 39.
    EXPECT_NEAR(a->laeufe[0].y,
                10 + (50 - (dc.GeraetSchrift().ascent + dc.GeraetSchrift().descent)) / 2 + dc.GeraetSchrift().ascent,
                0.01);

    CRect r4(0, 0, 200, 20);
    dc.DrawText("A\tB", &r4, DT_EXPANDTABS | DT_RIGHT | DT_SINGLELINE);
    const SAufruf* b = dc.Rec().Finde("DrawText").at(1);
    ASSERT_EQ(b->laeufe.size(), 2u);
    // The tab splits the text into two runs, and the second starts at the next tab stop, 8 average
    // character widths from the start of the line.
    EXPECT_NEAR(b->laeufe[1].x - b->laeufe[0].x, 8 * dc.GeraetSchrift().mittlereBreite, 0.5);
    // The line is aligned to the right as a whole, so it is its last run that ends at 200.
    EXPECT_NEAR(b->laeufe[1].x + b->laeufe[1].breite, 200, 0.5);

    CRect r5(0, 0, 100, 20);
    dc.DrawText("&Datei && mehr", &r5, DT_SINGLELINE);
    // A single & is only a marker and vanishes; a doubled one gives one & in the text.
    EXPECT_EQ(dc.Rec().Finde("DrawText").at(2)->laeufe[0].text, "Datei & mehr");

    // In y-up coordinates the lines run downward and CALCRECT lowers the bottom.
    CRecorderDC hm(2540);
    hm.SetMapMode(MM_HIMETRIC);
    hm.SelectObject(&f);
    CRect r6(0, 0, 1, 0);
    hm.DrawText("a\nb", &r6, DT_CALCRECT);
    EXPECT_LT(r6.bottom, 0);
}

TEST(CDCText, DrawTextMitUpdateCpSetztFort)
{
    CRecorderDC dc(96);
    CFont f;
    f.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&f);
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(20, 0);
    CRect r(20, 0, 300, 30);
    dc.DrawText("G", &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    const int nach = dc.GetCurrentPosition().x;
    // The first text starts at the position set by MoveTo and leaves it directly behind itself.
    EXPECT_EQ(nach, 20 + dc.GetTextExtent("G").cx);
    // The second rectangle lies 9 lower, as the flags centre each text in its own rectangle; the x
    // of the run still has to continue the first text.
    CRect r2(nach, 9, 300, 39);
    dc.DrawText("NW", &r2, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    const SAufruf* b = dc.Rec().Finde("DrawText").at(1);
    EXPECT_NEAR(b->laeufe[0].x, nach, 0.5);
}

TEST(CDCZustand, SaveRestoreUndClip)
{
    QImage bild = Weiss(40, 40);
    {
        CQtDC dc(&bild);
        CPen rot(PS_SOLID, 0, RGB(255, 0, 0));
        // The number returned names this saved state, and RestoreDC takes it to come back here.
        const int n = dc.SaveDC();
        dc.SelectObject(&rot);
        // From here on logical 0 lies at device 5, which moves the clip rectangle and the fill
        // that follow.
        dc.SetWindowOrg(-5, -5);
        dc.IntersectClipRect(0, 0, 10, 10); // device 5..14
        // Without the clip this would reach from device 0 to 34; only 5..14 may turn blue.
        dc.FillSolidRect(CRect(-5, -5, 30, 30), RGB(0, 0, 255));
        EXPECT_EQ(dc.GetCurrentPen(), &rot);
        EXPECT_TRUE(dc.RestoreDC(n));
        EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
        EXPECT_NE(dc.GetCurrentPen(), &rot);
        EXPECT_FALSE(dc.HatClip());
        EXPECT_FALSE(dc.RestoreDC(-1)) << "nothing saved any more";
        // Lies outside the former clip, so the pixel turns green only if the clip is gone for the
        // painting as well and not just in the DC's own state.
        dc.SetPixel(30, 30, RGB(0, 255, 0));
    }
    EXPECT_EQ(bild.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(14, 14), qRgb(0, 0, 255));
    EXPECT_TRUE(IstWeiss(bild, 15, 15));
    EXPECT_TRUE(IstWeiss(bild, 4, 4));
    EXPECT_EQ(bild.pixel(30, 30), qRgb(0, 255, 0));
}

// A DC holds on to what is selected: a pen or brush deleted while selected is refused, one
// destroyed while selected (or kept by SaveDC) leaves a copy, so the pointer SelectObject
// hands back, or GetCurrentPen, can always be selected again (diagrams restore the pen).
TEST(CDCZustand, GewaehlteObjekteLebenWeiter)
{
    CRecorderDC dc;
    auto pRot = std::make_unique<CPen>(PS_SOLID, 0, RGB(255, 0, 0));
    auto pGelb = std::make_unique<CBrush>(RGB(255, 255, 0));
    // The pen the DC began with is kept for the end of this part, when it is selected again.
    CPen* pStart = dc.SelectObject(pRot.get());
    dc.SelectObject(pGelb.get());
    EXPECT_FALSE(pRot->DeleteObject()) << "selected: refused";
    EXPECT_FALSE(pGelb->DeleteObject());
    // A refused DeleteObject leaves the pen usable.
    EXPECT_TRUE(pRot->GetSafeHandle());

    CPen* pAlt = dc.GetCurrentPen(); // as the diagrams save it
    pRot.reset();
    pGelb.reset();
    ASSERT_NE(pAlt, nullptr);
    CPen blau(PS_DASH, 0, RGB(0, 0, 255));
    CPen* pZurueck = dc.SelectObject(&blau);
    ASSERT_NE(pZurueck, nullptr);
    // The red pen itself has ended; its colour now comes from the copy the DC holds.
    EXPECT_EQ(pZurueck->Log().lopnColor, RGB(255, 0, 0));
    dc.SelectObject(pZurueck);
    // The brush was never replaced, so the DC draws on with the copy of the destroyed one.
    EXPECT_EQ(dc.Pinsel().lbColor, RGB(255, 255, 0));
    dc.Rectangle(0, 0, 10, 10);
    ASSERT_EQ(dc.Rec().Finde("Rectangle").size(), 1u);
    EXPECT_EQ(dc.Rec().Finde("Rectangle")[0]->pen.lopnColor, RGB(255, 0, 0));
    EXPECT_TRUE(blau.DeleteObject()) << "no longer selected";
    dc.SelectObject(pStart);

    // kept by SaveDC: refused, and after its end RestoreDC brings back the copy
    {
        CPen gruen(PS_SOLID, 0, RGB(0, 255, 0));
        dc.SelectObject(&gruen);
        const int n = dc.SaveDC();
        dc.SelectStockObject(BLACK_PEN);
        // The green pen is no longer the current one, but the saved state still needs it, and that
        // is enough to refuse.
        EXPECT_FALSE(gruen.DeleteObject());
        EXPECT_TRUE(dc.RestoreDC(n));
        // This state is left open on purpose: the pen ends with the block while only SaveDC still
        // holds it.
        dc.SaveDC();
        dc.SelectStockObject(BLACK_PEN);
    }
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.Stift().lopnColor, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetCurrentPen()->Log().lopnColor, RGB(0, 255, 0));

    // a font and a pen that outlive their DC
    CFont schrift;
    schrift.CreatePointFont(100, "Arial");
    CPen stift(PS_SOLID, 0, 0);
    {
        CRecorderDC kurz;
        kurz.SelectObject(&schrift);
        kurz.SelectObject(&stift);
    }
    // The end of a DC releases what was selected in it; otherwise both calls would be refused.
    EXPECT_TRUE(schrift.DeleteObject());
    EXPECT_TRUE(stift.DeleteObject());
}

TEST(CDCBild, DibAufrechtGestrecktUndSpeicherDC)
{
    // A 2 x 2 bitmap, 24 bits, bottom-up: bottom row red, green; top row blue, white.
    struct {
        BITMAPINFOHEADER h;
    } info{{40, 2, 2, 1, 24, BI_RGB, 0, 0, 0, 0, 0}};
    // Each row is filled up to a multiple of 4 bytes: 2 pixels of 3 bytes make 6, stored as 8, so
    // two rows need all 16. The bytes of a pixel stand in the order blue, green, red.
    const unsigned char bits[16] = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    const QImage dib = DibZuBild(reinterpret_cast<const BITMAPINFO*>(&info), 40, bits, sizeof bits);
    ASSERT_FALSE(dib.isNull());
    // A QImage counts its rows from the top, so the row stored first ends up at y = 1.
    EXPECT_EQ(dib.pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(dib.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_TRUE(DibZuBild(reinterpret_cast<const BITMAPINFO*>(&info), 40, bits, 8).isNull()) << "short buffer";

    // At 254 dpi 10 units are one pixel, so the target of 200 units is 20 pixels wide and each
    // source pixel covers 10 x 10.
    QImage bild = Weiss(100, 100, 254);
    {
        CQtDC dc(&bild);
        dc.SetMapMode(MM_HIMETRIC);
        // y upward: the top left of the target is (0, 0), bottom right (200, -200) = 20 px.
        dc.StretchDIBits(0, 0, 200, -200, 0, 0, 2, 2, bits, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                         SRCCOPY);
    }
    EXPECT_EQ(bild.pixel(2, 2), qRgb(0, 0, 255)) << "top row stays on top";
    EXPECT_EQ(bild.pixel(2, 17), qRgb(255, 0, 0));
    EXPECT_EQ(bild.pixel(17, 17), qRgb(0, 255, 0));
    EXPECT_TRUE(IstWeiss(bild, 21, 21));

    // Memory DC: draw into a bitmap, copy it to the screen DC.
    QImage schirm = Weiss(30, 30);
    {
        CQtDC dc(&schirm);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 10, 10));
        CBitmap* pAlt = mem.SelectObject(&bmp);
        // A new memory DC holds no bitmap, so there is nothing to hand back and nothing to select
        // again later.
        EXPECT_EQ(pAlt, nullptr);
        mem.FillSolidRect(CRect(0, 0, 10, 10), RGB(255, 255, 0));
        // Blackens the top left quarter. Copied to (10, 10), it covers 10..14 on the screen image,
        // and the rest up to 19 stays yellow.
        mem.FillSolidRect(CRect(0, 0, 5, 5), RGB(0, 0, 0));
        EXPECT_TRUE(dc.BitBlt(10, 10, 10, 10, &mem, 0, 0, SRCCOPY));
    }
    EXPECT_EQ(schirm.pixel(12, 12), qRgb(0, 0, 0));
    EXPECT_EQ(schirm.pixel(17, 17), qRgb(255, 255, 0));
    EXPECT_TRUE(IstWeiss(schirm, 20, 20));
}

TEST(CDCRecorder, ProtokolliertLogischeKoordinatenUndZustand)
{
    CRecorderDC dc(2540);
    dc.SetMapMode(MM_HIMETRIC);
    CPen stift(PS_DOT, 0, RGB(255, 0, 0));
    dc.SelectObject(&stift);
    dc.SetWindowOrg(-2100, 6200);
    dc.MoveTo(0, 0);
    dc.LineTo(16000, 0);
    CFont f;
    f.CreateFont(260, 0, 1, 1, 400, 0, 0, 0, 0, 0, CLIP_LH_ANGLES, 0, FF_MODERN, "Arial");
    dc.SelectObject(&f);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(100, -200, "0.063");
    CBrush b(RGB(191, 255, 255));
    dc.SelectObject(&b);
    dc.Ellipse(-70, 70, 70, -70);
    // Each drawing call gives one line, while selecting objects and setting modes give none: they
    // show up in the calls they affect. Coordinates stay as they were passed, with the window
    // origin noted beside them. A line names only the state it uses, so the text has a font but no
    // pen, and the ellipse has a pen and a brush.
    EXPECT_EQ(
        dc.Rec().Protokoll(),
        "MoveTo (0,0) org=(-2100,6200)\n"
        "LineTo (0,0)-(16000,0) pen=dot/0/#ff0000 org=(-2100,6200)\n"
        "TextOut (100,-200) \"0.063\" align=CENTER|TOP font=\"Arial\"/260/w400/esc1 color=#000000 org=(-2100,6200)\n"
        "Ellipse (-70,70,70,-70) pen=dot/0/#ff0000 brush=solid/#bfffff org=(-2100,6200)\n");
}

TEST(CDCRecorder, MessDCMisstWieDerRecorder)
{
    // the same drawing on both: every measure and position alike, and nothing kept
    for (const int dpi : {96, 2540}) {
        CRecorderDC rec(dpi, 2100, 2970, true);
        CMessDC mess(dpi, 2100, 2970, true);
        for (CDC* pDC : {static_cast<CDC*>(&rec), static_cast<CDC*>(&mess)})
            pDC->SetMapMode(MM_HIMETRIC);
        CFont f;
        f.CreateFont(310, 0, 1, 1, 400, 0, 0, 0, 0, 0, CLIP_LH_ANGLES, 0, FF_MODERN, "Times New Roman");
        rec.SelectObject(&f);
        mess.SelectObject(&f);
        for (const int index : {LOGPIXELSX, LOGPIXELSY, HORZRES, VERTRES, TECHNOLOGY, PHYSICALWIDTH})
            EXPECT_EQ(mess.GetDeviceCaps(index), rec.GetDeviceCaps(index)) << dpi << " " << index;
        EXPECT_EQ(mess.IsPrinting(), rec.IsPrinting());
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // in one piece, the "d" would become part of the character code.
        const std::string text = "Ortsumgehung S\xFC"
                                 "d, Los 3";
        EXPECT_EQ(mess.GetTextExtent(text), rec.GetTextExtent(text)) << dpi;
        // Both rectangles start out alike, as DrawText writes its result into them.
        CRect r1(0, 0, 3000, -1), r2 = r1;
        rec.DrawText(text + " und DIN EN 933-1", &r1, DT_CALCRECT | DT_WORDBREAK);
        mess.DrawText(text + " und DIN EN 933-1", &r2, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(r2, r1) << dpi;
        for (CDC* pDC : {static_cast<CDC*>(&rec), static_cast<CDC*>(&mess)}) {
            pDC->SetTextAlign(TA_UPDATECP);
            pDC->MoveTo(100, -200);
            pDC->TextOut(0, 0, text);
            pDC->LineTo(5000, -400);
        }
        EXPECT_EQ(mess.GetCurrentPosition(), rec.GetCurrentPosition()) << dpi;
        // MoveTo, TextOut and LineTo; the measuring calls before them left no entry.
        EXPECT_EQ(rec.Rec().m_aAufrufe.size(), 3u);
    }
}

TEST(CDCSchrift, GemerkteSchriftenJeMassstab)
{
    // A DC keeps the last fonts it resolved; going back to one of them must give it at the
    // scale now in force, also when more fonts were used in between than it keeps.
    const char* gesichter[] = {"Arial", "Times New Roman", "Courier New", "Arial", "Times New Roman", "Courier New"};
    // Three faces in two heights, so fonts that share a face differ only in size.
    std::vector<CFont> fonts(6);
    for (size_t i = 0; i < fonts.size(); ++i)
        fonts[i].CreateFont(i < 3 ? 300 : 420, 0, 1, 1, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, gesichter[i]);
    const std::string text = "Pr\xFC"
                             "f.-Nr.: 1234/56";
    // Measures in a new DC that has nothing remembered yet, which gives the value to compare with.
    auto frisch = [&](int nModus, CFont& font) {
        CRecorderDC dc(1200, 9921, 14031, true);
        dc.SetMapMode(nModus);
        dc.SelectObject(&font);
        return dc.GetTextExtent(text);
    };
    CRecorderDC dc(1200, 9921, 14031, true);
    // Going back to MM_TEXT at the end matters: 300 units are 300 pixels there, but about 142 in
    // MM_HIMETRIC at 1200 dpi, so a font kept from the other mode would have the wrong size.
    for (const int nModus : {MM_TEXT, MM_HIMETRIC, MM_TEXT}) {
        dc.SetMapMode(nModus);
        for (int runde = 0; runde < 2; ++runde)
            for (size_t i : {0, 1, 0, 2, 3, 4, 5, 0, 5, 1}) {
                // The order comes back to font 0 after one other font, and again after all the
                // others were used.
                dc.SelectObject(&fonts[i]);
                EXPECT_EQ(dc.GetTextExtent(text), frisch(nModus, fonts[i])) << nModus << " font " << i;
            }
    }
}

TEST(CDCPixel, TextfarbeNachLinienUndFarbwechsel)
{
    // texts in a row set their pen once; a line between them, or another colour, must not
    // leave the next text in the wrong colour
    QImage bild = Weiss(400, 40);
    {
        CQtDC dc(&bild);
        CFont f;
        f.CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
        dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 0, 0));
        dc.TextOut(0, 5, "MMM");
        // Three pixels wide around y = 35, so the line stays clear of the strips cut out for the
        // texts.
        CPen blau(PS_SOLID, 3, RGB(0, 0, 255));
        dc.SelectObject(&blau);
        dc.MoveTo(0, 35);
        dc.LineTo(400, 35);
        dc.TextOut(100, 5, "MMM"); // red again after the blue line
        dc.SetTextColor(RGB(0, 160, 0));
        dc.TextOut(200, 5, "MMM");
        dc.SetTextColor(RGB(255, 0, 0));
        dc.TextOut(300, 5, "MMM");
    }
    const QRgb rot = qRgb(255, 0, 0), blau = qRgb(0, 0, 255), gruen = qRgb(0, 160, 0);
    for (int i = 0; i < 4; ++i) {
        // Each text has a strip 100 pixels wide to itself. The strips end above the blue line, so
        // any blue in them would come from the text.
        const QImage text = bild.copy(100 * i, 0, 100, 30);
        // Only pixels of the exact colour count; smoothed edges do not, which is why the limit is
        // low.
        EXPECT_GT(Anzahl(text, i == 2 ? gruen : rot), 30) << i;
        EXPECT_EQ(Anzahl(text, i == 2 ? rot : gruen), 0) << i;
        EXPECT_EQ(Anzahl(text, blau), 0) << i;
    }
    EXPECT_GT(Anzahl(bild.copy(0, 33, 400, 5), blau), 300);
}
