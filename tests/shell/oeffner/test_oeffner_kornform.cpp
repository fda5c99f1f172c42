// The openers of flakiness, particle shape and crushed surfaces on a temporary data folder
// with a scripted modal runner: what each writes after OK (field, status, summary items),
// and that Cancel changes nothing.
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
#include "testentry/kornform/BruchDlg.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/PlattigkeitDlg.h"

#include <gtest/gtest.h>

namespace
{

// Calls the view's opener methods directly and compares the record's fields, its status list and,
// in one test, the saved store with fixed texts. Starte puts one record into the document and
// selects it in the view. The script for the modal runner, and the answer for a message box, must
// be queued before the opener is called, because the dialog runs inside that call. Some scripts
// set the dialog's members and return IDOK, which checks only the writing back; others type into
// its controls and press OK, so the dialog's own calculation is checked too.
const char* const kStatusliste = "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:0][VA_PLATT:0][VA_BRUCH:0][VA_GS_KORNFORM:0]"
                                 "[VA_GS_PLATTIGKEIT:0]";

class OeffnerKornformTest : public COeffnerTestBasis
{
protected:
    // One test with the material's side tests (the bracketed entries of group 5).
    CVersuch& Starte(const std::string& nebenpruefungen, const std::string& materialID = "[SDM-0001-0001]")
    {
        CVersuch* p = mvtest::VersuchNr("P-21", kStatusliste, materialID);
        // An old date, so that 20260421 from the fixed clock in this item later proves that the
        // opener stamped the record.
        p->SetFeldTeil(1, 6, "20200101");
        // Groups count from zero, so the braces after the three empty pairs are group 5, where the
        // bracketed entries belong.
        p->SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{" + nebenpruefungen + "}");
        // The document holds the raw pointer and TearDown deletes it; a second Starte without a
        // TearDown between them would leak the first record.
        doc.m_aVersuche = {p};
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        EXPECT_TRUE(view->Create());
        view->GetListe()->SetAuswahl(0, true);
        view->GetListe()->SetFokusZeile(0);
        // The selection is handled through a timer; the opener may only be called once that has
        // run down to 0.
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
        return *p;
    }
    // Searching with the bracket and the colon keeps a key from matching inside a longer one. For
    // VA_PLATT the match plus 8 + 2 characters lands on the digit behind the colon; a key that is
    // not in the list gives "?".
    static std::string Status(const CVersuch& v, const std::string& key)
    {
        const std::string liste = v.GetStatusliste();
        const size_t p = liste.find("[" + key + ":");
        return p == std::string::npos ? "?" : liste.substr(p + key.size() + 2, 1);
    }
};

} // namespace

TEST_F(OeffnerKornformTest, PlattigkeitSchreibtZusammenfassungJeStatus)
{
    // The last part of the row follows the status: 8 gives 2, 9 gives 1 and a blank stands for 1.
    // Status 7 keeps the result but writes no row, status 0 empties both, and only 9 adds "_*" to
    // the result.
    struct {
        const char *status, *fi, *zeile, *ergebnis;
    } faelle[] = {
        {"8", "12", "Plattigkeitskennzahl [%]:@@12@<= 15@2", "12"},
        {"9", "18", "Plattigkeitskennzahl [%]:@@18@<= 15@1", "18_*"},
        {"1", "12", "Plattigkeitskennzahl [%]:@@12@<= 15@ ", "12"},
        {"7", "12", "", "12"},
        {"0", "", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.status);
        CVersuch& v = Starte("[VA_BRUCH|50_GE][VA_PLATT|15_LE]");
        // Items 11 and 12 must reach the dialog as residue and passing; "alt" in item 0 must be
        // gone afterwards.
        v.SetFeldDirekt(23, "alt|||||||||||9|8");
        // Returns IDOK without pressing the button, so nothing is recalculated and a status can be
        // paired with a value freely, such as 7 with 12.
        laeufer.Antworte([&](QDialog& d) {
            auto& dlg = dynamic_cast<CPlattigkeitDlg&>(d);
            EXPECT_EQ(dlg.m_strAnforderung, "15_LE");
            EXPECT_EQ(dlg.m_strRueckstand80, "9");
            EXPECT_EQ(dlg.m_strDurchgang4, "8");
            EXPECT_EQ(dlg.m_nIconID, 9215u);
            dlg.m_strDaten = "1000.0|@|@|@|500.0|60.0|" + std::string(f.fi) + "|1.0";
            dlg.m_strRueckstand80 = "9.0";
            dlg.m_strDurchgang4 = "8.0";
            dlg.m_strFI = f.fi;
            dlg.m_strStatus = f.status;
            return IDOK;
        });
        view->OeffnePlattigkeit();
        // The dialog's text fills items 0 to 7. Behind it come an empty item, the requirement, the
        // row in item 10 and the two values in items 11 and 12.
        EXPECT_EQ(v.GetFeld(23), "1000.0|@|@|@|500.0|60.0|" + std::string(f.fi) + "|1.0||15_LE|" + f.zeile +
                                     "|9.0|8.0");
        EXPECT_EQ(v.GetFeldTeil(10, 11), f.ergebnis);
        EXPECT_EQ(Status(v, "VA_PLATT"), f.status);
        EXPECT_EQ(v.GetFeldTeil(1, 6), "20260421");
        // The fixture is reset by hand between the cases: the record is deleted and a new app is
        // made. The folder, the runner and the message box script live on.
        TearDown();
        SetUp();
    }
}

