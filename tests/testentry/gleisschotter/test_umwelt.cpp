// Environmental compatibility: field 22 for the statements and typed separators, and the
// dialog offscreen.
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/ZelvoApp.h"
#include "testentry/gleisschotter/UmweltDlg.h"

#include <QComboBox>
#include <gtest/gtest.h>

// Lies takes field 22 and Daten writes it back normalised, so the rows show what survives: the
// statements become 0 or 1, and items 4 and 5 come out empty even when "x|y" was stored.
TEST(UmweltModell, DatenUndStatus)
{
    struct SFall {
        const char* feld22;
        const char *daten, *status;
    };
    // In the last row 5 becomes 1, while -1, "abc" and the missing fourth statement become 0.
    // Status 9 appears with the fourth statement set; the first or the third alone leaves it at 8.
    const SFall kFaelle[] = {
        {"", "0|0|0|0||||", "8"},
        {"1|1|0|1|||7.5|420", "1|1|0|1|||7.5|420", "9"},
        {"0|0|1|0|x|y|8,1", "0|0|1|0|||8,1|", "8"},
        {"5|-1|abc", "1|0|0|0||||", "8"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.feld22);
        CUmweltModell m;
        m.Lies(f.feld22);
        EXPECT_EQ(m.Daten(), f.daten);
        EXPECT_EQ(m.Status(), f.status);
    }
    CUmweltModell m;
    m.Lies("");
    // Set past Lies, so Daten itself has to replace the separators. An unreplaced "7|5" would
    // split into two items and push the conductivity one place on.
    m.m_strPH = "7|5";
    m.m_strLeitfaehigkeit = "4~2$0";
    EXPECT_EQ(m.Daten(), "0|0|0|0|||7#5|4#2#0");
}

TEST_F(NebenpruefungDlgTest, UmweltAufbauUndOk)
{
    CUmweltvertraeglichkeitDlg dlg;
    dlg.m_strPruefNr = "GS-3";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Umweltverträglichkeit    Prüf-Nr.: GS-3");
        for (int nID : {1021, 1022, 1023, 1024}) {
            EXPECT_EQ(dlg.Item<QComboBox>(nID)->count(), 2);
            EXPECT_EQ(dlg.Item<QComboBox>(nID)->currentIndex(), 0);
        }
        // Index 1 in this box alone becomes the fourth statement of the field and turns the status
        // to 9.
        dlg.Item<QComboBox>(1024)->setCurrentIndex(1);
        dlg.SetDlgItemText(1225, "7.5");
        dlg.SetDlgItemText(1226, "420");
        kftest::Bild(dlg, "umwelt");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDaten, "0|0|0|1|||7.5|420");
    EXPECT_EQ(dlg.m_strStatus, "9");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 599u);
}
