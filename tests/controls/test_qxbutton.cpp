/*
 * Drives CQxButton with sent mouse, focus, hover and palette events and checks its state together
 * with what it paints. The first test binds three buttons to a dialog template and follows clicks,
 * the check state, the passing on of the focus and the disabled look, partly through a
 * CRecorderDC. The second uses a free-standing button and reads single pixels of grabbed pictures.
 * Its palette change acts on the whole application and is taken back at the end.
 */
#include "controls/QxButton.h"
#include "controls/SysFarben.h"
#include "platform/zeichnen/CDCRecorder.h"
#include "platform/fenster/DlgTemplate.h"

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

const SDlgControl kControls[] = {
    {1003, DlgKind::DefPushButton, "Neu", 5, 5, 50, 14},
    {1004, DlgKind::CheckBox, "Filter", 60, 5, 50, 14},
    {1005, DlgKind::Button, "Weiter", 115, 5, 50, 14},
};
const SDlgTemplate kVorlage = {900, "Knöpfe", 170, 30, kControls};

// Sends the enter event straight to the widget, so the hover state does not depend on where the
// real mouse pointer is.
void Betrete(QWidget* w)
{
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(QxButton, KlicksAmDialog)
{
    CDialog dlg(kVorlage);
    CQxButton neu, filter, weiter;
    dlg.BindeControl(1003, &neu);
    dlg.BindeControl(1004, &filter);
    dlg.BindeControl(1005, &weiter);
    int nNeu = 0, nFilter = 0;
    dlg.OnBnClicked(1003, [&] { ++nNeu; });
    dlg.OnBnClicked(1004, [&] { ++nFilter; });
    dlg.Create();
    dlg.show();
    dlg.activateWindow();
    // A widget reports hasFocus() only in the active window, so the focus checks below need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    ASSERT_EQ(dlg.GetDlgItem(1003), &neu);
    EXPECT_EQ(neu.GetWindowText(), "Neu");
    EXPECT_EQ(neu.GetDlgCode(), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(weiter.GetDlgCode(), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);

    QTest::mouseClick(&neu, Qt::LeftButton);
    EXPECT_EQ(nNeu, 1);
    EXPECT_TRUE(neu.hasFocus());
    // a double click gives two presses and two clicks
    QTest::mousePress(&neu, Qt::LeftButton, {}, QPoint(5, 5), 500);
    QTest::mouseRelease(&neu, Qt::LeftButton, {}, QPoint(5, 5));
    // This event stands for the second press. It lies between two releases, and each release
    // completes one click.
    QMouseEvent doppel(QEvent::MouseButtonDblClick, QPointF(5, 5), neu.mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&neu, &doppel);
    QTest::mouseRelease(&neu, Qt::LeftButton, {}, QPoint(5, 5));
    // One single click, then press and release, then double-click event and release: 1 + 1 + 1 =
    // 3.
    EXPECT_EQ(nNeu, 3);

    // a check box toggles on each click and draws pressed while checked
    EXPECT_TRUE(filter.m_bIsCheckBox);
    QTest::mouseClick(&filter, Qt::LeftButton, {}, QPoint(5, 5), 500);
    EXPECT_EQ(filter.GetCheck(), 1);
    EXPECT_EQ(nFilter, 1);
    CRecorderDC dc;
    filter.DrawItem(dc);
    EXPECT_TRUE(filter.m_bIsPressed);
    auto kanten = dc.Rec().Finde("FillSolidRect");
    ASSERT_EQ(kanten.size(), 4u);
    EXPECT_EQ(kanten[0]->farbe, GetSysColor(COLOR_BTNSHADOW)); // sunken: shadow at the top left
    QTest::mouseClick(&filter, Qt::LeftButton, {}, QPoint(5, 5), 500);
    EXPECT_EQ(filter.GetCheck(), 0);
    filter.SetCheckState(BST_INDETERMINATE);
    // The button knows two states only, so an indeterminate check reads back as 1.
    EXPECT_EQ(filter.GetCheck(), 1);
    neu.SetCheck(1);
    EXPECT_EQ(neu.GetCheck(), 0); // no check box

    // disabling passes the focus on and embosses the caption
    neu.setFocus();
    // Without the focus on the button first, disabling it would have nothing to pass on.
    ASSERT_TRUE(neu.hasFocus());
    neu.setEnabled(false);
    EXPECT_FALSE(neu.hasFocus());
    EXPECT_TRUE(filter.hasFocus() || weiter.hasFocus());
    dc.Rec().Leeren();
    neu.DrawItem(dc);
    auto texte = dc.Rec().Finde("DrawText");
    // The caption is drawn twice: a light copy one pixel to the right and down, then the dark one
    // over it.
    ASSERT_EQ(texte.size(), 2u);
    EXPECT_EQ(texte[0]->farbe, GetSysColor(COLOR_3DHILIGHT));
    EXPECT_EQ(texte[1]->farbe, GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(texte[0]->rect.left, texte[1]->rect.left + 1);
    EXPECT_EQ(texte[0]->rect.top, texte[1]->rect.top + 1);
}

TEST(QxButton, FlachUndErhabenBeimUeberfahren)
{
    QWidget w;
    CQxButton b(&w);
    b.setText("Suchen");
    b.resize(80, 24);
    w.show();
    const COLORREF flaeche = GetSysColor(COLOR_BTNFACE);
    QImage bild = b.grab().toImage();
    // The button is 80 x 24, so (0, 0) and (79, 23) are its outer corners. Both in the face colour
    // means that no frame is drawn.
    EXPECT_EQ(AusQColor(bild.pixelColor(0, 0)), flaeche);
    EXPECT_EQ(AusQColor(bild.pixelColor(79, 23)), flaeche);

    Betrete(&b);
    EXPECT_TRUE(b.m_bMouseOnButton);
    bild = b.grab().toImage();
    EXPECT_EQ(AusQColor(bild.pixelColor(0, 0)), GetSysColor(COLOR_BTNHILIGHT));
    // Light at the top left and shadow at the bottom right make the raised frame.
    EXPECT_EQ(AusQColor(bild.pixelColor(79, 23)), GetSysColor(COLOR_BTNSHADOW));

    QEvent verlassen(QEvent::Leave);
    QApplication::sendEvent(&b, &verlassen);
    EXPECT_FALSE(b.m_bMouseOnButton);
    Betrete(&b);
    QEvent aktivierung(QEvent::ActivationChange); // another application became active
    QApplication::sendEvent(&b, &aktivierung);
    EXPECT_FALSE(b.m_bMouseOnButton);

    b.SetTooltipText("Material suchen");
    EXPECT_EQ(b.toolTip().toStdString(), "Material suchen");
    b.SetTooltipText(nullptr);
    // A null text leaves the stored tooltip as it was, while FALSE as the second argument below
    // empties the tooltip shown.
    EXPECT_EQ(b.m_strTooltip, "Material suchen");
    b.SetTooltipText("aus", FALSE);
    EXPECT_TRUE(b.toolTip().isEmpty());

    // a system colour change repaints in the new colours
    const QPalette alt = QApplication::palette();
    QPalette neu = alt;
    neu.setColor(QPalette::Window, QColor(10, 20, 30));
    QApplication::setPalette(neu);
    // Lets the events of the palette change reach the button before its colours are read.
    QApplication::processEvents();
    EXPECT_EQ(b.m_crColors[CQxButton::BTNST_COLOR_BK_OUT], RGB(10, 20, 30));
    EXPECT_EQ(AusQColor(b.grab().toImage().pixelColor(40, 1)), RGB(10, 20, 30));
    QApplication::setPalette(alt);
    QApplication::processEvents();
}
