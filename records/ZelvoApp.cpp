/*
 * Keeps a pointer to the one living application object and lets code outside the class reach it.
 * The constructor sets the pointer and the destructor clears it, so the helpers outside the class
 * also work while there is none. The profile methods choose their ini file by section name on each
 * call, so a changed path takes effect with the next one.
 */
#include "records/ZelvoApp.h"

#include "platform/Datei.h"
#include "platform/IniFile.h"

#include <QIcon>
#include <cassert>

namespace
{
CZelvoApp* g_pApp = nullptr;
}

CZelvoApp::CZelvoApp()
{
    assert(g_pApp == nullptr && "only one application object at a time");
    g_pApp = this;
}

CZelvoApp::~CZelvoApp()
{
    // Where the assert is compiled out, a second object takes over the pointer; the older one must
    // then leave it alone when it goes.
    if (g_pApp == this)
        g_pApp = nullptr;
}

namespace
{
bool IstRegistrySektion(const std::string& sektion)
{
    return sektion == "Workspace" || sektion == "Settings";
}
} // namespace

std::string CZelvoApp::GetRegistryIniPfad() const
{
    return RegistryIniPfad(m_strRegistryKey, m_strProfileName);
}

int CZelvoApp::GetProfileInt(const std::string& sektion, const std::string& schluessel, int vorgabe)
{
    const std::string pfad = IstRegistrySektion(sektion) ? GetRegistryIniPfad() : m_einstellungen.m_strIniPfad;
    return CIniFile(pfad).GetInt(sektion, schluessel, vorgabe);
}

bool CZelvoApp::WriteProfileInt(const std::string& sektion, const std::string& schluessel, int wert)
{
    // Goes through the virtual text version, so an override of that one receives numbers too.
    return WriteProfileString(sektion, schluessel, std::to_string(wert));
}

std::string CZelvoApp::GetProfileString(const std::string& sektion, const std::string& schluessel,
                                        const std::string& vorgabe)
{
    const std::string pfad = IstRegistrySektion(sektion) ? GetRegistryIniPfad() : m_einstellungen.m_strIniPfad;
    return CIniFile(pfad).GetString(sektion, schluessel, vorgabe);
}

bool CZelvoApp::WriteProfileString(const std::string& sektion, const std::string& schluessel, const std::string& wert)
{
    if (IstRegistrySektion(sektion)) {
        const std::string pfad = GetRegistryIniPfad();
        // The folder may not exist yet at the first write; reads create nothing.
        ErzeugeOrdnerPfad(OrdnerVon(pfad));
        return CIniFile(pfad).WriteString(sektion, schluessel, wert);
    }
    return CIniFile(m_einstellungen.m_strIniPfad).WriteString(sektion, schluessel, wert);
}

QIcon CZelvoApp::GetCommandIcon(unsigned int)
{
    return {};
}

CZelvoApp* ZelvoApp()
{
    return g_pApp;
}

bool SiebprogrammAktiv()
{
    return g_pApp && g_pApp->CheckSiebprogrammAktiv();
}

CMomentBitteZeit::CMomentBitteZeit()
{
    if (g_pApp)
        g_pApp->ShowMomentBitte(true);
}

CMomentBitteZeit::~CMomentBitteZeit()
{
    if (g_pApp)
        g_pApp->ShowMomentBitte(false);
}

CEinstellungen& Einstellungen()
{
    // Shared by all callers; values set in it do not pass to an application object created later.
    static CEinstellungen s_leer; // before an application object exists
    return g_pApp ? g_pApp->m_einstellungen : s_leer;
}
