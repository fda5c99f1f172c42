#include "shell/archiv/Archiv.h"

#include "shell/archiv/ArchivVermerk.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/ZeilenDatei.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include <pthread.h>
#include <unistd.h>

std::string ArchivMonat(const CVersuch& versuch)
{
    return std::string(versuch.GetFeldTeilSicht(1, 11).substr(0, 6));
}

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

namespace
{
ArchivSchritt g_fnSchritt = nullptr;

void Schritt(const char* schritt, const std::string& monat = {})
{
    if (g_fnSchritt)
        g_fnSchritt(schritt, monat);
}

} // namespace

void SetzeArchivSchritt(ArchivSchritt f)
{
    g_fnSchritt = f;
}

SArchivLauf Archiviere(CVersuchsBestand& bestand, const std::string& ordner, const std::vector<std::string>& aMonate,
                       std::time_t jetzt)
{
    SArchivLauf lauf;
    // the rows of each month and how many tests carry each id, found in one pass
    std::map<std::string, size_t> index;
    for (size_t k = 0; k < aMonate.size(); ++k)
        index.emplace(aMonate[k], k);
    std::vector<std::vector<int>> aZeilen(aMonate.size());
    std::unordered_map<std::string_view, int> anzahlId;
    anzahlId.reserve(size_t(bestand.GetAnzahl()));
    for (int z = 0; z < bestand.GetAnzahl(); ++z) {
        const CVersuch* p = bestand.GetVersuch(z);
        if (!p)
            continue;
        ++anzahlId[p->GetFeldTeilSicht(0, 0)];
        const auto it = index.find(ArchivMonat(*p));
        if (it != index.end())
            aZeilen[it->second].push_back(z);
    }

    std::vector<size_t> aOffen;
    for (size_t k = 0; k < aMonate.size(); ++k) {
        if (DateiExistiert(ArchivDateiPfad(ordner, aMonate[k])))
            lauf.aErgebnis.push_back(aMonate[k] + "|-1");
        else {
            lauf.aErgebnis.push_back(aMonate[k] + "|-2"); // until its file is written
            if (index[aMonate[k]] == k)
                aOffen.push_back(k);
        }
    }
    // a month named twice finds the file its first mention wrote
    auto wiederholte = [&] {
        for (size_t k = 0; k < aMonate.size(); ++k)
            if (const size_t erster = index[aMonate[k]]; erster != k && lauf.aErgebnis[erster] == aMonate[k] + "|1")
                lauf.aErgebnis[k] = aMonate[k] + "|-1";
    };
    if (aOffen.empty())
        return lauf;
    // Every test that leaves needs an id of its own, as a dearchive skips every id the store
    // knows and the next start finds an interrupted run's tests by their ids: a test without
    // one, or whose id another test shares, gets a new one, and the store is saved with it
    // before anything else happens.
    std::vector<int> aOhneId;
    for (size_t k : aOffen)
        for (int z : aZeilen[k]) {
            const std::string_view id = bestand.GetVersuch(z)->GetFeldTeilSicht(0, 0);
            if (id.empty() || anzahlId[id] > 1)
                aOhneId.push_back(z);
        }
    if (!aOhneId.empty()) {
        std::set<std::string> vergeben;
        auto bekannt = [&](const std::string& id) {
            return vergeben.count(id) > 0 || anzahlId.count(id) > 0 || bestand.IstIdBekannt(id);
        };
        std::vector<std::string> aNeu;
        for (int z : aOhneId) {
            aNeu.push_back(NeueVersuchsId(*bestand.GetVersuch(z), jetzt, bekannt));
            vergeben.insert(aNeu.back());
        }
        anzahlId.clear(); // its keys look into the fields that change now
        for (size_t i = 0; i < aOhneId.size(); ++i)
            bestand.SetzeId(aOhneId[i], aNeu[i]);
        lauf.nNeueIds = int(aOhneId.size());
        if (!bestand.Speichere()) {
            lauf.bSpeicherFehler = true;
            return lauf;
        }
        Schritt("ids");
    }

    // each month's file complete under a temporary name, the run's own by its identity
    SVermerkLauf v{false, ordner, {}, DateiKennung(ordner)};
    std::vector<std::unique_ptr<CAtomareDatei>> aDateien;
    std::vector<size_t> aGeschrieben; // indexes into aMonate, as aDateien and v.monate
    for (size_t k : aOffen) {
        const std::string& monat = aMonate[k];
        std::vector<const CVersuch*> aVersuche;
        aVersuche.reserve(aZeilen[k].size());
        for (int z : aZeilen[k])
            aVersuche.push_back(bestand.GetVersuch(z));
        auto datei = std::make_unique<CAtomareDatei>(PfadVerbinden(ordner, ArchivDateiName(monat)));
        datei->ErsetzeNicht();
        if (!SchreibeXmlInDatei(*datei, WURZEL_ARCHIV, aVersuche, jetzt) || !datei->Fertig())
            continue;
        const std::string kennung = DateiKennung(datei->TempPfad(), true);
        if (kennung.empty())
            continue;
        Schritt("entwurf", monat);
        SVermerkMonat& m = v.monate.emplace_back(SVermerkMonat{monat, {}, kennung});
        m.ids.reserve(aVersuche.size());
        m.summen.reserve(aVersuche.size());
        for (const CVersuch* p : aVersuche) {
            m.ids.push_back(p->GetFeldTeil(0, 0));
            m.summen.push_back(VersuchSumme(*p));
        }
        aDateien.push_back(std::move(datei));
        aGeschrieben.push_back(k);
    }
    if (aDateien.empty())
        return lauf;

    const std::string vermerk = VermerkPfad(bestand);
    if (!vermerk.empty()) {
        lauf.eVermerk = HaengeVermerkAn(vermerk, v);
        if (lauf.eVermerk != EVermerkAnhang::Ok) {
            lauf.bVermerkFehler = true;
            return lauf; // the temporary files go with their writers
        }
        Schritt("vermerk");
    }

    std::vector<int> aWeg;
    for (size_t i = 0; i < aDateien.size(); ++i) {
        const size_t k = aGeschrieben[i];
        const std::string& monat = aMonate[k];
        // never over a file: one that appeared meanwhile (another plant's) keeps its place
        if (!aDateien[i]->Ersetze()) {
            if (DateiExistiert(ArchivDateiPfad(ordner, monat)))
                lauf.aErgebnis[k] = monat + "|-1";
            continue;
        }
        Schritt("datei", monat);
        aWeg.insert(aWeg.end(), aZeilen[k].begin(), aZeilen[k].end());
        lauf.aErgebnis[k] = monat + "|1";
    }
    wiederholte();
    if (!aWeg.empty()) {
        if (!EntferneUndSpeichere(bestand, aWeg)) {
            // the files hold the tests; the note lets the next start finish what a later save
            // does not
            lauf.bSpeicherFehler = true;
            return lauf;
        }
        Schritt("gespeichert");
    }
    if (!vermerk.empty()) {
        ErsetzeVermerkLauf(vermerk, v, {});
        Schritt("fertig");
    }
    return lauf;
}

