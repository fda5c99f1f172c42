/*
 * Turns the masses of up to ten size classes into shares, deviations, judged results and the texts
 * stored in the record. The caller sets m_nModus first, since Lade sizes the rows by it and does
 * not read item 19 itself. Berechne then works from the input columns, and Status, Ergebnistext
 * and Schreibe only pass on what its last run left, so a changed input or mode needs a new run
 * before writing. Many values pass between the steps as rounded texts, which keeps later figures
 * in line with those shown. Lade and Schreibe share the item layout of field 20 and have to change
 * together.
 */
#include "testentry/kornform/BruchModell.h"

#include "platform/Ansi.h"
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>

#include <cmath>

namespace
{
std::string Teil(const std::string& t, char sep, int i) { return StrGetFeld(t, sep, i); }
// A 0 counts as filled, which matters where a row needs all four masses.
bool Gefuellt(const std::string& t) { return !AnsiTrim(t).empty(); }
// The decimals the dialog keeps its masses with: M1 and the class masses to 0.1 g, the test
// portions in whole grams.
constexpr int kDezimalenMasse = 1, kDezimalenEinwaage = 0;
} // namespace

// Counts separators plus one: two separators give three classes, and an empty requirement still
// gives one, so there is at least one row. The cap keeps the row loops inside the ten-element
// columns.
int CBruchModell::AnzahlKornklassen(const std::string& kornklassen)
{
    int n = 1;
    for (char c : kornklassen)
        n += c == kKornklassenTrenner;
    return std::min(n, ANZ_ZEILEN);
}

std::string CBruchModell::KornklasseName(const std::string& kornklassen, int i)
{
    return Teil(kornklassen, kKornklassenTrenner, i);
}

int CBruchModell::LeseModus(const std::string& feld20, int nProfil)
{
    // The profile value is one below the mode: -1 gives mode 0, 0 gives mode 1 and 1 gives mode 2.
    // A profile value of 2 would make 3 and falls back to 0.
    const int n = feld20.empty() ? nProfil + 1 : ZahlAtoi(Teil(feld20, '|', 19));
    return n >= 0 && n <= 2 ? n : 0;
}

void CBruchModell::Lade(const std::string& eintrag, const std::string& feld20)
{
    // Indexed by the requirement enum: GT50 comes from column 1, TC, PC and OP from 5 to 7, TR
    // from 2. Reordering the enum means reordering this table.
    static const int kSpalte[ANZ_ANF] = {1, 5, 6, 7, 2};
    for (int a = 0; a < ANZ_ANF; ++a)
        m_astrSoll[a] = Teil(eintrag, '|', kSpalte[a]);
    m_strKornklassen = Teil(eintrag, '|', 4);
    // Has to run after the class names are stored and before the loops below, because it sets the
    // class and row counts they use.
    SetzeModus(m_nModus);
    // In mode 1 item 18 is one plain name, in the other modes a list joined by '@', so the first
    // part fits both. A name the requirement does not hold leaves the first class chosen.
    const std::string auswahl = Teil(Teil(feld20, '|', 18), '@', 0);
    m_strKornklasseAuswahl = KornklasseName(m_strKornklassen, 0);
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        const std::string name = KornklasseName(m_strKornklassen, i);
        if (name.empty() || i >= m_nAnzahlKornklassen)
            break;
        if (name == auswahl)
            m_strKornklasseAuswahl = name;
    }
    // Same order as items 12 to 17 in Schreibe. Just the rows in use are read; the column sum
    // stored behind the ten cells is passed over and calculated again.
    Spalte* aSpalten[] = {&m_astrMtr, &m_astrMop, &m_astrMpc, &m_astrMtc, &m_astrM1, &m_astrEinwaage};
    for (int s = 0; s < 6; ++s) {
        const std::string item = Teil(feld20, '|', 12 + s);
        for (int r = 0; r < m_nAnzahlZeilen; ++r)
            (*aSpalten[s])[r] = Teil(item, '@', r);
    }
}

