/*
 * Defines the program's commands and joins them to the main view. One table gives ids their texts,
 * prompts and keys, two others place ids in the toolbar and the menu, and a fourth ties an id to
 * an enabling rule and a handler that takes the view. RegistriereBefehle enters texts and pictures
 * in the shared command register; VerbindeAnsichtsBefehle adds the handlers for one view and
 * TrenneAnsichtsBefehle takes them out again. The id is the only link between the tables, so a new
 * command needs a row in each table where it should appear.
 */
#include "shell/ansicht/Befehlstabelle.h"

#include "platform/fenster/Befehle.h"
#include "shell/ansicht/Befehlsbilder.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/HilfeDlg.h"
#include "shell/einstellungen/EinstellungenDlg.h"

#include <QKeySequence>

namespace {
// text uses & for the access key and a tab before the shown shortcut. That shortcut is plain text:
// the working keys are those in tasten, so both have to be changed together. prompt holds a
// sentence and a short name, split by a newline.
struct SBefehlDef
{
    UINT nID;
    const char* text;
    const char* prompt;
    QList<QKeySequence> tasten = {};
};

const std::vector<SBefehlDef>& Definitionen()
{
    // Built at the first call and kept for the run. An id with empty texts still gets its entry in
    // the register, as 10005 does.
    static const std::vector<SBefehlDef> s = {
        // menu "&Datei"
        {9101, "Archivieren", "Archiviert die Prüfungen ausgewählter Monate\nArchivieren"},
        {9104, "Dearchivieren", "Holt archivierte Prüfungen zurück\nDearchivieren"},
        {9102, "Importieren", "Importiert Prüfungen aus einer Transferdatei\nImportieren"},
        {9103, "Exportieren der mark. Datensätze", "Exportiert die markierten Prüfungen in eine Transferdatei\nExportieren"},
        {ID_FILE_PRINT, "&Drucken...\tStrg+P", "Druckt die markierten Prüfungen\nDrucken (Strg+P)",
         {QKeySequence(Qt::CTRL | Qt::Key_P)}},
        {ID_FILE_PRINT_PREVIEW, "Sei&tenansicht\tStrg+T", "Zeigt die Seitenansicht der markierten Prüfungen\nSeitenansicht (Strg+T)",
         {QKeySequence(Qt::CTRL | Qt::Key_T)}},
        {ID_FILE_PRINT_SETUP, "Drucker&einrichtung...", "Wählt den Drucker und seine Einstellungen\nDruckereinrichtung"},
        {ID_APP_EXIT, "&Beenden", "Beendet zelvo\nBeenden"},
        // menu "D&atenverwaltungen"
        {9001, "&Materialdefinitionen", "Startet die Verwaltung der Materialdefinitionen\nMaterialdefinitionen"},
        {9005, "Materialdefinition aus Prüfnummer &extrahieren",
         "Übernimmt die Materialdefinitionen der markierten Prüfungen\nMaterialdefinition aus Prüfnummer extrahieren"},
        {9002, "&Kundenverwaltung", "Kunden anlegen, ändern und löschen\nKundenverwaltung"},
        {9003, "&Statistikverwaltung", "Startet die Statistikverwaltung\nStatistikverwaltung"},
        {9004, "M&ischungsverwaltung", "Verwaltet die Mischungen\nMischungsverwaltung"},
        // menu "&Einstellungen"
        {9011, "&Allgemeine Einstellungen", "Allgemeine Einstellungen\nAllgemeine Einstellungen"},
        {9012, "Einstellungen für neue &Prüfnummern", "Einstellungen für neue Prüfnummern\nEinstellungen für neue Prüfnummern"},
        {9013, "Einstellungen für S&tatistiken", "Einstellungen für Statistiken\nEinstellungen für Statistiken"},
        {9014, "Tipps und Tricks", "Zeigt Tipps und Tricks\nTipps und Tricks"},
        {ID_SPRACHE_DEUTSCH, "&Deutsch", "Deutsche Oberfläche\nDeutsch"},
        {ID_SPRACHE_ENGLISCH, "&Englisch", "Englische Oberfläche (experimentell)\nEnglisch"},
        {ID_SPALTEN_LAYOUT_ZURUECKSETZEN, "Spaltenlayout zurücksetzen",
         "Setzt Breite und Reihenfolge der Spalten der Prüfliste zurück\nSpaltenlayout zurücksetzen"},
        // menu "&?"
        {ID_VERSIONS_UND_SYSTEMDATEN, "Versions- und Systemdaten", "Zeigt Programmpfade und Programmversionen\nVersions- und Systemdaten"},
        {ID_APP_ABOUT, "Inf&o über zelvo...", "Zeigt Programminformationen und Versionsnummer\nInfo"},
        // in no menu
        {ID_LAYOUT_ZURUECKSETZEN, "Layout Zurücksetzen",
         "Menü und Toolbar beim nächsten Programmstart zurücksetzen\nLayout Zurücksetzen"},
        {10005, "", ""},
        // accelerators
        {ID_EDIT_COPY, "&Kopieren", "Kopiert die Markierung in die Zwischenablage\nKopieren",
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {ID_EDIT_CUT, "&Ausschneiden", "Schneidet die Markierung aus und legt sie in die Zwischenablage\nAusschneiden",
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
        {ID_EDIT_PASTE, "&Einfügen", "Fügt den Inhalt der Zwischenablage ein\nEinfügen",
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}},
        {ID_EDIT_UNDO, "&Rückgängig", "Macht die letzte Aktion rückgängig\nRückgängig", {QKeySequence(Qt::ALT | Qt::Key_Backspace)}},
        {ID_NEXT_PANE, "Nächster Bereich", "Wechselt zum nächsten Fensterbereich\nNächster Bereich", {QKeySequence(Qt::Key_F6)}},
        {ID_PREV_PANE, "Vorheriger Bereich", "Wechselt zum vorherigen Fensterbereich\nVorheriger Bereich",
         {QKeySequence(Qt::SHIFT | Qt::Key_F6)}},
        // commands of the main view
        {1003, "&Neue Prüfnummer", "Legt eine neue Prüfung an\nNeue Prüfnummer"},
        {1004, "L&öschen ...", "Löscht die markierten Prüfungen\nLöschen"},
        {1034, "&Zeitraumstatistik", "Statistik eines Zeitraums\nZeitraumstatistik"},
        {1035, "&Materialstatistik", "Statistik eines Materials\nMaterialstatistik"},
        {1036, "M&ischmodul", "Startet das Mischmodul mit den markierten Prüfungen\nMischmodul"},
        {9213, "&Duplizieren", "Legt eine Kopie der markierten Prüfung an\nDuplizieren"},
        {9216, "&Material neu zuordnen", "Ordnet der markierten Prüfung ein anderes Material zu\nMaterial neu zuordnen"},
        {ID_ALLE_SPEICHERN, "", ""},
        {ID_FILE_PRINT_DIRECT, "", ""},
        // the panel beside the test-type list (buttons of the view, in no menu)
        {IDC_PANEL, "", ""},
        {IDC_ZUGEHOERIGE, "", ""},
        {IDC_DATENSICHERUNG_CHECK, "", ""},
    };
    return s;
}
} // namespace

// A 0 is no command but parts the groups. 10005 stands here without a row in AnsichtsBefehle, so
// it has a picture but no handler from there.
const std::vector<UINT>& ToolbarBefehle()
{
    static const std::vector<UINT> s = {ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0, 9001, 9005, 9002, 9003,
                                        9004, 9011, 9012, 9013, 0, 9101, 9104, 0, 9102, 9103, 0, 9014, 10005};
    return s;
}

// Most entries name the id alone; their texts stand in Definitionen. A bare 0 parts groups; a 0
// with a text and a list of ids is a submenu.
const std::vector<SMenuPopup>& HauptmenueTabelle()
{
    static const std::vector<SMenuPopup> s = {
        {"&Datei", {{9101}, {9104}, {0}, {9102}, {9103}, {0}, {ID_FILE_PRINT}, {ID_FILE_PRINT_PREVIEW}, {ID_FILE_PRINT_SETUP}, {0}, {ID_APP_EXIT}}},
        {"D&atenverwaltungen", {{9001}, {9005}, {0}, {9002}, {9003}, {9004}}},
        {"&Einstellungen",
         {{9011}, {9012}, {9013}, {9014}, {0, "Sprache (experimentell)", {ID_SPRACHE_DEUTSCH, ID_SPRACHE_ENGLISCH}}, {ID_SPALTEN_LAYOUT_ZURUECKSETZEN}}},
        {"&?", {{ID_VERSIONS_UND_SYSTEMDATEN}, {0}, {ID_APP_ABOUT}}},
    };
    return s;
}

// Draws pixmaps through ZeichneBefehlsbild, so the QApplication has to exist by then.
void RegistriereBefehle()
{
    CBefehlsRegister& r = BefehlsRegister();
    for (const SBefehlDef& d : Definitionen())
        r.Registriere(d.nID, d.text, d.prompt, ZeichneBefehlsbild(d.nID), d.tasten);
    // the test-type openers have no menu entry; their ids name dialog icons
    for (UINT id = 9201; id <= 9215; ++id) {
        // Three cases meet in this range. 9201, if not yet known, is entered without texts and
        // with a null icon. 9213 came in through Definitionen and has no picture, so it stays as
        // it is. 9214 has a picture, which is added with the text kept if the id was registered
        // before without one.
        const QIcon bild = ZeichneBefehlsbild(id);
        if (!r.IstRegistriert(id))
            r.Registriere(id, {}, {}, bild);
        else if (!bild.isNull() && !r.HatBild(id))
            r.Registriere(id, r.Text(id), {}, bild); // a view gave it a handler before
    }
}

// ---------------------------------------------------------------------------------------
// The main view's commands

namespace Freigabe
{
// The rules here read the selection at the moment they are asked and keep no state of their own.
bool Auswahl(const CForm1View& ansicht) { return !ansicht.GetAusgewaehlteZeilen().empty(); }
bool GenauEine(const CForm1View& ansicht) { return ansicht.GetAusgewaehlteZeilen().size() == 1; }
bool EinsBisZwanzig(const CForm1View& ansicht)
{
    // With 0 or 21 rows the command is disabled.
    const size_t n = ansicht.GetAusgewaehlteZeilen().size();
    return n >= 1 && n <= 20;
}
bool Materialstatistik(const CForm1View& ansicht) { return ansicht.IstMaterialstatistikMoeglich(); }
// Makes a rule for one test type. The lambda keeps the pointer, not a copy of the text, so key has
// to outlive the table; string literals do.
FnFreigabe Versuchsart(const char* key)
{
    return [key](const CForm1View& ansicht) { return ansicht.IstVersuchsartAktivFuerAuswahl(key); };
}
} // namespace Freigabe

namespace
{
// The opener of a key from the view's table; nothing while the key has none.
FnAnsichtsBefehl Oeffner(const char* key)
{
    // GetOeffner is asked when the command runs, not when the table is built, so an opener entered
    // later is still found. Without one the command does nothing. The key is kept as a pointer
    // here too and has to live as long as the table.
    return [key](CForm1View& ansicht) {
        if (const CForm1View::FOeffner pfn = CForm1View::GetOeffner(key))
            (ansicht.*pfn)();
    };
}
} // namespace

// An empty rule means always enabled. Ids have to be unique: FindeAnsichtsBefehl stops at the
// first row, whereas VerbindeAnsichtsBefehle goes through them all and would set a handler twice.
const std::vector<SAnsichtsBefehl>& AnsichtsBefehle()
{
    using namespace Freigabe;
    // One row per command: id, enabling rule, handler. Families are kept apart by a comment
    // line so that work on one family does not touch the rows of another. The table lives as
    // long as the process: a view destroyed after the static objects still finds its commands.
    static const std::vector<SAnsichtsBefehl>& s = *new std::vector<SAnsichtsBefehl>{
        // view: delete, save, separate programs, customers, material definitions, layout
        {1004, Auswahl, &CForm1View::OnLoeschen},
        {ID_ALLE_SPEICHERN, nullptr, &CForm1View::OnAlleSpeichern},
        {9001, nullptr, &CForm1View::OnMaterialdefinitionen},
        {9002, nullptr, &CForm1View::OnKundenverwaltung},
        {9005, Auswahl, &CForm1View::OnMaterialdefinitionExtrahieren},
        {ID_SPALTEN_LAYOUT_ZURUECKSETZEN, nullptr, &CForm1View::OnSpaltenLayoutZuruecksetzen},
        // printing and preview
        {ID_FILE_PRINT, Auswahl, &CForm1View::OnFilePrint},
        {ID_FILE_PRINT_DIRECT, nullptr, &CForm1View::OnFilePrintDirect},
        {ID_FILE_PRINT_PREVIEW, Auswahl, &CForm1View::OnFilePrintPreview},
        // archive
        {9101, nullptr, &CForm1View::OnArchivieren},
        {9104, nullptr, &CForm1View::OnDearchivieren},
        // import and export
        {9102, nullptr, &CForm1View::OnImportieren},
        {9103, Auswahl, &CForm1View::OnExportieren},
        // new test, duplicate, other material, mixtures
        {1003, nullptr, &CForm1View::OnNeuePruefnummer},
        {9213, GenauEine, &CForm1View::OnDuplizieren},
        {9216, GenauEine, &CForm1View::OnMaterialNeuZuordnen},
        {1036, EinsBisZwanzig, &CForm1View::OnMischmodul},
        {9004, nullptr, &CForm1View::OnMischungsverwaltung},
        // statistics
        {1034, nullptr, &CForm1View::OnZeitraumstatistik},
        {1035, Materialstatistik, &CForm1View::OnMaterialstatistik},
        {9003, nullptr, &CForm1View::OnStatistikverwaltung},
        {9013, nullptr, &CForm1View::OnEinstellungenStatistiken},
        // settings
        {9011, nullptr, OnAllgemeineEinstellungen},
        {9012, nullptr, OnEinstellungenNeuePruefnummern},
        {9014, nullptr, OnTippsUndTricks},
        // test-type openers: each enabled for its key, which is not always its opener's key
        {9201, Versuchsart("VA_100MM"), Oeffner("VA_GS_LAENGER100")},
        {9202, Versuchsart("VA_RCZUS"), Oeffner("VA_RCZUS")},
        {9203, Versuchsart("VA_WASSERG"), Oeffner("VA_WASSERG")},
        {9204, Versuchsart("VA_BRUCH"), Oeffner("VA_BRUCH")},
        {9205, Versuchsart("VA_KRIST"), Oeffner("VA_GS_KRISTALL")},
        {9206, Versuchsart("VA_PETRO"), Oeffner("VA_PETRO")},
        {9207, Versuchsart("VA_REINH"), Oeffner("VA_GS_REINHEIT")},
        {9208, Versuchsart("VA_ORGAN"), Oeffner("VA_ORGAN")},
        {9209, Versuchsart("VA_UMWEL"), Oeffner("VA_GS_UMWELT")},
        {9210, Versuchsart("VA_FLIESSK"), [](CForm1View&) {}}, // enabled, does nothing
        {9211, Versuchsart("VA_SIEBL"), Oeffner("VA_SIEBL")},
        {9212, Versuchsart("VA_GRUND"), Oeffner("VA_GRUND")},
        {9214, Versuchsart("VA_KORNF"), Oeffner("VA_KORNF")},
        {9215, Versuchsart("VA_PLATT"), Oeffner("VA_PLATT")},
        // the panel beside the test-type list
        {IDC_ZUGEHOERIGE, nullptr, &CForm1View::OnZugehoerigeAuswaehlen},
        {IDC_DATENSICHERUNG_CHECK, nullptr, &CForm1View::OnDatensicherungHinweis},
        {IDC_PANEL, nullptr, &CForm1View::OnPanelUmschalten},
    };
    return s;
}

// Null for an id without a row, such as 10005 or the 0 that parts groups.
const SAnsichtsBefehl* FindeAnsichtsBefehl(UINT nID)
{
    for (const SAnsichtsBefehl& b : AnsichtsBefehle())
        if (b.nID == nID)
            return &b;
    return nullptr;
}

bool IstAnsichtsBefehlFreigegeben(UINT nID, const CForm1View& ansicht)
{
    const SAnsichtsBefehl* pBefehl = FindeAnsichtsBefehl(nID);
    // The order of the tests matters: the row has to be found before it is read, and an empty
    // std::function throws when called. 1003 has no rule and is enabled at once, 1036 asks
    // EinsBisZwanzig, and an unknown id is not enabled.
    return pBefehl && pBefehl->handler && (!pBefehl->freigabe || pBefehl->freigabe(ansicht));
}

namespace
{
// The view connected last, or null. It is compared by address and never dereferenced.
const CForm1View* g_pVerbundeneAnsicht = nullptr;
} // namespace

// The lambdas hold the view by reference, so TrenneAnsichtsBefehle has to run before the view is
// destroyed. Connecting a second view sets the handlers for the same ids anew and makes that view
// the owner.
void VerbindeAnsichtsBefehle(CForm1View& ansicht)
{
    g_pVerbundeneAnsicht = &ansicht;
    CBefehlsRegister& r = BefehlsRegister();
    for (const SAnsichtsBefehl& b : AnsichtsBefehle()) {
        if (!b.handler)
            continue;
        // Stays empty for a row without a rule and is handed over like that. Rule and handler are
        // copied into the lambdas, so only the view has to live on.
        std::function<bool()> aktiv;
        if (b.freigabe)
            aktiv = [&ansicht, regel = b.freigabe]() { return regel(ansicht); };
        r.SetzeHandler(b.nID, [&ansicht, handler = b.handler]() { handler(ansicht); }, std::move(aktiv));
    }
}

// Only the view connected last may clear the handlers. If A is connected, then B, and A goes away
// afterwards, the call for A returns at once and B keeps its commands; the call for B clears them.
void TrenneAnsichtsBefehle(const CForm1View& ansicht)
{
    if (g_pVerbundeneAnsicht != &ansicht)
        return;
    g_pVerbundeneAnsicht = nullptr;
    // Walks the same rows with the same test as the connecting loop, so the ids cleared are those
    // that were set.
    for (const SAnsichtsBefehl& b : AnsichtsBefehle())
        if (b.handler)
            BefehlsRegister().EntferneHandler(b.nID);
}
