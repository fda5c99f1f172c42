/*
 * Holds a record as numbered text fields and finds each named item by cutting its field at "|",
 * ";" or braces at the moment it is asked for, so no parsed copy can go stale. Item changes run
 * from SetFeldTeil into SetFeldDirekt, which counts real changes. The material ID in the
 * requirement line (field 5) decides the ballast and limit curve questions; field 25 and the
 * status list decide which test types and report pages apply. AktualisiereListenzeile derives the
 * list row (field 30) and the head of field 18 from the other fields, so it has to run after they
 * change. KorrigiereNachLaden brings loaded records up to date.
 */
#include "records/Versuch.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"

#include <array>
#include <cstring>

namespace
{

// GetFeld returns a reference, so a field number outside the record needs an object that outlives
// the call; views cut from it stay valid too.
const std::string g_strLeer;

// ANZ_FELDER itself is already out of range: valid numbers run from 0 to ANZ_FELDER - 1.
bool IstFeldNummer(int n)
{
    return n >= 0 && n < CVersuch::ANZ_FELDER;
}

// Column 8 of the requirement line, read in place.
std::string_view MaterialIDSicht(const CVersuch& v)
{
    // The array is a temporary, but the view taken from it points into field 5 itself. It stays
    // valid until that field is changed; a line with fewer than nine columns gives an empty view.
    return StrFelder<9>(v.GetFeld(5), ';')[8];
}

// Brace group g of field n, read in place.
std::string_view GruppeSicht(const CVersuch& v, int n, int g)
{
    return StrGeklammert(v.GetFeld(n), "{", "}", g);
}

// Built-in limit curves of the crushed-aggregate mixtures: upper and lower curve, and the
// second pair (empty for set A, which has none).
struct SSollkurven {
    // Each curve is a row of brace groups followed by "|1|O|" for an upper or "|1|U|" for a lower
    // curve. Within a curve the first number of the groups grows and the second climbs to 100.
    const char* oben;
    const char* unten;
    const char* oben2;
    const char* unten2;
};

constexpr SSollkurven g_kurvenA = {
    "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.25;32;-1}{0.5;43;-1}{1;53;-1}{2;60;-1}{4;71;-1}{8;82;-1}{10;85;-1}"
    "{16;92;-1}{31.5;99;-1}{45;100;-1}|1|O|",
    // the lower curve of set A is stored without a closing "|"
    "{0.063;0;-1}{0.125;7;-1}{0.25;14;-1}{0.5;23;-1}{1;32;-1}{2;40;-1}{4;50;-1}{8;62;-1}{16;73;-1}{31.5;85;-1}"
    "{45;100;-1}|1|U",
    "", ""};

// The second pair lies inside the first: at 1 the first pair spans 9 to 40, the second 14 to 35.
// Both pairs meet at the first point and at the last two.
constexpr SSollkurven g_kurvenB = {
    "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{4;60;-1}{8;68;-1}{16;85;-1}{31.5;99;-1}{45;100;-1}|1|O|",
    "{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{4;22;-1}{8;35;-1}{16;55;-1}{31.5;90;-1}{45;100;-1}|1|U|",
    "{0.063;5;-1}{0.5;30;-1}{1;35;-1}{2;40;-1}{4;52;-1}{8;60;-1}{16;77;-1}{31.5;99;-1}{45;100;-1}|1|O|",
    "{0.063;0;-1}{0.5;10;-1}{1;14;-1}{2;23;-1}{4;30;-1}{8;43;-1}{16;63;-1}{31.5;90;-1}{45;100;-1}|1|U|"};

// Same second numbers as set B in all four curves; only the positions move from the fifth point
// on: 4, 8, 16, 31.5, 45 become 5.6, 11.2, 22.4, 45, 63.
constexpr SSollkurven g_kurvenC = {
    "{0.063;5;-1}{0.5;35;-1}{1;40;-1}{2;47;-1}{5.6;60;-1}{11.2;68;-1}{22.4;85;-1}{45;99;-1}{63;100;-1}|1|O|",
    "{0.063;0;-1}{0.5;5;-1}{1;9;-1}{2;16;-1}{5.6;22;-1}{11.2;35;-1}{22.4;55;-1}{45;90;-1}{63;100;-1}|1|U|",
    "{0.063;5;-1}{0.5;30;-1}{1;35;-1}{2;40;-1}{5.6;52;-1}{11.2;60;-1}{22.4;77;-1}{45;99;-1}{63;100;-1}|1|O|",
    "{0.063;0;-1}{0.5;10;-1}{1;14;-1}{2;23;-1}{5.6;30;-1}{11.2;43;-1}{22.4;63;-1}{45;90;-1}{63;100;-1}|1|U|"};

// Again the second numbers of set B, here with every position after the first moved: 0.5, 1, 2
// become 1, 2, 4, and so on up to 80.
constexpr SSollkurven g_kurvenD = {
    "{0.063;5;-1}{1;35;-1}{2;40;-1}{4;47;-1}{8;60;-1}{16;68;-1}{31.5;85;-1}{56;99;-1}{80;100;-1}|1|O|",
    "{0.063;0;-1}{1;5;-1}{2;9;-1}{4;16;-1}{8;22;-1}{16;35;-1}{31.5;55;-1}{56;90;-1}{80;100;-1}|1|U|",
    "{0.063;5;-1}{1;30;-1}{2;35;-1}{4;40;-1}{8;52;-1}{16;60;-1}{31.5;77;-1}{56;99;-1}{80;100;-1}|1|O|",
    "{0.063;0;-1}{1;10;-1}{2;14;-1}{4;23;-1}{8;30;-1}{16;43;-1}{31.5;63;-1}{56;90;-1}{80;100;-1}|1|U|"};

// A status marker is active when present with a status other than 0.
bool IstMarkeAktiv(const std::string& liste, const char* key)
{
    // The tag includes the bracket and the colon, so a key that is merely part of a longer one
    // does not match. "[VA_WBS:1]" is active, "[VA_WBS:0]" and a missing marker are not.
    const std::string tag = std::string("[") + key + ":";
    return liste.find(tag) != std::string::npos && liste.find(tag + "0]") == std::string::npos;
}

// A record line must stay one line, so each line break becomes the text "#CRLF#". CR LF counts as
// one break, a lone CR or LF as one each: "a\r\nb" gives "a#CRLF#b".
void HaengeOhneZeilenumbruchAn(std::string& ziel, const std::string& text)
{
    const char* p = text.data();
    const size_t n = text.size();
    // Most of the work is saved for text without breaks, which is appended in one piece instead of
    // byte by byte.
    if (std::memchr(p, '\n', n) == nullptr && std::memchr(p, '\r', n) == nullptr) {
        ziel.append(text);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        if (p[i] == '\r') {
            // Skips the LF of a CR LF pair; without this the pair would be written as two breaks.
            if (i + 1 < n && p[i + 1] == '\n')
                ++i;
            ziel += "#CRLF#";
        } else if (p[i] == '\n') {
            ziel += "#CRLF#";
        } else {
            ziel += p[i];
        }
    }
}

} // namespace

