/*
 * Runs the dialog for the general settings: the folders, two check boxes and a row of width, style
 * and colour for each pen offered. Layout, handlers, filling and saving all loop over the pen
 * number and leave out pen 1, so control ids, label texts and setting arrays share one index. The
 * dialog works on m_einstellungen: colours go in as soon as they are chosen, widths and styles
 * only in OnOK. Changing the data folder takes a separate path, which writes a pointer file, sets
 * m_bBeenden and closes the dialog.
 */
#include "shell/einstellungen/EinstellungenAllgDlg.h"

#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/HilfeDlg.h"

#include <QColorDialog>
#include <QComboBox>

#include <vector>

namespace
{
using C = CEinstellungenAllgDlg;

// The index is the pen number, so the order must not change: entry 7, the arrows, is also singled
// out by number in the code below.
const char* const kStiftTexte[CEinstellungen::ANZ_STIFTE] = {
    "Diagrammgitter:",
    nullptr, // pen 1 is not offered
    "WBS obere Grenzwertkurve:",
    "WBS untere Grenzwertkurve:",
    "Datenkurve:",
    "Sieblinie:",
    "Werktypische Sieblinie:",
    "Grenzwerte def. Mat. (Pfeile):",
    "Grenzwerte Korngemische:",
    "Grenzwerte Gleisschotter:",
    "Sollwerte SDV:",
    "Grenzw. Linie 1",
    "Grenzw. Linie 2",
    "Grenzw. Linie 3",
    "Grenzw. Linie 4",
    "Grenzw. Linie 5",
    "Grenzw. Linie 6",
};

// Top of the first pen row and the step to the next, in dialog units. Sixteen rows end at 66 + 15
// * 14 + 12 = 288, inside the group box that ends at 42 + 254 = 296; a seventeenth would end at
// 302, below its frame.
constexpr int kZeile0 = 66, kZeilenAbstand = 14;

const std::vector<SDlgControl>& Controls()
{
    // Built once on first use and kept until the program ends, so the template in Vorlage can be
    // static too.
    static const std::vector<SDlgControl> s = [] {
        std::vector<SDlgControl> v = {
            {IDC_STATIC, DlgKind::Static, "Datenordner:", 7, 9, 70, 8},
            {C::IDC_DATENORDNER, DlgKind::Edit, "", 80, 7, 220, 12, DLG_READONLY},
            {C::IDC_DATEN_WAHL, DlgKind::Button, "...", 304, 7, 18, 12},
            {IDC_STATIC, DlgKind::Static, "Archivordner:", 7, 25, 70, 8},
            {C::IDC_ARCHIVORDNER, DlgKind::Edit, "", 80, 23, 220, 12},
            {C::IDC_ARCHIV_WAHL, DlgKind::Button, "...", 304, 23, 18, 12},
            {IDC_STATIC, DlgKind::GroupBox, "Kurven in den Diagrammen", 7, 42, 316, 254},
            {IDC_STATIC, DlgKind::Static, "Linienstärke", 130, 55, 54, 8},
            {IDC_STATIC, DlgKind::Static, "Linienart", 188, 55, 60, 8},
            {IDC_STATIC, DlgKind::Static, "Farbe", 252, 55, 60, 8},
        };
        int y = kZeile0;
        for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
            // Skipped before y moves on, so no gap remains: pen 0 stands at 66 and pen 2 at 80.
            if (i == 1)
                continue;
            const UINT gesperrt = i == 7 ? DLG_DISABLED : 0; // the arrows are always thin and solid
            // The label is 8 high in a row of 12, so an offset of 2 centres it beside the boxes.
            v.push_back({IDC_STATIC, DlgKind::Static, kStiftTexte[i], 14, y + 2, 114, 8, DLG_NOWRAP});
            v.push_back({C::BreitenId(i), DlgKind::DropList, "", 130, y, 54, 80, gesperrt});
            v.push_back({C::StilId(i), DlgKind::DropList, "", 188, y, 60, 80, gesperrt});
            // The ids are the base plus the pen number, also past the skipped pen 1; the
            // constructor and SetzeFarbe calculate them the same way.
            v.push_back({C::IDC_ANDERN0 + i, DlgKind::Button, "ändern", 252, y, 36, 12});
            v.push_back({C::IDC_FARBE0 + i, DlgKind::Static, "", 292, y, 24, 12, DLG_BORDER});
            y += kZeilenAbstand;
        }
        v.push_back(
            {C::IDC_KEINE_ERINNERUNG, DlgKind::CheckBox, "Erinnerung für Datensicherung verbergen:", 7, 302, 200, 10});
        v.push_back({C::IDC_LOGO, DlgKind::CheckBox, "Logo drucken", 7, 316, 100, 10, DLG_HIDDEN | DLG_DISABLED});
        v.push_back({IDOK, DlgKind::DefPushButton, "OK", 213, 316, 52, 14});
        v.push_back({IDCANCEL, DlgKind::Button, "Abbrechen", 271, 316, 52, 14});
        return v;
    }();
    return s;
}

