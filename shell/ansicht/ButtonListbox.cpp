#include "shell/ansicht/ButtonListbox.h"

#include "controls/SysFarben.h"
#include "platform/Ansi.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/Zahl.h"
#include "records/MaterialDefinition.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuchsarten.h"
#include "reports/StatusMarke.h"

#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

void ButtArr::Add(const std::string& key)
{
    push_back(key + "|" + GetVersuchsartName(key));
}

namespace
{
struct SGleisEintrag {
    const char* key;
    const char* caption;
    UINT nID;
};
const SGleisEintrag g_aGleisschotter[] = {
    {VA_GRUND, "Grunddaten", 5001},
    {VA_SIEBL, "Sieblinie", 5002},
    {VA_GS_KORNFORM, "Kornform", 5003},
    {VA_GS_PLATTIGKEIT, "Plattigkeit", 5004},
    {VA_GS_WASSER, "Wasseraufnahme", 5015},
    {VA_GS_KRISTALL, "Kristallisation", 5016},
    {VA_GS_LAENGER100, "Länge > 100 mm", 5014},
    {VA_GS_REINHEIT, "Reinheit", 5017},
    {VA_GS_UMWELT, "Umweltverträglichkeit", 5018},
};
} // namespace

CButtonListbox::CButtonListbox(QWidget* pParent) : QListWidget(pParent)
{
    setItemDelegate(new CButtonListboxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setSpacing(0);
    // The height fits every entry where the window has the room; where not, the bar shows
    // (PasseHoeheAn).
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A plain box is one pixel wide; a sunken one would take two and hide part of the last entry.
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    // A click must not scroll the entries under the mouse: the release would hit another one.
    setAutoScroll(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_logSchrift.lfHeight = -12;
    m_logSchrift.lfCharSet = DEFAULT_CHARSET;
    m_logSchrift.lfFaceName = "Arial";
    InitListen();
}

CButtonListbox::~CButtonListbox() = default;

void CButtonListbox::InitListen()
{
    m_aAllgemein.clear();
    for (const char* key : g_aVersuchsartenAllgemein)
        m_aAllgemein.Add(key);
    m_aGleisschotter.clear();
    for (const SGleisEintrag& e : g_aGleisschotter)
        m_aGleisschotter.push_back(std::string(e.key) + "|" + TranslateMsg(e.nID, e.caption));
}

void CButtonListbox::Fuelle(const std::vector<std::string>& aEintraege)
{
    clear();
    m_aEintraege = aEintraege;
    for (const std::string& e : m_aEintraege)
        addItem(fromAnsi(StrGetTeil(e, "|", 1)));
    // Entries never change with the hover index of a previous list.
    if (m_nHover >= GetCount())
        m_nHover = -1;
    PasseHoeheAn();
    scrollToTop();
}

void CButtonListbox::FuelleListe()
{
    m_logSchrift = LogFontAus(font());
    m_bGleisschotter = false;
    m_bMitRCZus = false;
    Fuelle(m_aAllgemein);
}

void CButtonListbox::FuelleNeu()
{
    if (!m_bGleisschotter) {
        Fuelle(m_aAllgemein);
        return;
    }
    std::vector<std::string> a = m_aGleisschotter;
    if (m_bMitRCZus)
        a.push_back(std::string(VA_RCZUS) + "|" + GetVersuchsartName(VA_RCZUS));
    Fuelle(a);
}

void CButtonListbox::SetGleisschotter(bool bGleisschotter, bool bMitRCZus)
{
    bMitRCZus = bGleisschotter && bMitRCZus;
    if (bGleisschotter == m_bGleisschotter && bMitRCZus == m_bMitRCZus)
        return;
    m_bGleisschotter = bGleisschotter;
    m_bMitRCZus = bMitRCZus;
    FuelleNeu();
}

int CButtonListbox::VolleHoehe() const
{
    // the last entry's bottom plus the border
    return GetCount() * ITEM_HOEHE + 2 * frameWidth();
}

int CButtonListbox::MindestHoehe() const
{
    return std::min(VolleHoehe(), 3 * ITEM_HOEHE + 2 * frameWidth());
}

void CButtonListbox::SetHoechstHoehe(int nHoehe)
{
    if (nHoehe == m_nHoechstHoehe)
        return;
    m_nHoechstHoehe = nHoehe;
    PasseHoeheAn();
}

void CButtonListbox::PasseHoeheAn()
{
    // Every entry where the room allows; else whole entries only, so the last one shown is
    // not cut, and the bar reaches the rest.
    int nHoehe = VolleHoehe();
    if (nHoehe > m_nHoechstHoehe) {
        const int nRahmen = 2 * frameWidth();
        nHoehe = nRahmen + std::max(1, (m_nHoechstHoehe - nRahmen) / ITEM_HOEHE) * ITEM_HOEHE;
        nHoehe = std::max(nHoehe, MindestHoehe());
    }
    // Decided here, not left to the list: entries laid out before the bar came would keep
    // the width under it.
    setVerticalScrollBarPolicy(nHoehe < VolleHoehe() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setFixedHeight(nHoehe);
}

void CButtonListbox::SetAktiv(const std::string& key, bool bAktiv)
{
    if (bAktiv)
        m_mapAktiv[key] = "";
    else
        m_mapAktiv.erase(key);
}

bool CButtonListbox::IstAktiv(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return false;
    return m_mapAktiv.count(GetSchluessel(nIndex)) > 0;
}

std::string CButtonListbox::GetText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return {};
    return m_aEintraege[size_t(nIndex)];
}

std::string CButtonListbox::GetSchluessel(int nIndex) const
{
    return StrGetTeil(GetText(nIndex), "|", 0);
}

void CButtonListbox::SetStatus(const std::string& text)
{
    m_mapStatus[StrGetTeil(text, ":", 0)] = StrGetTeil(text, ":", 1);
}

void CButtonListbox::LoescheStatus()
{
    m_mapStatus.clear();
}

void CButtonListbox::SetAlleAktiv(bool bAlleAktiv)
{
    if (bAlleAktiv == m_bAlleAktiv)
        return;
    m_bAlleAktiv = bAlleAktiv;
    viewport()->update();
}

int CButtonListbox::GetStatusWert(const std::string& key) const
{
    const auto it = m_mapStatus.find(key);
    if (it == m_mapStatus.end())
        return -1;
    const std::string& wert = it->second;
    // A status that is no number at all is an unknown code, not "not processed".
    const std::string t = AnsiTrimLinks(wert);
    if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '-' || t[0] == '+'))
        return STATUS_ANDERS;
    return ZahlAtoi(wert);
}

