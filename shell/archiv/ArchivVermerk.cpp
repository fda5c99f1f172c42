#include "shell/archiv/ArchivVermerk.h"

#include "platform/Datei.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "shell/archiv/Archiv.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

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

// "<hex>,<hex>,..."
bool LeseSummen(const std::string& text, std::vector<std::uint64_t>& summen)
{
    const char* p = text.data();
    const char* const ende = p + text.size();
    while (p < ende) {
        std::uint64_t wert = 0;
        const auto [q, fehler] = std::from_chars(p, ende, wert, 16);
        if (fehler != std::errc() || q == p || (q < ende && *q != ','))
            return false;
        summen.push_back(wert);
        p = q < ende ? q + 1 : q;
    }
    return !summen.empty();
}

std::string SummenText(const std::vector<std::uint64_t>& summen)
{
    std::string text;
    text.reserve(summen.size() * 17);
    char puffer[20];
    for (std::uint64_t s : summen) {
        if (!text.empty())
            text += ',';
        const auto [q, fehler] = std::to_chars(puffer, puffer + sizeof puffer, s, 16);
        text.append(puffer, q);
    }
    return text;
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
        laeufe.push_back({false, rest.substr(7), {{rest.substr(0, 6), {}, {}}}, {}});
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
        // the id lines are nearly all of a note: asked first
        if (BeginntMit(z, "ID=", rest)) {
            if (laeufe.empty() || laeufe.back().monate.empty())
                return false;
            laeufe.back().monate.back().ids.push_back(std::move(rest));
        } else if (BeginntMit(z, "ARCHIVIEREN=", rest) || BeginntMit(z, "DEARCHIVIEREN=", rest)) {
            if (rest.empty())
                return false;
            laeufe.push_back({z[0] == 'D', rest, {}, {}});
        } else if (BeginntMit(z, "ORDNER=", rest)) {
            if (laeufe.empty() || !laeufe.back().monate.empty() || rest.empty())
                return false;
            laeufe.back().kennung = rest;
        } else if (BeginntMit(z, "MONAT=", rest)) {
            if (laeufe.empty() || !IstMonat(rest))
                return false;
            laeufe.back().monate.push_back({rest, {}, {}});
        } else if (BeginntMit(z, "DATEI=", rest)) {
            if (laeufe.empty() || laeufe.back().monate.empty() || !laeufe.back().monate.back().ids.empty() ||
                rest.empty())
                return false;
            laeufe.back().monate.back().kennung = rest;
        } else if (BeginntMit(z, "SUMMEN=", rest)) {
            if (laeufe.empty() || laeufe.back().monate.empty() || !laeufe.back().monate.back().summen.empty() ||
                !LeseSummen(rest, laeufe.back().monate.back().summen))
                return false;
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
    if (!DateiExistiert(pfad))
        v.form = EVermerkForm::KeineDatei;
    else if (!LeseTextZeilen(pfad, zeilen))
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
        if (!l.kennung.empty())
            zeilen.push_back("ORDNER=" + l.kennung);
        for (const SVermerkMonat& m : l.monate) {
            zeilen.push_back("MONAT=" + m.monat);
            if (!m.kennung.empty())
                zeilen.push_back("DATEI=" + m.kennung);
            for (const std::string& id : m.ids)
                zeilen.push_back("ID=" + id);
            if (!m.summen.empty())
                zeilen.push_back("SUMMEN=" + SummenText(m.summen));
        }
    }
    zeilen.push_back(ENDE);
    return VerbindeZeilen(zeilen);
}

namespace
{
// The note with these runs, or none without a run.
bool SchreibeVermerk(const std::string& pfad, const std::vector<SVermerkLauf>& laeufe)
{
    return laeufe.empty() ? LoescheDatei(pfad) || !PfadExistiert(pfad) : SchreibeDateiAtomar(pfad, VermerkText(laeufe));
}
} // namespace

EVermerkAnhang HaengeVermerkAn(const std::string& pfad, const SVermerkLauf& lauf)
{
    SVermerk v = LeseVermerk(pfad);
    switch (v.form) {
    case EVermerkForm::Keiner:
    case EVermerkForm::Aktuell:
        break;
    case EVermerkForm::Unlesbar:
        return EVermerkAnhang::NichtGeschrieben;
    case EVermerkForm::KeineDatei:
        return EVermerkAnhang::KeineDatei;
    default:
        return EVermerkAnhang::AndereForm; // the start has to deal with it first
    }
    v.laeufe.push_back(lauf);
    return SchreibeDateiAtomar(pfad, VermerkText(v.laeufe)) ? EVermerkAnhang::Ok : EVermerkAnhang::NichtGeschrieben;
}

