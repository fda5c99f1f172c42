/*
 * Selects the tests for a statistics and writes them as a text file of key=value lines into the
 * folder "stat" below the data path. ErstelleStatistik drives the work: it filters the list by the
 * selection text, reports changed requirements or an empty result, and hands the tests to the
 * writer for a period or a material. Both writers first fill a head map and unite the sieve sets,
 * because the row builder needs the united set before it can make a row. Builders write to a text
 * object that either passes parts on to a file or keeps all in memory, so file and in-memory
 * results have the same contents.
 */
#include "shell/statistik/StatistikExport.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "platform/ZeilenDatei.h"
#include "records/Anforderungen.h"
#include "records/Dienste.h"
#include "records/MaterialDefinition.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"
#include "shell/statistik/StatistikWerte.h"

#include <algorithm>
#include <ctime>
#include <string_view>
#include <unordered_set>

const char* const STATISTIK_KENNZEILE = "zelvo " ZELVO_VERSION " - Statistikdatei";

namespace
{
std::string_view Spalte(const CVersuch& v, int n)
{
    return StrFeld(v.GetFeld(5), ';', n);
}

// Requirement-line columns 0 and 1 that each selection kind of a period statistics keeps.
bool PasstZuArt(int nArt, std::string_view s0, std::string_view s1)
{
    const auto ist = [](std::string_view s, std::initializer_list<std::string_view> w) {
        return std::find(w.begin(), w.end(), s) != w.end();
    };
    switch (nArt) {
    case 0:
        return ist(s0, {"RGMIN", "DIN"}) && s1 == "BK";
    case 1:
        return ist(s0, {"RGMIN", "DIN"}) && s1 == "RK";
    case 2:
        return s0 == "RGMIN" && s1 == "RC";
    case 3:
        return s0 == "DIN" && s1 == "LB";
    case 4:
        return s0 == "DB" && s1 == "BK";
    case 5:
        return s0 == "DB" && s1 == "RK";
    case 6:
        return s0 == "DB" && s1 == "RC";
    case 7:
        return s0 == "DB" && s1 == "GS";
    case 8:
        return s0 == "DB" && s1 == "GSRC";
    case 9:
        return s0 == "KUNDE" && s1 == "RC";
    case 10:
        return s0 == "KUNDE" && s1 == "GS";
    case 11:
        return s0 == "KUNDE" && s1 == "GSRC";
    // The kind that CStatistikDlg puts into the selection text for a period; column 1 does not
    // matter here.
    case 12:
        return s0 == "SDM";
    default:
        return false;
    }
}

// The text of a statistics file as written: every line feed, also one inside a value,
// becomes CR LF (text files of the suite). Given a file, the text goes into it part by part
// as it grows, so a large export needs no buffer of its whole size.
class CStatistikText
{
public:
    explicit CStatistikText(CAtomareDatei* pDatei = nullptr) : m_pDatei(pDatei)
    {
        // A part is written only after an append has taken the text to TEIL (262144 bytes) or
        // beyond. The extra quarter, 65536 bytes, takes this overshoot without a new allocation in
        // the usual case.
        if (m_pDatei)
            m_text.reserve(TEIL + TEIL / 4);
    }
    // Room for the whole text (when it is kept in memory).
    void Reserviere(size_t n)
    {
        if (!m_pDatei)
            m_text.reserve(n);
    }
    // Expects bare line feeds: "a\nb" becomes "a", CR LF, "b", while a CR already in front of the
    // line feed would be kept and doubled. The buffer is checked once per call, after the whole
    // piece is in, so a piece may exceed the part size.
    CStatistikText& append(std::string_view s)
    {
        size_t pos = 0;
        for (size_t p; (p = s.find('\n', pos)) != std::string_view::npos; pos = p + 1)
            m_text.append(s.substr(pos, p - pos)).append("\r\n");
        m_text.append(s.substr(pos));
        if (m_pDatei && m_text.size() >= TEIL)
            Leere();
        return *this;
    }
    CStatistikText& operator+=(std::string_view s) { return append(s); }
    CStatistikText& operator+=(char c) { return append(std::string_view(&c, 1)); }
    std::string& Text() { return m_text; }
    // Writes the rest into the file; false when any part could not be written.
    bool Ende()
    {
        if (m_pDatei)
            Leere();
        return m_bOk;
    }

private:
    static constexpr size_t TEIL = size_t(1) << 18;
    void Leere()
    {
        // The write stands before the &&, so it is still tried after an earlier failure, and one
        // failed part keeps the result false to the end.
        m_bOk = m_pDatei->Schreibe(m_text) && m_bOk;
        m_text.clear();
    }

