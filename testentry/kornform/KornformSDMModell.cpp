/*
 * Turns the masses of badly and well shaped grains per size fraction into a shape index per row
 * and one weighted index for the sample, and judges both against the material's limit. Lade must
 * run first: it reads the sieving, lines the fractions up with the stored masses and adds up the
 * retained total. Berechne then fills the derived texts, the sum row and the verdicts, which Daten
 * and Status write out. The static functions at the end read Daten's text back by item position,
 * so they, Lade and Daten must change together.
 */
#include "testentry/kornform/KornformSDMModell.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/AnforderungAnzeige.h"
#include "testentry/gemeinsam/WertMangel.h"

void CSiebRueckstand::Setze(const std::string& sieb, const std::string& rueckstand)
{
    m_strSieb = sieb;
    m_strRueckstand = rueckstand;
    m_dSieb = AtofLokal(sieb);
    m_dRueckstand = AtofLokal(rueckstand);
}

void CSiebRueckstaende::Lese(const std::string& siebe, const std::string& rueckstaende)
{
    m_aSiebe.clear();
    if (siebe.empty())
        return;
    const int n = std::min(StrAnzahlFelder(siebe, ';'), MAX_SIEBE);
    for (int i = 0; i < n; ++i) {
        CSiebRueckstand s;
        s.Setze(StrGetFeld(siebe, ';', i), StrGetFeld(rueckstaende, ';', i));
        m_aSiebe.push_back(s);
    }
}

// The interval is half open so that neighbouring fractions share no sieve: with sieves 8, 10 and
// 16, the fraction 8-16 adds the masses on 8 and 10, while 16 counts for the fraction starting
// there.
std::string CSiebRueckstaende::GetRueckstand(const std::string& d, const std::string& D) const
{
    const double von = AtofLokal(d), bis = AtofLokal(D);
    double summe = 0.0;
    for (const CSiebRueckstand& s : m_aSiebe)
        if (von <= s.m_dSieb && s.m_dSieb < bis)
            summe += s.m_dRueckstand;
    std::string t;
    if (summe > 0.0)
        SetZahlText(t, summe, 1);
    return t;
}

namespace
{
// The flag of a verdict: 1 met, 0 not met, -1 none ("#", no limit, no value).
int Flag(int nUrteil) { return nUrteil == 1 ? 1 : nUrteil == 2 ? 0 : -1; }
} // namespace

// Bad 20 and good 80 give the sum 100.0 and SIi 20.0; with 250 retained of a total of 1000, Vi is
// 25.0 and the product 25.0 * 20.0 / 100 = 5.0. An empty or marked mass leaves the derived cells
// empty.
void CKornformZeile::Berechne(double dGesamtRueckstand)
{
    m_nMangelSchlecht = PruefeMasse(m_strSchlecht, 1);
    m_nMangelGut = PruefeMasse(m_strGut, 1);
    m_strSIi.clear();
    m_strVi.clear();
    m_strSumme.clear();
    m_strSIiVi.clear();
    m_dSIi = m_dVi = 0.0;
    if (m_strSchlecht.empty() || m_strGut.empty() || m_nMangelSchlecht || m_nMangelGut)
        return;
    const double b = ZahlAtof(m_strSchlecht), g = ZahlAtof(m_strGut);
    SetZahlText(m_strSumme, b + g, 1);
    // The divisor is the sum as shown, read back from its text; at 0.01 or less the row keeps this
    // sum but gets no SIi.
    const double summe = AtofLokal(m_strSumme);
    if (summe <= 0.01)
        return;
    m_dSIi = b * 100.0 / summe;
    SetZahlText(m_strSIi, m_dSIi, 1);
    // Without a retained total the row still shows SIi, but its empty Vi keeps it out of the
    // weighted SI.
    if (dGesamtRueckstand > 0.0) {
        m_dVi = AtofLokal(m_strRueckstand) * 100.0 / dGesamtRueckstand;
        SetZahlText(m_strVi, m_dVi, 1);
        SetZahlText(m_strSIiVi, AtofLokal(m_strVi) * AtofLokal(m_strSIi) / 100.0, 1);
    }
}

int CKornformZeile::Bewerte(const std::string& grenze)
{
    m_nBewertung = Flag(GrenzUrteil(grenze, m_strSIi));
    return m_nBewertung;
}

