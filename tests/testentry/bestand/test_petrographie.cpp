// The petrography dialog: the model against the worked cases with the whole field 21
// compared, the description editor's text rules, and both dialogs offscreen.
#include "platform/fenster/UiServices.h"
#include "records/ZelvoApp.h"
#include "testentry/bestand/PetrographieDlg.h"
#include "tests/testentry/MangelTestHilfe.h"
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// Field 21 from its parts: descriptions, masses, mass total, percentages, their total,
// display texts by use and results by row.
std::string Feld21(const std::string& beschr, const std::string& massen, const std::string& prozente,
                   const std::string& ergebnisse)
{
    return std::string(11, '|') + beschr + massen + prozente +
           "< 0.50|<= 0.50|<= 0.02|< 0.50|<= 0.25|<= 0.02|< 0.50|<= 0.25|<= 0.01|" + ergebnisse;
}

const char* const kLeer = "|||||";

struct SFall {
    const char* name;
    const char* masse[8];
    const char* massen;   // items 16-24
    const char* prozente; // items 25-33
    const char* ergebnisse;
    const char* status;
};

const SFall kFaelle[] = {
    {"Beispiel mit A1 A2 A3",
     {"90", "8", "2", "1", "1", "", "", ""},
     "90.0|8.0|2.0|1.0|1.0|4.0|||100.0|",
     "90.00|8.00|2.00|1.00|1.00|4.00|||100.00|",
     "2|2|2|0|0|0|0|0|0|",
     "9"},
    {"nur Zeilen 0 und 1",
     {"2", "1", "", "", "", "", "", ""},
     "2.0|1.0|||||||3.0|",
     "66.67|33.33|||||||100.00|",
     "0|0|0|0|0|0|0|0|0|",
     "0"},
    // 1/3 each: 3333 x 3 = 9999, row 0 absorbs the missing hundredth
    {"9999 Hundertstel",
     {"1", "1", "", "", "", "", "1", ""},
     "1.0|1.0|||||1.0||3.0|",
     "33.34|33.33|||||33.33||100.00|",
     "0|0|0|2|2|2|0|0|0|",
     "9"},
    // without row 0 nothing is corrected: the total shows the actual sum
    {"9999 ohne Zeile 0",
     {"", "1", "", "", "", "", "1", "1"},
     "|1.0|||||1.0|1.0|3.0|",
     "|33.33|||||33.33|33.33|99.99|",
     "0|0|0|2|2|2|2|2|2|",
     "9"},
    {"Summe 0.01 oder weniger",
     {"0.01", "", "", "", "", "", "", ""},
     "0.0||||||||0.0|",
     "|||||||||",
     "0|0|0|0|0|0|0|0|0|",
     "0"},
    {"alles erfuellt, Komma",
     {"9979,8", "", "", "", "", "", "20", "0.2"},
     "9979.8||||||20.0|0.2|10000.0|",
     "99.80||||||0.20|0.00|100.00|",
     "0|0|0|1|1|1|1|1|1|",
     "8"},
    {"keine Zahl", {"abc", "", "", "", "", "", "", ""}, "abc|||||||||", "|||||||||", "0|0|0|0|0|0|0|0|0|", "0"},
};

} // namespace

TEST(PetrographieModell, Faelle)
{
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CPetrographieModell m;
        for (int i = 0; i < 8; ++i)
            m.m_strMasse[i] = f.masse[i];
        m.Berechne();
        EXPECT_EQ(m.Daten(), Feld21(kLeer, f.massen, f.prozente, f.ergebnisse));
        EXPECT_EQ(m.Status(), f.status);
        // a second run with the masses gone leaves no total standing
        for (auto& s : m.m_strMasse)
            s.clear();
        m.Berechne();
        EXPECT_EQ(m.m_strProzentSumme, "");
    }
}

