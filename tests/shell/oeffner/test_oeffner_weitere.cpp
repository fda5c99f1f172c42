// The openers of the smaller side tests through the scripted modal runner: what each hands
// in, what it writes back after OK (items, result, status, report rows, all saved) and that
// Cancel changes nothing.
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
#include "testentry/bestand/SandEqDlg.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gleisschotter/ReinheitDlg.h"

#include <gtest/gtest.h>

namespace
{

// Each test starts one CVersuch with a status list and a material's side tests, queues an answer
// on the modal runner, then opens the dialog by its key through Klicke. Queued answers come first
// because the click runs the dialog to its end. Where PruefeAbbruch is used it has to be the first
// click, as it expects exactly one recorded run and no data.db yet. The OK run then shows its
// effects in three places: the '|'-separated field of the record, the digit after the key in the
// status list, and the saved text returned by DatenDb.
class WeitereOeffnerTest : public COeffnerTestBasis
{
protected:
    // A test whose material lists these side tests (items in square brackets).
    CVersuch* Starte(const std::string& statusliste, const std::string& nebenpruefungen, bool bSchotter = false)
    {
        // The flag changes only the material key; the tests whose keys begin with VA_GS_ pass
        // true.
        return StarteVersuch(statusliste, nebenpruefungen, bSchotter ? "[SDM-DBDBDB-GS-0001]" : "[SDM-0001-0001]");
    }
    // Cancel runs the key's dialog once and changes and saves nothing.
    void PruefeAbbruch(CVersuch* p, const std::string& key, UINT nIDD, int nFeld)
    {
        const std::string vorher = p->GetFeld(nFeld);
        const std::string status = p->GetStatusliste();
        laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
        Klicke(key);
        // A fatal check, since the next lines index the first run. ASSERT leaves only this helper,
        // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
        EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, nIDD);
        EXPECT_EQ(p->GetFeld(nFeld), vorher);
        EXPECT_EQ(p->GetStatusliste(), status);
        // Holds only while nothing has been saved in this test, so an OK run must not come before
        // this call.
        EXPECT_FALSE(DateiExistiert(ordner.Datei("data.db")));
    }
};

} // namespace