bool ErsetzeVermerkLauf(const std::string& pfad, const SVermerkLauf& lauf, const SVermerkLauf& rest)
{
    SVermerk v = LeseVermerk(pfad);
    if (v.form != EVermerkForm::Aktuell)
        return false;
    const auto it = std::find(v.laeufe.rbegin(), v.laeufe.rend(), lauf);
    if (it == v.laeufe.rend())
        return true; // not there (any more): nothing of this run to do
    const auto pos = v.laeufe.erase(std::next(it).base());
    if (!rest.monate.empty())
        v.laeufe.insert(pos, rest);
    return SchreibeVermerk(pfad, v.laeufe);
}

std::string VermerkPfad(const CVersuchsBestand& bestand)
{
    const std::string ordner = bestand.Datenordner();
    return ordner.empty() ? std::string() : PfadVerbinden(ordner, ARCHIV_VERMERK);
}

// ---------------------------------------------------------------------------------------

std::uint64_t VersuchSumme(const CVersuch& versuch)
{
    // eight bytes a step, each field closed by its length: fast over a whole store
    std::uint64_t h = 0x9E3779B97F4A7C15ULL;
    auto mische = [&h](std::uint64_t w) {
        h ^= w;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    };
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
        const std::string& f = versuch.GetFeld(n);
        size_t i = 0;
        for (; i + 8 <= f.size(); i += 8) {
            std::uint64_t w;
            std::memcpy(&w, f.data() + i, 8);
            mische(w);
        }
        std::uint64_t w = 0;
        std::memcpy(&w, f.data() + i, f.size() - i);
        mische(w);
        mische(f.size());
    }
    return h;
}

namespace
{
// Whether the file's test, under the id the note gives it, is the store's test byte for byte;
// with bEigeneId only when the file holds it under that id.
bool GleichWieImBestand(const std::string& text, const std::string& id, const CVersuch& imBestand, bool bEigeneId)
{
    std::unique_ptr<CVersuch> p = LeseVersuchAusText(text);
    if (p->GetFeldTeil(0, 0) != id) {
        if (bEigeneId)
            return false;
        p->SetFeldTeil(0, 0, id); // a dearchive gave it a new one
    }
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        if (p->GetFeld(n) != imBestand.GetFeld(n))
            return false;
    return true;
}

// Runs f(von, bis) on the stretches of 0 to n: many are shared out to up to four threads, one
// stretch each (nothing f reads may change meanwhile, and each stretch writes only its own).
// A stretch whose thread cannot be started is worked here.
void TeileAuf(size_t n, const std::function<void(size_t, size_t)>& f)
{
    constexpr size_t MIN_JE_THREAD = 1000, MAX_THREADS = 4;
    if (n == 0)
        return;
    const size_t nTeile = std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), n / MIN_JE_THREAD),
                                             1, MAX_THREADS);
    auto teil = [&](size_t t) { f(n * t / nTeile, n * (t + 1) / nTeile); };
    std::vector<std::jthread> aThreads;
    size_t t = 1;
    for (; t < nTeile; ++t) {
        try {
            aThreads.emplace_back(teil, t);
        } catch (const std::system_error&) {
            break;
        }
    }
    for (; t < nTeile; ++t)
        teil(t);
    teil(0);
}
} // namespace

namespace
{
// A time in nanoseconds that falls on a whole second: where a file system keeps whole (or two)
// seconds, two files written within the same second share it.
bool IstGrob(std::string_view ns)
{
    long long wert = 0;
    const auto [p, fehler] = std::from_chars(ns.data(), ns.data() + ns.size(), wert);
    return fehler != std::errc() || p != ns.data() + ns.size() || wert % 1000000000LL == 0;
}
} // namespace

