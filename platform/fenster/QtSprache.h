#pragma once
// Qt's own texts (file, folder, colour, print and preview dialogs, the context menus of
// edits) in the program's language, from the translations Qt ships (Debian package
// qt6-translations-l10n). Without the file Qt's English texts stay and the program runs on.
#include <string>

// Loads Qt's translation for the language code ("de", "en", ...; empty means German, the
// program's own language) and makes that language Qt's default locale ("de": Germany, "en":
// United Kingdom), whatever the system's locale. "en" needs no translation. Returns true when Qt now speaks that language:
// false when its translation file is missing or unreadable (Qt then speaks English).
// ordner (Windows-1252 like every path): where the files lie; empty for Qt's translation folder.
bool SetzeQtSprache(const std::string& sprachcode, const std::string& ordner = {});
