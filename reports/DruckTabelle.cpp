/*
 * Draws tables either from coordinate arrays, line by line and text by text, or from templates
 * whose items name grid lines by index, and fits single values into their cells. Cell and line
 * templates are cut up by the same two helpers and can be laid over the same arrays. A value for a
 * cell enters through WertImKasten, which sorts it into requirement, number or other text;
 * requirements are first rewritten by Vergleichsform, which also decides on the Symbol font.
 * Coordinates grow upwards, so lower rows have smaller y.
 */
#include "reports/DruckTabelle.h"

#include "platform/Zahl.h"
#include "records/StrHelfer.h"
#include "reports/DCZustand.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void CDruckTabelle::ZeichneLinien() const
{
    // An unset context or an empty grid draws nothing. The coordinate arrays are not tested: they
    // must hold as many entries as the two counts say.
    if (!m_pDC || m_nSpalten <= 0 || m_nZeilen <= 0)
        return;
    for (int r = 0; r < m_nZeilen; ++r) {
        m_pDC->MoveTo(m_pX[0], m_pY[r]);
        m_pDC->LineTo(m_pX[m_nSpalten - 1], m_pY[r]);
    }
    for (int c = 0; c < m_nSpalten; ++c) {
        const int s = m_pStartZeile ? m_pStartZeile[c] : 0;
        // A start row outside the table suppresses the vertical, so -1 hides a column line. With
        // four row lines, a start of 1 draws from m_pY[1] to m_pY[3].
        if (s < 0 || s >= m_nZeilen)
            continue;
        m_pDC->MoveTo(m_pX[c], m_pY[s]);
        m_pDC->LineTo(m_pX[c], m_pY[m_nZeilen - 1]);
    }
}

void CDruckTabelle::SchreibeZentriert(int c1, int c2, int r, const std::string& text) const
{
    if (!m_pDC || !Gueltig(c1, r) || !Gueltig(c2, r))
        return;
    // Passes on the middle as a point; the text is centred on it only if the caller has selected a
    // centred alignment.
    m_pDC->TextOut((m_pX[c1] + m_pX[c2]) / 2, m_pY[r], text);
}

void CDruckTabelle::SchreibeLinks(int c, int r, const std::string& text) const
{
    if (!m_pDC || !Gueltig(c, r))
        return;
    m_pDC->TextOut(m_pX[c] + m_nEinzug, m_pY[r], text);
}

void CDruckTabelle::SchreibeFolge(int c1, int c2, int r, int dc, int dr, const std::string& text) const
{
    for (int k = 0;; ++k) {
        const std::string item = StrGetFeld(text, '\t', k);
        if (item.empty())
            break;
        // An item that steps outside the table is dropped by SchreibeZentriert, while the loop
        // runs on to the end of the list.
        SchreibeZentriert(c1 + k * dc, c2 + k * dc, r + k * dr, item);
    }
}

void ZeichneGitter(CDC* pDC, const int x[], int nX, const int y[], int nY)
{
    if (nX <= 0 || nY <= 0)
        return;
    for (int i = 0; i < nY; ++i) {
        pDC->MoveTo(x[0], y[i]);
        pDC->LineTo(x[nX - 1], y[i]);
    }
    for (int j = 0; j < nX; ++j) {
        pDC->MoveTo(x[j], y[0]);
        pDC->LineTo(x[j], y[nY - 1]);
    }
}

void TextHochTief(CDC* pDC, int x, int y, int dy, const std::string& text)
{
    std::string s = text;
    int yAktuell = y;
    for (;;) {
        // Without a further tag p is npos, and substr then yields the whole remainder, which is
        // drawn before the return.
        const size_t p = s.find('<');
        const std::string teil = s.substr(0, p);
        pDC->TextOut(x, yAktuell, teil);
        if (p == std::string::npos)
            return;
        // Measured in the selected font and added to x, so the pieces join up only with left
        // alignment.
        x += pDC->GetTextExtent(teil).cx;
        if (p + 3 >= s.size())
            return;
        switch (s[p + 1]) {
        case 'h':
            // Heights are set from the base y and do not add up: a second "<h>" changes nothing.
            // "H<t>2<n>O" draws H at y, 2 at y - dy and O at y again.
            yAktuell = y + dy;
            break;
        case 'n':
            yAktuell = y;
            break;
        case 't':
            yAktuell = y - dy;
            break;
        default:
            break;
        }
        // Skips three characters, the "<", the letter and the one after it. An unknown letter is
        // dropped with its tag and keeps the current height.
        s = s.substr(p + 3);
    }
}

