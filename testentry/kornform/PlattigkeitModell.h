#pragma once
// The flakiness index with bar sieves (test type "VA_PLATT", dialog 547): 13 fixed size
// fractions, each with its mass Ri and the mass mi passing the bar sieve of its slot width.
// Inputs are texts as the dialog shows them; Berechne normalises them and fills the derived
// texts; Daten gives items 0-7 of field 23. The opener's summary items are here as well.
#include <array>
#include <string>

class CPlattigkeitModell
{
public:
    static constexpr int ANZ_ZEILEN = 13;
    // Fraction di/Di and nominal slot width of row i, as shown.
    static const char* Fraktion(int i);
    static const char* Schlitzweite(int i);

    // handed in
    std::string m_strAnforderung; // the limit (item 1 of the material's "VA_PLATT" entry)

    // inputs
    std::string m_strM0;
    std::string m_strRueckstand80; // retained on the 80 mm sieve (field 23 item 11)
    std::string m_strDurchgang4;   // passing the 4 mm sieve (field 23 item 12)
    std::array<std::string, ANZ_ZEILEN> m_astrRi, m_astrMi;

    // derived
    std::string m_strVerworfen; // sum of the discarded masses
    std::array<std::string, ANZ_ZEILEN> m_astrFLi;
    std::string m_strM1, m_strM2, m_strFI, m_strKontrolle;
    int m_nAnforderung = 0; // 0 no requirement or no FI, 1 met, 2 not met
    // Why a mass gives no verdict (EWertMangel, 0 none): a mass that is no number or negative
    // gives no FI at all; M1 and the discarded masses above M0 leave FI and the check shown
    // but unjudged (M0 is marked).
    int m_nMangelM0 = 0, m_nMangelRueckstand80 = 0, m_nMangelDurchgang4 = 0;
    std::array<int, ANZ_ZEILEN> m_anMangelRi{}, m_anMangelMi{};

    // M0, Ri and mi from items 0-2 of the stored field; the two masses separately.
    void Lade(const std::string& daten, const std::string& rueckstand80, const std::string& durchgang4);
    void Berechne();
    // Items 0-7 of field 23 as the controls show them.
    std::string Daten() const;
    // "0" without FI, else "1" (no requirement), "8" met, "9" not met.
    std::string Status() const;
    // The limit as displayed ("<= 20").
    std::string AnforderungAnzeige() const;

    // What the opener writes after OK: field 10 item 11 and field 23 item 10.
    static std::string Ergebnis(const std::string& fi, const std::string& status);
    static std::string Zusammenfassung(const std::string& fi, const std::string& anforderung,
                                       const std::string& status);
};