    // Not owned and must outlive this object; null keeps the whole text in memory.
    CAtomareDatei* m_pDatei;
    std::string m_text;
    bool m_bOk = true;
};

// A key that was not set reads as empty, so its line is still written as "KEY=" and the set of
// lines in the file stays the same.
std::string Wert(const CStatistikKopf& kopf, const char* key)
{
    const auto it = kopf.find(key);
    return it == kopf.end() ? std::string() : it->second;
}

// The line feed comes first, so the text never ends in one after a key line. A single '\n' added
// by the caller therefore becomes an empty line before the next key.
void Zeile(CStatistikText& text, const CStatistikKopf& kopf, const char* key)
{
    text.append("\n").append(key).append("=").append(Wert(kopf, key));
}

// Room for the rows of the tests, whose size the first row shows.
size_t Umfang(const std::vector<CVersuch*>& auswahl, size_t nErsteZeile)
{
    // With 1000 tests and a first row of 500 characters this gives 4096 + 1000 * 516 = 520096. It
    // is only an estimate; longer rows let the string grow.
    return 4096 + auswahl.size() * (nErsteZeile + 16);
}

// The union of the sieve sets; given pDefinitionen, the same pass also gets one test for each
// distinct material definition (field 25), in the order first seen.
std::string Vereinigung(const std::vector<CVersuch*>& auswahl, std::vector<const CVersuch*>* pDefinitionen = nullptr)
{
    // most tests share a few sieve sets: each distinct set once, in the order first seen
    std::unordered_set<std::string_view> gesehen, definitionen;
    std::vector<std::string> saetze;
    for (size_t i = 0; i < auswahl.size(); ++i) {
        if (pDefinitionen)
            HoleVorab(i, auswahl.size(), [&auswahl](size_t k) { return auswahl[k]; }, {6, 25});
        else
            HoleVorab(i, auswahl.size(), [&auswahl](size_t k) { return auswahl[k]; }, {6});
        const std::string_view satz = auswahl[i]->GetFeldTeilSicht(6, 0);
        if (gesehen.insert(satz).second)
            saetze.emplace_back(satz);
        // insert reports true only for a definition not met before, so later tests with the same
        // field 25 add nothing.
        if (pDefinitionen && definitionen.insert(auswahl[i]->GetFeld(25)).second)
            pDefinitionen->push_back(auswahl[i]);
    }
    return GetSiebturmVereinigung(saetze);
}

// baue(text) writes the contents.
template <class Baue> std::string SchreibeStatistikDatei(const std::string& name, const Baue& baue)
{
    const std::string ordner = PfadVerbinden(Einstellungen().m_strDatenpfad, "stat");
    const std::string pfad = PfadVerbinden(ordner, name);
    // start-up makes the folder; it may have gone since
    ErzeugeOrdner(ordner);
    // the atomic writer leaves no partly written file behind
    CAtomareDatei datei(pfad);
    if (datei.IstOffen()) {
        CStatistikText t(&datei);
        baue(t);
        // Ende must come before Schliesse, as it hands over the last part still in the buffer. If
        // it fails, the file is not closed as finished.
        if (t.Ende() && datei.Schliesse())
            return pfad;
    }
    PfadMeldung(7547, "Die Statistikdatei\n%s\nkonnte nicht geschrieben werden.", pfad, MB_OK | MB_ICONERROR, nullptr,
                TranslateMsg(5175, "Statistik"));
    return {};
}
} // namespace