namespace
{
// Four (or five) blank-separated integers; an empty or non-numeric value reads 0.
void LeseIndizes(const std::string& text, int* a, int n)
{
    for (int i = 0; i < n; ++i)
        a[i] = ZahlAtoi(StrGetFeld(text, ' ', i));
}

bool InBereich(int i, const std::vector<int>& v)
{
    // The sign is tested first; a negative index cast to size_t would become a huge number.
    return i >= 0 && size_t(i) < v.size();
}

// The items of a template in order, as StrGetGeklammert counts them ("{" to the next "}",
// the next "{" looked for after that "}"), up to the first empty one, in one walk over the
// template: looking each item up from the start again cost the long page-D templates a
// quadratic search.
std::vector<std::string_view> Items(std::string_view vorlage)
{
    // The views point into the template, so its text must outlive them.
    std::vector<std::string_view> items;
    for (size_t pos = 0;;) {
        const size_t a = vorlage.find('{', pos);
        const size_t b = a == std::string_view::npos ? a : vorlage.find('}', a + 1);
        // An unclosed "{" ends the list just as "{}" does.
        if (b == std::string_view::npos || b == a + 1)
            return items;
        items.push_back(vorlage.substr(a + 1, b - a - 1));
        pos = b + 1;
    }
}
} // namespace

void ZeichneZellenMarkup(CDC* pDC, const std::string& vorlage, const std::vector<int>& spalten,
                         const std::vector<int>& zeilen, const std::map<std::string, std::string>& werte,
                         CFont* pNormal, CFont* pStark, CFont* pMono)
{
    for (const std::string_view sicht : Items(vorlage)) {
        const std::string item(sicht);
        int k[4];
        // The order is column, row, column, row. "{0 1 2 2|a_L|x}" spans columns 0 to 2 and rows 1
        // to 2.
        LeseIndizes(StrGetTeil(item, "|", 0), k, 4);
        if (!InBereich(k[0], spalten) || !InBereich(k[2], spalten) || !InBereich(k[1], zeilen) ||
            !InBereich(k[3], zeilen))
            continue;
        const std::string attribute = StrGetTeil(item, "|", 1);
        std::string text = StrGetTeil(item, "|", 2);
        CRect r(spalten[size_t(k[0])] + 80, zeilen[size_t(k[1])], spalten[size_t(k[2])] - 80, zeilen[size_t(k[3])]);
        // Remembered because the text is replaced next: values from the map are fitted to the
        // cell, fixed template texts are drawn as they are.
        const bool bWert = !text.empty() && text[0] == '#';
        if (bWert) {
            const auto it = werte.find(text.substr(1));
            text = it == werte.end() ? std::string() : it->second;
        }
        if (attribute.find("s_3") != std::string::npos)
            pDC->SelectObject(pStark);
        else if (attribute.find("f_mono") != std::string::npos)
            pDC->SelectObject(pMono);
        else
            pDC->SelectObject(pNormal);
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
        if (attribute.find("a_L") != std::string::npos)
            nFormat |= DT_LEFT;
        else if (attribute.find("a_R") != std::string::npos)
            nFormat |= DT_RIGHT;
        else
            nFormat |= DT_CENTER;

        // A "<" at the very start does not count as a tag, so a requirement such as "<= 3" is
        // drawn as plain text.
        if (StrFind(text, "<", 0) <= 0 && !bWert) {
            pDC->DrawText(text, &r, nFormat);
            continue;
        }
        if (StrFind(text, "<", 0) <= 0) {
            // a value from the record fits its cell: smaller, then "…", a number "###"
            CFont* pGewaehlt = pDC->GetCurrentFont();
            CFont klein;
            std::string passend = PasseTextEin(pDC, text, std::abs(r.right - r.left), MIN_HOEHE_TITEL, klein);
            // A number that had to be cut, recognised by the ellipsis 0x85 at its end, is replaced
            // entirely, since its remaining digits would read as a different number.
            if (passend != text && IstZahl(text))
                passend = passend.back() == '\x85' ? "###" : passend;
            pDC->DrawText(passend, &r, nFormat);
            // The smaller font is local to this block and must be deselected before it is
            // destroyed.
            if (klein.GetSafeHandle())
                WaehleZurueck(pDC, pGewaehlt);
            continue;
        }
        // segments with a lowered or raised index, each continuing where the last one ended
        std::string s = text;
        while (!s.empty()) {
            const int p = StrFind(s, "<", 0);
            std::string rest;
            int nStufe = 0;
            if (p > 0) {
                const char buchstabe = size_t(p) + 1 < s.size() ? s[size_t(p) + 1] : '\0';
                rest = size_t(p) + 3 < s.size() ? s.substr(size_t(p) + 3) : std::string();
                s.resize(size_t(p));
                // Steps are relative here: "n" takes back one "t" and is not a return to a fixed
                // base line as in TextHochTief. Other letters leave the height alone.
                nStufe = buchstabe == 't' ? -90 : buchstabe == 'n' ? 90 : 0;
            }
            pDC->MoveTo(r.left, r.top);
            pDC->SetTextAlign(TA_UPDATECP);
            pDC->DrawText(s, &r, nFormat);
            // Changed after drawing, because the tag applies to the segment that follows it.
            r.top += nStufe;
            r.left = pDC->GetCurrentPosition().x;
            s = rest;
        }
        // 0 is left, top and no position update. Without it the next cell would be drawn from the
        // current position; the caller's own alignment is not brought back.
        pDC->SetTextAlign(0);
    }
}

