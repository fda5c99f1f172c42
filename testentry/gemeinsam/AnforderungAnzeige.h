#pragma once
// A requirement as the test-entry dialogs show it: operators as signs ("<= 20"), ranges as
// "a-b". A text the evaluation cannot judge (a bare number such as "20", "#") is no
// requirement for the verdict, and is shown as it is stored, so the user sees what the
// material definition holds.
#include "records/Anforderungen.h"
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

// A particle-shape limit as the dialogs show it: a bare number with the dialog's own sign before
// it ("<= " or "<="), a limit with an operator ("20_LE", "10_GE") or a range ("10-30") as the
// requirement columns show it ("<= 20", ">= 10", "10-30"), anything else ("#", a word) as it is
// stored.
inline std::string GrenzAnzeigeText(const std::string& grenze, int n, const char* zeichen = "<= ")
{
    if (!IstGrenzZahl(grenze))
        return grenze;
    const std::string t = FormatAnforderungText(grenze, n);
    return t.empty() ? zeichen + grenze : t;
}

// The verdict of a value against a particle-shape limit, as GrenzAnzeigeText shows the limit:
// 1 met, 2 not met, 0 none. A bare number is compared as "at most"; a limit with an operator or
// a range is judged by it, as every other requirement is. No verdict for a limit that is no
// number, for "_EQ" (the sieves' "whole sample passes", which is no share of badly shaped
// grains) and for a text with both an operator and a range, whose display and verdict would
// disagree.
inline int GrenzUrteil(const std::string& grenze, const std::string& wert)
{
    if (wert.empty() || !IstGrenzZahl(grenze))
        return 0;
    if (FormatAnforderungText(grenze, 1).empty())
        return AtofLokal(wert) <= AtofLokal(grenze) ? 1 : 2;
    const bool bBereich = grenze.find('-', 1) != std::string::npos;
    const bool bOperator = grenze.find("_LE") != std::string::npos || grenze.find("_LT") != std::string::npos ||
                           grenze.find("_GE") != std::string::npos || grenze.find("_GT") != std::string::npos;
    if (grenze.find("_EQ") != std::string::npos || (bBereich && bOperator))
        return 0;
    return BewerteAnforderung(grenze, wert);
}
