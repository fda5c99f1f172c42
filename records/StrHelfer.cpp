#include "records/StrHelfer.h"

#include "platform/Ansi.h"
#include "platform/Zahl.h"
#include "records/Sprache.h"

#include <cmath>
#include <QComboBox>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <algorithm>
#include <map>

int StrFindChar(const std::string& text, char ch, int start)
{
    if (start < 0)
        start = 0;
    if (size_t(start) >= text.size())
        return -1;
    const size_t p = text.find(ch, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int StrFind(const std::string& text, const std::string& sub, int start)
{
    if (start < 0 || size_t(start) > text.size())
        return -1;
    const size_t p = text.find(sub, size_t(start));
    return p == std::string::npos ? -1 : int(p);
}

int StrReverseFind(const std::string& text, const std::string& sub, int start)
{
    // only -1 means "from the end"; any other negative start lies before the text
    if (sub.empty() || text.empty() || start < -1)
        return -1;
    size_t von = (start == -1 || size_t(start) >= text.size()) ? text.size() - 1 : size_t(start);
    const size_t p = text.rfind(sub, von);
    return p == std::string::npos ? -1 : int(p);
}

int StrReplace(std::string& text, const std::string& alt, const std::string& neu, bool bAlle)
{
    if (alt.empty())
        return 0;
    int anzahl = 0;
    size_t pos = 0;
    std::string r;
    for (;;) {
        const size_t p = text.find(alt, pos);
        if (p == std::string::npos)
            break;
        if (anzahl == 0)
            r.reserve(text.size());
        r.append(text, pos, p - pos);
        r += neu;
        pos = p + alt.size();
        ++anzahl;
        if (!bAlle)
            break;
    }
    if (anzahl > 0) {
        r.append(text, pos, std::string::npos);
        text.swap(r);
    }
    return anzahl;
}

std::string_view StrFeld(std::string_view text, char sep, int n)
{
    if (n < 0)
        return {};
    // The library search on purpose: a byte loop here made the diagram drawing after it a
    // quarter slower (floating-point code), most likely because the library routine also
    // clears the processor's upper vector registers.
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const size_t p = text.find(sep, start);
        if (p == std::string_view::npos)
            return {};
        start = p + 1;
    }
    const size_t ende = text.find(sep, start);
    return text.substr(start, ende == std::string_view::npos ? std::string_view::npos : ende - start);
}

namespace
{
// Gives the fields of the text in order to feld(), which returns false to stop; true when the
// last field was given.
template <class Feld> [[gnu::always_inline]] inline bool FuerJedesFeld(std::string_view text, char sep, Feld&& feld)
{
    const char* const daten = text.data();
    const size_t n = text.size();
    size_t anfang = 0; // start of the current field
    size_t pos = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte loop stumbles at every separator (a mispredicted
    // branch per field), which costs more than the fields themselves.
    const __m128i muster = _mm_set1_epi8(sep);
    for (; pos + 16 <= n; pos += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(daten + pos));
        unsigned maske = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, muster)));
        while (maske != 0) {
            const size_t p = pos + size_t(__builtin_ctz(maske));
            if (!feld(std::string_view(daten + anfang, p - anfang)))
                return false;
            anfang = p + 1;
            maske &= maske - 1;
        }
    }
#endif
    for (; pos < n; ++pos) {
        if (daten[pos] == sep) {
            if (!feld(std::string_view(daten + anfang, pos - anfang)))
                return false;
            anfang = pos + 1;
        }
    }
    feld(std::string_view(daten + anfang, n - anfang)); // the last field runs to the end
    return true;
}
} // namespace

int StrZerlegeFelder(std::string_view text, char sep, std::string_view* aFeld, int nAnzahl)
{
    if (nAnzahl <= 0)
        return 0;
    int i = 0;
    if (!FuerJedesFeld(text, sep, [&](std::string_view f) {
            aFeld[i++] = f;
            return i < nAnzahl;
        }))
        return nAnzahl;
    const int nGefunden = i;
    for (; i < nAnzahl; ++i)
        aFeld[i] = {};
    return nGefunden;
}

std::string_view StrFeldBlockweise(std::string_view text, char sep, int n)
{
    std::string_view ergebnis;
    if (n < 0)
        return ergebnis;
    FuerJedesFeld(text, sep, [&](std::string_view f) {
        if (n-- > 0)
            return true;
        ergebnis = f;
        return false;
    });
    return ergebnis;
}

