#include "records/ZelvoDoc.h"

#include "records/Datenbank.h"
#include "records/MengenEinfueger.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <system_error>

namespace
{
// Test number and record id of each record the loader reads, as views into the record (the
// records stay as they are until the key sets are filled, and the views are all the sets'
// work needs), and its customer, id and name, into one block of text (the map nodes make their
// own copies); each record is passed on to the document's co-reader.
class CSchluesselSammler : public CSatzBeobachter
{
public:
    explicit CSchluesselSammler(CSatzBeobachter* pWeiter = nullptr, bool bSammeln = true)
        : m_pWeiter(pWeiter), m_bSammeln(bSammeln)
    {
    }
    void Beginne() override
    {
        m_aPruefnummern.clear();
        m_aIds.clear();
        VergissKunden();
        if (m_pWeiter)
            m_pWeiter->Beginne();
    }
    void Angekuendigt(size_t nSaetze) override
    {
        if (m_bSammeln) {
            m_aPruefnummern.reserve(nSaetze);
            m_aIds.reserve(nSaetze);
        }
        if (m_pWeiter)
            m_pWeiter->Angekuendigt(nSaetze);
    }
    void Satz(const CVersuch& versuch) override
    {
        if (m_pWeiter)
            m_pWeiter->Satz(versuch);
        if (!m_bSammeln)
            return;
        const SVersuchSchluessel s = SchluesselVon(versuch);
        m_aPruefnummern.push_back(s.pruefnummer);
        m_aIds.push_back(s.id);
        // the customer of the record before adds nothing
        if (!m_aKundenEnde.empty() && KundenID(m_aKundenEnde.size() / 2 - 1) == s.kundenID &&
            KundenName(m_aKundenEnde.size() / 2 - 1) == s.kundenName)
            return;
        for (std::string_view teil : {s.kundenID, s.kundenName}) {
            m_kunden += teil;
            m_aKundenEnde.push_back(m_kunden.size());
        }
    }
    const std::vector<std::string_view>& Pruefnummern() const { return m_aPruefnummern; }
    const std::vector<std::string_view>& Ids() const { return m_aIds; }
    // The customers, id and name, in read order.
    size_t AnzahlKunden() const { return m_aKundenEnde.size() / 2; }
    std::string_view KundenID(size_t i) const { return Teil(2 * i); }
    std::string_view KundenName(size_t i) const { return Teil(2 * i + 1); }
    void VergissKunden()
    {
        std::string().swap(m_kunden);
        std::vector<size_t>().swap(m_aKundenEnde);
    }

private:
    std::string_view Teil(size_t k) const
    {
        const size_t anfang = k == 0 ? 0 : m_aKundenEnde[k - 1];
        return std::string_view(m_kunden).substr(anfang, m_aKundenEnde[k] - anfang);
    }

    CSatzBeobachter* m_pWeiter;
    bool m_bSammeln;
    std::vector<std::string_view> m_aPruefnummern, m_aIds;
    std::string m_kunden;
    std::vector<size_t> m_aKundenEnde;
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
    if (!LadeDatenbank(m_aVersuche, Einstellungen().m_strDatenpfad, pBeobachter, &bWieGespeichert,
                       &m_bAusErsatzdatei))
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
    auto pVorher = std::make_shared<CSchluesselSammler>();
    auto pSammler = std::make_shared<CSchluesselSammler>(m_pMitleser, pApp != nullptr);
    for (const CVersuch* p : m_aVersuche)
        if (p)
            pVorher->Satz(*p);
    if (!LadeDaten(pApp || m_pMitleser ? pSammler.get() : nullptr))
        return false;
    if (!pApp)
        return true;
    // in file order, so a customer named twice keeps the name of its last record (customers
    // are few: their map stays small and its walks short)
    {
        CMengenEinfueger kunden(pApp->m_mapKunden);
        for (CSchluesselSammler* p : {pVorher.get(), pSammler.get()}) {
            for (size_t i = 0; i < p->AnzahlKunden(); ++i)
                kunden.Eintrag(p->KundenID(i)) = p->KundenName(i);
            p->VergissKunden();
        }
    }
    // test numbers and record ids, one per record: the work of the sets (a copy goes to the
    // thread, so that this one is still whole when no thread can be started); the records do
    // not change until the start has waited for it
    auto fuelle = [pApp, pVorher = std::shared_ptr<const CSchluesselSammler>(std::move(pVorher)),
                   pSammler = std::shared_ptr<const CSchluesselSammler>(std::move(pSammler))]() {
        for (const CSchluesselSammler* p : {pVorher.get(), pSammler.get()}) {
            TrageSortiertEin(pApp->m_mapPruefnummern, p->Pruefnummern());
            TrageSortiertEin(pApp->m_mapVersuchIDs, p->Ids());
        }
    };
    m_bSchluesselEingetragen = true;
    if (m_bSchluesselNebenher) {
        try {
            m_schluessel = std::jthread(fuelle);
            return true;
        } catch (const std::system_error&) {
            // no thread to be had: filled here
        }
    }
    fuelle();
    return true;
}

void CZelvoDoc::WarteAufSchluessel()
{
    if (m_schluessel.joinable())
        m_schluessel.join();
}

CZelvoDoc::~CZelvoDoc()
{
    WarteAufSchluessel();
}

void CZelvoDoc::OnCloseDocument()
{
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->ShowMomentBitte(true);
}