EDateiBeleg VergleicheDateiKennung(const std::string& vermerkt, const std::string& jetzt)
{
    // "<device>:<inode>:<size>:<last change>:<birth>" (birth "-" where the file system keeps
    // none); a note of the version before has no birth, an older one no identity at all
    std::vector<std::string_view> v, j;
    StrZerlegeAlle(vermerkt, ':', v);
    StrZerlegeAlle(jetzt, ':', j);
    if (v.size() != 5 || j.size() != 5 || v[0] != j[0] || v[1] != j[1])
        return EDateiBeleg::Unbelegt;
    const bool bStand = v[2] == j[2] && v[3] == j[3];
    const bool bGeburtV = v[4] != "-", bGeburtJ = j[4] != "-";
    if (bGeburtV && bGeburtJ && v[4] != j[4])
        return EDateiBeleg::Unbelegt; // another file that got the inode of the run's
    if (bGeburtV && bGeburtJ && !IstGrob(v[4]))
        return bStand ? EDateiBeleg::Dieselbe : EDateiBeleg::Beschrieben;
    // Without a birth a file that got the inode of the run's deleted one may repeat its size and
    // time: within the same second where times are whole seconds, and only improbably to the
    // nanosecond otherwise. Neither proves the file the run's; what it holds may.
    return bStand && !IstGrob(v[3]) ? EDateiBeleg::OhneGeburt : EDateiBeleg::Unbelegt;
}

namespace
{
// Removes the temporary files the run's writer left (killed before it gave a month's file its
// name, or between its two names): only files that are provably that very file.
void EntferneTempDateien(const SVermerkLauf& lauf)
{
    if (lauf.bDearchiv || !OrdnerExistiert(lauf.ordner))
        return;
    for (const std::string& name : DateienImOrdner(lauf.ordner, "*")) {
        if (!IstTempDateiName(name))
            continue;
        for (const SVermerkMonat& m : lauf.monate)
            if (!m.kennung.empty() && name.find("-" + ArchivDateiName(m.monat) + "-") != std::string::npos) {
                const std::string pfad = PfadVerbinden(lauf.ordner, name);
                // untouched since its writer was killed (a file of the same inode, size and time to
                // the nanosecond is taken for it where no birth is kept)
                const EDateiBeleg beleg = VergleicheDateiKennung(m.kennung, DateiKennung(pfad, true));
                if (beleg == EDateiBeleg::Dieselbe || beleg == EDateiBeleg::OhneGeburt)
                    LoescheDatei(pfad);
                break;
            }
    }
}

class CAufloesung
{
public:
    CAufloesung(CVersuchsBestand& bestand, SArchivAufraeumen& ergebnis) : m_bestand(bestand), m_ergebnis(ergebnis)
    {
        // the records and ids are read in place: no record changes before the rows leave in
        // Schliesse
        const size_t n = size_t(bestand.GetAnzahl());
        m_aVersuche.reserve(n);
        for (size_t z = 0; z < n; ++z)
            m_aVersuche.push_back(bestand.GetVersuch(int(z)));
        m_zeileVonId.reserve(n);
        for (size_t z = 0; z < n; ++z) {
            HoleVorab(z, n, [this](size_t k) { return m_aVersuche[k]; }, {0});
            if (const CVersuch* p = m_aVersuche[z])
                m_zeileVonId.emplace(p->GetFeldTeilSicht(0, 0), int(z));
        }
        m_aGenommen.assign(n, 0);
    }

    // For the months of the runs whose files may be untouched: the rows of the tests they name
    // and those tests' checksums, all at once and over several threads (thousands of records
    // are read at the pace of memory, not of the processor).
    void BerechneSummen(const std::vector<const SVermerkLauf*>& aLaeufe)
    {
        struct SAufgabe {
            const SVermerkMonat* pMonat;
            std::vector<int>* pZeilen;
            std::vector<std::uint64_t>* pSummen;
            size_t nAnfang; // of its tests among all
        };
        std::vector<SAufgabe> aAufgaben;
        size_t n = 0;
        for (const SVermerkLauf* l : aLaeufe)
            for (const SVermerkMonat& m : l->monate)
                if (!m.kennung.empty() && m.summen.size() == m.ids.size() &&
                    m_zeilenVonMonat.find(&m) == m_zeilenVonMonat.end()) {
                    std::vector<int>& aZeilen = m_zeilenVonMonat[&m];
                    std::vector<std::uint64_t>& aSummen = m_summenVonMonat[&m];
                    aZeilen.assign(m.ids.size(), -1);
                    aSummen.assign(m.ids.size(), 0);
                    aAufgaben.push_back({&m, &aZeilen, &aSummen, n});
                    n += m.ids.size();
                }
        TeileAuf(n, [&](size_t von, size_t bis) {
            auto a = std::upper_bound(aAufgaben.begin(), aAufgaben.end(), von,
                                      [](size_t i, const SAufgabe& x) { return i < x.nAnfang; });
            for (--a; von < bis; ++von) {
                while (von >= a->nAnfang + a->pMonat->ids.size())
                    ++a;
                const size_t k = von - a->nAnfang;
                const int z = Zeile(a->pMonat->ids[k]);
                (*a->pZeilen)[k] = z;
                if (z >= 0)
                    (*a->pSummen)[k] = VersuchSumme(*m_aVersuche[size_t(z)]);
            }
        });
    }

