/*
 * Replaces separators one for one, so the text keeps its byte length.
 */
#include "records/Freitext.h"

std::string BereinigeFreitext(std::string_view text, bool bInAtListe)
{
    std::string s(text);
    for (char& c : s)
        if (c == '|' || c == '~' || c == '$' || (bInAtListe && c == '@'))
            c = '#';
    return s;
}
