/*
 * Turns the stored text of an alkali test into masses, shares and a rating per grain class, and
 * back into text with a status. Init fills the cells, BerechneKornklassen and then BerechneKlassen
 * work on them, and Schliesse writes them out. The string cells are the working memory: a step
 * reads what an earlier one has formatted, so rounded values feed on and an empty cell means a
 * missing value. BerechneKlassen needs the marks and shares left by BerechneKornklassen, hence
 * that order.
 */
#include "testentry/bestand/AlkaliModell.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <cstdio>
#include <map>

namespace
{

bool Klein(int c)
{
    return c < 2; // the classes 1/2 and 2/4 only have the NaOH rows
}

double Wert(const std::string& s)
{
    return ZahlAtof(s);
}

// Two decimals below 99.995, one from there on.
std::string MassenFormat(double x)
{
    // From 99.995 on two decimals would round to 100.00, so the format changes there: 99.99 stays
    // "99.99", 99.996 becomes "100.0".
    return ZahlFormat(x, x < 99.995 ? 2 : 1);
}

std::string AnsiTrimKopie(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r\n");
    // A text of blanks alone becomes empty and so counts as a missing value.
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

void NormiereEinDezimal(std::string& s)
{
    s = AnsiTrimKopie(s);
    // An empty text is not formatted, which keeps a missing mass apart from a mass of zero.
    if (!s.empty())
        s = ZahlFormat(ZahlAtof(ErsetzeDezimaltrenner(s)), 1);
}

int SollIndex(std::string_view s)
{
    const int n = ZahlAtoi(s);
    // A number outside 0 to 3 becomes 3, the strictest requirement, because a higher index is the
    // better category.
    return n < 0 || n > 3 ? 3 : n;
}

int IndexAusPunkten(int p)
{
    // A rated class adds 1, 10 or 100 points, from best to worst. Six classes reach at most 6 or
    // 60 on the two lower steps, so nothing carries over: two best classes and one middle class
    // give 12, hence index 2.
    return p >= 100 ? 1 : (p >= 10 ? 2 : (p >= 1 ? 3 : 0));
}

// These two lists split the 21 rows without overlap. A new row has to go into one of them, or it
// is neither checked as an input nor cleared as a result.
const int kEingabeZeilen[] = {1, 3, 5, 7, 8, 9, 13, 14, 17};
const int kRechenZeilen[] = {0, 2, 4, 6, 10, 11, 12, 15, 16, 18, 19, 20};

} // namespace

std::string CAlkaliModell::NameO(int n)
{
    // The position is the index, with 3 the best category; 0 and numbers out of range give an
    // empty name.
    static const char* const k[] = {"", "E III-O", "E II-O", "E I-O"};
    return n >= 0 && n <= 3 ? k[n] : "";
}

std::string CAlkaliModell::NameOF(int n)
{
    static const char* const k[] = {"", "E III-OF", "E II-OF", "E I-OF"};
    return n >= 0 && n <= 3 ? k[n] : "";
}

const std::vector<std::pair<int, int>>& CAlkaliModell::TabellenZellen()
{
    // Two small classes with 5 rows and four others with 11 make 54 cells. Copying and pasting
    // both walk this order. Rows 0, 10 and 11 are results, so a text pasted there lasts only until
    // the next BerechneKlassen.
    static const std::vector<std::pair<int, int>> s = [] {
        std::vector<std::pair<int, int>> v;
        for (int c = 0; c < kKlassen; ++c)
            if (Klein(c)) {
                for (int r : {0, 10, 11, 13, 14})
                    v.emplace_back(c, r);
            } else {
                for (int r : {0, 1, 3, 5, 7, 8, 9, 10, 11, 13, 14})
                    v.emplace_back(c, r);
            }
        return v;
    }();
    return s;
}

void CAlkaliModell::Init()
{
    m_nSollO = SollIndex(StrFeld(m_strAnforderung, '|', 1));
    m_nSollOF = SollIndex(StrFeld(m_strAnforderung, '|', 2));
    m_strSollO = NameO(m_nSollO);
    m_strSollOF = NameOF(m_nSollOF);
    std::map<std::string, std::string> werte;
    for (int i = 0;; ++i) {
        const std::string_view eintrag = StrFeld(m_strDaten, '|', i);
        // Reading ends at the first empty entry. A key that occurs twice keeps its last value.
        if (eintrag.empty())
            break;
        werte[std::string(StrFeld(eintrag, ':', 0))] = std::string(StrFeld(eintrag, ':', 1));
    }
    auto wert = [&werte](const std::string& key) {
        auto it = werte.find(key);
        return it == werte.end() ? std::string() : it->second;
    };
    // Slot 0 is the total and not part of the list, so the first item goes to slot 1.
    for (int k = 1; k < 8; ++k)
        m_strMasse[k] = std::string(StrFeld(m_strSiebmassen, ';', k - 1));
    for (int c = 0; c < kKlassen; ++c)
        for (int r = 0; r < kZeilen; ++r) {
            char key[8];
            // Row 7 of class 2 has the key "M207". Schliesse builds the same pattern, so both
            // places must change together.
            std::snprintf(key, sizeof key, "M%d%02d", c, r);
            m_strZelle[c][r] = wert(key);
        }
    m_strKG1 = wert("KG1");
    m_strKG2 = wert("KG2");
}

void CAlkaliModell::BerechneKornklassen()
{
    // Cleared ahead of the early returns below, so no total of an earlier run survives them.
    m_strMasse[0].clear();
    m_strAnteil[0].clear();
    double summe = 0;
    bool bMangel = false;
    for (int k = 1; k < 8; ++k) {
        m_anMangelMasse[k] = MassenMangel(m_strMasse[k]);
        // The loop goes on after a bad mass so that each one gets its mark.
        bMangel = bMangel || m_anMangelMasse[k];
        if (m_anMangelMasse[k] != MANGEL_KEINE_ZAHL) // no number stays as stored
            NormiereEinDezimal(m_strMasse[k]);
        m_strAnteil[k].clear();
        summe += m_strMasse[k].empty() || m_anMangelMasse[k] ? 0.0 : Wert(m_strMasse[k]);
    }
    if (bMangel) // no total and no shares beside a damaged or negative mass
        return;
    if (summe >= 0)
        m_strMasse[0] = ZahlFormat(summe, 1);
    // The shares refer to the total as rounded to one decimal. A total of zero stays visible as
    // "0.0", but there is no division by it.
    const double gesamt = Wert(m_strMasse[0]);
    if (m_strMasse[0].empty() || gesamt <= 0.00001)
        return;
    m_strAnteil[0] = ZahlFormat(gesamt * 100.0 / gesamt, 1);
    int nGroesste = -1;
    double dGroesste = 0, dSumme = 0;
    for (int k = 1; k < 8; ++k) {
        if (m_strMasse[k].empty())
            continue;
        const double a = Wert(m_strMasse[k]) * 100.0 / gesamt;
        m_strAnteil[k] = ZahlFormat(a, 1);
        dSumme += Wert(m_strAnteil[k]);
        // Of equal classes the first one is kept. Three masses of 1.0 give 33.3 each, together
        // 99.9, and the first of them is then raised to 33.4.
        if (nGroesste < 0 || a > dGroesste) {
            nGroesste = k;
            dGroesste = a;
        }
    }
    // the largest class takes the rounding difference, so the shares add up to 100.0
    if (nGroesste > 0)
        m_strAnteil[nGroesste] = ZahlFormat(Wert(m_strAnteil[nGroesste]) - (dSumme - 100.0), 1);
}

// The first pass normalises and checks the inputs of all classes, the second recomputes the result
// rows in the order in which they depend on each other, and the rating follows only when no input
// is marked.
void CAlkaliModell::BerechneKlassen()
{
    bool bMangel = false;
    for (int c = 0; c < kKlassen; ++c) {
        auto& z = m_strZelle[c];
        for (int r : kEingabeZeilen) {
            z[r] = AnsiTrimKopie(z[r]);
            m_anMangel[c][r] = MassenMangel(z[r]);
            bMangel = bMangel || m_anMangel[c][r];
            if (!z[r].empty() && m_anMangel[c][r] != MANGEL_KEINE_ZAHL) // no number stays as stored
                z[r] = MassenFormat(ZahlAtof(ErsetzeDezimaltrenner(z[r])));
        }
        // Row 3 serves as the default for row 7, and row 5 for row 13. A filled cell is left
        // alone, so a later change of row 3 does not reach it.
        if (z[7].empty())
            z[7] = z[3];
        if (z[13].empty())
            z[13] = z[5];
    }
    for (int c = 0; c < kKlassen; ++c) {
        auto& z = m_strZelle[c];
        bool* m = m_bMarkiert[c];
        auto da = [&z](int r) { return !z[r].empty(); };
        auto w = [&z](int r) { return Wert(z[r]); };
        auto markiereLeere = [&](std::initializer_list<int> zeilen) {
            for (int r : zeilen)
                m[r] = !da(r);
        };
        // Old results go first, so a value whose inputs have been removed disappears.
        for (int r : kRechenZeilen)
            z[r].clear();
        if (da(1) && da(3) && da(5))
            z[0] = MassenFormat(w(1) + w(3) + w(5));
        if (da(0) && w(0) > 0.00001) {
            for (int r : {1, 3, 5}) {
                if (da(r))
                    z[r + 1] = ZahlFormat(w(r) * 100.0 / w(0), 1);
                m[r] = false;
            }
        } else {
            markiereLeere({1, 3, 5});
        }
        // One decimal is enough only if both masses are shown that way: 150.0 less 98.20 gives
        // "51.80".
        if (da(8) && da(9))
            z[10] = ZahlFormat(w(8) - w(9), w(8) < 99.995 || w(9) < 99.995 ? 2 : 1);
        if (da(10) && w(10) > 0.00001) {
            // With 250.0 in row 7 and a difference of 100.00 in row 10 this gives 2500.
            if (da(7))
                z[11] = ZahlFormat(w(7) * 1000.0 / w(10), 0);
            m[8] = m[9] = false;
        } else {
            markiereLeere({8, 9});
        }
        if (da(11) && w(11) > 0.00001) {
            if (da(4)) {
                // A share of 10.0 and the 2500 from above give 10 * (3.468 - 3.33), shown as
                // "1.4". From 2604 in row 11 on the bracket is negative.
                const double v = w(4) * (8670.0 / w(11) - 3.33);
                if (v >= 0) {
                    z[12] = ZahlFormat(v, 1);
                    m[7] = false;
                } else {
                    m[7] = true; // a negative reactive flint is not shown
                }
            } else {
                m[7] = false;
            }
        } else {
            // Without a usable row 11 its three inputs are all marked, filled or not. This
            // overrides the marks set for rows 8 and 9 just before.
            m[7] = m[8] = m[9] = true;
        }
        // Has to come before the branch below, which sets the mark of row 13 anew for the small
        // classes, where a zero counts as missing too.
        markiereLeere({13, 14});
        if (da(13) && da(14))
            z[15] = MassenFormat(w(13) - w(14));
        // The larger classes relate the difference in row 15 to the class total, the small ones to
        // row 13: 200.0 and 199.0 give 0.5 there.
        if (!Klein(c)) {
            if (da(0) && da(15) && w(0) > 0.00001)
                z[16] = ZahlFormat(w(15) * 100.0 / w(0), 1);
        } else if (da(13) && w(13) > 0.00001) {
            m[13] = false;
            if (da(15))
                z[16] = ZahlFormat(w(15) * 100.0 / w(13), 1);
        } else {
            m[13] = true;
        }
        if (da(0) && da(17) && w(0) > 0.00001)
            z[18] = ZahlFormat(w(17) * 100.0 / w(0), 1);
        z[19] = z[12];
        if (da(16) && da(19))
            z[20] = ZahlFormat(5.0 * w(16) + w(19), 1);
    }
    // HatMangel brings in the marks of the sieve masses as well. The inputs stay for correction,
    // and the emptied category names make Schliesse report status "0".
    if (bMangel || HatMangel()) { // nothing computed, classified or judged
        for (int c = 0; c < kKlassen; ++c) {
            for (int r : kRechenZeilen)
                m_strZelle[c][r].clear();
            for (auto& b : m_strB[c])
                b.clear();
            for (bool& b : m_bMarkiert[c])
                b = false;
        }
        m_nIndexO = m_nIndexOF = 0;
        m_strE_O.clear();
        m_strE_OF.clear();
        m_bErfuellt = false;
        m_nBild = 0;
        return;
    }
    // classification; the worst class decides
    int po = 0, pof = 0;
    for (int c = 0; c < kKlassen; ++c) {
        const auto& z = m_strZelle[c];
        for (auto& b : m_strB[c])
            b.clear();
        // A negative value counts as no result, while a rounded "-0.0" still passes.
        const bool bO = !z[16].empty() && Wert(z[16]) > -0.0001;
        const bool bF = !z[19].empty() && Wert(z[19]) > -0.0001;
        if (!bO)
            continue;
        const double o = Wert(z[16]);
        // The small surplus keeps exactly 0.5 and 2.0 on the better side despite binary rounding.
        const int jO = o <= 0.500001 ? 0 : (o <= 2.000001 ? 1 : 2);
        m_strB[c][jO] = "X";
        po += jO == 0 ? 1 : (jO == 1 ? 10 : 100);
        int jF = -1;
        if (Klein(c)) {
            jF = jO;
        } else if (bF) {
            const double f = Wert(z[19]);
            // The sum can be stricter than its parts: 0.5 and 2.0 each meet the best step, but 5 *
            // 0.5 + 2.0 = 4.5 exceeds 4, so the class drops to the middle one.
            const double of = 5.0 * o + f;
            if (o <= 0.500001 && f <= 3.00001 && of <= 4.00001)
                jF = 0;
            else if (o <= 2.00001 && f <= 10.00001 && of <= 15.00001) // kept as it is: 2.00001
                jF = 1;
            else
                jF = 2;
        }
        if (jF >= 0) {
            m_strB[c][3 + jF] = "X";
            pof += jF == 0 ? 1 : (jF == 1 ? 10 : 100);
        }
    }
    // When no class could be rated but the first share exceeds 90 %, the test gets the best
    // category in both ratings.
    if (po == 0 && pof == 0 && Wert(m_strAnteil[1]) > 90.00001) {
        m_strB[0][0] = m_strB[0][3] = "X";
        po = pof = 1;
    }
    m_nIndexO = IndexAusPunkten(po);
    m_nIndexOF = IndexAusPunkten(pof);
    m_strE_O = NameO(m_nIndexO);
    m_strE_OF = NameOF(m_nIndexOF);
    // Index 0 means that nothing was rated and satisfies only a requirement of 0.
    m_bErfuellt = m_nIndexO >= m_nSollO && m_nIndexOF >= m_nSollOF;
    m_nBild = m_nSollO == 0 && m_nSollOF == 0 ? 0 : (m_bErfuellt ? 1 : 2);
}

bool CAlkaliModell::HatMangel() const
{
    for (int k = 0; k < 8; ++k)
        if (m_anMangelMasse[k])
            return true;
    for (const auto& klasse : m_anMangel)
        for (int n : klasse)
            if (n)
                return true;
    return false;
}

void CAlkaliModell::Schliesse()
{
    std::string s;
    auto add = [&s](const std::string& key, const std::string& wert) {
        if (!wert.empty())
            s += key + ":" + wert + "|";
    };
    // Init does not read the A, AP and B entries back: the masses come from the sieve list and the
    // rest is computed again.
    for (int k = 0; k < 8; ++k)
        add("A" + ZahlText(k), m_strMasse[k]);
    for (int k = 0; k < 8; ++k)
        add("AP" + ZahlText(k), m_strAnteil[k]);
    char key[8];
    for (int c = 0; c < kKlassen; ++c)
        for (int r = 0; r < kZeilen; ++r) {
            std::snprintf(key, sizeof key, "M%d%02d", c, r);
            add(key, m_strZelle[c][r]);
        }
    for (int c = 0; c < kKlassen; ++c)
        for (int j = 0; j < 6; ++j) {
            std::snprintf(key, sizeof key, "B%d%d", c, j);
            add(key, m_strB[c][j]);
        }
    m_strKG1 = AnsiTrimKopie(m_strKG1);
    m_strKG2 = AnsiTrimKopie(m_strKG2);
    add("E_O", m_strE_O);
    add("E_OF", m_strE_OF);
    add("KG1", m_strKG1);
    add("KG2", m_strKG2);
    m_strDaten = s;
    // Status "0" is an incomplete test, "1" a complete one without requirements, "8" and "9"
    // requirements met and not met.
    if (m_strKG1.empty() || m_strKG2.empty() || m_strE_O.empty() || m_strE_OF.empty())
        m_strStatus = "0";
    else if (m_nSollO == 0 && m_nSollOF == 0)
        m_strStatus = "1";
    else
        m_strStatus = m_bErfuellt ? "8" : "9";
}

std::string CAlkaliModell::Kopiere() const
{
    std::string s;
    for (auto [c, r] : TabellenZellen())
        s += m_strZelle[c][r] + "\t";
    return s;
}

bool CAlkaliModell::FuegeEin(const std::string& text)
{
    if (text.find('\t') == std::string::npos)
        return false;
    size_t pos = 0;
    for (auto [c, r] : TabellenZellen()) {
        // With "a", a tab and "b" the position is past the end after the second cell, so the other
        // 52 are emptied.
        if (pos > text.size()) {
            m_strZelle[c][r].clear();
            continue;
        }
        size_t ende = text.find('\t', pos);
        if (ende == std::string::npos)
            ende = text.size();
        m_strZelle[c][r] = text.substr(pos, ende - pos);
        pos = ende + 1;
    }
    return true;
}
