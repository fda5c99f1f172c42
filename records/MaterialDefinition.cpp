/*
 * Converts material definitions between their one-line text of braced groups and values looked up
 * by key, and derives further values from the ID and the name. LeseText moves the line into a
 * shared string, LeseGruppen cuts it into views, and SetzeAlle stores these as positions in that
 * string. A value is read from its piece until it is first written; from then on it lives in a
 * string of its own, and two bit masks record which case holds. After the values are set, LeseText
 * fills an empty CTIME and then runs the derivation, which may replace it. GetText walks the same
 * group table to write the line again.
 */
#include "records/MaterialDefinition.h"

#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"

#include <algorithm>
#include <utility>

namespace
{

// Fixed places of the keys the definition itself works with.
constexpr int P_ID = CMaterialWerte::Platz("ID");
constexpr int P_BEZEICHNUNG = CMaterialWerte::Platz("BEZEICHNUNG");
constexpr int P_CTIME = CMaterialWerte::Platz("CTIME");
constexpr int P_SPEZ_1 = CMaterialWerte::Platz("SPEZ_1");
constexpr int P_SPEZ_2 = CMaterialWerte::Platz("SPEZ_2");
constexpr int P_SPEZ_3 = CMaterialWerte::Platz("SPEZ_3");
// Where the groups of the text begin among the fixed places: group 1 holds six values,
// group 2 three, group 3 five, groups 4 to 6 one each.
constexpr int kGruppenAnfang[] = {0, 6, 9, 14, 15, 16, 17};
// Ties four entries of the group table to the key order, so that reordering kSchluessel stops the
// build here instead of putting values under the wrong keys.
static_assert(CMaterialWerte::Platz("SIEBANFLINIEN") == 16 && CMaterialWerte::Platz("ANZ_SIEBUNGEN") == 6 &&
              CMaterialWerte::Platz("SPEZ_1") == 9 && CMaterialWerte::Platz("SIEBANFORDERUNGEN") == 14);

// Groups 1 to 6 of the text in one walk, each as StrGetGeklammert(text, "{", "}", n) gives it.
void LeseGruppen(std::string_view text, std::string_view (&gruppe)[7])
{
    // Each search starts behind the last closing brace, and the first "}" ends a group, so groups
    // cannot nest. gruppe[0] takes the leading "{0}", which leaves groups 1 to 6 at their own
    // index.
    size_t pos = 0;
    int n = 0;
    for (; n < 7; ++n) {
        const size_t a = text.find('{', pos);
        if (a == std::string_view::npos)
            break;
        const size_t b = text.find('}', a + 1);
        if (b == std::string_view::npos)
            break;
        gruppe[n] = text.substr(a + 1, b - a - 1);
        pos = b + 1;
    }
    // After a missing brace the remaining groups become empty, so a text cut short still gives a
    // view for each group.
    for (; n < 7; ++n)
        gruppe[n] = {};
}

// This text is 25 characters long; LeiteSpezifikationAb relies on that length when it cuts the
// marker out of a name.
const char* const kEN13450 = "DIN EN 13450 / DBS 918061";
const char* const kDBS918061 = "DBS 918 061";

// Position of the marker in the name when it stands after the first character, else -1.
int MarkeNachAnfang(const std::string& bezeichnung, const char* marke)
{
    // A marker at position 0 counts as not found, because callers cut the name at the marker and
    // would otherwise leave it empty.
    const size_t k = bezeichnung.find(marke);
    return (k == std::string::npos || k == 0) ? -1 : int(k);
}

} // namespace

// ---------------------------------------------------------------------------------------
// CMaterialWerte

CMaterialWerte::CMaterialWerte(const CMaterialWerte& andere)
    : m_pText(andere.m_pText), m_aStueck(andere.m_aStueck), m_nVorhanden(andere.m_nVorhanden),
      m_nEigen(andere.m_nEigen),
      m_pEigen(andere.m_pEigen ? std::make_unique<std::array<std::string, ANZAHL_FEST>>(*andere.m_pEigen) : nullptr),
      m_mapWeitere(andere.m_mapWeitere)
{
}

// The copy is completed in a temporary before this object changes, so a failed allocation leaves
// the old values in place. The text itself stays shared: pieces are positions, not pointers, and
// hold for the copy as well.
CMaterialWerte& CMaterialWerte::operator=(const CMaterialWerte& andere)
{
    if (this != &andere)
        *this = CMaterialWerte(andere);
    return *this;
}

