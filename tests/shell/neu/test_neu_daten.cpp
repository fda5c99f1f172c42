// What a new test, a reassignment and a duplicate write into the record, without dialogs:
// keys and basic data, the requirement line, sieve set and pan, sieving defaults, limit
// curves of each family, free record ids.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/MaterialDatei.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/neu/NeuVersuch.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <regex>

namespace
{
// The built-in definition with that id.
CMaterialDefinition Eingebaut(const std::string& id)
{
    CMaterialDefinition def;
    // The opening brace and the bar enclose the id in the search text, so an id that is only the
    // beginning of a longer one does not match.
    for (const std::string& zeile : GetEingebauteMaterialDefinitionen())
        if (zeile.find("{" + id + "|") != std::string::npos) {
            def.LeseText(zeile);
            return def;
        }
    // A plain failure is recorded and an empty definition returned, because a function with a
    // return value cannot use the fatal form. The calling test goes on with its other cases and is
    // still marked as failed.
    ADD_FAILURE() << "no built-in definition " << id;
    return def;
}

// Builds a definition from text. The sieve set goes into the third part of the second block, with
// blanks between the sizes; neben fills the sixth block with entries such as "[VA_KORNF|20_LE]".
// An empty siebturm gives a material without sieves.
CMaterialDefinition Definition(const std::string& id, const std::string& name, const std::string& siebturm,
                               const std::string& neben = "")
{
    CMaterialDefinition def;
    def.LeseText("{0}{" + id + "|" + name + "|" + siebturm + "|||}{1|0.02|45}{Kies|TL Gestein-StB|WPK||}{}{" + neben +
                 "}{}");
    return def;
}

// Gives each test its own data folder, plant 12-3 and a clock fixed at 2026-04-21 08:15:30, so
// that ids and dates can be compared as exact text.
class NeuDatenTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoApp> app;
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 30)};

    void SetUp() override
    {
        SetzeUhr(&uhr);
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(ordner.path().toStdString(), "zelvo.ini");
        app->m_strBetreiberNr = "12";
        app->m_strWerkNr = "3";
        app->m_strBetreiberName = "Steinwerke Nord";
        app->m_strWerkName = "Werk Kalkberg";
    }
    void TearDown() override
    {
        app.reset();
        // The clock is a member of this fixture, so the global pointer to it has to be withdrawn
        // before the fixture is destroyed.
        SetzeUhr(nullptr);
    }
    // Runs the two steps of a new test: the number, id and dates are collected first, then written
    // together with the material. The non-null third argument marks a new test; the reassignment
    // test passes nullptr there. No status list is created here.
    CVersuch Neu(const CMaterialDefinition& def, const std::string& nummer = "100")
    {
        CVersuch v;
        const SNeuerVersuch neu = SammleNeuenVersuch(nummer);
        UebernehmeMaterialInVersuch(v, def, &neu);
        return v;
    }
};
} // namespace

TEST(Anforderungszeile, VorlageByteFuerByte)
{
    // the template as the original wrote it, with "%s" for the name and the id
    std::string erwartet = "SDM;;%s;;;;;;[%s];;;;;;;;;;;;;;;;;;;#;;#;#;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;"
                           "#;;#;#;;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#";
    // Each call replaces just the first "%s" still present, so the order counts: the name goes
    // into field 2, then the id into field 8.
    StrReplace(erwartet, "%s", "Kies 0/32", false);
    StrReplace(erwartet, "%s", "M-1", false);
    EXPECT_EQ(CMaterialDefinition::ErzeugeAnforderungszeile("Kies 0/32", "M-1"), erwartet);
    EXPECT_EQ(Definition("M-1", "Kies 0/32", "").GetAnforderungszeile(), erwartet);
    // Fields count from 0. The total and one neighbouring pair, 60 with "#" and 61 empty, pin the
    // column positions independently of the long literal.
    EXPECT_EQ(StrAnzahlFelder(erwartet, ';'), 100);
    EXPECT_EQ(StrGetFeld(erwartet, ';', 61), "");
    EXPECT_EQ(StrGetFeld(erwartet, ';', 60), "#");
}

// A ";" in a name or id would act as a separator. Left as it is, the one in the name would push
// the id from field 8 to 9, and both together would make 102 fields instead of 100. They become
// commas, so the first "#" stays in field 27.
TEST(Anforderungszeile, SemikolonInNameUndIdVerschiebtKeineSpalte)
{
    const std::string z = CMaterialDefinition::ErzeugeAnforderungszeile("Sand; gewaschen", "A;B");
    EXPECT_EQ(StrAnzahlFelder(z, ';'), 100);
    EXPECT_EQ(StrGetFeld(z, ';', 2), "Sand, gewaschen");
    EXPECT_EQ(StrGetFeld(z, ';', 8), "[A,B]");
    EXPECT_EQ(StrGetFeld(z, ';', 27), "#");
}

