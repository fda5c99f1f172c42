#include "testentry/wbs/WBS2Modell.h"

#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "testentry/gemeinsam/ErgebnisZahl.h"
#include "testentry/gemeinsam/WertMangel.h"

#include <algorithm>
#include <cmath>

const char* const CWBS2Modell::s_aszGrading[20] = {
    "LMA 5/40",     "LMA 10/60",     "LMA 40/200",    "LMA 60/300",     "LMA 15/300",
    "LMB 5/40",     "LMB 10/60",     "LMB 40/200",    "LMB 60/300",     "LMB 15/300",
    "HMA 300/1000", "HMA 1000/3000", "HMA 3000/6000", "HMA 6000/10000", "HMA 10000/15000",
    "HMB 300/1000", "HMB 1000/3000", "HMB 3000/6000", "HMB 6000/10000", "HMB 10000/15000"};

namespace
{

std::string F2(double x) { return FormatErgebnisZahl(x, 2); }

// Right-aligned ("%9s") or left-aligned ("%-9s") in a field of the given width.
std::string Rechts(const std::string& s, size_t n) { return s.size() >= n ? s : std::string(n - s.size(), ' ') + s; }
std::string Links(const std::string& s, size_t n) { return s.size() >= n ? s : s + std::string(n - s.size(), ' '); }

// "%g": six significant digits, trailing zeros dropped.
std::string ZahlG(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return "0";
    int e = static_cast<int>(std::floor(std::log10(std::fabs(x))));
    // the exponent of the number rounded to six digits: 999999.5 is "1e+06"
    if (std::fabs(ZahlAtof(ZahlFormat(x / std::pow(10.0, e), 5))) >= 10.0)
        ++e;
    if (e >= 6 || e < -4) {
        const double m = x / std::pow(10.0, e);
        std::string s = ZahlFormat(m, 5);
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
        return s + (e < 0 ? "e-" : "e+") + (std::abs(e) < 10 ? "0" : "") + ZahlText(std::abs(e));
    }
    std::string s = ZahlFormat(x, std::max(0, 5 - e));
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.back() == '.')
            s.pop_back();
    }
    return s;
}

std::string Ja() { return TranslateMsg(6000, "ja"); }
std::string Nein() { return TranslateMsg(6001, "nein"); }

} // namespace

void CWBS2Modell::Lies(const std::string& daten)
{
    m_strWBSDaten = daten;
    const std::string gk = StrGetFeld(daten, '|', 3);
    m_nGewichtsklasse = gk.empty() ? 0 : ZahlAtoi(gk);
    if (m_nGewichtsklasse < -1 || m_nGewichtsklasse > 2)
        m_nGewichtsklasse = -1;
    m_strStaub = StrGetFeld(daten, '|', 4);
    if (m_strStaub.empty())
        m_strStaub = "0.0";
    const std::string massen = StrGetFeld(daten, '|', 1);
    const std::string laengen = StrGetFeld(daten, '|', 5);
    const std::string dicken = StrGetFeld(daten, '|', 6);
    for (int i = 0; i < STEINE; ++i) {
        m_astrMasse[i] = StrGetFeld(massen, '@', i);
        m_astrLaenge[i] = StrGetFeld(laengen, '@', i);
        m_astrDicke[i] = StrGetFeld(dicken, '@', i);
    }
    const std::string name = StrGetFeld(daten, '|', 2);
    m_strKlasse.clear();
    for (const char* psz : s_aszGrading)
        if (name == psz)
            m_strKlasse = psz;
    m_nErsterStein = 0;
    NormiereStaub();
}

void CWBS2Modell::Rauf() { m_nErsterStein = std::max(0, m_nErsterStein - 20); }
void CWBS2Modell::Runter() { m_nErsterStein = std::min(200, m_nErsterStein + 20); }

void CWBS2Modell::NormiereStein(int i)
{
    // a stored mass that is no number stays as it is, marked, until it is corrected
    if (MassenMangel(m_astrMasse[i]) != MANGEL_KEINE_ZAHL)
        NormiereZahlText(m_astrMasse[i], 2);
    for (std::string* p : {&m_astrLaenge[i], &m_astrDicke[i]})
        if (WertMangel(*p) != MANGEL_KEINE_ZAHL)
            NormiereZahlText(*p, 1);
}

void CWBS2Modell::NormiereStaub()
{
    if (MassenMangel(m_strStaub) != MANGEL_KEINE_ZAHL)
        NormiereZahlText(m_strStaub, 2);
    Berechne();
}

