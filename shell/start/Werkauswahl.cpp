/*
 * Lets the user choose one of several plants, each with its own data folder, and makes that folder
 * the one the program opens. CWerkauswahl holds the data and the rules: Initialisiere merges the
 * path files and configmap.dat into rows, which can then be sorted, moved or given a path;
 * Bestaetige records the choice, and SchreibeDatenpfad and SchreibeConfigmap put it on disk. The
 * list control draws the rows and reports clicks on the path button. The dialog passes user
 * actions to CWerkauswahl and refills the list from it, so the row numbers of both must agree.
 */
#include "shell/start/Werkauswahl.h"

#include "platform/Ansi.h"
#include "platform/AnsiSortierung.h"
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/UiServices.h"
#include "platform/Uhr.h"
#include "records/Dienste.h"
#include "records/Einstellungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>

namespace {
const char* const kEndung = "_datapfad.dat";
// These prefixes are followed by the plant key: plant "12" has its name under "WERKNAME_12".
// REIHENFOLGE stands alone and holds the keys of the plants separated by commas.
const char* const kWerkName = "WERKNAME_";
const char* const kWerkNr = "WERKNR_";
const char* const kBetreiberName = "BETREIBERNAME_";
const char* const kBetreiberNr = "BETREIBERNR_";
const char* const kLetzterStart = "LASTLAUNCH_";
const char* const kReihenfolge = "REIHENFOLGE";

// Looks up without operator[], which would add an empty entry. A missing key and an empty value
// give the same result.
std::string Wert(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

bool BeginntMit(const std::string& text, const std::string& anfang)
{
    return text.size() >= anfang.size() && text.compare(0, anfang.size(), anfang) == 0;
}

// The plant keys of an order text, in its order. An empty entry (",," or a comma at either end,
// as an editor or another program may leave) names no plant: it is skipped, the keys after it
// still count.
std::vector<std::string_view> ReihenfolgeSchluessel(std::string_view text)
{
    // The parts are views into text, so the string behind it must live, unchanged, as long as they
    // are used.
    std::vector<std::string_view> teile;
    StrZerlegeAlle(text, ',', teile);
    std::erase_if(teile, [](std::string_view teil) { return teil.empty(); });
    return teile;
}

} // namespace

// As the start reads datapfad.dat.
std::string CWerkauswahl::Ordner(const std::string& pfad) const
{
    return LoeseDatenpfadAuf(pfad, m_strProgrammOrdner);
}

// The folder itself decides, not its spelling: "data", "data/.", ".\data", "x/../data" and a
// path through a link lead to one folder. Paths that lead nowhere compare by their text.
bool CWerkauswahl::GleicherOrdner(const std::string& a, const std::string& b) const
{
    const std::string oa = Ordner(a), ob = Ordner(b);
    return oa == ob || IstDieselbeDatei(oa, ob);
}

// Shared by all instances, so the direction outlasts one selection. SpaltenKlick flips it before
// sorting, hence the first click sorts ascending.
bool CWerkauswahl::s_bAufsteigend = false;

CWerkauswahl::CWerkauswahl(const std::string& programmOrdner) : m_strProgrammOrdner(programmOrdner) {}

std::string CWerkauswahl::WerkeOrdner() const { return FindeDatei(m_strProgrammOrdner, "werkeauswahl"); }

std::string CWerkauswahl::PfadDatei(const std::string& schluessel) const
{
    return FindeDatei(WerkeOrdner(), schluessel + kEndung);
}

CWerkEintrag* CWerkauswahl::Zeile(int zeile) const
{
    // An index out of range gives nullptr. This covers m_nAuswahl == -1 (nothing selected), so a
    // caller can test the pointer instead of the index.
    return zeile >= 0 && zeile < int(m_aZeilen.size()) ? m_aZeilen[size_t(zeile)] : nullptr;
}

void CWerkauswahl::LeseConfigmap()
{
    // Only the first line of the file counts. An unreadable or empty file leaves m_mapConfig as it
    // is.
    std::vector<std::string> zeilen;
    if (LeseTextZeilen(FindeDatei(WerkeOrdner(), "configmap.dat"), zeilen) && !zeilen.empty())
        TextZuMap(zeilen.front(), m_mapConfig);
}

void CWerkauswahl::SchreibeConfigmap()
{
    // The pending changes are dropped only after a successful write: a call after a failure tries
    // them again, and a call after a success does nothing.
    if (m_mapAenderungen.empty())
        return;
    // Another computer may have added a plant (its name and number) or started one since the
    // list was read: this start's change goes into the file as it is now, all else stays.
    const std::string datei = FindeDatei(WerkeOrdner(), "configmap.dat");
    std::map<std::string, std::string> config;
    std::vector<std::string> zeilen;
    if (LeseTextZeilen(datei, zeilen)) {
        if (!zeilen.empty())
            TextZuMap(zeilen.front(), config);
    } else if (PfadExistiert(datei)) {
        return; // there but unreadable now: what it holds would be lost
    }
    for (const auto& [key, wert] : m_mapAenderungen) {
        if (key != kReihenfolge) {
            config[key] = wert;
            continue;
        }
        // the order shown, then the plants the file's order names that this start did not show
        std::string text = wert;
        const std::string jetzt = Wert(config, kReihenfolge);
        // Split from wert and not from text, because text grows in the loop and views into it
        // would dangle.
        const std::vector<std::string_view> gezeigt = ReihenfolgeSchluessel(wert);
        // With "3,1" shown and "1,2,3" in the file, 1 and 3 are found and 2 is appended, which
        // gives "3,1,2".
        for (std::string_view teil : ReihenfolgeSchluessel(jetzt))
            if (std::find(gezeigt.begin(), gezeigt.end(), teil) == gezeigt.end()) {
                if (!text.empty())
                    text += ',';
                text += teil;
            }
        config[key] = text;
    }
    // failures are not reported: order and last starts are conveniences
    if (SchreibeDateiAtomar(datei, VerbindeZeilen({MapZuText(config)})))
        m_mapAenderungen.clear();
}

void CWerkauswahl::LadeWerke()
{
    // m_aZeilen holds raw pointers to the entries m_aWerke owns, so both are emptied together. The
    // rows stay empty here; Initialisiere fills them.
    m_aWerke.clear();
    m_aZeilen.clear();
    // a program folder without a plant folder has no plants: nothing further to look up (every
    // start asks this before its first picture)
    const std::string werkeOrdner = WerkeOrdner();
    if (!PfadExistiert(werkeOrdner)) {
        m_bKeineWerke = true;
        return;
    }
    // the plants' names live in configmap.dat
    std::map<std::string, std::string> config;
    std::vector<std::string> zeilen;
    if (LeseTextZeilen(FindeDatei(werkeOrdner, "configmap.dat"), zeilen) && !zeilen.empty())
        TextZuMap(zeilen.front(), config);

    // A plant counts when it has a path file or a name in configmap.dat. The set merges both
    // sources, so "7_datapfad.dat" and "WERKNAME_7" make one plant "7", and it sorts the keys,
    // which gives the basic order of the rows.
    std::set<std::string> schluessel;
    for (const std::string& name : DateienImOrdner(werkeOrdner, std::string("*") + kEndung)) {
        // Cuts the 13 characters of the ending: "12_datapfad.dat" has 15, so "12" remains. A file
        // named like the bare ending gives an empty key and is passed over.
        const std::string key = name.substr(0, name.size() - std::string(kEndung).size());
        if (!key.empty())
            schluessel.insert(key);
    }
    for (const auto& [key, wert] : config)
        if (BeginntMit(key, kWerkName) && key.size() > std::string(kWerkName).size())
            schluessel.insert(key.substr(std::string(kWerkName).size()));

    for (const std::string& key : schluessel) {
        auto p = std::make_unique<CWerkEintrag>();
        p->m_strSchluessel = key;
        p->m_strWerkName = Wert(config, kWerkName + key);
        p->m_strWerkNr = Wert(config, kWerkNr + key);
        p->m_strBetreiberName = Wert(config, kBetreiberName + key);
        p->m_strBetreiberNr = Wert(config, kBetreiberNr + key);
        m_aWerke.push_back(std::move(p));
    }
    m_bKeineWerke = m_aWerke.empty();
    if (m_bKeineWerke)
        return;
    // Fills m_mapConfig, from which the last starts are taken below and the row order later in
    // WendeReihenfolgeAn.
    LeseConfigmap();
    for (auto& p : m_aWerke) {
        const auto it = m_mapConfig.find(kLetzterStart + p->m_strSchluessel);
        if (it != m_mapConfig.end())
            p->m_strLetzterAufruf = it->second;
    }
}

bool CWerkauswahl::Initialisiere()
{
    LadeWerke();
    if (m_bKeineWerke)
        return false;
    for (auto& p : m_aWerke) {
        std::string inhalt;
        // A path file that is missing or unreadable leaves the path empty. The plant is still
        // listed, but cannot be opened until SetzeDatenpfad gives it a folder.
        if (LeseDatei(PfadDatei(p->m_strSchluessel), inhalt))
            p->m_strDatenpfad = LiesPfadZeile(inhalt);
        m_aZeilen.push_back(p.get());
    }
    for (int i = 0; i < AnzahlZeilen(); ++i)
        AktualisiereZeile(i);
    WendeReihenfolgeAn();
    // Taken after the stored order was applied, so that Schliesse compares like with like. A
    // stored "1,9" with the plants 1 and 2 gives "1,2" here, and this difference from the file
    // does not count as a change by the user.
    m_strReihenfolgeGezeigt = ReihenfolgeText();
    // the plant started last (or the only one) is selected, so Enter opens it
    if (m_nAuswahl < 0) {
        for (int i = 0; i < AnzahlZeilen(); ++i) {
            const std::string& t = m_aZeilen[size_t(i)]->m_strLetzterAufruf;
            // The stamps have a fixed width and run from year to minute, so comparing them as text
            // compares the times. Of equal stamps the upper row wins.
            if (!t.empty() && (m_nAuswahl < 0 || t > Zeile(m_nAuswahl)->m_strLetzterAufruf))
                m_nAuswahl = i;
        }
        if (m_nAuswahl < 0 && AnzahlZeilen() == 1)
            m_nAuswahl = 0;
    }
    return true;
}

std::vector<std::string> OrdnerAndererWerke(const std::string& programmOrdner, const std::string& eigenerOrdner)
{
    // Gathers the data folder of each other plant and the archive and statistics folders named in
    // its zelvo.ini. The result is empty when there are no plants, and a folder used twice appears
    // twice.
    std::vector<std::string> ordner;
    CWerkauswahl werke(programmOrdner);
    if (!werke.Initialisiere())
        return ordner;
    // a stored path as the start reads it
    auto aufgeloest = [&werke](const std::string& pfad) { return werke.Ordner(pfad); };
    for (int i = 0; i < werke.AnzahlZeilen(); ++i) {
        const std::string daten = aufgeloest(werke.Zeile(i)->m_strDatenpfad);
        // The text comparison also recognises the own folder when it cannot be reached. A plant
        // sharing the own folder is left out whole, with the folders from its ini file.
        if (daten.empty() || daten == eigenerOrdner || IstDieselbeDatei(daten, eigenerOrdner))
            continue;
        ordner.push_back(daten);
        const CIniFile ini(FindeDatei(daten, "zelvo.ini"));
        for (const std::string& weiterer :
             {ini.GetString("Archivierung", "Ordner"), ini.GetString("Statistik", "Pfad")})
            if (!AnsiTrim(weiterer).empty())
                ordner.push_back(aufgeloest(weiterer));
    }
    return ordner;
}

void CWerkauswahl::AktualisiereZeile(int zeile)
{
    CWerkEintrag* p = Zeile(zeile);
    if (!p)
        return;
    // These are the raw values, not the texts SpaltenText builds for display. VergleicheWerke
    // sorts by them alone, so a changed name or path needs a call of this method before the next
    // sort.
    p->m_mapSortTexte["0"] = p->m_strSchluessel;
    p->m_mapSortTexte["1"] = p->m_strWerkName;
    p->m_mapSortTexte["2"] = p->m_strBetreiberName;
    p->m_mapSortTexte["3"] = p->m_strLetzterAufruf;
    p->m_mapSortTexte["4"] = p->m_strDatenpfad;
    // Remembered as the starting point of the folder dialog for plants without a path. When all
    // rows are refreshed in a loop, the lowest row with a path wins.
    if (!p->m_strDatenpfad.empty())
        m_strLetzterPfad = p->m_strDatenpfad;
}

std::string CWerkauswahl::SpaltenText(int zeile, int spalte) const
{
    const CWerkEintrag* p = Zeile(zeile);
    if (!p)
        return {};
    switch (spalte) {
    case 0: return p->m_strWerkName + " (" + p->m_strWerkNr + ")";
    case 1: return p->m_strBetreiberName + " (" + p->m_strBetreiberNr + ")";
    case 2: {
        const std::string& t = p->m_strLetzterAufruf;
        // Only a stamp of 12 characters is taken apart, from YYYYMMDDhhmm to YYYY-MM-DD hh:mm.
        // Anything else, an empty text included, is shown as it stands.
        if (t.size() != 12)
            return t;
        return t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + " " + t.substr(8, 2) + ":" + t.substr(10, 2);
    }
    // An empty path must stay empty and not be resolved: DrawItem shows its red hint only for an
    // empty text.
    case 3: return p->m_strDatenpfad.empty() ? std::string() : Ordner(p->m_strDatenpfad);
    default: return {};
    }
}

void CWerkauswahl::WendeReihenfolgeAn()
{
    const std::string reihenfolge = Wert(m_mapConfig, kReihenfolge);
    // Rows named in the order move from pool to ergebnis, and what is left follows in its present
    // order. Rows 1,2,3 with the order "3,9,1" become 3,1,2: the unknown 9 is skipped. A key named
    // twice finds nothing the second time, so no row is doubled.
    std::vector<CWerkEintrag*> pool = m_aZeilen, ergebnis;
    for (std::string_view teil : ReihenfolgeSchluessel(reihenfolge)) {
        const auto it = std::find_if(pool.begin(), pool.end(), [&](CWerkEintrag* p) { return p->m_strSchluessel == teil; });
        if (it != pool.end()) {
            ergebnis.push_back(*it);
            pool.erase(it);
        }
    }
    ergebnis.insert(ergebnis.end(), pool.begin(), pool.end());
    // The selection is an index, so the plant behind it is noted before the rows are replaced and
    // looked up again afterwards. With nothing selected the pointer is null, matches no row, and
    // m_nAuswahl stays.
    CWerkEintrag* pAuswahl = Zeile(m_nAuswahl);
    m_aZeilen = ergebnis;
    for (int i = 0; i < AnzahlZeilen(); ++i) {
        AktualisiereZeile(i);
        if (m_aZeilen[size_t(i)] == pAuswahl)
            m_nAuswahl = i;
    }
}

std::string CWerkauswahl::ReihenfolgeText() const
{
    std::string text;
    for (const CWerkEintrag* p : m_aZeilen)
        text += p->m_strSchluessel + ",";
    while (!text.empty() && text.back() == ',')
        text.pop_back();
    return text;
}

// Changes only the map in memory. SpaltenKlick uses this to keep the user's own order for
// EigeneSortierung; the way to the file leads through Schliesse.
void CWerkauswahl::SpeichereReihenfolge() { m_mapConfig[kReihenfolge] = ReihenfolgeText(); }

// Both callers pass the selected row as a and its neighbour as b, so the selection ends on b: rows
// 2 and 1 with bRauf give 1, rows 2 and 3 without it give 3.
void CWerkauswahl::TauscheZeilen(int a, int b, bool bRauf)
{
    if (!Zeile(a) || !Zeile(b))
        return;
    std::swap(m_aZeilen[size_t(a)], m_aZeilen[size_t(b)]);
    AktualisiereZeile(a);
    AktualisiereZeile(b);
    // selection and focus go with the moved plant
    m_nAuswahl = bRauf ? std::min(a, b) : std::max(a, b);
}

void CWerkauswahl::Rauf()
{
    // Does nothing for the top row and when nothing is selected (-1).
    if (m_nAuswahl > 0 && m_nAuswahl < AnzahlZeilen())
        TauscheZeilen(m_nAuswahl, m_nAuswahl - 1, true);
}

void CWerkauswahl::Runter()
{
    if (m_nAuswahl >= 0 && m_nAuswahl + 1 < AnzahlZeilen())
        TauscheZeilen(m_nAuswahl, m_nAuswahl + 1, false);
}

void CWerkauswahl::EigeneSortierung()
{
    // From here on the next column click saves the row order again before it sorts.
    m_bEigeneSortierung = 1;
    WendeReihenfolgeAn();
}

int CWerkauswahl::VergleicheWerke(const CWerkEintrag& a, const CWerkEintrag& b, int spalte, bool bAufsteigend)
{
    const std::string key = std::to_string(spalte);
    const std::string ta = Wert(a.m_mapSortTexte, key), tb = Wert(b.m_mapSortTexte, key);
    // Descending swaps the operands, so equal texts still give 0 and the stable sort leaves such
    // rows in the order they had.
    return bAufsteigend ? AnsiVergleicheDeutsch(ta, tb) : AnsiVergleicheDeutsch(tb, ta);
}

void CWerkauswahl::SpaltenKlick(int spalte)
{
    // Saved only on the first click after the own order was in force. A later click would
    // otherwise overwrite it with the order of the previous column sort.
    if (m_bEigeneSortierung) {
        SpeichereReihenfolge();
        m_bEigeneSortierung = 0;
    }
    // The direction flips with each click, whichever column it hits: after an ascending sort by
    // one column, a click on another sorts descending.
    s_bAufsteigend = !s_bAufsteigend;
    const bool bAuf = s_bAufsteigend;
    CWerkEintrag* pAuswahl = Zeile(m_nAuswahl);
    // the hidden column 0 carries the key; the visible columns sort by texts 1 to 4
    std::stable_sort(m_aZeilen.begin(), m_aZeilen.end(), [&](const CWerkEintrag* a, const CWerkEintrag* b) {
        return VergleicheWerke(*a, *b, spalte + 1, bAuf) < 0;
    });
    for (int i = 0; i < AnzahlZeilen(); ++i)
        if (m_aZeilen[size_t(i)] == pAuswahl)
            m_nAuswahl = i;
}

bool CWerkauswahl::OkMoeglich() const
{
    const CWerkEintrag* p = Zeile(m_nAuswahl);
    // Tests only that a path is named. Whether the folder can be reached is decided in Bestaetige.
    return p && !p->m_strDatenpfad.empty();
}

std::string CWerkauswahl::StartOrdner(int zeile) const
{
    const CWerkEintrag* p = Zeile(zeile);
    return Ordner(p && !p->m_strDatenpfad.empty() ? p->m_strDatenpfad : m_strLetzterPfad);
}

CWerkauswahl::EPfad CWerkauswahl::SetzeDatenpfad(int zeile, const std::string& ordner, QWidget* pOwner)
{
    CWerkEintrag* p = Zeile(zeile);
    // A folder that is already this plant's own, even in another spelling, ends here without a
    // write. It also means the loop below cannot take the plant itself for the other user of the
    // folder.
    if (!p || ordner.empty() || GleicherOrdner(ordner, p->m_strDatenpfad))
        return EPfad::Unveraendert;
    for (const CWerkEintrag* q : m_aZeilen) {
        if (!q->m_strDatenpfad.empty() && GleicherOrdner(q->m_strDatenpfad, ordner)) {
            std::string text = "Der Pfad ...\n" + ordner +
                               "\n... wird bereits von einem anderen Werk genutzt.\nBitte wählen Sie einen anderen Pfad aus!";
            ZMessageBox(text, MB_OK | MB_ICONSTOP, pOwner);
            return EPfad::Vergeben;
        }
    }
    m_strLetzterPfad = ordner;
    p->m_strDatenpfad = ordner;
    AktualisiereZeile(zeile);
    const std::string datei = PfadDatei(p->m_strSchluessel);
    // A failed write is reported, but the path stays set in memory and the result is still
    // Gesetzt, so the list shows it.
    if (!SchreibeDateiAtomar(datei, VerbindeZeilen({ordner}))) {
        // the choice would be lost without a word
        PfadMeldung(7570, "Die Datei\n%s\nkonnte nicht geschrieben werden.\nDer gewählte Datenpfad wird nicht gespeichert.",
                    datei, MB_OK | MB_ICONSTOP, pOwner);
    }
    return EPfad::Gesetzt;
}

bool CWerkauswahl::Bestaetige(QWidget* pOwner)
{
    // Checked again although the OK button is disabled in this case, because a double click on a
    // row gets here without the button.
    CWerkEintrag* p = Zeile(m_nAuswahl);
    if (!p || p->m_strDatenpfad.empty())
        return false;
    // The start opens the chosen folder at once: a folder that cannot be reached is told here,
    // and datapfad.dat keeps naming the last one, so the next start still gets this far.
    const std::string ordner = Ordner(p->m_strDatenpfad);
    if (!OrdnerExistiert(ordner)) {
        PfadMeldung(7578,
                    "Der Datenordner des Werks\n%s\nist nicht erreichbar.\n"
                    "Bitte wählen Sie einen anderen Datenpfad oder ein anderes Werk.",
                    ordner, MB_OK | MB_ICONSTOP, pOwner);
        return false;
    }
    const std::tm t = LokalZeit(Uhr().Jetzt());
    char stempel[32];
    // The zero padding keeps the stamp at 12 characters for a four-digit year: 7 March, 14:05 ends
    // in "03071405". Both the text comparison in Initialisiere and the display in SpaltenText
    // depend on this width.
    std::snprintf(stempel, sizeof stempel, "%d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    m_mapConfig[kLetzterStart + p->m_strSchluessel] = stempel;
    m_mapAenderungen[kLetzterStart + p->m_strSchluessel] = stempel; // written once the start opened it
    p->m_strLetzterAufruf = stempel;
    // A copy, because Schliesse destroys the entries while the chosen plant is still needed after
    // it.
    m_werkGewaehlt = *p;
    m_werkGewaehlt.m_strDatenpfad = ordner; // the folder this program folder reaches
    m_bGewaehlt = true;
    return true;
}

void CWerkauswahl::SchreibeDatenpfad(QWidget* pOwner)
{
    // Needs a successful Bestaetige before it; without a chosen plant datapfad.dat is not touched.
    if (!m_bGewaehlt)
        return;
    const std::string ziel = PfadVerbinden(m_strProgrammOrdner, "datapfad.dat");
    // Copies the plant's own path file instead of writing the resolved folder, so a relative path
    // keeps its spelling in datapfad.dat.
    if (!KopiereDatei(PfadDatei(m_werkGewaehlt.m_strSchluessel), ziel)) {
        PfadMeldung(7571, "Die Datei\n%s\nkonnte nicht geschrieben werden.\nDas gewählte Werk wird beim nächsten Start nicht geöffnet.",
                    ziel, MB_OK | MB_ICONSTOP, pOwner);
    }
}

void CWerkauswahl::Schliesse()
{
    // A second call would find no rows, build an empty order text and note it as a change.
    if (m_bGeschlossen)
        return;
    m_bGeschlossen = true;
    if (m_bKeineWerke)
        return; // nothing was shown; configmap.dat stays as it is
    SpeichereReihenfolge();
    // The order is noted only when it differs from the one first shown. An untouched list thus
    // leaves the order in the file alone, which another computer may have changed meanwhile.
    if (m_mapConfig[kReihenfolge] != m_strReihenfolgeGezeigt)
        m_mapAenderungen[kReihenfolge] = m_mapConfig[kReihenfolge];
    // a chosen plant's start may still be refused: its change waits until the start opened it
    if (!m_bGewaehlt)
        SchreibeConfigmap();
    // From here on pointers obtained from Zeile are invalid; only the copy in m_werkGewaehlt
    // remains usable.
    m_aZeilen.clear();
    m_aWerke.clear();
}

namespace {
// The numbers must match those used in the constructor and in EnableDlgItem. The button for the
// own sorting starts disabled and is enabled by a column click; OK is enabled by FuelleListe or
// AuswahlGeaendert once the selected plant has a path.
const SDlgControl kWerkControls[] = {
    {101, DlgKind::ListView, "", 7, 7, 546, 160},
    {1482, DlgKind::Button, "rauf", 7, 172, 40, 14},
    {1483, DlgKind::Button, "runter", 51, 172, 40, 14},
    {1484, DlgKind::Button, "eigene Sortierung", 95, 172, 70, 14, DLG_DISABLED},
    {IDOK, DlgKind::DefPushButton, "Gewähltes Werk öffnen", 386, 172, 100, 14, DLG_DISABLED},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 492, 172, 61, 14},
};
const SDlgTemplate kWerkVorlage = {538, "Werkauswahl", 560, 193, kWerkControls};

// Starting widths only; PasseSpaltenAn widens a column whose texts need more.
const int kSpaltenBreite[] = {200, 180, 120, 300};
const char* const kSpaltenKopf[] = {"Werk (Nr.)", "Betreiber (Nr.)", "letzter Aufruf", "Datenpfad"};
// Used for drawing the button and for testing the click, so that both cover the same area.
constexpr int kKnopfBreite = 20;
} // namespace

CWerkauswahlListCtrl::CWerkauswahlListCtrl(QWidget* pParent) : QTreeWidget(pParent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setColumnCount(4);
    QStringList koepfe;
    for (const char* k : kSpaltenKopf)
        koepfe << fromAnsi(k);
    setHeaderLabels(koepfe);
    for (int i = 0; i < 4; ++i)
        setColumnWidth(i, kSpaltenBreite[i]);
    // Without this the header sends no sectionClicked, on which the dialog's sorting depends. Qt's
    // own sorting is not used, since it would reorder the items but not the rows in CWerkauswahl.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
}

void CWerkauswahlListCtrl::drawRow(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class is not called, so the whole row, background and selection included, must be
    // painted by DrawItem.
    DrawItem(*p, index, option.rect);
}

void CWerkauswahlListCtrl::DrawItem(QPainter& p, const QModelIndex& index, const QRect& zeile) const
{
    const bool bAusgewaehlt = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    p.save();
    // The colour comes from the active group, so the selected row looks the same when the list has
    // lost the focus.
    p.fillRect(zeile, bAusgewaehlt ? palette().color(QPalette::Active, QPalette::Highlight) : QColor(Qt::white));
    const QColor schrift = bAusgewaehlt ? QColor(Qt::white) : QColor(Qt::black);
    const QFontMetrics fm(font());
    for (int spalte = 0; spalte < 4; ++spalte) {
        // Place and width are asked from the header for each column, so the drawing follows
        // scrolling and changed widths.
        QRect zelle(header()->sectionViewportPosition(spalte), zeile.top(), header()->sectionSize(spalte), zeile.height());
        const QString text = index.sibling(index.row(), spalte).data().toString();
        if (spalte == 3) {
            // The button is only painted and is no widget of its own; mouseReleaseEvent recognises
            // clicks on it by their position.
            const QRect knopf(zelle.left(), zelle.top(), kKnopfBreite, zelle.height());
            p.fillRect(knopf, QColor(191, 191, 191));
            p.setPen(QColor(31, 31, 31));
            p.drawLine(knopf.bottomLeft(), knopf.bottomRight());
            p.drawLine(knopf.topRight(), knopf.bottomRight());
            p.setPen(QColor(239, 239, 239));
            p.drawLine(knopf.topLeft(), knopf.topRight() - QPoint(1, 0));
            p.drawLine(knopf.topLeft(), knopf.bottomLeft() - QPoint(0, 1));
            p.setPen(Qt::black);
            p.drawText(knopf, Qt::AlignCenter, QStringLiteral("..."));
            // The text starts 25 pixels in: 20 for the button and 5 as a gap. PasseSpaltenAn adds
            // the same 25 and must change with it.
            zelle.setLeft(zelle.left() + 25);
            if (text.isEmpty()) {
                p.setPen(QColor(255, 0, 0));
                p.drawText(zelle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                           fm.elidedText(fromAnsi(" <-- bitte Datenpfad wählen"), Qt::ElideRight, zelle.width()));
                continue;
            }
            // The path is written in black even in a selected row, unlike the other columns.
            p.setPen(Qt::black);
        } else {
            p.setPen(schrift);
        }
        p.drawText(zelle.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   fm.elidedText(text, Qt::ElideRight, zelle.width() - 4));
    }
    p.restore();
}

void CWerkauswahlListCtrl::PasseSpaltenAn()
{
    const QFontMetricsF fm(font()); // to the fraction of a pixel: the cut compares that width
    for (int spalte = 0; spalte < 4; ++spalte) {
        int nBreite = 0; // as the row drawing needs it for the whole text, and a little room after it
        // A text 100.3 pixels wide is rounded up to 101; with 4 for the margins and 8 spare the
        // column needs 113, and the path column 138.
        for (int i = 0; i < topLevelItemCount(); ++i)
            nBreite = std::max(nBreite, int(std::ceil(fm.horizontalAdvance(topLevelItem(i)->text(spalte)))) + 4 + 8 +
                                            (spalte == 3 ? 25 : 0));
        // Columns only grow, so a width the user has enlarged survives the refill.
        if (columnWidth(spalte) < nBreite)
            setColumnWidth(spalte, nBreite);
    }
}

void CWerkauswahlListCtrl::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first, so the selection test below sees the state after its handling.
    QTreeWidget::mouseReleaseEvent(e);
    const QModelIndex index = indexAt(e->position().toPoint());
    if (!index.isValid() || !selectionModel()->isRowSelected(index.row(), index.parent()))
        return;
    const int links = header()->sectionViewportPosition(3);
    const int x = e->position().toPoint().x();
    // The right edge is excluded: with the column at 500, the positions 500 to 519 hit the button.
    if (x >= links && x < links + kKnopfBreite)
        emit PfadKnopf(index.row());
}

