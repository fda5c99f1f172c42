// Limits the evaluation cannot judge (a number without operator or range, "#"): every test-entry
// dialog treats them as no requirement. The status is "1" (entered, not judged), the requirement
// label or picture stays in the dialog's face colour, and the requirement shows as stored.
// Dialogs whose limit is a number compared as "at most" by design (simple and per-fraction
// particle shape) get "#", which they cannot read either.
#include "NebenpruefungTestHilfe.h"

#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/bestand/SandEqModell.h"
#include "testentry/bestand/ZusammRecycModell.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/FliesskoeffizientModell.h"
#include "testentry/dichte/WasseraufnahmeModell.h"
#include "testentry/dichte/WassergehaltModell.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"
#include "testentry/gleisschotter/Laenger100Modell.h"
#include "testentry/gleisschotter/ReinheitDlg.h"
#include "testentry/gleisschotter/ReinheitModell.h"
#include "testentry/kornform/BruchModell.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformModell.h"
#include "testentry/kornform/KornformSDMModell.h"
#include "testentry/kornform/PlattigkeitModell.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// The common form into which each row brings the results of its model, so that one loop can check
// them all.
struct SErgebnis {
    std::string status;
    int nFarbe;         // what colours the label or shows a picture: 0 nothing (face colour)
    std::string anzeige; // the requirement as the dialog shows it
};

// One dialog's model with fixed inputs; only the limit changes from run to run.
struct SFall {
    const char* dialog;
    const char* grenze;
    // Called with the row's own limit, with "#" and with a limit that can be judged. Each call
    // builds a new model, so no run sees the results of another.
    std::function<SErgebnis(const std::string& grenze)> lauf;
};

