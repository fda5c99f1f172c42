// The two basic-data dialogs offscreen on a temporary data folder: built controls, caption,
// enabling, the takeover button and file, the in-track message, and OK writing field 1.
// With ZELVO_BILDER set to a folder both dialogs are saved there as pictures.
#include "platform/Ansi.h"
#include "platform/Datei.h"
#include "platform/fenster/ModalLaeufer.h"
#include "platform/Uhr.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/Versuch.h"
#include "records/ZelvoApp.h"
#include "testentry/grunddaten/GrunddatenDlg.h"

#include <QApplication>
#include <QComboBox>
#include "platform/fenster/DatumEdit.h"
#include <QLabel>
#include <QTimeEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

class GrunddatenDlgTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last: the folder is deleted only after app, ui and laeufer
    // are gone.
    QTemporaryDir ordner;
    CFesteUhr uhr{MacheZeit(2026, 4, 21, 8, 15, 0)};
    CZelvoApp app;
    CScriptUiScope ui;
    CTestModalLaeufer laeufer;

    void SetUp() override
    {
        // The clock is set as a global pointer to a member of this fixture. TearDown resets it
        // before the members are destroyed, so the pointer does not outlive the object.
        SetzeUhr(&uhr);
        app.m_einstellungen.m_strDatenpfad = ordner.path().toStdString();
        // Both paths lie in the temporary folder and are set before the profile writes below.
        app.m_einstellungen.m_strIniPfad = Pfad("zelvo.ini");
        // The takeover file lives under tmp; the folder must exist because one test writes that
        // file itself.
        ErzeugeOrdner(Pfad("tmp"));
        // Key order and name order agree here, so these three customers cannot show which one
        // sorts the combo. KundenlisteSpaetGefuelltUndAktuell adds K4 for that.
        app.m_mapKunden = {{"K1", "Bauhof Nord GmbH & Co. KG"}, {"K2", "Tiefbau Müller"}, {"K3", "Zementwerk Süd"}};
        // A bar separates the remembered entries, so this value gives the combo two of them.
        app.WriteProfileString("comboeintraege", "geprueftdurch", "Dr. Schäfer|Weiß");
        app.WriteProfileString("comboeintraege", "entnahmedurch", "Meier");
    }
    void TearDown() override { SetzeUhr(nullptr); }
    std::string Pfad(const std::string& name) const { return PfadVerbinden(ordner.path().toStdString(), name); }

    static CVersuch Beispiel()
    {
        CVersuch v;
        v.SetFeldTeil(1, 0, "2026-0417");
        v.SetFeldTeil(1, 1, "1");
        v.SetFeldTeil(1, 4, "1");
        v.SetFeldTeil(1, 7, "B 27 Ortsumgehung Süd");
        v.SetFeldTeil(1, 8, "Frühschicht");
        v.SetFeldTeil(1, 9, "20260420");
        v.SetFeldTeil(1, 10, "Dr. Schäfer");
        // Fourteen digits carry date and time, while the eight of part 9 carry a date only. One
        // record thus covers both a set and an unset time control.
        v.SetFeldTeil(1, 11, "20260419134500");
        v.SetFeldTeil(1, 12, "Halde 3, Kies 2/8");
        v.SetFeldTeil(1, 13, "Meier");
        // Five line-break markers in all, one inside the text and four behind it. The tests
        // compare what the dialog shows of them and how many it writes back.
        v.SetFeldTeil(1, 14, "Probe nach TL Gestein-StB entnommen.#CRLF#Zweite Zeile#CRLF##CRLF##CRLF##CRLF#");
        v.SetFeldTeil(1, 19, "K2");
        v.SetFeldTeil(1, 21, "Rückstellprobe im Lager");
        v.SetFeldDirekt(5, "SDM;;Kies;;;;;;[SDM-0001-0001];");
        return v;
    }
    // Parts 20, 34, 36, 39 and 42 are left out on purpose for the tests: whatever they hold after
    // OK was written by the dialog. Parts 1 and 40 start as "0" and "4", so that a change to them
    // can be seen.
    static CVersuch Schotter()
    {
        CVersuch v;
        v.SetFeldTeil(1, 0, "GS-2026-008");
        v.SetFeldTeil(1, 1, "0");
        v.SetFeldTeil(1, 10, "Weiß");
        v.SetFeldTeil(1, 13, "Meier");
        v.SetFeldTeil(1, 30, "PP-77");
        v.SetFeldTeil(1, 31, "2026");
        v.SetFeldTeil(1, 32, "1");
        v.SetFeldTeil(1, 35, "0");
        v.SetFeldTeil(1, 37, "1");
        v.SetFeldTeil(1, 41, "Greifer");
        v.SetFeldTeil(1, 40, "4");
        v.SetFeldTeil(1, 38, "Schaufelprobe");
        v.SetFeldTeil(1, 43, "trocken, 14 °C");
        v.SetFeldTeil(1, 44, "SH-12");
        v.SetFeldTeil(1, 45, "0");
        v.SetFeldTeil(1, 19, "K3");
        v.SetFeldDirekt(5, "SDM;;Schotter;;;;;;[SDM-DBDBDB-GS-0001];");
        return v;
    }
    // Saves the dialog as a picture when ZELVO_BILDER names a folder.
    static void Bild(QDialog& dlg, const char* name)
    {
        // Without the variable the helper returns before show(), so an ordinary run leaves the
        // dialog's visibility alone; a picture run shows it in the middle of the callback.
        const char* ziel = std::getenv("ZELVO_BILDER");
        if (!ziel)
            return;
        dlg.show();
        dlg.grab().save(QString::fromUtf8(ziel) + "/" + name + ".png");
    }
};

} // namespace

