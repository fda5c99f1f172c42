/*
 * Checks an XML class that works on one text with a current element and a current child: finding
 * moves forward on a level, entering makes the child current, and additions go behind the current
 * position. Written documents are compared byte for byte, line ends included, since archive files
 * must keep their form. After edits a helper compares the index of the document with a fresh
 * parse, because each insertion shifts the positions behind it. Further tests feed in malformed,
 * truncated, very large and very deep documents, where a failed parse has to leave an empty
 * document that can be used again.
 */
#include "platform/Datei.h"
#include "records/XmlDoc.h"
#include "test_xmldoc_hilfe.h"

#include <gtest/gtest.h>

namespace
{

// The class does not write the declaration itself, so the test puts it in front of the document
// text before comparing it with the file.
const std::string kDeklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n";

// After changes the index must match what a fresh parse of the text finds.
void PruefeGegenNeuesParsen(const CXmlDocEinblick& doc)
{
    // The document is first checked against itself and then against a new parse. The ASSERT ends
    // only this helper, not the calling test.
    EXPECT_TRUE(doc.IndexStimmt());
    CXmlDocEinblick neu;
    ASSERT_TRUE(neu.SetDoc(doc.GetDocText())) << doc.GetDocText();
    EXPECT_EQ(neu.Abbild(), doc.Abbild());
}

struct SPruefung {
    std::string id, nr, text;
};

// The texts contain characters that need encoding and a "&gt;" that is meant literally. The second
// number puts "<", "&" and both kinds of quotes into an attribute value.
const SPruefung kPruefungen[] = {
    {"P240101080000", "2024-001",
     "\r\n00~P240101080000\r\n01~2024-001|Müller & Söhne <Werk> \"Nord\"\r\n02~a &gt; b\r\n"},
    {"P240102090000", "<2> & 'x' \"y\"", "\r\n00~P240102090000\r\n"},
};

} // namespace

TEST(XmlDoc, SchreibenByteGenau)
{
    CXmlDocEinblick doc;
    EXPECT_EQ(doc.GetDocText(), "");
    // An empty document has no element to hold a child or an attribute, so these calls fail;
    // AddElem is the one that creates the root.
    EXPECT_FALSE(doc.AddChildElem("A", "x"));
    EXPECT_FALSE(doc.SetAttrib("a", "1"));
    EXPECT_FALSE(doc.SetChildAttrib("a", "1"));
    EXPECT_TRUE(doc.AddElem("ROOT", ""));
    EXPECT_EQ(doc.GetDocText(), "<ROOT/>\r\n");
    EXPECT_TRUE(doc.SetAttrib("version", "0.0.1"));
    // The first child turns the self-closing root into a start and an end tag, and the attribute
    // written before has to survive that.
    EXPECT_TRUE(doc.AddChildElem("A", "x<y"));
    EXPECT_EQ(doc.GetDocText(), "<ROOT version=\"0.0.1\">\r\n<A>x&lt;y</A>\r\n</ROOT>\r\n");
    // An empty attribute name is refused, although the current child A could take an attribute.
    EXPECT_FALSE(doc.SetChildAttrib("", "1"));
    EXPECT_TRUE(doc.AddChildElem("B", ""));
    // A newly added child becomes the current one, so the attribute goes to B, in front of its
    // "/>".
    EXPECT_TRUE(doc.SetChildAttrib("ID", "5"));
    EXPECT_EQ(doc.GetDocText(), "<ROOT version=\"0.0.1\">\r\n<A>x&lt;y</A>\r\n<B ID=\"5\"/>\r\n</ROOT>\r\n");
    PruefeGegenNeuesParsen(doc);
}

