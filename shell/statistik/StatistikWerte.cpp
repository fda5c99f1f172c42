#include "shell/statistik/StatistikWerte.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
    StrZerlegeAlle(text, sep, teile);
}

// Item i of a '|'-list, as StrFeld reads it.
std::string_view Teil(std::string_view text, int i)
{
    return text.empty() ? std::string_view() : StrFeldBlockweise(text, '|', i);
}

// As find("_*") != npos, without a library call for the few bytes of a value.
bool HatMarke(std::string_view wert)
{
    for (size_t i = 1; i < wert.size(); ++i)
        if (wert[i] == '*' && wert[i - 1] == '_')
            return true;
    return false;
}

// A text of the basic data inside group A, whose columns are ';'-separated: each ';' of the text,
// with the blanks after it, is written ", ", so "TL SoB-StB; DIN EN 13242" stays one column.
void HaengeSpalteAn(std::string& zeile, std::string_view text)
{
    size_t pos = 0;
    for (size_t p; (p = text.find(';', pos)) != std::string_view::npos;) {
        zeile.append(text.substr(pos, p - pos)).append(", ");
        pos = text.find_first_not_of(' ', p + 1);
        if (pos == std::string_view::npos)
            return;
    }
    zeile.append(text.substr(pos));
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

// The value of a plain decimal as the reader of stored numbers gives it; false for any other
// text. Up to fifteen digits are exact in a double, and so is the power of ten that divides
// them, so the one rounding of the division gives the nearest double, as the reader's own
// conversion does.
inline bool LiesSchlichteZahl(std::string_view s, double& x)
{
    static constexpr double kZehnerpotenz[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    unsigned long long m = 0;
    size_t i = 0, nZiffern = 0, nNachkomma = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++nZiffern)
        m = m * 10 + unsigned(s[i] - '0');
    if (nZiffern > 0 && i < s.size() && s[i] == '.')
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++nZiffern, ++nNachkomma)
            m = m * 10 + unsigned(s[i] - '0');
    if (nZiffern == 0 || nZiffern > 15 || i != s.size())
        return false;
    x = double(m) / kZehnerpotenz[nNachkomma];
    return true;
}

// The plain decimals the program writes ("12.5", "2.666", "100"): digits, at most one '.' after
// the first, at most fifteen digits. The reader of stored numbers takes each of them whole as a
// number not below 0; the rows hold little else, so they look for this first.
inline bool IstSchlichteZahl(std::string_view s)
{
    double x;
    return LiesSchlichteZahl(s, x);
}

// What a column of the statistics holds, and so which stored values a row carries into it.
enum class EWertArt : unsigned char {
    Zahl,     // a share, index, time or density: no number below 0
    MitMinus, // the crystallisation loss: a Rückwaage above its Einwaage is a loss below 0
    Eintrag,  // the alkali column: an entry of the alkali data ("A1:52.0"), carried as stored;
              // only a number in it is counted
    Text,     // the last side test (armourstone classes, environmental class): no statistic
              // reads it
};

// Whether a stored value goes into the row of a column of this kind (its own "_*" marks aside).
// A value the statistics cannot count is written as none, as if nothing were stored, so that
// neither the column statistics nor the statistics program read a number from it.
bool InDieZeile(std::string_view wert, EWertArt art)
{
    if (art == EWertArt::Text || IstSchlichteZahl(wert))
        return true;
    std::string ohne;
    if (HatMarke(wert)) {
        ohne.assign(wert);
        EntferneMarken(ohne);
        wert = ohne;
    }
    switch (LiesGespeicherteZahl(wert)) {
    case EGespeicherteZahl::Leer:
    case EGespeicherteZahl::Zahl:
        return true;
    case EGespeicherteZahl::Negativ:
        return art == EWertArt::MitMinus;
    case EGespeicherteZahl::Beschaedigt:
        return art == EWertArt::Eintrag;
    }
    return false;
}

struct SNebenpruefung {
    std::string_view key;
    int nFeld, nTeil;
    EWertArt art = EWertArt::Zahl;
    bool bZweiWerte = false; // its '@'-parts 0 and 1 are two columns
};
constexpr SNebenpruefung kGleisschotter[] = {{VA_GS_KORNFORM, 12, 1},
                                             {VA_GS_PLATTIGKEIT, 23, 1},
                                             {VA_GS_WASSER, 17, 4},
                                             {VA_GS_KRISTALL, 13, 16, EWertArt::MitMinus},
                                             {VA_GS_LAENGER100, 16, 0},
                                             {VA_GS_REINHEIT, 14, 2},
                                             {VA_GS_UMWELT, 22, 3, EWertArt::Text}};
