/*
 * Computes the mass shares of recycled-material constituents for two tables and converts both to
 * and from field 15. BerechneRecycAnteile does the shared work on plain arrays: it checks the
 * masses, forms the total and makes the shown shares add up to 100.0. The table with targets adds
 * a volume row and a verdict per row; the other has names of its own and no verdicts. For both the
 * order is Lies, Berechne, then Status and Daten, which only read the results.
 */
#include "testentry/bestand/ZusammRecycModell.h"

#include "platform/Ansi.h"
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Freitext.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>
#include <cmath>

namespace
{

// One decimal; a value past the range of numbers stays empty instead of "inf".
std::string EinDezimal(double x)
{
    return FormatErgebnisZahl(x, 1);
}


// Entries of an "@" list, each followed by "@".
template <class F> std::string AtListe(int n, F eintrag)
{
    std::string s;
    for (int r = 0; r < n; ++r)
        s += eintrag(r) + "@";
    return s;
}

} // namespace

// The arrays masse, anteil and mangel must each hold n entries. Returns the total in grams, or 0
// when there is none; callers use that 0 to skip further divisions.
double BerechneRecycAnteile(std::string* masse, std::string* anteil, int n, std::string& summeMasse,
                            std::string& summeAnteil, int* mangel)
{
    // a mass as typed becomes a number with one decimal at once; empty stays empty
    double summe = 0;
    bool bMangel = false;
    for (int r = 0; r < n; ++r) {
        mangel[r] = PruefeMasse(masse[r], 1); // as stored: a second OK writes the same
        bMangel = bMangel || mangel[r];
        summe += mangel[r] ? 0.0 : ZahlAtof(masse[r]);
        anteil[r].clear();
    }
    summeMasse.clear();
    summeAnteil.clear();
    // One faulty mass drops the totals and all shares, which the loop above has already cleared.
    // The lower bound also keeps the division below away from 0.
    if (bMangel || !std::isfinite(summe) || summe <= 0.001) // a single mass of 0 shows no total
        return 0;
    summeMasse = EinDezimal(summe);
    double summeRoh = 0, summeGezeigt = 0, groesste = 0;
    int nGroesste = -1;
    for (int r = 0; r < n; ++r) {
        if (masse[r].empty())
            continue;
        const double a = ZahlAtof(masse[r]) * 100.0 / summe;
        anteil[r] = EinDezimal(a);
        summeRoh += a;
        const double gezeigt = ZahlAtof(anteil[r]);
        summeGezeigt += gezeigt;
        // Only a strictly larger share takes over, so of equal ones the first is chosen. Three
        // masses of 1.0 show 33.3 each, together 99.9, and row 0 becomes 33.3 + 100.0 - 99.9 =
        // 33.4.
        if (gezeigt > 0.0001 && (nGroesste < 0 || gezeigt > groesste)) {
            nGroesste = r;
            groesste = gezeigt;
        }
    }
    summeAnteil = EinDezimal(summeRoh);
    // the shares shown add up to 100.0: the largest absorbs the rounding difference
    if (nGroesste >= 0)
        anteil[nGroesste] = EinDezimal(groesste + 100.0 - summeGezeigt);
    return summe;
}

// --- twelve rows with targets ---

void CZusammRecycModell::Lies(const std::string& namen, const std::string& sollwerte, const std::string& feld15)
{
    // Only the masses come from field 15. Names and targets are taken from the material's lists,
    // so the copies Daten writes to items 2 and 3 are not read back.
    const std::string massen = StrGetFeld(feld15, '|', 4);
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        m_strName[r] = StrGetFeld(namen, '@', r);
        m_strSoll[r] = StrGetFeld(sollwerte, '@', r);
        m_strMasse[r] = StrGetFeld(massen, '@', r);
        m_strAnteil[r].clear();
        m_nErgebnis[r] = 0;
    }
}

void CZusammRecycModell::Berechne()
{
    // The row count is VOLUMEN_ZEILE, not ANZ_ZEILEN: a volume must not enter a total in grams.
    const double summe = BerechneRecycAnteile(m_strMasse, m_strAnteil, VOLUMEN_ZEILE, m_strSummeMasse,
                                              m_strSummeAnteil, m_anMangel);
    // the last row: cm³ in the whole sample to cm³ per kilogram
    std::string& volumen = m_strMasse[VOLUMEN_ZEILE];
    m_anMangel[VOLUMEN_ZEILE] = PruefeWert(volumen, 1);
    const bool bMangel = std::any_of(std::begin(m_anMangel), std::end(m_anMangel), [](int x) { return x != 0; });
    m_strAnteil[VOLUMEN_ZEILE].clear();
    // Example: 2.5 cm³ in a sample of 5000 g is 2.5 * 1000 / 5000 = 0.5 cm³/kg.
    if (summe > 0.0001 && !volumen.empty() && !m_anMangel[VOLUMEN_ZEILE])
        m_strAnteil[VOLUMEN_ZEILE] = EinDezimal(ZahlAtof(volumen) * 1000.0 / summe);

    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        m_nErgebnis[r] = 0;
        // judged only against a sample: a constituent without mass was not found, share 0
        if (m_strSoll[r].empty() || m_strSummeMasse.empty() || bMangel)
            continue;
        // The share judged is the text shown, after the largest one has absorbed the rounding. A
        // defect in any row, the volume included, has already kept all rows at 0.
        m_nErgebnis[r] = BewerteAnforderung(m_strSoll[r], m_strAnteil[r].empty() ? "0" : m_strAnteil[r]);
    }
}

