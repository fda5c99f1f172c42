// Damaged stored fields: every test-entry model reads a field (and often a requirement text)
// that other programs and hand repairs write too. Texts built by a fixed-seed generator from
// each model's own valid layouts go through open + OK twice; the written field must never hold
// a computed "inf"/"nan", and a second open + OK must leave it as the first wrote it.
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "testentry/bestand/AlkaliModell.h"
#include "testentry/bestand/OrganModell.h"
#include "testentry/bestand/PetrographieModell.h"
#include "testentry/bestand/SandEqModell.h"
#include "testentry/bestand/ZusammRecycModell.h"
#include "testentry/dichte/FliesskoeffizientModell.h"
#include "testentry/dichte/RohdichteModell.h"
#include "testentry/dichte/WasseraufnahmeModell.h"
#include "testentry/dichte/WassergehaltModell.h"
#include "testentry/gleisschotter/KristallisationModell.h"
#include "testentry/gleisschotter/Laenger100Modell.h"
#include "testentry/gleisschotter/ReinheitModell.h"
#include "testentry/gleisschotter/UmweltModell.h"
#include "testentry/grunddaten/GrunddatenModell.h"
#include "testentry/kornform/BruchModell.h"
#include "testentry/kornform/KornformModell.h"
#include "testentry/kornform/KornformSDMModell.h"
#include "testentry/kornform/PlattigkeitModell.h"
#include "testentry/wbs/WBS1Modell.h"
#include "testentry/wbs/WBS2Modell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// One open + OK: the stored field and the requirement text in, the written field out.
using Rundgang = std::function<std::string(const std::string& feld, const std::string& anf)>;

// One row per model. Every test here works from these rows, so a model added to Modelle() joins
// all of them. Both lists need at least one entry: the tests index them with Bis(size), which
// gives 0 for an empty list.
struct SModell {
    // Used three ways: in failure traces, as the key by which GefundeneFaelle finds its model, and
    // as the suffix of the test name. GoogleTest therefore needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> felder;        // valid stored layouts
    std::vector<std::string> anforderungen; // valid requirement texts
    // Each of these functions builds a fresh model on every call, so nothing but the two texts
    // passes from the first OK to the second.
    Rundgang rund;
    int nFaelle = 60; // the slow large-table models get fewer
    // items left out of the check that a second open + OK writes the same text: multi-line
    // texts whose "#CRLF#" line marks cannot be told from a typed "#" next to them
    std::vector<int> ohneTeile = {};
};

// Items are emptied rather than cut out, so the later ones keep their index. Both sides of a
// comparison go through here with the same list; an empty list leaves the text as it is.
std::string OhneTeile(std::string s, const std::vector<int>& teile)
{
    for (int i : teile)
        StrSetFeld(s, '|', i, "");
    return s;
}

// A small deterministic generator (the same sequence on every platform).
class CZufall
{
public:
    // The seed alone fixes the whole sequence. Adding, removing or reordering a draw anywhere
    // changes every case that follows it.
    explicit CZufall(uint32_t seed) : m_n(seed) {}
    uint32_t Naechste()
    {
        // Unsigned arithmetic wraps at 2^32 by definition, which serves as the modulus of this
        // linear congruential step.
        m_n = m_n * 1664525u + 1013904223u;
        // The low bits of such a generator repeat quickly; the lowest one just alternates, because
        // multiplier and increment are both odd. Dropping eight bits leaves values from 0 to
        // 16777215.
        return m_n >> 8;
    }
    // Gives 0 to n - 1. For n = 0 the result is 0 and no number is drawn.
    size_t Bis(size_t n) { return n ? Naechste() % n : 0; }

private:
    uint32_t m_n;
};

// The same seven characters are spelt out again in the find_first_of call in Veraendere; a new
// separator has to go into both.
const char kTrenner[] = {'|', '@', ';', '_', '~', '{', '}'};
// Texts a number parser may stumble over. "1e400" and "-1e400" exceed a double and "1e-400" falls
// below its smallest value. "1e308" still fits, but the sum of two of them does not. The long run
// of nines fits a double but no 64-bit integer.
const char* const kZahlen[] = {"",
                               "-",
                               "abc",
                               "1e400",
                               "-1e400",
                               "1e-400",
                               "nan",
                               "inf",
                               "NaN",
                               "0",
                               "-0.0",
                               "-1",
                               "99999999999999999999999999999999999999999999",
                               "1e308",
                               "0.0000000001",
                               "INF",
                               "-inf"};

bool IstTrenner(char c)
{
    for (char t : kTrenner)
        if (c == t)
            return true;
    return false;
}

// The items of a text: runs between any of the separators, with their positions.
std::vector<std::pair<size_t, size_t>> Teile(const std::string& s)
{
    // There is always one item more than there are separators, so the list is never empty: ""
    // gives (0,0) and "a|b@" gives (0,1), (2,1), (4,0). Veraendere relies on this when it picks an
    // item.
    std::vector<std::pair<size_t, size_t>> a;
    size_t anfang = 0;
    // The loop runs one step past the last character, so the end of the text closes the last item
    // just as a separator would.
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || IstTrenner(s[i])) {
            a.emplace_back(anfang, i - anfang);
            anfang = i + 1;
        }
    return a;
}