const SDlgTemplate& Vorlage()
{
    static const SDlgTemplate s = {C::IDD, "Allgemeine Einstellungen", 330, 337, Controls()};
    return s;
}

// The one test for whether a pen has controls. It must agree with the pen left out in Controls, or
// the loops would address controls that do not exist.
bool HatStiftZeile(int i)
{
    return i != 1 && i >= 0 && i < CEinstellungen::ANZ_STIFTE;
}

// The item data of the selected entry; the stored value when nothing is selected (a stored
// code the box does not offer), so OK never writes a value of no entry.
int GewaehlterWert(const QComboBox* pBox, int nGespeichert)
{
    if (!pBox || pBox->currentIndex() < 0)
        return nGespeichert;
    // The stored value comes from the entry's data and not from its position in the box.
    return pBox->currentData(Qt::UserRole).toInt();
}

// Folders compared as the file system sees them: slashes, a trailing slash, the same folder
// reached under another name.
std::string OhneSchluss(std::string p)
{
    // The size check keeps a lone "/", the root folder, from becoming an empty path: "/daten//"
    // becomes "/daten", but "/" stays.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}
bool GleicherOrdner(const std::string& a, const std::string& b)
{
    // Normalised first, because OhneSchluss removes only forward slashes.
    const std::string na = OhneSchluss(NormalisierePfad(a)), nb = OhneSchluss(NormalisierePfad(b));
    // Equal texts settle it without asking the disk. Different texts can still mean one folder,
    // but only if both exist; a missing folder equals nothing but its own name.
    return na == nb || (OrdnerExistiert(na) && OrdnerExistiert(nb) && IstDieselbeDatei(na, nb));
}
} // namespace

CEinstellungenAllgDlg::CEinstellungenAllgDlg(QWidget* pParent) : CqxDialog(Vorlage(), pParent)
{
    for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
        if (!HatStiftZeile(i))
            continue;
        // i is captured by value, so each handler keeps its own pen number after the loop has
        // ended.
        OnCbnSelChange(BreitenId(i), [this, i] { PruefeStilAuswahl(i); });
        OnBnClicked(IDC_ANDERN0 + i, [this, i] { WaehleFarbe(i); });
    }
    OnBnClicked(IDC_ARCHIV_WAHL, [this] { OnArchivordner(); });
    OnBnClicked(IDC_DATEN_WAHL, [this] { OnDatenordner(); });
    OnBnClicked(ID_HILFE_BACKUP, [this] { ZeigeBackupHilfe(); });
}

BOOL CEinstellungenAllgDlg::OnInitDialog()
{
    CqxDialog::OnInitDialog();
    CZelvoApp* app = ZelvoApp();
    // Shows the folder the running program uses, if there is an application object, and otherwise
    // the one in the dialog's settings. OnDatenordner makes the same choice, so it compares
    // against the folder the user sees.
    SetDlgItemText(IDC_DATENORDNER, app ? app->m_einstellungen.m_strDatenpfad : m_einstellungen.m_strDatenpfad);
    EnableDlgItem(IDC_LOGO, FALSE);
    ShowDlgItem(IDC_LOGO, SW_HIDE);
    UpdateData(FALSE);
    for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
        if (!HatStiftZeile(i))
            continue;
        // Widths are stored from 1 but passed from 0: width 1 goes in as 0, width 3 as 2.
        FuelleBreitenCombo(Item<QComboBox>(BreitenId(i)), m_einstellungen.m_aBreite[i] - 1);
        FuelleStilCombo(Item<QComboBox>(StilId(i)), m_einstellungen.m_aStil[i]);
        // Comes after the boxes are filled, because it reads the current entry of the width box.
        PruefeStilAuswahl(i);
        SetzeFarbe(UINT(IDC_FARBE0 + i), m_einstellungen.m_aFarbe[i], true);
    }
    return TRUE;
}

// Covers only the archive folder and the check boxes. The pen boxes are filled in OnInitDialog and
// read in OnOK, and the data folder is never taken from its field.
void CEinstellungenAllgDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_ARCHIVORDNER, m_einstellungen.m_strArchivOrdner);
    DDX_Check(pDX, IDC_KEINE_ERINNERUNG, m_einstellungen.m_bNoDatasaveInfo);
    DDX_Check(pDX, IDC_LOGO, m_einstellungen.m_bLogoDrucken);
}

void CEinstellungenAllgDlg::PruefeStilAuswahl(int nStift)
{
    if (!HatStiftZeile(nStift) || nStift == 7) // pen 7's boxes stay disabled
        return;
    const auto* pBreite = Item<QComboBox>(BreitenId(nStift));
    // A style can be chosen only with the first width entry; with any other, or with none
    // selected, the box is disabled. Its selection stays and is still saved by OnOK.
    EnableDlgItem(StilId(nStift), pBreite && pBreite->currentIndex() == 0);
}

