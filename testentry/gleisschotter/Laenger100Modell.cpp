#include "testentry/gleisschotter/Laenger100Modell.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/PruefStatus.h"

void CLaenger100Modell::Lies(const std::string& daten, const std::string& anforderung)
{
    m_strAnforderung = anforderung;
    m_strAnzeige = AnforderungAnzeigeText(m_strAnforderung, 1);
    m_strMasse = std::string(StrFeld(daten, '|', 10));
}

void CLaenger100Modell::Berechne()
{
    NormiereZahlText(m_strMasse, 1);
    m_strAnteil.clear();
    const double bezug = ParseZahl(m_strBezugsmasse);
    // without a reference mass above zero there is no share (never "inf")
    if (!m_strMasse.empty() && bezug > 0.0)
        m_strAnteil = FormatErgebnisZahl(ParseZahl(m_strMasse) * 100.0 / bezug, 1);
    m_strStatus = AnteilStatus(m_strAnforderung, m_strAnteil, m_nBild);
}

std::string CLaenger100Modell::Daten() const
{
    const char* ziffer = m_strStatus == "8" ? "1" : (m_strStatus == "9" ? "2" : "0");
    return m_strAnteil + "|" + m_strAnforderung + "|" + m_strAnzeige + "|" + ziffer + "|||||||" + m_strMasse;
}
