// The flow coefficient: the model against the worked cases with the whole field 13 compared
// (report rows included), the reading of stored items, and the dialog offscreen with its
// formula labels.
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "controls/MultiStatic.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(FliesskoeffizientModell, Faelle)
{
    struct SFall {
        const char* name;
        const char* anf;
        const char* einzel[5];
        const char *referenz, *dichte;
        const char *status, *ergebnis, *daten;
    };
    const SFall kFaelle[] = {
        {"erfuellt", "35_LE", {"30", "31", "32", "", ""}, "30", "2,6", "8", "33",
         "30.0|31.0|32.0|||33|35_LE|k|Fließkoeffizient [s]:@@33@<= 35@2|2.60|Rohdichte Fließk. [Mg/m³]:@@2.60@@0|30"},
        {"nicht erfuellt", "32_LE", {"30", "31", "32", "", ""}, "30", "", "9", "33_*",
         "30.0|31.0|32.0|||33|32_LE|k|Fließkoeffizient [s]:@@33@<= 32@1|||30"},
        {"ohne Anforderung", "", {"30", "31", "32", "", ""}, "32.0", "2.6", "1", "31",
         "30.0|31.0|32.0|||31||k|Fließkoeffizient [s]:@@31@@ |2.60|Rohdichte Fließk. [Mg/m³]:@@2.60@@0|32"},
        // a limit without an operator cannot be evaluated: entered, not "not met"
        {"Anforderung ohne Operator", "35", {"30", "31", "32", "", ""}, "30", "", "1", "33",
         "30.0|31.0|32.0|||33|35|k|Fließkoeffizient [s]:@@33@@ |||30"},
        {"keine Referenzzeit", "35_LE", {"30", "31", "32", "", ""}, "", "2.6", "0", "",
         "30.0|31.0|32.0||||35_LE|k||2.60||"},
        {"Referenz 0", "35_LE", {"30", "0", "-5", "0.0", ""}, "0", "", "0", "",
         "30.0|0.0|-5.0|0.0|||35_LE|k||||0"},
        {"nur Einzelwerte 0", "35_LE", {"0", "", "", "", ""}, "30", "", "0", "", "0.0||||||35_LE|k||||30"},
        // the reference is used as shown: 29.6 shows 30, and reopening gives the same Ecs
        {"Referenz gerundet", "35_LE", {"30", "31", "32", "", ""}, "29.6", "", "8", "33",
         "30.0|31.0|32.0|||33|35_LE|k|Fließkoeffizient [s]:@@33@<= 35@2|||30"},
        {"Ecs nicht positiv", "35_LE", {"10", "", "", "", ""}, "50", "", "0", "", "10.0||||||35_LE|k||||50"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CFliesskoeffizientModell m;
        m.m_strAnforderung = f.anf;
        for (int i = 0; i < 5; ++i)
            m.m_strEinzel[i] = f.einzel[i];
        m.m_strReferenz = f.referenz;
        m.m_strDichte = f.dichte;
        m.Berechne();
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.Ergebnis(), f.ergebnis);
        EXPECT_EQ(m.Daten("|||||||k"), f.daten);
    }
}

TEST(FliesskoeffizientModell, Lesen)
{
    CFliesskoeffizientModell m;
    // no item 11: the reference time is 32, so the coefficient equals the mean
    m.Lies("30.0|31.0|32.0|||99|35_LE|k|alt|2.60");
    m.Berechne();
    EXPECT_EQ(m.m_strReferenz, "32");
    EXPECT_EQ(m.m_strMittel, "31");
    EXPECT_EQ(m.m_strEcs, "31");
    EXPECT_EQ(m.m_strAnforderung, "35_LE");
    EXPECT_EQ(m.m_strDichte, "2.60");
    // extra items after 11 stay
    EXPECT_EQ(m.Daten("30.0|31.0|32.0|||99|35_LE|k|alt|2.60|||x"),
              "30.0|31.0|32.0|||31|35_LE|k|Fließkoeffizient [s]:@@31@<= 35@2|2.60|Rohdichte Fließk. [Mg/m³]:@@2.60@@0|32|x");
}

