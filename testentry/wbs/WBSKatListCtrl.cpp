/*
 * Paints the rows of a list in the colour of their verdict, read from the text in column 4; the
 * verdict must therefore be written in the same translation that DrawItem compares with.
 */
#include "testentry/wbs/WBSKatListCtrl.h"

#include "controls/SysFarben.h"
#include "platform/zeichnen/CDC.h"
#include "records/Sprache.h"

CWBSKatListCtrl::CWBSKatListCtrl(QWidget* pParent) : JListCtrl(pParent)
{
    SetOwnerDraw(true);
}

void CWBSKatListCtrl::DrawItem(CDC* pDC, int nItem, const CRect&, UINT)
{
    pDC->SetBkMode(TRANSPARENT);
    const std::string urteil = GetItemText(nItem, 4);
    COLORREF farbe = GetSysColor(COLOR_BTNFACE);
    if (urteil == TranslateMsg(6000, "ja"))
        farbe = RGB(128, 255, 128);
    else if (urteil == TranslateMsg(6001, "nein"))
        farbe = RGB(255, 128, 128);
    CFont* pAlt = SelectScaledFont(pDC);
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol) {
        CRect r = GetSubItemRect(nItem, nCol);
        pDC->FillSolidRect(r, farbe);
        r.left += 3;
        pDC->DrawText(GetItemText(nItem, nCol), &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    // The previous font goes back into the DC, which belongs to the caller.
    pDC->SelectObject(pAlt);
}
