/*
 * Answers the startup questions about machine, user, program call, time text, Shift key and
 * running instance. Callers go through StartUmgebung(), which hands out the installed replacement
 * or else the built-in object; both pointer and program call are process-wide state without
 * locking.
 */
#include "shell/StartUmgebung.h"

#include "platform/Ansi.h"
#include "platform/Instanz.h"
#include "shell/Instanzschutz.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

namespace {
CStartUmgebung g_echt;
CStartUmgebung* g_pUmgebung = nullptr;
std::string g_strAufruf;
// Kept apart from the text so that a call set to empty still counts as set.
bool g_bAufrufGesetzt = false;
} // namespace

CStartUmgebung& StartUmgebung() { return g_pUmgebung ? *g_pUmgebung : g_echt; }
// Not owned: the object must outlive its use here; null brings the built-in one back.
void SetzeStartUmgebung(CStartUmgebung* p) { g_pUmgebung = p; }
void SetzeProgrammaufruf(const std::string& aufruf)
{
    g_strAufruf = aufruf;
    g_bAufrufGesetzt = true;
}

bool CStartUmgebung::LeseComputername(std::string& name)
{
    const std::string rechner = GetRechnername();
    if (rechner.empty())
        return false;
    // Converted before cutting, so the limit counts ANSI bytes and cannot split a UTF-8 sequence.
    name = Utf8ZuAnsi(rechner).substr(0, 15); // the original's buffer holds 15 characters
    return true;
}

bool CStartUmgebung::LeseBenutzername(std::string& name)
{
    const std::string benutzer = GetBenutzername();
    if (benutzer.empty())
        return false;
    name = Utf8ZuAnsi(benutzer).substr(0, 1023);
    return true;
}

std::string CStartUmgebung::Programmaufruf()
{
    if (g_bAufrufGesetzt)
        return g_strAufruf;
    const QStringList argumente = QCoreApplication::arguments();
    return argumente.isEmpty() ? std::string() : toAnsi(argumente.first());
}

std::string CStartUmgebung::ZeitText(std::time_t t)
{
    const QDateTime zeit = QDateTime::fromSecsSinceEpoch(qint64(t));
    const QLocale ort = QLocale::system();
    return toAnsi(ort.toString(zeit.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                  zeit.time().toString(QStringLiteral("HH:mm:ss")));
}

bool CStartUmgebung::IstUmschalttasteGedrueckt()
{
    // Asks the keyboard directly, as no key event need have arrived yet.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

bool CStartUmgebung::LaeuftBereits() { return PruefeLaeuftBereits(kProgrammSchluessel, MUTEX_DESKTOP); }
