#pragma once
// Hard records for the page-flow tests: a header with every optional row and a seven-line
// "Vorschrift", many sieves, six long remark lines, long names with umlauts. Each one changes
// a fixture record in place.
#include "test_seite_bcd_hilfe.h"

#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"

#include <iterator>
#include <string>
#include <vector>

namespace fluss
{
// Every optional header row (customer, site, layer, sampling point) and a "Vorschrift" that
// wraps to seven lines.
inline void HoherKopf(CVersuch& v)
{
    v.SetFeldTeil(1, 20, "Straßenbau Müller & Söhne GmbH");
    v.SetFeldTeil(1, 7, "Ortsumgehung Süd, Los 3");
    v.SetFeldTeil(1, 8, "Frostschutzschicht");
    v.SetFeldTeil(1, 12, "Förderband hinter Brecher 2");
    std::string vorschrift;
    for (int i = 0; i < 7; ++i)
        vorschrift += "TL Gestein-StB 04/23 Anhang " + std::to_string(i + 1) + " und DIN EN 933-" +
                      std::to_string(i + 1) + " Prüfung ";
    v.SetFeldTeil(30, 5, vorschrift);
}

// n sieves with masses, shares and passing values (the grading table's rows).
inline void VieleSiebe(CVersuch& v, int n)
{
    std::string siebe, massen, anteile, durchgang;
    for (int i = 0; i < n; ++i) {
        const std::string s = i ? ";" : "";
        siebe += s + std::to_string(100 - 2 * i) + "." + std::to_string(i % 10);
        massen += s + std::to_string(10 * i) + ".0";
        anteile += s + std::to_string(i % 7) + ".5";
        durchgang += s + std::to_string(100 - 2 * i) + ".0";
    }
    v.SetFeldTeil(3, 2, siebe);
    v.SetFeldTeil(3, 8, massen);
    v.SetFeldTeil(3, 9, anteile);
    v.SetFeldTeil(3, 10, durchgang);
}

// The text repeated up to n characters.
inline std::string Wiederholt(const std::string& text, size_t n)
{
    std::string r;
    while (r.size() < n)
        r += text;
    r.resize(n);
    return r;
}

// Six remark lines of 200 characters.
inline void LangeBemerkung(CVersuch& v)
{
    const std::string zeile = Wiederholt("Probe nach Regen genommen, Körnung ungleichmäßig. ", 200);
    std::string bemerkung;
    for (int i = 0; i < 6; ++i)
        bemerkung += (i ? "#CRLF#" : "") + zeile;
    v.SetFeldTeil(1, 14, bemerkung);
}

// Names of 150 characters with umlauts: operator, plant, customer and material.
inline void LangeNamen(CVersuch& v)
{
    const std::string name = Wiederholt("Größenwälder Schotterwerke ", 150);
    for (int i : {17, 18, 20})
        v.SetFeldTeil(1, i, name);
    v.SetFeldTeil(18, 0, name);
}

// A "Vorschrift" of n lines' worth of words (about 40 characters a line).
inline void LangeVorschrift(CVersuch& v, int nZeilen)
{
    std::string text;
    for (int i = 0; text.size() < size_t(nZeilen) * 40; ++i)
        text += "Regel" + std::to_string(i) + " TL Gestein-StB DIN EN 933-" + std::to_string(i % 12) + " ";
    v.SetFeldTeil(30, 5, text);
}

// A remark of 1,000 characters, typed without Enter or with a line break every ~60.
inline void TausendBemerkung(CVersuch& v, bool bUmbrueche)
{
    std::string text;
    for (int i = 0; text.size() < 1000; ++i) {
        text += "Wort" + std::to_string(i) + " Probe feucht";
        text += bUmbrueche && i % 4 == 3 ? "#CRLF#" : " ";
    }
    v.SetFeldTeil(1, 14, text);
}

// The info-line captions (site and layer) of n characters, the layer's value empty or set,
// and the tester left empty.
inline void LangeBeschriftung(CVersuch& v, size_t n, bool bLeer)
{
    v.SetFeldTeil(1, 23, Wiederholt("Lagerplatz der Probe ", n));
    v.SetFeldTeil(1, 24, Wiederholt("Einbauschicht ", n));
    v.SetFeldTeil(1, 8, bLeer ? "" : "Frostschutz");
    if (bLeer)
        v.SetFeldTeil(1, 10, "");
}

// n fractions d-D of a particle-shape test per fraction: one is 5.6-8, twelve run from 4-5.6
// to 25-31.5.
inline std::vector<std::string> KornformFraktionen(int n)
{
    static const char* const siebe[] = {"4",  "5.6", "6.3", "8",    "10", "11.2", "12.5",
                                        "14", "16",  "20",  "22.4", "25", "31.5"};
    if (n == 1)
        return {"5.6-8"};
    std::vector<std::string> r;
    for (int i = 0; i < n && i + 1 < int(std::size(siebe)); ++i)
        r.push_back(std::string(siebe[i]) + "-" + siebe[i + 1]);
    return r;
}

// A value of tenths with one decimal ("8.0").
inline std::string Zehntel(int n)
{
    return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

// The shape index of fraction i of n in tenths: 8.0, 8.3, 8.6 ...; the last of two or more is
// 27.6, above the limit of 20.
inline int KornformIndex(int i, int n)
{
    return n > 1 && i == n - 1 ? 276 : 80 + 3 * i;
}

// A particle-shape test per fraction with n fractions (limit 20, each fraction judged). With the
// sieving it is stored as the opener leaves it after the verdict on the whole sample (shape index
// 9.4, the rows in field 4); without, as a new test holds it before the sieving: basic data, the
// sieves named, nothing weighed, and the fractions' values and verdicts in field 12 alone.
inline void KornformProFraktion(CVersuch& v, int n, bool bSiebung)
{
    const std::vector<std::string> fraktionen = KornformFraktionen(n);
    std::string fr, schlecht, gut, indizes, urteile, mindest;
    for (int i = 0; i < int(fraktionen.size()); ++i) {
        const int si = KornformIndex(i, n);
        const std::string t = i ? "_" : "";
        fr += t + fraktionen[size_t(i)];
        schlecht += t + Zehntel(si);
        gut += t + Zehntel(1000 - si);
        indizes += t + Zehntel(si);
        urteile += t + (si <= 200 ? "1" : "0");
        mindest += "@";
    }
    v.SetFeldDirekt(12, "2||20_LE||" + fr + "|" + schlecht + "|" + gut + "|" + indizes + "|" + urteile + "|" + mindest +
                            "||||" + (bSiebung ? "9.4|1" : "|-1"));
    for (int i = 9; i <= 24; ++i)
        v.SetFeldTeil(4, i, "");
    if (bSiebung) {
        for (int i = 0; i < int(fraktionen.size()); ++i) {
            const int si = KornformIndex(i, n);
            v.SetFeldTeil(4, 9 + i,
                          "Kornform für [mm]:@" + fraktionen[size_t(i)] + "@" + Zehntel(si) + "@20_LE@" +
                              (si <= 200 ? "2" : "1"));
        }
        v.SetFeldTeil(4, 24, "Kornformkennzahl:@@9.4@20_LE@2");
        v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:8]");
        return;
    }
    v.SetFeldDirekt(3, "0||" + v.GetFeldTeil(3, 2));
    for (int f : {4, 7, 13, 17, 19, 23, 26})
        v.SetFeldDirekt(f, "");
    v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:0][VA_KORNF:1]");
}

