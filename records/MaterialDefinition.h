#pragma once
// One material definition as a string map, stored as one line of groups in braces with
// '|'-separated values, beginning "{0}{".
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The values of a definition by key, with the map operations its users need. A definition
// read from its text keeps that text once, shared, and its values as pieces of it: a dialog
// holds thousands of definitions, and a tree node and a string per value would make each one
// dozens of small blocks to allocate and free. A value becomes a string of its own only when
// it is written through operator[] or Wert. The seventeen keys of the definition text have
// fixed places; any other key goes into an ordered map beside them. As in a map, a key is
// present only once it was written, and a reference to a value stays valid and current.
class CMaterialWerte
{
public:
    // The keys with fixed places, in the order of the definition text.
    static constexpr int ANZAHL_FEST = 17;
    static constexpr std::array<std::string_view, ANZAHL_FEST> kSchluessel = {"ID",
                                                                              "BEZEICHNUNG",
                                                                              "SIEBTURM",
                                                                              "WTS",
                                                                              "CTIME",
                                                                              "MTIME",
                                                                              "ANZ_SIEBUNGEN",
                                                                              "X_VON",
                                                                              "X_BIS",
                                                                              "SPEZ_1",
                                                                              "SPEZ_2",
                                                                              "SPEZ_3",
                                                                              "GRUNDPR",
                                                                              "GRUNDPRDAT",
                                                                              "SIEBANFORDERUNGEN",
                                                                              "NEBENPRUEFUNGEN",
                                                                              "SIEBANFLINIEN"};
    // The fixed place of a key, or -1.
    static constexpr int Platz(std::string_view key)
    {
        for (int i = 0; i < ANZAHL_FEST; ++i)
            if (kSchluessel[size_t(i)].size() == key.size() && kSchluessel[size_t(i)] == key)
                return i;
        return -1;
    }

    CMaterialWerte() = default;
    CMaterialWerte(const CMaterialWerte& andere);
    CMaterialWerte& operator=(const CMaterialWerte& andere);
    CMaterialWerte(CMaterialWerte&& andere) noexcept;
    CMaterialWerte& operator=(CMaterialWerte&& andere) noexcept;
    ~CMaterialWerte() = default;

    // The value of the key to write; an absent key is added with an empty value.
    std::string& operator[](std::string_view key);
    // The same for a fixed place (0 <= nPlatz < ANZAHL_FEST).
    std::string& Wert(int nPlatz);
    // The value, or nothing when the key is absent; valid until the values change.
    std::optional<std::string_view> Finde(std::string_view key) const;
    std::optional<std::string_view> Finde(int nPlatz) const
    {
        const std::uint32_t bit = 1u << nPlatz;
        if (!(m_nVorhanden & bit))
            return std::nullopt;
        return m_nEigen & bit ? std::string_view((*m_pEigen)[size_t(nPlatz)]) : Stueck(nPlatz);
    }
    size_t count(std::string_view key) const { return Finde(key) ? 1 : 0; }
    size_t size() const;
    bool empty() const { return size() == 0; }

    // Reading a text: every fixed place gets its piece, which lies in the text.
    void SetzeAlle(std::shared_ptr<const std::string> pText, const std::array<std::string_view, ANZAHL_FEST>& aStueck);
    // The value of the place as the other has it (present, empty when absent there); a piece
    // of a shared text stays one.
    void Uebernimm(int nPlatz, const CMaterialWerte& andere);

private:
    // Gives up the shared text: every piece becomes a string of its own.
    void LoeseVomText();
    // The string of the place, holding its value from now on.
    std::string& Eigener(int nPlatz);

    std::shared_ptr<const std::string> m_pText; // the text the pieces lie in
    // A piece of the text, by position (small, as a dialog holds thousands of definitions).
    struct SStueck {
        std::uint32_t nAnfang = 0, nLaenge = 0;
    };
    std::string_view Stueck(int nPlatz) const
    {
        const SStueck& s = m_aStueck[size_t(nPlatz)];
        return std::string_view(m_pText->data() + s.nAnfang, s.nLaenge);
    }
    std::array<SStueck, ANZAHL_FEST> m_aStueck{};
    std::uint32_t m_nVorhanden = 0; // bit i: place i is present
    std::uint32_t m_nEigen = 0;     // bit i: place i's value is in m_pEigen, not a piece
    std::unique_ptr<std::array<std::string, ANZAHL_FEST>> m_pEigen;
    std::map<std::string, std::string, std::less<>> m_mapWeitere;
};

class CMaterialDefinition
{
public:
    CMaterialDefinition() = default;
    // Sets all 17 keys from the text, then completes CTIME and the derived values; always true.
    bool LeseText(const std::string& text);
    // The same, keeping the text itself instead of a copy.
    bool LeseText(std::string&& text);
    // The Materialdefinitionstext of the current values.
    std::string GetText() const;
    // The value, or an empty text when the key is absent.
    std::string GetWert(std::string_view key) const;
    void SetWert(std::string_view key, const std::string& wert) { m_mapWerte[key] = wert; }
    // The NEBENPRUEFUNGEN item that begins with the key, without brackets, or empty.
    std::string GetNebenpruefung(const std::string& versuchsart) const;
    bool HatBezeichnung() const
    {
        const auto wert = m_mapWerte.Finde(CMaterialWerte::Platz("BEZEICHNUNG"));
        return wert && !wert->empty();
    }
    void AktualisiereSpezifikation();
    // The requirement line (record field 5) of a new test of this material: 100 columns,
    // the name in column 2, the bracketed id in column 8, "#" (no requirement) in the limit
    // columns.
    std::string GetAnforderungszeile() const;
    // The same for a name and an id; a ";" in either is written as "," so that the columns
    // cannot shift.
    static std::string ErzeugeAnforderungszeile(const std::string& bezeichnung, const std::string& id);

    CMaterialWerte m_mapWerte;
    CMaterialWerte m_mapAnzeige; // the texts shown in a material list's row
};

// Completes the derived values of a definition; true if anything was changed.
bool LeiteSpezifikationAb(std::string_view id, std::string& bezeichnung, std::string& spez1, std::string& spez2,
                          std::string& spez3, std::string& ctime);
// Creation time taken from the ID, or empty.
std::string GetErstellzeitAusID(std::string_view id);
// Display name of a test-type key in the current language.
std::string GetVersuchsartName(const std::string& versuchsart);
// "<=", "<", ">=", ">" or empty.
std::string GetVergleichszeichen(const std::string& anforderung);
// Replaces the format marks in the label and returns their letters.
std::string ErsetzeFormatMarken(std::string& label);
