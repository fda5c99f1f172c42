#pragma once
// The material list of the program: the user-defined definitions of
// matdef/material_def.dat in the data folder, then the built-in standard definitions for
// railway ballast and crushed-stone mixtures with their section rows.
#include "platform/WinTypes.h"

#include <string>
#include <vector>

// Path of material_def.dat below the data folder.
std::string MaterialDateiPfad();

// Empties the list, reads the file, appends the built-in set; TRUE when the list is
// complete. On FALSE the error text holds the reason (it stays unchanged when the file
// exists but cannot be read) and the list holds what was read.
BOOL LadeMaterialDefinitionen(std::vector<std::string>& liste, std::string& fehler);

// The built-in set: 93 rows, section headings (" ==== ... ====") and blank rows included.
const std::vector<std::string>& GetEingebauteMaterialDefinitionen();

// Rewrites material_def.dat with the definitions added as lines just before its
// "DATA_STOP" line; lines after that line are dropped. False, with the file unchanged, when
// it cannot be read, has no stop line, or cannot be written.
bool FuegeMaterialDefinitionenEin(const std::string& pfad, const std::vector<std::string>& definitionen);