// The hard records, each with a name: every page kind under the tall header, page A with 33
// and 40 sieves and the long remark, page C with all four blocks (after page A, and as a
// record's first page above the footer), every test type at once, a record with none, and a
// particle-shape test per fraction with one fraction and with twelve, with and without the
// sieving.
constexpr int ANZ_HART = 35; // the records HarteVersuche makes
struct SHart {
    std::string name;
    CVersuch v;
};
inline std::vector<SHart> HarteVersuche()
{
    std::vector<SHart> r;
    auto neu = [&r](const std::string& name, CVersuch v) {
        HoherKopf(v);
        r.push_back({name, std::move(v)});
        return &r.back().v;
    };
    for (int n : {33, 40}) {
        CVersuch* p = neu("siebe" + std::to_string(n), bcd::LadeFixture("ueberlauf_anforderungen.txt"));
        VieleSiebe(*p, n);
        LangeBemerkung(*p);
    }
    neu("c_nach_a", bcd::LadeFixture("seite_c_layout2.txt"));
    neu("c_allein", bcd::LadeFixture("seite_c_layout2.txt"))
        ->SetFeldDirekt(29, "[VA_GRUND:1][VA_BRUCH:9][VA_RCZUS:9][VA_SANDEQ:8][VA_100MM:8]");
    neu("alkali", bcd::LadeFixture("seite_d.txt"));
    CVersuch* pPetro = neu("petro", bcd::LadeFixture("seite_d.txt"));
    pPetro->SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1]");
    xyef::MitPetrographie(*pPetro);
    neu("wbs_massen", xyef::WBSMassenVersuch());
    neu("wbs_sieb", xyef::WBSSiebVersuch());
    neu("gleisschotter", xyef::GleisschotterVersuch());
    CVersuch* pAlle = neu("alle", bcd::LadeFixture("seite_c_layout2.txt"));
    pAlle->SetFeldDirekt(24, bcd::LadeFixture("seite_d.txt").GetFeld(24));
    xyef::MitPetrographie(*pAlle);
    pAlle->SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8][VA_PETRO:1][VA_BRUCH:9][VA_RCZUS:9][VA_SANDEQ:8]"
                             "[VA_100MM:8][VA_ALKALI:8]");
    VieleSiebe(*pAlle, 40);
    LangeBemerkung(*pAlle);
    neu("keine", bcd::LadeFixture("seite_c_layout2.txt"))->SetFeldDirekt(29, "[VA_GRUND:1]");
    // listed test types without their values
    neu("ohne_werte", bcd::LadeFixture("seite_c_layout2.txt"))
        ->SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1][VA_ALKALI:8][VA_WBS:8]");
    for (bool bUmbrueche : {false, true}) {
        CVersuch* p = neu(bUmbrueche ? "bemerkung_zeilen" : "bemerkung_fliess", bcd::LadeFixture("ueberlauf_anforderungen.txt"));
        TausendBemerkung(*p, bUmbrueche);
    }
    for (int n : {12, 30}) {
        CVersuch* a = neu("vorschrift" + std::to_string(n), bcd::LadeFixture("ueberlauf_anforderungen.txt"));
        LangeVorschrift(*a, n);
        VieleSiebe(*a, 44);
        TausendBemerkung(*a, false);
        for (const char* s : {"petro", "alkali", "wbs"}) {
            CVersuch* p = neu("vorschrift" + std::to_string(n) + "_" + s,
                              s == std::string("wbs")      ? xyef::WBSMassenVersuch()
                              : s == std::string("alkali") ? bcd::LadeFixture("seite_d.txt")
                                                           : bcd::LadeFixture("seite_d.txt"));
            if (s == std::string("petro")) {
                p->SetFeldDirekt(29, "[VA_GRUND:1][VA_PETRO:1]");
                xyef::MitPetrographie(*p);
            }
            LangeVorschrift(*p, n);
        }
    }
    // a lab's own site caption moves the value column: the "Vorschrift" wraps at its width
    CVersuch* pEigen = neu("eigene_baustelle", bcd::LadeFixture("ueberlauf_anforderungen.txt"));
    pEigen->SetFeldTeil(1, 23, "Lagerplatz/Entnahmeort der Probe");
    for (size_t n : {40, 60, 130, 200})
        for (bool bLeer : {false, true})
            LangeBeschriftung(*neu("beschriftung" + std::to_string(n) + (bLeer ? "_leer" : ""),
                                   bcd::LadeFixture("ueberlauf_anforderungen.txt")),
                              n, bLeer);
    for (int n : {1, 12})
        for (bool bSiebung : {false, true})
            KornformProFraktion(*neu("kornform" + std::to_string(n) + (bSiebung ? "_siebung" : ""),
                                     bcd::LadeFixture("ueberlauf_anforderungen.txt")),
                                n, bSiebung);
    return r;
}
// --- every test type alone and beside every other page kind ---

