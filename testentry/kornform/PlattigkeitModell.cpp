/*
 * Calculates the flakiness index from the masses Ri of 13 size fractions and the masses mi that
 * pass the bar sieves, and checks the weighed parts against the sample mass M0. Lade takes the
 * stored texts apart, and Berechne normalises them and derives shares, sums, index, check value
 * and verdict. Daten and Status then express that state for the record, so they need a preceding
 * Berechne. Inputs stay texts throughout, which keeps an empty entry distinct from an entered 0.
 */
#include "testentry/kornform/PlattigkeitModell.h"

#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <cmath>

namespace
{
// Row i of both tables belongs together; the slot is about half the upper size, as 40 for 63/80
// and 16 for 25/31,5. Stored masses are found by position alone, so reordering the rows would
// assign them to other fractions.
const char* const kFraktion[CPlattigkeitModell::ANZ_ZEILEN] = {
    "63/80", "50/63", "40/50", "31,5/40", "25/31,5", "20/25", "16/20",
    "12,5/16", "10/12,5", "8/10", "6,3/8", "5/6,3", "4/5"};
const char* const kSchlitz[CPlattigkeitModell::ANZ_ZEILEN] = {
    "40", "31,5", "25", "20", "16", "12,5", "10", "8", "6,3", "5", "4", "3,15", "2,5"};
// Masses are kept to 0.1 g, so this limit separates zero from the smallest entry without being
// reached by rounding noise in the sums.
constexpr double kEps = 0.0001;

// Entry i of an "@"-list.
std::string Eintrag(const std::string& liste, int i) { return StrGetFeld(liste, '@', i); }
} // namespace

const char* CPlattigkeitModell::Fraktion(int i) { return kFraktion[i]; }
const char* CPlattigkeitModell::Schlitzweite(int i) { return kSchlitz[i]; }

void CPlattigkeitModell::Lade(const std::string& daten, const std::string& rueckstand80,
                              const std::string& durchgang4)
{
    m_strM0 = StrGetFeld(daten, '|', 0);
    const std::string ri = StrGetFeld(daten, '|', 1);
    const std::string mi = StrGetFeld(daten, '|', 2);
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        m_astrRi[i] = Eintrag(ri, i);
        m_astrMi[i] = Eintrag(mi, i);
    }
    m_strRueckstand80 = rueckstand80;
    m_strDurchgang4 = durchgang4;
}

