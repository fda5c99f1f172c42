#include "controls/MaterialListe.h"
#include "records/MaterialDefinition.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

std::unique_ptr<CMaterialDefinition> Def(const char* bez, const char* ctime)
{
    auto p = std::make_unique<CMaterialDefinition>();
    p->SetWert("BEZEICHNUNG", bez);
    p->SetWert("CTIME", ctime);
    p->SetWert("SPEZ_1", "Gesteinskörnung");
    return p;
}

std::string Reihe(const CMaterialListCtrl& l)
{
    std::string s;
    for (int i = 0; i < l.GetItemCount(); ++i)
        s += (l.GetItemText(i, 1).empty() ? "_" : l.GetItemText(i, 1)) + " ";
    return s;
}

void KlickeKopf(CMaterialListCtrl& l, int nSpalte)
{
    QHeaderView* h = l.header();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&l));
    const QPoint p(h->sectionViewportPosition(nSpalte) + h->sectionSize(nSpalte) / 2, h->height() / 2);
    ASSERT_GT(p.y(), 0);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p, 300); // apart, so no double click
}

} // namespace

TEST(MaterialListe, SpaltenZeilenUndAuswahl)
{
    CMaterialListCtrl l;
    l.InitSpalten();
    ASSERT_EQ(l.GetColumnCount(), 10);
    EXPECT_EQ(l.GetColumnText(4), "Prüfart");
    EXPECT_EQ(l.GetColumnText(8), "Grundpreis [€]");
    EXPECT_EQ(l.GetColumnWidth(6), 50);
    auto a = Def("Kies 0/32", "20240102");
    a->SetWert("GRUNDPR", "12.50");
    l.FuegeTrennzeileEin(0, " Gleisschotter");
    l.FuegeEin(1, a.get());
    EXPECT_EQ(l.GetItemText(1, 0), "");
    EXPECT_EQ(l.GetItemText(1, 1), "Kies 0/32");
    EXPECT_EQ(l.GetItemText(1, 2), "Gesteinskörnung");
    EXPECT_EQ(l.GetItemText(1, 8), "12.50");
    EXPECT_EQ(a->m_mapAnzeige["CTIME"], "20240102");
    EXPECT_EQ(l.GetAuswahl(), nullptr);
    l.SetItemSelected(0, true);
    EXPECT_EQ(l.GetAuswahl(), nullptr); // a separator row
    l.SetItemSelected(0, false);
    l.SetItemSelected(1, true);
    EXPECT_EQ(l.GetAuswahl(), a.get());
}

// Heading clicks sort ascending, then descending; separator and blank rows keep their places.
TEST(MaterialListe, SortierenMitTrennzeilen)
{
    std::fill(std::begin(CMaterialListCtrl::s_aSortRichtung), std::end(CMaterialListCtrl::s_aSortRichtung), 0);
    CMaterialListCtrl l;
    l.InitSpalten();
    l.resize(900, 300);
    l.show();
    std::vector<std::unique_ptr<CMaterialDefinition>> defs;
    defs.push_back(Def("b", "20230101"));
    defs.push_back(Def("C", "20220101"));
    defs.push_back(Def("a", "20240101"));
    defs.push_back(Def("e", "20210101"));
    defs.push_back(Def("d", "20200101"));
    l.FuegeTrennzeileEin(0, " Kopf");
    l.FuegeEin(1, defs[0].get());
    l.FuegeEin(2, defs[1].get());
    l.FuegeEin(3, defs[2].get());
    l.FuegeTrennzeileEin(4, "");
    l.FuegeEin(5, defs[3].get());
    l.FuegeEin(6, defs[4].get());
    l.SetItemSelected(3, true);

    KlickeKopf(l, 1);
    EXPECT_EQ(Reihe(l), " Kopf a b C _ d e ");
    EXPECT_EQ(l.GetAuswahl(), defs[2].get()); // the selection follows its row
    KlickeKopf(l, 1);
    EXPECT_EQ(Reihe(l), " Kopf C b a _ e d ");

    KlickeKopf(l, 6); // "angelegt": ascending, then descending creation times
    EXPECT_EQ(Reihe(l), " Kopf C b a _ d e ");
    KlickeKopf(l, 6);
    EXPECT_EQ(Reihe(l), " Kopf a b C _ e d ");
    EXPECT_EQ(CMaterialListCtrl::s_aSortRichtung[6], 0);

    KlickeKopf(l, 0); // "Status": no key, the order stays
    EXPECT_EQ(Reihe(l), " Kopf a b C _ e d ");
    KlickeKopf(l, 2); // equal texts keep their order
    EXPECT_EQ(Reihe(l), " Kopf a b C _ e d ");

    // a list that is only separators, or empty, sorts without harm
    CMaterialListCtrl leer;
    leer.InitSpalten();
    leer.FuegeTrennzeileEin(0, "x");
    leer.FuegeTrennzeileEin(0, "");
    leer.show();
    KlickeKopf(leer, 1);
    EXPECT_EQ(Reihe(leer), "_ x ");
}