namespace
{
// Thousands of records that leave at once hold hundreds of thousands of texts; freeing them
// costs more than loading them did, and the start after a killed archive run would wait for
// it. Their texts move into one block that a thread of its own frees once the store is saved.
// One such thread at a time; the last one is waited for when the program ends.
void NimmTexteHeraus(const CVersuchsBestand& bestand, const std::vector<int>& aZeilen, std::vector<CVersuch>& aTexte)
{
    std::vector<CVersuch*> aVersuche;
    aVersuche.reserve(aZeilen.size());
    for (int z : aZeilen)
        if (CVersuch* p = bestand.GetVersuch(z))
            aVersuche.push_back(p);
    constexpr size_t VORAUS = 4; // the records lie scattered: each is fetched ahead of its turn
    for (size_t i = 0; i < aVersuche.size(); ++i) {
        if (i + VORAUS < aVersuche.size())
            for (size_t b = 0; b < sizeof(CVersuch); b += 64)
                __builtin_prefetch(reinterpret_cast<const char*>(aVersuche[i + VORAUS]) + b);
        CVersuch* p = aVersuche[i];
        aTexte.push_back(std::move(*p));
        p->SetFeldDirekt(0, aTexte.back().GetFeld(0)); // the store forgets the test by its id
    }
}

std::jthread& Freigabe()
{
    static std::jthread s_freigabe;
    return s_freigabe;
}

std::atomic<FreigabeHalt> g_fnFreigabeHalt{nullptr};

// A process forked while the thread frees would find the allocator's lock taken for ever (and a
// thread to wait for that it does not have): a fork waits for the thread first.
void WarteAufFreigabe()
{
    if (!Freigabe().joinable())
        return;
    if (const FreigabeHalt f = g_fnFreigabeHalt.load())
        f(EFreigabe::Erwartet);
    Freigabe().join();
}

void GibImHintergrundFrei(std::vector<CVersuch> aTexte)
{
    static const int s_nVorFork = ::pthread_atfork(WarteAufFreigabe, nullptr, nullptr);
    if (aTexte.empty())
        return;
    WarteAufFreigabe();
    if (s_nVorFork != 0)
        return; // without that guard the texts are freed here, as they go out of scope
    try {
        Freigabe() = std::jthread([aTexte = std::move(aTexte)]() mutable {
            const FreigabeHalt f = g_fnFreigabeHalt.load();
            if (f)
                f(EFreigabe::Beginnt);
            std::vector<CVersuch>().swap(aTexte);
            if (f)
                f(EFreigabe::Fertig);
        });
    } catch (const std::system_error&) {
        // no thread to be had: freed here
    }
}
} // namespace

