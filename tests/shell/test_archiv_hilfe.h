#pragma once
// Records and folders for the archive and transfer tests.
#include "platform/Datei.h"
#include "records/Versuch.h"
#include "shell/TransferDatei.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace archivtest
{
// A test with record id, test number and sampling date, and values that the XML must carry
// unchanged: markup characters, quotes, umlauts and a trailing blank.
inline std::unique_ptr<CVersuch> Pruefung(const std::string& id, const std::string& nr, const std::string& entnahme)
{
    auto p = std::make_unique<CVersuch>();
    p->SetFeldTeil(0, 0, id);
    p->SetFeldTeil(1, 0, nr);
    p->SetFeldTeil(1, 11, entnahme);
    p->SetFeldTeil(1, 19, "K-" + nr);
    p->SetFeldTeil(1, 20, "Müller & Söhne <Nord> \"A\" 'B'");
    p->SetFeldDirekt(5, "SDM;;Kies 0/32;;;;;;[SDM-0001-0001];");
    p->SetFeldDirekt(18, "Kies 0/32|TL Gestein|x;y;z");
    p->SetFeldDirekt(21, "Bemerkung mit Blank am Ende ");
    p->SetFeldDirekt(29, "[VA_GRUND:1][VA_SIEBL:8]");
    p->SetFeldDirekt(30, nr + "||0/32|RK|Kies 0/32|TL Gestein|Kunde|||||||||");
    return p;
}

// The 33 fields of a record, for comparisons.
inline std::vector<std::string> Felder(const CVersuch& v)
{
    std::vector<std::string> a;
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        a.push_back(v.GetFeld(n));
    return a;
}

// The fields as every load gives them back: field 18 through SetFeld.
inline std::vector<std::string> FelderNachLaden(const CVersuch& v)
{
    CVersuch kopie;
    for (int n = 0; n < CVersuch::ANZ_FELDER; ++n)
        kopie.SetFeld(n, v.GetFeld(n));
    return Felder(kopie);
}

inline std::string Lies(const std::string& pfad)
{
    std::string s;
    LeseDatei(pfad, s);
    return s;
}
} // namespace archivtest
