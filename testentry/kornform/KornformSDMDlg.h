#pragma once
// CKornformSDMDlg (template 529): the particle shape per size fraction. Constructed with the
// record, whose sieving (field 3) gives the retained masses; the opener hands in the
// material text and field 12 and stores m_strDaten and m_strStatus after IDOK.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/kornform/KornformSDMModell.h"

#include <string>

class CVersuch;

constexpr int IDC_KS_SI = 1617;

class CKornformSDMDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 529;
    explicit CKornformSDMDlg(CVersuch* pVersuch, QWidget* pParent = nullptr);

    // Control ids of row i (0-14, 15 the sum row; 0 where the row has none).
    enum Spalte { FRAKTION, RUECKSTAND, MINDEST, SCHLECHT, GUT, SUMME, SII, VI, SIIVI, SOLL, NICHT, ERFUELLT, ANZ_SPALTEN };
    static int Id(int nZeile, Spalte s);

    std::string m_strPruefNr;
    std::string m_strMaterialText;
    CKornformSDMModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;

private:
    std::string m_strSiebe, m_strRueckstaende; // field 3 items 2 and 8
};
