// The flakiness dialog offscreen: fixed rows, limit display, status label, and OK taking a
// value typed into the focused edit and confirmed with Enter.
#include "tests/testentry/KornformTestHilfe.h"

#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/kornform/PlattigkeitDlg.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(PlattigkeitDlg, AufbauRechnungUndEnter)
{
    CTestModalLaeufer laeufer;
    CPlattigkeitDlg dlg;
    dlg.m_strAnforderung = "15_LE";
    dlg.m_strDaten = "1000|" + kftest::Liste({"", "", "500", "440"}, 13) + "|" + kftest::Liste({"", "", "60"}, 13) +
                     "|||||";
    dlg.m_strRueckstand80 = "20";
    dlg.m_strDurchgang4 = "30";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Plattigkeitskennzahl");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_FRAKTION + 5 * 3), "31,5/40");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_FRAKTION + 5 * 12 + 2), "2,5");
        EXPECT_FALSE(dlg.Item<QLineEdit>(IDC_PL_FRAKTION)->isReadOnly() == false);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_SOLL), "<= 15");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_VERWORFEN), "50.0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_M1), "940.0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_FI), "6");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_KONTROLLE), "1.0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_FRAKTION + 5 * 2 + 4), "12.0");
        kftest::Bild(dlg, "plattigkeit_547");
        // 200 g more passing in row 3, typed and confirmed with Enter without leaving the edit
        auto* mi = dlg.Item<QLineEdit>(IDC_PL_FRAKTION + 5 * 3 + 3);
        dlg.show();
        mi->setFocus();
        mi->setText("200");
        QTest::keyClick(mi, Qt::Key_Return);
        return CTestModalLaeufer::kWieBeendet;
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strFI, "28");
    EXPECT_EQ(dlg.m_strStatus, "9");
    EXPECT_EQ(dlg.m_strDaten, "1000.0|" + kftest::Liste({"", "", "500.0", "440.0"}, 13) + "|" +
                                  kftest::Liste({"", "", "60.0", "200.0"}, 13) + "|" +
                                  kftest::Liste({"", "", "12.0", "45.5"}, 13) + "|940.0|260.0|28|1.0");
    EXPECT_EQ(dlg.m_strRueckstand80, "20.0");
    EXPECT_EQ(dlg.m_strDurchgang4, "30.0");
}

// Masses that contradict each other, or a stored mass that is no number, are marked in their
// field with the reason; the status label judges nothing.
TEST(PlattigkeitDlg, BeschaedigteUndWidersprechendeMassen)
{
    struct SFall {
        const char* name;
        std::string m0, ri3, mi2;
        int nFeld, nMangel;
        const char* status;
    };
    const int nRi3 = IDC_PL_FRAKTION + 5 * 3 + 1, nMi2 = IDC_PL_FRAKTION + 5 * 2 + 3;
    const SFall kFaelle[] = {
        // FI and the check come from the contradicting masses: not shown, nothing judged
        {"M1 und verworfen ueber M0", "1000", "474", "60", IDC_PL_M0, MANGEL_UEBER_M0, "0"},
        {"M0 keine Zahl", "abc", "440", "60", IDC_PL_M0, MANGEL_KEINE_ZAHL, "0"},
        {"Masse keine Zahl", "1000", "440", "1e400", nMi2, MANGEL_KEINE_ZAHL, "0"},
        {"negative Masse", "1000", "-440", "60", nRi3, MANGEL_NEGATIV, "0"},
        {"stimmig", "1000", "440", "60", 0, 0, "8"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CTestModalLaeufer laeufer;
        CPlattigkeitDlg dlg;
        dlg.m_strAnforderung = "15_LE";
        dlg.m_strDaten = f.m0 + "|" + kftest::Liste({"", "", "500", f.ri3.c_str()}, 13) + "|" +
                         kftest::Liste({"", "", f.mi2.c_str()}, 13) + "|||||";
        dlg.m_strRueckstand80 = "20";
        dlg.m_strDurchgang4 = "30";
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {IDC_PL_M0, nRi3, nMi2}) {
                const int nMangel = nID == f.nFeld ? f.nMangel : 0;
                const QBrush* b = dlg.OnCtlColor(UINT(nID));
                EXPECT_EQ(b && b->color() == QColor(255, 0, 0), nMangel != 0) << nID;
                EXPECT_EQ(dlg.GetDlgItem(nID)->toolTip(), nMangel ? fromAnsi(MangelText(nMangel)) : QString()) << nID;
            }
            EXPECT_EQ(dlg.m_modell.m_nAnforderung, f.nMangel ? 0 : 1);
            // no number computed from a marked value is shown
            EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_FI).empty(), f.nMangel != 0);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_PL_KONTROLLE).empty(), f.nMangel != 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
}

// The masses of the sieve residues, the discarded fractions and M0 come from a balance that
// rounds, and the dialog keeps each to 0.1 g: M1 and the discarded masses (four masses) may
// weigh 0.2 g more than M0 without a contradiction, and the test is judged; 0.3 g and 5 units
// (0.5 g) more are marked on M0, also where the check value shows "-0.0" (M0 of 10 kg), and
// 1 g more where every mass ends in ".0".
TEST(PlattigkeitDlg, RundungDerMassenIstKeinWiderspruch)
{
    struct SFall {
        const char *name, *m0, *ri3;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        {"genau", "100.0", "45.0", false},
        {"0.1 g ueber", "100.0", "45.1", false},
        {"0.2 g ueber", "100.0", "45.2", false},
        {"0.3 g ueber", "100.0", "45.3", true},
        {"5 Einheiten ueber", "100.0", "45.5", true},
        {"0.3 g ueber 10 kg", "10000.0", "9945.3", true},
        // every mass ends in ".0": kept to 0.1 g all the same
        {"alle .0, 1 g ueber", "100.0", "46.0", true},
        {"alle .0, 1 g ueber, getippt ganz", "100", "46", true},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CTestModalLaeufer laeufer;
        CPlattigkeitDlg dlg;
        dlg.m_strAnforderung = "15_LE";
        dlg.m_strDaten = std::string(f.m0) + "|" + kftest::Liste({"", "", "50.0", f.ri3}, 13) + "|" +
                         kftest::Liste({"", "", "6.0"}, 13) + "|||||";
        dlg.m_strRueckstand80 = "2.0";
        dlg.m_strDurchgang4 = "3.0";
        laeufer.Antworte([&](QDialog&) {
            const int nMangel = f.bUeber ? MANGEL_UEBER_M0 : 0;
            const QBrush* b = dlg.OnCtlColor(UINT(IDC_PL_M0));
            EXPECT_EQ(b && b->color() == QColor(255, 0, 0), f.bUeber);
            EXPECT_EQ(dlg.GetDlgItem(IDC_PL_M0)->toolTip(), nMangel ? fromAnsi(MangelText(nMangel)) : QString());
            EXPECT_EQ(dlg.m_modell.m_nAnforderung, f.bUeber ? 0 : 1);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        if (f.bUeber)
            EXPECT_TRUE(dlg.m_strStatus != "8" && dlg.m_strStatus != "9") << dlg.m_strStatus; // not judged
        else
            EXPECT_EQ(dlg.m_strStatus, "8");
    }
}
