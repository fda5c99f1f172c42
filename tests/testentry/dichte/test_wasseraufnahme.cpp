// Water absorption of railway ballast: the model against the worked cases with the whole
// field 17 compared, and the dialog offscreen with its pictures.
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/dichte/WasseraufnahmeDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// Field 17 from its head (items 0-5) and the rows given; the other rows empty.
std::string Feld(const std::string& kopf, const std::vector<std::string>& zeilen)
{
    // The head ends with its own bar, so the four added here are the empty items 6 to 9 and the
    // rows start at item 10.
    std::string s = kopf + "||||";
    for (int k = 0; k < 15; ++k)
        s += (k < int(zeilen.size()) ? zeilen[k] : std::string("@@@@@0@")) + "|";
    return s;
}
} // namespace

TEST(WasseraufnahmeModell, Faelle)
{
    struct SFall {
        const char *name, *anf, *t0, *f0, *t1, *f1;
        const char* status;
        int nMittel;
        std::string daten;
    };
    // The absorption is the gain in percent of the dry mass: 4.5 / 1000 gives 0.45 and 6 / 1000
    // gives 0.60. Their mean of 0.525 is shown as 0.53 and misses the limit of 0.5. A limit
    // without an operator is kept as text but judges nothing, and a dry mass of 0 gives neither
    // difference nor absorption.
    const SFall kFaelle[] = {
        {"erfuellt", "0,5_LE", "1000", "1004.5", "", "", "8", 1,
         Feld("|0,5_LE|<= 0.5||0.45|1|", {"1@1000.00@1004.50@4.50@0.45@1@"})},
        {"ein Stein nicht erfuellt", "0,5_LE", "1000", "1004.5", "1000", "1006", "9", 2,
         Feld("|0,5_LE|<= 0.5|1|0.53|2|", {"1@1000.00@1004.50@4.50@0.45@1@", "@1000.00@1006.00@6.00@0.60@2@"})},
        {"ohne Anforderung", "", "1000", "1004.5", "", "", "1", 0,
         Feld("||||0.45|0|", {"1@1000.00@1004.50@4.50@0.45@0@"})},
        {"Anforderung ohne Operator", "0,5", "1000", "1004.5", "", "", "1", 0,
         Feld("|0,5|||0.45|0|", {"1@1000.00@1004.50@4.50@0.45@0@"})},
        {"kein Stein", "0,5_LE", "", "", "0", "5", "0", 0,
         Feld("|0,5_LE|<= 0.5|||0|", {"1@@@@@0@", "@0.00@5.00@@@0@"})},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CWasseraufnahmeModell m;
        m.m_strAnforderung = f.anf;
        // The second row gets no number, which is why its expected text starts with '@'.
        m.m_strNr[0] = "1";
        m.m_strTrocken[0] = f.t0;
        m.m_strFeucht[0] = f.f0;
        m.m_strTrocken[1] = f.t1;
        m.m_strFeucht[1] = f.f1;
        m.Berechne();
        EXPECT_EQ(m.m_strStatus, f.status);
        EXPECT_EQ(m.m_nMittel, f.nMittel);
        EXPECT_EQ(m.Daten(), f.daten);
    }
}

TEST(WasseraufnahmeModell, LesenUndFreitext)
{
    CWasseraufnahmeModell m;
    m.Lies(Feld("|0,5_LE|<= 0.5||0.45|1|", {"7@1000.00@1004.50@4.50@0.45@1@Kante"}));
    EXPECT_EQ(m.m_strNr[0], "7");
    EXPECT_EQ(m.m_strFeucht[0], "1004.50");
    EXPECT_EQ(m.m_strBemerkung[0], "Kante");
    // '@' separates the items of a row and '|' the rows, so free text must not bring either into
    // the field. Both, and '~' too, are written as '#', one for each character.
    m.m_strNr[0] = "7@a";
    m.m_strBemerkung[0] = "Riss|innen~@";
    m.m_strAnforderung = "0,5_LE";
    m.Berechne();
    EXPECT_EQ(m.Daten(), Feld("|0,5_LE|<= 0.5||0.45|1|", {"7#a@1000.00@1004.50@4.50@0.45@1@Riss#innen##"}));
}