// --- field access ---

const std::string& CVersuch::GetFeld(int n) const
{
    return IstFeldNummer(n) ? m_aFeld[n] : g_strLeer;
}

std::string CVersuch::GetFeldTeil(int n, int i) const
{
    return std::string(GetFeldTeilSicht(n, i));
}

// The view points into the stored field, so it must not be kept across a change to that field;
// GetFeldTeil gives a copy for that case.
std::string_view CVersuch::GetFeldTeilSicht(int n, int i) const
{
    return StrFeld(GetFeld(n), '|', i);
}

int CVersuch::GetFeldTeilInt(int n, int i) const
{
    return ZahlAtoi(GetFeldTeil(n, i));
}

std::string CVersuch::GetFeldGruppe(int n, int g) const
{
    return std::string(GruppeSicht(*this, n, g));
}

std::string CVersuch::GetFeldGruppenTeil(int n, int g, int i) const
{
    return std::string(StrFeld(GruppeSicht(*this, n, g), '|', i));
}

// Replaces the whole field and leaves separators in the text as they are, because callers pass
// complete, already joined fields. False means the field number lies outside the record.
bool CVersuch::SetFeldDirekt(int n, std::string_view text)
{
    if (!IstFeldNummer(n))
        return false;
    // Storing an equal text does not raise the counter, so a raised s_nAenderungsstand means that
    // content really differed.
    if (m_aFeld[n] != text) {
        m_aFeld[n].assign(text.data(), text.size());
        ++s_nAenderungsstand;
    }
    return true;
}