TEST_F(NeuDatenTest, NeuePruefungSchluesselUndGrunddaten)
{
    const CVersuch v = Neu(Definition("M-1", "Kies 0/32", "0.063 0.5 22.4"));
    // Counted from 0, the full number is part 0, the two dates are parts 5 and 6, the plant number
    // is part 15 and the operator number part 16. The names follow in 17 and 18.
    EXPECT_EQ(v.GetFeld(1), "12-3-100|-1|-1|-1|1|20260421|20260421|||||||||3|12|Werk Kalkberg|Steinwerke Nord");
    EXPECT_EQ(v.GetFeldTeil(1, 16), "12");
    EXPECT_EQ(v.GetFeldTeil(1, 18), "Steinwerke Nord");
    const std::string id = v.GetFeldTeil(0, 0);
    EXPECT_TRUE(std::regex_match(id, std::regex("12-3-[0-9]{12}"))) << id;
    // With the fixed clock the id is "12-3-260421081530": the plant prefix, then two digits each
    // for year, month, day, hour, minute and second.
    EXPECT_EQ(id, "12-3-" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S"));
}

TEST_F(NeuDatenTest, MaterialSiebturmUndListenzeile)
{
    const CMaterialDefinition def = Definition("M-1", "Kies 0/32", "0.063 0.5 22.4", "[VA_KORNF|20_LE]");
    const CVersuch v = Neu(def);
    EXPECT_EQ(v.GetFeld(5), def.GetAnforderungszeile());
    EXPECT_EQ(v.GetFeld(25), def.GetText());
    // Field 6 keeps the sieves ascending with ";" between them, while field 3 lists them
    // descending and ends with the pan, named after the smallest sieve: 0.063 gives "< 0.063".
    EXPECT_EQ(v.GetFeld(6), "0.063;0.5;22.4|2");
    EXPECT_EQ(v.GetFeldTeil(3, 2), "22.4;0.5;0.063;< 0.063");
    EXPECT_EQ(v.GetFeld(11), "");
    EXPECT_EQ(v.GetFeldTeil(30, 0), "12-3-100");
    EXPECT_EQ(v.GetFeldTeil(30, 4), "Kies 0/32");
    EXPECT_EQ(v.GetFeldTeil(18, 0), "Kies 0/32");
    EXPECT_EQ(v.GetFeldTeil(18, 1), "TL Gestein-StB");
    // the status list comes with the command, after the record is in the list
    EXPECT_EQ(v.GetFeld(29), "");
    // Guards against stray writes. The numbers left out (0, 1, 3, 5, 6, 7, 11, 18, 25, 29, 30)
    // belong to fields that are filled or checked separately.
    for (int n : {2, 4, 8, 9, 10, 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24, 26, 27, 28, 31, 32})
        EXPECT_EQ(v.GetFeld(n), "") << "field " << n;
}

TEST_F(NeuDatenTest, MaterialOhneSiebturm)
{
    const CVersuch v = Neu(Definition("M-9", "Füller", ""));
    // Without sieves the first part of field 6 stays empty but the "2" after the bar is still
    // written. No pan is made up either, and the sieve test is not active.
    EXPECT_EQ(v.GetFeld(6), "|2");
    EXPECT_EQ(v.GetFeldTeil(3, 2), "");
    EXPECT_EQ(v.GetFeldTeil(30, 0), "12-3-100");
    EXPECT_FALSE(v.IstVersuchsartAktiv("VA_SIEBL"));
}

// The first two cases prove that the material name outranks the default: default 0 alone gives "1"
// in part 2, yet "Nasssiebung" gives "0", and default 1 alone gives "0", yet "Trockensiebung"
// gives "1". Part 3 is the inverse of defaultKurvenverlauf; part 4 takes defaultSummenmodus
// unchanged.
TEST_F(NeuDatenTest, SiebModusUndVorgaben)
{
    struct SFall {
        const char* name;
        int nTrockenNass, nKurven, nSumme;
        const char* feld7;
    } const faelle[] = {
        {"Schotter - Nasssiebung", 0, 0, 0, "||0|1|0"},
        {"Schotter - Trockensiebung", 1, 0, 0, "||1|1|0"},
        {"Kies", 0, 0, 0, "||1|1|0"},
        {"Kies", 1, 0, 0, "||0|1|0"},
        {"Kies", 0, 1, 0, "||1|0|0"},
        {"Kies", 0, 0, 1, "||1|1|1"},
    };
    for (const SFall& f : faelle) {
        // The profile values outlast a round, so all three are written each time; otherwise a case
        // would inherit the settings of the one before.
        app->WriteProfileInt("Siebungen", "defaultTrockenNass", f.nTrockenNass);
        app->WriteProfileInt("Siebungen", "defaultKurvenverlauf", f.nKurven);
        app->WriteProfileInt("Siebungen", "defaultSummenmodus", f.nSumme);
        EXPECT_EQ(Neu(Definition("M-1", f.name, "1 2")).GetFeld(7), f.feld7) << f.name << " " << f.nTrockenNass;
    }
}

TEST_F(NeuDatenTest, SollkurvenJeFamilie)
{
    // This lower curve is shared by the two built-in ballast cases. It ends at 99.9 for sieve
    // 80.0, where the ballast without a regulation ends at 99.
    const std::string dbsUnten = "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99.9;-1}|0|U";
    struct SFall {
        CMaterialDefinition def;
        std::string feld11;
    };
    CVersuch bk105;
    // The expected curves for the 105 and 305 materials are taken from a record that holds only a
    // requirement line, not from a literal.
    bk105.SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("KG2", "SDM-DBDBDB-BK-0105"));
    const SFall faelle[] = {
        // DBS 918 061
        {Eingebaut("SDM-DBDBDB-GS-0007"), "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}|0|O|" + dbsUnten},
        // DIN EN 13450 / DBS 918061
        {Eingebaut("SDM-DBDBDB-GS-0001"),
         "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;99;-1}{63.0;99;-1}|0|O|" + dbsUnten},
        // other ballast: no regulation
        {Definition("SDM-DBDBDB-GS-0099", "Gleisschotter Sonder", "22.4 31.5"),
         "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}|0|O|"
         "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99;-1}|0|U"},
        // BK 105: the built-in set B without the second pair
        {Eingebaut("SDM-DBDBDB-BK-0105"), bk105.GetSollkurven(false)},
        {Eingebaut("SDM-DBDBDB-RC-0305"), bk105.GetSollkurven(false)},
        // KG1 and KG2 outside 101-399
        {Eingebaut("SDM-DBDBDB-BK-1025"),
         "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.2;26;-1}{0.3;35.5;-1}{0.6;45;-1}{0.85;50;-1}{2;60;-1}{10;85;-1}"
         "{30.2;100;-1}|1|O|{0.057;0;-1}{0.125;7;-1}{2;40;-1}{20;77;-1}{50;95;-1}|1|U"},
        {Eingebaut("SDM-DBDBDB-RK-0035"),
         "{0.063;5;-1}{0.3;20;-1}{2;40;-1}{6;55;-1}{8;60;-1}{20;79;-1}{44;100;-1}|1|O|"
         "{0.063;0;-1}{0.2;1.5;-1}{0.9;10;-1}{9;40;-1}{20;56;-1}{40;76;-1}{60;91.5;-1}|1|U"},
        // neither KG1 nor KG2, and a user material
        {Definition("SDM-DBDBDB-BK-0500", "Sondergemisch", "1 2"), ""},
        {Definition("M-1", "KG1 eigenes", "1 2"), ""},
    };
    // If this source were empty, the two cases built on it would compare empty with empty and pass
    // without testing anything.
    ASSERT_FALSE(bk105.GetSollkurven(false).empty());
    for (const SFall& f : faelle)
        EXPECT_EQ(Neu(f.def).GetFeld(11), f.feld11) << f.def.GetWert("ID");
}

