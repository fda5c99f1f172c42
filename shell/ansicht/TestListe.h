#pragma once
// The test list of the main view: an owner-drawn report list of every test. Each row draws
// its background (selected rows, the one selected test), the column texts with separators,
// the highlighted first cell and, in the status column, a bar per test type in the colour
// of its status, "Stat" struck through, the sort mark and "i.B." for a test with a remark.
// Moving the mouse over "i.B." shows the remark in a small pop-up.
//
// The rows live in CTestListeModell; every cell is painted by CTestListeDelegate through
// CDC, so the list holds no widget per row and stays quick with tens of thousands of tests.
#include "platform/zeichnen/CDC.h"
#include "shell/ansicht/TestListeModell.h"

#include <QStyledItemDelegate>
#include <QTableView>

#include <string>
#include <vector>

class CVersuch;
class CAnzeigeBermerkungDlg;

// The row whose remark the pop-up shows, -1 when none.
extern int g_nBemerkungZeile;

class CExListCtrl : public QTableView
{
    Q_OBJECT
public:
    // Colours of the rows.
    static constexpr COLORREF FARBE_AUSGEWAEHLT_EINER = RGB(192, 192, 80);
    static constexpr COLORREF FARBE_AUSGEWAEHLT = RGB(255, 255, 127);
    static constexpr COLORREF FARBE_NORMAL = RGB(255, 255, 255);
    static constexpr COLORREF FARBE_F12 = RGB(0, 255, 255);
    static constexpr COLORREF FARBE_TRENNER = RGB(191, 191, 191);
    static constexpr COLORREF FARBE_EINGEBAUT = RGB(0, 0, 255);
    static constexpr COLORREF FARBE_TEXT = RGB(0, 0, 0);
    static constexpr COLORREF FARBE_FEHLT = RGB(191, 191, 191);
    static constexpr COLORREF FARBE_ERFUELLT = RGB(0, 191, 0);
    static constexpr COLORREF FARBE_NICHT_ERFUELLT = RGB(255, 0, 0);
    static constexpr COLORREF FARBE_STAT_STRICH = RGB(255, 0, 0);
    static constexpr COLORREF FARBE_SORTIERMARKE_1 = RGB(0, 127, 0);
    static constexpr COLORREF FARBE_SORTIERMARKE = RGB(191, 0, 0);
    static constexpr COLORREF FARBE_BEMERKUNG = RGB(63, 63, 255);

    // Status of a bar: -1 the status list does not name the test type; 0 to 9 its digit;
    // STATUS_ANDERS a marker whose status is no digit.
    static constexpr int STATUS_FEHLT = -1;
    static constexpr int STATUS_ANDERS = 10;

    explicit CExListCtrl(QWidget* pParent = nullptr);
    ~CExListCtrl() override;

    CTestListeModell* Modell() const { return m_pModell; }

    // Font and row height scaled by percentages of the parent's font (once; a later call
    // only stores the percentages).
    void SetScale(int nFontPercent, int nRowPercent);
    const LOGFONT& GetSkalierteSchrift() const { return m_logSchrift; }
    int GetZeilenhoehe() const;

    // --- rows and selection ---
    int GetItemCount() const { return m_pModell->GetAnzahl(); }
    CVersuch* GetVersuch(int nZeile) const { return m_pModell->GetVersuch(nZeile); }
    // The focused row, or -1.
    int GetFokusZeile() const;
    void SetFokusZeile(int nZeile);
    bool IstAusgewaehlt(int nZeile) const;
    // Selected rows in list order.
    std::vector<int> GetAusgewaehlteZeilen() const;
    int GetAnzahlAusgewaehlt() const;
    void SetAuswahl(int nZeile, bool bAuswahl);
    // Column order as the header shows it (logical column of each position).
    std::vector<int> GetSpaltenfolge() const;
    bool SetSpaltenfolge(const std::vector<int>& aFolge);
    int GetSpaltenbreite(int nSpalte) const;
    void SetSpaltenbreite(int nSpalte, int nBreite);
    // The width a column needs for its heading and for the example text in the list font.
    int MindestSpaltenbreite(int nSpalte, std::string_view beispiel) const;
    // Widens a column as far as the texts of rows nVon to nBis - 1 need (as the cells draw
    // them); never narrows it, and leaves a hidden column (width 0) hidden.
    void ErweitereSpalteFuerTexte(int nSpalte, int nVon, int nBis);
    // The width a cell needs for the text.
    int ZellenBreite(std::string_view text) const;
    // Switches repainting off and on around changes of many rows.
    void SetRedraw(bool bEin);
    void AktualisiereZeilenbild(int nZeile);

    // --- drawing ---
    // One cell of a row; rc is the cell in the device context's coordinates.
    void ZeichneZelle(CDC* pDC, const CRect& rc, int nZeile, int nSpalte, bool bAusgewaehlt) const;
    // The whole row into the device context, cells as the header places them (tests,
    // the status-sort pictures).
    void DrawItem(CDC* pDC, int nZeile, bool bAusgewaehlt, int x0 = 0, int y0 = 0) const;
    static void ZeichneF12Markierung(CDC* pDC, CRect rc, const CVersuch* pVersuch);
    static void ZeichneStatusspalte(CDC* pDC, const CRect& rc, const CVersuch* pVersuch);
    static void ZeichneVersuchsartMarke(CDC* pDC, CRect rc, int nStatus);
    static void ZeichneStatMarke(CDC* pDC, const CRect& rc);
    static void ZeichneSortiermarke(CDC* pDC, const CRect& rc, int nWert);
    static void ZeichneBemerkungMarke(CDC* pDC, const CRect& rc);
    // The status of the key's bar in the status list.
    static int GetBalkenStatus(const std::string& statusliste, const std::string& key);
    static COLORREF GetBalkenFarbe(int nStatus);
    // The test types of a record's bars, in drawing order.
    static std::vector<const char*> GetBalkenSchluessel(const CVersuch& versuch);

    // --- remark pop-up ---
    void SetBemerkungDlg(CAnzeigeBermerkungDlg* pDlg) { m_pBemerkungDlg = pDlg; }
    // WM_MOUSEMOVE: pt in the list's row coordinates, ptBildschirm in screen coordinates.
    void OnMouseMove(const QPoint& pt, const QPoint& ptBildschirm);

signals:
    // LVN_ITEMCHANGED: selection or focus changed (possibly many times in one burst).
    void ItemChanged();
    // LVN_COLUMNCLICK with the logical column.
    void ColumnClick(int nSpalte);
    // LVN_KEYDOWN: a key pressed in the list (Qt key, modifiers).
    void KeyDown(int nTaste, Qt::KeyboardModifiers mods);
    // NM_DBLCLK and NM_RCLICK with the row (-1 outside the rows) and the screen point.
    void DblClk(int nZeile);
    void RClick(int nZeile, QPoint ptBildschirm);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Home and End (also with Ctrl) go to the first and last test, as in any list.
    QModelIndex moveCursor(CursorAction aktion, Qt::KeyboardModifiers mods) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    CTestListeModell* m_pModell;
    CAnzeigeBermerkungDlg* m_pBemerkungDlg = nullptr;
    LOGFONT m_logSchrift;
    int m_nFontPercent = 100;
    int m_nRowPercent = 100;
    int m_nBasisZeilenhoehe = 0;
    bool m_bSkaliert = false;
};

// Paints every cell of the test list through CDC.
class CTestListeDelegate : public QStyledItemDelegate
{
public:
    explicit CTestListeDelegate(CExListCtrl* pListe);
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CExListCtrl* m_pListe;
};
