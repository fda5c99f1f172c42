#pragma once
// The main view's rows of the start with the sort keys of the stored sort ("SortOrder" of the
// layout: kind and key, then the earlier kind and key), built while the loader reads each
// record and the record is still in the processor's cache, instead of in a second walk over
// every record afterwards. The view takes them only for exactly the records the document then
// holds, in the same order, and the same sort.
#include "records/Datenbank.h"
#include "shell/ansicht/TestListeModell.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class CVersuch;

// Columns 0-15 from the list row (field 30), read in one pass, and column 16 the sieving mode
// ("Nass" or "Trocken" as given); views into the record and the two texts.
std::array<std::string_view, LISTE_ANZ_SPALTEN> Zeilentexte(const CVersuch& versuch, std::string_view nass,
                                                            std::string_view trocken);
// The resource texts of the sieving column: 2000 "Trocken", 2001 "Nass".
void RegistriereSiebungsTexte();

class CListenVorbau : public CSatzBeobachter
{
public:
    explicit CListenVorbau(const std::array<int, 4>& sortierung);
    ~CListenVorbau() override;
    CListenVorbau(const CListenVorbau&) = delete;
    CListenVorbau& operator=(const CListenVorbau&) = delete;
    void Beginne() override;
    void Angekuendigt(size_t nSaetze) override;
    void Satz(const CVersuch& versuch) override;

    // Taken from exactly these records, in this order, for this sort.
    bool Gilt(const std::vector<CVersuch*>& aVersuche, const std::array<int, 4>& sortierung) const;
    // The rows, handed over once, for the records it was taken from (Gilt) in list order: the
    // last record read first.
    std::vector<std::unique_ptr<SListenZeile>> NimmZeilen(const std::vector<CVersuch*>& aVersuche);
    // The start's sort passes, once, on the list of those rows; their keys go afterwards.
    void Sortiere(CTestListeModell& modell);

private:
    struct SDaten;
    std::unique_ptr<SDaten> m_p;
};
