#include "records/ZelvoDoc.h"

#include "records/Datenbank.h"
#include "records/MengenEinfueger.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

bool CZelvoDoc::LadeDaten()
{
    return LadeDatenbank(m_aVersuche, Einstellungen().m_strDatenpfad);
}

bool CZelvoDoc::OnNewDocument()
{
    if (!LadeDaten())
        return false;
    if (CZelvoApp* pApp = ZelvoApp()) {
        CMengenEinfueger pruefnummern(pApp->m_mapPruefnummern);
        CMengenEinfueger ids(pApp->m_mapVersuchIDs);
        for (const CVersuch* p : m_aVersuche) {
            pruefnummern.Eintrag(p->GetFeldTeil(1, 0));
            ids.Eintrag(p->GetFeldTeil(0, 0));
        }
    }
    return true;
}

void CZelvoDoc::OnCloseDocument()
{
    if (CZelvoApp* pApp = ZelvoApp())
        pApp->ShowMomentBitte(true);
}
