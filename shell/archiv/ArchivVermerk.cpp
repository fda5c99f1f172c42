#include "shell/archiv/ArchivVermerk.h"

#include "platform/Datei.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"

#include <algorithm>
#include <set>
#include <unordered_map>

namespace
{
constexpr const char KOPF[] = "ZELVO-VERMERK 2";
constexpr const char ENDE[] = "ENDE";

bool BeginntMit(const std::string& z, const char* vorsatz, std::string& rest)
{
    const size_t n = std::char_traits<char>::length(vorsatz);
    if (z.compare(0, n, vorsatz) != 0)
        return false;
    rest = z.substr(n);
    return true;
}

bool IstMonat(const std::string& s)
{
    return s.size() == 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ARCHIV=<yyyymm> <folder>" lines of earlier versions
bool LeseAlteForm(const std::vector<std::string>& zeilen, std::vector<SVermerkLauf>& laeufe)
{
    for (const std::string& z : zeilen) {
        std::string rest;
        if (z.empty())
            continue;
        if (!BeginntMit(z, "ARCHIV=", rest) || rest.size() < 8 || !IstMonat(rest.substr(0, 6)) || rest[6] != ' ')
            return false;
        laeufe.push_back({false, rest.substr(7), {{rest.substr(0, 6), {}}}});
    }
    return !laeufe.empty();
}

bool LeseAktuelleForm(const std::vector<std::string>& zeilen, std::vector<SVermerkLauf>& laeufe)
{
    if (zeilen.size() < 2 || zeilen.front() != KOPF || zeilen.back() != ENDE)
        return false;
    for (size_t i = 1; i + 1 < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        std::string rest;
        if (BeginntMit(z, "ARCHIVIEREN=", rest) || BeginntMit(z, "DEARCHIVIEREN=", rest)) {
            if (rest.empty())
                return false;
            laeufe.push_back({z[0] == 'D', rest, {}});
        } else if (BeginntMit(z, "MONAT=", rest)) {
            if (laeufe.empty() || !IstMonat(rest))
                return false;
            laeufe.back().monate.push_back({rest, {}});
        } else if (BeginntMit(z, "ID=", rest)) {
            if (laeufe.empty() || laeufe.back().monate.empty())
                return false;
            laeufe.back().monate.back().ids.push_back(rest);
        } else {
            return false;
        }
    }
    return true;
}
} // namespace

SVermerk LeseVermerk(const std::string& pfad)
{
    SVermerk v;
    if (pfad.empty() || !PfadExistiert(pfad))
        return v;
    std::vector<std::string> zeilen;
    if (!LeseTextZeilen(pfad, zeilen))
        v.form = EVermerkForm::Unlesbar;
    else if (LeseAktuelleForm(zeilen, v.laeufe))
        v.form = EVermerkForm::Aktuell;
    else if (v.laeufe.clear(); LeseAlteForm(zeilen, v.laeufe))
        v.form = EVermerkForm::Alt;
    else
        v.form = EVermerkForm::Beschaedigt;
    if (v.form != EVermerkForm::Aktuell && v.form != EVermerkForm::Alt)
        v.laeufe.clear();
    return v;
}

std::string VermerkText(const std::vector<SVermerkLauf>& laeufe)
{
    std::vector<std::string> zeilen{KOPF};
    for (const SVermerkLauf& l : laeufe) {
        zeilen.push_back((l.bDearchiv ? "DEARCHIVIEREN=" : "ARCHIVIEREN=") + l.ordner);
        for (const SVermerkMonat& m : l.monate) {
            zeilen.push_back("MONAT=" + m.monat);
            for (const std::string& id : m.ids)
                zeilen.push_back("ID=" + id);
        }
    }
    zeilen.push_back(ENDE);
    return VerbindeZeilen(zeilen);
}

bool HaengeVermerkAn(const std::string& pfad, const SVermerkLauf& lauf)
{
    SVermerk v = LeseVermerk(pfad);
    if (v.form != EVermerkForm::Keiner && v.form != EVermerkForm::Aktuell)
        return false; // the start has to deal with it first
    v.laeufe.push_back(lauf);
    return SchreibeDateiAtomar(pfad, VermerkText(v.laeufe));
}

std::string VermerkPfad(const CVersuchsBestand& bestand)
{
    const std::string ordner = bestand.Datenordner();
    return ordner.empty() ? std::string() : PfadVerbinden(ordner, ARCHIV_VERMERK);
}

// ---------------------------------------------------------------------------------------

namespace
{
// Whether the file's test, under the id the note gives it, is the store's test byte for byte.
bool GleichWieImBestand(const std::string& text, const std::string& id, const CVersuch& imBestand)
{
    std::unique_ptr<CVersuch> p = LeseVersuchAusText(text);
    if (p->GetFeldTeil(0, 0) != id)
        p->SetFeldTeil(0, 0, id); // a dearchive gave it a new one
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        if (p->GetFeld(n) != imBestand.GetFeld(n))
            return false;
    return true;
}

class CAufloesung
{
public:
    CAufloesung(CVersuchsBestand& bestand, SArchivAufraeumen& ergebnis) : m_bestand(bestand), m_ergebnis(ergebnis)
    {
        m_zeileVonId.reserve(size_t(bestand.GetAnzahl()));
        for (int z = 0; z < bestand.GetAnzahl(); ++z)
            if (const CVersuch* p = bestand.GetVersuch(z))
                m_zeileVonId.emplace(p->GetFeldTeil(0, 0), z);
    }