// Proposes the period for the dialog: the first and last sampling day of the marked tests. With
// exactly one row marked, or none, the day of row nZeile serves for both ends. Both texts stay
// empty if that row does not exist or has no test.
void GetAuswahlZeitraum(const CStatistikListe& liste, int& nZeile, std::string& von, std::string& bis)
{
    von.clear();
    bis.clear();
    const auto nAusgewaehlt = std::count_if(liste.begin(), liste.end(), [](const auto& z) { return z.bAusgewaehlt; });
    if (nAusgewaehlt != 1) {
        for (size_t i = 0; i < liste.size(); ++i) {
            const CVersuch* p = liste[i].pVersuch;
            if (!liste[i].bAusgewaehlt || !p)
                continue;
            // Moves the caller's row to a marked test that also carries its own mark; with several
            // of them the last one stays.
            if (p->m_bAusgewaehlt)
                nZeile = int(i);
            const std::string tag = p->GetEntnahmetag();
            if (von.empty()) {
                von = bis = tag;
            } else {
                // min and max compare the days as text, which gives the order in time for days
                // written as YYYYMMDD.
                von = std::min(von, tag);
                bis = std::max(bis, tag);
            }
        }
    }
    if (von.empty() && nZeile >= 0 && size_t(nZeile) < liste.size() && liste[size_t(nZeile)].pVersuch)
        von = bis = liste[size_t(nZeile)].pVersuch->GetEntnahmetag();
}

// Filters the list by the selection text and returns the tests in list order. With exactly one row
// marked, that row stands for its kind and the whole list is searched; otherwise only marked rows
// are considered, so no mark gives an empty result. aenderungen receives the tests of the same
// material whose requirement line differs from that of the current test.
std::vector<CVersuch*> WaehleStatistikVersuche(const CStatistikListe& liste, const std::string& auswahl,
                                               const CVersuch& aktuell, std::string& aenderungen)
{
    aenderungen.clear();
    const auto nAusgewaehlt = std::count_if(liste.begin(), liste.end(), [](const auto& z) { return z.bAusgewaehlt; });
    const bool bEingebaut = aktuell.HatEingebauteMaterialDef();

    const auto item = [&auswahl](int n) { return StrGetFeld(auswahl, '|', n); };
    const std::string typ = item(0), art = item(1), von = item(4), bis = item(5);
    const bool bZeitraum = typ == "T";
    const int nArt = ZahlAtoi(art);
    const std::string siebsatz = aktuell.GetFeldTeil(6, 0);
    const std::string praefix = item(2) + "-" + item(3) + "-";
    const std::string kunde = item(9), siebung = item(10);

    // Each record passes the test of its statistics type, then the common tests. The passes
    // walk from the last record to the first, as the change list shows them; a record of the
    // change list may still fail a common test.
    std::vector<CVersuch*> ergebnis;
    // Maps step k of the backward walk to its test: with 5 rows, k = 0 is row 4.
    const auto rueckwaerts = [&liste](size_t k) { return liste[liste.size() - 1 - k].pVersuch; };
    for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
        HoleVorab(size_t(it - liste.rbegin()), liste.size(), rueckwaerts, {1, 5, 29});
        CVersuch* p = it->pVersuch;
        if (!p || !(nAusgewaehlt == 1 || it->bAusgewaehlt))
            continue;
        const CVersuch& r = *p;
        const auto spalte = StrFelder<9>(r.GetFeld(5), ';');
        // Tests with and without this mark in requirement column 8 are not mixed; the current test
        // decides which side is kept.
        if ((spalte[8].find("-DBDBDB-") != std::string_view::npos) != bEingebaut)
            continue;
        const auto feld1 = StrFelder<20>(r.GetFeld(1), '|');
        // Only the first eight characters count, so anything after the day does not matter. Both
        // bounds are included: a test of "20240310" passes when the period ends on that day.
        const std::string_view tag = feld1[11].substr(0, 8);
        if (tag < von || tag > bis)
            continue;
        if (bZeitraum) {
            if (!PasstZuArt(nArt, spalte[0], spalte[1]))
                continue;
        } else if (nAusgewaehlt == 1) {
            // For a material statistics part 1 of the selection text is the material ID. A test
            // with the same ID but another requirement line is noted for the message and still
            // stays in the running.
            if (spalte[8] != art)
                continue;
            if (r.GetFeld(5) != aktuell.GetFeld(5))
                aenderungen.append(feld1[0]).append(" : \"").append(spalte[2]).append("\"\n");
        } else if (r.GetFeldTeilSicht(6, 0) != siebsatz) {
            continue;
        }

        const std::string_view liste29 = r.GetFeldTeilSicht(29, 0);
        if (liste29.empty() || liste29.find("[VA_SIEBL:0]") != std::string::npos)
            continue;
        // The closing '-' in the prefix keeps similar numbers apart: "100-1-" does not match a
        // test number that begins with "100-12-".
        if (feld1[0].substr(0, praefix.size()) != praefix)
            continue;
        if (!kunde.empty() && feld1[19] != kunde)
            continue;
        if (feld1[4] != "1")
            continue;
        // "T" keeps sieve mode 2 and "N" mode 1; an empty part lets both pass.
        if ((siebung == "T" && r.GetSiebModus() != 2) || (siebung == "N" && r.GetSiebModus() != 1))
            continue;
        ergebnis.push_back(p);
    }
    // The walk ran backwards, so this restores list order. The head data come from the first test,
    // and the material statistics takes its test types from the last, so the order affects the
    // file.
    std::reverse(ergebnis.begin(), ergebnis.end());
    return ergebnis;
}

