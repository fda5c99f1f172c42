/*
 * Turns the selected tests into one mixture file and starts the mixture program on it.
 * OnMischmodul collects a material line and a sort key per test, puts the equal share into the
 * lines, sorts them by key, writes the file and hands its path over. The share is a placeholder at
 * first because the number of usable tests is known only after the loop. Tests without grading
 * data are left out with a notice, and if none remains nothing is written or started.
 */
#include "shell/neu/Mischmodul.h"

#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Anforderungen.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/neu/MischungsverwaltungDlg.h"
#include "shell/neu/NeuDlg.h"

#include <cstdio>
#include <regex>

namespace
{
constexpr const char* ANTEIL = "{{{ANTEIL}}}";

// A size class "lower/upper" as "%lf/%lf" reads it: the text before the first "/" is a
// number (after blanks), and a number begins right after it.
bool LeseKornklasse(const std::string& text, double& unten, double& oben)
{
    // The left pattern is anchored at both ends, the right one only at the start: "2/4 mm" is
    // accepted, while "2 /4" and "ab/4" are refused.
    static const std::regex kLinks(R"(^[ \t]*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
    static const std::regex kRechts(R"(^[ \t]*[+-]?([0-9]|\.[0-9]))");
    const size_t p = text.find('/');
    if (p == std::string::npos)
        return false;
    const std::string links = text.substr(0, p), rechts = text.substr(p + 1);
    if (!std::regex_search(links, kLinks) || !std::regex_search(rechts, kRechts))
        return false;
    unten = ZahlAtof(links);
    oben = ZahlAtof(rechts);
    return true;
}

// The armourstone grading (field 26): sizes in item 10, passing values in item 13, both
// "@"-separated; the entries between the first and the last but one that have a value.
bool WasserbausteinDaten(const CVersuch& versuch, std::string& groessen, std::string& werte)
{
    const std::string g = versuch.GetFeldTeil(26, 10);
    const std::string w = versuch.GetFeldTeil(26, 13);
    const int n = StrAnzahlFelder(g, '@');
    if (g.empty() || n <= 4)
        return false;
    groessen.clear();
    werte.clear();
    // With n = 6 the entries 1 to 4 are visited. An entry without a passing value drops its size
    // as well, so that sizes and values stay paired by position.
    for (int i = 1; i <= n - 2; ++i) {
        const std::string wert = StrGetFeld(w, '@', i);
        if (wert.empty())
            continue;
        if (!groessen.empty()) {
            groessen += ';';
            werte += ';';
        }
        groessen += StrGetFeld(g, '@', i);
        werte += wert;
    }
    return true;
}
} // namespace

std::string MischOrdner()
{
    // Empty without an application object; the mixture management takes that as no folder and
    // lists nothing.
    return ZelvoApp() ? PfadVerbinden(Einstellungen().m_strDatenpfad, "misch") : std::string();
}

bool ErzeugeMischZeile(const CVersuch& versuch, std::string& zeile, std::string& schluessel)
{
    // Field 3 has priority: the armourstone data of field 26 are tried only when it holds no
    // passing values, and the test counts as having no data when both fail.
    std::string groessen, werte = versuch.GetFeldTeil(3, 1);
    if (!werte.empty())
        groessen = SortiereListeAbsteigend(versuch.GetFeldTeil(6, 0));
    else if (!WasserbausteinDaten(versuch, groessen, werte))
        return false;
    const std::string& liste = versuch.GetFeld(30);
    schluessel = StrGetFeld(liste, '|', 4);
    const std::string spez = versuch.GetFeldGruppe(25, 3);
    char kennzeichen[16];
    std::snprintf(kennzeichen, sizeof kennzeichen, "[%d]", versuch.GetMischKennzeichen());
    // Four bracket groups, for example "[A1   0/2 (X)|4;2|100;60][{{{ANTEIL}}}|1|0][a|b][0]": row
    // columns 0, 4 and 3 with sizes and values, the share, two parts of field 25, and the mixture
    // mark.
    zeile = "[" + StrGetFeld(liste, '|', 0) + "   " + schluessel + " (" + StrGetFeld(liste, '|', 3) + ")|" + groessen +
            "|" + werte + "][" + ANTEIL + "|1|0][" + StrGetFeld(spez, '|', 3) + "|" + StrGetFeld(spez, '|', 4) + "]" +
            kennzeichen;
    return true;
}

std::vector<std::string> ErzeugeMischdatei(const std::vector<std::string>& aMaterialzeilen,
                                           const std::string& zeitstempel)
{
    std::vector<std::string> a = {"BEZEICHNUNG=[unbenannt]", "KOPFTEXT_LINKS=[Mischungsempfehlung]",
                                  "KOPFTEXT_RECHTS=[]", "ANGELEGT_AM=[" + zeitstempel + "]"};
    for (const std::string& z : aMaterialzeilen)
        a.push_back("MATERIAL=" + z);
    a.push_back("ZIELTURM=[]");
    return a;
}

void CForm1View::SortiereMischungsanteile(std::vector<std::string>& aSchluessel, std::vector<std::string>& aZeilen)
{
    for (std::string& s : aSchluessel) {
        double unten = 0, oben = 0;
        if (!LeseKornklasse(s, unten, oben))
            continue;
        char text[64];
        // Lower size times 1000 plus upper size orders by the lower size first, then by the upper,
        // as long as upper sizes stay below 1000: "0/2" becomes "000002.000" and "2/5.6" becomes
        // "002005.600". A key that is no size class keeps its text.
        std::snprintf(text, sizeof text, "%010.3f", unten * 1000 + oben);
        s = text;
    }
    // The keys are converted once here, so the comparisons in the sort need no further parsing.
    std::vector<double> aWert(aSchluessel.size(), 0.0);
    for (size_t i = 0; i < aSchluessel.size(); ++i)
        aWert[i] = ZahlAtof(aSchluessel[i]);
    // exchange sort, keys and lines together
    for (size_t i = 0; i < aSchluessel.size(); ++i)
        for (size_t j = i + 1; j < aSchluessel.size() && j < aZeilen.size(); ++j)
            if (aWert[j] < aWert[i]) {
                // All three arrays are exchanged together, otherwise a key would no longer belong
                // to the line at its index.
                std::swap(aWert[i], aWert[j]);
                std::swap(aSchluessel[i], aSchluessel[j]);
                std::swap(aZeilen[i], aZeilen[j]);
            }
}

void CForm1View::OnMischmodul()
{
    if (SiebprogrammAktiv())
        return;
    std::vector<std::string> aZeilen, aSchluessel;
    int nOhneDaten = 0;
    for (int z : GetAusgewaehlteZeilen()) {
        const CVersuch* pVersuch = GetVersuch(z);
        std::string zeile, schluessel;
        if (pVersuch && ErzeugeMischZeile(*pVersuch, zeile, schluessel)) {
            aZeilen.push_back(zeile);
            aSchluessel.push_back(schluessel);
        } else {
            ++nOhneDaten;
        }
    }
    const std::string titel = TranslateMsg(5192, "Keine Siebdaten");
    if (aZeilen.empty()) {
        ZMessageBox(TranslateMsg(5191, "Die gewählten Prüfnummern enhalten keine Siebungsdaten!\n"
                                       "Das Mischmodul wird nicht gestartet."),
                    MB_OK | MB_ICONEXCLAMATION, this, titel);
        return;
    }
    if (nOhneDaten > 0)
        ZMessageBox(TranslateMsg(5193, "Hinweis:\nNicht alle gewählten Prüfnummern enthalten Siebungsdaten!\n"
                                       "Diese Prüfnummern werden im Mischmodul nicht berücksichtigt."),
                    MB_OK | MB_ICONINFORMATION, this, titel);
    // Whole-number division: three tests get 333 each, which adds up to 999. The return on an
    // empty list above keeps the divisor from being zero.
    const std::string anteil = ZahlText(1000 / int(aZeilen.size()));
    for (std::string& z : aZeilen)
        StrReplace(z, ANTEIL, anteil);
    if (aZeilen.size() > 1)
        SortiereMischungsanteile(aSchluessel, aZeilen);

    // The name is fixed, and the mixture management leaves it out of its list by that name.
    const std::string pfad = PfadVerbinden(MischOrdner(), MISCH_TMP);
    if (!SchreibeDateiAtomar(pfad, VerbindeZeilen(ErzeugeMischdatei(aZeilen, GetZeitstempel())))) {
        FehlerNummerMeldung("ERROR 2100", pfad, 5194, "konnte nicht zum Schreiben geöffnet werden.", MB_OK | MB_ICONERROR,
                            this);
        return;
    }
    // Reached only after the file was written, so the program is not started on a missing file.
    StarteSuitenProgramm(MISCHPROGRAMM, pfad);
}

void CForm1View::OnMischungsverwaltung()
{
    CMischungsverwaltungDlg dlg(this);
    dlg.m_nIconID = 9004;
    dlg.DoModal();
}
