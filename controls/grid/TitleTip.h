#pragma once
// The title tip: a small window in tooltip colours that shows the whole text of a cell
// whose text does not fit. It is a child of the grid, transparent for the mouse (clicks
// reach the cell underneath), and hides as soon as the pointer leaves the cell.
#include "platform/zeichnen/CDC.h"

#include <QWidget>
#include <string>

class CTitleTip : public QWidget
{
public:
    explicit CTitleTip(QWidget* pParent);

    // Rectangles in the parent's client coordinates; a null hover rectangle means the title
    // rectangle, a null font the parent's font, CLR_DEFAULT colours the tooltip colours.
    void Show(CRect rectTitle, const std::string& text, int xoffset = 0, const CRect* pHoverRect = nullptr,
              const LOGFONT* pLogFont = nullptr, COLORREF crText = 0xFF000000, COLORREF crBack = 0xFF000000);
    void Hide();
    const CRect& GetHoverRect() const { return m_rectHover; }
    const std::string& GetText() const { return m_strText; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    CRect m_rectTitle, m_rectHover;
    std::string m_strText;
    LOGFONT m_lf;
    bool m_bEigeneSchrift = false;
    COLORREF m_crText = 0, m_crBack = 0;
};
