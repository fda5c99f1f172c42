// The dialogs of archive, dearchive and import: rows and keys, tick propagation through the
// timer, OK, the logs with their footnote. With ZELVO_BILDER set to a folder, each dialog is
// also saved there as a picture.
#include "controls/ListCtrl.h"
#include "platform/Ansi.h"
#include "shell/archiv/ArchivDlg.h"
#include "shell/archiv/ImportStatistikDlg.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Without the variable the dialog is never shown here, so a normal run opens no window for the
// picture. With it, the events are processed between show and grab so that the layout and painting
// are done before the widget is copied.
void Bild(QWidget& w, const char* name)
{
    if (const char* ordner = std::getenv("ZELVO_BILDER")) {
        w.show();
        QCoreApplication::processEvents();
        w.grab().save(QString::fromLocal8Bit(ordner) + "/" + name + ".png");
    }
}

// One entry per row in list order, so a whole tick pattern, year rows included, compares in a
// single expectation.
std::vector<bool> Haken(const CListCtrl& l)
{
    std::vector<bool> a;
    for (int i = 0; i < l.GetItemCount(); ++i)
        a.push_back(l.GetCheck(i));
    return a;
}

// Ticks a row as a click would, then lets the timer run.
void Tick(CZeitraumAuswahlDlg& dlg, int nZeile, bool bHaken)
{
    // SetCheck only starts the timer; the ticks of the related rows follow when it fires. Reading
    // them before the wait ends would see just the one row changed.
    dlg.m_list.SetCheck(nZeile, bHaken);
    EXPECT_TRUE(dlg.IstTimerAktiv());
    EXPECT_TRUE(mvtest::WarteBis([&] { return !dlg.IstTimerAktiv(); }));
}
} // namespace

TEST(ArchivDlg, ZeilenHakenUndOK)
{
    CArchivierenDlg dlg;
    dlg.m_strOrdner = "/daten/Qualität/archiv";
    // Each entry is period|count: four digits make a year row, six a month row. The year carries
    // the sum of its months, here 1 + 3 = 4 for 2023.
    dlg.m_aZeitraeume = {"2023|4", "202311|1", "202312|3", "2024|2", "202401|2"};
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Archivieren");
    EXPECT_EQ(dlg.GetDlgItemText(CArchivierenDlg::IDC_ORDNER), "/daten/Qualität/archiv");
    EXPECT_TRUE(dlg.Item<QLineEdit>(CArchivierenDlg::IDC_ORDNER)->isReadOnly());
    CListCtrl& l = dlg.m_list;
    ASSERT_EQ(l.GetItemCount(), 5);
    EXPECT_EQ(l.GetColumnText(0), "       Jahr bzw. Monat/Jahr");
    EXPECT_EQ(l.GetColumnText(1), "Anz. Prüfnummern");
    // The third column has no width: it carries the period key of the row, out of the user's
    // sight.
    EXPECT_EQ(l.GetColumnWidth(2), 0);
    EXPECT_EQ(l.GetItemText(0, 0), "  2023");
    EXPECT_EQ(l.GetItemText(1, 0), "     11/2023");
    EXPECT_EQ(l.GetItemText(2, 1), "3");
    EXPECT_EQ(l.GetItemText(4, 2), "202401");
    EXPECT_EQ(Haken(l), std::vector<bool>(5, false));
    EXPECT_FALSE(dlg.IstTimerAktiv());

    // Ticking a year ticks its months: row 0 brings rows 1 and 2 along, while 2024 stays as it is.
    Tick(dlg, 0, true);
    EXPECT_EQ(Haken(l), (std::vector<bool>{true, true, true, false, false}));
    // A year stays ticked only while all its months are: without 12/2023 the year row loses its
    // tick, but 11/2023 keeps its own.
    Tick(dlg, 2, false);
    EXPECT_EQ(Haken(l), (std::vector<bool>{false, true, false, false, false}));
    // The other direction: 01/2024 is the only month of its year, so ticking it ticks row 3 too.
    Tick(dlg, 4, true);
    EXPECT_EQ(Haken(l), (std::vector<bool>{false, true, false, true, true}));
    Bild(dlg, "archivieren");

    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.result(), IDOK);
    // OK replaces the offered periods with the ticked months, without counts. Row 3 is ticked as
    // well, yet the year 2024 is not in the result.
    EXPECT_EQ(dlg.m_aZeitraeume, (std::vector<std::string>{"202311", "202401"}));
}

TEST(ArchivDlg, DearchivierenGruppiertNachJahr)
{
    CDearchivierenDlg dlg;
    dlg.m_strOrdner = "/daten/archiv";
    // Only months go in here; the dialog adds a row ahead of each year's months, so three entries
    // give five rows.
    dlg.m_aZeitraeume = {"202311", "202312", "202401"};
    ASSERT_TRUE(dlg.Create());
    CListCtrl& l = dlg.m_list;
    ASSERT_EQ(l.GetItemCount(), 5);
    EXPECT_EQ(l.GetColumnText(0), "       Jahr bzw. Monat/Jahr");
    EXPECT_EQ(l.GetItemText(0, 0), "  2023");
    EXPECT_EQ(l.GetItemText(1, 0), "     11/2023");
    // With no count column the key sits in column 1, which is the last column here as in the
    // archive dialog.
    EXPECT_EQ(l.GetItemText(3, 1), "2024");
    EXPECT_EQ(l.GetItemText(4, 1), "202401");
    EXPECT_EQ(dlg.GetDlgItemText(CDearchivierenDlg::IDC_ORDNER), "/daten/archiv");
    Tick(dlg, 3, true);
    Bild(dlg, "dearchivieren");
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg.m_aZeitraeume, (std::vector<std::string>{"202401"}));
}

