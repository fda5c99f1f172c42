// Number fields of the dialog bases: a typed text that is not wholly a number is marked red
// when the field is left, counts as empty, and keeps OK from closing until it is corrected.
// Driven with real key events and focus changes.
#include "platform/Ansi.h"
#include "platform/fenster/DlgTemplate.h"
#include "records/QxDialog.h"
#include "records/StrHelfer.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>

namespace
{

enum { IDC_A = 1001, IDC_B = 1002, IDC_NAME = 1003, IDC_SUMME = 1004 };

const SDlgControl kControls[] = {
    {IDC_A, DlgKind::Edit, "", 7, 7, 60, 12, DLG_RIGHT},
    {IDC_B, DlgKind::Edit, "", 7, 23, 60, 12, DLG_RIGHT},
    {IDC_NAME, DlgKind::Edit, "", 7, 39, 60, 12},
    {IDC_SUMME, DlgKind::Edit, "", 7, 55, 60, 12, DLG_READONLY | DLG_RIGHT},
    {IDOK, DlgKind::DefPushButton, "OK", 7, 75, 50, 14},
    {IDCANCEL, DlgKind::Button, "Abbrechen", 60, 75, 50, 14},
};
const SDlgTemplate kVorlage = {9001, "Zahlen", 120, 95, kControls};

// Two masses and their sum, recalculated when a mass is left, as the test dialogs do.
class CSummenDlg : public CqxDialog
{
public:
    CSummenDlg() : CqxDialog(kVorlage)
    {
        for (int nID : {IDC_A, IDC_B})
            OnEnKillFocus(nID, [this] { Berechne(); });
    }
    std::string m_strA, m_strB, m_strName, m_strSumme;
    int m_nBerechnet = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Zahl(pDX, IDC_A, m_strA);
        DDX_Zahl(pDX, IDC_B, m_strB);
        DDX_Text(pDX, IDC_NAME, m_strName);
        if (!pDX->m_bSaveAndValidate)
            DDX_Text(pDX, IDC_SUMME, m_strSumme);
    }
    void Berechne()
    {
        ++m_nBerechnet;
        UpdateData(TRUE);
        const double a = NormiereZahlText(m_strA, 1), b = NormiereZahlText(m_strB, 1);
        m_strSumme = m_strA.empty() || m_strB.empty() ? std::string() : FormatZahlText(a + b, 1);
        UpdateData(FALSE);
    }
    void OnOK() override
    {
        Berechne();
        EndDialog(IDOK);
    }
    using CqxDialog::SetzeFarbe;
};

QColor Hintergrund(QWidget* w)
{
    return w->palette().color(QPalette::Active, QPalette::Base);
}

struct SFenster {
    CSummenDlg dlg;
    QLineEdit* a;
    QLineEdit* b;
    QColor normal;
    SFenster()
    {
        dlg.Create();
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        a = dlg.Item<QLineEdit>(IDC_A);
        b = dlg.Item<QLineEdit>(IDC_B);
        normal = Hintergrund(a);
    }
    // Into the field, the old text selected away, typed, and Tab to the next field.
    void Tippe(QLineEdit* e, const char* text)
    {
        e->setFocus();
        e->selectAll();
        if (*text)
            QTest::keyClicks(e, QString::fromLatin1(text));
        else
            QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

} // namespace

TEST(Zahlfelder, TeilzahlWirdMarkiertUndZaehltAlsLeer)
{
    SFenster f;
    f.Tippe(f.a, "3,5");
    f.Tippe(f.b, "1.894,2");
    EXPECT_NE(QApplication::focusWidget(), f.b); // really left
    EXPECT_EQ(f.dlg.m_nBerechnet, 2);
    // the text stays for correcting, the calculation had nothing
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_B), "1.894,2");
    EXPECT_EQ(f.dlg.m_strB, "");
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "");
    EXPECT_TRUE(f.dlg.IstKeineZahl(IDC_B));
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_A));
    EXPECT_EQ(Hintergrund(f.b), QColor(255, 0, 0));
    EXPECT_EQ(Hintergrund(f.a), f.normal);
    ASSERT_NE(f.dlg.OnCtlColor(IDC_B), nullptr);
    EXPECT_NE(toAnsi(f.b->toolTip()).find("Bitte eine Zahl eingeben, z. B. 1894.2"), std::string::npos);

    // leaving another field keeps it marked and empty
    f.Tippe(f.a, "4");
    EXPECT_TRUE(f.dlg.IstKeineZahl(IDC_B));
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_B), "1.894,2");
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "");

    // OK does not close: the focus goes to the marked field, its reason beside it
    QToolTip::hideText();
    f.dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_TRUE(f.dlg.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), f.b->toolTip());
    QToolTip::hideText();

    // corrected: no mark, the value counts
    f.Tippe(f.b, "1894,2");
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_B));
    EXPECT_EQ(Hintergrund(f.b), f.normal);
    EXPECT_TRUE(f.b->toolTip().isEmpty());
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_B), "1894.2");
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "1898.2");
    f.dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), IDOK);
}