TEST_F(NebenpruefungDlgTest, FliesskoeffizientAufbauUndOk)
{
    CFliesskoefizientDlg dlg;
    dlg.m_strPruefNr = "P-9";
    dlg.m_modell.m_strAnforderung = "35_LE"; // a new test: no reference time yet
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Fließkoeffizient   Prüf-Nr.: P-9");
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 35");
        EXPECT_EQ(dlg.m_formel[0].GetWindowText(), "Mittelwert E<t>csm<n> [s]:");
        EXPECT_EQ(dlg.m_formel[3].GetWindowText(), "Rohdichte <fs>r<fn><t>p<n> [Mg/m³]:");
        EXPECT_EQ(dlg.m_formel[2].m_nAusrichtung, 2);
        EXPECT_TRUE(dlg.Item<QLineEdit>(1043)->isReadOnly());
        EXPECT_TRUE(dlg.Item<QLineEdit>(1042)->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(1039)->isReadOnly());
        dlg.SetDlgItemText(1037, "30");
        dlg.SetDlgItemText(1007, "31");
        dlg.SetDlgItemText(1008, "32");
        dlg.SendeBefehl(1008, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1042), "31");
        EXPECT_EQ(dlg.GetDlgItemText(1043), "");
        EXPECT_EQ(dlg.m_label.GetStatus(), 2); // no coefficient yet against "<= 35": not met
        dlg.SetDlgItemText(1039, "30");
        dlg.SetDlgItemText(1038, "2.6");
        dlg.SendeBefehl(1039, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1043), "33");
        EXPECT_EQ(dlg.GetDlgItemText(1038), "2.60");
        EXPECT_EQ(dlg.m_label.GetStatus(), 1);
        kftest::Bild(dlg, "fliesskoeffizient");
        dlg.SetDlgItemText(1009, "38"); // confirmed only with OK: mean 33, Ecs 35
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_modell.m_strEcs, "35");
    EXPECT_EQ(dlg.m_strStatus, "8");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 518u);
}

TEST_F(NebenpruefungDlgTest, FliesskoeffizientNeuOhneReferenz)
{
    CFliesskoefizientDlg dlg;
    dlg.m_modell.m_strAnforderung = "35_LE";
    laeufer.Antworte([&](QDialog& d) {
        dlg.SetDlgItemText(1037, "30");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "0");
    EXPECT_EQ(dlg.m_modell.Zeile(), "");
}

// A stored time that is no number or negative, and a reference time of that kind, are marked
// with the reason and give no coefficient and no verdict; a density that is no number is
// marked and kept as stored, but not printed beside the coefficient.
TEST_F(NebenpruefungDlgTest, FliesskoeffizientBeschaedigteWerte)
{
    struct SFall {
        const char *name, *einzel2, *referenz, *dichte;
        int nFeld, nMangel;
        const char *ecs, *status;
        const char* dichteGespeichert = "2.60";
    };
    const SFall kFaelle[] = {
        {"stimmig", "32", "30", "2.6", 0, 0, "33", "8"},
        {"Zeit keine Zahl", "1e400", "30", "2.6", 1008, MANGEL_KEINE_ZAHL, "", "0"},
        {"Zeit negativ", "-3", "30", "2.6", 1008, MANGEL_WERT_NEGATIV, "", "0"},
        {"Referenz keine Zahl", "32", "1e400", "2.6", 1039, MANGEL_KEINE_ZAHL, "", "0"},
        // the density is only printed beside the coefficient: marked as not printed, the verdict stays
        {"Dichte keine Zahl", "32", "30", "1e400", 1038, MANGEL_NUR_DRUCK_KEINE_ZAHL, "33", "8", "1e400"},
        {"Dichte nan", "32", "30", "nan", 1038, MANGEL_NUR_DRUCK_KEINE_ZAHL, "33", "8", "nan"},
        {"Dichte negativ", "32", "30", "-2,6", 1038, MANGEL_NUR_DRUCK_NEGATIV, "33", "8", "-2.60"},
        {"Dichte -0.00", "32", "30", "-0.00", 1038, MANGEL_NUR_DRUCK_NEGATIV, "33", "8", "-0.00"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CFliesskoefizientDlg dlg;
        dlg.m_modell.Lies(std::string("30|31|") + f.einzel2 + "|||" + "|35_LE|||" + f.dichte + "||" + f.referenz);
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {1037, 1007, 1008, 1039, 1038})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            EXPECT_EQ(dlg.m_label.GetStatus(), f.nFeld && f.nFeld != 1038 ? 0 : 1);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_modell.m_strEcs, f.ecs);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        const std::string daten = dlg.m_modell.Daten("");
        EXPECT_EQ(StrGetFeld(daten, '|', 9), f.dichteGespeichert);
        EXPECT_EQ(StrGetFeld(daten, '|', 10).empty(), f.nFeld != 0);
    }
}
