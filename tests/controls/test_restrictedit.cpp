#include "controls/RestrictEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

class CZaehlEdit : public CRestrictEdit
{
public:
    int m_nPiep = 0;

protected:
    void Piep() override { ++m_nPiep; }
};

void Tippe(QWidget* w, const QString& text)
{
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(RestrictEdit, GetippteZeichen)
{
    CZaehlEdit e;
    QTest::keyClicks(&e, "ab-1_Z");
    EXPECT_EQ(e.text(), u"AB-1_Z"_s);
    EXPECT_EQ(e.m_nPiep, 0);
    for (const QString& s : {u"."_s, u"ä"_s, u"|"_s, u" "_s, u"\u2264"_s})
        Tippe(&e, s);
    EXPECT_EQ(e.text(), u"AB-1_Z"_s);
    EXPECT_EQ(e.m_nPiep, 5);
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Home);
    QTest::keyClick(&e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), u"B-1_"_s);
    EXPECT_EQ(e.m_nPiep, 5);
}

// Pasted and dropped text goes through the same filter as typing, so no '|' can get in.
TEST(RestrictEdit, EinfuegenWirdGefiltert)
{
    CZaehlEdit e;
    e.show();
    QGuiApplication::clipboard()->setText(u"12|x.y-ä_z"_s);
    QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e.text(), u"12XY-_Z"_s);
    EXPECT_EQ(e.m_nPiep, 1);
    QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(e.text(), u"12XY-_Z12XY-_Z"_s);

    // the context menu's paste
    e.clear();
    QContextMenuEvent cm(QContextMenuEvent::Mouse, QPoint(2, 2), e.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&e, &cm);
    QMenu* pMenu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            pMenu = m;
    ASSERT_NE(pMenu, nullptr);
    QAction* pPaste = pMenu->findChild<QAction*>(u"edit-paste"_s);
    ASSERT_NE(pPaste, nullptr);
    pPaste->trigger();
    pMenu->close();
    EXPECT_EQ(e.text(), u"12XY-_Z"_s);

    // dropped text
    e.clear();
    QMimeData mime;
    mime.setText(u"a|b"_s);
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&e, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&e, &drop);
    EXPECT_EQ(e.text(), u"AB"_s);

    // a key combination that writes a character goes through the filter as well
    e.clear();
    QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Bar, Qt::ControlModifier | Qt::AltModifier, u"|"_s);
    QApplication::sendEvent(&e, &altGr);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_A, Qt::AltModifier, u"a"_s);
    QApplication::sendEvent(&e, &alt);
    EXPECT_FALSE(e.text().contains(u'|'));
    EXPECT_EQ(e.text(), u"A"_s); // what gets in is a capital

    // the program's own text is not changed
    e.setText(u"123-45-ab/7"_s);
    EXPECT_EQ(e.text(), u"123-45-ab/7"_s);
}

// "Probe A/ü" cannot be stored as typed: the field shows at once what will be stored, and a
// refused character is said beside the field, not only with a beep.
TEST(RestrictEdit, AbgelehntesZeichenWirdSichtbarGesagt)
{
    QWidget fenster;
    auto* e = new CRestrictEdit(&fenster);
    fenster.resize(200, 40);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    e->setFocus();
    QTest::keyClicks(e, u"Probe"_s);
    EXPECT_EQ(e->text(), u"PROBE"_s);
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::keyClicks(e, u" A/"_s);
    Tippe(e, u"ü"_s); // no key of its own in the test's key table
    EXPECT_EQ(e->text(), u"PROBEA"_s);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QString::fromLatin1(CRestrictEdit::HinweisText().c_str()));
    EXPECT_NE(CRestrictEdit::HinweisText().find("Großbuchstaben"), std::string::npos);
    QToolTip::hideText();
}