TEST_F(OeffnerKornformTest, PlattigkeitDurchDenDialogUndAbbruch)
{
    CVersuch& v = Starte("[VA_PLATT|20_LE]");
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    // Field 23, field 10 and the status list are joined with "#", so one comparison covers all
    // that Cancel must leave alone.
    const std::string vorher = v.GetFeld(23) + "#" + v.GetFeld(10) + "#" + v.GetStatusliste();
    view->OeffnePlattigkeit();
    EXPECT_EQ(v.GetFeld(23) + "#" + v.GetFeld(10) + "#" + v.GetStatusliste(), vorher);

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CPlattigkeitDlg&>(d);
        // Offsets 21 and 23 from the base id. 0 out of 500 gives the index 0, which must not be
        // taken for an empty entry with status 0.
        dlg.SetDlgItemText(IDC_PL_FRAKTION + 5 * 4 + 1, "500");
        dlg.SetDlgItemText(IDC_PL_FRAKTION + 5 * 4 + 3, "0");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    view->OeffnePlattigkeit();
    // a sample without flaky grains is a result and meets the requirement
    EXPECT_EQ(Status(v, "VA_PLATT"), "8");
    EXPECT_EQ(v.GetFeldTeil(23, 6), "0");
    EXPECT_EQ(v.GetFeldTeil(23, 10), "Plattigkeitskennzahl [%]:@@0@<= 20@2");
    EXPECT_EQ(v.GetFeldTeil(10, 11), "0");
    std::string db;
    LeseDatei(ordner.Datei("data.db"), db);
    EXPECT_NE(db.find("Plattigkeitskennzahl [%]:@@0@<= 20@2"), std::string::npos);
}

TEST_F(OeffnerKornformTest, EinfacheKornformSchreibtZeileUndErgebnis)
{
    // The limit is inclusive: 20 of 100 is 20.0 and meets 20, while 30.0 fails and gets "_*".
    // Without a limit the row shows "--" and the status is 1. Empty input gives status 0 and
    // clears the old row.
    struct {
        const char *neben, *schlecht, *status, *zeile, *ergebnis;
    } faelle[] = {
        {"[VA_KORNF|20|0]", "20", "8", "Kornform:@@20.0@<=20@2", "20.0"},
        {"[VA_KORNF|20|0]", "30", "9", "Kornform:@@30.0@<=20@1", "30.0_*"},
        {"[VA_KORNF||0]", "30", "1", "Kornform:@@30.0@--@", "30.0"},
        {"[VA_KORNF|20|0]", "", "0", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.status);
        CVersuch& v = Starte(f.neben);
        v.SetFeldTeil(4, 24, "alt");
        laeufer.Antworte([&](QDialog& d) {
            auto& dlg = dynamic_cast<CKornformSDMEinfachDlg&>(d);
            EXPECT_EQ(dlg.m_nIconID, 9214u);
            dlg.SetDlgItemText(IDC_KFE_SCHLECHT, f.schlecht);
            // The second mass fills up to 100, so the typed number equals the percentage: 30 and
            // 70 give 30.0. The empty case is tested first because stoi throws on an empty string.
            dlg.SetDlgItemText(IDC_KFE_GUT, std::string(f.schlecht).empty() ? "" : std::to_string(100 - std::stoi(f.schlecht)));
            return CTestModalLaeufer::Druecke(IDOK)(d);
        });
        view->OeffneKornform();
        EXPECT_EQ(Status(v, "VA_KORNF"), f.status);
        EXPECT_EQ(v.GetFeldTeil(4, 24), f.zeile);
        EXPECT_EQ(v.GetFeldTeil(10, 10), f.ergebnis);
        EXPECT_TRUE(ui->m_aBoxen.empty());
        TearDown();
        SetUp();
    }
}

