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
    // the content read as every stored number ("12,5" is 12.5); a text that is none ("abc",
    // "1e400") gives no masses, so the test reopens without a content, and so does a negative
    // content ("-3", "-0.0"), which cannot come from two masses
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
}

std::string CWassergehaltModell::Status() const
{
    return WertStatus(m_strWasser, m_nErgebnis);
}

std::string CWassergehaltModell::Ergebnis() const
{
    return MitMangelMarke(m_strWasser, Status());
}

std::string CWassergehaltModell::Zeile() const
{
    const std::string status = Status();
    if (!MitTabellenZeile(status))
        return {};
    return TabellenZeile(TranslateMsg(5180, "Wassergehalt") + " [%]:", m_strWasser, m_strAnforderung, status);
}
