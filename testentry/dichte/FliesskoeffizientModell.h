#pragma once
// The flow coefficient (side test "VA_FLIESSK", items of record field 13): five flow times,
// the reference flow time, the coefficient Ecs against the material's limit and the particle
// density kept beside it. Texts as the dialog shows them. No widget in here.
#include <string>

class CFliesskoeffizientModell
{
public:
    std::string m_strAnforderung;
    std::string m_strEinzel[5];
    std::string m_strReferenz;
    std::string m_strMittel, m_strEcs, m_strDichte;
    int m_nErgebnis = 0; // the label: 0 not evaluated, 1 met, 2 not met (also while no result stands)
    // Why a value gives no coefficient (EWertMangel, 0 none): the five times, the reference
    // time (no number or negative), the density (no number; it is kept beside, not judged).
    int m_anMangelEinzel[5] = {};
    int m_nMangelReferenz = 0, m_nMangelDichte = 0;

    // Items 0-4, 6, 9 and 11 of a stored field 13 (a missing reference time reads "32.0").
    void Lies(const std::string& feld13);
    void Berechne();
    // "0" no coefficient, "1" no requirement, "8" met, "9" not met.
    std::string Status() const;
    // Result 12: the coefficient, "_*" appended when not met.
    std::string Ergebnis() const;
    // Items 8 and 10, the rows of the requirement table; empty while nothing is judged or entered.
    std::string Zeile() const;
    std::string DichteZeile() const;
    // Field 13 with items 0-6, 8-11 set; what item 7 and the items after 11 held stays.
    std::string Daten(const std::string& feld13) const;
};
