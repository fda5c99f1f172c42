// The crystallisation test of railway ballast: the model against the worked cases with the
// whole field 13 compared, and the dialog offscreen (building, caption, pictures, take-over
// button, OK after an entry confirmed only with Enter).
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/gleisschotter/KristallisationDlg.h"
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// One worked case: e1, r1 and e2, r2 are the Einwaage and Rueckwaage of the two classes as typed.
// test_laenger100.cpp has an SFall with other members, so each stays in an unnamed namespace and
// the two cannot clash when linked into one program.
struct SFall {
    const char* name;
    const char *e1, *r1, *e2, *r2;
    // From item 3 on the text holds groups of five: Einwaage, Rueckwaage, loss, loss in percent,
    // and 1 or 0 for within the limit or not. Class 0 comes first, then class 1, then their sum
    // from item 13.
    const char* daten;
    const char* status;
    int nBild;
};

// Status and picture follow the sum alone, and the sum is judged only when both classes give a
// loss. In the second case 50.0 + 60.0 = 110.0 of 3500.0 is 3.1 %, above 3.0, hence "9" and
// picture 2. In the third, class 1 fails with 4.5 %, yet 60.0 of 2000.0 is exactly 3.0 % and the
// status is "8".
const SFall kFaelle[] = {
    {"eine Klasse erfuellt", "2000", "1950", "", "", "|-1||2000.0|1950.0|50.0|2.5|1|||||||||||", "0", 0},
    {"beide Klassen, Summe nicht erfuellt", "2000", "1950", "1500", "1440",
     "|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1440.0|60.0|4.0|0|3500.0|3390.0|110.0|3.1|0|", "9", 2},
    {"genau 3.0 ist erfuellt", "1000", "985", "1000", "955",
     "|-1||1000.0|985.0|15.0|1.5|1|1000.0|955.0|45.0|4.5|0|2000.0|1940.0|60.0|3.0|1|", "8", 1},
    // 38.0 of 1250.0 is 3.04 %: shown as 3.0 and still not met
    {"3.04 wird 3.0 angezeigt und nicht erfuellt", "1250", "1212", "", "", "|-1||1250.0|1212.0|38.0|3.0|0|||||||||||",
     "0", 0},
    {"Einwaage 0 wird geleert", "0", "10", "0.0", "5", "|-1|||10.0|||||5.0|||||15.0||||", "0", 0},
    {"Rueckwaage ueber Einwaage ist erfuellt", "1000", "1010", "1000", "1000",
     "|-1||1000.0|1010.0|-10.0|-1.0|1|1000.0|1000.0|0.0|0.0|1|2000.0|2010.0|-10.0|-0.5|1|", "8", 1},
    {"Komma und Leerzeichen", " 1000,25 ", "990,2", "", "", "|-1||1000.3|990.2|10.1|1.0|1|||||||||||", "0", 0},
    {"unberuehrt", "", "", "", "", "|-1|||||||||||||||||", "0", 0},
};

} // namespace

TEST(KristallisationModell, Faelle)
{
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CKristallisationModell m;
        m.m_strEinwaage[0] = f.e1;
        m.m_strRueckwaage[0] = f.r1;
        m.m_strEinwaage[1] = f.e2;
        m.m_strRueckwaage[1] = f.r2;
        m.Berechne();
        EXPECT_EQ(m.Daten(), f.daten);
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.m_nBild, f.nBild);
        // Index 2 of the arrays is the sum of both classes; the separate member must show the same
        // share.
        EXPECT_EQ(m.m_strAnteilSumme, m.m_strAnteil[2]);
    }
}

