/*
 * Connects the archive and dearchive runs to the main list window: it resolves the folders from
 * the settings, presents the list as a store, and turns the outcome of a run into messages and
 * logs. A command picks the folder, offers the months found, lets the dialog reduce them to a
 * choice, and hands that choice with a CViewBestand to the free functions of Archiv.h. The
 * settling of interrupted runs works through the same adapter, but starts from the note in the
 * data folder and asks the user where the outcome is open. The archive folder is not passed from
 * command to run: both read it from the profile, so a change made while choosing must be stored
 * before the run begins.
 */
#include "shell/archiv/ArchivBefehle.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Einstellungen.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/Hauptansicht.h"
#include "shell/ansicht/TestListe.h"
#include "shell/archiv/Archiv.h"
#include "shell/archiv/ArchivDlg.h"
#include "shell/archiv/ArchivVermerk.h"

#include <algorithm>

namespace
{
constexpr UINT IDS_ARCHIVDATEI_NICHT_LESBAR = 7533;

// The default serves twice: when there is no application object, and when the stored value is
// empty. It is resolved by LoesePfadAuf just like a stored value.
std::string Profil(const char* sektion, const char* schluessel, const std::string& vorgabe)
{
    std::string wert = ZelvoApp() ? ZelvoApp()->GetProfileString(sektion, schluessel, vorgabe) : vorgabe;
    return LoesePfadAuf(wert.empty() ? vorgabe : wert);
}

// Without an application object the path is empty and the settings are not touched.
std::string Datenpfad()
{
    return ZelvoApp() ? Einstellungen().m_strDatenpfad : std::string();
}
} // namespace

// Read from the profile on each call, so a folder changed by WaehleArchivOrdner is in force for
// the run that follows. An empty setting leaves the choice to LoeseArchivOrdnerAuf, which then has
// just the data path to go by.
std::string ArchivOrdner()
{
    return LoeseArchivOrdnerAuf(ZelvoApp() ? ZelvoApp()->GetProfileString("Archivierung", "Ordner", "") : "",
                                Datenpfad());
}

std::string TransferOrdner()
{
    // The default folder is created on each call, even when the profile names another one, so the
    // fallback does not depend on an earlier transfer.
    const std::string standard = PfadVerbinden(Datenpfad(), "transfer");
    ErzeugeOrdner(standard);
    return Profil("Statistik", "Pfad", standard + "/");
}

void MerkeTransferOrdner(const std::string& pfad)
{
    // Takes the path of a file and keeps its folder part, under the same key that TransferOrdner
    // reads. When no folder part results, the stored setting stays as it was.
    const std::string ordner = OrdnerVon(NormalisierePfad(pfad));
    if (!ordner.empty() && ZelvoApp())
        ZelvoApp()->WriteProfileString("Statistik", "Pfad", ordner);
}

// ---------------------------------------------------------------------------------------

int CViewBestand::GetAnzahl() const
{
    return m_view.GetAnzahlZeilen();
}

CVersuch* CViewBestand::GetVersuch(int nZeile) const
{
    return m_view.GetVersuch(nZeile);
}

bool CViewBestand::IstIdBekannt(const std::string& id) const
{
    // Looks in the application's id map instead of walking the rows. Ids must therefore be entered
    // there as soon as they are assigned, as SetzeId does; without an application object no id
    // counts as known.
    return ZelvoApp() && ZelvoApp()->m_mapVersuchIDs.count(id) > 0;
}

// Ownership of the tests passes from the unique pointers to the view, which takes raw pointers.
void CViewBestand::FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche)
{
    std::vector<CVersuch*> a;
    // The room is reserved before the first release(): push_back then needs no new memory, so it
    // cannot throw while a released test has no owner.
    a.reserve(aVersuche.size());
    // The order is turned round on the way: tests A, B, C reach the view as C, B, A.
    for (auto it = aVersuche.rbegin(); it != aVersuche.rend(); ++it)
        a.push_back(it->release());
    m_view.FuegeVersucheObenEin(std::move(a));
}

