#pragma once
// The alkali dialog (template 504, "VA_ALKALI"). The opener hands in the test number,
// field 24, the sieve masses (field 27 item 0) and the material's "VA_ALKALI" entry; on IDOK
// m_modell.m_strDaten holds field 24 and m_strStatus the status. The calculation lives in
// CAlkaliModell; the dialog shows its 126 cells as edits and paints the missing inputs of
// the 54-cell table orange.
#include "testentry/bestand/AlkaliModell.h"
#include "testentry/gemeinsam/PruefDlg.h"

#include <string>

class CAlkaliDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 504;
    explicit CAlkaliDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CAlkaliModell m_modell; // m_strDaten, m_strSiebmassen and m_strAnforderung handed in there

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;
    // The key handling of the 54-cell table; true when the key was used.
    bool VerarbeiteTaste(const QKeyEvent& e);

    static int ZellenID(int c, int r) { return 1287 + 21 * c + r; }

protected:
    bool Uebernehme() override;
    bool eventFilter(QObject* pObjekt, QEvent* e) override;

private:
    void ZeigeMarkierungen(bool bAlle);
    bool m_bGezeigt[CAlkaliModell::kKlassen][CAlkaliModell::kZeilen] = {};
    int m_anMangelGezeigt[CAlkaliModell::kKlassen][CAlkaliModell::kZeilen] = {};
};
