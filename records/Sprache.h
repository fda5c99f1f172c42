#pragma once
// Translation of the program's German texts through the language file of the chosen
// language (records/Sprachdatei.h). With the language "de" or none the German text stands.
#include "platform/WinTypes.h"

#include <string>

class CDlgFenster;
class QWidget;

// Language code of at most two characters; empty or "de" means German.
extern std::string g_szSprachcode;
// Printed texts stay German.
extern bool g_bPrintGerman;

// True when a language other than German is chosen.
bool IstUebersetzungAktiv();

// Replaces the German text by its translation in place (text id as key). Nothing happens
// for ids below 1000, texts shorter than 3 characters, and, with bDruckText set, while
// printed texts are to stay German. A text the file does not translate yet shows "#" first.
void TranslateMsgString(UINT nID, std::string& text, BOOL bDruckText = FALSE);
// Convenience form: the translated copy.
inline std::string TranslateMsg(UINT nID, std::string text, bool bDruckText = false)
{
    TranslateMsgString(nID, text, bDruckText ? 1 : 0);
    return text;
}

// The translated text with its first "%s" replaced by a path (what is put in is not looked at
// again, so a path holding "%s" stays as it is).
std::string MitPfad(UINT nID, const char* text, const std::string& pfad);
// That text in the program's message box; the flags carry the icon. Returns the box's answer.
int PfadMeldung(UINT nID, const char* text, const std::string& pfad, UINT flags = MB_OK | MB_ICONERROR,
                QWidget* pOwner = nullptr, const std::string& caption = "zelvo");
// A file error in the suite's numbered form "<nummer>\n\n[<pfad>] <translated text>", for
// example "ERROR 2100" with "konnte nicht zum Schreiben geöffnet werden.".
int FehlerNummerMeldung(const char* nummer, const std::string& pfad, UINT nID, const char* text,
                        UINT flags = MB_OK | MB_ICONERROR, QWidget* pOwner = nullptr);

// Caption and control texts of a window built from a template (dialog, property page,
// form view), in template order. Dialog ids below 500 are not translated.
void TranslateDialog(CDlgFenster& fenster, UINT nIDD, int nVariante);
// Texts of a menu bar or menu and its pop-ups; command ids are the actions' "zelvoId"
// (GetDlgCtrlID). nVariante < 0: section "[Menu-<id>]"; nAnzahl < 1: all top-level items.
void TranslateMenu(QWidget* pMenu, UINT nID, int nVariante, int nAnzahl);
