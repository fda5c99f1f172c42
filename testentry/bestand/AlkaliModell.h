#pragma once
// The test of alkali-sensitive constituents (record field 24 of "VA_ALKALI"): masses and
// shares of the grain classes, per class the constituent masses, the flint density and the
// NaOH test, the classification into the categories E I-O ... E III-OF and the comparison
// with the categories the material requires. Field 24 is a list of "key:value|" entries.
// No widget in here.
#include <string>
#include <utility>
#include <vector>

class CAlkaliModell
{
public:
    static constexpr int kKlassen = 6; // 1/2, 2/4, 4/8, 8/16, 16/32, >32
    static constexpr int kZeilen = 21;

    std::string m_strZelle[kKlassen][kZeilen];
    bool m_bMarkiert[kKlassen][kZeilen] = {};  // orange: an input the calculation misses
    // Why an input gives no classification (EWertMangel, 0 none): a mass that is no number
    // (kept as stored) or negative; while one is marked nothing is computed or judged.
    int m_anMangel[kKlassen][kZeilen] = {};
    int m_anMangelMasse[8] = {};
    std::string m_strMasse[8], m_strAnteil[8]; // Summe, < 1, 1/2, ... >32
    std::string m_strDaten;                    // field 24, in and out
    std::string m_strSiebmassen;               // field 27 item 0: the seven class masses, ";"-separated
    std::string m_strAnforderung;              // the material's "VA_ALKALI" entry
    std::string m_strB[kKlassen][6];           // "X" or empty
    std::string m_strE_O, m_strE_OF, m_strKG1, m_strKG2;
    int m_nIndexO = 0, m_nIndexOF = 0, m_nSollO = 0, m_nSollOF = 0;
    bool m_bErfuellt = false;
    int m_nBild = 0; // 0 none, 1 met, 2 not met
    std::string m_strSollO, m_strSollOF;
    std::string m_strStatus = "0";
    bool HatMangel() const;

    // Required indexes, the stored cells and lists, the masses from the sieving.
    void Init();
    void BerechneKornklassen();
    void BerechneKlassen();
    void Berechne()
    {
        BerechneKornklassen();
        BerechneKlassen();
    }
    // Field 24 and the status, as OK leaves them.
    void Schliesse();

    // The 54 cells that are copied, pasted and highlighted, in table order (class, row).
    static const std::vector<std::pair<int, int>>& TabellenZellen();
    // The 54 texts, each followed by a tab.
    std::string Kopiere() const;
    // The n-th tab-separated part into the n-th cell, missing parts empty the cell. A text
    // without a tab is no table: false, and nothing changes.
    bool FuegeEin(const std::string& text);

    static std::string NameO(int nIndex);
    static std::string NameOF(int nIndex);
};
