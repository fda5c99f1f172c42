#pragma once
// The petrographic analysis of concrete aggregate (record field 21 of "VA_PETRO"): masses
// of eight constituent groups, their percentages in hundredths, five descriptions and the
// check of Summe A, B and C against the limits of three uses. No widget in here.
#include <string>

class CPetrographieModell
{
public:
    // Rows: 0 unbedenklich, 1 Flint, 2 A1, 3 A2, 4 A3, 5 Summe A (computed), 6 B, 7 C.
    std::string m_strMasse[8], m_strProzent[8];
    std::string m_strMassenSumme, m_strProzentSumme;
    // Descriptions of A1, A2, A3, B, C; line breaks as "#CRLF#".
    std::string m_strBeschreibung[5];
    // Requirement cells in the order Summe A, B, C, each Deckschichten, Kappen, Sichtflächen.
    std::string m_strAnzeige[9], m_strSchluessel[9];
    int m_nErgebnis[9] = {}; // 0 not evaluated, 1 met, 2 not met
    // masses that give no percentage: negative, or a share beyond any number (a mass of 1e15
    // beside a total of 1); while one is marked, no row gets a percentage
    bool m_abUngueltig[8] = {};
    // the reason where there is one (EWertMangel, 0 none): a mass that is no number (kept as
    // stored) or negative; A1 above Flint, which includes it, leaves the percentages shown
    // but nothing judged
    int m_anMangel[8] = {};

    CPetrographieModell();
    // Descriptions, masses and display texts of field 21 (nothing when it is empty).
    void LeseDaten(const std::string& daten);
    void Berechne();
    // Field 21: eleven empty items, then every value followed by "|".
    std::string Daten() const;
    // "9" any cell not met, "8" any met, "0" none evaluated.
    std::string Status() const;
    // Result 20 of the record: the eight percentages each followed by "@", "_*" for status 9.
    std::string Ergebnis() const;
    // The description as one line for its static.
    static std::string EinZeilig(const std::string& beschreibung);

    // The description editor: its text with CR LF, and back from what the editor holds
    // (at most three lines of 250 characters; "|" removed, "~" and "$" become "#").
    static std::string TextFuerEditor(const std::string& beschreibung);
    static std::string BeschreibungAusText(const std::string& text);
};
