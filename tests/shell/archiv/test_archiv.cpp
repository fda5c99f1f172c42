// Archive and dearchive without windows: period list, tick rules, the archive file's bytes,
// the round trip through a real archive folder, the refusals and the logs.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"
#include "test_archiv_hilfe.h"

#include <QDir>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using archivtest::Felder;
using archivtest::Lies;
using archivtest::Pruefung;

namespace
{
const std::time_t JETZT = MacheZeit(2024, 3, 15, 10, 30, 45);

// Archiving's results alone, for one month or several.
std::string ArchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::time_t jetzt)
{
    return Archiviere(bestand, ordner, {monat}, jetzt).aErgebnis.front();
}
std::vector<std::string> ArchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                          const std::vector<std::string>& aMonate, std::time_t jetzt)
{
    return Archiviere(bestand, ordner, aMonate, jetzt).aErgebnis;
}

class ArchivTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    std::string ordner;
    CListenBestand bestand;

    void SetUp() override
    {
        ordner = PfadVerbinden(tmp.path().toStdString(), "archiv");
        ASSERT_TRUE(ErzeugeOrdner(ordner));
    }
    void Neu(const std::string& id, const std::string& nr, const std::string& entnahme)
    {
        bestand.Haenge(Pruefung(id, nr, entnahme));
    }
    std::vector<std::string> Nummern() const
    {
        std::vector<std::string> a;
        for (int z = 0; z < bestand.GetAnzahl(); ++z)
            a.push_back(bestand.GetVersuch(z)->GetFeldTeil(1, 0));
        return a;
    }
};
} // namespace

TEST_F(ArchivTest, ZeitraeumeNurVon1998Bis2065MitZaehlern)
{
    Neu("a", "1", "20240305");
    Neu("b", "2", "20240317143000");
    Neu("c", "3", "20241101");
    Neu("d", "4", "19971231");  // too early
    Neu("e", "5", "20660101");  // too late
    Neu("f", "6", "");          // no sampling date
    Neu("g", "7", "19980101");
    Neu("h", "8", "2065121");   // a short date still names its month
    EXPECT_EQ(ErzeugeZeitraeume(bestand), (std::vector<std::string>{"1998|1", "199801|1", "2024|3", "202403|2",
                                                                     "202411|1", "2065|1", "206512|1"}));
    CListenBestand leer;
    EXPECT_TRUE(ErzeugeZeitraeume(leer).empty());
}

TEST(ArchivHaken, JahrUndMonateFolgenEinander)
{
    const std::vector<std::string> keys = {"2023", "202311", "202312", "2024", "202401", "202402", "2025"};
    std::vector<bool> h(keys.size(), false);

    h[3] = true; // tick 2024: its months follow, 2023 does not
    PropagiereHaken(keys, h, 3);
    EXPECT_EQ(h, (std::vector<bool>{false, false, false, true, true, true, false}));

    h[5] = false; // untick one month: its year goes
    PropagiereHaken(keys, h, 5);
    EXPECT_FALSE(h[3]);
    EXPECT_TRUE(h[4]);

    h[5] = true; // tick the last unticked month: the year comes back
    PropagiereHaken(keys, h, 5);
    EXPECT_TRUE(h[3]);
    // a year row without months counts as complete after any month change
    EXPECT_TRUE(h[6]);

    h[1] = true;
    PropagiereHaken(keys, h, 1);
    EXPECT_FALSE(h[0]);
    h[2] = true;
    PropagiereHaken(keys, h, 2);
    EXPECT_TRUE(h[0]);

    // only month keys are processed; a ticked year row without months gives nothing
    EXPECT_EQ(GetGewaehlteMonate(keys, h), (std::vector<std::string>{"202311", "202312", "202401", "202402"}));
    EXPECT_TRUE(GetGewaehlteMonate({"2025"}, {true}).empty());
    // a row outside the list changes nothing
    std::vector<bool> vorher = h;
    PropagiereHaken(keys, h, 42);
    EXPECT_EQ(h, vorher);
}

