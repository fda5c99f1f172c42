#include "platform/Datei.h"
#include "platform/IniFile.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
std::string Fixture(const char* name)
{
    return std::string(ZELVO_FIXTURES) + "/settings/" + name;
}

std::string Inhalt(const std::string& pfad)
{
    std::string s;
    LeseDatei(pfad, s);
    return s;
}

struct SFall {
    const char* sektion;
    const char* schluessel;
    const char* erwartet;
};
} // namespace

TEST(IniFile, LiestWieDieWindowsFunktionen)
{
    const CIniFile ini(Fixture("ini_ungewoehnlich.ini"));
    const SFall faelle[] = {
        {"general", "LANGCODE", "en"},    // names without case, value trimmed
        {"General", "Quoted", "  x y  "}, // matching quotes go, the inside stays
        {"General", "Single", "abc"},
        {"General", "Half", "\"abc"},         // a lone quote stays
        {"General", "Dup", "erster"},         // first key of a name wins
        {"General", "Empty", ""},             // present but empty: not the default
        {"General", "NoEquals", "<vorgabe>"}, // a line without '=' has no value
        {"General", "Umlaut", "Prüfstelle Süd"},
        {"General", "Extra", "<vorgabe>"}, // only the first section of a name counts
        {"Layout", "color4", "255,0,0"},   // "[ Layout ]" after a tab
        {"Layout", "x", "1"},              // "[Ohne Ende" is no section heading
        {"Fehlt", "LangCode", "<vorgabe>"},
        {"General", "Fehlt", "<vorgabe>"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ini.GetString(f.sektion, f.schluessel, "<vorgabe>"), f.erwartet) << f.sektion << "/" << f.schluessel;

    EXPECT_EQ(ini.GetInt("General", "Zahl", 7), -42); // the leading number
    EXPECT_EQ(ini.GetInt("General", "Text", 7), 0);   // no number at all
    EXPECT_EQ(ini.GetInt("General", "Empty", 7), 7);  // empty: the default
    EXPECT_EQ(ini.GetInt("General", "Fehlt", 7), 7);
    EXPECT_TRUE(ini.HatSchluessel("general", "noequals"));
    EXPECT_EQ(ini.GetSchluessel("Layout"), (std::vector<std::string>{"color4", "[Ohne Ende", "x"}));

    const CIniFile fehlt("/nicht/vorhanden/zelvo.ini");
    EXPECT_EQ(fehlt.GetString("General", "LangCode", "de"), "de");
    EXPECT_EQ(fehlt.GetInt("General", "NoDatasaveInfo", 3), 3);
}

TEST(IniFile, SchreibtZeilenGenauWieDasOriginal)
{
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("zelvo.ini").toStdString();
    ASSERT_TRUE(KopiereDatei(Fixture("ini_vorher.ini"), pfad));
    CIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteString("layout", "color4", "0,0,255,1,0,0")); // in place, key kept as spelled
    EXPECT_TRUE(ini.WriteString("Archivierung", "Neu", "x"));          // before the blank line
    EXPECT_TRUE(ini.WriteString("General", "LangCode", "en"));         // new section at the end
    EXPECT_EQ(Inhalt(pfad), Inhalt(Fixture("ini_nachher.ini")));
    // the same value again changes nothing
    EXPECT_TRUE(ini.WriteString("General", "langcode", "en"));
    EXPECT_EQ(Inhalt(pfad), Inhalt(Fixture("ini_nachher.ini")));
    EXPECT_EQ(DateienImOrdner(dir.path().toStdString()).size(), 1u);
}

TEST(IniFile, ErzeugtLoeschtUndLiestLangeWerteGanz)
{
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("neu.ini").toStdString();
    CIniFile ini(pfad);
    EXPECT_TRUE(ini.WriteInt("General", "NoDatasaveInfo", -5));
    EXPECT_EQ(Inhalt(pfad), "[General]\r\nNoDatasaveInfo=-5\r\n");

    const std::string lang(5000, 'x');
    EXPECT_TRUE(ini.WriteString("Layout", "Spaltenbreiten", lang));
    EXPECT_EQ(ini.GetString("Layout", "Spaltenbreiten"), lang); // no cut at 4095

    EXPECT_TRUE(ini.DeleteKey("General", "NoDatasaveInfo"));
    EXPECT_EQ(ini.GetInt("General", "NoDatasaveInfo", 1), 1);
    EXPECT_TRUE(ini.DeleteSection("layout"));
    EXPECT_EQ(Inhalt(pfad), "[General]\r\n");

    // a file with LF line ends is read, and written back with CR LF
    ASSERT_TRUE(SchreibeDatei(pfad, "[A]\nk=1\n"));
    EXPECT_EQ(ini.GetInt("A", "k", 0), 1);
    EXPECT_TRUE(ini.WriteString("A", "k", "2"));
    EXPECT_EQ(Inhalt(pfad), "[A]\r\nk=2\r\n");
}

