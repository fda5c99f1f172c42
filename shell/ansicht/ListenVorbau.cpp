#include "shell/ansicht/ListenVorbau.h"

#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/ansicht/ListenSortierung.h"

#include <algorithm>

std::array<std::string_view, LISTE_ANZ_SPALTEN> Zeilentexte(const CVersuch& versuch, std::string_view nass,
                                                            std::string_view trocken)
{
    std::array<std::string_view, LISTE_ANZ_SPALTEN> a;
    StrZerlegeFelder(versuch.GetFeld(30), '|', a.data(), 16);
    switch (versuch.GetSiebModus()) {
    case 1:
        a[16] = nass;
        break;
    case 2:
        a[16] = trocken;
        break;
    default:
        break;
    }
    return a;
}

void RegistriereSiebungsTexte()
{
    static const bool bEinmal = [] {
        RegistriereRessourceText(2000, "Trocken");
        RegistriereRessourceText(2001, "Nass");
        return true;
    }();
    (void)bEinmal;
}

namespace
{
// Two sort passes in a row that compare the same thing: the first leaves no trace, as each
// pass is stable and the second orders the same groups again.
bool GleicheSortierung(int nArt1, int nSchluessel1, int nArt2, int nSchluessel2)
{
    const bool bStatus1 = nArt1 == 2;
    if (bStatus1 != (nArt2 == 2))
        return false;
    if (bStatus1)
        return nSchluessel1 == nSchluessel2;
    return (nSchluessel1 > 99 ? nSchluessel1 - 100 : nSchluessel1) ==
           (nSchluessel2 > 99 ? nSchluessel2 - 100 : nSchluessel2);
}

// The three sort passes of the start: by column 0, then the stored earlier and current sort.
// A pass directly followed by one that compares the same leaves no trace and is dropped. A
// pass by a list column (0-15) takes its keys from the row texts while the rows are built,
// when record and row are in the cache, instead of reading every record again.
class CStartSortierung
{
public:
    CStartSortierung(const std::array<std::pair<int, int>, 3>& aFolge, size_t nZeilen)
    {
        for (size_t k = 0; k < aFolge.size(); ++k) {
            const auto [nArt, nSchluessel] = aFolge[k];
            if (k + 1 < aFolge.size() &&
                GleicheSortierung(nArt, nSchluessel, aFolge[k + 1].first, aFolge[k + 1].second))
                continue;
            const int c = nSchluessel > 99 ? nSchluessel - 100 : nSchluessel;
            const int nSpalte = nArt != 2 && c >= 0 && c < 16 ? c : -1;
            m_aLaeufe.push_back({nArt, nSchluessel, nSpalte, CSortierSchluessel(nSpalte >= 0 ? nZeilen : 0)});
        }
    }

    // The texts of the next row in build order.
    void Zeile(const std::array<std::string_view, LISTE_ANZ_SPALTEN>& aText)
    {
        for (SLauf& lauf : m_aLaeufe)
            if (lauf.nSpalte >= 0)
                lauf.schluessel.Anhaengen(aText[size_t(lauf.nSpalte)]);
    }

