// The customer dialogs offscreen: built from their tables, filled from kunden.dat, and
// driven through their buttons with the entry dialog answered by a timer.
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/KundenDlg.h"
#include "records/ZelvoApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{

class KundenDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        m_app.m_einstellungen.m_strDatenpfad = m_tmp.path().toStdString();
        m_app.m_strBetreiberNr = "0101";
        m_app.m_strWerkNr = "0002";
        SetzeUhr(&m_uhr);
        // Id 2 comes first in the file, so a list that starts with "Bau Müller" shows that it was
        // sorted, not merely copied.
        ASSERT_TRUE(SchreibeDatei(Datei(), "VERSION=001\r\nDATA_START\r\n~2$~Tiefbau Schäfer$\r\n~1$~Bau Müller$\r\n"
                                           "DATA_STOP\r\n"));
    }
    void TearDown() override { SetzeUhr(nullptr); }
    std::string Datei() const { return m_app.m_einstellungen.m_strDatenpfad + "/kunden.dat"; }
    // Reads the names from the tree widget, not from the dialog's data, so the checks cover what
    // the user sees.
    static std::vector<std::string> Namen(const CKundenVerwaltungDlg& dlg)
    {
        std::vector<std::string> r;
        for (int i = 0; i < dlg.Liste()->topLevelItemCount(); ++i)
            r.push_back(toAnsi(dlg.Liste()->topLevelItem(i)->text(0)));
        return r;
    }
    // Answers the next entry dialog: its title, its preset name, and then the new name typed in
    // (empty: Cancel).
    void BeantworteEingabe(const std::string& name)
    {
        // The zero timer fires once an event loop runs, which is the modal loop of the entry
        // dialog opened by the next command. So BeantworteEingabe must be called before each
        // command that opens one, and it answers a single dialog. The name is captured by value
        // because this call has returned by then.
        QTimer::singleShot(0, [this, name] {
            auto* pDlg = dynamic_cast<CKundeNeuAendernDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(pDlg, nullptr);
            // Title and preset are saved first, since the lines below overwrite the field and
            // close the dialog.
            m_strTitel = pDlg->GetWindowText();
            m_strVorgabe = pDlg->GetDlgItemText(8001);
            if (name.empty()) {
                pDlg->SendeBefehl(IDCANCEL, BN_CLICKED);
            } else {
                pDlg->SetDlgItemText(8001, name);
                pDlg->SendeBefehl(IDOK, BN_CLICKED);
            }
        });
    }

    QTemporaryDir m_tmp;
    CZelvoApp m_app;
    CFesteUhr m_uhr{MacheZeit(2024, 3, 15, 10, 30, 45)};
    CScriptUiScope m_ui;
    std::string m_strTitel, m_strVorgabe;
};

} // namespace

TEST_F(KundenDlg, AufbauUndListe)
{
    CKundenVerwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetWindowText(), "Kundenverwaltung");
    EXPECT_EQ(dlg.GetIDD(), 592u);
    EXPECT_EQ(dlg.GetDlgItemText(1174), "&Neuer Kunde");
    EXPECT_EQ(dlg.GetDlgItemText(1175), "Kundenname &ändern");
    EXPECT_EQ(dlg.GetDlgItemText(1068), "&Löschen");
    EXPECT_EQ(dlg.GetDlgItemText(1179), "&Speichern");
    EXPECT_EQ(dlg.GetDlgItemText(IDOK), "OK");
    QTreeWidget* pListe = dlg.Liste();
    ASSERT_NE(pListe, nullptr);
    EXPECT_EQ(toAnsi(pListe->headerItem()->text(0)), "Kundenbezeichung");
    EXPECT_EQ(toAnsi(pListe->headerItem()->text(1)), "ID");
    EXPECT_EQ(pListe->columnWidth(0), 300);
    EXPECT_TRUE(pListe->isColumnHidden(1));
    EXPECT_EQ(pListe->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Bau Müller", "Tiefbau Schäfer"}));
    EXPECT_EQ(toAnsi(pListe->topLevelItem(0)->text(1)), "1");
    EXPECT_EQ(dlg.GetFokusZeile(), -1);
    EXPECT_TRUE(dlg.IsDlgItemEnabled(IDOK));

    // without edit permission OK is off
    m_app.m_bBearbeitbar = 0;
    // A second dialog is built because the permission is changed before Create here; nothing is
    // checked about a change while a dialog is open.
    CKundenVerwaltungDlg gesperrt;
    ASSERT_TRUE(gesperrt.Create());
    EXPECT_FALSE(gesperrt.IsDlgItemEnabled(IDOK));
}

TEST_F(KundenDlg, DeutscheReihenfolge)
{
    // the file in byte order; the list in German order (Ä with A, ß as ss), and a new customer
    // takes its place in it
    ASSERT_TRUE(SchreibeDatei(Datei(), "VERSION=001\r\nDATA_START\r\n~1$~Müller$\r\n~2$~Straßenbau Ost$\r\n"
                                       "~3$~Strassmann$\r\n~4$~Wasser- und Schifffahrtsamt$\r\n~5$~Ärger GmbH$\r\n"
                                       "DATA_STOP\r\n"));
    CKundenVerwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // With ß as ss, "Strasse" comes before "Strassm" because e precedes m. By bytes ß would put
    // "Straßenbau Ost" after "Strassmann", and Ä would end up last.
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Ärger GmbH", "Müller", "Straßenbau Ost", "Strassmann",
                                                    "Wasser- und Schifffahrtsamt"}));
    BeantworteEingabe("Öko-Bau");
    dlg.SendeBefehl(1174, BN_CLICKED);
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Ärger GmbH", "Müller", "Öko-Bau", "Straßenbau Ost",
                                                    "Strassmann", "Wasser- und Schifffahrtsamt"}));
    // The focus moves to the new row: Ö sorts with O, between M and S, which is index 2.
    EXPECT_EQ(dlg.GetFokusZeile(), 2);
}

