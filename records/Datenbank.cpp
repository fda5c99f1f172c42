#include "records/Datenbank.h"

#include "platform/Datei.h"
#include "platform/UiServices.h"
#include "platform/Zahl.h"
#include "records/Sprache.h"
#include "records/Versuch.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

namespace
{

constexpr int ANZ_VERSUCHE = 3; // tries for writing and for copying
constexpr auto WARTEZEIT = std::chrono::milliseconds(100);
constexpr int MIN_SATZZEILEN = 31; // a record with fewer lines is incomplete

// Lines of file contents without their line ends; accepts CR LF and LF. A CR that is not
// followed by LF stays in the line, as the original text-mode reading kept it.
class CZeilenLeser
{
public:
    explicit CZeilenLeser(std::string_view inhalt) : m_inhalt(inhalt) {}
    bool Naechste(std::string_view& zeile)
    {
        if (m_pos >= m_inhalt.size())
            return false;
        const char* anfang = m_inhalt.data() + m_pos;
        const size_t rest = m_inhalt.size() - m_pos;
        const void* nl = std::memchr(anfang, '\n', rest);
        size_t laenge = nl ? size_t(static_cast<const char*>(nl) - anfang) : rest;
        m_pos += nl ? laenge + 1 : laenge;
        if (laenge > 0 && anfang[laenge - 1] == '\r')
            --laenge;
        zeile = std::string_view(anfang, laenge);
        return true;
    }

private:
    std::string_view m_inhalt;
    size_t m_pos = 0;
};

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

} // namespace

bool PruefeDatenbankInhalt(std::string_view inhalt)
{
    CZeilenLeser leser(inhalt);
    std::string_view zeile;

    bool bStart = false;
    bool bAnzGesehen = false;
    int nAnz = 0;
    while (leser.Naechste(zeile)) {
        if (BeginntMit(zeile, "DATA_START")) {
            bStart = true;
            break;
        }
        if (BeginntMit(zeile, "[ANZ=")) {
            bAnzGesehen = true;
            nAnz = KopfZahl(zeile);
        }
    }
    if (!bStart)
        return false;

    bool bStop = false;
    bool bKurz = false;
    long long nSaetze = 0;
    int nZeilen = 0;
    while (leser.Naechste(zeile)) {
        if (BeginntMit(zeile, "DATA_STOP")) {
            bStop = true;
            break;
        }
        if (!IstSatzZeile(zeile))
            continue;
        if (BeginntMit(zeile, "00")) {
            if (nSaetze > 0 && nZeilen < MIN_SATZZEILEN)
                bKurz = true;
            nZeilen = 1;
            ++nSaetze;
        } else if (nSaetze > 0) {
            ++nZeilen;
        }
    }
    return bStop && !bKurz && (!bAnzGesehen || nAnz == nSaetze);
}

bool PruefeDatenbankDatei(const std::string& pfad)
{
    std::string inhalt;
    return LeseDatei(pfad, inhalt) && PruefeDatenbankInhalt(inhalt);
}

