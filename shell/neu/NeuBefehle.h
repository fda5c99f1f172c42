#pragma once
// The commands of a new test (1003, the view's button), a material reassignment (9216) and a
// duplicate (9213), with the row context menu 140 that offers the last two. Their handlers
// and enabling rules are rows of the view's command table (shell/ansicht/Befehlstabelle.cpp).
class CForm1View;
class CVersuch;
class QMenu;

constexpr unsigned int ID_DUPLIZIEREN = 9213;
constexpr unsigned int ID_MATERIAL_NEU_ZUORDNEN = 9216;
constexpr unsigned int ID_NEUE_PRUEFNUMMER = 1003;

// What command 1003 does with the record of the dialog: it goes in above the focused row
// (at the top when none has the focus), gets its status list, becomes the selected and
// focused row, and data.db is saved. The list owns it from then on.
void FuegeNeuePruefungEin(CForm1View& view, CVersuch* pVersuch);

// The right click on a row of the main view shows context menu 140 (set once at start-up).
void InstalliereKontextmenue();

// Context menu 140 of a test row: "&Duplizieren" and "&Material neu zuordnen", both
// usable for exactly one selected row. The caller runs and deletes it.
QMenu* ErzeugeKontextmenue(CForm1View& view);
