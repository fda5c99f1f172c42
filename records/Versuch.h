#pragma once
// One test record: 33 text fields (0-32), a selection flag and the signature picture.
// Every field is a small text language of its own (items separated by "|", groups in braces,
// bracketed entries); the record interprets only the fields listed in its accessors below.
#include "records/Dib.h"

#include <string>
#include <string_view>
#include <vector>

class CVersuch
{
public:
    static constexpr int ANZ_FELDER = 33;

    CVersuch() = default;

    // --- field access (n = field 0-32, i = item from 0; "|" separates items) ---
    // The field; empty for a field number outside 0-32.
    const std::string& GetFeld(int n) const;
    std::string GetFeldTeil(int n, int i) const;
    // The same item read in place; valid until the field changes.
    std::string_view GetFeldTeilSicht(int n, int i) const;
    int GetFeldTeilInt(int n, int i) const;
    // Brace group g of the field, and item i of that group.
    std::string GetFeldGruppe(int n, int g) const;
    std::string GetFeldGruppenTeil(int n, int g, int i) const;
    // Stores the text as field n (only when it differs); false for a field number outside 0-32.
    // Any text is accepted; line breaks are escaped when the record text is written.
    bool SetFeldDirekt(int n, std::string_view text);
    // Sets item i of field n; "~", "|" and "$" in the text become "#". True unless n is outside 0-32.
    bool SetFeldTeil(int n, int i, std::string_view text);
    bool SetErgebnis(int i, std::string_view text) { return SetFeldTeil(10, i, text); }
    bool SetBruchDaten(int i, std::string_view text) { return SetFeldTeil(20, i, text); }
    // Item i of field n as "%d".
    bool SetFeldTeilZahl(int n, int i, int nWert);

    // --- named items ---
    std::string GetBemerkung() const { return GetFeldTeil(1, 21); }
    std::string GetEntnahmedatum() const { return GetFeldTeil(1, 11); }
    std::string GetEntnahmetag() const;
    std::string GetUnterschriftDatei() const { return GetFeldTeil(1, 25); }
    std::string GetBaustelle() const;
    std::string GetSchicht() const;
    // Basic-data items of field 1: internal remark (21), captions of the two info lines
    // (23, 24) and the signature file (25; the loaded signature picture is dropped first).
    bool SetInterneBemerkung(std::string_view text) { return SetFeldTeil(1, 21, text); }
    bool SetBaustelle(std::string_view text) { return SetFeldTeil(1, 23, text); }
    bool SetSchicht(std::string_view text) { return SetFeldTeil(1, 24, text); }
    bool SetUnterschriftDatei(std::string_view pfad);
    const std::string& GetAlkaliDaten() const { return GetFeld(24); }
    void SetAlkaliDaten(std::string_view text) { SetFeldDirekt(24, text); }
    void SetMaterialdefinition(std::string_view text) { SetFeldDirekt(25, text); }
    std::string GetStatusliste() const { return GetFeldTeil(29, 0); }
    void SetStatusliste(std::string_view liste) { SetFeldTeil(29, 0, liste); }
    // Column 8 of the requirement line (field 5), brackets included.
    std::string GetMaterialID() const;
    std::string GetMaterialSpez3() const { return GetFeldGruppenTeil(25, 3, 2); }
    std::string GetNebenpruefungen() const { return GetFeldGruppe(25, 5); }
    // The first side-test entry of the material definition that starts with the key, without
    // brackets; empty when there is none.
    std::string GetNebenpruefung(std::string_view key) const;
    // 0 unknown or no sieve analysis, 1 wet ("0"), 2 dry ("1").
    int GetSiebModus() const;
    // The same from item 2 of field 7 and whether the test has a sieve analysis
    // (IstVersuchsartAktiv(VA_SIEBL)), for readers that have both at hand.
    static int SiebModus(std::string_view modus, bool bSiebanalyse);
    void SetSiebModus(bool bTrocken) { SetFeldTeil(7, 2, bTrocken ? "1" : "0"); }
    std::string GetZusatzText(int n, const std::string& text) const { return {}; }

    // --- material ---
    bool HatEingebauteMaterialDef() const;
    bool IstGleisschotter() const;
    bool IstGleisschotterNeu() const;
    bool IstGleisschotterAufbereitet() const;
    bool IstGleisschotterDBS() const;
    bool IstGleisschotterEN() const;
    // Code and number of a built-in id "[SDM-DBDBDB-<code>-<number>"; false (empty, 0) otherwise.
    bool ZerlegeMaterialID(std::string& code, int& nummer) const;
    // A built-in crushed-aggregate mixture (BK, RK or RC) and its number.
    bool GetMaterialKennung(int& nummer) const;
    bool IstBkRkRcMaterial() const;
    // The flag of the mixture file: 1 for railway ballast or when field 7 item 6 is "1".
    int GetMischKennzeichen() const { return IstGleisschotter() || GetFeldTeil(7, 6) == "1" ? 1 : 0; }

