/*
 * Drives the dialog base classes with real Qt widgets and checks translation, the blocking of OK
 * without edit permission, control colours, text fit, property sheets and a few helpers. Template
 * tables describe the dialogs, a small subclass adds data exchange, and the fixture supplies a
 * temporary program folder and an application object whose edit flag the tests flip. Modal tests
 * queue a zero-delay timer before DoModal; its callback runs inside the modal loop and has to
 * close the dialog, or DoModal would not return. Language code, program folder and translator are
 * global state that the fixture resets after each test.
 */
#include "platform/Datei.h"
#include "platform/fenster/UiServices.h"
#include "records/Dienste.h"
#include "records/QxDialog.h"
#include "records/Sprachdatei.h"
#include "records/Sprache.h"
#include "records/ZelvoApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// The numbers are also keys of the language file: IDC1101 there is the label IDC_T_NUMMER here.
// Changing one means changing the file texts and expectations in the tests too.
enum {
    IDC_PRUEFNUMMER = 1005,
    IDC_MASSE = 1006,
    IDC_GITTER = 1010,
    IDC_GRENZ = 1011,
    IDC_WERKTYP = 1012,
    IDC_BREITE = 1020,
    IDC_STIL = 1021,
    IDC_HINWEIS = 1030,
    IDC_BERECHNEN = 1040,
    IDC_T_NUMMER = 1101,
    IDC_T_MASSE = 1102,
    IDC_T_GITTER = 1103,
    IDC_T_GRENZ = 1104,
    IDC_T_WERKTYP = 1105,
};

// A dialog laid out as the original's resource scripts lay out theirs.
const SDlgControl kControls[] = {
    {IDC_T_NUMMER, DlgKind::Static, "Prüfnummer:", 7, 9, 70, 8},
    {IDC_PRUEFNUMMER, DlgKind::Edit, "", 80, 7, 90, 12},
    {IDC_T_MASSE, DlgKind::Static, "Masse der Probe vor dem Waschen [g]:", 7, 25, 130, 8},
    {IDC_MASSE, DlgKind::Edit, "", 140, 23, 50, 12, DLG_RIGHT},
    {IDC_STATIC, DlgKind::GroupBox, "Kurvenstifte", 7, 42, 246, 72},
    {IDC_T_GITTER, DlgKind::Static, "Diagrammgitter:", 14, 56, 100, 8},
    {IDC_GITTER, DlgKind::Static, "", 118, 54, 20, 12, DLG_BORDER},
    {IDC_T_GRENZ, DlgKind::Static, "Grenzwerte def. Mat. (Pfeile):", 14, 72, 100, 8},
    {IDC_GRENZ, DlgKind::Static, "", 118, 70, 20, 12, DLG_BORDER},
    {IDC_T_WERKTYP, DlgKind::Static, "Werktypische Sieblinie:", 14, 88, 100, 8},
    {IDC_WERKTYP, DlgKind::Static, "", 118, 86, 20, 12, DLG_BORDER},
    {IDC_BREITE, DlgKind::DropList, "", 146, 54, 48, 80},
    {IDC_STIL, DlgKind::DropList, "", 198, 54, 48, 80},
    {IDC_HINWEIS, DlgKind::CheckBox, "Hinweis zur Datensicherung nicht mehr anzeigen", 7, 120, 200, 10},
    {IDC_BERECHNEN, DlgKind::Button, "&Berechnen", 7, 138, 50, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 147, 138, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 203, 138, 50, 14},
};
// 520 selects the section [Dialog-520] of the language file. The group box ends at 7 + 246 = 253
// and Abbrechen at 203 + 50 = 253, so 7 of the 260 units stay free on the right.
const SDlgTemplate kVorlage = {520, "Allgemeine Einstellungen", 260, 158, kControls};

