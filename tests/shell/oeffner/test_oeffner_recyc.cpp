// The opener of the recycled-material composition through the scripted modal runner: the
// material's constituents and targets handed in, field 15, the summary in the test list and
// the status written back and saved after OK; the crushed-mixture dialog for the built-in
// BK, RK and RC materials; Cancel changes nothing.
#include "test_oeffner_hilfe.h"

#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "testentry/bestand/ZusammRecycDlg.h"

#include <gtest/gtest.h>

namespace
{

class RecycOeffnerTest : public COeffnerTestBasis
{
protected:
    CVersuch* Starte(const std::string& materialID, const std::string& rczus)
    {
        return StarteVersuch("[VA_GRUND:1][VA_RCZUS:0]", rczus, materialID);
    }
    // Cancel runs the dialog once and changes and saves nothing.
    void PruefeAbbruch(CVersuch* p, UINT nIDD)
    {
        const std::string feld15 = p->GetFeld(15), feld10 = p->GetFeld(10), status = p->GetStatusliste();
        laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
        Klicke("VA_RCZUS");
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
        EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, nIDD);
        EXPECT_EQ(p->GetFeld(15), feld15);
        EXPECT_EQ(p->GetFeld(10), feld10);
        EXPECT_EQ(p->GetStatusliste(), status);
        EXPECT_FALSE(DateiExistiert(ordner.Datei("data.db")));
    }
    // Types the masses into the dialog's rows and confirms.
    static CTestModalLaeufer::FAntwort Massen(std::vector<std::pair<int, const char*>> massen)
    {
        return [massen](QDialog& d) {
            auto& dlg = static_cast<CqxDialog&>(d);
            for (auto [nID, text] : massen)
                dlg.SetDlgItemText(nID, text);
            return CTestModalLaeufer::Druecke(IDOK)(d);
        };
    }
};

} // namespace

TEST_F(RecycOeffnerTest, MaterialMitSollwerten)
{
    CVersuch* p =
        Starte("[SDM-0001-0001]", "[VA_RCZUS|Beton@Ziegel@Asphalt@@@@@@@@@Leichtstoffe@|@@5_LE@@@@@@@@@5_LE@]");
    p->SetFeldDirekt(15, "1|2|alt@|alt@|10@20@@@@@@@@@@@|3|4");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, 561u));
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "stoffliche Zusammensetzung   Prüf-Nr.: P-1");

    // the names and targets come from the material, the masses from the test
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CZusammRecycDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(1038), "Beton");
        EXPECT_EQ(dlg.GetDlgItemText(1049), "Leichtstoffe");
        EXPECT_EQ(dlg.GetDlgItemText(1130), "5_LE");
        EXPECT_EQ(dlg.GetDlgItemText(1009), "10.0");
        EXPECT_EQ(dlg.GetDlgItemText(1011), "20.0");
        for (auto [nID, text] : {std::pair{1009, "2700"}, {1011, ""}, {1012, "300"}, {1034, "15"}})
            dlg.SetDlgItemText(nID, text);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_RCZUS");
    const std::string feld15 = "3000.0|100.0|Beton@Ziegel@Asphalt@@@@@@@@@Leichtstoffe@|@@5_LE@@@@@@@@@5_LE@|"
                               "2700.0@@300.0@@@@@@@@@15.0@|90.0@@10.0@@@@@@@@@5.0@|0@0@2@0@0@0@0@0@0@0@0@1@";
    EXPECT_EQ(p->GetFeld(15), feld15);
    EXPECT_EQ(p->GetFeldTeil(10, 25), "Beton\xBF"
                                      "90.0@Ziegel\xBF@Asphalt\xBF"
                                      "10.0@Leichtstoffe\xBF"
                                      "5.0@_*");
    EXPECT_NE(p->GetStatusliste().find("[VA_RCZUS:9"), std::string::npos) << p->GetStatusliste();
    EXPECT_EQ(p->GetFeldTeil(1, 6), "20260421");
    EXPECT_NE(DatenDb().find(feld15), std::string::npos);

    // all targets met: "8", the summary without the mark
    laeufer.Antworte(Massen({{1012, "100"}, {1034, "3"}}));
    Klicke("VA_RCZUS");
    EXPECT_EQ(StrGetFeld(p->GetFeld(15), '|', 6), "0@0@1@0@0@0@0@0@0@0@0@1@");
    EXPECT_EQ(p->GetFeldTeil(10, 25), "Beton\xBF"
                                      "96.4@Ziegel\xBF@Asphalt\xBF"
                                      "3.6@Leichtstoffe\xBF"
                                      "1.1@");
    EXPECT_NE(p->GetStatusliste().find("[VA_RCZUS:8"), std::string::npos) << p->GetStatusliste();

    // emptied and confirmed: nothing judged, status "0"
    laeufer.Antworte(Massen({{1009, ""}, {1012, ""}, {1034, ""}}));
    Klicke("VA_RCZUS");
    EXPECT_EQ(StrGetFeld(p->GetFeld(15), '|', 6), "0@0@0@0@0@0@0@0@0@0@0@0@");
    EXPECT_NE(p->GetStatusliste().find("[VA_RCZUS:0"), std::string::npos) << p->GetStatusliste();

    // the command of the toolbar reaches the same opener
    CBefehlsRegister& r = BefehlsRegister();
    r.AktualisiereZustaende();
    EXPECT_TRUE(r.Action(9202)->isEnabled());
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    EXPECT_TRUE(r.Ausfuehren(9202));
    EXPECT_EQ(laeufer.m_aLaeufe.back().nIDD, 561u);
}