void CViewBestand::Entferne(const std::vector<int>& aZeilen)
{
    m_view.LoescheZeilen(aZeilen);
}

void CViewBestand::SetzeId(int nZeile, const std::string& id)
{
    // A row without a test is passed over, and then no id is entered in the map either.
    CVersuch* p = m_view.GetVersuch(nZeile);
    if (!p)
        return;
    // The record id is the first part of the test's first field. The test and the map change
    // together, so that IstIdBekannt finds the new id at once, within the same run.
    p->SetFeldTeil(0, 0, id);
    // The former id is left in the map, as another test of the store may still carry it. For an id
    // that is already there, emplace changes nothing.
    if (ZelvoApp())
        ZelvoApp()->m_mapVersuchIDs.emplace(id, std::string());
}

bool CViewBestand::Speichere()
{
    return m_view.Speichern(); // a failure is told there
}

std::string CViewBestand::Datenordner() const
{
    return Datenpfad();
}

// ---------------------------------------------------------------------------------------

namespace
{
constexpr UINT IDS_ARCHIV_VERMERK_FEHLT = 7555;
constexpr UINT IDS_DEARCHIV_ZURUECKGENOMMEN = 7556;
constexpr UINT IDS_ARCHIVORDNER_GESCHUETZT = 7557;
constexpr UINT IDS_ARCHIVDATEI_NICHT_GELOESCHT = 7558;
constexpr UINT IDS_ARCHIV_AUFGERAEUMT = 7559;
constexpr UINT IDS_PRUEFUNGEN_DOPPELT = 7020;
constexpr UINT IDS_ARCHIVORDNER_WEG = 7021;
constexpr UINT IDS_AUFGEBEN_ARCHIV = 7030;
constexpr UINT IDS_AUFGEBEN_ARCHIV_EINER = 7031;
constexpr UINT IDS_AUFGEBEN_DEARCHIV = 7032;
constexpr UINT IDS_AUFGEBEN_DEARCHIV_EINER = 7033;
constexpr UINT IDS_WEITER_WARTEN = 7034;
constexpr UINT IDS_VERMERK_BESCHAEDIGT = 7022;
constexpr UINT IDS_DEARCHIV_VERMERK_FEHLT = 7023;
constexpr UINT IDS_VERMERK_UNLESBAR = 7024;
constexpr UINT IDS_VERMERK_ANDERE_FORM = 7301;
constexpr UINT IDS_VERMERK_KEINE_DATEI = 7302;
constexpr UINT IDS_DEARCHIV_ABWEICHEND = 7303;
constexpr UINT IDS_ARCHIVORDNER_FREMD = 7305;
constexpr UINT IDS_VERMERK_VERGESSEN_FEHLER = 7306;
constexpr UINT IDS_ARCHIVDATEIEN_NEU = 7318;
constexpr UINT IDS_ARCHIVDATEI_NEU = 7319;
constexpr UINT IDS_NICHT_ARCHIVIERT = 7026;
constexpr UINT IDS_NICHT_ARCHIVIERT_EINER = 7027;

// Turns month keys into readable text: "202403" and "202404" become "03/2024, 04/2024". An empty
// list gives an empty text.
std::string MonateText(const std::vector<std::string>& aMonate)
{
    std::string s;
    // The start of the month part is capped at the length of the key, because substr throws when
    // it starts beyond the end. A key of four characters, "2024", thus gives "/2024".
    for (const std::string& m : aMonate)
        s += (s.empty() ? "" : ", ") + m.substr(std::min<size_t>(4, m.size()), 2) + "/" + m.substr(0, 4);
    return s;
}

// "\n<test number> (mm/yyyy)" per "number|month"
std::string PruefungenText(const std::vector<std::string>& aPruefungen)
{
    // Each entry brings its own line break in front, so the result can be appended directly to a
    // heading: "4711|202403" adds a line "4711 (03/2024)".
    std::string text;
    for (const std::string& e : aPruefungen)
        text += "\n" + StrGetFeld(e, '|', 0) + " (" + MonateText({StrGetFeld(e, '|', 1)}) + ")";
    return text;
}

// One message per file, both after a dearchive and at the start. The text can promise removal at
// the next start because the run's entry stays in the note for such a file.
void MeldeNichtGeloescht(const std::vector<std::string>& aDateien, QWidget* pParent)
{
    for (const std::string& pfad : aDateien)
        PfadMeldung(IDS_ARCHIVDATEI_NICHT_GELOESCHT,
                    "Die Archivdatei\n%s\nkonnte nicht gelöscht werden.\n"
                    "Ihre Prüfungen sind im Bestand; die Datei wird beim nächsten Start entfernt.",
                    pfad, MB_OK | MB_ICONEXCLAMATION, pParent);
}

// Shared by the commands, which cannot add their run to the note, and by the start, which finds
// the same obstacle when it wants to read it.
void MeldeKeineDatei(const std::string& vermerk, QWidget* pParent)
{
    PfadMeldung(IDS_VERMERK_KEINE_DATEI,
                "An der Stelle der Datei\n%s\nsteht ein Ordner (oder sonst keine Datei).\nBitte entfernen Sie ihn; "
                "bis dahin wird nichts archiviert oder dearchiviert.",
                vermerk, MB_OK | MB_ICONERROR, pParent);
}

// The message of a note the run could not add itself to; the note's path in it.
void MeldeVermerk(EVermerkAnhang e, UINT nNichtGeschrieben, const char* nichtGeschrieben, QWidget* pParent)
{
    // Two causes have a wording that fits archiving and dearchiving alike. For the rest the caller
    // supplies the text, since it says which of the two did not happen. Called when bVermerkFehler
    // is set, so e holds a reason.
    const std::string vermerk = PfadVerbinden(Datenpfad(), ARCHIV_VERMERK);
    if (e == EVermerkAnhang::KeineDatei)
        MeldeKeineDatei(vermerk, pParent);
    else if (e == EVermerkAnhang::AndereForm)
        PfadMeldung(IDS_VERMERK_ANDERE_FORM,
                    "Die Datei\n%s\nstammt von einer älteren Version von zelvo oder ist beschädigt. Sie wird beim "
                    "nächsten Start abgeschlossen; bis dahin wird nichts archiviert oder dearchiviert.",
                    vermerk, MB_OK | MB_ICONERROR, pParent);
    else
        PfadMeldung(nNichtGeschrieben, nichtGeschrieben, vermerk, MB_OK | MB_ICONERROR, pParent);
}

// The archive folder of the command; a stored setting naming another data folder's "archiv"
// (a copied data folder's setting) is told first, with this data folder's own as the choice.
// Empty when the user cancels.
std::string WaehleArchivOrdner(QWidget* pParent)
{
    const std::string ordner = ArchivOrdner();
    // An empty result means that the folder does not belong to another data folder; the setting is
    // then used without a question.
    const std::string fremd = FremderDatenordner(ordner, Datenpfad());
    if (fremd.empty())
        return ordner;
    // Passing an empty setting yields this data folder's own archive folder, whatever the profile
    // holds at the moment.
    const std::string eigener = LoeseArchivOrdnerAuf("", Datenpfad());
    std::string text = MitPfad(IDS_ARCHIVORDNER_FREMD,
                               "Als Archivordner ist\n%s\neingestellt, der Archivordner eines anderen Datenordners. "
                               "Soll stattdessen der Archivordner dieses Datenordners verwendet werden?",
                               ordner);
    text += "\n" + eigener;
    switch (ZMessageBox(text, MB_YESNOCANCEL | MB_ICONQUESTION, pParent)) {
    case IDYES:
        // from now on the data folder's own, wherever the data folder goes
        if (ZelvoApp()) {
            ZelvoApp()->WriteProfileString("Archivierung", "Ordner", "");
            // The settings in memory get the resolved path, while the profile keeps the empty
            // value that is resolved anew each time.
            Einstellungen().m_strArchivOrdner = eigener;
        }
        return eigener;
    // The stored setting is left alone, so the same question comes again with the next command.
    case IDNO:
        return ordner;
    default:
        return {};
    }
}
} // namespace