// The archive and transfer files: declaration, two line ends, the document text.
TEST(XmlDoc, ArchivDateiWieBisher)
{
    std::string soll;
    ASSERT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/materials/archiv_beispiel.xml", soll));

    CXmlDocEinblick doc;
    doc.AddElem("ZELVO_ARCHIV");
    doc.SetAttrib("version", "0.0.1");
    doc.AddChildElem("ERSTELLUNGSZEITPUNKT", "240315103045");
    doc.AddChildElem("PRUEFUNGSLISTE");
    // Makes the list the current element. Without this step the entries would be added beside the
    // list instead of inside it.
    ASSERT_TRUE(doc.IntoElem());
    for (const auto& p : kPruefungen) {
        doc.AddChildElem("PRUEFUNG", p.text);
        // The attributes must follow directly after their element is added, since they go to the
        // current child.
        doc.SetChildAttrib("ID", p.id);
        doc.SetChildAttrib("NR", p.nr);
    }
    EXPECT_EQ(kDeklaration + doc.GetDocText(), soll);
    PruefeGegenNeuesParsen(doc);

    CXmlDoc lesen;
    // The whole file is parsed, declaration included; it does not count as an element, so the root
    // is found at once.
    ASSERT_TRUE(lesen.SetDoc(soll));
    ASSERT_TRUE(lesen.FindElem("ZELVO_ARCHIV"));
    ASSERT_TRUE(lesen.FindChildElem("PRUEFUNGSLISTE"));
    ASSERT_TRUE(lesen.IntoElem());
    for (const auto& p : kPruefungen) {
        // Each call continues behind the previous hit, so the loop walks through the entries in
        // file order, and the call after the loop finds no further one.
        ASSERT_TRUE(lesen.FindChildElem("PRUEFUNG"));
        EXPECT_EQ(lesen.GetChildAttrib("ID"), p.id);
        EXPECT_EQ(lesen.GetChildAttrib("NR"), p.nr);
        EXPECT_EQ(lesen.GetChildData(), p.text); // a literal "&gt;" survives
    }
    EXPECT_FALSE(lesen.FindChildElem("PRUEFUNG"));
}

TEST(XmlDoc, Lesen)
{
    CXmlDoc doc;
    EXPECT_TRUE(doc.SetDoc("<?xml version=\"1.0\"?>\r\n\r\n\r\n<R><a/></R>"));
    EXPECT_TRUE(doc.FindElem("R"));
    // A failed parse also discards the document that was loaded before; text and position are
    // gone, and the searches below fail.
    EXPECT_FALSE(doc.SetDoc("<a><b></a>"));
    EXPECT_EQ(doc.GetDocText(), "");
    EXPECT_FALSE(doc.FindElem());
    EXPECT_FALSE(doc.FindChildElem());
    EXPECT_FALSE(doc.IntoElem());

    EXPECT_TRUE(doc.SetDoc("<a/>"));
    EXPECT_TRUE(doc.FindElem());
    // The second call looks for a further element on the same level and finds none behind the
    // root.
    EXPECT_FALSE(doc.FindElem());
    EXPECT_FALSE(doc.FindChildElem());
    EXPECT_EQ(doc.GetChildData(), "");

    // A CDATA section is returned raw if it is the only content apart from blanks in front; mixed
    // with text it is not interpreted. An element with child elements gives no data. Only the five
    // named entities are decoded, so "&#60;" and unknown names stay as written.
    struct {
        const char* xml;
        const char* daten;
    } daten[] = {
        {"<r><c><![CDATA[1 < 2]]></c></r>", "1 < 2"},
        {"<r><c>\r\n  <![CDATA[a &lt; <b>]]></c></r>", "a &lt; <b>"},
        {"<r><c>1 &lt; 2</c></r>", "1 < 2"},
        {"<r><c><d/></c></r>", ""},
        {"<r><c/></r>", ""},
        {"<r><c></c></r>", ""},
        {"<r><c>&amp;lt; &unbekannt; & &#60; &quot;&apos;&gt;</c></r>", "&lt; &unbekannt; & &#60; \"'>"},
        // quotes and '<' in text do not disturb reading
        {"<r><c>Er sagte \"hallo</c><x/></r>", "Er sagte \"hallo"},
        {"<r><c>1 < 2 <= 3</c></r>", "1 < 2 <= 3"},
        {"<r><c>a<b c</c></r>", "a<b c"},
        {"<r><c>x<!-- <d/> -->y</c></r>", "x<!-- <d/> -->y"},
        {"<r><c>x<![CDATA[ <d/> ]]>y</c></r>", "x<![CDATA[ <d/> ]]>y"},
    };
    for (const auto& d : daten) {
        ASSERT_TRUE(doc.SetDoc(d.xml)) << d.xml;
        // No FindElem is needed first: without a current element the search takes the children of
        // the root.
        ASSERT_TRUE(doc.FindChildElem("c")) << d.xml;
        EXPECT_EQ(doc.GetChildData(), d.daten) << d.xml;
    }
    ASSERT_TRUE(doc.SetDoc("<r><c>Er sagte \"hallo</c><x/></r>"));
    // The unpaired quote in the text must not hide the element that follows.
    EXPECT_TRUE(doc.FindChildElem("x"));

    // Only values in double quotes count, and the name must match completely and in case, so "IDX"
    // is not taken for "ID". A ">" inside quotes does not end the tag, while a lone "/" ends the
    // attributes. An empty value and a missing attribute both give "".
    struct {
        const char* tag;
        const char* wert;
    } attribute[] = {
        {"<c ID='5'/>", ""},
        {"<c ID = \"5\"/>", "5"},
        {"<c ID=5/>", ""},
        {"<c id=\"5\"/>", ""},
        {"<c X=\"ID\" ID=\"7\">t</c>", "7"},
        {"<c ID=\"&lt;&amp;&quot;\"/>", "<&\""},
        {"<c ID=\"a>b\"/>", "a>b"},
        {"<c / ID=\"5\">x</c>", ""},
        {"<c ID=\"\"/>", ""},
        {"<c IDX=\"1\" ID=\"2\"/>", "2"},
    };
    for (const auto& a : attribute) {
        ASSERT_TRUE(doc.SetDoc(std::string("<r>") + a.tag + "</r>")) << a.tag;
        ASSERT_TRUE(doc.FindChildElem()) << a.tag;
        EXPECT_EQ(doc.GetChildAttrib("ID"), a.wert) << a.tag;
    }
    EXPECT_EQ(doc.GetChildAttrib("fehlt"), "");
}