void CWBS2Modell::Berechne()
{
    m_adMasse.clear();
    m_anBereich.clear();
    m_klasse.SetKlasse(m_strKlasse);
    const bool bKlasse = !m_strKlasse.empty();
    for (int j = 0; j < 5; ++j)
        m_adBereich[j] = m_adBereichStaub[j] = m_adSumme[j] = m_adSummeProzent[j] = 0.0;
    for (bool& b : m_abErfuellt)
        b = false;
    m_dGesamt = m_dSchlechtMasse = m_dGueltigMasse = 0.0;
    m_nSchlecht = m_nGueltig = 0;
    m_dSchlechtProzentMasse = m_dSchlechtProzentAnzahl = 0.0;
    m_bFormMasseErfuellt = m_bFormAnzahlErfuellt = false;
    for (auto& zeile : m_astrKat)
        for (auto& zelle : zeile)
            zelle.clear();

    m_nMangelStaub = MassenMangel(m_strStaub);
    m_bMangel = m_bEingabeMangel || m_nMangelStaub != MANGEL_KEINE;
    for (int i = 0; i < STEINE; ++i) {
        m_anMangel[i] = MassenMangel(m_astrMasse[i]);
        m_anMangelLaenge[i] = WertMangel(m_astrLaenge[i]);
        m_anMangelDicke[i] = WertMangel(m_astrDicke[i]);
        m_bMangel = m_bMangel || m_anMangel[i] || m_anMangelLaenge[i] || m_anMangelDicke[i];
    }
    for (int i = 0; i < STEINE; ++i) {
        // the mass as kept in the field, nothing added: an empty stone weighs 0 like a stone of
        // "0.00", and both stay out of the listing (above 0.001 kg only) and the shape shares
        // (a stone needs its texts there); a damaged mass counts 0 and judges nothing
        const double t = m_anMangel[i] ? 0.0 : ZahlAtof(m_astrMasse[i]);
        m_dGesamt += t;
        m_adMasse.push_back(t);
        const int band = m_klasse.GetMassenbereich(t);
        m_adBereich[band] += t;
        m_anBereich.push_back(band);
    }
    const double staub = m_nMangelStaub ? 0.0 : ZahlAtof(m_strStaub);
    for (int j = 0; j < 5; ++j)
        m_adBereichStaub[j] = m_adBereich[j];
    m_adBereichStaub[0] += staub;
    m_dGesamt += staub;
    double summe = 0.0;
    for (int j = 0; j < 5; ++j) {
        summe += m_adBereichStaub[j];
        m_adSumme[j] = summe;
    }
    if (m_dGesamt > 0.001) {
        for (int j = 0; j < 5; ++j)
            m_adSummeProzent[j] = 100.0 / m_dGesamt * m_adSumme[j];
        for (int j = 0; j < 4; ++j)
            m_abErfuellt[j] = WBSImBereich(m_adSummeProzent[j], m_klasse.GetDurchgangsbereich(j), true);
    }

    for (int i = 0; i < STEINE; ++i) {
        m_astrSchlecht[i].clear();
        // a stone whose mass, length or thickness is damaged or negative has no shape class: it
        // is neither listed as badly shaped ("0.00") nor counted among the valid stones
        if (m_anMangel[i] || m_anMangelLaenge[i] || m_anMangelDicke[i] || m_astrMasse[i].empty() ||
            m_astrLaenge[i].empty() || m_astrDicke[i].empty())
            continue;
        const double d = ZahlAtof(m_astrDicke[i]);
        if (!(d > 0.0))
            continue;
        ++m_nGueltig;
        m_dGueltigMasse += m_adMasse[i];
        if (ZahlAtof(m_astrLaenge[i]) / d > 3.0) {
            m_astrSchlecht[i] = F2(m_adMasse[i]);
            ++m_nSchlecht;
            m_dSchlechtMasse += m_adMasse[i];
        }
    }
    m_dSchlechtProzentAnzahl = m_nSchlecht > 0 ? m_nSchlecht * 100.0 / m_nGueltig : 0.0;
    // a valid mass of 0 or below (negative stone masses) gives no share instead of an infinite one
    m_dSchlechtProzentMasse =
        m_dSchlechtMasse != 0.0 && m_dGueltigMasse > 0.0 ? m_dSchlechtMasse * 100.0 / m_dGueltigMasse : 0.0;
    if (!std::isfinite(m_dSchlechtProzentMasse))
        m_dSchlechtProzentMasse = 0.0;
    // The shape limits are judged on the shares as shown and stored (two decimals): "20.00" is
    // at most 20 even when summing decimal masses leaves 20.000000000000004.
    const double formMasse = ZahlAtof(F2(m_dSchlechtProzentMasse));
    const double formAnzahl = ZahlAtof(F2(m_dSchlechtProzentAnzahl));

    if (m_nGewichtsklasse == 0) {
        m_bFormMasseErfuellt = m_bFormAnzahlErfuellt = true;
    } else if (m_nGewichtsklasse == 1) {
        m_bFormMasseErfuellt = formMasse <= 20.0;
        m_astrKat[4][3] = "<= 20";
        m_astrKat[4][4] = m_bFormMasseErfuellt ? Ja() : Nein();
    } else if (m_nGewichtsklasse == 2) {
        m_bFormAnzahlErfuellt = formAnzahl <= 5.0;
        m_astrKat[5][3] = "<= 5";
        m_astrKat[5][4] = m_bFormAnzahlErfuellt ? Ja() : Nein();
    }
    m_astrKat[4][0] = "Schlecht geformt in kg";
    m_astrKat[4][1] = F2(m_dSchlechtMasse) + " kg";
    m_astrKat[4][2] = F2(m_dSchlechtProzentMasse);
    m_astrKat[5][0] = "Schlecht geformt Anzahl";
    m_astrKat[5][1] = ZahlText(m_nSchlecht);
    m_astrKat[5][2] = F2(m_dSchlechtProzentAnzahl);
    for (int j = 0; j < 4; ++j) {
        m_astrKat[j][0] = "0 - " + ZahlG(m_klasse.GetGrenzmasse(j));
        // Masses are entered with two decimals: the sum shown at that precision, so the
        // binary remainder of adding decimals never shows.
        m_astrKat[j][1] = ZahlG(ZahlAtof(F2(m_adSumme[j]))) + " kg";
        m_astrKat[j][2] = FormatErgebnisZahl(m_adSummeProzent[j], 1);
        // Without a grading there are no ranges (whatever an earlier grading left in the
        // table) and nothing to judge against.
        if (bKlasse) {
            m_astrKat[j][3] = m_klasse.GetDurchgangsbereich(j);
            m_astrKat[j][4] = m_abErfuellt[j] ? Ja() : Nein();
        }
    }

    if (m_bMangel) {
        // a damaged or negative value: no sum, count, share or verdict from the other stones,
        // as none is stored; the limits and ranges stay
        for (int j = 0; j < 5; ++j)
            m_adSummeProzent[j] = 0.0;
        for (bool& b : m_abErfuellt)
            b = false;
        m_bFormMasseErfuellt = m_bFormAnzahlErfuellt = false;
        for (auto& zeile : m_astrKat)
            zeile[1].clear(), zeile[2].clear(), zeile[4].clear();
    }

    const double* m = m_klasse.m_adGrenzmasse;
    std::string& e = m_strErgebnis;
    const std::string strich = "    ---------+---------+---------+---------+---------+---------+\r\n";
    e = "    " + Links(F2(0.0), 9) + "|" + Links(F2(m[0]), 9) + "|" + Links(F2(m[1]), 9) + "|" + Links(F2(m[2]), 9) +
        "|       >=| Schlecht|\r\n";
    e += "    ";
    for (double g : {m[0], m[1], m[2], m[3], m[3]})
        e += Rechts(F2(g), 9) + "|";
    e += "  geformt|\r\n";
    e += "         [kg]|     [kg]|     [kg]|     [kg]|     [kg]|     [kg]|\r\n";
    e += strich;
    for (int i = 0; i < STEINE; ++i) {
        std::string zelle[6];
        if (m_adMasse[i] > 0.001)
            zelle[m_anBereich[i]] = F2(m_adMasse[i]);
        zelle[5] = m_astrSchlecht[i];
        e += Rechts(ZahlText(i + 1), 3) + ":";
        for (const std::string& z : zelle)
            e += Rechts(z, 9) + "|";
        e += "\r\n";
    }
    e += strich;
    // the sums, the total and the shape shares stay empty beside a marked value: they would be
    // those of the other stones (each stone's own line above stands)
    const auto wert = [this](const std::string& s) { return m_bMangel ? std::string() : s; };
    e += "    ";
    for (double b : m_adBereich)
        e += Rechts(wert(F2(b)), 9) + "|";
    e += Rechts(wert(F2(m_dSchlechtMasse)), 9) + "|\r\n";
    e += "Staub:" + Rechts(m_nMangelStaub ? std::string() : F2(staub), 7) + "\r\n";
    e += "    ";
    for (double b : m_adBereichStaub)
        e += Rechts(wert(F2(b)), 9) + "|";
    e += "         |\r\n\r\n";
    e += "    Masse Gesamtprobe      [kg]: " + Rechts(wert(F2(m_dGesamt)), 9) + "\r\n";
    e += "    Schlecht geformt in kg  [%]: " + Rechts(wert(F2(m_dSchlechtProzentMasse)), 9) +
         wert(" (" + F2(m_dSchlechtMasse) + " / " + F2(m_dGueltigMasse) + " kg)") + "\r\n";
    e += "    Schlecht geformt Anzahl [%]: " + Rechts(wert(F2(m_dSchlechtProzentAnzahl)), 9) +
         wert(" (" + ZahlText(m_nSchlecht) + " / " + ZahlText(m_nGueltig) + ")") + "\r\n";
}

