// The main window on a copy of the example data folder, as a lab user sees it after the
// start: the records listed, one of them selected. With ZELVO_BILDER set to a folder the
// window is saved there as a picture, to look at it.
#include "tests/shell/ShellTestHilfen.h"
#include "tests/shell/test_form1view_hilfe.h"

#include "platform/fenster/Befehle.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/ZelvoDoc.h"
#include "shell/ansicht/Form1View.h"
#include "shell/ansicht/HilfeDlg.h"
#include "shell/ansicht/MainFrame.h"
#include "shell/ansicht/StatusSortDlg.h"
#include "shell/ansicht/TestListe.h"
#include "shell/einstellungen/DatensatzEditorDlg.h"
#include "shell/statistik/KWwaehlenDlg.h"

#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <gtest/gtest.h>

TEST(HauptfensterBild, BeispieldatenMitAuswahl)
{
    CTempOrdner prog, config;
    const std::string daten = prog.Datei("data");
    ASSERT_TRUE(ErzeugeOrdner(daten));
    ASSERT_TRUE(ErzeugeOrdner(PfadVerbinden(daten, "matdef")));
    for (const char* name : {"data.db", "kunden.dat", "zelvo.ini", "matdef/material_def.dat"})
        ASSERT_TRUE(KopiereDatei(std::string(ZELVO_SOURCE_DIR) + "/data/" + name, PfadVerbinden(daten, name))) << name;
    ASSERT_TRUE(ErzeugeOrdner(prog.Datei("hlp")));
    ASSERT_TRUE(KopiereDatei(std::string(ZELVO_SOURCE_DIR) + "/hlp/tipps_und_tricks.rtf",
                             prog.Datei("hlp/tipps_und_tricks.rtf")));
    SetzeProgrammOrdner(prog.Pfad());
    CFesteUhr uhr(MacheZeit(2026, 4, 21, 8, 0, 0));
    SetzeUhr(&uhr);
    CUmgebungsWert xdg("XDG_CONFIG_HOME", config.Pfad().c_str());
    CTestUmgebung umgebung;
    CScriptUiScope ui;
    CTestModalLaeufer laeufer;
    {
        CErstesWerkApp app;
        ASSERT_TRUE(app.InitInstance());
        CMainFrame* frame = app.HauptFenster();
        ASSERT_NE(frame, nullptr);
        auto* view = dynamic_cast<CForm1View*>(frame->Hauptansicht());
        ASSERT_NE(view, nullptr);
        frame->resize(1280, 800);
        QCoreApplication::processEvents();
        CExListCtrl* liste = view->GetListe();
        ASSERT_GT(liste->GetItemCount(), 1);
        liste->clearSelection();
        liste->SetAuswahl(1, true);
        liste->SetFokusZeile(1);
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
        QCoreApplication::processEvents();
        const char* ordner = std::getenv("ZELVO_BILDER");
        if (ordner && *ordner)
            frame->grab().save(QString::fromLocal8Bit(ordner) + "/hauptfenster_beispieldaten.png");
        // smaller, a ballast record with its long list of test types selected
        frame->resize(1024, 640);
        liste->clearSelection();
        liste->SetAuswahl(2, true);
        liste->SetFokusZeile(2);
        EXPECT_TRUE(mvtest::WarteBis([&] { return view->m_nAuswahlTimer == 0; }));
        QCoreApplication::processEvents();
        if (ordner && *ordner)
            frame->grab().save(QString::fromLocal8Bit(ordner) + "/hauptfenster_gleisschotter.png");
        EXPECT_TRUE(laeufer.m_aLaeufe.empty());

        // the dialogs of the menus and buttons a user reaches from here, each cancelled
        int nBild = 0;
        auto bild = [&](QDialog& dlg) {
            if (ordner && *ordner) {
                dlg.show();
                QCoreApplication::processEvents();
                dlg.grab().save(QString::fromLocal8Bit(ordner) +
                                QStringLiteral("/hauptfenster_dialog_%1.png").arg(++nBild));
            }
            return int(IDCANCEL);
        };
        for (UINT id : {9002u, 9004u, 9011u, 9012u, 9013u, 1034u, 1035u, 9216u, 57664u}) {
            const size_t vorher = laeufer.m_aLaeufe.size();
            for (int i = 0; i < 4; ++i)
                laeufer.Antworte(bild);
            EXPECT_TRUE(BefehlsRegister().Ausfuehren(id)) << id;
            EXPECT_GT(laeufer.m_aLaeufe.size(), vorher) << id;
            laeufer.m_aAntworten.clear();
        }
        // the tips window is modeless
        EXPECT_TRUE(BefehlsRegister().Ausfuehren(9014));
        CHilfeDlg* pTipps = TippsFenster(*view);
        ASSERT_NE(pTipps, nullptr);
        bild(*pTipps);
        pTipps->hide();
        { // dialogs reached by keys and list clicks (children of the view: gone before it)
            CDEBUGDlg editor(view);
            editor.m_strText = "100-12-2024-018|1\r\n[VA_GRUNDDATEN:1]\r\n";
            CStatusSortierungDlg status(view);
            CKWwaehlenDlg woche(view);
            woche.m_datVorgabe = QDate(2024, 3, 18);
            for (CDialog* pDlg : std::initializer_list<CDialog*>{&editor, &status, &woche}) {
                laeufer.Antworte(bild);
                EXPECT_EQ(pDlg->DoModal(), IDCANCEL);
            }
        }
        app.ExitInstance(0);
    }
    SetzeUhr(nullptr);
    SetzeProgrammOrdner("");
}
