/*
 * Presents a QTreeWidget as a flat report list that callers address by row and column numbers.
 * Each row is a top-level item; the caller's pointer for a row sits in column 0 under kDatenRolle,
 * and sorting compares these pointers. Qt's item signals are turned into signals with row numbers.
 * One derived class scales font and row height and can leave the drawing of rows to DrawItem; the
 * other loads column widths from the application profile and writes them back when it is
 * destroyed.
 */
#include "controls/ListCtrl.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"

#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <set>
#include <vector>

namespace
{

Qt::Alignment Ausrichtung(int nFormat)
{
    switch (nFormat & 3) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Asks the list for the height of its rows.
class CZeilenDelegate : public QStyledItemDelegate
{
public:
    CZeilenDelegate(JListCtrl* pListe) : QStyledItemDelegate(pListe), m_pListe(pListe) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_pListe->MeasureItem(s.height()));
        return s;
    }

private:
    JListCtrl* m_pListe;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// CListCtrl

CListCtrl::CListCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Qt measures one row and uses its height for the others, so rows cannot differ in height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);
    header()->setMinimumSectionSize(0);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int nCol) {
        OnColumnClick(nCol);
        emit SpalteGeklickt(nCol);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* pItem, int) { emit ZeileDoppelklick(indexOfTopLevelItem(pItem)); });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* pItem, int) {
        const int n = indexOfTopLevelItem(pItem);
        if (n >= 0)
            emit ZeileGeaendert(n);
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* pNeu, QTreeWidgetItem* pAlt) {
        // Both rows are reported, as the focus leaves one and enters the other. Either pointer can
        // be null.
        for (QTreeWidgetItem* p : {pAlt, pNeu}) {
            const int n = p ? indexOfTopLevelItem(p) : -1;
            if (n >= 0)
                emit ZeileGeaendert(n);
        }
    });
}

QTreeWidgetItem* CListCtrl::Zeile(int nItem) const
{
    // The range check for the row methods: they get nullptr for a bad number and turn it into
    // their own failure value.
    return nItem >= 0 && nItem < topLevelItemCount() ? topLevelItem(nItem) : nullptr;
}

int CListCtrl::InsertColumn(int nCol, const std::string& heading, int nFormat, int nWidth)
{
    const int n = columnCount();
    if (nCol < 0)
        return -1;
    nCol = std::min(nCol, n);
    setColumnCount(n + 1);
    QTreeWidgetItem* pKopf = headerItem();
    // move the texts right of the new column one place on
    auto verschiebe = [&](QTreeWidgetItem* p) {
        // Runs from the right so that no text is overwritten before it has moved: inserting at 1
        // among 3 columns moves 2 to 3, then 1 to 2, then empties 1. Only text and alignment move;
        // row pointer and check box stay in column 0, where the other methods look for them.
        for (int c = n; c > nCol; --c) {
            p->setText(c, p->text(c - 1));
            p->setData(c, Qt::TextAlignmentRole, p->data(c - 1, Qt::TextAlignmentRole));
        }
        p->setText(nCol, QString());
    };
    if (nCol < n) {
        verschiebe(pKopf);
        for (int i = 0; i < topLevelItemCount(); ++i)
            verschiebe(topLevelItem(i));
    }
    pKopf->setText(nCol, fromAnsi(heading));
    pKopf->setTextAlignment(nCol, Ausrichtung(nFormat));
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setTextAlignment(nCol, Ausrichtung(nFormat));
    if (nWidth >= 0)
        header()->resizeSection(nCol, nWidth);
    return nCol;
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < columnCount() ? header()->sectionSize(nCol) : 0;
}

bool CListCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= columnCount())
        return false;
    header()->resizeSection(nCol, std::max(nWidth, 0));
    return true;
}

std::string CListCtrl::GetColumnText(int nCol) const
{
    return nCol >= 0 && nCol < columnCount() ? toAnsi(headerItem()->text(nCol)) : std::string();
}

QTreeWidgetItem* CListCtrl::NeueZeile(const std::string& text) const
{
    // The row is not in the list yet; it belongs to the caller until it is inserted, then to the
    // list.
    auto* pItem = new QTreeWidgetItem();
    pItem->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QTreeWidgetItem* pKopf = headerItem();
    for (int c = 0; c < columnCount(); ++c)
        pItem->setData(c, Qt::TextAlignmentRole, pKopf->data(c, Qt::TextAlignmentRole));
    pItem->setText(0, fromAnsi(text));
    if (m_bCheckboxes) {
        pItem->setFlags(pItem->flags() | Qt::ItemIsUserCheckable);
        pItem->setCheckState(0, Qt::Unchecked);
    }
    return pItem;
}

