#pragma once
// What a new test, a duplicate and a material reassignment write into a record, without any
// dialog: the keys and basic data of a new test, the material with its sieve set, the
// sieving defaults and the limit curves. CNeuDlg and the commands of the main view call
// these; the tests check them field by field.
#include <ctime>
#include <map>
#include <string>

class CMaterialDefinition;
class CVersuch;

// The data of a new test besides its material: the configured plant, the typed number,
// its record id and today's date, and the sieving defaults of the profile.
struct SNeuerVersuch {
    std::string betreiberNr, werkNr, betreiberName, werkName;
    std::string nummer;     // as typed
    std::string versuchsID; // prefix and time stamp, not yet in use
    std::string heute;      // "%Y%m%d"
    int nTrockenNass = 0;   // "Siebungen" "defaultTrockenNass": 1 wet sieving by default
    int nKurvenverlauf = 0; // "defaultKurvenverlauf": 1 polygon
    int nSummenmodus = 0;   // "defaultSummenmodus"
};

// "<operator>-<plant>-", the prefix of test keys and record ids.
std::string Pruefnummernprefix(const std::string& betreiberNr, const std::string& werkNr);

// A record id: the prefix and the time stamp "%y%m%d%H%M%S" of t; while the id is taken
// (two in one second, a clock set back) the stamp moves on a second at a time.
std::string ErzeugeVersuchsID(const std::string& prefix, std::time_t t,
                              const std::map<std::string, std::string>& vergebeneIDs);

// The new test's data from the application: plant, a free record id from now, today, and
// the sieving defaults.
SNeuerVersuch SammleNeuenVersuch(const std::string& nummer);

// True when the key (prefix and number) names no test of the list yet.
bool IstPruefschluesselFrei(const std::string& schluessel);

// Field 1 of a new test: the key, "-1" three times, "1", today twice, eight empty items and
// plant number, operator number, plant name, operator name.
std::string ErzeugeGrunddaten(const SNeuerVersuch& neu);

// Field 3 item 2: the sieve sizes largest first, then the pan "< " with the smallest size;
// empty without sieves.
std::string ErzeugeSiebliste(const std::string& siebgroessen);

// Dry sieving for a material name: "Trockensiebung" dry, "Nasssiebung" wet, else dry unless
// the default says wet (1).
bool IstTrockensiebung(const std::string& bezeichnung, int nTrockenNass);

// Field 11 of the record's material: the limit curves of railway ballast and of the built-in
// mixtures; empty for other materials. Reads fields 5 and 18, so the list row must be built.
std::string ErzeugeSollkurven(const CVersuch& versuch);

// Takes the material over into the record. With pNeu the record is a new test (keys, basic
// data, sieving defaults); without it the material of an existing test is replaced and its
// status list starts again at 0.
void UebernehmeMaterialInVersuch(CVersuch& versuch, const CMaterialDefinition& def, const SNeuerVersuch* pNeu);

// The duplicate of a test under the new key: all fields copied, key and a free record id,
// today as created, last change and test date, the list row rebuilt. The caller owns it.
CVersuch* ErzeugeDuplikat(const CVersuch& quelle, const std::string& prefix, const std::string& nummer,
                          const std::string& versuchsID, const std::string& heute);