CWerkauswahlDlg::CWerkauswahlDlg(CWerkauswahl& auswahl, QWidget* pParent)
    : CqxDialog(kWerkVorlage, pParent), m_auswahl(auswahl)
{
    BindeControl(101, &m_listWerke);
    OnBnClicked(1482, [this]() {
        m_auswahl.Rauf();
        FuelleListe();
    });
    OnBnClicked(1483, [this]() {
        m_auswahl.Runter();
        FuelleListe();
    });
    OnBnClicked(1484, [this]() {
        m_auswahl.EigeneSortierung();
        // Moving rows belongs to the own order, so up and down are enabled together with the
        // return to it and disabled by a column click.
        EnableDlgItem(1484, FALSE);
        EnableDlgItem(1483, TRUE);
        EnableDlgItem(1482, TRUE);
        FuelleListe();
    });
    QObject::connect(m_listWerke.header(), &QHeaderView::sectionClicked, &m_listWerke, [this](int spalte) {
        // Must be asked before SpaltenKlick, which clears the flag.
        if (m_auswahl.m_bEigeneSortierung) {
            EnableDlgItem(1484, TRUE);
            EnableDlgItem(1483, FALSE);
            EnableDlgItem(1482, FALSE);
        }
        m_auswahl.SpaltenKlick(spalte);
        FuelleListe();
    });
    QObject::connect(&m_listWerke, &QTreeWidget::itemSelectionChanged, &m_listWerke, [this]() { AuswahlGeaendert(); });
    QObject::connect(&m_listWerke, &QTreeWidget::itemDoubleClicked, &m_listWerke, [this](QTreeWidgetItem*, int) { OnOK(); });
    QObject::connect(&m_listWerke, &CWerkauswahlListCtrl::PfadKnopf, &m_listWerke, [this](int nZeile) { WaehleOrdner(nZeile); });
}

