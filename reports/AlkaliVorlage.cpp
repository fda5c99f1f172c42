// The alkali table as cell and line templates of the print mark-up: built once from the
// table's layout below, so the page draws it through the same interpreter as any template.
#include "records/StrHelfer.h"
#include "reports/DruckSeiteBCD.h"

namespace
{
constexpr const char* S = "a_L s_3 fa_B  f_serif"; // strong, left
constexpr const char* L = "a_L s_0  f_serif";      // normal, left
constexpr const char* C = "a_C s_0  f_serif";      // normal, centred
constexpr const char* M = "a_C s_0  f_mono";       // values, centred

// c1 r1 and c2 r2 number grid lines, not cells: column 0 of row 0 is written as "0 0 1 1", and a
// larger distance makes a cell span several columns or rows. The text goes in unescaped, so it
// must not contain the mark-up's own '|' or braces.
void Zelle(std::string& t, int c1, int r1, int c2, int r2, const char* attr, const std::string& text)
{
    t += "{" + std::to_string(c1) + " " + std::to_string(r1) + " " + std::to_string(c2) + " " + std::to_string(r2) +
         "|" + attr + "|" + text + "}";
}

// Texts of one row band from column c on, one column each.
void Reihe(std::string& t, int r, int c, const char* attr, std::initializer_list<std::string> texte)
{
    for (const std::string& s : texte) {
        Zelle(t, c, r, c + 1, r + 1, attr, s);
        ++c;
    }
}

// Value keys "#<prefix><k><suffix>" for size classes k = kVon .. kBis in columns c, c + 1, ...
void Werte(std::string& t, int r, int c, const std::string& prefix, int kVon, int kBis, const std::string& suffix)
{
    // k and c advance together and kBis is included: prefix "A" with classes 0 to 7 from column 2
    // puts "#A0" into column 2 and "#A7" into column 9.
    for (int k = kVon; k <= kBis; ++k, ++c)
        Zelle(t, c, r, c + 1, r + 1, M, "#" + prefix + std::to_string(k) + suffix);
}

// A row of measured values: its label (none where a label spans two bands), its unit at
// column cEinheit and the keys "#M<k><nn>" of the classes kVon .. kBis from column cWerte.
void Messzeile(std::string& t, int r, const char* label, int cEinheit, const char* einheit, int cWerte, int kVon,
               int kBis, const char* nn)
{
    // A null label must be caught here, as a std::string cannot be built from a null pointer.
    if (label)
        Zelle(t, 0, r, 1, r + 1, L, label);
    Zelle(t, cEinheit, r, cEinheit + 1, r + 1, C, einheit);
    // The class digit comes before the two-digit row code: class 2 with code "13" gives "#M213".
    Werte(t, r, cWerte, "M", kVon, kBis, nn);
}

// The row and column numbers are shared by hand with BaueLinien and index the positions from
// AlkaliSpalten and AlkaliZeilen. Inserting or moving a row here means moving the rules there and
// the taller rows in AlkaliZeilen as well.
std::string BaueZellen()
{
    std::string t;
    Zelle(t, 0, 0, 1, 1, S, "Korngrößenverteilung (Abschnitte A.4.2 und A.4.3)");
    Zelle(t, 0, 1, 1, 2, L, "Prüfkornklasse");
    Reihe(t, 1, 1, C, {"mm", "Summe", "< 1", "1/2", "2/4", "4/8", "8/16", "16/32", "> 32"});
    Zelle(t, 0, 2, 1, 3, L, "Masse");
    Zelle(t, 1, 2, 2, 3, C, "g");
    // Here class 0 is the sum and class 1 is "< 1", so "1/2" has the number 2. The "M" and "B"
    // keys further down count differently: there 0 is "1/2".
    Werte(t, 2, 2, "A", 0, 7, "");
    Zelle(t, 0, 3, 1, 4, L, "Anteil");
    Zelle(t, 1, 3, 2, 4, C, "M.-%");
    Werte(t, 3, 2, "AP", 0, 7, "");

    Zelle(t, 0, 4, 1, 5, S, "Petrografische Prüfung (Abschnitt A.5.3)");
    Zelle(t, 0, 5, 1, 6, L, "Prüfkornklasse");
    Reihe(t, 5, 5, C, {"mm", "4/8", "8/16", "16/32", "> 32"});
    // Classes 2 to 5 are "4/8" to "> 32" and land in columns 6 to 9, under their headings from row
    // 5.
    Messzeile(t, 6, "Einwaage", 5, "g", 6, 2, 5, "00");
    Messzeile(t, 7, "Alkaliunempfindliche Bestandteile", 5, "M.-%", 6, 2, 5, "02");
    Messzeile(t, 8, "Flint", 5, "M.-%", 6, 2, 5, "04");
    Messzeile(t, 9, "Opalsandstein einschl. Kieselkreide und fragliche Bestandteile", 5, "M.-%", 6, 2, 5, "06");

    Zelle(t, 0, 10, 1, 11, S, "Prüfung des Anteils an alkaliempfindlichen Bestandteilen (Abschnitte A.6.3 und A.7.3)");
    Zelle(t, 0, 11, 1, 12, L, "Prüfkornklasse");
    Reihe(t, 11, 3, C, {"mm", "1/2", "2/4", "4/8", "8/16", "16/32", "> 32"});
    Messzeile(t, 12, "Einwaage", 3, "g", 4, 0, 5, "13");
    Messzeile(t, 13, "Masse nach NaOH-Test (abzügl. G<t>NW<n>)", 3, "g", 4, 0, 5, "14");
    // Code "16" is split over two rows: classes 0 and 1 stand here in columns 4 and 5, classes 2
    // to 5 in the next row in columns 6 to 9. The places left over in both rows get blank cells.
    Messzeile(t, 14, "Opalsandstein u. reaktionsfähiger Flint", 3, "M.-%", 4, 0, 1, "16");
    Reihe(t, 14, 6, M, {"", "", "", ""});
    Messzeile(t, 15, "Opalsandstein", 3, "M.-%", 6, 2, 5, "16");
    Reihe(t, 15, 4, M, {"", ""});
    // The rule at row 17 starts at column 3 in BaueLinien, so it does not cut through this label;
    // the two rows below therefore pass no label of their own.
    Zelle(t, 0, 16, 1, 18, L, "Erweichte Körner"); // spans both bands
    Messzeile(t, 16, nullptr, 3, "g", 6, 2, 5, "17");
    Messzeile(t, 17, nullptr, 3, "M.-%", 6, 2, 5, "18");
    Messzeile(t, 18, "Flintrohdichte", 3, "kg/m³", 6, 2, 5, "11");
    Messzeile(t, 19, "Reaktionsfähiger Flint", 3, "M.-%", 6, 2, 5, "19");
    Messzeile(t, 20, "5x Opalsandstein + reaktionsfähiger Flint", 3, "M.-%", 6, 2, 5, "20");

    Zelle(t, 0, 21, 1, 22, S, "Einstufung in der Alkaliempfindlichkeitsklassen (Tabellen 1 und 2)");
    Zelle(t, 0, 22, 1, 23, L, "Kornklasse");
    Reihe(t, 22, 3, C, {"mm", "1/2", "2/4", "4/8", "8/16", "16/32", "> 32"});
    static constexpr const char* kKlassen[6] = {"EI-O", "EII-O", "EIII-O", "EI-OF", "EII-OF", "EIII-OF"};
    // Six rows, 23 to 28, in two groups of three. The group's label stands in its middle row (j =
    // 1 and j = 4). The key ends in j: class 2 with j = 4 is "#B24", in row 27, column 6.
    for (int j = 0; j < 6; ++j) {
        const int r = 23 + j;
        if (j == 1)
            Zelle(t, 0, r, 1, r + 1, L, "Opalsandstein");
        if (j == 4)
            Zelle(t, 0, r, 1, r + 1, L, "Opalsandstein und Flint");
        Zelle(t, 2, r, 3, r + 1, L, "");
        Zelle(t, 3, r, 4, r + 1, C, kKlassen[j]);
        Werte(t, r, 4, "B", 0, 5, std::to_string(j));
    }
    return t;
}

// Rules as single segments between neighbouring grid points, left to right and top to bottom.
void Waagerecht(std::string& t, int r, int cVon, int cBis)
{
    // cBis is the end point, not a further segment: 3 to 4 at row 17 gives the single segment "{3
    // 17 4 17 1}".
    for (int c = cVon; c < cBis; ++c)
        t += "{" + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(c + 1) + " " + std::to_string(r) +
             " 1}";
}
void Senkrecht(std::string& t, int c, int rVon, int rBis)
{
    for (int r = rVon; r < rBis; ++r)
        t += "{" + std::to_string(c) + " " + std::to_string(r) + " " + std::to_string(c) + " " + std::to_string(r + 1) +
             " 1}";
}

std::string BaueLinien()
{
    std::string t;
    // 29 rows need 30 rules, hence the inclusive end.
    for (int r = 0; r <= 29; ++r) {
        if (r <= 15 || r == 21 || r == 22 || r == 23 || r == 26 || r == 29) {
            Waagerecht(t, r, 0, 10);
        } else if (r == 16 || r == 18 || r == 19 || r == 20) {
            // Columns 4 and 5 stay without rules from here down to row 21, one open field beside
            // the values of classes 2 to 5.
            Waagerecht(t, r, 0, 4);
            Waagerecht(t, r, 6, 10);
        } else if (r == 17) {
            Waagerecht(t, r, 3, 4);
            Waagerecht(t, r, 6, 10);
        } else {
            // Starting at column 3 keeps the area of the group label open across its three rows;
            // the full rule at 26 parts the two groups.
            Waagerecht(t, r, 3, 10); // 24, 25, 27, 28
        }
    }
    struct SSpanne {
        int c, von, bis;
    };
    // Column, first and last grid row. The inner rules skip rows 0, 4, 10 and 21, so the section
    // headings run across the full width. Columns 7 to 9 also pause between 14 and 15, where row
    // 14 has its blank cells.
    static constexpr SSpanne kSenkrecht[] = {
        {0, 0, 29},  {10, 0, 29}, {2, 1, 4},   {3, 1, 4},   {3, 23, 29}, {4, 1, 4},   {4, 11, 21}, {4, 22, 29},
        {5, 1, 4},   {5, 11, 15}, {5, 22, 29}, {6, 1, 4},   {6, 5, 10},  {6, 11, 21}, {6, 22, 29}, {7, 1, 4},
        {7, 5, 10},  {7, 11, 14}, {7, 15, 21}, {7, 22, 29}, {8, 1, 4},   {8, 5, 10},  {8, 11, 14}, {8, 15, 21},
        {8, 22, 29}, {9, 1, 4},   {9, 5, 10},  {9, 11, 14}, {9, 15, 21}, {9, 22, 29}};
    for (const SSpanne& s : kSenkrecht)
        Senkrecht(t, s.c, s.von, s.bis);
    return t;
}
} // namespace

