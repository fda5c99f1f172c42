/*
 * Covers rows, columns and sorting in CListCtrl, scaling and owner drawing in JListCtrl, and
 * stored column widths in CPersListCtrl. The width test needs an application object, because the
 * widths go through its profile; a loaded list saves when destroyed, so the application must
 * outlive it. Scaling works from the font and the row height found first, which makes the order of
 * SetScale and MeasureItem matter.
 */
#include "controls/ListCtrl.h"
#include "records/ZelvoApp.h"

#include <QHeaderView>
#include <QTemporaryDir>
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
        // The row holds the address and the sort callback reads through it, so the array must
        // outlive the sorting.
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

    // The last argument reaches the callback as p, so -1 would turn the order round. The values 3,
    // 1, 2, 1 put the rows in the order 1, 3, 2, 0.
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
    // The first percentage is for the font, 11 * 1.5 = 16.5, the second for the row height, 15 *
    // 1.2 = 18.
    l.SetScale(150, 120);
    EXPECT_EQ(l.m_nSchriftHoehe, -17); // -16.5 rounded away from zero
    EXPECT_EQ(l.font().pixelSize(), 17);
    // Zero means that no base height is known, so the next MeasureItem sets it.
    l.m_nBasisHoehe = 0;
    EXPECT_EQ(l.MeasureItem(15), 18);
    EXPECT_EQ(l.MeasureItem(40), 18); // the first measurement is the base
    // a second call keeps the font of the first
    l.SetScale(200, 100);
    EXPECT_EQ(l.font().pixelSize(), 17);
    EXPECT_EQ(l.m_nSchriftHoehe, -22);
    // The second SetScale has dropped the old base, so 40 becomes the new one at 100 percent.
    EXPECT_EQ(l.MeasureItem(40), 40);

    JListCtrl unskaliert;
    EXPECT_EQ(unskaliert.MeasureItem(15), 15);
}

namespace
{

// An application object with its zelvo.ini in a temporary folder.
struct STestApp {
    STestApp() { app.m_einstellungen.m_strIniPfad = dir.path().toStdString() + "/zelvo.ini"; }
    // Declared before app, so the folder outlives the application object that keeps its ini file
    // there.
    QTemporaryDir dir;
    CZelvoApp app;
};

} // namespace

TEST(PersListCtrl, SpaltenbreitenAusDemProfil)
{
    STestApp t;
    auto spalten = [](CPersListCtrl& l, int n) {
        for (int i = 0; i < n; ++i)
            l.InsertColumn(i, "S" + std::to_string(i), LVCFMT_LEFT, 33);
    };
    {
        CPersListCtrl l;
        spalten(l, 4);
        // the third field is empty: only columns 0 and 1 change, though more fields follow
        l.LoadColumnWidths("Mischverwaltung", "spaltenbreiten", "0;85;;70;");
        EXPECT_EQ(l.GetWidthsText(), "0;85;33;33;");
        l.SetColumnWidth(2, 120);
    } // destroyed: the widths are saved
    EXPECT_EQ(t.app.GetProfileString("Mischverwaltung", "spaltenbreiten"), "0;85;120;33;");

    CPersListCtrl l;
    spalten(l, 3);
    l.LoadColumnWidths("Mischverwaltung", "spaltenbreiten", "");
    EXPECT_EQ(l.GetWidthsText(), "0;85;120;");
    l.SaveColumnWidths();
    EXPECT_EQ(t.app.GetProfileString("Mischverwaltung", "spaltenbreiten"), "0;85;120;");

    // odd entries: text, 16-bit overflow, negative widths, more fields than columns
    l.SetWidthsText("abc;70000;-7;9;9;9");
    // The text abc counts as 0, 70000 - 65536 leaves 4464, -7 becomes 0, and the surplus fields
    // are dropped.
    EXPECT_EQ(l.GetWidthsText(), "0;4464;0;");
    l.SetItemText(l.InsertItem(0, "ein recht langer Text"), 1, "x");
    // Unlike -7, the widths -1 and -2 are special: they fit a column to its contents and, for -2,
    // also to its heading.
    l.SetWidthsText("-1;-2;5");
    EXPECT_GT(l.GetColumnWidth(0), 60);
    EXPECT_GE(l.GetColumnWidth(1), l.fontMetrics().horizontalAdvance("S1"));

    CPersListCtrl ohne; // never loaded: nothing is written
    spalten(ohne, 1);
    ohne.SaveColumnWidths();
    EXPECT_EQ(t.app.GetProfileString("", ""), "");
}

namespace
{

// A list that draws its rows itself, as the test list does.
class CEigeneListe : public JListCtrl
{
public:
    struct SZeile {
        int nItem;
        CRect rc;
        UINT nState;
    };
    std::vector<SZeile> m_aGezeichnet;
    void DrawItem(CDC* pDC, int nItem, const CRect& rcItem, UINT nState) override
    {
        m_aGezeichnet.push_back({nItem, rcItem, nState});
        // The returned font is the one selected before; it is selected again below so that the
        // caller gets its device context back unchanged.
        CFont* pAlt = SelectScaledFont(pDC);
        EXPECT_EQ(pDC->Schrift().lfHeight, m_nSchriftHoehe);
        pDC->FillSolidRect(rcItem, (nState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 0, 255));
        pDC->SelectObject(pAlt);
    }
};

} // namespace

TEST(ListCtrl, SelbstGezeichneteZeilen)
{
    QWidget parent;
    CEigeneListe l;
    l.setParent(&parent);
    l.InsertColumn(0, "Nr", LVCFMT_LEFT, 60);
    l.InsertColumn(1, "Status", LVCFMT_LEFT, 80);
    for (int i = 0; i < 3; ++i)
        l.InsertItem(i, "x");
    l.SetScale(130, 130);
    l.SetOwnerDraw(true);
    l.resize(200, 150);
    l.SetItemSelected(1, true);
    parent.show();
    const QImage bild = l.viewport()->grab().toImage();
    // Rows may be painted more than once, so more than three entries are allowed; the first three
    // stand for rows 0 to 2.
    ASSERT_GE(l.m_aGezeichnet.size(), 3u);
    EXPECT_EQ(l.m_aGezeichnet[1].nState & ODS_SELECTED, ODS_SELECTED);
    EXPECT_EQ(l.m_aGezeichnet[0].nState & ODS_SELECTED, 0u);
    const CRect zelle = l.GetSubItemRect(1, 1);
    EXPECT_EQ(zelle.left, 60);
    EXPECT_EQ(zelle.top, l.m_aGezeichnet[1].rc.top);
    // x = 70 lies past the 60 pixels of column 0, so the fill must cover the row and not just its
    // first cell.
    EXPECT_EQ(bild.pixelColor(70, (zelle.top + zelle.bottom) / 2), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(70, l.m_aGezeichnet[0].rc.top + 1), QColor(0, 0, 255));
}
