#include "platform/Datei.h"

#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(Datei, ZeilenMitCrLfUndLf)
{
    auto z = ZerlegeZeilen("a\r\nb\nc\r\rd");
    ASSERT_EQ(z.size(), 5u);
    EXPECT_EQ(z[2], "c");
    EXPECT_EQ(z[3], "");
    EXPECT_EQ(z[4], "d");
    EXPECT_TRUE(ZerlegeZeilen("").empty());
    EXPECT_EQ(ZerlegeZeilen("x\r\n").size(), 1u);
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
