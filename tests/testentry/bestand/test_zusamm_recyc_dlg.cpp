// The two composition dialogs offscreen: building, ids, caption, enabling, the recalculation
// on leaving a mass and on OK, and the picture (ZELVO_BILDER).
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "controls/AnforderungEdit.h"
#include "controls/Label.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "testentry/bestand/ZusammRecycDlg.h"

#include <QFontInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// The status of a row's dot; -2 when the control is no label.
int Punkt(const CDlgFenster& dlg, int nID)
{
    // The cast gives null for a missing control as well as for one of another type, so a wrong id
    // fails the comparison with -2 instead of crashing the test.
    auto* p = dynamic_cast<CLabel*>(dlg.GetDlgItem(nID));
    return p ? p->GetStatus() : -2;
}
} // namespace

TEST_F(NebenpruefungDlgTest, ZusammRecycAufbauUndOk)
{
    CZusammRecycDlg dlg;
    dlg.m_strPruefNr = "RC-7";
    // Names and targets are parallel lists of twelve items split by '@'. Asphalt is item 2 with
    // the target 10_LE, glass item 4 with 5_LE, and the floating material item 11 with 5_LE.
    dlg.m_strNamen = "Beton, Betonprodukte@Ziegel, Klinker, Steinzeug@Asphalt@Naturstein, Gesteinskörnung@"
                     "Glas@Sonstiges (Holz, Gummi, Kunststoff)@@@@@@Schwimmendes Material@";
    dlg.m_strSollwerte = "@@10_LE@@5_LE@1_LE@@@@@@5_LE@";
    // The four leading items are filler. Item 4, counted from 0, holds the stored values of the
    // twelve rows, here all empty, and OK fills items 4 to 6 with values, shares and verdicts.
    dlg.m_strDaten = "x|y|a@|b@|@@@@@@@@@@@@|||";
    // The checks run inside DoModal, once the controls exist, so the answer has to be registered
    // before that call.
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "stoffliche Zusammensetzung   Prüf-Nr.: RC-7");
        EXPECT_EQ(dlg.GetDlgItemText(1038), "Beton, Betonprodukte");
        EXPECT_EQ(dlg.GetDlgItemText(1049), "Schwimmendes Material");
        for (int nID : {1038, 1049, 1020, 1035, 1030, 1031, 1128, 1139})
            EXPECT_TRUE(dlg.Item<QLineEdit>(nID)->isReadOnly()) << nID;
        for (int nID : {1009, 1011, 1012, 1019, 1032, 1034})
            EXPECT_FALSE(dlg.Item<QLineEdit>(nID)->isReadOnly()) << nID;
        // The target control keeps the stored code as its window text and shows the readable limit
        // separately, so both texts are checked.
        auto* pSoll = dynamic_cast<CSollEdit*>(dlg.GetDlgItem(1130));
        EXPECT_TRUE(pSoll && pSoll->GetWindowText() == "10_LE");
        EXPECT_TRUE(pSoll && pSoll->GetAnzeigeText() == "<= 10");
        for (int nID : {1144, 1006, 1145, 1152, 1153, 1154})
            EXPECT_EQ(Punkt(dlg, nID), 0) << nID; // nothing judged without masses
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));

        // Setting a text does not recalculate. Leaving 1034 does so for all rows at once and also
        // rewrites its own "1,5" as "1.5".
        dlg.SetDlgItemText(1009, "60");
        dlg.SetDlgItemText(1011, "30");
        dlg.SetDlgItemText(1012, "10");
        dlg.SetDlgItemText(1034, "1,5");
        dlg.SendeBefehl(1034, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1020), "60.0");
        EXPECT_EQ(dlg.GetDlgItemText(1022), "10.0");
        EXPECT_EQ(dlg.GetDlgItemText(1023), ""); // no mass: the cell stays empty
        // The total is 60 + 30 + 10. The 1.5 in row 11 is a volume and stays out of it, and its
        // result of 15.0 stays out of the 100.0 in 1031.
        EXPECT_EQ(dlg.GetDlgItemText(1030), "100.0");
        EXPECT_EQ(dlg.GetDlgItemText(1031), "100.0");
        EXPECT_EQ(dlg.GetDlgItemText(1034), "1.5");
        EXPECT_EQ(dlg.GetDlgItemText(1035), "15.0");
        EXPECT_EQ(Punkt(dlg, 1145), 1); // 10.0 <= 10
        // An empty share still counts as 0 against a limit once there are masses, so glass meets
        // its 5_LE although its cell shows nothing.
        EXPECT_EQ(Punkt(dlg, 1147), 1); // no glass found
        EXPECT_EQ(Punkt(dlg, 1144), 0); // no target
        EXPECT_EQ(Punkt(dlg, 1154), 2); // 15.0 > 5
        kftest::Bild(dlg, "zusamm_recyc");
        // No focus message follows, so OK itself must recalculate: 0.3 turns the result from 15.0
        // into 3.0 and the verdict of row 11 from 2 into 1. Otherwise the status "8" below could
        // not come out.
        dlg.SetDlgItemText(1034, "0.3"); // confirmed only with OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 561u);
    EXPECT_EQ(dlg.m_strStatus, "8");
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 4), "60.0@30.0@10.0@@@@@@@@@0.3@");
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 5), "60.0@30.0@10.0@@@@@@@@@3.0@");
    // One verdict per row: 0 without a target, 1 for the met limits in items 2, 4, 5 and 11. Items
    // 4 and 5 have no mass and still count as met.
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 6), "0@0@1@0@1@1@0@0@0@0@0@1@");
    // The literal is split because a hex escape swallows every hex digit after it, so "\xBF60"
    // would be read as one number. The 26 characters are 20 for the name, one separator and five
    // for "60.0@".
    EXPECT_EQ(dlg.m_strErgebnis.substr(0, 26), "Beton, Betonprodukte\xBF"
                                               "60.0@");
}

