/*
 * Measures and places text for a device context, working in device units and converting to logical
 * units only at the borders. Each path first obtains the resolved font, which is kept in
 * m_pSchrift and backed by a small store of earlier results. TextOut places one run relative to a
 * reference point, while DrawText lets LayoutText break, shorten and align lines inside a
 * rectangle. The finished runs go to the backend if there is one; measuring and moving the current
 * position work without it.
 */
#include "platform/zeichnen/CDC.h"

#include "platform/Ansi.h"
#include "platform/zeichnen/CDCIntern.h"
#include "platform/zeichnen/CDCPainter.h"
#include "platform/zeichnen/CDCSchrift.h"

#include <algorithm>
#include <cmath>

using cdc_intern::Runde;

// ---------------------------------------------------------------------------------------
// Text

const SGeraetSchrift& CDC::GeraetSchrift() const
{
    // The reference handed out belongs to m_pSchrift and must not be kept beyond a change of that
    // pointer.
    if (!m_pSchrift)
        GeraetSchriftPtr();
    return *m_pSchrift;
}

// A set m_pSchrift is returned without comparing anything, so whatever changes the font or the
// scale has to reset it first. After a reset the stored results are searched by scale, DPI and
// font, and LoeseSchriftAuf runs only when none fits. The scales are compared without sign, so a
// mirrored axis shares its font with the unmirrored one.
std::shared_ptr<const SGeraetSchrift> CDC::GeraetSchriftPtr() const
{
    if (m_pSchrift)
        return m_pSchrift;
    const double sx = std::fabs(m_dSkalaX), sy = std::fabs(m_dSkalaY);
    const int nDpiY = GetDeviceCaps(LOGPIXELSY);
    for (const SGeloest& g : m_aGeloest)
        if (g.pSchrift && g.sx == sx && g.sy == sy && g.nDpiY == nDpiY && g.pSchrift->log == m_z.font)
            return m_pSchrift = g.pSchrift;
    m_pSchrift = LoeseSchriftAuf(m_z.font, sx, sy, nDpiY);
    // The slots are filled in a ring and the oldest entry is overwritten. A font still held
    // elsewhere survives that through its shared_ptr.
    m_aGeloest[m_nGeloest] = {m_pSchrift, sx, sy, nDpiY};
    m_nGeloest = (m_nGeloest + 1) % ANZ_GELOEST;
    return m_pSchrift;
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    const SGeraetSchrift& f = GeraetSchrift();
    m_nGemessen += text.size();
    const double w = f.Breite(text);
    // Dividing by the absolute scale keeps the size positive on a mirrored axis: a width of 120
    // device units at a scale of -2 gives 60.
    return CSize(Runde(w / std::fabs(m_dSkalaX)), Runde((f.ascent + f.descent) / std::fabs(m_dSkalaY)));
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* pTm) const
{
    if (!pTm)
        return FALSE;
    const SGeraetSchrift& f = GeraetSchrift();
    const double sx = std::fabs(m_dSkalaX), sy = std::fabs(m_dSkalaY);
    TEXTMETRIC tm;
    tm.tmAscent = Runde(f.ascent / sy);
    tm.tmHeight = Runde((f.ascent + f.descent) / sy);
    // Taken as a difference so that ascent and descent add up to the height. With 10.4 and 3.4 at
    // scale 1 the ascent is 10 and the height 14, so the descent becomes 4, where rounding it
    // alone would give 3.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max(0, Runde((f.ascent + f.descent - f.em) / sy));
    tm.tmExternalLeading = Runde(f.leading / sy);
    tm.tmAveCharWidth = Runde(f.mittlereBreite / sx);
    tm.tmMaxCharWidth = Runde(f.maxBreite / sx);
    tm.tmWeight = m_z.font.lfWeight <= 0 ? FW_NORMAL : m_z.font.lfWeight;
    tm.tmItalic = m_z.font.lfItalic;
    tm.tmUnderlined = m_z.font.lfUnderline;
    tm.tmStruckOut = m_z.font.lfStrikeOut;
    // As GDI: the low bit set means a variable pitch; 4 marks a TrueType font.
    tm.tmPitchAndFamily = BYTE((f.bFest ? 0 : 1) | 4 | (m_z.font.lfPitchAndFamily & 0xF0));
    tm.tmCharSet = f.bSymbol ? SYMBOL_CHARSET : ANSI_CHARSET;
    *pTm = tm;
    return TRUE;
}

