// The new-test dialog and command 1003, the reassignment 9216 and the duplicate 9213 on the
// main view: lists, refusals, placement of the new row, saving and not saving.
#include "platform/fenster/Befehle.h"
#include "platform/IniFile.h"
#include "records/MaterialDatei.h"
#include "shell/ansicht/Befehlstabelle.h"
#include "shell/ansicht/ButtonListbox.h"
#include "shell/neu/NeuBefehle.h"
#include "test_neu_hilfe.h"

#include <QAction>
#include <QMenu>

using namespace neutest;

namespace
{
// Adds a scripted answer for the new-test dialog to the shared view fixture. The answer must be
// set before the command runs, because the dialog is created and finished inside that call.
class NeuDlgTest : public NeuViewTest
{
protected:
    // Answers the new-test dialog with a number and a material of the defined list (or the
    // railway list when the id is built-in).
    void AntworteNeu(const std::string& nummer, const std::string& materialID)
    {
        // The number and id are captured by value, since the function runs later, when the
        // arguments of AntworteNeu are gone.
        m_fnAntwort = [nummer, materialID](CDialog& d) {
            auto& dlg = dynamic_cast<CNeuDlg&>(d);
            dlg.SetDlgItemText(IDC_NEU_NUMMER, nummer);
            const bool bDB = materialID.find("-DBDBDB-") != std::string::npos;
            dlg.CheckRadioButton(IDC_NEU_DEFINIERT, IDC_NEU_DB, bDB ? IDC_NEU_DB : IDC_NEU_DEFINIERT);
            // The radio button is set first and the handler then called directly, as there is no
            // user click to trigger it.
            dlg.OnAnzeigeWechsel();
            if (!materialID.empty()) {
                // With a non-fatal check OnOK still runs when the material is missing, so the
                // dialog's own refusal becomes visible as well. An empty id skips the selection
                // and serves the case without a material.
                EXPECT_TRUE(WaehleMaterial(bDB ? dlg.m_listDBMaterial : dlg.m_listMaterial, materialID)) << materialID;
            }
            dlg.OnOK();
        };
    }
};
} // namespace

TEST_F(NeuDlgTest, DialogListenUndAnzeige)
{
    KopiereMaterialdatei();
    // The stored tab has to be in the ini file before Create, which opens the dialog on the list
    // it names.
    WritePrivateProfileString("neudlg", "tab", "1", Pfad("zelvo.ini"));
    CVersuch versuch;
    CNeuDlg dlg;
    dlg.m_pVersuch = &versuch;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Neue Prüfnummer");
    EXPECT_TRUE(dlg.m_bNeu);
    // no name: dropped; a name with ";" and a definition without sieve set are kept
    EXPECT_EQ(Ids(dlg.m_listMaterial), (std::vector<std::string>{"U-1", "U-2", "U-4", "U-5"}));
    // The count includes heading rows such as row 0. Their item data is null, so code that reads a
    // definition from a row must check for that.
    EXPECT_EQ(dlg.m_listDBMaterial.GetItemCount(), int(GetEingebauteMaterialDefinitionen().size()));
    EXPECT_EQ(dlg.m_listDBMaterial.GetItemText(0, 1), " ==== Gleisschotter, neu ====");
    EXPECT_EQ(dlg.m_listDBMaterial.GetItemData(0), nullptr);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NEU_PREFIX), "12-3-");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NEU_WERK), "Werk Kalkberg");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NEU_BETREIBER), "Steinwerke Nord");
    EXPECT_TRUE(dlg.IsDlgItemEnabled(IDC_NEU_NUMMER));
    // "tab" 1: the railway list
    EXPECT_EQ(dlg.m_nAnzeige, 1);
    // The dialog is never shown, so isVisible would be false for each control; isHidden tells
    // whether a control was hidden explicitly.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_NEU_DBMATERIAL)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_NEU_MATERIAL)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_NEU_DEFINITIONEN)->isHidden());
    dlg.CheckRadioButton(IDC_NEU_DEFINIERT, IDC_NEU_DB, IDC_NEU_DEFINIERT);
    dlg.OnAnzeigeWechsel();
    EXPECT_FALSE(dlg.GetDlgItem(IDC_NEU_MATERIAL)->isHidden());
    EXPECT_FALSE(dlg.GetDlgItem(IDC_NEU_DEFINITIONEN)->isHidden());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_NEU_DBMATERIAL)->isHidden());
    // the column widths of both lists come from "spaltenbreiten"
    EXPECT_EQ(dlg.m_listMaterial.GetColumnWidth(1), 185);
    EXPECT_EQ(dlg.m_listMaterial.m_strEntry, "materialListctrl2_spalten");
    EXPECT_EQ(dlg.m_listDBMaterial.m_strEntry, "materialListctrl2DB_spalten");

    // the definitions program: started, the lists stay
    dlg.OnMaterialdefinitionen();
    // The size is asserted fatally because the next lines index the first entry.
    ASSERT_EQ(starter.m_aStarts.size(), 1u);
    EXPECT_NE(starter.m_aStarts[0].programm.find("orv_dunk"), std::string::npos);
    EXPECT_TRUE(starter.m_aStarts[0].argumente.empty());
    EXPECT_EQ(dlg.m_listMaterial.GetItemCount(), 4);
}

