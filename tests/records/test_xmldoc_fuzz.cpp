// Generated documents with a fixed seed: whatever the text, SetDoc answers without
// crashing or hanging, and the element index it builds (and keeps up through changes)
// describes the text exactly as a fresh parse does.
#include "platform/Datei.h"
#include "test_xmldoc_hilfe.h"

#include <gtest/gtest.h>
#include <random>

namespace
{

// Complete tags stand beside lone openers and closers such as "<!--" and "]]>", so one insertion
// can leave a comment, a CDATA section or a tag open, or close one that never began.
const char* const kBausteine[] = {
    "<",
    ">",
    "/",
    "\"",
    "'",
    "=",
    "!",
    "?",
    "[",
    "]",
    "&",
    " ",
    "\r\n",
    "x",
    "<a>",
    "</a>",
    "<b/>",
    "<a x=\"1\">",
    "<!--",
    "-->",
    "<![CDATA[",
    "]]>",
    "<?",
    "?>",
    "<!DOCTYPE r [",
    "&amp;",
    "&lt;",
    "&gt;",
    "&quot;",
    "</",
    "/>",
    "<c ID=\"5\"/>",
    "<r>",
    "</r>",
    "\xC4",
    "<1",
    "< ",
    "\t",
};

// The length runs from 0 to maxLaenge inclusive, so an empty text is a possible result.
std::string Zufallstext(std::mt19937& rng, size_t maxLaenge)
{
    const std::string alphabet = "<>/\"'=!?[]& \r\nxyzAB-_\t;";
    std::string s;
    const size_t n = rng() % (maxLaenge + 1);
    for (size_t i = 0; i < n; ++i)
        s += alphabet[rng() % alphabet.size()];
    return s;
}

std::string Veraendere(std::string s, std::mt19937& rng)
{
    const int schritte = 1 + int(rng() % 8);
    for (int k = 0; k < schritte; ++k) {
        // The position may equal the length, which lets an insertion append; the erase and copy
        // cases therefore check it again. An earlier erase can leave the text empty, and then 0 is
        // the only valid place.
        const size_t pos = s.empty() ? 0 : rng() % (s.size() + 1);
        switch (rng() % 5) {
        case 0:
        case 1:
            s.insert(pos, kBausteine[rng() % std::size(kBausteine)]);
            break;
        case 2:
            // A count reaching past the end is cut off by erase, so the last characters need no
            // special case.
            if (pos < s.size())
                s.erase(pos, 1 + rng() % 12);
            break;
        case 3:
            // substr makes a copy of up to 40 characters, so the piece stays intact while the same
            // string is being changed.
            if (pos < s.size())
                s.insert(rng() % (s.size() + 1), s.substr(pos, 1 + rng() % 40));
            break;
        case 4:
            s.insert(pos, Zufallstext(rng, 6));
            break;
        }
    }
    return s;
}

// Reads everything a caller can read, then changes the document in random ways.
void LeseUndAendere(CXmlDocEinblick& doc, std::mt19937& rng, const std::string& quelle)
{
    // An ASSERT here leaves only this function, not the test, which is why both callers check for
    // failures after the call.
    ASSERT_TRUE(doc.IndexStimmt()) << quelle;
    int schritte = 0;
    // The limit ends the walk after 199 children at most, even if FindChildElem kept succeeding.
    while (doc.FindChildElem() && ++schritte < 200) {
        doc.GetChildData();
        doc.GetChildAttrib("x");
        doc.GetChildAttrib("ID");
    }
    static const char* const namen[] = {"a", "PRUEFUNG", "x", "b"};
    static const char* const werte[] = {"", "1", "a<b>&c", "&gt;", "\"'", "\r\n00~x\r\n", "]]>", "<!--"};
    // The results of the calls are ignored: a refused change is acceptable, but the index must fit
    // the text after each round.
    for (int k = 0; k < 6; ++k) {
        const char* name = namen[rng() % std::size(namen)];
        const char* wert = werte[rng() % std::size(werte)];
        switch (rng() % 6) {
        case 0:
            doc.AddChildElem(name, wert);
            break;
        case 1:
            doc.SetChildAttrib(name, wert);
            break;
        case 2:
            doc.SetAttrib(name, wert);
            break;
        case 3:
            doc.IntoElem();
            break;
        case 4:
            doc.FindChildElem();
            break;
        case 5:
            if (doc.IntoElem())
                doc.AddElem(name, wert);
            break;
        }
        ASSERT_TRUE(doc.IndexStimmt()) << quelle << "\n->\n" << doc.GetDocText();
    }
    // Abbild lists names and offsets, so a tree of the right shape with one shifted position still
    // differs from the fresh parse.
    CXmlDocEinblick neu;
    ASSERT_TRUE(neu.SetDoc(doc.GetDocText())) << quelle << "\n->\n" << doc.GetDocText();
    EXPECT_EQ(neu.Abbild(), doc.Abbild()) << quelle << "\n->\n" << doc.GetDocText();
}

} // namespace

TEST(XmlDocFuzz, VeraenderteDokumente)
{
    std::vector<std::string> saat = {
        "<r><a>1</a><b x=\"2\"/><c><![CDATA[<x>]]></c></r>",
        "<?xml version=\"1.0\"?>\r\n\r\n<r>\r\n<!-- k -->\r\n<a>t &amp; u</a>\r\n</r>\r\n",
        "<!DOCTYPE r [<!ELEMENT r ANY>]><r><p/><q>a<b</q></r>",
    };
    std::string archiv;
    ASSERT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/materials/archiv_beispiel.xml", archiv));
    saat.push_back(archiv);

    // One generator runs through all rounds, so a document depends on every draw before it and
    // cannot be reproduced by starting at its round.
    std::mt19937 rng(20240315);
    int gelesen = 0;
    for (int i = 0; i < 20000; ++i) {
        // The four seeds take turns, giving each 5000 rounds.
        const std::string text = Veraendere(saat[size_t(i) % saat.size()], rng);
        CXmlDocEinblick doc;
        if (!doc.SetDoc(text)) {
            ASSERT_EQ(doc.GetDocText(), "");
            continue;
        }
        ++gelesen;
        LeseUndAendere(doc, rng, text);
        if (HasFatalFailure() || HasFailure())
            return;
    }
    EXPECT_GT(gelesen, 1000); // the mutations must leave enough readable documents
}

TEST(XmlDocFuzz, ZufallsText)
{
    std::mt19937 rng(4711);
    int gelesen = 0;
    for (int i = 0; i < 50000; ++i) {
        const std::string text = Zufallstext(rng, 200);
        CXmlDocEinblick doc;
        if (doc.SetDoc(text)) {
            ++gelesen;
            LeseUndAendere(doc, rng, text);
        }
        if (HasFailure())
            return;
    }
    // Loose characters rarely form a document, so the floor is 0.6 percent of the rounds, against
    // 5 percent for the mutated seeds.
    EXPECT_GT(gelesen, 300);
}
