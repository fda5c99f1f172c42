#include "testentry/dichte/WassergehaltModell.h"

#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>

void CWassergehaltModell::Lies(const std::string& feld17)
{
    m_strWasser = StrGetFeld(feld17, '|', 0);
    m_strAnforderung = StrGetFeld(feld17, '|', 1);
    m_strNass = StrGetFeld(feld17, '|', 4);
    m_strTrocken = StrGetFeld(feld17, '|', 5);
    m_strGespeichert = m_strWasser;
    // the content read as every stored number ("12,5" is 12.5); a text that is none ("abc",
    // "1e400") gives no masses, and neither does a negative content ("-3", "-0.0"), which cannot
    // come from two masses: such a content stays as stored (Berechne marks it)
    double w = 0.0;
    if (m_strNass.empty() && m_strTrocken.empty() && LiesGespeicherteZahl(m_strWasser, &w) == EGespeicherteZahl::Zahl) {
        const std::string nass = FormatErgebnisZahl(100.0 + w, 1);
        if (!nass.empty()) {
            m_strTrocken = "100.0";
            m_strNass = nass;
        }
    }
}

void CWassergehaltModell::Berechne()
{
    // a text that is no number stays as stored, so the field shows what the record holds
    m_nMangelNass = MassenMangel(m_strNass);
    m_nMangelTrocken = MassenMangel(m_strTrocken);
    if (m_nMangelNass != MANGEL_KEINE_ZAHL)
        NormiereZahlText(m_strNass, 1);
    if (m_nMangelTrocken != MANGEL_KEINE_ZAHL)
        NormiereZahlText(m_strTrocken, 1);
    m_strWasser.clear();
    if (!m_nMangelNass && !m_nMangelTrocken && !m_strNass.empty() && !m_strTrocken.empty()) {
        const double trocken = ZahlAtof(m_strTrocken), nass = ZahlAtof(m_strNass);
        if (trocken <= 0) {
            m_nMangelTrocken = MANGEL_TROCKEN_NULL;
        } else if (TeileUeberGanzem({m_strTrocken}, 1, trocken, nass, 1)) { // both kept to 0.1 g
            // the wet sample is the dry one and its water: a dry mass above it contradicts it
            m_nMangelTrocken = MANGEL_TEIL_UEBER_GANZEM;
        } else {
            // wet equal to dry is a result of 0.0, and so is a dry mass its rounding puts above
            m_strWasser = FormatErgebnisZahl(std::max(0.0, (nass - trocken) / trocken * 100.0), 1);
        }
    }
    m_nErgebnis = m_nMangelNass || m_nMangelTrocken ? 0 : LabelUrteil(m_strAnforderung, m_strWasser);
    // a stored content that is no number or negative is kept until the masses give another one,
    // so an OK does not erase what the record held; it is marked and judges nothing
    m_nMangelWasser = m_strWasser.empty() ? WertMangel(m_strGespeichert) : MANGEL_KEINE;
    if (m_nMangelWasser) {
        m_strWasser = m_strGespeichert;
        m_nErgebnis = 0;
    }
}

std::string CWassergehaltModell::Status() const
{
    return m_nMangelWasser ? "0" : WertStatus(m_strWasser, m_nErgebnis);
}

std::string CWassergehaltModell::Ergebnis() const
{
    // a kept damaged content is no result
    return m_nMangelWasser ? std::string() : MitMangelMarke(m_strWasser, Status());
}

std::string CWassergehaltModell::Zeile() const
{
    const std::string status = Status();
    if (!MitTabellenZeile(status))
        return {};
    return TabellenZeile(TranslateMsg(5180, "Wassergehalt") + " [%]:", m_strWasser, m_strAnforderung, status);
}