std::string CKornformSDMModell::AnforderungAnzeige() const
{
    if (m_strAnforderung.empty())
        return "--";
    return GrenzAnzeigeText(m_strAnforderung, 1);
}

int CKornformSDMModell::AnzahlFraktionen() const
{
    int n = 0;
    while (n < ANZ_ZEILEN && !m_aZeilen[n].m_strFraktion.empty())
        ++n;
    return n;
}

void CKornformSDMModell::Lade(const std::string& materialText, const std::string& daten, const std::string& siebe,
                              const std::string& rueckstaende)
{
    m_siebe.Lese(siebe, rueckstaende);
    const std::string eintrag = GetNebenpruefungAusText(materialText, "VA_KORNF");
    m_strAnforderung = StrGetFeld(eintrag, '|', 1);
    const std::string fraktionen = StrGetFeld(eintrag, '|', 3);
    const std::string schlecht = StrGetFeld(daten, '|', 5);
    const std::string gut = StrGetFeld(daten, '|', 6);
    const std::string mindest = StrGetFeld(daten, '|', 9);
    m_dGesamtRueckstand = 0.0;
    bool bLuecke = false;
    for (int i = 0; i <= ANZ_ZEILEN; ++i) {
        CKornformZeile& z = m_aZeilen[i];
        std::string f = fraktionen.empty() ? std::string() : StrGetFeld(fraktionen, '_', i);
        // only the fractions up to the first gap are written back: a damaged list with an empty
        // fraction must not count masses that the next open no longer finds
        bLuecke = bLuecke || f.empty();
        if (bLuecke)
            f.clear();
        // the sum row keeps no fraction, but a 16th fraction's mass counts in the total
        const std::string rueckstand =
            f.empty() ? std::string() : m_siebe.GetRueckstand(StrGetFeld(f, '-', 0), StrGetFeld(f, '-', 1));
        // The total covers the listed fractions, not the whole sieving: 300 and 700 retained make
        // 1000, hence Vi 30.0 and 70.0.
        m_dGesamtRueckstand += AtofLokal(rueckstand);
        if (i == ANZ_ZEILEN)
            break;
        z.m_strFraktion = f;
        z.m_strRueckstand = rueckstand;
        // masses stored beyond the fractions have no row to be written back from
        z.m_strSchlecht = f.empty() ? std::string() : StrGetFeld(schlecht, '_', i);
        z.m_strGut = f.empty() ? std::string() : StrGetFeld(gut, '_', i);
        z.m_strMindestmenge = f.empty() ? std::string() : StrGetFeld(mindest, '@', i);
    }
}

// The rows come first because the sums and SI are built from them. The check for marked masses
// stays last, as it takes back verdicts already set.
void CKornformSDMModell::Berechne()
{
    double summe = 0.0, vi = 0.0, siivi = 0.0, gewichtet = 0.0, viRoh = 0.0;
    for (int i = 0; i < ANZ_ZEILEN; ++i) {
        CKornformZeile& z = m_aZeilen[i];
        z.Berechne(m_dGesamtRueckstand);
        summe += AtofLokal(z.m_strSumme);
        vi += AtofLokal(z.m_strVi);
        siivi += AtofLokal(z.m_strSIiVi);
        if (!z.m_strVi.empty()) {
            gewichtet += z.m_dSIi * z.m_dVi;
            viRoh += z.m_dVi;
        }
    }
    CKornformZeile& s = m_aZeilen[ANZ_ZEILEN];
    SetZahlText(s.m_strSumme, summe, 1);
    SetZahlText(s.m_strRueckstand, m_dGesamtRueckstand, 1);
    SetZahlText(s.m_strVi, vi, 1);
    SetZahlText(s.m_strSIiVi, siivi, 1);
    for (int i = 0; i < ANZ_ZEILEN; ++i)
        m_aZeilen[i].Bewerte(m_strAnforderung);
    // SI from the unrounded row values, so one fraction's SIi is the sample's SI
    m_strSI.clear();
    // Dividing by the Vi actually used, not by 100, makes up for fractions without masses. SIi 10
    // and 30 with Vi 25 and 75 give (250 + 2250) / 100 = 25.0; a single row with SIi 20 and Vi 25
    // gives 500 / 25 = 20.0.
    if (vi > 0.0 && viRoh > 0.0)
        SetZahlText(m_strSI, gewichtet / viRoh, 1);
    m_nBewertung = Flag(GrenzUrteil(m_strAnforderung, m_strSI));
    if (HatMangel()) { // a damaged or negative mass: nothing is judged
        for (CKornformZeile& z : m_aZeilen)
            z.m_nBewertung = -1;
        m_strSI.clear();
        m_nBewertung = -1;
    }
}

