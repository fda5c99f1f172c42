#pragma once
// Purity and rock condition of railway ballast ("VA_GS_REINHEIT", record field 14): the
// masses of up to 14 named constituents as percentages of the sample's reference mass, the
// total judged against the material's limit. Texts as the dialog shows them.
#include <string>

class CReinheitModell
{
public:
    static constexpr int ANZ_ZEILEN = 14;
    std::string m_strBezugsmasse; // field 18 item 2 [g]
    std::string m_strAnforderung; // for example "1.0_LE"; empty: nothing is judged
    std::string m_strName[ANZ_ZEILEN], m_strMasse[ANZ_ZEILEN], m_strProzent[ANZ_ZEILEN];
    std::string m_strSummeMasse, m_strSummeProzent;
    bool m_bVollstaendig = true; // every named row has a mass
    bool m_bMassen = false;      // any mass entered
    int m_nErgebnis = 0;         // 0 not judged, 1 met, 2 not met
    // Why a mass gives no verdict (EWertMangel, 0 none): a mass that is no number or negative
    // gives no shares; masses above the reference mass together leave the shares shown but
    // unjudged (the total is marked).
    int m_anMangel[ANZ_ZEILEN] = {};
    int m_nMangelSumme = 0;

    // Items 10 + 3k.. of field 14; an empty field gives the seven default names.
    void Lies(const std::string& feld14);
    void Berechne();
    // "0" incomplete or nothing entered, "1" entered but not judged, "8" met, "9" not met.
    std::string Status() const;
    // Field 14, every item followed by "|".
    std::string Daten() const;
};
