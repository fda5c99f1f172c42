#pragma once
// The crystallisation dialog of railway ballast (template 532). The opener hands in the test
// number, field 13 and the record; on IDOK m_strDaten holds field 13 and m_strStatus the
// status. The calculation lives in CKristallisationModell.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/gleisschotter/KristallisationModell.h"

#include <string>

class CVersuch;

class CKristallisationDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 532;
    explicit CKristallisationDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;
    CVersuch* m_pVersuch = nullptr;
    CKristallisationModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Controls read, recalculated, results shown.
    void Berechne() override;
    void OnSiebungUebernehmen();

protected:
    bool Uebernehme() override;

private:
    void ZeigeBilder();
};