TEST_F(NebenpruefungDlgTest, WasseraufnahmeAufbauUndOk)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-5");
    // The limit comes from the VA_GS_WASSER entry of field 25 and the caption from field 1. The
    // dialog's own data string is still empty here.
    v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_GS_WASSER|0,5_LE]}");
    CWasseraufnahmeDlg dlg;
    // The dialog works through this pointer, so it is set before DoModal, and the test record is
    // declared first so that it outlives the dialog.
    dlg.m_pVersuch = &v;
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Wasseraufnahme    Prüf-Nr.: GS-5");
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 0.5");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1068)->isReadOnly());
        // The dots already have a picture before any mass is entered, so "not judged" is drawn and
        // not left blank.
        EXPECT_FALSE(dlg.Item<QLabel>(1177)->pixmap().isNull()); // grey
        EXPECT_FALSE(dlg.Item<QLabel>(1192)->pixmap().isNull());
        dlg.SetDlgItemText(1057, "1000");
        dlg.SetDlgItemText(1058, "1004.5");
        // Leaving the wet mass fills difference, absorption and mean. With a single stone the mean
        // equals its absorption, 0.45.
        dlg.SendeBefehl(1058, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1067), "4.50");
        EXPECT_EQ(dlg.GetDlgItemText(1068), "0.45");
        EXPECT_EQ(dlg.GetDlgItemText(1125), "0.45");
        dlg.SetDlgItemText(1136, "Kante");
        kftest::Bild(dlg, "wasseraufnahme");
        // The first stone alone would meet the limit. Since no focus message follows, the status
        // "9" and the mean 0.53 show that OK recalculated with the second stone.
        dlg.SetDlgItemText(1069, "1000"); // row 1, confirmed only with OK
        dlg.SetDlgItemText(1070, "1006");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "9");
    EXPECT_EQ(dlg.m_strDaten, Feld("|0,5_LE|<= 0.5|1|0.53|2|", {"@1000.00@1004.50@4.50@0.45@1@Kante",
                                                                "@1000.00@1006.00@6.00@0.60@2@"}));
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 555u);
}

// A stored mass that is no number or negative is marked with the reason and gives its stone
// no absorption; a dry mass above the wet one is marked as contradicting it. Either way no
// stone and no mean is judged (status "0", or "1" beside a shown negative absorption).
TEST_F(NebenpruefungDlgTest, WasseraufnahmeBeschaedigteUndWidersprechendeMassen)
{
    struct SFall {
        const char *name, *t1, *f1;
        int nFeld, nMangel;
        const char *kopf, *zeile1;
    };
    // A dry mass above the wet one still shows its negative result, -10 / 1000 = -1.00, but the
    // mean stays empty. In the 0.01 g case about -0.001 percent rounds to -0.00, and the sign
    // remains.
    const SFall kFaelle[] = {
        {"stimmig", "1000", "1006", 0, 0, "|0,5_LE|<= 0.5|1|0.53|2|", "@1000.00@1006.00@6.00@0.60@2@"},
        {"trocken keine Zahl", "1e400", "1006", 1069, MANGEL_KEINE_ZAHL, "|0,5_LE|<= 0.5|||0|",
         "@1e400@1006.00@@@0@"},
        {"feucht negativ", "1000", "-3", 1070, MANGEL_NEGATIV, "|0,5_LE|<= 0.5|||0|", "@1000.00@-3.00@@@0@"},
        {"trocken ueber feucht", "1000", "990", 1069, MANGEL_TEIL_UEBER_GANZEM, "|0,5_LE|<= 0.5|||0|",
         "@1000.00@990.00@-10.00@-1.00@0@"},
        // one mass weighed to 0.01 g: a whole unit above the wet one is more than its rounding
        {"trocken 0.01 g ueber feucht", "1000.01", "1000", 1069, MANGEL_TEIL_UEBER_GANZEM, "|0,5_LE|<= 0.5|||0|",
         "@1000.01@1000.00@-0.01@-0.00@0@"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v;
        v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_GS_WASSER|0,5_LE]}");
        CWasseraufnahmeDlg dlg;
        dlg.m_pVersuch = &v;
        // The rows are stored without difference, absorption or verdict, so the values compared
        // below must come from the dialog's own calculation.
        dlg.m_strDaten = Feld("|0,5_LE|<= 0.5||||", {"@1000@1004.5@@@@", std::string("@") + f.t1 + "@" + f.f1 + "@@@@"});
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {1057, 1058, 1069, 1070})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        const bool bMangel = f.nMangel != 0;
        EXPECT_EQ(dlg.m_strStatus, !bMangel ? "9" : f.nMangel == MANGEL_TEIL_UEBER_GANZEM ? "1" : "0");
        // The intact first stone keeps its absorption of 0.45 but loses its verdict: it drops from
        // 1 to 0 as soon as the other stone has a defect.
        EXPECT_EQ(dlg.m_strDaten, Feld(f.kopf, {bMangel ? "@1000.00@1004.50@4.50@0.45@0@" : "@1000.00@1004.50@4.50@0.45@1@",
                                               f.zeile1}));
    }
}
