// The statistics dialogs offscreen: the selection dialog with its period, customers and the
// selection text, the week chooser, and the statistics settings with their profile keys.
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Kunden.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "shell/statistik/EinstellungenStatistikenDlg.h"
#include "shell/statistik/KWwaehlenDlg.h"
#include "shell/statistik/StatistikDlg.h"
#include "test_statistik_hilfe.h"

#include <QAbstractButton>
#include <QComboBox>
#include "platform/fenster/DatumEdit.h"
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The tests build a dialog, set its input members, call Create, drive it through SendeBefehl as a
// user would, and read the result from its members. The clock of the base fixture stands at one
// fixed moment, and expected values hang on it: the date a field keeps when its input is unusable,
// the newest year in the week chooser and the last week listed for that year. Moving the date
// means recalculating those numbers.
class StatistikDlgTest : public stattest::CStatistikTest
{
protected:
    // Wednesday, 12 March 2025
    StatistikDlgTest() : CStatistikTest(MacheZeit(2025, 3, 12, 10, 0, 0)) {}
};

// The week chooser's answer: the week of the given Monday, chosen in the list.
CTestModalLaeufer::FAntwort WaehleWoche(QDate montag, QDate* pVorgabe)
{
    // The Monday is captured by value but the preset date by pointer, so the caller's QDate must
    // live until the modal run is over.
    return [montag, pVorgabe](QDialog& d) {
        // A cast to a reference throws std::bad_cast if another dialog opens, so the test cannot
        // go on with the wrong one.
        auto& kw = dynamic_cast<CKWwaehlenDlg&>(d);
        *pVorgabe = kw.m_datVorgabe;
        auto* pJahr = kw.Item<QComboBox>(CKWwaehlenDlg::IDC_JAHR);
        // The calendar year of the Monday would pick the wrong list at a turn of the year: 30
        // December 2024 is week 1 of 2025 and is listed under 2025.
        int nWoche = 0, nJahr = 0; // the year whose list holds the week
        BerechneKalenderwoche(montag, nWoche, nJahr);
        CbSetCurSel(pJahr, CbFindStringExact(pJahr, std::to_string(nJahr)));
        // The list has to be refilled for the chosen year before its rows are searched.
        kw.SendeBefehl(CKWwaehlenDlg::IDC_JAHR, CBN_SELCHANGE);
        auto* pListe = kw.Item<QListWidget>(CKWwaehlenDlg::IDC_WOCHEN);
        // Rows are matched by the Julian day of their Monday, stored as user data, so the search
        // does not depend on how the week text is written.
        for (int i = 0; i < pListe->count(); ++i)
            if (pListe->item(i)->data(Qt::UserRole).toLongLong() == montag.toJulianDay())
                LbSetCurSel(pListe, i);
        kw.SendeBefehl(CKWwaehlenDlg::IDC_WOCHEN, LBN_SELCHANGE);
        kw.SendeBefehl(IDOK, BN_CLICKED);
        return CTestModalLaeufer::kWieBeendet;
    };
}

std::vector<std::string> Eintraege(const QComboBox* p)
{
    std::vector<std::string> a;
    for (int i = 0; i < p->count(); ++i)
        a.push_back(CbGetLBText(p, i));
    return a;
}

std::vector<std::string> Eintraege(const QListWidget* p)
{
    std::vector<std::string> a;
    for (int i = 0; i < p->count(); ++i)
        a.push_back(LbGetText(p, i));
    return a;
}
} // namespace