void CWBS2Modell::Speichere()
{
    Berechne();
    const bool bKlasse = !m_strKlasse.empty();
    std::string item[19];
    item[0] = "2";
    for (int i = 0; i < STEINE; ++i) {
        item[1] += m_astrMasse[i] + "@";
        item[5] += m_astrLaenge[i] + "@";
        item[6] += m_astrDicke[i] + "@";
        item[7] += m_astrSchlecht[i] + "@";
        item[10] += m_adMasse[i] > 0.001 ? F2(m_adMasse[i]) + "_" + ZahlText(m_anBereich[i]) + " " : "_ ";
    }
    item[2] = m_strKlasse;
    item[3] = ZahlText(m_nGewichtsklasse);
    item[4] = m_strStaub;
    // While a stone or the dust is marked, the sums, the total and the shares would be those of
    // the other stones: none of them is stored. Each entry stays empty in its place, as a record
    // not yet evaluated holds nothing there, so every reader finds the others where they were.
    const auto wert = [this](const std::string& s) { return m_bMangel ? std::string() : s; };
    for (int j = 0; j < 5; ++j) {
        item[11] += (j ? " " : "") + wert(F2(m_adBereich[j]));
        item[12] += (j ? " " : "") + wert(F2(m_adBereichStaub[j]));
    }
    item[13] = wert(F2(m_dGesamt));
    for (int j = 0; j < 4; ++j) {
        item[14] += F2(m_klasse.GetGrenzmasse(j)) + " ";
        item[15] += wert(F2(m_adSumme[j])) + " ";
        item[16] += wert(FormatErgebnisZahl(m_adSummeProzent[j], 1)) + " ";
        // "." marks an entry without a requirement, and a verdict withheld.
        item[17] += bKlasse ? m_klasse.GetDurchgangsbereich(j) + " " : ". ";
        item[18] += bKlasse && !m_bMangel ? (m_abErfuellt[j] ? "ja " : "nein ") : ". ";
    }
    item[14] += "Schlecht_geformt_in_kg Schlecht_geformt_Anzahl ";
    item[15] += wert(F2(m_dSchlechtMasse) + "_kg") + " " + wert(ZahlText(m_nSchlecht)) + " ";
    item[16] += wert(F2(m_dSchlechtProzentMasse)) + " " + wert(F2(m_dSchlechtProzentAnzahl)) + " ";
    if (m_bMangel || m_nGewichtsklasse == 0) {
        item[17] += ". . ";
        item[18] += ". . ";
    } else if (m_nGewichtsklasse == 1) {
        item[17] += "<=20 . ";
        item[18] += std::string(m_bFormMasseErfuellt ? "ja " : "nein ") + ". ";
    } else if (m_nGewichtsklasse == 2) {
        item[17] += ". <=5 ";
        item[18] += std::string(". ") + (m_bFormAnzahlErfuellt ? "ja " : "nein ");
    }
    // Items after 18 belong to other tests of the record and stay.
    std::string rest;
    size_t p = std::string::npos;
    for (int n = 0; n < 19; ++n) {
        p = m_strWBSDaten.find('|', p == std::string::npos ? 0 : p + 1);
        if (p == std::string::npos)
            break;
    }
    if (p != std::string::npos)
        rest = m_strWBSDaten.substr(p + 1);
    std::string d;
    for (const std::string& s : item)
        d += s + "|";
    m_strWBSDaten = d + rest;
    if (m_dGesamt < 0.001 || m_bMangel)
        m_strStatus = "0";
    else if (!bKlasse)
        m_strStatus = "1";
    else
        m_strStatus = std::all_of(std::begin(m_abErfuellt), std::end(m_abErfuellt), [](bool b) { return b; }) ? "8"
                                                                                                            : "9";
}
