/*
 * Checks a list whose rows stand for material records or for separators without a record.
 * InitSpalten comes first, then rows go in by FuegeEin, FuegeTrennzeileEin or HaengeAn, and
 * GetAuswahl leads back from a selected row to its record. Simulated clicks on the header drive
 * the sorting, which works inside each group between separators. The last test holds the list
 * against an ordinary CListCtrl filled with the same texts, so differences in row behaviour show
 * up role by role.
 */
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

// Joins column 1 of the rows, with _ for an empty one, so that one string shows both the order and
// the place of blank separators.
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
    // The click needs a laid-out header, so the window must be exposed first. A failed ASSERT
    // leaves just this helper; the calling test goes on.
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
    // The sort directions are static, shared by the lists and kept between tests; without the
    // reset the first click could sort descending.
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
    // Rows 1 to 3 and 5 to 6 are sorted on their own. Case does not count: in byte order C would
    // stand before a.
    EXPECT_EQ(Reihe(l), " Kopf a b C _ d e ");
    EXPECT_EQ(l.GetAuswahl(), defs[2].get()); // the selection follows its row
    KlickeKopf(l, 1);
    EXPECT_EQ(Reihe(l), " Kopf C b a _ e d ");

    KlickeKopf(l, 6); // "angelegt": ascending, then descending creation times
    EXPECT_EQ(Reihe(l), " Kopf C b a _ d e ");
    KlickeKopf(l, 6);
    EXPECT_EQ(Reihe(l), " Kopf a b C _ e d ");
    // Two clicks bring the direction back to 0, ready for an ascending sort.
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

// The rows answer every role as rows that CListCtrl::InsertItem makes of the same texts and
// item data (also with check boxes), and setting values later changes and reports the same.
TEST(MaterialListe, ZeilenWieGewoehnlicheZeilen)
{
    for (const bool bHaken : {false, true}) {
        auto a = Def("Kies 0/32", "20240102");
        CMaterialDefinition b;
        b.LeseText("{0}{MAT-091231235912345-7|Sand 0/2|0.063 2|||2024-03-01}{1|0.063|2}{Brechkorn|TL "
                   "Gestein|WPK|12,50|2024-01-01}{}{}{}");
        CMaterialListCtrl l;
        l.InitSpalten();
        CListCtrl ref;
        for (int c = 0; c < l.GetColumnCount(); ++c)
            ref.InsertColumn(c, l.GetColumnText(c), LVCFMT_LEFT, -1);
        l.SetCheckboxes(bHaken);
        ref.SetCheckboxes(bHaken);

        // The calls leave five rows: a, a blank separator slipped in before b, b itself, the
        // Gleisschotter separator, and a row without a record, appended because 9 is past the end.
        l.FuegeEin(0, a.get());
        l.HaengeAn({{&b, {}}, {nullptr, " Gleisschotter"}});
        l.FuegeTrennzeileEin(1, "");
        l.FuegeEin(9, nullptr);
        l.FuegeEin(-1, &b); // no row
        // Column 0 stays empty; the others ask the record by the column's key, and a null record
        // yields ten empty texts.
        auto texte = [](const CMaterialDefinition* p) {
            std::vector<std::string> t(10);
            for (int c = 1; p && c < 10; ++c)
                t[size_t(c)] = p->GetWert(CMaterialListCtrl::SpaltenSchluessel(c));
            return t;
        };
        ref.InsertItem(0, texte(a.get()), a.get());
        // A separator carries just two texts, so its further columns hold no value, unlike the ten
        // empty texts of the row without a record.
        ref.InsertItem(1, {"", ""}, nullptr);
        ref.InsertItem(2, texte(&b), &b);
        ref.InsertItem(3, {"", " Gleisschotter"}, nullptr);
        ref.InsertItem(4, texte(nullptr), nullptr);

        auto vergleiche = [&] {
            ASSERT_EQ(l.GetItemCount(), ref.GetItemCount());
            for (int r = 0; r < l.GetItemCount(); ++r) {
                EXPECT_EQ(l.topLevelItem(r)->flags(), ref.topLevelItem(r)->flags()) << r;
                // Goes two past the last of the ten columns, so that requests out of range must
                // agree too.
                for (int c = 0; c < 12; ++c)
                    for (int rolle : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::TextAlignmentRole),
                                      int(Qt::CheckStateRole), int(Qt::UserRole) + 1, int(Qt::ToolTipRole)}) {
                        const QVariant x = l.topLevelItem(r)->data(c, rolle), y = ref.topLevelItem(r)->data(c, rolle);
                        EXPECT_EQ(x.metaType(), y.metaType()) << r << " " << c << " " << rolle;
                        EXPECT_EQ(x, y) << r << " " << c << " " << rolle;
                    }
            }
        };
        vergleiche();
        EXPECT_EQ(l.GetItemText(2, 1), "Sand 0/2");
        // The id's digits 0912312359 are read as year, month, day, hour and minute.
        EXPECT_EQ(l.GetItemText(2, 6), "2009-12-31 23:59"); // taken from the id
        EXPECT_EQ(l.GetItemText(2, 7), "2024-03-01");
        EXPECT_EQ(b.m_mapAnzeige["SPEZ_2"], "TL Gestein");

        int nL = 0, nRef = 0;
        QObject::connect(&l, &CListCtrl::ZeileGeaendert, [&](int) { ++nL; });
        QObject::connect(&ref, &CListCtrl::ZeileGeaendert, [&](int) { ++nRef; });
        for (CListCtrl* p : {static_cast<CListCtrl*>(&l), &ref}) {
            // Both lists get the same edits, among them repeated values, a cell beyond a
            // separator's two texts, and a column past the last.
            p->SetItemText(2, 1, "Sand 0/2"); // unchanged
            p->SetItemText(2, 1, "Kies");
            p->SetItemText(2, 1, "Kies");
            p->SetItemText(3, 1, "x");
            p->SetItemText(1, 4, "y");
            p->SetItemData(4, a.get());
            p->topLevelItem(0)->setTextAlignment(3, Qt::AlignRight);
            p->topLevelItem(0)->setData(12, Qt::DisplayRole, "z");
        }
        EXPECT_EQ(nL, nRef);
        // Equal counts alone would also pass if neither list had reported a change.
        EXPECT_GT(nL, 0);
        vergleiche();
        EXPECT_EQ(l.GetAuswahl(), nullptr);
        // Row 4 had no record until SetItemData gave it one; selecting it must now return that
        // record.
        l.SetItemSelected(4, true);
        EXPECT_EQ(l.GetAuswahl(), a.get());
    }
}
