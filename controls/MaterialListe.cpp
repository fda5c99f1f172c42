#include "controls/MaterialListe.h"

#include "platform/Ansi.h"
#include "platform/AnsiSortierung.h"
#include "records/MaterialDefinition.h"
#include "records/Sprache.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

int CMaterialListCtrl::s_aSortRichtung[10] = {};

namespace
{

struct SSpalte {
    UINT nTextID; // 0: not translated
    const char* text;
    int nBreite; // -1: default
    const char* schluessel;
};

constexpr SSpalte kSpalten[10] = {
    {6441, "Status", -1, ""},
    {6442, "Bezeichnung", -1, "BEZEICHNUNG"},
    {6443, "Materialart", -1, "SPEZ_1"},
    {6444, "Vorschrift", -1, "SPEZ_2"},
    {6445, "Prüfart", -1, "SPEZ_3"},
    {0, "ID", -1, "ID"},
    {6446, "angelegt", 50, "CTIME"},
    {6447, "letzte Änderung", 50, "MTIME"},
    {7452, "Grundpreis [€]", 50, "GRUNDPR"},
    {7453, "vom", 50, "GRUNDPRDAT"},
};

// The place of each column's key among a definition's values (-1 for column 0).
constexpr std::array<int, 10> kPlatz = [] {
    std::array<int, 10> a{};
    for (size_t c = 0; c < a.size(); ++c)
        a[c] = CMaterialWerte::Platz(kSpalten[c].schluessel);
    return a;
}();
static_assert(kPlatz[0] == -1 && kPlatz[1] >= 0 && kPlatz[9] >= 0);

int Vergleiche(void* p1, void* p2, std::intptr_t lParamSort)
{
    auto* a = static_cast<CMaterialDefinition*>(p1);
    auto* b = static_cast<CMaterialDefinition*>(p2);
    if (!a || !b)
        return 0;
    const int nSpalte = int(lParamSort % 100);
    if (nSpalte < 1 || nSpalte >= 10)
        return 0;
    const std::string_view ta = a->m_mapAnzeige.Finde(kPlatz[size_t(nSpalte)]).value_or(std::string_view());
    const std::string_view tb = b->m_mapAnzeige.Finde(kPlatz[size_t(nSpalte)]).value_or(std::string_view());
    return lParamSort >= 100 ? AnsiVergleicheDeutsch(ta, tb) : AnsiVergleicheDeutsch(tb, ta);
}

} // namespace

// A row that answers from what it keeps in itself: the shown texts of its definition (pieces
// of the definition's text, shared), the headings' alignments (shared by the rows made
// together) and the item data. A plain row keeps a list of values per column and a string
// per text: some twenty small blocks a row, which a list of thousands of definitions pays for
// when it fills and again when it goes. This row answers every question as a plain row
// filled with the same values would; a value set later is handed to the plain row's place,
// and a value set unchanged changes nothing, as there.
class CMaterialListCtrl::CZeile final : public QTreeWidgetItem
{
public:
    static constexpr int MAX_SPALTEN = 10;
    using Ausrichtungen = std::shared_ptr<const std::vector<QVariant>>;

    // nTexte texts from column 0 on: a definition's shown texts (texte), a separator's text
    // in column 1 (pTrenntext), or empty texts (neither).
    CZeile(Ausrichtungen pAusrichtung, void* pDaten, int nTexte, const CMaterialWerte* pTexte,
           const std::string_view* pTrenntext)
        : m_texte(pTexte ? *pTexte : CMaterialWerte()), m_strTrenntext(pTrenntext ? *pTrenntext : std::string_view()),
          m_pAusrichtung(std::move(pAusrichtung)), m_pDaten(pDaten), m_nTexte(nTexte),
          m_bTrennzeile(pTrenntext != nullptr)
    {
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }

    QVariant data(int nSpalte, int nRolle) const override
    {
        if (std::optional<QVariant> wert = Eigener(nSpalte, nRolle))
            return *wert;
        return QTreeWidgetItem::data(nSpalte, nRolle);
    }

    void setData(int nSpalte, int nRolle, const QVariant& wert) override
    {
        if (std::optional<QVariant> eigener = Eigener(nSpalte, nRolle)) {
            if (*eigener == wert)
                return;
            m_nAbgegeben |= Bit(nSpalte, nRolle);
        }
        QTreeWidgetItem::setData(nSpalte, nRolle, wert);
    }

private:
    // Bits of m_nAbgegeben: the texts of columns 0-9, their alignments, the item data.
    static std::uint32_t Bit(int nSpalte, int nRolle)
    {
        if (nRolle == Qt::TextAlignmentRole)
            return 1u << (MAX_SPALTEN + nSpalte);
        if (nRolle == kDatenRolle)
            return 1u << (2 * MAX_SPALTEN);
        return 1u << nSpalte;
    }

    std::string_view Text(int nSpalte) const
    {
        if (m_bTrennzeile)
            return nSpalte == 1 ? std::string_view(m_strTrenntext) : std::string_view();
        return nSpalte > 0 ? m_texte.Finde(kPlatz[size_t(nSpalte)]).value_or(std::string_view()) : std::string_view();
    }

