// The new-test dialog on the example data folder (both lists), the duplicate dialog and the
// mixture management: every caption fits its control. The pictures go to build/bilder/ for a
// look by eye.
#include "shell/neu/MischungsverwaltungDlg.h"
#include "test_neu_hilfe.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>

using namespace neutest;

namespace
{
// Controls whose text is wider than the control.
std::vector<std::string> ZuBreit(const CDlgFenster& fenster)
{
    std::vector<std::string> a;
    for (const auto& item : fenster.GetDlgItems()) {
        // Controls that no longer exist or are hidden are left out, since their captions are not
        // seen.
        QWidget* w = item.pWidget.data();
        if (!w || w->isHidden())
            continue;
        QString text;
        int nPlatz = w->width();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // The & only marks the shortcut key and takes no width.
            text = b->text().remove('&');
            // Eight pixels are kept free beside the text, and for a radio button the width of its
            // indicator as well: with an indicator of 16, a control 100 wide leaves 76 for the
            // text.
            nPlatz -=
                qobject_cast<QRadioButton*>(w) ? w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) + 8 : 8;
        } else {
            // Lists, edit fields and other controls have no fixed caption to fit.
            continue;
        }
        // Measured line by line, because a caption may contain breaks; a text exactly as wide as
        // its space still fits.
        for (const QString& zeile : text.split('\n'))
            if (w->fontMetrics().horizontalAdvance(zeile) > nPlatz)
                a.push_back(toAnsi(zeile));
    }
    return a;
}

void Speichere(QWidget& w, const char* name)
{
    const QString ordner = QStringLiteral(ZELVO_BIN_DIR "/../bilder");
    QDir().mkpath(ordner);
    // Whether the picture was saved is not checked, so a failure here does not fail the test.
    w.grab().save(ordner + "/" + name);
}

class NeuBilderTest : public NeuViewTest
{
protected:
    void SetUp() override
    {
        NeuViewTest::SetUp();
        ASSERT_TRUE(ErzeugeOrdnerPfad(Pfad("matdef")));
        // The dialog's material list is filled from the data folder; without these definitions the
        // check for a non-empty list would have nothing to find.
        ASSERT_TRUE(KopiereDatei(ZELVO_SOURCE_DIR "/data/matdef/material_def.dat", Pfad("matdef/material_def.dat")));
    }
};
} // namespace

TEST_F(NeuBilderTest, NeuDlgBeideListen)
{
    CVersuch versuch;
    CNeuDlg dlg;
    dlg.m_pVersuch = &versuch;
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_NEU_NUMMER, "2026-014");
    dlg.show();
    EXPECT_GT(dlg.m_listMaterial.GetItemCount(), 0);
    EXPECT_EQ(ZuBreit(dlg), std::vector<std::string>{});
    Speichere(dlg, "neudlg_definiert.png");
    dlg.CheckRadioButton(IDC_NEU_DEFINIERT, IDC_NEU_DB, IDC_NEU_DB);
    // The test calls the handler itself after setting the radio button, so that the captions are
    // measured again with the other list shown.
    dlg.OnAnzeigeWechsel();
    EXPECT_EQ(ZuBreit(dlg), std::vector<std::string>{});
    Speichere(dlg, "neudlg_db.png");
    dlg.hide();
}

TEST_F(NeuBilderTest, DuplizierenUndVerwaltung)
{
    CDublizierenDlg dupl;
    dupl.m_strPrefix = "12-3-";
    ASSERT_TRUE(dupl.Create());
    dupl.show();
    EXPECT_EQ(ZuBreit(dupl), std::vector<std::string>{});
    Speichere(dupl, "duplizieren.png");
    dupl.hide();

    ASSERT_TRUE(ErzeugeOrdner(Pfad("misch")));
    // The rows matter for the picture alone: ZuBreit measures labels and buttons, not the entries
    // of a list.
    ASSERT_TRUE(SchreibeDatei(Pfad("misch/a.qxm"), "BEZEICHNUNG=[Frostschutz 0/32]\r\n"
                                                   "LISTCTRLDATEN=[Frostschutz 0/32|3|15.03.2024|TL SoB-StB]\r\n"));
    ASSERT_TRUE(SchreibeDatei(Pfad("misch/b.qxm"), "LISTCTRLDATEN=[Beton B 25 Sieblinie A/B 16|4|02.05.2025|]\r\n"));
    CMischungsverwaltungDlg verwaltung;
    ASSERT_TRUE(verwaltung.Create());
    verwaltung.show();
    EXPECT_EQ(ZuBreit(verwaltung), std::vector<std::string>{});
    Speichere(verwaltung, "mischungsverwaltung.png");
    verwaltung.hide();
}