BOOL CWerkauswahlDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    if (!m_auswahl.Initialisiere()) {
        EndDialog(IDCANCEL); // no plant: start-up goes on with the folder read before
        return TRUE;
    }
    for (int i = 0; i < 4; ++i)
        m_listWerke.headerItem()->setText(i, fromAnsi(kSpaltenKopf[i]));
    FuelleListe();
    return TRUE;
}

void CWerkauswahlDlg::FuelleListe()
{
    // Clearing the list would otherwise report an empty selection, and AuswahlGeaendert would set
    // m_nAuswahl to -1 before the row is selected again below.
    QSignalBlocker sperre(&m_listWerke);
    m_listWerke.clear();
    for (int i = 0; i < m_auswahl.AnzahlZeilen(); ++i) {
        auto* pItem = new QTreeWidgetItem(&m_listWerke);
        for (int spalte = 0; spalte < 4; ++spalte)
            pItem->setText(spalte, fromAnsi(m_auswahl.SpaltenText(i, spalte)));
        pItem->setData(0, Qt::UserRole, fromAnsi(m_auswahl.Zeile(i)->m_strSchluessel));
    }
    m_listWerke.PasseSpaltenAn();
    // With nothing selected the index is -1, for which Qt returns no item, and the list stays
    // without a selection.
    if (QTreeWidgetItem* pItem = m_listWerke.topLevelItem(m_auswahl.m_nAuswahl)) {
        pItem->setSelected(true);
        m_listWerke.setCurrentItem(pItem);
    }
    // Set here as well, because the blocked signals keep AuswahlGeaendert from doing it.
    EnableDlgItem(IDOK, m_auswahl.OkMoeglich() ? TRUE : FALSE);
    m_listWerke.viewport()->update();
}