bool CVersuch::SetFeldTeilZahl(int n, int i, int nWert)
{
    return SetFeldTeil(n, i, ZahlText(nWert));
}

bool CVersuch::SetUnterschriftDatei(std::string_view pfad)
{
    // The loaded picture belongs to the former path and is dropped; the new one is not read here
    // but by LadeUnterschrift.
    m_dib.Free();
    return SetFeldTeil(1, 25, pfad);
}

// Replaces item i and keeps its neighbours: "a|b|c" with item 1 set to "x" becomes "a|x|c".
bool CVersuch::SetFeldTeil(int n, int i, std::string_view text)
{
    // Always true, as callers of the record setters expect: a field number outside the
    // record or a negative item index stores nothing.
    if (!IstFeldNummer(n) || i < 0)
        return true;
    std::string wert(text);
    // "~" ends the field number in a record line and "|" separates items. Left in a value, a "|"
    // would shift every later item, so these characters and "$" are stored as "#".
    for (char& c : wert)
        if (c == '~' || c == '|' || c == '$')
            c = '#';

    const std::string& alt = m_aFeld[n];
    // start of item i: after the i-th "|"; missing items are added empty
    size_t start = 0;
    // k counts the separators passed. If it reaches i, start is the first byte of item i; if the
    // loop stops earlier, i - k separators are missing.
    int k = 0;
    while (k < i) {
        const size_t p = alt.find('|', start);
        if (p == std::string::npos)
            break;
        start = p + 1;
        ++k;
    }
    std::string neu;
    if (k < i) {
        neu.reserve(alt.size() + size_t(i - k) + wert.size());
        neu = alt;
        // Example: "a|b" with item 3 set to "x" stops at k = 1, so two separators are added and
        // the field becomes "a|b||x".
        neu.append(size_t(i - k), '|');
        neu += wert;
    } else {
        // No separator behind the item means that it is the last one, and nothing follows the new
        // value.
        const size_t ende = alt.find('|', start);
        neu.reserve(alt.size() + wert.size());
        neu.append(alt, 0, start);
        neu += wert;
        if (ende != std::string::npos)
            neu.append(alt, ende, std::string::npos);
    }
    SetFeldDirekt(n, neu);
    return true;
}

// --- named items ---

std::string CVersuch::GetEntnahmetag() const
{
    return GetEntnahmedatum().substr(0, 8);
}

// An empty item gives the placeholder word, so callers cannot tell an unset name from one stored
// as that word. GetSchicht works the same way.
std::string CVersuch::GetBaustelle() const
{
    std::string s = GetFeldTeil(1, 23);
    return s.empty() ? std::string("Baustelle") : s;
}

std::string CVersuch::GetSchicht() const
{
    std::string s = GetFeldTeil(1, 24);
    return s.empty() ? std::string("Schicht") : s;
}

std::string CVersuch::GetMaterialID() const
{
    return std::string(MaterialIDSicht(*this));
}

std::string CVersuch::GetNebenpruefung(std::string_view key) const
{
    return GetNebenpruefungAusGruppe(GetNebenpruefungen(), std::string(key));
}

// 0 means no sieving mode, either because none is stored or because the sieving test is not active
// for this record.
int CVersuch::GetSiebModus() const
{
    // the short item first; the material definition is only read when a mode is set
    const std::string_view modus = GetFeldTeilSicht(7, 2);
    const int nModus = SiebModus(modus, true);
    return nModus != 0 && IstVersuchsartAktiv(VA_SIEBL) ? nModus : 0;
}

// The stored text is one lower than the result: "0" gives 1 and "1" gives 2. Everything else,
// including an empty item and the open mode "x", gives 0.
int CVersuch::SiebModus(std::string_view modus, bool bSiebanalyse)
{
    return !bSiebanalyse ? 0 : (modus == "0" ? 1 : (modus == "1" ? 2 : 0));
}

// --- material ---

