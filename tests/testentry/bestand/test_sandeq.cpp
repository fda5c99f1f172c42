// The sand equivalent: the model against the worked cases with the whole field 31 compared
// (items 3 and 7 kept), and the dialog offscreen.
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/bestand/SandEqDlg.h"

#include "platform/fenster/DatumEdit.h"
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(SandEqModell, Faelle)
{
    struct SFall {
        const char *name, *material, *h1a, *h2a, *h1b, *h2b;
        const char *status, *daten;
        int nErgebnis;
        bool bAbweichung;
    };
    const SFall kFaelle[] = {
        {"erfuellt, nah an der Eignung", "VA_SANDEQ|_GE|60|80|12.3.2025", "10", "7.2", "", "", "8",
         "10.0|7.2|72|a||||b|72|>= 60|80|Ja", 1, false},
        {"erfuellt, zu weit unter der Eignung", "VA_SANDEQ|_GE|60|90|", "10", "7.2", "", "", "7",
         "10.0|7.2|72|a||||b|72|>= 60|90|Nein", 7, true},
        // the suitability value with a decimal comma: 70 is 15.5 below 85.5
        {"Eignung mit Komma", "VA_SANDEQ|_GE|60|85,5", "10", "7", "", "", "7", "10.0|7.0|70|a||||b|70|>= 60|85,5|Nein",
         7, true},
        {"erfuellt, keine Eignung", "VA_SANDEQ|_GE|60", "10", "7.2", "", "", "7", "10.0|7.2|72|a||||b|72|>= 60||Nein",
         7, true},
        {"nicht erfuellt, zwei Proben", "VA_SANDEQ|_GE|75|80", "10", "7.2", "10,0", "7.5", "9",
         "10.0|7.2|72|a|10.0|7.5|75|b|74|>= 75|80|Nein", 2, false},
        {"Anforderung nicht auswertbar", "VA_SANDEQ", "10", "7.2", "", "", "1", "10.0|7.2|72|a||||b|72| ||", -1,
         false},
        {"h1 0 und leer", "VA_SANDEQ|_GE|60|80", "0", "7.2", "", "5", "1", "0.0|7.2||a||5.0||b||>= 60|80|", -1, false},
        {"keine Zahl", "VA_SANDEQ|_GE|60|80", "abc", "x", "", "", "1", "abc|x||a||||b||>= 60|80|", -1, false},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CSandEqModell m;
        m.LiesMaterial(f.material);
        m.m_strH1[0] = f.h1a;
        m.m_strH2[0] = f.h2a;
        m.m_strH1[1] = f.h1b;
        m.m_strH2[1] = f.h2b;
        m.Berechne();
        EXPECT_EQ(m.m_strStatus, f.status);
        EXPECT_EQ(m.m_nErgebnis, f.nErgebnis);
        EXPECT_EQ(m.m_bAbweichung, f.bAbweichung);
        // items 3 and 7 keep what they held, missing items are added
        EXPECT_EQ(m.Daten("|||a||||b"), f.daten);
    }
}

TEST(SandEqModell, LesenUndDatum)
{
    CSandEqModell m;
    m.LiesMaterial("VA_SANDEQ|_GE|60|80|12.3.2025");
    EXPECT_EQ(m.m_nTag, 12);
    EXPECT_EQ(m.m_nMonat, 3);
    EXPECT_EQ(m.m_nJahr, 2025);
    m.LiesMaterial("VA_SANDEQ|_GE|60|80|");
    EXPECT_EQ(m.m_nJahr, 0);
    m.Lies("10.0|7.2|72|x|9|6");
    EXPECT_EQ(m.m_strH1[1], "9");
    EXPECT_EQ(m.m_strH2[1], "6");
    // a stored field with extra items keeps them
    m.Berechne();
    EXPECT_EQ(m.Daten("10.0|7.2|72|x|9|6||y|||||z|w"), "10.0|7.2|72|x|9.0|6.0|67|y|70|>= 60|80|Ja|z|w");
}

TEST_F(NebenpruefungDlgTest, SandEqAufbauUndOk)
{
    CVersuch v;
    v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_SANDEQ|_GE|60|90|12.3.2025]}");
    v.SetFeldDirekt(31, "10|7.2||keep");
    CDlgSandEq dlg(&v);
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Sandäquivalent");
        EXPECT_EQ(dlg.GetDlgItemText(1565), ">=");
        EXPECT_EQ(dlg.GetDlgItemText(1566), "60");
        EXPECT_EQ(dlg.GetDlgItemText(1567), "90");
        EXPECT_EQ(dlg.GetDlgItemText(1560), "72");
        EXPECT_EQ(dlg.GetDlgItemText(1564), "72");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1560)->isReadOnly());
        EXPECT_FALSE(dlg.IsDlgItemEnabled(1568));
        EXPECT_EQ(dlg.Item<CDatumEdit>(1568)->date(), QDate(2025, 3, 12));
        EXPECT_FALSE(dlg.GetDlgItem(1570)->isHidden());
        EXPECT_EQ(dlg.m_label.GetStatus(), 7);
        kftest::Bild(dlg, "sandaequivalent");
        // a second sample, confirmed only with OK: mean 76 >= 75, close enough now
        dlg.SetDlgItemText(1561, "10");
        dlg.SetDlgItemText(1562, "8");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "8");
    EXPECT_EQ(v.GetFeld(31), "10.0|7.2|72|keep|10.0|8.0|80||76|>= 60|90|Ja");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 569u);
}

// h1 or h2 stored as no number or negative is marked with the reason and gives its sample no
// sand equivalent; h2 above h1 is marked as contradicting it. Either way there is no mean and
// no verdict (status "1", the label in the face colour); a damaged text stays as stored.
TEST_F(NebenpruefungDlgTest, SandEqBeschaedigteUndWidersprechendeHoehen)
{
    struct SFall {
        const char *name, *h1, *h2;
        int nFeld, nMangel;
        const char *feld31, *status;
    };
    const SFall kFaelle[] = {
        {"stimmig", "10", "7.2", 0, 0, "10.0|7.2|72||10.0|8.0|80||76|>= 60|90|Ja", "8"},
        {"h1 keine Zahl", "1e400", "7.2", 1558, MANGEL_KEINE_ZAHL, "1e400|7.2|||10.0|8.0|80|||>= 60|90|", "1"},
        {"h2 negativ", "10", "-3", 1559, MANGEL_WERT_NEGATIV, "10.0|-3.0|||10.0|8.0|80|||>= 60|90|", "1"},
        {"h2 ueber h1", "10", "12", 1559, MANGEL_H2_UEBER_H1, "10.0|12.0|120||10.0|8.0|80|||>= 60|90|", "1"},
        // one height read to 0.1: a whole unit above h1 is more than its rounding
        {"h2 0.1 ueber h1", "10", "10.1", 1559, MANGEL_H2_UEBER_H1, "10.0|10.1|101||10.0|8.0|80|||>= 60|90|", "1"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v;
        v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_SANDEQ|_GE|60|90|12.3.2025]}");
        v.SetFeldDirekt(31, std::string(f.h1) + "|" + f.h2 + "|||10|8");
        CDlgSandEq dlg(&v);
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {1558, 1559, 1561, 1562})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            EXPECT_EQ(dlg.m_label.GetStatus(), f.nMangel ? 0 : 1);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        EXPECT_EQ(v.GetFeld(31), f.feld31);
    }
}
