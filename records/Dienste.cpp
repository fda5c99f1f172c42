/*
 * Finds the program's folder, starts other programs or opens documents from it, and converts small
 * texts such as dates and string maps. The start functions resolve a name to a path and hand it to
 * ProzessStarter(); StarteProzess reports failure by its result alone, while StarteProgramm also
 * shows a message saying what was looked for and where. Functions that need the program folder get
 * it through GetProgrammOrdner, so the folder set by SetzeProgrammOrdner applies to them all.
 */
#include "records/Dienste.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Instanz.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string g_strProgrammOrdnerTest;

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. alt must not be empty: an empty text is found at every position and the loop
// would not end.
void ErsetzeAlle(std::string& s, const std::string& alt, const std::string& neu)
{
    size_t p = 0;
    while ((p = s.find(alt, p)) != std::string::npos) {
        s.replace(p, alt.size(), neu);
        p += neu.size();
    }
}

// A program or file named as on Windows: slashes, case, and "x.exe" as "x".
std::string LoeseProgrammAuf(const std::string& name)
{
    // The exact name wins over the one without ".exe". When neither exists, the path with its
    // extension comes back and the caller's start or existence test fails on it.
    std::string p = LoesePfadAuf(name);
    if (DateiExistiert(p))
        return p;
    if (p.size() > 4 && AnsiGleichNoCase(p.substr(p.size() - 4), ".exe")) {
        const std::string ohne = LoesePfadAuf(p.substr(0, p.size() - 4));
        if (DateiExistiert(ohne))
            return ohne;
    }
    return p;
}

} // namespace

bool GetProgrammOrdner(std::string& ordner)
{
    if (!g_strProgrammOrdnerTest.empty()) {
        ordner = g_strProgrammOrdnerTest;
        return true;
    }
    const std::string programm = ProgrammDatei();
    if (programm.empty())
        return false;
    ordner = OrdnerVon(programm);
    return true;
}

std::string GetModulOrdner()
{
    std::string o;
    if (!GetProgrammOrdner(o))
        return {};
    if (o.empty() || o.back() != '/')
        o.push_back('/');
    return o;
}

void SetzeProgrammOrdner(const std::string& ordner)
{
    g_strProgrammOrdnerTest = ordner;
    // The size test keeps the root folder "/" from becoming empty, which would mean the real
    // folder again.
    while (g_strProgrammOrdnerTest.size() > 1 && g_strProgrammOrdnerTest.back() == '/')
        g_strProgrammOrdnerTest.pop_back();
}

bool StarteProzess(const std::string& programm, const std::string& argumente)
{
    return StarteProzess(programm, ZerlegeArgumente(argumente));
}

bool StarteProzess(const std::string& programm, const std::vector<std::string>& argumente)
{
    const std::string trimmed = AnsiTrim(programm);
    if (trimmed.empty())
        return false;
    return ProzessStarter().StarteLosgeloest(LoeseProgrammAuf(trimmed), argumente);
}

bool StarteProgramm(const std::string& datei, const std::string& parameter)
{
    bool ok = false;
    // Stands when no branch tries a start, that is when the path is neither executable nor an
    // existing file or folder.
    int fehler = ENOENT;
    const std::string name = AnsiTrim(datei);
    // Tested before any path lookup, because a URL is not a file name to be resolved.
    if (name.find("://") != std::string::npos) {
        ok = ProzessStarter().OeffneDokument(name);
        // errno is taken directly after the call, before another library call can overwrite it.
        fehler = errno;
    } else {
        const std::string pfad = LoeseProgrammAuf(name);
        if (IstAusfuehrbar(pfad)) {
            ok = ProzessStarter().StarteLosgeloest(pfad, ZerlegeArgumente(parameter));
            fehler = errno;
        } else if (DateiExistiert(pfad) || OrdnerExistiert(pfad)) {
            ok = ProzessStarter().OeffneDokument(pfad);
            fehler = errno;
        }
    }
    if (ok)
        return true;
    std::string text = "Externes Programm konnte nicht gestartet werden.\nFehler-Nummer:";
    TranslateMsgString(5149, text, FALSE);
    text += " " + std::to_string(fehler ? fehler : ENOENT);
    // which program and where it was looked for, so the user can put it there
    if (name.find("://") == std::string::npos && !name.empty()) {
        const std::string pfad = LoesePfadAuf(name);
        std::string ordner = OrdnerVon(pfad);
        if (ordner.empty())
            ordner = ".";
        // "name.exe" is also looked for as "name": both are named; the suite's programs are
        // looked for beside this one
        std::string programmOrdner;
        const bool bImProgrammordner =
            GetProgrammOrdner(programmOrdner) && !programmOrdner.empty() && NormalisierePfad(programmOrdner) == ordner;
        const std::string gefunden = NameVon(pfad);
        std::vector<std::string> teile{gefunden, ordner};
        std::string zusatz;
        // For "x.exe" the parts become "x", "x.exe" and the folder, in the order of the three
        // places in the text; other names fill two places.
        if (gefunden.size() > 4 && AnsiGleichNoCase(gefunden.substr(gefunden.size() - 4), ".exe")) {
            teile.insert(teile.begin(), gefunden.substr(0, gefunden.size() - 4));
            zusatz = bImProgrammordner ? TranslateMsg(7201, "Programm: %s oder %s\nGesucht im Programmordner: %s")
                                       : TranslateMsg(7200, "Programm: %s oder %s\nGesucht im Ordner: %s");
        } else {
            zusatz = TranslateMsg(7120, "Programm: %s\nGesucht im Ordner: %s");
        }
        size_t p = 0; // what is put in is not looked at again
        // A translated text with fewer places than parts is harmless: p becomes npos, later
        // searches from there find nothing, and the remaining parts are left out.
        for (const std::string& teil : teile)
            if ((p = zusatz.find("%s", p)) != std::string::npos) {
                zusatz.replace(p, 2, teil);
                p += teil.size();
            }
        text += "\n\n" + zusatz;
    }
    ZMessageBox(text, MB_OK);
    return false;
}

