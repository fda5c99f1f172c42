#include "platform/fenster/DatumEdit.h"
#include "platform/fenster/QtSprache.h"
#include "records/Sprache.h"
#include "shell/start/StartUmgebung.h"
#include "shell/start/ZelvoWinApp.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    SetzeProgrammaufruf(argc > 0 ? argv[0] : "");
    SetzeQtSprache("de"); // until the settings name another language
    SetzeDatumUebersetzer([](UINT nID, const std::string& text) { return TranslateMsg(nID, text); });
    CZelvoWinApp app;
    const int nErgebnis = app.InitInstance() ? qapp.exec() : app.m_nStartFehler;
    return app.ExitInstance(nErgebnis);
}
