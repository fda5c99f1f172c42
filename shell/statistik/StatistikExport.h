#pragma once
// The statistics export: picks tests of the main list by a selection text (built by the
// statistics dialog) and writes them as a period file "T....sta" or a material file "M....sta"
// into the folder stat of the data folder, for the suite's statistics program. The export
// works on the list's records with their selection, so it runs without the view.
//
// Selection text: '|'-separated items, always ending with '|':
//   0 "T" period / "M" material, 1 selection kind ("12") / material id, 2 operator number,
//   3 plant number, 4 first day, 5 last day (YYYYMMDD), 6-8 test-kind flags ("0"),
//   9 customer id (empty: any), 10 "T" dry sieving only, "N" wet only, empty all.
#include <map>
#include <string>
#include <vector>

class CVersuch;
class QWidget;

// One row of the main list, in display order.
struct SStatistikListenZeile {
    CVersuch* pVersuch = nullptr;
    bool bAusgewaehlt = false;
};
using CStatistikListe = std::vector<SStatistikListenZeile>;

using CStatistikKopf = std::map<std::string, std::string>;

// The period proposed from the selected rows: the lowest and highest sampling day; with one
// selected row (or none) the sampling day of the record at nZeile. A selected row whose record
// has its selection flag set becomes nZeile.
void GetAuswahlZeitraum(const CStatistikListe& liste, int& nZeile, std::string& von, std::string& bis);

// The tests the selection text picks, in list order. With one selected row every row is a
// candidate, otherwise the selected ones. aenderungen gets the material-change lines of a
// material selection (tests of the same material id whose requirement line differs).
std::vector<CVersuch*> WaehleStatistikVersuche(const CStatistikListe& liste, const std::string& auswahl,
                                               const CVersuch& aktuell, std::string& aenderungen);

// Selects and writes; the path of the written file, or empty (the user has been told why,
// unless the sieve program runs).
std::string ErstelleStatistik(const CStatistikListe& liste, const std::string& auswahl, const CVersuch& aktuell,
                              QWidget* pOwner = nullptr);

// The header keys both files share, from the first test of the selection; typ gets the
// type letters appended.
void FuelleStatistikKopf(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText, std::string typ,
                         CStatistikKopf& kopf);

// File contents as written (CR LF line ends).
std::string ZeitraumstatistikText(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText);
std::string MaterialstatistikText(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText,
                                  const CVersuch& aktuell);

// Write the file into stat/ of the data folder (made when missing); the path, or empty after
// an error box naming the file.
std::string SchreibeZeitraumstatistik(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText);
std::string SchreibeMaterialstatistik(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText,
                                      const CVersuch& aktuell);

// Starts the statistics program from the program folder (not while the sieve program runs);
// a failed start is reported. The file is not passed on.
void StarteStatistikverwaltung();

// The first line of every statistics file.
extern const char* const STATISTIK_KENNZEILE;
