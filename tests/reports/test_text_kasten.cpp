// The one rule every report text keeps in its box: broken at blanks onto the box's lines,
// then set smaller down to the floor, then ended with "…"; numbers smaller, then "###".
#include "platform/zeichnen/CDCRecorder.h"
#include "records/StrHelfer.h"
#include "reports/DCZustand.h"
#include "reports/TextKasten.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// A sheet in 0.01 mm, y upward, with a 10 pt (353) Courier New selected.
struct SBlatt {
    CRecorderDC dc{2540, 2100, 2970, true};
    CFont font;
    SBlatt(const char* face = "Courier New", int nZelle = 330)
    {
        dc.SetMapMode(MM_HIMETRIC);
        ErzeugeBerichtsFont(font, face, nZelle, 400, 1);
        dc.SelectObject(&font);
        dc.SetTextAlign(TA_LEFT | TA_TOP);
    }
    std::vector<const SAufruf*> Texte() const { return dc.Rec().Finde("TextOut"); }
};

double Breite(const SAufruf* a)
{
    double w = 0;
    for (const STextLauf& t : a->laeufe)
        w += t.breite;
    return w;
}

// Every word of the text on the drawn lines, in order, or the drawing ends with "…" where
// they stop; a word may be broken over lines.
void PruefeWoerter(const std::string& text, const std::vector<const SAufruf*>& texte)
{
    std::string gezeichnet;
    for (const SAufruf* a : texte)
        gezeichnet += a->text;
    std::string ohne;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n')
            ohne += c;
    if (!gezeichnet.empty() && gezeichnet.back() == '\x85') {
        gezeichnet.pop_back();
        std::string g;
        for (char c : gezeichnet)
            if (c != ' ')
                g += c;
        EXPECT_EQ(ohne.compare(0, g.size(), g), 0) << g;
        return;
    }
    std::string g;
    for (char c : gezeichnet)
        if (c != ' ')
            g += c;
    EXPECT_EQ(g, ohne);
}

const std::string kName = "Ru Ungebundene Gesteinskörnungen, Naturstein, hydraulisch gebundene Gesteinskörnungen";
} // namespace

// A text that fits is drawn once, exactly where TextOut would draw it, in the caller's font.
TEST(TextKasten, PassenderTextWieTextOut)
{
    for (UINT a : {TA_LEFT | TA_TOP, TA_RIGHT | TA_TOP, TA_CENTER | TA_BASELINE}) {
        SBlatt b;
        b.dc.SetTextAlign(a);
        const CRect r(1000, -2000, 5000, -2320);
        EXPECT_EQ(TextImKasten(&b.dc, r, "Masse"), 1);
        const auto t = b.Texte();
        ASSERT_EQ(t.size(), 1u);
        const int x = (a & TA_CENTER) == TA_CENTER ? 3000 : (a & TA_RIGHT) ? 5000 : 1000;
        EXPECT_EQ(t[0]->punkte[0], CPoint(x, -2000));
        EXPECT_EQ(t[0]->text, "Masse");
        EXPECT_EQ(t[0]->font.lfHeight, 330);
        EXPECT_EQ(b.dc.GetCurrentFont(), &b.font);
    }
}

// Wrapping comes first, then the smaller font, then "…"; no line is wider than the box, no
// font below the floor, and every word is drawn or the last line ends with "…".
TEST(TextKasten, UmbruchDannKleinerDannAuslassung)
{
    struct SFall {
        const char* was;
        std::string text;
        int nBreite, nHoehe;
        size_t nZeilen; // lines drawn
        bool bKleiner;  // set below the starting size
        bool bAuslassung;
    };
    const std::string ohneBlank(120, 'W');
    const SFall faelle[] = {
        {"two lines at full size", kName, 9000, 660, 2, false, false},
        {"one line: smaller", "Gesteinskörnungen, Naturstein", 4700, 330, 1, true, false},
        {"two lines: smaller", kName, 7500, 660, 2, true, false},
        {"past the floor: cut", kName, 2500, 330, 1, true, true},
        {"a word wider than the line is broken", ohneBlank, 7000, 2000, 3, false, false},
        {"a long first word stays on the first line", ohneBlank + " DIN EN 1324", 7000, 2000, 4, false, false},
        {"a stored line break holds", "Zeile eins\r\nZeile zwei", 7000, 660, 2, false, false},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.was);
        SBlatt b;
        const CRect r(1000, -2000, 1000 + f.nBreite, -2000 - f.nHoehe);
        EXPECT_EQ(TextImKasten(&b.dc, r, f.text), int(f.nZeilen));
        const auto t = b.Texte();
        ASSERT_EQ(t.size(), f.nZeilen);
        EXPECT_FALSE(t[0]->text.empty());
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_LE(Breite(t[i]), f.nBreite + 1) << t[i]->text;
            EXPECT_EQ(t[i]->punkte[0].x, 1000);
            // one cell height apart, downward from the box's top
            EXPECT_EQ(t[i]->punkte[0].y, -2000 - int(i) * (i ? t[0]->punkte[0].y - t[1]->punkte[0].y : 0));
            const int h = std::abs(t[i]->font.lfHeight);
            EXPECT_GE(h, f.bKleiner ? MIN_HOEHE_TITEL : 330);
            EXPECT_EQ(h != 330, f.bKleiner);
        }
        // the lines lie inside the box
        if (t.size() > 1) {
            EXPECT_GT(t[0]->punkte[0].y - t[1]->punkte[0].y, 0);
        }
        EXPECT_GE(t.back()->punkte[0].y, r.bottom);
        EXPECT_EQ(!t.back()->text.empty() && t.back()->text.back() == '\x85', f.bAuslassung);
        PruefeWoerter(f.text, t);
        EXPECT_EQ(b.dc.GetCurrentFont(), &b.font);
    }
}

