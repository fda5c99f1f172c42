/*
 * Looks up a grading by name in built-in row texts and answers questions about its limits and
 * passing ranges. SetKlasse has to run first: it finds the row, and LiesZeile splits it into
 * numbers and ranges, where entry i of one belongs to entry i of the other. The getters answer an
 * index out of range with 0 or an empty text. WBSImBereich then checks a value against such a
 * range text.
 */
#include "testentry/wbs/WBSKlassen.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"

namespace
{

// Fields: name, sieves, passing range at each sieve, largest sieve. For "CP 45/125", 0-5 belongs
// to sieve 22.4 and 90-100 to sieve 125.
const char* const s_aszGroessen[] = {
    "CP 45/125|22.4 45 63 125 180|0-5 0-15 0-50 90-100 98-100|180",
    "CP 63/180|31.5 63 90 180 250|0-5 0-15 0-50 90-100 98-100|250",
    "CP 90/250|45 90 125 250 360|0-5 0-15 0-50 90-100 98-100|360",
    "CP 45/180|22.4 45 63 180 250|0-5 0-15 0-50 90-100 98-100|250",
    "CP 90/180|45 90 180 250|0-5 0-20 80-100 98-100|250",
};

const char* const s_aszMassen[] = {
    "LMA 5/40|1.5 5 40 80|0-2 0-10 70-100 97-100|10bis20|5bis40",
    "LMA 10/60|2 10 60 120|0-2 0-10 70-100 97-100|20bis35|10bis60",
    "LMA 40/200|15 40 200 300|0-2 0-10 70-100 97-100|80bis120|40bis200",
    "LMA 60/300|30 60 300 450|0-2 0-10 70-100 97-100|120bis190|60bis300",
    "LMA 15/300|3 15 300 450|0-2 0-10 70-100 97-100|45bis135|15bis300",
    "LMB 5/40|1.5 5 40 80|0-2 0-10 70-100 97-100||5bis40",
    "LMB 10/60|2 10 60 120|0-2 0-10 70-100 97-100||10bis60",
    "LMB 40/200|15 40 200 300|0-2 0-10 70-100 97-100||40bis200",
    "LMB 60/300|30 60 300 450|0-2 0-10 70-100 97-100||60bis300",
    "LMB 15/300|3 15 300 450|0-2 0-10 70-100 97-100||15bis300",
    "HMA 300/1000|200 300 1000 1500|0-5 0-10 70-100 97-100|540bis690|300bis1000",
    "HMA 1000/3000|650 1000 3000 4500|0-5 0-10 70-100 97-100|1700bis2100|1000bis3000",
    "HMA 3000/6000|2000 3000 6000 9000|0-5 0-10 70-100 97-100|4200bis4800|3000bis6000",
    "HMA 6000/10000|4000 6000 10000 15000|0-5 0-10 70-100 97-100|7500bis8500|6000bis10000",
    "HMA 10000/15000|6500 10000 15000 22500|0-5 0-10 70-100 97-100|12000bis13000|10000bis15000",
    "HMB 300/1000|200 300 1000 1500|0-5 0-10 70-100 97-100||300bis1000",
    "HMB 1000/3000|650 1000 3000 4500|0-5 0-10 70-100 97-100||1000bis3000",
    "HMB 3000/6000|2000 3000 6000 9000|0-5 0-10 70-100 97-100||3000bis6000",
    "HMB 6000/10000|4000 6000 10000 15000|0-5 0-10 70-100 97-100||6000bis10000",
    "HMB 10000/15000|6500 10000 15000 22500|0-5 0-10 70-100 97-100||10000bis15000",
};

// The row whose name (text before the first "|") equals the given one exactly; empty when none.
template <size_t N> std::string FindeZeile(const char* const (&aZeilen)[N], const std::string& strName)
{
    for (const char* psz : aZeilen) {
        const std::string zeile = psz;
        if (StrGetTeil(zeile, "|", 0) == strName)
            return zeile;
    }
    return {};
}

// N comes from the arrays, 4 for masses and 5 for sizes. "CP 90/180" lists four sieves, so its
// fifth part is empty and gives 0 with an empty range.
template <size_t N> void LiesZeile(const std::string& zeile, double (&adZahl)[N], std::string (&astrBereich)[N])
{
    const std::string zahlen = StrGetTeil(zeile, "|", 1);
    const std::string bereiche = StrGetTeil(zeile, "|", 2);
    for (size_t i = 0; i < N; ++i) {
        adZahl[i] = ZahlAtof(StrGetTeil(zahlen, " ", static_cast<int>(i)));
        astrBereich[i] = StrGetTeil(bereiche, " ", static_cast<int>(i));
    }
}

} // namespace

void CWBSMassenklasse::SetKlasse(const std::string& strName)
{
    for (double& d : m_adGrenzmasse)
        d = 0.0;
    const std::string zeile = FindeZeile(s_aszMassen, strName);
    if (zeile.empty())
        return;
    LiesZeile(zeile, m_adGrenzmasse, m_astrDurchgang);
}

double CWBSMassenklasse::GetGrenzmasse(int i) const { return i >= 0 && i < 4 ? m_adGrenzmasse[i] : 0.0; }

int CWBSMassenklasse::GetMassenbereich(double dMasse) const
{
    // The limits ascend, so the first one not exceeded decides. For "LMA 10/60" (2, 10, 60, 120) a
    // stone of 10 kg is below 10.001 and gives band 1, one of 10.01 kg band 2 and one of 130 kg
    // band 4.
    for (int i = 0; i < 4; ++i)
        if (dMasse < m_adGrenzmasse[i] + 0.001)
            return i;
    return 4;
}

std::string CWBSMassenklasse::GetDurchgangsbereich(int i) const
{
    return i >= 0 && i < 4 ? m_astrDurchgang[i] : std::string();
}

void CWBSGroessenklasse::SetKlasse(const std::string& strName)
{
    // The name is kept even when no row has it; the sieves and the largest sieve are then 0.
    m_strName = strName;
    for (double& d : m_adSieb)
        d = 0.0;
    m_dGroesstkorn = 0.0;
    const std::string zeile = FindeZeile(s_aszGroessen, strName);
    if (zeile.empty())
        return;
    LiesZeile(zeile, m_adSieb, m_astrDurchgang);
    m_dGroesstkorn = ZahlAtof(StrGetTeil(zeile, "|", 3));
}

double CWBSGroessenklasse::GetSieb(int i) const { return i >= 0 && i < 5 ? m_adSieb[i] : 0.0; }

std::string CWBSGroessenklasse::GetDurchgangsbereich(int i) const
{
    return i >= 0 && i < 5 ? m_astrDurchgang[i] : std::string();
}

std::string CWBSGroessenklasse::GetDurchgangsbereichFuerSieb(double dSieb) const
{
    for (int i = 0; i < 5; ++i)
        if (m_adSieb[i] == dSieb)
            return m_astrDurchgang[i];
    return {};
}

bool WBSImBereich(double x, const std::string& strBereich, bool bStreng)
{
    // The margin widens the range at both ends: "0-5" becomes -0.0001 to 5.0001. A value of
    // exactly 5 therefore passes with bStreng too, which excludes just the widened ends.
    const double a = ZahlAtof(StrGetFeld(strBereich, '-', 0)) - 0.0001;
    const double b = ZahlAtof(StrGetFeld(strBereich, '-', 1)) + 0.0001;
    return bStreng ? (a < x && x < b) : (a <= x && x <= b);
}
