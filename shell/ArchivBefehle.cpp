/*
 * Connects the archiving and dearchiving commands of the view to the functions of shell/Archiv.h.
 * CViewBestand presents the rows of the view as the store on which those functions work, so tests
 * are read, inserted and removed through the view. Both commands let a dialog choose months, run
 * the per-month operation, gather the result strings and show them in a log dialog. Dearchiving
 * also notes each file it has read in m_aDearchivierteDateien, because files may be deleted only
 * after the save that follows the last month.
 */
#include "shell/ArchivBefehle.h"

#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/UiServices.h"
#include "records/Sprache.h"
#include "records/StrHelfer.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/Archiv.h"
#include "shell/ArchivDlg.h"
#include "shell/Form1View.h"
#include "shell/TestListe.h"

#include <algorithm>

namespace
{
constexpr UINT IDS_ARCHIVDATEI_NICHT_LESBAR = 7533;

std::string Profil(const char* sektion, const char* schluessel, const std::string& vorgabe)
{
    // The default stands in without an application object and also for an entry that exists but is
    // empty; either way the result is resolved as a path.
    std::string wert = ZelvoApp() ? ZelvoApp()->GetProfileString(sektion, schluessel, vorgabe) : vorgabe;
    return LoesePfadAuf(wert.empty() ? vorgabe : wert);
}

std::string Datenpfad()
{
    return ZelvoApp() ? Einstellungen().m_strDatenpfad : std::string();
}

bool SiebprogrammAktiv()
{
    return ZelvoApp() && ZelvoApp()->CheckSiebprogrammAktiv();
}

void MomentBitte(bool bZeigen)
{
    if (ZelvoApp())
        ZelvoApp()->ShowMomentBitte(bZeigen);
}
} // namespace

std::string ArchivOrdner()
{
    return Profil("Archivierung", "Ordner", PfadVerbinden(Datenpfad(), "archiv"));
}

std::string TransferOrdner()
{
    const std::string standard = PfadVerbinden(Datenpfad(), "transfer");
    // The standard folder is created on each call, even when the profile entry names another one.
    ErzeugeOrdner(standard);
    return Profil("Statistik", "Pfad", standard + "/");
}

void MerkeTransferOrdner(const std::string& pfad)
{
    // Only the folder part of the path is kept, under the entry that TransferOrdner reads. An
    // empty folder leaves the old entry untouched.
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
    // Asks the id map of the application, not the rows of the view; without an application object
    // no id counts as known.
    return ZelvoApp() && ZelvoApp()->m_mapVersuchIDs.count(id) > 0;
}

void CViewBestand::FuegeObenEin(std::vector<std::unique_ptr<CVersuch>> aVersuche)
{
    std::vector<CVersuch*> a;
    // The space is reserved before the first release, so push_back cannot throw while a test has
    // no owner.
    a.reserve(aVersuche.size());
    // Ownership passes to the raw pointers in reverse order: tests A, B, C reach the view as C, B,
    // A.
    for (auto it = aVersuche.rbegin(); it != aVersuche.rend(); ++it)
        a.push_back(it->release());
    m_view.FuegeVersucheObenEin(std::move(a));
}

void CViewBestand::Entferne(const std::vector<int>& aZeilen)
{
    m_view.LoescheZeilen(aZeilen);
}

// ---------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------

void CForm1View::OnArchivieren()
{
    if (SiebprogrammAktiv())
        return;
    CArchivierenDlg dlg(this);
    dlg.m_strOrdner = ArchivOrdner();
    dlg.m_aZeitraeume = ErzeugeZeitraeume(CViewBestand(*this));
    if (dlg.m_aZeitraeume.empty())
        return;
    dlg.m_nIconID = ID_ARCHIVIEREN;
    if (dlg.DoModal() != IDOK)
        return;
    std::vector<std::string> aErgebnis;
    // m_aZeitraeume carried "key|count" entries into the dialog; after IDOK it is used as the list
    // of chosen months.
    ArchiviereMonate(dlg.m_aZeitraeume, aErgebnis);
    // the store follows with the next save
    CArchivierungsProtokollDlg protokoll(this);
    // The call also sets m_bHinweis by reference, so it must come before DoModal.
    protokoll.m_strProtokoll = ArchivProtokoll(aErgebnis, protokoll.m_bHinweis);
    protokoll.DoModal();
}