class CEinstellDlg : public CqxDialog
{
public:
    explicit CEinstellDlg(QWidget* p = nullptr) : CqxDialog(kVorlage, p) {}
    std::string m_strPruefnummer = "24-0815";
    int m_nOkGedrueckt = 0;

protected:
    // The base call comes first; the two drop lists have no entries in the template and are filled
    // afterwards.
    BOOL OnInitDialog() override
    {
        CqxDialog::OnInitDialog();
        FuelleBreitenCombo(Item<QComboBox>(IDC_BREITE), 0);
        FuelleStilCombo(Item<QComboBox>(IDC_STIL), 0);
        return TRUE;
    }
    // One call serves both directions: the member's start value appears in the field when the
    // dialog opens, and the edited text is back in the member after OK.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_PRUEFNUMMER, m_strPruefnummer); }
    void OnOK() override
    {
        ++m_nOkGedrueckt;
        CqxDialog::OnOK();
    }
};

class CTestApp : public CZelvoApp
{
public:
    // Remembers the requested id and returns a non-null icon, so a test can check both that the
    // dialog asked for its icon and that the icon reached the window.
    QIcon GetCommandIcon(unsigned int nID) override
    {
        m_nGefragt = nID;
        QPixmap p(16, 16);
        p.fill(Qt::red);
        return QIcon(p);
    }
    unsigned int m_nGefragt = 0;
};

// Members are destroyed in reverse order after TearDown: the application object goes first and the
// temporary folder, which deletes its files, last.
class Dialogbasen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strOrdner = m_dir.path().toStdString();
        SetzeProgrammOrdner(m_strOrdner);
        // This translator delivers no text, so a label missing from the language file shows the
        // German original behind a "#".
        SetzeUebersetzer([](const std::string&, const std::string&) { return std::string(); });
    }
    void TearDown() override
    {
        SetzeProgrammOrdner("");
        SetzeUebersetzer({});
        // Without this an "en" set by one test would carry over into the next, and the fit test
        // would no longer measure the German texts.
        g_szSprachcode.clear();
    }
    QTemporaryDir m_dir;
    std::string m_strOrdner;
    CScriptUiScope m_ui;
    CTestApp m_app;
};

// Width a control needs for its text in its own font.
int TextBreite(const QWidget* w, const QString& text)
{
    QString t = text;
    // The ampersand marks the shortcut letter and takes no width itself: "&Berechnen" is measured
    // as "Berechnen".
    t.remove(QLatin1Char('&'));
    return w->fontMetrics().horizontalAdvance(t);
}

} // namespace

