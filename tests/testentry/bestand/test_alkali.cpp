// The alkali test: the model against the worked cases (top block, flint density,
// classification, the fine-material rule, required categories and status), field 24 with
// odd entries, and the 54-cell copy and paste.
#include "platform/fenster/UiServices.h"
#include "records/QxDialog.h"
#include "records/ZelvoApp.h"
#include "testentry/bestand/AlkaliDlg.h"
#include "testentry/bestand/AlkaliModell.h"
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{

CAlkaliModell Modell(const std::string& daten, const std::string& sieb = "", const std::string& anf = "")
{
    CAlkaliModell m;
    m.m_strDaten = daten;
    m.m_strSiebmassen = sieb;
    m.m_strAnforderung = anf;
    m.Init();
    m.Berechne();
    return m;
}

} // namespace

TEST(AlkaliModell, Kornklassen)
{
    CAlkaliModell leer = Modell("");
    EXPECT_EQ(leer.m_strMasse[0], "0.0");
    for (int k = 1; k < 8; ++k)
        EXPECT_EQ(leer.m_strMasse[k], "");
    for (const auto& a : leer.m_strAnteil)
        EXPECT_EQ(a, "");
    // thirds: the largest share takes the difference; "," ":" ";" read as decimal points
    CAlkaliModell m = Modell("", "1;1;1,04;;;;");
    EXPECT_EQ(m.m_strMasse[0], "3.0");
    EXPECT_EQ(m.m_strMasse[3], "1.0");
    EXPECT_EQ(m.m_strAnteil[0], "100.0");
    EXPECT_EQ(m.m_strAnteil[1], "33.4"); // first of the equal largest
    EXPECT_EQ(m.m_strAnteil[2], "33.3");
    EXPECT_EQ(m.m_strAnteil[3], "33.3");
    // a total of 0 leaves every share empty
    EXPECT_EQ(Modell("", "0;0;;;;;").m_strAnteil[1], "");
}

TEST(AlkaliModell, KlasseUndFlintrohdichte)
{
    // class 4/8 (c 2): 900 + 80 + 20, flint 40.00 / 41.00 / 25.00
    CAlkaliModell m = Modell("M201:900|M203:80|M205:20|M207:40|M208:41|M209:25|");
    const auto& z = m.m_strZelle[2];
    EXPECT_EQ(z[0], "1000.0");
    EXPECT_EQ(z[1], "900.0");
    EXPECT_EQ(z[3], "80.00");
    EXPECT_EQ(z[2], "90.0");
    EXPECT_EQ(z[4], "8.0");
    EXPECT_EQ(z[6], "2.0");
    EXPECT_EQ(z[10], "16.00");
    EXPECT_EQ(z[11], "2500");
    EXPECT_EQ(z[12], "1.1");
    EXPECT_EQ(z[19], "1.1");
    EXPECT_EQ(z[13], "20.00"); // the empty Einwaage takes the opaline sandstone
    EXPECT_FALSE(m.m_bMarkiert[2][7]);
    EXPECT_TRUE(m.m_bMarkiert[2][14]);
    EXPECT_TRUE(m.m_bMarkiert[3][1]); // empty class 8/16
    // a density above 2603 gives a negative reactive flint: not shown, "Flint trocken" orange
    CAlkaliModell n = Modell("M201:900|M203:80|M205:20|M207:60|M208:41|M209:25|");
    EXPECT_EQ(n.m_strZelle[2][12], "");
    EXPECT_TRUE(n.m_bMarkiert[2][7]);
    // flint volume 0: no density, no division
    CAlkaliModell v = Modell("M207:40|M208:25|M209:25|");
    EXPECT_EQ(v.m_strZelle[2][10], "0.00");
    EXPECT_EQ(v.m_strZelle[2][11], "");
    EXPECT_TRUE(v.m_bMarkiert[2][8]);
}