TEST_F(GrunddatenDlgTest, OrdentlichAufbauUndOk)
{
    CVersuch v = Beispiel();
    // Set at the end of the callback, this proves that the checks inside it really ran; a DoModal
    // that skipped the callback would otherwise pass them silently.
    bool bGeprueft = false;
    // The callback returns a value, so only EXPECT macros fit in it: a failing ASSERT does a plain
    // return, which compiles only in void functions.
    laeufer.Antworte([&](QDialog& d) {
        // The cast to a reference throws std::bad_cast if a different dialog class opens, so a
        // wrong dialog cannot slip through as a null pointer.
        auto& dlg = dynamic_cast<CGrunddatenDlg&>(d);
        EXPECT_EQ(dlg.GetWindowText(), "Grunddaten    Prüf-Nr.: 2026-0417");
        EXPECT_FALSE(dlg.IsDlgItemEnabled(IDC_GD_UEBERNAHME)); // no takeover file yet
        EXPECT_TRUE(dlg.IsDlgItemEnabled(1007));               // kind 1: info lines usable
        EXPECT_EQ(dlg.GetDlgItemText(1551), "Baustelle");
        EXPECT_EQ(dlg.GetDlgItemText(1007), "B 27 Ortsumgehung Süd");
        // the info lines are labelled, left of their caption combos
        for (auto [info, nID] : {std::pair{"Info 1:", 1551}, std::pair{"Info 2:", 1550}}) {
            const QLabel* pLabel = nullptr;
            // isVisibleTo asks whether the label would be visible once the dialog is, which works
            // although the dialog has not been shown yet. isVisible would be false for every label
            // here.
            for (const QLabel* l : d.findChildren<QLabel*>())
                if (toAnsi(l->text()) == info && l->isVisibleTo(&d))
                    pLabel = l;
            EXPECT_NE(pLabel, nullptr) << info;
            // Takes the place of an ASSERT: the missing label is already reported, and the
            // geometry checks would dereference null.
            if (!pLabel)
                continue;
            const QWidget* pCombo = dlg.GetDlgItem(nID);
            EXPECT_LE(pLabel->geometry().right(), pCombo->geometry().left()) << info;
            // The centres may differ by up to 6 pixels, since label and combo differ in height.
            // geometry() is relative to the parent widget, so the comparison needs both to have
            // the same parent.
            EXPECT_NEAR(pLabel->geometry().center().y(), pCombo->geometry().center().y(), 6) << info;
        }
        EXPECT_EQ(dlg.GetDlgItemText(1012), "Dr. Schäfer");
        // The stored name is already among the two remembered entries and must not be added a
        // second time.
        EXPECT_EQ(dlg.Item<QComboBox>(1012)->count(), 2);
        auto* kunde = dlg.Item<QComboBox>(IDC_GD_KUNDE);
        // the chosen customer only, the whole list once the user turns to the combo
        EXPECT_EQ(kunde->count(), 1);
        EXPECT_EQ(toAnsi(kunde->currentText()), "Tiefbau Müller");
        EXPECT_FALSE(dlg.IstKundenlisteGefuellt());
        // A widget receives focus only in a shown, active window. Without these two calls setFocus
        // would merely be noted and the list would not be filled.
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        kunde->setFocus();
        EXPECT_TRUE(dlg.IstKundenlisteGefuellt());
        EXPECT_EQ(kunde->count(), 3);
        // Filling the list must keep the selection, although the customer moves from index 0 to
        // another row.
        EXPECT_EQ(toAnsi(kunde->currentText()), "Tiefbau Müller");
        EXPECT_EQ(toAnsi(kunde->itemText(0)), "Bauhof Nord GmbH & Co. KG");
        EXPECT_EQ(dlg.Item<CDatumEdit>(315)->date(), QDate(2026, 4, 19));
        // the sampling date in the long form the template names, the test date short
        EXPECT_EQ(dlg.Item<CDatumEdit>(315)->text(), QStringLiteral("Sonntag, 19. April 2026"));
        EXPECT_FALSE(dlg.Item<CDatumEdit>(314)->IstLangesFormat());
        EXPECT_TRUE(dynamic_cast<CZeitEdit*>(dlg.GetDlgItem(313))->IstGesetzt());
        EXPECT_FALSE(dynamic_cast<CZeitEdit*>(dlg.GetDlgItem(312))->IstGesetzt());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_BEMERKUNG), "Probe nach TL Gestein-StB entnommen.\r\nZweite Zeile\r\n");
        Bild(d, "grunddaten_524");
        // Forty characters are more than the record takes: part 10 keeps 35 of them, while the
        // remembered entries keep all 40, placed in front of the older names.
        dlg.SetDlgItemText(1012, std::string(40, 'A'));
        // The bar is a separator in stored fields, so it must not get into the record: "neu|e" is
        // stored as "neue".
        dlg.SetDlgItemText(IDC_GD_BEMERKUNG, "neu|e Bemerkung");
        // The time counts only once the control is marked as set. Part 9 then grows from
        // "20260420" to "20260420073005".
        dynamic_cast<CZeitEdit*>(dlg.GetDlgItem(312))->SetzeGesetzt(true);
        dynamic_cast<CZeitEdit*>(dlg.GetDlgItem(312))->Zeit()->setTime(QTime(7, 30, 5));
        bGeprueft = true;
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    CGrunddatenDlg dlg;
    // The dialog works on the caller's record through this pointer, so it must be set before
    // DoModal and the record must outlive the dialog.
    dlg.m_pVersuch = &v;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bGeprueft);
    EXPECT_EQ(dlg.m_strStatus, "1");
    EXPECT_EQ(v.GetFeldTeil(1, 10), std::string(35, 'A'));
    EXPECT_EQ(v.GetFeldTeil(1, 9), "20260420073005");
    EXPECT_EQ(v.GetFeldTeil(1, 11), "20260419134500");
    // The new text has no line break of its own and still ends with five markers, the same total
    // as the two-line text it replaces.
    EXPECT_EQ(v.GetFeldTeil(1, 14), "neue Bemerkung#CRLF##CRLF##CRLF##CRLF##CRLF#");
    // Beispiel() sets only the key K2 in part 19; the name beside it is looked up and written on
    // OK.
    EXPECT_EQ(v.GetFeldTeil(1, 20), "Tiefbau Müller");
    EXPECT_EQ(app.GetProfileString("comboeintraege", "geprueftdurch"), std::string(40, 'A') + "|Dr. Schäfer|Weiß");

    // the takeover file now names this test: another test offers it, this one does not
    std::string inhalt;
    ASSERT_TRUE(LeseDatei(Pfad("tmp/" + GetComputername() + "_lgd.tmp"), inhalt));
    // rfind with start position 0 can match only at the beginning, so this tests that the file's
    // first line is the test number.
    EXPECT_EQ(inhalt.rfind("2026-0417\r\n", 0), 0u);
    for (const char* nr : {"2026-0417", "2026-0418"}) {
        CVersuch w = Beispiel();
        w.SetFeldTeil(1, 0, nr);
        w.SetFeldTeil(1, 1, "0");
        // Capturing nr by reference is fine because DoModal runs the callback within the same loop
        // pass.
        laeufer.Antworte([&](QDialog& d) {
            auto& dlg = dynamic_cast<CGrunddatenDlg&>(d);
            const bool bAnders = std::string(nr) != "2026-0417";
            EXPECT_EQ(dlg.IsDlgItemEnabled(IDC_GD_UEBERNAHME), bAnders);
            if (bAnders) {
                EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_UEBERNAHME), "Daten übernehmen aus Prüf-Nr. 2026-0417 ...");
            }
            EXPECT_FALSE(dlg.IsDlgItemEnabled(1007)); // kind 0: no info lines
            return IDCANCEL;
        });
        CGrunddatenDlg d2;
        d2.m_pVersuch = &w;
        EXPECT_EQ(d2.DoModal(), IDCANCEL);
    }
}

