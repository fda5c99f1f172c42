// Typed numbers in the test dialogs, with real key events and focus changes: a text that is
// not wholly a number is never used as its leading part. The field is marked red when it is
// left, counts as empty (so nothing is judged from it), and OK waits for the correction.
#include "KornformTestHilfe.h"
#include "MangelTestHilfe.h"
#include "controls/grid/InPlaceEdit.h"
#include "controls/grid/QxGridCtrl.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/bestand/AlkaliDlg.h"
#include "testentry/bestand/PetrographieDlg.h"
#include "testentry/bestand/SandEqDlg.h"
#include "testentry/bestand/ZusammRecycDlg.h"
#include "testentry/dichte/FliesskoeffizientDlg.h"
#include "testentry/dichte/RohdichteDlg.h"
#include "testentry/dichte/WasseraufnahmeDlg.h"
#include "testentry/dichte/WassergehaltDlg.h"
#include "testentry/gleisschotter/KristallisationDlg.h"
#include "testentry/gleisschotter/Laenger100Dlg.h"
#include "testentry/gleisschotter/ReinheitDlg.h"
#include "testentry/kornform/BruchDlg.h"
#include "testentry/kornform/KornformDlg.h"
#include "testentry/kornform/KornformSDMDlg.h"
#include "testentry/kornform/PlattigkeitDlg.h"
#include "testentry/wbs/WBSDlg.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace
{

void Aktiviere(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
}

// Into the edit, its text replaced by what is typed, then Tab out of it.
void Tippe(QLineEdit* e, const char* text)
{
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isEnabled() && !e->isReadOnly());
    e->setFocus();
    e->selectAll();
    if (*text)
        QTest::keyClicks(e, QString::fromLatin1(text));
    else
        QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), e);
}

QColor Hintergrund(const QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Base);
}

// Shows the dialog modeless and gives its edit nID, enabled (a row that needs a size class
// first); nullptr when the dialog or the edit is missing.
QLineEdit* ZeigeMitFeld(CqxDialog& dlg, int nID)
{
    if (!dlg.Create())
        return nullptr;
    Aktiviere(dlg);
    auto* e = dlg.Item<QLineEdit>(nID);
    if (e && !e->isEnabled())
        dlg.EnableDlgItem(nID, TRUE);
    return e;
}

bool Sichtbar(CDlgFenster& d, int nID)
{
    QWidget* w = d.GetDlgItem(nID);
    return w && w->isVisible();
}

} // namespace

// "1.894,2" typed into the ballast shape dialog was read as 1.9: the share fell from 12.4 %
// to 8.0 % and was judged met. Now nothing is judged until the mass is corrected.
TEST(Zahleingabe, GleisschotterKornformTausenderpunkt)
{
    CVersuch v;
    v.SetFeldTeil(1, 0, "GS-12");
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_GS_KORNFORM|0-10]}");
    CTestModalLaeufer laeufer;
    CKornformGleisschotterDlg dlg;
    dlg.m_pVersuch = &v;
    laeufer.Antworte([&](QDialog&) {
        Aktiviere(dlg);
        auto edit = [&](int nID) { return dlg.Item<QLineEdit>(nID); };
        Tippe(edit(1007), "20000");
        Tippe(edit(1008), "23006,8");
        Tippe(edit(1011), "3438,6");
        Tippe(edit(1010), "1.894,2");
        EXPECT_EQ(dlg.GetDlgItemText(1010), "1.894,2");
        EXPECT_TRUE(dlg.IstKeineZahl(1010));
        EXPECT_EQ(Hintergrund(edit(1010)), QColor(255, 0, 0));
        EXPECT_EQ(dlg.GetDlgItemText(1013), ""); // no share, rather than 8.0
        EXPECT_EQ(dlg.GetDlgItemText(1012), "");
        EXPECT_FALSE(Sichtbar(dlg, IDC_KF_ERFUELLT));
        EXPECT_NE(dlg.m_modell.m_strStatus, "8");
        kftest::Bild(dlg, "zahleingabe_gleisschotter");

        dlg.Item<QPushButton>(IDOK)->click(); // waits for the correction
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), edit(1010));

        Tippe(edit(1010), "1894,2");
        EXPECT_FALSE(dlg.IstKeineZahl(1010));
        EXPECT_EQ(dlg.GetDlgItemText(1010), "1894.2");
        EXPECT_EQ(dlg.GetDlgItemText(1013), "12.4");
        EXPECT_TRUE(Sichtbar(dlg, IDC_KF_NICHT_ERFUELLT));
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strStatus, "9");
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 1), "12.4");
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 13), "1894.2");
}