// Both commands share this pattern: the dialog's m_aZeitraeume carries the offer in and, after
// IDOK, the chosen months out. Nothing is changed in the store or the folder before the dialog is
// confirmed.
void CForm1View::OnArchivieren()
{
    if (SiebprogrammAktiv())
        return;
    CArchivierenDlg dlg(this);
    dlg.m_strOrdner = WaehleArchivOrdner(this);
    // An empty folder is how a cancelled question arrives here; it ends the command without a
    // message.
    if (dlg.m_strOrdner.empty())
        return;
    dlg.m_aZeitraeume = ErzeugeZeitraeume(CViewBestand(*this));
    if (dlg.m_aZeitraeume.empty())
        return;
    dlg.m_nIconID = ID_ARCHIVIEREN;
    if (dlg.DoModal() != IDOK)
        return;
    std::vector<std::string> aErgebnis;
    ArchiviereMonate(dlg.m_aZeitraeume, aErgebnis);
    CArchivierungsProtokollDlg protokoll(this);
    // ArchivProtokoll also sets m_bHinweis when a month already had a file, so it has to run
    // before the dialog is shown.
    protokoll.m_strProtokoll = ArchivProtokoll(aErgebnis, protokoll.m_bHinweis);
    protokoll.DoModal();
}

void CForm1View::ArchiviereMonate(const std::vector<std::string>& aMonate, std::vector<std::string>& aErgebnis)
{
    // files, store and the note of the run in one step (a failed save is told by the save)
    CViewBestand bestand(*this);
    // The folder is asked for again here; it matches the one shown in the dialog because a "Yes"
    // in WaehleArchivOrdner has already rewritten the profile. The time is taken once for the
    // whole run.
    SArchivLauf lauf = ::Archiviere(bestand, ArchivOrdner(), aMonate, Uhr().Jetzt());
    if (lauf.bVermerkFehler)
        MeldeVermerk(lauf.eVermerk, IDS_ARCHIV_VERMERK_FEHLT,
                     "Die Datei\n%s\nkonnte nicht geschrieben werden.\nEs wurde nichts archiviert.", this);
    for (std::string& e : lauf.aErgebnis)
        aErgebnis.push_back(std::move(e));
}

