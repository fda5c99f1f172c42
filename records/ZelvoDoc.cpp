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
// Test number, record id and customer (id and name) of each record, taken while the loader
// reads it, into one block of text (the map nodes make their own copies); each record is
// passed on to the document's co-reader.
class CSchluesselSammler : public CSatzBeobachter
{
public:
    explicit CSchluesselSammler(CSatzBeobachter* pWeiter = nullptr, bool bSammeln = true)
        : m_pWeiter(pWeiter), m_bSammeln(bSammeln)
    {
    }
    void Beginne() override
    {
        m_text.clear();
        m_aEnde.clear();
        if (m_pWeiter)
            m_pWeiter->Beginne();
    }
    void Angekuendigt(size_t nSaetze) override
    {
        if (m_bSammeln) {
            m_text.reserve(nSaetze * 64);
            m_aEnde.reserve(nSaetze * 4);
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

    CSatzBeobachter* m_pWeiter;
    bool m_bSammeln;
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
    auto pVorher = std::make_unique<CSchluesselSammler>();
    auto pSammler = std::make_unique<CSchluesselSammler>(m_pMitleser, pApp != nullptr);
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
        for (const CSchluesselSammler* p : {pVorher.get(), pSammler.get()})
            for (size_t i = 0; i < p->Anzahl(); ++i)
                kunden.Eintrag(p->KundenID(i)) = p->KundenName(i);
    }
    // test numbers and record ids, one per record: the work of the sets (a copy goes to the
    // thread, so that this one is still whole when no thread can be started)
    auto fuelle = [pApp, pVorher = std::shared_ptr<const CSchluesselSammler>(std::move(pVorher)),
                   pSammler = std::shared_ptr<const CSchluesselSammler>(std::move(pSammler))]() {
        std::vector<std::string_view> pruefnummern, ids;
        pruefnummern.reserve(pVorher->Anzahl() + pSammler->Anzahl());
        ids.reserve(pVorher->Anzahl() + pSammler->Anzahl());
        for (const CSchluesselSammler* p : {pVorher.get(), pSammler.get()})
            for (size_t i = 0; i < p->Anzahl(); ++i) {
                pruefnummern.push_back(p->Pruefnummer(i));
                ids.push_back(p->ID(i));
            }
        TrageSortiertEin(pApp->m_mapPruefnummern, pruefnummern);
        TrageSortiertEin(pApp->m_mapVersuchIDs, ids);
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
