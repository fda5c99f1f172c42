#include "shell/StatistikWerte.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_set>

namespace
{
// The ';'-items of a list up to its first empty item.
void ZerlegeBisLeer(std::string_view text, char sep, std::vector<std::string_view>& teile)
{
    teile.clear();
    size_t pos = 0;
    for (;;) {
        const size_t p = text.find(sep, pos);
        const std::string_view teil = text.substr(pos, p == std::string_view::npos ? std::string_view::npos : p - pos);
        if (teil.empty())
            return;
        teile.push_back(teil);
        if (p == std::string_view::npos)
            return;
        pos = p + 1;
    }
}

// All items of a list, empty ones included (as StrGetFeld counts them).
void ZerlegeAlle(std::string_view text, char sep, std::vector<std::string_view>& teile)
{
    teile.clear();
    size_t pos = 0;
    for (;;) {
        const size_t p = text.find(sep, pos);
        if (p == std::string_view::npos) {
            teile.push_back(text.substr(pos));
            return;
        }
        teile.push_back(text.substr(pos, p - pos));
        pos = p + 1;
    }
}

void EntferneMarken(std::string& wert)
{
    if (wert.find("_*") != std::string::npos)
        StrReplace(wert, "_*", "");
}

// The statistics program reads the sieving kind, so it is written in German whatever the
// language of the interface.
const char* Siebungsart(int nModus)
{
    return nModus == 1 ? "Nass" : (nModus == 2 ? "Trocken" : "");
}

// "0" when a test type other than particle shape was judged not conforming, else "1".
char Konformitaet(std::string_view statusliste)
{
    size_t pos = 0;
    for (;;) {
        const size_t auf = statusliste.find('[', pos);
        if (auf == std::string::npos)
            return '1';
        const size_t zu = statusliste.find(']', auf + 1);
        if (zu == std::string::npos)
            return '1';
        const std::string_view element = statusliste.substr(auf + 1, zu - auf - 1);
        if (element.substr(0, 8) != "VA_KORNF" && element.find(":9") != std::string_view::npos)
            return '0';
        pos = zu + 1;
    }
}

// The text after the key up to the next '|', empty when the key is missing.
std::string_view WertNachSchluessel(std::string_view text, std::string_view key)
{
    const size_t p = text.find(key);
    if (p == std::string_view::npos)
        return {};
    const size_t s = p + key.size();
    const size_t e = text.find('|', s);
    return text.substr(s, e == std::string_view::npos ? std::string_view::npos : e - s);
}

struct SNebenpruefung {
    std::string_view key;
    int nFeld, nTeil;
    bool bZweiWerte = false; // its '@'-parts 0 and 1 are two columns
};
constexpr SNebenpruefung kGleisschotter[] = {
    {VA_GS_KORNFORM, 12, 1},   {VA_GS_PLATTIGKEIT, 23, 1}, {VA_GS_WASSER, 17, 4}, {VA_GS_KRISTALL, 13, 16},
    {VA_GS_LAENGER100, 16, 0}, {VA_GS_REINHEIT, 14, 2},    {VA_GS_UMWELT, 22, 3}};
constexpr SNebenpruefung kAllgemein[] = {{VA_KORNF, 10, 10},       {VA_PLATT, 23, 6},   {VA_FLIESSK, 13, 5},
                                         {VA_BRUCH, 10, 13, true}, {VA_WASSERG, 17, 0}, {VA_ORGAN, 19, 1},
                                         {VA_RCZUS, 15, 1},        {VA_100MM, 16, 0},   {VA_PETRO, 21, 1},
                                         {VA_ALKALI, 24, 1},       {VA_ROHDI, 26, 21},  {VA_WBS, 26, 14}};

// A status list with the places where "VA_" stands in it. Every test-type key begins so, so
// the first place of a key in the list is one of these: a row looks up a dozen keys without
// searching the list a dozen times.
class CStatusliste
{
public:
    explicit CStatusliste(std::string_view liste) : m_text(liste)
    {
        for (size_t p = liste.find("VA_"); p != std::string_view::npos; p = liste.find("VA_", p + 1)) {
            if (m_nAnzahl == m_aPos.size()) {
                m_bVoll = true;
                break;
            }
            m_aPos[m_nAnzahl++] = p;
        }
    }
    // As find(key) on the list.
    size_t Finde(std::string_view key) const
    {
        if (m_bVoll || key.substr(0, 3) != "VA_")
            return m_text.find(key);
        for (size_t i = 0; i < m_nAnzahl; ++i)
            if (m_text.compare(m_aPos[i], key.size(), key) == 0)
                return m_aPos[i];
        return std::string_view::npos;
    }
    std::string_view Text() const { return m_text; }

private:
    std::string_view m_text;
    std::array<size_t, 40> m_aPos{};
    size_t m_nAnzahl = 0;
    bool m_bVoll = false; // more places than kept: search the text itself
};

// The item with its own marks removed, and "_*" (or the given mark) when the key's status
// is 9; empty when the status list has no marker for the key.
void HaengeWertMitStatusmarkeAn(std::string& zeile, std::string_view item, const CStatusliste& liste,
                                std::string_view key, const char* marke = "_*")
{
    const std::string_view statusliste = liste.Text();
    const size_t p = liste.Finde(key);
    if (p == std::string_view::npos || p < 1)
        return;
    if (item.find("_*") == std::string_view::npos) {
        zeile += item;
    } else {
        std::string wert(item);
        EntferneMarken(wert);
        zeile += wert;
    }
    const size_t s = p + key.size() + 1;
    if (s < statusliste.size() && statusliste[s] == '9')
        zeile += marke;
}

// Group C: the side-test values, each followed by ';'. feld10 holds the items of field 10,
// which the row reads many of.
void HaengeNebenpruefungenAn(std::string& zeile, const CVersuch& v, const CStatusliste& statusliste,
                             const std::array<std::string_view, 26>& feld10)
{
    const bool bGleisschotter = v.HatEingebauteMaterialDef();
    const SNebenpruefung* pAnfang = bGleisschotter ? std::begin(kGleisschotter) : std::begin(kAllgemein);
    const SNebenpruefung* pEnde = bGleisschotter ? std::end(kGleisschotter) : std::end(kAllgemein);
    for (const SNebenpruefung* p = pAnfang; p != pEnde; ++p) {
        const std::string_view item =
            p->nFeld == 10 ? feld10[size_t(p->nTeil)] : v.GetFeldTeilSicht(p->nFeld, p->nTeil);
        if (p->bZweiWerte) {
            // two values, the '@'-parts 0 and 1, each without marks of its own; the status
            // mark belongs to both
            std::string ohne(item);
            EntferneMarken(ohne);
            for (int i = 0; i < 2; ++i) {
                std::string teil(StrFeld(ohne, '@', i));
                EntferneMarken(teil);
                HaengeWertMitStatusmarkeAn(zeile, teil, statusliste, p->key);
                zeile += ';';
            }
            continue;
        }
        // particle shape is judged by the statistics program itself: its own mark
        HaengeWertMitStatusmarkeAn(zeile, item, statusliste, p->key, p == pAnfang ? "_#" : "_*");
        zeile += ';';
    }
}

// A requirement that is a plain number ("10", "12,5"), without operator or range.
bool IstReineZahl(const std::string& text)
{
    std::string t = text;
    StrReplace(t, ",", ".");
    size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    size_t e = t.size();
    while (e > i && t[e - 1] == ' ')
        --e;
    if (i == e)
        return false;
    bool bZiffer = false, bPunkt = false;
    for (size_t k = i; k < e; ++k) {
        const char c = t[k];
        if (c >= '0' && c <= '9')
            bZiffer = true;
        else if (c == '.' && !bPunkt)
            bPunkt = true;
        else if (!(k == i && (c == '+' || c == '-')))
            return false;
    }
    return bZiffer;
}

// The particle-shape mean does not meet its requirement: judged by the requirement's
// operator or range; a plain number is an upper limit.
bool KornformNichtErfuellt(const std::string& anforderung, const std::string& mittelwert)
{
    if (IstReineZahl(anforderung))
        return !(AtofLokal(anforderung) >= ZahlAtof(mittelwert));
    return BewerteAnforderung(anforderung, mittelwert) == 2;
}
} // namespace

