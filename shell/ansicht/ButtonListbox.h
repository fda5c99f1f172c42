#pragma once
// The test-type list beside the test list: one button-like entry per test type of the
// selected test, in one of two fixed lists (general, or built-in railway materials). The
// test types of the selected test are drawn active with a small box in the colour of their
// status, the others grey; while Alt is held every entry is drawn active. An entry is the
// text key "|" caption.
#include "platform/zeichnen/CDC.h"

#include <QListWidget>
#include <QStyledItemDelegate>

#include <map>
#include <string>
#include <vector>

// The entries of the general list.
class ButtArr : public std::vector<std::string>
{
public:
    virtual ~ButtArr() = default;
    // Appends key "|" the display name of the key.
    void Add(const std::string& key);
};

class CButtonListbox : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int ITEM_HOEHE = 28;
    static constexpr COLORREF FARBE_HOVER_FLAECHE = RGB(255, 255, 255);
    static constexpr COLORREF FARBE_HOVER_TEXT = RGB(0, 0, 255);
    static constexpr COLORREF FARBE_KANTE_DUNKEL = RGB(31, 31, 31);
    static constexpr COLORREF FARBE_KANTE_HELL = RGB(239, 239, 239);
    // Status of a key whose status is no number.
    static constexpr int STATUS_ANDERS = 10;

    explicit CButtonListbox(QWidget* pParent = nullptr);
    ~CButtonListbox() override;

    // Empties and rebuilds both entry lists (captions in the current language).
    void InitListen();
    // First fill at the view's set-up: general list, item height 28.
    void FuelleListe();
    // Refills with the entries of the current list and fits the height.
    void FuelleNeu();
    // Shows the railway list (true) or the general list; refills only on a change. With
    // bMitRCZus the railway list also offers the recycled-material composition, which the
    // built-in BK, RK and RC materials list among their side tests.
    void SetGleisschotter(bool bGleisschotter, bool bMitRCZus = false);
    bool IstGleisschotter() const { return m_bGleisschotter; }

    void SetAktiv(const std::string& key, bool bAktiv);
    bool IstAktiv(int nIndex) const;
    std::string GetSchluessel(int nIndex) const;
    // "key:status"
    void SetStatus(const std::string& text);
    void LoescheStatus();
    void SetAlleAktiv(bool bAlleAktiv);
    bool GetAlleAktiv() const { return m_bAlleAktiv; }

    // The height that shows every entry whole, and the most the list may take: below it the
    // list shows as many whole entries as fit and scrolls on its own bar.
    int VolleHoehe() const;
    void SetHoechstHoehe(int nHoehe);
    // The least height it asks for where it has to scroll: three entries.
    int MindestHoehe() const;

    int GetCount() const { return int(m_aEintraege.size()); }
    std::string GetText(int nIndex) const;
    int GetCurSel() const { return currentRow(); }
    int GetHover() const { return m_nHover; }

    // Draws one entry (owner draw).
    void DrawItem(CDC* pDC, int nIndex, const CRect& rcItem) const;
    void ZeichneEintrag(CDC* pDC, const CRect& rcItem, const std::string& caption, int nStatus, bool bAktiv,
                        bool bHover) const;
    // The status of a key for its box, -1 when the map has none.
    int GetStatusWert(const std::string& key) const;

    std::map<std::string, std::string> m_mapAktiv;
    std::map<std::string, std::string> m_mapStatus;
    bool m_bAlleAktiv = false;
    ButtArr m_aAllgemein;
    std::vector<std::string> m_aGleisschotter;
    bool m_bGleisschotter = false;
    bool m_bMitRCZus = false;
    int m_nHover = -1;

signals:
    // LBN_SELCHANGE: an entry was chosen with the mouse or the keyboard.
    void SelChange();

protected:
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    std::vector<std::string> m_aEintraege;
    int m_nGedrueckt = -1;
    int m_nHoechstHoehe = QWIDGETSIZE_MAX;
    LOGFONT m_logSchrift;

    void Fuelle(const std::vector<std::string>& aEintraege);
    void PasseHoeheAn();
    int IndexBei(int y) const;
};

class CButtonListboxDelegate : public QStyledItemDelegate
{
public:
    explicit CButtonListboxDelegate(CButtonListbox* pListe);
    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CButtonListbox* m_pListe;
};
