/*
 * Moves the basic data of a test between field 1 of its record, the members the two dialogs edit,
 * and a takeover text that carries them to another test. SetzeKunden has to run before Lade,
 * because Lade looks the customer up in the sorted list. Schreibe shortens and converts the
 * members, stores them, works out the status and leaves the takeover parts in m_astrUebernahme.
 * UebernahmeInhalt turns those parts into text and LeseUebernahme reads them back by position.
 * m_bGS decides in each of these steps whether the ordinary or the ballast set of items is meant.
 */
#include "testentry/grunddaten/GrunddatenModell.h"

#include "platform/Ansi.h"
#include "platform/AnsiSortierung.h"
#include "platform/Datei.h"
#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"

#include <algorithm>

namespace
{

// Digits at [von, von + n) as a number; false when a character there is no digit. Missing
// characters (a short text) count as 0, as the original's parse of an empty part did.
bool Ziffern(const std::string& s, size_t von, size_t n, int& wert)
{
    wert = 0;
    // The bound on s.size() lets a text end inside a group: for "20240101123" the minutes are read
    // from the single character "3" and give 3.
    for (size_t i = von; i < von + n && i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        wert = wert * 10 + (s[i] - '0');
    }
    return true;
}

std::string Zwei(int n)
{
    std::string s = ZahlText(n);
    return s.size() < 2 ? "0" + s : s;
}

// Pads with leading zeros because SetzeDatumZeit reads the parts by position: the year 987 has to
// become "0987", or month and day would shift by one.
std::string Vier(int n)
{
    std::string s = ZahlText(n);
    while (s.size() < 4)
        s.insert(s.begin(), '0');
    return s;
}

// Counts characters of the string as stored, so a text of exactly n stays whole.
std::string Abgeschnitten(const std::string& s, size_t n)
{
    return s.size() > n ? s.substr(0, n) : s;
}

// "#CRLF#" in the record, CR LF in the edit.
std::string ZuZeilen(std::string s)
{
    StrReplace(s, "#CRLF#", "\r\n");
    return s;
}

std::string AusZeilen(const std::string& s)
{
    // Trimming comes before the replacement: afterwards a line break at either end would be the
    // text "#CRLF#" and no longer white space.
    std::string t = AnsiTrim(s);
    StrReplace(t, "\r\n", "#CRLF#");
    return t;
}

// A taken-over remark: line breaks back, white space at the end removed.
std::string UebernommeneBemerkung(const std::string& teil)
{
    // The markers are turned into line breaks first, so that those at the end count as white space
    // and go too.
    return AnsiTrimRechts(ZuZeilen(teil));
}

// A radio item of the record: empty, no number, or no button of the group: none chosen.
int RadioWahl(const std::string& item, int nKnoepfe)
{
    const std::string t = AnsiTrim(item);
    if (t.empty())
        return -1;
    // One leading sign is skipped for the digit check, so a stored "-1" is read as a number and
    // then fails the range test below.
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i >= t.size())
        return -1;
    for (; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return -1;
    // With four buttons "3" gives 3, while "4", "-1" and "2a" all give -1.
    const int n = ZahlAtoi(t);
    return n >= 0 && n < nKnoepfe ? n : -1;
}

std::string Bool01(int b)
{
    return b ? "1" : "0";
}

} // namespace

