#pragma once
// Material composition of recycled aggregate ("VA_RCZUS", record field 15), in two forms:
// - CZusammRecycModell: twelve constituents whose names and targets come from the
//   material's "VA_RCZUS" entry; masses give shares judged row by row against the targets,
//   the last row is a volume per kilogram of the sample.
// - CZusammRecycDBKGModell: the built-in crushed-mixture materials, ten constituents with
//   names the user types and no targets.
// Texts as the dialogs show them.
#include <string>

// Masses to shares of one table: normalises the n masses to one decimal, sums them into
// summeMasse (empty unless above 0), gives each row with a mass its share of the total and
// the sum into summeAnteil; the largest share (the first of equal ones) takes the rounding
// difference, so the shares shown add up to 100.0. Returns the total (0 when not shown).
// mangel gets each row's reason (EWertMangel): a mass that is no number stays as stored, and
// it or a negative mass leaves every row without a share and the totals empty.
double BerechneRecycAnteile(std::string* masse, std::string* anteil, int n, std::string& summeMasse,
                            std::string& summeAnteil, int* mangel);

class CZusammRecycModell
{
public:
    static constexpr int ANZ_ZEILEN = 12;
    static constexpr int VOLUMEN_ZEILE = 11; // volume [cm³] and volume per kilogram [cm³/kg]

    std::string m_strName[ANZ_ZEILEN];
    std::string m_strSoll[ANZ_ZEILEN]; // requirement text, e.g. "5_LE"; empty: not judged
    std::string m_strMasse[ANZ_ZEILEN];
    std::string m_strAnteil[ANZ_ZEILEN];
    int m_nErgebnis[ANZ_ZEILEN] = {}; // 0 not judged, 1 met, 2 not met
    int m_anMangel[ANZ_ZEILEN] = {};  // EWertMangel: no number or negative, nothing judged
    std::string m_strSummeMasse, m_strSummeAnteil;

    // Names and targets from the material's "@" lists; the masses from item 4 of field 15
    // (the stored names and targets are not read back: the material decides them).
    void Lies(const std::string& namen, const std::string& sollwerte, const std::string& feld15);
    void Berechne();
    // "9" a row not met, "8" rows met, "1" masses without judged rows, "0" no masses.
    std::string Status() const;
    // Field 15: seven items, the lists with every entry followed by "@".
    std::string Daten() const;
    // The summary for the test list: name, 0xBF, share and "@" for every named row.
    std::string Zusammenfassung() const;
};

class CZusammRecycDBKGModell
{
public:
    static constexpr int ANZ_ZEILEN = 10;

    bool m_bSchotter = false; // the ballast names "Altschotter"/"Neuschotter" as defaults
    std::string m_strName[ANZ_ZEILEN], m_strMasse[ANZ_ZEILEN], m_strAnteil[ANZ_ZEILEN];
    int m_anMangel[ANZ_ZEILEN] = {}; // EWertMangel: no number or negative, no shares
    std::string m_strSummeMasse, m_strSummeAnteil;

    // The default names; a stored field 15 replaces names, masses and shares.
    void Lies(const std::string& feld15);
    void Berechne();
    // "1" when there are shares, else "0".
    std::string Status() const;
    // Field 15: the totals, then name, mass and share of each row, every item followed by "|".
    std::string Daten() const;
};
