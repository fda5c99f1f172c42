#pragma once
// Crushed and broken surfaces ("VA_BRUCH", dialog 618, field 20): up to ten size classes,
// the masses of the four surface groups (Mtc > 90 %, Mpc 50-90 %, Mop 10-50 %, Mtr < 10 %),
// three calculation methods, the evaluation against the material's requirements, and the
// field and result texts written on OK. All cells are texts as the dialog shows them.
#include <array>
#include <string>

class CVersuch;

// Separator of the size classes in the requirement.
inline constexpr char kKornklassenTrenner = '\xBF';

class CBruchModell
{
public:
    static constexpr int ANZ_ZEILEN = 10;
    using Spalte = std::array<std::string, ANZ_ZEILEN>;
    // the five requirement columns, in this order
    enum { GT50, TC, PC, OP, TR, ANZ_ANF };
    // results
    enum { E_TC, E_PC, E_OP, E_TR, E_10_100, E_GT50, ANZ_ERG };

    int m_nModus = 0; // 0 earlier method, 1 one size class, 2 several
    int m_nAnzahlKornklassen = 1;
    int m_nAnzahlZeilen = 1;
    std::string m_strKornklassen; // column 4 of the requirement
    std::string m_strKornklasseAuswahl; // mode 1: the chosen class (item 18)

    // inputs
    Spalte m_astrM1, m_astrMtc, m_astrMpc, m_astrMop, m_astrMtr, m_astrEinwaage;
    // derived
    Spalte m_astrKornklasse, m_astrSumme, m_astrAbweichung;
    Spalte m_astrPMtc, m_astrPMpc, m_astrPMop, m_astrPMtr, m_astrP10_100, m_astrPGt50;
    std::array<bool, ANZ_ZEILEN> m_abAbweichungFehler{};
    bool m_bAbweichungFehler = false;
    // the two causes of a red deviation: class masses above their whole (beyond the rounding),
    // a deviation above 1 % (mass lost)
    bool m_bTeileUeberGanzem = false, m_bVerlust = false;
    // Masses that are no number or negative are bad input (EWertMangel, 0 none): the cells
    // are marked, and the test gives no result. Columns M1, Mtc, Mpc, Mop, Mtr, test portion.
    std::array<std::array<int, ANZ_ZEILEN>, 6> m_anMangel{};
    bool m_bMangel = false;
    // Modes 1 and 2: the class masses of a row above its M1 or test portion by more than their
    // rounding (TeileUeberGanzem) contradict it; the deviation cell is marked and nothing is
    // judged. An excess within the rounding is judged as an exact sum and turns nothing red.
    std::array<int, ANZ_ZEILEN> m_anMangelAbweichung{};
    // sum row: M1, Mtc, Mpc, Mop, Mtr, row sums, test portions
    std::string m_strSummeM1, m_strSummeMtc, m_strSummeMpc, m_strSummeMop, m_strSummeMtr, m_strSummeSumme,
        m_strSummeEinwaage;
    std::array<std::string, ANZ_ERG> m_astrErgebnis;
    std::array<std::string, ANZ_ANF> m_astrSoll, m_astrIst;
    std::array<int, ANZ_ANF> m_anErgebnis{};
    int m_nGesamtErgebnis = -1;

    // The names of the size classes in the requirement (up to the first empty one, at most 10).
    static std::string KornklasseName(const std::string& kornklassen, int i);
    static int AnzahlKornklassen(const std::string& kornklassen);

    // Mode from item 19, or for an empty field 20 the profile value + 1; outside 0-2: 0.
    static int LeseModus(const std::string& feld20, int nProfil);
    // Requirements and size classes from the "VA_BRUCH" entry, cells from field 20.
    void Lade(const std::string& eintrag, const std::string& feld20);
    // Mode change: rows in use, names, row sums of the rows no longer in use emptied.
    void SetzeModus(int nModus);
    // Mode 1 empties these inputs; true when any of them holds text.
    bool HatDatenAusserhalbModus1() const;
    void LeereDatenAusserhalbModus1();
    void Berechne();
    // "0", "8" or "9".
    std::string Status() const;
    // Field 20 items 1-43 (item 8 and 30 kept) and field 10 item 13.
    void Schreibe(CVersuch& v) const;
    std::string Ergebnistext() const;
};
