#pragma once
// Checks the mark of a damaged or contradicting value in a dialog's field: the red status
// colour and the reason as tooltip exactly when nMangel names one.
#include "platform/Ansi.h"
#include "records/QxDialog.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <QBrush>
#include <gtest/gtest.h>

namespace kftest
{
inline void PruefeMarke(CqxDialog& dlg, int nID, int nMangel)
{
    const QBrush* b = dlg.OnCtlColor(UINT(nID));
    EXPECT_EQ(b && b->color() == QColor(255, 0, 0), nMangel != 0) << "Feld " << nID;
    QWidget* w = dlg.GetDlgItem(nID);
    ASSERT_TRUE(w) << "Feld " << nID;
    EXPECT_EQ(w->toolTip(), nMangel ? fromAnsi(MangelText(nMangel)) : QString()) << "Feld " << nID;
}
} // namespace kftest
