#pragma once
// CMaterialListCtrl: the list of material definitions of the new-test dialog: one row per
// definition (item data: the definition, not owned), separator rows (no item data) between
// groups, and sorting by a column on a click on its heading (first click ascending, then
// descending; the direction is kept per column for all material lists of the process).
// Separator and blank rows keep their places when sorting; the rows between them are
// sorted among themselves.
//
//     m_liste.InitSpalten();
//     m_liste.LoadColumnWidths("spaltenbreiten", "materialListctrl2_spalten", "0;185;86;87;233");
//     m_liste.FuegeTrennzeileEin(m_liste.GetItemCount(), " Gleisschotter");
//     m_liste.FuegeEin(m_liste.GetItemCount(), pDef);
//     m_liste.HaengeAn({{pDef1, {}}, {nullptr, " Gleisschotter"}, {pDef2, {}}}); // many rows
//     CMaterialDefinition* pGewaehlt = m_liste.GetAuswahl();
#include "controls/ListCtrl.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMaterialDefinition;

class CMaterialListCtrl : public CPersListCtrl
{
    Q_OBJECT
public:
    explicit CMaterialListCtrl(QWidget* pParent = nullptr);

    // The ten columns (Status, Bezeichnung, Materialart, Vorschrift, Prüfart, ID, angelegt,
    // letzte Änderung, Grundpreis [€], vom).
    void InitSpalten();
    void FuegeEin(int nIndex, CMaterialDefinition* pDef);
    void FuegeTrennzeileEin(int nIndex, const std::string& strText);
    // A row to append: the definition's row, or a separator row with the text where the
    // definition is null.
    struct SZeile {
        CMaterialDefinition* pDef = nullptr;
        std::string_view strTrenntext;
    };
    // Appends the rows in one step: the same rows as FuegeEin and FuegeTrennzeileEin at the
    // end, but the list is told once (filling a long list).
    void HaengeAn(const std::vector<SZeile>& zeilen);
    // Fills columns 1-9 of a row from its definition (after the definition changed).
    void AktualisiereZeile(int nItem);
    // The definition of the first selected row; null when none or a separator is selected.
    CMaterialDefinition* GetAuswahl() const;

    // The definition key shown in a column; "" for columns 0 and beyond 9.
    static const char* SpaltenSchluessel(int nSpalte);
    // Sort directions per column, shared by all material lists: 0 the next click sorts
    // ascending, 100 descending.
    static int s_aSortRichtung[10];

protected:
    void OnColumnClick(int nCol) override;

private:
    class CZeile;
    // The headings' alignments, for the rows made now.
    std::shared_ptr<const std::vector<QVariant>> Ausrichtungen() const;
    // A row not yet in the list: a separator with the text in column 1 when pTrenntext is
    // given, else the definition's row (its shown texts kept in its m_mapAnzeige; all empty
    // without a definition).
    QTreeWidgetItem* NeueMaterialzeile(CMaterialDefinition* pDef, const std::string_view* pTrenntext,
                                       const std::shared_ptr<const std::vector<QVariant>>& pAusrichtung) const;
};
