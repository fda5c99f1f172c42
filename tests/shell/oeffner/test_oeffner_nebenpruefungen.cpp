// The openers of crystallisation, grains longer than 100 mm, petrography and alkali through
// the scripted modal runner: what each hands in and writes back after OK, and that Cancel
// changes nothing.
#include "test_oeffner_hilfe.h"

#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "testentry/bestand/AlkaliDlg.h"
#include "testentry/bestand/PetrographieDlg.h"
#include "testentry/gleisschotter/KristallisationDlg.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"

#include <gtest/gtest.h>

namespace
{

// Reaches each opener by a click on its entry in the test-type list, so the way from the key to
// the right dialog is checked along with the dialog itself. Each test queues a Cancel and clicks,
// then queues a script that types values and presses OK, and clicks again. This order matters: the
// second run needs the untouched record, and the runs are looked up by index, 0 for Cancel and 1
// for OK. Afterwards the record's texts, its status and the saved store have to agree.
class NebenpruefungOeffnerTest : public COeffnerTestBasis
{
protected:
    // A test whose material lists these side tests (items in square brackets).
    CVersuch* Starte(const std::string& statusliste, const std::string& nebenpruefungen, bool bSchotter = false)
    {
        return StarteVersuch(statusliste, nebenpruefungen, bSchotter ? "[SDM-DBDBDB-GS-0001]" : "[SDM-0001-0001]");
    }
};

} // namespace

TEST_F(NebenpruefungOeffnerTest, Kristallisation)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_GS_KRISTALL:0]", "[VA_GS_KRISTALL|3,0_LT_D|22.4]", true);
    // Holds a finished first pair of masses: 2000 before and 1950 after.
    p->SetFeldDirekt(13, "|-1||2000|1950|||||||||||||||");
    p->SetFeldDirekt(27, "|1500|2000|");
    // Cancel changes nothing
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    // The answer is consumed inside this click, so it has to be queued beforehand.
    Klicke("VA_GS_KRISTALL");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 532u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Kristallisation   Prüf-Nr.: P-1");
    EXPECT_EQ(p->GetFeld(13), "|-1||2000|1950|||||||||||||||");
    // The folder starts without a store, so the missing file proves that Cancel saved nothing.
    EXPECT_FALSE(DateiExistiert(ordner.Datei("data.db")));

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CKristallisationDlg&>(d);
        // Takes over 1500 and 2000 from field 27; the mass 1440 typed next belongs to the 1500.
        dlg.SendeBefehl(1267, BN_CLICKED); // Einwaagen from the record's sieving
        dlg.SetDlgItemText(1010, "1440");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_GS_KRISTALL");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
    EXPECT_EQ(laeufer.m_aLaeufe[1].nErgebnis, IDOK);
    // Losses are judged against 3.0, exclusive: 50 / 2000 = 2.5 % gives the flag 1, 60 / 1500 =
    // 4.0 % gives 0, and the total 110 / 3500 = 3.1 % gives 0 as well. The status is therefore 9.
    EXPECT_EQ(p->GetFeld(13), "|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1440.0|60.0|4.0|0|3500.0|3390.0|110.0|3.1|0|");
    EXPECT_NE(p->GetStatusliste().find("[VA_GS_KRISTALL:9"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("3390.0"), std::string::npos);
}

