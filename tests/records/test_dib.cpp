#include "platform/Datei.h"
#include "records/Dib.h"
#include "records/Einstellungen.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCRecorder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

void Setze16(std::string& s, size_t pos, unsigned v)
{
    s[pos] = char(v & 0xFF);
    s[pos + 1] = char((v >> 8) & 0xFF);
}
void Setze32(std::string& s, size_t pos, unsigned v)
{
    for (int i = 0; i < 4; ++i)
        s[pos + size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

// A bitmap file as paint programs write it: bottom-up rows padded to 4 bytes.
std::string Bitmap(int breite, int hoehe, int bits, unsigned farbenBenutzt = 0)
{
    const int farben = farbenBenutzt ? int(farbenBenutzt) : (bits <= 8 ? 1 << bits : 0);
    const size_t schritt = size_t((bits * breite + 31) / 32 * 4);
    const size_t offset = 14 + 40 + size_t(farben) * 4;
    std::string s(offset + schritt * size_t(hoehe < 0 ? -hoehe : hoehe), '\0');
    s[0] = 'B';
    s[1] = 'M';
    Setze32(s, 2, unsigned(s.size()));
    Setze32(s, 10, unsigned(offset));
    Setze32(s, 14, 40);
    Setze32(s, 18, unsigned(breite));
    Setze32(s, 22, unsigned(hoehe));
    Setze16(s, 26, 1);
    Setze16(s, 28, unsigned(bits));
    Setze32(s, 46, farbenBenutzt);
    for (int i = 0; i < farben; ++i) { // grey ramp; entry 1 red
        s[54 + 4 * size_t(i)] = char(i == 1 ? 0 : i);
        s[55 + 4 * size_t(i)] = char(i == 1 ? 0 : i);
        s[56 + 4 * size_t(i)] = char(i == 1 ? 255 : i);
    }
    return s;
}

} // namespace

TEST(Dib, GueltigeBitmaps)
{
    CDib dib;
    std::string bmp24 = Bitmap(3, 2, 24);
    // bottom row first: pixel (0, bottom) blue, pixel (2, top) green
    bmp24[54] = char(255);
    bmp24[54 + 12 + 6 + 1] = char(255);
    EXPECT_EQ(dib.ReadBytes(bmp24), bmp24.size());
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.NumColors(), 0); // 24 bits: no palette
    EXPECT_EQ(dib.PaletteSize(), 0);
    EXPECT_TRUE(dib.GetPalette().empty());
    const QImage bild = dib.ZuBild();
    EXPECT_EQ(bild.pixel(0, 1), qRgb(0, 0, 255));
    EXPECT_EQ(bild.pixel(2, 0), qRgb(0, 255, 0));

    std::string bmp8 = Bitmap(2, 2, 8, 17);
    bmp8[54 + 17 * 4] = 1; // bottom-left pixel: colour 1
    ASSERT_GT(dib.ReadBytes(bmp8), 0u);
    EXPECT_EQ(dib.NumColors(), 17); // colours used, not 256
    EXPECT_EQ(dib.PaletteSize(), 68);
    ASSERT_EQ(dib.GetPalette().size(), 17u);
    EXPECT_EQ(dib.GetPalette()[1], RGB(255, 0, 0));
    EXPECT_EQ(dib.ZuBild().pixel(0, 1), qRgb(255, 0, 0));

    const std::string bmp1 = Bitmap(9, -3, 1); // top-down
    ASSERT_GT(dib.ReadBytes(bmp1), 0u);
    EXPECT_EQ(dib.NumColors(), 2);
    EXPECT_EQ(dib.Height(), -3);
    EXPECT_EQ(dib.ZuBild().size(), QSize(9, 3));

    QTemporaryDir dir;
    const std::string pfad = dir.filePath("unterschrift.bmp").toStdString();
    ASSERT_TRUE(SchreibeDatei(pfad, bmp24));
    EXPECT_EQ(dib.Read(pfad), bmp24.size());
    dib.Free();
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_TRUE(dib.ZuBild().isNull());
}

