/*
 * Edits the basic data of one test in two dialogs that share CGrundBase, which is given a template
 * and the control ids that differ between them. On opening, the base loads the model from
 * m_pVersuch, fills the recent-entry combos and calls hooks for what is special to each dialog. On
 * OK, LiesFuerOk moves the controls into the model, then Uebernehme writes the test, the recent
 * lists and a small takeover file. That file lets the dialog of another test copy the values. The
 * sorted customer list outlives the dialogs in a static cache and is swapped in and out, not
 * copied.
 */
#include "testentry/grunddaten/GrunddatenDlg.h"

#include "platform/fenster/DatumEdit.h"

#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"

#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QStringList>

namespace
{

// The two templates use different ids for their date and time fields and for the two combos of
// persons; shared code reaches those through CGrundBase::SIds. Controls with one id in both
// templates are the IDC_GD_ constants of the header.
enum {
    // template 524
    IDC_INFO1_NAME = 1551,
    IDC_INFO1 = 1007,
    IDC_INFO2_NAME = 1550,
    IDC_INFO2 = 1013,
    IDC_ENTNAHME_DATUM = 315,
    IDC_ENTNAHME_ZEIT = 313,
    IDC_ENTNAHMESTELLE = 1008,
    IDC_ENTNAHME_DURCH = 1010,
    IDC_PRUEF_DATUM = 314,
    IDC_PRUEF_ZEIT = 312,
    IDC_GEPRUEFT_DURCH = 1012,
    // template 525
    IDC_PROTOKOLL = 1219,
    IDC_JAHR = 1220,
    IDC_GS_PRUEF_DATUM = 316,
    IDC_GS_PRUEF_ZEIT = 319,
    IDC_MAENGEL = 1179,
    IDC_GS_GEPRUEFT_DURCH = 1223,
    IDC_GS_ENTNAHME_DATUM = 317,
    IDC_GS_ENTNAHME_ZEIT = 318,
    IDC_GS_ENTNAHME_DURCH = 1224,
    IDC_ORT_WERK = 1208,
    IDC_ORT_BAHN = 1209,
    IDC_ORT_LKW = 1210,
    // This button lies outside the run 1208 to 1210 of the other place buttons, and 1211 is the
    // edit beside it, so the group cannot be walked by counting ids upwards.
    IDC_ORT_SONST = 1021,
    IDC_ORT_SONST_TEXT = 1211,
    IDC_IM_GLEIS = 1531,
    IDC_MIT_NACHREINIGUNG = 1212,
    IDC_OHNE_NACHREINIGUNG = 1213,
    IDC_RADLADER = 1214,
    IDC_GERAET_SONST = 1025,
    IDC_GERAET_SONST_TEXT = 1215,
    IDC_SILO = 1026,
    IDC_VERLADEBAND = 1027,
    IDC_BANDABWURF = 1028,
    IDC_FREILAGER = 1029,
    IDC_ART_SONST = 1030,
    IDC_ART_SONST_TEXT = 1216,
    IDC_WITTERUNG = 1217,
    IDC_SPRENGHAUFWERK = 1218,
};

// Template 524, "Grunddaten", 334 x 314.
const SDlgControl kGrunddaten[] = {
    {IDC_GD_UEBERNAHME, DlgKind::Button, "Datenübernahme aus Prüfnr. ...", 7, 7, 240, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 222, 293, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 277, 293, 50, 14},
    // each info line: its label, then the caption the user gives it, then the value
    {IDC_STATIC, DlgKind::Static, "Info 1:", 7, 32, 28, 8, DLG_NOWRAP},
    {IDC_INFO1_NAME, DlgKind::ComboBox, "", 36, 30, 53, 100},
    {IDC_INFO1, DlgKind::ComboBox, "", 92, 30, 235, 100},
    {IDC_STATIC, DlgKind::Static, "Info 2:", 7, 50, 28, 8, DLG_NOWRAP},
    {IDC_INFO2_NAME, DlgKind::ComboBox, "", 36, 48, 53, 100},
    {IDC_INFO2, DlgKind::ComboBox, "", 92, 48, 235, 100},
    {IDC_STATIC, DlgKind::Static, "Entnahmedatum:", 7, 72, 82, 8, DLG_NOWRAP},
    {IDC_ENTNAHME_DATUM, DlgKind::DateTime, "", 92, 70, 120, 13},
    {IDC_ENTNAHME_ZEIT, DlgKind::DateTime, "", 217, 70, 70, 13, DLG_TIME},
    {IDC_STATIC, DlgKind::Static, "Entnahmestelle:", 7, 90, 82, 8, DLG_NOWRAP},
    {IDC_ENTNAHMESTELLE, DlgKind::ComboBox, "", 92, 88, 235, 100},
    {IDC_STATIC, DlgKind::Static, "Entnahme durch:", 7, 108, 82, 8, DLG_NOWRAP},
    {IDC_ENTNAHME_DURCH, DlgKind::ComboBox, "", 92, 106, 235, 100},
    {IDC_STATIC, DlgKind::Static, "Prüfdatum:", 7, 130, 82, 8, DLG_NOWRAP},
    {IDC_PRUEF_DATUM, DlgKind::DateTime, "", 92, 128, 120, 13},
    {IDC_PRUEF_ZEIT, DlgKind::DateTime, "", 217, 128, 70, 13, DLG_TIME},
    {IDC_STATIC, DlgKind::Static, "Geprüft durch:", 7, 148, 82, 8, DLG_NOWRAP},
    {IDC_GEPRUEFT_DURCH, DlgKind::ComboBox, "", 92, 146, 235, 100},
    {IDC_STATIC, DlgKind::Static, "Kunde:", 7, 166, 82, 8, DLG_NOWRAP},
    {IDC_GD_KUNDE, DlgKind::DropList, "", 92, 164, 235, 120},
    {IDC_GD_STATISTIK, DlgKind::CheckBox, "  in Statistiken berücksichtigen", 92, 182, 180, 10},
    {IDC_GD_UNTERSCHRIFT_WAEHLEN, DlgKind::Button, "Unterschriften-Bitmap", 7, 198, 82, 14},
    {IDC_GD_UNTERSCHRIFT, DlgKind::Edit, "", 92, 199, 192, 12, DLG_READONLY},
    {IDC_GD_UNTERSCHRIFT_LOESCHEN, DlgKind::Button, "Lösch.", 288, 198, 39, 14},
    {IDC_STATIC, DlgKind::Static, "Bemerkung für den Ausdruck:", 7, 218, 160, 8, DLG_NOWRAP},
    {IDC_GD_BEMERKUNG, DlgKind::MultiEdit, "", 7, 228, 160, 60},
    {IDC_STATIC, DlgKind::Static, "Bemerkung intern:", 172, 218, 155, 8, DLG_NOWRAP},
    {IDC_GD_INTERN, DlgKind::MultiEdit, "", 172, 228, 155, 60},
};
const SDlgTemplate kGrunddatenVorlage = {524, "Grunddaten", 334, 314, kGrunddaten};

// Template 525, "Grunddaten", 417 x 325 (the remarks a little lower than 332 would need, so
// that the dialog fits a 600-pixel screen).
const SDlgControl kGrunddatenGS[] = {
    {IDC_GD_UEBERNAHME, DlgKind::Button, "Datenübernahme aus Prüfnr. ...", 7, 7, 240, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 305, 7, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 360, 7, 50, 14},
    {IDC_STATIC, DlgKind::Static, "Prüfprotokoll-Nr.:", 7, 30, 65, 8, DLG_NOWRAP},
    {IDC_PROTOKOLL, DlgKind::Edit, "", 75, 28, 90, 12},
    {IDC_STATIC, DlgKind::Static, "Jahr:", 172, 30, 22, 8, DLG_NOWRAP},
    {IDC_JAHR, DlgKind::Edit, "", 196, 28, 40, 12},
    {IDC_GD_STATISTIK, DlgKind::CheckBox, "  in Statistiken berücksichtigen", 250, 29, 160, 10},
    {IDC_STATIC, DlgKind::Static, "Prüfdatum:", 7, 48, 65, 8, DLG_NOWRAP},
    {IDC_GS_PRUEF_DATUM, DlgKind::DateTime, "", 75, 46, 80, 13},
    {IDC_GS_PRUEF_ZEIT, DlgKind::DateTime, "", 160, 46, 70, 13, DLG_TIME},
    {IDC_STATIC, DlgKind::Static, "Druck der Mängelversion:", 240, 48, 90, 8, DLG_NOWRAP},
    {IDC_MAENGEL, DlgKind::DropList, "", 332, 46, 78, 60},
    {IDC_STATIC, DlgKind::Static, "Geprüft durch:", 7, 66, 65, 8, DLG_NOWRAP},
    {IDC_GS_GEPRUEFT_DURCH, DlgKind::ComboBox, "", 75, 64, 235, 100},
    {IDC_STATIC, DlgKind::GroupBox, "Angaben zur Entnahme", 7, 82, 403, 150},
    {IDC_STATIC, DlgKind::Static, "Entnahmedatum:", 13, 96, 70, 8, DLG_NOWRAP},
    {IDC_GS_ENTNAHME_DATUM, DlgKind::DateTime, "", 85, 94, 80, 13},
    {IDC_GS_ENTNAHME_ZEIT, DlgKind::DateTime, "", 170, 94, 70, 13, DLG_TIME},
    {IDC_STATIC, DlgKind::Static, "Entnahme durch:", 13, 114, 70, 8, DLG_NOWRAP},
    {IDC_GS_ENTNAHME_DURCH, DlgKind::ComboBox, "", 85, 112, 235, 100},
    {IDC_ORT_WERK, DlgKind::RadioButton, "an der RC-Anlage", 13, 132, 82, 10, DLG_GROUP},
    {IDC_ORT_BAHN, DlgKind::RadioButton, "an der Bahn-", 97, 132, 60, 10},
    {IDC_ORT_LKW, DlgKind::RadioButton, "Lkw-Verladung", 159, 132, 66, 10},
    {IDC_ORT_SONST, DlgKind::RadioButton, "", 228, 132, 12, 10},
    {IDC_ORT_SONST_TEXT, DlgKind::Edit, "", 241, 131, 163, 12},
    {IDC_IM_GLEIS, DlgKind::CheckBox,
     "Entnahme im Gleis, also nicht im Werk (entscheidet über Soll beim Unterkornanteil < 22,4 mm)", 13, 148, 394, 10},
    {IDC_MIT_NACHREINIGUNG, DlgKind::RadioButton, "mit Nachreinigung", 13, 164, 82, 10, DLG_GROUP},
    {IDC_OHNE_NACHREINIGUNG, DlgKind::RadioButton, "ohne Nachreinigung", 97, 164, 90, 10},
    {IDC_RADLADER, DlgKind::RadioButton, "mit Radlader", 13, 180, 82, 10, DLG_GROUP},
    {IDC_GERAET_SONST, DlgKind::RadioButton, "", 97, 180, 12, 10},
    {IDC_GERAET_SONST_TEXT, DlgKind::Edit, "", 110, 179, 160, 12},
    {IDC_SILO, DlgKind::RadioButton, "aus Silo/-auslauf", 13, 196, 78, 10, DLG_GROUP},
    {IDC_VERLADEBAND, DlgKind::RadioButton, "vom Verladeband", 93, 196, 74, 10},
    {IDC_BANDABWURF, DlgKind::RadioButton, "Bandabwurf", 169, 196, 56, 10},
    {IDC_FREILAGER, DlgKind::RadioButton, "Freilager (Halde)", 227, 196, 74, 10},
    {IDC_ART_SONST, DlgKind::RadioButton, "", 303, 196, 12, 10},
    {IDC_ART_SONST_TEXT, DlgKind::Edit, "", 316, 195, 88, 12},
    {IDC_STATIC, DlgKind::Static, "Witterung bei der Probenahme:", 13, 214, 110, 8, DLG_NOWRAP},
    {IDC_WITTERUNG, DlgKind::Edit, "", 124, 212, 120, 12},
    {IDC_STATIC, DlgKind::Static, "Sprenghaufwerk-Nr.:", 250, 214, 72, 8, DLG_NOWRAP},
    {IDC_SPRENGHAUFWERK, DlgKind::Edit, "", 323, 212, 81, 12},
    {IDC_STATIC, DlgKind::Static, "Kunde:", 7, 240, 65, 8, DLG_NOWRAP},
    {IDC_GD_KUNDE, DlgKind::DropList, "", 75, 238, 235, 120},
    {IDC_GD_UNTERSCHRIFT_WAEHLEN, DlgKind::Button, "Unterschriften-Bitmap", 7, 255, 82, 14},
    {IDC_GD_UNTERSCHRIFT, DlgKind::Edit, "", 92, 256, 272, 12, DLG_READONLY},
    {IDC_GD_UNTERSCHRIFT_LOESCHEN, DlgKind::Button, "Lösch.", 368, 255, 42, 14},
    {IDC_STATIC, DlgKind::Static, "Bemerkung für den Ausdruck:", 7, 274, 200, 8, DLG_NOWRAP},
    {IDC_GD_BEMERKUNG, DlgKind::MultiEdit, "", 7, 284, 200, 35},
    {IDC_STATIC, DlgKind::Static, "Bemerkung intern:", 212, 274, 198, 8, DLG_NOWRAP},
    {IDC_GD_INTERN, DlgKind::MultiEdit, "", 212, 284, 198, 35},
};
const SDlgTemplate kGrunddatenGSVorlage = {525, "Grunddaten", 417, 325, kGrunddatenGS};

// Hands out a reference to the application's own map, or to a static empty one when there is no
// application object, so callers need no null check and copy nothing.
const std::map<std::string, std::string>& Kunden()
{
    static const std::map<std::string, std::string> keine;
    CZelvoApp* app = ZelvoApp();
    return app ? app->m_mapKunden : keine;
}

// The customers as sorted for the combo at the last opening, with the entries they were sorted
// from: a lab opens this dialog many times with the same thousands of customers, and sorting
// them costs more than the rest of the opening. Lent to one dialog at a time.
struct SKundenCache {
    // Id and name pairs in the order of the map, kept to tell whether the customers have changed
    // since the sort.
    std::vector<std::pair<std::string, std::string>> quelle;
    // While bDa is false the list in use is the m_aKunden of the dialog that borrowed it.
    std::vector<CGrunddatenModell::SKunde> sortiert;
    bool bDa = false; // sortiert is here, not lent out
};

// The local static is built on first use and lives until the program ends, which is what carries
// the sorted list from one opening to the next.
SKundenCache& KundenCache()
{
    static SKundenCache cache;
    return cache;
}

// Walks the map and the stored pairs in step. Both are in ascending id order, because quelle was
// assigned from such a map, so one pass is enough. With 3000 customers of whom one was renamed,
// the sizes agree but the names differ at that entry, and the result is false. The size check up
// front also keeps q from running past the end of quelle.
bool GleicheKunden(const std::map<std::string, std::string>& kunden,
                   const std::vector<std::pair<std::string, std::string>>& quelle)
{
    if (kunden.size() != quelle.size())
        return false;
    auto q = quelle.begin();
    for (const auto& [id, name] : kunden) {
        if (q->first != id || q->second != name)
            return false;
        ++q;
    }
    return true;
}

// The settings are read only when an application object exists; otherwise the path is empty.
std::string Datenpfad()
{
    return ZelvoApp() ? Einstellungen().m_strDatenpfad : std::string();
}

} // namespace

