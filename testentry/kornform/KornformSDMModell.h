#pragma once
// The particle shape per size fraction ("VA_KORNF", dialog 529, field 12 layout "2"): up to
// 15 fractions with the masses of badly and well shaped grains, the shape index SIi of each,
// its share Vi in the record's sieving and the sample's shape index SI weighted by Vi.
#include <array>
#include <string>
#include <vector>

// One sieve of the record's sieving with its retained mass.
class CSiebRueckstand
{
public:
    std::string m_strSieb, m_strRueckstand;
    double m_dSieb = 0.0, m_dRueckstand = 0.0;
    void Setze(const std::string& sieb, const std::string& rueckstand);
};

// The sieves of field 3 (item 2 sizes, item 8 retained masses, ";"-separated), at most 19.
class CSiebRueckstaende
{
public:
    static constexpr int MAX_SIEBE = 19;
    std::vector<CSiebRueckstand> m_aSiebe;
    void Lese(const std::string& siebe, const std::string& rueckstaende);
    // Mass retained on the sieves d <= s < D, one decimal; empty unless above 0.
    std::string GetRueckstand(const std::string& d, const std::string& D) const;
};

class CKornformZeile
{
public:
    std::string m_strFraktion, m_strRueckstand, m_strMindestmenge, m_strSchlecht, m_strSIi, m_strGut, m_strVi,
        m_strSumme, m_strSIiVi;
    int m_nBewertung = -1; // -1 not evaluable, 0 not met, 1 met
    // EWertMangel of the two masses: no number (kept as stored) or negative gives the row no
    // SIi, and while one is marked no row and not the sample is judged
    int m_nMangelSchlecht = 0, m_nMangelGut = 0;
    // unrounded SIi and Vi for the weighted SI (0 while the cell is empty)
    double m_dSIi = 0.0, m_dVi = 0.0;

    void Berechne(double dGesamtRueckstand);
    int Bewerte(const std::string& grenze);
};

class CKornformSDMModell
{
public:
    static constexpr int ANZ_ZEILEN = 15;
    std::array<CKornformZeile, ANZ_ZEILEN + 1> m_aZeilen; // the last one is the sum row
    std::string m_strAnforderung;
    std::string m_strSI;
    int m_nBewertung = -1;
    double m_dGesamtRueckstand = 0.0;
    CSiebRueckstaende m_siebe;

    // The limit display: "<= " + limit, "--" without a limit.
    std::string AnforderungAnzeige() const;
    // The rows with a fraction (at most 15).
    int AnzahlFraktionen() const;
    // The material's entry, the stored field 12 and the record's sieving (field 3 items 2, 8).
    void Lade(const std::string& materialText, const std::string& daten, const std::string& siebe,
              const std::string& rueckstaende);
    void Berechne();
    // A row's mass is no number or negative: nothing is judged.
    bool HatMangel() const;
    std::string Daten() const;
    std::string Status() const;

    // The opener's items from field 12 after OK: field 4 item 9 + i, field 4 item 24.
    static std::string FraktionsZeile(const std::string& daten, int i);
    static std::string KennzahlZeile(const std::string& daten);
};
