// Export of the selected tests into a transfer file, import of such a file.
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Sprache.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "shell/ansicht/Form1View.h"
#include "shell/archiv/ArchivBefehle.h"
#include "shell/archiv/ImportStatistikDlg.h"

namespace
{
constexpr UINT IDS_EXPORT_NICHT_GESCHRIEBEN = 7531;
constexpr UINT IDS_TRANSFERDATEI_NICHT_LESBAR = 7532;

std::string Filter()
{
    // Label and pattern are separated by a bar and two bars end the list, as in MFC file filters.
    // Export and import share it, so both offer the same files.
    return TranslateMsg(5177, "Ex-/Importdateien") + " (*.xml)|*.xml||";
}
} // namespace

void CForm1View::OnExportieren()
{
    if (SiebprogrammAktiv())
        return;
    const std::vector<int> aAuswahl = GetAusgewaehlteZeilen();
    if (aAuswahl.empty()) {
        ZMessageBox(TranslateMsg(5176, "Es muss mindestens ein Eintrag ausgewählt sein!"), MB_OK | MB_ICONEXCLAMATION,
                    this, "Export");
        return;
    }
    std::string pfad;
    if (!Ui().WaehleDatei(this, false, TranslateMsg(5178, "Bitte Dateinamen für Ex-/Importdatei angeben"),
                          TransferOrdner(), Filter(), pfad, "xml", true))
        return;
    std::vector<const CVersuch*> aVersuche;
    // A row for which GetVersuch gives null is left out. The count reported at the end comes from
    // aVersuche, not from the selection: three rows with one null report 2.
    for (int z : aAuswahl)
        if (const CVersuch* p = GetVersuch(z))
            aVersuche.push_back(p);
    // through a temporary file: a failed write never destroys the file being replaced
    if (!SchreibeXmlDatei(pfad, false, WURZEL_TRANSFER, aVersuche, Uhr().Jetzt(), pfad)) {
        PfadMeldung(IDS_EXPORT_NICHT_GESCHRIEBEN,
                    "Die Exportdatei\n%s\nkonnte nicht geschrieben werden.\nEs wurden keine Prüfungen exportiert.", pfad,
                    MB_OK | MB_ICONERROR, this, "Export");
        return;
    }
    // Reached only after a successful write, so a failed export does not change the remembered
    // folder.
    MerkeTransferOrdner(pfad);
    Ui().MessageBox(nullptr,
                    TranslateMsg(5179, "Export wurde durchgeführt.\nAnzahl der exportierten Datensätze:") + " " +
                        std::to_string(aVersuche.size()),
                    "Export", MB_OK);
}

void CForm1View::OnImportieren()
{
    if (SiebprogrammAktiv())
        return;
    std::string pfad;
    if (!Ui().WaehleDatei(this, true, TranslateMsg(5190, "Bitte Ex-/Importdatei auswählen"), TransferOrdner(),
                          Filter(), pfad))
        return;
    EXmlLesen e;
    SAufnahme aufnahme;
    {
        // The inner block ends the life of bitte before a message or the result dialog opens.
        CMomentBitteZeit bitte;
        // Done before the read, unlike in the export, so it also happens for a file that then
        // fails to read.
        MerkeTransferOrdner(pfad);
        std::vector<SPruefungText> aPruefungen;
        e = LeseXmlDatei(pfad, WURZEL_TRANSFER, aPruefungen);
        // Tests are taken in only after a read that ended with Ok. After any other result
        // aPruefungen is dropped unused, and the checks below return before aufnahme is looked at.
        if (e == EXmlLesen::Ok) {
            CViewBestand bestand(*this);
            aufnahme = NimmPruefungenAuf(aPruefungen, bestand);
        }
    }
    // Handled apart from the other failures because this message names the path, while
    // XmlFehlerText words the rest from the result and the expected root.
    if (e == EXmlLesen::NichtLesbar) {
        PfadMeldung(IDS_TRANSFERDATEI_NICHT_LESBAR,
                    "Die Datei\n%s\nkonnte nicht gelesen werden.\nEs wurden keine Prüfungen importiert.", pfad,
                    MB_OK | MB_ICONERROR, this);
        return;
    }
    if (e != EXmlLesen::Ok) {
        ZMessageBox(XmlFehlerText(e, WURZEL_TRANSFER), MB_OK | MB_ICONEXCLAMATION, this);
        return;
    }
    // the store follows with the next save
    CImportStatistikDlg dlg(this);
    dlg.m_bButtonsBehalten = 1;
    dlg.m_nImportiert = aufnahme.nAufgenommen;
    dlg.m_nNichtImportiert = aufnahme.nUebersprungen;
    dlg.m_nIconID = ID_IMPORTIEREN;
    dlg.DoModal();
}

bool CForm1View::LeseVersuchAusText(const std::string& text)
{
    // The leading :: selects the free function; the bare name would find this member, which
    // returns bool. release() gives up the smart pointer's ownership, so FuegeVersuchEin gets a
    // raw pointer that nothing here deletes.
    FuegeVersuchEin(0, ::LeseVersuchAusText(text).release());
    return true;
}
