#pragma once
// A requirement as the test-entry dialogs show it: operators as signs ("<= 20"), ranges as
// "a-b". A text the evaluation cannot judge (a bare number such as "20", "#") is no
// requirement for the verdict, and is shown as it is stored, so the user sees what the
// material definition holds.
#include "records/StrHelfer.h"

#include <string>

inline std::string AnforderungAnzeigeText(const std::string& anforderung, int n)
{
    const std::string t = FormatAnforderungText(anforderung, n);
    return t.empty() ? anforderung : t;
}

// A limit that the dialogs without an operator of their own compare as "at most": a number,
// with an optional sign and "," or "." as decimal separator, and whatever suffix behind it.
// Anything else ("#", "--", a word) is no requirement.
inline bool IstGrenzZahl(const std::string& grenze)
{
    size_t i = 0;
    while (i < grenze.size() && (grenze[i] == ' ' || grenze[i] == '\t'))
        ++i;
    if (i < grenze.size() && (grenze[i] == '-' || grenze[i] == '+'))
        ++i;
    if (i < grenze.size() && (grenze[i] == '.' || grenze[i] == ','))
        ++i;
    return i < grenze.size() && grenze[i] >= '0' && grenze[i] <= '9';
}

// A limit the dialogs compare as "at most", shown as the requirement columns show it: a stored
// code ("20_LE", "0.8_LE") in words ("<= 20"), a bare number with the dialog's own sign before
// it ("<= " or "<="), anything else ("#", a word) as it is stored.
inline std::string GrenzAnzeigeText(const std::string& grenze, int n, const char* zeichen = "<= ")
{
    const std::string t = FormatAnforderungText(grenze, n);
    if (!t.empty() && grenze.find('_') != std::string::npos)
        return t;
    return IstGrenzZahl(grenze) ? zeichen + grenze : grenze;
}