void CEinstellungenAllgDlg::WaehleFarbe(int nStift)
{
    if (!HatStiftZeile(nStift))
        return;
    // the chooser's custom colours are kept for the whole run; black until the user sets them
    static const bool bBenutzerfarben = [] {
        for (int i = 0; i < QColorDialog::customCount(); ++i)
            QColorDialog::setCustomColor(i, QColor(0, 0, 0));
        return true;
    }();
    (void)bBenutzerfarben;
    // A copy serves as start colour and result, so cancelling the chooser leaves the setting as it
    // was.
    COLORREF farbe = m_einstellungen.m_aFarbe[nStift];
    if (!Ui().WaehleFarbe(this, farbe, farbe))
        return;
    m_einstellungen.m_aFarbe[nStift] = farbe;
    SetzeFarbe(UINT(IDC_FARBE0 + nStift), farbe, true);
}

void CEinstellungenAllgDlg::OnArchivordner()
{
    std::string ordner;
    if (!Ui().WaehleOrdner(this, TranslateMsg(6932, "Bitte den Ordner für die Archivdateien auswählen"),
                           GetDlgItemText(IDC_ARCHIVORDNER), ordner))
        return;
    // Fetches what the user has changed in the other fields first; otherwise UpdateData(FALSE)
    // below would reset the check boxes to their old values.
    UpdateData(TRUE);
    m_einstellungen.m_strArchivOrdner = OhneSchluss(ordner);
    UpdateData(FALSE);
}

void CEinstellungenAllgDlg::OnDatenordner()
{
    CZelvoApp* app = ZelvoApp();
    const std::string aktuell = app ? app->m_einstellungen.m_strDatenpfad : m_einstellungen.m_strDatenpfad;
    const std::string filter = TranslateMsg(5410, "Zelvo Datenbankdatei") + " (data.db)|data.db||";
    std::string datei;
    // the picker may not ask about overwriting: data.db is chosen, not written
    if (!Ui().WaehleDatei(this, false, TranslateMsg(5411, "Bitte den Datenordner mit der Datei data.db auswählen"),
                          aktuell, filter, datei, {}, false))
        return;
    // Normalised before the search, which knows only "/" as separator.
    datei = NormalisierePfad(datei);
    const size_t nStrich = datei.rfind('/');
    // no folder, or a file directly in the root folder: refused as the drive roots were
    if (nStrich == std::string::npos || nStrich == 0)
        return;
    // For "D:/Zelvo/data.db" the last slash is at 8, which gives the folder "D:/Zelvo".
    const std::string ordner = datei.substr(0, nStrich);
    // Choosing the current folder again changes nothing, so it ends without a question or a
    // restart.
    if (GleicherOrdner(ordner, aktuell))
        return;
    // the next start looks for data.db in exactly this folder; one that lacks it is no folder to
    // move to, even where a data_tmp.db there would still let the start read the records
    if (!DateiExistiert(PfadVerbinden(ordner, "data.db"))) {
        PfadMeldung(6930, "Im Ordner\n%s\nliegt keine Datei data.db.\nDer Datenordner bleibt, wie er ist.", ordner,
                    MB_OK | MB_ICONEXCLAMATION, this);
        return;
    }
    // Asked only once the folder has passed the checks; any answer but yes leaves everything as it
    // is.
    if (ZMessageBox(TranslateMsg(5412, "Neuen Datenpfad einstellen und Programm beenden ?"), MB_YESNO | MB_ICONQUESTION,
                    this) != IDYES)
        return;
    std::string programm;
    GetProgrammOrdner(programm);
    const std::string zeiger = PfadVerbinden(programm, "datapfad.dat");
    // The new folder goes as a single line into datapfad.dat in the program folder, not into the
    // settings in memory. If that fails, the dialog stays open and the program is not told to end.
    if (!SchreibeDateiAtomar(zeiger, ordner + "\r\n")) {
        PfadMeldung(6931, "Die Datei\n%s\nkonnte nicht geschrieben werden.\nDer Datenordner bleibt, wie er ist.",
                    zeiger, MB_OK | MB_ICONERROR, this);
        return;
    }
    // IDCANCEL alone looks like an ordinary cancel, so this flag is what tells the caller that the
    // program should end. It is set only after the pointer file was written.
    m_bBeenden = true;
    EndDialog(IDCANCEL);
}

void CEinstellungenAllgDlg::ZeigeBackupHilfe()
{
    CHilfeDlg dlg(this);
    // The topic has to be set before DoModal, which returns only when the help is closed.
    dlg.m_strThema = "backup";
    dlg.DoModal();
}

void CEinstellungenAllgDlg::OnOK()
{
    // If the fields cannot be read, the dialog stays open and no width or style has been changed
    // yet.
    if (!UpdateData(TRUE))
        return;
    for (int i = 0; i < CEinstellungen::ANZ_STIFTE; ++i) {
        if (!HatStiftZeile(i) || i == 7) // pen 7 keeps what loading forced
            continue;
        // The old value is passed along as the fallback, so a stored width or style that the box
        // does not offer survives OK unchanged.
        m_einstellungen.m_aBreite[i] = GewaehlterWert(Item<QComboBox>(BreitenId(i)), m_einstellungen.m_aBreite[i]);
        m_einstellungen.m_aStil[i] = GewaehlterWert(Item<QComboBox>(StilId(i)), m_einstellungen.m_aStil[i]);
    }
    EndDialog(IDOK);
}
