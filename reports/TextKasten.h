#pragma once
// Fitting the texts of the report pages into their boxes: what a lab types or a record holds
// may be of any length, and no text may run over its neighbour or shrink to unreadable.
#include "platform/zeichnen/CDC.h"

#include <string>
#include <string_view>
#include <vector>

// Smallest character heights (0.01 mm) a report text is set at before it is cut: 7 pt for
// titles, header values and table cells, 6.5 pt for the remark.
constexpr int MIN_HOEHE_TITEL = 247, MIN_HOEHE_BEMERKUNG = 229;

// Character height (em, without the internal leading) of the selected font, in logical units.
int ZeichenHoehe(CDC* pDC);
// Creates the selected font again with another character height (face, weight, escapement kept).
void ErzeugeFontMitHoehe(CDC* pDC, CFont& font, int nZeichenHoehe);
// The text cut to end with "…" within nBreite in the selected font (only "…" when nothing
// more fits); unchanged when it fits.
std::string KuerzeText(CDC* pDC, const std::string& text, int nBreite);
// The widths texts of the given widths get when they share a row nRaum wide: their own where
// they fit together; otherwise a text narrower than an equal share keeps its width and the
// wider ones share what is left equally (none below 0).
std::vector<int> TeileBreite(const std::vector<int>& breiten, int nRaum);
// A line for a box nBreite wide: unchanged when it fits in the selected font; otherwise that
// font set smaller (not below nMinHoehe) is created in `klein` and selected, and when even
// that is too wide the text is cut with "…". Returns the text to draw; the record keeps
// the whole text. The caller selects its own font back before `klein` goes.
std::string PasseTextEin(CDC* pDC, const std::string& text, int nBreite, int nMinHoehe, CFont& klein);
// Draws a text at a point with the DC's alignment, fitted into nBreite as PasseTextEin does;
// the selected font stays selected afterwards.
void TextEingepasst(CDC* pDC, int x, int y, const std::string& text, int nBreite, int nMinHoehe);

// The text broken into lines no wider than nBreite in the selected font: at blanks, at the
// stored line breaks, and inside a word only where the word alone is wider than the line.
std::vector<std::string> BrichText(CDC* pDC, const std::string& text, int nBreite);
// Lines for a box nBreite wide with room for nZeilen lines: the text broken as BrichText
// does; when it needs more lines, the selected font set smaller (not below nMinHoehe) is
// created in `klein` and selected; when even that needs more, the last line ends with "…".
// The caller selects its own font back before `klein` goes.
std::vector<std::string> SetzeTextEin(CDC* pDC, const std::string& text, int nBreite, int nZeilen, int nMinHoehe,
                                      CFont& klein);

// Draws a stored or computed text into the box r by the rule every report text keeps: broken
// onto the lines the box has, then set smaller down to nMinHoehe, then ended with "…".
// The DC's alignment places it: horizontally at r.left, the middle or r.right (TA_LEFT,
// TA_CENTER, TA_RIGHT); the first line at r.top with the DC's vertical alignment, so a text
// that fits is drawn exactly as TextOut would draw it there; further lines one cell height
// further towards r.bottom. The box has room for as many lines as fit one cell height apart
// between r.top and r.bottom, at least one. The selected font stays selected afterwards.
// Returns the number of lines drawn.
int TextImKasten(CDC* pDC, const CRect& r, const std::string& text, int nMinHoehe = MIN_HOEHE_TITEL);
// The same for a number: on one line, set smaller down to nMinHoehe and past that "###",
// never a cut number.
void ZahlImKasten(CDC* pDC, const CRect& r, const std::string& zahl, int nMinHoehe = MIN_HOEHE_TITEL);

// A record keeps a text's lines joined by this mark.
inline constexpr const char* GESPEICHERTER_UMBRUCH = "#CRLF#";
// The stored lines of a text, split at its stored line breaks in one pass, empty lines kept
// (as many as StrAnzahlTeile counts, each as StrGetTeil gives it).
std::vector<std::string_view> GespeicherteZeilen(std::string_view text);
// The stored lines that hold something, without blanks at either end.
std::vector<std::string> ZeilenMitText(std::string_view text);
// The text on one line: its stored lines that hold something joined by blanks; a text without
// a stored line break stays as it is.
std::string AufEinerZeile(const std::string& text);