int CListCtrl::InsertItem(int nItem, const std::string& text)
{
    if (nItem < 0)
        return -1;
    nItem = std::min(nItem, topLevelItemCount());
    insertTopLevelItem(nItem, NeueZeile(text));
    return nItem;
}

int CListCtrl::InsertItem(int nItem, const std::vector<std::string>& texte, void* pData)
{
    if (nItem < 0)
        return -1;
    nItem = std::min(nItem, topLevelItemCount());
    // The row is complete before the list sees it: no change notice per cell.
    QTreeWidgetItem* pItem = NeueZeile(texte.empty() ? std::string() : texte[0]);
    // Column 0 takes a text even before a column exists; texts beyond the last column are dropped.
    const int nSpalten = std::max(columnCount(), 1);
    for (size_t c = 1; c < texte.size() && int(c) < nSpalten; ++c)
        pItem->setText(int(c), fromAnsi(texte[c]));
    // The pointer is stored as a number. The list does not own it, and deleting rows does not free
    // it.
    pItem->setData(0, kDatenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(pData)));
    insertTopLevelItem(nItem, pItem);
    return nItem;
}

bool CListCtrl::DeleteItem(int nItem)
{
    QTreeWidgetItem* p = Zeile(nItem);
    delete p;
    return p != nullptr;
}

bool CListCtrl::DeleteAllItems()
{
    clear();
    return true;
}

bool CListCtrl::SetItemText(int nItem, int nSubItem, const std::string& text)
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (!p || nSubItem < 0 || nSubItem >= std::max(columnCount(), 1))
        return false;
    p->setText(nSubItem, fromAnsi(text));
    return true;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    QTreeWidgetItem* p = Zeile(nItem);
    return p && nSubItem >= 0 ? toAnsi(p->text(nSubItem)) : std::string();
}

bool CListCtrl::SetItemData(int nItem, void* pData)
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (!p)
        return false;
    p->setData(0, kDatenRolle, QVariant::fromValue(reinterpret_cast<quintptr>(pData)));
    return true;
}

void* CListCtrl::GetItemData(int nItem) const
{
    QTreeWidgetItem* p = Zeile(nItem);
    return p ? reinterpret_cast<void*>(p->data(0, kDatenRolle).value<quintptr>()) : nullptr;
}

int CListCtrl::GetNextItem(int nStart, int nFlags) const
{
    const int n = topLevelItemCount();
    // The search starts after nStart, so -1 begins at the top. With rows 2 and 5 selected,
    // LVNI_SELECTED yields 2 from -1, 5 from 2 and -1 from 5. If both flags are given, both must
    // hold.
    for (int i = std::max(nStart + 1, 0); i < n; ++i) {
        QTreeWidgetItem* p = topLevelItem(i);
        if ((nFlags & LVNI_SELECTED) && !p->isSelected())
            continue;
        if ((nFlags & LVNI_FOCUSED) && p != currentItem())
            continue;
        return i;
    }
    return -1;
}

int CListCtrl::GetSelectedCount() const
{
    return int(selectedItems().size());
}

bool CListCtrl::SetItemSelected(int nItem, bool bSelect)
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (!p)
        return false;
    p->setSelected(bSelect);
    return true;
}

bool CListCtrl::IsItemSelected(int nItem) const
{
    QTreeWidgetItem* p = Zeile(nItem);
    return p && p->isSelected();
}

void CListCtrl::SetFocusItem(int nItem)
{
    // NoUpdate moves the focus without touching the selection.
    if (QTreeWidgetItem* p = Zeile(nItem))
        setCurrentItem(p, 0, QItemSelectionModel::NoUpdate);
}

bool CListCtrl::EnsureVisible(int nItem)
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (p)
        scrollToItem(p);
    return p != nullptr;
}

CRect CListCtrl::GetSubItemRect(int nItem, int nSubItem) const
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (!p || nSubItem < 0 || nSubItem >= columnCount())
        return {};
    const QRect r = visualItemRect(p);
    if (r.isEmpty())
        return {};
    const int x = header()->sectionViewportPosition(nSubItem);
    // In viewport coordinates. QRect's bottom is the last pixel inside, CRect's lies one past it:
    // a row at 20 with height 16 gives 35 and so 36.
    return CRect(x, r.top(), x + header()->sectionSize(nSubItem), r.bottom() + 1);
}