    // One month of run nLauf: the store's tests that the run's file holds byte for byte leave
    // the store (archive), or the file goes when it holds only such tests (dearchive). Tests
    // named by the note that the file holds otherwise stay and are told. A file that may be the
    // run's but cannot be proven so (another identity: copied, restored, saved again; no birth
    // and what it holds does not prove it; or a note that recorded none that proves it) decides
    // nothing on its own: an archive month whose file holds every noted test byte for byte is
    // asked about (aFragen) unless bAngenommen (the lab said to finish), a dearchive month's
    // file stays. An archive month without its file is let go (NimmOhneDatei). False while the
    // month cannot be decided yet.
    bool Monat(size_t nLauf, const SVermerkLauf& lauf, const SVermerkMonat& m, bool bAngenommen)
    {
        const std::string pfad = ArchivDateiPfad(lauf.ordner, m.monat);
        if (!DateiExistiert(pfad)) {
            if (!lauf.bDearchiv) // a dearchive deletes its files: gone, it is done
                m_aOhneDatei.push_back(m.monat);
            return true;
        }
        const EDateiBeleg beleg = VergleicheDateiKennung(m.kennung, DateiKennung(pfad, true));
        // untouched since the run, as its birth proves: what it holds is known by the note's
        // checksums
        const bool bUnberuehrt = beleg == EDateiBeleg::Dieselbe && m.summen.size() == m.ids.size();
        std::vector<SPruefungText> aPruefungen;
        const EXmlLesen e = bUnberuehrt ? EXmlLesen::Ok : LeseXmlDatei(pfad, WURZEL_ARCHIV, aPruefungen);
        if (e == EXmlLesen::NichtLesbar)
            return false;
        // the file is the one the run wrote or read only while it holds the tests the note names
        const bool bPasst = bUnberuehrt || (e == EXmlLesen::Ok && aPruefungen.size() == m.ids.size());
        bool bBelegt = beleg != EDateiBeleg::Unbelegt;
        // an archive file not proven by its birth holds a noted test only under the noted id
        const bool bEigeneIds = !lauf.bDearchiv && beleg != EDateiBeleg::Dieselbe && beleg != EDateiBeleg::Beschrieben;
        SVergleich vgl = Vergleiche(lauf, m, bBelegt, bEigeneIds, bUnberuehrt, bPasst, e, aPruefungen);
        // without a birth only its content makes the file the run's: every noted test the store
        // holds, byte for byte
        if (beleg == EDateiBeleg::OhneGeburt && (!bPasst || !vgl.anders.empty())) {
            bBelegt = false;
            vgl = Vergleiche(lauf, m, bBelegt, bEigeneIds, bUnberuehrt, bPasst, e, aPruefungen);
        }
        auto melde = [&](const std::vector<int>& aZ) {
            for (int z : aZ)
                m_ergebnis.aDoppelt.push_back(m_aVersuche[size_t(z)]->GetFeldTeil(1, 0) + "|" + m.monat);
        };
        if (!bBelegt) {
            if (!lauf.bDearchiv && bPasst && vgl.bAlleDarin && vgl.anders.empty() && !vgl.gleich.empty()) {
                if (!bAngenommen) {
                    m_aFrageMonate.push_back(m.monat);
                    return false; // until the lab decides
                }
            } else {
                // in the store and, maybe, in the file: nothing moves, the lab is told
                melde(vgl.darin);
                return true;
            }
        } else {
            melde(vgl.anders);
        }
        if (!lauf.bDearchiv) {
            // a test leaves once: another month naming it finds it no longer
            for (int z : vgl.gleich) {
                m_aWeg.push_back(z);
                m_aGenommen[size_t(z)] = 1;
            }
            if (!vgl.gleich.empty())
                m_ergebnis.aVollendet.push_back(m.monat);
        } else if (vgl.bAlleGleich) {
            m_aLoeschen.push_back({pfad, m.monat, DateiKennung(pfad, true), nLauf});
        }
        return true;
    }