void StrZerlegeAlle(std::string_view text, char sep, std::vector<std::string_view>& aFeld)
{
    FuerJedesFeld(text, sep, [&aFeld](std::string_view f) {
        aFeld.push_back(f);
        return true;
    });
}

std::string StrGetFeld(const std::string& text, char sep, int n)
{
    return std::string(StrFeld(text, sep, n));
}

std::string StrGetTeil(const std::string& text, const std::string& sep, int n)
{
    if (n < 0)
        return {};
    if (sep.empty())
        return n == 0 ? text : std::string();
    size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const size_t p = text.find(sep, start);
        if (p == std::string::npos)
            return {};
        start = p + sep.size();
    }
    const size_t ende = text.find(sep, start);
    return text.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
}

std::string_view StrGeklammert(std::string_view text, std::string_view auf, std::string_view zu, int n)
{
    if (n < 0 || auf.empty() || zu.empty())
        return {};
    // braces of one character are looked for as characters, without a text comparison each time
    const auto finde = [text](std::string_view was, size_t pos) {
        return was.size() == 1 ? text.find(was[0], pos) : text.find(was, pos);
    };
    size_t pos = 0;
    size_t a = 0, b = 0;
    for (int i = 0; i <= n; ++i) {
        const size_t p = finde(auf, pos);
        if (p == std::string_view::npos)
            return {};
        a = p + auf.size();
        const size_t q = finde(zu, a);
        if (q == std::string_view::npos)
            return {};
        b = q;
        pos = q + zu.size();
    }
    return text.substr(a, b - a);
}

std::string StrGetGeklammert(const std::string& text, const std::string& auf, const std::string& zu, int n)
{
    return std::string(StrGeklammert(text, auf, zu, n));
}

std::string StrGetFeldBereich(const std::string& text, char sep, int n, int m)
{
    if (n < 0)
        return {};
    // start: 0 for field 0, else the separator in front of field n
    size_t s = 0;
    for (int i = 0; i < n; ++i) {
        const size_t p = text.find(sep, i == 0 ? 0 : s + 1);
        if (p == std::string::npos)
            return {};
        s = p;
    }
    if (m >= 0 && m < n)
        m = n;
    // end: the separator that ends field m, or the end of the text
    size_t e = n == 0 ? 0 : s + 1;
    size_t ende = std::string::npos;
    for (int i = n; m < 0 || i <= m; ++i) {
        const size_t p = text.find(sep, e);
        if (p == std::string::npos)
            break;
        if (m >= 0 && i == m) {
            ende = p;
            break;
        }
        e = p + 1;
    }
    return text.substr(s, ende == std::string::npos ? std::string::npos : ende - s);
}

int StrAnzahlFelder(const std::string& text, char sep)
{
    return int(std::count(text.begin(), text.end(), sep)) + 1;
}

int StrAnzahlTeile(const std::string& text, const std::string& sep)
{
    if (sep.empty())
        return 1;
    int n = 1;
    for (size_t p = text.find(sep); p != std::string::npos; p = text.find(sep, p + sep.size()))
        ++n;
    return n;
}

void StrSetFeld(std::string& text, char sep, int n, const std::string& wert)
{
    if (n < 0)
        return;
    std::string r;
    if (n == 0) {
        const size_t p = text.find(sep);
        r = wert + (p == std::string::npos ? std::string() : text.substr(p));
    } else {
        std::string t = text;
        size_t pos = 0;
        int gefunden = 0;
        size_t letzter = 0;
        while (gefunden < n) {
            const size_t p = t.find(sep, pos);
            if (p == std::string::npos) {
                t.append(size_t(n - gefunden), sep);
                letzter = t.size() - 1;
                gefunden = n;
                break;
            }
            letzter = p;
            pos = p + 1;
            ++gefunden;
        }
        const size_t ende = t.find(sep, letzter + 1);
        r = t.substr(0, letzter + 1) + wert + (ende == std::string::npos ? std::string() : t.substr(ende));
    }
    if (r != text)
        text.swap(r);
}

std::string ErsetzeDezimaltrenner(const std::string& text)
{
    std::string r = text;
    StrReplace(r, ",", ".");
    StrReplace(r, ":", ".");
    StrReplace(r, ";", ".");
    return r;
}

