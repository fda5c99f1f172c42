// The particle-shape dialog per size fraction offscreen on a record with a sieving: ids of
// the 15 rows and the sum row, enabling, pictures and OK. With ZELVO_BILDER set the dialog
// is saved as a picture.
#include "tests/testentry/KornformTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "records/Versuch.h"
#include "testentry/kornform/KornformSDMDlg.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <set>

TEST(KornformSDMDlg, ZeilenIdsUndOk)
{
    std::set<int> ids;
    // Id returns 0 for a cell without a control, so those are skipped; row 15 is the sum row. An
    // id used twice would send two cells to the same control.
    for (int i = 0; i <= 15; ++i)
        for (int s = 0; s < CKornformSDMDlg::ANZ_SPALTEN; ++s)
            if (int nID = CKornformSDMDlg::Id(i, CKornformSDMDlg::Spalte(s))) {
                EXPECT_TRUE(ids.insert(nID).second) << nID;
            }
    // Written as plain numbers, since comparing Id with itself could not show a shifted id.
    EXPECT_EQ(CKornformSDMDlg::Id(2, CKornformSDMDlg::RUECKSTAND), 1214);
    EXPECT_EQ(CKornformSDMDlg::Id(14, CKornformSDMDlg::MINDEST), 1241);
    EXPECT_EQ(CKornformSDMDlg::Id(14, CKornformSDMDlg::SCHLECHT), 1181);
    EXPECT_EQ(CKornformSDMDlg::Id(5, CKornformSDMDlg::GUT), 1101);
    EXPECT_EQ(CKornformSDMDlg::Id(2, CKornformSDMDlg::NICHT), 1107);

    CVersuch v;
    // Sieve sizes and residues pair up by position. A fraction takes its lower sieve but not its
    // upper: 4-8 gets 100 + 50 = 150, 8-16 gets 200 + 80 = 280, and the 300 on sieve 16 belongs to
    // neither.
    v.SetFeldTeil(3, 2, "4;5.6;8;11.2;16");
    v.SetFeldTeil(3, 8, "100;50;200;80;300");
    CTestModalLaeufer laeufer;
    CKornformSDMDlg dlg(&v);
    dlg.m_strMaterialText = "{0}{}{}{}{}{[VA_KORNF|20|1|4-8_8-16]}";
    dlg.m_strDaten = "2||20||4-8_8-16|20|80|||2 kg@1 kg@";
    // Runs inside DoModal, so these checks see the loaded dialog and those after DoModal see what
    // OK stored.
    laeufer.Antworte([&](QDialog&) {
        using D = CKornformSDMDlg;
        EXPECT_EQ(dlg.GetWindowText(), "Kornform");
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(1, D::FRAKTION)), "8-16");
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(0, D::RUECKSTAND)), "150.0");
        // 150 / 430 = 34.9 %: the total includes 8-16 although that row has no masses yet.
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(0, D::VI)), "34.9");
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(15, D::RUECKSTAND)), "430.0");
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(1, D::SOLL)), "<= 20");
        EXPECT_EQ(dlg.GetDlgItemText(D::Id(2, D::SOLL)), "");
        // Only 4-8 has masses, and SI is divided by the share of such rows, so it stays 20.0.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KS_SI), "20.0");
        EXPECT_TRUE(dlg.IsDlgItemEnabled(D::Id(1, D::SCHLECHT)));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(D::Id(2, D::SCHLECHT)));
        EXPECT_FALSE(dlg.IsDlgItemEnabled(D::Id(15, D::GUT)));
        // Qt reports a child as visible only once its window is shown, so this must precede the
        // checks of the pictures.
        dlg.show();
        EXPECT_TRUE(dlg.GetDlgItem(D::Id(0, D::ERFUELLT))->isVisible());
        EXPECT_FALSE(dlg.GetDlgItem(D::Id(1, D::ERFUELLT))->isVisible());
        dlg.SetDlgItemText(D::Id(1, D::SCHLECHT), "70"); // typed, confirmed with OK at once
        dlg.SetDlgItemText(D::Id(1, D::GUT), "30");
        kftest::Bild(dlg, "kornform_529");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // SI = (20 * 150/430 + 70 * 280/430) / (430/430) = 52.6
    EXPECT_EQ(dlg.m_strDaten, "2||20||4-8_8-16|20.0_70.0|80.0_30.0|20.0_70.0|1_0|2 kg@1 kg@||||52.6|0");
    // SI 52.6 exceeds the limit of 20, although 4-8 alone meets it.
    EXPECT_EQ(dlg.m_strStatus, "9");
}