TEST(PetrographieModell, LesenUndErgebnis)
{
    CPetrographieModell m;
    EXPECT_EQ(m.m_strAnzeige[3], "<= 0.50");
    EXPECT_EQ(m.m_strSchluessel[8], "0.01_LE_D");
    // display texts stored by use, kept by row; percentages are never read back
    const std::string daten = std::string(11, '|') + "a#CRLF#b#CRLF#|||||" + "90|8|2|1|1|99|||777|" +
                              "1|2|3|4|5|6|7|8|9|" + "d1|d2|d3|k1|k2|k3|s1|s2|s3|" + "1|1|1|1|1|1|1|1|1|";
    m.LeseDaten(daten);
    EXPECT_EQ(m.m_strBeschreibung[0], "a#CRLF#b#CRLF#");
    EXPECT_EQ(m.m_strAnzeige[0], "d1"); // Summe A, Deckschichten
    EXPECT_EQ(m.m_strAnzeige[1], "k1"); // Summe A, Kappen
    EXPECT_EQ(m.m_strAnzeige[3], "d2"); // B, Deckschichten
    m.Berechne();
    EXPECT_EQ(m.m_strMasse[5], "4.0");
    EXPECT_EQ(m.m_strProzent[5], "4.00");
    EXPECT_EQ(m.Ergebnis(), "90.00@8.00@2.00@1.00@1.00@4.00@@@_*");
    EXPECT_EQ(CPetrographieModell::EinZeilig(m.m_strBeschreibung[0]), "a b ");
    // empty display texts are shown empty and still evaluated with the built-in keys
    CPetrographieModell leer;
    leer.LeseDaten(std::string(52, '|'));
    leer.m_strMasse[0] = "99";
    leer.m_strMasse[7] = "1";
    leer.Berechne();
    EXPECT_EQ(leer.m_strAnzeige[8], "");
    EXPECT_EQ(leer.m_nErgebnis[8], 2);
    // a short or long field reads what it has
    leer.LeseDaten("|||");
    EXPECT_EQ(leer.m_strMasse[0], "");
    leer.LeseDaten(std::string(80, '|') + "x");
    EXPECT_EQ(leer.m_strAnzeige[0], "");
}

TEST(PetrographieModell, BeschreibungImEditor)
{
    using M = CPetrographieModell;
    EXPECT_EQ(M::BeschreibungAusText("eins\r\nzwei|x\r\ndrei\r\nvier\r\nfünf"), "eins#CRLF#zweix#CRLF#drei");
    EXPECT_EQ(M::BeschreibungAusText(""), "#CRLF##CRLF#");
    EXPECT_EQ(M::TextFuerEditor("#CRLF##CRLF#"), "");
    EXPECT_EQ(M::TextFuerEditor("a#CRLF#b#CRLF#"), "a\r\nb");
    EXPECT_EQ(M::BeschreibungAusText("5 ~ 3 $"), "5 # 3 ##CRLF##CRLF#");
    EXPECT_EQ(M::BeschreibungAusText(std::string(300, 'x')).size(), 250u + 12u);
}

using PetrographieDlgTest = NebenpruefungDlgTest;

TEST_F(PetrographieDlgTest, AufbauTexteUndOk)
{
    CPetrographieDlg dlg;
    dlg.m_strPruefNr = "2026-0417";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Petrographie   Prüf-Nr.: 2026-0417");
        EXPECT_EQ(dlg.GetDlgItemText(1128), "< 0.50");
        EXPECT_TRUE(dlg.Item<QLineEdit>(1117)->isReadOnly());
        EXPECT_TRUE(dlg.Item<QLineEdit>(1138)->isReadOnly());
        EXPECT_FALSE(dlg.Item<QLineEdit>(1114)->isReadOnly());
        EXPECT_TRUE(dlg.GetDlgItem(1171)->isHidden());
        for (auto [nID, text] : {std::pair{1112, "90"}, {1113, "8"}, {1114, "2"}, {1115, "1"}, {1116, "1"}})
            dlg.SetDlgItemText(nID, text);
        dlg.SendeBefehl(1116, EN_KILLFOCUS);
        EXPECT_EQ(dlg.GetDlgItemText(1125), "4.00");
        EXPECT_EQ(dlg.GetDlgItemText(1138), "100.00");
        EXPECT_FALSE(dlg.GetDlgItem(1139)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1140)->isHidden());
        EXPECT_TRUE(dlg.GetDlgItem(1153)->isHidden()); // B not evaluated
        dlg.SendeBefehl(1141, BN_CLICKED);             // the editor of A1 (next answer)
        EXPECT_EQ(dlg.GetDlgItemText(1169), "weißgrau porös dritte");
        // hovering the description shows it in the pop-up
        dlg.show();
        dlg.ZeigeBeschreibung(dlg.GetDlgItem(1169)->geometry().center());
        EXPECT_FALSE(dlg.GetDlgItem(1171)->isHidden());
        EXPECT_EQ(dlg.GetDlgItemText(1171), "weißgrau\nporös\ndritte");
        kftest::Bild(dlg, "petrographie");
        dlg.ZeigeBeschreibung(QPoint(1, 1));
        EXPECT_TRUE(dlg.GetDlgItem(1171)->isHidden());
        dlg.SetDlgItemText(1119, "0,01"); // C typed, confirmed only by OK
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    // five lines typed, three kept, "|" gone
    laeufer.Antworte([&](QDialog& d) {
        auto& ed = dynamic_cast<CPetroTextEditDlg&>(d);
        EXPECT_EQ(ed.m_nIDD, 591u);
        EXPECT_FALSE(ed.GetDlgItem(1144)->isHidden());
        EXPECT_TRUE(ed.GetDlgItem(1006)->isHidden());
        EXPECT_EQ(ed.Item<QPlainTextEdit>(8001)->lineWrapMode(), QPlainTextEdit::NoWrap);
        ed.SetDlgItemText(8001, "weiß|grau\r\nporös\r\ndritte\r\nvierte\r\nfünfte");
        kftest::Bild(ed, "petro_text");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDaten,
              std::string(11, '|') + "weißgrau#CRLF#porös#CRLF#dritte|||||" + "90.0|8.0|2.0|1.0|1.0|4.0||0.0|100.0|" +
                  "90.00|8.00|2.00|1.00|1.00|4.00||0.00|100.00|" +
                  "< 0.50|<= 0.50|<= 0.02|< 0.50|<= 0.25|<= 0.02|< 0.50|<= 0.25|<= 0.01|" + "2|2|2|0|0|0|1|1|1|");
    EXPECT_EQ(dlg.m_strStatus, "9");
}

