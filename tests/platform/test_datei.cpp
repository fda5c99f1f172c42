#include "platform/Datei.h"
#include "platform/ZeilenDatei.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Datei, ZeilenMitCrLfUndLf)
{
    // a lone CR is part of its line, as the original's text mode read it
    EXPECT_EQ(ZerlegeZeilen("a\r\nb\nc\r\rd\n\r\nx\ry\r"),
              (std::vector<std::string>{"a", "b", "c\r\rd", "", "x\ry"}));
    EXPECT_TRUE(ZerlegeZeilen("").empty());
    EXPECT_EQ(ZerlegeZeilen("x\r\n"), std::vector<std::string>{"x"});
    EXPECT_EQ(ZerlegeZeilen("\r"), std::vector<std::string>{""});
    EXPECT_EQ(ZerlegeZeilen("\n\n"), (std::vector<std::string>{"", ""}));
    // the line reader of the large files splits the same way
    const std::string text = "a\r\nb\nc\r\rd\n\r\nx\ry\r";
    CZeilenLeser leser{std::string_view(text)};
    std::vector<std::string> gelesen;
    for (std::string_view z; leser.Naechste(z);)
        gelesen.emplace_back(z);
    EXPECT_EQ(gelesen, ZerlegeZeilen(text));
    EXPECT_EQ(VerbindeZeilen({"a", "b"}), "a\r\nb\r\n");
}

TEST(Datei, AtomarErsetzenUndKopieren)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    const std::string pfad = PfadVerbinden(ordner, "data.db");
    ASSERT_TRUE(SchreibeDateiAtomar(pfad, "alt"));
    ASSERT_TRUE(SchreibeDateiAtomar(pfad, "neu\r\n"));
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(pfad, inhalt));
    EXPECT_EQ(inhalt, "neu\r\n");
    EXPECT_EQ(DateienImOrdner(ordner).size(), 1u); // no temporary file left behind
    EXPECT_FALSE(SchreibeDateiAtomar(PfadVerbinden(ordner, "fehlt/x.db"), "x"));
    EXPECT_TRUE(KopiereDatei(pfad, pfad + ".01"));
    EXPECT_FALSE(KopiereDatei(pfad, pfad + ".01", true));
    EXPECT_EQ(DateiGroesse(pfad + ".01"), 5);
}

TEST(Datei, SchreibeAllesAufDeskriptor)
{
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const std::string daten(4000, 'x');
    EXPECT_TRUE(SchreibeAlles(rohr[1], daten.data(), daten.size()));
    std::string gelesen(daten.size(), '\0');
    size_t n = 0;
    while (n < gelesen.size()) {
        const ssize_t k = ::read(rohr[0], gelesen.data() + n, gelesen.size() - n);
        ASSERT_GT(k, 0);
        n += size_t(k);
    }
    EXPECT_EQ(gelesen, daten);
    ::close(rohr[0]);
    ::close(rohr[1]);
    // a descriptor that cannot be written is a failure, not a silent success
    const int nurLesen = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(nurLesen, 0);
    EXPECT_FALSE(SchreibeAlles(nurLesen, "x", 1));
    ::close(nurLesen);
    EXPECT_FALSE(SchreibeAlles(-1, "x", 1));
}

TEST(Datei, WindowsPfadeUndMuster)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    ASSERT_TRUE(ErzeugeOrdnerPfad(PfadVerbinden(ordner, "Daten/MatDef")));
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(ordner, "Daten/MatDef/Material_Def.dat"), "x"));
    EXPECT_EQ(NormalisierePfad("C:\\zelvo\\data"), "C:/zelvo/data");
    EXPECT_EQ(LoesePfadAuf(ordner + "\\daten\\matdef\\material_def.dat"), ordner + "/Daten/MatDef/Material_Def.dat");
    EXPECT_EQ(FindeDatei(PfadVerbinden(ordner, "Daten/MatDef"), "MATERIAL_DEF.DAT"),
              PfadVerbinden(ordner, "Daten/MatDef/Material_Def.dat"));
    EXPECT_TRUE(PasstMuster("arch_2024_05.xml", "arch_*.XML"));
    EXPECT_TRUE(PasstMuster("abc", "*.*"));
    EXPECT_FALSE(PasstMuster("abc.txt", "*.xml"));
    EXPECT_TRUE(PasstMuster("T20240101-101010.sta", "T????????-??????.sta"));
}

// The writer's temporary file carries the recognisable name while it is open, and a target with
// a name near the system's limit still gets one.
TEST(Datei, TempDateiMitErkennbaremNamen)
{
    QTemporaryDir dir;
    const std::string ordner = dir.path().toStdString();
    {
        CAtomareDatei datei(PfadVerbinden(ordner, "data.db"));
        ASSERT_TRUE(datei.IstOffen());
        const auto namen = DateienImOrdner(ordner);
        ASSERT_EQ(namen.size(), 1u);
        EXPECT_EQ(namen[0].rfind("~zelvo-data.db-", 0), 0u) << namen[0];
        EXPECT_TRUE(IstTempDateiName(namen[0]));
        ASSERT_TRUE(datei.Schreibe("x") && datei.Schliesse());
    }
    EXPECT_EQ(DateienImOrdner(ordner), std::vector<std::string>{"data.db"});
    const std::string lang = PfadVerbinden(ordner, std::string(120, 'ä') + ".xml"); // 243 bytes in UTF-8
    EXPECT_TRUE(SchreibeDateiAtomar(lang, "x"));
    EXPECT_TRUE(DateiExistiert(lang));
    for (const char* name : {"~zelvo-a-abcdef.tmp", "~zelvo-data.db.01-Zz09aA.tmp"})
        EXPECT_TRUE(IstTempDateiName(name)) << name;
    for (const char* name : {"data.db.01", "data.db.a1B2c3", "~zelvo--abcdef.tmp", "~zelvo-a-abcde.tmp", "~zelvo-a-abc.ef.tmp",
                             "~zelvo-a-abcdef.TMP", "zelvo-a-abcdef.tmp", "~zelvo-a_abcdef.tmp"})
        EXPECT_FALSE(IstTempDateiName(name)) << name;

    // leftovers go when they are older than the given time; files that cannot go stay
    const std::string rest = PfadVerbinden(ordner, "~zelvo-data.db-a1B2c3.tmp");
    ASSERT_TRUE(SchreibeDatei(rest, "Rest"));
    ASSERT_TRUE(SetzeDateiZeit(rest, 1000000));
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(ordner, "~zelvo-ordner-abcdef.tmp"))); // a folder is no leftover
    EXPECT_EQ(RaeumeTempDateienAuf(ordner, 999999), 0);
    EXPECT_EQ(RaeumeTempDateienAuf(ordner, 1000001), 1);
    EXPECT_FALSE(DateiExistiert(rest));
    EXPECT_TRUE(OrdnerExistiert(PfadVerbinden(ordner, "~zelvo-ordner-abcdef.tmp")));
    EXPECT_EQ(RaeumeTempDateienAuf(PfadVerbinden(ordner, "fehlt"), 1000001), 0);
    EXPECT_GT(ProzessStartZeit(), 0);
    EXPECT_LE(ProzessStartZeit(), std::time(nullptr));
}
