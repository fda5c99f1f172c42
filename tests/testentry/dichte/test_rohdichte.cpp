// The particle density: the water density and the pyknometer formula against the worked
// cases, the items of field 26 it writes (item 20 left to the armourstone sheet when the
// material calls for both), and the dialog offscreen.
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/dichte/RohdichteDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

TEST(RohdichteModell, Faelle)
{
    struct SFall {
        const char *name, *t, *m1, *m2, *m3, *m4;
        const char *wasser, *rohdichte, *status;
    };
    const SFall kFaelle[] = {
        {"Beispiel", "20", "1000", "1620", "1000", "990", "0.998", "2.600", "1"},
        {"Komma", "20,0", "1000,0", "1620", "1000", "990", "0.998", "2.600", "1"},
        {"0 Grad", "0", "1000", "1620", "1000", "990", "", "", "0"},
        {"keine Temperatur", "", "1000", "1620", "1000", "990", "", "", "0"},
        {"M2 - M3 gleich M1", "20", "620", "1620", "1000", "990", "0.998", "", "0"},
        {"M4 fehlt", "20", "1000", "1620", "1000", "", "0.998", "", "0"},
        {"keine Zahl", "20", "abc", "1620", "1000", "990", "", "", "0"},
        // computed from the masses as shown (100.0, not 100.04), so reopening gives the same
        {"wie gezeigt", "20.04", "100.04", "1000", "1000", "250", "0.998", "2.495", "1"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CRohdichteModell m;
        m.m_strTemperatur = f.t;
        m.m_strM1 = f.m1;
        m.m_strM2 = f.m2;
        m.m_strM3 = f.m3;
        m.m_strM4 = f.m4;
        m.Berechne();
        EXPECT_EQ(m.m_strWasserdichte, f.wasser);
        EXPECT_EQ(m.m_strRohdichte, f.rohdichte);
        EXPECT_EQ(m.m_strStatus, f.status);
    }
    EXPECT_NEAR(CRohdichteModell::Wasserdichte(20), 0.99820, 0.00001);
}

TEST(RohdichteModell, Feld26)
{
    CRohdichteModell m;
    m.m_strTemperatur = "20";
    m.m_strM1 = "1000";
    m.m_strM2 = "1620";
    m.m_strM3 = "1000";
    m.m_strM4 = "990";
    m.Berechne();
    CVersuch v;
    v.SetFeldDirekt(26, "1|a|b");
    m.Schreibe(v, true);
    EXPECT_EQ(v.GetFeld(26), "1|a|b" + std::string(17, '|') + "|0.998|2.600||20.0|1000.0|1620.0|1000.0|990.0");
    // the size sheet keeps item 20 and everything else it holds
    CVersuch w;
    w.SetFeldTeil(26, 0, "1");
    w.SetFeldTeil(26, 20, "Steine");
    w.SetFeldTeil(26, 22, "kept");
    w.SetFeldTeil(26, 28, "y");
    m.Schreibe(w, false);
    EXPECT_EQ(w.GetFeld(26), "1" + std::string(20, '|') + "Steine|2.600|kept|20.0|1000.0|1620.0|1000.0|990.0|y");
    CRohdichteModell r;
    r.Lies(w);
    EXPECT_EQ(r.m_strM4, "990.0");
    EXPECT_EQ(r.m_strTemperatur, "20.0");
}

TEST_F(NebenpruefungDlgTest, RohdichteAufbauUndOk)
{
    CVersuch v;
    v.SetFeldDirekt(26, "|||||||||||||||||||||||20|1000|1620|1000|990");
    CRohdichte dlg;
    dlg.m_pVersuch = &v;
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Rohdichte");
        EXPECT_EQ(dlg.GetDlgItemText(1258), "0.998");
        EXPECT_EQ(dlg.GetDlgItemText(1288), "2.600");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1288)->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(1283)->isReadOnly());
        EXPECT_EQ(dlg.m_symbol[6].GetWindowText(), "<fs>r<fn><t>rd<n>");
        // every label shows whole, the water density's up to "Anhang D)"
        for (const QLabel* l : dlg.findChildren<QLabel*>())
            if (l->wordWrap()) {
                EXPECT_LE(l->heightForWidth(l->width()), l->height()) << toAnsi(l->text());
            }
        kftest::Bild(dlg, "rohdichte");
        dlg.SetDlgItemText(1283, "1000"); // confirmed only with OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "1");
    EXPECT_EQ(v.GetFeldTeil(26, 21), "2.626");
    EXPECT_EQ(v.GetFeldTeil(26, 27), "1000.0");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 567u);
}

// A stored value that is no number, or a negative mass, is marked in its field with the
// reason and gives no density (status "0"); the damaged text is written back as stored.
TEST_F(NebenpruefungDlgTest, RohdichteBeschaedigteWerte)
{
    struct SFall {
        const char *name, *t, *m1, *m4;
        int nFeld, nMangel;
        const char *rohdichte, *status, *feld;
    };
    const SFall kFaelle[] = {
        {"stimmig", "20", "1000", "990", 0, 0, "2.600", "1", "20.0|1000.0|1620.0|1000.0|990.0"},
        {"M1 keine Zahl", "20", "1e400", "990", 1268, MANGEL_KEINE_ZAHL, "", "0", "20.0|1e400|1620.0|1000.0|990.0"},
        {"M4 negativ", "20", "1000", "-3", 1283, MANGEL_NEGATIV, "", "0", "20.0|1000.0|1620.0|1000.0|-3.0"},
        {"Temperatur keine Zahl", "1e400", "1000", "990", 1263, MANGEL_KEINE_ZAHL, "", "0",
         "1e400|1000.0|1620.0|1000.0|990.0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v;
        v.SetFeldDirekt(26, std::string(23, '|') + f.t + "|" + f.m1 + "|1620|1000|" + f.m4);
        CRohdichte dlg;
        dlg.m_pVersuch = &v;
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {1263, 1268, 1273, 1278, 1283})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            EXPECT_EQ(dlg.GetDlgItemText(1288), f.rohdichte);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        EXPECT_EQ(v.GetFeldTeil(26, 21), f.rohdichte);
        std::string feld;
        for (int i = 23; i <= 27; ++i)
            feld += (i > 23 ? "|" : "") + v.GetFeldTeil(26, i);
        EXPECT_EQ(feld, f.feld);
    }
}