int ZeichneLinienMarkup(CDC* pDC, const std::string& vorlage, const std::vector<int>& spalten,
                        const std::vector<int>& zeilen, int yStart)
{
    int yMin = yStart;
    for (const std::string_view sicht : Items(vorlage)) {
        const std::string item(sicht);
        int k[4];
        // Reads four numbers; a fifth in the item has no effect, and the line takes the selected
        // pen.
        LeseIndizes(item, k, 4);
        if (!InBereich(k[0], spalten) || !InBereich(k[2], spalten) || !InBereich(k[1], zeilen) ||
            !InBereich(k[3], zeilen))
            continue;
        pDC->MoveTo(spalten[size_t(k[0])], zeilen[size_t(k[1])]);
        pDC->LineTo(spalten[size_t(k[2])], zeilen[size_t(k[3])]);
        // Looks at end points alone. With yStart -500 and lines ending at -300 and -900 the result
        // is -900.
        yMin = std::min(yMin, zeilen[size_t(k[3])]);
    }
    return yMin;
}

bool IstZahl(const std::string& text)
{
    std::string_view zahl = text;
    const size_t b = zahl.find_last_of(' ');
    // Strips a unit of one to three letters together with its blank: "412.50 kg" is tested as
    // "412.50". In "5 M.-%" the last part is not purely letters, so it stays and the M makes the
    // text no number.
    if (b != std::string::npos && b + 1 < zahl.size() && zahl.size() - b <= 4 &&
        std::all_of(zahl.begin() + long(b) + 1, zahl.end(),
                    [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
        zahl = zahl.substr(0, b);
    bool bZiffer = false;
    for (char c : zahl) {
        if (c >= '0' && c <= '9')
            bZiffer = true;
        else if (!std::strchr(" +-.,%<>=", c))
            return false;
    }
    // Signs alone, such as "-", are not a number.
    return bZiffer;
}

void WertImKasten(CDC* pDC, const CRect& r, const std::string& wert)
{
    // only a value that starts with an operator can be a requirement
    const size_t a = wert.find_first_not_of(' ');
    std::string vergleich;
    if (a != std::string::npos && (wert[a] == '<' || wert[a] == '>'))
        vergleich = wert;
    // The copy is compared because Vergleichsform returns false for a plain "<" but still tidies
    // it: "<5" becomes "< 5" and counts as a requirement. "< 5" comes back unchanged and goes on
    // to the number branch, which ends in the same ZahlImKasten.
    if (!vergleich.empty() && (Vergleichsform(vergleich) || vergleich != wert))
        ZeichneAnforderungImKasten(pDC, r, wert);
    else if (IstZahl(wert))
        ZahlImKasten(pDC, r, wert);
    else
        TextImKasten(pDC, r, wert);
}

bool Vergleichsform(std::string& text)
{
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string::npos || (text[a] != '<' && text[a] != '>'))
        return false;
    const bool bGleich = a + 1 < text.size() && text[a + 1] == '=';
    const size_t z = text.find_first_not_of(' ', a + (bGleich ? 2 : 1));
    const std::string zahl = z == std::string::npos ? std::string() : text.substr(z);
    // Letters would come out as Greek in the Symbol font. Bytes from 0xC0 up cover the accented
    // letters; the cast is needed where char is signed.
    const bool bBuchstaben = std::any_of(zahl.begin(), zahl.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (unsigned char)c >= 0xC0;
    });
    if (bBuchstaben || zahl.empty())
        return false;
    const char* zeichen = text[a] == '<' ? (bGleich ? "\xA3" : "<") : (bGleich ? "\xB3" : ">");
    // Rewritten for "<" and ">" too, although these return false; on the earlier exits the text
    // stays as it was.
    text = std::string(zeichen) + " " + zahl;
    return bGleich;
}

void ZeichneAnforderungImKasten(CDC* pDC, const CRect& r, const std::string& wert)
{
    std::string t = wert;
    if (!Vergleichsform(t)) {
        ZahlImKasten(pDC, r, t);
        return;
    }
    // Starts from the selected font's description, so the size carries over and only face and
    // character set change.
    LOGFONT lf = pDC->Schrift();
    lf.lfFaceName = "Symbol";
    lf.lfCharSet = SYMBOL_CHARSET;
    CFont symbol;
    symbol.CreateFontIndirect(&lf);
    CFont* pAlt = pDC->SelectObject(&symbol);
    ZahlImKasten(pDC, r, t);
    // The local Symbol font has to be deselected before it is destroyed at the end of the
    // function.
    WaehleZurueck(pDC, pAlt);
}