// Returns the path of the written file. An empty text means that the sieve program is active, no
// test passed the filter or the file could not be written.
std::string ErstelleStatistik(const CStatistikListe& liste, const std::string& auswahl, const CVersuch& aktuell,
                              QWidget* pOwner)
{
    if (SiebprogrammAktiv())
        return {};
    std::string aenderungen;
    const std::vector<CVersuch*> versuche = WaehleStatistikVersuche(liste, auswahl, aktuell, aenderungen);
    // Only informs: the changed tests are not removed and the export goes on.
    if (!aenderungen.empty())
        ZMessageBox("Achtung!\nMaterial \"" + std::string(Spalte(aktuell, 2)) + "\" geändert in:\n" + aenderungen,
                    MB_OK | MB_ICONEXCLAMATION);
    // Must come before the writers: the head data are read from the first test of the selection.
    if (versuche.empty()) {
        ZMessageBox(TranslateMsg(5181, "Es wurden keine Versuche gefunden, die die Auswahlbedingungen erfüllen!"),
                    MB_OK, pOwner, TranslateMsg(5175, "Statistik"));
        return {};
    }
    if (StrGetFeld(auswahl, '|', 0) == "T")
        return SchreibeZeitraumstatistik(versuche, auswahl);
    return SchreibeMaterialstatistik(versuche, auswahl, aktuell);
}

