#pragma once
// "Sortierung nach Status": four picture buttons, one per symbol group of the status column
// (status bars, "Stat", sort mark, "i.B."), that choose how the test list is sorted.
#include "records/QxDialog.h"

#include <QImage>

class CStatusSortierungDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 594;
    static constexpr int IDC_BALKEN = 1066;
    static constexpr int IDC_STAT = 1067;
    static constexpr int IDC_SORTIERMARKE = 1068;
    static constexpr int IDC_BEMERKUNG = 1069;

    explicit CStatusSortierungDlg(QWidget* pParent = nullptr);

    // The choice 0 to 3, -1 when the dialog was closed without one.
    int m_nAuswahl = -1;

    // The picture of a button (bitmaps 181 to 184), drawn with the list's own symbols.
    static QImage ErzeugeBild(int nWahl);

protected:
    BOOL OnInitDialog() override;

private:
    QImage m_aBild[4];
    void Waehle(int nWahl);
};
