/*
 * Builds finished test records by writing text into numbered fields, then draws a page of such a
 * record into a recording DC whose calls can be searched. A field is one string of items split by
 * bars, and lists inside an item use @, semicolons or blanks, so a value's position matters as
 * much as its text. The results, shares and verdicts are stored here with the weighings. A test
 * makes its record, changes it as needed and passes it to SSeite, which by default draws in its
 * constructor; later changes to the record do not alter the calls recorded by then.
 */
#pragma once
// Small records for the railway-ballast pages X and Y and the armourstone pages E and F, and
// a page run through the recording DC, shared by their tests.
#include "platform/zeichnen/CDCRecorder.h"
#include "records/Versuch.h"
#include "reports/DruckSeite.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace xyef
{
// Page rectangle in MM_HIMETRIC units of 0.01 mm with y pointing up, hence the negative T and B:
// it is 183 mm wide and runs from 8 mm to 283 mm below the origin.
constexpr int L = 1700, T = -800, R = 20000, B = -28300;

// A field from its items by number; the items between stay empty.
inline std::string Feld(std::initializer_list<std::pair<int, std::string>> items)
{
    std::vector<std::string> teile;
    for (const auto& [i, wert] : items) {
        // The list grows only when a number lies beyond its end, so pairs may come in any order
        // and a repeated number keeps its last value. Numbers must not be negative, because they
        // are cast to size_t.
        if (teile.size() <= size_t(i))
            teile.resize(size_t(i) + 1);
        teile[size_t(i)] = wert;
    }
    // The text ends with the highest item given: {0, "2.2"} and {2, "<= 6"} give "2.2||<= 6".
    // Callers needing empty items after that append the bars themselves, and an empty list gives
    // an empty string.
    std::string r;
    for (size_t i = 0; i < teile.size(); ++i)
        r += (i ? "|" : "") + teile[i];
    return r;
}

// New railway ballast 31.5/63 with every ballast test filled in.
inline CVersuch GleisschotterVersuch(bool bNeu = true)
{
    // bNeu changes only fields 5 and 29, the material and the listed tests. The measured values
    // stay the same, so the variant with VA_GS_UMWELT still holds the values of tests it does not
    // list.
    CVersuch v;
    std::string f1 = "GS-7|0|0|-1|1|20240402|20240409|Halde||20240403|A. Böhm|20240402073000||K. Lang|"
                     "Probe trocken.|12|100|Werk Süd|Bahnnetz Beispiel AG";
    // The text above ends with item 18; these 27 bars open the empty items 19 to 45, which the
    // calls below fill in part.
    for (int i = 19; i <= 45; ++i)
        f1 += "|";
    v.SetFeldDirekt(1, f1);
    v.SetFeldTeil(1, 30, "17");
    v.SetFeldTeil(1, 31, "2024");
    v.SetFeldTeil(1, 34, "Strecke 4711");
    v.SetFeldTeil(1, 36, "nach Reinigung");
    v.SetFeldTeil(1, 39, "Schaufel");
    v.SetFeldTeil(1, 42, "Haufwerk");
    v.SetFeldTeil(1, 43, "trocken");
    v.SetFeldTeil(1, 44, "3");
    v.SetFeldTeil(1, 45, "0");
    // The figures depend on each other: the masses add up to 48650.0, 778.4 of that is 1.6 %, and
    // the passing values fall by the shares, 100.0 to 98.4 and then by 15.9 to 82.5. Field 4
    // repeats passing values and field 7 the totals, so a changed mass has to be carried into
    // those fields too.
    v.SetFeldDirekt(3, "0|100.0;98.4;82.5;47.3;6.8;1.2;0.6;0.4|80.0;63.0;50.0;40.0;31.5;22.4;0.5;0.063;< 0.063"
                       "||||||0.0;778.4;7735.4;17124.8;19703.2;2724.4;291.9;97.3;194.6|"
                       "0.0;1.6;15.9;35.2;40.5;5.6;0.6;0.2;0.4|100.0;98.4;82.5;47.3;6.8;1.2;0.6;0.4;0.0|"
                       "48552.7|100.0|48650.0|97.3|0.20|0.4|48650.0");
    v.SetFeldDirekt(4, "{0.063@0.063@0.4@<=1@2@}{22.4@22.4@1.2@0-5@2@}{31.5@31.5@6.8@1-25@2@}"
                       "{40@40@47.3@30-65@2@}{50@50@82.5@65-99@2@}{63@63@98.4@97-99@2@}{x@31.5-63@96.9@>=50@2@}");
    v.SetFeldDirekt(5, bNeu ? "SDM;;Gleisschotter;;;;;;[SDM-DBDBDB-GS-0001];" : "SDM;;RC;;;;;;[SDM-DBDBDB-GSRC-0019];");
    v.SetFeldDirekt(6, "0.063;0.5;22.4;31.5;40.0;50.0;63.0;80.0|2");
    v.SetFeldDirekt(7, "1|0|0|1|0||1|48650.0|48552.7|0.20|0.4");
    v.SetFeldDirekt(11, "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;99;-1}{63.0;99;-1}|0|O|"
                        "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99.9;-1}|0|U");
    // Items 16 and 17 are sums of the pairs before them: 2512.6 + 1500.0 = 4012.6 and 198.3 +
    // 124.2 = 322.5.
    v.SetFeldDirekt(12, Feld({{0, "2"},
                              {1, "12.4"},
                              {3, "5-30"},
                              {4, "1"},
                              {11, "2512.6"},
                              {12, "1500.0"},
                              {13, "198.3"},
                              {14, "124.2"},
                              {16, "4012.6"},
                              {17, "322.5"}}));
    // Three weighings of five items each, from items 3, 8 and 13: before, after, loss, loss in
    // percent and a verdict. The first gives 1523.4 - 1512.8 = 10.6, which is 0.7 % of 1523.4.
    v.SetFeldDirekt(13, Feld({{2, "Natriumsulfat"},
                              {3, "1523.4"},
                              {4, "1512.8"},
                              {5, "10.6"},
                              {6, "0.7"},
                              {7, "1"},
                              {8, "1011.2"},
                              {9, "1004.9"},
                              {10, "6.3"},
                              {11, "0.6"},
                              {12, "1"},
                              {13, "2534.6"},
                              {14, "2517.7"},
                              {15, "16.9"},
                              {16, "0.7"},
                              {17, "1"}}));
    // The two parts make up the whole, 2498.3 + 12.3 = 2510.6, and their shares of 99.5 and 0.5
    // make up 100.
    v.SetFeldDirekt(14, Feld({{0, "1"},
                              {1, "2510.6"},
                              {2, "100.0"},
                              {10, "Gestein"},
                              {11, "2498.3"},
                              {12, "99.5"},
                              {16, "Kunststoff"},
                              {17, "12.3"},
                              {18, "0.5"}}));
    v.SetFeldDirekt(16, Feld({{0, "2.2"}, {2, "<= 6"}, {3, "1"}, {10, "412"}}));
    std::string f17 = Feld({{2, "0,5"}, {3, "0"}, {4, "0.28"}, {5, "1"}});
    f17 += "||||"; // items 6 to 9
    for (int j = 0; j < 15; ++j)
        f17 += "|" + std::to_string(j + 1) + "@2" + std::to_string(100 + j) + ".0@2" + std::to_string(106 + j) +
               ".5@6.5@0.30@1@";
    v.SetFeldDirekt(17, f17);
    v.SetFeldDirekt(18, "31,5/63 Gleisschotter|DIN EN 13450 / DBS 918061|50000||0||||0|0|0");
    v.SetFeldDirekt(22, "1|1|0|0|||8.9|312");
    // Items 16 and 17 are sums as in field 12, and item 1 is their ratio in percent: 602.1 /
    // 4012.6 gives 15.0. fluss::Arten() looks for that "15.0" on the printed sheet, as it does for
    // results in fields 13, 14, 16, 17 and 22, so a change here must be made there as well.
    v.SetFeldDirekt(23, Feld({{0, "2"},
                              {1, "15.0"},
                              {3, "0-35"},
                              {4, "1"},
                              {11, "2512.6"},
                              {12, "1500.0"},
                              {13, "376.9"},
                              {14, "225.2"},
                              {16, "4012.6"},
                              {17, "602.1"}}));
    v.SetFeldDirekt(25, "{0}{SDM-DBDBDB-GS-0001|Gleisschotter}{1}{Gleisschotter}{}"
                        "{[VA_GS_KORNFORM|5-30][VA_GS_REINHEIT|0.5_LE][VA_GS_PLATTIGKEIT|0-35]}{}");
    v.SetFeldDirekt(29, bNeu ? "[VA_GRUND:1][VA_SIEBL:8][VA_GS_KORNFORM:8][VA_GS_WASSER:8][VA_GS_KRISTALL:8]"
                               "[VA_GS_PLATTIGKEIT:8][VA_GS_LAENGER100:8][VA_GS_REINHEIT:8]"
                             : "[VA_GRUND:1][VA_SIEBL:8][VA_GS_KORNFORM:8][VA_GS_UMWELT:8][VA_GS_PLATTIGKEIT:8]");
    return v;
}

// Armourstone, mass kind: n stones over the five bands of LMA 10/60 (limits 2, 10, 60, 120 kg).
inline CVersuch WBSMassenVersuch(int n = 220)
{
    CVersuch v;
    v.SetFeldDirekt(1, "WBS-2|0|0|-1|1|20240603|20240604|||20240604|M. Krüger|20240603||M. Krüger||12|100|Werk|GmbH");
    v.SetFeldDirekt(5, "SDM;;Wasserbausteine;;;;;;[SDM-0001-0009];");
    v.SetFeldDirekt(18, "Wasserbausteine LMA 10/60|DIN EN 13383-1");
    std::string massen, laengen, dicken, schlecht, eintraege;
    double klasse[5] = {0, 0, 0, 0, 0}, summe = 0;
    char puffer[64];
    // The lists keep 220 places whatever n is: stones from n on get empty entries, and an n above
    // 220 adds none.
    for (int i = 0; i < 220; ++i) {
        if (i >= n) {
            massen += "@";
            laengen += "@";
            dicken += "@";
            schlecht += "@";
            eintraege += "_ ";
            continue;
        }
        // 37 and 130 share no factor, so the masses run through 130 different values from 1.50 to
        // 121.47 kg before repeating. Stone 0 weighs 1.50 and stone 7 already 121.47, but the band
        // from 2 to 10 kg gets its first stone at i = 67 (9.87 kg) and stays empty for a smaller
        // n.
        const double m = 1.5 + (i * 37 % 130) * 0.93;
        // A mass exactly on a limit belongs to the band above it: 2 kg would go to band 1.
        const int band = m < 2 ? 0 : m < 10 ? 1 : m < 60 ? 2 : m < 120 ? 3 : 4;
        klasse[band] += m;
        summe += m;
        std::snprintf(puffer, sizeof puffer, "%.2f", m);
        massen += std::string(puffer) + "@";
        eintraege += std::string(puffer) + "_" + std::to_string(band) + " ";
        const int l = 40 + i % 30, d = 12 + i % 11;
        laengen += std::to_string(l) + "@";
        dicken += std::to_string(d) + "@";
        // A stone enters this list with its mass only when its length exceeds three times its
        // thickness. Stone 0 (40 and 12) does; stone 2 (42 and 14) is exactly at three times and
        // leaves an empty place.
        schlecht += (l > 3 * d ? std::string(puffer) : std::string()) + "@";
    }
    // Writes the five band sums as one item, with the dust added to the lightest band. It returns
    // a copy because both calls below share puffer; for the same reason the total is copied into
    // gesamt before them.
    auto fuenf = [&](double staub) {
        std::snprintf(puffer, sizeof puffer, "%.2f %.2f %.2f %.2f %.2f", klasse[0] + staub, klasse[1], klasse[2],
                      klasse[3], klasse[4]);
        return std::string(puffer);
    };
    std::snprintf(puffer, sizeof puffer, "%.2f", summe + 4.2);
    const std::string gesamt = puffer;
    // fluss::MitWBS copies items 0 to 18 of this text by number, so the order and the empty items
    // must stay. The items after gesamt are fixed text and do not follow n.
    const std::string f26 = "2|" + massen + "|LMA 10/60|1|4.20|" + laengen + "|" + dicken + "|" + schlecht + "|||" +
                            eintraege + "|" + fuenf(0) + "|" + fuenf(4.2) + "|" + gesamt +
                            "|2.00 10.00 60.00 120.00 Schlecht_geformt_in_kg Schlecht_geformt_Anzahl |"
                            "14.20 310.55 2890.12 4950.33 412.50_kg 21 |0.2 5.6 52.3 89.6 7.46 9.55 |"
                            "0-2 0-10 30-70 70-100 <=20 . |ja ja ja ja ja . |";
    v.SetFeldDirekt(26, f26);
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_WBS:8]");
    return v;
}