// An ISO week belongs to the year of its Thursday. 30 December 2024 has its Thursday on 2 January
// 2025, giving week 1 of 2025; 1 January 2021 is a Friday whose Thursday is 31 December 2020,
// giving week 53 of 2020.
TEST(Kalenderwoche, NachIso8601)
{
    const struct {
        int j, m, t, woche, jahr;
    } faelle[] = {
        {2024, 12, 30, 1, 2025}, {2021, 1, 1, 53, 2020},   {2024, 1, 8, 2, 2024},
        {2024, 1, 1, 1, 2024},   {2020, 12, 31, 53, 2020}, {2026, 1, 4, 1, 2026},
    };
    for (const auto& f : faelle) {
        // 0 is neither a valid week nor an expected year, so a result left unset fails the
        // comparison.
        int w = 0, j = 0;
        BerechneKalenderwoche(QDate(f.j, f.m, f.t), w, j);
        EXPECT_EQ(w, f.woche) << f.j << "-" << f.m << "-" << f.t;
        EXPECT_EQ(j, f.jahr) << f.j << "-" << f.m << "-" << f.t;
    }
}

TEST_F(StatistikDlgTest, ZeitraumstatistikMitKundenUndSiebungsart)
{
    // The customer file has to exist before Create, since the combo box is already expected to be
    // filled right after it.
    ASSERT_TRUE(
        SchreibeKundenDatei(KundenDateiPfad(), std::vector<SKunde>{{"K-1", "Bau AG"}, {"K-2", "Müller & Söhne"}}));
    CStatistikDlg dlg;
    // Name and number of the operator, then name and number of the plant; the label shows all
    // four, the selection text takes over only 100 and 12.
    dlg.m_strBetreiberWerk = "Kieswerk Müller|100|Werk Süd|12";
    dlg.m_strDatumVon = "20240301";
    dlg.m_strDatumBis = "20240331";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Zeitraumstatistik erstellen");
    EXPECT_EQ(dlg.GetIDD(), 552u);
    // Without m_bMaterialstatistik the material controls are disabled.
    for (int nID :
         {CStatistikDlg::IDC_MATERIAL_GRUPPE, CStatistikDlg::IDC_MATERIAL_LABEL, CStatistikDlg::IDC_SIEBTURM_LABEL})
        EXPECT_FALSE(dlg.IsDlgItemEnabled(nID)) << nID;
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_BETREIBER_WERK), " Kieswerk Müller (100) / Werk Süd (12)");
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "Der Zeitraum umfasst 31 Tage");
    EXPECT_EQ(dlg.Item<CDatumEdit>(CStatistikDlg::IDC_DATUM_VON)->date(), QDate(2024, 3, 1));
    EXPECT_EQ(Eintraege(dlg.m_cbKunde),
              (std::vector<std::string>{"(keine Einschränkung auf einen Kunden)", "Bau AG", "Müller & Söhne"}));
    EXPECT_EQ(dlg.m_cbKunde->currentIndex(), 0);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CStatistikDlg::IDC_KUNDE));
    EXPECT_EQ(dlg.IsDlgButtonChecked(CStatistikDlg::IDC_ALLE), 1);

    // Row 0 is the entry without restriction, so row 2 is the second customer, K-2.
    CbSetCurSel(dlg.m_cbKunde, 2);
    dlg.CheckRadioButton(CStatistikDlg::IDC_ALLE, CStatistikDlg::IDC_NASS, CStatistikDlg::IDC_TROCKEN);
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // Counted from 0, field 1 is 12 here and the material id in a material statistics, 2 and 3 are
    // the two numbers, 4 and 5 the first and last day, 9 the customer id and 10 the sieving kind.
    EXPECT_EQ(dlg.m_strAuswahl, "T|12|100|12|20240301|20240331|0|0|0|K-2|T|");
    EXPECT_EQ(dlg.result(), IDOK);
}