    // The months of the last run asked about (Monat), taken.
    std::vector<std::string> NimmFrageMonate() { return std::exchange(m_aFrageMonate, {}); }
    // The months of the last run whose archive file is gone (Monat), taken.
    std::vector<std::string> NimmOhneDatei() { return std::exchange(m_aOhneDatei, {}); }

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

    // The store is saved before any file goes; false when the save failed. aOffen receives the
    // runs with a file that could not be deleted.
    bool Schliesse(std::vector<bool>& aOffen)
    {
        m_zeileVonId.clear(); // its ids point into records about to go
        if (!m_aWeg.empty() && !EntferneUndSpeichere(m_bestand, m_aWeg)) {
            m_ergebnis.bSpeicherFehler = true;
            return false;
        }
        std::set<std::string> ordner;
        for (const SLoeschen& l : m_aLoeschen) {
            if (l.kennung.empty() || DateiKennung(l.pfad, true) != l.kennung)
                continue; // replaced or written since it was compared
            if (LoescheDatei(l.pfad)) {
                m_ergebnis.aEntfernt.push_back(l.monat);
                ordner.insert(OrdnerVon(l.pfad));
            } else {
                m_ergebnis.aNichtGeloescht.push_back(l.pfad);
                aOffen[l.nLauf] = true;
            }
        }
        for (const std::string& o : ordner)
            SynchronisiereOrdner(o);
        return true;
    }

private:
    // The noted tests of a month against the store: gleich (the file holds them byte for byte),
    // anders (otherwise), darin (both, in file order), and whether all are equal, all in it.
    struct SVergleich {
        std::vector<int> gleich, anders, darin;
        bool bAlleGleich = true, bAlleDarin = true;
    };
    SVergleich Vergleiche(const SVermerkLauf& lauf, const SVermerkMonat& m, bool bBelegt, bool bEigeneIds,
                          bool bUnberuehrt, bool bPasst, EXmlLesen e, const std::vector<SPruefungText>& aPruefungen)
    {
        const auto itSummen = m_summenVonMonat.find(&m);
        auto istGleich = [&](size_t k, int z) {
            const CVersuch& v = *m_aVersuche[size_t(z)];
            if (!bUnberuehrt)
                return GleichWieImBestand(aPruefungen[k].text, m.ids[k], v, bEigeneIds);
            return (itSummen != m_summenVonMonat.end() ? itSummen->second[k] : VersuchSumme(v)) == m.summen[k];
        };
        // Whether the file holds the noted test at all: where the file is not proven the run's,
        // an archived test is its test only under its own id (a dearchive may have given the
        // store's copy a new one); another plant's file holds other ids.
        std::set<std::string> idsDerDatei;
        if (!bBelegt && e == EXmlLesen::Ok && !lauf.bDearchiv)
            for (const SPruefungText& p : aPruefungen)
                idsDerDatei.insert(LeseVersuchAusText(p.text)->GetFeldTeil(0, 0));
        auto istDarin = [&](size_t k) {
            if (bBelegt || lauf.bDearchiv || e != EXmlLesen::Ok)
                return true;
            return idsDerDatei.count(m.ids[k]) > 0;
        };
        SVergleich vgl;
        vgl.bAlleGleich = bPasst;
        const std::vector<int>& aZeilen = ZeilenVon(m);
        for (size_t k = 0; k < m.ids.size(); ++k) {
            const int z = aZeilen[k];
            if (z < 0 || m_aGenommen[size_t(z)]) {
                vgl.bAlleGleich = false;
                continue;
            }
            if (!istDarin(k)) {
                vgl.bAlleDarin = false;
                continue;
            }
            const bool bGleich = bPasst && istGleich(k, z);
            (bGleich ? vgl.gleich : vgl.anders).push_back(z);
            vgl.darin.push_back(z);
            if (!bGleich)
                vgl.bAlleGleich = false;
        }
        return vgl;
    }