// A share beyond any number (a mass of 1e15 beside a total of 1) or a negative mass gives no
// percentage at all and marks the mass; nothing is judged.
TEST(PetrographieModell, UnmoeglicheAnteileGebenKeineProzente)
{
    const struct {
        const char* name;
        std::vector<std::string> massen;
        int nMarke;
    } faelle[] = {
        {"Masse ausserhalb der Summe riesig", {"1", "", "1e15", "", "", "", "", ""}, 2},
        {"negative Masse", {"90", "8", "2", "-1", "1", "", "", ""}, 3},
        {"Summe durch negative Masse winzig", {"1e15", "-999999999999999", "", "", "", "", "", ""}, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CPetrographieModell m;
        for (int i = 0; i < 8; ++i)
            m.m_strMasse[i] = f.massen[size_t(i)];
        m.Berechne();
        EXPECT_TRUE(m.m_abUngueltig[f.nMarke]);
        for (const std::string& p : m.m_strProzent)
            EXPECT_EQ(p, "");
        EXPECT_EQ(m.m_strProzentSumme, "");
        EXPECT_EQ(m.Status(), "0");
        EXPECT_EQ(m.Daten().find("inf"), std::string::npos);
    }
    CPetrographieModell gut;
    gut.m_strMasse[0] = "90";
    gut.m_strMasse[1] = "10";
    gut.Berechne();
    for (bool b : gut.m_abUngueltig)
        EXPECT_FALSE(b);
    EXPECT_EQ(gut.m_strProzent[0], "90.00");
}

// A stored mass that is no number stays as stored, is marked with the reason and gives no
// percentages and no totals; a negative one is marked with its reason; A1 above Flint, which
// includes it, marks A1 and leaves the percentages shown but nothing judged.
TEST_F(PetrographieDlgTest, BeschaedigteUndWidersprechendeMassen)
{
    struct SFall {
        const char *name, *flint, *a1;
        int nMangel;
        const char *massen, *prozente, *ergebnisse, *status;
    };
    const SFall kFaelle[] = {
        {"stimmig", "8", "2", 0, "90.0|8.0|2.0|1.0|1.0|4.0|||100.0|", "90.00|8.00|2.00|1.00|1.00|4.00|||100.00|",
         "2|2|2|0|0|0|0|0|0|", "9"},
        {"A1 keine Zahl", "8", "1e400", MANGEL_KEINE_ZAHL, "90.0|8.0|1e400|1.0|1.0|||||", "|||||||||",
         "0|0|0|0|0|0|0|0|0|", "0"},
        {"A1 negativ", "8", "-3", MANGEL_NEGATIV, "90.0|8.0|-3.0|1.0|1.0|-1.0|||100.0|", "|||||||||",
         "0|0|0|0|0|0|0|0|0|", "0"},
        {"A1 ueber Flint", "8", "9", MANGEL_TEIL_UEBER_GANZEM, "90.0|8.0|9.0|1.0|1.0|11.0|||100.0|",
         "90.00|8.00|9.00|1.00|1.00|11.00|||100.00|", "0|0|0|0|0|0|0|0|0|", "0"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        CPetrographieDlg dlg;
        dlg.m_strDaten = Feld21(kLeer, std::string("90|") + f.flint + "|" + f.a1 + "|1|1|||||", "|||||||||", "");
        laeufer.Antworte([&](QDialog&) {
            kftest::PruefeMarke(dlg, 1114, f.nMangel);
            kftest::PruefeMarke(dlg, 1113, 0);
            return CTestModalLaeufer::Druecke(IDOK)(dlg);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDaten, Feld21(kLeer, f.massen, f.prozente, f.ergebnisse));
        EXPECT_EQ(dlg.m_strStatus, f.status);
    }
}