bool StarteSuitenProgramm(const std::string& name, const std::string& datei, bool bStill)
{
    const std::string programm = GetModulOrdner() + name;
    // The quotes keep a file name with blanks together as one argument when the text is split
    // later.
    const std::string parameter = datei.empty() ? std::string() : "\"" + datei + "\"";
    return bStill ? StarteProzess(programm, parameter) : StarteProgramm(programm, parameter);
}

std::string GetZeitstempel()
{
    // Twelve digits, "240315143005" for 15 March 2024, 14:30:05.
    return FormatZeit(Uhr().Jetzt(), "%y%m%d%H%M%S");
}

std::string GetComputername()
{
    return GetRechnername();
}

std::string FormatDatumISO(const std::string& datum)
{
    // Just the length is tested, so any eight characters are cut into 4, 2 and 2.
    if (datum.size() != 8)
        return datum;
    return datum.substr(0, 4) + "-" + datum.substr(4, 2) + "-" + datum.substr(6, 2);
}

std::string MapZuText(const std::map<std::string, std::string>& map)
{
    std::string r;
    // The separators go in as words first. That way the signs found by the next two replacements
    // come from keys and values and can be blanked, before the words are turned into the real
    // separators. A value "5°" thus arrives as "5 ".
    for (const auto& [key, wert] : map)
        r += key + "{grad}" + wert + "{euro}";
    ErsetzeAlle(r, "°", " ");
    ErsetzeAlle(r, "€", " ");
    ErsetzeAlle(r, "{euro}", "€");
    ErsetzeAlle(r, "{grad}", "°");
    while (!r.empty() && r.back() == '\x80')
        r.pop_back();
    return r;
}

// Entries are added to what the map already holds, and a repeated key takes the later value. The
// first degree sign ends the key, so further ones belong to the value. Blanks at the end of the
// whole text are dropped, also when they belonged to the last value.
void TextZuMap(const std::string& text, std::map<std::string, std::string>& map)
{
    std::string t = text;
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    size_t anfang = 0;
    while (anfang <= t.size()) {
        size_t ende = t.find('\x80', anfang);
        if (ende == std::string::npos)
            ende = t.size();
        const std::string feld = t.substr(anfang, ende - anfang);
        // Two separators in a row end the reading here, even if entries follow. An empty text
        // stops here too.
        if (feld.empty())
            break;
        if (const size_t g = feld.find('\xB0'); g != std::string::npos)
            map[feld.substr(0, g)] = feld.substr(g + 1);
        anfang = ende + 1;
    }
}

// ---------------------------------------------------------------------------------------

void CZelvoApp::ShowMomentBitte(bool bZeigen)
{
    Ui().ZeigeBitteWarten(bZeigen);
}

// True means that the message was shown and the caller should not go on.
bool CZelvoApp::CheckSiebprogrammAktiv()
{
    if (!m_bSiebprogrammAktiv)
        return false;
    ZMessageBox(TranslateMsg(5145, "Beenden Sie bitte zuerst das Kornsummenlinienprogramm!"),
                MB_OK | MB_ICONEXCLAMATION);
    return true;
}
