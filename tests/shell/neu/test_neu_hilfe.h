/*
 * Lets a test run the main view's commands from start to finish and script what the user would
 * enter. Starte hands the records to the document and creates the view; a command then opens its
 * dialog through CAntwortLaeufer, which calls the test's function and turns the dialog's result
 * into OK or cancel. The runner reaches the answer and the counter through pointers into
 * NeuViewTest, so an answer can be exchanged between two commands. Tests that need materials call
 * KopiereMaterialdatei before a dialog opens.
 */
#pragma once
// The main view on a temporary data folder with a configured plant, scripted message boxes,
// a fixed clock, recorded program starts and a dialog runner that answers without exec().
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Prozess.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Datenbank.h"
#include "records/MaterialDefinition.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/TestListe.h"
#include "shell/neu/NeuDlg.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace neutest
{
// A test of plant 12-3 with a user material and a status list.
inline CVersuch* Pruefung(const std::string& nr, const std::string& betreiber = "12", const std::string& werk = "3")
{
    auto* p = new CVersuch;
    CMaterialDefinition def;
    def.LeseText("{0}{U-1|Kies 0/32 - Nasssiebung|0.063 2 8 16 32}{1|0.063|45}{Kies|TL Gestein-StB|WPK||}{}"
                 "{[VA_KORNF|20_LE]}{}");
    // At most two characters of the number enter the id, so numbers that begin with the same two
    // characters would share one.
    p->SetFeldDirekt(0, betreiber + "-" + werk + "-2501011200" + nr.substr(0, 2));
    p->SetFeldDirekt(1, betreiber + "-" + werk + "-" + nr + "|-1|-1|-1|1|20250101|20250101|||||||||" + werk + "|" +
                            betreiber + "|Werk|Betreiber");
    p->SetFeldDirekt(5, def.GetAnforderungszeile());
    p->SetFeldDirekt(25, def.GetText());
    // Written by hand to match the sieve set in the definition above; both must be changed
    // together.
    p->SetFeldDirekt(6, "0.063;2;8;16;32|2");
    p->SetStatusliste("[VA_GRUND:1][VA_SIEBL:8][VA_KORNF:9]");
    // Comes last, because the list line is derived from the fields set before it.
    p->AktualisiereListenzeile();
    return p;
}

// Answers every dialog with the test's answer (none: cancel); IDOK only when the dialog
// ended with OK through its own path.
class CAntwortLaeufer : public CModalLaeufer
{
public:
    std::function<void(CDialog&)>* m_pAntwort = nullptr;
    int* m_pAnzahl = nullptr;
    CModalLaeufer* m_pVorher = nullptr;
    int Fuehre(QDialog& d) override
    {
        // Counted before the answer runs, so cancelled dialogs count too.
        ++*m_pAnzahl;
        // The value is neither OK nor cancel. If OnOK refuses the input it stays -1, and the
        // command receives a cancel.
        d.setResult(-1);
        if (*m_pAntwort)
            (*m_pAntwort)(dynamic_cast<CDialog&>(d));
        return d.result() == IDOK ? IDOK : IDCANCEL;
    }
};

class NeuViewTest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    std::unique_ptr<CZelvoApp> app;
    CScriptUiScope ui;
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 30)};
    CTestProzessStarter starter;
    CZelvoDoc doc;
    std::unique_ptr<CForm1View> view;
    // What the dialog runner does with each dialog; empty: cancel.
    std::function<void(CDialog&)> m_fnAntwort;
    int m_nDialoge = 0;
    CAntwortLaeufer m_laeufer;

    void SetUp() override
    {
        SetzeUhr(&uhr);
        SetzeProzessStarter(&starter);
        app = std::make_unique<CZelvoApp>();
        app->m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        app->m_einstellungen.m_strIniPfad = Pfad("zelvo.ini");
        app->m_einstellungen.m_strArchivOrdner = Pfad("archiv");
        app->m_strBetreiberNr = "12";
        app->m_strWerkNr = "3";
        app->m_strBetreiberName = "Steinwerke Nord";
        app->m_strWerkName = "Werk Kalkberg";
        // Both pointers must be set before the runner is installed, as Fuehre dereferences them
        // unchecked.
        m_laeufer.m_pAntwort = &m_fnAntwort;
        m_laeufer.m_pAnzahl = &m_nDialoge;
        SetzeModalLaeufer(&m_laeufer);
    }
    void TearDown() override
    {
        // The globals are released first, then the view goes before the application; the document,
        // a member declared earlier, outlives the view.
        SetzeModalLaeufer(nullptr);
        CForm1View::Hooks() = SForm1ViewHooks();
        view.reset();
        app.reset();
        SetzeProzessStarter(nullptr);
        SetzeUhr(nullptr);
    }
    std::string Pfad(const std::string& name) const { return PfadVerbinden(ordner.path().toStdString(), name); }
    void KopiereMaterialdatei(const char* fixture = "neu_material_def.dat")
    {
        // A failed assertion leaves only this helper, not the calling test.
        ASSERT_TRUE(ErzeugeOrdnerPfad(Pfad("matdef")));
        ASSERT_TRUE(
            KopiereDatei(std::string(ZELVO_FIXTURES) + "/materials/" + fixture, Pfad("matdef/material_def.dat")));
    }
    void Starte(std::vector<CVersuch*> aVersuche)
    {
        doc.m_aVersuche = std::move(aVersuche);
        view = std::make_unique<CForm1View>(&doc);
        view->resize(1200, 700);
        ASSERT_TRUE(view->Create());
    }
    void Waehle(std::initializer_list<int> zeilen, int nFokus)
    {
        view->GetListe()->clearSelection();
        for (int z : zeilen)
            view->GetListe()->SetAuswahl(z, true);
        // The focus is independent of the selection and may be on an unselected row.
        view->GetListe()->SetFokusZeile(nFokus);
    }
    std::vector<std::string> Nummern() const
    {
        std::vector<std::string> a;
        for (int z = 0; z < view->GetAnzahlZeilen(); ++z)
            a.push_back(view->GetText(z, 0));
        return a;
    }
    std::vector<std::string> Boxen()
    {
        std::vector<std::string> a;
        for (const auto& b : ui->m_aBoxen)
            a.push_back(b.caption + ": " + b.text);
        return a;
    }
};

// Selects the row of the list whose definition has that id; false when there is none.
inline bool WaehleMaterial(CMaterialListCtrl& liste, const std::string& id)
{
    for (int i = 0; i < liste.GetItemCount(); ++i) {
        auto* pDef = static_cast<CMaterialDefinition*>(liste.GetItemData(i));
        // Heading rows have null item data and are passed over.
        if (pDef && pDef->GetWert("ID") == id) {
            liste.clearSelection();
            liste.SetItemSelected(i, true);
            return true;
        }
    }
    return false;
}

inline std::vector<std::string> Ids(const CMaterialListCtrl& liste)
{
    std::vector<std::string> a;
    for (int i = 0; i < liste.GetItemCount(); ++i) {
        auto* pDef = static_cast<CMaterialDefinition*>(liste.GetItemData(i));
        // A heading row appears as "-", so positions in the result still match the rows.
        a.push_back(pDef ? pDef->GetWert("ID") : "-");
    }
    return a;
}
} // namespace neutest