TEST(KristallisationModell, LesenUndGrenze)
{
    CKristallisationModell m;
    m.Lies("|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1440.0|60.0|4.0|0|3500.0|3390.0|110.0|3.1|0|");
    // List number -1 is also what an untouched record gives, so the later text with 2 is the one
    // that proves the item is read.
    EXPECT_EQ(m.m_nListe, -1);
    EXPECT_EQ(m.m_strEinwaage[1], "1500.0");
    EXPECT_EQ(m.m_strRueckwaage[0], "1950.0");
    EXPECT_EQ(m.GrenzText(), "<= 3.0");
    // an empty or short text reads as untouched
    m.Lies("");
    m.Berechne();
    // The model still held the masses of the full text above, so this also shows that Lies empties
    // what the new text does not bring.
    EXPECT_EQ(m.Daten(), "|-1|||||||||||||||||");
    m.Lies("|2|x|7");
    EXPECT_EQ(m.m_nListe, 2);
    // Lies keeps the text as stored: "7" becomes "7.0" only when the masses are calculated.
    EXPECT_EQ(m.m_strEinwaage[0], "7");
    EXPECT_TRUE(m.m_strEinwaage[1].empty());
    // the take-over needs both Einwaagen
    EXPECT_FALSE(m.UebernimmEinwaagen("2000", ""));
    EXPECT_EQ(m.m_strEinwaage[0], "7"); // nothing changed
    EXPECT_TRUE(m.UebernimmEinwaagen("2000", "1500"));
    // No Berechne is called here: the take-over itself brings the sum up to date, 2000 + 1500 =
    // 3500.0.
    EXPECT_EQ(m.m_strEinwaage[2], "3500.0");
}

using KristallisationDlgTest = NebenpruefungDlgTest;

TEST_F(KristallisationDlgTest, AufbauBerechnungUndOk)
{
    CVersuch v;
    // The two sieving masses differ, so a take-over that swapped the classes would show up in the
    // fields below.
    v.SetFeldDirekt(27, "|1500|2000|");
    CKristallisationDlg dlg;
    dlg.m_strPruefNr = "GS-2026-008";
    dlg.m_strDaten = "|-1||2000|1950|||||||||||||||";
    dlg.m_pVersuch = &v;
    // The answer has to be set before DoModal, which runs it while the dialog is open. It works on
    // dlg by reference, so dlg must live until DoModal returns.
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Kristallisation   Prüf-Nr.: GS-2026-008");
        EXPECT_EQ(dlg.GetDlgItemText(1256), "<= 3.0");
        // The stored text has masses but no loss, so 50.0 here and 2.5 below come from a
        // calculation made while the dialog opens.
        EXPECT_EQ(dlg.GetDlgItemText(1012), "50.0");
        EXPECT_EQ(dlg.GetDlgItemText(1015), "2.5");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1015)->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(1037)->isReadOnly());
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));
        EXPECT_TRUE(dlg.GetDlgItem(1360)->isHidden()); // no sum yet
        EXPECT_TRUE(dlg.GetDlgItem(1207)->isHidden());
        // take-over from the ballast sieving: 40 - 50 from item 2, 31.5 - 40 from item 1
        dlg.SendeBefehl(1267, BN_CLICKED);
        EXPECT_EQ(dlg.GetDlgItemText(1037), "2000.0");
        EXPECT_EQ(dlg.GetDlgItemText(1007), "1500.0");
        dlg.SetDlgItemText(1010, "1440");
        // Setting the text alone stands for typing; the focus message is what makes the dialog
        // recalculate.
        dlg.SendeBefehl(1010, EN_KILLFOCUS);
        // Class 0 loses 50.0 and class 1 now 1500.0 - 1440.0 = 60.0: together 110.0 of 3500.0, 3.1
        // %. That is over the limit, so picture 1359 appears and 1360 stays hidden.
        EXPECT_EQ(dlg.GetDlgItemText(1019), "3.1");
        EXPECT_FALSE(dlg.GetDlgItem(1359)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1360)->isHidden());
        // A visible label could still be blank, so the picture itself is checked as well.
        EXPECT_FALSE(dlg.Item<QLabel>(1359)->pixmap().isNull());
        kftest::Bild(dlg, "kristallisation");
        // a value typed and confirmed only by OK still counts
        dlg.SetDlgItemText(1010, "1500");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(ui->m_aBoxen.empty());
    // With 1500 left of 1500.0, class 1 loses nothing: 50.0 of 3500.0 is 1.4 % and the verdict
    // turns to met.
    EXPECT_EQ(dlg.m_strDaten, "|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1500.0|0.0|0.0|1|3500.0|3450.0|50.0|1.4|1|");
    EXPECT_EQ(dlg.m_strStatus, "8");
}

