#include "platform/Datei.h"
#include "platform/RtfLeser.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;

namespace
{

std::string Fixture(const char* name)
{
    std::string s;
    EXPECT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/controls/" + name, s));
    return s;
}

// Character format at the first occurrence of a text.
QTextCharFormat FormatBei(QTextDocument& doc, const QString& text)
{
    QTextCursor c = doc.find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    c.setPosition(c.selectionStart() + 1);
    return c.charFormat();
}

QStringList Absaetze(const QTextDocument& doc)
{
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        l << b.text();
    return l;
}

} // namespace

TEST(Rtf, TippsDateiMitAbsaetzenUndFormaten)
{
    QTextDocument doc;
    ASSERT_TRUE(LeseRtf(Fixture("tipps.rtf"), doc));
    const QStringList a = Absaetze(doc);
    ASSERT_EQ(a.size(), 7) << doc.toPlainText().toStdString();
    EXPECT_EQ(a[0], u"Tipps und Tricks"_s);
    EXPECT_EQ(a[1], u"Mit Strg+E bearbeiten Sie die Auswahlliste eines Eingabefeldes."_s);
    EXPECT_EQ(a[2], u"Prüfnummer:\tZiffern, Großbuchstaben, '-' und '_'."_s);
    EXPECT_EQ(a[3], u"Rot, blau in Times, Grad: 20°C, Preis: 5 €."_s);
    EXPECT_EQ(a[4], u"sichtbar \u2264 3"_s); // unknown words and destinations skipped, \u fallback dropped
    EXPECT_EQ(a[5], u"Ende"_s);              // picture data skipped
    EXPECT_EQ(a[6], u""_s);

    EXPECT_EQ(doc.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(doc.begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    QTextCharFormat f = FormatBei(doc, u"Tricks"_s);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 16.0);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{u"Arial"_s});
    f = FormatBei(doc, u"bearbeiten"_s);
    EXPECT_EQ(f.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 10.0);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_TRUE(FormatBei(doc, u"Strg"_s).fontItalic());
    EXPECT_TRUE(FormatBei(doc, u"Prüfnummer"_s).fontUnderline());
    EXPECT_FALSE(FormatBei(doc, u"Ziffern"_s).fontUnderline());
    EXPECT_EQ(FormatBei(doc, u"Rot"_s).foreground().color(), QColor(255, 0, 0));
    f = FormatBei(doc, u"blau"_s);
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{u"Times New Roman"_s});
    EXPECT_EQ(FormatBei(doc, u"Grad"_s).foreground().style(), Qt::NoBrush); // \cf0: automatic colour
}

TEST(Rtf, SteuerwoerterUndSonderzeichen)
{
    struct Fall {
        const char* rtf;
        const char16_t* text;
    };
    const Fall faelle[] = {
        {R"({\rtf1 a\tab b\line c})", u"a\tb\u2028c"},
        {R"({\rtf1 \{x\}\\})", u"{x}\\"},
        {R"({\rtf1 a\~b\-c\_d})", u"a\u00A0bc\u2011d"},
        {R"({\rtf1\uc2 x\u8364\'80\'80y\u-4064 ??z})", u"x€y\uF020z"},
        {R"({\rtf1\uc0 \u228 x})", u"äx"},
        {"{\\rtf1 a\\\r\nb}", u"a\u2029b"},
        {R"({\rtf1 a\bin3 }}}b})", u"ab"},
        {R"({\rtf1 {\*\foo {\b x}}{\fldinst HYPERLINK "x"}{\fldrslt Link}})", u"Link"},
        {R"({\rtf1 \lquote a\rquote  \ldblquote b\rdblquote  \emdash \endash \bullet })", u"‘a’ “b” —–•"},
        {R"({\rtf1 Zelle\cell Zelle\cell\row Neu})", u"Zelle\tZelle\t\u2029Neu"},
        {"{\\rtf1 ohne \\'e4\\'Fc\\'q1 \\' }", u"ohne äüq1  "},
        {R"({\rtf1 a} danach)", u"a"},
    };
    for (const Fall& f : faelle) {
        QTextDocument doc;
        LeseRtf(f.rtf, doc);
        EXPECT_EQ(doc.toRawText(), QString::fromUtf16(f.text)) << f.rtf;
    }
}

