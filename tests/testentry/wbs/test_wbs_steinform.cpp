// The stone-shape page of the armourstone size sheet, run through the scripted modal
// runner: the grid as the page sets it up, stones typed into cells, the requirement of the
// categories, and what OK, Apply and Cancel leave in field 26 with and without the page
// having been shown.
#include "controls/grid/InPlaceEdit.h"
#include "controls/grid/QxGridCtrl.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "testentry/wbs/WBSDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace
{

std::string Item(const std::string& d, int n)
{
    return StrGetFeld(d, '|', n);
}

// A record text as stored earlier: masses, grading and a stone-shape part of its own.
std::string Geladen()
{
    std::string d = "1|@@@@10@20@30@40@@@@|CP 45/125";
    StrSetFeld(d, '|', 3, "25@2@LT angegeben@");
    StrSetFeld(d, '|', 5, "40@20@");
    StrSetFeld(d, '|', 6, "10@10@");
    StrSetFeld(d, '|', 7, "LT angegeben@2@1@50.0@25@2@");
    StrSetFeld(d, '|', 19, "4.0@2.0@");
    StrSetFeld(d, '|', 20, "ja@nein@");
    return d;
}

// The stone as the cell editor would hand it over: the text, then the end-of-edit report.
void Tippe(CWBS1PropPageSt& s, int nStein, const char* laenge, const char* dicke)
{
    s.m_grid.OnEndEditCell(nStein + 2, 1, laenge);
    s.m_grid.OnEndEditCell(nStein + 2, 2, dicke);
}

void WaehleKategorie(CWBS1PropPageSt& s, int n)
{
    CbSetCurSel(s.Item<QComboBox>(1435), n);
    s.SendeBefehl(1435, CBN_SELCHANGE);
}

CWBS1PropPageSt& Steinform(QDialog& d)
{
    auto& sheet = dynamic_cast<CWBSDlg01&>(d);
    sheet.SetActivePage(1);
    return sheet.m_pageSteinform;
}

// Runs the size sheet on a text with one scripted answer; returns what DoModal gave.
int Laufe(CWBSDlg01& sheet, const std::string& daten, std::function<void(CWBSDlg01&)> f)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte([&f](QDialog& d) {
        f(dynamic_cast<CWBSDlg01&>(d));
        return CTestModalLaeufer::kWieBeendet;
    });
    sheet.m_pageDaten.m_strPruefnummer = "P-7";
    sheet.m_pageDaten.m_strWBSDaten = daten;
    sheet.m_pageDaten.m_strStatus = "8";
    return sheet.DoModal();
}

} // namespace