TEST(Zahlfelder, GrundInDerStatusleisteSolangeEinFeldMarkiertIst)
{
    QMainWindow haupt;
    haupt.show();
    const auto meldung = [&] { return toAnsi(haupt.statusBar()->currentMessage()); };
    SFenster f;
    f.Tippe(f.a, "12a");
    EXPECT_NE(meldung().find("Bitte eine Zahl eingeben, z. B. 1894.2"), std::string::npos) << meldung();
    f.Tippe(f.b, "1.894,2");
    f.Tippe(f.a, "12"); // one corrected, the other still marked
    EXPECT_NE(meldung().find("Keine gültige Zahl"), std::string::npos) << meldung();
    f.Tippe(f.b, "3");
    EXPECT_EQ(meldung(), "");
    // a dialog closed with a marked field takes its reason with it
    f.Tippe(f.b, "x");
    EXPECT_NE(meldung(), "");
    f.dlg.Item<QPushButton>(IDCANCEL)->click();
    EXPECT_EQ(meldung(), "");
}

// A refused number names its reason: one that is a number in every respect but its length says
// that a number has at most 15 significant digits (the general reason and its example "1894.2"
// would not tell what is wrong with it); every other refused text keeps the general reason. The
// tooltip and the status line say the same.
TEST(Zahlfelder, ZuVieleStellenNennenIhrenGrund)
{
    QMainWindow haupt;
    haupt.show();
    const struct {
        const char* getippt;
        bool bZuLang;
    } faelle[] = {
        {"999999999999999,5", true},
        {"1000000000000000", true},
        {"-123456789012345,25", true},
        {"0,1234567890123456789", true},
        {"12a", false},
        {"1e3", false},
        {"1.894,2", false},
        {"99999999999999999a", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        SFenster f;
        f.Tippe(f.b, fall.getippt);
        ASSERT_TRUE(f.dlg.IstKeineZahl(IDC_B));
        const std::string tipp = toAnsi(f.b->toolTip());
        const std::string zeile = toAnsi(haupt.statusBar()->currentMessage());
        EXPECT_EQ(tipp.find("höchstens 15 gültige Ziffern") != std::string::npos, fall.bZuLang) << tipp;
        EXPECT_EQ(tipp.find("Keine gültige Zahl") != std::string::npos, !fall.bZuLang) << tipp;
        std::string einzeilig = tipp;
        std::replace(einzeilig.begin(), einzeilig.end(), '\n', ' ');
        EXPECT_EQ(zeile, einzeilig);
        // another refusal in the same field gives its own reason
        f.Tippe(f.b, fall.bZuLang ? "12a" : "999999999999999,5");
        EXPECT_EQ(toAnsi(f.b->toolTip()).find("höchstens 15") != std::string::npos, !fall.bZuLang);
        f.Tippe(f.b, "12");
        EXPECT_TRUE(f.b->toolTip().isEmpty());
        EXPECT_EQ(toAnsi(haupt.statusBar()->currentMessage()), "");
    }
}

TEST(Zahlfelder, JedeArtTeilzahlUndWasGiltTabelle)
{
    const struct {
        const char* getippt;
        bool bMarkiert;
        const char* wert; // what the field shows after the recalculation
    } faelle[] = {
        {"12a", true, "12a"},           {"3,5,1", true, "3,5,1"},     {"1e3", true, "1e3"},
        {"1.894,2", true, "1.894,2"},   {" 3,5 ", false, "3.5"},      {"-2.5", false, "-2.5"},
        {"+4", false, "4.0"},           {"", false, ""},              {"1.894", false, "1.9"},
        {"1234567890123456789012345678901234567890", true, "1234567890123456789012345678901234567890"},
    };
    for (const auto& fall : faelle) {
        SFenster f;
        f.Tippe(f.a, "10");
        f.Tippe(f.b, fall.getippt);
        EXPECT_EQ(f.dlg.IstKeineZahl(IDC_B), fall.bMarkiert) << fall.getippt;
        EXPECT_EQ(f.dlg.GetDlgItemText(IDC_B), fall.wert) << fall.getippt;
        if (fall.bMarkiert) {
            EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "") << fall.getippt;
        }
        // a text is never read as its leading part
        EXPECT_NE(f.dlg.GetDlgItemText(IDC_SUMME), "22.0") << fall.getippt;
    }
}

