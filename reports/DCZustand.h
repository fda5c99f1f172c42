#pragma once
// Saving and restoring the parts of a device context's state that the report drawing
// changes, and the small text-output helpers of the report pages.
#include "platform/zeichnen/CDC.h"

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

// Smallest character heights (0.01 mm) a report text is set at before it is cut: 7 pt for
// titles and header values, 6.5 pt for the remark.
constexpr int MIN_HOEHE_TITEL = 247, MIN_HOEHE_BEMERKUNG = 229;

// Character height (em, without the internal leading) of the selected font, in logical units.
int ZeichenHoehe(CDC* pDC);
// Creates the selected font again with another character height (face, weight, escapement kept).
void ErzeugeFontMitHoehe(CDC* pDC, CFont& font, int nZeichenHoehe);
// The text cut to end with "…" within nBreite in the selected font (only "…" when nothing
// more fits); unchanged when it fits.
std::string KuerzeText(CDC* pDC, const std::string& text, int nBreite);
// A line for a box nBreite wide: unchanged when it fits in the selected font; otherwise that
// font set smaller (not below nMinHoehe) is created in `klein` and selected, and when even
// that is too wide the text is cut with "…". Returns the text to draw; the record keeps
// the whole text. The caller selects its own font back before `klein` goes.
std::string PasseTextEin(CDC* pDC, const std::string& text, int nBreite, int nMinHoehe, CFont& klein);
// Draws a text at a point with the DC's alignment, fitted into nBreite as PasseTextEin does;
// the selected font stays selected afterwards.
void TextEingepasst(CDC* pDC, int x, int y, const std::string& text, int nBreite, int nMinHoehe);