    // --- test types, statuses, pages, derived texts ---
    bool IstVersuchsartAktiv(std::string_view key) const;
    // Status list with status 0 for every test type that applies.
    void InitStatusliste();
    // Sets the key's status marker (see SetzeVersuchsartStatus); false, and nothing changed,
    // when the status is not exactly one valid character.
    bool SetVersuchsartStatus(std::string_view key, std::string_view status);
    // The same, and the date of the last change (field 1 item 6) becomes today.
    bool SetVersuchsartStatusMitDatum(std::string_view key, std::string_view status);
    // Report pages "SEITE_A" ... "SEITE_F", "SEITE_X", "SEITE_Y".
    bool HatSeite(std::string_view seite) const;
    int GetAnzahlSeiten() const;
    // The limit curves of the grading diagram; built-in sets for BK, RK and RC mixtures.
    std::string GetSollkurven(bool bZweitesPaar) const;
    // Rebuilds the list row (field 30) and field 18 items 0 and 1.
    void AktualisiereListenzeile();
    // Migration of records of older versions; run by the loader on every record.
    void KorrigiereNachLaden();
    void LadeUnterschrift();
    std::string GetWertMitStatusmarke(int n, int i, const std::string& statusliste, const std::string& key) const;

    // Loops over thousands of records (list set-up, sorting) call these a few records ahead of
    // their work: the records lie scattered in memory, and waiting for each of them costs more
    // than the work on it. First the field's slot, some records later the start of its text.
    void VorabHolenFeld(int n) const { __builtin_prefetch(&m_aFeld[n]); }
    void VorabHolenText(int n) const
    {
        const std::string& feld = m_aFeld[n];
        const size_t nBytes = feld.size() < 256 ? feld.size() : 256;
        for (size_t k = 0; k < nBytes; k += 64)
            __builtin_prefetch(feld.data() + k);
    }

    // --- record text ---
    // "%02d~" and the field; CR LF, LF and CR inside the field are written as "#CRLF#", so a
    // record can never be split by a line break. Containers add their own line ends.
    std::string GetDatensatzZeile(int n) const;
    void HaengeDatensatzZeileAn(std::string& ziel, int n) const;

    bool m_bAusgewaehlt = false;
    CDib m_dib;

    // Grows with every change of any record's fields: a field set to another text, a record
    // made, copied or assigned. Equal readings mean no record text changed in between, so a
    // save may be left out (the store compares it with the reading of its last save).
    static unsigned long long Aenderungsstand() { return s_nAenderungsstand; }

private:
    // Made, copied or assigned counts as a change, whatever the defaults do with the fields.
    struct SAenderungsmarke {
        SAenderungsmarke() { ++s_nAenderungsstand; }
        SAenderungsmarke(const SAenderungsmarke&) { ++s_nAenderungsstand; }
        SAenderungsmarke& operator=(const SAenderungsmarke&)
        {
            ++s_nAenderungsstand;
            return *this;
        }
    };
    inline static unsigned long long s_nAenderungsstand = 0;

    std::string m_aFeld[ANZ_FELDER];
    [[no_unique_address]] SAenderungsmarke m_marke;
};

// A pass over thousands of records would wait for each of them, as they lie scattered in
// memory: the fields the pass reads are fetched some records ahead, first their slots, later
// their texts. versuch(k) gives the k-th record of the pass (or null). Inlined on purpose:
// GCC 12 drops calls of a function that does nothing but prefetch, and also the prefetches of
// this one when it is inlined through a second always_inline function, so the passes call it
// directly.
template <class Versuch, size_t N>
[[gnu::always_inline]] inline void HoleVorab(size_t i, size_t n, const Versuch& versuch, const int (&aFelder)[N])
{
    constexpr size_t VORAUS = 8;
    if (i + 2 * VORAUS < n)
        if (const CVersuch* p = versuch(i + 2 * VORAUS))
            for (int f : aFelder)
                p->VorabHolenFeld(f);
    if (i + VORAUS < n)
        if (const CVersuch* p = versuch(i + VORAUS))
            for (int f : aFelder)
                p->VorabHolenText(f);
}

// Today as "%Y%m%d".
std::string GetHeuteText();
// "YYYYMMDD[hhmmss]" as "YYYY-MM-DD[ hh:mm:ss]"; texts shorter than 8 characters unchanged.
std::string FormatZeitstempel(const std::string& stempel);