// Applies one to three random damages on top of each other. Separators of all levels are treated
// alike, so a damage may hit a whole item, one "@" part or half of a limit such as "35_LE".
std::string Veraendere(std::string s, CZufall& z)
{
    const int nSchritte = 1 + int(z.Bis(3));
    for (int k = 0; k < nSchritte; ++k) {
        // Split again in every round, because the previous damage has moved the positions.
        const auto teile = Teile(s);
        const auto [pos, len] = teile[z.Bis(teile.size())];
        // Twelve equally likely outcomes. Three of them replace a number, so a quarter of the
        // steps do that; 11 falls to the default.
        switch (z.Bis(12)) {
        case 0: // an item removed
            // The separator after the item goes too, so later items move up by one. The last item
            // has none, hence the min: in "a|b" removing "b" leaves "a|".
            s.erase(pos, std::min(len + 1, s.size() - pos));
            break;
        case 1: // an item duplicated
            // The copy goes in front with the separator that follows the item, so "a|b" becomes
            // "a|a|b" for the first item. The last item has no separator to copy and gets '|',
            // giving "a|b|b".
            s.insert(pos, s.substr(pos, len) + (pos + len < s.size() ? s[pos + len] : '|'));
            break;
        case 2: // extra items
            // Lengthens the text beyond the items a model knows. On "VA_100MM|6_LE" this also
            // creates an item 2 holding "x", which is then read as the reference mass.
            s += std::string("|x|") + kZahlen[z.Bis(std::size(kZahlen))] + "@1@";
            break;
        case 3: // a separator inserted
            s.insert(z.Bis(s.size() + 1), 1, kTrenner[z.Bis(std::size(kTrenner))]);
            break;
        case 4: { // a separator doubled
            const size_t p = z.Bis(s.size() + 1);
            // Looks for the next separator from a random place on. With none left, this step
            // changes nothing.
            const size_t q = s.find_first_of("|@;_~{}", p);
            if (q != std::string::npos)
                s.insert(q, 1, s[q]);
            break;
        }
        case 5:
        case 6:
        case 7: // a number replaced
            s.replace(pos, len, kZahlen[z.Bis(std::size(kZahlen))]);
            break;
        case 8: // a very long text
            // One of the five characters, repeated 10000 times: a huge digit run, a long word, or
            // nothing but commas, points or minus signs.
            s.replace(pos, len, std::string(10000, "7a,.-"[z.Bis(5)]));
            break;
        case 9: { // many "@" parts
            std::string viele;
            // The limit is drawn anew on each pass, so the loop ends at the first i not below 300
            // plus that draw, after 300 to 349 parts. Moving the draw out of the condition would
            // alter all later cases.
            for (int i = 0; i < 300 + int(z.Bis(50)); ++i)
                viele += std::to_string(i % 7) + "@";
            s.replace(pos, len, viele);
            break;
        }
        case 10: { // bytes of the upper half
            std::string hoch;
            // One to six bytes from 0x80 to 0xFF. Where char is signed these are negative, which
            // matters to code that uses a character as an index or hands it to a character-class
            // function.
            for (int i = 0; i < 1 + int(z.Bis(6)); ++i)
                hoch += char(0x80 + z.Bis(0x80));
            s.insert(z.Bis(s.size() + 1), hoch);
            break;
        }
        default: // a number made huge
            // 400 digits overflow a double without any exponent, so a reader that refuses "1e400"
            // for its "e" still meets this one.
            s.replace(pos, len, std::string(400, '9'));
            break;
        }
    }
    return s;
}

