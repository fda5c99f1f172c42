/*
 * Answers start-up's questions about the machine and the session through one global pointer. While
 * the pointer is null, StartUmgebung() hands out the built-in object, whose virtual methods ask
 * the platform layer and Qt. The program call takes its own path: SetzeProgrammaufruf keeps it in
 * a file-wide string, and Programmaufruf turns to Qt's argument list only as long as nothing was
 * handed over.
 */
#include "shell/start/StartUmgebung.h"

#include "platform/Ansi.h"
#include "platform/Instanz.h"
#include "platform/Pfad.h"
#include "shell/start/Instanzschutz.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

namespace {
CStartUmgebung g_echt;
// The installed object must outlive its use here, or be taken out with nullptr first.
CStartUmgebung* g_pUmgebung = nullptr;
std::string g_strAufruf;
// A flag of its own, because a call handed over as an empty text still counts and must not lead to
// the Qt fallback.
bool g_bAufrufGesetzt = false;
} // namespace

CStartUmgebung& StartUmgebung() { return g_pUmgebung ? *g_pUmgebung : g_echt; }
void SetzeStartUmgebung(CStartUmgebung* p) { g_pUmgebung = p; }
void SetzeProgrammaufruf(const std::string& aufruf)
{
    // a call without a Windows-1252 form is shown as well as it goes; it is only compared
    if (!PfadVonSystem(aufruf, g_strAufruf))
        g_strAufruf = Utf8ZuAnsi(aufruf);
    g_bAufrufGesetzt = true;
}

bool CStartUmgebung::LeseComputername(std::string& name)
{
    // Read into a local first, so name keeps its old value when the call returns false.
    const std::string rechner = GetRechnername();
    if (rechner.empty())
        return false;
    name = rechner;
    return true;
}

bool CStartUmgebung::LeseBenutzername(std::string& name)
{
    const std::string benutzer = GetBenutzername();
    if (benutzer.empty())
        return false;
    name = benutzer.substr(0, 1023);
    return true;
}

std::string CStartUmgebung::Programmaufruf()
{
    if (g_bAufrufGesetzt)
        return g_strAufruf;
    const QStringList argumente = QCoreApplication::arguments();
    std::string aufruf;
    if (!argumente.isEmpty() && !PfadVonQt(argumente.first(), aufruf))
        aufruf = toAnsi(argumente.first());
    return aufruf;
}

std::string CStartUmgebung::ZeitText(std::time_t t)
{
    const QDateTime zeit = QDateTime::fromSecsSinceEpoch(qint64(t));
    const QLocale ort = QLocale::system();
    // Only the date follows the locale; the time is fixed at 24 hours with seconds.
    return toAnsi(ort.toString(zeit.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  zeit.time().toString(QStringLiteral("HH:mm:ss")));
}

bool CStartUmgebung::IstUmschalttasteGedrueckt()
{
    // Asks the window system for the state at this moment; keyboardModifiers() would only know
    // events already processed.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool CStartUmgebung::LaeuftBereits() { return PruefeLaeuftBereits(kProgrammSchluessel, MUTEX_DESKTOP); }