TEST(XmlDoc, Navigation)
{
    CXmlDoc doc;
    ASSERT_TRUE(doc.SetDoc("<r><a>1</a><b>2</b><a>3</a><c><a>4</a></c></r>"));
    EXPECT_FALSE(doc.FindElem("a")); // only the root stands at the top
    EXPECT_TRUE(doc.FindChildElem("a"));
    EXPECT_EQ(doc.GetChildData(), "1");
    EXPECT_TRUE(doc.FindChildElem("a"));
    EXPECT_EQ(doc.GetChildData(), "3");
    EXPECT_FALSE(doc.FindChildElem("a"));
    EXPECT_EQ(doc.GetChildData(), "3"); // the position stays
    // The failed search left the position on the second a, so the next element of any name is c.
    EXPECT_TRUE(doc.FindChildElem());
    EXPECT_EQ(doc.GetChildData(), ""); // <c> has a child

    // Parsing the same text again resets the position to the start.
    ASSERT_TRUE(doc.SetDoc("<r><a>1</a><b>2</b><a>3</a><c><a>4</a></c></r>"));
    EXPECT_TRUE(doc.FindElem("r"));
    EXPECT_TRUE(doc.IntoElem()); // the first child without a current child
    EXPECT_TRUE(doc.FindElem()); // any name: the next element on the level
    EXPECT_TRUE(doc.FindElem("c"));
    EXPECT_TRUE(doc.FindChildElem("a"));
    EXPECT_EQ(doc.GetChildData(), "4");
    // The search only goes forward, and b lies before c. The miss moves neither the current
    // element nor its child, so IntoElem below still enters the inner a.
    EXPECT_FALSE(doc.FindElem("b"));
    EXPECT_TRUE(doc.IntoElem());
    // The inner a holds only text, so there is nothing to enter and no child to find.
    EXPECT_FALSE(doc.IntoElem());
    EXPECT_FALSE(doc.FindChildElem());
    EXPECT_EQ(doc.GetChildData(), "");
}

