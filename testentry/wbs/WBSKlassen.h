#pragma once
// The armourstone gradings: coarse size gradings ("CP 45/125", graded by sieving) and light
// and heavy mass gradings ("LMA 10/60", "HMB 300/1000", graded by weighing single stones),
// filled from built-in row texts by the grading's name. Plain values; no records, no widgets.
#include <string>

class CWBSMassenklasse
{
public:
    double m_adGrenzmasse[4] = {};   // kg, ascending: extreme lower, nominal lower, nominal upper, extreme upper
    std::string m_astrDurchgang[4]; // passing range "a-b" [M.-%] at each limit

    // An unknown name leaves the limits 0 and the ranges as they were.
    void SetKlasse(const std::string& strName);
    double GetGrenzmasse(int i) const;
    // Band 0..4; a stone up to and including a limit (margin 0.001 kg) lies in the band below it.
    int GetMassenbereich(double dMasse) const;
    std::string GetDurchgangsbereich(int i) const;
};

class CWBSGroessenklasse
{
public:
    std::string m_strName;
    double m_adSieb[5] = {}; // mm, ascending; "CP 90/180" has four, the fifth stays 0
    std::string m_astrDurchgang[5];
    double m_dGroesstkorn = 0.0; // largest sieve the grading's sieving uses [mm]

    void SetKlasse(const std::string& strName);
    double GetSieb(int i) const;
    const std::string& GetName() const { return m_strName; }
    std::string GetDurchgangsbereich(int i) const;
    // The range of the grading's sieve of exactly this size; empty when it has none.
    std::string GetDurchgangsbereichFuerSieb(double dSieb) const;
};

// "a-b": true when a - 0.0001 <= x <= b + 0.0001 (bStreng: both comparisons strict).
bool WBSImBereich(double x, const std::string& strBereich, bool bStreng);