TEST_F(NeuDlgTest, OhneMaterialdateiSindBeideListenLeer)
{
    // The empty text stands for no file at all and must come first, since the file written in the
    // second round stays on disk. That second file exists, but its definition stops after the
    // second block and cannot be loaded.
    for (const char* inhalt : {"", "DATA_START\r\n{0}{U-1|Kies|1 2}\r\n"}) {
        if (*inhalt) {
            ASSERT_TRUE(ErzeugeOrdnerPfad(Pfad("matdef")));
            ASSERT_TRUE(SchreibeDatei(Pfad("matdef/material_def.dat"), inhalt));
        }
        ui->m_aBoxen.clear();
        CVersuch versuch;
        CNeuDlg dlg;
        dlg.m_pVersuch = &versuch;
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.m_listMaterial.GetItemCount(), 0);
        // The built-in materials are missing too: when the file fails to load, neither list is
        // filled and the reason is only kept in m_strFehler.
        EXPECT_EQ(dlg.m_listDBMaterial.GetItemCount(), 0);
        EXPECT_FALSE(dlg.m_strFehler.empty());
        EXPECT_TRUE(ui->m_aBoxen.empty()); // the reason is not shown
        // The number is checked before the material, so a valid one is entered to reach the
        // material message.
        dlg.SetDlgItemText(IDC_NEU_NUMMER, "100");
        dlg.OnOK();
        EXPECT_EQ(Boxen(), (std::vector<std::string>{"Material auswählen: Ein Material muss ausgewählt sein!"}));
        EXPECT_NE(dlg.result(), IDOK);
        // A refused OK must leave the record untouched.
        EXPECT_EQ(versuch.GetFeld(1), "");
    }
}

