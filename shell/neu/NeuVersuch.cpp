/*
 * Builds the texts of a test record's fields, in which "|" separates items and ";" separates the
 * entries of a list. For a new test SammleNeuenVersuch gathers plant, id, date and defaults, and
 * UebernehmeMaterialInVersuch writes them together with the material; a reassignment uses the same
 * function without that data. The order of its steps matters, as the limit curves are worked out
 * from fields written earlier. ErzeugeDuplikat copies a finished record and replaces only its key,
 * id and dates. Ids and keys in use are looked up in the application's maps, which are only read
 * here.
 */
#include "shell/neu/NeuVersuch.h"

#include "platform/Uhr.h"
#include "records/Anforderungen.h"
#include "records/MaterialDefinition.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/Versuchsarten.h"
#include "records/ZelvoApp.h"

#include <algorithm>

namespace
{
// Limit curves of railway ballast and of the mixtures KG1 and KG2 (size;passing;-1).
const char* const kGsOben = "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;100;-1}";
const char* const kGsObenEN = "{22.4;3;-1}{31.5;25;-1}{40.0;65;-1}{50.0;99;-1}{63.0;99;-1}";
const char* const kGsUnten999 = "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99.9;-1}";
// Differs from kGsUnten999 only in its last point, 99 instead of 99.9 at size 80.
const char* const kGsUnten99 = "{22.4;0;-1}{31.5;1;-1}{40.0;30;-1}{50.0;65;-1}{63.0;97;-1}{80.0;99;-1}";
const char* const kKG1Oben = "{0.02;3;-1}{0.063;7;-1}{0.125;17;-1}{0.2;26;-1}{0.3;35.5;-1}{0.6;45;-1}{0.85;50;-1}"
                             "{2;60;-1}{10;85;-1}{30.2;100;-1}";
const char* const kKG1Unten = "{0.057;0;-1}{0.125;7;-1}{2;40;-1}{20;77;-1}{50;95;-1}";
const char* const kKG2Oben = "{0.063;5;-1}{0.3;20;-1}{2;40;-1}{6;55;-1}{8;60;-1}{20;79;-1}{44;100;-1}";
const char* const kKG2Unten = "{0.063;0;-1}{0.2;1.5;-1}{0.9;10;-1}{9;40;-1}{20;56;-1}{40;76;-1}{60;91.5;-1}";

// Gives six items, the upper curve first: "<upper>|0|O|<lower>|0|U" for the flag "0".
std::string Kurvenpaar(const char* oben, const char* unten, const char* flag)
{
    return std::string(oben) + "|" + flag + "|O|" + unten + "|" + flag + "|U";
}

// An item of field 1 as SetFeldTeil would store it.
std::string Teil(std::string text)
{
    // A "|" in a plant name would start a new item and shift those behind it; "A|B" is stored as
    // "A#B".
    for (char& c : text)
        if (c == '~' || c == '|' || c == '$')
            c = '#';
    return text;
}
} // namespace

std::string Pruefnummernprefix(const std::string& betreiberNr, const std::string& werkNr)
{
    return betreiberNr + "-" + werkNr + "-";
}

std::string ErzeugeVersuchsID(const std::string& prefix, std::time_t t,
                              const std::map<std::string, std::string>& vergebeneIDs)
{
    // Counting on t and not on the text carries over correctly: if a stamp ending in 101559 is
    // taken, the next one tried ends in 101600.
    for (;; ++t) {
        std::string id = prefix + FormatZeit(t, "%y%m%d%H%M%S");
        if (!vergebeneIDs.count(id))
            return id;
    }
}

SNeuerVersuch SammleNeuenVersuch(const std::string& nummer)
{
    SNeuerVersuch neu;
    neu.nummer = nummer;
    neu.heute = GetHeuteText();
    static const std::map<std::string, std::string> keine;
    CZelvoApp* pApp = ZelvoApp();
    if (pApp) {
        neu.betreiberNr = pApp->m_strBetreiberNr;
        neu.werkNr = pApp->m_strWerkNr;
        neu.betreiberName = pApp->m_strBetreiberName;
        neu.werkName = pApp->m_strWerkName;
        neu.nTrockenNass = pApp->GetProfileInt("Siebungen", "defaultTrockenNass", 0);
        neu.nKurvenverlauf = pApp->GetProfileInt("Siebungen", "defaultKurvenverlauf", 0);
        neu.nSummenmodus = pApp->GetProfileInt("Siebungen", "defaultSummenmodus", 0);
    }
    // Without an application the numbers are empty, so the id is "--" and the stamp, and no id
    // counts as taken.
    neu.versuchsID = ErzeugeVersuchsID(Pruefnummernprefix(neu.betreiberNr, neu.werkNr), Uhr().Jetzt(),
                                       pApp ? pApp->m_mapVersuchIDs : keine);
    return neu;
}

bool IstPruefschluesselFrei(const std::string& schluessel)
{
    CZelvoApp* pApp = ZelvoApp();
    return !pApp || !pApp->m_mapPruefnummern.count(schluessel);
}

std::string ErzeugeGrunddaten(const SNeuerVersuch& neu)
{
    // Item 0 is the key. The plant number ends up as item 15 and the operator number as item 16,
    // the reverse of their order in the key; OnDuplizieren reads these two items to rebuild the
    // prefix, so the count of empty items must not change.
    std::string feld = Teil(Pruefnummernprefix(neu.betreiberNr, neu.werkNr) + neu.nummer);
    feld += "|-1|-1|-1|1|" + neu.heute + "|" + neu.heute + "|";
    feld += "||||||||"; // items 7 to 14
    feld += Teil(neu.werkNr) + "|" + Teil(neu.betreiberNr) + "|" + Teil(neu.werkName) + "|" + Teil(neu.betreiberName);
    return feld;
}