namespace
{
// Class 8/16 (c 3) with row 0 1000.0 and flint share 8.0: O = 0.4 from the NaOH test, F from
// the flint density (row 8 - row 9 as given).
std::string Klasse816(const char* nass, const char* unterWasser)
{
    return std::string("M301:900|M303:80|M305:20|M314:16|M307:40|M308:") + nass + "|M309:" + unterWasser + "|";
}
std::string Statics(const CAlkaliModell& m, int c)
{
    std::string s;
    for (const auto& b : m.m_strB[c])
        s += b + ",";
    return s;
}
} // namespace

TEST(AlkaliModell, Einstufung)
{
    CAlkaliModell a = Modell(Klasse816("40.94", "25")); // density 2509, F 1.0, OF 3.0
    EXPECT_EQ(a.m_strZelle[3][16], "0.4");
    EXPECT_EQ(a.m_strZelle[3][19], "1.0");
    EXPECT_EQ(a.m_strZelle[3][20], "3.0");
    EXPECT_EQ(Statics(a, 3), "X,,,X,,,");
    EXPECT_EQ(a.m_strE_O, "E I-O");
    EXPECT_EQ(a.m_strE_OF, "E I-OF");
    EXPECT_EQ(a.m_nBild, 0);                            // nothing required
    CAlkaliModell b = Modell(Klasse816("42.38", "25")); // density 2301, F 3.5
    EXPECT_EQ(b.m_strZelle[3][19], "3.5");
    EXPECT_EQ(Statics(b, 3), "X,,,,X,,");
    EXPECT_EQ(b.m_strE_OF, "E II-OF");
    // only fine material: class 1/2 takes both best categories
    CAlkaliModell f = Modell("", "95;5;;;;;");
    EXPECT_EQ(f.m_strAnteil[1], "95.0");
    EXPECT_EQ(Statics(f, 0), "X,,,X,,,");
    EXPECT_EQ(f.m_strE_O, "E I-O");
    EXPECT_EQ(f.m_strE_OF, "E I-OF");
    // small classes: the flint category follows O alone
    CAlkaliModell k = Modell("M113:100|M114:99|");
    EXPECT_EQ(k.m_strZelle[1][16], "1.0");
    EXPECT_EQ(Statics(k, 1), ",X,,,X,,");
}

TEST(AlkaliModell, AnforderungUndStatus)
{
    // 8/16 gives E I-O and E I-OF, 16/32 (c 4) E III-O without flint: overall E III-O, E I-OF
    const std::string daten = Klasse816("40.94", "25") + "M401:900|M403:0|M405:100|M414:70|KG1:4|KG2:32|";
    CAlkaliModell m = Modell(daten, "", "VA_ALKALI|2|2");
    EXPECT_EQ(m.m_strSollO, "E II-O");
    EXPECT_EQ(m.m_strE_O, "E III-O");
    EXPECT_EQ(m.m_strE_OF, "E I-OF");
    EXPECT_EQ(m.m_nBild, 2);
    m.Schliesse();
    EXPECT_EQ(m.m_strStatus, "9");
    m.m_strKG1 = " ";
    m.Schliesse();
    EXPECT_EQ(m.m_strStatus, "0");
    EXPECT_EQ(m.m_strDaten.find("KG1:"), std::string::npos);
    // met, and nothing required
    CAlkaliModell e = Modell(Klasse816("40.94", "25") + "KG1:4|KG2:32|", "", "VA_ALKALI|2|9");
    EXPECT_EQ(e.m_nSollOF, 3); // outside 0-3 becomes 3
    EXPECT_EQ(e.m_nBild, 1);
    e.Schliesse();
    EXPECT_EQ(e.m_strStatus, "8");
    CAlkaliModell o = Modell(Klasse816("40.94", "25") + "KG1:4|KG2:32|", "", "VA_ALKALI|0|0");
    o.Schliesse();
    EXPECT_EQ(o.m_strStatus, "1");
    // field 24 written back reads as the same cells
    CAlkaliModell w = Modell(o.m_strDaten, "", "VA_ALKALI|0|0");
    w.Schliesse();
    EXPECT_EQ(w.m_strDaten, o.m_strDaten);
    EXPECT_NE(o.m_strDaten.find("|M300:1000.0|"), std::string::npos);
    EXPECT_NE(o.m_strDaten.find("|B30:X|"), std::string::npos);
    EXPECT_EQ(o.m_strDaten.rfind("KG2:32|"), o.m_strDaten.size() - 7);
}