bool CVersuch::HatEingebauteMaterialDef() const
{
    return MaterialIDSicht(*this).find("-DBDBDB-") != std::string_view::npos;
}

bool CVersuch::IstGleisschotter() const
{
    return IstGleisschotterNeu() || IstGleisschotterAufbereitet();
}

// The hyphen after GS matters: it keeps the "DBDBDB-GSRC-" IDs of IstGleisschotterAufbereitet from
// matching here.
bool CVersuch::IstGleisschotterNeu() const
{
    return MaterialIDSicht(*this).find("DBDBDB-GS-") != std::string_view::npos;
}

bool CVersuch::IstGleisschotterAufbereitet() const
{
    return MaterialIDSicht(*this).find("DBDBDB-GSRC-") != std::string_view::npos;
}

// The spelling separates the two standards: "DBS 918 061" with a blank here, "DBS 918061" without
// it in IstGleisschotterEN. The blanks in these search texts must not be evened out. Item 1 of
// field 18 is the copy of SPEZ_2 that AktualisiereListenzeile writes.
bool CVersuch::IstGleisschotterDBS() const
{
    return IstGleisschotter() && GetFeldTeil(18, 1).find("DBS 918 061") != std::string::npos;
}

bool CVersuch::IstGleisschotterEN() const
{
    return IstGleisschotter() && GetFeldTeil(18, 1).find("DIN EN 13450 / DBS 918061") != std::string::npos;
}

// Splits an ID such as "[SDM-DBDBDB-BK-101]" into the code "BK" and the number read from what
// follows the next hyphen. On false, code is empty and nummer is 0.
bool CVersuch::ZerlegeMaterialID(std::string& code, int& nummer) const
{
    static constexpr std::string_view praefix = "[SDM-DBDBDB-";
    code.clear();
    nummer = 0;
    const std::string id = GetMaterialID();
    if (id.compare(0, praefix.size(), praefix) != 0)
        return false;
    const size_t strich = id.find('-', praefix.size());
    if (strich == std::string::npos)
        return false;
    code = id.substr(praefix.size(), strich - praefix.size());
    nummer = ZahlAtoi(std::string_view(id).substr(strich + 1));
    return true;
}

// nummer is also filled when an ID splits properly but carries another code, so it may be used
// only after a true result.
bool CVersuch::GetMaterialKennung(int& nummer) const
{
    std::string code;
    if (!ZerlegeMaterialID(code, nummer))
        return false;
    return code == "BK" || code == "RK" || code == "RC";
}

bool CVersuch::IstBkRkRcMaterial() const
{
    int nummer = 0;
    return GetMaterialKennung(nummer);
}

// --- test types, statuses, pages ---

bool CVersuch::IstVersuchsartAktiv(std::string_view key) const
{
    // placeholder
    if (key == VA_GRUND)
        return true;
    // Sieving counts as active as soon as part 2 of its group in field 25 holds any text.
    if (key == VA_SIEBL)
        return !StrFeld(GruppeSicht(*this, 25, 1), '|', 2).empty();
    // Listed types are looked up by their key inside group 5 of field 25; the keys below are
    // derived from other items instead. An unknown key is inactive.
    if (IstGelisteteVersuchsart(key))
        return GruppeSicht(*this, 25, 5).find(key) != std::string_view::npos;
    if (key == VA_REINH)
        return GetFeldTeilSicht(1, 2) == "3";
    if (key == VA_KRIST)
        return IstGleisschotterNeu();
    if (key == VA_UMWEL)
        return IstGleisschotterAufbereitet();
    return false;
}

// Builds the list anew with every active type at status 0, in the order of g_aVersuchsarten.
// Statuses reached before are lost, so this is for a fresh start and not for an update.
void CVersuch::InitStatusliste()
{
    std::string liste;
    for (const char* key : g_aVersuchsarten) {
        if (IstVersuchsartAktiv(key)) {
            liste += '[';
            liste += key;
            liste += ":0]";
        }
    }
    SetStatusliste(liste);
}

bool CVersuch::SetVersuchsartStatus(std::string_view key, std::string_view status)
{
    // The change is made on a copy, so a refused status leaves the stored list untouched.
    std::string liste = GetStatusliste();
    if (!SetzeVersuchsartStatus(liste, key, status))
        return false;
    SetStatusliste(liste);
    return true;
}

