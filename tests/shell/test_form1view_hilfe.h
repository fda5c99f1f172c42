#pragma once
// Records and a small data folder for the main-view tests.
#include "records/Versuch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace mvtest
{
// A record with the given list row (field 30, items "|"-separated) and status list.
inline CVersuch* Versuch(const std::string& listenzeile, const std::string& statusliste = "",
                         const std::string& materialID = "[SDM-0001-0001]")
{
    auto* p = new CVersuch;
    p->SetFeldDirekt(30, listenzeile);
    p->SetFeldDirekt(29, statusliste);
    p->SetFeldDirekt(5, "SDM;;Kies;;;;;;" + materialID + ";");
    return p;
}

// Test number nr with the list row built from it.
inline CVersuch* VersuchNr(const std::string& nr, const std::string& statusliste = "",
                           const std::string& materialID = "[SDM-0001-0001]")
{
    CVersuch* p = Versuch(nr + "||0/32|RK|Kies 0/32|TL Gestein|Kunde A|||||||||", statusliste, materialID);
    p->SetFeldTeil(1, 0, nr);
    p->SetFeldTeil(0, 0, "1-2-" + nr);
    return p;
}
// Lets the event loop run until the condition holds; false after the time limit.
inline bool WarteBis(const std::function<bool()>& bedingung, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!bedingung()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
} // namespace mvtest