// With TA_UPDATECP the passed x and y are ignored: the text starts at the current position and
// moves it on. The reference point is a copy, so the backend still receives the starting point
// after that move.
BOOL CDC::TextOut(int x, int y, const std::string& text)
{
    const SGeraetSchrift& f = GeraetSchrift();
    const UINT ta = m_z.nTextAlign;
    const bool bCP = (ta & TA_UPDATECP) != 0;
    const CPoint ref = bCP ? m_z.ptAktuell : CPoint(x, y);
    const double w = f.Breite(text);
    // As GDI in its compatible mode: where the mapping turns one axis over (y upward in the
    // metric modes), the angle turns over too, so 2700 reads upward on a MM_HIMETRIC page.
    double winkel = f.winkel;
    if (m_dSkalaX * m_dSkalaY < 0 && winkel != 0.0)
        winkel = 360.0 - winkel;
    const double a = winkel * M_PI / 180.0;
    const double ca = winkel == 0.0 ? 1.0 : std::cos(a), sa = winkel == 0.0 ? 0.0 : std::sin(a);
    // Offsets in the text's own frame: along the baseline and downward from it.
    double ox = 0, oy = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it has to be compared as a whole and
    // tested first; otherwise centred text would be taken for right-aligned.
    if ((ta & TA_CENTER) == TA_CENTER)
        ox = -w / 2;
    else if (ta & TA_RIGHT)
        ox = -w;
    // The same overlap as above: TA_BASELINE (24) includes the bit of TA_BOTTOM (8).
    if ((ta & TA_BASELINE) == TA_BASELINE)
        oy = 0;
    else if (ta & TA_BOTTOM)
        oy = -f.descent;
    else
        oy = f.ascent;
    double dx, dy;
    LPtoDPF(ref.x, ref.y, dx, dy);
    STextLauf lauf;
    // Turns the offset counterclockwise while device y grows downward, hence the minus before ox *
    // sa. At 90 degrees with top alignment, ox 0 and an ascent of 10, the baseline starts 10 to
    // the right of the reference point and the text runs upward.
    lauf.x = dx + ox * ca + oy * sa;
    lauf.y = dy - ox * sa + oy * ca;
    lauf.breite = w;
    lauf.text = text;
    if (bCP) {
        double vorschub = 0;
        if ((ta & TA_CENTER) == TA_CENTER)
            vorschub = 0;
        else if (ta & TA_RIGHT)
            vorschub = -w;
        else
            vorschub = w;
        // The advance is a device length and is divided by the signed scale, so it points the
        // right way on mirrored axes too. Unrotated, left-aligned text of width 50 at scale 2
        // moves x by 25; right-aligned text moves it back, and centred text leaves it alone.
        const double lx = ref.x + vorschub * ca / m_dSkalaX;
        const double ly = ref.y - vorschub * sa / m_dSkalaY;
        m_z.ptAktuell = CPoint(Runde(lx), Runde(ly));
    }
    if (m_pBackend) {
        m_aLauf.clear();
        m_aLauf.push_back(std::move(lauf));
        m_pBackend->TextOut(*this, ref, text, m_aLauf, winkel, m_z.nBkMode == OPAQUE);
    }
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, const CRect* pRect, const std::string& text)
{
    // Filled before the text is drawn, which would otherwise be covered, and before the clip is
    // narrowed.
    if (pRect && (nOptions & ETO_OPAQUE) && m_pBackend)
        m_pBackend->FillSolidRect(*this, *pRect, m_z.bkFarbe);
    if (pRect && (nOptions & ETO_CLIPPED)) {
        // Region and flag are saved together, because the intersection changes the clip state and
        // the next text must find the former one again.
        const bool bAlt = m_z.bClip;
        const QRegion alt = m_z.clip;
        IntersectClipRect(*pRect);
        TextOut(x, y, text);
        SetzeClip(alt, bAlt);
    } else {
        TextOut(x, y, text);
    }
    return TRUE;
}

// A negative n means that the text ends at its zero byte. Otherwise exactly n bytes are taken,
// zero bytes included, so n must not exceed the buffer.
int CDC::DrawText(const char* text, int n, CRect* pRect, UINT nFormat)
{
    if (!text)
        return 0;
    if (n < 0)
        return DrawText(std::string(text), pRect, nFormat);
    return DrawText(std::string(text, size_t(n)), pRect, nFormat);
}