// Rows out of use lose their name and row sum but keep their masses, so a return to a mode with
// more rows finds them again unless LeereDatenAusserhalbModus1 has run.
void CBruchModell::SetzeModus(int nModus)
{
    m_nModus = nModus >= 0 && nModus <= 2 ? nModus : 0;
    m_nAnzahlKornklassen = AnzahlKornklassen(m_strKornklassen);
    m_nAnzahlZeilen = m_nModus == 1 ? 1 : m_nAnzahlKornklassen;
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        if (r >= m_nAnzahlZeilen)
            m_astrSumme[r].clear();
        m_astrKornklasse[r] = r < m_nAnzahlZeilen ? KornklasseName(m_strKornklassen, r) : std::string();
    }
}

// Mode 1 uses row 0 alone and measures against M1, so a test portion in any row and a mass from
// row 1 on have no place in it. The M1 and class masses of row 0 carry over and are not looked at.
bool CBruchModell::HatDatenAusserhalbModus1() const
{
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        if (Gefuellt(m_astrEinwaage[r]))
            return true;
        if (r > 0 && (Gefuellt(m_astrM1[r]) || Gefuellt(m_astrMtc[r]) || Gefuellt(m_astrMpc[r]) ||
                      Gefuellt(m_astrMop[r]) || Gefuellt(m_astrMtr[r])))
            return true;
    }
    return false;
}

// Clears just what HatDatenAusserhalbModus1 looks for. The two have to stay alike, or inputs would
// be emptied that the check did not report.
void CBruchModell::LeereDatenAusserhalbModus1()
{
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        m_astrEinwaage[r].clear();
        if (r > 0)
            for (Spalte* s : {&m_astrM1, &m_astrMtc, &m_astrMpc, &m_astrMop, &m_astrMtr})
                (*s)[r].clear();
    }
}

