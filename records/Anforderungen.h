#pragma once
// The requirements of one test: which limit applies to a property, which sieve
// requirements apply, and the verdict of a value against a requirement text.
//
// A requirement text is a number followed by "_LE", "_LT", "_GE", "_GT" or "_EQ", or a
// range "a-b"; further suffixes ("_Z", "_D", "_R") may follow; ',' or '.' as decimal
// separator; "#" or an empty text means no requirement.
#include "platform/WinTypes.h"

#include <string>

class CAnforderungen
{
public:
    CAnforderungen() = default;

    // Stores the Anforderungszeile (record field 5) and the Materialdefinitionstext
    // (record field 25); always TRUE.
    BOOL SetDefinition(const std::string& definitionszeile, const std::string& materialText);
    // For property 2 (0.063 mm) take the second of two '/'-separated limits.
    void SetZweiterWert(BOOL bZweiter) { m_bZweiterWert = bZweiter != 0; }
    // Label and limit of properties 0-12, 26, 28, 29; TRUE when the limit is a requirement.
    BOOL GetEigenschaft(int eigenschaft, std::string& label, std::string& grenze) const;
    // Limit of properties 20-25 and 27; TRUE when the limit is a requirement.
    BOOL GetZusatzEigenschaft(int eigenschaft, std::string& grenze) const;
    // Group 4 of the material text, read on first use (together with the legend lines).
    std::string GetSiebAnforderungen();

    std::string m_strSiebAnforderungen;
    std::string m_strSiebAnfLinien; // legend lines of the grain-size diagram
    bool m_bZweiterWert = false;
    std::string m_strAnforderungsText; // columns 8-24, ';'-separated
    std::string m_strDefinitionszeile;
    std::string m_strMaterialText;
};

// 0 not evaluable, 1 met, 2 not met.
int BewerteAnforderung(const std::string& anforderung, const std::string& wert);
bool IstAnforderungErfuellt(const std::string& anforderung, const std::string& wert);
// The side-test item (without brackets) of group 5 that begins with the key, or empty.
std::string GetNebenpruefungAusText(const std::string& materialText, const std::string& schluessel);
// The same on the NEBENPRUEFUNGEN group itself (items in square brackets, one after the other).
std::string GetNebenpruefungAusGruppe(const std::string& gruppe, const std::string& schluessel);
// ';'-separated numbers sorted largest first / smallest first; the items keep their text.
std::string SortiereListeAbsteigend(const std::string& liste);
std::string SortiereListeAufsteigend(const std::string& liste);
