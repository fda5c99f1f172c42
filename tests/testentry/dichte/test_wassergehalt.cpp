// The water content: the model against the worked cases (content, status, result, report
// row), the reading of stored items, and the dialog offscreen.
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/ZelvoApp.h"
#include "platform/Ansi.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QLineEdit>
#include <gtest/gtest.h>

TEST(WassergehaltModell, Faelle)
{
    struct SFall {
        const char *name, *anf, *nass, *trocken;
        const char *wasser, *status, *ergebnis, *zeile;
    };
    const SFall kFaelle[] = {
        {"erfuellt", "6_LE", "105", "100", "5.0", "8", "5.0", "Wassergehalt [%]:@@5.0@<= 6@2"},
        {"nicht erfuellt", "4_LE", "105,0", "100", "5.0", "9", "5.0_*", "Wassergehalt [%]:@@5.0@<= 4@1"},
        {"ohne Anforderung", "", "105", "100", "5.0", "1", "5.0", "Wassergehalt [%]:@@5.0@@ "},
        {"Anforderung ohne Operator", "6", "105", "100", "5.0", "1", "5.0", "Wassergehalt [%]:@@5.0@@ "},
        {"nass gleich trocken", "6_LE", "100", "100", "0.0", "8", "0.0", "Wassergehalt [%]:@@0.0@<= 6@2"},
        {"nass unter trocken", "6_LE", "99", "100", "", "0", "", ""},
        {"trocken 0", "6_LE", "105", "0", "", "0", "", ""},
        {"nur nass", "6_LE", "105", "", "", "0", "", ""},
        {"keine Zahl", "6_LE", "abc", "x", "", "0", "", ""},
        {"leer", "6_LE", "", "", "", "0", "", ""},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CWassergehaltModell m;
        m.m_strAnforderung = f.anf;
        m.m_strNass = f.nass;
        m.m_strTrocken = f.trocken;
        m.Berechne();
        EXPECT_EQ(m.m_strWasser, f.wasser);
        EXPECT_EQ(m.Status(), f.status);
        EXPECT_EQ(m.Ergebnis(), f.ergebnis);
        EXPECT_EQ(m.Zeile(), f.zeile);
    }
}

TEST(WassergehaltModell, LesenNurGehalt)
{
    // a stored content is read as the dialog reads a typed number; one that is no number, or a
    // negative one, gives no masses: it stays as stored, marked, and judges nothing
    struct SFall {
        const char *feld17, *nass, *trocken, *wasser, *status;
        int nMangel;
    };
    const SFall kFaelle[] = {
        // only the content: 5.0 stays 5.0 after the first calculation
        {"5.0|6_LE||||", "105.0", "100.0", "5.0", "8", 0},
        {"0.0|6_LE", "100.0", "100.0", "0.0", "8", 0},
        {"12,5|6_LE", "112.5", "100.0", "12.5", "9", 0},
        {" 4 |6_LE", "104.0", "100.0", "4.0", "8", 0},
        {"-3.0|6_LE|||", "", "", "-3.0", "0", MANGEL_WERT_NEGATIV},
        {"-5|6_LE", "", "", "-5", "0", MANGEL_WERT_NEGATIV},
        {"-0.0|6_LE", "", "", "-0.0", "0", MANGEL_WERT_NEGATIV}, // negative, as typed
        {"abc|6_LE", "", "", "abc", "0", MANGEL_KEINE_ZAHL},
        {"nan|6_LE", "", "", "nan", "0", MANGEL_KEINE_ZAHL},
        {"12a|6_LE", "", "", "12a", "0", MANGEL_KEINE_ZAHL},
        {"1e400|", "", "", "1e400", "0", MANGEL_KEINE_ZAHL},
        {"1.894,2|6_LE", "", "", "1.894,2", "0", MANGEL_KEINE_ZAHL},
        {"999999999999999,5|6_LE", "", "", "999999999999999,5", "0", MANGEL_KEINE_ZAHL},
        // masses that give a content replace the stored one
        {"7.5|6_LE||x|104.0|100.0|", "104.0", "100.0", "4.0", "8", 0},
        {"abc|6_LE|||104.0|100.0|", "104.0", "100.0", "4.0", "8", 0},
        // masses that give none keep it
        {"abc|6_LE|||104.0||", "104.0", "", "abc", "0", MANGEL_KEINE_ZAHL},
        {"", "", "", "", "0", 0},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.feld17);
        CWassergehaltModell m;
        m.Lies(f.feld17);
        m.Berechne();
        EXPECT_EQ(m.m_strNass, f.nass);
        EXPECT_EQ(m.m_strTrocken, f.trocken);
        EXPECT_EQ(m.m_strWasser, f.wasser);
        EXPECT_EQ(m.m_nMangelWasser, f.nMangel);
        EXPECT_EQ(m.Status(), f.status);
        if (f.nMangel) {
            EXPECT_EQ(m.m_nErgebnis, 0); // the label in the face colour: nothing is judged
            EXPECT_EQ(m.Ergebnis(), ""); // no result summary
            EXPECT_EQ(m.Zeile(), "");    // and no row for the report
        }
    }
}