// The steps depend on the order they stand in, not on their numbers: 5 fills the row sums that 4
// adds up, and 4 gives the M1 total that 7 divides by.
void CBruchModell::Berechne()
{
    const int n = m_nAnzahlZeilen;
    const bool bModus1 = m_nModus == 1;
    // The order is that of the first index of m_anMangel. The test portion must stay last, because
    // s == 5 selects its rounding below.
    Spalte* const aEingaben[6] = {&m_astrM1, &m_astrMtc, &m_astrMpc, &m_astrMop, &m_astrMtr, &m_astrEinwaage};
    // 1. inputs; a text that is no number stays as stored, so the cell shows what the record holds
    m_bMangel = false;
    bool bKeineZahl = false;
    for (int s = 0; s < 6; ++s)
        for (int r = 0; r < ANZ_ZEILEN; ++r) {
            std::string& t = (*aEingaben[s])[r];
            const bool b = MassenMangel(t) == MANGEL_KEINE_ZAHL;
            // Bad text in a row out of use is neither marked nor allowed to stop the calculation.
            m_anMangel[size_t(s)][size_t(r)] = b && r < n ? MANGEL_KEINE_ZAHL : MANGEL_KEINE;
            bKeineZahl = bKeineZahl || m_anMangel[size_t(s)][size_t(r)];
            if (!b && (s == 5 || r < n))
                RundeZahlText(t, s == 5 ? kDezimalenEinwaage : kDezimalenMasse);
        }
    for (std::string& e : m_astrErgebnis)
        e.clear();
    m_anMangelAbweichung = {};
    // One unreadable cell in use stops the whole run. The calculated texts and flags are emptied
    // so that no figure of an earlier run stands beside the marked cell, and Status then gives
    // "0".
    if (bKeineZahl) { // nothing is computed from the others either
        m_bMangel = true;
        for (Spalte* sp : {&m_astrSumme, &m_astrAbweichung, &m_astrPMtc, &m_astrPMpc, &m_astrPMop, &m_astrPMtr,
                           &m_astrP10_100, &m_astrPGt50})
            for (std::string& t : *sp)
                t.clear();
        for (std::string* t : {&m_strSummeM1, &m_strSummeMtc, &m_strSummeMpc, &m_strSummeMop, &m_strSummeMtr,
                               &m_strSummeSumme, &m_strSummeEinwaage})
            t->clear();
        for (std::string& t : m_astrIst)
            t.clear();
        m_abAbweichungFehler = {};
        m_bAbweichungFehler = m_bTeileUeberGanzem = m_bVerlust = false;
        m_anErgebnis = {};
        m_nGesamtErgebnis = -1;
        return;
    }
    // A negative mass does not stop the run as an unreadable one does: sums and deviations are
    // still calculated, and m_bMangel empties the shares and results before the evaluation.
    for (int s = 0; s < 6; ++s)
        for (int r = 0; r < n; ++r) {
            const std::string& t = (*aEingaben[s])[r];
            if (Gefuellt(t) && MassenMangel(t) == MANGEL_NEGATIV) // "-0.0" too
                m_anMangel[size_t(s)][size_t(r)] = MANGEL_NEGATIV;
            m_bMangel = m_bMangel || m_anMangel[size_t(s)][size_t(r)];
        }

    // 2. percentages per row
    for (Spalte* s : {&m_astrPMtc, &m_astrPMpc, &m_astrPMop, &m_astrPMtr, &m_astrP10_100, &m_astrPGt50})
        for (std::string& t : *s)
            t.clear();
    for (std::string& t : m_astrIst)
        t.clear();
    double tS = 0, tTc = 0, tPc = 0, tOp = 0, tTr = 0;
    bool bZeile = false;
    for (int r = 0; r < n; ++r) {
        if (!Gefuellt(m_astrMtc[r]) || !Gefuellt(m_astrMpc[r]) || !Gefuellt(m_astrMop[r]) || !Gefuellt(m_astrMtr[r]))
            continue;
        const double tc = AtofLokal(m_astrMtc[r]), pc = AtofLokal(m_astrMpc[r]), op = AtofLokal(m_astrMop[r]),
                     tr = AtofLokal(m_astrMtr[r]);
        const double S = tc + pc + op + tr;
        // Leaving out rows under 1 g also keeps the divisors S and tS away from zero.
        if (S < 1.0)
            continue;
        bZeile = true;
        tS += S, tTc += tc, tPc += pc, tOp += op, tTr += tr;
        SetZahlText(m_astrSumme[r], S, 1);
        // Outside mode 1, masses of 30, 20, 40 and 110 g give S = 200 and shares of 15.0, 10.0,
        // 20.0 and 55.0 %. In mode 1 they are related to M1 and need not add up to 100.
        const double B = bModus1 ? AtofLokal(m_astrM1[r]) : S;
        if (B == 0.0) // mode 1 without M1: nothing to refer to
            continue;
        SetZahlText(m_astrPMtc[r], 100.0 * tc / B, 1);
        SetZahlText(m_astrPMpc[r], 100.0 * pc / B, 1);
        SetZahlText(m_astrPMop[r], 100.0 * op / B, 1);
        SetZahlText(m_astrPMtr[r], 100.0 * tr / B, 1);
        SetZahlText(m_astrP10_100[r], 100.0 - 100.0 * tr / B, 1);
        // Adds the two rounded shares so that the total agrees with the figures beside it: 15.0 +
        // 10.0 = 25.0.
        SetZahlText(m_astrPGt50[r], AtofLokal(m_astrPMtc[r]) + AtofLokal(m_astrPMpc[r]), 1);
    }

    // 3. whole percents of the earlier method
    if (bZeile) {
        auto text = [](double x) { return FormatZahlText(x, 1); };
        const double g = 100.0 / AtofLokal(text(tS));
        const double dTc = AtofLokal(text(tTc)) * g + 0.5, dPc = AtofLokal(text(tPc)) * g + 0.5,
                     dOp = AtofLokal(text(tOp)) * g + 0.5;
        // whole percents only from shares that are numbers an int holds (huge or opposite
        // masses could give anything else)
        auto ganz = [](double x) { return std::isfinite(x) && std::fabs(x) < 1e6; };
        if (ganz(dTc) && ganz(dPc) && ganz(dOp)) {
            const int iTc = int(dTc), iPc = int(dPc), iOp = int(dOp);
            // Mtr takes the remainder, so the four whole percents add up to 100. With 126, 126,
            // 126 and 622 g the first three shares of 12.6 become 13 each, and Mtr becomes 61
            // although its own share is 62.2.
            const int iTr = 100 - iTc - iPc - iOp;
            m_astrErgebnis = {std::to_string(iTc), std::to_string(iPc),             std::to_string(iOp),
                              std::to_string(iTr), std::to_string(iTc + iPc + iOp), std::to_string(iTc + iPc)};
            // The order here is that of the requirement enum, which differs from the result enum
            // above. In modes 1 and 2 step 7 replaces both lists.
            m_astrIst = {std::to_string(iTc + iPc), std::to_string(iTc), std::to_string(iPc), std::to_string(iOp),
                         std::to_string(iTr)};
        }
    }

    // 5. row sums and weights (before the sum row, so a second run changes nothing)
    double wTc = 0, wPc = 0, wOp = 0, wTr = 0;
    for (int r = 0; r < n; ++r) {
        double T = 0;
        // Unlike step 2 this takes rows with open cells too, so a sum and a deviation exist before
        // all four masses are entered.
        for (Spalte* s : {&m_astrMtc, &m_astrMpc, &m_astrMop, &m_astrMtr})
            if (Gefuellt((*s)[r]))
                T += AtofLokal((*s)[r]);
        if (T == 0.0) {
            m_astrSumme[r].clear();
            continue;
        }
        SetZahlText(m_astrSumme[r], T, 1);
        const double m1 = AtofLokal(m_astrM1[r]);
        // Each group's share of its row is scaled to the row's M1; in mode 1 D equals M1 and the
        // mass itself remains. Mode 2 example: 20 of 200 g with M1 = 1000 gives 100, 60 of 200 g
        // with M1 = 3000 gives 900, and 1000 over the M1 total of 4000 makes 25 % in step 7.
        const double D = bModus1 ? m1 : T;
        if (D == 0.0)
            continue;
        wTc += AtofLokal(m_astrMtc[r]) * m1 / D;
        wPc += AtofLokal(m_astrMpc[r]) * m1 / D;
        wOp += AtofLokal(m_astrMop[r]) * m1 / D;
        wTr += AtofLokal(m_astrMtr[r]) * m1 / D;
    }

    // 4. sum row
    auto summe = [n](const Spalte& s, std::string& ziel) {
        double x = 0;
        for (int r = 0; r < n; ++r)
            x += AtofLokal(s[r]);
        FormatZahlOderLeer(ziel, x, 1);
    };
    summe(m_astrM1, m_strSummeM1);
    summe(m_astrMtc, m_strSummeMtc);
    summe(m_astrMpc, m_strSummeMpc);
    summe(m_astrMop, m_strSummeMop);
    summe(m_astrMtr, m_strSummeMtr);
    summe(m_astrSumme, m_strSummeSumme);
    summe(m_astrEinwaage, m_strSummeEinwaage);

    // 6. deviation
    m_bAbweichungFehler = m_bTeileUeberGanzem = m_bVerlust = false;
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        m_abAbweichungFehler[r] = false;
        if (r >= n)
            continue;
        const double R = AtofLokal(bModus1 ? m_astrM1[r] : m_astrEinwaage[r]);
        // Positive means mass lost, negative more than the whole: 490 g of a 500 g test portion
        // give 2.00 %, 505 g give -1.00 %. Without a whole the value counts as 0 and the cell
        // stays empty.
        const double dev = R != 0.0 ? (1.0 - AtofLokal(m_astrSumme[r]) / R) * 100.0 : 0.0;
        double wert = dev;
        if (Gefuellt(m_astrSumme[r]) && R != 0.0) {
            SetZahlText(m_astrAbweichung[r], dev, bModus1 ? 1 : 2);
            // The limit applies to the figure as shown: 1.04 % reads 1.0 in mode 1 and passes, but
            // stays 1.04 in the other modes and turns red.
            wert = AtofLokal(m_astrAbweichung[r]);
        } else {
            m_astrAbweichung[r].clear();
        }
        // the class masses are parts of M1 (of the test portion): more than it, beyond the
        // rounding of the masses and of the whole as kept (the test portion in whole grams), is
        // no share; an excess the rounding explains is judged as an exact sum, whichever
        // decimals the deviation is shown with
        const bool bUeber = Gefuellt(m_astrSumme[r]) && R > 0.0 && // a negative whole is marked as such
                            TeileUeberGanzem({m_astrMtc[r], m_astrMpc[r], m_astrMop[r], m_astrMtr[r]},
                                             kDezimalenMasse, AtofLokal(m_astrSumme[r]), R,
                                             bModus1 ? kDezimalenMasse : kDezimalenEinwaage);
        const bool bVerlust = wert > 1.0;
        m_abAbweichungFehler[r] = bUeber || bVerlust;
        m_bAbweichungFehler = m_bAbweichungFehler || m_abAbweichungFehler[r];
        m_bTeileUeberGanzem = m_bTeileUeberGanzem || bUeber;
        m_bVerlust = m_bVerlust || bVerlust;
        // In mode 0 such a row turns red, yet its results are still judged.
        if (m_nModus != 0 && bUeber)
            m_anMangelAbweichung[size_t(r)] = MANGEL_TEIL_UEBER_GANZEM;
    }

    // 7. weighted results of modes 1 and 2; a 0 of a sample with M1 is a result too
    if (m_nModus != 0) {
        const double M = AtofLokal(m_strSummeM1);
        auto ergebnis = [M](double x) {
            // Adding 0.0 turns a negative zero into a plain 0, so no "-0" is shown; a negative
            // share gives an empty text.
            return M > 0.0 && x >= 0.0 ? FormatZahlText(x + 0.0, 0) : std::string();
        };
        for (std::string& e : m_astrErgebnis)
            e.clear();
        if (M > 0.0) {
            m_astrErgebnis[E_TC] = ergebnis(100.0 * wTc / M);
            m_astrErgebnis[E_PC] = ergebnis(100.0 * wPc / M);
            m_astrErgebnis[E_OP] = ergebnis(100.0 * wOp / M);
            m_astrErgebnis[E_TR] = ergebnis(100.0 * wTr / M);
            // The combined results add the rounded parts, so 15, 10 and 20 show 45 even where the
            // unrounded sum would round differently.
            auto zahl = [this](int e) { return AtofLokal(m_astrErgebnis[e]); };
            if (!m_astrErgebnis[E_TC].empty() && !m_astrErgebnis[E_PC].empty() && !m_astrErgebnis[E_OP].empty())
                m_astrErgebnis[E_10_100] = ergebnis(zahl(E_TC) + zahl(E_PC) + zahl(E_OP));
            if (!m_astrErgebnis[E_TC].empty() && !m_astrErgebnis[E_PC].empty())
                m_astrErgebnis[E_GT50] = ergebnis(zahl(E_TC) + zahl(E_PC));
        }
        m_astrIst = {m_astrErgebnis[E_GT50], m_astrErgebnis[E_TC], m_astrErgebnis[E_PC], m_astrErgebnis[E_OP],
                     m_astrErgebnis[E_TR]};
    }

    // a negative mass: no share and no result is judged, the marked cells say why
    if (m_bMangel) {
        for (std::string& e : m_astrErgebnis)
            e.clear();
        for (std::string& t : m_astrIst)
            t.clear();
        for (Spalte* s : {&m_astrPMtc, &m_astrPMpc, &m_astrPMop, &m_astrPMtr, &m_astrP10_100, &m_astrPGt50})
            for (std::string& t : *s)
                t.clear();
    }

    // 8. evaluation; class masses above their whole leave the results shown but unjudged
    const bool bWiderspruch =
        std::any_of(m_anMangelAbweichung.begin(), m_anMangelAbweichung.end(), [](int x) { return x != 0; });
    bool bEins = false, bZwei = false;
    for (int a = 0; a < ANZ_ANF; ++a) {
        m_anErgebnis[a] =
            m_astrIst[a].empty() || bWiderspruch ? 0 : BewerteAnforderung(m_astrSoll[a], m_astrIst[a]);
        bEins = bEins || m_anErgebnis[a] == 1;
        bZwei = bZwei || m_anErgebnis[a] == 2;
    }
    // A single 2 decides the total whatever the others gave; -1 means that no requirement came out
    // as 1 or 2.
    m_nGesamtErgebnis = bZwei ? 2 : (bEins ? 1 : -1);
}

