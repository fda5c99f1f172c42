#pragma once
// The particle shape of a whole sample (field 12): the simple dialog of "VA_KORNF" (530),
// the built-in crushed mixtures BK, RK, RC (528) and railway ballast (531), whose model also
// serves the flakiness of railway ballast (548, field 23). Inputs are texts as the dialogs
// show them; Berechne fills the derived texts, the flag or status; Daten gives the field.
#include <string>

// "Kornform:@@share@limit@digit" style lines share this label (text 5204).
std::string KornformLabel();

// Template 530: masses of badly and well shaped grains against a limit ("--": none).
class CKornformEinfachModell
{
public:
    std::string m_strAnforderung = "--";
    std::string m_strSchlecht, m_strGut;                          // inputs
    std::string m_strAnteilSchlecht, m_strAnteilGut, m_strSumme; // derived
    int m_nMangelSchlecht = 0, m_nMangelGut = 0; // EWertMangel: no number or negative, no share

    // The limit from the material's "VA_KORNF" entry (empty entry or limit: "--") and the
    // masses of items 3 and 4 of field 12, which are loaded in every case.
    void Lade(const std::string& materialText, const std::string& daten);
    void Berechne();
    // "-1" without limit or share, else "1" met, "0" not met.
    std::string Flag() const;
    std::string Status() const;
    std::string AnforderungAnzeige() const;
    // Field 12: "1||limit|bad|good|share|flag".
    std::string Daten() const;

    // The opener's items after OK: field 4 item 24 and field 10 item 10, from field 12.
    static std::string Zusammenfassung(const std::string& daten, const std::string& status);
    static std::string Ergebnis(const std::string& daten, const std::string& status);
};

// Template 528: share of badly shaped grains of a built-in crushed mixture.
class CKornformBKModell
{
public:
    std::string m_strAnforderung;            // evaluated; "_D" becomes "_R"
    std::string m_strAnforderungAnzeige = "--";
    std::string m_strSchlecht, m_strGut;
    std::string m_strAnteilSchlecht, m_strAnteilGut, m_strSumme;
    int m_nMangelSchlecht = 0, m_nMangelGut = 0; // EWertMangel: no number or negative, no share
    std::string m_strStatus = "0";
    int m_nBild = 0; // 0 none, 139 met, 140 not met

    // Requirement property 20 of the requirement line (field 5); masses from items 11, 12.
    void Lade(const std::string& anforderungszeile, const std::string& daten);
    void Berechne();
    std::string Daten() const;
    static std::string Zusammenfassung(const std::string& daten, const std::string& status);
};

// Templates 531 and 548: two classes 40 - 50 and 31.5 - 40 mm, the total masses and the
// masses of grains above 3:1 (531) or passing the bar sieve (548).
class CKornformGSModell
{
public:
    std::string m_strAnforderung; // item 1 of the material's entry; "_D" becomes "_R"
    std::string m_strAnforderungAnzeige;
    std::string m_strGesamt1, m_strGesamt2, m_strZweit1, m_strZweit2; // inputs (40-50, 31.5-40)
    std::string m_strSummeGesamt, m_strSummeZweit, m_strAnteil;       // derived
    // EWertMangel of the four inputs: no number or negative gives no share; a class's second
    // mass above its total (of which it is a part) leaves the share shown but unjudged
    int m_nMangelGesamt1 = 0, m_nMangelGesamt2 = 0, m_nMangelZweit1 = 0, m_nMangelZweit2 = 0;
    std::string m_strStatus = "0";
    int m_nBild = 0;

    void Lade(const std::string& anforderung, const std::string& daten);
    void Berechne();
    // "2|share|req|display|digit|||||||m1|m2|z1|z2||sum|sum|".
    std::string Daten() const;
};
