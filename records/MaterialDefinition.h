#pragma once
// One material definition as a string map, stored as one line of groups in braces with
// '|'-separated values, beginning "{0}{".
#include <map>
#include <string>

class CMaterialDefinition
{
public:
    CMaterialDefinition() = default;
    // Sets all 17 keys from the text, then completes CTIME and the derived values; always true.
    bool LeseText(const std::string& text);
    // The Materialdefinitionstext of the current values.
    std::string GetText() const;
    // The value, or an empty text when the key is absent.
    std::string GetWert(const std::string& key) const;
    void SetWert(const std::string& key, const std::string& wert) { m_mapWerte[key] = wert; }
    // The NEBENPRUEFUNGEN item that begins with the key, without brackets, or empty.
    std::string GetNebenpruefung(const std::string& versuchsart) const;
    bool HatBezeichnung() const { return !GetWert("BEZEICHNUNG").empty(); }
    void AktualisiereSpezifikation();
    // The requirement line (record field 5) of a new test of this material: 100 columns,
    // the name in column 2, the bracketed id in column 8, "#" (no requirement) in the limit
    // columns.
    std::string GetAnforderungszeile() const;
    // The same for a name and an id; a ";" in either is written as "," so that the columns
    // cannot shift.
    static std::string ErzeugeAnforderungszeile(const std::string& bezeichnung, const std::string& id);

    std::map<std::string, std::string> m_mapWerte;
    std::map<std::string, std::string> m_mapAnzeige;
};

// Completes the derived values of a definition; true if anything was changed.
bool LeiteSpezifikationAb(const std::string& id, std::string& bezeichnung, std::string& spez1, std::string& spez2,
                          std::string& spez3, std::string& ctime);
// Creation time taken from the ID, or empty.
std::string GetErstellzeitAusID(const std::string& id);
// Display name of a test-type key in the current language.
std::string GetVersuchsartName(const std::string& versuchsart);
// "<=", "<", ">=", ">" or empty.
std::string GetVergleichszeichen(const std::string& anforderung);
// Replaces the format marks in the label and returns their letters.
std::string ErsetzeFormatMarken(std::string& label);