int CDC::DrawText(const std::string& text, CRect* pRect, UINT nFormat)
{
    if (!pRect)
        return 0;
    std::vector<STextLauf> laeufe;
    const CRect rcAlt = *pRect;
    // With DT_CALCRECT no runs are requested: LayoutText then only adjusts the rectangle, and
    // nothing is drawn.
    const int h = LayoutText(text, pRect, nFormat, (nFormat & DT_CALCRECT) ? nullptr : &laeufe);
    if (!(nFormat & DT_CALCRECT) && m_pBackend)
        m_pBackend->DrawText(*this, text, rcAlt, nFormat, laeufe);
    return h;
}

// Works in stages, each on the result of the one before: split into lines, wrap, shorten, measure,
// position. DT_CALCRECT stops after measuring. The return value is the text height in logical
// units and is not negative, whatever the direction of the axis.
int CDC::LayoutText(const std::string& roh, CRect* pRect, UINT fmt, std::vector<STextLauf>* pLaeufe)
{
    const SGeraetSchrift& f = GeraetSchrift();
    const std::string text = (fmt & DT_NOPREFIX) ? roh : OhneMnemonik(roh);
    const QRect rc = GeraetRect(*pRect);
    const double zeilenHoehe = f.ascent + f.descent;
    const double sy = std::fabs(m_dSkalaY);
    // Tab stops lie eight average characters apart; the lower bound of 1 keeps the divisions by
    // tabBreite away from zero.
    const double tabBreite = 8.0 * std::max(1.0, f.mittlereBreite);
    const bool bTabs = (fmt & DT_EXPANDTABS) != 0;

    // Width of a piece of a line, with tabs expanded from the line's start.
    auto breite = [&](const std::string& s) {
        if (!bTabs || s.find('\t') == std::string::npos)
            return f.Breite(s);
        double x = 0;
        size_t a = 0;
        for (;;) {
            const size_t t = s.find('\t', a);
            x += f.Breite(s.substr(a, t == std::string::npos ? std::string::npos : t - a));
            if (t == std::string::npos)
                break;
            // Moves to the next stop, always beyond x: with stops every 56 units, both 56 and 60
            // lead to 112. The small addend lets a sum that fell just short of a stop through
            // rounding count as having reached it.
            x = (std::floor(x / tabBreite + 1e-9) + 1) * tabBreite;
            a = t + 1;
        }
        return x;
    };

    // 1. Lines.
    std::vector<std::string> zeilen;
    if (fmt & DT_SINGLELINE) {
        zeilen.push_back(text);
    } else {
        size_t a = 0;
        // Runs one step past the last character so that the text after the final break is stored
        // too.
        for (size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
                zeilen.push_back(text.substr(a, i - a));
                // "\r\n" is one break; without the extra step it would produce an empty line in
                // between.
                if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                a = i + 1;
            }
        }
        if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            zeilen.pop_back(); // a final line break opens no further line
    }

    // 2. Word wrap at blanks.
    if ((fmt & DT_WORDBREAK) && !(fmt & DT_SINGLELINE)) {
        std::vector<std::string> umbrochen;
        const double max = rc.width();
        for (const std::string& z : zeilen) {
            if (breite(z) <= max) {
                umbrochen.push_back(z);
                continue;
            }
            std::string aktuell;
            size_t i = 0;
            while (i < z.size()) {
                // Next word with the blanks in front of it.
                size_t j = i;
                while (j < z.size() && z[j] == ' ')
                    ++j;
                while (j < z.size() && z[j] != ' ')
                    ++j;
                const std::string stueck = z.substr(i, j - i);
                std::string probe = aktuell + stueck;
                // A word is accepted on an empty line whatever its width, so an overlong word
                // stays whole and sticks out.
                if (aktuell.empty() || breite(probe) <= max) {
                    aktuell = probe;
                } else {
                    umbrochen.push_back(aktuell);
                    // Blanks at the point of a wrap are dropped. If "aa bb" fits but "aa bb cc"
                    // does not, the pieces "aa", " bb" and " cc" become the lines "aa bb" and
                    // "cc".
                    size_t k = 0;
                    while (k < stueck.size() && stueck[k] == ' ')
                        ++k;
                    aktuell = stueck.substr(k);
                }
                i = j;
            }
            umbrochen.push_back(aktuell);
        }
        zeilen.swap(umbrochen);
    }

    // 3. Ellipsis at the end of lines too long.
    if (fmt & DT_END_ELLIPSIS) {
        const double max = rc.width();
        for (std::string& z : zeilen) {
            if (breite(z) <= max)
                continue;
            std::string kurz = z;
            // Ends at the latest with an empty rest, so a very narrow rectangle still gets the
            // bare "...".
            while (!kurz.empty() && breite(kurz + "...") > max)
                kurz.pop_back();
            z = kurz + "...";
        }
    }

    if (text.empty())
        zeilen.clear();
    std::vector<double> breiten;
    double maxBreite = 0;
    for (const std::string& z : zeilen) {
        breiten.push_back(breite(z));
        maxBreite = std::max(maxBreite, breiten.back());
    }
    // Empty text has height 0, except with DT_SINGLELINE, where it counts as one line.
    const double gesamtHoehe =
        zeilen.empty() && !(fmt & DT_SINGLELINE) ? 0.0 : zeilenHoehe * std::max<size_t>(1, zeilen.size());
    const int hoeheLogisch = Runde(gesamtHoehe / sy);

    if (fmt & DT_CALCRECT) {
        // Divided by the signed scale, so the rectangle follows the axis: a height of 30 at a
        // scale of -2 puts bottom 15 below top in value, while 15 is returned.
        pRect->right = pRect->left + Runde(maxBreite / m_dSkalaX);
        pRect->bottom = pRect->top + Runde(gesamtHoehe / m_dSkalaY);
        return hoeheLogisch;
    }
    if (!pLaeufe || zeilen.empty())
        return hoeheLogisch;

    // 4. Positions.
    double y0 = rc.top();
    // Vertical alignment applies to single-line text only; several lines start at the top.
    if (fmt & DT_SINGLELINE) {
        if (fmt & DT_VCENTER)
            y0 = rc.top() + (rc.height() - zeilenHoehe) / 2.0;
        else if (fmt & DT_BOTTOM)
            y0 = rc.top() + rc.height() - zeilenHoehe;
    }
    const bool bCP = (m_z.nTextAlign & TA_UPDATECP) != 0;
    for (size_t i = 0; i < zeilen.size(); ++i) {
        double x0 = rc.left();
        if (fmt & DT_CENTER)
            x0 = rc.left() + (rc.width() - breiten[i]) / 2.0;
        else if (fmt & DT_RIGHT)
            x0 = rc.left() + rc.width() - breiten[i];
        // Only x comes from the current position, and only for the first line; the height and the
        // later lines follow the rectangle.
        if (bCP && i == 0) {
            double cx, cy;
            LPtoDPF(m_z.ptAktuell.x, m_z.ptAktuell.y, cx, cy);
            x0 = cx;
        }
        const double basis = y0 + double(i) * zeilenHoehe + f.ascent;
        // Split at tabs into runs.
        const std::string& z = zeilen[i];
        size_t a = 0;
        double x = 0;
        for (;;) {
            // The stops must be computed exactly as in breite(), or the runs would no longer match
            // the widths used for wrapping and alignment.
            const size_t t = bTabs ? z.find('\t', a) : std::string::npos;
            STextLauf lauf;
            lauf.text = z.substr(a, t == std::string::npos ? std::string::npos : t - a);
            lauf.x = x0 + x;
            lauf.y = basis;
            lauf.breite = f.Breite(lauf.text);
            lauf.bClip = !(fmt & DT_NOCLIP);
            lauf.rcClip = rc;
            x += lauf.breite;
            // Leading or doubled tabs give empty runs; they are left out, but x still advances.
            if (!lauf.text.empty())
                pLaeufe->push_back(std::move(lauf));
            if (t == std::string::npos)
                break;
            x = (std::floor(x / tabBreite + 1e-9) + 1) * tabBreite;
            a = t + 1;
        }
        if (bCP && i + 1 == zeilen.size()) {
            // Reverses the mapping for x: an end at 150 with viewport origin 10, scale 2 and
            // window origin 5 gives 140 / 2 + 5 = 75. The current y stays as it was.
            m_z.ptAktuell.x = Runde((x0 + breiten[i] - m_z.ptViewportOrg.x) / m_dSkalaX + m_z.ptWindowOrg.x);
        }
    }
    return hoeheLogisch;
}
