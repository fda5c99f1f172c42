#pragma once
// The small toolkit with which every part of the program reads and writes its texts:
// fields, parts and groups of separated text, and numbers as text. All texts are
// Windows-1252 bytes; positions count bytes from 0. Nothing here reports an error: a
// missing piece is an empty text, a text that is not a number reads as 0.
#include "platform/WinTypes.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;

// Search and replace
int StrFindChar(const std::string& text, char ch, int start = 0);
// -1 when the substring does not occur at or after start, or start lies outside the text.
int StrFind(const std::string& text, const std::string& sub, int start = 0);
// Last occurrence at or before start (-1 = from the end); position 0 is examined too.
int StrReverseFind(const std::string& text, const std::string& sub, int start = -1);
// Replaces occurrences (all, or only the first); text produced by the replacement is never
// searched again. An empty search text replaces nothing. Returns the number of replacements.
int StrReplace(std::string& text, const std::string& alt, const std::string& neu, bool bAlle = true);

// Fields, parts and groups
std::string StrGetFeld(const std::string& text, char sep, int n);
std::string StrGetTeil(const std::string& text, const std::string& sep, int n);
std::string StrGetGeklammert(const std::string& text, const std::string& auf, const std::string& zu, int n);
// The same as views into the text (valid as long as the text), for readers that only look
// or compare and would otherwise copy every field they pass.
std::string_view StrFeld(std::string_view text, char sep, int n);
std::string_view StrGeklammert(std::string_view text, std::string_view auf, std::string_view zu, int n);
// Walks the text once and gives its first nAnzahl fields: aFeld[i] is field i as StrGetFeld
// reads it, empty where the text has fewer fields. Returns how many of them the text has.
int StrZerlegeFelder(std::string_view text, char sep, std::string_view* aFeld, int nAnzahl);
// StrFeld, the separators found sixteen bytes at a time: for fields behind many others.
std::string_view StrFeldBlockweise(std::string_view text, char sep, int n);
// Appends every field of the text, empty ones included, as StrGetFeld counts them.
void StrZerlegeAlle(std::string_view text, char sep, std::vector<std::string_view>& aFeld);
template <size_t N> std::array<std::string_view, N> StrFelder(std::string_view text, char sep)
{
    std::array<std::string_view, N> a;
    StrZerlegeFelder(text, sep, a.data(), int(N));
    return a;
}
// The stretch from the start of field n (for n >= 1 with the separator in front of it) up to,
// not including, the separator that ends field m (m < 0: to the end); empty when field n is
// missing.
std::string StrGetFeldBereich(const std::string& text, char sep, int n, int m);
int StrAnzahlFelder(const std::string& text, char sep);
int StrAnzahlTeile(const std::string& text, const std::string& sep);
void StrSetFeld(std::string& text, char sep, int n, const std::string& wert);

// Numbers
std::string ErsetzeDezimaltrenner(const std::string& text);
double AtofLokal(const std::string& text);
double ParseZahl(const std::string& text);
void ParseZahlenliste(std::vector<double>& werte, const std::string& text, char sep);
void SortiereZahlen(std::vector<double>& werte);
std::string FormatZahlText(double x, int n);
void SetZahlText(std::string& ziel, double x, int n);
void FormatZahlOderLeer(std::string& ziel, double x, int n);
double FormatPositiveZahl(double x, int n, std::string& ziel);
double NormiereZahlText(std::string& text, int n);
// A number as a lab types it: blanks around it, an optional sign, digits with at most one
// decimal separator ("," or "."), at most ZAHL_STELLEN (15) significant digits, what a double
// keeps exactly: leading zeros and zeros at the end of the decimals do not count, zeros before
// the separator do ("999999999999999" and "0,000123456789012345" are numbers,
// "999999999999999,5" and "1000000000000000" are not). So a number stays one when a field
// rounds it to its decimals (NormiereZahlText, RundeZahlText). No exponent ("1e3"), no thousands
// separator ("1.894,2"), nothing behind it ("12a"). What is typed into a field is checked like
// this, and stored values are read so (LiesGespeicherteZahl).
enum class EZahlEingabe { Leer, Zahl, KeineZahl };
EZahlEingabe PruefeZahlEingabe(std::string_view text);
// Empty or a number as above.
inline bool IstZahlEingabe(std::string_view text) { return PruefeZahlEingabe(text) != EZahlEingabe::KeineZahl; }
// A number as above in every other respect, but with more than ZAHL_STELLEN significant digits
// ("999999999999999,5"): refused for its length alone, which the refusal names.
bool HatZuVieleStellen(std::string_view text);
// A stored number as every dialog and page reads it: empty is no value; a number where
// PruefeZahlEingabe takes the whole text (a decimal comma as the lab types it); damaged otherwise
// ("nan", "inf", "abc", "1,2,3", "1e400": texts a record editor or an import can leave). A
// number written with a minus is negative whatever its value, so "-0.0" (a typed "-0,001" kept
// with one decimal) stays negative when it is read again.
enum class EGespeicherteZahl { Leer, Zahl, Negativ, Beschaedigt };
EGespeicherteZahl LiesGespeicherteZahl(std::string_view text, double* pWert = nullptr);
// As NormiereZahlText, but the value as kept in the text: what is calculated from it is what the
// next open calculates again, also from a stored value with more digits than are kept.
double NormiereZahlWert(std::string& text, int n);
std::string GetNormierteZahl(const std::string& text, int n);
// Code for automatic precision in RundeZahlText.
constexpr int RUNDE_AUTOMATISCH = 210;
double RundeZahlText(std::string& text, int n);
std::string FormatAnforderungText(const std::string& anforderung, int n);

// Texts of the program's string table that dialogs split into tokens (combo lists as
// "name\tvalue\tname\tvalue"). A part that owns such a text registers it once.
void RegistriereRessourceText(UINT nID, const std::string& text);
std::string LadeRessourceText(UINT nID);

class CTokenizer
{
public:
    // Loads string resource nID, translated as a message text.
    CTokenizer(UINT nID, char chSep);
    // Over a given text.
    CTokenizer(const std::string& text, char chSep);
    std::string GetNextToken();
    // Adds the tokens as entries of the combo box; with item data, the token after each
    // name is read as its number (stored as Qt::UserRole). An empty token ends the filling.
    void FillComboBox(QComboBox* pCombo, bool bItemData);

    int m_nPos = 0;
    int m_nPrevPos = 0;
    std::string m_strText;
    char m_chSep;
};
