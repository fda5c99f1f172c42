/*
 * Checks that paths are Windows-1252 inside the program and UTF-8 at the file system, and that
 * nothing is opened, created or started when a path cannot be converted. Umlauts in plain literals
 * therefore stand for single bytes, while names as the disk holds them are spelled in hex escapes.
 * The tests go from the bare conversion to file functions, folder listings and started programs.
 * Where the result on disk matters, it is read through direct system calls, so that an error in
 * the conversion cannot hide itself.
 */
#include "platform/Datei.h"
#include "platform/Pfad.h"
#include "platform/Prozess.h"
#include "platform/ZeilenDatei.h"

#include <QTemporaryDir>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// "Prüfstelle/Qualität" as the file system names it
const char* const kUtf8 = "Pr\xC3\xBC"
                          "fstelle/Qualit\xC3\xA4t";

// Names of a folder exactly as the file system holds them.
std::vector<std::string> RoheNamen(const std::string& ordner)
{
    // Goes past the file functions under test, so the bytes come back unconverted. A folder that
    // cannot be opened gives an empty list, and names with a leading dot, "." and ".." among them,
    // are left out.
    std::vector<std::string> r;
    if (DIR* d = ::opendir(ordner.c_str())) {
        while (dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                r.push_back(e->d_name);
        ::closedir(d);
    }
    // readdir promises no order, and the callers compare whole lists.
    std::sort(r.begin(), r.end());
    return r;
}
} // namespace

TEST(Pfad, UmwandlungInBeideRichtungen)
{
    std::string sys, ansi;
    ASSERT_TRUE(PfadZuSystem("Prüfstelle/Qualität", sys));
    EXPECT_EQ(sys, kUtf8);
    ASSERT_TRUE(PfadVonSystem(sys, ansi));
    EXPECT_EQ(ansi, "Prüfstelle/Qualität");
    // The first two characters lie in the range 0x80 to 0x9F, where Windows-1252 differs from
    // Latin-1: byte 0x80 is U+20AC and becomes E2 82 AC, byte 0x8C is U+0152 and becomes C5 92.
    // Byte 0xFF is U+00FF in both and becomes C3 BF.
    ASSERT_TRUE(PfadZuSystem("€ Œ ÿ", sys));
    EXPECT_EQ(sys, "\xE2\x82\xAC \xC5\x92 \xC3\xBF");

    // a long path keeps every character
    std::string lang = "/srv";
    // Each round adds 20 characters to the first 4, so 13 rounds end at 264. In UTF-8 the path is
    // longer, 290 bytes, because each round holds two umlauts of two bytes.
    while (lang.size() < 250)
        lang += "/Prüfstelle Qualität";
    ASSERT_TRUE(PfadZuSystem(lang, sys));
    ASSERT_TRUE(PfadVonSystem(sys, ansi));
    EXPECT_EQ(ansi, lang);

    // bytes without a character, and a NUL that would cut the path short
    for (const std::string& schlecht : {std::string("a\x81"
                                                    "b"),
                                        std::string("x\x9D"), std::string("a\0b", 3)}) {
        // Cleared first, so that the EILSEQ below must come from this call and not from an earlier
        // one.
        errno = 0;
        EXPECT_FALSE(PfadZuSystem(schlecht, sys));
        EXPECT_EQ(errno, EILSEQ);
        EXPECT_FALSE(CSystemPfad(schlecht).Ok());
    }
    // names without a Windows-1252 form: other scripts, Latin-1 bytes, broken or overlong UTF-8,
    // the C1 codes of the unassigned bytes
    for (const char* fremd : {"\xC5\x81\xC3\xB3"
                              "d\xC5\xBA.xml",
                              "M\xFCll.xml", "a\xC3", "\xC0\xAF", "\xC2\x81", "\xED\xA0\x80", "\xF0\x9F\x98\x80"}) {
        EXPECT_FALSE(PfadVonSystem(fremd, ansi)) << fremd;
        // On the first pass ansi still holds the long path from above; finding it empty shows that
        // a failed conversion clears its output.
        EXPECT_TRUE(ansi.empty());
    }
    ASSERT_TRUE(PfadVonQt(QString::fromUtf8(kUtf8), ansi));
    EXPECT_EQ(ansi, "Prüfstelle/Qualität");
    EXPECT_FALSE(PfadVonQt(QString::fromUtf8("\xC5\x81\xC3\xB3"
                                             "d\xC5\xBA.xml"),
                           ansi));
    EXPECT_EQ(PfadZuQt("Qualität"), QString::fromUtf8("Qualit\xC3\xA4t"));
}

