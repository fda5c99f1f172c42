// The particle-shape dialogs of a whole sample offscreen: building, ids, captions, pictures,
// OK recalculating first, and the take-over of the ballast sieving. With ZELVO_BILDER set
// to a folder each dialog is saved there as a picture.
#include "tests/testentry/KornformTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "testentry/kornform/KornformDlg.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(KornformDlg, EinfachOhneEintragBehaeltMassen)
{
    CTestModalLaeufer laeufer;
    CKornformSDMEinfachDlg dlg;
    dlg.m_strMaterialText = "{0}{}{}{}{}{[VA_KORNF|20|0]}";
    dlg.m_strDaten = "1||20|12|36";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Kornform");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_SOLL), "<=20");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_ANTEIL_SCHLECHT), "25.0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_SUMME), "48.0");
        EXPECT_TRUE(dlg.Item<QLineEdit>(IDC_KFE_SUMME)->isReadOnly());
        dlg.show();
        EXPECT_TRUE(dlg.GetDlgItem(IDC_KF_NICHT_ERFUELLT)->isVisible());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_KF_ERFUELLT)->isVisible());
        kftest::Bild(dlg, "kornform_530");
        dlg.SetDlgItemText(IDC_KFE_GUT, "108"); // typed, no focus change before OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDaten, "1||20|12.0|108.0|10.0|1");
    EXPECT_EQ(dlg.m_strStatus, "8");
}

TEST(KornformDlg, BKMitAnforderungAusZeile)
{
    CTestModalLaeufer laeufer;
    CVersuch v;
    v.SetFeldTeil(1, 0, "RK-17");
    CKornformDlg dlg;
    dlg.m_pVersuch = &v;
    dlg.m_strAnforderungszeile = std::string(52, ';') + "20_LE_D;";
    dlg.m_strDaten = "0|||||||||||30|70";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Kornform    Prüf-Nr.: RK-17");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFB_SOLL), "<= 20");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFB_ANTEIL_GUT), "70.0");
        dlg.show();
        EXPECT_TRUE(dlg.GetDlgItem(IDC_KF_NICHT_ERFUELLT)->isVisible());
        kftest::Bild(dlg, "kornform_528");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDaten, "0|30.0|20_LE_R|<= 20||||||||30.0|70.0");
    EXPECT_EQ(dlg.m_strStatus, "9");
}

TEST(KornformDlg, GleisschotterPaarUndUebernahme)
{
    CScriptUiScope ui;
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-8");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_GS_KORNFORM|5-30][VA_GS_PLATTIGKEIT|0-35]}");
    {
        CTestModalLaeufer laeufer;
        CKornformGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetWindowText(), "Kornformkennzahl  Prüf-Nr.: GS-8");
            EXPECT_EQ(dlg.GetDlgItemText(1126), "5-30");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED); // no ballast sieving yet
            EXPECT_EQ(dlg.GetDlgItemText(1007), "");
            dlg.SetDlgItemText(1010, "300");
            dlg.SetDlgItemText(1011, "0");
            v.SetFeldTeil(27, 1, "2000");
            v.SetFeldTeil(27, 2, "1000");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED);
            EXPECT_EQ(dlg.GetDlgItemText(1009), "3000.0");
            EXPECT_EQ(dlg.GetDlgItemText(1013), "10.0");
            kftest::Bild(dlg, "kornform_531");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, "2|10.0|5-30|5-30|1|||||||1000.0|2000.0|300.0|0.0||3000.0|300.0|");
        EXPECT_EQ(dlg.m_strStatus, "8");
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, "Es sind noch keine Siebungsdaten vorhanden!");
        EXPECT_EQ(ui->m_aBoxen[0].caption, "Keine Daten vorhanden");
    }
    {
        CTestModalLaeufer laeufer;
        CPlattigkeitGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strDaten = "2||||||||||||||800|";
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetWindowText(), "Plattigkeitskennzahl  Prüf-Nr.: GS-8");
            EXPECT_EQ(dlg.GetDlgItemText(1127), "0-35");
            EXPECT_EQ(dlg.GetDlgItemText(1018), "800.0");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED);
            dlg.SetDlgItemText(1248, "400");
            kftest::Bild(dlg, "plattigkeit_548");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, "2|40.0|0-35|0-35|2|||||||1000.0|2000.0|400.0|800.0||3000.0|1200.0|");
        EXPECT_EQ(dlg.m_strStatus, "9");
    }
}