TEST_F(NeuDlgTest, NeuePruefnummerEinfuegenStatusSpeichern)
{
    KopiereMaterialdatei();
    Starte({Pruefung("1"), Pruefung("2"), Pruefung("3")});
    // the focused row and another one are selected
    Waehle({1, 2}, 1);
    const std::string nrFokus = Nummern()[1];

    AntworteNeu("100", "U-1");
    view->OnNeuePruefnummer();
    ASSERT_EQ(view->GetAnzahlZeilen(), 4);
    EXPECT_EQ(view->GetText(1, 0), "12-3-100");
    EXPECT_EQ(view->GetText(2, 0), nrFokus);
    CExListCtrl* pListe = view->GetListe();
    EXPECT_TRUE(pListe->IstAusgewaehlt(1));
    EXPECT_FALSE(pListe->IstAusgewaehlt(2));
    EXPECT_TRUE(pListe->IstAusgewaehlt(3));
    EXPECT_EQ(pListe->GetFokusZeile(), 1);
    const CVersuch* pNeu = view->GetVersuch(1);
    EXPECT_EQ(pNeu->GetStatusliste(), "[VA_GRUND:0][VA_SIEBL:0][VA_KORNF:0]");
    EXPECT_EQ(pNeu->GetFeldTeil(7, 2), "0"); // "Nasssiebung"
    // Both the full number and the id have to be registered in the application, because later
    // checks for duplicates look there.
    EXPECT_EQ(app->m_mapPruefnummern.count("12-3-100"), 1u);
    EXPECT_EQ(app->m_mapVersuchIDs.count(pNeu->GetFeldTeil(0, 0)), 1u);
    // saved: data.db holds the new test
    std::vector<CVersuch*> geladen;
    // The loaded records are allocated for the caller, so the loop below deletes each one after
    // looking at its number.
    ASSERT_TRUE(LadeDatenbank(geladen, ordner.path().toStdString()));
    EXPECT_EQ(geladen.size(), 4u);
    bool bGefunden = false;
    for (CVersuch* p : geladen) {
        bGefunden |= p->GetFeldTeil(1, 0) == "12-3-100";
        delete p;
    }
    EXPECT_TRUE(bGefunden);
    // Closing with OK stores the list that was in use: 0 for the defined materials here, 1 after
    // the railway material further down.
    EXPECT_EQ(GetPrivateProfileInt("neudlg", "tab", -1, Pfad("zelvo.ini")), 0);

    // the same number again, a second later: refused, the dialog stays; then cancelled
    uhr.Weiter(1);
    AntworteNeu("100", "U-2");
    view->OnNeuePruefnummer();
    // The boxes were not cleared before, so the single entry also shows that the first, successful
    // run produced none.
    EXPECT_EQ(Boxen(), (std::vector<std::string>{"Prüfnummer: Die Prüfnummer ist bereits vergeben!"}));
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONSTOP));
    EXPECT_EQ(view->GetAnzahlZeilen(), 4);
    // without any focus the new row goes in at the top, then to its place in the order
    pListe->clearSelection();
    pListe->SetFokusZeile(-1);
    AntworteNeu("101", "SDM-DBDBDB-GS-0002");
    view->OnNeuePruefnummer();
    EXPECT_EQ(view->GetText(2, 0), "12-3-101");
    EXPECT_EQ(pListe->GetFokusZeile(), 2);
    EXPECT_EQ(view->GetVersuch(2)->GetFeldTeil(7, 2), "1"); // "Trockensiebung"
    EXPECT_EQ(GetPrivateProfileInt("neudlg", "tab", -1, Pfad("zelvo.ini")), 1);
}

// New and duplicated tests take their place in the order the header shows (here test
// numbers descending), not just before the focused row; there they are selected and focused.
TEST_F(NeuDlgTest, NeueUndDuplizierteZeilenStehenInDerSortierung)
{
    KopiereMaterialdatei();
    Starte({Pruefung("1"), Pruefung("5"), Pruefung("9")});
    view->Sortiere(1, 100);
    ASSERT_EQ(Nummern(), (std::vector<std::string>{"12-3-9", "12-3-5", "12-3-1"}));
    CExListCtrl* pListe = view->GetListe();

    // The focus is on row 0, where a plain insertion would put the new row. In descending order 7
    // belongs between 9 and 5, which is row 1.
    Waehle({0}, 0);
    AntworteNeu("7", "U-1");
    view->OnNeuePruefnummer();
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"12-3-9", "12-3-7", "12-3-5", "12-3-1"}));
    EXPECT_EQ(pListe->GetFokusZeile(), 1);
    EXPECT_EQ(pListe->GetAusgewaehlteZeilen(), std::vector<int>{1});

    Waehle({0}, 0); // a copy of "12-3-9"
    m_fnAntwort = [](CDialog& d) {
        d.SetDlgItemText(IDC_DUPL_NUMMER, "3");
        dynamic_cast<CDublizierenDlg&>(d).OnOK();
    };
    view->OnDuplizieren();
    // The copy of 9 is numbered 3, so it goes between 5 and 1 at row 3, far from its source.
    EXPECT_EQ(Nummern(), (std::vector<std::string>{"12-3-9", "12-3-7", "12-3-5", "12-3-3", "12-3-1"}));
    EXPECT_EQ(pListe->GetFokusZeile(), 3);
    EXPECT_EQ(pListe->GetAusgewaehlteZeilen(), std::vector<int>{3});
}

