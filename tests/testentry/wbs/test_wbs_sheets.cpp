// The mass distribution sheet run through the scripted modal runner: stones typed into the
// visible rows, the grading chosen, and what OK, Apply and Cancel leave in field 26.
#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/wbs/WBSDlg.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{
// Types the masses into the first rows and chooses the grading, as a user would.
void Tippe(CWBS2PropPage1& seite, std::initializer_list<const char*> massen, const char* klasse)
{
    // The edits of the visible rows have consecutive IDs from 1440, so the stone at index i goes
    // to 1440 + i. Rows beyond the given masses keep what they show.
    int i = 0;
    for (const char* m : massen) {
        seite.SetDlgItemText(1440 + i, m);
        // The text is set from code, so the loss of focus has to be reported by hand. It is the
        // step after which the page shows the number in its stored form, "1" as "1.00".
        seite.SendeBefehl(1440 + i, EN_KILLFOCUS);
        ++i;
    }
    auto* pKat = seite.Item<QComboBox>(1435);
    CbSetCurSel(pKat, CbFindStringExact(pKat, klasse));
    // As with the edits, the new selection is reported explicitly, so that the page handles the
    // grading as if it had been picked from the list.
    seite.SendeBefehl(1435, CBN_SELCHANGE);
}
} // namespace

