#include "shell/start/Lock.h"

#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "records/StrHelfer.h"
#include "records/ZelvoApp.h"
#include "shell/start/StartUmgebung.h"

#include "platform/Pfad.h"

#include <QLabel>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A lock file holds one short line; the rest of a huge or damaged file is not looked at, and a
// field is shown no longer than a dialog line can take.
constexpr size_t kSperreMax = 4096;
constexpr size_t kFeldMax = 260;

std::string Feld(const std::string& zeile, int n)
{
    return StrGetGeklammert(zeile, "[", "]", n).substr(0, kFeldMax);
}

// A field of digits alone, at most that long; empty otherwise.
std::string Ziffern(const std::string& feld, size_t laenge)
{
    if (feld.empty() || feld.size() > laenge || feld.find_first_not_of("0123456789") != std::string::npos)
        return {};
    return feld;
}

// The start of this process in clock ticks after boot, as the lock records it; empty when unknown.
std::string EigenerStart()
{
    unsigned long long ticks = 0;
    return ProzessStartTicks(::getpid(), ticks) ? std::to_string(ticks) : std::string();
}

// A claim on a judged lock file: a file named after that file's identity, which only one start
// can create; it holds the line that start is about to write, so its process, start and boot tell
// whether the start still runs. Named like the writer's temporary files, so the start's sweep
// removes one a crash leaves behind.
std::string AnspruchName(const std::string& lockDatei, const SDateiIdentitaet& id, int generation)
{
    char name[96];
    std::snprintf(name, sizeof name, "~zelvo-lock.lck.%llx.%llx-%06d.tmp", id.nGeraet, id.nKnoten, generation);
    return PfadVerbinden(OrdnerVon(lockDatei), name);
}

// A claim younger than this belongs to a start that is taking the file over right now; an older
// one was left by a start that ended in the middle.
constexpr long long kAnspruchFristNs = 30LL * 1000000000LL;

long long AenderungsZeitNs(const std::string& pfad)
{
    const CSystemPfad p(pfad);
    struct stat st {};
    if (!p.Ok() || ::stat(p.c_str(), &st) != 0)
        return -1;
    return (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

// What the file under the name holds now, with the identity of the very file read.
bool LeseMitIdentitaet(const std::string& pfad, std::string& inhalt, SDateiIdentitaet& id)
{
    inhalt.clear();
    const int fd = OeffneDatei(pfad, O_RDONLY);
    if (fd < 0)
        return false;
    bool ok = DateiIdentitaet(fd, id);
    char puffer[4096];
    while (ok && inhalt.size() < kSperreMax) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        inhalt.append(puffer, size_t(n));
    }
    ::close(fd);
    inhalt.resize(std::min(inhalt.size(), kSperreMax));
    return ok;
}

CLock::SperrSchritt s_schritt = nullptr;
void Schritt(const char* schritt)
{
    if (s_schritt)
        s_schritt(schritt);
}
} // namespace

void CLock::SetzeSperrSchritt(SperrSchritt f) { s_schritt = f; }

