#pragma once
// Hard records for the page-flow tests: a header with every optional row and a seven-line
// "Vorschrift", many sieves, six long remark lines, long names with umlauts. Each one changes
// a fixture record in place.
#include "test_seite_bcd_hilfe.h"

#include "records/StrHelfer.h"
#include "records/Versuch.h"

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

// The hard records, each with a name: every page kind under the tall header, page A with 33
// and 40 sieves and the long remark, page C with all four blocks (after page A, and as a
// record's first page above the footer), every test type at once, and a record with none.
constexpr int ANZ_HART = 31; // the records HarteVersuche makes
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
    return r;
}
} // namespace fluss
