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
// exact sum, nothing is red, no reason is shown, and OK stores "judged, met". The test portion
// is kept in whole grams: 0.6 g more than it is still its rounding, 0.7 g is a contradiction;
// against an M1 kept to 0.1 g 0.5 g more is one. A contradiction is marked, not judged, and the
// warning line names it.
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
        {"mehrere Kornklassen, 250.6 g", "2", "113.3", "-0.24", false},
        {"mehrere Kornklassen, 250.7 g", "2", "113.4", "-0.28", true},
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
            if (f.bUeber) {
                EXPECT_EQ(dlg.GetDlgItemText(IDC_BR_ABWEICHUNG_TEXT), MangelText(MANGEL_TEIL_UEBER_GANZEM));
            }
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

namespace
{
// A record of two size classes whose classes meet "> 50 %" and Mtr at most 15 %.
CVersuch ZweiKlassen(const char* modus)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "B-3");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_BRUCH|50_GE|15_LE||2/4\xBF"
                        "4/8||||]}");
    v.SetFeldTeil(20, 19, modus);
    return v;
}
} // namespace

// What a lab types is kept as the dialog keeps it (the test portion in whole grams, M1 and the
// classes to 0.1 g), and the first OK and a reopen decide on those texts alike: a test portion
// typed as 250.4 g (kept as 250) with classes of 250.4 g is judged, 1.1 g more is a
// contradiction; typed with two decimals the same; one size class against an M1 typed 250.43
// (kept as 250.4) allows 0.2 g and marks 0.3 g. The reopened dialog stores what the first OK
// stored.
TEST(BruchDlg, GetippteMassenErsterOkUndWiedergeoeffnet)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CScriptUiScope ui;
    struct SFall {
        const char *name, *modus, *ganzes, *gespeichert, *mtc;
        bool bUeber;
    };
    const SFall kFaelle[] = {
        {"Einwaage 250,4, Klassen 250.4", "2", "250,4", "250", "113.1", false},
        {"Einwaage 250.4, Klassen 1.1 g darueber", "2", "250.4", "250", "114.2", true},
        {"Einwaage ganz, Klassen 0.6 g darueber", "2", "250", "250", "113.3", false},
        {"Einwaage 250.45, Klassen 250.6", "2", "250.45", "250", "113.3", false},
        {"Einwaage 250.45, Klassen 250.7", "2", "250.45", "250", "113.4", true},
        {"M1 250.43, Klassen 250.6", "1", "250.43", "250.4", "113.3", false},
        {"M1 250.43, Klassen 250.7", "1", "250.43", "250.4", "113.4", true},
        {"M1 ganz, Klassen 250.2", "1", "250", "250.0", "112.9", false},
        {"M1 ganz, Klassen 250.3", "1", "250", "250.0", "113", true},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        const bool bModus1 = f.modus[0] == '1';
        CVersuch v = ZweiKlassen(f.modus);
        std::string status[2], feld20[2], feld10[2];
        for (int lauf = 0; lauf < 2; ++lauf) {
            SCOPED_TRACE(lauf == 0 ? "erster OK" : "wieder geoeffnet");
            CTestModalLaeufer laeufer;
            D dlg(&v);
            laeufer.Antworte([&](QDialog&) {
                if (lauf == 0) { // typed, each field left as a lab leaves it
                    dlg.SetDlgItemText(bModus1 ? D::IdM1(0) : IDC_BR_EINWAAGE, f.ganzes);
                    if (!bModus1)
                        dlg.SetDlgItemText(D::IdM1(0), "640");
                    const std::pair<int, const char*> klassen[] = {
                        {D::IdMtc(0), f.mtc}, {D::IdMpc(0), "66.3"}, {D::IdMop(0), "45.1"}, {D::IdMtr(0), "25.9"}};
                    for (auto [nID, t] : klassen) {
                        dlg.SetDlgItemText(nID, t);
                        dlg.Berechne();
                    }
                }
                EXPECT_EQ(dlg.GetDlgItemText(bModus1 ? D::IdM1(0) : IDC_BR_EINWAAGE), f.gespeichert);
                kftest::PruefeMarke(dlg, IDC_BR_ABWEICHUNG, f.bUeber ? MANGEL_TEIL_UEBER_GANZEM : 0);
                EXPECT_EQ(dlg.GetDlgItem(IDC_BR_ABWEICHUNG_TEXT)->isVisibleTo(&dlg), f.bUeber);
                return CTestModalLaeufer::Druecke(IDOK)(dlg);
            });
            ASSERT_EQ(dlg.DoModal(), IDOK);
            status[lauf] = dlg.m_strStatus;
            feld20[lauf] = v.GetFeld(20);
            feld10[lauf] = v.GetFeld(10);
        }
        EXPECT_EQ(status[0], f.bUeber ? "1" : "8");
        EXPECT_EQ(status[1], status[0]);
        EXPECT_EQ(feld20[1], feld20[0]);
        EXPECT_EQ(feld10[1], feld10[0]);
        EXPECT_EQ(v.GetFeldTeil(20, 7), f.bUeber ? "0" : "1"); // "> 50 %"
    }
}

// The warning line under the grid names what makes a deviation red: classes above their whole
// say so (the text of the marked cell); the line about a deviation of 1 % or more appears only
// for a deviation above 1 %; both causes, one line each. The earlier method judges without the
// test portions it neither shows nor uses, and its line says only that the masses contradict
// each other.
TEST(BruchDlg, WarnungNenntIhreUrsache)
{
    using D = CGeo_b_BruchflaechigkeitDlg;
    CScriptUiScope ui;
    const std::string ueber = MangelText(MANGEL_TEIL_UEBER_GANZEM);
    const std::string verlust = "Überschreitung des Sollwertes >= 1 % Prüfung muss wiederholt werden";
    const std::string alt =
        "Die Kornklassen wiegen mehr als die gespeicherte Einwaage, von der sie ein Teil sind: die Massen "
        "widersprechen sich.";
    struct SFall {
        const char *name, *modus, *einwaage1, *einwaage2;
        std::string warnung;
    };
    // the classes of row 1 weigh 1000 g, those of row 2 400 g
    const SFall kFaelle[] = {
        {"stimmig", "2", "1000", "400", ""},
        {"Klassen ueber der Einwaage", "2", "1000", "380", ueber},
        {"Abweichung 20 %", "2", "1000", "500", verlust},
        {"Abweichung 1 %", "2", "1000", "404", ""},
        {"beides", "2", "1100", "380", ueber + "\n" + verlust},
        {"eine Kornklasse, Klassen ueber M1", "1", "", "", ueber},
        {"alte Methode, Klassen ueber der Einwaage", "0", "1000", "380", alt},
        {"alte Methode, Abweichung 20 %", "0", "1000", "500", verlust},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CVersuch v = Versuch(f.modus, "400");
        v.SetFeldTeil(20, 17, std::string(f.einwaage1) + "@" + f.einwaage2 + "@");
        if (f.modus[0] == '1')
            v.SetFeldTeil(20, 16, "990@");
        CTestModalLaeufer laeufer;
        D dlg(&v);
        laeufer.Antworte([&](QDialog&) {
            dlg.show();
            EXPECT_EQ(dlg.GetDlgItem(IDC_BR_ABWEICHUNG_TEXT)->isVisible(), !f.warnung.empty());
            if (!f.warnung.empty()) {
                EXPECT_EQ(dlg.GetDlgItemText(IDC_BR_ABWEICHUNG_TEXT), f.warnung);
            }
            if (std::string(f.name) == "beides")
                kftest::Bild(dlg, "bruch_618_warnung_beides");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
    }
}
