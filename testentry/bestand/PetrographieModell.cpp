/*
 * Turns the masses of a petrographic analysis into percentages, held as whole hundredths, and
 * judges three of them against nine limits. LeseDaten fills masses, descriptions and display texts
 * from the record, and Berechne derives totals, percentages and verdicts from the mass texts.
 * Daten, Status and Ergebnis only report the current members, so after a changed mass Berechne has
 * to run before them. The static helpers convert a description between its stored form, the
 * one-line display and the editor.
 */
#include "testentry/bestand/PetrographieModell.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>
#include <cmath>

namespace
{

// Cell r * 3 + u belongs to row r (Summe A, B, C) and use u, so entry 4 is B for the second use.
// Both tables must keep this order: the text is what is shown, the key at the same index is what
// is judged.
const char* const kAnzeige[9] = {"< 0.50",  "< 0.50",  "< 0.50",  "<= 0.50", "<= 0.25",
                                 "<= 0.25", "<= 0.02", "<= 0.02", "<= 0.01"};
const char* const kSchluessel[9] = {"0.50_LT_D", "0.50_LT_D", "0.50_LT_D", "0.50_LE_D", "0.25_LE_D",
                                    "0.25_LE_D", "0.02_LE_D", "0.02_LE_D", "0.01_LE_D"};

// Rows added into the mass total and the percentage sum (A1 is inside Flint, Summe A apart).
const int kSummenZeilen[] = {0, 1, 3, 4, 6, 7};

} // namespace

CPetrographieModell::CPetrographieModell()
{
    // Empty data makes LeseDaten stop after the table defaults, so a new model has its nine limits
    // and no masses.
    LeseDaten("");
}

void CPetrographieModell::LeseDaten(const std::string& daten)
{
    for (int i = 0; i < 9; ++i) {
        m_strAnzeige[i] = kAnzeige[i];
        m_strSchluessel[i] = kSchluessel[i];
    }
    if (daten.empty())
        return;
    for (int i = 0; i < 5; ++i)
        m_strBeschreibung[i] = std::string(StrFeld(daten, '|', 11 + i));
    // Row 5 is read as well, but Berechne rebuilds it from rows 2 to 4. Items 24 to 33, the totals
    // and percentages, are passed over because they are derived again.
    for (int i = 0; i < 8; ++i)
        m_strMasse[i] = std::string(StrFeld(daten, '|', 16 + i));
    // stored by use, kept by row
    for (int u = 0; u < 3; ++u)
        for (int r = 0; r < 3; ++r)
            m_strAnzeige[r * 3 + u] = std::string(StrFeld(daten, '|', 34 + u * 3 + r));
}

void CPetrographieModell::Berechne()
{
    // Summe A is a result: its old text must go before da(5) is asked below, or a former sum would
    // count as a mass entered.
    m_strMasse[5].clear();
    m_strMassenSumme.clear();
    m_strProzentSumme.clear(); // never left standing from an earlier run
    for (int& n : m_nErgebnis)
        n = 0;
    for (int i = 0; i < 8; ++i) {
        m_anMangel[i] = i != 5 ? PruefeMasse(m_strMasse[i], 1) : MANGEL_KEINE;
        m_strProzent[i].clear();
    }
    auto da = [this](int i) { return !m_strMasse[i].empty(); };
    auto wert = [this](int i) { return ZahlAtof(m_strMasse[i]); };
    if (da(2) || da(3) || da(4))
        m_strMasse[5] = ZahlFormat(wert(2) + wert(3) + wert(4), 1);
    if (da(0) || da(1) || da(6) || da(7) || da(5)) {
        double summe = 0;
        for (int i : kSummenZeilen)
            summe += wert(i);
        m_strMassenSumme = ZahlFormat(summe, 1);
    }
    long long hundertstel[8] = {};
    bool bProzent[8] = {};
    // Read back from the formatted text, so the shares refer to the total as shown, with its one
    // decimal.
    const double gesamt = ZahlAtof(m_strMassenSumme);
    bool bUngueltig = false;
    for (int i = 0; i < 8; ++i) {
        m_abUngueltig[i] = m_anMangel[i] != MANGEL_KEINE;
        bUngueltig = bUngueltig || m_abUngueltig[i];
    }
    // no totals from a mass that is no number
    if (std::find(std::begin(m_anMangel), std::end(m_anMangel), int(MANGEL_KEINE_ZAHL)) != std::end(m_anMangel)) {
        m_strMasse[5].clear();
        m_strMassenSumme.clear();
    }
    if (!bUngueltig && !m_strMassenSumme.empty() && gesamt > 0.01) {
        double q[8] = {};
        for (int i = 0; i < 8; ++i)
            if (da(i)) {
                // Rounds to hundredths by adding 0.005 here and cutting off at the cast: 2 g of 3
                // g gives 66.6717 * 100 = 6667.17, hence 6667.
                q[i] = (wert(i) * 100.0 / gesamt + 0.005) * 100.0;
                // a quotient no long long holds is no percentage
                m_abUngueltig[i] = !std::isfinite(q[i]) || std::fabs(q[i]) > 1e15;
                bUngueltig = bUngueltig || m_abUngueltig[i];
            }
        for (int i = 0; i < 8 && !bUngueltig; ++i)
            if (da(i)) {
                hundertstel[i] = static_cast<long long>(q[i]);
                bProzent[i] = true;
            }
        // Summe A is the sum of its rounded parts, so the column adds up: 1 g each of A1, A2 and
        // A3 in 300 g gives 33 + 33 + 33 = 99, where 3 g of 300 g at once would give 100. If the
        // parts all round to 0, the row keeps its own share.
        const long long a = hundertstel[2] + hundertstel[3] + hundertstel[4];
        if (a > 0)
            hundertstel[5] = a;
    }
    if (bProzent[0] || bProzent[1] || bProzent[5] || bProzent[6] || bProzent[7]) {
        long long s = 0;
        for (int i : kSummenZeilen)
            s += bProzent[i] ? hundertstel[i] : 0;
        // With 1 g each in rows 0, 6 and 7 the sum is 3 * 3333 = 9999, and row 0 becomes 3334.
        // With rows 1, 6 and 7 instead, nothing absorbs the difference and the sum reads 99.99.
        if (s != 10000 && bProzent[0]) {
            hundertstel[0] += 10000 - s;
            s = 10000;
        }
        // the actual sum: "100.00" once row 0 has absorbed the difference
        m_strProzentSumme = ZahlFormat(double(s) / 100.0 + 0.00001, 2);
    }
    for (int i = 0; i < 8; ++i)
        if (bProzent[i])
            m_strProzent[i] = ZahlFormat(double(hundertstel[i]) / 100.0 + 0.00001, 2);
    // Flint includes A1: a larger A1 contradicts it, and nothing is judged
    if (da(1) && da(2) && !bUngueltig && TeileUeberGanzem({m_strMasse[2]}, 1, wert(2), wert(1), 1)) {
        // Marked only after the percentages are written, so they stay visible while the nine
        // verdicts remain 0.
        m_anMangel[2] = MANGEL_TEIL_UEBER_GANZEM;
        m_abUngueltig[2] = true;
        return;
    }
    // Summe A, B and C, each against its three uses
    const int kZeile[3] = {5, 6, 7};
    for (int r = 0; r < 3; ++r) {
        if (m_strProzent[kZeile[r]].empty())
            continue;
        for (int u = 0; u < 3; ++u) {
            const int c = r * 3 + u;
            // Judged is the rounded text as shown, against the key from the table, even where
            // LeseDaten took another display text from the record.
            m_nErgebnis[c] = IstAnforderungErfuellt(m_strSchluessel[c], m_strProzent[kZeile[r]]) ? 1 : 2;
        }
    }
}