TEST(Rtf, GruppenStellenFormatWiederHer)
{
    QTextDocument doc;
    LeseRtf(R"({\rtf1\fs20 a{\b\i\fs40 b{\ul\strike c}d}e\super f\nosupersub\sub g\plain h})", doc);
    EXPECT_EQ(doc.toPlainText(), u"abcdefgh"_s);
    EXPECT_EQ(FormatBei(doc, u"a"_s).fontWeight(), QFont::Normal);
    QTextCharFormat c = FormatBei(doc, u"c"_s);
    EXPECT_TRUE(c.fontWeight() == QFont::Bold && c.fontItalic() && c.fontUnderline() && c.fontStrikeOut());
    EXPECT_DOUBLE_EQ(c.fontPointSize(), 20.0);
    QTextCharFormat d = FormatBei(doc, u"d"_s);
    EXPECT_TRUE(d.fontWeight() == QFont::Bold && !d.fontUnderline());
    QTextCharFormat e = FormatBei(doc, u"e"_s);
    EXPECT_EQ(e.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(e.fontPointSize(), 10.0);
    EXPECT_EQ(FormatBei(doc, u"f"_s).verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(FormatBei(doc, u"g"_s).verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_FALSE(FormatBei(doc, u"h"_s).hasProperty(QTextFormat::FontPointSize));
}

TEST(Rtf, TabstoppsUndEinzuege)
{
    QTextDocument doc;
    LeseRtf(R"({\rtf1\pard\li720\fi-360\tx1440\tx2880 a\tab b\par\pard c\par})", doc);
    QTextBlockFormat f = doc.begin().blockFormat();
    EXPECT_DOUBLE_EQ(f.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(f.textIndent(), -24.0);
    ASSERT_EQ(f.tabPositions().size(), 2);
    EXPECT_DOUBLE_EQ(f.tabPositions()[1].position, 192.0);
    EXPECT_TRUE(doc.begin().next().blockFormat().tabPositions().isEmpty());
}

TEST(Rtf, KeinRtfIstKlartext)
{
    QTextDocument doc;
    EXPECT_FALSE(LeseRtf("Zeile \xE4\r\nzwei\rdrei\nvier", doc));
    EXPECT_EQ(Absaetze(doc), (QStringList{u"Zeile ä"_s, u"zwei"_s, u"drei"_s, u"vier"_s}));
    EXPECT_FALSE(LeseRtf("", doc));
    EXPECT_TRUE(doc.toPlainText().isEmpty());
}

// Broken files give what could be read and never fault.
TEST(Rtf, KaputteEingaben)
{
    const std::string tipps = Fixture("tipps.rtf");
    // every prefix reads without fault; one cut at a line end shows the text up to there
    const QString ganz = [&] {
        QTextDocument doc;
        LeseRtf(tipps, doc);
        return doc.toPlainText();
    }();
    for (size_t n = 0; n <= tipps.size(); ++n) {
        QTextDocument doc;
        LeseRtf(std::string_view(tipps).substr(0, n), doc);
        if (n > 0 && tipps[n - 1] == '\n') {
            EXPECT_TRUE(ganz.startsWith(doc.toPlainText())) << n;
        }
    }

    const std::string tief = "{\\rtf1 " + std::string(200000, '{') + "\\b tief" + std::string(10, '}') + " x";
    const std::string gross = "{\\rtf1 " + std::string(2000000, 'a') + "\\par}";
    std::string binaer = "{\\rtf1 ";
    std::mt19937 zufall(42);
    for (int i = 0; i < 200000; ++i)
        binaer.push_back(char(zufall() & 0xFF));
    const std::string faelle[] = {
        tief,
        gross,
        binaer,
        "{\\rtf1 {\\b a",
        "{\\rtf1 a}}}} b",
        "{\\rtf1 }",
        "{\\rtf",
        "{\\rtf1 \\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\bin999999999999 x",
        "{\\rtf1 \\bin-5 x}",
        "{\\rtf1 \\u-99999999999 \\u99999 \\uc999999 \\u65 ab}",
        "{\\rtf1 \\fs99999999999 x\\fs-3 y\\cf99 z\\highlight-1 q\\f-7 r\\tx-5\\li99999999999 s}",
        "{\\rtf1 {\\colortbl;\\red999\\green-5\\blue;\\red1;}\\cf1 a\\cf2 b\\cf3 c}",
        "{\\rtf1 {\\fonttbl{\\f0 " + std::string(100000, 'X') + "}\\f1;\\f;}\\f0 a}",
        std::string("{\\rtf1 a\0b\x01\x7F\xFF}", 14),
    };
    for (const std::string& s : faelle) {
        QTextDocument doc;
        EXPECT_TRUE(LeseRtf(s, doc));
    }
    QTextDocument doc;
    LeseRtf(tief, doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(u"tief x"));
    LeseRtf(gross, doc);
    EXPECT_EQ(doc.toPlainText().size(), 2000001);
    LeseRtf("{\\rtf1 {\\colortbl;\\red999\\green-5\\blue;\\red1;}\\cf1 a\\cf2 b\\cf3 c}", doc);
    EXPECT_EQ(doc.toPlainText(), u"abc"_s);
    EXPECT_EQ(FormatBei(doc, u"a"_s).foreground().color(), QColor(255, 0, 0));
}