TEST(ArchivDlg, ProtokolleInCourierMitFussnote)
{
    for (bool bHinweis : {false, true}) {
        CArchivierungsProtokollDlg dlg;
        dlg.m_strProtokoll = " Monat/Jahr | archiviert?\r\n------------+---\r\n 03/2024    | ja\r\n";
        dlg.m_bHinweis = bHinweis;
        ASSERT_TRUE(dlg.Create());
        // A child of a window that is not shown never counts as visible, so the footnote check
        // below needs the dialog on screen.
        dlg.show();
        auto* pEdit = dlg.Item<QPlainTextEdit>(CArchivierungsProtokollDlg::IDC_PROTOKOLL);
        ASSERT_TRUE(pEdit);
        EXPECT_TRUE(pEdit->isReadOnly());
        // QFontInfo tells of the font really in use, which may differ from the one asked for.
        EXPECT_TRUE(QFontInfo(pEdit->font()).fixedPitch());
        // The text must come back with its \r\n line ends, although the edit control keeps lines
        // in its own form.
        EXPECT_EQ(dlg.GetDlgItemText(CArchivierungsProtokollDlg::IDC_PROTOKOLL), dlg.m_strProtokoll);
        auto* pHinweis = dlg.Item<QLabel>(CArchivierungsProtokollDlg::IDC_HINWEIS);
        ASSERT_TRUE(pHinweis);
        EXPECT_EQ(pHinweis->isVisible(), bHinweis);
        // The footnote label exists and has its text in both passes; m_bHinweis decides only
        // whether it is seen.
        EXPECT_EQ(toAnsi(pHinweis->text()).substr(0, 2), "1)");
    }
    CDearchivierungsProtokollDlg dlg;
    dlg.m_strProtokoll = "x\r\n";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Dearchivierungsprotokoll");
    EXPECT_TRUE(QFontInfo(dlg.GetDlgItem(CDearchivierungsProtokollDlg::IDC_PROTOKOLL)->font()).fixedPitch());
}

TEST(ArchivDlg, ImportStatistik)
{
    CImportStatistikDlg dlg;
    dlg.m_nImportiert = 3;
    dlg.m_nNichtImportiert = 12345;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Import durchgeführt");
    EXPECT_EQ(dlg.GetDlgItemText(CImportStatistikDlg::IDC_IMPORTIERT), "3");
    EXPECT_EQ(dlg.GetDlgItemText(CImportStatistikDlg::IDC_NICHT_IMPORTIERT), "12345");
    std::vector<std::string> texte;
    // The captions are looked up by text among all labels, so their order and ids do not matter.
    for (const QLabel* l : dlg.findChildren<QLabel*>())
        texte.push_back(toAnsi(l->text()));
    for (const char* t : {"Anzahl der importierten Datensätze:", "Anzahl der nicht importierten Datensätze:"})
        EXPECT_NE(std::find(texte.begin(), texte.end(), t), texte.end()) << t;
    Bild(dlg, "importstatistik");
}

TEST(ArchivDlg, ListeMitHakenMeldetNurAenderungen)
{
    CListCtrl l;
    l.InsertColumn(0, "A");
    l.InsertItem(0, "ohne Haken");
    EXPECT_FALSE(l.SetCheck(0, true)); // no check boxes yet
    l.SetCheckboxes(true);
    l.InsertItem(1, "neu");
    std::vector<int> gemeldet;
    // Connected after both rows are in, so the list holds only reports from the calls below.
    QObject::connect(&l, &CListCtrl::ZeileGeaendert, [&](int n) { gemeldet.push_back(n); });
    // The tick refused above was not kept for later: row 0 starts unticked once the boxes are
    // there.
    EXPECT_FALSE(l.GetCheck(0));
    EXPECT_FALSE(l.GetCheck(1));
    EXPECT_TRUE(l.SetCheck(1, true));
    EXPECT_TRUE(l.SetCheck(1, true)); // the same state again: no report
    EXPECT_TRUE(l.GetCheck(1));
    EXPECT_EQ(gemeldet, (std::vector<int>{1}));
    l.SetFocusItem(0); // the current row changes
    // The same signal also reports a change of the current row, so a receiver cannot take each
    // report for a tick.
    EXPECT_EQ(gemeldet.back(), 0);
    // Rows outside the list are refused or read as unticked; only rows 0 and 1 exist.
    EXPECT_FALSE(l.SetCheck(5, true));
    EXPECT_FALSE(l.GetCheck(-1));
}