TEST_F(Dialogbasen, UebersetztAusDerSprachdateiUndSperrtOkOhneBearbeitungsrecht)
{
    g_szSprachcode = "en";
    const std::string sprachdatei = PfadVerbinden(m_strOrdner, "ZelvoLang-en.txt");
    // IDC1102 is left out on purpose to exercise the fallback. IDC1005 addresses the edit field,
    // so its text would remain visible if translation ran after the data exchange. IDC2 is
    // IDCANCEL and stands only in the global section.
    ASSERT_TRUE(SchreibeDatei(sprachdatei, "#Qm7-Manager Language-File: en\r\n\r\n\r\n[Dialog-520]\r\n"
                                           "CAPTION=General settings\r\nIDC1101=Test number:\r\n"
                                           "IDC1005=translated before the data exchange\r\n"
                                           "\r\n\r\n[Dialog-Global]\r\nIDC2=Cancel\r\n"));
    m_app.m_bBearbeitbar = 0;
    CEinstellDlg dlg;
    bool bOffenNachEnter = false, bOffenNachAccept = false, bOffenNachEndDialog = false;
    QString caption, nummer, masse, abbrechen, feld;
    bool bOkAn = true;
    // Runs once DoModal's event loop is up, when the dialog is initialised. The results go into
    // locals that outlive the modal call and are compared after it.
    QTimer::singleShot(0, &dlg, [&] {
        caption = dlg.windowTitle();
        nummer = dlg.Item<QLabel>(IDC_T_NUMMER)->text();
        masse = dlg.Item<QLabel>(IDC_T_MASSE)->text();
        abbrechen = dlg.Item<QPushButton>(IDCANCEL)->text();
        feld = dlg.Item<QLineEdit>(IDC_PRUEFNUMMER)->text();
        bOkAn = dlg.GetDlgItem(IDOK)->isEnabled();
        dlg.Item<QLineEdit>(IDC_PRUEFNUMMER)->setFocus();
        // Return in an edit field normally triggers the default button, so this is the first of
        // four attempts to leave with OK; accept, the button click and EndDialog follow.
        QTest::keyClick(dlg.GetDlgItem(IDC_PRUEFNUMMER), Qt::Key_Return);
        bOffenNachEnter = dlg.isVisible();
        dlg.accept();
        bOffenNachAccept = dlg.isVisible();
        dlg.GetDlgItem(IDOK)->setEnabled(true); // even when a dialog turns OK on again
        dlg.Item<QPushButton>(IDOK)->click();
        dlg.EndDialog(IDOK);
        bOffenNachEndDialog = dlg.isVisible();
        // Cancel has to keep working without edit permission; it is also what ends the modal loop
        // here.
        dlg.Item<QPushButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, QStringLiteral("General settings"));
    EXPECT_EQ(nummer, QStringLiteral("Test number:"));
    EXPECT_EQ(masse, QString::fromUtf16(u"#Masse der Probe vor dem Waschen [g]:"));
    EXPECT_EQ(abbrechen, QStringLiteral("Cancel"));
    EXPECT_EQ(feld, QStringLiteral("24-0815")); // the data exchange comes after the translation
    EXPECT_FALSE(bOkAn);
    EXPECT_TRUE(bOffenNachEnter);
    EXPECT_TRUE(bOffenNachAccept);
    EXPECT_TRUE(bOffenNachEndDialog);
    // the missing texts were appended for the translator
    std::string inhalt;
    LeseDatei(sprachdatei, inhalt);
    // The German original and the "#" line must stand directly one after the other, in this order.
    EXPECT_NE(inhalt.find("IDC1102-de=Masse der Probe vor dem Waschen [g]:\r\nIDC1102=#Masse der Probe"),
              std::string::npos);
}

TEST_F(Dialogbasen, MitBearbeitungsrechtOderButtonsBehaltenBleibtOkNutzbar)
{
    // Two ways to a usable OK: the first round has edit permission and no kept buttons, the second
    // has no permission but m_bButtonsBehalten set.
    for (const bool bBehalten : {false, true}) {
        m_app.m_bBearbeitbar = bBehalten ? 0 : 1;
        CEinstellDlg dlg;
        dlg.m_bButtonsBehalten = bBehalten;
        dlg.m_nIconID = 9011;
        QTimer::singleShot(0, &dlg, [&dlg] {
            EXPECT_TRUE(dlg.GetDlgItem(IDOK)->isEnabled());
            // Changes only the control. The member gets "24-0816" through the data exchange on OK,
            // which the check after DoModal relies on.
            dlg.SetDlgItemText(IDC_PRUEFNUMMER, "24-0816");
            QTest::keyClick(&dlg, Qt::Key_Return);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strPruefnummer, "24-0816");
        EXPECT_EQ(m_app.m_nGefragt, 9011u);
        EXPECT_FALSE(dlg.windowIcon().isNull());
    }
}

TEST_F(Dialogbasen, FarbtabelleUndCourier)
{
    CEinstellDlg dlg;
    dlg.Create();
    dlg.SetzeFarbe(IDC_GITTER, RGB(255, 0, 0), true);
    ASSERT_EQ(dlg.m_aFarben.size(), 1u);
    // Borrowed pointer, the table entry owns the brush. It serves only for the identity comparison
    // after the same colour is set again.
    const QBrush* pinsel = dlg.m_aFarben[0].m_pBrush.get();
    dlg.SetzeFarbe(IDC_GITTER, RGB(255, 0, 0), true);
    EXPECT_EQ(dlg.m_aFarben[0].m_pBrush.get(), pinsel); // same colour: same brush
    dlg.SetzeFarbe(IDC_GITTER, RGB(0, 0, 255), true);
    EXPECT_EQ(dlg.OnCtlColor(IDC_GITTER)->color(), QColor(0, 0, 255));
    EXPECT_EQ(dlg.GetDlgItem(IDC_GITTER)->palette().color(QPalette::Window), QColor(0, 0, 255));
    // With the flag false the entry stays in the table but no longer yields a brush.
    dlg.SetzeFarbe(IDC_GITTER, 0, false);
    EXPECT_EQ(dlg.OnCtlColor(IDC_GITTER), nullptr); // the default again
    EXPECT_FALSE(dlg.GetDlgItem(IDC_GITTER)->autoFillBackground());
    dlg.SetzeFarbe(IDC_GITTER, RGB(0, 0, 255), true);
    EXPECT_EQ(dlg.m_aFarben.size(), 1u); // the entry is reused
    dlg.SetzeFarbe(IDC_MASSE, RGB(255, 255, 191), true);
    // An edit field takes its background from the Base role, whereas the label above uses Window.
    EXPECT_EQ(dlg.GetDlgItem(IDC_MASSE)->palette().color(QPalette::Base), QColor(255, 255, 191));
    dlg.SetzeFarbe(4711, 0, false); // no entry: nothing
    // Two entries: IDC_GITTER and IDC_MASSE. Switching off the unknown id 4711 must not add a
    // third.
    EXPECT_EQ(dlg.m_aFarben.size(), 2u);
    EXPECT_EQ(dlg.OnCtlColor(0), nullptr);

    // switching a colour off puts back only the background: a text colour set through the
    // palette (before or while the colour is on) stays
    QWidget* gitter = dlg.GetDlgItem(IDC_GITTER);
    dlg.SetzeFarbe(IDC_GITTER, 0, false);
    QPalette rot = gitter->palette();
    rot.setColor(QPalette::WindowText, QColor(200, 0, 0));
    // An unusual background of the widget's own, so that the later check can tell it from the
    // default, from green and from blue.
    rot.setColor(QPalette::Window, QColor(1, 2, 3));
    gitter->setPalette(rot);
    dlg.SetzeFarbe(IDC_GITTER, RGB(0, 255, 0), true);
    dlg.SetzeFarbe(IDC_GITTER, RGB(0, 0, 255), true); // a second colour keeps the first memory
    QPalette blau = gitter->palette();
    // Changed while blue is on: restoring a whole saved palette would lose this text colour.
    blau.setColor(QPalette::Text, QColor(0, 0, 90));
    gitter->setPalette(blau);
    dlg.SetzeFarbe(IDC_GITTER, 0, false);
    EXPECT_EQ(gitter->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    EXPECT_EQ(gitter->palette().color(QPalette::Text), QColor(0, 0, 90));
    EXPECT_EQ(gitter->palette().color(QPalette::Window), QColor(1, 2, 3));
    // setColor without a group sets all colour groups, so the background must come back in the
    // disabled group as well.
    EXPECT_EQ(gitter->palette().color(QPalette::Disabled, QPalette::Window), QColor(1, 2, 3));
    EXPECT_FALSE(gitter->autoFillBackground());
    QWidget* masse = dlg.GetDlgItem(IDC_MASSE);
    // The field had no background of its own before it was coloured, so the application's default
    // is what must return.
    const QColor basis = QPalette().color(QPalette::Base);
    QPalette p = masse->palette();
    p.setColor(QPalette::Text, QColor(0, 128, 0));
    masse->setPalette(p);
    dlg.SetzeFarbe(IDC_MASSE, 0, false);
    EXPECT_EQ(masse->palette().color(QPalette::Text), QColor(0, 128, 0));
    EXPECT_EQ(masse->palette().color(QPalette::Base), basis);

    // a colour given before the controls existed changed no palette: switching it off neither
    CEinstellDlg frueh;
    frueh.SetzeFarbe(IDC_GITTER, RGB(255, 0, 0), true);
    frueh.Create();
    // Read after Create and before switching off; both readings must agree.
    const QColor vorher = frueh.GetDlgItem(IDC_GITTER)->palette().color(QPalette::Window);
    frueh.SetzeFarbe(IDC_GITTER, 0, false);
    EXPECT_EQ(frueh.GetDlgItem(IDC_GITTER)->palette().color(QPalette::Window), vorher);
    EXPECT_EQ(frueh.OnCtlColor(IDC_GITTER), nullptr);

    dlg.SetzeCourierFont(IDC_MASSE);
    EXPECT_EQ(dlg.GetDlgItem(IDC_MASSE)->font().family(), QStringLiteral("Liberation Mono"));
    // Only the family changes; the size stays that of the dialog.
    EXPECT_EQ(dlg.GetDlgItem(IDC_MASSE)->font().pointSizeF(), dlg.font().pointSizeF());

    dlg.EnableControl(IDC_BERECHNEN, FALSE);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_BERECHNEN)->isEnabled());
    dlg.ShowControl(IDC_BERECHNEN, SW_HIDE);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_BERECHNEN)->isHidden());
    // An id without a control must be tolerated; the test simply has to get past this call.
    dlg.EnableControl(4711, FALSE);
    ::EnableDlgItem(&dlg, IDC_BERECHNEN, TRUE);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_BERECHNEN)->isEnabled());
    dlg.CopyToClipboard("Prüfnummer");
    // The umlaut makes the round trip fail if the two directions disagree on the encoding.
    EXPECT_EQ(dlg.PasteFromClipboard(), "Prüfnummer");
}