void CListCtrl::SetCheckboxes(bool bEin)
{
    m_bCheckboxes = bEin;
    // Setting the check state would otherwise send ZeileGeaendert for the rows.
    const QSignalBlocker sperre(this);
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem* p = topLevelItem(i);
        if (bEin) {
            p->setFlags(p->flags() | Qt::ItemIsUserCheckable);
            p->setCheckState(0, Qt::Unchecked);
        } else {
            p->setFlags(p->flags() & ~Qt::ItemIsUserCheckable);
            // Clearing the flag only stops the user from toggling; the box disappears when the
            // state itself is removed.
            p->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

bool CListCtrl::GetCheck(int nItem) const
{
    QTreeWidgetItem* p = Zeile(nItem);
    return p && m_bCheckboxes && p->checkState(0) == Qt::Checked;
}

bool CListCtrl::SetCheck(int nItem, bool bCheck)
{
    QTreeWidgetItem* p = Zeile(nItem);
    if (!p || !m_bCheckboxes)
        return false;
    if ((p->checkState(0) == Qt::Checked) != bCheck)
        p->setCheckState(0, bCheck ? Qt::Checked : Qt::Unchecked);
    return true;
}

int CListCtrl::HitTest(const QPoint& pt) const
{
    QTreeWidgetItem* p = itemAt(pt);
    return p ? indexOfTopLevelItem(p) : -1;
}

bool CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort)
{
    return Sortiere(pfnCompare, lParamSort, false);
}

bool CListCtrl::SortItemsInGruppen(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort)
{
    return Sortiere(pfnCompare, lParamSort, true);
}

bool CListCtrl::Sortiere(PFNLVCOMPARE pfnCompare, std::intptr_t lParamSort, bool bGruppen)
{
    if (!pfnCompare)
        return false;
    // Taking the rows out loses current row and selection, so both are remembered first. The item
    // pointers stay valid because the items are moved, not made anew.
    QTreeWidgetItem* pAktuell = currentItem();
    const QList<QTreeWidgetItem*> auswahl = selectedItems();
    const std::set<QTreeWidgetItem*> ausgewaehlt(auswahl.begin(), auswahl.end());
    // From here to addTopLevelItems the list is empty: pfnCompare has to work from the two data
    // pointers and cannot look up rows by number.
    QList<QTreeWidgetItem*> zeilen = invisibleRootItem()->takeChildren();
    std::vector<QTreeWidgetItem*> v(zeilen.begin(), zeilen.end());
    auto daten = [](QTreeWidgetItem* p) { return reinterpret_cast<void*>(p->data(0, kDatenRolle).value<quintptr>()); };
    auto kleiner = [&](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return pfnCompare(daten(a), daten(b), lParamSort) < 0;
    };
    if (!bGruppen) {
        std::stable_sort(v.begin(), v.end(), kleiner);
    } else {
        // Rows without a data pointer stay in place and separate the groups, which are sorted one
        // by one: head1 c a head2 d b becomes head1 a c head2 b d.
        auto anfang = v.begin();
        while (anfang != v.end()) {
            if (!daten(*anfang)) {
                ++anfang;
                continue;
            }
            auto ende = std::find_if(anfang, v.end(), [&](QTreeWidgetItem* p) { return !daten(p); });
            std::stable_sort(anfang, ende, kleiner);
            anfang = ende;
        }
    }
    addTopLevelItems(QList<QTreeWidgetItem*>(v.begin(), v.end()));
    const QSignalBlocker sperre(selectionModel());
    for (QTreeWidgetItem* p : v)
        if (ausgewaehlt.count(p))
            p->setSelected(true);
    if (pAktuell)
        setCurrentItem(pAktuell, 0, QItemSelectionModel::NoUpdate);
    return true;
}

// ---------------------------------------------------------------------------------------------
// JListCtrl

JListCtrl::JListCtrl(QWidget* pParent) : CListCtrl(pParent)
{
    // Qt does not take ownership of a delegate; the list is its QObject parent and deletes it.
    setItemDelegate(new CZeilenDelegate(this));
}

void JListCtrl::SetScale(int nFontPercent, int nRowPercent)
{
    m_nSchriftProzent = nFontPercent;
    m_nZeilenProzent = nRowPercent;
    const QFont basis = parentWidget() ? parentWidget()->font() : font();
    // character height in pixels, as the original's negative font height
    const long long h = -static_cast<long long>(QFontInfo(basis).pixelSize()) * nFontPercent;
    // Rounds to the nearest pixel on the absolute value: 13 pixels at 120 percent give -1560, then
    // (1560 + 50) / 100 = 16, stored as -16.
    m_nSchriftHoehe = int(h >= 0 ? (h + 50) / 100 : -((-h + 50) / 100));
    // The font is made and set on the first call only; later calls change the stored percentages
    // and height and lay the rows out again.
    if (!m_bSkaliert) {
        m_fontSkaliert = font();
        m_fontSkaliert.setPixelSize(std::max(1, std::abs(m_nSchriftHoehe)));
        m_bSkaliert = true;
        setFont(m_fontSkaliert);
        const LOGFONT lf = LogFontAus(m_fontSkaliert);
        m_cfSkaliert.CreateFontIndirect(&lf);
    }
    // the rows are measured again with the new font
    doItemsLayout();
}

int JListCtrl::MeasureItem(int nHoehe)
{
    if (!m_bSkaliert || m_nZeilenProzent == 100)
        return nHoehe;
    // The first height that is scaled is kept as the base, so later percentages do not build on
    // each other. The division truncates: 17 at 120 percent is 2040 / 100 = 20. A negative
    // percentage counts as 0.
    if (m_nBasisHoehe == 0)
        m_nBasisHoehe = nHoehe;
    return int(unsigned(m_nBasisHoehe) * unsigned(std::max(m_nZeilenProzent, 0)) / 100u);
}

// ---------------------------------------------------------------------------------------------
// CPersListCtrl

CPersListCtrl::CPersListCtrl(QWidget* pParent) : CListCtrl(pParent) {}

CPersListCtrl::~CPersListCtrl()
{
    // Runs while the tree widget base still exists, so the column widths can still be read.
    SaveColumnWidths();
}

void CPersListCtrl::LoadColumnWidths(const std::string& strSection, const std::string& strEntry,
                                     const std::string& strDefault)
{
    // Remembering both names is what lets the destructor save; without them SaveColumnWidths does
    // nothing. Widths for columns that do not exist yet are passed over, so insert the columns
    // first.
    m_strSection = strSection;
    m_strEntry = strEntry;
    CZelvoApp* pApp = ZelvoApp();
    SetWidthsText(pApp ? pApp->GetProfileString(strSection, strEntry, strDefault) : strDefault);
}

void CPersListCtrl::SetWidthsText(const std::string& text)
{
    for (int i = 0;; ++i) {
        const std::string feld = StrGetFeld(text, ';', i);
        // The first empty field ends the list, so in "80;;50" only column 0 is set.
        if (feld.empty())
            break;
        if (i >= GetColumnCount())
            continue;
        // Keeps 16 bits, so a stored 65535 reads as -1 and 65534 as -2. -1 fits the column to its
        // contents, -2 also makes it at least as wide as its heading; other negative values become
        // 0.
        const int nBreite = static_cast<std::int16_t>(ZahlAtoi(feld));
        if (nBreite == -1) {
            resizeColumnToContents(i);
        } else if (nBreite == -2) {
            resizeColumnToContents(i);
            SetColumnWidth(i, std::max(GetColumnWidth(i), header()->sectionSizeHint(i)));
        } else {
            SetColumnWidth(i, std::max(nBreite, 0));
        }
    }
}

std::string CPersListCtrl::GetWidthsText() const
{
    std::string text;
    // Each width ends with a semicolon, as SetWidthsText reads it: widths of 80 and 120 give
    // "80;120;". Automatic widths are saved as the pixels they came to.
    for (int i = 0; i < GetColumnCount(); ++i)
        text += ZahlText(GetColumnWidth(i)) + ";";
    return text;
}

void CPersListCtrl::SaveColumnWidths()
{
    if (m_strSection.empty() || m_strEntry.empty())
        return;
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->WriteProfileString(m_strSection, m_strEntry, GetWidthsText());
}

CFont* JListCtrl::SelectScaledFont(CDC* pDC)
{
    if (!pDC)
        return nullptr;
    // Without SetScale the font is made here from the widget font, once. The previous font is
    // returned so that the caller can select it back.
    if (!m_cfSkaliert.GetSafeHandle()) {
        const LOGFONT lf = LogFontAus(font());
        m_cfSkaliert.CreateFontIndirect(&lf);
    }
    return pDC->SelectObject(&m_cfSkaliert);
}

void JListCtrl::SetOwnerDraw(bool bOwnerDraw)
{
    m_bOwnerDraw = bOwnerDraw;
    // The rows are painted on the viewport, so the repaint is asked for there.
    viewport()->update();
}

void JListCtrl::drawRow(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_bOwnerDraw) {
        CListCtrl::drawRow(pPainter, option, index);
        return;
    }
    // From here DrawItem alone is responsible for the whole row, selection and focus included; the
    // base class draws nothing.
    UINT nState = 0;
    if (selectionModel()->isSelected(index))
        nState |= ODS_SELECTED;
    if (currentIndex().row() == index.row() && hasFocus())
        nState |= ODS_FOCUS;
    const QRect r = option.rect;
    pPainter->save();
    {
        // The block ends the device context before the painter state is restored. DrawItem is not
        // const while drawRow is, hence the cast; the + 1 turns Qt's inclusive edges into
        // exclusive ones.
        CQtDC dc(pPainter);
        const_cast<JListCtrl*>(this)->DrawItem(&dc, index.row(),
                                               CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), nState);
    }
    pPainter->restore();
}
