#include "records/ZelvoDoc.h"

#include "records/Datenbank.h"
#include "records/MengenEinfueger.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

#include <algorithm>
#include <functional>

namespace
{
// Test number, record id and customer (id and name) of each record, taken while the loader
// reads it, into one block of text (the map nodes make their own copies).
class CSchluesselSammler : public CSatzBeobachter
{
public:
    void Beginne() override
    {
        m_text.clear();
        m_aEnde.clear();
    }
    void Satz(const CVersuch& versuch) override
    {
        const SVersuchSchluessel s = SchluesselVon(versuch);
        for (std::string_view teil : {s.pruefnummer, s.id, s.kundenID, s.kundenName}) {
            m_text += teil;
            m_aEnde.push_back(m_text.size());
        }
    }
    // The four texts of record i.
    size_t Anzahl() const { return m_aEnde.size() / 4; }
    std::string_view Pruefnummer(size_t i) const { return Teil(4 * i); }
    std::string_view ID(size_t i) const { return Teil(4 * i + 1); }
    std::string_view KundenID(size_t i) const { return Teil(4 * i + 2); }
    std::string_view KundenName(size_t i) const { return Teil(4 * i + 3); }

private:
    std::string_view Teil(size_t k) const
    {
        const size_t anfang = k == 0 ? 0 : m_aEnde[k - 1];
        return std::string_view(m_text).substr(anfang, m_aEnde[k] - anfang);
    }

    std::string m_text;
    std::vector<size_t> m_aEnde;
};
} // namespace

SVersuchSchluessel SchluesselVon(const CVersuch& versuch)
{
    const auto feld1 = StrFelder<21>(versuch.GetFeld(1), '|');
    return {feld1[0], versuch.GetFeldTeilSicht(0, 0), feld1[19], feld1[20]};
}

bool CZelvoDoc::LadeDaten(CSatzBeobachter* pBeobachter)
{
    // records already in the array are no part of data.db
    const bool bLeer = m_aVersuche.empty();
    bool bWieGespeichert = false;
    if (!LadeDatenbank(m_aVersuche, Einstellungen().m_strDatenpfad, pBeobachter, &bWieGespeichert))
        return false;
    if (bLeer && bWieGespeichert)
        MerkeGespeichert(m_aVersuche);
    else
        m_bGespeichertBekannt = false;
    return true;
}

void CZelvoDoc::MerkeGespeichert(const std::vector<CVersuch*>& aVersuche)
{
    m_aGespeichert.assign(aVersuche.begin(), aVersuche.end());
    m_nGespeichertStand = CVersuch::Aenderungsstand();
    m_bGespeichertBekannt = true;
}

bool CZelvoDoc::IstGespeichert(const std::vector<CVersuch*>& aVersuche) const
{
    if (!m_bGespeichertBekannt || m_nGespeichertStand != CVersuch::Aenderungsstand() ||
        m_aGespeichert.size() != aVersuche.size())
        return false;
    // the same records; the order carries nothing the start does not set again by its sort
    std::vector<const CVersuch*> jetzt(aVersuche.begin(), aVersuche.end());
    std::vector<const CVersuch*> damals = m_aGespeichert;
    std::sort(jetzt.begin(), jetzt.end(), std::less<>());
    std::sort(damals.begin(), damals.end(), std::less<>());
    return jetzt == damals;
}

bool CZelvoDoc::OnNewDocument()
{
    CZelvoApp* pApp = ZelvoApp();
    CSchluesselSammler vorher, sammler;
    for (const CVersuch* p : m_aVersuche)
        if (p)
            vorher.Satz(*p);
    if (!LadeDaten(pApp ? &sammler : nullptr))
        return false;
    if (pApp) {
        std::vector<std::string_view> pruefnummern, ids;
        pruefnummern.reserve(vorher.Anzahl() + sammler.Anzahl());
        ids.reserve(vorher.Anzahl() + sammler.Anzahl());
        // in file order, so a customer named twice keeps the name of its last record (customers
        // are few: their map stays small and its walks short)
        CMengenEinfueger kunden(pApp->m_mapKunden);
        for (const CSchluesselSammler* p : {&vorher, &sammler})
            for (size_t i = 0; i < p->Anzahl(); ++i) {
                pruefnummern.push_back(p->Pruefnummer(i));
                ids.push_back(p->ID(i));
                kunden.Eintrag(p->KundenID(i)) = p->KundenName(i);
            }
        TrageSortiertEin(pApp->m_mapPruefnummern, pruefnummern);
        TrageSortiertEin(pApp->m_mapVersuchIDs, ids);
        m_bSchluesselEingetragen = true;
    }
    return true;
}

void CZelvoDoc::OnCloseDocument()
{
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->ShowMomentBitte(true);
}