bool LadeDatenbank(std::vector<CVersuch*>& aVersuche, const std::string& ordner)
{
    // The file is read once and validated in memory, so the records come from exactly the
    // contents that passed the check.
    const std::string pfadDb = PfadVerbinden(ordner, DATENBANK_DATEI);
    const std::string pfadTmp = PfadVerbinden(ordner, DATENBANK_TMP_DATEI);
    std::string inhalt;
    if (!LeseDatei(pfadDb, inhalt) || !PruefeDatenbankInhalt(inhalt)) {
        if (!LeseDatei(pfadTmp, inhalt) || !PruefeDatenbankInhalt(inhalt)) {
            std::string text = TranslateMsg(5061, "Die Datenbank kann nicht eingelesen werden!\n\nWeder '%s' noch "
                                                  "'%s' ist eine vollständige Datenbank-Datei.");
            ZMessageBox(Formatiere(text, {pfadDb, pfadTmp}), MB_OK | MB_ICONSTOP, nullptr,
                        TranslateMsg(5148, "Kein Zugriff auf Daten-Datei"));
            return false;
        }
    }

    CZeilenLeser leser(inhalt);
    std::string_view zeile;
    while (leser.Naechste(zeile)) {
        if (BeginntMit(zeile, "DATA_START"))
            break;
        if (zeile.find("[VERSION=") != std::string_view::npos &&
            zeile.find("[VERSION=3001]") == std::string_view::npos) {
            ZMessageBox(TranslateMsg(5060, "Die Datenbank wurde mit einer neueren Programmversion erstellt und kann "
                                           "nicht eingelesen werden!"),
                        MB_OK | MB_ICONSTOP);
            return false;
        }
    }

    std::unique_ptr<CVersuch> pVersuch;
    int nFeld = 0;
    auto uebernehme = [&]() {
        pVersuch->KorrigiereNachLaden();
        aVersuche.push_back(pVersuch.release());
    };
    while (leser.Naechste(zeile)) {
        if (BeginntMit(zeile, "DATA_STOP")) {
            if (pVersuch)
                uebernehme();
            return true;
        }
        if (!IstSatzZeile(zeile))
            continue;
        if (BeginntMit(zeile, "00")) {
            if (pVersuch && nFeld >= MIN_SATZZEILEN)
                uebernehme();
            pVersuch = std::make_unique<CVersuch>(); // an incomplete record is dropped
            nFeld = 0;
        }
        if (!pVersuch)
            continue; // record lines before the first "00" belong to no record
        // fields in line order; the two digits only mark where a record starts
        // (lines beyond the 33rd are ignored)
        pVersuch->SetFeld(nFeld, zeile.substr(3));
        if (nFeld < CVersuch::ANZ_FELDER)
            ++nFeld;
    }
    return true; // the last record without DATA_STOP is not taken
}

std::string ErzeugeDatenbankText(const std::vector<CVersuch*>& aVersuche)
{
    size_t groesse = 64;
    int nAnz = 0;
    for (const CVersuch* p : aVersuche) {
        if (!p)
            continue;
        ++nAnz;
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
            groesse += p->GetFeld(n).size() + 5;
    }
    std::string text;
    text.reserve(groesse + groesse / 64);
    text += "\r\n[VERSION=3001]\r\n[ANZ=";
    text += ZahlText(nAnz);
    text += "]\r\nDATA_START";
    for (const CVersuch* p : aVersuche) {
        if (!p)
            continue;
        for (int n = 0; n < CVersuch::ANZ_FELDER; ++n) {
            text += "\r\n";
            p->HaengeDatensatzZeileAn(text, n);
        }
    }
    text += "\r\nDATA_STOP\r\n";
    return text;
}

bool SchreibeDatenbankDatei(const std::vector<CVersuch*>& aVersuche, const std::string& pfad)
{
    return SchreibeDateiAtomar(pfad, ErzeugeDatenbankText(aVersuche));
}

bool SpeichereDatenbank(const std::vector<CVersuch*>& aVersuche, const std::string& ordner)
{
    const std::string pfadDb = PfadVerbinden(ordner, DATENBANK_DATEI);
    const std::string pfadTmp = PfadVerbinden(ordner, DATENBANK_TMP_DATEI);
    const std::string text = ErzeugeDatenbankText(aVersuche);

    bool bGeschrieben = false;
    for (int i = 0; i < ANZ_VERSUCHE && !bGeschrieben; ++i) {
        bGeschrieben = SchreibeDateiAtomar(pfadTmp, text) && PruefeDatenbankDatei(pfadTmp);
        if (!bGeschrieben)
            std::this_thread::sleep_for(WARTEZEIT);
    }
    if (!bGeschrieben)
        return false;

    // data.db is replaced as a whole by a copy of the checked data_tmp.db, which stays as the
    // fallback of the next load
    for (int i = 0; i < ANZ_VERSUCHE; ++i) {
        std::string inhalt;
        if (LeseDatei(pfadTmp, inhalt) && SchreibeDateiAtomar(pfadDb, inhalt) && PruefeDatenbankDatei(pfadDb))
            return true;
        std::this_thread::sleep_for(WARTEZEIT);
    }
    return false;
}