const std::string& AlkaliZellenVorlage()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::string s = BaueZellen();
    return s;
}

const std::string& AlkaliLinienVorlage()
{
    static const std::string s = BaueLinien();
    return s;
}

std::vector<int> AlkaliSpalten(int x0)
{
    static constexpr int kBreiten[] = {2000, 1500, 2500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500};
    std::vector<int> x{x0};
    // Running sum, so entry i is the x of grid line i: with x0 = 0 the list begins 0, 2000, 3500,
    // 6000, 7500.
    for (int w : kBreiten)
        x.push_back(x.back() + w);
    return x;
}

std::vector<int> AlkaliZeilen(int yOben)
{
    std::vector<int> y{yOben};
    for (int i = 1; i < 100; ++i)
        y.push_back(y.back() - ((i == 1 || i == 5 || i == 11 || i == 21) ? 600 : 500));
    return y;
}

std::map<std::string, std::string> AlkaliWerte(const std::string& feld24)
{
    std::map<std::string, std::string> werte;
    // one pass over the items (a field of thousands of items stays linear)
    size_t pos = 0;
    // Empty input, or a '|' at the end, leads to an empty item and ends the loop. An empty item in
    // the middle does the same: "a:1||b:2" yields only a. Without a further '|' the end is the
    // text's length, and pos then passes it.
    while (pos <= feld24.size()) {
        const size_t ende = std::min(feld24.find('|', pos), feld24.size());
        const std::string item = feld24.substr(pos, ende - pos);
        if (item.empty())
            break;
        // A key that occurs twice keeps its last value.
        werte[StrGetTeil(item, ":", 0)] = StrGetTeil(item, ":", 1);
        pos = ende + 1;
    }
    return werte;
}
