#pragma once
// The colour test for substances of organic origin ("VA_ORGAN", record field 19): the colour
// of the liquid, lighter or darker than the reference solution, and the conclusion.
#include <string>

class COrganModell
{
public:
    std::string m_strFarbe;
    int m_nVergleich = -1; // 0 lighter, 1 darker

    // Items 0 and 1 of field 19 (a test without data starts lighter).
    void Lies(const std::string& feld19);
    // The conclusion shown below the choice.
    std::string Folgerung() const;
    // Field 19: colour|index|Farbe: colour; comparison|conclusion|1
    std::string Daten() const;
};