    // The value this row keeps for the cell and role, or nothing when the plain row's place
    // holds it (never kept here, or set since).
    std::optional<QVariant> Eigener(int nSpalte, int nRolle) const
    {
        if (nSpalte < 0 || nSpalte >= MAX_SPALTEN)
            return std::nullopt;
        if (nRolle == Qt::DisplayRole || nRolle == Qt::EditRole) {
            if (nSpalte < m_nTexte && !(m_nAbgegeben & Bit(nSpalte, nRolle)))
                return QVariant(fromAnsi(Text(nSpalte)));
        } else if (nRolle == Qt::TextAlignmentRole) {
            if (nSpalte < int(m_pAusrichtung->size()) && !(m_nAbgegeben & Bit(nSpalte, nRolle)))
                return (*m_pAusrichtung)[size_t(nSpalte)];
        } else if (nRolle == kDatenRolle) {
            if (nSpalte == 0 && !(m_nAbgegeben & Bit(nSpalte, nRolle)))
                return QVariant::fromValue(reinterpret_cast<quintptr>(m_pDaten));
        }
        return std::nullopt;
    }

    const CMaterialWerte m_texte;
    const std::string m_strTrenntext;
    Ausrichtungen m_pAusrichtung;
    void* m_pDaten;
    int m_nTexte;
    bool m_bTrennzeile;
    std::uint32_t m_nAbgegeben = 0;
};

CMaterialListCtrl::CMaterialListCtrl(QWidget* pParent) : CPersListCtrl(pParent) {}

const char* CMaterialListCtrl::SpaltenSchluessel(int nSpalte)
{
    return nSpalte >= 1 && nSpalte < 10 ? kSpalten[nSpalte].schluessel : "";
}

void CMaterialListCtrl::InitSpalten()
{
    for (int i = 0; i < 10; ++i) {
        const SSpalte& s = kSpalten[i];
        const std::string titel = s.nTextID ? TranslateMsg(s.nTextID, s.text) : std::string(s.text);
        InsertColumn(i, titel, LVCFMT_LEFT, s.nBreite);
    }
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
}

void CMaterialListCtrl::AktualisiereZeile(int nItem)
{
    auto* pDef = static_cast<CMaterialDefinition*>(GetItemData(nItem));
    if (!pDef)
        return;
    for (int c = 1; c < 10; ++c) {
        const std::string text = pDef->GetWert(kSpalten[c].schluessel);
        SetItemText(nItem, c, text);
        pDef->m_mapAnzeige.Wert(kPlatz[size_t(c)]) = text;
    }
}

std::shared_ptr<const std::vector<QVariant>> CMaterialListCtrl::Ausrichtungen() const
{
    auto p = std::make_shared<std::vector<QVariant>>();
    const QTreeWidgetItem* pKopf = headerItem();
    for (int c = 0; c < std::min(columnCount(), int(CZeile::MAX_SPALTEN)); ++c)
        p->push_back(pKopf->data(c, Qt::TextAlignmentRole));
    return p;
}

QTreeWidgetItem*
CMaterialListCtrl::NeueMaterialzeile(CMaterialDefinition* pDef, const std::string_view* pTrenntext,
                                     const std::shared_ptr<const std::vector<QVariant>>& pAusrichtung) const
{
    // without columns a row takes only the text of column 0, as CListCtrl::InsertItem
    const int nTexte = std::min(pTrenntext ? 2 : 10, std::max(columnCount(), 1));
    const bool bDefinition = pDef && !pTrenntext;
    if (bDefinition)
        for (size_t c = 1; c < 10; ++c)
            pDef->m_mapAnzeige.Uebernimm(kPlatz[c], pDef->m_mapWerte);
    auto* pZeile = new CZeile(pAusrichtung, pDef, nTexte, bDefinition ? &pDef->m_mapAnzeige : nullptr, pTrenntext);
    const QTreeWidgetItem* pKopf = headerItem();
    for (int c = CZeile::MAX_SPALTEN; c < columnCount(); ++c)
        pZeile->QTreeWidgetItem::setData(c, Qt::TextAlignmentRole, pKopf->data(c, Qt::TextAlignmentRole));
    if (HatCheckboxes()) {
        pZeile->setFlags(pZeile->flags() | Qt::ItemIsUserCheckable);
        pZeile->setCheckState(0, Qt::Unchecked);
    }
    return pZeile;
}

void CMaterialListCtrl::FuegeEin(int nIndex, CMaterialDefinition* pDef)
{
    QTreeWidgetItem* pZeile = NeueMaterialzeile(pDef, nullptr, Ausrichtungen());
    if (nIndex < 0) {
        delete pZeile;
        return;
    }
    insertTopLevelItem(std::min(nIndex, topLevelItemCount()), pZeile);
}

void CMaterialListCtrl::FuegeTrennzeileEin(int nIndex, const std::string& strText)
{
    const std::string_view text = strText;
    if (nIndex >= 0)
        insertTopLevelItem(std::min(nIndex, topLevelItemCount()), NeueMaterialzeile(nullptr, &text, Ausrichtungen()));
}

void CMaterialListCtrl::HaengeAn(const std::vector<SZeile>& zeilen)
{
    const auto pAusrichtung = Ausrichtungen();
    QList<QTreeWidgetItem*> neu;
    neu.reserve(qsizetype(zeilen.size()));
    for (const SZeile& z : zeilen)
        neu.append(NeueMaterialzeile(z.pDef, z.pDef ? nullptr : &z.strTrenntext, pAusrichtung));
    addTopLevelItems(neu);
}

CMaterialDefinition* CMaterialListCtrl::GetAuswahl() const
{
    const int n = GetNextItem(-1, LVNI_SELECTED);
    return n < 0 ? nullptr : static_cast<CMaterialDefinition*>(GetItemData(n));
}

void CMaterialListCtrl::OnColumnClick(int nCol)
{
    if (nCol < 0 || nCol >= 10)
        return;
    s_aSortRichtung[nCol] = s_aSortRichtung[nCol] == 0 ? 100 : 0;
    SortItemsInGruppen(&Vergleiche, nCol + s_aSortRichtung[nCol]);
}