TEST(XmlDoc, AendernEinesGelesenenDokuments)
{
    CXmlDocEinblick doc;
    ASSERT_TRUE(doc.SetDoc("<r>\r\n<a>1</a>\r\n<!-- k -->\r\n<b x=\"1\">2</b>\r\n<p/>\r\n<q >t</q>\r\n</r>\r\n"));
    ASSERT_TRUE(doc.FindChildElem("a"));
    // The new element goes directly behind the current child a and not to the end of the list, so
    // the comment now follows it.
    ASSERT_TRUE(doc.AddChildElem("n", "neu"));
    EXPECT_EQ(doc.GetDocText(),
              "<r>\r\n<a>1</a>\r\n<n>neu</n>\r\n<!-- k -->\r\n<b x=\"1\">2</b>\r\n<p/>\r\n<q >t</q>\r\n</r>\r\n");
    ASSERT_TRUE(doc.FindChildElem("b"));
    EXPECT_EQ(doc.GetChildData(), "2");
    // an attribute that exists gets the new value instead of a second attribute
    ASSERT_TRUE(doc.SetChildAttrib("x", "lang & \"gequotet\""));
    // The long value is replaced by a short one: the text behind it first moves back and then
    // forward again, and the index has to follow both times.
    ASSERT_TRUE(doc.SetChildAttrib("x", "22"));
    ASSERT_TRUE(doc.SetChildAttrib("y", "3"));
    EXPECT_EQ(doc.GetChildAttrib("x"), "22");
    EXPECT_EQ(doc.GetChildData(), "2");
    PruefeGegenNeuesParsen(doc);

    // an empty element is opened for its first child
    ASSERT_TRUE(doc.FindChildElem("p"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.AddChildElem("k1", "1"));
    ASSERT_TRUE(doc.AddChildElem("k2"));
    // The attribute belongs to the current element p, not to the child added last. It is inserted
    // in front of the children, so their positions shift as well.
    ASSERT_TRUE(doc.SetAttrib("z", "9"));
    EXPECT_EQ(doc.GetDocText(), "<r>\r\n<a>1</a>\r\n<n>neu</n>\r\n<!-- k -->\r\n<b x=\"22\" y=\"3\">2</b>\r\n"
                                "<p z=\"9\">\r\n<k1>1</k1>\r\n<k2/>\r\n</p>\r\n<q >t</q>\r\n</r>\r\n");
    PruefeGegenNeuesParsen(doc);

    // an element with text but no children gets the child before its end tag
    ASSERT_TRUE(doc.AddElem("s", "x"));
    ASSERT_TRUE(doc.FindElem("q"));
    // The child follows the text "t" directly, without a line break in front, unlike the first
    // child of an empty element.
    ASSERT_TRUE(doc.AddChildElem("k3"));
    EXPECT_EQ(doc.GetDocText(),
              "<r>\r\n<a>1</a>\r\n<n>neu</n>\r\n<!-- k -->\r\n<b x=\"22\" y=\"3\">2</b>\r\n"
              "<p z=\"9\">\r\n<k1>1</k1>\r\n<k2/>\r\n</p>\r\n<s>x</s>\r\n<q >t<k3/>\r\n</q>\r\n</r>\r\n");
    PruefeGegenNeuesParsen(doc);

    // a read tag that ends in "//>" loses all its slashes when it is opened (found by the fuzz test)
    ASSERT_TRUE(doc.SetDoc("<r><p//></r>"));
    ASSERT_TRUE(doc.FindChildElem("p"));
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.AddChildElem("c"));
    EXPECT_EQ(doc.GetDocText(), "<r><p>\r\n<c/>\r\n</p></r>");
    PruefeGegenNeuesParsen(doc);
    ASSERT_TRUE(doc.SetDoc("<r><q //></r>"));
    ASSERT_TRUE(doc.FindChildElem("q"));
    // The attribute goes in front of both slashes, which stay. One of the two blanks was in the
    // tag already; the other comes with the attribute.
    ASSERT_TRUE(doc.SetChildAttrib("x", "1"));
    EXPECT_EQ(doc.GetChildAttrib("x"), "1");
    EXPECT_EQ(doc.GetDocText(), "<r><q  x=\"1\"//></r>");
    PruefeGegenNeuesParsen(doc);

    // AddElem without a current element: after the last element of the top level
    CXmlDocEinblick zwei;
    ASSERT_TRUE(zwei.SetDoc("<r/>\r\n"));
    ASSERT_TRUE(zwei.AddElem("t", "1"));
    EXPECT_EQ(zwei.GetDocText(), "<r/>\r\n<t>1</t>\r\n");
    EXPECT_TRUE(zwei.IndexStimmt());
}

