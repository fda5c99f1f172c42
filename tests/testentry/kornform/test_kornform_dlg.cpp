// The particle-shape dialogs of a whole sample offscreen: building, ids, captions, pictures,
// OK recalculating first, and the take-over of the ballast sieving. With ZELVO_BILDER set
// to a folder each dialog is saved there as a picture.
#include "tests/testentry/KornformTestHilfe.h"
#include "tests/testentry/MangelTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "testentry/kornform/KornformDlg.h"

#include <QLineEdit>
#include <gtest/gtest.h>

// Each dialog is driven the same way: the input strings are set on the object, a handler is handed
// to the modal runner, and DoModal then runs that handler against the live dialog. The handler
// reads and types through control ids and ends by pressing OK. m_strDaten and m_strStatus are read
// only after DoModal has returned. The handler must therefore be registered before DoModal, and
// anything it captures by reference must outlive that call. Here a stored result that misses the
// limit is turned into one that meets it by typing a single mass.
TEST(KornformDlg, EinfachOhneEintragBehaeltMassen)
{
    CTestModalLaeufer laeufer;
    CKornformSDMEinfachDlg dlg;
    dlg.m_strMaterialText = "{0}{}{}{}{}{[VA_KORNF|20|0]}";
    dlg.m_strDaten = "1||20|12|36";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Kornform");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_SOLL), "<=20");
        // 12 g of 12 + 36 = 48 g is 25.0 %, above the limit of 20, so the not-met picture is
        // expected below.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_ANTEIL_SCHLECHT), "25.0");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFE_SUMME), "48.0");
        EXPECT_TRUE(dlg.Item<QLineEdit>(IDC_KFE_SUMME)->isReadOnly());
        // Qt reports isVisible() as true only when the parent window is shown too, so the picture
        // checks have to come after show().
        dlg.show();
        EXPECT_TRUE(dlg.GetDlgItem(IDC_KF_NICHT_ERFUELLT)->isVisible());
        EXPECT_FALSE(dlg.GetDlgItem(IDC_KF_ERFUELLT)->isVisible());
        kftest::Bild(dlg, "kornform_530");
        dlg.SetDlgItemText(IDC_KFE_GUT, "108"); // typed, no focus change before OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // 12 / (12 + 108) = 10.0 %, so the typed 108 went into both the share and the verdict: last
    // part 1, status "8". The masses come back with one decimal.
    EXPECT_EQ(dlg.m_strDaten, "1||20|12.0|108.0|10.0|1");
    EXPECT_EQ(dlg.m_strStatus, "8");
}

TEST(KornformDlg, BKMitAnforderungAusZeile)
{
    CTestModalLaeufer laeufer;
    CVersuch v;
    v.SetFeldTeil(1, 0, "RK-17");
    CKornformDlg dlg;
    dlg.m_pVersuch = &v;
    // The 52 semicolons put the limit in column 52, counted from zero; one more or less and the
    // dialog would find no limit there.
    dlg.m_strAnforderungszeile = std::string(52, ';') + "20_LE_D;";
    // The two masses are parts 11 and 12 of the '|' text, also counted from zero; the empty parts
    // before them must be kept.
    dlg.m_strDaten = "0|||||||||||30|70";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Kornform    Prüf-Nr.: RK-17");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFB_SOLL), "<= 20");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_KFB_ANTEIL_GUT), "70.0");
        dlg.show();
        EXPECT_TRUE(dlg.GetDlgItem(IDC_KF_NICHT_ERFUELLT)->isVisible());
        kftest::Bild(dlg, "kornform_528");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // 30 of 100 g is 30.0 %, above 20, hence status "9". Once judged, the limit is stored with the
    // suffix _R in place of _D.
    EXPECT_EQ(dlg.m_strDaten, "0|30.0|20_LE_R|<= 20||||||||30.0|70.0");
    EXPECT_EQ(dlg.m_strStatus, "9");
}

