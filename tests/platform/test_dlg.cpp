/*
 * Checks dialogs and property sheets that are built from constant control tables. Create() turns
 * each table row into a widget, OnInitDialog() loads the members into the widgets through
 * DoDataExchange(), and UpdateData(TRUE) or OK brings them back. CTestDlg and CSeite count the
 * calls they receive, so the tests can tell which notifications and page hooks ran and how often.
 * Modal runs are driven by zero timers, which fire only once the event loop inside DoModal() is
 * running.
 */
#include "platform/fenster/DlgTemplate.h"
#include "platform/fenster/PropertySheet.h"
#include "platform/fenster/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// The radio buttons R1 to R3 have consecutive ids because GetCheckedRadioButton() and
// CheckRadioButton() are given a first and a last id. S1 and S2 lie outside that range.
enum {
    IDC_NUMMER = 1001,
    IDC_MASSE = 1002,
    IDC_BEMERKUNG = 1003,
    IDC_GEWASCHEN = 1004,
    IDC_R1 = 1010,
    IDC_R2 = 1011,
    IDC_R3 = 1012,
    IDC_S1 = 1013,
    IDC_S2 = 1014,
    IDC_SORTE = 1020,
    IDC_LISTE = 1021,
    IDC_FREI = 1030,
    IDC_BERECHNEN = 1040,
};

// The order of the rows matters: it gives the tab order, the control a label's mnemonic leads to,
// and the radio groups. The drop list between R3 and S1 ends the first group without any flag,
// while DLG_GROUP on S2 separates two neighbouring buttons. Moving a row therefore changes what
// the tests below expect.
const SDlgControl kControls[] = {
    {IDC_STATIC, DlgKind::Static, "&Prüfnummer:", 7, 9, 50, 8},
    {IDC_NUMMER, DlgKind::Edit, "", 60, 7, 80, 12},
    {IDC_STATIC, DlgKind::Static, "Masse [g]:", 7, 25, 50, 8},
    {IDC_MASSE, DlgKind::Edit, "", 60, 23, 80, 12, DLG_RIGHT},
    {IDC_BEMERKUNG, DlgKind::MultiEdit, "", 7, 40, 133, 30},
    {IDC_GEWASCHEN, DlgKind::CheckBox, "gewaschen", 150, 7, 60, 10},
    {IDC_STATIC, DlgKind::GroupBox, "Art", 148, 20, 90, 60},
    {IDC_R1, DlgKind::RadioButton, "Eigenüberwachung", 152, 30, 80, 10, DLG_GROUP},
    {IDC_R2, DlgKind::RadioButton, "Lieferzustand", 152, 42, 80, 10},
    {IDC_R3, DlgKind::RadioButton, "eingebaut", 152, 54, 80, 10},
    {IDC_SORTE, DlgKind::DropList, "", 7, 75, 133, 80, DLG_SORT},
    {IDC_S1, DlgKind::RadioButton, "Sand", 152, 66, 40, 10},
    {IDC_S2, DlgKind::RadioButton, "Kies", 195, 66, 40, 10, DLG_GROUP},
    {IDC_LISTE, DlgKind::ListBox, "", 7, 92, 133, 40},
    {IDC_FREI, DlgKind::Custom, "", 150, 92, 88, 40, DLG_HIDDEN},
    {IDC_BERECHNEN, DlgKind::Button, "Berechnen", 7, 140, 50, 14},
    {IDOK, DlgKind::DefPushButton, "OK", 132, 140, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 188, 140, 50, 14},
};
const SDlgTemplate kVorlage = {520, "Prüfung", 245, 160, kControls};