double AtofLokal(const std::string& text)
{
    std::string t = text;
    for (char& c : t) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\t' || (b >= 65 && b <= 127))
            break;
        if (c == ',')
            c = '.';
    }
    return ZahlAtof(t);
}

double ParseZahl(const std::string& text) { return ZahlAtof(ErsetzeDezimaltrenner(AnsiTrim(text))); }

void ParseZahlenliste(std::vector<double>& werte, const std::string& text, char sep)
{
    werte.clear();
    const int n = StrAnzahlFelder(text, sep);
    werte.reserve(size_t(n));
    size_t start = 0;
    for (;;) {
        const size_t p = text.find(sep, start);
        const std::string feld = text.substr(start, p == std::string::npos ? std::string::npos : p - start);
        if (!feld.empty())
            werte.push_back(ZahlAtof(feld));
        if (p == std::string::npos)
            break;
        start = p + 1;
    }
}

void SortiereZahlen(std::vector<double>& werte) { std::sort(werte.begin(), werte.end()); }

// Out of the range of numbers (sums and quotients of absurd stored values) is no value at all:
// "inf" or "nan" must never reach a record.
std::string FormatZahlText(double x, int n) { return std::isfinite(x) ? ZahlFormat(x, n) : std::string(); }

void SetZahlText(std::string& ziel, double x, int n) { ziel = FormatZahlText(x, n); }

void FormatZahlOderLeer(std::string& ziel, double x, int n)
{
    if (x == 0.0)
        ziel.clear();
    else
        ziel = FormatZahlText(x, n);
}

double FormatPositiveZahl(double x, int n, std::string& ziel)
{
    if (x > 0.0)
        ziel = FormatZahlText(x, n);
    else
        ziel.clear();
    return ziel.empty() ? 0.0 : AtofLokal(ziel);
}

double NormiereZahlText(std::string& text, int n)
{
    text = AnsiTrim(text);
    if (text.empty())
        return 0.0;
    double x = ZahlAtof(ErsetzeDezimaltrenner(text));
    if (!std::isfinite(x)) // "1e400" is no number a lab can have typed
        x = 0.0;
    text = FormatZahlText(x, n);
    return x;
}

namespace
{
// PruefeZahlEingabe; *pbZuLang tells a number refused only for its significant digits.
EZahlEingabe PruefeZahl(std::string_view text, bool* pbZuLang)
{
    *pbZuLang = false;
    const std::string t = AnsiTrim(text);
    if (t.empty())
        return EZahlEingabe::Leer;
    size_t i = 0;
    if (t[0] == '+' || t[0] == '-')
        ++i;
    // Positions among the digits (the separator not counted); counters of the text's length, so
    // no text of any length overflows them.
    constexpr size_t KEINE = std::string::npos;
    size_t nZiffern = 0, nVorne = 0, nErste = KEINE, nLetzte = KEINE;
    bool bTrenner = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            if (c != '0') {
                if (nErste == KEINE)
                    nErste = nZiffern;
                nLetzte = nZiffern;
            }
            ++nZiffern;
        } else if ((c == ',' || c == '.') && !bTrenner) {
            bTrenner = true;
            nVorne = nZiffern;
        } else
            return EZahlEingabe::KeineZahl;
    }
    if (nZiffern == 0)
        return EZahlEingabe::KeineZahl;
    if (!bTrenner)
        nVorne = nZiffern;
    if (nErste == KEINE)
        return EZahlEingabe::Zahl; // zero
    // The significant digits: from the first that is not 0 to the last that is not 0 after the
    // separator, or to the separator (the zeros of "1200" count, those of "12.00" do not).
    const size_t nEnde = nErste < nVorne ? std::max(nLetzte, nVorne - 1) : nLetzte;
    *pbZuLang = nEnde - nErste + 1 > size_t(ZAHL_STELLEN);
    return *pbZuLang ? EZahlEingabe::KeineZahl : EZahlEingabe::Zahl;
}
} // namespace

EZahlEingabe PruefeZahlEingabe(std::string_view text)
{
    bool bZuLang;
    return PruefeZahl(text, &bZuLang);
}

bool HatZuVieleStellen(std::string_view text)
{
    bool bZuLang;
    PruefeZahl(text, &bZuLang);
    return bZuLang;
}