void CWerkauswahlDlg::AuswahlGeaendert()
{
    const QList<QTreeWidgetItem*> auswahl = m_listWerke.selectedItems();
    // The item's position serves directly as the row index, since FuelleListe adds the items in
    // the order of the rows.
    m_auswahl.m_nAuswahl = auswahl.isEmpty() ? -1 : m_listWerke.indexOfTopLevelItem(auswahl.front());
    EnableDlgItem(IDOK, m_auswahl.OkMoeglich() ? TRUE : FALSE);
}

void CWerkauswahlDlg::WaehleOrdner(int nZeile)
{
    std::string ordner;
    // A cancelled dialog and an empty folder both leave the plant as it was.
    if (!Ui().WaehleOrdner(this, "Bitte Datenverzeichnis auswählen:", m_auswahl.StartOrdner(nZeile), ordner) || ordner.empty())
        return;
    // For Vergeben and Unveraendert no row has changed, so the list is not rebuilt.
    if (m_auswahl.SetzeDatenpfad(nZeile, ordner, this) == CWerkauswahl::EPfad::Gesetzt)
        FuelleListe();
}

void CWerkauswahlDlg::OnOK()
{
    // When Bestaetige refuses, the dialog stays open and another plant or path can be chosen.
    if (m_auswahl.Bestaetige(this))
        EndDialog(IDOK);
}
