/*
 * Reads RTF into a QTextDocument through LeseRtf and checks the text, the character and paragraph
 * formats, and the behaviour on damaged input. The early tests look at single properties with
 * small inputs whose results can be worked out by hand. The last one turns whole documents into
 * text lines and compares them with a stored file, so that a change in any property of any case
 * shows up. Its random inputs come from fixed seeds; anything that shifts the sequence of random
 * numbers makes the stored hashes useless.
 */
#include "platform/Datei.h"
#include "platform/RtfLeser.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

std::string Fixture(const char* name)
{
    std::string s;
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and is therefore
    // limited to void functions. After a failure the caller goes on with what s holds.
    EXPECT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/controls/" + name, s));
    return s;
}

// Character format at the first occurrence of a text.
QTextCharFormat FormatBei(QTextDocument& doc, const QString& text)
{
    QTextCursor c = doc.find(text);
    EXPECT_FALSE(c.isNull()) << text.toStdString();
    // A cursor reports the format of the character before it. Standing at the start of the match
    // it would give the format of the preceding text, so it is moved one past the first matched
    // character.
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

    // The mask takes away the vertical alignment bits, which would otherwise take part in the
    // comparison.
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
        // toRawText keeps U+2028, U+2029 and U+00A0 as they are; toPlainText would turn them into
        // line feeds and plain blanks, and these cases could not be told apart.
        EXPECT_EQ(doc.toRawText(), QString::fromUtf16(f.text)) << f.rtf;
    }
}

TEST(Rtf, GruppenStellenFormatWiederHer)
{
    QTextDocument doc;
    // Font sizes count in half points: \fs40 gives 20 pt for b, c and d, and the closing brace
    // brings back \fs20, 10 pt, for e. The inner group adds underline and strike-out to c alone,
    // while bold and italic are inherited from the group around it.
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
    // \plain has to remove the size property altogether, even the \fs20 set at the start, and not
    // replace it by some default value.
    EXPECT_FALSE(FormatBei(doc, u"h"_s).hasProperty(QTextFormat::FontPointSize));
}

TEST(Rtf, TabstoppsUndEinzuege)
{
    QTextDocument doc;
    // Lengths in RTF are twips, 1440 to the inch, and the document counts 96 units to the inch, so
    // 15 twips make one unit: 720 gives 48, -360 gives -24 and 2880 gives 192. The second \pard
    // must clear the tab stops for the next paragraph.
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
    // False says that the text is no RTF, yet the document is filled with it. CR LF, a lone CR and
    // a lone LF each end one line, and byte E4 is read as ä.
    EXPECT_FALSE(LeseRtf("Zeile \xE4\r\nzwei\rdrei\nvier", doc));
    EXPECT_EQ(Absaetze(doc), (QStringList{u"Zeile ä"_s, u"zwei"_s, u"drei"_s, u"vier"_s}));
    // The same document is used again, so the empty result below also shows that earlier content
    // is removed.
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

    // 200000 open groups would exhaust the stack of a reader that calls itself for each one. Only
    // ten are closed, so " x" still lies inside the document and has to appear in the text.
    const std::string tief = "{\\rtf1 " + std::string(200000, '{') + "\\b tief" + std::string(10, '}') + " x";
    const std::string gross = "{\\rtf1 " + std::string(2000000, 'a') + "\\par}";
    std::string binaer = "{\\rtf1 ";
    // The sequence of mt19937 is fixed by the standard, and the bytes are taken by a mask instead
    // of a distribution, whose results may differ between libraries.
    std::mt19937 zufall(42);
    for (int i = 0; i < 200000; ++i)
        binaer.push_back(char(zufall() & 0xFF));
    // Covers groups left open or closed too often, input ending inside an escape, numbers beyond
    // the integer range, negative or missing parameters, and indexes into tables that have no such
    // entry. The last case gives its length, 14, because a NUL in the middle would otherwise end
    // the string.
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
        // All these inputs begin with "{\rtf", and that alone makes them RTF: the result stays
        // true however damaged the rest is.
        EXPECT_TRUE(LeseRtf(s, doc));
    }
    QTextDocument doc;
    LeseRtf(tief, doc);
    EXPECT_TRUE(doc.toPlainText().startsWith(u"tief x"));
    LeseRtf(gross, doc);
    // 2000000 letters and one line feed, for the empty paragraph that \par opens.
    EXPECT_EQ(doc.toPlainText().size(), 2000001);
    LeseRtf("{\\rtf1 {\\colortbl;\\red999\\green-5\\blue;\\red1;}\\cf1 a\\cf2 b\\cf3 c}", doc);
    EXPECT_EQ(doc.toPlainText(), u"abc"_s);
    // The first semicolon closes entry 0, the automatic colour, so \cf1 means the entry after it.
    // Its values are brought into range: red 999 becomes 255, green -5 becomes 0, and blue without
    // a number is 0.
    EXPECT_EQ(FormatBei(doc, u"a"_s).foreground().color(), QColor(255, 0, 0));
}