// Fills the head values that both kinds of file share, taking operator, plant and material kind
// from the first test. An empty selection leaves the map as it is. The caller passes the start of
// the type, and letters are added to it: "Tsonder" can become "TsonderGD".
void FuelleStatistikKopf(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText, std::string typ,
                         CStatistikKopf& kopf)
{
    if (auswahl.empty())
        return;
    const CVersuch& erster = *auswahl.front();
    const auto item = [&auswahlText](int n) { return StrGetFeld(auswahlText, '|', n); };
    int nNummer = 0;
    if (erster.IstGleisschotter())
        typ += 'G';
    else if (erster.GetMaterialKennung(nNummer))
        typ += 'K';
    if (erster.HatEingebauteMaterialDef())
        typ += 'D';

    kopf["DEBUG_FILTER"] = auswahlText;
    kopf["TYP"] = typ;
    kopf["DATUMVON"] = FormatDatumISO(item(4));
    kopf["DATUMBIS"] = FormatDatumISO(item(5));
    kopf["MATERIALART"] = erster.GetFeldTeil(30, 3);
    std::string label;
    // The first flag that is "1" wins. CStatistikDlg writes "0" for all three, so for its
    // selections PRUEFART is not set here and the label in BROWSERINFO stays empty.
    if (item(6) == "1") {
        kopf["PRUEFART"] = TranslateMsg(5182, "Eigenüberwachung");
        label = TranslateMsg(5185, "EÜ");
    } else if (item(7) == "1") {
        kopf["PRUEFART"] = TranslateMsg(5183, "Baustellenüberwachung / Lieferzustand");
        label = TranslateMsg(5186, "BÜ/Lieferzust.");
    } else if (item(8) == "1") {
        kopf["PRUEFART"] = TranslateMsg(5184, "Baustellenüberwachung / eingebauter Zustand");
        label = TranslateMsg(5187, "BÜ/eigeb. Zust.");
    }
    kopf["BETREIBER"] = erster.GetFeldTeil(1, 18);
    kopf["BETREIBER_NR"] = erster.GetFeldTeil(1, 16);
    kopf["WERK"] = erster.GetFeldTeil(1, 17);
    kopf["WERK_NR"] = erster.GetFeldTeil(1, 15);
    const std::time_t jetzt = Uhr().Jetzt();
    kopf["ERSTELLT_AM"] = FormatZeit(jetzt, "%Y-%m-%d");
    kopf["KUNDE_ID"] = item(9);
    // The name comes from the first test, which is right for all only when the selection was
    // limited to one customer; otherwise it is left empty.
    kopf["KUNDE_BEZEICHNUNG"] = item(9).empty() ? std::string() : erster.GetFeldTeil(1, 20);

    // one line for the file list of the statistics program
    std::string info;
    // Column 1 holds a single day, column 2 a range and column 3 the material: "T|20240304||",
    // "T||20240304-20240310|" or "M||20240304-20240310|name". The empty places keep the creation
    // time in column 4 in all three cases.
    if (item(0) == "T") {
        info = "T|";
        if (item(5).empty() || item(5) == item(4))
            info += item(4) + "||";
        else
            info += "|" + item(4) + "-" + item(5) + "|";
    } else {
        info = "M||" + item(4) + "-" + item(5) + "|" + erster.GetFeldTeil(18, 0);
    }
    info += "|" + FormatZeit(jetzt, "%Y-%m-%d %H:%M") + "|" + kopf["BETREIBER"] + " / " + kopf["WERK"] + "|" +
            kopf["KUNDE_BEZEICHNUNG"] + "|" + kopf["MATERIALART"] + "|" + label;
    kopf["BROWSERINFO"] = info;
}

