#include "controls/MaterialListe.h"

#include "platform/Ansi.h"
#include "records/MaterialDefinition.h"
#include "records/Sprache.h"

#include <map>
#include <vector>

int CMaterialListCtrl::s_aSortRichtung[10] = {};

namespace
{

struct SSpalte {
    UINT nTextID; // 0: not translated
    const char* text;
    int nBreite; // -1: default
    const char* schluessel;
};

const SSpalte kSpalten[10] = {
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

std::string Anzeige(const CMaterialDefinition* p, const std::string& key)
{
    auto it = p->m_mapAnzeige.find(key);
    return it == p->m_mapAnzeige.end() ? std::string() : it->second;
}

int Vergleiche(void* p1, void* p2, std::intptr_t lParamSort)
{
    auto* a = static_cast<CMaterialDefinition*>(p1);
    auto* b = static_cast<CMaterialDefinition*>(p2);
    if (!a || !b)
        return 0;
    const std::string key = CMaterialListCtrl::SpaltenSchluessel(int(lParamSort % 100));
    if (key.empty())
        return 0;
    const std::string ta = Anzeige(a, key);
    const std::string tb = Anzeige(b, key);
    return lParamSort >= 100 ? AnsiVergleicheNoCase(ta, tb) : AnsiVergleicheNoCase(tb, ta);
}

} // namespace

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
        const std::string key = kSpalten[c].schluessel;
        const std::string text = pDef->GetWert(key);
        SetItemText(nItem, c, text);
        pDef->m_mapAnzeige[key] = text;
    }
}

void CMaterialListCtrl::FuegeEin(int nIndex, CMaterialDefinition* pDef)
{
    // the whole row at once: long lists are filled row by row
    std::vector<std::string> texte(10);
    if (pDef)
        for (int c = 1; c < 10; ++c) {
            const std::string key = kSpalten[c].schluessel;
            texte[size_t(c)] = pDef->GetWert(key);
            pDef->m_mapAnzeige[key] = texte[size_t(c)];
        }
    InsertItem(nIndex, texte, pDef);
}

void CMaterialListCtrl::FuegeTrennzeileEin(int nIndex, const std::string& strText)
{
    InsertItem(nIndex, {std::string(), strText}, nullptr);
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