void SetzeDatumZeit(const std::string& text, SDatumZeit& datum, SDatumZeit& zeit)
{
    // The clock is read once, so the fallback date and time belong to the same moment.
    const SDatumZeit jetzt = DatumZeitJetzt();
    auto heute = [&] {
        datum = jetzt;
        zeit = jetzt;
        // The time keeps the current clock value but counts as unset, so GetDatumZeitText leaves
        // it out.
        zeit.bGesetzt = false;
    };
    if (text.size() < 8)
        return heute();
    // The digits go into local values first. The caller's date and time change only at the end,
    // both together, and never hold half of a text that turned out invalid.
    SDatumZeit d, z;
    if (!Ziffern(text, 0, 4, d.nJahr) || !Ziffern(text, 4, 2, d.nMonat) || !Ziffern(text, 6, 2, d.nTag) ||
        !IstGueltigesDatum(d.nJahr, d.nMonat, d.nTag))
        return heute();
    // One character beyond the date already counts as a time: "2024031514" gives 14:00:00, since
    // the missing minutes and seconds read as 0.
    z.bGesetzt = text.size() > 8;
    // A bad time discards the valid date in front of it as well: "20240315250000" gives today, not
    // 15.03.2024.
    if (z.bGesetzt && (!Ziffern(text, 8, 2, z.nStunde) || !Ziffern(text, 10, 2, z.nMinute) ||
                       !Ziffern(text, 12, 2, z.nSekunde) || !IstGueltigeZeit(z.nStunde, z.nMinute, z.nSekunde)))
        return heute();
    datum = d;
    zeit = z; // a bare time lies on 30.12.1899, as the pickers kept it
}

std::string GetDatumZeitText(const SDatumZeit& datum, const SDatumZeit& zeit)
{
    // The parts have fixed widths so that SetzeDatumZeit can read them back: 5 March 2024 with
    // 14:07:00 becomes "20240305140700", without a time "20240305".
    std::string s = Vier(datum.nJahr) + Zwei(datum.nMonat) + Zwei(datum.nTag);
    if (zeit.bGesetzt)
        s += Zwei(zeit.nStunde) + Zwei(zeit.nMinute) + Zwei(zeit.nSekunde);
    return s;
}

int GetTeilZahl(const std::string& text, const std::string& sep, int n, int nVorgabe)
{
    const std::string teil = StrGetTeil(text, sep, n);
    return teil.empty() ? nVorgabe : ZahlAtoi(teil);
}

// ---------------------------------------------------------------------------------------

void CGrunddatenModell::SetzeKunden(const std::map<std::string, std::string>& mapKunden)
{
    // German order of the names (equal names by their ids, the map's order); a customer file
    // may hold thousands, so the names are prepared for the sort once
    std::vector<const std::pair<const std::string, std::string>*> a;
    // Both vectors only refer to the strings in mapKunden and share one index: a[i] is the entry
    // whose name is namen[i]. The map must stay unchanged until the copies are made below.
    std::vector<std::string_view> namen;
    a.reserve(mapKunden.size());
    namen.reserve(mapKunden.size());
    for (const auto& eintrag : mapKunden) {
        a.push_back(&eintrag);
        namen.push_back(eintrag.second);
    }
    m_aKunden.clear();
    m_aKunden.reserve(a.size());
    // The sort returns positions in the unsorted vectors, and the list is filled in that order.
    for (size_t i : DeutscheReihenfolge(namen))
        m_aKunden.push_back({a[i]->second, a[i]->first});
    // The old selection was an index into the old list and means nothing in the new one. Whoever
    // refills the list has to select the customer again.
    m_nKunde = -1;
}

void CGrunddatenModell::WaehleKunde(const std::string& id)
{
    // An empty or unknown id leaves m_nKunde as it was. Lade therefore sets it to -1 first, while
    // a takeover keeps the customer chosen so far.
    if (id.empty())
        return;
    for (size_t i = 0; i < m_aKunden.size(); ++i)
        if (m_aKunden[i].id == id) {
            m_nKunde = int(i);
            return;
        }
}

void CGrunddatenModell::WaehleKundeNachName(const std::string& name)
{
    if (name.empty() || m_aKunden.empty())
        return;
    // The whole list is searched for an equal name before any beginning is compared, so a longer
    // name further up cannot win over the exact one.
    for (size_t i = 0; i < m_aKunden.size(); ++i)
        if (AnsiGleichNoCase(m_aKunden[i].name, name)) {
            m_nKunde = int(i);
            return;
        }
    const size_t n = m_aKunden.size();
    // Running k from 1 to n and taking it modulo n starts at the second entry and ends at the
    // first: three customers are tried as 1, 2, 0, and a single one as 0.
    for (size_t k = 1; k <= n; ++k) {
        const SKunde& kunde = m_aKunden[k % n];
        // The length test keeps a name shorter than the searched text from matching.
        if (kunde.name.size() >= name.size() &&
            AnsiGleichNoCase(std::string_view(kunde.name).substr(0, name.size()), name)) {
            m_nKunde = int(k % n);
            return;
        }
    }
}

