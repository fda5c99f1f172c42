/*
 * Turns the weighed masses of a particle-shape test into sums, percentage shares and a verdict,
 * and packs them with the limit into one text split by "|". The three models follow the same path:
 * Lade takes limit and masses out of the texts handed in, Berechne fills the derived members, and
 * Daten joins them again at the item positions from which Lade reads the masses. Berechne has to
 * run before Daten, which writes the members as they stand. The static methods work on such a
 * stored text alone and need no loaded model.
 */
#include "testentry/kornform/KornformModell.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/PruefStatus.h"
#include "testentry/gemeinsam/TeilUndGanzes.h"
#include "testentry/gemeinsam/WertMangel.h"

namespace
{
std::string Teil(const std::string& text, int i) { return StrGetFeld(text, '|', i); }

// Sum and shares of badly (b) and well (g) shaped grains; empty shares for a sum of 0.01 g
// or less, and none beside a mass that is no number (kept as stored) or negative.
void BerechneAnteile(std::string& b, std::string& g, std::string& summe, std::string& anteilB,
                     std::string& anteilG, int& nMangelB, int& nMangelG)
{
    nMangelB = PruefeMasse(b, 1);
    nMangelG = PruefeMasse(g, 1);
    summe.clear();
    anteilB.clear();
    anteilG.clear();
    if (b.empty() || g.empty() || nMangelB || nMangelG)
        return;
    const double xb = ZahlAtof(b), xg = ZahlAtof(g);
    SetZahlText(summe, xb + xg, 1);
    // The sum is read back from its rounded text, so the shares refer to the figure shown and not
    // to the unrounded total.
    const double s = AtofLokal(summe);
    if (s > 0.01) {
        SetZahlText(anteilB, xb * 100.0 / s, 1);
        // Taken as the rest to 100 from the already rounded first share, so that the pair adds up:
        // masses 100 and 200 give 33.3 and 66.7.
        SetZahlText(anteilG, 100.0 - AtofLokal(anteilB), 1);
    }
}

// Status and picture of a share: 139 met, 140 not met, 0 none.
void Bewerte(std::string& anforderung, const std::string& anteil, std::string& status, int& nBild)
{
    int nUrteil = 0;
    status = AnteilStatus(anforderung, anteil, nUrteil);
    nBild = nUrteil == 1 ? 139 : nUrteil == 2 ? 140 : 0;
}
} // namespace

std::string KornformLabel() { return TranslateMsg(5204, "Kornform:"); }

// --- simple dialog ---

void CKornformEinfachModell::Lade(const std::string& materialText, const std::string& daten)
{
    const std::string eintrag = GetNebenpruefungAusText(materialText, "VA_KORNF");
    m_strAnforderung = Teil(eintrag, 1);
    if (m_strAnforderung.empty())
        m_strAnforderung = "--";
    m_strSchlecht = Teil(daten, 3);
    m_strGut = Teil(daten, 4);
}

void CKornformEinfachModell::Berechne()
{
    BerechneAnteile(m_strSchlecht, m_strGut, m_strSumme, m_strAnteilSchlecht, m_strAnteilGut, m_nMangelSchlecht,
                    m_nMangelGut);
}

std::string CKornformEinfachModell::Flag() const
{
    // "--" or a limit that is no number ("#"): no requirement
    const int nUrteil = GrenzUrteil(m_strAnforderung, m_strAnteilSchlecht);
    return nUrteil == 1 ? "1" : nUrteil == 2 ? "0" : "-1";
}

std::string CKornformEinfachModell::Status() const
{
    const std::string f = Flag();
    if (f == "0")
        return "9";
    if (f == "1")
        return "8";
    // Without a verdict the status still tells a computed share ("1") from no share at all ("0").
    return m_strAnteilSchlecht.empty() ? "0" : "1";
}

std::string CKornformEinfachModell::AnforderungAnzeige() const
{
    return GrenzAnzeigeText(m_strAnforderung, 1, "<=");
}

std::string CKornformEinfachModell::Daten() const
{
    // The empty item 1 puts the masses at items 3 and 4, where Lade looks for them; the static
    // methods rely on limit 2, share 5 and flag 6.
    return "1||" + m_strAnforderung + "|" + m_strSchlecht + "|" + m_strGut + "|" + m_strAnteilSchlecht + "|" +
           Flag();
}

std::string CKornformEinfachModell::Zusammenfassung(const std::string& daten, const std::string& status)
{
    if (status != "1" && status != "8" && status != "9")
        return {};
    const std::string grenze = Teil(daten, 2);
    // The last item of the line is not the flag itself: flag "1" (met) becomes "2" and flag "0"
    // (not met) becomes "1", while "-1" leaves it empty.
    const std::string flag = Teil(daten, 6);
    // the limit as the dialog shows it ("--" means no requirement)
    return KornformLabel() + "@@" + Teil(daten, 5) + "@" + GrenzAnzeigeText(grenze, 1, "<=") + "@" +
           (flag == "1" ? "2" : (flag == "0" ? "1" : ""));
}

std::string CKornformEinfachModell::Ergebnis(const std::string& daten, const std::string& status)
{
    return MitMangelMarke(Teil(daten, 5), status);
}

// --- built-in crushed mixtures ---