void SetzeFreigabeHalt(FreigabeHalt f)
{
    g_fnFreigabeHalt = f;
}

bool EntferneUndSpeichere(CVersuchsBestand& bestand, std::vector<int>& aZeilen)
{
    std::sort(aZeilen.begin(), aZeilen.end());
    aZeilen.erase(std::unique(aZeilen.begin(), aZeilen.end()), aZeilen.end());
    // in portions from the last row on: the rows before keep their numbers, and each portion's
    // emptied records are still in the cache when the store deletes them
    constexpr size_t PORTION = 1000;
    std::vector<CVersuch> aTexte;
    aTexte.reserve(aZeilen.size());
    for (size_t bis = aZeilen.size(); bis > 0;) {
        const size_t von = bis > PORTION ? bis - PORTION : 0;
        const std::vector<int> aPortion(aZeilen.begin() + ptrdiff_t(von), aZeilen.begin() + ptrdiff_t(bis));
        NimmTexteHeraus(bestand, aPortion, aTexte);
        bestand.Entferne(aPortion);
        bis = von;
    }
    const bool bOk = bestand.Speichere();
    GibImHintergrundFrei(std::move(aTexte));
    return bOk;
}

EXmlLesen DearchiviereMonat(CVersuchsBestand& bestand, const std::string& ordner, const std::string& monat,
                            std::string& ergebnis, std::vector<std::string>* pIds,
                            std::vector<SPruefungText>* pPruefungen)
{
    ergebnis.clear();
    std::vector<SPruefungText> aPruefungen;
    const EXmlLesen e = LeseXmlDatei(ArchivDateiPfad(ordner, monat), WURZEL_ARCHIV, aPruefungen);
    if (e != EXmlLesen::Ok)
        return e;
    const SAufnahme aufnahme = NimmPruefungenAuf(aPruefungen, bestand, true, pIds);
    ergebnis = monat + "|" + std::to_string(aufnahme.nAufgenommen) + "|" + std::to_string(aufnahme.nUebersprungen);
    if (pPruefungen)
        *pPruefungen = std::move(aPruefungen);
    return e;
}