// A test type with a result of its own: its key, the page that prints it ('A' to 'E' for E and
// F, 'X' for the railway-ballast pages X and Y, 0 for the basic data, which print in the
// header of every page), what it stores, and a text of its result the sheets print.
struct SArt {
    const char* key;
    char cSeite;
    void (*setze)(CVersuch&);
    const char* wert;
};

// The armourstone mass kind's items 0 to 18, keeping a particle density's items after them.
inline void MitWBS(CVersuch& v)
{
    const std::string f26 = xyef::WBSMassenVersuch().GetFeld(26);
    for (int i = 0; i <= 18; ++i)
        v.SetFeldTeil(26, i, StrGetFeld(f26, '|', i));
}

inline const std::vector<SArt>& Arten()
{
    static const std::vector<SArt> arten = {
        {VA_GRUND, 0, [](CVersuch&) {}, "Förderband"},
        {VA_SIEBL, 'A', [](CVersuch& v) { v.SetFeldDirekt(3, bcd::LadeFixture("seite_c_layout2.txt").GetFeld(3)); },
         "3730.0"},
        {VA_KORNF, 'A', [](CVersuch& v) { v.SetFeldTeil(4, 24, "Kornform:@@17.8@<=20@2"); }, "17.8"},
        {VA_PLATT, 'A', [](CVersuch& v) { v.SetFeldTeil(23, 10, "Plattigkeitskennzahl [%]:@@8.4@<= 20@2"); },
         "8.4"},
        {VA_ORGAN, 'A', [](CVersuch& v) { v.SetFeldTeil(19, 2, "hellgelb"); }, "hellgelb"},
        {VA_BRUCH, 'C', [](CVersuch& v) { v.SetFeldDirekt(20, bcd::LadeFixture("seite_c_layout2.txt").GetFeld(20)); },
         "577.0"},
        {VA_PETRO, 'B', [](CVersuch& v) { v.SetFeldTeil(21, 16, "123.4"); }, "123.4"},
        {VA_RCZUS, 'C', [](CVersuch& v) { v.SetFeldDirekt(15, bcd::LadeFixture("seite_c_layout2.txt").GetFeld(15)); },
         "Kalksandstein"},
        {VA_WASSERG, 'A', [](CVersuch& v) { v.SetFeldTeil(17, 3, "Wassergehalt [%]:@@6.63@@ "); }, "6.63"},
        {VA_SANDEQ, 'C', [](CVersuch& v) { v.SetFeldDirekt(31, "||71||||69||68.7|>= 60|72|ja"); }, "68.7"},
        {VA_FLIESSK, 'A', [](CVersuch& v) { v.SetFeldTeil(13, 8, "Fließkoeffizient [s]:@@31.25@@ "); }, "31.25"},
        {VA_ALKALI, 'D', [](CVersuch& v) { v.SetFeldDirekt(24, bcd::LadeFixture("seite_d.txt").GetFeld(24)); },
         "1180.0"},
        {VA_ROHDI, 'A', [](CVersuch& v) { v.SetFeldTeil(26, 21, "2.661"); }, "2.661"},
        {VA_WBS, 'E', MitWBS, "Gewichtsklasse:"},
        {VA_100MM, 'C', [](CVersuch& v) { v.SetFeldDirekt(16, "1.37||<= 5|1|||||||212.5"); }, "1.37"},
        // the particle shape of a crushed mixture without a limit: no row of the opener's
        {VA_GS_KORNFORM, 'A', [](CVersuch& v) { v.SetFeldDirekt(12, "0|12.3||--||||||||121.6|890.8"); }, "12.3"},
        // the railway-ballast tests, on a new railway ballast holding all of them
        {VA_GS_UMWELT, 'X', [](CVersuch&) {}, "8.9"},
        {VA_GS_WASSER, 'X', [](CVersuch&) {}, "0.28"},
        {VA_GS_KRISTALL, 'X', [](CVersuch&) {}, "0.7"},
        {VA_GS_PLATTIGKEIT, 'X', [](CVersuch&) {}, "15.0"},
        {VA_GS_LAENGER100, 'X', [](CVersuch&) {}, "2.2"},
        {VA_GS_REINHEIT, 'X', [](CVersuch&) {}, "99.5"},
    };
    return arten;
}