CMaterialWerte::CMaterialWerte(CMaterialWerte&& andere) noexcept
    : m_pText(std::move(andere.m_pText)), m_aStueck(andere.m_aStueck),
      m_nVorhanden(std::exchange(andere.m_nVorhanden, 0)), m_nEigen(std::exchange(andere.m_nEigen, 0)),
      m_pEigen(std::move(andere.m_pEigen)), m_mapWeitere(std::move(andere.m_mapWeitere))
{
    // A moved-from map has unspecified contents, so it is cleared explicitly. With both masks at 0
    // the source is then empty and usable again; its old piece positions are out of reach because
    // no bit refers to them.
    andere.m_mapWeitere.clear();
}

CMaterialWerte& CMaterialWerte::operator=(CMaterialWerte&& andere) noexcept
{
    if (this != &andere) {
        m_pText = std::move(andere.m_pText);
        m_aStueck = andere.m_aStueck;
        m_nVorhanden = std::exchange(andere.m_nVorhanden, 0);
        m_nEigen = std::exchange(andere.m_nEigen, 0);
        m_pEigen = std::move(andere.m_pEigen);
        m_mapWeitere = std::move(andere.m_mapWeitere);
        andere.m_mapWeitere.clear();
    }
    return *this;
}

// The first call allocates the strings for all 17 places together, so later calls do not move them
// and earlier references hold. The masks are not touched here: a caller must fill the string and
// set the bit in m_nEigen, or Finde goes on ignoring it.
std::string& CMaterialWerte::Eigener(int nPlatz)
{
    if (!m_pEigen)
        m_pEigen = std::make_unique<std::array<std::string, ANZAHL_FEST>>();
    return (*m_pEigen)[size_t(nPlatz)];
}

std::string& CMaterialWerte::Wert(int nPlatz)
{
    const std::uint32_t bit = 1u << nPlatz;
    std::string& s = Eigener(nPlatz);
    // Only the first write copies the piece; later calls return the string as it is. Both bits are
    // set together, which keeps m_nEigen a subset of m_nVorhanden.
    if (!(m_nEigen & bit)) {
        if (m_nVorhanden & bit)
            s.assign(Stueck(nPlatz));
        else
            s.clear();
        m_nEigen |= bit;
        m_nVorhanden |= bit;
    }
    return s;
}

std::string& CMaterialWerte::operator[](std::string_view key)
{
    const int p = Platz(key);
    if (p >= 0)
        return Wert(p);
    // The map's transparent comparison allows the search without building a std::string; one is
    // built only when the key is inserted.
    auto it = m_mapWeitere.find(key);
    if (it == m_mapWeitere.end())
        it = m_mapWeitere.emplace(std::string(key), std::string()).first;
    return it->second;
}

std::optional<std::string_view> CMaterialWerte::Finde(std::string_view key) const
{
    const int p = Platz(key);
    if (p >= 0)
        return Finde(p);
    auto it = m_mapWeitere.find(key);
    if (it == m_mapWeitere.end())
        return std::nullopt;
    return std::string_view(it->second);
}

size_t CMaterialWerte::size() const
{
    // Counting m_nVorhanden alone is enough for the fixed places, since a place with its own
    // string has its bit there too.
    return size_t(__builtin_popcount(m_nVorhanden)) + m_mapWeitere.size();
}

void CMaterialWerte::LoeseVomText()
{
    // The second condition ends the loop as soon as no present place is still a piece, so the call
    // costs little when there is nothing to detach.
    for (int p = 0; p < ANZAHL_FEST && (m_nVorhanden & ~m_nEigen); ++p) {
        const std::uint32_t bit = 1u << p;
        if ((m_nVorhanden & bit) && !(m_nEigen & bit)) {
            Eigener(p).assign(Stueck(p));
            m_nEigen |= bit;
        }
    }
    m_aStueck = {};
    // The text may go only after the loop, because Stueck reads the pieces from it.
    m_pText.reset();
}