// Both table tests run over these rows, so a new row needs inputs that give a verdict as soon as
// the limit allows one. The limit is put where the model in question reads it: in a field, in the
// material entry or in the stored line.
const SFall kFaelle[] = {
    {"Plattigkeit", "20",
     [](const std::string& g) {
         CPlattigkeitModell m;
         m.m_strAnforderung = g;
         m.Lade("1000.0|500.0@440.0@|40.0@|8.0@||||", "12", "3");
         m.Berechne();
         return SErgebnis{m.Status(), m.m_nAnforderung, m.AnforderungAnzeige()};
     }},
    {"Kornform Gleisschotter", "20",
     [](const std::string& g) {
         CKornformGSModell m;
         m.Lade(g, "|||||||||||1000|2000|100|200");
         m.Berechne();
         return SErgebnis{m.m_strStatus, m.m_nBild, m.m_strAnforderungAnzeige};
     }},
    {"Kornform Brechkorngemisch", "20",
     [](const std::string& g) {
         CKornformBKModell m;
         // 52 separators come first, so the limit is item 52 counted from 0.
         m.Lade(std::string(52, ';') + g + ";", "|||||||||||30|70");
         m.Berechne();
         return SErgebnis{m.m_strStatus, m.m_nBild, m.m_strAnforderungAnzeige};
     }},
    {"Kornform einfach", "#",
     [](const std::string& g) {
         CKornformEinfachModell m;
         // The limit goes into the material entry and into the stored line alike, so the two
         // agree.
         m.Lade("{0}{}{}{}{}{[VA_KORNF|" + g + "|0]}", "1||" + g + "|20|80");
         // This model says "-1" for not judged; it is mapped to 0, the table's value for no
         // colour.
         m.Berechne();
         return SErgebnis{m.Status(), m.Flag() == "-1" ? 0 : 1, m.AnforderungAnzeige()};
     }},
    {"Kornform je Fraktion", "#",
     [](const std::string& g) {
         CKornformSDMModell m;
         m.Lade("{0}{}{}{}{}{[VA_KORNF|" + g + "|1|4-8]}", "2||" + g + "||4-8|20|80", "4;5.6;8;11.2;16",
                "100;50;200;80;300");
         m.Berechne();
         // -1 means not judged here too. The overall rating and every row add 0 or 1, so the sum
         // is 0 only if none of them was judged.
         int nFarbe = m.m_nBewertung == -1 ? 0 : 1;
         for (int i = 0; i < CKornformSDMModell::ANZ_ZEILEN; ++i)
             nFarbe += m.m_aZeilen[i].m_nBewertung == -1 ? 0 : 1;
         return SErgebnis{m.Status(), nFarbe, m.AnforderungAnzeige()};
     }},
    {"Laenger als 100 mm", "20",
     [](const std::string& g) {
         CLaenger100Modell m("VA_100MM");
         m.Lies("||||||||||1200.0", g);
         m.m_strBezugsmasse = "25000";
         m.Berechne();
         return SErgebnis{m.m_strStatus, m.m_nBild, m.m_strAnzeige};
     }},
    {"Fliesskoeffizient", "20",
     [](const std::string& g) {
         CFliesskoeffizientModell m;
         m.Lies("30.0|31.0|32.0|||99|" + g + "|k");
         // Set again after Lies(), so the limit under test holds whatever was read from the line.
         m.m_strAnforderung = g;
         m.Berechne();
         return SErgebnis{m.Status(), m.m_nErgebnis, AnforderungAnzeigeText(m.m_strAnforderung, 1)};
     }},
    {"Wassergehalt", "20",
     [](const std::string& g) {
         CWassergehaltModell m;
         m.Lies("|" + g + "|||1200.0|1000.0");
         m.m_strAnforderung = g;
         m.Berechne();
         return SErgebnis{m.Status(), m.m_nErgebnis, AnforderungAnzeigeText(m.m_strAnforderung, 1)};
     }},
    {"Wasseraufnahme", "20",
     [](const std::string& g) {
         CWasseraufnahmeModell m;
         // The line read below contains no limit, so the text shown at the end can only come from
         // this assignment.
         m.m_strAnforderung = g;
         m.Lies("||||||||||7@1000.00@1004.50@@@@Kante");
         m.Berechne();
         int nFarbe = m.m_nMittel;
         for (int n : m.m_nErgebnis)
             nFarbe += n;
         return SErgebnis{m.m_strStatus, nFarbe, AnforderungAnzeigeText(m.m_strAnforderung, 1)};
     }},
    {"Reinheit", "20",
     [](const std::string& g) {
         CReinheitModell m;
         // Lies() comes first, so the values set below replace whatever it left in those fields.
         m.Lies("x");
         m.m_strBezugsmasse = "20000";
         m.m_strAnforderung = g;
         m.m_strName[0] = "A";
         m.m_strMasse[0] = "100";
         m.Berechne();
         return SErgebnis{m.Status(), m.m_nErgebnis, AnforderungAnzeigeText(m.m_strAnforderung, 1)};
     }},
    {"Sandaequivalent", "60",
     [](const std::string& g) {
         CSandEqModell m;
         m.LiesMaterial("VA_SANDEQ||" + g + "|80|");
         // The stored line still carries ">= 60" and "Ja" from an earlier judgement. The test
         // expects "1" and plain "60" all the same, so the limit from LiesMaterial() has to win
         // over the stored one.
         m.Lies("10.0|7.2|72|a||||b|72|>= 60|80|Ja");
         m.Berechne();
         // Value and operator are joined so that an operator added to a bare "60" would show up as
         // a different text.
         return SErgebnis{m.m_strStatus, m.LabelStatus(), m.m_strSollwert + m.m_strOperator};
     }},
    {"Zusammensetzung", "20",
     [](const std::string& g) {
         CZusammRecycModell m;
         // The "@" separates the components within an item. Only the first one, A, gets the limit,
         // which is why only index 0 is read back.
         m.Lies("A@B@", g + "@@", "0|1|2|3|10@20@@@@@@@@@@@|5|6|7|8|9");
         m.Berechne();
         return SErgebnis{m.Status(), m.m_nErgebnis[0], m.m_strSoll[0]};
     }},
    {"Bruchflaechigkeit", "20",
     [](const std::string& g) {
         CBruchModell m;
         m.m_nModus = 0;
         m.Lade("VA_BRUCH|" + g + "|" + g + "||4/8|" + g + "|" + g + "|" + g, "");
         // The four masses add up to 1000: 46 + 76 + 204 + 674.
         m.m_astrMtc[0] = "46";
         m.m_astrMpc[0] = "76";
         m.m_astrMop[0] = "204";
         m.m_astrMtr[0] = "674";
         m.Berechne();
         int nFarbe = 0;
         for (int n : m.m_anErgebnis)
             nFarbe += n;
         return SErgebnis{m.Status(), nFarbe, AnforderungAnzeigeText(m.m_astrSoll[0], 1)};
     }},
};
} // namespace

// Runs each row with its own limit and then with "#". The shown text is compared for the first run
// only.
TEST(GrenzeOhneOperator, KeineAnforderungInJedemDialog)
{
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.dialog);
        const SErgebnis e = f.lauf(f.grenze);
        EXPECT_EQ(e.status, "1");
        EXPECT_EQ(e.nFarbe, 0);
        EXPECT_EQ(e.anzeige, f.grenze);
        // "#" is no requirement either
        const SErgebnis r = f.lauf("#");
        EXPECT_EQ(r.status, "1");
        EXPECT_EQ(r.nFarbe, 0);
    }
}