    // The row of the test with this id (the first, when several share it); -1 for none or no id.
    int Zeile(const std::string& id) const
    {
        const auto it = id.empty() ? m_zeileVonId.end() : m_zeileVonId.find(id);
        return it == m_zeileVonId.end() ? -1 : it->second;
    }
    // The rows of the tests the month names, in its order; looked up once per month.
    const std::vector<int>& ZeilenVon(const SVermerkMonat& m)
    {
        const auto [it, bNeu] = m_zeilenVonMonat.try_emplace(&m);
        if (bNeu) {
            it->second.reserve(m.ids.size());
            for (const std::string& id : m.ids)
                it->second.push_back(Zeile(id));
        }
        return it->second;
    }

    struct SLoeschen {
        std::string pfad, monat, kennung;
        size_t nLauf;
    };
    CVersuchsBestand& m_bestand;
    SArchivAufraeumen& m_ergebnis;
    std::unordered_map<std::string_view, int> m_zeileVonId;
    std::vector<int> m_aWeg;
    std::vector<SLoeschen> m_aLoeschen;
    std::vector<const CVersuch*> m_aVersuche; // by row
    std::vector<char> m_aGenommen;            // by row: leaves the store
    std::unordered_map<const SVermerkMonat*, std::vector<int>> m_zeilenVonMonat;
    std::unordered_map<const SVermerkMonat*, std::vector<std::uint64_t>> m_summenVonMonat;
    std::vector<std::string> m_aFrageMonate;
    std::vector<std::string> m_aOhneDatei;
};

void MerkeEinmal(std::vector<std::string>& a, const std::string& s)
{
    if (std::find(a.begin(), a.end(), s) == a.end())
        a.push_back(s);
}
} // namespace

namespace
{
// Whether the run's folder is there to be judged by its files: the run's by its identity (device
// and inode), or one copied or restored at its path, which holds archive files. Anything else
// is out of sight: not there, no folder, or a folder without an archive file of another identity
// (or the note recorded none). Deleted, renamed, a removable disk's mount folder gone with the
// disk, a share's mount folder left empty while the share is not mounted, a folder made anew
// where one of these was: nothing tells them apart, and the first kinds come back with their
// files.
bool IstDa(const SVermerkLauf& lauf)
{
    if (!OrdnerExistiert(lauf.ordner))
        return false;
    if (!lauf.kennung.empty() && DateiKennung(lauf.ordner) == lauf.kennung)
        return true;
    return !FindeArchivMonate(lauf.ordner).empty();
}

// Months named per folder and kind of run, each folder and month once.
void MerkeMonate(std::vector<SArchivFrage>& a, const std::string& ordner, const std::vector<std::string>& aMonate,
                 bool bDearchiv = false)
{
    auto it = std::find_if(a.begin(), a.end(), [&](const SArchivFrage& f) { return f.ordner == ordner; });
    if (it == a.end())
        it = a.insert(a.end(), {ordner, {}});
    for (const std::string& monat : aMonate)
        MerkeEinmal(bDearchiv ? it->monateDearchiv : it->monate, monat);
}

// The resolution of the note's runs (of all, or of those into pNurOrdner alone, whose files the
// lab said to take as the runs' own).
SArchivAufraeumen Loese(CVersuchsBestand& bestand, const std::string* pNurOrdner)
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
    case EVermerkForm::KeineDatei:
        ergebnis.vermerkKeineDatei = pfad;
        return ergebnis;
    case EVermerkForm::Beschaedigt:
        if (pNurOrdner)
            return ergebnis;
        // nothing in it can be acted on; it is told and goes, so it blocks no later run
        ergebnis.vermerkBeschaedigt = pfad;
        LoescheDatei(pfad);
        return ergebnis;
    default:
        break;
    }
    // each run on its own: one whose folder is out of sight stays undecided, the others complete
    CAufloesung aufloesung(bestand, ergebnis);
    std::vector<bool> aOffen(v.laeufe.size(), false);
    std::vector<size_t> aBereit; // runs whose folder is there
    for (size_t i = 0; i < v.laeufe.size(); ++i) {
        const SVermerkLauf& l = v.laeufe[i];
        if (pNurOrdner && l.ordner != *pNurOrdner) {
            aOffen[i] = true;
        } else if (IstDa(l)) {
            aBereit.push_back(i);
        } else {
            // whatever the store holds: the folder may come back with files that hold the tests
            std::vector<std::string> aMonate;
            for (const SVermerkMonat& m : l.monate)
                aMonate.push_back(m.monat);
            MerkeMonate(ergebnis.aOrdnerFehlt, l.ordner, aMonate, l.bDearchiv);
            aOffen[i] = true;
        }
    }
    if (v.form == EVermerkForm::Aktuell) {
        std::vector<const SVermerkLauf*> aLaeufe;
        for (size_t i : aBereit)
            aLaeufe.push_back(&v.laeufe[i]);
        aufloesung.BerechneSummen(aLaeufe);
    }
    std::vector<std::vector<std::string>> aOhneDatei(v.laeufe.size());
    for (size_t i : aBereit) {
        for (const SVermerkMonat& m : v.laeufe[i].monate) {
            if (v.form == EVermerkForm::Alt)
                aufloesung.AlterMonat(v.laeufe[i], m);
            else if (!aufloesung.Monat(i, v.laeufe[i], m, pNurOrdner != nullptr))
                aOffen[i] = true;
        }
        aOhneDatei[i] = aufloesung.NimmOhneDatei();
        // one question per folder, naming all its months
        if (std::vector<std::string> aMonate = aufloesung.NimmFrageMonate(); !aMonate.empty())
            MerkeMonate(ergebnis.aFragen, v.laeufe[i].ordner, aMonate);
    }
    if (!aufloesung.Schliesse(aOffen))
        return ergebnis;
    std::vector<SVermerkLauf> bleiben;
    std::vector<size_t> aFertig;
    for (size_t i = 0; i < v.laeufe.size(); ++i)
        (aOffen[i] ? bleiben.push_back(v.laeufe[i]) : aFertig.push_back(i));
    if (bleiben.size() == v.laeufe.size())
        return ergebnis;
    // a note of the earlier form stays as it is while any of its runs does
    if (v.form == EVermerkForm::Alt && !bleiben.empty())
        return ergebnis;
    if (SchreibeVermerk(pfad, bleiben))
        for (size_t i : aFertig) {
            EntferneTempDateien(v.laeufe[i]);
            // told once: the run is no longer in the note
            for (const std::string& monat : aOhneDatei[i])
                MerkeEinmal(ergebnis.aNichtArchiviert, monat);
        }
    return ergebnis;
}
} // namespace