TEST_F(NebenpruefungDlgTest, ZusammRecycOhneBearbeitung)
{
    // Without the right to edit, OK is disabled. Leaving with Cancel must also leave the status
    // empty, as no result was confirmed.
    app.m_bBearbeitbar = 0;
    CZusammRecycDlg dlg;
    laeufer.Antworte([&](QDialog&) {
        EXPECT_FALSE(dlg.IsDlgItemEnabled(IDOK));
        return CTestModalLaeufer::Druecke(IDCANCEL)(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strStatus, "");
}

TEST_F(NebenpruefungDlgTest, ZusammRecycDBKGAufbauUndOk)
{
    CZusammRecycDBKGDlg dlg;
    // With no stored data this flag fills the first two names and leaves the third empty.
    dlg.m_bSchotter = 1;
    dlg.m_strPruefNr = "BK-1";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "RC-Zusammensetzung   Prüf-Nr.: BK-1");
        EXPECT_EQ(dlg.GetDlgItemText(1038), "Altschotter");
        EXPECT_EQ(dlg.GetDlgItemText(1039), "Neuschotter");
        EXPECT_EQ(dlg.GetDlgItemText(1040), "");
        for (int r = 0; r < 10; ++r) {
            auto* pName = dlg.Item<QLineEdit>(1038 + r);
            EXPECT_TRUE(pName && !pName->isReadOnly()) << r;
            // QFontInfo describes the font Qt really found, whereas QFont would merely repeat what
            // was requested.
            EXPECT_TRUE(pName && QFontInfo(pName->font()).fixedPitch()) << r;
            // The mass ids have a gap: row 0 is 1009, row 1 is 1011 and row 9 is 1019. The check
            // for 1010 below confirms that no control has that id.
            EXPECT_FALSE(dlg.Item<QLineEdit>(r == 0 ? 1009 : 1010 + r)->isReadOnly());
            EXPECT_TRUE(dlg.Item<QLineEdit>(1020 + r)->isReadOnly());
        }
        EXPECT_EQ(dlg.GetDlgItem(1010), nullptr);
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));
        dlg.SetDlgItemText(1009, "600");
        dlg.SetDlgItemText(1011, "300");
        dlg.SendeBefehl(1011, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1020), "66.7");
        EXPECT_EQ(dlg.GetDlgItemText(1021), "33.3");
        EXPECT_EQ(dlg.GetDlgItemText(1030), "900.0");
        EXPECT_EQ(dlg.GetDlgItemText(1031), "100.0");
        // The bar separates the items of the stored string, so the typed one has to come back as
        // '#' or it would shift the items behind it.
        dlg.SetDlgItemText(1040, "Ziegel|splitt");
        kftest::Bild(dlg, "zusamm_recyc_dbkg");
        dlg.SetDlgItemText(1012, "100"); // confirmed only with OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 609u);
    EXPECT_EQ(dlg.m_strStatus, "1");
    // Two totals come first, then name, mass and share for each of ten rows. The late 100 raises
    // the total from 900 to 1000, so the shares become 60, 30 and 10, and the seven unused rows
    // leave three bars each.
    EXPECT_EQ(dlg.m_strDaten, "1000.0|100.0|Altschotter|600.0|60.0|Neuschotter|300.0|30.0|Ziegel#splitt|100.0|10.0|" +
                                  std::string(7 * 3, '|'));
}