TEST_F(ArchivTest, ArchivdateiByteFuerByte)
{
    auto p = std::make_unique<CVersuch>();
    p->SetFeldTeil(0, 0, "1-2-240301080000");
    p->SetFeldTeil(1, 0, "2024-\"001\"");
    p->SetFeldTeil(1, 11, "20240305");
    p->SetFeldDirekt(2, "a<b&c>d");
    bestand.Haenge(std::move(p));
    Neu("x", "anderer Monat", "20240401");

    EXPECT_EQ(ArchiviereMonat(bestand, ordner, "202403", JETZT), "202403|1");

    std::string erwartet = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n"
                           "<ZELVO_ARCHIV version=\"0.0.1\">\r\n"
                           "<ERSTELLUNGSZEITPUNKT>240315103045</ERSTELLUNGSZEITPUNKT>\r\n"
                           "<PRUEFUNGSLISTE>\r\n"
                           "<PRUEFUNG ID=\"1-2-240301080000\" NR=\"2024-&quot;001&quot;\">\r\n"
                           "00~1-2-240301080000\r\n"
                           "01~2024-\"001\"|||||||||||20240305\r\n"
                           "02~a&lt;b&amp;c&gt;d\r\n";
    for (int n = 3; n < 33; ++n) {
        char z[8];
        std::snprintf(z, sizeof z, "%02d~\r\n", n);
        erwartet += z;
    }
    erwartet += "</PRUEFUNG>\r\n</PRUEFUNGSLISTE>\r\n</ZELVO_ARCHIV>\r\n";
    EXPECT_EQ(Lies(PfadVerbinden(ordner, "arch_202403.xml")), erwartet);
    // the month's test left the store, the other stayed; nothing else lies in the folder
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"anderer Monat"}));
    EXPECT_FALSE(bestand.IstIdBekannt("1-2-240301080000"));
    EXPECT_EQ(DateienImOrdner(ordner), (std::vector<std::string>{"arch_202403.xml"}));
}

TEST_F(ArchivTest, ArchivierenUndDearchivierenGibtDieselbenPruefungenZurueck)
{
    Neu("1-2-240301080000", "2024-001", "20240305");
    Neu("1-2-240302080000", "2024-002", "20240412");
    Neu("1-2-240303080000", "2024-003", "20240320");
    std::vector<std::vector<std::string>> vorher;
    for (int z : {0, 2})
        vorher.push_back(Felder(*bestand.GetVersuch(z)));

    EXPECT_EQ(ArchiviereMonat(bestand, ordner, "202403", JETZT), "202403|1");
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"2024-002"}));

    // a second archive of the month finds the file and does nothing
    Neu("1-2-240304080000", "2024-004", "20240330");
    const std::string datei = Lies(PfadVerbinden(ordner, "arch_202403.xml"));
    EXPECT_EQ(ArchiviereMonat(bestand, ordner, "202403", JETZT + 60), "202403|-1");
    EXPECT_EQ(Lies(PfadVerbinden(ordner, "arch_202403.xml")), datei);
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"2024-002", "2024-004"}));

    EXPECT_EQ(FindeArchivMonate(ordner), (std::vector<std::string>{"202403"}));
    std::string ergebnis;
    ASSERT_EQ(DearchiviereMonat(bestand, ordner, "202403", ergebnis), EXmlLesen::Ok);
    EXPECT_EQ(ergebnis, "202403|2|0");
    // at the top, in the reverse of their file order
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"2024-003", "2024-001", "2024-002", "2024-004"}));
    EXPECT_EQ(Felder(*bestand.GetVersuch(1)), vorher[0]);
    EXPECT_EQ(Felder(*bestand.GetVersuch(0)), vorher[1]);
    EXPECT_EQ(bestand.GetVersuch(0)->GetFeld(21), "Bemerkung mit Blank am Ende ");
    EXPECT_EQ(bestand.GetVersuch(0)->GetFeldTeil(1, 20), "Müller & Söhne <Nord> \"A\" 'B'");
    // the file is the caller's to delete (after the save)
    EXPECT_TRUE(DateiExistiert(PfadVerbinden(ordner, "arch_202403.xml")));

    // all known: nothing taken in
    ASSERT_EQ(DearchiviereMonat(bestand, ordner, "202403", ergebnis), EXmlLesen::Ok);
    EXPECT_EQ(ergebnis, "202403|0|2");
    EXPECT_EQ(bestand.GetAnzahl(), 4);
}

TEST_F(ArchivTest, MehrereMonateInEinemDurchgang)
{
    Neu("a", "1", "20240305");
    Neu("b", "2", "20240412");
    Neu("c", "3", "20240320");
    Neu("d", "4", "20240501");
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "arch_202405.xml"), "x"));
    EXPECT_EQ(ArchiviereMonate(bestand, ordner, {"202403", "202405", "202404", "202403"}, JETZT),
              (std::vector<std::string>{"202403|1", "202405|-1", "202404|1", "202403|-1"}));
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"4"}));
}

TEST_F(ArchivTest, DateinamenOhneRuecksichtAufGrossKlein)
{
    Neu("1-2-a", "1", "20240305");
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "ARCH_202403.XML"), "alt"));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "arch_abcdef.xml"), "x"));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "arch_2024031.xml"), "x"));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "archiv_2024.xml"), "x"));
    EXPECT_EQ(ArchiviereMonat(bestand, ordner, "202403", JETZT), "202403|-1");
    EXPECT_EQ(Lies(PfadVerbinden(ordner, "ARCH_202403.XML")), "alt");
    EXPECT_EQ(bestand.GetAnzahl(), 1);
    EXPECT_EQ(FindeArchivMonate(ordner), (std::vector<std::string>{"202403", "abcdef"}));
    EXPECT_EQ(ArchivDateiPfad(ordner, "202403"), PfadVerbinden(ordner, "ARCH_202403.XML"));
    // a file that is no archive is reported, not read as empty
    std::string ergebnis;
    EXPECT_EQ(DearchiviereMonat(bestand, ordner, "abcdef", ergebnis), EXmlLesen::SetDoc);
    EXPECT_TRUE(ergebnis.empty());
    EXPECT_EQ(DearchiviereMonat(bestand, ordner, "209912", ergebnis), EXmlLesen::NichtLesbar);
}