// A record that holds only a damaged or negative content: the dialog shows it as stored, marked
// with the reason the other dialogs give, judges nothing, and OK keeps it, at the first OK and at
// a reopen; masses the lab types give a content of their own.
TEST_F(NebenpruefungDlgTest, WassergehaltBeschaedigterGehaltBleibt)
{
    struct SFall {
        const char* wasser;
        int nMangel;
    };
    const SFall kFaelle[] = {
        {"abc", MANGEL_KEINE_ZAHL}, {"nan", MANGEL_KEINE_ZAHL}, {"-5", MANGEL_WERT_NEGATIV},
        {"-0.0", MANGEL_WERT_NEGATIV}, {"1e400", MANGEL_KEINE_ZAHL},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.wasser);
        std::string feld17 = std::string(f.wasser) + "|6_LE||||";
        for (int nOk = 1; nOk <= 2; ++nOk) {
            CWassergehaltDlg dlg;
            dlg.m_strPruefNr = "P-7";
            dlg.m_modell.Lies(feld17);
            laeufer.Antworte([&](QDialog&) {
                EXPECT_EQ(dlg.GetDlgItemText(1259), f.wasser);
                const QBrush* b = dlg.OnCtlColor(1259);
                EXPECT_TRUE(b && b->color() == QColor(255, 0, 0));
                EXPECT_EQ(dlg.GetDlgItem(1259)->toolTip(), fromAnsi(MangelText(f.nMangel)));
                EXPECT_EQ(dlg.GetDlgItem(1261)->toolTip(), QString());
                EXPECT_EQ(dlg.m_label.GetStatus(), 0);
                if (nOk == 1 && f.nMangel == MANGEL_KEINE_ZAHL)
                    kftest::Bild(dlg, "wassergehalt_gehalt_beschaedigt");
                return CTestModalLaeufer::Druecke(IDOK)(dlg);
            });
            ASSERT_EQ(dlg.DoModal(), IDOK);
            const CWassergehaltModell& m = dlg.m_modell;
            EXPECT_EQ(m.m_strWasser, f.wasser) << nOk;
            EXPECT_EQ(dlg.m_strStatus, "0");
            EXPECT_EQ(m.Ergebnis(), "");
            EXPECT_EQ(m.Zeile(), "");
            // as the opener writes items 0, 1, 4 and 5 back
            feld17 = m.m_strWasser + "|" + m.m_strAnforderung + "||" + m.Zeile() + "|" + m.m_strNass + "|" +
                     m.m_strTrocken;
        }
        // the lab weighs again: the masses give the content, the mark goes
        CWassergehaltDlg dlg;
        dlg.m_modell.Lies(feld17);
        laeufer.Antworte([&](QDialog&) {
            dlg.SetDlgItemText(1261, "105");
            dlg.SendeBefehl(1261, EN_KILLFOCUS);
            EXPECT_EQ(dlg.GetDlgItemText(1259), f.wasser); // one mass gives no content yet
            dlg.SetDlgItemText(1262, "100");
            dlg.SendeBefehl(1262, EN_KILLFOCUS);
            EXPECT_EQ(dlg.GetDlgItemText(1259), "5.0");
            const QBrush* b = dlg.OnCtlColor(1259);
            EXPECT_FALSE(b && b->color() == QColor(255, 0, 0));
            EXPECT_EQ(dlg.GetDlgItem(1259)->toolTip(), QString());
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_modell.m_strWasser, "5.0");
        EXPECT_EQ(dlg.m_strStatus, "8");
    }
}

