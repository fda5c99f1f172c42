// Minimal version; the material-definition part completes it.
#include "records/MaterialDefinition.h"

bool CMaterialDefinition::LeseText(const std::string&) { return true; }
std::string CMaterialDefinition::GetText() const { return {}; }
std::string CMaterialDefinition::GetWert(const std::string& key) const
{
    auto it = m_mapWerte.find(key);
    return it == m_mapWerte.end() ? std::string() : it->second;
}
std::string CMaterialDefinition::GetNebenpruefung(const std::string&) const { return {}; }
void CMaterialDefinition::AktualisiereSpezifikation() {}
bool LeiteSpezifikationAb(const std::string&, std::string&, std::string&, std::string&, std::string&, std::string&)
{
    return false;
}
std::string GetErstellzeitAusID(const std::string&) { return {}; }
std::string GetVersuchsartName(const std::string& versuchsart) { return versuchsart; }
std::string GetVergleichszeichen(const std::string&) { return {}; }
std::string ErsetzeFormatMarken(std::string&) { return {}; }
