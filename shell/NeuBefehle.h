#pragma once
// The commands of a new test (1003, the view's button), a material reassignment (9216) and a
// duplicate (9213), with the row context menu 140 that offers the last two; the installer
// also brings the mixture module (button 1036) and the mixture management (9004).
#include <functional>

class CForm1View;
class QMenu;

constexpr unsigned int ID_DUPLIZIEREN = 9213;
constexpr unsigned int ID_MATERIAL_NEU_ZUORDNEN = 9216;
constexpr unsigned int ID_NEUE_PRUEFNUMMER = 1003;
constexpr unsigned int ID_MISCHUNGSVERWALTUNG = 9004;

// Puts the handlers into the view's hooks and the command registry; fnView gives the view
// the commands work on (none: they do nothing). Before the view is built, so its button
// comes up enabled.
void InstalliereNeuBefehle(std::function<CForm1View*()> fnView);
void EntferneNeuBefehle();

// Context menu 140 of a test row: "&Duplizieren" and "&Material neu zuordnen", both
// usable for exactly one selected row. The caller runs and deletes it.
QMenu* ErzeugeKontextmenue(CForm1View& view);