TEST_F(NebenpruefungOeffnerTest, Laenger100BeideSchluessel)
{
    struct SFall {
        const char* key;
        bool bSchotter;
        UINT nIDD;
    };
    // Both keys open the same dialog class, but under different dialog numbers and with different
    // materials.
    for (const SFall f : {SFall{"VA_100MM", false, 501}, SFall{"VA_GS_LAENGER100", true, 535}}) {
        SCOPED_TRACE(f.key);
        // The runner outlives the reset at the end of the loop; without this, indexes 0 and 1
        // would still show the first key's runs.
        laeufer.m_aLaeufe.clear();
        CVersuch* p =
            Starte(std::string("[VA_GRUND:1][") + f.key + ":0]", std::string("[") + f.key + "|6_LE]", f.bSchotter);
        // Item 2 is the reference mass that the dialog must show.
        p->SetFeldDirekt(18, "|;|25000|");
        laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
        Klicke(f.key);
        laeufer.Antworte([](QDialog& d) {
            auto& dlg = dynamic_cast<CLaenger100Dlg&>(d);
            EXPECT_EQ(dlg.m_strBezugsmasse, "25000");
            EXPECT_EQ(dlg.m_strPruefNr, "P-1");
            dlg.SetDlgItemText(1007, "1200");
            return CTestModalLaeufer::Druecke(IDOK)(d);
        });
        Klicke(f.key);
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
        EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, f.nIDD);
        EXPECT_EQ(laeufer.m_aLaeufe[1].nErgebnis, IDOK);
        // 1200 / 25000 = 4.8 %, which meets the limit of 6, hence the flag 1 and status 8. The
        // typed mass is kept in item 10.
        EXPECT_EQ(p->GetFeld(16), "4.8|6_LE|<= 6|1|||||||1200.0");
        EXPECT_NE(p->GetStatusliste().find(std::string("[") + f.key + ":8"), std::string::npos);
        // The folder and its data.db also survive the reset, so the search includes the key; a hit
        // left by the first round cannot pass for the second.
        EXPECT_NE(DatenDb().find(std::string(f.key) + ":8"), std::string::npos); // this key saved
        TearDown();
        SetUp();
    }
}

TEST_F(NebenpruefungOeffnerTest, Petrographie)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_PETRO:0]", "[VA_PETRO]");
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    Klicke("VA_PETRO");
    EXPECT_EQ(p->GetFeld(21), "");
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CPetrographieDlg&>(d);
        // The first pair is spelled out because it gives the list its element type; the bare
        // braces behind it convert to that type.
        for (auto [nID, text] : {std::pair{1112, "90"}, {1113, "8"}, {1114, "2"}, {1115, "1"}, {1116, "1"}})
            dlg.SetDlgItemText(nID, text);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_PETRO");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 546u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Petrographie   Prüf-Nr.: P-1");
    // The last three entries added up: 2 + 1 + 1 = 4.00.
    EXPECT_EQ(p->GetFeldTeil(21, 30), "4.00");
    EXPECT_EQ(p->GetFeldTeil(21, 43), "2");
    // The material's entry carries no limits, yet the result is marked with "_*" and the status
    // becomes 9.
    EXPECT_EQ(p->GetFeldTeil(10, 20), "90.00@8.00@2.00@1.00@1.00@4.00@@@_*");
    EXPECT_NE(p->GetStatusliste().find("[VA_PETRO:9"), std::string::npos);
    EXPECT_NE(DatenDb().find("90.00@8.00"), std::string::npos);
}

TEST_F(NebenpruefungOeffnerTest, Alkali)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_ALKALI:0]", "[VA_ALKALI|2|2]");
    p->SetAlkaliDaten("M013:100|M014:70|KG1:4|KG2:32|");
    // Seven sieve masses; the last one, 70, is the share the dialog must show in control 1286.
    p->SetFeldDirekt(27, "10;20;30;40;50;60;70|");
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    Klicke("VA_ALKALI");
    EXPECT_EQ(p->GetAlkaliDaten(), "M013:100|M014:70|KG1:4|KG2:32|");
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CAlkaliDlg&>(d);
        // The requirement arrives as the whole entry without its square brackets.
        EXPECT_EQ(dlg.m_modell.m_strAnforderung, "VA_ALKALI|2|2");
        EXPECT_EQ(dlg.GetDlgItemText(1286), "70.0"); // >32 from the sieve masses
        EXPECT_EQ(dlg.GetDlgItemText(1432), "E II-O");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_ALKALI");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, 504u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Alkaliempfindliche Bestandteile         Prüf-Nr.: P-1");
    const std::string f = p->GetAlkaliDaten();
    // The total of the seven sieve masses, 10 + 20 + ... + 70 = 280, stands at the very start of
    // the text.
    EXPECT_EQ(f.find("A0:280.0|"), 0u);
    // The stored 100 and 70 leave a difference of 30.
    EXPECT_NE(f.find("|M015:30.00|"), std::string::npos);
    // The class written back is E III-O, while control 1432 showed E II-O; the status is 9.
    EXPECT_NE(f.find("|E_O:E III-O|"), std::string::npos);
    EXPECT_NE(p->GetStatusliste().find("[VA_ALKALI:9"), std::string::npos);
    EXPECT_NE(DatenDb().find("E III-O"), std::string::npos);
}
