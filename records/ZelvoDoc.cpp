#include "records/ZelvoDoc.h"

#include "records/Datenbank.h"
#include "records/MengenEinfueger.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

namespace
{
// Test number and record id of each record, taken while the loader reads it, into one block
// of text (the map nodes make their own copies).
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
        for (int n : {1, 0}) {
            m_text += versuch.GetFeldTeilSicht(n, 0);
            m_aEnde.push_back(m_text.size());
        }
    }
    // Test number and record id of record i.
    size_t Anzahl() const { return m_aEnde.size() / 2; }
    std::string_view Pruefnummer(size_t i) const { return Teil(2 * i); }
    std::string_view ID(size_t i) const { return Teil(2 * i + 1); }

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

bool CZelvoDoc::LadeDaten(CSatzBeobachter* pBeobachter)
{
    return LadeDatenbank(m_aVersuche, Einstellungen().m_strDatenpfad, pBeobachter);
}

bool CZelvoDoc::OnNewDocument()
{
    CZelvoApp* pApp = ZelvoApp();
    const size_t nVorher = m_aVersuche.size();
    CSchluesselSammler sammler;
    if (!LadeDaten(pApp ? &sammler : nullptr))
        return false;
    if (pApp) {
        CMengenEinfueger pruefnummern(pApp->m_mapPruefnummern);
        CMengenEinfueger ids(pApp->m_mapVersuchIDs);
        for (size_t i = 0; i < nVorher; ++i) {
            pruefnummern.Eintrag(m_aVersuche[i]->GetFeldTeil(1, 0));
            ids.Eintrag(m_aVersuche[i]->GetFeldTeil(0, 0));
        }
        for (size_t i = 0; i < sammler.Anzahl(); ++i) {
            pruefnummern.Eintrag(sammler.Pruefnummer(i));
            ids.Eintrag(sammler.ID(i));
        }
    }
    return true;
}

void CZelvoDoc::OnCloseDocument()
{
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->ShowMomentBitte(true);
}
