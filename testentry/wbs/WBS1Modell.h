#pragma once
// Armourstone size distribution ("VA_WBS" kind "1", record field 26): masses retained on the
// sieves 360 to 22.4 mm judged against a coarse grading, and the stone shape of up to 220
// stones. The texts are those the pages show and store; no widget in here.
#include "testentry/wbs/WBSKlassen.h"

#include <string>

// The Daten page: 11 rows in index order 0..8 the sieves 360 .. 22.4, 9 the pan, 10 oversize.
class CWBS1Modell
{
public:
    static constexpr int ANZAHL = 11;
    static const char* const s_aszGrading[5]; // the combo's entries in order
    static const char* const s_aszSieb[9];    // row labels of the sieves, index 0..8
    static const int s_anAnzeige[ANZAHL];     // index of each display row, top to bottom

    std::string m_strWBSDaten; // field 26
    std::string m_strStatus;
    std::string m_strKlasse; // the chosen grading (combo text)
    CWBSGroessenklasse m_klasse;
    std::string m_astrMasse[ANZAHL], m_astrRueckstand[ANZAHL], m_astrRueckstandSumme[ANZAHL],
        m_astrDurchgang[ANZAHL], m_astrAnforderung[ANZAHL];
    std::string m_strGesamtmasse;
    // Why a mass judges nothing (EWertMangel: no number, kept as stored; negative); while one
    // is set there is no total, no share and no verdict.
    int m_anMangel[ANZAHL] = {};
    bool m_bMangel = false;
    // Set by the page: a mass field holds a typed text that is no number; it counts as empty,
    // and meanwhile there is no total, share or verdict either.
    bool m_bEingabeMangel = false;
    std::string m_strUeberLabel = "> 360";  // oversize row
    std::string m_strPfanneLabel = "< yy.y"; // pan row
    bool m_abMasseAktiv[9] = {true, true, true, true, true, true, true, true, true};
    // Category list: up to five grading sieves; columns 0 sieve, 1 unused, 2 Pi, 3 range, 4 verdict.
    std::string m_astrKat[5][5];
    int m_nKatZeilen = 0;

    // Masses from item 1, the grading from item 2 (the first one when it names none), then Berechne.
    void Lies(const std::string& daten);
    void Berechne();
    // Writes items 0-2, 4, 8-18 into m_strWBSDaten and sets the status.
    void Speichere();
    std::string Label(int index) const;
};

// The Steinform page: length and thickness of 220 stones, the share of badly shaped ones.
class CWBSSteinformModell
{
public:
    static constexpr int STEINE = 220;
    static const char* const s_aszKategorie[3];

    std::string m_astrLaenge[STEINE], m_astrDicke[STEINE], m_astrVerhaeltnis[STEINE], m_astrSchlecht[STEINE];
    int m_nKategorie = -1;
    std::string m_strAnforderung; // edit 1440
    bool m_bAnforderungAktiv = true;
    int m_nGueltig = 0, m_nSchlecht = 0;
    // Why a stone's length or thickness gives no ratio (EWertMangel: no number, negative, 0 none).
    // A damaged text stays as stored; while one is set the share and the verdict stay empty.
    int m_anMangelLaenge[STEINE] = {}, m_anMangelDicke[STEINE] = {};
    bool m_bMangel = false;
    // Set by the page: a grid cell holds a typed text that is no number (counted as empty);
    // meanwhile no counts, share or verdict either.
    bool m_bEingabeMangel = false;
    // The statics: 1545 number bad, 1546 share, 1547 requirement, 1548 verdict, 1549 number valid.
    std::string m_strAnzahl, m_strProzent, m_strSoll, m_strErfuellt, m_strGueltig;
    std::string m_strJa = "ja", m_strNein = "nein"; // the verdicts as translated by the last run

    // Items 3, 5 and 6, then BerechneSteinform.
    void Lies(const std::string& daten);
    // Ratio and verdict of one stone (0..219); true when it is valid.
    bool BerechneZeile(int i);
    void BerechneSteinform();
    // Items 3, 5, 6, 7, 19, 20.
    void Speichere(std::string& daten);

private:
    // The inputs each row's ratio and verdict were computed from.
    std::string m_astrVorLaenge[STEINE], m_astrVorDicke[STEINE];
    bool m_abGerechnet[STEINE] = {};
};