TEST(WBSMassenSheet, OkStoresTheTypedStones)
{
    CTestModalLaeufer laeufer;
    // The answer has to be registered before DoModal, which runs it on the open sheet. With
    // kWieBeendet DoModal returns whatever the pressed button ended the sheet with, here IDOK.
    laeufer.Antworte([](QDialog& d) {
        auto& sheet = dynamic_cast<CWBSDlg02&>(d);
        Tippe(sheet.m_pageDaten, {"1", "5", "30", "30", "80"}, "LMA 10/60");
        EXPECT_EQ(sheet.m_pageDaten.GetDlgItemText(1440), "1.00");
        sheet.PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    // An empty text stands for a record without stored masses, so all that is read from it after
    // OK was written by the sheet.
    sheet.m_pageDaten.m_strWBSDaten = "";
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string& d = sheet.m_pageDaten.m_strWBSDaten;
    EXPECT_EQ(StrGetFeld(d, '|', 0), "2");
    EXPECT_EQ(StrGetFeld(d, '|', 2), "LMA 10/60");
    // rfind with position 0 matches only at the start of the text. Just the five typed stones are
    // compared, not the items of the rows left empty.
    EXPECT_EQ(StrGetFeld(d, '|', 1).rfind("1.00@5.00@30.00@30.00@80.00@", 0), 0u);
    EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "9");
}

// Runs the same input with and without Apply. Cancel has to go back to the last applied state,
// which is the loaded text if nothing was applied.
TEST(WBSMassenSheet, CancelKeepsOnlyWhatWasApplied)
{
    struct {
        bool bUebernehmen;
        const char* erwartet;
    } faelle[] = {{false, "2|alt|"}, {true, "2|"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.bUebernehmen);
        CTestModalLaeufer laeufer;
        bool bUeb = f.bUebernehmen;
        laeufer.Antworte([bUeb](QDialog& d) {
            auto& sheet = dynamic_cast<CWBSDlg02&>(d);
            Tippe(sheet.m_pageDaten, {"10", "20"}, "LMA 5/40");
            if (bUeb)
                sheet.PressButton(ID_APPLY_NOW);
            Tippe(sheet.m_pageDaten, {"99"}, "LMA 10/60");
            sheet.PressButton(IDCANCEL);
            return CTestModalLaeufer::kWieBeendet;
        });
        CWBSDlg02 sheet;
        sheet.m_pageDaten.m_strWBSDaten = "2|alt|";
        sheet.m_pageDaten.m_strStatus = "0";
        // Cancel is the result even after Apply, so a caller can't tell from it that the text is
        // unchanged.
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        const std::string& d = sheet.m_pageDaten.m_strWBSDaten;
        if (!bUeb) {
            // The whole text is compared here: "alt" is no list of masses and would not survive if
            // the sheet wrote its own data back.
            EXPECT_EQ(d, "2|alt|");
        } else {
            EXPECT_EQ(StrGetFeld(d, '|', 2), "LMA 5/40");
            EXPECT_EQ(StrGetFeld(d, '|', 1).rfind("10.00@20.00@", 0), 0u);
        }
    }
}

// With ZELVO_BILDER naming a folder the Daten page is saved there as a picture.
TEST(WBSMassenSheet, Bild)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        GTEST_SKIP();
    CTestModalLaeufer laeufer;
    laeufer.Antworte([ziel](QDialog& d) {
        auto& sheet = dynamic_cast<CWBSDlg02&>(d);
        Tippe(sheet.m_pageDaten, {"1", "5", "30", "30", "80"}, "LMA 10/60");
        d.show();
        d.grab().save(QString::fromUtf8(ziel) + "/wbs_masse_daten.png");
        // No button is pressed, so the answer itself supplies the result instead of kWieBeendet.
        return IDCANCEL;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    sheet.DoModal();
}

TEST(WBSGroessenSheet, TypedMassesAreEvaluatedAndStoredOnOk)
{
    // Unlike in the picture test, the variable is optional here: without it only the picture is
    // left out and the checks still run.
    const char* ziel = std::getenv("ZELVO_BILDER");
    CTestModalLaeufer laeufer;
    laeufer.Antworte([ziel](QDialog& d) {
        auto& seite = dynamic_cast<CWBSDlg01&>(d).m_pageDaten;
        auto* pKat = seite.Item<QComboBox>(1435);
        CbSetCurSel(pKat, CbFindStringExact(pKat, "CP 45/125"));
        seite.SendeBefehl(1435, CBN_SELCHANGE);
        // The last digit of the ID is the position in the '@' list of field part 1, so these are
        // positions 3 to 6.
        const std::pair<int, const char*> massen[] = {{1663, "10"}, {1664, "20"}, {1665, "30"}, {1666, "40"}};
        for (const auto& [nID, m] : massen) {
            seite.SetDlgItemText(nID, m);
            seite.SendeBefehl(nID, EN_KILLFOCUS);
        }
        // shown as the model computes them
        EXPECT_EQ(seite.GetDlgItemText(1520), seite.m_modell.m_strGesamtmasse);
        // Without this the comparison before it would also hold if both texts were empty.
        EXPECT_FALSE(seite.m_modell.m_strGesamtmasse.empty());
        // Index 3 is the position of 1663, the first mass typed.
        EXPECT_EQ(seite.GetDlgItemText(1510), seite.m_modell.m_astrDurchgang[3]);
        if (ziel) {
            d.show();
            d.grab().save(QString::fromUtf8(ziel) + "/wbs_groesse_daten.png");
        }
        dynamic_cast<CWBSDlg01&>(d).PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg01 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-2";
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string& d = sheet.m_pageDaten.m_strWBSDaten;
    EXPECT_EQ(StrGetFeld(d, '|', 0), "1");
    EXPECT_EQ(StrGetFeld(d, '|', 2), "CP 45/125");
    // Compared with the model's own status, so the test does not fix which verdict these masses
    // lead to.
    EXPECT_EQ(sheet.m_pageDaten.m_strStatus, sheet.m_pageDaten.m_modell.m_strStatus);
}

// Opening a stored record, paging and the normalised numbers the page shows are no change:
// "Übernehmen" comes on only with what the user types or chooses.
TEST(WBSSheets, ApplyOnlyAfterAChangeByTheUser)
{
    {
        CTestModalLaeufer laeufer;
        laeufer.Antworte([](QDialog& d) {
            auto& sheet = dynamic_cast<CWBSDlg01&>(d);
            QPushButton* pUeb = sheet.GetDlgItem(ID_APPLY_NOW);
            EXPECT_FALSE(pUeb->isEnabled());
            // Stored as "10" and shown as "10.0": the page has rewritten the edit, and the button
            // must still be off.
            EXPECT_EQ(sheet.m_pageDaten.GetDlgItemText(1663), "10.0");
            // The text alone is enough to switch the button on, no EN_KILLFOCUS is sent.
            sheet.m_pageDaten.SetDlgItemText(1664, "5");
            EXPECT_TRUE(pUeb->isEnabled());
            return IDCANCEL;
        });
        CWBSDlg01 sheet;
        // Three empty items put the 10 at position 3, edit 1663, and the 20 at position 4, edit
        // 1664.
        sheet.m_pageDaten.m_strWBSDaten = "1|@@@10@20@@@@@@@|CP 45/125|";
        sheet.DoModal();
    }
    {
        CTestModalLaeufer laeufer;
        laeufer.Antworte([](QDialog& d) {
            auto& sheet = dynamic_cast<CWBSDlg02&>(d);
            QPushButton* pUeb = sheet.GetDlgItem(ID_APPLY_NOW);
            EXPECT_FALSE(pUeb->isEnabled());
            // The stored text leaves this value empty. The page fills in 0.00 itself, which must
            // not count as a change.
            EXPECT_EQ(sheet.m_pageDaten.GetDlgItemText(1437), "0.00");
            sheet.m_pageDaten.SendeBefehl(1481, BN_CLICKED); // "runter"
            EXPECT_EQ(sheet.m_pageDaten.GetDlgItemText(1460), "21");
            // The first row now shows stone 21, the only one of 3.00. The edits are reused for
            // each page of stones, so paging rewrites them without any input by the user.
            EXPECT_EQ(sheet.m_pageDaten.GetDlgItemText(1440), "3.00");
            sheet.m_pageDaten.SendeBefehl(1480, BN_CLICKED); // "rauf"
            EXPECT_FALSE(pUeb->isEnabled());
            sheet.m_pageDaten.SetDlgItemText(1441, "7");
            EXPECT_TRUE(pUeb->isEnabled());
            return IDCANCEL;
        });
        std::string masse;
        // Twenty stones of 1.00 and one of 3.00: one more than a page holds, and told apart from
        // the others by its mass.
        for (int i = 0; i < 21; ++i)
            masse += std::to_string(i < 20 ? 1 : 3) + ".00@";
        CWBSDlg02 sheet;
        sheet.m_pageDaten.m_strWBSDaten = "2|" + masse + "|LMA 5/40|0||";
        sheet.DoModal();
    }
}

// A stored stone mass that is no number (a record editor's "1e400") is marked in its row with the
// reason, stays as stored and judges nothing; once corrected the sheet judges again.
TEST(WBSMassenSheet, DamagedStoredMassIsMarkedAndJudgesNothing)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte([](QDialog& d) {
        auto& seite = dynamic_cast<CWBSDlg02&>(d).m_pageDaten;
        QWidget* w = seite.GetDlgItem(1441);
        EXPECT_EQ(seite.GetDlgItemText(1441), "1e400");
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(w->toolTip(), fromAnsi(MangelText(MANGEL_KEINE_ZAHL)));
        // The intact neighbour has no reason attached, so the mark belongs to the one edit.
        EXPECT_EQ(seite.GetDlgItem(1440)->toolTip(), QString());
        // The damaged mass is left uncorrected, and OK still closes the sheet and stores.
        dynamic_cast<CWBSDlg02&>(d).PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    sheet.m_pageDaten.m_strWBSDaten = "2|5.00@1e400@30.00@|LMA 10/60|1|0.00|||||||||||||9|";
    // Starts from a status other than "0", so the "0" expected at the end has to come from the
    // sheet.
    sheet.m_pageDaten.m_strStatus = "9";
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string& d = sheet.m_pageDaten.m_strWBSDaten;
    EXPECT_EQ(StrGetFeld(d, '|', 1).rfind("5.00@1e400@30.00@", 0), 0u);
    EXPECT_EQ(StrGetFeld(d, '|', 18), ". . . . . . ");
    EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "0");
}

// A stored length or thickness that is no number or negative is marked in its row with the reason,
// stays as stored (a damaged text) and judges nothing: it was read as 0, a well shaped stone.
TEST(WBSMassenSheet, DamagedStoredSizeIsMarkedAndJudgesNothing)
{
    CTestModalLaeufer laeufer;
    laeufer.Antworte([](QDialog& d) {
        auto& seite = dynamic_cast<CWBSDlg02&>(d).m_pageDaten;
        EXPECT_EQ(seite.GetDlgItemText(1551), "abc");
        EXPECT_EQ(seite.GetDlgItem(1551)->palette().color(QPalette::Base), QColor(255, 0, 0));
        EXPECT_EQ(seite.GetDlgItem(1551)->toolTip(), fromAnsi(MangelText(MANGEL_KEINE_ZAHL)));
        // Row three of the thicknesses, which start at 1570 as the lengths do at 1550. A negative
        // number gets a reason of its own, different from that of a text that is no number.
        EXPECT_EQ(seite.GetDlgItem(1572)->toolTip(), fromAnsi(MangelText(MANGEL_WERT_NEGATIV)));
        EXPECT_EQ(seite.GetDlgItem(1550)->toolTip(), QString());
        // The mass in the same row as the damaged length stays unmarked.
        EXPECT_EQ(seite.GetDlgItem(1441)->toolTip(), QString());
        dynamic_cast<CWBSDlg02&>(d).PressButton(IDOK);
        return CTestModalLaeufer::kWieBeendet;
    });
    CWBSDlg02 sheet;
    sheet.m_pageDaten.m_strPruefnummer = "P-1";
    sheet.m_pageDaten.m_strWBSDaten = "2|5.00@10.00@30.00@|LMA 10/60|1|0.00|40@abc@50@|10@10@-1@|||||||||||||9|";
    sheet.m_pageDaten.m_strStatus = "9";
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string& d = sheet.m_pageDaten.m_strWBSDaten;
    // Valid numbers are normalised, 40 to 40.0, while "abc" is kept letter for letter.
    EXPECT_EQ(StrGetFeld(d, '|', 5).rfind("40.0@abc@50.0@", 0), 0u);
    // -1 is a number and so becomes -1.0, but it keeps its sign and still prevents a verdict.
    EXPECT_EQ(StrGetFeld(d, '|', 6).rfind("10.0@10.0@-1.0@", 0), 0u);
    EXPECT_EQ(StrGetFeld(d, '|', 18), ". . . . . . ");
    EXPECT_EQ(sheet.m_pageDaten.m_strStatus, "0");
}
