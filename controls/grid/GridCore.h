#pragma once
// CGridCore: the grid as a window. A scroll area with a sunken frame whose viewport paints
// the cells through CDC; it turns keys, mouse, wheel and drops into the grid model's
// operations and hosts the in-place editor and the title tip. Put it at a template's
// custom-control slot with BindeControl; its owner (an IGridOwner among its ancestors,
// or the one set with SetOwner) hears the notifications.
#include "controls/grid/GridModell.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QPixmap>

class CTitleTip;
class QMimeData;

class CGridCore : public QAbstractScrollArea, public CGridModell
{
public:
    explicit CGridCore(QWidget* pParent = nullptr, int nRows = 0, int nCols = 0, int nFixedRows = 0,
                       int nFixedCols = 0);
    ~CGridCore() override;

    IGridOwner* GetOwner() const override;
    LRESULT NotifyOwner(int nRow, int nCol, int nCode) override;
    QWidget* EditorParent() const override;
    std::string GetKopfText() const override;

    // Drag source and drop target (the drop slots take the data as it arrives).
    virtual void OnBeginDrag();
    virtual DROPEFFECT OnDragEnter(const QMimeData* pData, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(const QMimeData* pData, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(const QMimeData* pData, DROPEFFECT dropEffect, CPoint point);
    // The focus cell drawn by itself, with the hot spot (its width and height).
    QPixmap CreateDragImage(CPoint* pHotSpot);
    CCellID GetLastDragOverCell() const { return m_LastDragOverCell; }

    CTitleTip* GetTitleTip() const { return m_pTitleTip; }
    // The tracking line while a border is dragged (-1 when none), in client pixels.
    int GetTrackLinie() const { return m_nTrackLinie; }

    BOOL IsOverColumnBorder(CPoint pt);
    BOOL IsOverRowBorder(CPoint pt);

protected:
    void InvalidiereRect(const CRect& r) override;
    void TitelTippVerbergen() override;
    void BalkenGeaendert() override;

    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool bNext) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int, int) override {}
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    CTitleTip* m_pTitleTip = nullptr;
    bool m_bLMouseButtonDown = false, m_bRMouseButtonDown = false;
    CPoint m_LeftClickDownPoint, m_LastMousePoint;
    CCellID m_LastDragOverCell;
    QBasicTimer m_timerScroll;
    int m_nTimerInterval = 25;
    int m_nResizeCaptureRange = 3;
    int m_nWheelZeilen = 3;
    int m_nTrackLinie = -1;   // x of the column or y of the row border being dragged
    int m_nSizingIndex = -1;  // the column or row being sized
    bool m_bBalkenSetzen = false;
    COLORREF m_crSysText = 0, m_crSysFenster = 0, m_crSysFlaeche = 0, m_crSysSchatten = 0; // as last read

    void AttachArbeit();
    void BeginneGroesse(CPoint pt, bool bSpalte);
    void BeendeGroesse(CPoint pt, bool bSpalte);
    static UINT Tasten(Qt::KeyboardModifiers m);
    static DWORD TastenZustand(Qt::KeyboardModifiers m);
};
