/*
 * Turns the stored field into input texts, calculates loss and share for two size classes and
 * their sum, and writes everything back as one field. Lies has to come first and Berechne before
 * Daten or Status, because these two just read the texts and flags it left. An empty text stands
 * for "no value" throughout, and an empty sum flag means no verdict.
 */
#include "testentry/gleisschotter/KristallisationModell.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/WertMangel.h"

void CKristallisationModell::Lies(const std::string& daten)
{
    const std::string_view liste = StrFeld(daten, '|', 1);
    // Item 0 is the empty text before the leading "|", so the list index is item 1. Results and
    // the sum row are not loaded, as Berechne derives them from the four masses.
    m_nListe = liste.empty() ? -1 : ZahlAtoi(liste);
    m_strEinwaage[0] = std::string(StrFeld(daten, '|', 3));
    m_strRueckwaage[0] = std::string(StrFeld(daten, '|', 4));
    m_strEinwaage[1] = std::string(StrFeld(daten, '|', 8));
    m_strRueckwaage[1] = std::string(StrFeld(daten, '|', 9));
}

std::string CKristallisationModell::GrenzText() const
{
    return "<= " + ZahlFormat(m_dGrenze, 1);
}

void CKristallisationModell::Berechne()
{
    m_nBild = 0;
    m_strEinwaage[2].clear();
    m_strRueckwaage[2].clear();
    for (int i = 0; i < 3; ++i) {
        m_strVerlust[i].clear();
        m_strAnteil[i].clear();
        m_strFlag[i].clear();
    }
    m_strAnteilSumme.clear();
    bool bMangel = false;
    for (int i = 0; i < 2; ++i) {
        m_anMangelEinwaage[i] = PruefeMasse(m_strEinwaage[i], 1); // an empty text stays empty
        m_anMangelRueckwaage[i] = PruefeMasse(m_strRueckwaage[i], 1);
        bMangel = bMangel || m_anMangelEinwaage[i] || m_anMangelRueckwaage[i];
        // an Einwaage of 0 (or a text that reads as 0) would divide by zero
        if (!m_anMangelEinwaage[i] && !m_strEinwaage[i].empty() && ZahlAtof(m_strEinwaage[i]) < 0.0001)
            m_strEinwaage[i].clear();
    }
    if (bMangel) // no loss from a damaged or negative mass
        return;

    // A sum needs both classes. It is formed before the loop below, which then treats it as a
    // third row, so the total loss comes from the summed masses and not from adding the two
    // losses.
    if (!m_strEinwaage[0].empty() && !m_strEinwaage[1].empty())
        m_strEinwaage[2] = FormatErgebnisZahl(ZahlAtof(m_strEinwaage[0]) + ZahlAtof(m_strEinwaage[1]), 1);
    if (!m_strRueckwaage[0].empty() && !m_strRueckwaage[1].empty())
        m_strRueckwaage[2] = FormatErgebnisZahl(ZahlAtof(m_strRueckwaage[0]) + ZahlAtof(m_strRueckwaage[1]), 1);
    for (int i = 0; i < 3; ++i) {
        if (m_strEinwaage[i].empty() || m_strRueckwaage[i].empty())
            continue;
        const double e = ZahlAtof(m_strEinwaage[i]);
        if (e < 0.0001) // the sum of two valid Einwaagen is never this small; kept as a guard
            continue;
        m_strVerlust[i] = FormatErgebnisZahl(e - ZahlAtof(m_strRueckwaage[i]), 1);
        const double anteil = ZahlAtof(m_strVerlust[i]) * 100.0 / e;
        m_strAnteil[i] = FormatErgebnisZahl(anteil, 1);
        // The unrounded share is compared: 1000.0 g before and 970.0 g after lose 30.0 g, exactly
        // 3.0 %, which is met; 969.0 g after gives 3.1 % and flag "0".
        const bool bErfuellt = anteil <= m_dGrenze;
        m_strFlag[i] = bErfuellt ? "1" : "0";
        if (i == 2) {
            m_strAnteilSumme = m_strAnteil[i];
            m_nBild = bErfuellt ? 1 : 2;
        }
    }
}

std::string CKristallisationModell::Daten() const
{
    std::string s = "|" + ZahlText(m_nListe) + "|" + m_strListe + "|";
    // Five items per row put the rows at items 3, 8 and 13, which is where Lies looks for the
    // masses of the first two.
    for (int i = 0; i < 3; ++i)
        s += m_strEinwaage[i] + "|" + m_strRueckwaage[i] + "|" + m_strVerlust[i] + "|" + m_strAnteil[i] + "|" +
             m_strFlag[i] + "|";
    return s;
}

std::string CKristallisationModell::Status() const
{
    if (m_strFlag[2] == "1")
        return "8";
    if (m_strFlag[2] == "0")
        return "9";
    return "0";
}

bool CKristallisationModell::UebernimmEinwaagen(const std::string& e4050, const std::string& e31540)
{
    // Both or neither: a single new Einwaage would be summed with an old one from another
    // weighing.
    if (e4050.empty() || e31540.empty())
        return false;
    m_strEinwaage[0] = e4050;
    m_strEinwaage[1] = e31540;
    Berechne();
    return true;
}
