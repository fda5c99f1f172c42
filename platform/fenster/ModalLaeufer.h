#pragma once
// Running a dialog modally goes through one exchangeable runner, as starting a program goes
// through CProzessStarter. CDialog::DoModal and CPropertySheet::DoModal call it after their
// initialisation (controls built, OnInitDialog done); a plain QDialog runs through FuehreModal.
// The real runner is exec(). In tests a CTestModalLaeufer answers instead, without a blocking
// event loop: each answer sees the initialised dialog, may set members or controls, and
// returns the code DoModal gives back.
//
//   CTestModalLaeufer laeufer;                                 // installed until it is destroyed
//   laeufer.Antworte([](QDialog& d) {                          // members set, IDOK without exchange
//       static_cast<CGrunddatenDlg&>(d).m_strBaustelle = "B 27";
//       return IDOK;
//   });
//   laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));        // OK through the dialog's own path
//   laeufer.Antworte(CTestModalLaeufer::Antwort(IDCANCEL));
//   ... code under test calls dlg.DoModal() ...
//   EXPECT_EQ(laeufer.m_aLaeufe.size(), 2u);                   // what ran, in order
//
// A dialog with no answer left is cancelled (reject(), IDCANCEL), so a test never waits.
#include "platform/WinTypes.h"

#include <climits>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class QDialog;

class CModalLaeufer
{
public:
    virtual ~CModalLaeufer() = default;
    // Runs the initialised dialog modally; returns IDOK, IDCANCEL or the EndDialog code.
    virtual int Fuehre(QDialog& dlg);
};

// The runner in force (the real one unless a test installed another).
CModalLaeufer& ModalLaeufer();
// Installs another runner (not owned); nullptr returns to the real one.
void SetzeModalLaeufer(CModalLaeufer* pLaeufer);
// Runs a dialog that is no CDialog or CPropertySheet (those call the runner themselves).
int FuehreModal(QDialog& dlg);

// Answers dialogs from a script (tests). Installs itself for its lifetime and puts the
// previous runner back when destroyed.
class CTestModalLaeufer : public CModalLaeufer
{
public:
    // An answer returns the code DoModal gives back, or kWieBeendet: the code the dialog
    // ended with through its own path (accept(), a button, EndDialog); a dialog that did not
    // end (OK disabled, failed exchange) is then cancelled as a user would close it.
    using FAntwort = std::function<int(QDialog&)>;
    static constexpr int kWieBeendet = INT_MIN;

    struct SLauf {
        std::string titel;       // window title (Windows-1252)
        UINT nIDD = 0;           // template id of a CDialog, 0 otherwise
        bool bOkAktiv = true;    // the OK button was usable when the dialog came up
        bool bNochOffen = false; // the answer left it open, so it was cancelled
        int nErgebnis = 0;
    };
    std::vector<SLauf> m_aLaeufe;
    std::deque<FAntwort> m_aAntworten;

    CTestModalLaeufer();
    ~CTestModalLaeufer() override;
    CTestModalLaeufer(const CTestModalLaeufer&) = delete;
    CTestModalLaeufer& operator=(const CTestModalLaeufer&) = delete;

    void Antworte(FAntwort f) { m_aAntworten.push_back(std::move(f)); }
    int Fuehre(QDialog& dlg) override;

    // Returns the code without touching the dialog.
    static FAntwort Antwort(int nCode);
    // Clicks the button with that id (IDOK and IDCANCEL through accept()/reject()).
    static FAntwort Druecke(int nID);

private:
    CModalLaeufer* m_pVorher;
};