TEST_F(KundenDlg, NeuUmbenennenLoeschenSpeichern)
{
    CKundenVerwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());

    // no focused row: rename and delete do nothing
    dlg.SendeBefehl(1175, BN_CLICKED);
    // Had the rename opened its dialog, no timer would be armed to answer it; a delete that went
    // ahead would have recorded a box.
    dlg.SendeBefehl(1068, BN_CLICKED);
    EXPECT_TRUE(m_ui->m_aBoxen.empty());

    BeantworteEingabe("  Gemeinde Ötisheim ");
    dlg.SendeBefehl(1174, BN_CLICKED);
    EXPECT_EQ(m_strTitel, "neuer Kunde");
    EXPECT_EQ(m_strVorgabe, "");
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Bau Müller", "Gemeinde Ötisheim", "Tiefbau Schäfer"}));
    EXPECT_EQ(dlg.GetFokusZeile(), 1);
    EXPECT_EQ(toAnsi(dlg.Liste()->topLevelItem(1)->text(1)), "240315103045-0101-0002");

    // a double click renames the row under the mouse
    dlg.Liste()->setCurrentItem(dlg.Liste()->topLevelItem(0));
    BeantworteEingabe("Stadt Ötisheim");
    // Row 0 was made current first, so renaming row 1 shows that the clicked item decides, not the
    // focus. The signal is emitted directly, and the entry dialog runs and closes before emit
    // returns.
    emit dlg.Liste()->itemDoubleClicked(dlg.Liste()->topLevelItem(1), 0);
    EXPECT_EQ(m_strTitel, "Kundenbezeichung ändern");
    EXPECT_EQ(m_strVorgabe, "Gemeinde Ötisheim");
    EXPECT_EQ(Namen(dlg)[1], "Stadt Ötisheim");

    BeantworteEingabe(""); // cancelled
    dlg.SendeBefehl(1175, BN_CLICKED);
    EXPECT_EQ(Namen(dlg)[1], "Stadt Ötisheim");

    dlg.Liste()->setCurrentItem(dlg.Liste()->topLevelItem(2));
    m_ui->m_aAntworten = {IDYES};
    dlg.SendeBefehl(1068, BN_CLICKED);
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Kunde 'Tiefbau Schäfer' wirklich löschen?");
    EXPECT_TRUE(m_ui->m_aBoxen[0].bHatOwner);
    EXPECT_EQ(Namen(dlg), (std::vector<std::string>{"Bau Müller", "Stadt Ötisheim"}));
    // The deleted row 2 was the last, so the focus falls back to row 1, the new last one.
    EXPECT_EQ(dlg.GetFokusZeile(), 1);

    dlg.SendeBefehl(1179, BN_CLICKED);
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Datei(), inhalt));
    // The file is written in list order, so id 1 comes before the new id, and id 2 is gone.
    EXPECT_EQ(inhalt, "VERSION=001\r\nDATA_START\r\n~1$~Bau Müller$\r\n~240315103045-0101-0002$~Stadt Ötisheim$\r\n"
                      "DATA_STOP\r\n");
    EXPECT_FALSE(dlg.m_bGeaendert);
}

TEST_F(KundenDlg, OkFragtNachUngespeichertenAenderungen)
{
    CKundenVerwaltungDlg dlg;
    ASSERT_TRUE(dlg.Create());
    // Shown without exec so that control returns to the test. Without show, isVisible would be
    // false from the start and the later checks for an open or closed dialog would mean nothing.
    dlg.show();
    BeantworteEingabe("Neu");
    dlg.SendeBefehl(1174, BN_CLICKED);

    m_ui->m_aAntworten = {IDCANCEL};
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(m_ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(m_ui->m_aBoxen[0].text, "Änderungen speichern?");

    // a failed save keeps the dialog open with the changes
    m_app.m_einstellungen.m_strDatenpfad += "/gibtsnicht";
    m_ui->m_aAntworten = {IDYES};
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_TRUE(dlg.isVisible());
    // The question answered with Cancel, the question answered with Yes, and the error message.
    ASSERT_EQ(m_ui->m_aBoxen.size(), 3u);
    EXPECT_EQ(m_ui->m_aBoxen[2].text, "Die Kundendatei konnte nicht gespeichert werden!");

    m_ui->m_aAntworten = {IDNO};
    // No discards the changes without trying to save, so the missing folder no longer matters and
    // the dialog closes, with IDOK as its result.
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
}

TEST_F(KundenDlg, EingabeDialog)
{
    CKundeNeuAendernDlg dlg;
    // Title and name must be set before Create, which fills the window title and field 8001 from
    // them.
    dlg.m_strTitel = "Kundenbezeichung ändern";
    dlg.m_strName = "Alt";
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetIDD(), 533u);
    EXPECT_EQ(dlg.GetWindowText(), "Kundenbezeichung ändern");
    EXPECT_EQ(dlg.GetDlgItemText(3000), "Kundenbezeichnung (Name, ggf. Ort):");
    EXPECT_EQ(dlg.GetDlgItemText(8001), "Alt");
    EXPECT_EQ(dlg.GetDlgItemText(IDCANCEL), "Abbrechen");
    dlg.SetDlgItemText(8001, " Neu ");
    dlg.SendeBefehl(IDOK, BN_CLICKED);
    // The blanks survive, so trimming is left to the caller: NeuerKunde does it, a rename keeps
    // them.
    EXPECT_EQ(dlg.m_strName, " Neu ");
}
