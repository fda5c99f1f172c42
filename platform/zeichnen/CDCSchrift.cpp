/*
 * Resolves a LOGFONT into a Qt font sized for one device resolution, together with its metrics,
 * and measures text with it. LoeseSchriftAuf looks in its cache first, then picks the family,
 * works out the em in device pixels, converts it to points and measures on a one-pixel image of
 * the same resolution. The result is shared and const; only the remembered widths inside it change
 * later. Those widths and the static caches are not locked, so calls belong on one thread. Text
 * passes through Unicode before measuring, which takes the symbol table or fromAnsi depending on
 * the font.
 */
#include "platform/zeichnen/CDCSchrift.h"

#include "platform/Ansi.h"

#include <QImage>
#include <cmath>
#include <map>
#include <tuple>

namespace
{

// Adobe Symbol encoding of the bytes 0x20 to 0xFF (0 where the font has no character).
constexpr char16_t kSymbol[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D,
    0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D,
    0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D,
    0x223C, 0,
    // 0x80 - 0x9F: not used by the font
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0,
    0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286,
    0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1,
    0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
    0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD,
    0};

// A paint device of a given resolution, so that metrics match what a painter on the real
// device gets for the same point size.
const QPaintDevice* MessGeraet(int nDpi)
{
    // Entries are never removed and map nodes do not move, so the returned pointer stays valid for
    // the rest of the run.
    static std::map<int, QImage> s_geraete;
    auto it = s_geraete.find(nDpi);
    if (it == s_geraete.end()) {
        QImage bild(1, 1, QImage::Format_RGB32);
        // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre.
        const int dpm = int(std::lround(nDpi / 0.0254));
        bild.setDotsPerMeterX(dpm);
        bild.setDotsPerMeterY(dpm);
        it = s_geraete.emplace(nDpi, std::move(bild)).first;
    }
    return &it->second;
}

// (ascent + descent) / em of a face, measured once at a large size.
double ZellVerhaeltnis(const QFont& basis)
{
    static std::map<std::tuple<QString, int, bool>, double> s_cache;
    // The size is not part of the key: the ratio is taken at 1000 pixels without hinting and then
    // used for every size of the face.
    const auto key = std::make_tuple(basis.family(), int(basis.weight()), basis.italic());
    auto it = s_cache.find(key);
    if (it != s_cache.end())
        return it->second;
    QFont f(basis);
    f.setPixelSize(1000);
    f.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF fm(f);
    double v = (fm.ascent() + fm.descent()) / 1000.0;
    // Written as a negation so that NaN also gets the fallback. The result is used as a divisor,
    // so it must not be zero.
    if (!(v > 0.2 && v < 5.0))
        v = 1.15;
    s_cache.emplace(key, v);
    return v;
}

bool GleichNoCase(const std::string& a, const char* b)
{
    return AnsiGleichNoCase(a, b);
}

double Winkel(LONG esc)
{
    // Escapement 1 or 2701 (the report fonts) means upright or turned by 270 degrees:
    // angles within half a degree of a right angle snap to it, so text stays crisp.
    double w = std::fmod(double(esc) / 10.0, 360.0);
    // fmod keeps the sign: an escapement of -900 gives -90 and becomes 270.
    if (w < 0)
        w += 360.0;
    const double r = std::round(w / 90.0) * 90.0;
    // 2701 is 270.1 degrees; the nearest right angle is 270, only 0.1 away, so it becomes exactly
    // 270.
    if (std::fabs(w - r) < 0.5)
        w = r;
    // Snapping can reach a full turn: 3597 is 359.7 degrees, rounds to 360 and must end as 0.
    if (w >= 360.0)
        w -= 360.0;
    return w;
}

using SchriftKey = std::tuple<LONG, LONG, LONG, LONG, int, int, int, int, std::string, long long, long long, int>;

} // namespace

