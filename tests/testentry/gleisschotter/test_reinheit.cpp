// Purity of railway ballast: the model against the worked cases with the whole field 14
// compared, and the dialog offscreen (warning for a named row without mass).
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/gleisschotter/ReinheitDlg.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
// Field 14 with two named rows and twelve empty ones.
std::string Feld(const std::string& kopf, const std::string& zeile0, const std::string& zeile1)
{
    std::string s = kopf + std::string(7, '|') + zeile0 + "|" + zeile1 + "|";
    for (int k = 2; k < 14; ++k)
        s += "|||";
    return s;
}
} // namespace

TEST(ReinheitModell, Faelle)
{
    struct SFall {
        const char *name, *bezug, *anf, *m0, *m1;
        const char *status;
        int nErgebnis;
        std::string daten;
    };
    const SFall kFaelle[] = {
        {"erfuellt", "20000", "1.0_LE", "100", "60", "8", 1, Feld("1|160.0|0.8|", "A|100.0|0.5", "B|60.0|0.3")},
        {"nicht erfuellt", "20000", "1.0_LE", "160", "80", "9", 2, Feld("0|240.0|1.2|", "A|160.0|0.8", "B|80.0|0.4")},
        {"LT streng", "20000", "1.2_LT", "160", "80", "9", 2, Feld("0|240.0|1.2|", "A|160.0|0.8", "B|80.0|0.4")},
        {"GE", "20000", "1.0_GE", "160", "80", "8", 1, Feld("1|240.0|1.2|", "A|160.0|0.8", "B|80.0|0.4")},
        {"Bereich", "20000", "0.5-1.0", "160", "80", "9", 2, Feld("0|240.0|1.2|", "A|160.0|0.8", "B|80.0|0.4")},
        {"ohne Anforderung", "20000", "", "100", "60", "1", 0, Feld("|160.0|0.8|", "A|100.0|0.5", "B|60.0|0.3")},
        {"ohne Bezugsmasse", "", "1.0_LE", "100", "60", "1", 0, Feld("|||", "A|100.0|", "B|60.0|")},
        {"Bezugsmasse 0", "0", "1.0_LE", "100", "60", "1", 0, Feld("|||", "A|100.0|", "B|60.0|")},
        {"Name ohne Masse", "20000", "1.0_LE", "100", "", "0", 1, Feld("|100.0|0.5|", "A|100.0|0.5", "B||")},
        {"keine Massen", "20000", "1.0_LE", "", "", "0", 0, Feld("|||", "A||", "B||")},
        {"Masse 0", "20000", "1.0_LE", "0", "0.0", "8", 1, Feld("1|0.0|0.0|", "A|0.0|0.0", "B|0.0|0.0")},
        // a mass that is no number stays as stored: no shares, nothing judged
        {"keine Zahl", "20000", "1.0_LE", "0", "abc", "0", 0, Feld("|||", "A|0.0|", "B|abc|")},
        {"Bezugsmasse keine Zahl", "1,2,3", "1.0_LE", "100", "60", "1", 0, Feld("|||", "A|100.0|", "B|60.0|")},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CReinheitModell m;
        m.Lies("x");
        m.m_strBezugsmasse = f.bezug;
        m.m_strAnforderung = f.anf;
        m.m_strName[0] = " A ";
        m.m_strName[1] = "B";
        m.m_strMasse[0] = f.m0;
        m.m_strMasse[1] = f.m1;
        m.Berechne();
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.m_nErgebnis, f.nErgebnis);
        EXPECT_EQ(m.Daten(), f.daten);
    }
}

// The total share comes from the summed masses, rounded once; each row keeps its own rounded
// share. Seven rows of 1.4 g in 1000 g are 0.14 % each ("0.1"), together 0.98 % ("1.0").
TEST(ReinheitModell, SummeAusDenMassen)
{
    struct SFall {
        const char *name, *bezug, *anf, *masse;
        int nZeilen;
        const char *zeile, *summeMasse, *summeProzent, *status;
    } const kFaelle[] = {
        {"sieben kleine Zeilen", "1000", "0.8_LE", "1.4", 7, "0.1", "9.8", "1.0", "9"},
        {"sieben kleine Zeilen, Grenze 1.0", "1000", "1.0_LE", "1.4", 7, "0.1", "9.8", "1.0", "8"},
        {"vierzehn Zeilen", "3000", "0.4_LT", "1.04", 14, "0.0", "14.0", "0.5", "9"},
        // a negative mass gives no shares and no verdict
        {"negative Masse", "1000", "1.0_LE", "-5", 3, "", "", "", "0"},
        {"Bezugsmasse 0", "0", "1.0_LE", "1.4", 7, "", "", "", "1"},
        {"40 Ziffern", "1000", "1.0_LE", "1234567890123456789012345678901234567890", 2, nullptr, nullptr, nullptr, nullptr},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CReinheitModell m;
        m.Lies("x");
        m.m_strBezugsmasse = f.bezug;
        m.m_strAnforderung = f.anf;
        for (int k = 0; k < f.nZeilen; ++k) {
            m.m_strName[k] = "Z" + std::to_string(k);
            m.m_strMasse[k] = f.masse;
        }
        m.Berechne();
        const std::string daten = m.Daten();
        EXPECT_EQ(daten.find("inf"), std::string::npos);
        EXPECT_EQ(daten.find("nan"), std::string::npos);
        if (!f.status)
            continue; // only: nothing breaks
        for (int k = 0; k < f.nZeilen; ++k)
            EXPECT_EQ(m.m_strProzent[k], f.zeile);
        EXPECT_EQ(m.m_strSummeMasse, f.summeMasse);
        EXPECT_EQ(m.m_strSummeProzent, f.summeProzent);
        EXPECT_EQ(m.Status(), f.status);
    }
}