// A stored mass that is no number stays as stored, and it or a negative mass (or volume) is
// marked with the reason; no row gets a share and nothing is judged (status "0").
TEST_F(NebenpruefungDlgTest, ZusammRecycBeschaedigteMassen)
{
    struct SFall {
        const char *name, *masse1, *volumen;
        int nFeld, nMangel;
        const char *status, *gespeichert, *anteil0;
    };
    // 1e400 looks like a number but exceeds the range of a double. A negative volume is not part
    // of the mass total, so row 0 keeps its share of 98 / (98 + 2) = 98.0 while the verdicts are
    // still withheld.
    const SFall kFaelle[] = {
        {"stimmig", "2", "0.4", 0, 0, "8", "2.0", "98.0"},
        {"Masse keine Zahl", "1e400", "0.4", 1011, MANGEL_KEINE_ZAHL, "0", "1e400", ""},
        {"Masse negativ", "-3", "0.4", 1011, MANGEL_NEGATIV, "0", "-3.0", ""},
        {"Volumen negativ", "2", "-5", CZusammRecycDlg::IdMasse(11), MANGEL_WERT_NEGATIV, "0", "2.0", "98.0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CZusammRecycDlg dlg;
        dlg.m_strNamen = "Beton@Ziegel@@@@@@@@@@Schwimmendes Material@";
        dlg.m_strSollwerte = "@10_LE@@@@@@@@@@5_LE@";
        // The ten separators close row 1 and the empty rows 2 to 10, which puts the volume into
        // item 11.
        dlg.m_strDaten = std::string("x|y|a@|b@|98@") + f.masse1 + "@@@@@@@@@@" + f.volumen + "@|||";
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {1009, 1011, CZusammRecycDlg::IdMasse(11)})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        EXPECT_EQ(StrGetFeld(StrGetFeld(dlg.m_strDaten, '|', 4), '@', 1), f.gespeichert);
        EXPECT_EQ(StrGetFeld(StrGetFeld(dlg.m_strDaten, '|', 5), '@', 0), f.anteil0);
        if (f.nMangel) {
            // With the negative volume, row 1 has a share of 2.0 that would meet 10_LE, yet its
            // verdict is 0 too.
            EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 6), "0@0@0@0@0@0@0@0@0@0@0@0@");
        }
    }
}

// The crushed-mixture form: a mass that is no number stays as stored and leaves every row
// without a share (status "0").
TEST_F(NebenpruefungDlgTest, ZusammRecycDBKGBeschaedigteMasse)
{
    CZusammRecycDBKGDlg dlg;
    // Two empty totals come first, then name, mass and share per row.
    dlg.m_strDaten = "||A|60||B|1e400|";
    laeufer.Antworte([&](QDialog&) {
        kftest::PruefeMarke(dlg, CZusammRecycDBKGDlg::IdMasse(0), 0);
        kftest::PruefeMarke(dlg, CZusammRecycDBKGDlg::IdMasse(1), MANGEL_KEINE_ZAHL);
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "0");
    // These 19 characters cover the totals and the first two rows. The intact 60 is reformatted to
    // 60.0, but its share and both totals stay empty.
    EXPECT_EQ(dlg.m_strDaten.substr(0, 19), "||A|60.0||B|1e400||");
}
