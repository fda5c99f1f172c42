#pragma once
// Free text a dialog composes into a record item itself (a colour, a name, a remark): the
// separators of the record file cannot stand in it. "|", "~" and "$" become "#", as
// CVersuch::SetFeldTeil does; inside an "@" list "@" becomes "#" too, so no part shifts.
#include <string>
#include <string_view>

std::string BereinigeFreitext(std::string_view text, bool bInAtListe = false);
