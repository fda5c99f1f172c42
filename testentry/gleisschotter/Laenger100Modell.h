#pragma once
// Grains longer than 100 mm (record field 16 of "VA_100MM" and of the railway-ballast key
// "VA_GS_LAENGER100"): their mass, its share of the sample's reference mass and the check
// against the material's requirement. One model for both keys. No widget in here.
#include <string>

class CLaenger100Modell
{
public:
    explicit CLaenger100Modell(const char* key) : m_key(key) {}

    const char* const m_key;         // the entry key, also the side-test entry read
    std::string m_strMasse;          // [g], input
    std::string m_strAnteil;         // [%]
    std::string m_strAnforderung;    // item 1 of the side-test entry ("_D" turns "_R" once evaluated)
    std::string m_strAnzeige = "--"; // the requirement as shown
    std::string m_strBezugsmasse;    // field 18 item 2
    std::string m_strStatus = "0";
    int m_nBild = 0; // 0 none, 1 met, 2 not met
    // Why the mass gives no verdict (EWertMangel, 0 none): no number or negative gives no
    // share; a mass above the reference mass leaves the share shown but unjudged.
    int m_nMangel = 0;

    // The requirement (from the record's material) and the mass (item 10 of the field).
    void Lies(const std::string& daten, const std::string& anforderung);
    void Berechne();
    // "share|req|display|digit|||||||mass"
    std::string Daten() const;
};
