// The crushed-surface dialog offscreen in its three modes: caption, enabling and showing per
// mode, the question before mode 1 empties inputs, red deviation cells, OK writing field 20.
// With ZELVO_BILDER set each mode is saved as a picture.
#include "tests/testentry/KornformTestHilfe.h"
#include "tests/testentry/MangelTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/kornform/BruchDlg.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Two rows of masses; the second row's test portion as given.
CVersuch Versuch(const std::string& modus, const std::string& einwaage2 = "")
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "B-1");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_BRUCH|50_GE|5_LE||4/8\xBF" "8/16\xBF" "16/32||||]}");
    if (!modus.empty())
        v.SetFeldTeil(20, 19, modus);
    if (!einwaage2.empty()) {
        v.SetFeldTeil(20, 15, "674@100@@@@@@@@@@");
        v.SetFeldTeil(20, 14, "204@100@");
        v.SetFeldTeil(20, 13, "76@100@");
        v.SetFeldTeil(20, 12, "46@100@");
        v.SetFeldTeil(20, 16, "1000@500@");
        v.SetFeldTeil(20, 17, "1000@" + einwaage2 + "@");
    }
    return v;
}
} // namespace

TEST(BruchDlg, DreiModi)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CScriptUiScope ui;
    struct {
        const char* modus;
        const char* titel;
        bool bM1Zeile2, bMasseZeile2, bEinwaage, bComboAn, bM1Sichtbar, bEinwaageSichtbar, bComboSichtbar;
    } faelle[] = {
        {"0", "Alte Berechnungsmethode der Bruchflächigkeit", false, true, true, false, false, false, false},
        {"1", "Berechnen der Bruchflächigkeit für eine Kornklasse", false, false, false, true, true, false, true},
        {"2", "Berechnen der Bruchflächigkeit mit mehreren Kornklassen", true, true, true, false, true, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        CVersuch v = Versuch(f.modus, "380");
        CTestModalLaeufer laeufer;
        D dlg(&v);
        laeufer.Antworte([&](QDialog&) {
            dlg.show();
            EXPECT_EQ(dlg.GetWindowText(), f.titel);
            EXPECT_FALSE(dlg.GetDlgItem(IDC_BR_ALTER_DIALOG)->isVisible());
            EXPECT_EQ(dlg.IsDlgItemEnabled(D::IdM1(1)), f.bM1Zeile2);
            EXPECT_EQ(dlg.IsDlgItemEnabled(D::IdMtc(1)), f.bMasseZeile2);
            EXPECT_TRUE(dlg.IsDlgItemEnabled(D::IdMtc(0)));
            EXPECT_EQ(dlg.IsDlgItemEnabled(IDC_BR_EINWAAGE), f.bEinwaage);
            EXPECT_EQ(dlg.IsDlgItemEnabled(IDC_BR_KORNKLASSE_COMBO), f.bComboAn);
            EXPECT_EQ(dlg.GetDlgItem(D::IdM1(0))->isVisible(), f.bM1Sichtbar);
            EXPECT_EQ(dlg.GetDlgItem(IDC_BR_EINWAAGE)->isVisible(), f.bEinwaageSichtbar);
            EXPECT_EQ(dlg.GetDlgItem(IDC_BR_KORNKLASSE_COMBO)->isVisible(), f.bComboSichtbar);
            EXPECT_EQ(dlg.GetDlgItemText(1265), ">= 50");
            EXPECT_EQ(dlg.Item<QComboBox>(IDC_BR_BERECHNUNG)->currentData().toInt(), std::atoi(f.modus));
            kftest::Bild(dlg, (std::string("bruch_618_modus") + f.modus).c_str());
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(v.GetFeldTeil(20, 19), f.modus);
    }
    // mode 2: row 2's deviation 24 % is red and the warning shows
    CVersuch v = Versuch("2", "500");
    CTestModalLaeufer laeufer;
    D dlg(&v);
    laeufer.Antworte([&](QDialog&) {
        dlg.show();
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BR_ABWEICHUNG + 1), "20.00");
        EXPECT_NE(dlg.OnCtlColor(IDC_BR_ABWEICHUNG + 1), nullptr);
        EXPECT_EQ(dlg.OnCtlColor(IDC_BR_ABWEICHUNG), nullptr);
        EXPECT_TRUE(dlg.GetDlgItem(IDC_BR_ABWEICHUNG_TEXT)->isVisible());
        kftest::Bild(dlg, "bruch_618_abweichung");
        // to mode 1: No keeps mode 2 and every control
        ui->m_aAntworten.push_back(IDNO);
        auto* combo = dlg.Item<QComboBox>(IDC_BR_BERECHNUNG);
        combo->setCurrentIndex(combo->findData(1));
        dlg.OnSelChangeBerechnung();
        EXPECT_EQ(ui->m_aBoxen.size(), 1u);
        EXPECT_EQ(dlg.m_modell.m_nModus, 2);
        EXPECT_EQ(combo->currentData().toInt(), 2);
        EXPECT_EQ(dlg.GetDlgItemText(D::IdMtc(1)), "100.0");
        // Yes empties what mode 1 does not use
        ui->m_aAntworten.push_back(IDYES);
        combo->setCurrentIndex(combo->findData(1));
        dlg.OnSelChangeBerechnung();
        EXPECT_EQ(dlg.m_modell.m_nModus, 1);
        EXPECT_EQ(dlg.GetDlgItemText(D::IdMtc(1)), "");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BR_EINWAAGE), "");
        EXPECT_EQ(dlg.GetDlgItemText(D::IdMtc(0)), "674.0");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Alte Eingabefelder löschen ?\n");
    EXPECT_EQ(v.GetFeldTeil(20, 19), "1");
    EXPECT_EQ(v.GetFeldTeil(20, 18), "4/8");
    // mode 1 refers to M1 1000: 67, 20, 8 and 5 (4.6 rounded), which meets "5_LE"
    EXPECT_EQ(v.GetFeldTeil(10, 13), "87@5@67@20@8");
    EXPECT_EQ(dlg.m_strStatus, "8");
}