TEST(WBSSteinformSeite, SetUpAsTheSheetShowsIt)
{
    CWBSDlg01 dlg;
    Laufe(dlg, "", [](CWBSDlg01& sheet) {
        ASSERT_GE(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.GetPage(0), &sheet.m_pageDaten);
        EXPECT_EQ(sheet.GetPage(1), &sheet.m_pageSteinform);
        EXPECT_EQ(sheet.m_pageSteinform.GetFensterText(), QStringLiteral("Steinform"));
        EXPECT_FALSE(sheet.m_pageSteinform.IstInitialisiert()); // created when first shown

        CWBS1PropPageSt& s = Steinform(sheet);
        ASSERT_TRUE(s.IstInitialisiert());
        CQxGridCtrl& g = s.m_grid;
        EXPECT_EQ(g.GetColumnCount(), 5);
        EXPECT_EQ(g.GetRowCount(), 222);
        EXPECT_EQ(g.GetFixedRowCount(), 2);
        EXPECT_EQ(g.GetFixedColumnCount(), 1);
        const char* kopf[2][5] = {{"Stein-Nr.", "Länge", "Dicke", "Länge /", "Schlecht"},
                                  {"", "[cm]", "[cm]", "Dicke", "geformt"}};
        const int breiten[5] = {50, 70, 70, 70, 85};
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(g.GetItemText(0, c), kopf[0][c]) << c;
            EXPECT_EQ(g.GetItemText(1, c), kopf[1][c]) << c;
            EXPECT_GE(g.GetColumnWidth(c), breiten[c]) << c;
        }
        EXPECT_EQ(g.GetItemText(2, 0), "1");
        EXPECT_EQ(g.GetItemText(221, 0), "220");
        EXPECT_EQ(g.GetItemFormat(2, 1) & DT_RIGHT, UINT(DT_RIGHT));
        EXPECT_EQ(g.GetItemFormat(2, 4) & DT_CENTER, UINT(DT_CENTER));
        EXPECT_TRUE(g.IsCellEditable(2, 1));
        EXPECT_TRUE(g.IsCellEditable(221, 2));
        EXPECT_FALSE(g.IsCellEditable(2, 3));
        EXPECT_FALSE(g.IsCellEditable(221, 4));
        EXPECT_EQ(g.GetItemBkColor(2, 3), QXGRID_NURLESEN);

        auto* pKat = s.Item<QComboBox>(1435);
        ASSERT_EQ(pKat->count(), 3);
        EXPECT_EQ(CbGetLBText(pKat, 0), "LT A");
        EXPECT_EQ(CbGetLBText(pKat, 1), "LT NR");
        EXPECT_EQ(CbGetLBText(pKat, 2), "LT angegeben");
        // nothing stored yet: "LT A" with its fixed requirement
        EXPECT_EQ(pKat->currentIndex(), 0);
        EXPECT_EQ(s.GetDlgItemText(1440), "20");
        EXPECT_FALSE(s.IsDlgItemEnabled(1440));
        EXPECT_EQ(s.GetDlgItemText(1547), "20");
        // opening the page is no change: "Übernehmen" stays off until a cell is typed
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled());
        Tippe(s, 0, "31", "10");
        EXPECT_TRUE(sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled());
        // texts put in without an edit count at the next selection change
        g.SetItemText(3, 1, "40");
        g.SetItemText(3, 2, "10");
        EXPECT_EQ(g.GetItemText(3, 3), "");
        g.SetFocusCell(3, 2);
        g.OnKeyDown(VK_DOWN);
        EXPECT_EQ(g.GetItemText(3, 1), "40.0");
        EXPECT_EQ(g.GetItemText(3, 3), "4.0");
        EXPECT_EQ(s.GetDlgItemText(1549), "2");
        sheet.PressButton(IDCANCEL);
    });
}

// A stored length that is no number stays in its cell as stored, and it and a negative thickness
// are marked in the red status colour; no share and no verdict while they stand. Corrected, the
// marks go and the page judges again.
TEST(WBSSteinformSeite, DamagedStoredSizesAreMarked)
{
    std::string d = Geladen();
    StrSetFeld(d, '|', 5, "40@abc@30@");
    StrSetFeld(d, '|', 6, "10@10@-1.0@");
    CWBSDlg01 dlg;
    Laufe(dlg, d, [](CWBSDlg01& sheet) {
        CWBS1PropPageSt& s = Steinform(sheet);
        CQxGridCtrl& g = s.m_grid;
        EXPECT_EQ(g.GetItemText(3, 1), "abc");
        EXPECT_EQ(g.GetItemBkColor(3, 1), RGB(255, 0, 0));
        EXPECT_EQ(g.GetItemBkColor(4, 2), RGB(255, 0, 0));
        EXPECT_NE(g.GetItemBkColor(2, 1), RGB(255, 0, 0));
        EXPECT_NE(g.GetItemBkColor(4, 1), RGB(255, 0, 0));
        EXPECT_EQ(g.GetItemText(3, 3), "");
        EXPECT_EQ(s.GetDlgItemText(1546), "");
        EXPECT_EQ(s.GetDlgItemText(1548), "");
        Tippe(s, 1, "20", "10");
        Tippe(s, 2, "30", "10");
        g.SetFocusCell(3, 2);
        g.OnKeyDown(VK_DOWN);
        EXPECT_NE(g.GetItemBkColor(3, 1), RGB(255, 0, 0));
        EXPECT_NE(g.GetItemBkColor(4, 2), RGB(255, 0, 0));
        EXPECT_EQ(s.GetDlgItemText(1546), "33.3");
        sheet.PressButton(IDCANCEL);
    });
}

