#pragma once
// The basic-data dialogs: CGrunddatenDlg (template 524) for ordinary tests and
// CGrunddatenGSDlg (template 525) for railway ballast, on their common base CGrundBase.
// The opener sets m_pVersuch before DoModal; on IDOK the dialog has written field 1 and
// leaves the status in m_strStatus. What they compute lives in CGrunddatenModell.
#include "controls/RecentComboBox.h"
#include "platform/fenster/DatumZeit.h"
#include "testentry/gemeinsam/PruefDlg.h"
#include "testentry/grunddaten/GrunddatenModell.h"

#include <string>

class CVersuch;

// Control ids shared by both templates.
constexpr int IDC_GD_UEBERNAHME = 1267;
constexpr int IDC_GD_STATISTIK = 1039;
constexpr int IDC_GD_BEMERKUNG = 1049;
constexpr int IDC_GD_INTERN = 1050;
constexpr int IDC_GD_KUNDE = 1178;
constexpr int IDC_GD_UNTERSCHRIFT_WAEHLEN = 1659;
constexpr int IDC_GD_UNTERSCHRIFT = 1660;
constexpr int IDC_GD_UNTERSCHRIFT_LOESCHEN = 1661;

class CGrundBase : public CPruefDlg
{
public:
    // Ids of the pickers and the two recent-entry combos of one template.
    struct SIds {
        int nPruefDatum, nPruefZeit, nEntnahmeDatum, nEntnahmeZeit, nGeprueftDurch, nEntnahmeDurch;
    };
    CGrundBase(const SDlgTemplate& vorlage, const SIds& ids, bool bGleisschotter, QWidget* pParent);
    ~CGrundBase() override;

    CVersuch* m_pVersuch = nullptr;
    std::string m_strTmpDatei; // the takeover file of this computer
    CGrunddatenModell m_modell;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnDatenuebernahme();
    void OnUnterschriftWaehlen();
    void OnUnterschriftLoeschen();
    // The whole customer list in the combo (done when the user first turns to it).
    void FuelleKunden();
    bool IstKundenlisteGefuellt() const { return m_bKundenGefuellt; }

protected:
    // No computing here: the data exchange alone, which may refuse a date.
    bool LiesFuerOk() override;
    // Field 1, the recent lists and the takeover file.
    bool Uebernehme() override;
    // The dialog's own recent lists, and its text after the common ones.
    virtual void LadeRecentListen() {}
    virtual void SpeichereRecentListen() {}
    virtual void InitEigene() {}

    static std::string RecentListe(const char* key);
    static void SpeichereRecentListe(const char* key, QComboBox* pCombo);

    bool eventFilter(QObject* pObjekt, QEvent* e) override;
    // Until then the combo holds only the chosen customer.
    void ZeigeKundeAllein();
    bool m_bKundenGefuellt = false;
    bool m_bKundenGeliehen = false; // m_modell.m_aKunden goes back to the cache when closed

    const SIds m_ids;
    CRecentComboBox m_comboEntnahmeDurch, m_comboGeprueftDurch;
    CZeitEdit m_zeitPruef, m_zeitEntnahme;
};

class CGrunddatenDlg : public CGrundBase
{
public:
    static constexpr UINT IDD = 524;
    explicit CGrunddatenDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void LadeRecentListen() override;
    void SpeichereRecentListen() override;
    void InitEigene() override;

    CRecentComboBox m_comboInfo1Name, m_comboInfo1, m_comboInfo2Name, m_comboInfo2, m_comboEntnahmestelle;
};

class CGrunddatenGSDlg : public CGrundBase
{
public:
    static constexpr UINT IDD = 525;
    explicit CGrunddatenGSDlg(QWidget* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    bool Uebernehme() override;
    void InitEigene() override;
};
