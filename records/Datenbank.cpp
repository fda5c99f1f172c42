#include "records/Datenbank.h"

#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "platform/ZeilenDatei.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace
{

constexpr int ANZ_VERSUCHE = 3; // tries for writing and for copying
constexpr auto WARTEZEIT = std::chrono::milliseconds(100);
constexpr int MIN_SATZZEILEN = 31; // a record with fewer lines is incomplete

bool BeginntMit(std::string_view zeile, std::string_view praefix)
{
    return zeile.substr(0, praefix.size()) == praefix;
}

// A record line has its first "~" at position 2.
bool IstSatzZeile(std::string_view zeile)
{
    return zeile.size() >= 3 && zeile[2] == '~' && zeile[0] != '~' && zeile[1] != '~';
}

// The number between "=" and "]" of a header line such as "[ANZ=12]".
int KopfZahl(std::string_view zeile)
{
    const size_t gleich = zeile.find('=');
    if (gleich == std::string_view::npos)
        return 0;
    std::string_view wert = zeile.substr(gleich + 1);
    const size_t zu = wert.find(']');
    if (zu != std::string_view::npos)
        wert = wert.substr(0, zu);
    return ZahlAtoi(wert);
}

// Replaces the "%s" of a (translated) message text one after the other.
std::string Formatiere(std::string text, std::initializer_list<std::string> werte)
{
    size_t pos = 0;
    for (const std::string& w : werte) {
        const size_t p = text.find("%s", pos);
        if (p == std::string::npos)
            break;
        text.replace(p, 2, w);
        pos = p + w.size();
    }
    return text;
}

// Checks a store line by line and, when asked, collects its records at the same time, so that
// the records come from exactly the lines that passed the check. A header line naming another
// version than 3001 is reported through pVersionNeuer; records are then no longer collected.
bool LeseDatenbank(CZeilenLeser& leser, std::vector<std::unique_ptr<CVersuch>>* pSaetze, bool* pVersionNeuer,
                   CSatzBeobachter* pBeobachter = nullptr, bool* pMigriert = nullptr)
{
    // the record before is complete: migrate it while its fields are still in the cache
    auto abschliessen = [pBeobachter, pMigriert](CVersuch* p) {
        const unsigned long long nStand = CVersuch::Aenderungsstand();
        p->KorrigiereNachLaden();
        if (pMigriert && CVersuch::Aenderungsstand() != nStand)
            *pMigriert = true;
        if (pBeobachter)
            pBeobachter->Satz(*p);
    };
    std::string_view zeile;
    bool bStart = false;
    bool bAnzGesehen = false;
    int nAnz = 0;
    while (leser.Naechste(zeile)) {
        if (BeginntMit(zeile, "DATA_START")) {
            bStart = true;
            if (bAnzGesehen && nAnz > 0 && pBeobachter && pSaetze)
                pBeobachter->Angekuendigt(std::min(size_t(nAnz), CSatzBeobachter::MAX_ANGEKUENDIGT));
            break;
        }
        if (BeginntMit(zeile, "[ANZ=")) {
            bAnzGesehen = true;
            nAnz = KopfZahl(zeile);
        }
        if (pVersionNeuer && zeile.find("[VERSION=") != std::string_view::npos &&
            zeile.find("[VERSION=3001]") == std::string_view::npos) {
            *pVersionNeuer = true;
            pSaetze = nullptr;
        }
    }
    if (!bStart)
        return false;

    bool bStop = false;
    bool bKurz = false;
    long long nSaetze = 0;
    int nZeilen = 0; // record lines of the current record; its field index while collecting
    CVersuch* pAktuell = nullptr;
    while (leser.Naechste(zeile)) {
        if (!IstSatzZeile(zeile)) {
            if (BeginntMit(zeile, "DATA_STOP")) {
                bStop = true;
                if (pAktuell)
                    abschliessen(pAktuell);
                break;
            }
            continue;
        }
        if (zeile[0] == '0' && zeile[1] == '0') {
            if (nSaetze > 0 && nZeilen < MIN_SATZZEILEN)
                bKurz = true;
            nZeilen = 0;
            ++nSaetze;
            if (pAktuell)
                abschliessen(pAktuell);
            pAktuell = nullptr;
            if (pSaetze) {
                pSaetze->push_back(std::make_unique<CVersuch>());
                pAktuell = pSaetze->back().get();
            }
        } else if (nSaetze == 0) {
            continue; // record lines before the first "00" belong to no record
        }
        // fields in line order, each as stored (field 18 keeps every ";", so a load and save
        // of an untouched store writes the same lines); the two digits only mark where a
        // record starts, and lines beyond the 33rd are ignored
        if (pAktuell)
            pAktuell->SetFeldDirekt(nZeilen, zeile.substr(3));
        if (nZeilen < CVersuch::ANZ_FELDER)
            ++nZeilen;
    }
    return !leser.Fehler() && bStop && !bKurz && (!bAnzGesehen || nAnz == nSaetze);
}

} // namespace

bool PruefeDatenbankInhalt(std::string_view inhalt)
{
    CZeilenLeser leser(inhalt);
    return LeseDatenbank(leser, nullptr, nullptr);
}

bool PruefeDatenbankDatei(const std::string& pfad)
{
    CZeilenLeser leser(pfad);
    return LeseDatenbank(leser, nullptr, nullptr);
}

