#pragma once
// The customers of a plant in kunden.dat of the data folder:
//   VERSION=001
//   DATA_START
//   ~<id>$~<name>$       (one line per customer)
//   DATA_STOP
// One reader and one writer for every part of the program that uses the file.
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SKunde {
    std::string strID;
    std::string strName;
};

// kunden.dat in the data folder.
std::string KundenDateiPfad();

// Reads the customers in file order; entries with an empty id are skipped. False (and
// nothing read) when the file cannot be opened.
bool LeseKundenDatei(const std::string& pfad, std::vector<SKunde>& kunden);
// The customers in German order of their names, as every list of them shows them; equal
// names keep their order.
void SortiereKundenDeutsch(std::vector<SKunde>& kunden);
// Adds the customers of the file to the map (id -> name); the map is not emptied first.
bool LeseKundenDatei(const std::string& pfad, std::map<std::string, std::string>& mapKunden);

// The file text for the customers in the given order (entries with an empty id skipped).
std::string KundenDateiText(const std::vector<SKunde>& kunden);
bool SchreibeKundenDatei(const std::string& pfad, const std::vector<SKunde>& kunden);
bool SchreibeKundenDatei(const std::string& pfad, const std::map<std::string, std::string>& mapKunden);

// "~" and "$" delimit the entries of the file, so they become "#" in a name or id.
std::string BereinigeKundenText(const std::string& text);

// A new customer id: time stamp "%y%m%d%H%M%S" of t, '-', operator number, '-', plant number.
// When the id is already taken (two customers in one second) the time stamp moves on a
// second at a time until it is free.
std::string NeueKundenID(std::time_t t, const std::string& betreiberNr, const std::string& werkNr,
                         const std::function<bool(const std::string&)>& istVergeben);
