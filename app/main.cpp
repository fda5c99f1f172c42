#include "platform/Ansi.h"
#include "platform/fenster/DatumEdit.h"
#include "platform/fenster/QtSprache.h"
#include "records/Sprache.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Exit code of a start without a usable display.
constexpr int EXIT_KEINE_ANZEIGE = 1;

// Before the language file is known: always German, written to the terminal in its encoding.
[[noreturn]] void BeendeOhneAnzeige(const std::string& text)
{
    std::fprintf(stderr, "%s\n", AnsiZuUtf8(text).c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_KEINE_ANZEIGE);
}

const char* Umgebung(const char* name)
{
    const char* wert = std::getenv(name);
    return wert && *wert ? wert : nullptr;
}

bool PlattformAufDerBefehlszeile(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "-platform") || !std::strcmp(argv[i], "--platform") ||
            !std::strncmp(argv[i], "-platform=", 10) || !std::strncmp(argv[i], "--platform=", 11))
            return true;
    return false;
}

// Qt ends a start whose display cannot be opened with abort() and the advice to reinstall,
// after several lines about plugins. While QApplication is built, its platform messages are
// held back: a failure is told in one line of ours, a good start passes them on.
struct SGehalteneMeldung {
    QtMsgType typ;
    std::string kategorie, text;
};
QtMessageHandler g_vorherigerHandler = nullptr;
std::vector<SGehalteneMeldung> g_aGehalten;

void MeldungBeimAufbau(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (typ == QtFatalMsg) {
        std::string anzeige;
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
            if (const char* wert = Umgebung(name)) {
                anzeige = std::string(name) + "=" + wert;
                break;
            }
        std::string meldung = "zelvo braucht eine grafische Oberfläche (X11 oder Wayland): die Anzeige (%s) "
                              "lässt sich nicht öffnen."; // 7491
        meldung.replace(meldung.find("%s"), 2, Utf8ZuAnsi(anzeige));
        BeendeOhneAnzeige(meldung);
    }
    if (kontext.category && !std::strncmp(kontext.category, "qt.qpa", 6)) {
        g_aGehalten.push_back({typ, kontext.category, text.toStdString()});
        return;
    }
    if (g_vorherigerHandler)
        g_vorherigerHandler(typ, kontext, text);
}

void GibGehalteneMeldungenWeiter()
{
    qInstallMessageHandler(g_vorherigerHandler);
    for (const SGehalteneMeldung& m : g_aGehalten) {
        QMessageLogContext kontext(nullptr, 0, nullptr, m.kategorie.c_str());
        qt_message_output(m.typ, kontext, QString::fromStdString(m.text));
    }
    g_aGehalten.clear();
}
} // namespace

int main(int argc, char** argv)
{
    if (!Umgebung("QT_QPA_PLATFORM") && !Umgebung("DISPLAY") && !Umgebung("WAYLAND_DISPLAY") &&
        !PlattformAufDerBefehlszeile(argc, argv))
        BeendeOhneAnzeige("zelvo braucht eine grafische Oberfläche (X11 oder Wayland): DISPLAY und "
                          "WAYLAND_DISPLAY sind nicht gesetzt."); // 7490
    g_vorherigerHandler = qInstallMessageHandler(MeldungBeimAufbau);
    QApplication qapp(argc, argv);
    GibGehalteneMeldungenWeiter();
    std::setlocale(LC_NUMERIC, "C");
    SetzeProgrammaufruf(argc > 0 ? argv[0] : "");
    SetzeQtSprache("de"); // until the settings name another language
    SetzeDatumUebersetzer([](UINT nID, const std::string& text) { return TranslateMsg(nID, text); });
    CZelvoWinApp app;
    const int nErgebnis = app.InitInstance() ? qapp.exec() : app.m_nStartFehler;
    return app.ExitInstance(nErgebnis);
}