// Covers the exchange of text, integer, check box, radio group and list index, and counts the
// notifications that reach its handlers.
class CTestDlg : public CDialog
{
public:
    explicit CTestDlg(QWidget* p = nullptr) : CDialog(kVorlage, p)
    {
        // The handlers are registered by id, as no widget exists until Create() has run.
        OnBnClicked(IDC_BERECHNEN, [this] { ++m_nBerechnet; });
        OnEnKillFocus(IDC_NUMMER, [this] { ++m_nKillFocus; });
        OnCbnSelChange(IDC_SORTE, [this] { ++m_nSelChange; });
        OnLbnSelChange(IDC_LISTE, [this] { ++m_nListe; });
    }
    std::string m_strNummer = "P-7";
    int m_nMasse = 12;
    int m_bGewaschen = 1;
    // A zero-based index within the radio group, not an id: 1 stands for IDC_R2.
    int m_nArt = 1;
    // An index into the list after sorting: 1 is "Sand", although "Sand" is added first.
    int m_nSorte = 1;
    std::string m_strBemerkung = "Zeile 1\r\nZeile 2";
    int m_nBerechnet = 0, m_nKillFocus = 0, m_nSelChange = 0, m_nListe = 0;
    // Makes OnInitDialog() end the dialog with 77 before a modal loop could start.
    bool m_bEndeImInit = false;

protected:
    // The strings have to be in the list before the base class loads the members, because index 1
    // of m_nSorte needs an entry to select.
    BOOL OnInitDialog() override
    {
        for (const char* s : {"Sand", "Kies", "Splitt"})
            CbAddString(Item<QComboBox>(IDC_SORTE), s);
        CDialog::OnInitDialog();
        if (m_bEndeImInit)
            EndDialog(77);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_NUMMER, m_strNummer);
        DDX_Text(pDX, IDC_MASSE, m_nMasse);
        DDX_Text(pDX, IDC_BEMERKUNG, m_strBemerkung);
        DDX_Check(pDX, IDC_GEWASCHEN, m_bGewaschen);
        DDX_Radio(pDX, IDC_R1, m_nArt);
        DDX_CBIndex(pDX, IDC_SORTE, m_nSorte);
    }
};

} // namespace

TEST(DlgTemplate, BautDieControlsInTabellenreihenfolge)
{
    CTestDlg dlg;
    EXPECT_EQ(dlg.GetDlgItem(IDC_NUMMER), nullptr); // nothing before the build
    ASSERT_TRUE(dlg.Create());
    // One entry per row, in table order, even though three rows share IDC_STATIC.
    ASSERT_EQ(dlg.GetDlgItems().size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const auto& item = dlg.GetDlgItems()[i];
        EXPECT_EQ(item.nID, kControls[i].nID);
        EXPECT_EQ(GetDlgCtrlID(item.pWidget), kControls[i].nID);
        // The radio buttons inside the group box also have the dialog as their parent; the box is
        // only a sibling drawn around them.
        EXPECT_EQ(item.pWidget->parentWidget(), &dlg);
    }
    // With a repeated id the lookup gives the first row, here the label "&Prüfnummer:"; the buddy
    // check further down relies on this.
    EXPECT_TRUE(dlg.Item<QLabel>(IDC_STATIC));
    EXPECT_TRUE(dlg.Item<QLineEdit>(IDC_NUMMER));
    EXPECT_TRUE(dlg.Item<QPlainTextEdit>(IDC_BEMERKUNG));
    EXPECT_TRUE(dlg.Item<QCheckBox>(IDC_GEWASCHEN));
    EXPECT_FALSE(dlg.Item<QComboBox>(IDC_SORTE)->isEditable());
    EXPECT_TRUE(dlg.Item<QPushButton>(IDOK)->isDefault());
    EXPECT_TRUE(dlg.GetDlgItem(IDC_FREI)->isHidden());
    EXPECT_EQ(dlg.GetDlgItem(4711), nullptr);
    // The widget holds the title as Unicode, while GetWindowText() gives it back in the narrow
    // encoding of the table.
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf16(u"Prüfung"));
    EXPECT_EQ(dlg.GetWindowText(), "Prüfung");

    // geometry in dialog units of the dialog font, never smaller than the Windows units
    const CSize b = dlg.GetBasisEinheiten();
    EXPECT_GE(b.cx, 6);
    EXPECT_GE(b.cy, 13);
    // Compared with MapDialogRect() and not with fixed pixels, since the base units depend on the
    // font.
    EXPECT_EQ(dlg.GetDlgItem(IDC_NUMMER)->geometry(), dlg.MapDialogRect(60, 7, 80, 12));
    EXPECT_EQ(dlg.size(), dlg.MapDialogRect(0, 0, 245, 160).size());
    // a combo box is one line high; the table's height is that of its list
    EXPECT_LT(dlg.GetDlgItem(IDC_SORTE)->height(), dlg.MapDialogRect(0, 0, 0, 20).height());

    // tab order follows the table; the label's mnemonic leads to the next control
    QWidget* w = dlg.GetDlgItem(IDC_NUMMER)->nextInFocusChain();
    // The focus chain also contains widgets that Tab skips, such as the label "Masse [g]:". The
    // chain is circular and the starting edit takes Tab focus, so the loop ends.
    while (!(w->focusPolicy() & Qt::TabFocus))
        w = w->nextInFocusChain();
    EXPECT_EQ(w, dlg.GetDlgItem(IDC_MASSE));
    EXPECT_EQ(dlg.Item<QLabel>(IDC_STATIC)->buddy(), dlg.GetDlgItem(IDC_NUMMER));

    // enable, show and texts by id, in Windows-1252
    dlg.EnableDlgItem(IDC_MASSE, FALSE);
    EXPECT_FALSE(dlg.IsDlgItemEnabled(IDC_MASSE));
    dlg.ShowDlgItem(IDC_FREI, SW_SHOW);
    // The dialog itself is not shown here, so isVisible() would be false for its children in any
    // case; isHidden() tells the difference.
    EXPECT_FALSE(dlg.GetDlgItem(IDC_FREI)->isHidden());
    dlg.EnableDlgItem(4711, FALSE); // missing ids do nothing
    dlg.SetDlgItemText(IDC_NUMMER, "Größe");
    EXPECT_EQ(dlg.Item<QLineEdit>(IDC_NUMMER)->text(), QString::fromUtf16(u"Größe"));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NUMMER), "Größe");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_GEWASCHEN), "gewaschen");
    EXPECT_EQ(FindeDlgItem(&dlg, IDC_LISTE), dlg.GetDlgItem(IDC_LISTE));
}

