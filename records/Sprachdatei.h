#pragma once
// The language file: one plain-text file per language beside the program
// ("ZelvoLang-<code>.txt"), held whole in memory while a translate call edits it.
// It is also the translators' work file: a text it does not hold yet is appended as a
// pair of lines, "<key>-de=<German>" and "<key>=<translation>", where the translation
// comes from an external translator or is "#" + the German text.
// The file is written back through a temporary file and rename; a file that cannot be
// written is still used for reading, and what could not be written is kept in memory for
// the run (as long as the file stays unchanged), so the translator is asked only once.
#include "platform/WinTypes.h"

#include <QString>
#include <functional>
#include <string>
#include <string_view>

// The whole file as a buffer with a cursor. Searches are plain byte comparisons.
class CFileTool
{
public:
    CFileTool() = default;
    virtual ~CFileTool();
    CFileTool(const CFileTool&) = delete;
    CFileTool& operator=(const CFileTool&) = delete;

    // Closes a previous file; loads an existing file whole. False when it cannot be read.
    bool Oeffne(const std::string& pfad);
    // Creates the file with the text (replacing an existing one) and loads it.
    bool ErzeugeMitText(const std::string& pfad, std::string_view text);
    // Writes a changed buffer back (when the file is writable) and forgets it; false when a
    // needed write failed.
    virtual bool Close();

    // Inserts at the cursor; the cursor moves behind the text.
    void Einfuegen(std::string_view text);
    // Finds the text at or after the cursor; the cursor moves to its start.
    bool Suche(std::string_view text);
    // As Suche, but only before the first occurrence of the limit (or the end); when not
    // found the cursor moves to the limit.
    bool SucheVor(std::string_view text, std::string_view grenze);
    // SucheVor, and on success the cursor moves behind the text.
    bool SucheNach(std::string_view text, std::string_view grenze);
    // Copies from the cursor up to the next CR, the end, or nMax - 1 bytes.
    int LeseZeile(std::string& ziel, int nMax);
    // Cursor behind the heading; a missing heading is appended at the end.
    int GeheZuSektion(std::string_view ueberschrift);

    std::string m_strPuffer;
    int m_nCursor = 0;
    bool m_bGeaendert = false;
    bool m_bGeladen = false;
    bool m_bSchreibbar = false;
    std::string m_strPfad;
};

// Reading and writing one window or menu text, for UebersetzeFenster.
struct STextZugriff {
    std::function<QString()> lies;
    std::function<void(const QString&)> setze;
};

class QAction;

class Qm7LangFile : public CFileTool
{
public:
    // Opens or creates the file of the current language; sets m_bUtf8. A file that exists
    // but cannot be read is neither used nor replaced.
    BOOL Oeffnen();
    // Looks up or appends a message text (Windows-1252 in and out) in the current section.
    void Uebersetze(std::string& text, std::string_view schluessel);
    // Looks up or appends the entry of one window text and sets the text.
    void UebersetzeFenster(const STextZugriff& fenster, std::string_view schluessel, BOOL bCaption);
    // Looks up or appends the entry of one menu item (by position, or by command id) and sets its text.
    void UebersetzeMenuEintrag(QAction* pEintrag, int nNummer, bool bPosition);

    // Path of the language file of a language code in the program folder.
    static std::string Pfad(const std::string& sprache);

    int m_nSektion = 0;
    bool m_bUtf8 = false;
    std::string m_strSprache;

private:
    std::string ZuDatei(const QString& text) const; // a window text in the file's encoding
    QString AusDatei(const std::string& text) const;
    std::string Extern(const std::string& text) const; // external translation in the file's encoding, "" when none
    void HaengeAn(std::string_view schluessel, const std::string& deutsch, const std::string& uebersetzung);
    // The value of a key of the current section, at most nMax - 1 bytes and never half a
    // UTF-8 character; false when the section has no such key.
    bool LeseEintrag(std::string_view schluessel, int nMax, std::string& wert);
};

// The external translator: German text (UTF-8) and target language in, translation
// (UTF-8) out, "" when it has none. By default the program "deepl" runs without a shell
// ("deepl --fr de --to <code> -s", text on standard input, 15 s time-out).
using FUebersetzer = std::function<std::string(const std::string& utf8Text, const std::string& sprache)>;
// Installs another translator (tests); an empty function returns to the program.
void SetzeUebersetzer(FUebersetzer f);
std::string UebersetzeMitProgramm(const std::string& utf8Text, const std::string& sprache);

// Runs the translator and cleans its answer: line ends, white space, straight and
// typographic quotes around it. Result in UTF-8 or, without bUtf8, in Windows-1252.
std::string UebersetzeExtern(const std::string& sprache, const std::string& text, bool bUtf8);
// Adapts a translation to the German text's first character f: " :" loses its blank, an
// upper-case letter makes the first letter upper case, a leading blank is kept.
std::string PasseUebersetzungAn(char f, std::string t);
// Escapes for the file: '&' removed ("&&" keeps one), tab, LF, CR, backslash as \t \n \r \\.
std::string SetzeEscapes(std::string_view s);
std::string EntferneEscapes(std::string_view s);
