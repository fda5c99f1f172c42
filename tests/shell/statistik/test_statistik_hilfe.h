#pragma once
// Test records for the statistics export: one plant's tests with the fields the rows and the
// selection read.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace stattest
{
// Material definition text of a general material with sieve set, target points and side tests.
inline std::string MaterialText(const std::string& id = "SDM-0001-0001",
                                const std::string& neben = "[VA_KORNF|20_LE][VA_PLATT|][VA_RCZUS|Rc90]")
{
    return "{0}{" + id + "|Kies 0/32|0.063;2;8;16;32|WTS-1}{1|0.02|90.0}{||Kies 0/32 (Beton)||}{}{" + neben + "}{}";
}

struct SVersuchDaten {
    std::string nr = "100-12-0001";
    std::string datum = "20240315"; // sampling date
    std::string stat = "1";         // statistics flag
    std::string sieb = "0.063;2;8;16;32";
    std::string werte = "2.1;30.5;60;90;100";
    std::string modus = "1"; // field 7 item 2: "1" dry, "0" wet
    std::string kunde = "K-1";
    std::string status = "[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:8][VA_PLATT:1][VA_RCZUS:8]";
    std::string anforderung = "SDM;RK;Kies 0/32;;;;;;[SDM-0001-0001];";
    std::string material = MaterialText();
};

inline std::unique_ptr<CVersuch> Versuch(const SVersuchDaten& d = {})
{
    auto p = std::make_unique<CVersuch>();
    p->SetFeldTeil(1, 0, d.nr);
    p->SetFeldTeil(1, 4, d.stat);
    p->SetFeldTeil(1, 11, d.datum);
    p->SetFeldTeil(1, 15, "12");
    p->SetFeldTeil(1, 16, "100");
    p->SetFeldTeil(1, 17, "Werk Süd");
    p->SetFeldTeil(1, 18, "Kieswerk Müller");
    p->SetFeldTeil(1, 19, d.kunde);
    p->SetFeldTeil(1, 20, d.kunde.empty() ? "" : "Kunde " + d.kunde);
    p->SetFeldDirekt(5, d.anforderung);
    p->SetFeldTeil(6, 0, d.sieb);
    p->SetFeldTeil(7, 2, d.modus);
    p->SetFeldTeil(10, 0, d.werte);
    p->SetFeldTeil(18, 0, "Kies 0/32");
    p->SetFeldTeil(18, 1, "TL Gestein-StB");
    p->SetFeldDirekt(25, d.material);
    p->SetFeldTeil(29, 0, d.status);
    p->SetFeldTeil(30, 3, "Beton");
    return p;
}

// An application on a temporary data folder with stat/ and zelvo.ini, scripted message
// boxes and a clock that stands at the given time.
class CStatistikTest : public ::testing::Test
{
protected:
    explicit CStatistikTest(std::time_t jetzt) : uhr(jetzt) {}
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    CFesteUhr uhr;

    void SetUp() override
    {
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = Daten();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(Daten(), "zelvo.ini");
        ErzeugeOrdner(PfadVerbinden(Daten(), "stat"));
        SetzeUhr(&uhr);
    }
    void TearDown() override
    {
        SetzeUhr(nullptr);
        app.reset();
    }
    std::string Daten() const { return ordner.path().toStdString(); }
    std::string Ini() const { return app->m_einstellungen.m_strIniPfad; }
};
} // namespace stattest
