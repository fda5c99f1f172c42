#pragma once
// Environmental compatibility of recycled railway ballast ("VA_GS_UMWELT", record field 22):
// four statements the user makes by choosing the word in a gap, pH and conductivity.
#include <string>

class CUmweltModell
{
public:
    // Lists 1021 "keine" (colour), 1022 "keinen" (smell), 1023 "nicht" (free of
    // encrustations), 1024 "nicht" (compatible): 0 the empty entry, 1 the word.
    int m_nListe[4] = {-1, -1, -1, -1};
    std::string m_strPH, m_strLeitfaehigkeit;

    void Lies(const std::string& feld22);
    // "1|1|0|0|||7.5|420": the four statements, two empty items, the two texts.
    std::string Daten() const;
    // "9" when the sample is stated not compatible, else "8".
    std::string Status() const;
};
