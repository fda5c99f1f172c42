#pragma once
// Shared pieces of the shell tests: a temporary folder and a start environment whose
// names, keys and guard the test decides.
#include "platform/Datei.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/Werkauswahl.h"
#include "shell/start/ZelvoWinApp.h"

#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Writes beyond the given size fail (EFBIG) while the object lives, as on a full disk.
struct CDateiGrenze {
    explicit CDateiGrenze(rlim_t n)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_alt);
        m_alterHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = m_alt;
        neu.rlim_cur = n;
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~CDateiGrenze()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_alt);
        std::signal(SIGXFSZ, m_alterHandler);
    }
    CDateiGrenze(const CDateiGrenze&) = delete;
    CDateiGrenze& operator=(const CDateiGrenze&) = delete;
    rlimit m_alt{};
    void (*m_alterHandler)(int) = nullptr;
};

// A second process of the test program: it runs the given step (which answers true or false),
// reports the answer and then waits, holding whatever it took, until it is ended or killed.
class CZweiterProzess
{
public:
    explicit CZweiterProzess(const std::function<bool()>& schritt)
    {
        int antwort[2], warte[2];
        if (::pipe(antwort) != 0 || ::pipe(warte) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(antwort[0]);
            ::close(warte[1]);
            const char c = schritt() ? '1' : '0';
            (void)!::write(antwort[1], &c, 1);
            char x;
            while (::read(warte[0], &x, 1) > 0) {
            }
            ::_exit(0); // no destructors: what the step took is freed by the kernel
        }
        ::close(antwort[1]);
        ::close(warte[0]);
        m_fdWarte = warte[1];
        char c = 0;
        m_bAntwort = ::read(antwort[0], &c, 1) == 1 && c == '1';
        ::close(antwort[0]);
    }
    ~CZweiterProzess() { Beende(false); }
    bool Antwort() const { return m_bAntwort; }
    bool Laeuft() const { return m_pid > 0; }
    // Ends the process: normally (it leaves its step's work as it is) or killed.
    void Beende(bool bToeten)
    {
        if (m_pid <= 0)
            return;
        if (bToeten)
            ::kill(m_pid, SIGKILL);
        ::close(m_fdWarte);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    int m_fdWarte = -1;
    bool m_bAntwort = false;
};

// The application whose plant selection takes the first row; a lock hint fails the test.
class CErstesWerkApp : public CZelvoWinApp
{
protected:
    int FuehreWerkauswahlAus(CWerkauswahl& auswahl) override
    {
        if (!auswahl.Initialisiere())
            return IDCANCEL;
        auswahl.m_nAuswahl = 0;
        return auswahl.Bestaetige() ? IDOK : IDCANCEL;
    }
    void ZeigeLockHinweis(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) override
    {
        ADD_FAILURE() << "the lock must be free";
    }
};