    // Runs the passes on the list, whose rows are the built rows in reverse order, in one
    // sort: a store saved in the order of these passes comes back reversed, which needs no
    // sort at all, where the passes one by one would each sort anew.
    void Sortiere(CTestListeModell& modell) const
    {
        const size_t n = size_t(modell.GetAnzahl());
        std::vector<const CVersuch*> aVersuche(n);
        for (size_t z = 0; z < n; ++z)
            aVersuche[z] = modell.GetVersuch(int(z));
        std::vector<SSortierLauf> aLaeufe;
        for (const SLauf& lauf : m_aLaeufe) {
            SSortierLauf s;
            s.nArt = lauf.nArt;
            s.nSchluessel = lauf.nSchluessel;
            if (lauf.nSpalte >= 0) {
                const std::vector<std::string_view> aAlle = lauf.schluessel.Sichten();
                s.aSchluessel.resize(n);
                for (size_t z = 0; z < n; ++z)
                    s.aSchluessel[z] = aAlle[n - 1 - z];
            }
            aLaeufe.push_back(std::move(s));
        }
        modell.Umordnen(BerechneSortierungen(aVersuche, aLaeufe));
    }

private:
    struct SLauf {
        int nArt;
        int nSchluessel;
        int nSpalte; // list column of the keys, or -1 (status and sieving passes)
        CSortierSchluessel schluessel;
    };
    std::vector<SLauf> m_aLaeufe;
};

// The passes of the start for the stored sort {kind, key, earlier kind, earlier key}.
CStartSortierung StartSortierung(const std::array<int, 4>& sort, size_t nZeilen)
{
    return CStartSortierung({{{1, 0}, {sort[2], sort[3]}, {sort[0], sort[1]}}}, nZeilen);
}
} // namespace

// ---------------------------------------------------------------------------------------

struct CListenVorbau::SDaten {
    std::array<int, 4> sort;
    std::string nass, trocken;
    std::vector<const CVersuch*> aVersuche;
    // the rows in read order, each made while its record is in the cache, with its texts alone
    // (no block of all texts beside them)
    std::vector<std::unique_ptr<SListenZeile>> aZeilen;
    CStartSortierung sortierung;
};

CListenVorbau::CListenVorbau(const std::array<int, 4>& sortierung)
{
    RegistriereSiebungsTexte();
    m_p.reset(new SDaten{sortierung, LadeRessourceText(2001), LadeRessourceText(2000), {}, {},
                         StartSortierung(sortierung, 0)});
}

CListenVorbau::~CListenVorbau() = default;

void CListenVorbau::Beginne()
{
    m_p->aVersuche.clear();
    m_p->aZeilen.clear();
    m_p->sortierung = StartSortierung(m_p->sort, 0);
}

void CListenVorbau::Angekuendigt(size_t nSaetze)
{
    m_p->aVersuche.reserve(nSaetze);
    m_p->aZeilen.reserve(nSaetze);
    m_p->sortierung = StartSortierung(m_p->sort, nSaetze);
}

void CListenVorbau::Satz(const CVersuch& versuch)
{
    const auto texte = Zeilentexte(versuch, m_p->nass, m_p->trocken);
    auto pZeile = std::make_unique<SListenZeile>();
    pZeile->SetzeTexte(texte);
    m_p->aZeilen.push_back(std::move(pZeile));
    m_p->sortierung.Zeile(texte);
    m_p->aVersuche.push_back(&versuch);
}

bool CListenVorbau::Gilt(const std::vector<CVersuch*>& aVersuche, const std::array<int, 4>& sort) const
{
    return sort == m_p->sort && std::equal(m_p->aVersuche.begin(), m_p->aVersuche.end(), aVersuche.begin(), aVersuche.end());
}

std::vector<std::unique_ptr<SListenZeile>> CListenVorbau::NimmZeilen(const std::vector<CVersuch*>& aVersuche)
{
    // The records go in one by one at the top, so the list holds them in reverse order: the
    // same rows without moving them 20,000 times.
    std::vector<std::unique_ptr<SListenZeile>> aZeilen = std::move(m_p->aZeilen);
    m_p->aZeilen.clear();
    std::vector<const CVersuch*>().swap(m_p->aVersuche);
    aZeilen.resize(std::min(aZeilen.size(), aVersuche.size()));
    std::reverse(aZeilen.begin(), aZeilen.end());
    const size_t n = aZeilen.size();
    for (size_t z = 0; z < n; ++z)
        aZeilen[z]->pVersuch = aVersuche[n - 1 - z];
    return aZeilen;
}

void CListenVorbau::Sortiere(CTestListeModell& modell)
{
    m_p->sortierung.Sortiere(modell);
    m_p->sortierung = StartSortierung(m_p->sort, 0); // its keys are no longer needed
}
