#include "records/ZelvoApp.h"

#include <cassert>

namespace {
CZelvoApp* g_pApp = nullptr;
}

CZelvoApp::CZelvoApp()
{
    assert(g_pApp == nullptr && "only one application object at a time");
    g_pApp = this;
}

CZelvoApp::~CZelvoApp()
{
    if (g_pApp == this)
        g_pApp = nullptr;
}

void CZelvoApp::ShowMomentBitte(bool) {}

bool CZelvoApp::CheckSiebprogrammAktiv() { return m_bSiebprogrammAktiv != 0; }

CZelvoApp* ZelvoApp() { return g_pApp; }

CEinstellungen& Einstellungen()
{
    static CEinstellungen s_leer; // before an application object exists
    return g_pApp ? g_pApp->m_einstellungen : s_leer;
}
