#pragma once
// Armourstone mass distribution ("VA_WBS" kind "2", record field 26): up to 220 single stones
// weighed and sorted into the five bands of a mass grading, the passing shares at its four
// limits judged against its ranges, and the stone shape. No widget in here.
#include "testentry/wbs/WBSKlassen.h"

#include <string>
#include <vector>

class CWBS2Modell
{
public:
    static constexpr int STEINE = 220;
    static const char* const s_aszGrading[20]; // the combo's entries in order

    std::string m_strWBSDaten;
    std::string m_strStatus;
    std::string m_strKlasse;    // chosen grading, empty when none
    int m_nGewichtsklasse = 0;  // 0 "keine", 1 "Leicht", 2 "Schwer", -1 none
    std::string m_strStaub = "0.0";
    int m_nErsterStein = 0;     // first stone shown, 0..200 in steps of 20
    std::string m_astrMasse[STEINE], m_astrLaenge[STEINE], m_astrDicke[STEINE], m_astrSchlecht[STEINE];

    CWBSMassenklasse m_klasse;
    std::vector<double> m_adMasse;
    std::vector<int> m_anBereich;
    double m_adBereich[5] = {}, m_adBereichStaub[5] = {}, m_adSumme[5] = {}, m_adSummeProzent[5] = {};
    bool m_abErfuellt[4] = {};
    double m_dGesamt = 0.0, m_dSchlechtMasse = 0.0, m_dGueltigMasse = 0.0;
    int m_nSchlecht = 0, m_nGueltig = 0;
    double m_dSchlechtProzentMasse = 0.0, m_dSchlechtProzentAnzahl = 0.0;
    bool m_bFormMasseErfuellt = false, m_bFormAnzahlErfuellt = false;
    // Why a stone's mass (or the dust) gives no verdict (EWertMangel: no number, negative, 0
    // none). While one is set the masses are listed but nothing is judged: no shares, no
    // "ja"/"nein", status "0".
    int m_anMangel[STEINE] = {};
    // The same for a stone's length and thickness (no number, below 0): the stone has no shape
    // class, and nothing is judged while one is set.
    int m_anMangelLaenge[STEINE] = {}, m_anMangelDicke[STEINE] = {};
    int m_nMangelStaub = 0;
    bool m_bMangel = false;
    // Set by the page: a stone row or the dust holds a typed text that is no number. It counts as
    // empty, and as a marked value nothing derived from the stones is shown or stored meanwhile.
    bool m_bEingabeMangel = false;
    std::string m_astrKat[6][5]; // the category list
    std::string m_strErgebnis;   // the fixed-pitch listing

    // Items 1-6 of the text, then Berechne.
    void Lies(const std::string& daten);
    // The page of 20 stones: "rauf" and "runter" stay within stones 1..220.
    void Rauf();
    void Runter();
    // Masses with two decimals, lengths and thicknesses with one; empty stays empty.
    void NormiereStein(int i);
    void NormiereStaub();
    void Berechne();
    // Items 0-18 rebuilt; whatever stands after item 18 is kept.
    void Speichere();
};
