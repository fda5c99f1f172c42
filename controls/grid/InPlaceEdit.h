#pragma once
// The edit box a grid cell opens over itself. It takes the keyboard (Tab, Enter, Esc and
// the arrows stay with it), grows to the right while the user types, and when it loses
// the focus reports the final text and the key that ended it to the grid, then goes.
#include "platform/WinTypes.h"

#include <QLineEdit>
#include <string>

class CGridModell;

class CInPlaceEdit : public QLineEdit
{
public:
    // nFirstChar is a key (bZeichen false: VK_LBUTTON for mouse and F2, VK_RETURN, VK_BACK,
    // VK_TAB, arrows ...) or the typed Windows-1252 character that opened the editor.
    CInPlaceEdit(QWidget* pParent, CGridModell* pGrid, const CRect& rect, Qt::Alignment ausrichtung, UINT nID,
                 int nRow, int nCol, const std::string& sInitText, UINT nFirstChar, bool bZeichen);

    // Reports the end of editing to the grid and closes the window.
    void EndEdit();
    // Feeds one more character or key into the open editor.
    void Zeichen(UINT nChar, bool bZeichen);
    // The grid goes: close without reporting into it.
    void Verwerfe();

    UINT GetLastChar() const { return m_nLastChar; }
    int GetRow() const { return m_nRow; }
    int GetColumn() const { return m_nColumn; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    CGridModell* m_pGrid;
    int m_nRow;
    int m_nColumn;
    std::string m_sInitText;
    UINT m_nLastChar = 0;
    UINT m_nTasten = 0; // modifiers held with the ending key
    BOOL m_bExitOnArrows;
    CRect m_Rect;
    bool m_bBeendet = false;

    void Beende(UINT nKey, UINT nTasten);
    void Verbreitere();
};