    // One month of a run: the store's tests that the file holds byte for byte leave the store
    // (archive), or the file goes when it holds only such tests (dearchive). Tests named by
    // the note that the file holds otherwise stay and are told.
    void Monat(const SVermerkLauf& lauf, const SVermerkMonat& m)
    {
        const std::string pfad = ArchivDateiPfad(lauf.ordner, m.monat);
        if (!DateiExistiert(pfad))
            return;
        std::vector<SPruefungText> aPruefungen;
        const EXmlLesen e = LeseXmlDatei(pfad, WURZEL_ARCHIV, aPruefungen);
        if (e == EXmlLesen::NichtLesbar) {
            m_bOffen = true; // later
            return;
        }
        // the file is the one the run wrote or read only while it holds the tests the note names
        const bool bPasst = e == EXmlLesen::Ok && aPruefungen.size() == m.ids.size();
        std::vector<int> gleich;
        bool bAlleGleich = bPasst;
        for (size_t k = 0; k < m.ids.size(); ++k) {
            const auto it = m_zeileVonId.find(m.ids[k]);
            if (m.ids[k].empty() || it == m_zeileVonId.end()) {
                bAlleGleich = false;
                continue;
            }
            const CVersuch& v = *m_bestand.GetVersuch(it->second);
            if (bPasst && GleichWieImBestand(aPruefungen[k].text, m.ids[k], v)) {
                gleich.push_back(it->second);
            } else {
                bAlleGleich = false;
                m_ergebnis.aDoppelt.push_back(v.GetFeldTeil(1, 0) + "|" + m.monat);
            }
        }
        if (!lauf.bDearchiv) {
            for (int z : gleich) {
                m_aWeg.push_back(z);
                m_zeileVonId.erase(m_bestand.GetVersuch(z)->GetFeldTeil(0, 0));
            }
            if (!gleich.empty())
                m_ergebnis.aVollendet.push_back(m.monat);
        } else if (bAlleGleich) {
            m_aLoeschen.emplace_back(pfad, m.monat);
        }
    }

    // Tests of an earlier version's run: told when they are in the store too, never moved.
    void AlterMonat(const SVermerkLauf& lauf, const SVermerkMonat& m)
    {
        std::vector<SPruefungText> aPruefungen;
        if (LeseXmlDatei(ArchivDateiPfad(lauf.ordner, m.monat), WURZEL_ARCHIV, aPruefungen) != EXmlLesen::Ok)
            return;
        for (const SPruefungText& p : aPruefungen) {
            const auto it = m_zeileVonId.find(LeseVersuchAusText(p.text)->GetFeldTeil(0, 0));
            if (it != m_zeileVonId.end() && !it->first.empty())
                m_ergebnis.aDoppelt.push_back(m_bestand.GetVersuch(it->second)->GetFeldTeil(1, 0) + "|" + m.monat);
        }
    }

    // The store is saved before any file goes; false when the note must stay.
    bool Schliesse()
    {
        if (!m_aWeg.empty() && !EntferneUndSpeichere(m_bestand, m_aWeg)) {
            m_ergebnis.bSpeicherFehler = true;
            return false;
        }
        std::set<std::string> ordner;
        for (const auto& [pfad, monat] : m_aLoeschen) {
            if (LoescheDatei(pfad)) {
                m_ergebnis.aEntfernt.push_back(monat);
                ordner.insert(OrdnerVon(pfad));
            } else {
                m_ergebnis.aNichtGeloescht.push_back(pfad);
                m_bOffen = true;
            }
        }
        for (const std::string& o : ordner)
            SynchronisiereOrdner(o);
        return !m_bOffen;
    }

private:
    CVersuchsBestand& m_bestand;
    SArchivAufraeumen& m_ergebnis;
    std::unordered_map<std::string, int> m_zeileVonId;
    std::vector<int> m_aWeg;
    std::vector<std::pair<std::string, std::string>> m_aLoeschen; // (file, month)
    bool m_bOffen = false;
};
} // namespace

SArchivAufraeumen RaeumeArchivAuf(CVersuchsBestand& bestand)
{
    SArchivAufraeumen ergebnis;
    const std::string pfad = VermerkPfad(bestand);
    const SVermerk v = LeseVermerk(pfad);
    switch (v.form) {
    case EVermerkForm::Keiner:
        return ergebnis;
    case EVermerkForm::Unlesbar:
        ergebnis.vermerkUnlesbar = pfad;
        return ergebnis;
    case EVermerkForm::Beschaedigt:
        // nothing in it can be acted on; it is told and goes, so it blocks no later run
        ergebnis.vermerkBeschaedigt = pfad;
        LoescheDatei(pfad);
        return ergebnis;
    default:
        break;
    }
    // nothing is decided while a folder of the note cannot be reached
    for (const SVermerkLauf& l : v.laeufe)
        if (!OrdnerExistiert(l.ordner) &&
            std::find(ergebnis.aOrdnerFehlt.begin(), ergebnis.aOrdnerFehlt.end(), l.ordner) ==
                ergebnis.aOrdnerFehlt.end())
            ergebnis.aOrdnerFehlt.push_back(l.ordner);
    if (!ergebnis.aOrdnerFehlt.empty())
        return ergebnis;

    CAufloesung aufloesung(bestand, ergebnis);
    for (const SVermerkLauf& l : v.laeufe)
        for (const SVermerkMonat& m : l.monate) {
            if (v.form == EVermerkForm::Alt)
                aufloesung.AlterMonat(l, m);
            else
                aufloesung.Monat(l, m);
        }
    if (aufloesung.Schliesse())
        LoescheDatei(pfad);
    return ergebnis;
}