std::string CGrunddatenModell::KundenID() const
{
    return m_nKunde >= 0 && m_nKunde < int(m_aKunden.size()) ? m_aKunden[size_t(m_nKunde)].id : std::string();
}

// Expects the customer list to be filled. For the ordinary dialog the ballast members keep their
// initial values, because the method returns before reading them.
void CGrunddatenModell::Lade(const CVersuch& v)
{
    m_strPruefNr = v.GetFeldTeil(1, 0);
    m_strArt = v.GetFeldTeil(1, 1);
    m_bStatistik = v.GetFeldTeil(1, 4) == "1";
    SetzeDatumZeit(v.GetFeldTeil(1, 9), m_datPruef, m_zeitPruef);
    m_strGeprueftDurch = v.GetFeldTeil(1, 10);
    SetzeDatumZeit(v.GetEntnahmedatum(), m_datEntnahme, m_zeitEntnahme);
    m_strEntnahmeDurch = v.GetFeldTeil(1, 13);
    m_strUnterschrift = v.GetUnterschriftDatei();
    m_strInterneBemerkung = ZuZeilen(v.GetFeldTeil(1, 21));
    m_strDruckBemerkung = DruckBemerkungZuText(v.GetFeldTeil(1, 14));
    // Cleared first because WaehleKunde changes nothing when the id is empty or not in the list.
    m_nKunde = -1;
    WaehleKunde(v.GetFeldTeil(1, 19));
    if (!m_bGS) {
        m_strInfo1 = v.GetFeldTeil(1, 7);
        m_strInfo2 = v.GetFeldTeil(1, 8);
        m_strInfo1Name = v.GetBaustelle();
        m_strInfo2Name = v.GetSchicht();
        m_strEntnahmestelle = v.GetFeldTeil(1, 12);
        return;
    }
    // The material decides the wording of the first sampling place: EntnahmeortText gives "im
    // Werk" for ids containing "-GS-" and "an der RC-Anlage" for others.
    m_bNeuschotter = v.GetMaterialID().find("-GS-") != std::string::npos;
    // Kept as read, since Schreibe stores the new box state in item 1 and GleisGeaendert still
    // needs the old one to compare with.
    m_strImGleisAlt = m_strArt;
    m_bImGleis = m_strArt == "1";
    m_strProtokollNr = v.GetFeldTeil(1, 30);
    m_strJahr = v.GetFeldTeil(1, 31);
    m_strEntnahmeortSonst = v.GetFeldTeil(1, 33);
    m_strEntnahmeartSonst = v.GetFeldTeil(1, 38);
    m_strEntnahmegeraetSonst = v.GetFeldTeil(1, 41);
    m_strWitterung = v.GetFeldTeil(1, 43);
    m_strSprenghaufwerkNr = v.GetFeldTeil(1, 44);
    // The button counts have to match the cases of the text methods: four places, two for the
    // second cleaning, two devices, five kinds of sampling.
    m_nEntnahmeort = RadioWahl(v.GetFeldTeil(1, 32), 4);
    m_nNachreinigung = RadioWahl(v.GetFeldTeil(1, 35), 2);
    m_nEntnahmegeraet = RadioWahl(v.GetFeldTeil(1, 37), 2);
    m_nEntnahmeart = RadioWahl(v.GetFeldTeil(1, 40), 5);
    // an empty item (every new ballast test) is the default "nur bei Mängeln"; a stored "-1"
    // (nothing chosen) stays -1
    const std::string maengel = AnsiTrim(v.GetFeldTeil(1, 45));
    m_nMaengelversion = maengel.empty() ? 0 : RadioWahl(maengel, int(MaengelversionTexte().size()));
}