namespace
{
// Writes head, needed test types and one VERSUCH line per test between DATA_START and DATA_STOP.
// An empty selection is allowed: the keys are then mostly without values and there are no test
// lines.
void BaueZeitraumstatistik(CStatistikText& t, const std::vector<CVersuch*>& auswahl, const std::string& auswahlText)
{
    CStatistikKopf kopf;
    kopf["FORMATVERSION"] = "001";
    FuelleStatistikKopf(auswahl, auswahlText, "Tsonder", kopf);
    // a test type counts when one test of the selection needs it; which types a test needs
    // follows from its material definition, so each definition is asked once
    std::vector<const CVersuch*> vertreter;
    const SSiebturm siebturm(Vereinigung(auswahl, &vertreter));
    kopf["SIEBTURM"] = siebturm.text;
    CStatistikZeilen zeilen(siebturm);
    std::string zeile;
    // Made only to measure its length for Umfang; the loop below builds the first row again.
    if (!auswahl.empty())
        zeilen.HaengeAn(zeile, *auswahl.front());

    t.Reserviere(Umfang(auswahl, zeile.size()));
    t += STATISTIK_KENNZEILE;
    t += "\n\nDATA_START\n";
    Zeile(t, kopf, "FORMATVERSION");
    t += '\n';
    Zeile(t, kopf, "BROWSERINFO");
    t += '\n';
    for (const char* key : {"TYP", "BETREIBER", "BETREIBER_NR", "WERK", "WERK_NR", "MATERIALART", "PRUEFART"})
        Zeile(t, kopf, key);
    t += '\n';
    Zeile(t, kopf, "KUNDE_ID");
    Zeile(t, kopf, "KUNDE_BEZEICHNUNG");
    t += '\n';
    Zeile(t, kopf, "DATUMVON");
    Zeile(t, kopf, "DATUMBIS");
    t += '\n';
    Zeile(t, kopf, "ERSTELLT_AM");
    t += '\n';
    Zeile(t, kopf, "DEBUG_FILTER");
    t += "\n\n";
    Zeile(t, kopf, "SIEBTURM");
    t += '\n';
    for (const char* key : g_aVersuchsarten) {
        const bool bNoetig = std::any_of(vertreter.begin(), vertreter.end(),
                                         [key](const CVersuch* p) { return p->IstVersuchsartAktiv(key); });
        // Line feeds on both sides put an empty line between the entries; the material file leaves
        // out the second one.
        t.append("\nIS_NOETIG_").append(key).append(bNoetig ? "=1\n" : "=0\n");
    }
    for (size_t i = 0; i < auswahl.size(); ++i) {
        HoleVorab(i, auswahl.size(), [&auswahl](size_t k) { return auswahl[k]; }, CStatistikZeilen::FELDER);
        // HaengeAn appends, so the string is emptied for each test; its memory is used again.
        zeile.clear();
        zeilen.HaengeAn(zeile, *auswahl[i]);
        t.append("\nVERSUCH=").append(zeile);
    }
    t += "\n\nDATA_STOP\n";
}

// Needs at least one test, since it reads front() and back(); both callers check this. Requirement
// line, definition text and target curves come from the current test, while the material name, the
// regulation and the parsed definition come from the first test of the selection.
void BaueMaterialstatistik(CStatistikText& t, const std::vector<CVersuch*>& auswahl, const std::string& auswahlText,
                           const CVersuch& aktuell)
{
    const CVersuch& erster = *auswahl.front();
    CMaterialDefinition def;
    def.LeseText(erster.GetFeld(25));

    CStatistikKopf kopf;
    kopf["ANFORDERUNGS_STRING"] = aktuell.GetFeld(5);
    kopf["MATDEF_STRING"] = aktuell.GetFeld(25);
    kopf["SOLLKURVEN"] = aktuell.GetSollkurven(true);
    kopf["FORMATVERSION"] = "002";
    std::string typ = "M";
    const std::string_view art = erster.GetFeldTeilSicht(1, 2);
    // The additional letters go before "sonder", while FuelleStatistikKopf adds its own after it,
    // for example "MeKsonderG".
    if ((art == "0" || art == "1" || art == "4") && erster.GetFeldTeilSicht(1, 3) == "0")
        typ += "eK";
    FuelleStatistikKopf(auswahl, auswahlText, typ + "sonder", kopf);
    kopf["MATERIAL"] = erster.GetFeldTeil(18, 0);
    // Must follow FuelleStatistikKopf, which may set PRUEFART from the selection flags; here the
    // value of the material definition replaces it. BROWSERINFO is already built and keeps the
    // label from the flags.
    kopf["PRUEFART"] = def.GetWert("SPEZ_3");
    kopf["VORSCHRIFT"] = erster.GetFeldTeil(18, 1);
    const SSiebturm siebturm(Vereinigung(auswahl));
    kopf["SIEBTURM"] = siebturm.text;
    CStatistikZeilen zeilen(siebturm);
    std::string zeile;
    zeilen.HaengeAn(zeile, erster);

    t.Reserviere(Umfang(auswahl, zeile.size()));
    t += STATISTIK_KENNZEILE;
    t += "\nDATA_START";
    Zeile(t, kopf, "FORMATVERSION");
    Zeile(t, kopf, "BROWSERINFO");
    for (const char* key : {"TYP", "BETREIBER", "BETREIBER_NR", "WERK", "WERK_NR", "MATERIAL", "MATERIALART",
                            "VORSCHRIFT", "PRUEFART", "ANFORDERUNGS_STRING", "MATDEF_STRING", "SOLLKURVEN", "KUNDE_ID",
                            "KUNDE_BEZEICHNUNG", "DATUMVON", "DATUMBIS", "ERSTELLT_AM", "DEBUG_FILTER", "SIEBTURM"})
        Zeile(t, kopf, key);
    t += '\n';
    // the test types of the last test of the selection
    const CVersuch& letzter = *auswahl.back();
    for (const char* key : g_aVersuchsarten) {
        const bool bNoetig = letzter.IstVersuchsartAktiv(key);
        t.append("\nIS_NOETIG_").append(key).append(bNoetig ? "=1" : "=0");
        // The string_view makes this a comparison of the text; two plain char pointers would be
        // compared by address.
        if (bNoetig && key == std::string_view(VA_RCZUS))
            t.append("\nVA_RCZUS_MATERIALIEN=").append(StrGetFeld(def.GetNebenpruefung(VA_RCZUS), '|', 1));
    }
    // each row goes into the file and into the column statistics as it is made
    CStatistikSpalten spalten(auswahl.size());
    for (size_t i = 0; i < auswahl.size(); ++i) {
        HoleVorab(i, auswahl.size(), [&auswahl](size_t k) { return auswahl[k]; }, CStatistikZeilen::FELDER);
        zeile.clear();
        zeilen.HaengeAn(zeile, *auswahl[i]);
        // The column statistics read the same text that goes into the file, so they cover exactly
        // the rows written.
        spalten.Zeile(zeile);
        t.append("\nVERSUCH=").append(zeile);
    }
    t += '\n';
    // The key to look up depends on whether the current test has a built-in definition. Part 1 of
    // the entry found goes to the column statistics, which must have received all rows before
    // Werte is called.
    const std::string kornform = StrGetFeld(
        GetNebenpruefungAusText(aktuell.GetFeld(25), aktuell.HatEingebauteMaterialDef() ? VA_GS_KORNFORM : VA_KORNF),
        '|', 1);
    SStatistikWerte werte;
    spalten.Werte(werte, kornform);
    const char* const kSchluessel[] = {
        "S_MITTELWERT", "S_STANDARDABWEICHUNG", "S_VARIATIONSKOEFFIZIENT", "S_MINIMUM", "S_MAXIMUM", "S_STREUUNG"};
    // Key i names value i, so the order here must match SStatistikWerte, which may hold no more
    // than these six entries.
    for (size_t i = 0; i < werte.size(); ++i)
        t.append("\n").append(kSchluessel[i]).append("=").append(werte[i]);
    t += "\n\nDATA_STOP\n";
}
} // namespace

