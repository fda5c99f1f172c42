// The message box as the user meets it: "Ja" and "Nein" are chosen with J and N, as the
// German boxes of every desktop offer it.
#include "platform/fenster/UiServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Meldungsbox, JaUndNeinMitJUndN)
{
    struct SFall {
        UINT flags;
        Qt::Key taste;
        int nAntwort;
    };
    for (const SFall& f : {SFall{MB_YESNO, Qt::Key_J, IDYES}, SFall{MB_YESNO, Qt::Key_N, IDNO},
                           SFall{MB_YESNOCANCEL, Qt::Key_J, IDYES}, SFall{MB_YESNOCANCEL, Qt::Key_N, IDNO},
                           SFall{MB_YESNO | MB_DEFBUTTON2, Qt::Key_J, IDYES}}) {
        bool bOffenGeblieben = false;
        QTimer taste;
        taste.setInterval(10);
        QObject::connect(&taste, &QTimer::timeout, [&] {
            auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!pBox)
                return;
            taste.stop();
            QTest::keyClick(pBox, f.taste);
            // a key the box does not know leaves it open: closed here, and the test says so
            QElapsedTimer t;
            t.start();
            while (pBox->isVisible() && t.elapsed() < 1000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            if (pBox->isVisible()) {
                bOffenGeblieben = true;
                pBox->done(0);
            }
        });
        taste.start();
        CQtUiServices ui;
        const int nAntwort = ui.MessageBox(nullptr, "Wirklich?", "zelvo", f.flags | MB_ICONQUESTION);
        EXPECT_FALSE(bOffenGeblieben) << f.flags << " " << f.taste;
        EXPECT_EQ(nAntwort, f.nAntwort) << f.flags << " " << f.taste;
    }
}