// Each non-empty view must lie inside *pText, as its position is computed from the distance to the
// start of that string. Keys in m_mapWeitere are left as they are.
void CMaterialWerte::SetzeAlle(std::shared_ptr<const std::string> pText,
                               const std::array<std::string_view, ANZAHL_FEST>& aStueck)
{
    // Seventeen low bits: all fixed places count as present, even those with an empty value.
    // LeseText depends on this when it dereferences Finde without a check.
    m_nVorhanden = (1u << ANZAHL_FEST) - 1;
    // a value written before stays a string of its own, so that a reference to it stays current
    for (int p = 0; p < ANZAHL_FEST; ++p) {
        if (m_nEigen & (1u << p))
            (*m_pEigen)[size_t(p)].assign(aStueck[size_t(p)]);
    }
    if (pText->size() > UINT32_MAX) {
        // beyond the reach of a piece's position: every value a string of its own
        for (int p = 0; p < ANZAHL_FEST; ++p)
            if (!(m_nEigen & (1u << p)))
                Eigener(p).assign(aStueck[size_t(p)]);
        m_nEigen = m_nVorhanden;
        m_aStueck = {};
        m_pText.reset();
        return;
    }
    for (int p = 0; p < ANZAHL_FEST; ++p) {
        const std::string_view s = aStueck[size_t(p)];
        // An empty view may carry a null pointer, so it gets position 0 and length 0 without any
        // pointer subtraction. In "{0}{A|B}" the value A is stored as position 4, length 1.
        m_aStueck[size_t(p)] =
            s.empty() ? SStueck{} : SStueck{std::uint32_t(s.data() - pText->data()), std::uint32_t(s.size())};
    }
    m_pText = std::move(pText);
}

void CMaterialWerte::Uebernimm(int nPlatz, const CMaterialWerte& andere)
{
    const std::uint32_t bit = 1u << nPlatz;
    const std::optional<std::string_view> wert = andere.Finde(nPlatz);
    if (wert && !(andere.m_nEigen & bit) && !(m_nEigen & bit)) {
        if (m_pText != andere.m_pText) {
            LoeseVomText();
            m_pText = andere.m_pText;
        }
        m_aStueck[size_t(nPlatz)] = andere.m_aStueck[size_t(nPlatz)];
        m_nVorhanden |= bit;
        return;
    }
    // Writing through Wert keeps references to an existing string current. A value absent in the
    // other object arrives here as empty and counts as present afterwards.
    Wert(nPlatz).assign(wert.value_or(std::string_view()));
}

// ---------------------------------------------------------------------------------------
// CMaterialDefinition

bool CMaterialDefinition::LeseText(const std::string& text)
{
    return LeseText(std::string(text));
}

bool CMaterialDefinition::LeseText(std::string&& text)
{
    // The text must reach its final place before any view is taken: moving a short string copies
    // its characters, and views into the old one would dangle.
    auto pText = std::make_shared<const std::string>(std::move(text));
    std::string_view gruppe[7];
    LeseGruppen(*pText, gruppe);
    // groups 1-3 are split at '|' (missing values empty), groups 4-6 are taken whole
    std::array<std::string_view, CMaterialWerte::ANZAHL_FEST> stueck;
    for (int g = 1; g <= 6; ++g) {
        // The difference of neighbouring entries is the number of values. For g = 2 this gives
        // start 6 and n = 3, so the group fills places 6 to 8.
        const int anfang = kGruppenAnfang[g - 1], n = kGruppenAnfang[g] - anfang;
        if (g <= 3)
            StrZerlegeFelder(gruppe[g], '|', &stueck[size_t(anfang)], n);
        else
            stueck[size_t(anfang)] = gruppe[g];
    }
    m_mapWerte.SetzeAlle(std::move(pText), stueck);

    if (m_mapWerte.Finde(P_CTIME)->empty()) {
        // The time is computed before Wert is called, as a view from Finde is valid only until the
        // values change.
        std::string ctime = GetErstellzeitAusID(*m_mapWerte.Finde(P_ID));
        m_mapWerte.Wert(P_CTIME) = std::move(ctime);
    }
    // Must follow the CTIME step, since a dated marker in the name replaces the time taken from
    // the ID.
    AktualisiereSpezifikation();
    return true;
}

// Absent and empty values are written alike, and keys outside the fixed places are not written. An
// empty definition gives "{0}{|||||}{||}{||||}{}{}{}". Nothing is escaped: a "}" in a value, or a
// "|" in groups 1 to 3, would be read back as a separator.
std::string CMaterialDefinition::GetText() const
{
    std::string r = "{0}";
    for (int g = 1; g <= 6; ++g) {
        r += '{';
        for (int i = kGruppenAnfang[g - 1]; i < kGruppenAnfang[g]; ++i) {
            if (i > kGruppenAnfang[g - 1])
                r += '|';
            if (const auto wert = m_mapWerte.Finde(i))
                r += *wert;
        }
        r += '}';
    }
    return r;
}

std::string CMaterialDefinition::GetWert(std::string_view key) const
{
    return std::string(m_mapWerte.Finde(key).value_or(std::string_view()));
}

std::string CMaterialDefinition::GetNebenpruefung(const std::string& versuchsart) const
{
    return GetNebenpruefungAusGruppe(GetWert("NEBENPRUEFUNGEN"), versuchsart);
}