SArchivAufraeumen RaeumeArchivAuf(CVersuchsBestand& bestand)
{
    return Loese(bestand, nullptr);
}

SArchivAufraeumen VollendeArchivLaeufe(CVersuchsBestand& bestand, const std::string& ordner)
{
    return Loese(bestand, &ordner);
}

bool VergissArchivLaeufe(const CVersuchsBestand& bestand, const std::string& ordner)
{
    const std::string pfad = VermerkPfad(bestand);
    SVermerk v = LeseVermerk(pfad);
    if (v.form != EVermerkForm::Aktuell && v.form != EVermerkForm::Alt)
        return v.form == EVermerkForm::Keiner;
    std::vector<SVermerkLauf> aVergessen;
    std::erase_if(v.laeufe, [&](SVermerkLauf& l) {
        if (l.ordner != ordner)
            return false;
        aVergessen.push_back(std::move(l));
        return true;
    });
    if (v.form == EVermerkForm::Alt && !v.laeufe.empty()) {
        std::vector<std::string> zeilen;
        for (const SVermerkLauf& l : v.laeufe)
            zeilen.push_back("ARCHIV=" + l.monate.front().monat + " " + l.ordner);
        return SchreibeDateiAtomar(pfad, VerbindeZeilen(zeilen));
    }
    if (!SchreibeVermerk(pfad, v.laeufe))
        return false;
    // what the forgotten runs' writers left goes with them
    for (const SVermerkLauf& l : aVergessen)
        EntferneTempDateien(l);
    return true;
}

std::vector<std::string> OrdnerOffenerLaeufe(const std::string& datenordner, bool& bUnbekannt)
{
    const SVermerk v = LeseVermerk(PfadVerbinden(datenordner, ARCHIV_VERMERK));
    bUnbekannt = v.form == EVermerkForm::Unlesbar;
    std::vector<std::string> aOrdner;
    for (const SVermerkLauf& l : v.laeufe)
        MerkeEinmal(aOrdner, l.ordner);
    return aOrdner;
}