void CForm1View::OnDearchivieren()
{
    if (SiebprogrammAktiv())
        return;
    CDearchivierenDlg dlg(this);
    dlg.m_strOrdner = WaehleArchivOrdner(this);
    if (dlg.m_strOrdner.empty())
        return;
    // The offer comes from the file names in the folder, not from the store, and holds plain
    // months without the counts that the archive dialog gets.
    dlg.m_aZeitraeume = FindeArchivMonate(dlg.m_strOrdner);
    if (dlg.m_aZeitraeume.empty()) {
        ZMessageBox(TranslateMsg(5199, "Keine Archivdateien im Ordner gefunden:") + " '" + dlg.m_strOrdner + "' !",
                    MB_OK | MB_ICONEXCLAMATION, this, TranslateMsg(5200, "Archivierung"));
        return;
    }
    dlg.m_nIconID = ID_DEARCHIVIEREN;
    // Confirming without any month left in the list ends the command just as cancelling does.
    if (dlg.DoModal() != IDOK || dlg.m_aZeitraeume.empty())
        return;
    std::vector<std::string> aErgebnis;
    // On false the reason has already been told, and no log is shown, since nothing was taken in.
    if (!DearchiviereMonate(dlg.m_aZeitraeume, aErgebnis))
        return;
    CDearchivierungsProtokollDlg protokoll(this);
    protokoll.m_strProtokoll = DearchivProtokoll(aErgebnis);
    protokoll.m_nIconID = ID_ARCHIVIEREN;
    protokoll.DoModal();
}