// The derivation works on copies, which are written back only if it reports a change. Otherwise
// the values remain pieces of the shared text and need no strings of their own.
void CMaterialDefinition::AktualisiereSpezifikation()
{
    auto wert = [this](int p) { return std::string(m_mapWerte.Finde(p).value_or(std::string_view())); };
    std::string bezeichnung = wert(P_BEZEICHNUNG), spez1 = wert(P_SPEZ_1), spez2 = wert(P_SPEZ_2),
                spez3 = wert(P_SPEZ_3), ctime = wert(P_CTIME);
    if (LeiteSpezifikationAb(m_mapWerte.Finde(P_ID).value_or(std::string_view()), bezeichnung, spez1, spez2, spez3,
                             ctime)) {
        m_mapWerte.Wert(P_BEZEICHNUNG) = std::move(bezeichnung);
        m_mapWerte.Wert(P_SPEZ_1) = std::move(spez1);
        m_mapWerte.Wert(P_SPEZ_2) = std::move(spez2);
        m_mapWerte.Wert(P_SPEZ_3) = std::move(spez3);
        m_mapWerte.Wert(P_CTIME) = std::move(ctime);
    }
}

bool LeiteSpezifikationAb(std::string_view id, std::string& bezeichnung, std::string& spez1, std::string& spez2,
                          std::string& spez3, std::string& ctime)
{
    bool bGeaendert = false;
    const std::string_view p = id.substr(0, 14);

    if (spez1.empty() && bezeichnung.find("Gleisschotter") != std::string::npos) {
        spez1 = "Gleisschotter";
        bGeaendert = true;
    }
    // These three ID prefixes set SPEZ_1 even when it already has a value, while the name check
    // above fills only an empty one.
    if (p == "SDM-DBDBDB-BK-") {
        spez1 = "Brechkorn";
        bGeaendert = true;
    } else if (p == "SDM-DBDBDB-RK-") {
        spez1 = "Rundkorn";
        bGeaendert = true;
    } else if (p == "SDM-DBDBDB-RC-") {
        spez1 = "Recycling";
        bGeaendert = true;
    }
    if (spez2.empty() && p == "SDM-DBDBDB-GS-") {
        // substr(14) cannot throw here, because the prefix comparison has already shown that the
        // ID has at least 14 characters.
        const int nr = ZahlAtoi(id.substr(14));
        if (nr >= 1 && nr <= 6) {
            spez2 = kEN13450;
            bGeaendert = true;
        }
    }
    if (spez3.empty() && (p == "SDM-DBDBDB-BK-" || p == "SDM-DBDBDB-RK-" || p == "SDM-DBDBDB-RC-" ||
                          p == "SDM-DBDBDB-GSR" || p == "SDM-DBDBDB-GS-")) {
        spez3 = "Werkseigene Produktionskontrolle";
        bGeaendert = true;
    }

    int k;
    // The long markers are tested before the short ones they contain; the other way round, "*3* "
    // would stay in the name and the date would not be set. For "Schotter *3* DIN EN 13450 / DBS
    // 918061 August 2006", k is 9, the 25 characters from position 13 become SPEZ_2, and the name
    // keeps "Schotter " with its trailing blank. A marker overrides the SPEZ_2 chosen from the ID
    // above.
    if ((k = MarkeNachAnfang(bezeichnung, "*3* DIN EN 13450 / DBS 918061 August 2006")) > 0) {
        spez2 = bezeichnung.substr(size_t(k) + 4, 25);
        bezeichnung.resize(size_t(k));
        ctime = "2006-08-01";
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, kEN13450)) > 0) {
        spez2 = bezeichnung.substr(size_t(k), 25);
        bezeichnung.resize(size_t(k));
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, "*2* DBS 918 061 August 2006")) > 0) {
        spez2 = kDBS918061;
        bezeichnung.resize(size_t(k));
        ctime = "2006-08-01";
        bGeaendert = true;
    } else if ((k = MarkeNachAnfang(bezeichnung, kDBS918061)) > 0) {
        spez2 = kDBS918061;
        bezeichnung.resize(size_t(k));
        bGeaendert = true;
    }

    // The 13 characters cover both the "GS-" and the "GSR" IDs. A bare "*3*" or "*2*" left in the
    // name is cut off with everything behind it, without changing SPEZ_2.
    if (id.compare(0, 13, "SDM-DBDBDB-GS") == 0 && id.size() >= 13) {
        size_t k2 = bezeichnung.find("*3*");
        if (k2 == std::string::npos)
            k2 = bezeichnung.find("*2*");
        if (k2 != std::string::npos && k2 > 0) {
            bezeichnung.resize(k2);
            bGeaendert = true;
        }
    }
    return bGeaendert;
}