TEST(WBSSteinformSeite, StonesTypedIntoTheGrid)
{
    struct Fall {
        const char *l, *d;   // typed
        const char *lz, *dz; // shown afterwards (nullptr: not compared)
        const char *v, *s;   // ratio and verdict
    };
    const Fall faelle[] = {
        {"31", "10", "31.0", "10.0", "3.1", "ja"},
        {"30", "10", "30.0", "10.0", "3.0", "nein"},
        {"31", "", "31.0", "", "", ""},
        {"", "10", "", "10.0", "", ""},
        {"31", "0", "31.0", "0.0", "", ""},
        {"abc", "10", "abc", "10.0", "", ""}, // typed non-numbers stay, marked, and count as empty
        {"62,4", "20", "62.4", "20.0", "3.1", "ja"},
        {"1e400", "10", "1e400", "10.0", "", ""},
        {"1e308", "0.1", "1e308", "0.1", "", ""},
    };
    const int keineZahl[] = {5, 7, 8};
    CWBSDlg01 sheet;
    Laufe(sheet, "", [&](CWBSDlg01& d) {
        CWBS1PropPageSt& s = Steinform(d);
        for (int i = 0; i < int(std::size(faelle)); ++i)
            Tippe(s, i, faelle[i].l, faelle[i].d);
        for (int i = 0; i < int(std::size(faelle)); ++i) {
            const Fall& f = faelle[i];
            SCOPED_TRACE(i);
            if (f.lz) {
                EXPECT_EQ(s.m_grid.GetItemText(i + 2, 1), f.lz);
            }
            EXPECT_EQ(s.m_grid.GetItemText(i + 2, 2), f.dz);
            EXPECT_EQ(s.m_grid.GetItemText(i + 2, 3), f.v);
            EXPECT_EQ(s.m_grid.GetItemText(i + 2, 4), f.s);
        }
        // while typed non-numbers stand, the counts, the share and the verdict would be those of the
        // other stones: none is shown
        EXPECT_EQ(s.GetDlgItemText(1549), "");
        EXPECT_EQ(s.GetDlgItemText(1545), "");
        EXPECT_EQ(s.GetDlgItemText(1546), "");
        EXPECT_EQ(s.GetDlgItemText(1547), "20");
        EXPECT_EQ(s.GetDlgItemText(1548), "");
        for (int i : keineZahl) {
            EXPECT_TRUE(s.m_grid.IstKeineZahl(i + 2, 1)) << i;
            EXPECT_EQ(s.m_grid.GetItemBkColor(i + 2, 1), RGB(255, 0, 0)) << i;
        }
        EXPECT_FALSE(s.m_grid.IstKeineZahl(2, 1));
        // OK waits for the correction, with the first marked cell in focus
        s.m_grid.SetFocusCell(2, 2);
        d.PressButton(IDOK);
        EXPECT_EQ(s.m_grid.GetFocusCell(), CCellID(keineZahl[0] + 2, 1));
        for (int i : keineZahl)
            s.m_grid.OnEndEditCell(i + 2, 1, "");
        EXPECT_FALSE(s.m_grid.HatKeineZahl());
        EXPECT_EQ(s.m_grid.GetItemBkColor(7, 1), CLR_DEFAULT);
        d.PressButton(IDOK);
    });
    const std::string& t = sheet.m_pageDaten.m_strWBSDaten;
    for (int n : {5, 6, 7, 19, 20}) {
        EXPECT_EQ(Item(t, n).find("inf"), std::string::npos) << n;
        EXPECT_EQ(Item(t, n).find("nan"), std::string::npos) << n;
    }
    EXPECT_EQ(Item(t, 7), "LT A@3@2@66.7@20@2@");
    EXPECT_EQ(StrGetFeld(Item(t, 19), '@', 6), "3.1");
}

