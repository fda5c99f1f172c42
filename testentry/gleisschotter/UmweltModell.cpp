/*
 * Converts between the "|"-separated record text and the four choices with two free texts, and
 * derives the status from the fourth choice alone.
 */
#include "testentry/gleisschotter/UmweltModell.h"

#include "platform/Zahl.h"
#include "records/Freitext.h"
#include "records/StrHelfer.h"

void CUmweltModell::Lies(const std::string& feld22)
{
    for (int i = 0; i < 4; ++i)
        m_nListe[i] = feld22.empty() ? 0 : ZahlAtoi(StrGetFeld(feld22, '|', i));
    // Items 4 and 5 are skipped, matching the two empty items Daten() writes.
    m_strPH = StrGetFeld(feld22, '|', 6);
    m_strLeitfaehigkeit = StrGetFeld(feld22, '|', 7);
}

std::string CUmweltModell::Daten() const
{
    std::string s;
    for (int n : m_nListe)
        s += n > 0 ? "1|" : "0|";
    // typed separators would shift or add items
    return s + "||" + BereinigeFreitext(m_strPH) + "|" + BereinigeFreitext(m_strLeitfaehigkeit);
}

std::string CUmweltModell::Status() const
{
    return m_nListe[3] > 0 ? "9" : "8";
}
