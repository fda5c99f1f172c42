#pragma once
// Pieces the benchmark programs share: the reporter of BenchZeit.h, and a main view over
// generated records on a temporary data folder.
#include "BenchZeit.h"
#include "platform/Datei.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The application object on a temporary data folder and the main view over the records
// (the view owns them).
struct CBenchAnsicht {
    QTemporaryDir ordner;
    CZelvoApp app;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> pView;

    CBenchAnsicht(std::vector<CVersuch*> aVersuche, int nBreite, int nHoehe)
    {
        app.m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app.m_einstellungen.m_strIniPfad = PfadVerbinden(app.m_einstellungen.m_strDatenpfad, "zelvo.ini");
        doc.m_aVersuche = std::move(aVersuche);
        pView = std::make_unique<CForm1View>(&doc);
        pView->resize(nBreite, nHoehe);
        pView->Create();
    }
};
