#include "controls/RecentComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace
{

// Answers the next list editor once it shows: the function gets the editor, true accepts.
void BeantworteEditor(std::function<bool(CEditRecentListDlg*)> f, int nVersuche = 200)
{
    QTimer::singleShot(5, [f, nVersuche] {
        auto* d = qobject_cast<CEditRecentListDlg*>(QApplication::activeModalWidget());
        if (!d) {
            if (nVersuche > 0)
                BeantworteEditor(f, nVersuche - 1);
            else
                ADD_FAILURE() << "no list editor";
            return;
        }
        if (f(d))
            d->accept();
        else
            d->reject();
    });
}

} // namespace

TEST(RecentComboBox, ListeLesenUndFuellen)
{
    CRecentComboBox c;
    c.SetRecentList("y|x|z||w");
    EXPECT_EQ(c.count(), 3);
    c.setEditText(u"  x "_s);
    EXPECT_EQ(GetRecentList(&c), "x|y|z");
    std::string viele;
    for (int i = 0; i < 20; ++i)
        viele += "e" + std::to_string(i) + "|";
    c.SetRecentList(viele);
    c.setEditText(u"neu"_s);
    const std::string liste = GetRecentList(&c);
    EXPECT_EQ(liste.substr(0, 7), "neu|e0|");
    EXPECT_EQ(liste.substr(liste.size() - 4), "|e14");
    c.SetRecentList("");
    c.setEditText(u""_s);
    EXPECT_EQ(GetRecentList(&c), "");
}

TEST(RecentComboBox, EditorMitStrgE)
{
    CRecentComboBox c;
    c.SetListName("pruefer", "Vorgabe 1|Vorgabe 2");
    EXPECT_EQ(c.m_strListKey, "COMBO_pruefer");
    c.show();
    // an empty combo offers the default list
    BeantworteEditor([](CEditRecentListDlg* d) {
        EXPECT_EQ(d->m_pEdit->toPlainText(), u"Vorgabe 1\nVorgabe 2\n"_s);
        d->m_pEdit->setPlainText(u"Müller \n\n  \nMeier\nSchulze  \n"_s);
        return true;
    });
    QTest::keyClick(static_cast<QWidget*>(c.lineEdit()), Qt::Key_E, Qt::ControlModifier);
    QTest::qWait(50);
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.itemText(0), u"Müller"_s);
    EXPECT_EQ(c.itemText(1), u"Meier"_s);
    EXPECT_EQ(c.itemText(2), u"Schulze"_s);

    // the user's text stays after editing, also when the list no longer holds it
    c.setEditText(u"Mei"_s);
    BeantworteEditor([](CEditRecentListDlg* d) {
        EXPECT_EQ(d->m_pEdit->toPlainText(), u"Mei\nMüller\nMeier\nSchulze\n"_s);
        d->m_pEdit->setPlainText(u"Meier\nSchulze"_s);
        return true;
    });
    c.EditList();
    EXPECT_EQ(c.currentText(), u"Mei"_s);
    EXPECT_EQ(c.count(), 2);
    c.setCurrentIndex(1);
    BeantworteEditor([](CEditRecentListDlg* d) { return true; });
    c.EditList();
    EXPECT_EQ(c.currentText(), u"Schulze"_s);
    EXPECT_EQ(c.currentIndex(), 0); // the current text comes first

    // Abbrechen changes nothing
    BeantworteEditor([](CEditRecentListDlg* d) {
        d->m_pEdit->setPlainText(u""_s);
        return false;
    });
    c.EditList();
    EXPECT_EQ(c.count(), 2);

    // an emptied list leaves no entries, the text stays
    BeantworteEditor([](CEditRecentListDlg* d) {
        d->m_pEdit->setPlainText(u"\n \n"_s);
        return true;
    });
    c.EditList();
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.currentText(), u"Schulze"_s);
}

// A text too long for the combo shows its start while the combo has no focus, also disabled
// (it showed "ntnahmeort", its start scrolled out); typing keeps the cursor where it is.
TEST(RecentComboBox, ZeigtDenAnfangSeinesTextes)
{
    QWidget fenster;
    auto* pFokus = new QLineEdit(&fenster);
    auto* c = new CRecentComboBox(&fenster);
    c->setGeometry(0, 30, 60, 24);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    pFokus->setFocus();
    const auto amAnfang = [c] {
        return c->lineEdit()->cursorPosition() == 0 && c->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8;
    };
    for (const bool bAktiv : {true, false}) {
        SCOPED_TRACE(bAktiv);
        c->setEnabled(true);
        c->SetWindowText("Entnahmeort Siloauslauf Nord");
        c->setEnabled(bAktiv);
        EXPECT_TRUE(amAnfang());
        c->SetRecentList("Entnahmeort am Brecher 2|Schicht");
        c->setCurrentIndex(0);
        EXPECT_TRUE(amAnfang());
    }
    // a combo disabled after the cursor went to the end
    c->setEnabled(true);
    c->lineEdit()->setCursorPosition(20);
    c->setEnabled(false);
    EXPECT_TRUE(amAnfang());

    // typing: the cursor behind what was typed
    c->setEnabled(true);
    c->setFocus();
    c->SetWindowText("");
    QTest::keyClicks(c->lineEdit(), "Entnahmeort");
    EXPECT_EQ(c->lineEdit()->cursorPosition(), 11);
}
