#include "reports/TextKasten.h"

#include "reports/DCZustand.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int Breite(CDC* pDC, const std::string& text)
{
    return int(pDC->GetTextExtent(text).cx);
}

// The advances of a text's characters added up from its start, each byte value measured once:
// an estimate of where a start of the text reaches (kerning and rounding make the real width
// differ by a little), so that a long text is measured a line at a time, never from its start
// over and over.
class CSummenBreiten
{
public:
    CSummenBreiten(CDC* pDC, const std::string& text) : m_summe(text.size() + 1, 0)
    {
        int aBreite[256];
        std::fill(std::begin(aBreite), std::end(aBreite), -1);
        for (size_t i = 0; i < text.size(); ++i) {
            int& b = aBreite[static_cast<unsigned char>(text[i])];
            if (b < 0)
                b = Breite(pDC, text.substr(i, 1));
            m_summe[i + 1] = m_summe[i] + b;
        }
    }
    // Estimated width of the characters from a to e.
    long long Weite(size_t a, size_t e) const { return m_summe[e] - m_summe[a]; }
    // The largest end e >= a whose characters from a are estimated to fit within nBreite.
    size_t Ende(size_t a, long long nBreite) const
    {
        const auto it = std::upper_bound(m_summe.begin() + long(a), m_summe.end(), m_summe[a] + nBreite);
        return size_t(it - m_summe.begin()) - 1;
    }

private:
    std::vector<long long> m_summe;
};

// The end e >= a + nMin of the longest run of the text from a that fits within nBreite with
// the appendix after it: estimated from the summed advances, then checked on the run itself
// (a step or two at most where kerning makes it narrower or wider than the estimate).
size_t PassendesEnde(CDC* pDC, const std::string& text, const CSummenBreiten& summen, size_t a, int nBreite,
                     const std::string& anhang, size_t nMin)
{
    const size_t n = text.size();
    const int nAnhang = anhang.empty() ? 0 : Breite(pDC, anhang);
    size_t e = std::clamp(summen.Ende(a, (long long)nBreite - nAnhang), a + nMin, n);
    auto passt = [&](size_t ende) { return Breite(pDC, text.substr(a, ende - a) + anhang) <= nBreite; };
    while (e > a + nMin && !passt(e))
        --e;
    while (e < n && passt(e + 1))
        ++e;
    return e;
}

// The longest start of the text that fits within nBreite with the appendix after it.
size_t PassenderAnfang(CDC* pDC, const std::string& text, int nBreite, const std::string& anhang)
{
    return PassendesEnde(pDC, text, CSummenBreiten(pDC, text), 0, nBreite, anhang, 0);
}

// A word wider than the line broken into pieces that fit (the last one may be shorter): each
// piece as long as fits, ending after its last hyphen where it has one ("Straßen-" /
// "bau"), never at a hyphen that starts the piece or ends the word. A single character
// wider than the line is a piece of its own.
std::vector<std::string> BrichWort(CDC* pDC, const std::string& wort, int nBreite)
{
    std::vector<std::string> teile;
    const size_t n = wort.size();
    const CSummenBreiten summen(pDC, wort);
    size_t a = 0;
    while (a < n) {
        // the rest is measured only where its estimate says it may fit (at most a line's worth)
        if (summen.Weite(a, n) <= (long long)nBreite + (long long)(n - a) &&
            Breite(pDC, wort.substr(a)) <= nBreite)
            break;
        size_t e = PassendesEnde(pDC, wort, summen, a, nBreite, "", 1);
        if (e >= n)
            break;
        const size_t h = wort.rfind('-', e - 1);
        if (h != std::string::npos && h > a && h + 1 < n)
            e = h + 1;
        teile.push_back(wort.substr(a, e - a));
        a = e;
    }
    teile.push_back(wort.substr(a));
    return teile;
}

// The text cut to end with "…" within nBreite, also when it would fit whole (lines left out
// after it are marked so).
std::string MitAuslassung(CDC* pDC, const std::string& text, int nBreite)
{
    std::string kurz = text.substr(0, PassenderAnfang(pDC, text, nBreite, "…"));
    while (!kurz.empty() && kurz.back() == ' ')
        kurz.pop_back();
    return kurz + "…";
}

// Sets the selected font smaller, not below nMinHoehe, to the largest height at which
// `passt` holds, creating it in `klein`; at nMinHoehe when it holds nowhere. Returns whether
// it holds. Nothing changes when the font is at or below the floor already.
template <typename F> bool SetzeKleiner(CDC* pDC, int nMinHoehe, CFont& klein, F passt)
{
    const int nHoehe = ZeichenHoehe(pDC);
    if (nHoehe <= nMinHoehe)
        return false;
    auto waehle = [&](int h) {
        ErzeugeFontMitHoehe(pDC, klein, h);
        pDC->SelectObject(&klein);
    };
    waehle(nMinHoehe);
    if (!passt())
        return false;
    // widths and line counts change with the height, though not quite evenly: search the
    // largest height that still fits
    int lo = nMinHoehe, hi = nHoehe - 1;
    while (lo < hi) {
        const int m = (lo + hi + 1) / 2;
        waehle(m);
        if (passt())
            lo = m;
        else
            hi = m - 1;
    }
    waehle(lo);
    return true;
}