TEST(DlgTemplate, DatenaustauschUndRadioGruppen)
{
    CTestDlg dlg;
    dlg.Create();
    // loaded by OnInitDialog
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NUMMER), "P-7");
    EXPECT_EQ(dlg.GetDlgItemInt(IDC_MASSE), 12);
    // The member separates lines with "\r\n", the widget with "\n". The exchange converts both
    // ways, as "a\nb" further down comes back as "a\r\nb".
    EXPECT_EQ(dlg.Item<QPlainTextEdit>(IDC_BEMERKUNG)->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_GEWASCHEN), 1);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), IDC_R2);
    EXPECT_EQ(dlg.Item<QComboBox>(IDC_SORTE)->currentText(), QStringLiteral("Sand")); // sorted: Kies, Sand, Splitt

    // consecutive radio buttons form one group; DLG_GROUP and other controls split groups
    EXPECT_EQ(dlg.GetRadioGruppe(IDC_R1), dlg.GetRadioGruppe(IDC_R3));
    EXPECT_NE(dlg.GetRadioGruppe(IDC_R1), dlg.GetRadioGruppe(IDC_S1));
    EXPECT_NE(dlg.GetRadioGruppe(IDC_S1), dlg.GetRadioGruppe(IDC_S2));
    // Both stay checked at once. In a common exclusive group the second call would have cleared
    // the first button.
    dlg.CheckDlgButton(IDC_S1, 1);
    dlg.CheckDlgButton(IDC_S2, 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_S1), 1);
    dlg.CheckRadioButton(IDC_R1, IDC_R3, IDC_R3);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), IDC_R3);
    dlg.CheckDlgButton(IDC_R3, 0); // an exclusive group can be emptied by code
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_R1, IDC_R3), 0);

    dlg.SetDlgItemText(IDC_NUMMER, "P-8");
    dlg.Item<QPlainTextEdit>(IDC_BEMERKUNG)->setPlainText(QStringLiteral("a\nb"));
    // The group was emptied just above; checking its first button makes the exchange give index 0.
    dlg.CheckDlgButton(IDC_R1, 1);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strNummer, "P-8");
    EXPECT_EQ(dlg.m_strBemerkung, "a\r\nb");
    EXPECT_EQ(dlg.m_nArt, 0);

    // a text that is no integer fails the exchange with the framework's message
    CScriptUiScope ui;
    // The box is recorded by the scope, so the refusal can be read from m_aBoxen.
    dlg.SetDlgItemText(IDC_MASSE, "12a");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    ASSERT_EQ(ui->m_aBoxen.size(), 1u);
    EXPECT_EQ(ui->m_aBoxen[0].text, "Geben Sie eine ganze Zahl ein.");
    EXPECT_EQ(dlg.m_nMasse, 12);
}

