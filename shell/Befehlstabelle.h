#pragma once
// The commands of the main window: ids, German menu texts, status-bar prompts,
// accelerators and toolbar pictures, registered once in the command registry. Commands
// whose handlers are not there yet stay disabled.
#include "platform/WinTypes.h"

#include <vector>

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