bool CVersuch::SetVersuchsartStatusMitDatum(std::string_view key, std::string_view status)
{
    if (!SetVersuchsartStatus(key, status))
        return false;
    // Dated only after the status was accepted. The list row shows this date once
    // AktualisiereListenzeile has run again.
    SetFeldTeil(1, 6, GetHeuteText());
    return true;
}

// Ballast records have exactly pages X and Y; all other records choose among A to F by their
// status list.
bool CVersuch::HatSeite(std::string_view seite) const
{
    const bool bGleisschotter = IstGleisschotter();
    if (seite == "SEITE_X" || seite == "SEITE_Y")
        return bGleisschotter;
    if (bGleisschotter)
        return false;
    const std::string liste = GetStatusliste();
    if (seite == "SEITE_A")
        return IstMarkeAktiv(liste, VA_SIEBL);
    if (seite == "SEITE_B")
        return IstMarkeAktiv(liste, VA_PETRO);
    if (seite == "SEITE_C")
        return IstMarkeAktiv(liste, VA_BRUCH) || IstMarkeAktiv(liste, VA_RCZUS) || IstMarkeAktiv(liste, VA_100MM);
    if (seite == "SEITE_D")
        return IstMarkeAktiv(liste, VA_ALKALI);
    // Unlike pages A to D, these two need only the marker itself: "[VA_WBS:0]" already brings
    // them.
    if (seite == "SEITE_E" || seite == "SEITE_F")
        return liste.find("[VA_WBS:") != std::string::npos;
    return false;
}

int CVersuch::GetAnzahlSeiten() const
{
    // A page that HatSeite learns to answer must be added here as well, or it is missing from the
    // count. Ballast gives 2, other records at most 6.
    static constexpr const char* seiten[] = {"SEITE_A", "SEITE_B", "SEITE_C", "SEITE_D",
                                             "SEITE_E", "SEITE_F", "SEITE_X", "SEITE_Y"};
    int n = 0;
    for (const char* s : seiten)
        if (HatSeite(s))
            ++n;
    return n;
}

// Returns built-in curves for BK, RK and RC materials with a known number, and the record's own
// curves from field 11 otherwise.
std::string CVersuch::GetSollkurven(bool bZweitesPaar) const
{
    int nummer = 0;
    if (!GetMaterialKennung(nummer) || nummer < 101 || nummer > 399)
        return GetFeld(11);
    const SSollkurven* pSatz = nullptr;
    // The hundreds digit does not matter: 101, 201 and 301 all give 1 and set A, 213 gives 13 and
    // set D. A remainder without a case, such as 3 from 103, falls back to field 11.
    switch (nummer % 100) {
    case 1:
    case 2:
        pSatz = &g_kurvenA;
        break;
    case 5:
    case 6:
        pSatz = &g_kurvenB;
        break;
    case 9:
    case 10:
        pSatz = &g_kurvenC;
        break;
    case 13:
    case 14:
        pSatz = &g_kurvenD;
        break;
    default:
        return GetFeld(11);
    }
    // Order is upper, lower, then the second upper and lower; the curves are joined without
    // anything between them.
    std::string kurven = std::string(pSatz->oben) + pSatz->unten;
    if (bZweitesPaar) {
        kurven += pSatz->oben2;
        kurven += pSatz->unten2;
    }
    return kurven;
}