TEST(AlkaliModell, Feld24Sonderfaelle)
{
    // unknown keys ignored, a key without ":" gives nothing, a value with ":" ends at it,
    // an empty entry ends the list
    CAlkaliModell m = Modell("XYZ:1|M201|M203:8:5|KG1:4||KG2:32|");
    EXPECT_EQ(m.m_strZelle[2][1], "");
    EXPECT_EQ(m.m_strZelle[2][3], "8.00");
    EXPECT_EQ(m.m_strKG1, "4");
    EXPECT_EQ(m.m_strKG2, "");
    m.Schliesse();
    EXPECT_EQ(m.m_strDaten.find("XYZ"), std::string::npos);
    EXPECT_EQ(m.m_strDaten.find("nan"), std::string::npos);
    EXPECT_EQ(m.m_strDaten.find("inf"), std::string::npos);
}

TEST(AlkaliModell, KopierenUndEinfuegen)
{
    ASSERT_EQ(CAlkaliModell::TabellenZellen().size(), 54u);
    CAlkaliModell m = Modell(Klasse816("40.94", "25") + "M013:5|M014:4.5|");
    const std::string kopie = m.Kopiere();
    EXPECT_EQ(std::count(kopie.begin(), kopie.end(), '\t'), 54);
    CAlkaliModell n;
    ASSERT_TRUE(n.FuegeEin(kopie));
    EXPECT_EQ(n.Kopiere(), kopie);
    // one number without a tab is no table
    EXPECT_FALSE(n.FuegeEin("12.5"));
    EXPECT_EQ(n.Kopiere(), kopie);
    // fewer parts empty the rest; 10,000 parts fill the 54 cells and no more
    ASSERT_TRUE(n.FuegeEin("1\t2"));
    EXPECT_EQ(n.m_strZelle[0][0], "1");
    EXPECT_EQ(n.m_strZelle[0][10], "2");
    EXPECT_EQ(n.m_strZelle[3][1], "");
    std::string viele;
    for (int i = 0; i < 10000; ++i)
        viele += "7\t";
    ASSERT_TRUE(n.FuegeEin(viele));
    EXPECT_EQ(n.m_strZelle[5][14], "7");
    EXPECT_EQ(n.m_strZelle[5][15], "");
}

namespace
{

using AlkaliDlgTest = NebenpruefungDlgTest;

// Through the dialog's colour table, which paints the cell.
bool IstOrange(const CAlkaliDlg& dlg, int c, int r)
{
    const QBrush* b = dlg.OnCtlColor(UINT(CAlkaliDlg::ZellenID(c, r)));
    return b && b->color() == QColor(255, 128, 64);
}

} // namespace