EGespeicherteZahl LiesGespeicherteZahl(std::string_view text, double* pWert)
{
    if (pWert)
        *pWert = 0.0;
    switch (PruefeZahlEingabe(text)) {
    case EZahlEingabe::Leer:
        return EGespeicherteZahl::Leer;
    case EZahlEingabe::KeineZahl:
        return EGespeicherteZahl::Beschaedigt;
    case EZahlEingabe::Zahl:
        break;
    }
    const double x = ParseZahl(std::string(text));
    if (pWert)
        *pWert = x;
    return std::signbit(x) ? EGespeicherteZahl::Negativ : EGespeicherteZahl::Zahl;
}

double NormiereZahlWert(std::string& text, int n)
{
    NormiereZahlText(text, n);
    return ZahlAtof(text);
}

std::string GetNormierteZahl(const std::string& text, int n)
{
    std::string t = text;
    NormiereZahlText(t, n);
    return t;
}

double RundeZahlText(std::string& text, int n)
{
    text = AnsiTrim(text);
    if (text.empty())
        return 0.0;
    double x = AtofLokal(text);
    // "-0.0" is nudged down like any negative text: it keeps its sign (a negative value stays marked)
    x += std::signbit(x) ? -0.000000001 : 0.000000001;
    if (n == RUNDE_AUTOMATISCH)
        n = x < 100.0 ? 2 : (x <= 6000.0 ? 1 : 0);
    text = FormatZahlText(x, n);
    return AtofLokal(text);
}

namespace {
std::string OhnePunktNull(std::string s)
{
    if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0)
        s.resize(s.size() - 2);
    return s;
}
} // namespace

std::string FormatAnforderungText(const std::string& anforderung, int n)
{
    if (anforderung.empty())
        return {};
    std::string t = anforderung;
    StrReplace(t, ",", ".");
    static const char* const kSuffix[][2] = {
        {"_LE", "<= "}, {"_LT", "< "}, {"_GE", ">= "}, {"_GT", "> "}, {"_EQ", "= "}};
    for (const auto& s : kSuffix) {
        if (t.find(s[0]) != std::string::npos)
            return std::string(s[1]) + OhnePunktNull(FormatZahlText(ZahlAtof(StrGetFeld(t, '_', 0)), n));
    }
    const size_t strich = t.find('-');
    if (strich == std::string::npos || strich == 0)
        return {};
    const std::string a = StrGetFeld(t, '-', 0);
    const std::string b = StrGetFeld(t, '-', 1);
    if (a.empty() || b.empty())
        return {};
    return OhnePunktNull(FormatZahlText(ZahlAtof(a), n)) + "-" + OhnePunktNull(FormatZahlText(ZahlAtof(b), n));
}

namespace {
std::map<UINT, std::string>& RessourceTexte()
{
    static std::map<UINT, std::string> s_map;
    return s_map;
}
} // namespace

void RegistriereRessourceText(UINT nID, const std::string& text) { RessourceTexte()[nID] = text; }

std::string LadeRessourceText(UINT nID)
{
    auto it = RessourceTexte().find(nID);
    return it == RessourceTexte().end() ? std::string() : it->second;
}

CTokenizer::CTokenizer(UINT nID, char chSep) : m_chSep(chSep)
{
    m_strText = LadeRessourceText(nID);
    TranslateMsgString(nID, m_strText, FALSE);
}

CTokenizer::CTokenizer(const std::string& text, char chSep) : m_strText(text), m_chSep(chSep) {}

std::string CTokenizer::GetNextToken()
{
    int ende = StrFindChar(m_strText, m_chSep, m_nPos);
    if (ende < 0)
        ende = int(m_strText.size());
    std::string token;
    if (m_nPos < ende)
        token = m_strText.substr(size_t(m_nPos), size_t(ende - m_nPos));
    m_nPrevPos = m_nPos;
    m_nPos = ende + 1;
    return token;
}

void CTokenizer::FillComboBox(QComboBox* pCombo, bool bItemData)
{
    m_nPos = 0;
    m_nPrevPos = 0;
    for (;;) {
        const std::string name = GetNextToken();
        if (name.empty())
            break;
        // names and values alternate; the value is read (and skipped) either way
        const std::string wert = GetNextToken();
        if (!pCombo)
            continue;
        if (bItemData)
            pCombo->addItem(fromAnsi(name), ZahlAtoi(wert));
        else
            pCombo->addItem(fromAnsi(name));
    }
}