std::string GetErstellzeitAusID(std::string_view id)
{
    const std::string_view c = StrFeld(id, '-', 1);
    // Only the length is checked, not that the characters are digits. "240315093045123" gives
    // "2024-03-15 09:30"; the last five characters are not used. An ID such as "SDM-DBDBDB-GS-1"
    // has no field of this length and gives an empty time.
    if (c.size() != 15)
        return {};
    std::string r = "20";
    r.append(c.substr(0, 2)).append("-").append(c.substr(2, 2)).append("-").append(c.substr(4, 2));
    r.append(" ").append(c.substr(6, 2)).append(":").append(c.substr(8, 2));
    return r;
}

std::string GetVersuchsartName(const std::string& versuchsart)
{
    static const struct {
        const char* key;
        const char* name;
        UINT id;
    } namen[] = {
        {"VA_GRUND", "Grunddaten", 5001},
        {"VA_SIEBL", "Sieblinie", 5002},
        {"VA_KORNF", "Kornform", 5003},
        {"VA_PLATT", "Plattigkeit", 5004},
        {"VA_ORGAN", "Stoffe org. Urspr.", 5005},
        {"VA_BRUCH", "Bruchflächigkeit", 5006},
        {"VA_PETRO", "Petrographie", 5007},
        {"VA_RCZUS", "stoffl. Zusammens.", 5008},
        {"VA_WASSERG", "Wassergehalt", 5009},
        {"VA_FLIESSK", "Fließkoeffizient", 5010},
        {"VA_ALKALI", "Alkali", 5011},
        {"VA_ROHDI", "Rohdichte", 5012},
        {"VA_WBS", "Wasserbausteine", 5013},
        {"VA_100MM", "Länge > 100 mm", 5014},
        {"VA_UWERT", "U-Wert", 7245},
        {"VA_SANDEQ", "Sandäquivalent", 7502},
    };
    for (const auto& n : namen) {
        if (versuchsart == n.key)
            return TranslateMsg(n.id, n.name);
    }
    // An unknown key is returned unchanged, so the caller still has a text to show.
    return versuchsart;
}

std::string GetVergleichszeichen(const std::string& anforderung)
{
    static const char* const zeichen[][2] = {{"_LE", "<="}, {"_LT", "<"}, {"_GE", ">="}, {"_GT", ">"}};
    for (const auto& z : zeichen) {
        // The mark may stand anywhere in the text; if there are several, the order of the table
        // decides, not their position.
        if (anforderung.find(z[0]) != std::string::npos)
            return z[1];
    }
    return {};
}

std::string ErsetzeFormatMarken(std::string& label)
{
    // The result begins with "n" and gains one letter per mark, in the order of the label:
    // "a<t>b<h>" returns "nth" and becomes "a@b@". The letters have to be collected before the
    // replacements below erase them. "<k>" only turns into a comma and adds no letter.
    std::string r = "n";
    for (size_t i = 0; i + 3 <= label.size(); ++i) {
        const char c = label[i + 1];
        if (label[i] == '<' && (c == 'n' || c == 't' || c == 'h') && label[i + 2] == '>')
            r += c;
    }
    StrReplace(label, "<t>", "@");
    StrReplace(label, "<n>", "@");
    StrReplace(label, "<h>", "@");
    StrReplace(label, "<k>", ",");
    return r;
}

std::string CMaterialDefinition::GetAnforderungszeile() const
{
    return ErzeugeAnforderungszeile(GetWert("BEZEICHNUNG"), GetWert("ID"));
}

std::string CMaterialDefinition::ErzeugeAnforderungszeile(const std::string& bezeichnung, const std::string& id)
{
    // Columns 0-8, then the limit columns 9-99 as a new test starts them.
    static const char* const kRest =
        ";;;;;;;;;;;;;;;;;;;#;;#;#;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;#;;#;;#;#;;#;;#;#;;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;"
        "#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#;#";
    // Takes the text by value, so the caller's name and ID keep their semicolons.
    auto ohneTrenner = [](std::string text) {
        std::replace(text.begin(), text.end(), ';', ',');
        return text;
    };
    // Two separators put the name in column 2 and six more put the bracketed ID in column 8; kRest
    // starts with the separator that follows it.
    return "SDM;;" + ohneTrenner(bezeichnung) + ";;;;;;[" + ohneTrenner(id) + "]" + kRest;
}
