#pragma once
// The texts of a statistics file that come from the tests themselves: the union of the sieve
// sets (SIEBTURM), one row per test ("VERSUCH=") and the six column statistics of a material
// file ("S_MITTELWERT=" ...). The separate statistics program reads nothing else of a test,
// so group order, separators and marks are a file format. No widgets here: the export and
// the tests call these directly.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CVersuch;

// All sieve sizes of the sets (';'-lists, each read up to its first empty item), each text
// once, ordered by their numeric value; equal numbers written differently ("2", "2.0") stay
// two columns in the order first seen. ';'-joined, empty for no sizes.
std::string GetSiebturmVereinigung(const std::vector<std::string>& aSiebsaetze);

// The statistics row of one test over the union: groups A (basic data) to F (target points).
// A stored value of a column the statistics count (the passing values, the side tests but the
// last) that is no number (LiesGespeicherteZahl), or below 0 where no value can be, is written
// as none, as if nothing were stored; its marks stay.
std::string GetStatistikZeile(const CVersuch& versuch, const std::string& vereinigung);

// The union split into its sizes once, for the rows of many tests.
struct SSiebturm {
    explicit SSiebturm(std::string vereinigung);
    SSiebturm(const SSiebturm&) = delete;
    SSiebturm& operator=(const SSiebturm&) = delete;
    std::string text;
    std::vector<std::string_view> aGroessen; // into text
    std::vector<std::string> aMarkenText;    // ";size;" with a trailing ".0" dropped
};
std::string GetStatistikZeile(const CVersuch& versuch, const SSiebturm& siebturm);

// The rows of many tests over one union, as GetStatistikZeile writes them. What tests share is
// worked out once per distinct text: the places of a sieve set in the union and the markers of
// a status list. Keeps views into the tests: they must not change while it is in use.
class CStatistikZeilen
{
public:
    explicit CStatistikZeilen(const SSiebturm& siebturm) : m_siebturm(siebturm) {}
    CStatistikZeilen(const CStatistikZeilen&) = delete;
    CStatistikZeilen& operator=(const CStatistikZeilen&) = delete;
    // The fields a row reads (but for those of rare cases), for loops that fetch them ahead.
    static constexpr int FELDER[] = {1, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 29};
    // Appends the row of the test.
    void HaengeAn(std::string& zeile, const CVersuch& versuch);
    // Appends group B, as GetSiebwerteZeile gives it.
    void HaengeSiebwerteAn(std::string& zeile, std::string_view siebsatz, std::string_view werte,
                           const std::string& markiert);

    // The statuses of one status list as a row reads them.
    struct SStatus {
        char cKonform = '1';
        bool bSiebNichtErfuellt = false;   // "[VA_SIEBL:9]"
        std::array<signed char, 19> aMarke{}; // per side test: -1 no marker, 0 marker, 1 status 9
    };

private:
    const std::vector<int>& Plaetze(std::string_view siebsatz);
    const SStatus& Status(std::string_view statusliste);

    const SSiebturm& m_siebturm;
    // per sieve set: for each size of the union the index of that size in the set, or -1
    std::unordered_map<std::string_view, std::vector<int>> m_plaetze;
    std::unordered_map<std::string_view, SStatus> m_status;
    std::vector<std::string_view> m_aTeile, m_aFlags, m_aWerte; // scratch lists kept between rows
};

// Group B: for each size of the union the passing value of the test (empty where the test
// lacks the size), "_*" behind the sizes named in the marked list; ';'-joined.
std::string GetSiebwerteZeile(const std::string& vereinigung, const std::string& siebsatz, const std::string& werte,
                              const std::string& markiert);

// The sieve sizes of the test's requirements that were checked and not met, each followed by ';'.
std::string GetNichtErfuellteSiebe(const CVersuch& versuch);

// Mean, standard deviation, variation coefficient, minimum, maximum, spread over the rows.
enum {
    STAT_MITTELWERT,
    STAT_STANDARDABWEICHUNG,
    STAT_VARIATIONSKOEFFIZIENT,
    STAT_MINIMUM,
    STAT_MAXIMUM,
    STAT_STREUUNG
};
using SStatistikWerte = std::array<std::string, 6>;
// Each text is "{sieve columns}{side-test columns}"; the particle-shape mean carries "_*"
// when it does not meet the requirement. A value that is no number (LiesGespeicherteZahl, its
// marks removed) counts in no column, as an empty one.
void BerechneStatistikWerte(const std::vector<std::string>& aZeilen, SStatistikWerte& werte,
                            const std::string& kornformAnforderung);

// The same over rows given one at a time, so an export need not keep them.
class CStatistikSpalten
{
public:
    // nZeilen: how many rows will come, when known (room for their values).
    explicit CStatistikSpalten(size_t nZeilen = 0) : m_nErwartet(nZeilen) {}
    void Zeile(std::string_view zeile);
    void Werte(SStatistikWerte& werte, const std::string& kornformAnforderung) const;

private:
    size_t Zerlege(std::string_view zeile);

    size_t m_nErwartet;
    size_t m_nZeilen = 0;
    int m_nB = 0, m_nSpalten = 0;
    std::vector<double> m_aWert; // row by row, NaN where a row has no value
    std::vector<double> m_aSumme, m_aMin, m_aMax;
    std::vector<int> m_aAnzahl;
    std::vector<std::string_view> m_felder;
    std::string m_feld;
};

// "20240315..." -> "15.03.2024"; shorter texts unchanged.
std::string FormatDatumDeutsch(const std::string& datum);

// The numbers of a separated list in ascending order (read up to the first empty part).
std::string SortiereZahlenListe(const std::string& text, const std::string& trenner, const std::string& verbinder);