// The record of a test type entered alone, or beside a test type of another page entered
// (pNeben): basic data of a chippings 2/90 whose material lists the tests of page C, and the
// test type's values; bEingetragen false keeps them with its status 0, as a record whose
// material was changed holds them. Railway-ballast types on a new railway ballast holding
// every ballast test, only the one entered.
inline CVersuch ArtVersuch(const SArt& art, const SArt* pNeben = nullptr, bool bEingetragen = true)
{
    const std::string status = bEingetragen ? "8" : "0";
    if (art.cSeite == 'X') {
        // (the environmental compatibility is the recycled ballast's)
        CVersuch v = xyef::GleisschotterVersuch(art.key != std::string(VA_GS_UMWELT));
        v.SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:0]");
        v.SetVersuchsartStatus(art.key, status);
        return v;
    }
    CVersuch v = bcd::LadeFixture("seite_c_layout2.txt");
    v.SetFeldDirekt(3, "0||" + v.GetFeldTeil(3, 2));
    for (int f : {4, 7, 12, 13, 15, 16, 17, 19, 20, 21, 23, 24, 26, 31})
        v.SetFeldDirekt(f, "");
    v.SetFeldDirekt(29, "[VA_GRUND:1]");
    for (const SArt* p : {pNeben, &art}) {
        if (!p || p->key == std::string(VA_GRUND))
            continue;
        p->setze(v);
        v.SetVersuchsartStatus(p->key, p == &art ? status : "8");
    }
    return v;
}

// For each page kind the test type that stands for it beside another.
inline std::vector<const SArt*> SeitenVertreter()
{
    std::vector<const SArt*> r;
    for (const char* key : {VA_SIEBL, VA_PETRO, VA_BRUCH, VA_ALKALI, VA_WBS})
        for (const SArt& a : Arten())
            if (a.key == std::string(key))
                r.push_back(&a);
    return r;
}

} // namespace fluss