TEST_F(NeuDatenTest, VersuchsIDRuecktBeiKollisionWeiter)
{
    const std::time_t t = uhr.Jetzt();
    const std::string p = "12-3-";
    std::map<std::string, std::string> ids;
    EXPECT_EQ(ErzeugeVersuchsID(p, t, ids), p + FormatZeit(t, "%y%m%d%H%M%S"));
    // Indexing the map creates the key with an empty value; the key alone makes an id count as
    // taken. With 08:15:30 and 08:15:31 occupied, the next free id ends in 081532.
    ids[p + FormatZeit(t, "%y%m%d%H%M%S")];
    ids[p + FormatZeit(t + 1, "%y%m%d%H%M%S")];
    EXPECT_EQ(ErzeugeVersuchsID(p, t, ids), p + FormatZeit(t + 2, "%y%m%d%H%M%S"));
    // the application's ids count
    app->m_mapVersuchIDs = ids;
    EXPECT_EQ(SammleNeuenVersuch("7").versuchsID, p + FormatZeit(t + 2, "%y%m%d%H%M%S"));
}

TEST_F(NeuDatenTest, NeuzuordnungSetztStatusZurueckUndBehaeltDaten)
{
    CVersuch v = Neu(Definition("M-1", "Kies 0/32", "0.063 2 8 16", "[VA_KORNF|20_LE]"));
    // Neu leaves field 29 empty, so the status list has to be created before single states can be
    // set.
    v.InitStatusliste();
    v.SetVersuchsartStatus("VA_GRUND", "1");
    v.SetVersuchsartStatus("VA_SIEBL", "8");
    v.SetVersuchsartStatus("VA_KORNF", "9");
    // Written into the basic data only; the check at the end expects the customer in part 6 of the
    // list line after the reassignment.
    v.SetFeldTeil(1, 20, "Kunde A");
    v.SetFeldDirekt(12, "Kornformdaten");
    const std::string feld0 = v.GetFeld(0), feld7 = v.GetFeld(7);

    // the test types start again; the basic data are kept, and so is their box
    UebernehmeMaterialInVersuch(v, Definition("M-2", "Splitt 2/8", "0.063 2 8 16", "[VA_PLATT|10_LE]"), nullptr);
    // VA_GRUND keeps its 1, VA_SIEBL falls from 8 to 0, VA_KORNF disappears with the old material
    // and VA_PLATT enters with 0.
    EXPECT_EQ(v.GetStatusliste(), "[VA_GRUND:1][VA_SIEBL:0][VA_PLATT:0]");
    EXPECT_EQ(v.GetFeld(0), feld0);
    EXPECT_EQ(v.GetFeldTeil(1, 0), "12-3-100");
    EXPECT_EQ(v.GetFeldTeil(1, 5), "20260421");
    EXPECT_EQ(v.GetFeld(7), feld7);
    EXPECT_EQ(v.GetFeld(12), "Kornformdaten");
    EXPECT_EQ(v.GetMaterialID(), "[M-2]");
    EXPECT_EQ(v.GetFeldTeil(30, 4), "Splitt 2/8");
    EXPECT_EQ(v.GetFeldTeil(30, 6), "Kunde A");
}