// Combo 2510 selects the last size class of the stored name; a negative mass turns its cell red.
TEST(BruchDlg, LetzteGleichnamigeKornklasseUndNegativeMasse)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CScriptUiScope ui;
    CVersuch v;
    v.SetFeldTeil(1, 0, "B-2");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_BRUCH|50_GE|5_LE||4/8\xBF" "8/16\xBF" "4/8||||]}");
    v.SetFeldTeil(20, 19, "1");
    v.SetFeldTeil(20, 18, "4/8@");
    v.SetFeldTeil(20, 12, "46@");
    v.SetFeldTeil(20, 13, "76@");
    v.SetFeldTeil(20, 14, "204@");
    v.SetFeldTeil(20, 15, "-674@"); // Mtc
    v.SetFeldTeil(20, 16, "1000@");
    CTestModalLaeufer laeufer;
    D dlg(&v);
    laeufer.Antworte([&](QDialog&) {
        dlg.show();
        auto* c = dlg.Item<QComboBox>(IDC_BR_KORNKLASSE_COMBO);
        EXPECT_EQ(c->count(), 3);
        EXPECT_EQ(c->currentIndex(), 2);
        EXPECT_NE(dlg.OnCtlColor(UINT(D::IdMtc(0))), nullptr);
        EXPECT_EQ(dlg.OnCtlColor(UINT(D::IdM1(0))), nullptr);
        kftest::Bild(dlg, "bruch_618_negativ");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "0");
}