int ZellenHoehe(CDC* pDC)
{
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return std::max(1, int(tm.tmHeight));
}

// Lines one cell height apart that fit into the box's height, at least one.
int ZeilenImKasten(CDC* pDC, const CRect& r)
{
    const int nZelle = ZellenHoehe(pDC);
    return std::max(1, 1 + (std::abs(r.bottom - r.top) - nZelle) / nZelle);
}

int KastenX(CDC* pDC, const CRect& r)
{
    const UINT a = pDC->GetTextAlign();
    if ((a & TA_CENTER) == TA_CENTER)
        return (r.left + r.right) / 2;
    return (a & TA_RIGHT) ? r.right : r.left;
}

// Lines of a text for nZeilen lines at the selected font, the last ending with "…" when the
// text needs more.
std::vector<std::string> Abgeschnitten(CDC* pDC, const std::string& text, int nBreite, int nZeilen)
{
    std::vector<std::string> z = BrichText(pDC, text, nBreite);
    if (int(z.size()) <= nZeilen)
        return z;
    // what the last line can show comes from it and the next line that holds something
    std::string rest = z[size_t(nZeilen - 1)];
    for (size_t i = size_t(nZeilen); i < z.size(); ++i) {
        rest += " " + z[i];
        if (!z[i].empty())
            break;
    }
    z.resize(size_t(nZeilen));
    z.back() = MitAuslassung(pDC, rest, nBreite);
    return z;
}
} // namespace

int ZeichenHoehe(CDC* pDC)
{
    TEXTMETRIC tm{};
    pDC->GetTextMetrics(&tm);
    return std::max(1, int(tm.tmHeight - tm.tmInternalLeading));
}

void ErzeugeFontMitHoehe(CDC* pDC, CFont& font, int nZeichenHoehe)
{
    LOGFONT lf = pDC->Schrift();
    lf.lfHeight = -std::max(1, nZeichenHoehe);
    lf.lfWidth = 0;
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

std::string KuerzeText(CDC* pDC, const std::string& text, int nBreite)
{
    if (Breite(pDC, text) <= nBreite)
        return text;
    return MitAuslassung(pDC, text, nBreite);
}

std::vector<int> TeileBreite(const std::vector<int>& breiten, int nRaum)
{
    long long nSumme = 0;
    for (int b : breiten)
        nSumme += b;
    if (nSumme <= nRaum)
        return breiten;
    std::vector<size_t> reihe(breiten.size());
    for (size_t i = 0; i < reihe.size(); ++i)
        reihe[i] = i;
    std::stable_sort(reihe.begin(), reihe.end(), [&](size_t a, size_t b) { return breiten[a] < breiten[b]; });
    std::vector<int> r(breiten.size(), 0);
    long long nRest = std::max(0, nRaum);
    for (size_t k = 0; k < reihe.size(); ++k) {
        const long long nAnteil = nRest / (long long)(reihe.size() - k);
        const int b = int(std::min<long long>(breiten[reihe[k]], nAnteil));
        r[reihe[k]] = b;
        nRest -= b;
    }
    return r;
}

std::string PasseTextEin(CDC* pDC, const std::string& text, int nBreite, int nMinHoehe, CFont& klein)
{
    const int nBreit = Breite(pDC, text);
    if (nBreit <= nBreite)
        return text;
    const int nHoehe = ZeichenHoehe(pDC);
    if (nHoehe > nMinHoehe && nBreit > 0) {
        // widths scale with the height; hinting may round up, so step down until it fits
        int h = std::max(nMinHoehe, int(double(nHoehe) * std::max(0, nBreite) / nBreit));
        for (;;) {
            ErzeugeFontMitHoehe(pDC, klein, h);
            pDC->SelectObject(&klein);
            if (Breite(pDC, text) <= nBreite || h == nMinHoehe)
                break;
            h = std::max(nMinHoehe, h - std::max(1, h / 50));
        }
    }
    return KuerzeText(pDC, text, nBreite);
}

void TextEingepasst(CDC* pDC, int x, int y, const std::string& text, int nBreite, int nMinHoehe)
{
    CFont* pAlt = pDC->GetCurrentFont();
    CFont klein;
    const std::string passend = PasseTextEin(pDC, text, nBreite, nMinHoehe, klein);
    pDC->TextOut(x, y, passend);
    if (klein.GetSafeHandle())
        WaehleZurueck(pDC, pAlt);
}

std::vector<std::string> BrichText(CDC* pDC, const std::string& text, int nBreite)
{
    std::vector<std::string> zeilen;
    std::string zeile;
    bool bOffen = false; // a line begun (it may be empty: an empty stored line)
    auto schliesse = [&] {
        zeilen.push_back(zeile);
        zeile.clear();
        bOffen = false;
    };
    auto setzeWort = [&](std::string wort) {
        if (bOffen && !zeile.empty()) {
            if (Breite(pDC, zeile + " " + wort) <= nBreite) {
                zeile += " " + wort;
                return;
            }
            schliesse();
        }
        // a word wider than the line alone is broken where the line is full, at a hyphen
        // where it has one
        if (wort.size() > 1 && Breite(pDC, wort) > nBreite) {
            std::vector<std::string> teile = BrichWort(pDC, wort, nBreite);
            for (size_t k = 0; k + 1 < teile.size(); ++k) {
                zeile = std::move(teile[k]);
                schliesse();
            }
            wort = std::move(teile.back());
        }
        zeile = std::move(wort);
        bOffen = true;
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            schliesse();
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            bOffen = true;
            continue;
        }
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        const size_t e = text.find_first_of(" \t\r\n", i);
        const size_t ende = e == std::string::npos ? text.size() : e;
        setzeWort(text.substr(i, ende - i));
        i = ende;
    }
    if (bOffen || zeilen.empty())
        schliesse();
    return zeilen;
}