// The same tests with a limit that can be judged do judge: the table's inputs are complete.
TEST(GrenzeOhneOperator, MitOperatorWirdGeurteilt)
{
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.dialog);
        // "20" becomes "20_LE" and "60" becomes "60_LE". The rows with "#" belong to the dialogs
        // that compare a bare number as "at most", so they get "0" without an operator.
        const std::string grenze = std::string(f.grenze) == "#" ? "0" : std::string(f.grenze) + "_LE";
        const SErgebnis e = f.lauf(std::string(f.grenze) == "#" ? "0" : grenze);
        // Any verdict will do. What matters is that the status is no longer "1", which shows that
        // the first test's result came from the limit and not from missing input.
        EXPECT_TRUE(e.status == "8" || e.status == "9" || e.status == "7") << e.status;
        EXPECT_NE(e.nFarbe, 0);
    }
}

// The same in the dialogs themselves: no face picture or the label in the face colour, the limit
// as stored in the requirement field, status "1" after OK.
TEST_F(NebenpruefungDlgTest, GrenzeOhneOperatorImDialog)
{
    // Builds a record whose field 25 has the given entry in its sixth brace group. The caller must
    // keep the record alive while the dialog runs, because the dialog gets a pointer to it.
    auto material = [](const std::string& eintrag) {
        CVersuch v;
        v.SetFeldTeil(1, 0, "GS-1");
        v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{" + eintrag + "}");
        return v;
    };
    // isHidden() asks whether the picture itself was hidden; a picture that is merely not on
    // screen because its parent is not shown would not count.
    auto bilderVersteckt = [](CDlgFenster& dlg) {
        return dlg.GetDlgItem(1359)->isHidden() && dlg.GetDlgItem(1360)->isHidden();
    };
    {
        SCOPED_TRACE("Kornform Gleisschotter");
        CVersuch v = material("[VA_GS_KORNFORM|20]");
        CKornformGleisschotterDlg dlg;
        dlg.m_pVersuch = &v;
        // "2" is item 0 and the eleven separators put the four masses at items 11 to 14, the same
        // places as in the table's row.
        dlg.m_strDaten = "2" + std::string(11, '|') + "1000|2000|100|200";
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetDlgItemText(1126), "20");
            EXPECT_TRUE(bilderVersteckt(dlg));
            kftest::Bild(dlg, "kornform_531_grenze_ohne_operator");
            // OK is pressed last, so the checks above see the dialog as the user would before
            // leaving it.
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        // The status below is only meaningful if OK was accepted, hence the ASSERT.
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, "1");
    }
    {
        SCOPED_TRACE("Laenger als 100 mm");
        CVersuch v = material("[VA_GS_LAENGER100|20]");
        CLaenger100GSDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strBezugsmasse = "25000";
        dlg.m_strDaten = std::string(10, '|') + "1200.0";
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetDlgItemText(1126), "20");
            EXPECT_TRUE(bilderVersteckt(dlg));
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, "1");
    }
    {
        SCOPED_TRACE("Reinheit");
        CVersuch v = material("[VA_GS_REINHEIT|20]");
        CReinheitGSDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_modell.m_strBezugsmasse = "20000";
        // Ten separators come before the name, so "A" is item 10 and its mass item 11.
        dlg.m_strDaten = "|||" + std::string(7, '|') + "A|100||";
        laeufer.Antworte([&](QDialog&) {
            EXPECT_EQ(dlg.GetDlgItemText(1228), "20");
            EXPECT_TRUE(bilderVersteckt(dlg));
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, "1");
    }
    {
        SCOPED_TRACE("Fliesskoeffizient");
        CFliesskoefizientDlg dlg;
        dlg.m_strPruefNr = "P-9";
        // This dialog gets no record here; the limit is put straight into its model before it
        // opens.
        dlg.m_modell.m_strAnforderung = "20";
        laeufer.Antworte([&](QDialog&) {
            dlg.SetDlgItemText(1037, "30");
            dlg.SetDlgItemText(1007, "31");
            dlg.SetDlgItemText(1008, "32");
            dlg.SetDlgItemText(1039, "30");
            dlg.SetDlgItemText(1038, "2.6");
            // Setting the texts moves no focus, so leaving the last field is reported by hand to
            // start the calculation.
            dlg.SendeBefehl(1039, EN_KILLFOCUS);
            // A result of 33 must be there, well above the bare 20. The label's status 0 below is
            // therefore due to the limit and not to a missing result.
            EXPECT_EQ(dlg.GetDlgItemText(1043), "33");
            EXPECT_EQ(dlg.GetDlgItemText(1126), "20");
            EXPECT_EQ(dlg.m_label.GetStatus(), 0);
            kftest::Bild(dlg, "fliesskoeffizient_grenze_ohne_operator");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, "1");
    }
}
