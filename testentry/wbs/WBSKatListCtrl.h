#pragma once
// The armourstone category list: each row coloured by its verdict in column 4 (met light
// green, not met light red, otherwise the button face).
#include "controls/ListCtrl.h"

class CWBSKatListCtrl : public JListCtrl
{
public:
    explicit CWBSKatListCtrl(QWidget* pParent = nullptr);
    void DrawItem(CDC* pDC, int nItem, const CRect& rcItem, UINT nState) override;
};