TEST(XmlDoc, KodierungEinDurchgang)
{
    // The flag adds the two quote characters, which must be encoded in attribute values but may
    // stay as they are in text.
    EXPECT_EQ(CXmlDoc::Kodiere("a<b&c>d'e\"f", false), "a&lt;b&amp;c&gt;d'e\"f");
    EXPECT_EQ(CXmlDoc::Kodiere("a<b&c>d'e\"f", true), "a&lt;b&amp;c&gt;d&apos;e&quot;f");
    // Each character is handled once: an "&" produced by encoding or decoding is not looked at
    // again. Otherwise "&amp;gt;" would decode to ">" instead of "&gt;".
    EXPECT_EQ(CXmlDoc::Kodiere("&gt;&amp;", false), "&amp;gt;&amp;amp;");
    EXPECT_EQ(CXmlDoc::Dekodiere("&amp;gt;&amp;amp;"), "&gt;&amp;");
    // A lone "&", "&;" and "&lt" without its semicolon are no entities and stay as they are; only
    // the complete ones are replaced.
    EXPECT_EQ(CXmlDoc::Dekodiere("&&amp;&;&lt&lt;"), "&&&;&lt<");
    for (const std::string s : {"&gt;", "&amp;lt;", "a & b", "&&&", "\"'<>", "&quot", ""}) {
        EXPECT_EQ(CXmlDoc::Dekodiere(CXmlDoc::Kodiere(s, false)), s);
        EXPECT_EQ(CXmlDoc::Dekodiere(CXmlDoc::Kodiere(s, true)), s);
    }
}

TEST(XmlDoc, FehlerhafteDokumente)
{
    // Reading is tolerant as long as one root element is complete. Stray "<", text in front of the
    // root and damaged text behind it are accepted; an open tag, quote or comment, or a wrong end
    // tag, rejects the whole document. The last column names the root that must be found.
    struct {
        const char* xml;
        bool ok;
        const char* wurzel;
    } faelle[] = {
        {"", false, ""},
        {"Text", false, ""},
        {"<", false, ""},
        {"<a", false, ""},
        {"<a>", false, ""},
        {"<a></b>", false, ""},
        {"<a><b></a>", false, ""},
        {"</a>", false, ""},
        {"<a></a", false, ""},
        {"<a x=\"1></a>", false, ""},
        {"<?xml", false, ""},
        {"<?xml ?>", false, ""},
        {"<!-- x -->", false, ""},
        {"<!-- <a/> -->", false, ""},
        {"<!-- x", false, ""},
        {"<![CDATA[<a/>", false, ""},
        {"<1/>", false, ""},
        {"< a/>", false, ""},
        {"<!DOCTYPE a", false, ""},
        {"<a><b/>", false, ""},
        {"<a/>", true, "a"},
        {"<a></a >", true, "a"},
        {"<a></ a>", true, "a"},
        {"<a b=c/>", true, "a"},
        {"<!-- x --><a/>", true, "a"},
        {"<![CDATA[<b/>]]><a/>", true, "a"},
        {"x < y <a/>", true, "a"},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", true, "a"},
        {"<!DOCTYPE a SYSTEM \"x>y\"><a/>", true, "a"},
        {"<!DOCTYPE a><r><!-- k --><x/></r>", true, "r"},
        {"<a/><b/>", true, "a"},
        {"<a><b/></a>Rest <kaputt", true, "a"},
        {"<a><1/></a>", true, "a"},
        {"<?pi <b/> ?><a/>", true, "a"},
        {"<b<a/>", true, "a"},
        {"\xEF\xBB\xBF<a/>", true, "a"},
        {"<Ä/>", true, "Ä"},
    };
    for (const auto& f : faelle) {
        CXmlDocEinblick doc;
        EXPECT_EQ(doc.SetDoc(f.xml), f.ok) << f.xml;
        if (!f.ok) {
            EXPECT_EQ(doc.GetDocText(), "") << f.xml;
            EXPECT_FALSE(doc.FindElem()) << f.xml;
            // A failed parse must not block the object: the next AddElem starts a new document
            // with nothing left over.
            EXPECT_TRUE(doc.AddElem("neu")); // an empty document again
            EXPECT_EQ(doc.GetDocText(), "<neu/>\r\n");
        } else {
            EXPECT_TRUE(doc.FindElem(f.wurzel)) << f.xml;
            EXPECT_TRUE(doc.IndexStimmt()) << f.xml;
        }
    }
    ASSERT_TRUE(CXmlDoc().SetDoc("<!DOCTYPE a><r><!-- k --><x/></r>"));
    CXmlDoc d;
    d.SetDoc("<!DOCTYPE a><r><!-- k --><x/></r>");
    EXPECT_TRUE(d.FindChildElem("x"));
}