// Values needed by both dialogs are prepared first, then each branch stores its own items, and the
// statistics flag and signature follow for both. The status and the takeover parts are built from
// the members, so they are set after the shortening.
void CGrunddatenModell::Schreibe(CVersuch& v, const std::map<std::string, std::string>& mapKunden)
{
    const std::string pruefDatum = GetDatumZeitText(m_datPruef, m_zeitPruef);
    const std::string entnahmeDatum = GetDatumZeitText(m_datEntnahme, m_zeitEntnahme);
    // The member itself is shortened, not just the stored copy, so that the record, the status
    // check and the takeover parts agree.
    m_strGeprueftDurch = Abgeschnitten(m_strGeprueftDurch, 35);
    m_strEntnahmeDurch = Abgeschnitten(m_strEntnahmeDurch, 80);
    const std::string kundeID = KundenID();
    // Without a selection items 19 and 20 keep what the record held, so a customer that is not in
    // the list is not wiped by an OK.
    auto schreibeKunde = [&] {
        if (m_nKunde < 0 || m_nKunde >= int(m_aKunden.size()))
            return;
        const auto it = mapKunden.find(kundeID);
        v.SetFeldTeil(1, 19, kundeID);
        // The name is stored beside the id; an id that the map does not know gets an empty name.
        v.SetFeldTeil(1, 20, it != mapKunden.end() ? it->second : std::string());
    };
    const std::string druckBemerkung = DruckBemerkungAusText(m_strDruckBemerkung);
    const std::string interneBemerkung = AusZeilen(m_strInterneBemerkung);

    if (!m_bGS) {
        m_strEntnahmestelle = Abgeschnitten(m_strEntnahmestelle, 80);
        v.SetFeldTeil(1, 7, m_strInfo1);
        v.SetFeldTeil(1, 8, m_strInfo2);
        v.SetFeldTeil(1, 9, pruefDatum);
        v.SetFeldTeil(1, 10, m_strGeprueftDurch);
        v.SetFeldTeil(1, 11, entnahmeDatum);
        v.SetFeldTeil(1, 12, m_strEntnahmestelle);
        v.SetFeldTeil(1, 13, m_strEntnahmeDurch);
        schreibeKunde();
        v.SetInterneBemerkung(interneBemerkung);
        v.SetFeldTeil(1, 14, druckBemerkung);
        v.SetBaustelle(m_strInfo1Name);
        v.SetSchicht(m_strInfo2Name);
        v.AktualisiereListenzeile();
        m_strStatus = StatusOrdentlich();
        // The order is the format of the takeover line: LeseUebernahme reads these 14 parts by the
        // indexes 0 to 13. A part added or moved here has to be added or moved there too.
        m_astrUebernahme = {m_strInfo1,           m_strInfo2,          pruefDatum,         m_strGeprueftDurch,
                            entnahmeDatum,        m_strEntnahmestelle, m_strEntnahmeDurch, kundeID,
                            Bool01(m_bStatistik), interneBemerkung,    druckBemerkung,     m_strInfo1Name,
                            m_strInfo2Name,       m_strUnterschrift};
    } else {
        v.SetFeldTeil(1, 9, pruefDatum);
        v.SetFeldTeil(1, 10, m_strGeprueftDurch);
        v.SetFeldTeil(1, 11, entnahmeDatum);
        v.SetFeldTeil(1, 13, m_strEntnahmeDurch);
        v.SetInterneBemerkung(interneBemerkung);
        v.SetFeldTeil(1, 1, Bool01(m_bImGleis));
        v.SetFeldTeil(1, 30, m_strProtokollNr);
        v.SetFeldTeil(1, 31, m_strJahr);
        v.SetFeldTeilZahl(1, 32, m_nEntnahmeort);
        v.SetFeldTeilZahl(1, 35, m_nNachreinigung);
        v.SetFeldTeilZahl(1, 37, m_nEntnahmegeraet);
        v.SetFeldTeilZahl(1, 40, m_nEntnahmeart);
        v.SetFeldTeil(1, 33, m_strEntnahmeortSonst);
        v.SetFeldTeil(1, 38, m_strEntnahmeartSonst);
        v.SetFeldTeil(1, 41, m_strEntnahmegeraetSonst);
        v.SetFeldTeil(1, 43, m_strWitterung);
        v.SetFeldTeil(1, 44, m_strSprenghaufwerkNr);
        v.SetFeldTeilZahl(1, 45, m_nMaengelversion);
        // Items 34, 36, 39 and 42 repeat the choices above as words. They are worked out from the
        // members at this moment, so a choice of -1 stores an empty text.
        v.SetFeldTeil(1, 34, EntnahmeortText());
        v.SetFeldTeil(1, 36, NachreinigungText());
        v.SetFeldTeil(1, 39, EntnahmegeraetText());
        v.SetFeldTeil(1, 42, EntnahmeartText());
        v.SetFeldTeil(1, 14, druckBemerkung);
        schreibeKunde();
        v.AktualisiereListenzeile();
        m_strStatus = StatusGleisschotter();
        // The ballast takeover carries the customer's name instead of the id, which is why reading
        // it goes through WaehleKundeNachName.
        const std::string kundeName =
            m_nKunde >= 0 && m_nKunde < int(m_aKunden.size()) ? m_aKunden[size_t(m_nKunde)].name : std::string();
        // 22 parts, read back by the indexes 0 to 21. The free text for the device comes before
        // the one for the kind of sampling, unlike the item numbers 38 and 41.
        m_astrUebernahme = {m_strProtokollNr,
                            m_strJahr,
                            Bool01(m_bStatistik),
                            pruefDatum,
                            ZahlText(m_nMaengelversion),
                            m_strGeprueftDurch,
                            entnahmeDatum,
                            m_strEntnahmeDurch,
                            ZahlText(m_nEntnahmeort),
                            ZahlText(m_nNachreinigung),
                            ZahlText(m_nEntnahmegeraet),
                            ZahlText(m_nEntnahmeart),
                            m_strEntnahmeortSonst,
                            m_strEntnahmegeraetSonst,
                            m_strEntnahmeartSonst,
                            Bool01(m_bImGleis),
                            m_strWitterung,
                            m_strSprenghaufwerkNr,
                            kundeName,
                            interneBemerkung,
                            druckBemerkung,
                            m_strUnterschrift};
    }
    v.SetFeldTeil(1, 4, Bool01(m_bStatistik));
    v.SetUnterschriftDatei(m_strUnterschrift);
}