void CVersuch::AktualisiereListenzeile()
{
    CMaterialDefinition def;
    def.LeseText(GetFeld(25));

    const std::string& anf = GetFeld(5);
    std::string material =
        StrGetFeld(anf, ';', 2) + " " + StrGetFeld(anf, ';', 6) + " " + StrGetFeld(anf, ';', 7) + " ";
    // An empty middle column leaves two blanks: "A", "", "B" give "A  B ", which becomes "A B "
    // here and loses its last blank in the next step.
    StrReplace(material, "  ", " ");
    material = AnsiTrimRechts(material);
    const std::string spez2 = def.GetWert("SPEZ_2");

    // The positions are fixed: KorrigiereNachLaden reads and rewrites columns 2 to 5 by number.
    // Column 1 stays empty but must keep its place.
    const std::string spalten[16] = {GetFeldTeil(1, 0),
                                     std::string(),
                                     def.GetWert("SPEZ_3"),
                                     def.GetWert("SPEZ_1"),
                                     material,
                                     spez2,
                                     GetFeldTeil(1, 20),
                                     GetFeldTeil(1, 7),
                                     GetFeldTeil(1, 8),
                                     FormatZeitstempel(GetFeldTeil(1, 9)),
                                     FormatZeitstempel(GetFeldTeil(1, 11)),
                                     GetFeldTeil(1, 12),
                                     GetFeldTeil(1, 17),
                                     GetFeldTeil(1, 18),
                                     FormatZeitstempel(GetFeldTeil(1, 5)),
                                     FormatZeitstempel(GetFeldTeil(1, 6))};
    std::string zeile;
    for (int i = 0; i < 16; ++i) {
        if (i > 0)
            zeile += '|';
        zeile += spalten[i];
    }
    SetFeldDirekt(30, zeile);
    // Field 18 repeats the material text and SPEZ_2 from the row, so both have to be written
    // together.
    SetFeldTeil(18, 0, material);
    SetFeldTeil(18, 1, spez2);
}

// Migrates the list row, field 18 and the requirement line in turn, each from its own stored
// texts. The open sieving mode "x" comes last because it is decided from the material name in
// field 5, which the step before may have changed; the word "Trockensiebung" counts there only
// behind the first character.
void CVersuch::KorrigiereNachLaden()
{
    // Every record passes here at each start: the fields are read in place, and a field is
    // only rebuilt when the migration really changes it.
    const std::string id(StrGeklammert(MaterialIDSicht(*this), "[", "]", 0));
    std::string ctime; // the creation date is not kept in a record

    // list row: columns 2 (SPEZ_3), 3 (SPEZ_1), 4 (material text), 5 (SPEZ_2)
    std::array<std::string_view, 6> alt;
    // False for a row with fewer than six columns, which is then rebuilt even if its values
    // already agree.
    bool bVollstaendig = StrZerlegeFelder(GetFeld(30), '|', alt.data(), 6) == 6;
    // Copies, because LeiteSpezifikationAb may change them while the views in alt keep the stored
    // state for the comparison.
    std::string spez3(alt[2]);
    std::string spez1(alt[3]);
    std::string material(alt[4]);
    std::string spez2(alt[5]);
    if (LeiteSpezifikationAb(id, material, spez1, spez2, spez3, ctime) &&
        !(bVollstaendig && spez3 == alt[2] && spez1 == alt[3] && material == alt[4] && spez2 == alt[5])) {
        // column by column, so an empty test number or a short row cannot shift the columns
        std::string zeile = GetFeld(30);
        StrSetFeld(zeile, '|', 2, spez3);
        StrSetFeld(zeile, '|', 3, spez1);
        StrSetFeld(zeile, '|', 4, material);
        StrSetFeld(zeile, '|', 5, spez2);
        // From here on the views in alt may point to replaced text; they are filled again before
        // their next use.
        SetFeldDirekt(30, zeile);
    }

    // field 18: material text and standard
    bVollstaendig = StrZerlegeFelder(GetFeld(18), '|', alt.data(), 2) == 2;
    std::string material18(alt[0]);
    std::string norm(alt[1]);
    // Only the material text and the standard are compared and stored; spez1 and spez3 merely
    // serve the call here.
    if (LeiteSpezifikationAb(id, material18, spez1, norm, spez3, ctime) &&
        !(bVollstaendig && material18 == alt[0] && norm == alt[1])) {
        std::string feld18 = GetFeld(18);
        StrSetFeld(feld18, '|', 0, material18);
        StrSetFeld(feld18, '|', 1, norm);
        SetFeldDirekt(18, feld18);
    }

    // requirement line: column 2 is the material name
    bVollstaendig = StrZerlegeFelder(GetFeld(5), ';', alt.data(), 3) == 3;
    std::string material5(alt[2]);
    if (LeiteSpezifikationAb(id, material5, spez1, norm, spez3, ctime) && !(bVollstaendig && material5 == alt[2])) {
        std::string anf = GetFeld(5);
        StrSetFeld(anf, ';', 2, material5);
        SetFeldDirekt(5, anf);
    }

    // sieving mode left open by older versions
    if (GetFeldTeilSicht(7, 2) == "x")
        SetSiebModus(StrFeld(GetFeld(5), ';', 2).find("Trockensiebung", 1) != std::string_view::npos);
}

