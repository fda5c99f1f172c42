// Sorting of the test list: the key-based pass gives exactly the order of a stable sort with
// the list's comparisons, for every kind of column and status choice.
#include "shell/ansicht/ListenSortierung.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>

namespace
{
// Builds n records from one seeded generator, so a failing case comes back the same on the next
// run. Each draw moves the generator on: adding, dropping or reordering a wahl call changes all
// the data drawn after it.
std::vector<std::unique_ptr<CVersuch>> ZufallsVersuche(int n, unsigned seed)
{
    std::mt19937 rng(seed);
    // Only 15 texts for hundreds of rows, so equal keys are frequent and stability is really
    // tested. "[" and "_" lie between "Z" and "a" in ASCII, so their place relative to letters
    // depends on whether case is folded up or down.
    const char* texte[] = {"",   "a", "A",          "b",          "Äpfel", "äpfel", "Zebra", "z",
                           "10", "9", "2024-01-05", "2023-12-31", "_x",    "[y",    "Öl"};
    // Plain modulo instead of a standard distribution, whose results may differ between libraries.
    // k must be above zero.
    auto wahl = [&](int k) { return int(rng() % unsigned(k)); };
    std::vector<std::unique_ptr<CVersuch>> a;
    for (int i = 0; i < n; ++i) {
        auto v = std::make_unique<CVersuch>();
        std::string zeile;
        for (int c = 0; c < 16; ++c)
            zeile += std::string(c ? "|" : "") + texte[wahl(15)];
        // Such a row has no separator, so columns 1 to 15 are missing from it altogether rather
        // than being empty.
        if (wahl(10) == 0)
            zeile = texte[wahl(15)]; // a short, broken list row
        v->SetFeldDirekt(30, zeile);
        const char* status[] = {"", "[VA_GRUND:1]", "[VA_GRUND:8][VA_SIEBL:9]", "[VA_GRUND:0]", "x"};
        v->SetFeldDirekt(29, status[wahl(5)]);
        const char* stat[] = {"", "0", "1"};
        v->SetFeldTeil(1, 4, stat[wahl(3)]);
        if (wahl(3) == 0)
            v->SetFeldTeil(1, 21, "Bemerkung");
        const char* marke[] = {"", "0", "1", "2"};
        v->SetFeldTeil(18, 7, marke[wahl(4)]);
        if (wahl(2))
            v->SetFeldDirekt(25, "{0}{ID|x|T1}");
        const char* modus[] = {"", "0", "1", "x"};
        v->SetFeldTeil(7, 2, modus[wahl(4)]);
        a.push_back(std::move(v));
    }
    return a;
}
} // namespace

// The expected order comes from std::stable_sort over the positions 0 to n-1, using the comparison
// functions directly. Both sides are lists of positions in a, so records that compare equal must
// also come out in input order.
TEST(ListenSortierung, SchluesselSortierungGleichtStabilerSortierungMitVergleich)
{
    const auto versuche = ZufallsVersuche(400, 7);
    std::vector<const CVersuch*> a;
    for (const auto& v : versuche)
        a.push_back(v.get());
    struct SFall {
        int art, schluessel;
    };
    // Kind 2 compares by status choice, the others by column. Adding 100 to a column turns the
    // direction: 4 is column 4 ascending, 109 is column 9 descending. Keys such as 55, -1 and -3
    // lie outside the columns and choices and must still match the comparison.
    const SFall faelle[] = {{1, 0},  {1, 100}, {1, 4}, {1, 109}, {1, 16}, {1, 116}, {0, 2},  {0, 114},
                            {1, 55}, {2, 0},   {2, 1}, {2, 2},   {2, 3},  {2, 7},   {2, -1}, {1, -3}};
    for (const SFall& f : faelle) {
        std::vector<int> erwartet(a.size());
        std::iota(erwartet.begin(), erwartet.end(), 0);
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](int x, int y) {
            return (f.art == 2 ? VergleicheStatusSortierung(*a[size_t(x)], *a[size_t(y)], f.schluessel)
                               : VergleicheSpalte(*a[size_t(x)], *a[size_t(y)], f.schluessel)) < 0;
        });
        EXPECT_EQ(BerechneSortierung(a, f.art, f.schluessel), erwartet) << f.art << " " << f.schluessel;
    }
}