TEST(Dib, KaputteUndLuegendeDateienLassenDieBitmapLeer)
{
    const std::string gut = Bitmap(4, 4, 8);
    struct SFall {
        const char* name;
        std::string daten;
    };
    std::vector<SFall> faelle;
    auto mit32 = [&gut](size_t pos, unsigned v) {
        std::string s = gut;
        Setze32(s, pos, v);
        return s;
    };
    auto mit16 = [&gut](size_t pos, unsigned v) {
        std::string s = gut;
        Setze16(s, pos, v);
        return s;
    };
    faelle.push_back({"leer", ""});
    faelle.push_back({"nur Dateikopf", gut.substr(0, 14)});
    faelle.push_back({"kein BM", "XM" + gut.substr(2)});
    faelle.push_back({"Pixel abgeschnitten", gut.substr(0, gut.size() - 1)});
    faelle.push_back({"Infokopf zu klein", mit32(14, 12)});
    faelle.push_back({"Infokopf groesser als die Datei", mit32(14, 100000)});
    faelle.push_back({"Pixeloffset hinter dem Ende", mit32(10, unsigned(gut.size()) + 1)});
    faelle.push_back({"Pixeloffset in der Farbtabelle", mit32(10, 54 + 100)});
    faelle.push_back({"300 Farben", mit32(46, 300)});
    faelle.push_back({"riesige Farbzahl", mit32(46, 0xFFFFFFF0u)});
    faelle.push_back({"negative Breite", mit32(18, unsigned(-4))});
    faelle.push_back({"riesige Hoehe", mit32(22, 0x7FFFFFFF)});
    faelle.push_back({"7 Bit", mit16(28, 7)});
    faelle.push_back({"zwei Ebenen", mit16(26, 2)});
    faelle.push_back({"unbekannte Kompression", mit32(30, 9)});
    faelle.push_back({"RLE ohne Bildgroesse", mit32(30, 1)});
    CDib dib;
    for (const auto& f : faelle) {
        ASSERT_GT(dib.ReadBytes(gut), 0u);
        EXPECT_EQ(dib.ReadBytes(f.daten), 0u) << f.name;
        EXPECT_TRUE(dib.IsEmpty()) << f.name;
        EXPECT_EQ(dib.NumColors(), 0) << f.name;
        EXPECT_TRUE(dib.GetPalette().empty()) << f.name;
    }
    EXPECT_EQ(dib.Read("/nicht/vorhanden.bmp"), 0u);
}

// A valid file whose picture is too wide for an image in memory (more than 2 GB per row):
// no picture and nothing drawn, never rows written through a null scan line.
TEST(Dib, BildDasSichNichtAnlegenLaesstBleibtLeer)
{
    const std::string breit = Bitmap(0x4000001, 1, 1); // 8 MB of 1-bit pixels in one row
    CDib dib;
    ASSERT_EQ(dib.ReadBytes(breit), breit.size());
    EXPECT_TRUE(dib.ZuBild().isNull());
    CRecorderDC dc;
    EXPECT_EQ(dib.Paint(&dc, CRect(0, 0, 100, 10)), 0);
    EXPECT_TRUE(dc.Rec().Finde("ZeichneBild").empty());
}

// The logo box of a report page: frame lines always, the logo upright inside the inset box
// when one is loaded, else the crossed rectangle when asked.
TEST(Dib, LogoBoxAufDerBerichtsseite)
{
    CEinstellungen e;
    {
        CRecorderDC dc(2540);
        dc.SetMapMode(MM_HIMETRIC);
        e.ZeichneLogo(&dc, CRect(1000, -1000, 5000, -3000), true);
        const auto linien = dc.Rec().Finde("LineTo");
        ASSERT_EQ(linien.size(), 4u); // left and bottom frame line, two diagonals
        EXPECT_EQ(linien[0]->punkte[0], CPoint(1000, -1000));
        EXPECT_EQ(linien[1]->punkte[1], CPoint(5000, -3000));
        EXPECT_EQ(linien[0]->pen.lopnWidth.x, 10);
        ASSERT_EQ(dc.Rec().Finde("Rectangle").size(), 1u);
        EXPECT_EQ(dc.Rec().Finde("Rectangle")[0]->brush.lbStyle, BS_HOLLOW);
    }
    {
        CRecorderDC dc(2540);
        dc.SetMapMode(MM_HIMETRIC);
        e.ZeichneLogo(&dc, CRect(1000, -1000, 5000, -3000), false);
        EXPECT_EQ(dc.Rec().Finde("LineTo").size(), 2u);
        EXPECT_TRUE(dc.Rec().Finde("Rectangle").empty());
    }
    // a red logo into a picture: the inset box is red, the frame corner is not covered
    std::string bmp = Bitmap(2, 2, 24);
    for (size_t zeile = 0; zeile < 2; ++zeile)
        for (size_t spalte = 0; spalte < 2; ++spalte)
            bmp[54 + zeile * 8 + spalte * 3 + 2] = char(255); // rows of 8 bytes, B G R
    ASSERT_GT(e.m_dibLogo.ReadBytes(bmp), 0u);
    QImage bild(600, 400, QImage::Format_RGB32);
    bild.setDotsPerMeterX(10000); // 0.1 mm per pixel: ten logical units a pixel
    bild.setDotsPerMeterY(10000);
    bild.fill(Qt::white);
    {
        CQtDC dc(&bild);
        dc.SetMapMode(MM_HIMETRIC);
        e.ZeichneLogo(&dc, CRect(1000, -1000, 5000, -3000), true);
    }
    EXPECT_EQ(bild.pixelColor(300, 200), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(450, 130), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(300, 90), QColor(Qt::white)); // above the box
    EXPECT_EQ(bild.pixelColor(102, 150), QColor(Qt::white)); // inside the 40-unit inset: no logo
}