TEST_F(WeitereOeffnerTest, Wassergehalt)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_WASSERG:0]", "[VA_WASSERG|6_LE]");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_WASSERG", 556u, 17));
    // Index 0 is still the cancelled run; later clicks do not change which entry is looked at.
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Wassergehalt   Prüf-Nr.: P-1");

    // a new test gets the material's limit
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CWassergehaltDlg&>(d);
        // The material's "6_LE" is shown as an upper limit.
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 6");
        dlg.SetDlgItemText(1261, "108");
        dlg.SetDlgItemText(1262, "100");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_WASSERG");
    // (108 - 100) / 100 = 8.0 %, above the limit of 6: the report row ends in @1 and the status
    // becomes 9. The 5.0 % further down meets the limit and gives @2 and 8.
    EXPECT_EQ(p->GetFeld(17), "8.0|6_LE||Wassergehalt [%]:@@8.0@<= 6@1|108.0|100.0");
    // The summary item in field 10 carries "_*" when the limit is missed; the plain "5.0" below
    // shows the mark is dropped again.
    EXPECT_EQ(p->GetFeldTeil(10, 14), "8.0_*");
    EXPECT_NE(p->GetStatusliste().find("[VA_WASSERG:9"), std::string::npos) << p->GetStatusliste();
    // the report row is in the saved file, not only in memory
    p->SetFeldTeil(17, 3, "");
    EXPECT_NE(DatenDb().find("8.0|6_LE||Wassergehalt [%]:@@8.0@<= 6@1|108.0|100.0"), std::string::npos);

    // a stored test with only the content reopens with the same content
    p->SetFeldDirekt(17, "5.0|6_LE|keep|x||");
    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    Klicke("VA_WASSERG");
    // With no masses stored, the dialog supplies a pair that reproduces the content: (105 - 100) /
    // 100 = 5.0 %. Item 2 ("keep") survives, while the old report row in item 3 is rebuilt.
    EXPECT_EQ(p->GetFeld(17), "5.0|6_LE|keep|Wassergehalt [%]:@@5.0@<= 6@2|105.0|100.0");
    EXPECT_EQ(p->GetFeldTeil(10, 14), "5.0");
    EXPECT_NE(p->GetStatusliste().find("[VA_WASSERG:8"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Sandaequivalent)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_SANDEQ:0]", "[VA_SANDEQ|_GE|60|80|12.3.2025]");
    // Set before the cancel check, so that check also proves existing readings are not reformatted
    // to "10.0" by merely opening the dialog.
    p->SetFeldDirekt(31, "10|7.2");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_SANDEQ", 569u, 31));

    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    Klicke("VA_SANDEQ");
    // 7.2 / 10 gives 72 %. It appears in item 2 for the single pair and again in item 8 as the
    // result, and 72 >= 60 yields "Ja" and status 8.
    EXPECT_EQ(p->GetFeld(31), "10.0|7.2|72||||||72|>= 60|80|Ja");
    EXPECT_NE(p->GetStatusliste().find("[VA_SANDEQ:8"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("10.0|7.2|72||||||72|>= 60|80|Ja"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Fliesskoeffizient)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_FLIESSK:0]", "[VA_FLIESSK|35_LE]");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_FLIESSK", 518u, 13));
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Fließkoeffizient   Prüf-Nr.: P-1");

    // a new test: the material's limit, no reference time
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CFliesskoefizientDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 35");
        EXPECT_EQ(dlg.GetDlgItemText(1039), "");
        // Only the first element names std::pair; it fixes the element type for the braced ones
        // after it, so keep it typed when reordering.
        for (auto [nID, text] : {std::pair{1037, "30"}, {1007, "31"}, {1008, "32"}, {1039, "30"}, {1038, "2.6"}})
            dlg.SetDlgItemText(nID, text);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_FLIESSK");
    // The times 30, 31 and 32 average 31, which the reference time 30 turns into 33; with the
    // reference time 32 used further down the result stays 31. 33 <= 35 gives @2 and status 8.
    const std::string erwartet =
        "30.0|31.0|32.0|||33|35_LE||Fließkoeffizient [s]:@@33@<= 35@2|2.60|Rohdichte Fließk. [Mg/m³]:@@2.60@@0|30";
    EXPECT_EQ(p->GetFeld(13), erwartet);
    EXPECT_EQ(p->GetFeldTeil(10, 12), "33");
    EXPECT_NE(p->GetStatusliste().find("[VA_FLIESSK:8"), std::string::npos) << p->GetStatusliste();
    // the report rows are in the saved file, not only in memory
    EXPECT_NE(DatenDb().find(erwartet), std::string::npos);

    // a stored test without item 11 opens with the reference time 32
    p->SetFeldDirekt(13, "30|31|32|||||x|old|2.6");
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CFliesskoefizientDlg&>(d);
        EXPECT_EQ(dlg.GetDlgItemText(1039), "32");
        // The stored test's own empty limit stands; the material's 35 is not filled in again.
        // Without a limit the row gets no verdict and the status is 1, not 8 or 9.
        EXPECT_EQ(dlg.GetDlgItemText(1126), "");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_FLIESSK");
    EXPECT_EQ(p->GetFeld(13), "30.0|31.0|32.0|||31||x|Fließkoeffizient [s]:@@31@@ |2.60|Rohdichte Fließk. [Mg/m³]:@@2.60@@0|32");
    EXPECT_NE(p->GetStatusliste().find("[VA_FLIESSK:1"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Organ)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_ORGAN:0]", "[VA_ORGAN]");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_ORGAN", 606u, 19));

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = static_cast<CqxDialog&>(d);
        // '|' separates the items of a field, so a typed one must be stored as '#'; otherwise
        // every later item would shift by one.
        dlg.SetDlgItemText(1658, "gelb|grün");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_ORGAN");
    EXPECT_EQ(p->GetFeld(19), "gelb#grün|0|Farbe: gelb#grün; heller als Farbbezugslösung|Frei von organischen "
                              "Stoffen/nur unbedenkliche Mengen.|1");
    EXPECT_EQ(p->GetFeldTeil(10, 15), "gelb#grün");
    EXPECT_NE(p->GetStatusliste().find("[VA_ORGAN:1"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("Farbe: gelb#grün"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Rohdichte)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_ROHDI:0]", "[VA_ROHDI]");
    // The readings sit in items 23 to 27; items 20 and 21 are left empty for the dialog to fill.
    p->SetFeldDirekt(26, "|||||||||||||||||||||||20|1000|1620|1000|990");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_ROHDI", 567u, 26));

    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    Klicke("VA_ROHDI");
    // Item 20 is the water density at 20 °C, item 21 the result: 990 / (1000 - (1620 - 1000)) *
    // 0.998 = 2.600.
    EXPECT_EQ(p->GetFeld(26), "||||||||||||||||||||0.998|2.600||20.0|1000.0|1620.0|1000.0|990.0");
    EXPECT_NE(p->GetStatusliste().find("[VA_ROHDI:1"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("0.998|2.600||20.0"), std::string::npos);
}

// A material calling for the armourstone sheets too: item 20 holds the size sheet's stone
// verdicts, so the density dialog leaves it and writes only its other items.
TEST_F(WeitereOeffnerTest, RohdichteNebenWasserbausteinen)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_ROHDI:0][VA_WBS:1]", "[VA_ROHDI][VA_WBS]");
    const std::string kopf = "1" + std::string(20, '|') + "Steine@1@2|"; // items 0-20
    // "22" and "28" equal their own item numbers, so a shifted or overwritten item shows at once.
    p->SetFeldDirekt(26, kopf + "|22|20|1000|1620|1000|990|28");
    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    Klicke("VA_ROHDI");
    // The density is still 2.600 although the 0.998 behind it is not stored here, because item 20
    // is taken.
    EXPECT_EQ(p->GetFeld(26), kopf + "2.600|22|20.0|1000.0|1620.0|1000.0|990.0|28");
    EXPECT_NE(p->GetStatusliste().find("[VA_ROHDI:1"), std::string::npos) << p->GetStatusliste();
    // Searched with its closing bracket, so the other sheet's status must be exactly as it was.
    EXPECT_NE(p->GetStatusliste().find("[VA_WBS:1]"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("Steine@1@2|2.600|22|20.0"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Reinheit)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_GS_REINHEIT:0]", "[VA_GS_REINHEIT|1.0_LE]", true);
    // The total mass comes from field 18, while the dialog writes its result to field 14.
    p->SetFeldDirekt(18, "||20000|");
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_GS_REINHEIT", 598u, 14));

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CReinheitGSDlg&>(d);
        // Empties the controls 1040 to 1044, leaving just the two masses entered next.
        for (int k = 2; k < 7; ++k)
            dlg.SetDlgItemText(1038 + k, "");
        dlg.SetDlgItemText(1052, "160");
        dlg.SetDlgItemText(1054, "80");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_GS_REINHEIT");
    EXPECT_TRUE(ui->m_aBoxen.empty());
    const std::string feld = p->GetFeld(14);
    // 160 + 80 = 240, and 240 / 20000 = 1.2 %, split into 0.8 and 0.4. 1.2 exceeds the limit of
    // 1.0, hence status 9.
    const std::string kopf =
        "0|240.0|1.2||||||||organische Verunreinigung|160.0|0.8|mergelige Bestandteile|80.0|0.4|";
    EXPECT_EQ(feld.substr(0, kopf.size()), kopf);
    // The tail is checked by length alone: 36 characters after the head.
    EXPECT_EQ(feld.size(), kopf.size() + 12 * 3);
    EXPECT_NE(p->GetStatusliste().find("[VA_GS_REINHEIT:9"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("0|240.0|1.2||||||||organische"), std::string::npos);
}

TEST_F(WeitereOeffnerTest, Umwelt)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_GS_UMWELT:0]", "[VA_GS_UMWELT]", true);
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_GS_UMWELT", 599u, 22));

    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    Klicke("VA_GS_UMWELT");
    // OK without any input still stores a complete field, four zeros and four empty items, and
    // sets status 8.
    EXPECT_EQ(p->GetFeld(22), "0|0|0|0||||");
    EXPECT_NE(p->GetStatusliste().find("[VA_GS_UMWELT:8"), std::string::npos) << p->GetStatusliste();
    // The cancel check found no file, so its existence now shows that this OK saved.
    EXPECT_TRUE(DateiExistiert(ordner.Datei("data.db")));
}