// Gives the contents of a period file without writing one; as no file is passed, the text object
// keeps everything in memory.
std::string ZeitraumstatistikText(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText)
{
    CStatistikText t;
    BaueZeitraumstatistik(t, auswahl, auswahlText);
    // Text() returns a reference, so without the move the whole text would be copied.
    return std::move(t.Text());
}

std::string MaterialstatistikText(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText,
                                  const CVersuch& aktuell)
{
    // The builder reads the first and last test, so an empty selection has to end here.
    if (auswahl.empty())
        return {};
    CStatistikText t;
    BaueMaterialstatistik(t, auswahl, auswahlText, aktuell);
    return std::move(t.Text());
}

std::string SchreibeZeitraumstatistik(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText)
{
    // The clock gives the name, for example "T20240305-140709.sta"; the first letter tells the
    // period file from the material file, which begins with "M".
    const std::string name = FormatZeit(Uhr().Jetzt(), "T%Y%m%d-%H%M%S.sta");
    return SchreibeStatistikDatei(
        name, [&](CStatistikText& t) { BaueZeitraumstatistik(t, auswahl, auswahlText); });
}

std::string SchreibeMaterialstatistik(const std::vector<CVersuch*>& auswahl, const std::string& auswahlText,
                                      const CVersuch& aktuell)
{
    // Checked before the file is opened, so an empty selection leaves neither a file nor a
    // message.
    if (auswahl.empty())
        return {};
    const std::string name = FormatZeit(Uhr().Jetzt(), "M%Y%m%d-%H%M%S.sta");
    return SchreibeStatistikDatei(
        name, [&](CStatistikText& t) { BaueMaterialstatistik(t, auswahl, auswahlText, aktuell); });
}

void StarteStatistikverwaltung()
{
    // While the sieve program is active the administration is not started, and the function simply
    // returns.
    if (SiebprogrammAktiv())
        return;
    // the user is told when the program cannot be started
    StarteSuitenProgramm("orvstak.exe");
}
