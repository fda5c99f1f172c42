#pragma once
// JAutoResize: makes the controls of a resizable dialog follow its size and keeps the
// window's place and size in the profile (section "WinPos", one entry per key).
//
//     JAutoResize m_resize;                                   // member of the dialog
//     OnInitDialog:  m_resize.Init(this, "Hlp" + thema, 0);   // list built once, place restored
//     resizeEvent:   m_resize.OnSize(this, 0, e->size().width(), e->size().height());
//     done():        m_resize.SaveWindowPos(this);            // before the window goes
//
// Init looks at the dialog's direct child widgets once, as they stand: list controls grow
// with the dialog, tree controls grow downward, a control near the bottom-right corner
// moves with it (mode 0; mode 1: near the right edge moves right), a control that fills
// most of the dialog grows with it; all others stay.
#include "platform/WinTypes.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class JAutoResize
{
public:
    // Flags of an item.
    static constexpr DWORD MOVE_X = 1;
    static constexpr DWORD MOVE_Y = 2;
    static constexpr DWORD SIZE_X = 4;
    static constexpr DWORD SIZE_Y = 8;

    struct ResizeItem {
        DWORD flags = 0;
        QPointer<QWidget> pWnd;
        int nID = 0;
        int left = 0, top = 0, right = 0, bottom = 0; // client coordinates of the dialog
    };

    // Init and RestoreWindowPos: true when a stored place was given to the window.
    bool Init(QWidget* pDlg, const std::string& strKey, int nMode);
    void OnSize(QWidget* pDlg, UINT nType, int cx, int cy);
    bool RestoreWindowPos(QWidget* pDlg, const std::string& strKey);
    void SaveWindowPos(QWidget* pWnd);

    // The profile text of a window: "screen width,left,top,width,height".
    static std::string PositionsText(QWidget* pWnd);
    static int Bildschirmbreite();

    std::vector<ResizeItem> m_aItems;
    int m_nInitBreite = 0;
    int m_nInitHoehe = 0;
    std::string m_strKey;

private:
    bool m_bAufgebaut = false;
};
