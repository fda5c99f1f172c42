/*
 * Runs dialogs through one global runner: exec() while none is installed, otherwise the installed
 * runner's Fuehre. The test runner gives each dialog the next scripted answer, turns what happened
 * into a result code and appends a record of the run. Each test runner keeps the one before it and
 * puts it back, so nested ones must be destroyed in reverse order.
 */
#include "platform/fenster/ModalLaeufer.h"

#include "platform/Ansi.h"
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/PropertySheet.h"

#include <QDialog>
#include <QPushButton>

namespace
{

CModalLaeufer g_echterLaeufer;
CModalLaeufer* g_pLaeufer = nullptr;

// Result of a dialog the answer did not end (QDialog's codes are 0 and 1, ours small).
constexpr int kOffen = INT_MIN + 1;

QAbstractButton* FindeKnopf(QDialog& dlg, int nID)
{
    if (auto* sheet = dynamic_cast<CPropertySheet*>(&dlg))
        return sheet->GetDlgItem(nID);
    if (auto* fenster = dynamic_cast<CDlgFenster*>(&dlg))
        return qobject_cast<QAbstractButton*>(fenster->GetDlgItem(nID));
    return qobject_cast<QAbstractButton*>(FindeDlgItem(&dlg, nID));
}

} // namespace

int CModalLaeufer::Fuehre(QDialog& dlg)
{
    return dlg.exec();
}

CModalLaeufer& ModalLaeufer()
{
    return g_pLaeufer ? *g_pLaeufer : g_echterLaeufer;
}

void SetzeModalLaeufer(CModalLaeufer* pLaeufer)
{
    g_pLaeufer = pLaeufer;
}

int FuehreModal(QDialog& dlg)
{
    return ModalLaeufer().Fuehre(dlg);
}

CTestModalLaeufer::CTestModalLaeufer() : m_pVorher(g_pLaeufer)
{
    SetzeModalLaeufer(this);
}

CTestModalLaeufer::~CTestModalLaeufer()
{
    SetzeModalLaeufer(m_pVorher);
}

int CTestModalLaeufer::Fuehre(QDialog& dlg)
{
    SLauf lauf;
    lauf.titel = toAnsi(dlg.windowTitle());
    if (auto* fenster = dynamic_cast<CDlgFenster*>(&dlg))
        lauf.nIDD = fenster->GetIDD();
    if (QAbstractButton* ok = FindeKnopf(dlg, IDOK))
        lauf.bOkAktiv = ok->isEnabled();

    FAntwort antwort;
    // The answer leaves the queue before it runs, so a dialog opened inside it takes the next one.
    if (!m_aAntworten.empty()) {
        antwort = std::move(m_aAntworten.front());
        m_aAntworten.pop_front();
    }
    // A done() that ends the dialog overwrites this marker, so result() tells an ended dialog from
    // one still open.
    dlg.setResult(kOffen);
    int r = antwort ? antwort(dlg) : kWieBeendet;
    if (r == kWieBeendet) {
        r = dlg.result();
        if (r == kOffen) {
            lauf.bNochOffen = true;
            dlg.reject();
            // A reject() that keeps the dialog open leaves the marker standing; the caller then
            // gets IDCANCEL instead of kOffen.
            r = dlg.result() == kOffen ? IDCANCEL : dlg.result();
        }
    }
    if (dlg.isVisible())
        dlg.hide(); // an answer may have shown it (to grab a picture)
    lauf.nErgebnis = r;
    // Recorded at the end, so a dialog opened inside the answer stands before its outer one.
    m_aLaeufe.push_back(lauf);
    return r;
}

CTestModalLaeufer::FAntwort CTestModalLaeufer::Antwort(int nCode)
{
    return [nCode](QDialog&) { return nCode; };
}

CTestModalLaeufer::FAntwort CTestModalLaeufer::Druecke(int nID)
{
    return [nID](QDialog& dlg) {
        if (nID == IDOK)
            dlg.accept();
        else if (nID == IDCANCEL)
            dlg.reject();
        else if (QAbstractButton* b = FindeKnopf(dlg, nID); b && b->isEnabled())
            b->click();
        return kWieBeendet;
    };
}