// Returns false when the run as a whole was refused or taken back. Months that could not be read,
// or files that had to stay, do not count as failure: they are told, and the results are still
// handed over.
bool CForm1View::DearchiviereMonate(const std::vector<std::string>& aMonate, std::vector<std::string>& aErgebnis)
{
    // the same run as everywhere else; this only tells what happened
    const std::string ordner = ArchivOrdner();
    // Declared outside the block so that it outlives it; the wait object and the adapter are gone
    // before the first message opens.
    SDearchivLauf lauf;
    {
        CMomentBitteZeit bitte;
        CViewBestand bestand(*this);
        // The leading "::" is needed: the member function of the same name would otherwise hide
        // the free one.
        lauf = ::DearchiviereMonate(bestand, ordner, aMonate);
    }
    if (lauf.bOrdnerGeschuetzt) {
        PfadMeldung(IDS_ARCHIVORDNER_GESCHUETZT,
                    "Im Archivordner\n%s\nkönnen keine Dateien gelöscht werden (schreibgeschützt?).\n"
                    "Es wurde nichts dearchiviert.",
                    ordner, MB_OK | MB_ICONERROR, this);
        return false;
    }
    // Unreadable files are told before the checks for the note and the save, because those return
    // early and the user would not learn of them. An unreadable month does not stop the others.
    for (const auto& [monat, e] : lauf.aLesefehler) {
        // Gives the name as it is spelled on disk, which may differ in letter case from the one
        // built from the month.
        const std::string pfad = ArchivDateiPfad(ordner, monat);
        if (e == EXmlLesen::NichtLesbar)
            PfadMeldung(IDS_ARCHIVDATEI_NICHT_LESBAR,
                        "Die Archivdatei\n%s\nkonnte nicht gelesen werden.\nSie bleibt im Archivordner erhalten.",
                        pfad, MB_OK | MB_ICONERROR, this);
        else // which of the ticked months it was
            ZMessageBox(XmlFehlerText(e, WURZEL_ARCHIV) + "\n" + pfad, MB_OK | MB_ICONEXCLAMATION, this);
    }
    if (lauf.bVermerkFehler) {
        MeldeVermerk(lauf.eVermerk, IDS_DEARCHIV_VERMERK_FEHLT,
                     "Die Datei\n%s\nkonnte nicht geschrieben werden.\nEs wurde nichts dearchiviert.", this);
        return false;
    }
    // The run has already taken the tests out of the store again and left the files in place, so
    // nothing needs undoing here.
    if (lauf.bSpeicherFehler) {
        ZMessageBox(TranslateMsg(IDS_DEARCHIV_ZURUECKGENOMMEN,
                                 "Es wurde nichts dearchiviert: Die Prüfungen der Archivdateien sind wieder aus "
                                 "der Liste genommen, die Archivdateien bleiben erhalten."),
                    MB_OK | MB_ICONEXCLAMATION, this);
        return false;
    }
    MeldeNichtGeloescht(lauf.aNichtGeloescht, this);
    // These files stay on purpose: deleting one would lose the version of a test that differs from
    // the one in the list.
    if (!lauf.aAbweichend.empty())
        ZMessageBox(TranslateMsg(IDS_DEARCHIV_ABWEICHEND,
                                 "Diese Prüfungen stehen in der Liste anders als in ihrer Archivdatei. Damit nichts "
                                 "verloren geht, bleibt die Archivdatei erhalten:") +
                        PruefungenText(lauf.aAbweichend),
                    MB_OK | MB_ICONEXCLAMATION, this);
    for (std::string& e : lauf.aErgebnis)
        aErgebnis.push_back(std::move(e));
    return true;
}