std::string CBruchModell::Status() const
{
    if (m_nGesamtErgebnis == 1)
        return "8";
    if (m_nGesamtErgebnis == 2)
        return "9";
    // results without a requirement that can be judged: entered, not judged
    for (const std::string& ist : m_astrIst)
        if (!ist.empty())
            return "1";
    return "0";
}

std::string CBruchModell::Ergebnistext() const
{
    std::string t;
    // The stored order is not that of the enum. Values of 25, 55, 15, 10 and 20 with TC judged 2
    // give "25@55@15_*@10@20"; an empty value keeps its place between the separators.
    for (int a : {GT50, TR, TC, PC, OP}) {
        if (a != GT50)
            t += "@";
        t += m_astrIst[a] + (m_anErgebnis[a] == 2 ? "_*" : "");
    }
    return t;
}

void CBruchModell::Schreibe(CVersuch& v) const
{
    auto setze = [&v](int i, const std::string& t) { v.SetBruchDaten(i, t); };
    auto ziffer = [this](int a) { return std::to_string(m_anErgebnis[a]); };
    auto liste = [](const Spalte& s, const std::string* pSumme) {
        std::string t;
        // Writes all ten cells, used or not, so a column sum is found as the eleventh part.
        for (const std::string& z : s)
            t += z + "@";
        if (pSumme)
            t += *pSumme + "@";
        return t;
    };
    setze(1, "");
    setze(2, "");
    setze(3, ziffer(TR));
    setze(4, ziffer(OP));
    setze(5, ziffer(PC));
    setze(6, ziffer(TC));
    setze(7, ziffer(GT50));
    setze(9, ziffer(TC));
    setze(10, ziffer(PC));
    setze(11, ziffer(OP));
    setze(12, liste(m_astrMtr, &m_strSummeMtr));
    setze(13, liste(m_astrMop, &m_strSummeMop));
    setze(14, liste(m_astrMpc, &m_strSummeMpc));
    setze(15, liste(m_astrMtc, &m_strSummeMtc));
    setze(16, liste(m_astrM1, &m_strSummeM1));
    setze(17, liste(m_astrEinwaage, nullptr));
    setze(18, m_nModus == 1 ? m_strKornklasseAuswahl : liste(m_astrKornklasse, nullptr));
    setze(19, std::to_string(m_nModus));
    for (int r = 0; r < ANZ_ZEILEN; ++r) {
        std::string t;
        // Fourteen values per row, told apart by position alone, so a change of order also
        // concerns whatever reads items 20 to 29.
        for (const Spalte* s : {&m_astrSumme, &m_astrMtr, &m_astrPMtr, &m_astrMop, &m_astrPMop, &m_astrMpc,
                                &m_astrPMpc, &m_astrMtc, &m_astrPMtc, &m_astrP10_100, &m_astrPGt50, &m_astrEinwaage,
                                &m_astrAbweichung, &m_astrM1})
            t += (*s)[r] + "@";
        setze(20 + r, t);
    }
    setze(31, m_astrErgebnis[E_TR]);
    setze(32, m_astrErgebnis[E_PC]);
    setze(33, m_astrErgebnis[E_TC]);
    setze(34, m_astrErgebnis[E_GT50]);
    setze(35, m_astrErgebnis[E_OP]);
    // Items 38 to 42 repeat the sums that close items 12 to 16, here as single values.
    setze(36, m_astrErgebnis[E_10_100]);
    setze(37, m_strSummeSumme);
    setze(38, m_strSummeMtc);
    setze(39, m_strSummeMpc);
    setze(40, m_strSummeMop);
    setze(41, m_strSummeMtr);
    setze(42, m_strSummeM1);
    setze(43, m_strSummeEinwaage);
    v.SetErgebnis(13, Ergebnistext());
}