TEST_F(GrunddatenDlgTest, UebernahmeNurNachJa)
{
    CVersuch v = Beispiel();
    // Kept as a string of its own because a hex escape swallows every hex digit that follows:
    // written inside a literal directly before "20250102", it would run on into the date.
    const std::string B(1, '\xBF');
    // The first line names the source test, the second holds the values in fixed positions, with
    // empty ones kept as adjacent separators. The customer is given by key, so K1 must appear as
    // "Bauhof Nord GmbH & Co. KG". Trailing line-break markers and blanks are there to be dropped:
    // "intern#CRLF#  " is shown as "intern".
    SchreibeDatei(Pfad("tmp/" + GetComputername() + "_lgd.tmp"),
                  "2026-0001\r\nInfo A" + B + "Info B" + B + "20250102" + B + "Prüfer X" + B + B + "Ort" + B + B +
                      "K1" + B + "1" + B + "intern#CRLF#  " + B + "druck#CRLF##CRLF#" + B + B + B + B + "\r\n");
    // Answers are used up in order, one per box: the first click gets No, the second Yes.
    ui->m_aAntworten = {IDNO, IDYES};
    laeufer.Antworte([&](QDialog& d) {
        auto& dlg = dynamic_cast<CGrunddatenDlg&>(d);
        dlg.SendeBefehl(IDC_GD_UEBERNAHME, BN_CLICKED); // No: nothing
        EXPECT_EQ(dlg.GetDlgItemText(1007), "B 27 Ortsumgehung Süd");
        dlg.SendeBefehl(IDC_GD_UEBERNAHME, BN_CLICKED); // Yes
        EXPECT_EQ(dlg.GetDlgItemText(1007), "Info A");
        EXPECT_EQ(dlg.GetDlgItemText(1012), "Prüfer X");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_INTERN), "intern");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_BEMERKUNG), "druck");
        EXPECT_EQ(toAnsi(dlg.Item<QComboBox>(IDC_GD_KUNDE)->currentText()), "Bauhof Nord GmbH & Co. KG");
        EXPECT_EQ(dlg.Item<CDatumEdit>(314)->date(), QDate(2025, 1, 2));
        return IDCANCEL;
    });
    CGrunddatenDlg dlg;
    dlg.m_pVersuch = &v;
    const CVersuch vorher = v;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // An ASSERT, because the following lines index into the list.
    ASSERT_EQ(ui->m_aBoxen.size(), 2u);
    EXPECT_EQ(ui->m_aBoxen[0].caption, "Datenübernahme");
    EXPECT_EQ(ui->m_aBoxen[0].buttons, MB_YESNOCANCEL);
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
    // Yes filled the controls only; the values reach the record on OK, which this run does not
    // press.
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        EXPECT_EQ(v.GetFeld(i), vorher.GetFeld(i)); // cancelled: the record is untouched
}

