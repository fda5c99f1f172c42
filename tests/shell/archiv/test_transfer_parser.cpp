// The record-text parser and the reading of transfer and archive files, without windows.
#include "platform/Datei.h"
#include "records/Versuch.h"
#include "shell/archiv/TransferDatei.h"
#include "test_archiv_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Checks the path from a file on disk to records in the store in separate stages, with plain
// strings and a temporary folder as input. LeseVersuchAusText turns lines of the form "NN~value"
// into numbered fields, LeseXmlText and LeseXmlDatei collect the record texts of an XML file into
// a vector, and NimmPruefungenAuf moves those into a CListenBestand. Reading reports how far it
// got through EXmlLesen, while unusable records are sorted out only on the way into the store.
// SFall is one row of the parser table: the input text, the field to look at and the exact value
// expected there.
struct SFall {
    const char* name;
    std::string text;
    int nFeld;
    std::string erwartet;
};
} // namespace

TEST(TransferParser, ZeilenAlsTabelle)
{
    // Rows for rejected lines look at the field a laxer parser would fill: "1a~x" must not reach
    // field 1, nor "5~x" field 5. The NUL in the last row is added as a char, because a literal
    // converted to std::string would end there.
    const std::vector<SFall> faelle = {
        {"einfach", "\n00~ID-1\n01~2024-001\n", 1, "2024-001"},
        {"CR am Zeilenende geht", "\r\n00~ID-1\r\n01~2024-001\r\n", 1, "2024-001"},
        {"Blanks am Ende bleiben", "01~Wert  \r\n", 1, "Wert  "},
        {"Leerraum vorne geht", " \t 02~x\n", 2, "x"},
        {"Blanks nach der Tilde bleiben", "02~  x\n", 2, "  x"},
        {"Zeile 40 zählt nicht", "40~x\n", 0, ""},
        {"einstellige Nummer zählt nicht", "5~x\n", 5, ""},
        {"Buchstaben zählen nicht", "ab~x\n", 0, ""},
        {"halbe Nummer zählt nicht", "1a~x\n", 1, ""},
        {"leerer Wert", "05~\n", 5, ""},
        {"spätere Zeile gewinnt", "03~a\n03~b\n", 3, "b"},
        {"Feld 32", "32~letztes\n", 32, "letztes"},
        {"Feld 18 Byte für Byte", "18~TL;SoB;;\n", 18, "TL;SoB;;"},
        {"Tab am Ende bleibt", "08~a \t\r\n", 8, "a \t"},
        {"Tilde im Wert", "04~a~b\n", 4, "a~b"},
        {"ohne Zeilenende", "06~ende", 6, "ende"},
        {"Fremdbytes", std::string("07~\x01\xff\x80 ") + '\0' + "x\n", 7, std::string("\x01\xff\x80 ") + '\0' + "x"},
    };
    for (const SFall& f : faelle) {
        const auto p = LeseVersuchAusText(f.text);
        // A null result ends the test here, before the next line dereferences it.
        ASSERT_TRUE(p) << f.name;
        EXPECT_EQ(p->GetFeld(f.nFeld), f.erwartet) << f.name;
    }
}

TEST(TransferParser, NurDieErsten100Zeilen)
{
    std::string text;
    for (int i = 0; i < 99; ++i)
        text += "\n";
    text += "08~Zeile 100\n09~Zeile 101\n";
    const auto p = LeseVersuchAusText(text);
    EXPECT_EQ(p->GetFeld(8), "Zeile 100");
    EXPECT_EQ(p->GetFeld(9), "");
}

TEST(TransferLesen, FehlerDerDateien)
{
    std::vector<SPruefungText> a;
    EXPECT_EQ(LeseXmlText("", WURZEL_TRANSFER, a), EXmlLesen::SetDoc);
    // Well-formedness is checked before any element is looked up, so unclosed tags give SetDoc
    // although the root name is right.
    EXPECT_EQ(LeseXmlText("<ZELVO_TRANSFER><PRUEFUNGSLISTE>", WURZEL_TRANSFER, a), EXmlLesen::SetDoc);
    EXPECT_EQ(LeseXmlText("\x01\x02\xff<<<>>>", WURZEL_TRANSFER, a), EXmlLesen::SetDoc);
    EXPECT_EQ(LeseXmlText("<ZELVO_ARCHIV><PRUEFUNGSLISTE/></ZELVO_ARCHIV>", WURZEL_TRANSFER, a), EXmlLesen::FindElem);
    EXPECT_EQ(LeseXmlText("<ZELVO_TRANSFER><X/></ZELVO_TRANSFER>", WURZEL_TRANSFER, a), EXmlLesen::FindChildElem);
    // An empty list is a valid file, not an error.
    EXPECT_EQ(LeseXmlText("<ZELVO_TRANSFER><PRUEFUNGSLISTE/></ZELVO_TRANSFER>", WURZEL_TRANSFER, a), EXmlLesen::Ok);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(XmlFehlerText(EXmlLesen::SetDoc, WURZEL_ARCHIV), "xml.SetDoc() Error");
    EXPECT_EQ(XmlFehlerText(EXmlLesen::FindElem, WURZEL_ARCHIV), "xml.FindElem(''ZELVO_ARCHIV'') Error");
    EXPECT_EQ(XmlFehlerText(EXmlLesen::FindElem, WURZEL_TRANSFER), "xml.FindElem(''ZELVO_TRANSFER'') Error");
    EXPECT_EQ(XmlFehlerText(EXmlLesen::FindChildElem, WURZEL_TRANSFER), "xml.FindChildElem(''PRUEFUNGSLISTE'') Error");
}