constexpr SNebenpruefung kAllgemein[] = {{VA_KORNF, 10, 10},  {VA_PLATT, 23, 6},
                                         {VA_FLIESSK, 13, 5}, {VA_BRUCH, 10, 13, EWertArt::Zahl, true},
                                         {VA_WASSERG, 17, 0}, {VA_ORGAN, 19, 1},
                                         {VA_RCZUS, 15, 1},   {VA_100MM, 16, 0},
                                         {VA_PETRO, 21, 1},   {VA_ALKALI, 24, 1, EWertArt::Eintrag},
                                         {VA_ROHDI, 26, 21},  {VA_WBS, 26, 14, EWertArt::Text}};

constexpr size_t N_ALLGEMEIN = std::size(kAllgemein);
static_assert(N_ALLGEMEIN + std::size(kGleisschotter) <= std::tuple_size_v<decltype(CStatistikZeilen::SStatus::aMarke)>);

// The key's marker in the status list: -1 none (or at its very start), 1 status 9, else 0.
signed char Marke(std::string_view statusliste, std::string_view key)
{
    const size_t p = statusliste.find(key);
    if (p == std::string_view::npos || p < 1)
        return -1;
    const size_t s = p + key.size() + 1;
    return s < statusliste.size() && statusliste[s] == '9' ? 1 : 0;
}

// A stored side-test value that is no plain decimal: with its own marks removed, where the
// column can count it.
void HaengeAnderenWertAn(std::string& zeile, std::string_view item, EWertArt art)
{
    if (!InDieZeile(item, art))
        return;
    if (!HatMarke(item)) {
        zeile += item;
    } else {
        std::string wert(item);
        EntferneMarken(wert);
        zeile += wert;
    }
}

// The item with its own marks removed (none where the column cannot count it), and the mark when
// the key's status is 9; nothing when the status list has no marker for the key.
void HaengeWertMitStatusmarkeAn(std::string& zeile, std::string_view item, signed char nMarke, EWertArt art,
                                const char* marke = "_*")
{
    if (nMarke < 0)
        return;
    if (IstSchlichteZahl(item))
        zeile += item;
    else
        HaengeAnderenWertAn(zeile, item, art);
    if (nMarke > 0)
        zeile += marke;
}