TEST(IniFile, FehlgeschlageneUndUngueltigeSchreibvorgaengeLassenDieDateiHeil)
{
    QTemporaryDir dir;
    // no folder: no file
    EXPECT_FALSE(CIniFile(dir.filePath("fehlt/zelvo.ini").toStdString()).WriteString("A", "k", "v"));
    EXPECT_FALSE(OrdnerExistiert(dir.filePath("fehlt").toStdString()));
    EXPECT_FALSE(CIniFile("").WriteString("A", "k", "v"));

    // the target is a folder: the rename fails, nothing is left behind
    const std::string ordnerAlsZiel = dir.filePath("zelvo.ini").toStdString();
    ASSERT_TRUE(ErzeugeOrdner(ordnerAlsZiel));
    EXPECT_FALSE(CIniFile(ordnerAlsZiel).WriteString("A", "k", "v"));
    EXPECT_EQ(DateienImOrdner(dir.path().toStdString()).size(), 0u);

    // texts that would break the line structure are refused
    const std::string pfad = dir.filePath("a.ini").toStdString();
    ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=1\r\n"));
    CIniFile ini(pfad);
    EXPECT_FALSE(ini.WriteString("A", "k", "zwei\r\nZeilen"));
    EXPECT_FALSE(ini.WriteString("A", "k=x", "1"));
    EXPECT_FALSE(ini.WriteString("A", "[k]", "1"));
    EXPECT_FALSE(ini.WriteString("A]", "k", "1"));
    EXPECT_FALSE(ini.WriteString("A", "  ", "1"));
    EXPECT_EQ(Inhalt(pfad), "[A]\r\nk=1\r\n");
}

TEST(IniFile, LesepufferLiestEinmalUndVergisstBeimSchreiben)
{
    QTemporaryDir dir;
    const std::string pfad = dir.filePath("zelvo.ini").toStdString();
    const std::string anders = dir.path().toStdString() + "//./zelvo.ini"; // the same file
    const std::string fremd = dir.filePath("fremd.ini").toStdString();    // not there yet
    ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=1\r\n"));
    {
        CIniLesepuffer puffer;
        const CIniFile ini(pfad);
        EXPECT_EQ(ini.GetInt("A", "k", 0), 1);
        EXPECT_EQ(CIniFile(fremd).GetString("A", "k", "fehlt"), "fehlt");
        // another program's change is not read again within the buffer
        ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=2\r\nj=5\r\n"));
        EXPECT_EQ(ini.GetInt("A", "k", 0), 1);
        EXPECT_FALSE(ini.HatSchluessel("A", "j"));
        EXPECT_EQ(ini.GetSchluessel("A"), std::vector<std::string>{"k"});
        {
            CIniLesepuffer innen; // ends without ending the outer one
        }
        EXPECT_EQ(ini.GetInt("A", "k", 0), 1);

        // a write starts from the file as it is on disk, and every buffered file is read anew
        EXPECT_TRUE(CIniFile(anders).WriteString("B", "m", "3"));
        EXPECT_EQ(Inhalt(pfad), "[A]\r\nk=2\r\nj=5\r\n[B]\r\nm=3\r\n");
        EXPECT_EQ(ini.GetInt("A", "j", 0), 5);
        EXPECT_EQ(ini.GetInt("B", "m", 0), 3);
        EXPECT_TRUE(CIniFile(fremd).WriteString("A", "k", "neu"));
        EXPECT_EQ(CIniFile(fremd).GetString("A", "k", "fehlt"), "neu");

        // so does a removal, and a write that fails
        ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=4\r\n[B]\r\nm=3\r\n"));
        EXPECT_TRUE(CIniFile(pfad).DeleteKey("B", "fehlt"));
        EXPECT_EQ(ini.GetInt("A", "k", 0), 4);
        ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=6\r\n"));
        EXPECT_FALSE(CIniFile(dir.filePath("fehlt/x.ini").toStdString()).WriteString("A", "k", "v"));
        EXPECT_EQ(ini.GetInt("A", "k", 0), 6);
        ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=7\r\n"));
        EXPECT_TRUE(CIniFile(pfad).DeleteSection("B"));
        EXPECT_EQ(ini.GetInt("A", "k", 0), 7);
    }
    // without a buffer every read goes to the file
    ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=8\r\n"));
    EXPECT_EQ(CIniFile(pfad).GetInt("A", "k", 0), 8);
    ASSERT_TRUE(SchreibeDatei(pfad, "[A]\r\nk=9\r\n"));
    EXPECT_EQ(CIniFile(pfad).GetInt("A", "k", 0), 9);
}

TEST(IniFile, RegistryErsatzImKonfigurationsordner)
{
    const char* alt = std::getenv("XDG_CONFIG_HOME");
    const std::string altWert = alt ? alt : "";
    const std::string altHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/tmp/konfig", 1);
    EXPECT_EQ(RegistryIniPfad("Olmer Brasko GmbH", "zelvo"), "/tmp/konfig/Olmer Brasko GmbH/zelvo.ini");
    setenv("XDG_CONFIG_HOME", "relativ", 1); // a relative value is ignored (XDG rule)
    setenv("HOME", "/home/labor", 1);
    EXPECT_EQ(RegistryIniPfad("Olmer Brasko GmbH", "zelvo"), "/home/labor/.config/Olmer Brasko GmbH/zelvo.ini");
    setenv("HOME", altHome.c_str(), 1);
    if (alt)
        setenv("XDG_CONFIG_HOME", altWert.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}