void CKornformBKModell::Lade(const std::string& anforderungszeile, const std::string& daten)
{
    CAnforderungen anf;
    anf.SetDefinition(anforderungszeile, "");
    m_strAnforderung.clear();
    m_strAnforderungAnzeige = "--";
    std::string grenze;
    if (anf.GetZusatzEigenschaft(20, grenze)) {
        // the limit goes into items of the field: a separator from a damaged line must not
        // shift the items after it
        for (char& c : grenze)
            if (c == '|' || c == '~' || c == '$')
                c = '#';
        m_strAnforderung = grenze;
        m_strAnforderungAnzeige = AnforderungAnzeigeText(grenze, 1);
    }
    m_strSchlecht = Teil(daten, 11);
    m_strGut = Teil(daten, 12);
}

void CKornformBKModell::Berechne()
{
    BerechneAnteile(m_strSchlecht, m_strGut, m_strSumme, m_strAnteilSchlecht, m_strAnteilGut, m_nMangelSchlecht,
                    m_nMangelGut);
    Bewerte(m_strAnforderung, m_strAnteilSchlecht, m_strStatus, m_nBild);
}

std::string CKornformBKModell::Daten() const
{
    // The bars after the display text leave items 4 to 10 empty, so the masses land at 11 and 12,
    // where Lade reads them. One bar more or less would shift both.
    return "0|" + m_strAnteilSchlecht + "|" + m_strAnforderung + "|" + m_strAnforderungAnzeige + "|" + "|||||||" +
           m_strSchlecht + "|" + m_strGut;
}

std::string CKornformBKModell::Zusammenfassung(const std::string& daten, const std::string& status)
{
    if (status != "8" && status != "9")
        return {};
    return KornformLabel() + "@@" + Teil(daten, 1) + "@" + Teil(daten, 3) + "@" + (status == "8" ? "2" : "1");
}

// --- railway ballast ---

void CKornformGSModell::Lade(const std::string& anforderung, const std::string& daten)
{
    m_strAnforderung = anforderung;
    m_strAnforderungAnzeige = AnforderungAnzeigeText(anforderung, 1);
    m_strGesamt1 = Teil(daten, 11);
    m_strGesamt2 = Teil(daten, 12);
    m_strZweit1 = Teil(daten, 13);
    m_strZweit2 = Teil(daten, 14);
}

void CKornformGSModell::Berechne()
{
    // the masses as kept in the field, so that opening and confirming again gives the same sums
    m_nMangelGesamt1 = PruefeMasse(m_strGesamt1, 1);
    m_nMangelGesamt2 = PruefeMasse(m_strGesamt2, 1);
    m_nMangelZweit1 = PruefeMasse(m_strZweit1, 1);
    m_nMangelZweit2 = PruefeMasse(m_strZweit2, 1);
    m_strSummeGesamt.clear();
    m_strSummeZweit.clear();
    m_strAnteil.clear();
    if (m_nMangelGesamt1 || m_nMangelGesamt2 || m_nMangelZweit1 || m_nMangelZweit2) {
        m_strStatus = "0";
        m_nBild = 0;
        return;
    }
    const double g1 = ZahlAtof(m_strGesamt1), g2 = ZahlAtof(m_strGesamt2);
    const double z1 = ZahlAtof(m_strZweit1), z2 = ZahlAtof(m_strZweit2);
    // Each sum needs both classes: an empty mass is not counted as zero, but the other sum can
    // still be shown.
    if (!m_strGesamt1.empty() && !m_strGesamt2.empty())
        SetZahlText(m_strSummeGesamt, g1 + g2, 1);
    if (!m_strZweit1.empty() && !m_strZweit2.empty())
        SetZahlText(m_strSummeZweit, z1 + z2, 1);
    // Formed from the rounded sums: totals 2000 and 3000 with second masses 100 and 150 give 250 *
    // 100 / 5000 = 5. A total of 0 leaves the share empty and avoids the division.
    if (!m_strSummeGesamt.empty() && !m_strSummeZweit.empty() && AtofLokal(m_strSummeGesamt) > 0.0)
        SetZahlText(m_strAnteil, AtofLokal(m_strSummeZweit) * 100.0 / AtofLokal(m_strSummeGesamt), 1);
    // the second masses are parts of their class's total (all kept to 0.1 g)
    if (!m_strZweit1.empty() && !m_strGesamt1.empty() && TeileUeberGanzem({m_strZweit1}, 1, z1, g1, 1))
        m_nMangelZweit1 = MANGEL_TEIL_UEBER_GANZEM;
    if (!m_strZweit2.empty() && !m_strGesamt2.empty() && TeileUeberGanzem({m_strZweit2}, 1, z2, g2, 1))
        m_nMangelZweit2 = MANGEL_TEIL_UEBER_GANZEM;
    // The part check follows the share, so a second mass of 60 beside a total of 50 leaves the
    // share on show, but Bewerte is skipped and no picture appears.
    if (m_nMangelZweit1 || m_nMangelZweit2) {
        m_strStatus = m_strAnteil.empty() ? "0" : "1";
        m_nBild = 0;
        return;
    }
    Bewerte(m_strAnforderung, m_strAnteil, m_strStatus, m_nBild);
}

std::string CKornformGSModell::Daten() const
{
    // The digit runs the other way from the summary lines of the other two models: here "1" is met
    // and "2" is not met. It is item 4; the masses take items 11 to 14 in the order Lade expects,
    // and the sums follow at 16 and 17.
    const char* ziffer = m_strStatus == "8" ? "1" : (m_strStatus == "9" ? "2" : "0");
    return "2|" + m_strAnteil + "|" + m_strAnforderung + "|" + m_strAnforderungAnzeige + "|" + ziffer + "|||||||" +
           m_strGesamt1 + "|" + m_strGesamt2 + "|" + m_strZweit1 + "|" + m_strZweit2 + "||" + m_strSummeGesamt + "|" +
           m_strSummeZweit + "|";
}
