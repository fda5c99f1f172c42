#include "controls/ListCtrl.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

TEST(ListCtrl, ZeilenSpaltenDatenUndSortieren)
{
    CListCtrl l;
    EXPECT_EQ(l.InsertColumn(0, "Name", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(l.InsertColumn(1, "Wert", LVCFMT_RIGHT, 40), 1);
    EXPECT_EQ(l.InsertColumn(1, "Mitte"), 1); // between: the texts move on
    int werte[] = {3, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l.InsertItem(99, "Zeile " + std::to_string(i)), i);
        l.SetItemText(i, 2, std::to_string(werte[i]));
        l.SetItemData(i, &werte[i]);
    }
    EXPECT_EQ(l.GetColumnText(2), "Wert");
    EXPECT_EQ(l.GetColumnWidth(0), 80);
    EXPECT_EQ(l.GetItemText(3, 2), "1");
    EXPECT_EQ(l.GetItemText(7, 0), "");
    EXPECT_EQ(l.GetItemData(9), nullptr);
    l.SetItemSelected(1, true);
    l.SetItemSelected(2, true);
    EXPECT_EQ(l.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(l.GetNextItem(1, LVNI_SELECTED), 2);
    EXPECT_EQ(l.GetNextItem(2, LVNI_SELECTED), -1);

    l.SortItems([](void* a, void* b, std::intptr_t p) { return (*(int*)a - *(int*)b) * int(p); }, 1);
    std::string reihe;
    for (int i = 0; i < l.GetItemCount(); ++i)
        reihe += l.GetItemText(i, 0).back();
    EXPECT_EQ(reihe, "1320"); // equal values keep their order
    EXPECT_TRUE(l.IsItemSelected(0) && l.IsItemSelected(2) && !l.IsItemSelected(1));
    EXPECT_TRUE(l.DeleteItem(0));
    EXPECT_EQ(l.GetItemCount(), 3);
}

TEST(ListCtrl, SkalierteSchriftUndZeilen)
{
    QWidget parent;
    QFont f = parent.font();
    f.setPixelSize(11);
    parent.setFont(f);
    JListCtrl l(&parent);
    l.InsertColumn(0, "A");
    l.InsertItem(0, "x");
    l.SetScale(150, 120);
    EXPECT_EQ(l.m_nSchriftHoehe, -17); // -16.5 rounded away from zero
    EXPECT_EQ(l.font().pixelSize(), 17);
    l.m_nBasisHoehe = 0;
    EXPECT_EQ(l.MeasureItem(15), 18);
    EXPECT_EQ(l.MeasureItem(40), 18); // the first measurement is the base
    // a second call keeps the font of the first
    l.SetScale(200, 100);
    EXPECT_EQ(l.font().pixelSize(), 17);
    EXPECT_EQ(l.m_nSchriftHoehe, -22);
    EXPECT_EQ(l.MeasureItem(40), 40);

    JListCtrl unskaliert;
    EXPECT_EQ(unskaliert.MeasureItem(15), 15);
}
