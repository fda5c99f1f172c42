#pragma once
// Shared pieces of the shell tests: a temporary folder and a start environment whose
// names, keys and guard the test decides.
#include "platform/Datei.h"
#include "shell/StartUmgebung.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <string>

class CTestUmgebung : public CStartUmgebung
{
public:
    CTestUmgebung() { SetzeStartUmgebung(this); }
    ~CTestUmgebung() override { SetzeStartUmgebung(nullptr); }

    bool LeseComputername(std::string& name) override
    {
        name = m_strRechner;
        return m_bNamenLesbar;
    }
    bool LeseBenutzername(std::string& name) override
    {
        name = m_strBenutzer;
        return m_bNamenLesbar;
    }
    std::string Programmaufruf() override { return m_strProgramm; }
    std::string ZeitText(std::time_t) override { return m_strZeit; }
    bool IstUmschalttasteGedrueckt() override { return m_bUmschalt; }
    bool LaeuftBereits() override
    {
        ++m_nGuardAufrufe;
        return m_bLaeuftBereits;
    }

    std::string m_strRechner = "LABOR-PC";
    std::string m_strBenutzer = "mueller";
    std::string m_strProgramm = "/opt/zelvo/zelvo";
    std::string m_strZeit = "21.04.2026 08:15:00";
    bool m_bNamenLesbar = true;
    bool m_bUmschalt = false;
    bool m_bLaeuftBereits = false;
    int m_nGuardAufrufe = 0;
};

// A temporary folder that lives as long as the test.
struct CTempOrdner
{
    QTemporaryDir dir;
    std::string Pfad() const { return dir.path().toStdString(); }
    std::string Datei(const std::string& name) const { return Pfad() + "/" + name; }
};

// Sets an environment variable for the lifetime of the object.
struct CUmgebungsWert
{
    CUmgebungsWert(const char* name, const char* wert) : m_name(name)
    {
        if (const char* alt = std::getenv(name))
            m_alt = alt, m_bHatteWert = true;
        if (wert)
            ::setenv(name, wert, 1);
        else
            ::unsetenv(name);
    }
    ~CUmgebungsWert()
    {
        if (m_bHatteWert)
            ::setenv(m_name.c_str(), m_alt.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    CUmgebungsWert(const CUmgebungsWert&) = delete;
    CUmgebungsWert& operator=(const CUmgebungsWert&) = delete;
    std::string m_name, m_alt;
    bool m_bHatteWert = false;
};