// Each case breaks one condition only: an empty number with a valid material, a number taken by
// the loaded test, and a free number without a material. After the refusal the runner reports a
// cancel, so no row is added.
TEST_F(NeuDlgTest, NeuePruefnummerMeldungen)
{
    KopiereMaterialdatei();
    Starte({Pruefung("1")});
    struct SFall {
        const char* nummer;
        const char* material;
        const char* box;
    } const faelle[] = {
        {"", "U-1", "Prüfnummer fehlt: Es muss noch eine Prüfnummer angegeben werden!"},
        {"1", "U-1", "Prüfnummer: Die Prüfnummer ist bereits vergeben!"},
        {"2", "", "Material auswählen: Ein Material muss ausgewählt sein!"},
    };
    for (const SFall& f : faelle) {
        ui->m_aBoxen.clear();
        AntworteNeu(f.nummer, f.material);
        view->OnNeuePruefnummer();
        EXPECT_EQ(Boxen(), (std::vector<std::string>{f.box})) << f.nummer;
        EXPECT_EQ(view->GetAnzahlZeilen(), 1);
    }
    // A refused or cancelled dialog must not trigger a save, so the database file is not even
    // created.
    EXPECT_FALSE(DateiExistiert(Pfad("data.db")));
}

TEST_F(NeuDlgTest, NeuePruefnummerOhneWerkOderBeiLaufenderSiebung)
{
    // No material file is copied, as the refusals have to come before a dialog is opened; the
    // dialog counter staying at 0 confirms it.
    Starte({Pruefung("1")});
    AntworteNeu("5", "U-1");
    app->m_strBetreiberNr.clear();
    app->m_strWerkNr.clear();
    view->OnNeuePruefnummer();
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Error");
    EXPECT_EQ(ui->m_aBoxen[0].icon, UINT(MB_ICONSTOP));
    EXPECT_NE(ui->m_aBoxen[0].text.find("keine neuen Prüfungen"), std::string::npos);
    EXPECT_EQ(m_nDialoge, 0);

    app->m_strBetreiberNr = "12";
    app->m_bSiebprogrammAktiv = 1;
    ui->m_aBoxen.clear();
    // While the sieving program is active, each of the three commands shows one box and returns,
    // which makes three boxes and no dialog.
    view->OnNeuePruefnummer();
    view->OnDuplizieren();
    view->OnMaterialNeuZuordnen();
    EXPECT_EQ(ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(m_nDialoge, 0);
    EXPECT_EQ(view->GetAnzahlZeilen(), 1);
}

TEST_F(NeuDlgTest, NeuzuordnungNurGleicherSiebturmStatusZurueckOhneSpeichern)
{
    KopiereMaterialdatei();
    Starte({Pruefung("1"), Pruefung("2")});
    Waehle({1}, 1);
    // The pointer is used again after the command, because a reassignment changes the record in
    // place instead of replacing it.
    CVersuch* pVersuch = view->GetVersuch(1);
    const std::string nr = pVersuch->GetFeldTeil(1, 0);
    pVersuch->SetFeldDirekt(12, "Kornformdaten");
    std::vector<std::string> aListe;
    // Capturing by reference works here because the function runs inside the command call, while
    // the locals still exist. The ids are copied out, as the dialog is gone afterwards.
    m_fnAntwort = [&](CDialog& d) {
        auto& dlg = dynamic_cast<CNeuDlg&>(d);
        EXPECT_EQ(dlg.GetWindowText(), "Materialzuordnung ändern");
        EXPECT_FALSE(dlg.IsDlgItemEnabled(IDC_NEU_NUMMER));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_NEU_PREFIX), "");
        EXPECT_EQ(dlg.m_nAnzeige, 0);
        EXPECT_EQ(dlg.m_nIconID, ID_MATERIAL_NEU_ZUORDNEN);
        aListe = Ids(dlg.m_listMaterial);
        EXPECT_TRUE(WaehleMaterial(dlg.m_listMaterial, "U-2"));
        dlg.OnOK();
    };
    view->OnMaterialNeuZuordnen();
    // only the definitions with the test's sieve set; no railway material has it
    EXPECT_EQ(aListe, (std::vector<std::string>{"U-1", "U-2"}));
    EXPECT_EQ(pVersuch->GetMaterialID(), "[U-2]");
    // the basic data keep their box ("1"), the other test types start again
    EXPECT_EQ(pVersuch->GetStatusliste(), "[VA_GRUND:1][VA_SIEBL:0][VA_PLATT:0]");
    EXPECT_EQ(view->GetVersuchsartenListe()->GetStatusWert("VA_GRUND"), 1);
    EXPECT_EQ(pVersuch->GetFeldTeil(1, 0), nr);
    EXPECT_EQ(pVersuch->GetFeld(12), "Kornformdaten");
    EXPECT_EQ(view->GetText(1, 4), "Splitt 2/8, gebrochen");
    EXPECT_TRUE(ui->m_aBoxen.empty());
    // The change stays in memory: unlike a new test, a reassignment does not write the database.
    EXPECT_FALSE(DateiExistiert(Pfad("data.db")));

    // a test of a built-in material opens on the railway list
    pVersuch->SetFeldDirekt(5, CMaterialDefinition::ErzeugeAnforderungszeile("x", "SDM-DBDBDB-GS-0001"));
    m_fnAntwort = [](CDialog& d) { EXPECT_EQ(dynamic_cast<CNeuDlg&>(d).m_nAnzeige, 1); };
    view->OnMaterialNeuZuordnen();
    EXPECT_EQ(pVersuch->GetMaterialID(), "[SDM-DBDBDB-GS-0001]");
}

