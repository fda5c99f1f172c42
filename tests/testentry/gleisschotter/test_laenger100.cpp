// Grains longer than 100 mm: the model against the worked cases with the whole field 16
// compared, and both dialogs offscreen (building, caption, requirement, pictures, OK after
// an entry confirmed only with Enter).
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// masse and bezug are texts, since a comma, an empty field and a text that is no number are cases
// of their own.
struct SFall {
    const char* name;
    const char *masse, *bezug, *anforderung;
    // Item 0 is the share in percent, 1 the requirement, 2 its text for display, 3 the picture
    // number and 10 the mass; the items between stay empty.
    const char* daten;
    const char* status;
    int nBild;
};

// The share is mass / reference mass * 100: 1200 of 25000 is 4.8, 1600 is 6.4, and 1500 is exactly
// 6.0, which still meets "<= 6". Without a share the status is "0"; with a share but no
// requirement it is "1". Both have picture 0. The ending "_D" turns into "_R" when a verdict is
// given.
const SFall kFaelle[] = {
    {"erfuellt", "1200", "25000", "6_LE", "4.8|6_LE|<= 6|1|||||||1200.0", "8", 1},
    {"nicht erfuellt", "1600", "25000", "6_LE", "6.4|6_LE|<= 6|2|||||||1600.0", "9", 2},
    {"genau 6.0", "1500", "25000", "6_LE", "6.0|6_LE|<= 6|1|||||||1500.0", "8", 1},
    {"ohne Anforderung", "1200", "25000", "", "4.8|||0|||||||1200.0", "1", 0},
    {"_D wird _R", "1200", "25000", "6_LE_D", "4.8|6_LE_R|<= 6|1|||||||1200.0", "8", 1},
    {"Bezugsmasse 0", "1200", "0", "6_LE", "|6_LE|<= 6|0|||||||1200.0", "0", 0},
    {"Bezugsmasse leer", "1200", "", "6_LE", "|6_LE|<= 6|0|||||||1200.0", "0", 0},
    {"Bezugsmasse kein Zahl", "1200", "abc", "6_LE", "|6_LE|<= 6|0|||||||1200.0", "0", 0},
    {"Komma", "1200,04", "25000,0", "6_LE", "4.8|6_LE|<= 6|1|||||||1200.0", "8", 1},
    {"keine Masse", "", "25000", "6_LE", "|6_LE|<= 6|0|||||||", "0", 0},
    {"Masse kein Zahl", "x", "25000", "6_LE", "|6_LE|<= 6|0|||||||x", "0", 0},
};

} // namespace

TEST(Laenger100Modell, Faelle)
{
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CLaenger100Modell m("VA_100MM");
        // Ten separators put the mass into item 10. The requirement comes as an argument of its
        // own, as item 1 of the text is empty here.
        m.Lies(std::string("||||||||||") + f.masse, f.anforderung);
        // The reference mass is not part of the stored text, so it has to be set before Berechne
        // can give a share.
        m.m_strBezugsmasse = f.bezug;
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.daten);
        EXPECT_EQ(m.m_strStatus, f.status);
        // The picture number is also item 3 of the text; both must agree after a reopen.
        EXPECT_EQ(m.m_nBild, f.nBild);
    }
}

using Laenger100DlgTest = NebenpruefungDlgTest;

TEST_F(Laenger100DlgTest, SchotterAufbauUndOk)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-2026-008");
    // Both keys are present with different limits. This dialog has to take VA_GS_LAENGER100; the
    // entry of the other key would show "<= 9".
    v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_GS_LAENGER100|6_LE][VA_100MM|9_LE]}");
    CLaenger100GSDlg dlg;
    dlg.m_pVersuch = &v;
    dlg.m_strBezugsmasse = "25000";
    dlg.m_strDaten = "4.8|6_LE|<= 6|1|||||||1200.0";
    laeufer.Antworte([&](QDialog&) {
        // The ballast dialog has a template of its own, 535; the general one in the next test uses
        // 501.
        EXPECT_EQ(dlg.m_nIDD, 535u);
        EXPECT_EQ(dlg.GetWindowText(), "Körner länger 100 mm    Prüf-Nr.: GS-2026-008");
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 6");
        EXPECT_EQ(dlg.GetDlgItemText(1008), "4.8");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1008)->isReadOnly());
        // 4.8 meets "<= 6", so only the "met" picture 1360 shows; 1359 is the one for "not met".
        EXPECT_FALSE(dlg.GetDlgItem(1360)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1359)->isHidden());
        kftest::Bild(dlg, "laenger100_gs");
        dlg.SetDlgItemText(1007, "1600"); // not left: OK recalculates
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // 1600 of 25000 is 6.4 %, above 6: picture number 2 and status "9" replace the stored verdict.
    EXPECT_EQ(dlg.m_strDaten, "6.4|6_LE|<= 6|2|||||||1600.0");
    EXPECT_EQ(dlg.m_strStatus, "9");
}

