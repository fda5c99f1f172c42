/*
 * Runs the modal choice dialog with scripted answers, checking the result and m_nAuswahl for each
 * button, and can save a picture of it.
 */
#include "platform/fenster/ModalLaeufer.h"
#include "testentry/wbs/WBSVerzweigungDlg.h"

#include <QDialog>
#include <cstdlib>
#include <gtest/gtest.h>

TEST(WBSVerzweigung, ButtonsChooseTheKind)
{
    // Button and expected m_nAuswahl: 1439 must give 1 with IDOK, while 0 marks the cancel case
    // and expects IDCANCEL.
    const std::pair<int, int> faelle[] = {{1439, 1}, {1438, 2}, {IDCANCEL, 0}};
    for (const auto& [knopf, auswahl] : faelle) {
        CTestModalLaeufer laeufer;
        // Set before DoModal, which blocks until the dialog is answered.
        laeufer.Antworte(CTestModalLaeufer::Druecke(knopf));
        CWBSVerzweigungDlg dlg;
        const int r = dlg.DoModal();
        EXPECT_EQ(r, auswahl ? IDOK : IDCANCEL) << knopf;
        EXPECT_EQ(dlg.m_nAuswahl, auswahl) << knopf;
        ASSERT_EQ(laeufer.m_aLaeufe.size(), 1u);
    }
}

// With ZELVO_BILDER naming a folder the choice is saved there as a picture.
TEST(WBSVerzweigung, Bild)
{
    const char* ziel = std::getenv("ZELVO_BILDER");
    if (!ziel)
        GTEST_SKIP();
    CTestModalLaeufer laeufer;
    laeufer.Antworte([ziel](QDialog& d) {
        // Shown first so that the grab has a laid-out window.
        d.show();
        d.grab().save(QString::fromUtf8(ziel) + "/wbs_verzweigung.png");
        return IDCANCEL;
    });
    CWBSVerzweigungDlg dlg;
    dlg.DoModal();
}
