#pragma once
// A value a test cannot be judged with: a stored text that is no number as LiesGespeicherteZahl
// reads it ("1e400", "nan", "abc", "1,2,3", as a record editor or an import can leave it), a
// negative mass ("-0.0" included), masses that contradict each other.
// The models name the reason (a text id, 0 for none) and give no verdict; the dialogs mark the
// field in the red status colour with the reason as its tooltip.
#include <string>

class QWidget;
class CqxDialog;

enum EWertMangel {
    MANGEL_KEINE = 0,
    MANGEL_KEINE_ZAHL = 7460,  // no number (damaged)
    MANGEL_NEGATIV = 7461,     // a negative mass
    MANGEL_TROCKEN_NULL = 7462, // water content: a dry mass of 0
    MANGEL_UEBER_M0 = 7463,    // flakiness: M1 and the discarded masses above M0
    MANGEL_TEIL_UEBER_GANZEM = 7464, // a part that weighs more than the whole it is part of
    MANGEL_WERT_NEGATIV = 7465,      // a time, height or volume below 0
    MANGEL_H2_UEBER_H1 = 7466,       // sand equivalent: the sand above the whole height
    // a value only printed beside the result, not part of the verdict (the flow coefficient's
    // density): damaged or negative, it is not printed and the test is judged without it
    MANGEL_NUR_DRUCK_KEINE_ZAHL = 7470,
    MANGEL_NUR_DRUCK_NEGATIV = 7471,
};

// The reason a mass text cannot be calculated with (LiesGespeicherteZahl); an empty text is no
// value, no defect.
int MassenMangel(const std::string& text);
// The same for a value that is no mass (a time, a height, a volume): negative gives
// MANGEL_WERT_NEGATIV.
int WertMangel(const std::string& text);
// Checks a stored or typed mass and shows it as the dialogs do: normalised to n decimals,
// while a text that is no number stays as stored, so the field shows what the record holds.
int PruefeMasse(std::string& text, int n);
int PruefeWert(std::string& text, int n);
// The mark of a value that is only printed (MANGEL_NUR_DRUCK_...) for the reason WertMangel gave.
int NurGedruckterWert(int nMangel);
// The reason as the user reads it.
std::string MangelText(int nMangel);
// Marks the field of a dialog (red, the reason as tooltip) or takes the mark away (nMangel 0).
void MarkiereMangel(CqxDialog& dlg, int nID, int nMangel);
