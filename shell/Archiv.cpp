/*
 * Moves tests between the current stock and one XML file per month, and builds the texts that
 * report it. Six-character month keys cut from the record link the steps: ErzeugeZeitraeume lists
 * them with counts, the tick functions select some, ArchiviereMonate writes and removes their
 * tests, and DearchiviereMonat reads a file back. Results travel as "|"-separated strings that the
 * two report functions split again.
 */
#include "shell/Archiv.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"

#include <algorithm>
#include <cstdio>
#include <map>

// The key is year then month, such as 202403; a shorter stored value gives a shorter key.
std::string ArchivMonat(const CVersuch& versuch)
{
    return std::string(versuch.GetFeldTeilSicht(1, 11).substr(0, 6));
}

// Three tests of 202403 and two of 202411 give "2024|5", "202403|3", "202411|2". A test counts for
// its year even when its month is not 01 to 12, so the month rows may add up to less. Years
// outside 1998 to 2065 are not listed.
std::vector<std::string> ErzeugeZeitraeume(const CVersuchsBestand& bestand)
{
    std::map<std::string, int> monate, jahre;
    for (int z = 0; z < bestand.GetAnzahl(); ++z) {
        const CVersuch* p = bestand.GetVersuch(z);
        if (!p)
            continue;
        const std::string monat = ArchivMonat(*p);
        ++monate[monat];
        ++jahre[monat.substr(0, 4)];
    }
    std::vector<std::string> a;
    for (int jahr = 1998; jahr <= 2065; ++jahr) {
        const std::string j = std::to_string(jahr);
        const auto itJahr = jahre.find(j);
        if (itJahr == jahre.end())
            continue;
        a.push_back(j + "|" + std::to_string(itJahr->second));
        for (int m = 1; m <= 12; ++m) {
            char key[16];
            std::snprintf(key, sizeof key, "%s%02d", j.c_str(), m);
            const auto it = monate.find(key);
            if (it != monate.end())
                a.push_back(std::string(key) + "|" + std::to_string(it->second));
        }
    }
    return a;
}

std::string ArchivDateiName(const std::string& monat)
{
    return "arch_" + monat + ".xml";
}

std::vector<std::string> FindeArchivMonate(const std::string& ordner)
{
    std::vector<std::string> a;
    for (const std::string& name : DateienImOrdner(ordner, "arch_??????.xml")) {
        // The length is 5 + 6 + 4 = 15, so the six characters from position 5 are the month; they
        // are not checked to be digits.
        if (name.size() != 15 || !AnsiGleichNoCase(name.substr(0, 5), "arch_") ||
            !AnsiGleichNoCase(name.substr(11), ".xml"))
            continue;
        a.push_back(name.substr(5, 6));
    }
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

std::string ArchivDateiPfad(const std::string& ordner, const std::string& monat)
{
    return FindeDatei(ordner, ArchivDateiName(monat));
}

std::string ArchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::time_t jetzt)
{
    return ArchiviereMonate(bestand, ordner, {monat}, jetzt).front();
}

// Returns one entry per requested month, in the order given: "|1" for written and removed, "|-1"
// when a file is already there, "|-2" when writing failed. In the last two cases the month's tests
// stay in the stock.
std::vector<std::string> ArchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                          const std::vector<std::string>& aMonate, std::time_t jetzt)
{
    // the rows of each month, found in one pass
    std::map<std::string, size_t> index;
    for (size_t k = 0; k < aMonate.size(); ++k)
        index.emplace(aMonate[k], k);
    std::vector<std::vector<int>> aZeilen(aMonate.size());
    for (int z = 0; z < bestand.GetAnzahl(); ++z) {
        const CVersuch* p = bestand.GetVersuch(z);
        if (!p)
            continue;
        const auto it = index.find(ArchivMonat(*p));
        if (it != index.end())
            aZeilen[it->second].push_back(z);
    }
    std::vector<std::string> aErgebnis;
    std::vector<int> aWeg;
    for (size_t k = 0; k < aMonate.size(); ++k) {
        const std::string& monat = aMonate[k];
        if (DateiExistiert(ArchivDateiPfad(ordner, monat))) {
            aErgebnis.push_back(monat + "|-1");
            continue;
        }
        std::vector<const CVersuch*> aVersuche;
        for (int z : aZeilen[k])
            aVersuche.push_back(bestand.GetVersuch(z));
        // a month's tests go only once its file is complete on disk
        if (!SchreibeXmlDatei(PfadVerbinden(ordner, ArchivDateiName(monat)), true, WURZEL_ARCHIV, aVersuche, jetzt)) {
            aErgebnis.push_back(monat + "|-2");
            continue;
        }
        aWeg.insert(aWeg.end(), aZeilen[k].begin(), aZeilen[k].end());
        aErgebnis.push_back(monat + "|1");
    }
    // Removal waits until the loop is done because aZeilen holds row numbers of the unchanged
    // stock. Rows arrive month by month, so {1, 4} and {0, 2} are sorted to 0, 1, 2, 4 before
    // Entferne gets them.
    if (!aWeg.empty()) {
        std::sort(aWeg.begin(), aWeg.end());
        aWeg.erase(std::unique(aWeg.begin(), aWeg.end()), aWeg.end());
        bestand.Entferne(aWeg);
    }
    return aErgebnis;
}