TEST_F(NeuDatenTest, DuplikatKopiertAllesBisAufSchluesselUndDaten)
{
    CVersuch quelle = Neu(Definition("M-1", "Kies 0/32", "0.063 2 8 16", "[VA_KORNF|20_LE]"));
    quelle.InitStatusliste();
    quelle.SetVersuchsartStatus("VA_KORNF", "8");
    quelle.SetFeldTeil(1, 9, "20250101");
    quelle.SetFeldDirekt(10, "|||||||||||8,5");
    quelle.SetFeldTeil(18, 2, "TL SoB-StB; DIN EN 13242"); // a standard as the test dialogs print it
    // Three days in seconds take the clock from 21 to 24 April, so the copy's dates differ from
    // those of the source.
    uhr.Weiter(86400 * 3);
    // The prefix, number, id and date come from the caller. The returned copy is owned here, hence
    // the unique_ptr.
    const std::unique_ptr<CVersuch> p(ErzeugeDuplikat(quelle, "7-9-", "200", "7-9-260424081530", GetHeuteText()));
    EXPECT_EQ(p->GetFeldTeil(1, 0), "7-9-200");
    EXPECT_EQ(p->GetFeldTeil(0, 0), "7-9-260424081530");
    // The three dates become today's, including part 9, which held 20250101 in the source. The
    // names in the same field are copied, although the new prefix belongs to another plant.
    for (int i : {5, 6, 9})
        EXPECT_EQ(p->GetFeldTeil(1, i), "20260424") << i;
    EXPECT_EQ(p->GetFeldTeil(1, 18), "Steinwerke Nord");
    EXPECT_EQ(p->GetStatusliste(), quelle.GetStatusliste());
    EXPECT_EQ(p->GetFeld(10), quelle.GetFeld(10));
    EXPECT_EQ(p->GetFeld(25), quelle.GetFeld(25));
    EXPECT_EQ(p->GetFeld(18), quelle.GetFeld(18)); // every ";" kept
    EXPECT_EQ(p->GetFeldTeil(30, 0), "7-9-200");
    EXPECT_EQ(p->GetFeldTeil(30, 9), "2026-04-24");
}
