/*
 * Checks how the list of material definitions comes about: rows a user keeps in a file between a
 * start and a stop line, followed by 93 built-in rows. The fixture gives each test a temporary
 * data folder and points the application's settings at it; most tests write a file there, load it
 * and compare the rows and the error text. The built-in rows are also compared byte for byte, and
 * through the values CMaterialDefinition derives from them. The last test adds rows to a file and
 * loads it again.
 */
#include "platform/Datei.h"
#include "records/MaterialDatei.h"
#include "records/MaterialDefinition.h"
#include "records/ZelvoApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class MaterialDatei : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        // LadeMaterialDefinitionen is given no path, so this setting decides which file it reads;
        // it must be set before a load.
        m_app.m_einstellungen.m_strDatenpfad = m_tmp.path().toStdString();
    }
    std::string Pfad(const std::string& name = "matdef/material_def.dat") const
    {
        return m_app.m_einstellungen.m_strDatenpfad + "/" + name;
    }
    void Schreibe(const std::string& inhalt, const std::string& name = "matdef/material_def.dat")
    {
        // The temporary folder starts empty, so matdef has to be created first. The ASSERT on the
        // next line leaves this helper only: the test goes on, marked as failed.
        ErzeugeOrdnerPfad(OrdnerVon(Pfad(name)));
        ASSERT_TRUE(SchreibeDatei(Pfad(name), inhalt));
    }

    QTemporaryDir m_tmp;
    CZelvoApp m_app;
};

std::vector<std::string> FixtureZeilen(const char* name)
{
    std::vector<std::string> zeilen;
    // EXPECT, since ASSERT needs a void function. If the fixture cannot be read, the caller's
    // check of the row count stops the test.
    EXPECT_TRUE(LeseTextZeilen(std::string(ZELVO_FIXTURES) + "/materials/" + name, zeilen));
    return zeilen;
}

} // namespace

// The built-in texts, byte for byte as written out in full in the fixture.
TEST_F(MaterialDatei, EingebauteDefinitionenByteGenau)
{
    const auto soll = FixtureZeilen("eingebaute_definitionen.txt");
    const auto& ist = GetEingebauteMaterialDefinitionen();
    ASSERT_EQ(soll.size(), 93u);
    ASSERT_EQ(ist.size(), 93u);
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_EQ(ist[i], soll[i]) << "row " << i;

    Schreibe("DATA_START\r\nDATA_STOP\r\n");
    // The old entry must be gone after loading, while the error text is left alone on success.
    std::vector<std::string> liste{"alt"};
    std::string fehler = "unverändert";
    EXPECT_TRUE(LadeMaterialDefinitionen(liste, fehler));
    EXPECT_EQ(liste, ist);
    EXPECT_EQ(fehler, "unverändert");
}

TEST_F(MaterialDatei, AbschnitteUndAbgeleiteteWerte)
{
    const auto& liste = GetEingebauteMaterialDefinitionen();
    // rows per section: heading, definitions, blank row
    std::vector<int> abschnitte;
    for (const auto& z : liste) {
        if (z.rfind(" ====", 0) == 0)
            abschnitte.push_back(0);
        // Counts the heading as well, as it runs after the push; the first row has to be a heading
        // for back() to be valid.
        abschnitte.back()++;
    }
    EXPECT_EQ(abschnitte, (std::vector<int>{20, 8, 10, 10, 10, 12, 12, 11}));

    int nDefinitionen = 0;
    for (const auto& z : liste) {
        // Headings start with a blank. The 93 rows less the 78 definitions counted below leave 8
        // headings and 7 more rows.
        if (z.empty() || z[0] == ' ')
            continue;
        ++nDefinitionen;
        CMaterialDefinition m;
        m.LeseText(z);
        const std::string id = m.GetWert("ID");
        EXPECT_NE(id.find("-DBDBDB-"), std::string::npos) << z;
        EXPECT_TRUE(m.HatBezeichnung()) << z;
        EXPECT_EQ(m.GetWert("SPEZ_3"), "Werkseigene Produktionskontrolle") << id;
        EXPECT_EQ(m.GetWert("ANZ_SIEBUNGEN"), "1") << id;
        if (id.rfind("SDM-DBDBDB-GS", 0) == 0) {
            EXPECT_EQ(m.GetWert("SPEZ_1"), "Gleisschotter") << id;
            EXPECT_NE(m.GetWert("SPEZ_2"), "") << id;
            EXPECT_EQ(m.GetWert("BEZEICHNUNG").find('*'), std::string::npos) << id;
        }
    }
    EXPECT_EQ(nDefinitionen, 24 + 3 * 8 + 3 * 10);

    // the Rundkorn and RC copies: own ids, names and requirements of the Brechkorn rows
    auto finde = [&](const std::string& id) {
        for (const auto& z : liste) {
            // The closing "|" makes the id match as a whole, not as the start of a longer one.
            if (z.find("{0}{" + id + "|") == 0)
                return z;
        }
        return std::string();
    };
    for (const char* nr : {"01", "02", "05", "06", "09", "10", "13", "14"}) {
        const std::string bk = finde(std::string("SDM-DBDBDB-BK-01") + nr);
        ASSERT_FALSE(bk.empty()) << nr;
        for (const char* art : {"RK-02", "RC-03"}) {
            std::string kopie = finde(std::string("SDM-DBDBDB-") + art + nr);
            ASSERT_FALSE(kopie.empty()) << art << nr;
            // SDM-DBDBDB-RK-0213 becomes SDM-DBDBDB-BK-0113; after that the entire row has to
            // equal the Brechkorn row.
            kopie.replace(kopie.find(art), 5, "BK-01");
            EXPECT_EQ(kopie, bk);
        }
    }
    CMaterialDefinition rk;
    rk.LeseText(finde("SDM-DBDBDB-RK-0213"));
    EXPECT_EQ(rk.GetWert("BEZEICHNUNG"), "KG2 (0/56)");
    // The row differs from its Brechkorn twin in the id alone, so this value is derived from the
    // id.
    EXPECT_EQ(rk.GetWert("SPEZ_1"), "Rundkorn");
}