TEST_F(StatistikDlgTest, MaterialstatistikOhneKundendatei)
{
    CStatistikDlg dlg;
    dlg.m_bMaterialstatistik = true;
    dlg.m_strBetreiberWerk = "B|100|W|12";
    dlg.m_strMaterialID = "[SDM-0001-0001]";
    dlg.m_strMaterialText = "Kies 0/32  (Beton)";
    dlg.m_strSiebturm = "0.063, 2, 8, 16, 32";
    dlg.m_strDatumVon = "2024031"; // not eight characters: today stays
    dlg.m_strDatumBis = "20250312";
    dlg.m_nSiebungsart = 2;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Materialstatistik erstellen");
    EXPECT_TRUE(dlg.IsDlgItemEnabled(CStatistikDlg::IDC_MATERIAL_GRUPPE));
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_MATERIAL), "Kies 0/32  (Beton)");
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_SIEBTURM), "0.063, 2, 8, 16, 32");
    // The rejected first day leaves 12 March 2025 in its field, the same as the last day; both
    // ends count, which makes 1 day, in the singular.
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "Der Zeitraum umfasst 1 Tag");
    // no kunden.dat: only "no restriction", disabled
    EXPECT_FALSE(dlg.IsDlgItemEnabled(CStatistikDlg::IDC_KUNDE));
    EXPECT_EQ(dlg.m_cbKunde->count(), 1);
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // The preset kind 2 comes out as N without a click, and the entry without restriction leaves
    // the customer field empty.
    EXPECT_EQ(dlg.m_strAuswahl, "M|[SDM-0001-0001]|100|12|20250312|20250312|0|0|0||N|");
}

TEST_F(StatistikDlgTest, ZeitraumUndKalenderwoche)
{
    CStatistikDlg dlg;
    dlg.m_strDatumVon = "20240101";
    dlg.m_strDatumBis = "20240101";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "Der Zeitraum umfasst 1 Tag");
    auto* pVon = dlg.Item<CDatumEdit>(CStatistikDlg::IDC_DATUM_VON);
    auto* pBis = dlg.Item<CDatumEdit>(CStatistikDlg::IDC_DATUM_BIS);
    pBis->setDate(QDate(2024, 1, 7));
    // 1 January 2024 is a Monday and 7 January the Sunday after it, so the period is exactly one
    // week and its number replaces the count of days.
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "1. KW");
    pBis->setDate(QDate(2024, 1, 8));
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "Der Zeitraum umfasst 8 Tage");
    // the last day before the first moves the first, and the other way round
    pBis->setDate(QDate(2023, 12, 20));
    EXPECT_EQ(pVon->date(), QDate(2023, 12, 20));
    pVon->setDate(QDate(2024, 2, 1));
    EXPECT_EQ(pBis->date(), QDate(2024, 2, 1));

    CTestModalLaeufer laeufer;
    QDate vorgabe;
    // The answer must be queued before the button command, because the chooser runs and closes
    // inside that command.
    laeufer.Antworte(WaehleWoche(QDate(2024, 1, 1), &vorgabe));
    dlg.SendeBefehl(CStatistikDlg::IDC_KALENDERWOCHE, BN_CLICKED);
    EXPECT_EQ(vorgabe, QDate(2024, 2, 1));
    EXPECT_EQ(pVon->date(), QDate(2024, 1, 1));
    EXPECT_EQ(pBis->date(), QDate(2024, 1, 7));
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "1. KW");
    // week 1 of 2025 begins in 2024
    laeufer.Antworte(WaehleWoche(QDate(2024, 12, 30), &vorgabe));
    dlg.SendeBefehl(CStatistikDlg::IDC_KALENDERWOCHE, BN_CLICKED);
    // An assertion that stops the test, because the next line indexes the second run.
    ASSERT_EQ(laeufer.m_aLaeufe.size(), 2u);
    EXPECT_EQ(laeufer.m_aLaeufe[1].nIDD, 534u);
    // Cancel keeps the period
    dlg.SendeBefehl(CStatistikDlg::IDC_KALENDERWOCHE, BN_CLICKED);
    // This text would also fit week 1 of 2024; the dates in the selection text below prove that
    // the period is still 30 December to 5 January.
    EXPECT_EQ(dlg.GetDlgItemText(CStatistikDlg::IDC_ZEITRAUM), "1. KW");
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // With no operator, plant, customer or sieving kind set, their fields stay empty but keep
    // their separators, so later fields do not shift.
    EXPECT_EQ(dlg.m_strAuswahl, "T|12|||20241230|20250105|0|0|0|||");
}