// Several passes in one sort leave the order of the passes one after the other, whatever the
// passes (columns with and without given keys, status, sieving, unknown ones) and whether the
// records come unordered, already in that order or in the opposite one.
TEST(ListenSortierung, MehrereDurchgaengeWieEinzeln)
{
    const auto versuche = ZufallsVersuche(300, 13);
    std::vector<const CVersuch*> zufaellig;
    for (const auto& v : versuche)
        zufaellig.push_back(v.get());
    // Applies the passes one by one. Each result holds positions in the order left by the pass
    // before, so a is rebuilt before the next one. The last pass therefore decides first: for {1,
    // 4}, {1, 110} the rows stand by column 10 descending, and ties there by column 4 ascending.
    auto einzeln = [](std::vector<const CVersuch*> a, const std::vector<SSortierLauf>& laeufe) {
        for (const SSortierLauf& l : laeufe) {
            const std::vector<int> neu = BerechneSortierung(a, l.nArt, l.nSchluessel);
            std::vector<const CVersuch*> b;
            for (int k : neu)
                b.push_back(a[size_t(k)]);
            a = b;
        }
        return a;
    };
    const std::vector<std::vector<std::pair<int, int>>> faelle = {
        {{1, 0}},           {{1, 4}, {1, 110}},  {{1, 0}, {0, 0}, {1, 110}}, {{1, 16}, {1, 104}},
        {{2, 1}, {1, 114}}, {{1, 4}, {2, 0}},    {{2, 3}, {2, 1}, {1, 116}}, {{1, 104}, {1, 4}},
        {{1, 55}, {1, 2}},  {{2, 7}, {1, 109}},  {{1, -3}, {2, 2}},
    };
    for (const auto& fall : faelle)
        for (bool bMitSchluesseln : {false, true}) {
            std::vector<SSortierLauf> laeufe;
            for (const auto& [nArt, nSchluessel] : fall) {
                SSortierLauf l;
                l.nArt = nArt;
                l.nSchluessel = nSchluessel;
                laeufe.push_back(l);
            }
            const std::vector<const CVersuch*> geordnet = einzeln(zufaellig, laeufe);
            // Reversing also turns round records that tie in every pass. Sorting this start must
            // keep them in their turned order, so the result need not equal geordnet.
            const std::vector<const CVersuch*> umgekehrt(geordnet.rbegin(), geordnet.rend());
            const std::vector<const CVersuch*>* ausgaenge[] = {&zufaellig, &geordnet, &umgekehrt};
            for (const std::vector<const CVersuch*>* pAusgang : ausgaenge) {
                const std::vector<const CVersuch*>& a = *pAusgang;
                // Key i belongs to a[i], so the keys are built anew for each starting order. The
                // key objects stay alive here until the sort below has run.
                std::vector<CSortierSchluessel> schluessel(laeufe.size());
                for (size_t k = 0; k < laeufe.size(); ++k) {
                    // 110 gives column 10. 116 gives 16 and -3 stays -3, both outside the 16 list
                    // columns 0 to 15, so these passes run without given keys, as status passes
                    // do.
                    const int c = laeufe[k].nSchluessel % 100;
                    laeufe[k].aSchluessel.clear();
                    if (!bMitSchluesseln || laeufe[k].nArt == 2 || c < 0 || c > 15)
                        continue;
                    schluessel[k] = CSortierSchluessel(a.size());
                    for (const CVersuch* p : a)
                        schluessel[k].Anhaengen(StrFeld(p->GetFeld(30), '|', c));
                    laeufe[k].aSchluessel = schluessel[k].Sichten();
                }
                std::vector<const CVersuch*> ist;
                // The positions returned refer to a as it was passed in, not to an order between
                // two passes.
                for (int k : BerechneSortierungen(a, laeufe))
                    ist.push_back(a[size_t(k)]);
                // einzeln reads only kind and key of a pass, so the expected order is the same
                // with and without given keys.
                EXPECT_EQ(ist, einzeln(a, laeufe))
                    << fall.size() << " " << fall.back().second << " " << bMitSchluesseln << " "
                    << (pAusgang == &zufaellig ? 0 : pAusgang == &geordnet ? 1 : 2);
            }
        }
}