QString SymbolZuUnicode(const std::string& text)
{
    QString r;
    // Each byte yields exactly one UTF-16 unit, so the length is known beforehand and positions in
    // the bytes and in the result match.
    r.resize(qsizetype(text.size()));
    QChar* d = r.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The table starts at 0x20, so byte 0xA3 is read at index 0x83; control characters below
        // that pass unchanged.
        char16_t c = b < 0x20 ? char16_t(b) : kSymbol[b - 0x20];
        // Bytes without a symbol fall back to their ordinary ANSI character, so no zero from the
        // table enters the string.
        if (c == 0)
            c = fromAnsi(std::string_view(&text[i], 1)).at(0).unicode();
        d[i] = QChar(c);
    }
    return r;
}

// Known names are compared first, without regard to case, then Liberation faces by prefix. Family
// and pitch flags decide only for names that neither step recognises.
QString SchriftFamilie(const LOGFONT& lf)
{
    const std::string& f = lf.lfFaceName;
    static const QString sans = QStringLiteral("Liberation Sans");
    static const QString serif = QStringLiteral("Liberation Serif");
    static const QString mono = QStringLiteral("Liberation Mono");
    if (GleichNoCase(f, "Arial") || GleichNoCase(f, "Helvetica") || GleichNoCase(f, "MS Sans Serif") ||
        GleichNoCase(f, "Microsoft Sans Serif") || GleichNoCase(f, "MS Shell Dlg") ||
        GleichNoCase(f, "MS Shell Dlg 2") || GleichNoCase(f, "Tahoma") || GleichNoCase(f, "Segoe UI") ||
        GleichNoCase(f, "Verdana") || GleichNoCase(f, "System"))
        return sans;
    if (GleichNoCase(f, "Times New Roman") || GleichNoCase(f, "Times") || GleichNoCase(f, "Symbol") ||
        GleichNoCase(f, "MS Serif"))
        return serif;
    if (GleichNoCase(f, "Courier New") || GleichNoCase(f, "Courier") || GleichNoCase(f, "Lucida Console") ||
        GleichNoCase(f, "Consolas") || GleichNoCase(f, "Fixedsys") || GleichNoCase(f, "Terminal"))
        return mono;
    // rfind with start 0 can only match at the beginning, so this is a prefix test.
    if (AnsiKlein(f).rfind("liberation ", 0) == 0)
        return fromAnsi(f);
    // Unknown face: by family, then by pitch.
    switch (lf.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        return serif;
    case FF_MODERN:
        // A named but unknown face of this family is drawn in sans even if its pitch is fixed;
        // only a request without a name gets mono.
        return f.empty() ? mono : sans;
    default:
        break;
    }
    if ((lf.lfPitchAndFamily & 0x3) == FIXED_PITCH)
        return mono;
    return sans;
}

QString SGeraetSchrift::Unicode(const std::string& text) const
{
    return bSymbol ? SymbolZuUnicode(text) : fromAnsi(text);
}

// Tries the last text, then the map, and only then converts and measures.
double SGeraetSchrift::Breite(const std::string& text) const
{
    if (text.empty())
        return 0.0;
    // m_letzterText starts empty, but empty texts have already returned, so the initial state
    // cannot give a false match.
    if (text == m_letzterText)
        return m_letzteBreite;
    // The font's metrics never change, so a remembered width cannot go stale.
    auto it = m_breiten.find(text);
    if (it == m_breiten.end()) {
        // Emptied before the insertion, so the iterator taken from emplace below stays valid.
        if (m_breiten.size() >= kMaxBreiten)
            m_breiten.clear();
        it = m_breiten.emplace(text, pMetrik->horizontalAdvance(Unicode(text))).first;
    }
    m_letzterText = text;
    m_letzteBreite = it->second;
    return it->second;
}

