// The colour test for organic matter: field 19 for the choices and typed separators, and the
// dialog offscreen.
#include "tests/testentry/NebenpruefungTestHilfe.h"

#include "platform/Ansi.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/ZelvoApp.h"
#include "testentry/bestand/OrganDlg.h"

#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

// Field text goes in through Lies, and Daten rebuilds the whole string from the colour and the
// comparison choice alone. The dialog test reaches the same string through the controls. Its
// checks sit in an answer queued before DoModal, which runs while the dialog is open.
TEST(OrganModell, Daten)
{
    struct SFall {
        const char *feld19, *farbe;
        int nVergleich;
        const char* daten;
    };
    // The second case stores "x" and "y" as items 3 and 4, and both come back as newly built
    // sentences, so stored wording is not reused. Choice 2 reads "dunkler" like choice 1 but
    // leaves the assessment empty.
    const SFall kFaelle[] = {
        {"", "", 0, "|0|Farbe: ; heller als Farbbezugslösung|Frei von organischen Stoffen/nur unbedenkliche Mengen.|1"},
        {"rötlich bis schwarz|1|x|y|1", "rötlich bis schwarz", 1,
         "rötlich bis schwarz|1|Farbe: rötlich bis schwarz; dunkler als Farbbezugslösung|Weitere Beurteilung über "
         "Mörtelverfahren nötig.|1"},
        {"gelb|2", "gelb", 2, "gelb|2|Farbe: gelb; dunkler als Farbbezugslösung||1"},
    };
    for (const SFall& f : kFaelle) {
        SCOPED_TRACE(f.feld19);
        COrganModell m;
        m.Lies(f.feld19);
        EXPECT_EQ(m.m_strFarbe, f.farbe);
        EXPECT_EQ(m.m_nVergleich, f.nVergleich);
        EXPECT_EQ(m.Daten(), f.daten);
    }
    // a typed separator does not shift the items
    COrganModell m;
    // Each of "|", "~" and "$" becomes "#" on output, giving "gelb#braun##", so the field still
    // has five items.
    m.m_strFarbe = "gelb|braun~$";
    m.m_nVergleich = 0;
    EXPECT_EQ(m.Daten(), "gelb#braun##|0|Farbe: gelb#braun##; heller als Farbbezugslösung|Frei von organischen "
                         "Stoffen/nur unbedenkliche Mengen.|1");
}

TEST_F(NebenpruefungDlgTest, OrganAufbauUndOk)
{
    COrganUrsprungSDMDlg dlg;
    laeufer.Antworte([&](QDialog&) {
        EXPECT_EQ(dlg.GetWindowText(), "Stoffe organischen Ursprungs (Fein verteilte Stoffe)");
        auto* pListe = dlg.Item<QComboBox>(1658);
        EXPECT_EQ(pListe->count(), 2);
        EXPECT_EQ(pListe->itemText(1), fromAnsi("rötlich bis schwarz"));
        EXPECT_EQ(dlg.GetDlgItemText(1658), "");
        EXPECT_TRUE(dlg.Item<QRadioButton>(1018)->isChecked());
        EXPECT_EQ(dlg.GetDlgItemText(1006), "Frei von organischen Stoffen/nur unbedenkliche Mengen.");
        dlg.Item<QRadioButton>(1019)->setChecked(true);
        // In Qt, setChecked emits no click, so the command is sent separately before text 1006 is
        // checked.
        dlg.SendeBefehl(1019, BN_CLICKED);
        EXPECT_EQ(dlg.GetDlgItemText(1006), "Weitere Beurteilung über Mörtelverfahren nötig.");
        // No command follows this selection, yet the colour must be in m_strDaten after OK.
        pListe->setCurrentIndex(1);
        kftest::Bild(dlg, "organ");
        return CTestModalLaeufer::Druecke(IDOK)(dlg);
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strDaten, "rötlich bis schwarz|1|Farbe: rötlich bis schwarz; dunkler als "
                              "Farbbezugslösung|Weitere Beurteilung über Mörtelverfahren nötig.|1");
    EXPECT_EQ(laeufer.m_aLaeufe.at(0).nIDD, 606u);
}
