#include "records/ZelvoDoc.h"

#include "records/Datenbank.h"
#include "records/MengenEinfueger.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

namespace
{
// Test number and record id of each record, taken while the loader reads it.
class CSchluesselSammler : public CSatzBeobachter
{
public:
    void Beginne() override
    {
        m_aPruefnummern.clear();
        m_aIDs.clear();
    }
    void Satz(const CVersuch& versuch) override
    {
        m_aPruefnummern.emplace_back(versuch.GetFeldTeilSicht(1, 0));
        m_aIDs.emplace_back(versuch.GetFeldTeilSicht(0, 0));
    }

    std::vector<std::string> m_aPruefnummern;
    std::vector<std::string> m_aIDs;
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
        for (std::string& nummer : sammler.m_aPruefnummern)
            pruefnummern.Eintrag(std::move(nummer));
        for (std::string& id : sammler.m_aIDs)
            ids.Eintrag(std::move(id));
    }
    return true;
}

void CZelvoDoc::OnCloseDocument()
{
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->ShowMomentBitte(true);
}