TEST_F(ArchivTest, SchreibfehlerLaesstPruefungenUndKeineDatei)
{
    Neu("1-2-a", "1", "20240305");
    // a folder that does not exist
    EXPECT_EQ(ArchiviereMonat(bestand, PfadVerbinden(ordner, "fehlt"), "202403", JETZT), "202403|-2");
    EXPECT_EQ(bestand.GetAnzahl(), 1);
    // the temporary file is written but cannot take the name (a folder holds it): nothing
    // is left behind, the tests stay
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(ordner, "arch_202403.xml")));
    EXPECT_EQ(ArchiviereMonat(bestand, ordner, "202403", JETZT), "202403|-2");
    EXPECT_EQ(bestand.GetAnzahl(), 1);
    EXPECT_TRUE(DateienImOrdner(ordner).empty());
    ASSERT_EQ(::rmdir(PfadVerbinden(ordner, "arch_202403.xml").c_str()), 0);
    // a folder without write permission (root may write anyway: then the month is archived)
    ASSERT_EQ(::chmod(ordner.c_str(), 0555), 0);
    const std::string e = ArchiviereMonat(bestand, ordner, "202403", JETZT);
    ::chmod(ordner.c_str(), 0755);
    if (e == "202403|-2") {
        EXPECT_EQ(bestand.GetAnzahl(), 1);
        EXPECT_TRUE(DateienImOrdner(ordner).empty());
    } else {
        EXPECT_EQ(e, "202403|1");
    }
}

TEST_F(ArchivTest, OrdnerMitUmlauten)
{
    const std::string umlaut = PfadVerbinden(tmp.path().toStdString(), "Qualität");
    ASSERT_TRUE(ErzeugeOrdner(umlaut));
    const std::string archiv = PfadVerbinden(umlaut, "archiv");
    ASSERT_TRUE(ErzeugeOrdner(archiv));
    Neu("1-2-a", "1", "20240305");
    EXPECT_EQ(ArchiviereMonat(bestand, archiv, "202403", JETZT), "202403|1");
    EXPECT_EQ(FindeArchivMonate(archiv), (std::vector<std::string>{"202403"}));
    std::string ergebnis;
    EXPECT_EQ(DearchiviereMonat(bestand, archiv, "202403", ergebnis), EXmlLesen::Ok);
    EXPECT_EQ(ergebnis, "202403|1|0");
    // the name on disk is the file system's (UTF-8), not the bytes in memory
    EXPECT_TRUE(QDir(tmp.path()).exists(QStringLiteral(u"Qualität/archiv")));
    std::filesystem::remove_all(umlaut); // whatever encoding the name has on disk
}

TEST(ArchivProtokolle, ZeilenUndHinweis)
{
    bool bHinweis = true;
    EXPECT_EQ(ArchivProtokoll({"202403|1", "202404|-2"}, bHinweis),
              " Monat/Jahr | archiviert?\r\n------------+-----------------------------------\r\n"
              " 03/2024    | ja\r\n"
              " 04/2024    | NEIN, I/O-Fehler\r\n");
    EXPECT_FALSE(bHinweis);
    EXPECT_EQ(ArchivProtokoll({"202405|-1"}, bHinweis),
              " Monat/Jahr | archiviert?\r\n------------+-----------------------------------\r\n"
              " 05/2024    | NEIN, siehe 1) unten\r\n");
    EXPECT_TRUE(bHinweis);

    EXPECT_EQ(DearchivProtokoll({"202403|12|0", "202312|0|123456"}),
              "            | Anzahl der      | Anzahl der nicht\r\n"
              " Monat/Jahr | dearchivierten  | dearchivierten\r\n"
              "            | Prüfnummern     | Prüfnummern\r\n"
              "------------+-----------------+-----------------\r\n"
              " 03/2024    | 12              | 0\r\n"
              " 12/2023    | 0               | 123456\r\n");
}

// The archive's writer never replaces a file, and leaves no temporary file behind.
TEST_F(ArchivTest, NeueDateiErsetztNie)
{
    const std::string pfad = PfadVerbinden(ordner, "arch_202403.xml");
    EXPECT_TRUE(SchreibeDateiAtomarNeu(pfad, "erste"));
    EXPECT_FALSE(SchreibeDateiAtomarNeu(pfad, "zweite"));
    EXPECT_EQ(Lies(pfad), "erste");
    EXPECT_FALSE(SchreibeDateiAtomarNeu(PfadVerbinden(ordner, "fehlt/arch_202404.xml"), "x"));
    EXPECT_EQ(DateienImOrdner(ordner), (std::vector<std::string>{"arch_202403.xml"}));
}