TEST_F(GrunddatenDlgTest, SchotterGleisMeldungUndDruckTexte)
{
    CVersuch v = Schotter();
    laeufer.Antworte([&](QDialog& d) {
        auto& dlg = dynamic_cast<CGrunddatenGSDlg&>(d);
        EXPECT_EQ(dlg.GetWindowText(), "Grunddaten    Prüf-Nr.: GS-2026-008");
        EXPECT_EQ(dlg.GetDlgItemText(1208), "im Werk"); // new ballast
        // The caption is cut short to fit the dialog; the record receives the full "an der
        // Bahnverladung", checked below.
        EXPECT_EQ(dlg.GetDlgItemText(1209), "an der Bahn-");
        EXPECT_TRUE(dlg.IsDlgButtonChecked(1209));
        EXPECT_TRUE(dlg.IsDlgButtonChecked(1025));
        EXPECT_EQ(dlg.GetDlgItemText(1215), "Greifer");
        EXPECT_EQ(dlg.Item<QComboBox>(1179)->count(), 3);
        EXPECT_EQ(dlg.Item<QComboBox>(1179)->currentIndex(), 0);
        Bild(d, "grunddaten_525");
        dlg.CheckDlgButton(1531, 1); // in the track now
        dlg.CheckDlgButton(1028, 1);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    CGrunddatenGSDlg dlg;
    dlg.m_pVersuch = &v;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_NE(ui->m_aBoxen[0].text.find("'Siebline'"), std::string::npos);
    EXPECT_FALSE(ui->m_aBoxen[0].bHatOwner);
    EXPECT_EQ(v.GetFeldTeil(1, 1), "1");
    // The chosen options are stored as readable text as well, in parts that Schotter() leaves
    // empty.
    EXPECT_EQ(v.GetFeldTeil(1, 34), "an der Bahnverladung");
    EXPECT_EQ(v.GetFeldTeil(1, 36), "mit Nachreinigung");
    EXPECT_EQ(v.GetFeldTeil(1, 39), "Greifer");
    EXPECT_EQ(v.GetFeldTeil(1, 42), "Bandabwurf");
    // Was "4" before the dialog; the new selection replaces it.
    EXPECT_EQ(v.GetFeldTeil(1, 40), "2");
    EXPECT_EQ(v.GetFeldTeil(1, 20), "Zementwerk Süd");
    EXPECT_EQ(dlg.m_strStatus, "1");
}

TEST_F(GrunddatenDlgTest, OhneBearbeitungsrechtSchreibtOkNichts)
{
    CVersuch v = Beispiel();
    const CVersuch vorher = v;
    app.m_bBearbeitbar = 0;
    laeufer.Antworte([](QDialog& d) {
        // Goes past the disabled button, so OnOK has to check the editing right itself.
        dynamic_cast<CGrundBase&>(d).OnOK(); // even a direct OK writes nothing
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    CGrunddatenDlg dlg;
    dlg.m_pVersuch = &v;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The runner records for each run whether OK was enabled.
    EXPECT_FALSE(laeufer.m_aLaeufe[0].bOkAktiv);
    for (int i = 0; i < CVersuch::ANZ_FELDER; ++i)
        EXPECT_EQ(v.GetFeld(i), vorher.GetFeld(i));
    // The folder is new for each test, so a takeover file found here could only come from this
    // dialog.
    EXPECT_FALSE(DateiExistiert(Pfad("tmp/" + GetComputername() + "_lgd.tmp")));
}

TEST_F(GrunddatenDlgTest, UnterschriftWaehlenUndLoeschen)
{
    CVersuch v = Beispiel();
    v.SetFeldTeil(1, 25, "/alt/u.bmp");
    // An empty path stands for a cancelled picker and must leave the old path in place.
    ui->m_aPfade = {"", Pfad("unterschriften/schaefer.bmp")}; // cancelled, then chosen
    laeufer.Antworte([&](QDialog& d) {
        auto& dlg = dynamic_cast<CGrunddatenDlg&>(d);
        // Picking a signature must not reload the other controls from the record, or this unsaved
        // text would be lost.
        dlg.SetDlgItemText(1012, "Weiß"); // typed before: survives the picker
        dlg.SendeBefehl(IDC_GD_UNTERSCHRIFT_WAEHLEN, BN_CLICKED);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_UNTERSCHRIFT), "/alt/u.bmp");
        dlg.SendeBefehl(IDC_GD_UNTERSCHRIFT_WAEHLEN, BN_CLICKED);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_GD_UNTERSCHRIFT), Pfad("unterschriften/schaefer.bmp"));
        EXPECT_EQ(dlg.GetDlgItemText(1012), "Weiß");
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    CGrunddatenDlg dlg;
    dlg.m_pVersuch = &v;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(v.GetUnterschriftDatei(), Pfad("unterschriften/schaefer.bmp"));
    // Parentheses select the count constructor: two equal titles, one for each click, the
    // cancelled one included.
    EXPECT_EQ(ui->m_aPickerTitel, (std::vector<std::string>(2, "Unterschriften-Bitmap auswählen")));

    // The second run opens on the same record and so starts with the path just saved.
    laeufer.Antworte([&](QDialog& d) {
        dynamic_cast<CGrunddatenDlg&>(d).SendeBefehl(IDC_GD_UNTERSCHRIFT_LOESCHEN, BN_CLICKED);
        return CTestModalLaeufer::Druecke(IDOK)(d);
    });
    CGrunddatenDlg d2;
    d2.m_pVersuch = &v;
    ASSERT_EQ(d2.DoModal(), IDOK);
    EXPECT_EQ(v.GetUnterschriftDatei(), "");
}

// The customer list: the chosen customer at once, the whole sorted list when the user turns
// to the combo; a list sorted at an earlier opening is used again only for the same customers.
TEST_F(GrunddatenDlgTest, KundenlisteSpaetGefuelltUndAktuell)
{
    CVersuch v = Beispiel();
    // Opens the dialog on the shared record, collects the names the combo offers, selects one
    // unless waehle is empty, and presses OK. Each OK saves the customer, so the next call starts
    // from the previous choice.
    auto oeffne = [&](const std::string& waehle, std::vector<std::string>& namen) {
        laeufer.Antworte([&](QDialog& d) {
            auto& dlg = dynamic_cast<CGrunddatenDlg&>(d);
            auto* kunde = dlg.Item<QComboBox>(IDC_GD_KUNDE);
            // Checked before the focus arrives: at most the chosen customer may be listed by then.
            EXPECT_LE(kunde->count(), 1);
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            kunde->setFocus(); // the list arrives with the focus
            // The caller passes the same vector each time, so names from the previous opening must
            // go first.
            namen.clear();
            for (int i = 0; i < kunde->count(); ++i)
                namen.push_back(toAnsi(kunde->itemText(i)));
            if (!waehle.empty())
                CbSetCurSel(kunde, kunde->findText(fromAnsi(waehle)));
            return CTestModalLaeufer::Druecke(IDOK)(d);
        });
        CGrunddatenDlg dlg;
        dlg.m_pVersuch = &v;
        EXPECT_EQ(dlg.DoModal(), IDOK);
    };
    std::vector<std::string> namen;
    oeffne("Zementwerk Süd", namen);
    EXPECT_EQ(namen, (std::vector<std::string>{"Bauhof Nord GmbH & Co. KG", "Tiefbau Müller", "Zementwerk Süd"}));
    EXPECT_EQ(v.GetFeldTeil(1, 19), "K3");
    oeffne("", namen); // same customers: the same list
    EXPECT_EQ(namen.size(), 3u);
    EXPECT_EQ(v.GetFeldTeil(1, 19), "K3");
    // The highest key with a lower-case name that must come first: this rules out sorting by key,
    // and also a plain byte comparison, which puts "a" after "Z".
    app.m_mapKunden["K4"] = "asphaltmischwerk Ost";
    // A renamed customer must show up too, so comparing only the keys would not be enough to
    // decide whether the earlier list still fits.
    app.m_mapKunden["K2"] = "Tiefbau Müller Söhne";
    oeffne("Tiefbau Müller Söhne", namen);
    EXPECT_EQ(namen, (std::vector<std::string>{"asphaltmischwerk Ost", "Bauhof Nord GmbH & Co. KG",
                                               "Tiefbau Müller Söhne", "Zementwerk Süd"}));
    EXPECT_EQ(v.GetFeldTeil(1, 19), "K2");
}
