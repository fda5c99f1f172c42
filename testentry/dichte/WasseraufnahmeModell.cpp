/*
 * Splits the stone rows out of the field text, works out and judges each stone's absorption and
 * the mean, and joins everything into field text again. Lies takes over only what was entered,
 * without the requirement, which must be set before Berechne. Grams, percentages, verdicts, mean
 * and status come from Berechne, so it has to run before Daten. Berechne settles status and mean
 * only after its loop, because one faulty stone withdraws the verdicts of the others.
 */
#include "testentry/dichte/WasseraufnahmeModell.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Freitext.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

void CWasseraufnahmeModell::Lies(const std::string& feld17)
{
    for (int k = 0; k < ANZ_STEINE; ++k) {
        const std::string zeile = StrGetFeld(feld17, '|', 10 + k);
        m_strNr[k] = StrGetFeld(zeile, '@', 0);
        m_strTrocken[k] = StrGetFeld(zeile, '@', 1);
        m_strFeucht[k] = StrGetFeld(zeile, '@', 2);
        m_strBemerkung[k] = StrGetFeld(zeile, '@', 6);
    }
}

void CWasseraufnahmeModell::Berechne()
{
    int nAnzahl = 0;
    double dSumme = 0;
    bool bErfuellt = false, bNicht = false, bKeineZahl = false, bWiderspruch = false;
    for (int k = 0; k < ANZ_STEINE; ++k) {
        m_anMangelTrocken[k] = PruefeMasse(m_strTrocken[k], 2);
        m_anMangelFeucht[k] = PruefeMasse(m_strFeucht[k], 2);
        m_nErgebnis[k] = 0;
        m_strGramm[k].clear();
        m_strProzent[k].clear();
        if (m_anMangelTrocken[k] || m_anMangelFeucht[k]) {
            bKeineZahl = true;
            continue;
        }
        const double trocken = ZahlAtof(m_strTrocken[k]);
        const double feucht = ZahlAtof(m_strFeucht[k]);
        // A stone with a missing or zero mass is left out without a mark; this also keeps zero out
        // of the division below.
        if (m_strTrocken[k].empty() || m_strFeucht[k].empty() || trocken == 0 || feucht == 0)
            continue;
        m_strGramm[k] = FormatErgebnisZahl(feucht - trocken, 2);
        // Uses the rounded grams, so the percentage agrees with the difference shown: 200.00 dry
        // and 201.00 wet give 1.00 g and 0.50 %.
        m_strProzent[k] = FormatErgebnisZahl(ZahlAtof(m_strGramm[k]) * 100.0 / trocken, 2);
        if (m_strGramm[k].empty() || m_strProzent[k].empty()) { // masses beyond any stone
            m_strGramm[k].clear();
            m_strProzent[k].clear();
            continue;
        }
        // the wet stone holds the dry one and its water: lighter is no absorption to judge
        if (TeileUeberGanzem({m_strTrocken[k]}, 2, trocken, feucht, 2)) { // both kept to 0.01 g
            m_anMangelTrocken[k] = MANGEL_TEIL_UEBER_GANZEM;
            bWiderspruch = true;
            continue;
        }
        ++nAnzahl;
        dSumme += ZahlAtof(m_strProzent[k]);
        m_nErgebnis[k] = BewerteAnforderung(m_strAnforderung, m_strProzent[k]);
        bErfuellt |= m_nErgebnis[k] == 1;
        bNicht |= m_nErgebnis[k] == 2;
    }
    m_strStatus = "0";
    m_nMittel = 0;
    m_strMittel.clear(); // no counted stone: no mean, nothing judged
    if (bKeineZahl || bWiderspruch) {
        // Stones judged before the faulty one was reached already carry a verdict, so all are
        // reset here.
        for (int& n : m_nErgebnis)
            n = 0;
        m_strStatus = bKeineZahl ? "0" : "1";
        return;
    }
    if (nAnzahl == 0)
        return;
    // One stone that fails outweighs any number that pass; the verdict on the mean does not enter
    // the status.
    m_strStatus = bNicht ? "9" : bErfuellt ? "8" : "1";
    m_strMittel = FormatErgebnisZahl(dSumme / nAnzahl, 2);
    m_nMittel = BewerteAnforderung(m_strAnforderung, m_strMittel);
}

std::string CWasseraufnahmeModell::Daten() const
{
    // The four extra separators fill items 6 to 9, so the first stone lands in item 10, where Lies
    // looks for it.
    std::string s = "|" + m_strAnforderung + "|" + FormatAnforderungText(m_strAnforderung, 1) + "|" +
                    (m_strStatus == "9" ? "1" : "") + "|" + m_strMittel + "|" + ZahlText(m_nMittel) + "|" +
                    std::string(4, '|');
    for (int k = 0; k < ANZ_STEINE; ++k)
        // typed "@" or "|" would shift the parts of the row or the rows
        s += BereinigeFreitext(m_strNr[k], true) + "@" + m_strTrocken[k] + "@" + m_strFeucht[k] + "@" + m_strGramm[k] +
             "@" + m_strProzent[k] + "@" + ZahlText(m_nErgebnis[k]) + "@" + BereinigeFreitext(m_strBemerkung[k], true) +
             "|";
    return s;
}