TEST(DlgTemplate, BenachrichtigungenWieUnterWindows)
{
    CTestDlg dlg;
    dlg.Create();
    dlg.show();
    // Focus notifications depend on the dialog being the active window.
    QApplication::setActiveWindow(&dlg);

    dlg.Item<QPushButton>(IDC_BERECHNEN)->click();
    EXPECT_EQ(dlg.m_nBerechnet, 1);

    // Enter in an edit counts as leaving it
    auto* nummer = dlg.Item<QLineEdit>(IDC_NUMMER);
    nummer->setFocus();
    QTest::keyClick(nummer, Qt::Key_A);
    // Read only now, because the earlier focus changes may already have counted; just the
    // difference made by Enter is checked.
    const int vorher = dlg.m_nKillFocus;
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_EQ(dlg.m_nKillFocus, vorher + 1);

    // selection changes by code send nothing, by the user they do
    CbSetCurSel(dlg.Item<QComboBox>(IDC_SORTE), 2);
    LbAddString(dlg.Item<QListWidget>(IDC_LISTE), "eins");
    LbSetCurSel(dlg.Item<QListWidget>(IDC_LISTE), 0);
    EXPECT_EQ(dlg.m_nSelChange, 0);
    EXPECT_EQ(dlg.m_nListe, 0);
    EXPECT_EQ(LbGetCurSel(dlg.Item<QListWidget>(IDC_LISTE)), 0);
    dlg.Item<QComboBox>(IDC_SORTE)->setFocus();
    // The call by code left index 2 selected, so Up moves to 1. From index 0 the key would change
    // nothing and there would be no notification.
    QTest::keyClick(dlg.Item<QComboBox>(IDC_SORTE), Qt::Key_Up);
    EXPECT_EQ(dlg.m_nSelChange, 1);
    dlg.hide();
}