// On a read error ergebnis stays empty; otherwise it holds the month, the tests taken in and the
// tests skipped, such as "202403|12|1". The archive file is not deleted here, and while it exists
// ArchiviereMonate answers -1 for that month.
EXmlLesen DearchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::string& ergebnis)
{
    ergebnis.clear();
    std::vector<SPruefungText> aPruefungen;
    const EXmlLesen e = LeseXmlDatei(ArchivDateiPfad(ordner, monat), WURZEL_ARCHIV, aPruefungen);
    if (e != EXmlLesen::Ok)
        return e;
    const SAufnahme aufnahme = NimmPruefungenAuf(aPruefungen, bestand);
    ergebnis = monat + "|" + std::to_string(aufnahme.nAufgenommen) + "|" + std::to_string(aufnahme.nUebersprungen);
    return e;
}

namespace
{
// " mm/yyyy    | "
std::string MonatSpalte(const std::string& monat)
{
    // For 202403 this gives 03/2024 padded to twelve characters before the bar, matching the ruled
    // line of the tables. The min keeps substr from throwing on a key shorter than four
    // characters.
    return " " + monat.substr(std::min<size_t>(4, monat.size()), 2) + "/" + monat.substr(0, 4) + "    | ";
}
} // namespace

std::string ArchivProtokoll(const std::vector<std::string>& aErgebnisse, bool& bHinweis)
{
    bHinweis = false;
    std::string text = TranslateMsg(5195, " Monat/Jahr | archiviert?") +
                       "\r\n------------+-----------------------------------\r\n";
    for (const std::string& e : aErgebnisse) {
        const std::string code = StrGetFeld(e, '|', 1);
        std::string urteil;
        if (code == "1") {
            urteil = TranslateMsg(6000, "ja");
        } else if (code == "-1") {
            urteil = TranslateMsg(5197, "NEIN, siehe 1) unten");
            // Tells the caller that a line refers to note 1), which this text does not contain.
            bHinweis = true;
        } else if (code == "-2") {
            urteil = TranslateMsg(5198, "NEIN, I/O-Fehler");
        }
        text += MonatSpalte(StrGetFeld(e, '|', 0)) + urteil + "\r\n";
    }
    return text;
}

std::string DearchivProtokoll(const std::vector<std::string>& aErgebnisse)
{
    std::string text = TranslateMsg(5201, "            | Anzahl der      | Anzahl der nicht") + "\r\n" +
                       TranslateMsg(5202, " Monat/Jahr | dearchivierten  | dearchivierten") + "\r\n" +
                       TranslateMsg(5203, "            | Prüfnummern     | Prüfnummern") + "\r\n" +
                       "------------+-----------------+-----------------\r\n";
    for (const std::string& e : aErgebnisse) {
        std::string aufgenommen = StrGetFeld(e, '|', 1);
        // Padded to 5 and followed by 11 blanks, the count fills the 17-character column together
        // with the blank from MonatSpalte; a longer count shifts the bar.
        if (aufgenommen.size() < 5)
            aufgenommen.append(5 - aufgenommen.size(), ' ');
        text += MonatSpalte(StrGetFeld(e, '|', 0)) + aufgenommen + "           | " + StrGetFeld(e, '|', 2) + "\r\n";
    }
    return text;
}

// The list holds four-character year keys, each followed by its six-character month keys. Changing
// a year passes its state to the months below it; changing a month recomputes the years, so
// unticking 202402 also unticks 2024.
void PropagiereHaken(const std::vector<std::string>& aSchluessel, std::vector<bool>& aHaken, int nGeaendert)
{
    const int n = int(std::min(aSchluessel.size(), aHaken.size()));
    if (nGeaendert < 0 || nGeaendert >= n)
        return;
    auto istMonat = [&](int i) { return aSchluessel[size_t(i)].size() == 6; };
    auto istJahr = [&](int i) { return aSchluessel[size_t(i)].size() == 4; };
    if (istJahr(nGeaendert)) {
        for (int i = nGeaendert + 1; i < n && istMonat(i); ++i)
            aHaken[size_t(i)] = aHaken[size_t(nGeaendert)];
    } else if (istMonat(nGeaendert)) {
        for (int j = 0; j < n; ++j) {
            if (!istJahr(j))
                continue;
            bool bAlle = true;
            for (int i = j + 1; i < n && !istJahr(i); ++i)
                if (istMonat(i) && !aHaken[size_t(i)])
                    bAlle = false;
            aHaken[size_t(j)] = bAlle;
        }
    }
}

// Year rows are left out because their months carry their own ticks; the result has the form
// ArchiviereMonate takes.
std::vector<std::string> GetGewaehlteMonate(const std::vector<std::string>& aSchluessel,
                                            const std::vector<bool>& aHaken)
{
    std::vector<std::string> a;
    for (size_t i = 0; i < aSchluessel.size() && i < aHaken.size(); ++i)
        if (aHaken[i] && aSchluessel[i].size() == 6)
            a.push_back(aSchluessel[i]);
    return a;
}