bool IstOrdnerBeschreibbar(const std::string& ordner)
{
    std::string tmp;
    const int fd = ErzeugeTempDatei(PfadVerbinden(ordner, "probe"), tmp);
    if (fd < 0)
        return false;
    ::close(fd);
    return LoescheDatei(tmp);
}

namespace
{
// Takes the tests out of the store again that a dearchive took in (the records not in vorher).
void NimmZurueck(CVersuchsBestand& bestand, const std::vector<const CVersuch*>& vorher)
{
    std::unordered_set<const CVersuch*> alt(vorher.begin(), vorher.end());
    std::vector<int> aNeu;
    for (int z = 0; z < bestand.GetAnzahl(); ++z)
        if (const CVersuch* p = bestand.GetVersuch(z); p && !alt.count(p))
            aNeu.push_back(z);
    if (!aNeu.empty())
        bestand.Entferne(aNeu);
}
} // namespace

SDearchivLauf DearchiviereMonate(CVersuchsBestand& bestand, const std::string& ordner,
                                 const std::vector<std::string>& aMonate)
{
    SDearchivLauf lauf;
    if (!IstOrdnerBeschreibbar(ordner)) {
        lauf.bOrdnerGeschuetzt = true;
        return lauf;
    }
    std::vector<const CVersuch*> vorher;
    vorher.reserve(size_t(bestand.GetAnzahl()));
    for (int z = 0; z < bestand.GetAnzahl(); ++z)
        vorher.push_back(bestand.GetVersuch(z));
    SVermerkLauf v{true, ordner, {}, DateiKennung(ordner)};
    std::vector<std::string> aDateien;
    std::vector<std::vector<SPruefungText>> aInhalte; // each file's tests, as read
    for (const std::string& monat : aMonate) {
        const std::string pfad = ArchivDateiPfad(ordner, monat);
        const std::string kennung = DateiKennung(pfad, true);
        std::string ergebnis;
        std::vector<std::string> ids;
        std::vector<SPruefungText> aPruefungen;
        EXmlLesen e = DearchiviereMonat(bestand, ordner, monat, ergebnis, &ids, &aPruefungen);
        if (e == EXmlLesen::Ok && (kennung.empty() || DateiKennung(pfad, true) != kennung)) {
            // replaced while it was read: what came from it goes again, the file is left alone
            std::vector<const CVersuch*> bisher;
            for (int z = 0; z < bestand.GetAnzahl(); ++z)
                if (const CVersuch* p = bestand.GetVersuch(z);
                    std::find(ids.begin(), ids.end(), p->GetFeldTeilSicht(0, 0)) == ids.end() ||
                    std::find(vorher.begin(), vorher.end(), p) != vorher.end())
                    bisher.push_back(p);
            NimmZurueck(bestand, bisher);
            e = EXmlLesen::NichtLesbar;
        }
        if (e != EXmlLesen::Ok) {
            lauf.aLesefehler.emplace_back(monat, e);
            continue;
        }
        lauf.aErgebnis.push_back(ergebnis);
        aDateien.push_back(pfad);
        // each test as the store names it
        std::vector<std::uint64_t> summen;
        summen.reserve(aPruefungen.size());
        for (size_t k = 0; k < aPruefungen.size(); ++k) {
            std::unique_ptr<CVersuch> p = LeseVersuchAusText(aPruefungen[k].text);
            if (k < ids.size() && p->GetFeldTeilSicht(0, 0) != ids[k])
                p->SetFeldTeil(0, 0, ids[k]);
            summen.push_back(VersuchSumme(*p));
        }
        aInhalte.push_back(std::move(aPruefungen));
        v.monate.push_back({monat, std::move(ids), kennung, std::move(summen)});
    }
    // nothing may exist only in memory and in a file that a later save would duplicate
    const std::string vermerk = VermerkPfad(bestand);
    if (!vermerk.empty() && !aDateien.empty()) {
        lauf.eVermerk = HaengeVermerkAn(vermerk, v);
        if (lauf.eVermerk != EVermerkAnhang::Ok) {
            NimmZurueck(bestand, vorher);
            lauf.bVermerkFehler = true;
            lauf.aErgebnis.clear();
            return lauf;
        }
        Schritt("vermerk");
    }
    if (!bestand.Speichere()) {
        // the store on disk is the one before: the run did nothing the note must keep
        NimmZurueck(bestand, vorher);
        if (!vermerk.empty() && !aDateien.empty())
            ErsetzeVermerkLauf(vermerk, v, {});
        lauf.bSpeicherFehler = true;
        lauf.aErgebnis.clear();
        return lauf;
    }
    Schritt("gespeichert");

    // a file goes only when all of it is in the store: a test skipped because the store holds
    // another version of it (an older import) would be lost with it
    std::unordered_map<std::string_view, int> zeileVonId;
    zeileVonId.reserve(size_t(bestand.GetAnzahl()));
    for (int z = 0; z < bestand.GetAnzahl(); ++z)
        if (const CVersuch* p = bestand.GetVersuch(z))
            zeileVonId.emplace(p->GetFeldTeilSicht(0, 0), z);
    std::set<std::string> aOrdner;
    SVermerkLauf offen{true, ordner, {}, v.kennung};
    for (size_t i = 0; i < aDateien.size(); ++i) {
        const SVermerkMonat& m = v.monate[i];
        bool bGanz = true;
        for (size_t k = 0; k < m.ids.size(); ++k) {
            const auto it = zeileVonId.find(m.ids[k]);
            if (it == zeileVonId.end() || m.ids[k].empty() || k >= m.summen.size() ||
                VersuchSumme(*bestand.GetVersuch(it->second)) != m.summen[k]) {
                lauf.aAbweichend.push_back(LeseVersuchAusText(aInhalte[i][k].text)->GetFeldTeil(1, 0) + "|" + m.monat);
                bGanz = false;
            }
        }
        if (!bGanz) {
            lauf.aErgebnis[i] += "|!";
            continue;
        }
        if (DateiKennung(aDateien[i], true) != m.kennung)
            continue; // no longer the file that was read, as it was read
        if (LoescheDatei(aDateien[i])) {
            aOrdner.insert(OrdnerVon(aDateien[i]));
            Schritt("geloescht", aDateien[i]);
        } else {
            lauf.aNichtGeloescht.push_back(aDateien[i]);
            offen.monate.push_back(m);
        }
    }
    for (const std::string& o : aOrdner)
        SynchronisiereOrdner(o);
    // only this run's entry: others' pending runs stay; a file left is for the next start
    if (!vermerk.empty() && !aDateien.empty())
        ErsetzeVermerkLauf(vermerk, v, offen);
    Schritt("fertig");
    return lauf;
}

namespace
{
// " mm/yyyy    | "
std::string MonatSpalte(const std::string& monat)
{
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
        if (aufgenommen.size() < 5)
            aufgenommen.append(5 - aufgenommen.size(), ' ');
        text += MonatSpalte(StrGetFeld(e, '|', 0)) + aufgenommen + "           | " + StrGetFeld(e, '|', 2);
        // its file stays: a test of it is in the store in another version
        if (StrGetFeld(e, '|', 3) == "!")
            text += "    " + TranslateMsg(7304, "(nicht vollständig dearchiviert)");
        text += "\r\n";
    }
    return text;
}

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

std::vector<std::string> GetGewaehlteMonate(const std::vector<std::string>& aSchluessel,
                                            const std::vector<bool>& aHaken)
{
    std::vector<std::string> a;
    for (size_t i = 0; i < aSchluessel.size() && i < aHaken.size(); ++i)
        if (aHaken[i] && aSchluessel[i].size() == 6)
            a.push_back(aSchluessel[i]);
    return a;
}