TEST_F(MaterialDatei, DateiZeilenVorDemEingebautenSatz)
{
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(std::string(ZELVO_FIXTURES) + "/materials/material_def.dat", inhalt));
    Schreibe(inhalt, "MatDef/Material_Def.DAT"); // a data folder copied from Windows
    std::vector<std::string> liste;
    std::string fehler;
    ASSERT_TRUE(LadeMaterialDefinitionen(liste, fehler));
    ASSERT_EQ(liste.size(), 3u + 93u);
    EXPECT_EQ(liste[0], "{0}{U-240101120000001-1|Kies 0/16|0.063 16}{1|0.063|22.4}{||||}{}{}");
    EXPECT_EQ(liste[1], "");
    EXPECT_EQ(liste[2], "{0}{U-240101120000002-2|Sand 0/2 Überkorn}");
    EXPECT_EQ(liste[3], " ==== Gleisschotter, neu ====");
    EXPECT_EQ(liste.back(), GetEingebauteMaterialDefinitionen().back());
}

TEST_F(MaterialDatei, Fehler)
{
    std::vector<std::string> liste{"alt"};
    std::string fehler;
    EXPECT_FALSE(LadeMaterialDefinitionen(liste, fehler));
    EXPECT_EQ(fehler, "Keine Datei mit selbstdef. Materialien vorhanden!");
    EXPECT_TRUE(liste.empty());

    // The start line has to be complete and begin in the first column: neither " DATA_START" nor
    // "DATA_STAR" counts.
    for (const char* ohneStart : {"", "Kopf\r\nDATA_STOP\r\n", " DATA_START\r\n{0}{a}\r\nDATA_STOP\r\n", "DATA_STAR\r\n"}) {
        Schreibe(ohneStart);
        liste = {"alt"};
        EXPECT_FALSE(LadeMaterialDefinitionen(liste, fehler)) << ohneStart;
        EXPECT_EQ(fehler, "Datei mit selbstdef. Materialien fehlerhaft!\nStart-Markierung fehlt!");
        EXPECT_TRUE(liste.empty());
    }

    // An indented stop line is not recognised either and ends up as a row, its blanks stripped
    // like those of "  {0}{b}". The rows read so far stay in the list, without the built-in ones.
    Schreibe("DATA_START\n{0}{a}\n  {0}{b}\n DATA_STOP\n");
    fehler.clear();
    EXPECT_FALSE(LadeMaterialDefinitionen(liste, fehler));
    EXPECT_EQ(fehler, "Datei mit selbstdef. Materialien fehlerhaft!\nStopp-Markierung fehlt!");
    EXPECT_EQ(liste, (std::vector<std::string>{"{0}{a}", "{0}{b}", "DATA_STOP"}));
}

TEST_F(MaterialDatei, BeispielDatenordner)
{
    m_app.m_einstellungen.m_strDatenpfad = std::string(ZELVO_SOURCE_DIR) + "/data";
    std::vector<std::string> liste;
    std::string fehler;
    ASSERT_TRUE(LadeMaterialDefinitionen(liste, fehler));
    ASSERT_EQ(liste.size(), 8u + 93u);
    for (int i = 0; i < 8; ++i) {
        CMaterialDefinition m;
        m.LeseText(liste[size_t(i)]);
        EXPECT_TRUE(m.HatBezeichnung());
        // These rows are already in the complete form that GetText writes, so reading adds nothing
        // to them.
        EXPECT_EQ(m.GetText(), liste[size_t(i)]);
        EXPECT_EQ(m.GetWert("ID").find("-DBDBDB-"), std::string::npos);
    }
}

TEST_F(MaterialDatei, DefinitionenEinfuegen)
{
    Schreibe("Kopf\r\nDATA_START\r\n{0}{a}\r\nDATA_STOP\r\nRest\r\n");
    ASSERT_TRUE(FuegeMaterialDefinitionenEin(Pfad(), {"{0}{b}", "{0}{c}"}));
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad(), inhalt));
    // New rows go right before the stop line; the text ahead of the start line is kept, while
    // "Rest" after the stop line is dropped.
    EXPECT_EQ(inhalt, "Kopf\r\nDATA_START\r\n{0}{a}\r\n{0}{b}\r\n{0}{c}\r\nDATA_STOP\r\n");
    std::vector<std::string> liste;
    std::string fehler;
    ASSERT_TRUE(LadeMaterialDefinitionen(liste, fehler));
    EXPECT_EQ(liste[2], "{0}{c}");

    // without a stop line nothing is written, and the caller learns it
    Schreibe("DATA_START\r\n{0}{a}\r\n");
    EXPECT_FALSE(FuegeMaterialDefinitionenEin(Pfad(), {"{0}{b}"}));
    ASSERT_TRUE(LeseDatei(Pfad(), inhalt));
    EXPECT_EQ(inhalt, "DATA_START\r\n{0}{a}\r\n");
    EXPECT_FALSE(FuegeMaterialDefinitionenEin(Pfad("matdef/fehlt.dat"), {"{0}{b}"}));
}
