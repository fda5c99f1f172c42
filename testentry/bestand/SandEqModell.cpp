/*
 * Computes the sand equivalent of two samples as h2 / h1 in percent, averages them and judges the
 * mean in two stages: first against the material's limit, then by its distance from the last
 * suitability value. LiesMaterial and Lies supply the texts, Berechne sets the results, and Daten
 * and LabelStatus report them, so a changed input needs a Berechne first.
 */
#include "testentry/bestand/SandEqModell.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <cstdio>

void CSandEqModell::LiesMaterial(const std::string& eintrag)
{
    m_strOperator = StrGetFeld(eintrag, '|', 1);
    m_strSollwert = StrGetFeld(eintrag, '|', 2);
    m_strEignung = StrGetFeld(eintrag, '|', 3);
    const std::string datum = StrGetFeld(eintrag, '|', 4);
    m_nTag = ZahlAtoi(StrGetFeld(datum, '.', 0));
    m_nMonat = ZahlAtoi(StrGetFeld(datum, '.', 1));
    // A text with only day and month gives year 0, which the dialog takes as no date.
    m_nJahr = StrAnzahlFelder(datum, '.') >= 3 ? ZahlAtoi(StrGetFeld(datum, '.', 2)) : 0;
}

void CSandEqModell::Lies(const std::string& feld31)
{
    // Only the inputs are read; Berechne derives the quotients (items 2 and 6) and the mean (item
    // 8) again.
    m_strH1[0] = StrGetFeld(feld31, '|', 0);
    m_strH2[0] = StrGetFeld(feld31, '|', 1);
    m_strH1[1] = StrGetFeld(feld31, '|', 4);
    m_strH2[1] = StrGetFeld(feld31, '|', 5);
}

void CSandEqModell::Berechne()
{
    m_nErgebnis = -1;
    int nAnzahl = 0;
    double dSumme = 0;
    bool bMangel = false;
    for (int i = 0; i < 2; ++i) {
        m_anMangelH1[i] = PruefeWert(m_strH1[i], 1);
        m_anMangelH2[i] = PruefeWert(m_strH2[i], 1);
        m_strSE[i].clear();
        if (m_anMangelH1[i] || m_anMangelH2[i]) {
            bMangel = true;
            continue;
        }
        const double h1 = ZahlAtof(m_strH1[i]);
        // the sand lies within the whole height: a larger h2 contradicts h1
        if (!m_strH1[i].empty() && h1 > 0 && !m_strH2[i].empty() &&
            TeileUeberGanzem({m_strH2[i]}, 1, ZahlAtof(m_strH2[i]), h1, 1)) { // both kept to 0.1
            // Blocks the mean, but the quotient is still computed below: h1 = 8.0 with h2 = 10.0
            // shows 125.
            m_anMangelH2[i] = MANGEL_H2_UEBER_H1;
            bMangel = true;
        }
        if (!m_strH1[i].empty() && h1 > 0 && !m_strH2[i].empty()) {
            m_strSE[i] = FormatErgebnisZahl(ZahlAtof(m_strH2[i]) / h1 * 100.0, 0);
            if (!m_strSE[i].empty()) {
                ++nAnzahl;
                // Adds the rounded quotient, so the mean follows from the figures shown: 8.0 / 9.5
                // and 8.2 / 9.5 count as 84 and 86, mean 85. If only one sample has both heights,
                // it is the mean.
                dSumme += ZahlAtof(m_strSE[i]);
            }
        }
    }
    m_strStatus = "1";
    m_bAbweichung = false;
    m_strMittel.clear();
    // One faulty sample is enough to drop the mean; verdict -1 and status "1" then stand.
    if (nAnzahl == 0 || bMangel)
        return;
    m_strMittel = FormatErgebnisZahl(dSumme / nAnzahl, 0);
    if (m_strMittel.empty())
        return;
    // a requirement that cannot be evaluated judges nothing
    switch (BewerteAnforderung(m_strSollwert + m_strOperator, m_strMittel)) {
    case 1: {
        m_nErgebnis = 7;
        m_strStatus = "7";
        const double eignung = AtofLokal(m_strEignung); // material texts may write "85,5"
        // With "85,5" the bound is 70.5: a mean of 71 gets status "8", a mean of 70 gets "7" and
        // the warning although it meets the limit.
        if (eignung > 15 && ZahlAtof(m_strMittel) >= eignung - 15) {
            m_nErgebnis = 1;
            m_strStatus = "8";
        } else {
            m_bAbweichung = true;
        }
        break;
    }
    case 2:
        m_nErgebnis = 2;
        m_strStatus = "9";
        break;
    default:
        break;
    }
}

std::string CSandEqModell::Daten(const std::string& feld31) const
{
    std::string s = feld31;
    for (int i = 0; i < 2; ++i) {
        // Each sample occupies a block of four items, whose last one (3 and 7) is left as found.
        StrSetFeld(s, '|', 4 * i, m_strH1[i]);
        StrSetFeld(s, '|', 4 * i + 1, m_strH2[i]);
        StrSetFeld(s, '|', 4 * i + 2, m_strSE[i]);
    }
    StrSetFeld(s, '|', 8, m_strMittel);
    StrSetFeld(s, '|', 9, GetVergleichszeichen(m_strOperator) + " " + m_strSollwert);
    StrSetFeld(s, '|', 10, m_strEignung);
    // "Ja" needs both stages, so verdict 7 writes "Nein" like verdict 2.
    StrSetFeld(s, '|', 11, m_nErgebnis == 1 ? "Ja" : (m_nErgebnis == 2 || m_nErgebnis == 7) ? "Nein" : "");
    return s;
}

int CSandEqModell::LabelStatus() const
{
    // Turns the -1 of a test without verdict into 0 for the label.
    return m_nErgebnis == 1 || m_nErgebnis == 7 || m_nErgebnis == 2 ? m_nErgebnis : 0;
}