// A number is never cut or wrapped: smaller down to the floor, past it "###".
TEST(TextKasten, ZahlKleinerDannRauten)
{
    struct SFall {
        std::string zahl;
        int nBreite;
        std::string erwartet;
        bool bKleiner;
    };
    const SFall faelle[] = {
        {"12,3", 1500, "12,3", false},
        {"-123456789", 1500, "-123456789", true},
        {"123456789012", 1500, "###", true},
    };
    for (const SFall& f : faelle) {
        SCOPED_TRACE(f.zahl);
        SBlatt b;
        b.dc.SetTextAlign(TA_RIGHT | TA_TOP);
        ZahlImKasten(&b.dc, CRect(1000, -2000, 1000 + f.nBreite, -2320), f.zahl);
        const auto t = b.Texte();
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0]->text, f.erwartet);
        EXPECT_EQ(t[0]->punkte[0], CPoint(1000 + f.nBreite, -2000));
        EXPECT_LE(Breite(t[0]), f.nBreite + 1);
        EXPECT_GE(std::abs(t[0]->font.lfHeight), MIN_HOEHE_TITEL);
        EXPECT_EQ(t[0]->font.lfHeight != 330, f.bKleiner);
        EXPECT_EQ(b.dc.GetCurrentFont(), &b.font);
    }
}

// A font already below the floor is not set smaller still: the text is cut at once.
TEST(TextKasten, UnterDerGrenzeNurGekuerzt)
{
    SBlatt b("Times New Roman", 250);
    TextImKasten(&b.dc, CRect(1000, -2000, 3000, -2250), kName);
    const auto t = b.Texte();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->font.lfHeight, 250);
    EXPECT_EQ(t[0]->text.back(), '\x85');
}

// An empty box width or an empty text neither divides by nothing nor draws outside.
TEST(TextKasten, LeereBreiteUndLeererText)
{
    SBlatt b;
    CFont klein;
    EXPECT_EQ(PasseTextEin(&b.dc, "", -10, MIN_HOEHE_TITEL, klein), "\x85");
    TextImKasten(&b.dc, CRect(1000, -2000, 1000, -2330), "");
    const auto t = b.Texte();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0]->text, "");
}

// A word far wider than its line is measured about a line at a time: the measured characters
// grow with n log n, not with the square (before, every line searched its end by measuring
// ever longer starts of the rest: millions of characters for 10,000). The lines
// are the same as fitting them one by one: each fits, and the next character would not.
TEST(TextKasten, LangesWortEinmalGemessen)
{
    for (const char* face : {"Courier New", "Times New Roman"})
        for (size_t n : {200u, 2000u, 10000u}) {
            SBlatt b(face, 310);
            std::string wort;
            for (size_t i = 0; wort.size() < n; ++i)
                wort += char('a' + i % 26);
            const size_t vorher = b.dc.GemesseneZeichen();
            const std::vector<std::string> zeilen = BrichText(&b.dc, wort, 3000);
            const double dLog = std::log2(double(n));
            EXPECT_LE(double(b.dc.GemesseneZeichen() - vorher), 4 * double(n) * dLog) << face << " " << n;
            std::string zusammen;
            for (size_t i = 0; i < zeilen.size(); ++i) {
                EXPECT_LE(b.dc.GetTextExtent(zeilen[i]).cx, 3000) << i;
                if (i + 1 < zeilen.size()) {
                    EXPECT_GT(b.dc.GetTextExtent(zeilen[i] + zeilen[i + 1].substr(0, 1)).cx, 3000) << i;
                }
                zusammen += zeilen[i];
            }
            EXPECT_EQ(zusammen, wort);
            // in a cell: broken, set smaller, then cut, at the same cost
            const size_t vorKasten = b.dc.GemesseneZeichen();
            TextImKasten(&b.dc, CRect(1000, -2000, 4000, -3000), wort);
            EXPECT_LE(double(b.dc.GemesseneZeichen() - vorKasten), 40 * double(n) * dLog) << face << " " << n;
            const auto t = b.Texte();
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(t.back()->text.back(), '\x85');
        }
}