namespace
{
// The translated text with each "%s" filled in turn (the values are not looked at again).
std::string Fuelle(UINT nID, const char* text, std::initializer_list<std::string> aWerte)
{
    // Places are filled from left to right, so a translation must keep their order. Surplus values
    // are dropped; surplus places stay as "%s".
    std::string t = TranslateMsg(nID, text);
    size_t pos = 0;
    for (const std::string& wert : aWerte) {
        if ((pos = t.find("%s", pos)) == std::string::npos)
            break;
        t.replace(pos, 2, wert);
        // The search goes on behind the inserted value. With "%s: %s", a folder "x%s" and
        // "03/2024", the result is "x%s: 03/2024"; searching from the front again would put the
        // month into the folder name.
        pos += wert.size();
    }
    return t;
}

// A text about months: for one month its own wording ("des Monats"), for several the other
// ("der Monate"); the folder first where the text names one.
struct SMonatsText {
    UINT nEiner;
    const char* einer;
    UINT nViele;
    const char* viele;
    std::string operator()(const std::vector<std::string>& aMonate, const std::string& ordner = {}) const
    {
        // Exactly one month takes the singular wording; an empty list would take the plural, which
        // is why optional paragraphs are added after a check for months.
        const bool bEiner = aMonate.size() == 1;
        const UINT nID = bEiner ? nEiner : nViele;
        const char* text = bEiner ? einer : viele;
        // Without a folder the months fill the first place. A text with two places therefore needs
        // a folder that is not empty.
        return ordner.empty() ? Fuelle(nID, text, {MonateText(aMonate)}) : Fuelle(nID, text, {ordner, MonateText(aMonate)});
    }
};

const SMonatsText kNichtArchiviert = {
    IDS_NICHT_ARCHIVIERT_EINER,
    "Die Archivdatei des Monats %s eines unterbrochenen Archivierens fehlt (nicht fertig geworden oder gelöscht). "
    "Das Archivieren dieses Monats wurde daher aufgegeben: Seine Prüfungen in der Liste bleiben dort, der Monat ist "
    "nicht archiviert.",
    IDS_NICHT_ARCHIVIERT,
    "Die Archivdateien der Monate %s eines unterbrochenen Archivierens fehlen (nicht fertig geworden oder gelöscht). "
    "Das Archivieren dieser Monate wurde daher aufgegeben: Ihre Prüfungen in der Liste bleiben dort, die Monate sind "
    "nicht archiviert."};

// A folder out of sight: what letting its runs go means, for each kind of run it holds.
const SMonatsText kArchivAufgeben = {
    IDS_AUFGEBEN_ARCHIV_EINER,
    "Archivieren des Monats %s: Die Prüfungen in der Liste bleiben dort, der Monat wird nicht archiviert; was schon "
    "in der Archivdatei steht, bleibt dort.",
    IDS_AUFGEBEN_ARCHIV,
    "Archivieren der Monate %s: Die Prüfungen in der Liste bleiben dort, die Monate werden nicht archiviert; was "
    "schon in den Archivdateien steht, bleibt dort."};

// The counterpart for dearchiving: here giving up leaves the file in place, and tests already
// taken in are then held by both the list and the file.
const SMonatsText kDearchivAufgeben = {
    IDS_AUFGEBEN_DEARCHIV_EINER,
    "Dearchivieren des Monats %s: Die Archivdatei bleibt erhalten; ihre Prüfungen, die schon in der Liste stehen, "
    "stehen dann in der Liste und weiter in der Archivdatei.",
    IDS_AUFGEBEN_DEARCHIV,
    "Dearchivieren der Monate %s: Die Archivdateien bleiben erhalten; ihre Prüfungen, die schon in der Liste "
    "stehen, stehen dann in der Liste und weiter in den Archivdateien."};

// One question per folder out of sight: deleted and only not connected look the same, so the
// words fit both, and waiting is the default.
std::string AusserSichtFrage(const SArchivFrage& f)
{
    // One folder can hold interrupted runs of both kinds, so the question names the folder once
    // and then adds a paragraph for each kind that has months.
    std::string text = Fuelle(IDS_ARCHIVORDNER_WEG,
                              "Der Archivordner\n%s\nist nicht vorhanden oder enthält keine Archivdatei: Er wurde "
                              "gelöscht oder umbenannt, oder er liegt auf einem Datenträger, der zurzeit nicht "
                              "verbunden ist (Wechseldatenträger, Netzlaufwerk). Das unterbrochene Archivieren oder "
                              "Dearchivieren mit diesem Ordner wird abgeschlossen, sobald er wieder da ist; bis "
                              "dahin wird nichts entfernt.\n\nSoll es stattdessen aufgegeben werden?",
                              {f.ordner});
    if (!f.monate.empty())
        text += "\n" + kArchivAufgeben(f.monate);
    if (!f.monateDearchiv.empty())
        text += "\n" + kDearchivAufgeben(f.monateDearchiv);
    return text + "\n" +
           TranslateMsg(IDS_WEITER_WARTEN,
                        "Wählen Sie \"Nein\", um weiter zu warten; dann wird beim nächsten Start erneut gefragt.");
}

// The three answers explained here correspond to the branches at the end of
// SchliesseArchivAbbruchAb; changing the buttons there means changing both wordings and their
// translations. Both texts need the folder as first value.
const SMonatsText kNichtNachweisbar = {
    IDS_ARCHIVDATEI_NEU,
    "Der Archivordner\n%s\nenthält die Archivdatei des Monats %s eines unterbrochenen Archivierens. Sie enthält jede "
    "Prüfung des Laufs unverändert, ist aber nicht nachweislich die Datei, die er geschrieben hat (Ordner kopiert "
    "oder wiederhergestellt, Datei neu gespeichert).\n\nSoll das Archivieren abgeschlossen werden?\n\"Ja\": Die "
    "Prüfungen werden aus der Liste genommen; sie stehen in der Archivdatei.\n\"Nein\": Die Prüfungen bleiben in der "
    "Liste, das Archivieren wird vergessen; sie stehen dann auch in der Archivdatei.\n\"Abbrechen\": Es bleibt "
    "alles, wie es ist; beim nächsten Start wird erneut gefragt.",
    IDS_ARCHIVDATEIEN_NEU,
    "Der Archivordner\n%s\nenthält die Archivdateien der Monate %s eines unterbrochenen Archivierens. Sie enthalten "
    "jede Prüfung des Laufs unverändert, sind aber nicht nachweislich die Dateien, die er geschrieben hat (Ordner "
    "kopiert oder wiederhergestellt, Datei neu gespeichert).\n\nSoll das Archivieren abgeschlossen werden?\n\"Ja\": "
    "Die Prüfungen werden aus der Liste genommen; sie stehen in den Archivdateien.\n\"Nein\": Die Prüfungen bleiben "
    "in der Liste, das Archivieren wird vergessen; sie stehen dann auch in den Archivdateien.\n\"Abbrechen\": Es "
    "bleibt alles, wie es ist; beim nächsten Start wird erneut gefragt."};

// What the start completed, what it let go, and the tests it left in the store and in a file.
void MeldeAbgeschlossen(const SArchivAufraeumen& ergebnis)
{
    // Used for what the start settled by itself and again for what the user confirmed. Each list
    // has its own message or line, and a result with nothing in these lists shows nothing.
    if (!ergebnis.aVollendet.empty() || !ergebnis.aEntfernt.empty()) {
        std::string text = TranslateMsg(IDS_ARCHIV_AUFGERAEUMT,
                                        "zelvo wurde beim Archivieren oder Dearchivieren unterbrochen. Damit keine "
                                        "Prüfung doppelt vorhanden ist, wurde jetzt abgeschlossen:");
        if (!ergebnis.aVollendet.empty())
            text += "\n" + TranslateMsg(7560, "archiviert:") + " " + MonateText(ergebnis.aVollendet);
        if (!ergebnis.aEntfernt.empty())
            text += "\n" + TranslateMsg(7562, "dearchiviert (Archivdatei entfernt):") + " " +
                    MonateText(ergebnis.aEntfernt);
        ZMessageBox(text, MB_OK | MB_ICONINFORMATION);
    }
    if (!ergebnis.aNichtArchiviert.empty())
        ZMessageBox(kNichtArchiviert(ergebnis.aNichtArchiviert), MB_OK | MB_ICONINFORMATION);
    if (!ergebnis.aDoppelt.empty())
        ZMessageBox(TranslateMsg(IDS_PRUEFUNGEN_DOPPELT,
                                 "Diese Prüfungen stehen sowohl in der Liste als auch in einer Archivdatei, "
                                 "ohne dass beide nachweislich gleich sind. Sie bleiben in der Liste; die "
                                 "Archivdatei bleibt unverändert:") +
                        PruefungenText(ergebnis.aDoppelt),
                    MB_OK | MB_ICONEXCLAMATION);
}

// The lab let the runs into the folder go: told when the note cannot be written.
void Vergiss(const CVersuchsBestand& bestand, const std::string& ordner)
{
    // If the note cannot be written, the entry is still in it; the message therefore announces
    // that the question will return.
    if (!VergissArchivLaeufe(bestand, ordner))
        PfadMeldung(IDS_VERMERK_VERGESSEN_FEHLER,
                    "Die Datei\n%s\nkonnte nicht geschrieben werden; beim nächsten Start wird erneut gefragt.",
                    PfadVerbinden(Datenpfad(), ARCHIV_VERMERK), MB_OK | MB_ICONEXCLAMATION, nullptr);
}
} // namespace

