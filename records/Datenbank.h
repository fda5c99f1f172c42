#pragma once
// The record store data.db: every record of a plant in one text file, read whole at start
// and written whole through data_tmp.db with validation after every write.
//
//   (empty line)
//   [VERSION=3001]
//   [ANZ=<number of records>]
//   DATA_START
//   00~... 32~...      33 lines per record (record text)
//   DATA_STOP
//
// Windows-1252, CR LF. A record line has its first "~" at position 2; "00" starts a record.
#include <string>
#include <string_view>
#include <vector>

class CVersuch;

// True when the file is a complete, consistent record store: DATA_START and DATA_STOP
// present, no record but the last with fewer than 31 lines, and a "[ANZ=" count (if any)
// equal to the number of records.
bool PruefeDatenbankDatei(const std::string& pfad);
// The same check on file contents in memory.
bool PruefeDatenbankInhalt(std::string_view inhalt);

// Sees every record while the loader reads it, as soon as the record is complete and migrated.
// A caller that needs something of each record takes it here, while the record is still in the
// processor's cache, instead of walking 20,000 records again afterwards. Beginne is called
// before each file is read: what was taken from a file that then fails the check is dropped.
class CSatzBeobachter
{
public:
    virtual ~CSatzBeobachter() = default;
    virtual void Beginne() = 0;
    // The number of records the file's header announces, before its first record: a hint for
    // reserving room, at most MAX_ANGEKUENDIGT (a damaged header may announce any number; the
    // file is only judged by its records).
    virtual void Angekuendigt(size_t /*nSaetze*/) {}
    virtual void Satz(const CVersuch& versuch) = 0;

    static constexpr size_t MAX_ANGEKUENDIGT = 250000;
};

// Reads data.db of the folder, or data_tmp.db when data.db is not valid, and appends the
// records (each after KorrigiereNachLaden) to the array. False, with a message box, when
// neither file is valid or the store was written by a newer version. Never writes a file.
// *pWieGespeichert tells whether saving the records now would write what data.db holds: they
// came from data.db (not the fallback) and no migration changed one of them. *pAusErsatz tells
// that they came from data_tmp.db because data.db failed its check.
bool LadeDatenbank(std::vector<CVersuch*>& aVersuche, const std::string& ordner,
                   CSatzBeobachter* pBeobachter = nullptr, bool* pWieGespeichert = nullptr,
                   bool* pAusErsatz = nullptr);

// Writes the records to the file (replacing it as a whole); false when it cannot be written.
bool SchreibeDatenbankDatei(const std::vector<CVersuch*>& aVersuche, const std::string& pfad);

// Writes data_tmp.db and validates it, then makes data.db equal to it and validates that (three
// tries each, 100 ms apart): a second name (hard link) of the checked file where the file system
// has links, else a checked copy. True when data.db was replaced by the verified records; on
// false data.db is unchanged or, when only the replacement failed, a valid data_tmp.db lies
// beside it.
[[nodiscard]] bool SpeichereDatenbank(const std::vector<CVersuch*>& aVersuche, const std::string& ordner);

inline constexpr const char DATENBANK_DATEI[] = "data.db";
inline constexpr const char DATENBANK_TMP_DATEI[] = "data_tmp.db";