std::shared_ptr<const SGeraetSchrift> LoeseSchriftAuf(const LOGFONT& lf, double pxX, double pxY, int nDpiY)
{
    static std::map<SchriftKey, std::shared_ptr<const SGeraetSchrift>> s_cache;
    // The negated comparison also catches NaN. A scale that is zero, negative or not finite counts
    // as one pixel per unit.
    if (!(pxX > 0) || !std::isfinite(pxX))
        pxX = 1.0;
    if (!(pxY > 0) || !std::isfinite(pxY))
        pxY = 1.0;
    if (nDpiY <= 0)
        nDpiY = 96;
    // Everything that affects the result must be in the key, or two different fonts would share an
    // entry. Scales are stored in millionths, so tiny rounding differences still hit: 3.7795276
    // becomes 3779528. The face name is in lower case, so its spelling does not split entries.
    const SchriftKey key{lf.lfHeight,
                         lf.lfWidth,
                         lf.lfEscapement,
                         lf.lfWeight,
                         lf.lfItalic,
                         lf.lfUnderline,
                         lf.lfStrikeOut,
                         (lf.lfCharSet << 8) | lf.lfPitchAndFamily,
                         AnsiKlein(lf.lfFaceName),
                         std::llround(pxX * 1e6),
                         std::llround(pxY * 1e6),
                         nDpiY};
    auto it = s_cache.find(key);
    if (it != s_cache.end())
        return it->second;
    // Fonts already handed out survive the clearing, because their holders share ownership.
    if (s_cache.size() > 512)
        s_cache.clear();

    auto p = std::make_shared<SGeraetSchrift>();
    p->log = lf;
    p->bSymbol = lf.lfCharSet == SYMBOL_CHARSET || GleichNoCase(lf.lfFaceName, "Symbol");
    QFont font(SchriftFamilie(lf));
    // Taken from the family chosen, not from the requested pitch: Consolas maps to Liberation Mono
    // and so counts as fixed.
    p->bFest = font.family() == QLatin1String("Liberation Mono");
    font.setStyleHint(p->bFest ? QFont::TypeWriter : QFont::AnyStyle, QFont::PreferMatch);
    // A weight of 0 leaves the choice open and becomes normal; the clamp keeps the rest within
    // QFont's range of 1 to 1000.
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight <= 0 ? FW_NORMAL : int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    font.setKerning(false); // GDI does not kern TextOut
    if (nDpiY > 150)
        font.setHintingPreference(QFont::PreferNoHinting);

    // Character height (em) in device pixels.
    double em;
    // A negative height is the em itself, a positive one the whole cell. With a ratio of 1.15, a
    // height of 23 at one pixel per unit gives an em of 20. Family, weight and italic must be set
    // before this, since the ratio is looked up by them. Height 0 means 8 points, about 10.7
    // pixels at 96 dpi.
    if (lf.lfHeight < 0)
        em = -double(lf.lfHeight) * pxY;
    else if (lf.lfHeight > 0)
        em = double(lf.lfHeight) * pxY / ZellVerhaeltnis(font);
    else
        em = 8.0 * nDpiY / 72.0;
    em = std::clamp(em, 0.5, 20000.0);
    // Points are inches times 72, so 20 pixels at 96 dpi are 15 points; measuring at the same dpi
    // turns them back into 20 pixels.
    font.setPointSizeF(em * 72.0 / nDpiY);
    const QPaintDevice* pGeraet = MessGeraet(nDpiY);
    if (lf.lfWidth > 0) {
        QFontMetricsF fm0(font, pGeraet);
        const double natuerlich = fm0.averageCharWidth();
        if (natuerlich > 0) {
            // The natural width is measured at the final size but before stretching. If 6 pixels
            // are wanted and the face averages 8, the stretch is 75 percent.
            const int stretch = int(std::lround(100.0 * lf.lfWidth * pxX / natuerlich));
            font.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    p->font = font;
    // Created after the stretch is set, so all widths measured later include it.
    p->pMetrik = std::make_unique<QFontMetricsF>(font, pGeraet);
    // Whole device pixels, as GDI's metrics: lines of DrawText stack without drift.
    p->ascent = std::round(p->pMetrik->ascent());
    p->descent = std::round(p->pMetrik->descent());
    p->em = em;
    // A face may report negative leading; it counts as none, so lines do not move closer together.
    p->leading = std::max(0.0, p->pMetrik->leading());
    p->mittlereBreite = p->pMetrik->averageCharWidth();
    p->maxBreite = p->pMetrik->maxWidth();
    p->winkel = Winkel(lf.lfEscapement);
    // The cache and the caller share one object from here on, so every field has to be filled in
    // before this.
    s_cache.emplace(key, p);
    return p;
}