// Both ballast dialogs work on one record, and the order of the blocks matters: the sieving masses
// put into field 27 in the first block are what the second dialog takes over.
TEST(KornformDlg, GleisschotterPaarUndUebernahme)
{
    CScriptUiScope ui;
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-8");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_GS_KORNFORM|5-30][VA_GS_PLATTIGKEIT|0-35]}");
    {
        CTestModalLaeufer laeufer;
        CKornformGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetWindowText(), "Kornformkennzahl  Prüf-Nr.: GS-8");
            EXPECT_EQ(dlg.GetDlgItemText(1126), "5-30");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED); // no ballast sieving yet
            EXPECT_EQ(dlg.GetDlgItemText(1007), "");
            dlg.SetDlgItemText(1010, "300");
            dlg.SetDlgItemText(1011, "0");
            // Field 27 is filled while the dialog is open, so the button has to read the record at
            // the click and not when the dialog is built. Part 2 becomes the first class mass and
            // part 1 the second, which is why 1000.0 stands before 2000.0 in the result.
            v.SetFeldTeil(27, 1, "2000");
            v.SetFeldTeil(27, 2, "1000");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED);
            EXPECT_EQ(dlg.GetDlgItemText(1009), "3000.0");
            EXPECT_EQ(dlg.GetDlgItemText(1013), "10.0");
            kftest::Bild(dlg, "kornform_531");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // (300 + 0) / 3000 = 10.0 %, inside 5-30. The masses typed before the take-over survive
        // it. Part 4 holds the verdict: 1 met, 2 not met, 0 not judged.
        EXPECT_EQ(dlg.m_strDaten, "2|10.0|5-30|5-30|1|||||||1000.0|2000.0|300.0|0.0||3000.0|300.0|");
        EXPECT_EQ(dlg.m_strStatus, "8");
        // One box in total: the first click reported the absent sieving, the second take-over went
        // through silently.
        ASSERT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(ui->m_aBoxen[0].text, "Es sind noch keine Siebungsdaten vorhanden!");
        EXPECT_EQ(ui->m_aBoxen[0].caption, "Keine Daten vorhanden");
    }
    {
        CTestModalLaeufer laeufer;
        CPlattigkeitGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        // Only part 14 is stored, the mass of the second class; the other three come from the
        // take-over and from typing.
        dlg.m_strDaten = "2||||||||||||||800|";
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetWindowText(), "Plattigkeitskennzahl  Prüf-Nr.: GS-8");
            EXPECT_EQ(dlg.GetDlgItemText(1127), "0-35");
            EXPECT_EQ(dlg.GetDlgItemText(1018), "800.0");
            dlg.SendeBefehl(IDC_GS_UEBERNEHMEN, BN_CLICKED);
            dlg.SetDlgItemText(1248, "400");
            kftest::Bild(dlg, "plattigkeit_548");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // (400 + 800) / 3000 = 40.0 %, above 35, so the verdict part is 2 and the status "9".
        EXPECT_EQ(dlg.m_strDaten, "2|40.0|0-35|0-35|2|||||||1000.0|2000.0|400.0|800.0||3000.0|1200.0|");
        EXPECT_EQ(dlg.m_strStatus, "9");
    }
}

