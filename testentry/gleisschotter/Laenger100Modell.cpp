#include "testentry/gleisschotter/Laenger100Modell.h"

#include "platform/Zahl.h"
#include <cmath>
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

void CLaenger100Modell::Lies(const std::string& daten, const std::string& anforderung)
{
    m_strAnforderung = anforderung;
    m_strAnzeige = AnforderungAnzeigeText(m_strAnforderung, 1);
    m_strMasse = std::string(StrFeld(daten, '|', 10));
}

void CLaenger100Modell::Berechne()
{
    m_nMangel = PruefeMasse(m_strMasse, 1);
    m_strAnteil.clear();
    double bezug = 0.0; // a reference mass that is no number ("1,2,3") is none
    if (LiesGespeicherteZahl(m_strBezugsmasse, &bezug) != EGespeicherteZahl::Zahl)
        bezug = 0.0;
    // without a reference mass above zero (and below infinity) there is no share
    if (!m_nMangel && !m_strMasse.empty() && bezug > 0.0 && std::isfinite(bezug))
        m_strAnteil = FormatErgebnisZahl(ParseZahl(m_strMasse) * 100.0 / bezug, 1);
    // the long grains are part of the sample: more than all of it, beyond the rounding of the
    // mass (kept to 0.1 g) and of the reference mass (as the sieving wrote it), is no share
    if (!m_strAnteil.empty() &&
        TeileUeberGanzem({m_strMasse}, 1, ParseZahl(m_strMasse), bezug, GezeigteDezimalen(m_strBezugsmasse))) {
        m_nMangel = MANGEL_TEIL_UEBER_GANZEM;
        m_nBild = 0;
        m_strStatus = "1";
        return;
    }
    m_strStatus = AnteilStatus(m_strAnforderung, m_strAnteil, m_nBild);
}

std::string CLaenger100Modell::Daten() const
{
    const char* ziffer = m_strStatus == "8" ? "1" : (m_strStatus == "9" ? "2" : "0");
    return m_strAnteil + "|" + m_strAnforderung + "|" + m_strAnzeige + "|" + ziffer + "|||||||" + m_strMasse;
}