// Gives "1" when the required entries are filled and "0" otherwise. It tests the members for being
// empty only, so a blank character counts as an entry.
std::string CGrunddatenModell::StatusOrdentlich() const
{
    if (m_strGeprueftDurch.empty() || m_strEntnahmestelle.empty() || m_strEntnahmeDurch.empty())
        return "0";
    // Tests whose item 1 is "1" also need both info entries.
    if (m_strArt == "1" && (m_strInfo1.empty() || m_strInfo2.empty()))
        return "0";
    return "1";
}

std::string CGrunddatenModell::StatusGleisschotter() const
{
    if (m_strGeprueftDurch.empty() || m_strEntnahmeDurch.empty())
        return "0";
    // Compares with 0 because 0 is the first button and a valid choice; -1 alone stands for none.
    // The defect version does not count towards the status.
    if (m_nEntnahmeort < 0 || m_nNachreinigung < 0 || m_nEntnahmegeraet < 0 || m_nEntnahmeart < 0)
        return "0";
    return "1";
}

std::string CGrunddatenModell::UebernahmeInhalt() const
{
    std::string teile;
    // The separator also follows the last part: "A" and "B" give A, separator, B, separator. The
    // parts must not contain a line break, as they share one line; the remarks meet this by
    // carrying "#CRLF#" instead.
    for (const std::string& t : m_astrUebernahme)
        teile += t + kUebernahmeTrenner;
    return m_strPruefNr + "\r\n" + teile + "\r\n";
}

