// The armourstone category list: each row coloured by its verdict in column 4, the hidden
// mass column included, the text 3 pixels in.
#include "controls/SysFarben.h"
#include "testentry/wbs/WBSKatListCtrl.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

TEST(WBSKatListe, RowColourByVerdict)
{
    QWidget parent;
    CWBSKatListCtrl l(&parent);
    // Column 1 gets width 0, which hides it; the later loop over columns 0, 2 and 3 leaves it out
    // because it has no pixel to sample.
    const int breiten[] = {100, 0, 100, 100, 40};
    for (int i = 0; i < 5; ++i)
        l.InsertColumn(i, "k", LVCFMT_LEFT, breiten[i]);
    const char* const urteil[] = {"ja", "nein", "", "vielleicht"};
    for (int i = 0; i < 4; ++i) {
        l.InsertItem(i, "");
        l.SetItemText(i, 4, urteil[i]);
    }
    l.SetScale(130, 130);
    l.resize(400, 200);
    parent.show();
    const QImage bild = l.viewport()->grab().toImage();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Just "ja" and "nein" have a colour of their own. The empty verdict and the unknown word
    // "vielleicht" both fall back to the button face, read from the system here so that no fixed
    // grey is assumed.
    const QColor erwartet[] = {QColor(128, 255, 128), QColor(255, 128, 128),
                               QColor(GetRValue(face), GetGValue(face), GetBValue(face)),
                               QColor(GetRValue(face), GetGValue(face), GetBValue(face))};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(urteil[i]);
        for (int nCol : {0, 2, 3}) {
            const CRect r = l.GetSubItemRect(i, nCol);
            ASSERT_FALSE(r.IsRectEmpty());
            // One pixel in from the left edge lies before the text, so the sample hits background
            // and not a letter.
            EXPECT_EQ(bild.pixelColor(r.left + 1, (r.top + r.bottom) / 2), erwartet[i]) << nCol;
        }
    }
}