void CForm1View::ArchiviereMonat(const std::string& monat, std::vector<std::string>& aErgebnis)
{
    ArchiviereMonate({monat}, aErgebnis);
}

void CForm1View::ArchiviereMonate(const std::vector<std::string>& aMonate, std::vector<std::string>& aErgebnis)
{
    CViewBestand bestand(*this);
    // The leading :: is required, as the member of the same name hides the free function. Results
    // are appended; what aErgebnis already holds stays.
    for (std::string& e : ::ArchiviereMonate(bestand, ArchivOrdner(), aMonate, Uhr().Jetzt()))
        aErgebnis.push_back(std::move(e));
}

void CForm1View::OnDearchivieren()
{
    if (SiebprogrammAktiv())
        return;
    CDearchivierenDlg dlg(this);
    dlg.m_strOrdner = ArchivOrdner();
    dlg.m_aZeitraeume = FindeArchivMonate(dlg.m_strOrdner);
    if (dlg.m_aZeitraeume.empty()) {
        ZMessageBox(TranslateMsg(5199, "Keine Archivdateien im Ordner gefunden:") + " '" + dlg.m_strOrdner + "' !",
                    MB_OK | MB_ICONEXCLAMATION, this, TranslateMsg(5200, "Archivierung"));
        return;
    }
    dlg.m_nIconID = ID_DEARCHIVIEREN;
    if (dlg.DoModal() != IDOK || dlg.m_aZeitraeume.empty())
        return;
    std::vector<std::string> aErgebnis;
    // The list is a member filled by DearchiviereMonat, so it must start empty for this run.
    m_aDearchivierteDateien.clear();
    for (const std::string& monat : dlg.m_aZeitraeume)
        DearchiviereMonat(monat, aErgebnis);
    // An archive file goes only once the store holds its tests on disk; after a failed save
    // (reported by Speichern) the files stay, so no test exists only in memory.
    if (Speichern())
        for (const std::string& pfad : m_aDearchivierteDateien)
            LoescheDatei(pfad);
    // Cleared after a failed save as well: the paths of the files that stay are not carried
    // further.
    m_aDearchivierteDateien.clear();
    CDearchivierungsProtokollDlg protokoll(this);
    protokoll.m_strProtokoll = DearchivProtokoll(aErgebnis);
    protokoll.m_nIconID = ID_ARCHIVIEREN;
    protokoll.DoModal();
}

void CForm1View::DearchiviereMonat(const std::string& monat, std::vector<std::string>& aErgebnis)
{
    const std::string ordner = ArchivOrdner();
    MomentBitte(true);
    CViewBestand bestand(*this);
    std::string ergebnis;
    const EXmlLesen e = ::DearchiviereMonat(bestand, ordner, monat, ergebnis);
    // The wait window goes before any of the message boxes below can open.
    MomentBitte(false);
    const std::string pfad = ArchivDateiPfad(ordner, monat);
    if (e == EXmlLesen::Ok) {
        aErgebnis.push_back(ergebnis);
        // Only a month read with Ok gets a log line and a place in the deletion list. After any
        // other result the user sees a message box and the file stays.
        m_aDearchivierteDateien.push_back(pfad);
    } else if (e == EXmlLesen::NichtLesbar) {
        std::string text = TranslateMsg(IDS_ARCHIVDATEI_NICHT_LESBAR,
                                        "Die Archivdatei\n%s\nkonnte nicht gelesen werden.\n"
                                        "Sie bleibt im Archivordner erhalten.");
        StrReplace(text, "%s", pfad, false);
        ZMessageBox(text, MB_OK | MB_ICONERROR, this);
    } else {
        ZMessageBox(XmlFehlerText(e, WURZEL_ARCHIV), MB_OK | MB_ICONEXCLAMATION, this);
    }
}
