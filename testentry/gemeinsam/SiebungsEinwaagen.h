#pragma once
// The take-over from the railway-ballast sieving: the dialogs of the ballast side tests start
// from the initial masses the sieving of the record already holds.
#include "platform/WinTypes.h"

#include <array>
#include <optional>
#include <string>

class CVersuch;

// The initial masses of the classes 40 - 50 and 31.5 - 40 mm (field 27, items 2 and 1, in this
// order), or nothing after the box "Es sind noch keine Siebungsdaten vorhanden!" (text
// nTextKeineDaten, caption "Keine Daten vorhanden") when the record lacks either.
std::optional<std::array<std::string, 2>> SiebungsEinwaagen(const CVersuch* pVersuch, UINT nTextKeineDaten);