std::string ErzeugeSiebliste(const std::string& siebgroessen)
{
    const std::string sortiert = SortiereListeAbsteigend(siebgroessen);
    if (sortiert.empty())
        return {};
    // After sorting, the smallest size stands last: "8;31.5;16" becomes "31.5;16;8" and then
    // "31.5;16;8;< 8". A single size has no ";" and is itself the smallest.
    const size_t p = sortiert.rfind(';');
    const std::string kleinste = p == std::string::npos ? sortiert : sortiert.substr(p + 1);
    return sortiert + ";< " + kleinste;
}

bool IstTrockensiebung(const std::string& bezeichnung, int nTrockenNass)
{
    // The name outranks the default, and a name that holds both words counts as dry.
    if (bezeichnung.find("Trockensiebung") != std::string::npos)
        return true;
    if (bezeichnung.find("Nasssiebung") != std::string::npos)
        return false;
    return nTrockenNass != 1;
}

std::string ErzeugeSollkurven(const CVersuch& versuch)
{
    // The first match wins, so the two narrower ballast checks stand before the general one.
    if (versuch.IstGleisschotterDBS())
        return Kurvenpaar(kGsOben, kGsUnten999, "0");
    if (versuch.IstGleisschotterEN())
        return Kurvenpaar(kGsObenEN, kGsUnten999, "0");
    if (versuch.IstGleisschotter())
        return Kurvenpaar(kGsOben, kGsUnten99, "0");
    int nummer = 0;
    if (!versuch.GetMaterialKennung(nummer))
        return {};
    // Materials numbered 101 to 399, both ends included, get the curves the record itself
    // supplies; the search for KG1 and KG2 is not reached for them.
    if (nummer >= 101 && nummer <= 399)
        return versuch.GetSollkurven(false);
    // The id and the name of the requirement line.
    const std::string m = StrGetFeld(versuch.GetFeld(5), ';', 8) + StrGetFeld(versuch.GetFeld(5), ';', 2);
    if (m.find("KG1") != std::string::npos)
        return Kurvenpaar(kKG1Oben, kKG1Unten, "1");
    if (m.find("KG2") != std::string::npos)
        return Kurvenpaar(kKG2Oben, kKG2Unten, "1");
    return {};
}

void UebernehmeMaterialInVersuch(CVersuch& versuch, const CMaterialDefinition& def, const SNeuerVersuch* pNeu)
{
    // The id and the basic data are written for a new test only; a reassignment keeps its key,
    // dates and plant.
    if (pNeu) {
        versuch.SetFeldTeil(0, 0, pNeu->versuchsID);
        versuch.SetFeldDirekt(1, ErzeugeGrunddaten(*pNeu));
    }
    versuch.SetFeldDirekt(5, def.GetAnforderungszeile());
    versuch.SetFeldDirekt(25, def.GetText());
    // A new test gets its status list later, in FuegeNeuePruefungEin.
    if (!pNeu) {
        // The test types start again for the new material; the basic data stay as entered,
        // and so does their status.
        const char grund = GetVersuchsartStatus(versuch.GetStatusliste(), VA_GRUND);
        versuch.InitStatusliste();
        // Compares with the null character, not with the digit "0": without a status there is
        // nothing to put back.
        if (grund != 0)
            versuch.SetVersuchsartStatus(VA_GRUND, std::string(1, grund));
    }

    std::string siebe = def.GetWert("SIEBTURM");
    std::replace(siebe.begin(), siebe.end(), ' ', ';');
    // "31.5 16 8" is stored as "31.5;16;8|2". CNeuDlg compares item 0 of this field when it offers
    // materials for an existing test.
    versuch.SetFeldDirekt(6, siebe + "|2");
    versuch.SetFeldTeil(3, 2, ErzeugeSiebliste(siebe));

    if (pNeu) {
        versuch.SetSiebModus(IstTrockensiebung(def.GetWert("BEZEICHNUNG"), pNeu->nTrockenNass));
        // The two defaults map in opposite ways: a curve default of 1 is stored as "0" and
        // anything else as "1", while a sum mode of 1 stays "1" and anything else becomes "0".
        versuch.SetFeldTeil(7, 3, pNeu->nKurvenverlauf == 1 ? "0" : "1");
        versuch.SetFeldTeil(7, 4, pNeu->nSummenmodus == 1 ? "1" : "0");
    }
    // Must follow fields 5 and 25 and come before the curves, since ErzeugeSollkurven depends on
    // the rebuilt row.
    versuch.AktualisiereListenzeile();
    versuch.SetFeldDirekt(11, ErzeugeSollkurven(versuch));
}

CVersuch* ErzeugeDuplikat(const CVersuch& quelle, const std::string& prefix, const std::string& nummer,
                          const std::string& versuchsID, const std::string& heute)
{
    auto* p = new CVersuch;
    // a copy: every field as the source holds it, field 18 with every ";"
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        p->SetFeldDirekt(n, quelle.GetFeld(n));
    // These items go in after the copy loop, which would otherwise overwrite them with the
    // source's values.
    p->SetFeldTeil(1, 0, prefix + nummer);
    p->SetFeldTeil(0, 0, versuchsID);
    p->SetFeldTeil(1, 5, heute);
    p->SetFeldTeil(1, 6, heute);
    p->SetFeldTeil(1, 9, heute);
    // Rebuilt last, so that the row reflects the new key and dates and not those of the source.
    p->AktualisiereListenzeile();
    return p;
}
