#include "records/Sprache.h"

std::string g_szSprachcode;
bool g_bPrintGerman = false;

void TranslateMsgString(UINT, std::string&, BOOL) {}
