#pragma once
// Sorting of the test list. A sort has a kind and a key: kind 2 sorts by the status-sort
// choice 0 to 3, every other kind by a list column (key 0 to 16, plus 100 for descending).
// Each pass is stable, so the order left by the pass before is the second sort key.
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// The two comparisons of the list (<0, 0, >0), one pair of records at a time.
int VergleicheSpalte(const CVersuch& a, const CVersuch& b, int nSchluessel);
int VergleicheStatusSortierung(const CVersuch& a, const CVersuch& b, int nWahl);

// One stable pass over the records: the result holds, for every new position, the index
// of the record that goes there. Gives the same order as a stable sort with the
// comparisons above, but reads every record's key only once.
std::vector<int> BerechneSortierung(const std::vector<const CVersuch*>& aVersuche, int nArt, int nSchluessel);

// One of several passes in a row: kind and key as above. The folded keys of a pass by a list
// column (0-15) may come with it, one for each record, as CSortierSchluessel makes them;
// without them the pass reads the records.
struct SSortierLauf {
    int nArt = 1;
    int nSchluessel = 0;
    std::vector<std::string_view> aSchluessel;
};

// The passes one after the other (aLaeufe[0] first) in one sort: the order by the last pass's
// key, among equal keys by the key of the pass before, and so on, and last by the present
// order, which is what the stable passes one by one leave.
std::vector<int> BerechneSortierungen(const std::vector<const CVersuch*>& aVersuche,
                                      const std::vector<SSortierLauf>& aLaeufe);

// The keys of a column pass, folded for the case-insensitive comparison, in one block of text
// (one allocation for all keys instead of one for each). A caller that holds the column texts
// already collects them here, row by row.
class CSortierSchluessel
{
public:
    explicit CSortierSchluessel(size_t nZeilen = 0);
    void Anhaengen(std::string_view text);
    // The folded key of each row, in the order of Anhaengen.
    std::vector<std::string_view> Sichten() const;

private:
    std::string m_puffer;
    std::vector<size_t> m_aEnde;
};

// A column pass over folded keys (aSchluessel[i] for row i): the same order as
// BerechneSortierung with kind 1 on records whose list rows hold these texts.
std::vector<int> SortiereNachSchluesseln(const std::vector<std::string_view>& aSchluessel, bool bAbsteigend);
