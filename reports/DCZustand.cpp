/*
 * Keeps report drawing from leaving its pens, colours and modes behind in a device context. The
 * two guard classes read the state when constructed and write it back once, on an explicit call or
 * in the destructor. Both go through WaehleZurueck, which replaces a missing earlier object by a
 * shared default one. The remaining helpers draw lines and text; the centring variants all end in
 * one function that hands a narrow box to WertImKasten.
 */
#include "reports/DCZustand.h"

#include "records/Sprache.h"
#include "reports/DruckTabelle.h"

namespace
{
// The objects a fresh DC starts with, as selectable objects.
struct SGrundobjekte {
    CPen stift;
    CBrush pinsel;
    CFont font;
    SGrundobjekte()
    {
        const LOGPEN lp;
        stift.CreatePenIndirect(&lp);
        const LOGBRUSH lb;
        pinsel.CreateBrushIndirect(&lb);
        const LOGFONT lf;
        font.CreateFontIndirect(&lf);
    }
};
SGrundobjekte& Grundobjekte()
{
    // Created at the first fallback and alive until the program ends, so a DC may keep one of
    // these selected after the drawing code has returned.
    static SGrundobjekte s;
    return s;
}
} // namespace

void WaehleZurueck(CDC* pDC, CPen* pPen)
{
    pDC->SelectObject(pPen ? pPen : &Grundobjekte().stift);
}
void WaehleZurueck(CDC* pDC, CBrush* pBrush)
{
    pDC->SelectObject(pBrush ? pBrush : &Grundobjekte().pinsel);
}
void WaehleZurueck(CDC* pDC, CFont* pFont)
{
    pDC->SelectObject(pFont ? pFont : &Grundobjekte().font);
}

// SetBkMode returns the previous mode, so m_nBkModus holds the old value in both branches; -1
// leaves the mode untouched.
CDCZustand::CDCZustand(CDC* pDC, int nBkModus)
    : m_pDC(pDC), m_textFarbe(pDC->GetTextColor()),
      m_nBkModus(nBkModus >= 0 ? pDC->SetBkMode(nBkModus) : pDC->GetBkMode()), m_pBrush(pDC->GetCurrentBrush()),
      m_pPen(pDC->GetCurrentPen()), m_nAusrichtung(pDC->GetTextAlign()), m_pFont(pDC->GetCurrentFont())
{
}

void CDCZustand::Wiederherstellen()
{
    // After an explicit call the destructor does nothing, so state set in between is not
    // overwritten.
    if (!m_bAktiv)
        return;
    m_bAktiv = false;
    m_pDC->SetTextColor(m_textFarbe);
    m_pDC->SetBkMode(m_nBkModus);
    m_pDC->SetTextAlign(m_nAusrichtung);
    // Only pointers were saved: the objects selected at construction must still exist here.
    WaehleZurueck(m_pDC, m_pPen);
    WaehleZurueck(m_pDC, m_pBrush);
    WaehleZurueck(m_pDC, m_pFont);
}

// Unlike CDCZustand, this sets the mode unconditionally; a negative value does not mean "only
// read".
CDCZustandKurz::CDCZustandKurz(CDC* pDC, int nBkModus)
    : m_pDC(pDC), m_textFarbe(pDC->GetTextColor()), m_bkFarbe(pDC->GetBkColor()), m_nAusrichtung(pDC->GetTextAlign()),
      m_nBkModus(pDC->SetBkMode(nBkModus)), m_pPen(pDC->GetCurrentPen()), m_pBrush(pDC->GetCurrentBrush())
{
}

void CDCZustandKurz::Wiederherstellen()
{
    if (!m_bAktiv)
        return;
    m_bAktiv = false;
    m_pDC->SetTextColor(m_textFarbe);
    m_pDC->SetBkColor(m_bkFarbe);
    m_pDC->SetBkMode(m_nBkModus);
    m_pDC->SetTextAlign(m_nAusrichtung);
    WaehleZurueck(m_pDC, m_pPen);
    WaehleZurueck(m_pDC, m_pBrush);
}

void Linie(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

void TextAus(CDC* pDC, int x, int y, const std::string& text)
{
    pDC->TextOut(x, y, text);
}

namespace
{
// A centred value in its cell between x1 and x2, one line high
void MitteImKasten(CDC* pDC, int x1, int x2, int y, const std::string& text)
{
    // y grows downward in MM_TEXT and is taken as upward in other modes, so the sign keeps the box
    // below y. The x values may come in either order: 3000 and 1000 give a box from 1040 to 2960.
    const int nHoehe = pDC->GetMapMode() == MM_TEXT ? 1 : -1;
    // clear of the rules at both sides
    WertImKasten(pDC, CRect(std::min(x1, x2) + 40, y, std::max(x1, x2) - 40, y + nHoehe), text);
}
} // namespace

void TextMitteRechteck(CDC* pDC, const CRect& r, int y, const std::string& text)
{
    MitteImKasten(pDC, r.left, r.right, y, text);
}

void TextMittePaar(CDC* pDC, const int paar[2], int y, const std::string& text)
{
    MitteImKasten(pDC, paar[0], paar[1], y, text);
}

void TextMitteZwischen(CDC* pDC, int x1, int x2, int y, const std::string& text)
{
    MitteImKasten(pDC, x1, x2, y, text);
}

void ErzeugeBerichtsFont(CFont& font, const char* face, int nHoehe, int nGewicht, int nEscapement)
{
    // The angle serves as escapement and orientation, so the letters turn with their line. It
    // counts tenths of a degree: 2701 is 270.1 degrees.
    font.CreateFont(nHoehe, 0, nEscapement, nEscapement, nGewicht, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_LH_ANGLES, DEFAULT_QUALITY, FF_MODERN, face);
}

std::string DruckText(UINT nID, const std::string& text)
{
    return TranslateMsg(nID, text, true);
}
