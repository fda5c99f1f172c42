#pragma once
// Starting other programs: detached (the suite's separate programs, documents through the
// desktop's opener) and run-and-wait with a time-out (the external translator). No shell
// is involved: program and arguments are passed as a list. Started programs inherit this
// process's environment, so ZELVO_COPYDATA reaches them when it is set.
//
// Detached starts go through an exchangeable starter, so tests can record them instead.
#include <string>
#include <string_view>
#include <vector>

class CProzessStarter
{
public:
    virtual ~CProzessStarter() = default;
    // Starts the program without waiting; a path without '/' is searched in PATH.
    // True when the program runs (a missing or non-executable program gives false, errno set).
    virtual bool StarteLosgeloest(const std::string& programm, const std::vector<std::string>& argumente,
                                  const std::string& arbeitsordner = {});
    // Opens a file or URL with the desktop's associated program (xdg-open), without waiting.
    virtual bool OeffneDokument(const std::string& pfad);
};

// The starter in force (the real one unless a test installed another).
CProzessStarter& ProzessStarter();
// Installs another starter (not owned); nullptr returns to the real one.
void SetzeProzessStarter(CProzessStarter* pStarter);

// A starter that records every start and answers with m_bErfolg (tests).
class CTestProzessStarter : public CProzessStarter
{
public:
    struct SStart {
        std::string programm;
        std::vector<std::string> argumente;
        bool bDokument = false;
    };
    std::vector<SStart> m_aStarts;
    bool m_bErfolg = true;

    bool StarteLosgeloest(const std::string& programm, const std::vector<std::string>& argumente,
                          const std::string& arbeitsordner = {}) override;
    bool OeffneDokument(const std::string& pfad) override;
};

// Splits an argument text as the Windows runtime splits a command line: blanks separate,
// double quotes group (and are removed), backslashes escape quotes only in front of them.
std::vector<std::string> ZerlegeArgumente(std::string_view text);

// Runs a program and waits for it: the input is written to its standard input, which is
// then closed; its standard output is collected. After the time-out the program (with its
// process group) is killed.
struct SProzessErgebnis {
    bool bGestartet = false; // the program could be executed
    bool bZeitUeberschritten = false;
    int nExitCode = -1;  // exit status, -1 when killed or not started
    std::string ausgabe; // standard output, bytes as written
};
SProzessErgebnis FuehreAus(const std::string& programm, const std::vector<std::string>& argumente,
                           std::string_view eingabe, int nZeitlimitMs);
