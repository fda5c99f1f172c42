#pragma once
// "Material-/Tagesstatistik erstellen": period, customer and sieving kind of a statistics
// export; OK builds the selection text the export reads (shell/statistik/StatistikExport.h).
#include "records/QxDialog.h"

#include <QDate>

#include <string>
#include <vector>

class QComboBox;

// ISO 8601 week of the date and the year that week belongs to (30 December 2024 is week 1
// of 2025, 1 January 2021 week 53 of 2020), as the week chooser lists the weeks.
void BerechneKalenderwoche(const QDate& datum, int& nWoche, int& nJahr);

class CStatistikDlg : public CqxDialog
{
public:
    static constexpr UINT IDD = 552;
    static constexpr int IDC_ALLE = 1018;
    static constexpr int IDC_TROCKEN = 1019;
    static constexpr int IDC_NASS = 1020;
    static constexpr int IDC_KALENDERWOCHE = 1066;
    static constexpr int IDC_KUNDE = 1178;
    static constexpr int IDC_MATERIAL = 1187;
    static constexpr int IDC_MATERIAL_GRUPPE = 1188;
    static constexpr int IDC_MATERIAL_LABEL = 1189;
    static constexpr int IDC_SIEBTURM_LABEL = 1190;
    static constexpr int IDC_SIEBTURM = 1195;
    static constexpr int IDC_BETREIBER_WERK = 1196;
    static constexpr int IDC_ZEITRAUM = 1485;
    static constexpr int IDC_DATUM_VON = 321;
    static constexpr int IDC_DATUM_BIS = 322;

    explicit CStatistikDlg(QWidget* pParent = nullptr);

    std::string m_strBetreiberWerk; // operator, operator number, plant, plant number ('|')
    std::string m_strMaterialID;
    std::string m_strMaterialText;
    std::string m_strSiebturm;
    std::string m_strAuswahl;                 // result
    std::string m_strDatumVon, m_strDatumBis; // proposal, YYYYMMDD
    bool m_bMaterialstatistik = false;
    int m_nSiebungsart = 0; // 0 all, 1 dry, 2 wet
    QComboBox* m_cbKunde = nullptr;
    QDate m_datBis, m_datVon;
    std::vector<std::string> m_astrKundenIDs;

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Customers of kunden.dat after the entry "no restriction"; false when it cannot be read.
    bool LadeKunden();
    void ZeigeZeitraum();
    void OnKalenderwoche();
    void OnVonGeaendert();
    void OnBisGeaendert();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool m_bSetzeDaten = false; // pickers being filled: their change is no user's
};
