/*
 * Takes the flow times, reference time, density and requirement out of field 13, computes the
 * coefficient and builds the texts that go back into the record. Status, Ergebnis and the table
 * rows rest on what the last Berechne left in m_strEcs and m_nErgebnis, so it has to run after
 * Lies and after each change of an input.
 */
#include "testentry/dichte/FliesskoeffizientModell.h"

#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/WertMangel.h"
#include "testentry/gemeinsam/PruefStatus.h"

void CFliesskoeffizientModell::Lies(const std::string& feld13)
{
    for (int i = 0; i < 5; ++i)
        m_strEinzel[i] = StrGetFeld(feld13, '|', i);
    m_strAnforderung = StrGetFeld(feld13, '|', 6);
    m_strDichte = StrGetFeld(feld13, '|', 9);
    m_strReferenz = StrGetFeld(feld13, '|', 11);
    // The default applies on loading only. A reference time emptied later counts as 0 in Berechne
    // and gives no coefficient.
    if (m_strReferenz.empty())
        m_strReferenz = "32.0";
}

void CFliesskoeffizientModell::Berechne()
{
    int nAnzahl = 0;
    double dSumme = 0;
    bool bMangel = false;
    for (int i = 0; i < 5; ++i) {
        std::string& s = m_strEinzel[i];
        m_anMangelEinzel[i] = PruefeWert(s, 1);
        bMangel = bMangel || m_anMangelEinzel[i];
        // Empty and zero entries are skipped, not averaged in as 0: 30, 32 and three empty fields
        // give 62 / 2 = 31. A single defective entry, however, blocks the whole result through
        // bMangel.
        if (!m_anMangelEinzel[i] && !s.empty() && ZahlAtof(s) > 0) {
            ++nAnzahl;
            dSumme += ZahlAtof(s);
        }
    }
    m_nMangelReferenz = PruefeWert(m_strReferenz, 0);
    m_strMittel.clear();
    m_strEcs.clear();
    // A sum above 0 means that at least one time was counted, so nAnzahl is not 0 in the division.
    if (dSumme > 0 && !bMangel && !m_nMangelReferenz) {
        const double mittel = dSumme / nAnzahl;
        m_strMittel = FormatErgebnisZahl(mittel, 0);
        // from the reference time as shown, so reopening and confirming gives the same Ecs
        const double referenz = m_strReferenz.empty() ? 0.0 : ZahlAtof(m_strReferenz);
        // Shifts the mean by the reference's distance from 32.0: a reference of 33.0 and a mean of
        // 36 give 32 - 33 + 36 = 35. The unrounded mean is used, not m_strMittel.
        if (referenz > 0 && 32.0 - referenz + mittel > 0)
            m_strEcs = FormatErgebnisZahl(32.0 - referenz + mittel, 0);
    }
    // the density is only kept and printed beside the coefficient and does not enter its verdict:
    // a damaged or negative one is marked as not printed (no number stays as stored)
    m_nMangelDichte = NurGedruckterWert(PruefeWert(m_strDichte, 2));
    // A defective time or reference forces 0, not evaluated; otherwise LabelUrteil is asked even
    // when m_strEcs is empty.
    m_nErgebnis = bMangel || m_nMangelReferenz ? 0 : LabelUrteil(m_strAnforderung, m_strEcs);
}

std::string CFliesskoeffizientModell::Status() const
{
    return WertStatus(m_strEcs, m_nErgebnis);
}

std::string CFliesskoeffizientModell::Ergebnis() const
{
    return MitMangelMarke(m_strEcs, Status());
}

std::string CFliesskoeffizientModell::Zeile() const
{
    const std::string status = Status();
    if (!MitTabellenZeile(status))
        return {};
    return TabellenZeile(TranslateMsg(5208, "Fließkoeffizient [s]:"), m_strEcs, m_strAnforderung, status);
}

std::string CFliesskoeffizientModell::DichteZeile() const
{
    // The density row depends on the coefficient's row and never appears without it.
    if (Zeile().empty() || m_strDichte.empty() || m_nMangelDichte)
        return {};
    return TranslateMsg(5209, "Rohdichte Fließk. [Mg/m³]:") + "@@" + m_strDichte + "@@0";
}

std::string CFliesskoeffizientModell::Daten(const std::string& feld13) const
{
    std::string s = feld13;
    for (int i = 0; i < 5; ++i)
        StrSetFeld(s, '|', i, m_strEinzel[i]);
    // Stored for readers of the record; Lies does not take it back, as Berechne derives it again
    // from the times.
    StrSetFeld(s, '|', 5, m_strEcs);
    StrSetFeld(s, '|', 6, m_strAnforderung);
    StrSetFeld(s, '|', 8, Zeile());
    StrSetFeld(s, '|', 9, m_strDichte);
    StrSetFeld(s, '|', 10, DichteZeile());
    StrSetFeld(s, '|', 11, m_strReferenz);
    return s;
}
