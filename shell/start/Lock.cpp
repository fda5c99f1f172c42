#include "shell/start/Lock.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "shell/start/StartUmgebung.h"

#include <QLabel>
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {
enum class EOeffnen { Ok, Fehlt, Fehler };

// Writes the whole line into a file opened with the given flags. Fehlt: created
// exclusively but the file exists, or rewritten but the file has vanished.
EOeffnen SchreibeSperre(const std::string& pfad, int flags, const std::string& zeile)
{
    const int fd = OeffneDatei(pfad, O_WRONLY | flags, 0666);
    if (fd < 0)
        return errno == ((flags & O_EXCL) ? EEXIST : ENOENT) ? EOeffnen::Fehlt : EOeffnen::Fehler;
    const bool ok = SchreibeAlles(fd, zeile.data(), zeile.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        LoescheDatei(pfad); // a torn lock would lock everybody out
        return EOeffnen::Fehler;
    }
    return EOeffnen::Ok;
}
} // namespace

namespace {
// A lock file holds one short line; the rest of a huge or damaged file is not looked at, and a
// field is shown no longer than a dialog line can take.
constexpr size_t kSperreMax = 4096;
constexpr size_t kFeldMax = 260;

std::string Feld(const std::string& zeile, int n)
{
    return StrGetGeklammert(zeile, "[", "]", n).substr(0, kFeldMax);
}

// The process id of the fifth item (after the four the suite's programs read); 0 when the
// line names none (an older lock, another program's, a damaged one).
long SperrProzess(const std::string& erste)
{
    const std::string feld = Feld(erste, 4);
    if (feld.empty() || feld.size() > 9 || feld.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stol(feld);
}

// A process of that id runs on this computer (perhaps under another user, perhaps another
// program that got the number since: the lock then stays, which is the safe side).
bool ProzessLaeuft(long pid)
{
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}
} // namespace

CLock::EHalter CLock::LeseSperrDaten(const std::string& inhalt, const std::string& zeile)
{
    const std::vector<std::string> zeilen = ZerlegeZeilen(std::string_view(inhalt).substr(0, kSperreMax));
    const std::string erste = zeilen.empty() ? std::string() : zeilen.front();
    m_strRechner = Feld(erste, 0);
    m_strBenutzer = Feld(erste, 1);
    m_strZeit = Feld(erste, 2);
    m_strProgramm = Feld(erste, 3);
    m_nProzess = SperrProzess(erste);
    // a computer of its own is enough to say it is another's
    if (m_strRechner.empty())
        return EHalter::Unbekannt;
    if (m_strRechner != Feld(zeile, 0))
        return EHalter::Fremd;
    if (m_strBenutzer.empty())
        return EHalter::Unbekannt;
    if (m_strBenutzer != Feld(zeile, 1))
        return EHalter::Fremd;
    return m_strProgramm == Feld(zeile, 3) ? EHalter::Wir : EHalter::WirAndererAufruf;
}

BOOL CLock::Sperren()
{
    CStartUmgebung& umgebung = StartUmgebung();
    std::string rechner, benutzer;
    if (!umgebung.LeseComputername(rechner) || !umgebung.LeseBenutzername(benutzer))
        return TRUE; // no names: go on without a lock file
    const std::string zeit = umgebung.ZeitText(Uhr().Jetzt());
    const std::string programm = umgebung.Programmaufruf();
    m_strLockDatei = PfadVerbinden(Einstellungen().m_strDatenpfad, "lock.lck");
    // the process id as a fifth item: where the file system cannot lock, it tells a live holder
    // from a crash's leftover
    const std::string zeile =
        "[" + rechner + "][" + benutzer + "][" + zeit + "][" + programm + "][" + std::to_string(::getpid()) + "]";
    m_bLaeuftBereits = FALSE;
    m_bKeineDatei = FALSE;

    // a folder (or anything else) of that name can neither be locked nor replaced by us
    if (PfadExistiert(m_strLockDatei) && !DateiExistiert(m_strLockDatei)) {
        m_bKeineDatei = TRUE;
        return FALSE;
    }

    std::string inhalt;
    switch (m_sperre.Sperre(m_strLockDatei)) {
    case CDateiSperre::EErgebnis::Gehalten:
        // No live process holds the file: new, or a crash's leftover. A leftover of this
        // computer and user is taken over whatever program path it names (the same program
        // started another way), and so is one that names nobody (empty, cut short, damaged).
        // One of another computer or user stays: a program there may hold no lock we can see
        // (a share, the suite's Windows programs), so its text alone says who works here.
        if (!m_sperre.Erzeugt()) {
            m_sperre.Lies(inhalt);
            if (LeseSperrDaten(inhalt, zeile) == EHalter::Fremd) {
                m_sperre.Freigeben();
                return FALSE;
            }
        }
        if (!m_sperre.Schreibe(zeile)) {
            m_sperre.LoescheUndGibFrei(); // a torn lock would lock everybody out
            return TRUE;
        }
        m_bEigeneSperre = TRUE;
        m_strGeschrieben = zeile;
        return TRUE;
    case CDateiSperre::EErgebnis::Belegt: {
        // a live process holds it: an instance of ours when it names this computer and user;
        // an empty file is one that is just being written
        LeseDatei(m_strLockDatei, inhalt);
        const EHalter halter = LeseSperrDaten(inhalt, zeile);
        m_bLaeuftBereits = halter == EHalter::Wir || halter == EHalter::WirAndererAufruf || AnsiTrim(inhalt).empty();
        return FALSE;
    }
    case CDateiSperre::EErgebnis::KeineSperren:
    case CDateiSperre::EErgebnis::Fehler:
        break; // a share that cannot lock, a read-only folder, another user's file
    }
    return SperrenOhneDateisperre(zeile);
}

BOOL CLock::SperrenOhneDateisperre(const std::string& zeile)
{
    // Created exclusively, so two computers can never both take a free folder. A file
    // that vanishes between the attempts (its holder ended) is simply tried again.
    for (int versuch = 0; versuch < 5; ++versuch) {
        switch (SchreibeSperre(m_strLockDatei, O_CREAT | O_EXCL, zeile)) {
        case EOeffnen::Ok:
            m_bEigeneSperre = TRUE;
            m_strGeschrieben = zeile;
            return TRUE;
        case EOeffnen::Fehler:
            return TRUE; // cannot be written: start-up goes on without a lock of its own
        case EOeffnen::Fehlt:
            break; // exists
        }
        std::string inhalt;
        if (!LeseDatei(m_strLockDatei, inhalt)) {
            if (!DateiExistiert(m_strLockDatei))
                continue;
            inhalt.clear(); // unreadable: someone else's, shown with empty fields
        }
        // No advisory lock tells a live holder from a leftover here: a file of this computer
        // and user is taken over only when the process it names has ended. One that names no
        // process (an older lock) stays, so the user decides with the holder's data.
        const EHalter halter = LeseSperrDaten(inhalt, zeile);
        if ((halter != EHalter::Wir && halter != EHalter::WirAndererAufruf) || m_nProzess <= 0 ||
            ProzessLaeuft(m_nProzess))
            return FALSE;
        // our own lock, left by a crash: taken over
        switch (SchreibeSperre(m_strLockDatei, O_TRUNC, zeile)) {
        case EOeffnen::Ok:
            m_bEigeneSperre = TRUE;
            m_strGeschrieben = zeile;
            return TRUE;
        case EOeffnen::Fehler:
            return TRUE;
        case EOeffnen::Fehlt:
            continue;
        }
    }
    return TRUE;
}

void CLock::GetSperrDaten(std::string& rechner, std::string& benutzer, std::string& zeit, std::string& programm,
                          std::string& lockDatei) const
{
    rechner = m_strRechner;
    benutzer = m_strBenutzer;
    zeit = m_strZeit;
    programm = m_strProgramm;
    lockDatei = m_strLockDatei;
}

void CLock::Freigeben()
{
    if (!m_bEigeneSperre)
        return;
    // Someone may have deleted our lock by hand and another holder taken the folder since:
    // only the line we wrote is ours to delete. Removed while the lock is still held, so no
    // one waiting can take the file that is going.
    std::string inhalt;
    if (m_sperre.IstGehalten()) {
        if (m_sperre.Lies(inhalt) && inhalt == m_strGeschrieben)
            m_sperre.LoescheUndGibFrei();
        m_sperre.Freigeben();
    } else if (LeseDatei(m_strLockDatei, inhalt) && inhalt == m_strGeschrieben) {
        LoescheDatei(m_strLockDatei);
    }
    m_bEigeneSperre = FALSE;
}

namespace {
const SDlgControl kLockControls[] = {
    {IDC_STATIC, DlgKind::Static, "Auf die Zelvodaten greift zur  Zeit ein Anwender mit den folgenden Daten zu:", 7, 7, 306, 10},
    {IDC_STATIC, DlgKind::Static, "Username:", 14, 24, 90, 9},
    {1251, DlgKind::Static, "", 108, 24, 205, 9},
    {IDC_STATIC, DlgKind::Static, "Rechner:", 14, 36, 90, 9},
    {1252, DlgKind::Static, "", 108, 36, 205, 9},
    {IDC_STATIC, DlgKind::Static, "Zeitpunkt Programmstart:", 14, 48, 90, 9},
    {1253, DlgKind::Static, "", 108, 48, 205, 9},
    {IDC_STATIC, DlgKind::Static, "Aufrufpfad:", 14, 60, 90, 9},
    {1254, DlgKind::Static, "", 108, 60, 205, 18},
    {IDC_STATIC, DlgKind::Static, "Lock-Datei:", 14, 80, 90, 9},
    {1256, DlgKind::Static, "", 108, 80, 205, 18},
    {IDC_STATIC, DlgKind::Static, "Versuchen Sie es bitte später nochmal.", 7, 104, 306, 9},
    {IDC_STATIC, DlgKind::Static,
     "(Anmerkung: Wenn sicher ist, dass kein anderer User z. Z. auf die Daten zugreift, dann löschen Sie bitte die die Lock Datei \n"
     "und starten zelvo erneut.)",
     7, 118, 306, 26},
    {IDOK, DlgKind::DefPushButton, "OK", 135, 150, 50, 14},
};
const SDlgTemplate kLockVorlage = {608, "Zugriff verweigert", 320, 171, kLockControls};
} // namespace

CLockHinweisDlg::CLockHinweisDlg(QWidget* pParent) : CqxDialog(kLockVorlage, pParent) {}

BOOL CLockHinweisDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    for (int id : {1251, 1252, 1253, 1254, 1256}) {
        if (auto* w = Item<QLabel>(id)) {
            w->setTextFormat(Qt::PlainText); // the file's bytes, whatever they hold
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
    }
    return TRUE;
}

void CLockHinweisDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, 1251, m_strBenutzer);
    DDX_Text(pDX, 1252, m_strRechner);
    DDX_Text(pDX, 1253, m_strZeit);
    DDX_Text(pDX, 1254, m_strProgramm);
    DDX_Text(pDX, 1256, m_strLockDatei);
}