// A stored mass that is no number or negative is marked in its cell with the reason and the
// test gives no result (status "0"); the damaged text stays as stored. Class masses above M1
// (one class) or above the test portion (several) mark the deviation cell with the reason
// and leave the results shown but unjudged (status "1").
TEST(BruchDlg, BeschaedigteUndWidersprechendeMassen)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CScriptUiScope ui;
    struct SFall {
        const char *name, *modus, *m1, *einwaage2;
        int nFeld, nMangel;
        const char* status;
    };
    const SFall kFaelle[] = {
        {"mehrere Klassen stimmig", "2", "1000", "400", 0, 0, "9"},
        {"Einwaage keine Zahl", "2", "1000", "1e400", IDC_BR_EINWAAGE + 1, MANGEL_KEINE_ZAHL, "0"},
        {"Einwaage negativ", "2", "1000", "-3", IDC_BR_EINWAAGE + 1, MANGEL_NEGATIV, "0"},
        {"Klassen ueber der Einwaage", "2", "1000", "380", IDC_BR_ABWEICHUNG + 1, MANGEL_TEIL_UEBER_GANZEM, "1"},
        {"eine Klasse stimmig", "1", "1000", "", 0, 0, "8"},
        {"M1 keine Zahl", "1", "1e400", "", D::IdM1(0), MANGEL_KEINE_ZAHL, "0"},
        {"Klassen ueber M1", "1", "900", "", IDC_BR_ABWEICHUNG, MANGEL_TEIL_UEBER_GANZEM, "1"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = Versuch(f.modus, "400");
        v.SetFeldTeil(20, 16, std::string(f.m1) + "@500@");
        v.SetFeldTeil(20, 17, std::string("1000@") + f.einwaage2 + "@");
        CTestModalLaeufer laeufer;
        D dlg(&v);
        laeufer.Antworte([&](QDialog&) {
            for (int nID : {D::IdM1(0), IDC_BR_EINWAAGE + 1, int(IDC_BR_ABWEICHUNG), IDC_BR_ABWEICHUNG + 1})
                if (nID != f.nFeld) {
                    EXPECT_EQ(dlg.GetDlgItem(nID)->toolTip(), QString()) << nID;
                }
            if (f.nFeld)
                kftest::PruefeMarke(dlg, f.nFeld, f.nMangel);
            if (f.nMangel == MANGEL_TEIL_UEBER_GANZEM && f.modus[0] == '2')
                kftest::Bild(dlg, "bruch_teile_ueber_einwaage");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        // the stored text stays as it was
        if (f.nMangel == MANGEL_KEINE_ZAHL) {
            const bool bM1 = f.nFeld == D::IdM1(0);
            EXPECT_EQ(StrGetFeld(v.GetFeldTeil(20, bM1 ? 16 : 17), '@', bM1 ? 0 : 1), "1e400");
        }
        // no verdict digit is left from the masses
        if (f.nMangel) {
            for (int i : {3, 4, 5, 6, 7})
                EXPECT_EQ(v.GetFeldTeil(20, i), "0") << i;
        }
    }
}

// The example's test 025 as a lab weighs it: the four classes of its first size class, weighed
// to 0.1 g, add up to 250.1 g against a test portion of 250 g. The balance's rounding is no
// contradiction: with the deviation shown with two decimals (several size classes, "-0.04")
// and with one (one size class against an M1 of 250 g, "-0.0") the test is judged as with an
// exact sum, nothing is red, no reason is shown, and OK stores "judged, met". 0.5 g more than
// the test portion is a contradiction in both: marked, not judged.
TEST(BruchDlg, Beispiel025RundungIstKeinWiderspruch)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CZelvoApp app;
    CScriptUiScope ui;
    std::vector<CVersuch*> a;
    ASSERT_TRUE(LadeDatenbank(a, ZELVO_SOURCE_DIR "/data"));
    std::unique_ptr<CVersuch> beispiel;
    for (CVersuch* p : a) {
        if (p->GetFeldTeil(1, 0) == "100-12-2024-025")
            beispiel.reset(p);
        else
            delete p;
    }
    ASSERT_TRUE(beispiel);
    ASSERT_EQ(StrGetFeld(beispiel->GetFeldTeil(20, 15), '@', 0), "112.4"); // Mtc of 2/4: 249.7 g in all
    struct SFall {
        const char *name, *modus, *mtc, *abweichung;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        {"mehrere Kornklassen, 250.1 g", "2", "112.8", "-0.04", false},
        {"eine Kornklasse, 250.1 g", "1", "112.8", "-0.0", false},
        {"mehrere Kornklassen, 250.5 g", "2", "113.2", "-0.20", true},
        {"eine Kornklasse, 250.5 g", "1", "113.2", "-0.2", true},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = *beispiel;
        std::string mtc = v.GetFeldTeil(20, 15), m1 = v.GetFeldTeil(20, 16);
        StrSetFeld(mtc, '@', 0, f.mtc);
        v.SetFeldTeil(20, 15, mtc);
        v.SetFeldTeil(20, 19, f.modus);
        if (f.modus[0] == '1') { // one size class: its M1 is the whole
            StrSetFeld(m1, '@', 0, "250.0");
            v.SetFeldTeil(20, 16, m1);
        }
        CTestModalLaeufer laeufer;
        D dlg(&v);
        laeufer.Antworte([&](QDialog&) {
            dlg.show();
            EXPECT_EQ(dlg.GetDlgItemText(IDC_BR_ABWEICHUNG), f.abweichung);
            kftest::PruefeMarke(dlg, IDC_BR_ABWEICHUNG, f.bUeber ? MANGEL_TEIL_UEBER_GANZEM : 0);
            EXPECT_EQ(dlg.GetDlgItem(IDC_BR_ABWEICHUNG_TEXT)->isVisible(), f.bUeber);
            for (int r = 0; r < (f.modus[0] == '1' ? 1 : 2); ++r)
                for (int nID : {D::IdM1(r), D::IdMtc(r), IDC_BR_EINWAAGE + r})
                    kftest::PruefeMarke(dlg, nID, 0);
            kftest::Bild(dlg,
                         ((f.bUeber ? "bruch_025_ueber_modus" : "bruch_025_modus") + std::string(f.modus)).c_str());
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.bUeber ? "1" : "8");
        EXPECT_EQ(v.GetFeldTeil(20, 7), f.bUeber ? "0" : "1"); // "> 50 %"
        EXPECT_EQ(v.GetFeldTeil(20, 3), f.bUeber ? "0" : "1"); // Mtr
    }
}