void CPlattigkeitModell::Berechne()
{
    // a damaged or negative mass leaves the test without FI; a text that is no number stays as
    // stored, so the field shows what the record holds
    bool bMangel = false;
    // Checks run through to the end without stopping at the first defect, so each faulty field
    // gets its own marker.
    auto pruefe = [&bMangel](const std::string& text, int& nMangel) {
        nMangel = MassenMangel(text);
        bMangel = bMangel || nMangel;
    };
    std::string* const apEingaben[] = {&m_strRueckstand80, &m_strDurchgang4, &m_strM0};
    int* const apMangel[] = {&m_nMangelRueckstand80, &m_nMangelDurchgang4, &m_nMangelM0};
    for (int k = 0; k < 3; ++k)
        pruefe(*apEingaben[k], *apMangel[k]);
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        pruefe(m_astrRi[i], m_anMangelRi[i]);
        pruefe(m_astrMi[i], m_anMangelMi[i]);
    }
    // Derived texts are cleared here because results of an earlier run would otherwise stay beside
    // the damaged mass.
    if (bMangel) {
        auto normiere = [](std::string& text, int nMangel) {
            if (nMangel != MANGEL_KEINE_ZAHL)
                NormiereZahlWert(text, 1);
        };
        for (int k = 0; k < 3; ++k)
            normiere(*apEingaben[k], *apMangel[k]);
        for (int i = 0; i < ANZ_ZEILEN; ++i) {
            normiere(m_astrRi[i], m_anMangelRi[i]);
            normiere(m_astrMi[i], m_anMangelMi[i]);
            m_astrFLi[i].clear();
        }
        m_strVerworfen.clear();
        m_strM1.clear();
        m_strM2.clear();
        m_strFI.clear();
        m_strKontrolle.clear();
        m_nAnforderung = 0;
        return;
    }

    const double r80 = NormiereZahlWert(m_strRueckstand80, 1);
    const double d4 = NormiereZahlWert(m_strDurchgang4, 1);
    m_strVerworfen.clear();
    // One entered mass is enough for a sum; with both empty the field stays empty instead of
    // showing 0.0.
    if (!m_strRueckstand80.empty() || !m_strDurchgang4.empty())
        SetZahlText(m_strVerworfen, r80 + d4, 1);
    const double m0 = NormiereZahlWert(m_strM0, 1);

    double m1 = 0.0, m2 = 0.0;
    bool bMiEingegeben = false;
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        const double ri = NormiereZahlWert(m_astrRi[i], 1);
        const double mi = NormiereZahlWert(m_astrMi[i], 1);
        m_astrFLi[i].clear();
        // Ri 200.0 and mi 30.0 give 15.0. An entered mi of 0 gives 0.0, an empty one no value.
        if (!m_astrRi[i].empty() && !m_astrMi[i].empty() && ri > kEps)
            SetZahlText(m_astrFLi[i], mi / ri * 100.0, 1);
        m1 += ri;
        m2 += mi;
        bMiEingegeben = bMiEingegeben || !m_astrMi[i].empty();
    }
    // entered mi adding up to 0 are a sample without flaky grains: M2 0.0 and FI 0
    const bool bOhnePlatte = bMiEingegeben && std::fabs(m2) <= kEps;
    m_strM1.clear();
    m_strM2.clear();
    m_strFI.clear();
    m_strKontrolle.clear();
    if (m1 > kEps)
        SetZahlText(m_strM1, m1, 1);
    if (m2 > kEps || (bOhnePlatte && m1 > kEps))
        SetZahlText(m_strM2, bOhnePlatte ? 0.0 : m2, 1);
    // M1 1000 and M2 154 give 15.4, kept as "15" without decimals.
    if (m1 > kEps && (m2 > kEps || bOhnePlatte))
        SetZahlText(m_strFI, bOhnePlatte ? 0.0 : m2 / m1 * 100.0, 0);
    // M0 1000, discarded 50 and M1 945 leave 100 * (1000 - 995) / 1000 = 0.5 percent unaccounted
    // for; a negative value means the parts outweigh the sample.
    if (m1 > kEps && m0 > kEps)
        SetZahlText(m_strKontrolle, 100.0 * (m0 - (AtofLokal(m_strVerworfen) + m1)) / m0, 1);

    // M1 and the discarded masses cannot weigh more than the sample beyond their rounding: no
    // verdict from them (decided on the masses, not on the rounded check value)
    if (!m_strKontrolle.empty()) {
        std::vector<std::string> teile{m_strRueckstand80, m_strDurchgang4};
        teile.insert(teile.end(), std::begin(m_astrRi), std::end(m_astrRi));
        // The marker was reset by the check at the start of this run, so it disappears once the
        // masses agree again.
        if (TeileUeberGanzem(teile, 1, r80 + d4 + m1, m0, 1)) // every mass is kept to 0.1 g
            m_nMangelM0 = MANGEL_UEBER_M0;
    }
    // Judges the FI text, thus the index already rounded to a whole number.
    m_nAnforderung =
        m_strFI.empty() || m_nMangelM0 ? 0 : BewerteAnforderung(m_strAnforderung, m_strFI);
    // with M0 marked, FI and the check are not shown: they come from the contradicting masses
    if (m_nMangelM0) {
        m_strFI.clear();
        m_strKontrolle.clear();
    }
}

// Each list entry ends with "@", empty ones too, so the row positions survive. Lade reads items 0
// to 2 back; the derived items 3 to 7 are calculated anew by Berechne.
std::string CPlattigkeitModell::Daten() const
{
    std::string ri, mi, fli;
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        ri += m_astrRi[i] + "@";
        mi += m_astrMi[i] + "@";
        fli += m_astrFLi[i] + "@";
    }
    return m_strM0 + "|" + ri + "|" + mi + "|" + fli + "|" + m_strM1 + "|" + m_strM2 + "|" + m_strFI + "|" +
           m_strKontrolle;
}

std::string CPlattigkeitModell::Status() const
{
    return WertStatus(m_strFI, m_nAnforderung);
}

std::string CPlattigkeitModell::AnforderungAnzeige() const { return AnforderungAnzeigeText(m_strAnforderung, 1); }

std::string CPlattigkeitModell::Ergebnis(const std::string& fi, const std::string& status)
{
    return MitMangelMarke(fi, status);
}

// Static and fed with texts, so the summary row can be built from stored values without a loaded
// model; the status decides whether there is a row or an empty text.
std::string CPlattigkeitModell::Zusammenfassung(const std::string& fi, const std::string& anforderung,
                                                const std::string& status)
{
    if (!MitTabellenZeile(status))
        return {};
    return TabellenZeile(TranslateMsg(5207, "Plattigkeitskennzahl [%]:"), fi, anforderung, status);
}