// The ids are copied into m_ids because DoDataExchange needs them long after the constructor call.
// The takeover path is made from the data path and the computer name, so different computers
// sharing one data path do not name the same source for their takeover.
CGrundBase::CGrundBase(const SDlgTemplate& vorlage, const SIds& ids, bool bGleisschotter, QWidget* pParent)
    : CPruefDlg(vorlage, pParent), m_modell(bGleisschotter), m_ids(ids)
{
    m_strTmpDatei = m_modell.UebernahmePfad(Datenpfad(), GetComputername());
    BindeControl(ids.nGeprueftDurch, &m_comboGeprueftDurch);
    BindeControl(ids.nEntnahmeDurch, &m_comboEntnahmeDurch);
    BindeControl(ids.nPruefZeit, &m_zeitPruef);
    BindeControl(ids.nEntnahmeZeit, &m_zeitEntnahme);
    OnBnClicked(IDC_GD_UEBERNAHME, [this] { OnDatenuebernahme(); });
    OnBnClicked(IDC_GD_UNTERSCHRIFT_WAEHLEN, [this] { OnUnterschriftWaehlen(); });
    OnBnClicked(IDC_GD_UNTERSCHRIFT_LOESCHEN, [this] { OnUnterschriftLoeschen(); });
}

CGrundBase::~CGrundBase()
{
    // the sorted list goes back for the next opening (its source is what it was sorted from)
    if (m_bKundenGeliehen) {
        SKundenCache& cache = KundenCache();
        // The swap hands the vector over without copying its entries. The model's list must not be
        // used after this.
        cache.sortiert.swap(m_modell.m_aKunden);
        cache.bDa = true;
    }
}