// Leaves m_dib empty when no file is named or none can be read. The signature folder is searched
// only if the stored path does not exist, not if its file is unreadable.
void CVersuch::LadeUnterschrift()
{
    m_dib.Free();
    const std::string datei = GetUnterschriftDatei();
    if (datei.empty())
        return;
    const std::string pfad = LoesePfadAuf(datei);
    if (DateiExistiert(pfad)) {
        // Read returns 0 on failure; Free then clears whatever the attempt left behind.
        if (m_dib.Read(pfad) == 0)
            m_dib.Free();
        return;
    }
    // A record brought from another computer (a Windows installation, a copied data folder)
    // names a path that is not there: its file is looked for by name in the data folder's
    // signatures. The stored path stays as it is.
    const std::string name = NameVon(NormalisierePfad(datei));
    const std::string& daten = Einstellungen().m_strDatenpfad;
    // "." and ".." would lead to the folder itself or its parent instead of a file in it.
    if (name.empty() || name == "." || name == ".." || daten.empty())
        return;
    const std::string ersatz = LoesePfadAuf(PfadVerbinden(PfadVerbinden(daten, "unterschriften"), name));
    if (DateiExistiert(ersatz) && m_dib.Read(ersatz) == 0)
        m_dib.Free();
}

// Returns the item with "_*" at its end if the status behind key begins with 9, and without it for
// another status. A key that is empty or not in the list gives an empty text, not the plain value.
std::string CVersuch::GetWertMitStatusmarke(int n, int i, const std::string& statusliste, const std::string& key) const
{
    std::string wert = GetFeldTeil(n, i);
    // A mark already stored in the item is removed first, so it can neither appear twice nor
    // outlive its status.
    StrReplace(wert, "_*", "");
    const size_t p = key.empty() ? std::string::npos : statusliste.find(key);
    // Position 0 is refused too, since a key in a marker has at least its bracket in front.
    if (p == std::string::npos || p < 1)
        return {};
    // Steps over the key and the colon: in "[VA_WBS:9]" the key starts at 1 and is 6 long, so s is
    // 8, the place of the "9".
    const size_t s = p + key.size() + 1;
    if (s < statusliste.size() && statusliste[s] == '9')
        wert += "_*";
    return wert;
}

// --- record text ---

void CVersuch::HaengeDatensatzZeileAn(std::string& ziel, int n) const
{
    // Always two digits, so field 5 starts with "05~" and field 30 with "30~"; this holds for
    // numbers from 0 to 99.
    ziel += char('0' + n / 10);
    ziel += char('0' + n % 10);
    ziel += '~';
    HaengeOhneZeilenumbruchAn(ziel, GetFeld(n));
}

std::string CVersuch::GetDatensatzZeile(int n) const
{
    std::string zeile;
    HaengeDatensatzZeileAn(zeile, n);
    return zeile;
}

// --- free helpers ---

std::string GetHeuteText()
{
    return FormatZeit(Uhr().Jetzt(), "%Y%m%d");
}

// Expects raw digits without separators: "20240131" becomes "2024-01-31" and "20240131093005"
// becomes "2024-01-31 09:30:05". An already formatted text must not be passed again, as it is cut
// at the same positions.
std::string FormatZeitstempel(const std::string& stempel)
{
    // Shorter texts hold no full date and are returned unchanged, which also keeps the substr
    // positions below within the text.
    if (stempel.size() <= 7)
        return stempel;
    std::string r = stempel.substr(0, 4) + "-" + stempel.substr(4, 2) + "-" + stempel.substr(6, 2);
    // With 8 to 13 characters the time is incomplete and is left out, so "202401310930" shows the
    // date alone.
    if (stempel.size() >= 14)
        r += " " + stempel.substr(8, 2) + ":" + stempel.substr(10, 2) + ":" + stempel.substr(12, 2);
    return r;
}