std::vector<std::string> SetzeTextEin(CDC* pDC, const std::string& text, int nBreite, int nZeilen, int nMinHoehe,
                                      CFont& klein)
{
    nZeilen = std::max(1, nZeilen);
    std::vector<std::string> z = BrichText(pDC, text, nBreite);
    if (int(z.size()) <= nZeilen)
        return z;
    if (SetzeKleiner(pDC, nMinHoehe, klein, [&] { return int(BrichText(pDC, text, nBreite).size()) <= nZeilen; }))
        return BrichText(pDC, text, nBreite);
    return Abgeschnitten(pDC, text, nBreite, nZeilen);
}

int TextImKasten(CDC* pDC, const CRect& r, const std::string& text, int nMinHoehe)
{
    const int nBreite = std::abs(r.right - r.left);
    const int x = KastenX(pDC, r);
    // the common case: one line that fits, drawn as it stands
    if (text.find_first_of("\r\n") == std::string::npos && Breite(pDC, text) <= nBreite) {
        pDC->TextOut(x, r.top, text);
        return 1;
    }
    CFont* pAlt = pDC->GetCurrentFont();
    CFont klein;
    // a smaller font gives the box room for more lines
    std::vector<std::string> z = BrichText(pDC, text, nBreite);
    if (int(z.size()) > ZeilenImKasten(pDC, r)) {
        if (SetzeKleiner(pDC, nMinHoehe, klein,
                         [&] { return int(BrichText(pDC, text, nBreite).size()) <= ZeilenImKasten(pDC, r); }))
            z = BrichText(pDC, text, nBreite);
        else
            z = Abgeschnitten(pDC, text, nBreite, ZeilenImKasten(pDC, r));
    }
    const int nZelle = ZellenHoehe(pDC) * (r.bottom < r.top ? -1 : 1);
    for (size_t i = 0; i < z.size(); ++i)
        pDC->TextOut(x, r.top + int(i) * nZelle, z[i]);
    if (klein.GetSafeHandle())
        WaehleZurueck(pDC, pAlt);
    return int(z.size());
}

void ZahlImKasten(CDC* pDC, const CRect& r, const std::string& zahl, int nMinHoehe)
{
    const int nBreite = std::abs(r.right - r.left);
    const int x = KastenX(pDC, r);
    if (Breite(pDC, zahl) <= nBreite) {
        pDC->TextOut(x, r.top, zahl);
        return;
    }
    CFont* pAlt = pDC->GetCurrentFont();
    CFont klein;
    const bool bPasst = SetzeKleiner(pDC, nMinHoehe, klein, [&] { return Breite(pDC, zahl) <= nBreite; });
    pDC->TextOut(x, r.top, bPasst ? zahl : std::string("###"));
    if (klein.GetSafeHandle())
        WaehleZurueck(pDC, pAlt);
}

std::vector<std::string_view> GespeicherteZeilen(std::string_view text)
{
    const std::string_view umbruch = GESPEICHERTER_UMBRUCH;
    std::vector<std::string_view> zeilen;
    for (size_t a = 0;;) {
        const size_t e = text.find(umbruch, a);
        zeilen.push_back(text.substr(a, e == std::string_view::npos ? std::string_view::npos : e - a));
        if (e == std::string_view::npos)
            return zeilen;
        a = e + umbruch.size();
    }
}

std::vector<std::string> ZeilenMitText(std::string_view text)
{
    std::vector<std::string> zeilen;
    for (const std::string_view z : GespeicherteZeilen(text)) {
        const size_t a = z.find_first_not_of(' '), e = z.find_last_not_of(' ');
        if (a != std::string_view::npos)
            zeilen.emplace_back(z.substr(a, e - a + 1));
    }
    return zeilen;
}

std::string AufEinerZeile(const std::string& text)
{
    if (text.find(GESPEICHERTER_UMBRUCH) == std::string::npos)
        return text;
    std::string zeile;
    for (const std::string& z : ZeilenMitText(text)) {
        if (!zeile.empty())
            zeile += ' ';
        zeile += z;
    }
    return zeile;
}