TEST_F(StatistikDlgTest, Wochenliste)
{
    CKWwaehlenDlg dlg;
    dlg.m_datVorgabe = QDate(2021, 1, 6);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Kalenderwoche wählen");
    EXPECT_EQ(dlg.GetDlgItemText(IDOK), "Übernehmen");
    auto* pJahr = dlg.Item<QComboBox>(CKWwaehlenDlg::IDC_JAHR);
    auto* pListe = dlg.Item<QListWidget>(CKWwaehlenDlg::IDC_WOCHEN);
    const std::vector<std::string> jahre = Eintraege(pJahr);
    // The years run down from the clock's 2025 to 2010, both included: 16 entries.
    ASSERT_EQ(jahre.size(), 16u);
    EXPECT_EQ(jahre.front(), "2025");
    EXPECT_EQ(jahre.back(), "2010");
    EXPECT_EQ(CbGetLBText(pJahr, pJahr->currentIndex()), "2021");
    std::vector<std::string> wochen = Eintraege(pListe);
    ASSERT_EQ(wochen.size(), 52u);
    // 1 to 3 January 2021 still belong to week 53 of 2020, so the list starts on Monday the 4th.
    EXPECT_EQ(wochen.front(), "1. KW (4.1. - 10.1.)");
    // The preset 6 January lies in the first week, which is why row 0 is selected and OK is
    // enabled.
    EXPECT_EQ(LbGetCurSel(pListe), 0);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));

    // 2020 ends with the week into 2021; the preselection is not made again
    CbSetCurSel(pJahr, jahre.size() - 1 - 10);
    // Row 16 - 1 - 10 = 5 is five years below 2025, that is 2020.
    dlg.SendeBefehl(CKWwaehlenDlg::IDC_JAHR, CBN_SELCHANGE);
    wochen = Eintraege(pListe);
    ASSERT_EQ(wochen.size(), 53u);
    EXPECT_EQ(wochen.front(), "1. KW (30.12. - 5.1.)");
    EXPECT_EQ(wochen.back(), "53. KW (28.12. - 3.1.)");
    EXPECT_EQ(LbGetCurSel(pListe), -1);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(IDOK));

    // this year: up to the week of today
    CbSetCurSel(pJahr, 0);
    dlg.SendeBefehl(CKWwaehlenDlg::IDC_JAHR, CBN_SELCHANGE);
    wochen = Eintraege(pListe);
    // 12 March 2025 lies in the week from 10 to 16 March, the eleventh, and no later week is
    // offered.
    ASSERT_EQ(wochen.size(), 11u);
    EXPECT_EQ(wochen.back(), "11. KW (10.3. - 16.3.)");

    // 2024: the first entry is 1 to 7 January
    CbSetCurSel(pJahr, 1);
    dlg.SendeBefehl(CKWwaehlenDlg::IDC_JAHR, CBN_SELCHANGE);
    EXPECT_EQ(LbGetText(pListe, 0), "1. KW (1.1. - 7.1.)");
    // The Monday 30 December 2024 opens week 1 of 2025, so 2024 ends with week 52.
    EXPECT_EQ(pListe->count(), 52);
    LbSetCurSel(pListe, 0);
    dlg.SendeBefehl(CKWwaehlenDlg::IDC_WOCHEN, LBN_SELCHANGE);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // The result is the Monday of the chosen week; the caller derives the Sunday from it.
    EXPECT_EQ(dlg.m_datErgebnis, QDate(2024, 1, 1));
}

