#pragma once
// The commands of the main window: ids, German menu texts, status-bar prompts,
// accelerators and toolbar pictures, registered once in the command registry. Commands
// whose handlers are not there yet stay disabled.
//
// HOW TO ADD A COMMAND OF THE MAIN VIEW
//  1. Its text, prompt and keys: a line in Definitionen() in Befehlstabelle.cpp (and its
//     place in the menu or toolbar lists below, if it has one).
//  2. Its handler and enabling rule: its row in AnsichtsBefehle() in Befehlstabelle.cpp.
//     Every command of the view already has a row there with its rule; fill in the handler,
//     usually a member of CForm1View defined in the file of its command family
//     ({9101, nullptr, nullptr} -> {9101, nullptr, &CForm1View::OnArchivieren}). A rule is
//     a function of the view (see namespace Freigabe); nullptr means "always, once a handler
//     exists".
//  3. Nothing else: the view connects every row that has a handler when it is created, the
//     rules run after selection changes and after every command, and a panel button with
//     the same id runs the same handler and follows the same rule (unless a part set its own
//     button hook in CForm1View::Hooks().mapButtons, which comes first).
// Commands of the main frame itself (language, exit, about) keep their handlers in the frame.
#include "platform/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CForm1View;

// Registers every command of the menu, the toolbar, the accelerators and the main view.
void RegistriereBefehle();

// Framework command ids in use.
enum : UINT
{
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_DIRECT = 57608,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_UNDO = 57643,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_NEXT_PANE = 57680,
    ID_PREV_PANE = 57681,
    ID_SPRACHE_DEUTSCH = 40003,
    ID_SPRACHE_ENGLISCH = 40004,
    ID_VERSIONS_UND_SYSTEMDATEN = 32818,
    ID_LAYOUT_ZURUECKSETZEN = 10004,
    ID_SPALTEN_LAYOUT_ZURUECKSETZEN = 10007,
    ID_ALLE_SPEICHERN = 32783,
};

// Toolbar 128, in order; 0 is a separator.
const std::vector<UINT>& ToolbarBefehle();

// Menu 128: pop-ups with their items (0 = separator; a pop-up inside a pop-up is given by
// its title and items).
struct SMenuEintrag
{
    UINT nID = 0;
    const char* pszPopup = nullptr;          // title of a second-level pop-up
    std::vector<UINT> aPopupBefehle = {};    // its items
};
struct SMenuPopup
{
    const char* pszTitel;
    std::vector<SMenuEintrag> aEintraege;
};
const std::vector<SMenuPopup>& HauptmenueTabelle();

// --- The main view's commands: enabling rule and handler by id ---

using FnAnsichtsBefehl = std::function<void(CForm1View&)>;
using FnFreigabe = std::function<bool(const CForm1View&)>;

struct SAnsichtsBefehl
{
    UINT nID;
    FnFreigabe freigabe;      // empty: enabled whenever the command has a handler
    FnAnsichtsBefehl handler; // empty: the command stays disabled
};

// Every command the main view answers, in one table (see the note at the top).
const std::vector<SAnsichtsBefehl>& AnsichtsBefehle();
// The row of a command, or nullptr.
const SAnsichtsBefehl* FindeAnsichtsBefehl(UINT nID);
// Whether the command has a handler and its rule allows it for this view.
bool IstAnsichtsBefehlFreigegeben(UINT nID, const CForm1View& ansicht);

// The rules in use (n = number of selected rows).
namespace Freigabe
{
bool Auswahl(const CForm1View& ansicht);        // n > 0
bool GenauEine(const CForm1View& ansicht);      // n = 1
bool EinsBisZwanzig(const CForm1View& ansicht); // 1 <= n <= 20
// n = 1, or every selected test shares sieve set, operator and plant.
bool Materialstatistik(const CForm1View& ansicht);
// The test-type opener of the key: at most one row selected and the focused test has the type.
FnFreigabe Versuchsart(const char* key);
} // namespace Freigabe

// Connects every row with a handler to the command registry for this view (the view calls
// it when it is created) and takes them off again when that view goes (a view made before
// the one now connected leaves the commands alone).
void VerbindeAnsichtsBefehle(CForm1View& ansicht);
void TrenneAnsichtsBefehle(const CForm1View& ansicht);