TEST_F(NeuDlgTest, DuplizierenMitPrefixDerQuelle)
{
    // a test of another plant above one of this plant
    Starte({Pruefung("7", "10", "9"), Pruefung("1")});
    // Indexing creates the key. Number 200 is thereby taken under the prefix 12-3-, but still free
    // under 10-9-, the prefix of the focused source.
    app->m_mapPruefnummern["12-3-200"]; // taken in this plant only
    Waehle({0, 1}, 0);
    struct SFall {
        const char* eingabe;
        // Blanks around the input are trimmed: two blanks count as no number, and " 200 " is
        // accepted as 200. The 7 collides with the source itself.
        const char* box; // empty: taken over
    } const faelle[] = {
        {"  ", "Prüfnummer fehlt: Es muss noch eine Prüfnummer angegeben werden!"},
        {"7", "Prüfnummer: Die Prüfnummer ist bereits vergeben!"},
        {" 200 ", ""},
    };
    for (const SFall& f : faelle) {
        ui->m_aBoxen.clear();
        m_fnAntwort = [&f](CDialog& d) {
            auto& dlg = dynamic_cast<CDublizierenDlg&>(d);
            EXPECT_EQ(dlg.GetDlgItemText(IDC_DUPL_PREFIX), "10-9-");
            EXPECT_EQ(dlg.m_nIconID, ID_DUPLIZIEREN);
            dlg.SetDlgItemText(IDC_DUPL_NUMMER, f.eingabe);
            dlg.OnOK();
        };
        view->OnDuplizieren();
        EXPECT_EQ(Boxen(), f.box[0] ? std::vector<std::string>{f.box} : std::vector<std::string>{}) << f.eingabe;
    }
    // The copy lands in row 0 and pushes its source to row 1. The selection passes from the source
    // to the copy, while the other selected test keeps its own.
    ASSERT_EQ(Nummern(), (std::vector<std::string>{"10-9-200", "10-9-7", "12-3-1"}));
    CExListCtrl* pListe = view->GetListe();
    EXPECT_TRUE(pListe->IstAusgewaehlt(0));
    EXPECT_FALSE(pListe->IstAusgewaehlt(1));
    EXPECT_TRUE(pListe->IstAusgewaehlt(2));
    EXPECT_EQ(pListe->GetFokusZeile(), 0);
    const CVersuch* pKopie = view->GetVersuch(0);
    EXPECT_EQ(pKopie->GetFeldTeil(0, 0), "10-9-" + FormatZeit(uhr.Jetzt(), "%y%m%d%H%M%S"));
    // The source carries 20250101; the copy gets the date of the fixed clock.
    EXPECT_EQ(pKopie->GetFeldTeil(1, 5), "20260421");
    EXPECT_EQ(pKopie->GetStatusliste(), view->GetVersuch(1)->GetStatusliste());
    EXPECT_EQ(app->m_mapPruefnummern.count("10-9-200"), 1u);
    EXPECT_FALSE(DateiExistiert(Pfad("data.db")));

    // a second copy in the same second gets the next free id
    Waehle({1}, 1);
    m_fnAntwort = [](CDialog& d) {
        d.SetDlgItemText(IDC_DUPL_NUMMER, "201");
        dynamic_cast<CDublizierenDlg&>(d).OnOK();
    };
    view->OnDuplizieren();
    EXPECT_EQ(view->GetVersuch(1)->GetFeldTeil(0, 0), "10-9-" + FormatZeit(uhr.Jetzt() + 1, "%y%m%d%H%M%S"));
}