namespace
{

// Every property of a format, in key order; doubles in full, tab stops spelt out.
QString Eigenschaften(const QTextFormat& f)
{
    QString s;
    // QMap is sorted by key, which gives the same order on each run; the comparison with the
    // stored file depends on that.
    const QMap<int, QVariant> props = f.properties();
    for (auto it = props.begin(); it != props.end(); ++it) {
        s += QString::number(it.key()) + u'=';
        if (it.key() == QTextFormat::TabPositions) {
            for (const QTextOption::Tab& t : f.toBlockFormat().tabPositions())
                s += QString::number(t.position, 'g', 17) + u'/' + QString::number(int(t.type)) + u'/' +
                     QString::number(t.delimiter.unicode()) + u',';
        } else if (it.value().typeId() == QMetaType::Double) {
            // 17 significant digits are enough to tell any two different doubles apart, so even
            // the smallest shift of a margin or font size shows.
            s += QString::number(it.value().toDouble(), 'g', 17);
        } else {
            QDebug(&s).nospace().noquote() << it.value();
        }
        s += u' ';
    }
    return s;
}

// The whole document as lines: per block its format and character format, then every
// fragment's text (code points) with its character format.
QStringList Abbild(const QTextDocument& doc)
{
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        l << u"Absatz "_s + Eigenschaften(b.blockFormat()) + u"| "_s + Eigenschaften(b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            QString text;
            // Characters outside printable ASCII, and the backslash itself, are written as code
            // points: ä becomes \xe4; in the line. A line separator inside a fragment thus cannot
            // break the line, which matters because the stored file is split at line feeds.
            for (QChar c : fr.text())
                text += c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\'
                            ? QString(c)
                            : u"\\x"_s + QString::number(c.unicode(), 16) + u';';
            l << u"  ["_s + text + u"] "_s + Eigenschaften(fr.charFormat());
        }
    }
    return l;
}

// Tips text as the bench builds it, a few lines of it.
std::string TippsWieImBench(int nZeilen)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n";
    // After \b0 stand two blanks: the first ends the control word, the second belongs to the text.
    // \'fc takes exactly two hex digits, so the b after it stays a letter and the word reads
    // "üblichen".
    for (int i = 0; i < nZeilen; ++i)
        rtf += "\\pard\\sa100 Tipp " + std::to_string(i) +
               ": Eine Zeile mit \\b fettem\\b0  Text und \\'fcblichen "
               "Umlauten, damit die Datei ein Megabyte gro\\'df wird.\\par\r\n";
    return rtf + "}\r\n";
}

// The tips file changed at random places: bytes that steer the reader and control words
// it knows, so every path through it meets every other.
std::string Verwuerfelt(const std::string& tipps, unsigned nSaat)
{
    // Number and order of these pieces are part of the expected results: a piece is picked by a
    // random number modulo the count, so adding, removing or moving one changes the scrambled
    // texts and with them their stored hashes.
    static const char* const kStuecke[] = {"{",
                                           "}",
                                           "\\",
                                           "\\'",
                                           "\\'e4",
                                           "\\u8364?",
                                           "\\u-4064 ",
                                           "\\u10 ",
                                           "\\u13 ",
                                           "\\u8233 ",
                                           "\\uc0 ",
                                           "\\uc2 ",
                                           "\\bin2 ",
                                           "\\plain ",
                                           "\\pard ",
                                           "\\par ",
                                           "\\b ",
                                           "\\b0 ",
                                           "\\i ",
                                           "\\ul ",
                                           "\\ulnone ",
                                           "\\strike ",
                                           "\\super ",
                                           "\\sub ",
                                           "\\nosupersub ",
                                           "\\fs28 ",
                                           "\\fs ",
                                           "\\cf1 ",
                                           "\\cf2 ",
                                           "\\cb2 ",
                                           "\\highlight1 ",
                                           "\\f1 ",
                                           "\\f0 ",
                                           "\\f7 ",
                                           "\\qc ",
                                           "\\qr ",
                                           "\\qj ",
                                           "\\li360 ",
                                           "\\ri200 ",
                                           "\\fi-180 ",
                                           "\\tx720 ",
                                           "\\tab ",
                                           "\\line ",
                                           "\\cell ",
                                           "\\row ",
                                           "\\page ",
                                           "{\\*\\x y}",
                                           "{\\fonttbl{\\f1 Courier;}}",
                                           "{\\colortbl;\\red1;}",
                                           "{\\pict 00}",
                                           "\\~",
                                           "\\_",
                                           "\\-",
                                           "\\\r\n",
                                           "\r\n",
                                           "\t",
                                           " ",
                                           "a",
                                           "\xE4",
                                           "\x01"};
    std::mt19937 zufall(nSaat);
    std::string s = tipps;
    const unsigned nAenderungen = 1 + zufall() % 12;
    for (unsigned k = 0; k < nAenderungen; ++k) {
        // The modulus is size plus one, so a change may also fall at the very end, and it is never
        // zero, even if erasing has left the text empty.
        const size_t pos = zufall() % (s.size() + 1);
        // Two values more than there are pieces: with 60 pieces, 0 to 59 insert one of them, 60
        // erases up to seven bytes, and 61 inserts a single random byte.
        const unsigned wahl = zufall() % (std::size(kStuecke) + 2);
        if (wahl == std::size(kStuecke))
            s.erase(pos, zufall() % 8);
        else if (wahl == std::size(kStuecke) + 1)
            s.insert(pos, 1, char(zufall() & 0xFF));
        else
            s.insert(pos, kStuecke[wahl]);
    }
    return s;
}

} // namespace

