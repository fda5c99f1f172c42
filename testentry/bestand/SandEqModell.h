#pragma once
// The sand equivalent (side test "VA_SANDEQ", record field 31): two samples h1/h2, their
// mean against the material's limit and the last suitability test. Texts as the dialog shows
// them. No widget in here.
#include <string>

class CSandEqModell
{
public:
    std::string m_strH1[2], m_strH2[2], m_strSE[2], m_strMittel;
    std::string m_strOperator;   // item 1 of the material entry, for example "_GE"
    std::string m_strSollwert;   // item 2
    std::string m_strEignung;    // item 3: the last suitability value [%]
    int m_nTag = 0, m_nMonat = 0, m_nJahr = 0; // item 4, "d.m.y"; year 0 when none
    // -1 none, 1 met, 2 not met, 7 met but too far below the suitability value
    int m_nErgebnis = -1;
    std::string m_strStatus = "1";
    bool m_bAbweichung = false; // the warning about the suitability value is shown

    // The material's "VA_SANDEQ" entry.
    void LiesMaterial(const std::string& eintrag);
    // Items 0, 1, 4, 5 of field 31.
    void Lies(const std::string& feld31);
    void Berechne();
    // Why a sample gives no verdict (EWertMangel, 0 none): h1 or h2 that is no number or
    // negative gives the sample no sand equivalent; h2 above h1 leaves it shown. Either way
    // there is no mean and nothing is judged.
    int m_anMangelH1[2] = {}, m_anMangelH2[2] = {};
    // Field 31 with this test's items set; what the other items held stays.
    std::string Daten(const std::string& feld31) const;
    // The colour of the result label (CLabel::SetStatus).
    int LabelStatus() const;
};