// Reads the list as one string from the profile section that SpeichereRecentListe writes. Loading
// and saving a combo must therefore use the same key, or its entries are lost at the next opening.
std::string CGrundBase::RecentListe(const char* key)
{
    CZelvoApp* app = ZelvoApp();
    return app ? app->GetProfileString("comboeintraege", key) : std::string();
}

void CGrundBase::SpeichereRecentListe(const char* key, QComboBox* pCombo)
{
    if (CZelvoApp* app = ZelvoApp())
        app->WriteProfileString("comboeintraege", key, GetRecentList(pCombo));
}

// The order of the steps matters. The model is loaded first, because the hooks LadeRecentListen
// and InitEigene branch on its fields. The base OnInitDialog follows once model and recent lists
// are ready, and the texts that depend on the loaded test are set after it.
BOOL CGrundBase::OnInitDialog()
{
    // Without a test the dialog still opens, on the model's initial values, but LiesFuerOk then
    // returns false.
    if (m_pVersuch) {
        SKundenCache& cache = KundenCache();
        const auto& kunden = Kunden();
        // The cached list is taken only if no other dialog holds it and neither an id nor a name
        // has changed; otherwise the customers are sorted afresh.
        if (cache.bDa && GleicheKunden(kunden, cache.quelle)) {
            m_modell.m_aKunden.swap(cache.sortiert); // what SetzeKunden would give
            m_modell.m_nKunde = -1;
        } else {
            m_modell.SetzeKunden(kunden);
            // The pairs are recorded together with the sort, so that the next opening compares
            // against what this list was built from.
            cache.quelle.assign(kunden.begin(), kunden.end());
            cache.sortiert.clear();
        }
        // From here on the list counts as lent. A second dialog opened in the meantime finds bDa
        // false and sorts for itself. The destructor returns the list, and m_bKundenGeliehen tells
        // it that there is one to return.
        cache.bDa = false;
        m_bKundenGeliehen = true;
        m_modell.Lade(*m_pVersuch);
    }
    // the lines the remark reads are the lines it shows
    if (auto* e = Item<QPlainTextEdit>(IDC_GD_BEMERKUNG)) {
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    if (auto* e = Item<QPlainTextEdit>(IDC_GD_INTERN)) {
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // With the scroll bar permanently shown, the width available for wrapping does not change
        // when the text grows beyond the box.
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    // These two keys are shared by both dialogs, so a person entered for an ordinary test is also
    // offered for railway ballast.
    m_comboGeprueftDurch.SetRecentList(RecentListe("geprueftdurch"));
    m_comboEntnahmeDurch.SetRecentList(RecentListe("entnahmedurch"));
    // Has to come after Lade, as the version in CGrunddatenDlg looks at m_strArt.
    LadeRecentListen();
    // a customer file may hold thousands: the list is filled when the user turns to it
    if (auto* k = Item<QComboBox>(IDC_GD_KUNDE))
        k->installEventFilter(this);
    CqxDialog::OnInitDialog();

    std::vector<std::string> zeilen;
    if (LeseTextZeilen(m_strTmpDatei, zeilen) && !zeilen.empty() && zeilen[0] != m_modell.m_strPruefNr)
        SetDlgItemText(IDC_GD_UEBERNAHME, CGrunddatenModell::UebernahmeKnopfText(zeilen[0]));
    else
        EnableDlgItem(IDC_GD_UEBERNAHME, FALSE);

    SetWindowText(m_modell.Titel());
    // Together with the NoWrap mode above, the fixed-width font keeps columns aligned with blanks
    // in the printed remark as they were typed.
    SetzeCourierFont(IDC_GD_BEMERKUNG);
    InitEigene();
    return TRUE;
}

// Serves both directions, model to controls and back. The two date lines carry the message for a
// missing date; they are the reason why LiesFuerOk can fail although a test is set.
void CGrundBase::DoDataExchange(CDataExchange* pDX)
{
    CGrunddatenModell& m = m_modell;
    DDX_Check(pDX, IDC_GD_STATISTIK, m.m_bStatistik);
    DDX_Datum(pDX, m_ids.nPruefDatum, m.m_datPruef, 7122, "Bitte ein Prüfdatum eingeben.");
    DDX_Zeit(pDX, m_ids.nPruefZeit, m.m_zeitPruef);
    DDX_Datum(pDX, m_ids.nEntnahmeDatum, m.m_datEntnahme, 7123, "Bitte ein Entnahmedatum eingeben.");
    DDX_Zeit(pDX, m_ids.nEntnahmeZeit, m.m_zeitEntnahme);
    DDX_CBString(pDX, m_ids.nGeprueftDurch, m.m_strGeprueftDurch);
    DDX_CBString(pDX, m_ids.nEntnahmeDurch, m.m_strEntnahmeDurch);
    // The combo's index equals the index in m_aKunden only once the whole list is in. Before that
    // the combo holds at most one name, at index 0: reading it back for customer 57 would store
    // customer 0. So until the list is filled, saving leaves m_nKunde as it is.
    if (m_bKundenGefuellt)
        DDX_CBIndex(pDX, IDC_GD_KUNDE, m.m_nKunde);
    else if (!pDX->m_bSaveAndValidate)
        ZeigeKundeAllein(); // saving: unchanged, the user cannot choose from the unfilled list
    DDX_Text(pDX, IDC_GD_UNTERSCHRIFT, m.m_strUnterschrift);
    DDX_Text(pDX, IDC_GD_INTERN, m.m_strInterneBemerkung);
    DDX_Text(pDX, IDC_GD_BEMERKUNG, m.m_strDruckBemerkung);
}

// Puts the chosen customer into the combo as its one entry, or empties the combo when m_nKunde is
// out of range, for example -1. It must not run once the whole list is in, since it would throw
// that list away; DoDataExchange checks this with m_bKundenGefuellt.
void CGrundBase::ZeigeKundeAllein()
{
    auto* k = Item<QComboBox>(IDC_GD_KUNDE);
    if (!k)
        return;
    const int n = m_modell.m_nKunde;
    const bool bKunde = n >= 0 && n < int(m_modell.m_aKunden.size());
    const QString name = bKunde ? fromAnsi(m_modell.m_aKunden[size_t(n)].name) : QString();
    // Nothing to do if the combo already shows this state: one entry with the same name, or no
    // entry when there is no customer. Repeated UpdateData(FALSE) calls thus leave the combo
    // alone.
    if (k->count() == (bKunde ? 1 : 0) && (!bKunde || k->itemText(0) == name))
        return;
    k->clear();
    if (bKunde) {
        k->addItem(name);
        k->setCurrentIndex(0);
    }
}

// Replaces the single name by all names in the order of m_aKunden, so that from then on the
// combo's index can be used directly as m_nKunde. A second call returns at once, because the list
// is filled once per dialog.
void CGrundBase::FuelleKunden()
{
    auto* k = Item<QComboBox>(IDC_GD_KUNDE);
    if (m_bKundenGefuellt || !k)
        return;
    // Set before the combo is touched, so that an event reaching the filter during the filling
    // does not start another one.
    m_bKundenGefuellt = true;
    QStringList namen; // one call for all names
    namen.reserve(int(m_modell.m_aKunden.size()));
    for (const auto& kunde : m_modell.m_aKunden)
        namen.push_back(fromAnsi(kunde.name));
    k->clear();
    k->addItems(namen);
    // clear() dropped the selection, and the next save takes the customer from the combo. Without
    // this line, merely turning to the list could change the customer.
    CbSetCurSel(k, m_modell.m_nKunde);
}

// Qt calls an event filter before the watched object gets the event, so the list is complete by
// the time the combo reacts. The event is not swallowed here but passed to the base class, and the
// click or key that caused the filling can still take effect on the full list.
bool CGrundBase::eventFilter(QObject* pObjekt, QEvent* e)
{
    // everything that can choose a customer comes after one of these
    if (!m_bKundenGefuellt && pObjekt == GetDlgItem(IDC_GD_KUNDE))
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            FuelleKunden();
            break;
        default:
            break;
        }
    return CqxDialog::eventFilter(pObjekt, e);
}

// Without a test there is nothing to write to, so the transfer is not even tried. A true result is
// the precondition for Uebernehme, which uses m_pVersuch without checking it.
bool CGrundBase::LiesFuerOk()
{
    return m_pVersuch && UpdateData(TRUE);
}

// Expects the controls to be in the model already, which LiesFuerOk has done. The status is copied
// after Schreibe, so it is the one that belongs to the written data. The result is true whether or
// not the takeover file could be written.
bool CGrundBase::Uebernehme()
{
    m_modell.Schreibe(*m_pVersuch, Kunden());
    m_strStatus = m_modell.m_strStatus;
    SpeichereRecentListe("geprueftdurch", &m_comboGeprueftDurch);
    SpeichereRecentListe("entnahmedurch", &m_comboEntnahmeDurch);
    SpeichereRecentListen();
    // a convenience for the next test: a takeover file that cannot be written is skipped
    SchreibeDateiAtomar(m_strTmpDatei, m_modell.UebernahmeInhalt());
    return true;
}

void CGrundBase::OnDatenuebernahme()
{
    // Only Yes goes on; No and Cancel both leave the dialog as it is.
    if (ZMessageBox(
            TranslateMsg(5212, "Achtung: Schon erfolgte Eingaben werden überschrieben.\nTrotzdem Daten übernehmen?"),
            MB_YESNOCANCEL | MB_ICONQUESTION, nullptr, TranslateMsg(5213, "Datenübernahme")) != IDYES)
        return;
    // The file is read again instead of being remembered from OnInitDialog, as it may have been
    // replaced or removed since. Its second line holds the data, so a file with one line or an
    // empty second line ends the takeover without a change.
    std::vector<std::string> zeilen;
    if (!LeseTextZeilen(m_strTmpDatei, zeilen) || zeilen.size() < 2 || zeilen[1].empty())
        return;
    // Brings the user's typing into the model first. UpdateData(FALSE) below rewrites all controls
    // from the model, and fields that the takeover does not set would otherwise fall back to their
    // older values.
    UpdateData(TRUE);
    if (m_modell.LeseUebernahme(zeilen[1]))
        UpdateData(FALSE);
}

// Cancelling the file choice leaves the path unchanged.
void CGrundBase::OnUnterschriftWaehlen()
{
    std::string pfad;
    if (!Ui().WaehleDatei(this, true, "Unterschriften-Bitmap auswählen",
                          PfadVerbinden(Datenpfad(), "unterschriften") + "/", "Windows-Bitmap (*.bmp)|*.bmp||", pfad))
        return;
    // The same round trip as in OnDatenuebernahme: the path is set in the model between two
    // transfers, so that other entries not yet saved survive the refresh.
    UpdateData(TRUE);
    m_modell.m_strUnterschrift = pfad;
    UpdateData(FALSE);
}

// Removes the path from the model and the display; the bitmap file itself is not touched.
void CGrundBase::OnUnterschriftLoeschen()
{
    UpdateData(TRUE);
    m_modell.m_strUnterschrift.clear();
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------------------

CGrunddatenDlg::CGrunddatenDlg(QWidget* pParent)
    : CGrundBase(kGrunddatenVorlage,
                 {IDC_PRUEF_DATUM, IDC_PRUEF_ZEIT, IDC_ENTNAHME_DATUM, IDC_ENTNAHME_ZEIT, IDC_GEPRUEFT_DURCH,
                  IDC_ENTNAHME_DURCH},
                 false, pParent)
{
    // Binds the five combos that exist only in template 524; the base constructor has bound those
    // common to both.
    BindeControl(IDC_INFO1_NAME, &m_comboInfo1Name);
    BindeControl(IDC_INFO1, &m_comboInfo1);
    BindeControl(IDC_INFO2_NAME, &m_comboInfo2Name);
    BindeControl(IDC_INFO2, &m_comboInfo2);
    BindeControl(IDC_ENTNAHMESTELLE, &m_comboEntnahmestelle);
}

void CGrunddatenDlg::LadeRecentListen()
{
    m_comboEntnahmestelle.SetRecentList(RecentListe("entnahmestelle"));
    // For kind "0" the two info lines are not in use: their lists are not loaded here, InitEigene
    // disables the combos, and SpeichereRecentListen skips them. The three checks must agree,
    // since saving lists that were never loaded would overwrite the stored entries.
    if (m_modell.m_strArt != "0") {
        m_comboInfo1Name.SetRecentList(RecentListe("baustname"));
        m_comboInfo1.SetRecentList(RecentListe("baustelle"));
        m_comboInfo2Name.SetRecentList(RecentListe("schichtname"));
        m_comboInfo2.SetRecentList(RecentListe("schicht"));
    }
}

void CGrunddatenDlg::InitEigene()
{
    // the sampling date in the long form the template names for it
    if (auto* d = Item<CDatumEdit>(IDC_ENTNAHME_DATUM))
        d->SetzeLangesFormat(true);
    // All four combos are disabled, captions as well as values, so neither info line can be edited
    // for this kind of test.
    if (m_modell.m_strArt == "0")
        for (int nID : {IDC_INFO1_NAME, IDC_INFO1, IDC_INFO2_NAME, IDC_INFO2})
            EnableDlgItem(nID, FALSE);
}

void CGrunddatenDlg::SpeichereRecentListen()
{
    SpeichereRecentListe("entnahmestelle", &m_comboEntnahmestelle);
    if (m_modell.m_strArt != "0") {
        SpeichereRecentListe("baustelle", &m_comboInfo1);
        SpeichereRecentListe("schicht", &m_comboInfo2);
        SpeichereRecentListe("schichtname", &m_comboInfo2Name);
        SpeichereRecentListe("baustname", &m_comboInfo1Name);
    }
}

void CGrunddatenDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base transfers the shared fields, with the date checks, before the five combos of this
    // dialog.
    CGrundBase::DoDataExchange(pDX);
    CGrunddatenModell& m = m_modell;
    DDX_CBString(pDX, IDC_INFO1_NAME, m.m_strInfo1Name);
    DDX_CBString(pDX, IDC_INFO1, m.m_strInfo1);
    DDX_CBString(pDX, IDC_INFO2_NAME, m.m_strInfo2Name);
    DDX_CBString(pDX, IDC_INFO2, m.m_strInfo2);
    DDX_CBString(pDX, IDC_ENTNAHMESTELLE, m.m_strEntnahmestelle);
}

// ---------------------------------------------------------------------------------------

CGrunddatenGSDlg::CGrunddatenGSDlg(QWidget* pParent)
    : CGrundBase(kGrunddatenGSVorlage,
                 {IDC_GS_PRUEF_DATUM, IDC_GS_PRUEF_ZEIT, IDC_GS_ENTNAHME_DATUM, IDC_GS_ENTNAHME_ZEIT,
                  IDC_GS_GEPRUEFT_DURCH, IDC_GS_ENTNAHME_DURCH},
                 true, pParent)
{
}

// Renames the first two place buttons by the kind of ballast: "im Werk" and "an der Bahn-" for
// m_bNeuschotter, otherwise "an der RC-Anlage" and "Bahn-". The trailing hyphen runs on into the
// next button, "Lkw-Verladung". Only the captions differ; the value kept in m_nEntnahmeort is
// transferred the same way in both cases.
void CGrunddatenGSDlg::InitEigene()
{
    const bool bNeu = m_modell.m_bNeuschotter;
    SetDlgItemText(IDC_ORT_WERK, bNeu ? TranslateMsg(5215, "im Werk") : TranslateMsg(5216, "an der RC-Anlage"));
    SetDlgItemText(IDC_ORT_BAHN, bNeu ? TranslateMsg(5226, "an der Bahn-") : TranslateMsg(5227, "Bahn-"));
}

void CGrunddatenGSDlg::DoDataExchange(CDataExchange* pDX)
{
    // The entries must be in the list before DDX_CBIndex below can select one, so they are added
    // at the first transfer to the controls. The test for an empty list keeps later refreshes from
    // adding them again.
    if (!pDX->m_bSaveAndValidate)
        if (auto* c = Item<QComboBox>(IDC_MAENGEL); c && c->count() == 0)
            for (const std::string& t : CGrunddatenModell::MaengelversionTexte())
                c->addItem(fromAnsi(t));
    CGrundBase::DoDataExchange(pDX);
    CGrunddatenModell& m = m_modell;
    DDX_Text(pDX, IDC_PROTOKOLL, m.m_strProtokollNr);
    DDX_Text(pDX, IDC_JAHR, m.m_strJahr);
    DDX_CBIndex(pDX, IDC_MAENGEL, m.m_nMaengelversion);
    // Each DDX_Radio names the first button of its group, the one marked DLG_GROUP in the
    // template, and exchanges the position within the group. For the place, 0 is IDC_ORT_WERK and
    // 3 is IDC_ORT_SONST, whose free text is a field of its own. Reordering buttons in the
    // template would change what stored numbers mean.
    DDX_Radio(pDX, IDC_ORT_WERK, m.m_nEntnahmeort);
    DDX_Text(pDX, IDC_ORT_SONST_TEXT, m.m_strEntnahmeortSonst);
    DDX_Check(pDX, IDC_IM_GLEIS, m.m_bImGleis);
    DDX_Radio(pDX, IDC_MIT_NACHREINIGUNG, m.m_nNachreinigung);
    DDX_Radio(pDX, IDC_RADLADER, m.m_nEntnahmegeraet);
    DDX_Text(pDX, IDC_GERAET_SONST_TEXT, m.m_strEntnahmegeraetSonst);
    DDX_Radio(pDX, IDC_SILO, m.m_nEntnahmeart);
    DDX_Text(pDX, IDC_ART_SONST_TEXT, m.m_strEntnahmeartSonst);
    DDX_Text(pDX, IDC_WITTERUNG, m.m_strWitterung);
    DDX_Text(pDX, IDC_SPRENGHAUFWERK, m.m_strSprenghaufwerkNr);
}

// By now LiesFuerOk has brought the check box into the model, so GleisGeaendert() sees the new
// answer, and it is asked before the base class writes the test. The message only informs: it has
// a single OK button, and saving goes on in either case.
bool CGrunddatenGSDlg::Uebernehme()
{
    // the sieve dialog must be run again for the new requirement of the undersize share
    if (m_modell.GleisGeaendert())
        ZMessageBox(TranslateMsg(5214, "Sie haben die Angabe, ob Probenahme im Werk oder im Gleis erfolgt, "
                                       "geändert.\nDamit die Änderung wirksam wird, müssen Sie den Dialog "
                                       "'Siebline' erneut aufrufen!"),
                    MB_OK | MB_ICONEXCLAMATION, nullptr, "zelvo");
    return CGrundBase::Uebernehme();
}
