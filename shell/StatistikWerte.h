#pragma once
// The texts of a statistics file that come from the tests themselves: the union of the sieve
// sets (SIEBTURM), one row per test ("VERSUCH=") and the six column statistics of a material
// file ("S_MITTELWERT=" ...). The separate statistics program reads nothing else of a test,
// so group order, separators and marks are a file format. No widgets here: the export and
// the tests call these directly.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// All sieve sizes of the sets (';'-lists, each read up to its first empty item), each text
// once, ordered by their numeric value; equal numbers written differently ("2", "2.0") stay
// two columns in the order first seen. ';'-joined, empty for no sizes.
std::string GetSiebturmVereinigung(const std::vector<std::string>& aSiebsaetze);

// The statistics row of one test over the union: groups A (basic data) to F (target points).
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
// when it does not meet the requirement.
void BerechneStatistikWerte(const std::vector<std::string>& aZeilen, SStatistikWerte& werte,
                            const std::string& kornformAnforderung);

// "20240315..." -> "15.03.2024"; shorter texts unchanged.
std::string FormatDatumDeutsch(const std::string& datum);

// The numbers of a separated list in ascending order (read up to the first empty part).
std::string SortiereZahlenListe(const std::string& text, const std::string& trenner, const std::string& verbinder);