// ASCII letters only, independent of the locale. A byte such as \xFC counts as no letter and so
// does not make a neighbouring "inf" part of a word.
bool IstBuchstabe(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "inf" and "nan" standing as a number (not inside a word such as "Information"), as spelt.
std::set<std::string> NichtZahlen(const std::string& s)
{
    std::set<std::string> a;
    // Written as i + 3 <= size because size() - 3 would wrap round for texts shorter than three
    // characters.
    for (size_t i = 0; i + 3 <= s.size(); ++i) {
        std::string w = s.substr(i, 3);
        for (char& c : w)
            c = char(c | 0x20);
        if ((w != "inf" && w != "nan") || (i > 0 && IstBuchstabe(s[i - 1])))
            continue;
        size_t e = i + 3;
        // "infinity" is taken whole. Otherwise the letter after "inf" would make it look like part
        // of a word and it would be passed over.
        if (w == "inf" && s.size() >= i + 8) {
            std::string l = s.substr(i, 8);
            for (char& c : l)
                c = char(c | 0x20);
            if (l == "infinity")
                e = i + 8;
        }
        // A letter behind rules it out as well: in "Information" the "o" after "Inf" does. A digit
        // or sign next to it does not, so "-inf" is found, stored as "inf".
        if (e < s.size() && IstBuchstabe(s[e]))
            continue;
        // Kept in its original spelling, so a "nan" written where only "NaN" was read still counts
        // as new.
        a.insert(s.substr(i, e - i));
    }
    return a;
}

// A written "inf" or "nan" is only fine as a copy of the same text read; else what stands
// around the first new one.
std::string NeueNichtZahl(const std::string& geschrieben, const std::string& gelesen)
{
    // An empty result means nothing new was found, which is why the callers compare with "". Only
    // the spelling is compared, not the place: an "inf" read in one item excuses an "inf" written
    // in another.
    const std::set<std::string> alt = NichtZahlen(gelesen);
    for (const std::string& w : NichtZahlen(geschrieben))
        if (!alt.count(w)) {
            const size_t p = geschrieben.find(w);
            // Up to 80 characters before the hit and 160 in all. A hit at 200 shows positions 120
            // to 279; one before 80 starts at the beginning of the text.
            return geschrieben.substr(p < 80 ? 0 : p - 80, 160);
        }
    return {};
}

// Divides the stored field from status and result texts. Neither the layouts nor Veraendere
// produce this byte, so the first one in a result marks the end of the field.
constexpr char kTeil = '\x01';
// Without a kTeil, find gives npos and the whole text comes back. Functions that return nothing
// but the field, such as the one for "Bruch", therefore need no mark.
std::string Feld(const std::string& s)
{
    return s.substr(0, s.find(kTeil));
}

// Keeps failure traces readable; a damaged field can be tens of thousands of characters long.
std::string Kurz(const std::string& s)
{
    return s.size() > 300 ? s.substr(0, 300) + "..." : s;
}

void Pruefe(const SModell& m, int nFaelle)
{
    // Restarted for each model, so case k of a model is the same whether its test runs alone or
    // with the others.
    CZufall z(20261212u);
    for (int k = 0; k < nFaelle; ++k) {
        std::string feld = m.felder[z.Bis(m.felder.size())];
        std::string anf = m.anforderungen[z.Bis(m.anforderungen.size())];
        // the field mostly, now and then the requirement, or both
        const size_t was = z.Bis(4);
        // 0 damages the field alone, 1 the requirement alone, 2 and 3 both. For models that ignore
        // the requirement, 1 amounts to a run with a valid field.
        if (was != 1)
            feld = Veraendere(feld, z);
        if (was >= 1)
            anf = Veraendere(anf, z);
        SCOPED_TRACE(std::string(m.name) + " Fall " + std::to_string(k) + "\nfeld: " + Kurz(feld) +
                     "\nanf: " + Kurz(anf));
        // the written field comes first, what else the dialog hands back after kTeil
        const std::string eins = m.rund(feld, anf);
        // Both inputs count as read, since a model may copy requirement text into its output. The
        // "|" keeps the end of one and the start of the other from joining into a word.
        EXPECT_EQ(NeueNichtZahl(eins, feld + "|" + anf), "");
        // Only the field goes round again, as it would from storage, with the same requirement.
        // The comparison below still covers the parts after kTeil, so status and results must
        // repeat too.
        const std::string zwei = m.rund(Feld(eins), anf);
        EXPECT_EQ(OhneTeile(zwei, m.ohneTeile), OhneTeile(eins, m.ohneTeile));
        // Compared with the first input, not with eins, so a value that turned up in the first
        // round is not excused in the second.
        EXPECT_EQ(NeueNichtZahl(zwei, feld + "|" + anf), "");
        if (::testing::Test::HasFailure())
            return; // one failing case per model is enough to see
    }
}

// The valid layouts plus what the model itself writes from them.
SModell MitEigenen(SModell m)
{
    // The count is taken before the loop because the list grows inside it; otherwise the written
    // fields would be run and appended without end.
    const size_t n = m.felder.size();
    // Layout i is paired with requirement i modulo their number, so with three layouts and two
    // requirements the third uses the first again. The result items are now filled, giving
    // Veraendere places to damage that the sparse layouts lack.
    for (size_t i = 0; i < n; ++i)
        m.felder.push_back(Feld(m.rund(m.felder[i], m.anforderungen[i % m.anforderungen.size()])));
    return m;
}

// Builds the table anew on each call without running any model. The position of a row is the
// parameter of its TEST_P cases, so all callers must see the same order.
std::vector<SModell> Modelle()
{
    std::vector<SModell> a;
    a.push_back({"Wassergehalt",
                 {"-3.0|6_LE|||", "0.0|6_LE|<= 6|1|||||||0.0", "5.0|6_LE||||", "|6_LE||1200.0|1000.0|"},
                 {"VA_WASSERG|6_LE", "VA_WASSERG|"},
                 [](const std::string& feld, const std::string& anf) {
                     CWassergehaltModell m;
                     // With an empty field there is nothing to read, and the requirement text
                     // supplies the limit instead.
                     if (!feld.empty())
                         m.Lies(feld);
                     else
                         m.m_strAnforderung = StrGetFeld(anf, '|', 1);
                     m.Berechne();
                     CVersuch v;
                     // The text as read goes in first and single items are then set over it, so
                     // items the model does not write (2, or 6 and up) survive. Starting from an
                     // empty field would lose them.
                     v.SetFeldDirekt(17, feld);
                     v.SetFeldTeil(17, 0, m.m_strWasser);
                     v.SetFeldTeil(17, 1, m.m_strAnforderung);
                     v.SetFeldTeil(17, 4, m.m_strNass);
                     v.SetFeldTeil(17, 5, m.m_strTrocken);
                     v.SetFeldTeil(17, 3, m.Zeile());
                     return v.GetFeld(17) + kTeil + m.Ergebnis();
                 }});
    a.push_back({"Fliesskoeffizient",
                 {"30.0|31.0|32.0|||99|35_LE|k|alt|2.60", "30.0|0.0|-5.0|0.0|||35_LE|k||||0",
                  "30.0|31.0|32.0|||31|35_LE|k|Flie\xDF"
                  "koeffizient [s]:@@31@<= 35@2|2.60|Rohdichte Flie\xDF"
                  "k. [Mg/m\xB3]:@@2.60@@0|32|x",
                  "10.0||||||35_LE|k||||50"},
                 {"VA_FLIESSK|35_LE", "VA_FLIESSK|"},
                 [](const std::string& feld, const std::string& anf) {
                     CFliesskoeffizientModell m;
                     if (!feld.empty())
                         m.Lies(feld);
                     else
                         m.m_strAnforderung = StrGetFeld(anf, '|', 1);
                     m.Berechne();
                     const std::string daten = m.Daten(feld);
                     CVersuch v;
                     v.SetFeldDirekt(13, feld);
                     // Item 7 is missing from this list on purpose of the comparison: it and
                     // everything from 12 on stay as read in field 13, whatever Daten returns for
                     // them.
                     for (int i : {0, 1, 2, 3, 4, 5, 6, 9, 11, 8, 10})
                         v.SetFeldTeil(13, i, StrGetFeld(daten, '|', i));
                     return v.GetFeld(13) + kTeil + m.Ergebnis() + kTeil + m.Status();
                 }});
    a.push_back({"Organ",
                 {"r\xF6tlich bis schwarz|1|x|y|1", "gelb|2", "|0|Farbe: ; heller|Frei|1"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     COrganModell m;
                     m.Lies(feld);
                     return m.Daten();
                 }});
    a.push_back({"Umwelt",
                 {"1|1|0|1|||7.5|420", "0|0|1|0|x|y|8,1", "5|-1|abc", "0|0|0|0|||7#5|4#2#0"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CUmweltModell m;
                     m.Lies(feld);
                     return m.Daten() + kTeil + m.Status();
                 }});
    a.push_back({"Reinheit",
                 {"1|160.0|0.8|\r\nA|100.0|0.5\r\nB|60.0|0.3", "0|240.0|1.2|", "1|240.0|1.2|"},
                 {"VA_GS_REINHEIT|1.0_LE", "VA_GS_REINHEIT|"},
                 [](const std::string& feld, const std::string& anf) {
                     CReinheitModell m;
                     // Neither requirement has an item 2, so 20000 applies until a damage adds
                     // one: "VA_GS_REINHEIT|1.0_LE" with "|x|" appended gives the reference mass
                     // "x".
                     const std::string bezug = StrGetFeld(anf, '|', 2);
                     m.m_strBezugsmasse = bezug.empty() ? "20000" : bezug;
                     m.m_strAnforderung = StrGetFeld(anf, '|', 1);
                     m.Lies(feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    a.push_back({"Wasseraufnahme",
                 {"|0,5_LE|<= 0.5||0.45|1|\r\n7@1000.00@1004.50@4.50@0.45@1@Kante",
                  "|0,5_LE|<= 0.5||0.45|1|\r\n1@1000.00@1004.50@4.50@0.45@0@\r\n2@500@510@@@@"},
                 {"VA_GS_WASSER|0,5_LE", "VA_GS_WASSER|"},
                 [](const std::string& feld, const std::string& anf) {
                     CWasseraufnahmeModell m;
                     m.m_strAnforderung = StrGetFeld(anf, '|', 1);
                     m.Lies(feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.m_strStatus;
                 }});
    a.push_back({"SandEq",
                 {"10.0|7.2|72|a||||b|72|>= 60|80|Ja", "10.0|7.2|72|x|9.0|6.0|67|y|70|>= 60|80|Ja|z|w",
                  "10.0|7.0|70|a||||b|70|>= 60|85,5|Nein", "10|7.2||keep"},
                 {"VA_SANDEQ|_GE|60|80|12.3.2025", "VA_SANDEQ|_GE|60|80|", "VA_SANDEQ|_GE|60|85,5|1.1.2020"},
                 [](const std::string& feld, const std::string& anf) {
                     CSandEqModell m;
                     m.LiesMaterial(anf);
                     m.Lies(feld);
                     m.Berechne();
                     // The text read is handed over again here, since the new field is formed from
                     // the model's values together with the old text.
                     return m.Daten(feld) + kTeil + m.m_strStatus;
                 }});
    a.push_back({"Kristallisation",
                 {"|-1||2000.0|1950.0|50.0|2.5|1|1500.0|1440.0|60.0|4.0|0|3500.0|3390.0|110.0|3.1|0|", "|2|x|7"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CKristallisationModell m;
                     m.Lies(feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    a.push_back({"Laenger100",
                 {"4.8|6_LE|<= 6|1|||||||1200.0", "|6_LE|<= 6|0|||||||1200.0", "4.8|||0|||||||1200,04"},
                 {"VA_100MM|6_LE", "VA_100MM|6_LE_D", "VA_100MM|", "VA_100MM|25000"},
                 [](const std::string& feld, const std::string& anf) {
                     CLaenger100Modell m("VA_100MM");
                     m.Lies(feld, StrGetFeld(anf, '|', 1));
                     const std::string bezug = StrGetFeld(anf, '|', 2); // field 18 item 2 may be damaged too
                     m.m_strBezugsmasse = bezug.empty() ? "25000" : bezug;
                     m.Berechne();
                     return m.Daten() + kTeil + m.m_strStatus;
                 }});
    a.push_back({"Petrographie",
                 {"90|8|2|1|1||||", "2.0|1.0|||||||3.0|", std::string(52, '|'), "1.0|1.0|||||1.0||3.0|"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CPetrographieModell m;
                     m.LeseDaten(feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    a.push_back({"Plattigkeit",
                 {"980|1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@|7", "1000.0|500.0@440.0@|40.0@|8.0@||||",
                  "|300.5@200.0@|0.0@0.0@|0.0@0.0@||||"},
                 {"VA_PLATT|20_LE", "VA_PLATT|15_LE", "VA_PLATT|"},
                 [](const std::string& feld, const std::string& anf) {
                     CPlattigkeitModell m;
                     m.m_strAnforderung = StrGetFeld(anf, '|', 1);
                     // The second and third arguments are the same in every run, so differences
                     // between two rounds can come only from the field.
                     m.Lade(feld, "12", "3");
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    a.push_back({"KornformEinfach",
                 {"1||20|20|80", "1||--|5|5,5", "1||20|0.004|0.004", "1||x|abc|10", "1"},
                 {"{0}{}{}{}{}{[VA_KORNF|20|0]}", "{0}{}{}{}{}{}", "{0}{}{}{}{}{[VA_KORNF||0]}"},
                 [](const std::string& feld, const std::string& anf) {
                     CKornformEinfachModell m;
                     m.Lade(anf, feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    // The limit stands at item 52 of a ";" list, hence the 52 separators in front of it. Damage
    // inside that run moves the limit to another item.
    a.push_back({"KornformBK",
                 {"0|||||||||||15|85", "|||||||||||30|70", "|||||||||||0|0"},
                 {std::string(52, ';') + "20_LT_D;", std::string(52, ';') + "20_LE;", std::string(52, ';') + "#;"},
                 [](const std::string& feld, const std::string& anf) {
                     CKornformBKModell m;
                     m.Lade(anf, feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.m_strStatus;
                 }});
    a.push_back({"KornformGS",
                 {"|||||||||||1000|2000|100|200", "|||||||||||100|100|50|50", "|||||||||||0|0|0|0"},
                 {"VA_KORNF_GS|5-30", "VA_KORNF_GS|0-35", "VA_KORNF_GS|35_LE_D"},
                 [](const std::string& feld, const std::string& anf) {
                     CKornformGSModell m;
                     m.Lade(StrGetFeld(anf, '|', 1), feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.m_strStatus;
                 }});
    a.push_back(
        {"KornformSDM",
         {"2||20||4-8|20|80", "2||20||x|_30|_70|||5@@7@",
          "2||20||4-8_8-16_16-32|20.0|80.0|20.0_35.0_|1_0_-1|@@@||||27.0|0", "2||20||4-8|1_2_3_4|3_2_1_0|||1@2@3@"},
         {"VA_KORNF|20|1|4-8_8-16", "VA_KORNF|20|1|4-8_8-16_16-32", "VA_KORNF|20|1|4-8"},
         [](const std::string& feld, const std::string& anf) {
             // The requirement is put into the sixth brace group only here, so Veraendere works on
             // the bare text, yet a brace it inserts can still upset the groups around it. The
             // last two lists belong together, one mass per sieve.
             CKornformSDMModell m;
             m.Lade("{0}{}{}{}{}{[" + anf + "]}", feld, "4;5.6;8;11.2;16", "100;50;200;80;300");
             m.Berechne();
             return m.Daten() + kTeil + m.Status();
         }});
    a.push_back({"Alkali",
                 {"M201:900|M203:80|M205:20|M207:40|M208:41|M209:25|KG1:4|KG2:>32|",
                  "M301:900|M303:80|M305:20|M314:16|M307:40|M308:41|M309:25|", "M113:100|M114:99|"},
                 {"VA_ALKALI|2|2", "VA_ALKALI||", "VA_ALKALI|1|3"},
                 [](const std::string& feld, const std::string& anf) {
                     CAlkaliModell m;
                     // This member carries the field in and out: it is filled before Init and read
                     // back only after Schliesse.
                     m.m_strDaten = feld;
                     m.m_strSiebmassen = "100;200;300;400;500;600;700";
                     m.m_strAnforderung = anf;
                     m.Init();
                     m.Berechne();
                     m.Berechne();
                     m.Schliesse();
                     return m.m_strDaten + kTeil + m.m_strStatus;
                 }});
    // The literals are split after \xBF because a hex escape takes in every hex digit that
    // follows: "\xBFb" would be read as one oversized escape. The same holds for the split names
    // in the basic data below.
    a.push_back({"Bruch",
                 {"", "|||1|0|0|0|1||0|0|0|46.0@|76.0@|204.0@|674.0@|@|@|4/8@|0|1000.0@46.0@4.6@@|"},
                 {"VA_BRUCH|50_GE|10_LE||4/8|||",
                  "VA_BRUCH|90_GE|||a\xBF"
                  "b|||",
                  "VA_BRUCH|50_GE|0_LE||4/8\xBF"
                  "8/16|||"},
                 [](const std::string& feld, const std::string& anf) {
                     CBruchModell m;
                     m.m_nModus = CBruchModell::LeseModus(feld, 1);
                     m.Lade(anf, feld);
                     m.Berechne();
                     CVersuch v;
                     v.SetFeldDirekt(20, feld);
                     m.Schreibe(v);
                     return v.GetFeld(20);
                 }});
    a.push_back({"Rohdichte",
                 {"1|a|b", "|||||||||||||||||||||||20|1000|1620|1000|990"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CVersuch v;
                     // This model reads from and writes to a whole record rather than a text, so
                     // the field is placed in one and taken out again.
                     v.SetFeldDirekt(26, feld);
                     CRohdichteModell m;
                     m.Lies(v);
                     m.Berechne();
                     m.Schreibe(v, true);
                     return v.GetFeld(26) + kTeil + m.m_strStatus;
                 }});
    a.push_back({"WBS1",
                 {"1|@@@1.25@1.25@1.25@@@@@@|CP 45/125|", "1|@@@@10@@@@@@@|CP 45/125|", "1||CP 90/250|",
                  "1|x@@@@@@@@@@@|CP 90/250|"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CWBS1Modell m;
                     m.Lies(feld);
                     m.Berechne();
                     // Speichere works on this member, so it gets the text as read just before the
                     // call and is read back right after.
                     m.m_strWBSDaten = feld;
                     m.Speichere();
                     return m.m_strWBSDaten + kTeil + m.m_strStatus;
                 }});
    {
        // Set item by item, as the filled items lie far apart and counting separators in one long
        // literal would be error-prone. Item 3 is the limit that
        // KeineZahlUndNegativeNullWieGespeichert leaves out.
        std::string d = "1|@@@@10@20@30@40@@@@|CP 45/125";
        StrSetFeld(d, '|', 3, "25@2@LT angegeben@");
        StrSetFeld(d, '|', 5, "40@20@");
        StrSetFeld(d, '|', 6, "10@10@");
        StrSetFeld(d, '|', 7, "LT angegeben@2@1@50.0@25@2@");
        StrSetFeld(d, '|', 19, "4.0@2.0@");
        StrSetFeld(d, '|', 20, "ja@nein@");
        a.push_back({"WBSSteinform",
                     {d, "1|||12.6@2@LT angegeben@"},
                     {""},
                     [](const std::string& feld, const std::string&) {
                         CWBSSteinformModell m;
                         m.Lies(feld);
                         m.BerechneSteinform();
                         // Speichere changes the text it is given, so it works on a copy of the
                         // const input.
                         std::string daten = feld;
                         m.Speichere(daten);
                         return daten;
                     },
                     30});
    }
    a.push_back({"WBS2",
                 {"", "1|||||||||||||||||||||||", "1|0.5|2.70|1.2|"},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CWBS2Modell m;
                     m.Lies(feld);
                     m.Berechne();
                     m.m_strWBSDaten = feld;
                     m.Speichere();
                     return m.m_strWBSDaten + kTeil + m.m_strStatus;
                 },
                 25});
    a.push_back({"ZusammRecyc",
                 {"0|1|2|3|1@2@3@4@5@6@7@8@9@10@11@12@13@14@|5|6|7|8|9", "x|y|a@|b@|10.0@20.0@@|z|w", "100"},
                 {"VA_RCZUS|A@B@C@|1_LE@5_LE@@", "VA_RCZUS|A@B@|1_LE@", "VA_RCZUS|A|"},
                 [](const std::string& feld, const std::string& anf) {
                     CZusammRecycModell m;
                     // Names and limits are parallel "@" lists from items 1 and 2 of the
                     // requirement. The third layout of it has no item 2, which covers names
                     // without limits.
                     m.Lies(StrGetFeld(anf, '|', 1), StrGetFeld(anf, '|', 2), feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status() + kTeil + m.Zusammenfassung();
                 }});
    a.push_back({"ZusammRecycDBKG",
                 {"50|50|A|10|99|B|30|1|", "0.0@50.0@@50.0@", "33.3@Asphalt\xBF@Volumen leicht\xBF", ""},
                 {""},
                 [](const std::string& feld, const std::string&) {
                     CZusammRecycDBKGModell m;
                     m.Lies(feld);
                     m.Berechne();
                     return m.Daten() + kTeil + m.Status();
                 }});
    // the basic data (field 1) of an ordinary and of a ballast test; today is fixed by the fixture
    for (const bool bGS : {false, true})
        a.push_back({bGS ? "GrunddatenGleisschotter" : "Grunddaten",
                     {"2026-0042|1|||||||||20240315|Pr\xFC"
                      "fer|20240314093000|Halde|Meier|Druck#CRLF#zwei|||K3|Zement|intern#"
                      "CRLF#"
                      "zwei||Baustelle|B 27|",
                      "GS-7|2|||1|||||||||||||||||||||||||||||7|2026|S1|trocken|1|0|2|1|x|y|z|1|1|", "2026-0042"},
                     {""},
                     [bGS](const std::string& feld, const std::string&) {
                         // Captured by value, since the function outlives the loop variable. Lade
                         // and Schreibe share one record, so whatever Schreibe does not touch
                         // stays as it was read.
                         CVersuch v;
                         v.SetFeldDirekt(1, feld);
                         v.SetFeldDirekt(5, bGS ? "SDM;;Schotter;;;;;;[SDM-DBDBDB-GS-0001];"
                                                : "SDM;;Kies;;;;;;[SDM-0001-0001];");
                         // K3 occurs in the first layout. Damage can turn it into a key this list
                         // does not contain, which exercises the unknown customer as well.
                         const std::map<std::string, std::string> kunden = {{"K1", "Bauhof Nord"},
                                                                            {"K3", "Zement S\xFC"
                                                                                   "d"}};
                         CGrunddatenModell m(bGS);
                         m.SetzeKunden(kunden);
                         m.Lade(v);
                         m.Schreibe(v, kunden);
                         return v.GetFeld(1);
                     },
                     80,
                     {14, 21}});
    return a;
}

} // namespace

// The parameter is an index into Modelle(). The TEST_F cases share the fixture for its clock and
// message box handling but run without a parameter, so they must not call GetParam().
class BeschaedigteFelder : public ::testing::TestWithParam<int>
{
protected:
    CScriptUiScope ui; // a requirement with an unknown operator is reported in a message box
    // With the real clock, two rounds on either side of midnight could store different dates and
    // fail the comparison.
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 0)}; // dates left empty become today
    void SetUp() override { SetzeUhr(&uhr); }
    // The clock is a member and dies with the fixture, so the pointer to it is withdrawn first.
    void TearDown() override { SetzeUhr(nullptr); }
};

TEST_P(BeschaedigteFelder, LesenRechnenSchreiben)
{
    const std::vector<SModell> modelle = Modelle();
    const SModell& m = modelle[size_t(GetParam())];
    // MitEigenen has to run here rather than in Modelle(), because it already calls the models and
    // needs the fixed clock.
    Pruefe(MitEigenen(m), m.nFaelle);
}

// Texts that once wrote "inf" or shifted items.
TEST_F(BeschaedigteFelder, GefundeneFaelle)
{
    const std::string neunen(400, '9');
    // modell must match a name in Modelle() exactly, as a row without a match checks nothing. The
    // rows with 1.04 or 0.0000000001 hold more decimals than are shown: a result worked out from
    // 1.04 (1.04 / 2.04 = 0.51) but stored beside "1.0" would become 0.50 at the second OK.
    const struct {
        const char *name, *modell;
        std::string feld, anf;
    } faelle[] = {
        {"Summe der Einwaagen ueber dem Zahlbereich", "Kristallisation",
         "|-1||1e308|1950.0|50.0|2.5|1|1e308|1440.0|60.0|4.0|0|3500.0|3390.0|110.0|3.1|0|", ""},
        {"Rueckstand mit 400 Ziffern", "Bruch", "|||1|0|0|0|1||0|0|0|" + neunen + "@|76.0@|204.0@|674.0@|@|@|4/8@|0|",
         "VA_BRUCH|50_GE|10_LE||4/8|||"},
        {"Trenner in der Grenze", "KornformBK", "0|||--||||||||30|70", std::string(52, ';') + "20_LE|x|7~$;"},
        {"Masse mit 400 Ziffern", "WBS2",
         "2|" + std::string(146, '@') + std::string(400, '7') + std::string(74, '@') + "||0|0.00|", ""},
        {"Masse 1e308", "Laenger100", "4.8|6_LE|<= 6|1|||||||1e308", "VA_100MM|6_LE"},
        {"Masse unter der gezeigten Stelle", "ZusammRecyc",
         "0|1|2|3|1@2@3@4@5@7@0.0000000001@9@10@11@12@13@14@|5|6|7|8|9", "VA_RCZUS|A|"},
        {"Volumen unter der gezeigten Stelle", "ZusammRecyc",
         "66.0|100.0|A@B@C@@@@@@@@@@|1_LE@5_LE@@@@@@@@@@@|1.0@2.0@3.0@4.0@5.0@6.0@7.0@8.0@9.0@10.0@11.0@0.06@|",
         "VA_RCZUS|A@B@C@|1_LE@5_LE@@"},
        {"Masse unter der gezeigten Stelle", "Plattigkeit", "980|1@0.0000000001@3@4@5@6@7@8@0@10@0@@12@|7|700",
         "VA_PLATT|15_LE"},
        {"Massen mit zwei Stellen", "KornformEinfach", "1||20|1.04|1.0", "{0}{}{}{}{}{[VA_KORNF|20|0]}"},
        {"Massen mit zwei Stellen", "KornformSDM", "2||20||4-8|1.04|1.0", "VA_KORNF|20|1|4-8"},
        {"Luecke in den Fraktionen", "KornformSDM", "2||20||4-8|1_2_3_4|3_2_1_-1e400|||1@2@3@",
         "VA_KORNF|20||4-8_8-16__16-32"},
    };
    const std::vector<SModell> modelle = Modelle();
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.modell) + ": " + f.name);
        for (const SModell& m : modelle)
            if (std::string(m.name) == f.modell) {
                const std::string& feld = f.feld;
                const std::string eins = m.rund(feld, f.anf);
                EXPECT_EQ(NeueNichtZahl(eins, feld + "|" + f.anf), "");
                // The whole text is compared, without OhneTeile; none of the rows above uses a
                // model that has items to leave out.
                EXPECT_EQ(m.rund(Feld(eins), f.anf), eins);
            }
    }
}

namespace
{
// Digits with at most one point or comma, which may not come first. Signs are not accepted, so
// "-3.0" is no number here, while an eight-digit date such as "20240315" is.
bool IstZahl(const std::string& s)
{
    if (s.size() < 2)
        return false; // one digit is mostly a flag or a choice
    int nTrenner = 0;
    for (char c : s)
        if (c == '.' || c == ',')
            ++nTrenner;
        else if (c < '0' || c > '9')
            return false;
    return nTrenner <= 1 && s.front() != '.' && s.front() != ',';
}

// A valid layout with its numbers as a user types them: two or three decimals, some with a
// comma, beyond what most fields keep.
std::string Getippt(const std::string& s, CZufall& z)
{
    // Separators and items that are no numbers are copied unchanged, so the structure stays valid
    // and only values vary.
    std::string a;
    for (const auto& [pos, len] : Teile(s)) {
        std::string teil = s.substr(pos, len);
        // "M201:900": the number after the key
        const size_t doppel = teil.find(':');
        // Holds the key with its colon, or nothing. "M201:900" becomes for instance
        // "M201:1234.007", while "KG2:>32" stays, since ">32" is no number.
        const std::string kopf = doppel == std::string::npos ? "" : teil.substr(0, doppel + 1);
        if (IstZahl(teil.substr(kopf.size()))) {
            const uint32_t ganz = uint32_t(z.Bis(20000));
            const uint32_t rest = uint32_t(z.Bis(1000));
            // Adding 1000 and cutting the first digit keeps leading zeros: 7 becomes "1007" and
            // then "007". One value in four gets a comma.
            teil = kopf + std::to_string(ganz) + (z.Bis(4) == 0 ? "," : ".") + std::to_string(1000 + rest).substr(1);
            // Half of the values lose their last digit and so end with two decimals, "12.007"
            // becoming "12.00".
            if (z.Bis(2))
                teil.pop_back();
        }
        a += teil;
        if (pos + len < s.size())
            a += s[pos + len];
    }
    return a;
}
} // namespace

// A record as the program writes it, opened again and confirmed with OK, is stored unchanged.
TEST_F(BeschaedigteFelder, GeoeffnetUndBestaetigtUnveraendert)
{
    // One generator serves all models in turn, so a new layout or requirement also changes the
    // typed values of the models after it.
    CZufall z(28u);
    for (const SModell& m : Modelle())
        for (const std::string& layout : m.felder)
            for (const std::string& anf : m.anforderungen)
                for (int k = 0; k < 12; ++k) {
                    // The first of the twelve runs uses the layout as it stands; the other eleven
                    // use freshly typed numbers.
                    const std::string getippt = k == 0 ? layout : Getippt(layout, z);
                    SCOPED_TRACE(std::string(m.name) + "\ngetippt: " + Kurz(getippt) + "\nanf: " + anf);
                    const std::string eins = m.rund(getippt, anf); // as the first OK stores it
                    EXPECT_EQ(OhneTeile(m.rund(Feld(eins), anf), m.ohneTeile), OhneTeile(eins, m.ohneTeile));
                }
}

namespace
{
// The layout with its item at pos (from Teile) replaced.
std::string MitTeil(const std::string& s, std::pair<size_t, size_t> teil, const std::string& wert)
{
    // The position is valid only for the very text that Teile was given, not for one already
    // changed.
    return s.substr(0, teil.first) + wert + s.substr(teil.first + teil.second);
}

std::string ErsetzeAlle(std::string s, const std::string& alt, const std::string& neu)
{
    // The search goes on behind the inserted text, so a neu that contains alt cannot make it loop
    // for ever. alt must not be empty.
    for (size_t p = s.find(alt); p != std::string::npos; p = s.find(alt, p + neu.size()))
        s.replace(p, alt.size(), neu);
    return s;
}
} // namespace

// Every stored text that is no number is read as "1e400" is: kept as stored, marked, and it gives
// no result and no verdict ("nan", "abc" were read as 0 and judged). A value typed "-0,001" is
// kept as "-0.0" (or "-0", "-0.00") and is still negative when the record is opened again.
TEST_P(BeschaedigteFelder, KeineZahlUndNegativeNullWieGespeichert)
{
    const std::vector<SModell> modelle = Modelle();
    const SModell& m = modelle[size_t(GetParam())];
    // Several of these would pass a plain strtod: it reads "0x10" and "1e3" as numbers and stops
    // after "12" in "12a". Here all of them must be refused, just as a text with two separators
    // is.
    const char* const kKeineZahl[] = {"nan", "inf", "-inf", "abc", "1,2,3", "1.2.3", "12a", "0x10", "1e3"};
    for (const std::string& layout : m.felder) {
        const std::string& anf = m.anforderungen.front();
        // The first OK brings the layout into stored form; the numbers are then replaced one at a
        // time in that form, result items included.
        const std::string eins = m.rund(layout, anf);
        const std::string feld = Feld(eins); // as the program stores it
        for (const auto& teil : Teile(feld)) {
            const std::string alt = feld.substr(teil.first, teil.second);
            const size_t doppel = alt.find(':'); // "M201:900"
            // Length of the key with its colon, 5 for "M201:900", so that only "900" is tested and
            // replaced.
            const size_t k = doppel == std::string::npos ? 0 : doppel + 1;
            if (!IstZahl(alt.substr(k)))
                continue;
            // a requirement's limit ("35_LE") is read by the requirement evaluation, not here
            const size_t nach = teil.first + teil.second;
            // "_" is a separator for Teile, so "35_LE" arrives as "35" and "LE" and only the text
            // behind the number shows that it is a limit. At the end of the field, compare sees an
            // empty rest and does not match.
            if (feld.compare(nach, 3, "_LE") == 0 || feld.compare(nach, 3, "_LT") == 0 ||
                feld.compare(nach, 3, "_GE") == 0 || feld.compare(nach, 3, "_GT") == 0 ||
                feld.compare(nach, 3, "_EQ") == 0)
                continue;
            // nor the stone-shape page's limit (item 3), a requirement the user chooses
            if (std::string(m.name) == "WBSSteinform" &&
                std::count(feld.begin(), feld.begin() + std::ptrdiff_t(teil.first), '|') == 3)
                continue;
            const std::pair<size_t, size_t> zahl(teil.first + k, teil.second - k);
            SCOPED_TRACE(std::string(m.name) + "\nfeld: " + Kurz(feld) + "\nTeil bei " + std::to_string(zahl.first) +
                         ": " + alt);
            // Serves as the pattern: the output for any other non-number must be this text with
            // "1e400" exchanged for it. That fails if the model reads the text as 0, drops it or
            // judges it differently, in the field as well as in the status.
            const std::string ueberlauf = m.rund(MitTeil(feld, zahl, "1e400"), anf);
            for (const char* d : kKeineZahl)
                EXPECT_EQ(m.rund(MitTeil(feld, zahl, d), anf), ErsetzeAlle(ueberlauf, "1e400", d)) << d;
            const std::string negativ = m.rund(MitTeil(feld, zahl, "-0,001"), anf);
            // If the sign were lost in rounding, the value would be read as an ordinary zero next
            // time and status or results could change.
            EXPECT_EQ(m.rund(Feld(negativ), anf), negativ) << "-0,001";
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Range excludes its upper end, so the indices fit the table exactly. It is evaluated before any
// fixture exists, hence without the fixed clock, which is why Modelle() may only build the rows.
INSTANTIATE_TEST_SUITE_P(Modelle, BeschaedigteFelder, ::testing::Range(0, int(Modelle().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(Modelle()[size_t(info.param)].name);
                         });