TEST(TransferLesen, SchlechtePruefungenWerdenUebersprungen)
{
    // without text, without ID, one id twice, an id already in the store, a parsed id that
    // differs from the attribute and is known, no record id at all
    const std::string datei = "<ZELVO_TRANSFER><PRUEFUNGSLISTE>\n"
                              "<PRUEFUNG ID=\"A\"/>\n"
                              "<PRUEFUNG>\n00~B\n01~nr B\n</PRUEFUNG>\n"
                              "<PRUEFUNG ID=\"C\">\n00~C\n01~nr C\n</PRUEFUNG>\n"
                              "<PRUEFUNG ID=\"C\">\n00~C\n01~nr C2\n</PRUEFUNG>\n"
                              "<PRUEFUNG ID=\"D\">\n00~D\n</PRUEFUNG>\n"
                              "<PRUEFUNG ID=\"E\">\n00~D\n</PRUEFUNG>\n"
                              "<PRUEFUNG ID=\"F\">\n01~ohne id\n</PRUEFUNG>\n"
                              "</PRUEFUNGSLISTE></ZELVO_TRANSFER>";
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlText(datei, WURZEL_TRANSFER, a), EXmlLesen::Ok);
    // The reader hands over all seven entries, even the useless ones, so the skips counted below
    // come from NimmPruefungenAuf.
    ASSERT_EQ(a.size(), 7u);
    CListenBestand bestand;
    bestand.Haenge(archivtest::Pruefung("D", "alt", "20240101"));
    // The id in the text decides: B gets in without an attribute, while F stays out although it
    // has one.
    const SAufnahme e = NimmPruefungenAuf(a, bestand);
    EXPECT_EQ(e.nAufgenommen, 2);   // B (id from its text) and C once
    EXPECT_EQ(e.nUebersprungen, 5); // A without text, C again, D, E (text says D), F
    ASSERT_EQ(bestand.GetAnzahl(), 3);
    // New records go in front of the old one, the last taken first: B then C gives C, B, D. "nr C"
    // rather than "nr C2" shows that the first of two equal ids wins.
    EXPECT_EQ(bestand.GetVersuch(0)->GetFeld(1), "nr C");
    EXPECT_EQ(bestand.GetVersuch(1)->GetFeld(1), "nr B");
}

TEST(TransferLesen, ZeilenendenDerDateiWerdenZuLF)
{
    QTemporaryDir tmp;
    const std::string pfad = PfadVerbinden(tmp.path().toStdString(), "t.xml");
    ASSERT_TRUE(SchreibeDatei(pfad, "<?xml version=\"1.0\"?>\r\n\r\n<ZELVO_TRANSFER>\r\n<PRUEFUNGSLISTE>\r\n"
                                    "<PRUEFUNG ID=\"X\">\r\n00~X\r\n21~Ende \r\n</PRUEFUNG>\r\n"
                                    "</PRUEFUNGSLISTE>\r\n</ZELVO_TRANSFER>\r\n"));
    std::vector<SPruefungText> a;
    ASSERT_EQ(LeseXmlDatei(pfad, WURZEL_TRANSFER, a), EXmlLesen::Ok);
    ASSERT_EQ(a.size(), 1u);
    // Only the CR goes: the line break after the opening tag and the blank after "Ende" stay part
    // of the text.
    EXPECT_EQ(a[0].text, "\n00~X\n21~Ende \n");
    EXPECT_EQ(LeseXmlDatei(pfad + ".fehlt", WURZEL_TRANSFER, a), EXmlLesen::NichtLesbar);
    // A folder exists but cannot be read as a file, and gives the same result as a missing path.
    EXPECT_EQ(LeseXmlDatei(tmp.path().toStdString(), WURZEL_TRANSFER, a), EXmlLesen::NichtLesbar);
}
