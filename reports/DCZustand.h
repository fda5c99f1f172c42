#pragma once
// Saving and restoring the parts of a device context's state that the report drawing
// changes, and the small text-output helpers of the report pages (the fitting of texts
// into their boxes is in TextKasten.h).
#include "platform/zeichnen/CDC.h"
#include "reports/TextKasten.h"

#include <string>

// Selects the object back; when none was selected before (a fresh DC), the DC's starting
// object, so no pointer to a destroyed local pen, brush or font stays selected.
void WaehleZurueck(CDC* pDC, CPen* pPen);
void WaehleZurueck(CDC* pDC, CBrush* pBrush);
void WaehleZurueck(CDC* pDC, CFont* pFont);

// Full state: text colour, background mode (set when nBkModus >= 0, else only read),
// brush, pen, alignment and font. Restore (also the destructor) sets back text colour,
// background mode, alignment, pen, brush and font.
class CDCZustand
{
public:
    CDCZustand(CDC* pDC, int nBkModus);
    ~CDCZustand() { Wiederherstellen(); }
    CDCZustand(const CDCZustand&) = delete;
    CDCZustand& operator=(const CDCZustand&) = delete;
    void Wiederherstellen();

private:
    CDC* m_pDC;
    COLORREF m_textFarbe;
    int m_nBkModus;
    CBrush* m_pBrush;
    CPen* m_pPen;
    UINT m_nAusrichtung;
    CFont* m_pFont;
    bool m_bAktiv = true;
};

// Light state: text colour, background colour, alignment, background mode (setting the
// given one), pen and brush; the font stays as the drawing left it.
class CDCZustandKurz
{
public:
    CDCZustandKurz(CDC* pDC, int nBkModus);
    ~CDCZustandKurz() { Wiederherstellen(); }
    CDCZustandKurz(const CDCZustandKurz&) = delete;
    CDCZustandKurz& operator=(const CDCZustandKurz&) = delete;
    void Wiederherstellen();

private:
    CDC* m_pDC;
    COLORREF m_textFarbe, m_bkFarbe;
    UINT m_nAusrichtung;
    int m_nBkModus;
    CPen* m_pPen;
    CBrush* m_pBrush;
    bool m_bAktiv = true;
};

// A line from one point to another with the current pen.
void Linie(CDC* pDC, int x1, int y1, int x2, int y2);
// Text at a point, with the DC's current font and alignment.
void TextAus(CDC* pDC, int x, int y, const std::string& text);
// The same at the middle of a rectangle's left and right, of a pair of x values, or of two x.
void TextMitteRechteck(CDC* pDC, const CRect& r, int y, const std::string& text);
void TextMittePaar(CDC* pDC, const int paar[2], int y, const std::string& text);
void TextMitteZwischen(CDC* pDC, int x1, int x2, int y, const std::string& text);

// A report font: width 0, upright or turned by the escapement, FF_MODERN, CLIP_LH_ANGLES.
void ErzeugeBerichtsFont(CFont& font, const char* face, int nHoehe, int nGewicht, int nEscapement);

// A report text with a text id, translated unless printouts are to stay German.
std::string DruckText(UINT nID, const std::string& text);
