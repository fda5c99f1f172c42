#pragma once
// The document of the program: owns the record array while loading and while saving, and
// fills the application's key sets of test numbers, record ids and customers after loading.
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CSatzBeobachter;
class CVersuch;

// What a record enters into the application's key sets: its test number (field 1, part 0),
// record id (field 0, part 0) and customer, id and name (field 1, parts 19 and 20); views
// into the record.
struct SVersuchSchluessel {
    std::string_view pruefnummer, id, kundenID, kundenName;
};
SVersuchSchluessel SchluesselVon(const CVersuch& versuch);

class CZelvoDoc
{
public:
    CZelvoDoc() = default;
    // Frees the array, not the records it points to (the main view owns them after loading).
    virtual ~CZelvoDoc();
    CZelvoDoc(const CZelvoDoc&) = delete;
    CZelvoDoc& operator=(const CZelvoDoc&) = delete;

    // LadeDatenbank into m_aVersuche from the data folder of the settings.
    bool LadeDaten(CSatzBeobachter* pBeobachter = nullptr);
    // Loads the records and enters every test number, record id and customer into the
    // application's key sets. False when the store could not be loaded (the loader has told
    // the user why); the caller then ends the program with a non-zero exit code.
    // With m_bSchluesselNebenher the test numbers and record ids go into their sets on a
    // second thread, which reads them from the records: nothing may look into those two sets,
    // nor change or delete a record, before WarteAufSchluessel.
    virtual bool OnNewDocument();
    bool m_bSchluesselNebenher = false;
    // Returns when the sets OnNewDocument fills are complete.
    void WarteAufSchluessel();
    // Shows the please-wait window while the program closes.
    virtual void OnCloseDocument();

    // Every record, in file order, from loading until the main view has listed them; filled
    // again in list order for each save.
    std::vector<CVersuch*> m_aVersuche;
    // OnNewDocument has taken on the key sets for m_aVersuche: the customers are in their map,
    // the test numbers and record ids in theirs, or (m_bSchluesselNebenher) going in on its
    // thread until WarteAufSchluessel. The main view then enters none of them itself.
    bool m_bSchluesselEingetragen = false;
    // Sees every record OnNewDocument reads, in file order, while the record is still in the
    // processor's cache (the main view's rows of the start); none when null.
    CSatzBeobachter* m_pMitleser = nullptr;

    // data.db now holds these records as they are: after a load of data.db that migrated
    // nothing, and after each successful save.
    void MerkeGespeichert(const std::vector<CVersuch*>& aVersuche);
    // True when these are the records data.db holds (in any order) and none has changed since:
    // a save would write nothing new. False when nothing is known (no load, a load from the
    // fallback, a failed save since the last change).
    bool IstGespeichert(const std::vector<CVersuch*>& aVersuche) const;
    // The last load read data_tmp.db because data.db failed its check (data.db is damaged).
    bool m_bAusErsatzdatei = false;

private:
    std::jthread m_schluessel; // fills the test numbers and record ids (m_bSchluesselNebenher)
    std::vector<const CVersuch*> m_aGespeichert;
    unsigned long long m_nGespeichertStand = 0;
    bool m_bGespeichertBekannt = false;
};

// Exit code of a start that could not load data.db.
inline constexpr int EXIT_DATENBANK_FEHLER = 2;
