#pragma once
// The mixture module: the grading curves of the selected tests go into misch/tmp.qxm, which
// the suite's mixture program opens. What the file holds is built here without the view.
#include <string>
#include <vector>

class CVersuch;

// The mixture program and the file the module hands it.
constexpr const char* MISCHPROGRAMM = "orvmel.exe";
constexpr const char* MISCH_TMP = "tmp.qxm";

// The mixture folder of the data folder.
std::string MischOrdner();

// The material line of a test with "{{{ANTEIL}}}" for its share, and its sort key (column 4
// of the list row); false when the test has no grading data.
bool ErzeugeMischZeile(const CVersuch& versuch, std::string& zeile, std::string& schluessel);

// The lines of tmp.qxm (without line ends): name, header texts, creation time, one
// "MATERIAL=" line per component, the empty target sieve set.
std::vector<std::string> ErzeugeMischdatei(const std::vector<std::string>& aMaterialzeilen,
                                           const std::string& zeitstempel);