// Ten stones of which nSchlecht are badly shaped (length 40 against 20, thickness 10).
void TippeZehn(CWBS1PropPageSt& s, int nSchlecht)
{
    for (int i = 0; i < 10; ++i)
        Tippe(s, i, i < nSchlecht ? "40" : "20", "10");
}

TEST(WBSSteinformSeite, RequirementOfTheCategoriesAndNoValidStone)
{
    struct Fall {
        int nKategorie;
        const char* anforderung; // typed into 1440, nullptr: left as the category sets it
        int nSchlecht;           // of ten stones; -1: no stone
        const char *edit, *prozent, *soll, *erfuellt;
        bool bAktiv;
        const char *item3, *item7;
    };
    const Fall faelle[] = {
        {0, nullptr, -1, "20", "", "20", "", false, "20@0@LT A@", "LT A@0@0@@20@@"},
        {0, nullptr, 2, "20", "20.0", "20", "ja", false, "20@0@LT A@", "LT A@10@2@20.0@20@1@"},
        {0, nullptr, 3, "20", "30.0", "20", "nein", false, "20@0@LT A@", "LT A@10@3@30.0@20@2@"},
        {1, nullptr, 3, "", "30.0", "", "", false, "@1@LT NR@", "LT NR@10@3@30.0@@@"},
        {2, "150", 3, "100", "30.0", "100", "ja", true, "100@2@LT angegeben@", "LT angegeben@10@3@30.0@100@1@"},
        {2, "12.6", -1, "13", "", "13", "", true, "13@2@LT angegeben@", "LT angegeben@0@0@@13@@"},
        {2, "", 3, "", "30.0", "", "", true, "@2@LT angegeben@", "LT angegeben@10@3@30.0@@@"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.nKategorie) + " " + (f.anforderung ? f.anforderung : "-") + " " +
                     std::to_string(f.nSchlecht));
        CWBSDlg01 sheet;
        Laufe(sheet, "", [&](CWBSDlg01& d) {
            CWBS1PropPageSt& s = Steinform(d);
            WaehleKategorie(s, f.nKategorie);
            if (f.anforderung) {
                s.SetDlgItemText(1440, f.anforderung);
                s.SendeBefehl(1440, EN_KILLFOCUS);
            }
            if (f.nSchlecht >= 0)
                TippeZehn(s, f.nSchlecht);
            EXPECT_EQ(s.GetDlgItemText(1440), f.edit);
            EXPECT_EQ(s.IsDlgItemEnabled(1440), f.bAktiv);
            EXPECT_EQ(s.GetDlgItemText(1549), f.nSchlecht >= 0 ? "10" : "0");
            EXPECT_EQ(s.GetDlgItemText(1545), std::to_string(std::max(f.nSchlecht, 0)));
            EXPECT_EQ(s.GetDlgItemText(1546), f.prozent);
            EXPECT_EQ(s.GetDlgItemText(1547), f.soll);
            EXPECT_EQ(s.GetDlgItemText(1548), f.erfuellt);
            d.PressButton(IDOK);
        });
        const std::string& t = sheet.m_pageDaten.m_strWBSDaten;
        EXPECT_EQ(Item(t, 3), f.item3);
        EXPECT_EQ(Item(t, 7), f.item7);
    }
}