TEST_F(KristallisationDlgTest, UebernahmeOhneSiebung)
{
    CVersuch v;
    // Only one of the two masses is there; the take-over needs both and must refuse.
    v.SetFeldDirekt(27, "|1500||");
    CKristallisationDlg dlg;
    dlg.m_pVersuch = &v;
    laeufer.Antworte([&](QDialog&) {
        dlg.SendeBefehl(1267, BN_CLICKED);
        return IDCANCEL;
    });
    dlg.DoModal();
    // ASSERT stops the test here if no box came, since the next lines read its first entry.
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Es sind noch keine Siebungsdaten vorhanden!");
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Keine Daten vorhanden");
    // The field stays empty: a refused take-over does not fill in one class on its own.
    EXPECT_EQ(dlg.GetDlgItemText(1037), "");
}

// A stored mass that is no number or negative is marked in its field with the reason; no loss
// is computed and nothing is judged. A damaged text stays as stored.
TEST_F(KristallisationDlgTest, BeschaedigteMassen)
{
    struct SFall {
        const char *name, *e1, *r1, *e2, *r2;
        // nFeld is the control that must carry the mark; 0 matches no control, so the sound case
        // expects none.
        int nFeld, nMangel;
        const char *daten, *status;
    };
    // One damaged mass stops the calculation for both classes: with "1e400" in class 0, class 1
    // keeps 1500.0 and 1480.0 but gets no loss of 20.0 either. A negative mass is a number and is
    // still formatted, "-3" to "-3.0"; "1e400" keeps its text.
    const SFall kFaelle[] = {
        {"stimmig", "2000", "1950", "1500", "1480", 0, 0,
         "|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1480.0|20.0|1.3|1|3500.0|3430.0|70.0|2.0|1|", "8"},
        {"Einwaage keine Zahl", "1e400", "1950", "1500", "1480", 1037, MANGEL_KEINE_ZAHL,
         "|-1||1e400|1950.0||||1500.0|1480.0|||||||||", "0"},
        {"Rueckwaage negativ", "2000", "1950", "1500", "-3", 1010, MANGEL_NEGATIV,
         "|-1||2000.0|1950.0||||1500.0|-3.0|||||||||", "0"},
        {"Rueckwaage keine Zahl", "2000", "-1e400", "1500", "1480", 1009, MANGEL_KEINE_ZAHL,
         "|-1||2000.0|-1e400||||1500.0|1480.0|||||||||", "0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CKristallisationDlg dlg;
        // The four separators between the classes leave items 5 to 7 empty, so e2 lands in item 8
        // and r2 in item 9. No result is stored, and whatever the dialog shows it has calculated.
        dlg.m_strDaten = std::string("|-1||") + f.e1 + "|" + f.r1 + "||||" + f.e2 + "|" + f.r2 + "|||||||||";
        laeufer.Antworte([&](QDialog&) {
            // The controls stand in the order e1, r1, e2, r2. All four are checked, so that a mark
            // on a sound neighbour fails too.
            for (int nID : {1037, 1009, 1007, 1010})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            // 1360 is the "met" picture: the sound case has 70.0 of 3500.0, 2.0 %, and shows it;
            // the damaged ones must not.
            EXPECT_EQ(dlg.GetDlgItem(1360)->isHidden(), f.nMangel != 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, f.daten);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
}