TEST_F(AlkaliDlgTest, AufbauMarkierungUndZwischenablage)
{
    CAlkaliDlg dlg;
    dlg.m_strPruefNr = "2026-0417";
    dlg.m_modell.m_strDaten = "M201:900|M203:80|M205:20|M207:40|M208:41|M209:25|KG1:4|KG2:>32|";
    dlg.m_modell.m_strSiebmassen = "100;200;300;400;500;600;700";
    dlg.m_modell.m_strAnforderung = "VA_ALKALI|2|2";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Alkaliempfindliche Bestandteile         Prüf-Nr.: 2026-0417");
        EXPECT_EQ(dlg.GetDlgItemText(1279), "2800.0");
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 12)), "1.1");
        EXPECT_EQ(dlg.GetDlgItemText(1431), ">32");
        EXPECT_TRUE(dlg.GetDlgItem(CAlkaliDlg::ZellenID(0, 1))->isHidden());
        EXPECT_FALSE(dlg.GetDlgItem(CAlkaliDlg::ZellenID(0, 13))->isHidden());
        EXPECT_TRUE(dlg.Item<QLineEdit>(CAlkaliDlg::ZellenID(2, 0))->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(CAlkaliDlg::ZellenID(2, 1))->isReadOnly());
        // missing NaOH inputs orange, the complete flint inputs not
        EXPECT_TRUE(IstOrange(dlg, 2, 14));
        EXPECT_FALSE(IstOrange(dlg, 2, 7));
        kftest::Bild(dlg, "alkali");
        // a value entered and left clears its highlight
        dlg.SetDlgItemText(CAlkaliDlg::ZellenID(2, 14), "19");
        dlg.SendeBefehl(CAlkaliDlg::ZellenID(2, 14), EN_KILLFOCUS);
        EXPECT_FALSE(IstOrange(dlg, 2, 14));
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 16)), "0.1");
        // copy, empty the table by pasting a near-empty one, paste back
        QWidget* zelle = dlg.GetDlgItem(CAlkaliDlg::ZellenID(3, 1));
        zelle->setFocus();
        QTest::keyClick(zelle, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const std::string kopie = GetClipboardText(nullptr);
        EXPECT_EQ(std::count(kopie.begin(), kopie.end(), '\t'), 54);
        CopyTextToClipboard(nullptr, "5\t");
        QTest::keyClick(zelle, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(0, 0)), "5");
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 1)), "");
        CopyTextToClipboard(nullptr, kopie);
        QTest::keyClick(zelle, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 1)), "900.0");
        // one number without a tab: Ctrl+Shift+V does nothing, Shift+Insert pastes into the edit
        CopyTextToClipboard(nullptr, "12");
        QTest::keyClick(zelle, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 1)), "900.0");
        dlg.SetDlgItemText(CAlkaliDlg::ZellenID(3, 1), "");
        QTest::keyClick(zelle, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(3, 1)), "12");
        EXPECT_EQ(dlg.GetDlgItemText(CAlkaliDlg::ZellenID(2, 1)), "900.0");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_NE(dlg.m_modell.m_strDaten.find("|M301:12.00|"), std::string::npos); // OK recalculated
    EXPECT_NE(dlg.m_modell.m_strDaten.find("|M214:19.00|"), std::string::npos);
    EXPECT_EQ(dlg.m_strStatus, "8"); // 4/8 now E I-O and E I-OF
}

// A stored input or class mass that is no number stays as stored and is marked with the reason,
// as is a negative one; nothing is computed, classified or judged (status "0").
TEST_F(AlkaliDlgTest, BeschaedigteMassen)
{
    const std::string kGut = Klasse816("40.94", "25") + "KG1:4|KG2:32|";
    struct SFall {
        const char* name;
        std::string daten, sieb;
        int nFeld, nMangel;
        const char* status;
    };
    const SFall kFaelle[] = {
        {"stimmig", kGut, "100;200;300;400;500;600;700", 0, 0, "8"},
        {"Zelle keine Zahl", kGut + "M313:1e400|", "100;200;300;400;500;600;700", CAlkaliDlg::ZellenID(3, 13),
         MANGEL_KEINE_ZAHL, "0"},
        {"Zelle negativ", kGut + "M301:-3|", "100;200;300;400;500;600;700", CAlkaliDlg::ZellenID(3, 1), MANGEL_NEGATIV,
         "0"},
        {"Klassenmasse keine Zahl", kGut, "100;1e400;300;400;500;600;700", 1281, MANGEL_KEINE_ZAHL, "0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CAlkaliDlg dlg;
        dlg.m_modell.m_strDaten = f.daten;
        dlg.m_modell.m_strSiebmassen = f.sieb;
        dlg.m_modell.m_strAnforderung = "VA_ALKALI|2|2";
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {CAlkaliDlg::ZellenID(3, 13), CAlkaliDlg::ZellenID(3, 1), 1281})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            EXPECT_EQ(dlg.GetDlgItem(1556)->isHidden() && dlg.GetDlgItem(1063)->isHidden(), f.nMangel != 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        const std::string& d = dlg.m_modell.m_strDaten;
        EXPECT_EQ(d.find("E_O:") == std::string::npos, f.nMangel != 0);
        if (f.nMangel == MANGEL_KEINE_ZAHL) {
            EXPECT_NE(d.find(f.nFeld == 1281 ? "A2:1e400|" : "M313:1e400|"), std::string::npos) << d;
        }
    }
}