TEST(XmlDoc, AbgeschnitteneDokumente)
{
    std::string voll;
    ASSERT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/materials/archiv_beispiel.xml", voll));
    // Position behind the last ">", which closes the root. Each shorter beginning must be
    // rejected; from here on only the final line end is missing, and that is not required.
    const size_t ende = voll.rfind('>') + 1;
    for (size_t n = 0; n < voll.size(); ++n) {
        CXmlDoc doc;
        EXPECT_EQ(doc.SetDoc(voll.substr(0, n)), n >= ende) << n;
    }
}

TEST(XmlDoc, GrosseUndTiefeDokumente)
{
    // 10 MB in one element, written and read back
    std::string gross(10 * 1024 * 1024, 'x');
    // The step 997 leaves remainder 3 when divided by 7, so the seven special characters are used
    // in turn, among them both line-end characters.
    for (size_t i = 0; i < gross.size(); i += 997)
        gross[i] = "<&>\"'\r\n"[i % 7];
    CXmlDoc doc;
    doc.AddElem("R");
    ASSERT_TRUE(doc.AddChildElem("G", gross));
    CXmlDoc lesen;
    ASSERT_TRUE(lesen.SetDoc(doc.GetDocText()));
    ASSERT_TRUE(lesen.FindChildElem("G"));
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 10 MB.
    EXPECT_TRUE(lesen.GetChildData() == gross);

    // deeply nested: no recursion on the call stack
    const int tiefe = 200000;
    std::string tief;
    for (int i = 0; i < tiefe; ++i)
        tief += "<e>";
    std::string zu;
    for (int i = 0; i < tiefe; ++i)
        zu += "</e>";
    CXmlDoc t;
    EXPECT_TRUE(t.SetDoc(tief + "x" + zu));
    // Leaving out the first four characters drops exactly one end tag, which must be noticed at
    // this depth too.
    EXPECT_FALSE(t.SetDoc(tief + "x" + zu.substr(4)));
    // The failed parse before has emptied the document, so it is loaded again.
    ASSERT_TRUE(t.SetDoc(tief + "x" + zu));
    int n = 0;
    while (t.IntoElem())
        ++n;
    EXPECT_EQ(n, tiefe);                   // the first step enters the root
    EXPECT_TRUE(t.AddChildElem("k", "1")); // shifts every ancestor
    CXmlDoc t2;
    EXPECT_TRUE(t2.SetDoc(t.GetDocText()));

    // many elements: each insertion touches only what lies behind it
    CXmlDocEinblick viele;
    viele.AddElem("R");
    viele.AddChildElem("L");
    // Makes L the current element, so that the 20000 entries become its children. Each goes behind
    // the one added last, which keeps them in order.
    viele.IntoElem();
    for (int i = 0; i < 20000; ++i) {
        viele.AddChildElem("P", "\r\n00~" + std::to_string(i) + "\r\n");
        viele.SetChildAttrib("ID", std::to_string(i));
    }
    PruefeGegenNeuesParsen(viele);
}