CLock::EHalter CLock::LeseSperrDaten(const std::string& inhalt, const std::string& zeile)
{
    const std::vector<std::string> zeilen = ZerlegeZeilen(std::string_view(inhalt).substr(0, kSperreMax));
    const std::string erste = zeilen.empty() ? std::string() : zeilen.front();
    m_strRechner = Feld(erste, 0);
    m_strBenutzer = Feld(erste, 1);
    m_strZeit = Feld(erste, 2);
    m_strProgramm = Feld(erste, 3);
    const std::string pid = Ziffern(Feld(erste, 4), 9);
    m_nProzess = pid.empty() ? 0 : std::stol(pid);
    m_strProzessStart = Ziffern(Feld(erste, 5), 20);
    m_strBoot = Feld(erste, 6);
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

CLock::EProzess CLock::PruefeProzess(long nProzess, const std::string& start, const std::string& bootZeile)
{
    if (nProzess <= 0)
        return EProzess::Unbekannt;
    // a process id names the same process only within one boot and only with the same start
    const std::string boot = BootKennung();
    if (!bootZeile.empty() && !boot.empty() && bootZeile != boot)
        return EProzess::Beendet;
    if (nProzess == long(::getpid()))
        return !start.empty() && start == EigenerStart() && bootZeile == boot
                   ? EProzess::Laeuft // this very process wrote it
                   : EProzess::Beendet;
    if (::kill(pid_t(nProzess), 0) != 0 && errno != EPERM)
        return EProzess::Beendet;
    unsigned long long ticks = 0;
    if (start.empty() || !ProzessStartTicks(nProzess, ticks))
        return EProzess::Laeuft; // an older lock, or hidden data: the safe side
    return std::to_string(ticks) == start ? EProzess::Laeuft : EProzess::Beendet;
}

CLock::EProzess CLock::PruefeAnspruch(const std::string& inhalt, const std::string& zeile)
{
    // an empty claim (an earlier version's) or one of another computer cannot be judged here
    const std::vector<std::string> zeilen = ZerlegeZeilen(std::string_view(inhalt).substr(0, kSperreMax));
    const std::string erste = zeilen.empty() ? std::string() : zeilen.front();
    if (Feld(erste, 0).empty() || Feld(erste, 0) != Feld(zeile, 0))
        return EProzess::Unbekannt;
    const std::string pid = Ziffern(Feld(erste, 4), 9);
    if (pid.empty())
        return EProzess::Unbekannt;
    return PruefeProzess(std::stol(pid), Ziffern(Feld(erste, 5), 20), Feld(erste, 6));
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
    // After the four items the suite's programs read: this process's id, its start and the boot,
    // which tell a live holder from a crash's leftover and from a process that got the id since.
    const std::string zeile = "[" + rechner + "][" + benutzer + "][" + zeit + "][" + programm + "][" +
                              std::to_string(::getpid()) + "][" + EigenerStart() + "][" + BootKennung() + "]";
    m_bLaeuftBereits = FALSE;
    m_bKeineDatei = FALSE;
    m_bAlteFormOhneSperre = FALSE;
    m_strAnspruch.clear();

    for (int versuch = 0; versuch < 200; ++versuch) {
        // a folder (or anything else) of that name can neither be locked nor replaced by us
        const bool bDa = PfadExistiert(m_strLockDatei);
        if (bDa && !DateiExistiert(m_strLockDatei)) {
            m_bKeineDatei = TRUE;
            return FALSE;
        }
        // a file made or removed since is met by LegeAn's rename or by the reading below
        EErgebnis e = EErgebnis::NochmalPruefen;
        if (!bDa) {
            e = LegeAn(zeile, nullptr, {});
        } else {
            std::string inhalt;
            SDateiIdentitaet id;
            if (!LeseMitIdentitaet(m_strLockDatei, inhalt, id)) {
                if (!PfadExistiert(m_strLockDatei))
                    continue; // its holder ended meanwhile
                // unreadable (another user's): judged as a file that names nobody
                inhalt.clear();
                id = {};
            }
            e = Beurteile(zeile, inhalt, id);
        }
        switch (e) {
        case EErgebnis::Gesperrt:
            return TRUE;
        case EErgebnis::OhneSperre:
            return TRUE; // cannot be written: start-up goes on without a lock of its own
        case EErgebnis::Verweigert:
            return FALSE;
        case EErgebnis::Warten:
            ::usleep(5000); // another start is taking the file over right now
            break;
        case EErgebnis::NochmalPruefen:
            m_strAnspruch.clear();
            break;
        }
    }
    // The file keeps changing: refused with the holder last seen, or, while a live start is
    // taking it over, with that start (the user's own instance when it is of this computer and user).
    if (!m_strAnspruch.empty()) {
        const EHalter halter = LeseSperrDaten(m_strAnspruch, zeile);
        m_bLaeuftBereits = halter == EHalter::Wir || halter == EHalter::WirAndererAufruf;
    }
    return FALSE;
}

CLock::EErgebnis CLock::Beurteile(const std::string& zeile, const std::string& inhalt, const SDateiIdentitaet& id)
{
    // A live process holding the file's advisory lock works on the folder. A free advisory lock
    // says nothing of a holder that started where the file system could not lock (or that runs
    // another program): the process the file names is judged in every case.
    CDateiSperre alte;
    bool bGesperrt = false;
    switch (alte.SperreVorhandene(m_strLockDatei)) {
    case CDateiSperre::EErgebnis::Gehalten: {
        std::string jetzt;
        SDateiIdentitaet idJetzt;
        // the file read is the one locked
        if (!alte.Lies(jetzt) || jetzt.substr(0, kSperreMax) != inhalt || !DateiIdentitaet(m_strLockDatei, idJetzt) ||
            !(idJetzt == id))
            return EErgebnis::NochmalPruefen;
        bGesperrt = true;
        break;
    }
    case CDateiSperre::EErgebnis::Belegt: {
        // an instance of ours when it names this computer and user; an empty file is one an
        // older start is just writing
        const EHalter halter = LeseSperrDaten(inhalt, zeile);
        m_bLaeuftBereits = halter == EHalter::Wir || halter == EHalter::WirAndererAufruf || AnsiTrim(inhalt).empty();
        return EErgebnis::Verweigert;
    }
    case CDateiSperre::EErgebnis::Fehler:
        if (errno == ENOENT)
            return EErgebnis::NochmalPruefen; // gone, or another file under the name by now
        break;                                // another user's file
    case CDateiSperre::EErgebnis::KeineSperren:
        break; // a share that cannot lock
    }

    // One of another computer or user stays: a program there may hold no lock we can see (a
    // share, the suite's Windows programs), so its text alone says who works here.
    const EHalter halter = LeseSperrDaten(inhalt, zeile);
    if (halter == EHalter::Fremd)
        return EErgebnis::Verweigert;
    const EProzess prozess = PruefeProzess(m_nProzess, m_strProzessStart, m_strBoot);
    if (halter == EHalter::Wir || halter == EHalter::WirAndererAufruf) {
        // An earlier version's line names no start and no boot: a running process of that id
        // may have got the id since. With nobody holding the advisory lock that is not told as a
        // running instance but as what was found; the file stays, as no one can prove it a
        // leftover.
        if (prozess == EProzess::Laeuft && bGesperrt && m_strProzessStart.empty() && m_strBoot.empty()) {
            m_bAlteFormOhneSperre = TRUE;
            return EErgebnis::Verweigert;
        }
        if (prozess == EProzess::Laeuft) {
            m_bLaeuftBereits = TRUE; // the user's own instance, on another desktop or session
            return EErgebnis::Verweigert;
        }
        // without the advisory lock, a lock naming no process (an older one) cannot be judged
        if (prozess == EProzess::Unbekannt && !bGesperrt)
            return EErgebnis::Verweigert;
    } else if (!bGesperrt) {
        return EErgebnis::Verweigert; // names nobody, and no advisory lock tells it is free
    }
    // a crash's leftover: taken over while it is still the file judged
    if (!(id == SDateiIdentitaet{}))
        return LegeAn(zeile, &id, inhalt);
    return EErgebnis::Verweigert;
}

CLock::EErgebnis CLock::LegeAn(const std::string& zeile, const SDateiIdentitaet* pAlt, const std::string& altInhalt)
{
    // The new lock is written whole under a temporary name first: no start ever finds an empty or
    // half-written lock of ours.
    std::string tmp;
    const int fd = ErzeugeTempDatei(m_strLockDatei, tmp);
    if (fd < 0)
        return EErgebnis::OhneSperre;
    Schritt("neu");
    if (!SchreibeAlles(fd, zeile.data(), zeile.size()) || ::fsync(fd) != 0) {
        ::close(fd);
        LoescheDatei(tmp);
        return EErgebnis::OhneSperre;
    }
    Schritt("geschrieben");
    SDateiIdentitaet neu;
    DateiIdentitaet(fd, neu);
    m_sperre.SperreOffene(fd, m_strLockDatei); // where the file system cannot lock, the text alone stands
    Schritt("gesperrt");
    const EErgebnis e = pAlt ? Uebernimm(tmp, zeile, *pAlt, altInhalt) : Erzeuge(tmp);
    LoescheDatei(tmp); // still there when it did not get the name
    // ours only while the name still leads to the file written
    SDateiIdentitaet jetzt;
    if (e != EErgebnis::Gesperrt || !DateiIdentitaet(m_strLockDatei, jetzt) || !(jetzt == neu)) {
        m_sperre.Freigeben();
        return e == EErgebnis::Gesperrt ? EErgebnis::NochmalPruefen : e;
    }
    SynchronisiereOrdner(OrdnerVon(m_strLockDatei));
    m_bEigeneSperre = TRUE;
    m_strGeschrieben = zeile;
    Schritt("fertig");
    return EErgebnis::Gesperrt;
}

CLock::EErgebnis CLock::Erzeuge(const std::string& tmp)
{
    // the name is given only while it is free, so two starts can never both take a free folder
    if (BenenneUmOhneErsetzen(tmp, m_strLockDatei)) {
        Schritt("umbenannt");
        return EErgebnis::Gesperrt;
    }
    return PfadExistiert(m_strLockDatei) ? EErgebnis::NochmalPruefen : EErgebnis::OhneSperre;
}

CLock::EErgebnis CLock::Uebernimm(const std::string& tmp, const std::string& zeile, const SDateiIdentitaet& alt,
                                  const std::string& altInhalt)
{
    // The claim is written whole under a temporary name and then given its name only while the
    // name is free: no start ever finds an empty claim of ours, and a killed start's claim names
    // its process.
    std::string anspruchTmp;
    const int fd = ErzeugeTempDatei(m_strLockDatei, anspruchTmp);
    if (fd < 0)
        return EErgebnis::OhneSperre;
    const bool bGeschrieben = SchreibeAlles(fd, zeile.data(), zeile.size());
    ::close(fd);
    EErgebnis e = EErgebnis::OhneSperre;
    if (bGeschrieben) {
        Schritt("anspruch-tmp");
        e = UebernimmMitAnspruch(tmp, anspruchTmp, zeile, alt, altInhalt);
    }
    LoescheDatei(anspruchTmp); // still there when it did not become the claim
    return e;
}

CLock::EErgebnis CLock::UebernimmMitAnspruch(const std::string& tmp, const std::string& anspruchTmp,
                                             const std::string& zeile, const SDateiIdentitaet& alt,
                                             const std::string& altInhalt)
{
    // Of several starts judging the same leftover, the one that creates the claim takes it over;
    // a claim left by a start that ended in the middle gives way to the next generation: at once
    // when its process no longer runs, else once it is old.
    for (int generation = 0; generation < 100; ++generation) {
        const std::string anspruch = AnspruchName(m_strLockDatei, alt, generation);
        if (!BenenneUmOhneErsetzen(anspruchTmp, anspruch)) {
            if (errno != EEXIST && !PfadExistiert(anspruch))
                return PfadExistiert(anspruchTmp) ? EErgebnis::OhneSperre : EErgebnis::NochmalPruefen;
            std::string inhalt;
            if (!LeseDatei(anspruch, inhalt) && !PfadExistiert(anspruch))
                return EErgebnis::NochmalPruefen; // its start has finished meanwhile
            const EProzess prozess = PruefeAnspruch(inhalt, zeile);
            if (prozess == EProzess::Beendet)
                continue;
            // young, another start is at work now (on the clock of the folder's files)
            const long long gemacht = AenderungsZeitNs(anspruch);
            const long long jetzt = AenderungsZeitNs(tmp);
            if (gemacht < 0)
                return EErgebnis::NochmalPruefen; // its start has finished meanwhile
            if (jetzt < 0 || jetzt - gemacht < kAnspruchFristNs) {
                m_strAnspruch = prozess == EProzess::Laeuft ? inhalt : std::string();
                return EErgebnis::Warten;
            }
            continue;
        }
        Schritt("anspruch");
        // Only the claim's holder replaces the file judged: if the name still leads to it, with
        // the bytes judged, nobody else can replace it before we do.
        std::string inhalt;
        SDateiIdentitaet id;
        bool ok = LeseMitIdentitaet(m_strLockDatei, inhalt, id) && id == alt && inhalt == altInhalt;
        if (ok)
            ok = BenenneUm(tmp, m_strLockDatei);
        if (ok)
            Schritt("umbenannt");
        // this claim and those left before it name the file that is gone now
        for (int g = 0; g <= generation; ++g)
            LoescheDatei(AnspruchName(m_strLockDatei, alt, g));
        if (ok) {
            Schritt("aufgeraeumt");
            return EErgebnis::Gesperrt;
        }
        // the file changed, or our new lock was swept by an owner meanwhile: judged again
        return !PfadExistiert(tmp) || !(id == alt) || inhalt != altInhalt ? EErgebnis::NochmalPruefen
                                                                          : EErgebnis::OhneSperre;
    }
    return EErgebnis::Verweigert;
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