void CButtonListbox::DrawItem(CDC* pDC, int nIndex, const CRect& rcItem) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    pDC->SetBkMode(TRANSPARENT);
    const std::string eintrag = m_aEintraege[size_t(nIndex)];
    const std::string key = StrGetTeil(eintrag, "|", 0);
    const std::string caption = StrGetTeil(eintrag, "|", 1);
    CFont schrift;
    schrift.CreateFontIndirect(&m_logSchrift);
    CFont* pAlt = pDC->SelectObject(&schrift);
    ZeichneEintrag(pDC, rcItem, caption, GetStatusWert(key), m_mapAktiv.count(key) > 0, nIndex == m_nHover);
    pDC->SelectObject(pAlt);
}

void CButtonListbox::ZeichneEintrag(CDC* pDC, const CRect& rcItem, const std::string& caption, int nStatus, bool bAktiv,
                                    bool bHover) const
{
    COLORREF flaeche = GetSysColor(COLOR_BTNFACE);
    COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    if (!bAktiv && !m_bAlleAktiv) {
        text = GetSysColor(COLOR_GRAYTEXT);
    } else if (bHover) {
        flaeche = FARBE_HOVER_FLAECHE;
        text = FARBE_HOVER_TEXT;
    }
    pDC->FillSolidRect(rcItem, flaeche);
    const COLORREF altText = pDC->SetTextColor(text);

    pDC->FillSolidRect(CRect(rcItem.left, rcItem.bottom - 1, rcItem.right, rcItem.bottom), FARBE_KANTE_DUNKEL);
    pDC->FillSolidRect(CRect(rcItem.right - 1, rcItem.top, rcItem.right, rcItem.bottom), FARBE_KANTE_DUNKEL);
    pDC->FillSolidRect(CRect(rcItem.left, rcItem.top, rcItem.right, rcItem.top + 1), FARBE_KANTE_HELL);
    pDC->FillSolidRect(CRect(rcItem.left, rcItem.top, rcItem.left + 1, rcItem.bottom), FARBE_KANTE_HELL);

    if (bAktiv) {
        CRect rcBox(rcItem.left + 4, rcItem.top + 3, rcItem.left + 16, rcItem.bottom - 4);
        if (nStatus == 0) {
            pDC->FillSolidRect(rcBox, RGB(0, 0, 0));
            rcBox.DeflateRect(1, 1);
        }
        ZeichneStatusMarke(pDC, rcBox.left, rcBox.top, rcBox.right, rcBox.bottom, nStatus);
    }

    pDC->SetBkColor(flaeche);
    CRect rcText(rcItem.left + 18, rcItem.top, rcItem.right, rcItem.bottom);
    pDC->DrawText(caption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetTextColor(altText);
}

int CButtonListbox::IndexBei(int y) const
{
    if (GetCount() == 0)
        return -1;
    // The nearest entry, also for a point outside all entries.
    y += verticalOffset();
    int n = y < 0 ? 0 : y / ITEM_HOEHE;
    if (n >= GetCount())
        n = GetCount() - 1;
    return n;
}

void CButtonListbox::mouseMoveEvent(QMouseEvent* pEvent)
{
    const int n = IndexBei(pEvent->position().toPoint().y());
    if (n != m_nHover) {
        m_nHover = n;
        viewport()->update();
    }
    QListWidget::mouseMoveEvent(pEvent);
}

void CButtonListbox::mousePressEvent(QMouseEvent* pEvent)
{
    QListWidget::mousePressEvent(pEvent);
    const QModelIndex i = indexAt(pEvent->position().toPoint());
    m_nGedrueckt = (pEvent->button() == Qt::LeftButton && i.isValid()) ? i.row() : -1;
    if (m_nGedrueckt >= 0)
        setCurrentRow(m_nGedrueckt);
}

void CButtonListbox::mouseReleaseEvent(QMouseEvent* pEvent)
{
    QListWidget::mouseReleaseEvent(pEvent);
    const QModelIndex i = indexAt(pEvent->position().toPoint());
    const int nGedrueckt = m_nGedrueckt;
    m_nGedrueckt = -1;
    // Chosen on release, so a dialog it opens does not start with the button held.
    if (pEvent->button() == Qt::LeftButton && i.isValid() && i.row() == nGedrueckt)
        emit SelChange();
}

void CButtonListbox::keyPressEvent(QKeyEvent* pEvent)
{
    const int nVorher = currentRow();
    QListWidget::keyPressEvent(pEvent);
    if (currentRow() != nVorher && currentRow() >= 0) {
        // the list does not scroll by itself (see the constructor): the chosen entry in view
        scrollToItem(currentItem());
        emit SelChange();
    }
}

// ---------------------------------------------------------------------------------------

CButtonListboxDelegate::CButtonListboxDelegate(CButtonListbox* pListe) : QStyledItemDelegate(pListe), m_pListe(pListe)
{
}

void CButtonListboxDelegate::paint(QPainter* pPainter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    CQtDC dc(pPainter);
    const QRect& r = option.rect;
    m_pListe->DrawItem(&dc, index.row(), CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
}

QSize CButtonListboxDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // no width of its own: the list gives each entry the room beside its bar, also after the
    // bar came or went (a width asked for would be kept from the first layout)
    return QSize(1, CButtonListbox::ITEM_HOEHE);
}
