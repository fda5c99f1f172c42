#pragma once
// The coloured status mark of a test type in the test-type list: a square in the colour of
// the status digit, with a face for the statuses 7, 8 and 9.
#include "platform/zeichnen/CDC.h"

// Fills the rectangle (pixels, y downward) in the status colour; 7, 8 and 9 add a face.
void ZeichneStatusMarke(CDC* pDC, CRect rect, int nStatus);
void ZeichneStatusMarke(CDC* pDC, int l, int t, int r, int b, int nStatus);
// Fills the rectangle and draws a face: kind 0 frowning, 1 smiling, 2 level mouth.
void ZeichneStatusSymbol(CDC* pDC, CRect rect, COLORREF farbe, int nArt);
// Colour of a status digit (entry 2 outside 0 to 9).
COLORREF StatusFarbe(int nStatus);