void SchliesseArchivAbbruchAb(CHauptansicht* pAnsicht)
{
    // The cast gives null both for a missing view and for one of another type; the note is then
    // left untouched.
    auto* pView = dynamic_cast<CForm1View*>(pAnsicht);
    if (!pView)
        return;
    CViewBestand bestand(*pView);
    // Whatever can be settled without asking happens in this call. The code below reports from its
    // result, and changes anything further only after an answer.
    const SArchivAufraeumen ergebnis = ::RaeumeArchivAuf(bestand);
    MeldeNichtGeloescht(ergebnis.aNichtGeloescht, nullptr);
    // a folder out of sight: its runs wait for it, unless the lab lets them go (not by default)
    for (const SArchivFrage& weg : ergebnis.aOrdnerFehlt)
        if (ZMessageBox(AusserSichtFrage(weg), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES)
            Vergiss(bestand, weg.ordner);
    // The three troubles with the note differ in what follows: an unreadable one is tried again at
    // the next start, a folder in its place must be removed by the user, and a damaged one is
    // already deleted.
    if (!ergebnis.vermerkUnlesbar.empty())
        PfadMeldung(IDS_VERMERK_UNLESBAR,
                    "Die Datei\n%s\nkonnte nicht gelesen werden. Das unterbrochene Archivieren oder "
                    "Dearchivieren wird beim nächsten Start abgeschlossen; bis dahin wird nichts entfernt.",
                    ergebnis.vermerkUnlesbar, MB_OK | MB_ICONEXCLAMATION, nullptr);
    if (!ergebnis.vermerkKeineDatei.empty())
        MeldeKeineDatei(ergebnis.vermerkKeineDatei, nullptr);
    if (!ergebnis.vermerkBeschaedigt.empty())
        PfadMeldung(IDS_VERMERK_BESCHAEDIGT,
                    "Die Datei\n%s\nist unvollständig oder beschädigt und wurde gelöscht. Es wurde nichts aus "
                    "der Liste oder dem Archivordner entfernt; Prüfungen eines unterbrochenen Laufs können "
                    "in beiden stehen.",
                    ergebnis.vermerkBeschaedigt, MB_OK | MB_ICONEXCLAMATION, nullptr);
    MeldeAbgeschlossen(ergebnis);
    // month files that hold the run's tests but cannot be proven its own: the lab decides;
    // unanswered, the run stays for the next start
    for (const SArchivFrage& frage : ergebnis.aFragen) {
        // Cancel is the default button, so an answer given by a hasty Enter changes nothing.
        const int nAntwort =
            ZMessageBox(kNichtNachweisbar(frage.monate, frage.ordner), MB_YESNOCANCEL | MB_DEFBUTTON3 | MB_ICONQUESTION);
        // Yes takes the tests out of the list, No drops the run's entry and keeps them there. For
        // Cancel neither branch is taken, which leaves the entry in the note.
        if (nAntwort == IDYES)
            MeldeAbgeschlossen(::VollendeArchivLaeufe(bestand, frage.ordner));
        else if (nAntwort == IDNO)
            Vergiss(bestand, frage.ordner);
    }
}