// OK, Apply then Cancel, Cancel after a tab switch, and sheets closed without showing the
// stone-shape page: which items of the loaded text change.
TEST(WBSSteinformSeite, SheetFlows)
{
    const std::string alt = Geladen();
    const int steinItems[] = {3, 5, 6, 7, 19, 20};
    auto masse = [](CWBSDlg01& d, const char* m) {
        d.m_pageDaten.SetDlgItemText(1667, m); // 31.5 mm
        d.m_pageDaten.SendeBefehl(1667, EN_KILLFOCUS);
    };

    {
        SCOPED_TRACE("OK without the stone-shape page");
        CWBSDlg01 sheet;
        EXPECT_EQ(Laufe(sheet, alt,
                        [&](CWBSDlg01& d) {
                            masse(d, "5");
                            d.PressButton(IDOK);
                        }),
                  IDOK);
        // the stone shape is stored as the page computes it from the stored lengths, shown or not
        const std::string& t = sheet.m_pageDaten.m_strWBSDaten;
        std::string erwartet = alt;
        CWBSSteinformModell steinform;
        steinform.Lies(alt);
        steinform.Speichere(erwartet);
        for (int n : steinItems)
            EXPECT_EQ(Item(t, n), Item(erwartet, n)) << n;
        EXPECT_EQ(Item(t, 5).substr(0, 10), "40.0@20.0@");
        EXPECT_EQ(StrGetFeld(Item(t, 1), '@', 7), "5.0");
        EXPECT_FALSE(sheet.m_pageSteinform.IstInitialisiert());
    }
    {
        SCOPED_TRACE("Cancel without the stone-shape page");
        CWBSDlg01 sheet;
        EXPECT_EQ(Laufe(sheet, alt,
                        [&](CWBSDlg01& d) {
                            masse(d, "5");
                            d.PressButton(IDCANCEL);
                        }),
                  IDCANCEL);
        EXPECT_EQ(sheet.m_pageDaten.m_strWBSDaten, alt);
        EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "8");
    }
    {
        SCOPED_TRACE("Cancel after a tab switch");
        CWBSDlg01 sheet;
        Laufe(sheet, alt, [&](CWBSDlg01& d) {
            masse(d, "5");
            CWBS1PropPageSt& s = Steinform(d); // leaving Daten rewrites the text ...
            EXPECT_NE(d.m_pageDaten.m_strWBSDaten, alt);
            Tippe(s, 2, "31", "10");
            d.SetActivePage(0);
            d.PressButton(IDCANCEL);
        });
        EXPECT_EQ(sheet.m_pageDaten.m_strWBSDaten, alt); // ... and Cancel takes it back
        EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "8");
    }
    {
        SCOPED_TRACE("OK on the stone-shape page");
        CWBSDlg01 sheet;
        Laufe(sheet, alt, [&](CWBSDlg01& d) {
            CWBS1PropPageSt& s = Steinform(d);
            // what was stored is shown
            EXPECT_EQ(s.Item<QComboBox>(1435)->currentIndex(), 2);
            EXPECT_EQ(s.GetDlgItemText(1440), "25");
            EXPECT_EQ(s.m_grid.GetItemText(2, 1), "40.0");
            EXPECT_EQ(s.m_grid.GetItemText(3, 3), "2.0");
            EXPECT_EQ(s.GetDlgItemText(1546), "50.0");
            Tippe(s, 2, "31", "10");
            d.PressButton(IDOK);
        });
        const std::string& t = sheet.m_pageDaten.m_strWBSDaten;
        EXPECT_EQ(Item(t, 3), "25@2@LT angegeben@");
        EXPECT_EQ(Item(t, 5), "40.0@20.0@31.0@" + std::string(217, '@'));
        EXPECT_EQ(Item(t, 6), "10.0@10.0@10.0@" + std::string(217, '@'));
        EXPECT_EQ(Item(t, 7), "LT angegeben@3@2@66.7@25@2@");
        EXPECT_EQ(Item(t, 19), "4.0@2.0@3.1@" + std::string(217, '@'));
        EXPECT_EQ(Item(t, 20), "ja@nein@ja@" + std::string(217, '@'));
        EXPECT_EQ(Item(t, 14), "100.0"); // the Daten page stored its part too
        EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "0");
    }
    {
        SCOPED_TRACE("Apply, then Cancel");
        CWBSDlg01 sheet;
        Laufe(sheet, alt, [&](CWBSDlg01& d) {
            CWBS1PropPageSt& s = Steinform(d);
            Tippe(s, 2, "31", "10");
            d.PressButton(ID_APPLY_NOW);
            EXPECT_FALSE(d.GetDlgItem(ID_APPLY_NOW)->isEnabled());
            Tippe(s, 3, "50", "10");
            EXPECT_TRUE(d.GetDlgItem(ID_APPLY_NOW)->isEnabled());
            d.SetActivePage(0);
            masse(d, "7");
            d.PressButton(IDCANCEL);
        });
        const std::string& t = sheet.m_pageDaten.m_strWBSDaten;
        EXPECT_EQ(Item(t, 5), "40.0@20.0@31.0@" + std::string(217, '@'));
        EXPECT_EQ(Item(t, 7), "LT angegeben@3@2@66.7@25@2@");
        EXPECT_EQ(StrGetFeld(Item(t, 1), '@', 7), "40.0"); // as applied, not the 7 typed afterwards
        EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "0");
    }
}