std::string CZusammRecycModell::Status() const
{
    bool bErfuellt = false;
    for (int n : m_nErgebnis) {
        if (n == 2)
            return "9";
        bErfuellt = bErfuellt || n == 1;
    }
    if (bErfuellt)
        return "8";
    // Reached without any verdict: a defect gives "0", a computed sample with nothing to judge
    // gives "1".
    if (std::any_of(std::begin(m_anMangel), std::end(m_anMangel), [](int x) { return x != 0; }))
        return "0";
    return m_strSummeMasse.empty() ? "0" : "1";
}

std::string CZusammRecycModell::Daten() const
{
    // Items by position: mass total, share total, names, targets, masses, shares, verdicts. Lies
    // relies on the masses being item 4.
    return m_strSummeMasse + "|" + m_strSummeAnteil + "|" +
           AtListe(ANZ_ZEILEN, [&](int r) { return BereinigeFreitext(m_strName[r], true); }) + "|" +
           AtListe(ANZ_ZEILEN, [&](int r) { return BereinigeFreitext(m_strSoll[r], true); }) + "|" +
           AtListe(ANZ_ZEILEN, [&](int r) { return m_strMasse[r]; }) + "|" +
           AtListe(ANZ_ZEILEN, [&](int r) { return m_strAnteil[r]; }) + "|" +
           AtListe(ANZ_ZEILEN, [&](int r) { return ZahlText(m_nErgebnis[r]); });
}

std::string CZusammRecycModell::Zusammenfassung() const
{
    std::string s;
    // Rows without a name are left out, so positions do not match row numbers. A named row without
    // a share still appears, with nothing between the BF byte and "@".
    for (int r = 0; r < ANZ_ZEILEN; ++r)
        if (!m_strName[r].empty())
            s += BereinigeFreitext(m_strName[r], true) + "\xBF" + m_strAnteil[r] + "@";
    return s;
}

// --- ten rows with own names ---

void CZusammRecycDBKGModell::Lies(const std::string& feld15)
{
    static const char* const kSchotter[] = {"Altschotter", "Neuschotter"};
    static const char* const kRecycling[] = {"Betonaufbruch", "Ausbauasphalt", "Ziegelsplitt"};
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        // Defaults first: two names for ballast, otherwise three, and the remaining rows blank.
        // They last only if field 15 is empty; a filled record replaces them even with empty
        // names.
        m_strName[r].clear();
        if (m_bSchotter && r < 2)
            m_strName[r] = kSchotter[r];
        else if (!m_bSchotter && r < 3)
            m_strName[r] = kRecycling[r];
        m_strMasse[r].clear();
        m_strAnteil[r].clear();
        if (feld15.empty())
            continue;
        // Three items per row after the two totals: row 0 has items 2 to 4, row 9 has 29 to 31.
        // Daten writes the same layout.
        m_strName[r] = StrGetFeld(feld15, '|', 2 + 3 * r);
        m_strMasse[r] = StrGetFeld(feld15, '|', 3 + 3 * r);
        m_strAnteil[r] = StrGetFeld(feld15, '|', 4 + 3 * r);
    }
}

void CZusammRecycDBKGModell::Berechne()
{
    for (std::string& name : m_strName)
        name = AnsiTrim(name);
    BerechneRecycAnteile(m_strMasse, m_strAnteil, ANZ_ZEILEN, m_strSummeMasse, m_strSummeAnteil, m_anMangel);
}

std::string CZusammRecycDBKGModell::Status() const
{
    // There are no targets to meet or miss, so the status only tells whether shares could be
    // computed.
    return m_strSummeAnteil.empty() ? "0" : "1";
}

std::string CZusammRecycDBKGModell::Daten() const
{
    std::string s = m_strSummeMasse + "|" + m_strSummeAnteil + "|";
    for (int r = 0; r < ANZ_ZEILEN; ++r)
        s += BereinigeFreitext(m_strName[r]) + "|" + m_strMasse[r] + "|" + m_strAnteil[r] + "|";
    return s;
}
