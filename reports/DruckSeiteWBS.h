#pragma once
// The tables of the armourstone pages E and F; each draws in the font its caller selected.
// Coordinates in 0.01 mm, y upward; lines with the current pen.
#include <string>

class CDC;

// "25.00" -> "25", "2.50" -> "2.5", "1200" stays: trailing zeros only after a decimal point.
std::string OhneNachkommaNullen(const std::string& text);

// Size kind: the category sieves of the grading with passing, range and verdict.
void ZeichneWBSKategorietabelle(CDC* pDC, int x, int y, const std::string& siebe, const std::string& anteile,
                                const std::string& bereiche, const std::string& urteile);
// Size kind: the stone-shape summary box from the "@"-separated result.
void ZeichneWBSSteinformKasten(CDC* pDC, int x, int y, const std::string& ergebnis);
// Size kind: head and one row of the single stones' shape table.
void ZeichneSteinformKopf(CDC* pDC, int x, int y);
void ZeichneSteinformZeile(CDC* pDC, int x, int y, const std::string& nummer, const std::string& laenge,
                           const std::string& dicke, const std::string& verhaeltnis, const std::string& urteil);

// Mass kind: the four limit masses and the two shape entries.
void ZeichneWBSMassenuebersicht(CDC* pDC, int x, int y, const std::string& grenzen, const std::string& massen,
                                const std::string& anteile, const std::string& bereiche, const std::string& urteile);
// Mass kind: head, row and sums of the single-stone table.
void ZeichneWBSSteinKopf(CDC* pDC, int x, int y, const std::string& grenzen);
void ZeichneWBSSteinZeile(CDC* pDC, int x, int y, const std::string& nummer, const std::string& eintrag,
                          const std::string& laenge, const std::string& dicke, const std::string& schlecht);
void ZeichneWBSSteinSummen(CDC* pDC, int x, int y, const std::string& klassenmassen, const std::string& staub,
                           const std::string& klassenmassenMitStaub, const std::string& gesamt,
                           const std::string& schlechtSumme);