TEST_F(OeffnerKornformTest, KornformOhneEintragFragtZuerst)
{
    CVersuch& v = Starte("[VA_PLATT|20_LE]");
    // The stored 25.0 fits the masses: 12.5 / (12.5 + 37.5) = 25 %.
    v.SetFeldDirekt(12, "1||--|12.5|37.5|25.0|-1");
    // The entry list has no VA_KORNF, so nothing selects a form and the user is asked; yes leads
    // to the simple dialog.
    ui->m_aAntworten.push_back(IDYES);
    laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
    view->OeffneKornform();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Einfachen Kornform Dialog testen (sonst Standard Dialog) ?\n");
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_EQ(laeufer.m_aLaeufe[0].nIDD, CKornformSDMEinfachDlg::IDD);
    // the stored masses survive opening and confirming without a limit
    EXPECT_EQ(v.GetFeld(12), "1||--|12.5|37.5|25.0|-1");
    EXPECT_EQ(v.GetFeldTeil(4, 24), "Kornform:@@25.0@--@");
}

TEST_F(OeffnerKornformTest, KornformGSJeMaterial)
{
    // a built-in crushed mixture: the shape line in field 4 item 2
    CVersuch& bk = Starte("[VA_GS_KORNFORM|x]", "[SDM-DBDBDB-RK-0101]");
    // Counted from zero, the material ID is item 8 and the limit 20_LT_D lands in item 52 (8 + 1 +
    // 43).
    bk.SetFeldDirekt(5, "SDM;;RK;;;;;;[SDM-DBDBDB-RK-0101];" + std::string(43, ';') + "20_LT_D;");
    laeufer.Antworte([](QDialog& d) {
        EXPECT_EQ(dynamic_cast<CDlgFenster&>(d).GetWindowText(), "Kornform    Prüf-Nr.: P-21");
        dynamic_cast<CDlgFenster&>(d).SetDlgItemText(IDC_KFB_SCHLECHT, "15");
        dynamic_cast<CDlgFenster&>(d).SetDlgItemText(IDC_KFB_GUT, "85");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    view->OeffneKornformGS();
    // This form fills field 12 differently from the simple one: the result 15.0 is item 1 and the
    // two masses are items 11 and 12.
    EXPECT_EQ(bk.GetFeld(12), "0|15.0|20_LT_R|< 20||||||||15.0|85.0");
    EXPECT_EQ(bk.GetFeldTeil(4, 2), "Kornform:@@15.0@< 20@2");
    EXPECT_EQ(Status(bk, "VA_GS_KORNFORM"), "8");
    TearDown();
    SetUp();

    // any other material opens nothing
    const size_t nLaeufe = laeufer.m_aLaeufe.size();
    // The runner keeps its list of runs across TearDown, so the count is compared with the earlier
    // one and not with 0.
    Starte("[VA_GS_KORNFORM|x]");
    view->OeffneKornformGS();
    EXPECT_EQ(laeufer.m_aLaeufe.size(), nLaeufe);
}

TEST_F(OeffnerKornformTest, KornformJeFraktionSchreibtZeilen)
{
    // The 1 behind the limit selects the dialog by fraction, where the simple form has a 0; the
    // fractions are joined by an underscore.
    CVersuch& v = Starte("[VA_KORNF|20|1|4-8_8-16]");
    v.SetFeldTeil(3, 2, "4;5.6;8;11.2;16");
    v.SetFeldTeil(3, 8, "100;50;200;80;300");
    // Only two fractions exist, so this third row is a leftover that OK must clear.
    v.SetFeldTeil(4, 11, "alt");
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CKornformSDMDlg&>(d);
        EXPECT_EQ(dlg.m_nIconID, 9214u);
        dlg.SetDlgItemText(CKornformSDMDlg::Id(0, CKornformSDMDlg::SCHLECHT), "20");
        dlg.SetDlgItemText(CKornformSDMDlg::Id(0, CKornformSDMDlg::GUT), "80");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    view->OeffneKornform();
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    EXPECT_TRUE(ui->m_aBoxen.empty());
    EXPECT_EQ(Status(v, "VA_KORNF"), "8");
    EXPECT_EQ(v.GetFeldTeil(4, 9), "Kornform für [mm]:@4-8@20.0@20@2");
    EXPECT_EQ(v.GetFeldTeil(4, 10), "");
    EXPECT_EQ(v.GetFeldTeil(4, 11), "");
    // Only fraction 4-8 was filled in, so the overall index equals its 20.0.
    EXPECT_EQ(v.GetFeldTeil(4, 24), "Kornformkennzahl:@@20.0@20@2");
    EXPECT_EQ(v.GetFeldTeil(10, 10), "20.0");
}

TEST_F(OeffnerKornformTest, BruchflaechigkeitNurStatusNachOk)
{
    CVersuch& v = Starte("[VA_BRUCH|50_GE|5_LE||4/8||||]");
    // Writing item 19 pads field 20 with 19 separators; Cancel must leave exactly this text.
    v.SetFeldTeil(20, 19, "0");
    laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
    view->OeffneBruchflaechigkeit();
    EXPECT_EQ(v.GetFeld(20), std::string(19, '|') + "0");
    EXPECT_EQ(Status(v, "VA_BRUCH"), "0");

    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CGeo_b_BruchflaechigkeitDlg&>(d);
        // The four masses add up to 1000, so each share is a tenth of its mass: 67.4, 20.4, 7.6
        // and 4.6 %.
        dlg.SetDlgItemText(CGeo_b_BruchflaechigkeitDlg::IdMtc(0), "674");
        dlg.SetDlgItemText(CGeo_b_BruchflaechigkeitDlg::IdMpc(0), "204");
        dlg.SetDlgItemText(CGeo_b_BruchflaechigkeitDlg::IdMop(0), "76");
        dlg.SetDlgItemText(CGeo_b_BruchflaechigkeitDlg::IdMtr(0), "46");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    view->OeffneBruchflaechigkeit();
    EXPECT_EQ(Status(v, "VA_BRUCH"), "8");
    // The 87 is the sum of the rounded 67 and 20; the unrounded 87.8 would give 88. The limits
    // 50_GE and 5_LE are both met.
    EXPECT_EQ(v.GetFeldTeil(10, 13), "87@5@67@20@8");
    EXPECT_EQ(v.GetFeldTeil(20, 33), "67");
    EXPECT_EQ(v.GetFeldTeil(1, 6), "20260421");
}

// A limit that gives no verdict ("= 10") leaves no row of an earlier verdict on page A.
TEST_F(OeffnerKornformTest, KornformJeFraktionOhneUrteilLoeschtAlteZeilen)
{
    CVersuch& v = Starte("[VA_KORNF|10_EQ|1|4-8_8-16]");
    v.SetFeldTeil(3, 2, "4;5.6;8;11.2;16");
    v.SetFeldTeil(3, 8, "100;50;200;80;300");
    // Rows of an earlier verdict, for the fraction and for the overall index.
    v.SetFeldTeil(4, 9, "Kornform für [mm]:@4-8@5.0@10@2");
    v.SetFeldTeil(4, 24, "Kornformkennzahl:@@5.0@10@2");
    laeufer.Antworte([](QDialog& d) {
        auto& dlg = dynamic_cast<CKornformSDMDlg&>(d);
        dlg.SetDlgItemText(CKornformSDMDlg::Id(0, CKornformSDMDlg::SCHLECHT), "20");
        dlg.SetDlgItemText(CKornformSDMDlg::Id(0, CKornformSDMDlg::GUT), "80");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    view->OeffneKornform();
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    // The value 20.0 exists, so the status is 1 and not 0. Unlike the simple form without a limit,
    // no row with "--" is written.
    EXPECT_EQ(Status(v, "VA_KORNF"), "1");
    EXPECT_EQ(v.GetFeldTeil(4, 9), "");
    EXPECT_EQ(v.GetFeldTeil(4, 24), "");
}
