#pragma once
// The particle density by the pyknometer method ("VA_ROHDI", record field 26 items 20-27):
// the density of water at the test temperature and the density on an oven-dried basis.
// Texts as the dialog shows them. No widget in here.
#include <string>

class CVersuch;

class CRohdichteModell
{
public:
    std::string m_strWasserdichte, m_strTemperatur, m_strM1, m_strM2, m_strM3, m_strM4, m_strRohdichte;
    std::string m_strStatus = "0";
    // Why a value gives no density (EWertMangel, 0 none): temperature, M1, M2, M3, M4.
    int m_anMangel[5] = {};

    // Density of water [Mg/m³] at T [°C].
    static double Wasserdichte(double t);
    // Items 23-27 of field 26.
    void Lies(const CVersuch& v);
    void Berechne();
    // Items 20, 21, 23-27; item 20 only with bWasserdichte (the armourstone size sheet keeps
    // its stone verdicts there when the material also calls for it).
    void Schreibe(CVersuch& v, bool bWasserdichte) const;
};