bool CKornformSDMModell::HatMangel() const
{
    for (int i = 0; i < ANZ_ZEILEN; ++i)
        if (m_aZeilen[i].m_nMangelSchlecht || m_aZeilen[i].m_nMangelGut)
            return true;
    return false;
}

// Items: 0 layout, 2 limit, 4 fractions, 5 bad and 6 good masses, 7 SIi, 8 row verdicts, 9 minimum
// quantities, 11 and 12 the sum row's masses, 13 SI, 14 its verdict; 1, 3 and 10 stay empty.
std::string CKornformSDMModell::Daten() const
{
    const int n = AnzahlFraktionen();
    std::string fr, sch, gut, sii, bew, mindest;
    auto haenge = [](std::string& liste, const std::string& t, int i) { liste += (i ? "_" : "") + t; };
    for (int i = 0; i < n; ++i) {
        const CKornformZeile& z = m_aZeilen[i];
        haenge(fr, z.m_strFraktion, i);
        haenge(sch, z.m_strSchlecht, i);
        haenge(gut, z.m_strGut, i);
        haenge(sii, z.m_strSIi, i);
        haenge(bew, std::to_string(z.m_nBewertung), i);
        mindest += z.m_strMindestmenge + "@";
    }
    // Trims empty entries at the end only; inner ones hold the row positions, so "5__7__" becomes
    // "5__7" and 7 is still entry 2.
    auto ohneStrich = [](std::string t) {
        while (!t.empty() && t.back() == '_')
            t.pop_back();
        return t;
    };
    const CKornformZeile& s = m_aZeilen[ANZ_ZEILEN];
    return "2||" + m_strAnforderung + "||" + ohneStrich(fr) + "|" + ohneStrich(sch) + "|" + ohneStrich(gut) + "|" +
           ohneStrich(sii) + "|" + ohneStrich(bew) + "|" + mindest + "||" + s.m_strSchlecht + "|" + s.m_strGut + "|" +
           m_strSI + "|" + std::to_string(m_nBewertung);
}

std::string CKornformSDMModell::Status() const
{
    if (m_nBewertung == 0)
        return "9";
    if (m_nBewertung == 1)
        return "8";
    // Asked before the search for an SIi, because undamaged rows keep theirs while another row is
    // marked.
    if (HatMangel())
        return "0";
    for (int i = 0; i < ANZ_ZEILEN; ++i)
        if (!m_aZeilen[i].m_strSIi.empty())
            return "1";
    return "0";
}

// Gives an empty text for a row without a verdict. The stored flag is recoded for the output: 1
// (met) becomes "2", 0 (not met) becomes "1".
std::string CKornformSDMModell::FraktionsZeile(const std::string& daten, int i)
{
    const std::string flag = StrGetFeld(StrGetFeld(daten, '|', 8), '_', i);
    if (flag != "1" && flag != "0")
        return {};
    return TranslateMsg(5205, "Kornform für [mm]") + ":@" + StrGetFeld(StrGetFeld(daten, '|', 4), '_', i) + "@" +
           StrGetFeld(StrGetFeld(daten, '|', 7), '_', i) + "@" + StrGetFeld(daten, '|', 2) + "@" +
           (flag == "1" ? "2" : "1");
}

// The double "@" leaves the fraction column empty, so SI, limit and verdict line up with those of
// FraktionsZeile.
std::string CKornformSDMModell::KennzahlZeile(const std::string& daten)
{
    const std::string flag = StrGetFeld(daten, '|', 14);
    if (flag != "1" && flag != "0")
        return {};
    return TranslateMsg(5206, "Kornformkennzahl") + ":@@" + StrGetFeld(daten, '|', 13) + "@" +
           StrGetFeld(daten, '|', 2) + "@" + (flag == "1" ? "2" : "1");
}