TEST_F(Dialogbasen, DeutscheTextePassenInIhreControls)
{
    CEinstellDlg dlg;
    dlg.Create();
    dlg.show();
    for (const auto& item : dlg.GetDlgItems()) {
        QWidget* w = item.pWidget;
        // The order of the casts matters: a QPushButton is also a QAbstractButton and would
        // otherwise land in the check box branch. Labels without text, such as the colour fields,
        // are skipped.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            EXPECT_LE(l->heightForWidth(l->width()), l->height()) << l->text().toStdString();
            EXPECT_LE(TextBreite(l, l->text()), l->width()) << l->text().toStdString();
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            // Adds 8 pixels to the bare text width as room for the button's edges.
            EXPECT_LE(TextBreite(p, p->text()) + 8, p->width()) << p->text().toStdString();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) { // check boxes: box and text
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            EXPECT_LE(TextBreite(g, g->title()) + 20, g->width());
        }
    }
    // Optional: if the variable holds a file path, a picture of the dialog is saved there for
    // viewing. The test result does not depend on it.
    if (const char* ziel = std::getenv("ZELVO_DIALOG_BILD"))
        dlg.grab().save(QString::fromLocal8Bit(ziel));
    dlg.hide();
}

namespace
{
const SDlgControl kSeite[] = {{1201, DlgKind::Static, "Größtkorn", 7, 7, 80, 8},
                              {1202, DlgKind::Edit, "", 90, 5, 60, 12}};
// The id 610 leads to [Dialog-610], whose CAPTION replaces this title and becomes the tab label.
const SDlgTemplate kSeiteVorlage = {610, "Massenverteilung", 200, 60, kSeite};
const SDlgControl kForm[] = {{1301, DlgKind::Static, "Prüfungen", 7, 7, 80, 8}};
const SDlgTemplate kFormVorlage = {523, "", 300, 200, kForm};
} // namespace

