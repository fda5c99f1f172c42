#include "testentry/wbs/WBS1Modell.h"

#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <cctype>
#include <cmath>

const char* const CWBS1Modell::s_aszGrading[5] = {"CP 45/125", "CP 63/180", "CP 90/250", "CP 45/180", "CP 90/180"};
const char* const CWBS1Modell::s_aszSieb[9] = {"360", "250", "180", "125", "90", "63", "45", "31.5", "22.4"};
const int CWBS1Modell::s_anAnzeige[CWBS1Modell::ANZAHL] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

namespace
{

std::string Ja() { return TranslateMsg(6000, "ja"); }
std::string Nein() { return TranslateMsg(6001, "nein"); }

// Already as the grid shows it ("31.0", "-2.5")? Then normalising would change nothing.
// Leading zeros ("-05.0") and more digits than a double holds exactly go the long way.
bool IstEinDezimal(const std::string& s)
{
    const size_t n = s.size();
    if (n < 3 || s[n - 2] != '.' || !std::isdigit(static_cast<unsigned char>(s[n - 1])))
        return false;
    const size_t start = s[0] == '-' ? 1 : 0;
    const size_t ganz = n - 2 - start; // digits before the point
    if (ganz < 1 || ganz > 14 || (s[start] == '0' && ganz > 1) || s == "-0.0")
        return false;
    for (size_t i = start; i < n - 2; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

void NormiereEinDezimal(std::string& s)
{
    if (!IstEinDezimal(s))
        NormiereZahlText(s, 1);
}

// "%.1f" without trailing zeros and point: "22.4", "45", "180".
std::string SiebText(double d)
{
    std::string s = ZahlFormat(d, 1);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s;
}

} // namespace

std::string CWBS1Modell::Label(int index) const
{
    if (index == 10)
        return m_strUeberLabel;
    if (index == 9)
        return m_strPfanneLabel;
    return s_aszSieb[index];
}

void CWBS1Modell::Lies(const std::string& daten)
{
    m_strWBSDaten = daten;
    const std::string massen = StrGetFeld(daten, '|', 1);
    for (int i = 0; i < ANZAHL; ++i)
        m_astrMasse[i] = StrGetFeld(massen, '@', i);
    const std::string name = StrGetFeld(daten, '|', 2);
    m_strKlasse = s_aszGrading[0];
    for (const char* psz : s_aszGrading)
        if (name == psz)
            m_strKlasse = psz;
    Berechne();
}

void CWBS1Modell::Berechne()
{
    m_klasse.SetKlasse(m_strKlasse);
    m_strGesamtmasse.clear();
    double gesamt = 0.0;
    m_bMangel = m_bEingabeMangel;
    for (int i = 0; i < ANZAHL; ++i) {
        m_astrRueckstand[i].clear();
        m_astrRueckstandSumme[i].clear();
        m_astrDurchgang[i].clear();
        // a stored mass that is no number stays as it is, marked, and a negative one is no mass:
        // no shares and no verdict until they are corrected
        m_anMangel[i] = MassenMangel(m_astrMasse[i]);
        m_bMangel = m_bMangel || m_anMangel[i] != MANGEL_KEINE;
        // the total of the masses as shown, so the shares computed from them add up
        if (m_anMangel[i] != MANGEL_KEINE_ZAHL)
            NormiereZahlText(m_astrMasse[i], 1);
        if (m_anMangel[i] == MANGEL_KEINE)
            gesamt += ZahlAtof(m_astrMasse[i]);
        m_astrAnforderung[i] = m_klasse.GetDurchgangsbereichFuerSieb(i < 9 ? ZahlAtof(s_aszSieb[i]) : 0.0);
    }
    // a total beyond any number (masses near the largest double) has no shares either
    if (!m_bMangel && gesamt > 1.0 && std::isfinite(gesamt)) {
        m_strGesamtmasse = FormatZahlText(gesamt, 1);
        double summe = 0.0, maximum = -1.0;
        int nMax = 0;
        for (int index : s_anAnzeige) {
            if (m_astrMasse[index].empty())
                continue;
            const double ri = ZahlAtof(m_astrMasse[index]) * 100.0 / gesamt;
            if (ri > maximum) {
                maximum = ri;
                nMax = index;
            }
            m_astrRueckstand[index] = FormatZahlText(ri, 1);
            summe += ri;
            m_astrRueckstandSumme[index] = FormatZahlText(summe, 1);
            m_astrDurchgang[index] = FormatZahlText(std::fabs(100.0 - summe), 0);
        }
        // The shown shares must add up to 100.0: the largest one takes the rounding difference.
        const auto zehntel = [this](int i) { return std::trunc(10.0 * (ZahlAtof(m_astrRueckstand[i]) + 0.00001)); };
        double s = 0.0;
        for (int i = 0; i < ANZAHL; ++i)
            s += zehntel(i);
        m_astrRueckstand[nMax] = FormatZahlText((1000.0 + zehntel(nMax) - s) / 10.0, 1);
    }
    for (auto& zeile : m_astrKat)
        for (auto& zelle : zeile)
            zelle.clear();
    m_nKatZeilen = 0;
    for (int i = 0; i < 5 && m_klasse.GetSieb(i) > 0.0; ++i) {
        m_nKatZeilen = i + 1;
        std::string* zeile = m_astrKat[i];
        zeile[0] = SiebText(m_klasse.GetSieb(i));
        for (int j = 0; j < 9; ++j)
            if (zeile[0] == s_aszSieb[j])
                zeile[2] = m_astrDurchgang[j];
        zeile[3] = m_klasse.GetDurchgangsbereich(i);
        if (!zeile[2].empty())
            zeile[4] = WBSImBereich(ZahlAtof(zeile[2]), zeile[3], false) ? Ja() : Nein();
    }
    m_strPfanneLabel.clear();
    for (int i = 8; i >= 1; --i)
        if (!m_astrMasse[i].empty()) {
            m_strPfanneLabel = std::string("< ") + s_aszSieb[i];
            break;
        }
    m_strUeberLabel.clear();
    for (int i = 0; i < 9; ++i) {
        m_abMasseAktiv[i] = ZahlAtof(s_aszSieb[i]) <= m_klasse.m_dGroesstkorn;
        if (m_strUeberLabel.empty() && m_abMasseAktiv[i] && !m_astrMasse[i].empty())
            m_strUeberLabel = std::string("> ") + s_aszSieb[i];
    }
}

void CWBS1Modell::Speichere()
{
    // Masses on sieves the grading does not use are dropped before the shares are computed,
    // so the stored shares belong to the stored masses.
    m_klasse.SetKlasse(m_strKlasse);
    for (int i = 0; i < 9; ++i)
        if (ZahlAtof(s_aszSieb[i]) > m_klasse.m_dGroesstkorn)
            m_astrMasse[i].clear();
    Berechne();

    std::string massen;
    for (const std::string& m : m_astrMasse)
        massen += m + "@";
    std::string& d = m_strWBSDaten;
    StrSetFeld(d, '|', 0, "1");
    StrSetFeld(d, '|', 1, massen);
    StrSetFeld(d, '|', 2, m_strKlasse);
    StrSetFeld(d, '|', 4, "");
    StrSetFeld(d, '|', 8, "");
    std::string anf, labels, m, ri, pi;
    for (int n = 0; n < ANZAHL; ++n) {
        const int i = s_anAnzeige[n];
        const std::string sep = n ? "@" : "";
        anf += m_astrAnforderung[i] + "@";
        labels += sep + Label(i);
        m += sep + m_astrMasse[i];
        ri += sep + m_astrRueckstand[i];
        pi += sep + m_astrDurchgang[i];
    }
    StrSetFeld(d, '|', 9, anf);
    StrSetFeld(d, '|', 10, labels);
    StrSetFeld(d, '|', 11, m);
    StrSetFeld(d, '|', 12, ri);
    StrSetFeld(d, '|', 13, pi);
    StrSetFeld(d, '|', 14, m_strGesamtmasse);
    bool bLuecke = false;
    const int spalten[4] = {0, 2, 3, 4};
    for (int k = 0; k < 4; ++k) {
        std::string item;
        for (int i = 0; i < m_nKatZeilen; ++i)
            item += m_astrKat[i][spalten[k]] + " ";
        StrSetFeld(d, '|', 15 + k, item);
    }
    for (int i = 0; i < m_nKatZeilen; ++i)
        bLuecke = bLuecke || m_astrKat[i][2].empty();
    if (m_strGesamtmasse.empty() || bLuecke)
        m_strStatus = "0";
    else
        m_strStatus = StrGetFeld(d, '|', 18).find(Nein()) != std::string::npos ? "9" : "8";
}

const char* const CWBSSteinformModell::s_aszKategorie[3] = {"LT A", "LT NR", "LT angegeben"};

void CWBSSteinformModell::Lies(const std::string& daten)
{
    const std::string laengen = StrGetFeld(daten, '|', 5);
    const std::string dicken = StrGetFeld(daten, '|', 6);
    for (int i = 0; i < STEINE; ++i) {
        m_astrLaenge[i] = StrGetFeld(laengen, '@', i);
        m_astrDicke[i] = StrGetFeld(dicken, '@', i);
    }
    const std::string anf = StrGetFeld(daten, '|', 3);
    m_strAnforderung = GetNormierteZahl(StrGetFeld(anf, '@', 0), 0);
    const int k = ZahlAtoi(StrGetFeld(anf, '@', 1));
    m_nKategorie = k >= 0 && k < 3 ? k : -1;
    BerechneSteinform();
}

bool CWBSSteinformModell::BerechneZeile(int i)
{
    // The grid shows its numbers with one decimal; a text that is no number stays as stored.
    m_anMangelLaenge[i] = WertMangel(m_astrLaenge[i]);
    m_anMangelDicke[i] = WertMangel(m_astrDicke[i]);
    if (m_anMangelLaenge[i] != MANGEL_KEINE_ZAHL)
        NormiereEinDezimal(m_astrLaenge[i]);
    if (m_anMangelDicke[i] != MANGEL_KEINE_ZAHL)
        NormiereEinDezimal(m_astrDicke[i]);
    // Unchanged since the last run (the usual case: one cell edited between two selection
    // changes): ratio and verdict stand.
    if (m_abGerechnet[i] && m_astrLaenge[i] == m_astrVorLaenge[i] && m_astrDicke[i] == m_astrVorDicke[i])
        return !m_astrVerhaeltnis[i].empty();
    m_astrVorLaenge[i] = m_astrLaenge[i];
    m_astrVorDicke[i] = m_astrDicke[i];
    m_abGerechnet[i] = true;
    const double l = ZahlAtof(m_astrLaenge[i]);
    const double d = ZahlAtof(m_astrDicke[i]);
    m_astrVerhaeltnis[i].clear();
    m_astrSchlecht[i].clear();
    if (m_anMangelLaenge[i] || m_anMangelDicke[i] || !(l > 0.0 && d > 0.0))
        return false;
    const double v = l / d;
    if (!std::isfinite(v))
        return false;
    m_astrVerhaeltnis[i] = FormatZahlText(v, 1);
    m_astrSchlecht[i] = v > 3.0 ? m_strJa : m_strNein;
    return true;
}

void CWBSSteinformModell::BerechneSteinform()
{
    m_bAnforderungAktiv = m_nKategorie != 0 && m_nKategorie != 1;
    if (m_nKategorie == 0)
        m_strAnforderung = "20";
    else if (m_nKategorie == 1)
        m_strAnforderung.clear();
    else if (NormiereZahlText(m_strAnforderung, 0) > 100.0)
        m_strAnforderung = "100";
    // translated once per run, not per stone: this runs on every grid selection change
    if (const std::string ja = Ja(), nein = Nein(); ja != m_strJa || nein != m_strNein) {
        m_strJa = ja;
        m_strNein = nein;
        for (bool& b : m_abGerechnet)
            b = false;
    }
    m_nGueltig = m_nSchlecht = 0;
    m_bMangel = m_bEingabeMangel;
    for (int i = 0; i < STEINE; ++i) {
        if (BerechneZeile(i)) {
            ++m_nGueltig;
            if (m_astrSchlecht[i] == m_strJa)
                ++m_nSchlecht;
        }
        m_bMangel = m_bMangel || m_anMangelLaenge[i] || m_anMangelDicke[i];
    }
    // the counts beside a marked length or thickness would be those of the other stones: none
    m_strGueltig = m_bMangel ? std::string() : ZahlText(m_nGueltig);
    m_strAnzahl = m_bMangel ? std::string() : ZahlText(m_nSchlecht);
    m_strSoll = GetNormierteZahl(m_strAnforderung, 0);
    m_strProzent.clear();
    m_strErfuellt.clear();
    // Without a valid stone there is no share and nothing to judge; nor while a stone's length or
    // thickness is damaged or negative.
    if (m_nGueltig == 0 || m_bMangel)
        return;
    const double anteil = m_nSchlecht * 100.0 / m_nGueltig;
    m_strProzent = FormatZahlText(anteil, 1);
    if (!m_strAnforderung.empty())
        m_strErfuellt = ZahlAtof(m_strAnforderung) >= anteil ? m_strJa : m_strNein;
}

void CWBSSteinformModell::Speichere(std::string& daten)
{
    BerechneSteinform();
    std::string l, d, v, s;
    for (int i = 0; i < STEINE; ++i) {
        l += m_astrLaenge[i] + "@";
        d += m_astrDicke[i] + "@";
        v += m_astrVerhaeltnis[i] + "@";
        s += m_astrSchlecht[i] + "@";
    }
    StrSetFeld(daten, '|', 5, l);
    StrSetFeld(daten, '|', 6, d);
    StrSetFeld(daten, '|', 19, v);
    StrSetFeld(daten, '|', 20, s);
    const std::string kat = m_nKategorie >= 0 ? s_aszKategorie[m_nKategorie] : "";
    StrSetFeld(daten, '|', 3, m_strAnforderung + "@" + ZahlText(m_nKategorie) + "@" + kat + "@");
    const std::string erfuellt = m_strErfuellt.empty() ? "@" : (m_strErfuellt == m_strJa ? "1@" : "2@");
    // while a stone's size is marked the counts are empty: none is stored
    StrSetFeld(daten, '|', 7,
               kat + "@" + m_strGueltig + "@" + m_strAnzahl + "@" + m_strProzent + "@" + m_strSoll + "@" + erfuellt);
}
