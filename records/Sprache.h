#pragma once
// Translation of the program's German texts through the language file.
#include "platform/WinTypes.h"

#include <string>

// Language code of at most two characters; empty or "de" means German.
extern std::string g_szSprachcode;
// Printed texts stay German.
extern bool g_bPrintGerman;

// Replaces the German text by its translation in place (text id as key).
void TranslateMsgString(UINT nID, std::string& text, BOOL bDruckText = FALSE);
// Convenience form: the translated copy.
inline std::string TranslateMsg(UINT nID, std::string text, bool bDruckText = false)
{
    TranslateMsgString(nID, text, bDruckText ? 1 : 0);
    return text;
}
