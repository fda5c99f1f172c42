/*
 * Draws and controls a table of tests whose rows come from CTestListeModell. For each cell Qt
 * calls the delegate, which wraps the painter in a CDC and hands over to ZeichneZelle; DrawItem
 * uses the same method to draw a whole row at a given place. Drawing, row height and column
 * measuring all start from m_logSchrift, so a change of it needs a new default row height too.
 * Keys, clicks and selection changes leave as signals, while mouse moves over the status column
 * drive the remark pop-up.
 */
#include "shell/ansicht/TestListe.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "shell/ansicht/AnzeigeBemerkungDlg.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <array>

// Row whose remark was put up last, -1 for none. OnMouseMove compares against it, so moving within
// one row does not fill the pop-up again. It is one variable for the whole process, not one per
// list.
int g_nBemerkungZeile = -1;

namespace
{
// DT_NOPREFIX keeps an ampersand in a text visible; without it the character would be taken as an
// underline mark.
constexpr UINT TEXT_FORMAT = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
constexpr int SPALTE_STATUS = 1;
constexpr int SPALTE_MATERIAL = 4;
// Offsets inside the status cell.
constexpr int X_BALKEN = 3;
constexpr int BALKEN_ABSTAND = 7;
constexpr int BALKEN_BREITE = 5;
// Room for 15 bars lies in front of this offset: the fifteenth runs from 3 + 7 * 14 = 101 to 106,
// a sixteenth would start at 108 and run into the mark.
constexpr int X_STAT = 110;
// The line ends at 110 + 22 = 132, just before the sort mark at 135.
constexpr int STAT_STRICH = 22;
constexpr int X_SORTIERMARKE = 135;
constexpr int X_BEMERKUNG = 150;
// Width of the zone that reacts to the mouse: offsets 150 to 162 of the status cell, both ends
// included.
constexpr int BEMERKUNG_BAND = 12;
constexpr size_t BEMERKUNG_MAX = 4000;

CRect ZuCRect(const QRect& r)
{
    // The right edge of a CRect lies one past the last pixel, whereas QRect::right() is the last
    // pixel itself. Left 10 and width 5 must give 15, not 14, so the edges are built from width
    // and height.
    return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}
} // namespace

// ---------------------------------------------------------------------------------------

