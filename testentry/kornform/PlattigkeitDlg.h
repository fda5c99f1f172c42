#pragma once
// CPlattigkeitDlg (template 547): the flakiness index with bar sieves. The opener hands in
// the limit, field 23 and its items 11 and 12; on IDOK m_strDaten holds items 0-7, the two
// masses their normalised texts, m_strFI and m_strStatus the result. The calculation is
// CPlattigkeitModell's.
#include "controls/Label.h"
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/kornform/PlattigkeitModell.h"

#include <string>

class CVersuch;

constexpr int IDC_PL_FRAKTION = 1257; // + 5 i: fraction, Ri, slot width, mi, FLi of row i
constexpr int IDC_PL_M1 = 1322;
constexpr int IDC_PL_M2 = 1323;
constexpr int IDC_PL_STATUS = 1324;
constexpr int IDC_PL_FI = 1325;
constexpr int IDC_PL_M0 = 1326;
constexpr int IDC_PL_KONTROLLE = 1327;
constexpr int IDC_PL_RUECKSTAND80 = 1328;
constexpr int IDC_PL_DURCHGANG4 = 1329;
constexpr int IDC_PL_VERWORFEN = 1330;
constexpr int IDC_PL_SOLL = 1228;

class CPlattigkeitDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 547;
    explicit CPlattigkeitDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;     // in, not used
    CVersuch* m_pVersuch = nullptr; // in, not used
    std::string m_strAnforderung;   // in
    std::string m_strRueckstand80, m_strDurchgang4; // items 11 and 12, in and out
    std::string m_strFI;                            // out

    CPlattigkeitModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Controls to the model, calculation, results back (only texts that changed).
    void Berechne() override;

protected:
    bool Uebernehme() override;

private:
    void Zeige();
    CLabel m_status;
};
