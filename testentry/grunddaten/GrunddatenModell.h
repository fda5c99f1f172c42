#pragma once
// The basic data of a test (field 1) as the two basic-data dialogs edit them: the ordinary
// dialog (524) and the railway-ballast dialog (525). The model reads the items when the
// dialog opens, writes them on OK, decides the status, builds the printed texts and the
// takeover parts; the dialogs bind their controls to its members. No widget in here.
#include "platform/fenster/DatumZeit.h"

#include <map>
#include <string>
#include <vector>

class CVersuch;

// Date text of the record ("%Y%m%d" with optional "%H%M%S") to a date and a time value. A
// text shorter than 8 characters, or digits that form no valid date or time, give today
// and an unset time.
void SetzeDatumZeit(const std::string& text, SDatumZeit& datum, SDatumZeit& zeit);
// The reverse: the date's eight digits, the time's six only when it is set.
std::string GetDatumZeitText(const SDatumZeit& datum, const SDatumZeit& zeit);
// Part n of a separated text as a number; the default for an empty part.
int GetTeilZahl(const std::string& text, const std::string& sep, int n, int nVorgabe);

// The separator of the takeover parts.
inline constexpr char kUebernahmeTrenner = '\xBF';

class CGrunddatenModell
{
public:
    explicit CGrunddatenModell(bool bGleisschotter) : m_bGS(bGleisschotter) {}

    struct SKunde {
        std::string name, id;
    };

    const bool m_bGS; // the railway-ballast dialog

    // --- common to both dialogs ---
    std::string m_strPruefNr; // item 0 (read only)
    std::string m_strArt;     // item 1 as read
    int m_bStatistik = 0;
    SDatumZeit m_datPruef, m_zeitPruef, m_datEntnahme, m_zeitEntnahme;
    std::string m_strGeprueftDurch, m_strEntnahmeDurch;
    std::string m_strUnterschrift;
    std::string m_strInterneBemerkung; // lines with CR LF
    std::string m_strDruckBemerkung;   // the text of edit 1049, lines with CR LF
    // Customers sorted as the sorted list shows them; m_nKunde the selection (-1 none).
    std::vector<SKunde> m_aKunden;
    int m_nKunde = -1;
    std::string m_strStatus = "0";

    // --- ordinary dialog ---
    std::string m_strInfo1Name, m_strInfo1, m_strInfo2Name, m_strInfo2, m_strEntnahmestelle;

    // --- railway-ballast dialog ---
    std::string m_strProtokollNr, m_strJahr, m_strSprenghaufwerkNr, m_strWitterung;
    std::string m_strEntnahmeortSonst, m_strEntnahmegeraetSonst, m_strEntnahmeartSonst;
    std::string m_strImGleisAlt;
    int m_nEntnahmeort = -1, m_nEntnahmegeraet = -1, m_nNachreinigung = -1, m_nEntnahmeart = -1;
    int m_nMaengelversion = -1;
    int m_bImGleis = 0;
    bool m_bNeuschotter = false;

    // Fills the customer list from id -> name (sorted by name, letter case ignored).
    void SetzeKunden(const std::map<std::string, std::string>& mapKunden);
    // Selects the first customer with that id; an empty or unknown id selects nothing.
    void WaehleKunde(const std::string& id);
    // Ballast takeover: exact name first (letter case ignored), else the first entry that
    // begins with the text, searching from the second entry round to the first; an empty
    // text selects nothing.
    void WaehleKundeNachName(const std::string& name);
    std::string KundenID() const;

    // Reads the items of field 1 (and the material) of the record.
    void Lade(const CVersuch& versuch);
    // Writes the items on OK, sets m_strStatus and the takeover parts, item 4 and the
    // signature; rebuilds the list row. Customer names come from the map.
    void Schreibe(CVersuch& versuch, const std::map<std::string, std::string>& mapKunden);
    // The ballast dialog: the in-track box changed against the record (after Schreibe).
    bool GleisGeaendert() const { return (m_strImGleisAlt == "1") != (m_bImGleis != 0); }

    // Takeover file: the parts written last (14 or 22), its bytes, and reading a second
    // line back into the members. False when the line is empty (nothing changes).
    std::vector<std::string> m_astrUebernahme;
    std::string UebernahmeInhalt() const;
    bool LeseUebernahme(const std::string& zeile);
    // Data folder + "/tmp/" + computer + "_lgd.tmp" or "_GGs.tmp".
    std::string UebernahmePfad(const std::string& datenpfad, const std::string& rechner) const;

    // Texts the dialogs show.
    std::string Titel() const;
    static std::string UebernahmeKnopfText(const std::string& pruefNr);

    // Remark for the print: item text to edit text, and the edit's lines to the item text.
    static std::string DruckBemerkungZuText(const std::string& item);
    static std::string DruckBemerkungAusText(const std::string& editText);

    // Printed texts of items 34, 36, 39 and 42.
    std::string EntnahmeortText() const;
    std::string NachreinigungText() const;
    std::string EntnahmegeraetText() const;
    std::string EntnahmeartText() const;

    // The entries of drop list 1179 (defect version), in index order.
    static std::vector<std::string> MaengelversionTexte();

private:
    std::string StatusOrdentlich() const;
    std::string StatusGleisschotter() const;
};