std::string CPetrographieModell::Daten() const
{
    // Eleven separators leave items 0 to 10 empty and put the first description at item 11, where
    // LeseDaten looks for it.
    std::string s(11, '|');
    auto add = [&s](const std::string& t) { s += t + "|"; };
    for (const std::string& t : m_strBeschreibung)
        add(t);
    for (const std::string& t : m_strMasse)
        add(t);
    add(m_strMassenSumme);
    for (const std::string& t : m_strProzent)
        add(t);
    add(m_strProzentSumme);
    // Use outside, row inside, as LeseDaten reads it: item 37 is use 1 of row 0, which is cell 1.
    for (int u = 0; u < 3; ++u)
        for (int r = 0; r < 3; ++r)
            add(m_strAnzeige[r * 3 + u]);
    // Unlike the display texts, the verdicts go out in cell order, row by row, as items 43 to 51.
    for (int n : m_nErgebnis)
        add(ZahlText(n));
    return s;
}

std::string CPetrographieModell::Status() const
{
    bool bErfuellt = false;
    for (int n : m_nErgebnis) {
        if (n == 2)
            return "9";
        bErfuellt = bErfuellt || n == 1;
    }
    return bErfuellt ? "8" : "0";
}

std::string CPetrographieModell::Ergebnis() const
{
    std::string s;
    // An empty percentage still adds its "@", so each row keeps its position.
    for (const std::string& t : m_strProzent)
        s += t + "@";
    return MitMangelMarke(s, Status());
}

std::string CPetrographieModell::EinZeilig(const std::string& beschreibung)
{
    std::string t = beschreibung;
    StrReplace(t, "#CRLF#", " ");
    return t;
}

std::string CPetrographieModell::TextFuerEditor(const std::string& beschreibung)
{
    std::string t = beschreibung;
    // BeschreibungAusText always writes two separators. Taking up to two off the end turns
    // "abc#CRLF##CRLF#" back into "abc" and leaves the breaks between filled lines.
    for (int i = 0; i < 2; ++i)
        if (t.size() >= 6 && t.compare(t.size() - 6, 6, "#CRLF#") == 0)
            t.resize(t.size() - 6);
    StrReplace(t, "#CRLF#", "\r\n");
    return t;
}

std::string CPetrographieModell::BeschreibungAusText(const std::string& text)
{
    std::string zeilen[3];
    size_t pos = 0;
    // After the last line pos lies beyond the end and stops the loop. Lines after the third are
    // dropped; an empty text gives just the two separators.
    for (int i = 0; i < 3 && pos <= text.size(); ++i) {
        size_t ende = text.find('\n', pos);
        if (ende == std::string::npos)
            ende = text.size();
        std::string z = text.substr(pos, ende - pos);
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
        zeilen[i] = z.substr(0, 250);
        pos = ende + 1;
    }
    std::string s = zeilen[0] + "#CRLF#" + zeilen[1] + "#CRLF#" + zeilen[2];
    StrReplace(s, "|", "");
    // "~" and "$" separate the record itself
    for (char& c : s)
        if (c == '~' || c == '$')
            c = '#';
    return s;
}