TEST_F(RecycOeffnerTest, MaterialOhneEintraege)
{
    // an entry without names or targets: masses still count, status "1"
    CVersuch* p = Starte("[SDM-0001-0001]", "[VA_RCZUS]");
    laeufer.Antworte(Massen({{1009, "40"}, {1011, "60"}}));
    Klicke("VA_RCZUS");
    EXPECT_EQ(p->GetFeld(15), "100.0|100.0|@@@@@@@@@@@@|@@@@@@@@@@@@|40.0@60.0@@@@@@@@@@@|40.0@60.0@@@@@@@@@@@|"
                              "0@0@0@0@0@0@0@0@0@0@0@0@");
    EXPECT_EQ(p->GetFeldTeil(10, 25), "");
    EXPECT_NE(p->GetStatusliste().find("[VA_RCZUS:1"), std::string::npos) << p->GetStatusliste();
}

TEST_F(RecycOeffnerTest, EingebautesRcMaterial)
{
    CVersuch* p = Starte("[SDM-DBDBDB-RC-0037]", "[VA_RCZUS|][VA_GS_KORNFORM|]");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, 609u));
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "RC-Zusammensetzung   Prüf-Nr.: P-1");

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CZusammRecycDBKGDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(1038), "Altschotter");
        EXPECT_EQ(dlg.GetDlgItemText(1039), "Neuschotter");
        for (auto [nID, text] : {std::pair{1009, "600"}, {1011, "300"}, {1040, "Beton|bruch"}, {1012, "100"}})
            dlg.SetDlgItemText(nID, text);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_RCZUS");
    const std::string feld15 =
        "1000.0|100.0|Altschotter|600.0|60.0|Neuschotter|300.0|30.0|Beton#bruch|100.0|10.0|" + std::string(21, '|');
    EXPECT_EQ(p->GetFeld(15), feld15);
    EXPECT_EQ(p->GetFeldTeil(10, 25), ""); // no summary from this form
    EXPECT_NE(p->GetStatusliste().find("[VA_RCZUS:1"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find(feld15), std::string::npos);

    // reopened: the stored names stand
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CZusammRecycDBKGDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(1040), "Beton#bruch");
        EXPECT_EQ(dlg.GetDlgItemText(1022), "10.0");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_RCZUS");
    EXPECT_EQ(p->GetFeld(15), feld15);
}