TEST_F(NebenpruefungDlgTest, WassergehaltAufbauUndOk)
{
    CWassergehaltDlg dlg;
    dlg.m_strPruefNr = "P-7";
    dlg.m_modell.Lies("|6_LE||||");
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Wassergehalt   Prüf-Nr.: P-7");
        EXPECT_EQ(dlg.GetDlgItemText(1126), "<= 6");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1259)->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(1261)->isReadOnly());
        EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));
        EXPECT_EQ(dlg.m_label.GetStatus(), 2); // no content yet against "<= 6": not met
        kftest::Bild(dlg, "wassergehalt_leer");
        dlg.SetDlgItemText(1261, "108");
        dlg.SetDlgItemText(1262, "100");
        dlg.SendeBefehl(1262, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1259), "8.0");
        EXPECT_EQ(dlg.m_label.GetStatus(), 2);
        kftest::Bild(dlg, "wassergehalt");
        // typed and confirmed only with OK
        dlg.SetDlgItemText(1261, "105");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_modell.m_strWasser, "5.0");
    EXPECT_EQ(dlg.m_strStatus, "8");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 556u);
}

// Stored masses a content cannot come from are marked in their field with the reason, and the
// test is not judged: no content, status "0", the label in the face colour.
TEST_F(NebenpruefungDlgTest, WassergehaltBeschaedigteMassen)
{
    struct SFall {
        const char *nass, *trocken;
        int nMangelNass, nMangelTrocken;
    };
    const SFall kFaelle[] = {
        {"1e400", "100.0", MANGEL_KEINE_ZAHL, 0},
        {"105.0", "-1e400", 0, MANGEL_KEINE_ZAHL},
        {"-105.0", "100.0", MANGEL_NEGATIV, 0},
        {"105.0", "-5", 0, MANGEL_NEGATIV},
        {"105.0", "0", 0, MANGEL_TROCKEN_NULL},
        {"105.0", "0.0", 0, MANGEL_TROCKEN_NULL},
        {"-1", "0", MANGEL_NEGATIV, 0},
        // the wet sample holds the dry one: a dry mass above it gives no content, and says why
        {"100.0", "100.1", 0, MANGEL_TEIL_UEBER_GANZEM},
        {"100.0", "100.5", 0, MANGEL_TEIL_UEBER_GANZEM},
        {"100", "105", 0, MANGEL_TEIL_UEBER_GANZEM},
        {"105.0", "100.0", 0, 0},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(std::string(f.nass) + " / " + f.trocken);
        CWassergehaltDlg dlg;
        dlg.m_strPruefNr = "P-7";
        dlg.m_modell.Lies(std::string("|6_LE|||") + f.nass + "|" + f.trocken);
        const bool bMangel = f.nMangelNass || f.nMangelTrocken;
        laeufer.Antworte([&](QDialog&) {
            for (auto [nID, nMangel] : {std::pair{1261, f.nMangelNass}, std::pair{1262, f.nMangelTrocken}}) {
                const QBrush* b = dlg.OnCtlColor(UINT(nID));
                EXPECT_EQ(b && b->color() == QColor(255, 0, 0), nMangel != 0) << nID;
                EXPECT_EQ(dlg.GetDlgItem(nID)->toolTip().toStdString(),
                          nMangel ? fromAnsi(MangelText(nMangel)).toStdString() : "")
                    << nID;
            }
            EXPECT_EQ(dlg.m_label.GetStatus(), bMangel ? 0 : 1);
            if (f.nMangelNass == MANGEL_KEINE_ZAHL)
                kftest::Bild(dlg, "wassergehalt_mangel");
            if (f.nMangelTrocken == MANGEL_TEIL_UEBER_GANZEM)
                kftest::Bild(dlg, "wassergehalt_trocken_ueber_nass");
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_modell.m_strWasser, bMangel ? "" : "5.0");
        EXPECT_EQ(dlg.m_strStatus, bMangel ? "0" : "8");
        EXPECT_EQ(dlg.m_modell.Zeile(), bMangel ? "" : "Wassergehalt [%]:@@5.0@<= 6@2");
    }
}