// A stored mass that is no number stays as stored; it and a negative mass are marked with the
// reason and give no share and no verdict. In the ballast dialog a class's mass above 3:1
// above the class's total mass contradicts it: marked, the share shown, nothing judged.
TEST(KornformDlg, BeschaedigteUndWidersprechendeMassen)
{
    CScriptUiScope ui;
    struct SFall {
        const char *name, *schlecht, *gut;
        int nMangelSchlecht, nMangelGut;
        const char *daten, *status;
    };
    // 1e400 is beyond the range of a double and so counts as no number, although it is written
    // like one. Without a share the verdict part is -1 and the status "0", while the intact mass
    // beside it is still formatted to one decimal.
    const SFall kEinfach[] = {
        {"stimmig", "12", "108", 0, 0, "1||20|12.0|108.0|10.0|1", "8"},
        {"keine Zahl", "1e400", "108", MANGEL_KEINE_ZAHL, 0, "1||20|1e400|108.0||-1", "0"},
        {"negativ", "12", "-3", 0, MANGEL_NEGATIV, "1||20|12.0|-3.0||-1", "0"},
    };
    for (const SFall& f : kEinfach) {
        SCOPED_TRACE(std::string("einfach ") + f.name);
        CTestModalLaeufer laeufer;
        CKornformSDMEinfachDlg dlg;
        dlg.m_strMaterialText = "{0}{}{}{}{}{[VA_KORNF|20|0]}";
        dlg.m_strDaten = std::string("1||20|") + f.schlecht + "|" + f.gut;
        laeufer.Antworte([&](QDialog&) {
            // The marks are checked before OK, so loading the stored text must already set them; a
            // 0 stands for a cell without a mark.
            kftest::PruefeMarke(dlg, IDC_KFE_SCHLECHT, f.nMangelSchlecht);
            kftest::PruefeMarke(dlg, IDC_KFE_GUT, f.nMangelGut);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, f.daten);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
    // "-1e400" is reported as no number, not as negative: the text is tested for being a number
    // first. In the two damaged cases the limit keeps its suffix _D, since it changes to _R only
    // with a calculated share.
    const SFall kBK[] = {
        {"stimmig", "30", "70", 0, 0, "0|30.0|20_LE_R|<= 20||||||||30.0|70.0", "9"},
        {"keine Zahl", "30", "-1e400", 0, MANGEL_KEINE_ZAHL, "0||20_LE_D|<= 20||||||||30.0|-1e400", "0"},
        {"negativ", "-30", "70", MANGEL_NEGATIV, 0, "0||20_LE_D|<= 20||||||||-30.0|70.0", "0"},
    };
    for (const SFall& f : kBK) {
        SCOPED_TRACE(std::string("BK ") + f.name);
        CTestModalLaeufer laeufer;
        CVersuch v;
        CKornformDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strAnforderungszeile = std::string(52, ';') + "20_LE_D;";
        dlg.m_strDaten = std::string("0|||||||||||") + f.schlecht + "|" + f.gut;
        laeufer.Antworte([&](QDialog&) {
            kftest::PruefeMarke(dlg, IDC_KFB_SCHLECHT, f.nMangelSchlecht);
            kftest::PruefeMarke(dlg, IDC_KFB_GUT, f.nMangelGut);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, f.daten);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
    struct SGleis {
        const char *name, *g1, *z1;
        int nFeld, nMangel;
        const char *daten, *status;
    };
    // The last case shows that the comparison is made per class: 1200 g is less than the 3000 g of
    // both classes together but more than the 1000 g of its own. The share (1200 + 0) / 3000 =
    // 40.0 % is still stored, with verdict 0 and status "1", whereas a damaged mass leaves share
    // and both sums empty and gives "0".
    const SGleis kGleis[] = {
        {"stimmig", "1000", "300", 0, 0, "2|10.0|5-30|5-30|1|||||||1000.0|2000.0|300.0|0.0||3000.0|300.0|", "8"},
        {"keine Zahl", "1e400", "300", 1007, MANGEL_KEINE_ZAHL,
         "2||5-30|5-30|0|||||||1e400|2000.0|300.0|0.0||||", "0"},
        {"negativ", "1000", "-3", 1010, MANGEL_NEGATIV, "2||5-30|5-30|0|||||||1000.0|2000.0|-3.0|0.0||||", "0"},
        {"ueber der Klasse", "1000", "1200", 1010, MANGEL_TEIL_UEBER_GANZEM,
         "2|40.0|5-30|5-30|0|||||||1000.0|2000.0|1200.0|0.0||3000.0|1200.0|", "1"},
    };
    // One record serves all cases because it supplies only the test number and the limits; the
    // masses reach each new dialog through m_strDaten.
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-8");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_GS_KORNFORM|5-30][VA_GS_PLATTIGKEIT|0-35]}");
    for (const SGleis& f : kGleis) {
        SCOPED_TRACE(std::string("Gleisschotter ") + f.name);
        CTestModalLaeufer laeufer;
        CKornformGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strDaten = std::string("2|||||||||||") + f.g1 + "|2000|" + f.z1 + "|0";
        laeufer.Antworte([&](QDialog&) {
            // All four mass cells are checked, so a mark on the wrong cell fails too: for a
            // contradiction the part is marked (1010), not the class mass it exceeds (1007).
            for (int nID : {1007, 1008, 1010, 1011})
                kftest::PruefeMarke(dlg, nID, nID == f.nFeld ? f.nMangel : 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, f.daten);
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
}
