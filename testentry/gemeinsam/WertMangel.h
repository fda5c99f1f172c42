#pragma once
// A value a test cannot be judged with: a stored text that is no finite number ("1e400", as a
// record editor or an import can leave it), a negative mass, masses that contradict each other.
// The models name the reason (a text id, 0 for none) and give no verdict; the dialogs mark the
// field in the red status colour with the reason as its tooltip.
#include <string>

class QWidget;
class CqxDialog;

enum EWertMangel {
    MANGEL_KEINE = 0,
    MANGEL_KEINE_ZAHL = 7460,  // no finite number
    MANGEL_NEGATIV = 7461,     // a negative mass
    MANGEL_TROCKEN_NULL = 7462, // water content: a dry mass of 0
    MANGEL_UEBER_M0 = 7463,    // flakiness: M1 and the discarded masses above M0
};

// The reason a mass text cannot be calculated with; an empty text is no value, no defect.
int MassenMangel(const std::string& text);
// The reason as the user reads it.
std::string MangelText(int nMangel);
// Marks the field of a dialog (red, the reason as tooltip) or takes the mark away (nMangel 0).
void MarkiereMangel(CqxDialog& dlg, int nID, int nMangel);
