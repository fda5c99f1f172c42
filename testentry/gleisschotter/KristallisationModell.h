#pragma once
// The crystallisation test of railway ballast (record field 13 of "VA_GS_KRISTALL"): two
// size classes weighed before and after, the loss below 22.4 mm judged against 3.0 %.
// Inputs and results are texts as the dialog shows them. No widget in here.
#include <string>

class CKristallisationModell
{
public:
    // Rows: 0 "40 - 50", 1 "31.5 - 40", 2 the sum.
    std::string m_strEinwaage[3], m_strRueckwaage[3], m_strVerlust[3], m_strAnteil[3], m_strFlag[3];
    std::string m_strAnteilSumme; // the share shown beside "Anteil < 22.4 mm:"
    double m_dGrenze = 3.0;       // always at most 3.0 %, whatever the material says
    int m_nListe = -1;            // the hidden list only supplies items 1 and 2
    std::string m_strListe;
    int m_nBild = 0; // 0 none, 1 met, 2 not met
    // Why a mass gives no verdict (EWertMangel, 0 none), rows 0 and 1: no number or negative
    // gives no loss. (A Rückwaage above its Einwaage is a negative loss, judged as met.)
    int m_anMangelEinwaage[2] = {}, m_anMangelRueckwaage[2] = {};

    // Items 1, 3, 4, 8, 9 of field 13.
    void Lies(const std::string& daten);
    void Berechne();
    // Field 13: "|" and then every item followed by "|".
    std::string Daten() const;
    // "8" sum met, "9" sum not met, "0" no sum.
    std::string Status() const;
    // "<= 3.0"
    std::string GrenzText() const;
    // The take-over from the ballast sieving: false (nothing changed) unless both are given.
    bool UebernimmEinwaagen(const std::string& e4050, const std::string& e31540);
};
