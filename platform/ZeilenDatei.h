#pragma once
// Line-wise reading and atomic writing of large text files through a fixed buffer, so that
// data.db (tens of megabytes) is read, checked and written without one big allocation.
#include <string>
#include <string_view>
#include <vector>

// Lines without their line ends; accepts CR LF and LF. A last line without line end counts.
class CZeilenLeser
{
public:
    // Over contents in memory.
    explicit CZeilenLeser(std::string_view inhalt);
    // Over a file; Fehler() is true when it cannot be opened.
    explicit CZeilenLeser(const std::string& pfad);
    ~CZeilenLeser();
    CZeilenLeser(const CZeilenLeser&) = delete;
    CZeilenLeser& operator=(const CZeilenLeser&) = delete;

    // The next line; valid until the next call. False at the end (or after a read error).
    bool Naechste(std::string_view& zeile);
    bool Fehler() const { return m_bFehler; }

private:
    bool Fuellen();

    int m_fd = -1;
    std::vector<char> m_aPuffer;
    const char* m_pDaten = nullptr;
    size_t m_nPos = 0;
    size_t m_nEnde = 0;
    std::string m_strRest; // a line that spans two reads
    bool m_bRestGeliefert = false;
    bool m_bEnde = false;
    bool m_bFehler = false;
};

// Writes a file that replaces another: a temporary file in the same folder, flushed and synced,
// then renamed over the target. Until Schliesse succeeds the target is untouched; a failed or
// abandoned write removes the temporary file.
class CAtomareDatei
{
public:
    explicit CAtomareDatei(const std::string& pfad);
    ~CAtomareDatei();
    CAtomareDatei(const CAtomareDatei&) = delete;
    CAtomareDatei& operator=(const CAtomareDatei&) = delete;

    bool IstOffen() const { return m_fd >= 0; }
    bool Schreibe(std::string_view daten);
    // Copies the rest of an open file descriptor into the file.
    bool KopiereVon(int fdQuelle);
    // Fertig and Ersetze.
    bool Schliesse();
    // Flushes, syncs and closes the temporary file, which is then complete but not yet in place.
    bool Fertig();
    // Renames the finished temporary file over the target and syncs the folder.
    bool Ersetze();
    // The temporary file (its times may be set between Fertig and Ersetze).
    const std::string& TempPfad() const { return m_strTmp; }

private:
    void Verwerfe();

    std::string m_strPfad;
    std::string m_strTmp;
    int m_fd = -1;
    bool m_bOk = true;
    bool m_bFertig = false; // closed and complete, waiting for Ersetze
};

// Copies a file over another as a whole (CAtomareDatei); false on any failure, with the target
// unchanged.
bool KopiereDateiAtomar(const std::string& von, const std::string& nach);