TEST_F(Laenger100DlgTest, OhneBezugsmasseKeinAnteil)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "2026-0417");
    v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_100MM|9_LE]}");
    // Neither stored text nor reference mass is set, so the limit shown below can only come from
    // field 25.
    CLaenger100Dlg dlg;
    dlg.m_pVersuch = &v;
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.m_nIDD, 501u);
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 9");
        dlg.SetDlgItemText(1007, "1200");
        dlg.SendeBefehl(1007, EN_KILLFOCUS);
        // Leaving the field formats the mass to one decimal even though no share can be calculated
        // from it.
        EXPECT_EQ(dlg.GetDlgItemText(1007), "1200.0");
        EXPECT_EQ(dlg.GetDlgItemText(1008), "");
        EXPECT_TRUE(dlg.GetDlgItem(1359)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1360)->isHidden());
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The requirement and its text are written back without a share, with 0 for no picture.
    EXPECT_EQ(dlg.m_strDaten, "|9_LE|<= 9|0|||||||1200.0");
    EXPECT_EQ(dlg.m_strStatus, "0");
}

// A stored mass that is no number or negative, or more than the whole sample beyond the
// rounding of the mass and of the reference mass, is marked in its field with the reason and
// judged nothing; a damaged text stays as stored. A reference
// mass that is no finite number gives no share (it gave 0.0 % and "met").
TEST_F(Laenger100DlgTest, BeschaedigteUndWidersprechendeMasse)
{
    struct SFall {
        const char *name, *masse, *bezug;
        int nMangel;
        const char *daten, *status;
    };
    // A mass over the reference mass keeps its share, 104.0, but is not judged: status "1",
    // picture 0. A mass or reference mass that is no number, or a negative mass, gives no share at
    // all and status "0". An unusable reference mass puts no mark on the mass field, as the mass
    // itself is sound.
    const SFall kFaelle[] = {
        {"stimmig", "1200", "25000", 0, "4.8|6_LE_R|<= 6|1|||||||1200.0", "8"},
        {"keine Zahl", "1e400", "25000", MANGEL_KEINE_ZAHL, "|6_LE_D|<= 6|0|||||||1e400", "0"},
        {"negativ", "-3", "25000", MANGEL_NEGATIV, "|6_LE_D|<= 6|0|||||||-3.0", "0"},
        {"ueber der Bezugsmasse", "26000", "25000", MANGEL_TEIL_UEBER_GANZEM, "104.0|6_LE_D|<= 6|0|||||||26000.0", "1"},
        {"gleich der Bezugsmasse", "25000", "25000", 0, "100.0|6_LE_R|<= 6|2|||||||25000.0", "9"},
        // the mass kept to 0.1 g, the reference mass as stored: in whole grams below 0.05 g + 0.5 g
        // above it is their rounding, to 0.1 g below 0.05 g + 0.05 g
        {"0.1 g ueber der Bezugsmasse", "25000.1", "25000", 0, "100.0|6_LE_R|<= 6|2|||||||25000.1", "9"},
        {"0.5 g ueber der Bezugsmasse", "25000.5", "25000", 0, "100.0|6_LE_R|<= 6|2|||||||25000.5", "9"},
        {"0.6 g ueber der Bezugsmasse", "25000.6", "25000", MANGEL_TEIL_UEBER_GANZEM,
         "100.0|6_LE_D|<= 6|0|||||||25000.6", "1"},
        {"1 g ueber, getippt ganz", "25001", "25000", MANGEL_TEIL_UEBER_GANZEM, "100.0|6_LE_D|<= 6|0|||||||25001.0",
         "1"},
        {"0.1 g ueber, Bezugsmasse auf 0.1 g", "25000.1", "25000.0", MANGEL_TEIL_UEBER_GANZEM,
         "100.0|6_LE_D|<= 6|0|||||||25000.1", "1"},
        {"0.1 g ueber, Bezugsmasse mit Komma", "25000.1", "25000,00", MANGEL_TEIL_UEBER_GANZEM,
         "100.0|6_LE_D|<= 6|0|||||||25000.1", "1"},
        {"Bezugsmasse keine Zahl", "1200", "1e400", 0, "|6_LE_D|<= 6|0|||||||1200.0", "0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v;
        // The ending "_D" makes the verdict visible in the stored text: it becomes "_R" in the
        // judged cases and stays in the others.
        v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_100MM|6_LE_D]}");
        CLaenger100Dlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strBezugsmasse = f.bezug;
        dlg.m_strDaten = std::string("||||||||||") + f.masse;
        laeufer.Antworte([&](QDialog&) {
            kftest::PruefeMarke(dlg, 1007, f.nMangel);
            // The mass is the last item, so the expected field text is what follows the last
            // separator of daten. The temporary string only finds the position; the pointer itself
            // goes into the literal and stays valid.
            EXPECT_EQ(dlg.GetDlgItemText(1007), f.daten + std::string(f.daten).rfind('|') + 1);
            const bool bUrteil = std::string(f.status) == "8" || std::string(f.status) == "9";
            // Without a verdict both pictures must be hidden, with one at least one of them must
            // show. Which one it is follows from item 3, compared below.
            EXPECT_EQ(dlg.GetDlgItem(1360)->isHidden() && dlg.GetDlgItem(1359)->isHidden(), !bUrteil);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        // A marked mass does not block OK: the dialog closes and hands back the text with the
        // damaged value in it.
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, f.daten);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
}
