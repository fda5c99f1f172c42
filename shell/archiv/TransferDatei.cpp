/*
 * Turns test records into the XML text of archive and transfer files and back, and takes the tests
 * that were read into a store. On the way out, one builder fills the document and two writers put
 * it behind the same file head. On the way in, line ends are unified, the XML is cut into pairs of
 * id and text, each text is parsed into a record, and the records not yet known go to the store in
 * one call. Duplicates are found by id, so the list store keeps a set of ids beside its records,
 * and methods that add or remove records must change both.
 */
#include "shell/archiv/TransferDatei.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/ZeilenDatei.h"
#include "records/Datenbank.h"
#include "records/Versuch.h"
#include "records/XmlDoc.h"

#include <algorithm>

namespace
{
// the declaration and two line ends before the document
const std::string DATEI_ANFANG = std::string(XML_DEKLARATION) + "\r\n\r\n";

void BaueXmlDokument(CXmlDoc& xml, const char* wurzel, const std::vector<const CVersuch*>& aVersuche,
                     std::time_t zeitpunkt, const std::string& originalDatei)
{
    xml.AddElem(wurzel);
    xml.SetAttrib("version", "0.0.1");
    xml.AddChildElem("ERSTELLUNGSZEITPUNKT", FormatZeit(zeitpunkt, "%y%m%d%H%M%S"));
    // Compared as a string, because == on two char pointers would compare addresses and not the
    // names.
    if (std::string(wurzel) == WURZEL_TRANSFER)
        xml.AddChildElem("ORIGINAL_DATEI", originalDatei);
    xml.AddChildElem("PRUEFUNGSLISTE");
    // PRUEFUNG elements belong below PRUEFUNGSLISTE, so the position has to move into the list
    // before the first one is added.
    xml.IntoElem();
    std::string text;
    for (const CVersuch* p : aVersuche) {
        if (!p)
            continue;
        // The text opens with a line end, so the first record line stands on its own line below
        // the tag. LeseVersuchAusText passes over the empty line; with it a record takes 34 lines,
        // well inside the parser's limit of 100.
        text.assign("\r\n");
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
            p->HaengeDatensatzZeileAn(text, n);
            text += "\r\n";
        }
        xml.AddChildElem("PRUEFUNG", text);
        // The attribute repeats the id from the record text, which lets NimmPruefungenAuf skip a
        // known test without parsing it. NR is not read back by LeseXmlText.
        xml.SetChildAttrib("ID", p->GetFeldTeil(0, 0));
        xml.SetChildAttrib("NR", p->GetFeldTeil(1, 0));
    }
}
} // namespace

bool SchreibeXmlInDatei(CAtomareDatei& datei, const char* wurzel, const std::vector<const CVersuch*>& aVersuche,
                        std::time_t zeitpunkt)
{
    CXmlDoc xml;
    BaueXmlDokument(xml, wurzel, aVersuche, zeitpunkt, {});
    // Schliesse is left out on purpose of the contract: true means only that the contents were
    // handed over, and the caller still has to finish the file.
    return datei.IstOffen() && datei.Schreibe(DATEI_ANFANG) && datei.Schreibe(xml.GetDocText());
}

bool SchreibeXmlDatei(const std::string& pfad, bool bNeu, const char* wurzel,
                      const std::vector<const CVersuch*>& aVersuche, std::time_t zeitpunkt,
                      const std::string& originalDatei)
{
    CXmlDoc xml;
    BaueXmlDokument(xml, wurzel, aVersuche, zeitpunkt, originalDatei);
    CAtomareDatei datei(pfad);
    if (bNeu)
        datei.ErsetzeNicht();
    // The chain stops at the first failure, so Schliesse is reached only after both writes
    // succeeded, and its own result counts too.
    return datei.IstOffen() && datei.Schreibe(DATEI_ANFANG) && datei.Schreibe(xml.GetDocText()) && datei.Schliesse();
}

namespace
{
// The file's lines, each followed by "\n", as a text-mode read joins them.
std::string AlsZeilen(const std::string& inhalt)
{
    std::string t;
    t.reserve(inhalt.size());
    const size_t n = inhalt.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = inhalt[i];
        if (c == '\r') {
            // CR LF gives one line end, and so does a CR alone: "a\r\nb\rc" becomes "a\nb\nc\n".
            // Without the skip, each CR LF would count as two lines and use up the parser's
            // 100-line limit twice as fast.
            if (i + 1 < n && inhalt[i + 1] == '\n')
                ++i;
            t += '\n';
        } else {
            t += c;
        }
    }
    if (!t.empty() && t.back() != '\n')
        t += '\n';
    return t;
}
} // namespace