// Takes the second line of the text built by UebernahmeInhalt, without the test number in the
// first. The line must come from the same kind of dialog, since the indexes mean different items
// in each.
bool CGrunddatenModell::LeseUebernahme(const std::string& zeile)
{
    if (zeile.empty())
        return false;
    const std::string sep(1, kUebernahmeTrenner);
    auto teil = [&](int n) { return StrGetTeil(zeile, sep, n); };
    if (!m_bGS) {
        m_strInfo1 = teil(0);
        m_strInfo2 = teil(1);
        SetzeDatumZeit(teil(2), m_datPruef, m_zeitPruef);
        m_strGeprueftDurch = teil(3);
        SetzeDatumZeit(teil(4), m_datEntnahme, m_zeitEntnahme);
        m_strEntnahmestelle = teil(5);
        m_strEntnahmeDurch = teil(6);
        WaehleKunde(teil(7));
        // A takeover can switch the statistics flag on but not off; with any other part the flag
        // stays as it was.
        if (teil(8) == "1")
            m_bStatistik = 1;
        m_strInterneBemerkung = UebernommeneBemerkung(teil(9));
        m_strDruckBemerkung = UebernommeneBemerkung(teil(10));
        m_strInfo1Name = teil(11);
        m_strInfo2Name = teil(12);
        m_strUnterschrift = teil(13);
        return true;
    }
    m_strProtokollNr = teil(0);
    m_strJahr = teil(1);
    if (teil(2) == "1")
        m_bStatistik = 1;
    SetzeDatumZeit(teil(3), m_datPruef, m_zeitPruef);
    // Numbers come back as written, so -1 for no choice stays -1, and an empty part gives 0, the
    // first entry.
    m_nMaengelversion = GetTeilZahl(zeile, sep, 4, 0);
    m_strGeprueftDurch = teil(5);
    SetzeDatumZeit(teil(6), m_datEntnahme, m_zeitEntnahme);
    m_strEntnahmeDurch = teil(7);
    m_nEntnahmeort = GetTeilZahl(zeile, sep, 8, 0);
    m_nNachreinigung = GetTeilZahl(zeile, sep, 9, 0);
    m_nEntnahmegeraet = GetTeilZahl(zeile, sep, 10, 0);
    m_nEntnahmeart = GetTeilZahl(zeile, sep, 11, 0);
    m_strEntnahmeortSonst = teil(12);
    m_strEntnahmegeraetSonst = teil(13);
    m_strEntnahmeartSonst = teil(14);
    // Unlike the statistics flag, the in-track box follows the part both ways and is cleared when
    // it is not "1".
    m_bImGleis = teil(15) == "1";
    m_strWitterung = teil(16);
    m_strSprenghaufwerkNr = teil(17);
    WaehleKundeNachName(teil(18));
    m_strInterneBemerkung = UebernommeneBemerkung(teil(19));
    m_strDruckBemerkung = UebernommeneBemerkung(teil(20));
    m_strUnterschrift = teil(21);
    return true;
}

// The two endings keep the 14-part and the 22-part lines in separate files, and the computer name
// separates the workstations that share the data folder.
std::string CGrunddatenModell::UebernahmePfad(const std::string& datenpfad, const std::string& rechner) const
{
    return PfadVerbinden(PfadVerbinden(datenpfad, "tmp"), rechner + (m_bGS ? "_GGs.tmp" : "_lgd.tmp"));
}

std::string CGrunddatenModell::Titel() const
{
    return m_bGS ? TranslateMsg(5228, "Grunddaten    Prüf-Nr.: ") + m_strPruefNr
                 : TranslateMsg(5210, "Grunddaten    Prüf-Nr.: ") + m_strPruefNr;
}

std::string CGrunddatenModell::UebernahmeKnopfText(const std::string& pruefNr)
{
    return TranslateMsg(5211, "Daten übernehmen aus Prüf-Nr. ") + pruefNr + " ...";
}