TEST(Zahlfelder, TexteDesProgrammsWerdenGelesenWieBisher)
{
    SFenster f;
    // a stored text (or one taken over) is the program's: its leading number counts
    f.dlg.SetDlgItemText(IDC_A, "12a");
    f.dlg.SetDlgItemText(IDC_B, "3");
    f.dlg.Berechne();
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_A));
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_A), "12.0");
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "15.0");
    // a value the program puts into a marked field replaces the typed text
    f.Tippe(f.b, "7x");
    ASSERT_TRUE(f.dlg.IstKeineZahl(IDC_B));
    f.dlg.SetzeZahlfeld(IDC_B, "8.0");
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_B));
    EXPECT_EQ(Hintergrund(f.b), f.normal);
    f.dlg.Berechne();
    EXPECT_EQ(f.dlg.GetDlgItemText(IDC_SUMME), "20.0");
    // a free-text field is no number field
    f.Tippe(f.dlg.Item<QLineEdit>(IDC_NAME), "Probe 12a");
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_NAME));
}

TEST(Zahlfelder, RotVorDerFarbeDesDialogs)
{
    SFenster f;
    const QColor orange(255, 200, 0);
    f.dlg.SetzeFarbe(IDC_B, RGB(255, 200, 0), true);
    EXPECT_EQ(Hintergrund(f.b), orange);
    f.Tippe(f.b, "5..");
    EXPECT_EQ(Hintergrund(f.b), QColor(255, 0, 0));
    // the dialog switching its colour meanwhile does not hide the mark
    f.dlg.SetzeFarbe(IDC_B, RGB(255, 200, 0), false);
    f.dlg.SetzeFarbe(IDC_B, RGB(255, 200, 0), true);
    EXPECT_EQ(Hintergrund(f.b), QColor(255, 0, 0));
    f.Tippe(f.b, "5");
    EXPECT_EQ(Hintergrund(f.b), orange);
    f.dlg.SetzeFarbe(IDC_B, RGB(255, 200, 0), false);
    EXPECT_EQ(Hintergrund(f.b), f.normal);
    // red alone, then back to what the field had
    f.Tippe(f.b, "x");
    EXPECT_EQ(Hintergrund(f.b), QColor(255, 0, 0));
    f.Tippe(f.b, "");
    EXPECT_FALSE(f.dlg.IstKeineZahl(IDC_B));
    EXPECT_EQ(Hintergrund(f.b), f.normal);
}

TEST(Zahlfelder, AbbrechenGehtImmer)
{
    SFenster f;
    f.Tippe(f.a, "12a");
    f.dlg.Item<QPushButton>(IDCANCEL)->click();
    EXPECT_FALSE(f.dlg.isVisible());
    EXPECT_EQ(f.dlg.result(), IDCANCEL);
}