TEST(ReinheitModell, LesenUndNamen)
{
    CReinheitModell m;
    m.Lies("");
    EXPECT_EQ(m.m_strName[0], "organische Verunreinigung");
    EXPECT_EQ(m.m_strName[6], "verwittertes Rand- und Kontaktgestein");
    EXPECT_EQ(m.m_strName[7], "");
    m.Lies(Feld("1|160.0|0.8|", "A|100.0|0.5", "B|60.0|0.3"));
    EXPECT_EQ(m.m_strName[1], "B");
    EXPECT_EQ(m.m_strMasse[1], "60.0");
    EXPECT_EQ(m.m_strName[2], "");
    // a typed separator does not shift the rows
    m.m_strName[0] = "Holz|Glas";
    m.m_strBezugsmasse = "20000";
    m.Berechne();
    EXPECT_EQ(m.Daten(), Feld("|160.0|0.8|", "Holz#Glas|100.0|0.5", "B|60.0|0.3"));
}

TEST_F(NebenpruefungDlgTest, ReinheitAufbauWarnungUndOk)
{
    CVersuch v;
    v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_GS_REINHEIT|1.0_LE]}");
    CReinheitGSDlg dlg;
    dlg.m_strPruefNr = "GS-1";
    dlg.m_pVersuch = &v;
    dlg.m_modell.m_strBezugsmasse = "20000";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Reinheit/Gesteinsbeschaffenheit   Prüf-Nr.: GS-1");
        EXPECT_EQ(dlg.GetDlgItemText(1228), "<= 1");
        EXPECT_EQ(dlg.GetDlgItemText(1038), "organische Verunreinigung");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1053)->isReadOnly());
        EXPECT_TRUE(dlg.GetDlgItem(1360)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1359)->isHidden());
        dlg.SetDlgItemText(1052, "100");
        dlg.SendeBefehl(1052, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1053), "0.5");
        EXPECT_EQ(dlg.GetDlgItemText(1081), "0.5");
        EXPECT_FALSE(dlg.GetDlgItem(1360)->isHidden());
        kftest::Bild(dlg, "reinheit");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u); // six default names without mass
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Reinheit/Gesteinsbeschaffenheit");
    EXPECT_EQ(dlg.m_strStatus, "0");
    EXPECT_EQ(dlg.m_strDaten.substr(0, 14), "|100.0|0.5||||");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 598u);
}

