// The settings and help windows beside the plain work they are built on:
// - CEinstellungenAllgDlg built and initialised (75 controls, 32 filled combo boxes, the
//   profile read), beside a QDialog with the same widgets made and filled by hand;
// - CHilfeDlg::LadeText of a 1 MB tips file, beside reading the file and putting its text
//   into a QTextDocument as plain text;
// - the record editor's round trip (text built, dialog run with "Speichern", fields stored)
//   on a record with 200 KB of fields, beside joining and splitting the same fields.
#include "BenchHilfe.h"
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "records/Dienste.h"
#include "records/StrHelfer.h"
#include "shell/ansicht/HilfeDlg.h"
#include "shell/einstellungen/DatensatzEditorDlg.h"
#include "shell/einstellungen/EinstellungenAllgDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>

#include <cstdio>

namespace
{
// The test data outlives the single rounds: record 0 of the view holds the large fields for the
// editor's round trip, aFelder keeps the same texts for its baseline, and the temporary folder
// holds the tips file for LadeText and its baseline.
struct SUmgebung {
    CBenchAnsicht ansicht{{new CVersuch, new CVersuch}, 1000, 600};
    QTemporaryDir programm;
    std::vector<std::string> aFelder; // 200 KB in all

    SUmgebung()
    {
        SetzeProgrammOrdner(programm.path().toStdString());
        ErzeugeOrdner(programm.path().toStdString() + "/hlp");
        std::string rtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\r\n";
        // The size is tested before each line is added, so the text ends at most a line and the
        // closing brace past 1,048,576 bytes. RTF takes the first blank after \b0 as the end of
        // the control word and only the second as text. \'fc and \'df are ü and ß in code page
        // 1252, which the header names.
        for (int i = 0; rtf.size() < 1024 * 1024; ++i)
            rtf += "\\pard\\sa100 Tipp " + std::to_string(i) +
                   ": Eine Zeile mit \\b fettem\\b0  Text und \\'fcblichen "
                   "Umlauten, damit die Datei ein Megabyte gro\\'df wird.\\par\r\n";
        rtf += "}\r\n";
        SchreibeDatei(programm.path().toStdString() + "/hlp/tipps_und_tricks.rtf", rtf);
        // The division rounds down, so the sum stays at or just below 204,800 characters. Each
        // field repeats one letter (field 0 'a', field 1 'b') and so holds no line break that the
        // split could take for the end of a field.
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            aFelder.push_back(std::string(200 * 1024 / CVersuch::ANZ_FELDER, char('a' + i % 26)));
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            ansicht.pView->GetVersuch(0)->SetFeldDirekt(i, aFelder[size_t(i)]);
        InstalliereDatensatzEditor();
    }
    // The body runs before the members are destroyed, so the program folder is set anew while the
    // temporary directory still exists; QTemporaryDir deletes it afterwards.
    ~SUmgebung() { SetzeProgrammOrdner(""); }
};
// Filled by main's setup callback and released by its last one. The plain-text baseline and both
// 200 KB benchmarks dereference it without a test, so they can run only between the two.
std::unique_ptr<SUmgebung> g_pUmgebung;

void BM_EinstellungenAllgDlg(benchmark::State& state)
{
    // The dialog is built and destroyed in every round, so both are timed, as for the QDialog in
    // the baseline.
    for (auto _ : state) {
        CEinstellungenAllgDlg dlg;
        // Both paths are set before Laden, so that the profile is read with the application's
        // paths and not with those of a fresh settings object.
        dlg.m_einstellungen.m_strDatenpfad = Einstellungen().m_strDatenpfad;
        dlg.m_einstellungen.m_strIniPfad = Einstellungen().m_strIniPfad;
        dlg.m_einstellungen.Laden();
        dlg.Create();
        benchmark::DoNotOptimize(dlg.GetDlgItems().size());
    }
}
BENCHMARK(BM_EinstellungenAllgDlg)->Unit(benchmark::kMillisecond);

// The same widgets, made and filled without templates, data exchange or profile.
void BM_QDialogGleicheWidgets(benchmark::State& state)
{
    // Built once and outside the timing, only to tell the kinds of its controls; the baseline thus
    // follows the dialog when controls are added or removed.
    CEinstellungenAllgDlg vorlage;
    vorlage.Create();
    std::vector<DlgKind> arten;
    for (const auto& item : vorlage.GetDlgItems())
        arten.push_back(item.kind);
    for (auto _ : state) {
        QDialog dlg;
        // Each widget has dlg as its parent, which deletes it at the end of the round, so nothing
        // is freed by hand here.
        for (DlgKind art : arten) {
            QWidget* w = nullptr;
            switch (art) {
            case DlgKind::Edit:
                w = new QLineEdit("/srv/zelvo/daten", &dlg);
                break;
            case DlgKind::Button:
            case DlgKind::DefPushButton:
                w = new QPushButton("ändern", &dlg);
                break;
            case DlgKind::CheckBox:
                w = new QCheckBox("Erinnerung", &dlg);
                break;
            case DlgKind::GroupBox:
                w = new QGroupBox("Kurven", &dlg);
                break;
            case DlgKind::DropList: {
                auto* c = new QComboBox(&dlg);
                for (const char* t : {"dünn", "2-fach", "3-fach", "4-fach", "5-fach"})
                    c->addItem(fromAnsi(t));
                c->setCurrentIndex(0);
                w = c;
                break;
            }
            // A kind without a case of its own becomes a label, so there are still as many widgets
            // as dialog items.
            default:
                w = new QLabel("Diagrammgitter:", &dlg);
                break;
            }
            w->setGeometry(0, 0, 80, 20);
        }
        benchmark::DoNotOptimize(dlg.children().size());
    }
}
BENCHMARK(BM_QDialogGleicheWidgets)->Unit(benchmark::kMillisecond);

void BM_LadeText1MB(benchmark::State& state)
{
    // One dialog serves all rounds and is created before the loop, so its construction stays out
    // of the time and LadeText alone is measured.
    CHilfeDlg dlg;
    dlg.Create();
    for (auto _ : state) {
        dlg.LadeText();
        benchmark::DoNotOptimize(dlg.Text().document()->blockCount());
    }
}
BENCHMARK(BM_LadeText1MB)->Unit(benchmark::kMillisecond);

void BM_DateiAlsKlartext1MB(benchmark::State& state)
{
    const std::string pfad = g_pUmgebung->programm.path().toStdString() + "/hlp/tipps_und_tricks.rtf";
    QTextDocument doc;
    for (auto _ : state) {
        std::string inhalt;
        LeseDatei(pfad, inhalt);
        // setPlainText replaces the text of the round before and keeps the RTF markup as ordinary
        // characters: reading, conversion and splitting into blocks are timed, but no RTF parsing.
        doc.setPlainText(fromAnsi(inhalt));
        benchmark::DoNotOptimize(doc.blockCount());
    }
}
BENCHMARK(BM_DateiAlsKlartext1MB)->Unit(benchmark::kMillisecond);

void BM_EditorRundlauf200KB(benchmark::State& state)
{
    CForm1View& view = *g_pUmgebung->ansicht.pView;
    CVersuch* pVersuch = view.GetVersuch(0);
    for (auto _ : state) {
        CTestModalLaeufer laeufer;
        // The answer has to be in place before the hook runs the dialog, since nobody is there to
        // press a button.
        laeufer.Antworte(CTestModalLaeufer::Druecke(IDOK));
        // as the view does on Scroll Lock
        std::string text;
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            text += pVersuch->GetFeld(i) + "\r\n";
        if (CForm1View::Hooks().fnDatensatzEditor(view, text) == IDOK) {
            // With the '\r' gone, '\n' alone separates the fields: "aa\r\nbb\r\n" becomes
            // "aa\nbb\n", giving "aa" and "bb". Otherwise each field would keep a '\r' and grow
            // with every round.
            StrReplace(text, "\r", "");
            for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
                pVersuch->SetFeldDirekt(i, StrGetFeld(text, '\n', i));
        }
        benchmark::DoNotOptimize(pVersuch->GetFeld(32).size());
    }
}
BENCHMARK(BM_EditorRundlauf200KB)->Unit(benchmark::kMillisecond);

void BM_FelderVerbindenUndTrennen200KB(benchmark::State& state)
{
    // A record of its own, filled from aFelder, keeps the baseline independent of what the
    // editor's round trip stored in the view's record.
    CVersuch versuch;
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        versuch.SetFeldDirekt(i, g_pUmgebung->aFelder[size_t(i)]);
    for (auto _ : state) {
        std::string text;
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            text += versuch.GetFeld(i) + "\r\n";
        StrReplace(text, "\r", "");
        for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
            versuch.SetFeldDirekt(i, StrGetFeld(text, '\n', i));
        benchmark::DoNotOptimize(versuch.GetFeld(32).size());
    }
}
BENCHMARK(BM_FelderVerbindenUndTrennen200KB)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return BenchMain(
        argc, argv, [] { g_pUmgebung = std::make_unique<SUmgebung>(); },
        [](const CZeitReporter& reporter) {
            // The times are looked up by name, so a benchmark renamed above must be renamed here
            // as well.
            std::printf("\nCEinstellungenAllgDlg / QDialog mit denselben Widgets: %5.2f  (Ziel <= 3)\n",
                        reporter.Verhaeltnis("BM_EinstellungenAllgDlg", "BM_QDialogGleicheWidgets"));
            std::printf("LadeText 1 MB / Datei als Klartext ins QTextDocument: %5.2f  (Ziel <= 5)\n",
                        reporter.Verhaeltnis("BM_LadeText1MB", "BM_DateiAlsKlartext1MB"));
            std::printf("Editor-Rundlauf 200 KB / Felder verbinden und trennen: %5.2f  (Ziel <= 3)\n",
                        reporter.Verhaeltnis("BM_EditorRundlauf200KB", "BM_FelderVerbindenUndTrennen200KB"));
        },
        [] { g_pUmgebung.reset(); });
}