TEST_F(Dialogbasen, PropertySheetUndFormView)
{
    g_szSprachcode = "en";
    ASSERT_TRUE(SchreibeDatei(PfadVerbinden(m_strOrdner, "ZelvoLang-en.txt"),
                              "#Qm7-Manager Language-File: en\r\n\r\n\r\n[Dialog-610]\r\n"
                              "CAPTION=Mass distribution\r\nIDC1201=Largest grain\r\n"
                              "\r\n\r\n[Dialog-523]\r\nIDC1301=Tests\r\n"));
    // With 0, accept and EndDialog leave the sheet open, so the callback must reject it and
    // DoModal gives IDCANCEL. With 1, accept closes it and DoModal gives IDOK.
    for (const int bearbeitbar : {0, 1}) {
        m_app.m_bBearbeitbar = (unsigned char)bearbeitbar;
        CqxPropertySheet sheet("Wasserbausteine");
        CqxPropertyPage seite(kSeiteVorlage);
        sheet.AddPage(&seite);
        bool bOkAn = false, bApplyAn = false, bOffen = false;
        QTimer::singleShot(0, &sheet, [&] {
            bOkAn = sheet.GetDlgItem(IDOK)->isEnabled();
            // The page reports a change in both rounds; only with edit permission may that enable
            // Apply.
            seite.SetModified(TRUE);
            bApplyAn = sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled();
            sheet.accept();
            sheet.EndDialog(IDOK);
            bOffen = sheet.isVisible();
            if (bOffen)
                sheet.reject();
        });
        EXPECT_EQ(sheet.DoModal(), bearbeitbar ? IDOK : IDCANCEL);
        EXPECT_EQ(bOkAn, bearbeitbar == 1);
        EXPECT_EQ(bApplyAn, bearbeitbar == 1); // read-only pages never turn Apply on
        EXPECT_EQ(bOffen, bearbeitbar == 0);
        EXPECT_EQ(seite.GetWindowText(), "Mass distribution"); // the tab label
        EXPECT_EQ(seite.GetDlgItemText(1201), "Largest grain");
    }
    // A form view is translated from its own section [Dialog-523] too, here without a modal loop.
    CqxFormView form(kFormVorlage);
    form.Create();
    EXPECT_EQ(form.GetDlgItemText(1301), "Tests");
}