bool LadeDatenbank(std::vector<CVersuch*>& aVersuche, const std::string& ordner, CSatzBeobachter* pBeobachter,
                   bool* pWieGespeichert, bool* pAusErsatz)
{
    if (pWieGespeichert)
        *pWieGespeichert = false;
    if (pAusErsatz)
        *pAusErsatz = false;
    const std::string pfadDb = PfadVerbinden(ordner, DATENBANK_DATEI);
    const std::string pfadTmp = PfadVerbinden(ordner, DATENBANK_TMP_DATEI);
    std::vector<std::unique_ptr<CVersuch>> saetze;
    bool bVersionNeuer = false;
    bool bGueltig = false;
    bool bMigriert = false;
    const std::string* pGelesen = nullptr;
    for (const std::string* pPfad : {&pfadDb, &pfadTmp}) {
        saetze.clear();
        bVersionNeuer = false;
        bMigriert = false;
        CZeilenLeser leser(*pPfad);
        if (pBeobachter)
            pBeobachter->Beginne();
        if (LeseDatenbank(leser, &saetze, &bVersionNeuer, pBeobachter, &bMigriert)) {
            bGueltig = true;
            pGelesen = pPfad;
            break;
        }
    }
    if (!bGueltig) {
        std::string text = TranslateMsg(5061, "Die Datenbank kann nicht eingelesen werden!\n\nWeder '%s' noch "
                                              "'%s' ist eine vollständige Datenbank-Datei.");
        ZMessageBox(Formatiere(text, {pfadDb, pfadTmp}), MB_OK | MB_ICONSTOP, nullptr,
                    TranslateMsg(5148, "Kein Zugriff auf Daten-Datei"));
        return false;
    }
    if (bVersionNeuer) {
        ZMessageBox(TranslateMsg(5060, "Die Datenbank wurde mit einer neueren Programmversion erstellt und kann "
                                       "nicht eingelesen werden!"),
                    MB_OK | MB_ICONSTOP);
        return false;
    }
    aVersuche.reserve(aVersuche.size() + saetze.size());
    for (auto& p : saetze)
        aVersuche.push_back(p.release()); // each migrated by KorrigiereNachLaden as it was read
    if (pWieGespeichert)
        *pWieGespeichert = pGelesen == &pfadDb && !bMigriert;
    if (pAusErsatz)
        *pAusErsatz = pGelesen == &pfadTmp;
    return true;
}

namespace
{

// Writes the store text of the records through a buffer of about a megabyte; the file stays
// open (not yet in place).
bool SchreibeDatenbank(const std::vector<CVersuch*>& aVersuche, CAtomareDatei& datei)
{
    constexpr size_t PORTION = size_t(1) << 20;
    int nAnz = 0;
    for (const CVersuch* p : aVersuche)
        if (p)
            ++nAnz;
    std::string puffer;
    puffer.reserve(PORTION + 64 * 1024);
    puffer += "\r\n[VERSION=3001]\r\n[ANZ=";
    puffer += ZahlText(nAnz);
    puffer += "]\r\nDATA_START";
    for (const CVersuch* p : aVersuche) {
        if (!p)
            continue;
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
            puffer += "\r\n";
            p->HaengeDatensatzZeileAn(puffer, n);
        }
        if (puffer.size() >= PORTION) {
            if (!datei.Schreibe(puffer))
                return false;
            puffer.clear();
        }
    }
    puffer += "\r\nDATA_STOP\r\n";
    return datei.Schreibe(puffer);
}

} // namespace

bool SchreibeDatenbankDatei(const std::vector<CVersuch*>& aVersuche, const std::string& pfad)
{
    CAtomareDatei datei(pfad);
    return datei.IstOffen() && SchreibeDatenbank(aVersuche, datei) && datei.Schliesse();
}

bool SpeichereDatenbank(const std::vector<CVersuch*>& aVersuche, const std::string& ordner)
{
    const std::string pfadDb = PfadVerbinden(ordner, DATENBANK_DATEI);
    const std::string pfadTmp = PfadVerbinden(ordner, DATENBANK_TMP_DATEI);

    // data_tmp.db is checked as written, before it is synced and renamed into place: the check
    // reads the very bytes while the disk is still busy with them, and a file that fails it
    // never becomes data_tmp.db. The folder is synced once, after data.db is replaced too (until
    // then a crash leaves the former data_tmp.db or the new one, both whole).
    bool bGeschrieben = false;
    for (int i = 0; i < ANZ_VERSUCHE && !bGeschrieben; ++i) {
        CAtomareDatei datei(pfadTmp);
        bGeschrieben = datei.IstOffen() && SchreibeDatenbank(aVersuche, datei) &&
                       PruefeDatenbankDatei(datei.TempPfad()) && datei.Schliesse(false);
        if (!bGeschrieben)
            std::this_thread::sleep_for(WARTEZEIT);
    }
    if (!bGeschrieben)
        return false;

    // data.db becomes equal to the checked data_tmp.db, which stays as the fallback of the next
    // load. Where the file system has links, data.db becomes a second name of that very file:
    // no file is ever rewritten in place (each write of either name goes to a new file renamed
    // over it), so the two share a file only until the next save replaces one of them. The
    // link is made under a temporary name and renamed over data.db, so data.db is always whole.
    for (int i = 0; i < ANZ_VERSUCHE; ++i) {
        std::string link;
        if (VerknuepfeAlsTempDatei(pfadTmp, pfadDb, link)) {
            const bool ok = BenenneUm(link, pfadDb) && SynchronisiereOrdner(ordner);
            if (!ok)
                LoescheDatei(link);
            // the same file as the one checked above holds the same bytes
            if (ok && IstDieselbeDatei(pfadDb, pfadTmp))
                return true;
        } else if (KopiereDateiAtomar(pfadTmp, pfadDb) && PruefeDatenbankDatei(pfadDb)) {
            return true; // a share without links: a checked copy, as before
        }
        std::this_thread::sleep_for(WARTEZEIT);
    }
    return false;
}