TEST_F(StatistikDlgTest, EinstellungenLadenUndSpeichern)
{
    CStatistikEinstellungen e;
    e.Laden();
    EXPECT_EQ(e.m_bFirmenlogo + e.m_bStatistikdruck + e.m_bLeereSpalten, 0);
    // These are the defaults for missing keys: the first eight outputs on, the last two off.
    EXPECT_EQ(e.m_abPrint, (std::array<int, 10>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));

    // Any number other than 0 is read as on, so 5 and -2 both become 1, while the text x becomes
    // 0. Print00 and Print08 each reverse their default, which shows that the file wins over it.
    ASSERT_TRUE(
        SchreibeDatei(Ini(), "[Statistiken]\r\nfirmenlogodrucken=5\r\nPrint00=0\r\nPrint08=-2\r\nPrintEmpty=x\r\n"));
    e.Laden();
    EXPECT_EQ(e.m_bFirmenlogo, 1);
    EXPECT_EQ(e.m_bLeereSpalten, 0);
    EXPECT_EQ(e.m_abPrint, (std::array<int, 10>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));

    CEinstellungenStatistikenDlg dlg;
    // The dialog works on its own copy, so e keeps the loaded values whatever is clicked.
    dlg.m_einstellungen = e;
    dlg.m_nIconID = 9013;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Einstellungen für die Statistiken");
    EXPECT_EQ(dlg.GetDlgItemText(1578), "5% Quantil ausgeben (nur sinnvoll bei mindestens 20 Prüfnummern)");
    EXPECT_EQ(dlg.GetDlgItemText(1577), "Streuung  ausgeben");
    // 1580 shows the logo flag and 1581 the print flag; for the outputs checked here the index is
    // the id less 1570, so 1578 is entry 8.
    EXPECT_EQ(dlg.IsDlgButtonChecked(1580), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1570), 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1578), 1);
    dlg.CheckDlgButton(1581, 1);
    dlg.CheckDlgButton(1579, 1);
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // OK only exchanges the check boxes; the caller writes
    EXPECT_EQ(GetPrivateProfileString("Statistiken", "statistikdruck", "-", Ini()), "-");
    EXPECT_EQ(dlg.m_einstellungen.m_bStatistikdruck, 1);
    EXPECT_EQ(dlg.m_einstellungen.m_abPrint[9], 1);

    ASSERT_TRUE(dlg.m_einstellungen.Speichern());
    const struct {
        const char *key, *wert;
    } erwartet[] = {{"firmenlogodrucken", "1"}, {"statistikdruck", "1"}, {"PrintEmpty", "0"}, {"Print00", "0"},
                    {"Print07", "1"},           {"Print08", "1"},        {"Print09", "1"}};
    // Saving writes the normalised values: 5 has become 1 and x has become 0. Print07, which the
    // file did not hold, is now written with its default.
    for (const auto& f : erwartet)
        EXPECT_EQ(GetPrivateProfileString("Statistiken", f.key, "-", Ini()), f.wert) << f.key;
}

TEST_F(StatistikDlgTest, VerstuemmelteKundendatei)
{
    // no DATA_START, then lines without ids, binary bytes and a customer after DATA_STOP
    ASSERT_TRUE(
        SchreibeDatei(KundenDateiPfad(), std::string("~K-0$~Vorher$\r\nDATA_START\r\n~$~Ohne ID$\r\n\x01\xFF~\r\n"
                                                     "~K-1$~Bau AG\r\nDATA_STOP\r\n~K-2$~Danach$\r\n")));
    CStatistikDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // K-0 stands before the start mark and K-2 after the stop mark; the lines without an id are
    // dropped. K-1 counts although its line lacks the closing $.
    EXPECT_EQ(dlg.m_astrKundenIDs, (std::vector<std::string>{"K-1"}));
    EXPECT_EQ(dlg.m_cbKunde->count(), 2);
    // The ids have no entry for the first row of the combo box, so row 1 belongs to id 0.
    CbSetCurSel(dlg.m_cbKunde, 1);
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_EQ(StrGetFeld(dlg.m_strAuswahl, '|', 9), "K-1");
}
