#pragma once
// The XML files in which tests leave the store and come back: the monthly archive files
// (root ZELVO_ARCHIV) and the transfer files of export and import (root ZELVO_TRANSFER).
// Both hold one PRUEFUNG element per test with its record text. Everything here works on
// texts, files and the store's records; the view's commands glue it to the list and the
// dialogs.
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CVersuch;

inline constexpr const char XML_DEKLARATION[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
inline constexpr const char WURZEL_ARCHIV[] = "ZELVO_ARCHIV";
inline constexpr const char WURZEL_TRANSFER[] = "ZELVO_TRANSFER";

// The tests of the store as archive, export and import see them: the rows of the test list
// in list order. The view is one; a plain list of records (tests, benchmarks) another.
class CVersuchsBestand
{
public:
    virtual ~CVersuchsBestand() = default;
    virtual int GetAnzahl() const = 0;
    virtual CVersuch* GetVersuch(int nZeile) const = 0;
    // Whether a test with this record id is in the store (or was taken in a moment ago).
    virtual bool IstIdBekannt(const std::string& id) const = 0;
    // Takes the records over and puts them at the top of the list one by one, so the last one
    // ends up in row 0; their ids, test numbers and customers are registered.
    virtual void FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche) = 0;
    // Removes the rows (ascending) and deletes their records; their ids are forgotten, their
    // test numbers stay registered.
    virtual void Entferne(const std::vector<int>& aZeilen) = 0;
    // Gives the test of the row a new record id and registers it.
    virtual void SetzeId(int nZeile, const std::string& id) = 0;
    // Writes the store to disk; true once that is durable. A store that lives only in memory
    // has nothing to write.
    virtual bool Speichere() { return true; }
    // The data folder of the store on disk (data.db, the note of a running archive); empty for a
    // store in memory only.
    virtual std::string Datenordner() const { return {}; }
};

// Writes an archive or transfer file through a temporary file: the declaration, two line
// ends and the document text (bytes as they stand). zeitpunkt is the creation time;
// originalDatei is written only for a transfer file (root ZELVO_TRANSFER). bNeu: never
// replace a file (false, nothing written, when it exists).
bool SchreibeXmlDatei(const std::string& pfad, bool bNeu, const char* wurzel,
                      const std::vector<const CVersuch*>& aVersuche, std::time_t zeitpunkt,
                      const std::string& originalDatei = {});
class CAtomareDatei;
// The same contents into a temporary file still open, which the caller finishes and names.
bool SchreibeXmlInDatei(CAtomareDatei& datei, const char* wurzel, const std::vector<const CVersuch*>& aVersuche,
                        std::time_t zeitpunkt);

// One test read from a file: the "ID" attribute and the element's text.
struct SPruefungText {
    std::string id;
    std::string text;
};

enum class EXmlLesen
{
    Ok,
    NichtLesbar,   // the file cannot be opened or read
    SetDoc,        // no XML document
    FindElem,      // another root element
    FindChildElem, // no PRUEFUNGSLISTE below the root
};

// Parses the text of a file with the given root into its PRUEFUNG elements (document order).
EXmlLesen LeseXmlText(const std::string& dateiText, const char* wurzel, std::vector<SPruefungText>& aPruefungen);
// The same from a file (read through the platform's file functions).
EXmlLesen LeseXmlDatei(const std::string& pfad, const char* wurzel, std::vector<SPruefungText>& aPruefungen);
// The message of an XML error: "xml.SetDoc() Error" and its kin (empty for Ok / NichtLesbar).
std::string XmlFehlerText(EXmlLesen fehler, const char* wurzel);

// The record-text parser: 33 numbered lines "nn~value" separated by "\n" (at most the first
// 100 lines count). A line loses leading white space and its line end, not the trailing
// blanks of its value; it counts when its first two characters are digits and the third is
// "~", for fields 0 to 32. A later line replaces an earlier one with the same number.
// Fields are stored byte for byte as the text holds them (SetFeldDirekt).
std::unique_ptr<CVersuch> LeseVersuchAusText(const std::string& text);

// A record id for a test that has none (or shares its id): the test's operator and plant
// number, the time and "-A" with a counter, so it never equals an id the new-test command
// gives (those end in the 12 digits of the time); the first that bekannt does not know.
std::string NeueVersuchsId(const CVersuch& versuch, std::time_t jetzt,
                           const std::function<bool(const std::string&)>& bekannt);

// Takes the tests in: each whose "ID" attribute is known, or whose parsed record id is known,
// is skipped; the others go to the top of the list in the reverse of their order. A test
// without a parsed record id, or with the id of a test taken in just before, is skipped on
// import (it cannot be told from a test already there); a dearchive (bNeueIds) gives it a new
// id instead, as the file is deleted afterwards and the test would be lost. pIds, when given,
// receives for each test the id under which the store holds it (a skipped test: the id by
// which it was found known).
struct SAufnahme {
    int nAufgenommen = 0;
    int nUebersprungen = 0;
    int nNeueIds = 0;
};
SAufnahme NimmPruefungenAuf(const std::vector<SPruefungText>& aPruefungen, CVersuchsBestand& bestand,
                            bool bNeueIds = false, std::vector<std::string>* pIds = nullptr);

// A store in a plain list (tests, benchmarks, and where no view is at hand).
class CListenBestand : public CVersuchsBestand
{
public:
    CListenBestand();
    ~CListenBestand() override;
    int GetAnzahl() const override { return int(m_aVersuche.size()); }
    CVersuch* GetVersuch(int nZeile) const override;
    bool IstIdBekannt(const std::string& id) const override;
    void FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche) override;
    void Entferne(const std::vector<int>& aZeilen) override;
    void SetzeId(int nZeile, const std::string& id) override;
    // With a data folder the store is saved there as data.db.
    bool Speichere() override;
    std::string Datenordner() const override { return m_strDatenordner; }
    // Appends at the end and registers the id (building a store).
    void Haenge(std::unique_ptr<CVersuch> pVersuch);

    std::vector<std::unique_ptr<CVersuch>> m_aVersuche;
    std::set<std::string> m_ids;
    std::string m_strDatenordner;
};