TEST(Dialoghelfer, DatumKarteUndCombo)
{
    // Digits are read by position: 8 give the date, 12 add hour and minute, 14 add seconds, which
    // are dropped when they are 00. Fewer than a full date, as in "2024", comes back unchanged.
    // The last case pins the result for a cut-off time: "1" remains after the date and gives "1:".
    const struct {
        const char* ein;
        const char* aus;
    } faelle[] = {
        {"20240315", "15.03.2024"},
        {"202403151430", "15.03.2024 14:30"},
        {"20240315143000", "15.03.2024 14:30"},
        {"20240315143007", "15.03.2024 14:30:07"},
        {"2024", "2024"},
        {"202403151", "15.03.2024 1:"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(FormatDatumZeit(f.ein), f.aus) << f.ein;

    const std::map<std::string, std::string> karte{{"A", "1"}};
    EXPECT_EQ(GetMapWert(karte, "A"), "1");
    // A missing key gives an empty text and adds nothing to the map.
    EXPECT_EQ(GetMapWert(karte, "B"), "");
    EXPECT_EQ(karte.size(), 1u);

    QComboBox combo;
    for (int i = 0; i < 3; ++i)
        combo.addItem(QString::number(i), 10 * i);
    combo.setCurrentIndex(0);
    // The entries carry the data 0, 10 and 20, so 20 is found at index 2. The search for 99 fails
    // and must leave that selection alone.
    EXPECT_TRUE(SelectComboItemByData(&combo, 20));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_FALSE(SelectComboItemByData(&combo, 99));
    EXPECT_EQ(combo.currentIndex(), 2);
}
