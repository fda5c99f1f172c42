#include "testentry/gleisschotter/ReinheitModell.h"

#include "platform/Ansi.h"
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Freitext.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>
#include <cmath>

void CReinheitModell::Lies(const std::string& feld14)
{
    static const char* const kNamen[7] = {"organische Verunreinigung",
                                          "mergelige Bestandteile",
                                          "tonige Bestandteile",
                                          "eisenhaltiges Gestein",
                                          "'Sonnenbrand (SB)'-Gestein",
                                          "minderfestes Rand- und Kontaktgestein",
                                          "verwittertes Rand- und Kontaktgestein"};
    for (int k = 0; k < ANZ_ZEILEN; ++k) {
        if (feld14.empty()) {
            m_strName[k] = k < 7 ? kNamen[k] : "";
            m_strMasse[k].clear();
            m_strProzent[k].clear();
            continue;
        }
        m_strName[k] = StrGetFeld(feld14, '|', 10 + 3 * k);
        m_strMasse[k] = StrGetFeld(feld14, '|', 11 + 3 * k);
        m_strProzent[k] = StrGetFeld(feld14, '|', 12 + 3 * k);
    }
}

void CReinheitModell::Berechne()
{
    m_bVollstaendig = true;
    m_bMassen = false;
    m_nErgebnis = 0;
    m_nMangelSumme = 0;
    bool bGefunden = false, bEndlich = true, bMangel = false;
    double dMasse = 0, dGezaehlt = 0; // all masses; those that give a percentage
    // a reference mass that is no number ("1,2,3" read as 1.2) is none: no percentages. It is
    // kept as the sieving wrote it (this dialog never writes it): the shares come from it with
    // one decimal, the check of the masses against it takes it with its own decimals.
    double bezugGespeichert = 0.0;
    std::string bezugText = m_strBezugsmasse;
    if (LiesGespeicherteZahl(bezugText, &bezugGespeichert) == EGespeicherteZahl::Beschaedigt)
        bezugText.clear();
    NormiereZahlText(bezugText, 1);
    const double bezug = ZahlAtof(bezugText);
    for (int k = 0; k < ANZ_ZEILEN; ++k) {
        m_strName[k] = AnsiTrim(m_strName[k]);
        m_anMangel[k] = PruefeMasse(m_strMasse[k], 1);
        bMangel = bMangel || m_anMangel[k];
        m_strProzent[k].clear();
        if (m_strMasse[k].empty()) {
            if (!m_strName[k].empty())
                m_bVollstaendig = false;
            continue;
        }
        m_bMassen = true;
        if (bezug <= 0) // no reference mass (or 0): no percentage
            continue;
        bGefunden = true;
        const double masse = ZahlAtof(m_strMasse[k]);
        m_strProzent[k] = FormatErgebnisZahl(masse > 0.00001 ? 100.0 / bezug * masse : 0.0, 1);
        bEndlich = bEndlich && !m_strProzent[k].empty();
        dMasse += masse;
        if (masse > 0.00001)
            dGezaehlt += masse;
    }
    // The total share comes from the summed masses, rounded once: seven rows of 0.14 % each
    // show 0.1, but together they are 1.0 %, not 0.7.
    const double dProzent = bGefunden ? 100.0 / bezug * dGezaehlt : 0.0;
    m_strSummeMasse.clear();
    m_strSummeProzent.clear();
    if (bMangel) { // a damaged or negative mass: no shares from the others either
        for (std::string& p : m_strProzent)
            p.clear();
        return;
    }
    // masses too large for the arithmetic give no total, so nothing is judged
    if (!bGefunden || !bEndlich || !std::isfinite(dMasse) || !std::isfinite(dProzent))
        return;
    m_strSummeMasse = ZahlFormat(dMasse, 1);
    m_strSummeProzent = ZahlFormat(dProzent, 1);
    // the constituents are parts of the sample: together they cannot weigh more than the
    // rounding of the masses (kept to 0.1 g) and of the reference mass puts them above it
    const std::vector<std::string> teile(std::begin(m_strMasse), std::end(m_strMasse));
    if (TeileUeberGanzem(teile, 1, dMasse, bezugGespeichert, GezeigteDezimalen(m_strBezugsmasse))) {
        m_nMangelSumme = MANGEL_TEIL_UEBER_GANZEM;
        return;
    }
    // judged on the total as shown
    m_nErgebnis = BewerteAnforderung(m_strAnforderung, m_strSummeProzent);
}

std::string CReinheitModell::Status() const
{
    if (!m_bVollstaendig || !m_bMassen || std::any_of(std::begin(m_anMangel), std::end(m_anMangel), [](int n) { return n != 0; }))
        return "0";
    return UrteilStatus(m_nErgebnis);
}

std::string CReinheitModell::Daten() const
{
    const std::string status = Status();
    std::string s = (status == "8" ? "1" : status == "9" ? "0" : "") + std::string("|") + m_strSummeMasse + "|" +
                    m_strSummeProzent + "|";
    s += std::string(7, '|'); // items 3-9
    for (int k = 0; k < ANZ_ZEILEN; ++k)
        s += BereinigeFreitext(m_strName[k]) + "|" + m_strMasse[k] + "|" + m_strProzent[k] + "|";
    return s;
}
