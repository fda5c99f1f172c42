/*
 * Supplies a test fixture around the main view. SetUp points a fresh application object at two
 * temporary folders and registers the commands; Starte then fills the document and builds the view
 * on it. In between, a test can prepare files and settings that the view should find. The fixture
 * does not call Starte itself, so view stays null until a test does.
 */
#pragma once
// A main view on a temporary data folder and a temporary program folder, scripted boxes and
// pickers, and a modal runner that answers the dialogs of the settings, tips and record editor.
#include "platform/Datei.h"
#include "platform/IniFile.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/Form1View.h"
#include "tests/shell/test_form1view_hilfe.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CEinstellungenTest : public ::testing::Test
{
protected:
    QTemporaryDir daten;
    QTemporaryDir programm;
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;
    CTestModalLaeufer laeufer;

    void SetUp() override
    {
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = Daten();
        app->m_einstellungen.m_strIniPfad = PfadVerbinden(Daten(), "zelvo.ini");
        app->m_einstellungen.m_strProgrammOrdner = Programm();
        SetzeProgrammOrdner(Programm());
        RegistriereBefehle();
    }
    void TearDown() override
    {
        // The hooks are static, so they go back to their defaults before the next test.
        CForm1View::Hooks() = SForm1ViewHooks();
        // The view was built on &doc, so it goes before the records are deleted.
        view.reset();
        for (CVersuch* p : doc.m_aVersuche)
            delete p;
        // doc lives on as a member after this function; clearing drops the pointers just deleted.
        doc.m_aVersuche.clear();
        SetzeProgrammOrdner("");
        app.reset();
    }
    std::string Daten() const { return daten.path().toStdString(); }
    std::string Programm() const { return programm.path().toStdString(); }
    std::string Ini() const { return app->m_einstellungen.m_strIniPfad; }
    void Starte(std::vector<CVersuch*> aVersuche = {mvtest::VersuchNr("P-1"), mvtest::VersuchNr("P-2")})
    {
        doc.m_aVersuche = std::move(aVersuche);
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
};
