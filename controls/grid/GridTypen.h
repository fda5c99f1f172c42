#pragma once
// The grid's vocabulary: cell addresses, ranges, state bits, notification codes and the
// owner interface through which the grid reports to its dialog.
#include "platform/WinTypes.h"

#include <cstdint>

using LRESULT = std::intptr_t;
using LPARAM = std::intptr_t;

struct CCellID {
    int row = -1;
    int col = -1;
    constexpr CCellID() = default;
    constexpr CCellID(int r, int c) : row(r), col(c) {}
    constexpr bool operator==(const CCellID&) const = default;
    constexpr bool IsValid() const { return row >= 0 && col >= 0; }
};

struct CCellRange {
    int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
    constexpr CCellRange() = default;
    constexpr CCellRange(int r0, int c0, int r1, int c1) : minRow(r0), minCol(c0), maxRow(r1), maxCol(c1) {}
    constexpr bool operator==(const CCellRange&) const = default;
    constexpr bool IsValid() const
    {
        return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && minRow <= maxRow && minCol <= maxCol;
    }
    constexpr bool InRange(int r, int c) const { return r >= minRow && r <= maxRow && c >= minCol && c <= maxCol; }
    constexpr bool InRange(const CCellID& z) const { return InRange(z.row, z.col); }
    constexpr CCellID GetTopLeft() const { return {minRow, minCol}; }
};

// Cell state bits.
constexpr UINT GCS_FOCUSED = 0x01;
constexpr UINT GCS_SELECTED = 0x02;
constexpr UINT GCS_DROPHILITED = 0x04;
constexpr UINT GCS_READONLY = 0x08;
constexpr UINT GCS_FIXED = 0x10;
constexpr UINT GCS_FIXEDROW = 0x20;
constexpr UINT GCS_FIXEDCOL = 0x40;
constexpr UINT GCS_MODIFIED = 0x80;

// Grid lines and auto-size styles.
constexpr int GL_NONE = 0;
constexpr int GL_HORZ = 1;
constexpr int GL_VERT = 2;
constexpr int GL_BOTH = 3;
constexpr int GAS_HEADER = 1;
constexpr int GAS_DATA = 2;

// Colour marker "take the default cell's colour".
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Notification codes (the values the dialogs compare with).
constexpr int NM_CLICK = -2;
constexpr int NM_DBLCLK = -3;
constexpr int NM_RCLICK = -5;
constexpr int GN_SELCHANGING = -100;
constexpr int GN_SELCHANGED = -101;
constexpr int GN_BEGINEDIT = -105;
constexpr int GN_ENDEDIT = -106;
constexpr int GN_BEGINDRAG = -109;

constexpr UINT WM_GRID_MODIFIED = 0x0401;
constexpr int IDC_INPLACE_EDITOR = 8;
constexpr int ID_GRID_CTRL_U = 800;
constexpr UINT ID_GRID_SCROLL_TIMER = 0x201;

// Mouse modes of the grid.
enum GridMausModus {
    MM_IDLE = 0,
    MM_SELECT_ALL = 1,
    MM_SELECT_COLUMNS = 2,
    MM_SELECT_ROWS = 3,
    MM_SELECT_CELLS = 4,
    MM_OVER_ROW_BORDER = 6,
    MM_SIZING_ROW = 7,
    MM_OVER_COLUMN_BORDER = 8,
    MM_SIZING_COLUMN = 9,
    MM_PENDING_EDIT = 10,
    MM_PENDING_DRAG = 11,
    MM_DRAGGING = 12,
};

// Key codes the grid and its editor use (Windows values).
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F2 = 0x71;

// Modifier keys held with a key (the grid asks instead of GetKeyState).
constexpr UINT MK_SHIFT = 0x04;
constexpr UINT MK_CONTROL = 0x08;

// Drop effects.
using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;

struct GRIDNOTIFY {
    int idFrom = 0; // the grid's control id
    int code = 0;
    int row = -1;
    int col = -1;
};

class CGridModell;

// What the grid's owner hears. Replies as the original: GN_BEGINEDIT and GN_ENDEDIT accept
// with a value >= 0. WM_GRID_MODIFIED and command 800 are sent (direct calls); the click
// command after a left-button release is posted (queued).
class IGridOwner
{
public:
    virtual ~IGridOwner() = default;
    virtual LRESULT OnGridNotify(const GRIDNOTIFY& nm) { return 0; }
    virtual void OnGridModified(CGridModell* pGrid) {}
    virtual void OnGridCommand(int nID, UINT nCode) {}
};
