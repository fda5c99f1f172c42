#pragma once
// Tables of the report pages: the print table (column and row lines with texts in their
// cells), a full grid, text with raised and lowered parts, and the cell and line mark-up in
// which a whole table is written as two template texts over a grid of column and row indices.
// All draw with the pen, font, alignment and colour the caller selected unless said otherwise.
#include "platform/zeichnen/CDC.h"

#include <map>
#include <string>
#include <vector>

struct CDruckTabelle {
    CDC* m_pDC = nullptr;
    int m_nSpalten = 0;                 // number of column lines
    int m_nZeilen = 0;                  // number of row lines
    const int* m_pX = nullptr;          // x of each column line, left to right
    const int* m_pY = nullptr;          // y of each row line, top to bottom (decreasing)
    const int* m_pStartZeile = nullptr; // per column line: the row line its vertical begins at
    int m_nEinzug = 0;                  // inset of left-aligned texts

    // Every row line across the table, every column line from its start row down.
    void ZeichneLinien() const;
    // The text at the middle of column lines c1 and c2, on row line r; outside the table nothing.
    void SchreibeZentriert(int c1, int c2, int r, const std::string& text) const;
    // The text at column line c plus the inset, on row line r.
    void SchreibeLinks(int c, int r, const std::string& text) const;
    // Tab-separated items, item k centred between c1 + k dc and c2 + k dc on row r + k dr;
    // the first empty item ends the list.
    void SchreibeFolge(int c1, int c2, int r, int dc, int dr, const std::string& text) const;
    void SchreibeSpalte(int c1, int c2, int r, const std::string& text) const { SchreibeFolge(c1, c2, r, 0, 1, text); }
    void SchreibeZeile(int c1, int c2, int r, const std::string& text) const { SchreibeFolge(c1, c2, r, 1, 0, text); }

private:
    bool Gueltig(int c, int r) const { return c >= 0 && r >= 0 && c < m_nSpalten && r < m_nZeilen; }
};

// A full grid: every y across from x[0] to x[nX-1], every x down from y[0] to y[nY-1].
void ZeichneGitter(CDC* pDC, const int x[], int nX, const int y[], int nY);

// One line of text whose tags "<h>", "<n>" and "<t>" raise the following characters by dy,
// bring them back to the base line, or lower them by dy.
void TextHochTief(CDC* pDC, int x, int y, int dy, const std::string& text);

// The cells of a cell template "{c1 r1 c2 r2|attributes|text}..." over the coordinate arrays.
// Texts "#key" are filled in from the map; "s_3" takes the strong font, "f_mono" the
// monospace font; "a_L", "a_R" align left or right (else centred). An item whose indices lie
// outside the arrays is skipped.
void ZeichneZellenMarkup(CDC* pDC, const std::string& vorlage, const std::vector<int>& spalten,
                         const std::vector<int>& zeilen, const std::map<std::string, std::string>& werte,
                         CFont* pNormal, CFont* pStark, CFont* pMono);
// The lines of a line template "{c1 r1 c2 r2 w}..."; returns the lowest end-point y reached
// (yStart when none is lower). An item whose indices lie outside the arrays is skipped.
int ZeichneLinienMarkup(CDC* pDC, const std::string& vorlage, const std::vector<int>& spalten,
                        const std::vector<int>& zeilen, int yStart);

// A stored or computed value in the cell box r (TextKasten.h): a number (digits with sign,
// point, comma, blanks, "%", an operator, a "-" range, a short unit) is set smaller and past
// the floor shows "###",
// a requirement with its operator as ZeichneAnforderungImKasten draws it; any other text is
// broken, set smaller and cut.
void WertImKasten(CDC* pDC, const CRect& r, const std::string& wert);
// Whether a value counts as a number for the box rule: digits with sign, point, comma, blanks,
// "%", an operator or a "-" range, and perhaps a unit after a blank ("412.50 kg").
bool IstZahl(const std::string& text);

// A requirement as every page prints it: "<=" and ">=" as the Symbol font's "≤" and "≥", "<"
// and ">" as they are, one blank between the operator and its number ("<=20" -> "≤ 20").
// Returns whether the text is to be drawn in the Symbol font (only an operator ahead of a
// number; a text with letters keeps its own characters).
bool Vergleichsform(std::string& text);
// A requirement value in the cell box r, fitted as a number (TextKasten.h), its operator in
// the Symbol font of the selected font's size.
void ZeichneAnforderungImKasten(CDC* pDC, const CRect& r, const std::string& wert);