// Group C: the side-test values, each followed by ';'. feld10 holds the items of field 10,
// which the row reads many of.
void HaengeNebenpruefungenAn(std::string& zeile, const CVersuch& v, const CStatistikZeilen::SStatus& status,
                             const std::array<std::string_view, 26>& feld10)
{
    const bool bGleisschotter = v.HatEingebauteMaterialDef();
    const SNebenpruefung* pAnfang = bGleisschotter ? std::begin(kGleisschotter) : std::begin(kAllgemein);
    const SNebenpruefung* pEnde = bGleisschotter ? std::end(kGleisschotter) : std::end(kAllgemein);
    const signed char* pMarke = status.aMarke.data() + (bGleisschotter ? N_ALLGEMEIN : 0);
    for (const SNebenpruefung* p = pAnfang; p != pEnde; ++p, ++pMarke) {
        const std::string_view item = p->nFeld == 10 ? feld10[size_t(p->nTeil)] : Teil(v.GetFeld(p->nFeld), p->nTeil);
        if (p->bZweiWerte) {
            // two values, the '@'-parts 0 and 1, each without marks of its own; the status
            // mark belongs to both
            if (*pMarke < 0) {
                zeile += ";;";
                continue;
            }
            std::string ohne(item);
            EntferneMarken(ohne);
            for (int i = 0; i < 2; ++i) {
                std::string teil(StrFeld(ohne, '@', i));
                EntferneMarken(teil);
                HaengeWertMitStatusmarkeAn(zeile, teil, *pMarke, p->art);
                zeile += ';';
            }
            continue;
        }
        // particle shape is judged by the statistics program itself: its own mark
        HaengeWertMitStatusmarkeAn(zeile, item, *pMarke, p->art, p == pAnfang ? "_#" : "_*");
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

const std::vector<int>& CStatistikZeilen::Plaetze(std::string_view siebsatz)
{
    const auto it = m_plaetze.find(siebsatz);
    if (it != m_plaetze.end())
        return it->second;
    ZerlegeBisLeer(siebsatz, ';', m_aTeile);
    std::vector<int> plaetze(m_siebturm.aGroessen.size(), -1);
    for (size_t g = 0; g < plaetze.size(); ++g) {
        const auto k = std::find(m_aTeile.begin(), m_aTeile.end(), m_siebturm.aGroessen[g]);
        if (k != m_aTeile.end())
            plaetze[g] = int(k - m_aTeile.begin());
    }
    return m_plaetze.emplace(siebsatz, std::move(plaetze)).first->second;
}

void CStatistikZeilen::HaengeSiebwerteAn(std::string& zeile, std::string_view siebsatz, std::string_view werte,
                                         const std::string& markiert)
{
    std::string m;
    if (!markiert.empty()) {
        m = ";" + markiert + ";";
        StrReplace(m, ".0;", ";");
    }
    const std::vector<int>& plaetze = Plaetze(siebsatz);
    ZerlegeAlle(werte, ';', m_aWerte);
    for (size_t g = 0; g < plaetze.size(); ++g) {
        if (g > 0)
            zeile += ';';
        const int k = plaetze[g];
        if (k < 0)
            continue;
        if (size_t(k) < m_aWerte.size()) {
            const std::string_view w = m_aWerte[size_t(k)];
            if (IstSchlichteZahl(w) || InDieZeile(w, EWertArt::Zahl)) // as stored, marks and all
                zeile += w;
        }
        if (!m.empty() && m.find(m_siebturm.aMarkenText[g]) != std::string::npos)
            zeile += "_*";
    }
}

std::string GetSiebwerteZeile(const std::string& vereinigung, const std::string& siebsatz, const std::string& werte,
                              const std::string& markiert)
{
    const SSiebturm siebturm(vereinigung);
    std::string ergebnis;
    CStatistikZeilen(siebturm).HaengeSiebwerteAn(ergebnis, siebsatz, werte, markiert);
    return ergebnis;
}

std::string GetNichtErfuellteSiebe(const CVersuch& versuch)
{
    const std::string_view siebsatz = versuch.GetFeldTeilSicht(6, 0);
    const std::string_view gruppen = versuch.GetFeldTeilSicht(4, 0);
    // without a requirement group there is nothing to look for
    if (siebsatz.empty() || versuch.GetFeldTeilSicht(10, 0).empty() || gruppen.find('{') == std::string_view::npos)
        return {};
    std::vector<std::string_view> aSieb;
    ZerlegeBisLeer(siebsatz, ';', aSieb);
    const auto imSatz = [&aSieb](std::string_view g) {
        return !g.empty() && std::find(aSieb.begin(), aSieb.end(), g) != aSieb.end();
    };

    std::string ergebnis;
    size_t pos = 0;
    for (;;) {
        const size_t auf = gruppen.find('{', pos);
        if (auf == std::string::npos)
            break;
        const size_t zu = gruppen.find('}', auf + 1);
        if (zu == std::string::npos)
            break;
        pos = zu + 1;
        const std::string_view gruppe = gruppen.substr(auf + 1, zu - auf - 1);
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
    std::string zeile;
    CStatistikZeilen(siebturm).HaengeAn(zeile, versuch);
    return zeile;
}

const CStatistikZeilen::SStatus& CStatistikZeilen::Status(std::string_view statusliste)
{
    const auto it = m_status.find(statusliste);
    if (it != m_status.end())
        return it->second;
    SStatus status;
    status.cKonform = Konformitaet(statusliste);
    status.bSiebNichtErfuellt = statusliste.find("[VA_SIEBL:9]") != std::string_view::npos;
    size_t i = 0;
    for (const SNebenpruefung& n : kAllgemein)
        status.aMarke[i++] = Marke(statusliste, n.key);
    for (const SNebenpruefung& n : kGleisschotter)
        status.aMarke[i++] = Marke(statusliste, n.key);
    return m_status.emplace(statusliste, status).first->second;
}

void CStatistikZeilen::HaengeAn(std::string& zeile, const CVersuch& versuch)
{
    const std::string_view statusliste = versuch.GetFeldTeilSicht(29, 0);
    const SStatus& status = Status(statusliste);
    const std::string& alkali = versuch.GetAlkaliDaten();
    const auto feld1 = StrFelder<12>(versuch.GetFeld(1), '|');
    const auto feld10 = StrFelder<26>(versuch.GetFeld(10), '|');
    const auto feld18 = StrFelder<2>(versuch.GetFeld(18), '|');
    // group 1 of the material definition: item 2 marks a sieve analysis
    // (IstVersuchsartAktiv(VA_SIEBL)), item 3 holds the target points
    const auto sieblinie = StrFelder<4>(StrGeklammert(versuch.GetFeld(25), "{", "}", 1), '|');

    // A: basic data
    zeile += '{';
    zeile += feld1[0];
    zeile += ';';
    // the sampling day as FormatDatumDeutsch writes it
    const std::string_view tag = feld1[11].substr(0, 8);
    if (tag.size() <= 7)
        zeile += tag;
    else
        zeile.append(tag.substr(6, 2)).append(".").append(tag.substr(4, 2)).append(".").append(tag.substr(0, 4));
    zeile += ';';
    zeile += Siebungsart(CVersuch::SiebModus(Teil(versuch.GetFeld(7), 2), !sieblinie[2].empty()));
    zeile += ';';
    HaengeSpalteAn(zeile, feld18[1]);
    zeile += ';';
    HaengeSpalteAn(zeile, feld18[0]);
    zeile += ';';
    zeile += status.cKonform;
    zeile += ';';
    zeile += WertNachSchluessel(alkali, "E_O:");
    zeile += ' ';
    zeile += WertNachSchluessel(alkali, "E_OF:");
    zeile += '}';

    // B: passing values over the union
    std::string markiert(feld10[1]);
    if (markiert.empty() && status.bSiebNichtErfuellt && ZahlAtof(versuch.GetFeldTeilSicht(2, 0)) < 2)
        markiert = GetNichtErfuellteSiebe(versuch);
    zeile += '{';
    HaengeSiebwerteAn(zeile, versuch.GetFeldTeilSicht(6, 0), feld10[0], markiert);
    zeile += '}';

    // C: side tests
    zeile += '{';
    HaengeNebenpruefungenAn(zeile, versuch, status, feld10);
    zeile += '}';

    // D: petrography
    zeile += '{';
    zeile += feld10[20];
    zeile += ";}";

    // E: recycled-material components, "_*" where the component is flagged "2"
    zeile += '{';
    const std::string_view rc = feld10[25];
    if (!rc.empty()) {
        ZerlegeAlle(rc, '@', m_aTeile);
        ZerlegeAlle(Teil(versuch.GetFeld(15), 6), '@', m_aFlags);
        for (size_t i = 0; i < m_aTeile.size(); ++i) {
            if (m_aTeile[i].empty())
                continue;
            zeile += StrFeld(m_aTeile[i], '\xBF', 1);
            if (i < m_aFlags.size() && m_aFlags[i] == "2")
                zeile += "_*";
            zeile += '@';
        }
    }
    zeile += '}';

    // F: target points
    zeile += '{';
    zeile += sieblinie[3];
    zeile += '}';
}

namespace
{
bool IstZahl(EGespeicherteZahl e)
{
    return e == EGespeicherteZahl::Zahl || e == EGespeicherteZahl::Negativ;
}

// Groups 1 and 2 of a row, as StrGeklammert reads them.
std::pair<std::string_view, std::string_view> GruppenBC(std::string_view zeile)
{
    std::string_view g[3];
    size_t pos = 0;
    for (std::string_view& gruppe : g) {
        const size_t auf = zeile.find('{', pos);
        if (auf == std::string_view::npos)
            break;
        const size_t zu = zeile.find('}', auf + 1);
        if (zu == std::string_view::npos)
            break;
        gruppe = zeile.substr(auf + 1, zu - auf - 1);
        pos = zu + 1;
    }
    return {g[1], g[2]};
}
} // namespace

size_t CStatistikSpalten::Zerlege(std::string_view zeile)
{
    // the columns of a row: the fields of group B, then those of group C (as if joined by ';')
    const auto [b, c] = GruppenBC(zeile);
    m_felder.clear();
    StrZerlegeAlle(b, ';', m_felder);
    const size_t nB = m_felder.size();
    StrZerlegeAlle(c, ';', m_felder);
    return nB;
}

void CStatistikSpalten::Zeile(std::string_view zeile)
{
    const size_t nB = Zerlege(zeile);
    if (m_nZeilen == 0) {
        m_nB = int(nB);
        m_nSpalten = std::max(0, std::min(int(m_felder.size()), 100) - 2);
        const size_t n = size_t(m_nSpalten);
        m_aSumme.assign(n, 0.0);
        m_aMin.assign(n, 999.1);
        m_aMax.assign(n, -999.1);
        m_aAnzahl.assign(n, 0);
        m_aWert.reserve(m_nErwartet * n);
    }
    ++m_nZeilen;
    // every value is kept (NaN for none): the squares need them again
    const size_t nSpalten = size_t(m_nSpalten);
    for (size_t j = 0; j < nSpalten; ++j) {
        std::string_view wert = j < m_felder.size() ? m_felder[j] : std::string_view();
        if (HatMarke(wert)) {
            m_feld.assign(wert);
            EntferneMarken(m_feld);
            wert = m_feld;
        }
        // the particle-shape mark of the row
        if (wert.size() >= 2 && wert.substr(wert.size() - 2) == "_#")
            wert.remove_suffix(2);
        // a value that is no number counts nowhere, as an empty one; a number below 0 comes only
        // from a column where it can be (the rows leave the others empty)
        double x = 0.0;
        if (wert.empty() || !(LiesSchlichteZahl(wert, x) || IstZahl(LiesGespeicherteZahl(wert, &x)))) {
            m_aWert.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        m_aWert.push_back(x);
        m_aSumme[j] += x;
        m_aAnzahl[j]++;
        m_aMin[j] = std::min(m_aMin[j], x);
        m_aMax[j] = std::max(m_aMax[j], x);
    }
}

void CStatistikSpalten::Werte(SStatistikWerte& werte, const std::string& kornformAnforderung) const
{
    for (std::string& w : werte)
        w.clear();
    if (m_nZeilen == 0) {
        for (std::string& w : werte)
            w = "{}";
        return;
    }
    const size_t nSpalten = size_t(m_nSpalten);
    std::vector<double> aMittel(nSpalten), aQuadrate(nSpalten, 0.0);
    for (size_t j = 0; j < nSpalten; ++j)
        aMittel[j] = m_aAnzahl[j] > 0 ? m_aSumme[j] / m_aAnzahl[j] : -444.1;
    // row by row through the kept values; each column still adds up in row order
    for (size_t k = 0; k < m_aWert.size(); k += nSpalten)
        for (size_t j = 0; j < nSpalten; ++j) {
            const double x = m_aWert[k + j];
            if (!std::isnan(x))
                aQuadrate[j] += (x - aMittel[j]) * (x - aMittel[j]);
        }

    for (int j = 0; j < m_nSpalten; ++j) {
        const size_t s = size_t(j);
        const double mittel = aMittel[s];
        const double abweichung = m_aAnzahl[s] >= 2 ? std::sqrt(aQuadrate[s] / (m_aAnzahl[s] - 1)) : -888.1;

        // the sentinels are recognised by their integer part
        if (std::trunc(mittel) != -444) {
            std::string m = ZahlFormat(mittel, 1);
            if (j == m_nB && !kornformAnforderung.empty() && KornformNichtErfuellt(kornformAnforderung, m))
                m += "_*";
            werte[STAT_MITTELWERT] += m;
        }
        if (abweichung > -0.001)
            werte[STAT_STANDARDABWEICHUNG] += ZahlFormat(abweichung, 1);
        if (mittel > 0.001 && abweichung > -0.001)
            werte[STAT_VARIATIONSKOEFFIZIENT] += ZahlFormat(abweichung * 100 / mittel, 1);
        if (std::trunc(m_aMin[s]) != 999)
            werte[STAT_MINIMUM] += ZahlFormat(m_aMin[s], 1);
        if (std::trunc(m_aMax[s]) != -999)
            werte[STAT_MAXIMUM] += ZahlFormat(m_aMax[s], 1);
        if (std::trunc(m_aMin[s]) != 999)
            werte[STAT_STREUUNG] += ZahlFormat(m_aMax[s] - m_aMin[s], 1);

        const char* trenner = j + 1 == m_nB ? "}{" : (j != m_nSpalten - 1 ? ";" : "");
        for (std::string& w : werte)
            w += trenner;
    }
    for (std::string& w : werte)
        w = "{" + w + "}";
}

void BerechneStatistikWerte(const std::vector<std::string>& aZeilen, SStatistikWerte& werte,
                            const std::string& kornformAnforderung)
{
    CStatistikSpalten spalten(aZeilen.size());
    for (const std::string& zeile : aZeilen)
        spalten.Zeile(zeile);
    spalten.Werte(werte, kornformAnforderung);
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