// A word with hyphens that is wider than its line breaks after the last hyphen that fits,
// not inside a syllable; a hyphen at the word's start or end is no place to break, and a
// word without one still breaks where the line is full.
TEST(TextKasten, LangesWortAmBindestrich)
{
    SBlatt b;
    const int w = b.dc.GetTextExtent("x").cx; // Courier: every character as wide
    struct SFall {
        const char* wort;
        int nZeichen; // the line's width in characters
        std::vector<std::string> zeilen;
    } faelle[] = {
        {"Straßenbau-Unternehmen", 15, {"Straßenbau-", "Unternehmen"}},
        {"DIN-EN-933-1-Anhang-A", 12, {"DIN-EN-933-", "1-Anhang-A"}},
        {"Betonbruch-mit-anhaftendem-Mörtel", 16, {"Betonbruch-mit-", "anhaftendem-", "Mörtel"}},
        {"-12345678901234", 8, {"-1234567", "8901234"}},
        {"Gesteinskörnungen-", 10, {"Gesteinskö", "rnungen-"}},
        {"Donaudampfschifffahrt", 10, {"Donaudampf", "schifffahr", "t"}},
    };
    for (const SFall& f : faelle) {
        const std::vector<std::string> z = BrichText(&b.dc, f.wort, f.nZeichen * w);
        EXPECT_EQ(z, f.zeilen) << f.wort;
    }
}

// Texts that share a row: their own widths where they fit together; otherwise the narrow ones
// keep theirs and the wide ones share the rest equally, never more than the row.
TEST(TextKasten, TeileBreite)
{
    struct SFall {
        std::vector<int> breiten;
        int nRaum;
        std::vector<int> erwartet;
    } faelle[] = {
        {{1000, 2000, 3000}, 6000, {1000, 2000, 3000}},
        {{1000, 2000, 3000}, 9000, {1000, 2000, 3000}},
        {{1000, 9000, 3000}, 6000, {1000, 2500, 2500}},
        {{500, 40000, 600, 80000}, 10000, {500, 4450, 600, 4450}},
        {{5000, 5000}, 3000, {1500, 1500}},
        {{7000}, 3000, {3000}},
        {{7000, 100}, -50, {0, 0}},
        {{}, 100, {}},
    };
    for (const SFall& f : faelle)
        EXPECT_EQ(TeileBreite(f.breiten, f.nRaum), f.erwartet) << f.nRaum;
}

// A record's stored line breaks: split in one pass, lines that hold something without their
// blanks, and on one line with blanks between them; a text without one stays as it is.
TEST(TextKasten, GespeicherteZeilen)
{
    struct SFall {
        std::string text;
        std::vector<std::string> alle, mitText;
        std::string eineZeile;
    } faelle[] = {
        {"Halde 3", {"Halde 3"}, {"Halde 3"}, "Halde 3"},
        {"  Halde 3 ", {"  Halde 3 "}, {"Halde 3"}, "  Halde 3 "},
        {"Halde 3#CRLF#Nordseite", {"Halde 3", "Nordseite"}, {"Halde 3", "Nordseite"}, "Halde 3 Nordseite"},
        {"#CRLF# a #CRLF##CRLF#b  #CRLF#", {"", " a ", "", "b  ", ""}, {"a", "b"}, "a b"},
        {"#CRLF##CRLF#", {"", "", ""}, {}, ""},
        {"#CR#CRLF#LF#", {"#CR", "LF#"}, {"#CR", "LF#"}, "#CR LF#"},
        {"", {""}, {}, ""},
    };
    for (const SFall& f : faelle) {
        std::vector<std::string> alle;
        for (std::string_view z : GespeicherteZeilen(f.text))
            alle.emplace_back(z);
        EXPECT_EQ(alle, f.alle) << f.text;
        EXPECT_EQ(int(alle.size()), StrAnzahlTeile(f.text, "#CRLF#")) << f.text;
        for (size_t i = 0; i < alle.size(); ++i)
            EXPECT_EQ(alle[i], StrGetTeil(f.text, "#CRLF#", int(i))) << f.text;
        EXPECT_EQ(ZeilenMitText(f.text), f.mitText) << f.text;
        EXPECT_EQ(AufEinerZeile(f.text), f.eineZeile) << f.text;
    }
}