// Keys already in order, in the opposite order (with runs of equal keys) or all equal take
// a shortcut; the result must still be exactly the stable sort's, in both directions.
TEST(ListenSortierung, GeordneteUndUmgekehrteSchluesselWieStabileSortierung)
{
    // For c, b, b, a ascending the result is 3, 1, 2, 0: the two b keep their order, where a plain
    // reversal would give 3, 2, 1, 0.
    const std::vector<std::vector<std::string_view>> faelle = {
        {},
        {"a"},
        {"a", "b", "b", "c"},
        {"c", "b", "b", "a"},
        {"c", "c", "b", "a", "a", "a"},
        {"x", "x", "x"},
        {"b", "a", "c"},
        {"a", "c", "b", "b"},
    };
    for (const auto& schluessel : faelle)
        for (bool bAbsteigend : {false, true}) {
            std::vector<int> erwartet(schluessel.size());
            std::iota(erwartet.begin(), erwartet.end(), 0);
            // Descending swaps the operands instead of negating the result. A negated "less" would
            // be true for equal keys, which std::stable_sort does not allow.
            std::stable_sort(erwartet.begin(), erwartet.end(), [&](int x, int y) {
                return bAbsteigend ? schluessel[size_t(y)] < schluessel[size_t(x)]
                                   : schluessel[size_t(x)] < schluessel[size_t(y)];
            });
            EXPECT_EQ(SortiereNachSchluesseln(schluessel, bAbsteigend), erwartet)
                << schluessel.size() << " " << bAbsteigend;
        }
}

TEST(ListenSortierung, VergleicheNachSpalteUndStatus)
{
    using mvtest::Versuch;
    // The rows differ in case and in the third letter. Compared byte by byte, "abc" would come
    // after "ABD"; with case ignored, c before d decides.
    std::unique_ptr<CVersuch> a(Versuch("abc|x")), b(Versuch("ABD|y"));
    EXPECT_LT(VergleicheSpalte(*a, *b, 0), 0);   // case-insensitive
    EXPECT_GT(VergleicheSpalte(*a, *b, 100), 0); // descending
    EXPECT_EQ(VergleicheSpalte(*a, *a, 0), 0);

    // Column 16: the sieving mode; no mode first in ascending order.
    std::unique_ptr<CVersuch> ohne(Versuch("")), nass(Versuch("")), trocken(Versuch(""));
    for (CVersuch* v : {nass.get(), trocken.get()})
        v->SetFeldDirekt(25, "{0}{ID|x|T1}");
    nass->SetFeldTeil(7, 2, "0");
    trocken->SetFeldTeil(7, 2, "1");
    EXPECT_LT(VergleicheSpalte(*ohne, *nass, 16), 0);
    EXPECT_LT(VergleicheSpalte(*nass, *trocken, 16), 0);
    EXPECT_GT(VergleicheSpalte(*nass, *trocken, 116), 0);

    // Choice 1: tests excluded from statistics first; choice 3: tests with a remark first.
    a->SetFeldTeil(1, 4, "1");
    b->SetFeldTeil(1, 4, "0");
    // A positive result puts b first, so "0" in this part goes before "1".
    EXPECT_GT(VergleicheStatusSortierung(*a, *b, 1), 0);
    b->SetFeldTeil(1, 21, "Hinweis");
    EXPECT_GT(VergleicheStatusSortierung(*a, *b, 3), 0);
    // The two records still differ in both flag and remark, yet choice 4 treats them as equal.
    EXPECT_EQ(VergleicheStatusSortierung(*a, *b, 4), 0);
}
