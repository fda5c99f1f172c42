#pragma once
// What the opener tests share: a temporary data folder with its tmp/ subfolder, a fixed
// clock, scripted message boxes and modal runner, a document and its view, a click on a
// test-type entry and the saved data.db.
#include "tests/shell/ShellTestHilfen.h"
#include "tests/shell/test_form1view_hilfe.h"

#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class COeffnerTestBasis : public ::testing::Test
{
protected:
    CTempOrdner ordner;
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 0)};
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    CTestModalLaeufer laeufer;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;

    void SetUp() override
    {
        SetzeUhr(&uhr);
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.Pfad();
        app->m_einstellungen.m_strIniPfad = ordner.Datei("zelvo.ini");
        ErzeugeOrdner(ordner.Datei("tmp"));
    }
    void TearDown() override
    {
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        doc.m_aVersuche.clear();
        app.reset();
        SetzeUhr(nullptr);
    }
    // A click on the test-type entry of the key.
    void Klicke(const std::string& key)
    {
        CButtonListbox* l = view->GetVersuchsartenListe();
        for (int i = 0; i < l->GetCount(); ++i)
            if (l->GetSchluessel(i) == key) {
                l->setCurrentRow(i);
                view->OnSelChangeVersuchsarten();
                return;
            }
        FAIL() << key;
    }
    // One test of the material materialID whose side tests are the items in square brackets,
    // shown in the view, selected and focused.
    CVersuch* StarteVersuch(const std::string& statusliste, const std::string& nebenpruefungen,
                            const std::string& materialID = "[SDM-0001-0001]")
    {
        CVersuch* p = mvtest::VersuchNr("P-1", statusliste, materialID);
        p->SetFeldTeil(1, 1, "0");
        p->SetFeldDirekt(25, "{0}{ID|x|0.063;2;8}{}{}{}{" + nebenpruefungen + "}");
        doc.m_aVersuche = {p};
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        EXPECT_TRUE(view->Create());
        view->GetListe()->clearSelection();
        view->GetListe()->SetAuswahl(0, true);
        view->GetListe()->SetFokusZeile(0);
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
        return p;
    }
    std::string DatenDb() const
    {
        std::string s;
        LeseDatei(ordner.Datei("data.db"), s);
        return s;
    }
};