EXmlLesen LeseXmlText(const std::string& dateiText, const char* wurzel, std::vector<SPruefungText>& aPruefungen)
{
    aPruefungen.clear();
    CXmlDoc xml;
    if (!xml.SetDoc(dateiText))
        return EXmlLesen::SetDoc;
    if (!xml.FindElem(wurzel))
        return EXmlLesen::FindElem;
    if (!xml.FindChildElem("PRUEFUNGSLISTE"))
        return EXmlLesen::FindChildElem;
    xml.IntoElem();
    // An empty list is no error: the loop does not run and the result is Ok with no tests.
    while (xml.FindChildElem("PRUEFUNG"))
        aPruefungen.push_back({xml.GetChildAttrib("ID"), xml.GetChildData()});
    return EXmlLesen::Ok;
}

EXmlLesen LeseXmlDatei(const std::string& pfad, const char* wurzel, std::vector<SPruefungText>& aPruefungen)
{
    // Cleared here as well, because an unreadable file returns before LeseXmlText could do it.
    aPruefungen.clear();
    std::string inhalt;
    if (!LeseDatei(pfad, inhalt))
        return EXmlLesen::NichtLesbar;
    return LeseXmlText(AlsZeilen(inhalt), wurzel, aPruefungen);
}

std::string XmlFehlerText(EXmlLesen fehler, const char* wurzel)
{
    switch (fehler) {
    case EXmlLesen::SetDoc:
        return "xml.SetDoc() Error";
    case EXmlLesen::FindElem:
        return std::string("xml.FindElem(''") + wurzel + "'') Error";
    case EXmlLesen::FindChildElem:
        return "xml.FindChildElem(''PRUEFUNGSLISTE'') Error";
    default:
        return {};
    }
}

std::unique_ptr<CVersuch> LeseVersuchAusText(const std::string& text)
{
    std::string aFeld[CVersuch::ANZ_FELDER];
    size_t anfang = 0;
    // anfang passes text.size() only after a last line without "\n". A text that ends in "\n"
    // gives one more empty line, which the length check drops.
    for (int i = 0; i < 100 && anfang <= text.size(); ++i) {
        size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        size_t a = anfang;
        size_t e = ende;
        anfang = ende + 1;
        while (a < e && (text[a] == ' ' || text[a] == '\t' || text[a] == '\r'))
            ++a;
        // only the line end goes: blanks at the end of a value belong to it
        while (e > a && text[e - 1] == '\r')
            --e;
        // The length is checked first, so text[a + 2] stays inside the line. "07~abc" has length 6
        // and puts the 3 characters "abc" into field 7; "07~" is long enough and gives an empty
        // value.
        if (e - a < 3 || text[a + 2] != '~')
            continue;
        const char z0 = text[a], z1 = text[a + 1];
        if (z0 < '0' || z0 > '9' || z1 < '0' || z1 > '9')
            continue;
        const int n = (z0 - '0') * 10 + (z1 - '0');
        if (n < CVersuch::ANZ_FELDER)
            aFeld[n].assign(text, a + 3, e - a - 3);
    }
    // byte for byte: SetFeld would drop a ";" of field 18 on every round trip
    auto p = std::make_unique<CVersuch>();
    // Fields without a line in the text are set to empty, so even an empty text yields a complete
    // record, though one without an id.
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        p->SetFeldDirekt(n, aFeld[n]);
    return p;
}

std::string NeueVersuchsId(const CVersuch& versuch, std::time_t jetzt,
                           const std::function<bool(const std::string&)>& bekannt)
{
    // With "7" and "12" in the two parts, a test at 03:04:05 on 2 January 2024 gets
    // "7-12-240102030405-A1", or "-A2" if that is taken. The loop ends only when bekannt says no,
    // so bekannt must also know the ids given earlier in the same run.
    const std::string basis =
        versuch.GetFeldTeil(1, 16) + "-" + versuch.GetFeldTeil(1, 15) + "-" + FormatZeit(jetzt, "%y%m%d%H%M%S") + "-A";
    for (int n = 1;; ++n) {
        std::string id = basis + std::to_string(n);
        if (!bekannt(id))
            return id;
    }
}