TEST_F(NeuDlgTest, KontextmenueUndBefehle)
{
    RegistriereBefehle();
    InstalliereKontextmenue();
    ASSERT_TRUE(CForm1View::Hooks().fnKontextmenue);
    Starte({Pruefung("1"), Pruefung("2")});
    struct SFall {
        std::initializer_list<int> zeilen;
        bool bAktiv;
    } const faelle[] = {{{}, false}, {{0}, true}, {{0, 1}, false}};
    // Only the number of selected rows decides. In the first case row 0 has the focus but nothing
    // is selected, and both entries stay disabled.
    for (const SFall& f : faelle) {
        Waehle(f.zeilen, 0);
        std::unique_ptr<QMenu> pMenu(ErzeugeKontextmenue(*view));
        const QList<QAction*> aktionen = pMenu->actions();
        // A fatal check, because the entries are then accessed by index.
        ASSERT_EQ(aktionen.size(), 2);
        EXPECT_EQ(aktionen[0]->text(), QString("&Duplizieren"));
        EXPECT_EQ(aktionen[1]->text(), QString("&Material neu zuordnen"));
        for (QAction* a : aktionen)
            EXPECT_EQ(a->isEnabled(), f.bAktiv) << f.zeilen.size();
    }
    // the commands and the view's buttons reach their handlers through the command table
    Waehle({0}, 0);
    // The enabled states are refreshed after the selection, so that the command table sees exactly
    // one selected row before the command is executed.
    BefehlsRegister().AktualisiereZustaende();
    // The answers only check which dialog was opened and leave it unfinished, so both commands end
    // as cancelled and change nothing. The counter below proves that both dialogs were reached.
    m_fnAntwort = [](CDialog& d) { EXPECT_NE(dynamic_cast<CDublizierenDlg*>(&d), nullptr); };
    EXPECT_TRUE(BefehlsRegister().Ausfuehren(ID_DUPLIZIEREN));
    m_fnAntwort = [](CDialog& d) { EXPECT_NE(dynamic_cast<CNeuDlg*>(&d), nullptr); };
    EXPECT_TRUE(view->IsDlgItemEnabled(IDC_NEUE_PRUEFNUMMER));
    view->SendeBefehl(IDC_NEUE_PRUEFNUMMER, BN_CLICKED);
    EXPECT_EQ(m_nDialoge, 2);
    // The hook is static and would otherwise outlive this test.
    CForm1View::Hooks().fnKontextmenue = nullptr;
}