std::string GetSiebturmVereinigung(const std::vector<std::string>& aSiebsaetze)
{
    std::vector<std::string_view> aGlieder, teile;
    std::unordered_set<std::string_view> gesehen;
    for (const std::string& satz : aSiebsaetze) {
        ZerlegeBisLeer(satz, ';', teile);
        for (std::string_view t : teile)
            if (gesehen.insert(t).second)
                aGlieder.push_back(t);
    }
    std::vector<std::pair<double, std::string_view>> sortiert;
    sortiert.reserve(aGlieder.size());
    for (std::string_view g : aGlieder)
        sortiert.emplace_back(ZahlAtof(g), g);
    // equal numbers keep the order first seen, as the neighbour swaps of a bubble sort do
    std::stable_sort(sortiert.begin(), sortiert.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string ergebnis;
    for (const auto& [x, g] : sortiert) {
        if (!ergebnis.empty())
            ergebnis += ';';
        ergebnis += g;
    }
    return ergebnis;
}

SSiebturm::SSiebturm(std::string vereinigung) : text(std::move(vereinigung))
{
    ZerlegeAlle(text, ';', aGroessen);
    for (std::string_view u : aGroessen) {
        if (u.size() >= 2 && u.substr(u.size() - 2) == ".0")
            u.remove_suffix(2);
        aMarkenText.push_back(";" + std::string(u) + ";");
    }
}

namespace
{
std::string Siebwerte(const SSiebturm& siebturm, std::string_view siebsatz, std::string_view werte,
                      const std::string& markiert)
{
    std::string m;
    if (!markiert.empty()) {
        m = ";" + markiert + ";";
        StrReplace(m, ".0;", ";");
    }
    // scratch lists kept between the rows of an export
    static thread_local std::vector<std::string_view> aSieb, aWerte;
    ZerlegeBisLeer(siebsatz, ';', aSieb);
    ZerlegeAlle(werte, ';', aWerte);

    std::string ergebnis;
    for (size_t g = 0; g < siebturm.aGroessen.size(); ++g) {
        const std::string_view u = siebturm.aGroessen[g];
        for (size_t k = 0; k < aSieb.size(); ++k) {
            if (aSieb[k] != u)
                continue;
            if (k < aWerte.size())
                ergebnis += aWerte[k];
            if (!m.empty() && m.find(siebturm.aMarkenText[g]) != std::string::npos)
                ergebnis += "_*";
            break;
        }
        ergebnis += ';';
    }
    if (!ergebnis.empty())
        ergebnis.pop_back();
    return ergebnis;
}
} // namespace

std::string GetSiebwerteZeile(const std::string& vereinigung, const std::string& siebsatz, const std::string& werte,
                              const std::string& markiert)
{
    return Siebwerte(SSiebturm(vereinigung), siebsatz, werte, markiert);
}

std::string GetNichtErfuellteSiebe(const CVersuch& versuch)
{
    const std::string siebsatz = versuch.GetFeldTeil(6, 0);
    const std::string werte = versuch.GetFeldTeil(10, 0);
    if (siebsatz.empty() || werte.empty())
        return {};
    std::vector<std::string_view> aSieb;
    ZerlegeBisLeer(siebsatz, ';', aSieb);
    const auto imSatz = [&aSieb](std::string_view g) {
        return !g.empty() && std::find(aSieb.begin(), aSieb.end(), g) != aSieb.end();
    };

    std::string ergebnis;
    const std::string gruppen = versuch.GetFeldTeil(4, 0);
    size_t pos = 0;
    for (;;) {
        const size_t auf = gruppen.find('{', pos);
        if (auf == std::string::npos)
            break;
        const size_t zu = gruppen.find('}', auf + 1);
        if (zu == std::string::npos)
            break;
        pos = zu + 1;
        const std::string_view gruppe = std::string_view(gruppen).substr(auf + 1, zu - auf - 1);
        if (StrFeld(gruppe, '@', 4) != "1")
            continue;
        std::string_view groesse = StrFeld(gruppe, '@', 1);
        if (groesse.empty()) {
            const std::string_view name = StrFeld(gruppe, '@', 0);
            if (name.find("0,02") != std::string_view::npos)
                groesse = "0.02";
            else if (name.find("0,063") != std::string_view::npos)
                groesse = "0.063";
            else
                continue;
        }
        // "a-b" stands for both sizes
        const size_t strich = groesse.find('-');
        const std::string_view a = groesse.substr(0, strich);
        if (imSatz(a))
            ergebnis.append(a).append(";");
        if (strich != std::string_view::npos) {
            const std::string_view b = StrFeld(groesse, '-', 1);
            if (imSatz(b))
                ergebnis.append(b).append(";");
        }
    }
    return ergebnis;
}

std::string GetStatistikZeile(const CVersuch& versuch, const std::string& vereinigung)
{
    return GetStatistikZeile(versuch, SSiebturm(vereinigung));
}

std::string GetStatistikZeile(const CVersuch& versuch, const SSiebturm& siebturm)
{
    const std::string_view statusliste = versuch.GetFeldTeilSicht(29, 0);
    const std::string& alkali = versuch.GetAlkaliDaten();
    const auto feld1 = StrFelder<12>(versuch.GetFeld(1), '|');
    const auto feld10 = StrFelder<26>(versuch.GetFeld(10), '|');

    std::string zeile;
    zeile.reserve(256 + siebturm.text.size() * 2);
    // A: basic data
    zeile += '{';
    zeile += feld1[0];
    zeile += ';';
    zeile += FormatDatumDeutsch(std::string(feld1[11].substr(0, 8)));
    zeile += ';';
    zeile += Siebungsart(versuch.GetSiebModus());
    zeile += ';';
    zeile += versuch.GetFeldTeilSicht(18, 1);
    zeile += ';';
    zeile += versuch.GetFeldTeilSicht(18, 0);
    zeile += ';';
    zeile += Konformitaet(statusliste);
    zeile += ';';
    zeile += WertNachSchluessel(alkali, "E_O:");
    zeile += ' ';
    zeile += WertNachSchluessel(alkali, "E_OF:");
    zeile += '}';

    // B: passing values over the union
    std::string markiert(feld10[1]);
    if (markiert.empty() && ZahlAtof(versuch.GetFeldTeilSicht(2, 0)) < 2 &&
        statusliste.find("[VA_SIEBL:9]") != std::string_view::npos)
        markiert = GetNichtErfuellteSiebe(versuch);
    zeile += '{';
    zeile += Siebwerte(siebturm, versuch.GetFeldTeilSicht(6, 0), feld10[0], markiert);
    zeile += '}';

    // C: side tests
    zeile += '{';
    HaengeNebenpruefungenAn(zeile, versuch, CStatusliste(statusliste), feld10);
    zeile += '}';

    // D: petrography
    zeile += '{';
    zeile += feld10[20];
    zeile += ";}";

    // E: recycled-material components, "_*" where the component is flagged "2"
    zeile += '{';
    const std::string_view rc = feld10[25];
    if (!rc.empty()) {
        std::vector<std::string_view> aTeile, aFlags;
        ZerlegeAlle(rc, '@', aTeile);
        ZerlegeAlle(versuch.GetFeldTeilSicht(15, 6), '@', aFlags);
        for (size_t i = 0; i < aTeile.size(); ++i) {
            if (aTeile[i].empty())
                continue;
            zeile += StrFeld(aTeile[i], '\xBF', 1);
            if (i < aFlags.size() && aFlags[i] == "2")
                zeile += "_*";
            zeile += '@';
        }
    }
    zeile += '}';

    // F: target points
    zeile += '{';
    zeile += versuch.GetFeldGruppenTeil(25, 1, 3);
    zeile += '}';
    return zeile;
}

void BerechneStatistikWerte(const std::vector<std::string>& aZeilen, SStatistikWerte& werte,
                            const std::string& kornformAnforderung)
{
    for (std::string& w : werte)
        w.clear();
    if (aZeilen.empty()) {
        for (std::string& w : werte)
            w = "{}";
        return;
    }
    // the columns of a row: the fields of group B, then those of group C (as if joined by ';')
    std::vector<std::string_view> felder, c;
    const auto zerlege = [&felder, &c](const std::string& zeile) {
        ZerlegeAlle(StrGeklammert(zeile, "{", "}", 1), ';', felder);
        const size_t nB = felder.size();
        ZerlegeAlle(StrGeklammert(zeile, "{", "}", 2), ';', c);
        felder.insert(felder.end(), c.begin(), c.end());
        return nB;
    };
    const int nB = int(zerlege(aZeilen.front()));
    const int nSpalten = std::max(0, std::min(int(felder.size()), 100) - 2);

    // one pass reads every value; a second one needs them again for the squares
    const size_t nZeilen = aZeilen.size();
    std::vector<double> aWert(nZeilen * size_t(nSpalten), 0.0);
    std::vector<char> aDa(nZeilen * size_t(nSpalten), 0);
    std::vector<double> aSumme(size_t(nSpalten), 0.0), aMin(size_t(nSpalten), 999.1), aMax(size_t(nSpalten), -999.1);
    std::vector<int> aAnzahl(size_t(nSpalten), 0);
    std::string feld;
    for (size_t r = 0; r < nZeilen; ++r) {
        zerlege(aZeilen[r]);
        for (int j = 0; j < nSpalten && size_t(j) < felder.size(); ++j) {
            std::string_view wert = felder[size_t(j)];
            if (wert.find("_*") != std::string_view::npos) {
                feld.assign(wert);
                EntferneMarken(feld);
                wert = feld;
            }
            if (wert.empty())
                continue;
            const double x = ZahlAtof(wert); // a trailing "_#" ends the number
            const size_t k = r * size_t(nSpalten) + size_t(j);
            aWert[k] = x;
            aDa[k] = 1;
            aSumme[size_t(j)] += x;
            aAnzahl[size_t(j)]++;
            aMin[size_t(j)] = std::min(aMin[size_t(j)], x);
            aMax[size_t(j)] = std::max(aMax[size_t(j)], x);
        }
    }

    for (int j = 0; j < nSpalten; ++j) {
        const size_t s = size_t(j);
        const double mittel = aAnzahl[s] > 0 ? aSumme[s] / aAnzahl[s] : -444.1;
        double quadrate = 0.0;
        for (size_t r = 0; r < nZeilen; ++r) {
            const size_t k = r * size_t(nSpalten) + s;
            if (aDa[k])
                quadrate += (aWert[k] - mittel) * (aWert[k] - mittel);
        }
        const double abweichung = aAnzahl[s] >= 2 ? std::sqrt(quadrate / (aAnzahl[s] - 1)) : -888.1;

        // the sentinels are recognised by their integer part
        if (std::trunc(mittel) != -444) {
            std::string m = ZahlFormat(mittel, 1);
            if (j == nB && !kornformAnforderung.empty() && KornformNichtErfuellt(kornformAnforderung, m))
                m += "_*";
            werte[STAT_MITTELWERT] += m;
        }
        if (abweichung > -0.001)
            werte[STAT_STANDARDABWEICHUNG] += ZahlFormat(abweichung, 1);
        if (mittel > 0.001 && abweichung > -0.001)
            werte[STAT_VARIATIONSKOEFFIZIENT] += ZahlFormat(abweichung * 100 / mittel, 1);
        if (std::trunc(aMin[s]) != 999)
            werte[STAT_MINIMUM] += ZahlFormat(aMin[s], 1);
        if (std::trunc(aMax[s]) != -999)
            werte[STAT_MAXIMUM] += ZahlFormat(aMax[s], 1);
        if (std::trunc(aMin[s]) != 999)
            werte[STAT_STREUUNG] += ZahlFormat(aMax[s] - aMin[s], 1);

        const char* trenner = j + 1 == nB ? "}{" : (j != nSpalten - 1 ? ";" : "");
        for (std::string& w : werte)
            w += trenner;
    }
    for (std::string& w : werte)
        w = "{" + w + "}";
}

std::string FormatDatumDeutsch(const std::string& datum)
{
    if (datum.size() <= 7)
        return datum;
    return datum.substr(6, 2) + "." + datum.substr(4, 2) + "." + datum.substr(0, 4);
}

std::string SortiereZahlenListe(const std::string& text, const std::string& trenner, const std::string& verbinder)
{
    std::vector<std::string> teile;
    for (int i = 0;; ++i) {
        std::string t = StrGetTeil(text, trenner, i);
        if (t.empty())
            break;
        teile.push_back(std::move(t));
        if (trenner.empty())
            break;
    }
    if (teile.empty())
        return {};
    // largest first with neighbour swaps (equal numbers keep their order), then joined
    // from the back: ascending, equal numbers in reverse order
    std::vector<std::pair<double, size_t>> s;
    for (size_t i = 0; i < teile.size(); ++i)
        s.emplace_back(ZahlAtof(teile[i]), i);
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::string ergebnis;
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        if (it != s.rbegin())
            ergebnis += verbinder;
        ergebnis += teile[it->second];
    }
    return ergebnis;
}