SAufnahme NimmPruefungenAuf(const std::vector<SPruefungText>& aPruefungen, CVersuchsBestand& bestand,
                            bool bNeueIds, std::vector<std::string>* pIds)
{
    SAufnahme ergebnis;
    if (pIds)
        pIds->clear();
    auto merke = [pIds](const std::string& id) {
        if (pIds)
            pIds->push_back(id);
    };
    // Ids accepted in this call. The store learns them only at the end, so until then duplicates
    // within the file can be found only here.
    std::set<std::string> neu;
    auto bekannt = [&](const std::string& id) { return neu.count(id) > 0 || bestand.IstIdBekannt(id); };
    auto imBestand = [&](const std::string& id) { return !id.empty() && bestand.IstIdBekannt(id); };
    std::vector<std::unique_ptr<CVersuch>> aNeu;
    const std::time_t jetzt = Uhr().Jetzt();
    for (const SPruefungText& pruefung : aPruefungen) {
        // With bNeueIds, only the store counts at this point: a repeated attribute within the file
        // must still reach the parser, so that its test can get a new id instead of being skipped.
        if (bNeueIds ? imBestand(pruefung.id) : bekannt(pruefung.id)) {
            ++ergebnis.nUebersprungen;
            merke(pruefung.id);
            continue;
        }
        std::unique_ptr<CVersuch> p = LeseVersuchAusText(pruefung.text);
        // the store never holds two tests with one id, nor one without
        std::string id = p->GetFeldTeil(0, 0);
        // The id in the record text may differ from the attribute, so it is checked again. A test
        // already in the store is skipped even with bNeueIds.
        if (imBestand(id)) {
            ++ergebnis.nUebersprungen;
            merke(id);
            continue;
        }
        if (id.empty() || neu.count(id)) {
            if (!bNeueIds) {
                ++ergebnis.nUebersprungen;
                merke(id);
                continue;
            }
            id = NeueVersuchsId(*p, jetzt, bekannt);
            // Written into the record before it is handed over, because the list store registers
            // the id it finds in field 0.
            p->SetFeldTeil(0, 0, id);
            ++ergebnis.nNeueIds;
        }
        neu.insert(id);
        // Every path through the loop calls merke once, which keeps pIds in step with aPruefungen.
        // Tests with ids A, A and none, new to the store and read with bNeueIds, give three
        // entries, nAufgenommen 3 and nNeueIds 2.
        merke(id);
        aNeu.push_back(std::move(p));
        ++ergebnis.nAufgenommen;
    }
    if (!aNeu.empty())
        bestand.FuegeObenEin(std::move(aNeu));
    return ergebnis;
}

// ---------------------------------------------------------------------------------------

CListenBestand::CListenBestand() = default;
// Defined here, where CVersuch is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete a record.
CListenBestand::~CListenBestand() = default;

CVersuch* CListenBestand::GetVersuch(int nZeile) const
{
    return nZeile >= 0 && nZeile < GetAnzahl() ? m_aVersuche[size_t(nZeile)].get() : nullptr;
}

bool CListenBestand::IstIdBekannt(const std::string& id) const
{
    return m_ids.count(id) > 0;
}

void CListenBestand::FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche)
{
    for (const auto& p : aVersuche)
        m_ids.insert(p->GetFeldTeil(0, 0));
    // New records A, B before a stored X become B, A, X. Only the owning pointers move, so a
    // CVersuch* obtained earlier stays valid.
    std::reverse(aVersuche.begin(), aVersuche.end());
    for (auto& p : m_aVersuche)
        aVersuche.push_back(std::move(p));
    m_aVersuche.swap(aVersuche);
}

void CListenBestand::Entferne(const std::vector<int>& aZeilen)
{
    // Marking first makes repeated, unsorted or out-of-range row numbers harmless, and no index
    // shifts while rows are being removed.
    std::vector<char> weg(m_aVersuche.size(), 0);
    for (int z : aZeilen)
        if (z >= 0 && z < GetAnzahl())
            weg[size_t(z)] = 1;
    size_t k = 0;
    for (size_t i = 0; i < m_aVersuche.size(); ++i) {
        // The id has to be read while the record still exists; it is deleted when a later row
        // moves into its place or by the final resize. Removing row 1 of 4 leaves the old rows 0,
        // 2 and 3, with k at 3.
        if (weg[i])
            m_ids.erase(m_aVersuche[i]->GetFeldTeil(0, 0));
        else
            m_aVersuche[k++] = std::move(m_aVersuche[i]);
    }
    m_aVersuche.resize(k);
}

void CListenBestand::SetzeId(int nZeile, const std::string& id)
{
    if (CVersuch* p = GetVersuch(nZeile)) {
        p->SetFeldTeil(0, 0, id);
        m_ids.insert(id);
    }
}

bool CListenBestand::Speichere()
{
    if (m_strDatenordner.empty())
        return true;
    // Borrowed pointers in list order; the records stay owned by m_aVersuche.
    std::vector<CVersuch*> a;
    a.reserve(m_aVersuche.size());
    for (const auto& p : m_aVersuche)
        a.push_back(p.get());
    return SpeichereDatenbank(a, m_strDatenordner);
}

void CListenBestand::Haenge(std::unique_ptr<CVersuch> pVersuch)
{
    // The id is read before the move, after which pVersuch is null. The caller must pass a record,
    // not null.
    m_ids.insert(pVersuch->GetFeldTeil(0, 0));
    m_aVersuche.push_back(std::move(pVersuch));
}