// A stored mass that is no number or negative, or masses that together weigh more than the
// reference mass beyond the rounding of the masses and of the reference mass, are marked in
// their field with the reason and give no verdict; a damaged text stays as stored. The
// reference mass counts with the decimals it is stored with, in the model's one run and in the
// dialog's several (at its start and at OK) alike.
TEST_F(NebenpruefungDlgTest, ReinheitBeschaedigteUndWidersprechendeMassen)
{
    struct SFall {
        const char *name, *m0, *m1;
        int nMangel0, nMangel1, nMangelSumme;
        const char *status, *kopf, *zeile0, *zeile1;
        const char* bezug = "20000";
    };
    const SFall kFaelle[] = {
        {"stimmig", "100", "60", 0, 0, 0, "8", "1|160.0|0.8|", "A|100.0|0.5", "B|60.0|0.3"},
        {"keine Zahl", "1e400", "60", MANGEL_KEINE_ZAHL, 0, 0, "0", "|||", "A|1e400|", "B|60.0|"},
        {"negativ", "100", "-3", 0, MANGEL_NEGATIV, 0, "0", "|||", "A|100.0|", "B|-3.0|"},
        {"abc keine Zahl", "abc", "60", MANGEL_KEINE_ZAHL, 0, 0, "0", "|||", "A|abc|", "B|60.0|"},
        {"nan keine Zahl", "100", "nan", 0, MANGEL_KEINE_ZAHL, 0, "0", "|||", "A|100.0|", "B|nan|"},
        {"ueber der Bezugsmasse", "15000", "6000", 0, 0, MANGEL_TEIL_UEBER_GANZEM, "1", "|21000.0|105.0|",
         "A|15000.0|75.0", "B|6000.0|30.0"},
        {"gleich der Bezugsmasse", "15000", "5000", 0, 0, 0, "9", "0|20000.0|100.0|", "A|15000.0|75.0",
         "B|5000.0|25.0"},
        // two masses kept to 0.1 g against a reference mass in whole grams: below 0.1 g + 0.5 g
        {"0.1 g ueber, gerundet", "15000", "5000.1", 0, 0, 0, "9", "0|20000.1|100.0|", "A|15000.0|75.0",
         "B|5000.1|25.0"},
        {"0.5 g ueber, gerundet", "15000", "5000.5", 0, 0, 0, "9", "0|20000.5|100.0|", "A|15000.0|75.0",
         "B|5000.5|25.0"},
        {"0.6 g ueber", "15000", "5000.6", 0, 0, MANGEL_TEIL_UEBER_GANZEM, "1", "|20000.6|100.0|", "A|15000.0|75.0",
         "B|5000.6|25.0"},
        {"1.0 g ueber, alle .0", "15000", "5001", 0, 0, MANGEL_TEIL_UEBER_GANZEM, "1", "|20001.0|100.0|",
         "A|15000.0|75.0", "B|5001.0|25.0"},
        // a reference mass stored to 0.1 g: below 0.1 g + 0.05 g
        {"Bezugsmasse auf 0.1 g, 0.1 g ueber", "15000", "5000.1", 0, 0, 0, "9", "0|20000.1|100.0|", "A|15000.0|75.0",
         "B|5000.1|25.0", "20000.0"},
        {"Bezugsmasse auf 0.1 g, 0.2 g ueber", "15000", "5000.2", 0, 0, MANGEL_TEIL_UEBER_GANZEM, "1",
         "|20000.2|100.0|", "A|15000.0|75.0", "B|5000.2|25.0", "20000.0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CReinheitModell m;
        m.Lies(Feld("|||", std::string("A|") + f.m0 + "|", std::string("B|") + f.m1 + "|"));
        m.m_strBezugsmasse = f.bezug;
        m.m_strAnforderung = "1.0_LE";
        m.Berechne();
        EXPECT_EQ(m.m_anMangel[0], f.nMangel0);
        EXPECT_EQ(m.m_anMangel[1], f.nMangel1);
        EXPECT_EQ(m.m_nMangelSumme, f.nMangelSumme);
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.Daten(), Feld(f.kopf, f.zeile0, f.zeile1));

        CVersuch v;
        v.SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{[VA_GS_REINHEIT|1.0_LE]}");
        CReinheitGSDlg dlg;
        dlg.m_pVersuch = &v;
        dlg.m_strDaten = Feld("|||", std::string("A|") + f.m0 + "|", std::string("B|") + f.m1 + "|");
        dlg.m_modell.m_strBezugsmasse = f.bezug;
        laeufer.Antworte([&](QDialog&) {
            kftest::PruefeMarke(dlg, 1052, f.nMangel0);
            kftest::PruefeMarke(dlg, 1054, f.nMangel1);
            kftest::PruefeMarke(dlg, 1080, f.nMangelSumme);
            if (f.nMangel0)
                kftest::Bild(dlg, "reinheit_mangel");
            const bool bUrteil = std::string(f.status) == "8" || std::string(f.status) == "9";
            EXPECT_EQ(dlg.GetDlgItem(1360)->isHidden() && dlg.GetDlgItem(1359)->isHidden(), !bUrteil);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strStatus, f.status);
        EXPECT_EQ(dlg.m_strDaten, Feld(f.kopf, f.zeile0, f.zeile1));
    }
}

// A typed text that is no number keeps the field's own mark and reason beside the marks of
// damaged values.
TEST_F(NebenpruefungDlgTest, ReinheitGetippteKeineZahlBehaeltIhrenGrund)
{
    CReinheitGSDlg dlg;
    dlg.m_modell.m_strBezugsmasse = "20000";
    laeufer.Antworte([&](QDialog&) {
        auto* e = dlg.Item<QLineEdit>(1052);
        e->setText("12a");
        e->setModified(true);
        dlg.SendeBefehl(1052, EN_KILLFOCUS);
        EXPECT_TRUE(dlg.IstKeineZahl(1052));
        EXPECT_FALSE(e->toolTip().isEmpty());
        EXPECT_NE(e->toolTip(), fromAnsi(MangelText(MANGEL_KEINE_ZAHL)));
        return CTestModalLaeufer::Druecke(IDCANCEL)(dlg);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