// A stored text that is no number as a lab types it ("1.894,2", read as 1.9 once) stays as stored,
// is marked, and gives no share.
TEST(Zahleingabe, GespeicherteTexteWieBisher)
{
    CVersuch v;
    v.SetFeldDirekt(25, "{0}{}{}{}{}{[VA_GS_KORNFORM|0-10]}");
    CTestModalLaeufer laeufer;
    CKornformGleisschotterDlg dlg;
    dlg.m_pVersuch = &v;
    dlg.m_strDaten = "2|||||||||||20000|23006.8|1.894,2|3438.6|";
    laeufer.Antworte([&](QDialog&) {
        EXPECT_FALSE(dlg.IstKeineZahl(1010));
        EXPECT_EQ(dlg.GetDlgItemText(1010), "1.894,2");
        kftest::PruefeMarke(dlg, 1010, MANGEL_KEINE_ZAHL);
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 1), "");
    EXPECT_EQ(StrGetFeld(dlg.m_strDaten, '|', 13), "1.894,2");
    EXPECT_EQ(dlg.m_strStatus, "0");
}

// Every test dialog's number fields: one field each, "12a" typed and left.
TEST(Zahleingabe, JederPruefdialog)
{
    CScriptUiScope ui;
    CVersuch v;
    v.SetFeldTeil(1, 0, "P-1");
    struct SFall {
        const char* name;
        std::function<std::unique_ptr<CqxDialog>()> erzeuge;
        int nID;
    };
    auto mit = [&v](auto* p) {
        p->m_pVersuch = &v;
        return std::unique_ptr<CqxDialog>(p);
    };
    const SFall faelle[] = {
        {"Wassergehalt", [] { return std::make_unique<CWassergehaltDlg>(); }, 1261},
        {"Wasseraufnahme", [&] { return mit(new CWasseraufnahmeDlg); }, 1057},
        {"Laenger100", [&] { return mit(new CLaenger100Dlg); }, 1007},
        {"Rohdichte", [&] { return mit(new CRohdichte); }, 1268},
        {"Kristallisation", [&] { return mit(new CKristallisationDlg); }, 1037},
        {"SandEq", [&] { return std::make_unique<CDlgSandEq>(&v); }, 1558},
        {"Fliesskoeffizient", [] { return std::make_unique<CFliesskoefizientDlg>(); }, 1037},
        {"Reinheit", [&] { return mit(new CReinheitGSDlg); }, 1052},
        {"Petrographie", [] { return std::make_unique<CPetrographieDlg>(); }, 1112},
        {"Alkali", [] { return std::make_unique<CAlkaliDlg>(); }, CAlkaliDlg::ZellenID(2, 1)},
        {"Plattigkeit", [] { return std::make_unique<CPlattigkeitDlg>(); }, IDC_PL_M0},
        {"Bruch", [&] { return std::make_unique<CGeo_b_BruchflaechigkeitDlg>(&v); },
         CGeo_b_BruchflaechigkeitDlg::IdM1(0)},
        {"KornformSDM", [&] { return std::make_unique<CKornformSDMDlg>(&v); },
         CKornformSDMDlg::Id(0, CKornformSDMDlg::SCHLECHT)},
        {"KornformEinfach", [] { return std::make_unique<CKornformSDMEinfachDlg>(); }, IDC_KFE_SCHLECHT},
        {"KornformBK", [] { return std::make_unique<CKornformDlg>(); }, IDC_KFB_GUT},
        {"PlattigkeitGS", [&] { return mit(new CPlattigkeitGleisschotterDlg); }, 1245},
        {"ZusammRecyc", [] { return std::make_unique<CZusammRecycDlg>(); }, CZusammRecycDlg::IdMasse(0)},
        {"ZusammRecycDBKG", [] { return std::make_unique<CZusammRecycDBKGDlg>(); },
         CZusammRecycDBKGDlg::IdMasse(1)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<CqxDialog> dlg = f.erzeuge();
        QLineEdit* e = ZeigeMitFeld(*dlg, f.nID);
        ASSERT_NE(e, nullptr);
        Tippe(e, "12a");
        EXPECT_TRUE(dlg->IstKeineZahl(f.nID));
        EXPECT_EQ(dlg->GetDlgItemText(f.nID), "12a");
        EXPECT_EQ(Hintergrund(e), QColor(255, 0, 0));
        dlg->Item<QPushButton>(IDOK)->click();
        EXPECT_TRUE(dlg->isVisible());
        Tippe(e, "12");
        EXPECT_FALSE(dlg->IstKeineZahl(f.nID));
        EXPECT_NE(Hintergrund(e), QColor(255, 0, 0));
        EXPECT_EQ(AtofLokal(dlg->GetDlgItemText(f.nID)), 12.0);
        dlg->hide();
    }
}

// The dialogs that write their items into the record themselves: an OK refused for a marked
// field writes nothing, so a Cancel afterwards leaves the record as it was (it used to hold the
// marked value as empty).
TEST(Zahleingabe, AbgewiesenesOkSchreibtNichts)
{
    CScriptUiScope ui;
    struct SFall {
        const char* name;
        std::function<std::unique_ptr<CqxDialog>(CVersuch&)> erzeuge;
        int nFeld;
        int nID;
    };
    const SFall faelle[] = {
        {"Rohdichte",
         [](CVersuch& v) {
             auto p = std::make_unique<CRohdichte>();
             p->m_pVersuch = &v;
             return std::unique_ptr<CqxDialog>(std::move(p));
         },
         26, 1268},
        {"SandEq", [](CVersuch& v) { return std::make_unique<CDlgSandEq>(&v); }, 31, 1558},
        {"Bruch", [](CVersuch& v) { return std::make_unique<CGeo_b_BruchflaechigkeitDlg>(&v); }, 20,
         CGeo_b_BruchflaechigkeitDlg::IdM1(0)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CVersuch v;
        v.SetFeldTeil(1, 0, "P-2");
        v.SetFeldDirekt(26, std::string(23, '|') + "20|500|310|510|490"); // items 23-27
        v.SetFeldDirekt(31, "80|100|||82|100|||");
        const std::string vorher = v.GetFeld(f.nFeld);
        std::unique_ptr<CqxDialog> dlg = f.erzeuge(v);
        QLineEdit* e = ZeigeMitFeld(*dlg, f.nID);
        ASSERT_NE(e, nullptr);
        Tippe(e, "12a");
        ASSERT_TRUE(dlg->IstKeineZahl(f.nID));
        dlg->Item<QPushButton>(IDOK)->click();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(v.GetFeld(f.nFeld), vorher);
        dlg->Item<QPushButton>(IDCANCEL)->click();
        EXPECT_EQ(v.GetFeld(f.nFeld), vorher);
    }
}

// The mass sheet's rows show other stones after paging: a marked row is corrected first.
TEST(Zahleingabe, WasserbausteinMasseBlaettertNichtWeg)
{
    CTestModalLaeufer laeufer;
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-8";
    laeufer.Antworte([&](QDialog&) {
        Aktiviere(sheet);
        CWBS2PropPage1& s = sheet.m_pageDaten;
        Tippe(s.Item<QLineEdit>(1440), "12,5");
        Tippe(s.Item<QLineEdit>(1441), "3,5,1");
        EXPECT_TRUE(s.IstKeineZahl(1441));
        EXPECT_EQ(s.GetDlgItemText(1441), "3,5,1");
        EXPECT_EQ(s.GetDlgItemText(1440), "12.50");
        s.Item<QPushButton>(1481)->click(); // "runter" refused
        EXPECT_EQ(s.GetDlgItemText(1460), "1");
        EXPECT_EQ(s.GetDlgItemText(1441), "3,5,1");
        sheet.PressButton(IDOK); // refused as well
        EXPECT_TRUE(sheet.isVisible());
        Tippe(s.Item<QLineEdit>(1441), "3,5");
        s.Item<QPushButton>(1481)->click();
        EXPECT_EQ(s.GetDlgItemText(1460), "21");
        sheet.PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
}

// A grid cell of the stone-shape page, typed with keys: kept, marked, no ratio from it.
TEST(Zahleingabe, SteinformZelleMitTasten)
{
    CTestModalLaeufer laeufer;
    CWBSDlg01 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-9";
    laeufer.Antworte([&](QDialog&) {
        Aktiviere(sheet);
        sheet.SetActivePage(1);
        CWBS1PropPageSt& s = sheet.m_pageSteinform;
        CQxGridCtrl& g = s.m_grid;
        auto tippeZelle = [&](int r, int c, const QString& text) {
            g.setFocus();
            g.SetFocusCell(r, c);
            for (const QChar ch : text) {
                QWidget* w = QApplication::focusWidget() ? QApplication::focusWidget() : &g;
                QTest::keyClick(w, ch.toLatin1());
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        tippeZelle(2, 2, "10");
        tippeZelle(2, 1, "31x");
        EXPECT_EQ(g.GetItemText(2, 1), "31x");
        EXPECT_TRUE(g.IstKeineZahl(2, 1));
        EXPECT_EQ(g.GetItemBkColor(2, 1), RGB(255, 0, 0));
        EXPECT_EQ(g.GetItemText(2, 3), ""); // no ratio from "31"
        tippeZelle(2, 1, "31");
        EXPECT_FALSE(g.IstKeineZahl(2, 1));
        EXPECT_EQ(g.GetItemText(2, 1), "31.0");
        EXPECT_EQ(g.GetItemText(2, 3), "3.1");
        sheet.PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    ASSERT_EQ(sheet.DoModal(), IDOK);
}