// Armourstone, size kind: a CP 90/250 sieve table, four category sieves and 60 shaped stones.
inline CVersuch WBSSiebVersuch()
{
    CVersuch v;
    v.SetFeldDirekt(1, "WBS-1|0|0|-1|1|20240603|20240604|||20240604|M. Krüger|20240603||M. Krüger||12|100|Werk|GmbH");
    v.SetFeldDirekt(5, "SDM;;Wasserbausteine;;;;;;[SDM-0001-0008];");
    v.SetFeldDirekt(18, "Wasserbausteine CP 90/250|DIN EN 13383-1");
    std::string laengen, dicken, verh, urteil;
    for (int i = 0; i < 220; ++i) {
        // 60 stones are filled in and the other 160 places stay empty, in all four lists alike, so
        // that one index means the same stone in each.
        if (i < 60) {
            const int l = 30 + i % 25, d = 10 + i % 9;
            char p[32];
            std::snprintf(p, sizeof p, "%.1f", double(l) / d);
            laengen += std::to_string(l) + ".0@";
            dicken += std::to_string(d) + ".0@";
            verh += std::string(p) + "@";
            // The verdict compares the whole numbers, not the rounded ratio, and exactly three is
            // not enough: stone 0 (30 and 10) has 3.0 and "nein", stone 9 (39 and 10) has 3.9 and
            // "ja".
            urteil += std::string(l > 3 * d ? "ja" : "nein") + "@";
        } else {
            laengen += "@";
            dicken += "@";
            verh += "@";
            urteil += "@";
        }
    }
    // The sieve lists run parallel, an empty first entry in the passing values standing beside ">
    // 360". The four category sieves repeat passing values from that table: 45, 90, 250 and 360
    // take 0.2, 3.6, 96.1 and 100.0, each within the range given after them.
    const std::string f26 =
        "1|0@0@0@0@0@0@0@0@0@0@0@|CP 90/250|20@1@LT A@||" + laengen + "|" + dicken +
        "|LT A@60@7@11.7@20@1@||"
        "@@0-1@@@0-20@@@@@@@|> 360@360@250@180@125@90@63@45@31.5@22.4@< 22.4|"
        "@0.0@12.3@101.8@135.4@52.0@10.1@0.5@0.1@0.0@0.2|@0.0@3.9@32.6@43.3@16.6@3.2@0.2@0.0@0.0@0.1|"
        "@100.0@96.1@63.5@20.2@3.6@0.4@0.2@0.1@0.1@|312.3|45 90 250 360 |0.2 3.6 96.1 100.0 |"
        "0-5 0-20 90-100 98-100 |ja ja ja ja |" +
        verh + "|" + urteil;
    v.SetFeldDirekt(26, f26);
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_WBS:8]");
    return v;
}