// The document built from a text stays the same to the last property: the expected
// documents were taken from the reader as it was first written.
TEST(Rtf, DokumentBleibtGleich)
{
    std::vector<std::pair<std::string, std::string>> faelle = {
        {"tipps", Fixture("tipps.rtf")},
        {"bench", TippsWieImBench(3)},
        {"gruppen", R"({\rtf1\fs20 a{\b\i\fs40 b{\ul\strike c}d}e\super f\nosupersub\sub g\plain h})"},
        {"absatz", R"({\rtf1\pard\li720\fi-360\tx1440\tx2880 a\tab b\par\pard\qr c\par\par\qc\ri99\par})"},
        {"zeichen", R"({\rtf1\uc2 x\u8364\'80\'80y\u-4064 ??z a\~b\-c\_d \{x\}\\ \lquote\rdblquote\emdash})"},
        {"trenner", "{\\rtf1 a\\u10 b\\u13 c\\u8233 d\\u8232 e\\\r\nf\\line g\\cell\\row h}"},
        {"tabellen",
         R"({\rtf1{\fonttbl{\f0 A;}{\f1 B;}}{\colortbl;\red1\green2\blue3;;\red9;}\cf1\f1 x\cf2\f0 y\cf3\cb1 z})"},
        {"spaet", R"({\rtf1\f1\cf1 a{\fonttbl{\f1 Sp;}}b{\colortbl;\red7;}c\par}e)"},
        {"klartext", "Zeile \xE4\r\nzwei\rdrei\nvier"},
        {"leer", ""},
        {"kaputt", "{\\rtf1 {\\b a\\par\\i b"},
    };
    const std::string tipps = Fixture("tipps.rtf");
    // The running number is both the seed and part of the name, so the name in the expected file
    // is enough to build a failing text again.
    for (unsigned n = 0; n < 300; ++n)
        faelle.emplace_back("verwuerfelt " + std::to_string(n), Verwuerfelt(tipps, n));

    QStringList ist;
    for (const auto& [name, rtf] : faelle) {
        QTextDocument doc;
        LeseRtf(rtf, doc);
        const QStringList abbild = Abbild(doc);
        ist << u"# "_s + QString::fromStdString(name);
        // The name decides the form: scrambled cases are stored as one hash of their image, the
        // others line by line. A differing hash tells that a document changed but not where; for
        // that, print the image of the case named in the line before it.
        if (name.starts_with("verwuerfelt"))
            ist << QString::fromLatin1(
                QCryptographicHash::hash(abbild.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex());
        else
            ist << abbild;
    }
    const std::string pfad = std::string(ZELVO_FIXTURES) + "/controls/rtf_dokumente.txt";
    std::string erwartet;
    ASSERT_TRUE(LeseDatei(pfad, erwartet));
    // Dropping empty parts takes care of the line feed at the end of the file. No real line is
    // lost, because each entry of ist has some text in it.
    const QStringList soll = QString::fromUtf8(erwartet).split(u'\n', Qt::SkipEmptyParts);
    // Runs to the end of the longer list. A missing or surplus line is then compared with an empty
    // string and fails, where stopping at the shorter list would let it pass.
    for (qsizetype i = 0; i < std::max(ist.size(), soll.size()); ++i) {
        const QString a = i < ist.size() ? ist[i] : QString();
        const QString b = i < soll.size() ? soll[i] : QString();
        ASSERT_EQ(a, b) << "Zeile " << i + 1;
    }
}
