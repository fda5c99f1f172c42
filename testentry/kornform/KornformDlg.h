#pragma once
// The particle-shape dialogs of a whole sample: CKornformSDMEinfachDlg (530, "VA_KORNF"),
// CKornformDlg (528, built-in crushed mixtures under "VA_GS_KORNFORM") and the railway-ballast
// pair CKornformGleisschotterDlg (531) and CPlattigkeitGleisschotterDlg (548) on one base.
// The opener hands in the texts, runs the dialog and stores m_strDaten and m_strStatus after
// IDOK. The calculations are the models' of KornformModell.h.
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/kornform/KornformModell.h"

#include <string>

class CVersuch;

// picture controls of all four templates
constexpr int IDC_KF_NICHT_ERFUELLT = 1359;
constexpr int IDC_KF_ERFUELLT = 1360;
// template 530
constexpr int IDC_KFE_SCHLECHT = 1239;
constexpr int IDC_KFE_ANTEIL_SCHLECHT = 1240;
constexpr int IDC_KFE_GUT = 1241;
constexpr int IDC_KFE_ANTEIL_GUT = 1242;
constexpr int IDC_KFE_SUMME = 1243;
constexpr int IDC_KFE_SOLL = 1244;
// template 528
constexpr int IDC_KFB_SCHLECHT = 1034;
constexpr int IDC_KFB_GUT = 1035;
constexpr int IDC_KFB_ANTEIL_SCHLECHT = 1036;
constexpr int IDC_KFB_ANTEIL_GUT = 1037;
constexpr int IDC_KFB_SUMME = 1030;
constexpr int IDC_KFB_SOLL = 1126;
// templates 531 and 548
constexpr int IDC_GS_UEBERNEHMEN = 1267;

class CKornformSDMEinfachDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 530;
    explicit CKornformSDMEinfachDlg(QWidget* pParent = nullptr);

    std::string m_strPruefNr;      // in, not used
    std::string m_strMaterialText; // field 25
    CKornformEinfachModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};

class CKornformDlg : public CPruefDlg
{
public:
    static constexpr UINT IDD = 528;
    explicit CKornformDlg(QWidget* pParent = nullptr);

    CVersuch* m_pVersuch = nullptr;
    std::string m_strAnforderungszeile; // field 5
    std::string m_strPruefNr;           // in, not used
    CKornformBKModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;

protected:
    bool Uebernehme() override;
};

class CKornformGSBasisDlg : public CPruefDlg
{
public:
    // What differs between the shape (531) and flakiness (548) templates.
    struct SArt {
        const char* key;
        UINT nTitel;
        const char* titel;
        UINT nKeineDaten; // text of the no-sieving message
        int nGesamt1, nGesamt2, nZweit1, nZweit2, nSummeGesamt, nSummeZweit, nAnteil, nSoll;
    };
    CKornformGSBasisDlg(const SDlgTemplate& vorlage, const SArt& art, QWidget* pParent);

    CVersuch* m_pVersuch = nullptr;
    std::string m_strAnforderungszeile; // field 5 (kept for the opener's interface)
    std::string m_strPruefNr;
    CKornformGSModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Berechne() override;
    // Takes the two total masses from the ballast sieving (field 27 items 2 and 1).
    void OnSiebungUebernehmen();

protected:
    bool Uebernehme() override;

private:
    const SArt& m_art;
};

class CKornformGleisschotterDlg : public CKornformGSBasisDlg
{
public:
    static constexpr UINT IDD = 531;
    explicit CKornformGleisschotterDlg(QWidget* pParent = nullptr);
};

class CPlattigkeitGleisschotterDlg : public CKornformGSBasisDlg
{
public:
    static constexpr UINT IDD = 548;
    explicit CPlattigkeitGleisschotterDlg(QWidget* pParent = nullptr);
};