// Masses and shares of the rock groups (field 21), so that a record has a petrography page.
inline void MitPetrographie(CVersuch& v)
{
    // Masses go to items 16 to 24 (100.0 to 180.0) and shares to items 25 to 33 (2.5 to 10.5).
    // Field 29 is left alone, so the caller has to list VA_PETRO there itself.
    for (int i = 0; i < 9; ++i) {
        v.SetFeldTeil(21, 16 + i, std::to_string(100 + 10 * i) + ".0");
        v.SetFeldTeil(21, 25 + i, std::to_string(2 + i) + ".5");
    }
}

// One page drawn into the recorder at 254 dpi on the usual page rectangle.
struct SSeite {
    CRecorderDC dc{2540, 2100, 2970, true};
    CDruckSeite seite;
    // The record comes by non-const reference, so it needs a variable of its own; a builder's
    // result cannot be passed directly. With bDrucken false the page is set up but not drawn, and
    // the test draws it into dc itself.
    explicit SSeite(CVersuch& v, int nSeite = 1, bool bDrucken = true)
    {
        // Must come before the drawing: the page rectangle is given in these units with y upward.
        dc.SetMapMode(MM_HIMETRIC);
        seite.SetVersuch(&v, nSeite);
        if (bDrucken)
            seite.Drucken(&dc, L, T, R, B);
    }
    std::vector<const SAufruf*> Texte(const std::string& text) const
    {
        // Compares the whole text of a TextOut call, so a word inside a longer text is not found.
        std::vector<const SAufruf*> r;
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (a->text == text)
                r.push_back(a);
        return r;
    }
    const SAufruf* Text(const std::string& text) const
    {
        const auto a = Texte(text);
        // Gives nullptr when the text was not drawn, so a test has to check the result before
        // using it.
        return a.empty() ? nullptr : a.front();
    }
    // Texts drawn with their reference point at exactly (x, y).
    std::vector<const SAufruf*> TexteBei(int x, int y) const
    {
        std::vector<const SAufruf*> r;
        // The emptiness check guards the access to the first point. Points are compared as
        // recorded, without taking off the window origin as ErwarteInnerhalb does.
        for (const SAufruf* a : dc.Rec().Finde("TextOut"))
            if (!a->punkte.empty() && a->punkte[0] == CPoint(x, y))
                r.push_back(a);
        return r;
    }
    // The one text at (x, y); empty when there is none, "?" when there are several.
    std::string TextAn(int x, int y) const
    {
        const auto a = TexteBei(x, y);
        // The "?" makes a comparison with the expected text fail when something was drawn twice at
        // the same place.
        return a.size() == 1 ? a[0]->text : a.empty() ? "" : "?";
    }
    // A line between the two points, in either direction.
    bool HatLinie(CPoint a, CPoint b) const
    {
        // Both ends must match one recorded LineTo exactly; a longer line over the same stretch,
        // or one made of several pieces, does not count.
        for (const SAufruf* l : dc.Rec().Finde("LineTo"))
            if (l->punkte.size() >= 2 &&
                ((l->punkte[0] == a && l->punkte[1] == b) || (l->punkte[0] == b && l->punkte[1] == a)))
                return true;
        return false;
    }
};
} // namespace xyef