TEST_F(WeitereOeffnerTest, Wasseraufnahme)
{
    CVersuch* p = Starte("[VA_GRUND:1][VA_GS_WASSER:0]", "[VA_GS_WASSER|0,5_LE]", true);
    // Field 17 is the same one the Wassergehalt test uses, with a different layout.
    ASSERT_NO_FATAL_FAILURE(PruefeAbbruch(p, "VA_GS_WASSER", 555u, 17));
    EXPECT_EQ(laeufer.m_aLaeufe[0].titel, "Wasseraufnahme    Prüf-Nr.: P-1");

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = static_cast<CqxDialog&>(d);
        dlg.SetDlgItemText(1057, "1000");
        dlg.SetDlgItemText(1058, "1004.5");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    Klicke("VA_GS_WASSER");
    // (1004.5 - 1000) / 1000 = 0.45 %, within 0.5. The limit is kept as written with its decimal
    // comma and also stored in display form with a point. Position 0 makes this a prefix check.
    EXPECT_EQ(p->GetFeld(17).find("|0,5_LE|<= 0.5||0.45|1|||||@1000.00@1004.50@4.50@0.45@1@|@@@@@0@|"), 0u)
        << p->GetFeld(17);
    EXPECT_NE(p->GetStatusliste().find("[VA_GS_WASSER:8"), std::string::npos) << p->GetStatusliste();
    EXPECT_NE(DatenDb().find("@1000.00@1004.50@4.50@0.45@1@"), std::string::npos);
}