// OK while a cell is still being edited: the cell counts with what the editor shows.
TEST(WBSSteinformSeite, OkEndsAnOpenCellEdit)
{
    CWBSDlg01 sheet;
    Laufe(sheet, "", [](CWBSDlg01& d) {
        CWBS1PropPageSt& s = Steinform(d);
        d.show();
        s.m_grid.SetFocusCell(2, 1);
        s.m_grid.OnEditCell(2, 1, CPoint(-1, -1), VK_LBUTTON);
        auto editoren = s.m_grid.viewport()->findChildren<CInPlaceEdit*>();
        ASSERT_EQ(editoren.size(), 1);
        editoren[0]->setText(QStringLiteral("33"));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(StrGetFeld(Item(sheet.m_pageDaten.m_strWBSDaten, 5), '@', 0), "33.0");
}

// The mass sheet keeps only what was applied after its Daten page was left as well.
TEST(WBSSteinformSeite, MassSheetCancelAfterATabSwitch)
{
    CWBSDlg02 sheet;
    if (sheet.GetPageCount() < 2)
        GTEST_SKIP() << "the mass sheet has no second page yet";
    CTestModalLaeufer laeufer;
    laeufer.Antworte([](QDialog& d) {
        auto& sh = dynamic_cast<CWBSDlg02&>(d);
        sh.m_pageDaten.SetDlgItemText(1440, "12");
        sh.m_pageDaten.SendeBefehl(1440, EN_KILLFOCUS);
        sh.SetActivePage(1);
        EXPECT_NE(sh.m_pageDaten.m_strWBSDaten, "2|alt|");
        sh.PressButton(IDCANCEL);
        return CTestModalLaeufer::kWieBeendet;
    });
    sheet.m_pageDaten.m_strWBSDaten = "2|alt|";
    sheet.m_pageDaten.m_strStatus = "1";
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_pageDaten.m_strWBSDaten, "2|alt|");
    EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "1");
}

// With ZELVO_BILDER naming a folder the stone-shape page is saved there as a picture.
TEST(WBSSteinformSeite, Bild)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        GTEST_SKIP();
    CWBSDlg01 sheet;
    Laufe(sheet, Geladen(), [ziel](CWBSDlg01& d) {
        CWBS1PropPageSt& s = Steinform(d);
        const char* steine[][2] = {{"31", "10"}, {"30", "10"}, {"55.5", "12"}, {"18", ""}, {"22", "9.5"}};
        for (int i = 0; i < 5; ++i)
            Tippe(s, i + 2, steine[i][0], steine[i][1]);
        d.show();
        d.grab().save(QString::fromUtf8(ziel) + "/wbs_groesse_steinform.png");
        d.PressButton(IDCANCEL);
    });
}