TEST(DlgTemplate, ModalOkAbbrechenUndEnter)
{
    {
        CTestDlg dlg;
        // Runs after the dialog has been initialised, so the new text is not overwritten by the
        // loading of "P-7". With the dialog as context, the timer cannot call into a destroyed
        // one.
        QTimer::singleShot(0, &dlg, [&dlg] {
            dlg.SetDlgItemText(IDC_NUMMER, "P-9");
            dlg.accept();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strNummer, "P-9");
    }
    {
        CTestDlg dlg;
        QTimer::singleShot(0, &dlg, [&dlg] {
            dlg.SetDlgItemText(IDC_NUMMER, "verworfen");
            // Escape ends with IDCANCEL and without an exchange, so the member keeps "P-7".
            QTest::keyClick(&dlg, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_strNummer, "P-7");
    }
    {
        // a disabled default button: Enter and accept() end nothing
        CTestDlg dlg;
        bool bNochOffen = false;
        // The visibility is noted before reject(), as the dialog is closed by the time DoModal()
        // returns. Without reject() the loop would not end, since neither Enter nor accept()
        // closes it.
        QTimer::singleShot(0, &dlg, [&] {
            dlg.EnableDlgItem(IDOK, FALSE);
            dlg.Item<QLineEdit>(IDC_NUMMER)->setFocus();
            QTest::keyClick(dlg.GetDlgItem(IDC_NUMMER), Qt::Key_Return);
            dlg.accept();
            bNochOffen = dlg.isVisible();
            dlg.reject();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(bNochOffen);
    }
    {
        // a failing exchange keeps the dialog open
        CScriptUiScope ui;
        CTestDlg dlg;
        bool bNochOffen = false;
        QTimer::singleShot(0, &dlg, [&] {
            dlg.SetDlgItemText(IDC_MASSE, "x");
            dlg.Item<QPushButton>(IDOK)->click();
            bNochOffen = dlg.isVisible();
            // The "x" is still in the field and another OK would fail again, so the loop is ended
            // directly.
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(bNochOffen);
    }
    {
        // EndDialog during the initialisation: no modal loop
        CTestDlg dlg;
        // No timer is set for this case: a modal loop would have nothing to end it, so returning
        // 77 shows that none was started.
        dlg.m_bEndeImInit = true;
        EXPECT_EQ(dlg.DoModal(), 77);
    }
}

TEST(DlgTemplate, EigenesWidgetAnEinemTabellenplatz)
{
    CTestDlg dlg;
    // Created without a parent; the build makes the dialog its parent, which then deletes it.
    auto* vorher = new QLineEdit; // before the build: used instead of the standard widget
    dlg.BindeControl(IDC_MASSE, vorher);
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItem(IDC_MASSE), vorher);
    EXPECT_EQ(vorher->parentWidget(), &dlg);
    EXPECT_EQ(vorher->geometry(), dlg.MapDialogRect(60, 23, 80, 12));
    EXPECT_EQ(dlg.GetDlgItemInt(IDC_MASSE), 12);

    QLabel nachher; // after the build: replaces the widget, keeps text, state and place
    dlg.SetDlgItemText(IDC_NUMMER, "P-1");
    dlg.EnableDlgItem(IDC_NUMMER, FALSE);
    // Copied before the exchange of widgets, because afterwards the id leads to the label and no
    // longer to the old edit.
    const QRect r = dlg.GetDlgItem(IDC_NUMMER)->geometry();
    dlg.BindeControl(IDC_NUMMER, &nachher);
    EXPECT_EQ(dlg.GetDlgItem(IDC_NUMMER), &nachher);
    EXPECT_EQ(nachher.text(), QStringLiteral("P-1"));
    EXPECT_FALSE(nachher.isEnabled());
    EXPECT_EQ(nachher.geometry(), r);
    EXPECT_EQ(GetDlgCtrlID(&nachher), IDC_NUMMER);
    nachher.setParent(nullptr); // a member widget leaves before the dialog
}

namespace
{
const SDlgControl kSeite1[] = {{IDC_NUMMER, DlgKind::Edit, "", 7, 7, 80, 12}};
const SDlgTemplate kSeite1Vorlage = {610, "Größen", 200, 100, kSeite1};
const SDlgControl kSeite2[] = {{IDC_GEWASCHEN, DlgKind::CheckBox, "gewaschen", 7, 7, 80, 10}};
const SDlgTemplate kSeite2Vorlage = {611, "Massen", 200, 120, kSeite2};

// Counts the calls the sheet makes to a page. OnApply() agrees each time, while leaving the page
// can be forbidden through m_bVerlassenErlaubt.
class CSeite : public CPropertyPage
{
public:
    using CPropertyPage::CPropertyPage;
    int m_nApply = 0, m_nSetActive = 0, m_nCancel = 0, m_nInit = 0;
    bool m_bVerlassenErlaubt = true;
    BOOL OnInitDialog() override
    {
        ++m_nInit;
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnApply() override
    {
        ++m_nApply;
        return TRUE;
    }
    BOOL OnSetActive() override
    {
        ++m_nSetActive;
        return CPropertyPage::OnSetActive();
    }
    // The sheet asks this before it changes pages; FALSE keeps the current page active.
    BOOL OnKillActive() override { return m_bVerlassenErlaubt; }
    void OnCancel() override { ++m_nCancel; }
};
} // namespace

TEST(PropertySheet, SeitenOkAbbrechenUebernehmen)
{
    CPropertySheet sheet("Wasserbausteine");
    CSeite s1(kSeite1Vorlage), s2(kSeite2Vorlage); // destroyed before the sheet, as members would be
    sheet.AddPage(&s1);
    sheet.AddPage(&s2);
    // Called directly so that the pages can be checked without a modal loop.
    sheet.OnInitDialog();
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(s1.m_nSetActive, 1);
    EXPECT_TRUE(s2.IstErzeugt()); // every page is built with the sheet
    EXPECT_EQ(s1.m_nInit, 1);
    EXPECT_EQ(s2.m_nInit, 0); // initialised only when first shown
    EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled());

    s1.SetModified(TRUE);
    EXPECT_TRUE(sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled());
    // Applying calls OnApply() on the page and clears the modified state, which disables the
    // button again.
    sheet.PressButton(ID_APPLY_NOW);
    EXPECT_EQ(s1.m_nApply, 1);
    EXPECT_EQ(s2.m_nApply, 0); // a page never shown is not applied
    EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->isEnabled());

    // a page that refuses to be left keeps the sheet on it
    s1.m_bVerlassenErlaubt = false;
    sheet.SetActivePage(1);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    s1.m_bVerlassenErlaubt = true;
    EXPECT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(s2.m_nSetActive, 1);
    EXPECT_EQ(s2.m_nInit, 1);
    // Going back and forth shows the second page once more, yet its initialisation stays at a
    // single run.
    sheet.SetActivePage(0);
    sheet.SetActivePage(1);
    EXPECT_EQ(s2.m_nInit, 1);

    // the caption of a page is its tab label
    s2.SetWindowText("Massenverteilung");
    EXPECT_EQ(s2.GetWindowText(), "Massenverteilung");

    // The second page has been shown by now, so OK applies both pages: the first goes from 1 to 2,
    // the second from 0 to 1.
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.PressButton(IDOK); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(s1.m_nApply, 2);
    EXPECT_EQ(s2.m_nApply, 1);

    // The same sheet can be run again after OK. Cancelling reaches both pages, not only the active
    // one.
    QTimer::singleShot(0, &sheet, [&sheet] { sheet.reject(); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(s1.m_nCancel, 1);
    EXPECT_EQ(s2.m_nCancel, 1);
}