std::string CGrunddatenModell::DruckBemerkungZuText(const std::string& item)
{
    std::string s = item;
    // Takes off at most three markers, so blank lines beyond that survive: "A" with five markers
    // keeps two. The size test comes first, as size() - 6 would wrap around on a shorter text.
    for (int i = 0; i < 3 && s.size() >= 6 && s.compare(s.size() - 6, 6, "#CRLF#") == 0; ++i)
        s.resize(s.size() - 6);
    return ZuZeilen(s);
}

// Brings the remark to a fixed shape of six lines joined by five markers. Entering "A" and "B" on
// two lines gives "A#CRLF#B#CRLF##CRLF##CRLF##CRLF#".
std::string CGrunddatenModell::DruckBemerkungAusText(const std::string& editText)
{
    // the edit does not wrap, so its lines are the text's lines
    std::vector<std::string> zeilen;
    size_t start = 0;
    // A seventh line and those after it are dropped. An empty text still yields one empty line,
    // because the loop pushes before it tests for the end.
    while (zeilen.size() < 6) {
        const size_t p = editText.find('\n', start);
        std::string z = editText.substr(start, p == std::string::npos ? std::string::npos : p - start);
        // The search is for LF alone, so the CR of a CR LF pair is still at the end of the line.
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
        zeilen.push_back(Abgeschnitten(z, 250));
        if (p == std::string::npos)
            break;
        start = p + 1;
    }
    zeilen.resize(6);
    std::string s;
    for (size_t i = 0; i < 6; ++i) {
        s += zeilen[i];
        if (i < 5)
            s += "#CRLF#";
    }
    // Bars are removed after the lines were cut to 250, so a line with bars may end up shorter
    // than that. The markers contain none and stay whole.
    s.erase(std::remove(s.begin(), s.end(), '|'), s.end());
    return s;
}

// The last button stands for the free text and returns it as typed, as it also does for the device
// and the kind of sampling. No choice gives an empty text.
std::string CGrunddatenModell::EntnahmeortText() const
{
    switch (m_nEntnahmeort) {
    case 0:
        return m_bNeuschotter ? TranslateMsg(5215, "im Werk") : TranslateMsg(5216, "an der RC-Anlage");
    case 1:
        return TranslateMsg(5217, "an der Bahnverladung");
    case 2:
        return TranslateMsg(5218, "an der Lkw-Verladung");
    case 3:
        return m_strEntnahmeortSonst;
    default:
        return {};
    }
}

std::string CGrunddatenModell::NachreinigungText() const
{
    switch (m_nNachreinigung) {
    case 0:
        return TranslateMsg(5219, "mit Nachreinigung");
    case 1:
        return TranslateMsg(5220, "ohne Nachreinigung");
    default:
        return {};
    }
}

std::string CGrunddatenModell::EntnahmegeraetText() const
{
    switch (m_nEntnahmegeraet) {
    case 0:
        return TranslateMsg(5221, "mit Radlader");
    case 1:
        return m_strEntnahmegeraetSonst;
    default:
        return {};
    }
}

std::string CGrunddatenModell::EntnahmeartText() const
{
    switch (m_nEntnahmeart) {
    case 0:
        return TranslateMsg(5222, "aus Silo/-auslauf");
    case 1:
        return TranslateMsg(5223, "vom Verladeband");
    case 2:
        return TranslateMsg(5224, "Bandabwurf");
    case 3:
        return TranslateMsg(5225, "Freilager (Halde)");
    case 4:
        return m_strEntnahmeartSonst;
    default:
        return {};
    }
}

// The position in this list is the number stored in item 45, and its size is the range Lade
// accepts. New entries belong at the end, or stored numbers change their meaning.
std::vector<std::string> CGrunddatenModell::MaengelversionTexte()
{
    // the report prints the defect block for 0 only when a test type fails, for 1 always
    return {TranslateMsg(7401, "nur bei Mängeln"), TranslateMsg(7402, "immer"), TranslateMsg(7403, "nie")};
}