// Every file function meets the file system in UTF-8, every name comes back in Windows-1252.
TEST(Pfad, DateifunktionenMitUmlauten)
{
    QTemporaryDir dir;
    const std::string basis = dir.path().toStdString();
    const std::string ordner = PfadVerbinden(basis, "Prüfstelle/Qualität");
    ASSERT_TRUE(ErzeugeOrdnerPfad(ordner));
    EXPECT_TRUE(OrdnerExistiert(ordner));
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the f of "fstelle" is one.
    EXPECT_EQ(RoheNamen(basis), std::vector<std::string>{"Pr\xC3\xBC"
                                                         "fstelle"});

    const std::string datei = PfadVerbinden(ordner, "Prüfung.db");
    ASSERT_TRUE(SchreibeDateiAtomar(datei, "Inhalt"));
    EXPECT_EQ(RoheNamen(basis + "/" + kUtf8), std::vector<std::string>{"Pr\xC3\xBC"
                                                                       "fung.db"});
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(datei, inhalt));
    EXPECT_EQ(inhalt, "Inhalt");
    EXPECT_TRUE(DateiExistiert(datei));
    EXPECT_EQ(DateiGroesse(datei), 6);
    EXPECT_GT(DateiZeit(datei), 0);
    EXPECT_EQ(DateienImOrdner(ordner, "*.db"), std::vector<std::string>{"Prüfung.db"});
    EXPECT_EQ(OrdnerImOrdner(basis), std::vector<std::string>{"Prüfstelle"});
    EXPECT_EQ(FindeDatei(ordner, "PRÜFUNG.DB"), datei); // case folded with the umlaut
    // Backslashes count as separators, and each part below basis is matched without regard to
    // case; the result carries the spelling found on disk.
    EXPECT_EQ(LoesePfadAuf(basis + "\\PRÜFSTELLE\\qualität\\prüfung.db"), datei);

    CZeilenLeser leser(datei);
    EXPECT_FALSE(leser.Fehler());
    ASSERT_TRUE(KopiereDatei(datei, datei + ".01"));
    ASSERT_TRUE(KopiereDateiAtomar(datei, PfadVerbinden(ordner, "Kopie ä.db")));
    EXPECT_TRUE(DateiInhalteGleich(datei, PfadVerbinden(ordner, "Kopie ä.db")));
    ASSERT_TRUE(BenenneUm(datei + ".01", PfadVerbinden(ordner, "Sicherung ß.db")));
    EXPECT_TRUE(MacheSchreibbar(PfadVerbinden(ordner, "Sicherung ß.db")));
    EXPECT_TRUE(IstSchreibbar(ordner));
    ASSERT_TRUE(LoescheDatei(PfadVerbinden(ordner, "Sicherung ß.db")));
    // The copy ending in ".01" was renamed and then deleted, so only the original and the atomic
    // copy may remain, with no temporary file beside them.
    EXPECT_EQ(DateienImOrdner(ordner), (std::vector<std::string>{"Kopie ä.db", "Prüfung.db"}));
}

// A name without a Windows-1252 form is left out of listings; a path without a file-system form
// is never opened or created under another name.
TEST(Pfad, FremdeNamenUndUnbelegteBytes)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    for (const char* roh : {"\xC5\x81\xC3\xB3"
                            "d\xC5\xBA.xml",
                            "M\xFCll.xml", "gut.xml",
                            "Pr\xC3\xBC"
                            "f.xml"}) {
        // Created by a direct open, because the program's own functions refuse two of these four
        // names.
        const int fd = ::open((ordner + "/" + roh).c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    // Upper-case P (0x50) sorts before lower-case g (0x67), so the umlaut name comes first.
    EXPECT_EQ(DateienImOrdner(ordner, "*.xml"), (std::vector<std::string>{"Prüf.xml", "gut.xml"}));
    EXPECT_EQ(DateienImOrdner(ordner).size(), 2u);

    const std::string schlecht = PfadVerbinden(ordner, "a\x81"
                                                       "b.txt");
    EXPECT_FALSE(SchreibeDateiAtomar(schlecht, "x"));
    EXPECT_FALSE(SchreibeDatei(schlecht, "x"));
    EXPECT_FALSE(ErzeugeOrdner(schlecht));
    EXPECT_FALSE(DateiExistiert(schlecht));
    EXPECT_EQ(OeffneDatei(schlecht, O_RDONLY), -1);
    EXPECT_EQ(errno, EILSEQ);
    EXPECT_EQ(RoheNamen(ordner).size(), 4u); // nothing was created
    std::string inhalt;
    // The length 12 is given because the literal holds a NUL after "gut.xml". That file exists, so
    // a path cut at the NUL would be read with success; false means the whole path was refused.
    EXPECT_FALSE(LeseDatei(PfadVerbinden(ordner, std::string("gut.xml\0.txt", 12)), inhalt));
}

// Programs and their arguments are started in the file system's encoding.
TEST(Pfad, ProgrammUnterUmlautOrdner)
{
    QTemporaryDir dir;
    const std::string ordner = PfadVerbinden(dir.path().toStdString(), "Prüfstelle");
    ASSERT_TRUE(ErzeugeOrdner(ordner));
    const std::string programm = PfadVerbinden(ordner, "zeige Qualität");
    ASSERT_TRUE(SchreibeDatei(programm, "#!/bin/sh\nprintf '%s|' \"$1\" \"$(pwd)\"\n"));
    // chmod is called directly and needs the name in UTF-8, while programm holds the same path in
    // Windows-1252.
    ASSERT_EQ(::chmod((dir.path().toStdString() + "/Pr\xC3\xBC"
                                                  "fstelle/zeige Qualit\xC3\xA4t")
                          .c_str(),
                      0755),
              0);
    EXPECT_TRUE(IstAusfuehrbar(programm));
    const SProzessErgebnis erg = FuehreAus(programm, {"Maß"}, "", 10000);
    ASSERT_TRUE(erg.bGestartet);
    // The script prints its first argument and a bar. "Maß" is three bytes in the program but four
    // in UTF-8, which makes five with the bar.
    EXPECT_EQ(erg.ausgabe.substr(0, 5), "Ma\xC3\x9F|");
    // Byte 0x8F has no character in Windows-1252, so the program must not start at all, rather
    // than start with a changed argument.
    EXPECT_FALSE(FuehreAus(programm, {"a\x8F"}, "", 10000).bGestartet);
    errno = 0;
    EXPECT_FALSE(ProzessStarter().StarteLosgeloest(programm, {}, ordner + "\x90"));
    EXPECT_EQ(errno, EILSEQ);
}