CExListCtrl::CExListCtrl(QWidget* pParent) : QTableView(pParent), m_pModell(new CTestListeModell(this))
{
    setModel(m_pModell);
    setItemDelegate(new CTestListeDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* pHeader = horizontalHeader();
    pHeader->setSectionsMovable(true);
    pHeader->setSectionsClickable(true);
    pHeader->setHighlightSections(false);
    pHeader->setStretchLastSection(false);
    // Lets a column shrink to width 0, which counts as hidden in ErweitereSpalteFuerTexte.
    pHeader->setMinimumSectionSize(0);
    pHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pHeader->setSectionResizeMode(QHeaderView::Interactive);
    connect(pHeader, &QHeaderView::sectionClicked, this, &CExListCtrl::ColumnClick);
    // Without tracking, Qt reports mouse moves only while a button is held, and the remark pop-up
    // would not follow a plain hover.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    // Font in use until the first SetScale. A negative height is the character height in pixels.
    // It has to be set before GetZeilenhoehe below, which measures it.
    m_logSchrift.lfHeight = -11;
    m_logSchrift.lfWeight = FW_NORMAL;
    m_logSchrift.lfCharSet = DEFAULT_CHARSET;
    m_logSchrift.lfFaceName = "Arial";
    verticalHeader()->setDefaultSectionSize(GetZeilenhoehe());
}

CExListCtrl::~CExListCtrl() = default;

void CExListCtrl::SetScale(int nFontPercent, int nRowPercent)
{
    m_nFontPercent = nFontPercent;
    m_nRowPercent = nRowPercent;
    // Only the first call derives the font from the parent. Later calls leave it alone, so scaling
    // never builds on an already scaled height; they change the row height only.
    if (!m_bSkaliert) {
        m_bSkaliert = true;
        // The parent's font height, scaled and rounded half away from zero.
        const QFont basis = parentWidget() ? parentWidget()->font() : font();
        m_logSchrift = LogFontAus(basis);
        const double h = double(-m_logSchrift.lfHeight) * nFontPercent / 100.0;
        // A parent font of 13 pixels at 120 percent gives 15.6, plus 0.5 is 16.1, cut to 16 and
        // stored as -16.
        m_logSchrift.lfHeight = -int(h + 0.5);
        QFont f = font();
        f.setPixelSize(-m_logSchrift.lfHeight);
        setFont(f);
        // Zero makes GetZeilenhoehe measure the new font instead of using a fixed base.
        m_nBasisZeilenhoehe = 0;
    }
    verticalHeader()->setDefaultSectionSize(GetZeilenhoehe());
}

int CExListCtrl::GetZeilenhoehe() const
{
    int nBasis = m_nBasisZeilenhoehe;
    if (nBasis <= 0) {
        // As a report list measures its rows: the text cell of the list's font and a margin.
        QFont f(fromAnsi(m_logSchrift.lfFaceName));
        f.setPixelSize(m_logSchrift.lfHeight < 0 ? -m_logSchrift.lfHeight : 11);
        nBasis = QFontMetrics(f).height() + 3;
    }
    // The row percentage counts only after SetScale has run.
    if (!m_bSkaliert || m_nRowPercent == 100)
        return nBasis;
    // The division cuts the fraction: a base of 17 at 130 percent is 22.1 and becomes 22.
    return int(unsigned(nBasis) * unsigned(m_nRowPercent) / 100u);
}

int CExListCtrl::GetFokusZeile() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void CExListCtrl::SetFokusZeile(int nZeile)
{
    if (nZeile < 0 || nZeile >= GetItemCount()) {
        // A row outside the list clears the focus; NoUpdate leaves the selected rows as they are.
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        return;
    }
    // Keeps the current column, so that only the row of the focus changes.
    const int nSpalte = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(m_pModell->index(nZeile, nSpalte), QItemSelectionModel::NoUpdate);
}

bool CExListCtrl::IstAusgewaehlt(int nZeile) const
{
    return nZeile >= 0 && nZeile < GetItemCount() && selectionModel()->isRowSelected(nZeile, QModelIndex());
}

std::vector<int> CExListCtrl::GetAusgewaehlteZeilen() const
{
    std::vector<int> a;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int z = r.top(); z <= r.bottom(); ++z)
            a.push_back(z);
    // Selection ranges come in no fixed order and may touch a row more than once. Sorting must
    // come first, because unique removes only neighbouring duplicates: 5, 6, 2, 5 becomes 2, 5, 5,
    // 6 and then 2, 5, 6.
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

int CExListCtrl::GetAnzahlAusgewaehlt() const
{
    return int(GetAusgewaehlteZeilen().size());
}

void CExListCtrl::SetAuswahl(int nZeile, bool bAuswahl)
{
    if (nZeile < 0 || nZeile >= GetItemCount())
        return;
    selectionModel()->select(m_pModell->index(nZeile, 0),
                             (bAuswahl ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

std::vector<int> CExListCtrl::GetSpaltenfolge() const
{
    std::vector<int> a;
    const QHeaderView* pHeader = horizontalHeader();
    // k is the position on the screen, the stored value the column of the model. With column 2 of
    // three dragged to the front the result is 2, 0, 1, the form that SetSpaltenfolge takes.
    for (int k = 0; k < pHeader->count(); ++k)
        a.push_back(pHeader->logicalIndex(k));
    return a;
}

bool CExListCtrl::SetSpaltenfolge(const std::vector<int>& aFolge)
{
    QHeaderView* pHeader = horizontalHeader();
    const int n = pHeader->count();
    if (int(aFolge.size()) != n)
        return false;
    // Only a true permutation of the columns is applied; anything else would leave the
    // header with columns twice or missing.
    std::vector<bool> aGesehen(size_t(n), false);
    for (int c : aFolge) {
        if (c < 0 || c >= n || aGesehen[size_t(c)])
            return false;
        aGesehen[size_t(c)] = true;
    }
    // Filled from left to right: a move to k shifts only sections at k or behind it, so those
    // already placed stay. The visual index is asked anew each time, since earlier moves change
    // it.
    for (int k = 0; k < n; ++k)
        pHeader->moveSection(pHeader->visualIndex(aFolge[size_t(k)]), k);
    return true;
}

int CExListCtrl::GetSpaltenbreite(int nSpalte) const
{
    return horizontalHeader()->sectionSize(nSpalte);
}

void CExListCtrl::SetSpaltenbreite(int nSpalte, int nBreite)
{
    if (nSpalte < 0 || nSpalte >= horizontalHeader()->count())
        return;
    // The header keeps 16 bits of a width, as the list control does.
    nBreite = int(std::int16_t(nBreite));
    // After the cut to 16 bits, 70000 arrives as 4464, and 40000 as -25536, which becomes 0.
    horizontalHeader()->resizeSection(nSpalte, nBreite < 0 ? 0 : nBreite);
}

int CExListCtrl::MindestSpaltenbreite(int nSpalte, std::string_view beispiel) const
{
    if (nSpalte < 0 || nSpalte >= horizontalHeader()->count())
        return 0;
    // The header's own need is the lower limit; the sample text can only raise it.
    int breite = horizontalHeader()->sectionSizeHint(nSpalte);
    if (!beispiel.empty())
        breite = std::max(breite, ZellenBreite(beispiel));
    return breite;
}

int CExListCtrl::ZellenBreite(std::string_view text) const
{
    // measured as the cells draw it: the list font, 3 pixels in front, a little room behind
    CDC dc;
    CFont schrift;
    schrift.CreateFontIndirect(&m_logSchrift);
    CFont* pAlt = dc.SelectObject(&schrift);
    // The 3 pixels in front must match the indent of rcText in ZeichneZelle, or measured columns
    // would cut their text. A text 40 pixels wide needs 47.
    const int breite = 3 + int(dc.GetTextExtent(std::string(text)).cx) + 4;
    dc.SelectObject(pAlt);
    return breite;
}

void CExListCtrl::ErweitereSpalteFuerTexte(int nSpalte, int nVon, int nBis)
{
    // The rows run from nVon up to but not including nBis and are clipped to the list, so a caller
    // may pass a range that reaches past either end.
    nVon = std::max(nVon, 0);
    nBis = std::min(nBis, m_pModell->GetAnzahl());
    // a column of width 0 is one the user has hidden
    if (nSpalte < 0 || nSpalte >= horizontalHeader()->count() || nVon >= nBis || GetSpaltenbreite(nSpalte) == 0)
        return;
    // The widest text found by the widths of its characters (thousands of alike test numbers
    // cost no more than a look-up each), then measured whole.
    std::string_view breitester;
    {
        CDC dc;
        CFont schrift;
        schrift.CreateFontIndirect(&m_logSchrift);
        CFont* pAlt = dc.SelectObject(&schrift);
        // One width per byte value, -1 while not yet measured.
        std::array<int, 256> aZeichen;
        aZeichen.fill(-1);
        int nBreitester = 0;
        for (int z = nVon; z < nBis; ++z) {
            const std::string_view text = m_pModell->GetText(z, nSpalte);
            int n = 0;
            // As a signed char, a byte such as 0xFC would be -4 and index in front of the array.
            for (const unsigned char c : text) {
                int& w = aZeichen[c];
                if (w < 0)
                    w = int(dc.GetTextExtent(std::string(1, char(c))).cx);
                n += w;
            }
            // The sum only picks the candidate, since single widths need not add up to the width
            // of the whole text. Of equal sums the first stays.
            if (n > nBreitester) {
                nBreitester = n;
                breitester = text;
            }
        }
        dc.SelectObject(pAlt);
    }
    if (breitester.empty())
        return;
    const int nNoetig = ZellenBreite(breitester);
    // Columns only grow here; a wider one set by the user is kept.
    if (GetSpaltenbreite(nSpalte) < nNoetig)
        SetSpaltenbreite(nSpalte, nNoetig);
}

void CExListCtrl::SetRedraw(bool bEin)
{
    viewport()->setUpdatesEnabled(bEin);
    // Repaints asked for while updates were off are not carried out, so switching on requests the
    // whole viewport.
    if (bEin)
        viewport()->update();
}

void CExListCtrl::AktualisiereZeilenbild(int nZeile)
{
    if (nZeile < 0 || nZeile >= GetItemCount())
        return;
    const int y = rowViewportPosition(nZeile);
    viewport()->update(QRect(0, y, viewport()->width(), rowHeight(nZeile)));
}

// ---------------------------------------------------------------------------------------
// Drawing

void CExListCtrl::ZeichneZelle(CDC* pDC, const CRect& rc, int nZeile, int nSpalte, bool bAusgewaehlt) const
{
    if (nZeile < 0 || nZeile >= GetItemCount() || nSpalte < 0 || nSpalte >= LISTE_ANZ_SPALTEN)
        return;
    const SListenZeile& zeile = m_pModell->Zeile(nZeile);
    const CVersuch* pVersuch = zeile.pVersuch;

    CFont schrift;
    schrift.CreateFontIndirect(&m_logSchrift);
    CFont* pAltFont = pDC->SelectObject(&schrift);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(FARBE_TEXT);

    COLORREF hintergrund = FARBE_NORMAL;
    // A selected row has two possible colours: the flag in the test itself picks between them and
    // is separate from the table's selection in bAusgewaehlt.
    if (bAusgewaehlt)
        hintergrund = (pVersuch && pVersuch->m_bAusgewaehlt) ? FARBE_AUSGEWAEHLT_EINER : FARBE_AUSGEWAEHLT;
    // The ground goes first, because marks, separator and text are all drawn over it.
    pDC->FillSolidRect(rc, hintergrund);

    if (nSpalte == 0)
        ZeichneF12Markierung(pDC, rc, pVersuch);
    else
        pDC->FillSolidRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), FARBE_TRENNER);

    CRect rcText = rc;
    rcText.left += 3;
    if (nSpalte == SPALTE_MATERIAL && pVersuch && pVersuch->HatEingebauteMaterialDef())
        pDC->SetTextColor(FARBE_EINGEBAUT);
    // No character is narrower than a pixel, so a cell never shows more characters than it
    // is wide; longer texts are cut before the ellipsis is fitted.
    const std::string_view text = zeile.Text(nSpalte);
    // One character more than the pixels allow, so that a cut text still overflows and gets its
    // ellipsis. A cell 50 wide leaves 47 for text and passes up to 48 characters.
    const size_t nMax = size_t(std::max(0, rcText.Width())) + 1;
    pDC->DrawText(std::string(text.substr(0, nMax)), &rcText, TEXT_FORMAT);
    pDC->SetTextColor(FARBE_TEXT);

    if (nSpalte == SPALTE_STATUS)
        ZeichneStatusspalte(pDC, rc, pVersuch);
    pDC->SelectObject(pAltFont);
}

void CExListCtrl::DrawItem(CDC* pDC, int nZeile, bool bAusgewaehlt, int x0, int y0) const
{
    if (nZeile < 0)
        return;
    const QHeaderView* pHeader = horizontalHeader();
    // A row without a height in the view, such as a hidden one, is drawn with the standard height.
    const int h = rowHeight(nZeile) > 0 ? rowHeight(nZeile) : GetZeilenhoehe();
    int x = x0;
    for (int k = 0; k < pHeader->count(); ++k) {
        // Going by screen position makes the drawn row follow the column order the user has
        // dragged.
        const int c = pHeader->logicalIndex(k);
        if (pHeader->isSectionHidden(c))
            continue;
        const int w = pHeader->sectionSize(c);
        if (w > 0)
            ZeichneZelle(pDC, CRect(x, y0, x + w, y0 + h), nZeile, c, bAusgewaehlt);
        x += w;
    }
}

void CExListCtrl::ZeichneF12Markierung(CDC* pDC, CRect rc, const CVersuch* pVersuch)
{
    if (!pVersuch || pVersuch->GetFeldTeil(18, 3) != "1")
        return;
    // The border of 1 pixel leaves the row's ground visible around the mark, so a selected row can
    // still be recognised. rc is a copy, the caller's cell stays unchanged.
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(rc, FARBE_F12);
}

std::vector<const char*> CExListCtrl::GetBalkenSchluessel(const CVersuch& versuch)
{
    // The place in this list is the place of the bar, counted from the left. A key added at the
    // end leaves the other bars where they are.
    if (!versuch.HatEingebauteMaterialDef())
        return {g_aVersuchsartenAllgemein.begin(), g_aVersuchsartenAllgemein.end()};
    std::vector<const char*> a(g_aVersuchsartenGleisschotter.begin(), g_aVersuchsartenGleisschotter.end());
    // Built-in BK, RK and RC mixtures list the recycled-material composition among their
    // side tests; without its own bar that test could never be seen or opened.
    if (versuch.IstBkRkRcMaterial())
        a.push_back(VA_RCZUS);
    return a;
}

int CExListCtrl::GetBalkenStatus(const std::string& statusliste, const std::string& key)
{
    // A key that does not occur at all is missing; one that occurs without a colon and digit ends
    // in STATUS_ANDERS.
    if (key.empty() || statusliste.find(key) == std::string::npos)
        return STATUS_FEHLT;
    const std::string tag = key + ":";
    // If a key occurs more than once, the order of these digits decides, not the order in the
    // list: with "X:9 X:1" the result for X is 1.
    for (char c : {'0', '1', '7', '8', '9'})
        if (statusliste.find(tag + c) != std::string::npos)
            return c - '0';
    // Any other status keeps its own code (and colour), never its neighbour's.
    const size_t p = statusliste.find(tag);
    // The tag may be the end of the list, so the length is checked before the next character is
    // read. "X:4" gives 4, while "X:" at the end gives STATUS_ANDERS.
    if (p != std::string::npos && p + tag.size() < statusliste.size()) {
        const char c = statusliste[p + tag.size()];
        if (c >= '0' && c <= '9')
            return c - '0';
    }
    return STATUS_ANDERS;
}

COLORREF CExListCtrl::GetBalkenFarbe(int nStatus)
{
    switch (nStatus) {
    case STATUS_FEHLT:
        return FARBE_FEHLT;
    case 0:
        return RGB(255, 255, 255);
    case 7:
    case 8:
        return FARBE_ERFUELLT;
    case 9:
        return FARBE_NICHT_ERFUELLT;
    default:
        return RGB(0, 0, 0); // 1, 2 to 6 and any other code
    }
}

void CExListCtrl::ZeichneVersuchsartMarke(CDC* pDC, CRect rc, int nStatus)
{
    // White needs an outline to stand out: a black bar is drawn first, then a white one smaller by
    // a pixel on each side. A bar 5 wide keeps 3 white pixels.
    if (nStatus == 0) {
        pDC->FillSolidRect(rc, RGB(0, 0, 0));
        rc.DeflateRect(1, 1);
    }
    pDC->FillSolidRect(rc, GetBalkenFarbe(nStatus));
}

void CExListCtrl::ZeichneStatMarke(CDC* pDC, const CRect& rc)
{
    CRect rcText = rc;
    pDC->DrawText("Stat", &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const int m = (rc.top + rc.bottom) / 2;
    CPen stift(PS_SOLID, 1, FARBE_STAT_STRICH);
    CPen* pAlt = pDC->SelectObject(&stift);
    // The line runs through the middle of the text just drawn. Font and text colour are those the
    // caller has set in the device context.
    pDC->MoveTo(rc.left, m);
    pDC->LineTo(rc.left + STAT_STRICH, m);
    pDC->SelectObject(pAlt);
}

void CExListCtrl::ZeichneSortiermarke(CDC* pDC, const CRect& rc, int nWert)
{
    // Zero draws nothing, 1 a tick, and any other value an exclamation mark.
    if (nWert == 0)
        return;
    const int x = rc.left;
    const int m = (rc.top + rc.bottom) / 2;
    const COLORREF farbe = nWert == 1 ? FARBE_SORTIERMARKE_1 : FARBE_SORTIERMARKE;
    CPen stift(PS_SOLID, 1, farbe);
    CBrush pinsel(farbe);
    CPen* pAltStift = pDC->SelectObject(&stift);
    CBrush* pAltPinsel = pDC->SelectObject(&pinsel);
    if (nWert == 1) {
        // The points reach 6 pixels above and below the middle: in a row from 0 to 17 the middle
        // is 8 and the tick spans 2 to 14.
        const CPoint haken[] = {{x, m + 3},     {x, m},         {x + 3, m + 3}, {x + 9, m - 6},
                                {x + 9, m - 3}, {x + 3, m + 6}, {x, m + 3}};
        pDC->Polygon(haken, 7);
    } else {
        const CPoint strich[] = {{x + 3, m - 6}, {x + 4, m + 1}, {x + 6, m + 1}, {x + 7, m - 6}};
        const CPoint punkt[] = {{x + 4, m + 3}, {x + 4, m + 6}, {x + 6, m + 6}, {x + 6, m + 3}};
        pDC->Polygon(strich, 4);
        pDC->Polygon(punkt, 4);
    }
    // Brush and pen are local, so the old ones must be back in the device context before they are
    // destroyed.
    pDC->SelectObject(pAltPinsel);
    pDC->SelectObject(pAltStift);
}

void CExListCtrl::ZeichneBemerkungMarke(CDC* pDC, const CRect& rc)
{
    const COLORREF alt = pDC->SetTextColor(FARBE_BEMERKUNG);
    CRect rcText = rc;
    pDC->DrawText(TranslateMsg(5100, "i.B."), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(alt);
}

void CExListCtrl::ZeichneStatusspalte(CDC* pDC, const CRect& rc, const CVersuch* pVersuch)
{
    if (!pVersuch)
        return;
    const int nGespeichert = pDC->SaveDC();
    // The symbols have fixed offsets and would spill into the next column when this one is narrow.
    // At a width of 100 the "Stat" mark at 110 disappears completely. RestoreDC at the end lifts
    // the clipping again.
    pDC->IntersectClipRect(rc);

    const std::string liste = pVersuch->GetStatusliste();
    const std::vector<const char*> aSchluessel = GetBalkenSchluessel(*pVersuch);
    for (size_t k = 0; k < aSchluessel.size(); ++k) {
        // The third bar, k = 2, starts 3 + 14 = 17 pixels into the cell and ends at 22.
        const int x = rc.left + X_BALKEN + BALKEN_ABSTAND * int(k);
        ZeichneVersuchsartMarke(pDC, CRect(x, rc.top + 3, x + BALKEN_BREITE, rc.bottom - 3),
                                GetBalkenStatus(liste, aSchluessel[k]));
    }
    if (pVersuch->GetFeldTeil(1, 4) == "0")
        ZeichneStatMarke(pDC, CRect(rc.left + X_STAT, rc.top, rc.right, rc.bottom));
    ZeichneSortiermarke(pDC, CRect(rc.left + X_SORTIERMARKE, rc.top, rc.right, rc.bottom),
                        ZahlAtoi(pVersuch->GetFeldTeil(18, 7)));
    if (!pVersuch->GetFeldTeil(1, 21).empty())
        ZeichneBemerkungMarke(pDC, CRect(rc.left + X_BEMERKUNG, rc.top, rc.right, rc.bottom));

    pDC->RestoreDC(nGespeichert);
}

// ---------------------------------------------------------------------------------------
// Remark pop-up

void CExListCtrl::OnMouseMove(const QPoint& pt, const QPoint& ptBildschirm)
{
    if (!parentWidget())
        return;
    // The first visible row is the reference for the calculation below; an empty list gives -1.
    const int nOben = rowAt(0);
    if (nOben < 0)
        return;
    const QRect bounds = visualRect(m_pModell->index(nOben, SPALTE_STATUS));
    const int h = bounds.height();
    if (h <= 0)
        return;
    // Counts rows down from the first visible one, which relies on all rows having the same
    // height. With row 10 at the top, a height of 17 and y = 40 this gives 10 + 2 = 12. Below the
    // last row the number reaches GetItemCount() or more.
    const int nZeile = nOben + (pt.y() - bounds.top()) / h;
    const int links = bounds.left() + X_BEMERKUNG;
    const int rechts = links + BEMERKUNG_BAND;
    if (nZeile >= GetItemCount()) {
        g_nBemerkungZeile = -1;
    } else if (pt.x() < links || pt.x() > rechts) {
        // Forgetting the row lets the same remark come up again when the mouse returns to it.
        g_nBemerkungZeile = -1;
        if (m_pBemerkungDlg)
            m_pBemerkungDlg->Verstecke();
    } else if (nZeile != g_nBemerkungZeile && GetVersuch(nZeile)) {
        const CVersuch* pVersuch = GetVersuch(nZeile);
        // The pop-up has room for a few lines; an endless remark is cut.
        std::string bemerkung = pVersuch->GetBemerkung().substr(0, BEMERKUNG_MAX);
        // A stored remark carries this marker in place of a line break.
        StrReplace(bemerkung, "#CRLF#", "\r\n");
        bemerkung = AnsiTrimRechts(bemerkung);
        const std::string titel = pVersuch->GetFeldTeil(1, 0) + "  " + pVersuch->GetFeldTeil(18, 0);
        if (m_pBemerkungDlg) {
            m_pBemerkungDlg->Zeige(titel, bemerkung);
            m_pBemerkungDlg->Verschiebe(ptBildschirm.x(), ptBildschirm.y());
        }
        g_nBemerkungZeile = nZeile;
    }
}

// ---------------------------------------------------------------------------------------
// Events

void CExListCtrl::keyPressEvent(QKeyEvent* pEvent)
{
    const int nTaste = pEvent->key();
    const Qt::KeyboardModifiers mods = pEvent->modifiers();
    // Goes out before the list acts, so a directly connected slot still sees the old row and
    // selection.
    emit KeyDown(nTaste, mods);
    const bool bAltZiffer = (mods & Qt::AltModifier) && nTaste >= Qt::Key_0 && nTaste <= Qt::Key_9;
    // These keys belong to the view; the list must not search for them.
    if (nTaste == Qt::Key_F12 || nTaste == Qt::Key_ScrollLock || bAltZiffer) {
        // Accepting the event also keeps Qt from passing it on to the parent widget.
        pEvent->accept();
        return;
    }
    if (nTaste != Qt::Key_Home && nTaste != Qt::Key_End) {
        QTableView::keyPressEvent(pEvent);
        return;
    }
    // Home and End, with Ctrl or without, choose the first or last test; they move up and
    // down only, the columns in view stay in view.
    const int nSeitlich = horizontalScrollBar()->value();
    // With Ctrl, an extended selection would move only the focus and select nothing, so the table
    // gets a copy without it. Shift stays and still extends the selection.
    QKeyEvent ohneStrg(pEvent->type(), nTaste, mods & ~Qt::ControlModifier, pEvent->text(), pEvent->isAutoRepeat());
    QTableView::keyPressEvent(&ohneStrg);
    // The table marked the copy, so its answer is carried over to the real event.
    pEvent->setAccepted(ohneStrg.isAccepted());
    // Moving to the new row may scroll sideways to show the current cell; this puts the old
    // position back.
    horizontalScrollBar()->setValue(nSeitlich);
}

QModelIndex CExListCtrl::moveCursor(CursorAction aktion, Qt::KeyboardModifiers mods)
{
    // A table goes to its first or last column here, which scrolls "Prüf-Nr." out of view;
    // the rows are what this list holds.
    if ((aktion == MoveHome || aktion == MoveEnd) && GetItemCount() > 0) {
        // Without a current cell the leftmost column is taken. An empty header would return -1
        // there, which std::max below turns into 0.
        const int nSpalte = currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
        return m_pModell->index(aktion == MoveHome ? 0 : GetItemCount() - 1, std::max(nSpalte, 0));
    }
    return QTableView::moveCursor(aktion, mods);
}

void CExListCtrl::mouseMoveEvent(QMouseEvent* pEvent)
{
    QTableView::mouseMoveEvent(pEvent);
    OnMouseMove(pEvent->position().toPoint(), pEvent->globalPosition().toPoint());
}

void CExListCtrl::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    QTableView::mouseDoubleClickEvent(pEvent);
    // The row is -1 when the click lands below the last test, so receivers must check it.
    if (pEvent->button() == Qt::LeftButton)
        emit DblClk(rowAt(pEvent->position().toPoint().y()));
}

void CExListCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    QTableView::mousePressEvent(pEvent);
    // Sent after the table has handled the press, so the selection is already up to date. The row
    // can be -1 here too; the position is in screen coordinates.
    if (pEvent->button() == Qt::RightButton)
        emit RClick(rowAt(pEvent->position().toPoint().y()), pEvent->globalPosition().toPoint());
}

void CExListCtrl::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A move within the same row does not count as a change. A single click can send ItemChanged
    // twice, from here and from selectionChanged, so receivers must cope with repeats.
    if (current.row() != previous.row())
        emit ItemChanged();
}

void CExListCtrl::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    emit ItemChanged();
}

// ---------------------------------------------------------------------------------------

CTestListeDelegate::CTestListeDelegate(CExListCtrl* pListe) : QStyledItemDelegate(pListe), m_pListe(pListe) {}

void CTestListeDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class does not paint at all, so neither a focus frame nor style colours appear;
    // everything visible in a cell comes from ZeichneZelle.
    CQtDC dc(pPainter);
    m_pListe->ZeichneZelle(&dc, ZuCRect(option.rect), index.row(), index.column(),
                           option.state.testFlag(QStyle::State_Selected));
}

QSize CTestListeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Returns the sizes now in force rather than measuring the text, so fitting a column to its
    // contents does not widen it for a long text.
    return QSize(m_pListe->GetSpaltenbreite(index.column()), m_pListe->GetZeilenhoehe());
}
