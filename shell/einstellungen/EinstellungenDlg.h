#pragma once
// "Einstellungen für neue Prüfnummern": how a new test number starts its sieve analysis and
// its crushed-surfaces test. The values live in zelvo.ini; the new-test dialogs read them.
#include "records/QxDialog.h"

class CForm1View;

class CEinstellungenDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 600;
    static constexpr int IDC_NASS = 1026;
    static constexpr int IDC_TROCKEN = 1027;
    static constexpr int IDC_STETIG = 1028;
    static constexpr int IDC_POLYGON = 1029;
    static constexpr int IDC_EINE_KLASSE = 1030;
    static constexpr int IDC_MEHRERE_KLASSEN = 1031;
    static constexpr int IDC_SUMMENMODUS = 1039;

    explicit CEinstellungenDlg(QWidget* pParent = nullptr);

    int m_bSummenmodus = 0;
    int m_nKurvenverlauf = 0;     // 0 smooth, 1 polygon
    int m_nTrockenNass = 0;       // 0 dry, 1 wet
    int m_nBruchflaechigkeit = 1; // 0 one size class, 1 several

    // The four values from the profile, with their defaults.
    void Laden();
    // Writes the four values; false (after message 5990) when the profile could not be written.
    bool Speichern() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Command 9011: the general settings on a copy of the application's settings; after OK
// they are stored and reloaded, and the view follows the backup-reminder switch.
void OnAllgemeineEinstellungen(CForm1View& view);
// Command 9012: the settings for new test numbers.
void OnEinstellungenNeuePruefnummern(CForm1View& view);
