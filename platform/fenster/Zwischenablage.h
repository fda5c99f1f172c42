#pragma once
// Clipboard text in Windows-1252. Line breaks: the program works with CR LF, the desktop
// with LF; copying turns CR LF into LF, pasting turns a lone LF into CR LF.
#include <string>

// False when there is no clipboard (no GUI application).
bool SetzeZwischenablageText(const std::string& text);
// The clipboard's text, "" when it holds none.
std::string HoleZwischenablageText();
